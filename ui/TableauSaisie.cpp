/*
 * An editable grid view over TModeleTableau, with fixed rows and columns, a totals footer,
 * collapsible row nodes and checked cell entry. Grid coordinates (col, row) include the fixed
 * ones, which the headers show, so a view section is the grid coordinate minus FixedCols or
 * FixedRows. The footer is a second header over TModelePied. PlacerPied puts it in a bottom
 * viewport margin, and it follows the title header's widths and scrolling. ValiderSaisieCellule
 * checks typed text. A refusal sets FSaisieRefusee, which closeEditor and the event filter read to
 * keep the editor open and to swallow the click that would have left it.
 */
#include "TableauSaisie.h"

#include "CellulesModele.h"
#include "DelegueTableau.h"
#include "Erreurs.h"
#include "ExecutionProtegee.h"
#include "FocusBtn.h"
#include "Formatage.h"
#include "Messages.h"
#include "ValidationSaisie.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>

#include <utility>

namespace
{
// The owner's handlers asked while painting: a failure there can be shown to nobody, the cell keeps
// its plain look.
void SansErreur(const std::function<void()>& action)
{
    try {
        action();
    } catch (...) {
    }
}
} // namespace

/// What the footer header shows: no rows, the grid's columns, the footer row's texts as titles.
class TModelePied : public QAbstractTableModel
{
public:
    TModelePied(TModeleTableau* source, QObject* parent) : QAbstractTableModel(parent), FSource(source)
    {
        // The footer model holds no data of its own. It resets whenever the source does, so its
        // column count follows the grid's.
        const auto reinitialiser = [this] {
            beginResetModel();
            endResetModel();
        };
        connect(source, &QAbstractItemModel::modelReset, this, reinitialiser);
        // A footer text change touches header data only, so headerDataChanged over every column
        // repaints the totals without a reset. With zero columns there is no range to name.
        connect(source, &TModeleTableau::PiedModifie, this, [this] {
            if (columnCount() > 0)
                emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        });
    }

    // With no rows, the header shows only section titles, and headerData takes them from the
    // source's footer row.
    int rowCount(const QModelIndex& = QModelIndex()) const override { return 0; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : FSource->columnCount();
    }
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return orientation == Qt::Horizontal ? FSource->DonneesPied(section, role) : QVariant();
    }

private:
    TModeleTableau* FSource;
};

TEnteteTableau::TEnteteTableau(QWidget* parent, bool pied) : QHeaderView(Qt::Horizontal, parent)
{
    // Footer sections ignore clicks, so they never sort. With Fixed resizing they cannot be
    // dragged either, and their widths come from the title header.
    setSectionsClickable(!pied);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    if (pied) {
        setObjectName(QStringLiteral("Pied"));
        setAccessibleName(QStringLiteral("Totaux"));
        setSectionResizeMode(QHeaderView::Fixed);
    }
}

TTableauSaisie::TTableauSaisie(QWidget* parent) : QTableView(parent)
{
    FModele = new TModeleTableau(this);
    FModele->DefinirProprietes(this);
    // The model reports edits through this callback. The grid passes them on to OnGridModified
    // only when an owner has set it.
    FModele->SurModification = [this] {
        if (OnGridModified)
            OnGridModified();
    };
    FEntete = new TEnteteTableau(this, false);
    setHorizontalHeader(FEntete);
    setModel(FModele);
    FDelegue = new TDelegueTableau(this);
    setItemDelegate(FDelegue);

    FModelePied = new TModelePied(FModele, this);
    FPied = new TEnteteTableau(this, true);
    FPied->setModel(FModelePied);
    FPied->hide();
    FPiedFixe = new QLabel(this);
    FPiedFixe->setObjectName(QStringLiteral("PiedFixe"));
    FPiedFixe->setFrameStyle(QFrame::Panel | QFrame::Raised);
    FPiedFixe->setAlignment(Qt::AlignCenter);
    FPiedFixe->hide();

    setSelectionMode(ContiguousSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    setTabKeyNavigation(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at 21 pixels by default. The footer takes this default height so that it
    // matches one row.
    verticalHeader()->setDefaultSectionSize(21);
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    FEntete->setSectionResizeMode(QHeaderView::Interactive);
    FEntete->setMinimumSectionSize(0);
    FPied->setMinimumSectionSize(0);

    // Resizing a column resizes the matching footer section at once, keeping each total under its
    // column.
    connect(FEntete, &QHeaderView::sectionClicked, this, &TTableauSaisie::ClicEntete);
    connect(FEntete, &QHeaderView::sectionResized, this,
            [this](int section, int, int taille) { FPied->resizeSection(section, taille); });
    connect(FModele, &TModeleTableau::StructureLignesModifiee, this, &TTableauSaisie::AppliquerVisibilite);
    connect(FModele, &TModeleTableau::PiedModifie, this, [this] {
        // With a fixed column, the footer text of grid column 0 goes to the FPiedFixe label under
        // the row header. The footer header only has sections for the scrolling columns.
        if (FixedFooters() > 0 && FixedCols() > 0)
            FPiedFixe->setText(Cells(0, RowCount() - 1));
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& nouveau, const QModelIndex& ancien) {
                // Model indexes become grid rows (fixed rows included) before DoRowChanged is
                // called, with -1 standing for no current row.
                const int a = ancien.isValid() ? FModele->LigneIndex(ancien) : -1;
                const int n = nouveau.isValid() ? FModele->LigneIndex(nouveau) : -1;
                Proteger([&] { DoRowChanged(a, n); });
            });
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, &TTableauSaisie::SectionLigneDeplacee);
    // Where a press acts on the cells: the cells, the titles, the rows' headers and the corner that selects
    // them all.
    FZonesClic = {viewport(), FEntete->viewport(), verticalHeader()->viewport()};
    // The corner button is searched for among the view's direct children only. When none is found,
    // the other three zones are still filtered.
    if (auto* coin = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        FZonesClic.append(coin);
    for (QWidget* zone : std::as_const(FZonesClic))
        zone->installEventFilter(this);
    // Leaving the grid from a cell editor is leaving the grid: the view itself never had the focus
    // then, so its exit handlers hear it from here, after the cell is stored.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* ancien, QWidget* nouveau) {
        // Only a focus move from a widget inside the grid (an editor) to a widget outside it in
        // the same window counts here. A move into the view itself, into another of its children,
        // to another window, or to this window's Cancel button leaves the editor untouched.
        if (!ancien || ancien == this || !isAncestorOf(ancien) || !nouveau || nouveau == this ||
            isAncestorOf(nouveau) || nouveau->window() != window() || BoutonAnnulation(nouveau))
            return;
        // Alt gives the keys to the menu bar without leaving the cell: the command chosen commits what is
        // typed itself (a refused value is said once, by it), and Escape gives the keys back to the editor.
        if (qobject_cast<QMenuBar*>(nouveau))
            return;
        // An editor made of several widgets (text and button) hears no focus loss of its own: its
        // cell is stored here.
        FermerEditeurOuvert();
        // sendEvent delivers this synchronously, so the grid's exit handlers run after the editor
        // has been closed and before the focus move finishes.
        QEvent sortie(EvenementSortieSaisie());
        QCoreApplication::sendEvent(this, &sortie);
    });

    // A new grid starts with 5 columns and 5 rows, one fixed row, one fixed column and no footer.
    DefinirStructure(5, 5, 1, 1, 0);
}

