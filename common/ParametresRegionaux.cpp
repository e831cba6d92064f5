/*
 * Turns a QLocale into the program's regional settings and keeps one such set for the whole
 * process. DepuisLocale reads the separators, the short date and long time patterns rewritten into
 * mask letters by MasqueDepuisQt, and four name lists built by NomsDepuisLocale. Francais and
 * Point start from a fixed locale and then pin their separators and forms, while Systeme reads the
 * machine's locale. ParametresRegionaux hands out the shared value, filling it from Systeme on its
 * first read unless DefinirParametresRegionaux has stored one before.
 */
#include "ParametresRegionaux.h"

#include <QLocale>

#include <optional>

namespace
{
std::optional<TParametresRegionaux>& Courant()
{
    // Empty until the first read or the first DefinirParametresRegionaux. As a function-local
    // static it is created on first use, whatever order the globals are built in.
    static std::optional<TParametresRegionaux> courant;
    return courant;
}

QStringList NomsDepuisLocale(const QLocale& locale, bool jours, QLocale::FormatType format)
{
    QStringList noms;
    if (jours) {
        // QLocale numbers days from 1 (Monday) to 7 (Sunday), so day 7 goes first and days 1 to 6
        // follow, giving the Sunday-first order.
        noms << locale.dayName(7, format); // Sunday first
        for (int j = 1; j <= 6; ++j)
            noms << locale.dayName(j, format);
    } else {
        for (int m = 1; m <= 12; ++m)
            noms << locale.monthName(m, format);
    }
    return noms;
}

// Qt date pattern to the class library's mask letters: only the minutes differ ("mm" after "hh").
QString MasqueDepuisQt(QString motif)
{
    // The order matters: minutes must become "nn" while "MM" still means months, or both would end
    // as "mm". Tracing "HH:mm:ss" gives "hh:mm:ss", then "hh:nn:ss". "dd/MM/yyyy" is changed only
    // by the third step and gives "dd/mm/yyyy"; a lone "M" becomes "m".
    motif.replace(QLatin1String("HH"), QLatin1String("hh"));
    motif.replace(QLatin1String(":mm"), QLatin1String(":nn"));
    motif.replace(QLatin1String("MM"), QLatin1String("mm"));
    motif.replace(QLatin1Char('M'), QLatin1Char('m'));
    return motif;
}

TParametresRegionaux DepuisLocale(const QLocale& locale)
{
    TParametresRegionaux p;
    p.SeparateurDecimal = locale.decimalPoint().at(0);
    const QString groupe = locale.groupSeparator();
    // A locale with no grouping separator gets the non-breaking space, the same blank as the
    // struct's default.
    p.SeparateurMilliers = groupe.isEmpty() ? QChar(0x00A0) : groupe.at(0);
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    // The first non-letter of the short date pattern is taken as its separator, so "dd/MM/yyyy"
    // gives '/'. A pattern made only of letters keeps the default.
    for (QChar c : date)
        if (!c.isLetter()) {
            p.SeparateurDate = c;
            break;
        }
    p.FormatDateCourte = MasqueDepuisQt(date);
    // Only the part before the first space is kept, so a pattern such as "HH:mm:ss t" loses its
    // trailing part and becomes "hh:nn:ss".
    p.FormatHeureLongue = MasqueDepuisQt(locale.timeFormat(QLocale::LongFormat).section(QLatin1Char(' '), 0, 0));
    p.NomsJours = NomsDepuisLocale(locale, true, QLocale::LongFormat);
    p.NomsMois = NomsDepuisLocale(locale, false, QLocale::LongFormat);
    p.NomsJoursCourts = NomsDepuisLocale(locale, true, QLocale::ShortFormat);
    p.NomsMoisCourts = NomsDepuisLocale(locale, false, QLocale::ShortFormat);
    return p;
}
} // namespace

TParametresRegionaux TParametresRegionaux::Francais()
{
    // The locale supplies only the day and month names here. Every separator and form that
    // DepuisLocale read is then replaced by a fixed value, so the result does not depend on how
    // the running Qt describes this locale.
    TParametresRegionaux p = DepuisLocale(QLocale(QLocale::French, QLocale::France));
    p.SeparateurDecimal = QLatin1Char(',');
    p.SeparateurMilliers = QChar(0x00A0);
    p.SeparateurDate = QLatin1Char('/');
    p.SeparateurHeure = QLatin1Char(':');
    p.FormatDateCourte = QStringLiteral("dd/mm/yyyy");
    p.FormatHeureLongue = QStringLiteral("hh:nn:ss");
    return p;
}

TParametresRegionaux TParametresRegionaux::Point()
{
    TParametresRegionaux p = DepuisLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    p.SeparateurDecimal = QLatin1Char('.');
    p.SeparateurMilliers = QLatin1Char(',');
    p.SeparateurDate = QLatin1Char('/');
    p.FormatDateCourte = QStringLiteral("dd/mm/yyyy");
    p.FormatHeureLongue = QStringLiteral("hh:nn:ss");
    return p;
}

TParametresRegionaux TParametresRegionaux::Systeme()
{
    return DepuisLocale(LocaleSysteme(QLocale::system()));
}

QLocale LocaleSysteme(const QLocale& systeme)
{
    // A machine left in the neutral "C" locale has chosen no region: the program is French, so are
    // its numbers and dates then.
    return systeme.language() == QLocale::C ? QLocale(QLocale::French, QLocale::France) : systeme;
}

const TParametresRegionaux& ParametresRegionaux()
{
    // The returned reference points into the shared optional. A later DefinirParametresRegionaux
    // assigns a new value to that same object, so whoever holds the reference sees the new
    // settings.
    auto& courant = Courant();
    if (!courant)
        courant = TParametresRegionaux::Systeme();
    return *courant;
}

void DefinirParametresRegionaux(const TParametresRegionaux& parametres)
{
    Courant() = parametres;
}

bool EstBlancMilliers(QChar c)
{
    // Plain space, non-breaking space and narrow non-breaking space: the three blanks a locale or
    // a user may put between thousands.
    return c == QChar(0x0020) || c == QChar(0x00A0) || c == QChar(0x202F);
}
