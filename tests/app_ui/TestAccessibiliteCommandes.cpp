// The main window's commands reached through the accessibility layer, as a screen reader reaches them: the
// currency switch and the lock change as their click changes them, a press answers before the window it
// opens, a window held by a modal window runs nothing, and a file being worked on is never dropped unasked.
// The focus asked for answers before the value typed is refused, and a text that a tool sets in a field
// obeys the field's rules and is taken as typed text.

#include "../ui/AideAccessibilite.h"
#include "../ui/AideControles.h"
#include "../ui/AideSaisieFichier.h"
#include "AideFichesModales.h"
#include "AidePageSaisie.h"

#include "AssistantCreation.h"
#include "ClavierTest.h"
#include "ConsoliderFichiers.h"
#include "CumulsFrais.h"
#include "Fiches.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "GSPages.h"
#include "GSTabs.h"
#include "ParamComptes.h"
#include "ParamDepenses.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "RechercheCompte.h"
#include "ReglesDepenses.h"
#include "SelectPopup.h"
#include "ValeursSaisie.h"
#include "ZoneCalculatrice.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace
{
QAccessibleActionInterface* Actions(QObject* objet)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(objet);
    return interface ? interface->actionInterface() : nullptr;
}

using AideAccessibilite::Item;

/// Runs `pendant` inside the event loop of the next modal window that `ouvrir` opens, then closes that window
/// with Cancel if it is still open; false when no modal window opened. Any other modal window that opens
/// over it meanwhile is closed at once and counted in `autres`.
bool PendantFenetreModale(const std::function<void()>& ouvrir, const std::function<void(QDialog&)>& pendant,
                          int* autres = nullptr)
{
    bool vue = false;
    // The watch ends with this call, whatever became of the window: nothing it holds outlives it.
    QTimer minuterie;
    minuterie.setInterval(0);
    int tours = 0;
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        auto* dialogue = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialogue || !dialogue->isVisible()) {
            if (++tours > 5000)
                minuterie.stop();
            return;
        }
        minuterie.stop();
        vue = true;
        QTimer sentinelle;
        sentinelle.setInterval(0);
        QObject::connect(&sentinelle, &QTimer::timeout, [dialogue, autres] {
            auto* autre = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!autre || autre == dialogue)
                return;
            if (autres)
                ++*autres;
            autre->done(2);
        });
        sentinelle.start();
        pendant(*dialogue);
        sentinelle.stop();
        if (dialogue->isVisible())
            dialogue->done(2);
    });
    minuterie.start();
    ouvrir();
    for (int i = 0; i < 100 && !vue; ++i)
        QCoreApplication::processEvents();
    return vue;
}

class AccessibiliteCommandes : public PageSaisieTest
{
protected:
    /// September 2010 in euros, the other currency's rate at 1,5.
    void OuvrirSeptembre()
    {
        PreparerInfos();
        Infos.MonnaieEuro = true;
        Infos.TauxConversionMonnaie = 1.5;
        Mois(8, QStringLiteral("2010"), LignesSeptembre());
        OuvrirInfos();
        fiche->activateWindow();
        QApplication::setActiveWindow(fiche.get());
        QCoreApplication::processEvents();
    }

    /// The switch's state as the accessibility layer reports it.
    bool BasculeEnfoncee(QWidget* bascule) const
    {
        return QAccessible::queryAccessibleInterface(bascule)->state().checked;
    }
};
} // namespace

