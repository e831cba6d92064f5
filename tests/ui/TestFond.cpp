#include "AideControles.h"
#include "Alignement.h"
#include "CouleursSysteme.h"
#include "DessinControles.h"
#include "Fond.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace
{
const QColor Bleu(20, 60, 130);
const QColor Blanc(255, 255, 255);
} // namespace

TEST(CalculerPositionLegende, NeufPlacesEtLignesRepliees)
{
    struct Cas
    {
        TAlignment h;
        TAlignmentV v;
        bool retour;
        TPositionLegende attendu;
    };
    const QSize texte(40, 13), panneau(185, 41);
    const Cas cas[] = {
        {taLeftJustify, avTop, false, {QRect(2, 2, 40, 13), Qt::AlignLeft}},
        {taCenter, avTop, false, {QRect(72, 2, 40, 13), Qt::AlignLeft}},
        {taRightJustify, avTop, false, {QRect(143, 2, 40, 13), Qt::AlignLeft}},
        {taLeftJustify, avCenter, false, {QRect(2, 14, 40, 13), Qt::AlignLeft}},
        {taCenter, avCenter, false, {QRect(72, 14, 40, 13), Qt::AlignLeft}},
        {taRightJustify, avBottom, false, {QRect(143, 26, 40, 13), Qt::AlignLeft}},
        {taCenter, avBottom, true, {QRect(72, 26, 40, 13), Qt::AlignHCenter}},
        {taRightJustify, avCenter, true, {QRect(143, 14, 40, 13), Qt::AlignRight}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CalculerPositionLegende(texte, panneau, c.h, c.v, c.retour), c.attendu) << c.h << " " << c.v;
    // A caption wider than the panel starts left of it when centred.
    EXPECT_EQ(CalculerPositionLegende(QSize(200, 13), panneau, taCenter, avCenter, false).Bloc.left(), -7);
}

TEST(Fond, ProprietesParDefaut)
{
    TFond fond;
    EXPECT_EQ(fond.size(), QSize(185, 41));
    EXPECT_EQ(fond.ColorStep(), 32);
    EXPECT_EQ(fond.Alignment(), taCenter);
    EXPECT_EQ(fond.AlignmentV(), avCenter);
    EXPECT_EQ(fond.ColorDirection(), fdLeftToRight);
    EXPECT_FALSE(fond.ColorTo().isValid());
    EXPECT_EQ(fond.Color(), clBtnFace);
    fond.setAdjustLeft(-7);
    EXPECT_EQ(fond.AdjustLeft(), 7);
}

TEST(Fond, FondUniOuDegrade)
{
    QWidget parent;
    DefinirCouleurControle(&parent, Bleu);
    auto* fond = new TFond(&parent);
    fond->resize(100, 30);
    // Without a second colour: the parent's colour, plain.
    QImage image = Image(fond);
    EXPECT_EQ(fond->Color(), Bleu);
    for (const QPoint p : {QPoint(0, 0), QPoint(50, 15), QPoint(99, 29)})
        EXPECT_EQ(image.pixelColor(p), Bleu);

    fond->setColor(Blanc);
    fond->setColorTo(Bleu);
    image = Image(fond);
    EXPECT_EQ(image.pixelColor(0, 15), Blanc);
    EXPECT_NE(image.pixelColor(50, 15), Blanc);
    EXPECT_EQ(image.pixelColor(0, 0), image.pixelColor(0, 29)); // left to right: columns are plain
    EXPECT_EQ(image.pixelColor(99, 15),
              CalculerBandesDegrade(fond->rect(), Blanc, Bleu, fdLeftToRight, false).last().Couleur);

    // Mirrored: the start colour at both edges, the end colour in the middle.
    fond->setColorCenter(true);
    image = Image(fond);
    EXPECT_EQ(image.pixelColor(0, 15), Blanc);
    EXPECT_EQ(image.pixelColor(99, 15), Blanc);
    EXPECT_EQ(image.pixelColor(49, 15), Bleu);

    fond->setColorCenter(false);
    fond->setColorDirection(fdBottomToTop);
    image = Image(fond);
    EXPECT_EQ(image.pixelColor(50, 0), Bleu);
    EXPECT_EQ(image.pixelColor(0, 0), image.pixelColor(99, 0));

    // A lowered bevel: shadow on the top and left, highlight at the bottom and right.
    fond->setBevelInner(bvLowered);
    image = Image(fond);
    EXPECT_EQ(image.pixelColor(50, 0), clBtnShadow);
    EXPECT_EQ(image.pixelColor(0, 15), clBtnShadow);
    EXPECT_EQ(image.pixelColor(50, 29), clBtnHighlight);
    EXPECT_EQ(image.pixelColor(99, 15), clBtnHighlight);
}

TEST(Fond, Legende)
{
    TFond fond;
    fond.resize(185, 41);
    fond.setColor(Blanc);
    QImage image = Image(&fond);
    EXPECT_FALSE(ContientCouleur(image, fond.rect(), QColor(Qt::black), 120));
    fond.setCaption(QStringLiteral("Totaux du mois"));
    fond.setAlignment(taLeftJustify);
    fond.setAlignmentV(avTop);
    image = Image(&fond);
    EXPECT_TRUE(ContientCouleur(image, QRect(2, 2, 40, 14), QColor(Qt::black), 60));
    EXPECT_FALSE(ContientCouleur(image, QRect(100, 20, 85, 21), QColor(Qt::black), 120));
    fond.setAlignment(taRightJustify);
    fond.setAlignmentV(avBottom);
    image = Image(&fond);
    EXPECT_FALSE(ContientCouleur(image, QRect(0, 0, 60, 20), QColor(Qt::black), 120));
    EXPECT_TRUE(ContientCouleur(image, QRect(120, 24, 63, 15), QColor(Qt::black), 60));

    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&fond);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->text(QAccessible::Name), QStringLiteral("Totaux du mois"));
}

