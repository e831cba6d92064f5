#pragma once

// Drop-down lists (QComboBox) named for the desktop's accessibility layer as the other fields are: by
// their accessible name, else by the label whose buddy they are. On Linux, Qt's own description of a
// list names it by its current value, so that a screen reader announces "Voiture" instead of "Type",
// and a list with nothing chosen by its group's caption. The value stays the list's text: the
// current item, read as the text of the control.

/// Registers the description of the lists with Qt's accessibility (once).
void InstallerAccessibiliteListes();
