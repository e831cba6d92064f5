#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <limits>

/// Money: a signed 64-bit count of ten-thousandths of the unit (1,23 is 12300). Arithmetic between
/// amounts is exact; conversions from floating point round ties to even.
///
/// Amounts lie within ±922 337 203 685 477,5807 (the 64-bit range, its lowest value left out so that
/// every amount has an opposite and reads back from its text). A sum, difference, opposite or whole
/// number of units beyond it throws EErreurIntervalle with a French message: it never wraps.
class Currency
{
public:
    static constexpr qint64 Echelle = 10000;
    /// Largest amount, in ten-thousandths; the smallest is its opposite.
    static constexpr qint64 DixMilliemesMax = std::numeric_limits<qint64>::max();

    constexpr Currency() = default;

    /// The amount whose scaled integer is `dixMilliemes`.
    static constexpr Currency DepuisDixMilliemes(qint64 dixMilliemes)
    {
        Currency c;
        c.FValeur = dixMilliemes;
        return c;
    }
    /// A whole number of units. Throws EErreurIntervalle beyond the largest amount.
    static constexpr Currency DepuisUnites(qint64 unites)
    {
        qint64 v = 0;
        if (__builtin_mul_overflow(unites, Echelle, &v) || v < -DixMilliemesMax) [[unlikely]]
            SignalerDepassement();
        return DepuisDixMilliemes(v);
    }
    /// `valeur` units, rounded to the nearest ten-thousandth (ties to even).
    /// Throws EErreurOperationInvalide outside the 64-bit range or for a NaN.
    static Currency DepuisReel(long double valeur);

    constexpr qint64 DixMilliemes() const { return FValeur; }
    /// The amount in units, exact in extended precision.
    long double EnReel() const { return static_cast<long double>(FValeur) / Echelle; }

    constexpr Currency operator-() const
    {
        if (FValeur < -DixMilliemesMax) [[unlikely]]
            SignalerDepassement();
        return DepuisDixMilliemes(-FValeur);
    }
    constexpr Currency& operator+=(Currency autre)
    {
        qint64 somme = 0;
        if (__builtin_add_overflow(FValeur, autre.FValeur, &somme) || somme < -DixMilliemesMax) [[unlikely]]
            SignalerDepassement();
        FValeur = somme;
        return *this;
    }
    constexpr Currency& operator-=(Currency autre)
    {
        qint64 difference = 0;
        if (__builtin_sub_overflow(FValeur, autre.FValeur, &difference) || difference < -DixMilliemesMax) [[unlikely]]
            SignalerDepassement();
        FValeur = difference;
        return *this;
    }
    friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
    friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }
    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

    /// Throws the EErreurIntervalle of a result beyond the largest amount (out of line: the header
    /// stays free of the error classes and the operators stay small). Rules that foresee such a result
    /// refuse it with the same message.
    [[noreturn]] static void SignalerDepassement();
    /// The limit of the amounts as the messages write it: "922 337 203 685 477,5807".
    static QString TexteLimite();

private:
    qint64 FValeur = 0;
};
