#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QTextDocument;

// Rich text (RTF) read into and written from a QTextDocument: what the rich-text memo shows and keeps.
// Read: the font and colour tables, bold, italic, underline, size, font, colour, paragraphs and their
// alignment, tabs and line breaks, \'hh characters (through \ansicpg, or the code page of the font's
// \fcharset) and \uN characters with their \ucN fallbacks. Style sheets, document information, headers,
// footnotes, fields' instructions, pictures and embedded objects are skipped.
// Written: the same, as 7-bit text: \'hh for the characters of Windows-1252, \uN for the others.
//
// An RTF text comes from outside: the reader is bounded in the size it accepts, in the nesting of
// groups, and in what \binN and \ucN may skip, and it takes a font or colour only from its table.

/// The largest RTF text read.
constexpr qsizetype TailleMaxRtf = 16 * 1024 * 1024;
/// The deepest nesting of groups read (the whole text being the first group).
constexpr int ProfondeurMaxRtf = 128;
/// The most fallback characters that \ucN may ask to skip after each \uN.
constexpr int SautMaxRtf = 16;

/// Why an RTF text was refused.
enum class TErreurRtf
{
    Aucune,         ///< read
    PasRtf,         ///< does not begin with "{\rtf"
    TropGrand,      ///< longer than TailleMaxRtf
    TropImbrique,   ///< groups nested deeper than ProfondeurMaxRtf
    BinaireTronque, ///< a \binN announcing more bytes than the text holds
};

/// True when the text begins with "{\rtf" (at its first byte).
bool EstRtf(QByteArrayView texte);

/// Reads the RTF text into the document, which is emptied first. A refused text leaves the document
/// as it was. Text that carries no font or size takes the document's default font at 12 points.
TErreurRtf LireRtf(QByteArrayView rtf, QTextDocument& document);

/// The document as RTF text (ASCII): a font table starting with the document's default font, a
/// colour table of the colours used, then the paragraphs. Text without a font, size or colour of its
/// own is written with the default font, its size, and the automatic colour.
QByteArray EcrireRtf(const QTextDocument& document);
