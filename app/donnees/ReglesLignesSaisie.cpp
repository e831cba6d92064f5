// What the entry grid's events set off on a line: edit permissions, proposals, validation of typed and
// pasted texts, the change rules, and the cell commands that write a dialog's result into a row.

#include "CellulesModele.h"
#include "DonneesDefaut.h"
#include "Erreurs.h"
#include "Formatage.h"
#include "Nombres.h"
#include "ParametresRegionaux.h"
#include "ReglesLignes.h"
#include "ReglesListes.h"
#include "ReglesVerrous.h"

#include <QSet>

#include <cmath>

namespace
{
// A number typed beyond what any amount holds is said so, not as a wrong value.
void SignalerNombreHorsMontants(const QString& valeur)
{
    long double nombre = 0;
    if (AnalyserReel(SupprimerSeparateurMilliers(valeur), ParametresRegionaux().SeparateurDecimal, nombre) &&
        std::fabs(nombre) > static_cast<long double>(Currency::DixMilliemesMax) / Currency::Echelle)
        Currency::SignalerDepassement();
}

// The expense label as the line keeps it: a mileage label becomes the mileage label itself, a known
// one the label as stored, an unknown one stays as it is.
QString LibelleDepenseNormalise(const QString& texte)
{
    QString libelle = texte;
    VerifierLibelleDepense(libelle);
    return libelle;
}

// The text of a mileage expense typed or changed in a row: the label and the row's vehicle.
QString TexteDepenseIK(const QString& libelle, const QString& modele)
{
    return modele.isEmpty() ? libelle : libelle + QStringLiteral(" (") + modele + QLatin1Char(')');
}

// A voucher number (0 and nothing are no number), or nothing.
bool ReformaterPieceCellule(QString& texte)
{
    if (texte.trimmed().isEmpty()) {
        texte.clear();
        return true;
    }
    QString numero = texte;
    if (!ReformaterEntierCellule(numero) || ValeurEntierCellule(numero) < 0)
        return false;
    texte = ValeurEntierCellule(numero) == 0 ? QString() : numero;
    return true;
}

// A date "dd/mm/yyyy", or nothing.
bool ReformaterDateCellule(QString& texte)
{
    if (texte.trimmed().isEmpty()) {
        texte.clear();
        return true;
    }
    QDate date;
    if (!AnalyserDateCellule(texte, date))
        return false;
    texte = FormaterDateCellule(date);
    return true;
}

// Sets a flag for a scope, whatever leaves it.
class TDrapeau
{
public:
    explicit TDrapeau(bool& drapeau) : FDrapeau(drapeau) { FDrapeau = true; }
    ~TDrapeau() { FDrapeau = false; }
    TDrapeau(const TDrapeau&) = delete;
    TDrapeau& operator=(const TDrapeau&) = delete;

private:
    bool& FDrapeau;
};
} // namespace

// --- Edit permissions and proposals --------------------------------------------------------------------

bool TReglesLignes::PeutEditerCellule(int row, int col)
{
    if (VerifierSaisieVerrouillee(false))
        return false;
    switch (col) {
    case ColNbKm:
        return VerifierLigneIK(FModele, row);
    case ColTTC:
    case ColTVA:
    case ColCBPro:
    case ColPiece:
        return VerifierDepenseVide(FModele, row) || !VerifierLigneIK(FModele, row);
    default:
        return true;
    }
}

void TReglesLignes::ProposerTexteEdition(int col, int row, QString& valeur)
{
    if (col != ColDate || !valeur.isEmpty())
        return;
    if (row > FModele->PremiereLigne())
        valeur = LireCellule(FModele, ColDate, row - 1);
    if (valeur.isEmpty())
        valeur = PremierJourMoisCourant();
}

// --- Validation of typed and pasted texts --------------------------------------------------------------

void TReglesLignes::ValiderCellule(int col, int row, QString& valeur, bool& valide)
{
    switch (col) {
    case ColDate:
        // The text a cell already has stands, even when it is no date (an older file's).
        valide = valeur == LireCellule(FModele, col, row) || ReformaterDateCellule(valeur);
        break;
    case ColDepense:
        ValiderDepense(row, valeur, valide);
        break;
    case ColNbKm:
        ValiderNbKm(row, valeur, valide);
        break;
    case ColTTC:
    case ColTVA:
        ValiderMontant(valeur, valide);
        if (valide)
            VerifierTotaux({{col, row, valeur}});
        break;
    case ColPiece:
        valide = ReformaterPieceCellule(valeur);
        break;
    default:
        break;
    }
}

