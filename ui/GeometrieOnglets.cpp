/*
 * Computes the tab strip's pixel geometry from measured values: the strip height, the strip and
 * tab-area rectangles, the area left to the children, each tab's wanted and granted width, and
 * hit-testing and rectangles over the granted widths. CalculerLargeursOnglets turns values such as
 * LargeurNaturelleOnglet gives into widths, and OngletEnPosition and RectOnglet walk those widths
 * from the left of a tab area such as ZoneOnglets returns. No function keeps state.
 */
#include "GeometrieOnglets.h"

#include <algorithm>

int CalculerHauteurOnglets(int hauteurTexte, int heightMargin, int hauteurImages)
{
    // Example: text 13, margin 4 and images 16 give max(17, 16) + 3 = 20.
    return std::max(hauteurTexte + heightMargin, hauteurImages) + 3;
}

TRectBornes RectBande(QSize client, int hauteurOnglets, TGSTabOrientation orientation)
{
    if (orientation == toBottom)
        return {0, client.height() - hauteurOnglets, client.width(), client.height()};
    return {0, 0, client.width(), hauteurOnglets};
}

TRectBornes ZoneOnglets(const TRectBornes& bande, TGSTabOrientation orientation, int leftMargin)
{
    // Example: a top strip {0, 0, 200, 20} with LeftMargin 5 gives {6, 4, 199, 19}: 1 off every
    // side, 3 more off the top, then the margin on the left.
    TRectBornes a{bande.Left + 1, bande.Top + 1, bande.Right - 1, bande.Bottom - 1};
    if (orientation == toBottom)
        a.Bottom -= 3;
    else
        a.Top += 3;
    a.Left += leftMargin;
    return a;
}

TRectBornes RectClientEnfants(QSize client, int hauteurOnglets, TGSTabOrientation orientation, bool bandeAffichee)
{
    TRectBornes r{0, 0, client.width(), client.height()};
    // The strip's height plus 2 pixels is taken from the side it runs along: a 20-pixel strip at
    // the top leaves the children from y = 22.
    if (bandeAffichee) {
        if (orientation == toBottom)
            r.Bottom -= hauteurOnglets + 2;
        else
            r.Top += hauteurOnglets + 2;
    }
    return r;
}

int LargeurNaturelleOnglet(int largeurTexte, int tabMargin, int largeurImage)
{
    // Example: caption 40, TabMargin 2 and image 16 give 40 + 6 + 4 + 4 + 16 = 70.
    return largeurTexte + 2 * MargeFocusOnglet + 2 * tabMargin + 4 + largeurImage;
}

int LargeurLibelle(int avance, int encreGauche, int encreDroite)
{
    // Example: advance 30 with ink from -2 to 31 gives max(30, 32) - (-2) = 34; the + 1 counts the
    // last ink column itself.
    return std::max(avance, encreDroite + 1) - std::min(0, encreGauche);
}

int GaucheLibelle(int debut, int fin, int largeur)
{
    // Example: columns 10 to 29 (20 free) and width 15 leave 5, halved to 2, so the caption starts
    // at 12 with 2 pixels before it and 3 after.
    return debut + std::max(0, fin - debut + 1 - largeur) / 2;
}

QList<int> CalculerLargeursOnglets(const QList<int>& naturelles, int disponible)
{
    const int n = int(naturelles.size());
    // With fewer pixels than tabs the equal share would be 0.
    if (n == 0 || disponible < n)
        return {};
    QList<int> largeurs(n, 0);
    QList<int> candidats(n);
    for (int i = 0; i < n; ++i)
        candidats[i] = i;
    int w = disponible;
    int part = 0;
    bool retire = true;
    // Each pass grants its natural width to every tab within the share and takes it from the pool;
    // passes go on while one removes a tab, since a removal can raise the next share. Example:
    // widths 30, 100, 120 in 200: share 66 grants the 30, then 170 / 2 = 85 grants neither other,
    // and both get 85, 200 in all.
    while (!candidats.isEmpty() && retire) {
        retire = false;
        part = w / int(candidats.size());
        // From the last candidate to the first, with the share of the start of the pass.
        for (int j = int(candidats.size()) - 1; j >= 0; --j) {
            const int i = candidats[j];
            if (naturelles[i] <= part) {
                largeurs[i] = naturelles[i];
                w -= naturelles[i];
                candidats.removeAt(j);
                retire = true;
            }
        }
    }
    // When every tab got its natural width, no tab shares and the pixels left over stay unused.
    if (!candidats.isEmpty() && part > 0) {
        // The remainder less one goes to the first tabs that share, one pixel each.
        const int r = w % part - 1;
        for (int j = 0; j < candidats.size(); ++j)
            largeurs[candidats[j]] = part + (j < r ? 1 : 0);
    }
    return largeurs;
}

int OngletEnPosition(const QList<int>& largeurs, const TRectBornes& zone, QPoint p)
{
    // Ranges are half-open: a point on Bottom is outside, a point on a tab's right edge belongs to
    // the next tab, and one past the last tab gives -1.
    if (p.y() < zone.Top || p.y() >= zone.Bottom)
        return -1;
    int gauche = zone.Left;
    for (int i = 0; i < largeurs.size(); ++i) {
        if (p.x() >= gauche && p.x() < gauche + largeurs[i])
            return i;
        gauche += largeurs[i];
    }
    return -1;
}

TRectBornes RectOnglet(const QList<int>& largeurs, const TRectBornes& zone, int index)
{
    if (index < 0 || index >= largeurs.size())
        return {};
    int gauche = zone.Left;
    for (int i = 0; i < index; ++i)
        gauche += largeurs[i];
    return {gauche, zone.Top, gauche + largeurs[index], zone.Bottom};
}