TEST(Fond, CentreSonPremierEnfantVisibleNonAligne)
{
    // Qt sends resize events to shown widgets only (a hidden one gets its last one when shown): the
    // panels are shown once built, as a window is.
    TFond barre;
    barre.resize(300, 37);
    barre.setAlignCenter(true);
    auto* aligne = new QWidget(&barre);
    aligne->resize(50, 10);
    DefinirAlign(aligne, alTop);
    auto* cache = new QWidget(&barre);
    cache->resize(20, 20);
    cache->hide();
    auto* boutons = new TFond(&barre);
    boutons->resize(149, 29);
    auto* suivant = new QWidget(&barre);
    suivant->setGeometry(1, 1, 10, 10);
    barre.show();

    barre.resize(400, 47);
    EXPECT_EQ(boutons->pos(), QPoint((400 - 149) / 2, (47 - 29) / 2));
    EXPECT_EQ(suivant->pos(), QPoint(1, 1)); // only the first one is centred
    EXPECT_EQ(aligne->geometry(), QRect(0, 0, 400, 10));

    // Smaller than its child: the child at 0, 0.
    barre.resize(100, 20);
    EXPECT_EQ(boutons->pos(), QPoint(0, 0));

    // A panel hidden or shown inside re-centres the content.
    barre.resize(400, 47);
    boutons->hide();
    EXPECT_EQ(suivant->pos(), QPoint((400 - 10) / 2, (47 - 10) / 2));
    cache->show();
    suivant->move(1, 1);
    boutons->show();
    EXPECT_EQ(cache->pos(), QPoint((400 - 20) / 2, (47 - 20) / 2));
}

TEST(Fond, TailleAutomatiqueEtCentrageDansLaBarre)
{
    TFond barre;
    barre.resize(158, 37);
    barre.setAlignCenter(true);
    auto* fond2 = new TFond(&barre);
    auto* a = new QWidget(fond2);
    a->setGeometry(0, 0, 73, 29);
    auto* b = new QWidget(fond2);
    b->setGeometry(76, 0, 73, 29);
    fond2->setAutoSize(true);
    barre.show();
    EXPECT_EQ(fond2->size(), QSize(149, 29));
    EXPECT_EQ(fond2->pos(), QPoint(4, 4));
    b->hide();
    EXPECT_EQ(fond2->size(), QSize(73, 29));
    EXPECT_EQ(fond2->pos(), QPoint(42, 4));
    auto* c = new QWidget(fond2);
    c->setGeometry(0, 0, 100, 33);
    c->show();
    EXPECT_EQ(fond2->size(), QSize(100, 33));
}

TEST(Alignement, OrdreDesCotesEtEncarts)
{
    TFond fond;
    fond.resize(200, 100);
    fond.setAdjustLeft(5);
    fond.setAdjustTop(-3);
    fond.setAdjustRight(5);
    fond.setAdjustBottom(2);
    auto creer = [&](TAlign align, QRect geometrie) {
        auto* w = new QWidget(&fond);
        w->setGeometry(geometrie);
        DefinirAlign(w, align);
        return w;
    };
    // Tops go by their top edge: the second one aligned, lower than the first one placed, goes under it.
    QWidget* client = creer(alClient, QRect(0, 0, 1, 1));
    QWidget* haut1 = creer(alTop, QRect(0, 50, 10, 10));
    QWidget* haut2 = creer(alTop, QRect(0, 10, 10, 20));
    QWidget* bas = creer(alBottom, QRect(0, 0, 10, 15));
    QWidget* gauche = creer(alLeft, QRect(0, 0, 30, 10));
    QWidget* droite = creer(alRight, QRect(0, 0, 40, 10));
    fond.show();
    EXPECT_EQ(haut1->geometry(), QRect(5, 3, 190, 10));
    EXPECT_EQ(haut2->geometry(), QRect(5, 13, 190, 20));
    EXPECT_EQ(bas->geometry(), QRect(5, 83, 190, 15));
    EXPECT_EQ(gauche->geometry(), QRect(5, 33, 30, 50));
    EXPECT_EQ(droite->geometry(), QRect(155, 33, 40, 50));
    EXPECT_EQ(client->geometry(), QRect(35, 33, 120, 50));

    // Hiding an aligned control gives its room to the others; a resize of the parent follows.
    haut2->hide();
    EXPECT_EQ(client->geometry(), QRect(35, 13, 120, 70));
    fond.resize(300, 100);
    EXPECT_EQ(client->geometry(), QRect(35, 13, 220, 70));
    EXPECT_EQ(droite->geometry(), QRect(255, 13, 40, 70));

    // On any other widget, the whole of it.
    QWidget fenetre;
    fenetre.resize(158, 88);
    auto* barre = new QWidget(&fenetre);
    barre->resize(10, 37);
    DefinirAlign(barre, alBottom);
    fenetre.show();
    EXPECT_EQ(barre->geometry(), QRect(0, 51, 158, 37));
    fenetre.resize(158, 141);
    QCoreApplication::processEvents(); // a window's new size comes back from the window system
    EXPECT_EQ(barre->geometry(), QRect(0, 104, 158, 37));
}
