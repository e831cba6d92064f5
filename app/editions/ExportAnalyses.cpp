/*
 * Builds the analysis workbook from the month's expense lines. ConstruireClasseurAnalyses defines
 * the column set once, then creates one TGrilleAnalyse per sheet and hands it to a filler
 * function. Each filler walks the lines, using a sorted copy for grouped sheets, and skips
 * zero-amount lines and lines its filter rejects. It calls OuvrirGroupe, then AjouterLigneFrais,
 * then TotaliserGroupe, so each group's total row sits above its lines and receives its sums when
 * the next group opens or Terminer runs. ExporterAnalysesExcel checks that the file is free and
 * the month index is in range, then saves the whole workbook in one write.
 */
#include "ExportAnalyses.h"

#include "ClasseurXls.h"
#include "CouleursSysteme.h"
#include "Erreurs.h"
#include "ExportGrilleXls.h"
#include "Fichiers.h"
#include "Messages.h"
#include "ReglesListes.h"
#include "ReglesTris.h"

#include <QFileInfo>

#include <array>
#include <functional>
#include <vector>

namespace
{
// The analysis grid's columns. Column 0 holds the outline buttons and is never exported.
enum ColonneAnalyse
{
    ColBoutons,
    ColDate,
    ColInitiales,
    ColClient,
    ColLibelle,
    ColDepense,
    ColNbKm,
    ColTTC,
    ColTVA,
    ColCBPro,
    ColRefacturation,
    ColPiece,
    ColAnalytique,
    ColCommentaire,
    ColNoCompte,
    // NbColonnesAnalyse sizes every per-column array. A new column goes before it, at the same
    // position as its entry in DefinirColonnesAnalyse.
    NbColonnesAnalyse,
};

struct TColonneAnalyse
{
    // Header text written in row 0 of every sheet; empty for the button column.
    QString Titre;
    TColonneGrilleXls Grille;
};
using TColonnesAnalyse = std::array<TColonneAnalyse, NbColonnesAnalyse>;

TColonneAnalyse DefinirColonneAnalyse(const QString& titre, TAlignementXls alignement, bool affichee, int largeur)
{
    // The grid column is built from width, alignment and the shown flag, in that order.
    return {titre, {largeur, alignement, affichee}};
}

/// The 15 columns; a column tied to an option shows when the option is set or every column is asked.
TColonnesAnalyse DefinirColonnesAnalyse(const StructParamApplication& options, bool tout)
{
    using A = TAlignementXls;
    const auto titre = [](const char16_t* t) { return QString::fromUtf16(t); };
    // Entries are indexed by ColonneAnalyse, so their order must follow the enum. Date, Initiales,
    // Client, Dépense, TTC and N° Compte are shown unconditionally.
    TColonnesAnalyse colonnes = {
        DefinirColonneAnalyse(QString(), A::Gauche, true, 25),
        DefinirColonneAnalyse(titre(u"Date"), A::Gauche, true, 70),
        DefinirColonneAnalyse(titre(u"Initiales"), A::Gauche, true, 50),
        DefinirColonneAnalyse(titre(u"Client"), A::Gauche, true, 150),
        DefinirColonneAnalyse(titre(u"Libelle"), A::Gauche, tout || options.AffLibelle, 130),
        DefinirColonneAnalyse(titre(u"Dépense"), A::Gauche, true, 110),
        DefinirColonneAnalyse(titre(u"Nb Km"), A::Droite, tout || options.AffNbKm, 55),
        DefinirColonneAnalyse(titre(u"TTC"), A::Droite, true, 60),
        DefinirColonneAnalyse(titre(u"TVA"), A::Droite, tout || options.AffTVA, 60),
        DefinirColonneAnalyse(titre(u"CB Pro"), A::Centre, tout || options.AffCBPro, 45),
        DefinirColonneAnalyse(titre(u"Refact."), A::Centre, tout || options.AffRefacturation, 45),
        DefinirColonneAnalyse(titre(u"Pièce"), A::Centre, tout || options.AffPiece, 40),
        DefinirColonneAnalyse(titre(u"Analytique"), A::Gauche, tout || options.AffAnalytique, 70),
        DefinirColonneAnalyse(titre(u"Commentaire"), A::Gauche, tout || options.AffCommentaire, 150),
        DefinirColonneAnalyse(titre(u"N° Compte"), A::Gauche, true, 70),
    };
    // Only the button column is cleared here; the CB Pro sheet clears three more columns on its
    // own copy.
    colonnes[ColBoutons].Grille.Exportee = false;
    return colonnes;
}

/// One sheet being filled as the analysis grid was: the title row, then line rows and, on the grouped
/// sheets, a total row above each group's lines.
class TGrilleAnalyse
{
public:
    TGrilleAnalyse(TClasseurXls& classeur, const QString& nom, const TColonnesAnalyse& colonnes)
        : FExport(classeur, nom, Grille(colonnes), ColDate)
    {
        TAspectCelluleXls titre;
        titre.Fond = clGradientInactiveCaption;
        titre.Alignement = TAlignementXls::Centre;
        FAspectTotal.Fond = clMoneyGreen;
        FAspectTotal.Gras = true;
        // A single title style, built on the date column, is used for every title cell.
        const int styleTitre = FExport.Style(ColDate, titre);
        // Plain and total styles are created once per column and cached by column index, so each
        // cell write reuses an existing style.
        for (int c = 0; c < NbColonnesAnalyse; ++c) {
            FStylesLigne[size_t(c)] = FExport.Style(c, {});
            FStylesTotal[size_t(c)] = FExport.Style(c, FAspectTotal);
        }
        FExport.PreparerLigne(0, titre);
        for (int c = 0; c < NbColonnesAnalyse; ++c)
            FExport.EcrireTexte(0, c, colonnes[size_t(c)].Titre, styleTitre);
        // Distances and voucher numbers use the integer-with-thousands format on line rows. In
        // total rows, the distance uses the amount format.
        FStyleKm = FExport.Style(ColNbKm, {}, FormatXls::EntierMilliers);
        FStylePiece = FExport.Style(ColPiece, {}, FormatXls::EntierMilliers);
        for (int c : {ColTTC, ColTVA})
            FStylesMontant[size_t(c)] = FExport.Style(c, {}, FormatXls::Montant);
        for (int c : {ColNbKm, ColTTC, ColTVA})
            FStylesTotalMontant[size_t(c)] = FExport.Style(c, FAspectTotal, FormatXls::Montant);
    }