TTableauSaisie::~TTableauSaisie()
{
    // The model must not call back into a grid being destroyed.
    FModele->DefinirProprietes(nullptr);
    FModele->SurModification = nullptr;
}

void TTableauSaisie::DefinirStructure(int colCount, int rowCount, int fixedRows, int fixedCols, int fixedFooters)
{
    FModele->DefinirStructure(colCount, rowCount, fixedRows, fixedCols, fixedFooters);
    // Restructuring drops any sort: both the sorted column and the header's arrow are reset.
    FColonneTriee = -1;
    FEntete->setSortIndicatorShown(false);
    horizontalHeader()->setVisible(fixedRows > 0);
    verticalHeader()->setVisible(fixedCols > 0);
    for (int c = 0; c < colCount; ++c)
        AppliquerColonne(c);
    // Forcing one pass of AppliquerVisibilite shows again any rows that an earlier structure left
    // hidden, even when the new one hides none.
    FVisibiliteAppliquee = true;
    AppliquerVisibilite();
    FPied->setVisible(fixedFooters > 0);
    FPiedFixe->setVisible(fixedFooters > 0 && fixedCols > 0);
    updateGeometries();
}

void TTableauSaisie::SetColCount(int colCount)
{
    const int avant = ColCount();
    FModele->DefinirNbColonnes(colCount);
    for (int c = 0; c < colCount; ++c)
        AppliquerColonne(c);
    // Row hiding is applied again only when the column count actually changed.
    if (colCount != avant)
        AppliquerVisibilite();
}

// --- Columns -----------------------------------------------------------------------------------------

void TTableauSaisie::AppliquerColonne(int col)
{
    const TColonneTableau& colonne = FModele->Colonne(col);
    // A fixed column is drawn by the vertical header, so its width and hidden flag go to that
    // header. With several fixed columns, the last one applied sets them.
    if (col < FixedCols()) {
        verticalHeader()->setFixedWidth(colonne.Largeur);
        verticalHeader()->setVisible(!colonne.Masquee);
        return;
    }
    // Scrolling columns come after the fixed ones: with one fixed column, grid column 3 is view
    // section 2.
    const int section = col - FixedCols();
    setColumnHidden(section, colonne.Masquee);
    FPied->setSectionHidden(section, colonne.Masquee);
    // The stretched column fills the remaining width instead of using its Largeur.
    if (col == FColonneEtiree) {
        FEntete->setSectionResizeMode(section, QHeaderView::Stretch);
    } else {
        FEntete->setSectionResizeMode(section, QHeaderView::Interactive);
        setColumnWidth(section, colonne.Largeur);
    }
    // The footer section copies the size the section has now, which for a stretched column is its
    // stretched width.
    FPied->resizeSection(section, FEntete->sectionSize(section));
}

void TTableauSaisie::DefinirColonne(int col, const TColonneTableau& colonne)
{
    FModele->ModifierColonne(col, [&](TColonneTableau& c) { c = colonne; });
    AppliquerColonne(col);
}

void TTableauSaisie::DefinirTypeColonne(int col, TTypeColonne type)
{
    FModele->ModifierColonne(col, [&](TColonneTableau& c) { c.Type = type; });
}

void TTableauSaisie::DefinirEditeurColonne(int col, TEditeurCellule editeur)
{
    FModele->ModifierColonne(col, [&](TColonneTableau& c) { c.Editeur = editeur; });
}

