#pragma once

#include <QString>

class QWidget;

// F1 help: one short French HTML page per help context ("1002.html"...), opened in the default browser.
// The pages sit in "aide" beside the program (the build tree) or in share/vornelle/aide of its
// installation prefix.

/// The help context of a control: its own, or the first that is not 0 among its parents up to its
/// window; 1001 when none has one.
int ContexteAideControle(const QWidget* controle);
/// The folder of the help pages, with its trailing "/"; empty when none is found.
QString RepertoireAide();
/// Puts the help pages in another folder (empty: found again beside the program); returns the previous one.
QString DefinirRepertoireAide(const QString& repertoire);
/// The page of the context, or the default page 1001 when the context has none; empty when neither exists.
QString PageAide(int contexte);
/// Opens the context's page in the default browser; a missing page or a desktop that cannot open it is
/// told in a warning. True when the page was handed to the browser.
bool AfficherAide(int contexte);
/// F1 in any window of the program but the main window (whose "Aide..." command has F1): the help of
/// the focused control's context.
void InstallerAideF1();
