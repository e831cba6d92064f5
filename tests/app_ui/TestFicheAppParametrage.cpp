// The main window's commands that open the creation wizard, the company and employee dialogs, the
// parameter-group choice and the parameter-file editor.

#include "AideFicheApp.h"
#include "AideFichesModales.h"
#include "AssistantCreation.h"
#include "Fiches.h"
#include "FocusBtn.h"
#include "GSPages.h"
#include "ModifFichierParam.h"
#include "PersoGroupes.h"
#include "SelectParam.h"

#include <QAction>
#include <QComboBox>

namespace
{
/// Runs the wizard through its three pages: September, no company card, the parameter file `fichier`
/// (none when empty), the company when the page shows none, and the employee "Lefèvre".
void ConduireAssistant(TFicheAssistantCreation& assistant, const QString& fichier)
{
    // Index 8 is September when counting from January at 0; the tests expect MoisSaisie 8.
    assistant.MoisDebut->setCurrentIndex(8);
    assistant.CBProNon->setChecked(true);
    // An empty name selects "no parameter file" instead of typing a path.
    if (fichier.isEmpty())
        assistant.FichierParamNon->setChecked(true);
    else
        TaperChamp(assistant.FichierParam, fichier);
    assistant.Suivant->click();
    // The company is typed only when the page arrives empty. When a parameter file supplies the
    // company, the page may come prefilled.
    if (assistant.RaisonSociale->text().isEmpty())
        TaperChamp(assistant.RaisonSociale, QStringLiteral("Saisie à la main"));
    assistant.Suivant->click();
    TaperChamp(assistant.NomSalarie, QStringLiteral("Lefèvre"));
    TaperChamp(assistant.InitialesSalarie, QStringLiteral("JL"));
    assistant.Creer->click();
}
} // namespace

TEST_F(FicheAppTest, NouveauFichierParLAssistant)
{
    QuandModal<TFicheAssistantCreation>([](TFicheAssistantCreation& assistant) {
        EXPECT_EQ(LireContexteAide(&assistant), 1006);
        ConduireAssistant(assistant, QString());
    });
    // Confirming leaves the entry page shown, with one period at month 8 of the current year and
    // the file marked modified.
    fiche->CreerNouveauFichier->click();
    ASSERT_FALSE(fiche->PageAccueilAffichee());
    ASSERT_EQ(Infos.TabVornelle.size(), 1);
    EXPECT_EQ(Infos.TabVornelle[0].MoisSaisie, 8);
    EXPECT_EQ(Infos.TabVornelle[0].AnneeSaisie, QString::number(AnneeCourante));
    EXPECT_EQ(Infos.Salarie.Nom, QStringLiteral("Lefèvre"));
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Saisie à la main"));
    EXPECT_TRUE(Infos.Modifier);
}

