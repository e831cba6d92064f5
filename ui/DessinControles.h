#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

class QFont;
class QImage;
class QPainter;

// Drawing primitives of the own controls, with the pixel conventions of the desktop's classic
// drawing calls: a rectangle (left, top, right, bottom) covers the columns left .. right − 1 and the
// rows top .. bottom − 1, and a line stops one pixel before its end point. Painting is never
// antialiased, so that every pixel lands where the look of the controls puts it.

/// Stores a value that the control's look depends on, and repaints the control when it changed.
template <class T> void ChangerApparence(QWidget* controle, T& champ, const T& valeur)
{
    if (champ == valeur)
        return;
    champ = valeur;
    controle->update();
}

/// The rectangle (left, top, right, bottom), right and bottom excluded.
inline QRect RectangleGdi(int gauche, int haut, int droite, int bas)
{
    return QRect(gauche, haut, droite - gauche, bas - haut);
}

/// A line from (x1, y1) up to, not including, (x2, y2); horizontal or vertical.
void LigneGdi(QPainter& canvas, int x1, int y1, int x2, int y2, const QColor& couleur);
/// The outline of the rectangle, one pixel wide, inside it; filled with `fond` when it is valid.
void CadreGdi(QPainter& canvas, const QRect& rectangle, const QColor& trait, const QColor& fond = QColor());
/// A rounded rectangle with corners of `largeurCoin` × `hauteurCoin`, outline `trait` of `epaisseur`
/// pixels, filled with `fond` when it is valid.
void CadreArrondiGdi(QPainter& canvas, const QRect& rectangle, int largeurCoin, int hauteurCoin, const QColor& trait,
                     int epaisseur, const QColor& fond = QColor());
/// A 3D frame of `largeur` one-pixel rings: left and top in `haut`, right and bottom in `bas`; the
/// rectangle shrinks by `largeur` on every side.
void Frame3D(QPainter& canvas, QRect& rectangle, const QColor& haut, const QColor& bas, int largeur);
/// The 2-pixel bevel of the desktop's classic push button: raised, or sunken as a pressed toggle; the
/// rectangle shrinks to the face inside it.
void BiseauBouton(QPainter& canvas, QRect& rectangle, bool enfonce);
/// The dotted focus rectangle, each other pixel of the outline inverted.
void RectangleFocus(QPainter& canvas, const QRect& rectangle);

/// The glyph as drawn: the colour of its bottom-left pixel, its background, made transparent.
QImage GlyphTransparent(const QImage& glyphe);

/// The colour of a control that takes its parent's colour unless it has one of its own: the colour
/// `role` set on the control or on its nearest parent that sets it; `defaut` when none does.
QColor CouleurHeritee(const QWidget* controle, QPalette::ColorRole role, const QColor& defaut);
/// The background colour of a control (clBtnFace unless the control or a parent sets one).
QColor CouleurControle(const QWidget* controle);
/// The colour of a control's font (clWindowText unless the control or a parent sets one).
QColor CouleurPoliceControle(const QWidget* controle);
/// Gives the control its own background colour (its children take it unless they have their own).
void DefinirCouleurControle(QWidget* controle, const QColor& couleur);
/// Gives the control's font its own colour.
void DefinirCouleurPoliceControle(QWidget* controle, const QColor& couleur);

/// Makes the dialog font "Tahoma" available: the desktop does not list the copy packaged with the
/// Windows compatibility fonts, so the program registers it itself (once; false when it is missing,
/// the font then falls back to the desktop's sans serif).
bool ChargerPolicesControles();
/// "Tahoma" 8 points, the font of the dialogs and of their controls.
QFont PoliceControles();

/// The caption without its accelerator marks ("&Valider" gives "Valider", "&&" gives "&").
QString TexteSansAccelerateur(const QString& texte);
