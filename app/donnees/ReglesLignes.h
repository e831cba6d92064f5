#pragma once

#include "Def.h"
#include "ModeleTableau.h"

#include <QRect>
#include <QString>

#include <functional>

// The rules of one expense line in the entry grid, on the grid's model and the open file's data
// (Infos) only: how a line is laid over the grid's 13 columns and the hidden record of its row, the
// default line, duplication, the row computations, voucher numbers, which cells may be edited, what a
// typed, pasted, filled-down or cleared cell sets off, and the foreign-currency entry. The window
// plugs its grid events into TReglesLignes and gives it what only it has (the line counter, the totals
// panel, the dialogs) through the hooks.
//
// Rows are the model's all-row indexes (row 0 is the header row; data rows follow).

/// Columns of the entry grid.
enum ColonneFrais : int
{
    ColIndex = 0, ///< the row's ordinal; the line's Index is the column-0 object
    ColDate = 1,
    ColCompte = 2,
    ColLibelle = 3,
    ColDepense = 4, ///< its object is the row's StructInfosLigne
    ColNbKm = 5,
    ColTTC = 6,
    ColTVA = 7,
    ColCBPro = 8,
    ColRefacturation = 9,
    ColPiece = 10,
    ColAnalytique = 11,
    ColCommentaire = 12,
    NbColonnesFrais = 13,
};

/// The part of a line that the grid does not show, kept as the object of the row's column-4 cell.
struct StructInfosLigne
{
    QString NoCompte;             ///< expense account of the line's expense
    QString Depense;              ///< the expense label as chosen, without the vehicle suffix
    SmallInt NumVehicule = 0;     ///< vehicle choice of a mileage line (0 when unset)
    StructParamVehicule Vehicule; ///< the vehicle of a mileage line (its TauxKm prices the line)
    SmallInt DepartType = 0;
    QString DepartAdresse;
    SmallInt DestinationType = 0;
    QString DestinationAdresse;
    bool AllerRetour = false;
    double TauxTVA = 0.0; ///< VAT rate in percent of the line's expense
    QString NoCompteTVA;
    bool DepenseIK = false; ///< a mileage allowance line

    friend bool operator==(const StructInfosLigne&, const StructInfosLigne&) = default;
};

/// The description of a column of the entry grid (caption, kind, editor, alignment) and the captions
/// of its header row. The editors of columns 2, 4 and 11 follow the options and lists of the file
/// (DefinirEditeursColonnesFrais).
TColonneTableau DescriptionColonneFrais(int col);
QString TitreColonneFrais(int col);
/// The shape of the entry grid on a model: 13 columns (the first fixed), the header row with its
/// captions, `nbLignes` data rows, no footer.
void DefinirStructureFrais(TModeleTableau* modele, int nbLignes);
/// Editors and lists of the client, expense and analytic columns, from Infos: a combo with typing for
/// the clients when AffListeCompte, else a plain edit; a combo with typing for the expenses when
/// AjoutNouvelleDepense, else a drop-down list; a combo with typing for the analytic codes when there is
/// one, else a plain edit.
void DefinirEditeursColonnesFrais(TModeleTableau* modele);

// Grid-level rules of the engine.
/// The row's hidden record, nullptr when it has none.
StructInfosLigne* LireInfosLigne(TModeleTableau* modele, int row);
/// The DepenseIK flag of the row's hidden record; false when it has none.
bool VerifierLigneIK(TModeleTableau* modele, int row);
/// The row's expense cell is empty.
bool VerifierDepenseVide(TModeleTableau* modele, int row);
/// Marks the grid modified (its modified event goes to the window), then the file.
void SignalerModificationTableau(TModeleTableau* modele);
/// "01/MM/yyyy" of the shown month (Infos.NoteEnCours), the year as the month stores it; empty when
/// there is no shown month.
QString PremierJourMoisCourant();

// Money of a line. An amount "taken at Currency precision" is rounded to four decimals, ties to even,
// then the result is rounded to cents, ties to even. The rates are taken as the decimals they are
// written with (19,6 is 196/10, rounded to 9 decimals at most), and the amounts are exact, so no
// binary representation error tips a tie: 1,30 at 7 % has HT 1,2150 and a VAT of exactly 0,08505,
// which gives 0,0850 at four decimals and 0,08.
/// HT := TTC / (1 + r/100) at Currency precision; VAT := HT x r/100 to cents. 0 when r is 0 (or -100).
Currency CalculerMontantTVA(Currency ttc, double tauxTVA);
/// HT := VAT / (r/100) at Currency precision; TTC := HT x (1 + r/100) to cents. 0 when r is 0.
Currency CalculerMontantTTCDepuisTVA(Currency tva, double tauxTVA);
/// NbKm x rate at Currency precision, to cents; 0 when the rate is 0.
Currency CalculerMontantKm(Integer nbKm, double tauxKm);
/// An amount typed in another currency, in euros: amount / rate at Currency precision, to cents.
/// The rate must be above 0.
Currency ConvertirMontantEuros(Currency montant, double tauxConversion);

