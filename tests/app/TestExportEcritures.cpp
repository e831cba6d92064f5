/*
 * Checks the accounting-entry export. A parameterised suite writes a test month through
 * ExporterEcrituresComptables in each layout and compares the file, line by line and then byte by
 * byte, with a stored fixture. A second fixture calls LignesEcrituresComptables directly to check
 * grouping, totals and the dating of each line. Both fixtures reset the global Infos and InfosTc
 * through PreparerEditionVide and then fill InfosTc.TabVornelle at the month that
 * InfosTc.MoisEnCours names, so data goes from that global state through the export into a file or
 * a string list. The failure tests expect one message in TReponsesDialogues, no partial file, and
 * any file already there left unchanged.
 */
#include "ExportEcritures.h"

#include "Messages.h"
#include "Support.h"
#include "TestExportDonnees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/resource.h>

namespace
{
// A file that cannot be opened reads as the marker "<absent>" rather than as empty bytes. This
// lets the tests tell a file that was never written from one emptied by the export, which they
// expect as QByteArray().
QByteArray LireOctets(const QString& nom)
{
    QFile f(nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// ASSERT_TRUE inside a void helper returns only from this helper, so the calling test goes on even
// if the old content could not be written.
void EcrireOctets(const QString& nom, const QByteArray& octets)
{
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Compares two files line by line first, so that a failure names the lines that differ.
void ComparerFichiers(const QByteArray& attendu, const QByteArray& obtenu)
{
    // Splitting on '\n' keeps any '\r' at the end of each line, so a difference in line endings
    // still shows in the per-line messages.
    const QList<QByteArray> a = attendu.split('\n');
    const QList<QByteArray> o = obtenu.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), o.size()); ++i) {
        const QByteArray la = i < a.size() ? a[i] : QByteArray("<none>");
        const QByteArray lo = i < o.size() ? o[i] : QByteArray("<none>");
        EXPECT_EQ(la.toStdString(), lo.toStdString()) << "line " << i + 1;
    }
    EXPECT_TRUE(attendu == obtenu) << "the files differ in their bytes";
}

// Starts from the Point settings and changes only the date separator and the short date order. The
// case that uses it must match mois-generique-point.csv.
TParametresRegionaux ReglagesPointTiret()
{
    // "." decimals, "-" between the parts of a date, and a short date form that puts the month
    // first: the rows' "dd/mm/yyyy" texts are still read day, month, year.
    TParametresRegionaux p = TParametresRegionaux::Point();
    p.SeparateurDate = QLatin1Char('-');
    p.FormatDateCourte = QStringLiteral("mm-dd-yyyy");
    return p;
}

// One parameter row. Nom names the gtest instance and Attendu is a fixture file under export/.
// Lignes is a function, so each run builds its own rows.
struct CasExport
{
    const char* Nom;
    std::function<ArrayStructEditionFrais()> Lignes;
    int Disposition;
    TParametresRegionaux Regionaux;
    QString Attendu;
};

// Members are set up in the order they are declared, so Dossier exists before Fichier takes a path
// inside it. Each test gets its own empty temporary folder.
class TestExportEcritures : public ::testing::TestWithParam<CasExport>
{
protected:
    QTemporaryDir Dossier;
    QString Fichier = Dossier.filePath(QStringLiteral("AB-2011-01.csv"));
    TReponsesDialogues Reponses;
};

TEST_P(TestExportEcritures, FichierIdentiqueAuFichierAttendu)
{
    const CasExport& cas = GetParam();
    // Kept alive to the end of the test, because the expected files depend on the case's regional
    // settings.
    TRegionauxFixes regionaux(cas.Regionaux);
    PreparerEditionVide();
    // Month 0 is the month that PreparerEditionVide selects by default.
    InfosTc.TabVornelle[0] = cas.Lignes();
    // Lines of other months never enter the entry.
    InfosTc.TabVornelle[1] = LignesMoisEssai();
    // The copy is taken before the export, so the checks below catch an export that sorts or
    // rewrites the rows in place.
    const StructInfosTc avant = InfosTc;

    // ASSERT stops the test on failure, because comparing against a file that was not written
    // would say nothing.
    ASSERT_TRUE(ExporterEcrituresComptables(Fichier, cas.Disposition));
    ComparerFichiers(LireOctets(CheminFixture(QStringLiteral("export/") + cas.Attendu)), LireOctets(Fichier));
    // A successful export shows no message at all.
    EXPECT_TRUE(Reponses.Messages().isEmpty());
    // The export reads the edition data only.
    EXPECT_EQ(InfosTc.TabVornelle[0].size(), avant.TabVornelle[0].size());
    for (qsizetype i = 0; i < avant.TabVornelle[0].size(); ++i)
        EXPECT_EQ(InfosTc.TabVornelle[0][i].Date, avant.TabVornelle[0][i].Date);
}

// The naming lambda turns Nom into the instance name, so a failure reads as
// Dispositions/TestExportEcritures.FichierIdentiqueAuFichierAttendu/Cegid.
INSTANTIATE_TEST_SUITE_P(
    Dispositions, TestExportEcritures,
    ::testing::Values(CasExport{"Generique", LignesMoisEssai, DispositionGenerique, TParametresRegionaux::Francais(),
                                QStringLiteral("mois-generique.csv")},
                      CasExport{"Cegid", LignesMoisEssai, DispositionCegid, TParametresRegionaux::Francais(),
                                QStringLiteral("mois-cegid.csv")},
                      // The SAGE layout is the generic one, byte for byte.
                      CasExport{"Sage", LignesMoisEssai, DispositionSage, TParametresRegionaux::Francais(),
                                QStringLiteral("mois-generique.csv")},
                      CasExport{"Coala", LignesMoisEssai, DispositionCoala, TParametresRegionaux::Francais(),
                                QStringLiteral("mois-coala.csv")},
                      CasExport{"Consolidation", LignesConsolidationEssai, DispositionGenerique,
                                TParametresRegionaux::Francais(), QStringLiteral("consolidation-generique.csv")},
                      CasExport{"AutresReglagesRegionaux", LignesMoisEssai, DispositionGenerique, ReglagesPointTiret(),
                                QStringLiteral("mois-generique-point.csv")}),
    [](const ::testing::TestParamInfo<CasExport>& cas) { return std::string(cas.param.Nom); });

// Same members as the parameterised fixture. SetUp resets Infos and InfosTc before every test, so
// no test sees another's rows.
class TestExportEcrituresCas : public ::testing::Test
{
protected:
    QTemporaryDir Dossier;
    QString Fichier = Dossier.filePath(QStringLiteral("AB-2011-01.csv"));
    TReponsesDialogues Reponses;

