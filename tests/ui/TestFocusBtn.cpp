/*
 * Google Test cases that drive a TFocusBtn through mouse, keyboard, focus changes, dialogs,
 * shortcuts and accessibility, and check both its click counts and the pixels it paints, plus a
 * table test of the pure glyph and caption placement function CalculerDispositionBouton. Most
 * cases use the FocusBtn fixture: a shown, active window tinted with CouleurParent, holding the
 * button and an edit, with OnClick counted in clics. Input reaches the widgets through helpers
 * such as EntrerSouris, EnvoyerSouris, EnvoyerTouche and Taper. Pictures come from Image, and
 * colours are looked for with ContientCouleur. The dialog cases build their own QDialog for each
 * case, so no state carries from one case to the next.
 */
#include "AideControles.h"
#include "CouleursSysteme.h"
#include "Degrade.h"
#include "DessinControles.h"
#include "FocusBtn.h"
#include "ValidationSaisie.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QShortcutEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Control colour given to the window: the face gradient ends in it, and the pixel checks compare
// the painted face against it.
const QColor CouleurParent(200, 150, 100);
// Colour of the ring drawn while the mouse is over an enabled button; DessinSelonLEtat also checks
// that it is absent otherwise.
const QColor Orange(248, 179, 48);
// Caption colour expected while the mouse is over the button, checked in CouleursDuTexte.
const QColor Bordeaux(128, 0, 0);

/// A shown, active window holding a button (and an edit to move the focus to), the button's clicks
/// counted.
class FocusBtn : public ::testing::Test
{
protected:
    // The button and the edit are children of fenetre, so fenetre's destruction deletes them;
    // EntreeEtSortie deletes the button itself and sets the pointer to null.
    void SetUp() override
    {
        DefinirCouleurControle(&fenetre, CouleurParent);
        fenetre.resize(300, 100);
        bouton = new TFocusBtn(QStringLiteral("Valider"), &fenetre);
        bouton->move(10, 10);
        autre = new QLineEdit(&fenetre);
        autre->move(10, 60);
        // Counts OnClick, not QAbstractButton::clicked; AccelerateurEtClicParCode shows that one
        // click() emits each of them once.
        QObject::connect(bouton, &TFocusBtn::OnClick, [this]() { ++clics; });
        ActiverFenetre(&fenetre);
    }

    QWidget fenetre;
    TFocusBtn* bouton = nullptr;
    QLineEdit* autre = nullptr;
    int clics = 0;
};

// Steps of the mouse scripts in ClicsALaSouris; SortirEnfonce and RevenirEnfonce move the mouse
// with the left button held, to the outside and back inside.
enum class Pas
{
    Entrer,
    Quitter,
    Appuyer,
    Relacher,
    DoubleClic,
    SortirEnfonce,
    RevenirEnfonce,
    AppuyerDroit,
    RelacherDroit,
};
} // namespace

// The expected four values are the glyph's x and y, then the caption's x and y. For glLeft with a
// 16×16 glyph, 40-wide text, a gap of 3 and a 75×25 button, the block is 16+3+40=59 wide, so the
// glyph x is (75−59)/2=8, the glyph y is (25−16)/2=4, the caption x is 8+16+3=27 and the caption y
// is (25−13)/2=6.
TEST(CalculerDispositionBouton, PlacesDuGlypheEtDuTexte)
{
    struct Cas
    {
        TGlyphLayout disposition;
        QSize glyphe, texte;
        int espace;
        QSize bouton;
        TDispositionBouton attendu;
    };
    // Matches the default size that ProprietesParDefaut checks for a new button.
    const QSize b(75, 25);
    // The clamp cases show that only the glyph's position is held at 0. A 90×30 glyph gives
    // (25−30)/2=−2, clamped to 0, and its caption follows at 0+90. In the glRight overflow case
    // the block is 16+3+70=89 wide; the glyph sits at 75−16=59 and the caption at 59−3−70=−14. In
    // the last glTop case the block is 32 high in a 20-high button: the glyph y is clamped to 0,
    // and the caption follows at 0+16+3=19.
    const Cas cas[] = {
        {glLeft, {16, 16}, {40, 13}, 3, b, {8, 4, 27, 6}},
        {glRight, {16, 16}, {40, 13}, 3, b, {51, 4, 8, 6}},
        {glTop, {16, 16}, {40, 13}, 3, QSize(75, 50), {29, 9, 17, 28}},
        {glBottom, {16, 16}, {40, 13}, 3, QSize(75, 50), {29, 25, 17, 9}},
        {glCenter, {16, 16}, {40, 13}, 3, b, {29, 4, 17, 6}},
        // No caption: the caller passes a gap of 0 and the glyph is centred.
        {glLeft, {16, 16}, {0, 13}, 0, b, {29, 4, 45, 6}},
        // A glyph wider (or higher) than the button starts at 0.
        {glLeft, {90, 30}, {0, 13}, 0, b, {0, 0, 90, 6}},
        {glCenter, {90, 30}, {40, 13}, 3, b, {0, 0, 17, 6}},
        // Glyph and caption together too wide: the glyph at 0, the caption after it.
        {glLeft, {16, 16}, {70, 13}, 3, b, {0, 4, 19, 6}},
        {glRight, {16, 16}, {70, 13}, 3, b, {59, 4, -14, 6}},
        // Odd remainders round towards zero, and a caption higher than the button goes above it.
        {glLeft, {15, 15}, {40, 30}, 3, b, {8, 5, 26, -2}},
        {glTop, {16, 16}, {40, 13}, 3, QSize(75, 20), {29, 0, 17, 19}},
    };
    // On failure the message names the layout and both widths, which is enough to tell the rows of
    // the table apart.
    for (const Cas& c : cas)
        EXPECT_EQ(CalculerDispositionBouton(c.glyphe, c.texte, c.espace, c.bouton, c.disposition), c.attendu)
            << "disposition " << c.disposition << " glyphe " << c.glyphe.width() << " texte " << c.texte.width();
}