    // FLigneTotal is -1 while no group is open.
    bool GroupeOuvert() const { return FLigneTotal >= 0; }

    /// A new group: its total row, titled, with sums starting at 0.
    void OuvrirGroupe(const QString& titre)
    {
        FLigneTotal = FLigne++;
        FExport.PreparerLigne(FLigneTotal, FAspectTotal);
        FExport.EcrireTexte(FLigneTotal, ColDate, titre, FStylesTotal[ColDate]);
        FNbKm = 0;
        FTTC = Currency();
        FTVA = Currency();
    }

    /// Closes the open group: its sums in the total row, and the node over the group's rows.
    void TotaliserGroupe()
    {
        if (!GroupeOuvert())
            return;
        // The distance total is written as an amount, with two decimals.
        FExport.EcrireMontant(FLigneTotal, ColNbKm, Currency::DepuisUnites(FNbKm), FStylesTotalMontant[ColNbKm]);
        FExport.EcrireMontant(FLigneTotal, ColTTC, FTTC, FStylesTotalMontant[ColTTC]);
        FExport.EcrireMontant(FLigneTotal, ColTVA, FTVA, FStylesTotalMontant[ColTVA]);
        // In the example above, this passes a span of 5 - 1 = 4: the total row plus its three
        // lines.
        FExport.AjouterNoeud(FLigneTotal, FLigne - FLigneTotal);
        // Resetting to -1 makes a second call harmless, which is why Terminer can total again
        // after a filler has already closed the last group.
        FLigneTotal = -1;
    }

