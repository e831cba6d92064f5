#include "Monnaie.h"

#include "Nombres.h"

Currency Currency::DepuisReel(long double valeur)
{
    return DepuisDixMilliemes(ArrondirEntier64(valeur * Echelle));
}
