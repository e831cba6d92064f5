#pragma once

// The floor a save cannot go under: its text encoded to Windows-1252, then deflated at level 1 into a
// buffer of the bound's size. Nothing a save could skip.

#include "CodePage1252.h"

#include <QByteArray>
#include <QStringView>

#include <benchmark/benchmark.h>

#include <zlib.h>

/// The size of the compressed bytes.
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
