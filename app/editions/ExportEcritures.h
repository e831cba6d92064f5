#pragma once

#include "EcrituresComptables.h"

#include <QString>
#include <QStringList>

// The accounting entry of the edition month as a text file that an accounting package imports:
// one journal entry in the journal "OD", one ";"-separated line per entry line, Windows-1252, each
// line ended by CR LF, no header. The layout changes only the order and form of the fields.

/// Layouts of the file, numbered as the items of the export menus.
enum TDispositionEcritures
{
    DispositionGenerique = 0,
    DispositionCegid = 1,
    DispositionSage = 2,
    DispositionCoala = 3,
};

/// Writes the entry of InfosTc.MoisEnCours in `disposition` (a number outside 0 to 3 writes no line).
/// The file is written whole through a temporary file renamed over it: true once it is there. On a
/// failure a French message is shown, nothing is left at the target, an existing file is kept, and
/// the result is false. Reads InfosTc (and Infos.Depenses.NoCompteTVADef) only.
bool ExporterEcrituresComptables(const QString& nomFichier, int disposition);

/// The lines of the file, without their line ends, in `disposition`.
/// Throws EErreurConversion when the edition year is not a year.
QStringList LignesEcrituresComptables(int disposition);

// Fields of one line in each layout, joined by ConvertirTableauEnTexte with ";". Amounts are written
// "0.00" with the regional decimal separator, dates "dd/mm/yyyy" with the regional date separator.

/// Generic and SAGE layouts: the debit line of a group.
QString EcrireEcritureGenerique(const TGroupeEcriture& groupe);
/// Generic and SAGE layouts: the VAT and creditor lines of an employee.
QStringList EcrireTotauxGenerique(const TTotauxSalarieEcriture& totaux);
QString EcrireEcritureCegid(const TGroupeEcriture& groupe);
QStringList EcrireTotauxCegid(const TTotauxSalarieEcriture& totaux);
QString EcrireEcritureCoala(const TGroupeEcriture& groupe);
QStringList EcrireTotauxCoala(const TTotauxSalarieEcriture& totaux);
