/*
 * Tests drive the creation wizard (TFicheAssistantCreation) and its two reduced dialogs through
 * their widgets. They check validation messages, how the parameter file is read, what reaches the
 * global Infos and when, vehicle tabs, keyboard focus and accessible names. The fixture extends
 * FichesParametresTest, which supplies param, Infos, the folder dossier, the recorded message
 * boxes reponses and the typing helpers. A test either builds the window with Assistant() and
 * works on it without running it, or registers a handler with QuandModal that acts once
 * AfficherAssistantCreation, AfficherParamEntreprise or AfficherParamSalarie shows the window
 * modally, then checks the return value and Infos. Message boxes are read back from reponses, so a
 * test clears it before an action whose messages it checks.
 */
#include "AssistantCreation.h"

#include "../ui/AideAccessibilite.h"
#include "../ui/AideControles.h"
#include "AideFichesModales.h"
#include "BaremeKilometrique.h"
#include "DefGlobal.h"
#include "DessinControles.h"
#include "DonneesDefaut.h"
#include "Fiches.h"
#include "Fichier.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "GSPages.h"
#include "GSTabs.h"
#include "Messages.h"
#include "ParametresRegionaux.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "ReglesAssistant.h"

#include <QAccessible>
#include <QComboBox>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The value result() takes once Creer has stored the wizard's choices; a window that no button has
// closed yet keeps result() at 0.
constexpr int ResultatOK = 1;
constexpr int ResultatAnnuler = 2;

// Formats a rate by passing it through a TPersoEdit with a three-decimal format, so the expected
// text uses the same regional separators as the rate field.
QString TexteTaux(double taux)
{
    TPersoEdit champ;
    champ.setFormatValue(QStringLiteral("0.000"));
    champ.setAsFloat(taux);
    return champ.text();
}
} // namespace

// Fixture shared by every test below; each test starts from the base fixture's state with the
// kilometre scale loaded.
class AssistantCreation : public FichesParametresTest
{
protected:
    void SetUp() override
    {
        FichesParametresTest::SetUp();
        // The scale is loaded after the base set-up so that every test can compare the wizard's
        // rates with CalculerTauxKm.
        ChargerBaremeKm();
    }

    /// The wizard as AfficherAssistantCreation prepares it, without running it.
    std::unique_ptr<TFicheAssistantCreation> Assistant()
    {
        // The window is returned without being shown or executed, so tests click its buttons and
        // call its slots directly, and result() stays 0 until a button closes it.
        auto fiche = std::make_unique<TFicheAssistantCreation>(&param);
        fiche->PreparerVehicules();
        fiche->PreparerAssistant();
        return fiche;
    }

    /// A parameter file of `societe` whose options say the opposite of `valeur` for the three options
    /// the wizard decides, and hide the VAT column.
    QString EcrireParametrage(const QString& nom, const QString& societe, bool valeur = false)
    {
        // The lambda sets Infos before the base fixture writes the file, so these values are what
        // the wizard later reads back from it.
        return FichesParametresTest::EcrireParametrage(nom, {true, true, true, true, true}, [&] {
            Infos.Entreprise.RaisonSociale = societe;
            Infos.Entreprise.Ville = QStringLiteral("LYON");
            // Each of the three options the wizard decides is written inverted, so a test can tell
            // whether the wizard's choice or the file's wins: with valeur true, the file stores
            // false for all three.
            Infos.Application.AffNbKm = !valeur;
            Infos.Application.AffCBPro = !valeur;
            Infos.Application.PaiementCBProParDefaut = !valeur;
            // AffTVA is not decided by the wizard, so it shows whether the file's other options
            // still arrive.
            Infos.Application.AffTVA = false;
        });
    }

    /// Fills page 0 as a user who starts in March, without company card, with `fichier` (or none).
    static void RemplirPageParametrage(TFicheAssistantCreation& fiche, const QString& fichier, bool cbPro = false)
    {
        // Index 2 is the third entry of the month list; AfficherAssistantCreation hands this index
        // back as mois, which is why the tests expect 2.
        fiche.MoisDebut->setCurrentIndex(2);
        (cbPro ? fiche.CBProOui : fiche.CBProNon)->setChecked(true);
        // An empty name answers "Non"; otherwise the path is typed and "Oui", the answer chosen
        // when the wizard opens, is kept.
        if (fichier.isEmpty())
            fiche.FichierParamNon->setChecked(true);
        else
            TaperChamp(fiche.FichierParam, fichier);
    }

    // Needs a valid first page and the wizard on the company page; it then moves to the employee
    // page, which only happens if the company name check passes.
    static void RemplirEntrepriseEtSalarie(TFicheAssistantCreation& fiche)
    {
        TaperChamp(fiche.RaisonSociale, QStringLiteral("Orvask SA"));
        fiche.Suivant->click();
        TaperChamp(fiche.NomSalarie, QStringLiteral("Martin Paul"));
        TaperChamp(fiche.InitialesSalarie, QStringLiteral("MP"));
    }
};

