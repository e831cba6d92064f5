// The main window's file commands, driven through the dialog responder: open, save, save as, close,
// recent files, drops, the creation, the parameter-file import and export.

#include "AideFicheApp.h"

#include "CodePage1252.h"
#include "DessinControles.h"
#include "Erreurs.h"
#include "Fiches.h"
#include "FichierApp.h"
#include "FichierInfos.h"
#include "Fichiers.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "SelectPopup.h"
#include "Statistiques.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace
{
// The question shown when a modified file is closed; each answer is checked in
// `FermerDemandeDEnregistrer`.
const QString QuestionEnregistrer = QStringLiteral("Voulez-vous enregistrer les modifications ?");

/// True when a file object of this process can take the file's lock (nobody holds it).
bool Libre(const QString& chemin)
{
    // The result is false while anything, this window included, holds the file.
    return VerifierFichierLibre(chemin, false);
}
} // namespace

// Opening through the file dialog records one request. The tests check its title, its
// "description|pattern" filter, its default extension and its start folder (the test folder).
TEST_F(FicheAppTest, OuvrirAfficheLeFichierSurLaPageDeSaisie)
{
    const QString chemin = CreerFichierFrais(QStringLiteral("Martin.vrn"), QStringLiteral("Martin"),
                                             QStringLiteral("<b>Orvask</b> & Cie"));
    ASSERT_TRUE(Ouvrir(chemin));

    ASSERT_EQ(reponses.DemandesFichiers().size(), 1);
    const TDemandeFichier& demande = reponses.DemandesFichiers().first();
    EXPECT_EQ(demande.Titre, QStringLiteral("Ouvrir un fichier"));
    EXPECT_EQ(demande.Filtre, QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn"));
    EXPECT_EQ(demande.ExtensionDefaut, QStringLiteral("vrn"));
    EXPECT_EQ(demande.Repertoire, dossier.path());

    EXPECT_EQ(fiche->NomFichierEnCours(), chemin);
    EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Vornelle v2.1 [Martin.vrn]"));
    EXPECT_EQ(Infos.Salarie.Nom, QStringLiteral("Martin"));
    EXPECT_FALSE(Infos.Modifier);
    EXPECT_FALSE(fiche->EnregistrerFichier->isEnabled());
    EXPECT_EQ(InfosGen.ListeFichierRecent, QStringList{chemin});
    // The window keeps the file locked for as long as it is open.
    EXPECT_FALSE(Libre(chemin)) << "the open file is held";
    // User data is shown as it is, never as markup.
    EXPECT_EQ(fiche->PanneauEntreprise->text(), QStringLiteral("<b>Orvask</b> & Cie"));
    // Plain text, so "<b>" and "&" from the file appear literally.
    EXPECT_EQ(fiche->PanneauEntreprise->textFormat(), Qt::PlainText);
    EXPECT_EQ(fiche->PanneauSalarie->textFormat(), Qt::PlainText);
    EXPECT_EQ(fiche->PanneauSalarie->text(), QStringLiteral("Martin"));
    // Months count from 0: the stored month 8 is "Septembre".
    EXPECT_EQ(fiche->PanneauMois->text(), QStringLiteral("Septembre 2010"));
    EXPECT_TRUE(fiche->TexteBarreEtat->isHidden());
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

// The fourth argument creates a file with no month. Opening it adds the current month and so marks
// the data modified.
TEST_F(FicheAppTest, FichierSansMoisRecoitLeMoisCourant)
{
    const QString chemin =
        CreerFichierFrais(QStringLiteral("Vide.vrn"), QStringLiteral("Durand"), QStringLiteral("Orvask SA"), true);
    ASSERT_TRUE(fiche->OuvrirFichierInfos(chemin));
    ASSERT_EQ(Infos.TabVornelle.size(), 1);
    // `MoisSaisie` counts from 0, hence `MoisCourant - 1`; in March, for example, it stores 2.
    EXPECT_EQ(Infos.TabVornelle.first().MoisSaisie, MoisCourant - 1);
    EXPECT_EQ(Infos.TabVornelle.first().AnneeSaisie, QString::number(AnneeCourante));
    EXPECT_EQ(Infos.NoteEnCours, 0);
    EXPECT_TRUE(Infos.Modifier);
    EXPECT_TRUE(fiche->EnregistrerFichier->isEnabled());
}

// A version-1 file is read and upgraded in memory, yet the file counts as unmodified.
TEST_F(FicheAppTest, UnFichierDUneVersionAnterieureSOuvreNonModifie)
{
    // Version 1: one vehicle under plain keys, 17-field lines, a mileage line completed at reading.
    QString texte = QString::fromUtf16(uR"INI([Param]
VersionFichier=1

[Entreprise]
RaisonSociale=Orvask SA

[Comptes]
NbS=1
S0=C1,"Dupont, fils",Paris

[Depenses]
LibelleIK=IK
NoCompteIK=625100
NbS=1
S0=0,Restaurant,"5,5",625600

[Saisie]
AffLibelle=1
AffTVA=1

[Salarie]
Nom=Jean Durand
Initiales=JD

[Vehicule]
VehiculePersonnel=1
TypeVehicule=0
Modele=Clio
NbCV=4
TauxKm=0,379

[Vornelle]
NbM=1
M0MoisSaisie=2
M0AnneeSaisie=2011
M0CompteurFrais=2
M0FraisNbS=2
M0FraisS0=1,01/03/2011,"Dupont, fils (C1)",Visite,IK,625100,-1,120,"0,4",48,0,0,0,0,1,,
M0FraisS1=2,02/03/2011,Dupont,Repas,Restaurant,625600,0,0,0,"25,5","5,5","1,33",0,0,0,,
)INI");
    // Windows line endings, as such files are written.
    texte.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QString chemin = Chemin(QStringLiteral("Ancien.vrn"));
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text is encoded as Windows-1252 and then compressed, which is the form the reader
        // takes.
        f.write(CompresserOctets(VersWindows1252(texte)));
    }
    ASSERT_TRUE(fiche->OuvrirFichierInfos(chemin));
    // "M0MoisSaisie=2" is the third month counted from 0: "Mars 2011".
    EXPECT_EQ(fiche->MoisEnCours->text(), QStringLiteral("Mars 2011"));
    ASSERT_EQ(Infos.TabVornelle.first().TabFrais.size(), 2);
    EXPECT_FALSE(Infos.Modifier);
    EXPECT_FALSE(fiche->EnregistrerFichier->isEnabled());
    // Quitting without a change asks only whether to quit.
    reponses.Vider();
    // "No" to the quit question keeps the window open, so `close()` returns false. The only
    // message is that question: no save question is asked.
    reponses.AjouterReponse(IDNO);
    EXPECT_FALSE(fiche->close());
    EXPECT_EQ(reponses.TextesMessages(),
              QStringList{QStringLiteral("Etes-vous sûr de vouloir quitter l'application ?")});
}

// Every refused file leaves the entry page and the plain caption, holds no file, shows exactly one
// message and adds nothing to the recent list.
TEST_F(FicheAppTest, FichiersRefusesLaissentLaPageDAccueil)
{
    const QString bon = CreerFichierFrais(QStringLiteral("Bon.vrn"));
    const QString parametrage = Chemin(QStringLiteral("Societe.pvrn"));
    // The copies have the same valid content, so the ".pvrn" and ".txt" cases are refused by their
    // extension alone.
    ASSERT_TRUE(QFile::copy(bon, parametrage));
    const QString texte = Chemin(QStringLiteral("notes.txt"));
    ASSERT_TRUE(QFile::copy(bon, texte));
    const QString abime = Chemin(QStringLiteral("Abime.vrn"));
    {
        QFile f(abime);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Bytes that do not decompress, so reading fails.
        f.write("x\x01\x02 pas un flux zlib");
    }
    // A hand-edited month number outside the year: nothing could name or total that month.
    const QString moisHorsAnnee = Chemin(QStringLiteral("Mois13.vrn"));
    {
        RazInfos();
        AjouterMois(8, QStringLiteral("2010"));
        AjouterMois(9, QStringLiteral("2010"));
        // Index 12 is outside 0..11; the reader rejects it with the range message expected below.
        Infos.TabVornelle[1].MoisSaisie = 12;
        TFichierSaisie fichier;
        ASSERT_TRUE(fichier.EnregistrerFichierComplet(moisHorsAnnee, 0, true));
    }
    RazInfos();
    DefinirModification(false);
    const QString tenu = CreerFichierFrais(QStringLiteral("Tenu.vrn"));
    // The lock is held for the whole test, as another program would hold it.
    TVerrouExterne verrou(tenu);
    ASSERT_TRUE(verrou.Pris());

    const struct
    {
        QString Fichier;
        QString Message; ///< a part of the one message shown
    } cas[] = {
        {parametrage, QStringLiteral("est un fichier de paramétrage")},
        {texte, QStringLiteral("n'est pas un fichier Vornelle (.vrn). Vérifiez !")},
        {Chemin(QStringLiteral("Absent.vrn")), QStringLiteral("est introuvable. Vérifiez !")},
        {abime, QStringLiteral("ne peut pas être lu")},
        {moisHorsAnnee, QStringLiteral("ne peut pas être lu : Erreur d'intervalle : mois 12 hors de 0..11.")},
        {tenu, QStringLiteral("en cours d'utilisation")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Fichier.toStdString());
        // Cleared so that the message count applies to this case only.
        reponses.Vider();
        EXPECT_FALSE(fiche->OuvrirFichierInfos(c.Fichier));
        EXPECT_TRUE(fiche->PageAccueilAffichee());
        EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Vornelle v2.1"));
        EXPECT_FALSE(fiche->FichierSaisie()->FichierOuvert());
        ASSERT_EQ(reponses.Messages().size(), 1);
        EXPECT_TRUE(reponses.Messages().first().Texte.contains(c.Message))
            << reponses.Messages().first().Texte.toStdString();
        EXPECT_TRUE(InfosGen.ListeFichierRecent.isEmpty());
    }
}

// A save of an already named file writes over it and keeps the previous file with a "~" suffix.
TEST_F(FicheAppTest, EnregistrerEcritLeFichierOuvert)
{
    const QString chemin = CreerFichierFrais(QStringLiteral("Martin.vrn"));
    ASSERT_TRUE(fiche->OuvrirFichierInfos(chemin));
    Infos.Salarie.Nom = QStringLiteral("Martin-Durand");
    // Setting the flag is what enables the save button.
    DefinirModification(true);
    EXPECT_TRUE(fiche->EnregistrerFichier->isEnabled());

    // Ctrl+S is the menu item's shortcut; opening the "Fichier" menu copies the save button's state.
    fiche->mnuFichierClick();
    EXPECT_TRUE(fiche->mnuEnregistrerFichier->isEnabled());
    EXPECT_EQ(fiche->mnuEnregistrerFichier->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    fiche->mnuEnregistrerFichier->trigger();

    // No file dialog: the open name is reused.
    EXPECT_TRUE(reponses.DemandesFichiers().isEmpty()) << "the open name is used";
    EXPECT_FALSE(Infos.Modifier);
    EXPECT_FALSE(fiche->EnregistrerFichier->isEnabled());
    // Reopening the menu after the save copies the now-disabled state.
    fiche->mnuFichierClick();
    EXPECT_FALSE(fiche->mnuEnregistrerFichier->isEnabled());
    EXPECT_EQ(LireSalarie(chemin), QStringLiteral("Martin-Durand"));
    EXPECT_TRUE(QFileInfo::exists(chemin + QLatin1Char('~'))) << "the previous file is kept as a backup";
}

// The item must follow later changes even when the menu is not opened again; otherwise Ctrl+S
// would stay disabled after a first look at the menu.
TEST_F(FicheAppTest, CtrlSEnregistreApresUnCoupDOeilAuMenuFichier)
{
    const QString chemin = CreerFichierFrais(QStringLiteral("Martin.vrn"));
    ASSERT_TRUE(fiche->OuvrirFichierInfos(chemin));
    // The menu opened with nothing to save shows the item disabled...
    emit fiche->mnuFichier->aboutToShow();
    EXPECT_FALSE(fiche->mnuEnregistrerFichier->isEnabled());
    emit fiche->mnuFichier->aboutToHide();
    // ...and a change made after it is still saved by the shortcut.
    Infos.Salarie.Nom = QStringLiteral("Martin-Durand");
    DefinirModification(true);
    // Setting the flag enabled the item again without the menu being reopened.
    EXPECT_TRUE(fiche->mnuEnregistrerFichier->isEnabled());
    fiche->mnuEnregistrerFichier->trigger();
    EXPECT_FALSE(Infos.Modifier);
    EXPECT_EQ(LireSalarie(chemin), QStringLiteral("Martin-Durand"));
}

// "Save as" writes the new file, locks it and releases the old one. It puts the new name first in
// the recent list, ahead of the old one.
TEST_F(FicheAppTest, EnregistrerSousChangeDeFichier)
{
    const QString ancien = CreerFichierFrais(QStringLiteral("Martin.vrn"));
    ASSERT_TRUE(fiche->OuvrirFichierInfos(ancien));
    // The old name is already listed, so the list becomes {new, old}.
    fiche->AjouterFichierRecent(ancien);
    const QString nouveau = Chemin(QStringLiteral("Copie.vrn"));
    reponses.AjouterNomFichier(nouveau);
    fiche->mnuEnregistrerFichierSousClick();

    ASSERT_EQ(reponses.DemandesFichiers().size(), 1);
    const TDemandeFichier& demande = reponses.DemandesFichiers().first();
    EXPECT_EQ(demande.Type, TTypeDialogueFichier::Enregistrer);
    EXPECT_EQ(demande.Titre, QStringLiteral("Enregistrer le fichier"));
    // The dialog proposes the bare file name, with no folder.
    EXPECT_EQ(demande.NomFichier, QStringLiteral("Martin.vrn"));
    EXPECT_EQ(demande.Filtre, QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn"));

    EXPECT_EQ(fiche->NomFichierEnCours(), nouveau);
    EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Vornelle v2.1 [Copie.vrn]"));
    EXPECT_EQ((InfosGen.ListeFichierRecent), (QStringList{nouveau, ancien}));
    EXPECT_TRUE(Libre(ancien)) << "the previous file is released";
    EXPECT_FALSE(Libre(nouveau)) << "the new file is held";
    EXPECT_EQ(LireSalarie(nouveau), QStringLiteral("Martin"));
}

// Choosing the open file's own path is a plain save: its own lock raises no in-use warning.
TEST_F(FicheAppTest, EnregistrerSousLeFichierOuvertEstUnEnregistrementOrdinaire)
{
    const QString chemin = CreerFichierFrais(QStringLiteral("Martin.vrn"));
    ASSERT_TRUE(fiche->OuvrirFichierInfos(chemin));
    Infos.Salarie.Nom = QStringLiteral("Martin bis");
    DefinirModification(true);
    reponses.AjouterNomFichier(chemin);
    EXPECT_TRUE(fiche->EnregistrerFichierInfos(QString()));
    EXPECT_TRUE(reponses.Messages().isEmpty()) << "no in-use warning for the open file itself";
    EXPECT_FALSE(Infos.Modifier);
    EXPECT_FALSE(Libre(chemin));
    EXPECT_EQ(LireSalarie(chemin), QStringLiteral("Martin bis"));
}

// Each refused save must leave everything as it was before the attempt.
TEST_F(FicheAppTest, EnregistrementRefuseLaisseToutCommeAvant)
{
    const QString ancien = CreerFichierFrais(QStringLiteral("Martin.vrn"));
    const QString tenu = CreerFichierFrais(QStringLiteral("Tenu.vrn"), QStringLiteral("Autre"));
    ASSERT_TRUE(fiche->OuvrirFichierInfos(ancien));
    fiche->AjouterFichierRecent(ancien);
    Infos.Salarie.Nom = QStringLiteral("Changé");
    DefinirModification(true);
    TVerrouExterne verrou(tenu);
    ASSERT_TRUE(verrou.Pris());

    // The state after any refusal: still modified, same name and caption, the same recent list,
    // the old file still locked, and its content on disk still "Martin".
    const auto verifierInchange = [&]() {
        EXPECT_TRUE(Infos.Modifier);
        EXPECT_TRUE(fiche->EnregistrerFichier->isEnabled());
        EXPECT_EQ(fiche->NomFichierEnCours(), ancien);
        EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Vornelle v2.1 [Martin.vrn]"));
        EXPECT_EQ(InfosGen.ListeFichierRecent, QStringList{ancien});
        EXPECT_FALSE(Libre(ancien)) << "the open file stays held";
        EXPECT_EQ(LireSalarie(ancien), QStringLiteral("Martin"));
    };

    {
        SCOPED_TRACE("a file that another program holds");
        // The chosen target is locked by another holder, so the save is refused before anything is
        // written.
        reponses.AjouterNomFichier(tenu);
        EXPECT_FALSE(fiche->EnregistrerFichierInfos(QString()));
        ASSERT_EQ(reponses.Messages().size(), 1);
        EXPECT_TRUE(reponses.Messages().first().Texte.contains(QStringLiteral("en cours d'utilisation")));
        verifierInchange();
        EXPECT_EQ(LireSalarie(tenu), QStringLiteral("Autre"));
    }
    {
        SCOPED_TRACE("a write that fails before the new file replaces anything");
        reponses.Vider();
        const QString nouveau = Chemin(QStringLiteral("Nouveau.vrn"));
        // The hook runs before the new file replaces anything; throwing there stands for a failed
        // write. The previous hook is returned and put back at once, so later saves are not
        // affected.
        const auto precedent = DefinirCrochetAvantRemplacement(
            [](const QString& fichier) { throw EErreurFichier(fichier, QStringLiteral("disque plein")); });
        reponses.AjouterNomFichier(nouveau);
        EXPECT_FALSE(fiche->EnregistrerFichierInfos(QString()));
        DefinirCrochetAvantRemplacement(precedent);
        ASSERT_EQ(reponses.Messages().size(), 1);
        EXPECT_TRUE(reponses.Messages().first().Texte.contains(QStringLiteral("n'a pas pu être enregistré")));
        verifierInchange();
        // A failed write to a new name leaves no file behind.
        EXPECT_FALSE(QFileInfo::exists(nouveau));
    }
    {
        SCOPED_TRACE("the same failure when saving the open file itself");
        reponses.Vider();
        const auto precedent = DefinirCrochetAvantRemplacement(
            [](const QString& fichier) { throw EErreurFichier(fichier, QStringLiteral("disque plein")); });
        // No name is asked for the open file, and the same failure leaves the file on disk
        // unchanged.
        fiche->EnregistrerFichierClick();
        DefinirCrochetAvantRemplacement(precedent);
        ASSERT_EQ(reponses.Messages().size(), 1);
        verifierInchange();
    }
    {
        SCOPED_TRACE("a name without the expense-file extension");
        reponses.Vider();
        // A name without ".vrn" is refused before anything is written.
        reponses.AjouterNomFichier(Chemin(QStringLiteral("Martin.txt")));
        EXPECT_FALSE(fiche->EnregistrerFichierInfos(QString()));
        EXPECT_EQ(reponses.TextesMessages(),
                  QStringList{QStringLiteral("L'enregistrement a échoué. Vérifiez l'extension du fichier !")});
        EXPECT_FALSE(QFileInfo::exists(Chemin(QStringLiteral("Martin.txt"))));
        verifierInchange();
    }
    {
        SCOPED_TRACE("the dialog cancelled");
        reponses.Vider();
        // A cancelled dialog shows no message and changes nothing.
        reponses.AjouterAnnulationFichier();
        EXPECT_FALSE(fiche->EnregistrerFichierInfos(QString()));
        EXPECT_TRUE(reponses.Messages().isEmpty());
        verifierInchange();
    }
}

TEST_F(FicheAppTest, NomsProposesSurs)
{
    const struct
    {
        QString Nom;
        QString Attendu;
    } cas[] = {
        {QStringLiteral("Martin"), QStringLiteral("Martin.vrn")},
        {QStringLiteral("  Dupont & Fils  "), QStringLiteral("Dupont & Fils.vrn")},
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("_.._etc_passwd.vrn")},
        {QStringLiteral(" - .cache"), QStringLiteral("cache.vrn")},
        {QStringLiteral("a/b\nc"), QStringLiteral("a_b_c.vrn")},
        {QStringLiteral("Durand \"Jo\", Paul"), QStringLiteral("Durand _Jo_, Paul.vrn")},
        {QStringLiteral("\"Jo\""), QStringLiteral("_Jo_.vrn")},
        {QStringLiteral("a\\b:c*d?e<f>g|h"), QStringLiteral("a_b_c_d_e_f_g_h.vrn")},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NomFichierPropose(c.Nom, QStringLiteral("vrn")), c.Attendu) << c.Nom.toStdString();

    // 300 "é" take 600 bytes in UTF-8. The proposal is cut to at most 200 bytes, plus the 4 of
    // ".vrn".
    const QString propose = NomFichierPropose(QString(300, QChar(0xE9)), QStringLiteral("vrn"));
    EXPECT_LE(propose.toUtf8().size(), 200 + 4);
    EXPECT_TRUE(propose.endsWith(QStringLiteral(".vrn")));
}

// A file dialog reads a name holding quotes as a list of names: the names proposed from the employee
// and the company hold none, so that the file written is the name the dialog showed.
TEST_F(FicheAppTest, NomsAGuillemetsEnregistresSousLeNomPropose)
{
    const QString nom = QStringLiteral("Durand \"Jo\", Paul");
    const QString chemin = CreerFichierFrais(QStringLiteral("Durand.vrn"), nom, QStringLiteral("Orvask \"SA\""));
    ASSERT_TRUE(fiche->OuvrirFichierInfos(chemin));
    // The answer accepts the name the dialog proposes, so the file written is exactly that name.
    reponses.AjouterNomPropose();
    // This is the quote example in practice: the employee's name holds quotes, so its proposed
    // name has them turned to "_".
    fiche->mnuEnregistrerFichierSous->trigger();
    ASSERT_EQ(reponses.DemandesFichiers().size(), 1);
    EXPECT_EQ(reponses.DemandesFichiers().first().NomFichier, QStringLiteral("Durand _Jo_, Paul.vrn"));
    const QString ecrit = Chemin(QStringLiteral("Durand _Jo_, Paul.vrn"));
    EXPECT_EQ(fiche->NomFichierEnCours(), ecrit);
    EXPECT_EQ(LireSalarie(ecrit), nom) << "the name itself is kept";

    // The group choice is stubbed to take only the company, so the export asks nothing.
    fiche->ChoisirGroupesParametres = [](const QString&, const QString&, TFichierParam& param) {
        param.SelectEntreprise = true;
        param.SelectComptes = param.SelectDepenses = param.SelectAnalytique = param.SelectSaisie = false;
        return true;
    };
    // The export proposes its name in this folder, so the file lands in the test folder.
    InfosGen.RepertoireInstall = dossier.path();
    reponses.AjouterNomPropose();
    EXPECT_TRUE(fiche->ExporterFichierParametrage());
    ASSERT_EQ(reponses.DemandesFichiers().size(), 2);
    EXPECT_EQ(reponses.DemandesFichiers().last().NomFichier, Chemin(QStringLiteral("Orvask _SA_.pvrn")));
    // Exactly three files, so nothing was written under a name holding quotes.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("Durand _Jo_, Paul.vrn"), QStringLiteral("Durand.vrn"),
                           QStringLiteral("Orvask _SA_.pvrn")}));
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

