#include "CanevasPdf.h"

#include "EcritureFichier.h"
#include "Erreurs.h"
#include "Nombres.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>

#include <map>
#include <tuple>

const QString TCanevasPdf::PoliceSubstitution = QStringLiteral("DejaVu Sans");

namespace
{
bool EstBlanc(const QColor& couleur)
{
    return (couleur.rgb() & 0xFFFFFFu) == 0xFFFFFFu;
}

// No line break, paragraph end or tab: the text is laid out on one line whatever its width.
bool SurUneLigne(const QString& texte)
{
    for (QChar c : texte)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    return true;
}

// The page in points; QPageSize keeps sizes in portrait, the layout carries the orientation.
QPageLayout MiseEnPage(int largeur, int hauteur)
{
    const double parPoint = 72.0 / TCanevasPdf::Resolution;
    const QSizeF portrait(qMin(largeur, hauteur) * parPoint, qMax(largeur, hauteur) * parPoint);
    return QPageLayout(QPageSize(portrait, QPageSize::Point),
                       largeur > hauteur ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
}
} // namespace

struct TCanevasPdf::TPrive
{
    explicit TPrive(const QString& nomFichier) : NomFichier(nomFichier), Sortie(nomFichier) {}

    QString NomFichier;
    TEcritureSure Sortie; // before the writer, which writes into it until it is destroyed
    std::unique_ptr<QPdfWriter> Ecrivain;
    QPainter Peintre;
    bool DocumentCommence = false;
    bool PageOuverte = false;
    int NumeroPage = 0;
    int Largeur = 0;
    int Hauteur = 0;

    QString NomPolice = QStringLiteral("Arial");
    QString Famille;
    int TaillePolice = 8;
    QColor CouleurPolice = Qt::black;
    TStylesPolice Style;
    QColor CouleurCrayon = Qt::black;
    QColor CouleurPinceau = Qt::white;
    /// One text on one line in one font, measured once: the reports draw the same texts over and
    /// over (dates, amounts, names, captions).
    struct TTexteMesure
    {
        int Largeur = -1;         ///< width in whole pixels as the font metrics give it; -1: not measured yet
        bool Disposee = false;    ///< the fields below are known
        qreal Avance = 0;         ///< width of the line, trailing blanks included
        qreal Ascent = 0;         ///< from the line's top to its baseline
        qreal Hauteur = 0;        ///< height of the line
        QRectF Encre;             ///< the glyphs' ink, from the line's top left
        QList<QGlyphRun> Glyphes; ///< the shaped glyphs, placed from the line's top left
    };

    /// A font as built for the canvas, measured on the PDF device, with the texts measured in it.
    struct TPoliceMesuree
    {
        QFont Police;
        QFontMetrics Mesures;
        QHash<QString, TTexteMesure> Textes;
    };

    // Fonts are built once per size and style: the reports switch between a few of them all the time.
    std::map<std::tuple<QString, int, int>, TPoliceMesuree> Polices;
    TPoliceMesuree* Courante = nullptr;

    void ChoisirFamille() { Famille = QFontDatabase::hasFamily(NomPolice) ? NomPolice : PoliceSubstitution; }

    void ConstruirePolice()
    {
        const auto cle = std::make_tuple(Famille, TaillePolice, int(Style));
        auto trouvee = Polices.find(cle);
        if (trouvee == Polices.end()) {
            QFont police(Famille);
            // As a screen canvas: the height in whole pixels of the size in points at the resolution.
            police.setPixelSize(qMax(1, qRound(TaillePolice * double(Resolution) / 72.0)));
            police.setBold(Style.testFlag(fsGras));
            police.setItalic(Style.testFlag(fsItalique));
            police.setUnderline(Style.testFlag(fsSouligne));
            // Characters one by one, as a screen canvas writes them: no ligature, so the text read back
            // from the document is the text written.
            police.setStyleStrategy(QFont::PreferNoShaping);
            trouvee = Polices.emplace(cle, TPoliceMesuree{police, QFontMetrics(police, Ecrivain.get()), {}}).first;
        }
        Courante = &trouvee->second;
    }

    const QFont& Police() const { return Courante->Police; }
    const QFontMetrics& Mesures() const { return Courante->Mesures; }