// Whatever changes the currency switch, its click does it: the rate shows, an amount typed is converted,
// the file keeps the currency, and the switch reports the currency the page works in.
TEST_F(AccessibiliteCommandes, LaBasculeDeMonnaieChangeLaMonnaieDeToutesLesFacons)
{
    const struct
    {
        const char* Nom;
        std::function<void(QToolButton*)> Basculer;
    } facons[] = {
        {"souris", [](QToolButton* b) { Cliquer(b); }},
        {"espace", [](QToolButton* b) { ::Taper(b, Qt::Key_Space); }},
        {"entrée", [](QToolButton* b) { ::Taper(b, Qt::Key_Return); }},
        {"lecteur d'écran",
         [](QToolButton* b) {
             QAccessibleActionInterface* actions = Actions(b);
             ASSERT_NE(actions, nullptr);
             ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()))
                 << actions->actionNames().join(QLatin1Char(',')).toStdString();
             actions->doAction(QAccessibleActionInterface::toggleAction());
             QCoreApplication::processEvents();
         }},
    };
    for (const auto& facon : facons) {
        SCOPED_TRACE(facon.Nom);
        OuvrirSeptembre();
        QToolButton* bascule = fiche->MonnaieEuro;
        ASSERT_TRUE(BasculeEnfoncee(bascule));

        facon.Basculer(bascule);
        EXPECT_FALSE(Infos.MonnaieEuro);
        EXPECT_FALSE(BasculeEnfoncee(bascule));
        EXPECT_TRUE(fiche->TauxConversionMonnaie->isVisible());
        EXPECT_EQ(fiche->TauxConversionMonnaie->text(), QStringLiteral("1,500"));
        EXPECT_TRUE(Infos.Modifier);
        const int parking = g->StartRow() + 3;
        Taper(ColTTC, parking, QStringLiteral("100"));
        g->HideInplaceEdit();
        EXPECT_EQ(g->Cells(ColTTC, parking), QStringLiteral("66,67"));
        fiche->EnregistrerFichierClick();
        EXPECT_FALSE(Relire().MonnaieEuro);

        // And back to euros the same way.
        facon.Basculer(bascule);
        EXPECT_TRUE(Infos.MonnaieEuro);
        EXPECT_TRUE(BasculeEnfoncee(bascule));
        EXPECT_FALSE(fiche->TauxConversionMonnaie->isVisible());
        Taper(ColTTC, parking, QStringLiteral("100"));
        g->HideInplaceEdit();
        EXPECT_EQ(g->Cells(ColTTC, parking), QStringLiteral("100,00"));
        fiche->EnregistrerFichierClick();
        EXPECT_TRUE(Relire().MonnaieEuro);
        Fermer();
    }
}

// The lock and the expense types' VAT column, check buttons handled on their click, toggled by a screen
// reader: the month locks and unlocks, as their click does it.
TEST_F(AccessibiliteCommandes, LeVerrouBasculeParLecteurDEcran)
{
    OuvrirSeptembre();
    QAccessibleActionInterface* actions = Actions(fiche->VerrouillerSaisie);
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    EXPECT_TRUE(MoisAffiche().VerrouSaisie);
    EXPECT_TRUE(BasculeEnfoncee(fiche->VerrouillerSaisie));
    EXPECT_TRUE(Infos.Modifier);
    EXPECT_FALSE(fiche->AcompteRecu->isEnabled());
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    EXPECT_FALSE(MoisAffiche().VerrouSaisie);
    EXPECT_FALSE(BasculeEnfoncee(fiche->VerrouillerSaisie));
    EXPECT_TRUE(fiche->AcompteRecu->isEnabled());
}

// The expense types' speed button that shows the VAT account column, a check button handled on its
// click, toggled by a screen reader: the column shows and hides as a click makes it.
TEST_F(AccessibiliteCommandes, LaColonneDuCompteDeTVABasculeParLecteurDEcran)
{
    ChargerDepensesParDefaut(Infos.Depenses);
    TFicheParamDepenses depenses;
    depenses.show();
    ASSERT_TRUE(depenses.Tableau->ColonneMasquee(ColCompteTVADepense));
    QAccessibleActionInterface* actions = Actions(depenses.AfficherCompteTVA);
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    EXPECT_TRUE(depenses.AfficherCompteTVA->isChecked());
    EXPECT_FALSE(depenses.Tableau->ColonneMasquee(ColCompteTVADepense));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    EXPECT_FALSE(depenses.AfficherCompteTVA->isChecked());
    EXPECT_TRUE(depenses.Tableau->ColonneMasquee(ColCompteTVADepense));
}

