// The main window itself: its pages, menus, caption, status bar, first show, closing, password change
// and F1 help.

#include "AideFicheApp.h"

#include "AideContextuelle.h"
#include "BaremeKilometrique.h"
#include "Courrier.h"
#include "Fiches.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "GSPages.h"
#include "MotDePasse.h"
#include "PersoCases.h"
#include "PersoGroupBox.h"
#include "PresentationApplication.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

namespace
{
// The exact texts QuitterPoseLesQuestions expects from the message boxes.
const QString QuestionQuitter = QStringLiteral("Etes-vous sûr de vouloir quitter l'application ?");
const QString QuestionEnregistrer = QStringLiteral("Voulez-vous enregistrer les modifications ?");

/// Visible menu items, by object name, of a menu (sub-menus by their own name).
QStringList ItemsVisibles(const QMenu* menu)
{
    // Separators and hidden actions are skipped. An action that opens a sub-menu is listed by the
    // sub-menu's object name, so lists compare against the names set in the window.
    QStringList noms;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator() && action->isVisible())
            noms << (action->menu() ? action->menu()->objectName() : action->objectName());
    return noms;
}

/// Records the addresses the desktop is asked to open, in place of the browser.
class TNavigateur : public QObject
{
    Q_OBJECT

public:
    // Registers this object as the handler of file: addresses. QDesktopServices then calls the
    // slot Ouvrir by name instead of starting a program, so help pages and exported files are
    // recorded, not opened.
    TNavigateur() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Ouvrir"); }
    // Unregisters on destruction so later tests open file addresses normally again; a scheme has a
    // single handler at a time.
    ~TNavigateur() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Every address asked for, in call order; the help test reads the last one.
    QList<QUrl> Adresses;

public slots:
    // Must stay a slot: the handler is reached by its name, which needs the Q_OBJECT meta data
    // from the TestFicheApp.moc include at the end.
    void Ouvrir(const QUrl& adresse) { Adresses << adresse; }
};
} // namespace

// A freshly built window starts on the home page, with its tabs hidden and help context 1002; the
// company and month panels stay hidden until a file is open.
TEST_F(FicheAppTest, PageDAccueil)
{
    EXPECT_TRUE(fiche->PageAccueilAffichee());
    EXPECT_EQ(fiche->ClasseurApp->ActivePage(), fiche->PageAccueil);
    EXPECT_TRUE(fiche->ClasseurApp->TabHidden());
    EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Vornelle v2.1"));
    EXPECT_EQ(LireContexteAide(fiche.get()), 1002);
    EXPECT_TRUE(fiche->acceptDrops());
    EXPECT_EQ(fiche->PanneauAccueil->Caption(), QStringLiteral("Vornelle"));
    EXPECT_EQ(fiche->LabelCreerOuvrir->text(), QStringLiteral("Créer / Ouvrir"));
    EXPECT_EQ(fiche->LabelParametrer->text(), QStringLiteral("Paramétrer le logiciel"));

    // Contact is enabled only when AdresseServiceTechnique is set, and the users' site button
    // stays disabled.
    const struct
    {
        QAbstractButton* Bouton;
        QString Caption;
        QString Hint;
        bool Actif;
    } boutons[] = {
        {fiche->CreerNouveauFichier, QStringLiteral("Nouveau fichier"), QStringLiteral("Créer un nouveau fichier"),
         true},
        {fiche->OuvrirFichierExistant, QStringLiteral("Fichier existant"), QStringLiteral("Ouvrir un fichier existant"),
         true},
        {fiche->DefinirFichierParametrage, QStringLiteral("Définir un paramétrage"),
         QStringLiteral("Définir un fichier de paramétrage"), true},
        {fiche->ConsoliderFichiers, QStringLiteral("Consolider les fichiers"),
         QStringLiteral("Consolider plusieurs fichiers"), true},
        {fiche->MiseJourAutomatique, QStringLiteral("Mettre à jour le logiciel"),
         QStringLiteral("Mettre à jour le logiciel par Internet"), true},
        {fiche->AideContextuel1, QStringLiteral("Aide (F1)"), QStringLiteral("Afficher l'aide du logiciel (F1)"), true},
        {fiche->EnvoyerContactEmail, QStringLiteral("Contact"), QStringLiteral("Envoyer un email"),
         !AdresseServiceTechnique.isEmpty()},
        {fiche->SiteWebSAV, QStringLiteral("Espace Utilisateurs"), QStringLiteral("Accéder au site Web"), false},
    };
    for (const auto& b : boutons) {
        SCOPED_TRACE(b.Caption.toStdString());
        EXPECT_EQ(b.Bouton->text(), b.Caption);
        EXPECT_EQ(b.Bouton->toolTip(), b.Hint);
        EXPECT_EQ(b.Bouton->isEnabled(), b.Actif) << "a command whose window is not built yet is never enabled";
    }
    EXPECT_FALSE(fiche->MiseJourAutomatique->isHidden()) << "updates allowed by default";

    EXPECT_FALSE(fiche->TexteBarreEtat->isHidden());
    EXPECT_EQ(fiche->TexteBarreEtat->text(), QStringLiteral("Bienvenue sur la page d'accueil du logiciel..."));
    EXPECT_TRUE(fiche->PanneauEntreprise->isHidden());
    EXPECT_TRUE(fiche->PanneauMois->isHidden());
}

