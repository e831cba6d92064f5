/*
 * Implements the separated-text format in both directions, plus the character and list routines
 * declared beside it. Writing goes through TTexteEnAjout, which grows the target by doubling and
 * writes through a raw pointer. It quotes a field only after the inline scan or ChercherCaractere
 * finds a separator or a quote in it. Reading goes through TLecteurTexteSepare, whose fields are
 * views into the text; TChampSepare::Texte turns them into strings and undoubles quotes only when
 * the reader saw doubled ones. The line conversions combine these with DecouperLignes.
 */
#include "Textes.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
constexpr QChar Guillemet = QLatin1Char('"');
constexpr QChar RetourChariot = QLatin1Char('\r');
constexpr QChar SautLigne = QLatin1Char('\n');

// Lines as a list control reads a text: cut at CR, LF or CR LF; a final line break adds no line.
QStringList DecouperLignes(const QString& texte)
{
    QStringList lignes;
    const qsizetype n = texte.size();
    qsizetype debut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (texte[i] != RetourChariot && texte[i] != SautLigne)
            continue;
        lignes.append(texte.mid(debut, i - debut));
        // CR followed by LF is one break, not two lines.
        if (texte[i] == RetourChariot && i + 1 < n && texte[i + 1] == SautLigne)
            ++i;
        debut = i + 1;
    }
    if (debut < n)
        lignes.append(texte.mid(debut));
    return lignes;
}

bool EstSeparateurMot(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\'') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
           c == QLatin1Char('.');
}

// Small letter for user text: × (215) has no small form among 224 to 255, and ß (223) is already small.
QChar CaractereMinusculeMot(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 215 || u == 223)
        return c;
    return CaractereMinuscule(c);
}

} // namespace

// The new size is the largest of what is needed, the capacity, twice the size and 64: with a size
// of 100, 90 written and 20 asked, the text becomes 200 long.
void TTexteEnAjout::Agrandir(qsizetype n)
{
    // Doubling, so that a text built field by field is copied a bounded number of times.
    FTexte.resize(std::max({FTaille + n, FTexte.capacity(), 2 * FTexte.size(), qsizetype(64)}));
    // The resize may move the characters, so the pointer is taken again; FPlace counts the whole
    // resized text, of which only FTaille is written.
    FDebut = reinterpret_cast<char16_t*>(FTexte.data());
    FPlace = FTexte.size();
}

// Called with `depuis` at the first separator or quote, everything before it holding no quote; for
// example, a"b becomes "a""b".
void TTexteEnAjout::AjouterEntreGuillemets(QStringView champ, qsizetype depuis)
{
    const char16_t* donnees = champ.utf16();
    const qsizetype n = champ.size();
    char16_t* const debut = Place(2 * n + 2); // every character a quote at worst
    char16_t* p = debut;
    *p++ = u'"';
    if (n < 32) {
        // A short field character by character: the block search would cost more than the copy.
        p = std::copy_n(donnees, depuis, p);
        for (qsizetype i = depuis; i < n; ++i) {
            if (donnees[i] == u'"')
                *p++ = u'"';
            *p++ = donnees[i];
        }
        *p++ = u'"';
        Avancer(p - debut);
        return;
    }
    // Runs up to each quote copied whole, the quote doubled.
    for (qsizetype k = 0;;) {
        const qsizetype q = ChercherCaractere(champ, depuis, QLatin1Char('"'), QLatin1Char('"'));
        p = std::copy(donnees + k, donnees + q, p);
        if (q == n)
            break;
        *p++ = u'"';
        *p++ = u'"';
        k = depuis = q + 1;
    }
    *p++ = u'"';
    Avancer(p - debut);
}

void AjouterChampSepare(QString& texte, QStringView champ, QChar separateur)
{
    TTexteEnAjout ajout(texte);
    ajout.AjouterChamp(champ, separateur);
}

