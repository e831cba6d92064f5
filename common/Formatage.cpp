/*
 * Formats amounts, rates, integers and dates as text under the regional settings, and reads dates
 * and numbers typed back in. Numbers follow one path: AnalyserMasque turns a mask such as ",0.00"
 * into a TMasqueNombre, DepuisEntier or DepuisReel turns the value into exact decimal digits, and
 * Appliquer rounds half away from zero, pads, trims, groups thousands and adds the sign and the
 * literal text. Dates go through FormaterMoment, which reads runs of letters in a mask, while
 * AnalyserDateOrdre reads day, month and year in a given order. Separators and names are fetched
 * from ParametresRegionaux() on every call; nothing is cached.
 */
#include "Formatage.h"

#include "DefGlobal.h"
#include "Nombres.h"
#include "ParametresRegionaux.h"

#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

// The currency symbol (the euro sign), put after a space by FormaterMontantUnite while
// AfficherSymboleMonnaie holds.
const QString SymboleMonnaie = QString::fromUtf16(u"\u20AC");
const bool AfficherSymboleMonnaie = true;
const TUniteMontant UniteSaisie = TUniteMontant::Unites;
const TUniteMontant UniteAffichage = TUniteMontant::Unites;
const int ArrondiAffichage = 0;

namespace
{
// --- Number masks ---------------------------------------------------------------------------------

struct TMasqueNombre
{
    QString Avant;         // literal text before the number
    QString Apres;         // literal text after it
    int EntiersMin = 0;    // "0" before the decimal place
    bool Milliers = false; // "," before the decimal place
    int DecimalesMax = 0;  // "0" and "#" after it
    int DecimalesMin = 0;  // decimals up to the last "0"
};

// Walks the mask once. Quoted text is literal, and an unclosed quote runs to the end. Literal
// characters go to Avant until a digit, point or comma is met, and to Apres after. Only the first
// "." counts, and a "," after it is literal. Example: ",0.0#" gives Milliers, EntiersMin 1,
// DecimalesMax 2, DecimalesMin 1.
TMasqueNombre AnalyserMasque(const QString& masque)
{
    TMasqueNombre m;
    bool nombreVu = false;
    bool pointVu = false;
    const qsizetype n = masque.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = masque[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype fin = masque.indexOf(c, i + 1);
            if (fin < 0)
                fin = n;
            (nombreVu ? m.Apres : m.Avant) += masque.mid(i + 1, fin - i - 1);
            // Leaves i on the closing quote so that the loop's ++i steps past it.
            i = fin;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            nombreVu = true;
            if (pointVu) {
                ++m.DecimalesMax;
                if (c == QLatin1Char('0'))
                    m.DecimalesMin = m.DecimalesMax;
            } else if (c == QLatin1Char('0')) {
                ++m.EntiersMin;
            }
        } else if (c == QLatin1Char('.') && !pointVu) {
            nombreVu = true;
            pointVu = true;
        } else if (c == QLatin1Char(',') && !pointVu) {
            nombreVu = true;
            m.Milliers = true;
        } else {
            (nombreVu ? m.Apres : m.Avant) += c;
        }
    }
    return m;
}

// A number as exact decimal digits, before rounding.
struct TChiffres
{
    bool Negatif = false;
    // Digits only, with no sign; Fraction may hold more digits than the mask shows, the extra ones
    // being read for rounding.
    QString Entier;
    QString Fraction;
};

// Reads `valeur` as fixed point with `decimales` implied fraction digits: 12345 with 4 gives
// Entier "1", Fraction "2345"; -5 with 4 gives Negatif, "0" and "0005" (the %1 field is
// zero-padded on the left).
TChiffres DepuisEntier(qint64 valeur, int decimales)
{
    // Magnitude as unsigned so that the smallest value has a positive counterpart.
    const quint64 absolu = valeur < 0 ? quint64(0) - quint64(valeur) : quint64(valeur);
    quint64 diviseur = 1;
    for (int i = 0; i < decimales; ++i)
        diviseur *= 10;
    TChiffres c;
    c.Negatif = valeur < 0;
    c.Entier = QString::number(absolu / diviseur);
    if (decimales > 0)
        c.Fraction = QStringLiteral("%1").arg(absolu % diviseur, decimales, 10, QLatin1Char('0'));
    return c;
}