TEST_F(FocusBtn, ProprietesParDefaut)
{
    // This button has no parent, so its Color falls back to clBtnFace, while the fixture's button
    // takes CouleurParent from its window.
    TFocusBtn nouveau;
    EXPECT_EQ(nouveau.size(), QSize(75, 25));
    EXPECT_EQ(nouveau.GlyphSpace(), 3);
    EXPECT_EQ(nouveau.GlyphLayout(), glLeft);
    EXPECT_EQ(nouveau.ModalResult(), 0);
    EXPECT_TRUE(nouveau.ShowFocus());
    EXPECT_FALSE(nouveau.Default());
    EXPECT_FALSE(nouveau.Cancel());
    EXPECT_EQ(nouveau.TextStyle(), txNone);
    EXPECT_EQ(nouveau.focusPolicy(), Qt::StrongFocus);
    // A negative gap is clamped to 0 rather than kept.
    nouveau.setGlyphSpace(-5);
    EXPECT_EQ(nouveau.GlyphSpace(), 0);
    // The face ends in the parent's colour; without any, in the button face colour.
    EXPECT_EQ(bouton->Color(), CouleurParent);
    EXPECT_EQ(nouveau.Color(), clBtnFace);
}

// A click needs a left press and a release with no exit between them. Leaving with the button held
// cancels the press for good: after coming back, Entered is true but IsDown stays false, so the
// release does not click. The double-click event counts as a fresh press, so its release gives the
// second click.
TEST_F(FocusBtn, ClicsALaSouris)
{
    struct Cas
    {
        const char* nom;
        std::vector<Pas> pas;
        int clics;
    };
    const Cas cas[] = {
        {"appui et relâche", {Pas::Entrer, Pas::Appuyer, Pas::Relacher}, 1},
        {"sortie pendant l'appui", {Pas::Entrer, Pas::Appuyer, Pas::SortirEnfonce, Pas::Relacher}, 0},
        {"sortie puis retour", {Pas::Entrer, Pas::Appuyer, Pas::SortirEnfonce, Pas::RevenirEnfonce, Pas::Relacher}, 0},
        {"quitter annule", {Pas::Entrer, Pas::Appuyer, Pas::Quitter, Pas::Entrer, Pas::Relacher}, 0},
        {"double clic", {Pas::Entrer, Pas::Appuyer, Pas::Relacher, Pas::DoubleClic, Pas::Relacher}, 2},
        {"bouton droit", {Pas::Entrer, Pas::AppuyerDroit, Pas::RelacherDroit}, 0},
        {"relâche sans appui", {Pas::Entrer, Pas::Relacher}, 0},
    };
    const QPoint dedans = bouton->rect().center();
    // A point left of the button's rectangle, used to drag out of it while the button is held.
    const QPoint dehors(-20, 5);
    for (const Cas& c : cas) {
        // Reset for each case. The QuitterSouris at the end of the loop clears the hover state, so
        // each script starts from outside.
        clics = 0;
        for (const Pas p : c.pas) {
            switch (p) {
            case Pas::Entrer:
                EntrerSouris(bouton);
                break;
            case Pas::Quitter:
                QuitterSouris(bouton);
                break;
            case Pas::Appuyer:
                EnvoyerSouris(bouton, QEvent::MouseButtonPress, dedans);
                // A press also takes the focus, which PerdreLeFocusRelacheSansCliquer and
                // DessinSelonLEtat rely on.
                EXPECT_TRUE(bouton->IsDown()) << c.nom;
                EXPECT_TRUE(bouton->hasFocus()) << c.nom;
                break;
            case Pas::Relacher:
                EnvoyerSouris(bouton, QEvent::MouseButtonRelease, dedans);
                break;
            case Pas::DoubleClic:
                EnvoyerSouris(bouton, QEvent::MouseButtonDblClick, dedans);
                break;
            case Pas::SortirEnfonce:
                DeplacerEnfonce(bouton, dehors);
                EXPECT_FALSE(bouton->IsDown()) << c.nom;
                EXPECT_FALSE(bouton->Entered()) << c.nom;
                break;
            case Pas::RevenirEnfonce:
                DeplacerEnfonce(bouton, dedans);
                EXPECT_TRUE(bouton->Entered()) << c.nom;
                EXPECT_FALSE(bouton->IsDown()) << c.nom;
                break;
            case Pas::AppuyerDroit:
                EnvoyerSouris(bouton, QEvent::MouseButtonPress, dedans, Qt::RightButton);
                break;
            case Pas::RelacherDroit:
                EnvoyerSouris(bouton, QEvent::MouseButtonRelease, dedans, Qt::RightButton);
                break;
            }
        }
        EXPECT_EQ(clics, c.clics) << c.nom;
        // Whatever the script, no case may leave the button down.
        EXPECT_FALSE(bouton->IsDown()) << c.nom;
        QuitterSouris(bouton);
    }
}

