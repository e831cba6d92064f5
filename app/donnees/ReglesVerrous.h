#pragma once

#include <functional>

// The modified flag of the open file and the two tests of the current month's lock.

/// Enables or disables the main window's save button ("Enregistrer les modifications"): the main
/// window plugs itself in here when it is created. Empty, the flag alone changes (runs without a
/// window: tests, benchmarks, the file layer).
extern std::function<void(bool actif)> CrochetBoutonEnregistrer;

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
