// The commands that open a dialog on behalf of a cell of the entry grid: the travel detail of a mileage
// line, the calculator and the client search. The offer of a new expense type runs inside the
// validation of a typed expense (the rules' hook, set with the grid's events).

#include "FicheApp.h"

#include "CellulesModele.h"
#include "TableauSaisie.h"

// ---- Travel detail --------------------------------------------------------------------------------------

void TFicheApp::TableauFraisEllipsClick(int ACol, int ARow, QString& S)
{
    if (ACol != ColNbKm || !DialogueDetailDeplacement || !SaisieAffichee())
        return;
    const StructInfosLigne* infos = LireInfosLigne(TableauFrais->Modele(), ARow);
    if (!infos)
        return;
    StructInfosLigne ligne = *infos;
    // The distance as the editor holds it: what the user typed before opening the detail.
    Integer distance = ValeurEntierCellule(S);
    if (!DialogueDetailDeplacement(ligne, distance, LireCellule(TableauFrais->Modele(), ColCompte, ARow)))
        return;
    // The record, the expense with its vehicle and the distance; the distance's change prices the line and
    // marks the grid modified.
    if (!FRegles->AppliquerDetailDeplacement(ARow, ligne, distance))
        return;
    // The open editor would otherwise post the old distance back.
    S = LireCellule(TableauFrais->Modele(), ColNbKm, ARow);
}

// ---- Calculator -----------------------------------------------------------------------------------------

void TFicheApp::AfficherCalculatriceClick()
{
    if (SaisieVerrouillee() || !ValiderSaisieAcceptee())
        return;
    const int row = TableauFrais->GetRowEx();
    const int col = TableauFrais->Col();
    if (!TableauFrais->Modele()->EstLigneDonnees(row) || !FRegles->CalculatriceApplicable(row, col) ||
        !DialogueCalculatrice)
        return;
    TModeleTableau* modele = TableauFrais->Modele();
    Currency valeur = col == ColNbKm ? Currency::DepuisUnites(LireCelluleEntier(modele, col, row))
                                     : LireCelluleMontant(modele, col, row);
    // The calculator shows each result as the cell will take it, and refuses one the cell or the totals
    // cannot take while it is still open.
    const auto valeurCellule = [this, row, col](Currency resultat) {
        return FRegles->ResultatCalcul(row, col, resultat);
    };
    if (DialogueCalculatrice(valeur, valeurCellule))
        FRegles->AppliquerCalcul(row, col, valeur.EnReel());
}

// ---- Client search --------------------------------------------------------------------------------------

void TFicheApp::RechercherCompteClick()
{
    if (SaisieVerrouillee())
        return;
    const int row = TableauFrais->GetRowEx();
    if (!TableauFrais->Modele()->EstLigneDonnees(row))
        return;
    if (!ValiderSaisieAcceptee())
        return;
    TableauFrais->SetCol(ColCompte);
    // The chosen client and its address mark the grid modified, so that they reach Infos.
    FRegles->RechercherCompte(row);
}
