#include "ExecutionProtegee.h"

#include "Erreurs.h"
#include "Messages.h"

#include <exception>
#include <new>

void ExecuterProtege(const std::function<void()>& gestionnaire)
{
    if (!gestionnaire)
        return;
    try {
        gestionnaire();
    } catch (const EErreur& e) {
        AfficherErreur(e.Message());
    } catch (const std::bad_alloc&) {
        AfficherErreur(QString::fromUtf16(u"Mémoire insuffisante : l'opération n'a pas pu se terminer."));
    } catch (const std::exception& e) {
        // Not one of ours: the library's own text (English) is only the detail.
        AfficherErreur(QString::fromUtf16(u"L'opération n'a pas pu se terminer (erreur interne : %1).")
                           .arg(QString::fromUtf8(e.what())));
    } catch (...) {
        AfficherErreur(QString::fromUtf16(u"L'opération n'a pas pu se terminer (erreur interne)."));
    }
}
