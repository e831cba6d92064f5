/*
 * Implements a hand-drawn dialog button on QAbstractButton, along with the layout and
 * keyboard-menu helpers it uses. Mouse, key, shortcut and focus events all change the pressed
 * state through DefinirEnfonce, which keeps FIsDown and Qt's down state together. Every click goes
 * through Click, which emits OnClick and clicked and may end a modal dialog with ModalResult. The
 * first button made installs one application-wide filter that sends Enter and Escape to the
 * window's Default and Cancel buttons before the focused control sees them. Painting measures the
 * caption, places glyph and caption with CalculerDispositionBouton, then draws the background, the
 * glyph and the text, in that order.
 */
#include "FocusBtn.h"

#include "CouleursSysteme.h"
#include "Degrade.h"
#include "DessinControles.h"
#include "Fiches.h"
#include "ValidationSaisie.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QtMath>

namespace
{
const QColor CouleurBordExterieur(214, 211, 211);
const QColor CouleurBordBleu(0, 60, 116);
const QColor CouleurHautDegrade(253, 253, 253);
const QColor CouleurLigneHaute(206, 231, 255);
const QColor CouleurLigneBasse(105, 130, 238);
const QColor CouleurCadreInterieur(188, 212, 246);
const QColor CouleurSurvol(248, 179, 48);
const QColor CouleurFondInactif(241, 241, 237);
const QColor CouleurBordInactif(196, 195, 191);
const QColor CouleurTexteSurvol(128, 0, 0);

// Centre of a free extent, 0 when the content does not fit.
int Centrer(int libre, int occupe)
{
    // Example: 75 free pixels and 40 used give 17; 80 used give 0, so the content starts at the
    // edge rather than at a negative offset.
    return occupe < libre ? (libre - occupe) / 2 : 0;
}

// The first button of the window that Enter (Default) or Escape (Cancel) clicks, visible and, unless
// told otherwise, enabled.
TFocusBtn* BoutonDialogue(QWidget* fenetre, bool defaut, bool actifSeulement)
{
    // findChildren also returns buttons of nested windows, so the window check keeps only those of
    // this window, and the first match in child order wins.
    for (TFocusBtn* bouton : fenetre->findChildren<TFocusBtn*>()) {
        if (bouton->window() != fenetre || !(defaut ? bouton->Default() : bouton->Cancel()))
            continue;
        if (bouton->isVisibleTo(fenetre) && (!actifSeulement || bouton->isEnabled()))
            return bouton;
    }
    return nullptr;
}

// Enter and Escape reach the window's Default and Cancel buttons before the focused control, unless
// that control claims them (it accepts their ShortcutOverride, as Qt's shortcuts ask).
class TFiltreTouchesDialogue : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::KeyPress || !objet->isWidgetType())
            return false;
        auto* touche = static_cast<QKeyEvent*>(evenement);
        // Any real modifier lets the key through, so Ctrl+Enter reaches the control; keypad Enter
        // carries the keypad modifier, which is masked off.
        if ((touche->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
        const bool echap = touche->key() == Qt::Key_Escape;
        if (!entree && !echap)
            return false;
        auto* controle = static_cast<QWidget*>(objet);
        QWidget* fenetre = controle->window();
        // Popups such as menus keep Enter and Escape for themselves.
        if (fenetre->windowType() == Qt::Popup)
            return false;
        // Only an enabled button takes the key, and only if the focused control has not claimed
        // it.
        if (TFocusBtn* bouton = BoutonDialogue(fenetre, entree, true); bouton && !VeutLaTouche(controle, *touche)) {
            bouton->Click();
            return true;
        }
        // Escape sent to the window itself, while it has a visible Cancel button that is disabled,
        // is consumed and goes no further to the window's own handling.
        return echap && controle == fenetre && BoutonDialogue(fenetre, false, false);
    }

private:
    static bool VeutLaTouche(QWidget* controle, const QKeyEvent& touche)
    {
        // The request starts ignored, so it comes back accepted only if the control accepts it.
        QKeyEvent demande(QEvent::ShortcutOverride, touche.key(), touche.modifiers(), touche.text());
        demande.ignore();
        QCoreApplication::sendEvent(controle, &demande);
        return demande.isAccepted();
    }
};

void InstallerFiltreTouchesDialogue()
{
    // The QPointer becomes null if the filter is destroyed with its application, so a later
    // application gets a new one; with no application yet, nothing is installed and the next
    // button tries again.
    static QPointer<TFiltreTouchesDialogue> filtre;
    if (!filtre && qApp) {
        filtre = new TFiltreTouchesDialogue(qApp);
        qApp->installEventFilter(filtre);
    }
}
} // namespace

