// The grid's commands act on one block of cells, as mouse and keys select it. Cells selected apart, which
// neither makes, are no block: the commands then act on the current cell alone, never on the rectangle
// around them, which holds cells the user never chose.

#include "AideControles.h"
#include "Messages.h"
#include "TableauSaisie.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

namespace
{
/// Fixed column 0, a title row, letters in column 1 ("a", "b"...), capitals in column 2.
class TableauSaisieSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TTableauSaisie& g = Grille;
        g.DefinirStructure(3, 7, 1, 1, 0);
        for (int c = 1; c <= 2; ++c)
            g.DefinirEditeurColonne(c, TEditeurCellule::Normal);
        for (int r = 1; r <= 6; ++r) {
            g.SetCells(1, r, QString(QChar(u'a' + r - 1)));
            g.SetCells(2, r, QString(QChar(u'A' + r - 1)));
        }
        g.resize(300, 250);
        ActiverFenetre(&g);
    }

    /// Makes `courante` current and selects `cellules` (column, row) one by one.
    void Selectionner(const QList<QPoint>& cellules, QPoint courante)
    {
        QItemSelectionModel* selection = Grille.selectionModel();
        selection->setCurrentIndex(Grille.Modele()->IndexCellule(courante.x(), courante.y()),
                                   QItemSelectionModel::Clear);
        for (const QPoint& cellule : cellules)
            selection->select(Grille.Modele()->IndexCellule(cellule.x(), cellule.y()), QItemSelectionModel::Select);
    }

    /// The column's texts down the data rows, separated by commas.
    QString Colonne(int col) const
    {
        QStringList textes;
        for (int r = Grille.StartRow(); r <= Grille.EndRow(); ++r)
            textes << Grille.Cells(col, r);
        return textes.join(QLatin1Char(','));
    }

    TTableauSaisie Grille;
    TReponsesDialogues Reponses;
};
} // namespace

TEST_F(TableauSaisieSelection, DesCellulesEparsesNeFontPasUnBloc)
{
    const struct
    {
        const char* Nom;
        QList<QPoint> Cellules; ///< column, row
        QPoint Courante;
        QRect Attendue;
    } cas[] = {
        {"deux cellules d'une colonne", {{1, 1}, {1, 4}}, {1, 4}, QRect(1, 4, 1, 1)},
        {"en diagonale", {{1, 1}, {2, 3}}, {1, 1}, QRect(1, 1, 1, 1)},
        {"un bloc sélectionné en quatre fois", {{1, 2}, {2, 2}, {1, 3}, {2, 3}}, {2, 3}, QRect(1, 2, 2, 2)},
        {"une seule cellule", {{2, 5}}, {2, 5}, QRect(2, 5, 1, 1)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Selectionner(c.Cellules, c.Courante);
        EXPECT_EQ(Grille.Selection(), c.Attendue);
        EXPECT_EQ(Grille.NombreLignesSelectionnees(), c.Attendue.height());
    }
}

// The commands themselves: a cut takes the current cell only, a deletion asks for its one row and removes it.
TEST_F(TableauSaisieSelection, LesCommandesNAgissentQueSurLaCelluleCourante)
{
    Selectionner({{1, 1}, {1, 4}}, {1, 4});
    Grille.CouperSelection();
    EXPECT_EQ(Colonne(1), QStringLiteral("a,b,c,,e,f"));
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), QStringLiteral("d"));

    Selectionner({{2, 2}, {2, 5}}, {2, 5});
    Reponses.AjouterReponse(IDYES);
    EXPECT_TRUE(Grille.SupprimerLignesSelection());
    EXPECT_EQ(Reponses.TextesMessages(),
              QStringList{QString::fromUtf8("Etes-vous sûr de vouloir supprimer cette ligne ?")});
    EXPECT_EQ(Colonne(2), QStringLiteral("A,B,C,D,F"));
}
