#pragma once

#include "Def.h"

#include <QString>

class TClasseurXls;

// The analysis workbook: the expense lines of the edition month in up to seven sheets, "Synthèse",
// "Par Client", "Par Dépense", "CB Pro", "A Refacturer", "Par Analytique" and "Par Déplacement".
// Grouped sheets carry one bold money-green total row above each group's lines, as an outline. Lines
// whose amount is exactly zero are left out. Amounts, distances and voucher numbers are numbers that
// show what the grid shows; dates, clients and account numbers stay texts.

/// Writes the workbook of the lines of InfosTc's edition month, with the columns and sheets that the
/// options of Infos.Application show (every one with `toutesColonnes`). The workbook is built whole
/// and written once; on failure the error is shown, the file is left as it was and the result is false.
/// An existing file that another opening holds gives the in-use warning and is left alone.
bool ExporterAnalysesExcel(const QString& nomFichier, bool toutesColonnes);

/// Builds the sheets of the analysis workbook from `lignes` (the month's list, left unchanged: the
/// sorts run on copies). Throws EErreurIntervalle when a sheet goes past the format's limits.
void ConstruireClasseurAnalyses(TClasseurXls& classeur, const ArrayStructEditionFrais& lignes,
                                const StructParamApplication& options, bool toutesColonnes);