/// True when the rate can convert amounts (above 0 and finite); otherwise, when `avertir`, the warning
/// "Le taux de conversion doit être supérieur à 0. Vérifiez !" and false. The rate edit of the window
/// checks a typed rate with it; a typed amount in another currency is refused with it.
bool VerifierTauxConversion(double taux, bool avertir);

/// Whether the file's year of the shown month adds up, as the totals panel and the outputs add it (an
/// older file may hold more than the limit): throws EErreurIntervalle naming the total past the largest
/// amount and the month from which it is; nothing when there is no shown month.
void VerifierTotauxAnneeEnCours();

/// The rules of the lines of one grid model. They read the lock and the first day of the shown month
/// (Infos.NoteEnCours): the lock tests raise EErreurIntervalle when there is no shown month.
class TReglesLignes
{
public:
    explicit TReglesLignes(TModeleTableau* modele);
    TModeleTableau* Modele() const { return FModele; }

    // --- What the window plugs in --------------------------------------------------------------------
    /// The grid's line counter: returns it and adds one (TTableauSaisie::LireNumeroLigneSuivant).
    std::function<int()> LireNumeroLigneSuivant;
    /// Refreshes the totals panel (once per column of a change, after a check box, a duplicate).
    std::function<void()> AfficherTotaux;
    /// Offers a typed label that matches no expense type as a new type (the dialog); true when the type
    /// was added, after which the window has reloaded the expense column's list and marked the file.
    /// `libelle` then holds the label as confirmed in the dialog, which the cell takes.
    std::function<bool(QString& libelle)> ProposerNouvelleDepense;
    /// The client search (the dialog): `libelle` in, the row's client text; out, the chosen client's
    /// display text. True when a client was chosen.
    std::function<bool(QString& libelle)> ChoisirCompte;

    /// The duplication under way: 0 whole, 1 partial (the Tag of the command).
    int ActionDupliquer = 0;

    // --- A line and its row --------------------------------------------------------------------------
    /// Writes a line into a row, its hidden record created when the row has none.
    void AfficherLigneFrais(int row, const StructSaisieFrais& ligne);
    /// Reads a row into a line; the expense label is the hidden record's, never the cell's text.
    StructSaisieFrais RecupererLigneFrais(int row);
    /// Fills a new row with the default line, or with a copy of the row above (`duplicate`, whole or
    /// partial by ActionDupliquer), then marks the grid modified.
    void InitialiserLigneFrais(int row, bool duplicate);

    // --- Row computations ----------------------------------------------------------------------------
    /// Mileage amount into "TTC"; only on a mileage row (else 0 and nothing written).
    Currency CalculerMontantIK(int row);
    /// VAT from "TTC" into "TVA"; only on a row with a hidden record that is not a mileage row.
    Currency CalculerTVA(int row);
    /// "TTC" from "TVA" (0 without a hidden record or a rate), written in every case.
    Currency CalculerTTCDepuisTVA(int row);
    /// The smallest voucher number from 1 that no data row holds; 0 when automatic numbering is off.
    Integer LireNumeroPieceSuivant();
    /// Some data row holds this voucher number.
    bool VerifierPieceExistante(Integer numero);
    /// Fits the distance, VAT, company-card and voucher cells to the row's kind: a mileage row has a
    /// distance ("0" at least), no VAT, no company card and no voucher; another row has no distance, a
    /// VAT ("0,00" at least) and, when its voucher cell is empty, the next voucher number.
    void AjusterLigneFrais(int row, bool ik);

