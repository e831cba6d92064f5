// Pop-up menus seen by a screen reader: while open, a menu is the last accessible child of the control
// that opened it, its items named and pressable; it goes when the menu closes.

#include "AccessibiliteControles.h"
#include "AideControles.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "SelectPopup.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace
{
QStringList NomsEnfants(QAccessibleInterface* interface)
{
    QStringList noms;
    for (int i = 0; interface && i < interface->childCount(); ++i)
        if (QAccessibleInterface* enfant = interface->child(i))
            noms << enfant->text(QAccessible::Name);
    return noms;
}

QAccessibleInterface* Enfant(QAccessibleInterface* interface, const QString& nom)
{
    for (int i = 0; interface && i < interface->childCount(); ++i)
        if (QAccessibleInterface* enfant = interface->child(i); enfant && enfant->text(QAccessible::Name) == nom)
            return enfant;
    return nullptr;
}

/// What the accessibility layer shows of the opener while its menu is open.
struct TVueOuverte
{
    int EnfantsFerme = -1;
    int EnfantsOuvert = -1;
    QAccessible::Role RoleDernier = QAccessible::NoRole;
    QObject* ObjetDernier = nullptr;
    bool ParentEstOuvreur = false;
    int IndexDernier = -2;
    bool DeroulePendant = false;
    QStringList Items;
    QStringList SousItems;
    QStringList Actions;
    bool ArbreDepuisApplication = false;
    int EnfantsApres = -1;
    bool VisibleApres = true;
    QStringList Evenements;
    QStringList PendantAppel;
};

/// Opens `menu` from `ouvreur` through `ouvrir`, looks at the tree, then presses `choix` (a path of item
/// names) through the accessibility layer.
TVueOuverte Observer(QMenu& menu, QWidget* ouvreur, const std::function<void()>& ouvrir, const QStringList& choix)
{
    TVueOuverte vue;
    QAccessibleInterface* interfaceOuvreur = QAccessible::queryAccessibleInterface(ouvreur);
    vue.EnfantsFerme = interfaceOuvreur->childCount();
    for (QAction* action : menu.findChildren<QAction*>())
        QObject::connect(action, &QAction::triggered, &menu, [&vue, &menu, action]() {
            vue.Evenements << (menu.isVisible() ? QStringLiteral("ouvert:") : QStringLiteral("ferme:")) +
                                  action->text();
        });
    QTimer::singleShot(0, [&]() {
        QAccessibleInterface* ouvreurOuvert = QAccessible::queryAccessibleInterface(ouvreur);
        vue.EnfantsOuvert = ouvreurOuvert->childCount();
        vue.DeroulePendant = ouvreurOuvert->state().expanded && ouvreurOuvert->state().hasPopup;
        QAccessibleInterface* dernier = ouvreurOuvert->child(ouvreurOuvert->childCount() - 1);
        if (!dernier)
            return menu.hide();
        vue.RoleDernier = dernier->role();
        vue.ObjetDernier = dernier->object();
        vue.ParentEstOuvreur = dernier->parent() == ouvreurOuvert;
        vue.IndexDernier = ouvreurOuvert->indexOfChild(dernier);
        vue.Items = NomsEnfants(dernier);
        // From the window down, as a screen reader walks it.
        QAccessibleInterface* fenetre = QAccessible::queryAccessibleInterface(ouvreur->window());
        std::function<bool(QAccessibleInterface*, int)> trouver = [&](QAccessibleInterface* i, int profondeur) {
            if (!i || profondeur > 12)
                return false;
            if (i->object() == &menu)
                return true;
            for (int k = 0; k < i->childCount(); ++k)
                if (trouver(i->child(k), profondeur + 1))
                    return true;
            return false;
        };
        vue.ArbreDepuisApplication = trouver(fenetre, 0);
        QAccessibleInterface* item = dernier;
        for (qsizetype k = 0; k < choix.size() && item; ++k) {
            item = Enfant(item, choix[k]);
            if (item && k + 1 < choix.size()) {
                // A sub-menu item holds its menu; it opens as the keyboard opens it.
                if (QAccessibleActionInterface* a = item->actionInterface())
                    a->doAction(QAccessibleActionInterface::showMenuAction());
                item = item->child(0);
                vue.SousItems = NomsEnfants(item);
            }
        }
        QAccessibleActionInterface* action = item ? item->actionInterface() : nullptr;
        if (!action)
            return menu.hide();
        vue.Actions = action->actionNames();
        action->doAction(QAccessibleActionInterface::pressAction());
        vue.PendantAppel = vue.Evenements;
    });
    ouvrir();
    vue.EnfantsApres = QAccessible::queryAccessibleInterface(ouvreur)->childCount();
    vue.VisibleApres = menu.isVisible();
    return vue;
}

void RemplirMenu(QMenu& menu)
{
    menu.clear();
    menu.addAction(QStringLiteral("Exporter les frais vers Excel"));
    QMenu* sous = menu.addMenu(QString::fromUtf16(u"Générer l'écriture comptable"));
    sous->addAction(QStringLiteral("CEGID"));
    sous->addAction(QString::fromUtf16(u"Générique"));
    menu.addSeparator();
    menu.addAction(QString::fromUtf16(u"Générer le rapport PDF"));
}
} // namespace

