// The bounds of amounts: the largest amount is accepted everywhere, one ten-thousandth beyond is refused
// where amounts enter, and a result beyond it throws the French range error instead of wrapping.

#include "Erreurs.h"
#include "Monnaie.h"
#include "Nombres.h"
#include "ParametresRegionaux.h"
#include "Support.h"

#include <QString>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

namespace
{
constexpr qint64 Max = Currency::DixMilliemesMax;

Currency D(qint64 dixMilliemes)
{
    return Currency::DepuisDixMilliemes(dixMilliemes);
}

const QString MessageDepassement =
    QString::fromUtf16(u"Montant hors limites : le résultat dépasserait 922 337 203 685 477,5807 en valeur absolue.");

enum class TIssue
{
    Valeur,     // the exact result
    Intervalle, // EErreurIntervalle with the French message
    Invalide,   // EErreurOperationInvalide (a floating-point value with no amount)
};

struct TCasCalcul
{
    const char* Nom;
    std::function<Currency()> Calcul;
    TIssue Issue;
    qint64 Attendu = 0;
};

void Verifier(const TCasCalcul& c)
{
    switch (c.Issue) {
    case TIssue::Valeur:
        EXPECT_EQ(c.Calcul().DixMilliemes(), c.Attendu) << c.Nom;
        break;
    case TIssue::Intervalle:
        try {
            const Currency r = c.Calcul();
            ADD_FAILURE() << c.Nom << ": " << r.DixMilliemes() << " au lieu d'un refus";
        } catch (const EErreurIntervalle& e) {
            EXPECT_EQ(e.Message(), MessageDepassement) << c.Nom;
        }
        break;
    case TIssue::Invalide:
        EXPECT_THROW(c.Calcul(), EErreurOperationInvalide) << c.Nom;
        break;
    }
}
} // namespace

TEST(Monnaie, CalculsAuxLimites)
{
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    const TCasCalcul cas[] = {
        // Sums and differences at the edge, and one beyond.
        {"max + 0", [] { return D(Max) + D(0); }, TIssue::Valeur, Max},
        {"max + 0,0001", [] { return D(Max) + D(1); }, TIssue::Intervalle},
        {"max + max", [] { return D(Max) + D(Max); }, TIssue::Intervalle},
        {"-max - 0,0001", [] { return D(-Max) - D(1); }, TIssue::Intervalle},
        {"-max + -max", [] { return D(-Max) + D(-Max); }, TIssue::Intervalle},
        {"max - -0,0001", [] { return D(Max) - D(-1); }, TIssue::Intervalle},
        {"max - max", [] { return D(Max) - D(Max); }, TIssue::Valeur, 0},
        {"-max + max", [] { return D(-Max) + D(Max); }, TIssue::Valeur, 0},
        {"max - 1 + 0,0001", [] { return D(Max - Currency::Echelle) + D(1); }, TIssue::Valeur,
         Max - Currency::Echelle + 1},
        {"-max", [] { return -D(Max); }, TIssue::Valeur, -Max},
        // The 64-bit range's lowest value is no amount: it has no opposite and no text that reads back.
        {"-(plus petit entier)", [] { return -D(std::numeric_limits<qint64>::min()); }, TIssue::Intervalle},
        {"-max - 0,0001 (plus petit entier)", [] { return D(-Max) + D(-1); }, TIssue::Intervalle},
        // Whole units.
        {"unités max", [] { return Currency::DepuisUnites(Max / Currency::Echelle); }, TIssue::Valeur,
         Max / Currency::Echelle * Currency::Echelle},
        {"unités max + 1", [] { return Currency::DepuisUnites(Max / Currency::Echelle + 1); }, TIssue::Intervalle},
        {"unités -max - 1", [] { return Currency::DepuisUnites(-(Max / Currency::Echelle) - 1); }, TIssue::Intervalle},
        {"arrondi à l'unité de max", [] { return ArrondirMontantUnite(D(Max)); }, TIssue::Intervalle},
        {"arrondi à l'unité de max - 1", [] { return ArrondirMontantUnite(D(Max - Currency::Echelle)); },
         TIssue::Valeur, Max / Currency::Echelle * Currency::Echelle},
        // Conversions from floating point.
        {"réel 922 337 203 685 477", [] { return Currency::DepuisReel(922337203685477.0L); }, TIssue::Valeur,
         922337203685477 * Currency::Echelle},
        {"réel 922 337 203 685 478", [] { return Currency::DepuisReel(922337203685478.0L); }, TIssue::Invalide},
        {"réel -922 337 203 685 478", [] { return Currency::DepuisReel(-922337203685478.0L); }, TIssue::Invalide},
        {"réel 1e300", [] { return Currency::DepuisReel(1e300L); }, TIssue::Invalide},
        {"réel -1e300", [] { return Currency::DepuisReel(-1e300L); }, TIssue::Invalide},
        {"NaN", [nan] { return Currency::DepuisReel(nan); }, TIssue::Invalide},
        {"+inf", [inf] { return Currency::DepuisReel(inf); }, TIssue::Invalide},
        {"-inf", [inf] { return Currency::DepuisReel(-inf); }, TIssue::Invalide},
        {"double max", [] { return Currency::DepuisReel(std::numeric_limits<double>::max()); }, TIssue::Invalide},
    };
    for (const TCasCalcul& c : cas)
        Verifier(c);
}

