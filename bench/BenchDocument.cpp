// Load and save of a 10 MB document beside raw zlib inflate/deflate and Windows-1252 coding of the
// same bytes: the document layer should cost at most a small multiple of the raw work.
#include "CodePage1252.h"
#include "ExecutionBancs.h"
#include "FichierInfos.h"
#include "Plancher.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <zlib.h>

namespace
{
/// About 10 MB of document text: months of expense lines, each line a comma list, plus settings.
const QString& TexteDocument()
{
    static const QString texte = [] {
        QString t;
        t.reserve(11 * 1024 * 1024);
        t += QStringLiteral("[Param]\r\nVersionFichier=4\r\n\r\n");
        for (int s = 0; t.size() < 10 * 1000 * 1000; ++s) {
            t += QStringLiteral("[Vornelle%1]\r\n").arg(s);
            t += QStringLiteral("MoisSaisie=%1\r\nVerrouSaisie=1\r\nAvance=\"150,5\"\r\n").arg(s % 12 + 1);
            for (int l = 0; l < 250; ++l)
                t += QString::fromUtf16(u"Ligne%1=%2/03/2011,Client n°%3,Déjeuner d'affaires à Noël,REPAS,,\"%4,5\","
                                        u"\"2,35\",-1,,%5,ANA%6,Commentaire\r\n")
                         .arg(l)
                         .arg(l % 28 + 1, 2, 10, QLatin1Char('0'))
                         .arg(s * 7 + l)
                         .arg(l * 3 + 12)
                         .arg(l + 1)
                         .arg(l % 9);
            t += QStringLiteral("\r\n");
        }
        return t;
    }();
    return texte;
}

const QByteArray& OctetsTexte()
{
    static const QByteArray octets = VersWindows1252(TexteDocument());
    return octets;
}

const QByteArray& OctetsCompresses()
{
    static const QByteArray octets = CompresserOctets(OctetsTexte());
    return octets;
}

void Octets(benchmark::State& etat)
{
    etat.SetBytesProcessed(qint64(etat.iterations()) * OctetsTexte().size());
    etat.counters["texte_Mo"] = double(OctetsTexte().size()) / 1e6;
}

void BM_InflateEtDecodageBruts(benchmark::State& etat)
{
    QByteArray sortie(OctetsTexte().size(), Qt::Uninitialized);
    for (auto _ : etat) {
        uLongf taille = uLongf(sortie.size());
        uncompress(reinterpret_cast<Bytef*>(sortie.data()), &taille,
                   reinterpret_cast<const Bytef*>(OctetsCompresses().constData()), uLong(OctetsCompresses().size()));
        QString texte = DepuisWindows1252(sortie.constData(), qsizetype(taille));
        benchmark::DoNotOptimize(texte.constData());
    }
    Octets(etat);
}

void BM_ChargementDocument(benchmark::State& etat)
{
    TFichierApp document;
    for (auto _ : etat) {
        LireDocument(QByteArrayView(OctetsCompresses()), document);
        benchmark::DoNotOptimize(&document);
    }
    Octets(etat);
}

void BM_EncodageEtDeflateBruts(benchmark::State& etat)
{
    const QString& texte = TexteDocument();
    for (auto _ : etat)
        plancher::EncoderEtDeflater(texte);
    Octets(etat);
}

void BM_EnregistrementDocument(benchmark::State& etat)
{
    TFichierApp document;
    LireDocument(QByteArrayView(OctetsCompresses()), document);
    for (auto _ : etat) {
        const QByteArray octets = OctetsDocument(document, true);
        benchmark::DoNotOptimize(octets.constData());
    }
    Octets(etat);
}

/// A document file with no data of its own: the bench fills Fic() directly.
class TFichierBanc : public TFichierInfos
{
public:
    TFichierBanc() { FEcrireZIP = true; }
    void LireFichierComplet() override {}
    void EcrireFichierComplet() override {}
};

/// The document written as a compressed file of `dossier`, whose path is returned; `f` holds nothing.
QString EcrireFichierBanc(const QTemporaryDir& dossier, TFichierBanc& f)
{
    const QString fichier = dossier.filePath(QStringLiteral("Banc.vrn"));
    f.CreerFichier(fichier);
    LireDocument(QByteArrayView(OctetsCompresses()), f.Fic());
    f.EcrireFichier(true);
    f.FermerFichier();
    return fichier;
}

void BM_OuvertureFichier(benchmark::State& etat)
{
    QTemporaryDir dossier;
    TFichierBanc f;
    const QString fichier = EcrireFichierBanc(dossier, f);
    for (auto _ : etat) {
        f.OuvrirFichier(fichier);
        f.FermerFichier();
    }
    Octets(etat);
}

void BM_EnregistrementFichier(benchmark::State& etat)
{
    QTemporaryDir dossier;
    TFichierBanc f;
    f.CreerFichier(dossier.filePath(QStringLiteral("Banc.vrn")));
    LireDocument(QByteArrayView(OctetsCompresses()), f.Fic());
    for (auto _ : etat)
        f.EcrireFichier(true); // atomic: new file, fsync, rename, lock
    Octets(etat);
}

/// Loading from bytes in memory against inflate + decode + line views of the same bytes, pair by pair.
void BM_ChargementContrePlancher(benchmark::State& etat)
{
    TFichierApp document;
    std::vector<QStringView> lignes;
    lignes.reserve(256 * 1024);
    plancher::MesurerParPaires(
        etat,
        [&] {
            LireDocument(QByteArrayView(OctetsCompresses()), document);
            benchmark::DoNotOptimize(&document);
        },
        [&] { plancher::DecoderBrut(OctetsCompresses(), OctetsTexte().size(), lignes); });
    Octets(etat);
}

/// Opening the file (read, load, lock) against read + inflate + decode + line views, pair by pair.
void BM_OuvertureContrePlancher(benchmark::State& etat)
{
    QTemporaryDir dossier;
    TFichierBanc f;
    const QString fichier = EcrireFichierBanc(dossier, f);
    const QByteArray chemin = QFile::encodeName(fichier);
    std::vector<QStringView> lignes;
    lignes.reserve(256 * 1024);
    plancher::MesurerParPaires(
        etat,
        [&] {
            f.OuvrirFichier(fichier);
            f.FermerFichier();
        },
        [&] { plancher::OuvrirBrut(chemin, OctetsTexte().size(), lignes); });
    Octets(etat);
}

BENCHMARK(BM_InflateEtDecodageBruts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChargementDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvertureFichier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodageEtDeflateBruts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnregistrementDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnregistrementFichier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChargementContrePlancher)->UseManualTime()->Iterations(31)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvertureContrePlancher)->UseManualTime()->Iterations(31)->Repetitions(3)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    return ExecuterBancs(argc, argv);
}
