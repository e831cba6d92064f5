#include "CanevasPdf.h"

#include "EcritureFichier.h"
#include "Erreurs.h"
#include "Nombres.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <optional>

const QString TCanevasPdf::PoliceSubstitution = QStringLiteral("DejaVu Sans");

namespace
{
bool EstBlanc(const QColor& couleur)
{
    return (couleur.rgb() & 0xFFFFFFu) == 0xFFFFFFu;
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
    QFont Police;
    std::optional<QFontMetrics> MesuresPolice; // of Police on the PDF device

    void ChoisirFamille() { Famille = QFontDatabase::hasFamily(NomPolice) ? NomPolice : PoliceSubstitution; }

    void ConstruirePolice()
    {
        QFont police(Famille);
        // As a screen canvas: the height in whole pixels of the size in points at the resolution.
        police.setPixelSize(qMax(1, qRound(TaillePolice * double(Resolution) / 72.0)));
        police.setBold(Style.testFlag(fsGras));
        police.setItalic(Style.testFlag(fsItalique));
        police.setUnderline(Style.testFlag(fsSouligne));
        // Characters one by one, as a screen canvas writes them: no ligature, so the text read back
        // from the document is the text written.
        police.setStyleStrategy(QFont::PreferNoShaping);
        Police = police;
        MesuresPolice.emplace(Police, Ecrivain.get());
    }

    const QFontMetrics& Mesures() const { return *MesuresPolice; }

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
    peintre.setFont(d->Police);
    peintre.setPen(d->CouleurPolice);
    peintre.drawText(QPointF(x, y + d->Mesures().ascent()), texte);
}

int TCanevasPdf::LargeurTexte(const QString& texte) const
{
    return d->Mesures().horizontalAdvance(texte);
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
    QTextLayout disposition(lignes, d->Police, d->Ecrivain.get());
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
    peintre.setFont(d->Police);
    peintre.setPen(d->CouleurPolice);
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
