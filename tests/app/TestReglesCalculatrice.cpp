#include "Erreurs.h"
#include "GlobalParser.h"
#include "Nombres.h"
#include "ReglesCalculatrice.h"
#include "Support.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
QString L(const char* texte)
{
    return QString::fromUtf8(texte);
}

// The amount opens as a formula with the decimals it needs, in the regional form.
TEST(ReglesCalculatrice, MontantEnFormule)
{
    const struct
    {
        qint64 DixMilliemes;
        const char* Virgule;
        const char* Point;
    } cas[] = {{125000, "12,5", "12.5"},
               {1000000, "100", "100"},
               {0, "0", "0"},
               {-33333, "-3,3333", "-3.3333"},
               {123456789, "12345,6789", "12345.6789"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Virgule);
        const Currency montant = Currency::DepuisDixMilliemes(c.DixMilliemes);
        EXPECT_EQ(TexteFormuleMontant(montant), L(c.Virgule));
        TParametresRegionaux point = ParametresRegionaux();
        point.SeparateurDecimal = QLatin1Char('.');
        point.SeparateurMilliers = QLatin1Char(',');
        TRegionauxFixes fixes(point);
        EXPECT_EQ(TexteFormuleMontant(montant), L(c.Point));
    }
}

// A formula's value in ten-thousandths, to the nearest; an empty formula is 0 without evaluation.
TEST(ReglesCalculatrice, FormuleEnMontant)
{
    const struct
    {
        const char* Formule;
        qint64 DixMilliemes;
    } cas[] = {
        {"", 0},
        {"12,5", 125000},
        {"10+2,5*2", 150000},
        {"2*3^2", 360000}, // "*", "/" and "^" at one level,
                           // from the left
        {"1/3", 3333},
        {"2/3", 6667},
        {"0,1*3", 3000},
        {"-5*2", -100000},
        {"SQRT(16)+ABS(-2,25)", 62500},
        {"2+3=4", 50000},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Formule);
        EXPECT_EQ(EvaluerFormule(L(c.Formule)).DixMilliemes(), c.DixMilliemes);
    }
}

// Every failure reaches the window as an error of the program: a wrong formula, an arithmetic
// failure, a value beyond the amount range.
TEST(ReglesCalculatrice, EchecsDeLaFormule)
{
    const struct
    {
        const char* Formule;
        std::function<void(const QString&)> Verifier;
    } cas[] = {
        {"1 + 2", [](const QString& f) { EXPECT_THROW(EvaluerFormule(f), EPersoParserError); }},
        {"1/0", [](const QString& f) { EXPECT_THROW(EvaluerFormule(f), EPersoParserError); }},
        {"(2", [](const QString& f) { EXPECT_THROW(EvaluerFormule(f), EPersoParserError); }},
        {"ARCSIN(2)", [](const QString& f) { EXPECT_THROW(EvaluerFormule(f), EErreur); }},
        {"1E4000*1E4000", [](const QString& f) { EXPECT_THROW(EvaluerFormule(f), EErreurCalcul); }},
        {"1E15", [](const QString& f) { EXPECT_THROW(EvaluerFormule(f), EErreurOperationInvalide); }},
        {"-1E15", [](const QString& f) { EXPECT_THROW(EvaluerFormule(f), EErreurOperationInvalide); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Formule);
        c.Verifier(L(c.Formule));
    }
    // The largest amount still fits.
    EXPECT_EQ(EvaluerFormule(L("922337203685477")).DixMilliemes(), 9223372036854770000);
}
} // namespace
