// The consolidation window's outputs for 200 employees' files (twelve locked months of 50 lines each):
// each run consolidates the files again, as every output command does, then writes the four outputs
// that its mail carries (accounting pages as PDF, accounting entries as text, the workbook, the
// consolidated report). Each output is measured alone too, from a data set consolidated once, so that
// the share of each in the whole is seen.

#include "Consolidation.h"
#include "Def.h"
#include "EditionEcritures.h"
#include "ExecutionBancsGraphiques.h"
#include "ExportAnalyses.h"
#include "ExportEcritures.h"
#include "FichiersConsolidation.h"
#include "RapportConsolidation.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace
{
using namespace BancConsolidation;

QTemporaryDir& DossierSorties()
{
    static QTemporaryDir dossier;
    return dossier;
}

struct TSortie
{
    const char* Nom;
    std::function<bool(const QString&)> Generer;
};

const QList<TSortie>& Sorties()
{
    static const QList<TSortie> sorties = {
        {"ecritures.pdf", &GenererEcrituresPDF},
        {"ecritures.csv", [](const QString& f) { return ExporterEcrituresComptables(f, DispositionGenerique); }},
        {"classeur.xls", [](const QString& f) { return ExporterAnalysesExcel(f, false); }},
        {"rapport.pdf", &GenererRapportConsolidationPDF},
    };
    return sorties;
}

bool Consolider(benchmark::State& state)
{
    const TResultatConsolidation r = ConsoliderEdition(FichiersConsolidation(), MoisConsolide, Annee);
    if (r.Consolides != NombreFichiers) {
        state.SkipWithError("a file was not consolidated");
        return false;
    }
    return true;
}

bool Ecrire(benchmark::State& state, const TSortie& sortie)
{
    if (!sortie.Generer(DossierSorties().filePath(QString::fromLatin1(sortie.Nom)))) {
        state.SkipWithError(sortie.Nom);
        return false;
    }
    return true;
}

void BM_ConsolidationQuatreSorties(benchmark::State& state)
{
    if (FichiersConsolidation().size() != NombreFichiers) {
        state.SkipWithError("files not written");
        return;
    }
    for (auto _ : state) {
        if (!Consolider(state))
            return;
        for (const TSortie& s : Sorties())
            if (!Ecrire(state, s))
                return;
    }
    qint64 octets = 0;
    for (const TSortie& s : Sorties())
        octets += QFileInfo(DossierSorties().filePath(QString::fromLatin1(s.Nom))).size();
    state.counters["octets"] = double(octets);
}
BENCHMARK(BM_ConsolidationQuatreSorties)->Unit(benchmark::kMillisecond);

void BM_ConsolidationSeule(benchmark::State& state)
{
    for (auto _ : state)
        if (!Consolider(state))
            return;
}
BENCHMARK(BM_ConsolidationSeule)->Unit(benchmark::kMillisecond);

void BM_SortieSeule(benchmark::State& state)
{
    const TSortie& sortie = Sorties()[state.range(0)];
    state.SetLabel(sortie.Nom);
    if (!Consolider(state))
        return;
    for (auto _ : state)
        if (!Ecrire(state, sortie))
            return;
}
BENCHMARK(BM_SortieSeule)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return ExecuterBancsGraphiques(argc, argv);
}
