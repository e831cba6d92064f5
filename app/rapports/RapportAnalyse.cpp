/*
 * Builds the yearly analysis page. It first gathers, month by month, the level-0 rows of the
 * cumulative expense list into one row per category, with twelve monthly sums and the year's. It
 * then draws these as a table of label, twelve months and a cumulative column, followed by a Total
 * row and a re-invoiced share row. The same loop that draws each category row feeds that row's
 * year amount to pie pane 0, which is drawn centred below the table. CalculerAnnee must run before
 * any drawing, because the rows and totals it fills are all that the drawing reads.
 */
#include "RapportAnalyse.h"

#include "Def.h"
#include "DefGlobal.h"
#include "Edition.h"
#include "EditionPdf.h"
#include "Formatage.h"
#include "Graphiques.h"
#include "Nombres.h"
#include "RapportsCommuns.h"

#include <array>

namespace
{
// Widths of the label and month cells, and the pie pane's size, in pixels. Neighbouring cells
// overlap by one pixel so that they share a border.
constexpr int LargeurLibelle = 100;
constexpr int LargeurMois = 75;
constexpr int LargeurGraphique = 600;
constexpr int HauteurGraphique = 425;

// One level-0 row of the cumulative list over the year: its label, the sum of each month, the year's.
struct TLigneAnnee
{
    QString Libelle;
    // Month cells start at zero, so a category absent from some month shows zero there.
    std::array<Currency, 12> Mois{};
    Currency Annee;
};

class TRapportAnalyse : TRapportGraphique
{
public:
    explicit TRapportAnalyse(TCanevasPdf& pdf) : TRapportGraphique(pdf, LargeurA4Paysage(), HauteurA4Paysage()) {}

    void Dessiner();

private:
    QList<TLigneAnnee> FLignes;
    std::array<Currency, 12> FTotalMois{};
    std::array<Currency, 12> FRefactureMois{};
    Currency FTotalAnnee;
    Currency FRefactureAnnee;

    // Left edge of month column `mois`. Columns are 74 apart because of the shared border: month 0
    // is at MargePage + 99, month 1 at MargePage + 173, and mois 12 (the cumulative column) at
    // MargePage + 987.
    static int XMois(int mois) { return MargePage + LargeurLibelle - 1 + mois * (LargeurMois - 1); }
    static int XCumul() { return XMois(12); }

