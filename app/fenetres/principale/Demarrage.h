#pragma once

#include "LigneCommande.h"

#include <QString>
#include <QStringList>

#include <functional>

class QApplication;
class TFicheApp;

// The program's start and end around its main window.


/// The start-up before the main window, in its order: the program-wide values and the foundation's
/// hooks (Qt's texts in French, boxes and dialogs, the password prompt, F1, pictures, the dialog font), the
/// application's title "Vornelle" and organisation, its identity, the run counter "NU", and the administrator mode.
/// `arguments` are those after the program's name (Qt's own options already taken out); a relative
/// file name is taken from `repertoireCourant`. Returns the command line read.
TLigneCommande PreparerProgramme(const QStringList& arguments, const QString& repertoireCourant);

/// What the benchmark changes in the program's run.
struct TOptionsDemarrage
{
    /// The splash window at the first show.
    bool Logo = true;
    /// Called once the main window has been painted for the first time.
    std::function<void(TFicheApp&)> ApresPremierAffichage;
};

/// The whole program: PreparerProgramme with `arguments` (those after the program's name), the main
/// window created and shown (the command-line file is opened at its first show), the event loop until
/// it closes, then the settings saved as the window goes and the program-wide values cleared. Returns
/// the exit code of the event loop.
int ExecuterVornelle(QApplication& application, const QString& version, const QStringList& arguments,
                     const TOptionsDemarrage& options = {});
