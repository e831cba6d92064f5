#include "ChampsFichier.h"
#include "Erreurs.h"
#include "Nombres.h"
#include "Support.h"
#include "Textes.h"

#include <QHash>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace
{

// A version 4 line whose field `position` holds `texte`, the others valid.
QString LigneAvec(int position, const QString& texte)
{
    QStringList champs =
        QStringLiteral("1,01/02/2011,,,,,0,0,0,0,0,0,,0,0,0,0,,1,,0,0,0,0,,0,0,0,,").split(QLatin1Char(','));
    champs[position] = texte;
    return champs.join(QLatin1Char(','));
}

TEST(ChampsFichier, Booleens)
{
    const struct
    {
        const char* texte;
        bool attendu;
    } cas[] = {{"-1", true},   {"1", true},      {"2", true},      {"0", false},   {"true", true}, {"TRUE", true},
               {"True", true}, {"false", false}, {"FALSE", false}, {"oui", false}, {"", false}};
    for (const auto& c : cas)
        EXPECT_EQ(LireListeLigneFrais(LigneAvec(25, QLatin1String(c.texte)), 4).CBPro, c.attendu) << c.texte;
}

TEST(ChampsFichier, EntiersSelonLeChamp)
{
    // Index, NbKm and Piece read 0 for a text that is no number; NumVehicule, NbKmAn and the trip
    // types stop the reading.
    EXPECT_EQ(LireListeLigneFrais(LigneAvec(0, QStringLiteral("x")), 4).Index, 0);
    EXPECT_EQ(LireListeLigneFrais(LigneAvec(7, QStringLiteral("12a")), 4).NbKm, 0);
    EXPECT_EQ(LireListeLigneFrais(LigneAvec(27, QStringLiteral("")), 4).Piece, 0);
    EXPECT_EQ(LireListeLigneFrais(LigneAvec(27, QStringLiteral("-7")), 4).Piece, -7);
    for (int position : {8, 10, 13, 14, 16, 18}) {
        try {
            LireListeLigneFrais(LigneAvec(position, QStringLiteral("a1")), 4);
            ADD_FAILURE() << position;
        } catch (const EErreurConversion& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf16(u"''a1'' n'est pas une valeur entière valide")) << position;
        }
    }
    // Small integers: within -32768..32767, else a range error, even where a non-number reads 0.
    EXPECT_EQ(LireListeLigneFrais(LigneAvec(0, QStringLiteral("-32768")), 4).Index, -32768);
    EXPECT_THROW(LireListeLigneFrais(LigneAvec(0, QStringLiteral("32768")), 4), EErreurIntervalle);
    EXPECT_THROW(LireListeLigneFrais(LigneAvec(13, QStringLiteral("-40000")), 4), EErreurIntervalle);
    // A 32-bit overflow is no integer.
    EXPECT_THROW(LireListeLigneFrais(LigneAvec(14, QStringLiteral("2147483648")), 4), EErreurConversion);
    // A refused value of a damaged file is quoted cut to its first 40 characters.
    try {
        LireListeLigneFrais(LigneAvec(8, QStringLiteral("0123456789").repeated(10000) + QLatin1Char('x')), 4);
        ADD_FAILURE();
    } catch (const EErreurConversion& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf16(u"''0123456789012345678901234567890123456789…'' n'est pas une "
                                                  u"valeur entière valide"));
    }
}

TEST(ChampsFichier, NombreDeChampsParVersion)
{
    EXPECT_THROW(LireListeLigneFrais(QStringLiteral("1,2,3"), 4), EErreurFichierEndommage);
    EXPECT_THROW(LireListeLigneFrais(QStringLiteral(",,,,,,,,,,,,,,,"), 2), EErreurFichierEndommage); // 16 fields
    EXPECT_NO_THROW(LireListeLigneFrais(QStringLiteral(",,,,,,,,,,,,,,,,"), 2));                      // 17 fields
    EXPECT_THROW(LireListeCompte(QStringLiteral("a,b"), 1), EErreurFichierEndommage);
    EXPECT_EQ(LireListeCompte(QStringLiteral("a,b,c"), 1).Ville, QStringLiteral("c"));
    EXPECT_THROW(LireListeCompte(QStringLiteral("a,b,c"), 2), EErreurFichierEndommage);
    EXPECT_THROW(LireListeCompte(QStringLiteral("a,b,c,d,e"), 3), EErreurFichierEndommage);
    EXPECT_THROW(LireListeDepense(QStringLiteral("1,a,0,6"), 3), EErreurFichierEndommage);
    EXPECT_EQ(LireListeDepense(QStringLiteral("x,a,\"5,5\",6"), 2).Niveau, 0); // Niveau: 0 when no number
    EXPECT_EQ(LireListeDepense(QStringLiteral("x,a,\"5,5\",6"), 2).TauxTVA, 5.5);
    // Fields past the layout are never read: a damaged tail does not refuse the entry.
    EXPECT_EQ(LireListeCompte(QStringLiteral("a,b,c,d,e,7,\"non fermé,x"), 4).NbKm, 7);
    // Too few fields: said as damage, in French, with both counts.
    try {
        LireListeLigneFrais(QStringLiteral("1,2,3"), 4);
        ADD_FAILURE();
    } catch (const EErreurFichierEndommage& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf16(u"contenu endommagé (une liste compte 3 champs au lieu de 30)."));
    }
}

