#pragma once

#include "Def.h"
#include "ReglesLignes.h"

#include <QMainWindow>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QToolButton;
class TFichierParam;
class TFichierSaisie;
class TFlatBitBtn;
class TFocusBtn;
class TFond;
class TGSPage;
class TGSPages;
class TPersoEdit;
class TPersoGroupBox;
class TPersoUrlLabel;
class TSelectPopup;
class TTableauSaisie;
class TZoneTexte;

/// Help contexts of the main window and of the windows it opens itself.
constexpr int ContexteAideDefaut = 1001;
constexpr int ContexteAideAccueil = 1002;
constexpr int ContexteAideMiseAJour = 1004;
constexpr int ContexteAideSaisie = 1200;
constexpr int ContexteAideMotDePasse = 1300;

/// The program's main window: the home page while no expense file is open, the entry page while one
/// is. It holds the two file objects of the run (the expense file and the parameter file), the menus,
/// the status bar and the commands on the open file.
///
/// The class is spread over several files, one per concern: FicheApp.cpp (creation, pages, menus,
/// caption, status bar, shut-down), FicheAppAccueil.cpp (the home page's controls),
/// FicheAppFichiers.cpp (create, open, save, close, recent files, drops, parameter files, password),
/// FicheAppAide.cpp (F1). The entry page, the months, the cell commands and the outputs each add a
/// file of their own and a section below.
class TFicheApp : public QMainWindow
{
    Q_OBJECT

public:
    /// Creates the window (caption, settings, file objects, home page, mileage scales). Nothing is
    /// shown yet: the splash window and the command-line file come with the first show.
    explicit TFicheApp(QWidget* parent = nullptr);
    /// Saves the application settings; an expense file still open is released with its object.
    ~TFicheApp() override;

    // ---- Start-up, pages, caption, status bar -------------------------------------------------------

    TFichierParam* FichierParam() const { return FFichierParam; }
    /// The expense file's object. A save as to another file replaces it by the object that wrote the
    /// new file: ask for it each time, keep no pointer to it.
    TFichierSaisie* FichierSaisie() const { return FFichierSaisie; }
    /// The open expense file; empty while none is open or while a new file has no name yet.
    const QString& NomFichierEnCours() const { return FNomFichierEnCours; }
    /// Stores the name and sets the caption: FCaption, then " [" + the name without its folder + "]".
    void SetNomFichierEnCours(const QString& nom);
    /// The caption without the file name.
    const QString& Caption() const { return FCaption; }
    /// The caption with the open file's name: FCaption, then " [" + the name without its folder + "]".
    QString TitreFenetre() const;

    /// The file to open when the window first shows (from the command line); empty: none.
    void DefinirFichierLigneCommande(const QString& fichier) { FFichierLigneCommande = fichier; }
    /// The splash window of the first show; replaced by the benchmark and the tests.
    std::function<void()> AfficherLogo;

    /// Page 0, files may be dropped, help context 1002, no file name, the status bar's single text.
    void AfficherPageAccueil();
    /// Page 1 (nothing when it shows already), no drops, help context 1200, the current month.
    void AfficherPageSaisie();
    bool PageAccueilAffichee() const;
    /// Shows and enables the menu items of the page shown.
    void ActiverMenus();
    /// The single text on the home page; company, employee, month buttons and month on the entry page.
    void AfficherBarreEtat();

    // ---- File commands ------------------------------------------------------------------------------

