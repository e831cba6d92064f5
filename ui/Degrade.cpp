/*
 * Computes a banded colour gradient as a list of filled rectangles and paints them, with MulDiv
 * giving the rounded integer step of each colour channel.
 */
#include "Degrade.h"

#include <QPainter>

#include <algorithm>
#include <limits>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    qint64 produit = qint64(a) * b;
    qint64 diviseur = c;
    // Moving the sign onto the product keeps the divisor positive, so the half added for rounding
    // takes the product's sign; e.g. 3×5/2 gives (15+1)/2 = 8 and −3×5/2 gives (−15−1)/2 = −8.
    if (diviseur < 0) {
        produit = -produit;
        diviseur = -diviseur;
    }
    const qint64 demi = diviseur / 2;
    const qint64 resultat = (produit >= 0 ? produit + demi : produit - demi) / diviseur;
    // The lower bound is −INT_MAX, so INT_MIN also yields -1.
    if (resultat > std::numeric_limits<int>::max() || resultat < -std::numeric_limits<int>::max())
        return -1;
    return int(resultat);
}

QList<TBandeDegrade> CalculerBandesDegrade(const QRect& rectangle, const QColor& couleur1, const QColor& couleur2,
                                           TFillDirection direction, bool centre)
{
    QList<TBandeDegrade> bandes;
    // Reversed directions swap the colours, so bands always run from the top or left edge.
    const bool inverse = direction == fdBottomToTop || direction == fdRightToLeft;
    const bool vertical = direction == fdTopToBottom || direction == fdBottomToTop;
    const QColor debut = (inverse ? couleur2 : couleur1).toRgb();
    const QColor fin = (inverse ? couleur1 : couleur2).toRgb();
    const int dR = fin.red() - debut.red();
    const int dG = fin.green() - debut.green();
    const int dB = fin.blue() - debut.blue();

    const int etendue = vertical ? rectangle.height() : rectangle.width();
    const int moitie = centre ? etendue / 2 : etendue;
    // E.g. a 200-pixel width gives bands of clamp(200/32 = 6, 1, 4) = 4 pixels and 50 bands;
    // centred, bands of 100/32 = 3 pixels and 200/3/2 = 33 per half.
    const int taille = std::clamp(moitie / 32, 1, 4);
    const int nombre = centre ? etendue / taille / 2 : etendue / taille;
    // Too small an extent has no band to divide the colours by: nothing is painted.
    if (nombre <= 0)
        return bandes;

    auto bande = [&](int depuisDebut) {
        return vertical ? QRect(rectangle.left(), rectangle.top() + depuisDebut, rectangle.width(), taille)
                        : QRect(rectangle.left() + depuisDebut, rectangle.top(), taille, rectangle.height());
    };
    auto ajouter = [&](const QRect& r, const QColor& couleur) {
        const QRect dedans = r.intersected(rectangle);
        if (!dedans.isEmpty())
            bandes.append({dedans, couleur});
    };
    // The clamp keeps each channel within 0–255.
    auto canal = [&](int depart, int ecart, int i) { return std::clamp(depart + MulDiv(i, ecart, nombre), 0, 255); };

    // Goes one band past the whole bands of the extent: a partial last band is trimmed by ajouter,
    // and one starting at the far edge is dropped.
    for (int i = 0; i <= moitie / taille; ++i) {
        const QColor couleur(canal(debut.red(), dR, i), canal(debut.green(), dG, i), canal(debut.blue(), dB, i));
        ajouter(bande(i * taille), couleur);
        // Centred, each colour is mirrored from the far edge, so both edges start in the first
        // colour and the second colour is reached in the middle.
        if (centre)
            ajouter(bande(etendue - i * taille - taille), couleur);
    }
    return bandes;
}

void RemplirDegrade(QPainter& canvas, const QRect& rectangle, const QColor& couleur1, const QColor& couleur2,
                    TFillDirection direction, bool centre)
{
    for (const TBandeDegrade& b : CalculerBandesDegrade(rectangle, couleur1, couleur2, direction, centre))
        canvas.fillRect(b.Rectangle, b.Couleur);
}
