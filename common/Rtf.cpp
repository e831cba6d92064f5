/*
 * Converts between RTF bytes and a QTextDocument, keeping the text, paragraph alignment, and each
 * run's font, size, colour, bold, italic and underline. TLecteurRtf reads the bytes once: each '{'
 * pushes a copy of the enclosing TEtat on FPile, and Executer applies the control words found in
 * MotsConnus. Text bytes gather in FOctets until a change of format decodes them into FTexte with
 * the current font's code page; Vider then files the run as a TSegment of the last TParagraphe.
 * Remplir rebuilds the document only after Lire has succeeded. TEcrivainRtf walks blocks and
 * fragments, filling its font and colour tables while writing the body, then puts the header with
 * those tables in front.
 */
#include "Rtf.h"

#include "CodePage1252.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace
{
// Beyond these the tables stop growing: no real document comes near them.
constexpr int PolicesMax = 4096;
constexpr int CouleursMax = 4096;
constexpr int LongueurNomPoliceMax = 256;
// The largest size kept, in half-points (the rich edit controls stop at 1 638 points).
constexpr int TailleDemiPointsMax = 3276;
// 24 half-points, that is 12 points: the size used when a group sets no \fs, and after \plain.
constexpr int TailleDemiPointsDefaut = 24;
// The document's code page when it has no \ansicpg.
constexpr int CodePageDefaut = 1252;

// --- Reading ---

enum class TDestination : quint8
{
    // Texte sends characters to the paragraphs, Polices and Couleurs feed the font and colour
    // tables, and Ignoree drops everything read.
    Texte,
    Polices,
    Couleurs,
    Ignoree,
};

/// What a group carries: its destination and the formatting in force inside it.
struct TEtat
{
    TDestination Destination = TDestination::Texte;
    int Police = -1; // index in the font table; -1: the default font (\deff)
    int Taille = TailleDemiPointsDefaut;
    int Couleur = 0; // index in the colour table; 0: the automatic colour
    bool Gras = false;
    bool Italique = false;
    bool Souligne = false;
    Qt::Alignment Alignement = Qt::AlignLeft;
    int Uc = 1;
};

struct TPolice
{
    QString Nom;
    // Charsets 0 and 1, and any value missing from CodePageCharset's table, decode with the
    // document's code page.
    int Charset = 1;
};

struct TSegment
{
    QString Texte;
    QTextCharFormat Format;
};

struct TParagraphe
{
    QList<TSegment> Segments;
    Qt::Alignment Alignement = Qt::AlignLeft;
    QTextCharFormat FormatMarque; // the format of its paragraph mark (the height of an empty one)
    // Set by NouveauParagraphe; Remplir uses it to drop a last empty paragraph opened by a closing
    // \par.
    bool ParPar = false;          // opened by a \par (a final empty one is no paragraph of its own)
};

enum class TMot : quint8
{
    Inconnu,
    // Destinations.
    TablePolices,
    TableCouleurs,
    DestinationIgnoree,
    // Character formatting.
    Gras,
    Italique,
    Souligne,
    SansSouligne,
    Ordinaire,
    Police,
    Charset,
    Taille,
    Couleur,
    Rouge,
    Vert,
    Bleu,
    PoliceDefaut,
    CodePage,
    // Paragraphs.
    Paragraphe,
    ParagrapheDefaut,
    AGauche,
    ADroite,
    Centre,
    Justifie,
    // Characters.
    Unicode,
    SautsUnicode,
    Binaire,
    Ligne,
    Tabulation,
    TiretCadratin,
    TiretDemiCadratin,
    EspaceCadratin,
    EspaceDemiCadratin,
    EspaceQuart,
    Puce,
    GuillemetSimpleOuvrant,
    GuillemetSimpleFermant,
    GuillemetDoubleOuvrant,
    GuillemetDoubleFermant,
};

const QHash<QByteArray, TMot>& MotsConnus()
{
    // Built once, on first use. "sect" and "page" map to Paragraphe, so section and page breaks
    // become plain paragraph breaks.
    static const QHash<QByteArray, TMot> mots = [] {
        QHash<QByteArray, TMot> m{
            {"fonttbl", TMot::TablePolices},
            {"colortbl", TMot::TableCouleurs},
            {"b", TMot::Gras},
            {"i", TMot::Italique},
            {"ulnone", TMot::SansSouligne},
            {"plain", TMot::Ordinaire},
            {"f", TMot::Police},
            {"fcharset", TMot::Charset},
            {"fs", TMot::Taille},
            {"cf", TMot::Couleur},
            {"red", TMot::Rouge},
            {"green", TMot::Vert},
            {"blue", TMot::Bleu},
            {"deff", TMot::PoliceDefaut},
            {"ansicpg", TMot::CodePage},
            {"par", TMot::Paragraphe},
            {"sect", TMot::Paragraphe},
            {"page", TMot::Paragraphe},
            {"pard", TMot::ParagrapheDefaut},
            {"ql", TMot::AGauche},
            {"qr", TMot::ADroite},
            {"qc", TMot::Centre},
            {"qj", TMot::Justifie},
            {"u", TMot::Unicode},
            {"uc", TMot::SautsUnicode},
            {"bin", TMot::Binaire},
            {"line", TMot::Ligne},
            {"tab", TMot::Tabulation},
            {"emdash", TMot::TiretCadratin},
            {"endash", TMot::TiretDemiCadratin},
            {"emspace", TMot::EspaceCadratin},
            {"enspace", TMot::EspaceDemiCadratin},
            {"qmspace", TMot::EspaceQuart},
            {"bullet", TMot::Puce},
            {"lquote", TMot::GuillemetSimpleOuvrant},
            {"rquote", TMot::GuillemetSimpleFermant},
            {"ldblquote", TMot::GuillemetDoubleOuvrant},
            {"rdblquote", TMot::GuillemetDoubleFermant},
        };
        // Every kind of underline is shown as a plain one.
        for (const char* souligne :
             {"ul", "ulw", "uld", "uldb", "uldash", "uldashd", "uldashdd", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulwave"})
            m.insert(souligne, TMot::Souligne);
        // Destinations whose content is not part of the text shown: pictures and objects among them.
        for (const char* ignoree : {"stylesheet",
                                    "info",
                                    "pict",
                                    "object",
                                    "objdata",
                                    "header",
                                    "headerl",
                                    "headerr",
                                    "headerf",
                                    "footer",
                                    "footerl",
                                    "footerr",
                                    "footerf",
                                    "footnote",
                                    "annotation",
                                    "atnid",
                                    "atnauthor",
                                    "comment",
                                    "xe",
                                    "tc",
                                    "txe",
                                    "rxe",
                                    "listtable",
                                    "listoverridetable",
                                    "revtbl",
                                    "rsidtbl",
                                    "generator",
                                    "themedata",
                                    "colorschememapping",
                                    "latentstyles",
                                    "datastore",
                                    "shp",
                                    "shpinst",
                                    "nonshppict",
                                    "fldinst",
                                    "bkmkstart",
                                    "bkmkend",
                                    "xmlnstbl",
                                    "mmathPr",
                                    "pgdsctbl",
                                    "filetbl",
                                    "private",
                                    "userprops",
                                    "docvar",
                                    "panose",
                                    "falt",
                                    "fontemb",
                                    "fontfile",
                                    "template",
                                    "password",
                                    "blipuid",
                                    "picprop",
                                    "sp",
                                    "sn",
                                    "sv",
                                    "pn"})
            m.insert(ignoree, TMot::DestinationIgnoree);
        return m;
    }();
    return mots;
}

/// The code page of a font's character set (0 and 1: the document's own).
int CodePageCharset(int charset, int codePageDocument)
{
    // Maps a font charset to a code page: charset 204 gives 1251 and 238 gives 1250. Any other
    // charset falls back to the document's code page.
    static const QMap<int, int> codePages{{128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253},
                                          {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
                                          {204, 1251}, {222, 874},  {238, 1250}};
    return codePages.value(charset, codePageDocument);
}

/// The text as the document may take it: no control character but the tab, no character that
/// QTextDocument keeps for its own structure, no surrogate without its pair.
QString TexteAdmis(const QString& texte)
{
    QString resultat;
    resultat.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || u == 0x7F || u == QChar::ParagraphSeparator ||
            u == QChar::ObjectReplacementCharacter || u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFE || u == 0xFFFF)
            continue;
        // A high surrogate followed by a low one is kept as a pair; any lone half becomes U+FFFD.
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            resultat += c;
            resultat += texte.at(++i);
        } else if (c.isSurrogate()) {
            resultat += QChar::ReplacementCharacter;
        } else {
            resultat += c;
        }
    }
    return resultat;
}

class TLecteurRtf
{
public:
    // The reader holds only a view, so the RTF bytes must stay alive for as long as it is used.
    explicit TLecteurRtf(QByteArrayView rtf) : FRtf(rtf) {}

    TErreurRtf Lire();
    void Remplir(QTextDocument& document) const;

private:
    TEtat& Etat() { return FPile.back(); }
    /// False when a \\binN announces more bytes than the text holds.
    bool LireControle();
    void Executer(TMot mot, bool avecParametre, qint64 parametre);
    void AjouterOctet(char octet);
    void AjouterCaractere(QChar caractere);
    void ViderOctets();
    void Vider();
    void NouveauParagraphe();
    void TerminerParagraphe();
    void TerminerPolice();
    void TerminerCouleur();
    QString Decoder(const QByteArray& octets);
    QTextCharFormat FormatCourant() const;

    QByteArrayView FRtf;
    qsizetype FPos = 0;
    std::vector<TEtat> FPile;
    // Starts with one paragraph so that text before any \par has a place, and last() is always
    // valid for Vider and TerminerParagraphe.
    QList<TParagraphe> FParagraphes{TParagraphe{}};
    QByteArray FOctets; // text bytes not decoded yet
    QString FTexte;     // text of the current run, not yet added to its paragraph
    int FSaut = 0;      // fallback characters still to skip after a \uN
    int FCodePage = CodePageDefaut;
    int FPoliceDefaut = 0;
    QHash<int, TPolice> FPolices;
    QList<QColor> FCouleurs;
    // The font table entry and the colour being read.
    int FPoliceEnCours = -1;
    int FCharsetEnCours = 1;
    QString FNomPolice;
    int FRouge = 0, FVert = 0, FBleu = 0;
    bool FCouleurDefinie = false;
    // Holds one decoder per code page, built at the first need and kept even when invalid, so each
    // name is looked up only once.
    std::map<int, QStringDecoder> FDecodeurs;
};

TErreurRtf TLecteurRtf::Lire()
{
    // The size is checked before anything else is read, so an oversized text costs nothing.
    if (FRtf.size() > TailleMaxRtf)
        return TErreurRtf::TropGrand;
    if (!EstRtf(FRtf))
        return TErreurRtf::PasRtf;
    FPile.reserve(ProfondeurMaxRtf);
    while (FPos < FRtf.size()) {
        const char c = FRtf[FPos++];
        switch (c) {
        case '{':
            Vider();
            FSaut = 0;
            // Beyond ProfondeurMaxRtf nested groups, reading stops with an error, so FPile never
            // outgrows the reservation made above.
            if (int(FPile.size()) >= ProfondeurMaxRtf)
                return TErreurRtf::TropImbrique;
            // Each group starts from a copy of its parent's state, so formatting changed inside it
            // ends at its '}'. The outermost group starts from the defaults.
            FPile.push_back(FPile.empty() ? TEtat{} : FPile.back());
            break;
        case '}':
            Vider();
            FSaut = 0;
            // A '}' with no open group is ignored.
            if (FPile.empty())
                break;
            // A font entry whose ';' never came is still recorded when its group closes.
            if (Etat().Destination == TDestination::Polices && !FNomPolice.isEmpty())
                TerminerPolice();
            if (FPile.size() == 1) {
                TerminerParagraphe();
                FPile.pop_back();
                return TErreurRtf::Aucune; // what follows the document is not read
            }
            FPile.pop_back();
            break;
        case '\\':
            if (!LireControle())
                return TErreurRtf::BinaireTronque;
            break;
        // Raw line breaks are layout of the RTF text, never content.
        case '\r':
        case '\n':
            break;
        default:
            if (FSaut > 0)
                --FSaut;
            else
                AjouterOctet(c);
        }
    }
    // A text cut before its last "}": what was read is kept.
    Vider();
    TerminerParagraphe();
    return TErreurRtf::Aucune;
}

bool TLecteurRtf::LireControle()
{
    if (FPos >= FRtf.size())
        return true;
    const char c = FRtf[FPos];
    const bool lettre = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!lettre) {
        ++FPos;
        if (c == '\'') {
            int octet = 0;
            int chiffres = 0;
            while (chiffres < 2 && FPos < FRtf.size()) {
                // Hex digits are read without regard to case by setting bit 0x20, so "\'E9" gives
                // 14 × 16 + 9 = 233. At most two digits are taken: "\'4x" gives byte 4 and leaves
                // 'x' as text.
                const int valeur = QByteArrayView("0123456789abcdef").indexOf(char(FRtf[FPos] | 0x20));
                if (valeur < 0)
                    break;
                octet = octet * 16 + valeur;
                ++chiffres;
                ++FPos;
            }
            // A "\'" followed by no hex digit adds nothing.
            if (chiffres == 0)
                return true;
            if (FSaut > 0)
                --FSaut;
            else
                AjouterOctet(char(octet));
            return true;
        }
        // Any other control symbol counts as one fallback character while FSaut is positive.
        if (FSaut > 0) {
            --FSaut;
            return true;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            AjouterOctet(c);
            break;
        case '~':
            AjouterCaractere(QChar(0x00A0));
            break;
        case '_':
            AjouterCaractere(QChar(0x2011));
            break;
        // Marks the current group as ignored whatever word follows, so optional destinations drop
        // their content.
        case '*':
            if (!FPile.empty())
                Etat().Destination = TDestination::Ignoree;
            break;
        // A backslash before a raw line break acts as \par.
        case '\r':
        case '\n':
            Executer(TMot::Paragraphe, false, 0);
            break;
        default: // "\-" (optional hyphen), "\:", "\|"... nothing shown
            break;
        }
        return true;
    }

    // A control word: letters, an optional signed number, and one blank that belongs to it.
    const qsizetype debut = FPos;
    while (FPos < FRtf.size() && ((FRtf[FPos] >= 'a' && FRtf[FPos] <= 'z') || (FRtf[FPos] >= 'A' && FRtf[FPos] <= 'Z')))
        ++FPos;
    const QByteArrayView nom = FRtf.sliced(debut, FPos - debut);
    bool negatif = false;
    // A '-' is a sign only when a digit follows; in "\fs-x" the '-' stays as text.
    if (FPos + 1 < FRtf.size() && FRtf[FPos] == '-' && FRtf[FPos + 1] >= '0' && FRtf[FPos + 1] <= '9') {
        negatif = true;
        ++FPos;
    }
    bool avecParametre = false;
    qint64 parametre = 0;
    while (FPos < FRtf.size() && FRtf[FPos] >= '0' && FRtf[FPos] <= '9') {
        avecParametre = true;
        // Saturated: a parameter is a 32-bit number, however many digits it is written with.
        parametre = std::min<qint64>(parametre * 10 + (FRtf[FPos] - '0'), qint64(1) << 32);
        ++FPos;
    }
    if (negatif)
        parametre = -parametre;
    // One space ends the word and is consumed with it; a second space is text.
    if (FPos < FRtf.size() && FRtf[FPos] == ' ')
        ++FPos;

    // Names longer than 32 letters are not looked up and count as unknown.
    const TMot mot = nom.size() <= 32 ? MotsConnus().value(nom.toByteArray(), TMot::Inconnu) : TMot::Inconnu;
    if (mot == TMot::Binaire) {
        // Binary data, in any destination: skipped whole, and counted as one fallback character.
        const qint64 longueur = std::max<qint64>(parametre, 0);
        // \binN with N larger than the remaining bytes is an error; a negative N skips nothing.
        if (longueur > FRtf.size() - FPos)
            return false;
        FPos += longueur;
        if (FSaut > 0)
            --FSaut;
        return true;
    }
    // While FSaut is positive, any control word, known or not, is consumed as one fallback
    // character and not executed.
    if (FSaut > 0) {
        --FSaut;
        return true;
    }
    // Words before the first '{' have no state to act on and are dropped.
    if (!FPile.empty())
        Executer(mot, avecParametre, parametre);
    return true;
}

