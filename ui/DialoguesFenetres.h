#pragma once

#include "Messages.h"

#include <QStringList>

/// The presenter of the windowed program: message boxes (QMessageBox, above every window, icon and
/// buttons from the options), file dialogs (QFileDialog, the Qt one, so that they behave the same on
/// every desktop) and the print dialog (QPrintDialog, setting up the program's printer).
class TAfficheurDialoguesFenetres : public TAfficheurDialogues
{
public:
    int AfficherBoite(const QString& texte, const QString& titre, int options) override;
    bool SelectionnerFichiers(const TDemandeFichier& demande, QStringList& noms) override;
    bool AfficherDialogueImpression() override;
};

/// "Libellé|*.a;*.b|..." pairs as Qt's name filters ("Libellé (*.a *.b)"); a pattern list already
/// written in parentheses at the end of a label is replaced by the pair's own patterns.
QStringList ConvertirFiltreDialogue(const QString& filtre);
/// The text of a box as shown: each carriage return (alone or before a line feed) ends a line.
QString TexteBoiteAffiche(const QString& texte);

/// Loads Qt's own French texts (qtbase_fr.qm from Qt's translations folder) into the application, so
/// that Qt's dialogs, buttons and menus speak French whatever the machine's language. Once per
/// application; true when the translation is installed. Message-box buttons are named by the presenter
/// itself, so they stay French without it.
bool InstallerTraductionQt();

/// Empty when the windowed program can show its windows; otherwise the French message to print
/// before leaving: no display (neither DISPLAY nor WAYLAND_DISPLAY) and no platform chosen (neither
/// a "-platform" argument nor QT_QPA_PLATFORM). Checked before the application object is created,
/// which would abort without a display.
QString VerifierAffichage(const QStringList& arguments, const QStringList& environnement);

/// Start of the windowed program: installs the windowed presenter (with `boitesFenetres`) and the
/// commit of the focused control, and takes the screen's colour count (NombreCouleursEcran).
/// Widget tests pass false: boxes then go to the default presenter or a test responder, never to a
/// modal window that nobody would close.
void InitialiserDialoguesFenetres(bool boitesFenetres = true);
