// The accounts list's rows and cell tests, and the account search, on the grid model alone.

#include "CellulesModele.h"
#include "FabriqueParametres.h"
#include "ReglesComptes.h"
#include "Support.h"

#include <gtest/gtest.h>

namespace
{
const QString Insecable(QChar(0x00A0));

// A grid model shaped as the accounts grid: the fixed number column and the title row.
class ReglesComptes : public ::testing::Test
{
protected:
    void SetUp() override { FModele.DefinirStructure(NbColonnesComptes, 1, 1, 1, 0); }
    TModeleTableau FModele;
};

// Accounts go to rows and come back unchanged, every row in grid order: an empty account, two equal
// ones, a postal code with a leading zero and a distance past a thousand. Rows are numbered, distances
// grouped.
TEST_F(ReglesComptes, AllerRetourDesLignes)
{
    const ArrayStructParamCompte comptes = {
        Compte(u"ZED", u"Zèbre & Fils", u"2 rue de l'Arc", u"01000", u"Bourg-en-Bresse", 1250),
        Compte(u"", u"", u"", u"", u"", 0),
        Compte(u"A1", u"Abel", u"", u"75001", u"Paris", 12),
        Compte(u"A1", u"Abel", u"", u"75001", u"Paris", 12),
    };
    AfficherComptes(&FModele, comptes);
    ASSERT_EQ(LireNbLignes(&FModele), 4);
    EXPECT_EQ(LireCellule(&FModele, ColNumeroCompte, 1), QStringLiteral("1"));
    EXPECT_EQ(LireCellule(&FModele, ColNumeroCompte, 4), QStringLiteral("4"));
    EXPECT_EQ(LireCellule(&FModele, ColCPCompte, 1), QStringLiteral("01000"));
    EXPECT_EQ(LireCellule(&FModele, ColNbKmCompte, 1), QStringLiteral("1") + Insecable + QStringLiteral("250"));
    EXPECT_EQ(LireCellule(&FModele, ColNbKmCompte, 2), QStringLiteral("0"));
    EXPECT_EQ(RecupererComptes(&FModele), comptes);

    AfficherComptes(&FModele, {});
    EXPECT_EQ(LireNbLignes(&FModele), 0);
    EXPECT_TRUE(RecupererComptes(&FModele).isEmpty());
}

// The distance read back: grouped with any of the three blanks, plain, or no number at all (0).
TEST_F(ReglesComptes, DistanceRelue)
{
    const struct
    {
        const char16_t* Texte;
        Integer NbKm;
    } cas[] = {
        {u"1 250", 1250}, {u"1\u00A0250", 1250}, {u"1\u202F250", 1250}, {u"1250", 1250},
        {u"", 0},         {u"abc", 0},           {u"12a", 0},           {u"0", 0},
    };
    DefinirNbLignes(&FModele, 1, true);
    for (const auto& c : cas) {
        SCOPED_TRACE(Q(c.Texte).toStdString());
        EcrireCellule(&FModele, ColNbKmCompte, 1, Q(c.Texte));
        EXPECT_EQ(RecupererLigneCompte(&FModele, 1).NbKm, c.NbKm);
    }
}

// What a cell takes: postal codes as typed (up to five digits, leading zeros kept, empty allowed);
// distances as whole numbers not below 0, also as the cell shows them, regrouped; any text elsewhere.
TEST_F(ReglesComptes, TestDesCellules)
{
    const QString groupe = QStringLiteral("1") + Insecable + QStringLiteral("250");
    const struct
    {
        int Col;
        const char16_t* Saisi;
        bool Accepte;
        QString Ecrit; // the cell's text once accepted
    } cas[] = {
        {ColCPCompte, u"01000", true, QStringLiteral("01000")},
        {ColCPCompte, u"", true, QString()},
        {ColCPCompte, u" 75001 ", true, QStringLiteral("75001")},
        {ColCPCompte, u"7500", true, QStringLiteral("7500")},
        {ColCPCompte, u"123456", false, {}},
        {ColCPCompte, u"1 000", false, {}},
        {ColCPCompte, u"2A004", false, {}},
        {ColCPCompte, u"-1000", false, {}},
        {ColNbKmCompte, u"1250", true, groupe},
        {ColNbKmCompte, u"1 250", true, groupe},
        {ColNbKmCompte, u"1\u00A0250", true, groupe},
        {ColNbKmCompte, u"1\u202F250", true, groupe},
        {ColNbKmCompte, u" 0 ", true, QStringLiteral("0")},
        {ColNbKmCompte, u"12,5", false, {}},
        {ColNbKmCompte, u"abc", false, {}},
        {ColNbKmCompte, u"-5", false, {}},
        {ColNbKmCompte, u"", false, {}},
        {ColNbKmCompte, u"99999999999", false, {}},
        {ColCodeCompte, u"  x ", true, QStringLiteral("  x ")},
        {ColNomCompte, u"", true, QString()},
        {ColVilleCompte, u"12345678", true, QStringLiteral("12345678")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.Col) + " " + Q(c.Saisi).toStdString());
        QString texte = Q(c.Saisi);
        EXPECT_EQ(ValiderCelluleCompte(c.Col, texte), c.Accepte);
        EXPECT_EQ(texte, c.Accepte ? c.Ecrit : Q(c.Saisi)); // a refused text is left as it was
    }
}

// The search: accents and case ignored, anywhere in the chosen field, list order kept.
TEST(RechercheComptes, Filtrage)
{
    const ArrayStructParamCompte comptes = {
        Compte(u"ETE01", u"Été Services", u"", u"69002", u"Lyon", 0),
        Compte(u"", u"Fabre", u"", u"13001", u"Marseille", 0),
        Compte(u"C3", u"Comète", u"", u"74400", u"Chamonix", 0),
        Compte(u"X9", u"", u"", u"", u"Sète", 0),
        Compte(u"ABC", u"Martin", u"", u"", u"", 0),
    };
    const struct
    {
        const char16_t* Texte;
        int Champ;
        QList<qsizetype> Trouves;
    } cas[] = {
        {u"ETE", ChampRechercheNom, {0, 2}},       {u"été", ChampRechercheNom, {0, 2}},
        {u"", ChampRechercheNom, {0, 1, 2, 3, 4}}, {u"   ", ChampRechercheVille, {0, 1, 2, 3, 4}},
        {u"zzz", ChampRechercheNom, {}},           {u"ete", ChampRechercheCode, {0}},
        {u"ETE", ChampRechercheVille, {3}},        {u"mar", ChampRechercheVille, {1}},
        {u"a", ChampRechercheCode, {4}},           {u"a", 3, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(Q(c.Texte).toStdString() + " / " + std::to_string(c.Champ));
        EXPECT_EQ(FiltrerComptes(comptes, Q(c.Texte), c.Champ), c.Trouves);
    }
}
} // namespace
