// The row commands of the entry grid, its keys, mouse, sorting, row drag and clipboard.

#include "TableauSaisie.h"

#include "CellulesModele.h"
#include "DelegueTableau.h"
#include "Erreurs.h"
#include "Messages.h"
#include "SaisieFichier.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <QTimerEvent>

#include <algorithm>
#include <utility>

namespace
{
constexpr Qt::KeyboardModifiers ModificateursCommandes = Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier;

// The cells as rectangles, column by column, each run of rows one block, side by side columns of the same
// rows together: the owner hears them in the order a rectangle gives them, and never a cell left out.
QList<QRect> BlocsCellules(QList<TTexteCellule> cellules)
{
    std::sort(cellules.begin(), cellules.end(), [](const TTexteCellule& a, const TTexteCellule& b) {
        return std::pair(a.Col, a.Ligne) < std::pair(b.Col, b.Ligne);
    });
    QList<QRect> colonnes;
    for (const TTexteCellule& t : cellules)
        if (!colonnes.isEmpty() && colonnes.last().left() == t.Col && colonnes.last().bottom() + 1 == t.Ligne)
            colonnes.last().setBottom(t.Ligne);
        else
            colonnes.append(QRect(t.Col, t.Ligne, 1, 1));
    QList<QRect> blocs;
    for (const QRect& c : colonnes)
        if (!blocs.isEmpty() && blocs.last().right() + 1 == c.left() && blocs.last().top() == c.top() &&
            blocs.last().bottom() == c.bottom())
            blocs.last().setRight(c.right());
        else
            blocs.append(c);
    return blocs;
}
} // namespace

// --- Frame -------------------------------------------------------------------------------------------

bool TTableauSaisie::Confirmer(const QString& question)
{
    // The pending edit is not committed: the question does not depend on it.
    return AfficherQuestion(question, false) == IDYES;
}

void TTableauSaisie::ExecuterCadre(int colonne, TColonneCible cible, bool focus, const std::function<int()>& etapes)
{
    TMiseAJourTableau miseAJour(*this);
    FCalculPied = false;
    try {
        const int ligneCible = etapes();
        if (OnModifierLigne)
            OnModifierLigne(this);
        if (FixedCols() > 0)
            AutoNumberCol(0);
        updateGeometries();
        SetModified(true);
        FCalculPied = true;
        CalcFooter(-1);
        if (cible == TColonneCible::GaucheSeule) {
            SetLeftCol(FixedCols());
        } else if (colonne != -1) {
            SetLeftCol(FixedCols());
            SetCol(colonne);
        }
        SelectionnerLigneCible(ligneCible);
        if (focus)
            setFocus();
    } catch (...) {
        FCalculPied = true;
        CalcFooter(-1);
        throw;
    }
}

void TTableauSaisie::SelectionnerLigneCible(int row)
{
    if (!FModele->EstLigneDonnees(row))
        return;
    if (row == GetRowEx()) {
        // Already current: the owner's row handling still runs, as for a real change.
        DoRowChanged(row, row);
        SetRowEx(row);
    } else {
        SetRowEx(row);
    }
}

void TTableauSaisie::DoRowChanged(int ancienne, int nouvelle)
{
    if (OnRowChanged)
        OnRowChanged(ancienne, nouvelle);
}

bool TTableauSaisie::AccepterTexteColle(int col, int row, QString& texte) const
{
    if (!IsEditable(col, row))
        return false;
    bool accepte = true;
    if (OnPasteCell)
        OnPasteCell(col, row, texte, accepte);
    return accepte;
}

bool TTableauSaisie::LignesModifiables() const
{
    bool modifiables = true;
    if (OnLignesModifiables)
        OnLignesModifiables(modifiables);
    return modifiables;
}

QList<TTexteCellule> TTableauSaisie::EcrireCellulesCollees(QList<TTexteCellule> textes)
{
    // A text the cell already holds changes nothing: the rules of its row do not run again for it.
    textes.removeIf([this](const TTexteCellule& t) { return t.Texte == Cells(t.Col, t.Ligne); });
    if (textes.isEmpty())
        return textes;
    if (OnPasteCells)
        OnPasteCells(textes);
    for (const TTexteCellule& t : textes)
        SetCells(t.Col, t.Ligne, t.Texte);
    SetModified(true);
    const QList<QRect> blocs = BlocsCellules(textes);
    for (const QRect& bloc : blocs)
        DoCellsChanged(bloc);
    QSet<int> colonnes;
    for (const TTexteCellule& t : std::as_const(textes))
        colonnes.insert(t.Col);
    for (int c : std::as_const(colonnes))
        CalcFooter(c);
    return textes;
}

