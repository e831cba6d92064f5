#pragma once

#include "CellulesModele.h"
#include "ExportTableau.h" // ExporterTableauExcel, the grid's export, is one of these helpers
#include "Monnaie.h"
#include "TableauSaisie.h"

#include <QString>

#include <any>

// Typed cell access for every grid of the program, forwarded to the model's own (CellulesModele). Rows
// and columns are the grid's all-row indexes (the fixed column and header row counted, hidden rows
// included), so that a row hidden by a filter or a collapsed node can still be read and written. Numbers follow the
// regional settings in force; a text that is no number reads 0. The grid itself refuses an index outside it
// (EErreurIntervalle), except LireCellule, which answers empty for a negative index.

void ViderCellule(TTableauSaisie* grille, int col, int row);
bool VerifierCelluleVide(TTableauSaisie* grille, int col, int row);
void EcrireCellule(TTableauSaisie* grille, int col, int row, const QString& texte);
QString LireCellule(TTableauSaisie* grille, int col, int row);

/// ",0.00" with thousands separators; `signe` puts "+" before a value above 0.
void EcrireCelluleMontant(TTableauSaisie* grille, int col, int row, bool signe, Currency montant);
/// Thousands separators removed (every typed blank when the regional one is a blank), then the amount.
Currency LireCelluleMontant(TTableauSaisie* grille, int col, int row);
/// "0.00".
void EcrireCelluleReel(TTableauSaisie* grille, int col, int row, bool signe, double valeur);
double LireCelluleReel(TTableauSaisie* grille, int col, int row);
/// ",0".
void EcrireCelluleEntier(TTableauSaisie* grille, int col, int row, bool signe, qint32 valeur);
qint32 LireCelluleEntier(TTableauSaisie* grille, int col, int row);
/// The grid's CheckTrue or CheckFalse text.
void EcrireCelluleCoche(TTableauSaisie* grille, int col, int row, bool coche);
/// True when the text is exactly CheckTrue.
bool LireCelluleCoche(TTableauSaisie* grille, int col, int row);
/// Some data row has the column's cell ticked.
bool ExisteLigneCochee(TTableauSaisie* grille, int col);

// Cell objects: side data owned by the row, which follows it on every insertion, move and sort.
void EcrireCelluleObjet(TTableauSaisie* grille, int col, int row, std::any objet);
/// The cell's object, nullptr when it has none.
std::any* LireCelluleObjet(TTableauSaisie* grille, int col, int row);
/// The cell's object as a T, nullptr when it has none or holds another type.
template <class T> T* LireCelluleObjet(TTableauSaisie* grille, int col, int row)
{
    std::any* objet = LireCelluleObjet(grille, col, row);
    return objet ? std::any_cast<T>(objet) : nullptr;
}
/// Releases the cell's object; false when it had none.
bool LibererObjetCellule(TTableauSaisie* grille, int col, int row);
/// Every column of the row, hidden ones too; true when any object was released.
bool LibererObjetsLigne(TTableauSaisie* grille, int row);
/// Every row of the grid, fixed, footer and hidden ones too; true when any object was released.
bool LibererObjetsTableau(TTableauSaisie* grille);

// Rows.
/// The number of data rows.
int LireNbLignes(TTableauSaisie* grille);
/// Makes the number of data rows `nombre`: missing rows go after the last data row (before the
/// footer rows), surplus rows go from the end of the data rows; with `vider`, the texts of the data
/// rows are cleared.
void DefinirNbLignes(TTableauSaisie* grille, int nombre, bool vider);
void NumeroterColonne(TTableauSaisie* grille, int col);
/// Moves the current row by `delta` among the data rows; renumbers column 0 with `renumeroter`. False when
/// nothing moved (no such row, or the grid's rows may not change).
bool DeplacerLigneTableau(TTableauSaisie* grille, int delta, bool renumeroter);
/// Fill down: each selected column's top text goes to the editable cells below it that take it as a
/// pasted text (OnPasteCell), down to the selection's bottom, or with one row selected to the end of
/// its node (to EndRow outside a node), once the owner's OnPasteCells has let the column's cells go
/// together (an error it raises leaves that column and the next ones as they were), as
/// TTableauSaisie::EcrireCellulesCollees writes them. Check cells raise the grid's check-box event. True
/// when some cell changed; nothing at all while the grid's rows may not change.
bool RecopierSelectionVersBas(TTableauSaisie* grille);

/// The look of the main entry grid: flat combo and ellipsis editors.
void InitialiserAspectTableau(TTableauSaisie* grille);
