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
/// The text is built whole first, then written through TEcritureSure: true once the file is on the
/// disk. On a failure (a row that dates a line without a valid date, a file that cannot be written) a
/// French message is shown, no file is added, an existing file is kept, and the result is false: a
/// half file would be imported by the accounting package. Reads InfosTc only.
bool ExporterEcrituresComptables(const QString& nomFichier, int disposition);

/// The lines of the file, without their line ends, in `disposition`. Each line is dated by a row:
/// a debit line by its group's first row, the closing lines by the employee's first row; D is the last
/// day of that row's month and M its "mm/yyyy". Throws EErreurConversion, naming the row, when such a
/// row's date (day, month, year) is not a date; the dates of other rows are never read.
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
