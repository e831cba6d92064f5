#pragma once

#include "Graphiques.h"
#include "Monnaie.h"

#include <QString>

#include <functional>

class TCanevasPdf;

// What the two analysis reports share: how a report is written (whole or not at all), the rows
// that grow with their label, and the texts of their amount cells.

/// A table row: 18 pixels high, the next one 17 lower (neighbouring rows share their border).
constexpr int PasLigneRapport = 17;

/// Writes a report to `nomFichier` with `dessiner`, which starts and ends the document on the canvas
/// it is given. An existing file in use gives the in-use warning; any failure while drawing or
/// writing the warning "Erreur dans la génération du PDF. Vérifiez"; either way the result is false
/// and no partial file is left (an existing file is kept). True once the file is in place.
bool EcrireRapportPdf(const QString& nomFichier, const std::function<void(TCanevasPdf&)>& dessiner);

/// Height of a row whose label cell, `largeur` wide, holds `libelle` in the current font: 18 for a
/// label on one line, one line step more for each further line the word-wrapped label takes, so
/// that no label is cut.
int HauteurLigneLibelle(TCanevasPdf& pdf, const QString& libelle, int largeur);

/// An amount with its unit and `decimales` decimals; empty when it is zero (`positif`: unless it is
/// above zero).
QString TexteMontantRapport(Currency montant, int decimales, bool positif);

/// A report with charts being drawn: its canvas, the size of its pages and its chart view.
class TRapportGraphique
{
protected:
    TRapportGraphique(TCanevasPdf& pdf, int largeur, int hauteur) : FPdf(pdf), W(largeur), H(hauteur) {}

    /// Starts the document and its first page in the report font; the chart view gets its panes.
    void Commencer();
    /// The title at the top of the first page, bold, 16 points, in the title colour, centred on the
    /// page; y is left 30 below it and the font goes back to 8 points, black.
    void DessinerTitre(int& y, const QString& titre);
    /// The footer of the last page, then the end of the document.
    void Terminer(int& y);

    TCanevasPdf& FPdf;
    const int W;
    const int H;
    TVueGraphiques FVue;
};