// Each click of Suivant reports only the first unmet check of page 0 and leaves the wizard on that
// page.
TEST_F(AssistantCreation, FirstPageChecksStopTheWizardUntilMet)
{
    auto fiche = Assistant();
    EXPECT_EQ(fiche->windowTitle(), QString::fromUtf16(u"Assistant de création"));
    EXPECT_EQ(fiche->size(), QSize(336, 331));
    // No month is selected when the wizard opens, which is what the first check catches.
    EXPECT_EQ(fiche->MoisDebut->currentIndex(), -1);
    EXPECT_EQ(fiche->AnneeDebut->currentText(), QString::number(AnneeCourante));
    EXPECT_TRUE(fiche->FichierParamOui->isChecked());
    EXPECT_TRUE(fiche->Precedent->isHidden());
    EXPECT_TRUE(fiche->Creer->isHidden());

    struct Etape
    {
        const char* nom;
        std::function<void()> action;
        QString message; // empty: the wizard goes on to the company page
    };
    // The actions accumulate: each step adds one answer to those already given, so each click
    // exposes the next check in order, and reordering the steps would change the messages seen.
    const Etape etapes[] = {
        {"nothing chosen", [] {}, QString::fromUtf16(u"Vous devez indiquer le mois de début de la saisie. Vérifiez !")},
        {"month", [&] { fiche->MoisDebut->setCurrentIndex(0); },
         QString::fromUtf16(u"Vous devez indiquer si vous utilisez une CB professionnelle. Vérifiez !")},
        {"card", [&] { fiche->CBProOui->setChecked(true); },
         QString::fromUtf16(u"Vous devez indiquer le fichier de paramétrage. Vérifiez !")},
        {"missing file", [&] { TaperChamp(fiche->FichierParam, dossier.filePath(QStringLiteral("absent.pvrn"))); },
         QString::fromUtf16(u"Le fichier de paramétrage est introuvable. Vérifiez !")},
        {"no parameter file", [&] { fiche->FichierParamNon->setChecked(true); }, QString()},
    };
    for (const Etape& etape : etapes) {
        SCOPED_TRACE(etape.nom);
        // Cleared for each step, so only the messages of this click are compared.
        reponses.Vider();
        etape.action();
        fiche->Suivant->click();
        if (etape.message.isEmpty()) {
            EXPECT_TRUE(reponses.Messages().isEmpty());
            EXPECT_EQ(fiche->Classeur->ActivePage(), fiche->PageEntreprise);
        } else {
            EXPECT_EQ(reponses.TextesMessages(), QStringList{etape.message});
            EXPECT_EQ(fiche->Classeur->ActivePage(), fiche->PageParam);
        }
    }
    // "Non" leaves the file name out of reach; "Oui" gives it back.
    EXPECT_FALSE(fiche->FichierParam->isEnabled());
    // After the last step the file answer is "Non", which disabled the file name.
    fiche->FichierParamOui->setChecked(true);
    EXPECT_TRUE(fiche->FichierParam->isEnabled());
    // Once on the company page, Precedent appears next to Suivant.
    EXPECT_FALSE(fiche->Precedent->isHidden());
    EXPECT_FALSE(fiche->Suivant->isHidden());
}

