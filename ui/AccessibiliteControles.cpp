#include "AccessibiliteControles.h"

#include "AccessibiliteListes.h"
#include "DessinControles.h"
#include "ExecutionProtegee.h"
#include "ValidationSaisie.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace
{
// ---- Pop-up windows open (menus, calendars), by the control that opened them ------------------------------

QHash<const QWidget*, QPointer<QWidget>>& MenusParOuvreur()
{
    static QHash<const QWidget*, QPointer<QWidget>> menus;
    return menus;
}

QHash<const QWidget*, QPointer<QWidget>>& OuvreursParMenu()
{
    static QHash<const QWidget*, QPointer<QWidget>> ouvreurs;
    return ouvreurs;
}

QWidget* MenuOuvertPar(const QObject* ouvreur)
{
    const auto& menus = MenusParOuvreur();
    const auto trouve = menus.constFind(static_cast<const QWidget*>(ouvreur));
    return trouve == menus.cend() ? nullptr : trouve->data();
}

QWidget* OuvreurDe(const QWidget* surgissant)
{
    const auto& ouvreurs = OuvreursParMenu();
    const auto trouve = ouvreurs.constFind(surgissant);
    return trouve == ouvreurs.cend() ? nullptr : trouve->data();
}

QAccessibleInterface* InterfaceMenu(const QObject* ouvreur)
{
    QWidget* menu = MenuOuvertPar(ouvreur);
    return menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

/// Ends the link of a pop-up window with its opener as it closes.
void OublierSurgissant(QWidget* surgissant)
{
    if (QWidget* source = OuvreurDe(surgissant)) {
        // The bridge tells the clients that keep the tree that the opener lost this child.
        QAccessibleEvent depart(surgissant, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&depart);
        MenusParOuvreur().remove(source);
    }
    OuvreursParMenu().remove(surgissant);
}

/// Watches a pop-up window that is no menu for its closing.
class TGuetteurSurgissant : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Hide && objet->isWidgetType())
            OublierSurgissant(static_cast<QWidget*>(objet));
        return false;
    }
};

void AjouterEtatMenu(const QObject* ouvreur, QAccessible::State& etat)
{
    // A button that opens a drop-down menu says so before the menu opens (the own buttons' property).
    if (ouvreur->property("MenuDeroulant").toBool())
        etat.hasPopup = true;
    if (MenuOuvertPar(ouvreur)) {
        etat.hasPopup = true;
        etat.expanded = true;
    }
}

// ---- The self-painted controls ----------------------------------------------------------------------------

class TInterfaceControle : public QAccessibleWidget
{
public:
    TInterfaceControle(QWidget* widget, TControleAccessible* controle)
        : QAccessibleWidget(widget, controle->RoleAccessible()), FControle(controle)
    {
    }

    QString text(QAccessible::Text texte) const override
    {
        const QString propre = FControle->TexteAccessible(texte);
        return propre.isEmpty() ? QAccessibleWidget::text(texte) : propre;
    }

    QAccessible::State state() const override
    {
        QAccessible::State etat = QAccessibleWidget::state();
        FControle->EtatAccessible(etat);
        AjouterEtatMenu(object(), etat);
        return etat;
    }

    int childCount() const override { return QAccessibleWidget::childCount() + (MenuOuvertPar(object()) ? 1 : 0); }

    QAccessibleInterface* child(int index) const override
    {
        const int propres = QAccessibleWidget::childCount();
        return index == propres ? InterfaceMenu(object()) : QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        if (enfant && enfant == InterfaceMenu(object()))
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(enfant);
    }

    QStringList actionNames() const override
    {
        if (!ActionAccessiblePermise(widget()))
            return {};
        return FControle->ActionsAccessibles() + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (!ActionAccessiblePermise(widget()))
            return;
        if (!FControle->ActionsAccessibles().contains(action)) {
            if (action == setFocusAction() && actionNames().contains(action))
                DonnerFocusApresAppel(widget());
            return;
        }
        // The control's own actions are its commands: they run as a click, once the call has returned.
        ExecuterApresAppel(widget(), [controle = widget(), action] {
            if (auto* propre = dynamic_cast<TControleAccessible*>(controle))
                propre->ExecuterActionAccessible(action);
        });
    }

private:
    TControleAccessible* FControle;
};