    /// Runs the creation wizard into Infos and shows the new file on the entry page, modified and
    /// without a name; false when the wizard is cancelled.
    bool CreerFichierInfos();
    /// The creation wizard: fills Infos and gives the first month (0 to 11) and its year; true when
    /// confirmed. The wizard's unit installs it; until then the create commands are not offered.
    std::function<bool(SmallInt& Mois, QString& Annee)> AssistantCreation;
    /// Opens and reads an expense file into Infos and shows it on the entry page, not modified (a file
    /// without any month gets the current month and counts as modified). False, with its messages, for
    /// a file that cannot be opened: the page stays as it was. A parameter file is refused.
    bool OuvrirFichierInfos(const QString& Fichier);
    /// Saves Infos as `Fichier`; an empty name asks for one. True only when the file was written; a
    /// failed or cancelled save leaves the name, the caption, the held file and the modified flag as
    /// they were. A successful save puts the name first in the recent files.
    bool EnregistrerFichierInfos(const QString& Fichier);
    /// Commits the pending entry; when the file is modified asks "Voulez-vous enregistrer les
    /// modifications ?". False when the caller must stop (Cancel, or the save failed).
    bool VerifierEnregistrementFichier();
    /// Puts the name first in the recent files (at most 5; nothing while the list is off).
    void AjouterFichierRecent(const QString& Fichier);
    /// Builds the recent-files menu: each listed file that still exists, shortened to 60 characters;
    /// a name whose file has gone is removed from the list.
    void PopupFichierExistantPopup();
    /// Opens the file of each dropped local-file address in turn, until one opens.
    bool OuvrirFichiersDeposes(const QStringList& fichiers);
    /// Imports the chosen groups of a parameter file into Infos; false when nothing was imported.
    bool ImporterFichierParametrage();
    /// Writes the chosen groups of Infos to a parameter file; false when nothing was written.
    bool ExporterFichierParametrage();

    /// The choice of the groups of a parameter file ("Importer" with the file chosen, or "Exporter"):
    /// sets the Select fields of the parameter object, true when confirmed. The parameter-file dialogs
    /// install it; until then the import and export commands are not offered.
    std::function<bool(const QString& Caption, const QString& Fichier, TFichierParam& Param)> ChoisirGroupesParametres;

    // ---- Help ---------------------------------------------------------------------------------------

    /// F1: the help page of the first help context found from the focused control up to this window
    /// (1001 when none has one).
    void AideContextClick();

    // ---- Entry page: month view and totals panel ----------------------------------------------------
    // FicheAppSaisie.cpp (the month view, the totals, the commands and keys of the grid) and
    // FicheAppSaisiePage.cpp (the page's controls).

    /// Shows the current month in the whole page: month button, currency, the lists and editors of the
    /// client, expense and analytic columns, the lines, the parts of the totals panel that the options
    /// show, the advance, the totals, the lock button and the status bar.
    void AfficherSaisieMoisEncours();
    /// The caption of the month button: the current month's label.
    void AfficherLibMoisEnCours();
    /// Loads the current month's lines into the grid (sort forgotten, columns shown by the options,
    /// cursor on the first row, grid not modified).
    void AfficherLignesFrais();
    /// Copies the grid's rows, in their displayed order, into the current month of Infos and marks the
    /// file modified; false (nothing done) when the grid was not modified since it was loaded or copied.
    bool RecupererSaisieMoisEncours();
    /// Rebuilds the edition data set of the current month (the grid's rows first) and shows its totals.
    void AfficherTotaux();
    /// Lays out the currency panel: the rate only in another currency, the panel as wide as it shows.
    void AfficherMonnaie();
    /// The window's size at its opening on a screen of `disponible`: every column of the grid shows when
    /// the screen leaves room for it. The least width keeps the toolbar's buttons clear of the currency
    /// panel at its widest.
    QSize TailleOuverture(const QSize& disponible) const;
    /// The rules of the grid's lines, plugged into its events.
    TReglesLignes& Regles() const { return *FRegles; }