void TLecteurRtf::Executer(TMot mot, bool avecParametre, qint64 parametre)
{
    // A word with no number, or with a non-zero one, switches its property on: "\b" and "\b1" set
    // bold, while "\b0" clears it.
    const bool active = !avecParametre || parametre != 0;
    auto caractere = [this](char16_t c) { AjouterCaractere(QChar(c)); };
    switch (mot) {
    // Characters: added to the run in force, without closing it.
    case TMot::Unicode: {
        const qint64 code = parametre < 0 ? parametre + 65536 : parametre;
        if (code >= 0 && code <= 0xFFFF)
            AjouterCaractere(QChar(char16_t(code)));
        // The next Uc fallback characters, counted with the current group's setting, stand for
        // this one and are skipped.
        FSaut = Etat().Uc;
        return;
    }
    case TMot::Ligne:
        return caractere(QChar::LineSeparator);
    case TMot::Tabulation:
        return caractere(u'\t');
    case TMot::TiretCadratin:
        return caractere(0x2014);
    case TMot::TiretDemiCadratin:
        return caractere(0x2013);
    case TMot::EspaceCadratin:
        return caractere(0x2003);
    case TMot::EspaceDemiCadratin:
        return caractere(0x2002);
    case TMot::EspaceQuart:
        return caractere(0x2005);
    case TMot::Puce:
        return caractere(0x2022);
    case TMot::GuillemetSimpleOuvrant:
        return caractere(0x2018);
    case TMot::GuillemetSimpleFermant:
        return caractere(0x2019);
    case TMot::GuillemetDoubleOuvrant:
        return caractere(0x201C);
    case TMot::GuillemetDoubleFermant:
        return caractere(0x201D);
    // Unknown words change nothing and leave the current run open.
    case TMot::Inconnu:
        return;
    default:
        break;
    }

    // Everything else changes what the next run looks like: the run read so far is closed first.
    Vider();
    TEtat& etat = Etat();
    switch (mot) {
    case TMot::TablePolices:
        etat.Destination = TDestination::Polices;
        break;
    case TMot::TableCouleurs:
        etat.Destination = TDestination::Couleurs;
        break;
    case TMot::DestinationIgnoree:
        etat.Destination = TDestination::Ignoree;
        break;
    case TMot::Gras:
        etat.Gras = active;
        break;
    case TMot::Italique:
        etat.Italique = active;
        break;
    case TMot::Souligne:
        etat.Souligne = active;
        break;
    case TMot::SansSouligne:
        etat.Souligne = false;
        break;
    case TMot::Ordinaire:
        etat.Police = -1;
        etat.Taille = TailleDemiPointsDefaut;
        etat.Couleur = 0;
        etat.Gras = etat.Italique = etat.Souligne = false;
        break;
    case TMot::Police:
        // Inside the font table, \fN opens a new entry and closes the previous one if it has a
        // name. Elsewhere \fN selects only a font already in the table; an unknown number or a
        // bare \f keeps the current font.
        if (etat.Destination == TDestination::Polices) {
            if (!FNomPolice.isEmpty())
                TerminerPolice();
            FPoliceEnCours = int(parametre);
            FCharsetEnCours = 1;
        } else if (avecParametre && FPolices.contains(int(parametre))) {
            etat.Police = int(parametre);
        }
        break;
    case TMot::Charset:
        if (etat.Destination == TDestination::Polices)
            FCharsetEnCours = int(parametre);
        break;
    case TMot::Taille:
        // \fs0 and negative sizes are ignored, and larger sizes are capped: \fs5000 gives 3276
        // half-points, which is 1638 points.
        if (parametre > 0)
            etat.Taille = int(std::min<qint64>(parametre, TailleDemiPointsMax));
        break;
    case TMot::Couleur:
        // Only indexes already in the table are accepted, so a colour is usable only once the
        // colour table has been read.
        if (parametre >= 0 && parametre < FCouleurs.size())
            etat.Couleur = int(parametre);
        break;
    case TMot::Rouge:
    case TMot::Vert:
    case TMot::Bleu:
        if (etat.Destination == TDestination::Couleurs) {
            const int valeur = int(std::clamp<qint64>(parametre, 0, 255));
            (mot == TMot::Rouge ? FRouge : mot == TMot::Vert ? FVert : FBleu) = valeur;
            // Tells an empty entry ";" (the automatic colour, stored as an invalid QColor) apart
            // from an explicit \red0\green0\blue0 (black).
            FCouleurDefinie = true;
        }
        break;
    case TMot::PoliceDefaut:
        FPoliceDefaut = int(parametre);
        break;
    case TMot::CodePage:
        // Values outside 1–65535 leave the code page unchanged.
        if (parametre > 0 && parametre < 65536)
            FCodePage = int(parametre);
        break;
    case TMot::SautsUnicode:
        etat.Uc = int(std::clamp<qint64>(parametre, 0, SautMaxRtf));
        break;
    case TMot::Paragraphe:
        // A \par inside a table or an ignored destination opens no paragraph.
        if (etat.Destination == TDestination::Texte)
            NouveauParagraphe();
        break;
    // \pard resets only the alignment, the one paragraph property kept.
    case TMot::ParagrapheDefaut:
    case TMot::AGauche:
        etat.Alignement = Qt::AlignLeft;
        break;
    case TMot::ADroite:
        etat.Alignement = Qt::AlignRight;
        break;
    case TMot::Centre:
        etat.Alignement = Qt::AlignHCenter;
        break;
    case TMot::Justifie:
        etat.Alignement = Qt::AlignJustify;
        break;
    default:
        break;
    }
}

