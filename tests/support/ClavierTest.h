#pragma once

// Keys sent as the keyboard sends them, to the widget that has them (a cell editor, a field, a grid).

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

/// A key pressed and released on `cible`, then the events it posted (Enter posts a cell editor's text
/// through the event loop).
inline void ToucheClavier(QWidget* cible, int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier,
                          const QString& texte = QString())
{
    QKeyEvent appui(QEvent::KeyPress, touche, modificateurs, texte);
    QApplication::sendEvent(cible, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, modificateurs, texte);
    QApplication::sendEvent(cible, &relache);
    QCoreApplication::processEvents();
}

/// The text a key types, where the test gives none: Enter, Space, Escape and Tab type theirs.
inline QString TexteDeTouche(int touche)
{
    switch (touche) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    default:
        return {};
    }
}

/// A key pressed on `cible` and released where the focus then is, as the window system sends them (a key
/// that moves the focus is released on the control it reached); no posted event runs after it.
inline void ToucheRelacheeAuFocus(QWidget* cible, int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier,
                                  const QString& texte = QString())
{
    const QString t = texte.isEmpty() ? TexteDeTouche(touche) : texte;
    QKeyEvent appui(QEvent::KeyPress, touche, modificateurs, t);
    QApplication::sendEvent(cible, &appui);
    QWidget* relache = QApplication::focusWidget() ? QApplication::focusWidget() : cible;
    QKeyEvent relachement(QEvent::KeyRelease, touche, modificateurs, t);
    QApplication::sendEvent(relache, &relachement);
}

/// The key that types `c` on a French keyboard's digits and letters, or a few signs.
inline int CodeToucheCaractere(QChar c)
{
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    if (c >= u'a' && c <= u'z')
        return Qt::Key_A + (c.unicode() - u'a');
    if (c >= u'A' && c <= u'Z')
        return Qt::Key_A + (c.unicode() - u'A');
    switch (c.unicode()) {
    case u'/':
        return Qt::Key_Slash;
    case u'.':
        return Qt::Key_Period;
    case u'-':
        return Qt::Key_Minus;
    case u',':
        return Qt::Key_Comma;
    case u' ':
        return Qt::Key_Space;
    default:
        return Qt::Key_unknown;
    }
}

/// Each character of `texte` typed on `cible`.
inline void FrapperTexte(QWidget* cible, const QString& texte)
{
    for (const QChar c : texte)
        ToucheClavier(cible, CodeToucheCaractere(c), Qt::NoModifier, QString(c));
}
