#include "AideControles.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "SelectPopup.h"

#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace
{
class TBoutonDerive : public TFocusBtn
{
public:
    using TFocusBtn::TFocusBtn;
};

/// Opens the menu under the control; `pendant` runs while it is open, then an item is chosen
/// (Enter on it) and the events are noted in order.
struct TOuverture
{
    QStringList Evenements;
    QPoint PositionMenu;
};

TOuverture Ouvrir(TSelectPopup& menu, QWidget* controle, const std::function<void()>& pendant = {})
{
    TOuverture resultat;
    menu.clear();
    QAction* action = menu.addAction(QStringLiteral("Exporter les frais vers Excel"));
    QObject::connect(action, &QAction::triggered, [&]() { resultat.Evenements << QStringLiteral("action"); });
    const auto fermeture =
        QObject::connect(&menu, &TSelectPopup::OnClose, [&]() { resultat.Evenements << QStringLiteral("fermeture"); });
    QTimer::singleShot(0, [&]() {
        resultat.PositionMenu = menu.pos();
        if (pendant)
            pendant();
        menu.setActiveAction(action);
        EnvoyerTouche(&menu, QEvent::KeyPress, Qt::Key_Return);
    });
    menu.SelectPopup(controle);
    QObject::disconnect(fermeture);
    return resultat;
}
} // namespace

TEST(SelectPopup, BoutonsOuvrantsEtFermeture)
{
    // Away from the screen's left edge, where a menu would be pushed back in.
    QWidget fenetre;
    fenetre.setGeometry(300, 200, 400, 300);
    auto* focus = new TFocusBtn(QStringLiteral("Exporter"), &fenetre);
    focus->move(20, 30);
    auto* plat = new TFlatBitBtn(QStringLiteral("Exporter"), &fenetre);
    plat->move(120, 30);
    plat->setFlat(true);
    auto* rapide = new QToolButton(&fenetre);
    rapide->move(220, 30);
    rapide->setAutoRaise(true);
    auto* derive = new TBoutonDerive(QStringLiteral("Ajouter"), &fenetre);
    derive->move(20, 80);
    ActiverFenetre(&fenetre);
    TSelectPopup menu(&fenetre);

    // The menu drops under the button; on closing, the button loses its hover look, then OnClose,
    // then the chosen item's action.
    EntrerSouris(focus);
    TOuverture o = Ouvrir(menu, focus, [&]() { EXPECT_EQ(menu.FocusBtn(), focus); });
    EXPECT_EQ(o.Evenements, (QStringList{QStringLiteral("fermeture"), QStringLiteral("action")}));
    EXPECT_EQ(o.PositionMenu, focus->mapToGlobal(QPoint(0, focus->height())));
    EXPECT_FALSE(focus->Entered());

    // A flat button stays raised while its menu is open, and is flat again afterwards.
    bool platPendant = true;
    o = Ouvrir(menu, plat, [&]() { platPendant = plat->Flat(); });
    EXPECT_FALSE(platPendant);
    EXPECT_TRUE(plat->Flat());
    EXPECT_EQ(menu.FlatBitBtn(), plat);
    EXPECT_EQ(menu.FocusBtn(), nullptr);

    bool leveePendant = true;
    o = Ouvrir(menu, rapide, [&]() { leveePendant = rapide->autoRaise(); });
    EXPECT_FALSE(leveePendant);
    EXPECT_TRUE(rapide->autoRaise());
    EXPECT_EQ(menu.SpeedButton(), rapide);

    // A class derived from an own button pops the menu but is not remembered.
    o = Ouvrir(menu, derive);
    EXPECT_EQ(o.Evenements, (QStringList{QStringLiteral("fermeture"), QStringLiteral("action")}));
    EXPECT_EQ(menu.FocusBtn(), nullptr);
    EXPECT_EQ(menu.FlatBitBtn(), nullptr);
    EXPECT_EQ(menu.SpeedButton(), nullptr);

    // Right-aligned: the menu ends at the button's right edge.
    menu.setAlignment(paRight);
    o = Ouvrir(menu, focus);
    EXPECT_EQ(o.PositionMenu,
              focus->mapToGlobal(QPoint(focus->width(), focus->height())) - QPoint(menu.sizeHint().width(), 0));
}