void TLecteurRtf::AjouterOctet(char octet)
{
    // Bytes outside any group are dropped.
    if (FPile.empty())
        return;
    switch (Etat().Destination) {
    case TDestination::Ignoree:
        return;
    case TDestination::Couleurs:
        // In the colour table only ';' matters: it closes the entry, and other bytes are ignored.
        if (octet == ';')
            TerminerCouleur();
        return;
    case TDestination::Polices:
        // Pending bytes are decoded into the name before ';' closes the entry.
        if (octet == ';') {
            ViderOctets();
            TerminerPolice();
            return;
        }
        break;
    case TDestination::Texte:
        break;
    }
    FOctets.append(octet);
}

void TLecteurRtf::AjouterCaractere(QChar caractere)
{
    if (FPile.empty())
        return;
    const TDestination destination = Etat().Destination;
    // Characters go to the text or to the font name and are dropped in other destinations. Pending
    // bytes are decoded first so that they keep their place before the character.
    if (destination == TDestination::Texte || destination == TDestination::Polices) {
        ViderOctets();
        (destination == TDestination::Texte ? FTexte : FNomPolice) += caractere;
    }
}

QString TLecteurRtf::Decoder(const QByteArray& octets)
{
    int codePage = FCodePage;
    // While the font table is read, bytes use the charset of the entry being read. Elsewhere the
    // group's font decides, or the \deff font when the group has none; a font missing from the
    // table leaves the document's code page.
    if (Etat().Destination == TDestination::Polices) {
        codePage = CodePageCharset(FCharsetEnCours, FCodePage);
    } else {
        const auto police = FPolices.constFind(Etat().Police >= 0 ? Etat().Police : FPoliceDefaut);
        if (police != FPolices.constEnd())
            codePage = CodePageCharset(police->Charset, FCodePage);
    }
    // 1252 is decoded by DepuisWindows1252 with no decoder. Other code pages try "windows-N", then
    // "cpN", and fall back to 1252 when neither name is known.
    if (codePage != CodePageDefaut) {
        auto decodeur = FDecodeurs.find(codePage);
        if (decodeur == FDecodeurs.end()) {
            QStringDecoder nouveau(QStringLiteral("windows-%1").arg(codePage).toLatin1().constData());
            if (!nouveau.isValid())
                nouveau = QStringDecoder(QStringLiteral("cp%1").arg(codePage).toLatin1().constData());
            decodeur = FDecodeurs.emplace(codePage, std::move(nouveau)).first;
        }
        if (decodeur->second.isValid()) {
            // Each batch is decoded from a clean state, so a multibyte sequence cut at the end of
            // one batch does not join the next.
            decodeur->second.resetState();
            return decodeur->second.decode(octets);
        }
    }
    return DepuisWindows1252(octets);
}

