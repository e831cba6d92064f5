/*
 * Draws the monthly expense report on landscape pages: a header with the company, the employee,
 * the period and the personal vehicles, then the month's rows in stored order as a table, then the
 * summary boxes, and, when the option is set, the accounting entry on portrait pages.
 * TEditionFrais picks its columns once from the display options when it is built. Dessiner then
 * draws the header, the table and the boxes in that order, because the table fills the three
 * running totals that the Synthèse and Récapitulatif boxes read. The canvas is only borrowed:
 * GenererFraisPDF owns it and turns any exception into an error message and false.
 */
#include "EditionFrais.h"

#include "Def.h"
#include "EditionEcritures.h"
#include "EditionPdf.h"
#include "Fichiers.h"
#include "Formatage.h"
#include "Messages.h"
#include "Nombres.h"
#include "ReglesListes.h"

#include <QFileInfo>

#include <functional>

namespace
{
// A line takes 18 pixels; the next one starts 17 lower (neighbouring rows share their border).
constexpr int PasLigne = HauteurLigneTableau - 1;
// Width of each box under the table: Synthèse, Visa administratif, Récapitulatif and Catégorie de
// dépenses.
constexpr int LargeurBoite = 400;

// One column of the expense table.
struct TColonne
{
    QString Titre;
    int Largeur = 0;       ///< without the extra width of the flexible columns
    bool Flexible = false; ///< Client, Libellé and Dépense share the remaining width
    int Alignement = CelluleHautGauche;
    std::function<QString(const StructEditionFrais&)> Texte;
    bool Piece = false; ///< the last column advances by its whole width (45), not one less
};

// Zero and negative values give an empty cell; used for kilometres and voucher numbers.
QString TexteEntierPositif(Integer valeur)
{
    return valeur > 0 ? QString::number(valeur) : QString();
}

// The monthly report being drawn: its canvas, its page and the running totals of the drawn lines.
class TEditionFrais
{
public:
    // W and H are the landscape page size; the columns are chosen once here, so the options read
    // at this point hold for the whole drawing.
    explicit TEditionFrais(TCanevasPdf& pdf) : FPdf(pdf), W(LargeurA4Paysage()), H(HauteurA4Paysage())
    {
        ChoisirColonnes();
    }

    void Dessiner();

private:
    TCanevasPdf& FPdf;
    const int W;
    const int H;
    QList<TColonne> FColonnes;
    int E = 0; // extra width of each flexible column
    Currency FTotalTTC;
    Currency FTotalTVA;
    Currency FTotalCBPro;

    const StructParamApplication& Options() const { return Infos.Application; }
    int LargeurColonne(const TColonne& c) const { return c.Largeur + (c.Flexible ? E : 0); }
    int AvanceColonne(const TColonne& c) const { return c.Piece ? c.Largeur : LargeurColonne(c) - 1; }
    int LargeurComplement() const;

