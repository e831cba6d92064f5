/*
 * Keeps the open file's modified flag and the save button in step through an optional hook, and
 * reads the lock flag of the current note for the entry and validation checks.
 */
#include "ReglesVerrous.h"

#include "Def.h"
#include "Erreurs.h"
#include "Messages.h"

std::function<void(bool)> CrochetBoutonEnregistrer;

namespace
{
bool MoisCourantVerrouille()
{
    // The index is checked before use, so a file with no open note raises an interval error
    // instead of reading out of range.
    if (Infos.NoteEnCours < 0 || Infos.NoteEnCours >= Infos.TabVornelle.size())
        throw EErreurIntervalle(QStringLiteral("Indice de mois hors limites : %1").arg(Infos.NoteEnCours));
    return Infos.TabVornelle[Infos.NoteEnCours].VerrouSaisie;
}
} // namespace

void DefinirModification(bool modifie)
{
    Infos.Modifier = modifie;
    if (CrochetBoutonEnregistrer)
        CrochetBoutonEnregistrer(modifie);
}

void SignalerModification()
{
    DefinirModification(true);
}

bool VerifierSaisieVerrouillee(bool avertir)
{
    const bool verrouille = MoisCourantVerrouille();
    if (avertir && verrouille)
        AfficherAttention(QString::fromUtf16(u"Impossible la saisie est verrouillée !"));
    return verrouille;
}

bool VerifierNoteValidee(bool avertir)
{
    const bool verrouille = MoisCourantVerrouille();
    if (avertir && !verrouille)
        AfficherAttention(QString::fromUtf16(u"Vous devez valider la Vornelle. Vérifiez !"));
    return verrouille;
}
