/*
 * Shows a QMenu under the button that opens it and restores that button's look when the menu
 * closes. SelectPopup records the opening widget in one of three pointers, matching its exact
 * class, and then computes the point below it. Popup raises that button, shifts the point by the
 * menu's width according to Alignment, and runs exec, which returns once the menu has closed. On
 * aboutToHide, FinMenu flattens the button again or sends it a Leave event, and DoClose then emits
 * OnClose.
 */
#include "SelectPopup.h"

#include "AccessibiliteControles.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"

#include <QCoreApplication>
#include <QToolButton>

#include <typeinfo>

TSelectPopup::TSelectPopup(QWidget* parent) : QMenu(parent)
{
    InstallerAccessibiliteControles();
    connect(this, &QMenu::aboutToHide, this, &TSelectPopup::FinMenu);
}

void TSelectPopup::SelectPopup(QObject* Zone)
{
    // These are cleared first so that this menu's closing never restores a button recorded by an
    // earlier opening.
    FSpeedButton = nullptr;
    FFlatBitBtn = nullptr;
    FFocusBtn = nullptr;
    auto* controle = qobject_cast<QWidget*>(Zone);
    if (!controle)
        return;
    // Only the exact classes are remembered; a class derived from them manages its own look.
    const std::type_info& classe = typeid(*controle);
    if (classe == typeid(QToolButton))
        FSpeedButton = static_cast<QToolButton*>(controle);
    else if (classe == typeid(TFlatBitBtn))
        FFlatBitBtn = static_cast<TFlatBitBtn*>(controle);
    else if (classe == typeid(TFocusBtn))
        FFocusBtn = static_cast<TFocusBtn*>(controle);
    SignalerMenuOuvert(this, controle);
    const QPoint point =
        controle->mapToGlobal(QPoint(FAlignment == paRight ? controle->width() : 0, controle->height()));
    Popup(point.x(), point.y());
}

void TSelectPopup::Popup(int X, int Y)
{
    if (FSpeedButton)
        FSpeedButton->setAutoRaise(false);
    if (FFlatBitBtn)
        FFlatBitBtn->setFlat(false);
    QPoint point(X, Y);
    const int largeur = sizeHint().width();
    // With paRight and a 150-pixel-wide menu opened at x = 400, the menu starts at x = 250 and its
    // right edge meets the point. With paCenter it starts at 325.
    if (FAlignment == paRight)
        point.rx() -= largeur;
    else if (FAlignment == paCenter)
        point.rx() -= largeur / 2;
    exec(point);
}

void TSelectPopup::DoClose()
{
    emit OnClose();
}

void TSelectPopup::FinMenu()
{
    if (FSpeedButton)
        FSpeedButton->setAutoRaise(true);
    if (FFlatBitBtn)
        FFlatBitBtn->setFlat(true);
    if (FFocusBtn) {
        QEvent depart(QEvent::Leave);
        QCoreApplication::sendEvent(FFocusBtn, &depart);
    }
    DoClose();
}
