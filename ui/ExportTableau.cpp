#include "ExportTableau.h"

#include "ClasseurXls.h"
#include "CouleursSysteme.h"
#include "Erreurs.h"
#include "ExportGrilleXls.h"
#include "Fichiers.h"
#include "Messages.h"
#include "Nombres.h"
#include "ParametresRegionaux.h"
#include "TableauSaisie.h"

#include <QFont>
#include <QStandardPaths>

#include <optional>

namespace
{
TAlignementXls AlignementXls(Qt::Alignment alignement)
{
    if (alignement & Qt::AlignRight)
        return TAlignementXls::Droite;
    if (alignement & Qt::AlignHCenter)
        return TAlignementXls::Centre;
    if (alignement & Qt::AlignLeft)
        return TAlignementXls::Gauche;
    return TAlignementXls::Standard;
}

/// A number as a cell of the grid shows it: its value and the spreadsheet format that shows it alike.
struct TNombreAffiche
{
    double Valeur = 0;
    QString Format;
};

/// The number that a cell of an amount, whole number or real column shows, when its text is one:
/// thousands separators of the regional settings, their decimal separator, a "+" before a value above 0.
std::optional<TNombreAffiche> NombreAffiche(const QString& texte, TTypeColonne type)
{
    if (type != TTypeColonne::Montant && type != TTypeColonne::Entier && type != TTypeColonne::Reel)
        return std::nullopt;
    const QString chiffres = SupprimerSeparateurMilliers(texte).trimmed();
    if (chiffres.isEmpty())
        return std::nullopt;
    const QChar decimal = ParametresRegionaux().SeparateurDecimal;
    TNombreAffiche nombre;
    if (type == TTypeColonne::Reel) {
        long double valeur = 0;
        if (!AnalyserReel(chiffres, decimal, valeur))
            return std::nullopt;
        nombre.Valeur = double(valeur);
    } else {
        Currency montant;
        if (!AnalyserMontant(chiffres, decimal, montant))
            return std::nullopt;
        nombre.Valeur = double(montant.DixMilliemes()) / double(Currency::Echelle);
    }
    // The grid's masks: ",0.00" and ",0" group thousands, "0.00" does not; the decimals as shown.
    QString format = type == TTypeColonne::Reel ? QStringLiteral("0") : QStringLiteral("#,##0");
    const qsizetype point = chiffres.indexOf(decimal);
    const qsizetype decimales = point < 0 ? 0 : chiffres.size() - point - 1;
    if (decimales > 0)
        format += QLatin1Char('.') + QString(decimales, QLatin1Char('0'));
    // A "+" written before the positive values, never before 0.
    if (chiffres.startsWith(QLatin1Char('+')))
        format = QLatin1Char('+') + format + QStringLiteral(";-") + format + QLatin1Char(';') + format;
    nombre.Format = format;
    return nombre;
}

/// The look of a cell as the grid paints it: data cells ask the model (row and column colours, fonts,
/// the owner's colour event); the title row, the fixed column and the footer are fixed cells.
TAspectCelluleXls AspectCellule(TTableauSaisie& grille, int col, int ligne)
{
    TAspectCelluleXls aspect;
    TModeleTableau* modele = grille.Modele();
    const QModelIndex index = modele->IndexCellule(col, ligne);
    if (!index.isValid()) {
        aspect.Fond = clBtnFace;
        if (ligne < grille.FixedRows())
            aspect.Alignement = TAlignementXls::Centre;
        return aspect;
    }
    if (const QVariant fond = modele->data(index, Qt::BackgroundRole); fond.isValid())
        aspect.Fond = fond.value<QColor>();
    if (const QVariant texte = modele->data(index, Qt::ForegroundRole); texte.isValid())
        aspect.Texte = texte.value<QColor>();
    if (const QVariant police = modele->data(index, Qt::FontRole); police.isValid()) {
        const QFont f = police.value<QFont>();
        aspect.Gras = f.bold();
        aspect.Italique = f.italic();
    }
    aspect.Alignement = AlignementXls(Qt::Alignment(modele->data(index, Qt::TextAlignmentRole).toInt()));
    return aspect;
}
} // namespace

void AjouterFeuilleTableau(TClasseurXls& classeur, TTableauSaisie& grille, const QString& nomFeuille,
                           int premiereColonne, int premiereLigne)
{
    std::vector<TColonneGrilleXls> colonnes;
    for (int c = 0; c < grille.ColCount(); ++c) {
        const TColonneTableau& colonne = grille.Colonne(c);
        colonnes.push_back({grille.LargeurColonne(c), AlignementXls(colonne.Alignement), !colonne.Masquee});
    }
    TExportGrilleXls feuille(classeur, nomFeuille, std::move(colonnes), premiereColonne);
    const TModeleTableau& modele = *grille.Modele();
    const int premiere = std::max(0, premiereLigne);
    for (int r = premiere; r < grille.RowCount(); ++r) {
        const int ligne = r - premiere;
        const bool titre = r < grille.FixedRows();
        for (int c : feuille.ColonnesExportees()) {
            const QString& texte = modele.Texte(c, r);
            const TAspectCelluleXls aspect = AspectCellule(grille, c, r);
            const std::optional<TNombreAffiche> nombre =
                titre || c < grille.FixedCols() ? std::nullopt : NombreAffiche(texte, modele.Colonne(c).Type);
            if (nombre)
                feuille.EcrireNombre(ligne, c, nombre->Valeur, feuille.Style(c, aspect, nombre->Format));
            else if (!texte.isEmpty())
                feuille.EcrireTexte(ligne, c, texte, feuille.Style(c, aspect));
            else if (aspect.Fond.isValid())
                feuille.EcrireVide(ligne, c, feuille.Style(c, aspect));
        }
        if (grille.IsNode(r))
            feuille.AjouterNoeud(ligne, grille.GetNodeSpan(r));
    }
    feuille.Terminer();
}

bool ExporterTableauExcel(TTableauSaisie* grille, const QString& nomFeuille, int premiereColonne, int premiereLigne)
{
    if (!grille) {
        AfficherAttention(QStringLiteral("Impossible d'exporter le tableau !"));
        return false;
    }
    // The sheet shows the rows as the user sees them: what is typed reaches its cell first, and a refused
    // text stops the export there, the editor kept open with it.
    if (!grille->FermerEditeurOuvert())
        return false;
    // The program's folder is read-only here: the dialog starts in the user's documents.
    QString nomFichier;
    if (!SelectionnerFichierEnregistrer(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), nomFichier,
                                        QStringLiteral("xls"), QStringLiteral("Fichiers Excel|*.xls"), QString()))
        return false;
    bool ecrit = false;
    {
        TMiseAJourTableau miseAJour(*grille);
        grille->UnSeulNoeudDeplie = false;
        grille->ExpandAll();
        try {
            TClasseurXls classeur;
            classeur.DefinirPaletteStandard(true);
            AjouterFeuilleTableau(classeur, *grille, nomFeuille, premiereColonne, premiereLigne);
            ecrit = classeur.Enregistrer(nomFichier);
        } catch (const EErreur& e) {
            AfficherErreur(e.Message());
        }
    }
    if (ecrit)
        ExecuterFichier(nomFichier);
    return ecrit;
}