// Space, Return and keypad Enter press the button. A key release that is not an auto-repeat then
// clicks it, whatever the key, as the Space-then-A case shows. An auto-repeated release leaves the
// button down. A press of another key such as A does not press the button at all.
TEST_F(FocusBtn, ClicsAuClavier)
{
    struct Cas
    {
        const char* nom;
        int appui;
        int relache;
        bool repetition;
        int clics;
    };
    const Cas cas[] = {
        {"espace", Qt::Key_Space, Qt::Key_Space, false, 1},
        {"entrée", Qt::Key_Return, Qt::Key_Return, false, 1},
        {"entrée du pavé", Qt::Key_Enter, Qt::Key_Enter, false, 1},
        {"n'importe quelle touche relâchée", Qt::Key_Space, Qt::Key_A, false, 1},
        {"répétition de la touche tenue", Qt::Key_Space, Qt::Key_Space, true, 0},
        {"autre touche enfoncée", Qt::Key_A, Qt::Key_A, false, 0},
    };
    for (const Cas& c : cas) {
        bouton->setFocus();
        clics = 0;
        EnvoyerTouche(bouton, QEvent::KeyPress, c.appui);
        // The last argument marks the release as auto-repeated; the empty braces are the
        // modifiers.
        EnvoyerTouche(bouton, QEvent::KeyRelease, c.relache, {}, c.repetition);
        EXPECT_EQ(clics, c.clics) << c.nom;
        // Only the auto-repeated release leaves the button down; every other case ends released.
        EXPECT_EQ(bouton->IsDown(), c.repetition) << c.nom;
        // A held key repeats its press: still one press, one click at the real key up.
        if (c.repetition) {
            // The repeated press does not start a second press, so the real release gives exactly
            // one click.
            EnvoyerTouche(bouton, QEvent::KeyPress, c.appui, {}, true);
            EnvoyerTouche(bouton, QEvent::KeyRelease, c.relache);
            EXPECT_EQ(clics, 1) << c.nom;
        }
    }
    // A mouse press ended by a key up clicks too.
    clics = 0;
    EntrerSouris(bouton);
    EnvoyerSouris(bouton, QEvent::MouseButtonPress, bouton->rect().center());
    // A press started with the mouse is ended by any key release, here Shift's, and that release
    // counts as a click.
    EnvoyerTouche(bouton, QEvent::KeyRelease, Qt::Key_Shift);
    EXPECT_EQ(clics, 1);
    EXPECT_FALSE(bouton->IsDown());
}