TEST_F(FicheAppTest, EntrepriseEtSalarieMarquentLeFichierModifie)
{
    ASSERT_TRUE(fiche->OuvrirFichierInfos(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
    ASSERT_FALSE(Infos.Modifier);
    struct Cas
    {
        const char* nom;
        QAction* commande;
        bool valider;
    };
    // Cancelled cases come first because nothing resets Infos.Modifier between cases. A confirmed
    // case before them would leave the flag true.
    for (const Cas& c : {Cas{"company cancelled", fiche->mnuAfficherParamEntreprise, false},
                         Cas{"employee cancelled", fiche->mnuAfficherParamSalarie, false},
                         Cas{"company confirmed", fiche->mnuAfficherParamEntreprise, true}}) {
        SCOPED_TRACE(c.nom);
        QuandModal<TFicheAssistantCreation>([&](TFicheAssistantCreation& dialogue) {
            // Only the company dialog shows PageEntreprise, so the employee case types nothing.
            // The typed "lyon" is stored uppercased, as checked at the end.
            if (!dialogue.PageEntreprise->isHidden())
                TaperChamp(dialogue.Ville, QStringLiteral("lyon"));
            (c.valider ? dialogue.Valider : dialogue.Annuler)->click();
        });
        c.commande->trigger();
        EXPECT_EQ(Infos.Modifier, c.valider);
    }
    EXPECT_EQ(Infos.Entreprise.Ville, QStringLiteral("LYON"));
}

TEST_F(FicheAppTest, ExportPartielPuisAssistantQuiNeLitQueCesGroupes)
{
    // The export writes only the accounts: the boxes start unchecked, the choice is the user's.
    ASSERT_TRUE(fiche->OuvrirFichierInfos(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
    Infos.Comptes.TabListe = {{QStringLiteral("C01"), QStringLiteral("Fabre"), {}, {}, QStringLiteral("LYON"), 12}};
    QuandModal<TFicheSelectParam>([](TFicheSelectParam& choix) {
        EXPECT_EQ(choix.windowTitle(), QStringLiteral("Exporter"));
        // No box starts checked, so the exported groups are only what the user picks.
        EXPECT_EQ(choix.Selection(), TSelectionParametres{});
        // Button 1 is the accounts group; it is the only one written.
        choix.CadreChoixParam->GetButton(1)->setChecked(true);
        choix.Valider->click();
    });
    const QString exporte = Chemin(QStringLiteral("Comptes.pvrn"));
    // This queues the name the save dialog will answer with.
    reponses.AjouterNomFichier(exporte);
    fiche->mnuExporterFichierParametrage->trigger();
    ASSERT_TRUE(QFile::exists(exporte));
    // The flag is cleared so closing the file does not ask to save.
    DefinirModification(false);
    fiche->mnuFermerFichierClick();
    ASSERT_TRUE(fiche->PageAccueilAffichee());

    // The next creation reads only the accounts from a full parameter file, as last chosen.
    const QString complet = Chemin(QStringLiteral("Complet.vrn"));
    // The full file carries its own company, "Société Complète". Because the wizard reads only the
    // accounts group, the company page arrives empty and the typed name is kept.
    CreerFichierFrais(QStringLiteral("Complet.vrn"), QStringLiteral("Modèle"), QStringLiteral("Société Complète"));
    QuandModal<TFicheAssistantCreation>(
        [&](TFicheAssistantCreation& assistant) { ConduireAssistant(assistant, complet); });
    fiche->CreerNouveauFichier->click();
    ASSERT_FALSE(fiche->PageAccueilAffichee());
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Saisie à la main"));
    // No message may be raised by reading a partial selection.
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

TEST_F(FicheAppTest, ImportParLeChoixDesGroupes)
{
    const QString source =
        CreerFichierFrais(QStringLiteral("Modele.vrn"), QStringLiteral("Modèle"), QStringLiteral("Société Importée"));
    ASSERT_TRUE(fiche->OuvrirFichierInfos(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
    QuandModal<TFicheSelectParam>([](TFicheSelectParam& choix) {
        EXPECT_EQ(choix.windowTitle(), QStringLiteral("Importer"));
        // An expense file holds every group.
        EXPECT_EQ(choix.Selection(), (TSelectionParametres{true, true, true, true, true}));
        // Only the first group is kept. The company comes from the source file, while the employee
        // stays "Martin".
        choix.DefinirSelection({true, false, false, false, false});
        choix.Valider->click();
    });
    reponses.AjouterNomFichier(source);
    fiche->mnuImporterFichierParametrage->trigger();
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Société Importée"));
    EXPECT_EQ(Infos.Salarie.Nom, QStringLiteral("Martin"));
    EXPECT_TRUE(Infos.Modifier);
    // The chosen groups are stored in the parameter file, for the next creation to reuse.
    EXPECT_EQ(LireSelectionParametres(*fiche->FichierParam()),
              (TSelectionParametres{true, false, false, false, false}));
}

TEST_F(FicheAppTest, DefinirUnParametrageOuvreLEditeur)
{
    // This leftover value proves the editor opens on a cleared parameter set.
    Infos.Entreprise.RaisonSociale = QStringLiteral("Reste d'avant");
    bool ouvert = false;
    QuandModal<TFicheModifFichierParam>([&](TFicheModifFichierParam& editeur) {
        ouvert = true;
        EXPECT_EQ(LireContexteAide(&editeur), 1008);
        EXPECT_TRUE(Infos.Entreprise.RaisonSociale.isEmpty()); // a new parameter set
        editeur.Fermer->click();
    });
    fiche->DefinirFichierParametrage->click();
    EXPECT_TRUE(ouvert);
    // Closing the editor returns to the home page; no file is opened.
    EXPECT_TRUE(fiche->PageAccueilAffichee());
}
