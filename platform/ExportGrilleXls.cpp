#include "ExportGrilleXls.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace
{
/// A thousands or decimal separator is about half a digit wide in the workbook's fonts (a comma, a
/// full stop, a space).
constexpr double LargeurSeparateur = 0.5;
/// A bold digit of DejaVu Sans, which stands in for Arial where it is missing, is 9 % wider.
constexpr double FacteurGras = 1.1;
/// The cell's margins on both sides, and a little room for a reader whose font is a bit wider.
constexpr int MargesCellulePixels = 10;

/// The sections of a format (positive; negative; zero; text), split at the ";" outside quotes.
QStringList SectionsFormat(const QString& format)
{
    QStringList sections{QString()};
    bool guillemets = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('"'))
            guillemets = !guillemets;
        else if (!guillemets && c == QLatin1Char('\\') && i + 1 < format.size()) {
            sections.last() += c;
            sections.last() += format.at(++i);
            continue;
        } else if (!guillemets && c == QLatin1Char(';')) {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}
} // namespace

double LargeurNombreAffiche(double valeur, const QString& format)
{
    if (!std::isfinite(valeur))
        return 0;
    if (format.isEmpty() || format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
        // The general format: at most ten significant digits.
        double largeur = 0;
        for (QChar c : QString::number(valeur, 'g', 10))
            largeur += c == QLatin1Char('.') ? LargeurSeparateur : 1.0;
        return largeur;
    }
    // The section that shows the value: positive; negative; zero. A negative value shown by the first
    // section gets its minus sign from the spreadsheet.
    const QStringList sections = SectionsFormat(format);
    qsizetype indice = 0;
    if (valeur < 0 && sections.size() >= 2)
        indice = 1;
    else if (valeur == 0 && sections.size() >= 3)
        indice = 2;
    const QString section = sections.at(indice);
    double largeur = valeur < 0 && indice == 0 ? 1.0 : 0.0;

    // The placeholders: digits before and after the decimal point, grouping, literal characters.
    int chiffresMinimum = 0;
    int decimales = 0;
    bool pointDecimal = false;
    bool groupes = false;
    bool pourcent = false;
    bool entier = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype fin = section.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype finTexte = fin < 0 ? section.size() : fin;
            largeur += double(finTexte - i - 1);
            i = finTexte;
        } else if (c == QLatin1Char('[')) {
            // A colour or a condition shows nothing.
            const qsizetype fin = section.indexOf(QLatin1Char(']'), i + 1);
            i = fin < 0 ? section.size() : fin;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_')) {
            // An escaped character, or the room of one.
            largeur += 1.0;
            ++i;
        } else if (c == QLatin1Char('*')) {
            // A fill character takes the room left, none of its own.
            ++i;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?')) {
            const bool affiche = c != QLatin1Char('#');
            if (pointDecimal)
                ++decimales;
            else {
                entier = true;
                chiffresMinimum += affiche ? 1 : 0;
            }
        } else if (c == QLatin1Char('.') && !pointDecimal) {
            pointDecimal = true;
        } else if (c == QLatin1Char(',')) {
            groupes = groupes || (entier && !pointDecimal);
        } else {
            pourcent = pourcent || c == QLatin1Char('%');
            largeur += 1.0;
        }
    }
    if (!entier && decimales == 0 && !pointDecimal)
        return largeur; // a section of text only (an empty one shows nothing)

    // The value as rounded to the decimals shown: 999,995 shows 1 000,00.
    const double echelle = std::pow(10.0, decimales);
    const double arrondi = std::round(std::fabs(valeur) * (pourcent ? 100.0 : 1.0) * echelle) / echelle;
    const double partieEntiere = std::floor(arrondi);
    const int chiffres = std::max(partieEntiere >= 1 ? int(QString::number(partieEntiere, 'f', 0).size()) : 0,
                                  chiffresMinimum);
    largeur += chiffres + decimales;
    if (groupes && chiffres > 3)
        largeur += ((chiffres - 1) / 3) * LargeurSeparateur;
    if (pointDecimal)
        largeur += LargeurSeparateur;
    return largeur;
}

int LargeurPixelsChiffres(double chiffres)
{
    // 7 pixels a digit of Arial 10.
    return int(std::ceil(chiffres * 7.0)) + MargesCellulePixels;
}

