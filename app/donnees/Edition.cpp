/*
 * Builds the edition data InfosTc from Infos. PreparerEdition puts the months of the current
 * month's year into a twelve-slot table, and RemplirEditionFrais turns their lines into edition
 * rows. CalculerCumulsDepenses and CalculerTotauxMois then derive the per-expense sums and the
 * totals from those rows. They read only InfosTc.TabVornelle, TabAcompteRecu and the copied
 * Depenses, so they must run after the rows are filled. RemplirEditionFrais appends, so the rows
 * must be cleared before a rebuild.
 */
#include "Edition.h"

#include "Erreurs.h"
#include "Messages.h"
#include "ReglesListes.h"

namespace
{
// Each month argument of this file passes here before it indexes a twelve-slot array.
void VerifierMois(int mois)
{
    if (mois < 0 || mois > 11)
        throw EErreurIntervalle(QStringLiteral("Mois hors limites : %1").arg(mois));
}

// DepartType, DestinationType and NumVehicule of the line are not copied.
StructEditionFrais ConvertirLigneEdition(const StructSaisieFrais& ligne, const QString& initiales)
{
    StructEditionFrais edition;
    edition.Date = ligne.Date;
    edition.Initiales = initiales;
    edition.Compte = ligne.Compte;
    edition.Libelle = ligne.Libelle;
    edition.Depense = ligne.Depense;
    edition.NoCompte = ligne.NoCompte;
    edition.DepenseIK = ligne.DepenseIK;
    edition.Vehicule = ligne.Vehicule;
    edition.AdresseDepart = ligne.DepartAdresse;
    edition.AdresseDestination = ligne.DestinationAdresse;
    edition.NbKm = ligne.NbKm;
    edition.TTC = ligne.TTC;
    edition.TVA = ligne.TVA;
    edition.NoCompteTVA = ligne.NoCompteTVA;
    edition.CBPro = ligne.CBPro;
    edition.Refacturation = ligne.Refacturation;
    edition.Piece = ligne.Piece;
    edition.Analytique = ligne.Analytique;
    edition.Commentaire = ligne.Commentaire;
    return edition;
}
} // namespace

void PreparerEdition()
{
    // Commits the pending edit first, so a value still being typed is counted.
    ValiderSaisieEnCours(true);
    if (Infos.NoteEnCours < 0 || Infos.NoteEnCours >= Infos.TabVornelle.size())
        throw EErreurIntervalle(QStringLiteral("Indice de mois hors limites : %1").arg(Infos.NoteEnCours));
    const StructVornelle& courant = Infos.TabVornelle[Infos.NoteEnCours];
    InfosTc.MoisEnCours = courant.MoisSaisie;
    InfosTc.AnneeEnCours = courant.AnneeSaisie;
    // Checked after the copy: a current month whose own month number is out of range throws here
    // rather than indexing the arrays later.
    VerifierMois(InfosTc.MoisEnCours);

    // Cleared first because RemplirEditionFrais appends to what is already there.
    for (ArrayStructEditionFrais& lignes : InfosTc.TabVornelle)
        lignes.clear();
    TableMoisAnnee table;
    // When two months of the same year share a month number, the later one in the list fills the
    // slot; months numbered outside 0..11 are skipped.
    for (const StructVornelle& mois : std::as_const(Infos.TabVornelle))
        if (mois.AnneeSaisie == InfosTc.AnneeEnCours && mois.MoisSaisie >= 0 && mois.MoisSaisie <= 11)
            table[size_t(mois.MoisSaisie)] = mois;
    RemplirEditionFrais(Infos.Salarie.Initiales, table);
    // The cumuls read this copy, not Infos.Depenses, so another file's list can be put here
    // instead.
    InfosTc.Depenses = Infos.Depenses;

    CalculerCumulsDepenses(InfosTc.MoisEnCours);
    CalculerTotauxMois(InfosTc.MoisEnCours);
}

void RemplirEditionFrais(const QString& initiales, const TableMoisAnnee& mois)
{
    for (size_t m = 0; m < mois.size(); ++m) {
        // The advance is replaced, not added: the last call for a month sets it.
        InfosTc.TabAcompteRecu[m] = mois[m].AcompteRecu;
        ArrayStructEditionFrais& lignes = InfosTc.TabVornelle[m];
        // Reserved only beyond the list's own geometric growth: an exact size per call would copy the
        // whole month again for each file of a consolidation.
        const qsizetype besoin = lignes.size() + mois[m].TabFrais.size();
        // For example, 100 rows in a list of capacity 100 plus 30 more reserves room for 200, so a
        // next file's 40 rows need no new allocation.
        if (besoin > lignes.capacity())
            lignes.reserve(qMax(besoin, 2 * lignes.capacity()));
        for (const StructSaisieFrais& ligne : mois[m].TabFrais)
            lignes.append(ConvertirLigneEdition(ligne, initiales));
    }
}

