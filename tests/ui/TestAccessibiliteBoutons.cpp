// Buttons, menus, lists and tabs acted on by a screen reader: the action answers at once and then runs the
// command as a click does (a check button's toggle included), "SetFocus" moves the focus after the call as
// well, and a control that is hidden, disabled or in a window that a modal window holds offers nothing and
// runs nothing, whatever reaches its commands.

#include "AccessibiliteControles.h"
#include "AideAccessibilite.h"
#include "AideControles.h"
#include "ExecutionProtegee.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "GSTabs.h"
#include "Messages.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoUrlLabel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
QAccessibleActionInterface* Actions(QObject* objet)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(objet);
    return interface ? interface->actionInterface() : nullptr;
}

/// The action that a click stands for among those offered: "Toggle" for a check button, else "Press".
QString ActionDeClic(QAccessibleActionInterface* actions)
{
    const QStringList noms = actions ? actions->actionNames() : QStringList();
    if (noms.contains(QAccessibleActionInterface::toggleAction()))
        return QAccessibleActionInterface::toggleAction();
    return noms.contains(QAccessibleActionInterface::pressAction()) ? QAccessibleActionInterface::pressAction()
                                                                    : QString();
}

using AideAccessibilite::Item;

/// Runs `pendant` inside the event loop of a modal dialog opened over `parent`, then closes it.
void SousFenetreModale(QWidget* parent, const std::function<void(QDialog&)>& pendant)
{
    QDialog dialogue(parent);
    dialogue.resize(200, 100);
    QTimer::singleShot(0, &dialogue, [&] {
        pendant(dialogue);
        dialogue.reject();
    });
    dialogue.exec();
}

struct TCasBouton
{
    const char* Nom;
    std::function<QAbstractButton*(QWidget*)> Creer;
    bool Coche;
};

const TCasBouton CasBoutons[] = {
    {"bouton rapide à bascule",
     [](QWidget* p) {
         auto* b = new QToolButton(p);
         b->setCheckable(true);
         return b;
     },
     true},
    {"bouton poussoir", [](QWidget* p) { return new QPushButton(QStringLiteral("Rechercher"), p); }, false},
    {"bouton plat", [](QWidget* p) { return new TFlatBitBtn(QStringLiteral("Récurrent"), p); }, false},
    {"bouton arrondi", [](QWidget* p) { return new TFocusBtn(QStringLiteral("Editer"), p); }, false},
    {"case à cocher", [](QWidget* p) { return new QCheckBox(QStringLiteral("Moto"), p); }, true},
    {"case à cocher propre", [](QWidget* p) { return new TPersoCheckBox(QStringLiteral("Aller / Retour"), p); }, true},
};
} // namespace

// The action is the click, after the call: a check button handled on its click changes through it.
TEST(AccessibiliteBoutons, LActionEstLeClicApresLAppel)
{
    InstallerAccessibiliteControles();
    for (const TCasBouton& cas : CasBoutons) {
        SCOPED_TRACE(cas.Nom);
        std::unique_ptr<QWidget> fenetre(CreerFenetreControles(QSize(300, 100)));
        QAbstractButton* bouton = cas.Creer(fenetre.get());
        bouton->setGeometry(10, 10, 120, 24);
        ActiverFenetre(fenetre.get());
        int clics = 0;
        bool cocheAuClic = false;
        ConnecterProtege(bouton, &QAbstractButton::clicked, fenetre.get(), [&] {
            ++clics;
            cocheAuClic = bouton->isChecked();
        });
        QAccessibleActionInterface* actions = Actions(bouton);
        ASSERT_NE(actions, nullptr);
        const QString action = ActionDeClic(actions);
        ASSERT_FALSE(action.isEmpty()) << actions->actionNames().join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(action == QAccessibleActionInterface::toggleAction(), cas.Coche);

        actions->doAction(action);
        EXPECT_EQ(clics, 0) << "the click runs after the call";
        EXPECT_FALSE(bouton->isChecked());
        QCoreApplication::processEvents();
        EXPECT_EQ(clics, 1);
        EXPECT_EQ(bouton->isChecked(), cas.Coche);
        EXPECT_EQ(cocheAuClic, cas.Coche);
        EXPECT_EQ(bool(QAccessible::queryAccessibleInterface(bouton)->state().checked), cas.Coche);

        // Once more: a check button comes back, through its click again.
        actions->doAction(action);
        QCoreApplication::processEvents();
        EXPECT_EQ(clics, 2);
        EXPECT_FALSE(bouton->isChecked());

        // A button the user cannot reach offers nothing and does nothing.
        bouton->hide();
        EXPECT_TRUE(actions->actionNames().isEmpty());
        actions->doAction(action);
        QCoreApplication::processEvents();
        EXPECT_EQ(clics, 2);
        bouton->show();
        bouton->setEnabled(false);
        actions->doAction(action);
        QCoreApplication::processEvents();
        EXPECT_EQ(clics, 2);
    }
}

