#pragma once

#include <QString>
#include <QStringList>

// The bodies of the web services' replies: one "name=value" line per value, the values written with
// backslash escapes.

/// The lines of a reply body. A plain list of texts: its values are read with GetEscapedValue.
class TEscapedStringList : public QStringList
{
public:
    using QStringList::QStringList;
    TEscapedStringList() = default;
    TEscapedStringList(const QStringList& lignes) : QStringList(lignes) {}
};

/// Decodes backslash escapes: "\r" CR, "\n" LF, "\t" TAB, any other escaped character itself (so "\\"
/// gives one backslash); a final lone backslash is dropped.
QString UnescapeText(const QString& texte);

/// The value of the first line made of `nom`, "=" and a value (names compared without regard to case),
/// decoded by UnescapeText; empty when no line has that name.
QString GetEscapedValue(const TEscapedStringList& liste, const QString& nom);

/// The lines of a text, cut at CR LF, LF or CR; a final line break adds no empty line.
TEscapedStringList DecouperLignes(const QString& texte);