QString ConvertirTableauEnTexte(const ArrayString& tableau, QChar separateur)
{
    // Counts one separator per field (one more than written) and two quotes per field, so most
    // tables never grow; doubled inner quotes beyond that go through Agrandir.
    qsizetype taille = tableau.size();
    for (const QString& champ : tableau)
        taille += champ.size() + 2;
    QString resultat;
    resultat.reserve(taille);
    {
        TTexteEnAjout ajout(resultat);
        for (qsizetype i = 0; i < tableau.size(); ++i) {
            if (i > 0)
                ajout.Ajouter(separateur);
            ajout.AjouterChamp(tableau[i], separateur);
        }
    }
    return resultat;
}

qsizetype ChercherCaractere(QStringView texte, qsizetype depuis, QChar a, QChar b)
{
    const char16_t* donnees = texte.utf16();
    const qsizetype n = texte.size();
    const char16_t ua = a.unicode();
    const char16_t ub = b.unicode();
    // A negative start counts as 0.
    qsizetype i = std::max<qsizetype>(depuis, 0);
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi16(static_cast<short>(ua));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(ub));
    const auto trouves = [&](qsizetype p) {
        const __m128i bloc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(donnees + p));
        // Equal lanes become 0xFFFF, and movemask takes one bit per byte, that is two per code
        // unit, hence the division by 2 below.
        return unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(bloc, va), _mm_cmpeq_epi16(bloc, vb))));
    };
    // Sixteen code units a turn while they last, then eight.
    for (; i + 16 <= n; i += 16) {
        // The second block's bits move up 16, so code units 8 to 15 map to bits 16 to 31 and
        // countr_zero still finds the first match.
        const unsigned masque = trouves(i) | (trouves(i + 8) << 16);
        if (masque != 0)
            return i + std::countr_zero(masque) / 2;
    }
    for (; i + 8 <= n; i += 8) {
        const unsigned masque = trouves(i);
        if (masque != 0)
            return i + std::countr_zero(masque) / 2;
    }
    // The last few through the block that ends the text, whose start was searched already.
    if (i < n && n >= 8 && depuis <= n - 8) {
        const unsigned masque = trouves(n - 8);
        return masque != 0 ? n - 8 + std::countr_zero(masque) / 2 : n;
    }
#endif
    for (; i < n; ++i)
        if (donnees[i] == ua || donnees[i] == ub)
            return i;
    return n;
}

TLecteurTexteSepare::TLecteurTexteSepare(QStringView texte, QChar separateur, QChar guillemet)
    : FTexte(texte), FSeparateur(separateur), FGuillemet(guillemet)
{
}

bool TLecteurTexteSepare::Suivant(TChampSepare& champ)
{
    // The empty field owed for a separator that ended the text comes one call after the field
    // before it: "a," gives "a", then the Final field.
    if (FFinalEnAttente) {
        FFinalEnAttente = false;
        champ = {QStringView(), TChampSepare::TSorte::Final, false};
        return true;
    }
    const qsizetype n = FTexte.size();
    const QChar* donnees = FTexte.constData();
    qsizetype i = FPosition;
    // An empty text gives no field at all.
    if (i >= n)
        return false;
    // Fields are short: a plain loop beats the library search, whose set-up costs more than the scan.
    const auto chercher = [&](qsizetype depuis, QChar c) {
        while (depuis < n && donnees[depuis] != c)
            ++depuis;
        return depuis;
    };
    // A quote counts only as the first character of a field; elsewhere it is plain text.
    if (donnees[i] == FGuillemet) {
        // Up to the closing quote (or the end of the text), a doubled quote standing for one quote.
        const qsizetype debut = i + 1;
        qsizetype fin = chercher(debut, FGuillemet);
        bool doubles = false;
        // For "a""b",c the first closing quote found is at 2 and is followed by another, so the
        // search resumes at 4 and ends at 5; the field views a""b, with doubles set.
        while (fin + 1 < n && donnees[fin + 1] == FGuillemet) {
            doubles = true;
            fin = chercher(fin + 2, FGuillemet);
        }
        champ = {QStringView(donnees + debut, fin - debut), TChampSepare::TSorte::Guillemets, doubles};
        // A quote never closed takes the field to the end of the text.
        i = fin < n ? fin + 1 : n;
    } else {
        const qsizetype fin = chercher(i, FSeparateur);
        champ = {QStringView(donnees + i, fin - i), TChampSepare::TSorte::Simple, false};
        i = fin;
    }
    if (i < n && donnees[i] == FSeparateur) {
        ++i;
        FFinalEnAttente = i == n;
    }
    FPosition = i;
    return true;
}

