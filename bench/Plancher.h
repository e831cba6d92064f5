#pragma once

// The strict floor of an open, measured against it pair by pair: the same bytes read from the disk,
// inflated by zlib straight into a buffer of the right size, decoded from Windows-1252, and cut into
// lines as views. Nothing an open could skip, nothing it does not need.

#include "CodePage1252.h"
#include "Textes.h"

#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

inline double Mediane(std::vector<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    const size_t n = valeurs.size();
    return n == 0 ? 0 : n % 2 ? valeurs[n / 2] : (valeurs[n / 2 - 1] + valeurs[n / 2]) / 2;
}

/// Runs `mesure` and `base` in turn, once each per iteration (their order alternating), timing each:
/// the iteration's time is that of `mesure`, and the counters give the medians of both and of the
/// ratios of each pair.
inline void MesurerParPaires(benchmark::State& etat, const std::function<void()>& mesure,
                             const std::function<void()>& base)
{
    using Horloge = std::chrono::steady_clock;
    const auto chrono = [](const std::function<void()>& f) {
        const auto debut = Horloge::now();
        f();
        return std::chrono::duration<double>(Horloge::now() - debut).count();
    };
    std::vector<double> temps, temps0, rapports;
    bool baseDabord = false;
    for (auto _ : etat) {
        double t, t0;
        if (baseDabord) {
            t0 = chrono(base);
            t = chrono(mesure);
        } else {
            t = chrono(mesure);
            t0 = chrono(base);
        }
        baseDabord = !baseDabord;
        etat.SetIterationTime(t);
        temps.push_back(t);
        temps0.push_back(t0);
        rapports.push_back(t / t0);
    }
    etat.counters["mediane_ms"] = Mediane(temps) * 1e3;
    etat.counters["plancher_ms"] = Mediane(temps0) * 1e3;
    etat.counters["rapport"] = Mediane(rapports);
}
} // namespace plancher