    /// A row for the line, its amounts added to the open group's sums.
    void AjouterLigneFrais(const StructEditionFrais& ligne, bool suffixeVehicule)
    {
        const int r = FLigne++;
        FExport.EcrireTexte(r, ColDate, ligne.Date, FStylesLigne[ColDate]);
        FExport.EcrireTexte(r, ColInitiales, ligne.Initiales, FStylesLigne[ColInitiales]);
        FExport.EcrireTexte(r, ColClient, ligne.Compte, FStylesLigne[ColClient]);
        FExport.EcrireTexte(r, ColLibelle, ligne.Libelle, FStylesLigne[ColLibelle]);
        // For example, Depense "IK" with vehicle model "X" is written as "IK (X)". Without a model
        // the expense is written alone.
        FExport.EcrireTexte(r, ColDepense,
                            suffixeVehicule && !ligne.Vehicule.Modele.isEmpty()
                                ? ligne.Depense + QStringLiteral(" (") + ligne.Vehicule.Modele + QLatin1Char(')')
                                : ligne.Depense,
                            FStylesLigne[ColDepense]);
        // The distance is written even when it is zero, unlike the voucher number below.
        FExport.EcrireNombre(r, ColNbKm, ligne.NbKm, FStyleKm);
        FExport.EcrireMontant(r, ColTTC, ligne.TTC, FStylesMontant[ColTTC]);
        FExport.EcrireMontant(r, ColTVA, ligne.TVA, FStylesMontant[ColTVA]);
        FExport.EcrireTexte(r, ColCBPro, FormaterOuiNon(ligne.CBPro), FStylesLigne[ColCBPro]);
        FExport.EcrireTexte(r, ColRefacturation, FormaterOuiNon(ligne.Refacturation), FStylesLigne[ColRefacturation]);
        // No voucher: an empty cell.
        if (ligne.Piece != 0)
            FExport.EcrireNombre(r, ColPiece, ligne.Piece, FStylePiece);
        FExport.EcrireTexte(r, ColAnalytique, ligne.Analytique, FStylesLigne[ColAnalytique]);
        FExport.EcrireTexte(r, ColCommentaire, ligne.Commentaire, FStylesLigne[ColCommentaire]);
        FExport.EcrireTexte(r, ColNoCompte, ligne.NoCompte, FStylesLigne[ColNoCompte]);
        // Sums also grow on sheets without groups, where they are never written: TotaliserGroupe
        // returns early there, and OuvrirGroupe resets them.
        FNbKm += ligne.NbKm;
        FTTC += ligne.TTC;
        FTVA += ligne.TVA;
    }

    // Must run exactly once, after the last line, or the last group is left without its sums.
    void Terminer()
    {
        TotaliserGroupe();
        FExport.Terminer();
    }

private:
    // Columns are passed to the export in enum order, button column included.
    static std::vector<TColonneGrilleXls> Grille(const TColonnesAnalyse& colonnes)
    {
        std::vector<TColonneGrilleXls> grille;
        for (const TColonneAnalyse& c : colonnes)
            grille.push_back(c.Grille);
        return grille;
    }

