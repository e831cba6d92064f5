/*
 * Draws the monthly consolidation on portrait A4 pages in three sections, each moving the shared
 * X/Y cursor down the page. The sections are: expenses by category with a pie to their right,
 * employees grouped by initials with a month pie and a year pie, and the largest clients with a
 * stacked bar chart. Every figure comes from InfosTc: its cumulative list and totals for the first
 * section, its twelve months of rows for the other two. The employee section sorts those rows by
 * employee in place, and the client section lists clients by first appearance in them, so the
 * sections must run in the order Dessiner calls them.
 */
#include "RapportConsolidation.h"

#include "Def.h"
#include "DefGlobal.h"
#include "EditionPdf.h"
#include "Formatage.h"
#include "Graphiques.h"
#include "Nombres.h"
#include "RapportsCommuns.h"
#include "ReglesListes.h"
#include "ReglesTris.h"

#include <QHash>

#include <array>

namespace
{
// Size of each pie pane. Two of them sit side by side in section 2.
constexpr int TaillePanneauLargeur = 350;
constexpr int TaillePanneauHauteur = 175;
// Clients drawn on their own rows and bars; every further client is summed into one "Autres
// clients" row and bar.
constexpr int NombreClientsDetailles = 20;
// Height of each bar of the bar chart: for example, 21 bars make 1050 pixels.
constexpr int HauteurBarre = 50;
// Room for the axis, title and legend of a chart of one or two bars.
constexpr int HauteurMinimaleBarres = 150;

double EnUnites(Currency montant)
{
    return double(montant.EnReel());
}

/// The employees who share initials (without regard to case): their rows carry only the initials,
/// so they make one row of the report, named after all of them.
struct TGroupeSalaries
{
    QString Initiales; ///< as the first of them writes them
    QStringList Noms;  ///< each name once, in list order
    std::array<Integer, 2> NbKm{};
    std::array<Currency, 2> Montant{};

    // For example, names "First Last" and "Other Name" under initials "AB" give "First Last /
    // Other Name (AB)". With no names the bare initials are returned, and these may be empty.
    QString Libelle() const
    {
        const QString noms = Noms.join(QStringLiteral(" / "));
        if (noms.isEmpty())
            return Initiales;
        return Initiales.isEmpty() ? noms : noms + QStringLiteral(" (") + Initiales + QStringLiteral(")");
    }
};

/// One client row of section 3.
struct StructLigneCompte
{
    QString Nom;
    Currency VRNMois;
    Currency RefactureMois;
    Currency VRNCumul;
    Currency RefactureCumul;
};
using ArrayStructLigneCompte = QList<StructLigneCompte>;

class TRapportConsolidation : TRapportGraphique
{
public:
    explicit TRapportConsolidation(TCanevasPdf& pdf)
        : TRapportGraphique(pdf, TCanevasPdf::PixelsDepuisCentimetres(21.0), TCanevasPdf::PixelsDepuisCentimetres(29.7))
    {
    }

    void Dessiner();

private:
    // Drawing cursor on the current page. Every section moves it, and X is set back to MargePage
    // before each part of a section.
    int X = MargePage;
    int Y = MargePage;

    /// A section after another: 30 lower, on a new page when its heading and header would not fit.
    void DebuterSection(const QString& titre);
    void Titre(const QString& texte);
    void Cellule(int x, int largeur, int hauteur, TStylesPolice style, const QString& texte, const QColor& fond,
                 int alignement)
    {
        DessinerCellule(FPdf, x, Y, largeur, hauteur, style, texte, fond, Qt::black, alignement);
    }
    void Entete(int x, int largeur, int hauteur, const QString& texte)
    {
        Cellule(x, largeur, hauteur, fsGras, texte, CouleursRapport[3], CelluleCentre);
    }
    void SousEntete(int x, int largeur, const QString& texte)
    {
        Cellule(x, largeur, HauteurEnteteTableau, {}, texte, CouleursRapport[4], CelluleCentre);
    }

