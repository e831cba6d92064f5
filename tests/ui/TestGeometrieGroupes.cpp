/*
 * Checks the pure geometry behind group boxes, check boxes and item groups by feeding fixed sizes
 * to calculation functions and comparing the results with hand-worked values, without creating any
 * widget. The areas covered are the strokes drawn for each frame style, the caption's position, a
 * check box's automatic size and inner layout, and how items are spread over columns. The PrintTo
 * overloads let gtest show bounds and strokes readably when a comparison fails.
 */
#include "GeometrieGroupes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// gtest prints a failing TRectBornes through this overload, as its four edges in the order Left,
// Top, Right, Bottom.
void PrintTo(const TRectBornes& r, std::ostream* os)
{
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

// Prints a stroke's kind, bounds, both colours by name and diameter, so a mismatch in the style
// table shows which field differs.
void PrintTo(const TTraitCadre& t, std::ostream* os)
{
    *os << "{forme " << t.Forme << " ";
    // Reuses the rectangle printer so bounds read the same in every failure message.
    PrintTo(t.Rect, os);
    *os << " " << t.Couleur.name().toStdString() << " fond " << t.Fond.name().toStdString() << " d " << t.Diametre
        << "}";
}

namespace
{
// Each role gets its own grey level, so an expected stroke list shows which role's colour each
// stroke received.
const QColor O(1, 1, 1);  // shadow
const QColor L(2, 2, 2);  // light
const QColor C(3, 3, 3);  // ColorLineFrame
const QColor Fd(4, 4, 4); // the group's colour
// The brace order must follow TCouleursCadre's members, since the expected strokes below name
// their colours by role.
const TCouleursCadre Couleurs{O, L, C, Fd};

// An expected plain rectangle stroke: no fill colour and a diameter of 0.
TTraitCadre Contour(TRectBornes r, QColor c)
{
    return {TTraitCadre::Contour, r, c, {}, 0};
}
// The diameter 14 matches the 14 given to CalculerCadreGroupe in the style test.
TTraitCadre Arrondi(TRectBornes r, QColor c)
{
    return {TTraitCadre::Arrondi, r, c, {}, 14};
}
// A horizontal line one pixel high across x 1 to 100; for example, Ligne(8, O) has bounds (1, 8,
// 100, 9).
TTraitCadre Ligne(int y, QColor c)
{
    return {TTraitCadre::Ligne, {1, y, 100, y + 1}, c, {}, 0};
}

// One row of the style table: the strokes are listed in drawing order, and Droite is the right
// edge the frame leaves for the caption.
struct TCasCadre
{
    TStyleFrame Style;
    QList<TTraitCadre> Traits;
    int Droite;
};
} // namespace

// A 100 x 50 group whose caption font is 14 pixels high: F = (1, 8, 100, 50).
TEST(CadreGroupe, TraitsDeChaqueStyleDansLOrdre)
{
    // G is F moved one pixel up and left. The 3D styles draw F and then G with shadow and light
    // swapped, which is the only difference between raised and lowered.
    const TRectBornes f{1, 8, 100, 50};
    const TRectBornes g{0, 7, 99, 49};
    const QList<TCasCadre> cas = {
        {sgNone, {}, 100},
        {sgStandardRaised, {Contour(f, O), Contour(g, L)}, 99},
        {sgStandardLowered, {Contour(f, L), Contour(g, O)}, 99},
        {sgStandard, {Contour(f, C)}, 100},
        {sgRound3DRaised, {Arrondi(f, O), Arrondi(g, L)}, 99},
        {sgRound3DLowered, {Arrondi(f, L), Arrondi(g, O)}, 99},
        {sgRound, {{TTraitCadre::ArrondiRempli, {3, 8, 98, 48}, C, Fd, 14}}, 100},
        {sgTopRaised, {Ligne(8, O), Ligne(7, L)}, 100},
        {sgTopLowered, {Ligne(8, L), Ligne(7, O)}, 100},
        {sgTop, {Ligne(8, C)}, 100},
        {sgTopBottomRaised, {Ligne(8, O), Ligne(49, O), Ligne(7, L), Ligne(48, L)}, 100},
        {sgTopBottomLowered, {Ligne(8, L), Ligne(49, L), Ligne(7, O), Ligne(48, O)}, 100},
        {sgTopBottom, {Ligne(8, C), Ligne(49, C)}, 100},
    };
    // Counts the rows against sgTopBottom + 1, so a style added before sgTopBottom without a row
    // fails here.
    ASSERT_EQ(cas.size(), sgTopBottom + 1);
    for (const TCasCadre& c : cas) {
        SCOPED_TRACE(testing::Message() << "style " << c.Style);
        const TCadreGroupe cadre = CalculerCadreGroupe(c.Style, QSize(100, 50), 14, 14, Couleurs);
        // Both sides become std::vector so that a failure lists each stroke through PrintTo.
        EXPECT_EQ(std::vector<TTraitCadre>(cadre.Traits.begin(), cadre.Traits.end()),
                  std::vector<TTraitCadre>(c.Traits.begin(), c.Traits.end()));
        // Droite is 99 for the two-stroke rectangular and rounded 3D styles, and 100 for the
        // others.
        EXPECT_EQ(cadre.Droite, c.Droite);
    }
}

TEST(CadreGroupe, PositionEtRectangleDeLaLegende)
{
    // Droite is the right edge, Rayon the frame radius, Ident the indent, Largeur the caption
    // width and X the expected left position.
    struct TCas
    {
        TCaptionAlign Alignement;
        int Droite, Rayon, Ident, Largeur, X;
    };
    // b = FrameRadius div 2; the centred form truncates towards zero like the original division.
    const TCas cas[] = {
        {caLeft, 200, 14, 5, 60, 12},   {caCenter, 200, 14, 5, 60, 63}, {caRight, 200, 14, 5, 60, 128},
        {caLeft, 200, 21, 0, 60, 10},   {caCenter, 50, 14, 5, 61, -12}, {caRight, 99, 60, 5, 30, 34},
        {caCenter, 201, 15, 5, 60, 63},
    };
    // With b = Rayon div 2, the left form gives b + Ident (7 + 5 = 12), the right form gives
    // Droite - b - Ident - Largeur (200 - 7 - 5 - 60 = 128), and the centred form gives (Droite -
    // Largeur) div 2 - b. For example, (50 - 61) / 2 = -5, and -5 - 7 = -12.
    for (const TCas& c : cas) {
        SCOPED_TRACE(testing::Message() << "alignement " << c.Alignement << " largeur " << c.Largeur);
        EXPECT_EQ(PositionLegende(c.Alignement, c.Droite, c.Rayon, c.Ident, c.Largeur), c.X);
    }
    // The caption rectangle starts at the given left, 12, and has top 0 and bottom 50, the last
    // argument.
    EXPECT_EQ(RectLegende(12, 200, 14, 5, 50), (TRectBornes{12, 0, 188, 50}));
}

TEST(CaseACocher, TailleAutomatiqueEtDisposition)
{
    // One line: 20 pixels wider than the caption ("Aller / Retour" measured 70 wide); the height is
    // the text's + 4, or the character height when more.
    EXPECT_EQ(TailleAutoCase(QSize(150, 30), false, QSize(70, 13), 13), QSize(90, 17));
    // With an empty caption, the height falls back to the character height: max(0 + 4, 13) = 13.
    // In the several-line case, 39 + 4 gives 43.
    EXPECT_EQ(TailleAutoCase(QSize(150, 30), false, QSize(0, 0), 13), QSize(20, 13));
    // Several lines: the width stays, the height follows the wrapped caption.
    EXPECT_EQ(TailleAutoCase(QSize(80, 17), true, QSize(55, 39), 13), QSize(80, 43));

    // The text starts 4 pixels right of the 13-pixel indicator, at x 17. On one line it takes the
    // rest of the width, 90 - 17 = 73.
    const TDispositionCase une = DisposerCase(QSize(90, 17), 13, false);
    EXPECT_EQ(une.Indicateur, QRect(0, 1, 13, 13));
    EXPECT_EQ(une.Texte, QRect(17, 1, 73, 16));
    // Wrapped captions are laid out in the width they were measured in.
    const TDispositionCase plusieurs = DisposerCase(QSize(80, 43), 16, true);
    EXPECT_EQ(plusieurs.Indicateur, QRect(0, 2, 13, 13));
    EXPECT_EQ(plusieurs.Texte, QRect(17, 1, 60, 42));
}

// Zero and negative counts become 1, and anything above 16 becomes 16.
TEST(GroupeItems, ColonnesLimiteesDe1A16)
{
    const int cas[][2] = {{0, 1}, {-3, 1}, {1, 1}, {2, 2}, {16, 16}, {20, 16}};
    for (const auto& c : cas)
        EXPECT_EQ(LimiterColonnes(c[0]), c[1]) << c[0];
}

TEST(GroupeItems, DispositionEnColonnes)
{
    struct TCas
    {
        const char* Nom;
        TParametresItems Parametres;
        QList<QRect> Places;
    };
    // Builds the parameters in a fixed positional order, so each table row reads as count,
    // columns, size, TopZone, interline, AutoSize, right to left.
    auto p = [](int nombre, int colonnes, QSize taille, int topZone, int interligne, bool autoSize, bool rtl) {
        TParametresItems r;
        r.Nombre = nombre;
        r.Colonnes = colonnes;
        r.Taille = taille;
        r.TopZone = topZone;
        r.ItemsInterligne = interligne;
        r.AutoSize = autoSize;
        r.DroiteAGauche = rtl;
        return r;
    };
    // Buttons 17 high; column width (200 - 8 - 2 - 8) div columns.
    const QList<TCas> cas = {
        {"5 items in 2 columns: 3 rows, each column from TopZone",
         p(5, 2, {200, 120}, 15, 0, false, false),
         {{10, 15, 91, 17}, {10, 32, 91, 17}, {10, 49, 91, 17}, {101, 15, 91, 17}, {101, 32, 91, 17}}},
        {"extra space below each button",
         p(3, 1, {200, 120}, 18, 3, false, false),
         {{10, 18, 182, 20}, {10, 38, 182, 20}, {10, 58, 182, 20}}},
        {"AutoSize shares the height among the rows",
         p(3, 1, {200, 120}, 15, 3, true, false),
         {{10, 15, 182, 32}, {10, 47, 182, 32}, {10, 79, 182, 32}}},
        {"right to left: columns mirrored",
         p(3, 2, {200, 120}, 15, 0, false, true),
         {{99, 15, 91, 17}, {99, 32, 91, 17}, {8, 15, 91, 17}}},
        {"columns beyond the rows needed stay empty",
         p(5, 4, {200, 120}, 15, 0, false, false),
         {{10, 15, 45, 17}, {10, 32, 45, 17}, {55, 15, 45, 17}, {55, 32, 45, 17}, {100, 15, 45, 17}}},
        {"20 columns act as 16", p(2, 20, {200, 120}, 15, 0, false, false), {{10, 15, 11, 17}, {21, 15, 11, 17}}},
        {"no item, no place", p(0, 1, {200, 120}, 15, 0, false, false), {}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QList<int> largeursVues;
        // The callback receives an item index and a column width, records the width and returns a
        // fixed height of 17. With 2 columns, each column is 182 div 2 = 91 wide, and 5 items fill
        // ceil(5 / 2) = 3 rows.
        const QList<QRect> places = DisposerItems(c.Parametres, [&](int, int largeur) {
            largeursVues << largeur;
            return 17;
        });
        // The loop after this check compares each recorded width with the expected place's width,
        // so measuring follows the same item order as the places.
        EXPECT_EQ(std::vector<QRect>(places.begin(), places.end()),
                  std::vector<QRect>(c.Places.begin(), c.Places.end()));
        // Each button measured itself at the width of its column.
        for (int i = 0; i < largeursVues.size(); ++i)
            EXPECT_EQ(largeursVues[i], c.Places[i].width());
    }
}

TEST(GroupeItems, HauteurQuiMontreChaqueItem)
{
    // With no interline, the result is the top plus each height: 15 + 3 × 17 = 66.
    EXPECT_EQ(HauteurParItems(15, 0, {17, 17, 17}), 66);
    EXPECT_EQ(HauteurParItems(18, 2, {17, 30, 17}), 18 + 70 + 3);
    // With no items, only the top zone remains, 15, whatever the interline.
    EXPECT_EQ(HauteurParItems(15, 4, {}), 15);
}
