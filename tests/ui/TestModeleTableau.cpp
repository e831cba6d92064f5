/*
 * Checks the grid's row model through TTableauSaisie: outline nodes that collapse and expand, node
 * spans that shift as rows are inserted, removed or moved, clicks on a node button and on the
 * header, the colours, fonts, alignment and tooltips the model returns by role, and a footer
 * header that must stay lined up with the column header. Each test builds a new grid with Preparer
 * and acts only through the grid's public calls. It then reads the results back through Cells, the
 * model's data or LignesVisibles. LignesVisibles also checks, row by row, that the view hides
 * exactly the rows the model hides.
 */
#include "Erreurs.h"
#include "OutilsTableau.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace
{
// No fixed column, a header row, 8 data rows "r1".."r8", no footer: the shape of an outline.
void Preparer(TTableauSaisie& g)
{
    g.DefinirStructure(3, 9, 1, 0, 0);
    for (int l = 1; l <= 8; ++l)
        g.SetCells(1, l, QStringLiteral("r%1").arg(l));
}

// Walks the data rows from StartRow to EndRow and collects the rows the grid does not report as
// hidden. View rows are counted after the fixed rows, so grid row l is view row l - FixedRows().
// Any disagreement between view and model is reported as a failure that names the row.
QList<int> LignesVisibles(const TTableauSaisie& g)
{
    QList<int> visibles;
    for (int l = g.StartRow(); l <= g.EndRow(); ++l) {
        EXPECT_EQ(g.isRowHidden(l - g.FixedRows()), g.IsHiddenRow(l)) << "ligne " << l; // view follows model
        if (!g.IsHiddenRow(l))
            visibles << l;
    }
    return visibles;
}
} // namespace

TEST(ModeleTableau, NoeudsRepliesEtParents)
{
    TTableauSaisie g;
    Preparer(g);
    g.AddNode(2, 4); // rows 2 to 5
    g.AddNode(3, 2); // rows 3 and 4, inside the first
    g.AddNode(6, 3); // rows 6 to 8
    // Row 1 lies outside every node, and row 2 heads a top-level node, so neither has a parent.
    // Row 4 belongs to the innermost node, which starts at 3. Row 5 belongs only to the outer
    // node, which starts at 2.
    EXPECT_EQ(g.GetParentRow(1), -1);
    EXPECT_EQ(g.GetParentRow(2), -1);
    EXPECT_EQ(g.GetParentRow(4), 3);
    EXPECT_EQ(g.GetParentRow(5), 2);
    EXPECT_EQ(g.GetParentRow(8), 6);
    // Row 4 sits inside two nodes, so its level is 2.
    EXPECT_EQ(g.Modele()->NiveauLigne(4), 2);

    // Collapsing node 3 hides only its child row 4; the node's own row 3 stays visible.
    g.ContractNode(3);
    EXPECT_EQ(LignesVisibles(g), (QList<int>{1, 2, 3, 5, 6, 7, 8}));
    // Collapsing the outer node hides rows 3 to 5, the already collapsed inner node included.
    g.ContractNode(2);
    EXPECT_EQ(LignesVisibles(g), (QList<int>{1, 2, 6, 7, 8}));
    g.ExpandNode(2); // the inner node stays collapsed
    EXPECT_EQ(LignesVisibles(g), (QList<int>{1, 2, 3, 5, 6, 7, 8}));
    g.ExpandAll();
    EXPECT_EQ(LignesVisibles(g).size(), 8);
    // Only rows outside any node and the heading rows of top-level nodes remain. Row 3 is hidden
    // under node 2.
    g.ContractAll();
    EXPECT_EQ(LignesVisibles(g), (QList<int>{1, 2, 6}));

    // One node expanded at a time: opening one closes the others and opens its own holders.
    g.UnSeulNoeudDeplie = true;
    g.ExpandAll();
    // Opening node 6 closes node 2 and node 2's inner node, so rows 7 and 8 show while rows 3 to 5
    // hide.
    g.ExpandNode(6);
    EXPECT_EQ(LignesVisibles(g), (QList<int>{1, 2, 6, 7, 8}));
    // Opening the inner node 3 also opens its holder 2 and closes node 6. Rows 4 and 5 appear, and
    // rows 7 and 8 hide.
    g.ExpandNode(3);
    EXPECT_EQ(LignesVisibles(g), (QList<int>{1, 2, 3, 4, 5, 6}));

    // A hidden row stays hidden whatever its node does.
    g.HideRow(1);
    // With every node open, row 1 is the only row still hidden.
    g.ExpandAll();
    EXPECT_EQ(LignesVisibles(g), (QList<int>{2, 3, 4, 5, 6, 7, 8}));
    g.UnHideRow(1);
    EXPECT_EQ(LignesVisibles(g).size(), 8);
}

