#include "ChampsFichier.h"

#include "Erreurs.h"
#include "Nombres.h"
#include "Textes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

const QChar Virgule = QLatin1Char(',');
/// The most fields that a list's reader cuts in one run (a layout's; an expense line has 30).
constexpr qsizetype ChampsCoupesMax = 32;
const QChar Guillemet = QLatin1Char('"');

// An optional "-" and 1 to 9 decimal digits: the usual form of a stored integer, which QString::toInt
// reads the same. Read here directly, since toInt first copies the text for its locale-free parser.
bool LireEntierCourt(QStringView t, Integer& n)
{
    const qsizetype taille = t.size();
    const qsizetype debut = taille > 0 && t[0] == QLatin1Char('-') ? 1 : 0;
    if (taille == debut || taille - debut > 9)
        return false;
    Integer v = 0;
    for (qsizetype i = debut; i < taille; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    n = debut ? -v : v;
    return true;
}

// The commas and double quotes of a line as bits, 64 code units a word, found eight at a time: the
// fields are then cut by jumping from one to the next. Lines longer than the masks go through the
// general reader.
class TMasquesLigne
{
public:
    static constexpr qsizetype LongueurMax = 16 * 64;

    explicit TMasquesLigne(QStringView texte) : FTexte(texte), FMots(size_t((texte.size() + 63) / 64))
    {
        const qsizetype n = texte.size();
        const char16_t* d = texte.utf16();
        // Each word of the masks gathered in registers, sixteen code units at a time.
        for (size_t mot = 0; mot < FMots; ++mot) {
            const qsizetype debut = qsizetype(mot) * 64;
            const qsizetype fin = std::min(debut + 64, n);
            quint64 virgules = 0;
            quint64 guillemets = 0;
            qsizetype i = debut;
#if defined(__SSE2__)
            const __m128i virgule = _mm_set1_epi16(short(u','));
            const __m128i guillemet = _mm_set1_epi16(short(u'"'));
            for (; i + 16 <= fin; i += 16) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 8));
                const auto v = unsigned(
                    _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, virgule), _mm_cmpeq_epi16(b, virgule))));
                const auto g = unsigned(
                    _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, guillemet), _mm_cmpeq_epi16(b, guillemet))));
                virgules |= quint64(v) << (i - debut);
                guillemets |= quint64(g) << (i - debut);
            }
#endif
            for (; i < fin; ++i) {
                virgules |= quint64(d[i] == u',') << (i - debut);
                guillemets |= quint64(d[i] == u'"') << (i - debut);
            }
            FVirgules[mot] = virgules;
            FGuillemets[mot] = guillemets;
        }
    }

    /// The next field, cut exactly as TLecteurTexteSepare cuts it; false when there is none left.
    bool Suivant(TChampSepare& champ)
    {
        const qsizetype n = FTexte.size();
        const QChar* d = FTexte.data();
        if (FFinalEnAttente) {
            FFinalEnAttente = false;
            champ = {QStringView(), TChampSepare::TSorte::Final, false};
            return true;
        }
        qsizetype i = FPosition;
        if (i >= n)
            return false;
        i = CouperChamp(i, champ);
        if (i < n && d[i] == Virgule) {
            ++i;
            FFinalEnAttente = i == n;
        }
        FPosition = i;
        return true;
    }

    /// Up to `nombre` fields into `champs`, cut in one run exactly as as many calls of Suivant on a
    /// new object cut them; the number cut.
    qsizetype Couper(TChampSepare* champs, qsizetype nombre) const
    {
        const qsizetype n = FTexte.size();
        const QChar* d = FTexte.data();
        qsizetype k = 0;
        qsizetype i = 0;
        while (k < nombre && i < n) {
            // What follows a closing quote up to the comma is a field of its own.
            i = CouperChamp(i, champs[k++]);
            if (i < n && d[i] == Virgule) {
                ++i;
                if (i == n && k < nombre)
                    champs[k++] = {QStringView(), TChampSepare::TSorte::Final, false};
            }
        }
        return k;
    }

