// Consolidation of 200 employees' expense files for one month: each file holds the twelve locked
// months of 2011 with 50 lines each (600 lines a file, 120 000 rows in all). Each run reads every
// file through LireFichierConsolidation, appends its rows to the edition data set and computes the
// cumulative list and totals of the month, as the consolidation window does. The filling alone (the
// same tables already read) is measured too: it is where a growth of the rows by exact sizes cost a
// copy of the whole month per file.

#include "Def.h"
#include "DonneesDefaut.h"
#include "Edition.h"
#include "ExecutionBancs.h"
#include "Fichier.h"
#include "FichiersConsolidation.h"
#include "Messages.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using namespace BancConsolidation;

struct TFichierLu
{
    TableMoisAnnee Mois;
    QString Initiales;
};

void ViderEdition()
{
    for (ArrayStructEditionFrais& lignes : InfosTc.TabVornelle)
        lignes = ArrayStructEditionFrais();
    InfosTc.TabSalarie.clear();
    InfosTc.AnneeEnCours = Annee;
    InfosTc.MoisEnCours = MoisConsolide;
}

void BM_Consolidation(benchmark::State& state)
{
    const QStringList& fichiers = FichiersConsolidation();
    if (fichiers.size() != NombreFichiers) {
        state.SkipWithError("files not written");
        return;
    }
    int consolides = 0;
    for (auto _ : state) {
        ViderEdition();
        consolides = 0;
        StructParamDepenses depenses;
        QString initiales, nom;
        for (const QString& chemin : fichiers) {
            TableMoisAnnee mois;
            if (LireFichierConsolidation(chemin, Annee, MoisConsolide, mois, depenses, initiales, nom))
                ++consolides;
            RemplirEditionFrais(initiales, mois);
            InfosTc.TabSalarie.append(StructEditionSalarie{initiales, nom});
        }
        InfosTc.Depenses = depenses;
        CalculerCumulsDepenses(MoisConsolide);
        CalculerTotauxMois(MoisConsolide);
        benchmark::DoNotOptimize(InfosTc.SoldeDu[1]);
    }
    if (consolides != NombreFichiers)
        state.SkipWithError("a file was not consolidated");
    qsizetype lignes = 0;
    for (const ArrayStructEditionFrais& m : InfosTc.TabVornelle)
        lignes += m.size();
    state.counters["lignes"] = double(lignes);
}
BENCHMARK(BM_Consolidation)->Unit(benchmark::kMillisecond);

void BM_RemplissageEdition(benchmark::State& state)
{
    std::vector<TFichierLu> lus;
    {
        StructParamDepenses depenses;
        QString nom;
        for (const QString& chemin : FichiersConsolidation()) {
            TFichierLu lu;
            LireFichierConsolidation(chemin, Annee, MoisConsolide, lu.Mois, depenses, lu.Initiales, nom);
            lus.push_back(std::move(lu));
        }
    }
    for (auto _ : state) {
        ViderEdition();
        for (const TFichierLu& lu : lus)
            RemplirEditionFrais(lu.Initiales, lu.Mois);
        benchmark::DoNotOptimize(InfosTc.TabVornelle[MoisConsolide].size());
    }
}
BENCHMARK(BM_RemplissageEdition)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    TReponsesDialogues reponses; // no box may block a run
    return ExecuterBancs(argc, argv);
}
