/*
 * Tests TZoneTexte, a display-only text area, along with CalculerZoneTexte, which works out the
 * text rectangle from the size, border style, 3D flag and border width. Under fixed French or "."
 * regional settings, the tests check how amounts, reals and integers are written according to the
 * format mask and sign option. They also check how captions are read back as numbers, with 0 for
 * unreadable text. The remaining tests cover the painted edge colours, the alignment, grey text
 * while disabled, shrinking of a figure that is too wide, and the accessibility role, name, value
 * and state.
 */
#include "AideControles.h"
#include "CouleursSysteme.h"
#include "Support.h"
#include "ZoneTexte.h"

#include <QAccessible>

#include <gtest/gtest.h>

TEST(CalculerZoneTexte, BordureEtMarges)
{
    struct Cas
    {
        TBorderStyle bordure;
        bool ctl3D;
        int largeur;
        QRect attendu;
    };
    const QSize taille(185, 41);
    // For 185x41, bsNone leaves 1 pixel at each side horizontally. bsSingle with 3D takes 2 more
    // on each side, giving (3,2,179,37), and without 3D only 1, giving (2,1,181,39). A width of 2
    // adds 4 on each side, for example 3+4=7 and 179-8=171, and a negative width acts like 0.
    const Cas cas[] = {
        {bsNone, true, 0, QRect(1, 0, 183, 41)},    {bsSingle, true, 0, QRect(3, 2, 179, 37)},
        {bsSingle, false, 0, QRect(2, 1, 181, 39)}, {bsSingle, true, 2, QRect(7, 6, 171, 29)},
        {bsNone, true, 2, QRect(5, 4, 175, 33)},    {bsNone, true, -4, QRect(1, 0, 183, 41)},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CalculerZoneTexte(taille, c.bordure, c.ctl3D, c.largeur), c.attendu)
            << c.bordure << " " << c.ctl3D << " " << c.largeur;
}

TEST(ZoneTexte, ValeursEcritesEtRelues)
{
    // Fixes the French settings (comma decimal, no-break space between thousands) for the rest of
    // this test.
    TRegionauxFixes francais(TParametresRegionaux::Francais());
    const QString nbsp(QChar(0x00A0));
    TZoneTexte zone;
    // The default size matches the one used for CalculerZoneTexte above.
    EXPECT_EQ(zone.size(), QSize(185, 41));
    EXPECT_EQ(zone.Alignment(), taCenter);
    EXPECT_EQ(zone.Layout(), tlCenter);
    EXPECT_EQ(zone.BorderStyle(), bsNone);

    struct Cas
    {
        const char* masque;
        bool signe;
        Currency montant;
        QString attendu;
    };
    // Amounts are given in ten-thousandths, so 125000 is 12.50. With the sign option a positive
    // amount gets "+", zero gets none and a negative one keeps "-". The ",0" mask rounds 1.5 up to
    // "2".
    const Cas montants[] = {
        {",0.00", true, Currency::DepuisDixMilliemes(125000), QStringLiteral("+12,50")},
        {",0.00", false, Currency::DepuisDixMilliemes(125000), QStringLiteral("12,50")},
        {",0.00", true, Currency(), QStringLiteral("0,00")},
        {",0.00", true, Currency::DepuisDixMilliemes(-125000), QStringLiteral("-12,50")},
        {",0.00", false, Currency::DepuisUnites(1234567),
         QStringLiteral("1") + nbsp + QStringLiteral("234") + nbsp + QStringLiteral("567,00")},
        {",0", false, Currency::DepuisDixMilliemes(15000), QStringLiteral("2")},
    };
    for (const Cas& c : montants) {
        zone.setFormatValue(QString::fromUtf8(c.masque));
        zone.setSign(c.signe);
        zone.setAsCurrency(c.montant);
        EXPECT_EQ(zone.Caption(), c.attendu) << c.masque;
        // Only masks that have decimals are read back, because "2" no longer holds the 0.5 it
        // lost.
        if (QString::fromUtf8(c.masque).contains(QLatin1Char('.'))) {
            EXPECT_EQ(zone.AsCurrency(), c.montant) << c.masque;
        }
    }

    zone.setFormatValue(QStringLiteral("0%"));
    zone.setSign(false);
    zone.setAsFloat(19.6L);
    // 19.6 is rounded to 20 and the "%" is appended without multiplying by 100.
    EXPECT_EQ(zone.Caption(), QStringLiteral("20%"));
    zone.setFormatValue(QStringLiteral("0.00"));
    zone.setAsFloat(19.6L);
    EXPECT_EQ(zone.Caption(), QStringLiteral("19,60"));
    EXPECT_DOUBLE_EQ(double(zone.AsFloat()), 19.6);

    // Whole numbers: the plain decimal text, "+" only above 0; FormatValue is not used.
    zone.setFormatValue(QStringLiteral(",0.00"));
    zone.setSign(true);
    // Integers ignore the mask entirely, giving no thousands separator and no decimals.
    for (const auto& [valeur, texte] : {std::pair{-3, "-3"}, std::pair{0, "0"}, std::pair{1234, "+1234"}}) {
        zone.setAsInteger(valeur);
        EXPECT_EQ(zone.Caption(), QString::fromLatin1(texte));
        EXPECT_EQ(zone.AsInteger(), valeur);
    }
}