void CalculerCumulsDepenses(int mois)
{
    VerifierMois(mois);
    InfosTc.TabCumul.clear();
    const StructParamDepenses& depenses = InfosTc.Depenses;
    // The mileage row is always first and always present, even at zero.
    AjouterCumulDepense(0, depenses.LibelleIK, CumulDepenseMois(depenses.LibelleIK, mois, true),
                        CumulDepenseAnnee(depenses.LibelleIK, true));

    // Index of the current category row, -1 before the first one; an index rather than a reference
    // because appending rows may move the list.
    qsizetype groupe = -1;
    Currency groupeMois;
    Currency groupeAnnee;
    for (const StructParamDepense& depense : depenses.TabListe) {
        if (depense.Niveau == 0) {
            if (groupe >= 0)
                DefinirCumulDepense(InfosTc.TabCumul[groupe], groupeMois, groupeAnnee);
            // Types listed before any category still get their rows, but the sums gathered for
            // them are dropped here when the first category restarts the group totals.
            groupe = AjouterCumulDepense(0, depense.Libelle, Currency(), Currency());
            // The group total starts with the category's own rows: Transport rows of 10 and Taxi
            // rows of 5 show 15 on the Transport row.
            groupeMois = CumulDepenseMois(depense.Libelle, mois, false);
            groupeAnnee = CumulDepenseAnnee(depense.Libelle, false);
        } else if (depense.Niveau == 1) {
            const Currency sommeMois = CumulDepenseMois(depense.Libelle, mois, false);
            const Currency sommeAnnee = CumulDepenseAnnee(depense.Libelle, false);
            // A type whose month and year sums are both zero gets no row and adds nothing.
            if (sommeMois != Currency() || sommeAnnee != Currency()) {
                AjouterCumulDepense(1, depense.Libelle, sommeMois, sommeAnnee);
                groupeMois += sommeMois;
                groupeAnnee += sommeAnnee;
            }
        }
    }
    // Closes the last category, which no following heading closes.
    if (groupe >= 0)
        DefinirCumulDepense(InfosTc.TabCumul[groupe], groupeMois, groupeAnnee);
}

qsizetype AjouterCumulDepense(Integer niveau, const QString& libelle, Currency sommeMois, Currency sommeAnnee)
{
    StructTcCumulDepense cumul;
    cumul.Niveau = niveau;
    cumul.Libelle = libelle;
    DefinirCumulDepense(cumul, sommeMois, sommeAnnee);
    InfosTc.TabCumul.append(cumul);
    return InfosTc.TabCumul.size() - 1;
}

void DefinirCumulDepense(StructTcCumulDepense& cumul, Currency sommeMois, Currency sommeAnnee)
{
    cumul.TotalCumul[0] = sommeMois;
    cumul.TotalCumul[1] = sommeAnnee;
}

Currency CumulDepenseMois(const QString& libelle, int mois, bool ik)
{
    VerifierMois(mois);
    Currency somme;
    // With `ik` set, `libelle` is not looked at.
    for (const StructEditionFrais& ligne : std::as_const(InfosTc.TabVornelle[size_t(mois)]))
        // A mileage line counts in the mileage row only, whatever expense type shares its label.
        if (ik ? ligne.DepenseIK : (!ligne.DepenseIK && TexteEgalSansCasse(ligne.Depense, libelle)))
            somme += ligne.TTC;
    return somme;
}

Currency CumulDepenseAnnee(const QString& libelle, bool ik)
{
    Currency somme;
    // Twelve passes over the rows, one per month.
    for (int mois = 0; mois < 12; ++mois)
        somme += CumulDepenseMois(libelle, mois, ik);
    return somme;
}

void CalculerTotauxMois(int mois)
{
    VerifierMois(mois);
    // Commits the pending edit as PreparerEdition does, so this can also be called on its own.
    ValiderSaisieEnCours(true);
    InfosTc.TotalFrais = {};
    InfosTc.TotalCBPro = {};
    InfosTc.TotalNbKm = {};
    InfosTc.TotalRefacturation = {};

    // Slot 0 receives only the given month.
    AjouterTotauxMois(InfosTc.TabVornelle[size_t(mois)], 0);
    // For example, 500 of expenses, 120 of them paid by company card, and an advance of 200 leave
    // 180 due.
    InfosTc.SoldeDu[0] = InfosTc.TotalFrais[0] - InfosTc.TotalCBPro[0] - InfosTc.TabAcompteRecu[size_t(mois)];

    Currency acomptes;
    // The year slot sums all twelve months, the given one included, with all their advances.
    for (size_t m = 0; m < 12; ++m) {
        AjouterTotauxMois(InfosTc.TabVornelle[m], 1);
        acomptes += InfosTc.TabAcompteRecu[m];
    }
    InfosTc.SoldeDu[1] = InfosTc.TotalFrais[1] - InfosTc.TotalCBPro[1] - acomptes;
}

void AjouterTotauxMois(const ArrayStructEditionFrais& lignes, int slot)
{
    // Only two slots exist in each totals array: 0 for the month and 1 for the year.
    if (slot < 0 || slot > 1)
        throw EErreurIntervalle(QStringLiteral("Colonne de totaux hors limites : %1").arg(slot));
    const size_t s = size_t(slot);
    for (const StructEditionFrais& ligne : lignes) {
        InfosTc.TotalFrais[s] += ligne.TTC;
        if (ligne.CBPro)
            InfosTc.TotalCBPro[s] += ligne.TTC;
        // Wraps like the 32-bit total it is, instead of overflowing on absurd distances.
        InfosTc.TotalNbKm[s] = Integer(quint32(InfosTc.TotalNbKm[s]) + quint32(ligne.NbKm));
        if (ligne.Refacturation)
            InfosTc.TotalRefacturation[s] += ligne.TTC;
    }
}