    // --- Grid events ---------------------------------------------------------------------------------
    /// OnCanEditCell: nothing on a locked month; "Nb Km" on a mileage row only; "TTC", "TVA", "CB Pro"
    /// and "Pièce" on a row without expense or not a mileage row; every other cell.
    bool PeutEditerCellule(int row, int col);
    /// OnGetEditText: an empty date proposes the date above, else the first day of the month.
    void ProposerTexteEdition(int col, int row, QString& valeur);
    /// OnCellValidate: a typed value (the offer of a new expense type runs here, once at a time). Dates
    /// are "dd/mm/yyyy" (or the cell's own text, unchanged), distances whole numbers, amounts amounts,
    /// typed in euros or converted from the other currency, voucher numbers whole numbers from 1.
    void ValiderCellule(int col, int row, QString& valeur, bool& valide);
    /// OnPasteCell: a pasted or filled-down text, taken like a typed one without its side effects:
    /// numbers must be numbers, dates "dd/mm/yyyy", check cells their check texts.
    void ValiderCollage(int col, int row, QString& valeur, bool& accepte);
    /// Whether the lines can take these texts together (OnPasteCells, and each typed amount, distance or
    /// expense): the change rules of their rows run on a copy of the rows, and no line's amount, nor any
    /// total of the month or of its year, may pass the largest amount: the amounts with VAT (advances
    /// received deducted), the VAT, and the amounts without VAT (TTC - TVA). For each of them the year's
    /// positive amounts and its negative ones are added apart, so that no total passes it whatever its
    /// lines' order or grouping. Throws EErreurIntervalle with the amounts' message when they would; a sum
    /// already past the limit that the texts do not make larger lets them go.
    void VerifierTotaux(const QList<TTexteCellule>& textes);
    /// Whether the shown month can take `acompte` as its advance received, as VerifierTotaux checks lines:
    /// throws EErreurIntervalle with the amounts' message when a total of its year would pass the limit.
    void VerifierAcompte(Currency acompte) const;
    /// Whether the shown month can move to the year `annee` (renamed): throws as VerifierTotaux does when a
    /// total of that year could not add its lines and its advance received.
    void VerifierAnneeMois(const QString& annee) const;
    /// Lines added after the month's last (the recurring lines chosen): each into the last row when nothing
    /// was entered in it (no date, no expense, no amount), else into a row that `ajouterLigne` adds at the
    /// end (false when it could not); dated as the row above (the month's first day in the first row), with
    /// the next voucher number, fitted to its kind. Throws as VerifierTotaux does, nothing written, when the
    /// totals could not add them.
    void AjouterLignesFrais(const ArrayStructSaisieFrais& lignes, const std::function<bool()>& ajouterLigne);
    /// OnCellsChanged: recomputation of the rows, column by column, then the totals of each column; nothing
    /// on a locked month, whose lines stay as they were handed in.
    void CellulesModifiees(const QRect& cellules);
    /// OnCheckBoxClick: a tick in "CB Pro" or "Refact." marks the grid modified and refreshes the totals.
    void CaseCochee(int col, int row, bool etat);
    /// The Delete key: clears the editable cells of the rectangle (the rows and their hidden records
    /// stay), marks the grid modified and runs the change rules of the cells cleared; false on a locked
    /// month or when nothing could be cleared. Throws as VerifierTotaux does, nothing cleared, when the
    /// totals could not add what the lines would then hold (a cleared VAT leaves the whole amount without VAT).
    bool EffacerCellules(const QRect& cellules);

    // --- Commands ------------------------------------------------------------------------------------
    /// Start of a duplicate command on `row`: refused on a locked month with the warning; a whole
    /// duplicate that the totals could not add throws as VerifierTotaux does; else ActionDupliquer :=
    /// `action` and true (the window then inserts the row, which raises InitialiserLigneFrais).
    bool DebuterDuplication(int action, int row);
    /// Client search into the row: refused on a locked month with the warning; when a client is chosen
    /// (ChoisirCompte), AppliquerCompte. True when the row changed.
    bool RechercherCompte(int row);
    /// The chosen client into the row: its display text in "Client", its address as the destination;
    /// the grid and the file marked modified. The distance and the amount stay.
    void AppliquerCompte(int row, const QString& libelle);
    /// The travel detail confirmed on a row with a hidden record: the record, the expense text with the
    /// vehicle, the distance, then the distance's change rules. False on a row without a record or on a
    /// locked month; throws as VerifierTotaux does, the row unchanged, when the totals could not add the
    /// line.
    bool AppliquerDetailDeplacement(int row, const StructInfosLigne& infos, Integer nbKm);
    /// The calculator applies to "Nb Km" of a mileage row and to "TTC" and "TVA" of another row (and
    /// not on a locked month).
    bool CalculatriceApplicable(int row, int col);
    /// What a calculator's result puts into its cell: in "Nb Km" the whole distance, halves away from
    /// zero (as amounts are shown), in "TTC" and "TVA" the amount. Throws EErreurIntervalle for a distance
    /// beyond the cell's whole numbers (EntierCellule), and as VerifierTotaux does.
    Currency ResultatCalcul(int row, int col, Currency resultat);
    /// The calculator's result into its cell (ResultatCalcul, whose errors it raises, the cell then
    /// unchanged), then the change rules; false when the calculator does not apply or for no number.
    bool AppliquerCalcul(int row, int col, long double valeur);

private:
    /// CellulesModifiees, the rows recomputed only for the cells that `changee` names (every one without it).
    void AppliquerRegles(const QRect& cellules, const std::function<bool(int col, int row)>& changee);
    void ChangerDepense(int row);
    void ValiderDepense(int row, QString& valeur, bool& valide);
    void ValiderNbKm(int row, QString& valeur, bool& valide);
    void ValiderMontant(QString& valeur, bool& valide);
    /// VerifierTotaux for `changer` run on a copy of the rows `premiere` to `derniere` (which it may
    /// change, or add rows to), given the copy's rules and the row in the copy of row 0 of the grid.
    void VerifierTotauxCopie(int premiere, int derniere,
                             const std::function<void(TReglesLignes& copie, int decalage)>& changer);
    void PlacerLignes(const ArrayStructSaisieFrais& lignes, const std::function<bool()>& ajouterLigne);
    /// SignalerModificationTableau, except in a copy.
    void SignalerModificationLignes();

    TModeleTableau* FModele;
    bool FOffreEnCours = false;
    bool FCopie = false; ///< rules on a copy of rows: no check, no signal to the file
};
