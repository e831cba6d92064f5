/*
 * Tests the RTF writer and reader against QTextDocument. A document built with a cursor is written
 * by EcrireRtf, read back by LireRtf and compared by paragraph and by run. RTF from other programs
 * is read, and malformed RTF is refused with a TErreurRtf code. Runs flattens a document into TRun
 * values so that comparisons ignore how Qt splits fragments. Every document comes from Document(),
 * whose Arial 12 default font is what a format with no font or size of its own resolves to.
 */
#include "Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <ostream>

namespace
{
/// One run of a document as the memo shows it.
struct TRun
{
    TRun(const QString& texte = QString(), const QString& police = QString(), double taille = 12,
         const QColor& couleur = QColor(), bool gras = false, bool italique = false, bool souligne = false)
        : Texte(texte), Police(police), Taille(taille), Couleur(couleur), Gras(gras), Italique(italique),
          Souligne(souligne)
    {
    }

    QString Texte;
    QString Police;
    double Taille = 12;
    QColor Couleur; // invalid: the automatic colour
    bool Gras = false;
    bool Italique = false;
    bool Souligne = false;
    // Compares every field, text included; two invalid colours compare equal, so automatic colours
    // match.
    friend bool operator==(const TRun&, const TRun&) = default;
};

// gtest finds this overload by name, so failing comparisons print runs as text, size, colour and
// style words instead of raw bytes.
void PrintTo(const TRun& r, std::ostream* os)
{
    *os << '"' << r.Texte.toStdString() << "\" " << r.Police.toStdString() << ' ' << r.Taille << ' '
        << (r.Couleur.isValid() ? r.Couleur.name().toStdString() : "auto") << (r.Gras ? " gras" : "")
        << (r.Italique ? " italique" : "") << (r.Souligne ? " souligné" : "");
}

/// A run in the document's default font (Arial 12 in these tests) and automatic colour.
TRun RunOrdinaire(const QString& texte)
{
    return TRun(texte, QStringLiteral("Arial"));
}

// Takes both runs by value, so blanking the texts to compare only the look leaves the caller's
// runs untouched.
bool MemeAspect(TRun a, TRun b)
{
    a.Texte = b.Texte = QString();
    return a == b;
}

// Resolves each fragment's format against the document defaults: no family gives the default
// font's family, a size of 0 or less gives the default point size, and a NoBrush foreground gives
// the invalid automatic colour. Any weight from DemiBold up counts as bold. Merging equal
// neighbours means two documents match even when Qt cuts their text differently.
QList<TRun> Runs(const QTextDocument& document)
{
    QList<TRun> runs;
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList familles = f.fontFamilies().toStringList();
            const TRun run{it.fragment().text(),
                           familles.isEmpty() ? document.defaultFont().family() : familles.first(),
                           f.fontPointSize() > 0 ? f.fontPointSize() : document.defaultFont().pointSizeF(),
                           f.foreground().style() == Qt::NoBrush ? QColor() : f.foreground().color(),
                           f.fontWeight() >= QFont::DemiBold,
                           f.fontItalic(),
                           f.fontUnderline()};
            // Neighbouring fragments that look the same are one run.
            if (!runs.isEmpty() && MemeAspect(runs.last(), run))
                runs.last().Texte += run.Texte;
            else
                runs << run;
        }
    return runs;
}

// One string per block; a QChar::LineSeparator stays inside its block's text rather than starting
// a new one.
QStringList Paragraphes(const QTextDocument& document)
{
    QStringList paragraphes;
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next())
        paragraphes << bloc.text();
    return paragraphes;
}

/// A document in the memo's default font.
std::unique_ptr<QTextDocument> Document()
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    return document;
}

// Checks the error code against the one expected and returns the document either way, printing the
// first 200 bytes of RTF on failure.
std::unique_ptr<QTextDocument> Lire(const QByteArray& rtf, TErreurRtf attendue = TErreurRtf::Aucune)
{
    auto document = Document();
    EXPECT_EQ(LireRtf(rtf, *document), attendue) << rtf.left(200).toStdString();
    return document;
}