// Closing a modified file asks once. "Yes" saves and closes, "No" closes without saving, and
// "Cancel" keeps the file open and unsaved.
TEST_F(FicheAppTest, FermerDemandeDEnregistrer)
{
    const struct
    {
        int Reponse;
        bool Accueil;
        QString Salarie; ///< as stored afterwards
    } cas[] = {
        {IDYES, true, QStringLiteral("Changé")},
        {IDNO, true, QStringLiteral("Martin")},
        {IDCANCEL, false, QStringLiteral("Martin")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Reponse);
        const QString chemin = CreerFichierFrais(QStringLiteral("Martin.vrn"));
        reponses.Vider();
        ASSERT_TRUE(fiche->OuvrirFichierInfos(chemin));
        Infos.Salarie.Nom = QStringLiteral("Changé");
        DefinirModification(true);
        reponses.AjouterReponse(c.Reponse);
        fiche->mnuFermerFichierClick();
        EXPECT_EQ(reponses.TextesMessages(), QStringList{QuestionEnregistrer});
        EXPECT_EQ(fiche->PageAccueilAffichee(), c.Accueil);
        EXPECT_EQ(fiche->FichierSaisie()->FichierOuvert(), !c.Accueil);
        EXPECT_EQ(fiche->windowTitle(),
                  c.Accueil ? QStringLiteral("Vornelle v2.1") : QStringLiteral("Vornelle v2.1 [Martin.vrn]"));
        EXPECT_EQ(LireSalarie(chemin), c.Salarie);
        // After a cancel the file is still open: it is closed without changes so that the next
        // case starts from the entry page.
        if (!c.Accueil) {
            DefinirModification(false);
            fiche->mnuFermerFichierClick();
            ASSERT_TRUE(fiche->PageAccueilAffichee());
        }
    }
    {
        // Reopens the file the last case left, now unchanged.
        SCOPED_TRACE("without changes nothing is asked");
        reponses.Vider();
        ASSERT_TRUE(fiche->OuvrirFichierInfos(Chemin(QStringLiteral("Martin.vrn"))));
        fiche->mnuFermerFichierClick();
        EXPECT_TRUE(reponses.Messages().isEmpty());
        EXPECT_TRUE(fiche->PageAccueilAffichee());
    }
}

