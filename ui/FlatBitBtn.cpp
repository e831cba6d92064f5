/*
 * A push button painted by hand: the classic desktop bevel is drawn into an image, then a flat,
 * raised or sunken frame in the control's colour is drawn over it according to hover, focus and
 * press. A mouse press is recorded in FIsDown and FMouseClicked. A click from the keyboard or from
 * code goes through AvantClic, connected first to clicked, which paints one pressed frame and
 * starts a 150 ms timer; its FinFlash repaints the normal look. Each paint clears FIsDown, so a
 * recorded press is shown by a single drawing.
 */
#include "FlatBitBtn.h"

#include "CouleursSysteme.h"
#include "DessinControles.h"
#include "FocusBtn.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace
{
constexpr int DureeFlashMs = 150;
constexpr int EspaceGlyphe = 4;
} // namespace

void BoutonOutilAuClavier(TFlatBitBtn* bouton)
{
    // The button is reached by Tab but not by a mouse click, and is raised while it holds the
    // focus.
    bouton->setFocusPolicy(Qt::TabFocus);
    bouton->setRaiseOnFocus(true);
    // Qt's push button takes Enter only when it is an automatic default one.
    bouton->setAutoDefault(true);
}

TFlatBitBtn::TFlatBitBtn(QWidget* parent) : QPushButton(parent)
{
    Initialiser();
}

TFlatBitBtn::TFlatBitBtn(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    Initialiser();
}

TFlatBitBtn::~TFlatBitBtn() = default;

void TFlatBitBtn::Initialiser()
{
    ChargerPolicesControles();
    // Starting size of 75 by 25 pixels, used until a layout or explicit geometry changes it.
    resize(75, 25);
    // Connected first, so that it runs before the handlers of the click.
    connect(this, &QAbstractButton::clicked, this, &TFlatBitBtn::AvantClic);
}

void TFlatBitBtn::setFlat(bool valeur)
{
    ChangerApparence(this, FFlat, valeur);
}

void TFlatBitBtn::setRaiseOnFocus(bool valeur)
{
    ChangerApparence(this, FRaiseOnFocus, valeur);
}

QColor TFlatBitBtn::Color() const
{
    return CouleurControle(this);
}

void TFlatBitBtn::setGlyph(const QImage& glyphe)
{
    FGlyph = glyphe;
    FGlyphTransparent = GlyphTransparent(glyphe);
    update();
}

void TFlatBitBtn::AvantClic()
{
    // A mouse click arrives with FMouseClicked set by the press, and a press still being drawn has
    // FIsDown set; only other clicks get the flash.
    if (!FMouseClicked && !FIsDown) {
        // From the keyboard or from code: the pressed look, shown at once, lasts 150 ms.
        FClicked = true;
        FIsDown = true;
        if (FMenuDeroulant)
            SelectionnerPremierChoixMenuAOuvrir();
        // repaint paints synchronously while FClicked and FIsDown are set, so the pressed look
        // appears before the click's other handlers run; the flags are cleared right after.
        repaint();
        FIsDown = false;
        // A click while the timer is running starts no new timer, so the flash still ends 150 ms
        // after the first click.
        if (!FTimer) {
            FTimer = new QTimer(this);
            FTimer->setSingleShot(true);
            connect(FTimer, &QTimer::timeout, this, &TFlatBitBtn::FinFlash);
            FTimer->start(DureeFlashMs);
        }
    }
    // Both flags are reset on every click, so the next click is judged afresh.
    FMouseClicked = false;
    FClicked = false;
}

void TFlatBitBtn::FinFlash()
{
    if (FTimer) {
        // deleteLater is used rather than delete because the timer's own signal is being handled;
        // the null pointer lets the next click create a new timer.
        FTimer->deleteLater();
        FTimer = nullptr;
    }
    update();
}

void TFlatBitBtn::mousePressEvent(QMouseEvent* evenement)
{
    if (evenement->button() == Qt::LeftButton) {
        FMouseClicked = true;
        FIsDown = true;
        update();
    }
    QPushButton::mousePressEvent(evenement);
}

void TFlatBitBtn::mouseReleaseEvent(QMouseEvent* evenement)
{
    // The click of a release runs inside the button's own handling, before the press is forgotten.
    QPushButton::mouseReleaseEvent(evenement);
    // The base handling has already emitted clicked, and AvantClic cleared FMouseClicked; the
    // frame is redrawn only when the press is still recorded.
    if (evenement->button() == Qt::LeftButton && FIsDown) {
        FMouseClicked = false;
        FIsDown = false;
        update();
    }
}

void TFlatBitBtn::enterEvent(QEnterEvent* evenement)
{
    FEntered = true;
    update();
    QPushButton::enterEvent(evenement);
}