TEST_F(AssistantCreation, ParameterFileReadOncePerNameAndKeptWhenCancelled)
{
    // The company name written in the file is what the company page must show after Suivant.
    const QString nom = EcrireParametrage(QStringLiteral("orvask.pvrn"), QStringLiteral("Orvask SA"));
    SmallInt mois = -1;
    QString annee;
    QuandModal<TFicheAssistantCreation>([&](TFicheAssistantCreation& fiche) {
        RemplirPageParametrage(fiche, nom);
        fiche.Suivant->click();
        // ASSERT leaves only the lambda; the dialog is then closed by the code that shows it, not
        // by Quitter.
        ASSERT_EQ(fiche.Classeur->ActivePage(), fiche.PageEntreprise);
        EXPECT_EQ(fiche.RaisonSociale->text(), QStringLiteral("Orvask SA"));
        EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Orvask SA"));
        // Besides the company, the accounts list stored in the file reaches Infos as soon as the
        // file is read.
        EXPECT_EQ(Infos.Comptes.TabListe.value(0).Nom, QStringLiteral("Fabre"));

        // Back and forth with the same name: the file is not read again.
        EcrireParametrage(QStringLiteral("orvask.pvrn"), QStringLiteral("Orvask Nouvelle"));
        // A hand-typed name shows whether returning to the page refills it from the file.
        TaperChamp(fiche.RaisonSociale, QStringLiteral("Saisie à la main"));
        fiche.Precedent->click();
        fiche.Suivant->click();
        EXPECT_EQ(fiche.RaisonSociale->text(), QStringLiteral("Saisie à la main"));
        // Infos keeps the first reading, proving the rewritten file was not read.
        EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Orvask SA"));

        // The name typed again is read again.
        fiche.Precedent->click();
        // Typing the name again, even unchanged, makes the next Suivant read the file again and
        // pick up the rewritten company name.
        TaperChamp(fiche.FichierParam, nom);
        fiche.Suivant->click();
        EXPECT_EQ(fiche.RaisonSociale->text(), QStringLiteral("Orvask Nouvelle"));
        // Quitter ends the wizard without creating anything.
        fiche.Quitter->click();
    });
    // A cancelled wizard returns false and leaves mois and annee as the caller set them.
    EXPECT_FALSE(AfficherAssistantCreation(mois, annee, param));
    EXPECT_EQ(mois, -1);
    EXPECT_TRUE(annee.isEmpty());
    // What the file brought stays; what the window held does not reach Infos.
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Orvask Nouvelle"));
    EXPECT_EQ(Infos.Comptes.TabListe.value(0).Nom, QStringLiteral("Fabre"));
    // Reading a valid file raised no message at any point.
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

TEST_F(AssistantCreation, ParameterFileReadFollowsTheLastChosenGroups)
{
    const QString nom = EcrireParametrage(QStringLiteral("orvask.pvrn"), QStringLiteral("Orvask SA"));
    // The file is read only for the groups chosen in param: with the company and entry groups off,
    // the company name stays empty while the accounts still arrive.
    param.SelectEntreprise = false;
    param.SelectSaisie = false;
    auto fiche = Assistant();
    RemplirPageParametrage(*fiche, nom);
    fiche->Suivant->click();
    EXPECT_TRUE(Infos.Entreprise.RaisonSociale.isEmpty());
    EXPECT_TRUE(fiche->RaisonSociale->text().isEmpty());
    EXPECT_EQ(Infos.Comptes.TabListe.value(0).Nom, QStringLiteral("Fabre"));
    EXPECT_TRUE(Infos.Application.AffTVA); // the options group was not chosen
    // The file is closed again once read.
    EXPECT_FALSE(param.FichierOuvert());
}

TEST_F(AssistantCreation, WizardChoicesOverrideTheParameterFilesOptions)
{
    struct Cas
    {
        bool vehicule;
        bool cbPro;
    };
    // The four cases cover every pairing of the vehicle group and the company card answer.
    for (const Cas c : {Cas{true, true}, Cas{false, false}, Cas{true, false}, Cas{false, true}}) {
        SCOPED_TRACE(testing::Message() << "vehicle group " << c.vehicule << ", company card " << c.cbPro);
        // Infos is reset for each case, so one case's values cannot leak into the next.
        RazInfos();
        // The file says the opposite of the wizard for each of the three options.
        const QString nom = EcrireParametrage(QStringLiteral("options.pvrn"), QStringLiteral("Orvask SA"), c.cbPro);
        SmallInt mois = -1;
        QString annee;
        QuandModal<TFicheAssistantCreation>([&](TFicheAssistantCreation& fiche) {
            RemplirPageParametrage(fiche, nom, c.cbPro);
            fiche.Suivant->click();
            RemplirEntrepriseEtSalarie(fiche);
            // Unticking the vehicle group is what turns the kilometre display off.
            fiche.GroupBoxVehicule->SetCaptionChecked(c.vehicule);
            fiche.Creer->click();
        });
        // The wizard closed with Creer returns true and hands back the month index and the year
        // text.
        ASSERT_TRUE(AfficherAssistantCreation(mois, annee, param));
        EXPECT_EQ(mois, 2);
        EXPECT_EQ(annee, QString::number(AnneeCourante));
        EXPECT_EQ(Infos.Application.AffNbKm, c.vehicule);
        EXPECT_EQ(Infos.Application.AffCBPro, c.cbPro);
        EXPECT_EQ(Infos.Application.PaiementCBProParDefaut, c.cbPro);
        EXPECT_FALSE(Infos.Application.AffTVA); // the file's own choice
        EXPECT_EQ(Infos.Salarie.Initiales, QStringLiteral("MP"));
    }
}

TEST_F(AssistantCreation, CreateStoresNothingWhileTheLastPageFails)
{
    // A full copy of Infos, compared later to prove a failed Creer wrote nothing.
    const StructInfos avant = Infos;
    auto fiche = Assistant();
    RemplirPageParametrage(*fiche, QString());
    fiche->Suivant->click();
    RemplirEntrepriseEtSalarie(*fiche);
    ASSERT_EQ(fiche->Classeur->ActivePage(), fiche->PageSalarie);
    EXPECT_FALSE(fiche->Creer->isHidden());
    EXPECT_TRUE(fiche->Suivant->isHidden());

    // The second vehicle becomes a personal one without type: its tab is shown and nothing is created.
    fiche->ClasseurVehicule->SetTabIndex(1);
    fiche->ClasseurVehiculeChangeImageIndex();
    fiche->ClasseurVehicule->SetTabIndex(0);
    fiche->Creer->click();
    EXPECT_EQ(reponses.TextesMessages(),
              QStringList{QString::fromUtf16(u"Vous devez indiquer le type du véhicule. Vérifiez !")});
    // Creer shows the failing vehicle's tab so the user sees the field to complete.
    EXPECT_EQ(fiche->ClasseurVehicule->TabIndex(), 1);
    // The window stays open, with no result set.
    EXPECT_EQ(fiche->result(), 0);
    EXPECT_EQ(Infos, avant);

    // Toggling back makes the second vehicle non-personal again, so it no longer needs a type and
    // Creer succeeds.
    fiche->ClasseurVehiculeChangeImageIndex();
    fiche->Creer->click();
    EXPECT_EQ(fiche->result(), ResultatOK);
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Orvask SA"));
    EXPECT_EQ(Infos.Salarie.Nom, QStringLiteral("Martin Paul"));
    EXPECT_FALSE(Infos.Vehicules[1].VehiculePersonnel);
}

TEST_F(AssistantCreation, VehicleTabsImageTypePowerAndRate)
{
    // A vehicle with a model gets the model as its tab caption; one without keeps its default
    // caption.
    Infos.Vehicules[1].Modele = QStringLiteral("Vespa");
    auto fiche = Assistant();
    TGSTabs* onglets = fiche->ClasseurVehicule;
    EXPECT_EQ(onglets->Tabs().Textes(), (QStringList{QString::fromUtf16(u"Véhicule 1"), QStringLiteral("Vespa")}));
    // Image index 0 marks a vehicle that is not personal; its type field is disabled.
    EXPECT_EQ(onglets->GetImageIndex(0), 0);
    EXPECT_FALSE(fiche->TypeVehicule->isEnabled());

    // A click on the image of the tab shown makes the vehicle the employee's own.
    ActiverFenetre(fiche.get());
    const QRect onglet = onglets->TabRect(0);
    // The click lands 6 pixels inside the tab's left edge at mid height, on the tab's image rather
    // than its text.
    EnvoyerSouris(onglets, QEvent::MouseButtonRelease, onglet.topLeft() + QPoint(6, onglet.height() / 2));
    EXPECT_TRUE(fiche->FVehicules[0].VehiculePersonnel);
    EXPECT_EQ(onglets->GetImageIndex(0), 1);
    EXPECT_TRUE(fiche->TypeVehicule->isEnabled());
    EXPECT_TRUE(fiche->TauxKm->isEnabled());

    // A car of 5 CV running 12 000 km a year: the rate follows the scale at each change.
    fiche->TypeVehicule->setCurrentIndex(0);
    // Power index 4 and 12 000 km are the arguments the expected rate passes to CalculerTauxKm.
    fiche->NbCV->setCurrentIndex(4);
    TaperChamp(fiche->NbKmAn, QStringLiteral("12000"));
    const StructParamVehicule& v = fiche->FVehicules[0];
    EXPECT_EQ(v.NbKmAn, 12000);
    // Once the field is left, the distance is shown with the regional thousands separator.
    EXPECT_EQ(fiche->NbKmAn->text(),
              QStringLiteral("12") + ParametresRegionaux().SeparateurMilliers + QStringLiteral("000"));
    EXPECT_DOUBLE_EQ(v.TauxKm, CalculerTauxKm(0, false, 4, 12000));
    EXPECT_GT(v.TauxKm, 0.0);
    EXPECT_EQ(fiche->TauxKm->text(), TexteTaux(v.TauxKm));

    // Enter takes a typed distance at once, the field still being edited.
    QEvent entree(EvenementEntreeSaisie());
    QCoreApplication::sendEvent(fiche->NbKmAn, &entree);
    fiche->NbKmAn->selectAll();
    fiche->NbKmAn->insert(QStringLiteral("30000"));
    // Return stores the distance and recomputes the rate without leaving the field, and the text
    // stays as typed, without thousands separator.
    Taper(fiche->NbKmAn, Qt::Key_Return);
    EXPECT_EQ(fiche->FVehicules[0].NbKmAn, 30000);
    EXPECT_DOUBLE_EQ(fiche->FVehicules[0].TauxKm, CalculerTauxKm(0, false, 4, 30000));
    EXPECT_EQ(fiche->NbKmAn->text(), QStringLiteral("30000"));
    // The distance is set back to 12 000, which the two-wheeler rate below relies on.
    TaperChamp(fiche->NbKmAn, QStringLiteral("12000"));

    // A typed rate is stored as the field shows it once left.
    TaperChamp(fiche->TauxKm, QStringLiteral("0,45678"));
    EXPECT_EQ(fiche->TauxKm->text(), TexteTaux(0.457));
    EXPECT_DOUBLE_EQ(fiche->FVehicules[0].TauxKm, 0.457);

    // Two-wheeler: the power shows only over 50 cc.
    fiche->TypeVehicule->setCurrentIndex(1);
    EXPECT_FALSE(fiche->Moto->isHidden());
    // Unticked, the power box hides, and the rate is recomputed with the power still at index 4.
    fiche->Moto->setChecked(false);
    EXPECT_TRUE(fiche->FondNbCV->isHidden());
    EXPECT_DOUBLE_EQ(fiche->FVehicules[0].TauxKm, CalculerTauxKm(1, false, 4, 12000));
    fiche->Moto->setChecked(true);
    EXPECT_FALSE(fiche->FondNbCV->isHidden());

    // The model names the tab; each tab shows its own vehicle.
    TaperChamp(fiche->Modele, QStringLiteral("Clio"));
    // Typing a model renames the current tab at once.
    EXPECT_EQ(onglets->Tabs()[0], QStringLiteral("Clio"));
    onglets->SetTabIndex(1);
    EXPECT_EQ(fiche->Modele->text(), QStringLiteral("Vespa"));
    // The second vehicle, never given a type, shows no selection.
    EXPECT_EQ(fiche->TypeVehicule->currentIndex(), -1);
    onglets->SetTabIndex(0);
    EXPECT_EQ(fiche->Modele->text(), QStringLiteral("Clio"));
    EXPECT_EQ(fiche->TypeVehicule->currentIndex(), 1);
    EXPECT_TRUE(Infos.Vehicules[0].Modele.isEmpty()); // nothing written back before "Valider"
}

// The yearly distance is a 32-bit whole number: one typed beyond is refused with its reason as the field is
// left, and the distance and the rate that follows it stay as they were.
TEST_F(AssistantCreation, YearlyDistanceBeyondWholeNumbersIsRefusedAndKept)
{
    Infos.Vehicules[0] = {true, 0, false, QStringLiteral("Clio"), 4, 12000, 0.568};
    auto fiche = Assistant();
    ActiverFenetre(fiche.get());
    // The employee page is shown so the distance field can receive the focus.
    fiche->Classeur->SetActivePage(fiche->PageSalarie);
    const StructParamVehicule avant = fiche->FVehicules[0];
    const QString texte = fiche->NbKmAn->text();
    ASSERT_EQ(avant.NbKmAn, 12000);
    // The first value is far beyond 2 147 483 647, the second is exactly one past it.
    for (const char* tape : {"3000000000", "2147483648"}) {
        SCOPED_TRACE(tape);
        reponses.Vider();
        // The focus is given as by Tab, so the next Tab makes the field lose it and run its check.
        fiche->NbKmAn->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), fiche->NbKmAn);
        QTest::keyClicks(fiche->NbKmAn, QString::fromUtf8(tape));
        QTest::keyClick(fiche->NbKmAn, Qt::Key_Tab);
        EXPECT_EQ(reponses.TextesMessages(),
                  QStringList{QString::fromUtf8(
                      "Nombre hors limites : la valeur doit être comprise entre -2 147 483 648 et 2 147 483 647.")});
        // The field goes back to the text it had before the refused entry.
        EXPECT_EQ(fiche->NbKmAn->text(), texte);
        EXPECT_EQ(fiche->FVehicules[0].NbKmAn, avant.NbKmAn);
        EXPECT_EQ(fiche->FVehicules[0].TauxKm, avant.TauxKm);
    }
}

