/*
 * Decodes the "name=value" lines of a service reply: DecouperLignes splits the body, and
 * GetEscapedValue finds a line by name and passes its value through UnescapeText.
 */
#include "PropertiesTools.h"

QString UnescapeText(const QString& texte)
{
    QString resultat;
    resultat.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c != u'\\') {
            resultat += c;
            continue;
        }
        // A backslash that ends the text has nothing to escape, so the loop stops and the
        // backslash is dropped.
        if (++i == texte.size())
            break;
        switch (texte.at(i).unicode()) {
        case u'r':
            resultat += u'\r';
            break;
        case u'n':
            resultat += u'\n';
            break;
        case u't':
            resultat += u'\t';
            break;
        default:
            resultat += texte.at(i);
        }
    }
    return resultat;
}

QString GetEscapedValue(const TEscapedStringList& liste, const QString& nom)
{
    for (const QString& ligne : liste) {
        const qsizetype egal = ligne.indexOf(u'=');
        // Only the text before the first '=' is the name, so "code=a=b" yields "a=b". Lines
        // without '=' are skipped.
        if (egal >= 0 && QStringView(ligne).left(egal).compare(nom, Qt::CaseInsensitive) == 0)
            return UnescapeText(ligne.mid(egal + 1));
    }
    return QString();
}

TEscapedStringList DecouperLignes(const QString& texte)
{
    TEscapedStringList lignes;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lignes << texte.mid(debut, i - debut);
        // CR followed by LF counts as one break: "a\r\nb" gives "a" and "b", while "a\n\nb" gives
        // "a", "" and "b".
        if (c == u'\r' && i + 1 < texte.size() && texte.at(i + 1) == u'\n')
            ++i;
        debut = i + 1;
    }
    if (debut < texte.size())
        lignes << texte.mid(debut);
    return lignes;
}