void TLecteurRtf::ViderOctets()
{
    if (FOctets.isEmpty())
        return;
    const QString texte = Decoder(FOctets);
    FOctets.clear();
    if (Etat().Destination == TDestination::Polices) {
        // The name stops growing at 256 characters, and any further decoded text is dropped.
        if (FNomPolice.size() < LongueurNomPoliceMax)
            FNomPolice += texte.left(LongueurNomPoliceMax - FNomPolice.size());
    } else {
        FTexte += texte;
    }
}

void TLecteurRtf::Vider()
{
    if (FPile.empty())
        return;
    ViderOctets();
    if (FTexte.isEmpty())
        return;
    const QTextCharFormat format = FormatCourant();
    QList<TSegment>& segments = FParagraphes.last().Segments;
    // Adjacent runs with the same format are joined into one segment.
    if (!segments.isEmpty() && segments.last().Format == format)
        segments.last().Texte += FTexte;
    else
        segments.append(TSegment{FTexte, format});
    FTexte.clear();
}

void TLecteurRtf::NouveauParagraphe()
{
    TerminerParagraphe();
    TParagraphe suivant;
    suivant.ParPar = true;
    FParagraphes.append(suivant);
}

void TLecteurRtf::TerminerParagraphe()
{
    // The paragraph takes the properties in force at its end, as its mark does.
    Vider();
    FParagraphes.last().Alignement = Etat().Alignement;
    FParagraphes.last().FormatMarque = FormatCourant();
}

