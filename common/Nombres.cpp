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

/// 10^0 to 10^(N-1) in the type T.
template <class T, size_t N> constexpr std::array<T, N> PuissancesDix()
{
    std::array<T, N> p{};
    p[0] = 1;
    for (size_t i = 1; i < N; ++i)
        p[i] = p[i - 1] * 10;
    return p;
}

constexpr std::array<quint64, 20> PuissancesDixEntieres = PuissancesDix<quint64, 20>();

// 10^0 to 10^27 are exact as long doubles (5^27 < 2^64); 10^28 is not.
constexpr int ExposantReelExact = 27;

constexpr std::array<long double, ExposantReelExact + 1> PuissancesDixReelles =
    PuissancesDix<long double, ExposantReelExact + 1>();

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
    return Currency::DepuisUnites(ArrondirEntier64(s / 10000.0L));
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

Currency ConvertirMontantStocke(QStringView texte, Currency defaut)
{
    const QChar decimal = ParametresRegionaux().SeparateurDecimal;
    const qsizetype remplace = PositionSeparateur(texte, QLatin1Char(','), decimal);
    Currency montant;
    if (AnalyserMontant(texte, decimal, remplace, montant))
        return montant;
    NombreDecimal n;
    if (Decomposer(texte, decimal, remplace, n))
        throw EErreurFichierEndommage(QString::fromUtf16(u"montant hors limites « %1 »").arg(ValeurCitee(texte)));
    return defaut;
}

namespace
{
/// Writes a number's characters from a place on.
class TFormeNombre
{
public:
    explicit TFormeNombre(char16_t* sortie) : FSortie(sortie) {}
    char16_t* Fin() const { return FSortie; }
    void Caractere(char16_t c) { *FSortie++ = c; }
    void Caractere(QChar c) { Caractere(c.unicode()); }
    void Chiffres(const char* chiffres, qsizetype nombre)
    {
        for (qsizetype i = 0; i < nombre; ++i)
            Caractere(char16_t(chiffres[i]));
    }
    void Zeros(qsizetype nombre)
    {
        for (qsizetype i = 0; i < nombre; ++i)
            Caractere(u'0');
    }
    void Entier(quint64 valeur)
    {
        char chiffres[24];
        Chiffres(chiffres, std::to_chars(chiffres, chiffres + sizeof chiffres, valeur).ptr - chiffres);
    }

private:
    char16_t* FSortie;
};

// Significant digits of stored floats: the general form keeps 15 of them.
constexpr int ChiffresSignificatifs = 15;

// 10^0 to 10^22 are exact as doubles.
constexpr std::array<double, 23> PuissancesDixDoubles = PuissancesDix<double, 23>();

/// A nonzero value rounded to 15 significant digits: the digits without trailing zeros, and the power
/// of ten of the first one (1234,5 is "12345" and 3).
struct ChiffresArrondis
{
    char chiffres[32];
    int nombre = 0;
    int exposant = 0;
};

/// The digits of n x 10^-decimales, trailing zeros left out; false beyond 15 significant digits.
bool ChiffresDe(quint64 n, int decimales, ChiffresArrondis& c)
{
    const int tous = int(std::to_chars(c.chiffres, c.chiffres + sizeof c.chiffres, n).ptr - c.chiffres);
    int nombre = tous;
    while (nombre > 1 && c.chiffres[nombre - 1] == '0')
        --nombre;
    if (nombre > ChiffresSignificatifs)
        return false;
    c.nombre = nombre;
    c.exposant = tous - 1 - decimales;
    return true;
}

/// The short way, for a double whose 15-digit rounding has few decimals (rates, kilometre prices): a
/// decimal of at most 15 significant digits whose nearest double is the value is that rounding. The
/// doubles lie more than four times closer together than the decimals of 15 digits, so no other such
/// decimal can be as near the value.
bool ChiffresCourts(double absolu, ChiffresArrondis& c)
{
    constexpr double Limite = 9007199254740992.0;  // 2^53: integers below it are exact doubles
    constexpr double Arrondi = 4503599627370496.0; // 2^52: adding it rounds a smaller value to an integer
    for (int decimales = 0; decimales < int(PuissancesDixDoubles.size()); ++decimales) {
        const double m = absolu * PuissancesDixDoubles[size_t(decimales)];
        if (!(m < Limite))
            return false;
        const double n = m < Arrondi ? (m + Arrondi) - Arrondi : m; // the nearest integer, without a call
        // n and the power of ten are exact: the quotient is the double nearest to n x 10^-decimales.
        if (n != 0 && n / PuissancesDixDoubles[size_t(decimales)] == absolu)
            return ChiffresDe(quint64(n), decimales, c);
    }
    return false;
}

/// Any nonzero finite value: 15 significant digits correctly rounded by the library, in the C locale
/// whatever Qt set from the environment.
void ChiffresLongs(long double absolu, ChiffresArrondis& c)
{
    char tampon[64];
    const double enDouble = static_cast<double>(absolu);
    const char* fin = static_cast<long double>(enDouble) == absolu
                          ? std::to_chars(tampon, tampon + sizeof tampon, enDouble, std::chars_format::scientific,
                                          ChiffresSignificatifs - 1)
                                .ptr
                          : std::to_chars(tampon, tampon + sizeof tampon, absolu, std::chars_format::scientific,
                                          ChiffresSignificatifs - 1)
                                .ptr;
    // "d.dddddddddddddde[+-]x..."
    const char* e = std::find(static_cast<const char*>(tampon), fin, 'e');
    int nombre = 0;
    for (const char* p = tampon; p < e; ++p)
        if (*p != '.')
            c.chiffres[nombre++] = *p;
    while (nombre > 1 && c.chiffres[nombre - 1] == '0')
        --nombre;
    c.nombre = nombre;
    const char* exposant = e + 1;
    if (exposant < fin && *exposant == '+')
        ++exposant;
    std::from_chars(exposant, fin, c.exposant);
}
} // namespace