    void ChoisirColonnes();
    void DessinerEntete(int& hautBloc, int& basBloc);
    void EditerTableauFrais(int x, int& y);
    void EditerEnteteTableau(int x, int y);
    /// One line, with its extra text and that text's number of lines (TexteComplementaire).
    void EditerLigneFrais(int x, int& y, const QColor& fond, const StructEditionFrais& ligne, const QString& texte,
                          int n);
    void TexteComplementaire(const StructEditionFrais& ligne, QString& texte, int& nombreLignes) const;
    void DessinerBoites(int& y);
    void EditerCategoriesDepenses(int x, int& y);
    void LigneBoite(int x, int& y, const QString& libelle, const QString& valeur);
};

void TEditionFrais::ChoisirColonnes()
{
    const StructParamApplication& o = Options();
    // Columns are appended in display order, each only when its option is set; Date, Client,
    // Dépense and TTC are always present.
    const auto ajouter = [&](bool affiche, const QString& titre, int largeur, bool flexible, int alignement,
                             std::function<QString(const StructEditionFrais&)> texte, bool piece = false) {
        if (affiche)
            FColonnes.append(TColonne{titre, largeur, flexible, alignement, std::move(texte), piece});
    };
    ajouter(true, QStringLiteral("Date"), 80, false, CelluleCentre, [](const auto& l) { return l.Date; });
    ajouter(true, QStringLiteral("Client"), 150, true, CelluleHautGauche, [](const auto& l) { return l.Compte; });
    ajouter(o.AffLibelle, QString::fromUtf16(u"Libellé"), 130, true, CelluleHautGauche,
            [](const auto& l) { return l.Libelle; });
    ajouter(true, QString::fromUtf16(u"Dépense"), 110, true, CelluleHautGauche, [](const auto& l) {
        // A mileage row names the vehicle model in brackets after the expense.
        return l.DepenseIK ? l.Depense + QStringLiteral(" (") + l.Vehicule.Modele + QStringLiteral(")") : l.Depense;
    });
    ajouter(o.AffNbKm, QStringLiteral("Nb Km"), 55, false, CelluleBasDroite,
            [](const auto& l) { return TexteEntierPositif(l.NbKm); });
    ajouter(true, QStringLiteral("TTC"), 65, false, CelluleBasDroite,
            [](const auto& l) { return FormaterMontant(l.TTC); });
    ajouter(o.AffTVA, QStringLiteral("TVA"), 65, false, CelluleBasDroite,
            [](const auto& l) { return l.TVA == Currency() ? QString() : FormaterMontant(l.TVA); });
    ajouter(o.AffCBPro, QStringLiteral("CB Pro"), 50, false, CelluleCentre,
            [](const auto& l) { return FormaterOuiNon(l.CBPro); });
    ajouter(o.AffRefacturation, QStringLiteral("Refact"), 50, false, CelluleCentre,
            [](const auto& l) { return FormaterOuiNon(l.Refacturation); });
    ajouter(o.AffAnalytique, QStringLiteral("Analytique"), 75, false, CelluleHautGauche,
            [](const auto& l) { return l.Analytique; });
    ajouter(
        o.AffPiece, QString::fromUtf16(u"Pièce"), 45, false, CelluleCentre,
        [](const auto& l) { return TexteEntierPositif(l.Piece); }, true);

    // The fixed width counts each column's advance; the flexible columns share what is left.
    int fixe = 0;
    int flexibles = 0;
    for (const TColonne& c : FColonnes) {
        fixe += c.Piece ? c.Largeur : c.Largeur - 1;
        flexibles += c.Flexible ? 1 : 0;
    }
    // Client and Dépense are always shown, so flexibles is at least 2 and never zero. With every
    // column shown, fixe is 79+149+129+109+54+64+64+49+49+74+45 = 865, and each of the three
    // flexible columns gets (W − 915) / 3, rounded, added to its width.
    E = int(ArrondirEntier64(static_cast<long double>(W - 50 - fixe) / flexibles));
}

int TEditionFrais::LargeurComplement() const
{
    int largeur = 0;
    // Starts at 1: the extra-text cell spans every column after the first, and the first column is
    // drawn tall beside it.
    for (qsizetype i = 1; i < FColonnes.size(); ++i)
        largeur += AvanceColonne(FColonnes[i]);
    return largeur;
}

void TEditionFrais::Dessiner()
{
    // The pen colour is set once for all borders; header, table and boxes must come in this order
    // because the boxes read the totals that the table sums.
    FPdf.DebuterDocument();
    FPdf.DebuterPage(W, H);
    InitialiserPolice(FPdf);
    FPdf.DefinirCouleurCrayon(CouleurBordure);

    int hautBloc = 0;
    int basBloc = 0;
    DessinerEntete(hautBloc, basBloc);

    int y = basBloc;
    EditerTableauFrais(MargePage, y);
    DessinerBoites(y);

    int largeur = W;
    int hauteur = H;
    // With the option, the landscape page is closed with its footer and the entry continues on
    // portrait pages, so the final footer below uses the portrait size.
    if (Options().AjoutEcritureComptableEnPDF) {
        DessinerPiedPage(FPdf, y, W, H, MargePage);
        FPdf.TerminerPage();
        largeur = LargeurA4Portrait();
        hauteur = HauteurA4Portrait();
        FPdf.DebuterPage(largeur, hauteur);
        InitialiserPolice(FPdf);
        y = 25;
        EditerEcritureComptable(FPdf, MargePage, y, largeur, hauteur);
    }
    DessinerPiedPage(FPdf, y, largeur, hauteur, MargePage);
    FPdf.TerminerPage();
    FPdf.TerminerDocument();
}

void TEditionFrais::DessinerEntete(int& hautBloc, int& basBloc)
{
    // Title and note reference, centred on the page.
    int y = 25;
    // Centre of the page, rounded. The title and the note reference both centre there, and passing
    // the same y to each call stacks the reference under the title.
    const int milieu = int(ArrondirEntier64(W / 2.0L));
    FPdf.DefinirTaillePolice(16);
    FPdf.DefinirCouleurPolice(CouleurTitre);
    DessinerTexte(FPdf, milieu, y, QStringLiteral("Vornelle"), AlignementCentre, fsGras);
    FPdf.DefinirCouleurPolice(Qt::black);
    FPdf.DefinirTaillePolice(8);
    DessinerTexte(FPdf, milieu, y, LireReferenceNote(), AlignementCentre, {});

    // Company, then employee, on the left.
    y = 25;
    const StructParamEntreprise& entreprise = Infos.Entreprise;
    FPdf.DefinirTaillePolice(9);
    DessinerTexte(FPdf, 25, y, entreprise.RaisonSociale, AlignementGauche, fsGras);
    FPdf.DefinirTaillePolice(8);
    DessinerTexte(FPdf, 25, y, entreprise.Adresse1, AlignementGauche, {});
    DessinerTexte(FPdf, 25, y, entreprise.Adresse2, AlignementGauche, {});
    DessinerTexte(FPdf, 25, y, entreprise.CodePostal + QStringLiteral(" ") + entreprise.Ville, AlignementGauche, {});
    y += 10;
    // hautBloc marks the top of the employee block; the vehicle list on the right starts at the
    // same height.
    hautBloc = y;
    DessinerTexte(FPdf, 25, y, QString::fromUtf16(u"Employé"), AlignementGauche, fsSouligne);
    y += 2;
    DessinerTexte(FPdf, 25, y, QStringLiteral("Nom : ") + Infos.Salarie.Nom, AlignementGauche, {});
    DessinerTexte(FPdf, 25, y, QStringLiteral("Fonction : ") + Infos.Salarie.Fonction, AlignementGauche, {});
    basBloc = y + 10;

    // Period and the employee's own vehicles, on the right.
    y = 25;
    FPdf.DefinirTaillePolice(9);
    DessinerTexte(FPdf, W - 35, y,
                  QString::fromUtf16(u"Période : ") + FormaterLibelleMois(InfosTc.MoisEnCours, InfosTc.AnneeEnCours),
                  AlignementDroite, fsGras);
    FPdf.DefinirTaillePolice(8);
    // Only the first two vehicles are read, and only those marked personal are listed.
    const StructParamVehicule* vehicules[] = {&Infos.Vehicules[0], &Infos.Vehicules[1]};
    if (vehicules[0]->VehiculePersonnel || vehicules[1]->VehiculePersonnel) {
        y = hautBloc;
        DessinerTexte(FPdf, W - 25, y, QString::fromUtf16(u"Véhicule(s)"), AlignementDroite, fsSouligne);
        y += 2;
        for (const StructParamVehicule* v : vehicules) {
            if (!v->VehiculePersonnel)
                continue;
            // The horsepower shown is NbCV plus one, followed by the mileage rate in euros.
            const QString texte = v->Modele + QStringLiteral(" (") + QString::number(v->NbCV + 1) +
                                  QStringLiteral("CV) : Taux IK = ") +
                                  FormaterNombreMasque(QString(), false, v->TauxKm) + QString::fromUtf16(u" €");
            DessinerTexte(FPdf, W - 25, y, texte, AlignementDroite, {});
        }
        // The header ends 10 below whichever block, employee or vehicles, reaches lower.
        if (y > basBloc - 10)
            basBloc = y + 10;
    }
}

void TEditionFrais::EditerTableauFrais(int x, int& y)
{
    EditerEnteteTableau(x, y);
    y += HauteurEnteteTableau - 1;
    // The totals are reset here, so they hold only the rows drawn by this table.
    FTotalTTC = FTotalTVA = FTotalCBPro = Currency();
    const ArrayStructEditionFrais& lignes = InfosTc.TabVornelle.at(std::size_t(InfosTc.MoisEnCours));
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const StructEditionFrais& ligne = lignes[i];
        QString texte;
        int n = 0;
        TexteComplementaire(ligne, texte, n);
        // The room test is made for every line, also one that is not drawn.
        if (y + HauteurLigneTableau + PasLigne * n > H - MargePage) {
            NouvellePage(FPdf, y, W, H, MargePage);
            EditerEnteteTableau(x, y);
            y += HauteurEnteteTableau - 1;
        }
        // The stripe colour follows the row's index in the month, counted over skipped rows too.
        const QColor fond = i % 2 == 0 ? CouleurLignePaire : CouleurLigneImpaire;
        // Rows with a zero amount including VAT are neither drawn nor counted in the totals.
        if (ligne.TTC == Currency())
            continue;
        EditerLigneFrais(x, y, fond, ligne, texte, n);
        FTotalTTC += ligne.TTC;
        FTotalTVA += ligne.TVA;
        if (ligne.CBPro)
            FTotalCBPro += ligne.TTC;
        // This step is for the line itself; EditerLigneFrais has already moved y over any extra
        // text lines.
        y += PasLigne;
    }
    FPdf.DefinirCouleurPinceau(Qt::white);
}