    // Commands of the page's toolbar, grid, pop-up menu and totals panel. Those that change lines first
    // refuse a locked month with the warning, then commit the pending entry: a refused value stops them.
    void AjouterLigneFraisClick();
    void InsererLigneClick();
    void SupprimerLigneClick();
    void DeplacerLigneHautClick();
    void DeplacerLigneBasClick();
    void RecopierBasClick();
    /// Whole (Tag 0) or partial (Tag 1) duplicate of the current row.
    void DupliquerLigneToutClick(int Tag);
    void popInsererLigneClick() { InsererLigneClick(); }
    void popToutDupliquerClick() { DupliquerLigneToutClick(0); }
    void popDupliquerClick() { DupliquerLigneToutClick(1); }
    void popSupprimerLigneClick() { SupprimerLigneClick(); }
    /// The grid's keys: Alt+Left and Alt+Right move through the months, Down on the last row offers a
    /// new row, Delete clears the selected cells, F7 the calculator, F9 the partial duplicate. True when
    /// the key was consumed.
    bool TableauFraisKeyDown(QKeyEvent* Key);
    /// A right click on a cell: the warning on a locked month, else the pop-up menu at `Position`.
    void TableauFraisRightClickCell(int ARow, int ACol, const QPoint& Position);
    /// The grid's rows reach Infos when the grid is left.
    void TableauFraisExit();
    /// Whether a header click may sort: never on a locked month.
    bool TableauFraisCanSort(int ACol);
    /// After a header sort: the rows reach Infos in their new order, the file is modified.
    void TableauFraisClickSort(int ACol);
    /// Leaving the advance with a changed amount stores it, refreshes the totals and marks the file.
    void AcompteRecuExitChange();
    /// The euro button: commits the pending entry in the currency it was typed in, then stores its state
    /// when it differs, lays the panel out, marks the file. A refused value leaves the page's currency.
    void MonnaieEuroClick();
    /// Leaving the rate: a rate that cannot convert is refused with its warning and the stored rate
    /// comes back; a changed one is stored to 4 decimals and marks the file.
    void TauxConversionMonnaieExitChange();
    /// "Tous les cumuls par dépenses".
    void AfficherCumulsFraisClick();
    // The output buttons' commands: see the outputs' section.

    // ---- Months and lock ----------------------------------------------------------------------------
    // FicheAppMois.cpp.

    /// The month before the current one in the file, shown after the entry is committed; a beep and
    /// false on the first month. Moving marks the file modified (the current month is stored).
    bool AfficherSaisieMoisPrecedent();
    /// The month after the current one; a beep and false on the last month.
    bool AfficherSaisieMoisSuivant();
    /// Opens the month menu under the month button.
    void MoisEnCoursClick();
    /// Rebuilds the months of the month menu: a sub-menu "Année " + year at each change of year, in the
    /// file's order, a locked month's item ticked.
    void PopupMoisPeriodePopup();
    /// Shows the month at `Index` (nothing when it is the current one), the entry committed first.
    void popMoisPeriodeClick(int Index);
    /// Adds a month through the month dialog, in year and month order, shows it and, when recurring
    /// lines exist, opens their list at once.
    void popAjouterMoisClick();
    /// Renames the current month in place through the month dialog (refused on a locked month).
    void popRenommerMoisClick();
    /// Deletes the current month after the question (refused on a locked month and for the last month).
    void popSupprimerMoisClick();
    /// The lock button toggled: the month takes its state, the advance and the grid follow.
    void VerrouillerSaisieClick();
    /// "Récurrent": the recurring lines menu under the button (refused on a locked month).
    void AfficherRecurentClick();
    /// Appends a copy of the current row's whole line to the recurring lines.
    void popAjouterALaListeClick();
    /// The recurring lines dialog; the lines chosen go into the month after its last row.
    void popAfficherLaListeClick();

    // The dialogs of the month commands, replaced by the tests. The month dialog: a caption, the month
    // (0 to 11) and year it starts on and hands back; true when confirmed. The recurring lines dialog:
    // the lines chosen appended; true when confirmed.
    std::function<bool(const QString& Caption, SmallInt& Mois, QString& Annee)> DialogueMois;
    std::function<bool(ArrayStructSaisieFrais& Lignes)> DialogueFraisRecurents;

    // ---- Cell commands ------------------------------------------------------------------------------
    // FicheAppCellules.cpp.

