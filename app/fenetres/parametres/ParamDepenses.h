#pragma once

#include "Def.h"

#include <QDialog>

class QAction;
class QKeyEvent;
class QLabel;
class QToolButton;
class TFocusBtn;
class TFond;
class TPersoEdit;
class TPersoGroupBox;
class TSelectPopup;
class TTableauSaisie;

/// Help context of the expense types.
constexpr int ContexteAideParamDepenses = 1102;

/// The expense settings of the open file: the label and account of mileage allowances, the tree of
/// categories (money green) and of the expense types under them with their accounts and VAT, and the
/// three other accounts. The whole record is written back only by "Valider".
///
/// A row is a category by what it is, not by its place in the outline: a category without expenses
/// still counts as one for "Dépense", "Supprimer la ligne" and the write-back (level 0). Two labels that
/// differ only by the case of a to z are one label: the totals match expenses that way.
class TFicheParamDepenses : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheParamDepenses(QWidget* parent = nullptr);

    TPersoGroupBox* GroupeIK = nullptr;
    TPersoEdit* LibelleIK = nullptr;
    TPersoEdit* NoCompteIK = nullptr;
    TFond* BarreOutil = nullptr;
    QToolButton* ViderTableau = nullptr;
    QToolButton* AjouterLigne = nullptr;
    QToolButton* SupprimerLigne = nullptr;
    QToolButton* ToutDeplier = nullptr;
    QToolButton* ToutReplier = nullptr;
    QToolButton* ExporterSousExcel = nullptr;
    /// Down: the "No Compte TVA" column shows.
    QToolButton* AfficherCompteTVA = nullptr;
    TSelectPopup* PopupAjouter = nullptr;
    QAction* PopAjouterCategorie = nullptr;
    QAction* PopAjouterDepense = nullptr;
    /// The tree: outline buttons, "Libellé", "No Compte", "TVA", "No Compte TVA".
    TTableauSaisie* Tableau = nullptr;
    TPersoGroupBox* GroupeComptes = nullptr;
    TPersoEdit* NoCompteTVADef = nullptr;
    TPersoEdit* NoCompteReglementCBPro = nullptr;
    TPersoEdit* NoCompteSoldeARegler = nullptr;
    TFond* FondBouton = nullptr;
    TFocusBtn* Valider = nullptr;
    TFocusBtn* Annuler = nullptr;
    TFocusBtn* ChargerParDefaut = nullptr;

    /// Shows the open file's expense settings.
    void FormCreate();
    void ViderTableauClick();
    /// Opens the menu of what can be added.
    void AjouterLigneClick();
    void PopAjouterCategorieClick();
    /// An expense at the end of the current row's category; a beep when the row has none.
    void PopAjouterDepenseClick();
    /// After its question: a category with its expenses, or one expense.
    void SupprimerLigneClick();
    void ToutDeplierClick();
    void ToutReplierClick();
    /// The tree to a workbook sheet "Liste des dépenses", every node expanded.
    void ExporterSousExcelClick();
    void AfficherCompteTVAClick();
    /// Insert adds an expense and Delete removes the row, without modifiers and outside editing. True
    /// when the key was taken.
    bool TableauKeyDown(QKeyEvent* evenement);
    /// A label must be no other row's (case of a to z ignored); a rate must be a number.
    void TableauCellValidate(int ACol, int ARow, QString& Value, bool& Valid);
    /// Checks the mileage label and the labels' uniqueness, then stores everything and closes with
    /// the OK result.
    void ValiderClick();
    /// After its question, shows the built-in expense settings (nothing is stored before "Valider").
    void ChargerParDefautClick();

public slots:
    /// Cancel result of the class library (2).
    void reject() override;

private:
    void AfficherDepenses(const StructParamDepenses& depenses);
    void SelectionnerLigne(int row);
};

/// Shows the expense types (help context 1102) modally, then frees it; true when it closed through
/// "Valider". The caller then redisplays the month and marks the file modified.
bool AfficherParamDepenses();
