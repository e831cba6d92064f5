#pragma once

#include <QMenu>
#include <QPointer>

#include <QToolButton>
class TFlatBitBtn;
class TFocusBtn;

/// Where a popup menu stands relative to the point it is opened at.
enum TPopupAlignment
{
    paLeft,
    paRight,
    paCenter,
};

/// A popup menu that drops down under the button that opens it and reports when it closes. While it
/// is open, an opening speed button (a QToolButton) or TFlatBitBtn stays raised; when it closes, that
/// button becomes flat again, or an opening TFocusBtn loses its hover look, and then OnClose is
/// raised (before the chosen item's action runs). While it is open, the accessibility layer lists it
/// under the control that opened it (SignalerMenuOuvert).
class TSelectPopup : public QMenu
{
    Q_OBJECT

public:
    explicit TSelectPopup(QWidget* parent = nullptr);

    TPopupAlignment Alignment() const { return FAlignment; }
    void setAlignment(TPopupAlignment valeur) { FAlignment = valeur; }

    /// The button that opened the menu, when it is exactly of that class (not a class derived from it).
    QToolButton* SpeedButton() const { return FSpeedButton; }
    TFlatBitBtn* FlatBitBtn() const { return FFlatBitBtn; }
    TFocusBtn* FocusBtn() const { return FFocusBtn; }

    /// Opens the menu under the control (left-aligned on its left edge; on its right edge when the
    /// menu is right-aligned) and returns once it has closed.
    void SelectPopup(QObject* Zone);
    /// Opens the menu at the screen point (X, Y), aligned by Alignment, and returns once it has closed.
    virtual void Popup(int X, int Y);

signals:
    void OnClose();

protected:
    virtual void DoClose();

private:
    void FinMenu();

    TPopupAlignment FAlignment = paLeft;
    QPointer<QToolButton> FSpeedButton;
    QPointer<TFlatBitBtn> FFlatBitBtn;
    QPointer<TFocusBtn> FFocusBtn;
};