// The exact decimal expansion of a finite binary value, at least `decimales` + 1 fraction digits.
TChiffres DepuisReel(long double valeur, int decimales)
{
    TChiffres c;
    c.Negatif = std::signbit(valeur);
    valeur = std::fabs(valeur);
    int exposant = 0;
    // frexp puts valeur in [2^(exposant-1), 2^exposant): 0.1 gives exposant -3.
    std::frexp(valeur, &exposant); // valeur < 2^exposant
    // Below 16^-(decimales + 1), and so below 10^-(decimales + 1), the value rounds to zero.
    if (valeur == 0 || exposant < -4 * (decimales + 1)) {
        c.Entier = QStringLiteral("0");
        return c;
    }
    // The lowest bit of the 64-bit mantissa weighs 2^(exposant - 64): that many fraction digits
    // make the fixed form exact.
    const int precision = std::max(decimales + 1, 64 - exposant);
    // Room for the integer digits of the largest long double, the point and `precision` fraction
    // digits, with a margin. For 0.1 with 2 decimals, precision is max(3, 67) = 67.
    std::string tampon(std::size_t(std::numeric_limits<long double>::max_exponent10 + precision + 8), '\0');
    const auto r =
        std::to_chars(tampon.data(), tampon.data() + tampon.size(), valeur, std::chars_format::fixed, precision);
    // The length comes from r.ptr, the end of what to_chars wrote, so the unused zero bytes are
    // left out. signbit makes -0.0 Negatif, and Appliquer hides that sign because the value is
    // zero.
    const QString texte = QString::fromLatin1(tampon.data(), r.ptr - tampon.data());
    const qsizetype point = texte.indexOf(QLatin1Char('.'));
    c.Entier = point < 0 ? texte : texte.left(point);
    c.Fraction = point < 0 ? QString() : texte.mid(point + 1);
    return c;
}

// Adds one unit of the last digit of `chiffres`.
void Incrementer(QString& chiffres)
{
    for (qsizetype i = chiffres.size() - 1; i >= 0; --i) {
        if (chiffres[i] != QLatin1Char('9')) {
            chiffres[i] = QChar(chiffres[i].unicode() + 1);
            return;
        }
        chiffres[i] = QLatin1Char('0');
    }
    chiffres.prepend(QLatin1Char('1'));
}

// Puts the separator before each digit whose count of digits left, itself included, is a multiple
// of three: "1234567" gives "1,234,567" with ",".
QString Grouper(const QString& entier, QChar separateur)
{
    QString resultat;
    const qsizetype n = entier.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            resultat += separateur;
        resultat += entier[i];
    }
    return resultat;
}

// Rounds first, then pads and trims the fraction, then strips and pads the integer part, and
// assembles sign, Avant, digits, Apres.
QString Appliquer(const TMasqueNombre& m, TChiffres c, bool plus)
{
    const TParametresRegionaux& regionaux = ParametresRegionaux();
    if (c.Fraction.size() > m.DecimalesMax) {
        // Halves away from zero: the digits are exact, so a 5 at the next place is at least a half.
        const bool enHaut = c.Fraction[m.DecimalesMax] >= QLatin1Char('5');
        c.Fraction.truncate(m.DecimalesMax);
        if (enHaut) {
            // Rounds over the joined digits so that a carry can reach the integer part: Entier
            // "2", Fraction "995", 2 decimals gives "99", then "299" becomes "300", so Entier "3"
            // and Fraction "00". From "9" and "99", "1000" gives Entier "10", the extra digit
            // staying on the left.
            QString chiffres = c.Entier + c.Fraction;
            Incrementer(chiffres);
            c.Entier = chiffres.left(chiffres.size() - c.Fraction.size());
            c.Fraction = chiffres.right(c.Fraction.size());
        }
    }
    // Pads to DecimalesMax, then drops trailing zeros down to DecimalesMin: with "0.0#", "50"
    // gives "5" and "00" gives "0".
    c.Fraction = c.Fraction.leftJustified(m.DecimalesMax, QLatin1Char('0'));
    while (c.Fraction.size() > m.DecimalesMin && c.Fraction.endsWith(QLatin1Char('0')))
        c.Fraction.chop(1);
    qsizetype zeros = 0;
    while (zeros < c.Entier.size() && c.Entier[zeros] == QLatin1Char('0'))
        ++zeros;
    // Taken before the integer part is padded. With EntiersMin 0 (a mask like ".##"), a zero
    // integer part is shown as nothing.
    const bool nul = zeros == c.Entier.size() &&
                     std::all_of(c.Fraction.cbegin(), c.Fraction.cend(), [](QChar d) { return d == QLatin1Char('0'); });
    c.Entier = c.Entier.mid(zeros).rightJustified(m.EntiersMin, QLatin1Char('0'));

    QString resultat;
    // The signs come before Avant: "'€ '0.00" with -5 gives "-€ 5.00".
    if (plus)
        resultat += QLatin1Char('+');
    if (c.Negatif && !nul) // a value that rounds to zero shows no sign
        resultat += QLatin1Char('-');
    resultat += m.Avant;
    resultat += m.Milliers ? Grouper(c.Entier, regionaux.SeparateurMilliers) : c.Entier;
    if (!c.Fraction.isEmpty())
        resultat += regionaux.SeparateurDecimal + c.Fraction;
    resultat += m.Apres;
    return resultat;
}