TEST_F(AssistantCreation, ModelWithAmpersandNamesTheTabAsTyped)
{
    // The model is the user's text: its "&" is shown, and gives the tab no keyboard shortcut.
    Infos.Vehicules[0].VehiculePersonnel = true;
    Infos.Vehicules[1].Modele = QStringLiteral("R&D Van");
    auto fiche = Assistant();
    TGSTabs* onglets = fiche->ClasseurVehicule;
    // Read without accelerator marks, the caption is exactly the model, and the ampersand makes no
    // mnemonic.
    EXPECT_EQ(TexteSansAccelerateur(onglets->Tabs()[1]), QStringLiteral("R&D Van"));
    EXPECT_TRUE(QKeySequence::mnemonic(onglets->Tabs()[1]).isEmpty());
    TaperChamp(fiche->Modele, QStringLiteral("Fiat & Fils"));
    // The stored model keeps the ampersand as typed.
    EXPECT_EQ(fiche->FVehicules[0].Modele, QStringLiteral("Fiat & Fils"));
    EXPECT_EQ(TexteSansAccelerateur(onglets->Tabs()[0]), QStringLiteral("Fiat & Fils"));
    EXPECT_TRUE(QKeySequence::mnemonic(onglets->Tabs()[0]).isEmpty());
}

