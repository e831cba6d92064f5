/*
 * Exposes each tab strip to Qt's accessibility layer as a page-tab list. Its children are first
 * one page-tab interface per tab, then the strip's real child widgets, shifted past them. The
 * installed factory builds the list interface. The list creates each tab interface on first
 * request and keeps its registered id by tab index. A tab creates its tick check box the same way,
 * and each owner deletes what it registered. Actions queue the click through ExecuterApresAppel
 * and check the tab again when it runs, while the two Signaler functions raise the Selection and
 * state-change events that keep a screen reader current.
 */
#include "AccessibiliteOnglets.h"

#include "AccessibiliteControles.h"
#include "DessinControles.h"
#include "GSTabs.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace
{
// Whether the tab's image is a tick that the accessibility layer shows as a check box.
bool CocheExposee(const TGSCustomTabs* bande, int index)
{
    // The tick is exposed only when the strip has a ticked image index and a name for the tick,
    // and this tab's image may be changed.
    return bande->ImageCochee() >= 0 && !bande->NomCocheImage().isEmpty() && bande->ImageModifiable(index);
}

// Whether the user can click the tab: the strip is reachable (shown, enabled, not held by a modal window)
// and the tab shows and may be selected.
bool OngletAccessible(const TGSCustomTabs* bande, int index)
{
    // The index is bounds-checked before TabRect and CanShowTab are asked; a tab whose rectangle
    // is empty counts as not shown, so it cannot be clicked.
    return bande && ActionAccessiblePermise(bande) && index >= 0 && index < bande->Tabs().Count() &&
           bande->CanShowTab(index) && !bande->TabRect(index).isEmpty();
}

// The tick drawn in a tab: a check box inside the page tab.
class TAccessibleCocheOnglet : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // FOnglet is the owning tab's interface; that tab deletes this check box in its destructor, so
    // the pointer is never left behind it.
    TAccessibleCocheOnglet(TGSCustomTabs* bande, int index, QAccessibleInterface* onglet)
        : FBande(bande), FIndex(index), FOnglet(onglet)
    {
    }

    // Evaluated on every call, so the check box turns invalid as soon as the tab stops exposing a
    // tick or the strip is destroyed (the QPointer becomes null).
    bool isValid() const override { return FBande && CocheExposee(FBande, FIndex); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FOnglet->window(); }
    QAccessibleInterface* parent() const override { return FOnglet; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? FBande->NomCocheImage() : QString();
    }

    QRect rect() const override
    {
        if (!isValid() || !FBande->Images())
            return {};
        // The tick takes the leading part of the tab: from its top-left corner, the tab margin
        // plus one image width wide, the tab's full height; e.g. a margin of 4 with 16-pixel
        // images gives a box 20 pixels wide.
        const QRect onglet = FOnglet->rect();
        return onglet.isEmpty()
                   ? QRect()
                   : QRect(onglet.topLeft(), QSize(FBande->TabMargin() + FBande->Images()->Width(), onglet.height()));
    }

    QAccessible::State state() const override
    {
        // Starting from the tab's state makes visibility and availability follow the tab;
        // selection belongs to the tab and is dropped, and the box reads checked when the tab's
        // image index equals the ticked image.
        QAccessible::State s = FOnglet->state();
        s.selectable = false;
        s.selected = false;
        s.checkable = true;
        s.checked = isValid() && FBande->GetImageIndex(FIndex) == FBande->ImageCochee();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        // Toggle and Press both toggle the tick, and are offered only while the tab could be
        // clicked.
        return isValid() && OngletAccessible(FBande, FIndex) ? QStringList{toggleAction(), pressAction()}
                                                             : QStringList();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override
    {
        // Refuses any action not offered at this moment, including one that became unavailable
        // since the client listed the actions.
        if (!actionNames().contains(action))
            return;
        // As a click on the tick: once the call has returned (the tab's change may ask a question).
        ExecuterApresAppel(FBande, [bande = FBande, index = FIndex] {
            // Checked again when the deferred call runs, since the strip may have been destroyed,
            // hidden or changed in between; the captured QPointer turns a destroyed strip into
            // null.
            if (OngletAccessible(bande, index) && CocheExposee(bande, index))
                bande->BasculerImage(index);
        });
    }

private:
    QPointer<TGSCustomTabs> FBande;
    int FIndex;
    QAccessibleInterface* FOnglet;
};

// One page tab of the strip, known only by its index; it stays valid while that index is below the
// tab count.
class TAccessibleOnglet : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TAccessibleOnglet(TGSCustomTabs* bande, int index) : FBande(bande), FIndex(index) {}
    ~TAccessibleOnglet() override
    {
        // Deleting through the registry releases the id together with the object.
        if (FCoche)
            QAccessible::deleteAccessibleInterface(FCoche);
    }

    bool isValid() const override { return FBande && FIndex < FBande->Tabs().Count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    // Looked up on each call, so it is the strip's registered interface, which
    // TAccessibleOnglets::indexOfChild compares with itself.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FBande); }
    int childCount() const override { return isValid() && CocheExposee(FBande, FIndex) ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        // Only child 0 exists, and only while the tick is exposed. It is created and registered on
        // first request, and later calls return the same interface through its id; FCoche is
        // mutable because child is const.
        if (index != 0 || childCount() == 0)
            return nullptr;
        if (!FCoche)
            FCoche = QAccessible::registerAccessibleInterface(
                new TAccessibleCocheOnglet(FBande, FIndex, const_cast<TAccessibleOnglet*>(this)));
        return QAccessible::accessibleInterface(FCoche);
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        return enfant && FCoche && enfant == QAccessible::accessibleInterface(FCoche) ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Description))
            return {};
        // The same caption, without its accelerator, serves as both name and description.
        return TexteSansAccelerateur(FBande->Tabs()[FIndex]);
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = FBande->TabRect(FIndex);
        // TabRect is in the strip's coordinates while accessibility rectangles are on the screen,
        // hence the mapping of its corner.
        return r.isEmpty() ? QRect() : QRect(FBande->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.selected = FBande->TabIndex() == FIndex;
        // A tab of a hidden strip, or one with an empty rectangle, reads as invisible; a tab that
        // cannot be shown reads as disabled.
        s.invisible = !FBande->isVisible() || FBande->TabRect(FIndex).isEmpty();
        s.disabled = !FBande->isEnabled() || !FBande->CanShowTab(FIndex);
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        return isValid() && OngletAccessible(FBande, FIndex) ? QStringList{pressAction()} : QStringList();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override
    {
        if (!actionNames().contains(action))
            return;
        // Selecting the tab is deferred as a click would be, and happens only if the tab can still
        // be clicked by then.
        ExecuterApresAppel(FBande, [bande = FBande, index = FIndex] {
            if (OngletAccessible(bande, index))
                bande->SetTabIndex(index);
        });
    }

    int Index() const { return FIndex; }

private:
    QPointer<TGSCustomTabs> FBande;
    int FIndex;
    mutable QAccessible::Id FCoche = 0;
};

class TAccessibleOnglets : public QAccessibleWidget
{
public:
    explicit TAccessibleOnglets(TGSCustomTabs* bande) : QAccessibleWidget(bande, QAccessible::PageTabList) {}
    ~TAccessibleOnglets() override
    {
        // Each tab interface that child registered is deleted here through its id.
        for (QAccessible::Id id : std::as_const(FOnglets))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Onglets() + QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0)
            return nullptr;
        // Indexes past the tabs go to QAccessibleWidget, shifted back; e.g. with 3 tabs, child 4
        // is the widget's child 1.
        if (index >= Onglets())
            return QAccessibleWidget::child(index - Onglets());
        // Tab interfaces are made once per index and kept by id, so a second request for the same
        // index returns the same object.
        if (const auto trouve = FOnglets.constFind(index); trouve != FOnglets.cend())
            return QAccessible::accessibleInterface(*trouve);
        auto* onglet = new TAccessibleOnglet(Bande(), index);
        FOnglets.insert(index, QAccessible::registerAccessibleInterface(onglet));
        return onglet;
    }

    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        // The cast relies on a page tab whose parent is this list being a TAccessibleOnglet, whose
        // index is then read directly.
        if (enfant && enfant->role() == QAccessible::PageTab && enfant->parent() == this)
            return static_cast<const TAccessibleOnglet*>(enfant)->Index();
        const int index = QAccessibleWidget::indexOfChild(enfant);
        // The real child widgets' indexes are shifted past the tabs, mirroring child.
        return index < 0 ? -1 : index + Onglets();
    }

    QString text(QAccessible::Text t) const override
    {
        // The value is the selected tab's caption; with no tab selected (TabIndex below 0) the
        // widget's own text is used.
        if (t == QAccessible::Value && Bande()->TabIndex() >= 0)
            return TexteSansAccelerateur(Bande()->Tabs()[Bande()->TabIndex()]);
        return QAccessibleWidget::text(t);
    }

    void doAction(const QString& action) override
    {
        // Only focusing is handled, only when it is offered and the strip is reachable, and the
        // focus is given after the call returns.
        if (action == setFocusAction() && actionNames().contains(action) && ActionAccessiblePermise(Bande()))
            DonnerFocusApresAppel(Bande());
    }