// (",0", 2, '0') gives ",0.00"; zero or fewer decimals leave `debut` as it is.
QString MasqueDecimales(const QString& debut, int decimales, QChar chiffre)
{
    return decimales > 0 ? debut + QLatin1Char('.') + QString(decimales, chiffre) : debut;
}

QString AvecSuffixe(const QString& texte, const QString& suffixe)
{
    return suffixe.isEmpty() ? texte : texte + QLatin1Char(' ') + suffixe;
}

// --- Dates ----------------------------------------------------------------------------------------

QString Chiffres(int valeur, int largeur)
{
    // Zero-padded to at least `largeur` digits. A wider value keeps all its digits.
    return QStringLiteral("%1").arg(valeur, largeur, 10, QLatin1Char('0'));
}

// One letter: the number as it is; two or more: on `largeur` digits.
QString Champ(int valeur, qsizetype nombre, int largeur)
{
    return nombre == 1 ? QString::number(valeur) : Chiffres(valeur, largeur);
}

QString Nom(const QStringList& noms, qsizetype rang)
{
    // Empty for a rank outside the list, so a short names list yields nothing rather than failing.
    return rang >= 0 && rang < noms.size() ? noms[rang] : QString();
}

// Case is ignored and a run of one letter is one field. Quotes give literal text, "/" and ":"
// become the regional separators, and anything that is neither an ASCII letter nor a quote is
// copied. `dernier` only tracks letters, so in "hh:mm" the "mm" still follows the hour and gives
// minutes, while a leading "mm" gives the month.
QString FormaterMoment(const QString& masque, const QDate& date, const QTime& heure)
{
    const TParametresRegionaux& regionaux = ParametresRegionaux();
    QString resultat;
    QChar dernier; // the last letter met: "m" right after an hour means minutes
    const qsizetype n = masque.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = masque[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype fin = masque.indexOf(c, i + 1);
            if (fin < 0)
                fin = n;
            resultat += masque.mid(i + 1, fin - i - 1);
            i = fin;
            continue;
        }
        if (c == QLatin1Char('/')) {
            resultat += regionaux.SeparateurDate;
            continue;
        }
        if (c == QLatin1Char(':')) {
            resultat += regionaux.SeparateurHeure;
            continue;
        }
        if (c.unicode() > 127 || !c.isLetter()) {
            resultat += c;
            continue;
        }
        QChar lettre = c.toUpper();
        qsizetype nombre = 1;
        while (i + nombre < n && masque[i + nombre].toUpper() == lettre)
            ++nombre;
        if (lettre == QLatin1Char('M') && dernier == QLatin1Char('H'))
            lettre = QLatin1Char('N');
        dernier = lettre;
        switch (lettre.unicode()) {
        case u'Y':
            // One or two "y" give the last two digits (2024 gives "24"); three or more give four
            // digits.
            resultat += nombre <= 2 ? Chiffres(date.year() % 100, 2) : Chiffres(date.year(), 4);
            break;
        case u'M':
            if (nombre <= 2)
                resultat += Champ(date.month(), nombre, 2);
            else
                resultat += Nom(nombre == 3 ? regionaux.NomsMoisCourts : regionaux.NomsMois, date.month() - 1);
            break;
        case u'D':
            if (nombre <= 2)
                resultat += Champ(date.day(), nombre, 2);
            else if (nombre <= 4)
                resultat += Nom(nombre == 3 ? regionaux.NomsJoursCourts : regionaux.NomsJours, date.dayOfWeek() % 7);
            else
                resultat += FormaterMoment(regionaux.FormatDateCourte, date, heure);
            break;
        case u'H':
            resultat += Champ(heure.hour(), nombre, 2);
            break;
        case u'N':
            resultat += Champ(heure.minute(), nombre, 2);
            break;
        case u'S':
            resultat += Champ(heure.second(), nombre, 2);
            break;
        case u'Z':
            resultat += Champ(heure.msec(), nombre, 3);
            break;
        case u'T':
            // "t" gives hours and minutes through "hh:nn" (":" becoming the regional separator);
            // "tt" or more give the long time form.
            resultat +=
                FormaterMoment(nombre == 1 ? QStringLiteral("hh:nn") : regionaux.FormatHeureLongue, date, heure);
            break;
        case u'C':
            // As the class library does: the time is left out at midnight exactly.
            resultat += FormaterMoment(regionaux.FormatDateCourte, date, heure);
            if (heure != QTime(0, 0))
                resultat += QLatin1Char(' ') + FormaterMoment(regionaux.FormatHeureLongue, date, heure);
            break;
        // A letter with no meaning is copied with its whole run.
        default:
            resultat += masque.mid(i, nombre);
            break;
        }
        // Skips the rest of the run; the loop's ++i moves past its last letter.
        i += nombre - 1;
    }
    return resultat;
}