private:
    using Masque = std::array<quint64, LongueurMax / 64>;

    /// The field that starts at `i`, before the end, into `champ`; the position after it (after its
    /// closing quote for a quoted field).
    Q_ALWAYS_INLINE qsizetype CouperChamp(qsizetype i, TChampSepare& champ) const
    {
        const qsizetype n = FTexte.size();
        const QChar* d = FTexte.data();
        if (d[i] == Guillemet) {
            const qsizetype debut = i + 1;
            qsizetype fin = Marque(FGuillemets, debut);
            bool doubles = false;
            while (fin + 1 < n && d[fin + 1] == Guillemet) {
                doubles = true;
                fin = Marque(FGuillemets, fin + 2);
            }
            champ = {QStringView(d + debut, fin - debut), TChampSepare::TSorte::Guillemets, doubles};
            return fin < n ? fin + 1 : n;
        }
        const qsizetype fin = Marque(FVirgules, i);
        champ = {QStringView(d + i, fin - i), TChampSepare::TSorte::Simple, false};
        return fin;
    }

    /// The first marked position from `depuis`, or the end of the line.
    qsizetype Marque(const Masque& masque, qsizetype depuis) const
    {
        const qsizetype n = FTexte.size();
        if (depuis >= n)
            return n;
        size_t mot = size_t(depuis / 64);
        quint64 bits = masque[mot] & (~quint64(0) << (depuis % 64));
        while (bits == 0) {
            if (++mot >= FMots)
                return n;
            bits = masque[mot];
        }
        return qsizetype(mot * 64) + std::countr_zero(bits);
    }

    QStringView FTexte;
    size_t FMots; ///< words of the masks that the line fills; the others are never read
    Masque FVirgules;
    Masque FGuillemets;
    qsizetype FPosition = 0;
    bool FFinalEnAttente = false; // a separator ended the text: one empty field is still to come
};

constexpr std::array<qint64, 5> PuissancesDix = {1, 10, 100, 1000, 10000};
constexpr std::array<long double, 16> PuissancesDixReelles = [] {
    std::array<long double, 16> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// A stored amount or rate in its usual form: an optional "-", 1 to 15 digits with at most one ","
// among or after them. Anything else goes to the general readers of Nombres, which read these forms
// to the same values.
struct DecimalCourt
{
    qint64 chiffres = 0;
    int decimales = 0;
    bool negatif = false;
};
bool LireDecimalCourt(QStringView t, DecimalCourt& d)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (n > 0 && t[0] == QLatin1Char('-')) {
        d.negatif = true;
        ++i;
    }
    if (n - i < 1 || n - i > 16)
        return false;
    bool virgule = false;
    int nombreChiffres = 0;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            d.chiffres = d.chiffres * 10 + (c - u'0');
            ++nombreChiffres;
            d.decimales += virgule;
        } else if (c == u',' && !virgule)
            virgule = true;
        else
            return false;
    }
    return nombreChiffres > 0 && nombreChiffres <= 15;
}

// QString::toInt in base 10.
Integer VersEntier(QStringView t, bool& ok)
{
    Integer n = 0;
    ok = LireEntierCourt(t, n);
    return ok ? n : t.toInt(&ok, 10);
}

// The fields of one list read in order. Each reader names the rule of its field.
class TListeLue
{
public:
    /// Fields are cut as they are read, and only those of the layout: a damaged line of millions of
    /// commas costs nothing; a line with fewer than `nombreRequis` stops the reading when one lacks.
    TListeLue(QStringView texte, qsizetype nombreRequis, TTextesRepetes* repetes = nullptr)
        : FRequis(nombreRequis), FRepetes(repetes)
    {
        if (texte.size() > TMasquesLigne::LongueurMax) {
            FLecteur.emplace(texte, Virgule, Guillemet);
        } else if (nombreRequis > ChampsCoupesMax) {
            FMasques.emplace(texte);
        } else {
            // The fields of the layout cut in one run, then handed out one by one.
            FNombreCoupes = TMasquesLigne(texte).Couper(FCoupes.champs, nombreRequis);
            FCoupees = true;
        }
    }