private:
    // The cast holds because the factory builds this interface only for a TGSCustomTabs.
    TGSCustomTabs* Bande() const { return static_cast<TGSCustomTabs*>(widget()); }
    int Onglets() const { return Bande()->Tabs().Count(); }

    mutable QHash<int, QAccessible::Id> FOnglets;
};

QAccessibleInterface* FabriqueOnglets(const QString&, QObject* objet)
{
    if (auto* bande = qobject_cast<TGSCustomTabs*>(objet))
        return new TAccessibleOnglets(bande);
    // Returning null for any other object leaves it to Qt's other factories.
    return nullptr;
}
} // namespace

void InstallerAccessibiliteOnglets()
{
    // The static's initializer runs once, so the calls from every strip's constructor install the
    // factory a single time.
    static const bool installe = [] {
        QAccessible::installFactory(FabriqueOnglets);
        return true;
    }();
    Q_UNUSED(installe);
}

void SignalerOngletSelectionne(TGSCustomTabs* bande, int index)
{
    // Nothing is built or sent when no accessibility client is active, or when no tab is given
    // (negative index).
    if (!QAccessible::isActive() || index < 0)
        return;
    QAccessibleEvent evenement(bande, QAccessible::Selection);
    // The child index equals the tab index because tabs come first among the list's children.
    evenement.setChild(index);
    QAccessible::updateAccessibility(&evenement);
}

void SignalerImageOnglet(TGSCustomTabs* bande, int index)
{
    if (!QAccessible::isActive() || index < 0)
        return;
    // Asking for the tab and its child 0 creates those interfaces if needed; child 0 is null when
    // the tab exposes no tick, and then nothing is sent.
    QAccessibleInterface* onglet = QAccessible::queryAccessibleInterface(bande)->child(index);
    if (QAccessibleInterface* coche = onglet ? onglet->child(0) : nullptr) {
        QAccessible::State change;
        // In a state-change event the set flags name the states that changed, not their new
        // values, so checked set to true announces a toggle either way.
        change.checked = true;
        QAccessibleStateChangeEvent evenement(coche, change);
        QAccessible::updateAccessibility(&evenement);
    }
}
