/*
 * Turns UTF-16 literals into QStrings so each account or expense-type record of a test fits in one
 * call; Q converts one text, L a list of them, and Compte and D fill the record's fields in their
 * declared order.
 */
#pragma once

// Small settings records for the tests of the accounts and expense types, written as one line each.

#include "Def.h"

#include <QString>
#include <QStringList>

#include <vector>

inline QString Q(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

inline QStringList L(const std::vector<const char16_t*>& textes)
{
    QStringList liste;
    for (const char16_t* t : textes)
        liste << Q(t);
    return liste;
}

inline StructParamCompte Compte(const char16_t* code, const char16_t* nom, const char16_t* adresse, const char16_t* cp,
                                const char16_t* ville, Integer nbKm)
{
    return StructParamCompte{Q(code), Q(nom), Q(adresse), Q(cp), Q(ville), nbKm};
}

// Leaving out the last arguments gives account "625100", rate 20 and an empty VAT account.
inline StructParamDepense D(Integer niveau, const char16_t* libelle, const char16_t* compte = u"625100",
                            double taux = 20, const char16_t* compteTVA = u"")
{
    return StructParamDepense{niveau, Q(libelle), Q(compte), taux, Q(compteTVA)};
}