TEST(ChampsFichier, AllerRetourDesListes)
{
    StructSaisieFrais f;
    f.Index = 3;
    f.Date = QStringLiteral("31/12/2011");
    f.Compte = QStringLiteral("A, \"B\"");
    f.DepenseIK = true;
    f.NumVehicule = 2;
    f.Vehicule = StructParamVehicule{true, 1, true, QStringLiteral("Z,1"), 12, 40000, 0.289};
    f.DepartType = -1;
    f.DestinationType = -1;
    f.TTC = Currency::DepuisDixMilliemes(-12345);
    f.TauxTVA = 19.6;
    f.TVA = Currency::DepuisDixMilliemes(1);
    f.Piece = 2147483647;
    f.Commentaire = QStringLiteral("\"");
    const QString texte = EcrireListeLigneFrais(f);
    EXPECT_EQ(texte,
              QStringLiteral("3,31/12/2011,\"A, \"\"B\"\"\",,,,-1,0,2,-1,1,-1,\"Z,1\",12,40000,\"0,289\",-1,,-1,,0,"
                             "\"-1,2345\",\"19,6\",\"0,0001\",,0,0,2147483647,,\"\"\"\""));
    EXPECT_EQ(LireListeLigneFrais(texte, 4), f);

    const StructParamCompte c{QStringLiteral("C"),  QStringLiteral("N, \"n\""), QStringLiteral("A"),
                              QStringLiteral("75"), QStringLiteral("V"),        -3};
    EXPECT_EQ(LireListeCompte(EcrireListeCompte(c), 4), c);
    const StructParamDepense d{0, QStringLiteral("Cat"), QStringLiteral("6"), 2.1, QStringLiteral("445")};
    EXPECT_EQ(EcrireListeDepense(d), QStringLiteral("0,Cat,\"2,1\",6,445"));
    EXPECT_EQ(LireListeDepense(EcrireListeDepense(d), 4), d);
}

} // namespace

TEST(ChampsFichier, LignesSuccessivesLuesCommeSeules)
{
    // Lines read one after another with the texts read before: each reads field for field, rates bit
    // for bit, as it reads alone, whatever it repeats of the lines before; and a text read again is
    // the text read first, not a copy. Thousands of distinct dates make the table of texts grow.
    QRandomGenerator hasard(1789);
    const QString comptes[] = {QString(),
                               QStringLiteral("Durand (C01)"),
                               QStringLiteral("\"Client, 5 (C5)\""),
                               QStringLiteral("\"Dupont \"\"le grand\"\"\""),
                               QStringLiteral("\"\""),
                               QString::fromUtf16(u"Société Générale d'Équipement et de Matériel Électrique")};
    const QString taux[] = {
        QStringLiteral("\"5,5\""),  QStringLiteral("\"5,50\""),  QStringLiteral("\"-5,5\""),
        QStringLiteral("\"19,6\""), QStringLiteral("0"),         QString(),
        QStringLiteral("5"),        QStringLiteral("\"0,418\""), QStringLiteral("12345678901234567"),
        QStringLiteral("1e3"),      QStringLiteral("\"5,5 \"")};
    TTextesRepetes repetes;
    QHash<QString, const QChar*> premiers;
    for (int i = 0; i < 6000; ++i) {
        QStringList champs = LigneAvec(0, QStringLiteral("1")).split(QLatin1Char(',')); // the 30 fields of a valid line
        champs[1] = QStringLiteral("%1/%2/%3")
                        .arg(hasard.bounded(1, 29), 2, 10, QLatin1Char('0'))
                        .arg(hasard.bounded(1, 13), 2, 10, QLatin1Char('0'))
                        .arg(hasard.bounded(2000, 2012));
        champs[2] = comptes[hasard.bounded(int(std::size(comptes)))];
        champs[3] = QStringLiteral("\"Visite \"\"%1\"\"\"").arg(hasard.bounded(300));
        champs[15] = taux[hasard.bounded(int(std::size(taux)))];
        champs[22] = hasard.bounded(4) ? champs[15] : taux[hasard.bounded(int(std::size(taux)))];
        const QString ligne = champs.join(QLatin1Char(','));
        // Each line from a text of its own, gone once read, as a document's line would not be.
        StructSaisieFrais f;
        {
            const QString copie = QString(ligne.constData(), ligne.size());
            LireListeLigneFrais(copie, 4, repetes, f);
        }
        const StructSaisieFrais seule = LireListeLigneFrais(ligne, 4);
        ASSERT_EQ(f, seule) << ligne.toStdString();
        ASSERT_EQ(std::memcmp(&f.Vehicule.TauxKm, &seule.Vehicule.TauxKm, sizeof(double)), 0) << ligne.toStdString();
        ASSERT_EQ(std::memcmp(&f.TauxTVA, &seule.TauxTVA, sizeof(double)), 0) << ligne.toStdString();
        for (const QString* texte : {&f.Date, &f.Compte, &f.Libelle}) {
            if (texte->isEmpty())
                continue;
            const QChar* premier = premiers.value(*texte, nullptr);
            if (!premier)
                premiers.insert(*texte, texte->constData());
            else
                ASSERT_EQ(texte->constData(), premier) << texte->toStdString();
        }
    }
    EXPECT_GT(premiers.size(), 2000);
}

