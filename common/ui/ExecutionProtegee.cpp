/*
 * Runs a handler and shows an EErreur or standard exception in an error box; any other exception
 * still propagates.
 */
#include "ExecutionProtegee.h"

#include "Erreurs.h"
#include "Messages.h"

#include <exception>

void ExecuterProtege(const std::function<void()>& gestionnaire)
{
    if (!gestionnaire)
        return;
    try {
        gestionnaire();
    } catch (const EErreur& e) {
        AfficherErreur(e.Message());
    } catch (const std::exception& e) {
        AfficherErreur(QString::fromLocal8Bit(e.what()));
    }
}