void TLecteurRtf::TerminerPolice()
{
    // Once 4096 fonts are held, new numbers are refused, but existing ones can still be redefined.
    // An entry without \fN (number -1) is dropped, and any ';' left in the name becomes a space.
    if (FPoliceEnCours >= 0 && (FPolices.size() < PolicesMax || FPolices.contains(FPoliceEnCours)))
        FPolices.insert(
            FPoliceEnCours,
            TPolice{TexteAdmis(FNomPolice).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed(), FCharsetEnCours});
    FNomPolice.clear();
    FPoliceEnCours = -1;
}

void TLecteurRtf::TerminerCouleur()
{
    // Past the limit the entry is dropped, but the components are still reset for the next one.
    if (FCouleurs.size() < CouleursMax)
        FCouleurs.append(FCouleurDefinie ? QColor(FRouge, FVert, FBleu) : QColor());
    FRouge = FVert = FBleu = 0;
    FCouleurDefinie = false;
}

QTextCharFormat TLecteurRtf::FormatCourant() const
{
    const TEtat& etat = FPile.back();
    QTextCharFormat format;
    // Uses the same font fallback as Decoder: the group's font, else the \deff font.
    const auto police = FPolices.constFind(etat.Police >= 0 ? etat.Police : FPoliceDefaut);
    if (police != FPolices.constEnd() && !police->Nom.isEmpty())
        format.setFontFamilies(QStringList{police->Nom});
    // Converts half-points to points: 24 gives 12.0.
    format.setFontPointSize(etat.Taille / 2.0);
    // Index 0, and entries with no colour set, leave the foreground unset, so the text keeps the
    // default colour.
    if (etat.Couleur > 0 && etat.Couleur < FCouleurs.size() && FCouleurs.at(etat.Couleur).isValid())
        format.setForeground(FCouleurs.at(etat.Couleur));
    format.setFontWeight(etat.Gras ? QFont::Bold : QFont::Normal);
    format.setFontItalic(etat.Italique);
    format.setFontUnderline(etat.Souligne);
    return format;
}

