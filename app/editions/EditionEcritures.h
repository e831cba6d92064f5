#pragma once

#include "CanevasPdf.h"
#include "Def.h"

#include <QString>

// The accounting entry of the edition month drawn as a table on portrait A4 pages: one line per
// group of rows of one expense and one employee (debit, excluding VAT), then per employee one line
// per VAT account (debit) and the two creditor lines (credit). Appended to the monthly report or
// written as a document of its own for a consolidation.

/// Portrait A4 in pixels: 794 x 1123.
int LargeurA4Portrait();
int HauteurA4Portrait();

/// A PDF document holding only the accounting pages of the edition month. The file is written
/// whole or not at all: on a failure the message "Erreur dans la génération du PDF. Vérifiez" is
/// shown, an existing file is kept, and the result is false. An existing file that another opening
/// holds gives the in-use warning and is left alone (false).
bool GenererEcrituresPDF(const QString& nomFichier);

/// Draws the heading and the whole entry from y on, breaking pages as needed, and closes the frames
/// of its last page; y is left at the end of the table. The caller ends the last page.
void EditerEcritureComptable(TCanevasPdf& pdf, int x, int& y, int largeurPage, int hauteurPage);

/// The heading row: "Ecriture Comptable : VRN - mm/yyyy", "Débit", "Crédit".
void EditerEnteteEcriture(TCanevasPdf& pdf, int x, int y);
/// The four column frames from `haut` to `bas`, with the current pen and brush.
void DessinerCadreEcriture(TCanevasPdf& pdf, int x, int haut, int bas);
/// Page break inside the entry: frames closed, footer, new page under a repeated heading.
void NouvellePageEcriture(TCanevasPdf& pdf, int x, int& y, int largeurPage, int hauteurPage, int& hautCorps);
/// One line of the entry: account, label (right-aligned on a credit line) and amount in its column.
void EcrireLigneEcriture(TCanevasPdf& pdf, int x, int y, const QString& compte, const QString& libelle,
                         const QString& montant, bool credit);
/// The closing lines of one employee: VAT lines, company-card and to-be-paid creditor lines, each
/// only when its amount is not zero, breaking pages as needed.
void EditerTotauxEcriture(TCanevasPdf& pdf, int x, int& y, int& hautCorps, int largeurPage, int hauteurPage,
                          const ArrayStructTotalTVA& totauxTVA, Currency totalCBPro, Currency totalARegler,
                          const QString& initiales);