    void CalculerAnnee();
    void EditerEntete(int y);
    /// Starts a new page under the table's header when a row `hauteur` high does not fit at y.
    void VerifierPlace(int& y, int hauteur);
    /// One row: its label, the twelve months and the year, each cell with its text.
    void EditerLigne(int& y, int hauteur, const QString& libelle, const std::array<QString, 12>& mois,
                     const QString& annee, const QColor& fond, const QColor& fondAnnee, TStylesPolice style);
};

void TRapportAnalyse::CalculerAnnee()
{
    // The cumulative list holds one month at a time: gather the twelve before drawing row by row.
    for (int m = 0; m < 12; ++m) {
        // Each call recomputes InfosTc's list and totals for month m, so they are read at once,
        // before the next month replaces them.
        CalculerCumulsDepenses(m);
        CalculerTotauxMois(m);
        qsizetype i = 0;
        // Level-0 rows are matched across months by position, not by label: the i-th level-0 row
        // of each month goes to FLignes[i]. A row first seen in a later month is appended with
        // zeros for the earlier months.
        for (const StructTcCumulDepense& cumul : std::as_const(InfosTc.TabCumul)) {
            if (cumul.Niveau != 0)
                continue;
            if (i == FLignes.size())
                FLignes.append(TLigneAnnee{cumul.Libelle, {}, {}});
            FLignes[i].Mois[std::size_t(m)] = cumul.TotalCumul[0];
            // Overwritten every month, so the year amount kept is the one computed for December.
            FLignes[i].Annee = cumul.TotalCumul[1];
            ++i;
        }
        FTotalMois[std::size_t(m)] = InfosTc.TotalFrais[0];
        FRefactureMois[std::size_t(m)] = InfosTc.TotalRefacturation[0];
    }
    // Read after the loop, so these are the totals of the last month computed, December.
    FTotalAnnee = InfosTc.TotalFrais[1];
    FRefactureAnnee = InfosTc.TotalRefacturation[1];
}

void TRapportAnalyse::Dessiner()
{
    Commencer();
    CalculerAnnee();

    int y = MargePage;
    DessinerTitre(y, QString::fromUtf16(u"Analyse des dépenses sur l'année ") + InfosTc.AnneeEnCours);

    EditerEntete(y);
    // One pixel back, so the first row shares the header's bottom border.
    y += HauteurEnteteTableau - 1;
    TPanneauGraphique& secteurs = FVue.Panneau(0);
    for (const TLigneAnnee& ligne : std::as_const(FLignes)) {
        std::array<QString, 12> mois;
        for (std::size_t m = 0; m < 12; ++m)
            mois[m] = TexteMontantRapport(ligne.Mois[m], 2, false);
        const int hauteur = HauteurLigneLibelle(FPdf, ligne.Libelle, LargeurLibelle);
        VerifierPlace(y, hauteur);
        EditerLigne(y, hauteur, ligne.Libelle, mois, TexteMontantRapport(ligne.Annee, 2, false), Qt::white,
                    CouleursRapport[4], {});
        // Same value as the Cumul cell. AjouterSecteur drops categories whose year is zero or
        // negative.
        secteurs.AjouterSecteur(double(ligne.Annee.EnReel()), ligne.Libelle);
    }

    std::array<QString, 12> totaux;
    std::array<QString, 12> parts;
    // The share re-invoiced, shown once something is re-invoiced (0,00% on a zero total).
    const auto part = [](Currency refacture, Currency total) {
        // Zero or negative re-invoiced amounts leave the cell empty.
        return refacture > Currency()
                   ? FormaterTauxSuffixe(QStringLiteral("%"), false, CalculerPourcentage(refacture, total, true))
                   : QString();
    };
    for (std::size_t m = 0; m < 12; ++m) {
        totaux[m] = TexteMontantRapport(FTotalMois[m], 2, false);
        parts[m] = part(FRefactureMois[m], FTotalMois[m]);
    }
    VerifierPlace(y, HauteurLigneTableau);
    EditerLigne(y, HauteurLigneTableau, QStringLiteral("Total"), totaux, TexteMontantRapport(FTotalAnnee, 2, false),
                CouleursRapport[5], CouleursRapport[5], {});
    VerifierPlace(y, HauteurLigneTableau);
    const int hautRefacture = y;
    EditerLigne(y, HauteurLigneTableau, QString::fromUtf16(u"Refacturé"), parts, part(FRefactureAnnee, FTotalAnnee),
                Qt::white, Qt::white, fsItalique);
    // Taken from the top of the Refacturé row, not its bottom, so the pie's band starts 30 below
    // that row's top.
    y = hautRefacture + 30;

    // The pie, centred below the table, or at the top of a page of its own when it does not fit.
    if (y + HauteurGraphique > H - MargePage)
        NouvellePage(FPdf, y, W, H, MargePage);
    secteurs.Titre = QString::fromUtf16(u"Dépenses cumulées");
    secteurs.PositionTitre = TPositionTitre::Bas;
    secteurs.PoliceTitre = PoliceGraphique(12, true);
    secteurs.TailleSecteurs = 350;
    // x is round((W - 600) / 2), so the 600-pixel pane is centred across the page width.
    DessinerGraphique(
        FPdf, FVue, 0,
        QRect(int(ArrondirEntier64((W - LargeurGraphique) / 2.0L)), y, LargeurGraphique, HauteurGraphique));

    Terminer(y);
}

void TRapportAnalyse::EditerEntete(int y)
{
    // Every header cell is drawn at the same y, and EditerEntete does not move y: callers step
    // past the header themselves.
    const auto entete = [&](int x, int largeur, const QString& texte) {
        DessinerCellule(FPdf, x, y, largeur, HauteurEnteteTableau, fsGras, texte, CouleursRapport[3], Qt::black,
                        CelluleCentre);
    };
    entete(MargePage, LargeurLibelle, QString::fromUtf16(u"Dépenses"));
    for (int m = 0; m < 12; ++m)
        entete(XMois(m), LargeurMois, NomMois[m]);
    entete(XCumul(), LargeurMois, QStringLiteral("Cumul"));
}

void TRapportAnalyse::VerifierPlace(int& y, int hauteur)
{
    // On a new page the header is drawn again, so the month columns are labelled on every page of
    // the table.
    if (y + hauteur <= H - MargePage)
        return;
    NouvellePage(FPdf, y, W, H, MargePage);
    EditerEntete(y);
    y += HauteurEnteteTableau - 1;
}

void TRapportAnalyse::EditerLigne(int& y, int hauteur, const QString& libelle, const std::array<QString, 12>& mois,
                                  const QString& annee, const QColor& fond, const QColor& fondAnnee,
                                  TStylesPolice style)
{
    DessinerCellule(FPdf, MargePage, y, LargeurLibelle, hauteur, style, libelle, fond, Qt::black, CelluleHautGauche);
    for (int m = 0; m < 12; ++m)
        DessinerCellule(FPdf, XMois(m), y, LargeurMois, hauteur, style, mois[std::size_t(m)], fond, Qt::black,
                        CelluleBasDroite);
    DessinerCellule(FPdf, XCumul(), y, LargeurMois, hauteur, style, annee, fondAnnee, Qt::black, CelluleBasDroite);
    // One pixel back, so the next row shares this row's bottom border.
    y += hauteur - 1;
}
} // namespace

bool GenererRapportPDF(const QString& nomFichier)
{
    // The report is built and drawn inside the callback, on the canvas that EcrireRapportPdf
    // passes in.
    return EcrireRapportPdf(nomFichier, [](TCanevasPdf& pdf) { TRapportAnalyse(pdf).Dessiner(); });
}
