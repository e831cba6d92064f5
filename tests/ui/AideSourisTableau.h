#pragma once

// The mouse as the window system drives it: every press goes to the window, so that Qt gives the focus to
// what is clicked, tells a double click from two clicks and sends a right click's menu event.

#include "TableauSaisie.h"

#include <QHeaderView>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

enum class TClic
{
    Simple,
    Double,
};

/// A click of `bouton` at `point` of `zone` (a widget of a shown window), through the window.
inline void CliquerDans(QWidget* zone, QPoint point, Qt::MouseButton bouton = Qt::LeftButton,
                        TClic clic = TClic::Simple)
{
    QWidget* fenetre = zone->window();
    QWindow* w = fenetre->windowHandle();
    ASSERT_NE(w, nullptr) << "the window is not shown";
    const QPoint p = zone->mapTo(fenetre, point);
    if (clic == TClic::Double)
        QTest::mouseDClick(w, bouton, Qt::NoModifier, p);
    else
        QTest::mouseClick(w, bouton, Qt::NoModifier, p);
}

/// A click in the middle of a cell of the grid.
inline void CliquerCelluleFenetre(TTableauSaisie* grille, int col, int row, Qt::MouseButton bouton = Qt::LeftButton,
                                  TClic clic = TClic::Simple)
{
    const QRect cellule = grille->visualRect(grille->Modele()->IndexCellule(col, row));
    ASSERT_TRUE(cellule.isValid()) << "cell " << col << ", " << row << " not shown";
    CliquerDans(grille->viewport(), cellule.center(), bouton, clic);
}

/// A click on the middle of a column's title.
inline void CliquerTitreFenetre(TTableauSaisie* grille, int col)
{
    QHeaderView* titres = grille->horizontalHeader();
    const int section = col - grille->FixedCols();
    CliquerDans(titres->viewport(), QPoint(titres->sectionViewportPosition(section) + titres->sectionSize(section) / 2,
                                           titres->height() / 2));
}
