#include "GeometrieOnglets.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

void PrintTo(const TRectBornes& r, std::ostream* os)
{
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

TEST(LargeursOnglets, PartageDeLaPlaceDisponible)
{
    struct TCas
    {
        const char* Nom;
        QList<int> Naturelles;
        int Disponible;
        QList<int> Largeurs;
    };
    const QList<TCas> cas = {
        // 100 wide, margins 5 and 5: W = 90; 20 keeps its width, W = 70, a = 35, r = -1.
        {"the narrow tab keeps its width, the others share", {20, 60, 60}, 90, {20, 35, 35}},
        {"every tab fits", {20, 30}, 100, {20, 30}},
        {"no remainder: r = -1 adds nothing", {50, 50, 50}, 90, {30, 30, 30}},
        {"remainder 2: r = 1, one tab a pixel wider", {50, 50, 50}, 95, {32, 31, 31}},
        {"remainder 3: r = 2, the first two tabs in tab order", {100, 100, 100, 100}, 103, {26, 26, 25, 25}},
        {"a second pass keeps what fits the larger share", {30, 45, 100}, 120, {30, 45, 45}},
        {"passes go on while one removes a tab", {10, 40, 100, 100}, 200, {10, 40, 75, 75}},
        {"exactly one pixel per tab", {10, 10, 10}, 3, {1, 1, 1}},
        {"less than one pixel per tab: none", {10, 10, 10}, 2, {}},
        {"no tab", {}, 100, {}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QList<int> largeurs = CalculerLargeursOnglets(c.Naturelles, c.Disponible);
        EXPECT_EQ(std::vector<int>(largeurs.begin(), largeurs.end()),
                  std::vector<int>(c.Largeurs.begin(), c.Largeurs.end()));
    }
}

TEST(LargeursOnglets, LargeurNaturelleEtHauteur)
{
    // The caption, the focus outline's room (3 on each side), the margins, 4, the image.
    EXPECT_EQ(LargeurNaturelleOnglet(40, 4, 0), 58);
    EXPECT_EQ(LargeurNaturelleOnglet(40, 4, 16), 74);
    EXPECT_EQ(LargeurNaturelleOnglet(40, 0, 0), 50);
    // Text height + HeightMargin, or the images' height when more, then + 3.
    EXPECT_EQ(CalculerHauteurOnglets(13, 5, 0), 21);
    EXPECT_EQ(CalculerHauteurOnglets(13, 5, 16), 21);
    EXPECT_EQ(CalculerHauteurOnglets(13, 5, 24), 27);
}

TEST(GeometrieBande, BandeZoneEtClientSelonLOrientation)
{
    const QSize client(200, 100);
    struct TCas
    {
        TGSTabOrientation Orientation;
        TRectBornes Bande, Zone, Client;
    };
    const TCas cas[] = {
        {toTop, {0, 0, 200, 21}, {6, 4, 199, 20}, {0, 23, 200, 100}},
        {toBottom, {0, 79, 200, 100}, {6, 80, 199, 96}, {0, 0, 200, 77}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.Orientation);
        const TRectBornes bande = RectBande(client, 21, c.Orientation);
        EXPECT_EQ(bande, c.Bande);
        EXPECT_EQ(ZoneOnglets(bande, c.Orientation, 5), c.Zone);
        EXPECT_EQ(RectClientEnfants(client, 21, c.Orientation, true), c.Client);
        // A hidden strip (or no tab) leaves the whole client area to the children.
        EXPECT_EQ(RectClientEnfants(client, 21, c.Orientation, false), (TRectBornes{0, 0, 200, 100}));
    }
}

TEST(GeometrieBande, OngletSousLePointEtRectangle)
{
    const QList<int> largeurs{20, 35, 35};
    const TRectBornes zone{6, 4, 199, 20};
    const struct
    {
        QPoint Point;
        int Onglet;
    } cas[] = {
        {{5, 10}, -1}, {{6, 10}, 0},   {{25, 10}, 0}, {{26, 10}, 1},  {{60, 4}, 1},
        {{95, 19}, 2}, {{96, 10}, -1}, {{30, 3}, -1}, {{30, 20}, -1},
    };
    for (const auto& c : cas)
        EXPECT_EQ(OngletEnPosition(largeurs, zone, c.Point), c.Onglet) << c.Point.x() << "," << c.Point.y();
    EXPECT_EQ(RectOnglet(largeurs, zone, 0), (TRectBornes{6, 4, 26, 20}));
    EXPECT_EQ(RectOnglet(largeurs, zone, 1), (TRectBornes{26, 4, 61, 20}));
    EXPECT_EQ(RectOnglet(largeurs, zone, 3), TRectBornes{});
    EXPECT_EQ(RectOnglet(largeurs, zone, -1), TRectBornes{});
    EXPECT_EQ(OngletEnPosition({}, zone, {30, 10}), -1);
}

TEST(LargeursOnglets, PlaceDuLibelle)
{
    // A caption as wide as its advance, or as its ink where a glyph runs past it on either side.
    struct TCas
    {
        int Avance, EncreGauche, EncreDroite, Largeur;
    } cas[] = {{50, 0, 49, 50}, {50, 1, 47, 50}, {50, 0, 51, 52}, {50, -2, 49, 52}, {50, -1, 50, 52}};
    for (const TCas& c : cas)
        EXPECT_EQ(LargeurLibelle(c.Avance, c.EncreGauche, c.EncreDroite), c.Largeur)
            << c.Avance << " " << c.EncreDroite;
    // Centred in the clear columns, the odd pixel after; at the start when it does not fit.
    EXPECT_EQ(GaucheLibelle(10, 29, 10), 15);
    EXPECT_EQ(GaucheLibelle(10, 30, 10), 15);
    EXPECT_EQ(GaucheLibelle(10, 19, 10), 10);
    EXPECT_EQ(GaucheLibelle(10, 15, 10), 10);
}