TEST_F(AssistantCreation, LockedRateFollowsTheScaleOnly)
{
    // With the rate locked, a personal vehicle's type can be chosen but its rate cannot be typed;
    // it comes from the scale only.
    Infos.Application.VerrouIK = true;
    Infos.Vehicules[0] = {true, 0, false, QStringLiteral("Clio"), 4, 12000, 0.5};
    auto fiche = Assistant();
    EXPECT_TRUE(fiche->TypeVehicule->isEnabled());
    EXPECT_FALSE(fiche->TauxKm->isEnabled());
    // Changing the power still recomputes the locked rate from the scale.
    fiche->NbCV->setCurrentIndex(2);
    EXPECT_DOUBLE_EQ(fiche->FVehicules[0].TauxKm, CalculerTauxKm(0, false, 2, 12000));
}

TEST_F(AssistantCreation, RateLockOfTheParameterFileAppliesOnTheVehiclePage)
{
    // The company's file locks the rate: the employee's own car shows it, and cannot type another.
    const QString nom = FichesParametresTest::EcrireParametrage(
        QStringLiteral("verrou.pvrn"), {true, true, true, true, true}, [] { Infos.Application.VerrouIK = true; });
    Infos.Vehicules[0].VehiculePersonnel = true;
    auto fiche = Assistant();
    // Before the file is read the lock is off, so the rate field is enabled.
    EXPECT_TRUE(fiche->TauxKm->isEnabled());
    RemplirPageParametrage(*fiche, nom);
    fiche->Suivant->click();
    // Reading the file brings its lock into Infos.
    ASSERT_TRUE(Infos.Application.VerrouIK);
    RemplirEntrepriseEtSalarie(*fiche);
    ASSERT_EQ(fiche->Classeur->ActivePage(), fiche->PageSalarie);
    EXPECT_TRUE(fiche->TypeVehicule->isEnabled());
    // Reaching the vehicle page applies the lock read from the file, disabling the rate field.
    EXPECT_FALSE(fiche->TauxKm->isEnabled());
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

TEST_F(AssistantCreation, CompanyDialogChangesInfosOnlyWhenConfirmed)
{
    // The third field, the second address line, is left empty.
    Infos.Entreprise = {QStringLiteral("Orvask SA"),
                        QStringLiteral("12 rue des Lilas"),
                        {},
                        QStringLiteral("01000"),
                        QStringLiteral("BOURG"),
                        QStringLiteral("Durand"),
                        QStringLiteral("durand@orvask.fr")};
    const StructInfos avant = Infos;
    QuandModal<TFicheAssistantCreation>([&](TFicheAssistantCreation& fiche) {
        EXPECT_EQ(fiche.windowTitle(), QStringLiteral("Entreprise"));
        EXPECT_EQ(LireContexteAide(&fiche), 1100);
        // In this reduced use the wizard's navigation buttons are hidden.
        EXPECT_TRUE(fiche.BoutonsAssistant->isHidden());
        EXPECT_EQ(fiche.CodePostal->text(), QStringLiteral("01000"));
        TaperChamp(fiche.Ville, QStringLiteral("lyon"));
        // The city typed before Annuler must not reach Infos.
        fiche.Annuler->click();
    });
    // Cancelled, the dialog returns false and Infos is unchanged.
    EXPECT_FALSE(AfficherParamEntreprise());
    EXPECT_EQ(Infos, avant);

    QuandModal<TFicheAssistantCreation>([&](TFicheAssistantCreation& fiche) {
        // A name of spaces only fails the company name check like an empty one.
        TaperChamp(fiche.RaisonSociale, QStringLiteral("  "));
        fiche.Valider->click();
        EXPECT_EQ(reponses.TextesMessages(),
                  QStringList{QString::fromUtf16(u"Vous devez indiquer la raison sociale. Vérifiez !")});
        EXPECT_EQ(Infos, avant); // the failed check stored nothing
        TaperChamp(fiche.RaisonSociale, QStringLiteral("Orvask Lyon"));
        TaperChamp(fiche.Ville, QStringLiteral("lyon"));
        fiche.Valider->click();
    });
    EXPECT_TRUE(AfficherParamEntreprise());
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Orvask Lyon"));
    // The city is stored in capitals.
    EXPECT_EQ(Infos.Entreprise.Ville, QStringLiteral("LYON"));
    // Fields left untouched keep their values from Infos.
    EXPECT_EQ(Infos.Entreprise.CodePostal, QStringLiteral("01000"));
}

TEST_F(AssistantCreation, EmployeeDialogWritesVehiclesBackOnlyWhenConfirmed)
{
    Infos.Salarie = {QStringLiteral("Martin Paul"), QStringLiteral("MP"), QStringLiteral("Commercial")};
    Infos.Vehicules[0] = {true, 0, false, QStringLiteral("Clio"), 4, 12000, 0.568};
    const StructInfos avant = Infos;
    // Infos is unchanged after the cancelled pass, so both passes start from the same data.
    for (const bool confirme : {false, true}) {
        SCOPED_TRACE(confirme);
        QuandModal<TFicheAssistantCreation>([&](TFicheAssistantCreation& fiche) {
            EXPECT_EQ(fiche.windowTitle(), QString::fromUtf16(u"Salarié / Véhicule"));
            EXPECT_EQ(LireContexteAide(&fiche), 1105);
            EXPECT_EQ(fiche.Modele->text(), QStringLiteral("Clio"));
            EXPECT_EQ(fiche.NbCV->currentIndex(), 4);
            TaperChamp(fiche.FonctionSalarie, QStringLiteral("Directeur"));
            // Toggles the shown vehicle, the first, from personal to not personal; the change
            // reaches Infos only through Valider.
            fiche.ClasseurVehiculeChangeImageIndex();
            (confirme ? fiche.Valider : fiche.Annuler)->click();
        });
        EXPECT_EQ(AfficherParamSalarie(), confirme);
        if (!confirme) {
            EXPECT_EQ(Infos, avant);
            continue;
        }
        EXPECT_EQ(Infos.Salarie.Fonction, QStringLiteral("Directeur"));
        EXPECT_FALSE(Infos.Vehicules[0].VehiculePersonnel);
        EXPECT_EQ(Infos.Vehicules[0].Modele, QStringLiteral("Clio"));
    }
}

TEST_F(AssistantCreation, PicturesOfThePages)
{
    Infos.Entreprise = {QStringLiteral("Orvask SA"),
                        QStringLiteral("12 rue des Lilas"),
                        QStringLiteral("Bâtiment B"),
                        QStringLiteral("69003"),
                        QStringLiteral("LYON"),
                        QStringLiteral("Claire Durand"),
                        QStringLiteral("claire.durand@orvask.fr")};
    Infos.Salarie = {QStringLiteral("Martin Paul"), QStringLiteral("MP"), QStringLiteral("Commercial")};
    // The first vehicle's rate comes from the scale; the second's is given as is.
    Infos.Vehicules[0] = {true, 0, false, QStringLiteral("Clio"), 4, 12000, CalculerTauxKm(0, false, 4, 12000)};
    Infos.Vehicules[1] = {false, 1, true, QStringLiteral("Vespa"), 0, 3000, 0.338};
    auto fiche = Assistant();
    fiche->MoisDebut->setCurrentIndex(8);
    fiche->CBProOui->setChecked(true);
    fiche->FichierParam->setText(QStringLiteral("/home/martin/Documents/Orvask.pvrn"));
    // Fills the company and employee pages from Infos before the snapshots are taken.
    fiche->AfficherEntreprise();
    fiche->AfficherSalarie();
    ActiverFenetre(fiche.get());
    EnregistrerApercu(fiche.get(), QStringLiteral("assistant-parametrage"));
    fiche->Classeur->SetActivePage(fiche->PageEntreprise);
    EnregistrerApercu(fiche.get(), QStringLiteral("assistant-entreprise"));
    fiche->Classeur->SetActivePage(fiche->PageSalarie);
    EnregistrerApercu(fiche.get(), QStringLiteral("assistant-salarie"));
    fiche->ClasseurVehicule->SetTabIndex(1);
    EnregistrerApercu(fiche.get(), QStringLiteral("assistant-salarie-vespa"));
    // The page tabs of the wizard stay hidden; pages change only through its buttons.
    EXPECT_EQ(fiche->Classeur->TabHidden(), true);

    TFicheAssistantCreation entreprise;
    // PreparerPage sets the window up for a single page, as the reduced dialogs use it.
    entreprise.PreparerPage(entreprise.PageEntreprise);
    entreprise.AfficherEntreprise();
    ActiverFenetre(&entreprise);
    EnregistrerApercu(&entreprise, QStringLiteral("param-entreprise"));

    // The employee dialog of a new employee: the vehicles' tabs keep their default captions.
    RazInfos();
    TFicheAssistantCreation salarie;
    salarie.PreparerVehicules();
    salarie.PreparerPage(salarie.PageSalarie);
    salarie.AfficherSalarie();
    salarie.AfficherVehicule();
    ActiverFenetre(&salarie);
    EnregistrerApercu(&salarie, QStringLiteral("param-salarie"));
    salarie.ClasseurVehicule->setFocus(Qt::TabFocusReason);
    // Right moves the focused vehicle tabs to the second vehicle.
    Taper(salarie.ClasseurVehicule, Qt::Key_Right);
    EnregistrerApercu(&salarie, QStringLiteral("param-salarie-vehicule-2"));
}

namespace
{
/// Presses the button as a keyboard user does: the focus on it, then Space.
void AppuyerAuClavier(QWidget* bouton)
{
    // The focus is given as by Tab; the ASSERT ends only this helper, so the test goes on after a
    // failure here.
    bouton->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), bouton);
    Taper(bouton, Qt::Key_Space);
}