void TLecteurRtf::Remplir(QTextDocument& document) const
{
    qsizetype nombre = FParagraphes.size();
    // A final \par closes the last paragraph: it opens none of its own.
    if (nombre > 1 && FParagraphes.last().ParPar && FParagraphes.last().Segments.isEmpty())
        --nombre;
    // Undo is switched off while the document is rebuilt, and restored to its previous setting
    // afterwards.
    const bool annulation = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor curseur(&document);
    curseur.beginEditBlock();
    for (qsizetype i = 0; i < nombre; ++i) {
        const TParagraphe& paragraphe = FParagraphes.at(i);
        QTextBlockFormat formatBloc;
        formatBloc.setAlignment(paragraphe.Alignement);
        // The cleared document already has one block, which the first paragraph takes over; each
        // later paragraph adds a block.
        if (i == 0) {
            curseur.setBlockFormat(formatBloc);
            curseur.setBlockCharFormat(paragraphe.FormatMarque);
        } else {
            curseur.insertBlock(formatBloc, paragraphe.FormatMarque);
        }
        for (const TSegment& segment : paragraphe.Segments) {
            const QString texte = TexteAdmis(segment.Texte);
            if (!texte.isEmpty())
                curseur.insertText(texte, segment.Format);
        }
    }
    curseur.endEditBlock();
    document.setUndoRedoEnabled(annulation);
}

