#pragma once

#include "Def.h"
#include "ModeleTableau.h"

#include <QString>

// The rules of the expense types tree, on the grid's model alone: categories and the expense types
// under them as rows, categories as outline nodes, the row commands, the cell test and the write-back;
// and the insertion of a new expense type under a category of the list.
//
// Whether a row is a category is a mark of the row itself (its column-0 object), set when the row is
// written and following it through every insertion and removal. The outline is drawn from the marks:
// a category heads a node when at least one expense follows it before the next category. The level
// written back comes from the mark too, so a category without expenses stays a category.

/// Columns of the tree: the outline buttons, then the entry's fields.
enum ColonneDepense
{
    ColNoeudDepense,
    ColLibelleDepense,
    ColNoCompteDepense,
    ColTauxDepense,
    ColCompteTVADepense,
    NbColonnesDepenses,
};

/// Title, width, editor, kind and alignment of a column of the tree.
TColonneTableau DescriptionColonneDepense(int col);

/// Texts of the rows the "Catégorie" and "Dépense" commands make.
extern const QString LibelleNouvelleCategorie; ///< "Catégorie"
extern const QString LibelleNouvelleDepense;   ///< "Dépense"
extern const QString CompteNouvelleDepense;    ///< "472000"
constexpr double TauxNouvelleDepense = 19.6;

/// True when the data row is a category.
bool EstLigneCategorie(TModeleTableau* modele, int row);
/// Writes one entry into a data row: label, account, rate with two decimals, VAT account; category
/// rows money green with the category mark, expense rows the window colour.
void AfficherLigneDepense(TModeleTableau* modele, int row, bool categorie, const QString& libelle,
                          const QString& compteTVA, const QString& compte, double taux);
/// Replaces every row by the entries of `liste` in order (level 0 a category, any other an expense);
/// an entry without a VAT account of its own shows `compteTVADefaut`. Then the outline.
void AfficherArbreDepenses(TModeleTableau* modele, const ArrayStructParamDepense& liste,
                           const QString& compteTVADefaut);
/// Makes the outline follow the marks: a node for each category followed by at least one expense,
/// spanning them; none elsewhere. A node that was collapsed stays collapsed.
void ReconstruireNoeuds(TModeleTableau* modele);

/// The category a data row belongs to: the row itself when it is one, else the nearest category above
/// it; -1 when there is none (an expense before every category, or no row).
int LigneCategorieDepense(TModeleTableau* modele, int row);
/// The last row of a category's block: its last expense, or the category itself when it has none.
int DerniereLigneCategorie(TModeleTableau* modele, int categorie);

/// "Catégorie": a category and one expense under it appended at the end, both "472000" at 19.6 with
/// `compteTVA`, as one node. Returns the category's row.
int AjouterCategorieArbre(TModeleTableau* modele, const QString& compteTVA);
/// "Dépense": an expense appended as the last of the category of `row` (expanded first), with the
/// category's account, rate and VAT account. Returns its row; -1, nothing changed, when `row` has no
/// category.
int AjouterDepenseArbre(TModeleTableau* modele, int row);
/// "Supprimer la ligne": a category goes with its expenses, an expense alone. Returns the row to make
/// current: the same index, or the last row when that is past the end; -1 when no data row is left.
int SupprimerLigneArbre(TModeleTableau* modele, int row);

/// The entries of the tree, every row in order: level 0 for a category and 1 for an expense, the
/// texts as shown, the rate read as a number (0 when it is none).
ArrayStructParamDepense RecupererArbreDepenses(TModeleTableau* modele);

/// The data row other than `sauf` whose label equals `libelle` without regard to the case of a to z;
/// -1 when none. Empty labels match nothing.
int ChercherLibelleArbre(TModeleTableau* modele, const QString& libelle, int sauf);
/// The first data row whose label equals that of a row above it without regard to case; -1 when all
/// labels differ.
int ChercherDoublonArbre(TModeleTableau* modele);

/// What the cell test decided.
enum class TValidationDepense
{
    Acceptee,
    Doublon, ///< the label is another row's
    Refusee, ///< not a rate
};
/// The test of a text typed or pasted into a cell: a label must be no other row's (case of a to z
/// ignored); a rate must be a number and is rewritten with two decimals; the rest is free.
TValidationDepense ValiderCelluleDepense(TModeleTableau* modele, int col, int row, QString& valeur);

/// Inserts an expense type as the last one of the category at `categorie` in the list (just before the
/// next category, or at the end). Returns its index. Throws EErreurIntervalle for an index outside the
/// list.
qsizetype InsererDepenseCategorie(ArrayStructParamDepense& liste, qsizetype categorie,
                                  const StructParamDepense& depense);
