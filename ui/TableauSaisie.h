#pragma once

#include "ModeleTableau.h"

#include <QBasicTimer>
#include <QEvent>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QRect>
#include <QTableView>

#include <functional>

class QLabel;
class QLineEdit;
class TDelegueTableau;
class TModelePied;
class TTableauSaisie;

/// Header of the entry grid: the column titles above, or the footer's totals below the rows.
class TEnteteTableau : public QHeaderView
{
    Q_OBJECT

public:
    TEnteteTableau(QWidget* parent, bool pied);
};

/// The entry grid of the program: a table view over a model of its own, addressed as the original
/// grid was: a column and a row index that count the fixed column, the header row, hidden rows and the
/// footer row ("all rows"). Data rows run from StartRow to EndRow. It adds the row commands with their
/// French confirmations, a line counter and a line number per row, the owner's events, a footer of
/// column totals that follows the columns' widths, outline nodes, per-row colours and fonts, and
/// per-cell side data (std::any) that follows its row on every insertion, move, drag and sort.
///
/// The commands run from the event loop (keys, clicks, drags) catch and show every error; called by
/// the owner, they let it go on after putting the footer and the painting back.
class TTableauSaisie : public QTableView, private TProprietesCellules
{
    Q_OBJECT

public:
    explicit TTableauSaisie(QWidget* parent = nullptr);
    ~TTableauSaisie() override;

    // --- Shape -------------------------------------------------------------------------------------
    /// `colCount` columns (the first `fixedCols`, 0 or 1, fixed), `rowCount` rows of which `fixedRows`
    /// (0 or 1) header rows and `fixedFooters` (0 or 1) footer rows. Cells and objects are emptied.
    void DefinirStructure(int colCount, int rowCount, int fixedRows, int fixedCols, int fixedFooters);
    void SetColCount(int colCount);
    int RowCount() const { return FModele->NbLignes(); }
    int ColCount() const { return FModele->NbColonnes(); }
    int FixedRows() const { return FModele->LignesFixes(); }
    int FixedCols() const { return FModele->ColonnesFixes(); }
    int FixedFooters() const { return FModele->LignesPied(); }
    int StartRow() const { return FModele->PremiereLigne(); }
    int EndRow() const { return FModele->DerniereLigne(); }
    TModeleTableau* Modele() const { return FModele; }

    // --- Columns -----------------------------------------------------------------------------------
    const TColonneTableau& Colonne(int col) const { return FModele->Colonne(col); }
    /// Replaces a column's description and applies its width and visibility.
    void DefinirColonne(int col, const TColonneTableau& colonne);
    void DefinirTypeColonne(int col, TTypeColonne type);
    void DefinirEditeurColonne(int col, TEditeurCellule editeur);
    void DefinirListeColonne(int col, const QStringList& liste);
    void DefinirLargeurColonne(int col, int largeur);
    int LargeurColonne(int col) const;
    void DefinirColonneMasquee(int col, bool masquee);
    bool ColonneMasquee(int col) const { return FModele->Colonne(col).Masquee; }
    /// The column that takes the width left by the others (-1: none).
    void DefinirColonneEtiree(int col);
    int HauteurLigneDefaut() const;
    void DefinirHauteurLigneDefaut(int hauteur);

