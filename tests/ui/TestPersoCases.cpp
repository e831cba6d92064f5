/*
 * Tests the owner-drawn check box and radio button: sizing to the caption, hover colour and
 * underline, clicks on the caption, drawing, opacity, accessibility and a saved preview. Each test
 * builds its own control window through Fond or CreerFenetreControles and adds controls as its
 * children. It drives them with synthetic mouse events or state setters, then checks sizes, fonts,
 * signals or pixels of a rendered Image. Pixel checks compare against the system colour constants,
 * at offsets taken from the rectangle DisposerCase returns, so they follow that layout.
 */
#include "AideControles.h"
#include "CouleursSysteme.h"
#include "GeometrieGroupes.h"
#include "PersoCases.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Pixels whose grey level lies in [minimum, maximum): a caption's black ink is below 100, the grey
// ink of a disabled caption between 100 and 200.
int CompterEncre(const QImage& image, const QRect& zone, int minimum = 0, int maximum = 100)
{
    // The zone is clipped to the image first, so a rectangle that runs past the control, such as
    // the 60-pixel-high strip below the first caption line, never reads outside the picture.
    const QRect r = zone.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) >= minimum && qGray(image.pixel(x, y)) < maximum ? 1 : 0;
    return n;
}

// A press and a release at the same point, which the button takes as one click at that position.
void CliquerEn(QWidget* w, QPoint pos)
{
    EnvoyerSouris(w, QEvent::MouseButtonPress, pos);
    EnvoyerSouris(w, QEvent::MouseButtonRelease, pos);
}

// Each test gets its own 300 by 200 window, freed when the pointer leaves scope.
std::unique_ptr<QWidget> Fond()
{
    return std::unique_ptr<QWidget>(CreerFenetreControles(QSize(300, 200)));
}
} // namespace

TEST(PersoCases, TailleAutomatiqueALaLegende)
{
    auto fond = Fond();
    const QFontMetrics fm(fond->font());
    const QString longue = QStringLiteral("Vérifier les mises à jour au démarrage du programme");
    struct TCas
    {
        const char* Nom;
        bool MultiLine;
        QString Legende;
        int LargeurAvant;
        QSize Attendue;
    };
    // A one-line caption gives a width of 20 plus the text width and a height of the font height
    // plus 4. For several lines the width stays at 90 and the text wraps in 90 - 20 = 70 pixels.
    const QList<TCas> cas = {
        {"one line: 20 pixels wider than its text", false, QStringLiteral("Aller / Retour"), 200,
         QSize(20 + fm.size(0, QStringLiteral("Aller / Retour")).width(), fm.height() + 4)},
        {"the mnemonic is not measured", false, QStringLiteral("&Moto"), 200,
         QSize(20 + fm.size(Qt::TextShowMnemonic, QStringLiteral("&Moto")).width(), fm.height() + 4)},
        {"several lines: width kept, height of the wrapped text", true, longue, 90,
         QSize(90, fm.boundingRect(QRect(0, 0, 70, 0), Qt::TextWordWrap, longue).height() + 4)},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Every case runs for both controls, so both must apply the same sizing rule.
        for (bool radio : {false, true}) {
            std::unique_ptr<QAbstractButton> bouton;
            if (radio) {
                auto* r = new TPersoRadioButton(fond.get());
                r->resize(c.LargeurAvant, 30);
                r->SetMultiLine(c.MultiLine);
                // The radio gets its caption before AutoSize and must keep its size, then size
                // itself as soon as AutoSize is switched on.
                r->SetCaption(c.Legende);
                EXPECT_EQ(r->size(), QSize(c.LargeurAvant, 30)) << "no AutoSize, no sizing";
                r->SetAutoSize(true);
                bouton.reset(r);
            } else {
                auto* b = new TPersoCheckBox(fond.get());
                b->resize(c.LargeurAvant, 30);
                b->SetMultiLine(c.MultiLine);
                // The check box gets AutoSize first, so here the caption change itself must
                // trigger the sizing.
                b->SetAutoSize(true);
                b->SetCaption(c.Legende);
                bouton.reset(b);
            }
            EXPECT_EQ(bouton->size(), c.Attendue) << (radio ? "radio" : "check box");
        }
    }
    // A change of font sizes it again.
    TPersoCheckBox caseGras(QStringLiteral("Aller / Retour"), fond.get());
    // The box starts sized for the normal font; a bold font is wider, so an unchanged width would
    // fail the check.
    caseGras.SetAutoSize(true);
    QFont gras = caseGras.font();
    gras.setBold(true);
    caseGras.setFont(gras);
    EXPECT_EQ(caseGras.width(), 20 + QFontMetrics(gras).size(0, QStringLiteral("Aller / Retour")).width());
}

