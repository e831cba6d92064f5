/*
 * Stores typed values as text keys of an INI document and reads them back. The class passes itself
 * wherever a TDocumentIni is expected. Each value kind has three forms of reader and writer: one
 * with an explicit section, one that uses the current section FSection, and a Tab form that
 * appends a number to the key name. Writers make no call when the value equals its default.
 * Readers fall back to the default when the key is missing, empty or cannot be parsed. Lists of
 * values share one comma-separated key through EcrireListe and LireListe, and memos, compressed
 * texts and pictures are stored as uppercase hexadecimal.
 */
#include "FichierApp.h"

#include "CodePage1252.h"
#include "Erreurs.h"
#include "Nombres.h"
#include "Textes.h"

#include <QDate>

#include <charconv>
#include <cmath>
#include <limits>

namespace
{
// Separator between list elements inside one key. CocheDeTexte also passes it to AnalyserReel.
const QChar Virgule = QLatin1Char(',');
// Quote character given to the field reader of LireListe and to each field's Texte call.
const QChar Guillemet = QLatin1Char('"');

// Always throws EErreurIntervalle with the detail inside its message. Because it never returns,
// callers such as VerifierPetitEntier need no return value after calling it.
[[noreturn]] void ErreurIntervalle(const QString& detail)
{
    throw EErreurIntervalle(QString::fromUtf16(u"Erreur d'intervalle : %1.").arg(detail));
}

/// A decimal 32-bit integer with an optional sign; anything else is no integer.
bool AnalyserEntier(QStringView texte, int& valeur)
{
    qsizetype i = 0;
    bool negatif = false;
    // A lone sign is consumed here, so "-" and "+" reach the size test below and are rejected.
    // Empty text is rejected the same way, and valeur is left untouched whenever the result is
    // false.
    if (i < texte.size() && (texte[i] == QLatin1Char('-') || texte[i] == QLatin1Char('+')))
        negatif = texte[i++] == QLatin1Char('-');
    if (i == texte.size())
        return false;
    // The value is accumulated in 64 bits, so adding each digit cannot overflow before the range
    // test.
    qint64 v = 0;
    for (; i < texte.size(); ++i) {
        const char16_t c = texte[i].unicode();
        // Any character that is not an ASCII digit fails the whole text, including spaces, a
        // decimal point or a second sign. For example, " 5", "1.0" and "12abc" all give false.
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        // The limit is one above the int maximum, so that "-2147483648" can still be parsed.
        // Stopping here also keeps long digit strings from growing v further.
        if (v > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    v = negatif ? -v : v;
    // Only a positive value can exceed the maximum at this point. "2147483648" passes the loop but
    // is rejected here, while "-2147483648" becomes -2147483648 and fits.
    if (v > std::numeric_limits<int>::max())
        return false;
    valeur = int(v);
    return true;
}

// Narrows a value to qint16 or throws. For example, 40000 raises EErreurIntervalle instead of
// wrapping around.
qint16 VerifierPetitEntier(int valeur)
{
    if (valeur < std::numeric_limits<qint16>::min() || valeur > std::numeric_limits<qint16>::max())
        ErreurIntervalle(QStringLiteral("%1 hors de -32768..32767").arg(valeur));
    return qint16(valeur);
}

// Writes two uppercase digits per byte, so the bytes 0x0A and 0xFF become "0AFF".
QString EnHexa(const QByteArray& octets)
{
    return QString::fromLatin1(octets.toHex().toUpper());
}

/// Pairs of hexadecimal digits up to the first pair that is not one; an odd last digit is ignored.
QByteArray DepuisHexa(QStringView texte)
{
    // Gives the value of one hexadecimal digit in either case, or -1 for any other character.
    auto chiffre = [](QChar c) -> int {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return u - u'0';
        if (u >= u'A' && u <= u'F')
            return u - u'A' + 10;
        if (u >= u'a' && u <= u'f')
            return u - u'a' + 10;
        return -1;
    };
    QByteArray octets;
    octets.reserve(texte.size() / 2);
    // The test i + 1 < size stops before an unpaired last digit, so "414" gives the single byte
    // 0x41.
    for (qsizetype i = 0; i + 1 < texte.size(); i += 2) {
        const int fort = chiffre(texte[i]);
        const int faible = chiffre(texte[i + 1]);
        // Decoding stops at the first bad pair and keeps the bytes already decoded. "41ZZ42" gives
        // one byte, and text that starts with a bad pair gives an empty array.
        if (fort < 0 || faible < 0)
            break;
        octets.append(char(fort * 16 + faible));
    }
    return octets;
}

// Encodes a memo as Windows-1252 bytes written in hexadecimal, so "A" is stored as "41".
QString MemoEnTexte(const QString& memo)
{
    return EnHexa(VersWindows1252(memo));
}

// Reverses MemoEnTexte. Text that stops being hexadecimal partway yields only the characters
// decoded before that point.
QString TexteDeMemo(const QString& hexa)
{
    return DepuisWindows1252(DepuisHexa(hexa));
}

// Element conversions of the list zones.
QString EntierEnTexte(int v)
{
    return QString::number(v);
}
// Used for list elements: a field that AnalyserEntier rejects becomes 0 rather than an error.
int EntierDeTexte(const QString& t)
{
    int v = 0;
    return AnalyserEntier(t, v) ? v : 0;
}
// An element that parses but lies outside the qint16 range throws. This can happen partway through
// a list.
qint16 PetitEntierDeTexte(const QString& t)
{
    return VerifierPetitEntier(EntierDeTexte(t));
}
QString ReelEnTexte(double v)
{
    return ConvertirReelEnTexte(v);
}
double ReelDeTexte(const QString& t)
{
    // Passes 0 as the second argument of ConvertirTexteEnReel.
    return double(ConvertirTexteEnReel(t, 0));
}
QString MontantEnTexte(Currency v)
{
    return ConvertirMontantEnTexte(v);
}
Currency MontantDeTexte(const QString& t)
{
    return ConvertirMontantStocke(t);
}
// Ignores its argument. EcrireListe only calls it for elements that differ from false, so every
// stored true in a list is written as "-1".
QString CocheEnTexte(bool)
{
    return QStringLiteral("-1");
}
// Gives true for a field that AnalyserReel parses to a non-zero number, or for "true" in any
// letter case. Under this rule "-1" and "1" read as true, and "0" and an empty field read as
// false.
bool CocheDeTexte(const QString& t)
{
    long double v = 0;
    return (AnalyserReel(t, Virgule, v) && v != 0) || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

/// List writer: elements equal to zero are empty fields; nothing is written when all are zero.
template <typename T, typename VersTexte>
void EcrireListe(TDocumentIni& doc, const QString& section, const QString& nom, std::span<const T> valeurs, int nombre,
                 VersTexte versTexte)
{
    // A count of -1 means the whole span.
    if (nombre == -1)
        nombre = int(valeurs.size());
    // A zero or negative count writes nothing and leaves the key as it was.
    if (nombre <= 0)
        return;
    // Holds one text per element. An element equal to zero keeps an empty text, which becomes an
    // empty field between commas.
    ArrayString textes(nombre);
    bool ecrire = false;
    for (int i = 0; i < nombre; ++i) {
        // A count larger than the span throws. The key is only written after the loop, so the
        // document is unchanged when this happens.
        if (size_t(i) >= valeurs.size())
            ErreurIntervalle(QStringLiteral("indice %1 hors du tableau de %2 éléments").arg(i).arg(valeurs.size()));
        // The test only needs == against a value-initialized T. For example, {0, 5, 0} gives three
        // fields with only the middle one filled.
        if (!(valeurs[size_t(i)] == T{})) {
            textes[i] = versTexte(valeurs[size_t(i)]);
            ecrire = true;
        }
    }
    // When every element is zero no key is written. A later read then finds no key, and LireListe
    // turns that into all zeros.
    if (ecrire)
        doc.EcrireValeur(section, nom, ConvertirTableauEnTexte(textes, Virgule));
}

/// List reader: a missing or empty key sets every element to zero; otherwise the first `nombre`
/// elements take the parts (zero beyond the last part) and the others keep their values. Parts past
/// `nombre` are never cut: a damaged value of millions of commas costs nothing.
template <typename T, typename DepuisTexte>
void LireListe(const TDocumentIni& doc, const QString& section, const QString& nom, std::span<T> valeurs, int nombre,
               DepuisTexte depuisTexte)
{
    // A missing key and an empty value both arrive here as empty text.
    const QString texte = doc.LireValeur(section, nom, QString());
    if (texte.isEmpty()) {
        // The whole span is zeroed, not just the first nombre elements.
        std::fill(valeurs.begin(), valeurs.end(), T{});
        return;
    }
    if (nombre == -1)
        nombre = int(valeurs.size());
    TLecteurTexteSepare lecteur(texte, Virgule, Guillemet);
    TChampSepare champ;
    // Once the reader runs out of fields, partie stays false and the reader is not called again.
    // For example, "3,4" read with nombre 4 gives 3, 4, 0, 0.
    bool partie = true;
    for (int i = 0; i < nombre; ++i) {
        // This throws partway through, after the earlier elements have already been assigned.
        if (size_t(i) >= valeurs.size())
            ErreurIntervalle(QStringLiteral("indice %1 hors du tableau de %2 éléments").arg(i).arg(valeurs.size()));
        partie = partie && lecteur.Suivant(champ);
        // The T(...) conversion turns the result of the conversion function into the element type
        // of the span.
        valeurs[size_t(i)] = partie ? T(depuisTexte(champ.Texte(Guillemet))) : T{};
    }
}

// Milliseconds in one day: 24 × 3600 × 1000.
constexpr qint64 MsParJour = 86400000;
// Day zero of TDateTime values. Both DecomposerDateHeure and AnalyserDateFichier count whole days
// from this date.
const QDate Origine(1899, 12, 30);

/// Day count and milliseconds of the day of a date-time, as the class library splits it.
bool DecomposerDateHeure(TDateTime valeur, QDate& date, qint64& ms)
{
    // A value that is not finite or that lies outside this open range gives false. This keeps the
    // llround result and the day count passed to addDays within bounds.
    if (!std::isfinite(valeur) || valeur <= -693594 || valeur >= 2958466)
        return false;
    // The value is rounded to the nearest millisecond before it is split. For example, 1.5 gives
    // 129600000: day 1 and 43200000 ms, which is 12:00:00.
    const qint64 total = std::llround(valeur * double(MsParJour));
    // Integer division truncates toward zero. For -1.25 the total is -108000000, giving day -1,
    // and the next line takes the magnitude, giving 21600000 ms, which is 06:00. The time of day
    // is therefore the size of the fraction on both sides of day zero.
    date = Origine.addDays(total / MsParJour);
    ms = (total < 0 ? -total : total) % MsParJour;
    return date.isValid();
}

// Writes day/month/year, each zero-padded, with the year padded to four digits.
QString DateEnTexte(const QDate& date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

// Splits the text on the separator. The number of parts must lie between minimum and maximum, and
// each part must be 1 to 4 ASCII digits, so every value lies in 0..9999. Empty text splits into
// one empty part and fails. The list is cleared first so callers can reuse it, and after a failure
// it may still hold the values parsed before the failing part.
bool AnalyserNombres(QStringView texte, QChar separateur, int minimum, int maximum, QList<int>& nombres)
{
    nombres.clear();
    const auto parties = texte.split(separateur);
    if (parties.size() < minimum || parties.size() > maximum)
        return false;
    for (QStringView p : parties) {
        // Limiting a part to four digits also means v cannot overflow.
        if (p.isEmpty() || p.size() > 4)
            return false;
        int v = 0;
        for (QChar c : p) {
            // QChar::isDigit also accepts non-ASCII digits. The 0x7F test keeps only '0' to '9',
            // for which subtracting u'0' is correct.
            if (!c.isDigit() || c.unicode() > 0x7F)
                return false;
            v = v * 10 + (c.unicode() - u'0');
        }
        nombres.append(v);
    }
    return true;
}
} // namespace

// An index of -1 returns the name unchanged. Any other index is appended in decimal, so "Col" with
// 3 gives "Col3" and with -2 gives "Col-2".
QString NomZoneNumerotee(const QString& NomZone, int Indice)
{
    if (Indice == -1)
        return NomZone;
    // One allocation for the name and its number: lists read thousands of numbered keys.
    QString nom;
    // 11 characters is the longest decimal int, sign included.
    nom.reserve(NomZone.size() + 11);
    nom.append(NomZone);
    AjouterIndiceZone(nom, Indice);
    return nom;
}

void AjouterIndiceZone(QString& NomZone, int Indice)
{
    // Sixteen characters hold any decimal int. std::to_chars writes base 10 without locale
    // formatting.
    char chiffres[16];
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, Indice).ptr;
    NomZone.append(QLatin1StringView(chiffres, fin - chiffres));
}

// Gives an empty string when the value cannot be split into a valid date.
QString DateEnTexteFichier(TDateTime valeur)
{
    QDate date;
    qint64 ms = 0;
    return DecomposerDateHeure(valeur, date, ms) ? DateEnTexte(date) : QString();
}

QString DateHeureEnTexteFichier(TDateTime valeur)
{
    QDate date;
    qint64 ms = 0;
    if (!DecomposerDateHeure(valeur, date, ms))
        return QString();
    // Milliseconds are truncated to whole seconds. For example, 45296999 ms gives 45296 s, printed
    // as 12:34:56.
    const qint64 secondes = ms / 1000;
    return DateEnTexte(date) + QStringLiteral(" %1:%2:%3")
                                   .arg(secondes / 3600, 2, 10, QLatin1Char('0'))
                                   .arg(secondes / 60 % 60, 2, 10, QLatin1Char('0'))
                                   .arg(secondes % 60, 2, 10, QLatin1Char('0'));
}

// Accepts day/month, optionally /year, then, when avecHeure is true, a space and hours:minutes
// with optional :seconds. valeur is only assigned when the result is true.
bool AnalyserDateFichier(const QString& texte, bool avecHeure, TDateTime& valeur)
{
    const QString propre = texte.trimmed();
    // The first space separates date from time. When no time is wanted, any space left after
    // trimming rejects the text.
    const qsizetype blanc = propre.indexOf(QLatin1Char(' '));
    if (blanc >= 0 && !avecHeure)
        return false;
    const QStringView partieDate = blanc < 0 ? QStringView(propre) : QStringView(propre).left(blanc);
    QList<int> n;
    if (!AnalyserNombres(partieDate, QLatin1Char('/'), 2, 3, n))
        return false;
    // A date with only two parts takes the current year.
    int annee = n.size() == 3 ? n[2] : QDate::currentDate().year();
    // The number of digits after the last slash decides whether the year is windowed. "1/2/07" is
    // windowed, but "1/2/0007" gives year 7.
    if (n.size() == 3 && partieDate.size() - partieDate.lastIndexOf(QLatin1Char('/')) - 1 <= 2) {
        // Two-digit year: the century window of 50 years before the current year.
        const int pivot = QDate::currentDate().year() - 50;
        // With a pivot of 1974, "80" becomes 1980. "05" first becomes 1905, which is below the
        // pivot, so the next line raises it to 2005.
        annee += pivot / 100 * 100;
        if (annee < pivot)
            annee += 100;
    }
    // The parts are read in the order day, then month, then year.
    const QDate date(annee, n[1], n[0]);
    // QDate rejects impossible combinations such as day 31 of month 4, and years below 1 are
    // refused as well.
    if (!date.isValid() || annee < 1)
        return false;
    double fraction = 0;
    if (blanc >= 0) {
        // n is reused for the time parts. AnalyserNombres clears it first, so no date values
        // remain in it.
        if (!AnalyserNombres(QStringView(propre).mid(blanc + 1).trimmed(), QLatin1Char(':'), 2, 3, n))
            return false;
        const int secondes = n.size() == 3 ? n[2] : 0;
        // A time with only two parts has 0 seconds. Each part is range-checked because
        // AnalyserNombres allows values up to 9999.
        if (n[0] > 23 || n[1] > 59 || secondes > 59)
            return false;
        // "10:30" gives 37800 / 86400 = 0.4375.
        fraction = (n[0] * 3600 + n[1] * 60 + secondes) / 86400.0;
    }
    const double jours = double(Origine.daysTo(date));
    // Days before day zero subtract the fraction, so day -1 at 06:00 becomes -1.25. This is the
    // value that DecomposerDateHeure splits back into the same day and time.
    valeur = jours < 0 ? jours - fraction : jours + fraction;
    return true;
}

// ---- Sections and keys

void TFichierApp::RazSection(const QString& SectionZone)
{
    // Removal of the section is done by SupprimerSection of the document.
    SupprimerSection(SectionZone);
}

bool TFichierApp::VerifierSection(const QString& SectionZone) const
{
    return ExisteSection(SectionZone);
}

void TFichierApp::LireSection(const QString& Section, ArrayString& Liste) const
{
    Liste = LignesSection(Section);
}

bool TFichierApp::VerifierZone(const QString& NomZone) const
{
    // FSection is the current section. Every overload without a section argument uses it.
    return ExisteValeur(FSection, NomZone);
}

bool TFichierApp::VerifierZone(const QString& SectionZone, const QString& NomZone) const
{
    return ExisteValeur(SectionZone, NomZone);
}

// ---- Integers

namespace
{
// A missing key, an empty value or any text that AnalyserEntier rejects gives defaut.
int LireEntierZone(const TDocumentIni& doc, const QString& section, const QString& nom, int defaut)
{
    int v = 0;
    return AnalyserEntier(doc.LireValeur(section, nom, QString()), v) ? v : defaut;
}
} // namespace

void TFichierApp::LireIndex(const QString& SectionZone, const QString& NomZone, qint16& Value, qint16 Defaut)
{
    // A stored value outside the qint16 range throws instead of being replaced by the default.
    Value = VerifierPetitEntier(LireEntierZone(*this, SectionZone, NomZone, Defaut));
}
void TFichierApp::LireIndex(const QString& NomZone, qint16& Value, qint16 Defaut)
{
    LireIndex(FSection, NomZone, Value, Defaut);
}
// The Tab forms read and write the key named by NomZoneNumerotee within FSection.
void TFichierApp::LireIndexTab(const QString& NomZone, int Indice, qint16& Value, qint16 Defaut)
{
    LireIndex(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::EcrireIndex(const QString& SectionZone, const QString& NomZone, const qint16& Value, qint16 Defaut)
{
    // When the value equals the default no call is made, so the document is left as it was for
    // this key. A missing key reads back as that same default.
    if (Value != Defaut)
        EcrireValeur(SectionZone, NomZone, QString::number(Value));
}
void TFichierApp::EcrireIndex(const QString& NomZone, const qint16& Value, qint16 Defaut)
{
    EcrireIndex(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireIndexTab(const QString& NomZone, int Indice, const qint16& Value, qint16 Defaut)
{
    EcrireIndex(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}

void TFichierApp::LireOption(const QString& SectionZone, const QString& NomZone, qint16& Value, int Defaut)
{
    // The int default also goes through VerifierPetitEntier when the key is missing. A default
    // outside the qint16 range therefore throws.
    Value = VerifierPetitEntier(LireEntierZone(*this, SectionZone, NomZone, Defaut));
}
void TFichierApp::LireOption(const QString& NomZone, qint16& Value, int Defaut)
{
    LireOption(FSection, NomZone, Value, Defaut);
}
void TFichierApp::LireOptionTab(const QString& NomZone, int Indice, qint16& Value, int Defaut)
{
    LireOption(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::LireOption(const QString& SectionZone, const QString& NomZone, std::span<qint16> Valeurs, int Nombre)
{
    // A list element that does not parse becomes 0, and an element outside the qint16 range throws
    // partway through the list.
    LireListe(*this, SectionZone, NomZone, Valeurs, Nombre, PetitEntierDeTexte);
}
void TFichierApp::LireOption(const QString& NomZone, std::span<qint16> Valeurs, int Nombre)
{
    LireOption(FSection, NomZone, Valeurs, Nombre);
}
void TFichierApp::LireOptionTab(const QString& NomZone, int Indice, std::span<qint16> Valeurs, int Nombre)
{
    LireOption(FSection, NomZoneNumerotee(NomZone, Indice), Valeurs, Nombre);
}
void TFichierApp::EcrireOption(const QString& SectionZone, const QString& NomZone, const qint16& Value, int Defaut)
{
    if (Value != Defaut)
        EcrireValeur(SectionZone, NomZone, QString::number(Value));
}
void TFichierApp::EcrireOption(const QString& NomZone, const qint16& Value, int Defaut)
{
    EcrireOption(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireOptionTab(const QString& NomZone, int Indice, const qint16& Value, int Defaut)
{
    EcrireOption(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::EcrireOption(const QString& SectionZone, const QString& NomZone, std::span<const qint16> Valeurs,
                               int Nombre)
{
    // Each qint16 element is passed to EntierEnTexte as an int.
    EcrireListe(*this, SectionZone, NomZone, Valeurs, Nombre, EntierEnTexte);
}
void TFichierApp::EcrireOption(const QString& NomZone, std::span<const qint16> Valeurs, int Nombre)
{
    EcrireOption(FSection, NomZone, Valeurs, Nombre);
}
void TFichierApp::EcrireOptionTab(const QString& NomZone, int Indice, std::span<const qint16> Valeurs, int Nombre)
{
    EcrireOption(FSection, NomZoneNumerotee(NomZone, Indice), Valeurs, Nombre);
}

void TFichierApp::LireNombre(const QString& SectionZone, const QString& NomZone, int& Value, int Defaut)
{
    // Keeps the full int range, with no narrowing as in LireOption.
    Value = LireEntierZone(*this, SectionZone, NomZone, Defaut);
}
void TFichierApp::LireNombre(const QString& NomZone, int& Value, int Defaut)
{
    LireNombre(FSection, NomZone, Value, Defaut);
}
void TFichierApp::LireNombreTab(const QString& NomZone, int Indice, int& Value, int Defaut)
{
    LireNombre(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::LireNombre(const QString& SectionZone, const QString& NomZone, std::span<int> Valeurs, int Nombre)
{
    // List elements that do not parse become 0, not the default.
    LireListe(*this, SectionZone, NomZone, Valeurs, Nombre, EntierDeTexte);
}
void TFichierApp::LireNombre(const QString& NomZone, std::span<int> Valeurs, int Nombre)
{
    LireNombre(FSection, NomZone, Valeurs, Nombre);
}
void TFichierApp::EcrireNombre(const QString& SectionZone, const QString& NomZone, const int& Value, int Defaut)
{
    if (Value != Defaut)
        EcrireValeur(SectionZone, NomZone, QString::number(Value));
}
void TFichierApp::EcrireNombre(const QString& NomZone, const int& Value, int Defaut)
{
    EcrireNombre(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireNombreTab(const QString& NomZone, int Indice, const int& Value, int Defaut)
{
    EcrireNombre(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::EcrireNombre(const QString& SectionZone, const QString& NomZone, std::span<const int> Valeurs,
                               int Nombre)
{
    EcrireListe(*this, SectionZone, NomZone, Valeurs, Nombre, EntierEnTexte);
}
void TFichierApp::EcrireNombre(const QString& NomZone, std::span<const int> Valeurs, int Nombre)
{
    EcrireNombre(FSection, NomZone, Valeurs, Nombre);
}

void TFichierApp::LireTemps(const QString& SectionZone, const QString& NomZone, int& Value, int Defaut)
{
    // Times use exactly the integer encoding of LireNombre, and no unit conversion happens here.
    LireNombre(SectionZone, NomZone, Value, Defaut);
}
void TFichierApp::LireTemps(const QString& NomZone, int& Value, int Defaut)
{
    LireNombre(FSection, NomZone, Value, Defaut);
}
void TFichierApp::LireTempsTab(const QString& NomZone, int Indice, int& Value, int Defaut)
{
    LireNombre(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::LireTemps(const QString& SectionZone, const QString& NomZone, std::span<int> Valeurs, int Nombre)
{
    LireNombre(SectionZone, NomZone, Valeurs, Nombre);
}
void TFichierApp::LireTemps(const QString& NomZone, std::span<int> Valeurs, int Nombre)
{
    LireNombre(FSection, NomZone, Valeurs, Nombre);
}
void TFichierApp::LireTempsTab(const QString& NomZone, int Indice, std::span<int> Valeurs, int Nombre)
{
    LireNombre(FSection, NomZoneNumerotee(NomZone, Indice), Valeurs, Nombre);
}
void TFichierApp::EcrireTemps(const QString& SectionZone, const QString& NomZone, const int& Value, int Defaut)
{
    EcrireNombre(SectionZone, NomZone, Value, Defaut);
}
void TFichierApp::EcrireTemps(const QString& NomZone, const int& Value, int Defaut)
{
    EcrireNombre(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireTempsTab(const QString& NomZone, int Indice, const int& Value, int Defaut)
{
    EcrireNombre(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::EcrireTemps(const QString& SectionZone, const QString& NomZone, std::span<const int> Valeurs,
                              int Nombre)
{
    EcrireNombre(SectionZone, NomZone, Valeurs, Nombre);
}
void TFichierApp::EcrireTemps(const QString& NomZone, std::span<const int> Valeurs, int Nombre)
{
    EcrireNombre(FSection, NomZone, Valeurs, Nombre);
}
void TFichierApp::EcrireTempsTab(const QString& NomZone, int Indice, std::span<const int> Valeurs, int Nombre)
{
    EcrireNombre(FSection, NomZoneNumerotee(NomZone, Indice), Valeurs, Nombre);
}

void TFichierApp::LireCouleur(const QString& SectionZone, const QString& NomZone, int& Value, int Defaut)
{
    // Colours are stored as plain integers through LireNombre.
    LireNombre(SectionZone, NomZone, Value, Defaut);
}
void TFichierApp::LireCouleur(const QString& NomZone, int& Value, int Defaut)
{
    LireNombre(FSection, NomZone, Value, Defaut);
}
void TFichierApp::LireCouleurTab(const QString& NomZone, int Indice, int& Value, int Defaut)
{
    LireNombre(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::EcrireCouleur(const QString& SectionZone, const QString& NomZone, const int& Value, int Defaut)
{
    EcrireNombre(SectionZone, NomZone, Value, Defaut);
}
void TFichierApp::EcrireCouleur(const QString& NomZone, const int& Value, int Defaut)
{
    EcrireNombre(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireCouleurTab(const QString& NomZone, int Indice, const int& Value, int Defaut)
{
    EcrireNombre(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}

// ---- Booleans

void TFichierApp::LireCoche(const QString& SectionZone, const QString& NomZone, bool& Value, bool Defaut)
{
    // Only an integer is accepted, and any non-zero integer gives true. "true" or "1.0" fall back
    // to the default here, although the list reader accepts them.
    Value = LireEntierZone(*this, SectionZone, NomZone, Defaut ? 1 : 0) != 0;
}
void TFichierApp::LireCoche(const QString& NomZone, bool& Value, bool Defaut)
{
    LireCoche(FSection, NomZone, Value, Defaut);
}
void TFichierApp::LireCocheTab(const QString& NomZone, int Indice, bool& Value, bool Defaut)
{
    LireCoche(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::LireCoche(const QString& SectionZone, const QString& NomZone, std::span<bool> Valeurs, int Nombre)
{
    // List elements are read by CocheDeTexte, so "-1", "1" and "true" all give true.
    LireListe(*this, SectionZone, NomZone, Valeurs, Nombre, CocheDeTexte);
}
void TFichierApp::LireCoche(const QString& NomZone, std::span<bool> Valeurs, int Nombre)
{
    LireCoche(FSection, NomZone, Valeurs, Nombre);
}
void TFichierApp::LireCocheTab(const QString& NomZone, int Indice, std::span<bool> Valeurs, int Nombre)
{
    LireCoche(FSection, NomZoneNumerotee(NomZone, Indice), Valeurs, Nombre);
}
void TFichierApp::EcrireCoche(const QString& SectionZone, const QString& NomZone, const bool& Value, bool Defaut)
{
    if (Value != Defaut)
        EcrireValeur(SectionZone, NomZone, Value ? QStringLiteral("1") : QStringLiteral("0"));
}
void TFichierApp::EcrireCoche(const QString& NomZone, const bool& Value, bool Defaut)
{
    EcrireCoche(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireCocheTab(const QString& NomZone, int Indice, const bool& Value, bool Defaut)
{
    EcrireCoche(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::EcrireCoche(const QString& SectionZone, const QString& NomZone, std::span<const bool> Valeurs,
                              int Nombre)
{
    EcrireListe(*this, SectionZone, NomZone, Valeurs, Nombre, CocheEnTexte);
}
void TFichierApp::EcrireCoche(const QString& NomZone, std::span<const bool> Valeurs, int Nombre)
{
    EcrireCoche(FSection, NomZone, Valeurs, Nombre);
}
void TFichierApp::EcrireCocheTab(const QString& NomZone, int Indice, std::span<const bool> Valeurs, int Nombre)
{
    EcrireCoche(FSection, NomZoneNumerotee(NomZone, Indice), Valeurs, Nombre);
}

void TFichierApp::LireEtat(const QString& SectionZone, const QString& NomZone, bool& Value, bool Defaut)
{
    // States share the checkbox encoding completely.
    LireCoche(SectionZone, NomZone, Value, Defaut);
}
void TFichierApp::LireEtat(const QString& NomZone, bool& Value, bool Defaut)
{
    LireCoche(FSection, NomZone, Value, Defaut);
}
void TFichierApp::LireEtatTab(const QString& NomZone, int Indice, bool& Value, bool Defaut)
{
    LireCoche(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::LireEtat(const QString& SectionZone, const QString& NomZone, std::span<bool> Valeurs, int Nombre)
{
    LireCoche(SectionZone, NomZone, Valeurs, Nombre);
}
void TFichierApp::LireEtat(const QString& NomZone, std::span<bool> Valeurs, int Nombre)
{
    LireCoche(FSection, NomZone, Valeurs, Nombre);
}
void TFichierApp::EcrireEtat(const QString& SectionZone, const QString& NomZone, const bool& Value, bool Defaut)
{
    EcrireCoche(SectionZone, NomZone, Value, Defaut);
}
void TFichierApp::EcrireEtat(const QString& NomZone, const bool& Value, bool Defaut)
{
    EcrireCoche(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireEtatTab(const QString& NomZone, int Indice, const bool& Value, bool Defaut)
{
    EcrireCoche(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::EcrireEtat(const QString& SectionZone, const QString& NomZone, std::span<const bool> Valeurs,
                             int Nombre)
{
    EcrireCoche(SectionZone, NomZone, Valeurs, Nombre);
}
void TFichierApp::EcrireEtat(const QString& NomZone, std::span<const bool> Valeurs, int Nombre)
{
    EcrireCoche(FSection, NomZone, Valeurs, Nombre);
}

// ---- Texts

void TFichierApp::LireChaine(const QString& SectionZone, const QString& NomZone, QString& Value, const QString& Defaut)
{
    // The stored text is returned as it is, and the default is handed to LireValeur.
    Value = LireValeur(SectionZone, NomZone, Defaut);
}
void TFichierApp::LireChaine(const QString& NomZone, QString& Value, const QString& Defaut)
{
    LireChaine(FSection, NomZone, Value, Defaut);
}
void TFichierApp::LireChaineTab(const QString& NomZone, int Indice, QString& Value, const QString& Defaut)
{
    LireChaine(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::EcrireChaine(const QString& SectionZone, const QString& NomZone, const QString& Value,
                               const QString& Defaut)
{
    if (Value != Defaut)
        EcrireValeur(SectionZone, NomZone, Value);
}
void TFichierApp::EcrireChaine(const QString& NomZone, const QString& Value, const QString& Defaut)
{
    EcrireChaine(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireChaineTab(const QString& NomZone, int Indice, const QString& Value, const QString& Defaut)
{
    EcrireChaine(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}

// ---- Money and floats

void TFichierApp::LireMontant(const QString& SectionZone, const QString& NomZone, Currency& Value, Currency Defaut)
{
    const QString texte = LireValeur(SectionZone, NomZone, QString());
    // Empty text gives the default without parsing. Otherwise ConvertirMontantStocke receives the
    // default as its second argument.
    Value = texte.isEmpty() ? Defaut : ConvertirMontantStocke(texte, Defaut);
}
void TFichierApp::LireMontant(const QString& NomZone, Currency& Value, Currency Defaut)
{
    LireMontant(FSection, NomZone, Value, Defaut);
}
void TFichierApp::LireMontantTab(const QString& NomZone, int Indice, Currency& Value, Currency Defaut)
{
    LireMontant(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::LireMontant(const QString& SectionZone, const QString& NomZone, std::span<Currency> Valeurs,
                              int Nombre)
{
    // List elements go through the one-argument ConvertirMontantStocke call in MontantDeTexte.
    LireListe(*this, SectionZone, NomZone, Valeurs, Nombre, MontantDeTexte);
}
void TFichierApp::LireMontant(const QString& NomZone, std::span<Currency> Valeurs, int Nombre)
{
    LireMontant(FSection, NomZone, Valeurs, Nombre);
}
void TFichierApp::EcrireMontant(const QString& SectionZone, const QString& NomZone, const Currency& Value,
                                Currency Defaut)
{
    if (Value != Defaut)
        EcrireValeur(SectionZone, NomZone, ConvertirMontantEnTexte(Value));
}
void TFichierApp::EcrireMontant(const QString& NomZone, const Currency& Value, Currency Defaut)
{
    EcrireMontant(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireMontantTab(const QString& NomZone, int Indice, const Currency& Value, Currency Defaut)
{
    EcrireMontant(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::EcrireMontant(const QString& SectionZone, const QString& NomZone, std::span<const Currency> Valeurs,
                                int Nombre)
{
    EcrireListe(*this, SectionZone, NomZone, Valeurs, Nombre, MontantEnTexte);
}
void TFichierApp::EcrireMontant(const QString& NomZone, std::span<const Currency> Valeurs, int Nombre)
{
    EcrireMontant(FSection, NomZone, Valeurs, Nombre);
}

void TFichierApp::LireNombre(const QString& SectionZone, const QString& NomZone, double& Value, double Defaut)
{
    const QString texte = LireValeur(SectionZone, NomZone, QString());
    // Empty text gives the default without parsing. Otherwise ConvertirTexteEnReel receives the
    // default as its second argument.
    Value = texte.isEmpty() ? Defaut : double(ConvertirTexteEnReel(texte, Defaut));
}
void TFichierApp::LireNombre(const QString& NomZone, double& Value, double Defaut)
{
    LireNombre(FSection, NomZone, Value, Defaut);
}
void TFichierApp::LireNombreTab(const QString& NomZone, int Indice, double& Value, double Defaut)
{
    LireNombre(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::LireNombre(const QString& SectionZone, const QString& NomZone, std::span<double> Valeurs, int Nombre)
{
    // List elements go through ReelDeTexte, which passes 0 as the second argument of
    // ConvertirTexteEnReel.
    LireListe(*this, SectionZone, NomZone, Valeurs, Nombre, ReelDeTexte);
}
void TFichierApp::LireNombre(const QString& NomZone, std::span<double> Valeurs, int Nombre)
{
    LireNombre(FSection, NomZone, Valeurs, Nombre);
}
void TFichierApp::EcrireNombre(const QString& SectionZone, const QString& NomZone, const double& Value, double Defaut)
{
    // The comparison is exact, so any difference from the default, however small, is written.
    if (Value != Defaut)
        EcrireValeur(SectionZone, NomZone, ConvertirReelEnTexte(Value));
}
void TFichierApp::EcrireNombre(const QString& NomZone, const double& Value, double Defaut)
{
    EcrireNombre(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireNombreTab(const QString& NomZone, int Indice, const double& Value, double Defaut)
{
    EcrireNombre(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::EcrireNombre(const QString& SectionZone, const QString& NomZone, std::span<const double> Valeurs,
                               int Nombre)
{
    EcrireListe(*this, SectionZone, NomZone, Valeurs, Nombre, ReelEnTexte);
}
void TFichierApp::EcrireNombre(const QString& NomZone, std::span<const double> Valeurs, int Nombre)
{
    EcrireNombre(FSection, NomZone, Valeurs, Nombre);
}

void TFichierApp::LireTaux(const QString& SectionZone, const QString& NomZone, double& Value, double Defaut)
{
    // Rates share the real-number encoding of LireNombre.
    LireNombre(SectionZone, NomZone, Value, Defaut);
}
void TFichierApp::LireTaux(const QString& NomZone, double& Value, double Defaut)
{
    LireNombre(FSection, NomZone, Value, Defaut);
}
void TFichierApp::LireTauxTab(const QString& NomZone, int Indice, double& Value, double Defaut)
{
    LireNombre(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::LireTaux(const QString& SectionZone, const QString& NomZone, std::span<double> Valeurs, int Nombre)
{
    LireNombre(SectionZone, NomZone, Valeurs, Nombre);
}
void TFichierApp::LireTaux(const QString& NomZone, std::span<double> Valeurs, int Nombre)
{
    LireNombre(FSection, NomZone, Valeurs, Nombre);
}
void TFichierApp::EcrireTaux(const QString& SectionZone, const QString& NomZone, const double& Value, double Defaut)
{
    EcrireNombre(SectionZone, NomZone, Value, Defaut);
}
void TFichierApp::EcrireTaux(const QString& NomZone, const double& Value, double Defaut)
{
    EcrireNombre(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireTauxTab(const QString& NomZone, int Indice, const double& Value, double Defaut)
{
    EcrireNombre(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::EcrireTaux(const QString& SectionZone, const QString& NomZone, std::span<const double> Valeurs,
                             int Nombre)
{
    EcrireNombre(SectionZone, NomZone, Valeurs, Nombre);
}
void TFichierApp::EcrireTaux(const QString& NomZone, std::span<const double> Valeurs, int Nombre)
{
    EcrireNombre(FSection, NomZone, Valeurs, Nombre);
}

// ---- Dates

namespace
{
// Empty text or text that AnalyserDateFichier rejects gives defaut.
void LireDateZone(const TDocumentIni& doc, const QString& section, const QString& nom, bool avecHeure,
                  TDateTime& valeur, TDateTime defaut)
{
    const QString texte = doc.LireValeur(section, nom, QString());
    if (texte.isEmpty() || !AnalyserDateFichier(texte, avecHeure, valeur))
        valeur = defaut;
}
} // namespace

void TFichierApp::LireDate(const QString& SectionZone, const QString& NomZone, TDateTime& Value, TDateTime Defaut)
{
    // Date only: text that also has a time contains a space and is rejected, giving the default.
    LireDateZone(*this, SectionZone, NomZone, false, Value, Defaut);
}
void TFichierApp::LireDate(const QString& NomZone, TDateTime& Value, TDateTime Defaut)
{
    LireDate(FSection, NomZone, Value, Defaut);
}
void TFichierApp::LireDateTab(const QString& NomZone, int Indice, TDateTime& Value, TDateTime Defaut)
{
    LireDate(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::EcrireDate(const QString& SectionZone, const QString& NomZone, const TDateTime& Value,
                             TDateTime Defaut)
{
    if (Value != Defaut)
        EcrireValeur(SectionZone, NomZone, DateEnTexteFichier(Value));
}
void TFichierApp::EcrireDate(const QString& NomZone, const TDateTime& Value, TDateTime Defaut)
{
    EcrireDate(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireDateTab(const QString& NomZone, int Indice, const TDateTime& Value, TDateTime Defaut)
{
    EcrireDate(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}

void TFichierApp::LireDateTime(const QString& SectionZone, const QString& NomZone, TDateTime& Value, TDateTime Defaut)
{
    // The time after the date is optional, and a value without one is midnight.
    LireDateZone(*this, SectionZone, NomZone, true, Value, Defaut);
}
void TFichierApp::LireDateTime(const QString& NomZone, TDateTime& Value, TDateTime Defaut)
{
    LireDateTime(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireDateTime(const QString& SectionZone, const QString& NomZone, const TDateTime& Value,
                                 TDateTime Defaut)
{
    if (Value != Defaut)
        EcrireValeur(SectionZone, NomZone, DateHeureEnTexteFichier(Value));
}
void TFichierApp::EcrireDateTime(const QString& NomZone, const TDateTime& Value, TDateTime Defaut)
{
    EcrireDateTime(FSection, NomZone, Value, Defaut);
}

// ---- Memo, compressed text and picture

void TFichierApp::LireMemo(const QString& SectionZone, const QString& NomZone, QString& Memo, const QString& Defaut)
{
    const QString texte = LireValeur(SectionZone, NomZone, QString());
    // Empty text gives the default. Otherwise the hexadecimal is decoded as Windows-1252 bytes.
    Memo = texte.isEmpty() ? Defaut : TexteDeMemo(texte);
}
void TFichierApp::LireMemo(const QString& NomZone, QString& Memo, const QString& Defaut)
{
    LireMemo(FSection, NomZone, Memo, Defaut);
}
void TFichierApp::LireMemoTab(const QString& NomZone, int Indice, QString& Memo, const QString& Defaut)
{
    LireMemo(FSection, NomZoneNumerotee(NomZone, Indice), Memo, Defaut);
}
void TFichierApp::LireMemo(const QString& SectionZone, const QString& NomZone, std::span<QString> Valeurs, int Nombre)
{
    // Each comma-separated field is decoded as its own hexadecimal memo.
    LireListe(*this, SectionZone, NomZone, Valeurs, Nombre, TexteDeMemo);
}
void TFichierApp::LireMemo(const QString& NomZone, std::span<QString> Valeurs, int Nombre)
{
    LireMemo(FSection, NomZone, Valeurs, Nombre);
}
void TFichierApp::LireMemoTab(const QString& NomZone, int Indice, std::span<QString> Valeurs, int Nombre)
{
    LireMemo(FSection, NomZoneNumerotee(NomZone, Indice), Valeurs, Nombre);
}
void TFichierApp::EcrireMemo(const QString& SectionZone, const QString& NomZone, const QString& Memo,
                             const QString& Defaut)
{
    // Each memo is stored as hexadecimal Windows-1252 bytes, so commas and line breaks in the text
    // never appear in the key.
    if (Memo != Defaut)
        EcrireValeur(SectionZone, NomZone, MemoEnTexte(Memo));
}
void TFichierApp::EcrireMemo(const QString& NomZone, const QString& Memo, const QString& Defaut)
{
    EcrireMemo(FSection, NomZone, Memo, Defaut);
}
void TFichierApp::EcrireMemoTab(const QString& NomZone, int Indice, const QString& Memo, const QString& Defaut)
{
    EcrireMemo(FSection, NomZoneNumerotee(NomZone, Indice), Memo, Defaut);
}
void TFichierApp::EcrireMemo(const QString& SectionZone, const QString& NomZone, std::span<const QString> Valeurs,
                             int Nombre)
{
    // An empty memo is equal to QString(), so EcrireListe treats it as a zero element and leaves
    // its field empty.
    EcrireListe(*this, SectionZone, NomZone, Valeurs, Nombre, MemoEnTexte);
}
void TFichierApp::EcrireMemo(const QString& NomZone, std::span<const QString> Valeurs, int Nombre)
{
    EcrireMemo(FSection, NomZone, Valeurs, Nombre);
}
void TFichierApp::EcrireMemoTab(const QString& NomZone, int Indice, std::span<const QString> Valeurs, int Nombre)
{
    EcrireMemo(FSection, NomZoneNumerotee(NomZone, Indice), Valeurs, Nombre);
}

void TFichierApp::LireTexte(const QString& SectionZone, const QString& NomZone, QString& Value, const QString& Defaut)
{
    // The hexadecimal is decoded, decompressed by DecompresserOctets and read as Windows-1252. A
    // missing key, an empty value or text starting with a non-hexadecimal pair decodes to nothing
    // and gives the default.
    const QByteArray compresse = DepuisHexa(LireValeur(SectionZone, NomZone, QString()));
    Value = compresse.isEmpty() ? Defaut : DepuisWindows1252(DecompresserOctets(compresse));
}
void TFichierApp::LireTexte(const QString& NomZone, QString& Value, const QString& Defaut)
{
    LireTexte(FSection, NomZone, Value, Defaut);
}
void TFichierApp::LireTexteTab(const QString& NomZone, int Indice, QString& Value, const QString& Defaut)
{
    LireTexte(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}
void TFichierApp::EcrireTexte(const QString& SectionZone, const QString& NomZone, const QString& Value, const QString&)
{
    // The default is ignored and EcrireValeur is always called. An empty text writes an empty
    // value, which LireTexte turns back into its default.
    EcrireValeur(SectionZone, NomZone, Value.isEmpty() ? QString() : EnHexa(CompresserOctets(VersWindows1252(Value))));
}
void TFichierApp::EcrireTexte(const QString& NomZone, const QString& Value, const QString& Defaut)
{
    EcrireTexte(FSection, NomZone, Value, Defaut);
}
void TFichierApp::EcrireTexteTab(const QString& NomZone, int Indice, const QString& Value, const QString& Defaut)
{
    EcrireTexte(FSection, NomZoneNumerotee(NomZone, Indice), Value, Defaut);
}

void TFichierApp::LireDessin(const QString& SectionZone, const QString& NomZone, std::optional<QByteArray>& Dessin)
{
    // When nothing decodes, the function returns and Dessin keeps whatever it held, including no
    // value at all.
    const QByteArray compresse = DepuisHexa(LireValeur(SectionZone, NomZone, QString()));
    if (compresse.isEmpty())
        return;
    // An existing value is cleared and reused, and an empty optional is filled before the
    // decompressed bytes are assigned.
    if (Dessin)
        Dessin->clear();
    else
        Dessin.emplace();
    *Dessin = DecompresserOctets(compresse);
}
void TFichierApp::LireDessin(const QString& NomZone, std::optional<QByteArray>& Dessin)
{
    LireDessin(FSection, NomZone, Dessin);
}
void TFichierApp::LireDessinTab(const QString& NomZone, int Indice, std::optional<QByteArray>& Dessin)
{
    LireDessin(FSection, NomZoneNumerotee(NomZone, Indice), Dessin);
}
void TFichierApp::EcrireDessin(const QString& SectionZone, const QString& NomZone, const QByteArray& Dessin)
{
    // An empty picture writes nothing. Otherwise the bytes are compressed and stored as
    // hexadecimal, which LireDessin reverses.
    if (!Dessin.isEmpty())
        EcrireValeur(SectionZone, NomZone, EnHexa(CompresserOctets(Dessin)));
}
void TFichierApp::EcrireDessin(const QString& NomZone, const QByteArray& Dessin)
{
    EcrireDessin(FSection, NomZone, Dessin);
}
void TFichierApp::EcrireDessinTab(const QString& NomZone, int Indice, const QByteArray& Dessin)
{
    EcrireDessin(FSection, NomZoneNumerotee(NomZone, Indice), Dessin);
}
