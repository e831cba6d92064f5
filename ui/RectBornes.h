#pragma once

#include <QPoint>
#include <QRect>

/// A rectangle given by its four edges, the right and bottom ones excluded: the form in which the
/// drawing rules of the own controls are written. A one-pixel outline of (0, 0, 10, 5) covers the
/// columns 0 to 9 and the rows 0 to 4; a line from (0, y) to (10, y) covers the columns 0 to 9.
struct TRectBornes
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Largeur() const { return Right - Left; }
    constexpr int Hauteur() const { return Bottom - Top; }
    constexpr bool Vide() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contient(QPoint p) const { return p.x() >= Left && p.x() < Right && p.y() >= Top && p.y() < Bottom; }
    constexpr TRectBornes Decale(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    /// The same rectangle as Qt writes it (left, top, width, height).
    QRect VersQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRectBornes Depuis(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

    friend constexpr bool operator==(const TRectBornes&, const TRectBornes&) = default;
};
