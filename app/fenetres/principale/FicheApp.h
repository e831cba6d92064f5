#pragma once

#include "Def.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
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
class TPersoGroupBox;
class TSelectPopup;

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

    /// Shows the current month in the whole page (the month view comes with the entry page).
    void AfficherSaisieMoisEncours();

    // ---- Months and lock ----------------------------------------------------------------------------

    // ---- Cell commands ------------------------------------------------------------------------------

    // ---- Outputs, mail and the "?" menu ---------------------------------------------------------------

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
    /// The new-version check; nothing calls it until the update window exists.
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

    TFichierParam* FFichierParam = nullptr;
    TFichierSaisie* FFichierSaisie = nullptr;
    QString FNomFichierEnCours;
    QString FCaption;
    QString FFichierLigneCommande;
    bool FPremierAffichageFait = false;
    QList<const QObject*> FCommandesAVenir;
};

/// A file name proposed from user data (an employee's or a company's name) with its extension: no "/",
/// no control character, no leading "." or "-", no blank around it, at most 200 bytes before the
/// extension; empty when nothing of the name is left.
QString NomFichierPropose(const QString& nom, const QString& extension);
/// A text shown as it is in a menu: each "&" doubled, so that none becomes a keyboard mnemonic.
QString TexteMenu(const QString& texte);