TEST(AccessibiliteMenus, MenuSousSonOuvreurPendantQuIlEstOuvert)
{
    QWidget fenetre;
    fenetre.setGeometry(300, 200, 500, 300);
    auto* focus = new TFocusBtn(QStringLiteral("Exporter"), &fenetre);
    focus->move(20, 30);
    auto* plat = new TFlatBitBtn(QString::fromUtf16(u"Récurrent"), &fenetre);
    plat->move(120, 30);
    auto* rapide = new QToolButton(&fenetre);
    rapide->setText(QStringLiteral("Ajouter"));
    rapide->move(220, 30);
    auto* grille = new QTableView(&fenetre);
    QStandardItemModel modele(3, 2);
    grille->setModel(&modele);
    grille->setGeometry(20, 80, 300, 150);
    ActiverFenetre(&fenetre);
    TSelectPopup menu(&fenetre);
    QMenu clicDroit(&fenetre);

    struct TCas
    {
        const char* Nom;
        QMenu* Menu;
        QWidget* Ouvreur;
        std::function<void()> Ouvrir;
        QStringList Choix;
    };
    const QString excel = QStringLiteral("Exporter les frais vers Excel");
    const QString ecriture = QString::fromUtf16(u"Générer l'écriture comptable");
    const std::vector<TCas> cas = {
        {"TFocusBtn", &menu, focus, [&]() { menu.SelectPopup(focus); }, {excel}},
        {"TFlatBitBtn", &menu, plat, [&]() { menu.SelectPopup(plat); }, {excel}},
        {"QToolButton", &menu, rapide, [&]() { menu.SelectPopup(rapide); }, {ecriture, QStringLiteral("CEGID")}},
        {"grille",
         &clicDroit,
         grille,
         [&]() {
             SignalerMenuOuvert(&clicDroit, grille);
             clicDroit.exec(grille->mapToGlobal(QPoint(30, 30)));
         },
         {excel}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        RemplirMenu(*c.Menu);
        const TVueOuverte vue = Observer(*c.Menu, c.Ouvreur, c.Ouvrir, c.Choix);
        EXPECT_EQ(vue.EnfantsOuvert, vue.EnfantsFerme + 1);
        EXPECT_EQ(vue.RoleDernier, QAccessible::PopupMenu);
        EXPECT_EQ(vue.ObjetDernier, c.Menu);
        EXPECT_TRUE(vue.ParentEstOuvreur);
        EXPECT_EQ(vue.IndexDernier, vue.EnfantsFerme);
        EXPECT_TRUE(vue.DeroulePendant);
        EXPECT_TRUE(vue.ArbreDepuisApplication);
        EXPECT_EQ(vue.Items, (QStringList{excel, ecriture, QString(), QString::fromUtf16(u"Générer le rapport PDF")}));
        if (c.Choix.size() > 1) {
            EXPECT_EQ(vue.SousItems, (QStringList{QStringLiteral("CEGID"), QString::fromUtf16(u"Générique")}));
        }
        EXPECT_EQ(vue.Actions, QStringList{QAccessibleActionInterface::pressAction()});
        // The press returned at once (a screen reader waits for it), then closed the menu before the
        // command ran, as a click does; the menu left the tree.
        EXPECT_EQ(vue.PendantAppel, QStringList());
        EXPECT_EQ(vue.Evenements, QStringList{QStringLiteral("ferme:") + c.Choix.last()});
        EXPECT_FALSE(vue.VisibleApres);
        EXPECT_EQ(vue.EnfantsApres, vue.EnfantsFerme);
        EXPECT_EQ(OuvreurMenu(c.Menu), nullptr);
    }
}

TEST(AccessibiliteMenus, OuvreurDejaConnuAvantLeMenu)
{
    // The bridge may have asked for a control before any menu of ours existed: its interface is
    // replaced on the first opening, and the control is still named as before.
    QWidget fenetre;
    fenetre.setGeometry(300, 200, 300, 200);
    auto* rapide = new QToolButton(&fenetre);
    rapide->setText(QString::fromUtf16(u"Récurrent"));
    ActiverFenetre(&fenetre);
    const QAccessible::Role role = QAccessible::queryAccessibleInterface(rapide)->role();
    TSelectPopup menu(&fenetre);
    menu.addAction(QStringLiteral("Afficher la liste"));
    int enfants = -1;
    QString nom;
    QTimer::singleShot(0, [&]() {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(rapide);
        enfants = i->childCount();
        nom = i->text(QAccessible::Name);
        EXPECT_EQ(i->role(), role);
        menu.hide();
    });
    menu.SelectPopup(rapide);
    EXPECT_EQ(enfants, 1);
    EXPECT_EQ(nom, QString::fromUtf16(u"Récurrent"));
}

TEST(AccessibiliteMenus, BoutonAMenuDeroulantAnnonceSonMenuAvantDeLOuvrir)
{
    // A screen reader tells "has a menu" on the button itself, before any menu is open.
    QWidget fenetre;
    auto* focus = new TFocusBtn(QStringLiteral("Exporter"), &fenetre);
    auto* plat = new TFlatBitBtn(QString::fromUtf16(u"Récurrent"), &fenetre);
    for (QWidget* bouton : {static_cast<QWidget*>(focus), static_cast<QWidget*>(plat)}) {
        SCOPED_TRACE(bouton->metaObject()->className());
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(bouton)->state().hasPopup);
        bouton->setProperty("MenuDeroulant", true);
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(bouton)->state().hasPopup);
    }
}

