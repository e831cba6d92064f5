/*
 * Each helper that takes a grid hands the call to its counterpart that takes the grid's model, so
 * reads and writes reach the model's rows and not only the visible ones. Check-cell helpers also
 * pass the grid's own CheckTrue and CheckFalse texts. Two helpers work on the grid itself: moving
 * the current row and filling a selection down. Both first close any open cell editor and keep a
 * TMiseAJourTableau alive until they return.
 */
#include "OutilsTableau.h"

void ViderCellule(TTableauSaisie* grille, int col, int row)
{
    ViderCellule(grille->Modele(), col, row);
}

bool VerifierCelluleVide(TTableauSaisie* grille, int col, int row)
{
    return VerifierCelluleVide(grille->Modele(), col, row);
}

void EcrireCellule(TTableauSaisie* grille, int col, int row, const QString& texte)
{
    EcrireCellule(grille->Modele(), col, row, texte);
}

QString LireCellule(TTableauSaisie* grille, int col, int row)
{
    return LireCellule(grille->Modele(), col, row);
}

void EcrireCelluleMontant(TTableauSaisie* grille, int col, int row, bool signe, Currency montant)
{
    EcrireCelluleMontant(grille->Modele(), col, row, signe, montant);
}

Currency LireCelluleMontant(TTableauSaisie* grille, int col, int row)
{
    return LireCelluleMontant(grille->Modele(), col, row);
}

void EcrireCelluleReel(TTableauSaisie* grille, int col, int row, bool signe, double valeur)
{
    EcrireCelluleReel(grille->Modele(), col, row, signe, valeur);
}

double LireCelluleReel(TTableauSaisie* grille, int col, int row)
{
    return LireCelluleReel(grille->Modele(), col, row);
}

void EcrireCelluleEntier(TTableauSaisie* grille, int col, int row, bool signe, qint32 valeur)
{
    EcrireCelluleEntier(grille->Modele(), col, row, signe, valeur);
}

qint32 LireCelluleEntier(TTableauSaisie* grille, int col, int row)
{
    return LireCelluleEntier(grille->Modele(), col, row);
}

void EcrireCelluleCoche(TTableauSaisie* grille, int col, int row, bool coche)
{
    // The model writes whichever texts this grid uses for ticked and unticked, so the same helper
    // serves grids with different check texts.
    EcrireCelluleCoche(grille->Modele(), col, row, coche, grille->CheckTrue, grille->CheckFalse);
}

bool LireCelluleCoche(TTableauSaisie* grille, int col, int row)
{
    // Only text equal to the grid's CheckTrue reads as ticked; CheckFalse, an empty cell or any
    // other text all read false.
    return LireCelluleCoche(grille->Modele(), col, row, grille->CheckTrue);
}

bool ExisteLigneCochee(TTableauSaisie* grille, int col)
{
    return ExisteLigneCochee(grille->Modele(), col, grille->CheckTrue);
}

void EcrireCelluleObjet(TTableauSaisie* grille, int col, int row, std::any objet)
{
    EcrireCelluleObjet(grille->Modele(), col, row, std::move(objet));
}

std::any* LireCelluleObjet(TTableauSaisie* grille, int col, int row)
{
    return LireCelluleObjet(grille->Modele(), col, row);
}

bool LibererObjetCellule(TTableauSaisie* grille, int col, int row)
{
    return LibererObjetCellule(grille->Modele(), col, row);
}

bool LibererObjetsLigne(TTableauSaisie* grille, int row)
{
    return LibererObjetsLigne(grille->Modele(), row);
}

bool LibererObjetsTableau(TTableauSaisie* grille)
{
    return LibererObjetsTableau(grille->Modele());
}

int LireNbLignes(TTableauSaisie* grille)
{
    return LireNbLignes(grille->Modele());
}

void DefinirNbLignes(TTableauSaisie* grille, int nombre, bool vider)
{
    DefinirNbLignes(grille->Modele(), nombre, vider);
}