    TExportGrilleXls FExport;
    TAspectCelluleXls FAspectTotal;
    std::array<int, NbColonnesAnalyse> FStylesLigne{};
    std::array<int, NbColonnesAnalyse> FStylesTotal{};
    std::array<int, NbColonnesAnalyse> FStylesMontant{};
    std::array<int, NbColonnesAnalyse> FStylesTotalMontant{};
    int FStyleKm = 0;
    int FStylePiece = 0;
    // Row 0 holds the titles, so data starts at row 1.
    int FLigne = 1;
    int FLigneTotal = -1;
    qint64 FNbKm = 0;
    Currency FTTC;
    Currency FTVA;
};

bool LigneAvecMontant(const StructEditionFrais& ligne)
{
    // The comparison is exact: a line whose TTC is zero is dropped from every sheet, whatever its
    // distance or VAT.
    return ligne.TTC != Currency();
}

/// The suffix of a mileage line's vehicle, on every sheet but "Par Dépense".
bool SuffixeVehiculeLigne(const StructEditionFrais& ligne)
{
    return ligne.DepenseIK;
}

/// A sheet of lines in the order given, without groups.
void RemplirFeuilleSimple(TGrilleAnalyse& grille, const ArrayStructEditionFrais& lignes,
                          const std::function<bool(const StructEditionFrais&)>& prise)
{
    // These lines are written in the caller's order, with no total rows.
    for (const StructEditionFrais& ligne : lignes)
        if (LigneAvecMontant(ligne) && prise(ligne))
            grille.AjouterLigneFrais(ligne, SuffixeVehiculeLigne(ligne));
    grille.Terminer();
}

/// How a grouped sheet groups its lines: whether a line belongs to the group that `premiere` opened,
/// the title of that group's total row, and whether a line of the group shows its vehicle.
struct TGroupement
{
    std::function<bool(const StructEditionFrais& premiere, const StructEditionFrais& ligne)> MemeGroupe;
    std::function<QString(const StructEditionFrais& premiere)> Titre;
    // By default, each line's own mileage flag decides whether its vehicle model is shown.
    std::function<bool(const StructEditionFrais& premiere, const StructEditionFrais& ligne)> SuffixeVehicule =
        [](const StructEditionFrais&, const StructEditionFrais& ligne) { return SuffixeVehiculeLigne(ligne); };
};

/// A grouped sheet: the sorted lines taken, a total row opening each group.
void RemplirFeuilleGroupee(TGrilleAnalyse& grille, const ArrayStructEditionFrais& triees,
                           const std::function<bool(const StructEditionFrais&)>& prise, const TGroupement& groupement)
{
    // premiere points into `triees` and stays valid for the whole loop.
    const StructEditionFrais* premiere = nullptr;
    for (const StructEditionFrais& ligne : triees) {
        if (!LigneAvecMontant(ligne) || !prise(ligne))
            continue;
        // Groups are cut by comparing each line with the group's first line, so only a sort that
        // brings equal keys together yields one group per key. For example, clients A, B, A would
        // give three groups.
        if (!premiere || !groupement.MemeGroupe(*premiere, ligne)) {
            grille.TotaliserGroupe();
            premiere = &ligne;
            // The title is taken from the line that opens the group.
            grille.OuvrirGroupe(groupement.Titre(ligne));
        }
        grille.AjouterLigneFrais(ligne, groupement.SuffixeVehicule(*premiere, ligne));
    }
    grille.Terminer();
}

bool Toutes(const StructEditionFrais&)
{
    return true;
}

// Clients are compared case-insensitively, so "dupont" and "Dupont" share a group, titled from
// whichever comes first. Used by both "Par Client" and "A Refacturer".
const TGroupement ParClient = {
    [](const StructEditionFrais& p, const StructEditionFrais& l) { return TexteEgalSansCasse(p.Compte, l.Compte); },
    [](const StructEditionFrais& p) { return QStringLiteral("Total ") + p.Compte; },
};

/// A grouped sheet of every line, in the order of a sort run on a copy.
void RemplirFeuilleTriee(TGrilleAnalyse& grille, const ArrayStructEditionFrais& lignes,
                         void (*trier)(ArrayStructEditionFrais&), const TGroupement& groupement)
{
    // The sort runs on a copy, so the caller's list keeps its order for the other sheets.
    ArrayStructEditionFrais triees = lignes;
    trier(triees);
    RemplirFeuilleGroupee(grille, triees, Toutes, groupement);
}

void RemplirFeuilleSynthese(TGrilleAnalyse& grille, const ArrayStructEditionFrais& lignes)
{
    RemplirFeuilleSimple(grille, lignes, Toutes);
}

/// `parClient`: the month's lines sorted by client (TrierEditionParClientGroupes).
void RemplirFeuilleParClient(TGrilleAnalyse& grille, const ArrayStructEditionFrais& parClient)
{
    RemplirFeuilleGroupee(grille, parClient, Toutes, ParClient);
}

void RemplirFeuilleParDepense(TGrilleAnalyse& grille, const ArrayStructEditionFrais& lignes)
{
    // A group opened by a mileage line takes every mileage line, and only its lines show their vehicle.
    const TGroupement parDepense = {
        [](const StructEditionFrais& p, const StructEditionFrais& l) {
            // All mileage lines fall into one group even when their Depense texts differ, and the
            // group's title uses the first mileage line's text.
            return TexteEgalSansCasse(p.Depense, l.Depense) || (p.DepenseIK && l.DepenseIK);
        },
        [](const StructEditionFrais& p) { return QStringLiteral("Total ") + p.Depense; },
        [](const StructEditionFrais& p, const StructEditionFrais&) { return p.DepenseIK; },
    };
    RemplirFeuilleTriee(grille, lignes, TrierEditionParDepenseGroupes, parDepense);
}

void RemplirFeuilleCBPro(TGrilleAnalyse& grille, const ArrayStructEditionFrais& lignes)
{
    // Only company-card lines are kept, in their original order, with no groups.
    RemplirFeuilleSimple(grille, lignes, [](const StructEditionFrais& l) { return l.CBPro; });
}

/// `parClient`: the month's lines sorted by client (TrierEditionParClientGroupes).
void RemplirFeuilleARefacturer(TGrilleAnalyse& grille, const ArrayStructEditionFrais& parClient)
{
    // Only re-invoiced lines are kept, grouped by client in the shared client order.
    RemplirFeuilleGroupee(
        grille, parClient, [](const StructEditionFrais& l) { return l.Refacturation; }, ParClient);
}

void RemplirFeuilleParAnalytique(TGrilleAnalyse& grille, const ArrayStructEditionFrais& lignes)
{
    const TGroupement parAnalytique = {
        [](const StructEditionFrais& p, const StructEditionFrais& l) {
            return TexteEgalSansCasse(p.Analytique, l.Analytique);
        },
        [](const StructEditionFrais& p) { return QStringLiteral("Total ") + p.Analytique; },
    };
    RemplirFeuilleTriee(grille, lignes, TrierEditionParAnalytique, parAnalytique);
}

void RemplirFeuilleParDeplacement(TGrilleAnalyse& grille, const ArrayStructEditionFrais& lignes)
{
    const TGroupement parDeplacement = {
        [](const StructEditionFrais& p, const StructEditionFrais& l) {
            // A trip is a run of lines with the same date, client and label, compared
            // case-insensitively.
            return TexteEgalSansCasse(p.Date, l.Date) && TexteEgalSansCasse(p.Compte, l.Compte) &&
                   TexteEgalSansCasse(p.Libelle, l.Libelle);
        },
        [](const StructEditionFrais& p) {
            // For date D, client C and label L the title is "Total - D - C - L". An empty label
            // drops the last " - L" part.
            QString titre = QStringLiteral("Total - ") + p.Date + QStringLiteral(" - ") + p.Compte;
            if (!p.Libelle.isEmpty())
                titre += QStringLiteral(" - ") + p.Libelle;
            return titre;
        },
    };
    RemplirFeuilleTriee(grille, lignes, TrierEditionParDeplacement, parDeplacement);
}
} // namespace

