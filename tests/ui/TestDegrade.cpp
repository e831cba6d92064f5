#include "Degrade.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
const QColor Blanc(255, 255, 255);
const QColor Noir(0, 0, 0);

// What the painting touched: the image starts in a colour no band has.
const QColor Temoin(1, 2, 3);

QImage Peindre(QSize taille, const QRect& rectangle, const QColor& c1, const QColor& c2, TFillDirection direction,
               bool centre)
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Temoin);
    QPainter canvas(&image);
    RemplirDegrade(canvas, rectangle, c1, c2, direction, centre);
    return image;
}
} // namespace

TEST(MulDiv, ArrondiAuPlusPresEtDiviseurNul)
{
    struct Cas
    {
        int a, b, c, attendu;
    };
    const Cas cas[] = {
        {1, 1, 2, 1},    {-1, 1, 2, -1},       {1, -1, 2, -1},  {3, 10, 4, 8},
        {3, -10, 4, -8}, {39, -255, 40, -249}, {10, 7, 3, 23},  {1, 1, -2, -1},
        {5, 0, 7, 0},    {1, 1, 0, -1},        {0, 255, 0, -1}, {65536, 65536, 1, -1}, // outside 32 bits
    };
    for (const Cas& c : cas)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.attendu) << c.a << " " << c.b << " " << c.c;
}

TEST(CalculerBandesDegrade, TailleEtNombreDeBandesSelonLaHauteur)
{
    // Height → band size and bands painted (the one that would start at the far edge is left out, the
    // one that passes it is cut).
    struct Cas
    {
        int hauteur, taille, bandes, derniere;
    };
    const Cas cas[] = {
        {1, 1, 1, 1},    {40, 1, 40, 1},  {41, 1, 41, 1},  {63, 1, 63, 1}, {64, 2, 32, 2},
        {65, 2, 33, 1},  {66, 2, 33, 2},  {95, 2, 48, 1},  {96, 3, 32, 3}, {127, 3, 43, 1},
        {128, 4, 32, 4}, {200, 4, 50, 4}, {202, 4, 51, 2},
    };
    for (const Cas& c : cas) {
        const QRect r(10, 20, 30, c.hauteur);
        const QList<TBandeDegrade> bandes = CalculerBandesDegrade(r, Blanc, Noir, fdTopToBottom, false);
        ASSERT_EQ(bandes.size(), c.bandes) << "hauteur " << c.hauteur;
        EXPECT_EQ(bandes.first().Rectangle, QRect(10, 20, 30, std::min(c.taille, c.hauteur))) << c.hauteur;
        EXPECT_EQ(bandes.last().Rectangle.height(), c.derniere) << c.hauteur;
        EXPECT_EQ(bandes.last().Rectangle.bottom(), r.bottom()) << c.hauteur;
        for (const TBandeDegrade& b : bandes)
            EXPECT_TRUE(r.contains(b.Rectangle)) << c.hauteur;
    }
}

TEST(CalculerBandesDegrade, CouleursDuDebutALaFin)
{
    // 40 pixels: 1-pixel bands, colour i = S + MulDiv(i, d, 40); band 40, which would be E, lies
    // outside the rectangle.
    const QList<TBandeDegrade> bandes =
        CalculerBandesDegrade(QRect(0, 0, 10, 40), QColor(0, 100, 255), QColor(40, 60, 0), fdTopToBottom, false);
    ASSERT_EQ(bandes.size(), 40);
    EXPECT_EQ(bandes[0].Couleur, QColor(0, 100, 255));
    EXPECT_EQ(bandes[20].Couleur, QColor(20, 80, 127)); // 255 − 127,5 rounds away from zero
    EXPECT_EQ(bandes[39].Couleur, QColor(39, 61, 6));

    // The end colour shows only when the extent is no multiple of the band: 65 pixels, bands of 2, the
    // last one cut to its first row.
    const QList<TBandeDegrade> b65 = CalculerBandesDegrade(QRect(0, 0, 10, 65), Blanc, Noir, fdTopToBottom, false);
    EXPECT_EQ(b65.last().Couleur, Noir);
    EXPECT_EQ(b65.last().Rectangle, QRect(0, 64, 10, 1));
    const QList<TBandeDegrade> b41 = CalculerBandesDegrade(QRect(0, 0, 10, 41), Blanc, Noir, fdTopToBottom, false);
    EXPECT_EQ(b41.last().Couleur, QColor(6, 6, 6));
}

