/*
 * Checks a group box that can carry a check box in its caption. Each test builds its own window
 * through Fond, and every widget parented to that window is freed with it when the unique_ptr goes
 * out of scope. The state tests set the caption state through code, a user click or the box
 * itself, then read the handlers, the contents' enabled flags and the box. The drawing tests
 * render the window to an image and compare pixels, either at fixed points or by counting dark and
 * grey pixels.
 */
#include "AideControles.h"
#include "CouleursSysteme.h"
#include "PersoCases.h"
#include "PersoGroupBox.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Takes ownership of the window built by CreerFenetreControles; 400 x 300 unless a size is given.
std::unique_ptr<QWidget> Fond(QSize taille = QSize(400, 300))
{
    return std::unique_ptr<QWidget>(CreerFenetreControles(taille));
}

// Columns between x0 and x1 that hold black ink (not the colour of a frame line).
QList<int> ColonnesEncrees(const QImage& image, int x0, int x1, int y0, int y1, const QColor& ligne)
{
    QList<int> colonnes;
    // Both ranges are clamped to the image. Each column is scanned top-down and left at its first
    // dark pixel, so a column appears once and the list comes out in ascending order. The line
    // colour is excluded by value because a pure blue line counts as dark: qGray(0, 0, 255) is 255
    // * 5 / 32 = 39, which is under 100.
    for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
        for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y)
            if (qGray(image.pixel(x, y)) < 100 && image.pixelColor(x, y) != ligne) {
                colonnes << x;
                break;
            }
    return colonnes;
}

// A group with a caption check box and a few controls inside.
struct TGroupeEssai
{
    // Members are initialised in declaration order: the window first so the group has a parent,
    // then the two fields as the group's children, all owned through that parenting.
    std::unique_ptr<QWidget> Fenetre = Fond();
    TPersoGroupBox* Groupe = new TPersoGroupBox(Fenetre.get());
    QLineEdit* Nom = new QLineEdit(Groupe);
    QLineEdit* Modele = new QLineEdit(Groupe);

    // caseLegende decides whether the caption gets a check box; the object name is set before the
    // box is created, as in the naming test below.
    explicit TGroupeEssai(bool caseLegende)
    {
        Groupe->setObjectName(QStringLiteral("GroupBoxVehicule"));
        Groupe->setGeometry(10, 10, 300, 150);
        Groupe->SetCaption(QStringLiteral("Véhicule personnel"));
        Groupe->SetCaptionCheckBox(caseLegende);
    }
};
} // namespace

