/*
 * The main window: a page book with hidden tabs holding a home page and an entry page, plus the
 * menu bar, buttons and status bar. PageAccueilAffichee drives everything, since ActiverMenus and
 * AfficherBarreEtat read it to show either the home commands or the open file's commands. Each
 * settings command first has the current entry accepted by ValiderSaisieAcceptee, then shows its
 * window. Only a true result redisplays the month and marks the file modified. The first show
 * posts PremierAffichage, and closing checks for an unsaved file and asks for confirmation. The
 * destructor frees the entry page and saves the settings.
 */
#include "FicheApp.h"

#include "AProposDe.h"
#include "AssistantCreation.h"
#include "BaremeKilometrique.h"
#include "BaremeKm.h"
#include "ConsoliderFichiers.h"
#include "ControleMiseAJour.h"
#include "Def.h"
#include "DessinControles.h"
#include "DonneesDefaut.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Fichier.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "GSPages.h"
#include "Logo.h"
#include "Messages.h"
#include "MiseAJourAutomatique.h"
#include "ModifFichierParam.h"
#include "ParamAnalytique.h"
#include "ParamApplication.h"
#include "ParamComptes.h"
#include "ParamDepenses.h"
#include "Parametres.h"
#include "PresentationApplication.h"
#include "ReglesListes.h"
#include "ReglesVerrous.h"
#include "SelectParam.h"
#include "Statistiques.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace
{
// The status bar's text while the home page shows.
const QString TexteBienvenue = QStringLiteral("Bienvenue sur la page d'accueil du logiciel...");

QAction* AjouterCommande(QMenu* menu, const char* nom, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    // Each menu command carries an object name, like the menus themselves.
    action->setObjectName(QLatin1String(nom));
    return action;
}
} // namespace

TFicheApp::TFicheApp(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FicheApp"));
    setFont(PoliceControles());

    FCaption = LireTitreApplication();
    setWindowTitle(FCaption);
    ChargerParametres();
    FFichierParam = new TFichierParam(this);
    FFichierSaisie = new TFichierSaisie(this);
    // The wizard and the group choice work on this window's parameter object, whose choice of groups
    // lasts the whole run.
    AssistantCreation = [this](SmallInt& mois, QString& annee) {
        return AfficherAssistantCreation(mois, annee, *FFichierParam);
    };
    // The import and export commands are enabled only while this hook is set.
    ChoisirGroupesParametres = &ChoisirParametres;

    ClasseurApp = new TGSPages(this);
    ClasseurApp->setObjectName(QStringLiteral("ClasseurApp"));
    // With the tabs hidden, pages change only through SetActivePage.
    ClasseurApp->SetTabHidden(true);
    setCentralWidget(ClasseurApp);
    CreerPageAccueil();
    CreerPageUtilisation();
    CreerMenus();
    CreerMenusSorties();
    CreerBarreEtat();
    CreerPageSaisie();
    DimensionnerFenetre();
    // Runs after every widget exists, because CommandeDisponible compares commands with those
    // pointers.
    MarquerCommandesAVenir();
    // Lets other code enable or disable the save button. The destructor resets it, so no call
    // reaches a destroyed window.
    CrochetBoutonEnregistrer = [this](bool actif) { EnregistrerFichier->setEnabled(actif); };

    MiseJourAutomatique->setVisible(InfosGen.AutoriserMAJ);
    // The window opens on the home page, which also accepts drops and resets the title.
    AfficherPageAccueil();
    // The entry grid's look and keys are set up with the entry page.
    ChargerBaremeKm();
}

TFicheApp::~TFicheApp()
{
    // The entry page is freed first, then the hook is cleared, and only then are the settings
    // written.
    LibererPageSaisie();
    CrochetBoutonEnregistrer = nullptr;
    EnregistrerParametres();
}

// ---- Pages, caption, status bar -----------------------------------------------------------------------

bool TFicheApp::PageAccueilAffichee() const
{
    // Any page other than the entry page counts as home.
    return ClasseurApp->ActivePage() != PageUtilisation;
}

