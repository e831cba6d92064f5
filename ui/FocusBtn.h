#pragma once

#include "AccessibiliteControles.h"

#include <QAbstractButton>
#include <QImage>
#include <QSize>

class QKeyEvent;

/// Place of the glyph relative to the caption.
enum TGlyphLayout
{
    glLeft,
    glTop,
    glRight,
    glBottom,
    glCenter,
};

/// Relief of a caption.
enum TTextStyle
{
    txNone,
    txLowered,
    txRaised,
    txShadowed,
};

/// Top-left corners of the glyph and of the caption in a button.
struct TDispositionBouton
{
    int GlyphL = 0;
    int GlyphT = 0;
    int TextL = 0;
    int TextT = 0;
    friend bool operator==(const TDispositionBouton&, const TDispositionBouton&) = default;
};

/// Places a glyph of size `glyphe` and a caption of size `texte` in a button of size `bouton`, with
/// `espace` pixels between them (the caller passes 0 for an empty caption). A glyph or a group that
/// does not fit starts at 0. Halvings round towards zero.
TDispositionBouton CalculerDispositionBouton(QSize glyphe, QSize texte, int espace, QSize bouton,
                                             TGlyphLayout disposition);

/// Whether a key opens the drop-down menu of the focused button that has one: Down, Alt+Down or the
/// Menu key.
bool ToucheOuvreMenu(const QKeyEvent& touche);
/// A menu opened from the keyboard starts on an item, as the menu bar's do: once the popup menu that
/// the coming click opens is up, its first enabled item becomes the current one.
void SelectionnerPremierChoixMenuAOuvrir();

/// The standard button of the dialogs: a rounded button with a gradient face, an orange ring while
/// the mouse is over it and an optional glyph beside its caption.
///
/// It behaves as the desktop's classic owner-drawn button and not as Qt's push button: a press is
/// cancelled when the mouse leaves the button (releasing it elsewhere does not click), any key
/// released while it is pressed clicks it, Enter and Space press it, losing the focus releases it
/// without a click. Enter anywhere in its window clicks an enabled `Default` button and Escape an
/// enabled `Cancel` one, unless the focused control wants the key (it then accepts the key's
/// ShortcutOverride event). A click raises `OnClick` (and `clicked`, for code that treats it as any
/// Qt button), then, when `ModalResult` is not 0 and the button's window is a modal dialog, closes
/// that dialog with `ModalResult` (1 OK, 2 Cancel...).
///
/// The face ends in the colour of the panel or window behind it (the colour set on the nearest
/// parent that sets one, the button face colour otherwise).
class TFocusBtn : public QAbstractButton, public TControleAccessible
{
    Q_OBJECT
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)
    Q_PROPERTY(bool Default READ Default WRITE setDefault)
    Q_PROPERTY(int GlyphSpace READ GlyphSpace WRITE setGlyphSpace)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult)
    Q_PROPERTY(bool ShowFocus READ ShowFocus WRITE setShowFocus)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(QString Caption READ text WRITE setText)

public:
    explicit TFocusBtn(QWidget* parent = nullptr);
    TFocusBtn(const QString& caption, QWidget* parent);
    ~TFocusBtn() override;

    bool Cancel() const { return FCancel; }
    void setCancel(bool valeur) { FCancel = valeur; }
    bool Default() const { return FDefault; }
    void setDefault(bool valeur) { FDefault = valeur; }
    /// The glyph, copied; the colour of its bottom-left pixel is transparent.
    const QImage& Glyph() const { return FGlyph; }
    void setGlyph(const QImage& glyphe);
    int GlyphSpace() const { return FGlyphSpace; }
    /// A negative gap is stored as 0.
    void setGlyphSpace(int valeur);
    TGlyphLayout GlyphLayout() const { return FGlyphLayout; }
    void setGlyphLayout(TGlyphLayout valeur);
    int ModalResult() const { return FModalResult; }
    void setModalResult(int valeur) { FModalResult = valeur; }
    bool ShowFocus() const { return FShowFocus; }
    void setShowFocus(bool valeur);
    TTextStyle TextStyle() const { return FTextStyle; }
    void setTextStyle(TTextStyle valeur);
    /// Kept for the windows that set it; the drawing does not depend on it.
    bool WordWrap() const { return FWordWrap; }
    void setWordWrap(bool valeur) { FWordWrap = valeur; }
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    /// The button opens a drop-down menu: Down, Alt+Down and the Menu key press it too, a menu opened
    /// from the keyboard starts on its first item, and the button is announced as having a popup.
    bool MenuDeroulant() const { return FMenuDeroulant; }
    void setMenuDeroulant(bool valeur) { FMenuDeroulant = valeur; }

    /// The colour in which the face's gradient ends: that of the parent.
    QColor Color() const;
    /// The screen's colour count taken when the button was made (256 or fewer: plain faces).
    qint64 ColorCount() const { return FColorCount; }
    void setColorCount(qint64 nombre);

    /// State shown: mouse over the button, pressed, focused.
    bool Entered() const { return FEntered; }
    bool IsDown() const { return FIsDown; }
    bool Focused() const { return FFocused; }

    /// The click: OnClick, then the dialog's result.
    virtual void Click();
    /// Clicks an enabled button (Qt's click, through Click).
    void click();
    void animateClick();

    QSize sizeHint() const override { return QSize(75, 25); }

    QAccessible::Role RoleAccessible() const override { return QAccessible::Button; }
    QString TexteAccessible(QAccessible::Text texte) const override;
    void EtatAccessible(QAccessible::State& etat) const override;
    QStringList ActionsAccessibles() const override;
    void ExecuterActionAccessible(const QString& action) override;

signals:
    void OnClick();
    /// The button receives the focus, or the commit of the focused control sends it its enter notification.
    void OnEnter();
    /// The button loses the focus to another control, or the commit sends it its exit notification.
    void OnExit();

protected:
    bool event(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void keyReleaseEvent(QKeyEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;
    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;

private:
    void CliquerAuClavier();
    void Initialiser();
    void DefinirEnfonce(bool enfonce);
    void SourisEntree();
    void SourisSortie();
    void DessinerFond(QPainter& canvas, int W, int H) const;
    void DessinerTexte(QPainter& canvas, const QRect& zone, bool enfonce) const;

    qint64 FColorCount = 0;
    bool FEntered = false;
    bool FIsDown = false;
    bool FFocused = false;
    int FModalResult = 0;
    bool FCancel = false;
    bool FDefault = false;
    QImage FGlyph;
    QImage FGlyphTransparent;
    TGlyphLayout FGlyphLayout = glLeft;
    int FGlyphSpace = 3;
    bool FShowFocus = true;
    bool FWordWrap = false;
    TTextStyle FTextStyle = txNone;
    bool FMenuDeroulant = false;
};
