/*
 * Tests of the tabbed container TGSPages and its TGSPage pages, run on a shown window. Most tests
 * build a TPagesEssai fixture: a container of three captioned pages, each holding one edit, whose
 * OnShow, OnHide and OnChanged handlers append to a shared log so that the order of events can be
 * checked. Each test then changes the active page from code, by tab index or by mouse events sent
 * to the container. It checks the tab texts, the active page, visibility, geometry, focus,
 * parenting, drawing and accessibility that result.
 */
#include "AideControles.h"
#include "Alignement.h"
#include "CouleursSysteme.h"
#include "GSPages.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A shown window with a container of three pages, each holding one edit.
struct TPagesEssai
{
    // The window owns the container and, through it, the pages and edits by Qt parenting, so
    // resetting this pointer destroys them all.
    std::unique_ptr<QWidget> Fenetre{CreerFenetreControles(QSize(400, 300))};
    TGSPages* Classeur = new TGSPages(Fenetre.get());
    QList<TGSPage*> Pages;
    QList<QLineEdit*> Champs;
    // Handler calls in the order they happen, written as "affiche <caption>", "cache <caption>" or
    // "onglet <index>".
    QStringList Evenements;

    TPagesEssai()
    {
        Classeur->setObjectName(QStringLiteral("ClasseurBareme"));
        // The container covers the whole 400 x 300 window, and the tests' client-area arithmetic
        // starts from that size.
        Classeur->setGeometry(0, 0, 400, 300);
        const QStringList legendes = {QStringLiteral("Voitures"), QStringLiteral("Deux-roues"),
                                      QStringLiteral("Options")};
        for (const QString& legende : legendes) {
            // Parenting a page to the container is enough to add it: the tests expect three pages,
            // with their tabs in creation order.
            auto* page = new TGSPage(Classeur);
            page->SetCaption(legende);
            auto* champ = new QLineEdit(page);
            champ->setGeometry(10, 10, 120, 21);
            // The caption is captured by value; the fixture is captured through this, which is why
            // the destructor resets the window first.
            page->OnShow = [this, legende](QObject*) { Evenements << QStringLiteral("affiche ") + legende; };
            page->OnHide = [this, legende](QObject*) { Evenements << QStringLiteral("cache ") + legende; };
            Pages << page;
            Champs << champ;
        }
        // The handler checks that the active page already matches the new tab before it logs that
        // tab's index.
        Classeur->OnChanged = [this](QObject*, int index) {
            // The page of the tab is already the active one.
            EXPECT_EQ(Classeur->ActivePage(), Classeur->Tabs().Objects(index));
            Evenements << QStringLiteral("onglet %1").arg(index);
        };
        // The fixture is shown once built, so that resize and show events reach the container and
        // its pages.
        Fenetre->show();
    }
    // The window goes first: its pages' handlers write into this fixture while it closes.
    ~TPagesEssai() { Fenetre.reset(); }

    // Gives the captions of the visible pages in creation order, so a test can check that only the
    // active page shows.
    QStringList VisiblesAPart() const
    {
        QStringList visibles;
        for (TGSPage* page : Pages)
            if (page->isVisible())
                visibles << page->Caption();
        return visibles;
    }
};

} // namespace

