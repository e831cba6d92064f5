// The entry grid driven with the mouse while a cell is edited: a click anywhere on the grid (another cell, a
// tick, a title, a row's header, the cell's own "…" button) posts what is typed first, as the keys do. A
// refused text is said once, stays in its editor with the keys, and the click does nothing else; a text
// taken lets the click act as it does outside editing.

#include "AideElementsAccessibles.h"
#include "AideFrappeTableau.h"
#include "AideSourisTableau.h"
#include "DelegueTableau.h"
#include "Messages.h"
#include "TableauSaisie.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Texts shown as text in the failures.
void PrintTo(const QString& texte, std::ostream* flux)
{
    *flux << '"' << texte.toStdString() << '"';
}

namespace
{
const QString Refus = QString::fromUtf8("La valeur saisie n'est pas valide. Vérifiez !");

// Columns of the grid under test.
constexpr int ColTexte = 1;
constexpr int ColBouton = 2;
constexpr int ColCoche = 3;
constexpr int ColAutre = 4;

// A window with a field and the grid: fixed column 0, a text, a text with a "…" button, a tick and another
// text, three data rows. The grid refuses the text "refus" and records what its owner hears.
class TableauSaisieSouris : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FFenetre = std::make_unique<QWidget>();
        auto* colonne = new QVBoxLayout(FFenetre.get());
        colonne->addWidget(new QLineEdit(FFenetre.get()));
        g = new TTableauSaisie(FFenetre.get());
        colonne->addWidget(g);
        g->DefinirStructure(5, 4, 1, 1, 0);
        const TEditeurCellule editeurs[] = {TEditeurCellule::Normal, TEditeurCellule::Bouton,
                                            TEditeurCellule::CaseACocher, TEditeurCellule::Normal};
        for (int c = 1; c <= 4; ++c) {
            TColonneTableau description;
            description.Nom = QStringLiteral("Col%1").arg(c);
            description.Editeur = editeurs[c - 1];
            description.Largeur = 90;
            g->DefinirColonne(c, description);
            g->SetCells(c, 0, description.Nom);
        }
        for (int l = 1; l <= 3; ++l) {
            g->SetCells(ColTexte, l, QStringLiteral("t%1").arg(l));
            g->SetCells(ColBouton, l, QStringLiteral("b%1").arg(l));
            g->SetCells(ColCoche, l, g->CheckFalse);
            g->SetCells(ColAutre, l, QStringLiteral("a%1").arg(4 - l));
        }
        g->AutoNumberCol(0);
        g->TriParClic = true;
        g->DefinirDeplacementLignes(true);
        g->OnCellValidate = [](int, int, QString& valeur, bool& valide) { valide = valeur != QStringLiteral("refus"); };
        g->OnRightClickCell = [this](int row, int col, const QPoint&) {
            FJournal << QStringLiteral("menu %1,%2").arg(col).arg(row);
        };
        g->OnDblClickCell = [this](int row, int col) { FJournal << QStringLiteral("double %1,%2").arg(col).arg(row); };
        g->OnEllipsClick = [this](int col, int row, QString& valeur) {
            FJournal
                << QStringLiteral("bouton %1,%2 %3 (cellule %4)").arg(col).arg(row).arg(valeur, g->Cells(col, row));
        };
        g->OnCheckBoxClick = [this](int col, int row, bool) {
            FJournal << QStringLiteral("coche %1,%2").arg(col).arg(row);
        };
        g->OnClickSort = [this](int col) { FJournal << QStringLiteral("tri %1").arg(col); };
        FFenetre->resize(560, 260);
        FFenetre->show();
        QApplication::setActiveWindow(FFenetre.get());
        g->SetModified(false);
    }