    void SetUp() override { PreparerEditionVide(); }
};

// The example of one mileage row, in the generic and CEGID layouts.
TEST_F(TestExportEcrituresCas, UneLigneDeKilometres)
{
    // One mileage row of 8420 cents, that is 84,20, dated in January. It gives a debit on 625100
    // and the balancing credit on 425100, both dated 31/01/2011, the last day of the row's month.
    InfosTc.TabVornelle[0] = {LigneEdition(QStringLiteral("AB"), QStringLiteral("18/01/2011"), QStringLiteral("IK"),
                                           QStringLiteral("625100"), 8420, 0, QString(), false, 0, QString(), true)};
    EXPECT_EQ(LignesEcrituresComptables(DispositionGenerique),
              QStringList({QStringLiteral("31/01/2011;OD;625100;VRN - AB - 01/2011 - IK;84,20;0,00;AB;"),
                           QString::fromUtf16(u"31/01/2011;OD;425100;VRN - AB - 01/2011 - Créditeurs-A "
                                              u"Régler;0,00;84,20;AB;")}));
    // In the CEGID layout the side is a D or C field followed by one amount, and the label comes
    // after it. The generic layout has a debit column and a credit column.
    EXPECT_EQ(LignesEcrituresComptables(DispositionCegid),
              QStringList({QStringLiteral("31/01/2011;OD;625100;;D;84,20;VRN - AB - 01/2011 - IK;"),
                           QString::fromUtf16(u"31/01/2011;OD;425100;;C;84,20;VRN - AB - 01/2011 - Créditeurs-A "
                                              u"Régler;")}));
}

TEST_F(TestExportEcrituresCas, GroupesEtTotaux)
{
    const QString ab = QStringLiteral("AB");
    struct Cas
    {
        const char* Nom;
        ArrayStructEditionFrais Lignes;
        QStringList Attendu; // the generic layout, without the date and journal fields
    };
    // Every row shares employee, date and an empty VAT account, so the VAT goes to the default
    // 445660 and only expense, account, amounts and code vary.
    const auto l = [&](const QString& depense, const QString& compte, qint64 ttc, qint64 tva, const QString& analytique,
                       bool ik = false) {
        return LigneEdition(ab, QStringLiteral("03/01/2011"), depense, compte, ttc, tva, QString(), false, 0,
                            analytique, ik);
    };
    // First case: TTC 1000+500 cents is 15,00 and VAT 100+50 is 1,50. That gives 13,50 excluding
    // VAT on 624, 1,50 on VAT, and 15,00 credited. The last case shows that rows whose TTC is zero
    // are skipped even when they carry VAT.
    const QList<Cas> cas = {
        {"same expense, employee and code: one line, labelled from the first row in the sort order",
         {l(QStringLiteral("Taxi"), QStringLiteral("624"), 1000, 100, QStringLiteral("X")),
          l(QStringLiteral("TAXI"), QStringLiteral("624"), 500, 50, QStringLiteral("x"))},
         {QStringLiteral("624;VRN - AB - 01/2011 - TAXI;13,50;0,00;AB;x"),
          QStringLiteral("445660;VRN - AB - 01/2011 - TVA;1,50;0,00;AB;"),
          QString::fromUtf16(u"425100;VRN - AB - 01/2011 - Créditeurs-A Régler;0,00;15,00;AB;")}},
        {"an account changed within the month: one line on the first account",
         {l(QStringLiteral("Taxi"), QStringLiteral("624"), 1000, 0, QString()),
          l(QStringLiteral("Taxi"), QStringLiteral("625"), 500, 0, QString())},
         {QStringLiteral("624;VRN - AB - 01/2011 - Taxi;15,00;0,00;AB;"),
          QString::fromUtf16(u"425100;VRN - AB - 01/2011 - Créditeurs-A Régler;0,00;15,00;AB;")}},
        {"another expense between them: two lines",
         {l(QStringLiteral("Taxi"), QStringLiteral("624"), 1000, 0, QString()),
          l(QStringLiteral("Bus"), QStringLiteral("6245"), 200, 0, QString()),
          l(QStringLiteral("Taxi"), QStringLiteral("625"), 500, 0, QString())},
         {QStringLiteral("624;VRN - AB - 01/2011 - Taxi;10,00;0,00;AB;"),
          QStringLiteral("6245;VRN - AB - 01/2011 - Bus;2,00;0,00;AB;"),
          QStringLiteral("625;VRN - AB - 01/2011 - Taxi;5,00;0,00;AB;"),
          QString::fromUtf16(u"425100;VRN - AB - 01/2011 - Créditeurs-A Régler;0,00;17,00;AB;")}},
        {"amounts that cancel out: a zero debit line and no creditor line",
         {l(QStringLiteral("Taxi"), QStringLiteral("624"), 1000, 0, QString()),
          l(QStringLiteral("Taxi"), QStringLiteral("624"), -1000, 0, QString())},
         {QStringLiteral("624;VRN - AB - 01/2011 - Taxi;0,00;0,00;AB;")}},
        {"only zero amounts: an empty file",
         {l(QStringLiteral("Taxi"), QStringLiteral("624"), 0, 120, QString()),
          l(QStringLiteral("IK"), QStringLiteral("625100"), 0, 0, QString(), true)},
         {}},
    };
    for (const Cas& c : cas) {
        // Names the failing case in each message, because the loop checks several cases in one
        // test.
        SCOPED_TRACE(c.Nom);
        InfosTc.TabVornelle[0] = c.Lignes;
        QStringList obtenu = LignesEcrituresComptables(DispositionGenerique);
        for (QString& ligne : obtenu) {
            EXPECT_TRUE(ligne.startsWith(QStringLiteral("31/01/2011;OD;")));
            // 14 characters is the length of "31/01/2011;OD;". Every line must start with it, and
            // it is stripped so the expected lists stay short.
            ligne.remove(0, 14);
        }
        EXPECT_EQ(obtenu, c.Attendu);
    }
}

TEST_F(TestExportEcrituresCas, MoisSansMontantDonneUnFichierVide)
{
    // Old content is written first, to show that an empty export replaces the file rather than
    // leaving it as it was.
    EcrireOctets(Fichier, "ancien contenu");
    InfosTc.TabVornelle[0] = {LigneEdition(QStringLiteral("AB"), QStringLiteral("03/01/2011"), QStringLiteral("Taxi"),
                                           QStringLiteral("624"), 0, 0, QString(), false, 0, QString())};
    // The only row has a zero amount, so even the Coala layout writes nothing, and the export
    // still reports success.
    ASSERT_TRUE(ExporterEcrituresComptables(Fichier, DispositionCoala));
    EXPECT_EQ(LireOctets(Fichier), QByteArray());
    // A layout number outside 0 to 3 writes no line either.
    InfosTc.TabVornelle[0] = LignesMoisEssai();
    // Real rows with layout 4 also give an empty file and true.
    ASSERT_TRUE(ExporterEcrituresComptables(Fichier, 4));
    EXPECT_EQ(LireOctets(Fichier), QByteArray());
}

// Each line is dated by a row: D is the last day of the row's month, M its "mm/yyyy". A debit line
// takes its group's first row, the closing lines the employee's first row in the sort order.
TEST_F(TestExportEcrituresCas, LignesDateesParLeurPremiereLigne)
{
    // Short date forms of another order and separator: stored dates stay day, month, year.
    TParametresRegionaux anneeDabord = TParametresRegionaux::Francais();
    // Two more settings, both with '-' as the separator: one reads year first, the other month
    // first.
    anneeDabord.SeparateurDate = QLatin1Char('-');
    anneeDabord.FormatDateCourte = QStringLiteral("yyyy-mm-dd");
    TParametresRegionaux moisDabord = anneeDabord;
    moisDabord.FormatDateCourte = QStringLiteral("mm-dd-yyyy");

    const auto l = [](const QString& initiales, const char* date, const char* depense, const char* compte, qint64 ttc) {
        return LigneEdition(initiales, QString::fromUtf8(date), QString::fromUtf8(depense), QString::fromUtf8(compte),
                            ttc, 0, QString(), false, 0, QString());
    };
    const QString ab = QStringLiteral("AB");
    const QString cd = QStringLiteral("CD");
    struct Cas
    {
        const char* Nom;
        ArrayStructEditionFrais Lignes;
        std::vector<const char*> Attendu; // generic layout, "/" dates, without the journal field
    };
    const QList<Cas> cas = {
        {"a February receipt alone in its group of the March note",
         {l(ab, "10/03/2011", "Bus", "601", 500), l(ab, "15/02/2011", "Taxi", "624", 1000)},
         {"31/03/2011;601;VRN - AB - 03/2011 - Bus;5,00;0,00;AB;",
          "28/02/2011;624;VRN - AB - 02/2011 - Taxi;10,00;0,00;AB;",
          "31/03/2011;425100;VRN - AB - 03/2011 - Créditeurs-A Régler;0,00;15,00;AB;"}},
        {"the employee's first row dates his closing lines",
         {l(ab, "10/03/2011", "Taxi", "624", 500), l(ab, "15/02/2011", "Bus", "601", 1000)},
         {"28/02/2011;601;VRN - AB - 02/2011 - Bus;10,00;0,00;AB;",
          "31/03/2011;624;VRN - AB - 03/2011 - Taxi;5,00;0,00;AB;",
          "28/02/2011;425100;VRN - AB - 02/2011 - Créditeurs-A Régler;0,00;15,00;AB;"}},
        {"a group's later row: its date is not read",
         {l(ab, "15/02/2011", "Taxi", "624", 1000), l(ab, "pas une date", "Taxi", "625", 500)},
         {"28/02/2011;624;VRN - AB - 02/2011 - Taxi;15,00;0,00;AB;",
          "28/02/2011;425100;VRN - AB - 02/2011 - Créditeurs-A Régler;0,00;15,00;AB;"}},
        {"a zero row first in the sort: skipped, its date never read",
         {l(ab, "pas une date", "Bus", "600", 0), l(ab, "10/03/2011", "Taxi", "624", 500)},
         {"31/03/2011;624;VRN - AB - 03/2011 - Taxi;5,00;0,00;AB;",
          "31/03/2011;425100;VRN - AB - 03/2011 - Créditeurs-A Régler;0,00;5,00;AB;"}},
        {"short forms as the date parser reads them, a leap year, another year",
         {l(ab, "5/3/11", "Bus", "601", 100), l(ab, " 7/2/2012 ", "Car", "602", 200),
          l(ab, "1/12/10", "Taxi", "603", 300)},
         {"31/03/2011;601;VRN - AB - 03/2011 - Bus;1,00;0,00;AB;",
          "29/02/2012;602;VRN - AB - 02/2012 - Car;2,00;0,00;AB;",
          "31/12/2010;603;VRN - AB - 12/2010 - Taxi;3,00;0,00;AB;",
          "31/03/2011;425100;VRN - AB - 03/2011 - Créditeurs-A Régler;0,00;6,00;AB;"}},
        {"a consolidation: each employee's closing lines take his own first row",
         {l(cd, "02/01/2011", "Taxi", "624", 300), l(ab, "20/03/2011", "Taxi", "624", 100)},
         {"31/03/2011;624;VRN - AB - 03/2011 - Taxi;1,00;0,00;AB;",
          "31/03/2011;425100;VRN - AB - 03/2011 - Créditeurs-A Régler;0,00;1,00;AB;",
          "31/01/2011;624;VRN - CD - 01/2011 - Taxi;3,00;0,00;CD;",
          "31/01/2011;425100;VRN - CD - 01/2011 - Créditeurs-A Régler;0,00;3,00;CD;"}},
    };
    // Each case runs under all three settings. The expected dates, including the "mm/yyyy" inside
    // labels, differ only by their separator.
    const struct
    {
        const char* Nom;
        TParametresRegionaux Regionaux;
        QChar Separateur;
    } reglages[] = {{"French", TParametresRegionaux::Francais(), QLatin1Char('/')},
                    {"year first", anneeDabord, QLatin1Char('-')},
                    {"month first", moisDabord, QLatin1Char('-')}};
    for (const auto& r : reglages) {
        TRegionauxFixes regionaux(r.Regionaux);
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(r.Nom) + ": " + c.Nom);
            // Month 2 is selected, so the rows must sit in TabVornelle[2]. Dates of other months
            // still date their own lines.
            PreparerEditionVide(2, QStringLiteral("2011"));
            InfosTc.TabVornelle[2] = c.Lignes;
            QStringList attendu;
            for (const char* ligne : c.Attendu)
                attendu << QString::fromUtf8(ligne).replace(QLatin1Char('/'), r.Separateur);
            QStringList obtenu = LignesEcrituresComptables(DispositionGenerique);
            // Removes the journal field from each line, leaving the date as the first field.
            for (QString& ligne : obtenu)
                ligne.remove(QStringLiteral(";OD"));
            EXPECT_EQ(obtenu, attendu);
        }
    }
    // Dates written with the regional separator read as well.
    TRegionauxFixes regionaux(moisDabord);
    PreparerEditionVide(2, QStringLiteral("2011"));
    // "5-2-11", written with the regional separator, still reads as day 5, month 2, 2011 and gives
    // 28-02-2011. value(0) yields an empty string if no line comes out.
    InfosTc.TabVornelle[2] = {l(ab, "5-2-11", "Taxi", "624", 100)};
    EXPECT_EQ(LignesEcrituresComptables(DispositionCegid).value(0),
              QStringLiteral("28-02-2011;OD;624;;D;1,00;VRN - AB - 02-2011 - Taxi;"));
}