// Takes ASCII digits only, after trimming. `chiffres` gives their count, so "0024" (4 digits) is
// year 24 while "24" (2 digits) goes through the century window.
bool LireNombre(const QString& texte, int maxChiffres, int& valeur, int& chiffres)
{
    const QString t = texte.trimmed();
    if (t.isEmpty() || t.size() > maxChiffres)
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    valeur = t.toInt();
    chiffres = int(t.size());
    return true;
}

int AnneeDeReference()
{
    // A nonzero AnneeCourante takes the place of the system date's year, for the default year and
    // for the window of two-digit years.
    return AnneeCourante != 0 ? AnneeCourante : QDate::currentDate().year();
}
} // namespace

// --- Amounts --------------------------------------------------------------------------------------

QString FormaterMontant(Currency montant, bool signe)
{
    // Thousands grouped and two decimals always shown.
    return FormaterMontantMasque(QStringLiteral(",0.00"), signe, montant);
}

QString FormaterMontantDecimales(int decimales, bool signe, Currency montant)
{
    return FormaterMontantMasque(MasqueDecimales(QStringLiteral(",0"), decimales, QLatin1Char('0')), signe, montant);
}

QString FormaterMontantMasque(const QString& masque, bool signe, Currency montant)
{
    const bool plus = signe && montant > Currency();
    if (masque.isEmpty())
        return (plus ? QStringLiteral("+") : QString()) +
               ConvertirMontantEnTexteSeparateur(montant, ParametresRegionaux().SeparateurDecimal);
    // The amount is read with four implied decimals: 1234.5678 gives "1234" and "5678", and
    // ",0.00" turns that into "1,234.57" with the regional separators.
    return Appliquer(AnalyserMasque(masque), DepuisEntier(montant.DixMilliemes(), 4), plus);
}

QString FormaterMontantMasqueSuffixe(const QString& masque, const QString& suffixe, bool signe, Currency montant)
{
    return AvecSuffixe(FormaterMontantMasque(masque, signe, montant), suffixe);
}

QString FormaterMontantUnite(int decimales, bool signe, Currency montant)
{
    // A positive count gives fixed decimals. Zero or a negative count gives up to -decimales
    // optional ones: -2 gives ",0.##", 0 gives ",0".
    const QString masque = decimales > 0 ? MasqueDecimales(QStringLiteral(",0"), decimales, QLatin1Char('0'))
                                         : MasqueDecimales(QStringLiteral(",0"), -decimales, QLatin1Char('#'));
    return AvecSuffixe(FormaterMontantMasque(masque, signe, montant),
                       AfficherSymboleMonnaie ? SymboleMonnaie : QString());
}