void TEditionFrais::EditerEnteteTableau(int x, int y)
{
    FPdf.DefinirTaillePolice(8);
    for (const TColonne& c : FColonnes) {
        DessinerCellule(FPdf, x, y, LargeurColonne(c), HauteurEnteteTableau, fsGras, c.Titre, CouleurEntete, Qt::black,
                        CelluleCentre);
        x += LargeurColonne(c) - 1;
    }
}

void TEditionFrais::EditerLigneFrais(int x, int& y, const QColor& fond, const StructEditionFrais& ligne,
                                     const QString& texte, int n)
{
    int gauche = x;
    for (qsizetype i = 0; i < FColonnes.size(); ++i) {
        const TColonne& c = FColonnes[i];
        // The first column is drawn tall enough to cover the extra text lines as well: with n = 2
        // its height is 18 + 2 × 17 = 52.
        const int hauteur = i == 0 ? HauteurLigneTableau + PasLigne * n : HauteurLigneTableau;
        DessinerCellule(FPdf, gauche, y, LargeurColonne(c), hauteur, {}, c.Texte(ligne), fond, Qt::black, c.Alignement);
        gauche += LargeurColonne(c) - 1;
    }
    // Trace with n = 2 and the line's top at y0: the text cell starts at y0 + 17 with height 35
    // and ends at y0 + 52, like the first column. y is left at y0 + 34, and the caller's step puts
    // the next line at y0 + 51, sharing that bottom border.
    if (!texte.isEmpty()) {
        y += PasLigne;
        DessinerCellule(FPdf, x + LargeurColonne(FColonnes[0]) - 1, y, LargeurComplement(), PasLigne * n + 1, {}, texte,
                        fond, Qt::black, CelluleHautGauche);
        y += PasLigne * (n - 1);
    }
}

