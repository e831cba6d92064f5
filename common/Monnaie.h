#pragma once

#include <QtGlobal>

#include <compare>

/// Money: a signed 64-bit count of ten-thousandths of the unit (1,23 is 12300). Arithmetic between
/// amounts is exact; conversions from floating point round ties to even.
class Currency
{
public:
    static constexpr qint64 Echelle = 10000;

    constexpr Currency() = default;

    /// The amount whose scaled integer is `dixMilliemes`.
    static constexpr Currency DepuisDixMilliemes(qint64 dixMilliemes)
    {
        Currency c;
        c.FValeur = dixMilliemes;
        return c;
    }
    /// A whole number of units.
    static constexpr Currency DepuisUnites(qint64 unites) { return DepuisDixMilliemes(unites * Echelle); }
    /// `valeur` units, rounded to the nearest ten-thousandth (ties to even).
    /// Throws EErreurOperationInvalide outside the 64-bit range or for a NaN.
    static Currency DepuisReel(long double valeur);

    constexpr qint64 DixMilliemes() const { return FValeur; }
    /// The amount in units, exact in extended precision.
    long double EnReel() const { return static_cast<long double>(FValeur) / Echelle; }

    constexpr Currency operator-() const { return DepuisDixMilliemes(-FValeur); }
    constexpr Currency& operator+=(Currency autre)
    {
        FValeur += autre.FValeur;
        return *this;
    }
    constexpr Currency& operator-=(Currency autre)
    {
        FValeur -= autre.FValeur;
        return *this;
    }
    friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
    friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }
    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    qint64 FValeur = 0;
};