void TTableauSaisie::DoCellsChanged(const QRect& cellules)
{
    if (OnCellsChanged)
        OnCellsChanged(cellules);
}

void TTableauSaisie::DoAfficherLigneParDefaut(int row)
{
    if (OnAfficherLigneParDefaut)
        OnAfficherLigneParDefaut(this, row);
}

int TTableauSaisie::LireNumeroLigneSuivant()
{
    return CompteurLigne++;
}

qint16 TTableauSaisie::LireIndexLigne(int row)
{
    return ::LireIndexLigne(FModele, row);
}

// --- Commands ----------------------------------------------------------------------------------------

bool TTableauSaisie::ViderLignes(int colonne)
{
    if (!FermerEditeurOuvert() || !LignesModifiables())
        return false;
    if (!Confirmer(QStringLiteral("Etes-vous sûr de vouloir vider toutes les lignes de ce tableau ?")))
        return false;
    ExecuterCadre(colonne, TColonneCible::ColonneEtGauche, false, [this] {
        const int premiere = StartRow();
        if (EndRow() < premiere)
            InsertRows(premiere, 1);
        for (int l = premiere + 1; l <= EndRow(); ++l)
            FModele->LibererObjetsLigne(l);
        RemoveRows(premiere + 1, EndRow() - premiere);
        DoAfficherLigneParDefaut(premiere);
        return FixedRows();
    });
    return true;
}

bool TTableauSaisie::AjouterNouvellesLignes(int colonne, bool confirmer, int nombre)
{
    if (!FermerEditeurOuvert() || !LignesModifiables())
        return false;
    if (nombre < 1)
        return false;
    if (confirmer && !Confirmer(QStringLiteral("Voulez-vous ajouter une nouvelle ligne ?")))
        return false;
    ExecuterCadre(colonne, TColonneCible::ColonneEtGauche, true, [this, nombre] {
        const int r = EndRow() + 1;
        InsertRows(r, nombre);
        for (int l = r; l < r + nombre; ++l)
            DoAfficherLigneParDefaut(l);
        return r;
    });
    return true;
}

bool TTableauSaisie::InsererNouvellesLignes(int colonne, bool confirmer, int nombre, bool apresCourante)
{
    if (!FermerEditeurOuvert() || !LignesModifiables())
        return false;
    if (nombre < 1)
        return false;
    if (confirmer && !Confirmer(QStringLiteral("Voulez-vous insérer une nouvelle ligne ?")))
        return false;
    ExecuterCadre(colonne, TColonneCible::ColonneEtGauche, true, [this, nombre, apresCourante] {
        // Without a current data row the new rows go after the last one.
        const int courante = GetRowEx();
        const int r = FModele->EstLigneDonnees(courante) ? courante + (apresCourante ? 1 : 0) : EndRow() + 1;
        InsertRows(r, nombre);
        for (int l = r; l < r + nombre; ++l)
            DoAfficherLigneParDefaut(l);
        return r;
    });
    return true;
}

bool TTableauSaisie::DupliquerLigneCourante(int colonne, bool confirmer)
{
    if (!FermerEditeurOuvert() || !LignesModifiables())
        return false;
    // A duplicate needs a row to copy.
    if (!FModele->EstLigneDonnees(GetRowEx()))
        return false;
    if (confirmer && !Confirmer(QStringLiteral("Voulez-vous dupliquer cette ligne ?")))
        return false;
    ExecuterCadre(colonne, TColonneCible::ColonneEtGauche, true, [this] {
        const int r = GetRowEx() + 1;
        InsertRows(r, 1);
        if (OnDupliquerLigne)
            OnDupliquerLigne(this, r);
        return r;
    });
    return true;
}