// Shift+Down or Ctrl+Menu returns false; keypad Down counts as plain Down because the keypad
// modifier is masked.
bool ToucheOuvreMenu(const QKeyEvent& touche)
{
    const Qt::KeyboardModifiers modificateurs = touche.modifiers() & ~Qt::KeypadModifier;
    if (touche.key() == Qt::Key_Menu)
        return modificateurs == Qt::NoModifier;
    return touche.key() == Qt::Key_Down && (modificateurs == Qt::NoModifier || modificateurs == Qt::AltModifier);
}

void SelectionnerPremierChoixMenuAOuvrir()
{
    // The click opens the menu and runs its loop at once: the timer fires inside that loop.
    QTimer::singleShot(0, qApp, [] {
        // The active popup is the menu the click just opened; if an item is already current, for
        // example under the mouse, it is left alone.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu->activeAction())
            return;
        // Hidden and disabled items and separators are skipped; a menu with none selectable stays
        // without a current item.
        for (QAction* choix : menu->actions())
            if (choix->isVisible() && choix->isEnabled() && !choix->isSeparator()) {
                menu->setActiveAction(choix);
                return;
            }
    });
}

// Example for glLeft with a 16x16 glyph, a 40x13 caption, a gap of 3 and a 75x25 button: the group
// is 59 wide, GlyphL = 8, GlyphT = 4, TextL = 27, TextT = 6. With glRight the group is mirrored:
// GlyphL = 75 - 8 - 16 = 51 and TextL = 51 - 3 - 40 = 8. Caption offsets use plain halving and can
// go negative, while glyph offsets go through Centrer and stop at 0.
TDispositionBouton CalculerDispositionBouton(QSize glyphe, QSize texte, int espace, QSize bouton,
                                             TGlyphLayout disposition)
{
    const int gw = glyphe.width(), gh = glyphe.height();
    const int tw = texte.width(), th = texte.height();
    const int W = bouton.width(), H = bouton.height();
    TDispositionBouton d;
    switch (disposition) {
    case glLeft:
        d.GlyphL = Centrer(W, gw + espace + tw);
        d.GlyphT = Centrer(H, gh);
        d.TextL = d.GlyphL + gw + espace;
        d.TextT = (H - th) / 2;
        break;
    case glRight:
        d.GlyphL = W - Centrer(W, gw + espace + tw) - gw;
        d.GlyphT = Centrer(H, gh);
        d.TextL = d.GlyphL - espace - tw;
        d.TextT = (H - th) / 2;
        break;
    case glTop:
        d.GlyphL = Centrer(W, gw);
        d.GlyphT = Centrer(H, gh + espace + th);
        d.TextL = (W - tw) / 2;
        d.TextT = d.GlyphT + gh + espace;
        break;
    case glBottom:
        d.GlyphL = Centrer(W, gw);
        d.GlyphT = H - Centrer(H, gh + espace + th) - gh;
        d.TextL = (W - tw) / 2;
        d.TextT = d.GlyphT - espace - th;
        break;
    case glCenter:
        d.GlyphL = Centrer(W, gw);
        d.GlyphT = Centrer(H, gh);
        d.TextL = (W - tw) / 2;
        d.TextT = (H - th) / 2;
        break;
    }
    return d;
}

TFocusBtn::TFocusBtn(QWidget* parent) : QAbstractButton(parent)
{
    Initialiser();
}

TFocusBtn::TFocusBtn(const QString& caption, QWidget* parent) : QAbstractButton(parent)
{
    Initialiser();
    setText(caption);
}

TFocusBtn::~TFocusBtn() = default;

void TFocusBtn::Initialiser()
{
    InstallerAccessibiliteControles();
    InstallerFiltreTouchesDialogue();
    ChargerPolicesControles();
    FColorCount = LireNombreCouleurs();
    resize(75, 25);
    setFocusPolicy(Qt::StrongFocus);
    // The widget does not claim to paint every pixel, so Qt keeps the parent's background behind
    // the rounded corners.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    SurEntreeSaisie(this, [this]() { emit OnEnter(); });
    SurSortieSaisie(this, [this]() { emit OnExit(); });
}

void TFocusBtn::setGlyph(const QImage& glyphe)
{
    FGlyph = glyphe;
    // The transparent copy is made once here, so each paint only draws it.
    FGlyphTransparent = GlyphTransparent(glyphe);
    update();
}

void TFocusBtn::setGlyphSpace(int valeur)
{
    valeur = std::max(valeur, 0);
    ChangerApparence(this, FGlyphSpace, valeur);
}