/// Enter, then Space, to whatever has the focus; a list opened by Space is closed again.
void EntreeEtEspace()
{
    // Neither key may close or cancel the window from the field that has the focus.
    for (const int touche : {Qt::Key_Return, Qt::Key_Space}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        Taper(focus, touche);
        // Space opens the list of a focused combo box; closing it lets the next key reach the
        // field again.
        if (QWidget* liste = QApplication::activePopupWidget())
            liste->close();
    }
}
} // namespace

TEST_F(AssistantCreation, EachPageShownFocusesItsFirstFieldSoEnterAndSpaceNeverCancel)
{
    auto fiche = Assistant();
    ActiverFenetre(fiche.get());
    // Showing the window gives the focus to the first field of the first page.
    EXPECT_EQ(QApplication::focusWidget(), fiche->MoisDebut);
    RemplirPageParametrage(*fiche, QString());

    struct Etape
    {
        const char* nom;
        // Member pointers let one table name the button, the page reached and the field that must
        // get the focus.
        TFocusBtn* TFicheAssistantCreation::*bouton;
        TGSPage* TFicheAssistantCreation::*page;
        QWidget* (*premier)(TFicheAssistantCreation&);
    };
    const Etape etapes[] = {
        {"to the company", &TFicheAssistantCreation::Suivant, &TFicheAssistantCreation::PageEntreprise,
         [](TFicheAssistantCreation& f) -> QWidget* { return f.RaisonSociale; }},
        {"to the employee", &TFicheAssistantCreation::Suivant, &TFicheAssistantCreation::PageSalarie,
         [](TFicheAssistantCreation& f) -> QWidget* { return f.NomSalarie; }},
        {"back to the company", &TFicheAssistantCreation::Precedent, &TFicheAssistantCreation::PageEntreprise,
         [](TFicheAssistantCreation& f) -> QWidget* { return f.RaisonSociale; }},
        {"back to the start", &TFicheAssistantCreation::Precedent, &TFicheAssistantCreation::PageParam,
         [](TFicheAssistantCreation& f) -> QWidget* { return f.MoisDebut; }},
    };
    for (const Etape& etape : etapes) {
        SCOPED_TRACE(etape.nom);
        // Each step starts from the page the previous one reached, so the order of the table
        // matters.
        AppuyerAuClavier((*fiche).*etape.bouton);
        ASSERT_EQ(fiche->Classeur->ActivePage(), (*fiche).*etape.page);
        EXPECT_EQ(QApplication::focusWidget(), etape.premier(*fiche));
        EntreeEtEspace();
        EXPECT_TRUE(fiche->isVisible());
        EXPECT_EQ(fiche->result(), 0);
        EXPECT_EQ(fiche->Classeur->ActivePage(), (*fiche).*etape.page);
        // The company name is filled so that the following Suivant passes the company check.
        if (etape.page == &TFicheAssistantCreation::PageEntreprise)
            TaperChamp(fiche->RaisonSociale, QStringLiteral("Orvask SA"));
    }
    EXPECT_TRUE(reponses.Messages().isEmpty());

    // The window inactive (a message box was just closed): the page change still chooses the field
    // that has the focus once the window is active again.
    QApplication::setActiveWindow(nullptr);
    fiche->Suivant->click();
    ASSERT_EQ(fiche->Classeur->ActivePage(), fiche->PageEntreprise);
    // The window's own focus widget records the field that gets the focus once the window is
    // active again.
    EXPECT_EQ(fiche->focusWidget(), fiche->RaisonSociale);
    fiche->Suivant->click();
    ASSERT_EQ(fiche->Classeur->ActivePage(), fiche->PageSalarie);
    EXPECT_EQ(fiche->focusWidget(), fiche->NomSalarie);
    ActiverFenetre(fiche.get());
    EXPECT_EQ(QApplication::focusWidget(), fiche->NomSalarie);
    EntreeEtEspace();
    EXPECT_EQ(fiche->result(), 0);
}

