#pragma once

// Driving and looking at the own controls in tests: mouse and key events sent as the window system
// would, a shown and active window, and pictures of controls written under the build folder.

#include "CouleursSysteme.h"
#include "DessinControles.h"
#include "Support.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

inline void EnvoyerSouris(QWidget* w, QEvent::Type type, QPoint position, Qt::MouseButton bouton = Qt::LeftButton)
{
    const Qt::MouseButtons enfonces = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(bouton);
    QMouseEvent evenement(type, QPointF(position), QPointF(w->mapToGlobal(position)),
                          type == QEvent::MouseMove ? Qt::NoButton : bouton, enfonces, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &evenement);
}

/// A move while the left button is held (Qt sends it to the pressed widget wherever the mouse is).
inline void DeplacerEnfonce(QWidget* w, QPoint position)
{
    QMouseEvent evenement(QEvent::MouseMove, QPointF(position), QPointF(w->mapToGlobal(position)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &evenement);
}

inline void EntrerSouris(QWidget* w)
{
    const QPointF centre = QRectF(w->rect()).center();
    QEnterEvent evenement(centre, centre, QPointF(w->mapToGlobal(centre.toPoint())));
    QCoreApplication::sendEvent(w, &evenement);
}

inline void QuitterSouris(QWidget* w)
{
    QEvent evenement(QEvent::Leave);
    QCoreApplication::sendEvent(w, &evenement);
}

inline void Cliquer(QWidget* w)
{
    EntrerSouris(w);
    EnvoyerSouris(w, QEvent::MouseButtonPress, w->rect().center());
    EnvoyerSouris(w, QEvent::MouseButtonRelease, w->rect().center());
}

/// Sends a key event; returns whether a receiver accepted it.
inline bool EnvoyerTouche(QWidget* w, QEvent::Type type, int touche, Qt::KeyboardModifiers modificateurs = {},
                          bool repetition = false)
{
    QString texte;
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter)
        texte = QStringLiteral("\r");
    else if (touche == Qt::Key_Escape)
        texte = QString(QChar(27));
    else if (touche == Qt::Key_Space)
        texte = QStringLiteral(" ");
    else if (touche >= Qt::Key_A && touche <= Qt::Key_Z)
        texte = QString(QChar(touche - Qt::Key_A + 'a'));
    QKeyEvent evenement(type, touche, modificateurs, texte, repetition);
    return QCoreApplication::sendEvent(w, &evenement) && evenement.isAccepted();
}

inline bool Taper(QWidget* w, int touche, Qt::KeyboardModifiers modificateurs = {})
{
    const bool accepte = EnvoyerTouche(w, QEvent::KeyPress, touche, modificateurs);
    EnvoyerTouche(w, QEvent::KeyRelease, touche, modificateurs);
    return accepte;
}

/// A window in the dialogs' font ("Tahoma" 8 points) and colour, on which controls are placed.
inline QWidget* CreerFenetreControles(QSize taille)
{
    auto* fenetre = new QWidget;
    fenetre->setFont(PoliceControles());
    DefinirCouleurControle(fenetre, clBtnFace);
    fenetre->resize(taille);
    return fenetre;
}

/// Shows the window and makes it the active one, so that focus changes send their events.
inline void ActiverFenetre(QWidget* fenetre)
{
    fenetre->show();
    fenetre->activateWindow();
    QApplication::setActiveWindow(fenetre);
    QCoreApplication::processEvents();
}

/// The control as painted.
inline QImage Image(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/// Writes the picture of the control to apercus/`nom`.png beside the test program, to look at.
inline void EnregistrerApercu(QWidget* w, const QString& nom)
{
    ASSERT_TRUE(Image(w).save(CheminApercu(nom + QStringLiteral(".png")))) << nom.toStdString();
}
