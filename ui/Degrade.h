#pragma once

#include <QColor>
#include <QList>
#include <QRect>

class QPainter;

/// Direction of a gradient: from the first colour at the start edge to the second at the far edge.
enum TFillDirection
{
    fdTopToBottom,
    fdBottomToTop,
    fdLeftToRight,
    fdRightToLeft,
};

/// One band of a gradient fill, in painting order.
struct TBandeDegrade
{
    QRect Rectangle;
    QColor Couleur;
    friend bool operator==(const TBandeDegrade&, const TBandeDegrade&) = default;
};

/// a × b / c rounded to the nearest integer, halves away from zero, computed on 64 bits; -1 when c
/// is 0 or the result leaves the 32-bit range.
int MulDiv(int a, int b, int c);

/// The bands that RemplirDegrade paints, each clipped to `rectangle` (a band that would fall outside
/// it is left out). The band size B is a 32nd of the extent (half of it when centred), 1 to 4 pixels;
/// band i starts i·B pixels from the start edge in the colour first + i·(second − first) / N, N being
/// the number of bands of the extent (halved when centred); centred, each band is repeated at the
/// same distance from the far edge. No band at all when N is 0 (an extent below the band size).
QList<TBandeDegrade> CalculerBandesDegrade(const QRect& rectangle, const QColor& couleur1, const QColor& couleur2,
                                           TFillDirection direction, bool centre);

/// Fills `rectangle` with the banded gradient of CalculerBandesDegrade; nothing is painted outside it.
void RemplirDegrade(QPainter& canvas, const QRect& rectangle, const QColor& couleur1, const QColor& couleur2,
                    TFillDirection direction, bool centre);