TEST(GSPages, PagesOngletsEtPageActive)
{
    TPagesEssai essai;
    TGSPages* c = essai.Classeur;
    EXPECT_EQ(c->PageCount(), 3);
    EXPECT_EQ(c->Tabs().Textes(),
              (QStringList{QStringLiteral("Voitures"), QStringLiteral("Deux-roues"), QStringLiteral("Options")}));
    // A new container has no selected tab and no active page, even though it holds pages.
    EXPECT_EQ(c->TabIndex(), -1);
    EXPECT_EQ(c->ActivePage(), nullptr);
    EXPECT_EQ(c->ActivePageIndex(), -1);
    EXPECT_TRUE(essai.VisiblesAPart().isEmpty()) << "a new page is hidden";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(essai.Pages[i]->Pages(), c);
        EXPECT_EQ(essai.Pages[i]->PageIndex(), i);
    }

    c->SetActivePageIndex(1);
    EXPECT_EQ(c->ActivePage(), essai.Pages[1]);
    EXPECT_EQ(c->TabIndex(), 1);
    EXPECT_EQ(essai.VisiblesAPart(), QStringList{QStringLiteral("Deux-roues")});
    // The page fills the client area under the strip.
    EXPECT_EQ(essai.Pages[1]->Cadre()->geometry(), c->AdjustClientRect());
    // The client area starts two pixels below the tab strip: with a strip height h, it is 0, h +
    // 2, 400, 298 - h.
    EXPECT_EQ(c->AdjustClientRect(), QRect(0, c->TabHeight() + 2, 400, 300 - c->TabHeight() - 2));
    // The page is shown before OnChanged runs.
    EXPECT_EQ(essai.Evenements, (QStringList{QStringLiteral("affiche Deux-roues"), QStringLiteral("onglet 1")}));

    essai.Evenements.clear();
    c->SetTabIndex(2);
    EXPECT_EQ(c->ActivePageIndex(), 2);
    // The new page is shown before the old one is hidden, and OnChanged comes last.
    EXPECT_EQ(essai.Evenements, (QStringList{QStringLiteral("affiche Options"), QStringLiteral("cache Deux-roues"),
                                             QStringLiteral("onglet 2")}));

    // Invalid indexes and a page of another container are ignored.
    c->SetActivePageIndex(3);
    // Index 3 equals the page count, so it is out of range; -1 is rejected too.
    c->SetActivePageIndex(-1);
    TGSPages autre(essai.Fenetre.get());
    auto* etrangere = new TGSPage(&autre);
    c->SetActivePage(etrangere);
    // None of the three calls changed the active page.
    EXPECT_EQ(c->ActivePageIndex(), 2);

    // No active page: the page is hidden, the tab stays.
    c->SetActivePage(nullptr);
    EXPECT_EQ(c->ActivePage(), nullptr);
    EXPECT_EQ(c->ActivePageIndex(), -1);
    EXPECT_EQ(c->TabIndex(), 2);
    EXPECT_TRUE(essai.VisiblesAPart().isEmpty());
    // The page of the selected tab comes back.
    c->ActivePageVisible(nullptr);
    EXPECT_EQ(c->ActivePage(), essai.Pages[2]);
}

TEST(GSPages, UnePageInactiveNePeutEtreChoisieQueSiOnChangingLePermet)
{
    struct TCas
    {
        const char* Nom;
        bool Active;
        // A value of -1 installs no handler, and the default rule decides.
        int OnChanging; // -1 none, 0 refuses, 1 allows
        bool Choisie;
    };
    const TCas cas[] = {
        {"an enabled page", true, -1, true},
        {"a disabled page", false, -1, false},
        {"a disabled page that OnChanging allows", false, 1, true},
        {"an enabled page that OnChanging refuses", true, 0, false},
    };
    // Each case gets a fresh fixture on each pass, so no handler or state carries over from the
    // previous pass.
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Written from code, then clicked: the same rule.
        for (bool clic : {false, true}) {
            TPagesEssai essai;
            essai.Classeur->SetActivePageIndex(0);
            essai.Pages[2]->setEnabled(c.Active);
            if (c.OnChanging >= 0)
                essai.Classeur->OnChanging = [&](QObject*, int, bool& permis) { permis = c.OnChanging == 1; };
            // CanShowTab follows only the enabled state of the page; the OnChanging handler plays
            // no part in it.
            EXPECT_EQ(essai.Classeur->CanShowTab(2), c.Active);
            if (clic) {
                // A left press at the centre of tab 2 takes the same path as a user's click.
                const QPoint centre = essai.Classeur->TabRect(2).center();
                QMouseEvent appui(QEvent::MouseButtonPress, centre, essai.Classeur->mapToGlobal(centre), Qt::LeftButton,
                                  Qt::LeftButton, {});
                QApplication::sendEvent(essai.Classeur, &appui);
            } else {
                essai.Classeur->SetTabIndex(2);
            }
            // If the change is refused, tab 0, chosen before the change, stays selected.
            const int attendu = c.Choisie ? 2 : 0;
            EXPECT_EQ(essai.Classeur->TabIndex(), attendu);
            EXPECT_EQ(essai.Classeur->ActivePageIndex(), attendu);
            EXPECT_EQ(essai.Pages[2]->isVisible(), c.Choisie);
        }
    }
}

