// The exact text of a saved expense file: every kind of value the writers form (texts needing quotes,
// line breaks, characters outside the code page, rates and amounts of every shape, negative and
// extreme integers), compared byte for byte with the text saved before the writers were made fast.

#include "CodePage1252.h"
#include "DonneesDefaut.h"
#include "Fichier.h"
#include "Messages.h"
#include "Support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace
{

// Reads a whole file. A file that cannot be opened reads as the marker <absent>, so it shows in
// the comparison as that text rather than as empty bytes.
QByteArray LireOctets(const QString& nom)
{
    QFile f(nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// Rates as they come from typing, computing and old files; each goes through the float text.
constexpr double Taux[] = {
    5.5,
    19.6,
    2.1,
    0.418,
    1.0 / 3.0,
    6.55957,
    0.1 + 0.2,
    1e-5,
    0.0001,
    123456789012345.0,
    1e15,
    1e20,
    -0.5,
    7.0,
    0.595,
    1e-300,
    2.5e-7,
    0.001,
    1e300,
    1234567890123456.0,
    100.25,
    0.125,
    1.0 / 7.0,
    4.9e-324,
    0.30000000000000004,
    9007199254740993.0,
    -19.6,
    3.14159265358979,
    0.0,
    std::numeric_limits<double>::max(),
};

// Amounts in ten-thousandths: every count of decimals, signs and the ends of the range.
constexpr qint64 Montants[] = {
    1000000,
    1005000,
    1,
    -1,
    12345678,
    -255000,
    10000,
    99990000,
    370140000,
    5,
    1234500,
    -13300,
    7000000,
    10,
    100,
    1000,
    -9999,
    123456789012345678,
    std::numeric_limits<qint64>::max(),
    std::numeric_limits<qint64>::min(),
};

// Fills Infos with one of each awkward value that the save writes. RazInfos first sets the
// defaults, which the edits to TabListe entries 2 to 10 and the copies of each new month's first
// line build on.
void RemplirDossierRealiste()
{
    RazInfos();
    Infos.Entreprise.RaisonSociale = QString::fromUtf16(u"Orvask & Fils, \"Négoce\"");
    Infos.Entreprise.Adresse1 = QStringLiteral("3 rue des Lilas");
    Infos.Entreprise.Adresse2 = QStringLiteral("Bât. B\r\n2e étage"); // a line break becomes blanks
    Infos.Entreprise.CodePostal = QStringLiteral("69001");
    Infos.Entreprise.Ville = QStringLiteral("Lyon");
    Infos.Entreprise.NomResponsable = QString::fromUtf16(u"Zoë Œuvray — ĀĒ"); // outside the code page: "?"
    Infos.Entreprise.EmailResponsable = QStringLiteral("chef@orvask.fr");
    // Twelve accounts: account 3 has an empty code, accounts 1, 5 and 9 have a comma in the name,
    // and the others have quotes. The postal code is zero-padded to three digits (c = 5 gives
    // 69005), and the last value runs from -100 to 307.
    for (int c = 0; c < 12; ++c)
        Infos.Comptes.TabListe.append(StructParamCompte{
            c == 3 ? QString() : QStringLiteral("C%1").arg(c),
            c % 4 == 1 ? QStringLiteral("Client, %1").arg(c) : QString::fromUtf16(u"Société \"%1\"").arg(c),
            QStringLiteral("%1 rue du Port").arg(c), QStringLiteral("69%1").arg(c, 3, 10, QLatin1Char('0')),
            c % 2 ? QStringLiteral("Lyon") : QString::fromUtf16(u"Saint-Étienne"), c * 37 - 100});
    Infos.Depenses.TabListe[2].NoCompteTVA = QStringLiteral("445662");
    Infos.Depenses.TabListe[7].Libelle = QStringLiteral("Frais \"divers\", autres");
    Infos.Depenses.TabListe[9].TauxTVA = 0.1 + 0.2;
    Infos.Depenses.TabListe[10].Niveau = -3;
    Infos.Analytique = {QStringLiteral("A1"), QString(), QStringLiteral("B,2"), QStringLiteral("\"C\""), QString()};
    Infos.Application.AffCBPro = true;
    Infos.Application.VerrouIK = true;
    Infos.Application.AffTVA = false;
    Infos.Application.MailAvecFichierVRN = true;
    Infos.MasquerParamUtilisateur = true;
    Infos.Salarie = {QStringLiteral("Jean Durand"), QStringLiteral("JD"), QString::fromUtf16(u"Chargé d'affaires")};
    Infos.Vehicules[0] = StructParamVehicule{true, 0, false, QStringLiteral("Clio"), 4, 12000, 0.418};
    Infos.Vehicules[1] = StructParamVehicule{false, 2, true, QStringLiteral("Moto, 125"), 13, -1, 0.1 + 0.2};

    // k counts lines across all months, 0 to 43, so each modulo below cycles through its cases
    // over the whole file instead of restarting in each month.
    int k = 0;
    for (int n = 0; n < 4; ++n) {
        // Months 0, 4, 8 and 0 of the years 2010 to 2013; odd notes are locked, and the advances
        // take Montants 0, 3, 6 and 9.
        StructVornelle& m = Infos.TabVornelle[AjouterMois(SmallInt(n * 4 % 12), QString::number(2010 + n))];
        m.VerrouSaisie = n % 2 == 1;
        m.AcompteRecu = Currency::DepuisDixMilliemes(Montants[size_t(n * 3) % std::size(Montants)]);
        for (int i = 1; i < 12; ++i, ++k) {
            // Each line starts as a copy of the month's first line, then has its fields
            // overwritten.
            StructSaisieFrais f = m.TabFrais[0];
            // The k % 5 test comes first, so k = 35 gets -32768, not 32767; the other lines get i
            // + 1.
            f.Index = SmallInt(k % 5 == 0 ? -32768 : k % 7 == 0 ? 32767 : i + 1);
            // Every sixth line takes the smallest Integer, and the others take k * 1013 - 400 (k =
            // 1 gives 613).
            f.Piece = k % 6 == 0 ? std::numeric_limits<Integer>::min() : k * 1013 - 400;
            // The day is i * 3 % 28 + 1 and the month is the note's, both on two digits: n = 1, i
            // = 1 gives 04/05/2011.
            f.Date = QStringLiteral("%1/%2/%3")
                         .arg(i * 3 % 28 + 1, 2, 10, QLatin1Char('0'))
                         .arg(n * 4 % 12 + 1, 2, 10, QLatin1Char('0'))
                         .arg(2010 + n);
            f.Compte = k % 3 ? QStringLiteral("Client, %1 (C%1)").arg(k % 12) : QString();
            f.Libelle = k % 4 == 0   ? QStringLiteral("Visite \"%1\"").arg(k)
                        : k % 4 == 1 ? QString::fromUtf16(u"Déjeuner à Noël ‰ €")
                        : k % 4 == 2 ? QStringLiteral("\"")
                                     : QStringLiteral(",");
            f.DepenseIK = k % 5 == 0;
            f.Depense = f.DepenseIK ? QStringLiteral("IK") : QStringLiteral("Restaurant");
            f.NoCompte = QStringLiteral("625%1").arg(k % 10);
            // Mileage lines get an even positive distance (k = 5 gives 30), and the others get -k.
            f.NbKm = f.DepenseIK ? 2 * (10 + k % 40) : -k;
            f.NumVehicule = SmallInt(k % 3 - 1);
            f.Vehicule = Infos.Vehicules[size_t(k % 2)];
            f.Vehicule.TauxKm = Taux[size_t(k) % std::size(Taux)];
            f.DepartType = SmallInt(k % 3 - 1);
            f.DepartAdresse = k % 2 ? QStringLiteral("3 rue des Lilas , 69001 Lyon") : QString();
            f.DestinationType = 1;
            f.DestinationAdresse = QStringLiteral("%1 rue du Port, 69001 Lyon").arg(k % 12);
            f.AllerRetour = k % 2 == 0;
            f.TTC = Currency::DepuisDixMilliemes(Montants[size_t(k) % std::size(Montants)]);
            f.TauxTVA = Taux[size_t(k * 7 + 3) % std::size(Taux)];
            // Integer division by 7 truncates, giving the tax amounts other digit counts: 1005000
            // / 7 = 143571.
            f.TVA = Currency::DepuisDixMilliemes(Montants[size_t(k * 3 + 1) % std::size(Montants)] / 7);
            f.NoCompteTVA = k % 4 ? QStringLiteral("445660") : QString();
            f.CBPro = k % 3 == 0;
            f.Refacturation = k % 5 == 0;
            f.Analytique = Infos.Analytique[k % Infos.Analytique.size()];
            f.Commentaire = k % 7 == 0 ? QString::fromUtf16(u"à \"revoir\",\tvite") : QString();
            m.TabFrais.append(f);
        }
        m.CompteurFrais = SmallInt(12 + n);
    }
    // The recurring lines are copies of two months' lines, so the same values are also written in
    // that section.
    Infos.TabFraisRecurents = {Infos.TabVornelle[1].TabFrais[3], Infos.TabVornelle[2].TabFrais[4]};
    Infos.NoteEnCours = 2;
    Infos.MonnaieEuro = true;
    Infos.TauxConversionMonnaie = 6.55957;
    Infos.MotDePasse = QStringLiteral("s3cret, \"x\"");
}

TEST(EnregistrementFichier, TexteIdentiqueOctetPourOctet)
{
    QTemporaryDir dossier;
    TReponsesDialogues reponses;
    RemplirDossierRealiste();
    const QString chemin = dossier.filePath(QStringLiteral("realiste.vrn"));
    {
        TFichierSaisie fichier;
        // The inner block ends the TFichierSaisie before the file is read back.
        ASSERT_TRUE(fichier.EnregistrerFichierComplet(chemin, 0, true));
    }
    const QByteArray enregistre = LireOctets(chemin);
    // The saved file must begin with these two bytes, ahead of the compressed text.
    ASSERT_TRUE(enregistre.startsWith(QByteArray("\x78\x01", 2)));
    const QByteArray texte = DecompresserOctets(enregistre);
    const QByteArray attendu = LireOctets(CheminFixture(QStringLiteral("document/enregistre-realiste.txt")));

    // Line by line first, so that a drift names its line.
    const QList<QByteArray> a = attendu.split('\n');
    const QList<QByteArray> o = texte.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), o.size()); ++i)
        EXPECT_EQ(i < a.size() ? a[i].toStdString() : "<none>", i < o.size() ? o[i].toStdString() : "<none>")
            << "line " << i + 1;
    // The byte comparison gives a single verdict on the whole text, beside the per-line report.
    EXPECT_TRUE(texte == attendu) << "the texts differ in their bytes";

    // No dialog message may be raised during the save.
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

} // namespace
