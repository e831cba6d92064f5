#include "AideFicheApp.h"
#include "AideFichesModales.h"
#include "BureauFactice.h"
#include "ControleMiseAJour.h"
#include "DefGlobal.h"
#include "Fiches.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "GlobalWeb.h"
#include "MiseAJourAutomatique.h"
#include "PersoCases.h"
#include "PublicationMiseAJour.h"
#include "ServeurHttpTest.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QSettings>
#include <QTimer>

namespace
{
// The main window with an update service on 127.0.0.1 in its settings and a key pair in force.
class FicheAppMiseAJour : public FicheAppTest
{
protected:
    void SetUp() override
    {
        FicheAppTest::SetUp();
        ASSERT_TRUE(FMaj.Demarre);
        FMaj.SansProxy(); // the window's settings gave the client their proxy
        InfosGen.ServeurMiseAJour = FServeur.Adresse();
        InfosGen.DateDernierUpdate = 0;
        InfosGen.RappelDateVerifVersion = 15;
    }
    /// Shows the window and lets its first show run, with the check it posts.
    void Montrer()
    {
        fiche->show();
        for (int tour = 0; tour < 10; ++tour)
            QCoreApplication::processEvents();
    }

    TEnvironnementMiseAJour FMaj;
    TServeurHttpTest& FServeur = FMaj.Serveur;
};
} // namespace

// The command, from the menu and from the home page's button, opens the update window with the
// settings' values, and the window's values go back to the settings.
TEST_F(FicheAppMiseAJour, CommandeDeMiseAJour)
{
    EXPECT_TRUE(fiche->mnuMiseAJour->isVisible());
    EXPECT_TRUE(fiche->mnuMiseAJour->isEnabled());
    EXPECT_TRUE(fiche->MiseJourAutomatique->isEnabled());
    InfosGen.VerifVersionDispo = true;
    InfosGen.DateVerifVersion = DateEnDateTime(QDate(2030, 1, 1));
    for (const std::function<void()>& commande : std::initializer_list<std::function<void()>>{
             [this] { fiche->mnuMiseAJour->trigger(); }, [this] { fiche->MiseJourAutomatique->click(); }}) {
        QString lien;
        int contexte = 0;
        QString titre;
        QuandModal<TFicheMiseAJourAutomatique>([&](TFicheMiseAJourAutomatique& mise) {
            lien = mise.LienUpdate;
            contexte = LireContexteAide(&mise);
            titre = mise.TitreLogiciel->text();
            EXPECT_EQ(mise.VerifDispo->isChecked(), InfosGen.VerifVersionDispo);
            mise.VerifDispo->setChecked(!mise.VerifDispo->isChecked());
            mise.Fermer->click();
        });
        const bool avant = InfosGen.VerifVersionDispo;
        commande();
        EXPECT_EQ(lien, FServeur.Adresse() + QStringLiteral("/ep/dossiervrn/Vornelle.inf"));
        EXPECT_EQ(contexte, ContexteAideMiseAJour);
        EXPECT_EQ(titre, QStringLiteral("Vornelle"));
        EXPECT_EQ(InfosGen.VerifVersionDispo, !avant);
    }

    // An update handed to the system: its dates go to the settings, and to the settings file at the end.
    TBureauFactice bureau;
    reponses.AjouterReponse(IDYES);
    QuandModal<TFicheMiseAJourAutomatique>([](TFicheMiseAJourAutomatique& mise) {
        mise.MettreAJour->click();
        if (mise.isVisible())
            mise.Fermer->click();
    });
    fiche->MiseJourAutomatiqueClick();
    EXPECT_EQ(bureau.Adresses.size(), 1);
    EXPECT_EQ(InfosGen.DateDernierUpdate, DateEnDateTime(QDate(2024, 5, 13)));
    EXPECT_EQ(InfosGen.DateVerifVersion, DateEnDateTime(QDate(2024, 5, 13)) + 30);
    fiche.reset();
    const QSettings reglages(NomFichierParametres(), QSettings::IniFormat);
    EXPECT_EQ(reglages.value(QStringLiteral("MiseAJour/DateDernier")).toString(), QStringLiteral("13/05/2024"));
    EXPECT_EQ(reglages.value(QStringLiteral("MiseAJour/DateVerifVersion")).toString(), QStringLiteral("12/06/2024"));
}

// Once the window shows, the check runs: a newer version asks, No moves the next check on, Yes opens the
// update window.
TEST_F(FicheAppMiseAJour, VerificationApresAffichage)
{
    const TDateTime aujourdhui = DateEnDateTime(QDate::currentDate());
    InfosGen.VerifVersionDispo = true;
    InfosGen.DateVerifVersion = aujourdhui;
    reponses.AjouterReponse(IDNO);
    Montrer();
    EXPECT_EQ(reponses.TextesMessages(),
              QStringList{QStringLiteral("Une nouvelle version est disponible en date du 13/05/2024.\r\r"
                                         "Voulez-vous mettre à jour votre version ?")});
    EXPECT_EQ(InfosGen.DateVerifVersion, aujourdhui + 15);
    EXPECT_EQ(FServeur.Requetes().size(), 1);

    // Yes: the update window opens.
    bool ouverte = false;
    InfosGen.DateVerifVersion = aujourdhui;
    reponses.AjouterReponse(IDYES);
    QuandModal<TFicheMiseAJourAutomatique>([&ouverte](TFicheMiseAJourAutomatique& mise) {
        ouverte = true;
        mise.Fermer->click();
    });
    fiche->VerifierVersionDisponible();
    EXPECT_TRUE(ouverte);
    EXPECT_EQ(InfosGen.DateVerifVersion, aujourdhui);
}

// Nothing is asked nor requested when the check is off, not due yet, or when the settings hide the update
// command.
TEST_F(FicheAppMiseAJour, PasDeVerification)
{
    const TDateTime aujourdhui = DateEnDateTime(QDate::currentDate());
    const struct
    {
        const char* cas;
        bool verif;
        TDateTime date;
        bool autoriser;
    } cas[] = {
        {"vérification désactivée", false, aujourdhui, true},
        {"pas encore", true, aujourdhui + 1, true},
        {"mise à jour interdite", true, aujourdhui, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        InfosGen.VerifVersionDispo = c.verif;
        InfosGen.DateVerifVersion = c.date;
        InfosGen.AutoriserMAJ = c.autoriser;
        fiche->VerifierVersionDisponible();
        EXPECT_EQ(InfosGen.DateVerifVersion, c.date);
    }
    Montrer();
    EXPECT_EQ(FServeur.Connexions(), 0);
    EXPECT_TRUE(reponses.Messages().isEmpty());
}