void TTableauSaisie::DefinirListeColonne(int col, const QStringList& liste)
{
    FModele->ModifierColonne(col, [&](TColonneTableau& c) { c.Liste = liste; });
}

void TTableauSaisie::DefinirLargeurColonne(int col, int largeur)
{
    FModele->ModifierColonne(col, [&](TColonneTableau& c) { c.Largeur = largeur; });
    AppliquerColonne(col);
}

int TTableauSaisie::LargeurColonne(int col) const
{
    const TColonneTableau& colonne = FModele->Colonne(col);
    // A hidden column reports its stored width, because the view gives 0 as the size of a hidden
    // section.
    if (colonne.Masquee)
        return colonne.Largeur;
    if (col < FixedCols())
        return verticalHeader()->width();
    return columnWidth(col - FixedCols());
}

void TTableauSaisie::DefinirColonneMasquee(int col, bool masquee)
{
    FModele->ModifierColonne(col, [&](TColonneTableau& c) { c.Masquee = masquee; });
    AppliquerColonne(col);
}

void TTableauSaisie::DefinirColonneEtiree(int col)
{
    // The previously stretched column is applied again first, so it returns to Interactive with
    // its own width. A col below 0 leaves no column stretched.
    const int ancienne = FColonneEtiree;
    FColonneEtiree = col;
    if (ancienne >= 0 && ancienne < ColCount())
        AppliquerColonne(ancienne);
    if (col >= 0)
        AppliquerColonne(col);
}

int TTableauSaisie::HauteurLigneDefaut() const
{
    return verticalHeader()->defaultSectionSize();
}

void TTableauSaisie::DefinirHauteurLigneDefaut(int hauteur)
{
    verticalHeader()->setDefaultSectionSize(hauteur);
    updateGeometries();
}

// --- Rows and nodes ------------------------------------------------------------------------------

void TTableauSaisie::AutoNumberCol(int col)
{
    NumeroterColonne(FModele, col);
}

void TTableauSaisie::AppliquerVisibilite()
{
    const bool masquage = FModele->AvecMasquage();
    // With no hiding in the model and none applied earlier, every row is already visible and there
    // is nothing to undo.
    if (!masquage && !FVisibiliteAppliquee)
        return;
    const std::vector<bool> visibles = FModele->VisibilitesLignes();
    // visibles is indexed by grid row, fixed rows included, while view rows start after the fixed
    // rows.
    for (int l = StartRow(); l <= EndRow(); ++l)
        setRowHidden(l - FixedRows(), !visibles[size_t(l)]);
    FVisibiliteAppliquee = masquage;
    // The node button in the first section's title (DecorationEntete) depends on the nodes'
    // states, so that title is asked to repaint.
    if (FNoeudEntete && FModele->columnCount() > 0)
        emit FModele->headerDataChanged(Qt::Horizontal, 0, 0);
}

void TTableauSaisie::ExpandNode(int row)
{
    if (!IsNode(row))
        return;
    // Opening a node under UnSeulNoeudDeplie closes every other node but opens its ancestors.
    // Opening a grandchild therefore leaves it, its parent and its grandparent open, so that it
    // stays reachable.
    if (UnSeulNoeudDeplie) {
        // Every other node closes, except those that hold this one.
        QList<int> ancetres;
        for (int p = GetParentRow(row); p >= 0; p = GetParentRow(p))
            ancetres.append(p);
        for (int l = StartRow(); l <= EndRow(); ++l)
            if (l != row && IsNode(l))
                FModele->DefinirNoeudReplie(l, !ancetres.contains(l));
    }
    FModele->DefinirNoeudReplie(row, false);
}

void TTableauSaisie::ContractNode(int row)
{
    FModele->DefinirNoeudReplie(row, true);
}

void TTableauSaisie::ExpandAll()
{
    for (int l = StartRow(); l <= EndRow(); ++l)
        FModele->DefinirNoeudReplie(l, false);
}

void TTableauSaisie::ContractAll()
{
    for (int l = StartRow(); l <= EndRow(); ++l)
        FModele->DefinirNoeudReplie(l, true);
}

void TTableauSaisie::DefinirNoeudEntete(bool actif)
{
    FNoeudEntete = actif;
    if (FModele->columnCount() > 0)
        emit FModele->headerDataChanged(Qt::Horizontal, 0, 0);
}

QVariant TTableauSaisie::DecorationEntete(int col) const
{
    if (!FNoeudEntete || col != FixedCols())
        return QVariant();
    bool replie = false;
    // The loop stops at the first data row whose NoeudReplie is true. The title's button then
    // shows collapsed, and it shows expanded only when no row is collapsed.
    for (int l = StartRow(); l <= EndRow() && !replie; ++l)
        replie = FModele->NoeudReplie(l);
    QPixmap image(9, 9);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    DessinerBoutonNoeud(&peintre, image.rect(), replie);
    return image;
}

QRect TTableauSaisie::RectangleBoutonNoeud(const QRect& cellule, int row) const
{
    const int cote = 9;
    const int niveau = row >= 0 ? FModele->NiveauLigne(row) : 0;
    // The button is 9 pixels square and vertically centred. Its left edge is 4 pixels in from the
    // cell, plus one IndentationNoeud per level: at level 2 with an indentation of 12, that is 4 +
    // 24 = 28 pixels from the cell's left edge.
    return QRect(cellule.left() + 4 + niveau * IndentationNoeud, cellule.center().y() - cote / 2, cote, cote);
}

