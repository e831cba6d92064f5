#pragma once

#include <QDialog>

class QKeyEvent;
class QToolButton;
class TFocusBtn;
class TFond;
class TTableauSaisie;

/// Help context of the accounts list.
constexpr int ContexteAideParamComptes = 1101;

/// The accounts list of the open file: clients, suppliers and partners with their addresses and
/// distances, edited as rows of an entry grid and written back, every row in grid order, only by
/// "Valider". Postal codes are kept as typed (up to five digits); distances are whole numbers shown
/// with thousands separators.
class TFicheParamComptes : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheParamComptes(QWidget* parent = nullptr);

    TFond* BarreOutil = nullptr;
    QToolButton* ViderTableau = nullptr;
    QToolButton* AjouterLigne = nullptr;
    QToolButton* InsererLigne = nullptr;
    QToolButton* SupprimerLigne = nullptr;
    QToolButton* Couper = nullptr;
    QToolButton* Copier = nullptr;
    QToolButton* Coller = nullptr;
    QToolButton* DeplacerLigneHaut = nullptr;
    QToolButton* DeplacerLigneBas = nullptr;
    QToolButton* ExporterSousExcel = nullptr;
    TTableauSaisie* Tableau = nullptr;
    TFond* FondBouton = nullptr;
    TFocusBtn* Valider = nullptr;
    TFocusBtn* Annuler = nullptr;

    /// Fills the grid from the open file's accounts and puts the cursor on the first one.
    void FormShow();
    /// Down on the last row offers a new row ("Voulez-vous ajouter une nouvelle ligne ?"). True when the
    /// key was taken.
    bool TableauKeyDown(QKeyEvent* evenement);
    void ViderTableauClick();
    void AjouterLigneClick();
    void InsererLigneClick();
    void SupprimerLigneClick();
    void CouperClick();
    void CopierClick();
    void CollerClick();
    void DeplacerLigneHautClick();
    void DeplacerLigneBasClick();
    /// The grid, without its row numbers, to a workbook sheet "Liste des comptes".
    void ExporterSousExcelClick();
    /// A new or cleared row: an empty account with the distance 0.
    void TableauAfficherLigneParDefaut(TTableauSaisie* Sender, int ARow);
    /// Postal codes and distances are checked (distances regrouped); other cells take any text.
    void TableauCellValidate(int ACol, int ARow, QString& Value, bool& Valid);
    /// Stores every row in grid order into the open file's accounts and closes with the OK result.
    void ValiderClick();

public slots:
    /// Cancel result of the class library (2).
    void reject() override;

protected:
    void showEvent(QShowEvent* evenement) override;
};

/// Shows the accounts list (help context 1101) modally, then frees it; true when it closed through
/// "Valider". The caller then redisplays the month and marks the file modified.
bool AfficherParamComptes();