void TReglesLignes::ValiderDepense(int row, QString& valeur, bool& valide)
{
    // The offer's dialog runs an event loop in which the grid may post its editor again.
    if (FOffreEnCours) {
        valide = false;
        return;
    }
    QString copie = valeur;
    StructInfosLigne* infos = LireInfosLigne(FModele, row);
    QString libelle = copie;
    const bool connu = VerifierLibelleDepense(libelle);
    const bool ik = VerifierDepenseIK(copie);
    if (ik) {
        // The mileage label and the row's vehicle, never a copied vehicle suffix.
        valeur = TexteDepenseIK(libelle, infos ? infos->Vehicule.Modele : QString());
        const QString compte = LireCellule(FModele, ColCompte, row);
        const bool distanceCompte = Infos.Application.AffNbKmPourDepenseIK;
        const QString distance = FormaterEntier(false, LireNbKmCompte(compte));
        // The line priced with the client's distance must fit in the totals before anything changes.
        if (distanceCompte)
            VerifierTotaux({{ColDepense, row, valeur}, {ColNbKm, row, distance}});
        else
            VerifierTotaux({{ColDepense, row, valeur}});
        if (infos)
            infos->DestinationAdresse = LireAdresseCompte(compte);
        if (distanceCompte) {
            const QString avant = LireCellule(FModele, ColNbKm, row);
            EcrireCellule(FModele, ColNbKm, row, distance);
            // The same label chosen again changes no cell of the grid's own, so no change rule prices
            // the new distance: it is priced here.
            if (distance != avant && VerifierLigneIK(FModele, row)) {
                CalculerMontantIK(row);
                SignalerModificationLignes();
                if (AfficherTotaux)
                    AfficherTotaux();
            }
        }
    } else if (connu) {
        valeur = libelle;
    } else if (Infos.Application.AjoutNouvelleDepense) {
        bool ajoutee = false;
        QString confirme = copie;
        {
            TDrapeau offre(FOffreEnCours);
            ajoutee = ProposerNouvelleDepense && ProposerNouvelleDepense(confirme);
        }
        // The label as the dialog added it (trimmed, perhaps corrected), so that the line finds its type.
        if (ajoutee)
            valeur = copie = confirme;
        else
            valeur.clear();
    }
    // Another expense reprices the line (its VAT rate) before the record takes it.
    if (!ik)
        VerifierTotaux({{ColDepense, row, valeur}});
    QString noCompte, noCompteTVA;
    double taux = 0;
    if (infos && LireInfosDepense(copie, noCompte, taux, noCompteTVA)) {
        infos->NoCompteTVA = noCompteTVA;
        infos->Depense = LibelleDepenseNormalise(copie);
    }
}

void TReglesLignes::ValiderNbKm(int row, QString& valeur, bool& valide)
{
    valide = ReformaterEntierCellule(valeur);
    if (!valide)
        return;
    VerifierTotaux({{ColNbKm, row, valeur}});
    if (!Infos.Application.AffNbKmPourDepenseIK)
        return;
    // The first distance typed for a client without one is remembered.
    const qsizetype i = ChercherIndiceCompte(LireCellule(FModele, ColCompte, row));
    const Integer nbKm = ValeurEntierCellule(valeur);
    if (i >= 0 && Infos.Comptes.TabListe[i].NbKm == 0 && nbKm > 0) {
        Infos.Comptes.TabListe[i].NbKm = nbKm;
        SignalerModification();
    }
}

void TReglesLignes::ValiderMontant(QString& valeur, bool& valide)
{
    // Every amount posted here was typed, in the currency shown, whatever its text: the grid does not
    // post an editor left untouched, so an amount already in euros is never converted again.
    if (Infos.MonnaieEuro) {
        valide = ReformaterMontant(valeur);
        if (!valide)
            SignalerNombreHorsMontants(valeur);
        return;
    }
    Currency montant;
    if (!AnalyserMontant(SupprimerSeparateurMilliers(valeur), ParametresRegionaux().SeparateurDecimal, montant)) {
        SignalerNombreHorsMontants(valeur);
        valide = false;
        return;
    }
    if (!VerifierTauxConversion(Infos.TauxConversionMonnaie, true)) {
        valide = false;
        return;
    }
    try {
        valeur = FormaterMontant(ConvertirMontantEuros(montant, Infos.TauxConversionMonnaie));
    } catch (const EErreurOperationInvalide&) {
        // In euros beyond what an amount holds: refused as an amount the totals could not add.
        Currency::SignalerDepassement();
    }
}