    TTexteMesure& TexteMesure(const QString& texte) { return Courante->Textes[texte]; }

    int LargeurTexte(const QString& texte)
    {
        TTexteMesure& mesure = TexteMesure(texte);
        // The width of the laid-out line is the sum of the advances that the metrics add up too.
        if (mesure.Largeur < 0)
            mesure.Largeur =
                SurUneLigne(texte) ? qRound(Disposer(texte).Avance) : Courante->Mesures.horizontalAdvance(texte);
        return mesure.Largeur;
    }

    /// Whether the glyphs laid out once may be drawn in place of the text: one line, and no line
    /// (underline, strike-out) that the painter would add to the text.
    bool GlyphesReutilisables(const QString& texte) const
    {
        return !Courante->Police.underline() && !Courante->Police.strikeOut() && SurUneLigne(texte);
    }

    /// The text laid out on one line as the painter lays out a text in a rectangle.
    const TTexteMesure& Disposer(const QString& texte)
    {
        TTexteMesure& mesure = TexteMesure(texte);
        if (mesure.Disposee)
            return mesure;
        QTextLayout disposition(texte, Courante->Police, Ecrivain.get());
        disposition.beginLayout();
        QTextLine ligne = disposition.createLine();
        if (ligne.isValid()) {
            ligne.setNumColumns(int(texte.size()));
            mesure.Avance = ligne.horizontalAdvance();
            mesure.Ascent = ligne.ascent();
            mesure.Hauteur = ligne.height();
        }
        disposition.endLayout();
        mesure.Glyphes = disposition.glyphRuns();
        // The ink may pass the advance (italic, overhanging glyphs): the union of the glyphs' outlines.
        for (const QGlyphRun& glyphes : std::as_const(mesure.Glyphes)) {
            const QRawFont police = glyphes.rawFont();
            const QList<quint32> indices = glyphes.glyphIndexes();
            const QList<QPointF> positions = glyphes.positions();
            for (qsizetype i = 0; i < indices.size(); ++i)
                mesure.Encre |= police.boundingRect(indices[i]).translated(positions[i]);
        }
        mesure.Encre = mesure.Encre.toAlignedRect(); // whole pixels, as a screen canvas would count them
        mesure.Disposee = true;
        return mesure;
    }

