// The program's start: the command line and the start-up steps before the main window.

#include "DefGlobal.h"
#include "Demarrage.h"
#include "DonneesDefaut.h"
#include "FicheApp.h"
#include "Fichier.h"
#include "LigneCommande.h"
#include "Messages.h"
#include "Parametres.h"
#include "ReglesVerrous.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

// `AnalyserLigneCommande` resolves a relative name against the given directory and folds ".."
// away. The administrator switch is the word "admin" in any case after "-", "--" or "/". For
// example, "../2010/Martin.vrn" from "/home/marie/frais" gives "/home/marie/2010/Martin.vrn".
TEST(LigneCommande, FichierEtModeAdministrateur)
{
    // Only a base for resolving relative names; the expected paths are built from it.
    const QString courant = QStringLiteral("/home/marie/frais");
    const struct
    {
        QStringList Arguments;
        QString Fichier;
        bool Admin;
    } cas[] = {
        {{}, QString(), false},
        {{QString()}, QString(), false},
        {{QStringLiteral("Martin.vrn")}, QStringLiteral("/home/marie/frais/Martin.vrn"), false},
        {{QStringLiteral("../2010/Martin.vrn")}, QStringLiteral("/home/marie/2010/Martin.vrn"), false},
        {{QStringLiteral("/srv/partage/Martin.vrn")}, QStringLiteral("/srv/partage/Martin.vrn"), false},
        {{QStringLiteral("-admin")}, QString(), true},
        {{QStringLiteral("/ADMIN"), QStringLiteral("Martin.vrn")},
         QStringLiteral("/home/marie/frais/Martin.vrn"),
         true},
        {{QStringLiteral("Martin.vrn"), QStringLiteral("--Admin")},
         QStringLiteral("/home/marie/frais/Martin.vrn"),
         true},
        {{QStringLiteral("-AdMiN")}, QString(), true},
        // Only the whole word is the switch; anything else names a file.
        {{QStringLiteral("ADMIN")}, QStringLiteral("/home/marie/frais/ADMIN"), false},
        {{QStringLiteral("-administrateur")}, QStringLiteral("/home/marie/frais/-administrateur"), false},
        {{QStringLiteral("/admin/Martin.vrn")}, QStringLiteral("/admin/Martin.vrn"), false},
        // The first file only; an empty first file opens nothing.
        {{QStringLiteral("Un.vrn"), QStringLiteral("Deux.vrn")}, QStringLiteral("/home/marie/frais/Un.vrn"), false},
        {{QString(), QStringLiteral("Deux.vrn")}, QString(), false},
        // After "--" a file may look like the switch.
        {{QStringLiteral("--"), QStringLiteral("-admin")}, QStringLiteral("/home/marie/frais/-admin"), false},
        {{QStringLiteral("-admin"), QStringLiteral("--"), QStringLiteral("--")},
         QStringLiteral("/home/marie/frais/--"),
         true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString());
        // Each case is parsed on its own; nothing is carried between cases.
        const TLigneCommande ligne = AnalyserLigneCommande(c.Arguments, courant);
        EXPECT_EQ(ligne.Fichier, c.Fichier);
        EXPECT_EQ(ligne.Admin, c.Admin);
    }
}

