/*
 * A table of 20 options gives each one a group, an item number, a caption and a pointer to a bool
 * field of StructParamApplication. An option's position in that table is the index used by every
 * routine, and reading or writing an option goes through the field pointer. A second table ties
 * column options to the options that follow them: OptionActive reads it to enable an option, and
 * BasculerOptionColonne reads it to carry a column's new state to its followers.
 */
#include "ReglesOptions.h"

#include <array>

namespace
{
using P = StructParamApplication;

// The entries follow the order of the fields, group by group.
constexpr std::array<StructItemOption, 20> Items = {{
    {GroupeAffColonne, 0, u"Libellé", &P::AffLibelle},
    {GroupeAffColonne, 1, u"Nb Km", &P::AffNbKm},
    {GroupeAffColonne, 2, u"TVA", &P::AffTVA},
    {GroupeAffColonne, 3, u"CB Pro", &P::AffCBPro},
    {GroupeAffColonne, 4, u"Refacturation", &P::AffRefacturation},
    {GroupeAffColonne, 5, u"Pièce", &P::AffPiece},
    {GroupeAffColonne, 6, u"Analytique", &P::AffAnalytique},
    {GroupeAffColonne, 7, u"Commentaire", &P::AffCommentaire},
    {GroupeSaisie, 0, u"Verrouiller la saisie du taux d'IK", &P::VerrouIK},
    {GroupeSaisie, 1, u"Afficher la liste des comptes", &P::AffListeCompte},
    {GroupeSaisie, 2, u"Ajout de nouvelles dépenses", &P::AjoutNouvelleDepense},
    {GroupeSaisie, 3, u"Afficher le nb de Km pour dépense IK", &P::AffNbKmPourDepenseIK},
    {GroupeSaisie, 4, u"Paiement par CB Pro par défaut", &P::PaiementCBProParDefaut},
    {GroupeSaisie, 5, u"Numérotation automatique des pièces", &P::NumerotationAutomatiquePiece},
    {GroupeEdition, 0, u"Ajout de l'écriture comptable à la suite de la Vornelle", &P::AjoutEcritureComptableEnPDF},
    {GroupeEdition, 1, u"Afficher les adresses complètes", &P::AfficherAdresseComplete},
    {GroupeMail, 0, u"Edition en PDF", &P::MailAvecFichierEditionPDF},
    {GroupeMail, 1, u"Ecriture comptable en fichier CSV", &P::MailAvecFichierEcritureComptable},
    {GroupeMail, 2, u"Export vers Excel", &P::MailAvecFichierExportExcel},
    {GroupeMail, 3, u"Fichier Vornelle (.VRN)", &P::MailAvecFichierVRN},
}};
// This holds only when the struct is made of exactly 20 bools, so adding a field without adding an
// item stops the build.
static_assert(Items.size() * sizeof(bool) == sizeof(StructParamApplication));

// Both members are indices into Items: {2, 14} means the option at index 14 follows the "TVA"
// column.
struct StructDependance
{
    int Colonne;
    int Dependante;
};

// Column item -> the items that only make sense while it is shown.
constexpr StructDependance Dependances[] = {
    {2, 14}, // "TVA": the accounting pages after the report
    {2, 17}, // "TVA": the accounting entries in the mail
    {1, 11}, // "Nb Km": the client's distance in mileage lines
    {3, 12}, // "CB Pro": new lines paid by company card
    {5, 13}, // "Pièce": automatic voucher numbers
};

// An index out of range reads as false, and writing to it does nothing.
bool IndexValide(int index)
{
    return index >= 0 && index < int(Items.size());
}
} // namespace

std::span<const StructItemOption> ItemsOptions()
{
    return Items;
}

QString LibelleGroupeOptions(TGroupeOptions groupe)
{
    switch (groupe) {
    case GroupeAffColonne:
        return QStringLiteral("Affichage des colonnes");
    case GroupeSaisie:
        return QStringLiteral("Options de saisie");
    case GroupeEdition:
        return QStringLiteral("Edition en PDF");
    case GroupeMail:
        return QString::fromUtf16(u"Pièces jointes par email");
    }
    // This covers a value outside the four enumerators.
    return QString();
}

int IndexOption(TGroupeOptions groupe, int item)
{
    for (int i = 0; i < int(Items.size()); ++i)
        if (Items[i].Groupe == groupe && Items[i].Item == item)
            return i;
    return -1;
}

bool LireOption(const StructParamApplication& options, int index)
{
    // The short-circuit keeps an invalid index from reaching Items.
    return IndexValide(index) && options.*Items[index].Champ;
}

void EcrireOption(StructParamApplication& options, int index, bool valeur)
{
    if (IndexValide(index))
        options.*Items[index].Champ = valeur;
}

QList<int> OptionsDependantes(int index)
{
    QList<int> dependantes;
    // Column 2 yields {14, 17}; an index that is not a column in the table yields an empty list.
    for (const StructDependance& d : Dependances)
        if (d.Colonne == index)
            dependantes << d.Dependante;
    return dependantes;
}

int OptionMaitresse(int index)
{
    // Each follower appears only once in Dependances, so the first match is its only master.
    for (const StructDependance& d : Dependances)
        if (d.Dependante == index)
            return d.Colonne;
    return -1;
}

bool OptionActive(const StructParamApplication& options, int index)
{
    const int maitresse = OptionMaitresse(index);
    // Index 14 is active only while AffTVA is set, and an option with no master, such as index 0,
    // is always active.
    return maitresse < 0 || LireOption(options, maitresse);
}

void BasculerOptionColonne(StructParamApplication& options, int index, bool coche)
{
    // Unchecking "TVA" (index 2) clears indices 2, 14 and 17 together, and checking it sets all
    // three.
    EcrireOption(options, index, coche);
    for (int dependante : OptionsDependantes(index))
        EcrireOption(options, dependante, coche);
}