void TFocusBtn::setGlyphLayout(TGlyphLayout valeur)
{
    ChangerApparence(this, FGlyphLayout, valeur);
}

void TFocusBtn::setShowFocus(bool valeur)
{
    ChangerApparence(this, FShowFocus, valeur);
}

void TFocusBtn::setTextStyle(TTextStyle valeur)
{
    ChangerApparence(this, FTextStyle, valeur);
}

QColor TFocusBtn::Color() const
{
    // A button without a parent takes its own control colour.
    return CouleurControle(parentWidget() ? parentWidget() : this);
}

void TFocusBtn::setColorCount(qint64 nombre)
{
    FColorCount = nombre;
    update();
}

void TFocusBtn::Click()
{
    // A handler may close the window and free the button.
    const QPointer<TFocusBtn> garde(this);
    emit OnClick();
    if (!garde)
        return;
    // The second guard is needed because handlers of clicked may also free the button.
    emit clicked(false);
    // A ModalResult of 0 clicks without closing anything.
    if (!garde || FModalResult == 0)
        return;
    // A modeless dialog, or a window that is not a QDialog, stays open.
    if (auto* dialogue = qobject_cast<QDialog*>(window()); dialogue && dialogue->isModal())
        dialogue->done(FModalResult);
}

// Unlike Click, which fires even on a disabled button, this does nothing when the button is
// disabled.
void TFocusBtn::click()
{
    if (isEnabled())
        Click();
}

// There is no pressed-look delay: the click happens at once.
void TFocusBtn::animateClick()
{
    click();
}

QString TFocusBtn::TexteAccessible(QAccessible::Text texte) const
{
    switch (texte) {
    case QAccessible::Name:
        return TexteSansAccelerateur(text());
    case QAccessible::Accelerator:
        // For a caption such as "&OK", the mnemonic is Alt+O, written as the platform shows it.
        return QKeySequence::mnemonic(text()).toString(QKeySequence::NativeText);
    default:
        return QString();
    }
}

void TFocusBtn::EtatAccessible(QAccessible::State& etat) const
{
    etat.pressed = FIsDown;
    etat.defaultButton = FDefault;
    etat.hasPopup = FMenuDeroulant;
}

QStringList TFocusBtn::ActionsAccessibles() const
{
    return {QAccessibleActionInterface::pressAction()};
}

void TFocusBtn::ExecuterActionAccessible(const QString& action)
{
    if (action == QAccessibleActionInterface::pressAction())
        click();
}

void TFocusBtn::DefinirEnfonce(bool enfonce)
{
    // Every change of the pressed look goes through here, so FIsDown and Qt's down state never
    // differ.
    FIsDown = enfonce;
    // Qt's own pressed state, which the accessibility layer reports.
    setDown(enfonce);
    update();
}

void TFocusBtn::SourisEntree()
{
    FEntered = true;
    update();
}

void TFocusBtn::SourisSortie()
{
    // Leaving cancels a press.
    FEntered = false;
    // Coming back does not press the button again, because SourisEntree only sets the hover. A
    // press cancelled by leaving stays cancelled, and the later release does not click.
    DefinirEnfonce(false);
}

bool TFocusBtn::event(QEvent* evenement)
{
    // The caption's accelerator clicks at once (Qt's own would click after a pressed-look delay).
    if (evenement->type() == QEvent::Shortcut) {
        CliquerAuClavier();
        return true;
    }
    return QAbstractButton::event(evenement);
}

void TFocusBtn::mousePressEvent(QMouseEvent* evenement)
{
    // An ignored event travels up to the parent, so right and middle presses reach it.
    if (evenement->button() != Qt::LeftButton) {
        evenement->ignore();
        return;
    }
    // A button already held down by a key does not start a second press.
    if (!FIsDown) {
        if (!hasFocus() && isEnabled()) {
            // Qt gives the focus to what the mouse itself presses before the press reaches it.
            if (!evenement->spontaneous() || !(focusPolicy() & Qt::ClickFocus))
                setFocus(Qt::MouseFocusReason);
            // The control that had the focus kept it (it refused the value typed into it, and said so): the
            // press goes no further, the user has that value to correct first.
            if (window()->focusWidget() != this)
                return;
        }
        // The press only changes the look; the click comes at the release.
        DefinirEnfonce(true);
    }
}

void TFocusBtn::mouseMoveEvent(QMouseEvent* evenement)
{
    // Qt sends the moves of a held button to the button that was pressed, and no leave until the
    // release: the button tells itself when the mouse goes out and comes back.
    const bool dedans = rect().contains(evenement->position().toPoint());
    if (dedans && !FEntered)
        SourisEntree();
    else if (!dedans && FEntered)
        SourisSortie();
}

