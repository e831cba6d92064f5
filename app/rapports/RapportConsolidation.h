#pragma once

#include <QString>

// The analysis report of a consolidation: portrait A4 pages that analyse, for the consolidated month
// and its year, the expenses of every consolidated employee in three sections: "1 - Analyse des
// dépenses" (by category, with a pie), "2 - Analyse par salarié" (distance and amount of each
// employee, with a pie of the month and one of the year) and "3 - Analyse pour les 20 clients les
// plus importants" (the clients of the largest yearly amounts, the others as one row, with a bar
// chart of their amounts and re-invoiced shares).
//
// Reads InfosTc as the consolidation filled it (MoisEnCours, AnneeEnCours, TabVornelle, TabSalarie,
// TabCumul and the totals). Sorts each month's rows by employee (TrierEditionParSalarie) and leaves
// them so. Each section starts below the end of the one before; tables longer than a page go on over
// further pages (the clients' header repeated, the employees' not); a chart that does not fit goes
// on the next page.

/// Writes the report to `nomFichier`, whole or not at all: true once the file is in place. A file in
/// use gives the in-use warning, any other failure "Erreur dans la génération du PDF. Vérifiez";
/// either way an existing file is kept.
bool GenererRapportConsolidationPDF(const QString& nomFichier);
