/*
 * Tests the parameter-file group choice (`ChoisirParametres` and `TFicheSelectParam`), the
 * parameter-file editor `TFicheModifFichierParam`, and a first export from a new user's main
 * window. Each modal dialog is driven by a `QuandModal` callback, and the `reponses` fake supplies
 * scripted answers to message boxes and file dialogs while recording what was asked. Both must be
 * queued before the click or trigger that opens the dialog, because the code under test blocks in
 * it. Files are written into the fixture's folder through `Chemin`, then read back with
 * `TFichierParam` to check what was saved.
 */
#include "ModifFichierParam.h"
#include "SelectParam.h"

#include "../ui/AideControles.h"
#include "AideCodesAnalytiques.h"
#include "AideFicheApp.h"
#include "AideFichesModales.h"
#include "AssistantCreation.h"
#include "Def.h"
#include "DonneesDefaut.h"
#include "Fiches.h"
#include "Fichier.h"
#include "FichierApp.h"
#include "FocusBtn.h"
#include "Messages.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupes.h"
#include "ReglesAssistant.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include <gtest/gtest.h>

namespace
{
constexpr int ResultatOK = 1;
// All five groups checked. This is the full selection used for exports and for files written with
// every section.
const TSelectionParametres Tous{true, true, true, true, true};

// The save question that the editor asks on close, Escape, open and similar actions when
// `FModifierSaisie` is set. The tests expect it as the only message.
QString QuestionEnregistrer()
{
    return QStringLiteral("Voulez-vous enregistrer le paramétrage ?");
}
} // namespace

// Adds to the parameter-dialog fixture a writer for hidden-from-users files and a scripted answer
// to the group choice.
class FichierParametrage : public FichesParametresTest
{
protected:
    /// A parameter file holding the company "Orvask SA" and its clients, hidden from the users, with
    /// the groups of `selection`.
    QString EcrireParametrage(const QString& nom, const TSelectionParametres& selection)
    {
        // The lambda runs before the file is written, so every file made here carries the hidden
        // flag. The open tests then see it back on the editor's checkbox.
        return FichesParametresTest::EcrireParametrage(nom, selection, [] { Infos.MasquerParamUtilisateur = true; });
    }

    /// Answers the next group choice with `selection` ("Valider"), or cancels it.
    static void RepondreChoix(std::optional<TSelectionParametres> selection)
    {
        // Registered for the next `TFicheSelectParam` only, so it must be queued before the click
        // that opens the choice.
        QuandModal<TFicheSelectParam>([selection](TFicheSelectParam& choix) {
            // `std::nullopt` stands for a cancelled choice, as in the "Yes, save cancelled" close
            // case.
            if (!selection) {
                choix.Annuler->click();
                return;
            }
            // The boxes are set before "Valider", because the dialog stores what is checked at
            // that moment.
            choix.DefinirSelection(*selection);
            choix.Valider->click();
        });
    }
};

// ---- Group choice -------------------------------------------------------------------------------------------