// Table-driven test of the checked state. Depart is the starting state and Voie the way the change
// comes; Valeur is the target for Code and CaseDirecte, and a click simply toggles. Veto makes the
// accepting handler write Depart back. Final is the expected state and Appels the expected count
// of each handler.
TEST(PersoGroupBox, CaptionCheckedEtSonVeto)
{
    enum TVoie
    {
        Code,
        ClicUtilisateur,
        CaseDirecte,
    };
    struct TCas
    {
        const char* Nom;
        bool Case;
        bool Depart;
        TVoie Voie;
        bool Valeur;
        bool Veto;
        bool Final;
        int Appels;
    };
    // Trace of the second row: the group starts checked and SetCaptionChecked(false) is called.
    // The handler puts true back into coche, so the state, the box and both fields stay true, and
    // each handler runs once. The row without a caption box still changes the state but calls no
    // handler.
    const TCas cas[] = {
        {"code, unchecked", true, true, Code, false, false, false, 1},
        {"code, vetoed: the group stays enabled and checked", true, true, Code, false, true, true, 1},
        {"user's click", true, true, ClicUtilisateur, false, false, false, 1},
        {"user's click, vetoed", true, true, ClicUtilisateur, false, true, true, 1},
        {"the box's own state written", true, true, CaseDirecte, false, false, false, 1},
        {"code, checked again", true, false, Code, true, false, true, 1},
        {"code, checked again but vetoed", true, false, Code, true, true, false, 1},
        {"no caption box: no click handling", false, true, Code, false, false, false, 0},
        {"the same value: nothing", true, true, Code, true, false, true, 0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TGroupeEssai essai(c.Case);
        TPersoGroupBox* g = essai.Groupe;
        // The starting state is set before the handlers are attached, so it adds nothing to the
        // counters.
        g->SetCaptionChecked(c.Depart);
        int acceptations = 0;
        int clics = 0;
        // Starts opposite to Depart, so the check at the end fails if the accepting handler never
        // ran or already saw the new state.
        bool vuAvant = !c.Depart;
        // coche is passed by reference, and writing Depart into it is how a veto is expressed.
        g->OnAcceptCheckClick = [&](QObject* sender, bool& coche) {
            EXPECT_EQ(sender, g);
            vuAvant = g->CaptionChecked();
            ++acceptations;
            if (c.Veto)
                coche = c.Depart;
        };
        // Running inside the handler, this asserts the order of steps: the contents are enabled or
        // disabled before OnCheckClick is raised.
        g->OnCheckClick = [&](QObject* sender) {
            EXPECT_EQ(sender, g);
            // The contents already follow the state when the click is reported.
            EXPECT_EQ(essai.Nom->isEnabled(), g->CaptionChecked());
            ++clics;
        };
        switch (c.Voie) {
        case Code:
            g->SetCaptionChecked(c.Valeur);
            break;
        case ClicUtilisateur:
            // click() toggles, so Valeur plays no part here; both click rows start checked and
            // expect false unless vetoed.
            g->ControlCheckBox()->click();
            break;
        case CaseDirecte:
            g->ControlCheckBox()->setChecked(c.Valeur);
            break;
        }
        EXPECT_EQ(g->CaptionChecked(), c.Final);
        // The box only exists when Case is set. When it does, it must mirror the final state and
        // stay enabled even when unchecked, since it is the control that turns the group back on.
        if (c.Case) {
            EXPECT_EQ(g->ControlCheckBox()->isChecked(), c.Final);
            EXPECT_TRUE(g->ControlCheckBox()->isEnabled());
        }
        EXPECT_EQ(essai.Nom->isEnabled(), c.Final);
        EXPECT_EQ(essai.Modele->isEnabled(), c.Final);
        EXPECT_EQ(acceptations, c.Appels);
        EXPECT_EQ(clics, c.Appels);
        if (c.Appels > 0) {
            EXPECT_EQ(vuAvant, c.Depart) << "the accepting handler sees the state before the click";
        }
    }
}

// OnCheckClick is raised after the group re-enables its contents, so its setEnabled(false) on
// Modele must win, both when the state comes from code and when it comes from a click.
TEST(PersoGroupBox, CeQueFixeOnCheckClickResteEcritDuCodeCommeAuClic)
{
    // The window's handler disables one field of the checked group: that must hold whichever way
    // the state came.
    for (bool parClic : {false, true}) {
        SCOPED_TRACE(parClic ? "click" : "code");
        TGroupeEssai essai(true);
        essai.Groupe->SetCaptionChecked(false);
        essai.Groupe->OnCheckClick = [&](QObject*) { essai.Modele->setEnabled(false); };
        if (parClic)
            essai.Groupe->ControlCheckBox()->click();
        else
            essai.Groupe->SetCaptionChecked(true);
        EXPECT_TRUE(essai.Groupe->CaptionChecked());
        EXPECT_TRUE(essai.Nom->isEnabled());
        EXPECT_FALSE(essai.Modele->isEnabled());
    }
}

// Indices in suivis: 0 outer box, 1 e1, 2 panneau, 3 e2, 4 nombre, 5 imbrique, 6 its box, 7 e3, 8
// e4, 9 interieur. The rows show the cascade reaching grandchildren, a nested group and a scroll
// area's content.
TEST(PersoGroupBox, ActivationDuContenuEnCascade)
{
    auto fenetre = Fond();
    auto* g = new TPersoGroupBox(fenetre.get());
    g->setGeometry(0, 0, 380, 280);
    g->SetCaption(QStringLiteral("Proxy"));
    g->SetCaptionCheckBox(true);
    auto* e1 = new QLineEdit(g);
    auto* panneau = new QWidget(g);
    auto* e2 = new QLineEdit(panneau);
    auto* nombre = new QSpinBox(panneau);
    auto* imbrique = new TPersoGroupBox(g);
    imbrique->SetCaption(QStringLiteral("Authentification"));
    imbrique->SetCaptionCheckBox(true);
    auto* e3 = new QLineEdit(imbrique);
    // The nested group is unchecked from the start, so e3 (index 7) stays disabled every time the
    // outer group is checked again, until the last step.
    imbrique->SetCaptionChecked(false);
    auto* defilement = new QScrollArea(g);
    // contenu is created without a parent; setWidget puts it under the scroll area, and the rows
    // expect e4 to follow the outer group through it.
    auto* contenu = new QWidget;
    auto* e4 = new QLineEdit(contenu);
    defilement->setWidget(contenu);
    // A control's own inner parts are its business: one it disabled itself stays so.
    auto* interieur = new QWidget(e1);
    // interieur is false in every row, even after checking: the cascade does not touch a control's
    // own inner children.
    interieur->setEnabled(false);

    const QList<QWidget*> suivis = {g->ControlCheckBox(),        e1, panneau, e2,       nombre, imbrique,
                                    imbrique->ControlCheckBox(), e3, e4,      interieur};
    struct TEtape
    {
        const char* Nom;
        std::function<void()> Action;
        QList<bool> Actifs; // in the order of `suivis`
    };
    const QList<TEtape> etapes = {
        {"unchecked: everything inside disabled, at every depth, but the caption box",
         [&] { g->SetCaptionChecked(false); },
         {true, false, false, false, false, false, false, false, false, false}},
        {"checked: everything back but the contents of the unchecked nested group",
         [&] { g->SetCaptionChecked(true); },
         {true, true, true, true, true, true, true, false, true, false}},
        {"unchecked, then the group disabled and enabled again: its contents stay disabled",
         [&] {
             // After this, re-enabling the group must not undo the unchecked state: the contents
             // stay off while the caption box comes back.
             g->SetCaptionChecked(false);
             g->setEnabled(false);
             g->setEnabled(true);
         },
         {true, false, false, false, false, false, false, false, false, false}},
        {"a disabled group disables its caption box too",
         [&] { g->setEnabled(false); },
         {false, false, false, false, false, false, false, false, false, false}},
        {"checked again: controls disabled on their own come back as well",
         [&] {
             g->setEnabled(true);
             // e2 is disabled on its own while the group is unchecked; checking brings it back
             // too, so checking re-enables descendants whatever their own flag was, apart from the
             // nested group's contents and interieur.
             e2->setEnabled(false);
             g->SetCaptionChecked(true);
         },
         {true, true, true, true, true, true, true, false, true, false}},
        {"the nested group checked",
         [&] { imbrique->SetCaptionChecked(true); },
         {true, true, true, true, true, true, true, true, true, false}},
    };
    for (const TEtape& etape : etapes) {
        SCOPED_TRACE(etape.Nom);
        etape.Action();
        for (int i = 0; i < suivis.size(); ++i)
            EXPECT_EQ(suivis[i]->isEnabled(), etape.Actifs[i]) << "control " << i;
    }
}

// The box is created after SetCaptionChecked(false) and must start unchecked, so a state set
// earlier carries over to it. It is named after the group with a _CheckBox suffix, found as a
// descendant of the window, and sized to the bold caption text plus 20.
TEST(PersoGroupBox, CaseDeLegendeCreeeNommeePlaceeEtRetiree)
{
    auto fenetre = Fond();
    auto* g = new TPersoGroupBox(fenetre.get());
    g->setObjectName(QStringLiteral("CadreProxy"));
    g->setGeometry(10, 10, 300, 120);
    g->SetCaption(QStringLiteral("Proxy"));
    g->SetCaptionChecked(false);
    g->SetCaptionCheckBox(true);
    TPersoCheckBox* boite = g->ControlCheckBox();
    ASSERT_NE(boite, nullptr);
    EXPECT_EQ(boite->objectName(), QStringLiteral("CadreProxy_CheckBox"));
    EXPECT_EQ(fenetre->findChild<TPersoCheckBox*>(QStringLiteral("CadreProxy_CheckBox")), boite);
    EXPECT_EQ(boite->text(), QStringLiteral("Proxy"));
    EXPECT_FALSE(boite->isChecked());
    EXPECT_TRUE(boite->font().bold());
    EXPECT_TRUE(boite->AutoSize());
    const QFontMetrics gras(g->PoliceLegende());
    EXPECT_EQ(boite->width(), 20 + gras.size(0, QStringLiteral("Proxy")).width());
    // caLeft: FrameRadius div 2 + CaptionIdent from the left, on the top line.
    EXPECT_EQ(boite->pos(), QPoint(7 + 5, 0));

    // Changing the caption renames and resizes the existing box. For caRight with a caption 80
    // wide, x = 299 - (7 + 80 + 5) = 207; for caCenter, x = (299 - 80) / 2 - 7 = 109 - 7 = 102,
    // with integer division.
    g->SetCaption(QStringLiteral("Proxy HTTP"));
    EXPECT_EQ(g->Caption(), QStringLiteral("Proxy HTTP"));
    EXPECT_EQ(boite->text(), QStringLiteral("Proxy HTTP"));
    const int largeur = gras.size(0, QStringLiteral("Proxy HTTP")).width();
    EXPECT_EQ(boite->width(), 20 + largeur);
    // The default frame moves the right edge one pixel in: r = 299.
    g->SetCaptionAlign(caRight);
    EXPECT_EQ(boite->x(), 299 - (7 + largeur + 5));
    g->SetCaptionAlign(caCenter);
    EXPECT_EQ(boite->x(), (299 - largeur) / 2 - 7);
    // The box's font follows the caption style: once bold is off, its width is measured with the
    // group's plain font.
    g->SetCaptionBold(false);
    EXPECT_FALSE(boite->font().bold());
    EXPECT_EQ(boite->width(), 20 + QFontMetrics(g->font()).size(0, QStringLiteral("Proxy HTTP")).width());

    // The group is exposed with the grouping role under the caption text, and the box with the
    // check box role under the same name, unchecked.
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(g);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->role(), QAccessible::Grouping);
    EXPECT_EQ(interface->text(QAccessible::Name), QStringLiteral("Proxy HTTP"));
    QAccessibleInterface* caseAccessible = QAccessible::queryAccessibleInterface(boite);
    EXPECT_EQ(caseAccessible->role(), QAccessible::CheckBox);
    EXPECT_EQ(caseAccessible->text(QAccessible::Name), QStringLiteral("Proxy HTTP"));
    EXPECT_FALSE(caseAccessible->state().checked);

    // Off again: the caption stays the group's, the box is gone.
    g->SetCaptionCheckBox(false);
    EXPECT_EQ(g->ControlCheckBox(), nullptr);
    EXPECT_EQ(fenetre->findChild<TPersoCheckBox*>(), nullptr);
    EXPECT_EQ(g->Caption(), QStringLiteral("Proxy HTTP"));
    g->setEnabled(false);
    EXPECT_TRUE(interface->state().disabled);
}