void TFicheApp::AfficherPageAccueil()
{
    // Files can be dropped only while the home page shows.
    setAcceptDrops(true);
    TTraitementEnCours traitement(false);
    ClasseurApp->SetActivePage(PageAccueil);
    ActiverMenus();
    // The page's first command has the focus, before the toolbar's.
    CreerNouveauFichier->setFocus(Qt::OtherFocusReason);
    DefinirContexteAide(this, ContexteAideAccueil);
    // An empty name puts the title back to the bare caption.
    SetNomFichierEnCours(QString());
    AfficherBarreEtat();
}

void TFicheApp::AfficherPageSaisie()
{
    // Returns when the entry page already shows, so the years already told about are not forgotten
    // mid-file.
    if (ClasseurApp->ActivePage() == PageUtilisation)
        return;
    setAcceptDrops(false);
    TTraitementEnCours traitement(false);
    // Another file, whose years are told of anew.
    FAnneesHorsLimitesSignalees.clear();
    ClasseurApp->SetActivePage(PageUtilisation);
    ActiverMenus();
    DefinirContexteAide(this, ContexteAideSaisie);
    AfficherSaisieMoisEncours();
}

void TFicheApp::SetNomFichierEnCours(const QString& nom)
{
    // The same name leaves the title as it is.
    if (nom == FNomFichierEnCours)
        return;
    FNomFichierEnCours = nom;
    // "[*]" in a window title is Qt's modified-state mark: a file name holding it is shown as it is.
    setWindowTitle(TitreFenetre().replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

QString TFicheApp::TitreFenetre() const
{
    if (FNomFichierEnCours.isEmpty())
        return FCaption;
    // Only the file's name is shown, not its folder: ".../notes/mars.vrn" gives the caption
    // followed by " [mars.vrn]".
    return FCaption + QStringLiteral(" [") + QFileInfo(FNomFichierEnCours).fileName() + QLatin1Char(']');
}

void TFicheApp::AfficherBarreEtat()
{
    const bool accueil = PageAccueilAffichee();
    TexteBarreEtat->setVisible(accueil);
    // The four file panels and the month panel show only on the entry page, and the welcome text
    // only on home.
    for (QWidget* panneau : {static_cast<QWidget*>(PanneauEntreprise), static_cast<QWidget*>(PanneauSalarie),
                             static_cast<QWidget*>(PanneauMoisPrecedent), static_cast<QWidget*>(PanneauMoisSuivant),
                             static_cast<QWidget*>(PanneauMois)})
        panneau->setVisible(!accueil);
    if (accueil) {
        TexteBarreEtat->setText(TexteBienvenue);
        return;
    }
    PanneauEntreprise->setText(Infos.Entreprise.RaisonSociale);
    PanneauSalarie->setText(Infos.Salarie.Nom);
    // The month label is shown only when NoteEnCours is a valid index into TabVornelle; -1 or an
    // index past the end gives an empty panel.
    const bool moisValide = Infos.NoteEnCours >= 0 && Infos.NoteEnCours < Infos.TabVornelle.size();
    PanneauMois->setText(moisValide ? LireLibelleMois(Infos.NoteEnCours) : QString());
}

// ---- Menus --------------------------------------------------------------------------------------------

void TFicheApp::CreerMenus()
{
    mnuFichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    mnuFichier->setObjectName(QStringLiteral("mnuFichier"));
    mnuCreerNouveauFichier =
        AjouterCommande(mnuFichier, "mnuCreerNouveauFichier", QStringLiteral("Créer un nouveau fichier..."));
    mnuOuvrirFichierExistant =
        AjouterCommande(mnuFichier, "mnuOuvrirFichierExistant", QStringLiteral("Ouvrir un fichier existant..."));
    mnuFichier->addSeparator();
    mnuEnregistrerFichier =
        AjouterCommande(mnuFichier, "mnuEnregistrerFichier", QStringLiteral("Enregistrer le fichier..."));
    mnuEnregistrerFichier->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuEnregistrerFichierSous =
        AjouterCommande(mnuFichier, "mnuEnregistrerFichierSous", QStringLiteral("Enregistrer le fichier sous..."));
    mnuFichier->addSeparator();
    mnuConsoliderFichiers =
        AjouterCommande(mnuFichier, "mnuConsoliderFichiers", QStringLiteral("Consolider les fichiers..."));
    mnuFichier->addSeparator();
    mnuFermerFichier =
        AjouterCommande(mnuFichier, "mnuFermerFichier", QStringLiteral("Fermer et revenir à la page d'accueil"));
    mnuFichier->addSeparator();
    mnuQuitter = AjouterCommande(mnuFichier, "mnuQuitter", QStringLiteral("Quitter"));

    mnuParametres = menuBar()->addMenu(QStringLiteral("&Paramètres"));
    mnuParametres->setObjectName(QStringLiteral("mnuParametres"));
    mnuAfficherParamEntreprise =
        AjouterCommande(mnuParametres, "mnuAfficherParamEntreprise", QStringLiteral("Informations de l'entreprise..."));
    mnuAfficherListeComptes =
        AjouterCommande(mnuParametres, "mnuAfficherListeComptes", QStringLiteral("Clients, fournisseurs, ..."));
    mnuAfficherListeDepenses =
        AjouterCommande(mnuParametres, "mnuAfficherListeDepenses", QStringLiteral("Dépenses, I.K., ..."));
    mnuAfficherListeAnalytique =
        AjouterCommande(mnuParametres, "mnuAfficherListeAnalytique", QStringLiteral("Codes analytiques..."));
    mnuAfficherParamApp =
        AjouterCommande(mnuParametres, "mnuAfficherParamApp", QStringLiteral("Options de l'application..."));
    mnuAfficherParamSalarie =
        AjouterCommande(mnuParametres, "mnuAfficherParamSalarie", QStringLiteral("Salarié / Véhicule..."));
    mnuAfficherBaremeKilometrique =
        AjouterCommande(mnuParametres, "mnuAfficherBaremeKilometrique", QStringLiteral("Barème kilométrique..."));
    mnuParametres->addSeparator();
    mnuFichierParametrage = mnuParametres->addMenu(QStringLiteral("Fichier de paramétrage"));
    mnuFichierParametrage->setObjectName(QStringLiteral("mnuFichierParametrage"));
    mnuImporterFichierParametrage =
        AjouterCommande(mnuFichierParametrage, "mnuImporterFichierParametrage", QStringLiteral("Importer..."));
    mnuExporterFichierParametrage =
        AjouterCommande(mnuFichierParametrage, "mnuExporterFichierParametrage", QStringLiteral("Exporter..."));
    mnuDefinirFichierParametrage = AjouterCommande(mnuParametres, "mnuDefinirFichierParametrage",
                                                   QStringLiteral("Définir un fichier de paramétrage..."));

    mnuSaisie = menuBar()->addMenu(QStringLiteral("&Saisie"));
    mnuSaisie->setObjectName(QStringLiteral("mnuSaisie"));
    mnuAjouterMois = AjouterCommande(mnuSaisie, "mnuAjouterMois", QStringLiteral("Ajouter un nouveau mois..."));
    mnuRenommerMois = AjouterCommande(mnuSaisie, "mnuRenommerMois", QStringLiteral("Renommer le mois..."));
    mnuSupprimerMois = AjouterCommande(mnuSaisie, "mnuSupprimerMois", QStringLiteral("Supprimer le mois"));
    mnuSaisie->addSeparator();
    mnuRechercherCompte = AjouterCommande(mnuSaisie, "mnuRechercherCompte", QStringLiteral("Rechercher un compte"));
    mnuRechercherCompte->setShortcut(QKeySequence(Qt::Key_F5));

    mnuOption = menuBar()->addMenu(QStringLiteral("&Option"));
    mnuOption->setObjectName(QStringLiteral("mnuOption"));
    mnuModifierMotDePasse =
        AjouterCommande(mnuOption, "mnuModifierMotDePasse", QStringLiteral("Modifier le mot de passe..."));
    mnuGarderHistoriqueFichierRecent = AjouterCommande(mnuOption, "mnuGarderHistoriqueFichierRecent",
                                                       QStringLiteral("Garder l'historique des fichiers ouverts"));
    mnuGarderHistoriqueFichierRecent->setCheckable(true);

    mnuAide = menuBar()->addMenu(QStringLiteral("&?"));
    mnuAide->setObjectName(QStringLiteral("mnuAide"));
    mnuAideContexte = AjouterCommande(mnuAide, "mnuAideContexte", QStringLiteral("Aide..."));
    mnuAideContexte->setShortcut(QKeySequence(Qt::Key_F1));
    mnuAide->addSeparator();
    mnuMiseAJour = AjouterCommande(mnuAide, "mnuMiseAJour", QStringLiteral("Mettre à jour par Internet..."));
    mnuEnvoyerMail = AjouterCommande(mnuAide, "mnuEnvoyerMail", QStringLiteral("Envoyer un mail..."));
    mnuAide->addSeparator();
    mnuAProposDe = AjouterCommande(mnuAide, "mnuAProposDe", QStringLiteral("A propos de..."));

    // Each opening of these menus refreshes their commands' states from the current page and
    // settings.
    ConnecterProtege(mnuFichier, &QMenu::aboutToShow, this, &TFicheApp::mnuFichierClick);
    // The open menu shows whether there is something to save; Ctrl+S itself saves whenever the entry page
    // shows, however the menu was last seen.
    ConnecterProtege(mnuFichier, &QMenu::aboutToHide, this, [this] {
        if (!PageAccueilAffichee())
            mnuEnregistrerFichier->setEnabled(true);
    });
    ConnecterProtege(mnuParametres, &QMenu::aboutToShow, this, &TFicheApp::mnuParametresClick);
    ConnecterProtege(mnuOption, &QMenu::aboutToShow, this, &TFicheApp::mnuOptionClick);
    ConnecterProtege(mnuCreerNouveauFichier, &QAction::triggered, this, &TFicheApp::CreerNouveauFichierClick);
    ConnecterProtege(mnuOuvrirFichierExistant, &QAction::triggered, this,
                     &TFicheApp::popOuvrirAutreFichierExistantClick);
    ConnecterProtege(mnuEnregistrerFichier, &QAction::triggered, this, &TFicheApp::EnregistrerFichierClick);
    ConnecterProtege(mnuEnregistrerFichierSous, &QAction::triggered, this, &TFicheApp::mnuEnregistrerFichierSousClick);
    ConnecterProtege(mnuConsoliderFichiers, &QAction::triggered, this, &TFicheApp::ConsoliderFichiersClick);
    ConnecterProtege(mnuFermerFichier, &QAction::triggered, this, &TFicheApp::mnuFermerFichierClick);
    ConnecterProtege(mnuQuitter, &QAction::triggered, this, &TFicheApp::mnuQuitterClick);
    ConnecterProtege(mnuAfficherParamEntreprise, &QAction::triggered, this,
                     &TFicheApp::mnuAfficherParamEntrepriseClick);
    ConnecterProtege(mnuAfficherListeComptes, &QAction::triggered, this, &TFicheApp::mnuAfficherListeComptesClick);
    ConnecterProtege(mnuAfficherListeDepenses, &QAction::triggered, this, &TFicheApp::mnuAfficherListeDepensesClick);
    ConnecterProtege(mnuAfficherListeAnalytique, &QAction::triggered, this,
                     &TFicheApp::mnuAfficherListeAnalytiqueClick);
    ConnecterProtege(mnuAfficherParamApp, &QAction::triggered, this, &TFicheApp::mnuAfficherParamAppClick);
    ConnecterProtege(mnuAfficherParamSalarie, &QAction::triggered, this, &TFicheApp::mnuAfficherParamSalarieClick);
    ConnecterProtege(mnuAfficherBaremeKilometrique, &QAction::triggered, this,
                     &TFicheApp::mnuAfficherBaremeKilometriqueClick);
    ConnecterProtege(mnuImporterFichierParametrage, &QAction::triggered, this,
                     &TFicheApp::mnuImporterFichierParametrageClick);
    ConnecterProtege(mnuExporterFichierParametrage, &QAction::triggered, this,
                     &TFicheApp::mnuExporterFichierParametrageClick);
    ConnecterProtege(mnuDefinirFichierParametrage, &QAction::triggered, this,
                     &TFicheApp::DefinirFichierParametrageClick);
    ConnecterProtege(mnuModifierMotDePasse, &QAction::triggered, this, &TFicheApp::mnuModifierMotDePasseClick);
    ConnecterProtege(mnuGarderHistoriqueFichierRecent, &QAction::triggered, this,
                     &TFicheApp::mnuGarderHistoriqueFichierRecentClick);
    ConnecterProtege(mnuAideContexte, &QAction::triggered, this, &TFicheApp::AideContextClick);
    ConnecterProtege(mnuMiseAJour, &QAction::triggered, this, &TFicheApp::MiseJourAutomatiqueClick);
    ConnecterProtege(mnuEnvoyerMail, &QAction::triggered, this, &TFicheApp::EnvoyerContactEmailClick);
    ConnecterProtege(mnuAProposDe, &QAction::triggered, this, &TFicheApp::mnuAProposDeClick);
}

void TFicheApp::MarquerCommandesAVenir()
{
    // A command whose window is not built yet goes here; every window is built now.
    FCommandesAVenir = {};
}

bool TFicheApp::CommandeDisponible(const QObject* commande) const
{
    // Import and export depend only on the group-choice hook being set.
    if (commande == mnuImporterFichierParametrage || commande == mnuExporterFichierParametrage)
        return bool(ChoisirGroupesParametres);
    if (commande == CreerNouveauFichier || commande == mnuCreerNouveauFichier)
        return bool(AssistantCreation);
    // The after-sales site button needs a product page address.
    if (commande == SiteWebSAV)
        return !PageProduit.isEmpty();
    // A support mail without a recipient would reach nobody.
    if (commande == EnvoyerContactEmail || commande == mnuEnvoyerMail)
        return !AdresseServiceTechnique.isEmpty();
    // Any other command is available unless it is listed as coming later, and that list is
    // emptied.
    return !FCommandesAVenir.contains(commande);
}

void TFicheApp::ActiverMenus()
{
    const bool accueil = PageAccueilAffichee();
    // ActiverMenu sets visibility; a visible command that is not available is then disabled, and a
    // hidden one is left alone.
    const auto montrer = [this](QAction* commande, bool visible) {
        ActiverMenu(commande, visible);
        if (visible && !CommandeDisponible(commande))
            commande->setEnabled(false);
    };
    // Menu bar repaints are suspended while many commands change, then resumed once.
    menuBar()->setUpdatesEnabled(false);
    montrer(mnuCreerNouveauFichier, accueil);
    montrer(mnuOuvrirFichierExistant, accueil);
    montrer(mnuEnregistrerFichier, !accueil);
    montrer(mnuEnregistrerFichierSous, !accueil);
    montrer(mnuConsoliderFichiers, accueil);
    montrer(mnuFermerFichier, !accueil);
    montrer(mnuQuitter, true);
    for (QAction* commande : {mnuAfficherParamEntreprise, mnuAfficherListeComptes, mnuAfficherListeDepenses,
                              mnuAfficherListeAnalytique, mnuAfficherParamApp, mnuAfficherParamSalarie,
                              mnuAfficherBaremeKilometrique, mnuFichierParametrage->menuAction()})
        montrer(commande, !accueil);
    montrer(mnuImporterFichierParametrage, !accueil);
    montrer(mnuExporterFichierParametrage, !accueil);
    montrer(mnuDefinirFichierParametrage, accueil);
    montrer(mnuSaisie->menuAction(), !accueil);
    // Every command of the Saisie menu, the account search included, follows the entry page;
    // separators are skipped.
    for (QAction* commande : mnuSaisie->actions())
        if (!commande->isSeparator())
            montrer(commande, !accueil);
    montrer(mnuModifierMotDePasse, !accueil);
    montrer(mnuGarderHistoriqueFichierRecent, accueil);
    montrer(mnuAideContexte, true);
    // The update command shows only on home and only when the settings allow updates.
    montrer(mnuMiseAJour, accueil && InfosGen.AutoriserMAJ);
    montrer(mnuEnvoyerMail, true);
    montrer(mnuAProposDe, true);
    menuBar()->setUpdatesEnabled(true);
    // These buttons are enabled by availability alone, whatever the page.
    for (QWidget* bouton :
         {static_cast<QWidget*>(CreerNouveauFichier), static_cast<QWidget*>(DefinirFichierParametrage),
          static_cast<QWidget*>(ConsoliderFichiers), static_cast<QWidget*>(MiseJourAutomatique),
          static_cast<QWidget*>(SiteWebSAV), static_cast<QWidget*>(EnvoyerContactEmail),
          static_cast<QWidget*>(PanneauMoisPrecedent), static_cast<QWidget*>(PanneauMoisSuivant)})
        bouton->setEnabled(CommandeDisponible(bouton));
}

void TFicheApp::mnuFichierClick()
{
    // On opening, the save command mirrors the save button, which the save hook keeps up to date.
    if (!PageAccueilAffichee())
        mnuEnregistrerFichier->setEnabled(EnregistrerFichier->isEnabled());
}

void TFicheApp::mnuParametresClick()
{
    // When MasquerParamUtilisateur is set, these three commands are hidden each time the menu
    // opens, overriding what ActiverMenus set.
    const bool visible = !PageAccueilAffichee() && !Infos.MasquerParamUtilisateur;
    for (QAction* commande : {mnuAfficherListeDepenses, mnuAfficherListeAnalytique, mnuAfficherParamApp}) {
        ActiverMenu(commande, visible);
        if (visible && !CommandeDisponible(commande))
            commande->setEnabled(false);
    }
}

void TFicheApp::mnuOptionClick()
{
    // The history switch is refreshed from the settings, but only on home, where it shows.
    if (PageAccueilAffichee())
        mnuGarderHistoriqueFichierRecent->setChecked(InfosGen.UtiliserHistoriqueFichierRecent);
}

// ---- Start-up and shut-down ---------------------------------------------------------------------------

void TFicheApp::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt shows the window again after a minimise: the splash and the command-line file belong to the
    // first show only. They run once the window is on screen, out of the show itself.
    if (FPremierAffichageFait || event->spontaneous())
        return;
    FPremierAffichageFait = true;
    // A zero-delay timer runs PremierAffichage after the show returns, with any exception caught
    // by ExecuterProtege.
    QTimer::singleShot(0, this, [this] { ExecuterProtege([this] { PremierAffichage(); }); });
}

void TFicheApp::PremierAffichage()
{
    // The splash hook, which may be empty, runs when set; otherwise the default splash is shown
    // with an empty string.
    if (AfficherLogo)
        AfficherLogo();
    else
        AfficherFicheLogo(QString());
    // Only a command-line file that opens is added to the recent files, under the name the opening
    // left current.
    if (!FFichierLigneCommande.isEmpty() && OuvrirFichierInfos(FFichierLigneCommande))
        AjouterFichierRecent(FNomFichierEnCours);
    // After the window shows, so that an unreachable service never delays it.
    EnvoyerStatistiquesSiPermis(InfosGen.ServeurStats, InfosGen.AutoriserStats);
    // The new-version check, posted as the window's own message once it is on screen.
    QMetaObject::invokeMethod(this, &TFicheApp::VerifierVersionDisponible, Qt::QueuedConnection);
}

bool TFicheApp::FormCloseQuery()
{
    // On the entry page an unsaved file must first be dealt with; a refusal there keeps the
    // program running without the question.
    if (!PageAccueilAffichee() && !VerifierEnregistrementFichier())
        return false;
    return AfficherQuestion(QStringLiteral("Etes-vous sûr de vouloir quitter l'application ?"), true) == IDYES;
}

void TFicheApp::closeEvent(QCloseEvent* event)
{
    // A failure while closing (a save that throws) keeps the window open, its data unsaved but whole.
    bool fermer = false;
    // If FormCloseQuery throws, fermer stays false and the window stays open.
    ExecuterProtege([&] { fermer = FormCloseQuery(); });
    if (fermer)
        event->accept();
    else
        event->ignore();
}

void TFicheApp::mnuQuitterClick()
{
    // close() goes through closeEvent, so Quitter asks the same questions as the window's close
    // box.
    close();
}

void TFicheApp::VerifierVersionDisponible()
{
    // The window is drawn first, so any question that follows appears over a painted window.
    repaint();
    // Where the settings hide the update command, a Yes would lead nowhere: nothing is asked.
    if (!InfosGen.AutoriserMAJ)
        return;
    // A true result from the check opens the update window at once.
    if (VerifierNouvelleVersion(AdresseControleMiseAJour(InfosGen.ServeurMiseAJour), InfosGen.DateVerifVersion,
                                InfosGen.VerifVersionDispo, InfosGen.DateDernierUpdate,
                                InfosGen.RappelDateVerifVersion))
        MiseJourAutomatiqueClick();
}

void TFicheApp::MiseJourAutomatiqueClick()
{
    // The window's dates and switch go back to the settings, saved when the program ends.
    AfficherMiseAJourAutomatique(QGuiApplication::applicationDisplayName(),
                                 AdresseControleMiseAJour(InfosGen.ServeurMiseAJour), InfosGen.DateDernierUpdate,
                                 InfosGen.DateVerifVersion, InfosGen.VerifVersionDispo, InfosGen.RappelDateVerifVersion,
                                 ContexteAideMiseAJour);
}

// ---- Commands whose windows come later ----------------------------------------------------------------
// Each is shown by its page and stays disabled until its window is built (MarquerCommandesAVenir); the
// call of that window goes in its handler below.

void TFicheApp::CreerNouveauFichierClick()
{
    CreerFichierInfos();
}

void TFicheApp::DefinirFichierParametrageClick()
{
    AfficherFichierParametrage(*FFichierParam);
}

void TFicheApp::ConsoliderFichiersClick()
{
    AfficherConsolidation();
}

void TFicheApp::mnuAfficherParamEntrepriseClick()
{
    // A false from ValiderSaisieAcceptee stops the command before any window opens; a cancelled
    // window leaves the month and the modified flag alone.
    if (!ValiderSaisieAcceptee() || !AfficherParamEntreprise())
        return;
    AfficherSaisieMoisEncours();
    DefinirModification(true);
}

void TFicheApp::mnuAfficherListeComptesClick()
{
    // This command and the expenses command run inside ExecuterProtege, so an exception in the
    // window leaves the month undisplayed and the file unmarked.
    ExecuterProtege([this] {
        if (!ValiderSaisieAcceptee() || !AfficherParamComptes())
            return;
        AfficherSaisieMoisEncours();
        DefinirModification(true);
    });
}

void TFicheApp::mnuAfficherListeDepensesClick()
{
    ExecuterProtege([this] {
        if (!ValiderSaisieAcceptee() || !AfficherParamDepenses())
            return;
        AfficherSaisieMoisEncours();
        DefinirModification(true);
    });
}

void TFicheApp::mnuAfficherListeAnalytiqueClick()
{
    if (!ValiderSaisieAcceptee() || !AfficherParamAnalytique())
        return;
    AfficherSaisieMoisEncours();
    DefinirModification(true);
}

void TFicheApp::mnuAfficherParamAppClick()
{
    if (!ValiderSaisieAcceptee() || !AfficherParamApplication())
        return;
    AfficherSaisieMoisEncours();
    DefinirModification(true);
}

void TFicheApp::mnuAfficherParamSalarieClick()
{
    if (!ValiderSaisieAcceptee() || !AfficherParamSalarie())
        return;
    AfficherSaisieMoisEncours();
    DefinirModification(true);
}

void TFicheApp::mnuAfficherBaremeKilometriqueClick()
{
    if (!ValiderSaisieAcceptee())
        return;
    // The scale is shown for the default vehicle's type, not the open file's; nothing is marked
    // modified.
    StructParamVehicule vehicule;
    ChargerVehiculeParDefaut(vehicule);
    AfficherBaremeKm(vehicule.TypeVehicule);
}

void TFicheApp::mnuAProposDeClick()
{
    // The window opens only once the current entry has been accepted.
    if (ValiderSaisieAcceptee())
        AfficherAProposDe();
}

void TFicheApp::EnvoyerContactEmailClick()
{
    // The current title and the open file's name go with the mail; the second value is passed
    // empty.
    EnvoyerEmailServiceTechnique(TitreFenetre(), QString(), FNomFichierEnCours, QStringLiteral("vrn"),
                                 QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn"));
}
