#pragma once

// Drop-down lists (QComboBox) named for the desktop's accessibility layer as the other fields are: by
// their accessible name, else by the label whose buddy they are. On Linux, Qt's own description of a
// list names it by its current value, so that a screen reader announces "Voiture" instead of "Type",
// and a list with nothing chosen by its group's caption. The value stays the list's text: the
// current item, read as the text of the control.
// The items of the views (lists, grids, trees) keep Qt's description, but act as a click does: their
// "Toggle", and the selection of a row or a column, run once the call has returned, and nothing while the
// view is hidden, disabled or in a window that a modal window holds.

/// Registers the description of the lists and views with Qt's accessibility (once).
void InstallerAccessibiliteListes();
