/*
 * Builds the bytes of a BIFF8 workbook stream. TFluxBiff8 appends little-endian values to a buffer
 * that grows ahead of need; a record is opened with Debuter, filled, then closed with Terminer,
 * which patches the length left as zero. Strings are stored one byte a character when every
 * character is below 0x100, else as UTF-16LE. EncoderRk and DecoderRk convert numbers to and from
 * the 30-bit compact form. EcrireTableChaines spreads the shared strings over CONTINUE records and
 * then writes their bucket index, and TPaletteBiff8 maps colours to indexes 8 to 63.
 */
#include "EcritureBiff8.h"

#include "Erreurs.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// Squared RGB distance with alpha ignored; it is only compared, so no root is taken. For example,
// (255,0,0) against (128,0,0) gives 127² = 16129.
int Distance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b);
    const int v = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + v * v + bl * bl;
}

// Entries given up first for colours of our own: the second copies of colours the palette holds
// twice (32 to 39), then the rarely used shades, keeping the plain colours (8 to 23) for last.
std::array<int, 56> OrdreRemplacement()
{
    // The values are colour indexes (8 to 63), not array positions: 8 + 24 + 24 entries fill all
    // 56 slots, each index appearing once.
    std::array<int, 56> ordre{};
    size_t n = 0;
    for (int i = 32; i <= 39; ++i)
        ordre[n++] = i;
    for (int i = 63; i >= 40; --i)
        ordre[n++] = i;
    for (int i = 31; i >= 8; --i)
        ordre[n++] = i;
    return ordre;
}
} // namespace

void TFluxBiff8::Reserver(qsizetype taille)
{
    // Grows to the largest of the need, twice the current size and 64 KiB, so small appends rarely
    // reallocate; the first 4-byte append reserves 65536 bytes.
    FOctets.resize(std::max({taille, 2 * FOctets.size(), qsizetype(1) << 16}));
}

QByteArray TFluxBiff8::Prendre()
{
    // Only the first FTaille bytes are written data. Resetting FTaille makes later appends start a
    // new stream.
    FOctets.truncate(FTaille);
    FTaille = 0;
    return std::move(FOctets);
}

qsizetype TFluxBiff8::Debuter(quint16 type)
{
    // The length word is written as 0 for now; the returned header position is what Terminer needs
    // to patch it.
    const qsizetype debut = Position();
    Mot(type);
    Mot(0);
    return debut;
}

void TFluxBiff8::Terminer(qsizetype debut)
{
    // The length excludes the 4-byte header: a header at 100 with the stream now at 120 gives 16
    // data bytes.
    const qsizetype taille = Position() - debut - Biff8::TailleEntete;
    if (taille > Biff8::TailleMaxDonnees)
        throw EErreurIntervalle(QStringLiteral("Enregistrement xls de %1 octets : la limite est %2.")
                                    .arg(taille)
                                    .arg(Biff8::TailleMaxDonnees));
    // The length word follows the 2-byte type.
    MotA(debut + 2, quint16(taille));
}

void TFluxBiff8::Enregistrement(quint16 type, QByteArrayView donnees)
{
    const qsizetype debut = Debuter(type);
    // An empty record (EOF) has no bytes, and maybe no address to copy from.
    if (!donnees.isEmpty())
        std::memcpy(Agrandir(donnees.size()), donnees.data(), size_t(donnees.size()));
    Terminer(debut);
}

void TFluxBiff8::Reel(double valeur)
{
    quint64 bits;
    // Copying the bytes reads the IEEE bit pattern without breaking aliasing rules.
    std::memcpy(&bits, &valeur, sizeof bits);
    qToLittleEndian(bits, Agrandir(sizeof bits));
}

void TFluxBiff8::ChaineCourte(const QString& texte)
{
    // The count and the characters cover the same first 255 characters at most. The flag byte is 0
    // for one byte a character and 1 for UTF-16.
    const qsizetype nombre = std::min<qsizetype>(texte.size(), 255);
    const bool compacte = TexteCompactable(texte.constData(), nombre);
    Octet(quint8(nombre));
    Octet(compacte ? 0 : 1);
    Caracteres(texte.constData(), nombre, compacte);
}

void TFluxBiff8::ChaineLongue(const QString& texte)
{
    // Same layout with a 2-byte count, so up to 65535 characters.
    const qsizetype nombre = std::min<qsizetype>(texte.size(), 0xFFFF);
    const bool compacte = TexteCompactable(texte.constData(), nombre);
    Mot(quint16(nombre));
    Octet(compacte ? 0 : 1);
    Caracteres(texte.constData(), nombre, compacte);
}

void TFluxBiff8::Caracteres(const QChar* debut, qsizetype nombre, bool compacte)
{
    // Keeping only the low byte loses nothing when the caller has checked the text with
    // TexteCompactable.
    if (compacte) {
        char* sortie = Agrandir(nombre);
        for (qsizetype i = 0; i < nombre; ++i)
            sortie[i] = char(debut[i].unicode());
    } else {
        char* sortie = Agrandir(2 * nombre);
        for (qsizetype i = 0; i < nombre; ++i)
            qToLittleEndian(debut[i].unicode(), sortie + 2 * i);
    }
}

