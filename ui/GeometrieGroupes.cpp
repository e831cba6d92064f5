/*
 * Computes frame, caption and item geometry as plain values, with no painting. CalculerCadreGroupe
 * turns a frame style into a list of traits plus the inner rectangle left after them. Its Droite
 * feeds PositionLegende and RectLegende, which place the caption against that right edge.
 * DisposerCase and TailleAutoCase lay out a glyph beside its text. DisposerItems and
 * HauteurParItems stack items in columns and size the area they need.
 */
#include "GeometrieGroupes.h"

#include <algorithm>

namespace
{
TTraitCadre Trait(TTraitCadre::TForme forme, const TRectBornes& rect, const QColor& couleur, int diametre = 0,
                  const QColor& fond = QColor())
{
    return {forme, rect, couleur, fond, diametre};
}

// A horizontal line at y from left to right (the right end excluded).
TTraitCadre Ligne(const TRectBornes& f, int y, const QColor& couleur)
{
    return Trait(TTraitCadre::Ligne, {f.Left, y, f.Right, y + 1}, couleur);
}

// The two tones of a 3D style: raised draws the shadow first and the light moved up and left over
// it; lowered the other way round.
struct TTons
{
    QColor Premier;
    QColor Second;
};

TTons Tons(bool releve, const TCouleursCadre& c)
{
    return releve ? TTons{c.Ombre, c.Lumiere} : TTons{c.Lumiere, c.Ombre};
}
} // namespace

TCadreGroupe CalculerCadreGroupe(TStyleFrame style, QSize taille, int hauteurTexte, int frameRadius,
                                 const TCouleursCadre& couleurs)
{
    TCadreGroupe cadre;
    TRectBornes& f = cadre.F;
    // The top sits half a caption height down, so the caption straddles the frame line; a text
    // height of 13 gives a top of 7.
    f = {1, hauteurTexte / 2 + 1, taille.width(), taille.height()};
    QList<TTraitCadre>& t = cadre.Traits;
    switch (style) {
    case sgNone:
        break;
    case sgStandardRaised:
    case sgStandardLowered:
    case sgRound3DRaised:
    case sgRound3DLowered: {
        const bool arrondi = style == sgRound3DRaised || style == sgRound3DLowered;
        const TTraitCadre::TForme forme = arrondi ? TTraitCadre::Arrondi : TTraitCadre::Contour;
        const TTons tons = Tons(style == sgStandardRaised || style == sgRound3DRaised, couleurs);
        t << Trait(forme, f, tons.Premier, arrondi ? frameRadius : 0);
        f = f.Decale(-1, -1);
        t << Trait(forme, f, tons.Second, arrondi ? frameRadius : 0);
        break;
    }
    case sgStandard:
        t << Trait(TTraitCadre::Contour, f, couleurs.Ligne);
        break;
    case sgRound:
        t << Trait(TTraitCadre::ArrondiRempli, {f.Left + 2, f.Top, f.Right - 2, f.Bottom - 2}, couleurs.Ligne,
                   frameRadius, couleurs.Fond);
        break;
    case sgTopRaised:
    case sgTopLowered: {
        const TTons tons = Tons(style == sgTopRaised, couleurs);
        t << Ligne(f, f.Top, tons.Premier);
        // The second tone goes one row above the first, and F keeps that raised top.
        --f.Top;
        t << Ligne(f, f.Top, tons.Second);
        break;
    }
    case sgTop:
        t << Ligne(f, f.Top, couleurs.Ligne);
        break;
    case sgTopBottomRaised:
    case sgTopBottomLowered: {
        const TTons tons = Tons(style == sgTopBottomRaised, couleurs);
        t << Ligne(f, f.Top, tons.Premier);
        // Bottom starts at the widget height, so decrementing before drawing puts the line on the
        // last row: with height 100 the lines land on rows 99 and then 98.
        --f.Bottom;
        t << Ligne(f, f.Bottom, tons.Premier);
        --f.Top;
        t << Ligne(f, f.Top, tons.Second);
        --f.Bottom;
        t << Ligne(f, f.Bottom, tons.Second);
        break;
    }
    case sgTopBottom:
        t << Ligne(f, f.Top, couleurs.Ligne);
        --f.Bottom;
        t << Ligne(f, f.Bottom, couleurs.Ligne);
        break;
    }
    // Droite is read after any style shifted F, so the caption functions use the frame's final
    // right edge.
    cadre.Droite = f.Right;
    return cadre;
}