void TTableauSaisie::DessinerBoutonNoeud(QPainter* peintre, const QRect& bouton, bool replie) const
{
    peintre->save();
    peintre->setRenderHint(QPainter::Antialiasing, false);
    peintre->setPen(CouleurNoeud);
    peintre->setBrush(Qt::white);
    // With antialiasing off, a one-pixel outline extends one pixel right and below the rectangle.
    // Shrinking it by one keeps the border inside the 9×9 square.
    peintre->drawRect(bouton.adjusted(0, 0, -1, -1));
    const int cx = bouton.left() + bouton.width() / 2;
    const int cy = bouton.top() + bouton.height() / 2;
    // The horizontal bar is always drawn, making a minus. A collapsed node adds the vertical bar
    // to make a plus.
    peintre->drawLine(bouton.left() + 2, cy, bouton.right() - 2, cy);
    if (replie)
        peintre->drawLine(cx, bouton.top() + 2, cx, bouton.bottom() - 2);
    peintre->restore();
}

// --- Footer ------------------------------------------------------------------------------------------

QHeaderView* TTableauSaisie::Pied() const
{
    return FPied;
}

void TTableauSaisie::CalcFooter(int col)
{
    // The footer is computed only when FCalculPied is set, and only when there is a footer row to
    // write to.
    if (!FCalculPied || FixedFooters() == 0)
        return;
    const int pied = RowCount() - 1;
    // A col below 0 recomputes every column, so CalcFooter(-1) runs c from 0 to ColCount() - 1,
    // while CalcFooter(3) runs only c = 3.
    for (int c = col < 0 ? 0 : col; c < (col < 0 ? ColCount() : col + 1); ++c) {
        const TColonneTableau& colonne = FModele->Colonne(c);
        if (colonne.CalculPied == TCalculPied::Aucun)
            continue;
        int compte = 0;
        long double somme = 0, minimum = 0, maximum = 0;
        Currency sommeMontant;
        for (int l = StartRow(); l <= EndRow(); ++l) {
            const QString& texte = FModele->Texte(c, l);
            long double v = 0;
            switch (colonne.Type) {
            case TTypeColonne::Montant: {
                const Currency m = ValeurMontantCellule(texte);
                sommeMontant += m;
                v = m.EnReel();
                break;
            }
            case TTypeColonne::Entier:
                v = ValeurEntierCellule(texte);
                break;
            case TTypeColonne::Reel:
                v = ValeurReelCellule(texte);
                break;
            // A non-numeric column only counts its non-empty cells and takes no part in the sum,
            // minimum or maximum. A numeric column counts every data row whatever its text.
            default:
                if (!texte.isEmpty())
                    ++compte;
                continue;
            }
            // While compte is still 0, the value starts both the minimum and the maximum: for 5,
            // -2 and 7 they end at -2 and 7.
            minimum = compte == 0 ? v : std::min(minimum, v);
            maximum = compte == 0 ? v : std::max(maximum, v);
            somme += v;
            ++compte;
        }
        const bool numerique = colonne.Type == TTypeColonne::Montant || colonne.Type == TTypeColonne::Entier ||
                               colonne.Type == TTypeColonne::Reel;
        long double valeur = 0;
        switch (colonne.CalculPied) {
        case TCalculPied::Compte:
            // Compte writes the count for any column type and skips the numeric formatting below.
            SetCells(c, pied, FormaterEntier(false, compte));
            continue;
        case TCalculPied::Somme:
            valeur = somme;
            break;
        case TCalculPied::Moyenne:
            // An average over no rows gives 0 instead of dividing by zero.
            valeur = compte > 0 ? somme / compte : 0;
            break;
        case TCalculPied::Minimum:
            valeur = minimum;
            break;
        case TCalculPied::Maximum:
            valeur = maximum;
            break;
        case TCalculPied::Aucun:
            break;
        }
        // Any result other than a count empties the footer cell of a non-numeric column.
        if (!numerique) {
            SetCells(c, pied, QString());
            continue;
        }
        QString texte;
        // A whole-number column shows an average with decimals, so 7 and 8 average to 7.5, not 7.
        if (colonne.Type == TTypeColonne::Montant)
            // A sum of amounts stays exact; the other results are rounded like typed amounts.
            texte =
                FormaterMontant(colonne.CalculPied == TCalculPied::Somme ? sommeMontant : Currency::DepuisReel(valeur));
        else if (colonne.Type == TTypeColonne::Entier && colonne.CalculPied != TCalculPied::Moyenne)
            texte = FormaterEntier(false, qint64(valeur));
        else
            texte = FormaterTauxSuffixe(QString(), false, valeur);
        SetCells(c, pied, texte);
    }
}

void TTableauSaisie::updateGeometries()
{
    QTableView::updateGeometries();
    // When the changes made by PlacerPied lead back into updateGeometries, FPlacementPied stops
    // the nested call from placing the footer a second time.
    if (FPlacementPied)
        return;
    FPlacementPied = true;
    PlacerPied();
    FPlacementPied = false;
}