// Losing the focus drops a pending press without clicking, whether the press came from a key or
// from the mouse.
TEST_F(FocusBtn, PerdreLeFocusRelacheSansCliquer)
{
    bouton->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(bouton->hasFocus());
    EXPECT_TRUE(bouton->Focused());
    EnvoyerTouche(bouton, QEvent::KeyPress, Qt::Key_Space);
    ASSERT_TRUE(bouton->IsDown());
    autre->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(bouton->IsDown());
    EXPECT_FALSE(bouton->Focused());
    // Tab brings the focus back: its key up must not click.
    bouton->setFocus(Qt::BacktabFocusReason);
    // Tab's release arrives after the focus came back; since no press is pending, neither it nor
    // the Space release that follows may click.
    EnvoyerTouche(bouton, QEvent::KeyRelease, Qt::Key_Tab);
    EnvoyerTouche(bouton, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(clics, 0);

    // The same with the mouse held down.
    EntrerSouris(bouton);
    EnvoyerSouris(bouton, QEvent::MouseButtonPress, bouton->rect().center());
    autre->setFocus(Qt::OtherFocusReason);
    // The release comes after the focus has moved to the edit, so the earlier press has already
    // been dropped.
    EnvoyerSouris(bouton, QEvent::MouseButtonRelease, bouton->rect().center());
    EXPECT_EQ(clics, 0);
}

// OnEnter fires when the button gains the focus and OnExit when it loses it.
TEST_F(FocusBtn, EntreeEtSortie)
{
    autre->setFocus(Qt::TabFocusReason);
    QStringList vus;
    QObject::connect(bouton, &TFocusBtn::OnEnter, [&]() { vus << QStringLiteral("entrée"); });
    QObject::connect(bouton, &TFocusBtn::OnExit, [&]() { vus << QStringLiteral("sortie"); });
    bouton->setFocus(Qt::TabFocusReason);
    autre->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(vus, (QStringList{QStringLiteral("entrée"), QStringLiteral("sortie")}));
    // The commit of the focused control sends exit then enter, the focus staying where it is.
    vus.clear();
    // Committing the focused control sends OnExit and then OnEnter while the focus stays on the
    // button.
    ValiderSaisieControle(bouton, false);
    EXPECT_EQ(vus, (QStringList{QStringLiteral("sortie"), QStringLiteral("entrée")}));
    // Destroyed with the focus, the button is not left: its destroyed parts would send OnExit.
    bouton->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(bouton->hasFocus());
    vus.clear();
    // Deleting the focused button must send neither signal; vus stays empty.
    delete bouton;
    bouton = nullptr;
    EXPECT_TRUE(vus.isEmpty());
}

namespace
{
/// An edit that claims Enter and Escape for itself, as an edit that undoes with Escape does.
class TZoneVeutTouches : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    // Number of Return and Escape presses this edit kept for itself.
    int Touches = 0;

protected:
    // Accepting the ShortcutOverride event makes Qt deliver Return and Escape as key presses to
    // this edit instead of as shortcuts, so the dialog's default and cancel buttons must not
    // react.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ShortcutOverride) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Escape) {
                e->accept();
                return true;
            }
        }
        return QLineEdit::event(e);
    }
    // Swallows the two keys it claimed and counts them; every other key goes to QLineEdit as
    // usual.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Escape) {
            ++Touches;
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};
} // namespace

// Enter clicks the Default button and Escape the Cancel button, but only when that button is
// enabled and visible, when no Control modifier is held, and when the focused edit has not claimed
// the key. No button here has a modal result, so no case closes the dialog.
TEST(FocusBtnDialogue, EntreeEtEchapSurLesBoutonsDeLaFenetre)
{
    struct Cas
    {
        const char* nom;
        int touche;
        Qt::KeyboardModifiers modificateurs;
        bool valideActif, annuleActif, valideVisible;
        bool zoneVeutTouche;
        int clicsValider, clicsAnnuler;
        bool fenetreFermee;
    };
    // Empty set of modifiers, used by the plain-key rows.
    const Qt::KeyboardModifiers aucun;
    const Cas cas[] = {
        {"entrée", Qt::Key_Return, aucun, true, true, true, false, 1, 0, false},
        {"entrée du pavé", Qt::Key_Enter, Qt::KeypadModifier, true, true, true, false, 1, 0, false},
        {"échap", Qt::Key_Escape, aucun, true, true, true, false, 0, 1, false},
        {"entrée, bouton par défaut inactif", Qt::Key_Return, aucun, false, true, true, false, 0, 0, false},
        {"échap, bouton d'annulation inactif", Qt::Key_Escape, aucun, true, false, true, false, 0, 0, false},
        {"entrée, bouton par défaut caché", Qt::Key_Return, aucun, true, true, false, false, 0, 0, false},
        {"ctrl+entrée", Qt::Key_Return, Qt::ControlModifier, true, true, true, false, 0, 0, false},
        {"entrée voulue par la zone", Qt::Key_Return, aucun, true, true, true, true, 0, 0, false},
        {"échap voulu par la zone", Qt::Key_Escape, aucun, true, true, true, true, 0, 0, false},
    };
    for (const Cas& c : cas) {
        // A fresh dialog each time, so the focus, enabled and visible states of one case cannot
        // leak into the next.
        QDialog dialogue;
        auto* zone = new TZoneVeutTouches(&dialogue);
        auto* zoneSimple = new QLineEdit(&dialogue);
        zoneSimple->move(0, 30);
        auto* valider = new TFocusBtn(QStringLiteral("Valider"), &dialogue);
        valider->move(0, 60);
        auto* annuler = new TFocusBtn(QStringLiteral("Annuler"), &dialogue);
        annuler->move(80, 60);
        valider->setDefault(true);
        annuler->setCancel(true);
        valider->setEnabled(c.valideActif);
        annuler->setEnabled(c.annuleActif);
        valider->setVisible(c.valideVisible);
        int clicsValider = 0, clicsAnnuler = 0;
        QObject::connect(valider, &TFocusBtn::OnClick, [&]() { ++clicsValider; });
        QObject::connect(annuler, &TFocusBtn::OnClick, [&]() { ++clicsAnnuler; });
        ActiverFenetre(&dialogue);
        // The claiming edit receives the key only in the rows that test the claim; the other rows
        // type into the plain edit.
        QWidget* cible = c.zoneVeutTouche ? static_cast<QWidget*>(zone) : zoneSimple;
        cible->setFocus();
        Taper(cible, c.touche, c.modificateurs);
        EXPECT_EQ(clicsValider, c.clicsValider) << c.nom;
        EXPECT_EQ(clicsAnnuler, c.clicsAnnuler) << c.nom;
        EXPECT_EQ(!dialogue.isVisible(), c.fenetreFermee) << c.nom;
        // The claiming edit counts a key only when it was the target, which proves the key went to
        // it and not to a button.
        EXPECT_EQ(zone->Touches, c.zoneVeutTouche ? 1 : 0) << c.nom;
    }
}

