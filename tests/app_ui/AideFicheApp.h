#pragma once

// Shared set-up of the main window's tests: a private folder, expense files written through the file
// layer, the window created on its home page, and the dialog responder that answers its questions.

#include "Def.h"
#include "DonneesDefaut.h"
#include "FicheApp.h"
#include "Fichier.h"
#include "Messages.h"
#include "Parametres.h"
#include "ReglesVerrous.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class FicheAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        QFile::remove(NomFichierParametres());
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0.35"));
        // The title only: the application keeps the test program's name, so that each test program has a
        // settings file of its own when they run side by side.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Vornelle"));
        ModeAdmin = false;
        RazInfos();
        DefinirModification(false);
        fiche = std::make_unique<TFicheApp>();
        fiche->AfficherLogo = [this]() { ++logos; };
        InfosGen.RepertoireFichier = dossier.path();
        InfosGen.RepertoireInstall = dossier.path();
        InfosGen.UtiliserHistoriqueFichierRecent = true;
        InfosGen.ListeFichierRecent.clear();
    }

    void TearDown() override
    {
        fiche.reset();
        EXPECT_TRUE(reponses.Inattendus().isEmpty()) << reponses.Inattendus().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(reponses.ReponsesRestantes(), 0);
    }

    QString Chemin(const QString& nom) const { return dossier.filePath(nom); }

    /// Writes an expense file of the employee `salarie` of `societe`, with September 2010 unless
    /// `sansMois`, through the file layer; Infos is cleared again afterwards.
    QString CreerFichierFrais(const QString& nom, const QString& salarie = QStringLiteral("Martin"),
                              const QString& societe = QStringLiteral("Orvask SA"), bool sansMois = false)
    {
        RazInfos();
        Infos.Salarie.Nom = salarie;
        Infos.Entreprise.RaisonSociale = societe;
        if (!sansMois)
            AjouterMois(8, QStringLiteral("2010"));
        const QString chemin = Chemin(nom);
        {
            TFichierSaisie fichier;
            EXPECT_TRUE(fichier.EnregistrerFichierComplet(chemin, 0, true));
        }
        RazInfos();
        DefinirModification(false);
        return chemin;
    }

    /// The employee's name stored in an expense file, read back by a file object of its own without
    /// taking its lock (the window may hold the file).
    static QString LireSalarie(const QString& chemin) { return LireFichier(chemin).Salarie.Nom; }

    /// The data of an expense file, read by a file object of its own without taking its lock; Infos is
    /// kept. Empty data when the file cannot be read.
    static StructInfos LireFichier(const QString& chemin)
    {
        const StructInfos sauve = Infos;
        // Reading marks the data not modified: the window's save button is kept out of it.
        const auto crochet = std::exchange(CrochetBoutonEnregistrer, nullptr);
        StructInfos lu;
        try {
            TFichierSaisie fichier;
            if (fichier.OuvrirFichier(chemin, ModeFichierLectureSeule)) {
                fichier.LireFichierComplet();
                lu = Infos;
            }
        } catch (const std::exception&) {
        }
        Infos = sauve;
        CrochetBoutonEnregistrer = crochet;
        return lu;
    }

    /// Opens the file through the "Ouvrir un autre fichier..." command, the dialog answered with it.
    bool Ouvrir(const QString& chemin)
    {
        reponses.AjouterNomFichier(chemin);
        fiche->popOuvrirAutreFichierExistantClick();
        return !fiche->PageAccueilAffichee();
    }

    TReponsesDialogues reponses;
    QTemporaryDir dossier;
    std::unique_ptr<TFicheApp> fiche;
    int logos = 0;
};

/// A second process that holds an exclusive lock on a file until it is destroyed.
class TVerrouExterne
{
public:
    explicit TVerrouExterne(const QString& chemin)
    {
        FProcessus.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                                     QStringLiteral("import fcntl, sys, time\n"
                                                                    "f = open(sys.argv[1], 'r+')\n"
                                                                    "fcntl.flock(f, fcntl.LOCK_EX)\n"
                                                                    "print('pris', flush=True)\n"
                                                                    "time.sleep(120)\n"),
                                                     chemin});
        FPris = FProcessus.waitForReadyRead(10000) && FProcessus.readAll().startsWith("pris");
    }
    ~TVerrouExterne()
    {
        FProcessus.kill();
        FProcessus.waitForFinished(5000);
    }
    bool Pris() const { return FPris; }

private:
    QProcess FProcessus;
    bool FPris = false;
};