void TFluxBiff8::MotA(qsizetype position, quint16 valeur)
{
    // Overwrites bytes already appended: the position plus the value's size must not pass
    // Position().
    qToLittleEndian(valeur, FOctets.data() + position);
}

void TFluxBiff8::DoubleMotA(qsizetype position, quint32 valeur)
{
    qToLittleEndian(valeur, FOctets.data() + position);
}

bool TexteCompactable(const QChar* debut, qsizetype nombre)
{
    // An empty range gives true, so an empty string is stored as compact.
    return std::all_of(debut, debut + nombre, [](QChar c) { return c.unicode() < 0x100; });
}

double DecoderRk(quint32 rk)
{
    double valeur;
    // Bit 1 set: a signed 30-bit integer in the upper bits, recovered by an arithmetic shift; rk =
    // 30 (binary 11110) gives 7. Bit 1 clear: the upper 30 bits of a double whose low 34 bits are
    // zero. Bit 0 divides the result by 100.
    if (rk & 2) {
        valeur = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & ~3u) << 32;
        std::memcpy(&valeur, &bits, sizeof valeur);
    }
    return (rk & 1) ? valeur / 100.0 : valeur;
}

bool EncoderRk(double valeur, quint32& rk)
{
    if (!std::isfinite(valeur))
        return false;
    // Tried in turn: a 30-bit integer, a 30-bit integer of hundredths, then the double's upper
    // 30 bits alone, plain or in hundredths; a form counts only when it reads back exactly.
    const double limite = double(1 << 29);
    for (const bool centiemes : {false, true}) {
        const double v = centiemes ? valeur * 100.0 : valeur;
        if (v >= -limite && v < limite && std::trunc(v) == v) {
            // For 7 the candidate is (7 << 2) | 2 = 30; for 1.5 the hundredths form 150 gives (150
            // << 2) | 2 | 1 = 603.
            const quint32 candidat = (quint32(qint32(v)) << 2) | 2u | (centiemes ? 1u : 0u);
            // Multiplying by 100 may round, so a candidate is kept only when it decodes to the
            // very same value.
            if (DecoderRk(candidat) == valeur) {
                rk = candidat;
                return true;
            }
        }
    }
    for (const bool centiemes : {false, true}) {
        const double v = centiemes ? valeur * 100.0 : valeur;
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        // The mask covers bits 0 to 33, so the double's low 34 bits must be zero and the
        // candidate's two flag bits are free. For example, 0.5 is 0x3FE0000000000000, giving
        // 0x3FE00000.
        if ((bits & 0x3FFFFFFFFull) == 0) {
            const quint32 candidat = quint32(bits >> 32) | (centiemes ? 1u : 0u);
            if (DecoderRk(candidat) == valeur) {
                rk = candidat;
                return true;
            }
        }
    }
    // On failure rk is left untouched.
    return false;
}

void EcrireTableChaines(TFluxBiff8& flux, const std::vector<QString>& chaines, quint32 references)
{
    const quint32 nombre = quint32(chaines.size());
    // At most 128 buckets in the index, of at least 8 strings each.
    const quint32 parSeau = std::max<quint32>(8, (nombre + 127) / 128);
    std::vector<std::pair<quint32, quint16>> seaux;

    qsizetype debut = flux.Debuter(Biff8::Sst);
    flux.DoubleMot(references);
    flux.DoubleMot(nombre);
    // Data bytes still free in the record whose header is at debut.
    const auto reste = [&] { return Biff8::TailleMaxDonnees - (flux.Position() - debut - Biff8::TailleEntete); };
    const auto continuer = [&] {
        flux.Terminer(debut);
        debut = flux.Debuter(Biff8::Continue);
    };

    for (quint32 i = 0; i < nombre; ++i) {
        const QString& chaine = chaines[i];
        const qsizetype longueur = chaine.size();
        const bool compacte = TexteCompactable(chaine.constData(), longueur);
        const int tailleCaractere = compacte ? 1 : 2;
        // A string's 3-byte header and its first character must sit in one record, so the record
        // is ended first when they would not fit; an empty string needs only its header.
        if (reste() < 3 + (longueur > 0 ? tailleCaractere : 0))
            continuer();
        if (i % parSeau == 0)
            seaux.emplace_back(quint32(flux.Position()), quint16(flux.Position() - debut));
        flux.Mot(quint16(longueur));
        flux.Octet(compacte ? 0 : 1);
        for (qsizetype fait = 0; fait < longueur;) {
            qsizetype place = reste() / tailleCaractere;
            // When a string runs past a record's end, the CONTINUE record repeats the flag byte
            // before the rest of the characters.
            if (place == 0) {
                continuer();
                flux.Octet(compacte ? 0 : 1);
                place = reste() / tailleCaractere;
            }
            // Dividing the room by the character size means a UTF-16 character is never split
            // between records.
            const qsizetype part = std::min(place, longueur - fait);
            flux.Caracteres(chaine.constData() + fait, part, compacte);
            fait += part;
        }
    }
    flux.Terminer(debut);

    // EXTSST holds the bucket size, then 8 bytes for each bucket: position, offset and a zero
    // word. With at most 128 buckets this stays far below the record limit.
    const qsizetype index = flux.Debuter(Biff8::ExtSst);
    flux.Mot(quint16(parSeau));
    for (const auto& [position, decalage] : seaux) {
        flux.DoubleMot(position);
        flux.Mot(decalage);
        flux.Mot(0);
    }
    flux.Terminer(index);
}

