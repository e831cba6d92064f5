/*
 * Gtest tests for the TGSTabs tab strip, checking its selection rules, list edits, tab geometry,
 * mouse clicks and drags, images, shortcut and tooltip, painting, accessibility, keyboard use and
 * caption margins. Most tests build a TBandeEssai, which puts a 300x120 strip with the three
 * Vehicules tabs in a shown window and counts the OnChanged, OnClick and OnChanging calls. Events
 * are sent synchronously, so each expectation reads the strip's state right after the strip has
 * handled the event. The remaining helpers build mouse events and compare QLists as vectors.
 */
#include "AideControles.h"
#include "CouleursSysteme.h"
#include "GSTabs.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Default captions in index order: Voiture is 0, Moto is 1 and Camion is 2. Expected indexes and
// captions in the tests are read from this list.
const QStringList Vehicules = {QStringLiteral("Voiture"), QStringLiteral("Moto"), QStringLiteral("Camion")};

// A shown strip with three tabs and counters of its events.
struct TBandeEssai
{
    // Owns the window. The strip is created as its Qt child, so it is deleted with the window when
    // the fixture goes out of scope.
    std::unique_ptr<QWidget> Fenetre{CreerFenetreControles(QSize(400, 200))};
    TGSTabs* Bande = new TGSTabs(Fenetre.get());
    int Changements = 0;
    // Changes counts OnChanged calls and Clics counts OnClick calls. Tests reset both when they
    // want to count only the step under test.
    int Changes = 0;
    int Clics = 0;
    // Indexes passed to OnChanging. The list is filled only after Refuser has installed that
    // handler.
    QList<int> Demandes;
    QList<int> IndexChanges;

    // With selectionner, SetTabs copies the list and selects tab 0. Without it, AddStrings fills
    // the list and leaves TabIndex at -1.
    explicit TBandeEssai(bool selectionner = true)
    {
        Bande->setGeometry(10, 10, 300, 120);
        if (selectionner)
            Bande->SetTabs(Vehicules);
        else
            Bande->Tabs().AddStrings(Vehicules);
        // The handlers are assigned after the tabs are set, so the initial selection made by
        // SetTabs is not counted.
        Bande->OnChanged = [this](QObject* sender, int index) {
            EXPECT_EQ(sender, Bande);
            ++Changes;
            IndexChanges << index;
        };
        Bande->OnClick = [this](QObject*) { ++Clics; };
        Fenetre->show();
    }

    // Installs an OnChanging handler that records the requested index and answers with autoriser.
    // Despite the name, passing true allows the change.
    void Refuser(bool autoriser)
    {
        Bande->OnChanging = [this, autoriser](QObject*, int nouveau, bool& permis) {
            // Checks that the strip hands the handler a permission that starts as true.
            EXPECT_TRUE(permis);
            Demandes << nouveau;
            permis = autoriser;
        };
    }

    // Middle of a tab in strip coordinates, used as the point for clicks, hover and drags.
    QPoint Centre(int onglet) const { return Bande->TabRect(onglet).center(); }
};

// bouton is the button that changes in this event, and boutons is the button state after it. A
// move therefore passes NoButton while LeftButton is still held.
void Souris(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton bouton, Qt::MouseButtons boutons)
{
    // Modifiers are empty. The global position is mapped from the local one so handlers that read
    // either get consistent values.
    QMouseEvent evenement(type, pos, w->mapToGlobal(pos), bouton, boutons, {});
    QApplication::sendEvent(w, &evenement);
}

// A press followed by a release at the same point.
void CliquerEn(QWidget* w, QPoint pos)
{
    EnvoyerSouris(w, QEvent::MouseButtonPress, pos);
    EnvoyerSouris(w, QEvent::MouseButtonRelease, pos);
}

// Lists compared as vectors: gtest prints their values.
template <class T> std::vector<T> Liste(const QList<T>& liste)
{
    // Copies the list through its iterator range.
    return {liste.begin(), liste.end()};
}

} // namespace