TEST_F(FicheAppTest, MenusSelonLaPage)
{
    // Compares the visible items of each menu with the lists given; for the entry menu, only
    // whether its own menu entry shows is checked here.
    const auto verifier = [&](const QStringList& fichier, const QStringList& parametres, bool saisie,
                              const QStringList& option, const QStringList& aide) {
        EXPECT_EQ(ItemsVisibles(fiche->mnuFichier), fichier);
        EXPECT_EQ(ItemsVisibles(fiche->mnuParametres), parametres);
        EXPECT_EQ(fiche->mnuSaisie->menuAction()->isVisible(), saisie);
        EXPECT_EQ(ItemsVisibles(fiche->mnuOption), option);
        EXPECT_EQ(ItemsVisibles(fiche->mnuAide), aide);
    };
    {
        SCOPED_TRACE("home page");
        verifier({QStringLiteral("mnuCreerNouveauFichier"), QStringLiteral("mnuOuvrirFichierExistant"),
                  QStringLiteral("mnuConsoliderFichiers"), QStringLiteral("mnuQuitter")},
                 {QStringLiteral("mnuDefinirFichierParametrage")}, false,
                 {QStringLiteral("mnuGarderHistoriqueFichierRecent")},
                 {QStringLiteral("mnuAideContexte"), QStringLiteral("mnuMiseAJour"), QStringLiteral("mnuEnvoyerMail"),
                  QStringLiteral("mnuAProposDe")});
        EXPECT_TRUE(fiche->mnuOuvrirFichierExistant->isEnabled());
        EXPECT_TRUE(fiche->mnuConsoliderFichiers->isEnabled());
        EXPECT_EQ(fiche->mnuAideContexte->shortcut(), QKeySequence(Qt::Key_F1));
        // Runs the Option menu's own handler, as opening the menu would, before the check mark is
        // read.
        fiche->mnuOptionClick();
        EXPECT_TRUE(fiche->mnuGarderHistoriqueFichierRecent->isChecked());
    }

    // Opening a file switches the window to the entry page, whose menus differ.
    ASSERT_TRUE(fiche->OuvrirFichierInfos(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
    const QStringList parametres = {
        QStringLiteral("mnuAfficherParamEntreprise"),    QStringLiteral("mnuAfficherListeComptes"),
        QStringLiteral("mnuAfficherListeDepenses"),      QStringLiteral("mnuAfficherListeAnalytique"),
        QStringLiteral("mnuAfficherParamApp"),           QStringLiteral("mnuAfficherParamSalarie"),
        QStringLiteral("mnuAfficherBaremeKilometrique"), QStringLiteral("mnuFichierParametrage")};
    {
        SCOPED_TRACE("entry page");
        // The Parameters handler sets which items show, so it runs before each comparison.
        fiche->mnuParametresClick();
        verifier({QStringLiteral("mnuEnregistrerFichier"), QStringLiteral("mnuEnregistrerFichierSous"),
                  QStringLiteral("mnuFermerFichier"), QStringLiteral("mnuQuitter")},
                 parametres, true, {QStringLiteral("mnuModifierMotDePasse")},
                 {QStringLiteral("mnuAideContexte"), QStringLiteral("mnuEnvoyerMail"), QStringLiteral("mnuAProposDe")});
        EXPECT_EQ(ItemsVisibles(fiche->mnuSaisie),
                  (QStringList{QStringLiteral("mnuAjouterMois"), QStringLiteral("mnuRenommerMois"),
                               QStringLiteral("mnuSupprimerMois"), QStringLiteral("mnuRechercherCompte")}));
        EXPECT_TRUE(fiche->mnuEnregistrerFichierSous->isEnabled());
        EXPECT_TRUE(fiche->mnuModifierMotDePasse->isEnabled());
        EXPECT_TRUE(fiche->mnuAfficherParamEntreprise->isEnabled());
        EXPECT_TRUE(fiche->mnuAfficherParamSalarie->isEnabled());
        EXPECT_TRUE(fiche->mnuImporterFichierParametrage->isEnabled());
        EXPECT_TRUE(fiche->mnuAfficherListeComptes->isEnabled());
        // Entry page: help context 1200, and dropping files onto the window is refused.
        EXPECT_EQ(LireContexteAide(fiche.get()), 1200);
        EXPECT_FALSE(fiche->acceptDrops());
    }
    {
        SCOPED_TRACE("a file that hides the user's settings");
        // With this file flag, the handler hides the expense list, the analytical list and the
        // application settings; the other items keep their order.
        Infos.MasquerParamUtilisateur = true;
        fiche->mnuParametresClick();
        QStringList attendus = parametres;
        attendus.removeAll(QStringLiteral("mnuAfficherListeDepenses"));
        attendus.removeAll(QStringLiteral("mnuAfficherListeAnalytique"));
        attendus.removeAll(QStringLiteral("mnuAfficherParamApp"));
        EXPECT_EQ(ItemsVisibles(fiche->mnuParametres), attendus);
    }
}

TEST_F(FicheAppTest, SansMiseAJourLeBoutonEstCache)
{
    // The window is destroyed before the settings are edited, because destroying it saves the
    // settings (see the last test) and would overwrite the value written here.
    fiche.reset();
    {
        // QSettings writes its changes at the latest when destroyed, so the block ends before the
        // new window reads them.
        QSettings reglages(NomFichierParametres(), QSettings::IniFormat);
        reglages.setValue(QStringLiteral("MiseAJour/AutoriserMAJ"), 0);
    }
    // The new window reads AutoriserMAJ = 0 into InfosGen and hides both the update button and the
    // update menu item.
    fiche = std::make_unique<TFicheApp>();
    EXPECT_FALSE(InfosGen.AutoriserMAJ);
    EXPECT_TRUE(fiche->MiseJourAutomatique->isHidden());
    EXPECT_FALSE(fiche->mnuMiseAJour->isVisible());
}

TEST_F(FicheAppTest, TitreDeLaFenetre)
{
    const struct
    {
        bool Admin;
        QString Version;
        QString Fichier;
        QString Titre;
    } cas[] = {
        {false, QStringLiteral("2.1.0.35"), QString(), QStringLiteral("Vornelle v2.1")},
        {false, QStringLiteral("3.0.0.1"), QString(), QStringLiteral("Vornelle v3")},
        {true, QStringLiteral("2.1.0.35"), QString(), QStringLiteral("Vornelle v2.1 - ModeAdmin")},
        {true, QStringLiteral("2.1.0.35"), QStringLiteral("/donnees/Martin.vrn"),
         QStringLiteral("Vornelle v2.1 - ModeAdmin [Martin.vrn]")},
        {false, QStringLiteral("2.1.0.35"), QStringLiteral("/donnees/a [*] b.vrn"),
         QStringLiteral("Vornelle v2.1 [a [*] b.vrn]")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Titre.toStdString());
        fiche.reset();
        ModeAdmin = c.Admin;
        QCoreApplication::setApplicationVersion(c.Version);
        fiche = std::make_unique<TFicheApp>();
        fiche->SetNomFichierEnCours(c.Fichier);
        EXPECT_EQ(fiche->TitreFenetre(), c.Titre);
        fiche->show();
        // The title the platform receives. In a QWidget title, "[*]" is Qt's modified-marker
        // placeholder, so this checks that the file name's "[*]" survives.
        EXPECT_EQ(fiche->windowHandle()->title(), c.Titre) << "the title the desktop shows";
        // The splash hook is emptied before the pending events run, so no splash comes up in this
        // loop.
        fiche->AfficherLogo = []() {};
        fiche->hide();
        QCoreApplication::processEvents();
    }
    ModeAdmin = false;
}

TEST_F(FicheAppTest, PremierAffichageSeulement)
{
    const QString chemin = CreerFichierFrais(QStringLiteral("Martin.vrn"));
    // A relative name is made absolute by the command line; the window gets the full one.
    fiche->DefinirFichierLigneCommande(chemin);
    // Starts true, so the check passes only if the splash ran while the file was still closed.
    bool ouvertPendantLeLogo = true;
    fiche->AfficherLogo = [&]() {
        ++logos;
        ouvertPendantLeLogo = fiche->FichierSaisie()->FichierOuvert();
    };
    fiche->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(logos, 1);
    EXPECT_FALSE(ouvertPendantLeLogo) << "the splash first, then the file";
    // The command-line file was opened after the splash and added to the recent files.
    EXPECT_EQ(fiche->NomFichierEnCours(), chemin);
    EXPECT_EQ(InfosGen.ListeFichierRecent, QStringList{chemin});

    // Shown again (after a minimise, say): no splash, the file is not opened again.
    DefinirModification(false);
    fiche->mnuFermerFichierClick();
    fiche->hide();
    fiche->show();
    QCoreApplication::processEvents();
    // Still 1: only the first show brings the splash and opens the command-line file.
    EXPECT_EQ(logos, 1);
    EXPECT_TRUE(fiche->PageAccueilAffichee());
    fiche->hide();
}

TEST_F(FicheAppTest, FichierDeLaLigneDeCommandeIllisible)
{
    // A path to a file that does not exist. The splash still shows once, one message reports the
    // error, the window stays on the home page and nothing enters the recent files.
    fiche->DefinirFichierLigneCommande(Chemin(QStringLiteral("Absent.vrn")));
    fiche->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(logos, 1);
    EXPECT_TRUE(fiche->PageAccueilAffichee());
    EXPECT_TRUE(InfosGen.ListeFichierRecent.isEmpty());
    EXPECT_EQ(reponses.Messages().size(), 1);
    fiche->hide();
}

TEST_F(FicheAppTest, QuitterPoseLesQuestions)
{
    // Reponses are the answers given to the questions, in order, and Ferme is what close() must
    // return. Unchanged data asks only the quit question. Changed data first asks whether to save:
    // Cancel stops there, and Yes or No goes on to the quit question.
    const struct
    {
        const char* Cas;
        bool Saisie;
        bool Modifie;
        QList<int> Reponses;
        QStringList Questions;
        bool Ferme;
    } cas[] = {
        {"home page, yes", false, false, {IDYES}, {QuestionQuitter}, true},
        {"home page, no", false, false, {IDNO}, {QuestionQuitter}, false},
        {"entry page unchanged", true, false, {IDYES}, {QuestionQuitter}, true},
        {"entry page, save cancelled", true, true, {IDCANCEL}, {QuestionEnregistrer}, false},
        {"entry page, not saved, quit", true, true, {IDNO, IDYES}, {QuestionEnregistrer, QuestionQuitter}, true},
        {"entry page, saved, not quit", true, true, {IDYES, IDNO}, {QuestionEnregistrer, QuestionQuitter}, false},
    };
    const QString chemin = CreerFichierFrais(QStringLiteral("Martin.vrn"));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        // A new window for each case, so a close accepted in one case leaves no closed window for
        // the next.
        fiche.reset();
        fiche = std::make_unique<TFicheApp>();
        fiche->AfficherLogo = []() {};
        fiche->show();
        QCoreApplication::processEvents();
        if (c.Saisie) {
            ASSERT_TRUE(fiche->OuvrirFichierInfos(chemin));
        }
        DefinirModification(c.Modifie);
        // Drops the previous case's messages, so TextesMessages holds only this case's questions.
        reponses.Vider();
        for (int r : c.Reponses)
            reponses.AjouterReponse(r);
        EXPECT_EQ(fiche->close(), c.Ferme);
        EXPECT_EQ(reponses.TextesMessages(), c.Questions);
    }
    fiche->hide();
}

TEST_F(FicheAppTest, ChangementDeMotDePasse)
{
    ASSERT_TRUE(fiche->OuvrirFichierInfos(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
    int contexte = -1;
    bool confirmer = false;
    // The password dialog is modal and blocks in its own loop; a zero-delay timer set just before
    // opening it answers from inside that loop. A single shot answers one opening only, so
    // repondre is called again before the second opening.
    const auto repondre = [&]() {
        QTimer::singleShot(0, [&]() {
            auto* f = qobject_cast<TFicheMotDePasse*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            contexte = LireContexteAide(f);
            // First pass: cancelling leaves the password empty and the file unmodified.
            if (!confirmer) {
                f->reject();
                return;
            }
            // The same text in both fields, then the validate handler, as a click on the button
            // would run it.
            f->ZoneMotDePasse->setText(QStringLiteral("SECRET"));
            f->ZoneConfirmation->setText(QStringLiteral("SECRET"));
            f->BoutonValiderClick();
        });
    };
    repondre();
    fiche->mnuModifierMotDePasse->trigger();
    EXPECT_EQ(contexte, 1300);
    EXPECT_TRUE(Infos.MotDePasse.isEmpty());
    EXPECT_FALSE(Infos.Modifier);

    confirmer = true;
    repondre();
    // The menu's click handler opens the same dialog as triggering the action.
    fiche->mnuModifierMotDePasseClick();
    EXPECT_EQ(Infos.MotDePasse, QStringLiteral("SECRET"));
    EXPECT_TRUE(Infos.Modifier);
    // A changed password marks the file modified, which enables saving.
    EXPECT_TRUE(fiche->EnregistrerFichier->isEnabled());
}

TEST_F(FicheAppTest, AideSelonLeContexte)
{
    // A help folder with four empty pages; DefinirRepertoireAide returns the folder in use, so it
    // can be put back at the end.
    QTemporaryDir aide;
    ASSERT_TRUE(aide.isValid());
    for (const char* page : {"1001.html", "1002.html", "1200.html", "1300.html"}) {
        QFile f(aide.filePath(QLatin1String(page)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString precedent = DefinirRepertoireAide(aide.path());
    TNavigateur navigateur;
    // File name of the last page asked for, or an empty string when none was.
    const auto page = [&]() {
        return navigateur.Adresses.isEmpty() ? QString() : navigateur.Adresses.last().fileName();
    };

    fiche->show();
    QCoreApplication::processEvents();
    {
        SCOPED_TRACE("home page");
        fiche->AideContextuel1->click();
        EXPECT_EQ(page(), QStringLiteral("1002.html"));
    }
    ASSERT_TRUE(fiche->OuvrirFichierInfos(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
    {
        SCOPED_TRACE("entry page, and a control of its own context below the window");
        // A tool button may refuse focus and a disabled one never takes it, so both are set before
        // giving it the focus; the entry page's 1200 then comes from the focused control.
        fiche->EnregistrerFichier->setFocusPolicy(Qt::StrongFocus);
        fiche->activateWindow();
        fiche->EnregistrerFichier->setEnabled(true);
        fiche->EnregistrerFichier->setFocus();
        fiche->mnuAideContexte->trigger();
        EXPECT_EQ(page(), QStringLiteral("1200.html"));
        DefinirContexteAide(fiche->BarreOutil, 1300);
        // With the focus still on the save button, giving BarreOutil its own context moves the
        // page to 1300: the lookup climbs from the focused control and stops at the first context
        // found.
        fiche->AideContextClick();
        EXPECT_EQ(page(), QStringLiteral("1300.html"));
        DefinirContexteAide(fiche->BarreOutil, 0);
    }
    {
        SCOPED_TRACE("the climbing rule");
        QWidget fenetre;
        auto* enfant = new QWidget(&fenetre);
        auto* petitEnfant = new QLineEdit(enfant);
        // No context on the way up, or no control at all, gives the default 1001.
        EXPECT_EQ(ContexteAideControle(petitEnfant), 1001);
        EXPECT_EQ(ContexteAideControle(nullptr), 1001);
        DefinirContexteAide(&fenetre, 1105);
        EXPECT_EQ(ContexteAideControle(petitEnfant), 1105);
        // The nearest context wins: 1204 on the parent hides 1105 on the window.
        DefinirContexteAide(enfant, 1204);
        EXPECT_EQ(ContexteAideControle(petitEnfant), 1204);
        // A context above the window does not count: a dialog owned by the main window keeps its own.
        QWidget proprietaire;
        DefinirContexteAide(&proprietaire, 1200);
        QDialog dialogue(&proprietaire);
        auto* zone = new QLineEdit(&dialogue);
        // The climb stops at the dialog, a window of its own, so the owner's 1200 is never reached
        // and the default applies.
        EXPECT_EQ(ContexteAideControle(zone), 1001);
    }
    {
        SCOPED_TRACE("a context without its page: the default page");
        // 1104.html does not exist: the default page 1001.html opens instead, and the call still
        // reports success.
        EXPECT_TRUE(AfficherAide(1104));
        EXPECT_EQ(page(), QStringLiteral("1001.html"));
    }
    {
        SCOPED_TRACE("F1 in a dialog");
        // The dialog is the active window: the main window's F1 command does not answer.
        fiche->hide();
        QDialog dialogue(fiche.get());
        DefinirContexteAide(&dialogue, 1300);
        auto* zone = new QLineEdit(&dialogue);
        dialogue.show();
        dialogue.activateWindow();
        QCoreApplication::processEvents();
        // Installed once the dialog is active; the F1 key sent to the dialog's field then opens
        // the dialog's page 1300.
        InstallerAideF1();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(zone, &f1);
        EXPECT_EQ(page(), QStringLiteral("1300.html"));
    }
    {
        SCOPED_TRACE("no help installed");
        const int avant = int(navigateur.Adresses.size());
        // With neither the page asked for nor the default 1001.html present, nothing opens and one
        // message names the missing 1104.html.
        QFile::remove(aide.filePath(QStringLiteral("1001.html")));
        EXPECT_FALSE(AfficherAide(1104));
        EXPECT_EQ(navigateur.Adresses.size(), avant);
        ASSERT_EQ(reponses.Messages().size(), 1);
        EXPECT_TRUE(reponses.Messages().first().Texte.contains(QStringLiteral("1104.html")));
    }
    // Restores the previous help folder for the other tests.
    DefinirRepertoireAide(precedent);
    fiche->hide();
}

TEST_F(FicheAppTest, PagesDAideInstallees)
{
    // Every context of the program has its page beside the built program.
    const QString precedent = DefinirRepertoireAide(QString::fromUtf8(VORNELLE_AIDE_CONSTRUITE));
    for (int contexte : {1001, 1002, 1004, 1006, 1007, 1008, 1100, 1101, 1102, 1103, 1104,
                         1105, 1106, 1107, 1200, 1201, 1202, 1203, 1204, 1205, 1209, 1300}) {
        QFile page(RepertoireAide() + QString::number(contexte) + QStringLiteral(".html"));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << contexte;
        const QString texte = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(texte.contains(QStringLiteral("<html lang=\"fr\">"))) << contexte;
        EXPECT_TRUE(texte.contains(QStringLiteral("<title>"))) << contexte;
    }
    DefinirRepertoireAide(precedent);
}

// "Contact" and "Envoyer un mail..." are offered only with a support address: a mail to nobody is never
// prepared. With one, the mail goes to it, with the open file offered as attachment.
TEST_F(FicheAppTest, CourrielAuServiceTechnique)
{
    // The global support address is saved here and put back at the end.
    const QString adresse = AdresseServiceTechnique;
    // A mail program that records its arguments, one a line.
    const QString programme = Chemin(QStringLiteral("courrier.sh"));
    const QString trace = Chemin(QStringLiteral("arguments.txt"));
    {
        QFile script(programme);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes each argument it receives on its own line into the trace file,
        // overwriting it; owner execute permission is set next so it can be started.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(trace).toUtf8());
    }
    QFile::setPermissions(programme, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The window's mail program is swapped for the script; the previous one is restored at the
    // end.
    const QString precedent = DefinirProgrammeCourrier(programme);
    const auto arguments = [&]() {
        QFile f(trace);
        // An absent trace file, as when the program never ran, gives an empty list.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')) : QStringList();
    };

    const QString chemin = CreerFichierFrais(QStringLiteral("Martin.vrn"));
    {
        SCOPED_TRACE("no support address: greyed out on both pages, nothing prepared");
        // ActiverMenus rereads the address: with it empty, the Contact button and the menu item
        // are disabled, though the item stays visible.
        AdresseServiceTechnique.clear();
        fiche->ActiverMenus();
        EXPECT_FALSE(fiche->EnvoyerContactEmail->isEnabled());
        EXPECT_TRUE(fiche->mnuEnvoyerMail->isVisible());
        EXPECT_FALSE(fiche->mnuEnvoyerMail->isEnabled());
        fiche->EnvoyerContactEmail->click();
        fiche->mnuEnvoyerMail->trigger();
        ASSERT_TRUE(fiche->OuvrirFichierInfos(chemin));
        EXPECT_TRUE(fiche->mnuEnvoyerMail->isVisible());
        EXPECT_FALSE(fiche->mnuEnvoyerMail->isEnabled());
        fiche->mnuEnvoyerMail->trigger();
        EXPECT_TRUE(reponses.Messages().isEmpty());
        // The trace file was never written, so neither page started the mail program.
        EXPECT_FALSE(QFile::exists(trace)) << "the mail program was not started";
        fiche->mnuFermerFichierClick();
    }
    AdresseServiceTechnique = QStringLiteral("support@orvask.example");
    // With an address set, both commands are enabled again.
    fiche->ActiverMenus();
    EXPECT_TRUE(fiche->EnvoyerContactEmail->isEnabled());
    EXPECT_TRUE(fiche->mnuEnvoyerMail->isEnabled());
    {
        SCOPED_TRACE("home page: no file, the answer No attaches nothing");
        // Answers No to the attachment question, which on the home page names no file.
        reponses.AjouterReponse(IDNO);
        fiche->EnvoyerContactEmail->click();
        ASSERT_GE(reponses.Messages().size(), 1);
        EXPECT_EQ(reponses.Messages().first().Texte,
                  QStringLiteral("Voulez-vous envoyer un dossier en pièce jointe ?"));
        EXPECT_TRUE(arguments().contains(QStringLiteral("Vornelle v2.1 : Problème technique")));
        EXPECT_FALSE(arguments().contains(QStringLiteral("--attach")));
        // Every argument ends with a newline, so the split leaves an empty last item and size() -
        // 2 is the last real argument: the address.
        EXPECT_EQ(arguments().value(arguments().size() - 2), QStringLiteral("support@orvask.example"));
    }
    {
        SCOPED_TRACE("entry page: the open file is offered, named by the caption");
        ASSERT_TRUE(fiche->OuvrirFichierInfos(chemin));
        EXPECT_TRUE(fiche->mnuEnvoyerMail->isEnabled());
        reponses.Vider();
        reponses.AjouterReponse(IDYES);
        fiche->mnuEnvoyerMail->trigger();
        ASSERT_GE(reponses.Messages().size(), 1);
        EXPECT_EQ(reponses.Messages().first().Texte,
                  QStringLiteral("Voulez-vous envoyer le dossier \"Martin.vrn\" en pièce jointe ?"));
        const QStringList vus = arguments();
        // The subject takes the window title, file name included, and "--attach" is followed by
        // the open file's full path.
        EXPECT_TRUE(vus.contains(QStringLiteral("Vornelle v2.1 [Martin.vrn] : Problème technique")));
        const auto piece = vus.indexOf(QStringLiteral("--attach"));
        ASSERT_GE(piece, 0);
        EXPECT_EQ(vus.value(piece + 1), chemin);
    }
    DefinirProgrammeCourrier(precedent);
    AdresseServiceTechnique = adresse;
}

TEST_F(FicheAppTest, BaremesChargesEtReglagesEnregistres)
{
    // The car mileage scale holds 11 rows once the fixture's window exists.
    EXPECT_EQ(TabBaremeVoiture.size(), 11) << "the mileage scales are loaded with the window";
    InfosGen.ListeFichierRecent = {Chemin(QStringLiteral("Martin.vrn"))};
    // Destroying the window writes the recent files list to the settings file.
    fiche.reset();
    QSettings reglages(NomFichierParametres(), QSettings::IniFormat);
    EXPECT_EQ(reglages.value(QStringLiteral("Fichier/Liste")).toString(), Chemin(QStringLiteral("Martin.vrn")))
        << "the settings are saved as the window goes";
    // The window is rebuilt, so fiche is set again when the test ends.
    fiche = std::make_unique<TFicheApp>();
}

#include "TestFicheApp.moc"