const std::array<QRgb, TPaletteBiff8::Taille>& TPaletteBiff8::Standard()
{
    static const std::array<QRgb, Taille> standard = {
        qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(0, 0, 255),
        qRgb(255, 255, 0),   qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(128, 0, 0),     qRgb(0, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 128, 0),   qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(153, 153, 255), qRgb(153, 51, 102),  qRgb(255, 255, 204), qRgb(204, 255, 255),
        qRgb(102, 0, 102),   qRgb(255, 128, 128), qRgb(0, 102, 204),   qRgb(204, 204, 255), qRgb(0, 0, 128),
        qRgb(255, 0, 255),   qRgb(255, 255, 0),   qRgb(0, 255, 255),   qRgb(128, 0, 128),   qRgb(128, 0, 0),
        qRgb(0, 128, 128),   qRgb(0, 0, 255),     qRgb(0, 204, 255),   qRgb(204, 255, 255), qRgb(204, 255, 204),
        qRgb(255, 255, 153), qRgb(153, 204, 255), qRgb(255, 153, 204), qRgb(204, 153, 255), qRgb(255, 204, 153),
        qRgb(51, 102, 255),  qRgb(51, 204, 204),  qRgb(153, 204, 0),   qRgb(255, 204, 0),   qRgb(255, 153, 0),
        qRgb(255, 102, 0),   qRgb(102, 102, 153), qRgb(150, 150, 150), qRgb(0, 51, 102),    qRgb(51, 153, 102),
        qRgb(0, 51, 0),      qRgb(51, 51, 0),     qRgb(153, 51, 0),    qRgb(153, 51, 102),  qRgb(51, 51, 153),
        qRgb(51, 51, 51),
    };
    return standard;
}

// The palette starts as the standard one. Alpha is forced opaque so that colours differing only in
// alpha compare equal, and duplicates are dropped in first-seen order.
TPaletteBiff8::TPaletteBiff8(const std::vector<QRgb>& couleurs, bool exacte) : FCouleurs(Standard())
{
    std::vector<QRgb> distinctes;
    for (QRgb c : couleurs) {
        c |= 0xFF000000u;
        if (std::find(distinctes.begin(), distinctes.end(), c) == distinctes.end())
            distinctes.push_back(c);
    }
    const auto placee = [&](QRgb c) {
        return std::any_of(FIndices.begin(), FIndices.end(), [c](const auto& indice) { return indice.first == c; });
    };
    if (exacte) {
        // A colour of the standard palette keeps its entry; the others take entries given up.
        std::array<bool, Taille> pris{};
        for (QRgb c : distinctes) {
            // Finds the first occurrence, so a colour present twice in the standard palette takes
            // its lower index.
            const auto it = std::find(FCouleurs.begin(), FCouleurs.end(), c);
            if (it != FCouleurs.end()) {
                pris[size_t(it - FCouleurs.begin())] = true;
                FIndices.emplace_back(c, quint16(Premier + (it - FCouleurs.begin())));
            }
        }
        const auto ordre = OrdreRemplacement();
        auto libre = ordre.begin();
        // Each colour not yet placed takes the next free entry in replacement order; the loop
        // stops once all 56 entries are taken.
        for (QRgb c : distinctes) {
            if (placee(c))
                continue;
            while (libre != ordre.end() && pris[size_t(*libre - Premier)])
                ++libre;
            if (libre == ordre.end())
                break;
            pris[size_t(*libre - Premier)] = true;
            FCouleurs[size_t(*libre - Premier)] = c;
            FIndices.emplace_back(c, quint16(*libre));
        }
    }
    // Past 56 colours, or from the standard palette: the nearest entry.
    for (QRgb c : distinctes)
        if (!placee(c))
            FIndices.emplace_back(c, quint16(Premier + Proche(c)));
}

int TPaletteBiff8::Proche(QRgb couleur) const
{
    // Strict comparison keeps the lowest index on ties.
    int meilleur = 0;
    for (int i = 1; i < Taille; ++i)
        if (Distance(FCouleurs[i], couleur) < Distance(FCouleurs[meilleur], couleur))
            meilleur = i;
    return meilleur;
}

quint16 TPaletteBiff8::Indice(QRgb couleur) const
{
    couleur |= 0xFF000000u;
    for (const auto& [c, indice] : FIndices)
        if (c == couleur)
            return indice;
    // A colour not given to the constructor still gets the nearest entry.
    return quint16(Premier + Proche(couleur));
}
