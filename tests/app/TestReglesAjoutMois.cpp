#include "MoisFactices.h"
#include "ReglesAjoutMois.h"
#include "ReglesListes.h"

#include <gtest/gtest.h>

namespace
{
QString L(const char* texte)
{
    return QString::fromUtf8(texte);
}

class ReglesAjoutMois : public ::testing::Test
{
protected:
    TMoisFactices Mois;
};

// The six years around the current one, and a month's own year outside them in its place.
TEST_F(ReglesAjoutMois, AnneesProposees)
{
    const QStringList six = {L("2009"), L("2010"), L("2011"), L("2012"), L("2013"), L("2014")};
    const struct
    {
        const char* Annee;
        QStringList Attendues;
    } cas[] = {
        {"", six},
        {"2012", six},
        {"2003", QStringList{L("2003")} + six},
        {"2020", six + QStringList{L("2020")}},
        {"999", QStringList{L("999")} + six},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Annee);
        EXPECT_EQ(ListeAnneesSaisie(L(c.Annee)), c.Attendues);
    }
}

// A month is refused when none is chosen, when the year is empty, or when the file holds it already
// (the same month of another year is accepted), each with its warning.
TEST_F(ReglesAjoutMois, ControleDuMois)
{
    const struct
    {
        int Mois;
        const char* Annee;
        TControleMois Attendu;
        const char* Message;
    } cas[] = {
        {9, "2010", TControleMois::Accepte, ""},
        {8, "2011", TControleMois::Accepte, ""},
        {8, "2010", TControleMois::MoisExistant, "Ce mois existe déjà dans la saisie. Vérifiez !"},
        {1, "2011", TControleMois::MoisExistant, "Ce mois existe déjà dans la saisie. Vérifiez !"},
        {8, "", TControleMois::AnneeAbsente, "Vous devez indiquer une année. Vérifiez !"},
        {-1, "2010", TControleMois::MoisAbsent, "Vous devez indiquer un mois. Vérifiez !"},
        {12, "2010", TControleMois::MoisAbsent, "Vous devez indiquer un mois. Vérifiez !"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.Mois) + " " + c.Annee);
        EXPECT_EQ(VerifierSaisieMois(c.Mois, L(c.Annee)), c.Attendu);
        EXPECT_EQ(MessageControleMois(c.Attendu), L(c.Message));
    }
}
} // namespace