// Each case starts with tab 1 selected and writes Ecrit through SetTabIndex. For example, writing
// 2 with no handler gives index 2, one OnChanged with 2 and one OnClick.
TEST(GSTabs, ReglesDeSelection)
{
    struct TCas
    {
        const char* Nom;
        int Ecrit;
        int OnChanging; // -1: not assigned; 0: refuses; 1: allows
        int Attendu;
        int Changes;
    };
    const TCas cas[] = {
        {"-1 does not clear the selection", -1, -1, 1, 0},
        {"the selected tab: nothing", 1, -1, 1, 0},
        {"past the last tab: ignored", 3, -1, 1, 0},
        {"below -1: ignored", -2, -1, 1, 0},
        {"another tab", 2, -1, 2, 1},
        {"OnChanging allows", 2, 1, 2, 1},
        {"OnChanging refuses", 2, 0, 1, 0},
        {"OnChanging is not asked for an index outside the tabs", 5, 1, 1, 0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TBandeEssai essai;
        // Going from 0 to 1 fires OnChanged once. The counters are then reset so only the write
        // under test is counted.
        essai.Bande->SetTabIndex(1);
        essai.Changes = essai.Clics = 0;
        essai.IndexChanges.clear();
        // The handler is installed after the reset, so the earlier move to tab 1 was never sent to
        // OnChanging.
        if (c.OnChanging >= 0)
            essai.Refuser(c.OnChanging == 1);
        essai.Bande->SetTabIndex(c.Ecrit);
        EXPECT_EQ(essai.Bande->TabIndex(), c.Attendu);
        EXPECT_EQ(essai.Changes, c.Changes);
        // A programmatic selection fires OnClick exactly as often as OnChanged.
        EXPECT_EQ(essai.Clics, c.Changes);
        EXPECT_EQ(essai.Bande->Caption(), Vehicules[c.Attendu]);
        EXPECT_EQ(Liste(essai.IndexChanges), c.Changes > 0 ? std::vector<int>{c.Attendu} : std::vector<int>{});
        // OnChanging is asked only when it is assigned and the target is a different tab inside
        // 0..2. For example, writing 5 with the handler allowing gives no request at all.
        const bool demande = c.OnChanging >= 0 && c.Ecrit >= 0 && c.Ecrit < 3 && c.Ecrit != 1;
        EXPECT_EQ(Liste(essai.Demandes), demande ? std::vector<int>{c.Ecrit} : std::vector<int>{});
    }
    // Tabs written: copied, then the first one selected.
    TBandeEssai essai(false);
    // AddStrings alone selects nothing.
    EXPECT_EQ(essai.Bande->TabIndex(), -1);
    essai.Bande->SetTabs({QStringLiteral("Barème"), QStringLiteral("Deux-roues")});
    EXPECT_EQ(essai.Bande->TabIndex(), 0);
    // Replacing the tabs selects 0 and reports it once.
    EXPECT_EQ(Liste(essai.IndexChanges), std::vector<int>{0});
    EXPECT_EQ(essai.Bande->Tabs().Textes(), (QStringList{QStringLiteral("Barème"), QStringLiteral("Deux-roues")}));
}

TEST(GSTabs, LaListeDesOngletsGardeLaSelection)
{
    struct TCas
    {
        const char* Nom;
        int Depart;
        std::function<void(TGSTabItems&)> Action;
        QStringList Textes;
        int Attendu;
        int Clics;
    };
    // Depart is the starting selection and Action edits the list. Clics is 1 only when the
    // selected tab itself was deleted and the selection moved to another tab.
    const QList<TCas> cas = {
        {"deleting the selected last tab selects the new last one",
         2,
         [](TGSTabItems& t) { t.Delete(2); },
         {QStringLiteral("Voiture"), QStringLiteral("Moto")},
         1,
         1},
        {"deleting the selected first tab selects the new first one",
         0,
         [](TGSTabItems& t) { t.Delete(0); },
         {QStringLiteral("Moto"), QStringLiteral("Camion")},
         0,
         1},
        {"deleting a tab before the selected one keeps it",
         2,
         [](TGSTabItems& t) { t.Delete(0); },
         {QStringLiteral("Moto"), QStringLiteral("Camion")},
         1,
         0},
        {"deleting a tab after the selected one",
         0,
         [](TGSTabItems& t) { t.Delete(2); },
         {QStringLiteral("Voiture"), QStringLiteral("Moto")},
         0,
         0},
        {"inserting before the selected tab keeps the same tab",
         1,
         [](TGSTabItems& t) { t.Insert(0, QStringLiteral("Vélo")); },
         {QStringLiteral("Vélo"), QStringLiteral("Voiture"), QStringLiteral("Moto"), QStringLiteral("Camion")},
         2,
         0},
        {"inserting after it",
         1,
         [](TGSTabItems& t) { t.Insert(3, QStringLiteral("Vélo")); },
         {QStringLiteral("Voiture"), QStringLiteral("Moto"), QStringLiteral("Camion"), QStringLiteral("Vélo")},
         1,
         0},
        {"indexes outside the list are ignored", 1,
         [](TGSTabItems& t) {
             // Every call here uses an index outside the current list (an insert at 5, deletes at
             // 3 and -1, a put at 7), so the list and the selection stay as they were.
             t.Insert(5, QStringLiteral("Vélo"));
             t.Delete(3);
             t.Delete(-1);
             t.Put(7, QStringLiteral("Vélo"));
         },
         Vehicules, 1, 0},
        {"with no selection a deletion selects the first tab",
         -1,
         [](TGSTabItems& t) { t.Delete(1); },
         {QStringLiteral("Voiture"), QStringLiteral("Camion")},
         0,
         0},
        {"moving a tab: the selection follows its tab",
         0,
         [](TGSTabItems& t) { t.Move(0, 2); },
         {QStringLiteral("Moto"), QStringLiteral("Camion"), QStringLiteral("Voiture")},
         2,
         0},
        {"cleared: no selection", 1, [](TGSTabItems& t) { t.Clear(); }, {}, -1, 0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A Depart of -1 builds the strip through AddStrings, so SetTabIndex(-1) leaves it with no
        // selection.
        TBandeEssai essai(c.Depart >= 0);
        essai.Bande->SetTabIndex(c.Depart);
        // Only OnClick calls caused by the list edit are counted.
        essai.Clics = 0;
        c.Action(essai.Bande->Tabs());
        EXPECT_EQ(essai.Bande->Tabs().Textes(), c.Textes);
        EXPECT_EQ(essai.Bande->TabIndex(), c.Attendu);
        EXPECT_EQ(essai.Clics, c.Clics);
    }
    // The first tab takes room from the children, the last one deleted gives it back.
    TBandeEssai essai(false);
    // With tabs on top, the children's area starts TabHeight() + 2 pixels down. For example, a
    // TabHeight of 20 gives (0, 22, 300, 98) in the 300x120 strip.
    const QRect avecOnglets = essai.Bande->AdjustClientRect();
    EXPECT_EQ(avecOnglets, QRect(0, essai.Bande->TabHeight() + 2, 300, 120 - essai.Bande->TabHeight() - 2));
    essai.Bande->Tabs().Clear();
    // With no tab, the children get the whole strip.
    EXPECT_EQ(essai.Bande->AdjustClientRect(), QRect(0, 0, 300, 120));
    essai.Bande->Tabs().Add(QStringLiteral("Seul"));
    EXPECT_EQ(essai.Bande->AdjustClientRect(), avecOnglets);
    EXPECT_EQ(essai.Bande->TabIndex(), -1) << "adding a tab selects nothing";
}

// Direction true moves forward and Continue wraps around at the ends. For example, {2, true, true}
// goes to 0, while {2, true, false} stays on 2. From -1, moving forward gives 0 and moving
// backward with wrap gives 2.
TEST(GSTabs, SelectNext)
{
    struct TCas
    {
        int Depart;
        bool Direction;
        bool Continue;
        int Attendu;
    };
    const TCas cas[] = {
        {2, true, false, 2}, {2, true, true, 0},   {0, false, true, 2},  {0, false, false, 0},
        {1, true, false, 2}, {1, false, false, 0}, {-1, true, false, 0}, {-1, false, true, 2},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Depart << " " << c.Direction << " " << c.Continue);
        TBandeEssai essai(c.Depart >= 0);
        essai.Bande->SetTabIndex(c.Depart);
        essai.Bande->SelectNext(c.Direction, c.Continue);
        EXPECT_EQ(essai.Bande->TabIndex(), c.Attendu);
    }
    // Fewer than two tabs: nothing.
    TBandeEssai seul;
    seul.Bande->SetTabs({QStringLiteral("Seul")});
    seul.Bande->SelectNext(true, true);
    EXPECT_EQ(seul.Bande->TabIndex(), 0);
    EXPECT_EQ(seul.Changes, 1);
}

TEST(GSTabs, OngletsSousLaSourisEtBandeTropEtroite)
{
    TBandeEssai essai;
    const QList<int> largeurs = essai.Bande->LargeursOnglets();
    ASSERT_EQ(largeurs.size(), 3);
    // Tabs lie side by side from x 6, each as wide as its entry in LargeursOnglets and starting at
    // y 4.
    int gauche = 5 + 1;
    for (int i = 0; i < 3; ++i) {
        const QRect r = essai.Bande->TabRect(i);
        EXPECT_EQ(r.x(), gauche);
        EXPECT_EQ(r.width(), largeurs[i]);
        EXPECT_EQ(r.y(), 4);
        EXPECT_EQ(essai.Bande->TabAtPos(r.center()), i);
        // The row just below a tab is outside it.
        EXPECT_EQ(essai.Bande->TabAtPos(QPoint(r.x(), r.bottom() + 1)), -1);
        gauche += largeurs[i];
    }
    // Past the last tab there is no tab.
    EXPECT_EQ(essai.Bande->TabAtPos(QPoint(gauche + 1, 10)), -1);
    // Narrower than its number of tabs plus the margins: no tab, none under the mouse.
    essai.Bande->resize(12, 120);
    EXPECT_TRUE(essai.Bande->LargeursOnglets().isEmpty());
    EXPECT_EQ(essai.Bande->TabRect(0), QRect(0, 0, 0, 0));
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(essai.Bande->TabAtPos(QPoint(x, 10)), -1);
    // A hidden strip: no tab either, and the children have the whole client area.
    essai.Bande->resize(300, 120);
    essai.Bande->SetTabHidden(true);
    EXPECT_EQ(essai.Bande->TabRect(1), QRect(0, 0, 0, 0));
    EXPECT_EQ(essai.Bande->TabAtPos(essai.Centre(1)), -1);
    EXPECT_EQ(essai.Bande->AdjustClientRect(), QRect(0, 0, 300, 120));
}

TEST(GSTabs, ClicsEtGlisserDesOnglets)
{
    struct TCas
    {
        const char* Nom;
        bool AutoMove;
        int OnChanging; // -1 none, 0 refuses
        QStringList Textes;
        int Attendu;
        int Deplacements;
    };
    // With AutoMove, pressing on tab 0 and moving onto tab 1 swaps them, and the selection follows
    // Voiture to index 1.
    const QList<TCas> cas = {
        {"AutoMove: dragging the selected tab over its neighbour swaps them",
         true,
         -1,
         {QStringLiteral("Moto"), QStringLiteral("Voiture"), QStringLiteral("Camion")},
         1,
         1},
        {"without AutoMove the tab stays", false, -1, Vehicules, 0, 0},
        {"a refused click starts no drag of another tab", true, 0, Vehicules, 0, 0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TBandeEssai essai;
        essai.Bande->SetAutoMove(c.AutoMove);
        QList<QPair<int, int>> deplacements;
        int tires = 0;
        // Both captures refer to locals of this iteration, and they live as long as essai does.
        essai.Bande->OnMoved = [&](QObject*, int a, int b) { deplacements << qMakePair(a, b); };
        essai.Bande->OnTabDrag = [&](QObject*) { ++tires; };
        if (c.OnChanging >= 0)
            essai.Refuser(false);
        // When OnChanging refuses, the press lands on the unselected tab 1, so the refused change
        // leaves tab 0 selected.
        const QPoint depart = essai.Centre(c.OnChanging == 0 ? 1 : 0);
        Souris(essai.Bande, QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton);
        // A move with the left button held onto the centre of tab 1.
        Souris(essai.Bande, QEvent::MouseMove, essai.Centre(1), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(essai.Bande->Tabs().Textes(), c.Textes);
        EXPECT_EQ(essai.Bande->TabIndex(), c.Attendu);
        EXPECT_EQ(deplacements.size(), c.Deplacements);
        if (c.Deplacements > 0) {
            // OnMoved reports the pair (1, 0).
            EXPECT_EQ(deplacements[0], qMakePair(1, 0));
            EXPECT_EQ(essai.Bande->Tabs()[essai.Bande->TabIndex()], QStringLiteral("Voiture"));
        }
        // Leaving the strip with the button down drags the tab out (not after a refused press).
        Souris(essai.Bande, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(tires, c.OnChanging == 0 ? 0 : 1);
        Souris(essai.Bande, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::LeftButton, Qt::NoButton);
        // Without the button, moving drags nothing.
        Souris(essai.Bande, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(tires, c.OnChanging == 0 ? 0 : 1);
    }
    // A click selects; the second press of a double click does not.
    TBandeEssai essai;
    CliquerEn(essai.Bande, essai.Centre(2));
    EXPECT_EQ(essai.Bande->TabIndex(), 2);
    // A double-click event on tab 1 leaves tab 2 selected.
    Souris(essai.Bande, QEvent::MouseButtonDblClick, essai.Centre(1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(essai.Bande->TabIndex(), 2);
}

TEST(GSTabs, ImagesDesOnglets)
{
    TBandeEssai essai;
    // An image list of 16x24 images whose only image, at index 0, is solid red.
    TListeImages images(QSize(16, 24));
    QPixmap rouge(16, 24);
    rouge.fill(Qt::red);
    images.Add(rouge);
    const int sansImages = essai.Bande->TabHeight();
    const QList<int> largeursSans = essai.Bande->LargeursOnglets();
    essai.Bande->SetImages(&images);
    // Only tab 0 gets an image. The other tabs keep the value the strip passes in.
    essai.Bande->OnGetImageIndex = [](QObject*, int onglet, int& image) {
        if (onglet == 0)
            image = 0;
    };
    // The tab row grows to at least the image's height of 24 plus 3.
    EXPECT_EQ(essai.Bande->TabHeight(), std::max(sansImages, 24 + 3));
    const QList<int> largeurs = essai.Bande->LargeursOnglets();
    // Only the tab with an image widens, by the image's width of 16.
    EXPECT_EQ(largeurs[0], largeursSans[0] + 16);
    EXPECT_EQ(largeurs[1], largeursSans[1]);
    int clics = 0;
    essai.Bande->OnChangeImageIndex = [&](QObject*) { ++clics; };
    const QRect r = essai.Bande->TabRect(0);
    // The image zone of the selected tab: from its left edge, TabMargin + the image's width.
    CliquerEn(essai.Bande, QPoint(r.x() + 4 + 16 - 1, r.center().y()));
    EXPECT_EQ(clics, 1);
    CliquerEn(essai.Bande, QPoint(r.x() + 4 + 16, r.center().y()));
    EXPECT_EQ(clics, 1);
    // The image is drawn before the caption.
    const QImage image = Image(essai.Bande);
    // Halfway across the 16-pixel image (offset 4 + 8) the drawn pixel is red.
    EXPECT_EQ(image.pixelColor(r.x() + 4 + 8, r.y() + 10), QColor(Qt::red));
}

TEST(GSTabs, AccelerateurEtBulleDAide)
{
    TBandeEssai essai;
    // Each caption marks its accelerator with &. Alt+D then selects the tab whose caption is
    // &Deux-roues.
    essai.Bande->SetTabs({QStringLiteral("&Voiture"), QStringLiteral("&Deux-roues")});
    QShortcutEvent raccourci(QKeySequence(QStringLiteral("Alt+D")), 0);
    QApplication::sendEvent(essai.Bande, &raccourci);
    EXPECT_EQ(essai.Bande->TabIndex(), 1);

    const QPoint sur = essai.Centre(0);
    // A help event at a tab's centre shows that tab's caption as a tooltip, without its &.
    QHelpEvent aide(QEvent::ToolTip, sur, essai.Bande->mapToGlobal(sur));
    QApplication::sendEvent(essai.Bande, &aide);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Voiture"));
    const QPoint autre = essai.Centre(1);
    QHelpEvent aideAutre(QEvent::ToolTip, autre, essai.Bande->mapToGlobal(autre));
    QApplication::sendEvent(essai.Bande, &aideAutre);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Deux-roues"));
}

TEST(GSTabs, BulleDUnTexteQuiRessembleABalises)
{
    // A caption typed by the user shows as typed in its hint, markup included.
    TBandeEssai essai;
    // A caption that contains HTML tags and an image element.
    const QString modele = QStringLiteral("<b>Clio</b> <img src=\"x\">");
    essai.Bande->SetTabs({modele, QStringLiteral("Vespa")});
    const QPoint sur = essai.Centre(0);
    QHelpEvent aide(QEvent::ToolTip, sur, essai.Bande->mapToGlobal(sur));
    QApplication::sendEvent(essai.Bande, &aide);
    const QString bulle = QToolTip::text();
    ASSERT_FALSE(bulle.isEmpty());
    // Read as the hint's label reads it.
    QTextDocument affiche;
    // Rich text is parsed as HTML and anything else as plain text. Either way the visible text
    // must equal the raw caption, so the tags have to show rather than format it.
    if (Qt::mightBeRichText(bulle))
        affiche.setHtml(bulle);
    else
        affiche.setPlainText(bulle);
    EXPECT_EQ(affiche.toPlainText(), modele);
}

TEST(GSTabs, DessinDeLaBandeEnHautEtEnBas)
{
    for (TGSTabOrientation orientation : {toTop, toBottom}) {
        SCOPED_TRACE(testing::Message() << "orientation " << orientation);
        TBandeEssai essai;
        const QColor fond(255, 255, 220);
        QPalette palette = essai.Bande->palette();
        palette.setColor(QPalette::Window, fond);
        essai.Bande->setPalette(palette);
        essai.Bande->SetOrientation(orientation);
        essai.Bande->SetTabIndex(1);
        const int h = essai.Bande->TabHeight();
        // With toBottom, the strip takes the last h rows of the 120-pixel height.
        const int hautBande = orientation == toTop ? 0 : 120 - h;
        const QImage image = Image(essai.Bande);
        // The strip in BackColor, the rest of the control in its own colour.
        EXPECT_EQ(image.pixelColor(290, hautBande + h / 2), clBtnShadow);
        // y 80 (tabs on top) or y 30 (tabs at the bottom) lies in the client area, which is
        // painted with the palette's Window colour.
        EXPECT_EQ(image.pixelColor(150, orientation == toTop ? 80 : 30), fond);
        // The selected tab is filled like the content it opens into; the others have a separator.
        const QRect choisi = essai.Bande->TabRect(1);
        // Three columns inside the selected tab take the content colour, while its edge column is
        // clBtnFace.
        EXPECT_EQ(image.pixelColor(choisi.x() + 3, choisi.center().y()), fond);
        EXPECT_EQ(image.pixelColor(choisi.x(), choisi.center().y()), clBtnFace);
        const QRect autre = essai.Bande->TabRect(0);
        // An unselected tab's last column is clBtnFace, and the column before it is clBtnShadow,
        // acting as a separator.
        EXPECT_EQ(image.pixelColor(autre.right(), autre.center().y()), clBtnFace);
        EXPECT_EQ(image.pixelColor(autre.right() - 1, autre.center().y()), clBtnShadow);
        // Dark text on the selected tab, white text on the others.
        auto encre = [&](const QRect& r, auto condition) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left() + 6; x < r.right() - 6; ++x)
                    n += condition(image.pixelColor(x, y)) ? 1 : 0;
            return n;
        };
        // More than 10 dark pixels (grey below 60) on the selected tab, and more than 5 light
        // pixels (grey above 220) on tab 0.
        EXPECT_GT(encre(choisi, [](const QColor& c) { return qGray(c.rgb()) < 60; }), 10);
        EXPECT_GT(encre(autre, [](const QColor& c) { return qGray(c.rgb()) > 220; }), 5);
    }
    TBandeEssai cachee;
    cachee.Bande->SetTabHidden(true);
    const QImage image = Image(cachee.Bande);
    // With the tabs hidden, the top row is painted in the control's own colour.
    EXPECT_EQ(image.pixelColor(290, 5), CouleurControle(cachee.Bande));
}

TEST(GSTabs, VisiblesALAccessibilite)
{
    TBandeEssai essai;
    auto* champ = new QLineEdit(essai.Bande);
    champ->setGeometry(10, 40, 100, 21);
    essai.Bande->SetTabIndex(1);
    QAccessibleInterface* bande = QAccessible::queryAccessibleInterface(essai.Bande);
    ASSERT_NE(bande, nullptr);
    EXPECT_EQ(bande->role(), QAccessible::PageTabList);
    EXPECT_EQ(bande->text(QAccessible::Value), QStringLiteral("Moto"));
    // Three tab children plus the line edit, which comes after them at index 3.
    ASSERT_EQ(bande->childCount(), 4);
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* onglet = bande->child(i);
        ASSERT_NE(onglet, nullptr);
        EXPECT_EQ(onglet->role(), QAccessible::PageTab);
        EXPECT_EQ(onglet->text(QAccessible::Name), Vehicules[i]);
        EXPECT_EQ(bool(onglet->state().selected), i == 1);
        EXPECT_FALSE(onglet->state().disabled);
        EXPECT_EQ(onglet->parent(), bande);
        EXPECT_EQ(bande->indexOfChild(onglet), i);
        const QRect r = essai.Bande->TabRect(i);
        // Accessible rects are in screen coordinates, so the tab's rect is mapped to global.
        EXPECT_EQ(onglet->rect(), QRect(essai.Bande->mapToGlobal(r.topLeft()), r.size()));
    }
    QAccessibleInterface* edition = bande->child(3);
    EXPECT_EQ(edition->object(), champ);
    EXPECT_EQ(bande->indexOfChild(edition), 3);
    // The tab's default action selects it.
    QAccessibleActionInterface* action = bande->child(2)->actionInterface();
    ASSERT_NE(action, nullptr);
    // Events are processed before checking, so a selection posted to the event loop has been
    // applied.
    action->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(essai.Bande->TabIndex(), 2);
    EXPECT_TRUE(bande->child(2)->state().selected);
    // Tabs deleted: the interfaces left over say so instead of reading outside the list.
    QAccessibleInterface* dernier = bande->child(2);
    essai.Bande->Tabs().Delete(2);
    EXPECT_FALSE(dernier->isValid());
    EXPECT_EQ(bande->childCount(), 3);
}

TEST(GSTabs, ClavierFlechesEtEspaceSurLaBande)
{
    // A keyboard user reaches the strip by Tab, moves between its tabs with the arrows and ticks the
    // image of the selected tab with Space.
    TBandeEssai essai;
    auto* avant = new QLineEdit(essai.Fenetre.get());
    avant->setGeometry(10, 150, 100, 21);
    avant->show();
    // Tab order is set so that Tab from avant lands on the strip.
    essai.Fenetre->setTabOrder(avant, essai.Bande);
    TListeImages images(QSize(16, 16));
    images.Add(QPixmap(16, 16));
    images.Add(QPixmap(16, 16));
    // Ticks per tab. A ticked tab shows image 1 and an unticked tab shows image 0.
    QList<bool> coches{false, true, false};
    essai.Bande->SetImages(&images);
    essai.Bande->OnGetImageIndex = [&](QObject*, int onglet, int& image) { image = coches.value(onglet) ? 1 : 0; };
    essai.Bande->OnChangeImageIndex = [&](QObject* sender) {
        EXPECT_EQ(sender, essai.Bande);
        // Space toggles the tick of the selected tab.
        coches[essai.Bande->TabIndex()] = !coches[essai.Bande->TabIndex()];
    };
    ActiverFenetre(essai.Fenetre.get());
    avant->setFocus(Qt::TabFocusReason);
    Taper(avant, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), essai.Bande);

    struct Cas
    {
        int touche;
        int onglet;
        QList<bool> coches;
    };
    // The rows run in sequence, each starting from the previous state. Right on the last tab and
    // Left on the first do not wrap, Home and End jump to the ends, and Space flips only the
    // selected tab's tick.
    const Cas cas[] = {
        {Qt::Key_Right, 1, {false, true, false}},  {Qt::Key_Space, 1, {false, false, false}},
        {Qt::Key_Right, 2, {false, false, false}}, {Qt::Key_Right, 2, {false, false, false}},
        {Qt::Key_Space, 2, {false, false, true}},  {Qt::Key_Home, 0, {false, false, true}},
        {Qt::Key_Left, 0, {false, false, true}},   {Qt::Key_End, 2, {false, false, true}},
        {Qt::Key_Left, 1, {false, false, true}},   {Qt::Key_Space, 1, {false, true, true}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QKeySequence(c.touche).toString().toStdString());
        EXPECT_TRUE(Taper(essai.Bande, c.touche));
        EXPECT_EQ(essai.Bande->TabIndex(), c.onglet);
        EXPECT_EQ(coches, c.coches);
    }
    // A refused change keeps the tab; Tab leaves the strip for the next control.
    essai.Refuser(false);
    Taper(essai.Bande, Qt::Key_Left);
    EXPECT_EQ(essai.Bande->TabIndex(), 1);
    Taper(essai.Bande, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), essai.Bande);

    // Hidden tabs, or none, take no focus.
    essai.Bande->SetTabHidden(true);
    EXPECT_EQ(essai.Bande->focusPolicy(), Qt::NoFocus);
    essai.Bande->SetTabHidden(false);
    EXPECT_EQ(essai.Bande->focusPolicy(), Qt::TabFocus);
    essai.Bande->Tabs().Clear();
    EXPECT_EQ(essai.Bande->focusPolicy(), Qt::NoFocus);
}

TEST(GSTabs, LaCocheDeLOngletEstUneCaseAccessible)
{
    TBandeEssai essai;
    TListeImages images(QSize(16, 16));
    images.Add(QPixmap(16, 16));
    images.Add(QPixmap(16, 16));
    QList<bool> coches{true, false, false};
    essai.Bande->SetImages(&images);
    essai.Bande->OnGetImageIndex = [&](QObject*, int onglet, int& image) { image = coches.value(onglet) ? 1 : 0; };
    QAccessibleInterface* bande = QAccessible::queryAccessibleInterface(essai.Bande);
    // Without a toggle handler or a name, the image is a picture only.
    essai.Bande->SetCocheImage(QString::fromUtf16(u"Véhicule personnel"), 1);
    EXPECT_EQ(bande->child(0)->childCount(), 0);
    essai.Bande->OnChangeImageIndex = [&](QObject*) {
        coches[essai.Bande->TabIndex()] = !coches[essai.Bande->TabIndex()];
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* onglet = bande->child(i);
        ASSERT_EQ(onglet->childCount(), 1);
        QAccessibleInterface* coche = onglet->child(0);
        ASSERT_NE(coche, nullptr);
        // The same interface pointer is returned on each query.
        EXPECT_EQ(coche, onglet->child(0));
        EXPECT_EQ(coche->role(), QAccessible::CheckBox);
        EXPECT_EQ(coche->text(QAccessible::Name), QString::fromUtf16(u"Véhicule personnel"));
        EXPECT_EQ(coche->parent(), onglet);
        EXPECT_EQ(onglet->indexOfChild(coche), 0);
        EXPECT_TRUE(coche->state().checkable);
        // The checked state follows the image index reported for that tab.
        EXPECT_EQ(bool(coche->state().checked), coches[i]);
        EXPECT_TRUE(onglet->rect().contains(coche->rect()));
    }
    // Its action ticks the tab's vehicle: the tab is selected first, as a click on the image does.
    QAccessibleInterface* coche = bande->child(2)->child(0);
    ASSERT_NE(coche->actionInterface(), nullptr);
    EXPECT_TRUE(coche->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // The toggle first selects tab 2 and then flips its tick, going from false to true.
    coche->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(essai.Bande->TabIndex(), 2);
    EXPECT_EQ(coches, (QList<bool>{true, false, true}));
    EXPECT_TRUE(coche->state().checked);
    // A tab that cannot be selected keeps its tick as it is.
    essai.Refuser(false);
    // OnChanging refuses tab 1, so its tick is not flipped and tab 2 stays selected.
    bande->child(1)->child(0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(essai.Bande->TabIndex(), 2);
    EXPECT_EQ(coches, (QList<bool>{true, false, true}));
}

TEST(GSTabs, Apercu)
{
    // Preview window with a top strip that has a field in its client area and a bottom strip whose
    // third caption is much longer than the others.
    std::unique_ptr<QWidget> fond(CreerFenetreControles(QSize(420, 250)));
    auto* haut = new TGSTabs(fond.get());
    haut->setGeometry(10, 10, 400, 110);
    haut->SetTabs({QStringLiteral("Véhicule 1"), QStringLiteral("Véhicule 2"), QStringLiteral("Autre véhicule")});
    haut->SetTabIndex(1);
    auto* champ = new QLineEdit(QStringLiteral("Clio 1.5 dCi"), haut);
    // The field is placed 10 pixels below the top of the top strip's client area.
    champ->setGeometry(10, haut->AdjustClientRect().y() + 10, 150, 21);
    auto* bas = new TGSTabs(fond.get());
    bas->setGeometry(10, 130, 400, 110);
    bas->SetOrientation(toBottom);
    bas->SetTabs({QStringLiteral("Barème voitures"), QStringLiteral("Barème deux-roues motorisés"),
                  QStringLiteral("Un onglet au texte bien trop long pour tenir dans la bande")});
    ActiverFenetre(fond.get());
    EnregistrerApercu(fond.get(), QStringLiteral("onglets"));
    // Both strips in their grey, the top one above its content, the bottom one below.
    const QImage image = Image(fond.get());
    // x 400 is near the right end of both strips, which span x 10 to 409. The y values are the
    // middle of the top strip's row and of the bottom strip's last TabHeight rows, which end at y
    // 240.
    EXPECT_EQ(image.pixelColor(400, 10 + haut->TabHeight() / 2), clBtnShadow);
    EXPECT_EQ(image.pixelColor(400, 240 - bas->TabHeight() / 2), clBtnShadow);
}

namespace
{
/// Clear pixels before the first and after the last pixel of a tab's caption: from the end of its
/// image (or the inner side of its edge) to the caption, and from the caption to the inner side of its
/// right edge (or its separator). Pixels far from the tab's own background are the caption's.
struct TMargesLibelle
{
    // All four fields stay -1 when no ink is found.
    int Avant = -1;
    int Apres = -1;
    int Premier = -1;
    int Dernier = -1;
};

// A column counts as ink when any pixel from top + 2 to bottom - 2 differs from fond by more than
// 24 in summed RGB distance. Premier and Dernier are the first and last ink columns in debut..fin.
// For example, debut 10, fin 50 and ink at 15..40 give Avant 5 and Apres 10.
TMargesLibelle MargesLibelle(const QImage& image, const QRect& onglet, const QColor& fond, int debut, int fin)
{
    TMargesLibelle m;
    const auto encre = [&](int x) {
        for (int y = onglet.top() + 2; y <= onglet.bottom() - 2; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - fond.red()) + std::abs(c.green() - fond.green()) + std::abs(c.blue() - fond.blue()) >
                24)
                return true;
        }
        return false;
    };
    for (int x = debut; x <= fin; ++x)
        if (encre(x)) {
            if (m.Premier < 0)
                m.Premier = x;
            m.Dernier = x;
        }
    if (m.Premier >= 0) {
        m.Avant = m.Premier - debut;
        m.Apres = fin - m.Dernier;
    }
    return m;
}
} // namespace

// Every caption has the same clear room before its first pixel (from the tab's edge, or from the tick
// box drawn before it) as after its last one (to the raised edge or the separator), whatever its glyphs,
// and the focus outline keeps clear of both the caption and the tab's edges.
TEST(GSTabs, LibellesDegagesDesDeuxCotes)
{
    std::unique_ptr<QWidget> fond(CreerFenetreControles(QSize(330, 200)));
    auto* bande = new TGSTabs(fond.get());
    bande->setGeometry(8, 20, 304, 164);
    auto* ailleurs = new QLineEdit(fond.get());
    ailleurs->setGeometry(8, 186, 100, 12);
    TListeImages images(QSize(16, 16));
    // The wizard's tick box: a 12-pixel square inside its 16 pixels.
    QPixmap boite(16, 16);
    boite.fill(Qt::transparent);
    {
        QPainter p(&boite);
        p.setPen(QColor(0, 0, 128));
        p.setBrush(Qt::white);
        p.drawRect(2, 2, 11, 11);
    }
    images.Add(boite);
    EXPECT_EQ(images.DerniereColonneVisible(0), 13);
    bande->SetTabs({QStringLiteral("Clio"), QStringLiteral("Véhicule 2"), QStringLiteral("Moto")});
    ActiverFenetre(fond.get());
    for (const bool avecImages : {false, true}) {
        // Each case runs once without images and once with the tick box. With no image list,
        // OnGetImageIndex answers -1.
        bande->SetImages(avecImages ? &images : nullptr);
        bande->OnGetImageIndex = [avecImages](QObject*, int, int& image) { image = avecImages ? 0 : -1; };
        for (int selection = 0; selection < 3; ++selection) {
            bande->SetTabIndex(selection);
            // One capture is taken with focus elsewhere (no outline) and one with the strip
            // focused (outline drawn).
            ailleurs->setFocus();
            const QImage sansFocus = Image(bande);
            bande->setFocus();
            const QImage avecFocus = Image(bande);
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(testing::Message()
                             << "images " << avecImages << ", onglet " << selection << " choisi, onglet " << i);
                const QRect r = bande->TabRect(i);
                const bool choisi = i == selection;
                // Pixels are compared with the selected tab's brush or with the strip's back
                // colour for the other tabs.
                const QColor couleur = choisi ? bande->GetTabBrush() : bande->BackColor();
                // With images, the scan starts at TabMargin + 14, the first column after the box's
                // last visible column of 13. Without images, it starts 2 columns in on the
                // selected tab (its raised edge) and at the edge otherwise. It ends before the
                // 2-column edge or the 1-column separator.
                const int debut = avecImages ? r.left() + bande->TabMargin() + 14 : r.left() + (choisi ? 2 : 0);
                const int fin = r.right() - (choisi ? 2 : 1);
                const TMargesLibelle m = MargesLibelle(sansFocus, r, couleur, debut, fin);
                ASSERT_GE(m.Premier, 0);
                // The font's ink box is exact to within an antialiased pixel on each side.
                EXPECT_LE(std::abs(m.Avant - m.Apres), 2) << m.Avant << " before, " << m.Apres << " after";
                EXPECT_GE(m.Apres, 5);
                if (!choisi)
                    continue;
                // The outline: two clear pixels from the caption, at least one from the tab's edges.
                const TMargesLibelle f = MargesLibelle(avecFocus, r, couleur, debut, fin);
                // The focus outline's columns become the first and last ink. Each must be at least
                // 2 clear columns from the caption and at least 1 from the scan's bounds.
                EXPECT_GE(m.Premier - f.Premier - 1, 2);
                EXPECT_GE(f.Dernier - m.Dernier - 1, 2);
                EXPECT_GE(f.Avant, 1);
                EXPECT_GE(f.Apres, 1);
            }
        }
    }
    // The loop ends with images set, so the preview shows tab 1 selected and focused with its tick
    // box.
    bande->SetTabIndex(1);
    bande->setFocus();
    EnregistrerApercu(fond.get(), QStringLiteral("onglets-libelles"));
}
