#pragma once

#include "Def.h"

// The state of a new file: the whole reset done before a file is read or created, the company
// settings, the default options, expense list and vehicle, and the creation of a month with its
// first line.

/// Empties Infos into a valid new file: version 4, no company, one empty client, the default expense
/// list and options, two empty vehicle slots (no type, no power), no month, euro at rate 1.0.
void RazInfos();
/// Resets only the settings part of Infos (version, company, clients, expenses, analytic codes,
/// options, MasquerParamUtilisateur); the employee, vehicles, months and currency are kept.
void RazParametres();
/// Every option of Infos.Application true except AffCBPro, VerrouIK and PaiementCBProParDefaut.
void ChargerOptionsParDefaut();
/// ChargerDepensesParDefaut on Infos.Depenses.
void RazDepenses();
/// Replaces the whole expense settings by the built-in ones: "IK", its account, the 48 categories and
/// expense types with their accounts and VAT rates, and the default VAT and settlement accounts.
void ChargerDepensesParDefaut(StructParamDepenses& depenses);
/// The default vehicle of a new line: the first personal vehicle of Infos.Vehicules slots 0 and 1,
/// else the built-in "Voiture 3CV" at the car scale's rate (NbKmAn then kept as given).
void ChargerVehiculeParDefaut(StructParamVehicule& vehicule);

/// Appends a new month (with its first line) to Infos.TabVornelle and returns its index.
Integer AjouterMois(SmallInt moisSaisie, const QString& anneeSaisie);
/// Inserts a new month at `index` (0..length) of Infos.TabVornelle and returns `index`.
/// Throws EErreurIntervalle for an index outside that range.
Integer InsererMois(Integer index, SmallInt moisSaisie, const QString& anneeSaisie);
/// Empties `mois`, gives it its month and year, and creates its first line.
void InitialiserMois(StructVornelle& mois, SmallInt moisSaisie, const QString& anneeSaisie);
/// Appends the first line of a new month to `mois` and returns its position in TabFrais.
Integer CreerLigneFrais(StructVornelle& mois, const QString& libelle);
