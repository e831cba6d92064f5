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

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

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

// A character that the painter lays out as one glyph at that glyph's own advance, when the font has
// it: printable Latin and the usual punctuation, no control, format, combining or soft-hyphen character.
bool CaractereSimple(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x250 && c != 0xAD) || c == 0x2013 || c == 0x2014 ||
           (c >= 0x2018 && c <= 0x201E) || c == 0x2026 || c == 0x20AC;
}

// The top left of a line of text of `avance` x `hauteur` that the painter draws into `rectangle` with
// `format`: moved by its alignment, then cut to the 1/64 pixel that places glyphs.
QPointF OrigineDansRectangle(const QRect& rectangle, int format, qreal avance, qreal hauteur)
{
    const QRectF r(rectangle);
    qreal x = 0;
    qreal y = 0;
    if (format & Qt::AlignRight)
        x = r.width() - avance;
    else if (format & Qt::AlignHCenter)
        x = (r.width() - avance) / 2;
    if (format & Qt::AlignBottom)
        y = r.height() - hauteur;
    else if (format & Qt::AlignVCenter)
        y = (r.height() - hauteur) / 2;
    const auto placer = [](qreal v) { return qreal(int(v * 64)) / 64; };
    return QPointF(placer(r.x() + x), placer(r.y() + y));
}

