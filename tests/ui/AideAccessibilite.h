#pragma once

// What a screen reader announces of a window: the controls a user acts on, each with a name of its
// own (the label beside it, or an accessible name), never nothing and never its own value.

#include <QAccessible>
#include <QMetaEnum>
#include <QObject>
#include <QStringList>
#include <QWidget>

namespace AideAccessibilite
{
/// The item of the menu bar or menu named `nom`, as a screen reader walks to it.
inline QAccessibleInterface* Item(QObject* conteneur, const QString& nom)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(conteneur);
    for (int i = 0; interface && i < interface->childCount(); ++i)
        if (QAccessibleInterface* enfant = interface->child(i); enfant && enfant->text(QAccessible::Name) == nom)
            return enfant;
    return nullptr;
}

inline bool ControleAgissant(QAccessibleInterface* controle)
{
    switch (controle->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Link:
        return true;
    case QAccessible::PageTabList:
        // A tab strip is acted on when it takes the focus itself.
        return controle->state().focusable;
    default:
        return false;
    }
}

/// Whether the control's value is what the user typed or chose in it (a name equal to it says nothing).
inline bool ValeurSaisie(QAccessible::Role role)
{
    return role == QAccessible::EditableText || role == QAccessible::ComboBox || role == QAccessible::SpinBox ||
           role == QAccessible::Slider;
}

/// Whether the object's children are its items or cells, named by their contents, not controls.
inline bool ContientDesElements(QAccessible::Role role)
{
    return role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree ||
           role == QAccessible::ComboBox || role == QAccessible::PopupMenu;
}

inline void Parcourir(QAccessibleInterface* objet, const QString& chemin, QStringList& fautes, int profondeur = 0)
{
    if (!objet || !objet->isValid() || objet->state().invisible || profondeur > 40)
        return;
    const QAccessible::Role role = objet->role();
    const QString nom = objet->text(QAccessible::Name).trimmed();
    const QString valeur = objet->text(QAccessible::Value).trimmed();
    const QString nomObjet = objet->object() ? objet->object()->objectName() : QString();
    const QString ici = chemin + QStringLiteral(" / ") +
                        QLatin1String(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role)) +
                        QStringLiteral(" '") + nom + QLatin1Char('\'') +
                        (nomObjet.isEmpty() ? QString() : QStringLiteral(" (") + nomObjet + QLatin1Char(')'));
    if (profondeur > 0 && ControleAgissant(objet)) {
        if (nom.isEmpty())
            fautes << ici + QStringLiteral(": no name");
        else if (ValeurSaisie(role) && nom == valeur)
            fautes << ici + QStringLiteral(": named by its value");
    }
    if (profondeur > 0 && ContientDesElements(role))
        return;
    for (int i = 0; i < objet->childCount(); ++i)
        Parcourir(objet->child(i), ici, fautes, profondeur + 1);
}
} // namespace AideAccessibilite

/// The controls of the shown window `fenetre` that a user acts on (buttons, boxes, lists, fields,
/// tabs) and that the accessibility layer names with nothing or with their own value: one line each,
/// with the path of names that leads to it. Empty when every such control is named.
inline QStringList ControlesMalNommes(QWidget* fenetre)
{
    QStringList fautes;
    AideAccessibilite::Parcourir(QAccessible::queryAccessibleInterface(fenetre), fenetre->windowTitle(), fautes);
    return fautes;
}