// While a modal window is open, the main window it holds runs nothing that reaches it through the
// accessibility layer or from code: no menu opens, the file is not closed, the program does not quit, no
// button acts; the modal window goes on as if nothing came.
TEST_F(AccessibiliteCommandes, RienNeSeFaitSousUneFenetreModale)
{
    const struct
    {
        const char* Nom;
        std::function<void(TFicheApp&)> Ouvrir;
    } modales[] = {
        {"calculatrice",
         [](TFicheApp& f) {
             f.TableauFrais->SetCol(ColTTC);
             f.AfficherCalculatrice->click();
         }},
        {"comptes", [](TFicheApp& f) { f.mnuAfficherListeComptes->trigger(); }},
        {"ajout d'un mois", [](TFicheApp& f) { f.mnuAjouterMois->trigger(); }},
    };
    for (const auto& modale : modales) {
        SCOPED_TRACE(modale.Nom);
        OuvrirSeptembre();
        DefinirModification(true);
        QModelIndexList selection, selectionApres;
        QStringList offertes;
        bool menuOuvert = false;
        int autres = 0;
        const bool vue = PendantFenetreModale(
            [&] { modale.Ouvrir(*fiche); },
            [&](QDialog& dialogue) {
                selection = g->selectionModel()->selectedIndexes();
                QAccessibleInterface* fichier = Item(fiche->menuBar(), QStringLiteral("Fichier"));
                ASSERT_NE(fichier, nullptr);
                offertes += fichier->actionInterface()->actionNames();
                fichier->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
                menuOuvert = fiche->mnuFichier->isVisible();
                fiche->mnuFichier->hide();
                for (const QString& nom :
                     {QStringLiteral("Fermer et revenir à la page d'accueil"), QStringLiteral("Quitter")}) {
                    QAccessibleInterface* item = Item(fiche->mnuFichier, nom);
                    ASSERT_NE(item, nullptr) << nom.toStdString();
                    offertes += item->actionInterface()->actionNames();
                    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                }
                for (QWidget* bouton : {static_cast<QWidget*>(fiche->AfficherCumulsFrais),
                                        static_cast<QWidget*>(fiche->EnregistrerFichier),
                                        static_cast<QWidget*>(fiche->RechercherCompte)}) {
                    offertes += Actions(bouton)->actionNames();
                    Actions(bouton)->doAction(QAccessibleActionInterface::pressAction());
                }
                for (QWidget* bascule :
                     {static_cast<QWidget*>(fiche->MonnaieEuro), static_cast<QWidget*>(fiche->VerrouillerSaisie)}) {
                    offertes += Actions(bascule)->actionNames();
                    Actions(bascule)->doAction(QAccessibleActionInterface::toggleAction());
                }
                // Nor a cell of the grid, whose selection is the row the commands work on.
                QAccessibleInterface* cellule =
                    QAccessible::queryAccessibleInterface(g)->tableInterface()->cellAt(g->StartRow() + 2, ColTTC);
                ASSERT_NE(cellule, nullptr);
                offertes += cellule->actionInterface()->actionNames();
                cellule->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
                QCoreApplication::processEvents();
                selectionApres = g->selectionModel()->selectedIndexes();
                // A command reached another way runs nothing either.
                fiche->mnuFermerFichier->trigger();
                fiche->mnuQuitter->trigger();
                fiche->AfficherCumulsFrais->click();
                QCoreApplication::processEvents();
                EXPECT_EQ(QApplication::activeModalWidget(), &dialogue);
                EXPECT_TRUE(dialogue.isVisible());
            },
            &autres);
        EXPECT_TRUE(vue);
        EXPECT_EQ(autres, 0) << "a window opened over the modal one";
        EXPECT_TRUE(offertes.isEmpty()) << offertes.join(QLatin1Char(',')).toStdString();
        EXPECT_FALSE(menuOuvert);
        EXPECT_TRUE(reponses.TextesMessages().isEmpty())
            << reponses.TextesMessages().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(fiche->PageAccueilAffichee());
        EXPECT_TRUE(fiche->isVisible());
        EXPECT_TRUE(Infos.MonnaieEuro);
        EXPECT_FALSE(MoisAffiche().VerrouSaisie);
        EXPECT_EQ(selectionApres, selection);
        EXPECT_TRUE(Infos.Modifier);
        EXPECT_EQ(Infos.TabVornelle.size(), 1);
        Fermer();
    }
}

