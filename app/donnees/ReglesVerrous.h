#pragma once

#include <functional>

// The modified flag of the open file, the two tests of the current month's lock, and the hooks by
// which the windows take part in these rules once they exist (empty hooks do nothing, so the rules
// run without any window in tests and benchmarks).

/// Enables or disables the main window's save button ("Enregistrer les modifications"); set by the
/// main window when it is created.
extern std::function<void(bool actif)> CrochetBoutonEnregistrer;
/// Commits the focused control's pending edit and its parents' (ValiderSaisieEnCours with true), so
/// that the entry grid's rows are in Infos; set by the main window when it is created.
extern std::function<void()> CrochetValiderSaisieEnCours;

/// Infos.Modifier := `modifie`; the save button is enabled exactly when it is true.
void DefinirModification(bool modifie);
/// DefinirModification(true).
void SignalerModification();

/// Whether the current month (Infos.NoteEnCours) is locked; when `avertir` is set and it is, first
/// warns "Impossible la saisie est verrouillée !". Throws EErreurIntervalle when there is no current month.
bool VerifierSaisieVerrouillee(bool avertir);
/// Whether the current month is locked; when `avertir` is set and it is not, first warns
/// "Vous devez valider la Vornelle. Vérifiez !". Throws EErreurIntervalle when there is no current month.
bool VerifierNoteValidee(bool avertir);
