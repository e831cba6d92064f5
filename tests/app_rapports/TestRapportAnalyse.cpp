#include "RapportAnalyse.h"

#include "AideRapports.h"
#include "DonneesDefaut.h"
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
StructSaisieFrais Frais(const QString& depense, qint64 ttc, bool refacture = false)
{
    StructSaisieFrais f;
    f.Date = QStringLiteral("03/01/2011");
    f.Compte = QStringLiteral("Durand");
    f.Depense = depense;
    f.TTC = Centimes(ttc);
    f.Refacturation = refacture;
    return f;
}

StructSaisieFrais FraisKm(Integer km, qint64 ttc)
{
    StructSaisieFrais f = Frais(QStringLiteral("IK"), ttc);
    f.DepenseIK = true;
    f.NbKm = km;
    return f;
}

StructVornelle Mois(SmallInt mois, const ArrayStructSaisieFrais& lignes, const QString& annee = QStringLiteral("2011"))
{
    StructVornelle m;
    m.MoisSaisie = mois;
    m.AnneeSaisie = annee;
    m.TabFrais = lignes;
    m.VerrouSaisie = true;
    return m;
}

// The year of the tests: January with a zero line, March with a refund and more re-invoiced than
// spent, December, a month of another year; nothing in February; "Divers" never used.
QList<StructVornelle> AnneeEssai()
{
    return {
        Mois(0, {Frais(QStringLiteral("Taxi"), 2500, true), Frais(QStringLiteral("Restaurant"), 4550),
                 FraisKm(208, 8420), Frais(QStringLiteral("Parking"), 0)}),
        Mois(2, {Frais(QString::fromUtf16(u"Hôtel"), 12000, true), Frais(QStringLiteral("Restaurant"), -2000),
                 Frais(QStringLiteral("Taxi"), 0)}),
        Mois(11, {Frais(QStringLiteral("Restaurant"), 3000)}),
        Mois(5, {Frais(QStringLiteral("Taxi"), 99900)}, QStringLiteral("2010")),
    };
}

class TestRapportAnalyse : public ::testing::Test
{
protected:
    QTemporaryDir Dossier;
    QString Fichier = Dossier.filePath(QStringLiteral("AB-2011-03.pdf"));
    TReponsesDialogues Reponses;

    // The open file with these months, its current month March 2011; InfosTc prepared as the
    // command does.
    static void Preparer(const QList<StructVornelle>& mois, const StructParamDepenses& depenses = DepensesEssai())
    {
        RazInfos();
        Infos.Salarie.Initiales = QStringLiteral("AB");
        Infos.Depenses = depenses;
        Infos.TabVornelle = mois;
        Infos.NoteEnCours = 1;
        PreparerEdition();
    }

    void Generer()
    {
        ASSERT_TRUE(GenererRapportPDF(Fichier));
        EXPECT_TRUE(Reponses.Messages().isEmpty());
    }
};

TEST_F(TestRapportAnalyse, Apercu)
{
    Preparer(AnneeEssai());
    Generer();
    EnregistrerPages(Fichier, QStringLiteral("analyse"));
    std::cout << LireTextePdf(Fichier).toStdString();
}
} // namespace
