#include "AccessibiliteControles.h"
#include "AccessibiliteListes.h"
#include "AideAccessibilite.h"
#include "AideControles.h"
#include "AideElementsAccessibles.h"
#include "AideFrappeTableau.h"
#include "TableauSaisie.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

namespace
{
std::string Nom(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).toStdString();
}

/// A grid shaped like the program's lists: fixed column 0, a title row, texts in column 1, ticks in
/// column 2, amounts in column 3; more rows than show at once. Grid row r holds "r" in column 1.
class AccessibiliteElementsGrille : public ::testing::Test
{
protected:
    static constexpr int NbLignes = 40;

    void SetUp() override
    {
        InstallerAccessibiliteControles();
        TTableauSaisie& g = Grille;
        g.DefinirStructure(4, NbLignes + 1, 1, 1, 0);
        g.DefinirEditeurColonne(1, TEditeurCellule::Normal);
        g.DefinirEditeurColonne(2, TEditeurCellule::CaseACocher);
        g.DefinirEditeurColonne(3, TEditeurCellule::Reel);
        g.DefinirTypeColonne(3, TTypeColonne::Montant);
        for (int r = 1; r <= NbLignes; ++r) {
            g.SetCells(1, r, QString::number(r));
            g.SetCells(2, r, g.CheckFalse);
        }
        g.OnCheckBoxClick = [this](int col, int row, bool etat) {
            Coches << QStringLiteral("%1,%2:%3").arg(col).arg(row).arg(etat);
        };
        g.resize(400, 200);
        ActiverFenetre(&g);
        CliquerCellule(&g, 1, 1);
        g.SetModified(false);
    }

    QModelIndex Index(int col, int row) const { return Grille.Modele()->IndexCellule(col, row); }
    QAccessibleInterface* Cellule(int col, int row) { return CelluleAccessible(&Grille, col, row); }
    QModelIndexList Selectionnees() const { return Grille.selectionModel()->selectedIndexes(); }

    TTableauSaisie Grille;
    QStringList Coches;
};
} // namespace

