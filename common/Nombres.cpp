#include "Nombres.h"

#include "Erreurs.h"
#include "ParametresRegionaux.h"

#include <QRegularExpression>

#include <cfenv>
#include <cmath>
#include <charconv>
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

// Decimal number split into its parts, before any conversion: exact digits and a power of ten.
struct NombreDecimal
{
    bool negatif = false;
    QString chiffres;  // without leading zeros
    long exposant = 0; // value = chiffres x 10^exposant
};

bool EstBlanc(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool Decomposer(const QString& texte, QChar decimal, NombreDecimal& n)
{
    qsizetype i = 0;
    qsizetype fin = texte.size();
    while (i < fin && EstBlanc(texte[i]))
        ++i;
    while (fin > i && EstBlanc(texte[fin - 1]))
        --fin;
    if (i < fin && (texte[i] == QLatin1Char('+') || texte[i] == QLatin1Char('-'))) {
        n.negatif = texte[i] == QLatin1Char('-');
        ++i;
    }
    bool chiffreVu = false;
    bool separateurVu = false;
    long decimales = 0;
    for (; i < fin; ++i) {
        const QChar c = texte[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            chiffreVu = true;
            if (!(n.chiffres.isEmpty() && c == QLatin1Char('0')))
                n.chiffres += c;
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
    long exposant = 0;
    if (i < fin && (texte[i] == QLatin1Char('E') || texte[i] == QLatin1Char('e'))) {
        ++i;
        bool negatif = false;
        if (i < fin && (texte[i] == QLatin1Char('+') || texte[i] == QLatin1Char('-'))) {
            negatif = texte[i] == QLatin1Char('-');
            ++i;
        }
        bool chiffreExposant = false;
        for (; i < fin && texte[i] >= QLatin1Char('0') && texte[i] <= QLatin1Char('9'); ++i) {
            chiffreExposant = true;
            if (exposant < 100000)
                exposant = exposant * 10 + texte[i].digitValue();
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

QString RemplacerPremier(QString texte, QChar ancien, QChar nouveau)
{
    const qsizetype pos = texte.indexOf(ancien);
    if (pos >= 0)
        texte[pos] = nouveau;
    return texte;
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
    const long double resultat = static_cast<long double>(part.DixMilliemes())
                                 / static_cast<long double>(tout.DixMilliemes()) * 100.0L;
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

bool AnalyserReel(const QString& texte, QChar decimal, long double& valeur)
{
    NombreDecimal n;
    if (!Decomposer(texte, decimal, n))
        return false;
    if (n.chiffres.isEmpty()) {
        valeur = n.negatif ? -0.0L : 0.0L;
        return true;
    }
    // Correctly rounded conversion of the exact decimal text, independent of the C locale.
    const QByteArray c = (n.negatif ? "-" : "") + n.chiffres.toLatin1() + 'e' + QByteArray::number(qlonglong(n.exposant));
    char* fin = nullptr;
    const long double v = strtold_l(c.constData(), &fin, LocaleC());
    if (!std::isfinite(v))
        return false;
    valeur = v;
    return true;
}

bool AnalyserMontant(const QString& texte, QChar decimal, Currency& montant)
{
    NombreDecimal n;
    if (!Decomposer(texte, decimal, n))
        return false;
    // Scale to ten-thousandths: keep 4 decimals exactly and round the rest, ties to even.
    long exposant = n.exposant + 4;
    QString chiffres = n.chiffres;
    if (chiffres.isEmpty()) {
        montant = Currency();
        return true;
    }
    if (exposant >= 0) {
        if (chiffres.size() + exposant > 19)
            return false;
        chiffres += QString(exposant, QLatin1Char('0'));
        bool ok = false;
        const qulonglong v = chiffres.toULongLong(&ok);
        if (!ok || v > qulonglong(std::numeric_limits<qint64>::max()))
            return false;
        montant = Currency::DepuisDixMilliemes(n.negatif ? -qint64(v) : qint64(v));
        return true;
    }
    const qsizetype coupe = chiffres.size() + exposant; // digits kept
    if (coupe > 19)
        return false;
    const QString gardes = coupe > 0 ? chiffres.left(coupe) : QString();
    const QString restes = coupe > 0 ? chiffres.mid(coupe) : QString(-coupe, QLatin1Char('0')) + chiffres;
    qulonglong v = gardes.isEmpty() ? 0 : gardes.toULongLong();
    const QChar premier = restes.at(0);
    const bool auDela = restes.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (premier > QLatin1Char('5') || (premier == QLatin1Char('5') && (auDela || (v % 2) == 1)))
        ++v;
    if (v > qulonglong(std::numeric_limits<qint64>::max()))
        return false;
    montant = Currency::DepuisDixMilliemes(n.negatif ? -qint64(v) : qint64(v));
    return true;
}

long double ConvertirTexteEnReel(const QString& texte, long double defaut)
{
    return ConvertirTexteEnReelSeparateur(texte, QLatin1Char(','), defaut);
}

long double ConvertirTexteEnReelSeparateur(const QString& texte, QChar separateur, long double defaut)
{
    const QChar decimal = ParametresRegionaux().SeparateurDecimal;
    const QString prepare = separateur != decimal ? RemplacerPremier(texte, separateur, decimal) : texte;
    long double valeur = 0;
    return AnalyserReel(prepare, decimal, valeur) ? valeur : defaut;
}

Currency ConvertirTexteEnMontant(const QString& texte, Currency defaut)
{
    return ConvertirTexteEnMontantSeparateur(texte, QLatin1Char(','), defaut);
}

Currency ConvertirTexteEnMontantSeparateur(const QString& texte, QChar separateur, Currency defaut)
{
    const QChar decimal = ParametresRegionaux().SeparateurDecimal;
    const QString prepare = separateur != decimal ? RemplacerPremier(texte, separateur, decimal) : texte;
    Currency montant;
    return AnalyserMontant(prepare, decimal, montant) ? montant : defaut;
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