// --- Writing ---

/// The Windows-1252 byte of a character from U+0080 on, when the code page has it.
std::optional<uchar> Octet1252(char16_t c)
{
    // Built once by decoding each byte from 0x80 to 0xFF with DepuisWindows1252, and indexing the
    // byte by the character it gives.
    static const QHash<char16_t, uchar> octets = [] {
        QHash<char16_t, uchar> table;
        for (int octet = 0x80; octet <= 0xFF; ++octet) {
            const char brut = char(octet);
            table.insert(DepuisWindows1252(&brut, 1).at(0).unicode(), uchar(octet));
        }
        return table;
    }();
    const auto trouve = octets.constFind(c);
    return trouve == octets.constEnd() ? std::nullopt : std::optional<uchar>(*trouve);
}

void EcrireTexteRtf(QByteArray& rtf, QStringView texte)
{
    static const char hex[] = "0123456789abcdef";
    for (const QChar caractere : texte) {
        const char16_t c = caractere.unicode();
        // These three characters are RTF syntax and are escaped with a backslash.
        if (c == u'\\' || c == u'{' || c == u'}') {
            rtf += '\\';
            rtf += char(c);
        } else if (c == u'\t') {
            rtf += "\\tab ";
        } else if (c == QChar::LineSeparator) {
            rtf += "\\line ";
        } else if (c >= 0x20 && c < 0x7F) {
            rtf += char(c);
        } else if (c < 0x20 || c == 0x7F || c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter ||
                   c == 0xFDD0 || c == 0xFDD1) {
            continue; // the document's own marks: no character of the text
        } else if (const std::optional<uchar> octet = Octet1252(c)) {
            rtf += "\\'";
            rtf += hex[*octet >> 4];
            rtf += hex[*octet & 0xF];
        } else {
            rtf += "\\u";
            rtf += QByteArray::number(qint16(c));
            rtf += '?';
        }
    }
}

/// How a run is written: the values of its control words.
struct TFormatEcrit
{
    // Police is an index into FPolices. Couleur 0 is the automatic colour, and a value N > 0 is
    // FCouleurs entry N − 1.
    int Police = 0;
    int Taille = TailleDemiPointsDefaut;
    int Couleur = 0;
    bool Gras = false;
    bool Italique = false;
    bool Souligne = false;
};

class TEcrivainRtf
{
public:
    explicit TEcrivainRtf(const QTextDocument& document) : FDocument(document)
    {
        // The document's default font is entry 0, matching \deff0 in the header.
        FPolices << FDocument.defaultFont().family();
    }

    QByteArray Ecrire();

private:
    TFormatEcrit Format(const QTextCharFormat& format);
    void EcrireFormat(QByteArray& corps, const TFormatEcrit& format);

    const QTextDocument& FDocument;
    QStringList FPolices;
    QList<QColor> FCouleurs;
    std::optional<TFormatEcrit> FEnCours;
};