void ConstruireClasseurAnalyses(TClasseurXls& classeur, const ArrayStructEditionFrais& lignes,
                                const StructParamApplication& options, bool toutesColonnes)
{
    // Computed once; only the CB Pro sheet works on a modified copy.
    const TColonnesAnalyse colonnes = DefinirColonnesAnalyse(options, toutesColonnes);
    const auto feuille = [&](const char16_t* nom, void (*remplir)(TGrilleAnalyse&, const ArrayStructEditionFrais&),
                             const TColonnesAnalyse& colonnesFeuille, const ArrayStructEditionFrais& lignesFeuille) {
        // Each sheet gets its own TGrilleAnalyse, which lives only while its filler runs. Every
        // filler ends with Terminer.
        TGrilleAnalyse grille(classeur, QString::fromUtf16(nom), colonnesFeuille);
        remplir(grille, lignesFeuille);
    };
    // "Par Client" and "A Refacturer" walk the same order: the lines are sorted by client once.
    ArrayStructEditionFrais parClient = lignes;
    TrierEditionParClientGroupes(parClient);
    // Sheets appear in the order of these calls. Synthèse, Par Client, Par Dépense and Par
    // Déplacement are always built; the other three depend on their option or on `toutesColonnes`.
    feuille(u"Synthèse", RemplirFeuilleSynthese, colonnes, lignes);
    feuille(u"Par Client", RemplirFeuilleParClient, colonnes, parClient);
    feuille(u"Par Dépense", RemplirFeuilleParDepense, colonnes, lignes);
    if (toutesColonnes || options.AffCBPro) {
        // The company-card lines never show their distance, re-invoicing or analytic code.
        TColonnesAnalyse cbPro = colonnes;
        // These three columns are switched off for the CB Pro sheet only, whatever the options
        // say.
        for (int c : {ColNbKm, ColRefacturation, ColAnalytique})
            cbPro[size_t(c)].Grille.Exportee = false;
        feuille(u"CB Pro", RemplirFeuilleCBPro, cbPro, lignes);
    }
    if (toutesColonnes || options.AffRefacturation)
        feuille(u"A Refacturer", RemplirFeuilleARefacturer, colonnes, parClient);
    if (toutesColonnes || options.AffAnalytique)
        feuille(u"Par Analytique", RemplirFeuilleParAnalytique, colonnes, lignes);
    feuille(u"Par Déplacement", RemplirFeuilleParDeplacement, colonnes, lignes);
}

bool ExporterAnalysesExcel(const QString& nomFichier, bool toutesColonnes)
{
    // A workbook that another opening holds is left alone.
    if (QFileInfo(nomFichier).isFile() && !VerifierFichierLibre(nomFichier, true))
        return false;
    try {
        // The month is checked before it is used as an index into TabVornelle, so a value outside
        // 0 to 11 throws instead of reading out of range.
        if (InfosTc.MoisEnCours < 0 || InfosTc.MoisEnCours > 11)
            throw EErreurIntervalle(QStringLiteral("Mois d'édition %1 hors de 0 à 11.").arg(InfosTc.MoisEnCours));
        TClasseurXls classeur;
        ConstruireClasseurAnalyses(classeur, InfosTc.TabVornelle[size_t(InfosTc.MoisEnCours)], Infos.Application,
                                   toutesColonnes);
        // The workbook is saved only after every sheet has been built. An EErreur thrown while
        // building skips the save, so the existing file is untouched.
        return classeur.Enregistrer(nomFichier);
    } catch (const EErreur& e) {
        AfficherErreur(e.Message());
    }
    return false;
}