    void Texte(QString& valeur)
    {
        const qsizetype position = FPosition;
        const TChampSepare& champ = Suivant();
        // A non-empty field reads as its written text, each pair of doubled quotes made one.
        // The shared text is copied then moved in: both inline, where an assignment is a call.
        if (FRepetes && !champ.ecrit.isEmpty()) {
            if (!champ.doubles) {
                valeur = QString(FRepetes->Partager(champ.ecrit, size_t(position)));
                return;
            }
            valeur = QString(FRepetes->Partager(DeguillemeterDans(champ, FRepetes->Tampon()), size_t(position)));
            return;
        }
        valeur = champ.Texte(Guillemet);
    }
    /// An integer; a text that is no number stops the reading.
    void Entier(Integer& valeur) { valeur = LireEntier(Vue()); }
    /// An integer, or 0 for a text that is no number.
    void EntierOuZero(Integer& valeur) { valeur = LireEntierOuZero(Vue()); }
    void Petit(SmallInt& valeur) { valeur = VerifierPetit(LireEntier(Vue())); }
    void PetitOuZero(SmallInt& valeur) { valeur = VerifierPetit(LireEntierOuZero(Vue())); }
    /// A number (not 0 is true) or the words true/false in any case; anything else is false.
    void Booleen(bool& valeur)
    {
        const QStringView t = Vue();
        Integer court = 0;
        if (LireEntierCourt(t, court)) {
            valeur = court != 0;
            return;
        }
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok, 10);
        valeur = ok ? n != 0 : t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    void Montant(Currency& valeur)
    {
        const QStringView t = Vue();
        DecimalCourt d;
        // At most 14 digits before the decimals: the ten-thousandths stay far inside 64 bits.
        if (LireDecimalCourt(t, d) && d.decimales <= 4 &&
            d.chiffres < Q_INT64_C(100000000000000) * PuissancesDix[size_t(d.decimales)]) {
            const qint64 v = d.chiffres * PuissancesDix[size_t(4 - d.decimales)];
            valeur = Currency::DepuisDixMilliemes(d.negatif ? -v : v);
        } else
            valeur = ConvertirMontantStocke(t);
    }
    void Reel(double& valeur)
    {
        const qsizetype position = FPosition;
        const TChampSepare& champ = Suivant();
        // Rates repeat from line to line: the same text as at this place in the line before is the
        // same value. Only a field read in place is kept (one with doubled quotes is undone apart).
        if (FRepetes && !champ.doubles) {
            if (const double* connu = FRepetes->ReelConnu(champ.ecrit, size_t(position))) {
                valeur = *connu;
                return;
            }
            valeur = LireReel(champ.ecrit);
            FRepetes->NoterReel(champ.ecrit, size_t(position), valeur);
            return;
        }
        if (!champ.doubles) {
            valeur = LireReel(champ.ecrit);
            return;
        }
        valeur = LireReel(DeguillemeterDans(champ, FDeguillemete));
    }

private:
    static double LireReel(QStringView t)
    {
        DecimalCourt d;
        if (LireDecimalCourt(t, d)) {
            // The one division of two exact long doubles, correctly rounded as the general reader's.
            const long double q = static_cast<long double>(d.chiffres) / PuissancesDixReelles[size_t(d.decimales)];
            return static_cast<double>(d.negatif ? -q : q);
        }
        return static_cast<double>(ConvertirTexteEnReel(t, 0.0L));
    }

    // The fields cut at once are handed out inline; the rest, rare, is kept out of the way, so that
    // the usual path saves no registers.
    Q_ALWAYS_INLINE const TChampSepare& Suivant()
    {
        if (FCoupees && FPosition < FNombreCoupes) [[likely]]
            return FCoupes.champs[FPosition++];
        return SuivantAutrement();
    }
    Q_NEVER_INLINE const TChampSepare& SuivantAutrement()
    {
        if (FCoupees || FPosition >= FRequis || !(FMasques ? FMasques->Suivant(FChamp) : FLecteur->Suivant(FChamp)))
            ErreurChampManquant();
        ++FPosition;
        return FChamp;
    }
    [[noreturn]] void ErreurChampManquant() const
    {
        throw EErreurFichierEndommage(
            QString::fromUtf16(u"une liste compte %1 champs au lieu de %2").arg(FPosition).arg(FRequis));
    }
    /// The next field as a view; one with doubled quotes is undone into a text of its own first.
    Q_ALWAYS_INLINE QStringView Vue()
    {
        const TChampSepare& champ = Suivant();
        if (!champ.doubles) [[likely]]
            return champ.ecrit;
        return DeguillemeterDans(champ, FDeguillemete);
    }

