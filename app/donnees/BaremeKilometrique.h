#pragma once

#include "Def.h"

// The 2011 mileage scale (cars, motorcycles over 50 cc, mopeds) and the allowance rate per km that
// follows from a vehicle's type, fiscal power and yearly distance.

/// Empties the three scales TabBaremeVoiture, TabBaremeMoto and TabBaremeCyclomoteur and fills them.
void ChargerBaremeKm();

/// Appends one row to `bareme` and returns its index.
Integer AjouterBaremeKm(ArrayStructBaremeKm& bareme, const QString& puissance, const QString& tranche1,
                        const QString& tranche2, const QString& tranche3);

/// The rate per km of a vehicle: `typeVehicule` 0 car, 1 two-wheeler (`moto`: over 50 cc), any other
/// value none (rate 0); `nbCV` indexes ListePuissanceFiscale (-1: no power, rate 0 for cars and
/// motorcycles); `nbKmAn` chooses the distance bracket. A row missing from the scales gives 0.
double CalculerTauxKm(SmallInt typeVehicule, bool moto, SmallInt nbCV, Integer nbKmAn);

/// The rate of bracket `tranche` (1..3) of a scale row for `nbKmAn` km a year. Brackets 1 and 3 give
/// the factor of d unrounded; bracket 2, "(d x R) + C", gives R + C / nbKmAn computed exactly and
/// rounded to 3 decimals, ties to even (0 when `nbKmAn` is 0).
double CalculerTauxTranche(const StructBaremeKm& ligne, int tranche, Integer nbKmAn);
