/*
 * Shows the stored recurring lines in a grid with a check box per row, and reads them back from
 * that grid. Display writes one row per line. Every reader then walks the data rows and takes the
 * line kept in each row's selection cell, optionally only from ticked rows. Saving replaces
 * Infos.TabFraisRecurents with the grid's current list, so deletions or moves reach the file only
 * through EnregistrerListeFraisRecurents.
 */
#include "ReglesFraisRecurents.h"

#include "CellulesModele.h"
#include "ReglesVerrous.h"

namespace
{
TColonneTableau Colonne(const QString& titre, int largeur, Qt::Alignment alignement, TTypeColonne type,
                        TEditeurCellule editeur)
{
    TColonneTableau colonne;
    colonne.Nom = titre;
    colonne.Largeur = largeur;
    // Every column is centred vertically, whatever horizontal alignment it is given.
    colonne.Alignement = alignement | Qt::AlignVCenter;
    colonne.Type = type;
    colonne.Editeur = editeur;
    return colonne;
}
} // namespace

TColonneTableau DescriptionColonneFraisRecurents(int col)
{
    switch (col) {
    case ColSelection:
        return Colonne(QString::fromUtf16(u"Sél."), 25, Qt::AlignHCenter, TTypeColonne::Coche,
                       TEditeurCellule::CaseACocher);
    case ColRecurentCompte:
        return Colonne(QStringLiteral("Client"), 261, Qt::AlignLeft, TTypeColonne::Texte, TEditeurCellule::Aucun);
    case ColRecurentLibelle:
        return Colonne(QString::fromUtf16(u"Libellé"), 278, Qt::AlignLeft, TTypeColonne::Texte, TEditeurCellule::Aucun);
    case ColRecurentDepense:
        return Colonne(QString::fromUtf16(u"Dépense"), 64, Qt::AlignLeft, TTypeColonne::Texte, TEditeurCellule::Aucun);
    default:
        // Any other index yields a default-constructed description.
        return TColonneTableau();
    }
}

void AfficherListeFraisRecurents(TModeleTableau* modele, const ArrayStructSaisieFrais& lignes)
{
    // The row count is set first, so the rows from PremiereLigne onward receive the lines in
    // order.
    DefinirNbLignes(modele, int(lignes.size()), true);
    int row = modele->PremiereLigne();
    for (const StructSaisieFrais& ligne : lignes) {
        // Each box starts cleared, so nothing is ticked when the list is shown.
        EcrireCelluleCoche(modele, ColSelection, row, false);
        EcrireCellule(modele, ColRecurentCompte, row, ligne.Compte);
        EcrireCellule(modele, ColRecurentLibelle, row, ligne.Libelle);
        EcrireCellule(modele, ColRecurentDepense, row, ligne.Depense);
        // The line itself is kept as the selection cell's object; readers rebuild lines from it,
        // never from the shown texts.
        EcrireCelluleObjet(modele, ColSelection, row, ligne);
        ++row;
    }
}

const StructSaisieFrais* LireFraisRecurentLigne(TModeleTableau* modele, int row)
{
    return LireCelluleObjet<StructSaisieFrais>(modele, ColSelection, row);
}

namespace
{
ArrayStructSaisieFrais LireLignes(TModeleTableau* modele, bool cochesSeulement)
{
    ArrayStructSaisieFrais lignes;
    for (int row = modele->PremiereLigne(); row <= modele->DerniereLigne(); ++row) {
        if (cochesSeulement && !LireCelluleCoche(modele, ColSelection, row))
            continue;
        // A row without an object is skipped, so it never becomes a line.
        if (const StructSaisieFrais* ligne = LireFraisRecurentLigne(modele, row))
            lignes.append(*ligne);
    }
    return lignes;
}
} // namespace

ArrayStructSaisieFrais LireListeFraisRecurents(TModeleTableau* modele)
{
    return LireLignes(modele, false);
}

ArrayStructSaisieFrais LireFraisRecurentsCoches(TModeleTableau* modele)
{
    return LireLignes(modele, true);
}

bool ExisteFraisRecurentCoche(TModeleTableau* modele)
{
    return ExisteLigneCochee(modele, ColSelection);
}

void EnregistrerListeFraisRecurents(TModeleTableau* modele)
{
    // The stored list is replaced whole, in grid row order, then the file is flagged as changed.
    Infos.TabFraisRecurents = LireListeFraisRecurents(modele);
    SignalerModification();
}
