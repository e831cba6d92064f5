#pragma once

// An entry grid driven as the window system drives it: a real click of the mouse on a cell, then keys
// that each go to the widget having the focus when they are pressed, with no pause unless one is asked.

#include "TableauSaisie.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

/// A click of the left button in the middle of the cell, on the grid's viewport.
inline void CliquerCellule(TTableauSaisie* grille, int col, int row)
{
    const QRect cellule = grille->visualRect(grille->Modele()->IndexCellule(col, row));
    ASSERT_TRUE(cellule.isValid()) << "cell " << col << ", " << row << " not shown";
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, Qt::NoModifier, cellule.center());
}

/// The widget that gets the keys: an open pop-up (a list, a calendar) first, else the focused widget.
inline QWidget* CibleClavier()
{
    if (QWidget* surgissant = QApplication::activePopupWidget())
        return surgissant->focusWidget() ? surgissant->focusWidget() : surgissant;
    return QApplication::focusWidget();
}

/// One key as the keyboard sends it: pressed on the widget that has the keys, released on the one that
/// has them then.
inline void FrapperToucheAuFocus(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier,
                                 const QString& texte = QString())
{
    QWidget* appui = CibleClavier();
    ASSERT_NE(appui, nullptr);
    QTest::sendKeyEvent(QTest::Press, appui, Qt::Key(touche), texte, modificateurs);
    QWidget* relache = CibleClavier() ? CibleClavier() : appui;
    QTest::sendKeyEvent(QTest::Release, relache, Qt::Key(touche), texte, modificateurs);
}

/// Each character of `texte` typed at once (Latin-1: the key code of a printable character is its
/// upper-case code).
inline void FrapperTexteAuFocus(const QString& texte)
{
    for (const QChar c : texte)
        FrapperToucheAuFocus(c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

/// Types `texte` on the cell as the user does: the first key opens its editor, which stays open.
inline void TaperDansCellule(TTableauSaisie& grille, int col, int row, const QString& texte)
{
    grille.setFocus();
    grille.setCurrentIndex(grille.Modele()->IndexCellule(col, row));
    FrapperTexteAuFocus(texte);
}

/// A case of typing after a click: the column clicked, what is typed, what the cell then holds, and the
/// pause between the click and the first key.
struct TFrappeApresClic
{
    const char* Nom;
    int Col;
    const char* Tape;
    const char* Attendu;
    int Pause; ///< ms
};

/// A click on the cell, the pause, the text typed and Enter; then the time a double click would take
/// passes, so that anything opened late would show.
inline void CliquerPuisFrapper(TTableauSaisie* grille, int col, int row, int pause, const QString& texte)
{
    CliquerCellule(grille, col, row);
    if (pause > 0)
        QTest::qWait(pause);
    FrapperTexteAuFocus(texte);
    FrapperToucheAuFocus(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::processEvents();
    QTest::qWait(QApplication::doubleClickInterval() + 100);
}

/// A row dragged by its number with the left button, as the user drags it: pressed in the middle of row
/// `de`'s header, moved in steps well past the drag distance, released in the upper half of row `vers`'s.
inline void GlisserEnteteLigne(TTableauSaisie* grille, int de, int vers)
{
    QHeaderView* entete = grille->verticalHeader();
    const auto milieu = [&](int row, int decalage) {
        const int section = row - grille->FixedRows();
        return QPoint(entete->width() / 2, entete->sectionViewportPosition(section) + decalage);
    };
    const QPoint depart = milieu(de, entete->sectionSize(de - grille->FixedRows()) / 2);
    const QPoint arrivee = milieu(vers, 2);
    QTest::mousePress(entete->viewport(), Qt::LeftButton, Qt::NoModifier, depart);
    constexpr int Pas = 6;
    for (int i = 1; i <= Pas; ++i)
        QTest::mouseMove(entete->viewport(), depart + (arrivee - depart) * i / Pas);
    QTest::mouseRelease(entete->viewport(), Qt::LeftButton, Qt::NoModifier, arrivee);
}
