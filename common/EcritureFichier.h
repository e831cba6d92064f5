#pragma once

#include <QByteArrayView>
#include <QString>

// Low-level writing of files that must never be left half-written: every write checked, the data
// flushed to the disk, and the folder synchronised after a rename.

/// The system's reason for a failure (an errno value), in French.
QString RaisonSysteme(int erreur);
/// Throws EErreurFichier naming the file with the system's reason.
[[noreturn]] void ErreurSysteme(const QString& fichier, int erreur);
/// Writes every byte to the descriptor, resuming after interruptions. Throws EErreurFichier.
void EcrireToutDescripteur(int descripteur, QByteArrayView octets, const QString& fichier);
/// Flushes the folder's entries to the disk, so that a rename inside it survives a crash.
void SynchroniserDossier(const QString& dossier);