// The list is newest first and capped at five. A name added again moves to the front.
TEST_F(FicheAppTest, ListeDesFichiersRecents)
{
    QStringList noms;
    for (int i = 1; i <= 6; ++i)
        noms << Chemin(QStringLiteral("F%1.vrn").arg(i));
    for (const QString& nom : noms)
        fiche->AjouterFichierRecent(nom);
    // F6 down to F2; F1 fell off when the sixth was added.
    EXPECT_EQ(InfosGen.ListeFichierRecent, (QStringList{noms[5], noms[4], noms[3], noms[2], noms[1]}));

    // F3 moves to the front, and the others keep their order.
    fiche->AjouterFichierRecent(noms[2]);
    EXPECT_EQ(InfosGen.ListeFichierRecent, (QStringList{noms[2], noms[5], noms[4], noms[3], noms[1]}));

    // Linux names differ by their case: two files.
    InfosGen.ListeFichierRecent = {Chemin(QStringLiteral("a.vrn"))};
    fiche->AjouterFichierRecent(Chemin(QStringLiteral("A.vrn")));
    EXPECT_EQ(InfosGen.ListeFichierRecent,
              (QStringList{Chemin(QStringLiteral("A.vrn")), Chemin(QStringLiteral("a.vrn"))}));

    // A list read whole from the settings is cut to five at the next addition only.
    InfosGen.ListeFichierRecent = noms + QStringList{Chemin(QStringLiteral("F7.vrn"))};
    fiche->AjouterFichierRecent(Chemin(QStringLiteral("F8.vrn")));
    EXPECT_EQ(InfosGen.ListeFichierRecent.size(), 5);
    EXPECT_EQ(InfosGen.ListeFichierRecent.first(), Chemin(QStringLiteral("F8.vrn")));

    // Switched off: emptied, nothing recorded; switched on again: an empty list.
    fiche->mnuGarderHistoriqueFichierRecentClick();
    EXPECT_FALSE(InfosGen.UtiliserHistoriqueFichierRecent);
    EXPECT_TRUE(InfosGen.ListeFichierRecent.isEmpty());
    fiche->AjouterFichierRecent(noms[0]);
    EXPECT_TRUE(InfosGen.ListeFichierRecent.isEmpty());
    // Opening the options menu copies the setting to the item's check mark.
    fiche->mnuOptionClick();
    EXPECT_FALSE(fiche->mnuGarderHistoriqueFichierRecent->isChecked());
    fiche->mnuGarderHistoriqueFichierRecentClick();
    EXPECT_TRUE(InfosGen.UtiliserHistoriqueFichierRecent);
    EXPECT_TRUE(InfosGen.ListeFichierRecent.isEmpty());
}