// O is the button shadow and L the highlight. In the raised styles, x = 0 and the row above t are
// L, while x = 1 and the row t are O; the lowered styles swap them. Only sgRound expects the group
// colour inside, at (60, 30). Its corner pixels (2, 30) and (3, t) keep the window background,
// which shows the rounding.
TEST(PersoGroupBox, DessinDesTreizeCadres)
{
    const QColor fondFenetre(240, 240, 240);
    const QColor ligne(0, 0, 255);
    const QColor couleurGroupe(255, 255, 200);
    const QColor O = clBtnShadow;
    const QColor L = clBtnHighlight;
    struct TPoint
    {
        int X, Y; // Y relative to F.Top when YDepuisHaut, else absolute
        bool YDepuisHaut;
        QColor Couleur;
    };
    struct TCas
    {
        TStyleFrame Style;
        QList<TPoint> Points;
    };
    // A 120 x 60 group without caption; t is the frame's top line (text height div 2 + 1).
    const QList<TCas> cas = {
        {sgNone, {{60, 0, true, fondFenetre}, {1, 30, false, fondFenetre}, {60, 59, false, fondFenetre}}},
        {sgStandardRaised,
         {{1, 30, false, O},
          {0, 30, false, L},
          {119, 30, false, O},
          {118, 30, false, L},
          {60, 0, true, O},
          {60, -1, true, L},
          {60, 59, false, O},
          {60, 58, false, L}}},
        {sgStandardLowered,
         {{1, 30, false, L},
          {0, 30, false, O},
          {119, 30, false, L},
          {118, 30, false, O},
          {60, 0, true, L},
          {60, -1, true, O},
          {60, 59, false, L},
          {60, 58, false, O}}},
        {sgStandard,
         {{1, 30, false, ligne},
          {119, 30, false, ligne},
          {60, 0, true, ligne},
          {60, 59, false, ligne},
          {0, 30, false, fondFenetre},
          {60, 30, false, fondFenetre}}},
        {sgRound3DRaised,
         {{1, 30, false, O}, {0, 30, false, L}, {60, 0, true, O}, {60, -1, true, L}, {1, 0, true, fondFenetre}}},
        {sgRound3DLowered,
         {{1, 30, false, L}, {0, 30, false, O}, {60, 0, true, L}, {60, -1, true, O}, {1, 0, true, fondFenetre}}},
        {sgRound,
         {{3, 30, false, ligne},
          {117, 30, false, ligne},
          {60, 0, true, ligne},
          {60, 57, false, ligne},
          {60, 30, false, couleurGroupe},
          {2, 30, false, fondFenetre},
          {3, 0, true, fondFenetre},
          {60, 58, false, fondFenetre}}},
        {sgTopRaised, {{60, 0, true, O}, {60, -1, true, L}, {1, 30, false, fondFenetre}}},
        {sgTopLowered, {{60, 0, true, L}, {60, -1, true, O}, {1, 30, false, fondFenetre}}},
        {sgTop, {{60, 0, true, ligne}, {60, 59, false, fondFenetre}, {0, 0, true, fondFenetre}}},
        {sgTopBottomRaised, {{60, 0, true, O}, {60, 59, false, O}, {60, -1, true, L}, {60, 58, false, L}}},
        {sgTopBottomLowered, {{60, 0, true, L}, {60, 59, false, L}, {60, -1, true, O}, {60, 58, false, O}}},
        {sgTopBottom, {{60, 0, true, ligne}, {60, 59, false, ligne}, {60, 30, false, fondFenetre}}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(testing::Message() << "style " << c.Style);
        auto fenetre = Fond(QSize(140, 80));
        auto* g = new TPersoGroupBox(fenetre.get());
        g->setGeometry(0, 0, 120, 60);
        g->SetStyleFrame(c.Style);
        g->SetColorLineFrame(ligne);
        g->SetColor(couleurGroupe);
        // The frame's top line sits half a caption height down: with a text height of 16, t = 16 /
        // 2 + 1 = 9.
        const int t = QFontMetrics(g->PoliceLegende()).height() / 2 + 1;
        const QImage image = Image(fenetre.get());
        for (const TPoint& p : c.Points) {
            // The top-line points are given relative to t because t depends on the font; the
            // others are absolute within the 120 x 60 group.
            const int y = p.YDepuisHaut ? t + p.Y : p.Y;
            EXPECT_EQ(image.pixelColor(p.X, y), p.Couleur) << "at " << p.X << ", " << y;
        }
    }
}

TEST(PersoGroupBox, LegendeSurFondDuGroupeCacheLaLigneEtSePlaceSelonLAlignement)
{
    const QColor ligne(0, 0, 255);
    for (TCaptionAlign alignement : {caLeft, caCenter, caRight}) {
        SCOPED_TRACE(testing::Message() << "alignement " << alignement);
        auto fenetre = Fond(QSize(320, 100));
        auto* g = new TPersoGroupBox(fenetre.get());
        g->setGeometry(0, 0, 300, 80);
        g->SetStyleFrame(sgStandard);
        g->SetColorLineFrame(ligne);
        g->SetCaptionAlign(alignement);
        g->SetCaption(QStringLiteral("Frais de déplacement"));
        const QFontMetrics fm(g->PoliceLegende());
        const int w = fm.size(0, g->Caption()).width();
        const int t = fm.height() / 2 + 1;
        // x is where the caption starts for this alignment. Every pixel of row t from x to x + w -
        // 1 must hide the line, while the line must show 2 pixels beyond either end.
        const int x = PositionLegende(alignement, 300, 14, 5, w);
        const QImage image = Image(fenetre.get());
        for (int i = x; i < x + w; ++i)
            ASSERT_NE(image.pixelColor(i, t), ligne) << "frame line shows through the caption at " << i;
        EXPECT_EQ(image.pixelColor(x - 2, t), ligne);
        EXPECT_EQ(image.pixelColor(x + w + 2, t), ligne);
        // The ink is searched only in the caption's height band. The first inked column must fall
        // within 2 pixels of x, and the last must not pass x + w.
        const QList<int> encre = ColonnesEncrees(image, 0, 300, 0, fm.height(), ligne);
        ASSERT_FALSE(encre.isEmpty());
        EXPECT_GE(encre.first(), x);
        EXPECT_LE(encre.first(), x + 2);
        EXPECT_LE(encre.last(), x + w);
    }
}

TEST(PersoGroupBox, LegendeDUnGroupeInactifEnRelief)
{
    auto fenetre = Fond(QSize(320, 100));
    auto* g = new TPersoGroupBox(fenetre.get());
    g->setGeometry(0, 0, 300, 80);
    // sgNone leaves no frame line in the counted band, so only the caption's pixels are measured.
    // Enabled, it has more than 20 pixels under qGray 60; disabled, it has none, and more than 20
    // between 100 and 199.
    g->SetStyleFrame(sgNone);
    g->SetCaption(QStringLiteral("Frais de déplacement"));
    const int hauteur = QFontMetrics(g->PoliceLegende()).height();
    const QRect zone(0, 0, 300, hauteur + 2);
    auto compter = [&](const QImage& image, auto condition) {
        int n = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                n += condition(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    const auto noir = [](const QColor& c) { return qGray(c.rgb()) < 60; };
    const auto gris = [](const QColor& c) { return qGray(c.rgb()) >= 100 && qGray(c.rgb()) < 200; };
    EXPECT_GT(compter(Image(fenetre.get()), noir), 20);
    g->setEnabled(false);
    const QImage inactif = Image(fenetre.get());
    EXPECT_EQ(compter(inactif, noir), 0);
    EXPECT_GT(compter(inactif, gris), 20);
}

TEST(PersoGroupBox, Apercu)
{
    std::unique_ptr<QWidget> fond(CreerFenetreControles(QSize(660, 470)));
    const char* noms[] = {
        "sgNone",     "sgStandardRaised", "sgStandardLowered", "sgStandard", "sgRound3DRaised",   "sgRound3DLowered",
        "sgRound",    "sgTopRaised",      "sgTopLowered",      "sgTop",      "sgTopBottomRaised", "sgTopBottomLowered",
        "sgTopBottom"};
    // noms is indexed by the style value, which needs sgNone to be 0 and the styles to be
    // contiguous. The groups fill a grid 4 wide: style 5 goes to column 1, row 1, at (170, 100).
    for (int style = sgNone; style <= sgTopBottom; ++style) {
        auto* g = new TPersoGroupBox(fond.get());
        g->setGeometry(10 + (style % 4) * 160, 10 + (style / 4) * 90, 150, 80);
        g->SetStyleFrame(TStyleFrame(style));
        g->SetCaption(QString::fromLatin1(noms[style]));
        new QLineEdit(QStringLiteral("Contenu"), g);
        g->findChild<QLineEdit*>()->setGeometry(15, 30, 120, 21);
    }
    // As the windows use them: round, silver line, caption check box; then one unchecked, one
    // disabled, one centred and italic.
    const struct
    {
        const char* Legende;
        bool Coche;
        bool Actif;
        TCaptionAlign Alignement;
        bool Italique;
    } fenetres[] = {
        {"Véhicule personnel", true, true, caLeft, false},
        {"Proxy", false, true, caLeft, false},
        {"Inactif", true, false, caLeft, false},
    };
    // Three round groups with a silver line at x = 170, 330 and 490 on the row at y = 280. The
    // field is created before SetCaptionChecked and setEnabled, so it follows both.
    for (int i = 0; i < 3; ++i) {
        auto* g = new TPersoGroupBox(fond.get());
        g->setGeometry(170 + i * 160, 280, 150, 80);
        g->SetStyleFrame(sgRound);
        g->SetColorLineFrame(clSilver);
        g->SetCaption(QString::fromUtf8(fenetres[i].Legende));
        g->SetCaptionCheckBox(true);
        auto* champ = new QLineEdit(QStringLiteral("proxy.exemple.fr"), g);
        champ->setGeometry(15, 30, 120, 21);
        g->SetCaptionChecked(fenetres[i].Coche);
        g->setEnabled(fenetres[i].Actif);
    }
    auto* centre = new TPersoGroupBox(fond.get());
    centre->setGeometry(10, 370, 310, 80);
    centre->SetCaptionAlign(caCenter);
    centre->SetCaptionItalic(true);
    centre->SetCaption(QStringLiteral("Légende centrée en italique"));
    auto* droite = new TPersoGroupBox(fond.get());
    droite->setGeometry(330, 370, 310, 80);
    droite->SetStyleFrame(sgStandardLowered);
    droite->SetCaptionAlign(caRight);
    droite->SetCaption(QStringLiteral("Légende à droite"));
    ActiverFenetre(fond.get());
    EnregistrerApercu(fond.get(), QStringLiteral("groupes-cadres"));
    // The silver round frames filled with the groups' colour.
    EXPECT_TRUE(ContientCouleur(Image(fond.get()), QRect(170, 280, 150, 80), clSilver, 0));
}