    /// The field with doubled quotes as one text, written into `tampon` (kept from field to field).
    Q_NEVER_INLINE static QStringView DeguillemeterDans(const TChampSepare& champ, std::vector<char16_t>& tampon)
    {
        const QStringView ecrit = champ.ecrit;
        if (tampon.size() < size_t(ecrit.size()))
            tampon.resize(size_t(ecrit.size())); // room enough: only shorter
        char16_t* const debut = tampon.data();
        char16_t* sortie = debut;
        const char16_t* entree = ecrit.utf16();
        const char16_t* const fin = entree + ecrit.size();
        while (entree < fin) {
            const char16_t c = *entree++;
            *sortie++ = c;
            if (c == u'"')
                ++entree; // the second quote of the pair
        }
        return QStringView(debut, sortie - debut);
    }

    static Integer LireEntier(QStringView t)
    {
        bool ok = false;
        const Integer n = VersEntier(t, ok);
        if (!ok)
            throw EErreurConversion(
                QString::fromUtf16(u"''%1'' n'est pas une valeur entière valide").arg(ValeurCitee(t)));
        return n;
    }
    static Integer LireEntierOuZero(QStringView t)
    {
        bool ok = false;
        const Integer n = VersEntier(t, ok);
        return ok ? n : 0;
    }
    static SmallInt VerifierPetit(Integer n)
    {
        if (n < std::numeric_limits<SmallInt>::min() || n > std::numeric_limits<SmallInt>::max())
            throw EErreurIntervalle(QString::fromUtf16(u"Erreur d'intervalle : %1 hors de -32768..32767.").arg(n));
        return static_cast<SmallInt>(n);
    }

    qsizetype FRequis;
    TTextesRepetes* FRepetes;
    std::optional<TMasquesLigne> FMasques;
    std::optional<TLecteurTexteSepare> FLecteur; // a line too long for the masks
    /// The fields cut at once (FCoupees), left unset beyond FNombreCoupes.
    union TCoupes {
        TCoupes() {}
        TChampSepare champs[ChampsCoupesMax];
    } FCoupes;
    qsizetype FNombreCoupes = 0;
    bool FCoupees = false;
    TChampSepare FChamp;
    qsizetype FPosition = 0;
    std::vector<char16_t> FDeguillemete;
};

// The fields of one list appended in order to a text; the same names as TListeLue, so that one layout
// serves both ways. Fields are quoted as ConvertirTableauEnTexte quotes them; numbers are formed in place.
class TListeEcrite
{
public:
    explicit TListeEcrite(QString& texte) : FAjout(texte) {}
    void Texte(const QString& valeur)
    {
        Separer();
        FAjout.AjouterChamp(valeur, Virgule);
    }
    void Entier(Integer valeur)
    {
        char16_t* const debut = FAjout.Place(1 + TailleMaxTexteNombre);
        char16_t* const sortie = Separer(debut);
        // Never a comma nor a quote; most are a single digit (types, counts, zeros).
        if (valeur >= 0 && valeur < 10) {
            *sortie = char16_t(u'0' + valeur);
            FAjout.Avancer(sortie + 1 - debut);
        } else {
            FAjout.Avancer(FormerEntierEnTexte(sortie, valeur) - debut);
        }
    }
    void EntierOuZero(Integer valeur) { Entier(valeur); }
    void Petit(SmallInt valeur) { Entier(valeur); }
    void PetitOuZero(SmallInt valeur) { Entier(valeur); }
    void Booleen(bool valeur)
    {
        char16_t* const debut = FAjout.Place(3);
        char16_t* sortie = Separer(debut);
        if (valeur)
            *sortie++ = u'-';
        *sortie++ = valeur ? u'1' : u'0';
        FAjout.Avancer(sortie - debut);
    }
    void Montant(Currency valeur)
    {
        Decimal([valeur](char16_t* sortie) { return FormerMontantEnTexte(sortie, valeur, Virgule); });
    }
    void Reel(double valeur)
    {
        Decimal([valeur](char16_t* sortie) { return FormerReelEnTexte(sortie, valeur, Virgule); });
    }

private:
    void Separer()
    {
        if (!std::exchange(FPremier, false))
            FAjout.Ajouter(Virgule);
    }
    char16_t* Separer(char16_t* sortie)
    {
        if (!std::exchange(FPremier, false))
            *sortie++ = u',';
        return sortie;
    }
    /// A number whose decimal separator is the list's: formed one place further on, so that the opening
    /// quote it then needs goes before it; without a decimal part it moves back into that place.
    template <class TFormer> void Decimal(TFormer former)
    {
        char16_t* const debut = FAjout.Place(3 + TailleMaxTexteNombre);
        char16_t* const guillemet = Separer(debut);
        char16_t* fin = former(guillemet + 1);
        if (std::find(guillemet + 1, fin, u',') != fin) {
            *guillemet = u'"';
            *fin++ = u'"';
        } else {
            for (char16_t* p = guillemet; p + 1 < fin; ++p) // a few characters: no call
                *p = p[1];
            --fin;
        }
        FAjout.Avancer(fin - debut);
    }

