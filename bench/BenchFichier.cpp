// Expense file of 120 months (ten years) of 200 lines each, every field of a line filled: opening it, and
// the open against its strict floor (read + inflate + Windows-1252 decode + line views of the same file),
// pair by pair. Its save is measured in BenchEnregistrement.cpp.

#include "ExecutionBancs.h"
#include "Fichier.h"
#include "FichierBanc.h"
#include "Messages.h"
#include "Plancher.h"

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

// The open against its strict floor, pair by pair on the same file (the ratio to report).
void BM_OuvrirFichierContrePlancher(benchmark::State& state)
{
    const QString& chemin = FichierDeReference();
    const QByteArray cheminBrut = QFile::encodeName(chemin);
    const qsizetype tailleTexte = DecompresserOctets(plancher::LireBrut(cheminBrut)).size();
    std::vector<QStringView> lignes;
    lignes.reserve(64 * 1024);
    plancher::MesurerParPaires(
        state,
        [&] {
            TFichierSaisie fichier;
            benchmark::DoNotOptimize(fichier.OuvrirFichierComplet(chemin, false));
        },
        [&] { plancher::OuvrirBrut(cheminBrut, tailleTexte, lignes); });
    state.counters["lignes_texte"] = double(lignes.size());
}
BENCHMARK(BM_OuvrirFichierContrePlancher)
    ->UseManualTime()
    ->Iterations(31)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    TReponsesDialogues reponses; // no box may block a run
    return ExecuterBancs(argc, argv);
}
