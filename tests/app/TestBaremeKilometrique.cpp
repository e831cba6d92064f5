#include "BaremeKilometrique.h"
#include "Support.h"

#include <gtest/gtest.h>

namespace
{

class Bareme : public ::testing::Test
{
protected:
    void SetUp() override { ChargerBaremeKm(); }
};

struct LigneAttendue
{
    const char16_t* puissance;
    const char16_t* tranche1;
    const char16_t* tranche2;
    const char16_t* tranche3;
};

void VerifierBareme(const ArrayStructBaremeKm& bareme, std::initializer_list<LigneAttendue> attendu)
{
    ASSERT_EQ(bareme.size(), qsizetype(attendu.size()));
    qsizetype i = 0;
    for (const LigneAttendue& l : attendu) {
        EXPECT_EQ(bareme[i].Puissance, QString::fromUtf16(l.puissance)) << i;
        EXPECT_EQ(bareme[i].Tranche1, QString::fromUtf16(l.tranche1)) << i;
        EXPECT_EQ(bareme[i].Tranche2, QString::fromUtf16(l.tranche2)) << i;
        EXPECT_EQ(bareme[i].Tranche3, QString::fromUtf16(l.tranche3)) << i;
        ++i;
    }
}

TEST_F(Bareme, LesTroisBaremesLigneALigne)
{
    ChargerBaremeKm(); // a second load empties first
    VerifierBareme(TabBaremeVoiture, {
                                         {u"3 CV", u"d x 0,405", u"(d x 0,242) + 818", u"d x 0,283"},
                                         {u"4 CV", u"d x 0,487", u"(d x 0,274) + 1063", u"d x 0,327"},
                                         {u"5 CV", u"d x 0,536", u"(d x 0,3) + 1180", u"d x 0,359"},
                                         {u"6 CV", u"d x 0,561", u"(d x 0,316) + 1223", u"d x 0,377"},
                                         {u"7 CV", u"d x 0,587", u"(d x 0,332) + 1278", u"d x 0,396"},
                                         {u"8 CV", u"d x 0,619", u"(d x 0,352) + 1338", u"d x 0,419"},
                                         {u"9 CV", u"d x 0,635", u"(d x 0,368) + 1338", u"d x 0,435"},
                                         {u"10 CV", u"d x 0,668", u"(d x 0,391) + 1383", u"d x 0,46"},
                                         {u"11 CV", u"d x 0,681", u"(d x 0,41) + 1358", u"d x 0,478"},
                                         {u"12 CV", u"d x 0,717", u"(d x 0,426) + 1458", u"d x 0,499"},
                                         {u"13 CV et plus", u"d x 0,729", u"(d x 0,444) + 1423", u"d x 0,515"},
                                     });
    VerifierBareme(TabBaremeMoto, {
                                      {u"1 ou 2 CV", u"d x 0,333", u"(d x 0,083) + 750", u"d x 0,208"},
                                      {u"3, 4 ou 5 CV", u"d x 0,395", u"(d x 0,069) + 978", u"d x 0,232"},
                                      {u"Plus de 5 CV", u"d x 0,511", u"(d x 0,067) + 1332", u"d x 0,289"},
                                  });
    VerifierBareme(TabBaremeCyclomoteur, {{u"Cyclomoteur", u"d x 0,266", u"(d x 0,063) + 406", u"d x 0,144"}});
}

TEST_F(Bareme, AjouterBaremeKmRendSonIndice)
{
    ArrayStructBaremeKm b;
    EXPECT_EQ(AjouterBaremeKm(b, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")),
              0);
    EXPECT_EQ(AjouterBaremeKm(b, QStringLiteral("e"), {}, {}, {}), 1);
    EXPECT_EQ(b[1].Puissance, QStringLiteral("e"));
}

struct CasTaux
{
    SmallInt type;
    bool moto;
    SmallInt nbCV;
    Integer nbKmAn;
    double attendu;
};

// Each expected rate is the exact decimal, rounded to 3 decimals in bracket 2 (ties to even).
constexpr CasTaux TauxAttendus[] = {
    // Car "3 CV" across its bracket limits.
    {0, true, 2, 0, 0.405},
    {0, true, 2, 4999, 0.405},
    {0, true, 2, 5000, 0.406},  // 0,242 + 818 / 5000 = 0,4056
    {0, true, 2, 10000, 0.324}, // 0,3238
    {0, true, 2, 19999, 0.283}, // 0,28290...
    {0, true, 2, 20000, 0.283},
    {0, true, 2, 1000000, 0.283},
    // "1 CV" and "2 CV" take the "3 CV" row; "13 CV et +" the last row; no power gives 0.
    {0, true, 0, 4999, 0.405},
    {0, false, 1, 5000, 0.406},
    {0, true, 3, 4999, 0.487},
    {0, true, 4, 10000, 0.418}, // 0,3 + 0,118
    {0, true, 12, 4999, 0.729},
    {0, true, 12, 10000, 0.586}, // 0,444 + 0,1423 = 0,5863
    {0, true, 12, 20000, 0.515},
    {0, true, -1, 4999, 0.0},
    {0, true, -1, 10000, 0.0},
    // Ties of bracket 2 go to the even neighbour.
    {0, true, 6, 7200, 0.510},  // 0,332 + 0,1775 = 0,5095
    {0, true, 6, 12000, 0.438}, // 0,332 + 0,1065 = 0,4385
    {1, true, 2, 4000, 0.314},  // 0,069 + 0,2445 = 0,3135
    // Motorcycle: 3 000 and 6 000 km limits.
    {1, true, 0, 2999, 0.333},
    {1, true, 1, 3000, 0.333}, // 0,083 + 0,25
    {1, true, 0, 5999, 0.208}, // 0,20802...
    {1, true, 0, 6000, 0.208},
    {1, true, 2, 2999, 0.395},
    {1, true, 4, 2999, 0.395},
    {1, true, 4, 6000, 0.232},
    {1, true, 5, 2999, 0.511},
    {1, true, 12, 4000, 0.4}, // 0,067 + 0,333
    {1, true, -1, 2999, 0.0},
    // Moped: 2 000 and 5 000 km limits, whatever the power.
    {1, false, 0, 1999, 0.266},
    {1, false, 0, 2000, 0.266},  // 0,063 + 0,203
    {1, false, 7, 2500, 0.225},  // 0,063 + 0,1624
    {1, false, -1, 4999, 0.144}, // 0,14421...
    {1, false, 0, 5000, 0.144},
    // No vehicle, or an unknown type.
    {-1, true, 5, 10000, 0.0},
    {-1, false, -1, 1000, 0.0},
    {2, true, 2, 4999, 0.0},
};

TEST_F(Bareme, CalculerTauxKm)
{
    for (const CasTaux& c : TauxAttendus)
        EXPECT_EQ(CalculerTauxKm(c.type, c.moto, c.nbCV, c.nbKmAn), c.attendu)
            << "type " << c.type << " moto " << c.moto << " CV " << c.nbCV << " km " << c.nbKmAn;
}

TEST_F(Bareme, TauxDeChaqueLigne)
{
    // Every row of every scale in its three brackets (car at 1 000, 10 000 and 30 000 km a year,
    // motorcycle at 1 000, 4 000 and 9 000, moped at 1 000, 3 000 and 9 000).
    const struct
    {
        SmallInt type;
        bool moto;
        SmallInt nbCV;
        double tranche1;
        double tranche2;
        double tranche3;
    } lignes[] = {
        {0, true, 2, 0.405, 0.324, 0.283},  {0, true, 3, 0.487, 0.380, 0.327},  {0, true, 4, 0.536, 0.418, 0.359},
        {0, true, 5, 0.561, 0.438, 0.377},  {0, true, 6, 0.587, 0.460, 0.396},  {0, true, 7, 0.619, 0.486, 0.419},
        {0, true, 8, 0.635, 0.502, 0.435},  {0, true, 9, 0.668, 0.529, 0.46},   {0, true, 10, 0.681, 0.546, 0.478},
        {0, true, 11, 0.717, 0.572, 0.499}, {0, true, 12, 0.729, 0.586, 0.515}, {1, true, 1, 0.333, 0.270, 0.208},
        {1, true, 3, 0.395, 0.314, 0.232},  {1, true, 6, 0.511, 0.400, 0.289},  {1, false, 0, 0.266, 0.198, 0.144},
    };
    for (const auto& l : lignes) {
        const Integer distances[3] = {1000, l.type == 0 ? 10000 : (l.moto ? 4000 : 3000), l.type == 0 ? 30000 : 9000};
        const double attendus[3] = {l.tranche1, l.tranche2, l.tranche3};
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(CalculerTauxKm(l.type, l.moto, l.nbCV, distances[t]), attendus[t])
                << "type " << l.type << " moto " << l.moto << " CV " << l.nbCV << " km " << distances[t];
    }
}

TEST_F(Bareme, CalculerTauxKmAvecLePointDecimal)
{
    // The formulas always use ","; the user's decimal separator changes nothing.
    TRegionauxFixes point(TParametresRegionaux::Point());
    for (const CasTaux& c : TauxAttendus)
        EXPECT_EQ(CalculerTauxKm(c.type, c.moto, c.nbCV, c.nbKmAn), c.attendu)
            << "type " << c.type << " moto " << c.moto << " CV " << c.nbCV << " km " << c.nbKmAn;
}

TEST_F(Bareme, PuissanceHorsTableEtBaremesAbsents)
{
    // A power past the table (read from a damaged file) takes the last car row instead of reading beyond it.
    EXPECT_EQ(CalculerTauxKm(0, true, 13, 4999), 0.729);
    EXPECT_EQ(CalculerTauxKm(0, true, 32767, 4999), 0.729);
    EXPECT_EQ(CalculerTauxKm(0, true, -5, 4999), 0.405);
    // Scales not loaded: no row, rate 0.
    const ArrayStructBaremeKm voiture = TabBaremeVoiture;
    TabBaremeVoiture.clear();
    EXPECT_EQ(CalculerTauxKm(0, true, 2, 4999), 0.0);
    TabBaremeVoiture = voiture;
}

TEST_F(Bareme, CalculerTauxTranche)
{
    const StructBaremeKm ligne{QStringLiteral("x"), QStringLiteral("d x 0,405"), QStringLiteral("(d x 0,242) + 818"),
                               QStringLiteral("d x 0,283")};
    EXPECT_EQ(CalculerTauxTranche(ligne, 1, 123456), 0.405);
    EXPECT_EQ(CalculerTauxTranche(ligne, 3, 1), 0.283);
    EXPECT_EQ(CalculerTauxTranche(ligne, 2, 10000), 0.324);
    EXPECT_EQ(CalculerTauxTranche(ligne, 2, 0), 0.0);
    EXPECT_EQ(CalculerTauxTranche(ligne, 0, 1000), 0.0); // no such bracket
    EXPECT_EQ(CalculerTauxTranche(ligne, 4, 1000), 0.0);

    const struct
    {
        const char16_t* formule;
        Integer nbKmAn;
        double attendu;
    } cas[] = {
        {u"(d x 0,2425)", 1000, 0.242}, // no " + ": C is 0; a tie of R alone
        {u"(d x 0,2435)", 1000, 0.244},
        {u"d + 818", 1000, 0.818},         // no "d x ": R is 0
        {u"(d x 0,1) + 0,5", 4, 0.225},    // C with decimals: 0,1 + 0,125
        {u"(d x 0,1) + abc", 4, 0.1},      // C no number: 0
        {u"(d x abc) + 818", 1000, 0.818}, // R no number: 0
        {u"(d x 2425E-4) + 0", 1, 0.242},  // R in exponent form, read as the number routines do
        {u"(d x -0,5) + 1000", 1000, 0.5},
        {u"(d x 0,3) + 1180", -10000, 0.182}, // a negative distance still divides exactly
    };
    for (const auto& c : cas) {
        const StructBaremeKm l{{}, {}, QString::fromUtf16(c.formule), {}};
        EXPECT_EQ(CalculerTauxTranche(l, 2, c.nbKmAn), c.attendu) << QString::fromUtf16(c.formule).toStdString();
    }
}

} // namespace
