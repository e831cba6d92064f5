#include "ExportGrilleXls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The width of a number as the spreadsheet shows it, in digits: a digit, a sign or a character of the
// format counts one, a separator half.
TEST(LargeurNombreAffiche, ChiffresSeparateursEtDecimales)
{
    const struct
    {
        double Valeur;
        const char* Format;
        double Largeur;
    } cas[] = {
        // A group's distance total, a hotel bill, a consolidated total, a voucher (1 268,00; 41 152,23;
        // 123 456,69; 12 345).
        {1268, "#,##0.00", 4 + 0.5 + 0.5 + 2},
        {41152.23, "#,##0.00", 5 + 0.5 + 0.5 + 2},
        {123456.69, "#,##0.00", 6 + 0.5 + 0.5 + 2},
        {12345, "#,##0", 5 + 0.5},
        {1234567.5, "#,##0.00", 7 + 1 + 0.5 + 2},
        {999, "#,##0", 3},
        // Rounded as shown: 999,995 shows 1 000,00.
        {999.995, "#,##0.00", 4 + 0.5 + 0.5 + 2},
        {0.4, "#,##0", 1},
        {0, "#,##0.00", 1 + 0.5 + 2},
        // Without grouping.
        {1234567, "0", 7},
        {1234.5, "0.00", 4 + 0.5 + 2},
        // Negative values: the minus of a one-section format, or the one of the negative section.
        {-3, "#,##0.00", 1 + 1 + 0.5 + 2},
        {-41152.23, "#,##0.00;-#,##0.00;", 1 + 5 + 0.5 + 0.5 + 2},
        // An empty zero section shows nothing.
        {0, "0;-0;", 0},
        {0, "#,##0.00;-#,##0.00;", 0},
        {7, "0;-0;", 1},
        // A sign written before the positive values; zero has its own section.
        {12.5, "+#,##0.00;-#,##0.00;#,##0.00", 1 + 2 + 0.5 + 2},
        {0, "+#,##0.00;-#,##0.00;#,##0.00", 1 + 0.5 + 2},
        // Literal texts and characters.
        {5, "0\" km\"", 1 + 3},
        {0.125, "0.0%", 2 + 0.5 + 1 + 1},
        {12, "[Red]0", 2},
        // The general format: up to ten significant digits.
        {1234.5, "", 4 + 0.5 + 1},
        {-12, "General", 3},
    };
    for (const auto& c : cas)
        EXPECT_DOUBLE_EQ(LargeurNombreAffiche(c.Valeur, QString::fromLatin1(c.Format)), c.Largeur)
            << c.Valeur << " " << c.Format;
}

// A column keeps its grid width at least, and grows to its widest number: texts, and numbers that fit,
// leave it as it is; a larger font takes more room.
TEST(ExportGrilleXls, ColonnesElargiesAuPlusGrandNombre)
{
    TClasseurXls classeur;
    std::vector<TColonneGrilleXls> colonnes = {
        {25, TAlignementXls::Gauche, false}, // not exported
        {70, TAlignementXls::Gauche, true},  // texts only
        {55, TAlignementXls::Droite, true},  // distances: a bold total of 1 268,00
        {60, TAlignementXls::Droite, true},  // amounts: 41 152,23
        {40, TAlignementXls::Centre, true},  // vouchers: 7 then 12 345
        {60, TAlignementXls::Droite, true},  // small amounts only
        {60, TAlignementXls::Droite, true},  // a large total in a font of 20 points
    };
    TExportGrilleXls feuille(classeur, QStringLiteral("Synthèse"), colonnes, 1);
    const int montant = feuille.Style(3, {}, FormatXls::Montant);
    const int entier = feuille.Style(4, {}, FormatXls::EntierMilliers);
    TAspectCelluleXls total;
    total.Gras = true;
    const int montantGras = feuille.Style(2, total, FormatXls::Montant);
    TStyleXls grand;
    grand.Police.Taille = 20;
    grand.FormatNombre = FormatXls::Montant;
    const int grandMontant = classeur.AjouterStyle(grand);
    for (int ligne = 0; ligne < 3; ++ligne)
        feuille.EcrireTexte(ligne, 1, QStringLiteral("Un libellé bien plus long que sa colonne"), 0);
    feuille.EcrireNombre(0, 2, 634, entier);
    feuille.EcrireMontant(1, 2, Currency::DepuisUnites(1268), montantGras);
    feuille.EcrireMontant(0, 3, Currency::DepuisDixMilliemes(411522300), montant);
    feuille.EcrireMontant(1, 3, Currency::DepuisUnites(12), montant);
    feuille.EcrireNombre(0, 4, 7, entier);
    feuille.EcrireNombre(1, 4, 12345, entier);
    feuille.EcrireMontant(0, 5, Currency::DepuisUnites(12), montant);
    feuille.EcrireMontant(1, 5, Currency::DepuisUnites(-48), montant);
    feuille.EcrireMontant(0, 6, Currency::DepuisUnites(1234), grandMontant);
    feuille.Terminer();

    const int attendues[] = {
        70,
        LargeurPixelsChiffres(7 * 1.1),
        LargeurPixelsChiffres(8),
        std::max(40, LargeurPixelsChiffres(5.5)),
        60,
        LargeurPixelsChiffres(7 * 2.0),
    };
    EXPECT_GT(attendues[1], 55);
    EXPECT_GT(attendues[2], 60);
    EXPECT_GT(attendues[3], 40);
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(feuille.LargeurColonne(c + 1), attendues[c]);
        EXPECT_EQ(feuille.Feuille().LargeursColonnes().at(c), std::lround(attendues[c] * 256 / 7.0));
    }
    // Room for every digit and the margins of the cell.
    EXPECT_GE(LargeurPixelsChiffres(8), 8 * 7 + 5);
}
} // namespace