TExportGrilleXls::TExportGrilleXls(TClasseurXls& classeur, const QString& nomFeuille,
                                   std::vector<TColonneGrilleXls> colonnes, int premiereColonne)
    : FClasseur(classeur), FFeuille(classeur.AjouterFeuille(nomFeuille)), FColonnes(std::move(colonnes)),
      FPlaces(FColonnes.size(), -1), FChiffresMax(FColonnes.size(), 0.0)
{
    FFeuille.DefinirSyntheseAuDessus(true);
    int place = 0;
    for (size_t c = size_t(std::max(0, premiereColonne)); c < FColonnes.size(); ++c) {
        if (!FColonnes[c].Exportee)
            continue;
        FFeuille.DefinirLargeurColonnePixels(place, FColonnes[c].Largeur);
        FPlaces[c] = place++;
        FExportees.push_back(int(c));
    }
}

int TExportGrilleXls::Style(int col, const TAspectCelluleXls& aspect, const QString& format)
{
    TStyleXls style;
    style.Fond = aspect.Fond;
    style.Police.Couleur = aspect.Texte;
    style.Police.Gras = aspect.Gras;
    style.Police.Italique = aspect.Italique;
    style.FormatNombre = format;
    if (aspect.Alignement)
        style.Alignement = *aspect.Alignement;
    else if (col >= 0 && size_t(col) < FColonnes.size())
        style.Alignement = FColonnes[size_t(col)].Alignement;
    return FClasseur.AjouterStyle(style);
}

void TExportGrilleXls::EcrireTexte(int ligne, int col, const QString& texte, int style)
{
    if (const int place = ColonneFeuille(col); place >= 0 && !texte.isEmpty())
        FFeuille.EcrireTexte(ligne, place, texte, style);
}

void TExportGrilleXls::EcrireNombre(int ligne, int col, double valeur, int style)
{
    const int place = ColonneFeuille(col);
    if (place < 0)
        return;
    FFeuille.EcrireNombre(ligne, place, valeur, style);
    // The digits of a larger font take more room than those of the default one, and bold ones too in
    // the fonts that stand in for Arial where it is missing.
    const TStyleXls& aspect = FClasseur.Style(style);
    const double chiffres = LargeurNombreAffiche(valeur, aspect.FormatNombre) * aspect.Police.Taille /
                            TPoliceXls().Taille * (aspect.Police.Gras ? FacteurGras : 1.0);
    FChiffresMax[size_t(col)] = std::max(FChiffresMax[size_t(col)], chiffres);
}

void TExportGrilleXls::EcrireMontant(int ligne, int col, Currency montant, int style)
{
    EcrireNombre(ligne, col, double(montant.DixMilliemes()) / double(Currency::Echelle), style);
}

void TExportGrilleXls::EcrireVide(int ligne, int col, int style)
{
    if (const int place = ColonneFeuille(col); place >= 0)
        FFeuille.EcrireVide(ligne, place, style);
}

void TExportGrilleXls::PreparerLigne(int ligne, const TAspectCelluleXls& aspect)
{
    // An empty cell without fill shows nothing: only a coloured row needs its empty cells.
    if (!aspect.Fond.isValid())
        return;
    for (int col : FExportees)
        FFeuille.EcrireVide(ligne, FPlaces[size_t(col)], Style(col, aspect));
}

void TExportGrilleXls::AjouterNoeud(int ligne, int etendue)
{
    if (ligne < 0 || etendue < 2)
        return;
    const size_t fin = size_t(ligne) + size_t(etendue);
    if (FVariationsNiveau.size() <= fin)
        FVariationsNiveau.resize(fin + 1, 0);
    ++FVariationsNiveau[size_t(ligne) + 1];
    --FVariationsNiveau[fin];
}

int TExportGrilleXls::LargeurColonne(int col) const
{
    if (col < 0 || size_t(col) >= FColonnes.size())
        return 0;
    const int largeur = FColonnes[size_t(col)].Largeur;
    return FChiffresMax[size_t(col)] > 0 ? std::max(largeur, LargeurPixelsChiffres(FChiffresMax[size_t(col)]))
                                         : largeur;
}

void TExportGrilleXls::Terminer()
{
    for (int col : FExportees)
        FFeuille.DefinirLargeurColonnePixels(FPlaces[size_t(col)], LargeurColonne(col));

    int niveau = 0;
    for (size_t ligne = 0; ligne < FVariationsNiveau.size(); ++ligne) {
        niveau += FVariationsNiveau[ligne];
        // The format has 7 outline levels; deeper nodes stay at the seventh.
        if (niveau > 0)
            FFeuille.DefinirNiveauPlan(int(ligne), std::min(niveau, TFeuilleXls::NiveauPlanMax));
    }
}
