#pragma once

// What a user and a screen reader get of a character refused because the document file cannot hold it.

#include "SaisieFichier.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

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