// "SetFocus" answers before the focus moves, on a button as on a field: the field being left checks its
// text then, and the message of its refusal shows once the call has returned, never inside it, once; the
// focus stays in the field. With a text the field takes, the focus goes where it was asked.
TEST(AccessibiliteBoutons, LeFocusSeDeplaceApresLAppel)
{
    InstallerAccessibiliteControles();
    TReponsesDialogues reponses;
    const QString refus = QString::fromUtf16(u"La saisie doit avoir au moins 3 caractères. Vérifiez !");
    struct TCasCible
    {
        std::string Nom;
        std::function<QWidget*(QWidget*)> Creer;
    };
    std::vector<TCasCible> cibles = {
        {"champ", [](QWidget* p) { return new TPersoEdit(p); }},
        {"champ de Qt", [](QWidget* p) { return new QLineEdit(p); }},
        {"zone de texte", [](QWidget* p) { return new QPlainTextEdit(p); }},
        {"onglets",
         [](QWidget* p) {
             auto* onglets = new TGSTabs(p);
             onglets->SetTabs({QStringLiteral("Véhicule 1"), QStringLiteral("Véhicule 2")});
             return onglets;
         }},
    };
    for (const TCasBouton& cas : CasBoutons)
        cibles.push_back({cas.Nom, cas.Creer});
    for (const TCasCible& c : cibles) {
        SCOPED_TRACE(c.Nom);
        std::unique_ptr<QWidget> fenetre(CreerFenetreControles(QSize(300, 100)));
        auto* champ = new TPersoEdit(fenetre.get());
        champ->setGeometry(10, 10, 120, 22);
        champ->setMinLength(3);
        QWidget* cible = c.Creer(fenetre.get());
        cible->setGeometry(10, 40, 200, 50);
        ActiverFenetre(fenetre.get());
        champ->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(champ, QStringLiteral("ab"));
        reponses.Vider();
        QAccessibleActionInterface* actions = Actions(cible);
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()))
            << actions->actionNames().join(QLatin1Char(',')).toStdString();

        actions->doAction(QAccessibleActionInterface::setFocusAction());
        EXPECT_TRUE(reponses.Messages().isEmpty()) << "the field was left inside the call";
        EXPECT_EQ(QApplication::focusWidget(), champ);
        QCoreApplication::processEvents();
        EXPECT_EQ(reponses.TextesMessages(), QStringList{refus});
        EXPECT_EQ(QApplication::focusWidget(), champ);

        champ->end(false);
        QTest::keyClicks(champ, QStringLiteral("c"));
        actions->doAction(QAccessibleActionInterface::setFocusAction());
        QCoreApplication::processEvents();
        EXPECT_EQ(reponses.TextesMessages(), QStringList{refus});
        EXPECT_EQ(QApplication::focusWidget(), cible);
    }
}

