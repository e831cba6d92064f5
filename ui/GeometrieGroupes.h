#pragma once

#include "RectBornes.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>

#include <functional>

// Geometry of the check boxes, group boxes and option groups, as plain functions: the controls
// call them with what they measured, and tests call them without any window.

/// Frame styles of a group box.
enum TStyleFrame
{
    sgNone,
    sgStandardRaised,
    sgStandardLowered,
    sgStandard,
    sgRound3DRaised,
    sgRound3DLowered,
    sgRound,
    sgTopRaised,
    sgTopLowered,
    sgTop,
    sgTopBottomRaised,
    sgTopBottomLowered,
    sgTopBottom,
};

/// Place of a group box's caption on the top frame line.
enum TCaptionAlign
{
    caLeft,
    caCenter,
    caRight,
};

/// One stroke of a group frame, one pixel wide.
struct TTraitCadre
{
    enum TForme
    {
        Contour,       ///< outline of Rect
        Ligne,         ///< from (Left, Top) to (Right, Top), the end excluded
        Arrondi,       ///< unfilled rounded outline of Rect, corner diameter Diametre
        ArrondiRempli, ///< the same, filled with Fond
    };
    TForme Forme = Contour;
    TRectBornes Rect;
    QColor Couleur;
    QColor Fond;
    int Diametre = 0;

    friend bool operator==(const TTraitCadre&, const TTraitCadre&) = default;
};

/// The colours a frame is drawn with.
struct TCouleursCadre
{
    QColor Ombre;   ///< shadow of the 3D styles
    QColor Lumiere; ///< light of the 3D styles
    QColor Ligne;   ///< ColorLineFrame, for the flat styles
    QColor Fond;    ///< the group's colour, inside the round frame
};

/// A group box's frame: the strokes in drawing order, and the right edge the caption is placed
/// against (the frame rectangle's right edge once the strokes have moved it).
struct TCadreGroupe
{
    QList<TTraitCadre> Traits;
    TRectBornes F;
    int Droite = 0;
};

/// The frame of a group box of that size whose caption font has the text height `hauteurTexte`.
TCadreGroupe CalculerCadreGroupe(TStyleFrame style, QSize taille, int hauteurTexte, int frameRadius,
                                 const TCouleursCadre& couleurs);
/// Left edge of a caption `largeurTexte` wide, for the right edge `droite` of the frame.
int PositionLegende(TCaptionAlign alignement, int droite, int frameRadius, int captionIdent, int largeurTexte);
/// The rectangle a caption starting at `x` is drawn in (word break, ellipsis at the end).
TRectBornes RectLegende(int x, int droite, int frameRadius, int captionIdent, int basCadre);

/// Fixed geometry of the own check boxes and radio buttons: the glyph, then the caption.
constexpr int TailleIndicateurCase = 13;
constexpr int GaucheTexteCase = 17;
/// Left edge from which a caption is measured for sizing.
constexpr int MargeMesureCase = 20;

/// Where the glyph and the caption of a check box or radio button of that size go, the caption at
/// the top; `hauteurLigne` is the height of one text line.
struct TDispositionCase
{
    QRect Indicateur;
    QRect Texte;
};
TDispositionCase DisposerCase(QSize taille, int hauteurLigne, bool multiLigne);
/// The size a check box or radio button with AutoSize takes. `texte` is its caption measured with
/// its font: on one line, or with word break in its width less MargeMesureCase when `multiLigne`.
/// `hauteurCaractere` is the font's character height.
QSize TailleAutoCase(QSize actuelle, bool multiLigne, QSize texte, int hauteurCaractere);

/// Number of columns of an option group: 1 to 16.
int LimiterColonnes(int colonnes);

/// What the layout of an option group's buttons depends on.
struct TParametresItems
{
    int Nombre = 0;
    int Colonnes = 1;
    QSize Taille; ///< the group's size (its client area: a group box has no border of its own)
    int TopZone = 15;
    int ItemsIdent = 2;
    int ItemsInterligne = 0;
    bool AutoSize = false;
    bool DroiteAGauche = false;
};

/// Places the buttons column after column. `hauteurPropre`(i, column width) sizes button i to its
/// caption at that width and returns its height (used without AutoSize). No button, no place.
QList<QRect> DisposerItems(const TParametresItems& parametres, const std::function<int(int, int)>& hauteurPropre);
/// The group height that shows every item, from the buttons' heights.
int HauteurParItems(int topZone, int itemsInterligne, const QList<int>& hauteursBoutons);