// Building the popup drops the missing names from the list. It shows one item per remaining file,
// then a separator and "Ouvrir un autre fichier...".
TEST_F(FicheAppTest, MenuDesFichiersRecents)
{
    QDir(dossier.path()).mkpath(QStringLiteral("Un dossier au nom assez long pour être raccourci/Notes"));
    const QString long_ =
        CreerFichierFrais(QStringLiteral("Un dossier au nom assez long pour être raccourci/Notes/Martin & Fils.vrn"));
    const QString court = CreerFichierFrais(QStringLiteral("Court.vrn"));
    const QString balise = CreerFichierFrais(QStringLiteral("<b>gras.vrn"));
    InfosGen.ListeFichierRecent = {Chemin(QStringLiteral("Parti1.vrn")),
                                   Chemin(QStringLiteral("Parti2.vrn")),
                                   long_,
                                   Chemin(QStringLiteral("Parti3.vrn")),
                                   court,
                                   balise};
    fiche->PopupFichierExistantPopup();
    // Built twice: five items, not ten, so the first build's items were removed.
    fiche->PopupFichierExistantPopup(); // built again: the previous items go

    // Two missing names in a row are both pruned.
    EXPECT_EQ(InfosGen.ListeFichierRecent, (QStringList{long_, court, balise}));
    const QList<QAction*> items = fiche->PopupFichierExistant->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[3], fiche->popSeparateurFichierExistant);
    EXPECT_EQ(items[4], fiche->popOuvrirAutreFichierExistant);
    EXPECT_EQ(items[4]->text(), QStringLiteral("Ouvrir un autre fichier..."));
    for (int i = 0; i < 3; ++i) {
        // Each item's tag is its index in the recent list.
        EXPECT_EQ(LireTag(items[i]), i);
        EXPECT_EQ(items[i]->text(), TexteMenu(RaccourcirChemin(InfosGen.ListeFichierRecent[i], 60)));
        EXPECT_LE(TexteSansAccelerateur(items[i]->text()).size(), 60);
    }
    // "&" is doubled so that it shows as a character instead of marking an accelerator.
    EXPECT_TRUE(items[0]->text().endsWith(QStringLiteral("Martin && Fils.vrn"))) << items[0]->text().toStdString();
    EXPECT_EQ(TexteSansAccelerateur(items[0]->text()), RaccourcirChemin(long_, 60));

    // Choosing an item opens its file and puts it first.
    items[1]->trigger();
    EXPECT_EQ(fiche->NomFichierEnCours(), court);
    EXPECT_EQ(InfosGen.ListeFichierRecent.first(), court);
}

