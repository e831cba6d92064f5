// The entry grid driven from the keyboard as a user drives it: dates typed as they are written, Down on
// the last row while a cell is edited, and Tab, Ctrl+Tab in and out of the grid. Keys go to the widget
// that really has them: the open cell editor, or the grid outside editing.

#include "AideFrappeTableau.h"
#include "CellulesModele.h"
#include "ClavierTest.h"
#include "DelegueTableau.h"
#include "Messages.h"
#include "ParametresRegionaux.h"
#include "Support.h"
#include "TableauSaisie.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

// Texts shown as text in the failures.
void PrintTo(const QString& texte, std::ostream* flux)
{
    *flux << '"' << texte.toStdString() << '"';
}

namespace
{
QString L(const char* texte)
{
    return QString::fromUtf8(texte);
}

const QString Invalide = L("La valeur saisie n'est pas valide. Vérifiez !");

// Columns of the grid under test.
constexpr int ColDate = 1;
constexpr int ColTexte = 2;
constexpr int ColNombre = 3;
constexpr int ColListe = 4;

void Attendre(int ms)
{
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
}

void Touche(QWidget* cible, int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
{
    ToucheClavier(cible, touche, modificateurs);
}

/// Each character of `texte` typed on `cible`, `pause` ms apart.
void Frapper(QWidget* cible, const QString& texte, int pause = 0)
{
    for (const QChar c : texte) {
        ToucheClavier(cible, CodeToucheCaractere(c), Qt::NoModifier, QString(c));
        if (pause > 0)
            Attendre(pause);
    }
}

// A window with a field, the grid and a button, in that tab order. The grid: fixed column 0, a date, a
// text, a number and a list column, three data rows.
class TableauSaisieClavier : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FFenetre = std::make_unique<QWidget>();
        auto* colonne = new QVBoxLayout(FFenetre.get());
        FAvant = new QLineEdit(FFenetre.get());
        FAvant->setObjectName(QStringLiteral("Avant"));
        g = new TTableauSaisie(FFenetre.get());
        FApres = new QPushButton(QStringLiteral("Après"), FFenetre.get());
        colonne->addWidget(FAvant);
        colonne->addWidget(g);
        colonne->addWidget(FApres);
        g->DefinirStructure(5, 4, 1, 1, 0);
        const struct
        {
            TTypeColonne Type;
            TEditeurCellule Editeur;
        } colonnes[] = {{TTypeColonne::Date, TEditeurCellule::Date},
                        {TTypeColonne::Texte, TEditeurCellule::Normal},
                        {TTypeColonne::Entier, TEditeurCellule::Nombre},
                        {TTypeColonne::Texte, TEditeurCellule::ComboListe}};
        for (int c = 1; c <= 4; ++c) {
            TColonneTableau description;
            description.Type = colonnes[c - 1].Type;
            description.Editeur = colonnes[c - 1].Editeur;
            description.Largeur = 90;
            if (c == ColListe)
                description.Liste =
                    QStringList{QStringLiteral("Repas"), QStringLiteral("Train"), QStringLiteral("Taxi")};
            g->DefinirColonne(c, description);
        }
        for (int l = 1; l <= 3; ++l) {
            g->SetCells(ColDate, l, QStringLiteral("2%1/03/2027").arg(l));
            g->SetCells(ColTexte, l, QStringLiteral("t%1").arg(l));
            g->SetCells(ColNombre, l, QString::number(l));
            g->SetCells(ColListe, l, QStringLiteral("Repas"));
        }
        g->AutoNumberCol(0);
        // The proposal of an empty date cell, as the entry grid's owner makes it.
        g->OnGetEditText = [](int col, int, QString& valeur) {
            if (col == ColDate && valeur.isEmpty())
                valeur = QStringLiteral("01/09/2010");
        };
        FFenetre->resize(520, 240);
        FFenetre->show();
        QApplication::setActiveWindow(FFenetre.get());
        g->setFocus();
    }