bool TTableauSaisie::SupprimerLignesSelection()
{
    if (!FermerEditeurOuvert() || !LignesModifiables())
        return false;
    const QRect selection = Selection();
    const int n = selection.isValid() && FModele->EstLigneDonnees(selection.top()) ? selection.height() : 0;
    if (n <= 0) {
        AfficherAttention(QStringLiteral("Aucune ligne sélectionnée. Vérifiez !"));
        return false;
    }
    const QString question = n == 1 ? QStringLiteral("Etes-vous sûr de vouloir supprimer cette ligne ?")
                                    : QStringLiteral("Etes-vous sûr de vouloir supprimer ces %1 lignes ?").arg(n);
    if (!Confirmer(question))
        return false;
    ExecuterCadre(-1, TColonneCible::GaucheSeule, true, [this, n, selection] {
        const int nbLignes = EndRow() - StartRow() + 1;
        if (nbLignes == 1) {
            // The grid keeps its one data row, reset.
            const int courante = GetRowEx();
            DoAfficherLigneParDefaut(StartRow());
            return courante;
        }
        if (n >= nbLignes) {
            for (int l = 0; l < RowCount(); ++l)
                FModele->LibererObjetsLigne(l);
            RemoveRows(FixedRows() + 1, nbLignes - 1);
            DoAfficherLigneParDefaut(FixedRows());
            return FixedRows();
        }
        const int t = selection.top();
        for (int l = t; l < t + n; ++l)
            FModele->LibererObjetsLigne(l);
        RemoveRows(t, n);
        return t > EndRow() ? t - 1 : t;
    });
    return true;
}

bool TTableauSaisie::DeplacerLigneCourante(int delta)
{
    if (!FermerEditeurOuvert() || !LignesModifiables())
        return false;
    const int courante = GetRowEx();
    const int cible = courante + delta;
    if (!FModele->EstLigneDonnees(courante) || cible < StartRow() || cible > EndRow())
        return false;
    if (!MoveRow(courante, cible))
        return false;
    SetModified(true);
    return true;
}

bool TTableauSaisie::MoveRow(int from, int to)
{
    if (!LignesModifiables())
        return false;
    FModele->DeplacerLigne(from, to);
    LigneDeplacee(to);
    return true;
}

void TTableauSaisie::LigneDeplacee(int vers)
{
    TMiseAJourTableau miseAJour(*this);
    if (FixedCols() > 0)
        AutoNumberCol(0);
    if (OnModifierLigne)
        OnModifierLigne(this);
    SetModified(true);
    SelectionnerLigneCible(vers);
    setFocus();
}

void TTableauSaisie::SectionLigneDeplacee(int, int ancienVisuel, int nouveauVisuel)
{
    if (FAnnulationDeplacement)
        return;
    // The header only moved its section: put it back and move the row itself in the model.
    FAnnulationDeplacement = true;
    verticalHeader()->moveSection(nouveauVisuel, ancienVisuel);
    FAnnulationDeplacement = false;
    Proteger([&] {
        if (FermerEditeurOuvert())
            MoveRow(ancienVisuel + FixedRows(), nouveauVisuel + FixedRows());
    });
}

// --- Keys and mouse ------------------------------------------------------------------------------

bool TTableauSaisie::GererRaccourci(QKeyEvent* evenement)
{
    const Qt::KeyboardModifiers modificateurs = evenement->modifiers() & ModificateursCommandes;
    const bool edition = state() == EditingState;
    switch (evenement->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (modificateurs == Qt::ControlModifier) {
            DeplacerLigneCourante(evenement->key() == Qt::Key_Up ? -1 : 1);
            // Ctrl with an arrow never moves the cursor in this grid: the moved row stays current.
            return true;
        }
        if (evenement->key() == Qt::Key_Down && modificateurs == Qt::ShiftModifier && GetRowEx() == EndRow() &&
            FModele->EstLigneDonnees(GetRowEx()))
            AjouterNouvellesLignes(Col(), true, 1);
        return false;
    case Qt::Key_Insert:
        if (modificateurs == Qt::NoModifier && !edition)
            InsererNouvellesLignes(Col(), true, 1, false);
        return false;
    case Qt::Key_Delete:
        if (modificateurs == Qt::NoModifier && !edition)
            SupprimerLignesSelection();
        return false;
    default:
        return false;
    }
}

