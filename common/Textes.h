#pragma once

#include "DefGlobal.h"

#include <QChar>
#include <QString>

// Separated text: fields joined by a separator, a field that holds the separator or a double quote
// written between double quotes with inner quotes doubled. "," in document files, ";" in the
// accounting export.

QString ConvertirTableauEnTexte(const ArrayString& tableau, QChar separateur);
void ConvertirTexteEnTableau(const QString& texte, ArrayString& tableau, QChar separateur, QChar guillemet);
void AjouterElementTableau(const QString& texte, ArrayString& tableau);