TEST(ZoneTexte, TextesLusCommeNombres)
{
    TZoneTexte zone;
    struct Cas
    {
        const char* texte;
        qint64 dixMilliemes;
        double reel;
        int entier;
    };
    // French settings: "," decimal, blanks as thousands separators; anything else reads as 0, and so does
    // a number outside the type's range.
    const Cas cas[] = {
        {"+12,50", 125000, 12.5, 0},
        {"1 234,5", 12345000, 1234.5, 0},
        {"1\u00A0234", 12340000, 1234, 1234},
        {"-7", -70000, -7, -7},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"12.5", 0, 0, 0},
        {"99999999999999999999", 0, 1e20, 0},
        {"2147483648", 21474836480000, 2147483648.0, 0},
        {"-2147483648", -21474836480000, -2147483648.0, -2147483647 - 1},
    };
    TRegionauxFixes francais(TParametresRegionaux::Francais());
    for (const Cas& c : cas) {
        zone.setCaption(QString::fromUtf8(c.texte));
        EXPECT_EQ(zone.AsCurrency(), Currency::DepuisDixMilliemes(c.dixMilliemes)) << c.texte;
        EXPECT_DOUBLE_EQ(double(zone.AsFloat()), c.reel) << c.texte;
        EXPECT_EQ(zone.AsInteger(), c.entier) << c.texte;
    }
    // A "." locale reads "1,234.50" with its own separators.
    TRegionauxFixes point(TParametresRegionaux::Point());
    zone.setCaption(QStringLiteral("1,234.50"));
    // "," is skipped as the thousands separator and "." read as the decimal, giving 1234.50, and
    // the same value is written back with the sign.
    EXPECT_EQ(zone.AsCurrency(), Currency::DepuisDixMilliemes(12345000));
    zone.setFormatValue(QStringLiteral(",0.00"));
    zone.setSign(true);
    zone.setAsCurrency(Currency::DepuisDixMilliemes(12345000));
    EXPECT_EQ(zone.Caption(), QStringLiteral("+1,234.50"));
}

