#include "CodePage1252.h"

namespace
{
// Characters of bytes 0x80 to 0x9F; undefined bytes keep their own value.
constexpr char16_t Table80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char VersOctet(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (Table80[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}
} // namespace

QByteArray VersWindows1252(const QString& texte)
{
    QByteArray octets(texte.size(), Qt::Uninitialized);
    char* sortie = octets.data();
    const QChar* entree = texte.constData();
    for (qsizetype i = 0; i < texte.size(); ++i)
        sortie[i] = VersOctet(entree[i].unicode());
    return octets;
}

QString DepuisWindows1252(const char* octets, qsizetype longueur)
{
    QString texte(longueur, Qt::Uninitialized);
    char16_t* sortie = reinterpret_cast<char16_t*>(texte.data());
    for (qsizetype i = 0; i < longueur; ++i) {
        const auto b = static_cast<unsigned char>(octets[i]);
        sortie[i] = (b >= 0x80 && b < 0xA0) ? Table80[b - 0x80] : char16_t(b);
    }
    return texte;
}

QString DepuisWindows1252(const QByteArray& octets)
{
    return DepuisWindows1252(octets.constData(), octets.size());
}