TEST(PersoCases, SurvolColoreEtSouligneLaLegendePuisRendLaPoliceDuParent)
{
    struct TCas
    {
        bool HotTrack;
        bool HotTrackLink;
        bool Colore;
        bool Souligne;
    };
    // HotTrackLink only underlines together with HotTrack; on its own, as in the third case, it
    // gives neither colour nor underline.
    const TCas cas[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, false}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(testing::Message() << "HotTrack " << c.HotTrack << " HotTrackLink " << c.HotTrackLink);
        auto fond = Fond();
        TPersoCheckBox caseACocher(QStringLiteral("Déplacement"), fond.get());
        caseACocher.SetHotTrack(c.HotTrack);
        caseACocher.SetHotTrackLink(c.HotTrackLink);
        EXPECT_EQ(caseACocher.HotTrackColor(), clHighlight);
        EntrerSouris(&caseACocher);
        EXPECT_EQ(CouleurPoliceControle(&caseACocher) == clHighlight, c.Colore);
        EXPECT_EQ(caseACocher.font().underline(), c.Souligne);
        QuitterSouris(&caseACocher);
        // Leaving restores the normal text colour whatever the flags were.
        EXPECT_EQ(CouleurPoliceControle(&caseACocher), clWindowText);
        EXPECT_FALSE(caseACocher.font().underline());
        // The font is the parent's again: a later change of the window's font reaches it.
        EXPECT_FALSE(caseACocher.testAttribute(Qt::WA_SetFont));
        QFont grande = fond->font();
        grande.setPointSize(12);
        fond->setFont(grande);
        EXPECT_EQ(caseACocher.font().pointSize(), 12);
    }
}

TEST(PersoCases, UnClicSurLaLegendeCocheCommeSurLaCase)
{
    auto fond = Fond();
    TPersoCheckBox caseACocher(QStringLiteral("Moto"), fond.get());
    caseACocher.setGeometry(0, 0, 200, 17);
    TPersoRadioButton radio(QStringLiteral("Autre véhicule"), fond.get());
    radio.setGeometry(0, 30, 200, 17);
    int bascules = 0;
    // Counts every toggle, from clicks and from code alike.
    QObject::connect(&caseACocher, &QAbstractButton::toggled, [&] { ++bascules; });
    // (150, 8) lies on the caption, well right of the box; (5, 5) lies on the box. Both must
    // toggle.
    CliquerEn(&caseACocher, QPoint(150, 8));
    EXPECT_TRUE(caseACocher.isChecked());
    CliquerEn(&caseACocher, QPoint(5, 5));
    EXPECT_FALSE(caseACocher.isChecked());
    // From code too a change of state is the control's click.
    caseACocher.setChecked(true);
    // Two clicks plus one setChecked give 3 toggles.
    EXPECT_EQ(bascules, 3);
    // (190, 15) is near the far corner of the 200 by 17 radio, still inside its caption area.
    CliquerEn(&radio, QPoint(190, 15));
    EXPECT_TRUE(radio.isChecked());
}

