#pragma once

class QRect;
class QWidget;

/// Alignment of a control on a side of its parent, as the windows of the program lay out their
/// panels: the control keeps its height (top, bottom) or width (left, right) and takes the whole
/// other extent of what its parent has left; a client control takes all that is left.
enum TAlign
{
    alNone,
    alTop,
    alBottom,
    alLeft,
    alRight,
    alClient,
};

/// Aligns the control in its parent, and keeps it aligned when the parent or the aligned controls
/// change size or are shown or hidden.
void DefinirAlign(QWidget* controle, TAlign align);
TAlign LireAlign(const QWidget* controle);

/// Lays out the aligned children of `conteneur` in `zone`: the top ones in the order of their top
/// edge, then the bottom ones from the lowest, the left ones, the right ones from the rightmost,
/// then the client ones; hidden children are left out.
void AlignerControles(QWidget* conteneur, const QRect& zone);
/// AlignerControles in the area of the container where children are aligned (the area inside a
/// panel's insets, the whole contents of any other widget).
void AlignerControles(QWidget* conteneur);