TEST(GSPages, OngletsQuiSuiventLesPages)
{
    TPagesEssai essai;
    TGSPages* c = essai.Classeur;
    c->SetActivePageIndex(2);
    struct TEtape
    {
        const char* Nom;
        std::function<void()> Action;
        QStringList Onglets;
        int TabIndex;
        int Active;
    };
    // The steps run in sequence on one fixture, and each one expects the state left by the steps
    // before it.
    const QList<TEtape> etapes = {
        {"a hidden tab: the page stays, its tab goes",
         [&] { essai.Pages[1]->SetTabVisible(false); },
         {QStringLiteral("Voitures"), QStringLiteral("Options")},
         1,
         2},
        {"its caption changes anyway",
         [&] { essai.Pages[1]->SetCaption(QStringLiteral("Motos")); },
         {QStringLiteral("Voitures"), QStringLiteral("Options")},
         1,
         2},
        {"shown again, the tab goes back after the tabs of the pages before it",
         [&] { essai.Pages[1]->SetTabVisible(true); },
         {QStringLiteral("Voitures"), QStringLiteral("Motos"), QStringLiteral("Options")},
         2,
         2},
        {"a caption is its tab's text",
         [&] { essai.Pages[0]->SetCaption(QStringLiteral("Autos")); },
         {QStringLiteral("Autos"), QStringLiteral("Motos"), QStringLiteral("Options")},
         2,
         2},
        {"a page moved in the list: its tab moves, the active page keeps its tab",
         [&] { essai.Pages[2]->SetPageIndex(0); },
         {QStringLiteral("Options"), QStringLiteral("Autos"), QStringLiteral("Motos")},
         0,
         0},
        {"an index outside the list is ignored",
         [&] { essai.Pages[2]->SetPageIndex(3); },
         {QStringLiteral("Options"), QStringLiteral("Autos"), QStringLiteral("Motos")},
         0,
         0},
        {"the active page's tab hidden: the page of the tab then selected becomes active",
         [&] { essai.Pages[2]->SetTabVisible(false); },
         {QStringLiteral("Autos"), QStringLiteral("Motos")},
         0,
         1},
    };
    for (const TEtape& e : etapes) {
        SCOPED_TRACE(e.Nom);
        e.Action();
        EXPECT_EQ(c->Tabs().Textes(), e.Onglets);
        EXPECT_EQ(c->TabIndex(), e.TabIndex);
        EXPECT_EQ(c->ActivePageIndex(), e.Active);
        // Whenever there is an active page, it must be visible.
        EXPECT_EQ(c->ActivePage() ? c->ActivePage()->isVisible() : false, c->ActivePage() != nullptr);
    }
    // A page without tab: ActivePageVisible moves on to the next tab, here round to the first.
    c->SetActivePageIndex(2);
    EXPECT_EQ(c->TabIndex(), 1);
    // Page 0 is Options, which has no tab, so the selection moves on and wraps to tab 0, Autos.
    c->ActivePageVisible(c->Page(0));
    EXPECT_EQ(c->TabIndex(), 0);
    EXPECT_EQ(c->ActivePage()->Caption(), QStringLiteral("Autos"));
}

TEST(GSPages, GlisserUnOngletEchangeLesPages)
{
    TPagesEssai essai;
    TGSPages* c = essai.Classeur;
    // AutoMove lets a tab be dragged with the mouse.
    c->SetAutoMove(true);
    c->SetActivePageIndex(0);
    auto souris = [&](QEvent::Type type, QPoint pos, Qt::MouseButtons boutons) {
        QMouseEvent e(type, pos, c->mapToGlobal(pos), Qt::LeftButton, boutons, {});
        QApplication::sendEvent(c, &e);
    };
    souris(QEvent::MouseButtonPress, c->TabRect(0).center(), Qt::LeftButton);
    // Moving onto tab 1 with the button held swaps the two tabs and their pages. Voitures stays
    // active, now at tab 1 and page index 1.
    souris(QEvent::MouseMove, c->TabRect(1).center(), Qt::LeftButton);
    EXPECT_EQ(c->Tabs().Textes(),
              (QStringList{QStringLiteral("Deux-roues"), QStringLiteral("Voitures"), QStringLiteral("Options")}));
    EXPECT_EQ(c->TabIndex(), 1);
    EXPECT_EQ(c->ActivePage(), essai.Pages[0]);
    EXPECT_EQ(essai.Pages[0]->PageIndex(), 1);
    EXPECT_EQ(essai.Pages[1]->PageIndex(), 0);
}