// The creation wizard holds the home page: "Quitter" and the home page's buttons do nothing under it.
TEST_F(AccessibiliteCommandes, RienNeSeFaitSousLAssistant)
{
    fiche->show();
    QApplication::setActiveWindow(fiche.get());
    int autres = 0;
    const bool vue = PendantFenetreModale(
        [&] { fiche->CreerNouveauFichier->click(); },
        [&](QDialog&) {
            QAccessibleInterface* quitter = Item(fiche->mnuFichier, QStringLiteral("Quitter"));
            ASSERT_NE(quitter, nullptr);
            quitter->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            Actions(fiche->ConsoliderFichiers)->doAction(QAccessibleActionInterface::pressAction());
            QCoreApplication::processEvents();
            fiche->mnuQuitter->trigger();
            fiche->ConsoliderFichiers->click();
            QCoreApplication::processEvents();
        },
        &autres);
    EXPECT_TRUE(vue);
    EXPECT_EQ(autres, 0) << "a window opened over the wizard";
    EXPECT_TRUE(reponses.TextesMessages().isEmpty()) << reponses.TextesMessages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(fiche->isVisible());
    EXPECT_TRUE(fiche->PageAccueilAffichee());
}

// A press on a button that opens a window answers at once: the call has returned before the window opens,
// and the window opens afterwards, as after a click.
TEST_F(AccessibiliteCommandes, UnePressionRepondAvantLaFenetreQuElleOuvre)
{
    OuvrirSeptembre();
    const struct
    {
        const char* Nom;
        QWidget* Bouton;
        std::function<bool(QWidget*)> Attendue;
    } boutons[] = {
        {"Tous les cumuls par dépenses", fiche->AfficherCumulsFrais,
         [](QWidget* w) { return qobject_cast<TFicheCumulsFrais*>(w) != nullptr; }},
        {"Rechercher un compte", fiche->RechercherCompte,
         [](QWidget* w) { return qobject_cast<TFicheRechercheCompte*>(w) != nullptr; }},
    };
    for (const auto& b : boutons) {
        SCOPED_TRACE(b.Nom);
        g->SetRowEx(g->StartRow());
        bool appelRevenu = false;
        bool ouverteApresLAppel = false;
        bool attendue = false;
        QElapsedTimer duree;
        qint64 dureeAppel = -1;
        const bool vue = PendantFenetreModale(
            [&] {
                duree.start();
                Actions(b.Bouton)->doAction(QAccessibleActionInterface::pressAction());
                dureeAppel = duree.elapsed();
                appelRevenu = true;
                EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window opened inside the call";
            },
            [&](QDialog& dialogue) {
                ouverteApresLAppel = appelRevenu;
                attendue = b.Attendue(&dialogue);
            });
        EXPECT_TRUE(vue);
        EXPECT_TRUE(ouverteApresLAppel);
        EXPECT_TRUE(attendue);
        EXPECT_GE(dureeAppel, 0);
        EXPECT_LT(dureeAppel, 3000);
    }
}

