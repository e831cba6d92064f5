// Start-up of the program: from the start of its process to its main window painted on screen (the
// splash window left out), against a bare Qt program that shows an empty main window, watched the
// same way. Both run on the same platform plugin with a private home, one after the other in each
// iteration, so that the ratio compares the two under the same conditions.
//
//   bench_BenchDemarrage --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// QT_QPA_PLATFORM chooses the platform (offscreen when unset; xcb with DISPLAY under Xvfb).

#include "ExecutionBancs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <chrono>

namespace
{
/// Seconds from the process's start to its line "affichee"; negative when it never came.
double MesurerDemarrage(const QString& programme, const QString& maison)
{
    QProcess processus;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    if (!environnement.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environnement.insert(QStringLiteral("HOME"), maison);
    environnement.insert(QStringLiteral("XDG_CONFIG_HOME"), maison + QStringLiteral("/.config"));
    environnement.insert(QStringLiteral("XDG_DATA_HOME"), maison + QStringLiteral("/.local/share"));
    environnement.insert(QStringLiteral("XDG_RUNTIME_DIR"), maison);
    processus.setProcessEnvironment(environnement);
    // The platform plugin's notices are not the measure's business.
    processus.setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer chrono;
    chrono.start();
    processus.start(programme, {});
    QByteArray sortie;
    while (!sortie.contains("affichee") && processus.waitForReadyRead(30000))
        sortie += processus.readAllStandardOutput();
    const double secondes = double(chrono.nsecsElapsed()) / 1e9;
    processus.waitForFinished(30000);
    return sortie.contains("affichee") ? secondes : -1.0;
}

void Mesurer(benchmark::State& state, const char* programme)
{
    QTemporaryDir maison;
    // One start outside the measure, so that every measured start finds the files in the page cache.
    MesurerDemarrage(QString::fromUtf8(programme), maison.path());
    for (auto _ : state) {
        const double secondes = MesurerDemarrage(QString::fromUtf8(programme), maison.path());
        if (secondes < 0) {
            state.SkipWithError("the window never showed");
            break;
        }
        state.SetIterationTime(secondes);
    }
}

void BM_DemarrageVornelle(benchmark::State& state)
{
    Mesurer(state, DEMARRAGE_VORNELLE);
}

void BM_DemarrageQtNu(benchmark::State& state)
{
    Mesurer(state, DEMARRAGE_QT_NU);
}
} // namespace

BENCHMARK(BM_DemarrageQtNu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DemarrageVornelle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    return ExecuterBancs(argc, argv);
}
