/*
 * Checks the number routines against fixed cases: rounding with ties going to the even digit,
 * percentages, removal of characters and thousands separators, and reading and writing numbers as
 * text. Amounts are Currency values held as a count of ten-thousandths, built here through M. Each
 * test that reads or writes locale-dependent text first fixes the regional settings with a
 * TRegionauxFixes object for its scope, usually the French settings and then the "." settings. The
 * last test checks real parsing against strtold_l in the C locale, after turning each comma into a
 * point.
 */
#include "Erreurs.h"
#include "Nombres.h"
#include "Support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>

namespace
{
// Builds an amount from its count of ten-thousandths, so M(10050) is 1,005 and M(-5000) is -0,5.
Currency M(qint64 dixMilliemes)
{
    return Currency::DepuisDixMilliemes(dixMilliemes);
}

// One rounding case, with the input and the expected result both in ten-thousandths.
struct CasMontant
{
    qint64 entree;
    qint64 attendu;
};

TEST(Arrondi, MontantAuCentimeTiesToEven)
{
    // Rounding to the cent means rounding to a multiple of 100 ten-thousandths. 10050 lies exactly
    // between 10000 and 10100 and goes to the even cent, 10000, while 10150 goes up to 10200.
    // 23449 and 1251 are not ties and go to the nearer cent.
    const CasMontant cas[] = {
        {10050, 10000},   // 1,005 -> 1,00
        {10150, 10200},   // 1,015 -> 1,02
        {10250, 10200},   // 1,025 -> 1,02
        {-10050, -10000}, // -1,005 -> -1,00
        {23449, 23400},   // 2,3449 -> 2,34
        {1250, 1200},     // 0,125 -> 0,12
        {1350, 1400},     // 0,135 -> 0,14
        {1251, 1300},     // 0,1251 -> 0,13
        {0, 0},
    };
    // Streaming the input into the failure message shows which case failed.
    for (const auto& c : cas)
        EXPECT_EQ(ArrondirMontant(M(c.entree)).DixMilliemes(), c.attendu) << c.entree;
}

TEST(Arrondi, MontantUniteEtDecimales)
{
    // Unit rounding works on multiples of 10000. 25000 (2,5) ties to 20000 and 35000 (3,5) ties to
    // 40000. -5000 ties to 0 and -15000 to -20000, so negative ties also go to the even side.
    const CasMontant unite[] = {{25000, 20000}, {35000, 40000}, {-5000, 0}, {-15000, -20000}, {-25000, -20000}};
    for (const auto& c : unite)
        EXPECT_EQ(ArrondirMontantUnite(M(c.entree)).DixMilliemes(), c.attendu) << c.entree;
    // N = 0 and N = 2 are the unit and cent routines; N = -3 rounds to thousands.
    EXPECT_EQ(ArrondirMontantDecimales(0, M(25000)).DixMilliemes(), 20000);
    EXPECT_EQ(ArrondirMontantDecimales(2, M(10250)).DixMilliemes(), 10200);
    // With -3 decimals, 15'000'000 is 1500 units, a tie between 1000 and 2000. It goes to the even
    // thousand, 2000, which is 20'000'000.
    EXPECT_EQ(ArrondirMontantDecimales(-3, M(15'000'000)).DixMilliemes(), 20'000'000);
    // With 3 decimals, 12345 (1,2345) is a tie between 1,234 and 1,235 and goes to the even 1,234,
    // which is 12340.
    EXPECT_EQ(ArrondirMontantDecimales(3, M(12345)).DixMilliemes(), 12340);
}

TEST(Arrondi, NombreTiesToEven)
{
    // 0.125 is exact in binary, so this is a true tie and goes to the even 0.12.
    EXPECT_EQ(ArrondirNombre(0.125L, 2), 0.12L);
    EXPECT_EQ(ArrondirNombre(2.5L, 0), 2.0L);
    EXPECT_EQ(ArrondirNombre(3.5L, 0), 4.0L);
    EXPECT_EQ(ArrondirNombre(-2.5L, 0), -2.0L);
    EXPECT_DOUBLE_EQ(double(ArrondirNombre(1240.0L, -2)), 1200.0); // the multiplier 0,01 is a double
    // -1260 to hundreds is not a tie; it goes to the nearer -1300.
    EXPECT_DOUBLE_EQ(double(ArrondirNombre(-1260.0L, -2)), -1300.0);
    EXPECT_EQ(ArrondirNombreCentiemes(0.125L), 0.12L);
    // Scaling 1e30 for two decimals must raise EErreurOperationInvalide instead of returning a
    // value.
    EXPECT_THROW(ArrondirNombre(1e30L, 2), EErreurOperationInvalide);
}

TEST(Arrondi, Pourcentage)
{
    // A zero total gives 0 instead of dividing by zero.
    EXPECT_EQ(CalculerPourcentage(M(12345), M(0), true), 0.0L);
    // 1 out of 3 is 33,333...%. With the rounding flag it is cut to two decimals, 33.33; without
    // the flag the raw quotient is only checked within 1e-8.
    EXPECT_EQ(CalculerPourcentage(M(10000), M(30000), true), 33.33L);
    EXPECT_NEAR(static_cast<double>(CalculerPourcentage(M(10000), M(30000), false)), 33.333333333, 1e-8);
    EXPECT_EQ(CalculerPourcentage(M(-5000), M(20000), true), -25.0L);
}

TEST(Caracteres, Suppression)
{
    // A text made only of the removed character becomes empty, and an empty input stays empty.
    EXPECT_EQ(SupprimerCaractere(QStringLiteral("-"), QLatin1Char('-')), QString());
    EXPECT_EQ(SupprimerCaractere(QString(), QLatin1Char('x')), QString());
    EXPECT_EQ(SupprimerCaractere(QStringLiteral("a.b.c"), QLatin1Char('.')), QStringLiteral("abc"));
    {
        // The block scopes this object so the French settings apply only to the three checks
        // inside.
        TRegionauxFixes fr(TParametresRegionaux::Francais());
        EXPECT_EQ(SupprimerSeparateurMilliers(QStringLiteral("-")), QString());
        // Every typed blank is a thousands separator when the locale's is a blank.
        EXPECT_EQ(SupprimerSeparateurMilliers(QString::fromUtf16(u"1\u00A0234,50")), QStringLiteral("1234,50"));
        EXPECT_EQ(SupprimerSeparateurMilliers(QString::fromUtf16(u"1\u202F234 567,5")), QStringLiteral("1234567,5"));
    }
    TRegionauxFixes point(TParametresRegionaux::Point());
    EXPECT_EQ(SupprimerSeparateurMilliers(QStringLiteral("1,234.5")), QStringLiteral("1234.5"));
    // Under the "." settings the thousands separator is ",", so a blank is not removed.
    EXPECT_EQ(SupprimerSeparateurMilliers(QStringLiteral("1 234.5")), QStringLiteral("1 234.5"));
}

// One text to read: whether it must read as a number and, if so, its value; otherwise the default
// is expected.
struct CasTexteReel
{
    const char16_t* texte;
    bool nombre;
    long double valeur;
};

// The same texts read in both locales: stored text uses ",", so both read it; "." only in a "." locale.
TEST(TexteEnNombre, ReelDansLesDeuxLocales)
{
    // No text in the table reads as -99, so getting -99 back shows the text was rejected.
    const long double defaut = -99;
    const CasTexteReel francais[] = {
        {u"12,5", true, 12.5L}, {u"12.5", false, 0},    {u"  -3,25 ", true, -3.25L},
        {u"+7", true, 7},       {u"1,5E3", true, 1500}, {u"2e-2", true, 0.02L},
        {u"1,2,3", false, 0},   {u"", false, 0},        {u"abc", false, 0},
        {u"1 234,5", false, 0}, {u"-", false, 0},       {u",5", true, 0.5L},
        {u"5,", true, 5},       {u"1E", false, 0},
    };
    TRegionauxFixes fr(TParametresRegionaux::Francais());
    for (const auto& c : francais) {
        const QString t = QString::fromUtf16(c.texte);
        // A rejected text must give back the default unchanged.
        EXPECT_EQ(ConvertirTexteEnReel(t, defaut), c.nombre ? c.valeur : defaut) << t.toStdString();
    }
    TRegionauxFixes point(TParametresRegionaux::Point());
    // Under the "." settings, both the stored "," form and the locale's "." form are read.
    EXPECT_EQ(ConvertirTexteEnReel(QStringLiteral("12,5"), defaut), 12.5L);
    EXPECT_EQ(ConvertirTexteEnReel(QStringLiteral("12.5"), defaut), 12.5L);
    EXPECT_EQ(ConvertirTexteEnReel(QStringLiteral("1,2,3"), defaut), defaut);
    // The variant taking a separator reads with the given character, here ";".
    EXPECT_EQ(ConvertirTexteEnReelSeparateur(QStringLiteral("3;75"), QLatin1Char(';'), defaut), 3.75L);
}

TEST(TexteEnNombre, MontantExactEtArrondiAQuatreDecimales)
{
    const Currency defaut = M(70000);
    // 0,00005 is half a ten-thousandth and ties to the even 0, and 0,00015 ties to 2, while
    // 0,000051 is past the half and gives 1. 922337203685477,5807 is the largest count a qint64
    // holds; one more ten-thousandth falls back to the default.
    struct Cas
    {
        const char* texte;
        qint64 attendu; // -1: the default
    } cas[] = {
        {"1234,5", 12345000},
        {"0,0001", 1},
        {"-0,25", -2500},
        {"0,00005", 0},
        {"0,00015", 2},
        {"0,000051", 1},
        {"abc", -1},
        {"", -1},
        {"12,34567", 123457},
        {"1E2", 1000000},
        {"922337203685477,5807", 9223372036854775807},
        {"922337203685477,5808", -1},
    };
    TRegionauxFixes fr(TParametresRegionaux::Francais());
    for (const auto& c : cas) {
        const qint64 attendu = c.attendu == -1 ? defaut.DixMilliemes() : c.attendu;
        EXPECT_EQ(ConvertirTexteEnMontant(QString::fromLatin1(c.texte), defaut).DixMilliemes(), attendu) << c.texte;
    }
}

TEST(NombreEnTexte, FormeGenerale)
{
    TRegionauxFixes fr(TParametresRegionaux::Francais());
    // 0,00001 is below 0,0001, so it goes to E notation. Sixteen integer digits also switch to E
    // notation with 15 significant digits, giving 1,23456789012346E15. 1/3 is cut to 15
    // significant digits.
    struct Cas
    {
        long double valeur;
        const char* attendu;
    } cas[] = {
        {19.6L, "19,6"},
        {0, "0"},
        {12, "12"},
        {-0.25L, "-0,25"},
        {0.0001L, "0,0001"},
        {0.00001L, "1E-5"},
        {1e20L, "1E20"},
        {123456789012345.0L, "123456789012345"},
        {1234567890123456.0L, "1,23456789012346E15"},
        {1.0L / 3.0L, "0,333333333333333"},
        {0.405L, "0,405"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ConvertirReelEnTexte(c.valeur).toStdString(), c.attendu);
    TRegionauxFixes point(TParametresRegionaux::Point());
    EXPECT_EQ(ConvertirReelEnTexte(19.6L), QStringLiteral("19,6")); // stored text is locale-free
    // Only the variant taking a separator writes ".".
    EXPECT_EQ(ConvertirReelEnTexteSeparateur(19.6L, QLatin1Char('.')), QStringLiteral("19.6"));
}

TEST(NombreEnTexte, MontantAllerRetour)
{
    const qint64 valeurs[] = {0, 12345000, 120000, -2500, 1, -1, 9223372036854775807LL, -9223372036854775807LL - 1};
    const char* attendus[] = {
        "0", "1234,5", "12", "-0,25", "0,0001", "-0,0001", "922337203685477,5807", "-922337203685477,5808"};
    // Each amount is written and read back under both settings, and the written text must use ","
    // in each.
    for (const auto& locale : {TParametresRegionaux::Francais(), TParametresRegionaux::Point()}) {
        TRegionauxFixes fixe(locale);
        for (size_t i = 0; i < std::size(valeurs); ++i) {
            const QString texte = ConvertirMontantEnTexte(M(valeurs[i]));
            EXPECT_EQ(texte.toStdString(), attendus[i]);
            // The qint64 minimum is only written here, never read back.
            if (valeurs[i] != -9223372036854775807LL - 1) {
                // M(-3) as the default makes a rejected text show up as -3 in the failure.
                EXPECT_EQ(ConvertirTexteEnMontant(texte, M(-3)).DixMilliemes(), valeurs[i]) << attendus[i];
            }
        }
    }
}

TEST(Monnaie, DepuisReelTiesToEven)
{
    EXPECT_EQ(Currency::DepuisReel(1.23L).DixMilliemes(), 12300);
    EXPECT_EQ(Currency::DepuisReel(0.00005L).DixMilliemes(), 0); // tie -> even
    // 0.00015 is expected to round as the tie 1,5 ten-thousandths, giving the even 2.
    EXPECT_EQ(Currency::DepuisReel(0.00015L).DixMilliemes(), 2);
    EXPECT_EQ((M(10) + M(5) - M(20)).DixMilliemes(), -5);
    EXPECT_LT(M(-1), M(0));
    // 1e16 units is 1e20 ten-thousandths, beyond what a qint64 holds, so it must throw.
    EXPECT_THROW(Currency::DepuisReel(1e16L), EErreurOperationInvalide);
}
} // namespace

// Amounts read straight into an integer up to 19 digits, through the digit text beyond; exponents
// move the decimal point before the rounding to 4 decimals, ties to even.
TEST(TexteEnNombre, MontantAuxLimitesDesDixNeufChiffres)
{
    const Currency defaut = M(-70000);
    // 9223372036854775807E-4 is exactly the qint64 maximum, and 9223372036854775808E-4 is one past
    // it. 999999999999999,9999 is 10^19-1 ten-thousandths, also too large. 92233720368547758075E-5
    // gives ...807,5 ten-thousandths, a tie that goes to the even ...808 and so overflows.
    // 12,345650 ties to 123456 and 12,345750 ties to 123458.
    struct Cas
    {
        const char* texte;
        qint64 attendu; // -70000: the default
    } cas[] = {
        {"9223372036854775807E-4", 9223372036854775807},
        {"9223372036854775808E-4", -70000},
        {"999999999999999,9999", -70000},
        {"1E14", 1000000000000000000},
        {"1E15", -70000},
        {"92233720368547758070E-5", 9223372036854775807},
        {"92233720368547758075E-5", -70000},
        {"1234567890123,45678901234", 12345678901234568},
        {"0,0000500000000000000000000", 0},
        {"0,0001500000000000000000000", 2},
        {"0,0000500000000000000000001", 1},
        {"-0,0002500000000000000000001", -3},
        {"1,23456E2", 1234560},
        {"123456E-9", 1},
        {"25E-6", 0},
        {"15E-5", 2},
        {"-5E-5", 0},
        {"5E-30", 0},
        {"0,000000000000000000000000000051", 0},
        {"  12,345650 ", 123456},
        {"12,345750", 123458},
        {"0012,3456", 123456},
    };
    TRegionauxFixes fr(TParametresRegionaux::Francais());
    for (const auto& c : cas)
        EXPECT_EQ(ConvertirTexteEnMontant(QString::fromLatin1(c.texte), defaut).DixMilliemes(), c.attendu) << c.texte;
}

// Short reals are computed in one exact-operand operation, the others by the C library: both must give
// the correctly rounded value, the one the C library reads from the same digits.
TEST(TexteEnNombre, ReelCorrectementArrondiDesDeuxCotesDeLaLimite)
{
    // The cases sit around 19- and 20-digit mantissas, powers of ten near 10^27 and 10^28, and the
    // smallest positive and largest finite double.
    const char* textes[] = {
        "0,1",
        "-0,3",
        "19,6",
        "5,5",
        "1234567890123456789",
        "12345678901234567891",
        "1E27",
        "1E28",
        "1E-27",
        "1E-28",
        "9,999999999999999999E27",
        "9,999999999999999999E28",
        "123456789012345678,9E-9",
        "0,000000000000000000000000001",
        "0,0000000000000000000000000001",
        "18446744073709551615",
        "9007199254740993",
        "3,14159265358979323846264338327950288",
        "4,9406564584124654E-324",
        "1,7976931348623157E308",
        "-2,5E-3",
        "7E0",
        // Beyond 10^27 the power of ten is inexact: one rounding more would miss these two.
        "2415856028556828342E28",
        "4646250020201393720E-28",
        "18446744073709551617E-3",
    };
    // A C locale object makes the reference reading independent of the process locale; it is freed
    // after the loop.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    TRegionauxFixes fr(TParametresRegionaux::Francais());
    for (const char* texte : textes) {
        // The C reader takes ".", so each "," becomes "." before reading.
        const QByteArray enC = QByteArray(texte).replace(',', '.');
        const long double attendu = strtold_l(enC.constData(), nullptr, c);
        EXPECT_EQ(ConvertirTexteEnReel(QString::fromLatin1(texte), -99), attendu) << texte;
    }
    freelocale(c);
}