void TEditionFrais::TexteComplementaire(const StructEditionFrais& ligne, QString& texte, int& nombreLignes) const
{
    // The text joins a mileage row's addresses and the comment, with " - " between them when both
    // are shown; nombreLignes stays 0 only when there is no text.
    texte.clear();
    nombreLignes = 0;
    if (ligne.DepenseIK && Options().AfficherAdresseComplete) {
        texte = QString::fromUtf16(u"Départ : ") + ligne.AdresseDepart + QStringLiteral(" - Destination : ") +
                ligne.AdresseDestination;
        nombreLignes = 1;
    }
    if (Options().AffCommentaire && !ligne.Commentaire.isEmpty()) {
        if (!texte.isEmpty())
            texte += QStringLiteral(" - ");
        texte += QStringLiteral("Commentaire : ") + ligne.Commentaire;
        nombreLignes = 1;
    }
    if (nombreLignes == 0)
        return;
    const long double largeur = FPdf.LargeurTexte(texte);
    // A rough count first: lines are added until the text's width per line fits in W − 130. For
    // example, a text 2.5 times that width gives 3 lines.
    while (largeur / nombreLignes > W - 50 - 80)
        ++nombreLignes;
    // The estimate above ignores where words break: the text as wrapped in its cell decides when
    // it needs more lines, so that it is never cut.
    nombreLignes = qMax(nombreLignes, FPdf.NombreLignesTexte(texte, LargeurComplement() - 2));
}

