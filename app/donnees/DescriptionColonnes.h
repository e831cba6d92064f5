#pragma once

#include "ModeleTableau.h"

#include <QString>

/// One column of a grid as a table of the program describes it: its title, width, what it holds, its
/// editor and its alignment in the cell (vertically centred).
struct TDescriptionColonne
{
    const char16_t* Titre;
    int Largeur;
    TTypeColonne Type;
    TEditeurCellule Editeur;
    Qt::Alignment Alignement;
};

/// The grid's column made from its description.
inline TColonneTableau DecrireColonne(const TDescriptionColonne& description)
{
    TColonneTableau colonne;
    colonne.Nom = QString::fromUtf16(description.Titre);
    colonne.Largeur = description.Largeur;
    colonne.Type = description.Type;
    colonne.Editeur = description.Editeur;
    colonne.Alignement = description.Alignement | Qt::AlignVCenter;
    return colonne;
}
