#pragma once

#include <QString>

class TClasseurXls;
class TTableauSaisie;

/// Exports a grid to a workbook of one sheet named `nomFeuille`, from column `premiereColonne` and row
/// `premiereLigne` (all-row indexes) on, after asking for the file (".xls", first in the user's
/// documents folder). The grid keeps no node collapsed afterwards ("one node expanded" is switched off
/// and every node expanded). The workbook uses the spreadsheet's standard palette; it is built whole,
/// written once, then opened with the desktop's program for it. False when the user cancels, the grid
/// is missing (with the warning "Impossible d'exporter le tableau !") or the workbook could not be
/// written (the error shown, no file opened).
bool ExporterTableauExcel(TTableauSaisie* grille, const QString& nomFeuille, int premiereColonne, int premiereLigne);

/// The sheet of ExporterTableauExcel, added to the workbook as the grid is now. Cells of amount, whole
/// number and real columns that hold such a number are numbers with a format that shows them as the
/// grid does; every other cell is text as written. Hidden columns are left out; a column keeps the grid's
/// width, widened to its widest number. Throws
/// EErreurIntervalle when the sheet goes past the format's limits.
void AjouterFeuilleTableau(TClasseurXls& classeur, TTableauSaisie& grille, const QString& nomFeuille,
                           int premiereColonne, int premiereLigne);