TEST_F(FichierParametrage, ChoiceShowsTheFilesSectionsAndStoresOnlyWhenConfirmed)
{
    // Holds only the first and fourth of the five groups. The dialog must show exactly these boxes
    // checked when given this file.
    const QString partiel = EcrireParametrage(QStringLiteral("partiel.pvrn"), {true, false, false, true, false});
    struct Cas
    {
        const char* nom;
        QString fichier;
        TSelectionParametres coches; // the boxes as shown
        bool valider;
    };
    // Value-initialised, so all five booleans are false.
    const TSelectionParametres aucun{};
    // A file that is absent or missing shows every box unchecked. Only the last case confirms, so
    // it is the only one that should change `param`.
    const Cas cas[] = {
        {"no file: every box unchecked", QString(), aucun, false},
        {"file with two groups, cancelled", partiel, {true, false, false, true, false}, false},
        {"missing file, cancelled", Chemin(QStringLiteral("absent.pvrn")), aucun, false},
        {"file with two groups, confirmed", partiel, {true, false, false, true, false}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The exact complement of `partiel`'s groups, so any premature write to `param` shows up
        // as a difference.
        const TSelectionParametres avant{false, true, true, false, true};
        DefinirSelectionParametres(param, avant);
        QuandModal<TFicheSelectParam>([&](TFicheSelectParam& choix) {
            EXPECT_EQ(choix.windowTitle(), QStringLiteral("Importer"));
            // The help context 1107 that the choice dialog must carry.
            EXPECT_EQ(LireContexteAide(&choix), 1107);
            EXPECT_EQ(choix.Selection(), c.coches);
            // The test of the sections has not touched the fields.
            EXPECT_EQ(LireSelectionParametres(param), avant);
            (c.valider ? choix.Valider : choix.Annuler)->click();
        });
        // `ChoisirParametres` returns true only on "Valider". It stores the checked groups into
        // `param` only then; on cancel, `avant` stays.
        EXPECT_EQ(ChoisirParametres(QStringLiteral("Importer"), c.fichier, param), c.valider);
        EXPECT_EQ(LireSelectionParametres(param), c.valider ? c.coches : avant);
        // Whatever the answer, the section test must leave `param` with no open file and
        // `LireSelectSection` off.
        EXPECT_FALSE(param.LireSelectSection);
        EXPECT_FALSE(param.FichierOuvert());
    }
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

TEST_F(FichierParametrage, ChoiceNeedsOneGroupAtLeast)
{
    // The choice opens with no file and so with no box checked. A first "Valider" must be refused
    // with a message and leave `param` as it was, all five groups here.
    QuandModal<TFicheSelectParam>([&](TFicheSelectParam& choix) {
        EXPECT_EQ(choix.size(), QSize(200, 165));
        choix.Valider->click();
        EXPECT_EQ(reponses.TextesMessages(),
                  QStringList{QString::fromUtf16(u"Vous devez cocher au moins un choix. Vérifiez !")});
        EXPECT_EQ(LireSelectionParametres(param), Tous);
        // Checking only the third box (index 2) gives the stored selection `{false, false, true,
        // false, false}` checked below.
        choix.CadreChoixParam->GetButton(2)->setChecked(true);
        choix.Valider->click();
    });
    EXPECT_TRUE(ChoisirParametres(QStringLiteral("Exporter"), QString(), param));
    EXPECT_EQ(LireSelectionParametres(param), (TSelectionParametres{false, false, true, false, false}));
}

// ---- Editor ---------------------------------------------------------------------------------------------------

TEST_F(FichierParametrage, EditorStartsFromDefaultsAndSavesTheChosenGroups)
{
    Infos.Entreprise.RaisonSociale = QStringLiteral("Ancienne");
    Infos.Salarie.Nom = QStringLiteral("Martin");
    // Building the editor resets the settings part of `Infos` (company cleared) but leaves the
    // employee part alone.
    TFicheModifFichierParam editeur(param);
    EXPECT_EQ(editeur.windowTitle(), QString::fromUtf16(u"Fichier de paramétrage"));
    EXPECT_EQ(editeur.size(), QSize(221, 340));
    EXPECT_TRUE(Infos.Entreprise.RaisonSociale.isEmpty());
    EXPECT_EQ(Infos.Salarie.Nom, QStringLiteral("Martin")); // only the settings part is reset
    EXPECT_FALSE(editeur.FModifierSaisie);

    // The company dialog, confirmed, counts as a change.
    QuandModal<TFicheAssistantCreation>([](TFicheAssistantCreation& fiche) {
        TaperChamp(fiche.RaisonSociale, QStringLiteral("Orvask SA"));
        fiche.Valider->click();
    });
    // Opens the assistant queued above. Its confirmation is what sets `FModifierSaisie`.
    editeur.ParamEntreprise->click();
    EXPECT_TRUE(editeur.FModifierSaisie);

    // Saved with the company group only, hidden from the users.
    editeur.MasquerParamUtilisateur->setChecked(true);
    // The choice and the file name are both queued first, because "Enregistrer" asks for the
    // groups and then for the path.
    RepondreChoix(TSelectionParametres{true, false, false, false, false});
    const QString nom = Chemin(QStringLiteral("orvask.pvrn"));
    reponses.AjouterNomFichier(nom);
    editeur.Enregistrer->click();
    EXPECT_FALSE(editeur.FModifierSaisie);
    EXPECT_EQ(editeur.FNomFichier, nom);
    ASSERT_EQ(reponses.DemandesFichiers().size(), 1);
    const TDemandeFichier& demande = reponses.DemandesFichiers()[0];
    EXPECT_EQ(demande.Titre, QStringLiteral("Enregistrer le fichier de paramétrage"));
    EXPECT_EQ(demande.Filtre, QString::fromUtf16(u"Fichier de paramétrage (*.pvrn)|*.pvrn"));
    EXPECT_EQ(demande.ExtensionDefaut, QStringLiteral("pvrn"));

    TFichierParam lecteur;
    TSelectionParametres sections{};
    // Reads back which groups the file holds without loading them. Here only the company group
    // should be found.
    ASSERT_TRUE(TesterSectionsParametres(lecteur, nom, sections));
    EXPECT_EQ(sections, (TSelectionParametres{true, false, false, false, false}));
    // `Infos` is cleared so that the company name and hidden flag checked next can only come from
    // the file.
    RazInfos();
    ASSERT_TRUE(LireFichierParametres(lecteur, nom, false));
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Orvask SA"));
    EXPECT_TRUE(Infos.MasquerParamUtilisateur);
}

// The analytic codes set by an assistive tool in the editor's dialog: a text holding a character that the
// file lacks is refused with the balloon, and the parameter file holds the codes that the list then shows,
// the narrow no-break space written as the no-break space.
TEST_F(FichierParametrage, AnalyticCodesSetByAnAssistiveToolAreSavedAsShown)
{
    TFicheModifFichierParam editeur(param);
    TCodesVusParLOutil vus;
    // Queues the analytic-code dialog as the shared helpers script it. `vus` carries what that run
    // recorded to `VerifierCodesDeLOutil`.
    RepondreCodesParOutil(vus);
    editeur.ListeAnalytique->click();
    VerifierCodesDeLOutil(vus);
    EXPECT_TRUE(editeur.FModifierSaisie);

    RepondreChoix(TSelectionParametres{false, false, false, true, false});
    const QString nom = Chemin(QStringLiteral("analytique.pvrn"));
    reponses.AjouterNomFichier(nom);
    editeur.Enregistrer->click();
    EXPECT_FALSE(editeur.FModifierSaisie);
    QFile fichier(nom);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // The saved file is compressed. Decompressing gives the sectioned text with CRLF line ends
    // checked below.
    const QByteArray document = DecompresserOctets(fichier.readAll());
    // Two codes, counted by `NbS` and listed as `S0`, `S1` in the order the list showed them.
    EXPECT_TRUE(document.contains("[Analytique]\r\nNbS=2\r\nS0=B2\xA0X\r\nS1=A1\r\n")) << document.toStdString();
    // No `'?'` anywhere, so no character of the codes was replaced on writing.
    EXPECT_FALSE(document.contains('?'));
    RazInfos();
    TFichierParam lecteur;
    ASSERT_TRUE(LireFichierParametres(lecteur, nom, false));
    EXPECT_EQ(Infos.Analytique, CodesDeLOutil());
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

TEST_F(FichierParametrage, HideTickAloneIsNoChangeAndCloseAsksNothing)
{
    // Ticking the hide box alone does not set `FModifierSaisie`, so "Fermer" closes without the
    // save question.
    QuandModal<TFicheModifFichierParam>([](TFicheModifFichierParam& editeur) {
        editeur.MasquerParamUtilisateur->setChecked(true);
        EXPECT_FALSE(editeur.FModifierSaisie);
        editeur.Fermer->click();
    });
    // `AfficherFichierParametrage` returns false here, since the editor was closed without a save.
    EXPECT_FALSE(AfficherFichierParametrage(param));
    EXPECT_TRUE(reponses.Messages().isEmpty());
    EXPECT_FALSE(Infos.MasquerParamUtilisateur); // ticked, never saved

    // Escape closes the same way, with Cancel, once the question allows it.
    QuandModal<TFicheModifFichierParam>([&](TFicheModifFichierParam& editeur) {
        EXPECT_EQ(LireContexteAide(&editeur), 1008);
        // The flag is forced on so that Escape goes through the save question. `IDNO` then lets
        // the editor close.
        editeur.FModifierSaisie = true;
        reponses.AjouterReponse(IDNO);
        Taper(&editeur, Qt::Key_Escape);
    });
    EXPECT_FALSE(AfficherFichierParametrage(param));
    EXPECT_EQ(reponses.TextesMessages(), QStringList{QuestionEnregistrer()});
}

TEST_F(FichierParametrage, CloseWithChangesAsksAndACancelledSaveKeepsTheEditorOpen)
{
    struct Cas
    {
        const char* nom;
        int reponse;
        bool sauveAnnulee; // with Yes: the group choice is cancelled
        bool ferme;
    };
    // Cancel keeps the editor open, No closes it, and Yes followed by a cancelled group choice
    // also keeps it open with the changes still pending.
    for (const Cas c : {Cas{"Cancel", IDCANCEL, false, false}, Cas{"No", IDNO, false, true},
                        Cas{"Yes, save cancelled", IDYES, true, false}}) {
        SCOPED_TRACE(c.nom);
        reponses.Vider();
        TFicheModifFichierParam editeur(param);
        // Shown modeless-driven but modal, so `isVisible()` afterwards tells whether "Fermer"
        // closed it.
        editeur.setModal(true);
        editeur.show();
        editeur.FModifierSaisie = true;
        reponses.AjouterReponse(c.reponse);
        if (c.sauveAnnulee)
            RepondreChoix(std::nullopt);
        editeur.Fermer->click();
        EXPECT_EQ(reponses.TextesMessages(), QStringList{QuestionEnregistrer()});
        EXPECT_EQ(editeur.isVisible(), !c.ferme);
        if (c.sauveAnnulee) {
            // Let the pending group choice run out of the test.
            EXPECT_TRUE(editeur.FModifierSaisie);
        }
    }
}

TEST_F(FichierParametrage, OpeningAnotherFileAsksFirstWhenSettingsChanged)
{
    const QString fichier = EcrireParametrage(QStringLiteral("orvask.pvrn"), Tous);
    struct Cas
    {
        const char* nom;
        int reponse;
        bool ouvert; // the file was read
    };
    // Cancel to the question must stop before any open dialog; No must go straight to the open
    // dialog and read the file.
    for (const Cas c : {Cas{"Cancel: no open dialog", IDCANCEL, false}, Cas{"No: opened without saving", IDNO, true}}) {
        SCOPED_TRACE(c.nom);
        reponses.Vider();
        TFicheModifFichierParam editeur(param);
        // Analytic codes set before the open. The file is read with only the first two groups
        // chosen, so these must survive it.
        Infos.Analytique = {QStringLiteral("Chantier 12")};
        editeur.FModifierSaisie = true;
        // A previous name that must stay when the open is cancelled and be replaced when the file
        // is read.
        editeur.FNomFichier = Chemin(QStringLiteral("precedent.pvrn"));
        reponses.AjouterReponse(c.reponse);
        if (c.ouvert) {
            reponses.AjouterNomFichier(fichier);
            RepondreChoix(TSelectionParametres{true, true, false, false, false});
        }
        editeur.Ouvrir->click();
        EXPECT_EQ(reponses.TextesMessages(), QStringList{QuestionEnregistrer()});
        EXPECT_EQ(reponses.DemandesFichiers().size(), c.ouvert ? 1 : 0);
        EXPECT_EQ(editeur.FModifierSaisie, !c.ouvert);
        EXPECT_EQ(Infos.Entreprise.RaisonSociale, c.ouvert ? QStringLiteral("Orvask SA") : QString());
        EXPECT_EQ(Infos.Analytique, ArrayString{QStringLiteral("Chantier 12")}); // not chosen: kept
        EXPECT_EQ(editeur.FNomFichier, c.ouvert ? fichier : Chemin(QStringLiteral("precedent.pvrn")));
        // The checkbox follows the hidden flag written by `EcrireParametrage`, so it is ticked
        // only after a read.
        EXPECT_EQ(editeur.MasquerParamUtilisateur->isChecked(), c.ouvert);
    }
}

TEST_F(FichierParametrage, YesToTheQuestionBeforeAnOpenSavesFirst)
{
    const QString fichier = EcrireParametrage(QStringLiteral("orvask.pvrn"), Tous);
    TFicheModifFichierParam editeur(param);
    Infos.Analytique = {QStringLiteral("Chantier 12")};
    editeur.FModifierSaisie = true;
    // Queued in the order the dialogs come: Yes to the question, the group choice and the save
    // name for the save, then the open dialog's cancel.
    reponses.AjouterReponse(IDYES);
    RepondreChoix(TSelectionParametres{false, false, false, true, false});
    const QString sauve = Chemin(QStringLiteral("chantiers.pvrn"));
    reponses.AjouterNomFichier(sauve);
    // The open goes on once saved; its dialog is then cancelled.
    reponses.AjouterAnnulationFichier();
    editeur.Ouvrir->click();
    EXPECT_FALSE(editeur.FModifierSaisie);
    // A cancelled open dialog clears the name: the next save proposes none.
    EXPECT_TRUE(editeur.FNomFichier.isEmpty());
    RazInfos();
    TFichierParam lecteur;
    ASSERT_TRUE(LireFichierParametres(lecteur, sauve, false));
    EXPECT_EQ(Infos.Analytique, ArrayString{QStringLiteral("Chantier 12")});
    // One save dialog and one open dialog.
    EXPECT_EQ(reponses.DemandesFichiers().size(), 2);
    (void)fichier;
}

TEST_F(FichierParametrage, FailedOpenLeavesSettingsAndModifiedFlag)
{
    // Bytes that cannot be read as a parameter file, so both the section test and the read fail on
    // it.
    QFile abime(Chemin(QStringLiteral("abime.pvrn")));
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write("x\x01\x02 not a stream");
    abime.close();
    for (const bool modifie : {false, true}) {
        SCOPED_TRACE(modifie);
        reponses.Vider();
        TFicheModifFichierParam editeur(param);
        Infos.Entreprise.RaisonSociale = QStringLiteral("En cours");
        editeur.FModifierSaisie = modifie;
        // With pending changes the save question comes first, answered No. That makes three
        // messages instead of two.
        if (modifie)
            reponses.AjouterReponse(IDNO);
        reponses.AjouterNomFichier(abime.fileName());
        // The section test fails too: the choice shows no box checked.
        QuandModal<TFicheSelectParam>([](TFicheSelectParam& choix) {
            // The failed section test gives an all-unchecked choice. One box is ticked so that
            // "Valider" is accepted and the read is attempted.
            EXPECT_EQ(choix.Selection(), TSelectionParametres{});
            choix.CadreChoixParam->GetButton(0)->setChecked(true);
            choix.Valider->click();
        });
        editeur.Ouvrir->click();
        EXPECT_EQ(editeur.FModifierSaisie, modifie);
        EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("En cours"));
        EXPECT_TRUE(editeur.FNomFichier.isEmpty());
        // Two reports of the damaged file: the section test and the reading.
        EXPECT_EQ(reponses.Messages().size(), modifie ? 3 : 2);
    }
}

TEST_F(FichierParametrage, DefaultSettingsAfterConfirmation)
{
    TFicheModifFichierParam editeur(param);
    Infos.Entreprise.RaisonSociale = QStringLiteral("Orvask SA");
    editeur.FNomFichier = Chemin(QStringLiteral("orvask.pvrn"));
    // No to the confirmation leaves both the settings and the modified flag untouched.
    reponses.AjouterReponse(IDNO);
    editeur.ChargerParDefaut->click();
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Orvask SA"));
    EXPECT_FALSE(editeur.FModifierSaisie);
    reponses.AjouterReponse(IDYES);
    editeur.ChargerParDefaut->click();
    EXPECT_TRUE(Infos.Entreprise.RaisonSociale.isEmpty());
    EXPECT_TRUE(editeur.FNomFichier.isEmpty());
    // Loading defaults counts as a change and forgets the file name, so the next save proposes
    // none.
    EXPECT_TRUE(editeur.FModifierSaisie);
    EXPECT_EQ(reponses.TextesMessages(),
              QStringList(2, QString::fromUtf16(u"Etes-vous sûr de vouloir charger le paramétrage par défaut ?")));
}

TEST_F(FichierParametrage, Pictures)
{
    // As the editor shows once every settings dialog is installed.
    const auto aucun = [] { return false; };
    // Each hook is swapped for one returning false only while the editor is built, since the
    // buttons read the hooks at construction. The saved hooks are put back right after for the
    // other tests.
    const auto comptes = std::exchange(TFicheModifFichierParam::AfficherListeComptes, aucun);
    const auto depenses = std::exchange(TFicheModifFichierParam::AfficherListeDepenses, aucun);
    const auto analytique = std::exchange(TFicheModifFichierParam::AfficherListeAnalytique, aucun);
    const auto options = std::exchange(TFicheModifFichierParam::AfficherParamApplication, aucun);
    TFicheModifFichierParam editeur(param);
    TFicheModifFichierParam::AfficherListeComptes = comptes;
    TFicheModifFichierParam::AfficherListeDepenses = depenses;
    TFicheModifFichierParam::AfficherListeAnalytique = analytique;
    TFicheModifFichierParam::AfficherParamApplication = options;
    EXPECT_TRUE(editeur.ListeAnalytique->isEnabled());
    editeur.MasquerParamUtilisateur->setChecked(true);
    ActiverFenetre(&editeur);
    EnregistrerApercu(&editeur, QStringLiteral("fichier-parametrage"));
    // Each caption shows whole on its button (a width measured in whole pixels used to push the last
    // word onto a hidden second line).
    for (TFocusBtn* bouton : {editeur.ParamEntreprise, editeur.ListeComptes, editeur.ListeDepenses,
                              editeur.ListeAnalytique, editeur.ParamApplication}) {
        SCOPED_TRACE(bouton->text().toStdString());
        // Finds the leftmost and rightmost dark pixels (gray below 100) inside a 3-pixel margin.
        // For example, dark pixels from x=20 to x=80 give a span of 60 + 3 = 63, which must reach
        // the caption's advance.
        const QImage image = Image(bouton);
        int gauche = image.width();
        int droite = -1;
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() - 3; ++x)
                if (qGray(image.pixel(x, y)) < 100) {
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                }
        EXPECT_GE(droite - gauche + 3, QFontMetrics(bouton->font()).horizontalAdvance(bouton->text()));
    }

    // Written with the company, accounts and analytic groups, so the pictured choice shows those
    // three boxes checked.
    const QString fichier = EcrireParametrage(QStringLiteral("orvask.pvrn"), {true, true, false, true, false});
    TFicheSelectParam choix(param);
    choix.setWindowTitle(QStringLiteral("Importer"));
    TSelectionParametres sections{};
    // Fills the choice from the file's sections the same way the section test does before the real
    // dialog opens.
    ASSERT_TRUE(TesterSectionsParametres(param, fichier, sections));
    choix.DefinirSelection(sections);
    ActiverFenetre(&choix);
    EnregistrerApercu(&choix, QStringLiteral("selection-parametres"));
}

// ---- A new user ---------------------------------------------------------------------------------------------

/// The main window of a user who never saved anything: a home of its own without "Documents", no settings.
class NouvelUtilisateur : public FicheAppTest
{
protected:
    // `HOME` and `XDG_CONFIG_HOME` point into the temporary home before the base `SetUp`, so the
    // window and the settings it loads see a user with no files.
    void SetUp() override
    {
        ASSERT_TRUE(maison.isValid());
        // Old values kept for `TearDown`. A variable that was unset is saved as an empty array.
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME"})
            anciens.append({variable, qgetenv(variable)});
        qputenv("HOME", maison.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (maison.path() + QStringLiteral("/.config")).toUtf8());
        FicheAppTest::SetUp();
        // The settings as a first start reads them: no file, every folder the default one.
        ChargerParametres();
    }

    void TearDown() override
    {
        // The environment is restored after the window is gone. The dialogs' default folder is
        // cleared so later tests do not inherit the temporary home.
        FicheAppTest::TearDown();
        for (const auto& [variable, valeur] : anciens)
            qputenv(variable, valeur);
        DefinirRepertoireDefautDialogues(QString());
    }

    // Removed with its content when the fixture is destroyed.
    QTemporaryDir maison;
    QList<std::pair<const char*, QByteArray>> anciens;
};

TEST_F(NouvelUtilisateur, PremierExportDuParametrageDansLeDossierProposeParDefaut)
{
    // The default folder lies under a `Documents` that does not exist yet. The export must still
    // propose it and write there.
    const QString defaut = maison.path() + QStringLiteral("/Documents/Vornelle");
    ASSERT_EQ(InfosGen.RepertoireInstall, defaut);
    ASSERT_FALSE(QFileInfo::exists(maison.path() + QStringLiteral("/Documents")));
    ASSERT_TRUE(fiche->OuvrirFichierInfos(CreerFichierFrais(QStringLiteral("Martin.vrn"))));

    // The proposed name accepted as it stands.
    QuandModal<TFicheSelectParam>([](TFicheSelectParam& choix) {
        choix.DefinirSelection(Tous);
        choix.Valider->click();
    });
    // Accepts the file dialog's proposed name as it stands.
    reponses.AjouterNomPropose();
    fiche->mnuExporterFichierParametrage->trigger();
    ASSERT_EQ(reponses.DemandesFichiers().size(), 1);
    const TDemandeFichier& demande = reponses.DemandesFichiers()[0];
    // The proposed name is built from the company name with the `.pvrn` extension.
    const QString attendu = defaut + QStringLiteral("/Orvask SA.pvrn");
    EXPECT_EQ(demande.Repertoire, defaut);
    EXPECT_EQ(demande.NomFichier, attendu);
    EXPECT_EQ(reponses.TextesMessages(), QStringList());
    EXPECT_TRUE(QFileInfo(attendu).isFile());
    TFichierParam lecteur;
    TSelectionParametres sections{};
    ASSERT_TRUE(TesterSectionsParametres(lecteur, attendu, sections));
    EXPECT_EQ(sections, Tous);

    // A folder remembered and then removed is not made again: the export proposes the nearest folder.
    const QString ancien = maison.path() + QStringLiteral("/Partage/Parametres");
    // Only `Partage` exists. The remembered `Parametres` under it does not, and must not be
    // created by the export.
    ASSERT_TRUE(QDir().mkpath(maison.path() + QStringLiteral("/Partage")));
    InfosGen.RepertoireInstall = ancien;
    QuandModal<TFicheSelectParam>([](TFicheSelectParam& choix) {
        choix.DefinirSelection(Tous);
        choix.Valider->click();
    });
    reponses.AjouterNomPropose();
    fiche->mnuExporterFichierParametrage->trigger();
    ASSERT_EQ(reponses.DemandesFichiers().size(), 2);
    EXPECT_EQ(reponses.DemandesFichiers()[1].Repertoire, ancien);
    // The dialog is asked for the remembered folder, but the proposed file lands in its nearest
    // existing parent, `Partage`.
    EXPECT_EQ(reponses.DemandesFichiers()[1].NomFichier, maison.path() + QStringLiteral("/Partage/Orvask SA.pvrn"));
    EXPECT_FALSE(QFileInfo::exists(ancien));
    EXPECT_TRUE(QFileInfo(maison.path() + QStringLiteral("/Partage/Orvask SA.pvrn")).isFile());
    EXPECT_EQ(reponses.TextesMessages(), QStringList());
}