// With no Default button in the window, Enter clicks the focused button. Once another button is
// Default, Enter goes to that one even though the focus stays on the first.
TEST(FocusBtnDialogue, EntreeSurUnBoutonSansBoutonParDefautLeClique)
{
    QDialog dialogue;
    auto* bouton = new TFocusBtn(QStringLiteral("Fermer"), &dialogue);
    auto* autreBouton = new TFocusBtn(QStringLiteral("Aide"), &dialogue);
    autreBouton->move(80, 0);
    int clics = 0, autresClics = 0;
    QObject::connect(bouton, &TFocusBtn::OnClick, [&]() { ++clics; });
    QObject::connect(autreBouton, &TFocusBtn::OnClick, [&]() { ++autresClics; });
    ActiverFenetre(&dialogue);
    bouton->setFocus();
    Taper(bouton, Qt::Key_Return);
    EXPECT_EQ(clics, 1);
    // With a Default button in the window, Enter goes to it whatever button has the focus.
    autreBouton->setDefault(true);
    Taper(bouton, Qt::Key_Return);
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(autresClics, 1);
    // The focused button, which lost Enter to the default one, must not be left down.
    EXPECT_FALSE(bouton->IsDown());
}

// A nonzero ModalResult ends a modal dialog's exec with that value, and only after OnClick has
// run, since the dialog is still visible inside the handler.
TEST(FocusBtnDialogue, ResultatDeLaFenetreApresOnClick)
{
    QDialog dialogue;
    auto* annuler = new TFocusBtn(QStringLiteral("Annuler"), &dialogue);
    annuler->setModalResult(2);
    bool visibleDansOnClick = false;
    QObject::connect(annuler, &TFocusBtn::OnClick, [&]() { visibleDansOnClick = dialogue.isVisible(); });
    // exec blocks, so the click is queued to run inside the dialog's own event loop.
    QTimer::singleShot(0, [annuler]() { Cliquer(annuler); });
    EXPECT_EQ(dialogue.exec(), 2);
    EXPECT_TRUE(visibleDansOnClick);

    // Without a result, the click leaves the dialog open.
    QDialog ouvert;
    auto* aide = new TFocusBtn(QStringLiteral("Aide"), &ouvert);
    auto* fermer = new TFocusBtn(QStringLiteral("Fermer"), &ouvert);
    fermer->setModalResult(1);
    bool resteOuvert = false;
    // The button without a result leaves the dialog open; then fermer ends exec with its result of
    // 1.
    QTimer::singleShot(0, [&]() {
        Cliquer(aide);
        resteOuvert = ouvert.isVisible();
        fermer->click();
    });
    EXPECT_EQ(ouvert.exec(), 1);
    EXPECT_TRUE(resteOuvert);

    // A window that is no modal dialog is not closed.
    QWidget fenetre;
    auto* bouton = new TFocusBtn(QStringLiteral("OK"), &fenetre);
    bouton->setModalResult(1);
    ActiverFenetre(&fenetre);
    Cliquer(bouton);
    EXPECT_TRUE(fenetre.isVisible());
    QDialog nonModal;
    auto* b2 = new TFocusBtn(QStringLiteral("OK"), &nonModal);
    b2->setModalResult(1);
    ActiverFenetre(&nonModal);
    Cliquer(b2);
    EXPECT_TRUE(nonModal.isVisible());
}