void TTableauSaisie::PlacerPied()
{
    // The footer takes one default row height as a bottom viewport margin. With no footer the
    // margin goes back to 0.
    const int hauteur = FixedFooters() > 0 ? HauteurLigneDefaut() : 0;
    QMargins marges = viewportMargins();
    if (marges.bottom() != hauteur) {
        marges.setBottom(hauteur);
        setViewportMargins(marges);
    }
    if (hauteur == 0)
        return;
    const QRect vue = viewport()->geometry();
    // The footer lies just below the viewport across its width, and FPiedFixe fills the left
    // margin under the row header.
    FPied->setGeometry(vue.left(), vue.bottom() + 1, vue.width(), hauteur);
    FPiedFixe->setGeometry(vue.left() - marges.left(), vue.bottom() + 1, marges.left(), hauteur);
    for (int s = 0; s < FEntete->count() && s < FPied->count(); ++s) {
        FPied->resizeSection(s, FEntete->sectionSize(s));
        FPied->setSectionHidden(s, FEntete->isSectionHidden(s));
    }
    // The footer uses the same offset as the title header: with the grid scrolled 120 pixels
    // right, the totals scroll 120 pixels too.
    FPied->setOffset(FEntete->offset());
}

void TTableauSaisie::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    FPied->setOffset(FEntete->offset());
}

// --- Current cell and selection ------------------------------------------------------------------

int TTableauSaisie::GetRowEx() const
{
    const QModelIndex courant = currentIndex();
    // The current cell's row as a grid row, fixed rows included, or -1 when there is no current
    // cell.
    return courant.isValid() ? FModele->LigneIndex(courant) : -1;
}

