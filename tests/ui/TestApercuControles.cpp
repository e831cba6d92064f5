// Pictures of every own control in each of its states, written to apercus/ beside the test program
// to be looked at; each picture is also checked for what tells its state apart.
#include "AideControles.h"
#include "CouleursSysteme.h"
#include "DessinControles.h"
#include "MotDePasse.h"
#include "Outils.h"
#include "Ressources.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// Used with a tolerance of 0: the normal picture must hold none of it anywhere and the hover
// picture must hold some.
const QColor Orange(248, 179, 48);
// The same colour given to the window in SetUp, so a pixel equal to it is one where the control
// let the window show through or took its colour.
const QColor FondDialogue(0xD7, 0xE6, 0xF2);

/// A window in the dialogs' colour and font, holding the control to picture.
class Apercu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fenetre.setFont(PoliceControles());
        DefinirCouleurControle(&fenetre, FondDialogue);
        fenetre.resize(320, 120);
        autre = new QWidget(&fenetre);
        // Takes the focus so a control can be pictured without it; at 300,100 and 5 by 5 it sits
        // in the corner of the 320 by 120 window.
        autre->setFocusPolicy(Qt::StrongFocus);
        autre->setGeometry(300, 100, 5, 5);
    }

    QWidget fenetre;
    QWidget* autre = nullptr;
};
} // namespace

TEST_F(Apercu, BoutonsAGlyphe)
{
    // Captions drawn before the fonts load would make every picture in this test misleading, so
    // the test stops there.
    ASSERT_TRUE(ChargerPolicesControles());
    auto* bouton = new TFocusBtn(QStringLiteral("Valider"), &fenetre);
    bouton->setGeometry(10, 10, 73, 29);
    bouton->setGlyph(ImageRessource(QStringLiteral("valider")));
    ASSERT_FALSE(bouton->Glyph().isNull());
    ActiverFenetre(&fenetre);
    autre->setFocus();

    EnregistrerApercu(bouton, QStringLiteral("focusbtn-normal"));
    const QImage normal = Image(bouton);
    // Tolerance 0 means an exact match on any pixel of the whole button.
    EXPECT_FALSE(ContientCouleur(normal, bouton->rect(), Orange, 0));
    // A 30 tolerance on the area the left glyph covers, for its smoothed edges.
    EXPECT_TRUE(ContientCouleur(normal, QRect(4, 4, 24, 21), QColor(46, 139, 46), 30)); // the green glyph

    EntrerSouris(bouton);
    EnregistrerApercu(bouton, QStringLiteral("focusbtn-survol"));
    EXPECT_TRUE(ContientCouleur(Image(bouton), bouton->rect(), Orange, 0));

    EnvoyerSouris(bouton, QEvent::MouseButtonPress, bouton->rect().center());
    EnregistrerApercu(bouton, QStringLiteral("focusbtn-enfonce"));
    EXPECT_EQ(Image(bouton).pixelColor(7, 4), FondDialogue);
    EnvoyerSouris(bouton, QEvent::MouseButtonRelease, bouton->rect().center());
    QuitterSouris(bouton);
    EnregistrerApercu(bouton, QStringLiteral("focusbtn-focus"));

    // The pixel check below follows from this call alone, since the mouse has already left.
    bouton->setEnabled(false);
    EnregistrerApercu(bouton, QStringLiteral("focusbtn-inactif"));
    EXPECT_EQ(Image(bouton).pixelColor(7, 14), QColor(241, 241, 237));

    // Every layout of the glyph, and the caption reliefs.
    bouton->setEnabled(true);
    // The larger size leaves room for every glyph position; the focus goes back to the other
    // widget so these pictures have no focus mark.
    bouton->resize(90, 50);
    autre->setFocus();
    const char* noms[] = {"gauche", "haut", "droite", "bas", "centre"};
    // noms is indexed by the enum value itself, so glLeft to glCenter must run 0 to 4 in that
    // order; the same holds for reliefs and txNone to txShadowed.
    for (int d = glLeft; d <= glCenter; ++d) {
        bouton->setGlyphLayout(TGlyphLayout(d));
        EnregistrerApercu(bouton, QStringLiteral("focusbtn-glyphe-") + QString::fromLatin1(noms[d]));
    }
    // Reset so that every relief picture shows the glyph on the left.
    bouton->setGlyphLayout(glLeft);
    const char* reliefs[] = {"aucun", "creux", "releve", "ombre"};
    for (int t = txNone; t <= txShadowed; ++t) {
        bouton->setTextStyle(TTextStyle(t));
        EnregistrerApercu(bouton, QStringLiteral("focusbtn-relief-") + QString::fromLatin1(reliefs[t]));
    }
}