public:
    /// Types `texte` on the cell as the user does (the first key opens its editor); the field of the editor
    /// that then has the keys.
    QLineEdit* Saisir(int col, int row, const QString& texte)
    {
        TaperDansCellule(*g, col, row, texte);
        QWidget* editeur = g->indexWidget(g->currentIndex());
        if (auto* bouton = qobject_cast<TEditeurBouton*>(editeur))
            return bouton->Edition();
        return qobject_cast<QLineEdit*>(editeur);
    }

    /// Every text of the grid, titles included, row by row.
    QStringList Textes() const
    {
        QStringList textes;
        for (int l = 0; l < g->RowCount(); ++l) {
            QStringList ligne;
            for (int c = 0; c < g->ColCount(); ++c)
                ligne << g->Cells(c, l);
            textes << ligne.join(QLatin1Char('|'));
        }
        return textes;
    }

    /// A click on the "…" of the open editor of a button cell.
    void CliquerBoutonEditeur()
    {
        auto* editeur = qobject_cast<TEditeurBouton*>(g->indexWidget(g->currentIndex()));
        ASSERT_NE(editeur, nullptr) << "no editor with a button open";
        CliquerDans(editeur->Bouton(), editeur->Bouton()->rect().center());
    }

    /// A press on a row's header dragged to another row's header.
    void GlisserLigne(int de, int vers)
    {
        QHeaderView* lignes = g->verticalHeader();
        const auto centre = [lignes](int row) {
            return QPoint(lignes->width() / 2,
                          lignes->sectionViewportPosition(row - 1) + lignes->sectionSize(row - 1) / 2);
        };
        QWindow* w = FFenetre->windowHandle();
        const auto dansFenetre = [&](QPoint p) { return lignes->viewport()->mapTo(FFenetre.get(), p); };
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, dansFenetre(centre(de)));
        for (int pas = 1; pas <= 4; ++pas)
            QTest::mouseMove(w, dansFenetre(centre(de) + (centre(vers) - centre(de)) * pas / 4));
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, dansFenetre(centre(vers)));
    }

    std::unique_ptr<QWidget> FFenetre;
    TTableauSaisie* g = nullptr;
    QStringList FJournal;
};

struct TClicSouris
{
    const char* Nom;
    std::function<void(TableauSaisieSouris&, TTableauSaisie&)> Cliquer;
    bool BoutonSeulement = false; ///< the "…" exists only in a button cell's editor
    int Messages = 1;             ///< notices of the refused text: one for each press
};

// From cell 1,1 (or 2,1 for the "…"): every click elsewhere on the grid.
const TClicSouris ClicsSouris[] = {
    {"clic sur une autre ligne",
     [](TableauSaisieSouris&, TTableauSaisie& grille) { CliquerCelluleFenetre(&grille, ColAutre, 3); }},
    {"clic dans la même ligne",
     [](TableauSaisieSouris&, TTableauSaisie& grille) { CliquerCelluleFenetre(&grille, ColAutre, 1); }},
    {"clic droit sur une autre ligne",
     [](TableauSaisieSouris&, TTableauSaisie& grille) {
         CliquerCelluleFenetre(&grille, ColAutre, 3, Qt::RightButton);
     }},
    // Each press of a double click posts the text; the double click itself posts nothing more.
    {"double clic sur une autre ligne",
     [](TableauSaisieSouris&, TTableauSaisie& grille) {
         CliquerCelluleFenetre(&grille, ColAutre, 3, Qt::LeftButton, TClic::Double);
     },
     false, 2},
    {"clic sur une case à cocher",
     [](TableauSaisieSouris&, TTableauSaisie& grille) { CliquerCelluleFenetre(&grille, ColCoche, 2); }},
    {"clic sur un titre", [](TableauSaisieSouris&, TTableauSaisie& grille) { CliquerTitreFenetre(&grille, ColAutre); }},
    {"clic sur l'en-tête d'une ligne",
     [](TableauSaisieSouris&, TTableauSaisie& grille) {
         QHeaderView* lignes = grille.verticalHeader();
         CliquerDans(lignes->viewport(), QPoint(lignes->width() / 2, lignes->sectionViewportPosition(2) + 5));
     }},
    {"clic sur le coin qui sélectionne tout",
     [](TableauSaisieSouris&, TTableauSaisie& grille) {
         auto* coin = grille.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
         ASSERT_NE(coin, nullptr);
         CliquerDans(coin, coin->rect().center());
     }},
    {"glisser une ligne", [](TableauSaisieSouris& t, TTableauSaisie&) { t.GlisserLigne(1, 3); }},
    {"bouton … de la cellule", [](TableauSaisieSouris& t, TTableauSaisie&) { t.CliquerBoutonEditeur(); }, true},
    // Voice and switch tools click an item through its accessibility action, and a row through the table.
    {"action d'accessibilité d'une cellule d'une autre ligne",
     [](TableauSaisieSouris&, TTableauSaisie& grille) {
         ASSERT_TRUE(ActionnerElement(CelluleAccessible(&grille, ColAutre, 3)));
     }},
    {"action d'accessibilité d'une case à cocher",
     [](TableauSaisieSouris&, TTableauSaisie& grille) {
         ASSERT_TRUE(ActionnerElement(CelluleAccessible(&grille, ColCoche, 2)));
     }},
    {"ligne choisie par l'interface de tableau",
     [](TableauSaisieSouris&, TTableauSaisie& grille) {
         ASSERT_TRUE(TableAccessible(&grille)->selectRow(grille.Modele()->IndexCellule(ColAutre, 3).row()));
         QCoreApplication::processEvents();
     }},
};