TEST_F(FocusBtn, AccelerateurEtClicParCode)
{
    bouton->setText(QStringLiteral("&Valider"));
    // A shortcut event for the ampersand accelerator of the caption, with shortcut id 0.
    QShortcutEvent raccourci(QKeySequence(QStringLiteral("Alt+V")), 0);
    QCoreApplication::sendEvent(bouton, &raccourci);
    EXPECT_EQ(clics, 1);
    int signauxQt = 0;
    QObject::connect(bouton, &QAbstractButton::clicked, [&]() { ++signauxQt; });
    bouton->click();
    EXPECT_EQ(clics, 2);
    EXPECT_EQ(signauxQt, 1);
    bouton->setEnabled(false);
    bouton->click();
    // While disabled, neither click() nor the shortcut reaches OnClick.
    QCoreApplication::sendEvent(bouton, &raccourci);
    EXPECT_EQ(clics, 2);
}

TEST_F(FocusBtn, Accessibilite)
{
    bouton->setText(QStringLiteral("&Valider"));
    bouton->setDefault(true);
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(bouton);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->role(), QAccessible::Button);
    // The accessible name leaves out the ampersand of the accelerator.
    EXPECT_EQ(interface->text(QAccessible::Name), QStringLiteral("Valider"));
    EXPECT_TRUE(interface->state().defaultButton);
    EXPECT_TRUE(interface->state().focusable);
    EXPECT_FALSE(interface->state().pressed);
    EnvoyerTouche(bouton, QEvent::KeyPress, Qt::Key_Space);
    // The pressed state follows the key press before any release.
    EXPECT_TRUE(interface->state().pressed);
    EnvoyerTouche(bouton, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(clics, 1);

    QAccessibleActionInterface* actions = interface->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press answers at once; the click follows, as any command of a screen reader's press.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clics, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(clics, 2);
    bouton->setEnabled(false);
    EXPECT_TRUE(interface->state().disabled);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(clics, 2);
}

