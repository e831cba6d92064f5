#pragma once

#include <QString>
#include <QStringList>

/// Lists of texts carried throughout the system: lines of files, lists of settings, report rows.
using ArrayString = QStringList;

// Program-wide values captured once at start-up by InitialiserDefGlobal and never changed after,
// except ModeAdmin (set by the program's start from the "ADMIN" switch).

/// Private temporary folder of this run, with its trailing "/"; removed when the program ends.
extern QString RepertoireTemporaire;
/// Folder of the program file, with its trailing "/" (read-only on Linux).
extern QString RepertoireApplication;
/// Folder where mail attachments are built: the run's private folder (the program folder is read-only).
extern QString RepertoireTravail;
/// The program file's name up to its first ".", every character after the first in lower case.
extern QString TitreProgramme;
extern quint16 AnneeCourante;
extern quint16 MoisCourant;
extern bool ModeAdmin;

extern const QString NomMois[12];
extern const QString NomMoisAbrege[12];

/// The application's identity, declared here and filled once by the program's start-up.
struct TIdentiteApplication
{
    QString NomApplication;  ///< "Vornelle": names the registry key of the usage counters
    QString CodeApplication; ///< "vrn": the application name given to the HTTP client and statistics
};
extern TIdentiteApplication IdentiteApplication;

/// Captures the values above; later calls do nothing. `cheminProgramme` is the program file's path.
void InitialiserDefGlobal(const QString& cheminProgramme);
/// Removes the private folder and clears the texts (at the program's end).
void FinaliserDefGlobal();

/// `TitreProgramme` for a program file name: "Vornelle.EXE" gives "Vornelle", "MY.APP.EXE" gives "My".
QString CalculerTitreProgramme(const QString& nomFichierProgramme);
/// The private temporary folder of the run, with its trailing "/". It holds a lock file, locked for the
/// whole run, that tells other runs it is in use.
QString LireRepertoireTemporaire();
/// Removes from `base` the private folders ("vornelle-XXXXXX", of this user) that earlier runs left
/// behind: those whose lock file nobody holds, and those without one (an older program's) untouched for
/// a day. Returns how many were removed. Called at start with the system's temporary folder.
int SupprimerDossiersPrivesPerimes(const QString& base);
/// Seconds a private folder without its lock file must be left untouched before it counts as stale.
inline constexpr int AgeMinDossierPriveSansVerrou = 24 * 3600;
