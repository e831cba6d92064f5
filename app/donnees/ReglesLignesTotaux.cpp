// What the totals can add: a value that would take a line's amount, or a total of the month or of its
// year, past the largest amount is refused before the grid takes it, so that the totals panel always
// shows the sum of the lines. The calculator's result as its cell takes it.

#include "CellulesModele.h"
#include "Erreurs.h"
#include "Formatage.h"
#include "ReglesCalculatrice.h"
#include "ReglesLignes.h"

#include <algorithm>
#include <limits>

namespace
{
__extension__ typedef __int128 Entier128;

// The positive and the negative amounts of a set apart: every sum of some of them, in any order, lies
// between the two, so that no total passes the limit while neither does.
struct TSommesSignees
{
    Entier128 Positifs = 0;
    Entier128 Negatifs = 0;

    void Ajouter(Currency montant) { (montant.DixMilliemes() > 0 ? Positifs : Negatifs) += montant.DixMilliemes(); }
    // Past the limit on a side that `avant` was not as far past.
    bool DepasseAuDelaDe(const TSommesSignees& avant) const
    {
        return (Positifs > Currency::DixMilliemesMax && Positifs > avant.Positifs) ||
               (Negatifs < -Currency::DixMilliemesMax && Negatifs < avant.Negatifs);
    }
};

// The year of the shown month but for the grid's rows `premiere` to `derniere`: its lines from the grid,
// the other months' lines from the file, the advances received deducted (the shown month's `acompte`
// where given).
TSommesSignees SommesAnnee(TModeleTableau* grille, int premiere, int derniere,
                           const Currency* acompte = nullptr)
{
    TSommesSignees sommes;
    const bool moisAffiche = Infos.NoteEnCours >= 0 && Infos.NoteEnCours < Infos.TabVornelle.size();
    for (qsizetype m = 0; moisAffiche && m < Infos.TabVornelle.size(); ++m) {
        const StructVornelle& mois = Infos.TabVornelle[m];
        if (mois.AnneeSaisie != Infos.TabVornelle[Infos.NoteEnCours].AnneeSaisie)
            continue;
        sommes.Ajouter(-(m == Infos.NoteEnCours && acompte ? *acompte : mois.AcompteRecu));
        if (m != Infos.NoteEnCours)
            for (const StructSaisieFrais& ligne : mois.TabFrais)
                sommes.Ajouter(ligne.TTC);
    }
    for (int r = grille->PremiereLigne(); r <= grille->DerniereLigne(); ++r)
        if (r < premiere || r > derniere)
            sommes.Ajouter(LireCelluleMontant(grille, ColTTC, r));
    return sommes;
}

// A whole number of units of an amount, halves away from zero.
qint64 UnitesArrondies(Currency montant)
{
    const qint64 v = montant.DixMilliemes();
    qint64 unites = v / Currency::Echelle;
    const qint64 reste = v % Currency::Echelle;
    if (2 * (reste < 0 ? -reste : reste) >= Currency::Echelle)
        unites += v < 0 ? -1 : 1;
    return unites;
}
} // namespace

void TReglesLignes::SignalerModificationLignes()
{
    if (!FCopie)
        SignalerModificationTableau(FModele);
}

void TReglesLignes::VerifierTotaux(const QList<TTexteCellule>& textes)
{
    int premiere = std::numeric_limits<int>::max(), derniere = -1;
    int gauche = NbColonnesFrais, droite = -1;
    for (const TTexteCellule& t : textes)
        if (FModele->EstLigneDonnees(t.Ligne) && t.Col >= 0 && t.Col < NbColonnesFrais) {
            premiere = std::min(premiere, t.Ligne);
            derniere = std::max(derniere, t.Ligne);
            gauche = std::min(gauche, t.Col);
            droite = std::max(droite, t.Col);
        }
    if (derniere < 0)
        return;
    VerifierTotauxCopie(premiere, derniere, [&](TReglesLignes& copie, int decalage) {
        for (const TTexteCellule& t : textes)
            if (FModele->EstLigneDonnees(t.Ligne) && t.Col >= 0 && t.Col < NbColonnesFrais)
                EcrireCellule(copie.FModele, t.Col, t.Ligne + decalage, t.Texte);
        copie.CellulesModifiees(QRect(QPoint(gauche, premiere + decalage), QPoint(droite, derniere + decalage)));
    });
}

void TReglesLignes::VerifierTotauxCopie(int premiere, int derniere,
                                        const std::function<void(TReglesLignes& copie, int decalage)>& changer)
{
    if (FCopie)
        return;
    TModeleTableau modele;
    DefinirStructureFrais(&modele, derniere - premiere + 1);
    const int decalage = modele.PremiereLigne() - premiere;
    for (int r = premiere; r <= derniere; ++r) {
        for (int c = 0; c < NbColonnesFrais; ++c)
            EcrireCellule(&modele, c, r + decalage, LireCellule(FModele, c, r));
        if (const StructInfosLigne* infos = LireInfosLigne(FModele, r))
            EcrireCelluleObjet(&modele, ColDepense, r + decalage, *infos);
    }
    TReglesLignes copie(&modele);
    copie.FCopie = true;
    copie.ActionDupliquer = ActionDupliquer;
    try {
        changer(copie, decalage);
    } catch (const EErreurOperationInvalide&) {
        // A line's amount computed beyond what an amount holds.
        Currency::SignalerDepassement();
    }

    const TSommesSignees autres = SommesAnnee(FModele, premiere, derniere);
    TSommesSignees avant = autres, apres = autres;
    for (int r = premiere; r <= derniere; ++r)
        avant.Ajouter(LireCelluleMontant(FModele, ColTTC, r));
    for (int r = modele.PremiereLigne(); r <= modele.DerniereLigne(); ++r)
        apres.Ajouter(LireCelluleMontant(&modele, ColTTC, r));
    if (apres.DepasseAuDelaDe(avant))
        Currency::SignalerDepassement();
}

void TReglesLignes::VerifierAcompte(Currency acompte) const
{
    if (SommesAnnee(FModele, 0, -1, &acompte).DepasseAuDelaDe(SommesAnnee(FModele, 0, -1)))
        Currency::SignalerDepassement();
}

Currency TReglesLignes::ResultatCalcul(int row, int col, Currency resultat)
{
    if (col != ColNbKm) {
        VerifierTotaux({{col, row, FormaterMontant(resultat)}});
        return resultat;
    }
    const qint64 km = EntierCellule(UnitesArrondies(resultat), TitreColonneFrais(col));
    VerifierTotaux({{col, row, FormaterEntier(false, km)}});
    return Currency::DepuisUnites(km);
}