void TTableauSaisie::SetRowEx(int row)
{
    FModele->VerifierLigne(row);
    if (!FModele->EstLigneDonnees(row))
        return;
    // The current column is kept. With no current cell, the first visible column is used, and when
    // every column is hidden the row does not change.
    int colonne = currentIndex().isValid() ? currentIndex().column() : -1;
    if (colonne < 0)
        for (int c = 0; c < FModele->columnCount() && colonne < 0; ++c)
            if (!isColumnHidden(c))
                colonne = c;
    if (colonne < 0)
        return;
    const QModelIndex cible = FModele->index(row - FixedRows(), colonne);
    // With whole-row selection the row becomes the selection; otherwise only the target cell is
    // selected.
    selectionModel()->setCurrentIndex(
        cible, QItemSelectionModel::ClearAndSelect |
                   (SelectionLigneEntiere() ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    scrollTo(cible);
}

int TTableauSaisie::Col() const
{
    const QModelIndex courant = currentIndex();
    return courant.isValid() ? FModele->ColonneIndex(courant) : -1;
}

void TTableauSaisie::SetCol(int col)
{
    FModele->VerifierColonne(col);
    // A fixed column cannot become current, so the call does nothing.
    if (col < FixedCols())
        return;
    // With no current cell, the first view row (the first data row) is used.
    const int ligne = currentIndex().isValid() ? currentIndex().row() : 0;
    if (ligne >= FModele->rowCount())
        return;
    const QModelIndex cible = FModele->index(ligne, col - FixedCols());
    selectionModel()->setCurrentIndex(cible, QItemSelectionModel::ClearAndSelect);
    scrollTo(cible);
}

void TTableauSaisie::SetLeftCol(int col)
{
    FModele->VerifierColonne(col);
    // The scroll bar moves to the section's pixel position. A fixed column maps to section 0, and
    // a column past the last section scrolls back to 0.
    const int section = std::max(0, col - FixedCols());
    horizontalScrollBar()->setValue(section < FEntete->count() ? FEntete->sectionPosition(section) : 0);
}

QRect TTableauSaisie::Selection() const
{
    const QItemSelection selection = selectionModel()->selection();
    QRect r;
    // r is the bounding box of every range, in view coordinates (section columns and rows).
    for (const QItemSelectionRange& plage : selection)
        r |= QRect(QPoint(plage.left(), plage.top()), QPoint(plage.right(), plage.bottom()));
    // Mouse and keys select one block. Scattered cells, however they came, are no block: the rectangle around
    // them holds cells the user never chose, so the commands work on the current cell alone.
    const auto bloc = [&] {
        for (int l = r.top(); l <= r.bottom(); ++l)
            for (int c = r.left(); c <= r.right(); ++c)
                if (!selectionModel()->isSelected(FModele->index(l, c)))
                    return false;
        return true;
    };
    // Two ranges that together fill a rectangle still count as one block. Only a gap makes the
    // selection scattered, and it then falls back to the current cell.
    if (selection.size() > 1 && r.isValid() && !bloc())
        r = QRect();
    if (!r.isValid()) {
        const QModelIndex courant = currentIndex();
        if (!courant.isValid())
            return QRect();
        r = QRect(courant.column(), courant.row(), 1, 1);
    }
    // The result is shifted back to grid coordinates: with one fixed row and one fixed column,
    // view cell (0, 0) is grid cell (1, 1).
    return r.translated(FixedCols(), FixedRows());
}

int TTableauSaisie::NombreLignesSelectionnees() const
{
    const QRect r = Selection();
    return r.isValid() ? r.height() : 0;
}

void TTableauSaisie::SelectionnerCellules(int col1, int row1, int col2, int row2)
{
    const QModelIndex debut = FModele->IndexCellule(col1, row1);
    const QModelIndex fin = FModele->IndexCellule(col2, row2);
    // When either corner gives an invalid index, the call throws before the selection changes.
    if (!debut.isValid() || !fin.isValid())
        throw EErreurIntervalle(QStringLiteral("Sélection hors des cellules de données."));
    // The current cell moves to the first corner without touching the selection, which the block
    // then replaces.
    selectionModel()->setCurrentIndex(debut, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(debut, fin), QItemSelectionModel::ClearAndSelect);
}

void TTableauSaisie::DefinirSelectionLigneEntiere(bool entiere)
{
    setSelectionBehavior(entiere ? SelectRows : SelectItems);
}

// --- Editing -------------------------------------------------------------------------------------

bool TTableauSaisie::IsEditable(int col, int row) const
{
    FModele->VerifierCellule(col, row);
    // Fixed columns, non-data rows and columns without an editor are never editable. OnCanEditCell
    // starts from true and can only keep it or refuse.
    if (col < FixedCols() || !FModele->EstLigneDonnees(row) || FModele->Colonne(col).Editeur == TEditeurCellule::Aucun)
        return false;
    bool editable = true;
    // If the handler throws, the exception is dropped and editable keeps the value it had when the
    // throw happened.
    if (OnCanEditCell)
        SansErreur([&] { OnCanEditCell(row, col, editable); });
    return editable;
}

void TTableauSaisie::HideInplaceEdit()
{
    if (state() != EditingState)
        return;
    QWidget* editeur = indexWidget(currentIndex());
    if (!editeur)
        return;
    // FFermetureForcee makes closeEditor close even a refused editor, and it keeps
    // ValiderSaisieCellule from showing its warning.
    FFermetureForcee = true;
    commitData(editeur);
    closeEditor(editeur, QAbstractItemDelegate::NoHint);
    FFermetureForcee = false;
}

QString TTableauSaisie::TexteEdition(int col, int row) const
{
    QString texte = Cells(col, row);
    // The handler may replace the text the editor starts with; the cell's stored text is
    // unchanged.
    if (OnGetEditText)
        OnGetEditText(col, row, texte);
    return texte;
}

bool TTableauSaisie::ValiderSaisieCellule(int col, int row, const QString& texte)
{
    // Re-entry is blocked: a validation set off while the handlers or the warning are running
    // returns false and stores nothing.
    if (FValidationEnCours)
        return false;
    FValidationEnCours = true;
    bool resultat = false;
    Proteger([&] {
        QString valeur = texte;
        // A typed date that does not exist is refused, never turned into another one.
        QDate date;
        // A date is checked only in a date editor, and only when the text has changed and is not
        // blank, so an unchanged or cleared date always passes.
        bool valide = FModele->Colonne(col).Editeur != TEditeurCellule::Date || valeur == Cells(col, row) ||
                      valeur.trimmed().isEmpty() || AnalyserDateCellule(valeur, date);
        if (valide && OnCellValidate) {
            // A check of the owner that fails refuses the text too: its error is the message.
            try {
                OnCellValidate(col, row, valeur, valide);
            } catch (...) {
                FSaisieRefusee = true;
                // The refusal is marked before the exception goes on, so that closeEditor keeps
                // the editor open.
                throw;
            }
        }
        if (!valide) {
            FSaisieRefusee = true;
            if (!FFermetureForcee && AvertirSaisieRefusee)
                AfficherAttention(QStringLiteral("La valeur saisie n'est pas valide. Vérifiez !"));
            return;
        }
        resultat = true;
        // An unchanged text is accepted but changes nothing: the Modified flag is not set,
        // DoCellsChanged is not called and the footer is not recomputed.
        if (valeur == Cells(col, row))
            return;
        SetCells(col, row, valeur);
        SetModified(true);
        DoCellsChanged(QRect(col, row, 1, 1));
        CalcFooter(col);
    });
    FValidationEnCours = false;
    return resultat;
}

void TTableauSaisie::commitData(QWidget* editeur)
{
    if (FValidationEnCours)
        return;
    // The flag is reset before each commit so that closeEditor reads only this commit's outcome.
    FSaisieRefusee = false;
    QTableView::commitData(editeur);
}

void TTableauSaisie::closeEditor(QWidget* editeur, QAbstractItemDelegate::EndEditHint indication)
{
    if (FValidationEnCours)
        return;
    // RevertModelCache discards the typed text, so it closes even a refused editor.
    if (FSaisieRefusee && !FFermetureForcee && indication != QAbstractItemDelegate::RevertModelCache) {
        // A refused value keeps its editor open for the user to correct it.
        FSaisieRefusee = false;
        editeur->setFocus();
        return;
    }
    FSaisieRefusee = false;
    FRefusAuFocus = false;
    // With AvanceSurEntree, a submit moves on through AvancerCellule, and Qt is given NoHint so
    // that it does not also move the current cell.
    const bool avancer = AvanceSurEntree && indication == QAbstractItemDelegate::SubmitModelCache;
    // Tab in the editor of the last cell (Shift+Tab in the first) leaves the grid instead of wrapping.
    const bool sortir = (indication == QAbstractItemDelegate::EditNextItem && CelluleExtreme(true)) ||
                        (indication == QAbstractItemDelegate::EditPreviousItem && CelluleExtreme(false));
    // A Tab past the last or first cell is also passed as NoHint, so that QuitterGrille leaves the
    // grid instead of Qt wrapping to the other end.
    QTableView::closeEditor(editeur, avancer || sortir ? QAbstractItemDelegate::NoHint : indication);
    if (avancer)
        AvancerCellule();
    if (sortir)
        QuitterGrille(indication == QAbstractItemDelegate::EditNextItem);
}

bool TTableauSaisie::FermerEditeurOuvert()
{
    if (state() != EditingState)
        return true;
    if (QWidget* editeur = indexWidget(currentIndex())) {
        commitData(editeur);
        closeEditor(editeur, QAbstractItemDelegate::NoHint);
    }
    // True when no editor is left open. A refused value keeps the editor open and gives false.
    return state() != EditingState;
}

bool TTableauSaisie::eventFilter(QObject* objet, QEvent* evenement)
{
    // A press on a cell, a title, a row's header or the corner makes current, selects, ticks, sorts or drags:
    // the open editor is posted first, and a refused text keeps its cell current and stops the click, its
    // moves and release included.
    if (!objet->isWidgetType() || !FZonesClic.contains(static_cast<QWidget*>(objet)))
        return QTableView::eventFilter(objet, evenement);
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Rows that may not change are not even dragged: the press on a row's header only selects it.
        if (objet == verticalHeader()->viewport() && FDeplacementLignes) {
            // Row dragging is enabled for this press only when LignesModifiables allows it now; a
            // throw there leaves it disabled.
            bool mobiles = false;
            Proteger([&] { mobiles = LignesModifiables(); });
            verticalHeader()->setSectionsMovable(mobiles);
        }
        // A refused press sets FClicRefuse, which then swallows the press itself, the drag moves
        // that follow it and its release.
        FClicRefuse = !ValiderEditeurAuClic(evenement->type());
        break;
    case QEvent::MouseMove:
        // Moves with no button held pass on, so hovering still works after a refused press.
        if (static_cast<QMouseEvent*>(evenement)->buttons() == Qt::NoButton)
            return QTableView::eventFilter(objet, evenement);
        break;
    case QEvent::MouseButtonRelease:
        // std::exchange reads and clears the flag together, so the refusal ends with this release.
        if (!std::exchange(FClicRefuse, false))
            return QTableView::eventFilter(objet, evenement);
        evenement->accept();
        return true;
    default:
        return QTableView::eventFilter(objet, evenement);
    }
    if (!FClicRefuse)
        return QTableView::eventFilter(objet, evenement);
    evenement->accept();
    return true;
}

bool TTableauSaisie::ValiderEditeurAuClic(QEvent::Type type)
{
    // The flag set by focusInEvent is used up by this one press, whatever the editor's state.
    const bool refuseAuFocus = std::exchange(FRefusAuFocus, false);
    if (state() != EditingState)
        return true;
    // The focus coming to the grid under this press posted the editor and said the refusal; the double
    // click of a refused press is that same click.
    if (refuseAuFocus || (type == QEvent::MouseButtonDblClick && FClicRefuse))
        return false;
    bool ferme = false;
    Proteger([&] { ferme = FermerEditeurOuvert(); });
    return ferme;
}

void TTableauSaisie::focusInEvent(QFocusEvent* evenement)
{
    QTableView::focusInEvent(evenement);
    // A press anywhere on the grid (a cell, a title, a scroll bar) takes the focus from the open editor,
    // which leaves its post to the grid: it is posted here, once, before the press acts.
    if (evenement->reason() != Qt::MouseFocusReason || state() != EditingState)
        return;
    QWidget* editeur = indexWidget(currentIndex());
    if (!editeur)
        return;
    if (FClicRefuse) {
        // The double click of a refused press: its text was said refused, the editor keeps the keys.
        editeur->setFocus();
        return;
    }
    bool ferme = false;
    Proteger([&] { ferme = FermerEditeurOuvert(); });
    // This tells the press that follows, in ValiderEditeurAuClic, that the refusal was already
    // shown, so the text is not checked and reported twice.
    FRefusAuFocus = !ferme;
}

bool TTableauSaisie::BoutonAnnulation(const QWidget* controle) const
{
    const auto* bouton = qobject_cast<const TFocusBtn*>(controle);
    // A Cancel button of this window whose ModalResult is IDCANCEL. A focus move to it does not
    // store the cell.
    return bouton && bouton->Cancel() && bouton->ModalResult() == IDCANCEL && bouton->window() == window();
}

bool TTableauSaisie::CelluleExtreme(bool derniere) const
{
    const QModelIndex courant = currentIndex();
    if (!courant.isValid())
        return false;
    // extreme gives the last (or first) index that is not hidden, or -1 when all are hidden: among
    // 5 rows with rows 3 and 4 hidden, the last is 2.
    const auto extreme = [derniere](int nombre, const std::function<bool(int)>& masque) {
        for (int i = 0; i < nombre; ++i) {
            const int j = derniere ? nombre - 1 - i : i;
            if (!masque(j))
                return j;
        }
        return -1;
    };
    // The current cell is extreme only when both its row and its column are: the bottom-right
    // visible cell for Tab, the top-left for Shift+Tab.
    return courant.row() == extreme(FModele->rowCount(), [this](int l) { return isRowHidden(l); }) &&
           courant.column() == extreme(FModele->columnCount(), [this](int c) { return isColumnHidden(c); });
}

void TTableauSaisie::QuitterGrille(bool suivant)
{
    if (!FermerEditeurOuvert())
        return;
    // The next control is found from the grid itself, never from an editor (last in the focus chain).
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    // QWidget's version moves to the next control of the window and skips QTableView's
    // cell-to-cell Tab.
    QWidget::focusNextPrevChild(suivant);
}

bool TTableauSaisie::focusNextPrevChild(bool next)
{
    // Tab goes from cell to cell, and on past the last cell (back past the first) to the other controls.
    if (tabKeyNavigation() && CelluleExtreme(next)) {
        QuitterGrille(next);
        return true;
    }
    return QTableView::focusNextPrevChild(next);
}

void TTableauSaisie::AvancerCellule()
{
    const QModelIndex courant = currentIndex();
    if (!courant.isValid())
        return;
    int ligne = courant.row();
    int colonne = courant.column();
    // The move goes right to the next visible column, wrapping to column 0 of the next visible
    // row. From row 2 with row 3 hidden, it lands on row 4; past the last row the current cell
    // stays.
    do {
        if (++colonne >= FModele->columnCount()) {
            colonne = 0;
            do
                ++ligne;
            while (ligne < FModele->rowCount() && isRowHidden(ligne));
            if (ligne >= FModele->rowCount())
                return;
        }
    } while (isColumnHidden(colonne));
    setCurrentIndex(FModele->index(ligne, colonne));
}

void TTableauSaisie::BasculerCocheUtilisateur(int col, int row)
{
    Proteger([&] {
        if (!IsEditable(col, row))
            return;
        // Any text other than CheckTrue, an empty cell included, counts as unticked and becomes
        // CheckTrue.
        const bool etat = Cells(col, row) != CheckTrue;
        SetCells(col, row, etat ? CheckTrue : CheckFalse);
        SetModified(true);
        if (OnCheckBoxClick)
            OnCheckBoxClick(col, row, etat);
        CalcFooter(col);
    });
}

void TTableauSaisie::ClicBoutonCellule(int col, int row, QLineEdit* edition)
{
    Proteger([&] {
        // The button's command works on the row as stored: what is typed reaches the cell first, the editor
        // staying open for what the command gives back; a refused text stops it there.
        const QPointer<QLineEdit> garde(edition);
        // Only an editor open on the current cell is committed; the line edit has to be a direct
        // child of it.
        if (QWidget* editeur = edition->parentWidget(); editeur && editeur == indexWidget(currentIndex())) {
            commitData(editeur);
            if (std::exchange(FSaisieRefusee, false)) {
                // If the commit deleted the line edit, the guard is null, so the focus is not
                // touched and the command does not run.
                if (garde)
                    edition->setFocus();
                return;
            }
        }
        if (!garde)
            return;
        QString valeur = edition->text();
        if (OnEllipsClick)
            OnEllipsClick(col, row, valeur);
        // The value the handler gives back only replaces the editor's text; the cell is not
        // written here.
        edition->setText(valeur);
    });
}

// --- Painting and state --------------------------------------------------------------------------

void TTableauSaisie::BeginUpdate()
{
    // Nested calls are counted. The first BeginUpdate turns updates off, the matching last
    // EndUpdate turns them back on, and an extra EndUpdate is ignored.
    if (FMiseAJour++ == 0)
        setUpdatesEnabled(false);
}

void TTableauSaisie::EndUpdate()
{
    if (FMiseAJour > 0 && --FMiseAJour == 0) {
        setUpdatesEnabled(true);
        viewport()->update();
    }
}

void TTableauSaisie::DefinirBandes(bool actives, const QColor& paire, const QColor& impaire)
{
    FBandes = actives;
    FBandePaire = paire;
    FBandeImpaire = impaire;
    viewport()->update();
}

void TTableauSaisie::DefinirDeplacementLignes(bool actif)
{
    FDeplacementLignes = actif;
    verticalHeader()->setSectionsMovable(actif);
}

// --- What the model asks -------------------------------------------------------------------------

void TTableauSaisie::AspectCellule(int col, int ligne, TAspectCellule& aspect) const
{
    // Later colours win: the band, then the column's colour, then the row's, and OnGetCellColor
    // last. Bands count from the first data row, which therefore always takes the even colour.
    if (FBandes)
        aspect.Fond = (ligne - StartRow()) % 2 == 0 ? FBandePaire : FBandeImpaire;
    const TColonneTableau& colonne = FModele->Colonne(col);
    if (colonne.Couleur.isValid())
        aspect.Fond = colonne.Couleur;
    if (const QColor c = FModele->CouleurLigne(ligne); c.isValid())
        aspect.Fond = c;
    if (const QColor c = FModele->CouleurTexteLigne(ligne); c.isValid())
        aspect.Texte = c;
    if (const std::optional<QFont> police = FModele->PoliceLigne(ligne))
        aspect.Police = police;
    if (OnGetCellColor)
        SansErreur([&] { OnGetCellColor(ligne, col, aspect); });
}

bool TTableauSaisie::CelluleEditable(int col, int ligne) const
{
    return IsEditable(col, ligne);
}

QString TTableauSaisie::BulleCellule(int col, int ligne) const
{
    QString bulle;
    if (OnGridHint)
        SansErreur([&] { OnGridHint(ligne, col, bulle); });
    return bulle;
}

bool TTableauSaisie::CelluleCochee(int col, int ligne) const
{
    // A cell is ticked only when its text equals CheckTrue exactly.
    return FModele->Texte(col, ligne) == CheckTrue;
}

void TTableauSaisie::BasculerCoche(int col, int ligne)
{
    BasculerCocheUtilisateur(col, ligne);
}

void TTableauSaisie::Proteger(const std::function<void()>& action)
{
    ExecuterProtege(action);
}

void EcrireIndexLigne(TTableauSaisie* grille, int row, int valeur)
{
    EcrireIndexLigne(grille->Modele(), row, valeur);
}