// A row that dates a line without a valid date: a message naming the row, and no file at all (the
// accounting package would import a half file).
TEST_F(TestExportEcrituresCas, PremiereLigneSansDateValide)
{
    const struct
    {
        const char* Date;
    } dates[] = {{""}, {"32/01/2011"}, {"15/13/2011"}, {"29/02/2011"}, {"2011-01-15"}, {"15/01/2011/1"}, {"n'importe"}};
    for (const auto& d : dates) {
        SCOPED_TRACE(d.Date);
        // Each date is tried with no file present and again over an existing file.
        for (const bool existant : {false, true}) {
            QFile::remove(Fichier);
            if (existant)
                EcrireOctets(Fichier, "ancien contenu");
            Reponses.Vider();
            InfosTc.TabVornelle[0] = LignesMoisEssai();
            // The first row in the sort order: the account 606140 of the refund.
            InfosTc.TabVornelle[0][5].Date = QString::fromUtf8(d.Date);
            EXPECT_FALSE(ExporterEcrituresComptables(Fichier, DispositionCoala));
            ASSERT_EQ(Reponses.Messages().size(), 1);
            // The message gives the row's expense, its amount -20,00 €, the piece, the initials
            // and the raw date text in place of %1.
            EXPECT_EQ(Reponses.Messages()[0].Texte,
                      QString::fromUtf16(u"L'écriture comptable n'a pas été générée : la ligne \"Carburant\" de "
                                         u"-20,00 € (pièce n° 4, salarié AB) n'a pas une date valide : \"%1\". "
                                         u"Vérifiez !")
                          .arg(QString::fromUtf8(d.Date)));
            // Only the icon bits, taken out with MB_MASQUE_ICONE, are compared, and they must be
            // the warning icon.
            EXPECT_EQ(Reponses.Messages()[0].Options & MB_MASQUE_ICONE, MB_ICONWARNING);
            EXPECT_EQ(LireOctets(Fichier), existant ? QByteArray("ancien contenu") : QByteArray("<absent>"));
            // The folder is listed with hidden and system files included, so no other file may be
            // left next to the target.
            EXPECT_EQ(QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                      existant ? QStringList{QStringLiteral("AB-2011-01.csv")} : QStringList());
        }
    }
}

