#pragma once

#include <QEvent>

#include <functional>

class QWidget;

// Commit of the pending edit of a control: the control (and its parents) receive the exit
// notification and then the enter notification, exactly as if the user had left the control and
// come back to it, but the focus does not move. A control reacts to them in its event() or through
// SurSortieSaisie / SurEntreeSaisie, which also run on a real change of focus.

/// Type of the exit notification event (a plain QEvent).
QEvent::Type EvenementSortieSaisie();
/// Type of the enter notification event (a plain QEvent).
QEvent::Type EvenementEntreeSaisie();

/// Commits the pending edit of `controle`. Nothing for a null control or while the busy counter is
/// above 0. An item view editing a cell stores the editor's value in the cell and closes the editor
/// first (the view then stands for the control). Without `notifierParents` the control receives exit
/// then enter; with it, exit goes to the control and each parent up to its window, in that order,
/// then the control receives enter twice.
void ValiderSaisieControle(QWidget* controle, bool notifierParents);
/// ValiderSaisieControle on the focused control of the application.
void ValiderSaisieFocus(bool notifierParents);

/// Runs `gestionnaire` each time the user leaves `controle` for another control (not for a popup, a
/// child of the control or another window) and each time the commit sends it the exit notification.
/// The handler lives as long as the control; it does not run once the control's destruction has begun
/// (a focused control loses its focus then).
void SurSortieSaisie(QWidget* controle, std::function<void()> gestionnaire);
/// Runs `gestionnaire` each time `controle` receives the focus (not back from a popup or another
/// window) and each time the commit sends it the enter notification.
void SurEntreeSaisie(QWidget* controle, std::function<void()> gestionnaire);