QString TChampSepare::Texte(const QString& texte, QChar guillemet) const
{
    if (sorte == TSorte::Simple)
        return texte.mid(ecrit.data() - texte.constData(), ecrit.size());
    return Texte(guillemet);
}

QString TChampSepare::Texte(QChar guillemet) const
{
    switch (sorte) {
    case TSorte::Simple:
        return ecrit.toString();
    case TSorte::Guillemets:
        break;
    case TSorte::Final:
        return QString();
    }
    // An empty quoted field, "", gives an empty string.
    if (ecrit.isEmpty())
        return QString();
    if (!doubles)
        return ecrit.toString();
    // Runs between quote pairs copied whole, each pair giving one quote.
    QString resultat;
    resultat.reserve(ecrit.size());
    // For a""b the first pair is at 1: "a" is appended, then one quote, and k jumps to 3; the next
    // search reaches the end and "b" is appended, giving a"b.
    for (qsizetype k = 0;;) {
        const qsizetype q = ChercherCaractere(ecrit, k, guillemet, guillemet);
        resultat.append(ecrit.mid(k, q - k));
        if (q == ecrit.size())
            break;
        resultat += guillemet;
        k = q + 2;
    }
    return resultat;
}

void ConvertirTexteEnTableau(const QString& texte, ArrayString& tableau, QChar separateur, QChar guillemet)
{
    tableau.clear();
    // One field per separator plus one; quoted separators make this an overestimate.
    tableau.reserve(texte.count(separateur) + 1);
    TLecteurTexteSepare lecteur(texte, separateur, guillemet);
    for (TChampSepare champ; lecteur.Suivant(champ);)
        tableau.append(champ.Texte(texte, guillemet));
}

void AjouterElementTableau(const QString& texte, ArrayString& tableau)
{
    tableau.append(texte);
}

QString ConvertirLignesEnTexte(const QString& texte, QChar separateur)
{
    QString resultat;
    // Lines "", "a", "" and "b" with ',' give "a,,b": the first line adds no separator because the
    // result is still empty.
    for (const QString& ligne : DecouperLignes(texte)) {
        if (!resultat.isEmpty())
            resultat += separateur;
        AjouterChampSepare(resultat, ligne, separateur);
    }
    return resultat;
}

QString ConvertirListeEnTexte(const QStringList& liste, QChar separateur)
{
    QString texte;
    for (const QString& ligne : liste)
        texte += ligne + QStringLiteral("\r\n");
    return ConvertirLignesEnTexte(texte, separateur);
}

QString ConvertirTexteEnLignes(const QString& texte, QChar separateur)
{
    ArrayString champs;
    ConvertirTexteEnTableau(texte, champs, separateur, Guillemet);
    QString resultat;
    for (const QString& champ : champs) {
        if (!resultat.isEmpty())
            resultat += RetourChariot;
        resultat += champ;
    }
    return resultat;
}

void ConvertirTexteEnListe(const QString& texte, QStringList& liste, QChar separateur)
{
    // A quoted field holding line breaks gives several list entries.
    liste = DecouperLignes(ConvertirTexteEnLignes(texte, separateur));
}

QString SupprimerSousChaine(const QString& texte, const QString& sousChaine)
{
    QString resultat = texte;
    if (sousChaine.isEmpty())
        return resultat;
    // Removing one occurrence can join two pieces into a new one, so the removal repeats until
    // none is left.
    while (resultat.contains(sousChaine))
        resultat.remove(sousChaine);
    return resultat;
}