TEST_F(AssistantCreation, TabRunsThroughThePageBeforeTheButtons)
{
    // A personal vehicle enables the vehicle fields so that Tab can reach them.
    Infos.Vehicules[0].VehiculePersonnel = true;
    auto fiche = Assistant();
    ActiverFenetre(fiche.get());
    struct Cas
    {
        TGSPage* TFicheAssistantCreation::*page;
        QList<QWidget*> (*champs)(TFicheAssistantCreation&);
    };
    const Cas cas[] = {
        {&TFicheAssistantCreation::PageParam,
         [](TFicheAssistantCreation& f) -> QList<QWidget*> {
             return {f.MoisDebut, f.AnneeDebut, f.FichierParam};
         }},
        {&TFicheAssistantCreation::PageEntreprise,
         [](TFicheAssistantCreation& f) -> QList<QWidget*> {
             return {f.RaisonSociale, f.Adresse1,       f.Adresse2,        f.CodePostal,
                     f.Ville,         f.NomResponsable, f.EmailResponsable};
         }},
        {&TFicheAssistantCreation::PageSalarie,
         [](TFicheAssistantCreation& f) -> QList<QWidget*> {
             return {f.NomSalarie, f.InitialesSalarie, f.FonctionSalarie, f.ClasseurVehicule, f.TypeVehicule, f.Modele,
                     f.NbCV,       f.NbKmAn,           f.TauxKm};
         }},
    };
    for (const Cas& c : cas) {
        TGSPage* page = (*fiche).*c.page;
        SCOPED_TRACE(page->Caption().toStdString());
        fiche->Classeur->SetActivePage(page);
        // Choosing a type enables the power, distance and rate fields on the employee page.
        if (page == fiche->PageSalarie)
            fiche->TypeVehicule->setCurrentIndex(0);
        // Tab from the first field: every field of the page comes, in its order, before the buttons.
        QList<QWidget*> parcourus{QApplication::focusWidget()};
        // At most 30 Tabs, so the loop ends even if the focus never leaves the page.
        for (int i = 0; i < 30 && page->isAncestorOf(parcourus.last()); ++i) {
            Taper(parcourus.last(), Qt::Key_Tab);
            parcourus << QApplication::focusWidget();
        }
        // The first widget reached outside the page must be one of the wizard's buttons.
        EXPECT_TRUE(fiche->BoutonsAssistant->isAncestorOf(parcourus.last()));
        // indexOf gives -1 for a field never reached, which fails the comparison as a field out of
        // order does.
        qsizetype precedent = -1;
        for (QWidget* champ : c.champs(*fiche)) {
            const qsizetype ici = parcourus.indexOf(champ);
            EXPECT_GT(ici, precedent) << champ->objectName().toStdString();
            precedent = ici;
        }
    }
}

