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

/// Registers the description of the controls with Qt's accessibility (once; the controls call it).
/// Buttons (own or Qt's) and menu items answer their actions at once and act afterwards, as a click
/// does: "Press" and "Toggle" of a button are its click, run after the accessibility layer's call has
/// returned, so that a window the command opens never holds that call. A control the user cannot reach
/// (hidden, disabled, or in a window that a modal window holds) offers no action and does nothing.
void InstallerAccessibiliteControles();

/// Whether an accessibility action of `controle` may act: it shows, is enabled, and no modal window
/// holds its window.
bool ActionAccessiblePermise(const QWidget* controle);
/// Runs `commande` once the accessibility layer's call has returned, if `controle` still exists and
/// the action is still permitted (ActionAccessiblePermise); an error it raises is a message box.
void ExecuterApresAppel(QWidget* controle, std::function<void()> commande);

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