    QPainter& PeintreActif()
    {
        if (!PageOuverte)
            throw EErreurOperationInvalide(QStringLiteral("Aucune page du document n'est commencée"));
        return Peintre;
    }
};

int TCanevasPdf::PixelsDepuisCentimetres(double centimetres)
{
    return int(ArrondirEntier64(static_cast<long double>(Resolution) * centimetres / 2.54L));
}

TCanevasPdf::TCanevasPdf(const QString& nomFichier) : d(std::make_unique<TPrive>(nomFichier))
{
    d->Ecrivain = std::make_unique<QPdfWriter>(&d->Sortie);
    d->Ecrivain->setResolution(Resolution);
    d->Ecrivain->setCreator(QStringLiteral("Vornelle"));
    d->ChoisirFamille();
    d->ConstruirePolice();
}

TCanevasPdf::~TCanevasPdf()
{
    Abandonner();
}

const QString& TCanevasPdf::NomFichier() const
{
    return d->NomFichier;
}

void TCanevasPdf::DebuterDocument()
{
    if (d->DocumentCommence)
        throw EErreurOperationInvalide(QStringLiteral("Le document PDF est déjà commencé"));
    // The document goes to the disk as it is written: nothing of it stays in memory.
    if (!d->Sortie.Commencer())
        throw EErreurFichier(d->NomFichier, d->Sortie.Raison());
    d->DocumentCommence = true;
    d->NumeroPage = 0;
}

void TCanevasPdf::DebuterPage(int largeur, int hauteur)
{
    if (!d->DocumentCommence || d->PageOuverte || largeur <= 0 || hauteur <= 0)
        throw EErreurOperationInvalide(QStringLiteral("Page PDF commencée hors d'un document"));
    const QPageLayout miseEnPage = MiseEnPage(largeur, hauteur);
    if (d->NumeroPage == 0) {
        d->Ecrivain->setPageLayout(miseEnPage);
        if (!d->Peintre.begin(d->Ecrivain.get()))
            throw EErreurFichier(d->NomFichier, d->Sortie.Raison().isEmpty()
                                                    ? QString::fromUtf16(u"écriture impossible")
                                                    : d->Sortie.Raison());
    } else {
        // The layout set while painting applies to the page that newPage starts.
        d->Ecrivain->setPageLayout(miseEnPage);
        d->Ecrivain->newPage();
    }
    d->Peintre.setRenderHint(QPainter::Antialiasing, false);
    d->PageOuverte = true;
    d->Largeur = largeur;
    d->Hauteur = hauteur;
    ++d->NumeroPage;
}

void TCanevasPdf::TerminerPage()
{
    d->PageOuverte = false;
}

void TCanevasPdf::TerminerDocument()
{
    if (!d->DocumentCommence)
        throw EErreurOperationInvalide(QStringLiteral("Le document PDF n'est pas commencé"));
    d->PageOuverte = false;
    if (d->NumeroPage == 0)
        DebuterPage(PixelsDepuisCentimetres(21.0), PixelsDepuisCentimetres(29.7)); // a PDF has at least one page
    d->PageOuverte = false;
    d->Peintre.end();
    d->DocumentCommence = false;
    if (!d->Sortie.Valider())
        throw EErreurFichier(d->NomFichier, d->Sortie.Raison());
}

void TCanevasPdf::Abandonner()
{
    if (d->Peintre.isActive())
        d->Peintre.end();
    d->PageOuverte = false;
    d->DocumentCommence = false;
    d->Sortie.Abandonner();
}

int TCanevasPdf::NumeroPage() const
{
    return d->NumeroPage;
}

bool TCanevasPdf::PageOuverte() const
{
    return d->PageOuverte;
}

int TCanevasPdf::LargeurPage() const
{
    return d->Largeur;
}

int TCanevasPdf::HauteurPage() const
{
    return d->Hauteur;
}

void TCanevasPdf::DefinirNomPolice(const QString& nom)
{
    if (nom == d->NomPolice)
        return;
    d->NomPolice = nom;
    d->ChoisirFamille();
    d->ConstruirePolice();
}

QString TCanevasPdf::NomPolice() const
{
    return d->NomPolice;
}

QString TCanevasPdf::FamillePolice() const
{
    return d->Famille;
}

void TCanevasPdf::DefinirTaillePolice(int taille)
{
    if (taille == d->TaillePolice)
        return;
    d->TaillePolice = taille;
    d->ConstruirePolice();
}

int TCanevasPdf::TaillePolice() const
{
    return d->TaillePolice;
}

void TCanevasPdf::DefinirCouleurPolice(const QColor& couleur)
{
    d->CouleurPolice = couleur;
}

QColor TCanevasPdf::CouleurPolice() const
{
    return d->CouleurPolice;
}

void TCanevasPdf::DefinirStylePolice(TStylesPolice style)
{
    if (style == d->Style)
        return;
    d->Style = style;
    d->ConstruirePolice();
}

TStylesPolice TCanevasPdf::StylePolice() const
{
    return d->Style;
}

void TCanevasPdf::DefinirCouleurCrayon(const QColor& couleur)
{
    d->CouleurCrayon = couleur;
}

QColor TCanevasPdf::CouleurCrayon() const
{
    return d->CouleurCrayon;
}

void TCanevasPdf::DefinirCouleurPinceau(const QColor& couleur)
{
    d->CouleurPinceau = couleur;
}

QColor TCanevasPdf::CouleurPinceau() const
{
    return d->CouleurPinceau;
}

void TCanevasPdf::EcrireTexte(int x, int y, const QString& texte)
{
    QPainter& peintre = d->PeintreActif();
    peintre.setFont(d->Police());
    peintre.setPen(d->CouleurPolice);
    const qreal ligneDeBase = y + d->Mesures().ascent();
    if (d->GlyphesReutilisables(texte)) {
        const TPrive::TTexteMesure& mesure = d->Disposer(texte);
        for (const QGlyphRun& glyphes : mesure.Glyphes)
            peintre.drawGlyphRun(QPointF(x, ligneDeBase - mesure.Ascent), glyphes);
        return;
    }
    peintre.drawText(QPointF(x, ligneDeBase), texte);
}

int TCanevasPdf::LargeurTexte(const QString& texte) const
{
    return d->LargeurTexte(texte);
}

int TCanevasPdf::HauteurTexte(const QString& texte) const
{
    Q_UNUSED(texte);
    return d->Mesures().height();
}

int TCanevasPdf::InterligneTexte() const
{
    return d->Mesures().lineSpacing();
}

int TCanevasPdf::NombreLignesTexte(const QString& texte, int largeur) const
{
    // Laid out exactly as the painter lays out a word-wrapped text: explicit breaks included.
    QString lignes = texte;
    lignes.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    lignes.replace(QLatin1Char('\n'), QChar::LineSeparator);
    lignes.replace(QLatin1Char('\r'), QChar::LineSeparator);
    QTextLayout disposition(lignes, d->Police(), d->Ecrivain.get());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    disposition.setTextOption(option);
    int nombre = 0;
    disposition.beginLayout();
    for (QTextLine ligne = disposition.createLine(); ligne.isValid(); ligne = disposition.createLine()) {
        ligne.setLineWidth(qMax(1, largeur));
        ++nombre;
    }
    disposition.endLayout();
    return qMax(1, nombre);
}

void TCanevasPdf::Rectangle(int x1, int y1, int x2, int y2)
{
    QPainter& peintre = d->PeintreActif();
    if (x2 <= x1 || y2 <= y1)
        return; // an empty rectangle covers no pixel
    if (x2 - x1 <= 2 || y2 - y1 <= 2) {
        peintre.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), d->CouleurCrayon); // all frame, no inside
        return;
    }
    QPen crayon(d->CouleurCrayon, 1.0);
    crayon.setJoinStyle(Qt::MiterJoin);
    peintre.setPen(crayon);
    peintre.setBrush(EstBlanc(d->CouleurPinceau) ? QBrush(Qt::NoBrush) : QBrush(d->CouleurPinceau));
    // The pen's pixel column lies inside the rectangle, from x1 to x2 - 1, as on a screen canvas.
    peintre.drawRect(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanevasPdf::Remplir(const QRect& rectangle)
{
    QPainter& peintre = d->PeintreActif();
    if (!EstBlanc(d->CouleurPinceau))
        peintre.fillRect(rectangle, d->CouleurPinceau);
}

void TCanevasPdf::DessinerTexteRectangle(const QRect& rectangle, const QString& texte, int format)
{
    QPainter& peintre = d->PeintreActif();
    peintre.setFont(d->Police());
    peintre.setPen(d->CouleurPolice);
    // A text from the top left that fits on one line with all its ink inside the rectangle is drawn
    // as one line at its baseline: the same glyphs at the same place, without laying out a paragraph
    // nor clipping (a clip saves and restores the whole graphics state in the page).
    const int alignement = format & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    if ((alignement == (Qt::AlignLeft | Qt::AlignTop) || alignement == 0) && d->GlyphesReutilisables(texte)) {
        const TPrive::TTexteMesure& mesure = d->Disposer(texte);
        const QRectF cadre(rectangle);
        if (mesure.Avance <= cadre.width() && mesure.Hauteur <= cadre.height() &&
            cadre.contains(mesure.Encre.translated(rectangle.topLeft()))) {
            for (const QGlyphRun& glyphes : mesure.Glyphes)
                peintre.drawGlyphRun(rectangle.topLeft(), glyphes);
            return;
        }
    }
    peintre.save();
    peintre.setClipRect(rectangle);
    peintre.drawText(rectangle, format, texte);
    peintre.restore();
}

void TCanevasPdf::DessinerImage(const QRect& rectangle, const QImage& image)
{
    d->PeintreActif().drawImage(rectangle, image);
}

void TCanevasPdf::DessinerFichierImage(const QRect& rectangle, const QString& nomFichier)
{
    const QImage image(nomFichier);
    if (image.isNull())
        throw EErreurFichier(nomFichier, QString::fromUtf16(u"ce n'est pas une image lisible"));
    DessinerImage(rectangle, image);
}

QPainter& TCanevasPdf::Peintre()
{
    return d->PeintreActif();
}
