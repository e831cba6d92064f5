#pragma once

#include "ModeleTableau.h"
#include "Monnaie.h"

#include <QDate>
#include <QString>

#include <any>

// Typed cell access on the cells of a grid, without its widget: the rules of a grid's rows work and
// are tested on the model alone, and the grid's own helpers (OutilsTableau) forward here. Rows and
// columns are the model's all-row indexes (the fixed column and header row counted, hidden rows
// included). Numbers follow the regional settings in force; a text that is no number reads 0. The
// model refuses an index outside it (EErreurIntervalle), except LireCellule, which answers empty for a
// negative index.

/// The check texts of the grids of this program (the grid's CheckTrue and CheckFalse).
inline const QString CocheVraieDefaut = QStringLiteral("Y");
inline const QString CocheFausseDefaut = QStringLiteral("N");

void ViderCellule(TModeleTableau* modele, int col, int row);
bool VerifierCelluleVide(TModeleTableau* modele, int col, int row);
void EcrireCellule(TModeleTableau* modele, int col, int row, const QString& texte);
QString LireCellule(TModeleTableau* modele, int col, int row);

/// ",0.00" with thousands separators; `signe` puts "+" before a value above 0.
void EcrireCelluleMontant(TModeleTableau* modele, int col, int row, bool signe, Currency montant);
/// Thousands separators removed (every typed blank when the regional one is a blank), then the amount.
Currency LireCelluleMontant(TModeleTableau* modele, int col, int row);
/// "0.00".
void EcrireCelluleReel(TModeleTableau* modele, int col, int row, bool signe, double valeur);
double LireCelluleReel(TModeleTableau* modele, int col, int row);
/// ",0".
void EcrireCelluleEntier(TModeleTableau* modele, int col, int row, bool signe, qint32 valeur);
qint32 LireCelluleEntier(TModeleTableau* modele, int col, int row);
/// A typed whole number, also as a cell shows it (thousands separators, every typed blank when the
/// regional one is a blank, blanks around), becomes its ",0" form; false, the text unchanged, when it is
/// none.
bool ReformaterEntierCellule(QString& texte);
/// The check text for true or for false.
void EcrireCelluleCoche(TModeleTableau* modele, int col, int row, bool coche, const QString& vraie = CocheVraieDefaut,
                        const QString& fausse = CocheFausseDefaut);
/// True when the text is exactly the check text for true.
bool LireCelluleCoche(TModeleTableau* modele, int col, int row, const QString& vraie = CocheVraieDefaut);
/// Some data row has the column's cell ticked.
bool ExisteLigneCochee(TModeleTableau* modele, int col, const QString& vraie = CocheVraieDefaut);

// Cell objects: side data owned by the row, which follows it on every insertion, move and sort.
void EcrireCelluleObjet(TModeleTableau* modele, int col, int row, std::any objet);
/// The cell's object, nullptr when it has none.
std::any* LireCelluleObjet(TModeleTableau* modele, int col, int row);
/// The cell's object as a T, nullptr when it has none or holds another type.
template <class T> T* LireCelluleObjet(TModeleTableau* modele, int col, int row)
{
    std::any* objet = LireCelluleObjet(modele, col, row);
    return objet ? std::any_cast<T>(objet) : nullptr;
}
/// Releases the cell's object; false when it had none.
bool LibererObjetCellule(TModeleTableau* modele, int col, int row);
/// Every column of the row, hidden ones too; true when any object was released.
bool LibererObjetsLigne(TModeleTableau* modele, int row);
/// Every row, fixed, footer and hidden ones too; true when any object was released.
bool LibererObjetsTableau(TModeleTableau* modele);

/// Stores a row's line number in its column-0 object (created when missing).
void EcrireIndexLigne(TModeleTableau* modele, int row, int valeur);
/// The row's line number, 0 when it has none. A number outside the 16 bits of a line's Index raises
/// EErreurIntervalle with a French message, never a wrapped value.
qint16 LireIndexLigne(TModeleTableau* modele, int row);

// Rows.
/// The number of data rows.
int LireNbLignes(TModeleTableau* modele);
/// Makes the number of data rows `nombre`: missing rows go after the last data row (before the footer
/// rows), surplus rows go from the end of the data rows; with `vider`, the texts of the data rows are
/// cleared.
void DefinirNbLignes(TModeleTableau* modele, int nombre, bool vider);
/// Writes 1, 2, 3 ... down the data rows of the column.
void NumeroterColonne(TModeleTableau* modele, int col);

// Dates of a line: always the text "dd/mm/yyyy", whatever the regional settings, since that is the form
// that files store and that the sorts and the exports read.
/// "dd/mm/yyyy" with "/" (empty for an invalid date).
QString FormaterDateCellule(const QDate& date);
/// A day and a month of one or two digits and a year of four, separated by "/", blanks allowed around;
/// false for anything else or a day that does not exist.
bool AnalyserDateCellule(const QString& texte, QDate& date);
/// A date as a user types it, in the order of the regional short date form: day, month and year
/// separated by "/" or the regional date separator ("12/04/2025", "5/3/26", "5/3", "5"), or digits only
/// ("15022026", "150226", "1502"). A two-digit year is 20yy; a missing year, or month and year, are
/// those of `reference`. False for anything else or a day that does not exist.
bool AnalyserDateSaisie(const QString& texte, const QDate& reference, QDate& date);