// A button whose click opens a modal window: the call returns first, and the window opens afterwards.
TEST(AccessibiliteBoutons, LAppelRevientAvantLaFenetreQuIlOuvre)
{
    InstallerAccessibiliteControles();
    for (const TCasBouton& cas : CasBoutons) {
        if (cas.Coche)
            continue;
        SCOPED_TRACE(cas.Nom);
        std::unique_ptr<QWidget> fenetre(CreerFenetreControles(QSize(300, 100)));
        QAbstractButton* bouton = cas.Creer(fenetre.get());
        bouton->setGeometry(10, 10, 120, 24);
        ActiverFenetre(fenetre.get());
        bool appelRevenu = false;
        bool revenuAvantLaFenetre = false;
        int fenetres = 0;
        ConnecterProtege(bouton, &QAbstractButton::clicked, fenetre.get(), [&] {
            QDialog dialogue(fenetre.get());
            QTimer::singleShot(0, &dialogue, [&] {
                ++fenetres;
                revenuAvantLaFenetre = appelRevenu;
                dialogue.reject();
            });
            dialogue.exec();
        });
        // Should the window open inside the call, it closes itself: the call then returns all the same.
        QElapsedTimer duree;
        duree.start();
        Actions(bouton)->doAction(QAccessibleActionInterface::pressAction());
        appelRevenu = true;
        EXPECT_LT(duree.elapsed(), 5000);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        for (int i = 0; i < 100 && fenetres == 0; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(fenetres, 1);
        EXPECT_TRUE(revenuAvantLaFenetre);
    }
}

// Under a modal window, the window it holds runs no command: its menu bar opens no menu, its menu items
// and buttons pressed through the accessibility layer or triggered from code run nothing; the modal window's
// own buttons work. Once it is closed, everything works again.
TEST(AccessibiliteBoutons, RienSousUneFenetreModale)
{
    InstallerAccessibiliteControles();
    QMainWindow principale;
    principale.resize(400, 300);
    QMenu* fichier = principale.menuBar()->addMenu(QStringLiteral("&Fichier"));
    QAction* fermer = fichier->addAction(QStringLiteral("Fermer"));
    auto* centre = new QWidget(&principale);
    principale.setCentralWidget(centre);
    auto* rapide = new QToolButton(centre);
    rapide->setText(QStringLiteral("Ajouter"));
    rapide->setGeometry(10, 10, 60, 24);
    auto* plat = new TFlatBitBtn(QStringLiteral("Récurrent"), centre);
    plat->setGeometry(80, 10, 90, 24);
    auto* arrondi = new TFocusBtn(QStringLiteral("Tous les cumuls"), centre);
    arrondi->setGeometry(180, 10, 120, 24);
    ActiverFenetre(&principale);

    QStringList commandes;
    ConnecterProtege(fermer, &QAction::triggered, &principale, [&] { commandes << QStringLiteral("Fermer"); });
    ConnecterProtege(rapide, &QToolButton::clicked, &principale, [&] { commandes << QStringLiteral("Ajouter"); });
    ConnecterProtege(plat, &QPushButton::clicked, &principale, [&] { commandes << QStringLiteral("Récurrent"); });
    ConnecterProtege(arrondi, &TFocusBtn::OnClick, &principale, [&] { commandes << QStringLiteral("Cumuls"); });

    QStringList actionsSousLaModale;
    bool menuOuvert = false;
    QStringList dansLaModale;
    SousFenetreModale(&principale, [&](QDialog& dialogue) {
        QAccessibleInterface* itemFichier = Item(principale.menuBar(), QStringLiteral("Fichier"));
        QAccessibleInterface* itemFermer = Item(fichier, QStringLiteral("Fermer"));
        for (QAccessibleInterface* item : {itemFichier, itemFermer}) {
            ASSERT_NE(item, nullptr);
            ASSERT_NE(item->actionInterface(), nullptr);
            actionsSousLaModale += item->actionInterface()->actionNames();
        }
        for (QWidget* bouton :
             {static_cast<QWidget*>(rapide), static_cast<QWidget*>(plat), static_cast<QWidget*>(arrondi)})
            actionsSousLaModale += Actions(bouton)->actionNames();
        itemFichier->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        menuOuvert = fichier->isVisible();
        fichier->hide();
        itemFermer->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        for (QWidget* bouton :
             {static_cast<QWidget*>(rapide), static_cast<QWidget*>(plat), static_cast<QWidget*>(arrondi)})
            Actions(bouton)->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        // Nor from code, as a command that reached them another way.
        fermer->trigger();
        rapide->click();
        plat->click();
        arrondi->click();

        auto* propre = new TFocusBtn(QStringLiteral("Valider"), &dialogue);
        propre->setGeometry(10, 10, 80, 24);
        propre->show();
        ConnecterProtege(propre, &TFocusBtn::OnClick, &dialogue, [&] { dansLaModale << QStringLiteral("Valider"); });
        Actions(propre)->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
    });
    EXPECT_TRUE(actionsSousLaModale.isEmpty()) << actionsSousLaModale.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(menuOuvert);
    EXPECT_TRUE(commandes.isEmpty()) << commandes.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(dansLaModale, QStringList{QStringLiteral("Valider")});

    // The modal window closed: the bar opens its menu, and every command runs again.
    QAccessibleInterface* itemFichier = Item(principale.menuBar(), QStringLiteral("Fichier"));
    itemFichier->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(fichier->isVisible());
    Item(fichier, QStringLiteral("Fermer"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    for (QWidget* bouton : {static_cast<QWidget*>(rapide), static_cast<QWidget*>(plat), static_cast<QWidget*>(arrondi)})
        Actions(bouton)->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(commandes.isEmpty()) << "the commands run after the calls";
    QCoreApplication::processEvents();
    EXPECT_FALSE(fichier->isVisible());
    EXPECT_EQ(commandes, (QStringList{QStringLiteral("Fermer"), QStringLiteral("Ajouter"),
                                      QString::fromUtf16(u"Récurrent"), QStringLiteral("Cumuls")}));
}

// A modal window that opens between the press and its command holds the command too.
TEST(AccessibiliteBoutons, UneFenetreModaleOuverteApresLaPressionRetientLaCommande)
{
    InstallerAccessibiliteControles();
    std::unique_ptr<QWidget> fenetre(CreerFenetreControles(QSize(300, 100)));
    auto* bouton = new TFocusBtn(QStringLiteral("Envoyer"), fenetre.get());
    bouton->setGeometry(10, 10, 80, 24);
    ActiverFenetre(fenetre.get());
    int clics = 0;
    ConnecterProtege(bouton, &TFocusBtn::OnClick, fenetre.get(), [&] { ++clics; });
    Actions(bouton)->doAction(QAccessibleActionInterface::pressAction());
    SousFenetreModale(fenetre.get(), [](QDialog&) { QCoreApplication::processEvents(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(clics, 0);
}

// The items of lists, grids and tab strips, the drop-down lists and the links: acted on by a screen reader, they change
// as a click changes them, once the call has returned; while their control is hidden, disabled or held by a
// modal window, they offer nothing and nothing changes.
TEST(AccessibiliteBoutons, ListesGrillesEtOngletsCommeAuClic)
{
    InstallerAccessibiliteControles();
    std::unique_ptr<QWidget> fenetre(CreerFenetreControles(QSize(640, 260)));
    auto* type = new QComboBox(fenetre.get());
    type->addItems({QStringLiteral("Voiture"), QStringLiteral("Deux roues")});
    type->setGeometry(10, 10, 100, 21);
    auto* fichiers = new QListWidget(fenetre.get());
    fichiers->addItems({QStringLiteral("Dupuis.vrn"), QStringLiteral("Marchal.vrn"), QStringLiteral("Robin.vrn")});
    fichiers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fichiers->setGeometry(10, 40, 150, 100);
    QStandardItemModel modele(3, 2);
    auto* grille = new QTableView(fenetre.get());
    grille->setModel(&modele);
    grille->setGeometry(170, 10, 250, 130);
    // Its cell's action gives it the keys, as a click does; hidden then, a grid whose Tab goes from cell to cell
    // would move its current cell: Tab leaves it here.
    grille->setTabKeyNavigation(false);
    TListeImages images(QSize(16, 16));
    images.Add(QPixmap(16, 16));
    images.Add(QPixmap(16, 16));
    QList<bool> coches{true, false};
    auto* vehicules = new TGSTabs(fenetre.get());
    vehicules->setGeometry(430, 10, 200, 130);
    vehicules->SetTabs({QStringLiteral("Véhicule 1"), QStringLiteral("Véhicule 2")});
    vehicules->SetImages(&images);
    vehicules->SetCocheImage(QString::fromUtf16(u"Véhicule personnel"), 1);
    vehicules->OnGetImageIndex = [&](QObject*, int onglet, int& image) { image = coches.value(onglet) ? 1 : 0; };
    vehicules->OnChangeImageIndex = [&](QObject*) { coches[vehicules->TabIndex()] = !coches[vehicules->TabIndex()]; };
    auto* lien = new TPersoUrlLabel(QStringLiteral("Google Maps"), fenetre.get());
    lien->move(10, 150);
    int liens = 0;
    lien->OnClick = [&](QObject*) { ++liens; };
    ActiverFenetre(fenetre.get());

    const auto selection = [](QAbstractItemView* vue) {
        QStringList textes;
        for (const QModelIndex& index : vue->selectionModel()->selectedIndexes())
            textes << QStringLiteral("%1,%2").arg(index.row()).arg(index.column());
        textes.sort();
        return textes.join(QLatin1Char(' '));
    };
    const auto action = [](QAccessibleInterface* element, const QString& nom) {
        QAccessibleActionInterface* actions = element ? element->actionInterface() : nullptr;
        const bool offerte = actions && actions->actionNames().contains(nom);
        if (actions)
            actions->doAction(nom);
        return offerte;
    };
    const struct
    {
        const char* Nom;
        QWidget* Controle;
        std::function<bool()> Agir; ///< the screen reader's action; whether it was offered
        std::function<QString()> Etat;
    } cas[] = {
        {"liste déroulante", type,
         [&] {
             return action(QAccessible::queryAccessibleInterface(type), QAccessibleActionInterface::showMenuAction());
         },
         [&] { return QString::number(type->view()->isVisible()); }},
        {"fichier d'une liste", fichiers,
         [&] {
             return action(QAccessible::queryAccessibleInterface(fichiers)->child(1),
                           QAccessibleActionInterface::toggleAction());
         },
         [&] { return selection(fichiers); }},
        {"cellule d'une grille", grille,
         [&] {
             return action(QAccessible::queryAccessibleInterface(grille)->tableInterface()->cellAt(1, 1),
                           QAccessibleActionInterface::toggleAction());
         },
         [&] { return selection(grille); }},
        {"ligne d'une grille", grille,
         [&] { return QAccessible::queryAccessibleInterface(grille)->tableInterface()->selectRow(2); },
         [&] { return selection(grille); }},
        {"onglet", vehicules,
         [&] {
             return action(QAccessible::queryAccessibleInterface(vehicules)->child(1),
                           QAccessibleActionInterface::pressAction());
         },
         [&] { return QString::number(vehicules->TabIndex()); }},
        {"coche d'un onglet", vehicules,
         [&] {
             return action(QAccessible::queryAccessibleInterface(vehicules)->child(0)->child(0),
                           QAccessibleActionInterface::toggleAction());
         },
         [&] { return QStringLiteral("%1 %2 %3").arg(vehicules->TabIndex()).arg(coches[0]).arg(coches[1]); }},
        {"lien", lien,
         [&] { return action(QAccessible::queryAccessibleInterface(lien), QAccessibleActionInterface::pressAction()); },
         [&] { return QString::number(liens); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QString avant = c.Etat();
        const auto rienNeChange = [&](const char* comment) {
            SCOPED_TRACE(comment);
            EXPECT_FALSE(c.Agir());
            QCoreApplication::processEvents();
            EXPECT_EQ(c.Etat(), avant);
        };
        c.Controle->hide();
        rienNeChange("caché");
        c.Controle->show();
        c.Controle->setEnabled(false);
        rienNeChange("grisé");
        c.Controle->setEnabled(true);
        SousFenetreModale(fenetre.get(), [&](QDialog&) { rienNeChange("sous une fenêtre modale"); });
        QCoreApplication::processEvents();
        EXPECT_EQ(c.Etat(), avant);

        // Within reach: the change comes after the call, as a click's.
        EXPECT_TRUE(c.Agir());
        EXPECT_EQ(c.Etat(), avant) << "changed inside the call";
        QCoreApplication::processEvents();
        EXPECT_NE(c.Etat(), avant);
        type->hidePopup();
    }
}