// A refused text: the click does nothing but say it, once; the editor stays open with the text and the keys.
TEST_F(TableauSaisieSouris, UnTexteRefuseArreteLeClic)
{
    for (const int col : {ColTexte, ColBouton}) {
        for (const TClicSouris& c : ClicsSouris) {
            if (c.BoutonSeulement && col != ColBouton)
                continue;
            SCOPED_TRACE(std::string(c.Nom) + (col == ColBouton ? ", éditeur à bouton" : ", éditeur de texte"));
            SetUp();
            const QStringList avant = Textes();
            QPointer<QLineEdit> edition = Saisir(col, 1, QStringLiteral("refus"));
            ASSERT_NE(edition, nullptr);
            ASSERT_EQ(edition->text(), QStringLiteral("refus"));
            const QModelIndex index = g->currentIndex();
            QPointer<QWidget> editeur = g->indexWidget(index);
            FJournal.clear();
            TReponsesDialogues reponses;

            c.Cliquer(*this, *g);

            EXPECT_EQ(reponses.TextesMessages(), QStringList(c.Messages, Refus));
            EXPECT_TRUE(reponses.Inattendus().isEmpty());
            EXPECT_TRUE(FJournal.isEmpty()) << FJournal.join(QStringLiteral("; ")).toStdString();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            ASSERT_TRUE(g->EditorMode());
            EXPECT_EQ(g->currentIndex(), index);
            EXPECT_EQ(g->selectionModel()->selectedIndexes(), QModelIndexList{index});
            EXPECT_EQ(g->indexWidget(index), editeur.data());
            ASSERT_FALSE(edition.isNull());
            EXPECT_EQ(edition->text(), QStringLiteral("refus"));
            EXPECT_EQ(QApplication::focusWidget(), edition.data());
            EXPECT_EQ(Textes(), avant);
            EXPECT_FALSE(g->Modified());
            EXPECT_EQ(g->ColonneTriee(), -1);

            // The same click again says it again, once.
            c.Cliquer(*this, *g);
            EXPECT_EQ(reponses.TextesMessages(), QStringList(2 * c.Messages, Refus));
            EXPECT_TRUE(FJournal.isEmpty()) << FJournal.join(QStringLiteral("; ")).toStdString();
            ASSERT_FALSE(edition.isNull());
            EXPECT_EQ(QApplication::focusWidget(), edition.data());

            // Corrected, the text is taken at the next click on the grid.
            edition->setText(QStringLiteral("pris"));
            CliquerCelluleFenetre(g, ColAutre, 3);
            EXPECT_FALSE(g->EditorMode());
            EXPECT_EQ(g->Cells(col, 1), QStringLiteral("pris"));
            EXPECT_EQ(reponses.TextesMessages().size(), 2 * c.Messages);
            FFenetre.reset();
        }
    }
}