TEST(ChampsFichier, DecoupageRapideIdentiqueAuLecteurGeneral)
{
    // Lines of every length around the blocks of 8 and the words of 64 code units, with quoted fields,
    // doubled quotes, quotes inside plain fields, unclosed quotes and trailing commas: the fields cut
    // from the masks, in one run (3, 30) or one by one (5000), are those of the general reader.
    QRandomGenerator hasard(20111);
    const QString morceaux[] = {QStringLiteral(","),       QStringLiteral("\""),      QStringLiteral("\"\""),
                                QStringLiteral("a"),       QStringLiteral("12,5"),    QString::fromUtf16(u"é"),
                                QStringLiteral(" "),       QStringLiteral("\"x,y\""), QStringLiteral(",,"),
                                QStringLiteral("abcdefgh")};
    for (int essai = 0; essai < 20000; ++essai) {
        QString ligne;
        const int longueur = int(hasard.bounded(1, essai < 19000 ? 40 : 400));
        for (int k = 0; k < longueur; ++k)
            ligne += morceaux[hasard.bounded(int(std::size(morceaux)))];
        if (ligne.size() > 1024)
            continue;
        ArrayString attendu;
        ConvertirTexteEnTableau(ligne, attendu, QLatin1Char(','), QLatin1Char('"'));
        for (qsizetype nombre : {qsizetype(3), qsizetype(30), qsizetype(5000)}) {
            const ArrayString champs = CouperChampsLigne(ligne, nombre);
            ASSERT_EQ(champs, attendu.mid(0, nombre)) << ligne.toStdString();
        }
    }
}

TEST(ChampsFichier, MontantsEtTauxCommeLesLecteursGeneraux)
{
    // The short forms read in place give, bit for bit, what the general readers give, in a "," and in a
    // "." locale; other forms go to the general readers.
    QRandomGenerator hasard(4242);
    QStringList textes = {QStringLiteral("0"),
                          QStringLiteral("-0"),
                          QStringLiteral("-0,0"),
                          QStringLiteral(",5"),
                          QStringLiteral("5,"),
                          QStringLiteral(","),
                          QStringLiteral("-"),
                          QStringLiteral("12,50000"),
                          QStringLiteral("999999999999999"),
                          QStringLiteral("9999999999999999"),
                          QStringLiteral("0,1"),
                          QStringLiteral("0,3"),
                          QStringLiteral("19,6"),
                          QStringLiteral("1.5"),
                          QStringLiteral("1e3"),
                          QStringLiteral(" 7"),
                          QStringLiteral("1,2,3"),
                          QStringLiteral("00012,345")};
    for (int i = 0; i < 5000; ++i) {
        QString t = QString::number(hasard.bounded(Q_INT64_C(1), Q_INT64_C(1000000000000000)));
        t.truncate(int(hasard.bounded(1, int(t.size()) + 1)));
        const int virgule = int(hasard.bounded(0, int(t.size()) + 2));
        if (virgule <= t.size())
            t.insert(virgule, QLatin1Char(','));
        textes << (hasard.bounded(2) ? QLatin1Char('-') + t : t);
    }
    for (const TParametresRegionaux& regionaux : {TParametresRegionaux(), TParametresRegionaux::Point()}) {
        TRegionauxFixes fixes(regionaux);
        for (const QString& t : textes) {
            const QString champ = t.contains(QLatin1Char(',')) ? QLatin1Char('"') + t + QLatin1Char('"') : t;
            // A stored amount beyond the largest one is damaged content, never read as another amount.
            std::optional<Currency> montant;
            try {
                montant = ConvertirMontantStocke(t);
            } catch (const EErreurFichierEndommage&) {
            }
            if (montant)
                EXPECT_EQ(LireListeLigneFrais(LigneAvec(21, champ), 4).TTC, *montant) << t.toStdString();
            else
                EXPECT_THROW(LireListeLigneFrais(LigneAvec(21, champ), 4), EErreurFichierEndommage) << t.toStdString();
            const StructSaisieFrais g = LireListeLigneFrais(LigneAvec(22, champ), 4);
            const double attendu = static_cast<double>(ConvertirTexteEnReel(t, 0.0L));
            EXPECT_EQ(std::memcmp(&g.TauxTVA, &attendu, sizeof attendu), 0) << t.toStdString();
        }
    }
    EXPECT_THROW(LireListeLigneFrais(LigneAvec(21, QStringLiteral("9999999999999999")), 4), EErreurFichierEndommage);
}
