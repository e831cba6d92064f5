#pragma once

// Recurring lines of the recurring-lines tests, told apart in the results by their amount alone (lines
// with the same client, label and expense are the point of the tests).

#include "Def.h"

/// A recurring line of September 2010 with its texts, its amount in whole euros and its voucher.
inline StructSaisieFrais LigneRecurente(const char* compte, const char* libelle, const char* depense, qint64 euros,
                                        Integer piece = 0)
{
    StructSaisieFrais l;
    l.Date = QStringLiteral("01/09/2010");
    l.Compte = QString::fromUtf8(compte);
    l.Libelle = QString::fromUtf8(libelle);
    l.Depense = QString::fromUtf8(depense);
    l.TTC = Currency::DepuisUnites(euros);
    l.Piece = piece;
    return l;
}

/// The amounts of the lines, in whole euros, in order.
inline QList<qint64> Montants(const ArrayStructSaisieFrais& lignes)
{
    QList<qint64> montants;
    for (const StructSaisieFrais& l : lignes)
        montants << l.TTC.DixMilliemes() / Currency::Echelle;
    return montants;
}