TFormatEcrit TEcrivainRtf::Format(const QTextCharFormat& format)
{
    TFormatEcrit ecrit;
    const QStringList familles = format.fontFamilies().toStringList();
    // A run with no family uses entry 0, the default font.
    const QString famille = familles.isEmpty() || familles.first().isEmpty() ? FPolices.first() : familles.first();
    ecrit.Police = int(FPolices.indexOf(famille));
    if (ecrit.Police < 0) {
        ecrit.Police = int(FPolices.size());
        FPolices << famille;
    }
    qreal points = format.fontPointSize();
    // Without a point size, the document's default font size is used, or 12 if that font has none.
    if (points <= 0)
        points = FDocument.defaultFont().pointSizeF() > 0 ? FDocument.defaultFont().pointSizeF() : 12;
    // 10.5 points gives 21 half-points; the result stays between 1 and TailleDemiPointsMax.
    ecrit.Taille = std::clamp(qRound(points * 2), 1, TailleDemiPointsMax);
    // Alpha is dropped, so colours that differ only in transparency share one entry. The index is
    // shifted by one because entry 0 of the written colour table is the empty automatic entry.
    if (format.foreground().style() != Qt::NoBrush) {
        const QColor couleur = format.foreground().color().toRgb();
        const QColor opaque(couleur.red(), couleur.green(), couleur.blue());
        qsizetype index = FCouleurs.indexOf(opaque);
        if (index < 0) {
            index = FCouleurs.size();
            FCouleurs << opaque;
        }
        ecrit.Couleur = int(index) + 1;
    }
    // DemiBold and heavier weights are written as bold.
    ecrit.Gras = format.fontWeight() >= QFont::DemiBold;
    ecrit.Italique = format.fontItalic();
    ecrit.Souligne = format.fontUnderline();
    return ecrit;
}

void TEcrivainRtf::EcrireFormat(QByteArray& corps, const TFormatEcrit& format)
{
    const qsizetype debut = corps.size();
    const bool tout = !FEnCours.has_value();
    const TFormatEcrit avant = FEnCours.value_or(TFormatEcrit{});
    if (tout || format.Police != avant.Police)
        corps += "\\f" + QByteArray::number(format.Police);
    if (tout || format.Taille != avant.Taille)
        corps += "\\fs" + QByteArray::number(format.Taille);
    if (tout || format.Couleur != avant.Couleur)
        corps += "\\cf" + QByteArray::number(format.Couleur);
    if (tout || format.Gras != avant.Gras)
        corps += format.Gras ? "\\b" : "\\b0";
    if (tout || format.Italique != avant.Italique)
        corps += format.Italique ? "\\i" : "\\i0";
    if (tout || format.Souligne != avant.Souligne)
        corps += format.Souligne ? "\\ul" : "\\ulnone";
    if (corps.size() != debut)
        corps += ' ';
    FEnCours = format;
}

QByteArray TEcrivainRtf::Ecrire()
{
    QByteArray corps;
    for (QTextBlock bloc = FDocument.begin(); bloc.isValid(); bloc = bloc.next()) {
        // Only the horizontal bits count. Left and unrecognised alignments write nothing after
        // \pard.
        const Qt::Alignment alignement = bloc.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        corps += "\\pard";
        if (alignement & Qt::AlignHCenter)
            corps += "\\qc";
        else if (alignement & Qt::AlignRight)
            corps += "\\qr";
        else if (alignement & Qt::AlignJustify)
            corps += "\\qj";
        corps += ' ';
        bool vide = true;
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.text().isEmpty())
                continue;
            EcrireFormat(corps, Format(fragment.charFormat()));
            EcrireTexteRtf(corps, fragment.text());
            vide = false;
        }
        if (vide) // an empty paragraph keeps the height of its mark
            EcrireFormat(corps, Format(bloc.charFormat()));
        // Every block ends with \par, the last one included; the reader drops the empty paragraph
        // this leaves at the end.
        corps += "\\par\r\n";
    }

    // The header is written after the body because the body fills the font and colour tables.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (qsizetype i = 0; i < FPolices.size(); ++i) {
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        EcrireTexteRtf(rtf, QString(FPolices.at(i)).replace(QLatin1Char(';'), QLatin1Char(' ')));
        rtf += ";}";
    }
    // The lone ';' is entry 0, the automatic colour that \cf0 refers to.
    rtf += "}\r\n{\\colortbl ;";
    for (const QColor& couleur : FCouleurs)
        rtf += "\\red" + QByteArray::number(couleur.red()) + "\\green" + QByteArray::number(couleur.green()) +
               "\\blue" + QByteArray::number(couleur.blue()) + ';';
    rtf += "}\r\n\\viewkind4\\uc1\r\n";
    rtf += corps;
    rtf += "}\r\n";
    return rtf;
}
} // namespace

bool EstRtf(QByteArrayView texte)
{
    // Only the "{\rtf" prefix is checked.
    return texte.startsWith(QByteArrayView("{\\rtf"));
}

TErreurRtf LireRtf(QByteArrayView rtf, QTextDocument& document)
{
    TLecteurRtf lecteur(rtf);
    const TErreurRtf erreur = lecteur.Lire();
    // On any error the document is left as it was.
    if (erreur == TErreurRtf::Aucune)
        lecteur.Remplir(document);
    return erreur;
}

QByteArray EcrireRtf(const QTextDocument& document)
{
    return TEcrivainRtf(document).Ecrire();
}
