/*
 * Reads and writes TTableauSaisie cells as text, amounts, reals, integers, check marks and
 * attached objects, formatting through the Formatage helpers and parsing through the
 * Valeur...Cellule functions. Every typed read goes through LireCellule. The row helpers count
 * data rows only, between the fixed header rows and the footer rows. Moving and copying close the
 * in-place editor first and keep a TMiseAJourTableau alive until they return.
 */
#include "OutilsTableau.h"

#include "Formatage.h"

void ViderCellule(TTableauSaisie* grille, int col, int row)
{
    grille->SetCells(col, row, QString());
}

bool VerifierCelluleVide(TTableauSaisie* grille, int col, int row)
{
    return grille->Cells(col, row).isEmpty();
}

void EcrireCellule(TTableauSaisie* grille, int col, int row, const QString& texte)
{
    grille->SetCells(col, row, texte);
}

QString LireCellule(TTableauSaisie* grille, int col, int row)
{
    // A negative column or row reads as an empty text without asking the grid.
    if (col < 0 || row < 0)
        return QString();
    return grille->Cells(col, row);
}

void EcrireCelluleMontant(TTableauSaisie* grille, int col, int row, bool signe, Currency montant)
{
    grille->SetCells(col, row, FormaterMontant(montant, signe));
}

Currency LireCelluleMontant(TTableauSaisie* grille, int col, int row)
{
    return ValeurMontantCellule(LireCellule(grille, col, row));
}

void EcrireCelluleReel(TTableauSaisie* grille, int col, int row, bool signe, double valeur)
{
    grille->SetCells(col, row, FormaterTauxSuffixe(QString(), signe, valeur));
}

double LireCelluleReel(TTableauSaisie* grille, int col, int row)
{
    return double(ValeurReelCellule(LireCellule(grille, col, row)));
}

void EcrireCelluleEntier(TTableauSaisie* grille, int col, int row, bool signe, qint32 valeur)
{
    grille->SetCells(col, row, FormaterEntier(signe, valeur));
}

qint32 LireCelluleEntier(TTableauSaisie* grille, int col, int row)
{
    return ValeurEntierCellule(LireCellule(grille, col, row));
}

void EcrireCelluleCoche(TTableauSaisie* grille, int col, int row, bool coche)
{
    grille->SetCells(col, row, coche ? grille->CheckTrue : grille->CheckFalse);
}

bool LireCelluleCoche(TTableauSaisie* grille, int col, int row)
{
    // Checked only when the text equals CheckTrue exactly; CheckFalse, an empty cell or any other
    // text reads as unchecked.
    return LireCellule(grille, col, row) == grille->CheckTrue;
}

bool ExisteLigneCochee(TTableauSaisie* grille, int col)
{
    // Only data rows are scanned, and the first checked one ends the search.
    for (int l = grille->StartRow(); l <= grille->EndRow(); ++l)
        if (LireCelluleCoche(grille, col, l))
            return true;
    return false;
}

void EcrireCelluleObjet(TTableauSaisie* grille, int col, int row, std::any objet)
{
    grille->SetObjects(col, row, std::move(objet));
}

std::any* LireCelluleObjet(TTableauSaisie* grille, int col, int row)
{
    return grille->Objects(col, row);
}

bool LibererObjetCellule(TTableauSaisie* grille, int col, int row)
{
    return grille->Modele()->LibererObjet(col, row);
}

bool LibererObjetsLigne(TTableauSaisie* grille, int row)
{
    return grille->Modele()->LibererObjetsLigne(row);
}

bool LibererObjetsTableau(TTableauSaisie* grille)
{
    bool libere = false;
    // All rows from 0, fixed and footer rows included; |= keeps calling LibererObjetsLigne on
    // every row after one has returned true.
    for (int l = 0; l < grille->RowCount(); ++l)
        libere |= LibererObjetsLigne(grille, l);
    return libere;
}

int LireNbLignes(TTableauSaisie* grille)
{
    // Example: 12 rows with 1 fixed header row and 1 footer row give 10 data rows.
    return grille->RowCount() - grille->FixedRows() - grille->FixedFooters();
}

void DefinirNbLignes(TTableauSaisie* grille, int nombre, bool vider)
{
    const int actuel = LireNbLignes(grille);
    // A negative count is taken as 0. Example: 5 data rows asked to become 3 removes 2 rows from
    // StartRow() + 3.
    nombre = std::max(0, nombre);
    // Rows come and go at the end of the data rows: never between them, above the header or
    // among the footer rows.
    if (nombre > actuel)
        grille->InsertRows(grille->EndRow() + 1, nombre - actuel);
    else if (nombre < actuel)
        grille->RemoveRows(grille->StartRow() + nombre, actuel - nombre);
    // Clearing covers the data rows kept, also when the count did not change.
    if (vider)
        grille->ClearRows(grille->StartRow(), nombre);
}

void NumeroterColonne(TTableauSaisie* grille, int col)
{
    grille->AutoNumberCol(col);
}

bool DeplacerLigneTableau(TTableauSaisie* grille, int delta, bool renumeroter)
{
    if (!grille)
        return false;
    grille->HideInplaceEdit();
    TMiseAJourTableau miseAJour(*grille);
    const int courante = grille->GetRowEx();
    const int cible = courante + delta;
    // A footer row never takes a data row's place.
    if (courante < grille->StartRow() || courante > grille->EndRow() || cible < grille->StartRow() ||
        cible > grille->EndRow())
        return false;
    grille->MoveRow(courante, cible);
    grille->SetModified(true);
    // The current row follows the moved row, and renumbering always applies to column 0.
    grille->SetRowEx(cible);
    if (renumeroter)
        grille->AutoNumberCol(0);
    return true;
}

bool RecopierSelectionVersBas(TTableauSaisie* grille)
{
    if (!grille)
        return false;
    grille->HideInplaceEdit();
    TMiseAJourTableau miseAJour(*grille);
    const QRect selection = grille->Selection();
    if (!selection.isValid())
        return false;
    const int r1 = selection.top();
    int r2 = selection.bottom();
    // A one-row selection copies down to the end of its parent's node span, or to the last data
    // row when the row is a node or its parent row is negative. Example: parent 4 with span 3
    // gives r2 = 6.
    if (selection.height() == 1) {
        const int parent = grille->IsNode(r1) ? -1 : grille->GetParentRow(r1);
        r2 = parent >= 0 ? parent + grille->GetNodeSpan(parent) - 1 : grille->EndRow();
    }
    bool traite = false;
    for (int c = selection.left(); c <= selection.right(); ++c) {
        const QString texte = grille->Cells(c, r1);
        const bool coche = grille->Colonne(c).Editeur == TEditeurCellule::CaseACocher;
        for (int r = r1 + 1; r <= r2; ++r) {
            // Cells that are not editable keep their text but stay inside the range reported to
            // DoCellsChanged.
            if (!grille->IsEditable(c, r))
                continue;
            grille->SetCells(c, r, texte);
            // A check-box column also reports each copied cell's new state, true when the copied
            // text is CheckTrue.
            if (coche && grille->OnCheckBoxClick)
                grille->OnCheckBoxClick(c, r, texte == grille->CheckTrue);
        }
        grille->DoCellsChanged(QRect(QPoint(c, r1), QPoint(c, r2)));
        grille->CalcFooter(c);
        grille->SetModified(true);
        traite = true;
    }
    return traite;
}

void InitialiserAspectTableau(TTableauSaisie* grille)
{
    grille->DefinirEditeursPlats(true);
}