void TReglesLignes::ValiderCollage(int col, int row, QString& valeur, bool& accepte)
{
    if (!PeutEditerCellule(row, col)) {
        accepte = false;
        return;
    }
    switch (col) {
    case ColDate:
        accepte = ReformaterDateCellule(valeur);
        break;
    case ColNbKm:
        accepte = ReformaterEntierCellule(valeur);
        break;
    case ColTTC:
    case ColTVA:
        // Amounts in the grid are euros: a pasted one is taken as it is written, never converted.
        accepte = ReformaterMontant(valeur);
        break;
    case ColCBPro:
    case ColRefacturation:
        accepte = valeur == CocheVraieDefaut || valeur == CocheFausseDefaut;
        break;
    case ColPiece:
        accepte = ReformaterPieceCellule(valeur);
        break;
    default:
        break;
    }
}

// --- Change rules --------------------------------------------------------------------------------------

void TReglesLignes::CellulesModifiees(const QRect& cellules)
{
    AppliquerRegles(cellules, nullptr);
}

void TReglesLignes::AppliquerRegles(const QRect& cellules, const std::function<bool(int col, int row)>& changee)
{
    // A locked month's lines are what was handed in: no account, VAT or amount of theirs is computed again.
    if (!FCopie && VerifierSaisieVerrouillee(false))
        return;
    const int premiere = std::max(cellules.top(), FModele->PremiereLigne());
    const int derniere = std::min(cellules.bottom(), FModele->DerniereLigne());
    SignalerModificationLignes();
    for (int c = std::max(cellules.left(), 0); c <= std::min(cellules.right(), NbColonnesFrais - 1); ++c) {
        bool colonneChangee = false;
        for (int r = premiere; r <= derniere; ++r) {
            if (changee && !changee(c, r))
                continue;
            colonneChangee = true;
            switch (c) {
            case ColDepense:
                ChangerDepense(r);
                break;
            case ColNbKm:
                CalculerMontantIK(r);
                break;
            case ColTTC:
                CalculerTVA(r);
                break;
            case ColTVA:
                if (LireCelluleMontant(FModele, ColTTC, r) == Currency())
                    CalculerTTCDepuisTVA(r);
                break;
            default:
                break;
            }
        }
        if (AfficherTotaux && (colonneChangee || !changee))
            AfficherTotaux();
    }
}

void TReglesLignes::ChangerDepense(int row)
{
    StructInfosLigne* infos = LireInfosLigne(FModele, row);
    if (!infos)
        return;
    const QString texte = LireCellule(FModele, ColDepense, row);
    QString noCompte, noCompteTVA;
    double taux = 0;
    if (LireInfosDepense(texte, noCompte, taux, noCompteTVA)) {
        infos->NoCompte = noCompte;
        infos->TauxTVA = taux;
        infos->NoCompteTVA = noCompteTVA;
        infos->DepenseIK = VerifierDepenseIK(texte);
        // The line keeps the label of its cell, whichever way it came (typed, pasted, filled down), and
        // the cell shows what the line keeps.
        infos->Depense = LibelleDepenseNormalise(texte);
        if (!infos->DepenseIK) {
            infos->NumVehicule = 0;
            infos->Vehicule = StructParamVehicule();
            ChargerVehiculeParDefaut(infos->Vehicule);
        }
        const QString affiche =
            infos->DepenseIK ? TexteDepenseIK(infos->Depense, infos->Vehicule.Modele) : infos->Depense;
        if (affiche != texte)
            EcrireCellule(FModele, ColDepense, row, affiche);
    } else {
        // An unknown label: an ordinary line without account or rate, which keeps the label it shows.
        *infos = StructInfosLigne();
        infos->Depense = texte;
    }
    if (infos->DepenseIK) {
        if (Infos.Application.AffNbKmPourDepenseIK && LireCelluleEntier(FModele, ColNbKm, row) == 0)
            EcrireCelluleEntier(FModele, ColNbKm, row, false, LireNbKmCompte(LireCellule(FModele, ColCompte, row)));
        CalculerMontantIK(row);
    } else {
        CalculerTVA(row);
    }
    if (!VerifierDepenseVide(FModele, row))
        AjusterLigneFrais(row, infos->DepenseIK);
    else if (!infos->DepenseIK)
        // A line without expense travels no distance (the cell can no longer be edited to clear it).
        ViderCellule(FModele, ColNbKm, row);
}

void TReglesLignes::CaseCochee(int col, int row, bool etat)
{
    Q_UNUSED(row);
    Q_UNUSED(etat);
    if (col != ColCBPro && col != ColRefacturation)
        return;
    SignalerModificationLignes();
    if (AfficherTotaux)
        AfficherTotaux();
}