// ---- Qt's own openers and menus ------------------------------------------------------------------------------

/// Qt's interface of a control that may open a menu (a button, a grid), of a menu, of a drop-down list
/// or of a text field, unchanged but for the open menu listed as its last child, for a menu the control
/// that opened it as its parent, for a list the name of its label, for the actions: none while the user
/// cannot reach the control, a button's "Press", "Toggle" or "ShowMenu" is its click and "SetFocus" moves
/// the focus, both after the call; and for the text set in a line edit or a multi-line field, which obeys
/// its rules.
/// Qt's interfaces are not public classes: this one holds the interface Qt made for the control, kept
/// by its id in Qt's cache, and hands every other question to it.
class TInterfaceOuvreur : public QAccessibleInterface,
                          public TRelaisActions,
                          public QAccessibleEditableTextInterface
{
public:
    TInterfaceOuvreur(QWidget* widget, QAccessibleInterface* qt) : FWidget(widget), FQt(QAccessible::uniqueId(qt))
    {
        // Qt's cache frees this interface with the control; Qt's own goes with it here.
        QObject::connect(widget, &QObject::destroyed, [id = FQt]() {
            if (QCoreApplication::instance() && QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
        });
    }

    bool isValid() const override { return FWidget && Natif() && Natif()->isValid(); }
    QObject* object() const override { return FWidget; }
    QWindow* window() const override { return Natif() ? Natif()->window() : nullptr; }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation filtre = QAccessible::AllRelations) const override
    {
        return Natif() ? Natif()->relations(filtre) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
    }

    QAccessibleInterface* focusChild() const override { return Natif() ? Natif()->focusChild() : nullptr; }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (QAccessibleInterface* menu = InterfaceMenu(FWidget); menu && menu->rect().contains(x, y))
            return menu;
        return Natif() ? Natif()->childAt(x, y) : nullptr;
    }

    QAccessibleInterface* parent() const override
    {
        if (QWidget* ouvreur = OuvreurDe(FWidget))
            return QAccessible::queryAccessibleInterface(ouvreur);
        return Natif() ? Natif()->parent() : nullptr;
    }

    QAccessibleInterface* child(int index) const override
    {
        const int propres = Natif() ? Natif()->childCount() : 0;
        if (index == propres)
            return InterfaceMenu(FWidget);
        return index >= 0 && index < propres ? Natif()->child(index) : nullptr;
    }

    int childCount() const override { return (Natif() ? Natif()->childCount() : 0) + (MenuOuvertPar(FWidget) ? 1 : 0); }

    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        if (enfant && enfant == InterfaceMenu(FWidget))
            return Natif() ? Natif()->childCount() : 0;
        return Natif() ? Natif()->indexOfChild(enfant) : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        // Qt's value of a multi-line field is its plain text, where a no-break space reads as a plain one:
        // a tool that writes back what it read would turn the one the file keeps into the other.
        if (t == QAccessible::Value && Multiligne())
            if (QAccessibleTextInterface* texte = Natif()->textInterface())
                return texte->text(0, texte->characterCount());
        return Natif() ? Natif()->text(t) : QString();
    }
    void setText(QAccessible::Text t, const QString& texte) override
    {
        if (t == QAccessible::Value && ChampTexte())
            RemplacerTexte(0, Longueur(), texte);
        else if (Natif())
            Natif()->setText(t, texte);
    }
    QRect rect() const override { return Natif() ? Natif()->rect() : QRect(); }
    QAccessible::Role role() const override { return Natif() ? Natif()->role() : QAccessible::NoRole; }

    QAccessible::State state() const override
    {
        QAccessible::State etat;
        if (!Natif()) {
            etat.invalid = true;
            return etat;
        }
        etat = Natif()->state();
        AjouterEtatMenu(FWidget, etat);
        return etat;
    }

    QColor foregroundColor() const override { return Natif() ? Natif()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return Natif() ? Natif()->backgroundColor() : QColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return ActionsRelayees() ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
        if (type == QAccessible::EditableTextInterface && ChampTexte())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return Natif() ? Natif()->interface_cast(type) : nullptr;
    }
    void virtual_hook(int id, void* donnees) override
    {
        if (Natif())
            Natif()->virtual_hook(id, donnees);
    }

    // Qt runs a button's click inside the call, with any window it opens, and its toggle without the click.
    void doAction(const QString& action) override
    {
        const QStringList offertes = actionNames();
        if (auto* bouton = qobject_cast<QAbstractButton*>(FWidget.data()); bouton && ActionDeClic(action)) {
            if (std::any_of(offertes.cbegin(), offertes.cend(), ActionDeClic))
                ExecuterApresAppel(bouton, [bouton, action] { CliquerBouton(bouton, action); });
            return;
        }
        if (action == setFocusAction() && offertes.contains(action))
            DonnerFocusApresAppel(FWidget);
        else if (offertes.contains(action))
            ActionsRelayees()->doAction(action);
    }

    // Qt's text fields take any text set so, read-only or not, past the rules of the keys and of the paste.
    void deleteText(int debut, int fin) override { RemplacerTexte(debut, fin, QString()); }
    void insertText(int position, const QString& texte) override { RemplacerTexte(position, position, texte); }
    void replaceText(int debut, int fin, const QString& texte) override { RemplacerTexte(debut, fin, texte); }

