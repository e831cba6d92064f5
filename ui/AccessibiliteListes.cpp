#include "AccessibiliteListes.h"

#include "AccessibiliteControles.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QLineEdit>
#include <QListView>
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

/// An item of a list or a grid (a cell, a header). Qt's "Toggle" selects it or not at once, whatever
/// holds the view: here it acts as a click does, once the call has returned and only on a view the user
/// can reach.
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
        ExecuterApresAppel(FVue, [id = FQt, action] {
            QAccessibleInterface* qt = QAccessible::accessibleInterface(id);
            if (QAccessibleActionInterface* actions = qt ? qt->actionInterface() : nullptr)
                actions->doAction(action);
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

    bool selectRow(int ligne) override { return Selectionner(&QAccessibleTableInterface::selectRow, ligne); }
    bool selectColumn(int colonne) override { return Selectionner(&QAccessibleTableInterface::selectColumn, colonne); }
    bool unselectRow(int ligne) override { return Selectionner(&QAccessibleTableInterface::unselectRow, ligne); }
    bool unselectColumn(int colonne) override
    {
        return Selectionner(&QAccessibleTableInterface::unselectColumn, colonne);
    }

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

    bool Selectionner(bool (QAccessibleTableInterface::*selection)(int), int index)
    {
        if (!Table() || !ActionAccessiblePermise(FVue))
            return false;
        ExecuterApresAppel(FVue, [id = FQt, selection, index] {
            QAccessibleInterface* qt = QAccessible::accessibleInterface(id);
            if (QAccessibleTableInterface* table = qt ? qt->tableInterface() : nullptr)
                (table->*selection)(index);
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
