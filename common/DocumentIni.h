#pragma once

#include "DefGlobal.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

/// Bounds of a document read from a text: far beyond any real file (ten years of expenses are about
/// 25 000 lines of a few hundred characters in a dozen sections), so that a damaged or hostile file is
/// refused before it makes the program allocate without measure.
inline constexpr qsizetype LignesMaxDocument = 200000;
inline constexpr qsizetype SectionsMaxDocument = 10000;
/// Characters of one line, once trimmed.
inline constexpr qsizetype LongueurMaxLigne = qsizetype(1) << 20;

/// The text without the blanks and control characters (code units up to U+0020) at both ends, the way
/// document lines and typed passwords are trimmed.
QStringView RognerTexte(QStringView texte);

/// An in-memory INI document: an ordered list of sections, each an ordered list of lines
/// "name=value". Section and key names compare without regard to case; when a name occurs more
/// than once (a file edited by hand), the last occurrence is the one read and written. Each section
/// keeps a hash index of its keys so that loading and reading stay linear in the size of the text.
class TDocumentIni
{
    struct Section;
    class Index;

public:
    TDocumentIni();
    virtual ~TDocumentIni();
    TDocumentIni(const TDocumentIni&) = delete;
    TDocumentIni& operator=(const TDocumentIni&) = delete;

    /// The text after the first "=" of the key's line, or `defaut` when the section or key is missing.
    QString LireValeur(const QString& section, const QString& nom, const QString& defaut) const;
    /// The same text without a copy: false, and `valeur` untouched, when the section or key is missing.
    /// The view stays valid until the document changes.
    bool VueValeur(QStringView section, QStringView nom, QStringView& valeur) const;
    /// Reads of many keys of one section (the lines of a list): the section is found once. Valid until
    /// the document changes.
    class TLecteurSection
    {
    public:
        TLecteurSection(const TDocumentIni& document, QStringView section);
        /// As VueValeur in that section.
        bool Vue(QStringView nom, QStringView& valeur) const;

    private:
        const Section* FSection;
    };

    /// Replaces the key's line in place, or appends it at the end of its section (the section being
    /// appended first when missing). A line break in the value would split the line on disk: CR and
    /// LF are written as blanks.
    void EcrireValeur(const QString& section, const QString& nom, const QString& valeur);
    /// True when the key exists in the section.
    bool ExisteValeur(const QString& section, const QString& nom) const;
    /// True when the section exists and holds at least one line.
    bool ExisteSection(const QString& section) const;
    /// Every line of the section, in order, as "name=value" (or the bare text of a line without "=").
    ArrayString LignesSection(const QString& section) const;
    /// The number of lines of the section (0 when it is missing).
    qsizetype NombreLignesSection(const QString& section) const;
    /// Makes room in the section, when it exists, for `nombre` more lines: a writer that knows how many
    /// it writes spares the regrowths of the lines and of their index.
    void ReserverLignes(const QString& section, qsizetype nombre);
    /// Removes every occurrence of the section with its lines.
    void SupprimerSection(const QString& section);
    /// Removes everything.
    void Vider();
    /// Names of the sections, in order.
    ArrayString Sections() const;

    /// The document as text: per section "[name]", its lines, an empty line; lines end with CR LF.
    QString EnTexte() const;
    /// Replaces the document by the lines of `texte` (split at CR LF, CR or LF): lines are trimmed of
    /// blanks and control characters, empty lines, comments (";") and lines before the first
    /// section are skipped, names and values are trimmed around the first "=".
    /// A text beyond the bounds above (stored lines, sections, length of a line) throws
    /// EErreurFichierEndommage and leaves the document empty.
    void DepuisTexte(QStringView texte);
    /// The same, keeping `texte` as the storage of the lines read from it (no copy per line).
    void DepuisTexte(QString texte);

private:
    Section* ChercherSection(QStringView nom) const;
    Section& SectionPourEcrire(const QString& nom);
    void ReconstruireIndexSections();
    void Charger(QString texte);

    class Blocs;

    std::vector<std::unique_ptr<Section>> FSections;
    std::unique_ptr<Index> FIndexSections;
    std::unique_ptr<Blocs> FBlocs;     ///< the text of the keys written, which their lines point into
    QString FTexte;                    ///< the text last read, which the lines read from it point into
    Section* FSectionEcrite = nullptr; ///< the section last written to
};