    // --- Cells and rows (all-row indexes; an index outside the grid raises EErreurIntervalle) -------
    QString Cells(int col, int row) const { return FModele->Texte(col, row); }
    void SetCells(int col, int row, const QString& texte) { FModele->DefinirTexte(col, row, texte); }
    std::any* Objects(int col, int row) { return FModele->Objet(col, row); }
    void SetObjects(int col, int row, std::any objet) { FModele->DefinirObjet(col, row, std::move(objet)); }
    /// Empties the texts of `nombre` rows from `row` on.
    void ClearRows(int row, int nombre) { FModele->ViderTextes(row, nombre); }
    void InsertRows(int row, int nombre) { FModele->InsererLignes(row, nombre); }
    void RemoveRows(int row, int nombre) { FModele->SupprimerLignes(row, nombre); }
    /// Moves a data row and raises the row-moved handling (numbering, OnModifierLigne, Modified, the
    /// row moved to becomes current, focus), as the user's drag does. False, and nothing moved, when the
    /// rows may not change (LignesModifiables).
    bool MoveRow(int from, int to);
    /// Writes 1, 2, 3 ... down the data rows of the column.
    void AutoNumberCol(int col);
    void SetRowColor(int row, const QColor& couleur) { FModele->DefinirCouleurLigne(row, couleur); }
    QColor RowColor(int row) const { return FModele->CouleurLigne(row); }
    void SetRowFontColor(int row, const QColor& couleur) { FModele->DefinirCouleurTexteLigne(row, couleur); }
    void SetRowFont(int row, const std::optional<QFont>& police) { FModele->DefinirPoliceLigne(row, police); }
    void HideRow(int row) { FModele->DefinirLigneMasquee(row, true); }
    void UnHideRow(int row) { FModele->DefinirLigneMasquee(row, false); }
    bool IsHiddenRow(int row) const { return !FModele->LigneVisible(row); }

    // --- Outline nodes -------------------------------------------------------------------------------
    void AddNode(int row, int span) { FModele->AjouterNoeud(row, span); }
    void RemoveNode(int row) { FModele->SupprimerNoeud(row); }
    bool IsNode(int row) const { return FModele->EstNoeud(row); }
    int GetNodeSpan(int row) const { return FModele->EtendueNoeud(row); }
    /// The node row holding `row` (not the row itself), -1 when none.
    int GetParentRow(int row) const { return FModele->LigneParent(row); }
    bool IsNodeExpanded(int row) const { return IsNode(row) && !FModele->NoeudReplie(row); }
    void ExpandNode(int row);
    void ContractNode(int row);
    void ExpandAll();
    void ContractAll();
    /// Expanding a node collapses the others ("one node expanded").
    bool UnSeulNoeudDeplie = false;
    /// The title header's first section holds a button that expands or collapses every node.
    void DefinirNoeudEntete(bool actif);
    bool NoeudEntete() const { return FNoeudEntete; }
    QColor CouleurNoeud = Qt::black;
    int IndentationNoeud = 12;
    QRect RectangleBoutonNoeud(const QRect& cellule, int row) const;
    void DessinerBoutonNoeud(QPainter* peintre, const QRect& bouton, bool replie) const;

    // --- Footer --------------------------------------------------------------------------------------
    /// Recomputes the footer of a column with a footer computation (-1: every column).
    void CalcFooter(int col);
    /// Switches the footer's computation off (CalcFooter then does nothing) or on.
    void DefinirCalculPied(bool actif) { FCalculPied = actif; }
    bool CalculPied() const { return FCalculPied; }
    QHeaderView* Pied() const;

    // --- Current cell and selection --------------------------------------------------------------
    int GetRowEx() const;
    /// Makes the data row current (same column, else the first column shown), selecting its cell.
    void SetRowEx(int row);
    int Col() const;
    void SetCol(int col);
    /// Scrolls so that `col` is the first column shown after the fixed one.
    void SetLeftCol(int col);
    /// The selection in grid indexes (left, top) - (right, bottom); the current cell when nothing is
    /// selected or the selection is no single block; an invalid rectangle without a current cell.
    QRect Selection() const;
    int NombreLignesSelectionnees() const;
    void SelectionnerCellules(int col1, int row1, int col2, int row2);
    bool SelectionLigneEntiere() const { return selectionBehavior() == SelectRows; }
    void DefinirSelectionLigneEntiere(bool entiere);

