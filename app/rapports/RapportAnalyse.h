#pragma once

#include <QString>

// The analysis report of the open expense file: a landscape A4 page that shows, for the year of the
// edition month, the expenses of every month and of the year by category (the mileage row first,
// then every category of the expense settings), the totals, the share of re-invoiced expenses, and
// a pie of the year's expenses by category below the table.
//
// Reads InfosTc, which PreparerEdition filled with the twelve months of that year just before; leaves
// its cumulative list and totals as computed for December. A table longer than the page goes on over
// further pages under its header, and a pie that does not fit below the table goes on a page of its
// own: nothing is drawn past the bottom edge.

/// Writes the report to `nomFichier`, whole or not at all: true once the file is in place. A file in
/// use gives the in-use warning, any other failure "Erreur dans la génération du PDF. Vérifiez";
/// either way an existing file is kept.
bool GenererRapportPDF(const QString& nomFichier);
