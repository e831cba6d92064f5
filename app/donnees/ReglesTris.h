#pragma once

#include "Def.h"

#include <QString>

// Orders of the edition rows for the accounting entries, the analysis workbook and the analysis
// report, and the VAT totals per VAT account.
//
// The six sorts are one exchange sort in place: for each row i, every later row j that comes
// before it is exchanged with it. Keys compare as a tuple, ascending, code unit by code unit (so
// among keys that are not folded a small letter sorts after every capital); a folded key is first
// stripped of its accents and put in capitals. Rows with equal keys are never exchanged with each
// other, but the sort is not stable: the reports rely on the exact order that it leaves.

/// By Initiales, NoCompte, Depense, then Analytique (accounting entries).
void TrierEditionParEcriture(ArrayStructEditionFrais& lignes);
/// By folded Initiales (analysis report, section by employee).
void TrierEditionParSalarie(ArrayStructEditionFrais& lignes);
/// By folded Compte (workbook sheets "Par Client" and "A Refacturer").
void TrierEditionParClient(ArrayStructEditionFrais& lignes);
/// By folded Depense (sheet "Par Dépense").
void TrierEditionParDepense(ArrayStructEditionFrais& lignes);
/// By folded Compte, then, among equal folded texts, by Compte without regard to the case of a to z:
/// texts that fold alike without being the same client ("Hôtel" and "Hotel", "Été" and "ete") each keep
/// their rows together, as the workbook's client groups need.
void TrierEditionParClientGroupes(ArrayStructEditionFrais& lignes);
/// By folded Depense, then by Depense without regard to the case of a to z (the workbook's expense groups).
void TrierEditionParDepenseGroupes(ArrayStructEditionFrais& lignes);
/// By Analytique as stored (sheet "Par Analytique").
void TrierEditionParAnalytique(ArrayStructEditionFrais& lignes);
/// By Date as stored ("dd/mm/yyyy": day first), Compte, Libelle, then Depense (sheet "Par Déplacement").
void TrierEditionParDeplacement(ArrayStructEditionFrais& lignes);

/// Adds `montant` to the entry of `noCompteTVA` (an empty account means InfosTc.Depenses.NoCompteTVADef,
/// the default of the expense settings the edition was built with), appending the entry at the end when
/// the list has none of exactly that account.
void AjouterTotalTVA(ArrayStructTotalTVA& liste, const QString& noCompteTVA, Currency montant);