    // --- Editing -------------------------------------------------------------------------------------
    /// The column's editor exists and the owner's OnCanEditCell allows it.
    bool IsEditable(int col, int row) const;
    bool EditorMode() const { return state() == EditingState; }
    /// Closes the cell editor, keeping the typed text when the owner validates it (dropped otherwise).
    void HideInplaceEdit();
    /// Posts and closes the open cell editor as leaving the cell does; false when the text is refused (the
    /// warning shown) and the editor stays open with it. The row commands, the export, the row drag, the sort
    /// by a title and every click on the cells start with it and stop there.
    bool FermerEditeurOuvert();
    /// The text an editor opens with (the cell's, or the owner's proposal of OnGetEditText).
    QString TexteEdition(int col, int row) const;
    /// A typed text posted for a cell: validated by the owner, written, then Modified, OnCellsChanged
    /// and the column's footer. False (and the editor stays open) when refused, by the owner's answer
    /// or by an error it raises (shown as its message).
    bool ValiderSaisieCellule(int col, int row, const QString& texte);
    /// A click on a check cell: toggles it, raises OnCheckBoxClick and sets Modified.
    void BasculerCocheUtilisateur(int col, int row);
    /// The "…" of a button cell's editor: the editor's text is posted first (the editor stays open), and a
    /// refused text stops there, OnEllipsClick not raised.
    void ClicBoutonCellule(int col, int row, QLineEdit* edition);
    /// The button that closes the grid's window with the Cancel result: the focus going to it posts no
    /// open editor, since the window's changes are dropped.
    bool BoutonAnnulation(const QWidget* controle) const;
    bool EditeursPlats() const { return FEditeursPlats; }
    void DefinirEditeursPlats(bool plats) { FEditeursPlats = plats; }
    QString CheckTrue = QStringLiteral("Y");
    QString CheckFalse = QStringLiteral("N");
    /// A typed text that the owner refuses gets the grid's warning; an owner that gives its own message
    /// switches it off.
    bool AvertirSaisieRefusee = true;
    /// Enter moves to the next cell (after posting an edit).
    bool AvanceSurEntree = false;
    /// Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste the selection.
    bool TouchesPressePapiers = true;
    void CopierSelection();
    void CouperSelection();
    void CollerSelection();

    // --- Painting and state --------------------------------------------------------------------------
    void BeginUpdate();
    void EndUpdate();
    /// The model's modified flag.
    bool Modified() const { return FModele->Modifie(); }
    /// Sets the modified flag; raises OnGridModified when it is set.
    void SetModified(bool modifie) { FModele->DefinirModifie(modifie); }
    /// Alternating row bands.
    void DefinirBandes(bool actives, const QColor& paire = QColor(), const QColor& impaire = QColor());
    /// Rows can be moved by dragging the fixed column (while LignesModifiables).
    void DefinirDeplacementLignes(bool actif);
    /// A click on a title sorts by its column (asked first through OnCanSort).
    bool TriParClic = false;
    void TrierColonne(int col, Qt::SortOrder ordre);
    /// Forgets the sorted column (no indicator; the next click sorts ascending).
    void ReinitialiserTri();
    int ColonneTriee() const { return FColonneTriee; }

    // --- The entry grid's own operations ----------------------------------------------------------
    /// The grid's keys (row moves, insertion, deletion, adding on the last row) are active.
    bool RaccourcisClavier = true;
    /// Line counter handed out by LireNumeroLigneSuivant.
    int CompteurLigne = 0;

    bool ViderLignes(int colonne);
    bool AjouterNouvellesLignes(int colonne, bool confirmer, int nombre);
    bool InsererNouvellesLignes(int colonne, bool confirmer, int nombre, bool apresCourante);
    bool DupliquerLigneCourante(int colonne, bool confirmer);
    bool SupprimerLignesSelection();
    bool DeplacerLigneCourante(int delta);
    void DoAfficherLigneParDefaut(int row);
    int LireNumeroLigneSuivant();
    /// The row's line number (its column-0 object); 0 when it has none. A number outside the 16 bits
    /// of a line's Index raises EErreurIntervalle with a French message, never a wrapped value.
    qint16 LireIndexLigne(int row);
    /// True when the cell is editable and the owner's OnPasteCell takes `texte` (possibly changed).
    bool AccepterTexteColle(int col, int row, QString& texte) const;
    /// Writes together the texts that a paste, a cut or a fill-down has taken. A text its cell already holds
    /// is left out; the owner's OnPasteCells may refuse the others (by raising an error: none is written);
    /// then they are written and reported as a typed text is: Modified, OnCellsChanged for each block of them,
    /// column by column, and the footer of their columns. Returns the cells written: when none changed,
    /// nothing is raised and nothing marked.
    QList<TTexteCellule> EcrireCellulesCollees(QList<TTexteCellule> textes);
    /// Whether the owner lets the rows and their cells change now (OnLignesModifiables; true without it).
    bool LignesModifiables() const;
    /// Raises the row-changed handling for the row (even when it is already current).
    void DoRowChanged(int ancienne, int nouvelle);
    /// Reports changed cells (left, top) - (right, bottom) to the owner.
    void DoCellsChanged(const QRect& cellules);