// With the history off, an empty list, or only missing files, the "open" command goes straight to
// the file dialog.
TEST_F(FicheAppTest, FichierExistantSansListeOuvreLeDialogue)
{
    const QString chemin = CreerFichierFrais(QStringLiteral("Martin.vrn"));
    const struct
    {
        bool Historique;
        QStringList Liste;
    } cas[] = {
        {false, {chemin}},
        {true, {}},
        {true, {Chemin(QStringLiteral("Parti.vrn"))}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Liste.join(QLatin1Char(',')).toStdString());
        reponses.Vider();
        InfosGen.UtiliserHistoriqueFichierRecent = c.Historique;
        InfosGen.ListeFichierRecent = c.Liste;
        reponses.AjouterAnnulationFichier();
        fiche->OuvrirFichierExistantClick();
        ASSERT_EQ(reponses.DemandesFichiers().size(), 1);
        EXPECT_EQ(reponses.DemandesFichiers().first().Titre, QStringLiteral("Ouvrir un fichier"));
        EXPECT_TRUE(fiche->PageAccueilAffichee());
    }
    {
        SCOPED_TRACE("a listed file exists: the menu of recent files drops down");
        reponses.Vider();
        InfosGen.UtiliserHistoriqueFichierRecent = true;
        InfosGen.ListeFichierRecent = {chemin};
        bool ouvert = false;
        // The popup blocks while shown, so the first item is chosen from a timer queued when it
        // appears.
        QObject::connect(fiche->PopupFichierExistant, &QMenu::aboutToShow, fiche.get(), [&]() {
            ouvert = true;
            QTimer::singleShot(0, fiche->PopupFichierExistant, [&]() {
                fiche->PopupFichierExistant->actions().first()->activate(QAction::Trigger);
                fiche->PopupFichierExistant->close();
            });
        });
        fiche->OuvrirFichierExistantClick();
        EXPECT_TRUE(ouvert);
        EXPECT_TRUE(reponses.DemandesFichiers().isEmpty());
        EXPECT_EQ(fiche->NomFichierEnCours(), chemin);
    }
}

