// A line over its row: layout of the entry grid, showing and reading a line, the default line, the row
// computations and the voucher numbers.

#include "ReglesLignes.h"

#include "CellulesModele.h"
#include "DonneesDefaut.h"
#include "Erreurs.h"
#include "Messages.h"
#include "Nombres.h"
#include "ReglesListes.h"
#include "ReglesVerrous.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// A ten-thousandths amount times a rate scaled by 10^9, times 100 for percent rates, can exceed 64
// bits. Every intermediate product is therefore held in this 128-bit integer, a compiler
// extension.
__extension__ typedef __int128 Entier128;

// Rates are taken to 9 decimals: exact for every rate written with that many or fewer.
constexpr qint64 EchelleTaux = 1'000'000'000;
// 100 % at the rate scale, that is 100 x 10^9; a percent rate r becomes r / CentPourCent.
constexpr Entier128 CentPourCent = Entier128(100) * EchelleTaux;

// A rate as an integer count of 10^-9. For example, 19,6 gives 19 600 000 000.
qint64 TauxDecimal(double taux)
{
    // NaN or infinity counts as a rate of 0, which every caller treats as "no amount" or as an
    // error.
    if (!std::isfinite(taux))
        return 0;
    // The product is formed in long double before rounding, so the scaled rate carries less error
    // than with a plain double.
    return ArrondirEntier64(static_cast<long double>(taux) * EchelleTaux);
}

// n / d rounded to the nearest integer, ties to even (d != 0).
Entier128 DiviserPair(Entier128 n, Entier128 d)
{
    // The divisor is made positive so that the remainder's sign follows n alone.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Integer division truncates toward zero, and the remainder decides the rounding. For 7/2, q
    // is 3 and the remainder 1; twice 1 equals 2 and q is odd, so q becomes 4. For 5/2, q stays 2.
    // For -7/2, q is -3 and becomes -4.
    Entier128 q = n / d;
    const Entier128 reste = n % d;
    const Entier128 double_reste = (reste < 0 ? -reste : reste) * 2;
    if (double_reste > d || (double_reste == d && q % 2 != 0))
        q += n < 0 ? -1 : 1;
    return q;
}

// Ten-thousandths as an amount: "at Currency precision".
Currency EnMontant(Entier128 dixMilliemes)
{
    // A value beyond the Currency range throws instead of being cut down to 64 bits.
    if (dixMilliemes > Currency::DixMilliemesMax || dixMilliemes < -Currency::DixMilliemesMax)
        throw EErreurOperationInvalide(QStringLiteral("Opération en virgule flottante incorrecte"));
    return Currency::DepuisDixMilliemes(qint64(dixMilliemes));
}

// Copies the fields the grid does not show into the record kept behind the expense cell;
// CopierInfos below is its exact reverse.
StructInfosLigne InfosDepuisLigne(const StructSaisieFrais& l)
{
    return {l.NoCompte,    l.Depense,       l.NumVehicule,     l.Vehicule,
            l.DepartType,  l.DepartAdresse, l.DestinationType, l.DestinationAdresse,
            l.AllerRetour, l.TauxTVA,       l.NoCompteTVA,     l.DepenseIK};
}

void CopierInfos(const StructInfosLigne& i, StructSaisieFrais& l)
{
    l.NoCompte = i.NoCompte;
    l.Depense = i.Depense;
    l.NumVehicule = i.NumVehicule;
    l.Vehicule = i.Vehicule;
    l.DepartType = i.DepartType;
    l.DepartAdresse = i.DepartAdresse;
    l.DestinationType = i.DestinationType;
    l.DestinationAdresse = i.DestinationAdresse;
    l.AllerRetour = i.AllerRetour;
    l.TauxTVA = i.TauxTVA;
    l.NoCompteTVA = i.NoCompteTVA;
    l.DepenseIK = i.DepenseIK;
}