// Each case starts from a node over rows 3 to 5 and applies one row edit. The node must then start
// at the row that still holds "r3" and have the expected span. For example, inserting two rows at
// 2 pushes the node to row 5 with its span unchanged, while inserting two rows at 4 keeps it at 3
// and grows its span from 3 to 5.
TEST(ModeleTableau, LesEtenduesSuiventLesLignes)
{
    struct Cas
    {
        const char* Nom;
        std::function<void(TTableauSaisie&)> Action;
        int Noeud; // where the node of rows 3 to 5 is afterwards
        // Expected span afterwards, counting the node's own row.
        int Etendue;
    };
    // Removing rows 5 and 6 takes only row 5 from the node, so its span drops to 2. Moving row 7
    // to 4 lands inside the node and adds one row, and moving row 4 to 8 takes one out. Inserting
    // at 6, just past the node, leaves the node unchanged.
    const QList<Cas> cas = {
        {"insertion au-dessus", [](TTableauSaisie& g) { g.InsertRows(2, 2); }, 5, 3},
        {"insertion dedans", [](TTableauSaisie& g) { g.InsertRows(4, 2); }, 3, 5},
        {"insertion juste après", [](TTableauSaisie& g) { g.InsertRows(6, 1); }, 3, 3},
        {"suppression dedans", [](TTableauSaisie& g) { g.RemoveRows(4, 1); }, 3, 2},
        {"suppression à cheval", [](TTableauSaisie& g) { g.RemoveRows(5, 2); }, 3, 2},
        {"suppression au-dessus", [](TTableauSaisie& g) { g.RemoveRows(1, 1); }, 2, 3},
        {"déplacement vers le noeud", [](TTableauSaisie& g) { g.MoveRow(7, 4); }, 3, 4},
        {"déplacement hors du noeud", [](TTableauSaisie& g) { g.MoveRow(4, 8); }, 3, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A new grid for each case, so no case sees another case's edits.
        TTableauSaisie g;
        Preparer(g);
        g.AddNode(3, 3);
        c.Action(g);
        EXPECT_TRUE(g.IsNode(c.Noeud));
        EXPECT_EQ(g.Cells(1, c.Noeud), QStringLiteral("r3"));
        EXPECT_EQ(g.GetNodeSpan(c.Noeud), c.Etendue);
    }
}

// Drives nodes through real input. A press on node 2's button collapses that node. Clicks on
// header section 0 then open every node while some node is collapsed, and close them all
// otherwise.
TEST(ModeleTableau, ClicsSurLesNoeudsEtLEntete)
{
    TTableauSaisie g;
    Preparer(g);
    g.AddNode(2, 3);
    g.AddNode(5, 2);
    g.DefinirNoeudEntete(true);
    g.resize(300, 300);
    // Showing the grid gives the cell a real rectangle, from which the button position is taken.
    g.show();
    const QModelIndex index = g.Modele()->IndexCellule(0, 2);
    const QPoint bouton = g.RectangleBoutonNoeud(g.visualRect(index), 2).center();
    // The press goes to the viewport, at the centre of the node button drawn in row 2's cell.
    QMouseEvent clic(QEvent::MouseButtonPress, bouton, g.viewport()->mapToGlobal(bouton), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &clic);
    EXPECT_FALSE(g.IsNodeExpanded(2));
    // Rows 3 and 4 under node 2 are hidden, while node 5 still shows row 6.
    EXPECT_EQ(LignesVisibles(g), (QList<int>{1, 2, 5, 6, 7, 8}));
    emit g.horizontalHeader()->sectionClicked(0); // some node is collapsed: all open
    EXPECT_EQ(LignesVisibles(g).size(), 8);
    emit g.horizontalHeader()->sectionClicked(0);
    // The second click closes every node: node 2 hides rows 3 and 4, and node 5 hides row 6.
    EXPECT_EQ(LignesVisibles(g), (QList<int>{1, 2, 5, 7, 8}));
    // The collapsed node's cell reports its state through the accessible description role.
    EXPECT_EQ(g.Modele()->data(index, Qt::AccessibleDescriptionRole).toString(), QString::fromUtf8("replié"));
}

// Checks what the model returns for each role. Band colours alternate by row, a column colour wins
// over the bands, and a row colour wins over the column colour. The test also checks a row font, a
// text colour set by the OnGetCellColor callback and a tooltip built by OnGridHint. It ends by
// checking that a row colour moves with its row.
TEST(ModeleTableau, AspectDesCellules)
{
    TTableauSaisie g;
    Preparer(g);
    TColonneTableau teintee;
    teintee.Couleur = QColor(255, 255, 200);
    teintee.Alignement = Qt::AlignRight | Qt::AlignVCenter;
    g.DefinirColonne(2, teintee);
    g.DefinirBandes(true, QColor(255, 255, 255), QColor(240, 240, 250));
    g.SetRowColor(3, QColor(192, 220, 192));
    QFont gras;
    gras.setBold(true);
    g.SetRowFont(3, gras);
    g.OnGetCellColor = [](int ligne, int, TAspectCellule& aspect) {
        if (ligne == 5)
            aspect.Texte = QColor(128, 128, 128);
    };
    g.OnGridHint = [](int ligne, int col, QString& bulle) { bulle = QStringLiteral("%1/%2").arg(col).arg(ligne); };
    const TModeleTableau& m = *g.Modele();
    const auto donnee = [&](int col, int ligne, int role) { return m.data(m.IndexCellule(col, ligne), role); };
    // Bands alternate by data row: row 1 takes the first colour and row 2 the second.
    EXPECT_EQ(donnee(1, 1, Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
    EXPECT_EQ(donnee(1, 2, Qt::BackgroundRole).value<QColor>(), QColor(240, 240, 250));
    // Column 2's own colour wins over the band.
    EXPECT_EQ(donnee(2, 2, Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 200));
    // The colour set on row 3 wins over column 2's colour.
    EXPECT_EQ(donnee(2, 3, Qt::BackgroundRole).value<QColor>(), QColor(192, 220, 192));
    EXPECT_TRUE(donnee(1, 3, Qt::FontRole).value<QFont>().bold());
    // A row with no font set gives no FontRole value at all.
    EXPECT_FALSE(donnee(1, 4, Qt::FontRole).isValid());
    // The callback's text colour for row 5 shows even in column 0.
    EXPECT_EQ(donnee(0, 5, Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
    // Column 2's alignment comes back as the combined Qt flags, stored as an int.
    EXPECT_EQ(donnee(2, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // OnGridHint receives column 1 and row 6 and writes the column first, giving "1/6".
    EXPECT_EQ(donnee(1, 6, Qt::ToolTipRole).toString(), QStringLiteral("1/6"));
    // The colour follows its row.
    g.MoveRow(3, 1);
    EXPECT_EQ(g.RowColor(1), QColor(192, 220, 192));
    // Row 3 now holds the former row 2, which had no row colour.
    EXPECT_FALSE(g.RowColor(3).isValid());
}

// Fills five amount columns with c × l for rows 1 to 10 and lets CalcFooter fill row 11. It then
// checks that the footer header follows the column header through width changes, a drag,
// horizontal scrolling and a hidden column.
TEST(ModeleTableau, LePiedSuitLesColonnes)
{
    TTableauSaisie g;
    // Six columns and twelve rows: one header row, one fixed column, ten data rows and footer row
    // 11.
    g.DefinirStructure(6, 12, 1, 1, 1);
    for (int c = 1; c < 6; ++c) {
        TColonneTableau colonne;
        colonne.Type = TTypeColonne::Montant;
        // Column 5 counts its rows instead of summing them.
        colonne.CalculPied = c == 5 ? TCalculPied::Compte : TCalculPied::Somme;
        colonne.Largeur = 90;
        g.DefinirColonne(c, colonne);
        for (int l = 1; l <= 10; ++l)
            EcrireCelluleMontant(&g, c, l, false, Currency::DepuisUnites(c * l));
    }
    g.SetCells(0, 11, QStringLiteral("Total"));
    // After this call, column 1 holds the sum 1+…+10 = 55 and column 5 holds a count of 10 data
    // rows.
    g.CalcFooter(-1);
    EXPECT_EQ(g.Cells(1, 11), QStringLiteral("55,00"));
    EXPECT_EQ(g.Cells(5, 11), QStringLiteral("10"));
    g.resize(300, 260);
    g.show();
    // Lets layout run, so section positions and the footer geometry are settled before they are
    // compared.
    QApplication::processEvents();
    QHeaderView* pied = g.Pied();
    QHeaderView* entete = g.horizontalHeader();
    const auto verifier = [&](const char* etape) {
        SCOPED_TRACE(etape);
        for (int s = 0; s < entete->count(); ++s) {
            EXPECT_EQ(pied->sectionViewportPosition(s), entete->sectionViewportPosition(s)) << s;
            EXPECT_EQ(pied->sectionSize(s), entete->sectionSize(s)) << s;
        }
        // Under the rows, above the scroll bar, as wide as the cells.
        EXPECT_EQ(pied->geometry().top(), g.viewport()->geometry().bottom() + 1);
        EXPECT_EQ(pied->width(), g.viewport()->width());
        // The footer model's section 0 carries the text of column 1's footer cell.
        EXPECT_EQ(pied->model()->headerData(0, Qt::Horizontal).toString(), g.Cells(1, 11));
    };
    verifier("au départ");
    g.DefinirLargeurColonne(2, 150);
    verifier("colonne élargie");
    // Resizing the header section directly, as a drag would, must reach the footer too.
    entete->resizeSection(0, 40);
    verifier("colonne tirée par l'utilisateur");
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
    verifier("défilement");
    // Grid column 3 is footer section 2, one lower, just as column 1 is section 0.
    g.DefinirColonneMasquee(3, true);
    verifier("colonne masquée");
    EXPECT_TRUE(pied->isSectionHidden(2));
    // Row 3 of column 1 goes from 3,00 to 1 000,00. Recomputing column 1 alone then gives 55 - 3 +
    // 1000 = 1052, written with a no-break space between the thousands.
    g.SetCells(1, 3, QStringLiteral("1 000,00"));
    g.CalcFooter(1);
    EXPECT_EQ(pied->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("052,00"));
}