protected:
    QAccessibleActionInterface* ActionsRelayees() const override
    {
        return Natif() ? Natif()->actionInterface() : nullptr;
    }
    const QWidget* ControleDesActions() const override { return FWidget; }

private:
    QAccessibleInterface* Natif() const { return QAccessible::accessibleInterface(FQt); }
    QLineEdit* Edition() const { return qobject_cast<QLineEdit*>(FWidget.data()); }
    /// A multi-line text field, plain or rich, that Qt describes with its text.
    bool Multiligne() const
    {
        return (qobject_cast<const QPlainTextEdit*>(FWidget.data()) ||
                qobject_cast<const QTextEdit*>(FWidget.data())) &&
               Natif() && Natif()->textInterface();
    }
    /// The field whose text the accessibility layer may set: a line edit or a multi-line field.
    QWidget* ChampTexte() const { return Edition() || Multiligne() ? FWidget.data() : nullptr; }
    int Longueur() const
    {
        if (QLineEdit* edition = Edition())
            return int(edition->text().size());
        return Natif()->textInterface()->characterCount();
    }
    bool LectureSeule() const
    {
        if (QLineEdit* edition = Edition())
            return edition->isReadOnly();
        if (auto* memo = qobject_cast<const QPlainTextEdit*>(FWidget.data()))
            return memo->isReadOnly();
        return qobject_cast<const QTextEdit*>(FWidget.data())->isReadOnly();
    }

    /// Text set from `debut` to `fin` of a text field the user can reach and write in, as pasted there: an
    /// own field, single-line or multi-line, applies its rules and takes it after the call; another line
    /// edit its validator.
    void RemplacerTexte(int debut, int fin, const QString& texte)
    {
        QWidget* champ = ChampTexte();
        if (!champ || LectureSeule() || !ActionAccessiblePermise(champ))
            return;
        debut = std::clamp(debut, 0, Longueur());
        fin = std::clamp(fin, debut, Longueur());
        if (auto* saisie = dynamic_cast<TSaisieAccessible*>(champ)) {
            // The text shows from now on: it is taken whatever runs before, a modal window included.
            if (saisie->RemplacerTexteAccessible(debut, fin, texte))
                QMetaObject::invokeMethod(
                    champ, [saisie] { ExecuterProtege([saisie] { saisie->ValiderTexteAccessible(); }); },
                    Qt::QueuedConnection);
            return;
        }
        QLineEdit* edition = Edition();
        if (!edition) {
            // A multi-line field without rules of its own takes the text as Qt's interface sets it.
            if (QAccessibleEditableTextInterface* qt = Natif()->editableTextInterface())
                qt->replaceText(debut, fin, texte);
            return;
        }
        const QString avant = edition->text();
        QString nouveau = QString(avant).replace(debut, fin - debut, texte);
        int position = debut + int(texte.size());
        if (const QValidator* validateur = edition->validator();
            validateur && validateur->validate(nouveau, position) == QValidator::Invalid)
            return;
        edition->setText(nouveau);
    }

    static bool ActionDeClic(const QString& action)
    {
        return action == pressAction() || action == toggleAction() || action == showMenuAction();
    }

    /// What a click on the button does: its menu opens, or it is clicked (a check button toggles first).
    static void CliquerBouton(QAbstractButton* bouton, const QString& action)
    {
        if (auto* outil = qobject_cast<QToolButton*>(bouton); outil && outil->menu() && action == showMenuAction())
            return outil->showMenu();
        if (auto* poussoir = qobject_cast<QPushButton*>(bouton); poussoir && poussoir->menu())
            return poussoir->showMenu();
        bouton->click();
    }

    QPointer<QWidget> FWidget;
    QAccessible::Id FQt;
};

