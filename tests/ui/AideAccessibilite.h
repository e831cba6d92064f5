#pragma once

// What a screen reader announces of a window: the controls a user acts on, each with a name of its
// own (the label beside it, or an accessible name), never nothing and never its own value.

#include <QAccessible>
#include <QMetaEnum>
#include <QStringList>
#include <QWidget>

#include <set>

namespace AideAccessibilite
{
inline bool ControleAgissant(QAccessibleInterface* controle)
{
    static const std::set<QAccessible::Role> roles = {
        QAccessible::PushButton,   QAccessible::CheckBox,       QAccessible::RadioButton, QAccessible::ComboBox,
        QAccessible::EditableText, QAccessible::SpinBox,        QAccessible::Slider,      QAccessible::PageTab,
        QAccessible::ButtonMenu,   QAccessible::ButtonDropDown, QAccessible::Table,       QAccessible::List};
    const QAccessible::Role role = controle->role();
    // A tab strip is acted on when it takes the focus itself.
    return roles.count(role) > 0 || (role == QAccessible::PageTabList && controle->state().focusable);
}

inline void Parcourir(QAccessibleInterface* objet, const QString& chemin, QStringList& fautes)
{
    if (!objet || !objet->isValid() || objet->state().invisible)
        return;
    const QString nom = objet->text(QAccessible::Name).trimmed();
    const QString valeur = objet->text(QAccessible::Value).trimmed();
    const QString ici = chemin + QStringLiteral(" / ") +
                        QLatin1String(QMetaEnum::fromType<QAccessible::Role>().valueToKey(objet->role())) +
                        QStringLiteral(" '") + nom + QLatin1Char('\'');
    if (ControleAgissant(objet)) {
        if (nom.isEmpty())
            fautes << ici + QStringLiteral(": no name");
        else if (!valeur.isEmpty() && nom == valeur)
            fautes << ici + QStringLiteral(": named by its value");
    }
    for (int i = 0; i < objet->childCount(); ++i)
        Parcourir(objet->child(i), ici, fautes);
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