void NumeroterColonne(TTableauSaisie* grille, int col)
{
    NumeroterColonne(grille->Modele(), col);
}

bool DeplacerLigneTableau(TTableauSaisie* grille, int delta, bool renumeroter)
{
    // If the open editor cannot be closed (FermerEditeurOuvert false), nothing moves and the text
    // being typed stays in the editor.
    if (!grille || !grille->FermerEditeurOuvert())
        return false;
    // Lives to the end of the function, whichever of the returns below is taken.
    TMiseAJourTableau miseAJour(*grille);
    const int courante = grille->GetRowEx();
    // Example: current row 5 and delta -1 give target 4. With StartRow 1 and EndRow 8, delta 4
    // gives 9 and is refused, as is a current row outside 1..8.
    const int cible = courante + delta;
    // A footer row never takes a data row's place.
    if (courante < grille->StartRow() || courante > grille->EndRow() || cible < grille->StartRow() ||
        cible > grille->EndRow())
        return false;
    // A move that MoveRow refuses leaves the modified flag and the current row as they were.
    if (!grille->MoveRow(courante, cible))
        return false;
    grille->SetModified(true);
    // The current row follows the moved row, so that a second call moves the same row again.
    grille->SetRowEx(cible);
    if (renumeroter)
        grille->AutoNumberCol(0);
    return true;
}

bool RecopierSelectionVersBas(TTableauSaisie* grille)
{
    // While LignesModifiables is false, nothing is read or written and the result is false.
    if (!grille || !grille->FermerEditeurOuvert() || !grille->LignesModifiables())
        return false;
    TMiseAJourTableau miseAJour(*grille);
    const QRect selection = grille->Selection();
    // With no valid selection rectangle there is nothing to copy.
    if (!selection.isValid())
        return false;
    const int r1 = selection.top();
    int r2 = selection.bottom();
    // With one row selected, the fill goes to the end of its node. Example: row 7 under node row
    // 4, which spans 6 rows, fills rows 8 and 9 (4 + 6 - 1). A node row, or a row with no parent
    // (-1), fills down to EndRow.
    if (selection.height() == 1) {
        const int parent = grille->IsNode(r1) ? -1 : grille->GetParentRow(r1);
        r2 = parent >= 0 ? parent + grille->GetNodeSpan(parent) - 1 : grille->EndRow();
    }
    bool modifie = false;
    for (int c = selection.left(); c <= selection.right(); ++c) {
        // The top row's text is read once and offered to every cell below it in this column.
        const QString texte = grille->Cells(c, r1);
        // Check columns raise the grid's check-box event for each cell written, after the column
        // is written.
        const bool coche = grille->Colonne(c).Editeur == TEditeurCellule::CaseACocher;
        QList<TTexteCellule> recopiees;
        for (int r = r1 + 1; r <= r2; ++r) {
            // A cell filled down takes the text as a pasted one would.
            QString valeur = texte;
            // AccepterTexteColle may change valeur or refuse the cell. Only the cells it accepts
            // are queued, each with the text it left.
            if (grille->AccepterTexteColle(c, r, valeur))
                recopiees.append({c, r, valeur});
        }
        // Only the cells returned here are reported to the check-box event and counted as changes.
        const QList<TTexteCellule> ecrites = grille->EcrireCellulesCollees(recopiees);
        // Each written check cell raises OnCheckBoxClick with its row and whether its new text is
        // CheckTrue.
        if (coche && grille->OnCheckBoxClick)
            for (const TTexteCellule& cellule : ecrites)
                grille->OnCheckBoxClick(c, cellule.Ligne, cellule.Texte == grille->CheckTrue);
        // A column that wrote nothing leaves the result as it was, so the result is true as soon
        // as any column wrote.
        modifie = modifie || !ecrites.isEmpty();
    }
    return modifie;
}

void InitialiserAspectTableau(TTableauSaisie* grille)
{
    grille->DefinirEditeursPlats(true);
}