TEST(AccessibiliteMenus, FenetreSurgissanteSousSonOuvreur)
{
    // Any pop-up window (a calendar under a date field, a list) is listed under the control that opened
    // it while it is shown, with that control as its parent, and leaves the tree as it hides.
    QWidget fenetre;
    fenetre.setGeometry(300, 200, 300, 200);
    auto* champ = new QLineEdit(&fenetre);
    champ->setAccessibleName(QStringLiteral("Date"));
    ActiverFenetre(&fenetre);
    const int avant = QAccessible::queryAccessibleInterface(champ)->childCount();
    QWidget surgissant(champ, Qt::Popup);
    surgissant.setAccessibleName(QStringLiteral("Calendrier"));
    auto* jours = new QTableView(&surgissant);
    QStandardItemModel modele(2, 2);
    jours->setModel(&modele);
    for (int tour = 0; tour < 2; ++tour) {
        SCOPED_TRACE(tour);
        SignalerSurgissantOuvert(&surgissant, champ);
        surgissant.show();
        QAccessibleInterface* ouvreur = QAccessible::queryAccessibleInterface(champ);
        ASSERT_EQ(ouvreur->childCount(), avant + 1);
        QAccessibleInterface* dernier = ouvreur->child(avant);
        ASSERT_NE(dernier, nullptr);
        EXPECT_EQ(dernier->object(), &surgissant);
        EXPECT_EQ(dernier->text(QAccessible::Name), QStringLiteral("Calendrier"));
        EXPECT_EQ(dernier->parent(), ouvreur);
        EXPECT_EQ(ouvreur->indexOfChild(dernier), avant);
        EXPECT_EQ(ouvreur->text(QAccessible::Name), QStringLiteral("Date"));
        EXPECT_TRUE(ouvreur->state().expanded);
        EXPECT_EQ(OuvreurSurgissant(&surgissant), champ);
        // Its contents are reached from there.
        bool table = false;
        for (int i = 0; i < dernier->childCount(); ++i)
            table = table || (dernier->child(i) && dernier->child(i)->object() == jours);
        EXPECT_TRUE(table);
        surgissant.hide();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(champ)->childCount(), avant);
        EXPECT_EQ(OuvreurSurgissant(&surgissant), nullptr);
    }
}