    void EditerAnalyseDepenses();
    void EditerEnteteDepenses();
    void EditerAnalyseSalaries();
    QList<TGroupeSalaries> CalculerTotauxSalaries() const;
    void EditerLigneSalarie(int hauteur, const QString& libelle, const std::array<Integer, 2>& nbKm,
                            const std::array<Currency, 2>& montant, const QColor& fond);
    void EditerAnalyseClients();
    void EditerEnteteClients();
    ArrayStructLigneCompte ChargerLignesComptes() const;
    void EditerLigneClient(int hauteur, const QColor& fond, const StructLigneCompte& ligne);
};

void TRapportConsolidation::Dessiner()
{
    Commencer();
    DessinerTitre(Y, QStringLiteral("Analyse des Vornelles de ") +
                         FormaterLibelleMois(InfosTc.MoisEnCours, InfosTc.AnneeEnCours));
    X = MargePage;

    EditerAnalyseDepenses();
    EditerAnalyseSalaries();
    EditerAnalyseClients();
    Terminer(Y);
}

void TRapportConsolidation::DebuterSection(const QString& titre)
{
    // The heading and the header rows stay with the first row.
    if (H - MargePage < Y + 90)
        NouvellePage(FPdf, Y, W, H, MargePage);
    X = MargePage;
    Y += 30;
    Titre(titre);
}

void TRapportConsolidation::Titre(const QString& texte)
{
    // Size 9 is used for the heading only; the size goes back to 8 for the cells drawn after it.
    FPdf.DefinirTaillePolice(9);
    DessinerTexte(FPdf, X, Y, texte, AlignementGauche, fsGras | fsSouligne);
    FPdf.DefinirTaillePolice(8);
    Y += 10;
}

// --- Section 1 -----------------------------------------------------------------------------------

void TRapportConsolidation::EditerAnalyseDepenses()
{
    // The section's top and page let its end check whether the pie still shares the page with the
    // table.
    const int haut = Y;
    const int page = FPdf.NumeroPage();
    Titre(QString::fromUtf16(u"1 - Analyse des dépenses"));

    // The pie stands right of the table, level with the section's top.
    TPanneauGraphique& secteurs = FVue.Panneau(1);
    for (const StructTcCumulDepense& cumul : std::as_const(InfosTc.TabCumul))
        if (cumul.Niveau == 0)
            secteurs.AjouterSecteur(EnUnites(cumul.TotalCumul[1]), cumul.Libelle);
    secteurs.Titre = QString::fromUtf16(u"Dépenses cumulées");
    // The table spans x 25 to 273, so the pie at x 322 clears it, at the height of the section
    // heading.
    DessinerGraphique(FPdf, FVue, 1, QRect(322, haut, TaillePanneauLargeur, TaillePanneauHauteur));

    EditerEnteteDepenses();
    for (const StructTcCumulDepense& cumul : std::as_const(InfosTc.TabCumul)) {
        if (cumul.Niveau != 0)
            continue;
        // Each row's height follows its label wrapped to 100 pixels. When the row does not fit,
        // the header is repeated on the next page.
        const int hauteur = HauteurLigneLibelle(FPdf, cumul.Libelle, 100);
        if (Y + hauteur > H - MargePage) {
            NouvellePage(FPdf, Y, W, H, MargePage);
            EditerEnteteDepenses();
        }
        Cellule(25, 100, hauteur, {}, cumul.Libelle, Qt::white, CelluleHautGauche);
        Cellule(124, 75, hauteur, {}, TexteMontantRapport(cumul.TotalCumul[0], 0, false), Qt::white, CelluleBasDroite);
        Cellule(198, 75, hauteur, {}, TexteMontantRapport(cumul.TotalCumul[1], 0, false), CouleursRapport[4],
                CelluleBasDroite);
        Y += hauteur - 1;
    }
    if (Y + HauteurLigneTableau > H - MargePage) {
        NouvellePage(FPdf, Y, W, H, MargePage);
        EditerEnteteDepenses();
    }
    // The Total label sits bottom right, like the numbers.
    Cellule(25, 100, HauteurLigneTableau, {}, QStringLiteral("Total"), CouleursRapport[5], CelluleBasDroite);
    Cellule(124, 75, HauteurLigneTableau, {}, TexteMontantRapport(InfosTc.TotalFrais[0], 0, false), CouleursRapport[5],
            CelluleBasDroite);
    Cellule(198, 75, HauteurLigneTableau, {}, TexteMontantRapport(InfosTc.TotalFrais[1], 0, false), CouleursRapport[5],
            CelluleBasDroite);
    // The section is as high as its pie, or as its table when that is longer.
    const int basTableau = Y + HauteurLigneTableau;
    // Once the table has run onto a new page, the pie is left on the earlier one, so only the
    // table's bottom counts.
    Y = FPdf.NumeroPage() == page ? qMax(haut + TaillePanneauHauteur, basTableau) : basTableau;
}

void TRapportConsolidation::EditerEnteteDepenses()
{
    Entete(25, 100, HauteurEnteteTableau, QString::fromUtf16(u"Dépenses"));
    Entete(124, 75, HauteurEnteteTableau, NomMois[InfosTc.MoisEnCours]);
    Entete(198, 75, HauteurEnteteTableau, QStringLiteral("Cumul"));
    Y += HauteurEnteteTableau - 1;
}

// --- Section 2 -----------------------------------------------------------------------------------

QList<TGroupeSalaries> TRapportConsolidation::CalculerTotauxSalaries() const
{
    // Groups are kept in order of first appearance in TabSalarie. parCle maps each initials key to
    // its group's index, so that employees sharing a key join one group.
    QList<TGroupeSalaries> groupes;
    QHash<QString, qsizetype> parCle;
    for (const StructEditionSalarie& salarie : std::as_const(InfosTc.TabSalarie)) {
        const QString cle = CleSansCasse(salarie.Initiales);
        auto trouve = parCle.constFind(cle);
        if (trouve == parCle.cend()) {
            trouve = parCle.insert(cle, groupes.size());
            groupes.append(TGroupeSalaries{salarie.Initiales, {}, {}, {}});
        }
        TGroupeSalaries& groupe = groupes[*trouve];
        // Empty names are skipped, and a name met again under the same key is kept once.
        if (!salarie.Nom.isEmpty() && !groupe.Noms.contains(salarie.Nom))
            groupe.Noms.append(salarie.Nom);
    }
    // A row of a zero amount adds no distance either.
    for (int m = 0; m < 12; ++m) {
        // Every month adds to the year column [1], and the edition month also adds to [0]. Rows
        // whose initials match no employee count in no group.
        for (const StructEditionFrais& ligne : InfosTc.TabVornelle[std::size_t(m)]) {
            if (ligne.TTC == Currency())
                continue;
            const auto trouve = parCle.constFind(CleSansCasse(ligne.Initiales));
            if (trouve == parCle.cend())
                continue;
            TGroupeSalaries& groupe = groupes[*trouve];
            groupe.NbKm[1] += ligne.NbKm;
            groupe.Montant[1] += ligne.TTC;
            if (m == InfosTc.MoisEnCours) {
                groupe.NbKm[0] += ligne.NbKm;
                groupe.Montant[0] += ligne.TTC;
            }
        }
    }
    return groupes;
}

void TRapportConsolidation::EditerAnalyseSalaries()
{
    DebuterSection(QString::fromUtf16(u"2 - Analyse par salarié"));

    // Two header rows. The month and year titles each span two 90-pixel sub-columns (179 with the
    // shared border), and the employees' cell covers both rows, 2 × height - 1 high.
    Entete(164, 179, HauteurEnteteTableau, FormaterLibelleMois(InfosTc.MoisEnCours, InfosTc.AnneeEnCours));
    Entete(342, 179, HauteurEnteteTableau, QString::fromUtf16(u"Cumul sur l'année"));
    Entete(25, 140, 2 * HauteurEnteteTableau - 1, QString::fromUtf16(u"Salariés"));
    Y += HauteurEnteteTableau - 1;
    SousEntete(164, 90, QStringLiteral("Nb Km"));
    SousEntete(253, 90, QStringLiteral("Vornelle"));
    SousEntete(342, 90, QStringLiteral("Nb Km"));
    SousEntete(431, 90, QStringLiteral("Vornelle"));
    Y += HauteurEnteteTableau - 1;

    // Section 3 reads the rows in this order.
    for (ArrayStructEditionFrais& lignes : InfosTc.TabVornelle)
        TrierEditionParSalarie(lignes);

    TPanneauGraphique& secteursMois = FVue.Panneau(2);
    TPanneauGraphique& secteursAnnee = FVue.Panneau(3);
    std::array<Integer, 2> totalNbKm{};
    for (const TGroupeSalaries& groupe : CalculerTotauxSalaries()) {
        // The entry of a file that could not be read, first in the list, names no one and has no row.
        if (groupe.Libelle().isEmpty() && groupe.Montant == std::array<Currency, 2>{} &&
            groupe.NbKm == std::array<Integer, 2>{})
            continue;
        X = MargePage;
        const QString libelle = groupe.Libelle();
        const int hauteur = HauteurLigneLibelle(FPdf, libelle, 140);
        // A row that breaks onto a new page gets no repeated header here, unlike the other two
        // sections.
        if (H - MargePage < Y + hauteur)
            NouvellePage(FPdf, Y, W, H, MargePage);
        EditerLigneSalarie(hauteur, libelle, groupe.NbKm, groupe.Montant, Qt::white);
        Y += hauteur - 1;
        // Only positive amounts make slices. They are labelled with the initials as the group's
        // first employee writes them.
        if (groupe.Montant[0] > Currency())
            secteursMois.AjouterSecteur(EnUnites(groupe.Montant[0]), groupe.Initiales);
        if (groupe.Montant[1] > Currency())
            secteursAnnee.AjouterSecteur(EnUnites(groupe.Montant[1]), groupe.Initiales);
        totalNbKm[0] += groupe.NbKm[0];
        totalNbKm[1] += groupe.NbKm[1];
    }
    if (H - MargePage < Y + HauteurLigneTableau)
        NouvellePage(FPdf, Y, W, H, MargePage);
    // Distances are the sum over the groups, but amounts are InfosTc.TotalFrais. Rows whose
    // initials match no employee therefore count in these amounts only.
    EditerLigneSalarie(HauteurLigneTableau, QStringLiteral("Total"), totalNbKm, InfosTc.TotalFrais, CouleursRapport[5]);
    // Counted from the Total row's top, since Y was not moved past that row.
    Y += 30;

    // Both pies share one band 175 pixels high, so one check covers both.
    if (H - MargePage < Y + TaillePanneauHauteur)
        NouvellePage(FPdf, Y, W, H, MargePage);
    X = MargePage;
    secteursMois.Titre = QStringLiteral("Vornelle ") + NomMois[InfosTc.MoisEnCours];
    DessinerGraphique(FPdf, FVue, 2, QRect(X, Y, TaillePanneauLargeur, TaillePanneauHauteur));
    // The year pie stands right of the month pie, at a fixed x.
    X = 405;
    secteursAnnee.Titre = QString::fromUtf16(u"Vornelle cumulées");
    DessinerGraphique(FPdf, FVue, 3, QRect(X, Y, TaillePanneauLargeur, TaillePanneauHauteur));
    Y += TaillePanneauHauteur;
}

void TRapportConsolidation::EditerLigneSalarie(int hauteur, const QString& libelle, const std::array<Integer, 2>& nbKm,
                                               const std::array<Currency, 2>& montant, const QColor& fond)
{
    // The Total row is recognised by its label, which it then aligns bottom right like its
    // numbers.
    const bool total = libelle == QLatin1String("Total");
    Cellule(25, 140, hauteur, {}, libelle, fond, total ? CelluleBasDroite : CelluleHautGauche);
    // A zero or negative distance leaves the cell blank.
    const auto distance = [](Integer km) { return km > 0 ? QString::number(km) : QString(); };
    Cellule(164, 90, hauteur, {}, distance(nbKm[0]), fond, CelluleBasDroite);
    Cellule(253, 90, hauteur, {}, TexteMontantRapport(montant[0], 0, true), fond, CelluleBasDroite);
    Cellule(342, 90, hauteur, {}, distance(nbKm[1]), fond, CelluleBasDroite);
    Cellule(431, 90, hauteur, {}, TexteMontantRapport(montant[1], 0, true), fond, CelluleBasDroite);
}

// --- Section 3 -----------------------------------------------------------------------------------

ArrayStructLigneCompte TRapportConsolidation::ChargerLignesComptes() const
{
    // Each client once, in the order of first appearance in the rows as sorted, named as first met.
    // Rows without a client make no client row: they count in the totals only.
    ArrayStructLigneCompte lignes;
    QHash<QString, qsizetype> parCle;
    for (int m = 0; m < 12; ++m) {
        for (const StructEditionFrais& ligne : InfosTc.TabVornelle[std::size_t(m)]) {
            if (ligne.Compte.isEmpty())
                continue;
            const QString cle = CleSansCasse(ligne.Compte);
            auto trouve = parCle.constFind(cle);
            if (trouve == parCle.cend()) {
                trouve = parCle.insert(cle, lignes.size());
                lignes.append(StructLigneCompte{ligne.Compte, {}, {}, {}, {}});
            }
            StructLigneCompte& compte = lignes[*trouve];
            compte.VRNCumul += ligne.TTC;
            if (ligne.Refacturation)
                compte.RefactureCumul += ligne.TTC;
            if (m == InfosTc.MoisEnCours) {
                compte.VRNMois += ligne.TTC;
                if (ligne.Refacturation)
                    compte.RefactureMois += ligne.TTC;
            }
        }
    }
    // Drops clients whose four amounts add up to zero or less: for example, a client whose only
    // row is a credit of -50.
    lignes.removeIf([](const StructLigneCompte& l) {
        return l.VRNMois + l.RefactureMois + l.VRNCumul + l.RefactureCumul <= Currency();
    });
    // Exchange sort by the year's amount, largest first; equal amounts keep the order it gives them.
    for (qsizetype i = 0; i + 1 < lignes.size(); ++i)
        for (qsizetype j = i + 1; j < lignes.size(); ++j)
            if (lignes[i].VRNCumul < lignes[j].VRNCumul)
                std::swap(lignes[i], lignes[j]);
    return lignes;
}

void TRapportConsolidation::EditerAnalyseClients()
{
    DebuterSection(QStringLiteral("3 - Analyse pour les 20 clients les plus importants"));
    EditerEnteteClients();

    const ArrayStructLigneCompte lignes = ChargerLignesComptes();
    TPanneauGraphique& barres = FVue.Panneau(4);
    const auto ajouterBarres = [&](const StructLigneCompte& ligne) {
        // Series 1 is the part not re-invoiced and series 0 the part re-invoiced, so a bar's two
        // pieces add up to the year's amount. For example, 800 with 300 re-invoiced gives 500 and
        // 300.
        barres.AjouterBarre(1, EnUnites(ligne.VRNCumul - ligne.RefactureCumul), ligne.Nom);
        barres.AjouterBarre(0, EnUnites(ligne.RefactureCumul), ligne.Nom);
    };
    StructLigneCompte autres{QStringLiteral("Autres clients"), {}, {}, {}, {}};
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const StructLigneCompte& ligne = lignes[i];
        // From index 20 on (the 21st client and after), amounts go only into the Autres clients
        // row and bar.
        if (i >= NombreClientsDetailles) {
            autres.VRNMois += ligne.VRNMois;
            autres.RefactureMois += ligne.RefactureMois;
            autres.VRNCumul += ligne.VRNCumul;
            autres.RefactureCumul += ligne.RefactureCumul;
            continue;
        }
        const int hauteur = HauteurLigneLibelle(FPdf, ligne.Nom, 240);
        if (H - MargePage < Y + hauteur) {
            NouvellePage(FPdf, Y, W, H, MargePage);
            EditerEnteteClients();
        }
        EditerLigneClient(hauteur, Qt::white, ligne);
        Y += hauteur - 1;
        ajouterBarres(ligne);
    }
    // Leaves room for the Autres row and the Total row together, so both land on one page under a
    // header.
    if (H - MargePage < Y + 2 * HauteurLigneTableau) {
        NouvellePage(FPdf, Y, W, H, MargePage);
        EditerEnteteClients();
    }
    int nombreBarres = int(lignes.size());
    if (lignes.size() > NombreClientsDetailles) {
        EditerLigneClient(HauteurLigneTableau, Qt::white, autres);
        // Y moves by PasLigneRapport here, not by the row height less one as for the client rows.
        Y += PasLigneRapport;
        ajouterBarres(autres);
        // The 20 detailed clients plus the Autres bar.
        nombreBarres = NombreClientsDetailles + 1;
    }
    // The Total comes from InfosTc, so it includes rows without a client, which no client row
    // counts.
    EditerLigneClient(HauteurLigneTableau, CouleursRapport[5],
                      StructLigneCompte{QStringLiteral("Total"), InfosTc.TotalFrais[0], InfosTc.TotalRefacturation[0],
                                        InfosTc.TotalFrais[1], InfosTc.TotalRefacturation[1]});
    Y += 30;

