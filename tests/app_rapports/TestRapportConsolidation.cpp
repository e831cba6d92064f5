#include "RapportConsolidation.h"

#include "AideRapports.h"
#include "Edition.h"
#include "EditionPdf.h"
#include "Graphiques.h"
#include "LecteurPdf.h"
#include "Messages.h"
#include "Support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
StructSaisieFrais Ligne(const QString& compte, const QString& depense, qint64 ttc, bool refacture = false,
                        Integer km = 0)
{
    StructSaisieFrais f;
    f.Date = QStringLiteral("10/03/2011");
    f.Compte = compte;
    f.Depense = depense;
    f.TTC = Centimes(ttc);
    f.Refacturation = refacture;
    f.NbKm = km;
    f.DepenseIK = km > 0;
    return f;
}

// One consolidated file: its employee and its lines by month index.
struct TFichierSalarie
{
    QString Initiales;
    QString Nom;
    QList<QPair<int, StructSaisieFrais>> Lignes;
};

// InfosTc as the consolidation of these files fills it for `mois` 2011.
void Consolider(const QList<TFichierSalarie>& fichiers, int mois = 2,
                const StructParamDepenses& depenses = DepensesEssai())
{
    InfosTc = StructInfosTc();
    InfosTc.MoisEnCours = SmallInt(mois);
    InfosTc.AnneeEnCours = QStringLiteral("2011");
    for (const TFichierSalarie& f : fichiers) {
        TableMoisAnnee table;
        for (const auto& [m, ligne] : f.Lignes)
            table[std::size_t(m)].TabFrais.append(ligne);
        RemplirEditionFrais(f.Initiales, table);
        InfosTc.TabSalarie.append(StructEditionSalarie{f.Initiales, f.Nom});
    }
    InfosTc.Depenses = depenses;
    CalculerCumulsDepenses(mois);
    CalculerTotauxMois(mois);
}

// Four files of March 2011: two employees share the initials AM (one writes them "am") and are not
// next to each other in the list; "durand" is "Durand" written otherwise; rows without client, of
// zero amount (with a distance), a refund.
QList<TFichierSalarie> FichiersEssai()
{
    return {
        {QStringLiteral("AM"),
         QStringLiteral("Anne Martin"),
         {{0, Ligne(QStringLiteral("Durand"), QStringLiteral("Taxi"), 10000, true)},
          {2, Ligne(QStringLiteral("Durand"), QStringLiteral("Taxi"), 20000)},
          {2, Ligne(QString::fromUtf16(u"Lefèvre"), QStringLiteral("IK"), 2025, false, 50)},
          {2, Ligne(QStringLiteral("Durand"), QStringLiteral("IK"), 0, false, 999)}}},
        {QStringLiteral("BP"),
         QStringLiteral("Bruno Petit"),
         {{2, Ligne(QStringLiteral("durand"), QStringLiteral("Restaurant"), 5000)},
          {2, Ligne(QStringLiteral("Garnier"), QString::fromUtf16(u"Hôtel"), 8000, true)},
          {2, Ligne(QString(), QStringLiteral("Restaurant"), 1500)}}},
        {QStringLiteral("am"),
         QStringLiteral("Alain Morel"),
         {{2, Ligne(QString::fromUtf16(u"Lefèvre"), QStringLiteral("Restaurant"), 4000)},
          {1, Ligne(QStringLiteral("Bonnet"), QString::fromUtf16(u"Hôtel"), 30000, false, 120)}}},
        {QStringLiteral("CR"),
         QStringLiteral("Claire Roux"),
         {{2, Ligne(QStringLiteral("Durand"), QStringLiteral("Restaurant"), -1000)}}},
    };
}

class TestRapportConsolidation : public ::testing::Test
{
protected:
    QTemporaryDir Dossier;
    QString Fichier = Dossier.filePath(QStringLiteral("Consolidation-2011-03.pdf"));
    TReponsesDialogues Reponses;

    void Generer()
    {
        ASSERT_TRUE(GenererRapportConsolidationPDF(Fichier));
        EXPECT_TRUE(Reponses.Messages().isEmpty());
    }
};

TEST_F(TestRapportConsolidation, Apercu)
{
    Consolider(FichiersEssai());
    Generer();
    EnregistrerPages(Fichier, QStringLiteral("consolidation"));
    std::cout << LireTextePdf(Fichier).toStdString();
}
} // namespace
