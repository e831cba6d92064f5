#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

/// The user's regional settings as read once at start-up: separators and the date and time forms
/// used for display, typed input and the accounting export. Stored number text never uses them.
/// Tests pin them with DefinirParametresRegionaux so that no result depends on the machine.
struct TParametresRegionaux
{
    QChar SeparateurDecimal = QLatin1Char(',');
    QChar SeparateurMilliers = QChar(0x00A0);
    QChar SeparateurDate = QLatin1Char('/');
    QChar SeparateurHeure = QLatin1Char(':');
    /// Short date form in the class library's mask letters ("dd/mm/yyyy").
    QString FormatDateCourte = QStringLiteral("dd/mm/yyyy");
    /// Long time form ("hh:nn:ss").
    QString FormatHeureLongue = QStringLiteral("hh:nn:ss");
    QStringList NomsJours;       ///< 7 names, Sunday first, as the class library orders them
    QStringList NomsMois;        ///< 12 long names
    QStringList NomsJoursCourts; ///< 7 short names, Sunday first
    QStringList NomsMoisCourts;  ///< 12 short names

    /// French settings: "," decimal, non-breaking space for thousands, "/" dates, French names.
    static TParametresRegionaux Francais();
    /// A "." decimal locale with "," for thousands (English names), for tests of the other case.
    static TParametresRegionaux Point();
    /// The settings of the system's locale.
    static TParametresRegionaux Systeme();
};

/// The locale whose settings the program takes from a system locale: that locale, or French for the
/// neutral "C" locale (no region chosen).
QLocale LocaleSysteme(const QLocale& systeme);

/// The settings in force (the system's until DefinirParametresRegionaux is called).
const TParametresRegionaux& ParametresRegionaux();
void DefinirParametresRegionaux(const TParametresRegionaux& parametres);

/// True for the blanks accepted as typed thousands separators (U+0020, U+00A0, U+202F).
bool EstBlancMilliers(QChar c);
