#pragma once

// What a user and a screen reader get of a character refused because the document file cannot hold it.

#include "SaisieFichier.h"

#include <QAccessible>
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

/// The message of a refused character, written out as the user reads it.
inline QString MessageHorsFichier(const char16_t* caractere)
{
    return QString::fromUtf16(u"Le caractère « %1 » ne peut pas être enregistré dans le fichier.")
        .arg(QString::fromUtf16(caractere));
}

/// The balloon shown now, as a screen reader reads it (a notification); empty when none.
inline QString BulleHorsFichier()
{
    QWidget* bulle = BulleSaisieAffichee();
    if (!bulle)
        return {};
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(bulle);
    if (!interface || interface->role() != QAccessible::Notification)
        return QStringLiteral("(no notification)");
    return interface->text(QAccessible::Name);
}

/// The window that a press at `global` on the screen reaches, as the window system picks it: the uppermost
/// shown window there that takes input (tool tips and pop-ups lie above the other windows, the active
/// window above the inactive ones); a window transparent for input lets the press through.
inline QWidget* FenetreAEcran(const QPoint& global)
{
    const auto rang = [](const QWidget* w) {
        if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            return 2;
        return w->isActiveWindow() ? 1 : 0;
    };
    QWidget* trouvee = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle() && w->geometry().contains(global) &&
            !(w->windowFlags() & Qt::WindowTransparentForInput) && (!trouvee || rang(w) >= rang(trouvee)))
            trouvee = w;
    return trouvee;
}

/// A click of the left button at `global` on the screen, delivered through the window system's entry
/// point to the window it reaches there.
inline void CliquerAEcran(const QPoint& global)
{
    QWidget* fenetre = FenetreAEcran(global);
    ASSERT_NE(fenetre, nullptr);
    QWindow* w = fenetre->windowHandle();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->mapFromGlobal(global));
}

/// The part of `zone` of `controle` (the whole control when `zone` is invalid), on the screen, that the
/// balloon shown now lies over; empty when none.
inline QRect ZoneSousLaBulle(const QWidget* controle, const QRect& zone = QRect())
{
    const QWidget* bulle = BulleSaisieAffichee();
    if (!bulle)
        return {};
    const QRect place = zone.isValid() ? zone : controle->rect();
    return bulle->geometry() & place.translated(controle->mapToGlobal(QPoint(0, 0)));
}
