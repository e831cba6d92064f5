#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QRect>
#include <QString>

#include <memory>

class QImage;
class QPainter;

/// Font styles of the canvas, combined as a set.
enum TStylePolice
{
    fsGras = 0x1,
    fsItalique = 0x2,
    fsSouligne = 0x4,
};
Q_DECLARE_FLAGS(TStylesPolice, TStylePolice)
Q_DECLARE_OPERATORS_FOR_FLAGS(TStylesPolice)

/// Drawing canvas of a PDF document, in pixels of 96 per inch, origin at the top left of the page.
///
/// The reports draw with it as on a screen canvas: a page has exactly the size in pixels given to
/// DebuterPage, texts are placed by their top left corner, rectangles cover the pixels from their
/// first corner up to, not including, their second one, and a white brush paints nothing (a white
/// cell is a bare frame, so it can be drawn over texts without hiding them). Fonts are measured on
/// the PDF device itself, so that a measured text is the text drawn.
///
/// The document is written as it is drawn into a temporary file of the target's folder (TEcritureSure),
/// every write checked; TerminerDocument renames it over the target once complete and on the disk: a
/// failure or an abandoned document never leaves a partial file nor replaces an existing one.
class TCanevasPdf
{
public:
    /// Pixels per inch of every page (the screen's logical resolution of the reports).
    static constexpr int Resolution = 96;
    /// Font used when the asked one is not installed ("Verdana" on Linux).
    static const QString PoliceSubstitution;

    /// A length in centimetres as canvas pixels: rounded to the nearest integer, halves to even
    /// (29,7 cm gives 1123 and 21 cm gives 794).
    static int PixelsDepuisCentimetres(double centimetres);

    explicit TCanevasPdf(const QString& nomFichier);
    ~TCanevasPdf();
    TCanevasPdf(const TCanevasPdf&) = delete;
    TCanevasPdf& operator=(const TCanevasPdf&) = delete;

    const QString& NomFichier() const;

    /// Starts the document; the first page starts with DebuterPage. Throws EErreurFichier (with the
    /// system's reason in French) when the target's folder refuses the file.
    void DebuterDocument();
    /// Starts a page `largeur` x `hauteur` pixels: landscape when wider than high, else portrait.
    void DebuterPage(int largeur, int hauteur);
    /// Ends the current page.
    void TerminerPage();
    /// Ends the document and puts the file in place (a page still open is ended first). Throws
    /// EErreurFichier with the reason of the first write that failed (a full disk…); no file is then
    /// left and the target is as it was.
    void TerminerDocument();
    /// Drops the document: nothing is written. Also done by the destructor of an unfinished document.
    void Abandonner();

    /// Number of the current page, 1 for the first; counts the pages started.
    int NumeroPage() const;
    /// True between DebuterPage and TerminerPage.
    bool PageOuverte() const;
    int LargeurPage() const;
    int HauteurPage() const;

    // Font of the texts.
    void DefinirNomPolice(const QString& nom);
    QString NomPolice() const;
    /// The family actually drawn: the asked one, or PoliceSubstitution when it is not installed.
    QString FamillePolice() const;
    /// Size in points: the font is `taille` x 96 / 72 pixels high, rounded to the nearest pixel.
    void DefinirTaillePolice(int taille);
    int TaillePolice() const;
    void DefinirCouleurPolice(const QColor& couleur);
    QColor CouleurPolice() const;
    void DefinirStylePolice(TStylesPolice style);
    TStylesPolice StylePolice() const;

    /// Pen of the frames: this colour, one pixel wide (black by default).
    void DefinirCouleurCrayon(const QColor& couleur);
    QColor CouleurCrayon() const;
    /// Brush of the fills (white by default, and white paints nothing).
    void DefinirCouleurPinceau(const QColor& couleur);
    QColor CouleurPinceau() const;

    /// One line of text, its top left corner at (x, y), in the current font.
    void EcrireTexte(int x, int y, const QString& texte);
    /// Width of the text on one line in the current font.
    int LargeurTexte(const QString& texte) const;
    /// Height of a line of the current font (ascent + descent), whatever the text.
    int HauteurTexte(const QString& texte) const;
    /// Step between two lines of a word-wrapped text of the current font.
    int InterligneTexte() const;
    /// Number of lines that `texte` takes when word-wrapped into `largeur` pixels (at least 1).
    int NombreLignesTexte(const QString& texte, int largeur) const;

    /// Frame with the pen, filled with the brush, covering (x1, y1) up to (x2, y2) excluded.
    void Rectangle(int x1, int y1, int x2, int y2);
    /// Fills the rectangle with the brush, without frame.
    void Remplir(const QRect& rectangle);
    /// Text inside a rectangle, clipped to it. `format` combines Qt::AlignmentFlag values with
    /// Qt::TextWordWrap (word-wrapped text) or Qt::TextSingleLine.
    void DessinerTexteRectangle(const QRect& rectangle, const QString& texte, int format);
    /// A picture scaled into the rectangle.
    void DessinerImage(const QRect& rectangle, const QImage& image);
    /// A picture file scaled into the rectangle. Throws EErreurFichier when the file is not a picture.
    void DessinerFichierImage(const QRect& rectangle, const QString& nomFichier);

    /// Whether the canvas places texts itself (the default): simple texts glyph by glyph, each text
    /// drawn once nothing more is painted over it. When false, every text goes through the painter's
    /// own layout at once, which gives the same pages more slowly: the reference of the former.
    void DefinirPlacementDirect(bool direct);

    /// The painter of the current page, for drawings that other Qt classes render (charts), in the
    /// same pixels. Valid while a page is open. Pen, brush and font are set again by each canvas
    /// call; a drawing that changes the painter's transformation or clipping saves and restores it.
    /// The texts drawn before go into the page first: ask for the painter again after drawing texts
    /// through the canvas.
    QPainter& Peintre();

private:
    struct TPrive;
    std::unique_ptr<TPrive> d;
};
