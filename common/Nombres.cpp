#include "Nombres.h"

#include "Erreurs.h"
#include "ParametresRegionaux.h"
#include "Textes.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace
{
// 2^63 as an extended value: the first magnitude outside the signed 64-bit range.
constexpr long double Deux63 = 9223372036854775808.0L;

double PuissanceDix(int n)
{
    // As a double, like the multiplier of the reference routine; a negative power is its inverse.
    return n >= 0 ? std::pow(10.0, n) : 1.0 / std::pow(10.0, -n);
}

bool EstChiffre(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Decimal number split into its parts, before any conversion: exact digits and a power of ten.
struct NombreDecimal
{
    bool negatif = false;
    QStringView ecrit;       // the digits and decimal separator as written
    qsizetype remplace = -1; // position in `ecrit` of a separator read in place of another character
    qsizetype chiffres = 0;  // significant digits: leading zeros left out
    quint64 entier = 0;      // those digits as an integer, when there are at most ChiffresEntier of them
    long exposant = 0;       // value = digits x 10^exposant

    /// The significant digits as text, for the numbers too long for `entier`.
    QString TexteChiffres() const
    {
        QString t;
        for (qsizetype k = 0; k < ecrit.size(); ++k)
            if (k != remplace && EstChiffre(ecrit[k]) && !(t.isEmpty() && ecrit[k] == QLatin1Char('0')))
                t += ecrit[k];
        return t;
    }
};

// Every integer of up to 19 digits fits in 64 bits unsigned, and exactly in the 64-bit significand of
// a long double.
constexpr qsizetype ChiffresEntier = 19;

constexpr std::array<quint64, 20> PuissancesDixEntieres = [] {
    std::array<quint64, 20> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// 10^0 to 10^27 are exact as long doubles (5^27 < 2^64); 10^28 is not.
constexpr int ExposantReelExact = 27;

constexpr std::array<long double, ExposantReelExact + 1> PuissancesDixReelles = [] {
    std::array<long double, ExposantReelExact + 1> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

bool EstBlanc(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// `remplace`: position of a character read as the decimal separator whatever it is (-1: none), so that
// the separator of a stored number is swapped for the locale's without copying the text.
bool Decomposer(QStringView texte, QChar decimal, qsizetype remplace, NombreDecimal& n)
{
    const auto lu = [&](qsizetype k) { return k == remplace ? decimal : texte[k]; };
    qsizetype i = 0;
    qsizetype fin = texte.size();
    while (i < fin && EstBlanc(lu(i)))
        ++i;
    while (fin > i && EstBlanc(lu(fin - 1)))
        --fin;
    if (i < fin && (lu(i) == QLatin1Char('+') || lu(i) == QLatin1Char('-'))) {
        n.negatif = lu(i) == QLatin1Char('-');
        ++i;
    }
    const qsizetype debutEcrit = i;
    bool chiffreVu = false;
    bool separateurVu = false;
    long decimales = 0;
    for (; i < fin; ++i) {
        const QChar c = lu(i);
        if (EstChiffre(c)) {
            chiffreVu = true;
            if (!(n.chiffres == 0 && c == QLatin1Char('0'))) {
                if (n.chiffres < ChiffresEntier)
                    n.entier = n.entier * 10 + quint64(c.unicode() - u'0');
                ++n.chiffres;
            }
            if (separateurVu)
                ++decimales;
        } else if (c == decimal && !separateurVu) {
            separateurVu = true;
        } else {
            break;
        }
    }
    if (!chiffreVu)
        return false;
    n.ecrit = texte.mid(debutEcrit, i - debutEcrit);
    n.remplace = remplace >= debutEcrit && remplace < i ? remplace - debutEcrit : -1;
    long exposant = 0;
    if (i < fin && (lu(i) == QLatin1Char('E') || lu(i) == QLatin1Char('e'))) {
        ++i;
        bool negatif = false;
        if (i < fin && (lu(i) == QLatin1Char('+') || lu(i) == QLatin1Char('-'))) {
            negatif = lu(i) == QLatin1Char('-');
            ++i;
        }
        bool chiffreExposant = false;
        for (; i < fin && EstChiffre(lu(i)); ++i) {
            chiffreExposant = true;
            if (exposant < 100000)
                exposant = exposant * 10 + (lu(i).unicode() - u'0');
        }
        if (!chiffreExposant)
            return false;
        if (negatif)
            exposant = -exposant;
    }
    if (i != fin)
        return false;
    n.exposant = exposant - decimales;
    return true;
}

locale_t LocaleC()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

} // namespace

qint64 ArrondirEntier64(long double valeur)
{
    if (!(valeur > -Deux63 - 1.0L && valeur < Deux63))
        throw EErreurOperationInvalide(QStringLiteral("Opération en virgule flottante incorrecte"));
    const long double arrondi = std::nearbyint(valeur); // mode of the processor: ties to even
    if (arrondi >= Deux63 || arrondi < -Deux63)
        throw EErreurOperationInvalide(QStringLiteral("Opération en virgule flottante incorrecte"));
    return static_cast<qint64>(arrondi);
}

long double ArrondirNombre(long double valeur, int decimales)
{
    const long double p = PuissanceDix(decimales);
    return static_cast<long double>(ArrondirEntier64(valeur * p)) / p;
}

long double ArrondirNombreCentiemes(long double valeur)
{
    return static_cast<long double>(ArrondirEntier64(valeur * 100.0L)) / 100.0L;
}

Currency ArrondirMontantUnite(Currency montant)
{
    const long double s = static_cast<long double>(montant.DixMilliemes());
    return Currency::DepuisDixMilliemes(ArrondirEntier64(s / 10000.0L) * 10000);
}

Currency ArrondirMontant(Currency montant)
{
    const long double s = static_cast<long double>(montant.DixMilliemes());
    const qint64 centimes = ArrondirEntier64(s * 100.0L / 10000.0L);
    return Currency::DepuisDixMilliemes(ArrondirEntier64(static_cast<long double>(centimes) / 100.0L * 10000.0L));
}

Currency ArrondirMontantDecimales(int decimales, Currency montant)
{
    const long double p = PuissanceDix(decimales);
    const long double s = static_cast<long double>(montant.DixMilliemes());
    const qint64 k = ArrondirEntier64(s * p / 10000.0L);
    return Currency::DepuisDixMilliemes(ArrondirEntier64(static_cast<long double>(k) / p * 10000.0L));
}

long double CalculerPourcentage(Currency part, Currency tout, bool arrondi)
{
    if (tout.DixMilliemes() == 0)
        return 0;
    const long double resultat =
        static_cast<long double>(part.DixMilliemes()) / static_cast<long double>(tout.DixMilliemes()) * 100.0L;
    return arrondi ? ArrondirNombreCentiemes(resultat) : resultat;
}

QString SupprimerCaractere(const QString& texte, QChar caractere)
{
    if (texte.isEmpty() || texte == QLatin1String("-"))
        return QString();
    QString resultat = texte;
    resultat.remove(caractere);
    return resultat;
}

QString SupprimerSeparateurMilliers(const QString& texte)
{
    const QChar separateur = ParametresRegionaux().SeparateurMilliers;
    if (!EstBlancMilliers(separateur))
        return SupprimerCaractere(texte, separateur);
    QString resultat = SupprimerCaractere(texte, QChar(0x0020));
    resultat.remove(QChar(0x00A0));
    resultat.remove(QChar(0x202F));
    return resultat;
}

namespace
{
bool AnalyserReel(QStringView texte, QChar decimal, qsizetype remplace, long double& valeur)
{
    NombreDecimal n;
    if (!Decomposer(texte, decimal, remplace, n))
        return false;
    if (n.chiffres == 0) {
        valeur = n.negatif ? -0.0L : 0.0L;
        return true;
    }
    if (n.chiffres <= ChiffresEntier && n.exposant >= -ExposantReelExact && n.exposant <= ExposantReelExact) {
        // Digits and power of ten both exact: the one operation is correctly rounded, as strtold is.
        const long double m = n.negatif ? -static_cast<long double>(n.entier) : static_cast<long double>(n.entier);
        const long double p = PuissancesDixReelles[size_t(std::abs(n.exposant))];
        valeur = n.exposant < 0 ? m / p : m * p;
        return true;
    }
    // Correctly rounded conversion of the exact decimal text, independent of the C locale.
    const QByteArray c =
        (n.negatif ? "-" : "") + n.TexteChiffres().toLatin1() + 'e' + QByteArray::number(qlonglong(n.exposant));
    char* fin = nullptr;
    const long double v = strtold_l(c.constData(), &fin, LocaleC());
    if (!std::isfinite(v))
        return false;
    valeur = v;
    return true;
}

// Ten-thousandths of a number of more than 19 significant digits with decimals to round.
bool ArrondirChiffres(const QString& chiffres, long exposant, quint64& v)
{
    const qsizetype coupe = chiffres.size() + exposant; // digits kept
    if (coupe > ChiffresEntier)
        return false;
    const QString gardes = coupe > 0 ? chiffres.left(coupe) : QString();
    const QString restes = coupe > 0 ? chiffres.mid(coupe) : QString(-coupe, QLatin1Char('0')) + chiffres;
    v = gardes.isEmpty() ? 0 : gardes.toULongLong();
    const QChar premier = restes.at(0);
    const bool auDela = std::any_of(restes.begin() + 1, restes.end(), [](QChar c) { return c != QLatin1Char('0'); });
    if (premier > QLatin1Char('5') || (premier == QLatin1Char('5') && (auDela || (v % 2) == 1)))
        ++v;
    return true;
}

bool AnalyserMontant(QStringView texte, QChar decimal, qsizetype remplace, Currency& montant)
{
    NombreDecimal n;
    if (!Decomposer(texte, decimal, remplace, n))
        return false;
    if (n.chiffres == 0) {
        montant = Currency();
        return true;
    }
    // Scale to ten-thousandths: keep 4 decimals exactly and round the rest, ties to even.
    const long exposant = n.exposant + 4;
    quint64 v = 0;
    if (exposant >= 0) {
        if (n.chiffres + exposant > ChiffresEntier)
            return false;
        v = n.entier * PuissancesDixEntieres[size_t(exposant)];
    } else if (n.chiffres > ChiffresEntier) {
        if (!ArrondirChiffres(n.TexteChiffres(), exposant, v))
            return false;
    } else if (-exposant < long(PuissancesDixEntieres.size())) {
        const quint64 p = PuissancesDixEntieres[size_t(-exposant)];
        v = n.entier / p;
        const quint64 reste = n.entier % p;
        if (reste > p / 2 || (reste == p / 2 && v % 2 == 1))
            ++v;
    } // else every digit lies below the first dropped one, a 0: the amount rounds to 0
    if (v > quint64(std::numeric_limits<qint64>::max()))
        return false;
    montant = Currency::DepuisDixMilliemes(n.negatif ? -qint64(v) : qint64(v));
    return true;
}
} // namespace

bool AnalyserReel(const QString& texte, QChar decimal, long double& valeur)
{
    return AnalyserReel(texte, decimal, -1, valeur);
}

bool AnalyserMontant(const QString& texte, QChar decimal, Currency& montant)
{
    return AnalyserMontant(texte, decimal, -1, montant);
}

namespace
{
// First position of a stored separator that is not the locale's, -1 when there is none to read.
qsizetype PositionSeparateur(QStringView texte, QChar separateur, QChar decimal)
{
    if (separateur == decimal)
        return -1;
    const qsizetype p = ChercherCaractere(texte, 0, separateur, separateur);
    return p < texte.size() ? p : -1;
}
} // namespace

long double ConvertirTexteEnReel(QStringView texte, long double defaut)
{
    return ConvertirTexteEnReelSeparateur(texte, QLatin1Char(','), defaut);
}

// The stored separator, when it is not the locale's, is read as the locale's at its first occurrence.
long double ConvertirTexteEnReelSeparateur(QStringView texte, QChar separateur, long double defaut)
{
    const QChar decimal = ParametresRegionaux().SeparateurDecimal;
    long double valeur = 0;
    return AnalyserReel(texte, decimal, PositionSeparateur(texte, separateur, decimal), valeur) ? valeur : defaut;
}

Currency ConvertirTexteEnMontant(QStringView texte, Currency defaut)
{
    return ConvertirTexteEnMontantSeparateur(texte, QLatin1Char(','), defaut);
}

Currency ConvertirTexteEnMontantSeparateur(QStringView texte, QChar separateur, Currency defaut)
{
    const QChar decimal = ParametresRegionaux().SeparateurDecimal;
    Currency montant;
    return AnalyserMontant(texte, decimal, PositionSeparateur(texte, separateur, decimal), montant) ? montant : defaut;
}

QString ConvertirReelEnTexte(long double valeur)
{
    return ConvertirReelEnTexteSeparateur(valeur, QLatin1Char(','));
}

QString ConvertirReelEnTexteSeparateur(long double valeur, QChar separateur)
{
    if (!std::isfinite(valeur))
        return QString();
    if (valeur == 0)
        return QStringLiteral("0");
    // 15 significant digits, correctly rounded, then the general form.
    // to_chars ignores the C locale, which Qt sets from the environment (a "," there would corrupt files).
    char tampon[64];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::scientific, 14).ptr;
    const QString e = QString::fromLatin1(tampon, fin - tampon);
    const qsizetype posE = e.indexOf(QLatin1Char('e'));
    const bool negatif = e.startsWith(QLatin1Char('-'));
    QString chiffres = e.mid(negatif ? 1 : 0, posE - (negatif ? 1 : 0));
    chiffres.remove(QLatin1Char('.'));
    const int exposant = e.mid(posE + 1).toInt();
    while (chiffres.size() > 1 && chiffres.endsWith(QLatin1Char('0')))
        chiffres.chop(1);
    QString resultat;
    if (exposant >= -4 && exposant < 15) {
        if (exposant < 0) {
            resultat = QStringLiteral("0") + separateur + QString(-exposant - 1, QLatin1Char('0')) + chiffres;
        } else if (chiffres.size() > exposant + 1) {
            resultat = chiffres.left(exposant + 1) + separateur + chiffres.mid(exposant + 1);
        } else {
            resultat = chiffres + QString(exposant + 1 - chiffres.size(), QLatin1Char('0'));
        }
    } else {
        resultat = chiffres.left(1);
        if (chiffres.size() > 1)
            resultat += separateur + chiffres.mid(1);
        resultat += QLatin1Char('E') + QString::number(exposant);
    }
    return negatif ? QLatin1Char('-') + resultat : resultat;
}

QString ConvertirMontantEnTexte(Currency montant)
{
    return ConvertirMontantEnTexteSeparateur(montant, QLatin1Char(','));
}

QString ConvertirMontantEnTexteSeparateur(Currency montant, QChar separateur)
{
    const qint64 s = montant.DixMilliemes();
    // Magnitude as unsigned so that the smallest value has a positive counterpart.
    const quint64 absolu = s < 0 ? quint64(0) - quint64(s) : quint64(s);
    QString resultat = QString::number(absolu / 10000);
    QString decimales = QStringLiteral("%1").arg(absolu % 10000, 4, 10, QLatin1Char('0'));
    while (decimales.endsWith(QLatin1Char('0')))
        decimales.chop(1);
    if (!decimales.isEmpty())
        resultat += separateur + decimales;
    return s < 0 ? QLatin1Char('-') + resultat : resultat;
}