    /// The button of the "Nb Km" editor: the travel detail of a mileage row; `S` is the editor's text,
    /// which takes the new distance.
    void TableauFraisEllipsClick(int ACol, int ARow, QString& S);
    /// F7 and its button: the calculator on "Nb Km" of a mileage row or "TTC" / "TVA" of another row.
    void AfficherCalculatriceClick();
    /// F5 and "Client": the client search into the current row.
    void RechercherCompteClick();

    // The dialogs of the cell commands, replaced by the tests. The travel detail: the row's hidden
    // record, its distance and its client; the calculator: the cell's amount and what the cell takes of
    // a result; the client search: the chosen client's display text; the new expense type: the typed
    // label, true when it was added.
    std::function<bool(StructInfosLigne& Ligne, Integer& Distance, const QString& Client)> DialogueDetailDeplacement;
    std::function<bool(Currency& Valeur, const std::function<Currency(Currency)>& ValeurCellule)> DialogueCalculatrice;
    std::function<bool(QString& Libelle)> DialogueRechercheCompte;
    std::function<bool(QString& Libelle)> DialogueAjoutDepense;

    // ---- Outputs, mail and the "?" menu ---------------------------------------------------------------
    // FicheAppSorties.cpp. The outputs are of the shown month; each is written whole or not at all, and
    // a file is opened or mailed only once its generator has written it.

    /// "Editer": on a locked month, the monthly report as PDF into the file chosen in the save dialog
    /// (the note code proposed), then opened with its default program.
    void EditerFraisPDFClick();
    /// "Exporter": on a locked month, the export menu under the button.
    void ExporterFraisClick();
    /// The export menu opens: the accounting entries are offered only with AjoutEcritureComptableEnPDF.
    void PopupExporterPopup();
    /// The analysis workbook with the columns that the options show, into the chosen file, opened.
    void popExporterFraisExcelClick();
    /// The accounting entries in layout `Tag` (0 generic, 1 CEGID, 2 SAGE, 3 COALA), into the chosen
    /// file, opened.
    void popExporterEcritureComptableClick(int Tag);
    /// The analysis report of the file, into the chosen file, opened.
    void popExporterRapportPDFClick();
    /// "Envoyer": on a locked month and after the save question, the outputs that the MailAvec...
    /// options choose (report, accounting entries, workbook, in that order) are written in a folder of
    /// this mail, then handed to the mail client for the manager with the expense file as last saved,
    /// attached in the order report, workbook, entries, expense file. Nothing is mailed when one of them
    /// could not be written.
    void EnvoyerFraisParEmailClick();

    /// The product's page on the maker's web site, opened at its help anchor by "Espace Utilisateurs";
    /// empty: the command is not offered.
    QString PageProduit;

    // The export menu.
    TSelectPopup* PopupExporter = nullptr;
    QAction* popExporterFraisExcel = nullptr;
    QMenu* popExporterEcritureComptable = nullptr;
    QAction* popExporterCEGID = nullptr;
    QAction* popExporterCOALA = nullptr;
    QAction* popExporterSAGE = nullptr;
    QAction* popEcritureGenerique = nullptr;
    QAction* popExporterRapportPDF = nullptr;

    // ---- Controls, named as the window's layout names them -------------------------------------------

    TGSPages* ClasseurApp = nullptr;
    TGSPage* PageAccueil = nullptr;
    TGSPage* PageUtilisation = nullptr;

    // Home page.
    TFond* BarreOutilAccueil = nullptr;
    TFlatBitBtn* MiseJourAutomatique = nullptr;
    TFlatBitBtn* AideContextuel1 = nullptr;
    TFlatBitBtn* EnvoyerContactEmail = nullptr;
    TFlatBitBtn* SiteWebSAV = nullptr;
    TFond* FondAccueil = nullptr;
    TPersoGroupBox* PanneauAccueil = nullptr;
    QLabel* LabelCreerOuvrir = nullptr;
    QLabel* LabelParametrer = nullptr;
    TFocusBtn* CreerNouveauFichier = nullptr;
    TFocusBtn* OuvrirFichierExistant = nullptr;
    TFocusBtn* DefinirFichierParametrage = nullptr;
    TFocusBtn* ConsoliderFichiers = nullptr;
    TSelectPopup* PopupFichierExistant = nullptr;
    QAction* popSeparateurFichierExistant = nullptr;
    QAction* popOuvrirAutreFichierExistant = nullptr;

