#include "AideControles.h"
#include "CouleursSysteme.h"
#include "DessinControles.h"
#include "FlatBitBtn.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
const QColor CouleurParent(215, 230, 242);

/// Notes the pressed state at each painting.
class TBoutonObserve : public TFlatBitBtn
{
public:
    using TFlatBitBtn::TFlatBitBtn;
    QList<bool> EtatsPeints;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        EtatsPeints << IsDown();
        TFlatBitBtn::paintEvent(e);
    }
};

class FlatBitBtn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DefinirCouleurControle(&fenetre, CouleurParent);
        fenetre.resize(200, 100);
        bouton = new TBoutonObserve(QStringLiteral("Exporter"), &fenetre);
        bouton->move(10, 10);
        zone = new QLineEdit(&fenetre);
        zone->move(10, 60);
        QObject::connect(bouton, &QAbstractButton::clicked, [this]() { ++clics; });
        ActiverFenetre(&fenetre);
        zone->setFocus();
    }

    // Ends the 150 ms pressed look without waiting for it.
    void TerminerFlash()
    {
        if (auto* minuterie = bouton->findChild<QTimer*>())
            minuterie->start(0);
        for (int i = 0; i < 100 && bouton->FlashEnCours(); ++i)
            QCoreApplication::processEvents();
    }

    QWidget fenetre;
    TBoutonObserve* bouton = nullptr;
    QLineEdit* zone = nullptr;
    int clics = 0;
};
} // namespace

TEST_F(FlatBitBtn, ClicParCodeOuClavierMontreLAppuiUnInstant)
{
    EXPECT_FALSE(bouton->Flat());
    EXPECT_FALSE(bouton->RaiseOnFocus());
    bouton->EtatsPeints.clear();
    bouton->click();
    EXPECT_EQ(clics, 1);
    // Drawn pressed at once, then released: one pressed drawing, the flash still under way.
    EXPECT_EQ(bouton->EtatsPeints, QList<bool>{true});
    EXPECT_FALSE(bouton->IsDown());
    EXPECT_TRUE(bouton->FlashEnCours());
    // A second click during the flash makes no second timer.
    bouton->click();
    EXPECT_EQ(bouton->findChildren<QTimer*>().size(), 1);
    TerminerFlash();
    EXPECT_FALSE(bouton->FlashEnCours());

    // From the keyboard: the same.
    bouton->setFocus();
    EnvoyerTouche(bouton, QEvent::KeyPress, Qt::Key_Space);
    EnvoyerTouche(bouton, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(clics, 3);
    EXPECT_TRUE(bouton->FlashEnCours());
    TerminerFlash();
}

TEST_F(FlatBitBtn, ClicALaSourisSansFlash)
{
    EntrerSouris(bouton);
    bouton->EtatsPeints.clear();
    EnvoyerSouris(bouton, QEvent::MouseButtonPress, bouton->rect().center());
    // The button redraws itself at once when pressed: that drawing shows the press and ends it.
    EXPECT_EQ(bouton->EtatsPeints, QList<bool>{true});
    EXPECT_FALSE(bouton->IsDown());
    EnvoyerSouris(bouton, QEvent::MouseButtonRelease, bouton->rect().center());
    EXPECT_EQ(clics, 1);
    EXPECT_FALSE(bouton->IsDown());
    EXPECT_FALSE(bouton->FlashEnCours());
    // The mouse leaving forgets the press.
    bouton->setUpdatesEnabled(false);
    EnvoyerSouris(bouton, QEvent::MouseButtonPress, bouton->rect().center());
    EXPECT_TRUE(bouton->IsDown());
    QuitterSouris(bouton);
    EXPECT_FALSE(bouton->IsDown());
    EXPECT_FALSE(bouton->Entered());
    bouton->setUpdatesEnabled(true);
}

TEST_F(FlatBitBtn, CadresPlatsSurvolEtAppui)
{
    // Not flat: the classic raised bevel.
    QImage image = Image(bouton);
    EXPECT_EQ(image.pixelColor(0, 12), clBtnHighlight);
    EXPECT_EQ(image.pixelColor(74, 12), cl3DDkShadow);

    // Flat, mouse elsewhere: the bevel hidden under 3 pixels of the parent's colour.
    bouton->setFlat(true);
    image = Image(bouton);
    for (int x : {0, 1, 2, 72, 73, 74})
        EXPECT_EQ(image.pixelColor(x, 12), CouleurParent) << x;
    EXPECT_EQ(image.pixelColor(30, 0), CouleurParent);
    EXPECT_EQ(image.pixelColor(30, 24), CouleurParent);

    // A default button that has not the focus gets a grey outline inside.
    bouton->setDefault(true);
    image = Image(bouton);
    EXPECT_EQ(image.pixelColor(3, 12), clBtnShadow);
    bouton->setDefault(false);

    // Hovered: raised (highlight at the top and left, shadow at the bottom and right).
    EntrerSouris(bouton);
    image = Image(bouton);
    EXPECT_EQ(image.pixelColor(0, 12), clBtnHighlight);
    EXPECT_EQ(image.pixelColor(30, 0), clBtnHighlight);
    EXPECT_EQ(image.pixelColor(74, 12), clBtnShadow);
    EXPECT_EQ(image.pixelColor(1, 12), CouleurParent);
    EXPECT_EQ(image.pixelColor(2, 12), CouleurParent);

    // Pressed: sunken, drawn once (the press is held undrawn until the picture is taken).
    bouton->setUpdatesEnabled(false);
    EnvoyerSouris(bouton, QEvent::MouseButtonPress, bouton->rect().center());
    bouton->setUpdatesEnabled(true);
    ASSERT_TRUE(bouton->IsDown());
    image = Image(bouton);
    EXPECT_EQ(image.pixelColor(0, 12), clBtnShadow);
    EXPECT_EQ(image.pixelColor(74, 12), clBtnHighlight);
    EXPECT_FALSE(bouton->IsDown());
    EnvoyerSouris(bouton, QEvent::MouseButtonRelease, bouton->rect().center());

    // Raised while focused with RaiseOnFocus.
    QuitterSouris(bouton);
    bouton->setRaiseOnFocus(true);
    bouton->setFocus();
    image = Image(bouton);
    EXPECT_EQ(image.pixelColor(0, 12), clBtnHighlight);
    EXPECT_EQ(image.pixelColor(74, 12), clBtnShadow);
}

TEST_F(FlatBitBtn, AccessibleCommeUnBoutonDeQt)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(bouton);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->role(), QAccessible::Button);
    EXPECT_EQ(interface->text(QAccessible::Name), QStringLiteral("Exporter"));
}

