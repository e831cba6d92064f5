#pragma once

// Drop-down lists (QComboBox) named for the desktop's accessibility layer as the other fields are: by
// their accessible name, else by the label whose buddy they are. On Linux, Qt's own description of a
// list names it by its current value, so that a screen reader announces "Voiture" instead of "Type",
// and a list with nothing chosen by its group's caption. The value stays the list's text: the
// current item, read as the text of the control.
// The items of the views (lists, grids, trees, the items of an open drop-down list) keep Qt's description, but
// their action is a click on them: the item becomes current, the selection is the one a click makes, a tick
// cell is ticked, a drop-down list's item is chosen and the list closes. The selection of a row or a column
// is the one the mouse makes (a click on the row's item or header), or refused; taking one out leaves the
// current item alone selected. All of it runs once the call has returned, and nothing while the view is
// hidden, disabled or in a window that a modal window holds.

/// Registers the description of the lists and views with Qt's accessibility (once).
void InstallerAccessibiliteListes();
