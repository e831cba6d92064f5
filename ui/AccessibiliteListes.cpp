#include "AccessibiliteListes.h"

#include "AccessibiliteControles.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <QTreeView>

#include <utility>

namespace
{
class TAccessibleListe : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TAccessibleListe(QComboBox* liste) : QAccessibleWidget(liste, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Valeur();
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (const QString nom = NomParLibelle(Liste()); !nom.isEmpty())
            return nom;
        // Neither: what Qt says of it.
        return Valeur().isEmpty() ? QAccessibleWidget::text(t) : Valeur();
    }

    int childCount() const override { return Liste()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(Liste()->view());
        if (index == 1 && Liste()->lineEdit())
            return QAccessible::queryAccessibleInterface(Liste()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        if (!enfant)
            return -1;
        if (enfant->object() == Liste()->view())
            return 0;
        return Liste()->lineEdit() && enfant->object() == Liste()->lineEdit() ? 1 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Liste()->view()->isVisible();
        s.editable = Liste()->isEditable();
        return s;
    }

    QStringList actionNames() const override
    {
        return ActionAccessiblePermise(Liste()) ? QStringList{showMenuAction(), pressAction()} : QStringList();
    }
    QString localizedActionDescription(const QString& action) const override
    {
        return action == showMenuAction() || action == pressAction() ? QStringLiteral("Ouvrir la liste") : QString();
    }
    void doAction(const QString& action) override
    {
        if (!actionNames().contains(action))
            return;
        // As a click on the list: once the call has returned.
        ExecuterApresAppel(Liste(), [liste = Liste()] {
            if (liste->view()->isVisible())
                liste->hidePopup();
            else
                liste->showPopup();
        });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && !Liste()->lineEdit())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text of a list the user cannot type in: its current item, read only.
    void selection(int, int* debut, int* fin) const override { *debut = *fin = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int debut, int fin) const override { return Valeur().mid(debut, fin - debut); }
    int characterCount() const override { return int(Valeur().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* debut, int* fin) const override
    {
        *debut = 0;
        *fin = characterCount();
        return {};
    }

private:
    QComboBox* Liste() const { return static_cast<QComboBox*>(widget()); }
    QString Valeur() const { return Liste()->lineEdit() ? Liste()->lineEdit()->text() : Liste()->currentText(); }
};

// ---- The views of items: lists and grids ------------------------------------------------------------------

// An item's action is the click on it, run through the view's own mouse handlers: they make the item current,
// select what a click selects, tick a tick cell, post an open editor, and open the editor of the current cell,
// as for the mouse. Qt's own action adds the item to the selection or takes it out, whatever the view allows,
// and leaves the current item where it was: the commands then work on items the user never chose.

/// The drop-down list whose items `vue` shows; nullptr for any other view.
QComboBox* ListeDeroulanteDe(const QAbstractItemView* vue)
{
    for (QWidget* parent = vue->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* liste = qobject_cast<QComboBox*>(parent))
            return liste->view() == vue ? liste : nullptr;
    return nullptr;
}

/// The model's index of the item that Qt's interface `qt` describes (a cell, a list's item, a tree's item).
QModelIndex IndexElement(const QAbstractItemView* vue, QAccessibleInterface* qt)
{
    QAccessibleTableCellInterface* cellule = qt ? qt->tableCellInterface() : nullptr;
    if (!cellule || !vue->model())
        return {};
    const int ligne = cellule->rowIndex();
    const int colonne = cellule->columnIndex();
    if (const auto* arbre = qobject_cast<const QTreeView*>(vue)) {
        // A tree counts its rows as they show, the children of the open items among them.
        QModelIndex index = arbre->model()->index(0, 0, arbre->rootIndex());
        while (index.isValid() && arbre->isRowHidden(index.row(), index.parent()))
            index = index.siblingAtRow(index.row() + 1);
        for (int i = 0; index.isValid() && i < ligne; ++i)
            index = arbre->indexBelow(index);
        return index.isValid() ? index.siblingAtColumn(colonne) : QModelIndex();
    }
    return vue->model()->index(ligne, colonne, vue->rootIndex());
}

/// Gives the focus as a press of the mouse at `position` of `cible` does: to the first of it and its parents
/// that takes the focus on a click, unless one on the way holds it. Within `vue` already (an editor open in
/// it), the focus stays: the view's press posts the editor itself, once, as it does for the mouse.
void DonnerFocusAuClic(QAbstractItemView* vue, QWidget* cible, QPoint position)
{
    if (const QWidget* focus = QApplication::focusWidget(); focus && (focus == vue || vue->isAncestorOf(focus)))
        return;
    if (!cible->isActiveWindow())
        cible->activateWindow();
    for (QWidget* w = cible; w; w = w->parentWidget()) {
        if (w->isEnabled() && w->rect().contains(position) && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        const QWidget* tenant = w->focusProxy() ? w->focusProxy() : w;
        if (w->isWindow() || tenant->hasFocus())
            return;
        position += w->pos();
    }
}

/// A click of the left button at `position` of `cible`, part of `vue`: the focus given as a click gives it,
/// then the press and the release.
void CliquerA(QAbstractItemView* vue, QWidget* cible, QPoint position)
{
    const QPointer<QWidget> garde(cible);
    DonnerFocusAuClic(vue, cible, position);
    // Leaving a field may have said something meanwhile, and closed or held the window.
    if (!garde || !ActionAccessiblePermise(garde))
        return;
    const QPointF local(position);
    const QPointF global(cible->mapToGlobal(position));
    QMouseEvent appui(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cible, &appui);
    if (!garde)
        return;
    QMouseEvent relache(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cible, &relache);
}

/// Does what a click on the item `index` of `vue` does; nothing when the item cannot show (a hidden row or
/// column, a closed branch).
void CliquerElement(QAbstractItemView* vue, const QModelIndex& index)
{
    if (!index.isValid() || index.model() != vue->model())
        return;
    if (ListeDeroulanteDe(vue)) {
        // An open list takes a release that comes soon after it opened as the end of the click that opened it:
        // the keyboard's way chooses the item and closes the list alike.
        if (!(index.flags() & Qt::ItemIsEnabled))
            return;
        vue->setCurrentIndex(index);
        QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(vue, &entree);
        return;
    }
    vue->scrollTo(index);
    const QRect zone = vue->visualRect(index) & vue->viewport()->rect();
    if (!zone.isEmpty())
        CliquerA(vue, vue->viewport(), zone.center());
}

/// A click on the header of row `ligne` of `grille`, the row brought into sight first.
void CliquerEnteteLigne(QTableView* grille, int ligne)
{
    QHeaderView* entete = grille->verticalHeader();
    if (!entete->isVisible() || ligne >= entete->count() || entete->isSectionHidden(ligne))
        return;
    if (const int colonne = grille->columnAt(0); colonne >= 0)
        grille->scrollTo(grille->model()->index(ligne, colonne, grille->rootIndex()));
    const QRect section(0, entete->sectionViewportPosition(ligne), entete->viewport()->width(),
                        entete->sectionSize(ligne));
    const QRect zone = section & entete->viewport()->rect();
    if (!zone.isEmpty())
        CliquerA(grille, entete->viewport(), zone.center());
}

/// The first item that shows of row `numero` (Vertical) or column `numero` (Horizontal) of `vue`, found
/// through Qt's table interface of the view.
QModelIndex PremierElementVisible(QAbstractItemView* vue, QAccessibleTableInterface* table, Qt::Orientation sens,
                                  int numero)
{
    const int nombre = sens == Qt::Vertical ? table->columnCount() : table->rowCount();
    for (int i = 0; i < nombre; ++i) {
        QAccessibleInterface* qt = sens == Qt::Vertical ? table->cellAt(numero, i) : table->cellAt(i, numero);
        const QModelIndex index = IndexElement(vue, qt);
        if (index.isValid() && !vue->visualRect(index).isEmpty())
            return index;
    }
    return {};
}

/// Hands every question to the interface Qt made, kept by its id in Qt's cache (Qt's own classes for the
/// views and their items are not public).
class TRelaisAccessible : public QAccessibleInterface
{
public:
    explicit TRelaisAccessible(QAccessibleInterface* qt) : FQt(QAccessible::uniqueId(qt)) {}

    QAccessibleInterface* Natif() const { return QAccessible::accessibleInterface(FQt); }

    bool isValid() const override { return Natif() && Natif()->isValid(); }
    QObject* object() const override { return Natif() ? Natif()->object() : nullptr; }
    QWindow* window() const override { return Natif() ? Natif()->window() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation filtre = QAccessible::AllRelations) const override
    {
        return Natif() ? Natif()->relations(filtre) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
    }
    QAccessibleInterface* focusChild() const override { return Natif() ? Natif()->focusChild() : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override { return Natif() ? Natif()->childAt(x, y) : nullptr; }
    QAccessibleInterface* parent() const override { return Natif() ? Natif()->parent() : nullptr; }
    QAccessibleInterface* child(int index) const override { return Natif() ? Natif()->child(index) : nullptr; }
    int childCount() const override { return Natif() ? Natif()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        return Natif() ? Natif()->indexOfChild(enfant) : -1;
    }
    QString text(QAccessible::Text t) const override { return Natif() ? Natif()->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString& texte) override
    {
        if (Natif())
            Natif()->setText(t, texte);
    }
    QRect rect() const override { return Natif() ? Natif()->rect() : QRect(); }
    QAccessible::Role role() const override { return Natif() ? Natif()->role() : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State etat;
        if (Natif())
            etat = Natif()->state();
        else
            etat.invalid = true;
        return etat;
    }
    QColor foregroundColor() const override { return Natif() ? Natif()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return Natif() ? Natif()->backgroundColor() : QColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return Natif() ? Natif()->interface_cast(type) : nullptr;
    }
    void virtual_hook(int id, void* donnees) override
    {
        if (Natif())
            Natif()->virtual_hook(id, donnees);
    }

protected:
    QAccessible::Id FQt;
};

/// An item of a list or a grid (a cell, a header). Its actions (Qt's "Toggle") are its click, run once the
/// call has returned and only on a view the user can reach.
class TAccessibleElement : public TRelaisAccessible, public TRelaisActions
{
public:
    TAccessibleElement(QAbstractItemView* vue, QAccessibleInterface* qt) : TRelaisAccessible(qt), FVue(vue) {}

    bool isValid() const override { return FVue && TRelaisAccessible::isValid(); }

    QAccessible::State state() const override
    {
        QAccessible::State etat = TRelaisAccessible::state();
        etat.disabled = etat.disabled || !FVue || !FVue->isEnabled();
        return etat;
    }

    void setText(QAccessible::Text t, const QString& texte) override
    {
        if (ActionAccessiblePermise(FVue))
            TRelaisAccessible::setText(t, texte);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return ActionsRelayees() ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
        return TRelaisAccessible::interface_cast(type);
    }

    void doAction(const QString& action) override
    {
        if (!actionNames().contains(action))
            return;
        // The item asked for, wherever the rows move before the click.
        ExecuterApresAppel(FVue, [vue = FVue, element = QPersistentModelIndex(IndexElement(FVue, Natif()))] {
            if (vue)
                CliquerElement(vue, element);
        });
    }

protected:
    QAccessibleActionInterface* ActionsRelayees() const override
    {
        return Natif() ? Natif()->actionInterface() : nullptr;
    }
    const QWidget* ControleDesActions() const override { return FVue; }

private:
    QPointer<QAbstractItemView> FVue;
};

/// A list, a grid or a tree as Qt describes it, but for its items, which are ours (TAccessibleElement),
/// and for the selection of rows and columns, which acts as the items' actions do.
class TAccessibleVue : public TRelaisAccessible, public QAccessibleTableInterface
{
public:
    TAccessibleVue(QAbstractItemView* vue, QAccessibleInterface* qt) : TRelaisAccessible(qt), FVue(vue)
    {
        // Qt's cache frees this interface with the view; Qt's own goes with it here.
        QObject::connect(vue, &QObject::destroyed, [id = FQt]() {
            if (QCoreApplication::instance() && QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
        });
    }
    ~TAccessibleVue() override
    {
        for (QAccessible::Id id : std::as_const(FElements))
            if (QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return FVue && TRelaisAccessible::isValid(); }
    QObject* object() const override { return FVue; }
    QAccessibleInterface* focusChild() const override { return Element(TRelaisAccessible::focusChild()); }
    QAccessibleInterface* childAt(int x, int y) const override { return Element(TRelaisAccessible::childAt(x, y)); }
    QAccessibleInterface* child(int index) const override { return Element(TRelaisAccessible::child(index)); }
    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        return TRelaisAccessible::indexOfChild(DeQt(enfant));
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return Table() ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
        return TRelaisAccessible::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return Table() ? Element(Table()->caption()) : nullptr; }
    QAccessibleInterface* summary() const override { return Table() ? Element(Table()->summary()) : nullptr; }
    QAccessibleInterface* cellAt(int ligne, int colonne) const override
    {
        return Table() ? Element(Table()->cellAt(ligne, colonne)) : nullptr;
    }
    int selectedCellCount() const override { return Table() ? Table()->selectedCellCount() : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cellules;
        if (Table())
            for (QAccessibleInterface* cellule : Table()->selectedCells())
                cellules << Element(cellule);
        return cellules;
    }
    QString columnDescription(int colonne) const override
    {
        return Table() ? Table()->columnDescription(colonne) : QString();
    }
    QString rowDescription(int ligne) const override { return Table() ? Table()->rowDescription(ligne) : QString(); }
    int selectedColumnCount() const override { return Table() ? Table()->selectedColumnCount() : 0; }
    int selectedRowCount() const override { return Table() ? Table()->selectedRowCount() : 0; }
    int columnCount() const override { return Table() ? Table()->columnCount() : 0; }
    int rowCount() const override { return Table() ? Table()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return Table() ? Table()->selectedColumns() : QList<int>(); }
    QList<int> selectedRows() const override { return Table() ? Table()->selectedRows() : QList<int>(); }
    bool isColumnSelected(int colonne) const override { return Table() && Table()->isColumnSelected(colonne); }
    bool isRowSelected(int ligne) const override { return Table() && Table()->isRowSelected(ligne); }

    bool selectRow(int ligne) override { return Selectionner(Qt::Vertical, ligne); }
    bool selectColumn(int colonne) override { return Selectionner(Qt::Horizontal, colonne); }
    bool unselectRow(int ligne) override { return Deselectionner(Qt::Vertical, ligne); }
    bool unselectColumn(int colonne) override { return Deselectionner(Qt::Horizontal, colonne); }

    void modelChange(QAccessibleTableModelChangeEvent* evenement) override
    {
        if (Table())
            Table()->modelChange(evenement);
        // The items whose interface Qt dropped are gone from the view.
        for (auto i = FElements.begin(); i != FElements.end();) {
            if (QAccessible::accessibleInterface(i.key())) {
                ++i;
                continue;
            }
            if (QAccessible::accessibleInterface(i.value()))
                QAccessible::deleteAccessibleInterface(i.value());
            i = FElements.erase(i);
        }
    }

private:
    QAccessibleTableInterface* Table() const { return Natif() ? Natif()->tableInterface() : nullptr; }

    /// Ours for Qt's interface of an item, made once.
    QAccessibleInterface* Element(QAccessibleInterface* qt) const
    {
        if (!qt || !FVue)
            return qt;
        const QAccessible::Id idQt = QAccessible::uniqueId(qt);
        if (QAccessibleInterface* connu = QAccessible::accessibleInterface(FElements.value(idQt)))
            return connu;
        auto* element = new TAccessibleElement(FVue, qt);
        FElements.insert(idQt, QAccessible::registerAccessibleInterface(element));
        return element;
    }

    /// Qt's interface behind one of ours, which Qt's view asks of its items.
    static const QAccessibleInterface* DeQt(const QAccessibleInterface* element)
    {
        auto* notre = dynamic_cast<const TAccessibleElement*>(element);
        return notre ? notre->Natif() : element;
    }

    /// Whether row or column `numero` of the view exists (Qt's interface complains of any other).
    bool Existe(Qt::Orientation sens, int numero) const
    {
        return numero >= 0 && numero < (sens == Qt::Vertical ? Table()->rowCount() : Table()->columnCount());
    }

    /// The selection of a whole row or column, as the mouse makes it: where the view's item is its whole row
    /// (a list, a grid that selects rows), a click on the row's item; in a grid of cells, a click on the row's
    /// header. Refused elsewhere: a column's title sorts the grids that can be sorted.
    bool Selectionner(Qt::Orientation sens, int numero)
    {
        if (!Table() || !ActionAccessiblePermise(FVue) || FVue->selectionMode() == QAbstractItemView::NoSelection ||
            !Existe(sens, numero))
            return false;
        const QAbstractItemView::SelectionBehavior comportement = FVue->selectionBehavior();
        const bool elementEntier = sens == Qt::Vertical
                                       ? comportement == QAbstractItemView::SelectRows || Table()->columnCount() == 1
                                       : comportement == QAbstractItemView::SelectColumns;
        if (elementEntier) {
            const QPersistentModelIndex element = PremierElementVisible(FVue, Table(), sens, numero);
            if (!element.isValid())
                return false;
            ExecuterApresAppel(FVue, [vue = FVue, element] {
                if (vue)
                    CliquerElement(vue, element);
            });
            return true;
        }
        auto* grille = qobject_cast<QTableView*>(FVue.data());
        QHeaderView* entete = grille ? grille->verticalHeader() : nullptr;
        if (sens != Qt::Vertical || !entete || !entete->isVisible() || !entete->sectionsClickable() ||
            comportement == QAbstractItemView::SelectColumns ||
            FVue->selectionMode() == QAbstractItemView::SingleSelection || entete->isSectionHidden(numero))
            return false;
        ExecuterApresAppel(FVue, [grille = QPointer<QTableView>(grille), numero] {
            if (grille)
                CliquerEnteteLigne(grille, numero);
        });
        return true;
    }

    /// A row or a column taken out of the selection leaves the current item alone selected, as the mouse
    /// leaves it; refused when the current item is in it, which mouse and keys always keep selected.
    bool Deselectionner(Qt::Orientation sens, int numero)
    {
        if (!Table() || !ActionAccessiblePermise(FVue) || !Existe(sens, numero))
            return false;
        const QModelIndex element =
            IndexElement(FVue, sens == Qt::Vertical ? Table()->cellAt(numero, 0) : Table()->cellAt(0, numero));
        if (!element.isValid())
            return false;
        const QModelIndex courant = FVue->currentIndex();
        const auto dedans = [sens, element](const QModelIndex& index) {
            return sens == Qt::Vertical ? index.row() == element.row() && index.parent() == element.parent()
                                        : index.column() == element.column();
        };
        QItemSelectionModel* selection = FVue->selectionModel();
        const bool selectionnee = sens == Qt::Vertical
                                      ? selection->rowIntersectsSelection(element.row(), element.parent())
                                      : selection->columnIntersectsSelection(element.column(), FVue->rootIndex());
        if (!selectionnee)
            return true;
        if (!courant.isValid() || dedans(courant))
            return false;
        ExecuterApresAppel(FVue, [vue = FVue, courant = QPersistentModelIndex(courant)] {
            if (!vue || !courant.isValid() || vue->currentIndex() != courant)
                return;
            QItemSelectionModel::SelectionFlags mode = QItemSelectionModel::ClearAndSelect;
            if (vue->selectionBehavior() == QAbstractItemView::SelectRows)
                mode |= QItemSelectionModel::Rows;
            else if (vue->selectionBehavior() == QAbstractItemView::SelectColumns)
                mode |= QItemSelectionModel::Columns;
            vue->selectionModel()->select(courant, mode);
        });
        return true;
    }

    QPointer<QAbstractItemView> FVue;
    mutable QHash<QAccessible::Id, QAccessible::Id> FElements;
};

QAccessibleInterface* FabriqueListes(const QString& classe, QObject* objet)
{
    // Only the platform's own list: a class of its own may describe itself.
    if (classe == QLatin1String("QComboBox"))
        if (auto* liste = qobject_cast<QComboBox*>(objet))
            return new TAccessibleListe(liste);
    auto* vue = qobject_cast<QAbstractItemView*>(objet);
    if (!vue || !(qobject_cast<QListView*>(vue) || qobject_cast<QTableView*>(vue) || qobject_cast<QTreeView*>(vue)))
        return nullptr;
    // Qt's description is asked for through the same query, which comes back here: that inner call lets
    // the factories after this one answer.
    static const QObject* enCours = nullptr;
    if (objet == enCours)
        return nullptr;
    const QObject* precedent = std::exchange(enCours, objet);
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(objet);
    enCours = precedent;
    return qt && qt->tableInterface() ? new TAccessibleVue(vue, qt) : nullptr;
}
} // namespace

void InstallerAccessibiliteListes()
{
    static const bool installe = [] {
        QAccessible::installFactory(FabriqueListes);
        return true;
    }();
    Q_UNUSED(installe);
}