    // Without any client there is nothing to chart.
    if (nombreBarres == 0)
        return;
    // For example, 3 clients give max(150, 150) = 150, and 21 bars give max(1050, 150) = 1050.
    const int hauteur = qMax(HauteurBarre * nombreBarres, HauteurMinimaleBarres);
    if (H - MargePage < Y + hauteur)
        NouvellePage(FPdf, Y, W, H, MargePage);
    X = MargePage;
    // The legend is placed from the chart's height. With a height of 150 its y is -50, which the
    // pane keeps inside its bounds.
    barres.PositionLegende = QPoint(W - 400, hauteur - 200);
    // Limits drawing to the bars added in this section, one per entry counted in nombreBarres.
    barres.DefinirPlage(0, nombreBarres - 1);
    barres.Titre = QStringLiteral("Frais des 20 clients les plus importants en ") + InfosTc.AnneeEnCours;
    barres.TextesLegende = {QString::fromUtf16(u"Somme Refacturée"), QStringLiteral("Vornelle")};
    DessinerGraphique(FPdf, FVue, 4, QRect(X, Y, W - 50, hauteur));
}

void TRapportConsolidation::EditerEnteteClients()
{
    const QString mois = FormaterLibelleMois(InfosTc.MoisEnCours, InfosTc.AnneeEnCours);
    // Headers stand at fixed x, while the rows below offset their cells from X.
    Entete(264, 248, HauteurEnteteTableau, mois);
    Entete(511, 248, HauteurEnteteTableau, QString::fromUtf16(u"Cumul sur l'année"));
    Entete(25, 240, 2 * HauteurEnteteTableau - 1, QStringLiteral("Clients"));
    Y += HauteurEnteteTableau - 1;
    SousEntete(264, 90, QStringLiteral("Vornelle"));
    SousEntete(353, 90, QString::fromUtf16(u"Refacturé"));
    SousEntete(442, 70, QStringLiteral("% refact."));
    SousEntete(511, 90, QStringLiteral("Vornelle"));
    SousEntete(600, 90, QString::fromUtf16(u"Refacturé"));
    SousEntete(689, 70, QStringLiteral("% refact."));
    Y += HauteurEnteteTableau - 1;
    // Leaves X at MargePage, from which EditerLigneClient offsets its columns to meet these
    // headers.
    X = MargePage;
}

