#pragma once

#include "CanevasPdf.h"

#include <QColor>
#include <QString>

#include <exception>

// Drawing helpers and layout constants shared by the PDF reports: every report is drawn in canvas
// pixels (96 per inch) on A4 pages, with a margin of 25 pixels and the font "Verdana".

/// Margin on every side of a page.
constexpr int MargePage = 25;
/// Height of a table row; rows follow each other with a step of one less (shared borders).
constexpr int HauteurLigneTableau = 18;
/// Height of a header cell (table headers and box headings).
constexpr int HauteurEnteteTableau = 20;

/// Navy: the report title.
const QColor CouleurTitre(0, 0, 128);
/// Sky blue: header cells.
const QColor CouleurEntete(166, 202, 240);
/// Fills of table rows of even and odd index.
const QColor CouleurLignePaire(255, 255, 255);
const QColor CouleurLigneImpaire(255, 255, 209);
/// Light grey: value cells; silver: the balance cell.
const QColor CouleurValeur(240, 240, 240);
const QColor CouleurSolde(192, 192, 192);
/// Grey: the pen of the cell borders of the monthly report.
const QColor CouleurBordure(128, 128, 128);

/// Alignments of DessinerTexte: the text starts at x, ends at x, or is centred on x.
enum TAlignementTexte
{
    AlignementGauche = 0,
    AlignementDroite = 1,
    AlignementCentre = 2,
};

/// Alignments of DessinerCellule, on both axes: top left, centred, bottom right.
enum TAlignementCellule
{
    CelluleHautGauche = 0,
    CelluleCentre = 1,
    CelluleBasDroite = 2,
};

/// Landscape and portrait A4 in pixels: 1123 x 794 and 794 x 1123.
int LargeurA4Paysage();
int HauteurA4Paysage();

/// The canvas font "Verdana", size 8.
void InitialiserPolice(TCanevasPdf& pdf);

/// Writes one line with its top at y, in `style`, aligned on x; then the style goes back to none
/// and y moves down by the text's height + 3.
void DessinerTexte(TCanevasPdf& pdf, int x, int& y, const QString& texte, int alignement, TStylesPolice style);

/// A cell: the rectangle (x, y) to (x + largeur, y + hauteur) with the current pen and the fill (a
/// white fill leaves a bare frame), then the text word-wrapped inside, in the current style plus
/// `style` and in `couleurTexte`. Brush, style and text colour are put back afterwards.
void DessinerCellule(TCanevasPdf& pdf, int x, int y, int largeur, int hauteur, TStylesPolice style,
                     const QString& texte, const QColor& fond, const QColor& couleurTexte, int alignement);

/// Footer "Page N" of the current page (italic, right-aligned on largeur - marge, at hauteur - marge),
/// end of the page, a new page of the same size with the report font; y goes back to 25.
void NouvellePage(TCanevasPdf& pdf, int& y, int largeurPage, int hauteurPage, int marge);

/// The footer "Page N" of the current page, italic, right-aligned on largeur - marge at
/// hauteur - marge; y is left below it.
void DessinerPiedPage(TCanevasPdf& pdf, int& y, int largeurPage, int hauteurPage, int marge);

/// The message of every failed PDF report.
extern const QString MessageErreurPdf;
/// Shows the failure of a PDF report: MessageErreurPdf, followed, when the file could not be
/// written, by the message naming the file and the system's reason.
void AfficherErreurPdf(const std::exception& erreur);
