#pragma once

#include "RectBornes.h"

#include <QList>
#include <QPoint>
#include <QSize>

// Geometry of the flat tab strip, as plain functions that tests call without any window.

/// Edge of the control along which the strip runs.
enum TGSTabOrientation
{
    toTop,
    toBottom,
};

/// Height of the strip: the text height of the font + HeightMargin, or the images' height when
/// there are images and that is more; then 3 more pixels.
int CalculerHauteurOnglets(int hauteurTexte, int heightMargin, int hauteurImages);
/// The strip S: the top or bottom `hauteurOnglets` pixels of the client area.
TRectBornes RectBande(QSize client, int hauteurOnglets, TGSTabOrientation orientation);
/// The tab area A: S less 1 pixel on every side, 3 more on the content side, and LeftMargin.
TRectBornes ZoneOnglets(const TRectBornes& bande, TGSTabOrientation orientation, int leftMargin);
/// The part of the client area left to the children: all of it when the strip is not shown.
TRectBornes RectClientEnfants(QSize client, int hauteurOnglets, TGSTabOrientation orientation, bool bandeAffichee);
/// Room kept on each side of a caption for the focus outline: two clear pixels and its dotted line.
constexpr int MargeFocusOnglet = 3;
/// Width a tab would like: its caption with the outline's room on both sides, its margins and its
/// image (`largeurImage` 0 when none).
int LargeurNaturelleOnglet(int largeurTexte, int tabMargin, int largeurImage);
/// Width of a caption: from its origin or its first ink pixel (`encreGauche`, from the origin),
/// whichever comes first, to the end of its advance or its last ink pixel, whichever comes last. A
/// glyph drawn past its advance gets its room.
int LargeurLibelle(int avance, int encreGauche, int encreDroite);
/// Left of a caption `largeur` wide between the free columns `debut` and `fin` (both included): the
/// same room before and after it, the odd pixel after; `debut` when it does not fit.
int GaucheLibelle(int debut, int fin, int largeur);
/// Widths of the tabs in `disponible` pixels (client width less both margins): tabs narrower than
/// an equal share keep their width, the others share what is left. Empty when there is no tab or
/// less than one pixel per tab: then no tab is drawn and none can be hit.
QList<int> CalculerLargeursOnglets(const QList<int>& naturelles, int disponible);
/// Index of the tab under `p` (tabs side by side from the left of A), -1 when none.
int OngletEnPosition(const QList<int>& largeurs, const TRectBornes& zone, QPoint p);
/// Rectangle of tab `index`; empty (0, 0, 0, 0) for an index outside the widths.
TRectBornes RectOnglet(const QList<int>& largeurs, const TRectBornes& zone, int index);
