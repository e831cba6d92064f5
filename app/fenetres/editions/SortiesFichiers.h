#pragma once

#include <QString>

#include <functional>

// The steps that every output command of the windows shares: the file chosen in the save dialog under
// a proposed name, the output written, and the file opened with its default program once it is there.

inline const QString FiltrePdf = QStringLiteral("Fichiers PDF|*.pdf");
inline const QString FiltreExcel = QStringLiteral("Fichiers Excel|*.xls");
inline const QString FiltreCsv = QStringLiteral("Fichiers CSV|*.csv");

/// The save dialog (default title) in the folder of the expense files, proposing `reference` (made
/// safe) with `extension`. True when confirmed; the chosen path is then in `fichier`.
bool ChoisirFichierSortie(const QString& reference, const QString& extension, const QString& filtre,
                          QString& fichier);

/// Opens a file just written with the desktop's default program; warns when no program could open it.
void OuvrirFichierSortie(const QString& fichier);

/// The whole output command: the save dialog, then `preparer` (false: stop without writing), then
/// `generer` into the chosen file, and the file opened only when `generer` answers that it wrote it.
/// True when the file was written.
bool ProduireFichierSortie(const QString& reference, const QString& extension, const QString& filtre,
                           const std::function<bool()>& preparer, const std::function<bool(const QString&)>& generer);