    // --- Events (the owner's handlers) -------------------------------------------------------------
    std::function<void(TTableauSaisie*, int row)> OnAfficherLigneParDefaut;
    std::function<void(TTableauSaisie*, int row)> OnDupliquerLigne;
    std::function<void(TTableauSaisie*)> OnModifierLigne;
    std::function<void(int row, int col, bool& canEdit)> OnCanEditCell;
    std::function<void(int col, int row, QString& value)> OnGetEditText;
    std::function<void(int col, int row, QString& value, bool& valid)> OnCellValidate;
    /// A text pasted or filled down into an editable cell: the owner may change it or refuse it.
    std::function<void(int col, int row, QString& value, bool& accept)> OnPasteCell;
    /// The cells that a paste, a cut (empty texts) or the fill-down of one column is about to change, each
    /// taken by OnPasteCell: the owner refuses them together by raising an error, and none is written.
    std::function<void(const QList<TTexteCellule>& cellules)> OnPasteCells;
    /// Asked before the grid changes its rows or their cells by a command, a drag, a sort, a paste, a cut or a
    /// fill-down (a locked set of rows): false refuses it without a word, and a row's header is then not
    /// even dragged.
    std::function<void(bool& modifiables)> OnLignesModifiables;
    std::function<void(const QRect& cellules)> OnCellsChanged;
    std::function<void(int col, int row, bool state)> OnCheckBoxClick;
    std::function<void(int col, int row, QString& value)> OnEllipsClick;
    std::function<void(int ancienne, int nouvelle)> OnRowChanged;
    std::function<void()> OnGridModified;
    std::function<void(int col, bool& canSort)> OnCanSort;
    std::function<void(int col)> OnClickSort;
    std::function<void(int row, int col, TAspectCellule& aspect)> OnGetCellColor;
    std::function<void(int row, int col, QString& hint)> OnGridHint;
    std::function<void(int row, int col, const QPoint& position)> OnRightClickCell;
    /// The Menu key or Shift+F10, the platform's keys for a control's pop-up menu.
    static bool ToucheMenuContextuel(const QKeyEvent* evenement);
    /// Alt+Down or F4: the keys that open a list, a date's calendar, or press a cell's button.
    static bool ToucheOuverture(const QKeyEvent* evenement);
    /// Presses the button of the current cell's editor as a click does, the editor opened first: the
    /// "…" of a button cell, the calendar of a date, the drop-down of a list. False when the cell has no
    /// such button or cannot be edited.
    bool PresserBoutonCellule();
    /// The column's editor has a button that F4 and Alt+Down press.
    bool ColonneAvecBouton(int col) const;
    /// What a right click on the current cell opens (OnRightClickCell), opened from the keyboard: the
    /// open editor posted first (nothing opens when its text is refused), the menu under the cell and
    /// the keyboard on its first item.
    void OuvrirMenuCelluleClavier();
    std::function<void(int row, int col)> OnDblClickCell;
    /// Runs before the grid's own key handling; true when it consumed the key.
    std::function<bool(QKeyEvent*)> OnKeyDown;

