#include "DateHeure.h"

#include <gtest/gtest.h>

namespace
{

struct CasDate
{
    QDate date;
    double jours;
};

TEST(DateHeure, JoursDepuisLeTrenteDecembre1899)
{
    const CasDate cas[] = {
        {QDate(1899, 12, 30), 0},  {QDate(1899, 12, 31), 1},   {QDate(1900, 1, 1), 2},
        {QDate(1899, 12, 29), -1}, {QDate(2011, 1, 1), 40544}, {QDate(2026, 12, 12), 46368},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(DateEnDateTime(c.date), c.jours) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(DateTimeEnDate(c.jours), c.date) << c.jours;
    }
    EXPECT_EQ(DateEnDateTime(QDate()), 0.0);
}

TEST(DateHeure, FractionEstLHeureDuJour)
{
    EXPECT_EQ(DateHeureEnDateTime(QDateTime(QDate(2011, 1, 1), QTime(12, 0))), 40544.5);
    EXPECT_EQ(DateHeureEnDateTime(QDateTime(QDate(2011, 1, 1), QTime(18, 0))), 40544.75);
    // Before the origin the time of day still moves away from zero: 29/12/1899 06:00 is -1,25.
    EXPECT_EQ(DateHeureEnDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(DateTimeEnDateHeure(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(DateTimeEnDateHeure(40544.75), QDateTime(QDate(2011, 1, 1), QTime(18, 0)));
    EXPECT_EQ(DateTimeEnDate(40544.999), QDate(2011, 1, 1));
}

TEST(DateHeure, AllerRetourALaMilliseconde)
{
    const QDateTime origine(QDate(2011, 3, 14), QTime(9, 26, 53, 589));
    EXPECT_EQ(DateTimeEnDateHeure(DateHeureEnDateTime(origine)), origine);
    // A fraction a hair below midnight is the next day at 00:00, not 24:00 of the same day.
    EXPECT_EQ(DateTimeEnDateHeure(40544.9999999999), QDateTime(QDate(2011, 1, 2), QTime(0, 0)));
}

} // namespace
