#pragma once

#include <QColor>

// The desktop colours that the windows and outputs name, as one fixed table, so that the program
// looks the same whatever the desktop theme. The values are those of the classic light desktop.

/// Button face: the background of buttons, panels and disabled input controls.
inline const QColor clBtnFace(240, 240, 240);
/// Button shadow: the dark edge of raised and sunken frames.
inline const QColor clBtnShadow(160, 160, 160);
/// Button highlight: the light edge of raised and sunken frames.
inline const QColor clBtnHighlight(255, 255, 255);
/// Dark shadow: the outer dark edge of 3D frames.
inline const QColor cl3DDkShadow(105, 105, 105);
/// Background of input controls and grid cells.
inline const QColor clWindow(255, 255, 255);
/// Text of input controls and windows.
inline const QColor clWindowText(0, 0, 0);
/// Text of buttons.
inline const QColor clBtnText(0, 0, 0);
/// Text of disabled controls.
inline const QColor clGrayText(109, 109, 109);
/// Background and text of a selection.
inline const QColor clHighlight(51, 153, 255);
inline const QColor clHighlightText(255, 255, 255);
/// The inactive caption gradient (header rows of the analysis workbook).
inline const QColor clGradientInactiveCaption(215, 228, 242);
/// Plain named colours.
inline const QColor clGray(128, 128, 128);
inline const QColor clSilver(192, 192, 192);
/// Money green: category and group-total rows.
inline const QColor clMoneyGreen(192, 220, 192);
/// "No colour": an invalid QColor, so that painting code can test isValid().
inline const QColor clNone;
