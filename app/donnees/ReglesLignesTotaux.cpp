// What the totals can add: a value that would take a line's amount, or a total of the month or of its
// year (with VAT, of the VAT, or without VAT), past the largest amount is refused before the grid takes it,
// so that the totals panel and the outputs always add the lines. Lines added to the month and a month moved
// to another year are checked alike. The calculator's result as its cell takes it.

#include "CellulesModele.h"
#include "Erreurs.h"
#include "Formatage.h"
#include "ReglesCalculatrice.h"
#include "ReglesLignes.h"
#include "ReglesListes.h"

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

    void Ajouter(Entier128 montant) { (montant > 0 ? Positifs : Negatifs) += montant; }
    bool Depasse() const { return Positifs > Currency::DixMilliemesMax || Negatifs < -Currency::DixMilliemesMax; }
    // Past the limit on a side that `avant` was not as far past.
    bool DepasseAuDelaDe(const TSommesSignees& avant) const
    {
        return (Positifs > Currency::DixMilliemesMax && Positifs > avant.Positifs) ||
               (Negatifs < -Currency::DixMilliemesMax && Negatifs < avant.Negatifs);
    }
};

// What the outputs of a year add: the amounts with VAT and the advances received (the balance), the VAT
// (the VAT accounts and totals) and the amounts without it (the expense accounts and the "HT" totals).
struct TSommesTotaux
{
    TSommesSignees TTC;
    TSommesSignees TVA;
    TSommesSignees HT;

    void AjouterLigne(Currency ttc, Currency tva)
    {
        TTC.Ajouter(ttc.DixMilliemes());
        TVA.Ajouter(tva.DixMilliemes());
        HT.Ajouter(Entier128(ttc.DixMilliemes()) - tva.DixMilliemes());
    }
    void AjouterAcompte(Currency acompte) { TTC.Ajouter(-Entier128(acompte.DixMilliemes())); }
    void AjouterMois(const StructVornelle& mois)
    {
        AjouterAcompte(mois.AcompteRecu);
        for (const StructSaisieFrais& ligne : mois.TabFrais)
            AjouterLigne(ligne.TTC, ligne.TVA);
    }
    bool DepasseAuDelaDe(const TSommesTotaux& avant) const
    {
        return TTC.DepasseAuDelaDe(avant.TTC) || TVA.DepasseAuDelaDe(avant.TVA) || HT.DepasseAuDelaDe(avant.HT);
    }
    // How the first total past the limit is named to the user; empty while all of them hold.
    QString TotalDepasse() const
    {
        if (TTC.Depasse())
            return QStringLiteral("le total des frais TTC et des acomptes reçus");
        if (TVA.Depasse())
            return QStringLiteral("le total de la TVA");
        if (HT.Depasse())
            return QStringLiteral("le total des frais HT");
        return QString();
    }
};

bool MoisAffiche()
{
    return Infos.NoteEnCours >= 0 && Infos.NoteEnCours < Infos.TabVornelle.size();
}

// The months of the year `annee` from the file, but for the shown one.
TSommesTotaux SommesAutresMois(const QString& annee)
{
    TSommesTotaux sommes;
    for (qsizetype m = 0; m < Infos.TabVornelle.size(); ++m)
        if (m != Infos.NoteEnCours && Infos.TabVornelle[m].AnneeSaisie == annee)
            sommes.AjouterMois(Infos.TabVornelle[m]);
    return sommes;
}

// The shown month: its lines from the grid but for the rows `premiere` to `derniere`, its advance received
// (`acompte` where given).
void AjouterMoisAffiche(TSommesTotaux& sommes, TModeleTableau* grille, int premiere, int derniere,
                        const Currency* acompte = nullptr)
{
    sommes.AjouterAcompte(acompte ? *acompte : Infos.TabVornelle[Infos.NoteEnCours].AcompteRecu);
    for (int r = grille->PremiereLigne(); r <= grille->DerniereLigne(); ++r)
        if (r < premiere || r > derniere)
            sommes.AjouterLigne(LireCelluleMontant(grille, ColTTC, r), LireCelluleMontant(grille, ColTVA, r));
}

