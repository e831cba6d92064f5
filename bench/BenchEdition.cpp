// Edition data set of a large expense file: 120 months (ten years) of 200 lines each, the default
// expense list. PreparerEdition builds the year of the current month (2 400 rows) with its
// cumulative list and totals; the report sorts run on that year's rows.

#include "Def.h"
#include "DonneesDefaut.h"
#include "Edition.h"
#include "ExecutionBancs.h"
#include "ReglesTris.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace
{
// Resets Infos and fills 120 months, 2002 to 2011 with months 0 to 11, of 200 lines each; each
// month is reached through the index AjouterMois returns.
void RemplirGrandFichier()
{
    RazInfos();
    Infos.Salarie.Initiales = QStringLiteral("JD");
    const ArrayStructParamDepense& depenses = Infos.Depenses.TabListe;
    for (int annee = 2002; annee < 2012; ++annee) {
        for (SmallInt mois = 0; mois < 12; ++mois) {
            StructVornelle& m = Infos.TabVornelle[AjouterMois(mois, QString::number(annee))];
            // Cleared so the month holds exactly the 200 lines added below, whatever AjouterMois
            // put in it.
            m.TabFrais.clear();
            m.AcompteRecu = Currency::DepuisUnites(100);
            for (int i = 0; i < 200; ++i) {
                StructSaisieFrais f;
                f.Index = SmallInt(i + 1);
                f.Date = QStringLiteral("%1/%2/%3")
                             .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                             .arg(mois + 1, 2, 10, QLatin1Char('0'))
                             .arg(annee);
                f.Compte = QStringLiteral("Client %1").arg(i % 37);
                f.Libelle = QStringLiteral("Ligne %1").arg(i);
                f.DepenseIK = i % 10 == 0;
                // Every tenth line (i = 0, 10, ...) is a mileage line labelled LibelleIK, yet its
                // NoCompte still comes from the list entry (i * 7) modulo the list size.
                f.Depense = f.DepenseIK ? Infos.Depenses.LibelleIK : depenses[(i * 7) % depenses.size()].Libelle;
                f.NoCompte = depenses[(i * 7) % depenses.size()].NoCompte;
                f.NbKm = f.DepenseIK ? 40 + i : 0;
                // For i = 2 the raw value passed is (1000 + 274) * 100 = 127 400.
                f.TTC = Currency::DepuisDixMilliemes(qint64(1000 + i * 137) * 100);
                f.TVA = Currency::DepuisDixMilliemes(qint64(i * 19) * 100);
                f.CBPro = i % 3 == 0;
                f.Refacturation = i % 5 == 0;
                f.Analytique = QStringLiteral("A%1").arg(i % 4);
                m.TabFrais.append(f);
            }
        }
    }
    // With 120 months this makes the current note index 113.
    Infos.NoteEnCours = SmallInt(Infos.TabVornelle.size() - 7);
}

void BM_PreparerEdition(benchmark::State& state)
{
    RemplirGrandFichier();
    // Filling happens once, outside the loop; each run rebuilds InfosTc from the same Infos, and
    // reading SoldeDu[1] keeps the work from being optimised away.
    for (auto _ : state) {
        PreparerEdition();
        benchmark::DoNotOptimize(InfosTc.SoldeDu[1]);
    }
    // Rows left by the last run, summed over the months, reported as a counter.
    qsizetype lignes = 0;
    for (const ArrayStructEditionFrais& mois : InfosTc.TabVornelle)
        lignes += mois.size();
    state.counters["lignes_annee"] = double(lignes);
}
BENCHMARK(BM_PreparerEdition)->Unit(benchmark::kMillisecond);

void BM_TriAnnee(benchmark::State& state, void (*trier)(ArrayStructEditionFrais&))
{
    RemplirGrandFichier();
    PreparerEdition();
    // The months' rows are joined once; each run sorts a fresh copy so that no sort starts on rows
    // an earlier run already ordered, and the copy is timed with it.
    ArrayStructEditionFrais annee;
    for (const ArrayStructEditionFrais& mois : InfosTc.TabVornelle)
        annee += mois;
    for (auto _ : state) {
        ArrayStructEditionFrais lignes = annee;
        trier(lignes);
        benchmark::DoNotOptimize(lignes.data());
    }
}
// One bench per sort function, each named after its capture label.
BENCHMARK_CAPTURE(BM_TriAnnee, Ecriture, TrierEditionParEcriture)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TriAnnee, Client, TrierEditionParClient)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TriAnnee, Deplacement, TrierEditionParDeplacement)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    return ExecuterBancs(argc, argv);
}