TEST(GSPages, OngletsCachesEtCentrage)
{
    TPagesEssai essai;
    TGSPages* c = essai.Classeur;
    // With the strip hidden, the client area is the whole 400 x 300 of the container.
    c->SetTabHidden(true);
    c->SetActivePageIndex(0);
    // Only the active page shows, over the whole client area.
    EXPECT_EQ(essai.Pages[0]->Cadre()->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(essai.VisiblesAPart(), QStringList{QStringLiteral("Voitures")});

    TGSPage* page = essai.Pages[0];
    QLineEdit* contenu = essai.Champs[0];
    contenu->setGeometry(0, 0, 100, 50);
    page->SetAlignCenter(true);
    // The edit is centred: (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125.
    EXPECT_EQ(contenu->pos(), QPoint(150, 125));
    // The window grows: the content stays centred.
    c->resize(600, 400);
    QApplication::processEvents();
    // At 600 x 400: (600 - 100) / 2 = 250 and (400 - 50) / 2 = 175.
    EXPECT_EQ(contenu->pos(), QPoint(250, 175));
    // Smaller than the content: at 0, and the frame scrolls.
    c->resize(80, 40);
    QApplication::processEvents();
    EXPECT_EQ(contenu->pos(), QPoint(0, 0));
    EXPECT_TRUE(page->Cadre()->horizontalScrollBar()->isVisible());
    // The 100-pixel edit in an 80-pixel frame leaves at least 20 pixels to scroll.
    EXPECT_GE(page->Cadre()->horizontalScrollBar()->maximum(), 20);
    c->resize(400, 300);
    QApplication::processEvents();
    EXPECT_FALSE(page->Cadre()->horizontalScrollBar()->isVisible());
    EXPECT_EQ(contenu->pos(), QPoint(150, 125));
    // The first visible child is the one centred.
    auto* autre = new QLineEdit(page);
    autre->setGeometry(0, 0, 60, 20);
    autre->show();
    contenu->hide();
    // Centring is asked for again after the first child is hidden; the new first visible child, 60
    // x 20, goes to (400 - 60) / 2 = 170 and (300 - 20) / 2 = 140.
    page->SetAlignCenter(true);
    EXPECT_EQ(autre->pos(), QPoint(170, 140));
}

TEST(GSPages, UnePageDeControlesAlignesSuitLaFenetre)
{
    TPagesEssai essai;
    TGSPages* c = essai.Classeur;
    c->SetTabHidden(true);
    c->SetActivePageIndex(0);
    TGSPage* page = essai.Pages[0];
    essai.Champs[0]->hide();
    auto* barre = new QWidget(page);
    barre->resize(400, 30);
    DefinirAlign(barre, alTop);
    auto* contenu = new QWidget(page);
    DefinirAlign(contenu, alClient);
    barre->show();
    contenu->show();
    QApplication::processEvents();
    // The top bar keeps its 30 pixels, and the client control takes the rest: 300 - 30 = 270.
    EXPECT_EQ(contenu->geometry(), QRect(0, 30, 400, 270));
    // Smaller: the aligned controls follow, without scroll bars; larger again, they follow too.
    c->resize(300, 200);
    QApplication::processEvents();
    // At 300 x 200, the client control gets 200 - 30 = 170 pixels of height.
    EXPECT_EQ(contenu->geometry(), QRect(0, 30, 300, 170));
    EXPECT_FALSE(page->Cadre()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(page->Cadre()->horizontalScrollBar()->isVisible());
    c->resize(500, 350);
    QApplication::processEvents();
    EXPECT_EQ(contenu->geometry(), QRect(0, 30, 500, 320));
}

TEST(GSPages, LaPageRetientSonControleActif)
{
    TPagesEssai essai;
    TGSPages* c = essai.Classeur;
    // The window is activated so that setFocus can take effect, which the assert below depends on.
    ActiverFenetre(essai.Fenetre.get());
    c->SetActivePageIndex(0);
    essai.Champs[0]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), essai.Champs[0]) << "the offscreen window must take the focus";
    c->SetTabIndex(1);
    // Leaving a page records the control that had the focus on it.
    EXPECT_EQ(essai.Pages[0]->ActiveControl(), essai.Champs[0]);
    EXPECT_EQ(QApplication::focusWidget(), essai.Champs[1]) << "the new page's first control";
    // A second edit on page 0 focused before leaving it: that one comes back.
    auto* second = new QLineEdit(essai.Pages[0]);
    second->setGeometry(10, 40, 120, 21);
    second->show();
    c->SetTabIndex(0);
    EXPECT_EQ(QApplication::focusWidget(), essai.Champs[0]);
    second->setFocus();
    c->SetTabIndex(2);
    c->SetTabIndex(0);
    EXPECT_EQ(QApplication::focusWidget(), second);
    // Page 0 is active here, and clearing drops the control it had recorded.
    c->ClearActiveControl();
    EXPECT_EQ(essai.Pages[0]->ActiveControl(), nullptr);

    // A control that will not let the focus go (its leaving check failed) keeps its page.
    c->SetTabIndex(1);
    QLineEdit* refus = essai.Champs[1];
    // Each time the edit loses the focus, this handler takes the focus back, so the edit behaves
    // like a control that refuses to let the focus go.
    const QMetaObject::Connection retenue =
        QObject::connect(qApp, &QApplication::focusChanged, refus, [refus](QWidget* ancien, QWidget*) {
            if (ancien == refus)
                refus->setFocus();
        });
    essai.Champs[1]->setFocus();
    essai.Evenements.clear();
    c->SetTabIndex(2);
    EXPECT_EQ(c->ActivePageIndex(), 1);
    EXPECT_EQ(c->TabIndex(), 1);
    // The change was refused, so OnChanged did not run.
    EXPECT_FALSE(essai.Evenements.contains(QStringLiteral("onglet 2")));
    EXPECT_EQ(QApplication::focusWidget(), essai.Champs[1]);
    // The connection is dropped before the fixture closes its window, so the focus changes during
    // teardown do not trigger it.
    QObject::disconnect(retenue);
}

