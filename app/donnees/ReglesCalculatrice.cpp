/*
 * Turns an amount into the calculator's starting formula and a formula back into an amount, and
 * checks that a whole result fits a 32-bit cell; each failure is reported by throwing.
 */
#include "ReglesCalculatrice.h"

#include "Erreurs.h"
#include "GlobalParser.h"
#include "Nombres.h"
#include "ParametresRegionaux.h"

#include <cmath>
#include <limits>

QString TexteFormuleMontant(Currency montant)
{
    return ConvertirMontantEnTexteSeparateur(montant, ParametresRegionaux().SeparateurDecimal);
}

Currency EvaluerFormule(const QString& formule)
{
    if (formule.isEmpty())
        return Currency();
    const long double valeur = CalculerFormule(formule);
    // A NaN or an infinity is refused before the conversion, so DepuisReel only ever receives a
    // finite value.
    if (!std::isfinite(valeur))
        throw EErreurOperationInvalide(QString::fromUtf16(u"Opération en virgule flottante incorrecte"));
    try {
        return Currency::DepuisReel(valeur);
    } catch (const EErreurOperationInvalide&) {
        // A right formula whose result no amount can hold: said as the totals say it.
        Currency::SignalerDepassement();
    }
}

qint32 EntierCellule(qint64 nombre, const QString& titre)
{
    // Example: 3 000 000 000 is above 2 147 483 647 and throws with the cell's title; -5 is
    // returned unchanged.
    if (nombre < std::numeric_limits<qint32>::min() || nombre > std::numeric_limits<qint32>::max())
        throw EErreurIntervalle(
            QString::fromUtf16(u"Le résultat est trop grand pour la cellule « %1 » : elle ne peut contenir qu'un "
                               u"nombre entier de -2 147 483 648 à 2 147 483 647.")
                .arg(titre));
    return qint32(nombre);
}