// ---- The items of the menus -----------------------------------------------------------------------------------

// A pop-up window that is no menu, or its opener: Qt's interface is wrapped to list one under the other.
const char* const ProprieteSurgissant = "vornelle_surgissantAccessible";

// A menu whose item was pressed through the accessibility layer, closing.
const char* const ProprieteFermeture = "vornelle_fermetureMenu";

/// Whether the items of `proprietaire`, a menu or a menu bar, can be reached: it is open, enabled and not
/// held by a modal window, and no item press is closing it.
bool MenuOuvert(const QWidget* proprietaire)
{
    return ActionAccessiblePermise(proprietaire) && !proprietaire->property(ProprieteFermeture).toBool();
}

/// An item of a menu or of a menu bar. Qt's own item triggers its command while the menu is still open,
/// and from inside the accessibility layer's call, which waits for the command (a dialog that it opens)
/// to end; a click closes the menu and then runs the command, as "press" does here. An item of a closed
/// menu, a disabled or hidden item, and an item of a window that a modal window holds offer nothing, as
/// the mouse and the keyboard cannot reach them.
class TInterfaceItemMenu : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit TInterfaceItemMenu(QAction* action) : FAction(action) {}

    bool isValid() const override { return FAction && Proprietaire(); }
    QObject* object() const override { return FAction; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Proprietaire()); }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && FAction && FAction->menu() ? QAccessible::queryAccessibleInterface(FAction->menu())
                                                        : nullptr;
    }
    int childCount() const override { return FAction && FAction->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        return enfant && FAction && enfant->object() == FAction->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!FAction)
            return {};
        if (t == QAccessible::Name)
            return TexteSansAccelerateur(FAction->text());
        if (t == QAccessible::Accelerator)
            return FAction->shortcut().toString(QKeySequence::NativeText);
        return {};
    }

    QRect rect() const override
    {
        QWidget* proprietaire = Proprietaire();
        QRect zone;
        if (auto* menu = qobject_cast<QMenu*>(proprietaire))
            zone = menu->actionGeometry(FAction);
        else if (auto* barre = qobject_cast<QMenuBar*>(proprietaire))
            zone = barre->actionGeometry(FAction);
        return proprietaire && !zone.isEmpty() ? zone.translated(proprietaire->mapToGlobal(QPoint(0, 0))) : QRect();
    }

    QAccessible::Role role() const override
    {
        return FAction && FAction->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State etat;
        QWidget* proprietaire = Proprietaire();
        if (!FAction || !proprietaire) {
            etat.invalid = true;
            return etat;
        }
        etat.invisible = !proprietaire->isVisible() || !FAction->isVisible();
        if (auto* menu = qobject_cast<QMenu*>(proprietaire))
            etat.focused = menu->activeAction() == FAction;
        else if (auto* barre = qobject_cast<QMenuBar*>(proprietaire))
            etat.focused = barre->activeAction() == FAction;
        etat.disabled = FAction->isSeparator() || !FAction->isEnabled();
        etat.checkable = FAction->isCheckable();
        etat.checked = FAction->isChecked();
        etat.hasPopup = FAction->menu() != nullptr;
        return etat;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        // As for the mouse: only an item that shows, enabled, in a menu that is open and not held.
        if (!FAction || FAction->isSeparator() || !FAction->isEnabled() || !FAction->isVisible() ||
            !MenuOuvert(Proprietaire()))
            return {};
        return {FAction->menu() ? showMenuAction() : pressAction()};
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& nom) override
    {
        if (!actionNames().contains(nom))
            return;
        if (nom == showMenuAction()) {
            QWidget* proprietaire = Proprietaire();
            if (FAction->menu()->isVisible() && qobject_cast<QMenuBar*>(proprietaire))
                FAction->menu()->hide();
            else if (auto* menu = qobject_cast<QMenu*>(proprietaire))
                menu->setActiveAction(FAction);
            else if (auto* barre = qobject_cast<QMenuBar*>(proprietaire))
                barre->setActiveAction(FAction);
            return;
        }
        // After the accessibility layer's call has returned: the menus close, then the command runs. They
        // count as closed from now on, so that a second press runs nothing, as a second click finds no menu.
        QList<QPointer<QWidget>> menus;
        for (QWidget* w = Proprietaire(); qobject_cast<QMenu*>(w); w = w->parentWidget()) {
            w->setProperty(ProprieteFermeture, true);
            menus << w;
        }
        QTimer::singleShot(0, qApp, [action = FAction, menus]() {
            const bool tenu = !action || CommandeBloquee(ProprietaireDe(action));
            for (const QPointer<QWidget>& menu : menus)
                if (menu) {
                    menu->setProperty(ProprieteFermeture, QVariant());
                    if (!tenu)
                        menu->hide();
                }
            if (!tenu && action->isEnabled() && action->isVisible())
                action->trigger();
        });
    }

    /// The menu (or bar) that shows the action: the one open, else the first that holds it.
    static QWidget* ProprietaireDe(const QAction* action)
    {
        QWidget* premier = nullptr;
        for (QObject* objet : action->associatedObjects()) {
            auto* w = qobject_cast<QWidget*>(objet);
            if (!w || !(qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)))
                continue;
            if (w->isVisible())
                return w;
            if (!premier)
                premier = w;
        }
        return premier;
    }

