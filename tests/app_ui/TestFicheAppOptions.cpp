// The main window's commands that open the analytic codes, the options, the mileage scale and the
// about box, and the same windows offered by the creation wizard and the parameter-file editor.

#include "AProposDe.h"
#include "AideFicheApp.h"
#include "AideFichesModales.h"
#include "AssistantCreation.h"
#include "BaremeKm.h"
#include "Fiches.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "GSPages.h"
#include "ModifFichierParam.h"
#include "ParamAnalytique.h"
#include "ParamApplication.h"

#include <QAction>
#include <QPlainTextEdit>

// "Codes analytiques..." and "Options de l'application...": the file is marked modified only when the
// dialog is confirmed, and only then does the data change.
TEST_F(FicheAppTest, CodesAnalytiquesEtOptionsMarquentLeFichierModifie)
{
    ASSERT_TRUE(fiche->OuvrirFichierInfos(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
    // The parameters menu handler runs first, so the visibility and enabled checks read the state
    // it leaves behind.
    fiche->mnuParametresClick();
    for (QAction* commande : {fiche->mnuAfficherListeAnalytique, fiche->mnuAfficherParamApp}) {
        EXPECT_TRUE(commande->isVisible());
        EXPECT_TRUE(commande->isEnabled());
    }
    // The snapshot is taken before both passes. The cancelled pass then compares the whole struct,
    // not just the three fields the dialog touches.
    const StructParamApplication options = Infos.Application;
    // The cancel pass must run first. After the confirm pass, Infos.Application differs from the
    // snapshot, so a later whole-struct comparison would fail.
    for (bool valider : {false, true}) {
        SCOPED_TRACE(valider);
        // Clearing the modified flag before each dialog makes Infos.Modifier and the save button
        // reflect only that dialog's outcome.
        DefinirModification(false);
        // If the dialog never opens, -1 stays in place and the help-context check fails.
        int contexte = -1;
        QuandModal<TFicheParamAnalytique>([&](TFicheParamAnalytique& dialogue) {
            contexte = LireContexteAide(&dialogue);
            // The text ends with a newline, yet the expected list is exactly Nord and Sud, so the
            // trailing empty line must yield no code.
            dialogue.Liste->setPlainText(QStringLiteral("Nord\nSud\n"));
            (valider ? dialogue.Valider : dialogue.Annuler)->click();
        });
        fiche->mnuAfficherListeAnalytique->trigger();
        EXPECT_EQ(contexte, 1103);
        EXPECT_EQ(Infos.Modifier, valider);
        EXPECT_EQ(fiche->EnregistrerFichier->isEnabled(), valider);
        // A cancelled dialog leaves the fresh file's list, which is empty.
        const ArrayString codes = valider ? ArrayString{QStringLiteral("Nord"), QStringLiteral("Sud")} : ArrayString{};
        EXPECT_EQ(Infos.Analytique, codes);

        DefinirModification(false);
        QuandModal<TFicheParamApplication>([&](TFicheParamApplication& dialogue) {
            contexte = LireContexteAide(&dialogue);
            dialogue.CaseOption(2)->click(); // "TVA" hidden, with its two dependents
            (valider ? dialogue.Valider : dialogue.Annuler)->click();
        });
        fiche->mnuAfficherParamApp->trigger();
        EXPECT_EQ(contexte, 1104);
        EXPECT_EQ(Infos.Modifier, valider);
        // After confirming, AffTVA and both dependents are false; after cancelling, they stay true
        // as in the fresh file.
        EXPECT_EQ(Infos.Application.AffTVA, !valider);
        EXPECT_EQ(Infos.Application.AjoutEcritureComptableEnPDF, !valider);
        EXPECT_EQ(Infos.Application.MailAvecFichierEcritureComptable, !valider);
        // Only the cancelled pass can compare the whole struct, since confirming changes three
        // fields.
        if (!valider) {
            EXPECT_EQ(Infos.Application, options);
        }
    }
}

// "Barème kilométrique..." opens on the page of the default vehicle's type and changes nothing.
TEST_F(FicheAppTest, BaremeSelonLeVehiculeParDefaut)
{
    ASSERT_TRUE(fiche->OuvrirFichierInfos(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
    // Each row sets the first two vehicles' type and personal flag, and names the tab expected. In
    // these rows, a personal type 1 gives "Deux roues", while a personal type 0 listed first, or
    // no personal vehicle, gives "Voiture".
    const struct
    {
        const char* Nom;
        SmallInt Type0;
        bool Personnel0;
        SmallInt Type1;
        bool Personnel1;
        const char* Page;
    } cas[] = {
        {"aucun véhicule personnel: la voiture par défaut", 1, false, -1, false, "Voiture"},
        {"deux-roues personnel en second", 0, false, 1, true, "Deux roues"},
        {"voiture personnelle avant un deux-roues personnel", 0, true, 1, true, "Voiture"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Infos.Vehicules[0].TypeVehicule = c.Type0;
        Infos.Vehicules[0].VehiculePersonnel = c.Personnel0;
        Infos.Vehicules[1].TypeVehicule = c.Type1;
        Infos.Vehicules[1].VehiculePersonnel = c.Personnel1;
        // The flag is cleared and Infos is snapshotted, so the checks prove that viewing the scale
        // neither marks the file nor alters either vehicle.
        DefinirModification(false);
        const StructInfos avant = Infos;
        QString page;
        int contexte = -1;
        QuandModal<TFicheBaremeKm>([&](TFicheBaremeKm& bareme) {
            contexte = LireContexteAide(&bareme);
            page = bareme.Classeur->ActivePage()->Caption();
            bareme.reject();
        });
        fiche->mnuAfficherBaremeKilometrique->trigger();
        EXPECT_EQ(page, QString::fromUtf8(c.Page));
        EXPECT_EQ(contexte, 1106);
        EXPECT_FALSE(Infos.Modifier);
        EXPECT_EQ(Infos.Vehicules[0], avant.Vehicules[0]);
        EXPECT_EQ(Infos.Vehicules[1], avant.Vehicules[1]);
    }
}

// "A propos de..." on both pages, with help context 1001.
TEST_F(FicheAppTest, AProposDe)
{
    // The first pass runs with no file open, on the home page. The second opens a file first, so
    // the same command is checked on the entry page.
    for (bool saisie : {false, true}) {
        SCOPED_TRACE(saisie);
        if (saisie) {
            ASSERT_TRUE(fiche->OuvrirFichierInfos(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
        }
        EXPECT_TRUE(fiche->mnuAProposDe->isVisible());
        EXPECT_TRUE(fiche->mnuAProposDe->isEnabled());
        int contexte = -1;
        QuandModal<TFicheAProposDe>([&](TFicheAProposDe& aPropos) {
            contexte = LireContexteAide(&aPropos);
            aPropos.reject();
        });
        fiche->mnuAProposDe->trigger();
        EXPECT_EQ(contexte, 1001);
    }
}

// The wizard's scale button and the parameter-file editor's analytic-codes and options buttons open
// these windows.
TEST_F(FicheAppTest, FenetresOffertesParLAssistantEtLEditeur)
{
    // These static hooks must be set before they are called below. Asserting here stops the test
    // instead of calling an empty one.
    ASSERT_TRUE(TFicheAssistantCreation::AfficherBaremeKm);
    ASSERT_TRUE(TFicheModifFichierParam::AfficherListeAnalytique);
    ASSERT_TRUE(TFicheModifFichierParam::AfficherParamApplication);

    QString page;
    QuandModal<TFicheBaremeKm>([&](TFicheBaremeKm& bareme) {
        page = bareme.Classeur->ActivePage()->Caption();
        bareme.reject();
    });
    // Type 1 opens the "Deux roues" tab, matching the vehicle rows above.
    TFicheAssistantCreation::AfficherBaremeKm(1);
    EXPECT_EQ(page, QStringLiteral("Deux roues"));

    // Starting from "A" shows that confirming replaces the list rather than appending to it.
    Infos.Analytique = {QStringLiteral("A")};
    QuandModal<TFicheParamAnalytique>([](TFicheParamAnalytique& dialogue) {
        dialogue.Liste->setPlainText(QStringLiteral("B"));
        dialogue.Valider->click();
    });
    EXPECT_TRUE(TFicheModifFichierParam::AfficherListeAnalytique());
    EXPECT_EQ(Infos.Analytique, ArrayString{QStringLiteral("B")});

    QuandModal<TFicheParamApplication>([](TFicheParamApplication& dialogue) { dialogue.Annuler->click(); });
    // Cancelling the options dialog makes the hook return false, where the confirmed analytic
    // dialog returned true.
    EXPECT_FALSE(TFicheModifFichierParam::AfficherParamApplication());
}
