/*
 * Tests the splash window. AfficherFicheLogo fades it in, holds it and fades it out, and
 * afterwards no splash window remains. The fixture replaces the wait routine with a recorder, so
 * each pause is captured as a snapshot of the window instead of a sleep. It can also throw from
 * the one-second hold to show that the fade-out still runs and the window still goes. A TFicheLogo
 * is also built directly to check its panels and window flags.
 */
#include "AideControles.h"
#include "Fiches.h"
#include "Fond.h"
#include "Logo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
/// What the splash window looked like at each wait, taken instead of sleeping.
struct TAttente
{
    int Millisecondes = 0;
    bool Visible = false;
    double Opacite = 0;
    QSize Taille;
    QPoint Position;
    bool TexteVisible = false;
};

class Logo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before each test, so every pause asks this lambda instead of sleeping. The
        // lambda records the delay and, while the splash exists, its state.
        DefinirAttente([this](int ms) {
            TAttente a;
            a.Millisecondes = ms;
            if (auto* fiche = Fiche()) {
                a.Visible = fiche->isVisible();
                a.Opacite = fiche->windowOpacity();
                a.Taille = fiche->size();
                a.Position = fiche->pos();
                // isVisibleTo judges the panel relative to the window, so the result does not
                // depend on whether the window itself is on screen.
                a.TexteVisible = fiche->PanneauTexte->isVisibleTo(fiche);
            }
            Attentes.append(a);
            // Throws only at the 1000 ms hold, the sixteenth wait.
            if (ms == 1000 && EchecPendantLAttente)
                throw std::runtime_error("attente interrompue");
        });
    }
    // An empty function puts the default wait back, so later tests stop recording.
    void TearDown() override { DefinirAttente({}); }

    // Finds the splash among the top-level widgets, or returns nullptr once it has gone.
    static TFicheLogo* Fiche()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* fiche = qobject_cast<TFicheLogo*>(w))
                return fiche;
        return nullptr;
    }

    QList<TAttente> Attentes;
    bool EchecPendantLAttente = false;
};
} // namespace

TEST_F(Logo, FonduTenuUneSecondeFonduEtLibere)
{
    EXPECT_TRUE(AfficherFicheLogo(QStringLiteral("Chargement de vos notes de frais...")));
    EXPECT_EQ(Fiche(), nullptr);
    // 15 steps of 25 ms in, the hold, 15 steps out.
    ASSERT_EQ(Attentes.size(), 31);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(Attentes[i].Millisecondes, 25);
        // Fade-in step i reaches (i + 1) × 17 out of 255, so step 15 is 255, fully opaque. The
        // fade-out mirrors this down to 0.
        EXPECT_NEAR(Attentes[i].Opacite, (i + 1) * 17 / 255.0, 0.01) << i;
        EXPECT_TRUE(Attentes[i].Visible);
        EXPECT_NEAR(Attentes[16 + i].Opacite, (255 - (i + 1) * 17) / 255.0, 0.01) << i;
    }
    // Index 15 is the hold, between the 15 fade-in waits and the 15 fade-out waits.
    const TAttente& tenue = Attentes[15];
    EXPECT_EQ(tenue.Millisecondes, 1000);
    EXPECT_NEAR(tenue.Opacite, 1.0, 0.001);
    EXPECT_EQ(tenue.Taille, QSize(199, 249));
    EXPECT_TRUE(tenue.TexteVisible);
    // Centred on the screen.
    QRect centre(QPoint(), QSize(199, 249));
    centre.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
    EXPECT_EQ(tenue.Position, centre.topLeft());
}

TEST_F(Logo, SansTexteLeLogoSeul)
{
    EXPECT_TRUE(AfficherFicheLogo(QString()));
    ASSERT_EQ(Attentes.size(), 31);
    // Without a caption, the window is square and the text panel is hidden.
    EXPECT_EQ(Attentes[15].Taille, QSize(199, 199));
    EXPECT_FALSE(Attentes[15].TexteVisible);
    EXPECT_EQ(Fiche(), nullptr);
}

TEST_F(Logo, UneErreurPendantLAttenteFaitQuandMemeDisparaitreLaFenetre)
{
    EchecPendantLAttente = true;
    EXPECT_THROW(AfficherFicheLogo(QStringLiteral("Vornelle")), std::runtime_error);
    EXPECT_EQ(Fiche(), nullptr);
    // All 31 waits still happen after the throw, ending at opacity 0.
    ASSERT_EQ(Attentes.size(), 31);
    EXPECT_NEAR(Attentes.last().Opacite, 0.0, 0.01);
}

TEST(FicheLogo, ContenuSansSaisie)
{
    TFicheLogo fiche;
    fiche.DefinirTexte(QStringLiteral("Version 1.0"));
    EXPECT_EQ(fiche.size(), QSize(199, 249));
    // The height adds up as 2 + 195 + 50 + 2 = 249.
    EXPECT_EQ(fiche.PanneauLogo->geometry(), QRect(2, 2, 195, 195));
    EXPECT_EQ(fiche.PanneauTexte->geometry(), QRect(2, 197, 195, 50));
    EXPECT_EQ(fiche.PanneauTexte->Caption(), QStringLiteral("Version 1.0"));
    EXPECT_EQ(fiche.PanneauTexte->BevelInner(), bvLowered);
    EXPECT_EQ(fiche.PanneauTexte->ColorDirection(), fdBottomToTop);
    ASSERT_NE(fiche.ImageLogo->pixmap().width(), 0);
    EXPECT_LE(fiche.ImageLogo->pixmap().width(), 195);
    // A splash above the others, without frame, that neither takes the focus nor the mouse.
    EXPECT_TRUE(fiche.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(fiche.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(fiche.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(fiche.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(fiche.focusPolicy(), Qt::NoFocus);
    fiche.show();
    QCoreApplication::processEvents();
    EnregistrerApercu(&fiche, QStringLiteral("logo-avec-texte"));
    const QImage image = Image(&fiche);
    // The centre pixel differs from the corner pixel only if the picture was drawn.
    EXPECT_NE(image.pixelColor(100, 100), image.pixelColor(1, 1)); // the logo is drawn
}