TEST(GSPages, PagesDetruitesOuDonneesAUnAutreClasseur)
{
    TPagesEssai essai;
    TGSPages* c = essai.Classeur;
    c->SetActivePageIndex(1);
    // The active page destroyed: the tab then selected gives the page.
    delete essai.Pages[1];
    EXPECT_EQ(c->PageCount(), 2);
    EXPECT_EQ(c->Tabs().Textes(), (QStringList{QStringLiteral("Voitures"), QStringLiteral("Options")}));
    EXPECT_EQ(c->ActivePage(), essai.Pages[0]);
    EXPECT_TRUE(essai.Pages[0]->isVisible());

    // Given to another container by hand.
    TGSPages autre(essai.Fenetre.get());
    // A plain setParent moves the page from one container to the other, along with its tab.
    essai.Pages[2]->setParent(&autre);
    EXPECT_EQ(c->PageCount(), 1);
    EXPECT_EQ(c->Tabs().Textes(), QStringList{QStringLiteral("Voitures")});
    EXPECT_EQ(autre.PageCount(), 1);
    EXPECT_EQ(essai.Pages[2]->Pages(), &autre);
    EXPECT_EQ(autre.Tabs().Textes(), QStringList{QStringLiteral("Options")});
    autre.SetActivePageIndex(0);
    // Once its page is active, the frame of the page is a child of the new container.
    EXPECT_EQ(essai.Pages[2]->Cadre()->parentWidget(), &autre);
    // Taken out of any container: it keeps the parent it was given.
    QWidget ailleurs;
    essai.Pages[2]->setParent(&ailleurs);
    EXPECT_EQ(autre.PageCount(), 0);
    EXPECT_EQ(essai.Pages[2]->parentWidget(), &ailleurs);
    EXPECT_EQ(essai.Pages[2]->Pages(), nullptr);
    // Outside any container, a page has neither a container nor a frame.
    EXPECT_EQ(essai.Pages[2]->Cadre(), nullptr);

    // The container destroyed with its pages.
    QPointer<TGSPage> restante = essai.Pages[0];
    // The pages are children of the container, so they are deleted with it, and the QPointer
    // becomes null.
    delete c;
    EXPECT_TRUE(restante.isNull());
}

