#pragma once

// Driving the modal windows of the settings dialogs in tests: an action runs on the next modal window
// of a class once its event loop is running, and the fields are typed as the user types them.

#include "PersoEdit.h"
#include "ValidationSaisie.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

/// Runs `action` on the next modal window of class TFiche, from inside its event loop. Gives up (and
/// fails) when no such window shows within a few thousand turns of the loop.
template <class TFiche> void QuandModal(std::function<void(TFiche&)> action)
{
    auto* minuterie = new QTimer;
    minuterie->setInterval(0);
    auto tours = std::make_shared<int>(0);
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, tours, action] {
        auto* fiche = qobject_cast<TFiche*>(QApplication::activeModalWidget());
        if (!fiche) {
            if (++*tours > 5000) {
                minuterie->stop();
                minuterie->deleteLater();
                ADD_FAILURE() << "no modal window of the expected class";
            }
            return;
        }
        minuterie->stop();
        minuterie->deleteLater();
        action(*fiche);
    });
    minuterie->start();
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
