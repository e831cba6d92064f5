#include "DateHeure.h"

#include <cmath>

namespace
{

// 30/12/1899, day 0 of the count.
const QDate OrigineDates(1899, 12, 30);
constexpr qint64 MillisecondesParJour = 24LL * 60 * 60 * 1000;

} // namespace

TDateTime DateEnDateTime(const QDate& date)
{
    if (!date.isValid())
        return 0.0;
    return static_cast<double>(OrigineDates.daysTo(date));
}

TDateTime DateHeureEnDateTime(const QDateTime& dateHeure)
{
    if (!dateHeure.isValid())
        return 0.0;
    const double jours = DateEnDateTime(dateHeure.date());
    const double fraction = static_cast<double>(dateHeure.time().msecsSinceStartOfDay()) / MillisecondesParJour;
    // Before the origin the day is negative and the time of day still adds its fraction away from 0.
    return jours < 0 ? jours - fraction : jours + fraction;
}

QDate DateTimeEnDate(TDateTime valeur)
{
    if (!std::isfinite(valeur))
        return {};
    return OrigineDates.addDays(static_cast<qint64>(std::trunc(valeur)));
}

QDateTime DateTimeEnDateHeure(TDateTime valeur)
{
    if (!std::isfinite(valeur))
        return {};
    const double jours = std::trunc(valeur);
    qint64 ms = std::llround(std::fabs(valeur - jours) * MillisecondesParJour);
    qint64 decalageJours = 0;
    if (ms >= MillisecondesParJour) { // a fraction that rounds up to the next day's midnight
        ms -= MillisecondesParJour;
        decalageJours = 1;
    }
    const QDate date = OrigineDates.addDays(static_cast<qint64>(jours) + decalageJours);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}