// A text taken: the click posts it, once, and then acts as it does outside editing.
TEST_F(TableauSaisieSouris, UnTextePrisLaisseAgirLeClic)
{
    const struct
    {
        const char* Nom;
        int Col; ///< the cell edited, on row 1
        std::function<void(TableauSaisieSouris&, TTableauSaisie&)> Cliquer;
        QStringList Journal;
        QPoint Courante; ///< column, row of the current cell after the click
    } cas[] = {
        {"clic sur une autre ligne",
         ColTexte,
         [](TableauSaisieSouris&, TTableauSaisie& grille) { CliquerCelluleFenetre(&grille, ColAutre, 3); },
         {},
         {ColAutre, 3}},
        {"clic droit sur une autre ligne",
         ColBouton,
         [](TableauSaisieSouris&, TTableauSaisie& grille) {
             CliquerCelluleFenetre(&grille, ColAutre, 3, Qt::RightButton);
         },
         {QStringLiteral("menu 4,3")},
         {ColAutre, 3}},
        {"double clic sur une autre ligne",
         ColTexte,
         [](TableauSaisieSouris&, TTableauSaisie& grille) {
             CliquerCelluleFenetre(&grille, ColAutre, 3, Qt::LeftButton, TClic::Double);
         },
         {QStringLiteral("double 4,3")},
         {ColAutre, 3}},
        {"clic sur une case à cocher",
         ColBouton,
         [](TableauSaisieSouris&, TTableauSaisie& grille) { CliquerCelluleFenetre(&grille, ColCoche, 2); },
         {QStringLiteral("coche 3,2")},
         {ColCoche, 2}},
        {"clic sur un titre",
         ColTexte,
         [](TableauSaisieSouris&, TTableauSaisie& grille) { CliquerTitreFenetre(&grille, ColAutre); },
         {QStringLiteral("tri 4")},
         {-1, -1}},
        {"bouton … de la cellule",
         ColBouton,
         [](TableauSaisieSouris& t, TTableauSaisie&) { t.CliquerBoutonEditeur(); },
         {QStringLiteral("bouton 2,1 pris (cellule pris)")},
         {ColBouton, 1}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        SetUp();
        ASSERT_NE(Saisir(c.Col, 1, QStringLiteral("pris")), nullptr);
        FJournal.clear();
        TReponsesDialogues reponses;

        c.Cliquer(*this, *g);

        EXPECT_TRUE(reponses.Messages().isEmpty());
        EXPECT_EQ(FJournal, c.Journal);
        EXPECT_TRUE(g->Modified());
        if (c.Courante.x() >= 0) {
            EXPECT_EQ(g->Col(), c.Courante.x());
            EXPECT_EQ(g->GetRowEx(), c.Courante.y());
        }
        // Sorted by the other column, the row edited went last: its text is there all the same.
        const int ligne = g->ColonneTriee() == ColAutre ? 3 : 1;
        EXPECT_EQ(g->Cells(c.Col, ligne), QStringLiteral("pris"));
        FFenetre.reset();
    }
}
// A press outside the cells (a scroll bar) that brings the focus to the grid says the refusal and leaves
// nothing behind: the text corrected, the next click on a cell takes it and acts.
TEST_F(TableauSaisieSouris, UnRefusHorsDesCellulesNeRetientPasLeClicSuivant)
{
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QCoreApplication::processEvents();
    QPointer<QLineEdit> edition = Saisir(ColTexte, 1, QStringLiteral("refus"));
    ASSERT_NE(edition, nullptr);
    TReponsesDialogues reponses;
    QScrollBar* barre = g->verticalScrollBar();
    ASSERT_TRUE(barre->isVisible());
    CliquerDans(barre, QPoint(barre->width() / 2, barre->height() / 2));
    EXPECT_EQ(reponses.TextesMessages(), QStringList{Refus});
    ASSERT_TRUE(g->EditorMode());
    ASSERT_FALSE(edition.isNull());
    QCoreApplication::processEvents();

    edition->setText(QStringLiteral("pris"));
    CliquerCelluleFenetre(g, ColAutre, 3);
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->Cells(ColTexte, 1), QStringLiteral("pris"));
    EXPECT_EQ(g->Col(), ColAutre);
    EXPECT_EQ(g->GetRowEx(), 3);
    EXPECT_EQ(reponses.TextesMessages(), QStringList{Refus});
}

// A window that goes away with a cell in edit, closed or destroyed while shown, keeps nothing of the text and
// asks its owner nothing: the owner may be half destroyed already.
TEST_F(TableauSaisieSouris, UneFenetreQuiSeFermeNeValidePasLaCellule)
{
    for (const bool detruite : {false, true}) {
        SCOPED_TRACE(detruite ? "détruite" : "fermée");
        SetUp();
        const QStringList avant = Textes();
        int validations = 0;
        g->OnCellValidate = [&validations](int, int, QString&, bool& valide) {
            ++validations;
            valide = false;
        };
        ASSERT_NE(Saisir(ColTexte, 1, QStringLiteral("refus")), nullptr);
        TReponsesDialogues reponses;
        if (detruite) {
            FFenetre.reset();
        } else {
            FFenetre->close();
            EXPECT_EQ(Textes(), avant);
            EXPECT_FALSE(g->Modified());
        }
        EXPECT_EQ(validations, 0);
        EXPECT_TRUE(reponses.Messages().isEmpty());
        FFenetre.reset();
    }
}
} // namespace
