#include "Impression.h"

#include <QCoreApplication>
#include <QPrinter>

namespace
{
QPrinter* Imprimante = nullptr;

void LibererImprimante()
{
    delete Imprimante;
    Imprimante = nullptr;
}
} // namespace

QPrinter& ImprimanteProgramme()
{
    if (!Imprimante) {
        Imprimante = new QPrinter(QPrinter::HighResolution);
        // Freed while the application still exists: the print system may need it to let go.
        qAddPostRoutine(LibererImprimante);
    }
    return *Imprimante;
}
