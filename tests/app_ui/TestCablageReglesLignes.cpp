// The entry grid wired to the line rules as the entry page wires them: typed, pasted, filled-down and
// cleared cells, new rows and duplicates go through the real grid and reach the lines as shown.

#include "BaremeKilometrique.h"
#include "DonneesDefaut.h"
#include "Messages.h"
#include "OutilsTableau.h"
#include "ReglesLignes.h"
#include "TableauSaisie.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace
{
class CablageReglesLignes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ChargerBaremeKm();
        RazInfos();
        Infos.Comptes.TabListe = {{QStringLiteral("ARM01"), QString::fromUtf8("Société Armor"), QString(),
                                   QStringLiteral("35400"), QStringLiteral("Saint-Malo"), 71}};
        Infos.Application.AjoutNouvelleDepense = false;
        AjouterMois(8, QStringLiteral("2010"));
        Infos.NoteEnCours = 0;

        TTableauSaisie& g = FGrille;
        g.DefinirStructure(NbColonnesFrais, 1, 1, 1, 0);
        for (int c = 0; c < NbColonnesFrais; ++c) {
            g.DefinirColonne(c, DescriptionColonneFrais(c));
            g.SetCells(c, 0, TitreColonneFrais(c));
        }
        DefinirEditeursColonnesFrais(g.Modele());
        g.RaccourcisClavier = false;
        FRegles.LireNumeroLigneSuivant = [&g] { return g.LireNumeroLigneSuivant(); };
        g.OnAfficherLigneParDefaut = [this](TTableauSaisie*, int r) { FRegles.InitialiserLigneFrais(r, false); };
        g.OnDupliquerLigne = [this](TTableauSaisie*, int r) { FRegles.InitialiserLigneFrais(r, true); };
        g.OnCanEditCell = [this](int r, int c, bool& e) { e = FRegles.PeutEditerCellule(r, c); };
        g.OnGetEditText = [this](int c, int r, QString& v) { FRegles.ProposerTexteEdition(c, r, v); };
        g.OnCellValidate = [this](int c, int r, QString& v, bool& ok) { FRegles.ValiderCellule(c, r, v, ok); };
        g.OnPasteCell = [this](int c, int r, QString& v, bool& ok) { FRegles.ValiderCollage(c, r, v, ok); };
        g.OnCellsChanged = [this](const QRect& q) { FRegles.CellulesModifiees(q); };
        g.OnCheckBoxClick = [this](int c, int r, bool etat) { FRegles.CaseCochee(c, r, etat); };
        g.CompteurLigne = 1;
        g.resize(900, 300);
        g.show();
        ASSERT_TRUE(g.AjouterNouvellesLignes(ColDate, false, 3));
    }
    void TearDown() override { RazInfos(); }

    void Coller(int col, int row, const QString& texte)
    {
        QGuiApplication::clipboard()->setText(texte);
        FGrille.SelectionnerCellules(col, row, col, row);
        QKeyEvent coller(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(&FGrille, &coller);
    }

    TReponsesDialogues FReponses;
    TTableauSaisie FGrille;
    TReglesLignes FRegles{FGrille.Modele()};
};

TEST_F(CablageReglesLignes, SaisieCollageRecopieEtEffacement)
{
    TTableauSaisie& g = FGrille;
    EXPECT_EQ(g.Cells(ColDate, 1), QStringLiteral("01/09/2010"));
    EXPECT_EQ(g.LireIndexLigne(3), 3);

    ASSERT_TRUE(g.ValiderSaisieCellule(ColDepense, 1, QStringLiteral("parking")));
    ASSERT_TRUE(g.ValiderSaisieCellule(ColTTC, 1, QStringLiteral("100")));
    EXPECT_FALSE(g.ValiderSaisieCellule(ColTTC, 1, QStringLiteral("cent"))); // the grid's notice
    EXPECT_EQ(g.Cells(ColDepense, 1), QStringLiteral("Parking"));
    EXPECT_EQ(g.Cells(ColTVA, 1), QStringLiteral("16,39"));
    EXPECT_EQ(g.Cells(ColPiece, 1), QStringLiteral("1"));
    EXPECT_EQ(FReponses.Messages().size(), 1);

    // A copied mileage expense and a distance that is no number, pasted: the expense is the line's.
    Coller(ColDepense, 2, QStringLiteral("IK (Clio)\tdouze"));
    EXPECT_EQ(g.Cells(ColDepense, 2), QStringLiteral("IK (Voiture 3CV)"));
    EXPECT_EQ(g.Cells(ColNbKm, 2), QStringLiteral("0"));
    const StructSaisieFrais ik = FRegles.RecupererLigneFrais(2);
    EXPECT_EQ(ik.Depense, QStringLiteral("IK"));
    EXPECT_TRUE(ik.DepenseIK);

    // Filling the expense down: row 3 takes it, as the line's.
    g.SelectionnerCellules(ColDepense, 1, ColDepense, 3);
    ASSERT_TRUE(RecopierSelectionVersBas(&g));
    EXPECT_EQ(FRegles.RecupererLigneFrais(3).Depense, QStringLiteral("Parking"));
    EXPECT_FALSE(FRegles.RecupererLigneFrais(2).DepenseIK);
    EXPECT_EQ(g.Cells(ColPiece, 2), QStringLiteral("2"));

    // Clearing the expense: the line has none any more.
    g.SetModified(false);
    ASSERT_TRUE(FRegles.EffacerCellules(QRect(ColDepense, 3, 1, 1)));
    EXPECT_TRUE(g.Modified());
    EXPECT_TRUE(FRegles.RecupererLigneFrais(3).Depense.isEmpty());

    // A whole duplicate keeps its source's voucher number.
    g.SetRowEx(1);
    ASSERT_TRUE(FRegles.DebuterDuplication(0, 1));
    ASSERT_TRUE(g.DupliquerLigneCourante(ColDate, false));
    EXPECT_EQ(g.Cells(ColPiece, 2), QStringLiteral("1"));
    EXPECT_EQ(g.LireIndexLigne(2), 4);

    // On a locked month no cell opens or takes a paste.
    Infos.TabVornelle[0].VerrouSaisie = true;
    EXPECT_FALSE(g.IsEditable(ColCommentaire, 1));
    Coller(ColCommentaire, 1, QStringLiteral("verrou"));
    EXPECT_EQ(g.Cells(ColCommentaire, 1), QString());
}
} // namespace
