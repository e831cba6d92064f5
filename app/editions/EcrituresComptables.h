#pragma once

#include "Def.h"

#include <functional>

// The accounting entry of the edition month, shared by the text export and the PDF pages: the
// month's rows sorted by TrierEditionParEcriture, grouped into debit lines (amounts excluding VAT),
// and closed per employee by his VAT lines and his two creditor lines (amounts including VAT).
// Rows whose amount including VAT is exactly zero take no part in it.

/// One debit line: consecutive rows of one expense (or all mileage rows), one employee and, for the
/// text export, one analytic code.
struct TGroupeEcriture
{
    const StructEditionFrais* Premiere = nullptr; ///< the group's first row: account, date, voucher
    bool IK = false;                              ///< a mileage group: labelled with InfosTc.Depenses.LibelleIK
    Currency Somme;                               ///< sum of TTC minus TVA of its rows
};

/// The closing lines of one employee.
struct TTotauxSalarieEcriture
{
    const StructEditionFrais* Premiere = nullptr; ///< the employee's first row: initials and date
    ArrayStructTotalTVA TotauxTVA;                ///< per VAT account, in order of first appearance
    Currency TotalCBPro;                          ///< TTC of the rows paid by company card
    Currency TotalARegler;                        ///< TTC of the other rows, to be paid to the employee
};

/// A copy of the rows of InfosTc.TabVornelle at InfosTc.MoisEnCours, sorted for the entry.
ArrayStructEditionFrais LignesEcritureMois();

/// One pass over sorted rows: `surGroupe` receives each debit line when its group closes, and
/// `surSalarie` each employee's totals when he closes (always after his last debit line). With
/// `parAnalytique` a change of analytic code closes the group (text export); without, it does not
/// (PDF pages). Texts are compared without regard to the case of the letters a to z.
void ParcourirEcriture(const ArrayStructEditionFrais& lignes, bool parAnalytique,
                       const std::function<void(const TGroupeEcriture&)>& surGroupe,
                       const std::function<void(const TTotauxSalarieEcriture&)>& surSalarie);

/// The expense part of a debit line's label: the mileage label for a mileage group, else the
/// first row's expense.
QString LibelleDepenseEcriture(const TGroupeEcriture& groupe);