QString FormaterMontantUniteCentimes(bool signe, Currency montant)
{
    return FormaterMontantUnite(2, signe, montant);
}

QString FormaterMontantUniteEntier(bool signe, Currency montant)
{
    return FormaterMontantUnite(0, signe, montant);
}

bool ReformaterMontant(QString& texte, bool signe)
{
    Currency montant;
    // Thousands separators are removed before reading, so a text shown grouped can be read back.
    // On failure the text is left unchanged.
    if (!AnalyserMontant(SupprimerSeparateurMilliers(texte), ParametresRegionaux().SeparateurDecimal, montant))
        return false;
    texte = FormaterMontant(montant, signe);
    return true;
}

// --- Rates and other numbers ----------------------------------------------------------------------

QString FormaterPourcentage(bool signe, long double valeur)
{
    // The "%" is stuck to the number, with no space as AvecSuffixe would put.
    return FormaterTauxSuffixe(QStringLiteral("%"), signe, valeur);
}

QString FormaterPourcentageCourt(bool signe, long double valeur)
{
    return FormaterTauxCourtSuffixe(QStringLiteral("%"), signe, valeur);
}

QString FormaterTauxSuffixe(const QString& suffixe, bool signe, long double valeur)
{
    return FormaterNombreMasque(QStringLiteral("0.00"), signe, valeur) + suffixe;
}

QString FormaterTauxCourtSuffixe(const QString& suffixe, bool signe, long double valeur)
{
    // Optional decimals: 12.5 gives "12.5%", and 12 gives "12%" because the fraction is trimmed to
    // nothing and no decimal separator is put.
    return FormaterNombreMasque(QStringLiteral("0.##"), signe, valeur) + suffixe;
}

bool ReformaterTaux(QString& texte, bool signe)
{
    long double valeur = 0;
    if (!AnalyserReel(texte, ParametresRegionaux().SeparateurDecimal, valeur))
        return false;
    // Rewritten with two decimals and no suffix; on failure the text is left unchanged.
    texte = FormaterTauxSuffixe(QString(), signe, valeur);
    return true;
}

QString FormaterNombreMasque(const QString& masque, bool signe, long double valeur)
{
    // NaN and infinities have no digits to round, so they are handled before any mask.
    if (std::isnan(valeur))
        return QStringLiteral("NAN");
    if (std::isinf(valeur))
        return valeur > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const bool plus = signe && valeur > 0;
    if (masque.isEmpty())
        return (plus ? QStringLiteral("+") : QString()) +
               ConvertirReelEnTexteSeparateur(valeur, ParametresRegionaux().SeparateurDecimal);
    const TMasqueNombre m = AnalyserMasque(masque);
    // DepuisReel gets DecimalesMax so that the digit after the last shown one, which Appliquer
    // rounds on, is there.
    return Appliquer(m, DepuisReel(valeur, m.DecimalesMax), plus);
}

QString FormaterEntier(bool signe, qint64 valeur)
{
    // Grouped thousands, no decimals.
    return Appliquer(AnalyserMasque(QStringLiteral(",0")), DepuisEntier(valeur, 0), signe && valeur > 0);
}

bool ReformaterEntier(QString& texte, bool signe)
{
    qsizetype debut = 0;
    if (!texte.isEmpty() && (texte[0] == QLatin1Char('+') || texte[0] == QLatin1Char('-')))
        debut = 1;
    // An empty text or a lone sign is refused.
    if (debut == texte.size())
        return false;
    for (qsizetype i = debut; i < texte.size(); ++i)
        if (texte[i] < QLatin1Char('0') || texte[i] > QLatin1Char('9'))
            return false;
    bool ok = false;
    const qlonglong valeur = texte.toLongLong(&ok); // no overflow check of its own: done below
    if (!ok || valeur < std::numeric_limits<qint32>::min() || valeur > std::numeric_limits<qint32>::max())
        return false;
    texte = FormaterEntier(signe, valeur);
    return true;
}

// --- Dates ----------------------------------------------------------------------------------------