// A toolbar button for the keyboard is a tab stop that a click does not focus, pressed by Space and
// Enter, raised while focused; with a drop-down menu, Down and the Menu key press it too and the menu it
// opens from the keyboard starts on its first item.
TEST_F(FlatBitBtn, BoutonDeBarreAuClavier)
{
    BoutonOutilAuClavier(bouton);
    bouton->setFlat(true);
    EXPECT_EQ(bouton->focusPolicy(), Qt::TabFocus);
    Cliquer(bouton);
    QuitterSouris(bouton);
    EXPECT_TRUE(zone->hasFocus());
    EXPECT_EQ(clics, 1);
    TerminerFlash();

    // Tab from the edit reaches the button, drawn raised with its focus rectangle.
    Taper(zone, Qt::Key_Tab);
    ASSERT_TRUE(bouton->hasFocus());
    const QImage image = Image(bouton);
    EXPECT_EQ(QColor(image.pixel(0, 0)), clBtnHighlight);
    EXPECT_EQ(QColor(image.pixel(image.width() - 1, image.height() - 1)), clBtnShadow);

    struct Cas
    {
        const char* nom;
        int touche;
        bool menuDeroulant;
        int clics;
    };
    const Cas cas[] = {
        {"espace", Qt::Key_Space, false, 1},
        {"entrée", Qt::Key_Return, false, 1},
        {"bas sans menu", Qt::Key_Down, false, 0},
        {"menu sans menu", Qt::Key_Menu, false, 0},
        {"bas", Qt::Key_Down, true, 1},
        {"menu", Qt::Key_Menu, true, 1},
        {"espace avec menu", Qt::Key_Space, true, 1},
    };
    QMenu menu(&fenetre);
    QAction* premier = menu.addAction(QStringLiteral("Premier"));
    menu.addAction(QStringLiteral("Second"));
    QAction* courant = nullptr;
    QObject::connect(bouton, &QAbstractButton::clicked, [&] {
        if (!bouton->MenuDeroulant())
            return;
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                courant = menu.activeAction();
                menu.close();
            });
        });
        menu.exec(bouton->mapToGlobal(QPoint(0, bouton->height())));
    });
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        bouton->setMenuDeroulant(c.menuDeroulant);
        bouton->setFocus(Qt::TabFocusReason);
        clics = 0;
        courant = nullptr;
        Taper(bouton, c.touche);
        EXPECT_EQ(clics, c.clics);
        if (c.menuDeroulant && c.clics) {
            EXPECT_EQ(courant, premier);
        }
        TerminerFlash();
    }
}
