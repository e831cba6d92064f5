/*
 * Keeps the expense-types tree on a grid model. A TMarqueCategorie object in column 0 is what
 * tells a category row from an expense row. After each change, the row commands call
 * ReconstruireNoeuds, which rebuilds the outline nodes from those marks. AfficherLigneDepense
 * writes a row and sets or frees its mark; RecupererArbreDepenses reads the levels back from the
 * same marks. Duplicate labels are found without regard to case, and InsererDepenseCategorie does
 * the matching insertion in a plain list, with no grid.
 */
#include "ReglesDepenses.h"

#include "CellulesModele.h"
#include "CouleursSysteme.h"
#include "DescriptionColonnes.h"
#include "Erreurs.h"
#include "Formatage.h"
#include "ReglesListes.h"

#include <QSet>

const QString LibelleNouvelleCategorie = QString::fromUtf16(u"Catégorie");
const QString LibelleNouvelleDepense = QString::fromUtf16(u"Dépense");
const QString CompteNouvelleDepense = QStringLiteral("472000");

namespace
{
// The mark of a category row, kept as its column-0 object so that it follows the row.
struct TMarqueCategorie
{
};

const TDescriptionColonne DescriptionsDepenses[NbColonnesDepenses] = {
    {u"", 25, TTypeColonne::Texte, TEditeurCellule::Aucun, Qt::AlignLeft},
    {u"Libellé", 108, TTypeColonne::Texte, TEditeurCellule::Normal, Qt::AlignLeft},
    {u"No Compte", 99, TTypeColonne::Texte, TEditeurCellule::Normal, Qt::AlignLeft},
    {u"TVA", 50, TTypeColonne::Reel, TEditeurCellule::Reel, Qt::AlignRight},
    {u"No Compte TVA", 86, TTypeColonne::Texte, TEditeurCellule::Normal, Qt::AlignLeft},
};

// The row after a category's block: the next category, or just past the last row.
int FinBlocCategorie(TModeleTableau* modele, int categorie)
{
    // Example: categories at rows 1 and 4, expenses at 2 and 3: the block of row 1 ends at 4, and
    // that of row 4 ends at DerniereLigne() + 1 when no category follows.
    int r = categorie + 1;
    while (r <= modele->DerniereLigne() && !EstLigneCategorie(modele, r))
        ++r;
    return r;
}
} // namespace

TColonneTableau DescriptionColonneDepense(int col)
{
    return DecrireColonne(DescriptionsDepenses[col]);
}

bool EstLigneCategorie(TModeleTableau* modele, int row)
{
    // Only data rows are looked at; a row with no mark object is an expense.
    return modele->EstLigneDonnees(row) && LireCelluleObjet<TMarqueCategorie>(modele, ColNoeudDepense, row);
}

void AfficherLigneDepense(TModeleTableau* modele, int row, bool categorie, const QString& libelle,
                          const QString& compteTVA, const QString& compte, double taux)
{
    EcrireCellule(modele, ColLibelleDepense, row, libelle);
    EcrireCellule(modele, ColNoCompteDepense, row, compte);
    EcrireCelluleReel(modele, ColTauxDepense, row, false, taux);
    EcrireCellule(modele, ColCompteTVADepense, row, compteTVA);
    // The mark is freed on expense rows, so a former category row rewritten as an expense stops
    // counting as one.
    if (categorie)
        EcrireCelluleObjet(modele, ColNoeudDepense, row, TMarqueCategorie());
    else
        LibererObjetCellule(modele, ColNoeudDepense, row);
    modele->DefinirCouleurLigne(row, categorie ? clMoneyGreen : clWindow);
}

