#pragma once

#include <QString>

// The monthly expense report of the open expense file: landscape A4 pages with the heading (title,
// note reference, company, employee, period, vehicles), the table of the month's expense lines and
// the boxes "Synthèse", "Visa administratif", "Récapitulatif" and "Catégorie de dépenses", each page
// numbered at its bottom right; then, when Infos.Application.AjoutEcritureComptableEnPDF is set,
// portrait A4 pages with the month's accounting entry.
//
// Reads InfosTc (rebuilt by PreparerEdition just before) and Infos; opens nothing, shows no window
// other than its messages.

/// Writes the report of the edition month to `nomFichier`, whole or not at all. True once the file
/// is there. An existing file in use gives the in-use warning; any other failure the warning
/// "Erreur dans la génération du PDF. Vérifiez"; either way an existing file is kept and the result
/// is false, so that no caller opens or mails a file that was not produced.
bool GenererFraisPDF(const QString& nomFichier);