// The formats of DessinerTexteRectangle whose one-line texts the canvas places itself: one horizontal
// and one vertical alignment at most, one line or word wrap, nothing else (no mnemonic, no tab).
// Qt::TextSingleLine shares its bit with Qt::AlignBaseline, which a text in a rectangle does not use.
bool FormatSimple(int format)
{
    const int horizontal = format & Qt::AlignHorizontal_Mask;
    const int vertical = format & (Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter);
    return (format & ~(Qt::AlignHorizontal_Mask | Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter |
                       Qt::TextSingleLine | Qt::TextWordWrap)) == 0 &&
           (horizontal == 0 || horizontal == Qt::AlignLeft || horizontal == Qt::AlignRight ||
            horizontal == Qt::AlignHCenter) &&
           (vertical == 0 || vertical == Qt::AlignTop || vertical == Qt::AlignBottom || vertical == Qt::AlignVCenter);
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

    bool PlacementDirect = true;
    QString NomPolice = QStringLiteral("Arial");
    QString Famille;
    int TaillePolice = 8;
    QColor CouleurPolice = Qt::black;
    TStylesPolice Style;
    QColor CouleurCrayon = Qt::black;
    QColor CouleurPinceau = Qt::white;
    /// The painter's brush of that colour, kept: the painter writes a brush into the page only when it
    /// is given another one.
    QBrush Brosse;
    const QBrush SansBrosse = QBrush(Qt::NoBrush);
    QPen Crayon; ///< of the frames, kept likewise

    const QPen& CrayonCadre()
    {
        if (Crayon.color() != CouleurCrayon || Crayon.joinStyle() != Qt::MiterJoin) {
            Crayon = QPen(CouleurCrayon, 1.0);
            Crayon.setJoinStyle(Qt::MiterJoin);
        }
        return Crayon;
    }

    /// One line of text in one font as the painter lays it out: its advance and its ink.
    struct TLigne
    {
        qreal Avance = 0;        ///< width of the line, trailing blanks included
        qreal Ascent = 0;        ///< from the line's top to its baseline
        qreal Hauteur = 0;       ///< in whole pixels, as a line of text counts it
        qreal HauteurExacte = 0; ///< ascent + descent, which the painter centres in a rectangle
        QRectF Encre;            ///< the glyphs' ink from the line's top left
        /// The pixels that the ink touches, the line's top left at `origine`.
        QRect Pixels(QPointF origine) const { return Encre.translated(origine).toAlignedRect(); }
    };

    /// A text laid out by the painter's own layout, once: the texts that the canvas does not place
    /// itself (characters of other scripts, of another font, several lines).
    struct TTexteMesure
    {
        bool Disposee = false; ///< the fields below are known
        TLigne Ligne;
        QList<QGlyphRun> Glyphes; ///< the shaped glyphs, placed from the line's top left
    };

    /// One character of a font as a glyph of its own: index (0 when the font has none), advance, ink.
    struct TGlyphe
    {
        bool Connu = false;
        quint32 Indice = 0;
        qreal Avance = 0;
        QRectF Encre;
    };

    /// A font as built for the canvas, measured on the PDF device, with the texts measured in it.
    struct TPoliceMesuree
    {
        TPoliceMesuree(const QFont& police, QPaintDevice* peripherique) : Police(police), Mesures(police, peripherique)
        {
        }

        QFont Police;
        QFontMetrics Mesures;
        QHash<QString, TTexteMesure> Textes;
        /// Texts of simple characters are placed by the canvas, glyph after glyph at each glyph's
        /// advance, as the painter places them in this font; `Directe` once a sample laid out both
        /// ways gave the same glyphs at the same places.
        bool Directe = false;
        QRawFont Brute;              ///< the font of the glyphs drawn
        TLigne Ligne;                ///< of such a text, but its advance and ink
        std::vector<TGlyphe> Latins; ///< by character up to U+024F
        QHash<char16_t, TGlyphe> Autres;

        const TGlyphe* Glyphe(char16_t c)
        {
            TGlyphe& g = c < Latins.size() ? Latins[c] : Autres[c];
            if (!g.Connu) {
                g.Connu = true;
                const QChar caractere(c);
                int nombre = 1;
                quint32 indice = 0;
                if (Brute.glyphIndexesForChars(&caractere, 1, &indice, &nombre) && nombre == 1 && indice != 0) {
                    QPointF avance;
                    Brute.advancesForGlyphIndexes(&indice, &avance, 1);
                    g.Indice = indice;
                    g.Avance = avance.x();
                    g.Encre = Brute.boundingRect(indice);
                }
            }
            return g.Indice != 0 ? &g : nullptr;
        }

        /// The line of `texte` when the canvas places it itself; false for a text it leaves to the painter.
        bool MesurerDirecte(QStringView texte, TLigne& ligne)
        {
            if (!Directe)
                return false;
            qreal x = 0;
            QRectF encre;
            for (const QChar c : texte) {
                const TGlyphe* g = CaractereSimple(c.unicode()) ? Glyphe(c.unicode()) : nullptr;
                if (!g)
                    return false;
                encre |= g->Encre.translated(x, Ligne.Ascent);
                x += g->Avance;
            }
            ligne = Ligne;
            ligne.Avance = x;
            ligne.Encre = encre;
            return true;
        }

        /// Appends the glyphs of a text measured by MesurerDirecte, its line's top left at `origine`.
        template <class TIndices, class TPositions>
        void PlacerDirecte(QStringView texte, QPointF origine, TIndices& indices, TPositions& positions)
        {
            qreal x = 0;
            for (const QChar c : texte) {
                const TGlyphe& g = c.unicode() < Latins.size() ? Latins[c.unicode()] : Autres[c.unicode()];
                indices.push_back(g.Indice);
                positions.push_back(origine + QPointF(x, Ligne.Ascent));
                x += g.Avance;
            }
        }
    };

    // Fonts are built once per size and style: the reports switch between a few of them all the time.
    std::map<std::tuple<QString, int, int>, TPoliceMesuree> Polices;
    TPoliceMesuree* Courante = nullptr; ///< null until a text needs the font set last

    /// Texts drawn but not yet written into the page. Texts and frames alternate in a table: written
    /// as they come, each text would change the page's pen to its colour and each frame back to its
    /// own. A text waits, in its order among texts, until something is painted over its ink or the
    /// page ends: a shape painted after a text it does not touch goes into the page before it, which
    /// changes nothing on the page. Each text stays a text of its own in the page, its first glyph
    /// placed by its coordinates, so that readers place its glyphs exactly as before.
    struct TTexteEnAttente
    {
        QRawFont Police;
        QColor Couleur;
        qsizetype Debut = 0; ///< of its glyphs in Indices and Positions
        qsizetype Nombre = 0;
        QRect Coupe; ///< the rectangle its ink is clipped to, as the painter clips a text; null: none
    };
    std::vector<TTexteEnAttente> EnAttente;
    std::vector<quint32> Indices;
    std::vector<QPointF> Positions;
    /// The ink of the waiting texts, one pixel wider on each side, by bands of the page's height.
    static constexpr int HauteurBande = 32;
    std::vector<std::vector<QRect>> Bandes;
    QRect EncreEnAttente; ///< the union of them

    /// The family drawn, looked up once the name is used (the reports set theirs before any text).
    const QString& FamilleActuelle()
    {
        if (Famille.isNull())
            Famille = QFontDatabase::hasFamily(NomPolice) ? NomPolice : PoliceSubstitution;
        return Famille;
    }

    /// The font of the name, size and style set last.
    TPoliceMesuree& Actuelle()
    {
        if (!Courante)
            ConstruirePolice();
        return *Courante;
    }

    void ConstruirePolice()
    {
        const auto cle = std::make_tuple(FamilleActuelle(), TaillePolice, int(Style));
        auto trouvee = Polices.find(cle);
        if (trouvee == Polices.end()) {
            QFont police(FamilleActuelle());
            // As a screen canvas: the height in whole pixels of the size in points at the resolution.
            police.setPixelSize(qMax(1, qRound(TaillePolice * double(Resolution) / 72.0)));
            police.setBold(Style.testFlag(fsGras));
            police.setItalic(Style.testFlag(fsItalique));
            police.setUnderline(Style.testFlag(fsSouligne));
            // Characters one by one, as a screen canvas writes them: no ligature, so the text read back
            // from the document is the text written.
            police.setStyleStrategy(QFont::PreferNoShaping);
            trouvee = Polices.try_emplace(cle, police, Ecrivain.get()).first;
            PreparerDirecte(trouvee->second);
        }
        Courante = &trouvee->second;
    }

    /// The text laid out on one line by the painter's own layout.
    TTexteMesure DisposerParQt(const TPoliceMesuree& police, const QString& texte) const
    {
        TTexteMesure mesure;
        QTextLayout disposition(texte, police.Police, Ecrivain.get());
        disposition.beginLayout();
        QTextLine ligne = disposition.createLine();
        if (ligne.isValid()) {
            ligne.setNumColumns(int(texte.size()));
            mesure.Ligne.Avance = ligne.horizontalAdvance();
            mesure.Ligne.Ascent = ligne.ascent();
            mesure.Ligne.Hauteur = ligne.height();
            mesure.Ligne.HauteurExacte = ligne.ascent() + ligne.descent();
        }
        disposition.endLayout();
        mesure.Glyphes = disposition.glyphRuns();
        // The ink may pass the advance (italic, overhanging glyphs): the union of the glyphs' outlines.
        QRectF encre;
        for (const QGlyphRun& glyphes : std::as_const(mesure.Glyphes)) {
            const QRawFont brute = glyphes.rawFont();
            const QList<quint32> indices = glyphes.glyphIndexes();
            const QList<QPointF> positions = glyphes.positions();
            for (qsizetype i = 0; i < indices.size(); ++i)
                encre |= brute.boundingRect(indices[i]).translated(positions[i]);
        }
        mesure.Ligne.Encre = encre;
        mesure.Disposee = true;
        return mesure;
    }

    /// Places texts of simple characters in the font only where a sample of them, kerning pairs among
    /// them, comes out glyph for glyph as the painter lays it out.
    void PreparerDirecte(TPoliceMesuree& police) const
    {
        if (police.Police.underline() || police.Police.strikeOut())
            return; // the painter adds their lines to a text, never to glyphs
        static const QString echantillon = QString::fromUtf16(u"AVATAR Te Wa, fi « Déjà vu » 1\u00A0234,50 € – "
                                                              u"l’été… (Yo.) r, f) Œuvre ÿ");
        const TTexteMesure parQt = DisposerParQt(police, echantillon);
        if (parQt.Glyphes.size() != 1 || parQt.Glyphes[0].flags() != QGlyphRun::GlyphRunFlags())
            return;
        police.Brute = parQt.Glyphes[0].rawFont();
        police.Ligne = parQt.Ligne;
        police.Latins.resize(0x250);
        police.Directe = true;
        TLigne ligne;
        QList<quint32> indices;
        QList<QPointF> positions;
        if (police.MesurerDirecte(echantillon, ligne))
            police.PlacerDirecte(echantillon, QPointF(), indices, positions);
        police.Directe = ligne.Avance == parQt.Ligne.Avance && ligne.Encre == parQt.Ligne.Encre &&
                         indices == parQt.Glyphes[0].glyphIndexes() && positions == parQt.Glyphes[0].positions();
    }

    const QFont& Police() { return Actuelle().Police; }
    const QFontMetrics& Mesures() { return Actuelle().Mesures; }

    /// A text laid out once by the painter's layout in the current font.
    const TTexteMesure& Disposer(const QString& texte)
    {
        TTexteMesure& mesure = Actuelle().Textes[texte];
        if (!mesure.Disposee)
            mesure = DisposerParQt(Actuelle(), texte);
        return mesure;
    }

    /// The line of a text on one line in the current font: placed by the canvas (`directe`, and
    /// `mesure` null) or laid out by the painter (`mesure`).
    const TLigne& Ligne(const QString& texte, TLigne& directe, const TTexteMesure*& mesure)
    {
        if (PlacementDirect && Actuelle().MesurerDirecte(texte, directe)) {
            mesure = nullptr;
            return directe;
        }
        mesure = &Disposer(texte);
        return mesure->Ligne;
    }

    int LargeurTexte(const QString& texte)
    {
        if (!SurUneLigne(texte))
            return Actuelle().Mesures.horizontalAdvance(texte);
        // The width of the laid-out line is the sum of the advances that the metrics add up too.
        TLigne directe;
        const TTexteMesure* mesure = nullptr;
        return qRound(Ligne(texte, directe, mesure).Avance);
    }

    /// Whether the glyphs laid out once may be drawn in place of the text: one line, and no line
    /// (underline, strike-out) that the painter would add to the text.
    bool GlyphesReutilisables(const QString& texte)
    {
        return !Actuelle().Police.underline() && !Actuelle().Police.strikeOut() && SurUneLigne(texte);
    }

    /// Whether the page places the glyph at `suivant` exactly when it writes it from the glyph at
    /// `precedent`. The writer puts each glyph of a run at a step from the one before, a number of 1/64
    /// pixel written with nine digits: a step of 1000 pixels or more loses its last digit, and every
    /// glyph after it in the run would move by that much.
    static bool PasExact(QPointF precedent, QPointF suivant)
    {
        return std::abs(suivant.x() - precedent.x()) < 999 && std::abs(suivant.y() - precedent.y()) < 999;
    }

    /// A waiting text in `police` and the current colour, its glyphs appended from `debut`. It joins the
    /// text waiting before it when both share font, colour and clip: the page then gets one run of
    /// glyphs, one font and colour setting, for consecutive texts in place of one each.
    void Attendre(const QRawFont& police, qsizetype debut, const QRect& coupe)
    {
        const qsizetype nombre = qsizetype(Indices.size()) - debut;
        if (!EnAttente.empty() && nombre > 0) {
            TTexteEnAttente& precedent = EnAttente.back();
            if (precedent.Debut + precedent.Nombre == debut && precedent.Nombre > 0 && precedent.Coupe == coupe &&
                precedent.Couleur == CouleurPolice && precedent.Police == police &&
                PasExact(Positions[size_t(debut - 1)], Positions[size_t(debut)])) {
                precedent.Nombre += nombre;
                return;
            }
        }
        EnAttente.push_back(TTexteEnAttente{police, CouleurPolice, debut, nombre, coupe});
    }

    /// Records the ink of a waiting text, its line's top left at `origine`, clipped to `coupe` unless null.
    void NoterEncre(const TLigne& ligne, QPointF origine, const QRect& coupe)
    {
        const QRect pixels = coupe.isNull() ? ligne.Pixels(origine) : ligne.Pixels(origine) & coupe;
        if (ligne.Encre.isEmpty() || pixels.isEmpty())
            return;
        const QRect zone = pixels.adjusted(-1, -1, 1, 1);
        if (Bandes.empty())
            Bandes.resize(size_t(qMax(1, Hauteur / HauteurBande + 1)));
        const int derniere = int(Bandes.size()) - 1;
        const int premiere = std::clamp(zone.top() / HauteurBande, 0, derniere);
        const int fin = std::clamp(zone.bottom() / HauteurBande, 0, derniere);
        for (int b = premiere; b <= fin; ++b)
            Bandes[size_t(b)].push_back(zone);
        EncreEnAttente |= zone;
    }

    /// A text of the current font placed by the canvas, its line's top left at `origine`.
    void AjouterDirecte(const QString& texte, const TLigne& ligne, QPointF origine, const QRect& coupe)
    {
        if (texte.isEmpty())
            return;
        const auto debut = qsizetype(Indices.size());
        Actuelle().PlacerDirecte(texte, origine, Indices, Positions);
        Attendre(Actuelle().Brute, debut, coupe);
        NoterEncre(ligne, origine, coupe);
    }

    /// A text whose line Ligne gave, its line's top left at `origine`, joins the waiting texts; one laid
    /// out by the painter only when its ink needs no clip.
    void Ajouter(const QString& texte, const TLigne& ligne, const TTexteMesure* mesure, QPointF origine,
                 const QRect& coupe = QRect())
    {
        if (mesure)
            AjouterGlyphes(*mesure, origine);
        else
            AjouterDirecte(texte, ligne, origine, coupe);
    }

    /// A text laid out by the painter's layout, its line's top left at `origine`.
    void AjouterGlyphes(const TTexteMesure& mesure, QPointF origine)
    {
        for (const QGlyphRun& glyphes : mesure.Glyphes) {
            if (glyphes.flags() != QGlyphRun::GlyphRunFlags()) {
                // A run with its own drawing rules (right to left…) goes into the page as it is.
                DessinerTextesEnAttente();
                Peintre.setPen(CouleurPolice);
                Peintre.drawGlyphRun(origine, glyphes);
                continue;
            }
            const auto debut = qsizetype(Indices.size());
            const QList<quint32> indices = glyphes.glyphIndexes();
            const QList<QPointF> positions = glyphes.positions();
            Indices.insert(Indices.end(), indices.begin(), indices.end());
            for (const QPointF& p : positions)
                Positions.push_back(origine + p);
            Attendre(glyphes.rawFont(), debut, QRect());
        }
        NoterEncre(mesure.Ligne, origine, QRect());
    }

    /// Writes the waiting texts into the page, in their order.
    void DessinerTextesEnAttente()
    {
        if (EnAttente.empty())
            return;
        QGlyphRun glyphes;
        for (const TTexteEnAttente& t : EnAttente) {
            glyphes.setRawFont(t.Police);
            glyphes.setRawData(Indices.data() + t.Debut, Positions.data() + t.Debut, int(t.Nombre));
            Peintre.setPen(t.Couleur);
            if (t.Coupe.isNull()) {
                Peintre.drawGlyphRun(QPointF(), glyphes);
                continue;
            }
            Peintre.save();
            Peintre.setClipRect(t.Coupe);
            Peintre.drawGlyphRun(QPointF(), glyphes);
            Peintre.restore();
        }
        OublierTextesEnAttente();
    }

    void OublierTextesEnAttente()
    {
        EnAttente.clear();
        Indices.clear();
        Positions.clear();
        for (std::vector<QRect>& bande : Bandes)
            bande.clear();
        EncreEnAttente = QRect();
    }

    /// Before painting over `zone` (whole pixels): the waiting texts that it touches go first.
    void AvantPeinture(const QRect& zone)
    {
        if (EnAttente.empty() || !EncreEnAttente.intersects(zone))
            return;
        const int derniere = int(Bandes.size()) - 1;
        const int premiere = std::clamp(zone.top() / HauteurBande, 0, derniere);
        const int fin = std::clamp(zone.bottom() / HauteurBande, 0, derniere);
        for (int b = premiere; b <= fin; ++b)
            for (const QRect& encre : Bandes[size_t(b)])
                if (encre.intersects(zone)) {
                    DessinerTextesEnAttente();
                    return;
                }
    }

    const QBrush& BrossePour(const QColor& couleur)
    {
        if (EstBlanc(couleur))
            return SansBrosse;
        if (Brosse.style() != Qt::SolidPattern || Brosse.color() != couleur)
            Brosse = QBrush(couleur);
        return Brosse;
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
    d->Bandes.clear(); // sized for this page's height at its first text
    d->PageOuverte = true;
    d->Largeur = largeur;
    d->Hauteur = hauteur;
    ++d->NumeroPage;
}

void TCanevasPdf::TerminerPage()
{
    if (d->PageOuverte)
        d->DessinerTextesEnAttente();
    d->PageOuverte = false;
}

void TCanevasPdf::TerminerDocument()
{
    if (!d->DocumentCommence)
        throw EErreurOperationInvalide(QStringLiteral("Le document PDF n'est pas commencé"));
    TerminerPage();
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
    d->OublierTextesEnAttente();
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
    d->Famille = QString();
    d->Courante = nullptr;
}

QString TCanevasPdf::NomPolice() const
{
    return d->NomPolice;
}

QString TCanevasPdf::FamillePolice() const
{
    return d->FamilleActuelle();
}

void TCanevasPdf::DefinirTaillePolice(int taille)
{
    if (taille == d->TaillePolice)
        return;
    d->TaillePolice = taille;
    d->Courante = nullptr;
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
    d->Courante = nullptr;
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
    const qreal ligneDeBase = y + d->Mesures().ascent();
    if (d->PlacementDirect && d->GlyphesReutilisables(texte)) {
        TPrive::TLigne directe;
        const TPrive::TTexteMesure* mesure = nullptr;
        const TPrive::TLigne& ligne = d->Ligne(texte, directe, mesure);
        d->Ajouter(texte, ligne, mesure, QPointF(x, ligneDeBase - ligne.Ascent));
        return;
    }
    d->DessinerTextesEnAttente();
    peintre.setFont(d->Police());
    peintre.setPen(d->CouleurPolice);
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
        d->AvantPeinture(QRect(x1, y1, x2 - x1, y2 - y1));
        peintre.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), d->CouleurCrayon); // all frame, no inside
        return;
    }
    if (EstBlanc(d->CouleurPinceau)) {
        // A bare frame: only its four sides are painted.
        d->AvantPeinture(QRect(x1, y1, x2 - x1, 1));
        d->AvantPeinture(QRect(x1, y2 - 1, x2 - x1, 1));
        d->AvantPeinture(QRect(x1, y1, 1, y2 - y1));
        d->AvantPeinture(QRect(x2 - 1, y1, 1, y2 - y1));
    } else {
        d->AvantPeinture(QRect(x1, y1, x2 - x1, y2 - y1));
    }
    peintre.setPen(d->CrayonCadre());
    peintre.setBrush(d->BrossePour(d->CouleurPinceau));
    // The pen's pixel column lies inside the rectangle, from x1 to x2 - 1, as on a screen canvas.
    peintre.drawRect(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanevasPdf::Remplir(const QRect& rectangle)
{
    QPainter& peintre = d->PeintreActif();
    if (!EstBlanc(d->CouleurPinceau)) {
        d->AvantPeinture(rectangle);
        peintre.fillRect(rectangle, d->CouleurPinceau);
    }
}

void TCanevasPdf::DessinerTexteRectangle(const QRect& rectangle, const QString& texte, int format)
{
    QPainter& peintre = d->PeintreActif();
    // A text that fits on one line is drawn as one line at the place where the painter puts it: the
    // same glyphs at the same place, without laying out a paragraph, and without a clip when all its
    // ink is inside the rectangle (a clip saves and restores the whole graphics state in the page).
    // Texts that the painter's layout places are taken so from the top left only, and only unclipped.
    if (d->PlacementDirect && FormatSimple(format) && d->GlyphesReutilisables(texte)) {
        TPrive::TLigne directe;
        const TPrive::TTexteMesure* mesure = nullptr;
        const TPrive::TLigne& ligne = d->Ligne(texte, directe, mesure);
        const bool hautGauche =
            (format & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignBottom | Qt::AlignVCenter)) == 0;
        const QRectF cadre(rectangle);
        if ((!mesure || hautGauche) && ligne.Avance <= cadre.width() && ligne.Hauteur <= cadre.height()) {
            const QPointF origine = OrigineDansRectangle(rectangle, format, ligne.Avance, ligne.HauteurExacte);
            // Ink past the rectangle is clipped to it, as the painter clips a text.
            const bool dedans = rectangle.contains(ligne.Pixels(origine));
            if (dedans || !mesure) {
                d->Ajouter(texte, ligne, mesure, origine, dedans ? QRect() : rectangle);
                return;
            }
        }
    }
    d->DessinerTextesEnAttente();
    peintre.setFont(d->Police());
    peintre.setPen(d->CouleurPolice);
    peintre.save();
    peintre.setClipRect(rectangle);
    peintre.drawText(rectangle, format, texte);
    peintre.restore();
}

void TCanevasPdf::DessinerImage(const QRect& rectangle, const QImage& image)
{
    QPainter& peintre = d->PeintreActif();
    d->AvantPeinture(rectangle);
    peintre.drawImage(rectangle, image);
}

void TCanevasPdf::DessinerFichierImage(const QRect& rectangle, const QString& nomFichier)
{
    const QImage image(nomFichier);
    if (image.isNull())
        throw EErreurFichier(nomFichier, QString::fromUtf16(u"ce n'est pas une image lisible"));
    DessinerImage(rectangle, image);
}

void TCanevasPdf::DefinirPlacementDirect(bool direct)
{
    if (!direct && d->PageOuverte)
        d->DessinerTextesEnAttente();
    d->PlacementDirect = direct;
}

QPainter& TCanevasPdf::Peintre()
{
    QPainter& peintre = d->PeintreActif();
    // Whatever is drawn through it goes over the texts drawn before.
    d->DessinerTextesEnAttente();
    return peintre;
}
