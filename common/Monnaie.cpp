/*
 * Out-of-line parts of Currency: conversion from floating point, rounded through ArrondirEntier64,
 * and the overflow error whose message quotes the limit text.
 */
#include "Monnaie.h"

#include "Erreurs.h"
#include "Nombres.h"

Currency Currency::DepuisReel(long double valeur)
{
    // Scaled before rounding: 1,23456 gives about 12345,6, which rounds to 12346 ten-thousandths.
    const qint64 v = ArrondirEntier64(valeur * Echelle);
    // The 64-bit range's lowest value has no opposite: no amount is there.
    if (v < -DixMilliemesMax)
        throw EErreurOperationInvalide(QStringLiteral("Opération en virgule flottante incorrecte"));
    return DepuisDixMilliemes(v);
}

void Currency::SignalerDepassement()
{
    throw EErreurIntervalle(
        QString::fromUtf16(u"Montant hors limites : le résultat dépasserait %1 en valeur absolue.").arg(TexteLimite()));
}

QString Currency::TexteLimite()
{
    return QString::fromUtf16(u"922 337 203 685 477,5807");
}