void TEditionFrais::LigneBoite(int x, int& y, const QString& libelle, const QString& valeur)
{
    // The value is drawn from a copy of y, so only the label's call moves y on, and both sit on
    // the same line.
    int yValeur = y;
    DessinerTexte(FPdf, x + LargeurBoite - 3, yValeur, valeur, AlignementDroite, {});
    DessinerTexte(FPdf, x + 2, y, libelle, AlignementGauche, {});
}

void TEditionFrais::DessinerBoites(int& y)
{
    // Room needed for the boxes: 75, plus 75 when kilometres or refacturation are shown, plus 20,
    // plus 18 per top-level category, never under 88. For example, kilometres shown and four
    // top-level categories give 75 + 75 + 20 + 72 = 242.
    int besoin = 75;
    if (Options().AffNbKm || Options().AffRefacturation)
        besoin += 75;
    besoin += 20;
    for (const StructTcCumulDepense& cumul : InfosTc.TabCumul)
        besoin += cumul.Niveau == 0 ? HauteurLigneTableau : 0;
    besoin = qMax(besoin, 88);
    // Without room the boxes start on a new page; otherwise they sit 20 below the table.
    if (y + besoin > H - MargePage)
        NouvellePage(FPdf, y, W, H, MargePage);
    else
        y += 20;
    const int haut = y;

    // "Synthèse": the employee's signature and the four amounts.
    int x = MargePage;
    DessinerCellule(FPdf, x, haut, LargeurBoite, HauteurEnteteTableau, fsGras, QString::fromUtf16(u"Synthèse"),
                    CouleurEntete, Qt::black, CelluleHautGauche);
    y = haut + HauteurEnteteTableau - 1;
    // The signature cell spans the four value rows: 18 + 3 × 17 = 69 = 4 × 18 − 3.
    DessinerCellule(FPdf, x, y, 325, 4 * HauteurLigneTableau - 3, {}, QString::fromUtf16(u"Visa du salarié :"),
                    Qt::white, Qt::black, CelluleHautGauche);
    Currency acompte;
    // The advance is read from the open note only when its index is in range; otherwise it stays
    // zero.
    if (Infos.NoteEnCours >= 0 && Infos.NoteEnCours < Infos.TabVornelle.size())
        acompte = Infos.TabVornelle[Infos.NoteEnCours].AcompteRecu;
    struct TValeur
    {
        QString Libelle;
        QString Montant;
        TStylesPolice Style;
        QColor Fond;
    };
    const bool cbPro = Options().AffCBPro;
    // When that column is hidden, the CB Pro row keeps its place as an empty cell, and the balance
    // subtracts the company-card total in both cases. For example, 500 TTC, 120 paid by card and
    // 100 advanced leave 280 to pay.
    const TValeur valeurs[] = {
        {QStringLiteral("Total des frais TTC"), FormaterMontantUniteCentimes(false, FTotalTTC), {}, CouleurValeur},
        {cbPro ? QString::fromUtf16(u"Total réglé par CB Pro") : QString(),
         cbPro ? FormaterMontantUniteCentimes(false, FTotalCBPro) : QString(),
         {},
         CouleurValeur},
        {QString::fromUtf16(u"Acompte versé"), FormaterMontantUniteCentimes(false, acompte), {}, CouleurValeur},
        {QString::fromUtf16(u"Solde à payer"), FormaterMontantUniteCentimes(false, FTotalTTC - FTotalCBPro - acompte),
         fsItalique, CouleurSolde},
    };
    int yCellule = y;
    for (const TValeur& v : valeurs) {
        DessinerCellule(FPdf, x + 324, yCellule, 76, HauteurLigneTableau, v.Style, v.Montant, v.Fond, Qt::black,
                        CelluleBasDroite);
        // Each label is drawn 2 below its cell's top, right-aligned just left of the value cell.
        int yLibelle = yCellule + 2;
        if (!v.Libelle.isEmpty())
            DessinerTexte(FPdf, x + 324 - 3, yLibelle, v.Libelle, AlignementDroite, v.Style);
        yCellule += PasLigne;
    }
    // Back to the last value cell's bottom border (its top plus 17), then a gap of 20 before the
    // next box.
    y = yCellule - PasLigne + HauteurLigneTableau - 1 + 20;

    // "Visa administratif": three lines to fill in by hand.
    DessinerCellule(FPdf, x, y, LargeurBoite, HauteurEnteteTableau, fsGras, QStringLiteral("Visa administratif"),
                    CouleurEntete, Qt::black, CelluleHautGauche);
    int cadre = y + HauteurEnteteTableau - 1;
    y = cadre + 2;
    DessinerTexte(FPdf, 27, y, QString::fromUtf16(u"Mode de réglement :"), AlignementGauche, {});
    DessinerTexte(FPdf, 27, y, QString::fromUtf16(u"Date de réglement :"), AlignementGauche, {});
    DessinerTexte(FPdf, 27, y, QStringLiteral("Banque :"), AlignementGauche, {});
    // The frame is drawn after the three lines, with a height equal to how far they moved y.
    DessinerCellule(FPdf, x, cadre, LargeurBoite, y - cadre, {}, QString(), Qt::white, Qt::black, CelluleHautGauche);

    // "Récapitulatif" on the right, level with "Synthèse".
    x = W - MargePage - LargeurBoite;
    y = haut;
    DessinerCellule(FPdf, x, y, LargeurBoite, HauteurEnteteTableau, fsGras, QString::fromUtf16(u"Récapitulatif"),
                    CouleurEntete, Qt::black, CelluleHautGauche);
    cadre = y + HauteurEnteteTableau - 1;
    y = cadre + 2;
    LigneBoite(x, y, QStringLiteral("Total HT"), FormaterMontantUniteCentimes(false, FTotalTTC - FTotalTVA));
    LigneBoite(x, y, QStringLiteral("Total TVA"), FormaterMontantUniteCentimes(false, FTotalTVA));
    if (Options().AffNbKm)
        LigneBoite(x, y, QString::fromUtf16(u"Nb Kilomètres parcourus"),
                   QString::number(InfosTc.TotalNbKm[0]) + QStringLiteral(" Km"));
    if (Options().AffRefacturation) {
        // Share of the refacturable costs among all costs, from the first entry of each total; it
        // is shown in the label with a "%" suffix.
        const long double pourcentage = CalculerPourcentage(InfosTc.TotalRefacturation[0], InfosTc.TotalFrais[0], true);
        LigneBoite(x, y,
                   QString::fromUtf16(u"Frais à refacturer (") +
                       FormaterTauxSuffixe(QStringLiteral("%"), false, pourcentage) + QStringLiteral(")"),
                   FormaterMontantUniteCentimes(false, InfosTc.TotalRefacturation[0]));
    }
    DessinerCellule(FPdf, x, cadre, LargeurBoite, y - cadre, {}, QString(), Qt::white, Qt::black, CelluleHautGauche);
    y += 20;

    // Catégorie de dépenses sits 20 below the Récapitulatif, in the same right-hand column.
    EditerCategoriesDepenses(x, y);
}

