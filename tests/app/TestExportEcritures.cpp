#include "ExportEcritures.h"

#include "Messages.h"
#include "Support.h"
#include "TestExportDonnees.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace
{
QByteArray LireOctets(const QString& nom)
{
    QFile f(nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

void EcrireOctets(const QString& nom, const QByteArray& octets)
{
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Compares two files line by line first, so that a failure names the lines that differ.
void ComparerFichiers(const QByteArray& attendu, const QByteArray& obtenu)
{
    const QList<QByteArray> a = attendu.split('\n');
    const QList<QByteArray> o = obtenu.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), o.size()); ++i) {
        const QByteArray la = i < a.size() ? a[i] : QByteArray("<none>");
        const QByteArray lo = i < o.size() ? o[i] : QByteArray("<none>");
        EXPECT_EQ(la.toStdString(), lo.toStdString()) << "line " << i + 1;
    }
    EXPECT_TRUE(attendu == obtenu) << "the files differ in their bytes";
}

TParametresRegionaux ReglagesPointTiret()
{
    // "." decimals, "-" between the parts of a date, and a short date form that puts the month
    // first: the rows' "dd/mm/yyyy" texts cannot be read with it, the entry never reads them.
    TParametresRegionaux p = TParametresRegionaux::Point();
    p.SeparateurDate = QLatin1Char('-');
    p.FormatDateCourte = QStringLiteral("mm-dd-yyyy");
    return p;
}

struct CasExport
{
    const char* Nom;
    std::function<ArrayStructEditionFrais()> Lignes;
    int Disposition;
    TParametresRegionaux Regionaux;
    QString Attendu;
};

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
    TRegionauxFixes regionaux(cas.Regionaux);
    PreparerEditionVide();
    InfosTc.TabVornelle[0] = cas.Lignes();
    // Lines of other months never enter the entry.
    InfosTc.TabVornelle[1] = LignesMoisEssai();
    const StructInfosTc avant = InfosTc;

    ASSERT_TRUE(ExporterEcrituresComptables(Fichier, cas.Disposition));
    ComparerFichiers(LireOctets(CheminFixture(QStringLiteral("export/") + cas.Attendu)), LireOctets(Fichier));
    EXPECT_TRUE(Reponses.Messages().isEmpty());
    // The export reads the edition data only.
    EXPECT_EQ(InfosTc.TabVornelle[0].size(), avant.TabVornelle[0].size());
    for (qsizetype i = 0; i < avant.TabVornelle[0].size(); ++i)
        EXPECT_EQ(InfosTc.TabVornelle[0][i].Date, avant.TabVornelle[0][i].Date);
}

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
    InfosTc.TabVornelle[0] = {LigneEdition(QStringLiteral("AB"), QStringLiteral("18/01/2011"), QStringLiteral("IK"),
                                           QStringLiteral("625100"), 8420, 0, QString(), false, 0, QString(), true)};
    EXPECT_EQ(LignesEcrituresComptables(DispositionGenerique),
              QStringList({QStringLiteral("31/01/2011;OD;625100;VRN - AB - 01/2011 - IK;84,20;0,00;AB;"),
                           QString::fromUtf16(u"31/01/2011;OD;425100;VRN - AB - 01/2011 - Créditeurs-A "
                                              u"Régler;0,00;84,20;AB;")}));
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
    const auto l = [&](const QString& depense, const QString& compte, qint64 ttc, qint64 tva, const QString& analytique,
                       bool ik = false) {
        return LigneEdition(ab, QStringLiteral("03/01/2011"), depense, compte, ttc, tva, QString(), false, 0,
                            analytique, ik);
    };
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
        SCOPED_TRACE(c.Nom);
        InfosTc.TabVornelle[0] = c.Lignes;
        QStringList obtenu = LignesEcrituresComptables(DispositionGenerique);
        for (QString& ligne : obtenu) {
            EXPECT_TRUE(ligne.startsWith(QStringLiteral("31/01/2011;OD;")));
            ligne.remove(0, 14);
        }
        EXPECT_EQ(obtenu, c.Attendu);
    }
}