TEST(ZoneTexte, DessinBordureCouleursEtInactivite)
{
    TZoneTexte zone;
    zone.resize(120, 30);
    zone.setColor(clMoneyGreen);
    zone.setAlignment(taRightJustify);
    zone.setBorderStyle(bsSingle);
    zone.setBorderWidth(2);
    zone.setCaption(QStringLiteral("1 234,50"));
    QImage image = Image(&zone);
    // The sunken edge: shadow then dark shadow at the top and left, highlight then face at the
    // bottom and right; inside, the control's colour.
    EXPECT_EQ(image.pixelColor(60, 0), clBtnShadow);
    EXPECT_EQ(image.pixelColor(60, 1), cl3DDkShadow);
    EXPECT_EQ(image.pixelColor(0, 15), clBtnShadow);
    EXPECT_EQ(image.pixelColor(60, 29), clBtnHighlight);
    EXPECT_EQ(image.pixelColor(60, 28), clBtnFace);
    EXPECT_EQ(image.pixelColor(119, 15), clBtnHighlight);
    EXPECT_EQ(image.pixelColor(5, 15), clMoneyGreen);
    // Right-aligned: the text in the right half, inside the margins.
    const QRect zoneTexte = CalculerZoneTexte(zone.size(), bsSingle, true, 2);
    EXPECT_TRUE(ContientCouleur(image, QRect(60, 0, 60, 30), QColor(Qt::black), 60));
    EXPECT_FALSE(ContientCouleur(image, QRect(0, 0, 50, 30), QColor(Qt::black), 60));
    EXPECT_FALSE(ContientCouleur(image, QRect(zoneTexte.right() + 1, 2, 6, 26), QColor(Qt::black), 60));

    // Disabled: the text turns grey; enabled again it gets its own colour back.
    zone.setFontColor(QColor(0, 0, 160));
    zone.setEnabled(false);
    // While disabled, FontColor reports grey, and the colour set before is given back once the
    // control is enabled again.
    EXPECT_EQ(zone.FontColor(), QColor(128, 128, 128));
    image = Image(&zone);
    EXPECT_TRUE(ContientCouleur(image, zoneTexte, QColor(128, 128, 128), 10));
    EXPECT_FALSE(ContientCouleur(image, zoneTexte, QColor(0, 0, 160), 40));
    zone.setEnabled(true);
    EXPECT_EQ(zone.FontColor(), QColor(0, 0, 160));

    // Nothing written for an empty caption.
    zone.setCaption(QString());
    image = Image(&zone);
    EXPECT_FALSE(ContientCouleur(image, zoneTexte, QColor(0, 0, 160), 60));
}

// A figure wider than the area is drawn whole, smaller, right-aligned as it is: none of its digits is cut
// off at the left edge (the calculator's result, 93 pixels wide, of a large amount).
TEST(ZoneTexte, TexteTropLargeDessineEntier)
{
    TZoneTexte zone;
    zone.resize(93, 21);
    zone.setColor(clMoneyGreen);
    zone.setAlignment(taRightJustify);
    zone.setBorderStyle(bsSingle);
    zone.setBorderWidth(1);
    // For 93x21 with width 1 the rectangle is (5,4,83,13), so bordGauche covers columns 5–6. The
    // text is present, but nothing is drawn in those first two columns.
    const QRect zoneTexte = CalculerZoneTexte(zone.size(), bsSingle, true, 1);
    const QRect bordGauche(zoneTexte.left(), zoneTexte.top(), 2, zoneTexte.height());
    zone.setCaption(QStringLiteral("9100000000000000000,00"));
    const QImage image = Image(&zone);
    EXPECT_TRUE(ContientCouleur(image, zoneTexte, QColor(Qt::black), 60));
    EXPECT_FALSE(ContientCouleur(image, bordGauche, QColor(Qt::black), 60));
}

TEST(ZoneTexte, Accessibilite)
{
    TZoneTexte zone;
    zone.setCaption(QStringLiteral("+12,50"));
    // The interface reports static text, with the caption as both its name and its value. Its
    // disabled state follows the widget.
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&zone);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->role(), QAccessible::StaticText);
    EXPECT_EQ(interface->text(QAccessible::Name), QStringLiteral("+12,50"));
    EXPECT_EQ(interface->text(QAccessible::Value), QStringLiteral("+12,50"));
    zone.setEnabled(false);
    EXPECT_TRUE(interface->state().disabled);
}