TEST(CalculerBandesDegrade, DirectionsEtCentre)
{
    struct Cas
    {
        TFillDirection direction;
        bool centre;
        QRect premiere;
        QColor couleurPremiere;
    };
    const QRect r(5, 7, 64, 20);
    const Cas cas[] = {
        {fdTopToBottom, false, QRect(5, 7, 64, 1), Blanc}, {fdBottomToTop, false, QRect(5, 7, 64, 1), Noir},
        {fdLeftToRight, false, QRect(5, 7, 2, 20), Blanc}, {fdRightToLeft, false, QRect(5, 7, 2, 20), Noir},
        {fdLeftToRight, true, QRect(5, 7, 1, 20), Blanc},
    };
    for (const Cas& c : cas) {
        const QList<TBandeDegrade> bandes = CalculerBandesDegrade(r, Blanc, Noir, c.direction, c.centre);
        ASSERT_FALSE(bandes.isEmpty());
        EXPECT_EQ(bandes.first().Rectangle, c.premiere) << c.direction;
        EXPECT_EQ(bandes.first().Couleur, c.couleurPremiere) << c.direction;
    }
    // Centred on 64 pixels: half 32, bands of 1, N = 32; each band comes with its mirror at the far edge.
    const QList<TBandeDegrade> centre = CalculerBandesDegrade(r, Blanc, Noir, fdLeftToRight, true);
    ASSERT_EQ(centre.size(), 66);
    EXPECT_EQ(centre[1].Rectangle, QRect(68, 7, 1, 20));
    EXPECT_EQ(centre[1].Couleur, Blanc);
    EXPECT_EQ(centre[64].Rectangle, QRect(37, 7, 1, 20));
    EXPECT_EQ(centre[64].Couleur, Noir);
    EXPECT_EQ(centre[65].Rectangle, QRect(36, 7, 1, 20));
}

TEST(CalculerBandesDegrade, SansBandeRienNEstPeint)
{
    // An extent below the band size leaves no band to divide the colours by.
    EXPECT_TRUE(CalculerBandesDegrade(QRect(0, 0, 10, 0), Blanc, Noir, fdTopToBottom, false).isEmpty());
    EXPECT_TRUE(CalculerBandesDegrade(QRect(0, 0, 0, 10), Blanc, Noir, fdLeftToRight, false).isEmpty());
    EXPECT_TRUE(CalculerBandesDegrade(QRect(0, 0, 10, 1), Blanc, Noir, fdTopToBottom, true).isEmpty());
    EXPECT_EQ(CalculerBandesDegrade(QRect(0, 0, 2, 10), Blanc, Noir, fdLeftToRight, true).size(), 4);
    // A horizontal fill of a rectangle with no height has bands, but none with a pixel in it.
    EXPECT_TRUE(CalculerBandesDegrade(QRect(0, 0, 40, 0), Blanc, Noir, fdLeftToRight, false).isEmpty());
}

TEST(RemplirDegrade, NePeintQueSonRectangle)
{
    struct Cas
    {
        QRect rectangle;
        TFillDirection direction;
        bool centre;
    };
    const Cas cas[] = {
        {QRect(3, 4, 20, 40), fdTopToBottom, false}, {QRect(3, 4, 20, 200), fdBottomToTop, false},
        {QRect(3, 4, 66, 10), fdLeftToRight, false}, {QRect(3, 4, 130, 10), fdRightToLeft, true},
        {QRect(3, 4, 20, 41), fdTopToBottom, true},  {QRect(3, 4, 20, 1), fdTopToBottom, false},
        {QRect(3, 4, 20, 0), fdTopToBottom, false},  {QRect(3, 4, 20, 1), fdTopToBottom, true},
    };
    for (const Cas& c : cas) {
        const QImage image = Peindre(QSize(140, 220), c.rectangle, Blanc, Noir, c.direction, c.centre);
        const bool rien = CalculerBandesDegrade(c.rectangle, Blanc, Noir, c.direction, c.centre).isEmpty();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool touche = image.pixelColor(x, y) != Temoin;
                ASSERT_EQ(touche, !rien && c.rectangle.contains(x, y))
                    << "(" << x << ", " << y << ") rectangle " << c.rectangle.height() << " sens " << c.direction;
            }
    }
}

TEST(RemplirDegrade, PixelsDesBandes)
{
    // 200 pixels high: bands of 4; rows 196..199 take band 49, and row 200 is not painted.
    const QImage image = Peindre(QSize(10, 210), QRect(0, 0, 10, 200), Blanc, Noir, fdTopToBottom, false);
    EXPECT_EQ(image.pixelColor(5, 0), Blanc);
    EXPECT_EQ(image.pixelColor(5, 3), Blanc);
    EXPECT_EQ(image.pixelColor(5, 4), QColor(250, 250, 250)); // 255 − MulDiv(1, 255, 50)
    EXPECT_EQ(image.pixelColor(5, 199), QColor(5, 5, 5));     // 255 − MulDiv(49, 255, 50)
    EXPECT_EQ(image.pixelColor(5, 200), Temoin);

    // Centred: the start colour at both edges, the end colour in the middle.
    const QImage centre = Peindre(QSize(40, 10), QRect(0, 0, 40, 10), Blanc, Noir, fdLeftToRight, true);
    EXPECT_EQ(centre.pixelColor(0, 5), Blanc);
    EXPECT_EQ(centre.pixelColor(39, 5), Blanc);
    EXPECT_EQ(centre.pixelColor(19, 5), Noir);
    EXPECT_EQ(centre.pixelColor(20, 5), Noir);
    EXPECT_EQ(centre.pixelColor(10, 5), centre.pixelColor(29, 5));
}