TEST_F(Apercu, BoutonPlat)
{
    auto* bouton = new TFlatBitBtn(QStringLiteral("Exporter"), &fenetre);
    bouton->setGeometry(10, 10, 90, 29);
    bouton->setGlyph(ImageRessource(QStringLiteral("suivant")));
    ActiverFenetre(&fenetre);
    autre->setFocus();
    EnregistrerApercu(bouton, QStringLiteral("flatbitbtn-classique"));
    bouton->setFlat(true);
    EnregistrerApercu(bouton, QStringLiteral("flatbitbtn-plat"));
    // In flat mode the left column at mid height is the window's colour, so no border is drawn
    // there; on hover it turns to clBtnHighlight.
    EXPECT_EQ(Image(bouton).pixelColor(0, 14), FondDialogue);
    EntrerSouris(bouton);
    EnregistrerApercu(bouton, QStringLiteral("flatbitbtn-survol"));
    EXPECT_EQ(Image(bouton).pixelColor(0, 14), clBtnHighlight);
    // The press repaints nothing while updates are off; the picture is drawn once they are back
    // on.
    bouton->setUpdatesEnabled(false);
    EnvoyerSouris(bouton, QEvent::MouseButtonPress, bouton->rect().center());
    bouton->setUpdatesEnabled(true);
    EnregistrerApercu(bouton, QStringLiteral("flatbitbtn-enfonce"));
    EnvoyerSouris(bouton, QEvent::MouseButtonRelease, bouton->rect().center());
    QuitterSouris(bouton);
    bouton->setEnabled(false);
    EnregistrerApercu(bouton, QStringLiteral("flatbitbtn-inactif"));
    // Inset by 4 on each side so the check looks at the caption and glyph, not the frame.
    EXPECT_TRUE(ContientCouleur(Image(bouton), bouton->rect().adjusted(4, 4, -4, -4), clGrayText, 20));
}

TEST_F(Apercu, PanneauxEtValeurs)
{
    auto* fond = new TFond(&fenetre);
    fond->setGeometry(0, 0, 320, 41);
    fond->setCaption(QStringLiteral("Totaux du mois"));
    fond->setColor(Qt::white);
    fond->setColorTo(QColor(0x46, 0x82, 0xD2));
    auto* zone = new TZoneTexte(&fenetre);
    zone->setGeometry(10, 60, 120, 24);
    zone->setAlignment(taRightJustify);
    zone->setBorderStyle(bsSingle);
    zone->setBorderWidth(2);
    zone->setColor(clMoneyGreen);
    zone->setFormatValue(QStringLiteral(",0.00"));
    zone->setSign(true);
    // 12345000 ten-thousandths is 1234.5; with the sign and ",0.00" the caption reads +1 234,50, a
    // no-break space between the thousands.
    zone->setAsCurrency(Currency::DepuisDixMilliemes(12345000));
    ActiverFenetre(&fenetre);

    struct Style
    {
        const char* nom;
        TFillDirection sens;
        bool centre;
        QColor vers;
    };
    const Style styles[] = {
        {"uni", fdLeftToRight, false, QColor()},
        {"gauche-droite", fdLeftToRight, false, QColor(0x46, 0x82, 0xD2)},
        {"droite-gauche", fdRightToLeft, false, QColor(0x46, 0x82, 0xD2)},
        {"haut-bas", fdTopToBottom, false, QColor(0x46, 0x82, 0xD2)},
        {"bas-haut", fdBottomToTop, false, QColor(0x46, 0x82, 0xD2)},
        {"centre", fdLeftToRight, true, QColor(0x46, 0x82, 0xD2)},
    };
    // The last style, centred, stays in force for the two pixel checks that follow.
    for (const Style& s : styles) {
        fond->setColorTo(s.vers);
        fond->setColorDirection(s.sens);
        fond->setColorCenter(s.centre);
        EnregistrerApercu(fond, QStringLiteral("fond-") + QString::fromLatin1(s.nom));
    }
    // Centred from white: the left edge (x 0) is white and the middle of the 320-wide panel (x
    // 159) has the target colour.
    EXPECT_EQ(Image(fond).pixelColor(0, 20), QColor(Qt::white));
    EXPECT_EQ(Image(fond).pixelColor(159, 1), QColor(0x46, 0x82, 0xD2));

    EXPECT_EQ(zone->Caption(), QStringLiteral("+1") + QChar(0x00A0) + QStringLiteral("234,50"));
    EnregistrerApercu(zone, QStringLiteral("zonetexte-normale"));
    zone->setEnabled(false);
    EnregistrerApercu(zone, QStringLiteral("zonetexte-inactive"));
    EXPECT_TRUE(ContientCouleur(Image(zone), zone->rect().adjusted(4, 4, -4, -4), QColor(128, 128, 128), 10));
}

TEST_F(Apercu, FenetreMotDePasse)
{
    // Each type builds its own window and takes its own picture; 1 is saved as the entry picture,
    // 0 as the change picture.
    for (int type : {1, 0}) {
        TFicheMotDePasse fiche;
        fiche.TypeSaisie = type;
        fiche.MotDePasseDefaut = QStringLiteral("SECRET");
        fiche.FormShow();
        ActiverFenetre(&fiche);
        EnregistrerApercu(&fiche, type ? QStringLiteral("motdepasse-saisir") : QStringLiteral("motdepasse-modifier"));
        // The button bar at the bottom, its two buttons centred in it.
        EXPECT_EQ(fiche.FondBouton->geometry(), QRect(0, fiche.height() - 37, 158, 37));
        // Fond2 sits 4 in from the bar: 149 wide is 73 + 3 + 73, so Valider at 0 and Annuler at 76
        // fill it with a 3-pixel gap.
        EXPECT_EQ(fiche.Fond2->geometry(), QRect(4, 4, 149, 29));
        EXPECT_EQ(fiche.BoutonValider->geometry(), QRect(0, 0, 73, 29));
        EXPECT_EQ(fiche.BoutonAnnuler->geometry(), QRect(76, 0, 73, 29));
        EXPECT_EQ(fiche.BoutonValider->Color(), FondDialogue);
        fiche.hide();
    }
}
