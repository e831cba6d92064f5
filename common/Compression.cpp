// Stream routines of the document unit: whole files and compressed zones are zlib streams.
#include "Erreurs.h"
#include "FichierApp.h"

#include <QFileDevice>
#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace
{
// The name shown in a write error: the file name for a file device, otherwise the word "flux".
QString NomFlux(const QIODevice& flux)
{
    if (const auto* fichier = qobject_cast<const QFileDevice*>(&flux))
        return fichier->fileName();
    return QStringLiteral("flux");
}

void EcrireTout(QIODevice& destination, const char* octets, qint64 taille)
{
    // A short write and a failed write (-1) both throw.
    if (destination.write(octets, taille) != taille)
        throw EErreurFichier(NomFlux(destination), destination.errorString());
}

[[noreturn]] void ErreurInflate(int code)
{
    // Only Z_MEM_ERROR gets its own message; any other code is reported as altered data.
    if (code == Z_MEM_ERROR)
        throw EErreurCompression(QString::fromUtf16(u"Mémoire insuffisante pour décompresser les données."));
    throw EErreurCompression(QString::fromUtf16(u"Les données compressées sont altérées."));
}

[[noreturn]] void ErreurIncomplet()
{
    throw EErreurCompression(QString::fromUtf16(u"Les données compressées sont incomplètes."));
}

[[noreturn]] void ErreurTrop(qint64 limite)
{
    throw EErreurCompression(
        QString::fromUtf16(u"Les données décompressées dépassent la taille autorisée (%1 octets).").arg(limite));
}

/// An inflate stream released at the end of its scope.
class Inflate
{
public:
    // FFlux{} zeroes the stream, so inflateInit uses zlib's default allocators. A failed init
    // throws from the constructor, so the destructor never calls inflateEnd on an uninitialised
    // stream.
    Inflate()
    {
        if (const int code = inflateInit(&FFlux); code != Z_OK)
            ErreurInflate(code);
    }
    ~Inflate() { inflateEnd(&FFlux); }
    Inflate(const Inflate&) = delete;
    Inflate& operator=(const Inflate&) = delete;
    z_stream* operator->() { return &FFlux; }
    z_stream* get() { return &FFlux; }

private:
    z_stream FFlux{};
};

/// Inflates `entree` and appends the result to `sortie`; what was inflated before an error stays there.
void InflaterDans(QByteArrayView entree, QByteArray& sortie, qint64 limite)
{
    Inflate flux;
    const auto* source = reinterpret_cast<const Bytef*>(entree.data());
    qsizetype reste = entree.size();
    const qsizetype debut = sortie.size();
    qsizetype ecrits = debut;
    // A first guess of the output size spares most regrowths of a whole document (the text of an
    // expense file deflated at level 1 shrinks six to seven times).
    sortie.resize(debut + std::clamp<qsizetype>(entree.size() * 8, 4096, qsizetype(limite) + 1));
    int code = Z_OK;
    // Each pass offers at most a uInt's worth of input and output, because avail_in and avail_out
    // are 32-bit; larger data is fed in slices.
    while (code != Z_STREAM_END) {
        if (ecrits == sortie.size()) {
            // The buffer never grows beyond limite+1 new bytes. Filling that last byte already
            // proves the data too large, so the loop stops; with limite 100, the buffer is full at
            // 101 and the loop breaks.
            if (ecrits - debut > limite)
                break;
            // Each growth adds the bytes written so far plus 64 KiB, capped at limite+1. With
            // debut 0 and 4096 bytes written, it adds min(69632, limite+1).
            sortie.resize(ecrits + std::min<qsizetype>(ecrits - debut + 65536, qsizetype(limite) + 1));
        }
        const qsizetype bloc = std::min<qsizetype>(reste, std::numeric_limits<uInt>::max());
        flux->next_in = const_cast<Bytef*>(source);
        flux->avail_in = uInt(bloc);
        const qsizetype place = std::min<qsizetype>(sortie.size() - ecrits, std::numeric_limits<uInt>::max());
        flux->next_out = reinterpret_cast<Bytef*>(sortie.data() + ecrits);
        flux->avail_out = uInt(place);
        code = inflate(flux.get(), Z_NO_FLUSH);
        source += bloc - flux->avail_in;
        reste -= bloc - flux->avail_in;
        ecrits += place - flux->avail_out;
        // Z_BUF_ERROR with all input used and output room left means the stream ended before its
        // end marker. With a full output buffer, it only asks for more room and the loop
        // continues.
        if (code == Z_BUF_ERROR && reste == 0 && flux->avail_out > 0) {
            sortie.resize(ecrits);
            ErreurIncomplet();
        }
        if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) {
            // The bytes inflated before the error stay in sortie, trimmed to what was written.
            sortie.resize(ecrits);
            ErreurInflate(code);
        }
    }
    // At most limite new bytes are kept before an oversized result throws, so the caller still
    // holds the first limite bytes.
    sortie.resize(std::min<qsizetype>(ecrits, debut + qsizetype(limite)));
    if (ecrits - debut > limite)
        ErreurTrop(limite);
}
} // namespace