QString FormaterDate(const QDate& date)
{
    // A fixed order under the regional separator: 7 November 2011 gives "07/11/2011" with "/".
    // "mm" follows no hour here, so it is the month. An invalid date gives empty text.
    return date.isValid() ? FormaterMoment(QStringLiteral("dd/mm/yyyy"), date, QTime(0, 0)) : QString();
}

QString FormaterDateMasque(const QString& masque, const QDateTime& moment)
{
    return moment.isValid() ? FormaterMoment(masque, moment.date(), moment.time()) : QString();
}

namespace
{
// Day, month and year read in the given order (0 to 2 each) from parts separated by one of the
// separators; the year is optional. The rules of AnalyserDate.
bool AnalyserDateOrdre(const QString& texte, QStringView separateurs, int ordreJour, int ordreMois, int ordreAnnee,
                       QDate& date)
{
    // Splits on the first separator of the list that the text contains, else on the first of the
    // list.
    const QString propre = texte.trimmed();
    QChar separateur = separateurs.front();
    for (QChar s : separateurs)
        if (propre.contains(s)) {
            separateur = s;
            break;
        }
    const QStringList parties = propre.split(separateur);
    if (parties.size() != 2 && parties.size() != 3)
        return false;
    if (parties.size() == 2) {
        // Day and month only, in their order; the year is the current one.
        ordreJour = int(ordreJour > ordreMois);
        ordreMois = 1 - ordreJour;
    }
    // `chiffres` is overwritten by each read; after the year it holds the year's digit count.
    int jour = 0, mois = 0, annee = AnneeDeReference(), chiffres = 0;
    if (!LireNombre(parties[ordreJour], 2, jour, chiffres) || !LireNombre(parties[ordreMois], 2, mois, chiffres))
        return false;
    if (parties.size() == 3) {
        if (!LireNombre(parties[ordreAnnee], 4, annee, chiffres))
            return false;
        if (chiffres <= 2) {
            // A hundred-year window that starts 50 years before the current year.
            const int pivot = AnneeDeReference() - 50;
            annee += pivot / 100 * 100;
            if (annee < pivot)
                annee += 100;
        }
    }
    const QDate lue(annee, mois, jour);
    // An impossible day such as 31/02 makes an invalid QDate and is refused; `date` is then left
    // unchanged.
    if (!lue.isValid())
        return false;
    date = lue;
    return true;
}
} // namespace

bool AnalyserDate(const QString& texte, QDate& date)
{
    const TParametresRegionaux& regionaux = ParametresRegionaux();
    // Order of day, month and year in the short date form (day, month, year when it names none).
    const QString forme = regionaux.FormatDateCourte.toLower();
    // The first "d", "m" and "y" of the short form are ranked: "yyyy-mm-dd" gives year 0, month 1,
    // day 2. Only the regional separator is accepted.
    const qsizetype posJour = forme.indexOf(QLatin1Char('d'));
    const qsizetype posMois = forme.indexOf(QLatin1Char('m'));
    const qsizetype posAnnee = forme.indexOf(QLatin1Char('y'));
    int ordreJour = 0, ordreMois = 1, ordreAnnee = 2;
    if (posJour >= 0 && posMois >= 0 && posAnnee >= 0) {
        ordreJour = int(posJour > posMois) + int(posJour > posAnnee);
        ordreMois = int(posMois > posJour) + int(posMois > posAnnee);
        ordreAnnee = int(posAnnee > posJour) + int(posAnnee > posMois);
    }
    const QChar separateur = regionaux.SeparateurDate;
    return AnalyserDateOrdre(texte, QStringView(&separateur, 1), ordreJour, ordreMois, ordreAnnee, date);
}

bool AnalyserDateJourMoisAnnee(const QString& texte, QDate& date)
{
    // "/" comes first, so it is used whenever the text contains one. The order is always day,
    // month, year.
    const QChar separateurs[] = {QLatin1Char('/'), ParametresRegionaux().SeparateurDate};
    return AnalyserDateOrdre(texte, QStringView(separateurs, 2), 0, 1, 2, date);
}

QString ReformaterDate(const QString& masque, const QString& texte)
{
    QDate date;
    // Empty when the text cannot be read as a date.
    return AnalyserDate(texte, date) ? FormaterMoment(masque, date, QTime(0, 0)) : QString();
}