void TFlatBitBtn::leaveEvent(QEvent* evenement)
{
    FEntered = false;
    // Leaving the button drops the pressed look even if the mouse button is still held.
    FIsDown = false;
    update();
    QPushButton::leaveEvent(evenement);
}

void TFlatBitBtn::focusInEvent(QFocusEvent* evenement)
{
    QPushButton::focusInEvent(evenement);
    // An extra repaint is needed only when the frame depends on the focus.
    if (FRaiseOnFocus)
        update();
}

void TFlatBitBtn::focusOutEvent(QFocusEvent* evenement)
{
    QPushButton::focusOutEvent(evenement);
    if (FRaiseOnFocus)
        update();
}

void TFlatBitBtn::keyPressEvent(QKeyEvent* evenement)
{
    if (FMenuDeroulant && ToucheOuvreMenu(*evenement)) {
        evenement->accept();
        // Auto-repeats are accepted but do not click again, so holding the key opens the menu only
        // once.
        if (!evenement->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(evenement);
}

void TFlatBitBtn::contextMenuEvent(QContextMenuEvent* evenement)
{
    // The desktop follows the Menu key with a context menu request: the key has opened the menu already.
    if (FMenuDeroulant && evenement->reason() == QContextMenuEvent::Keyboard)
        evenement->accept();
    else
        QPushButton::contextMenuEvent(evenement);
}

void TFlatBitBtn::DessinerBouton(QPainter& canvas) const
{
    // The desktop's classic push button: a 2-pixel raised bevel, sunken while pressed, a black
    // outline around the default or focused button, the glyph left of the caption.
    QRect r = rect();
    const bool enfonce = isDown();
    canvas.fillRect(r, clBtnFace);
    // The black outline goes on the outer edge first, then the bevel or the sunken frame.
    if (enfonce || isDefault() || hasFocus())
        Frame3D(canvas, r, clWindowText, clWindowText, 1);
    if (enfonce)
        Frame3D(canvas, r, clBtnShadow, clBtnShadow, 1);
    else
        BiseauBouton(canvas, r, false);
    const QString caption = text();
    const QFontMetrics mesures(font());
    // The width is measured without the accelerator marker, which TextShowMnemonic draws as an
    // underline rather than as a character.
    const QSize texte(mesures.horizontalAdvance(TexteSansAccelerateur(caption)), mesures.height());
    const TDispositionBouton d =
        CalculerDispositionBouton(FGlyph.size(), texte, caption.isEmpty() ? 0 : EspaceGlyphe, size(), glLeft);
    // While pressed, the glyph and caption move one pixel down and right.
    const QPoint decalage = enfonce ? QPoint(1, 1) : QPoint();
    if (!FGlyphTransparent.isNull())
        canvas.drawImage(QPoint(d.GlyphL, d.GlyphT) + decalage, FGlyphTransparent);
    canvas.setFont(font());
    canvas.setPen(isEnabled() ? CouleurPoliceControle(this) : clGrayText);
    canvas.drawText(QRect(QPoint(d.TextL, d.TextT) + decalage, texte), Qt::AlignCenter | Qt::TextShowMnemonic, caption);
    // Focus rectangle inset 4 pixels on each side.
    if (hasFocus())
        RectangleFocus(canvas, rect().adjusted(4, 4, -4, -4));
}

void TFlatBitBtn::paintEvent(QPaintEvent*)
{
    // The whole classic button is drawn off-screen first, so it can be drawn a second time
    // shifted.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter dessin(&image);
        dessin.setRenderHint(QPainter::Antialiasing, false);
        DessinerBouton(dessin);
    }
    QPainter canvas(this);
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.drawImage(0, 0, image);
    // A keyboard or code click draws the image again one pixel down and right, over the first
    // copy.
    if (FClicked)
        canvas.drawImage(1, 1, image);

    const QColor couleur = Color();
    QRect r = rect();
    auto releve = [&]() {
        Frame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
        Frame3D(canvas, r, couleur, couleur, 2);
    };
    // The cases are checked in order: a recorded press wins; then focus with raise-on-focus, which
    // raises only a flat button and otherwise leaves the bevel; then a flat button, hidden in its
    // colour unless hovered. A non-flat button that is neither pressed nor raised keeps the
    // classic bevel.
    if (FIsDown) {
        Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
        Frame3D(canvas, r, couleur, couleur, 2);
    } else if (FRaiseOnFocus && hasFocus()) {
        if (FFlat)
            releve();
    } else if (FFlat) {
        if (!FEntered) {
            Frame3D(canvas, r, couleur, couleur, 3);
            // A flat default button without focus keeps a one-pixel shadow outline that marks it
            // as the default.
            if (isDefault() && !hasFocus())
                Frame3D(canvas, r, clBtnShadow, clBtnShadow, 1);
        } else {
            releve();
        }
    }
    // Each drawing shows a press once.
    FIsDown = false;
}