void TFocusBtn::mouseReleaseEvent(QMouseEvent* evenement)
{
    // A release whose press was cancelled (by leaving, losing focus or being disabled) does
    // nothing.
    if (evenement->button() != Qt::LeftButton || !FIsDown)
        return;
    // The look is released before Click, because Click's handlers may free the button.
    DefinirEnfonce(false);
    Click();
}

void TFocusBtn::mouseDoubleClickEvent(QMouseEvent* evenement)
{
    // Qt turns a quick second press into this event and never sets FIsDown for it, so the release
    // that follows does nothing. This handler gives the second click.
    if (evenement->button() == Qt::LeftButton)
        Click();
}

void TFocusBtn::CliquerAuClavier()
{
    if (!isEnabled())
        return;
    // The selection is queued before Click, because the menu opens and runs its loop inside Click.
    if (FMenuDeroulant)
        SelectionnerPremierChoixMenuAOuvrir();
    Click();
}

void TFocusBtn::keyPressEvent(QKeyEvent* evenement)
{
    // Menu keys click on the key press, not the release. Auto-repeat is ignored, and so is a press
    // while Enter or Space already holds the button down.
    if (FMenuDeroulant && ToucheOuvreMenu(*evenement)) {
        evenement->accept();
        if (!FIsDown && !evenement->isAutoRepeat())
            CliquerAuClavier();
        return;
    }
    const int touche = evenement->key();
    // Enter and Space only press the button; keyReleaseEvent does the click.
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Space) {
        if (!FIsDown)
            DefinirEnfonce(true);
        evenement->accept();
        return;
    }
    // Other keys skip QAbstractButton's handler and go to QWidget's, so Qt's own key clicking
    // never runs.
    QWidget::keyPressEvent(evenement);
}

void TFocusBtn::keyReleaseEvent(QKeyEvent* evenement)
{
    // The desktop repeats a held key as presses alone: Qt's repeated releases are not key ups.
    if (FIsDown && !evenement->isAutoRepeat()) {
        // Any key released while the button is held clicks it, not only the key that pressed it.
        DefinirEnfonce(false);
        CliquerAuClavier();
        evenement->accept();
        return;
    }
    QWidget::keyReleaseEvent(evenement);
}

void TFocusBtn::focusInEvent(QFocusEvent* evenement)
{
    // FFocused repaints only on a real change.
    if (!FFocused) {
        FFocused = true;
        update();
    }
    QWidget::focusInEvent(evenement);
}

void TFocusBtn::focusOutEvent(QFocusEvent* evenement)
{
    if (FFocused) {
        FFocused = false;
        update();
    }
    // A press does not survive the focus: the key up that would end it belongs to another control.
    if (FIsDown)
        DefinirEnfonce(false);
    QWidget::focusOutEvent(evenement);
}

void TFocusBtn::enterEvent(QEnterEvent* evenement)
{
    SourisEntree();
    QWidget::enterEvent(evenement);
}

void TFocusBtn::leaveEvent(QEvent* evenement)
{
    SourisSortie();
    QWidget::leaveEvent(evenement);
}

void TFocusBtn::changeEvent(QEvent* evenement)
{
    // Disabling a held button drops the press, so its later release does not click.
    if (evenement->type() == QEvent::EnabledChange && !isEnabled() && FIsDown)
        DefinirEnfonce(false);
    QAbstractButton::changeEvent(evenement);
    // Every change, including font, palette and enabled state, repaints the button.
    update();
}

void TFocusBtn::contextMenuEvent(QContextMenuEvent* evenement)
{
    // The desktop follows the Menu key with a context menu request: the key has opened the menu already.
    if (FMenuDeroulant && evenement->reason() == QContextMenuEvent::Keyboard)
        evenement->accept();
    else
        evenement->ignore();
}

