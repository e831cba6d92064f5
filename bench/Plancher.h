#pragma once

// The strict floors of an open and of a save, measured against them pair by pair. An open: the same
// bytes read from the disk, inflated by zlib straight into a buffer of the right size, decoded from
// Windows-1252, and cut into lines as views. A save: the same text encoded to Windows-1252 and deflated
// at level 1. Nothing an open or a save could skip, nothing it does not need.

#include "CodePage1252.h"
#include "Textes.h"

#include <QFile>
#include <QString>
#include <QStringView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace plancher
{
/// The whole file, read by the system calls an open makes.
inline QByteArray LireBrut(const QByteArray& chemin)
{
    const int d = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC);
    struct stat etat
    {
    };
    ::fstat(d, &etat);
    QByteArray octets(qsizetype(etat.st_size), Qt::Uninitialized);
    qsizetype lus = 0;
    while (lus < octets.size()) {
        const ssize_t n = ::pread(d, octets.data() + lus, size_t(octets.size() - lus), off_t(lus));
        if (n <= 0)
            break;
        lus += n;
    }
    ::close(d);
    return octets;
}

/// Inflate + decode + line views of the compressed bytes of a document. `tailleTexte` is its inflated
/// size, known beforehand: the floor pays no guess.
inline qsizetype DecoderBrut(const QByteArray& octets, qsizetype tailleTexte, std::vector<QStringView>& lignes)
{
    QByteArray texte(tailleTexte, Qt::Uninitialized);
    uLongf taille = uLongf(texte.size());
    uncompress(reinterpret_cast<Bytef*>(texte.data()), &taille, reinterpret_cast<const Bytef*>(octets.constData()),
               uLong(octets.size()));
    const QString decode = DepuisWindows1252(texte.constData(), qsizetype(taille));
    lignes.clear();
    const QStringView vue(decode);
    for (qsizetype debut = 0; debut < vue.size();) {
        const qsizetype fin = ChercherCaractere(vue, debut, QLatin1Char('\r'), QLatin1Char('\n'));
        lignes.push_back(vue.mid(debut, fin - debut));
        const bool crlf = fin + 1 < vue.size() && vue[fin] == QLatin1Char('\r') && vue[fin + 1] == QLatin1Char('\n');
        debut = fin + (crlf ? 2 : 1);
    }
    benchmark::DoNotOptimize(lignes.data());
    return qsizetype(lignes.size());
}

/// Read + inflate + decode + line views of a compressed document file.
inline qsizetype OuvrirBrut(const QByteArray& chemin, qsizetype tailleTexte, std::vector<QStringView>& lignes)
{
    return DecoderBrut(LireBrut(chemin), tailleTexte, lignes);
}

/// Encode + deflate at level 1 of a document's text into a buffer of the bound's size; the size of the
/// compressed bytes.
inline qsizetype EncoderEtDeflater(QStringView texte)
{
    const QByteArray octets = VersWindows1252(texte);
    QByteArray sortie(qsizetype(compressBound(uLong(octets.size()))), Qt::Uninitialized);
    uLongf taille = uLongf(sortie.size());
    compress2(reinterpret_cast<Bytef*>(sortie.data()), &taille, reinterpret_cast<const Bytef*>(octets.constData()),
              uLong(octets.size()), Z_BEST_SPEED);
    benchmark::DoNotOptimize(sortie.constData());
    return qsizetype(taille);
}

inline double Mediane(std::vector<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    const size_t n = valeurs.size();
    return n == 0 ? 0 : n % 2 ? valeurs[n / 2] : (valeurs[n / 2 - 1] + valeurs[n / 2]) / 2;
}

/// Runs `mesure` and `base` in turn, once each per iteration (their order alternating), timing each:
/// the iteration's time is that of `mesure`, and the counters give the medians of both and of the
/// ratios of each pair, in wall time and in the processor time of this thread (which leaves out the
/// waits for the disk, a save's syncs among them).
inline void MesurerParPaires(benchmark::State& etat, const std::function<void()>& mesure,
                             const std::function<void()>& base)
{
    using Horloge = std::chrono::steady_clock;
    struct Durees
    {
        double murale = 0;
        double processeur = 0;
    };
    const auto processeur = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    const auto chrono = [&](const std::function<void()>& f) {
        const double p0 = processeur();
        const auto debut = Horloge::now();
        f();
        return Durees{std::chrono::duration<double>(Horloge::now() - debut).count(), processeur() - p0};
    };
    std::vector<double> temps, temps0, rapports, rapportsProcesseur;
    bool baseDabord = false;
    for (auto _ : etat) {
        Durees t, t0;
        if (baseDabord) {
            t0 = chrono(base);
            t = chrono(mesure);
        } else {
            t = chrono(mesure);
            t0 = chrono(base);
        }
        baseDabord = !baseDabord;
        etat.SetIterationTime(t.murale);
        temps.push_back(t.murale);
        temps0.push_back(t0.murale);
        rapports.push_back(t.murale / t0.murale);
        rapportsProcesseur.push_back(t.processeur / t0.processeur);
    }
    etat.counters["mediane_ms"] = Mediane(temps) * 1e3;
    etat.counters["plancher_ms"] = Mediane(temps0) * 1e3;
    etat.counters["rapport"] = Mediane(rapports);
    etat.counters["rapport_processeur"] = Mediane(rapportsProcesseur);
}
} // namespace plancher
