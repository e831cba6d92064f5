#pragma once

// Driving the modal windows of the settings dialogs in tests: an action runs on the next modal window
// of a class once its event loop is running, and the fields are typed as the user types them.

#include "Def.h"
#include "DonneesDefaut.h"
#include "Fichier.h"
#include "Messages.h"
#include "PersoEdit.h"
#include "ReglesAssistant.h"
#include "ValidationSaisie.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

/// Runs `action` on what `trouver` finds, from inside the event loop that is running then, once it finds
/// something. Gives up (and fails with `absent`) when it finds nothing within a minute: a count of the
/// loop's turns ran out on a loaded machine before a window that waits for a local server showed, which
/// then hung the test.
template <class TObjet>
void QuandTrouve(std::function<TObjet*()> trouver, std::function<void(TObjet&)> action, const std::string& absent)
{
    auto* minuterie = new QTimer;
    minuterie->setInterval(0);
    auto depuis = std::make_shared<QElapsedTimer>();
    depuis->start();
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, depuis, trouver, action, absent] {
        TObjet* trouve = trouver();
        if (!trouve) {
            if (depuis->hasExpired(60000)) {
                minuterie->stop();
                minuterie->deleteLater();
                ADD_FAILURE() << absent;
            }
            return;
        }
        minuterie->stop();
        minuterie->deleteLater();
        action(*trouve);
    });
    minuterie->start();
}

/// Runs `action` on the next modal window of class TFiche, from inside its event loop.
template <class TFiche> void QuandModal(std::function<void(TFiche&)> action)
{
    QuandTrouve<TFiche>([] { return qobject_cast<TFiche*>(QApplication::activeModalWidget()); }, std::move(action),
                        "no modal window of the expected class");
}

/// Types `texte` into the field as the user does: enters it, replaces its text, leaves it.
inline void TaperChamp(TPersoEdit* champ, const QString& texte)
{
    QEvent entree(EvenementEntreeSaisie());
    QCoreApplication::sendEvent(champ, &entree);
    champ->selectAll();
    champ->insert(texte);
    QEvent sortie(EvenementSortieSaisie());
    QCoreApplication::sendEvent(champ, &sortie);
}

/// The settings dialogs' tests: a private folder (the parameter-file folder), Infos reset around each
/// test, the main window's parameter-file object, and a responder that fails the test on any question
/// or file dialog it was not told to answer.
class FichesParametresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        RazInfos();
        InfosGen.RepertoireInstall = dossier.path();
        reponses.SurInattendu = [](const QString& quoi) { ADD_FAILURE() << quoi.toStdString(); };
    }
    void TearDown() override
    {
        EXPECT_EQ(reponses.ReponsesRestantes(), 0);
        RazInfos();
    }

    QString Chemin(const QString& nom) const { return dossier.filePath(nom); }

    /// Writes the parameter file `nom` with the groups of `selection`, from the settings that `remplir`
    /// puts into a reset Infos (which is put back afterwards). The company is "Orvask SA" with the client
    /// Fabre unless `remplir` says otherwise.
    QString EcrireParametrage(const QString& nom, const TSelectionParametres& selection,
                              const std::function<void()>& remplir)
    {
        const StructInfos sauve = Infos;
        RazInfos();
        Infos.Entreprise.RaisonSociale = QStringLiteral("Orvask SA");
        Infos.Comptes.TabListe = {{QStringLiteral("C01"), QStringLiteral("Fabre"), {}, {}, QStringLiteral("LYON"), 12}};
        remplir();
        TFichierParam fichier;
        DefinirSelectionParametres(fichier, selection);
        EXPECT_TRUE(EcrireFichierParametres(fichier, Chemin(nom)));
        Infos = sauve;
        return Chemin(nom);
    }

    QTemporaryDir dossier;
    TFichierParam param;
    TReponsesDialogues reponses;
};
