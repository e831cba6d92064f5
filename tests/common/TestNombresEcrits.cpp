// The texts of stored floats and amounts, formed in place, against the plain forming they replace:
// digits from the library's correctly rounded scientific text, cut and joined as texts.

#include "Nombres.h"

#include <QString>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace
{

// The general form built the plain way: 15 significant digits, no trailing zeros, fixed from 0,0001 up
// to 15 integer digits, otherwise mantissa, "E" and the exponent.
QString ReelDeReference(long double valeur, QChar separateur)
{
    if (!std::isfinite(valeur))
        return QString();
    if (valeur == 0)
        return QStringLiteral("0");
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
        if (exposant < 0)
            resultat = QStringLiteral("0") + separateur + QString(-exposant - 1, QLatin1Char('0')) + chiffres;
        else if (chiffres.size() > exposant + 1)
            resultat = chiffres.left(exposant + 1) + separateur + chiffres.mid(exposant + 1);
        else
            resultat = chiffres + QString(exposant + 1 - chiffres.size(), QLatin1Char('0'));
    } else {
        resultat = chiffres.left(1);
        if (chiffres.size() > 1)
            resultat += separateur + chiffres.mid(1);
        resultat += QLatin1Char('E') + QString::number(exposant);
    }
    return negatif ? QLatin1Char('-') + resultat : resultat;
}

QString MontantDeReference(qint64 s, QChar separateur)
{
    const quint64 absolu = s < 0 ? quint64(0) - quint64(s) : quint64(s);
    QString resultat = QString::number(absolu / 10000);
    QString decimales = QStringLiteral("%1").arg(absolu % 10000, 4, 10, QLatin1Char('0'));
    while (decimales.endsWith(QLatin1Char('0')))
        decimales.chop(1);
    if (!decimales.isEmpty())
        resultat += separateur + decimales;
    return s < 0 ? QLatin1Char('-') + resultat : resultat;
}

void VerifierReel(long double valeur)
{
    for (const QChar separateur : {QLatin1Char(','), QLatin1Char('.')})
        ASSERT_EQ(ConvertirReelEnTexteSeparateur(valeur, separateur).toStdString(),
                  ReelDeReference(valeur, separateur).toStdString())
            << "value " << std::bit_cast<quint64>(double(valeur));
}

TEST(NombresEcrits, ReelsDecimauxCourts)
{
    // Values typed or computed with a few decimals, the ones the short way serves, and neighbours a few
    // units in the last place to a few units in the 15th digit away, which it must not take for them.
    std::mt19937_64 alea(20111);
    const double ecarts[] = {1e-16, 3e-16, 5e-16, 7e-16, 1e-15, 3e-15, 5e-15, 1e-14, 1e-13};
    for (int i = 0; i < 50000; ++i) {
        const int decimales = int(alea() % 23);
        const quint64 chiffres = alea() % (quint64(1) << (alea() % 54));
        const double valeur = double(chiffres) / std::pow(10.0, decimales) * (alea() % 2 ? -1 : 1);
        VerifierReel(valeur);
        VerifierReel(std::nextafter(valeur, 0.0));
        VerifierReel(std::nextafter(valeur, std::numeric_limits<double>::infinity()));
        const double ecart = ecarts[i % std::size(ecarts)];
        VerifierReel(valeur * (1 + ecart));
        VerifierReel(valeur * (1 - ecart));
    }
}

TEST(NombresEcrits, ReelsDeToutesLesFormes)
{
    // Any bit pattern of a double, and extended values that no double holds.
    std::mt19937_64 alea(4951);
    for (int i = 0; i < 100000; ++i) {
        VerifierReel(std::bit_cast<double>(alea()));
        VerifierReel(static_cast<long double>(alea()) / static_cast<long double>(alea() | 1));
    }
    // The edges of the two forms and of the 15 digits.
    const long double limites[] = {0.0001L,
                                   0.00009999999999999999L,
                                   1e15L,
                                   999999999999999.0L,
                                   999999999999999.5L,
                                   99999999999999.95L,
                                   1e-5L,
                                   0.30000000000000004L,
                                   1e300L,
                                   4.9e-324L,
                                   -0.0L,
                                   9.99999999999999e14L,
                                   1.0L / 3,
                                   std::numeric_limits<long double>::max(),
                                   std::numeric_limits<long double>::denorm_min(),
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
    for (const long double v : limites) {
        VerifierReel(v);
        VerifierReel(-v);
    }
    for (int p = -30; p <= 30; ++p) {
        const double puissance = std::pow(10.0, p);
        for (const double v : {puissance, std::nextafter(puissance, 0.0), std::nextafter(puissance, 1e300)})
            VerifierReel(v);
    }
}

TEST(NombresEcrits, MontantsEtEntiers)
{
    std::mt19937_64 alea(12345);
    for (int i = 0; i < 100000; ++i) {
        const qint64 s = qint64(alea() >> (alea() % 64)) * (alea() % 2 ? -1 : 1);
        for (const QChar separateur : {QLatin1Char(','), QLatin1Char('.')})
            ASSERT_EQ(ConvertirMontantEnTexteSeparateur(Currency::DepuisDixMilliemes(s), separateur),
                      MontantDeReference(s, separateur))
                << s;
        ASSERT_EQ(FormerEntierEnTexte(s).Texte(), QString::number(s));
    }
    for (const qint64 s : {qint64(0), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                           qint64(10000), qint64(-1), qint64(1000), qint64(100), qint64(10)}) {
        EXPECT_EQ(ConvertirMontantEnTexte(Currency::DepuisDixMilliemes(s)), MontantDeReference(s, QLatin1Char(',')));
        EXPECT_EQ(FormerEntierEnTexte(s).Texte(), QString::number(s));
    }
}

} // namespace