QByteArray CompresserOctets(QByteArrayView octets)
{
    // compressBound takes a uLong; refusing inputs above half its maximum keeps the bound, a
    // little above the input size, within that type.
    if (octets.size() > qsizetype(std::numeric_limits<uLong>::max() / 2))
        throw EErreurCompression(QStringLiteral("Les données sont trop grandes pour être compressées."));
    // compress2 writes at most the bound and sets taille to the real compressed size, to which the
    // buffer then shrinks.
    uLongf taille = compressBound(uLong(octets.size()));
    QByteArray resultat(qsizetype(taille), Qt::Uninitialized);
    const int code = compress2(reinterpret_cast<Bytef*>(resultat.data()), &taille,
                               reinterpret_cast<const Bytef*>(octets.data()), uLong(octets.size()), Z_BEST_SPEED);
    if (code != Z_OK)
        throw EErreurCompression(QStringLiteral("La compression des données a échoué (code %1).").arg(code));
    resultat.resize(qsizetype(taille));
    return resultat;
}

QByteArray DecompresserOctets(QByteArrayView octets, qint64 limite)
{
    QByteArray resultat;
    InflaterDans(octets, resultat, limite);
    return resultat;
}

void CompresserFlux(QIODevice& source, QIODevice& destination)
{
    // A random-access source is read from its start; a sequential one is read from where it
    // stands. The whole content is held in memory.
    if (!source.isSequential())
        source.seek(0);
    const QByteArray compresse = CompresserOctets(source.readAll());
    EcrireTout(destination, compresse.constData(), compresse.size());
}

void DecompresserFlux(QIODevice& source, QIODevice& destination, qint64 limite)
{
    Inflate flux;
    char entree[65536];
    char sortie[4096];
    qint64 total = 0;
    int code = Z_OK;
    while (code != Z_STREAM_END) {
        // New input is read only once the previous block is used up; a read of zero bytes or an
        // error before Z_STREAM_END means truncated data.
        if (flux->avail_in == 0) {
            const qint64 lus = source.read(entree, sizeof entree);
            if (lus <= 0)
                ErreurIncomplet();
            flux->next_in = reinterpret_cast<Bytef*>(entree);
            flux->avail_in = uInt(lus);
        }
        flux->next_out = reinterpret_cast<Bytef*>(sortie);
        flux->avail_out = sizeof sortie;
        code = inflate(flux.get(), Z_NO_FLUSH);
        // Z_BUF_ERROR is tolerated: no progress was possible in this pass, and the next pass
        // supplies input or output room.
        if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR)
            ErreurInflate(code);
        const qint64 produits = qint64(sizeof sortie - flux->avail_out);
        total += produits;
        // The limit is checked before the chunk is written, so the destination never receives more
        // than limite bytes.
        if (total > limite)
            ErreurTrop(limite);
        EcrireTout(destination, sortie, produits);
    }
    // Give back what was read beyond the end of the stream.
    if (flux->avail_in > 0 && !source.isSequential())
        source.seek(source.pos() - flux->avail_in);
}
