/*
 * Checks that ExecuterProtege stops any exception a handler throws: a system error, an
 * out-of-memory error, a library exception or a thrown value that is not an exception. Each one
 * must become exactly one error message, recorded by TReponsesDialogues instead of being shown. A
 * handler that does not throw must run with no message at all.
 */
#include "ExecutionProtegee.h"

#include "Erreurs.h"
#include "Messages.h"

#include <functional>
#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

// Whatever a handler throws stops in the guard as one French error box; the next handler runs as usual.
TEST(ExecutionProtegee, ToutEchecDevientUneBoiteEnFrancais)
{
    // Each case holds a label for failure output, the handler that throws, and the exact text the
    // message must have.
    struct Cas
    {
        const char* Nom;
        std::function<void()> Gestionnaire;
        QString Message;
    } const cas[] = {
        {"erreur du système",
         [] { throw EErreurConversion(QStringLiteral("''x'' n'est pas une valeur entière valide")); },
         QStringLiteral("''x'' n'est pas une valeur entière valide")},
        {"mémoire", [] { throw std::bad_alloc(); },
         QStringLiteral("Mémoire insuffisante : l'opération n'a pas pu se terminer.")},
        {"bibliothèque", [] { throw std::length_error("basic_string::_M_create"); },
         QStringLiteral("L'opération n'a pas pu se terminer (erreur interne : basic_string::_M_create).")},
        {"autre", [] { throw 42; }, QStringLiteral("L'opération n'a pas pu se terminer (erreur interne).")},
    };
    for (const Cas& c : cas) {
        // Declared inside the loop so that each case starts with an empty record of messages.
        TReponsesDialogues reponses;
        EXPECT_NO_THROW(ExecuterProtege(c.Gestionnaire)) << c.Nom;
        ASSERT_EQ(reponses.Messages().size(), 1) << c.Nom;
        EXPECT_EQ(reponses.Messages().first().Texte, c.Message) << c.Nom;
        // Only the bits kept by the 0xF0 mask are compared with MB_ICONERROR; the other option
        // bits are not checked.
        EXPECT_EQ(reponses.Messages().first().Options & 0xF0, MB_ICONERROR) << c.Nom;
    }
    // A new record is needed here; the last case's message would otherwise still be in it.
    TReponsesDialogues reponses;
    bool execute = false;
    ExecuterProtege([&] { execute = true; });
    EXPECT_TRUE(execute);
    EXPECT_TRUE(reponses.Messages().isEmpty());
}