TEST(AccessibiliteListes, UneListeEstNommeeParSonLibelleEtLueParSaValeur)
{
    InstallerAccessibiliteListes();
    std::unique_ptr<QWidget> fenetre{CreerFenetreControles(QSize(300, 200))};
    auto* groupe = new QGroupBox(QStringLiteral("Informations"), fenetre.get());
    groupe->setGeometry(0, 0, 300, 200);
    const QStringList types{QStringLiteral("Voiture"), QStringLiteral("Deux roues")};
    const auto liste = [&](int y) {
        auto* l = new QComboBox(groupe);
        l->addItems(types);
        l->setGeometry(120, y, 100, 21);
        return l;
    };
    // By the label whose buddy it is, whatever is chosen; the accessible name comes first.
    auto* libelle = new QLabel(QStringLiteral("&Type"), groupe);
    auto* type = liste(10);
    libelle->setBuddy(type);
    auto* nommee = liste(40);
    nommee->setAccessibleName(QStringLiteral("Puissance fiscale"));
    auto* seule = liste(70);
    auto* vide = liste(100);
    vide->setCurrentIndex(-1);
    ActiverFenetre(fenetre.get());
    EXPECT_EQ(Nom(type), "Type");
    type->setCurrentIndex(1);
    EXPECT_EQ(Nom(type), "Type");
    EXPECT_EQ(Nom(nommee), "Puissance fiscale");
    // Neither: what Qt said of it before (its value, or its group's caption when empty).
    EXPECT_EQ(Nom(seule), "Voiture");
    EXPECT_EQ(Nom(vide), "Informations");
    // The check of a window finds the one named by its value.
    const QStringList fautes = ControlesMalNommes(fenetre.get());
    ASSERT_EQ(fautes.size(), 1);
    EXPECT_TRUE(fautes[0].endsWith(QStringLiteral("ComboBox 'Voiture': named by its value")))
        << fautes[0].toStdString();

    // The value is the current item, also read as the control's text.
    QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(type);
    EXPECT_EQ(acces->role(), QAccessible::ComboBox);
    EXPECT_EQ(acces->text(QAccessible::Value), QStringLiteral("Deux roues"));
    ASSERT_NE(acces->textInterface(), nullptr);
    EXPECT_EQ(acces->textInterface()->text(0, acces->textInterface()->characterCount()), QStringLiteral("Deux roues"));

    // Its list is its child; its action opens and closes it, once the call has returned.
    ASSERT_EQ(acces->childCount(), 1);
    EXPECT_EQ(acces->child(0)->object(), static_cast<QObject*>(type->view()));
    EXPECT_EQ(acces->indexOfChild(acces->child(0)), 0);
    ASSERT_NE(acces->actionInterface(), nullptr);
    EXPECT_FALSE(acces->state().expanded);
    acces->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(type->view()->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(type->view()->isVisible());
    EXPECT_TRUE(acces->state().expanded);
    acces->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_FALSE(type->view()->isVisible());

    // An editable list keeps its line's text as its own.
    type->setEditable(true);
    type->setEditText(QStringLiteral("Camion"));
    EXPECT_EQ(acces->text(QAccessible::Value), QStringLiteral("Camion"));
    EXPECT_EQ(acces->childCount(), 2);
    EXPECT_EQ(acces->child(1)->object(), static_cast<QObject*>(type->lineEdit()));
}

// A cell's action is a click on it: the cell becomes current and alone selected, once the call has returned;
// a cell out of sight is scrolled into it first. A tick cell is ticked (and unticked) as by the mouse.
TEST_F(AccessibiliteElementsGrille, LActionDUneCelluleEstUnClicSurElle)
{
    TTableauSaisie& g = Grille;
    ASSERT_EQ(g.currentIndex(), Index(1, 1));
    ASSERT_TRUE(ActionnerElement(Cellule(1, 4)));
    EXPECT_EQ(g.currentIndex(), Index(1, 4));
    EXPECT_EQ(Selectionnees(), QModelIndexList{Index(1, 4)});
    EXPECT_EQ(g.Selection(), QRect(1, 4, 1, 1));
    EXPECT_EQ(QApplication::focusWidget(), &g);

    // Nothing within the call.
    QAccessibleInterface* loin = Cellule(3, 35);
    ASSERT_NE(loin, nullptr);
    loin->actionInterface()->doAction(loin->actionInterface()->actionNames().constFirst());
    EXPECT_EQ(g.currentIndex(), Index(1, 4));
    QCoreApplication::processEvents();
    EXPECT_EQ(g.currentIndex(), Index(3, 35));
    EXPECT_EQ(Selectionnees(), QModelIndexList{Index(3, 35)});
    EXPECT_TRUE(g.viewport()->rect().intersects(g.visualRect(Index(3, 35))));

    // A tick: ticked by its action, then unticked by the next one, as two clicks do.
    ASSERT_TRUE(ActionnerElement(Cellule(2, 5)));
    EXPECT_EQ(g.Cells(2, 5), g.CheckTrue);
    EXPECT_EQ(g.currentIndex(), Index(2, 5));
    EXPECT_TRUE(g.Modified());
    ASSERT_TRUE(ActionnerElement(Cellule(2, 5)));
    EXPECT_EQ(g.Cells(2, 5), g.CheckFalse);
    EXPECT_EQ(Coches, (QStringList{QStringLiteral("2,5:1"), QStringLiteral("2,5:0")}));

    // A row the grid does not show cannot be clicked: nothing happens.
    g.HideRow(7);
    ActionnerElement(Cellule(2, 7));
    EXPECT_EQ(g.Cells(2, 7), g.CheckFalse);
    EXPECT_EQ(g.currentIndex(), Index(2, 5));
    EXPECT_EQ(Coches.size(), 2);

    // On the current cell, the click opens its editor once no double click can follow.
    ASSERT_TRUE(ActionnerElement(Cellule(1, 6)));
    ASSERT_FALSE(g.EditorMode());
    ASSERT_TRUE(ActionnerElement(Cellule(1, 6)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.EditorMode(); }));
    EXPECT_EQ(g.currentIndex(), Index(1, 6));
}

// An open editor is posted by the click on another cell, as by the mouse: the text typed reaches its cell.
TEST_F(AccessibiliteElementsGrille, LActionSurUneAutreCelluleValideLEditeurOuvert)
{
    TTableauSaisie& g = Grille;
    CliquerCellule(&g, 1, 2);
    FrapperTexteAuFocus(QStringLiteral("xyz"));
    ASSERT_TRUE(g.EditorMode());
    ASSERT_TRUE(ActionnerElement(Cellule(1, 6)));
    EXPECT_FALSE(g.EditorMode());
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("xyz"));
    EXPECT_EQ(g.currentIndex(), Index(1, 6));
    EXPECT_EQ(Selectionnees(), QModelIndexList{Index(1, 6)});
}