// A fresh vehicle filled with the file's default, used both for new rows and for rows without a
// record.
StructParamVehicule VehiculeParDefaut()
{
    StructParamVehicule v;
    ChargerVehiculeParDefaut(v);
    return v;
}

struct DescriptionColonne
{
    const char16_t* Titre;
    TTypeColonne Type;
    TEditeurCellule Editeur;
    Qt::Alignment Alignement;
};

constexpr Qt::Alignment Gauche = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Droite = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignCenter;

// Indexed by the column number, so the entries must stay in ColonneFrais order; column 0 has an
// empty caption.
const DescriptionColonne ColonnesFrais[NbColonnesFrais] = {
    {u"", TTypeColonne::Texte, TEditeurCellule::Aucun, Centre},
    {u"Date", TTypeColonne::Date, TEditeurCellule::Date, Centre},
    {u"Client", TTypeColonne::Texte, TEditeurCellule::ComboEdit, Gauche},
    {u"Libellé", TTypeColonne::Texte, TEditeurCellule::Normal, Gauche},
    {u"Dépense", TTypeColonne::Texte, TEditeurCellule::ComboListe, Gauche},
    {u"Nb Km", TTypeColonne::Entier, TEditeurCellule::NombreBouton, Droite},
    {u"TTC", TTypeColonne::Montant, TEditeurCellule::Reel, Droite},
    {u"TVA", TTypeColonne::Montant, TEditeurCellule::Reel, Droite},
    {u"CB Pro", TTypeColonne::Coche, TEditeurCellule::CaseACocher, Centre},
    {u"Refact.", TTypeColonne::Coche, TEditeurCellule::CaseACocher, Centre},
    {u"Pièce", TTypeColonne::Entier, TEditeurCellule::NombrePositif, Droite},
    {u"Analytique", TTypeColonne::Texte, TEditeurCellule::ComboEdit, Gauche},
    {u"Commentaire", TTypeColonne::Texte, TEditeurCellule::Normal, Gauche},
};
} // namespace

// --- Layout --------------------------------------------------------------------------------------------

QString TitreColonneFrais(int col)
{
    // DescriptionColonneFrais relies on this check before it indexes the table.
    if (col < 0 || col >= NbColonnesFrais)
        throw EErreurIntervalle(QStringLiteral("Indice de colonne hors limites (%1).").arg(col));
    return QString::fromUtf16(ColonnesFrais[col].Titre);
}

TColonneTableau DescriptionColonneFrais(int col)
{
    TColonneTableau colonne;
    colonne.Nom = TitreColonneFrais(col);
    colonne.Type = ColonnesFrais[col].Type;
    colonne.Editeur = ColonnesFrais[col].Editeur;
    colonne.Alignement = ColonnesFrais[col].Alignement;
    return colonne;
}

void DefinirStructureFrais(TModeleTableau* modele, int nbLignes)
{
    // A negative count is taken as 0; the +1 is the header row.
    modele->DefinirStructure(NbColonnesFrais, 1 + std::max(0, nbLignes), 1, 1, 0);
    for (int c = 0; c < NbColonnesFrais; ++c) {
        const TColonneTableau description = DescriptionColonneFrais(c);
        // The whole stored description is replaced, and row 0 then receives the caption.
        modele->ModifierColonne(c, [&](TColonneTableau& colonne) { colonne = description; });
        modele->DefinirTexte(c, 0, description.Nom);
    }
}