// The year of the shown month, as AjouterMoisAffiche takes the shown month.
TSommesTotaux SommesAnnee(TModeleTableau* grille, int premiere, int derniere, const Currency* acompte = nullptr)
{
    if (!MoisAffiche())
        return TSommesTotaux();
    TSommesTotaux sommes = SommesAutresMois(Infos.TabVornelle[Infos.NoteEnCours].AnneeSaisie);
    AjouterMoisAffiche(sommes, grille, premiere, derniere, acompte);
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

void VerifierTotauxAnneeEnCours()
{
    if (!MoisAffiche())
        return;
    const QString annee = Infos.TabVornelle[Infos.NoteEnCours].AnneeSaisie;
    QList<qsizetype> mois;
    for (qsizetype m = 0; m < Infos.TabVornelle.size(); ++m)
        if (Infos.TabVornelle[m].AnneeSaisie == annee)
            mois.append(m);
    // In the order of the calendar, so that the month named is the one from which the year cannot be added.
    std::stable_sort(mois.begin(), mois.end(), [](qsizetype a, qsizetype b) {
        return Infos.TabVornelle[a].MoisSaisie < Infos.TabVornelle[b].MoisSaisie;
    });
    TSommesTotaux sommes;
    for (const qsizetype m : std::as_const(mois)) {
        sommes.AjouterMois(Infos.TabVornelle[m]);
        if (const QString total = sommes.TotalDepasse(); !total.isEmpty())
            throw EErreurIntervalle(QString::fromUtf16(u"Montant hors limites : %1 de l'année %2 dépasserait %3 en "
                                                       u"valeur absolue dès %4. Vérifiez les montants de ce mois !")
                                        .arg(total, annee, Currency::TexteLimite(), LireLibelleMois(m)));
    }
}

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

    const TSommesTotaux autres = SommesAnnee(FModele, premiere, derniere);
    TSommesTotaux avant = autres, apres = autres;
    for (int r = premiere; r <= derniere; ++r)
        avant.AjouterLigne(LireCelluleMontant(FModele, ColTTC, r), LireCelluleMontant(FModele, ColTVA, r));
    for (int r = modele.PremiereLigne(); r <= modele.DerniereLigne(); ++r)
        apres.AjouterLigne(LireCelluleMontant(&modele, ColTTC, r), LireCelluleMontant(&modele, ColTVA, r));
    if (apres.DepasseAuDelaDe(avant))
        Currency::SignalerDepassement();
}

void TReglesLignes::VerifierAcompte(Currency acompte) const
{
    if (SommesAnnee(FModele, 0, -1, &acompte).DepasseAuDelaDe(SommesAnnee(FModele, 0, -1)))
        Currency::SignalerDepassement();
}

void TReglesLignes::VerifierAnneeMois(const QString& annee) const
{
    if (!MoisAffiche() || annee == Infos.TabVornelle[Infos.NoteEnCours].AnneeSaisie)
        return;
    const TSommesTotaux avant = SommesAutresMois(annee);
    TSommesTotaux apres = avant;
    AjouterMoisAffiche(apres, FModele, 0, -1);
    if (apres.DepasseAuDelaDe(avant))
        Currency::SignalerDepassement();
}

void TReglesLignes::AjouterLignesFrais(const ArrayStructSaisieFrais& lignes, const std::function<bool()>& ajouterLigne)
{
    // Only the last row may be written over: the check runs on a copy of it, or of no row.
    const int derniere = FModele->DerniereLigne();
    VerifierTotauxCopie(std::max(derniere, FModele->PremiereLigne()), derniere, [&](TReglesLignes& copie, int) {
        TModeleTableau* modele = copie.FModele;
        copie.PlacerLignes(lignes, [modele] {
            modele->InsererLignes(modele->DerniereLigne() + 1, 1);
            return true;
        });
    });
    PlacerLignes(lignes, ajouterLigne);
}

void TReglesLignes::PlacerLignes(const ArrayStructSaisieFrais& lignes, const std::function<bool()>& ajouterLigne)
{
    for (const StructSaisieFrais& ajoutee : lignes) {
        // The last row is taken only when nothing was entered in it: no date, no expense, no amount.
        int row = FModele->DerniereLigne();
        const bool libre = FModele->EstLigneDonnees(row) && VerifierCelluleVide(FModele, ColDate, row) &&
                           VerifierDepenseVide(FModele, row) && LireCelluleMontant(FModele, ColTTC, row) == Currency();
        if (!libre) {
            if (!ajouterLigne() || FModele->DerniereLigne() != row + 1)
                return;
            ++row;
        }
        StructSaisieFrais ligne = ajoutee;
        ligne.Date = row > FModele->PremiereLigne() ? LireCellule(FModele, ColDate, row - 1) : PremierJourMoisCourant();
        AfficherLigneFrais(row, ligne);
        ViderCellule(FModele, ColPiece, row);
        AjusterLigneFrais(row, ligne.DepenseIK);
    }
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
