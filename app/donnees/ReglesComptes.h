#pragma once

#include "Def.h"
#include "ModeleTableau.h"

#include <QList>
#include <QString>

// The rules of the accounts list and of the account search, on the grid's model alone: how an account
// shows in a row and is read back, which typed texts a cell takes, and which accounts a search finds.

/// Columns of the accounts grid (column 0 is the fixed column of row numbers).
enum ColonneCompte
{
    ColNumeroCompte,
    ColCodeCompte,
    ColNomCompte,
    ColAdresseCompte,
    ColCPCompte,
    ColVilleCompte,
    ColNbKmCompte,
    NbColonnesComptes,
};

/// Title, width, editor, kind and alignment of a column of the accounts grid.
TColonneTableau DescriptionColonneCompte(int col);

/// Writes an account into a data row: its five texts as they are, the distance as a whole number with
/// thousands separators ("0" for none).
void AfficherLigneCompte(TModeleTableau* modele, int row, const StructParamCompte& compte);
/// Reads a data row back: the five texts as they are, the distance read as a whole number (thousands
/// separators removed, 0 when it is none).
StructParamCompte RecupererLigneCompte(TModeleTableau* modele, int row);
/// Makes one data row per account, in list order, and numbers the rows.
void AfficherComptes(TModeleTableau* modele, const ArrayStructParamCompte& comptes);
/// Every data row in grid order, empty rows included: nothing is sorted, merged or left out.
ArrayStructParamCompte RecupererComptes(TModeleTableau* modele);

/// A postal code as typed: empty, or one to five digits, leading zeros kept. Blanks around it are
/// dropped; false, the text unchanged, for anything else.
bool VerifierCodePostal(QString& texte);
/// A distance: a whole number not below 0, typed plainly or as the cell shows it ("1 250", with an
/// ordinary, a non-breaking or a narrow non-breaking blank), becomes its grouped form; false, the text
/// unchanged, for anything else.
bool ReformaterDistance(QString& texte);
/// The test of a text typed or pasted into a cell: the postal code and the distance are checked
/// (and the distance regrouped); every other column takes any text.
bool ValiderCelluleCompte(int col, QString& valeur);

/// Fields the account search looks in, in the order of its list.
enum TChampRechercheCompte
{
    ChampRechercheCode,
    ChampRechercheNom,
    ChampRechercheVille,
};

/// The form in which a search text and the fields are compared: accents removed, then lower case.
QString CleRechercheCompte(const QString& texte);
/// Indexes of the accounts found, in list order: every account for an empty text (blanks around it
/// ignored), else those whose chosen field holds the text anywhere, accents and case ignored. A field
/// outside the three gives nothing.
QList<qsizetype> FiltrerComptes(const ArrayStructParamCompte& comptes, const QString& texte, int champ);