void DefinirEditeursColonnesFrais(TModeleTableau* modele)
{
    QStringList comptes, depenses;
    // The lists are reloaded on each call, so a new client or expense type shows once this runs
    // again.
    ChargerListeComptes(comptes, QString());
    ChargerListeDepenses(depenses);
    const StructParamApplication& options = Infos.Application;
    modele->ModifierColonne(ColCompte, [&](TColonneTableau& c) {
        c.Liste = comptes;
        c.Editeur = options.AffListeCompte ? TEditeurCellule::ComboEdit : TEditeurCellule::Normal;
    });
    modele->ModifierColonne(ColDepense, [&](TColonneTableau& c) {
        c.Liste = depenses;
        c.Editeur = options.AjoutNouvelleDepense ? TEditeurCellule::ComboEdit : TEditeurCellule::ComboListe;
    });
    modele->ModifierColonne(ColAnalytique, [&](TColonneTableau& c) {
        c.Liste = Infos.Analytique;
        c.Editeur = Infos.Analytique.isEmpty() ? TEditeurCellule::Normal : TEditeurCellule::ComboEdit;
    });
}

// --- Engine rules on a grid ----------------------------------------------------------------------------

StructInfosLigne* LireInfosLigne(TModeleTableau* modele, int row)
{
    // The record is the object of the expense cell. Every rule that needs the kind, rate or
    // vehicle of a row reads it here.
    return LireCelluleObjet<StructInfosLigne>(modele, ColDepense, row);
}

bool VerifierLigneIK(TModeleTableau* modele, int row)
{
    const StructInfosLigne* infos = LireInfosLigne(modele, row);
    // A row without a record is never a mileage row.
    return infos && infos->DepenseIK;
}

bool VerifierDepenseVide(TModeleTableau* modele, int row)
{
    return VerifierCelluleVide(modele, ColDepense, row);
}

void SignalerModificationTableau(TModeleTableau* modele)
{
    // The grid is marked first, then the file.
    modele->DefinirModifie(true);
    SignalerModification();
}

QString PremierJourMoisCourant()
{
    // With no shown month the date is empty, and a first row then starts undated.
    if (Infos.NoteEnCours < 0 || Infos.NoteEnCours >= Infos.TabVornelle.size())
        return QString();
    const StructVornelle& mois = Infos.TabVornelle[Infos.NoteEnCours];
    // MoisSaisie counts from 0, so 0 gives "01/01/" followed by AnneeSaisie as it is stored.
    return QStringLiteral("01/%1/").arg(mois.MoisSaisie + 1, 2, 10, QLatin1Char('0')) + mois.AnneeSaisie;
}

// --- Money ---------------------------------------------------------------------------------------------

Currency CalculerMontantTVA(Currency ttc, double tauxTVA)
{
    // HT is TTC x 100 / (100 + r), then VAT is HT x r / 100, each step rounded to ten-thousandths
    // with ties to even. At 20 %, TTC 12,00 (120000) gives HT 100000 and VAT 20000, that is 2,00.
    const qint64 r = TauxDecimal(tauxTVA);
    const Entier128 base = CentPourCent + r;
    // A rate of -100 would make the divisor 0, so it yields 0 like a rate of 0.
    if (r == 0 || base == 0)
        return Currency();
    const Currency ht = EnMontant(DiviserPair(Entier128(ttc.DixMilliemes()) * CentPourCent, base));
    return ArrondirMontant(EnMontant(DiviserPair(Entier128(ht.DixMilliemes()) * r, CentPourCent)));
}

Currency CalculerMontantTTCDepuisTVA(Currency tva, double tauxTVA)
{
    // VAT 2,00 at 20 %: HT is 20000 x 100 / 20, which gives 100000; TTC is 100000 x 120 / 100,
    // which gives 120000, that is 12,00.
    const qint64 r = TauxDecimal(tauxTVA);
    if (r == 0)
        return Currency();
    const Currency ht = EnMontant(DiviserPair(Entier128(tva.DixMilliemes()) * CentPourCent, r));
    return ArrondirMontant(EnMontant(DiviserPair(Entier128(ht.DixMilliemes()) * (CentPourCent + r), CentPourCent)));
}

