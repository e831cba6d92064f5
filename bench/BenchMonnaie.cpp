// Totals of amounts with the range check against the same sums without it, pair by pair on the same
// amounts: the lines of a consolidation of 200 ten-year files (24 000 lines each), three amounts a line.

#include "Monnaie.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
struct TLigne
{
    Currency TTC;
    Currency TVA;
    Currency HT;
};

const std::vector<TLigne>& Lignes()
{
    static const std::vector<TLigne> lignes = [] {
        std::mt19937_64 hasard(42);
        std::uniform_int_distribution<qint64> centimes(-50000, 500000); // -500,00 to 5 000,00
        std::vector<TLigne> l(200 * 24000);
        for (TLigne& ligne : l) {
            const qint64 ttc = centimes(hasard) * 100;
            const qint64 tva = ttc / 6;
            ligne = {Currency::DepuisDixMilliemes(ttc), Currency::DepuisDixMilliemes(tva),
                     Currency::DepuisDixMilliemes(ttc - tva)};
        }
        return l;
    }();
    return lignes;
}

// The floor: the same sums on the bare integers, which may wrap.
void SommesSansControle(benchmark::State& etat)
{
    const std::vector<TLigne>& lignes = Lignes();
    for (auto _ : etat) {
        qint64 ttc = 0, tva = 0, ht = 0;
        for (const TLigne& l : lignes) {
            ttc += l.TTC.DixMilliemes();
            tva += l.TVA.DixMilliemes();
            ht += l.HT.DixMilliemes();
        }
        benchmark::DoNotOptimize(ttc);
        benchmark::DoNotOptimize(tva);
        benchmark::DoNotOptimize(ht);
    }
    etat.SetItemsProcessed(etat.iterations() * qint64(lignes.size()));
}

void SommesCurrency(benchmark::State& etat)
{
    const std::vector<TLigne>& lignes = Lignes();
    for (auto _ : etat) {
        Currency ttc, tva, ht;
        for (const TLigne& l : lignes) {
            ttc += l.TTC;
            tva += l.TVA;
            ht += l.HT;
        }
        benchmark::DoNotOptimize(ttc);
        benchmark::DoNotOptimize(tva);
        benchmark::DoNotOptimize(ht);
    }
    etat.SetItemsProcessed(etat.iterations() * qint64(lignes.size()));
}
} // namespace

BENCHMARK(SommesSansControle)->Unit(benchmark::kMillisecond);
BENCHMARK(SommesCurrency)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
