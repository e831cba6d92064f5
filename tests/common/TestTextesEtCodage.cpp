#include "CodePage1252.h"
#include "DefGlobal.h"
#include "Textes.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
ArrayString Lire(const QString& texte, QChar separateur = QLatin1Char(','))
{
    ArrayString t{QStringLiteral("reste")};
    ConvertirTexteEnTableau(texte, t, separateur, QLatin1Char('"'));
    return t;
}

TEST(TexteSepare, Ecriture)
{
    const QChar v = QLatin1Char(',');
    EXPECT_EQ(ConvertirTableauEnTexte({QStringLiteral("a"), QString(), QStringLiteral("b")}, v),
              QStringLiteral("a,,b"));
    EXPECT_EQ(ConvertirTableauEnTexte({QStringLiteral("b,c")}, v), QStringLiteral("\"b,c\""));
    EXPECT_EQ(ConvertirTableauEnTexte({QStringLiteral("x\"y")}, v), QStringLiteral("\"x\"\"y\""));
    EXPECT_EQ(ConvertirTableauEnTexte({}, v), QString());
    EXPECT_EQ(ConvertirTableauEnTexte({QStringLiteral("a;b"), QStringLiteral("c d")}, QLatin1Char(';')),
              QStringLiteral("\"a;b\";c d"));
}

// Fields are searched for the separator and the quote by blocks and copied by runs: a field of every
// length up to 40 with a separator, a quote, or quotes at two places (side by side included) is written
// as a plain character loop writes it, alone and after other fields.
TEST(TexteSepare, EcritureDeChaqueForme)
{
    const QChar v = QLatin1Char(',');
    const auto plain = [v](const QString& champ) {
        if (!champ.contains(v) && !champ.contains(QLatin1Char('"')))
            return champ;
        QString t = QStringLiteral("\"");
        for (const QChar c : champ)
            t += c == QLatin1Char('"') ? QStringLiteral("\"\"") : QString(c);
        return t + QLatin1Char('"');
    };
    for (int taille = 0; taille <= 40; ++taille) {
        QString base;
        for (int k = 0; k < taille; ++k)
            base += QChar(char16_t(k % 3 ? u'a' + k % 26 : 0x2C00 + k)); // code units sharing a byte with ","
        for (int place = -1; place < taille; ++place) {
            for (const QChar special : {v, QChar(u'"')}) {
                for (int seconde = -1; seconde < taille; seconde += 3) {
                    QString champ = base;
                    if (place >= 0)
                        champ[place] = special;
                    if (seconde > place)
                        champ[seconde] = QLatin1Char('"');
                    QString ecrit = QStringLiteral("x");
                    AjouterChampSepare(ecrit, champ, v);
                    ASSERT_EQ(ecrit, QLatin1Char('x') + plain(champ)) << champ.toStdString();
                    ASSERT_EQ(ConvertirTableauEnTexte({champ, QStringLiteral("\"")}, v),
                              plain(champ) + QStringLiteral(",\"\"\"\""));
                }
            }
        }
    }
}