TEST(Demarrage, EtapesAvantLaFenetrePrincipale)
{
    // The version has four parts, but the caption checked below shows "v2.1". The name "autre" and
    // the cleared identity and mode make the later checks prove that `PreparerProgramme` set them.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0.35"));
    QApplication::setApplicationName(QStringLiteral("autre"));
    IdentiteApplication = TIdentiteApplication();
    ModeAdmin = false;

    // "--ADMIN" is the switch; "Martin.vrn" is resolved against "/tmp".
    const TLigneCommande ligne =
        PreparerProgramme({QStringLiteral("--ADMIN"), QStringLiteral("Martin.vrn")}, QStringLiteral("/tmp"));
    EXPECT_EQ(ligne.Fichier, QStringLiteral("/tmp/Martin.vrn"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Vornelle"));
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Orvask"));
    EXPECT_EQ(TitreBoitesMessages(), QStringLiteral("Vornelle"));
    EXPECT_EQ(IdentiteApplication.NomApplication, QStringLiteral("Vornelle"));
    EXPECT_EQ(IdentiteApplication.CodeApplication, QStringLiteral("vrn"));
    EXPECT_TRUE(ModeAdmin);
    // The start-up also sets the application-wide font: Tahoma, 8 points.
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(QApplication::font().pointSize(), 8);
    // The start-up installed the windowed boxes: the responder comes after it.
    TReponsesDialogues reponses;

    // The main window comes after: its caption carries the administrator mode, its settings are the
    // user's file of the application named above.
    EXPECT_TRUE(NomFichierParametres().endsWith(QStringLiteral("/Orvask/Vornelle/Vornelle.ini")));
    {
        // The window lives only in this block, so it is destroyed before the mode is reset and
        // before the responder's messages are checked.
        TFicheApp fiche;
        EXPECT_EQ(fiche.windowTitle(), QStringLiteral("Vornelle v2.1 - ModeAdmin"));
    }
    // `ModeAdmin` is program-wide, so it is cleared to keep later tests from seeing administrator
    // captions.
    ModeAdmin = false;
    // Neither the start-up nor the window's destruction showed any message.
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

// The whole run, last of this program: it ends by clearing the program-wide values.
TEST(Demarrage, ProgrammeComplet)
{
    // The run's expense file and the settings checks both rely on this folder staying valid until
    // the end.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("Martin.vrn"));
    // The file to open is built from cleared data: employee "Martin", one month (index 8 of year
    // 2010), written complete.
    RazInfos();
    Infos.Salarie.Nom = QStringLiteral("Martin");
    AjouterMois(8, QStringLiteral("2010"));
    {
        TFichierSaisie fichier;
        ASSERT_TRUE(fichier.EnregistrerFichierComplet(chemin, 0, true));
    }
    // Clearing the data, the flag and the settings file means that what the run shows comes only
    // from reading the file and from this run itself.
    RazInfos();
    DefinirModification(false);
    QFile::remove(NomFichierParametres());

    // The responder is installed once the start-up has put the windowed boxes in place.
    std::unique_ptr<TReponsesDialogues> reponses;
    // These are filled inside the first-show callback, while the window still exists.
    QString titre;
    bool saisie = false;
    QStringList recents;
    TOptionsDemarrage options;
    options.Logo = false;
    // Called once after the window's first show. It records the caption, whether the entry page is
    // gone and the recent list. It then answers yes to the quit question and closes the window,
    // which ends the run.
    options.ApresPremierAffichage = [&](TFicheApp& fiche) {
        titre = fiche.windowTitle();
        saisie = !fiche.PageAccueilAffichee();
        recents = InfosGen.ListeFichierRecent;
        // Created here rather than before the run, because the start-up installs the windowed
        // boxes first.
        reponses = std::make_unique<TReponsesDialogues>();
        reponses->AjouterReponse(IDYES);
        fiche.close();
    };
    const QString courant = QDir::currentPath();
    // The current folder is the temporary one, so "Martin.vrn" on the command line resolves inside
    // it; it is restored right after the run.
    QDir::setCurrent(dossier.path());
    // "/admin" after the file name turns on the administrator mode, shown as " - ModeAdmin" in the
    // caption.
    const int code = ExecuterVornelle(*qApp, QStringLiteral("2.1.0.35"),
                                      {QStringLiteral("Martin.vrn"), QStringLiteral("/admin")}, options);
    QDir::setCurrent(courant);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(titre, QStringLiteral("Vornelle v2.1 - ModeAdmin [Martin.vrn]"));
    EXPECT_TRUE(saisie) << "the file named on the command line is open at the first show";
    // The recent list holds the full resolved path, not the name typed on the command line.
    EXPECT_EQ(recents, QStringList{chemin});
    ASSERT_TRUE(reponses);
    EXPECT_EQ(reponses->TextesMessages(),
              QStringList{QStringLiteral("Etes-vous sûr de vouloir quitter l'application ?")});
    // Read after the run, so these values are the ones the program saved on exit.
    QSettings reglages(NomFichierParametres(), QSettings::IniFormat);
    EXPECT_EQ(reglages.value(QStringLiteral("Fichier/Liste")).toString(), chemin)
        << "the settings are saved at the end";
    EXPECT_EQ(reglages.value(QStringLiteral("Repertoire/Fichier")).toString(), dossier.path());
    // Cleared again because the run set the program-wide mode.
    ModeAdmin = false;
}