private:
    QWidget* Proprietaire() const { return FAction ? ProprietaireDe(FAction) : nullptr; }

    QPointer<QAction> FAction;
};

/// Controls that open menus, the menus, the drop-down lists, and the fields and text boxes, whose
/// interfaces Qt makes.
bool InterfaceCompletee(const QWidget* widget)
{
    return qobject_cast<const QMenu*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QTableView*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || widget->property(ProprieteSurgissant).toBool();
}

QAccessibleInterface* FabriqueControles(const QString&, QObject* objet)
{
    if (auto* action = qobject_cast<QAction*>(objet))
        return TInterfaceItemMenu::ProprietaireDe(action) ? new TInterfaceItemMenu(action) : nullptr;
    auto* widget = qobject_cast<QWidget*>(objet);
    if (!widget)
        return nullptr;
    if (auto* controle = dynamic_cast<TControleAccessible*>(widget))
        return new TInterfaceControle(widget, controle);
    // Qt's interface is asked for through the same query, which comes back here: that inner call
    // lets the rest of the factories answer.
    static const QObject* enCours = nullptr;
    if (objet == enCours || !InterfaceCompletee(widget))
        return nullptr;
    const QObject* precedent = std::exchange(enCours, objet);
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(objet);
    enCours = precedent;
    return qt ? new TInterfaceOuvreur(widget, qt) : nullptr;
}

/// Makes the control's interface ours: one that Qt made before ours were registered is dropped, so that
/// the next query makes ours.
void PreparerInterface(QWidget* widget)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    if (interface && !dynamic_cast<TInterfaceOuvreur*>(interface) && !dynamic_cast<TInterfaceControle*>(interface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(interface));
}
} // namespace

bool ActionAccessiblePermise(const QWidget* controle)
{
    return controle && controle->isEnabled() && controle->isVisible() && !FenetreBloquee(controle);
}

void ExecuterApresAppel(QWidget* controle, std::function<void()> commande)
{
    if (!controle)
        return;
    // Queued on the control: gone with it; by the time it runs a modal window may hold it.
    QMetaObject::invokeMethod(
        controle,
        [garde = QPointer<QWidget>(controle), commande = std::move(commande)] {
            if (ActionAccessiblePermise(garde))
                ExecuterProtege(commande);
        },
        Qt::QueuedConnection);
}