// Dropped names are tried in order: a missing one is reported, and the first that opens is kept.
// The rest are left alone, so the second file stays unlocked.
TEST_F(FicheAppTest, FichiersDeposes)
{
    const QString premier = CreerFichierFrais(QStringLiteral("Premier.vrn"));
    const QString second = CreerFichierFrais(QStringLiteral("Second.vrn"));
    EXPECT_TRUE(fiche->OuvrirFichiersDeposes({Chemin(QStringLiteral("Absent.vrn")), premier, second}));
    EXPECT_EQ(fiche->NomFichierEnCours(), premier);
    EXPECT_EQ(InfosGen.ListeFichierRecent, QStringList{premier});
    EXPECT_EQ(reponses.Messages().size(), 1) << "the missing file is told";
    EXPECT_TRUE(Libre(second));

    // On the entry page drops are refused.
    EXPECT_FALSE(fiche->acceptDrops());
    QMimeData donnees;
    donnees.setUrls({QUrl::fromLocalFile(second)});
    QDragEnterEvent entree(QPoint(10, 10), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fiche.get(), &entree);
    EXPECT_FALSE(entree.isAccepted());

    // On the home page only local files are taken, in order.
    DefinirModification(false);
    fiche->mnuFermerFichierClick();
    ASSERT_TRUE(fiche->acceptDrops());
    QMimeData melange;
    // One local file is enough for the drag to be accepted; the remote address is skipped.
    melange.setUrls({QUrl(QStringLiteral("https://exemple.fr/Premier.vrn")), QUrl::fromLocalFile(second)});
    QDragEnterEvent entreeMelange(QPoint(10, 10), Qt::CopyAction, &melange, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fiche.get(), &entreeMelange);
    EXPECT_TRUE(entreeMelange.isAccepted());
    QDropEvent depot(QPointF(10, 10), Qt::CopyAction, &melange, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fiche.get(), &depot);
    EXPECT_TRUE(depot.isAccepted());
    // Lets any work queued by the drop run before the open file is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(fiche->NomFichierEnCours(), second);

    QMimeData distant;
    distant.setUrls({QUrl(QStringLiteral("https://exemple.fr/Premier.vrn"))});
    DefinirModification(false);
    fiche->mnuFermerFichierClick();
    QDragEnterEvent entreeDistante(QPoint(10, 10), Qt::CopyAction, &distant, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fiche.get(), &entreeDistante);
    // Only remote addresses: the drag is refused.
    EXPECT_FALSE(entreeDistante.isAccepted());
}