    // Entry page: its toolbar (the entry page's own controls join it there).
    TFond* BarreOutil = nullptr;
    /// The save button, enabled exactly while the file is modified.
    TFlatBitBtn* EnregistrerFichier = nullptr;
    TFlatBitBtn* AjouterLigneFrais = nullptr;
    TFlatBitBtn* DeplacerLigneHaut = nullptr;
    TFlatBitBtn* DeplacerLigneBas = nullptr;
    TFlatBitBtn* RecopierBas = nullptr;
    TFlatBitBtn* InsererLigne = nullptr;
    TFlatBitBtn* SupprimerLigne = nullptr;
    TFlatBitBtn* RechercherCompte = nullptr;
    TFlatBitBtn* DupliquerLigneTout = nullptr; ///< Tag 0
    TFlatBitBtn* DupliquerLigne = nullptr;     ///< Tag 1
    TFlatBitBtn* AfficherCalculatrice = nullptr;
    TFlatBitBtn* AfficherRecurent = nullptr;
    TFlatBitBtn* MoisEnCours = nullptr;
    TFond* FondMonnaie = nullptr;
    QLabel* LabelMonnaie = nullptr;
    QToolButton* MonnaieEuro = nullptr; ///< down while amounts are typed in euros
    QLabel* LabelTauxConversion = nullptr;
    TPersoEdit* TauxConversionMonnaie = nullptr;
    TPersoUrlLabel* LienDevise = nullptr;
    TFond* BarreOutilAide2 = nullptr;
    TFlatBitBtn* AideContextuel2 = nullptr;
    // Entry page: the grid and its pop-up menu.
    TTableauSaisie* TableauFrais = nullptr;
    QMenu* PopupClicDroit = nullptr;
    QAction* popInsererLigne = nullptr;
    QAction* popToutDupliquer = nullptr;
    QAction* popDupliquer = nullptr;
    QAction* popSupprimerLigne = nullptr;
    QAction* popAjouterAuxFraisRecurents = nullptr;
    // Entry page: the totals panel.
    TFond* BarreTotal = nullptr;
    TPersoGroupBox* CadreSynthese = nullptr;
    TPersoGroupBox* CadreRecapitulatif = nullptr;
    TPersoGroupBox* CadreEdition = nullptr;
    TZoneTexte* TotalFraisTTC = nullptr;
    TPersoEdit* AcompteRecu = nullptr;
    TZoneTexte* TotalAPayer = nullptr;
    QLabel* LabelTotalRegleCBPro = nullptr;
    TZoneTexte* TotalRegleCBPro = nullptr;
    QLabel* LabelTotalNbKm = nullptr;
    TZoneTexte* TotalNbKmMois = nullptr;
    TZoneTexte* TotalNbKmAnnee = nullptr;
    QLabel* LabelTotalFraisRefact = nullptr;
    TZoneTexte* TotalFraisRefactMois = nullptr;
    TZoneTexte* TotalFraisRefactAnnee = nullptr;
    QLabel* LabelPartFraisRefact = nullptr;
    TZoneTexte* PartFraisRefactMois = nullptr;
    TZoneTexte* PartFraisRefactAnnee = nullptr;
    TFocusBtn* AfficherCumulsFrais = nullptr;
    TFocusBtn* EditerFraisPDF = nullptr;
    QToolButton* VerrouillerSaisie = nullptr; ///< "Valider la Vornelle", down while the month is locked
    TFocusBtn* ExporterFrais = nullptr;
    TFocusBtn* EnvoyerFraisParEmail = nullptr;
    // Entry page: the month and recurring lines menus.
    TSelectPopup* PopupMoisPeriode = nullptr;
    QAction* popAjouterMois = nullptr;
    QAction* popRenommerMois = nullptr;
    QAction* popSupprimerMois = nullptr;
    TSelectPopup* PopupRecurent = nullptr;
    QAction* popAjouterALaListe = nullptr;
    QAction* popAfficherLaListe = nullptr;

