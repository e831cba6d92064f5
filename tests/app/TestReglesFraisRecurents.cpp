#include "CellulesModele.h"
#include "FraisRecurentsFactices.h"
#include "ReglesFraisRecurents.h"
#include "ReglesVerrous.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
QString L(const char* texte)
{
    return QString::fromUtf8(texte);
}

// Three recurring lines, the first and the last with the same client, label and expense but other
// amounts and vouchers.
const StructSaisieFrais Parking = LigneRecurente("Armor (C01)", "Parking gare", "Parking", 12, 4);
const StructSaisieFrais Abonnement = LigneRecurente("", "Abonnement mobile", "Téléphone", 30, 7);
const StructSaisieFrais ParkingBis = LigneRecurente("Armor (C01)", "Parking gare", "Parking", 15, 9);

class ReglesFraisRecurents : public ::testing::Test
{
protected:
    TModeleTableau Modele;

    void SetUp() override
    {
        Infos = StructInfos();
        Infos.TabFraisRecurents = {Parking, Abonnement, ParkingBis};
        Modele.DefinirStructure(NbColonnesFraisRecurents, 1, 1, 0, 0);
        for (int col = 0; col < NbColonnesFraisRecurents; ++col)
            Modele.ModifierColonne(col, [col](TColonneTableau& c) { c = DescriptionColonneFraisRecurents(col); });
        AfficherListeFraisRecurents(&Modele, Infos.TabFraisRecurents);
    }

    void Cocher(int ligneDonnees) { EcrireCelluleCoche(&Modele, ColSelection, 1 + ligneDonnees, true); }
};

// Each row shows its line's three texts, its box cleared, and keeps the whole line.
TEST_F(ReglesFraisRecurents, RemplissageDuTableau)
{
    ASSERT_EQ(LireNbLignes(&Modele), 3);
    EXPECT_EQ(LireCellule(&Modele, ColRecurentCompte, 1), L("Armor (C01)"));
    EXPECT_EQ(LireCellule(&Modele, ColRecurentLibelle, 2), L("Abonnement mobile"));
    EXPECT_EQ(LireCellule(&Modele, ColRecurentDepense, 2), L("Téléphone"));
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(LireCellule(&Modele, ColSelection, row), QStringLiteral("N"));
        ASSERT_NE(LireFraisRecurentLigne(&Modele, row), nullptr);
        EXPECT_EQ(*LireFraisRecurentLigne(&Modele, row), Infos.TabFraisRecurents.at(row - 1));
    }
    EXPECT_FALSE(ExisteFraisRecurentCoche(&Modele));
    EXPECT_TRUE(LireFraisRecurentsCoches(&Modele).isEmpty());
    // Refilling from an empty list leaves no row behind.
    AfficherListeFraisRecurents(&Modele, {});
    EXPECT_EQ(LireNbLignes(&Modele), 0);
    EXPECT_TRUE(LireListeFraisRecurents(&Modele).isEmpty());
}

// The lines handed back are those of the rows ticked, whatever was moved or deleted before (stored or
// not), and two lines with the same texts stay two different lines.
TEST_F(ReglesFraisRecurents, LignesDesRangsCoches)
{
    const struct
    {
        const char* Cas;
        std::function<void(TModeleTableau&)> Changements;
        std::vector<int> Coches; // data rows, from 0, after the changes
        QList<qint64> Attendus;  // the lines ticked (by amount), in row order
        QList<qint64> Liste;     // the grid's list after the changes
    } cas[] = {
        {"rien de changé, deux copies cochées", [](TModeleTableau&) {}, {0, 2}, {12, 15}, {12, 30, 15}},
        {"seconde copie seule", [](TModeleTableau&) {}, {2}, {15}, {12, 30, 15}},
        {"première ligne supprimée", [](TModeleTableau& m) { m.SupprimerLignes(1, 1); }, {0, 1}, {30, 15}, {30, 15}},
        {"dernière ligne remontée en tête", [](TModeleTableau& m) { m.DeplacerLigne(3, 1); }, {0}, {15}, {15, 12, 30}},
        {"copies échangées puis milieu supprimé",
         [](TModeleTableau& m) {
             m.DeplacerLigne(1, 3);
             m.SupprimerLignes(2, 1);
         },
         {0, 1},
         {30, 12},
         {30, 12}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        AfficherListeFraisRecurents(&Modele, Infos.TabFraisRecurents);
        c.Changements(Modele);
        for (int row : c.Coches)
            Cocher(row);
        EXPECT_TRUE(ExisteFraisRecurentCoche(&Modele));
        EXPECT_EQ(Montants(LireFraisRecurentsCoches(&Modele)), c.Attendus);
        EXPECT_EQ(Montants(LireListeFraisRecurents(&Modele)), c.Liste);
        // The stored list is untouched until it is stored.
        EXPECT_EQ(Montants(Infos.TabFraisRecurents), (QList<qint64>{12, 30, 15}));
    }
}

// Storing keeps each row's own line, whole: the copy with the same texts is not replaced by the first.
TEST_F(ReglesFraisRecurents, EnregistrementDeLaListe)
{
    Modele.DeplacerLigne(3, 2); // 12, 15, 30
    Infos.Modifier = false;
    EnregistrerListeFraisRecurents(&Modele);
    EXPECT_EQ(Infos.TabFraisRecurents, (ArrayStructSaisieFrais{Parking, ParkingBis, Abonnement}));
    EXPECT_EQ(Infos.TabFraisRecurents.at(1).Piece, 9);
    EXPECT_TRUE(Infos.Modifier);

    // An emptied grid stores an empty list.
    DefinirNbLignes(&Modele, 0, false);
    EnregistrerListeFraisRecurents(&Modele);
    EXPECT_TRUE(Infos.TabFraisRecurents.isEmpty());
}
} // namespace
