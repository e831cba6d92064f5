#pragma once

#include <QDialog>

class QKeyEvent;
class QToolButton;
class TFond;
class TTableauSaisie;

/// The cumulative totals of the open file by expense, for the edition month and the year: one money
/// green row per category (the mileage row first) with, under it as an outline node, the rows of its
/// expense types. The outline opens and closes whole from the tool bar or the title's node button, and
/// exports to a workbook. Escape closes the window.
class TFicheCumulsFrais : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheCumulsFrais(QWidget* parent = nullptr);

    TFond* BarreOutil = nullptr;
    QToolButton* ToutDeplier = nullptr;
    QToolButton* ToutReplier = nullptr;
    QToolButton* ExporterSousExcel = nullptr;
    /// Columns: the outline buttons, "Libellé", "Mois", "Année".
    TTableauSaisie* Tableau = nullptr;

    /// Rebuilds the edition data of the open file's current month, then the outline of its cumuls.
    /// Throws EErreurIntervalle when the open file has no current month.
    void FormCreate();
    /// Escape closes the window with the cancel result (2).
    void FormKeyDown(QKeyEvent* evenement);
    void ToutDeplierClick();
    void ToutReplierClick();
    /// The grid to a workbook sheet "Cumuls des dépenses", from its first column and title row.
    void ExporterSousExcelClick();

public slots:
    /// Cancel result of the class library (2).
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
};

/// Shows the cumulative totals window (help context 1205) modally, then frees it. An error while it is
/// built (no current month) is shown instead.
void AfficherFicheCumulsFrais();
