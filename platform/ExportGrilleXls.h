#pragma once

#include "ClasseurXls.h"
#include "Monnaie.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

// A grid written into a sheet of a workbook as the grid's spreadsheet export does: the grid's columns
// from a first one on, those not exported left out (the next ones close up), widths in screen pixels,
// each cell in its column's alignment with its own look, and outline nodes as outline levels whose
// summary row is above their detail rows. Grid rows map one to one onto sheet rows. A column keeps its
// grid width at least and grows to its widest number, which the spreadsheet would otherwise show as "###".

/// Width of a number as the spreadsheet shows it in `format` (empty: the general format), in digits of
/// its font: a digit, a sign or another character of the format counts one, a thousands or decimal
/// separator half (as in the fonts of a workbook, whatever the reader's separators). 0 for an empty
/// section (the zero of "0;-0;").
double LargeurNombreAffiche(double valeur, const QString& format);
/// The width in screen pixels of a column that shows `chiffres` digits of the workbook's default font
/// (7 pixels each), with room for the cell's margins.
int LargeurPixelsChiffres(double chiffres);

/// A column of the grid as the export sees it.
struct TColonneGrilleXls
{
    int Largeur = 64; ///< pixels
    TAlignementXls Alignement = TAlignementXls::Gauche;
    bool Exportee = true;
};

/// The look of a cell as painted in the grid.
struct TAspectCelluleXls
{
    QColor Fond;  ///< invalid: no fill
    QColor Texte; ///< invalid: the automatic text colour
    bool Gras = false;
    bool Italique = false;
    /// The column's alignment when not set.
    std::optional<TAlignementXls> Alignement;

    bool operator==(const TAspectCelluleXls& autre) const = default;
};

class TExportGrilleXls
{
public:
    /// Adds the sheet `nomFeuille` to the workbook. Grid column `premiereColonne` and the exported
    /// columns after it become the sheet's columns from the first one. Throws EErreurIntervalle when the
    /// workbook refuses the sheet (its name, or more columns than the format allows).
    TExportGrilleXls(TClasseurXls& classeur, const QString& nomFeuille, std::vector<TColonneGrilleXls> colonnes,
                     int premiereColonne);

    TFeuilleXls& Feuille() { return FFeuille; }
    /// The sheet column of a grid column; -1 when it is not exported.
    int ColonneFeuille(int col) const { return col >= 0 && size_t(col) < FPlaces.size() ? FPlaces[size_t(col)] : -1; }
    /// The grid columns that are exported, in order.
    const std::vector<int>& ColonnesExportees() const { return FExportees; }

    /// The style of a cell of the grid column with this look and number format (empty: general).
    int Style(int col, const TAspectCelluleXls& aspect, const QString& format = QString());

    // Cells, by sheet row and grid column; a column not exported is skipped. An empty text leaves the
    // cell as it is (empty, or filled by PreparerLigne).
    void EcrireTexte(int ligne, int col, const QString& texte, int style);
    void EcrireNombre(int ligne, int col, double valeur, int style);
    /// The amount as the nearest number (exact to the cent below 2^53 ten-thousandths).
    void EcrireMontant(int ligne, int col, Currency montant, int style);
    /// An empty cell that shows its look (a coloured row keeps its colour across empty cells).
    void EcrireVide(int ligne, int col, int style);
    /// A filled row: empty cells of that look on every exported column, before its texts are written.
    void PreparerLigne(int ligne, const TAspectCelluleXls& aspect);

    /// An outline node: the rows after `ligne`, up to `ligne` + `etendue` - 1, are its details.
    void AjouterNoeud(int ligne, int etendue);
    /// Writes the outline levels of the nodes added and widens the columns whose numbers need it; the
    /// sheet is then complete.
    void Terminer();
    /// The width in pixels of a grid column as it stands: the grid's, or that of its widest number.
    int LargeurColonne(int col) const;

private:
    TClasseurXls& FClasseur;
    TFeuilleXls& FFeuille;
    std::vector<TColonneGrilleXls> FColonnes;
    std::vector<int> FPlaces;
    std::vector<int> FExportees;
    /// Per grid column: the widest number written, in digits of the default font.
    std::vector<double> FChiffresMax;
    /// Per row: nodes opened minus nodes closed there (levels are their running sum).
    std::vector<int> FVariationsNiveau;
};
