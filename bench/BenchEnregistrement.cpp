// Saving the ten-year expense file (24 000 lines) against the floor a save cannot go under: the
// Windows-1252 encoding and the level-1 deflate of the very same text, measured pair by pair in the
// same run. The save also makes the "~" backup, syncs the new file and renames it: that part is the
// disk's, the rest is the building of the text.

#include "CodePage1252.h"
#include "Fichier.h"
#include "FichierBanc.h"
#include "Messages.h"
#include "PlancherEnregistrement.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace
{

using Horloge = std::chrono::steady_clock;

double Millisecondes(Horloge::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Mediane(std::vector<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    const size_t n = valeurs.size();
    return n == 0 ? 0 : n % 2 ? valeurs[n / 2] : (valeurs[n / 2 - 1] + valeurs[n / 2]) / 2;
}

/// The data filled once, and the text of its saved file, decoded: what the baseline encodes.
struct TReference
{
    QTemporaryDir dossier;
    QString chemin;
    QString texte;
    qsizetype octetsTexte = 0;

    TReference()
    {
        RemplirFichierComplet();
        chemin = dossier.filePath(QStringLiteral("grand.vrn"));
        TFichierSaisie fichier;
        fichier.EnregistrerFichierComplet(chemin, 0, true);
        QFile f(chemin);
        f.open(QIODevice::ReadOnly);
        const QByteArray octets = DecompresserOctets(f.readAll());
        texte = DepuisWindows1252(octets);
        octetsTexte = octets.size();
        if (VersWindows1252(texte) != octets)
            qFatal("the baseline text is not the saved text");
    }
};

const TReference& Reference()
{
    static const TReference reference;
    return reference;
}

/// Wall and processor time of a call; the processor time leaves out the waits for the disk.
struct TDurees
{
    double murale = 0;
    double processeur = 0;
};

double TempsProcesseur()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

template <class TAppel> TDurees Mesurer(TAppel appel)
{
    const double processeur = TempsProcesseur();
    const auto debut = Horloge::now();
    appel();
    return {Millisecondes(Horloge::now() - debut), TempsProcesseur() - processeur};
}

/// One save and one baseline a turn, in alternating order so that neither always finds the caches
/// warmed by the other; the counters give the medians of the pairs and the medians of their ratios, in
/// wall time (what the user waits, the disk's syncs included) and in processor time.
void BM_EnregistrementContreBase(benchmark::State& state)
{
    const TReference& reference = Reference();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("copie.vrn"));
    TFichierSaisie fichier;
    fichier.EnregistrerFichierComplet(chemin, 0, false); // the backup has a file to copy from the first pair
    std::vector<double> enregistrements, bases, rapports, rapportsProcesseur;
    qsizetype compresseBase = 0;
    const auto enregistrer = [&] {
        if (!fichier.EnregistrerFichierComplet(chemin, 0, false))
            state.SkipWithError("save failed");
    };
    const auto base = [&] { compresseBase = EncoderEtDeflater(reference.texte); };
    bool baseDAbord = false;
    for (auto _ : state) {
        TDurees e, b;
        if (baseDAbord) {
            b = Mesurer(base);
            e = Mesurer(enregistrer);
        } else {
            e = Mesurer(enregistrer);
            b = Mesurer(base);
        }
        baseDAbord = !baseDAbord;
        state.SetIterationTime(e.murale / 1e3);
        enregistrements.push_back(e.murale);
        bases.push_back(b.murale);
        rapports.push_back(e.murale / b.murale);
        rapportsProcesseur.push_back(e.processeur / b.processeur);
    }
    state.counters["enregistrement_ms"] = Mediane(enregistrements);
    state.counters["base_ms"] = Mediane(bases);
    state.counters["rapport"] = Mediane(rapports);
    state.counters["rapport_processeur"] = Mediane(rapportsProcesseur);
    state.counters["octets"] = double(QFile(chemin).size());
    state.counters["octets_base"] = double(compresseBase);
    state.counters["texte_Mo"] = double(reference.octetsTexte) / 1e6;
}
BENCHMARK(BM_EnregistrementContreBase)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

/// The text of the save alone, from the data to the compressed bytes, without the disk.
void BM_OctetsDuDocument(benchmark::State& state)
{
    Reference();
    TFichierSaisie fichier;
    for (auto _ : state) {
        fichier.RazFichier();
        fichier.EcrireFichierComplet();
        const QByteArray octets = OctetsDocument(fichier.Fic(), true);
        benchmark::DoNotOptimize(octets.constData());
    }
}
BENCHMARK(BM_OctetsDuDocument)->Unit(benchmark::kMillisecond);

/// The document filled from the data, no text made.
void BM_DocumentRempli(benchmark::State& state)
{
    Reference();
    TFichierSaisie fichier;
    for (auto _ : state) {
        fichier.RazFichier();
        fichier.EcrireFichierComplet();
        benchmark::DoNotOptimize(&fichier.Fic());
    }
}
BENCHMARK(BM_DocumentRempli)->Unit(benchmark::kMillisecond);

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
