/*
 * Window helpers used across the forms. The first sends each key press of a window and of its
 * existing controls to one handler before the control sees it. The second tests for Escape without
 * modifiers. The third moves a window to the centre of its screen.
 */
#include "ElementsFiches.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

TApercuClavier::TApercuClavier(QWidget* fiche, std::function<void(QKeyEvent*)> formKeyDown)
    : QObject(fiche), FFormKeyDown(std::move(formKeyDown))
{
    fiche->installEventFilter(this);
    for (QWidget* enfant : fiche->findChildren<QWidget*>())
        enfant->installEventFilter(this);
}

bool TApercuClavier::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        // The event is cleared first so that only an accept made by the handler counts; a key
        // press arrives accepted, so without this every key would be swallowed.
        touche->ignore();
        FFormKeyDown(touche);
        if (touche->isAccepted())
            return true;
        touche->accept(); // the control's own handling decides from here
    }
    return QObject::eventFilter(objet, evenement);
}

bool ToucheEchap(const QKeyEvent* evenement)
{
    return evenement->key() == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier;
}

void CentrerSurEcran(QWidget* fiche)
{
    // Falls back to the primary screen when the window has none; with no screen at all it does not
    // move. frameGeometry includes the title bar, so the whole frame is centred.
    if (const QScreen* ecran = fiche->screen() ? fiche->screen() : QGuiApplication::primaryScreen()) {
        QRect cadre = fiche->frameGeometry();
        cadre.moveCenter(ecran->availableGeometry().center());
        fiche->move(cadre.topLeft());
    }
}