void AfficherArbreDepenses(TModeleTableau* modele, const ArrayStructParamDepense& liste, const QString& compteTVADefaut)
{
    // Old nodes and rows are cleared before the grid is sized for the new list; the outline is
    // rebuilt only after every row carries its mark.
    modele->SupprimerNoeuds();
    DefinirNbLignes(modele, 0, false);
    DefinirNbLignes(modele, int(liste.size()), true);
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const StructParamDepense& d = liste[i];
        // Level 0 gives a category; any other level is written as an expense.
        AfficherLigneDepense(modele, modele->PremiereLigne() + int(i), d.Niveau == 0, d.Libelle,
                             d.NoCompteTVA.isEmpty() ? compteTVADefaut : d.NoCompteTVA, d.NoCompte, d.TauxTVA);
    }
    ReconstruireNoeuds(modele);
}

void ReconstruireNoeuds(TModeleTableau* modele)
{
    for (int r = modele->PremiereLigne(); r <= modele->DerniereLigne(); ++r) {
        // `etendue` counts the category and its expenses: a category directly followed by another
        // gives 1, so it gets no node, and an expense row gives 0.
        const int etendue = EstLigneCategorie(modele, r) ? FinBlocCategorie(modele, r) - r : 0;
        if (etendue > 1) {
            // A node that already has the right span is left as it is; otherwise it is re-added
            // and its collapsed state put back, so a collapsed node stays collapsed when its span
            // changes.
            if (modele->EtendueNoeud(r) != etendue) {
                const bool replie = modele->NoeudReplie(r);
                modele->AjouterNoeud(r, etendue);
                modele->DefinirNoeudReplie(r, replie);
            }
        } else if (modele->EstNoeud(r)) {
            // An expense row, or a category with no expense left, loses any node it held.
            modele->SupprimerNoeud(r);
        }
    }
}

int LigneCategorieDepense(TModeleTableau* modele, int row)
{
    if (!modele->EstLigneDonnees(row))
        return -1;
    // The search walks up from the row itself; example: an expense at row 3 under a category at
    // row 1 gives 1.
    for (int r = row; r >= modele->PremiereLigne(); --r)
        if (EstLigneCategorie(modele, r))
            return r;
    return -1;
}

int DerniereLigneCategorie(TModeleTableau* modele, int categorie)
{
    return FinBlocCategorie(modele, categorie) - 1;
}

int AjouterCategorieArbre(TModeleTableau* modele, const QString& compteTVA)
{
    // Appended after the last data row; two rows are inserted so that the new category starts with
    // one expense and gets a node.
    const int categorie = modele->DerniereLigne() + 1;
    modele->InsererLignes(categorie, 2);
    AfficherLigneDepense(modele, categorie, true, LibelleNouvelleCategorie, compteTVA, CompteNouvelleDepense,
                         TauxNouvelleDepense);
    AfficherLigneDepense(modele, categorie + 1, false, LibelleNouvelleDepense, compteTVA, CompteNouvelleDepense,
                         TauxNouvelleDepense);
    ReconstruireNoeuds(modele);
    return categorie;
}

int AjouterDepenseArbre(TModeleTableau* modele, int row)
{
    const int categorie = LigneCategorieDepense(modele, row);
    if (categorie < 0)
        return -1;
    modele->DefinirNoeudReplie(categorie, false);
    // Inserting at the block's end puts the expense after the category's last expense and before
    // the next category.
    const int nouvelle = FinBlocCategorie(modele, categorie);
    modele->InsererLignes(nouvelle, 1);
    // The new expense copies the category row's VAT account, account and rate, not the default
    // values.
    AfficherLigneDepense(
        modele, nouvelle, false, LibelleNouvelleDepense, LireCellule(modele, ColCompteTVADepense, categorie),
        LireCellule(modele, ColNoCompteDepense, categorie), LireCelluleReel(modele, ColTauxDepense, categorie));
    ReconstruireNoeuds(modele);
    return nouvelle;
}

