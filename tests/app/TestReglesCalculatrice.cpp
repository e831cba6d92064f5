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
// failure, and a value beyond the amount range as the amounts' limit, which the window says as it is.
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
        {"1E15", [](const QString& f) { EXPECT_THROW(EvaluerFormule(f), EErreurIntervalle); }},
        {"-1E15", [](const QString& f) { EXPECT_THROW(EvaluerFormule(f), EErreurIntervalle); }},
        {"922337203685478", [](const QString& f) { EXPECT_THROW(EvaluerFormule(f), EErreurIntervalle); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Formule);
        c.Verifier(L(c.Formule));
    }
    // The largest amount still fits.
    EXPECT_EQ(EvaluerFormule(L("922337203685477")).DixMilliemes(), 9223372036854770000);
}

// A result too large for an amount says so in the amounts' own words.
TEST(ReglesCalculatrice, ResultatHorsDesMontants)
{
    for (const char* formule : {"1E15", "-999999999999999", "922337203685477*2"}) {
        SCOPED_TRACE(formule);
        QString message;
        try {
            EvaluerFormule(L(formule));
        } catch (const EErreurIntervalle& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, L("Montant hors limites : le résultat dépasserait 922 337 203 685 477,5807 en valeur "
                             "absolue."));
    }
}

// A whole number for a cell of 32-bit whole numbers: kept up to the bounds, said too large beyond them,
// with the cell's title and range.
TEST(ReglesCalculatrice, EntierDUneCellule)
{
    const QString tropGrand = L("Le résultat est trop grand pour la cellule « Nb Km » : elle ne peut contenir qu'un "
                                "nombre entier de -2 147 483 648 à 2 147 483 647.");
    const struct
    {
        qint64 Nombre;
        bool Accepte;
    } cas[] = {
        {0, true},           {2147483647, true},  {-2147483648LL, true},
        {2147483648, false}, {3000000000, false}, {-2147483649LL, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nombre);
        QString message;
        try {
            EXPECT_EQ(EntierCellule(c.Nombre, QStringLiteral("Nb Km")), c.Nombre);
        } catch (const EErreurIntervalle& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, c.Accepte ? QString() : tropGrand);
    }
}
} // namespace