void TTableauSaisie::keyPressEvent(QKeyEvent* evenement)
{
    if (ToucheMenuContextuel(evenement) && OnRightClickCell) {
        OuvrirMenuCelluleClavier();
        evenement->accept();
        return;
    }
    if (ToucheOuverture(evenement) && state() != EditingState && currentIndex().isValid() && ColonneAvecBouton(Col())) {
        // The key is the button's, also on a cell that does not open (a locked month): it never moves
        // the cursor.
        Proteger([&] { PresserBoutonCellule(); });
        evenement->accept();
        return;
    }
    const Qt::KeyboardModifiers modificateurs = evenement->modifiers() & ModificateursCommandes;
    // Ctrl+Tab and Ctrl+Shift+Tab leave the grid, whose Tab goes from cell to cell.
    if ((evenement->key() == Qt::Key_Tab || evenement->key() == Qt::Key_Backtab) &&
        (modificateurs & Qt::ControlModifier) && !(modificateurs & Qt::AltModifier)) {
        Proteger([&] { QuitterGrille(evenement->key() == Qt::Key_Tab && !(modificateurs & Qt::ShiftModifier)); });
        evenement->accept();
        return;
    }
    // Down from a text editor on the last row posts the cell first, so that the key then acts as it does
    // outside editing (the owner adds a row there). A list editor keeps Down for its list.
    if (evenement->key() == Qt::Key_Down && modificateurs == Qt::NoModifier && state() == EditingState &&
        GetRowEx() == EndRow()) {
        bool ferme = false;
        Proteger([&] { ferme = FermerEditeurOuvert(); });
        if (!ferme) {
            evenement->accept();
            return;
        }
    }
    bool consomme = false;
    Proteger([&] {
        if (OnKeyDown && OnKeyDown(evenement)) {
            consomme = true;
            return;
        }
        if (RaccourcisClavier)
            consomme = GererRaccourci(evenement);
        if (consomme || state() == EditingState)
            return;
        if (TouchesPressePapiers) {
            if (evenement->matches(QKeySequence::Copy))
                CopierSelection();
            else if (evenement->matches(QKeySequence::Cut))
                CouperSelection();
            else if (evenement->matches(QKeySequence::Paste))
                CollerSelection();
            else
                return;
            consomme = true;
            return;
        }
    });
    if (consomme) {
        evenement->accept();
        return;
    }
    if (AvanceSurEntree && state() != EditingState &&
        (evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter) &&
        (evenement->modifiers() & ModificateursCommandes) == Qt::NoModifier) {
        AvancerCellule();
        evenement->accept();
        return;
    }
    QTableView::keyPressEvent(evenement);
}

void TTableauSaisie::mousePressEvent(QMouseEvent* evenement)
{
    const QModelIndex index = indexAt(evenement->position().toPoint());
    if (index.isValid() && index.column() == 0 && evenement->button() == Qt::LeftButton) {
        const int ligne = FModele->LigneIndex(index);
        if (FModele->EstNoeud(ligne) && RectangleBoutonNoeud(visualRect(index), ligne)
                                            .adjusted(-3, -3, 3, 3)
                                            .contains(evenement->position().toPoint())) {
            Proteger([&] {
                if (FModele->NoeudReplie(ligne))
                    ExpandNode(ligne);
                else
                    ContractNode(ligne);
            });
            evenement->accept();
            return;
        }
    }
    QTableView::mousePressEvent(evenement);
}

void TTableauSaisie::mouseDoubleClickEvent(QMouseEvent* evenement)
{
    const QModelIndex index = indexAt(evenement->position().toPoint());
    if (index.isValid() && OnDblClickCell)
        Proteger([&] { OnDblClickCell(FModele->LigneIndex(index), FModele->ColonneIndex(index)); });
    QTableView::mouseDoubleClickEvent(evenement);
}

bool TTableauSaisie::ToucheMenuContextuel(const QKeyEvent* evenement)
{
    const Qt::KeyboardModifiers modificateurs = evenement->modifiers() & ModificateursCommandes;
    return (evenement->key() == Qt::Key_Menu && modificateurs == Qt::NoModifier) ||
           (evenement->key() == Qt::Key_F10 && modificateurs == Qt::ShiftModifier);
}

bool TTableauSaisie::ToucheOuverture(const QKeyEvent* evenement)
{
    const Qt::KeyboardModifiers modificateurs = evenement->modifiers() & ModificateursCommandes;
    return (evenement->key() == Qt::Key_Down && modificateurs == Qt::AltModifier) ||
           (evenement->key() == Qt::Key_F4 && modificateurs == Qt::NoModifier);
}

bool TTableauSaisie::ColonneAvecBouton(int col) const
{
    switch (FModele->Colonne(col).Editeur) {
    case TEditeurCellule::Bouton:
    case TEditeurCellule::NombreBouton:
    case TEditeurCellule::Date:
    case TEditeurCellule::ComboEdit:
    case TEditeurCellule::ComboListe:
        return true;
    default:
        return false;
    }
}