// A sum that fails keeps the running total as it was: a caller that shows the error goes on with sound data.
TEST(Monnaie, SommeRefuseeLaisseLeTotalIntact)
{
    // Lines of nearly a hundred million each, over the 24 000 lines of a ten-year file and a consolidation of
    // 200 such files: inside the bounds, summed exactly.
    Currency total;
    const Currency ligne = D(999999999900); // 99 999 999,99
    for (int i = 0; i < 24000 * 200; ++i)
        total += ligne;
    EXPECT_EQ(total.DixMilliemes(), qint64(999999999900) * 24000 * 200);

    // Lines of the largest amount: the second already cannot be added.
    Currency cumul = D(Max - 5);
    EXPECT_THROW(cumul += D(6), EErreurIntervalle);
    EXPECT_EQ(cumul.DixMilliemes(), Max - 5);
    EXPECT_THROW(cumul -= D(-6), EErreurIntervalle);
    EXPECT_EQ(cumul.DixMilliemes(), Max - 5);
    cumul += D(5);
    EXPECT_EQ(cumul.DixMilliemes(), Max);
}

// Amounts entering from texts: the largest is read exactly, one beyond is refused and never read as
// another amount; a stored amount beyond it marks the file damaged.
TEST(Monnaie, TextesAuxLimites)
{
    struct Cas
    {
        const char* Texte;
        std::optional<qint64> Lu; // none: refused
    } const cas[] = {
        {"922337203685477,5807", Max},
        {"-922337203685477,5807", -Max},
        {"922337203685477,5808", std::nullopt},
        {"-922337203685477,5808", std::nullopt},
        {"922337203685478", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"1E300", std::nullopt},
        {"-1E300", std::nullopt},
        {"999999999,99", 9999999999900},
    };
    TRegionauxFixes fr(TParametresRegionaux::Francais());
    for (const Cas& c : cas) {
        const QString texte = QString::fromLatin1(c.Texte);
        Currency tape;
        EXPECT_EQ(AnalyserMontant(texte, QLatin1Char(','), tape), c.Lu.has_value()) << c.Texte;
        if (c.Lu) {
            EXPECT_EQ(tape.DixMilliemes(), *c.Lu) << c.Texte;
            EXPECT_EQ(ConvertirMontantStocke(texte).DixMilliemes(), *c.Lu) << c.Texte;
            EXPECT_EQ(ConvertirMontantEnTexte(tape), texte) << c.Texte;
        } else {
            try {
                ConvertirMontantStocke(texte);
                ADD_FAILURE() << c.Texte << " lu au lieu d'être refusé";
            } catch (const EErreurFichierEndommage& e) {
                EXPECT_EQ(e.Message(),
                          QString::fromUtf16(u"contenu endommagé (montant hors limites « %1 »).").arg(texte));
            }
        }
    }
    // A stored field that is no number at all stays 0, as a blank amount always has.
    for (const char* texte : {"", "abc", "NaN", "inf", "-"})
        EXPECT_EQ(ConvertirMontantStocke(QString::fromLatin1(texte)).DixMilliemes(), 0) << texte;
}