// A file being worked on, with a month added since it was saved, is never dropped without the save
// question: the home page's commands, hidden under the entry page, do nothing when pressed there.
TEST_F(AccessibiliteCommandes, UnFichierModifieNeSePerdJamaisSansQuestion)
{
    OuvrirSeptembre();
    fiche->DialogueMois = [](const QString&, SmallInt& mois, QString& annee) {
        mois = 9;
        annee = QStringLiteral("2010");
        return true;
    };
    fiche->mnuAjouterMois->trigger();
    ASSERT_EQ(Infos.TabVornelle.size(), 2);
    ASSERT_TRUE(Infos.Modifier);
    int assistants = 0;
    fiche->AssistantCreation = [&](SmallInt&, QString&) { return ++assistants < 0; };

    for (QWidget* bouton :
         {static_cast<QWidget*>(fiche->CreerNouveauFichier), static_cast<QWidget*>(fiche->OuvrirFichierExistant)}) {
        ASSERT_FALSE(bouton->isVisible());
        EXPECT_TRUE(Actions(bouton)->actionNames().isEmpty());
        Actions(bouton)->doAction(QAccessibleActionInterface::pressAction());
    }
    QCoreApplication::processEvents();
    // Nor when the commands come another way.
    fiche->CreerNouveauFichierClick();
    fiche->OuvrirFichierExistantClick();
    fiche->popOuvrirAutreFichierExistantClick();
    EXPECT_EQ(assistants, 0);
    EXPECT_TRUE(reponses.DemandesFichiers().isEmpty());
    EXPECT_FALSE(fiche->PageAccueilAffichee());
    EXPECT_EQ(Infos.TabVornelle.size(), 2);
    EXPECT_TRUE(Infos.Modifier);

    // Closing, from its menu, asks; "Non" drops the month knowingly.
    reponses.AjouterReponse(IDNO);
    Item(fiche->menuBar(), QStringLiteral("Fichier"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::showMenuAction());
    ASSERT_TRUE(fiche->mnuFichier->isVisible());
    Item(fiche->mnuFichier, QStringLiteral("Fermer et revenir à la page d'accueil"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(reponses.TextesMessages(), QStringList{QStringLiteral("Voulez-vous enregistrer les modifications ?")});
    EXPECT_TRUE(fiche->PageAccueilAffichee());
    EXPECT_EQ(Relire().TabVornelle.size(), 1);
}

// A date refused in the grid's editor, then "SetFocus" on a control of the window: the call answers before
// the editor is left, so that the refusal, a message box, never holds it; the refusal shows once, after the
// call, and the editor stays open with the text typed.
TEST_F(AccessibiliteCommandes, LeFocusDemandeRepondAvantLeRefusDeLaSaisie)
{
    const QString refus = QString::fromUtf8("La valeur saisie n'est pas valide. Vérifiez !");
    const QString tape = QStringLiteral("31/09/2012");
    const struct
    {
        const char* Nom;
        std::function<QWidget*()> Controle;
    } controles[] = {
        {"Acompte reçu", [this] { return fiche->AcompteRecu; }},
        {"Frais", [this] { return fiche->AjouterLigneFrais; }},
        {"Mois suivant", [this] { return fiche->PanneauMoisSuivant; }},
        {"Valider la Vornelle", [this] { return fiche->VerrouillerSaisie; }},
        {"Editer", [this] { return fiche->EditerFraisPDF; }},
    };
    for (const auto& c : controles) {
        SCOPED_TRACE(c.Nom);
        OuvrirSeptembre();
        reponses.Vider();
        QLineEdit* edition = TaperTouches(ColDate, g->StartRow(), tape);
        ASSERT_NE(edition, nullptr);
        ASSERT_EQ(edition->text(), tape);
        QAccessibleActionInterface* actions = Actions(c.Controle());
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()))
            << actions->actionNames().join(QLatin1Char(',')).toStdString();

        actions->doAction(QAccessibleActionInterface::setFocusAction());
        EXPECT_TRUE(reponses.Messages().isEmpty()) << "the editor was left inside the call";
        EXPECT_EQ(QApplication::focusWidget(), edition);
        QCoreApplication::processEvents();
        EXPECT_EQ(reponses.TextesMessages(), QStringList{refus});
        EXPECT_TRUE(g->EditorMode());
        EXPECT_EQ(edition->text(), tape);
        EXPECT_FALSE(MoisAffiche().VerrouSaisie);
        EXPECT_EQ(Infos.NoteEnCours, 0);
        Frapper(edition, Qt::Key_Escape);
        Fermer();
    }
}

// "Acompte reçu" set by a tool through the accessibility layer (AT-SPI's SetTextContents) is taken as when the
// field is left: the balance is computed again, the file is marked modified and keeps the advance.
TEST_F(AccessibiliteCommandes, LAcompteDonneParUnOutilEstPris)
{
    OuvrirSeptembre();
    const Currency solde = LireSaisieMontant(fiche->TotalAPayer);
    ASSERT_FALSE(Infos.Modifier);
    QAccessibleInterface* acompte = QAccessible::queryAccessibleInterface(fiche->AcompteRecu);
    ASSERT_NE(acompte, nullptr);
    ASSERT_NE(acompte->editableTextInterface(), nullptr);
    acompte->editableTextInterface()->replaceText(0, acompte->textInterface()->characterCount(), QStringLiteral("77"));
    QCoreApplication::processEvents();
    EXPECT_EQ(fiche->AcompteRecu->text(), QStringLiteral("77,00"));
    EXPECT_EQ(MoisAffiche().AcompteRecu, Currency::DepuisReel(77));
    EXPECT_EQ(LireSaisieMontant(fiche->TotalAPayer), solde - Currency::DepuisReel(77));
    EXPECT_TRUE(Infos.Modifier);
    EXPECT_TRUE(reponses.TextesMessages().isEmpty()) << reponses.TextesMessages().join(QLatin1Char('\n')).toStdString();
    fiche->EnregistrerFichierClick();
    EXPECT_EQ(Relire().TabVornelle[0].AcompteRecu, Currency::DepuisReel(77));
}

// The company's details set by a tool meet the rules of the fields as typed text does: a character the file
// cannot keep is refused with the balloon, the postal code keeps its five characters, and the e-mail address
// is checked, its message shown after the call.
TEST_F(AccessibiliteCommandes, LesInformationsDeLEntrepriseDonneesParUnOutilSuiventLesRegles)
{
    PreparerInfos();
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    OuvrirInfos();
    const auto definir = [](QWidget* champ, const QString& texte) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(champ);
        ASSERT_NE(interface, nullptr);
        ASSERT_NE(interface->editableTextInterface(), nullptr);
        interface->editableTextInterface()->replaceText(0, interface->textInterface()->characterCount(), texte);
    };
    QString raisonVue, bulle, codeVu;
    QStringList messagesDansLAppel, messagesApres;
    QuandModal<TFicheAssistantCreation>([&](TFicheAssistantCreation& f) {
        definir(f.RaisonSociale, QString::fromUtf16(u"Łukasz SARL"));
        raisonVue = f.RaisonSociale->text();
        bulle = BulleHorsFichier();
        definir(f.CodePostal, QStringLiteral("AB12CD34EF"));
        definir(f.EmailResponsable, QStringLiteral("pas une adresse"));
        messagesDansLAppel = reponses.TextesMessages();
        QCoreApplication::processEvents();
        codeVu = f.CodePostal->text();
        messagesApres = reponses.TextesMessages();
        f.Valider->click();
    });
    fiche->mnuAfficherParamEntreprise->trigger();
    EXPECT_EQ(raisonVue, QStringLiteral("Orvask SA"));
    EXPECT_EQ(bulle, MessageHorsFichier(u"Ł"));
    EXPECT_EQ(codeVu, QStringLiteral("AB12C"));
    EXPECT_TRUE(messagesDansLAppel.isEmpty());
    EXPECT_EQ(messagesApres, QStringList{QStringLiteral("Cet email est incorrect. Vérifiez !")});
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Orvask SA"));
    EXPECT_EQ(Infos.Entreprise.CodePostal, QStringLiteral("AB12C"));
    EXPECT_TRUE(Infos.Modifier);
    fiche->mnuEnregistrerFichier->trigger();
    const StructInfos relu = Relire();
    EXPECT_EQ(relu.Entreprise.RaisonSociale, QStringLiteral("Orvask SA"));
    EXPECT_EQ(relu.Entreprise.CodePostal, QStringLiteral("AB12C"));
}

