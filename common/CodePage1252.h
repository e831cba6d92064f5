#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

/// Text of document files, the accounting export and the settings file is Windows-1252 on disk.
/// Bytes 0x80-0x9F go through the code page's table; the five bytes it leaves undefined map to the
/// control characters of the same value, so that any byte string reads and writes back unchanged.
/// A character outside the code page is written as "?".
QByteArray VersWindows1252(QStringView texte);
QString DepuisWindows1252(const QByteArray& octets);
QString DepuisWindows1252(const char* octets, qsizetype longueur);

/// The first character of `texte` that the code page lacks (both code units of a character beyond the
/// basic plane), empty when the whole text is written and read back unchanged.
QString CaractereHorsWindows1252(QStringView texte);
/// `texte` as a file keeps it: written to Windows-1252 and read back ("Ω" becomes "?").
QString TexteWindows1252(QStringView texte);