void TSaisieAccessible::ValiderTexteAccessible()
{
    auto* champ = dynamic_cast<QWidget*>(this);
    if (!champ)
        return;
    const bool focalise = champ->hasFocus();
    QPointer<QWidget> garde(champ);
    QEvent sortie(EvenementSortieSaisie());
    QCoreApplication::sendEvent(champ, &sortie);
    if (garde && focalise) {
        QEvent entree(EvenementEntreeSaisie());
        QCoreApplication::sendEvent(champ, &entree);
    }
}

void DonnerFocusApresAppel(QWidget* controle)
{
    ExecuterApresAppel(controle, [controle] {
        if (controle->isWindow())
            controle->activateWindow();
        controle->setFocus(Qt::OtherFocusReason);
    });
}

void InstallerAccessibiliteControles()
{
    // The lists' own description first: the interfaces of the openers wrap it.
    InstallerAccessibiliteListes();
    static const bool installee = []() {
        QAccessible::installFactory(FabriqueControles);
        return true;
    }();
    (void)installee;
}

namespace
{
/// Links `surgissant` to `ouvreur` until it closes; true the first time the window is linked.
bool LierSurgissant(QWidget* surgissant, QWidget* ouvreur)
{
    InstallerAccessibiliteControles();
    PreparerInterface(ouvreur);
    PreparerInterface(surgissant);
    if (QWidget* precedent = MenuOuvertPar(ouvreur); precedent && precedent != surgissant)
        OuvreursParMenu().remove(precedent);
    if (QWidget* precedent = OuvreurDe(surgissant); precedent && precedent != ouvreur)
        MenusParOuvreur().remove(precedent);
    MenusParOuvreur().insert(ouvreur, surgissant);
    OuvreursParMenu().insert(surgissant, ouvreur);
    const char* const lie = "vornelle_surgissantLie";
    if (surgissant->property(lie).toBool())
        return false;
    surgissant->setProperty(lie, true);
    QObject::connect(surgissant, &QObject::destroyed, [surgissant]() {
        // The window is gone: only the addresses remain to be forgotten.
        auto& ouvreurs = OuvreursParMenu();
        if (const auto trouve = ouvreurs.find(surgissant); trouve != ouvreurs.end()) {
            MenusParOuvreur().remove(trouve->data());
            ouvreurs.erase(trouve);
        }
    });
    return true;
}

void AnnoncerSurgissant(QWidget* surgissant)
{
    // The bridge tells the clients that keep the tree that the opener has a new child.
    QAccessibleEvent creation(surgissant, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&creation);
}
} // namespace

void SignalerMenuOuvert(QMenu* menu, QWidget* ouvreur)
{
    if (!menu || !ouvreur)
        return;
    if (LierSurgissant(menu, ouvreur))
        QObject::connect(menu, &QMenu::aboutToHide, menu, [menu]() { OublierSurgissant(menu); });
    AnnoncerSurgissant(menu);
}

void SignalerSurgissantOuvert(QWidget* surgissant, QWidget* ouvreur)
{
    if (auto* menu = qobject_cast<QMenu*>(surgissant)) {
        SignalerMenuOuvert(menu, ouvreur);
        return;
    }
    if (!surgissant || !ouvreur)
        return;
    // Both interfaces are ours before the link is queried.
    surgissant->setProperty(ProprieteSurgissant, true);
    ouvreur->setProperty(ProprieteSurgissant, true);
    if (LierSurgissant(surgissant, ouvreur))
        surgissant->installEventFilter(new TGuetteurSurgissant(surgissant));
    AnnoncerSurgissant(surgissant);
}

QWidget* OuvreurMenu(const QMenu* menu)
{
    return OuvreurDe(menu);
}

QWidget* OuvreurSurgissant(const QWidget* surgissant)
{
    return OuvreurDe(surgissant);
}

QString NomParLibelle(const QWidget* widget)
{
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (!widget->parentWidget())
        return {};
    for (const QLabel* libelle : widget->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (libelle->buddy() == widget)
            return TexteSansAccelerateur(libelle->text());
    return {};
}
