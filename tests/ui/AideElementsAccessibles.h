#pragma once

// The items of lists and grids reached as voice and switch tools reach them: through the view's table
// interface, and acted on by their first action, which such tools run as the item's click.

#include "TableauSaisie.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCoreApplication>

/// The view's table interface, as the desktop sees it.
inline QAccessibleTableInterface* TableAccessible(QAbstractItemView* vue)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(vue);
    return interface ? interface->tableInterface() : nullptr;
}

/// The item at `ligne`, `colonne` of the view's model.
inline QAccessibleInterface* ElementAccessible(QAbstractItemView* vue, int ligne, int colonne)
{
    QAccessibleTableInterface* table = TableAccessible(vue);
    return table ? table->cellAt(ligne, colonne) : nullptr;
}

/// The grid's cell `col`, `row` (the grid's own indexes, fixed rows and columns included).
inline QAccessibleInterface* CelluleAccessible(TTableauSaisie* grille, int col, int row)
{
    const QModelIndex index = grille->Modele()->IndexCellule(col, row);
    return ElementAccessible(grille, index.row(), index.column());
}

/// Runs the item's first action, then the events that follow the call; false when it offers none.
inline bool ActionnerElement(QAccessibleInterface* element)
{
    QAccessibleActionInterface* actions = element ? element->actionInterface() : nullptr;
    if (!actions || actions->actionNames().isEmpty())
        return false;
    actions->doAction(actions->actionNames().constFirst());
    QCoreApplication::processEvents();
    return true;
}

/// Runs the control's action `action` ("Press", "ShowMenu"...), then the events that follow the call; false
/// when the control does not offer it.
inline bool ActionnerControle(QWidget* controle, const QString& action)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(controle);
    QAccessibleActionInterface* actions = interface ? interface->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    QCoreApplication::processEvents();
    return true;
}