TEST_F(AssistantCreation, VehicleTabsAndTheirTickByKeyboardAndScreenReader)
{
    Infos.Vehicules[0] = {true, 0, false, QStringLiteral("Clio"), 4, 12000, 0.568};
    Infos.Vehicules[1].Modele = QStringLiteral("Vespa");
    struct Cas
    {
        const char* nom;
        // The same checks run on the wizard's employee page and on the reduced employee dialog.
        std::function<std::unique_ptr<TFicheAssistantCreation>()> ouvrir;
    };
    const Cas cas[] = {
        {"wizard",
         [&] {
             auto fiche = Assistant();
             fiche->Classeur->SetActivePage(fiche->PageSalarie);
             return fiche;
         }},
        {"employee and vehicles",
         [] {
             auto fiche = std::make_unique<TFicheAssistantCreation>();
             fiche->PreparerVehicules();
             fiche->PreparerPage(fiche->PageSalarie);
             fiche->AfficherSalarie();
             fiche->AfficherVehicule();
             return fiche;
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto fiche = c.ouvrir();
        ActiverFenetre(fiche.get());
        ASSERT_EQ(QApplication::focusWidget(), fiche->NomSalarie);
        TGSTabs* onglets = fiche->ClasseurVehicule;
        // Tab until the vehicle tabs have the focus, with at most 10 presses.
        for (int i = 0; i < 10 && QApplication::focusWidget() != onglets; ++i)
            Taper(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), onglets);

        // Right shows the second vehicle; Space makes it the employee's own, as a click on its tick.
        Taper(onglets, Qt::Key_Right);
        EXPECT_EQ(onglets->TabIndex(), 1);
        EXPECT_EQ(fiche->Modele->text(), QStringLiteral("Vespa"));
        EXPECT_FALSE(fiche->TypeVehicule->isEnabled());
        // Space toggles the personal tick of the shown tab while the focus stays on the tabs.
        Taper(onglets, Qt::Key_Space);
        EXPECT_TRUE(fiche->FVehicules[1].VehiculePersonnel);
        EXPECT_TRUE(fiche->TypeVehicule->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), onglets);
        Taper(onglets, Qt::Key_Left);
        EXPECT_EQ(fiche->Modele->text(), QStringLiteral("Clio"));

        // A screen reader finds the tick in each tab as a check box, and can toggle it.
        QAccessibleInterface* bande = QAccessible::queryAccessibleInterface(onglets);
        // The first child of the second tab is its tick.
        QAccessibleInterface* coche = bande->child(1)->child(0);
        ASSERT_NE(coche, nullptr);
        EXPECT_EQ(coche->role(), QAccessible::CheckBox);
        EXPECT_EQ(coche->text(QAccessible::Name), QString::fromUtf16(u"Véhicule personnel"));
        EXPECT_TRUE(coche->state().checked);
        coche->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        // Pending events are processed so any queued handling of the toggle has run before the
        // checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(onglets->TabIndex(), 1);
        EXPECT_FALSE(fiche->FVehicules[1].VehiculePersonnel);
        EXPECT_FALSE(coche->state().checked);
        // The first vehicle's tick is untouched, still personal.
        EXPECT_TRUE(bande->child(0)->child(0)->state().checked);
    }
}

TEST_F(AssistantCreation, EveryFieldIsNamedByItsCaptionNotByItsValue)
{
    Infos.Vehicules[0] = {true, 0, false, QStringLiteral("Clio"), 4, 12000, 0.568};
    Infos.Vehicules[1] = {true, 1, true, QStringLiteral("Vespa"), 0, 3000, 0.338};
    Infos.Salarie = {QStringLiteral("Martin Paul"), QStringLiteral("MP"), QStringLiteral("Commercial")};
    Infos.Entreprise.RaisonSociale = QStringLiteral("Orvask SA");

    // The accessible name a screen reader announces for the widget.
    const auto nom = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).toStdString();
    };
    auto fiche = Assistant();
    fiche->AfficherEntreprise();
    fiche->AfficherSalarie();
    ActiverFenetre(fiche.get());
    const struct
    {
        QWidget* controle;
        QString nom;
    } noms[] = {
        {fiche->MoisDebut, QString::fromUtf16(u"Mois de début de la saisie")},
        {fiche->AnneeDebut, QString::fromUtf16(u"Année de début de la saisie")},
        {fiche->FichierParam, QStringLiteral("Fichier")},
        {fiche->TypeVehicule, QStringLiteral("Type")},
        {fiche->Modele, QString::fromUtf16(u"Modèle")},
        {fiche->NbCV, QStringLiteral("Puissance fiscale")},
        {fiche->NbKmAn, QStringLiteral("Nb de Km par an (Estimation)")},
        {fiche->TauxKm, QStringLiteral("Taux d'indemnisation au km")},
        {fiche->RaisonSociale, QStringLiteral("Raison sociale")},
    };
    // The object name identifies the failing control.
    for (const auto& n : noms)
        EXPECT_EQ(nom(n.controle), n.nom.toStdString()) << n.controle->objectName().toStdString();
    // The answers "Oui" and "Non" carry their question.
    for (QWidget* option : {fiche->CBProOui, fiche->CBProNon})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(option)->text(QAccessible::Description).toStdString(),
                  "Utilisez-vous une CB professionnelle ?");
    // The Oui and Non answers are named by their own text; the question comes as their
    // description.
    for (QWidget* option : {fiche->FichierParamOui, fiche->FichierParamNon})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(option)->text(QAccessible::Description).toStdString(),
                  QString::fromUtf16(u"Avez-vous un fichier de paramétrage ?").toStdString());
    // A chosen value does not rename the list.
    fiche->MoisDebut->setCurrentIndex(2);
    EXPECT_EQ(nom(fiche->MoisDebut), QString::fromUtf16(u"Mois de début de la saisie").toStdString());
    // The chosen month is given as the list's value, while its name stays the caption.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fiche->MoisDebut)->text(QAccessible::Value),
              fiche->MoisDebut->currentText());

    // Every page, both vehicles, and the two reduced uses: no control without a name of its own.
    for (TGSPage* page : {fiche->PageParam, fiche->PageEntreprise, fiche->PageSalarie}) {
        fiche->Classeur->SetActivePage(page);
        // ControlesMalNommes lists the controls without a name of their own; joined, an empty list
        // gives an empty string.
        EXPECT_EQ(ControlesMalNommes(fiche.get()).join(QLatin1Char('\n')).toStdString(), "")
            << page->Caption().toStdString();
    }
    // The second vehicle's tab shows other values in the same controls, so it is checked too.
    fiche->ClasseurVehicule->SetTabIndex(1);
    EXPECT_EQ(ControlesMalNommes(fiche.get()).join(QLatin1Char('\n')).toStdString(), "");
    // Each reduced dialog is prepared the way the employee dialog case above prepares it, then
    // checked for unnamed controls.
    for (TGSPage* TFicheAssistantCreation::*page :
         {&TFicheAssistantCreation::PageEntreprise, &TFicheAssistantCreation::PageSalarie}) {
        TFicheAssistantCreation reduite;
        reduite.PreparerVehicules();
        reduite.PreparerPage(reduite.*page);
        reduite.AfficherEntreprise();
        reduite.AfficherSalarie();
        reduite.AfficherVehicule();
        ActiverFenetre(&reduite);
        EXPECT_EQ(ControlesMalNommes(&reduite).join(QLatin1Char('\n')).toStdString(), "")
            << reduite.windowTitle().toStdString();
    }
}
