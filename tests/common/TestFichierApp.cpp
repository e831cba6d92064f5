/*
 * Tests the INI document TDocumentIni, and TFichierApp, which offers the same document calls plus
 * typed reads and writes under a current section. It also tests the zlib stream helpers.
 * TDocumentIni keeps sections and key lines in order, compares names without regard to case and
 * lets the last duplicate win. TFichierApp turns amounts, dates, booleans, lists, hex memos and
 * compressed texts or pictures into such lines and back. Many tests write through one object and
 * read the raw line with Brut, then parse EnTexte into a fresh object to check the round trip.
 */
#include "Erreurs.h"
#include "FichierApp.h"
#include "Support.h"

#include <QBuffer>
#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{
// The current section set by the fixture and the one Brut looks in.
const QString S = QStringLiteral("S");

// Builds a QString from a UTF-16 literal so accented test text needs no escapes.
QString Q(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

/// The stored text of a key of section S, or "<absent>".
QString Brut(const TFichierApp& f, const QString& nom)
{
    // The placeholder keeps a missing key apart from a key stored with an empty value.
    return f.VerifierZone(S, nom) ? f.LireValeur(S, nom, QString()) : QStringLiteral("<absent>");
}

TDateTime Jour(int a, int m, int j)
{
    // Whole days since the QDate origin given here, so Jour(2011, 3, 5) is 40607, the value the
    // date tests compare with.
    return double(QDate(1899, 12, 30).daysTo(QDate(a, m, j)));
}

class FichierApp : public ::testing::Test
{
protected:
    // Every test of this fixture starts with S as current section, so calls that give only a key
    // name read and write under S.
    FichierApp() { f.SetSection(S); }
    TFichierApp f;
};

TEST(DocumentIni, TexteEtRelecture)
{
    TDocumentIni d;
    // Lines before the first section and comment lines are dropped, and a lone carriage return
    // also ends a line. Section names and both sides of '=' are trimmed, and a line without '=' is
    // kept, trimmed.
    d.DepuisTexte(Q(u"avant=ignoré\r\n ; commentaire\r\n[ Param ]\r\n  Cle = valeur  avec blancs \r\n"
                    u"\tsans egal\t\rA==b\n\n[param]\r\ncle=dernière\r\n[Vide]\r\n[X]\r\nk=\r\n"));
    // Sections whose names differ only by case are still listed separately, and the empty section
    // Vide is listed too.
    EXPECT_EQ(d.Sections(), (ArrayString{QStringLiteral("Param"), QStringLiteral("param"), QStringLiteral("Vide"),
                                         QStringLiteral("X")}));
    // The last occurrence of a section is the one read; names compare without regard to case.
    EXPECT_EQ(d.LireValeur(QStringLiteral("PARAM"), QStringLiteral("CLE"), QString()), Q(u"dernière"));
    // ...and it hides the earlier one entirely.
    EXPECT_EQ(d.LireValeur(QStringLiteral("Param"), QStringLiteral("A"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(d.LignesSection(QStringLiteral("param")), ArrayString{Q(u"cle=dernière")});
    // A key present with an empty value returns an empty text, not the default.
    EXPECT_EQ(d.LireValeur(QStringLiteral("X"), QStringLiteral("k"), QStringLiteral("d")), QString());
    EXPECT_EQ(d.LireValeur(QStringLiteral("X"), QStringLiteral("absent"), QStringLiteral("d")), QStringLiteral("d"));
    // A section with no lines counts as missing for ExisteSection, yet Sections and EnTexte keep
    // it.
    EXPECT_FALSE(d.ExisteSection(QStringLiteral("Vide")));
    EXPECT_TRUE(d.ExisteSection(QStringLiteral("x")));
    // Output uses CRLF line ends and one blank line after each section. Spaces inside a value are
    // kept.
    EXPECT_EQ(d.EnTexte(), Q(u"[Param]\r\nCle=valeur  avec blancs\r\nsans egal\r\nA==b\r\n\r\n[param]\r\n"
                             u"cle=dernière\r\n\r\n[Vide]\r\n\r\n[X]\r\nk=\r\n\r\n"));
}

TEST(DocumentIni, DoublonsEtEcriture)
{
    TDocumentIni d;
    // k and K are the same key, so reading gives the later line's 2.
    d.DepuisTexte(QStringLiteral("[A]\nk=1\nK=2\nz=3\n"));
    EXPECT_EQ(d.LireValeur(QStringLiteral("a"), QStringLiteral("k"), QString()), QStringLiteral("2"));
    d.EcrireValeur(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("9")); // the last one is replaced
    // A write to a missing section appends that section at the end of the document.
    d.EcrireValeur(QStringLiteral("B"), QStringLiteral("n"), QStringLiteral("x"));
    // The replaced line takes the name as written in EcrireValeur, k rather than K, while k=1
    // stays in place.
    EXPECT_EQ(d.LignesSection(QStringLiteral("A")),
              (ArrayString{QStringLiteral("k=1"), QStringLiteral("k=9"), QStringLiteral("z=3")}));
    EXPECT_EQ(d.EnTexte(), QStringLiteral("[A]\r\nk=1\r\nk=9\r\nz=3\r\n\r\n[B]\r\nn=x\r\n\r\n"));
    // Removal matches the section name without regard to case.
    d.SupprimerSection(QStringLiteral("a"));
    EXPECT_EQ(d.Sections(), ArrayString{QStringLiteral("B")});
    EXPECT_EQ(d.LireValeur(QStringLiteral("B"), QStringLiteral("N"), QString()), QStringLiteral("x"));
}

// Keys read one after the other in the order of their lines, where a line is hidden by a later one of
// the same name (another case), a line has no "=", and a write replaces or adds a line between reads.
TEST(DocumentIni, LectureDansLOrdreDesLignes)
{
    TDocumentIni d;
    d.DepuisTexte(QStringLiteral("[A]\na=1\nb=2\nsans egal\nc=3\nB=4\nd=\n[Z]\na=z\n"));
    const QString a = QStringLiteral("a");
    const auto lire = [&](const char* nom) { return d.LireValeur(a, QLatin1String(nom), QStringLiteral("-")); };
    EXPECT_EQ(lire("a"), QStringLiteral("1"));
    EXPECT_EQ(lire("b"), QStringLiteral("4")); // the line after "a" is hidden by "B"
    EXPECT_EQ(lire("a"), QStringLiteral("1"));
    EXPECT_EQ(lire("c"), QStringLiteral("3"));
    EXPECT_EQ(lire("B"), QStringLiteral("4"));
    EXPECT_EQ(lire("d"), QString());
    EXPECT_EQ(lire("e"), QStringLiteral("-"));
    EXPECT_EQ(lire("sans egal"), QStringLiteral("-"));
    QStringView vue = u"x";
    // VueValeur returns false and leaves its output untouched when the line has no '=' or the
    // section is missing.
    EXPECT_FALSE(d.VueValeur(a, u"sans egal", vue));
    EXPECT_FALSE(d.VueValeur(u"absente", u"a", vue));
    EXPECT_EQ(vue, u"x");
    // The lookup ignores case for the section and the key alike.
    EXPECT_TRUE(d.VueValeur(u"z", u"A", vue));
    EXPECT_EQ(vue, u"z");
    // Writing c under the name C replaces the c=3 line in place; f is new and goes to the end of
    // the section.
    d.EcrireValeur(a, QStringLiteral("C"), QStringLiteral("30"));
    d.EcrireValeur(a, QStringLiteral("f"), QStringLiteral("6"));
    EXPECT_EQ(lire("b"), QStringLiteral("4"));
    EXPECT_EQ(lire("c"), QStringLiteral("30"));
    EXPECT_EQ(lire("f"), QStringLiteral("6"));
    // The count includes the line without '='.
    EXPECT_EQ(d.NombreLignesSection(QStringLiteral("A")), 7);
    EXPECT_EQ(d.NombreLignesSection(QStringLiteral("Y")), 0);
    EXPECT_EQ(d.LignesSection(a), (ArrayString{QStringLiteral("a=1"), QStringLiteral("b=2"),
                                               QStringLiteral("sans egal"), QStringLiteral("C=30"),
                                               QStringLiteral("B=4"), QStringLiteral("d="), QStringLiteral("f=6")}));
}

TEST(DocumentIni, ManyKeysAndNonAsciiNames)
{
    TDocumentIni d;
    // 5000 keys are spread over 37 sections and read back at every seventh index with names in
    // another case.
    for (int i = 0; i < 5000; ++i)
        d.EcrireValeur(QStringLiteral("Sec%1").arg(i % 37), QStringLiteral("Cle%1").arg(i), QString::number(i));
    for (int i = 0; i < 5000; i += 7)
        ASSERT_EQ(d.LireValeur(QStringLiteral("SEC%1").arg(i % 37), QStringLiteral("cLE%1").arg(i), QString()),
                  QString::number(i));
    d.EcrireValeur(Q(u"Éléments"), Q(u"Clé"), QStringLiteral("1"));
    EXPECT_EQ(d.LireValeur(Q(u"éLÉMENTS"), Q(u"CLÉ"), QString()), QStringLiteral("1"));
    // Case folding covers accented letters, but an accent is not ignored: Cle does not match Clé.
    EXPECT_FALSE(d.ExisteValeur(Q(u"Éléments"), Q(u"Cle")));
}

// Writes checked against a plain model of the document: new keys (their text kept in blocks, one value
// longer than a block), keys rewritten, room reserved in a section already indexed, the section written
// last removed and written again, the document emptied and written anew.
TEST(DocumentIni, EcrituresContreUnModele)
{
    using Lignes = std::vector<std::pair<QString, QString>>;
    // The model keeps sections and keys in order of first write, matched without regard to case,
    // which is the order EnTexte must reproduce.
    std::vector<std::pair<QString, Lignes>> modele;
    TDocumentIni d;
    const auto ecrire = [&](const QString& section, const QString& nom, const QString& valeur) {
        d.EcrireValeur(section, nom, valeur);
        auto s = std::find_if(modele.begin(), modele.end(),
                              [&](const auto& e) { return e.first.compare(section, Qt::CaseInsensitive) == 0; });
        if (s == modele.end())
            s = modele.insert(modele.end(), {section, {}});
        auto l = std::find_if(s->second.begin(), s->second.end(),
                              [&](const auto& e) { return e.first.compare(nom, Qt::CaseInsensitive) == 0; });
        if (l == s->second.end())
            s->second.push_back({nom, valeur});
        else
            l->second = valeur;
    };
    // Rebuilds the expected text from the model, then checks each value, each section's lines and
    // the whole text.
    const auto verifier = [&] {
        QString texte;
        for (const auto& [section, lignes] : modele) {
            texte += QLatin1Char('[') + section + QStringLiteral("]\r\n");
            ArrayString attendues;
            for (const auto& [nom, valeur] : lignes) {
                attendues.append(nom + QLatin1Char('=') + valeur);
                ASSERT_EQ(d.LireValeur(section.toUpper(), nom.toLower(), QStringLiteral("<absent>")), valeur);
            }
            ASSERT_EQ(d.LignesSection(section), attendues);
            for (const QString& l : attendues)
                texte += l + QStringLiteral("\r\n");
            texte += QStringLiteral("\r\n");
        }
        ASSERT_EQ(d.EnTexte(), texte);
    };
    for (int tour = 0; tour < 2; ++tour) {
        // Section S(i mod 3) and key Cle(i mod 1000) pair up only once for i below 3000, so each
        // section gets 1000 distinct keys. Each value is a run of one letter, 0 to 16 long,
        // followed by i.
        for (int i = 0; i < 3000; ++i)
            ecrire(QStringLiteral("S%1").arg(i % 3), QStringLiteral("Cle%1").arg(i % 1000),
                   QString(i % 17, QChar(u'a' + i % 26)) + QString::number(i));
        d.ReserverLignes(QStringLiteral("s1"), 5000);
        ecrire(QStringLiteral("S1"), QStringLiteral("Longue"), QString(40000, QLatin1Char('L')));
        for (int i = 0; i < 2000; ++i)
            ecrire(QStringLiteral("S1"), QStringLiteral("Neuve%1").arg(i), QString::number(i * 7));
        verifier();
        d.SupprimerSection(QStringLiteral("s1"));
        // S1 is the second section first written, so it sits at index 1 of the model; writing it
        // again puts it last in both.
        modele.erase(modele.begin() + 1);
        ecrire(QStringLiteral("S1"), QStringLiteral("Apres"), QStringLiteral("retour"));
        ecrire(QStringLiteral("S0"), QStringLiteral("Cle0"), QStringLiteral("changée"));
        verifier();
        // The second round checks that an emptied document takes the same writes again.
        d.Vider();
        modele.clear();
    }
}

TEST(DocumentIni, SautDeLigneDansUneValeur)
{
    // A line break would inject lines (even a section) into the file: it is written as a blank.
    TDocumentIni d;
    // Each carriage return and line feed becomes a space, so the CRLF after x gives two spaces: x
    // [Options] MDP= b.
    d.EcrireValeur(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("x\r\n[Options]\rMDP=\nb"));
    TDocumentIni relu;
    relu.DepuisTexte(d.EnTexte());
    EXPECT_EQ(relu.Sections(), ArrayString{QStringLiteral("A")});
    EXPECT_EQ(relu.LireValeur(QStringLiteral("A"), QStringLiteral("k"), QString()),
              QStringLiteral("x  [Options] MDP= b"));
}

TEST_F(FichierApp, ValeursParDefautNonEcrites)
{
    // 125000 ten-thousandths is 12.5, stored with a comma as 12,5; -5 ten-thousandths gives
    // -0,0005.
    f.EcrireMontant(QStringLiteral("M1"), Currency::DepuisDixMilliemes(125000), Currency());
    // A value equal to its default is left out: M2, C2, O1, T2, B3 and E1 read back as absent.
    f.EcrireMontant(QStringLiteral("M2"), Currency(), Currency());
    f.EcrireMontant(QStringLiteral("M3"), Currency::DepuisUnites(100), Currency());
    f.EcrireMontant(QStringLiteral("M4"), Currency::DepuisDixMilliemes(-5), Currency());
    f.EcrireChaine(QStringLiteral("C1"), QStringLiteral("abc"), QStringLiteral("ABC"));
    f.EcrireChaine(QStringLiteral("C2"), QStringLiteral("abc"), QStringLiteral("abc"));
    f.EcrireIndex(QStringLiteral("I1"), qint16(-3), qint16(0));
    f.EcrireOption(QStringLiteral("O1"), qint16(2), 2);
    f.EcrireNombre(QStringLiteral("N1"), 123456, 0);
    f.EcrireNombre(QStringLiteral("F1"), 0.1, 0.0);
    f.EcrireTaux(QStringLiteral("T1"), 19.6, 0.0);
    f.EcrireTaux(QStringLiteral("T2"), 5.5, 5.5);
    // Single booleans are stored as 1 or 0, unlike the -1 used in lists.
    f.EcrireCoche(QStringLiteral("B1"), true, false);
    f.EcrireCoche(QStringLiteral("B2"), false, true);
    f.EcrireEtat(QStringLiteral("B3"), true, true);
    f.EcrireCouleur(QStringLiteral("K1"), 15918807, 0);
    f.EcrireTemps(QStringLiteral("P1"), -60, 0);
    f.EcrireMemo(QStringLiteral("E1"), QString(), QString());
    // An empty memo differs from the default x, so an empty line is written.
    f.EcrireMemo(QStringLiteral("E2"), QString(), QStringLiteral("x"));
    // An empty picture writes nothing.
    f.EcrireDessin(QStringLiteral("D1"), QByteArray());
    const struct
    {
        const char* cle;
        QString attendu;
    } cas[] = {
        {"M1", QStringLiteral("12,5")},
        {"M2", QStringLiteral("<absent>")},
        {"M3", QStringLiteral("100")},
        {"M4", QStringLiteral("-0,0005")},
        {"C1", QStringLiteral("abc")},
        {"C2", QStringLiteral("<absent>")},
        {"I1", QStringLiteral("-3")},
        {"O1", QStringLiteral("<absent>")},
        {"N1", QStringLiteral("123456")},
        {"F1", QStringLiteral("0,1")},
        {"T1", QStringLiteral("19,6")},
        {"T2", QStringLiteral("<absent>")},
        {"B1", QStringLiteral("1")},
        {"B2", QStringLiteral("0")},
        {"B3", QStringLiteral("<absent>")},
        {"K1", QStringLiteral("15918807")},
        {"P1", QStringLiteral("-60")},
        {"E1", QStringLiteral("<absent>")},
        {"E2", QString()},
        {"D1", QStringLiteral("<absent>")},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Brut(f, QLatin1String(c.cle)), c.attendu) << c.cle;

    // A value equal to its default keeps a line that is already there.
    f.EcrireNombre(QStringLiteral("N1"), 0, 0);
    EXPECT_EQ(Brut(f, QStringLiteral("N1")), QStringLiteral("123456"));
}

TEST_F(FichierApp, LectureDesValeursSimples)
{
    f.DepuisTexte(QStringLiteral("[S]\nM=12,5\nVide=\nX=abc\nN=40000\nG=-12\nR=0,25\nB=7\nBf=0\nD=05/03/2011\n"
                                 "DT=05/03/2011 14:05:09\nDmal=31/02/2011\nE=416263\nEl=41e9\n"));
    Currency m;
    f.LireMontant(QStringLiteral("M"), m, Currency());
    EXPECT_EQ(m, Currency::DepuisDixMilliemes(125000));
    f.LireMontant(QStringLiteral("Vide"), m, Currency::DepuisUnites(7));
    EXPECT_EQ(m, Currency::DepuisUnites(7));
    // Text that is not an amount gives the default, as an empty value does.
    f.LireMontant(QStringLiteral("X"), m, Currency::DepuisUnites(8));
    EXPECT_EQ(m, Currency::DepuisUnites(8));

    QString t;
    f.LireChaine(QStringLiteral("Vide"), t, QStringLiteral("defaut"));
    EXPECT_EQ(t, QString());
    f.LireChaine(QStringLiteral("Absent"), t, QStringLiteral("defaut"));
    EXPECT_EQ(t, QStringLiteral("defaut"));

    int n = 0;
    f.LireNombre(QStringLiteral("N"), n, 0);
    EXPECT_EQ(n, 40000);
    f.LireNombre(QStringLiteral("X"), n, -1);
    EXPECT_EQ(n, -1);
    qint16 petit = 5;
    // 40000 does not fit qint16, so index and option reads throw, and the target keeps its value
    // 5.
    EXPECT_THROW(f.LireIndex(QStringLiteral("N"), petit, qint16(0)), EErreurIntervalle);
    EXPECT_THROW(f.LireOption(QStringLiteral("N"), petit, 0), EErreurIntervalle);
    // The default is range-checked too: 70000 for an absent key throws.
    EXPECT_THROW(f.LireOption(QStringLiteral("Absent"), petit, 70000), EErreurIntervalle);
    EXPECT_EQ(petit, 5);
    f.LireIndex(QStringLiteral("G"), petit, qint16(0));
    EXPECT_EQ(petit, -12);

    double r = 0;
    f.LireTaux(QStringLiteral("R"), r, 1.0);
    EXPECT_EQ(r, 0.25);
    // Unparsable text gives the default through the double overload as well.
    f.LireNombre(QStringLiteral("X"), r, 2.5);
    EXPECT_EQ(r, 2.5);

    bool b = false;
    // A nonzero number, 7 here, reads as true; abc gives the default.
    f.LireCoche(QStringLiteral("B"), b, false);
    EXPECT_TRUE(b);
    f.LireEtat(QStringLiteral("Bf"), b, true);
    EXPECT_FALSE(b);
    f.LireCoche(QStringLiteral("X"), b, true);
    EXPECT_TRUE(b);

    TDateTime d = 0;
    f.LireDate(QStringLiteral("D"), d, -1);
    // This is the same day count as Jour(2011, 3, 5).
    EXPECT_EQ(d, 40607.0);
    f.LireDate(QStringLiteral("DT"), d, -1); // a date zone holds no time
    EXPECT_EQ(d, -1);
    // An impossible day gives the default.
    f.LireDate(QStringLiteral("Dmal"), d, -2);
    EXPECT_EQ(d, -2);
    f.LireDateTime(QStringLiteral("DT"), d, -1);
    // The time adds its fraction of an 86400-second day to the day count.
    EXPECT_DOUBLE_EQ(d, 40607.0 + (14 * 3600 + 5 * 60 + 9) / 86400.0);
    // LireDateTime accepts a line with no time, giving midnight of that day.
    f.LireDateTime(QStringLiteral("D"), d, -1);
    EXPECT_EQ(d, 40607.0);

    // Memo: upper or lower case digits; decoding stops at the first pair that is not hexadecimal.
    f.EcrireValeur(S, QStringLiteral("E"), QStringLiteral("416263e9"));
    f.EcrireValeur(S, QStringLiteral("El"), QStringLiteral("41G242"));
    f.LireMemo(QStringLiteral("E"), t, QString());
    // Each pair of hex digits is one character, with e9 giving é.
    EXPECT_EQ(t, Q(u"Abcé"));
    f.LireMemo(QStringLiteral("El"), t, QString());
    EXPECT_EQ(t, QStringLiteral("A"));
    f.LireMemo(QStringLiteral("Absent"), t, QStringLiteral("defaut"));
    EXPECT_EQ(t, QStringLiteral("defaut"));
}

TEST_F(FichierApp, AllerRetourDeChaqueZone)
{
    const QString memo = Q(u"Première ligne\r\nseconde : 12,50 € ; « fin »");
    const QString texte = Q(u"Frais d’hôtel\r\n\tŒuvre\r\nà Noël");
    const QByteArray dessin = QByteArray("BM\x00\x01\x02\xFF", 6).repeated(50);
    const TDateTime quand = Jour(2026, 12, 31) + (23 * 3600 + 59 * 60 + 58) / 86400.0;
    // The index is appended to the key name, giving I3 here; index -1 adds nothing, so C is
    // written bare.
    f.EcrireIndexTab(QStringLiteral("I"), 3, qint16(-32768), qint16(0));
    f.EcrireChaineTab(QStringLiteral("C"), -1, QStringLiteral("sans indice"), QString());
    f.EcrireChaineTab(QStringLiteral("C"), 0, QStringLiteral("zero"), QString());
    f.EcrireMemo(QStringLiteral("Memo"), memo, QString());
    // EcrireTexte stores the compressed text as hex, starting with the same 78 01 bytes that
    // CompresserFlux writes first.
    f.EcrireTexte(QStringLiteral("Texte"), texte, QString());
    // An empty text is written as an empty line although the default differs; LireTexte then
    // returns its own default.
    f.EcrireTexte(QStringLiteral("TexteVide"), QString(), QStringLiteral("ignoré"));
    f.EcrireDessin(QStringLiteral("Dessin"), dessin);
    f.EcrireDateTime(QStringLiteral("Quand"), quand, 0);
    f.EcrireDateTab(QStringLiteral("Jour"), 2, Jour(2011, 3, 5), 0);
    // The spaces around the value do not survive: the reread document trims it.
    f.EcrireChaine(QStringLiteral("Blancs"), QStringLiteral("  valeur  "), QString());

    EXPECT_EQ(Brut(f, QStringLiteral("I3")), QStringLiteral("-32768"));
    EXPECT_EQ(Brut(f, QStringLiteral("C")), QStringLiteral("sans indice"));
    EXPECT_EQ(Brut(f, QStringLiteral("C0")), QStringLiteral("zero"));
    EXPECT_TRUE(Brut(f, QStringLiteral("Texte")).startsWith(QStringLiteral("7801")));
    EXPECT_EQ(Brut(f, QStringLiteral("TexteVide")), QString());
    EXPECT_EQ(Brut(f, QStringLiteral("Quand")), QStringLiteral("31/12/2026 23:59:58"));
    EXPECT_EQ(Brut(f, QStringLiteral("Jour2")), QStringLiteral("05/03/2011"));
    EXPECT_EQ(Brut(f, QStringLiteral("Memo")).left(8), QStringLiteral("5072656D")); // "Prem", upper case hex

    TFichierApp relu;
    // Reading from a reparsed copy checks that EnTexte keeps every zone.
    relu.DepuisTexte(f.EnTexte());
    relu.SetSection(S);
    qint16 i = 0;
    relu.LireIndexTab(QStringLiteral("I"), 3, i, 0);
    EXPECT_EQ(i, -32768);
    QString t;
    relu.LireChaineTab(QStringLiteral("C"), -1, t, QString());
    EXPECT_EQ(t, QStringLiteral("sans indice"));
    relu.LireChaineTab(QStringLiteral("C"), 0, t, QString());
    EXPECT_EQ(t, QStringLiteral("zero"));
    relu.LireChaine(QStringLiteral("Blancs"), t, QString());
    EXPECT_EQ(t, QStringLiteral("valeur"));
    relu.LireMemo(QStringLiteral("Memo"), t, QString());
    EXPECT_EQ(t, memo);
    relu.LireTexte(QStringLiteral("Texte"), t, QString());
    EXPECT_EQ(t, texte);
    relu.LireTexte(QStringLiteral("TexteVide"), t, QStringLiteral("defaut"));
    EXPECT_EQ(t, QStringLiteral("defaut"));
    std::optional<QByteArray> flux;
    relu.LireDessin(QStringLiteral("Dessin"), flux);
    ASSERT_TRUE(flux.has_value());
    EXPECT_EQ(*flux, dessin);
    std::optional<QByteArray> garde = QByteArray("garde");
    // An absent picture leaves the optional as it was.
    relu.LireDessin(QStringLiteral("Absent"), garde);
    EXPECT_EQ(garde, QByteArray("garde"));
    TDateTime d = 0;
    relu.LireDateTime(QStringLiteral("Quand"), d, 0);
    // The file keeps whole seconds, hence the half-second tolerance.
    EXPECT_NEAR(d, quand, 0.5 / 86400);
    relu.LireDateTab(QStringLiteral("Jour"), 2, d, 0);
    EXPECT_EQ(d, 40607.0);
}

TEST_F(FichierApp, DatesSansDependreDesReglagesRegionaux)
{
    // Under both regional settings the file holds dd/MM/yyyy dates and a comma decimal, and
    // reading back gives the same numbers.
    for (const auto& reglages : {TParametresRegionaux::Francais(), TParametresRegionaux::Point()}) {
        TRegionauxFixes fixes(reglages);
        TFichierApp g;
        g.EcrireDate(S, QStringLiteral("D"), Jour(2011, 3, 5), 0);
        g.EcrireNombre(S, QStringLiteral("F"), 1234.5, 0.0);
        EXPECT_EQ(g.LireValeur(S, QStringLiteral("D"), QString()), QStringLiteral("05/03/2011"));
        EXPECT_EQ(g.LireValeur(S, QStringLiteral("F"), QString()), QStringLiteral("1234,5"));
        TDateTime d = 0;
        double r = 0;
        g.LireDate(S, QStringLiteral("D"), d, 0);
        g.LireNombre(S, QStringLiteral("F"), r, 0.0);
        EXPECT_EQ(d, 40607.0);
        EXPECT_EQ(r, 1234.5);
    }
    TDateTime d = 0;
    // A short day, month and two-digit year are accepted here, and 5/3/11 gives the same 40607.
    ASSERT_TRUE(AnalyserDateFichier(QStringLiteral("5/3/11"), false, d));
    EXPECT_EQ(d, 40607.0);
    // Wrong separators, extra parts, an out-of-range day, month or hour, and an hour without
    // minutes are all rejected.
    for (const char* mauvais :
         {"", "05-03-2011", "05/03/2011/1", "32/01/2011", "05/13/2011", "a/b/c", "05/03/2011 25:00", "05/03/2011 12"})
        EXPECT_FALSE(AnalyserDateFichier(QLatin1String(mauvais), true, d)) << mauvais;
}

TEST_F(FichierApp, Listes)
{
    const std::array<int, 4> entiers{1, 0, 3, 0};
    // Zero elements are written as empty fields, so 1, 0, 3, 0 becomes 1,,3,.
    f.EcrireNombre(QStringLiteral("Entiers"), entiers, -1);
    EXPECT_EQ(Brut(f, QStringLiteral("Entiers")), QStringLiteral("1,,3,"));

    const bool coches[] = {true, false, true};
    // In lists true is -1 and false is an empty field.
    f.EcrireCoche(QStringLiteral("Coches"), coches, -1);
    EXPECT_EQ(Brut(f, QStringLiteral("Coches")), QStringLiteral("-1,,-1"));
    // A count of 2 writes only the first two elements.
    f.EcrireEtat(S, QStringLiteral("Etats"), coches, 2);
    // The Tab variants append the index to the key, giving Coches4.
    f.EcrireCocheTab(QStringLiteral("Coches"), 4, coches, -1);
    EXPECT_EQ(Brut(f, QStringLiteral("Etats")), QStringLiteral("-1,"));
    EXPECT_EQ(Brut(f, QStringLiteral("Coches4")), QStringLiteral("-1,,-1"));

    const std::vector<Currency> montants{Currency::DepuisDixMilliemes(125000), Currency(), Currency::DepuisUnites(3)};
    f.EcrireMontant(QStringLiteral("Montants"), montants, -1);
    // A field that holds a comma, like 12,5, is quoted.
    EXPECT_EQ(Brut(f, QStringLiteral("Montants")), QStringLiteral("\"12,5\",,3"));

    const std::array<QString, 3> memos{QStringLiteral("a,b"), QString(), Q(u"é")};
    f.EcrireMemoTab(QStringLiteral("Memos"), 1, memos, -1);
    // Memo fields are hex, so a comma inside a memo needs no quotes.
    EXPECT_EQ(Brut(f, QStringLiteral("Memos1")), QStringLiteral("612C62,,E9"));

    const std::array<double, 3> zeros{};
    // A list whose elements are all zero, or an empty list, writes no line.
    f.EcrireTaux(QStringLiteral("Zeros"), zeros, -1);
    f.EcrireOption(QStringLiteral("Rien"), std::span<const qint16>(), 0);
    EXPECT_EQ(Brut(f, QStringLiteral("Zeros")), QStringLiteral("<absent>"));
    EXPECT_EQ(Brut(f, QStringLiteral("Rien")), QStringLiteral("<absent>"));
    // A count above the array size throws, and no line is written.
    EXPECT_THROW(f.EcrireNombre(QStringLiteral("Trop"), entiers, 5), EErreurIntervalle);
    EXPECT_EQ(Brut(f, QStringLiteral("Trop")), QStringLiteral("<absent>"));

    bool lues[3] = {false, true, false};
    f.LireCoche(QStringLiteral("Coches"), lues, -1);
    EXPECT_EQ(std::vector<bool>(lues, lues + 3), (std::vector<bool>{true, false, true}));
    std::array<Currency, 3> relus{};
    f.LireMontant(QStringLiteral("Montants"), relus, -1);
    EXPECT_EQ(std::vector<Currency>(relus.begin(), relus.end()), montants);
    std::array<QString, 3> memosLus;
    f.LireMemoTab(QStringLiteral("Memos"), 1, memosLus, -1);
    EXPECT_EQ(memosLus, memos);

    // A count below the stored length sets only the first elements; a missing key zeroes the whole array.
    f.EcrireValeur(S, QStringLiteral("Cinq"), QStringLiteral("1,2,x,4,5"));
    QList<int> cinq{9, 9, 9, 9, 9};
    // With a count of 2 only elements 0 and 1 are read.
    f.LireNombre(QStringLiteral("Cinq"), cinq, 2);
    EXPECT_EQ(cinq, (QList<int>{1, 2, 9, 9, 9}));
    // x is not a number and reads as 0.
    f.LireNombre(QStringLiteral("Cinq"), cinq, 4);
    EXPECT_EQ(cinq, (QList<int>{1, 2, 0, 4, 9}));
    f.LireTemps(QStringLiteral("Absent"), cinq, 2);
    EXPECT_EQ(cinq, (QList<int>{0, 0, 0, 0, 0}));
    std::array<int, 7> sept{7, 7, 7, 7, 7, 7, 7};
    // Elements past the five stored ones are set to zero.
    f.LireNombre(QStringLiteral("Cinq"), sept, 7);
    EXPECT_EQ(sept, (std::array<int, 7>{1, 2, 0, 4, 5, 0, 0}));
    // A count of 4 on a three-element span throws.
    EXPECT_THROW(f.LireNombre(QStringLiteral("Cinq"), std::span<int>(sept).first(3), 4), EErreurIntervalle);

    // Option elements outside 16 bits: range error, earlier elements already set, that one unchanged.
    f.EcrireValeur(S, QStringLiteral("Options"), QStringLiteral("4,40000,6"));
    std::array<qint16, 3> options{1, 1, 1};
    EXPECT_THROW(f.LireOption(QStringLiteral("Options"), options, -1), EErreurIntervalle);
    EXPECT_EQ(options, (std::array<qint16, 3>{4, 1, 1}));

    // Booleans in lists: any number other than 0, or the word True.
    f.EcrireValeur(S, QStringLiteral("Bools"), QStringLiteral("TRUE,0,\"0,5\",x,,2"));
    std::array<bool, 6> bools{};
    f.LireEtat(QStringLiteral("Bools"), bools, -1);
    // TRUE, the quoted 0,5 and 2 are true; 0, x and the empty field are false.
    EXPECT_EQ(bools, (std::array<bool, 6>{true, false, true, false, false, true}));
}

TEST_F(FichierApp, SectionsEtZones)
{
    // These overloads name the section, A, instead of using the current one.
    f.EcrireChaine(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"), QString());
    f.EcrireChaine(QStringLiteral("A"), QStringLiteral("l"), QStringLiteral("2"), QString());
    EXPECT_TRUE(f.VerifierSection(QStringLiteral("a")));
    EXPECT_TRUE(f.VerifierZone(QStringLiteral("A"), QStringLiteral("K")));
    EXPECT_FALSE(f.VerifierZone(QStringLiteral("k"))); // current section S
    ArrayString liste{QStringLiteral("reste")};
    // LireSection replaces the list's content, so reste is dropped.
    f.LireSection(QStringLiteral("A"), liste);
    EXPECT_EQ(liste, (ArrayString{QStringLiteral("k=1"), QStringLiteral("l=2")}));
    // After RazSection the section is gone and LireSection returns an empty list.
    f.RazSection(QStringLiteral("A"));
    EXPECT_FALSE(f.VerifierSection(QStringLiteral("A")));
    f.LireSection(QStringLiteral("A"), liste);
    EXPECT_TRUE(liste.isEmpty());
}

TEST(Compression, FluxZlib)
{
    QByteArray donnees;
    for (int i = 0; i < 20000; ++i)
        donnees += QByteArray::number(i) + "=valeur\r\n";
    QBuffer source(&donnees);
    source.open(QIODevice::ReadOnly);
    source.seek(100); // the whole source is compressed whatever its position
    QByteArray sortie("entete");
    QBuffer destination(&sortie);
    // Append mode keeps entete in front, and the stream follows it starting with the bytes 78 01.
    destination.open(QIODevice::WriteOnly | QIODevice::Append);
    CompresserFlux(source, destination);
    ASSERT_GT(sortie.size(), 8);
    EXPECT_EQ(sortie.left(8), QByteArray("entete\x78\x01"));

    QByteArray lu = sortie + "suite";
    QBuffer entree(&lu);
    entree.open(QIODevice::ReadOnly);
    // Position 6 skips entete; decompression then stops at the end of the stream.
    entree.seek(6);
    QByteArray inflate;
    QBuffer cible(&inflate);
    cible.open(QIODevice::WriteOnly);
    DecompresserFlux(entree, cible);
    EXPECT_EQ(inflate, donnees);
    EXPECT_EQ(entree.readAll(), QByteArray("suite")); // left just after the stream

    const QByteArray compresse = sortie.mid(6);
    EXPECT_EQ(DecompresserOctets(compresse), donnees);
    // Truncated, bit-flipped or empty input throws, as does a second argument one below the
    // decompressed size.
    EXPECT_THROW(DecompresserOctets(compresse.left(compresse.size() - 5)), EErreurCompression);
    EXPECT_THROW(DecompresserOctets(compresse.left(compresse.size() / 2)), EErreurCompression);
    QByteArray altere = compresse;
    altere[10] = char(altere[10] ^ 0x55);
    EXPECT_THROW(DecompresserOctets(altere), EErreurCompression);
    EXPECT_THROW(DecompresserOctets(compresse, donnees.size() - 1), EErreurCompression);
    EXPECT_THROW(DecompresserOctets(QByteArray()), EErreurCompression);

    // The stream form fails the same way on a truncated stream.
    QByteArray tronque = compresse.left(compresse.size() - 5);
    QBuffer entreeTronquee(&tronque);
    entreeTronquee.open(QIODevice::ReadOnly);
    QBuffer autre;
    autre.open(QIODevice::WriteOnly);
    EXPECT_THROW(DecompresserFlux(entreeTronquee, autre), EErreurCompression);
}

TEST_F(FichierApp, ZonesCompresseesAlterees)
{
    // A header followed by bytes that are not a valid stream makes both the text and picture
    // readers throw.
    f.EcrireValeur(S, QStringLiteral("T"), QStringLiteral("7801ABCDEF"));
    QString t;
    EXPECT_THROW(f.LireTexte(QStringLiteral("T"), t, QString()), EErreurCompression);
    std::optional<QByteArray> flux = QByteArray("ancien");
    EXPECT_THROW(f.LireDessin(QStringLiteral("T"), flux), EErreurCompression);
    ASSERT_TRUE(flux.has_value());
    // When LireDessin throws, the optional has already been changed from its old content.
    EXPECT_FALSE(flux->startsWith("ancien"));
}
} // namespace
