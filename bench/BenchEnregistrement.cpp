// Saving the ten-year expense file (24 000 lines) against the floor a save cannot go under: the
// Windows-1252 encoding and the level-1 deflate of the very same text, measured pair by pair in the
// same run. The save also makes the "~" backup, syncs the new file and renames it: that part is the
// disk's, the rest is the building of the text.

#include "CodePage1252.h"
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

/// One save and one floor a turn, in alternating order so that neither always finds the caches warmed
/// by the other (medians of the pairs and of their ratios, in wall and in processor time).
void BM_EnregistrementContreBase(benchmark::State& state)
{
    const TReference& reference = Reference();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("copie.vrn"));
    TFichierSaisie fichier;
    fichier.EnregistrerFichierComplet(chemin, 0, false); // the backup has a file to copy from the first pair
    qsizetype compresseBase = 0;
    plancher::MesurerParPaires(
        state,
        [&] {
            if (!fichier.EnregistrerFichierComplet(chemin, 0, false))
                state.SkipWithError("save failed");
        },
        [&] { compresseBase = plancher::EncoderEtDeflater(reference.texte); });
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
    return ExecuterBancs(argc, argv);
}