// A menu item pressed twice through the accessibility layer runs its command once, as two clicks do: the
// first press closes the menu, and an item of a closed menu offers nothing and runs nothing.
TEST_F(AccessibiliteCommandes, UnItemDeMenuPresseDeuxFoisAgitUneFois)
{
    std::unique_ptr<TFicheParamDepenses> depenses;
    bool historique = false;
    const struct
    {
        const char* Nom;
        std::function<void()> Preparer;
        std::function<void()> Ouvrir; ///< opens the menu, in a loop of its own or not
        std::function<QMenu*()> Menu;
        QString Item;
        std::function<int()> Compte; ///< what the command changes, once per run
    } cas[] = {
        {"page d'accueil, Option",
         [&] {
             fiche->show();
             QApplication::setActiveWindow(fiche.get());
             historique = InfosGen.UtiliserHistoriqueFichierRecent;
         },
         [&] {
             Item(fiche->menuBar(), QStringLiteral("Option"))
                 ->actionInterface()
                 ->doAction(QAccessibleActionInterface::showMenuAction());
         },
         [&] { return fiche->mnuOption; }, QStringLiteral("Garder l'historique des fichiers ouverts"),
         [&] { return int(InfosGen.UtiliserHistoriqueFichierRecent != historique); }},
        {"grille, Menu sur la ligne 1",
         [&] {
             OuvrirSeptembre();
             g->setFocus();
             g->setCurrentIndex(g->Modele()->IndexCellule(ColLibelle, g->StartRow()));
         },
         [&] { ToucheClavier(g, Qt::Key_Menu); }, [&] { return fiche->PopupClicDroit; },
         QStringLiteral("Dupliquer la ligne"), [&] { return g->EndRow() - g->StartRow() + 1; }},
        {"Liste des dépenses, Ajouter",
         [&] {
             ChargerDepensesParDefaut(Infos.Depenses);
             depenses = std::make_unique<TFicheParamDepenses>();
             depenses->show();
             QApplication::setActiveWindow(depenses.get());
             depenses->Tableau->SetRowEx(depenses->Tableau->StartRow() + 1);
         },
         [&] { depenses->AjouterLigne->click(); }, [&]() -> QMenu* { return depenses->PopupAjouter; },
         QString::fromUtf16(u"Dépense"), [&] { return depenses->Tableau->model()->rowCount(); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        c.Preparer();
        const int avant = c.Compte();
        const auto presser = [&] {
            QAccessibleInterface* item = Item(c.Menu(), c.Item);
            EXPECT_NE(item, nullptr);
            QAccessibleActionInterface* actions = item ? item->actionInterface() : nullptr;
            const QStringList offertes = actions ? actions->actionNames() : QStringList();
            if (actions)
                actions->doAction(QAccessibleActionInterface::pressAction());
            return offertes;
        };
        bool ouvert = false;
        QStringList offertes;
        QTimer::singleShot(0, fiche.get(), [&] {
            ouvert = c.Menu()->isVisible();
            offertes = presser();
            offertes += presser();
        });
        c.Ouvrir();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(ouvert);
        EXPECT_EQ(offertes, QStringList{QAccessibleActionInterface::pressAction()});
        EXPECT_FALSE(c.Menu()->isVisible());
        EXPECT_EQ(c.Compte(), avant + 1);
        // Closed, its items offer nothing.
        EXPECT_EQ(presser(), QStringList());
        QCoreApplication::processEvents();
        EXPECT_EQ(c.Compte(), avant + 1);
        EXPECT_TRUE(reponses.TextesMessages().isEmpty())
            << reponses.TextesMessages().join(QLatin1Char('\n')).toStdString();
    }
}

// "Véhicule personnel" unticked, the vehicles' tab strip is greyed: its ticks and tabs reached through the
// accessibility layer offer nothing and change nothing, as for the mouse. In "Salarié / Véhicule..." the
// file saved then keeps the first vehicle the employee's own; the creation wizard's page does the same.
TEST_F(AccessibiliteCommandes, LesOngletsGrisesDesVehiculesNeChangentRien)
{
    const struct
    {
        const char* Nom;
        std::function<void()> Ouvrir;
        bool Assistant;
    } cas[] = {
        {"Paramètres, Salarié / Véhicule", [&] { fiche->mnuAfficherParamSalarie->trigger(); }, false},
        {"assistant de création", [&] { fiche->CreerNouveauFichier->click(); }, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        PreparerInfos();
        Infos.Vehicules[0] = {true, 0, false, QStringLiteral("Clio"), 4, 12000, 0.568};
        Infos.Vehicules[1] = {false, 1, true, QString(), 0, 3000, 0.338};
        Mois(8, QStringLiteral("2010"), LignesSeptembre());
        if (c.Assistant) {
            fiche->show();
            QApplication::setActiveWindow(fiche.get());
        } else {
            OuvrirInfos();
        }
        QStringList offertes;
        int onglet = -1;
        bool personnelAvant = false, personnel = false;
        bool grise = false;
        QuandModal<TFicheAssistantCreation>([&](TFicheAssistantCreation& f) {
            f.Classeur->SetActivePage(f.PageSalarie);
            ActiverFenetre(&f);
            personnelAvant = f.FVehicules[0].VehiculePersonnel;
            Cliquer(f.GroupBoxVehicule->ControlCheckBox());
            grise = !f.ClasseurVehicule->isEnabled();
            QAccessibleInterface* bande = QAccessible::queryAccessibleInterface(f.ClasseurVehicule);
            QAccessibleInterface* coche = bande->child(0)->child(0);
            QAccessibleInterface* vehicule2 = bande->child(1);
            EXPECT_EQ(coche ? coche->text(QAccessible::Name) : QString(), QString::fromUtf16(u"Véhicule personnel"));
            EXPECT_EQ(vehicule2->text(QAccessible::Name), QString::fromUtf16(u"Véhicule 2"));
            for (const auto& [element, action] : {std::pair{coche, QAccessibleActionInterface::toggleAction()},
                                                  std::pair{vehicule2, QAccessibleActionInterface::pressAction()}})
                if (QAccessibleActionInterface* actions = element ? element->actionInterface() : nullptr) {
                    offertes += actions->actionNames();
                    actions->doAction(action);
                }
            QCoreApplication::processEvents();
            onglet = f.ClasseurVehicule->TabIndex();
            personnel = f.FVehicules[0].VehiculePersonnel;
            if (c.Assistant)
                f.done(2);
            else
                f.Valider->click();
        });
        c.Ouvrir();
        EXPECT_TRUE(grise);
        EXPECT_EQ(offertes, QStringList());
        EXPECT_EQ(onglet, 0);
        EXPECT_EQ(personnel, personnelAvant);
        if (!c.Assistant) {
            EXPECT_TRUE(Infos.Vehicules[0].VehiculePersonnel);
            EXPECT_TRUE(Infos.Modifier);
            QApplication::setActiveWindow(fiche.get());
            QTest::keyClick(fiche.get(), Qt::Key_S, Qt::ControlModifier);
            EXPECT_FALSE(Infos.Modifier) << "saved";
            EXPECT_TRUE(Relire().Vehicules[0].VehiculePersonnel);
            Fermer();
        }
        EXPECT_TRUE(reponses.TextesMessages().isEmpty())
            << reponses.TextesMessages().join(QLatin1Char('\n')).toStdString();
    }
}

// Under a message box, the consolidation window's list of files changes nothing through the accessibility
// layer: "Supprimer le fichier sélectionné", pressed once the box is closed, removes the file the user chose.
TEST_F(AccessibiliteCommandes, LaListeDesFichiersNeChangePasSousUneBoite)
{
    auto consolidation = CreerFiche<TFicheConsoliderFichiers>(ContexteAideConsolidation, true);
    QListWidget* liste = consolidation->ListeFichier;
    const QStringList fichiers{Chemin(QStringLiteral("Dupuis.vrn")), Chemin(QStringLiteral("Marchal.vrn")),
                               Chemin(QStringLiteral("Robin.vrn"))};
    liste->addItems(fichiers);
    ActiverFenetre(consolidation.get());
    const QRect premier = liste->visualItemRect(liste->item(0));
    EnvoyerSouris(liste->viewport(), QEvent::MouseButtonPress, premier.center());
    EnvoyerSouris(liste->viewport(), QEvent::MouseButtonRelease, premier.center());
    ASSERT_EQ(liste->selectedItems(), QList<QListWidgetItem*>{liste->item(0)});

    QStringList offertes;
    QList<QListWidgetItem*> sousLaBoite;
    QMessageBox boite(QMessageBox::Warning, QStringLiteral("Vornelle"), QString::fromUtf16(u"Aucun fichier ajouté !"),
                      QMessageBox::Ok, consolidation.get());
    QTimer::singleShot(0, &boite, [&] {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(liste);
        for (int i = 0; i < liste->count(); ++i) {
            QAccessibleActionInterface* actions = interface->child(i)->actionInterface();
            offertes += actions->actionNames();
            actions->doAction(QAccessibleActionInterface::toggleAction());
        }
        offertes += Actions(consolidation->SupprimerLigne)->actionNames();
        QCoreApplication::processEvents();
        sousLaBoite = liste->selectedItems();
        boite.done(QMessageBox::Ok);
    });
    boite.exec();
    EXPECT_EQ(offertes, QStringList());
    EXPECT_EQ(sousLaBoite, QList<QListWidgetItem*>{liste->item(0)});

    reponses.AjouterReponse(IDYES);
    Actions(consolidation->SupprimerLigne)->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(consolidation->Fichiers(), fichiers.mid(1));
    EXPECT_EQ(reponses.TextesMessages(),
              QStringList{QString::fromUtf16(u"Etes-vous sûr de vouloir supprimer cette ligne ?")});
}
