#include "ExportGrilleXls.h"

#include <algorithm>

TExportGrilleXls::TExportGrilleXls(TClasseurXls& classeur, const QString& nomFeuille,
                                   std::vector<TColonneGrilleXls> colonnes, int premiereColonne)
    : FClasseur(classeur), FFeuille(classeur.AjouterFeuille(nomFeuille)), FColonnes(std::move(colonnes)),
      FPlaces(FColonnes.size(), -1)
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
    if (const int place = ColonneFeuille(col); place >= 0)
        FFeuille.EcrireNombre(ligne, place, valeur, style);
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

void TExportGrilleXls::Terminer()
{
    int niveau = 0;
    for (size_t ligne = 0; ligne < FVariationsNiveau.size(); ++ligne) {
        niveau += FVariationsNiveau[ligne];
        // The format has 7 outline levels; deeper nodes stay at the seventh.
        if (niveau > 0)
            FFeuille.DefinirNiveauPlan(int(ligne), std::min(niveau, TFeuilleXls::NiveauPlanMax));
    }
}