// Creation uses the wizard function. Without one, the create command is disabled once the home
// page is shown again.
TEST_F(FicheAppTest, CreationParLAssistant)
{
    EXPECT_TRUE(fiche->CreerNouveauFichier->isEnabled()) << "the wizard is wired";
    EXPECT_TRUE(fiche->mnuCreerNouveauFichier->isEnabled());
    fiche->AssistantCreation = nullptr;
    fiche->AfficherPageAccueil();
    EXPECT_FALSE(fiche->CreerNouveauFichier->isEnabled()) << "no wizard, no creation";

    bool confirme = false;
    // The stub fills the employee, month 2 and year 2011, and returns `confirme`, so both outcomes
    // can be tried.
    fiche->AssistantCreation = [&](SmallInt& mois, QString& annee) {
        Infos.Salarie.Nom = QStringLiteral("Lefèvre");
        mois = 2;
        annee = QStringLiteral("2011");
        return confirme;
    };
    fiche->AfficherPageAccueil();
    EXPECT_TRUE(fiche->CreerNouveauFichier->isEnabled());

    // As the program's start does: nothing is counted without the identity and the store.
    IdentiteApplication.NomApplication = QStringLiteral("VornelleTestCreation");
    // Gives the counters an identity and a store, as the program's start does, so that a creation
    // can be counted.
    InitialiserCompteursUtilisation();
    TCompteursUtilisation avant;
    LireCompteursUtilisation(avant);
    // The wizard declined: no file is created and the entry page stays.
    EXPECT_FALSE(fiche->CreerFichierInfos());
    EXPECT_TRUE(fiche->PageAccueilAffichee());

    confirme = true;
    fiche->CreerNouveauFichier->click();
    ASSERT_FALSE(fiche->PageAccueilAffichee());
    TCompteursUtilisation apres;
    LireCompteursUtilisation(apres);
    // The refused attempt did not count; the confirmed one added exactly 1.
    EXPECT_EQ(apres.NC, avant.NC + 1) << "only the confirmed creation counts";
    ASSERT_EQ(Infos.TabVornelle.size(), 1);
    EXPECT_EQ(Infos.TabVornelle.first().MoisSaisie, 2);
    EXPECT_EQ(Infos.TabVornelle.first().AnneeSaisie, QStringLiteral("2011"));
    EXPECT_TRUE(Infos.Modifier);
    // A created file has no name yet, so the caption has no file part.
    EXPECT_TRUE(fiche->NomFichierEnCours().isEmpty());
    EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Vornelle v2.1"));

    // The first save asks for a name, proposing the employee's.
    reponses.AjouterNomFichier(Chemin(QStringLiteral("Lefèvre.vrn")));
    fiche->EnregistrerFichierClick();
    ASSERT_EQ(reponses.DemandesFichiers().size(), 1);
    EXPECT_EQ(reponses.DemandesFichiers().first().NomFichier, QStringLiteral("Lefèvre.vrn"));
    EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Vornelle v2.1 [Lefèvre.vrn]"));
    EXPECT_FALSE(Infos.Modifier);
    EXPECT_EQ(LireSalarie(Chemin(QStringLiteral("Lefèvre.vrn"))), QStringLiteral("Lefèvre"));
}

