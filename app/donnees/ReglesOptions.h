#pragma once

#include "Def.h"

#include <QList>
#include <QString>

#include <span>

// The 20 options of a file as the options window shows them: four groups of items, and the items that
// only make sense while a column of the entry grid is shown.

/// The option groups of the options window, in their order.
enum TGroupeOptions
{
    GroupeAffColonne, ///< "Affichage des colonnes"
    GroupeSaisie,     ///< "Options de saisie"
    GroupeEdition,    ///< "Edition en PDF"
    GroupeMail,       ///< "Pièces jointes par email"
};

/// One option: its group, its item in the group, its caption and its field.
struct StructItemOption
{
    TGroupeOptions Groupe;
    int Item;
    const char16_t* Libelle;
    bool StructParamApplication::*Champ;
};

/// The 20 options in the order of their fields (group by group, item by item); an option's position
/// here is its index in the routines below.
std::span<const StructItemOption> ItemsOptions();
/// The caption of a group.
QString LibelleGroupeOptions(TGroupeOptions groupe);
/// The index of the option shown as item `item` of `groupe`; -1 when there is none.
int IndexOption(TGroupeOptions groupe, int item);

bool LireOption(const StructParamApplication& options, int index);
void EcrireOption(StructParamApplication& options, int index, bool valeur);

/// The options that follow the column option `index` ("TVA", "Nb Km", "CB Pro", "Pièce"); empty for
/// any other option.
QList<int> OptionsDependantes(int index);
/// The column option that the option `index` follows; -1 when it follows none.
int OptionMaitresse(int index);
/// Whether the option can be changed: an option that follows a column only while that column is
/// shown. A disabled option keeps its value, and it is stored as it is.
bool OptionActive(const StructParamApplication& options, int index);
/// A click on the column option `index` that leaves it `coche`: the column and every option that
/// follows it take that state.
void BasculerOptionColonne(StructParamApplication& options, int index, bool coche);