// Font 0 is Arial, font 1 is Tahoma. Colour entry 0 is empty (the automatic colour), entry 1 is
// red and entry 2 is (0,0,128), which the tests refer to by these indexes.
const QByteArray Entete = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                          "{\\f1\\fnil Tahoma;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";
} // namespace

TEST(Rtf, AllerRetourDesStylesCouleursPolicesEtCaracteres)
{
    // A document written by the memo, read back: every run keeps its text and its look.
    auto source = Document();
    QTextCursor curseur(source.get());
    // Each piece gets a fresh format changed only by regler, so runs do not inherit each other's
    // bold, colour or size.
    auto ajouter = [&](const QString& texte, auto&& regler) {
        QTextCharFormat f;
        regler(f);
        curseur.insertText(texte, f);
    };
    const QString euro = QStringLiteral("1 250 € à Noël, l’œuvre « déjà » vue");
    const QString horsPage = QStringLiteral("Ω 中文 😀");
    ajouter(QStringLiteral("Vornelle "), [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    ajouter(QStringLiteral("vous dit "), [](QTextCharFormat& f) { f.setFontItalic(true); });
    ajouter(QStringLiteral("bonjour"), [](QTextCharFormat& f) {
        f.setFontUnderline(true);
        f.setForeground(QColor(255, 0, 0));
    });
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    curseur.insertBlock(centre);
    ajouter(euro, [](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("Tahoma")});
        f.setFontPointSize(9);
    });
    // Two blocks in a row leave an empty third paragraph between the Tahoma line and the last one.
    curseur.insertBlock(QTextBlockFormat());
    curseur.insertBlock(QTextBlockFormat());
    ajouter(horsPage, [](QTextCharFormat& f) { f.setForeground(QColor(0, 0, 128)); });
    // The line separator stays inside the paragraph and must come out as \line, and the tab as
    // \tab.
    ajouter(QStringLiteral("\\ {accolades} \tet") + QChar(QChar::LineSeparator) + QStringLiteral("ligne"),
            [](QTextCharFormat& f) { f.setFontPointSize(20.5); });

    const QByteArray rtf = EcrireRtf(*source);
    for (const char octet : rtf)
        ASSERT_LT(uchar(octet), 0x80) << "RTF text is 7-bit";
    // Characters of the code page as \'hh (€, œ and ’ are not Latin-1), the others as \uN.
    for (const char* attendu : {"\\'80", "\\'9c", "\\'92", "\\'e0", "\\u937?", "\\u20013?", "\\u-10179?\\u-8704?",
                                "\\\\ \\{accolades\\} \\tab et\\line ligne", "\\qc", "\\ul", "\\fs41"})
        EXPECT_TRUE(rtf.contains(attendu)) << attendu << "\n" << rtf.toStdString();

    const auto relu = Lire(rtf);
    EXPECT_EQ(Paragraphes(*relu), Paragraphes(*source));
    EXPECT_EQ(Runs(*relu), Runs(*source));
    // Only the horizontal bits are compared, so any vertical flag set when reading does not
    // matter.
    EXPECT_EQ(relu->begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Writing the reread document gives the same bytes, so output is stable over a round trip.
    EXPECT_EQ(EcrireRtf(*relu), rtf);

    // An empty document gives one empty paragraph back.
    const auto vide = Lire(EcrireRtf(*Document()));
    EXPECT_EQ(Paragraphes(*vide), QStringList{QString()});
}

TEST(Rtf, LectureDesTextesDAutresProgrammes)
{
    struct Cas
    {
        const char* nom;
        QByteArray rtf;
        QStringList paragraphes;
    };
    const Cas cas[] = {
        {"traitement de texte",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1036{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
         "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang12 "
         "Bonjour \\'e0 tous\\par\r\nSecond\\par\r\n}\r\n",
         {QStringLiteral("Bonjour à tous"), QStringLiteral("Second")}},
        {"code page 1252", Entete + "\\'80 \\'9c\\'92\\'85\\'e9}", {QStringLiteral("€ œ’…é")}},
        {"caractères Unicode et leurs remplacements",
         Entete + "\\u8364?{\\uc2\\u8364\\'80\\'80}x{\\uc0\\u233 e}\\u-3913?\\u8217\\'92}",
         {QStringLiteral("€€xée") + QChar(0xF0B7) + QStringLiteral("’")}},
        {"remplacement coupé par un groupe", Entete + "\\uc3\\u233{a}bc}", {QStringLiteral("éabc")}},
        {"remplacement borné", Entete + "\\uc99999\\u233 abcdefghijklmnopqrstuvwxyz}", {QStringLiteral("éqrstuvwxyz")}},
        {"code page du document", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", {QStringLiteral("Аб")}},
        {"code page de la police",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\f1\\'c0\\f0\\'c0}",
         {QStringLiteral("АÀ")}},
        {"symboles",
         Entete + "a\\~b\\_c\\-d\\{\\}\\\\\\tab e\\line f\\emdash\\endash\\bullet\\lquote\\rquote"
                  "\\ldblquote\\rdblquote}",
         {QStringLiteral("a\u00A0b\u2011cd{}\\\te\u2028f\u2014\u2013\u2022\u2018\u2019\u201C\u201D")}},
        {"paragraphes",
         Entete + "un\\par deux\\par\\par trois\\\r\nquatre\\par\\par}",
         {QStringLiteral("un"), QStringLiteral("deux"), QString(), QStringLiteral("trois"), QStringLiteral("quatre"),
          QString()}},
        {"destinations sautées",
         Entete + "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Titre}{\\author Moi}}"
                  "{\\*\\inconnue texte}{\\header en-tête}a{\\footnote note}b"
                  "{\\field{\\*\\fldinst HYPERLINK \"https://exemple.fr\"}{\\fldrslt lien}}}",
         {QStringLiteral("ablien")}},
        {"images et objets sautés",
         Entete + "avant{\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}"
                  "{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 01050000}{\\result{\\pict\\wmetafile8 0100}}}"
                  "{\\*\\shppict{\\pict\\jpegblip ffd8}}{\\nonshppict{\\pict\\wmetafile8 0100}}apr\\'e8s}",
         {QStringLiteral("avantaprès")}},
        {"données binaires sautées", Entete + "a{\\pict\\bin6 }{\\}x\\}b\\bin2 {}c}", {QStringLiteral("abc")}},
        {"caractères de contrôle et réservés",
         Entete + "a\\'00\\'01\\u0?\\u65532?\\u8233?\\u-560?\\u-10179?b\x01\tc}",
         {QStringLiteral("a\uFFFDb\tc")}},
        {"texte coupé avant sa fin",
         Entete + "{\\b gras\\par suite",
         {QStringLiteral("gras"), QStringLiteral("suite")}},
        {"ce qui suit le document", Entete + "fin}{\\rtf1 autre}", {QStringLiteral("fin")}},
        {"mots et paramètres démesurés",
         Entete + "\\abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz1 a \\fs99999999999999999999999 b "
                  "\\u99999999 xc \\uc-5\\u233 d}",
         {QStringLiteral("a b c éd")}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Paragraphes(*Lire(c.rtf)), c.paragraphes) << c.nom;
}

TEST(Rtf, FormatsEtIndexHorsDesTables)
{
    // \f and \cf outside their tables keep the font and colour in force; \plain comes back to the
    // default font; sizes out of range are bounded or ignored.
    const auto document = Lire(Entete + "\\f1\\fs20\\cf1 a\\f9\\cf3 b\\cf0\\b\\i\\ul c\\b0\\i0\\ulnone\\fs0 d"
                                        "\\fs-4 e\\fs99999999 f\\plain g\\cf2\\ulw h\\uld0 i}");
    const QColor rouge(255, 0, 0);
    const QColor marine(0, 0, 128);
    const QList<TRun> attendu = {
        {QStringLiteral("ab"), QStringLiteral("Tahoma"), 10, rouge},
        {QStringLiteral("c"), QStringLiteral("Tahoma"), 10, QColor(), true, true, true},
        {QStringLiteral("de"), QStringLiteral("Tahoma"), 10, QColor()},
        {QStringLiteral("f"), QStringLiteral("Tahoma"), 1638, QColor()},
        {QStringLiteral("g"), QStringLiteral("Arial"), 12, QColor()},
        {QStringLiteral("h"), QStringLiteral("Arial"), 12, marine, false, false, true},
        {QStringLiteral("i"), QStringLiteral("Arial"), 12, marine},
    };
    EXPECT_EQ(Runs(*document), attendu);

    // Indexes given before any table, and a table entry without a colour (the automatic one).
    EXPECT_EQ(Runs(*Lire("{\\rtf1\\f3\\cf1 a{\\colortbl;}\\cf1 b\\cf2 c}")),
              QList<TRun>{RunOrdinaire(QStringLiteral("abc"))});
    // The default font comes from \deff.
    EXPECT_EQ(Runs(*Lire("{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Tahoma;}}x}")).value(0).Police,
              QStringLiteral("Tahoma"));
}

TEST(Rtf, TextesRefuses)
{
    struct Cas
    {
        const char* nom;
        QByteArray rtf;
        TErreurRtf erreur;
    };
    // The outer \rtf1 group counts as one level, so ProfondeurMaxRtf inner braces is one level too
    // many. \bin100 with only "abc}}" left, or a parameter too large for any text, gives
    // BinaireTronque. TailleMaxRtf bytes of text plus the header exceed the size allowed.
    const Cas cas[] = {
        {"texte ordinaire", "Bonjour", TErreurRtf::PasRtf},
        {"blanc avant l'en-tête", " {\\rtf1 a}", TErreurRtf::PasRtf},
        {"vide", "", TErreurRtf::PasRtf},
        {"groupes imbriqués sans fin", "{\\rtf1" + QByteArray(100000, '{') + QByteArray(100000, '}') + "}",
         TErreurRtf::TropImbrique},
        {"un niveau de trop",
         "{\\rtf1" + QByteArray(ProfondeurMaxRtf, '{') + "a" + QByteArray(ProfondeurMaxRtf + 1, '}'),
         TErreurRtf::TropImbrique},
        {"binaire plus long que le texte", Entete + "a{\\pict\\bin100 abc}}", TErreurRtf::BinaireTronque},
        {"binaire démesuré", Entete + "\\bin99999999999999999999 x}", TErreurRtf::BinaireTronque},
        {"trop grand", "{\\rtf1 " + QByteArray(TailleMaxRtf, 'a') + "}", TErreurRtf::TropGrand},
    };
    for (const Cas& c : cas) {
        // A refused text leaves the document as it was.
        auto document = Document();
        // Known text placed first, so any partial write by a refused read would show in
        // toPlainText.
        document->setPlainText(QStringLiteral("avant"));
        EXPECT_EQ(LireRtf(c.rtf, *document), c.erreur) << c.nom;
        EXPECT_EQ(document->toPlainText(), QStringLiteral("avant")) << c.nom;
    }

    // The deepest nesting allowed is read.
    const auto profond =
        Lire("{\\rtf1" + QByteArray(ProfondeurMaxRtf - 1, '{') + "a" + QByteArray(ProfondeurMaxRtf - 1, '}') + "}");
    // Outer group plus ProfondeurMaxRtf − 1 inner groups is exactly the deepest level accepted.
    EXPECT_EQ(profond->toPlainText(), QStringLiteral("a"));
}
