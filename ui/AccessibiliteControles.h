#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

// The own controls that paint themselves are described to the desktop's accessibility layer (screen
// readers, test tools) by what they say of themselves through TControleAccessible: role, caption,
// value, states and actions, as Qt's own widgets are.

/// What a self-painted control tells the accessibility layer.
class TControleAccessible
{
public:
    virtual ~TControleAccessible() = default;
    virtual QAccessible::Role RoleAccessible() const = 0;
    /// The text of the kind asked (Name, Value, Description...); empty to leave it to the widget's own.
    virtual QString TexteAccessible(QAccessible::Text texte) const = 0;
    /// Adds the control's own states (pressed, checked, default...) to those of any widget.
    virtual void EtatAccessible(QAccessible::State& etat) const { (void)etat; }
    /// The actions the control offers (QAccessibleActionInterface names such as pressAction()).
    virtual QStringList ActionsAccessibles() const { return {}; }
    virtual void ExecuterActionAccessible(const QString& action) { (void)action; }
};

/// A text field, single-line or multi-line, whose text obeys rules of its own (characters, case, length,
/// the file's code page, checks when it is left): the text that the accessibility layer sets in it (a
/// screen reader's or a test tool's editing) goes through them, as pasted text does.
class TSaisieAccessible
{
public:
    virtual ~TSaisieAccessible() = default;
    /// `texte` in place of the characters from `debut` to `fin`, under the rules of pasted text; false when
    /// refused, the text unchanged.
    virtual bool RemplacerTexteAccessible(int debut, int fin, const QString& texte) = 0;
    /// Takes the text so set as when the user leaves the field; run once the accessibility layer's call
    /// has returned, since its checks may show a message box, even when a modal window opened meanwhile.
    /// By default, as the commit of the pending edit, though the field may not have the focus: every
    /// handler of the leaving runs, and a field that has the focus is entered again.
    virtual void ValiderTexteAccessible();
};

/// Registers the description of the controls with Qt's accessibility (once; the controls call it).
/// Buttons (own or Qt's) and menu items answer their actions at once and act afterwards, as a click
/// does: "Press" and "Toggle" of a button are its click, run after the accessibility layer's call has
/// returned, so that a window the command opens never holds that call. "SetFocus" moves the focus after
/// the call too: the control being left commits its text then, and a refusal is a message box. Text set
/// in a line edit or a multi-line field goes through its rules (a line edit's validator, or those of a
/// TSaisieAccessible). A control the user cannot reach (hidden, disabled, or in a window that a modal
/// window holds) and a read-only field offer no action, take no text and do nothing.
void InstallerAccessibiliteControles();

/// Whether an accessibility action of `controle` may act: it shows, is enabled, and no modal window
/// holds its window.
bool ActionAccessiblePermise(const QWidget* controle);
/// Runs `commande` once the accessibility layer's call has returned, if `controle` still exists and
/// the action is still permitted (ActionAccessiblePermise); an error it raises is a message box.
void ExecuterApresAppel(QWidget* controle, std::function<void()> commande);
/// The "SetFocus" action of `controle`: its window activated when it is one, and the focus given to it,
/// through ExecuterApresAppel.
void DonnerFocusApresAppel(QWidget* controle);

/// The actions of an interface that relays Qt's own: Qt's actions, offered only while the control may
/// act (ActionAccessiblePermise), with Qt's names and descriptions; doAction stays the relay's own.
class TRelaisActions : public QAccessibleActionInterface
{
public:
    QStringList actionNames() const override
    {
        const QAccessibleActionInterface* actions = ActionsRelayees();
        return actions && ActionAccessiblePermise(ControleDesActions()) ? actions->actionNames() : QStringList();
    }
    QString localizedActionName(const QString& action) const override
    {
        const QAccessibleActionInterface* actions = ActionsRelayees();
        return actions ? actions->localizedActionName(action) : QString();
    }
    QString localizedActionDescription(const QString& action) const override
    {
        const QAccessibleActionInterface* actions = ActionsRelayees();
        return actions ? actions->localizedActionDescription(action) : QString();
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        const QAccessibleActionInterface* actions = ActionsRelayees();
        return actions ? actions->keyBindingsForAction(action) : QStringList();
    }

protected:
    /// Qt's action interface for the control, none when Qt gives none.
    virtual QAccessibleActionInterface* ActionsRelayees() const = 0;
    /// The control whose reach decides whether the actions are offered.
    virtual const QWidget* ControleDesActions() const = 0;
};

/// The name a user reads beside a control: its accessible name, else the text of the label whose buddy
/// it is (without its "&" marks); empty when it has neither.
QString NomParLibelle(const QWidget* widget);

/// A pop-up menu is a window of its own, which the accessibility layer leaves out of the application's
/// children. While `menu` is open, it is listed as the last child of `ouvreur`, the control that opened
/// it (as Qt lists a tool button's own menu under the button), and its parent is that control: a
/// screen reader reaches its items from there. An item pressed through the accessibility layer closes
/// the menu before its command runs, as a click does. Call it just before the menu opens; the link
/// ends when the menu closes.
void SignalerMenuOuvert(QMenu* menu, QWidget* ouvreur);
/// The control that opened `menu`, while it is open; nullptr otherwise.
QWidget* OuvreurMenu(const QMenu* menu);
/// The same for any pop-up window (a widget with Qt::Popup: a calendar under a date...): while open it
/// is listed as the last child of `ouvreur`, and its parent is that control, until it is hidden. Call it
/// just before the window shows. A menu is signalled as by SignalerMenuOuvert.
void SignalerSurgissantOuvert(QWidget* surgissant, QWidget* ouvreur);
/// The control that opened `surgissant`, while it is open; nullptr otherwise.
QWidget* OuvreurSurgissant(const QWidget* surgissant);