    /// Some column's cells are edited by typing: a typed key then opens the current cell's editor or
    /// does nothing, and never searches the rows.
    bool SaisieParFrappe() const;
    void keyboardSearch(const QString& recherche) override;
    using QTableView::edit;

protected:
    bool edit(const QModelIndex& index, EditTrigger declencheur, QEvent* evenement) override;
    void timerEvent(QTimerEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void commitData(QWidget* editeur) override;
    void closeEditor(QWidget* editeur, QAbstractItemDelegate::EndEditHint indication) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // TProprietesCellules
    void AspectCellule(int col, int ligne, TAspectCellule& aspect) const override;
    bool CelluleEditable(int col, int ligne) const override;
    QString BulleCellule(int col, int ligne) const override;
    bool CelluleCochee(int col, int ligne) const override;
    void BasculerCoche(int col, int ligne) override;
    QVariant DecorationEntete(int col) const override;

    enum class TColonneCible
    {
        ColonneEtGauche, ///< LeftCol and Col, unless the column is -1
        GaucheSeule,     ///< LeftCol only
    };
    /// The frame of the row commands around their own steps, which return the target row.
    void ExecuterCadre(int colonne, TColonneCible cible, bool focus, const std::function<int()>& etapes);
    void SelectionnerLigneCible(int row);
    bool Confirmer(const QString& question);
    void LigneDeplacee(int vers);
    bool GererRaccourci(QKeyEvent* evenement);
    void AppliquerVisibilite();
    void AppliquerColonne(int col);
    void AvancerCellule();
    /// The current cell is the last (or first) that Tab reaches.
    bool CelluleExtreme(bool derniere) const;
    /// Moves the focus to the control after (or before) the grid, the open editor posted first.
    void QuitterGrille(bool suivant);
    void ClicEntete(int section);
    /// A press on the cells or a header while a cell is edited: the editor posted first (once, also when
    /// the focus coming to the grid under this press posted it). False when its text is refused: the press
    /// does nothing, its moves and release neither.
    bool ValiderEditeurAuClic(QEvent::Type type);
    void SectionLigneDeplacee(int logique, int ancienVisuel, int nouveauVisuel);
    void PlacerPied();
    /// Runs an action from the event loop, showing any error instead of letting it through.
    void Proteger(const std::function<void()>& action);

    TModeleTableau* FModele;
    TDelegueTableau* FDelegue;
    TEnteteTableau* FEntete;
    TEnteteTableau* FPied;
    TModelePied* FModelePied;
    QLabel* FPiedFixe;
    int FMiseAJour = 0;
    bool FCalculPied = true;
    bool FEditeursPlats = false;
    bool FNoeudEntete = false;
    bool FBandes = false;
    QColor FBandePaire;
    QColor FBandeImpaire;
    bool FVisibiliteAppliquee = false;
    int FColonneTriee = -1;
    Qt::SortOrder FOrdreTri = Qt::AscendingOrder;
    int FColonneEtiree = -1;
    // Cell editing: a refused post keeps the editor open; a forced close drops it.
    bool FSaisieRefusee = false;
    bool FFermetureForcee = false;
    bool FValidationEnCours = false;
    bool FAnnulationDeplacement = false;
    bool FDeplacementLignes = false;
    // A press on the cells or a header while a cell is edited: refused when the editor's text is.
    QList<QWidget*> FZonesClic;
    bool FClicRefuse = false;
    bool FRefusAuFocus = false; ///< the focus given to the grid by a press posted the editor, and it was refused
    bool FPlacementPied = false;
    // A click on the current cell opens its editor once no double click follows; a key ends the wait.
    QBasicTimer FEditionDifferee;
    QPersistentModelIndex FIndexDiffere;
};

/// BeginUpdate for a scope: EndUpdate runs at its end, also when an error goes through.
class TMiseAJourTableau
{
public:
    explicit TMiseAJourTableau(TTableauSaisie& grille) : FGrille(grille) { FGrille.BeginUpdate(); }
    ~TMiseAJourTableau() { FGrille.EndUpdate(); }
    TMiseAJourTableau(const TMiseAJourTableau&) = delete;
    TMiseAJourTableau& operator=(const TMiseAJourTableau&) = delete;

private:
    TTableauSaisie& FGrille;
};

/// Stores the line number in the row's column-0 object (created when missing).
void EcrireIndexLigne(TTableauSaisie* grille, int row, int valeur);
