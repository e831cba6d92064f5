#include "CodePage1252.h"

#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// Characters of bytes 0x80 to 0x9F; undefined bytes keep their own value.
constexpr char16_t Table80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character of the code page; nothing for a character outside it.
std::optional<char> OctetDe(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (Table80[i] == c)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

char VersOctet(char16_t c)
{
    return OctetDe(c).value_or('?');
}

char16_t Caractere(char octet)
{
    const auto b = static_cast<unsigned char>(octet);
    return (b >= 0x80 && b < 0xA0) ? Table80[b - 0x80] : char16_t(b);
}
} // namespace

QByteArray VersWindows1252(QStringView texte)
{
    const qsizetype longueur = texte.size();
    QByteArray octets(longueur, Qt::Uninitialized);
    char* sortie = octets.data();
    const char16_t* entree = texte.utf16();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen characters below 0x80 narrowed at once; a block holding any other character (a bit of
    // 0xFF80 set) goes through the table character by character.
    const __m128i horsAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= longueur; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entree + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entree + i + 8));
        const __m128i autres = _mm_and_si128(_mm_or_si128(a, b), horsAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(autres, zero)) != 0xFFFF) {
            for (qsizetype k = i; k < i + 16; ++k)
                sortie[k] = VersOctet(entree[k]);
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sortie + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < longueur; ++i)
        sortie[i] = VersOctet(entree[i]);
    return octets;
}

QString DepuisWindows1252(const char* octets, qsizetype longueur)
{
    QString texte(longueur, Qt::Uninitialized);
    char16_t* sortie = reinterpret_cast<char16_t*>(texte.data());
    qsizetype i = 0;
#if defined(__SSE2__)
    // Texts are mostly ASCII: sixteen bytes below 0x80 are widened at once; a block with any other
    // byte goes through the table byte by byte.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= longueur; i += 16) {
        const __m128i bloc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(octets + i));
        if (_mm_movemask_epi8(bloc) != 0) {
            for (qsizetype k = i; k < i + 16; ++k)
                sortie[k] = Caractere(octets[k]);
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sortie + i), _mm_unpacklo_epi8(bloc, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sortie + i + 8), _mm_unpackhi_epi8(bloc, zero));
    }
#endif
    for (; i < longueur; ++i)
        sortie[i] = Caractere(octets[i]);
    return texte;
}

QString DepuisWindows1252(const QByteArray& octets)
{
    return DepuisWindows1252(octets.constData(), octets.size());
}

QString CaractereHorsWindows1252(QStringView texte)
{
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte[i].unicode();
        if (OctetDe(c))
            continue;
        // A character beyond the basic plane is two code units: both are the one character.
        const bool paire =
            QChar::isHighSurrogate(c) && i + 1 < texte.size() && QChar::isLowSurrogate(texte[i + 1].unicode());
        return texte.mid(i, paire ? 2 : 1).toString();
    }
    return {};
}

QString TexteWindows1252(QStringView texte)
{
    return DepuisWindows1252(VersWindows1252(texte));
}