// The import takes only the chosen groups and marks the file modified. The export writes the
// chosen file and leaves the flag alone. Both need the group-choice function.
TEST_F(FicheAppTest, ImportEtExportDeParametrage)
{
    const QString source =
        CreerFichierFrais(QStringLiteral("Modele.vrn"), QStringLiteral("Modèle"), QStringLiteral("Société Importée"));
    const QString chemin = CreerFichierFrais(QStringLiteral("Martin.vrn"));
    ASSERT_TRUE(fiche->OuvrirFichierInfos(chemin));
    EXPECT_TRUE(fiche->mnuImporterFichierParametrage->isEnabled()) << "the group choice is wired";
    // With no group choice, the import item is disabled once the menus are refreshed.
    fiche->ChoisirGroupesParametres = nullptr;
    fiche->ActiverMenus();
    EXPECT_FALSE(fiche->mnuImporterFichierParametrage->isEnabled()) << "no group choice, no import";

    QStringList choix;
    bool confirme = true;
    // The stub records "caption:file name" for each call, selects only the company, and returns
    // `confirme`.
    fiche->ChoisirGroupesParametres = [&](const QString& caption, const QString& fichier, TFichierParam& param) {
        choix << caption + QLatin1Char(':') + QFileInfo(fichier).fileName();
        param.SelectEntreprise = true;
        param.SelectComptes = param.SelectDepenses = param.SelectAnalytique = param.SelectSaisie = false;
        return confirme;
    };
    fiche->ActiverMenus();
    EXPECT_TRUE(fiche->mnuImporterFichierParametrage->isEnabled());

    // Import: only the chosen group, the file marked modified, no parameter file kept.
    reponses.AjouterNomFichier(source);
    // Only the company comes from the source; the employee stays "Martin".
    EXPECT_TRUE(fiche->ImporterFichierParametrage());
    EXPECT_EQ(reponses.DemandesFichiers().last().Titre, QStringLiteral("Importer les paramètres"));
    EXPECT_EQ(reponses.DemandesFichiers().last().Filtre,
              QStringLiteral("Fichier de paramétrage (*.pvrn;*.vrn)|*.pvrn;*.vrn"));
    EXPECT_EQ(reponses.DemandesFichiers().last().ExtensionDefaut, QStringLiteral("pvrn"));
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Société Importée"));
    EXPECT_EQ(Infos.Salarie.Nom, QStringLiteral("Martin"));
    EXPECT_TRUE(Infos.Modifier);
    // The parameter file is closed after the import, so the source is no longer locked.
    EXPECT_FALSE(fiche->FichierParam()->FichierOuvert());
    EXPECT_TRUE(Libre(source));

    // A failed import holds nothing and changes nothing.
    const QString abime = Chemin(QStringLiteral("Abime.pvrn"));
    {
        QFile f(abime);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Unreadable bytes: the import fails and closes the file again.
        f.write("x\x01 abîmé");
    }
    reponses.AjouterNomFichier(abime);
    EXPECT_FALSE(fiche->ImporterFichierParametrage());
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Société Importée"));
    EXPECT_FALSE(fiche->FichierParam()->FichierOuvert());

    // Export: the company's name proposed in the parameter folder; the file chosen is written, the
    // expense file's modified flag is left alone.
    const QString exporte = Chemin(QStringLiteral("Export.pvrn"));
    // Cleared so that the check below shows that the export does not set the flag.
    DefinirModification(false);
    reponses.AjouterNomFichier(exporte);
    EXPECT_TRUE(fiche->ExporterFichierParametrage());
    const TDemandeFichier& demande = reponses.DemandesFichiers().last();
    EXPECT_EQ(demande.Titre, QStringLiteral("Exporter les paramètres"));
    EXPECT_EQ(demande.NomFichier, Chemin(QStringLiteral("Société Importée.pvrn")));
    EXPECT_EQ(demande.Filtre, QStringLiteral("Fichier de paramétrage (*.pvrn)|*.pvrn"));
    EXPECT_FALSE(Infos.Modifier);
    EXPECT_TRUE(Libre(exporte));
    // The export's choice gets an empty file name, while the imports get the file picked.
    EXPECT_EQ(choix, (QStringList{QStringLiteral("Importer:Modele.vrn"), QStringLiteral("Importer:Abime.pvrn"),
                                  QStringLiteral("Exporter:")}));
    {
        // The exported file is read into cleared data to check its content, and the working data
        // is restored afterwards.
        const StructInfos sauve = Infos;
        TFichierParam lecture;
        RazInfos();
        ASSERT_TRUE(lecture.OuvrirFichierComplet(exporte, false));
        EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Société Importée"));
        Infos = sauve;
    }

    // No company name: nothing proposed. Cancelled choice: no dialog.
    Infos.Entreprise.RaisonSociale.clear();
    reponses.AjouterAnnulationFichier();
    EXPECT_FALSE(fiche->ExporterFichierParametrage());
    EXPECT_TRUE(reponses.DemandesFichiers().last().NomFichier.isEmpty());
    const int demandes = int(reponses.DemandesFichiers().size());
    // A declined group choice stops the export before any file dialog opens.
    confirme = false;
    EXPECT_FALSE(fiche->ExporterFichierParametrage());
    EXPECT_EQ(reponses.DemandesFichiers().size(), demandes);
}