int PositionLegende(TCaptionAlign alignement, int droite, int frameRadius, int captionIdent, int largeurTexte)
{
    const int b = frameRadius / 2;
    switch (alignement) {
    case caCenter:
        // With droite 200, text 60 and radius 8, this gives (200 - 60) / 2 - 4 = 66.
        return (droite - largeurTexte) / 2 - b;
    case caRight:
        // With droite 200, radius 8, indent 5 and text 60, this gives 200 - (4 + 60 + 5) = 131.
        return droite - (b + largeurTexte + captionIdent);
    case caLeft:
        break;
    }
    return b + captionIdent;
}

TRectBornes RectLegende(int x, int droite, int frameRadius, int captionIdent, int basCadre)
{
    return {x, 0, droite - (frameRadius / 2 + captionIdent), basCadre};
}

TDispositionCase DisposerCase(QSize taille, int hauteurLigne, bool multiLigne)
{
    // The glyph faces the first line of the caption, which starts one pixel down (room for the
    // focus outline).
    const int hautIndicateur = std::max(0, 1 + (hauteurLigne - TailleIndicateurCase) / 2);
    const int largeurTexte = taille.width() - (multiLigne ? MargeMesureCase : GaucheTexteCase);
    return {QRect(0, hautIndicateur, TailleIndicateurCase, TailleIndicateurCase),
            QRect(GaucheTexteCase, 1, std::max(0, largeurTexte), std::max(0, taille.height() - 1))};
}

QSize TailleAutoCase(QSize actuelle, bool multiLigne, QSize texte, int hauteurCaractere)
{
    const int largeur = multiLigne ? actuelle.width() : MargeMesureCase + texte.width();
    // The text height gets 4 pixels of padding, but never less than one character height.
    return {largeur, std::max(texte.height() + 4, hauteurCaractere)};
}

int LimiterColonnes(int colonnes)
{
    return std::clamp(colonnes, 1, 16);
}

QList<QRect> DisposerItems(const TParametresItems& p, const std::function<int(int, int)>& hauteurPropre)
{
    QList<QRect> places;
    if (p.Nombre <= 0)
        return places;
    const int colonnes = LimiterColonnes(p.Colonnes);
    // Rows are rounded up, and items fill each column top to bottom: 7 items in 3 columns give 3
    // rows, and item 3 starts column 1.
    const int lignes = (p.Nombre + colonnes - 1) / colonnes;
    // An 8-pixel margin on each side, plus the indent on the left, is taken off before the width
    // is shared among the columns.
    const int largeurColonne = std::max(0, (p.Taille.width() - 8 - p.ItemsIdent - 8) / colonnes);
    const int hauteurLigneAuto = std::max(0, (p.Taille.height() - p.TopZone - 8) / lignes);
    int y = p.TopZone;
    for (int i = 0; i < p.Nombre; ++i) {
        if (i % lignes == 0)
            y = p.TopZone;
        int x = (i / lignes) * largeurColonne + 8 + p.ItemsIdent;
        // Mirrors the column across the width, so column 0 ends at the right margin.
        if (p.DroiteAGauche)
            x = p.Taille.width() - x - largeurColonne;
        const int hauteur = hauteurPropre ? hauteurPropre(i, largeurColonne) : 0;
        // AutoSize splits the height evenly among the rows. Otherwise each item takes its own
        // height plus the interline, which is 0 without a callback.
        const int hauteurLigne = p.AutoSize ? hauteurLigneAuto : std::max(0, hauteur + p.ItemsInterligne);
        places << QRect(x, y, largeurColonne, hauteurLigne);
        y += hauteurLigne;
    }
    return places;
}

int HauteurParItems(int topZone, int itemsInterligne, const QList<int>& hauteursBoutons)
{
    int hauteur = topZone;
    for (int h : hauteursBoutons)
        hauteur += h + itemsInterligne;
    // The bottom margin is topZone minus 15: topZone 20 with two 17-pixel buttons and interline 3
    // gives 20 + 20 + 20 + 5 = 65.
    return hauteur + (topZone - 15);
}
