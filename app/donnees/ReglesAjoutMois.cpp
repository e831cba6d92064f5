/*
 * Supports adding a month to the entry. It gives the years to offer, with a typed year inserted in
 * order among those loaded, checks a month and year pair, and turns each outcome of the check into
 * the message shown to the user.
 */
#include "ReglesAjoutMois.h"

#include "ReglesListes.h"

namespace
{
// Years are compared as numbers when both are, so that "999" comes before "2011"; any other text by its
// characters.
bool AnneeAvant(const QString& a, const QString& b)
{
    // For example, "999" and "2011" both read as numbers and compare as 999 < 2011. If either text
    // does not read as a number, the comparison falls back to the characters.
    bool okA = false, okB = false;
    const qlonglong na = a.toLongLong(&okA), nb = b.toLongLong(&okB);
    if (okA && okB)
        return na < nb;
    return a < b;
}
} // namespace

QStringList ListeAnneesSaisie(const QString& annee)
{
    QStringList liste;
    ChargerListeAnnees(liste);
    // An empty year, or one already in the list, leaves the loaded list unchanged, so no duplicate
    // is ever added.
    if (annee.isEmpty() || liste.contains(annee))
        return liste;
    qsizetype position = 0;
    // The year goes before the first entry that comes after it. With 2010 and 2012 loaded, 2011
    // stops at position 1; a year later than all of them goes at the end.
    while (position < liste.size() && !AnneeAvant(annee, liste.at(position)))
        ++position;
    liste.insert(position, annee);
    return liste;
}

TControleMois VerifierSaisieMois(int mois, const QString& annee)
{
    // The checks run in order: month range first, then the year, then whether the month already
    // exists. Only the first failure is reported.
    if (mois < 0 || mois > 11)
        return TControleMois::MoisAbsent;
    if (annee.isEmpty())
        return TControleMois::AnneeAbsente;
    if (VerifierMoisExistant(mois, annee))
        return TControleMois::MoisExistant;
    return TControleMois::Accepte;
}

QString MessageControleMois(TControleMois controle)
{
    switch (controle) {
    case TControleMois::MoisAbsent:
        return QString::fromUtf16(u"Vous devez indiquer un mois. Vérifiez !");
    case TControleMois::AnneeAbsente:
        return QString::fromUtf16(u"Vous devez indiquer une année. Vérifiez !");
    case TControleMois::MoisExistant:
        return QString::fromUtf16(u"Ce mois existe déjà dans la saisie. Vérifiez !");
    case TControleMois::Accepte:
        break;
    }
    // Accepte falls through to here and gets an empty text, meaning there is nothing to show.
    return QString();
}
