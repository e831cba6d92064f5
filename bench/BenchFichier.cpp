// Expense file of 120 months (ten years) of 200 lines each, every field of a line filled: opening it,
// and, as the floor an open cannot go under, the raw inflate + Windows-1252 decode + line split of the
// same file. Its save is measured in BenchEnregistrement.cpp.

#include "CodePage1252.h"
#include "Fichier.h"
#include "FichierBanc.h"
#include "Messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

// A saved file of the whole data, made once.
const QString& FichierDeReference()
{
    static QTemporaryDir dossier;
    static const QString chemin = [] {
        RemplirFichierComplet();
        const QString c = dossier.filePath(QStringLiteral("grand.vrn"));
        TFichierSaisie fichier;
        fichier.EnregistrerFichierComplet(c, 0, true);
        return c;
    }();
    return chemin;
}

void BM_OuvrirFichier(benchmark::State& state)
{
    const QString& chemin = FichierDeReference();
    for (auto _ : state) {
        TFichierSaisie fichier;
        benchmark::DoNotOptimize(fichier.OuvrirFichierComplet(chemin, false));
    }
    state.counters["lignes"] = double(Infos.TabVornelle.size() * Infos.TabVornelle[0].TabFrais.size());
}
BENCHMARK(BM_OuvrirFichier)->Unit(benchmark::kMillisecond);

void BM_DecodageBrut(benchmark::State& state)
{
    QFile f(FichierDeReference());
    f.open(QIODevice::ReadOnly);
    const QByteArray octets = f.readAll();
    for (auto _ : state) {
        const QString texte = DepuisWindows1252(DecompresserOctets(octets));
        const QStringList lignes = texte.split(QStringLiteral("\r\n"));
        benchmark::DoNotOptimize(lignes.size());
    }
}
BENCHMARK(BM_DecodageBrut)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    TReponsesDialogues reponses; // no box may block a run
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
