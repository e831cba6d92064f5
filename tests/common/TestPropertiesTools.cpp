/*
 * Table-driven tests of three text helpers: UnescapeText decodes backslash escapes,
 * GetEscapedValue looks up a name in "name=value" lines, and DecouperLignes splits text on any
 * line ending. Each case prints its input when it fails.
 */
#include "PropertiesTools.h"

#include <gtest/gtest.h>

TEST(PropertiesTools, UnescapeText)
{
    // Escapes other than n, r and t keep only the character after the backslash ("\x" gives "x"),
    // and a backslash at the very end is dropped: "\\\" gives one backslash, then the last one
    // vanishes.
    const struct
    {
        QString texte;
        QString decode;
    } cas[] = {
        {QStringLiteral("a\\nb"), QStringLiteral("a\nb")},  {QStringLiteral("\\r\\n\\t"), QStringLiteral("\r\n\t")},
        {QStringLiteral("a\\\\b"), QStringLiteral("a\\b")}, {QStringLiteral("\\x\\=\\\""), QStringLiteral("x=\"")},
        {QStringLiteral("fin\\"), QStringLiteral("fin")},   {QStringLiteral("\\\\\\"), QStringLiteral("\\")},
        {QStringLiteral("é\\é"), QStringLiteral("éé")},     {QString(), QString()},
    };
    for (const auto& c : cas)
        EXPECT_EQ(UnescapeText(c.texte), c.decode) << c.texte.toStdString();
}

// The first line of that name, the name compared without case, its value decoded.
TEST(PropertiesTools, GetEscapedValue)
{
    // A line without "=" such as "result" never matches, so "RESULT=1" is the first match for
    // "result". The text splits at the first "=" only. Names are not trimmed: only " espace" finds
    // " espace=x".
    const TEscapedStringList liste = {QStringLiteral("code=7"),   QStringLiteral("Message=ligne 1\\nligne 2"),
                                      QStringLiteral("result"),   QStringLiteral("RESULT=1"),
                                      QStringLiteral("result=0"), QStringLiteral("vide="),
                                      QStringLiteral("a=b=c"),    QStringLiteral(" espace=x")};
    const struct
    {
        const char* nom;
        QString valeur;
    } cas[] = {
        {"code", QStringLiteral("7")},    {"message", QStringLiteral("ligne 1\nligne 2")},
        {"result", QStringLiteral("1")},  {"vide", QString()},
        {"a", QStringLiteral("b=c")},     {"espace", QString()},
        {" espace", QStringLiteral("x")}, {"absent", QString()},
    };
    for (const auto& c : cas)
        EXPECT_EQ(GetEscapedValue(liste, QString::fromUtf8(c.nom)), c.valeur) << c.nom;
}

TEST(PropertiesTools, DecouperLignes)
{
    // Each of \r\n, \n and \r ends a line, and a final line ending adds no extra empty line. So
    // "a\n\nb\r\n\r\n" gives a, empty, b, empty, "\n" gives one empty line, and empty text gives
    // none.
    const struct
    {
        QString texte;
        QStringList lignes;
    } cas[] = {
        {QStringLiteral("a\r\nb\nc\rd"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {QStringLiteral("a\n"), {QStringLiteral("a")}},
        {QStringLiteral("a\n\nb\r\n\r\n"), {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}},
        {QStringLiteral("\n"), {QString()}},
        {QString(), {}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DecouperLignes(c.texte), c.lignes) << c.texte.toStdString();
}
