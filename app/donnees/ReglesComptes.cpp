/*
 * Maps accounts to rows of the accounts grid model and back, tests typed cell texts, and filters
 * accounts for the search. AfficherComptes sizes the grid and writes each account from
 * PremiereLigne on; RecupererComptes reads every data row back in that order. ValiderCelluleCompte
 * restricts only the postal code and distance columns. The search compares keys built by
 * CleRechercheCompte from both the search text and the fields.
 */
#include "ReglesComptes.h"

#include "CellulesModele.h"
#include "DescriptionColonnes.h"
#include "Textes.h"

namespace
{
// Postal codes are texts: a code keeps its leading zeros and is never regrouped.
const TDescriptionColonne DescriptionsComptes[NbColonnesComptes] = {
    {u"", 30, TTypeColonne::Entier, TEditeurCellule::Aucun, Qt::AlignHCenter},
    {u"Code", 50, TTypeColonne::Texte, TEditeurCellule::Normal, Qt::AlignLeft},
    {u"Nom", 239, TTypeColonne::Texte, TEditeurCellule::Normal, Qt::AlignLeft},
    {u"Adresse", 303, TTypeColonne::Texte, TEditeurCellule::Normal, Qt::AlignLeft},
    {u"Code Postal", 66, TTypeColonne::Texte, TEditeurCellule::NombrePositif, Qt::AlignLeft},
    {u"Ville", 97, TTypeColonne::Texte, TEditeurCellule::Normal, Qt::AlignLeft},
    {u"Nb Km", 64, TTypeColonne::Entier, TEditeurCellule::NombrePositif, Qt::AlignRight},
};

// Trimmed texts longer than five characters are refused before any digit is looked at.
constexpr int LongueurMaxCodePostal = 5;
} // namespace

TColonneTableau DescriptionColonneCompte(int col)
{
    return DecrireColonne(DescriptionsComptes[col]);
}

void AfficherLigneCompte(TModeleTableau* modele, int row, const StructParamCompte& compte)
{
    // Column 0 is left alone here; AfficherComptes numbers it once every row is written.
    EcrireCellule(modele, ColCodeCompte, row, compte.Code);
    EcrireCellule(modele, ColNomCompte, row, compte.Nom);
    EcrireCellule(modele, ColAdresseCompte, row, compte.Adresse);
    EcrireCellule(modele, ColCPCompte, row, compte.CP);
    EcrireCellule(modele, ColVilleCompte, row, compte.Ville);
    EcrireCelluleEntier(modele, ColNbKmCompte, row, false, compte.NbKm);
}

StructParamCompte RecupererLigneCompte(TModeleTableau* modele, int row)
{
    StructParamCompte compte;
    compte.Code = LireCellule(modele, ColCodeCompte, row);
    compte.Nom = LireCellule(modele, ColNomCompte, row);
    compte.Adresse = LireCellule(modele, ColAdresseCompte, row);
    compte.CP = LireCellule(modele, ColCPCompte, row);
    compte.Ville = LireCellule(modele, ColVilleCompte, row);
    compte.NbKm = LireCelluleEntier(modele, ColNbKmCompte, row);
    return compte;
}

void AfficherComptes(TModeleTableau* modele, const ArrayStructParamCompte& comptes)
{
    // The grid is sized first so that each row from PremiereLigne to PremiereLigne plus size minus
    // 1 exists before it is written.
    DefinirNbLignes(modele, int(comptes.size()), true);
    for (qsizetype i = 0; i < comptes.size(); ++i)
        AfficherLigneCompte(modele, modele->PremiereLigne() + int(i), comptes[i]);
    NumeroterColonne(modele, ColNumeroCompte);
}

ArrayStructParamCompte RecupererComptes(TModeleTableau* modele)
{
    ArrayStructParamCompte comptes;
    comptes.reserve(LireNbLignes(modele));
    for (int r = modele->PremiereLigne(); r <= modele->DerniereLigne(); ++r)
        comptes.append(RecupererLigneCompte(modele, r));
    return comptes;
}

bool VerifierCodePostal(QString& texte)
{
    // Example: " 01000 " becomes "01000", its leading zero kept; "1234a" or "123456" returns
    // false, and `texte` keeps what was typed because it is assigned only on success.
    const QString code = texte.trimmed();
    if (code.size() > LongueurMaxCodePostal)
        return false;
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    texte = code;
    return true;
}

bool ReformaterDistance(QString& texte)
{
    // A copy is reformatted, so a refused text reaches the caller unchanged; a value such as "-3"
    // passes the reformatting but fails the below-zero test.
    QString distance = texte;
    if (!ReformaterEntierCellule(distance) || ValeurEntierCellule(distance) < 0)
        return false;
    texte = distance;
    return true;
}

bool ValiderCelluleCompte(int col, QString& valeur)
{
    switch (col) {
    case ColCPCompte:
        return VerifierCodePostal(valeur);
    case ColNbKmCompte:
        return ReformaterDistance(valeur);
    default:
        return true;
    }
}

QString CleRechercheCompte(const QString& texte)
{
    return SupprimerAccents(texte).toLower();
}

QList<qsizetype> FiltrerComptes(const ArrayStructParamCompte& comptes, const QString& texte, int champ)
{
    const QString cle = CleRechercheCompte(texte.trimmed());
    QList<qsizetype> trouves;
    for (qsizetype i = 0; i < comptes.size(); ++i) {
        const StructParamCompte& compte = comptes[i];
        // With an empty key the field test is skipped, so every index is kept, even for a champ
        // outside the three.
        if (!cle.isEmpty()) {
            const QString* valeur = champ == ChampRechercheCode    ? &compte.Code
                                    : champ == ChampRechercheNom   ? &compte.Nom
                                    : champ == ChampRechercheVille ? &compte.Ville
                                                                   : nullptr;
            // Example: searching "ETE" gives key "ete", found in a name "Été Plus" keyed "ete
            // plus"; an unknown champ gives nullptr and skips the account.
            if (!valeur || !CleRechercheCompte(*valeur).contains(cle))
                continue;
        }
        trouves.append(i);
    }
    return trouves;
}