    TTexteEnAjout FAjout;
    bool FPremier = true;
};

// Layouts of the current version, for reading (TListeLue, non-const record) and writing.
template <class TListe, class TCompte> void EchangerCompte(TListe& l, TCompte& c)
{
    l.Texte(c.Code);
    l.Texte(c.Nom);
    l.Texte(c.Adresse);
    l.Texte(c.CP);
    l.Texte(c.Ville);
    l.Entier(c.NbKm);
}

template <class TListe, class TDepense> void EchangerDepense(TListe& l, TDepense& d, bool avecCompteTVA)
{
    l.EntierOuZero(d.Niveau);
    l.Texte(d.Libelle);
    l.Reel(d.TauxTVA);
    l.Texte(d.NoCompte);
    if (avecCompteTVA)
        l.Texte(d.NoCompteTVA);
}

// An expense line in four runs of fields, shared by the layouts of every version.
template <class TListe, class TLigne> void EchangerDebutLigne(TListe& l, TLigne& f)
{
    l.PetitOuZero(f.Index);
    l.Texte(f.Date);
    l.Texte(f.Compte);
    l.Texte(f.Libelle);
    l.Texte(f.Depense);
    l.Texte(f.NoCompte);
    l.Booleen(f.DepenseIK);
    l.EntierOuZero(f.NbKm);
}

template <class TListe, class TLigne> void EchangerTrajet(TListe& l, TLigne& f)
{
    l.Petit(f.NumVehicule);
    l.Booleen(f.Vehicule.VehiculePersonnel);
    l.Petit(f.Vehicule.TypeVehicule);
    l.Booleen(f.Vehicule.Moto);
    l.Texte(f.Vehicule.Modele);
    l.Petit(f.Vehicule.NbCV);
    l.Entier(f.Vehicule.NbKmAn);
    l.Reel(f.Vehicule.TauxKm);
    l.Petit(f.DepartType);
    l.Texte(f.DepartAdresse);
    l.Petit(f.DestinationType);
    l.Texte(f.DestinationAdresse);
    l.Booleen(f.AllerRetour);
}

template <class TListe, class TLigne> void EchangerMontants(TListe& l, TLigne& f)
{
    l.Montant(f.TTC);
    l.Reel(f.TauxTVA);
    l.Montant(f.TVA);
}

template <class TListe, class TLigne> void EchangerFinLigne(TListe& l, TLigne& f)
{
    l.Booleen(f.CBPro);
    l.Booleen(f.Refacturation);
    l.EntierOuZero(f.Piece);
    l.Texte(f.Analytique);
    l.Texte(f.Commentaire);
}

// The 30 fields of the current version.
template <class TListe, class TLigne> void EchangerLigneFrais(TListe& l, TLigne& f)
{
    EchangerDebutLigne(l, f);
    EchangerTrajet(l, f);
    EchangerMontants(l, f);
    l.Texte(f.NoCompteTVA);
    EchangerFinLigne(l, f);
}

} // namespace