TEST(PersoCases, DessinDeLaCaseDuRondEtDeLaLegendeEnHaut)
{
    struct TCas
    {
        bool Radio;
        bool Coche;
        bool Actif;
    };
    // Checked, unchecked and disabled-checked, for the box and for the radio.
    const TCas cas[] = {{false, true, true}, {false, false, true}, {false, true, false},
                        {true, true, true},  {true, false, true},  {true, true, false}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(testing::Message() << "radio " << c.Radio << " coché " << c.Coche << " actif " << c.Actif);
        auto fond = Fond();
        std::unique_ptr<QAbstractButton> bouton;
        if (c.Radio)
            bouton.reset(new TPersoRadioButton(QStringLiteral("Aller / Retour"), fond.get()));
        else
            bouton.reset(new TPersoCheckBox(QStringLiteral("Aller / Retour"), fond.get()));
        bouton->setGeometry(0, 0, 150, 60);
        bouton->setChecked(c.Coche);
        bouton->setEnabled(c.Actif);
        const QImage image = Image(bouton.get());
        const QFontMetrics fm(bouton->font());
        const TDispositionCase d = DisposerCase(bouton->size(), fm.height(), false);
        const QPoint o = d.Indicateur.topLeft();
        // An enabled control shows a window-coloured well and black ink; a disabled one shows a
        // button-face well and grey ink.
        const QColor puits = c.Actif ? clWindow : clBtnFace;
        const QColor encre = c.Actif ? clWindowText : clGrayText;
        if (c.Radio) {
            // (6, 6) is the centre dot; (6, 2) lies inside the ring but above the dot, so it
            // always shows the well.
            EXPECT_EQ(image.pixelColor(o + QPoint(6, 6)), c.Coche ? encre : puits);
            EXPECT_EQ(image.pixelColor(o + QPoint(6, 2)), puits);
        } else {
            // The well, its sunken edge, and the tick's lowest column.
            EXPECT_EQ(image.pixelColor(o + QPoint(3, 3)), puits);
            // The left edge carries the shadow and the right edge the highlight, giving the sunken
            // look.
            EXPECT_EQ(image.pixelColor(o + QPoint(0, 5)), clBtnShadow);
            EXPECT_EQ(image.pixelColor(o + QPoint(12, 5)), clBtnHighlight);
            EXPECT_EQ(image.pixelColor(o + QPoint(5, 8)), c.Coche ? encre : puits);
        }
        // The caption is at the top, beside the glyph; a disabled one is grey.
        const QRect premiereLigne(GaucheTexteCase, 0, 140 - GaucheTexteCase, fm.height() + 2);
        if (c.Actif) {
            EXPECT_GT(CompterEncre(image, premiereLigne), 10);
        } else {
            // A disabled caption has no pixel darker than grey 100, yet more than 10 pixels in the
            // grey band [100, 200).
            EXPECT_EQ(CompterEncre(image, premiereLigne), 0);
            EXPECT_GT(CompterEncre(image, premiereLigne, 100, 200), 10);
        }
        // Nothing dark below the first line, so the caption sits at the top and is not centred in
        // the 60-pixel height.
        EXPECT_EQ(CompterEncre(image, QRect(GaucheTexteCase, fm.height() + 3, 130, 60)), 0);
    }
}

TEST(PersoCases, LaCaseEstOpaqueLeRondTransparent)
{
    auto fond = Fond();
    QPalette rouge = fond->palette();
    rouge.setColor(QPalette::Window, QColor(200, 0, 0));
    fond->setPalette(rouge);
    // A green panel behind both controls.
    QWidget decor(fond.get());
    decor.setGeometry(0, 0, 300, 100);
    QPalette vert = decor.palette();
    vert.setColor(QPalette::Window, QColor(0, 160, 0));
    decor.setPalette(vert);
    decor.setAutoFillBackground(true);
    TPersoCheckBox caseACocher(QStringLiteral("Moto"), fond.get());
    caseACocher.setGeometry(0, 0, 200, 20);
    TPersoRadioButton radio(QStringLiteral("Moto"), fond.get());
    radio.setGeometry(0, 40, 200, 20);
    const QImage image = Image(fond.get());
    // At (180, 10) the check box shows the window's red over the green panel, so it fills its own
    // background; at (180, 50) the panel's green shows through the radio.
    EXPECT_EQ(image.pixelColor(180, 10), QColor(200, 0, 0));
    EXPECT_EQ(image.pixelColor(180, 50), QColor(0, 160, 0));
}