TEST_F(FocusBtn, DessinSelonLEtat)
{
    // An empty caption keeps the text out of the pixels that are probed.
    bouton->setText(QString());
    const int W = bouton->width(), H = bouton->height();
    // Inner rectangle inside the 4-pixel frame, where the face gradient is painted.
    const QRect R(4, 4, W - 8, H - 8);
    // Gives the colour of the gradient band covering column 6 at row y, computed with
    // CalculerBandesDegrade over R as the painter is expected to do; it returns an invalid QColor
    // when no band covers the point.
    auto bande = [&](int y, TFillDirection sens, const QColor& haut, const QColor& bas) {
        for (const TBandeDegrade& b : CalculerBandesDegrade(R, haut, bas, sens, false))
            if (b.Rectangle.contains(6, y))
                return b.Couleur;
        return QColor();
    };
    const QColor blancCasse(253, 253, 253);
    // The focus outline is drawn by inverting the pixels under it, so the expected colour is the
    // complement of the face there.
    auto inverse = [](const QColor& c) { return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()); };

    // Enabled, mouse elsewhere, no focus.
    autre->setFocus();
    QImage image = Image(bouton);
    EXPECT_EQ(image.pixelColor(0, 12), QColor(214, 211, 211));
    EXPECT_EQ(image.pixelColor(1, 12), QColor(0, 60, 116));
    EXPECT_EQ(image.pixelColor(2, 12), QColor(188, 212, 246));
    EXPECT_EQ(image.pixelColor(10, 3), QColor(188, 212, 246));
    EXPECT_EQ(image.pixelColor(10, 2), QColor(206, 231, 255));
    EXPECT_EQ(image.pixelColor(10, H - 3), QColor(105, 130, 238));
    EXPECT_EQ(image.pixelColor(3, 12), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(W - 4, 12), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(W - 1, 12), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, H - 1), QColor(Qt::white));
    // The top of the face is the near-white start of the gradient, which runs down to the parent's
    // colour at the bottom.
    EXPECT_EQ(image.pixelColor(6, 4), blancCasse);
    EXPECT_EQ(image.pixelColor(6, H - 5), bande(H - 5, fdTopToBottom, blancCasse, CouleurParent));
    EXPECT_FALSE(ContientCouleur(image, bouton->rect(), Orange, 0));

    // Mouse over it: the orange ring.
    EntrerSouris(bouton);
    image = Image(bouton);
    EXPECT_EQ(image.pixelColor(3, 12), Orange);
    EXPECT_EQ(image.pixelColor(W / 2, 3), Orange);

    // Pressed with the mouse over it: the gradient runs the other way.
    EnvoyerSouris(bouton, QEvent::MouseButtonPress, bouton->rect().center());
    image = Image(bouton);
    // While pressed, the same two colours run from bottom to top, so row 5 takes its band from the
    // reversed gradient.
    EXPECT_EQ(image.pixelColor(6, 5), bande(5, fdBottomToTop, blancCasse, CouleurParent));
    EXPECT_EQ(image.pixelColor(7, 4), CouleurParent);
    // Focused (the press gave it the focus): every other pixel of R's outline inverted.
    EXPECT_TRUE(bouton->hasFocus());
    EXPECT_EQ(image.pixelColor(6, 4), inverse(CouleurParent));
    // On R's outline every other pixel is inverted: row 6 is, row 7 is not.
    EXPECT_EQ(image.pixelColor(4, 6), inverse(bande(6, fdBottomToTop, blancCasse, CouleurParent)));
    EXPECT_EQ(image.pixelColor(4, 7), bande(7, fdBottomToTop, blancCasse, CouleurParent));
    EnvoyerSouris(bouton, QEvent::MouseButtonRelease, bouton->rect().center());
    QuitterSouris(bouton);
    image = Image(bouton);
    // After release the gradient runs top-down again, so the focus dot at (4,4) is the inverse of
    // 253, which is 255−253=2 in each channel.
    EXPECT_EQ(image.pixelColor(4, 4), QColor(2, 2, 2));
    EXPECT_EQ(image.pixelColor(5, 4), blancCasse);
    bouton->setShowFocus(false);
    // With ShowFocus off, the same corner keeps the face colour.
    EXPECT_EQ(Image(bouton).pixelColor(4, 4), blancCasse);

    // 256 colours or fewer: a plain face.
    bouton->setColorCount(256);
    image = Image(bouton);
    EXPECT_EQ(image.pixelColor(6, 4), clBtnFace);
    EXPECT_EQ(image.pixelColor(6, H - 5), clBtnFace);
    // Restores a colour count above 256, so the disabled checks below see the normal painting
    // path.
    bouton->setColorCount(1LL << 24);

    // Disabled: flat grey face, no gradient, ring or focus.
    EntrerSouris(bouton);
    bouton->setEnabled(false);
    image = Image(bouton);
    EXPECT_EQ(image.pixelColor(0, 0), clBtnFace);
    EXPECT_EQ(image.pixelColor(W - 1, H - 1), clBtnFace);
    EXPECT_EQ(image.pixelColor(W / 2, 0), QColor(214, 211, 211));
    EXPECT_EQ(image.pixelColor(W / 2, 1), QColor(196, 195, 191));
    EXPECT_EQ(image.pixelColor(6, 4), QColor(241, 241, 237));
    EXPECT_EQ(image.pixelColor(6, H - 5), QColor(241, 241, 237));
    EXPECT_FALSE(ContientCouleur(image, bouton->rect(), Orange, 0));
}

// The glyph's bottom-left pixel sets its transparent colour, so the magenta never reaches the
// picture. While pressed, the glyph moves one pixel right and down.
TEST_F(FocusBtn, GlypheTransparentEtDecalePendantLAppui)
{
    // A 4 × 4 glyph on a magenta background (its bottom-left pixel) with one red pixel.
    QImage glyphe(4, 4, QImage::Format_RGB32);
    glyphe.fill(QColor(255, 0, 255));
    glyphe.setPixelColor(1, 1, Qt::red);
    bouton->setText(QString());
    bouton->setGlyph(glyphe);
    // A centred 4×4 glyph on a 75×25 button: gl=(75−4)/2=35 and gt=(25−4)/2=10.
    const int gl = (75 - 4) / 2, gt = (25 - 4) / 2;
    QImage image = Image(bouton);
    EXPECT_EQ(image.pixelColor(gl + 1, gt + 1), QColor(Qt::red));
    EXPECT_FALSE(ContientCouleur(image, bouton->rect(), QColor(255, 0, 255), 0));
    EnvoyerSouris(bouton, QEvent::MouseButtonPress, bouton->rect().center());
    image = Image(bouton);
    EXPECT_EQ(image.pixelColor(gl + 2, gt + 2), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(gl + 1, gt + 1), QColor(Qt::red));
}

