#pragma once

#include "Def.h"

#include <array>

// The edition data set: InfosTc rebuilt from the open file for the year of the current month
// (lines of the twelve months as edition rows, advances, a copy of the expense settings, the
// cumulative list by expense and the month and year totals). The totals panel and every output
// work from it; the consolidation fills it from several files with the same building blocks.
// Month arguments are 0..11; another value raises EErreurIntervalle.

/// The twelve months of one year, indexed by month (an absent month is empty: no line, advance 0).
using TableMoisAnnee = std::array<StructVornelle, 12>;

/// Rebuilds all of InfosTc except TabSalarie from Infos, for the year and month of the current month.
/// Commits the focused control's pending edit first. Throws EErreurIntervalle when Infos.NoteEnCours
/// names no month.
void PreparerEdition();
/// For each month: its advance into InfosTc.TabAcompteRecu, its lines appended to InfosTc.TabVornelle
/// as edition rows carrying `initiales` (rows already there remain).
void RemplirEditionFrais(const QString& initiales, const TableMoisAnnee& mois);
/// Rebuilds InfosTc.TabCumul for `mois` and the whole year: the mileage row first, then each
/// category with the sums of its own rows and of its listed expense types, each expense type with
/// a non-zero sum.
void CalculerCumulsDepenses(int mois);
/// Appends a row to InfosTc.TabCumul; returns its index.
qsizetype AjouterCumulDepense(Integer niveau, const QString& libelle, Currency sommeMois, Currency sommeAnnee);
/// Sets the month and year sums of a row.
void DefinirCumulDepense(StructTcCumulDepense& cumul, Currency sommeMois, Currency sommeAnnee);
/// Sum of TTC of the rows of `mois` that are mileage rows (`ik` set) or, `ik` not set, the other rows
/// whose Depense equals `libelle` without regard to case: each row counts in one kind of row only.
Currency CumulDepenseMois(const QString& libelle, int mois, bool ik);
/// CumulDepenseMois summed over the twelve months.
Currency CumulDepenseAnnee(const QString& libelle, bool ik);
/// Recomputes the month (slot 0) and year (slot 1) totals and balances of InfosTc for `mois`.
/// Commits the focused control's pending edit first.
void CalculerTotauxMois(int mois);
/// Adds the rows to the totals of the slot (0 month, 1 year).
void AjouterTotauxMois(const ArrayStructEditionFrais& lignes, int slot);
