/*
 * Tests for the text helpers: converting line-separated text to and from delimited text or lists
 * with quoting, a block-wise search for one of two characters checked against a plain loop,
 * removal of substrings and accents, case mapping for sort keys and word capitalisation, a
 * reversible scrambling of code units, and filling string lists from month tables. Each test
 * drives one group of functions with a table of cases and compares every result with the expected
 * value; no test depends on another's state.
 */
#include "DefGlobal.h"
#include "Textes.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
QString U(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

TEST(LignesSeparees, LignesEnTexte)
{
    const QChar v = QLatin1Char(',');
    // Each case pairs line-separated input with the delimited text expected; the fourth shows that
    // a field holding the separator or a quote is wrapped in quotes with inner quotes doubled, so
    // x,y and "q" become "x,y" and """q""".
    struct Cas
    {
        QString lignes;
        QString attendu;
    } cas[] = {
        {QStringLiteral("\r\n\r\nA\r\n\r\nB"), QStringLiteral("A,,B")}, // leading empty lines vanish
        {QStringLiteral("a\nb\rc\r\n"), QStringLiteral("a,b,c")},       // CR, LF, CR LF; final break adds nothing
        {QStringLiteral("A\r\n\r\n"), QStringLiteral("A,")},            // a later empty line is a field
        {QStringLiteral("x,y\n\"q\""), QStringLiteral("\"x,y\",\"\"\"q\"\"\"")},
        {QString(), QString()},
        {QStringLiteral(" a b "), QStringLiteral(" a b ")},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ConvertirLignesEnTexte(c.lignes, v), c.attendu) << c.lignes.toStdString();
    // A leading empty element is dropped, just as leading empty lines are, and a field holding the
    // separator ';' is quoted.
    EXPECT_EQ(ConvertirListeEnTexte({QString(), QStringLiteral("a;b"), QStringLiteral("c")}, QLatin1Char(';')),
              QStringLiteral("\"a;b\";c"));
    // Trailing empty elements are kept as empty fields, giving a,, rather than a.
    EXPECT_EQ(ConvertirListeEnTexte({QStringLiteral("a"), QString(), QString()}, v), QStringLiteral("a,,"));
}

TEST(LignesSeparees, TexteEnLignesEtListe)
{
    const QChar v = QLatin1Char(',');
    // Each case gives delimited text, its expected CR-separated line form and its expected list;
    // ",a" loses its leading empty field, and "a," keeps a trailing CR in the line form but no
    // trailing empty entry in the list.
    struct Cas
    {
        QString texte;
        QString lignes;
        QStringList liste;
    } cas[] = {
        {QStringLiteral(",a"), QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a,,b"), QStringLiteral("a\r\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a,"), QStringLiteral("a\r"), {QStringLiteral("a")}},
        {QString(), QString(), {}},
        {QStringLiteral("\"x,y\",z"), QStringLiteral("x,y\rz"), {QStringLiteral("x,y"), QStringLiteral("z")}},
        // A field holding a line break becomes two lines of the list.
        {QStringLiteral("\"l1\r\nl2\",c"),
         QStringLiteral("l1\r\nl2\rc"),
         {QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("c")}},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(ConvertirTexteEnLignes(c.texte, v), c.lignes) << c.texte.toStdString();
        // Pre-filled so that the check shows the list is replaced, not appended to.
        QStringList liste{QStringLiteral("ancien")};
        ConvertirTexteEnListe(c.texte, liste, v);
        EXPECT_EQ(liste, c.liste) << c.texte.toStdString();
    }
    // A list written then read back is unchanged when its first line is not empty.
    const QStringList liste{QStringLiteral("Dupont, Jean"), QString(), QStringLiteral("dit \"Jeannot\"")};
    // The first entry is not empty because a leading empty entry would be dropped on writing, as
    // the test above shows, and the list would come back one shorter.
    QStringList relue;
    ConvertirTexteEnListe(ConvertirListeEnTexte(liste, v), relue, v);
    EXPECT_EQ(relue, liste);
}

// The search goes by blocks of 16 and 8 code units: each length, start, alignment and position of the
// first match (one of two characters, or none) is checked against a plain loop, among code units that
// share a byte with the searched ones.
TEST(Caracteres, ChercherCaractereParBlocs)
{
    const QChar a = QLatin1Char('\r');
    const QChar b = QLatin1Char('\n');
    // Each neighbour holds 0x0D or 0x0A in one of its two bytes, or is a value close to them, so a
    // search that matched on a single byte or on a near value would report a false hit.
    const char16_t voisins[] = {u'x', 0x000C, 0x000E, 0x010D, 0x0D00, 0x0A0D, 0xFF0A, 0x000B, 0x0009, 0x0D0A};
    // 64 units leave room for the largest offset, 7, plus the largest length, 40.
    std::vector<char16_t> tampon(64);
    // Shifting the view's start by 0 to 7 units covers every alignment of the data relative to 8-
    // and 16-unit blocks.
    for (qsizetype decalage = 0; decalage < 8; ++decalage) {
        for (qsizetype taille = 0; taille <= 40; ++taille) {
            // A place of -1 means the text holds no match at all.
            for (qsizetype place = -1; place < taille; ++place) {
                for (const char16_t trouve : {a.unicode(), b.unicode()}) {
                    // Neighbours are taken in an order rotated by place and length so that the
                    // contents differ from case to case; the index stays non-negative because
                    // place is at least -1 and the loop only runs when the length is at least 1.
                    for (qsizetype k = 0; k < taille; ++k)
                        tampon[size_t(decalage + k)] = voisins[size_t(k + place + taille) % std::size(voisins)];
                    // The match goes at place, and a second CR is put three units later when it
                    // fits, so the function must return the first match, not the later one.
                    if (place >= 0)
                        tampon[size_t(decalage + place)] = trouve;
                    // A match after the first one must not be taken instead of it.
                    if (place >= 0 && place + 3 < taille)
                        tampon[size_t(decalage + place + 3)] = a.unicode();
                    const QStringView texte(tampon.data() + decalage, taille);
                    // Every start from 0 to the length is tried; with no match from that start the
                    // expected result is the length itself, e.g. 5 for a 5-unit text.
                    for (qsizetype depuis = 0; depuis <= taille; ++depuis) {
                        qsizetype attendu = depuis;
                        while (attendu < taille && texte[attendu] != a && texte[attendu] != b)
                            ++attendu;
                        ASSERT_EQ(ChercherCaractere(texte, depuis, a, b), attendu)
                            << "decalage " << decalage << " taille " << taille << " place " << place << " depuis "
                            << depuis;
                    }
                    // Passing b twice searches for LF alone; since no neighbour is CR or LF, LF
                    // appears only when it was planted, so the answer is place or the length.
                    ASSERT_EQ(ChercherCaractere(texte, 0, b, b), place >= 0 && trouve == b ? place : taille);
                }
            }
        }
    }
}

TEST(Caracteres, SupprimerSousChaine)
{
    // Removal repeats until nothing is left to find: aabb loses ab to give ab, which is then
    // removed too.
    EXPECT_EQ(SupprimerSousChaine(QStringLiteral("aabb"), QStringLiteral("ab")), QString()); // removed again
    // Three dashes lose one pair and leave a single dash, so a--b---c gives ab-c.
    EXPECT_EQ(SupprimerSousChaine(QStringLiteral("a--b---c"), QStringLiteral("--")), QStringLiteral("ab-c"));
    EXPECT_EQ(SupprimerSousChaine(QStringLiteral("xyz"), QStringLiteral("q")), QStringLiteral("xyz"));
    // An empty substring leaves the text as it is.
    EXPECT_EQ(SupprimerSousChaine(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
}

TEST(Caracteres, SupprimerAccents)
{
    // Only the listed capitals and small letters lose their accent; 420 checks that the others,
    // such as Ç, Ñ and œ, pass through unchanged.
    EXPECT_EQ(SupprimerAccents(
                  U(u"\u00C0\u00C2\u00C4\u00C8\u00C9\u00CA\u00CB\u00CE\u00CF\u00D4\u00D6\u00D9\u00DB\u00DC\u0178")),
              QStringLiteral("AAAEEEEIIOOUUUY"));
    EXPECT_EQ(SupprimerAccents(
                  U(u"\u00E0\u00E2\u00E4\u00E8\u00E9\u00EA\u00EB\u00EE\u00EF\u00F4\u00F6\u00F9\u00FB\u00FC\u00FF")),
              QStringLiteral("aaaeeeeiioouuuy"));
    // Letters outside the list stay, the cedilla included.
    const QString inchanges = U(u"\u00C1\u00C3\u00C5\u00C7\u00D1\u00D2\u00D3\u00DA\u00DD\u00E1\u00E3\u00E5\u00E7\u00F1"
                                u"\u00F2\u00F3\u00FA\u00FD\u0153 az-09");
    EXPECT_EQ(SupprimerAccents(inchanges), inchanges);
    EXPECT_EQ(SupprimerAccents(U(u"\u00C9t\u00E9 \u00E0 No\u00EBl")), QStringLiteral("Ete a Noel"));
}

TEST(Caracteres, MajusculesEtMinusculesDesClesDeTri)
{
    EXPECT_EQ(ConvertirEnMajuscules(U(u"\u00E9l\u00E9phant")), U(u"\u00C9L\u00C9PHANT"));
    EXPECT_EQ(ConvertirEnMajuscules(QStringLiteral("abc-xyz 1{")), QStringLiteral("ABC-XYZ 1{"));
    // The rule taken as it is: the key of the sorts, not a display text.
    EXPECT_EQ(ConvertirEnMajuscules(U(u"\u00F7\u00FF\u00DF\u0153")), U(u"\u00D7\u00DF\u00DF\u0153"));
    // Each case checks both directions; @ and [ sit just outside A to Z, 0xBF just below 0xC0, and
    // 0x100 and œ above 0xFF, so all of them are left alone by both functions.
    struct Cas
    {
        char16_t entree, majuscule, minuscule;
    } cas[] = {
        {u'a', u'A', u'a'},
        {u'z', u'Z', u'z'},
        {u'A', u'A', u'a'},
        {u'Z', u'Z', u'z'},
        {u'\u00E0', u'\u00C0', u'\u00E0'},
        {u'\u00C0', u'\u00C0', u'\u00E0'},
        {u'\u00F7', u'\u00D7', u'\u00F7'},
        {u'\u00D7', u'\u00D7', u'\u00F7'},
        {u'\u00FF', u'\u00DF', u'\u00FF'},
        {u'\u00DF', u'\u00DF', u'\u00FF'},
        {u'\u00BF', u'\u00BF', u'\u00BF'},
        {u'@', u'@', u'@'},
        {u'[', u'[', u'['},
        {u'\u0153', u'\u0153', u'\u0153'},
        {u'\u0100', u'\u0100', u'\u0100'},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(CaractereMajuscule(QChar(c.entree)), QChar(c.majuscule)) << int(c.entree);
        EXPECT_EQ(CaractereMinuscule(QChar(c.entree)), QChar(c.minuscule)) << int(c.entree);
    }
}

// A word starts after a space, hyphen, apostrophe, dot or comma: its first letter is raised and
// the rest lowered, and a word starting with a digit, as 3e, keeps its letters small.
TEST(Caracteres, CapitaliserMots)
{
    struct Cas
    {
        QString texte;
        QString attendu;
    } cas[] = {
        {QStringLiteral("aix-en-provence l'ISLE"), QStringLiteral("Aix-En-Provence L'Isle")},
        {QStringLiteral("JEAN-PIERRE DUPONT"), QStringLiteral("Jean-Pierre Dupont")},
        {U(u"\u00C9COLE.NORMALE,sup"), U(u"\u00C9cole.Normale,Sup")},
        {U(u"\u00E9t\u00C9"), U(u"\u00C9t\u00E9")},
        {QStringLiteral("  deux  BLANCS "), QStringLiteral("  Deux  Blancs ")},
        {QStringLiteral("x--y..z"), QStringLiteral("X--Y..Z")},
        {QStringLiteral("3e rue"), QStringLiteral("3e Rue")},
        {QString(), QString()},
        // No sign or letter turned into another: ß and × in a word, ÷ and ÿ at its start.
        {U(u"GRO\u00DFE STRA\u00DFE"), U(u"Gro\u00DFe Stra\u00DFe")},
        {U(u"2\u00D73 \u00F7x \u00FFves"), U(u"2\u00D73 \u00F7x \u00FFves")},
        {U(u"\u0153uvre"), U(u"\u0153uvre")},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CapitaliserMots(c.texte), c.attendu) << c.texte.toStdString();
    // Unlike CaractereMajuscule, this leaves ÷ and ÿ unchanged instead of turning them into × and
    // ß.
    EXPECT_EQ(CaractereMajusculeMot(QChar(u'\u00E9')), QChar(u'\u00C9'));
    EXPECT_EQ(CaractereMajusculeMot(QChar(u'q')), QChar(u'Q'));
    EXPECT_EQ(CaractereMajusculeMot(QChar(u'\u00F7')), QChar(u'\u00F7'));
    EXPECT_EQ(CaractereMajusculeMot(QChar(u'\u00FF')), QChar(u'\u00FF'));
}

TEST(Caracteres, BrouillerTexte)
{
    EXPECT_EQ(BrouillerTexte(QString()), QString());
    // Each unit c becomes 533 - c modulo 65536: 'A', 65, gives 468; 600 gives 65536 + 533 - 600 =
    // 65469; 533 gives 0.
    EXPECT_EQ(BrouillerTexte(QStringLiteral("A")), QString(QChar(char16_t(533 - 65))));
    EXPECT_EQ(BrouillerTexte(QString(QChar(char16_t(600)))), QString(QChar(char16_t(65536 + 533 - 600))));
    EXPECT_EQ(BrouillerTexte(QString(QChar(char16_t(533)))), QString(QChar(char16_t(0))));
    // Every code unit comes back, in both directions.
    QString tous;
    // All 65536 units, 0 included, so the checks cover the whole range and the wrap below zero.
    for (int c = 0; c < 65536; ++c)
        tous += QChar(char16_t(c));
    const QString brouille = BrouillerTexte(tous);
    EXPECT_EQ(brouille.size(), tous.size());
    EXPECT_NE(brouille, tous);
    EXPECT_EQ(DebrouillerTexte(brouille), tous);
    EXPECT_EQ(BrouillerTexte(DebrouillerTexte(tous)), tous);
}

TEST(Listes, RemplirDepuisUneTable)
{
    QStringList liste{QStringLiteral("ancien")};
    // NomMois holds twelve names; the old entry is replaced, not kept.
    RemplirListe(liste, NomMois);
    EXPECT_EQ(liste.size(), 12);
    EXPECT_EQ(liste.first(), QStringLiteral("Janvier"));
    EXPECT_EQ(liste.last(), U(u"D\u00E9cembre"));
    RemplirListe(liste, {QStringLiteral("Oui"), QStringLiteral("Non")});
    EXPECT_EQ(liste, QStringList({QStringLiteral("Oui"), QStringLiteral("Non")}));

    // premier and dernier are zero-based and inclusive: -1 as dernier means the last month, a
    // dernier past 11 is clipped, a negative premier starts at 0, and premier after dernier gives
    // an empty list.
    struct Cas
    {
        int premier, dernier;
        QStringList attendu;
    } cas[] = {
        {2, 4, {QStringLiteral("Mars"), QStringLiteral("Avril"), QStringLiteral("Mai")}},
        {10, -1, {QStringLiteral("Novembre"), U(u"D\u00E9cembre")}},
        {10, 20, {QStringLiteral("Novembre"), U(u"D\u00E9cembre")}},
        {0, 0, {QStringLiteral("Janvier")}},
        {5, 4, {}},
        {-3, 0, {QStringLiteral("Janvier")}},
    };
    for (const auto& c : cas) {
        liste = {QStringLiteral("ancien")};
        RemplirListeIntervalle(liste, NomMois, c.premier, c.dernier);
        EXPECT_EQ(liste, c.attendu) << c.premier << " " << c.dernier;
    }

    // The empty middle entry checks that empty strings survive the copy both ways.
    const ArrayString tableau{QStringLiteral("a"), QString(), QStringLiteral("c")};
    RemplirListeDepuisTableau(liste, tableau);
    EXPECT_EQ(liste, tableau);
    ArrayString copie{QStringLiteral("ancien")};
    RemplirTableauDepuisListe(liste, copie);
    EXPECT_EQ(copie, tableau);
}

TEST(Listes, RemplirListeMois)
{
    // mois is the zero-based first month, so 10 starts at Novembre; the year rises when December
    // wraps to January, -1 as year leaves it out, court picks short names, and nombre 0 gives an
    // empty list.
    struct Cas
    {
        int mois, annee;
        bool court;
        int nombre;
        QStringList attendu;
    } cas[] = {
        {10,
         2011,
         false,
         4,
         {QStringLiteral("Novembre 2011"), U(u"D\u00E9cembre 2011"), QStringLiteral("Janvier 2012"),
          U(u"F\u00E9vrier 2012")}},
        {11, 2020, true, 2, {U(u"D\u00E9c 2020"), QStringLiteral("Jan 2021")}},
        {3, -1, true, 2, {QStringLiteral("Avr"), QStringLiteral("Mai")}},
        {5, 2011, false, 0, {}},
    };
    for (const auto& c : cas) {
        QStringList liste{QStringLiteral("ancien")};
        RemplirListeMois(liste, c.mois, c.annee, c.court, c.nombre);
        EXPECT_EQ(liste, c.attendu) << c.mois << " " << c.nombre;
    }
    QStringList liste;
    RemplirListeMois(liste, 0, -1, false, 12);
    EXPECT_EQ(liste, QStringList(std::begin(NomMois), std::end(NomMois)));
    // Over two years.
    RemplirListeMois(liste, 0, 2000, false, 25);
    ASSERT_EQ(liste.size(), 25);
    EXPECT_EQ(liste[11], U(u"D\u00E9cembre 2000"));
    EXPECT_EQ(liste[12], QStringLiteral("Janvier 2001"));
    EXPECT_EQ(liste[24], QStringLiteral("Janvier 2002"));
}
} // namespace
