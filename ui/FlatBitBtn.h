#pragma once

#include <QImage>
#include <QPushButton>

class QTimer;

/// A bitmap button that can look flat and rise when the mouse is over it (or, with RaiseOnFocus,
/// while it has the focus). A click that does not come from the mouse (keyboard, accelerator, code)
/// shows the pressed look for 150 ms. The button's own look is the desktop's classic push button
/// with a glyph left of its caption; the flat frames are drawn over it in the colour of the parent.
class TFlatBitBtn : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool Flat READ Flat WRITE setFlat)
    Q_PROPERTY(bool RaiseOnFocus READ RaiseOnFocus WRITE setRaiseOnFocus)
    Q_PROPERTY(bool MenuDeroulant READ MenuDeroulant WRITE setMenuDeroulant)

public:
    explicit TFlatBitBtn(QWidget* parent = nullptr);
    TFlatBitBtn(const QString& caption, QWidget* parent);
    ~TFlatBitBtn() override;

    bool Flat() const { return FFlat; }
    void setFlat(bool valeur);
    bool RaiseOnFocus() const { return FRaiseOnFocus; }
    void setRaiseOnFocus(bool valeur);
    /// The colour of the frames: the parent's.
    QColor Color() const;
    /// The glyph, copied; the colour of its bottom-left pixel is transparent.
    const QImage& Glyph() const { return FGlyph; }
    void setGlyph(const QImage& glyphe);
    /// The button opens a drop-down menu: Down, Alt+Down and the Menu key press it too, and a menu
    /// opened from the keyboard starts on its first item.
    bool MenuDeroulant() const { return FMenuDeroulant; }
    void setMenuDeroulant(bool valeur) { FMenuDeroulant = valeur; }

    bool Entered() const { return FEntered; }
    bool IsDown() const { return FIsDown; }
    /// True while the 150 ms pressed look of a click from the keyboard or from code lasts.
    bool FlashEnCours() const { return FTimer != nullptr; }

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;

private:
    void Initialiser();
    void AvantClic();
    void FinFlash();
    void DessinerBouton(QPainter& canvas) const;

    bool FClicked = false;
    bool FMouseClicked = false;
    QTimer* FTimer = nullptr;
    bool FIsDown = false;
    bool FFlat = false;
    bool FEntered = false;
    bool FRaiseOnFocus = false;
    bool FMenuDeroulant = false;
    QImage FGlyph;
    QImage FGlyphTransparent;
};

/// A toolbar button for the keyboard: a tab stop that a click does not focus (the focus stays where the
/// user works), raised while it has the focus, and pressed by Space or Enter.
void BoutonOutilAuClavier(TFlatBitBtn* bouton);