QString SupprimerAccents(const QString& texte)
{
    static const QString accentuees = QString::fromUtf16(
        u"\u00C0\u00C2\u00C4\u00C8\u00C9\u00CA\u00CB\u00CE\u00CF\u00D4\u00D6\u00D9\u00DB\u00DC\u0178"
        u"\u00E0\u00E2\u00E4\u00E8\u00E9\u00EA\u00EB\u00EE\u00EF\u00F4\u00F6\u00F9\u00FB\u00FC\u00FF");
    static const QString simples = QStringLiteral("AAAEEEEIIOOUUUYaaaeeeeiioouuuy");
    QString resultat = texte;
    for (QChar& c : resultat) {
        // A character's position in the first table picks the same position in the second, so both
        // must keep the same length and order (30 each).
        const qsizetype rang = accentuees.indexOf(c);
        if (rang >= 0)
            c = simples[rang];
    }
    return resultat;
}

QString ConvertirEnMajuscules(const QString& texte)
{
    QString resultat = texte;
    for (QChar& c : resultat)
        c = CaractereMajuscule(c);
    return resultat;
}

QChar CaractereMajuscule(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= 224 && u <= 255))
        return QChar(char16_t(u - 32));
    return c;
}

QChar CaractereMinuscule(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= 192 && u <= 223))
        return QChar(char16_t(u + 32));
    return c;
}

QChar CaractereMajusculeMot(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 247 || u == 255)
        return c;
    return CaractereMajuscule(c);
}

QString CapitaliserMots(const QString& texte)
{
    QString resultat = texte;
    bool debutMot = true;
    for (QChar& c : resultat) {
        if (EstSeparateurMot(c)) {
            debutMot = true;
        } else {
            // "jean-PIERRE d'arc" gives "Jean-Pierre D'Arc".
            c = debutMot ? CaractereMajusculeMot(c) : CaractereMinusculeMot(c);
            debutMot = false;
        }
    }
    return resultat;
}

QString BrouillerTexte(const QString& texte)
{
    QString resultat = texte;
    for (QChar& c : resultat)
        c = QChar(char16_t(533 - c.unicode())); // modulo 65536 through the 16-bit type
    return resultat;
}

QString DebrouillerTexte(const QString& texte)
{
    return BrouillerTexte(texte);
}

void RemplirListe(QStringList& liste, std::span<const QString> textes)
{
    RemplirListeIntervalle(liste, textes, 0, -1);
}

void RemplirListe(QStringList& liste, std::initializer_list<QString> textes)
{
    RemplirListe(liste, std::span<const QString>(textes.begin(), textes.size()));
}

void RemplirListeIntervalle(QStringList& liste, std::span<const QString> textes, int premier, int dernier)
{
    liste.clear();
    const int taille = int(textes.size());
    // With 5 entries, premier 3 and dernier 9 give entries 3 and 4; premier 4 and dernier 2 give
    // nothing.
    if (dernier == -1 || dernier >= taille)
        dernier = taille - 1;
    for (int i = std::max(premier, 0); i <= dernier; ++i)
        liste.append(textes[std::size_t(i)]);
}

void RemplirListeDepuisTableau(QStringList& liste, const ArrayString& tableau)
{
    liste = tableau;
}

void RemplirListeMois(QStringList& liste, int premierMois, int annee, bool court, int nombre)
{
    liste.clear();
    for (int k = 0; k < nombre; ++k) {
        const int mois = premierMois + k;
        // Month -1 gives rank 11 and year annee + (-1 - 11) / 12 = annee - 1: December of the year
        // before.
        const int rang = ((mois % 12) + 12) % 12; // a month before January falls in the year before
        QString entree = (court ? NomMoisAbrege : NomMois)[rang];
        if (annee != -1)
            entree += QLatin1Char(' ') + QString::number(annee + (mois - rang) / 12);
        liste.append(entree);
    }
}

void RemplirTableauDepuisListe(const QStringList& liste, ArrayString& tableau)
{
    tableau = liste;
}