TEST(AccessibiliteMenus, UnItemNAgitQueDansSonMenuOuvertEtUneFois)
{
    // As for the mouse: an item offers its press only while its menu is open, and only when it is enabled
    // and shown. Pressed twice in a row, it runs its command once: the first press closes the menu, as a
    // first click does, and the second finds it closed.
    QWidget fenetre;
    fenetre.setGeometry(300, 200, 300, 200);
    auto* grille = new QTableView(&fenetre);
    grille->setGeometry(10, 10, 250, 150);
    ActiverFenetre(&fenetre);
    QMenu menu(&fenetre);
    QAction* dupliquer = menu.addAction(QStringLiteral("Dupliquer la ligne"));
    QAction* supprimer = menu.addAction(QStringLiteral("Supprimer la ligne"));
    supprimer->setEnabled(false);
    QAction* inserer = menu.addAction(QString::fromUtf16(u"Insérer une ligne"));
    inserer->setVisible(false);
    QStringList commandes;
    for (QAction* action : {dupliquer, supprimer, inserer})
        QObject::connect(action, &QAction::triggered, &fenetre, [&commandes, action] { commandes << action->text(); });
    // The actions the item offers, then its press.
    const auto presser = [&menu](QAction* action) {
        QAccessibleInterface* item = Enfant(QAccessible::queryAccessibleInterface(&menu), action->text());
        EXPECT_NE(item, nullptr) << action->text().toStdString();
        QAccessibleActionInterface* actions = item ? item->actionInterface() : nullptr;
        if (!actions)
            return QStringList{QStringLiteral("?")};
        const QStringList offertes = actions->actionNames();
        actions->doAction(QAccessibleActionInterface::pressAction());
        return offertes;
    };

    for (const bool bloquant : {false, true}) {
        SCOPED_TRACE(bloquant ? "exec" : "popup");
        commandes.clear();
        EXPECT_EQ(presser(dupliquer), QStringList()) << "closed menu";
        QCoreApplication::processEvents();
        EXPECT_EQ(commandes, QStringList());

        QStringList offertes, grises, pendantAppel;
        QTimer::singleShot(0, &fenetre, [&]() {
            grises = presser(supprimer) + presser(inserer);
            offertes = presser(dupliquer);
            offertes += presser(dupliquer);
            pendantAppel = commandes;
        });
        SignalerMenuOuvert(&menu, grille);
        const QPoint ici = grille->mapToGlobal(QPoint(30, 30));
        if (bloquant)
            menu.exec(ici);
        else
            menu.popup(ici);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(grises, QStringList()) << "disabled or hidden items";
        EXPECT_EQ(offertes, QStringList{QAccessibleActionInterface::pressAction()})
            << "the second press finds it closed";
        EXPECT_EQ(pendantAppel, QStringList());
        EXPECT_FALSE(menu.isVisible());
        EXPECT_EQ(commandes, QStringList{QStringLiteral("Dupliquer la ligne")});

        EXPECT_EQ(presser(dupliquer), QStringList()) << "closed again";
        QCoreApplication::processEvents();
        EXPECT_EQ(commandes, QStringList{QStringLiteral("Dupliquer la ligne")});
    }
}
