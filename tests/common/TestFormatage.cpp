/*
 * Checks the formatting functions for amounts, rates, integers and dates, and their re-reading
 * counterparts, against fixed expected texts. Amounts are built from ten-thousandths through DM.
 * In expected texts, "_" is swapped by M for the thousands separator of the settings in force, so
 * one table serves whatever ParametresRegionaux returns. TAnneeFixe pins the current year and
 * TRegionauxFixes sets the regional settings; each is declared before the calls it must affect.
 * The final test checks how LocaleSysteme treats the neutral C locale.
 */
#include "DefGlobal.h"
#include "Formatage.h"
#include "Support.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Expected texts are written with "_" for the thousands separator in force (U+00A0 in French).
QString M(const char16_t* texte)
{
    // The text must be a null-terminated UTF-16 literal, as every table here supplies.
    QString t = QString::fromUtf16(texte);
    // Every "_" is replaced, so an expected text can never hold a literal underscore. The
    // separator is read at call time, so under TRegionauxFixes with point settings "1_234" would
    // become "1,234".
    t.replace(QLatin1Char('_'), ParametresRegionaux().SeparateurMilliers);
    return t;
}

// The raw count is in ten-thousandths of a unit: 12345000 gives 1234,5 and 50 gives 0,005.
Currency DM(qint64 dixMilliemes)
{
    // Named constructor, so an integer is never taken for whole units by mistake.
    return Currency::DepuisDixMilliemes(dixMilliemes);
}

// Pins the current year used for two-digit years and dates typed without a year.
class TAnneeFixe
{
public:
    // FAncienne is filled from the global in the initializer list, before the body overwrites it,
    // so the destructor can put the old year back.
    explicit TAnneeFixe(quint16 annee) : FAncienne(AnneeCourante) { AnneeCourante = annee; }
    // Restores the saved year when the test scope ends, so later tests see the year they started
    // with.
    ~TAnneeFixe() { AnneeCourante = FAncienne; }
    // Copying is removed so that no second object restores the year a second time or out of order.
    TAnneeFixe(const TAnneeFixe&) = delete;
    TAnneeFixe& operator=(const TAnneeFixe&) = delete;

private:
    quint16 FAncienne;
};

TEST(FormatageMontants, FormaterMontant)
{
    // The tables below hard-code "," as the decimal separator, so the test stops at once if the
    // default settings are not the French ones.
    ASSERT_EQ(ParametresRegionaux().SeparateurMilliers, QChar(0x00A0));
    // montant is in ten-thousandths; signe asks for a "+" on amounts above zero. Example: 50 is
    // 0,005, which halves away from zero to "0,01". -49 is -0,0049, which rounds to zero and drops
    // its minus. Minimum qint64: -922337203685477,5808 keeps ",58", because the dropped "08" is
    // below half.
    struct Cas
    {
        qint64 montant;
        bool signe;
        const char16_t* attendu;
    } cas[] = {
        {12345000, false, u"1_234,50"},
        {0, true, u"0,00"},
        {-30000, true, u"-3,00"},
        {120000, true, u"+12,00"},
        {9990000, false, u"999,00"},
        {10000000, false, u"1_000,00"},
        {1000000000, false, u"100_000,00"},
        // Halves away from zero at the second decimal, from the exact amount.
        {50, false, u"0,01"},
        {49, false, u"0,00"},
        {-50, false, u"-0,01"},
        {-49, false, u"0,00"}, // never "-0,00"
        {-1, true, u"0,00"},
        {1, true, u"+0,00"}, // above 0: the sign is written
        {12345, false, u"1,23"},
        {12350, false, u"1,24"},
        {12250, false, u"1,23"},
        {9999950, false, u"1_000,00"}, // the carry reaches the grouping
        {-12345678901234, false, u"-1_234_567_890,12"},
        {std::numeric_limits<qint64>::min(), false, u"-922_337_203_685_477,58"},
        {std::numeric_limits<qint64>::max(), true, u"+922_337_203_685_477,58"},
    };
    // The raw amount is streamed so a failure names its row.
    for (const auto& c : cas)
        EXPECT_EQ(FormaterMontant(DM(c.montant), c.signe), M(c.attendu)) << c.montant;
}