void TRapportConsolidation::EditerLigneClient(int hauteur, const QColor& fond, const StructLigneCompte& ligne)
{
    // The share re-invoiced, rounded once to a whole percentage, for the month as for the year.
    const auto part = [](Currency refacture, Currency total) {
        return refacture > Currency()
                   ? FormaterPourcentageCourt(false, ArrondirNombre(CalculerPourcentage(refacture, total, false), 0))
                   : QString();
    };
    // The Total row is recognised by its label, which it then aligns bottom right.
    const bool total = ligne.Nom == QLatin1String("Total");
    Cellule(X, 240, hauteur, {}, ligne.Nom, fond, total ? CelluleBasDroite : CelluleHautGauche);
    Cellule(X + 239, 90, hauteur, {}, TexteMontantRapport(ligne.VRNMois, 0, true), fond, CelluleBasDroite);
    Cellule(X + 328, 90, hauteur, {}, TexteMontantRapport(ligne.RefactureMois, 0, true), fond, CelluleBasDroite);
    // The month's share is taken of the month's amount, and the year's share (below) of the year's
    // amount.
    Cellule(X + 417, 70, hauteur, {}, part(ligne.RefactureMois, ligne.VRNMois), fond, CelluleBasDroite);
    Cellule(X + 486, 90, hauteur, {}, TexteMontantRapport(ligne.VRNCumul, 0, true), fond, CelluleBasDroite);
    Cellule(X + 575, 90, hauteur, {}, TexteMontantRapport(ligne.RefactureCumul, 0, true), fond, CelluleBasDroite);
    Cellule(X + 664, 70, hauteur, {}, part(ligne.RefactureCumul, ligne.VRNCumul), fond, CelluleBasDroite);
}
} // namespace

bool GenererRapportConsolidationPDF(const QString& nomFichier)
{
    // The report is built and drawn inside the callback, on the canvas that EcrireRapportPdf
    // passes in.
    return EcrireRapportPdf(nomFichier, [](TCanevasPdf& pdf) { TRapportConsolidation(pdf).Dessiner(); });
}
