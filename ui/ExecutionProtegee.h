#pragma once

#include <QMetaMethod>
#include <QObject>

#include <concepts>
#include <functional>
#include <utility>

/// Runs a window's event handler from a control's event: an error it raises is shown in an error
/// box (its French message) and goes no further, so that no exception crosses the event loop.
void ExecuterProtege(const std::function<void()>& gestionnaire);

class QWidget;

/// Whether a modal window open now holds the user away from the window of `widget` (a pop-up window,
/// a menu or a calendar, counts as the window it was opened from): no mouse or key reaches it.
bool FenetreBloquee(const QWidget* widget);
/// Whether `commande`, a control or a menu command, stands in a window that a modal window holds; a
/// command in several menus is held when all of them are.
bool CommandeBloquee(const QObject* commande);
/// Whether `signal` is a user's command (triggered, clicked, OnClick), which a held window does not run.
bool SignalDeCommande(const QMetaMethod& signal);

/// Connects `signal` of `emetteur` to the handler `methode` of `receveur` through ExecuterProtege.
/// The handler takes the first arguments of the signal, or none, as with QObject::connect; what it
/// returns is dropped. A command of a window held by a modal window, whatever reached it, runs nothing.
template <typename Emetteur, typename Signal, typename Receveur, typename Resultat, typename Classe,
          typename... Arguments>
QMetaObject::Connection ConnecterProtege(const Emetteur* emetteur, Signal signal, Receveur* receveur,
                                         Resultat (Classe::*methode)(Arguments...))
{
    const bool commande = SignalDeCommande(QMetaMethod::fromSignal(signal));
    return QObject::connect(emetteur, signal, receveur,
                            [emetteur, commande, receveur, methode](Arguments... arguments) {
                                if (commande && CommandeBloquee(emetteur))
                                    return;
                                ExecuterProtege([&] { (receveur->*methode)(std::forward<Arguments>(arguments)...); });
                            });
}

/// The same for a handler written in place, which takes no argument; `contexte` ends the connection.
template <typename Emetteur, typename Signal, std::invocable Gestionnaire>
QMetaObject::Connection ConnecterProtege(const Emetteur* emetteur, Signal signal, const QObject* contexte,
                                         Gestionnaire gestionnaire)
{
    const bool commande = SignalDeCommande(QMetaMethod::fromSignal(signal));
    return QObject::connect(emetteur, signal, contexte, [emetteur, commande, gestionnaire = std::move(gestionnaire)] {
        if (commande && CommandeBloquee(emetteur))
            return;
        ExecuterProtege(gestionnaire);
    });
}

/// A control's event callback that runs `gestionnaire` through ExecuterProtege, for the controls whose
/// events are callbacks rather than signals.
template <typename Gestionnaire> auto Protege(Gestionnaire gestionnaire)
{
    return [gestionnaire = std::move(gestionnaire)](auto&&... arguments) {
        ExecuterProtege([&] { gestionnaire(std::forward<decltype(arguments)>(arguments)...); });
    };
}
