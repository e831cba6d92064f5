/*
 * Starts and ends the program around its main window. PreparerProgramme runs the program-wide
 * set-up in a fixed order. It begins with the globals taken from the executable's path, goes
 * through the hooks, resources, font, icon, names and usage counters, and reads the command line
 * last, which sets the administrator mode. ExecuterVornelle sets the version, calls it, and
 * builds, shows and runs the main window inside a block. A watcher can run a benchmark action once
 * after the window's first paint.
 */
#include "Demarrage.h"

#include "AccessibiliteControles.h"
#include "AideContextuelle.h"
#include "DefGlobal.h"
#include "DessinControles.h"
#include "DialoguesFenetres.h"
#include "ExecutionProtegee.h"
#include "FicheApp.h"
#include "MotDePasse.h"
#include "Ressources.h"
#include "Statistiques.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

namespace
{
/// Calls the action once, after the first paint of the window it watches.
class TGuetPremierAffichage : public QObject
{
public:
    // Its parent is the window, so the watcher is freed with the window even if it never sees a
    // paint.
    TGuetPremierAffichage(TFicheApp* fiche, std::function<void(TFicheApp&)> action)
        : QObject(fiche), FFiche(fiche), FAction(std::move(action))
    {
        fiche->installEventFilter(this);
    }

    bool eventFilter(QObject* objet, QEvent* event) override
    {
        if (objet == FFiche && event->type() == QEvent::Paint) {
            // The filter goes away at the first paint, so the action is posted only once.
            FFiche->removeEventFilter(this);
            // After the paint itself, so that the window is on screen when the action runs.
            QTimer::singleShot(0, FFiche,
                               [fiche = FFiche, action = FAction]() { ExecuterProtege([&] { action(*fiche); }); });
        }
        // False lets the paint reach the window as usual.
        return false;
    }

private:
    TFicheApp* FFiche;
    std::function<void(TFicheApp&)> FAction;
};
} // namespace

TLigneCommande PreparerProgramme(const QStringList& arguments, const QString& repertoireCourant)
{
    InitialiserDefGlobal(QCoreApplication::applicationFilePath());
    InstallerTraductionQt();
    InitialiserDialoguesFenetres();
    InstallerDemandeMotDePasse();
    InstallerAideF1();
    // Screen readers get the own controls, the lists named by their labels and the pop-up menus.
    InstallerAccessibiliteControles();
    InitialiserRessources();
    QApplication::setFont(PoliceControles());
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ImageRessource(QStringLiteral("logo")))));

    QCoreApplication::setOrganizationName(QStringLiteral("Orvask"));
    QApplication::setApplicationName(QStringLiteral("Vornelle"));
    IdentiteApplication.NomApplication = QStringLiteral("Vornelle");
    IdentiteApplication.CodeApplication = QStringLiteral("vrn");
    InitialiserCompteursUtilisation();

    const TLigneCommande ligne = AnalyserLigneCommande(arguments, repertoireCourant);
    // The administrator mode is taken from the command line just read.
    ModeAdmin = ligne.Admin;
    return ligne;
}

int ExecuterVornelle(QApplication& application, const QString& version, const QStringList& arguments,
                     const TOptionsDemarrage& options)
{
    QCoreApplication::setApplicationVersion(version);
    const TLigneCommande ligne = PreparerProgramme(arguments, QDir::currentPath());
    int code = 0;
    {
        // The window lives in this block, so it is destroyed, and saves its settings, before
        // FinaliserDefGlobal clears the program-wide values.
        TFicheApp fiche;
        fiche.DefinirFichierLigneCommande(ligne.Fichier);
        if (!options.Logo)
            fiche.AfficherLogo = []() {};
        if (options.ApresPremierAffichage)
            new TGuetPremierAffichage(&fiche, options.ApresPremierAffichage);
        fiche.show();
        code = application.exec();
    }
    FinaliserDefGlobal();
    return code;
}