TEST(TexteSepare, LectureEtSesParticularites)
{
    struct Cas
    {
        QString texte;
        ArrayString attendu;
    } cas[] = {
        {QString(), {}},
        {QStringLiteral("a,,b"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a,"), {QStringLiteral("a"), QString()}},
        {QStringLiteral(",a"), {QString(), QStringLiteral("a")}},
        {QStringLiteral("\"x\"\"y\""), {QStringLiteral("x\"y")}},
        {QStringLiteral("a\"b,c"), {QStringLiteral("a\"b"), QStringLiteral("c")}},
        {QStringLiteral("\"abc"), {QStringLiteral("abc")}},
        {QStringLiteral("\"ab\"cd"), {QStringLiteral("ab"), QStringLiteral("cd")}},
        {QStringLiteral("\",\""), {QStringLiteral(",")}},
        {QString::fromUtf16(u"\u20AC,\u0152"), {QString::fromUtf16(u"\u20AC"), QString::fromUtf16(u"\u0152")}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Lire(c.texte), c.attendu) << c.texte.toStdString();
}

TEST(TexteSepare, AllerRetour)
{
    const ArrayString tableaux[] = {
        {QStringLiteral("Dupont, Jean"), QStringLiteral("dit \"Jeannot\""), QString()},
        {QString(), QString(), QStringLiteral("x")},
        {QStringLiteral(","), QStringLiteral("\""), QStringLiteral("\"\"")},
        {QStringLiteral("ligne\r\nsuivante"), QStringLiteral(" blancs ")},
    };
    for (const auto& t : tableaux)
        EXPECT_EQ(Lire(ConvertirTableauEnTexte(t, QLatin1Char(','))), t);
    // A single empty element writes an empty text, which reads back as no element at all.
    EXPECT_TRUE(Lire(ConvertirTableauEnTexte({QString()}, QLatin1Char(','))).isEmpty());
}

// The reader cuts as the list does; a field is a view into the text, doubled quotes still doubled.
TEST(TexteSepare, LecteurChampParChamp)
{
    using S = TChampSepare::TSorte;
    struct Champ
    {
        QString ecrit;
        S sorte;
        bool doubles;
    };
    struct Cas
    {
        QString texte;
        std::vector<Champ> attendu;
    } cas[] = {
        {QString(), {}},
        {QStringLiteral("a,,b"),
         {{QStringLiteral("a"), S::Simple, false},
          {QString(), S::Simple, false},
          {QStringLiteral("b"), S::Simple, false}}},
        {QStringLiteral("a,"), {{QStringLiteral("a"), S::Simple, false}, {QString(), S::Final, false}}},
        {QStringLiteral("\"x\"\"y\",\"\""),
         {{QStringLiteral("x\"\"y"), S::Guillemets, true}, {QString(), S::Guillemets, false}}},
        {QStringLiteral("\"ab\"cd"),
         {{QStringLiteral("ab"), S::Guillemets, false}, {QStringLiteral("cd"), S::Simple, false}}},
        {QStringLiteral("\"a,\"\""), {{QStringLiteral("a,\"\""), S::Guillemets, true}}},
        {QStringLiteral("1,\"2,5\",-1"),
         {{QStringLiteral("1"), S::Simple, false},
          {QStringLiteral("2,5"), S::Guillemets, false},
          {QStringLiteral("-1"), S::Simple, false}}},
    };
    for (const auto& c : cas) {
        const ArrayString liste = Lire(c.texte);
        TLecteurTexteSepare lecteur(c.texte, QLatin1Char(','), QLatin1Char('"'));
        TChampSepare champ;
        size_t n = 0;
        for (; lecteur.Suivant(champ); ++n) {
            ASSERT_LT(n, c.attendu.size()) << c.texte.toStdString();
            EXPECT_EQ(champ.ecrit, c.attendu[n].ecrit) << c.texte.toStdString() << " #" << n;
            EXPECT_EQ(champ.sorte, c.attendu[n].sorte) << c.texte.toStdString() << " #" << n;
            EXPECT_EQ(champ.doubles, c.attendu[n].doubles) << c.texte.toStdString() << " #" << n;
            const QString texte = champ.Texte(c.texte, QLatin1Char('"'));
            EXPECT_EQ(texte, liste[qsizetype(n)]) << c.texte.toStdString() << " #" << n;
            EXPECT_EQ(texte.isNull(), liste[qsizetype(n)].isNull()) << c.texte.toStdString() << " #" << n;
        }
        EXPECT_EQ(n, c.attendu.size()) << c.texte.toStdString();
        EXPECT_EQ(qsizetype(n), liste.size()) << c.texte.toStdString();
    }
}

TEST(Windows1252, DeuxSens)
{
    const QString texte = QString::fromUtf16(u"Frais d\u2019h\u00F4tel : 12,50 \u20AC \u0153uvre \u00FF");
    const QByteArray octets = VersWindows1252(texte);
    EXPECT_EQ(octets, QByteArray("Frais d\x92h\xF4tel : 12,50 \x80 \x9C"
                                 "uvre \xFF"));
    EXPECT_EQ(DepuisWindows1252(octets), texte);
    // Outside the code page: "?"; every byte reads and writes back unchanged.
    EXPECT_EQ(VersWindows1252(QString::fromUtf16(u"\u4E2D\u0100")), QByteArray("??"));
    QByteArray tous(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        tous[i] = char(i);
    EXPECT_EQ(VersWindows1252(DepuisWindows1252(tous)), tous);
}

// Bytes are decoded sixteen at a time when all are below 0x80: every byte value, at every place of a
// block, every alignment and every length up to 40, reads as it reads alone.
TEST(Windows1252, DecodageParBlocs)
{
    std::vector<char16_t> seul(256);
    for (int b = 0; b < 256; ++b) {
        const char octet = char(b);
        const QString t = DepuisWindows1252(&octet, 1);
        ASSERT_EQ(t.size(), 1);
        seul[size_t(b)] = t[0].unicode();
    }
    EXPECT_EQ(seul[0x41], u'A');
    EXPECT_EQ(seul[0x80], u'\u20AC');
    EXPECT_EQ(seul[0xE9], u'\u00E9');
    char tampon[64];
    QString attendu;
    for (int decalage = 0; decalage < 16; ++decalage) {
        for (int taille = 0; taille <= 40; ++taille) {
            // ASCII all around, so that the one byte decides whether its block is widened at once.
            attendu.resize(taille);
            for (int k = 0; k < taille; ++k) {
                tampon[decalage + k] = char(0x20 + k * 7 % 0x5F);
                attendu[k] = QChar(seul[size_t(tampon[decalage + k])]);
            }
            for (int place = 0; place < taille; ++place) {
                const char avant = tampon[decalage + place];
                for (int valeur = 0; valeur < 256; ++valeur) {
                    tampon[decalage + place] = char(valeur);
                    attendu[place] = QChar(seul[size_t(valeur)]);
                    ASSERT_EQ(DepuisWindows1252(tampon + decalage, taille), attendu)
                        << "valeur " << valeur << " decalage " << decalage << " taille " << taille << " place "
                        << place;
                }
                tampon[decalage + place] = avant;
                attendu[place] = QChar(seul[size_t(avant)]);
            }
            EXPECT_EQ(DepuisWindows1252(tampon + decalage, taille), attendu);
        }
    }
}

// Characters are encoded sixteen at a time when all are below 0x80: a character of every kind, at every
// place of a block, every alignment and every length up to 40, encodes as it encodes alone.
TEST(Windows1252, EncodageParBlocs)
{
    const char16_t especes[] = {0x00,  0x41,   0x7F,   0x80,   0x81,   0x9F,   0xA0,   0xE9,   0xFF,   0x100,
                                0x152, 0x20AC, 0x2122, 0x4E2D, 0x7FFF, 0x8000, 0xD800, 0xDFFF, 0xFF80, 0xFFFF};
    const QByteArray attendus = QByteArray("\x00\x41\x7F?\x81?\xA0\xE9\xFF?\x8C\x80\x99???????", 20);
    for (size_t k = 0; k < std::size(especes); ++k)
        ASSERT_EQ(VersWindows1252(QStringView(&especes[k], 1)), attendus.mid(qsizetype(k), 1)) << int(especes[k]);
    char16_t tampon[64];
    QByteArray attendu;
    for (int decalage = 0; decalage < 8; ++decalage) {
        for (int taille = 0; taille <= 40; ++taille) {
            attendu.resize(taille);
            for (int k = 0; k < taille; ++k) {
                tampon[decalage + k] = char16_t(0x20 + k * 7 % 0x5F);
                attendu[k] = char(tampon[decalage + k]);
            }
            for (int place = 0; place < taille; ++place) {
                const char16_t avant = tampon[decalage + place];
                for (size_t e = 0; e < std::size(especes); ++e) {
                    tampon[decalage + place] = especes[e];
                    attendu[place] = attendus[qsizetype(e)];
                    ASSERT_EQ(VersWindows1252(QStringView(tampon + decalage, taille)), attendu)
                        << "caractere " << int(especes[e]) << " decalage " << decalage << " taille " << taille
                        << " place " << place;
                }
                tampon[decalage + place] = avant;
                attendu[place] = char(avant);
            }
            EXPECT_EQ(VersWindows1252(QStringView(tampon + decalage, taille)), attendu);
        }
    }
}

// What a document file keeps of a text: the first character that the code page lacks is named whole (a
// character beyond the basic plane is two code units), and a text without one reads back unchanged.
TEST(Windows1252, CaracteresQueLeFichierGarde)
{
    const struct
    {
        const char16_t* Texte;
        const char16_t* HorsCodePage;
        const char16_t* Garde;
    } cas[] = {
        {u"", u"", u""},
        {u"cl\u00E9;x", u"", u"cl\u00E9;x"},
        {u"cl\u00E9;\u03A9x", u"\u03A9", u"cl\u00E9;?x"},
        {u"\u0141ukasz \u017B\u00F3\u0142w", u"\u0141", u"?ukasz ?\u00F3?w"},
        {u"12,50 \u20AC \u0153uvre \u0178 \u2019", u"", u"12,50 \u20AC \u0153uvre \u0178 \u2019"},
        {u"1\u202F000", u"\u202F", u"1?000"},
        {u"a\U0001F600b", u"\U0001F600", u"a??b"},
        {u"a\xD800z", u"\xD800", u"a?z"},
        {u"\u0081\u008D\u008F\u0090\u009D", u"", u"\u0081\u008D\u008F\u0090\u009D"},
    };
    for (const auto& c : cas) {
        const QString texte = QString::fromUtf16(c.Texte);
        EXPECT_EQ(CaractereHorsWindows1252(texte), QString::fromUtf16(c.HorsCodePage)) << texte.toStdString();
        EXPECT_EQ(TexteWindows1252(texte), QString::fromUtf16(c.Garde)) << texte.toStdString();
    }
    // Every code unit: named exactly when the file would not give it back.
    for (int u = 0; u < 0x10000; ++u) {
        const QChar c{char16_t(u)};
        const QStringView un(&c, 1);
        ASSERT_EQ(CaractereHorsWindows1252(un).isEmpty(), TexteWindows1252(un) == un) << u;
    }
}

TEST(DefGlobal, ValeursDeDemarrage)
{
    EXPECT_EQ(CalculerTitreProgramme(QStringLiteral("/opt/Vornelle.EXE")), QStringLiteral("Vornelle"));
    EXPECT_EQ(CalculerTitreProgramme(QStringLiteral("MY.APP.EXE")), QStringLiteral("My"));
    EXPECT_EQ(CalculerTitreProgramme(QStringLiteral("vornelle")), QStringLiteral("vornelle"));
    EXPECT_TRUE(RepertoireApplication.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(RepertoireTemporaire.endsWith(QLatin1Char('/')));
    EXPECT_EQ(RepertoireTravail, RepertoireTemporaire);
    EXPECT_NE(RepertoireTemporaire, QStringLiteral("/tmp/")); // a private folder, never a shared fixed name
    EXPECT_EQ(NomMois[7], QString::fromUtf16(u"Ao\u00FBt"));
    EXPECT_EQ(NomMoisAbrege[11], QString::fromUtf16(u"D\u00E9c"));
    EXPECT_GE(AnneeCourante, 2024);
    EXPECT_TRUE(MoisCourant >= 1 && MoisCourant <= 12);
}
} // namespace