const QString& TTextesRepetes::PartagerParHachage(QStringView texte)
{
    if ((FNombre + 1) * 2 > FCases.size())
        Agrandir();
    const size_t hachage = qHash(texte, 1);
    const size_t masque = FCases.size() - 1;
    size_t i = hachage & masque;
    // A search bounded however a file's texts collide: past it, the text is only not shared.
    for (int essais = 0; !FCases[i].Texte.isNull(); ++essais, i = (i + 1) & masque) {
        if (FCases[i].Hachage == hachage && MemesTextes(FCases[i].Texte, texte))
            return FCases[i].Texte;
        if (essais == 64) {
            FTexteSeul = texte.toString();
            return FTexteSeul;
        }
    }
    FCases[i] = {hachage, texte.toString()};
    ++FNombre;
    return FCases[i].Texte;
}

void TTextesRepetes::Agrandir()
{
    std::vector<TCase> anciennes(FCases.empty() ? 1024 : FCases.size() * 2);
    anciennes.swap(FCases);
    const size_t masque = FCases.size() - 1;
    for (TCase& c : anciennes) {
        if (c.Texte.isNull())
            continue;
        size_t i = c.Hachage & masque;
        while (!FCases[i].Texte.isNull())
            i = (i + 1) & masque;
        FCases[i] = std::move(c);
    }
}

ArrayString CouperChampsLigne(QStringView texte, qsizetype nombre)
{
    ArrayString textes;
    if (texte.size() > TMasquesLigne::LongueurMax)
        return textes;
    TMasquesLigne masques(texte);
    if (nombre <= ChampsCoupesMax) {
        // As a list's reader cuts the fields of its layout: in one run.
        TChampSepare champs[ChampsCoupesMax];
        const qsizetype coupes = masques.Couper(champs, nombre);
        for (qsizetype k = 0; k < coupes; ++k)
            textes.append(champs[k].Texte(Guillemet));
        return textes;
    }
    TChampSepare champ;
    while (textes.size() < nombre && masques.Suivant(champ))
        textes.append(champ.Texte(Guillemet));
    return textes;
}

StructParamCompte LireListeCompte(const QString& texte, Integer version)
{
    StructParamCompte c;
    if (version >= 3) {
        TListeLue l(texte, 6);
        EchangerCompte(l, c);
    } else {
        TListeLue l(texte, version >= 2 ? 4 : 3);
        l.Texte(c.Code);
        l.Texte(c.Nom);
        l.Texte(c.Ville);
        if (version >= 2)
            l.Entier(c.NbKm);
    }
    return c;
}

QString EcrireListeCompte(const StructParamCompte& compte)
{
    QString texte;
    EcrireListeCompte(compte, texte);
    return texte;
}

void EcrireListeCompte(const StructParamCompte& compte, QString& texte)
{
    TListeEcrite l(texte);
    EchangerCompte(l, compte);
}

StructParamDepense LireListeDepense(const QString& texte, Integer version)
{
    StructParamDepense d;
    TListeLue l(texte, version >= 3 ? 5 : 4);
    EchangerDepense(l, d, version >= 3);
    return d;
}

QString EcrireListeDepense(const StructParamDepense& depense)
{
    QString texte;
    EcrireListeDepense(depense, texte);
    return texte;
}

void EcrireListeDepense(const StructParamDepense& depense, QString& texte)
{
    TListeEcrite l(texte);
    EchangerDepense(l, depense, true);
}

StructSaisieFrais LireListeLigneFrais(const QString& texte, Integer version)
{
    TTextesRepetes repetes;
    StructSaisieFrais f;
    LireListeLigneFrais(texte, version, repetes, f);
    return f;
}

void LireListeLigneFrais(QStringView texte, Integer version, TTextesRepetes& repetes, StructSaisieFrais& f)
{
    if (version >= 3) {
        TListeLue l(texte, 30, &repetes);
        EchangerLigneFrais(l, f);
        return;
    }
    TListeLue l(texte, 17, &repetes);
    EchangerDebutLigne(l, f);
    l.Reel(f.Vehicule.TauxKm);
    EchangerMontants(l, f);
    EchangerFinLigne(l, f);
}

QString EcrireListeLigneFrais(const StructSaisieFrais& ligne)
{
    QString texte;
    EcrireListeLigneFrais(ligne, texte);
    return texte;
}

void EcrireListeLigneFrais(const StructSaisieFrais& ligne, QString& texte)
{
    TListeEcrite l(texte);
    EchangerLigneFrais(l, ligne);
}
