// The entry page of the main window on a busy month: 1 000 expense lines (one mileage line in ten)
// in a year of three months. Timed: showing the month in the whole page (grid, totals, status bar),
// and one typed amount with what it sets off (its VAT, the rows copied into the file's data, the
// edition data set of the year rebuilt and the totals panel written), the figure to keep under one
// frame (16 ms). The window is shown offscreen and repainted after each step.

#include "BaremeKilometrique.h"
#include "DonneesDefaut.h"
#include "ExecutionBancs.h"
#include "FicheApp.h"
#include "Parametres.h"
#include "ParametresRegionaux.h"
#include "ReglesVerrous.h"
#include "TableauSaisie.h"

#include <QApplication>
#include <QTemporaryDir>

namespace
{
constexpr int NbLignes = 1000;

StructSaisieFrais Ligne(int i)
{
    StructSaisieFrais l;
    const bool ik = i % 10 == 0;
    l.Index = SmallInt(i + 1);
    l.Date = QStringLiteral("%1/09/2010").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    l.Compte = QStringLiteral("Client %1 (C%2)").arg(i % 37).arg(i % 37);
    l.Libelle = QStringLiteral("Déplacement %1").arg(i);
    l.Depense = ik ? QStringLiteral("IK") : QStringLiteral("Restaurant");
    l.DepenseIK = ik;
    l.NoCompte = QStringLiteral("625600");
    l.TauxTVA = ik ? 0 : 5.5;
    l.Vehicule.Modele = QStringLiteral("Clio");
    l.Vehicule.TauxKm = 0.405;
    l.NbKm = ik ? 100 + i : 0;
    l.TTC = ik ? CalculerMontantKm(l.NbKm, 0.405) : Currency::DepuisDixMilliemes(123400 + 100 * i);
    l.TVA = CalculerMontantTVA(l.TTC, l.TauxTVA);
    l.Piece = ik ? 0 : i + 1;
    l.CBPro = i % 3 == 0 && !ik;
    l.Refacturation = i % 7 == 0;
    l.DepartAdresse = QStringLiteral("12 rue des Lilas, 35000 Rennes");
    l.Commentaire = i % 8 == 0 ? QStringLiteral("Commentaire de la ligne") : QString();
    return l;
}

/// The window on the entry page with the busy month; Infos holds the file.
std::unique_ptr<TFicheApp> OuvrirPage()
{
    RazInfos();
    Infos.Salarie.Nom = QStringLiteral("Martin");
    Infos.Entreprise.RaisonSociale = QStringLiteral("Orvask SA");
    for (SmallInt mois : {SmallInt(7), SmallInt(8), SmallInt(9)}) {
        AjouterMois(mois, QStringLiteral("2010"));
        StructVornelle& m = Infos.TabVornelle.last();
        m.TabFrais.clear();
        for (int i = 0; i < (mois == 8 ? NbLignes : 100); ++i)
            m.TabFrais.append(Ligne(i));
        m.CompteurFrais = SmallInt(m.TabFrais.size() + 1);
    }
    Infos.NoteEnCours = 1;
    auto fiche = std::make_unique<TFicheApp>();
    fiche->AfficherLogo = [] {};
    fiche->resize(1200, 800);
    fiche->show();
    fiche->AfficherPageSaisie();
    QApplication::processEvents();
    return fiche;
}

void BM_AfficherMois(benchmark::State& etat)
{
    auto fiche = OuvrirPage();
    for (auto _ : etat) {
        fiche->AfficherSaisieMoisEncours();
        QApplication::processEvents();
        benchmark::DoNotOptimize(fiche->TableauFrais->RowCount());
    }
    etat.SetItemsProcessed(etat.iterations() * NbLignes);
}
BENCHMARK(BM_AfficherMois)->Unit(benchmark::kMillisecond);

void BM_SaisirMontant(benchmark::State& etat)
{
    auto fiche = OuvrirPage();
    TTableauSaisie* g = fiche->TableauFrais;
    const int row = g->StartRow() + NbLignes / 2 + 1;
    bool pair = false;
    for (auto _ : etat) {
        pair = !pair;
        g->ValiderSaisieCellule(ColTTC, row, pair ? QStringLiteral("12,34") : QStringLiteral("56,78"));
        QApplication::processEvents();
        benchmark::DoNotOptimize(Infos.TabVornelle[1].TabFrais[NbLignes / 2 + 1].TTC);
    }
    if (!Infos.Modifier || fiche->TableauFrais->Modified())
        etat.SkipWithError("the typed amount did not reach the file's data");
}
BENCHMARK(BM_SaisirMontant)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads and writes its settings: in a folder of the run, never the user's.
    QTemporaryDir dossier;
    qputenv("XDG_CONFIG_HOME", dossier.path().toUtf8());
    QApplication application(argc, argv);
    DefinirParametresRegionaux(TParametresRegionaux::Francais());
    ChargerBaremeKm();
    return ExecuterBancs(argc, argv);
}
