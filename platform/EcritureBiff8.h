#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QString>
#include <QtEndian>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

// The records of an Excel 97-2003 workbook stream (BIFF8): the stream builder, the string forms,
// the shared string table with its continuations and its index, numbers in their compact form and
// the colour palette.

namespace Biff8
{
/// Record types written by the workbook writer.
enum TypeEnregistrement : quint16
{
    Dimensions = 0x0200,
    Blank = 0x0201,
    Number = 0x0203,
    Row = 0x0208,
    Index = 0x020B,
    DefaultRowHeight = 0x0225,
    Window2 = 0x023E,
    Rk = 0x027E,
    Style = 0x0293,
    Format = 0x041E,
    Bof = 0x0809,
    Eof = 0x000A,
    Precision = 0x000E,
    DateMode = 0x0022,
    Font = 0x0031,
    Window1 = 0x003D,
    Continue = 0x003C,
    CodePage = 0x0042,
    DefColWidth = 0x0055,
    ColInfo = 0x007D,
    Guts = 0x0080,
    WsBool = 0x0081,
    BoundSheet = 0x0085,
    Palette = 0x0092,
    DbCell = 0x00D7,
    BookBool = 0x00DA,
    Xf = 0x00E0,
    Sst = 0x00FC,
    LabelSst = 0x00FD,
    ExtSst = 0x00FF,
};

/// Largest data part of one record; longer data goes on in CONTINUE records.
inline constexpr int TailleMaxDonnees = 8224;
/// Size of a record header (type and length).
inline constexpr int TailleEntete = 4;
/// Rows of one row block (the ROW records, the cells, then one DBCELL).
inline constexpr int LignesParBloc = 32;
} // namespace Biff8

/// A BIFF8 stream built in memory. Positions are offsets from the start of the stream, which is
/// where the workbook stream starts in the file: the records that point into the stream are
/// written with placeholders and patched once the target is known.
class TFluxBiff8
{
public:
    qsizetype Position() const { return FTaille; }
    /// The stream built so far, handed over.
    QByteArray Prendre();

    /// Starts a record: writes its header with a length patched by Terminer. Returns its position.
    qsizetype Debuter(quint16 type);
    /// Ends the record started at `debut`; throws EErreurIntervalle when its data passes the limit.
    void Terminer(qsizetype debut);
    /// A whole record.
    void Enregistrement(quint16 type, QByteArrayView donnees);

    void Octet(quint8 valeur) { *Agrandir(1) = char(valeur); }
    void Mot(quint16 valeur) { qToLittleEndian(valeur, Agrandir(sizeof valeur)); }
    void DoubleMot(quint32 valeur) { qToLittleEndian(valeur, Agrandir(sizeof valeur)); }
    void Reel(double valeur);
    void Zeros(int nombre) { std::memset(Agrandir(nombre), 0, size_t(nombre)); }

    /// A string with a 1-byte character count (sheet and font names, at most 255 characters).
    void ChaineCourte(const QString& texte);
    /// A string with a 2-byte character count (number formats).
    void ChaineLongue(const QString& texte);
    /// The characters alone, one byte each when `compacte`, else UTF-16LE.
    void Caracteres(const QChar* debut, qsizetype nombre, bool compacte);

    void MotA(qsizetype position, quint16 valeur);
    void DoubleMotA(qsizetype position, quint32 valeur);

private:
    /// Room for `nombre` more bytes at the end; the stream grows by them.
    char* Agrandir(qsizetype nombre)
    {
        if (FTaille + nombre > FOctets.size())
            Reserver(FTaille + nombre);
        char* fin = FOctets.data() + FTaille;
        FTaille += nombre;
        return fin;
    }
    void Reserver(qsizetype taille);

    // Appending a few bytes at a time is most of the work: the array is grown ahead, uninitialised,
    // and only the bytes up to FTaille count.
    QByteArray FOctets;
    qsizetype FTaille = 0;
};

/// True when every character fits in one byte (the string is then stored one byte a character).
bool TexteCompactable(const QChar* debut, qsizetype nombre);

/// The compact 30-bit form of a number, when it gives back exactly `valeur`.
bool EncoderRk(double valeur, quint32& rk);
/// The number that a compact form stands for.
double DecoderRk(quint32 rk);

/// Writes the shared string table (SST, its CONTINUE records) and its index (EXTSST).
/// `references` is the number of cells that use the strings. A string is cut at a record's end as
/// the format allows: never inside its header nor before its first character, never inside a
/// character, and each continued part starts with its own one-byte character-size flag.
void EcrireTableChaines(TFluxBiff8& flux, const std::vector<QString>& chaines, quint32 references);

/// The 56 colours of a workbook (indexes 8 to 63 of its cells and fonts).
class TPaletteBiff8
{
public:
    static constexpr int Premier = 8;
    static constexpr int Taille = 56;
    /// The palette that a spreadsheet uses when a workbook has none of its own.
    static const std::array<QRgb, Taille>& Standard();

    /// Exact: every colour of `couleurs` gets an entry of its own (up to 56; further ones take the
    /// nearest entry); otherwise each colour takes the nearest entry of the standard palette.
    TPaletteBiff8(const std::vector<QRgb>& couleurs, bool exacte);

    /// The colour index (8 to 63) of a colour.
    quint16 Indice(QRgb couleur) const;
    /// True when the palette differs from the standard one (a PALETTE record is then written).
    bool Modifiee() const { return FCouleurs != Standard(); }
    const std::array<QRgb, Taille>& Couleurs() const { return FCouleurs; }

private:
    int Proche(QRgb couleur) const;

    std::array<QRgb, Taille> FCouleurs;
    std::vector<std::pair<QRgb, quint16>> FIndices;
};