bool TReglesLignes::EffacerCellules(const QRect& cellules)
{
    if (VerifierSaisieVerrouillee(false))
        return false;
    // Which cells may be cleared is decided before any is: a cleared expense would open its amount.
    QSet<QPoint> aVider;
    for (int r = std::max(cellules.top(), FModele->PremiereLigne());
         r <= std::min(cellules.bottom(), FModele->DerniereLigne()); ++r)
        for (int c = std::max(cellules.left(), 1); c <= std::min(cellules.right(), NbColonnesFrais - 1); ++c)
            if (!VerifierCelluleVide(FModele, c, r) && PeutEditerCellule(r, c))
                aVider.insert(QPoint(c, r));
    if (aVider.isEmpty())
        return false;
    // A cleared VAT leaves the whole amount without VAT, which the totals must still add.
    const auto vider = [&aVider, &cellules](TReglesLignes& regles, int decalage) {
        for (const QPoint& cellule : aVider)
            ViderCellule(regles.FModele, cellule.x(), cellule.y() + decalage);
        // A cell left as it was (already empty, or computed) recomputes nothing of its row.
        regles.AppliquerRegles(cellules.translated(0, decalage), [&aVider, decalage](int col, int row) {
            return aVider.contains(QPoint(col, row - decalage));
        });
    };
    VerifierTotauxCopie(std::max(cellules.top(), FModele->PremiereLigne()),
                        std::min(cellules.bottom(), FModele->DerniereLigne()), vider);
    vider(*this, 0);
    return true;
}

// --- Commands ------------------------------------------------------------------------------------------

bool TReglesLignes::DebuterDuplication(int action, int row)
{
    if (VerifierSaisieVerrouillee(true))
        return false;
    // A whole duplicate adds the line's amount once more.
    if (action != 1 && FModele->EstLigneDonnees(row))
        VerifierTotauxCopie(row, row, [action, row](TReglesLignes& copie, int decalage) {
            const int ajoutee = row + decalage + 1;
            copie.FModele->InsererLignes(ajoutee, 1);
            copie.ActionDupliquer = action;
            copie.InitialiserLigneFrais(ajoutee, true);
        });
    ActionDupliquer = action;
    return true;
}

bool TReglesLignes::RechercherCompte(int row)
{
    if (VerifierSaisieVerrouillee(true) || !ChoisirCompte)
        return false;
    QString libelle = LireCellule(FModele, ColCompte, row);
    if (!ChoisirCompte(libelle))
        return false;
    AppliquerCompte(row, libelle);
    return true;
}

void TReglesLignes::AppliquerCompte(int row, const QString& libelle)
{
    EcrireCellule(FModele, ColCompte, row, libelle);
    if (StructInfosLigne* infos = LireInfosLigne(FModele, row))
        infos->DestinationAdresse = LireAdresseCompte(libelle);
    SignalerModificationLignes();
}

bool TReglesLignes::AppliquerDetailDeplacement(int row, const StructInfosLigne& infos, Integer nbKm)
{
    StructInfosLigne* ligne = LireInfosLigne(FModele, row);
    if (!ligne || VerifierSaisieVerrouillee(false))
        return false;
    VerifierTotauxCopie(row, row, [&](TReglesLignes& copie, int decalage) {
        copie.AppliquerDetailDeplacement(row + decalage, infos, nbKm);
    });
    *ligne = infos;
    EcrireCellule(FModele, ColDepense, row,
                  infos.Depense + QStringLiteral(" (") + infos.Vehicule.Modele + QLatin1Char(')'));
    EcrireCelluleEntier(FModele, ColNbKm, row, false, nbKm);
    CellulesModifiees(QRect(ColNbKm, row, 1, 1));
    return true;
}

bool TReglesLignes::CalculatriceApplicable(int row, int col)
{
    if (VerifierSaisieVerrouillee(false))
        return false;
    const bool ik = VerifierLigneIK(FModele, row);
    return (col == ColNbKm && ik) || ((col == ColTTC || col == ColTVA) && !ik);
}

bool TReglesLignes::AppliquerCalcul(int row, int col, long double valeur)
{
    if (!CalculatriceApplicable(row, col) || !std::isfinite(valeur))
        return false;
    const Currency resultat = ResultatCalcul(row, col, Currency::DepuisReel(valeur));
    if (col == ColNbKm)
        EcrireCelluleEntier(FModele, col, row, false, Integer(resultat.DixMilliemes() / Currency::Echelle));
    else
        // The cell shows the amount as the calculator's result showed it: no other rounding first.
        EcrireCelluleMontant(FModele, col, row, false, resultat);
    CellulesModifiees(QRect(col, row, 1, 1));
    return true;
}
