#pragma once

#include "Def.h"
#include "ModeleTableau.h"

// The list of the recurring lines as the recurring-lines window shows it, on the grid's model only:
// one data row per stored line, with a copy of that line kept as the row's side data. A row so stays
// tied to its own line whatever the user moves or deletes, whether or not those changes are stored in
// the end: the lines ticked are those of the rows ticked, and two lines with the same client, label and
// expense stay two different lines.
//
// Rows are the model's all-row indexes (row 0 is the header row; data rows follow).

/// Columns of the recurring-lines grid.
enum ColonneFraisRecurents : int
{
    ColSelection = 0, ///< the check box; its object is the row's own recurring line
    ColRecurentCompte = 1,
    ColRecurentLibelle = 2,
    ColRecurentDepense = 3,
    NbColonnesFraisRecurents = 4,
};

/// The description of a column: "Sél." (check box, centred, 25, the only editable one), "Client" (261),
/// "Libellé" (278), "Dépense" (64), the last three read-only.
TColonneTableau DescriptionColonneFraisRecurents(int col);
/// One data row per line, in order: client, label and expense shown, the box cleared, the line kept as
/// the row's own.
void AfficherListeFraisRecurents(TModeleTableau* modele, const ArrayStructSaisieFrais& lignes);
/// The row's own recurring line, nullptr for a row without one.
const StructSaisieFrais* LireFraisRecurentLigne(TModeleTableau* modele, int row);
/// The lines of the data rows, in row order: the list as the grid now stands.
ArrayStructSaisieFrais LireListeFraisRecurents(TModeleTableau* modele);
/// The lines of the ticked rows, in row order (two ticked copies give two lines).
ArrayStructSaisieFrais LireFraisRecurentsCoches(TModeleTableau* modele);
/// Some data row is ticked.
bool ExisteFraisRecurentCoche(TModeleTableau* modele);
/// The grid's list becomes Infos.TabFraisRecurents and the file is marked modified.
void EnregistrerListeFraisRecurents(TModeleTableau* modele);