    // Status bar: the single text of the home page, the five panels of the entry page.
    QLabel* TexteBarreEtat = nullptr;
    QLabel* PanneauEntreprise = nullptr;
    QLabel* PanneauSalarie = nullptr;
    QToolButton* PanneauMoisPrecedent = nullptr;
    QToolButton* PanneauMoisSuivant = nullptr;
    QLabel* PanneauMois = nullptr;

    // Menus.
    QMenu* mnuFichier = nullptr;
    QAction* mnuCreerNouveauFichier = nullptr;
    QAction* mnuOuvrirFichierExistant = nullptr;
    QAction* mnuEnregistrerFichier = nullptr;
    QAction* mnuEnregistrerFichierSous = nullptr;
    QAction* mnuConsoliderFichiers = nullptr;
    QAction* mnuFermerFichier = nullptr;
    QAction* mnuQuitter = nullptr;
    QMenu* mnuParametres = nullptr;
    QAction* mnuAfficherParamEntreprise = nullptr;
    QAction* mnuAfficherListeComptes = nullptr;
    QAction* mnuAfficherListeDepenses = nullptr;
    QAction* mnuAfficherListeAnalytique = nullptr;
    QAction* mnuAfficherParamApp = nullptr;
    QAction* mnuAfficherParamSalarie = nullptr;
    QAction* mnuAfficherBaremeKilometrique = nullptr;
    QMenu* mnuFichierParametrage = nullptr;
    QAction* mnuImporterFichierParametrage = nullptr;
    QAction* mnuExporterFichierParametrage = nullptr;
    QAction* mnuDefinirFichierParametrage = nullptr;
    QMenu* mnuSaisie = nullptr;
    QAction* mnuAjouterMois = nullptr;
    QAction* mnuRenommerMois = nullptr;
    QAction* mnuSupprimerMois = nullptr;
    QAction* mnuRechercherCompte = nullptr;
    QMenu* mnuOption = nullptr;
    QAction* mnuModifierMotDePasse = nullptr;
    QAction* mnuGarderHistoriqueFichierRecent = nullptr;
    QMenu* mnuAide = nullptr;
    QAction* mnuAideContexte = nullptr;
    QAction* mnuMiseAJour = nullptr;
    QAction* mnuEnvoyerMail = nullptr;
    QAction* mnuAProposDe = nullptr;

public slots:
    // Handlers of the commands, named after their controls.
    void CreerNouveauFichierClick();
    void OuvrirFichierExistantClick();
    void popOuvrirAutreFichierExistantClick();
    void EnregistrerFichierClick();
    void mnuEnregistrerFichierSousClick();
    void mnuFermerFichierClick();
    void mnuQuitterClick();
    void mnuFichierClick();
    void mnuParametresClick();
    void mnuOptionClick();
    void mnuGarderHistoriqueFichierRecentClick();
    void mnuAfficherParamEntrepriseClick();
    void mnuAfficherListeComptesClick();
    void mnuAfficherListeDepensesClick();
    void mnuAfficherListeAnalytiqueClick();
    void mnuAfficherParamAppClick();
    void mnuAfficherParamSalarieClick();
    void mnuAfficherBaremeKilometriqueClick();
    void mnuImporterFichierParametrageClick();
    void mnuExporterFichierParametrageClick();
    void DefinirFichierParametrageClick();
    void ConsoliderFichiersClick();
    void mnuModifierMotDePasseClick();
    void MiseJourAutomatiqueClick();
    void EnvoyerContactEmailClick();
    void SiteWebSAVClick();
    void mnuAProposDeClick();
    /// The new-version check, posted once the window first shows: when the update service publishes a
    /// newer version and the user wants it, the update window opens.
    void VerifierVersionDisponible();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreerPageAccueil();
    void CreerPageUtilisation();
    void CreerBarreEtat();
    void CreerMenus();
    void CreerMenusSorties();
    /// The commands whose windows come with later work: shown by their page, but never enabled.
    void MarquerCommandesAVenir();
    bool CommandeDisponible(const QObject* commande) const;
    /// The splash window and the command-line file, once.
    void PremierAffichage();
    /// Whether the window may close: the save question on the entry page, then the quit question.
    bool FormCloseQuery();
    void OuvrirFichierRecent(int index);
    /// Saves under `Fichier` through `fichier`; on failure everything is put back as it was.
    bool EcrireFichierSaisie(const QString& Fichier, bool NouveauDossier);