TEST(GSPages, ImageGriseeDUnePageInactiveEtAccessibilite)
{
    TPagesEssai essai;
    TGSPages* c = essai.Classeur;
    // One red 16 x 16 image is shared by every tab through image index 0.
    TListeImages images(QSize(16, 16));
    QPixmap rouge(16, 16);
    rouge.fill(Qt::red);
    images.Add(rouge);
    c->SetImages(&images);
    for (TGSPage* page : essai.Pages)
        page->SetImageIndex(0);
    essai.Pages[1]->setEnabled(false);
    c->SetActivePageIndex(0);
    const QImage image = c->grab().toImage();
    auto pixelImage = [&](int onglet) {
        const QRect r = c->TabRect(onglet);
        // The test takes the image to start 4 pixels inside the left edge of the tab, so adding 8
        // samples the middle of its 16 pixels.
        return image.pixelColor(r.x() + 4 + 8, r.y() + 8);
    };
    EXPECT_EQ(pixelImage(2), QColor(Qt::red));
    const QColor grise = pixelImage(1);
    // The tab of the disabled page draws its image grey: all three channels are equal.
    EXPECT_EQ(grise.red(), grise.green());
    EXPECT_EQ(grise.green(), grise.blue());

    QAccessibleInterface* classeur = QAccessible::queryAccessibleInterface(c);
    ASSERT_NE(classeur, nullptr);
    // The tabs are children 0 to 2 of the container's accessible interface, in tab order.
    EXPECT_EQ(classeur->role(), QAccessible::PageTabList);
    EXPECT_EQ(classeur->child(1)->text(QAccessible::Name), QStringLiteral("Deux-roues"));
    EXPECT_TRUE(classeur->child(1)->state().disabled);
    EXPECT_TRUE(classeur->child(0)->state().selected);
    // The pages come after the tabs, named by their captions.
    QStringList noms;
    // A depth-first walk of the accessible tree that collects the names of the nodes backed by a
    // TGSPage.
    std::function<void(QAccessibleInterface*)> parcourir = [&](QAccessibleInterface* i) {
        if (qobject_cast<TGSPage*>(i->object()))
            noms << i->text(QAccessible::Name);
        for (int k = 0; k < i->childCount(); ++k)
            if (QAccessibleInterface* enfant = i->child(k); enfant && enfant->object())
                parcourir(enfant);
    };
    parcourir(classeur);
    // Sorting makes the check independent of the order in which the pages are found.
    noms.sort();
    EXPECT_EQ(noms, (QStringList{QStringLiteral("Deux-roues"), QStringLiteral("Options"), QStringLiteral("Voitures")}));
}

// Builds two containers in one window, with tabs on top and tabs at the bottom, and saves an image
// of them as a visual reference.
TEST(GSPages, Apercu)
{
    std::unique_ptr<QWidget> fond(CreerFenetreControles(QSize(420, 330)));
    auto ajouter = [&](TGSPages* classeur, const QString& legende, bool active) {
        auto* page = new TGSPage(classeur);
        page->SetCaption(legende);
        page->setEnabled(active);
        auto* champ = new QLineEdit(QStringLiteral("Contenu de « %1 »").arg(legende), page);
        champ->setGeometry(10, 10, 200, 21);
        return page;
    };
    auto* haut = new TGSPages(fond.get());
    haut->setGeometry(10, 10, 400, 150);
    ajouter(haut, QStringLiteral("Barème voitures"), true);
    ajouter(haut, QStringLiteral("Deux-roues"), false);
    ajouter(haut, QStringLiteral("Options"), true);
    haut->SetActivePageIndex(0);
    auto* bas = new TGSPages(fond.get());
    bas->setGeometry(10, 170, 400, 150);
    // toBottom puts the tab strip below the pages.
    bas->SetOrientation(toBottom);
    QPalette blanc = bas->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    ajouter(bas, QStringLiteral("Accueil"), true)->setPalette(blanc);
    ajouter(bas, QStringLiteral("Saisie"), true)->setPalette(blanc);
    bas->SetActivePageIndex(1);
    ActiverFenetre(fond.get());
    EnregistrerApercu(fond.get(), QStringLiteral("pages"));
    // The selected tab of the bottom strip is white like its page.
    const QRect onglet = bas->TabRect(1).translated(bas->pos());
    // The sample is taken 4 pixels inside the selected tab, at its vertical middle, in an image of
    // the whole window.
    EXPECT_EQ(Image(fond.get()).pixelColor(onglet.x() + 4, onglet.center().y()), QColor(Qt::white));
}