void TFocusBtn::DessinerFond(QPainter& canvas, int W, int H) const
{
    // A disabled button is flat: grey fill, corner pixels in the button face colour, and a grey
    // rounded ring, with no gradient, hover ring or focus rectangle.
    if (!isEnabled()) {
        CadreArrondiGdi(canvas, RectangleGdi(0, 0, W, H), 3, 3, CouleurBordExterieur, 1, CouleurFondInactif);
        for (const QPoint coin : {QPoint(0, 0), QPoint(W - 1, 0), QPoint(W - 1, H - 1), QPoint(0, H - 1)})
            canvas.fillRect(coin.x(), coin.y(), 1, 1, clBtnFace);
        CadreArrondiGdi(canvas, RectangleGdi(1, 1, W - 1, H - 1), 5, 5, CouleurBordInactif, 1);
        return;
    }
    CadreArrondiGdi(canvas, RectangleGdi(0, 0, W, H), 3, 3, CouleurBordExterieur, 1, CouleurBordExterieur);
    CadreArrondiGdi(canvas, RectangleGdi(1, 1, W - 1, H - 1), 5, 5, CouleurBordBleu, 1);
    const QRect R = RectangleGdi(4, 4, W - 4, H - 4);
    // Example: with 256 colours the face is plain button face; with 65536 it runs from near white
    // to the parent's colour.
    const bool peuDeCouleurs = FColorCount <= 256;
    RemplirDegrade(canvas, R, peuDeCouleurs ? clBtnFace : CouleurHautDegrade, peuDeCouleurs ? clBtnFace : Color(),
                   FIsDown && FEntered ? fdBottomToTop : fdTopToBottom, false);
    LigneGdi(canvas, 3, 2, W - 3, 2, CouleurLigneHaute);
    LigneGdi(canvas, 3, H - 3, W - 3, H - 3, CouleurLigneBasse);
    CadreGdi(canvas, RectangleGdi(2, 3, W - 2, H - 3), CouleurCadreInterieur);
    LigneGdi(canvas, 3, 4, 3, H - 4, Qt::white);
    LigneGdi(canvas, W - 4, 4, W - 4, H - 4, Qt::white);
    LigneGdi(canvas, 3, H - 1, W - 3, H - 1, Qt::white);
    LigneGdi(canvas, W - 1, H - 4, W - 1, 2, Qt::white);
    // The hover ring and then the focus rectangle are drawn last, so they lie over the face.
    if (FEntered)
        CadreArrondiGdi(canvas, RectangleGdi(3, 3, W - 3, H - 3), 2, 2, CouleurSurvol, 2);
    if (FShowFocus && FFocused)
        RectangleFocus(canvas, R);
}

void TFocusBtn::DessinerTexte(QPainter& canvas, const QRect& zone, bool enfonce) const
{
    const QString caption = text();
    const int format = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    auto ecrire = [&](const QRect& r, const QColor& couleur) {
        canvas.setPen(couleur);
        canvas.drawText(r, format, caption);
    };
    // The relief copy is drawn first and the caption over it. Both shift by 1 when pressed, so the
    // relief keeps its offset: txShadowed sits 2 pixels below and right, txLowered 1 pixel,
    // txRaised 1 pixel above and left.
    switch (FTextStyle) {
    case txNone:
        break;
    case txLowered:
        ecrire(zone.translated(enfonce ? QPoint(2, 2) : QPoint(1, 1)), clBtnHighlight);
        break;
    case txRaised:
        ecrire(zone.translated(enfonce ? QPoint(0, 0) : QPoint(-1, -1)), clBtnHighlight);
        break;
    case txShadowed:
        ecrire(zone.translated(enfonce ? QPoint(3, 3) : QPoint(2, 2)), clBtnShadow);
        break;
    }
    QColor couleur = FEntered ? CouleurTexteSurvol : CouleurPoliceControle(this);
    if (!isEnabled())
        couleur = FTextStyle == txShadowed ? clBtnFace : clBtnShadow;
    ecrire(enfonce ? zone.translated(1, 1) : zone, couleur);
}

void TFocusBtn::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setFont(font());
    const int W = width();
    const int H = height();
    const QString caption = text();
    const QFontMetricsF mesures(font());
    // Rounded up: a caption narrower than its laid-out width would wrap to a second, hidden line.
    const QSize texte(qCeil(mesures.horizontalAdvance(TexteSansAccelerateur(caption))), qCeil(mesures.height()));
    // Without a caption there is no gap, so the glyph alone is centred.
    const int espace = caption.isEmpty() ? 0 : FGlyphSpace;
    const TDispositionBouton d = CalculerDispositionBouton(FGlyph.size(), texte, espace, size(), FGlyphLayout);

    DessinerFond(canvas, W, H);
    // An empty glyph is not drawn but still takes its zero size in the layout.
    if (FGlyph.width() > 0) {
        // Glyph and caption both move 1 pixel down and right while the button is down.
        const QPoint origine = QPoint(d.GlyphL, d.GlyphT) + (FIsDown ? QPoint(1, 1) : QPoint());
        canvas.drawImage(origine, FGlyphTransparent);
    }
    DessinerTexte(canvas, QRect(QPoint(d.TextL, d.TextT), texte), FIsDown);
}