    // Entry page.
    void CreerPageSaisie();
    void CreerBarreOutilSaisie();
    void CreerTableauFrais();
    void CreerBarreTotal();
    void CreerMenusSaisie();
    void DefinirOrdreTabulationSaisie();
    void DimensionnerFenetre();
    void BrancherTableauFrais();
    /// Releases the grid while the window is whole, and gives the commit routine back.
    void LibererPageSaisie();
    /// The commit of the pending entry, the grid's open editor included, then the grid's rows into Infos
    /// (neither the grid nor the window need have the focus).
    void ValiderSaisieEtTableau(bool notifierParents);
    /// The commit of the pending entry (ValiderSaisieEnCours); false when the grid refused the value of its
    /// open editor: the grid's warning has shown, the editor stays open with the text typed, and the
    /// command that asked for the commit goes no further.
    bool ValiderSaisieAcceptee();
    /// Everything typed goes into the month shown and the grid's editor is closed: called before the
    /// current month changes, so that nothing typed reaches another month. False as ValiderSaisieAcceptee.
    bool TerminerSaisieMois();
    /// Refuses a line command on a locked month, with the warning.
    bool SaisieVerrouillee() const;
    /// Before a command on the month's lines: the locked month refused (SaisieVerrouillee), then the pending
    /// entry committed. False when the command must not run (a refused value as ValiderSaisieAcceptee).
    bool DebuterCommandeLignes();
    /// Whether the entry page shows a month whose grid is ready.
    bool SaisieAffichee() const;
    /// The current month's lock; false when there is no current month.
    bool MoisEnCoursVerrouille() const;
    /// Grey text on a locked month.
    void TableauFraisGetCellColor(int ARow, int ACol, TAspectCellule& Aspect) const;
    /// The addresses of a mileage line's trip on "Nb Km", the VAT rate on "TVA".
    void TableauFraisGridHint(int ARow, int ACol, QString& Hint) const;
    void MontrerMois(int Index);
    std::unique_ptr<TReglesLignes> FRegles;
    std::function<void(bool)> FValidationPrecedente;
    bool FPageSaisieLiberee = false;

    TFichierParam* FFichierParam = nullptr;
    TFichierSaisie* FFichierSaisie = nullptr;
    QString FNomFichierEnCours;
    QString FCaption;
    QString FFichierLigneCommande;
    bool FPremierAffichageFait = false;
    /// The years of the open file whose totals were said to be past what an amount holds.
    QSet<QString> FAnneesHorsLimitesSignalees;
    QList<const QObject*> FCommandesAVenir;
};

/// A file name proposed from user data (an employee's or a company's name) with its extension: no "/",
/// no control character, no leading "." or "-", no blank around it, at most 200 bytes before the
/// extension; empty when nothing of the name is left.
QString NomFichierPropose(const QString& nom, const QString& extension);
/// A text shown as it is in a menu: each "&" doubled, so that none becomes a keyboard mnemonic.
QString TexteMenu(const QString& texte);
