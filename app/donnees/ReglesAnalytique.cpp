/*
 * Converts analytic codes to and from the one-code-per-line memo text and supplies the default
 * pair; a list whose codes hold no line break comes back unchanged from a round trip.
 */
#include "ReglesAnalytique.h"

QString TexteCodesAnalytiques(const ArrayString& codes)
{
    QString texte = codes.join(QLatin1Char('\n'));
    // Example: {"a", ""} joins to "a", which would read back as "a" alone; the added break makes
    // "a\n\n", read back as "a" and an empty code.
    if (!codes.isEmpty() && codes.last().isEmpty())
        texte += QLatin1Char('\n');
    return texte;
}

ArrayString CodesAnalytiquesDepuisTexte(const QString& texte)
{
    ArrayString codes;
    qsizetype debut = 0;
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texte[i].unicode();
        if (c != u'\n' && c != u'\r' && c != u'\u2028' && c != u'\u2029')
            continue;
        codes << texte.mid(debut, i - debut);
        if (c == u'\r' && i + 1 < n && texte[i + 1] == QLatin1Char('\n'))
            ++i;
        debut = i + 1;
    }
    if (debut < n)
        codes << texte.mid(debut);
    return codes;
}

ArrayString CodesAnalytiquesProposes()
{
    return {QStringLiteral("Code 1"), QStringLiteral("Code 2")};
}