void TEditionFrais::EditerCategoriesDepenses(int x, int& y)
{
    DessinerCellule(FPdf, x, y, LargeurBoite, HauteurEnteteTableau, fsGras,
                    QString::fromUtf16(u"Catégorie de dépenses"), CouleurEntete, Qt::black, CelluleHautGauche);
    const int cadre = y + HauteurEnteteTableau - 1;
    y = cadre + 2;
    for (const StructTcCumulDepense& cumul : InfosTc.TabCumul)
        if (cumul.Niveau == 0)
            LigneBoite(x, y, cumul.Libelle, FormaterMontantUniteCentimes(false, cumul.TotalCumul[0]));
    // Two frames, 300 and 101 wide, share the border at x + 299 and make 400 = LargeurBoite
    // together: labels on the left, amounts on the right.
    DessinerCellule(FPdf, x, cadre, 300, y - cadre, {}, QString(), Qt::white, Qt::black, CelluleHautGauche);
    DessinerCellule(FPdf, x + 299, cadre, 101, y - cadre, {}, QString(), Qt::white, Qt::black, CelluleHautGauche);
}
} // namespace

bool GenererFraisPDF(const QString& nomFichier)
{
    // An existing file that another opening holds gives the in-use warning and is left alone.
    if (QFileInfo(nomFichier).isFile() && !VerifierFichierLibre(nomFichier, true))
        return false;
    try {
        TCanevasPdf pdf(nomFichier);
        // The canvas lives until the end of the try block; any exception while drawing is shown as
        // a PDF error and gives false.
        TEditionFrais(pdf).Dessiner();
        return true;
    } catch (const std::exception& e) {
        AfficherErreurPdf(e);
        return false;
    }
}