TEST_F(TestExportEcrituresCas, MoisSansMontantDonneUnFichierVide)
{
    EcrireOctets(Fichier, "ancien contenu");
    InfosTc.TabVornelle[0] = {LigneEdition(QStringLiteral("AB"), QStringLiteral("03/01/2011"), QStringLiteral("Taxi"),
                                           QStringLiteral("624"), 0, 0, QString(), false, 0, QString())};
    ASSERT_TRUE(ExporterEcrituresComptables(Fichier, DispositionCoala));
    EXPECT_EQ(LireOctets(Fichier), QByteArray());
    // A layout number outside 0 to 3 writes no line either.
    InfosTc.TabVornelle[0] = LignesMoisEssai();
    ASSERT_TRUE(ExporterEcrituresComptables(Fichier, 4));
    EXPECT_EQ(LireOctets(Fichier), QByteArray());
}

TEST_F(TestExportEcrituresCas, DernierJourDuMoisDEdition)
{
    const struct
    {
        int Mois;
        const char* Annee;
        const char* Date;
        const char* MoisAnnee;
    } cas[] = {{1, "2012", "29/02/2012", "02/2012"},
               {1, "2011", "28/02/2011", "02/2011"},
               {11, "2010", "31/12/2010", "12/2010"},
               {3, "2011", "30/04/2011", "04/2011"}};
    for (const auto& c : cas) {
        PreparerEditionVide(c.Mois, QString::fromLatin1(c.Annee));
        InfosTc.TabVornelle[std::size_t(c.Mois)] = {LigneEdition(QStringLiteral("AB"), QStringLiteral("n'importe"),
                                                                 QStringLiteral("Taxi"), QStringLiteral("624"), 100, 0,
                                                                 QString(), false, 0, QString())};
        const QStringList lignes = LignesEcrituresComptables(DispositionGenerique);
        ASSERT_EQ(lignes.size(), 2);
        EXPECT_EQ(lignes[0], QStringLiteral("%1;OD;624;VRN - AB - %2 - Taxi;1,00;0,00;AB;")
                                 .arg(QLatin1String(c.Date), QLatin1String(c.MoisAnnee)));
    }
}

TEST_F(TestExportEcrituresCas, EchecSignaleSansFichierPartielNiRemplace)
{
    InfosTc.TabVornelle[0] = LignesMoisEssai();
    // A folder that does not exist, and a target that is a folder.
    const QString absent = Dossier.filePath(QStringLiteral("absent/AB.csv"));
    ASSERT_TRUE(QDir(Dossier.path()).mkdir(QStringLiteral("dossier.csv")));
    for (const QString& cible : {absent, Dossier.filePath(QStringLiteral("dossier.csv"))}) {
        Reponses.Vider();
        EXPECT_FALSE(ExporterEcrituresComptables(cible, DispositionGenerique));
        ASSERT_EQ(Reponses.Messages().size(), 1);
        EXPECT_TRUE(Reponses.Messages()[0].Texte.contains(cible));
        EXPECT_TRUE(Reponses.Messages()[0].Texte.startsWith(QStringLiteral("Erreur sur le fichier")));
    }
    EXPECT_FALSE(QFile::exists(absent));

    // An edition year that is not a year: the existing file is kept as it was.
    EcrireOctets(Fichier, "ancien contenu");
    InfosTc.AnneeEnCours = QStringLiteral("20x1");
    Reponses.Vider();
    EXPECT_FALSE(ExporterEcrituresComptables(Fichier, DispositionGenerique));
    EXPECT_EQ(Reponses.Messages().size(), 1);
    EXPECT_EQ(LireOctets(Fichier), QByteArray("ancien contenu"));
    EXPECT_EQ(QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("AB-2011-01.csv")});
}
} // namespace
