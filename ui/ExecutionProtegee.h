#pragma once

#include <QObject>

#include <concepts>
#include <functional>
#include <utility>

/// Runs a window's event handler from a control's event: an error it raises is shown in an error
/// box (its French message) and goes no further, so that no exception crosses the event loop.
void ExecuterProtege(const std::function<void()>& gestionnaire);

/// Connects `signal` of `emetteur` to the handler `methode` of `receveur` through ExecuterProtege.
/// The handler takes the first arguments of the signal, or none, as with QObject::connect; what it
/// returns is dropped.
template <typename Emetteur, typename Signal, typename Receveur, typename Resultat, typename Classe,
          typename... Arguments>
QMetaObject::Connection ConnecterProtege(const Emetteur* emetteur, Signal signal, Receveur* receveur,
                                         Resultat (Classe::*methode)(Arguments...))
{
    return QObject::connect(emetteur, signal, receveur, [receveur, methode](Arguments... arguments) {
        ExecuterProtege([&] { (receveur->*methode)(std::forward<Arguments>(arguments)...); });
    });
}

/// The same for a handler written in place, which takes no argument; `contexte` ends the connection.
template <typename Emetteur, typename Signal, std::invocable Gestionnaire>
QMetaObject::Connection ConnecterProtege(const Emetteur* emetteur, Signal signal, const QObject* contexte,
                                         Gestionnaire gestionnaire)
{
    return QObject::connect(emetteur, signal, contexte,
                            [gestionnaire = std::move(gestionnaire)] { ExecuterProtege(gestionnaire); });
}

/// A control's event callback that runs `gestionnaire` through ExecuterProtege, for the controls whose
/// events are callbacks rather than signals.
template <typename Gestionnaire> auto Protege(Gestionnaire gestionnaire)
{
    return [gestionnaire = std::move(gestionnaire)](auto&&... arguments) {
        ExecuterProtege([&] { gestionnaire(std::forward<decltype(arguments)>(arguments)...); });
    };
}