TEST_F(TestExportEcrituresCas, EchecSignaleSansFichierPartielNiRemplace)
{
    InfosTc.TabVornelle[0] = LignesMoisEssai();
    // A folder that does not exist, and a target that is a folder.
    const QString absent = Dossier.filePath(QStringLiteral("absent/AB.csv"));
    const QString dossier = Dossier.filePath(QStringLiteral("dossier.csv"));
    // A folder named like the target file, so that writing to that path must fail.
    ASSERT_TRUE(QDir(Dossier.path()).mkdir(QStringLiteral("dossier.csv")));
    const struct
    {
        QString Cible;
        QString Raison;
    } cas[] = {{absent, QStringLiteral("fichier ou dossier introuvable")},
               {dossier, QStringLiteral("c'est un dossier, pas un fichier")}};
    for (const auto& c : cas) {
        Reponses.Vider();
        // Each target fails with exactly one message giving the path and the reason in French.
        EXPECT_FALSE(ExporterEcrituresComptables(c.Cible, DispositionGenerique));
        ASSERT_EQ(Reponses.Messages().size(), 1);
        EXPECT_EQ(Reponses.Messages()[0].Texte,
                  QString::fromUtf16(u"Le fichier \"%1\" n'a pas pu être enregistré : %2.").arg(c.Cible, c.Raison));
    }
    EXPECT_FALSE(QFile::exists(absent));
    EXPECT_TRUE(QFileInfo(dossier).isDir());
    // After both failures the folder holds no file of any kind.
    EXPECT_EQ(QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

// A disk that fills up after N bytes (a file size limit fails the write as a full disk would; tests
// run as root, for whom permissions refuse nothing): false, the reason, no file, the old one kept.
TEST_F(TestExportEcrituresCas, DisquePleinEnCoursDEcriture)
{
    InfosTc.TabVornelle[0] = LignesMoisEssai();
    // Precondition: the generic output is well over 700 characters, above the 512-byte limit, so
    // the limit cuts the write part way through.
    ASSERT_GT(LignesEcrituresComptables(DispositionGenerique).join(QStringLiteral("\r\n")).size(), 700);
    for (const bool existant : {false, true}) {
        SCOPED_TRACE(existant ? "over an existing file" : "a new file");
        QFile::remove(Fichier);
        if (existant)
            EcrireOctets(Fichier, "ancien contenu");
        Reponses.Vider();
        // Starts as true, so EXPECT_FALSE can pass only if the export really returned false.
        bool resultat = true;
        {
            // The limit lives in this inner block, so it is lifted before the file is read back
            // and before the next run writes "ancien contenu" again.
            TLimiteTailleFichier limite(512);
            resultat = ExporterEcrituresComptables(Fichier, DispositionGenerique);
        }
        EXPECT_FALSE(resultat);
        ASSERT_EQ(Reponses.Messages().size(), 1);
        // A failed write is reported with a reason given by its cause, here that the file is too
        // large.
        EXPECT_EQ(Reponses.Messages()[0].Texte,
                  QString::fromUtf16(u"Le fichier \"%1\" n'a pas pu être enregistré : le fichier est trop grand.")
                      .arg(Fichier));
        EXPECT_EQ(LireOctets(Fichier), existant ? QByteArray("ancien contenu") : QByteArray("<absent>"));
        EXPECT_EQ(QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  existant ? QStringList{QStringLiteral("AB-2011-01.csv")} : QStringList());
    }
}
} // namespace