char16_t* FormerReelEnTexte(char16_t* sortie, long double valeur, QChar separateur)
{
    TFormeNombre f(sortie);
    if (!std::isfinite(valeur))
        return f.Fin();
    if (valeur == 0) {
        f.Caractere(u'0');
        return f.Fin();
    }
    const long double absolu = std::fabs(valeur);
    ChiffresArrondis c;
    const double enDouble = static_cast<double>(absolu);
    if (!(static_cast<long double>(enDouble) == absolu && ChiffresCourts(enDouble, c)))
        ChiffresLongs(absolu, c);
    // The general form: fixed from 0,0001 up to 15 integer digits, otherwise mantissa and exponent.
    if (valeur < 0)
        f.Caractere(u'-');
    if (c.exposant >= -4 && c.exposant < ChiffresSignificatifs) {
        if (c.exposant < 0) {
            f.Caractere(u'0');
            f.Caractere(separateur);
            f.Zeros(-c.exposant - 1);
            f.Chiffres(c.chiffres, c.nombre);
        } else if (c.nombre > c.exposant + 1) {
            f.Chiffres(c.chiffres, c.exposant + 1);
            f.Caractere(separateur);
            f.Chiffres(c.chiffres + c.exposant + 1, c.nombre - c.exposant - 1);
        } else {
            f.Chiffres(c.chiffres, c.nombre);
            f.Zeros(c.exposant + 1 - c.nombre);
        }
    } else {
        f.Caractere(char16_t(c.chiffres[0]));
        if (c.nombre > 1) {
            f.Caractere(separateur);
            f.Chiffres(c.chiffres + 1, c.nombre - 1);
        }
        f.Caractere(u'E');
        if (c.exposant < 0)
            f.Caractere(u'-');
        f.Entier(quint64(std::abs(c.exposant)));
    }
    return f.Fin();
}

char16_t* FormerMontantEnTexte(char16_t* sortie, Currency montant, QChar separateur)
{
    TFormeNombre f(sortie);
    const qint64 s = montant.DixMilliemes();
    // Magnitude as unsigned so that the smallest value has a positive counterpart.
    const quint64 absolu = s < 0 ? quint64(0) - quint64(s) : quint64(s);
    if (s < 0)
        f.Caractere(u'-');
    f.Entier(absolu / 10000);
    quint64 decimales = absolu % 10000;
    if (decimales != 0) {
        int nombre = 4;
        for (; decimales % 10 == 0; decimales /= 10)
            --nombre;
        char chiffres[4];
        for (int i = nombre - 1; i >= 0; --i, decimales /= 10)
            chiffres[i] = char('0' + decimales % 10);
        f.Caractere(separateur);
        f.Chiffres(chiffres, nombre);
    }
    return f.Fin();
}

char16_t* FormerEntierEnTexte(char16_t* sortie, qint64 valeur)
{
    TFormeNombre f(sortie);
    if (valeur < 0)
        f.Caractere(u'-');
    f.Entier(valeur < 0 ? quint64(0) - quint64(valeur) : quint64(valeur));
    return f.Fin();
}

TTexteNombre FormerReelEnTexte(long double valeur, QChar separateur)
{
    TTexteNombre texte;
    texte.taille = FormerReelEnTexte(texte.caracteres, valeur, separateur) - texte.caracteres;
    return texte;
}

TTexteNombre FormerMontantEnTexte(Currency montant, QChar separateur)
{
    TTexteNombre texte;
    texte.taille = FormerMontantEnTexte(texte.caracteres, montant, separateur) - texte.caracteres;
    return texte;
}

TTexteNombre FormerEntierEnTexte(qint64 valeur)
{
    TTexteNombre texte;
    texte.taille = FormerEntierEnTexte(texte.caracteres, valeur) - texte.caracteres;
    return texte;
}

QString ConvertirReelEnTexte(long double valeur)
{
    return ConvertirReelEnTexteSeparateur(valeur, QLatin1Char(','));
}

QString ConvertirReelEnTexteSeparateur(long double valeur, QChar separateur)
{
    return FormerReelEnTexte(valeur, separateur).Texte();
}

QString ConvertirMontantEnTexte(Currency montant)
{
    return ConvertirMontantEnTexteSeparateur(montant, QLatin1Char(','));
}

QString ConvertirMontantEnTexteSeparateur(Currency montant, QChar separateur)
{
    return FormerMontantEnTexte(montant, separateur).Texte();
}