TEST(PersoCases, VisiblesALAccessibilite)
{
    auto fond = Fond();
    TPersoCheckBox caseACocher(QStringLiteral("Aller / &Retour"), fond.get());
    caseACocher.setChecked(true);
    TPersoRadioButton radio(QStringLiteral("Autre véhicule"), fond.get());
    radio.setEnabled(false);
    struct TCas
    {
        QWidget* Controle;
        QAccessible::Role Role;
        QString Nom;
        bool Coche;
        bool Inactif;
    };
    // The accessible name drops the mnemonic "&".
    const TCas cas[] = {
        {&caseACocher, QAccessible::CheckBox, QStringLiteral("Aller / Retour"), true, false},
        {&radio, QAccessible::RadioButton, QStringLiteral("Autre véhicule"), false, true},
    };
    for (const TCas& c : cas) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(c.Controle);
        ASSERT_NE(interface, nullptr);
        EXPECT_EQ(interface->role(), c.Role);
        EXPECT_EQ(interface->text(QAccessible::Name), c.Nom);
        EXPECT_EQ(bool(interface->state().checked), c.Coche);
        EXPECT_EQ(bool(interface->state().disabled), c.Inactif);
    }
}

TEST(PersoCases, Apercu)
{
    std::unique_ptr<QWidget> fond(CreerFenetreControles(QSize(330, 150)));
    // Each control sized to its caption, in the states the windows show.
    const struct
    {
        bool Radio;
        const char* Legende;
        int X, Y;
        bool Coche, Actif, Survole;
    } controles[] = {
        {false, "Aller / Retour", 10, 10, true, true, false},
        {false, "Moto", 10, 35, false, true, false},
        {false, "Verrouiller le taux", 10, 60, true, false, false},
        {false, "Survolée", 10, 85, false, true, true},
        {true, "Véhicule personnel", 170, 10, true, true, false},
        {true, "Autre véhicule", 170, 35, false, true, false},
        {true, "Inactif", 170, 60, true, false, false},
    };
    for (const auto& c : controles) {
        const QString legende = QString::fromUtf8(c.Legende);
        QAbstractButton* bouton = nullptr;
        if (c.Radio) {
            auto* r = new TPersoRadioButton(legende, fond.get());
            r->SetAutoSize(true);
            bouton = r;
        } else {
            auto* b = new TPersoCheckBox(legende, fond.get());
            b->SetAutoSize(true);
            b->SetHotTrack(c.Survole);
            bouton = b;
        }
        bouton->move(c.X, c.Y);
        bouton->setChecked(c.Coche);
        bouton->setEnabled(c.Actif);
        if (c.Survole)
            EntrerSouris(bouton);
    }
    // The multi-line box keeps its 140-pixel width and grows in height for the wrapped caption.
    auto* plusieurs =
        new TPersoCheckBox(QStringLiteral("Afficher le nombre de kilomètres parcourus dans l'année"), fond.get());
    plusieurs->setGeometry(170, 85, 140, 20);
    plusieurs->SetMultiLine(true);
    plusieurs->SetAutoSize(true);
    plusieurs->setChecked(true);
    // The window is activated before the picture is saved, so it is drawn as an active window.
    ActiverFenetre(fond.get());
    EnregistrerApercu(fond.get(), QStringLiteral("cases"));
    // The hovered caption in the hover colour.
    EXPECT_TRUE(ContientCouleur(Image(fond.get()), QRect(27, 85, 60, 15), clHighlight, 40));
}