bool TTableauSaisie::PresserBoutonCellule()
{
    const QModelIndex index = currentIndex();
    if (!index.isValid() || !ColonneAvecBouton(FModele->ColonneIndex(index)))
        return false;
    // The button belongs to the editor: it acts on the text the editor holds.
    if (!edit(index, AllEditTriggers, nullptr))
        return false;
    QWidget* editeur = indexWidget(index);
    if (auto* bouton = qobject_cast<TEditeurBouton*>(editeur))
        bouton->Bouton()->click();
    else if (auto* date = qobject_cast<TEditeurDate*>(editeur))
        date->OuvrirCalendrier();
    else if (auto* liste = qobject_cast<QComboBox*>(editeur))
        liste->showPopup();
    else
        return false;
    return true;
}

bool TTableauSaisie::SaisieParFrappe() const
{
    if (!(editTriggers() & AnyKeyPressed))
        return false;
    for (int c = FixedCols(); c < ColCount(); ++c)
        if (const TEditeurCellule type = FModele->Colonne(c).Editeur;
            type != TEditeurCellule::Aucun && type != TEditeurCellule::CaseACocher)
            return true;
    return false;
}

void TTableauSaisie::keyboardSearch(const QString& recherche)
{
    // A typed key that opened no editor (a cell that cannot be edited) would make current the next row
    // starting with it, where the following keys would then be typed.
    if (SaisieParFrappe())
        return;
    QTableView::keyboardSearch(recherche);
}

bool TTableauSaisie::edit(const QModelIndex& index, EditTrigger declencheur, QEvent* evenement)
{
    if (declencheur == SelectedClicked && (editTriggers() & SelectedClicked)) {
        // Qt's own wait for a double click after a click on the current cell takes the keys typed
        // meanwhile as a search; this one gives way to them. The cell has the click first (a check toggles).
        if (QTableView::edit(index, NoEditTriggers, evenement))
            return true;
        if (!index.isValid() || state() == EditingState || !(index.flags() & Qt::ItemIsEditable))
            return false;
        FIndexDiffere = index;
        FEditionDifferee.start(QApplication::doubleClickInterval(), this);
        return true;
    }
    // A key, a double click or a move of the cursor ends the wait.
    FEditionDifferee.stop();
    return QTableView::edit(index, declencheur, evenement);
}

void TTableauSaisie::timerEvent(QTimerEvent* evenement)
{
    if (evenement->timerId() != FEditionDifferee.timerId()) {
        QTableView::timerEvent(evenement);
        return;
    }
    FEditionDifferee.stop();
    // Only the clicked cell, still current, while the grid has the keys (not under a modal window).
    if (FIndexDiffere.isValid() && FIndexDiffere == currentIndex() && hasFocus())
        edit(FIndexDiffere, AllEditTriggers, nullptr);
}

void TTableauSaisie::OuvrirMenuCelluleClavier()
{
    if (!OnRightClickCell)
        return;
    Proteger([&] {
        // The menu's commands work on the row as stored: what is typed reaches the cell first.
        if (!FermerEditeurOuvert())
            return;
        const QModelIndex index = currentIndex();
        if (!index.isValid())
            return;
        if (!hasFocus())
            setFocus(Qt::OtherFocusReason);
        scrollTo(index);
        // Under the cell, so that the row it works on stays in sight.
        const QRect cellule = visualRect(index);
        const QPoint position = viewport()->mapToGlobal(cellule.bottomLeft() + QPoint(0, 1));
        OnRightClickCell(FModele->LigneIndex(index), FModele->ColonneIndex(index), position);
        // A menu opened from the keyboard starts on its first item, as the platform's menus do.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && action->isVisible() && action->isEnabled()) {
                    menu->setActiveAction(action);
                    break;
                }
    });
}

void TTableauSaisie::contextMenuEvent(QContextMenuEvent* evenement)
{
    // From the keyboard the menu is the current cell's: the event's point is no cell's.
    if (evenement->reason() == QContextMenuEvent::Keyboard && OnRightClickCell && currentIndex().isValid()) {
        OuvrirMenuCelluleClavier();
        evenement->accept();
        return;
    }
    // The press of this right click posted the open editor: still open, its text was refused (and said so).
    if (state() == EditingState) {
        evenement->accept();
        return;
    }
    const QModelIndex index = indexAt(evenement->pos());
    if (!index.isValid() || !OnRightClickCell) {
        QTableView::contextMenuEvent(evenement);
        return;
    }
    Proteger(
        [&] { OnRightClickCell(FModele->LigneIndex(index), FModele->ColonneIndex(index), evenement->globalPos()); });
    evenement->accept();
}

