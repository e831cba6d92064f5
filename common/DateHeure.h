#pragma once

#include <QDate>
#include <QDateTime>

/// A date and time as a count of days since 30/12/1899 at midnight; the fraction is the time of day.
/// Dates before the origin count negative days, their fraction still being the time of day (the
/// integer part and the fraction have their own signs, as in the files this system reads).
using TDateTime = double;

/// The day count of `date` (no time of day); 0 for a null date.
TDateTime DateEnDateTime(const QDate& date);
/// The day count and time fraction of `dateHeure` (local time, milliseconds kept); 0 for an invalid one.
TDateTime DateHeureEnDateTime(const QDateTime& dateHeure);
/// The date of `valeur` (its time of day ignored).
QDate DateTimeEnDate(TDateTime valeur);
/// The local date and time of `valeur`, to the millisecond.
QDateTime DateTimeEnDateHeure(TDateTime valeur);
