/*
 * Drawing helpers shared by the PDF reports, working on a TCanevasPdf that the caller has already
 * started a page on. DessinerTexte and DessinerPiedPage move the caller's y, so consecutive calls
 * stack lines down the page. DessinerCellule saves the brush, font style and text colour, and
 * restores them afterwards, so the caller's canvas state is left as it was. NouvellePage draws the
 * footer of the current page before it closes that page.
 */
#include "EditionPdf.h"

#include "EcritureFichier.h"
#include "Erreurs.h"
#include "Messages.h"
#include "Nombres.h"

const QString MessageErreurPdf = QString::fromUtf16(u"Erreur dans la génération du PDF. Vérifiez");

void AfficherErreurPdf(const std::exception& erreur)
{
    QString texte = MessageErreurPdf;
    // Only file-writing errors add the file name and the system's reason, after two line breaks;
    // any other exception shows the bare message.
    if (const auto* fichier = dynamic_cast<const EErreurFichier*>(&erreur))
        texte += QStringLiteral("\r\r") + MessageEcritureImpossible(fichier->NomFichier(), fichier->Raison());
    AfficherAttention(texte);
}

namespace
{
// rnd of the reports: the nearest integer, halves to even.
int Arrondi(long double valeur)
{
    return int(ArrondirEntier64(valeur));
}
} // namespace

int LargeurA4Paysage()
{
    return TCanevasPdf::PixelsDepuisCentimetres(29.7);
}

int HauteurA4Paysage()
{
    return TCanevasPdf::PixelsDepuisCentimetres(21.0);
}

void InitialiserPolice(TCanevasPdf& pdf)
{
    pdf.DefinirNomPolice(QStringLiteral("Verdana"));
    pdf.DefinirTaillePolice(8);
}

void DessinerTexte(TCanevasPdf& pdf, int x, int& y, const QString& texte, int alignement, TStylesPolice style)
{
    pdf.DefinirStylePolice(style);
    const int largeur = pdf.LargeurTexte(texte);
    int gauche = x;
    if (alignement == AlignementDroite)
        gauche = x - largeur;
    else if (alignement == AlignementCentre)
        gauche = x - Arrondi(largeur / 2.0L);
    pdf.EcrireTexte(gauche, y, texte);
    pdf.DefinirStylePolice({});
    y += pdf.HauteurTexte(texte.trimmed()) + 3;
}

void DessinerCellule(TCanevasPdf& pdf, int x, int y, int largeur, int hauteur, TStylesPolice style,
                     const QString& texte, const QColor& fond, const QColor& couleurTexte, int alignement)
{
    const QColor pinceau = pdf.CouleurPinceau();
    pdf.DefinirCouleurPinceau(fond);
    pdf.Rectangle(x, y, x + largeur, y + hauteur);
    pdf.DefinirCouleurPinceau(pinceau);

    const TStylesPolice styleAvant = pdf.StylePolice();
    const QColor couleurAvant = pdf.CouleurPolice();
    // The requested style is OR-ed onto the current one: a caller already in bold who asks for
    // italic gets bold italic.
    pdf.DefinirStylePolice(styleAvant | style);
    pdf.DefinirCouleurPolice(couleurTexte);
    const int largeurTexte = pdf.LargeurTexte(texte);
    const int hauteurTexte = pdf.HauteurTexte(texte);
    int tx = x + 2;
    int ty = y + 2;
    if (alignement == CelluleCentre) {
        // Centred text is offset by one pixel up and left: cell 100 wide, text 40 wide gives tx =
        // x + 30 - 1 = x + 29.
        tx = x + Arrondi((largeur - largeurTexte) / 2.0L) - 1;
        ty = y + Arrondi((hauteur - hauteurTexte) / 2.0L) - 1;
    } else if (alignement == CelluleBasDroite) {
        // Bottom-right text keeps a 3-pixel inset from the cell's right and bottom edges.
        tx = x + largeur - largeurTexte - 3;
        ty = y + hauteur - hauteurTexte - 3;
    }
    // An empty text draws only the rectangle.
    if (!texte.isEmpty())
        pdf.DessinerTexteRectangle(QRect(QPoint(tx, ty), QPoint(x + largeur - 1, y + hauteur - 1)), texte,
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    pdf.DefinirStylePolice(styleAvant);
    pdf.DefinirCouleurPolice(couleurAvant);
}

void DessinerPiedPage(TCanevasPdf& pdf, int& y, int largeurPage, int hauteurPage, int marge)
{
    // The footer's top sits at hauteur - marge: 794 - 25 = 769 on a landscape page.
    y = hauteurPage - marge;
    DessinerTexte(pdf, largeurPage - marge, y, QStringLiteral("Page ") + QString::number(pdf.NumeroPage()),
                  AlignementDroite, fsItalique);
}

void NouvellePage(TCanevasPdf& pdf, int& y, int largeurPage, int hauteurPage, int marge)
{
    // The footer must be drawn before TerminerPage, because pdf.NumeroPage() still reports the
    // page being closed.
    DessinerPiedPage(pdf, y, largeurPage, hauteurPage, marge);
    pdf.TerminerPage();
    pdf.DebuterPage(largeurPage, hauteurPage);
    InitialiserPolice(pdf);
    // y restarts at 25 whatever the marge argument is.
    y = 25;
}
