/*
 * Builds the month's accounting entry as a stream of callbacks. LignesEcritureMois copies and
 * sorts the rows; ParcourirEcriture then walks them once, keeping one open debit group and one
 * open employee and handing each to its callback when it closes. The groups hold pointers into the
 * rows passed in, so those rows must outlive the callbacks.
 */
#include "EcrituresComptables.h"

#include "Erreurs.h"
#include "ReglesListes.h"
#include "ReglesTris.h"

#include <optional>

ArrayStructEditionFrais LignesEcritureMois()
{
    const int mois = InfosTc.MoisEnCours;
    if (mois < 0 || mois > 11)
        throw EErreurIntervalle(QStringLiteral("Mois d'édition hors limites : %1").arg(mois));
    // A copy: sorting it leaves the stored month untouched, and the expense table draws that month
    // in its own order.
    ArrayStructEditionFrais lignes = InfosTc.TabVornelle[std::size_t(mois)];
    TrierEditionParEcriture(lignes);
    return lignes;
}

void ParcourirEcriture(const ArrayStructEditionFrais& lignes, bool parAnalytique,
                       const std::function<void(const TGroupeEcriture&)>& surGroupe,
                       const std::function<void(const TTotauxSalarieEcriture&)>& surSalarie)
{
    std::optional<TGroupeEcriture> groupe;
    std::optional<TTotauxSalarieEcriture> salarie;
    for (const StructEditionFrais& ligne : lignes) {
        if (ligne.TTC == Currency())
            continue;
        // A change of employee also ends the group, so a group is always sent before its
        // employee's totals.
        const bool memeGroupe =
            groupe && salarie &&
            (groupe->IK ? ligne.DepenseIK : TexteEgalSansCasse(ligne.Depense, groupe->Premiere->Depense)) &&
            TexteEgalSansCasse(ligne.Initiales, salarie->Premiere->Initiales) &&
            (!parAnalytique || TexteEgalSansCasse(ligne.Analytique, groupe->Premiere->Analytique));
        if (!memeGroupe) {
            if (groupe)
                surGroupe(*groupe);
            groupe = TGroupeEcriture{&ligne, ligne.DepenseIK, Currency()};
        }
        if (!salarie || !TexteEgalSansCasse(ligne.Initiales, salarie->Premiere->Initiales)) {
            if (salarie)
                surSalarie(*salarie);
            // Each employee's VAT list starts with one default entry, so it is never empty.
            salarie = TTotauxSalarieEcriture{&ligne, {StructTotalTVA{}}, Currency(), Currency()};
        }
        // Example: TTC 120 with TVA 20 adds 100 to the debit line.
        groupe->Somme += ligne.TTC - ligne.TVA;
        AjouterTotalTVA(salarie->TotauxTVA, ligne.NoCompteTVA, ligne.TVA);
        (ligne.CBPro ? salarie->TotalCBPro : salarie->TotalARegler) += ligne.TTC;
    }
    if (groupe)
        surGroupe(*groupe);
    if (salarie)
        surSalarie(*salarie);
}

QString LibelleDepenseEcriture(const TGroupeEcriture& groupe)
{
    return groupe.IK ? InfosTc.Depenses.LibelleIK : groupe.Premiere->Depense;
}