Currency CalculerMontantKm(Integer nbKm, double tauxKm)
{
    const qint64 r = TauxDecimal(tauxKm);
    if (r == 0)
        return Currency();
    // NbKm is scaled to ten-thousandths by Currency::Echelle before the rate is applied. 100 km at
    // 0,5 gives 50 x Echelle, that is 50,00.
    return ArrondirMontant(EnMontant(DiviserPair(Entier128(nbKm) * Currency::Echelle * r, EchelleTaux)));
}

Currency ConvertirMontantEuros(Currency montant, double tauxConversion)
{
    const qint64 r = TauxDecimal(tauxConversion);
    // A zero or negative rate cannot divide, so it throws rather than returning 0.
    if (r <= 0)
        throw EErreurOperationInvalide(QStringLiteral("Opération en virgule flottante incorrecte"));
    // 100,00 at a rate of 1,25 gives 1 000 000 x 10^9 / 1 250 000 000, which is 800000, that is
    // 80,00.
    return ArrondirMontant(EnMontant(DiviserPair(Entier128(montant.DixMilliemes()) * EchelleTaux, r)));
}

bool VerifierTauxConversion(double taux, bool avertir)
{
    // The rate is kept to 4 decimals: one that rounds to 0 there converts nothing.
    const long double dixMilliemes = static_cast<long double>(taux) * 10000.0L;
    // 0,00004 gives 0,4 ten-thousandths, which rounds to 0, so it is refused. The upper bound
    // keeps the scaled rate inside a signed 64-bit range.
    const bool valide = std::isfinite(dixMilliemes) && dixMilliemes < 9.0e18L && std::nearbyint(dixMilliemes) > 0;
    if (!valide && avertir)
        AfficherAttention(QString::fromUtf16(u"Le taux de conversion doit être supérieur à 0. Vérifiez !"));
    return valide;
}

// --- A line and its row --------------------------------------------------------------------------------

TReglesLignes::TReglesLignes(TModeleTableau* modele) : FModele(modele)
{
}

void TReglesLignes::AfficherLigneFrais(int row, const StructSaisieFrais& ligne)
{
    EcrireIndexLigne(FModele, row, ligne.Index);
    EcrireCellule(FModele, ColDate, row, ligne.Date);
    EcrireCellule(FModele, ColCompte, row, ligne.Compte);
    EcrireCellule(FModele, ColLibelle, row, ligne.Libelle);
    // A mileage line shows "expense (model)" while the record keeps the bare label. Reading back
    // takes the label from the record, so the suffix never enters Depense.
    EcrireCellule(FModele, ColDepense, row,
                  ligne.DepenseIK ? ligne.Depense + QStringLiteral(" (") + ligne.Vehicule.Modele + QLatin1Char(')')
                                  : ligne.Depense);
    // The hidden fields go with the row, so later rules read the rate, kind and vehicle without
    // the window.
    EcrireCelluleObjet(FModele, ColDepense, row, InfosDepuisLigne(ligne));
    // A mileage row shows a distance and no VAT; any other row shows the reverse.
    if (ligne.DepenseIK)
        EcrireCelluleEntier(FModele, ColNbKm, row, false, ligne.NbKm);
    else
        ViderCellule(FModele, ColNbKm, row);
    EcrireCelluleMontant(FModele, ColTTC, row, false, ligne.TTC);
    if (ligne.DepenseIK)
        ViderCellule(FModele, ColTVA, row);
    else
        EcrireCelluleMontant(FModele, ColTVA, row, false, ligne.TVA);
    EcrireCelluleCoche(FModele, ColCBPro, row, ligne.CBPro);
    EcrireCelluleCoche(FModele, ColRefacturation, row, ligne.Refacturation);
    // Voucher 0 means no voucher and is shown as an empty cell.
    if (ligne.Piece != 0)
        EcrireCelluleEntier(FModele, ColPiece, row, false, ligne.Piece);
    else
        ViderCellule(FModele, ColPiece, row);
    EcrireCellule(FModele, ColAnalytique, row, ligne.Analytique);
    EcrireCellule(FModele, ColCommentaire, row, ligne.Commentaire);
}

