#pragma once

// Driving a modal window that a show routine runs: the driver gets the window once it is up, and a
// window the driver left open is closed, so that a failing test never hangs the run.

#include "Fiches.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

/// Runs `pilote` on the modal window of class TFiche as soon as the next modal loop starts; `contexte`
/// receives its help context.
template <class TFiche> void PiloterFiche(std::function<void(TFiche&)> pilote, int* contexte = nullptr)
{
    QTimer::singleShot(0, [pilote = std::move(pilote), contexte] {
        auto* fiche = qobject_cast<TFiche*>(QApplication::activeModalWidget());
        ASSERT_NE(fiche, nullptr);
        if (contexte)
            *contexte = LireContexteAide(fiche);
        pilote(*fiche);
        if (fiche->isVisible())
            fiche->done(0);
    });
}
