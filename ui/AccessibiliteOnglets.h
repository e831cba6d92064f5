#pragma once

class TGSCustomTabs;

// The tab strips paint their tabs themselves: this gives the desktop's accessibility layer a
// page-tab list with one page tab per tab (name, selected, unavailable when it cannot be
// selected, the "Press" action selecting it), then the strip's child controls. A tab whose image
// is a tick the user toggles holds a check box (checked as the image shows, the "Toggle" action
// toggling it). Both act as a click, once the call has returned, and offer nothing while the strip is
// hidden, disabled or in a window that a modal window holds, nor on a tab that cannot be selected.

/// Registers the strips' accessibility (once; every strip's constructor calls it).
void InstallerAccessibiliteOnglets();
/// Tells the accessibility layer that the tab at `index` was selected.
void SignalerOngletSelectionne(TGSCustomTabs* bande, int index);
/// Tells the accessibility layer that the tick of the tab at `index` was toggled.
void SignalerImageOnglet(TGSCustomTabs* bande, int index);
