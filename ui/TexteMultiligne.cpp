#include "TexteMultiligne.h"

#include <QMimeData>

bool DonneesAColler(const QMimeData* donnees)
{
    return donnees && !donnees->formats().isEmpty();
}

bool TTexteMultiligne::canInsertFromMimeData(const QMimeData* source) const
{
    return DonneesAColler(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TTexteMultiligne::insertFromMimeData(const QMimeData* source)
{
    if (DonneesAColler(source))
        QPlainTextEdit::insertFromMimeData(source);
}