TEST(FormatageMontants, DecimalesMasquesEtUnite)
{
    // m is reused by several calls below, all expecting 1234,5 as input.
    const Currency m = DM(12345000); // 1234,5
    // Zero decimals rounds 1234,5 up to 1235; -1 is expected to give the same text.
    EXPECT_EQ(FormaterMontantDecimales(0, false, m), M(u"1_235"));
    EXPECT_EQ(FormaterMontantDecimales(-1, false, m), M(u"1_235"));
    EXPECT_EQ(FormaterMontantDecimales(3, true, m), M(u"+1_234,500"));
    EXPECT_EQ(FormaterMontantDecimales(6, false, DM(1)), M(u"0,000100"));
    EXPECT_EQ(FormaterMontantDecimales(1, false, DM(-12345000)), M(u"-1_234,5"));

    // In masks, "0" is a required digit, "#" an optional one, "," asks for grouping and quoted
    // text is copied. Example: "0" with -5000 (-0,5) gives "-1", away from zero. "#.##" with 5000
    // gives ",5" with no leading zero. An empty mask gives two decimals.
    struct Cas
    {
        const char16_t* masque;
        qint64 montant;
        const char16_t* attendu;
    } cas[] = {
        {u"0.00", 12345000, u"1234,50"},
        {u"#,##0.0#", 12345670, u"1_234,57"},
        {u"0.0#", 120000, u"12,0"},
        {u"0.##", 120000, u"12"},
        {u"0", -5000, u"-1"},
        {u"0", 4999, u"0"},
        {u"0000", 120000, u"0012"},
        {u"#.##", 5000, u",5"},
        {u",0.", 15000, u"2"},
        {u"\"Total : \"0.00", 50000, u"Total : 5,00"},
        {u"0.00 'EUR'", -50000, u"-5,00 EUR"},
        {u"", 22500, u"2,25"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FormaterMontantMasque(QString::fromUtf16(c.masque), false, DM(c.montant)), M(c.attendu))
            << QString::fromUtf16(c.masque).toStdString() << " " << c.montant;
    // An empty QString mask behaves like "" and still honours the sign flag.
    EXPECT_EQ(FormaterMontantMasque(QString(), true, DM(22500)), QStringLiteral("+2,25"));

    // The suffix is joined after one blank, and an empty suffix adds nothing, not even the blank.
    EXPECT_EQ(FormaterMontantMasqueSuffixe(QStringLiteral(",0.00"), QStringLiteral("HT"), false, m), M(u"1_234,50 HT"));
    EXPECT_EQ(FormaterMontantMasqueSuffixe(QStringLiteral(",0.00"), QString(), false, m), M(u"1_234,50"));
    EXPECT_EQ(FormaterMontantMasqueSuffixe(QStringLiteral("0.00"), QStringLiteral("HT"), true, DM(50000)),
              QStringLiteral("+5,00 HT"));

    // A decimales of -2 is expected to give at most two decimals and drop trailing zeros: 120000
    // gives "12 €", 123000 gives "12,3 €", 123450 gives "12,35 €".
    struct CasUnite
    {
        int decimales;
        bool signe;
        qint64 montant;
        const char16_t* attendu;
    } unites[] = {
        {-2, false, 120000, u"12 \u20AC"},       {-2, false, 123000, u"12,3 \u20AC"},
        {-2, false, 123450, u"12,35 \u20AC"},    {-2, false, 123440, u"12,34 \u20AC"},
        {2, false, 5000, u"0,50 \u20AC"},        {0, false, 12345000, u"1_235 \u20AC"},
        {0, false, -12345000, u"-1_235 \u20AC"}, {0, true, 25000, u"+3 \u20AC"},
        {2, true, -40, u"0,00 \u20AC"},          {3, false, 12345000, u"1_234,500 \u20AC"},
    };
    for (const auto& c : unites)
        EXPECT_EQ(FormaterMontantUnite(c.decimales, c.signe, DM(c.montant)), M(c.attendu)) << c.montant;
    // The Centimes form always shows two decimals, the Entier form none. -25000 (-2,5) rounds to
    // "-3 €".
    EXPECT_EQ(FormaterMontantUniteCentimes(false, DM(5000)), QString::fromUtf16(u"0,50 \u20AC"));
    EXPECT_EQ(FormaterMontantUniteEntier(false, m), M(u"1_235 \u20AC"));
    EXPECT_EQ(FormaterMontantUniteEntier(true, DM(-25000)), QString::fromUtf16(u"-3 \u20AC"));
}

TEST(FormatageNombres, TauxEtPourcentages)
{
    // The Court forms drop trailing zeros ("19,6%", "20%"); the plain form keeps two decimals.
    // Zero gets no "+" even when the sign is asked for.
    EXPECT_EQ(FormaterPourcentage(false, 19.6), QStringLiteral("19,60%"));
    EXPECT_EQ(FormaterPourcentageCourt(false, 19.6), QStringLiteral("19,6%"));
    EXPECT_EQ(FormaterPourcentageCourt(false, 20), QStringLiteral("20%"));
    EXPECT_EQ(FormaterPourcentage(true, 5.5), QStringLiteral("+5,50%"));
    EXPECT_EQ(FormaterPourcentage(true, 0), QStringLiteral("0,00%"));
    EXPECT_EQ(FormaterPourcentage(true, -2), QStringLiteral("-2,00%"));
    // The rate suffix is appended exactly as given, its blank included, and rates are never
    // grouped.
    EXPECT_EQ(FormaterTauxSuffixe(QStringLiteral(" km"), false, 0.5), QStringLiteral("0,50 km"));
    EXPECT_EQ(FormaterTauxSuffixe(QString(), true, 1234.5), QStringLiteral("+1234,50")); // no grouping
    EXPECT_EQ(FormaterTauxCourtSuffixe(QStringLiteral("x"), true, 1.10), QStringLiteral("+1,1x"));

    // Halves away from zero on the exact decimal value of the binary number.
    struct Cas
    {
        const char16_t* masque;
        // long double lets one row pass 1.115 as a double and another as 1.115L, which round to
        // different texts.
        long double valeur;
        const char16_t* attendu;
    } cas[] = {
        {u"0.00", 0.125, u"0,13"},
        {u"0.00", 0.375, u"0,38"},
        {u"0.00", -0.125, u"-0,13"},
        {u"0.00", 2.675, u"2,67"},  // the double is 2,67499999...
        {u"0.00", 1.005, u"1,00"},  // 1,00499999...
        {u"0.00", 0.005, u"0,01"},  // 0,00500000000000000010...
        {u"0.00", 1.115, u"1,11"},  // the double is 1,11499999...
        {u"0.00", 1.115L, u"1,12"}, // the extended value is above 1,115
        {u"0.00", -0.001, u"0,00"},
        {u"0.00", -0.0049999, u"0,00"},
        {u"0.00", 1e-30, u"0,00"},
        {u"0.00", -1e-300L, u"0,00"},
        {u"0.00", 999.995, u"1000,00"},
        {u"0.00", 1e20, u"100000000000000000000,00"},
        {u",0.###", 1234567.8915, u"1_234_567,891"}, // 1234567,89149999...
        {u"0.#################", 0.1, u"0,10000000000000001"},
        {u"0.##", 0.001, u"0"},
        {u"0", 0.5, u"1"},
        {u"0", -0.5, u"-1"},
        {u"0", 2.5, u"3"},
        {u"", 1.5, u"1,5"},
    };
    // The value is shown as a double in the failure message, which may hide the extended digits.
    for (const auto& c : cas)
        EXPECT_EQ(FormaterNombreMasque(QString::fromUtf16(c.masque), false, c.valeur), M(c.attendu))
            << QString::fromUtf16(c.masque).toStdString() << " " << double(c.valeur);
    // 0,001 rounds to 0,00 but is still above zero, so the "+" is written.
    EXPECT_EQ(FormaterNombreMasque(QStringLiteral("0.00"), true, 0.001), QStringLiteral("+0,00"));
    // Non-finite values bypass the mask and come out as fixed words.
    EXPECT_EQ(FormaterNombreMasque(QStringLiteral("0.00"), false, std::numeric_limits<double>::infinity()),
              QStringLiteral("INF"));
    EXPECT_EQ(FormaterNombreMasque(QStringLiteral("0.00"), false, std::numeric_limits<double>::quiet_NaN()),
              QStringLiteral("NAN"));
}

TEST(FormatageNombres, Entiers)
{
    struct Cas
    {
        // signe adds "+" to positive values only; 0 stays "0", and the minimum qint64 is written
        // in full without overflow.
        bool signe;
        qint64 valeur;
        const char16_t* attendu;
    } cas[] = {
        {false, 1234, u"1_234"},
        {true, 1234567, u"+1_234_567"},
        {true, 0, u"0"},
        {false, -1000, u"-1_000"},
        {false, 999, u"999"},
        {true, -5, u"-5"},
        {false, std::numeric_limits<qint64>::min(), u"-9_223_372_036_854_775_808"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FormaterEntier(c.signe, c.valeur), M(c.attendu)) << c.valeur;
}

// valide is the expected return value. When it is false, attendu equals the input, because the
// tables expect a refused text to be left untouched.
struct CasReformater
{
    const char16_t* texte;
    bool signe;
    bool valide;
    const char16_t* attendu; // the text afterwards ("_": thousands separator)
};

// One driver serves ReformaterMontant, ReformaterTaux and ReformaterEntier, which share the same
// in-place signature.
void VerifierReformater(bool (*reformater)(QString&, bool), const CasReformater* debut, const CasReformater* fin)
{
    for (const CasReformater* c = debut; c != fin; ++c) {
        // A fresh copy for each case, because the function rewrites its argument.
        QString texte = QString::fromUtf16(c->texte);
        EXPECT_EQ(reformater(texte, c->signe), c->valide) << QString::fromUtf16(c->texte).toStdString();
        // The original text is streamed, since texte may have been rewritten by then.
        EXPECT_EQ(texte, M(c->attendu)) << QString::fromUtf16(c->texte).toStdString();
    }
}

TEST(FormatageNombres, Reformater)
{
    // Amounts accept a typed blank, U+202F or U+00A0 as grouping, surrounding blanks and an
    // exponent, and they round like FormaterMontant. "." is refused because it is not the decimal
    // separator here.
    const CasReformater montants[] = {
        {u"1234,5", false, true, u"1_234,50"},
        {u"abc", false, false, u"abc"},
        {u"1 234,5", false, true, u"1_234,50"},      // typed blank
        {u"1\u202F234,5", false, true, u"1_234,50"}, // narrow no-break space
        {u"1\u00A0234", false, true, u"1_234,00"},
        {u" 7 ", false, true, u"7,00"},
        {u"-12", true, true, u"-12,00"},
        {u"12", true, true, u"+12,00"},
        {u"0,005", false, true, u"0,01"},
        {u"-0,004", false, true, u"0,00"},
        {u"1e3", false, true, u"1_000,00"},
        {u"", false, false, u""},
        {u"-", false, false, u"-"},
        {u"1,2,3", false, false, u"1,2,3"},
        {u"1.5", false, false, u"1.5"},
        {u"99999999999999999", false, false, u"99999999999999999"}, // beyond Currency
    };
    VerifierReformater(ReformaterMontant, std::begin(montants), std::end(montants));

    // Rates round and pad to two decimals but keep no grouping, so a grouped rate is refused.
    const CasReformater taux[] = {
        {u"19,6", false, true, u"19,60"},
        {u"5", true, true, u"+5,00"},
        {u"0,125", false, true, u"0,13"},
        {u"-0,001", false, true, u"0,00"},
        {u"1234,5", false, true, u"1234,50"},
        {u"1 234,5", false, false, u"1 234,5"}, // thousands separators are not removed
        {u"abc", false, false, u"abc"},
        {u"", false, false, u""},
        {u"19.6", false, false, u"19.6"},
    };
    VerifierReformater(ReformaterTaux, std::begin(taux), std::end(taux));

    // Integers are refused past the 32-bit range (2147483648 fails) and on any blank, including a
    // leading one. Leading zeros and a "+" are dropped.
    const CasReformater entiers[] = {
        {u"1234", false, true, u"1_234"},
        {u"1 234", false, false, u"1 234"},
        {u"1\u00A0234", false, false, u"1\u00A0234"},
        {u"+12", false, true, u"12"},
        {u"12", true, true, u"+12"},
        {u"-5", true, true, u"-5"},
        {u"00012", false, true, u"12"},
        {u"2147483647", false, true, u"2_147_483_647"},
        {u"-2147483648", false, true, u"-2_147_483_648"},
        {u"2147483648", false, false, u"2147483648"},
        {u"99999999999999999999", false, false, u"99999999999999999999"},
        {u"", false, false, u""},
        {u"-", false, false, u"-"},
        {u"12a", false, false, u"12a"},
        {u"1,5", false, false, u"1,5"},
        {u" 12", false, false, u" 12"},
    };
    VerifierReformater(ReformaterEntier, std::begin(entiers), std::end(entiers));
}

TEST(FormatageNombres, AutresReglagesRegionaux)
{
    // With point settings, "." is the decimal separator and "," the grouping one, so the same
    // amount gives "1,234.50".
    TRegionauxFixes point(TParametresRegionaux::Point());
    EXPECT_EQ(FormaterMontant(DM(12345000)), QStringLiteral("1,234.50"));
    EXPECT_EQ(FormaterMontantUniteEntier(true, DM(12345000)), QString::fromUtf16(u"+1,235 \u20AC"));
    EXPECT_EQ(FormaterPourcentage(false, 19.6), QStringLiteral("19.60%"));
    EXPECT_EQ(FormaterPourcentageCourt(false, 20), QStringLiteral("20%"));
    EXPECT_EQ(FormaterEntier(false, -1234567), QStringLiteral("-1,234,567"));
    EXPECT_EQ(FormaterNombreMasque(QStringLiteral("#.##"), false, 0.5), QStringLiteral(".5"));

    const CasReformater montants[] = {
        {u"1,234.5", false, true, u"1,234.50"},
        {u"1234.5", false, true, u"1,234.50"},
        {u"1234,5", false, true, u"12,345.00"}, // "," is the thousands separator here
        {u"1 234.5", false, false, u"1 234.5"}, // and a blank is not
    };
    VerifierReformater(ReformaterMontant, std::begin(montants), std::end(montants));
    const CasReformater taux[] = {
        {u"19.6", false, true, u"19.60"},
        {u"19,6", false, false, u"19,6"},
    };
    VerifierReformater(ReformaterTaux, std::begin(taux), std::end(taux));
    const CasReformater entiers[] = {
        {u"1234", false, true, u"1,234"},
        {u"1,234", false, false, u"1,234"},
    };
    VerifierReformater(ReformaterEntier, std::begin(entiers), std::end(entiers));
}

TEST(FormatageDates, FormaterDateEtMasques)
{
    // The time carries 5 milliseconds so that the "z" and "zzz" codes have something to show.
    const QDateTime moment(QDate(2011, 11, 7), QTime(14, 5, 9, 5));
    EXPECT_EQ(FormaterDate(QDate(2011, 11, 7)), QStringLiteral("07/11/2011"));
    EXPECT_EQ(FormaterDate(QDate(987, 1, 2)), QStringLiteral("02/01/0987"));
    // An invalid date or date-time gives an empty text, not a zero date.
    EXPECT_EQ(FormaterDate(QDate()), QString());
    EXPECT_EQ(FormaterDateMasque(QStringLiteral("dd/mm/yyyy"), QDateTime()), QString());

    struct Cas
    {
        const char16_t* masque;
        const char16_t* attendu;
    } cas[] = {
        {u"dddd d mmmm yyyy \u00E0 hh:nn", u"lundi 7 novembre 2011 \u00E0 14:05"},
        {u"ddd dd mmm yy", u"lun. 07 nov. 11"},
        {u"d/m/yy", u"7/11/11"},
        {u"DD/MM/YYYY", u"07/11/2011"},
        {u"h:n:s", u"14:5:9"},
        {u"hh:mm", u"14:05"}, // "m" right after an hour: minutes
        {u"hh mmmm", u"14 05"},
        {u"HH:MM:SS", u"14:05:09"},
        {u"z zzz", u"5 005"},
        {u"t", u"14:05"},
        {u"tt", u"14:05:09"},
        {u"c", u"07/11/2011 14:05:09"},
        {u"ddddd", u"07/11/2011"},
        {u"yyyy'-'mm", u"2011-11"},
        {u"\"le\" d", u"le 7"},
        {u"\"dd\" dd", u"dd 07"},
        {u"mmmm yyyy", u"novembre 2011"},
        {u"[d]", u"[7]"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FormaterDateMasque(QString::fromUtf16(c.masque), moment), QString::fromUtf16(c.attendu))
            << QString::fromUtf16(c.masque).toStdString();
    // The time is left out of "c" at midnight exactly.
    EXPECT_EQ(FormaterDateMasque(QStringLiteral("c"), QDateTime(QDate(2011, 11, 7), QTime(0, 0))),
              QStringLiteral("07/11/2011"));
    // 6 November 2011 is a Sunday, which checks the last day name of the week.
    EXPECT_EQ(FormaterDateMasque(QStringLiteral("dddd"), QDateTime(QDate(2011, 11, 6), QTime(0, 0))),
              QStringLiteral("dimanche"));

    // Other separators and names follow the settings in force.
    TParametresRegionaux autres = TParametresRegionaux::Point();
    // The date separator replaces "/" in the short date, and the hour separator replaces ":" in
    // masks ("14h05"). Day and month names follow the point settings.
    autres.SeparateurDate = QLatin1Char('.');
    autres.SeparateurHeure = QLatin1Char('h');
    TRegionauxFixes fixes(autres);
    EXPECT_EQ(FormaterDate(QDate(2011, 11, 7)), QStringLiteral("07.11.2011"));
    EXPECT_EQ(FormaterDateMasque(QStringLiteral("dddd d mmmm, hh:nn"), moment),
              QStringLiteral("Monday 7 November, 14h05"));
}

TEST(FormatageDates, ReformaterDate)
{
    // The year is pinned so that texts without a year, or with two digits, always give the dates
    // in the table.
    TAnneeFixe annee(2026);
    struct Cas
    {
        const char16_t* masque;
        const char16_t* texte;
        const char16_t* attendu;
    } cas[] = {
        {u"mm/yyyy", u"07/11/2011", u"11/2011"},
        {u"dd/mm/yyyy", u"7/11/2011", u"07/11/2011"},
        {u"dd/mm/yyyy", u" 07 / 11 / 2011 ", u"07/11/2011"},
        {u"dddd d mmmm yyyy", u"29/02/2024", u"jeudi 29 f\u00E9vrier 2024"},
        {u"dd/mm/yyyy", u"07/11/11", u"07/11/2011"},
        {u"dd/mm/yyyy", u"07/11/75", u"07/11/2075"}, // window 1976 to 2075
        {u"dd/mm/yyyy", u"07/11/76", u"07/11/1976"},
        {u"dd/mm/yyyy", u"1/2/5", u"01/02/2005"},
        {u"dd/mm/yyyy", u"7/11", u"07/11/2026"}, // no year: the current one
        {u"dd/mm/yyyy", u"07/11/0011", u"07/11/0011"},
        {u"dd/mm/yyyy", u"", u""},
        {u"mm/yyyy", u"31/02/2011", u""},
        {u"mm/yyyy", u"29/02/2023", u""},
        {u"mm/yyyy", u"abc", u""},
        {u"mm/yyyy", u"07-11-2011", u""},
        {u"mm/yyyy", u"07/11/2011/1", u""},
        {u"mm/yyyy", u"0/11/2011", u""},
        {u"mm/yyyy", u"07/13/2011", u""},
        {u"mm/yyyy", u"007/11/2011", u""},
        {u"mm/yyyy", u"07/11/20111", u""},
        {u"mm/yyyy", u"07/11/0000", u""},
        {u"mm/yyyy", u"07/1a/2011", u""},
        {u"mm/yyyy", u"07", u""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ReformaterDate(QString::fromUtf16(c.masque), QString::fromUtf16(c.texte)),
                  QString::fromUtf16(c.attendu))
            << QString::fromUtf16(c.texte).toStdString();

    QDate date(2000, 1, 1);
    // On failure AnalyserDate returns false and leaves its output untouched, as the next check
    // confirms.
    EXPECT_FALSE(AnalyserDate(QStringLiteral("32/01/2011"), date));
    EXPECT_EQ(date, QDate(2000, 1, 1)); // left unchanged
    EXPECT_TRUE(AnalyserDate(QStringLiteral("31/01/2011"), date));
    EXPECT_EQ(date, QDate(2011, 1, 31));
}

TEST(FormatageDates, OrdreDeLaFormeCourte)
{
    TAnneeFixe annee(2026);
    // The typed order of fields follows FormatDateCourte, and only SeparateurDate splits them.
    TParametresRegionaux iso = TParametresRegionaux::Francais();
    iso.SeparateurDate = QLatin1Char('-');
    iso.FormatDateCourte = QStringLiteral("yyyy-mm-dd");
    {
        TRegionauxFixes fixes(iso);
        // "2011-11-07" reads year first. The output mask's "/" is written as "-". "11-07" without
        // a year reads as month then day in the pinned year.
        EXPECT_EQ(ReformaterDate(QStringLiteral("dd/mm/yyyy"), QStringLiteral("2011-11-07")),
                  QStringLiteral("07-11-2011"));
        EXPECT_EQ(ReformaterDate(QStringLiteral("ddddd"), QStringLiteral("11-11-7")), QStringLiteral("2011-11-07"));
        EXPECT_EQ(ReformaterDate(QStringLiteral("dd/mm/yyyy"), QStringLiteral("11-07")), QStringLiteral("07-11-2026"));
        // "/" is not the separator in force, so the text is refused.
        EXPECT_EQ(ReformaterDate(QStringLiteral("dd/mm/yyyy"), QStringLiteral("07/11/2011")), QString());
    }
    TParametresRegionaux americain = TParametresRegionaux::Point();
    americain.FormatDateCourte = QStringLiteral("m/d/yyyy");
    TRegionauxFixes fixes(americain);
    // Under "m/d/yyyy", "11/7/2011" is 7 November, and "13/7/2011" fails because 13 is taken as
    // the month.
    EXPECT_EQ(ReformaterDate(QStringLiteral("dd/mm/yyyy"), QStringLiteral("11/7/2011")), QStringLiteral("07/11/2011"));
    EXPECT_EQ(ReformaterDate(QStringLiteral("dd/mm/yyyy"), QStringLiteral("11/7")), QStringLiteral("07/11/2026"));
    EXPECT_EQ(ReformaterDate(QStringLiteral("dd/mm/yyyy"), QStringLiteral("13/7/2011")), QString());
}
} // namespace

// LocaleSysteme turns the C locale into French/France and returns any other locale unchanged.
TEST(ParametresRegionauxDuSysteme, LocaleNeutreDonneLesReglagesFrancais)
{
    // A machine without a chosen region shows French numbers and dates; a chosen one keeps its own.
    EXPECT_EQ(LocaleSysteme(QLocale::c()), QLocale(QLocale::French, QLocale::France));
    const QLocale anglais(QLocale::English, QLocale::UnitedKingdom);
    EXPECT_EQ(LocaleSysteme(anglais), anglais);
    const QLocale allemand(QLocale::German, QLocale::Germany);
    EXPECT_EQ(LocaleSysteme(allemand), allemand);
}