// The grid's rows and columns selected through the table interface only as the mouse selects them: a row as
// a click on its header (the row current), a column's title is the grid's sort and is refused; a row taken
// out of the selection leaves the current cell alone selected, and the current row cannot be taken out.
TEST_F(AccessibiliteElementsGrille, LesLignesEtColonnesSelectionneesCommeALaSouris)
{
    TTableauSaisie& g = Grille;
    QAccessibleTableInterface* table = TableAccessible(&g);
    ASSERT_NE(table, nullptr);
    const int ligne3 = Index(1, 3).row();

    EXPECT_TRUE(table->selectRow(ligne3));
    EXPECT_EQ(g.currentIndex(), Index(1, 1)) << "within the call";
    QCoreApplication::processEvents();
    EXPECT_EQ(g.GetRowEx(), 3);
    EXPECT_EQ(g.Selection(), QRect(1, 3, 3, 1));
    EXPECT_TRUE(table->isRowSelected(ligne3));

    EXPECT_FALSE(table->selectColumn(Index(3, 1).column()));
    QCoreApplication::processEvents();
    EXPECT_EQ(g.Selection(), QRect(1, 3, 3, 1));

    EXPECT_FALSE(table->unselectRow(ligne3));
    QCoreApplication::processEvents();
    EXPECT_EQ(g.Selection(), QRect(1, 3, 3, 1));

    // A block of rows 2 to 4 from cell (1, 2): row 4 out leaves that cell alone.
    CliquerCellule(&g, 1, 2);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, g.visualRect(Index(3, 4)).center());
    ASSERT_EQ(g.Selection(), QRect(1, 2, 3, 3));
    ASSERT_EQ(g.currentIndex(), Index(3, 4));
    EXPECT_FALSE(table->unselectRow(Index(1, 4).row()));
    EXPECT_TRUE(table->unselectRow(Index(1, 2).row()));
    QCoreApplication::processEvents();
    EXPECT_EQ(Selectionnees(), QModelIndexList{Index(3, 4)});
    EXPECT_EQ(g.Selection(), QRect(3, 4, 1, 1));
    // A column with nothing selected is out already.
    EXPECT_TRUE(table->unselectColumn(Index(1, 9).column()));
    QCoreApplication::processEvents();
    EXPECT_EQ(Selectionnees(), QModelIndexList{Index(3, 4)});
}

// A list's item acts as a click on it: it becomes current and the only one selected, in a list that lets
// Ctrl and Shift choose several; its row selected through the table interface alike.
TEST(AccessibiliteListes, LActionDUnItemDeListeEstUnClicSurLui)
{
    InstallerAccessibiliteControles();
    QListWidget liste;
    liste.setSelectionMode(QAbstractItemView::ExtendedSelection);
    liste.addItems({QStringLiteral("Dupuis.vrn"), QStringLiteral("Marchal.vrn"), QStringLiteral("Robin.vrn"),
                    QStringLiteral("Simon.vrn")});
    liste.resize(200, 120);
    ActiverFenetre(&liste);
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::NoModifier, liste.visualItemRect(liste.item(0)).center());
    ASSERT_EQ(liste.selectedItems(), QList<QListWidgetItem*>{liste.item(0)});

    ASSERT_TRUE(ActionnerElement(ElementAccessible(&liste, 2, 0)));
    EXPECT_EQ(liste.currentRow(), 2);
    EXPECT_EQ(liste.selectedItems(), QList<QListWidgetItem*>{liste.item(2)});

    EXPECT_TRUE(TableAccessible(&liste)->selectRow(3));
    QCoreApplication::processEvents();
    EXPECT_EQ(liste.currentRow(), 3);
    EXPECT_EQ(liste.selectedItems(), QList<QListWidgetItem*>{liste.item(3)});
}

// An item of an open drop-down list is chosen by its action, as a click chooses it: the list takes its value,
// says so as for the user's choice, and closes; right after the list opened too. A closed list's items
// offer nothing.
TEST(AccessibiliteListes, LActionDUnItemDeListeDeroulanteLeChoisit)
{
    InstallerAccessibiliteControles();
    std::unique_ptr<QWidget> fenetre{CreerFenetreControles(QSize(300, 100))};
    auto* mois = new QComboBox(fenetre.get());
    mois->addItems({QStringLiteral("Janvier"), QStringLiteral("Février"), QStringLiteral("Mars"),
                    QStringLiteral("Avril"), QStringLiteral("Mai")});
    mois->setCurrentIndex(-1);
    mois->setGeometry(10, 10, 120, 21);
    QList<int> choisis, changes;
    QObject::connect(mois, &QComboBox::activated, [&](int index) { choisis << index; });
    QObject::connect(mois, &QComboBox::currentIndexChanged, [&](int index) { changes << index; });
    ActiverFenetre(fenetre.get());

    mois->showPopup();
    ASSERT_TRUE(mois->view()->isVisible());
    ASSERT_TRUE(ActionnerElement(ElementAccessible(mois->view(), 3, 0)));
    EXPECT_EQ(mois->currentIndex(), 3);
    EXPECT_EQ(choisis, QList<int>{3});
    EXPECT_EQ(changes, QList<int>{3});
    EXPECT_FALSE(mois->view()->isVisible());

    // Closed, its items offer nothing and choose nothing.
    EXPECT_FALSE(ActionnerElement(ElementAccessible(mois->view(), 1, 0)));
    EXPECT_EQ(mois->currentIndex(), 3);

    // Opened by its own action, then an item's row selected through the table interface.
    ASSERT_TRUE(ActionnerControle(mois, QAccessibleActionInterface::showMenuAction()));
    ASSERT_TRUE(mois->view()->isVisible());
    EXPECT_TRUE(TableAccessible(mois->view())->selectRow(0));
    QCoreApplication::processEvents();
    EXPECT_EQ(mois->currentIndex(), 0);
    EXPECT_EQ(choisis, (QList<int>{3, 0}));
    EXPECT_FALSE(mois->view()->isVisible());
}
