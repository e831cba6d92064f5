// The entry grid filled with a busy month: 1 000 expense lines over the 13 columns of the month's
// grid (texts, dates, amounts, distances, check texts, voucher numbers), each row with its line
// number and a hidden line record as side data, then the footer's totals recomputed. Timed on a
// hidden grid and on a shown one (offscreen), since a shown view does more per change.

#include "ExecutionBancs.h"
#include "Formatage.h"
#include "OutilsTableau.h"
#include "ParametresRegionaux.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace
{
constexpr int NbLignes = 1000;

// Stands for the hidden part of a line that the month's grid keeps per row.
struct LigneCachee
{
    QString NoCompte;
    QString Depense;
    QString DepartAdresse;
    QString DestinationAdresse;
    double TauxTVA = 0;
    bool DepenseIK = false;
};

void Preparer(TTableauSaisie& g)
{
    g.DefinirStructure(13, 3, 1, 1, 1);
    const TTypeColonne types[] = {
        TTypeColonne::Texte,  TTypeColonne::Date,    TTypeColonne::Texte,   TTypeColonne::Texte, TTypeColonne::Texte,
        TTypeColonne::Entier, TTypeColonne::Montant, TTypeColonne::Montant, TTypeColonne::Coche, TTypeColonne::Coche,
        TTypeColonne::Entier, TTypeColonne::Texte,   TTypeColonne::Texte};
    for (int c = 0; c < 13; ++c) {
        TColonneTableau colonne;
        colonne.Type = types[c];
        colonne.Largeur = 80;
        if (c == 5 || c == 6 || c == 7)
            colonne.CalculPied = TCalculPied::Somme;
        g.DefinirColonne(c, colonne);
    }
}

void Remplir(TTableauSaisie& g)
{
    TMiseAJourTableau miseAJour(g);
    LibererObjetsTableau(&g);
    DefinirNbLignes(&g, NbLignes, false);
    g.CompteurLigne = NbLignes + 1;
    g.DefinirCalculPied(false);
    for (int i = 0; i < NbLignes; ++i) {
        const int r = i + 1;
        const bool ik = i % 10 == 0;
        EcrireIndexLigne(&g, r, i + 1);
        EcrireCellule(&g, 1, r, QStringLiteral("%1/01/2011").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        EcrireCellule(&g, 2, r, QStringLiteral("Client %1 (C%2)").arg(i % 37).arg(i % 37));
        EcrireCellule(&g, 3, r, QStringLiteral("Déplacement %1").arg(i));
        LigneCachee cachee;
        cachee.Depense = ik ? QStringLiteral("Indemnités kilométriques") : QStringLiteral("Repas");
        cachee.NoCompte = ik ? QStringLiteral("625100") : QStringLiteral("625700");
        cachee.DepartAdresse = QStringLiteral("12 rue des Lilas, 35000 Rennes");
        cachee.TauxTVA = ik ? 0 : 19.6;
        cachee.DepenseIK = ik;
        EcrireCellule(&g, 4, r, ik ? cachee.Depense + QStringLiteral(" (Clio)") : cachee.Depense);
        EcrireCelluleObjet(&g, 4, r, std::any(std::move(cachee)));
        if (ik)
            EcrireCelluleEntier(&g, 5, r, false, 100 + i);
        else
            EcrireCellule(&g, 5, r, QString());
        EcrireCelluleMontant(&g, 6, r, false, Currency::DepuisDixMilliemes(123400 + 100 * i));
        EcrireCelluleMontant(&g, 7, r, false, Currency::DepuisDixMilliemes(ik ? 0 : 20200 + 10 * i));
        EcrireCelluleCoche(&g, 8, r, i % 3 == 0);
        EcrireCelluleCoche(&g, 9, r, i % 7 == 0);
        if (!ik)
            EcrireCelluleEntier(&g, 10, r, false, i + 1);
        EcrireCellule(&g, 11, r, i % 4 == 0 ? QStringLiteral("CH12") : QString());
        EcrireCellule(&g, 12, r, i % 8 == 0 ? QStringLiteral("Commentaire de la ligne") : QString());
    }
    NumeroterColonne(&g, 0);
    g.DefinirCalculPied(true);
    g.CalcFooter(-1);
}

void RemplirMois(benchmark::State& etat, bool affiche)
{
    TTableauSaisie g;
    Preparer(g);
    if (affiche) {
        g.resize(1200, 700);
        g.show();
        QApplication::processEvents();
    }
    for (auto _ : etat) {
        // A month loaded over the previous one, as the entry page does when the month changes.
        DefinirNbLignes(&g, 0, false);
        Remplir(g);
        if (affiche)
            QApplication::processEvents();
        benchmark::DoNotOptimize(g.Cells(6, g.RowCount() - 1));
    }
    etat.SetItemsProcessed(etat.iterations() * NbLignes);
}

void BM_RemplirMoisCache(benchmark::State& etat)
{
    RemplirMois(etat, false);
}
BENCHMARK(BM_RemplirMoisCache)->Unit(benchmark::kMillisecond);

void BM_RemplirMoisAffiche(benchmark::State& etat)
{
    RemplirMois(etat, true);
}
BENCHMARK(BM_RemplirMoisAffiche)->Unit(benchmark::kMillisecond);

void BM_CalculPied(benchmark::State& etat)
{
    TTableauSaisie g;
    Preparer(g);
    Remplir(g);
    for (auto _ : etat) {
        g.CalcFooter(-1);
        benchmark::DoNotOptimize(g.Cells(6, g.RowCount() - 1));
    }
    etat.SetItemsProcessed(etat.iterations() * NbLignes);
}
BENCHMARK(BM_CalculPied)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    DefinirParametresRegionaux(TParametresRegionaux::Francais());
    return ExecuterBancs(argc, argv);
}
