#pragma once

#include "Monnaie.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Texts shown to the user for amounts, rates, whole numbers and dates. Unlike stored number text they
// follow the regional settings in force (ParametresRegionaux): decimal, thousands and date separators,
// day and month names.
//
// Number masks (the subset used throughout the program):
//   "0"  a digit always written; "#" a digit written only when significant (trailing zeros of the
//        decimals are dropped; the decimals up to the last "0" are always written);
//   "."  the decimal separator, written only when at least one decimal digit follows it;
//   ","  before the decimal place: integer digits grouped by three with the thousands separator;
//   other characters, and texts between double or single quotes, are written as they are before or
//   after the number. An empty mask gives the number's general form.
// The value is rounded at the mask's last decimal, halves away from zero, from its exact decimal value
// (an amount from its scaled integer, a float from the exact expansion of its binary value); a negative
// value gets a leading "-" unless it rounds to zero. With a sign argument set, "+" comes first when the
// value is above 0 (never for 0 or below); a suffix comes last.

/// Units in which amounts are typed and shown.
enum class TUniteMontant
{
    Unites,
    Milliers,
    Millions,
};

/// Currency symbol written after amounts by the "Unite" routines: "€".
extern const QString SymboleMonnaie;
/// The "Unite" routines append the symbol.
extern const bool AfficherSymboleMonnaie;
/// Amounts are typed and shown in currency units: no scaling to thousands or millions.
extern const TUniteMontant UniteSaisie;
extern const TUniteMontant UniteAffichage;
/// No rounding of displayed amounts beyond the mask's decimals.
extern const int ArrondiAffichage;

// --- Amounts --------------------------------------------------------------------------------------

/// Mask ",0.00": 1234,5 gives "1 234,50" (French settings).
QString FormaterMontant(Currency montant, bool signe = false);
/// Mask ",0" followed, when `decimales` > 0, by "." and that many "0".
QString FormaterMontantDecimales(int decimales, bool signe, Currency montant);
QString FormaterMontantMasque(const QString& masque, bool signe, Currency montant);
/// FormaterMontantMasque, then, when `suffixe` is not empty, one blank and the suffix.
QString FormaterMontantMasqueSuffixe(const QString& masque, const QString& suffixe, bool signe, Currency montant);
/// Mask ",0." followed by `decimales` "0" when above 0, or by -`decimales` "#" otherwise (0: a whole
/// number, -2: up to two decimals), then one blank and SymboleMonnaie.
QString FormaterMontantUnite(int decimales, bool signe, Currency montant);
QString FormaterMontantUniteCentimes(bool signe, Currency montant);
QString FormaterMontantUniteEntier(bool signe, Currency montant);
/// When `texte`, without thousands separators, is an amount in the regional conventions, it becomes
/// FormaterMontant of it and the result is true; otherwise it is left unchanged and the result false.
bool ReformaterMontant(QString& texte, bool signe = false);

// --- Rates and other numbers ----------------------------------------------------------------------

/// Mask "0.00" followed by "%" (no blank): 19,6 gives "19,60%".
QString FormaterPourcentage(bool signe, long double valeur);
/// Mask "0.##" followed by "%": 19,6 gives "19,6%", 20 gives "20%".
QString FormaterPourcentageCourt(bool signe, long double valeur);
/// Mask "0.00" followed by the suffix (no blank).
QString FormaterTauxSuffixe(const QString& suffixe, bool signe, long double valeur);
/// Mask "0.##" followed by the suffix (no blank).
QString FormaterTauxCourtSuffixe(const QString& suffixe, bool signe, long double valeur);
/// When `texte` is a number in the regional conventions (thousands separators not allowed), it becomes
/// its "0.00" form and the result is true; otherwise it is left unchanged and the result false.
bool ReformaterTaux(QString& texte, bool signe = false);
QString FormaterNombreMasque(const QString& masque, bool signe, long double valeur);
/// Mask ",0": a whole number with thousands separators.
QString FormaterEntier(bool signe, qint64 valeur);
/// When `texte` is a whole number (decimal digits with an optional sign, within 32 bits; a thousands
/// separator makes it none), it becomes FormaterEntier of it and the result is true; otherwise it is
/// left unchanged and the result false.
bool ReformaterEntier(QString& texte, bool signe = false);

// --- Dates ----------------------------------------------------------------------------------------
// Date masks use the class library's letters, in small or capital letters:
//   d dd ddd dddd   day, two-digit day, short and long day name; ddddd the short date form;
//   m mm mmm mmmm   month, two-digit month, short and long month name (right after an hour: minutes);
//   yy yyyy         two-digit and four-digit year;
//   h hh n nn s ss  hour, minutes, seconds (one or two digits); z zzz milliseconds;
//   t tt            short time ("hh:nn") and long time form; c the short date form, a blank and tt;
//   "/" and ":"     the date and time separators; texts between double or single quotes and every
//                   other character are written as they are ("dddd d mmmm yyyy à hh:nn").

/// Two-digit day, two-digit month and four-digit year with the date separator ("dd/mm/yyyy");
/// empty for an invalid date.
QString FormaterDate(const QDate& date);
/// `moment` in a date mask; empty for an invalid moment.
QString FormaterDateMasque(const QString& masque, const QDateTime& moment);
/// Reads a date typed in the short date form: day, month and year in the order of that form, separated
/// by the date separator, blanks allowed around. A year of one or two digits falls in the hundred years
/// that start 50 years before AnneeCourante (in 2026: 76 is 1976, 75 is 2075); without a year, the
/// current year is taken. False for anything else or a day that does not exist.
bool AnalyserDate(const QString& texte, QDate& date);
/// Reads the date of an expense line as files store it: day, month and year in that order whatever
/// the short date form, separated by "/" or by the date separator; otherwise the rules of AnalyserDate
/// ("5/3/11" is 5 March 2011).
bool AnalyserDateJourMoisAnnee(const QString& texte, QDate& date);
/// `texte` read by AnalyserDate, then written in `masque`; empty when it is no date.
QString ReformaterDate(const QString& masque, const QString& texte);
