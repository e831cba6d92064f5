#include "Consolidation.h"

#include "Def.h"
#include "DonneesDefaut.h"
#include "Fichier.h"
#include "ReglesVerrous.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
QString U(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

struct TMois
{
    SmallInt Mois;
    bool Verrou;
};

class ConsolidationEditionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        RazInfos();
    }
    void TearDown() override { RazInfos(); }

    /// An expense file of one employee with one line of `euros` in each month of 2011 given.
    QString Ecrire(const QString& nom, const QString& initiales, const QString& salarie, const QList<TMois>& mois,
                   int euros, const QString& libelleIK = QStringLiteral("IK"))
    {
        const StructInfos sauve = Infos;
        RazInfos();
        Infos.Salarie = {salarie, initiales, QString()};
        Infos.Depenses.LibelleIK = libelleIK;
        for (const TMois& m : mois) {
            StructVornelle& v = Infos.TabVornelle[AjouterMois(m.Mois, QStringLiteral("2011"))];
            v.VerrouSaisie = m.Verrou;
            v.TabFrais[0].Date = QStringLiteral("05/%1/2011").arg(m.Mois + 1, 2, 10, QLatin1Char('0'));
            v.TabFrais[0].Depense = QStringLiteral("Restaurant");
            v.TabFrais[0].TTC = Currency::DepuisUnites(euros);
        }
        TFichierSaisie fichier;
        EXPECT_TRUE(fichier.EnregistrerFichierComplet(dossier.filePath(nom), 0, true));
        Infos = sauve;
        return dossier.filePath(nom);
    }

    QTemporaryDir dossier;
};
} // namespace

// Each file in list order: the locked months of the year of those that open, one employee entry per
// file (a file that cannot be read, or whose months are damaged, keeps the entry of the one before), the
// expense settings of the last file read, and the totals of the month. Infos is not touched.
TEST_F(ConsolidationEditionTest, FichiersLusDansLOrdreDeLaListe)
{
    const QString dupuis = Ecrire(QStringLiteral("dupuis.vrn"), QStringLiteral("DUP"), QStringLiteral("Martin Dupuis"),
                                  {{1, true}, {2, true}}, 10);
    const QString robin = Ecrire(QStringLiteral("robin.vrn"), QStringLiteral("ROB"), QStringLiteral("Louis Robin"),
                                 {{1, true}, {2, false}}, 20);
    const QString abime = Ecrire(QStringLiteral("abime.vrn"), QStringLiteral("ABI"), QStringLiteral("Paul Abime"),
                                 {{2, true}, {14, true}}, 40);
    const QString marchal = Ecrire(QStringLiteral("marchal.vrn"), QStringLiteral("MAR"), QStringLiteral("Anne Marchal"),
                                   {{2, true}}, 80, QStringLiteral("Indemnités"));
    const QString absent = dossier.filePath(QStringLiteral("absent.vrn"));
    Infos.Salarie.Nom = QStringLiteral("Paul Leroy");
    const StructInfos avant = Infos;

    const TResultatConsolidation r =
        ConsoliderEdition({absent, dupuis, robin, abime, marchal}, 2, QStringLiteral("2011"));
    EXPECT_EQ(r.Consolides, 2);
    EXPECT_EQ(r.NonConsolides, QStringList({absent, robin, abime}));
    const QList<StructEditionSalarie> salaries{
        {QString(), QString()},
        {QStringLiteral("DUP"), QStringLiteral("Martin Dupuis")},
        {QStringLiteral("ROB"), QStringLiteral("Louis Robin")},
        {QStringLiteral("ROB"), QStringLiteral("Louis Robin")},
        {QStringLiteral("MAR"), QStringLiteral("Anne Marchal")},
    };
    EXPECT_EQ(InfosTc.TabSalarie, salaries);
    EXPECT_EQ(InfosTc.MoisEnCours, 2);
    EXPECT_EQ(InfosTc.AnneeEnCours, QStringLiteral("2011"));
    EXPECT_EQ(InfosTc.Depenses.LibelleIK, U(u"Indemnités"));
    // March: Dupuis and Marchal; February: Dupuis and Robin, whose March is not locked.
    ASSERT_EQ(InfosTc.TabVornelle[2].size(), 2);
    EXPECT_EQ(InfosTc.TabVornelle[2][0].Initiales, QStringLiteral("DUP"));
    EXPECT_EQ(InfosTc.TabVornelle[2][1].Initiales, QStringLiteral("MAR"));
    ASSERT_EQ(InfosTc.TabVornelle[1].size(), 2);
    EXPECT_EQ(InfosTc.TabVornelle[1][1].Initiales, QStringLiteral("ROB"));
    EXPECT_EQ(InfosTc.TotalFrais[0], Currency::DepuisUnites(90));
    EXPECT_EQ(InfosTc.TotalFrais[1], Currency::DepuisUnites(120));
    EXPECT_TRUE(Infos == avant);

    // A new consolidation starts afresh.
    const TResultatConsolidation seul = ConsoliderEdition({marchal}, 2, QStringLiteral("2011"));
    EXPECT_EQ(seul.Consolides, 1);
    EXPECT_EQ(InfosTc.TabSalarie.size(), 1);
    EXPECT_EQ(InfosTc.TabVornelle[1].size(), 0);
    EXPECT_EQ(InfosTc.TabVornelle[2].size(), 1);
}

TEST(TexteConsolidation, CompteEtFichiersLaissesDeCote)
{
    EXPECT_EQ(TexteResultatConsolidation({3, {}}, 3), U(u"3/3 fichier(s) consolidé(s)."));
    EXPECT_EQ(TexteResultatConsolidation({1, {QStringLiteral("/a/b.vrn"), QStringLiteral("/c.vrn")}}, 3),
              U(u"1/3 fichier(s) consolidé(s).\rLes fichiers suivants n'ont pas été consolidés :\r/a/b.vrn\r/c.vrn"));
    EXPECT_EQ(ReferenceConsolidation(2, QStringLiteral("2011")), QStringLiteral("VRN-Conso-2011-03"));
    EXPECT_EQ(ReferenceConsolidation(11, QStringLiteral("2012")), QStringLiteral("VRN-Conso-2012-12"));
}

// A file is listed once whatever path names it; Linux names differ by case, so those are other files.
TEST(FichierDejaListe, MemeFichierParSonCheminCanonique)
{
    QTemporaryDir dossier;
    const QString a = dossier.filePath(QStringLiteral("martin.vrn"));
    const QString majuscules = dossier.filePath(QStringLiteral("MARTIN.vrn"));
    for (const QString& chemin : {a, majuscules}) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("sous")));
    ASSERT_TRUE(QFile::link(a, dossier.filePath(QStringLiteral("lien.vrn"))));
    const QStringList liste{a, dossier.filePath(QStringLiteral("perdu.vrn"))};
    const struct
    {
        QString Chemin;
        bool Liste;
    } cas[] = {
        {a, true},
        {dossier.filePath(QStringLiteral("sous/../martin.vrn")), true},
        {dossier.filePath(QStringLiteral("./martin.vrn")), true},
        {dossier.filePath(QStringLiteral("lien.vrn")), true},
        {majuscules, false},
        {dossier.filePath(QStringLiteral("sous/../perdu.vrn")), true},
        {dossier.filePath(QStringLiteral("Perdu.vrn")), false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FichierDejaListe(liste, c.Chemin), c.Liste) << c.Chemin.toStdString();
}