TEST_F(FocusBtn, CouleursDuTexte)
{
    // A larger button, so the caption covers enough pixels inside the 5-pixel inset zone.
    bouton->resize(120, 30);
    const QRect zone = bouton->rect().adjusted(5, 5, -5, -5);
    EXPECT_TRUE(ContientCouleur(Image(bouton), zone, QColor(Qt::black)));
    EntrerSouris(bouton);
    QImage image = Image(bouton);
    EXPECT_TRUE(ContientCouleur(image, zone, Bordeaux, 10));
    EXPECT_FALSE(ContientCouleur(image, zone, QColor(Qt::black), 10));
    QuitterSouris(bouton);
    // A shadowed caption adds clBtnShadow pixels to the normal drawing.
    bouton->setTextStyle(txShadowed);
    EXPECT_TRUE(ContientCouleur(Image(bouton), zone, clBtnShadow, 0));
    bouton->setEnabled(false);
    image = Image(bouton);
    // Disabled and shadowed: the caption in the face colour over its shadow.
    EXPECT_TRUE(ContientCouleur(image, zone, clBtnFace, 0));
    bouton->setTextStyle(txNone);
    // Disabled without a shadow, the caption is still drawn in the shadow colour.
    EXPECT_TRUE(ContientCouleur(Image(bouton), zone, clBtnShadow, 6));
}

// A button that opens a drop-down menu also takes Down, Alt+Down and the Menu key, once per press, and
// the Menu key's context request that follows; another button leaves them to its window. A menu opened
// from the keyboard starts on its first enabled item, one opened with the mouse on none.
TEST_F(FocusBtn, MenuDeroulantAuClavier)
{
    // The first item is disabled and a separator follows it, so "first enabled item" means
    // premier.
    QMenu menu(&fenetre);
    QAction* inactif = menu.addAction(QStringLiteral("Inactif"));
    inactif->setEnabled(false);
    menu.addSeparator();
    QAction* premier = menu.addAction(QStringLiteral("Premier"));
    menu.addAction(QStringLiteral("Second"));
    QAction* courant = nullptr;
    int ouvertures = 0;
    // Each OnClick opens the menu with exec, which blocks. The nested zero-delay timers fire
    // inside exec's own event loop: they read the current item only after the events queued at
    // opening have been handled, then close the menu so that exec returns.
    QObject::connect(bouton, &TFocusBtn::OnClick, [&] {
        ++ouvertures;
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                courant = menu.activeAction();
                menu.close();
            });
        });
        menu.exec(bouton->mapToGlobal(QPoint(0, bouton->height())));
    });
    struct Cas
    {
        const char* nom;
        int touche;
        Qt::KeyboardModifiers modificateurs;
        bool menuDeroulant;
        int clics;
    };
    // Only Down, Alt+Down, the Menu key and Space open the menu. Up and Ctrl+Down do not, and
    // without MenuDeroulant neither Down nor the Menu key clicks.
    const Cas cas[] = {
        {"bas", Qt::Key_Down, Qt::NoModifier, true, 1},
        {"alt+bas", Qt::Key_Down, Qt::AltModifier, true, 1},
        {"menu", Qt::Key_Menu, Qt::NoModifier, true, 1},
        {"espace", Qt::Key_Space, Qt::NoModifier, true, 1},
        {"haut", Qt::Key_Up, Qt::NoModifier, true, 0},
        {"ctrl+bas", Qt::Key_Down, Qt::ControlModifier, true, 0},
        {"bas sans menu", Qt::Key_Down, Qt::NoModifier, false, 0},
        {"menu sans menu", Qt::Key_Menu, Qt::NoModifier, false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        bouton->setMenuDeroulant(c.menuDeroulant);
        bouton->setFocus();
        clics = 0;
        courant = nullptr;
        Taper(bouton, c.touche, c.modificateurs);
        EXPECT_EQ(clics, c.clics);
        // Every opening from the keyboard must start on premier, the first enabled item.
        if (c.clics) {
            EXPECT_EQ(courant, premier);
        }
        EXPECT_FALSE(bouton->IsDown());
    }
    // The repeats of a held key open nothing more.
    bouton->setMenuDeroulant(true);
    clics = 0;
    // A repeated press of Down is still handled by the button but opens no second menu.
    EXPECT_TRUE(EnvoyerTouche(bouton, QEvent::KeyPress, Qt::Key_Down, {}, true));
    EXPECT_EQ(clics, 0);
    // The context request that follows the Menu key stays with the button.
    QContextMenuEvent demande(QContextMenuEvent::Keyboard, QPoint(1, 1), bouton->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(bouton, &demande);
    EXPECT_TRUE(demande.isAccepted());
    EXPECT_EQ(clics, 0);
    // With the mouse, no item is current.
    courant = premier;
    Cliquer(bouton);
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(courant, nullptr);
    QuitterSouris(bouton);
    // Announced as a button with a popup.
    QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(bouton);
    ASSERT_NE(acc, nullptr);
    // hasPopup follows MenuDeroulant, both when it is set and after it is cleared.
    EXPECT_TRUE(acc->state().hasPopup);
    bouton->setMenuDeroulant(false);
    EXPECT_FALSE(acc->state().hasPopup);
}
