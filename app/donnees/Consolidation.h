#pragma once

#include "Def.h"

#include <QString>
#include <QStringList>

// The consolidation of several employees' expense files for one month: the edition data set InfosTc
// filled from all of them at once, as the outputs of the single-file case read it. Only the locked
// months of the chosen year are taken from each file.

/// What one consolidation gave.
struct TResultatConsolidation
{
    int Consolides = 0;        ///< files whose chosen month was read
    QStringList NonConsolides; ///< the others, in list order
};

/// Fills InfosTc from `fichiers`, in their order, for month `mois` (0..11) of `annee`: the month and
/// year, the rows of every locked month of that year of each file (a file whose chosen month is not
/// locked still gives its other locked months), one employee entry per file, the expense settings of
/// the last file read but for their list, merged (FusionnerListesDepenses) from the files that gave
/// lines (the last file's list when none did), and the cumulative list and totals of the month. A line
/// without a VAT account of its own takes the default VAT account of its own file. A file
/// that cannot be opened or holds damaged months gives no row and keeps the initials and name of the
/// file read before it for its employee entry (empty for the first). Infos is left as it was.
TResultatConsolidation ConsoliderEdition(const QStringList& fichiers, int mois, const QString& annee);

/// One expense list from several: each label (case-insensitive) once, where it was first met; a
/// category met again gathers the new types that follow it under its first place (under the category
/// of that label when it was first met as a type); categories and types in the order first met, the
/// types listed before any category first. Entries of another level are left out.
ArrayStructParamDepense FusionnerListesDepenses(const QList<ArrayStructParamDepense>& listes);

/// Appends one employee to InfosTc.TabSalarie.
void AjouterSalarieEdition(const QString& initiales, const QString& nom);

/// "%d/%d fichier(s) consolidé(s)." with the files consolidated and the files of the list, then,
/// when some were not consolidated, a carriage return, "Les fichiers suivants n'ont pas été
/// consolidés :" and each of their paths after a carriage return of its own.
QString TexteResultatConsolidation(const TResultatConsolidation& resultat, int nombreFichiers);

/// The reference of a consolidation's outputs: "VRN-Conso-2011-03" for month 2 of "2011".
QString ReferenceConsolidation(int mois, const QString& annee);

/// Whether `chemin` names a file that `liste` holds already: the same canonical path (links and
/// "." or ".." followed), compared exactly, as file names on Linux are case-sensitive; a path that
/// does not exist compares by its cleaned absolute form.
bool FichierDejaListe(const QStringList& liste, const QString& chemin);