StructSaisieFrais TReglesLignes::RecupererLigneFrais(int row)
{
    StructSaisieFrais ligne;
    ligne.Index = LireIndexLigne(FModele, row);
    ligne.Date = LireCellule(FModele, ColDate, row);
    ligne.Compte = LireCellule(FModele, ColCompte, row);
    ligne.Libelle = LireCellule(FModele, ColLibelle, row);
    // A row with no record gets the same vehicle, departure and destination defaults as a new row.
    if (const StructInfosLigne* infos = LireInfosLigne(FModele, row)) {
        CopierInfos(*infos, ligne);
    } else {
        ligne.Vehicule = VehiculeParDefaut();
        ligne.DepartAdresse = LireAdresseEntreprise();
        ligne.DestinationType = 1;
    }
    ligne.NbKm = LireCelluleEntier(FModele, ColNbKm, row);
    ligne.TTC = LireCelluleMontant(FModele, ColTTC, row);
    ligne.TVA = LireCelluleMontant(FModele, ColTVA, row);
    ligne.CBPro = LireCelluleCoche(FModele, ColCBPro, row);
    ligne.Refacturation = LireCelluleCoche(FModele, ColRefacturation, row);
    ligne.Piece = LireCelluleEntier(FModele, ColPiece, row);
    ligne.Analytique = LireCellule(FModele, ColAnalytique, row);
    ligne.Commentaire = LireCellule(FModele, ColCommentaire, row);
    return ligne;
}

void TReglesLignes::InitialiserLigneFrais(int row, bool duplicate)
{
    StructSaisieFrais ligne;
    // On the first row there is nothing above to copy, so even a duplicate starts from the default
    // line.
    const bool premiere = row == FModele->PremiereLigne();
    const bool copie = duplicate && !premiere;
    // ActionDupliquer 1 copies only client, label, re-invoicing and analytic code; any other value
    // copies the whole row above.
    const bool copieEntiere = copie && ActionDupliquer != 1;
    if (copieEntiere) {
        ligne = RecupererLigneFrais(row - 1);
    } else if (copie) {
        ligne.Compte = LireCellule(FModele, ColCompte, row - 1);
        ligne.Libelle = LireCellule(FModele, ColLibelle, row - 1);
        ligne.Refacturation = LireCelluleCoche(FModele, ColRefacturation, row - 1);
        ligne.Analytique = LireCellule(FModele, ColAnalytique, row - 1);
    }
    // Without a plugged counter the line's Index stays 0.
    ligne.Index = SmallInt(LireNumeroLigneSuivant ? LireNumeroLigneSuivant() : 0);
    ligne.Date = premiere ? PremierJourMoisCourant() : LireCellule(FModele, ColDate, row - 1);
    // Even a whole copy drops the vehicle and the route above it and returns to the defaults; its
    // expense, kind and amounts stay.
    ligne.NumVehicule = 0;
    ligne.Vehicule = VehiculeParDefaut();
    ligne.DepartType = 0;
    ligne.DepartAdresse = LireAdresseEntreprise();
    ligne.DestinationType = 1;
    ligne.DestinationAdresse.clear();
    // A mileage line is never paid by the company card, a duplicate included.
    ligne.CBPro = Infos.Application.AffCBPro && Infos.Application.PaiementCBProParDefaut && !ligne.DepenseIK;
    // The row must hold the new record and distance before CalculerMontantIK, which reads both
    // from the grid.
    AfficherLigneFrais(row, ligne);
    // The duplicate of a mileage line takes the default vehicle: its amount follows that vehicle's rate.
    if (copieEntiere && ligne.DepenseIK)
        CalculerMontantIK(row);
    SignalerModificationLignes();
}

// --- Row computations ----------------------------------------------------------------------------------