    /// Makes the cell current and opens its editor with F2, sent to the grid; returns the editor's
    /// widget that has the keys.
    QWidget* Ouvrir(int col, int row)
    {
        g->setFocus();
        g->setCurrentIndex(g->Modele()->IndexCellule(col, row));
        Touche(g, Qt::Key_F2);
        QWidget* editeur = g->indexWidget(g->currentIndex());
        if (!editeur)
            return nullptr;
        if (auto* bouton = qobject_cast<TEditeurBouton*>(editeur))
            return bouton->Edition();
        return editeur;
    }

    std::unique_ptr<QWidget> FFenetre;
    QLineEdit* FAvant = nullptr;
    TTableauSaisie* g = nullptr;
    QPushButton* FApres = nullptr;
};

TEST_F(TableauSaisieClavier, DateTapeeCommeElleSEcrit)
{
    struct Cas
    {
        const char* Nom;
        const char* Depart; ///< the cell's text ("" : empty, the editor starts from 01/09/2010)
        const char* Tape;
        const char* Attendu; ///< the cell afterwards ("" with Refusee: unchanged)
        bool Refusee = false;
        QChar Separateur = u'/';   ///< the regional date separator
        int Pause = 0;             ///< ms between two keys
        bool SurLaCellule = false; ///< no F2: the first key, typed on the grid, opens the editor
    };
    const Cas cas[] = {
        {"jour, mois, année", "20/03/2026", "12/04/2025", "12/04/2025"},
        {"autre mois de la même année", "20/03/2026", "15/02/2026", "15/02/2026"},
        {"année sur deux chiffres", "20/03/2026", "5/3/26", "05/03/2026"},
        {"avec les zéros", "20/03/2027", "05/03/2026", "05/03/2026"},
        {"sans l'année : celle de la cellule", "20/03/2027", "5/3", "05/03/2027"},
        {"sans l'année : celle proposée", "", "5/3", "05/03/2010"},
        {"chiffres seuls", "20/03/2027", "15022026", "15/02/2026"},
        {"séparateur régional", "20/03/2027", "15.02.2026", "15/02/2026", false, u'.'},
        {"barre avec un autre séparateur régional", "20/03/2027", "12/04/2025", "12/04/2025", false, u'.'},
        {"tapée lentement", "20/03/2026", "12/04/2025", "12/04/2025", false, u'/', 40},
        {"tapée sur la cellule", "20/03/2026", "12/04/2025", "12/04/2025", false, u'/', 0, true},
        {"jour qui n'existe pas", "20/03/2026", "30/02/2026", "", true},
        {"mois qui n'existe pas", "20/03/2026", "12/13/2026", "", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TParametresRegionaux parametres = TParametresRegionaux::Francais();
        parametres.SeparateurDate = c.Separateur;
        TRegionauxFixes regionaux(parametres);
        g->SetCells(ColDate, 2, L(c.Depart));
        TReponsesDialogues reponses;
        QString tape = L(c.Tape);
        QWidget* editeur = nullptr;
        if (c.SurLaCellule) {
            g->setFocus();
            g->setCurrentIndex(g->Modele()->IndexCellule(ColDate, 2));
            Frapper(g, tape.left(1));
            tape.remove(0, 1);
            editeur = g->indexWidget(g->currentIndex());
        } else {
            editeur = Ouvrir(ColDate, 2);
        }
        ASSERT_NE(editeur, nullptr);
        Frapper(editeur, tape, c.Pause);
        Touche(editeur, Qt::Key_Return);
        if (c.Refusee) {
            // The editor stays open with the grid's notice, the cell as it was.
            EXPECT_EQ(reponses.TextesMessages(), QStringList{Invalide});
            ASSERT_TRUE(g->EditorMode());
            EXPECT_EQ(g->Cells(ColDate, 2), L(c.Depart));
            Touche(g->indexWidget(g->currentIndex()), Qt::Key_Escape);
        } else {
            EXPECT_TRUE(reponses.Messages().isEmpty());
            EXPECT_FALSE(g->EditorMode());
            EXPECT_EQ(g->Cells(ColDate, 2), L(c.Attendu));
        }
        EXPECT_FALSE(g->EditorMode());
    }
}

TEST_F(TableauSaisieClavier, DateOuverteSansToucheOuChoisieAuCalendrier)
{
    // Opened and left: the cell keeps its text, even one that is no date; an empty cell takes the
    // proposal.
    for (const char* depart : {"20/03/2026", "mars", ""}) {
        SCOPED_TRACE(depart);
        g->SetCells(ColDate, 1, L(depart));
        TReponsesDialogues reponses;
        QWidget* editeur = Ouvrir(ColDate, 1);
        ASSERT_NE(editeur, nullptr);
        Touche(editeur, Qt::Key_Return);
        EXPECT_FALSE(g->EditorMode());
        EXPECT_EQ(g->Cells(ColDate, 1), *depart ? L(depart) : QStringLiteral("01/09/2010"));
        EXPECT_TRUE(reponses.Messages().isEmpty());
    }

    // Alt+Down opens the calendar on the cell's date; Enter in it takes the date chosen.
    g->SetCells(ColDate, 1, QStringLiteral("20/03/2026"));
    auto* editeur = qobject_cast<TEditeurDate*>(Ouvrir(ColDate, 1));
    ASSERT_NE(editeur, nullptr);
    Touche(editeur, Qt::Key_Down, Qt::AltModifier);
    auto* calendrier = editeur->findChild<QCalendarWidget*>(QStringLiteral("Calendrier"));
    ASSERT_NE(calendrier, nullptr);
    EXPECT_TRUE(calendrier->isVisible());
    EXPECT_EQ(calendrier->selectedDate(), QDate(2026, 3, 20));
    EXPECT_TRUE(g->EditorMode()); // the calendar does not close the editor
    calendrier->setSelectedDate(QDate(2026, 2, 14));
    QWidget* jours = calendrier->focusWidget() ? calendrier->focusWidget() : calendrier;
    Touche(jours, Qt::Key_Return);
    EXPECT_EQ(editeur->text(), QStringLiteral("14/02/2026"));
    ASSERT_TRUE(g->EditorMode());
    Touche(editeur, Qt::Key_Return);
    EXPECT_EQ(g->Cells(ColDate, 1), QStringLiteral("14/02/2026"));
}

TEST_F(TableauSaisieClavier, BasSurLaDerniereLigneEnEdition)
{
    struct Cas
    {
        const char* Nom;
        int Col;
        const char* Tape;
        const char* Attendu;
        bool Ferme; ///< the editor is closed and the owner hears Down outside editing
    };
    const Cas cas[] = {
        {"texte refusé", ColTexte, "refus", "t3", false},
        {"texte", ColTexte, "zz", "zz", true},
        {"nombre", ColNombre, "42", "42", true},
        {"date", ColDate, "5/4", "05/04/2027", true},
        {"liste : Bas choisit dans la liste", ColListe, "", "Train", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QStringList vues;
        g->OnKeyDown = [&](QKeyEvent* e) {
            if (e->key() == Qt::Key_Down)
                vues << (g->EditorMode() ? QStringLiteral("en édition") : QStringLiteral("hors édition"));
            return false;
        };
        g->OnCellValidate = [](int, int, QString& valeur, bool& valide) { valide = valeur != QStringLiteral("refus"); };
        TReponsesDialogues reponses;
        QWidget* editeur = Ouvrir(c.Col, g->EndRow());
        ASSERT_NE(editeur, nullptr);
        Frapper(editeur, L(c.Tape));
        Touche(editeur, Qt::Key_Down);
        ASSERT_EQ(g->EditorMode(), !c.Ferme);
        EXPECT_EQ(vues, c.Ferme ? QStringList{QStringLiteral("hors édition")} : QStringList());
        const bool refus = c.Col == ColTexte && !c.Ferme;
        EXPECT_EQ(reponses.TextesMessages(), refus ? QStringList{Invalide} : QStringList());
        // The list posts its new choice with Enter; the refused text is given up with Escape.
        if (!c.Ferme)
            Touche(g->indexWidget(g->currentIndex()), refus ? Qt::Key_Escape : Qt::Key_Return);
        EXPECT_EQ(g->Cells(c.Col, g->EndRow()), L(c.Attendu));
        EXPECT_EQ(g->GetRowEx(), g->EndRow());
        g->OnKeyDown = nullptr;
        g->OnCellValidate = nullptr;
    }
}

TEST_F(TableauSaisieClavier, TabEtCtrlTab)
{
    struct Cas
    {
        const char* Nom;
        int Col;
        int Row;
        bool Edition; ///< the key goes to the open editor, after "x" typed (else to the grid)
        int Touche;
        Qt::KeyboardModifiers Modificateurs;
        const char* Focus; ///< "Avant", "Après" or "grille"
        int ColApres = -1; ///< the current cell afterwards (with the focus in the grid)
        int RowApres = -1;
        bool Inactive = false; ///< the window is not the active one
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlMaj = Qt::ControlModifier | Qt::ShiftModifier;
    const Cas cas[] = {
        {"Ctrl+Tab depuis une cellule", ColTexte, 2, false, Qt::Key_Tab, ctrl, "Après"},
        {"Ctrl+Tab depuis un éditeur", ColTexte, 2, true, Qt::Key_Tab, ctrl, "Après"},
        {"Ctrl+Tab depuis l'éditeur d'une date", ColDate, 2, true, Qt::Key_Tab, ctrl, "Après"},
        {"Ctrl+Tab, fenêtre inactive", ColTexte, 2, true, Qt::Key_Tab, ctrl, "Après", -1, -1, true},
        {"Ctrl+Maj+Tab depuis une cellule", ColTexte, 2, false, Qt::Key_Backtab, ctrlMaj, "Avant"},
        {"Ctrl+Maj+Tab depuis un éditeur", ColNombre, 2, true, Qt::Key_Backtab, ctrlMaj, "Avant"},
        {"Tab au milieu", ColTexte, 2, false, Qt::Key_Tab, Qt::NoModifier, "grille", ColNombre, 2},
        {"Tab en fin de ligne", ColListe, 2, false, Qt::Key_Tab, Qt::NoModifier, "grille", ColDate, 3},
        {"Maj+Tab au milieu", ColTexte, 2, false, Qt::Key_Backtab, Qt::ShiftModifier, "grille", ColDate, 2},
        {"Tab dans un éditeur au milieu", ColTexte, 2, true, Qt::Key_Tab, Qt::NoModifier, "grille", ColNombre, 2},
        {"Tab sur la dernière cellule", ColListe, 3, false, Qt::Key_Tab, Qt::NoModifier, "Après"},
        {"Maj+Tab sur la première cellule", ColDate, 1, false, Qt::Key_Backtab, Qt::ShiftModifier, "Avant"},
        {"Tab dans l'éditeur de la dernière cellule", ColNombre, 3, true, Qt::Key_Tab, Qt::NoModifier, "grille",
         ColListe, 3},
        {"Tab dans la liste de la dernière cellule", ColListe, 3, true, Qt::Key_Tab, Qt::NoModifier, "Après"},
        {"Maj+Tab dans l'éditeur de la première cellule", ColDate, 1, true, Qt::Key_Backtab, Qt::ShiftModifier,
         "Avant"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        SetUp();
        if (c.Inactive)
            QApplication::setActiveWindow(nullptr);
        QWidget* cible = g;
        g->setCurrentIndex(g->Modele()->IndexCellule(c.Col, c.Row));
        if (c.Edition) {
            cible = Ouvrir(c.Col, c.Row);
            ASSERT_NE(cible, nullptr);
            if (c.Col != ColListe)
                Frapper(cible, c.Col == ColDate ? QStringLiteral("7") : QStringLiteral("8"));
        }
        Touche(cible, c.Touche, c.Modificateurs);
        QWidget* focus = FFenetre->focusWidget();
        // In the grid: the grid itself, or the editor Tab opened on the next cell.
        const QString nom = focus == FApres                        ? QStringLiteral("Après")
                            : focus == FAvant                      ? QStringLiteral("Avant")
                            : focus == g || g->isAncestorOf(focus) ? QStringLiteral("grille")
                                                                   : QStringLiteral("autre");
        EXPECT_EQ(nom, L(c.Focus));
        if (c.ColApres >= 0) {
            EXPECT_EQ(g->Col(), c.ColApres);
            EXPECT_EQ(g->GetRowEx(), c.RowApres);
        }
        // What was typed in the editor left behind is in its cell.
        if (c.Edition && c.Col != ColListe) {
            EXPECT_EQ(g->Cells(c.Col, c.Row), c.Col == ColDate ? QStringLiteral("07/03/2027") : QStringLiteral("8"));
        }
        if (L(c.Focus) != QStringLiteral("grille")) {
            EXPECT_FALSE(g->EditorMode());
        }
    }
}

TEST_F(TableauSaisieClavier, CalendrierSousLaDatePourUnLecteurDEcran)
{
    // While the date's calendar is open, a screen reader finds it under the date editor, its days
    // reachable; it leaves the tree when it closes.
    auto* editeur = qobject_cast<TEditeurDate*>(Ouvrir(ColDate, 1));
    ASSERT_NE(editeur, nullptr);
    const int avant = QAccessible::queryAccessibleInterface(editeur)->childCount();
    Touche(editeur, Qt::Key_Down, Qt::AltModifier);
    QPointer<QCalendarWidget> calendrier = qobject_cast<QCalendarWidget*>(QApplication::activePopupWidget());
    ASSERT_NE(calendrier, nullptr);
    QAccessibleInterface* date = QAccessible::queryAccessibleInterface(editeur);
    ASSERT_EQ(date->childCount(), avant + 1);
    QAccessibleInterface* dernier = date->child(avant);
    ASSERT_NE(dernier, nullptr);
    EXPECT_EQ(dernier->object(), calendrier);
    EXPECT_EQ(dernier->parent(), date);
    // The days' table and its cells, from the date down.
    std::function<QAccessibleInterface*(QAccessibleInterface*, int)> table = [&](QAccessibleInterface* i, int n) {
        if (!i || n > 6)
            return static_cast<QAccessibleInterface*>(nullptr);
        if (i->role() == QAccessible::Table && i->tableInterface())
            return i;
        for (int k = 0; k < i->childCount(); ++k)
            if (QAccessibleInterface* t = table(i->child(k), n + 1))
                return t;
        return static_cast<QAccessibleInterface*>(nullptr);
    };
    QAccessibleInterface* jours = table(dernier, 0);
    ASSERT_NE(jours, nullptr);
    ASSERT_NE(jours->tableInterface(), nullptr);
    QStringList cellules;
    for (int c = 0; c < jours->tableInterface()->columnCount(); ++c)
        if (QAccessibleInterface* cellule = jours->tableInterface()->cellAt(3, c))
            cellules << cellule->text(QAccessible::Name);
    EXPECT_GE(cellules.size(), 7) << cellules.join(QLatin1Char('|')).toStdString();
    Touche(QApplication::focusWidget(), Qt::Key_Escape);
    // Closed, it is gone.
    EXPECT_TRUE(!calendrier || !calendrier->isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(editeur)->childCount(), avant);
}

// A click on the current cell (Qt then waits to tell it from a double click) followed by keys, at once or
// a little later: what is typed goes into the clicked cell, and no other row changes or becomes current.
TEST_F(TableauSaisieClavier, FrappeJusteApresUnClicSurLaCelluleCourante)
{
    const int delai = QApplication::doubleClickInterval();
    ASSERT_GT(delai, 250); // the pause of 200 ms falls inside the wait for a double click
    // Rows 2 and 3 start with the first key typed: a keyboard search would land on them.
    const TFrappeApresClic cas[] = {
        {"date, à la suite", ColDate, "28/09", "28/09/2010", 0},
        {"date, 0,2 s après", ColDate, "28/09", "28/09/2010", 200},
        {"date, après l'attente du double clic", ColDate, "28/09", "28/09/2010", delai + 100},
        {"texte, à la suite", ColTexte, "Taxi retour", "Taxi retour", 0},
        {"texte, 0,2 s après", ColTexte, "Taxi retour", "Taxi retour", 200},
        {"nombre, à la suite", ColNombre, "35", "35", 0},
    };
    for (const TFrappeApresClic& c : cas) {
        SCOPED_TRACE(c.Nom);
        SetUp();
        const QStringList dates{QStringLiteral("06/09/2010"), QStringLiteral("20/09/2010"),
                                QStringLiteral("27/09/2010")};
        const QStringList textes{QStringLiteral("Repas Lyon"), QStringLiteral("Taxi gare"), QStringLiteral("Train")};
        const QStringList nombres{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("30")};
        for (int l = 1; l <= 3; ++l) {
            g->SetCells(ColDate, l, dates[l - 1]);
            g->SetCells(ColTexte, l, textes[l - 1]);
            g->SetCells(ColNombre, l, nombres[l - 1]);
        }
        TReponsesDialogues reponses;
        g->setCurrentIndex(g->Modele()->IndexCellule(c.Col, 1));
        ASSERT_FALSE(g->EditorMode());
        CliquerPuisFrapper(g, c.Col, 1, c.Pause, L(c.Tape));
        // Nothing opened later on another cell either.
        EXPECT_FALSE(g->EditorMode());
        EXPECT_EQ(g->GetRowEx(), 1);
        EXPECT_EQ(g->Col(), c.Col);
        EXPECT_TRUE(reponses.Messages().isEmpty());
        for (int l = 1; l <= 3; ++l) {
            SCOPED_TRACE(l);
            EXPECT_EQ(g->Cells(ColDate, l), c.Col == ColDate && l == 1 ? L(c.Attendu) : dates[l - 1]);
            EXPECT_EQ(g->Cells(ColTexte, l), c.Col == ColTexte && l == 1 ? L(c.Attendu) : textes[l - 1]);
            EXPECT_EQ(g->Cells(ColNombre, l), c.Col == ColNombre && l == 1 ? L(c.Attendu) : nombres[l - 1]);
        }
    }
}

// A key that opens the editor of a filled list taking free text replaces the cell's text, as in a text
// cell: typed on the cell, right after a click on it, or once Qt has opened it after that click.
TEST_F(TableauSaisieClavier, UneFrappeRemplaceLeTexteDUneListeLibre)
{
    const int delai = QApplication::doubleClickInterval();
    const struct
    {
        const char* Nom;
        bool Clic;
        int Pause;
    } cas[] = {
        {"sur la cellule", false, 0}, {"à la suite d'un clic", true, 0}, {"après le clic ouvert", true, delai + 100}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        SetUp();
        TColonneTableau description = g->Colonne(ColListe);
        description.Editeur = TEditeurCellule::ComboEdit;
        g->DefinirColonne(ColListe, description);
        g->SetCells(ColListe, 1, QStringLiteral("Durand"));
        g->SetCells(ColListe, 2, QStringLiteral("Durand"));
        g->setCurrentIndex(g->Modele()->IndexCellule(ColListe, 1));
        if (c.Clic) {
            CliquerPuisFrapper(g, ColListe, 1, c.Pause, QStringLiteral("Martin"));
        } else {
            FrapperTexteAuFocus(QStringLiteral("Martin"));
            FrapperToucheAuFocus(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(g->EditorMode());
        EXPECT_EQ(g->Cells(ColListe, 1), QStringLiteral("Martin"));
        EXPECT_EQ(g->Cells(ColListe, 2), QStringLiteral("Durand"));
    }
}

// A key typed on a cell that does not open (refused by the owner, as on a locked month) changes nothing
// and leaves the cursor where it is, in a grid edited by typing; a read-only list keeps Qt's search by
// the first letters.
TEST_F(TableauSaisieClavier, UneFrappeNeDeplacePasLeCurseurDUneGrilleSaisie)
{
    g->SetCells(ColTexte, 1, QStringLiteral("Repas"));
    g->SetCells(ColTexte, 2, QStringLiteral("Taxi"));
    g->OnCanEditCell = [](int row, int, bool& canEdit) { canEdit = row != 1; };
    for (const bool clic : {false, true}) {
        SCOPED_TRACE(clic ? "après un clic" : "sans clic");
        g->setFocus();
        g->setCurrentIndex(g->Modele()->IndexCellule(ColTexte, 1));
        if (clic)
            CliquerCellule(g, ColTexte, 1);
        FrapperTexteAuFocus(QStringLiteral("T"));
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        EXPECT_FALSE(g->EditorMode());
        EXPECT_EQ(g->GetRowEx(), 1);
        EXPECT_EQ(g->Cells(ColTexte, 1), QStringLiteral("Repas"));
        EXPECT_EQ(g->Cells(ColTexte, 2), QStringLiteral("Taxi"));
    }

    // No column takes typed text: the first letters find the row.
    for (int c = 1; c <= 4; ++c) {
        TColonneTableau description = g->Colonne(c);
        description.Editeur = TEditeurCellule::Aucun;
        g->DefinirColonne(c, description);
    }
    g->setCurrentIndex(g->Modele()->IndexCellule(ColTexte, 1));
    FrapperTexteAuFocus(QStringLiteral("T"));
    EXPECT_EQ(g->GetRowEx(), 2);
}

// F4 or Alt+Down on a date or list cell outside editing opens its editor with the calendar or the list
// shown, from which the value is chosen by keyboard; on a cell that does not open they open nothing and
// the cursor stays on its row.
TEST_F(TableauSaisieClavier, F4EtAltBasHorsEditionOuvrentLeCalendrierOuLaListe)
{
    const struct
    {
        const char* Nom;
        int Touche;
        Qt::KeyboardModifiers Modificateurs;
    } touches[] = {{"F4", Qt::Key_F4, Qt::NoModifier}, {"Alt+Bas", Qt::Key_Down, Qt::AltModifier}};
    for (const auto& t : touches) {
        SCOPED_TRACE(t.Nom);
        SetUp();
        // The date: the calendar on the cell's date; Right then Enter choose the next day, Enter posts it.
        g->setCurrentIndex(g->Modele()->IndexCellule(ColDate, 1));
        FrapperToucheAuFocus(t.Touche, t.Modificateurs);
        QCoreApplication::processEvents(); // the calendar shows
        ASSERT_TRUE(g->EditorMode());
        auto* calendrier = qobject_cast<QCalendarWidget*>(QApplication::activePopupWidget());
        ASSERT_NE(calendrier, nullptr);
        EXPECT_EQ(calendrier->selectedDate(), QDate(2027, 3, 21));
        FrapperToucheAuFocus(Qt::Key_Right);
        FrapperToucheAuFocus(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        QCoreApplication::processEvents();
        ASSERT_TRUE(g->EditorMode());
        FrapperToucheAuFocus(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::processEvents();
        EXPECT_FALSE(g->EditorMode());
        EXPECT_EQ(g->Cells(ColDate, 1), QStringLiteral("22/03/2027"));

        // The list: its drop-down; Down then Enter choose the next item, Enter posts it.
        g->setCurrentIndex(g->Modele()->IndexCellule(ColListe, 1));
        FrapperToucheAuFocus(t.Touche, t.Modificateurs);
        QCoreApplication::processEvents(); // the list shows
        ASSERT_TRUE(g->EditorMode());
        auto* liste = qobject_cast<QComboBox*>(g->indexWidget(g->currentIndex()));
        ASSERT_NE(liste, nullptr);
        EXPECT_TRUE(liste->view()->isVisible());
        FrapperToucheAuFocus(Qt::Key_Down);
        FrapperToucheAuFocus(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_FALSE(liste->view()->isVisible());
        QCoreApplication::processEvents();
        ASSERT_TRUE(g->EditorMode());
        FrapperToucheAuFocus(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::processEvents();
        EXPECT_FALSE(g->EditorMode());
        EXPECT_EQ(g->Cells(ColListe, 1), QStringLiteral("Train"));
        EXPECT_EQ(g->GetRowEx(), 1);

        // Cells that do not open.
        g->OnCanEditCell = [](int, int, bool& canEdit) { canEdit = false; };
        for (const int col : {ColDate, ColListe}) {
            SCOPED_TRACE(col);
            g->setCurrentIndex(g->Modele()->IndexCellule(col, 1));
            FrapperToucheAuFocus(t.Touche, t.Modificateurs);
            QCoreApplication::processEvents();
            EXPECT_FALSE(g->EditorMode());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(g->GetRowEx(), 1);
            EXPECT_EQ(g->Col(), col);
        }
    }
}

} // namespace
