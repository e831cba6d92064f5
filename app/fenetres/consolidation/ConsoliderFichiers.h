#pragma once

#include "Def.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QToolButton;
class TFocusBtn;
class TFond;
class TSelectPopup;

inline constexpr int ContexteAideConsolidation = 1007;

/// "Consolider les fichiers": the expense files of several employees gathered for one month into the
/// outputs of the single-file case (accounting pages as PDF, accounting entries as text, analysis
/// workbook, consolidated analysis report) and a mail carrying all four. Every output consolidates
/// the listed files again. Infos is copied when the window is created and put back when it is
/// destroyed.
class TFicheConsoliderFichiers : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheConsoliderFichiers(QWidget* parent = nullptr);
    ~TFicheConsoliderFichiers() override;

    // Controls, named as the window's layout names them.
    TFond* BarreOutil = nullptr;
    QToolButton* ViderListe = nullptr;
    QToolButton* AjouterFichiers = nullptr;
    QToolButton* SupprimerLigne = nullptr;
    QLabel* LabelMois = nullptr;
    QComboBox* MoisConso = nullptr;
    QComboBox* AnneeConso = nullptr;
    QListWidget* ListeFichier = nullptr;
    TFond* BarreBouton = nullptr;
    TFocusBtn* EditerFraisPDF = nullptr;
    TFocusBtn* ExporterFrais = nullptr;
    TFocusBtn* EnvoyerFraisParEmail = nullptr;
    TSelectPopup* PopupExporter = nullptr;
    QAction* popExporterFraisExcel = nullptr;
    QMenu* popExporterEcritureComptable = nullptr;
    QAction* popExporterEcritureComptableCegid = nullptr;
    QAction* popExporterEcritureComptableCoala = nullptr;
    QAction* popExporterEcritureComptableSage = nullptr;
    QAction* popExporterEcritureComptableGenerique = nullptr;
    QAction* popExporterRapportPDF = nullptr;

    /// The paths of the list, in order.
    QStringList Fichiers() const;

    /// After "Etes-vous sûr de vouloir vider la liste ?" answered Yes, the list is emptied.
    void ViderListeClick();
    /// Expense files chosen in the open dialog join the list, each at most once (the same file under
    /// another path too); the count of those added is shown.
    void AjouterFichiersClick();
    /// After "Etes-vous sûr de vouloir supprimer cette ligne ?" answered Yes, the selected lines go.
    void SupprimerLigneClick();
    /// The accounting pages of the consolidated month as PDF, into the chosen file, opened.
    void EditerFraisPDFClick();
    /// The export menu under "Exporter".
    void ExporterFraisClick();
    /// The analysis workbook with every optional sheet and column, into the chosen file, opened.
    void popExporterFraisExcelClick();
    /// The accounting entries in layout `Tag` (0 to 3), into the chosen file, opened.
    void popExporterEcritureComptableClick(int Tag);
    /// The consolidated analysis report, into the chosen file, opened.
    void popExporterRapportPDFClick();
    /// The four outputs written in a folder of this mail (accounting PDF, accounting text, workbook with
    /// the options' columns, report) and handed to the mail client for the manager, attached in the
    /// order accounting PDF, workbook, accounting text, report. Nothing is mailed when one of them could
    /// not be written.
    void EnvoyerFraisParEmailClick();

    /// Reads the month and year chosen; warns and gives the focus to the control at fault when the
    /// month or year is missing or the list holds fewer than 2 files.
    bool VerifierChoixConsolidation();
    /// Consolidates the listed files into InfosTc under the hourglass, then tells how many were:
    /// "Aucun fichier consolidé !" or "%d/%d fichier(s) consolidé(s)." with the files left out.
    /// Returns the number of files consolidated.
    int ConsoliderListeFichiers();

    /// Month index chosen (0 to 11), -1 when none; year text chosen.
    int FMoisConso = -1;
    QString FAnneeConso;

public slots:
    /// Cancel result of the class library (2).
    void reject() override;

private:
    QString Reference() const;

    /// Infos as it was when the window was created.
    StructInfos InfosTemp;
};

/// Shows the consolidation window (help context 1007) modally, then frees it. It has no confirm
/// button: the result, whether it closed with OK, is false.
bool AfficherConsolidation();