Currency TReglesLignes::CalculerMontantIK(int row)
{
    // Without a record, or on a non-mileage row, TTC is left as it is.
    const StructInfosLigne* infos = LireInfosLigne(FModele, row);
    if (!infos || !infos->DepenseIK)
        return Currency();
    // The distance comes from the cell and the rate from the record's vehicle, so a vehicle change
    // alters the amount only when this runs again.
    const Currency montant = CalculerMontantKm(LireCelluleEntier(FModele, ColNbKm, row), infos->Vehicule.TauxKm);
    EcrireCelluleMontant(FModele, ColTTC, row, false, montant);
    return montant;
}

Currency TReglesLignes::CalculerTVA(int row)
{
    const StructInfosLigne* infos = LireInfosLigne(FModele, row);
    // A mileage row carries no VAT, so the TVA cell is left untouched.
    if (!infos || infos->DepenseIK)
        return Currency();
    const Currency tva = CalculerMontantTVA(LireCelluleMontant(FModele, ColTTC, row), infos->TauxTVA);
    EcrireCelluleMontant(FModele, ColTVA, row, false, tva);
    return tva;
}

Currency TReglesLignes::CalculerTTCDepuisTVA(int row)
{
    const StructInfosLigne* infos = LireInfosLigne(FModele, row);
    // Without a record the TTC cell is still written, with 0.
    const Currency ttc =
        infos ? CalculerMontantTTCDepuisTVA(LireCelluleMontant(FModele, ColTVA, row), infos->TauxTVA) : Currency();
    EcrireCelluleMontant(FModele, ColTTC, row, false, ttc);
    return ttc;
}

Integer TReglesLignes::LireNumeroPieceSuivant()
{
    if (!Infos.Application.NumerotationAutomatiquePiece)
        return 0;
    // Among n rows the smallest free number is at most n + 1.
    const int n = std::max(0, FModele->DerniereLigne() - FModele->PremiereLigne() + 1);
    std::vector<bool> pris(size_t(n) + 2, false);
    for (int l = FModele->PremiereLigne(); l <= FModele->DerniereLigne(); ++l) {
        const qint32 numero = LireCelluleEntier(FModele, ColPiece, l);
        // Numbers outside 1 to n + 1 cannot be the smallest free one and are ignored. With rows
        // holding 1, 2 and 4 (n = 3), the result is 3; with no rows it is 1.
        if (numero >= 1 && numero <= n + 1)
            pris[size_t(numero)] = true;
    }
    Integer numero = 1;
    while (pris[size_t(numero)])
        ++numero;
    return numero;
}

bool TReglesLignes::VerifierPieceExistante(Integer numero)
{
    // Every data row is compared, the row being edited included.
    for (int l = FModele->PremiereLigne(); l <= FModele->DerniereLigne(); ++l)
        if (LireCelluleEntier(FModele, ColPiece, l) == numero)
            return true;
    return false;
}

void TReglesLignes::AjusterLigneFrais(int row, bool ik)
{
    if (ik) {
        // An empty distance becomes 0, while a distance already typed is kept.
        if (VerifierCelluleVide(FModele, ColNbKm, row))
            EcrireCelluleEntier(FModele, ColNbKm, row, false, 0);
        ViderCellule(FModele, ColTVA, row);
        EcrireCelluleCoche(FModele, ColCBPro, row, false);
        ViderCellule(FModele, ColPiece, row);
    } else {
        ViderCellule(FModele, ColNbKm, row);
        if (VerifierCelluleVide(FModele, ColTVA, row))
            EcrireCelluleMontant(FModele, ColTVA, row, false, Currency());
        // The next number is given only to an empty voucher cell and only when automatic numbering
        // is on (a 0 result writes nothing).
        if (VerifierCelluleVide(FModele, ColPiece, row))
            if (const Integer numero = LireNumeroPieceSuivant(); numero != 0)
                EcrireCelluleEntier(FModele, ColPiece, row, false, numero);
    }
    SignalerModificationLignes();
}