// --- Sorting -------------------------------------------------------------------------------------

void TTableauSaisie::ClicEntete(int section)
{
    Proteger([&] {
        if (FNoeudEntete && section == 0) {
            bool replie = false;
            for (int l = StartRow(); l <= EndRow() && !replie; ++l)
                replie = FModele->NoeudReplie(l);
            if (replie)
                ExpandAll();
            else
                ContractAll();
            emit FModele->headerDataChanged(Qt::Horizontal, 0, 0);
            return;
        }
        if (!TriParClic)
            return;
        const int col = section + FixedCols();
        bool trier = true;
        if (OnCanSort)
            OnCanSort(col, trier);
        if (!trier || !LignesModifiables() || !FermerEditeurOuvert())
            return;
        const Qt::SortOrder ordre =
            col == FColonneTriee && FOrdreTri == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        TrierColonne(col, ordre);
        if (OnClickSort)
            OnClickSort(col);
    });
}

void TTableauSaisie::TrierColonne(int col, Qt::SortOrder ordre)
{
    FModele->VerifierColonne(col);
    // Sorting rows would tear the outline apart.
    if (FModele->AvecNoeuds())
        return;
    HideInplaceEdit();
    FModele->TrierLignes(col, ordre, CheckTrue);
    if (FixedCols() > 0)
        AutoNumberCol(0);
    FColonneTriee = col;
    FOrdreTri = ordre;
    if (col >= FixedCols()) {
        FEntete->setSortIndicator(col - FixedCols(), ordre);
        FEntete->setSortIndicatorShown(true);
    }
}

void TTableauSaisie::ReinitialiserTri()
{
    FColonneTriee = -1;
    FOrdreTri = Qt::AscendingOrder;
    FEntete->setSortIndicatorShown(false);
}

// --- Clipboard -----------------------------------------------------------------------------------

void TTableauSaisie::CopierSelection()
{
    const QRect r = Selection();
    if (!r.isValid())
        return;
    QStringList lignes;
    for (int l = r.top(); l <= r.bottom(); ++l) {
        QStringList cellules;
        for (int c = r.left(); c <= r.right(); ++c)
            cellules.append(Cells(c, l));
        lignes.append(cellules.join(QLatin1Char('\t')));
    }
    QGuiApplication::clipboard()->setText(lignes.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TTableauSaisie::CouperSelection()
{
    if (!FermerEditeurOuvert())
        return;
    CopierSelection();
    const QRect r = Selection();
    // Rows that may not change are copied, and nothing is cleared.
    if (!r.isValid() || !LignesModifiables())
        return;
    QList<TTexteCellule> videes;
    for (int l = r.top(); l <= r.bottom(); ++l)
        for (int c = r.left(); c <= r.right(); ++c)
            if (IsEditable(c, l))
                videes.append({c, l, QString()});
    EcrireCellulesCollees(videes);
}

void TTableauSaisie::CollerSelection()
{
    if (!FermerEditeurOuvert() || !LignesModifiables())
        return;
    const QRect r = Selection();
    QString texte = QGuiApplication::clipboard()->text();
    if (!r.isValid() || texte.isEmpty())
        return;
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (texte.endsWith(QLatin1Char('\n')))
        texte.chop(1);
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    QList<TTexteCellule> collees;
    for (int i = 0; i < lignes.size() && r.top() + i <= EndRow(); ++i) {
        const QStringList cellules = lignes[i].split(QLatin1Char('\t'));
        for (int j = 0; j < cellules.size() && r.left() + j < ColCount(); ++j)
            if (QString valeur = cellules[j]; AccepterTexteColle(r.left() + j, r.top() + i, valeur))
                collees.append({r.left() + j, r.top() + i, valeur});
    }
    // A text that the file would not keep as it is refuses the whole paste: nothing is changed.
    for (TTexteCellule& c : collees) {
        if (!ColonneTexteFichier(Colonne(c.Col)))
            continue;
        c.Texte = BlancsFichier(c.Texte);
        const QRect cellule = visualRect(FModele->IndexCellule(c.Col, c.Ligne));
        if (RefuserTexteHorsFichier(this, c.Texte, cellule.translated(viewport()->pos())))
            return;
    }
    EcrireCellulesCollees(collees);
}
