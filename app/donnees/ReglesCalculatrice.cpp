#include "ReglesCalculatrice.h"

#include "Erreurs.h"
#include "GlobalParser.h"
#include "Nombres.h"
#include "ParametresRegionaux.h"

#include <cmath>

QString TexteFormuleMontant(Currency montant)
{
    return ConvertirMontantEnTexteSeparateur(montant, ParametresRegionaux().SeparateurDecimal);
}

Currency EvaluerFormule(const QString& formule)
{
    if (formule.isEmpty())
        return Currency();
    const long double valeur = CalculerFormule(formule);
    if (!std::isfinite(valeur))
        throw EErreurOperationInvalide(QString::fromUtf16(u"Opération en virgule flottante incorrecte"));
    return Currency::DepuisReel(valeur);
}