int SupprimerLigneArbre(TModeleTableau* modele, int row)
{
    if (!modele->EstLigneDonnees(row))
        return -1;
    if (EstLigneCategorie(modele, row)) {
        modele->DefinirNoeudReplie(row, false);
        // A category removes itself and its whole block; example: a category at 2 with expenses at
        // 3 and 4 and the next category at 5 removes 3 rows.
        modele->SupprimerLignes(row, FinBlocCategorie(modele, row) - row);
    } else {
        modele->SupprimerLignes(row, 1);
    }
    ReconstruireNoeuds(modele);
    // Example: deleting row 5 of rows 1 to 5 returns min(5, 4) = 4; removing the last remaining
    // rows returns -1.
    if (modele->DerniereLigne() < modele->PremiereLigne())
        return -1;
    return std::min(row, modele->DerniereLigne());
}

ArrayStructParamDepense RecupererArbreDepenses(TModeleTableau* modele)
{
    ArrayStructParamDepense liste;
    liste.reserve(LireNbLignes(modele));
    for (int r = modele->PremiereLigne(); r <= modele->DerniereLigne(); ++r) {
        StructParamDepense d;
        // The level comes from the mark, so a category without expenses is written back at level
        // 0.
        d.Niveau = EstLigneCategorie(modele, r) ? 0 : 1;
        d.Libelle = LireCellule(modele, ColLibelleDepense, r);
        d.NoCompte = LireCellule(modele, ColNoCompteDepense, r);
        d.TauxTVA = LireCelluleReel(modele, ColTauxDepense, r);
        d.NoCompteTVA = LireCellule(modele, ColCompteTVADepense, r);
        liste.append(d);
    }
    return liste;
}

int ChercherLibelleArbre(TModeleTableau* modele, const QString& libelle, int sauf)
{
    if (libelle.isEmpty())
        return -1;
    // The row `sauf` is skipped, so a label compared with its own cell is not taken as a
    // duplicate.
    for (int r = modele->PremiereLigne(); r <= modele->DerniereLigne(); ++r)
        if (r != sauf && TexteEgalSansCasse(LireCellule(modele, ColLibelleDepense, r), libelle))
            return r;
    return -1;
}

int ChercherDoublonArbre(TModeleTableau* modele)
{
    // The set holds the keys of the labels seen so far; the first row whose key is already in it
    // is returned, and empty labels are skipped.
    QSet<QString> vus;
    for (int r = modele->PremiereLigne(); r <= modele->DerniereLigne(); ++r) {
        const QString libelle = LireCellule(modele, ColLibelleDepense, r);
        if (libelle.isEmpty())
            continue;
        const QString cle = CleSansCasse(libelle);
        if (vus.contains(cle))
            return r;
        vus.insert(cle);
    }
    return -1;
}

TValidationDepense ValiderCelluleDepense(TModeleTableau* modele, int col, int row, QString& valeur)
{
    switch (col) {
    case ColLibelleDepense:
        // The edited row is passed as `sauf`, so typing a row's own label again is accepted.
        return ChercherLibelleArbre(modele, valeur, row) >= 0 ? TValidationDepense::Doublon
                                                              : TValidationDepense::Acceptee;
    case ColTauxDepense:
        return ReformaterTaux(valeur) ? TValidationDepense::Acceptee : TValidationDepense::Refusee;
    default:
        return TValidationDepense::Acceptee;
    }
}

qsizetype InsererDepenseCategorie(ArrayStructParamDepense& liste, qsizetype categorie,
                                  const StructParamDepense& depense)
{
    // The index is checked before the scan, so an index outside the list throws and inserts
    // nothing.
    if (categorie < 0 || categorie >= liste.size())
        throw EErreurIntervalle(QStringLiteral("Indice de catégorie hors limites : %1").arg(categorie));
    qsizetype position = categorie + 1;
    // Example: levels 0, 1, 1, 0 with categorie 0: position goes 1, 2, 3 and stops at the level-0
    // entry, so the expense lands at 3 and the next category moves to 4.
    while (position < liste.size() && liste[position].Niveau != 0)
        ++position;
    liste.insert(position, depense);
    return position;
}
