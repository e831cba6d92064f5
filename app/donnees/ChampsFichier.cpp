#include "ChampsFichier.h"

#include "Erreurs.h"
#include "Nombres.h"
#include "Textes.h"

#include <QVarLengthArray>

#include <algorithm>
#include <limits>
#include <utility>

namespace
{

const QChar Virgule = QLatin1Char(',');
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
    TListeLue(QStringView texte, qsizetype nombreRequis, TTextesRepetes* repetes = nullptr) : FRepetes(repetes)
    {
        // Each field cut straight into its place: a copy of a just-written field costs a store stall.
        TLecteurTexteSepare lecteur(texte, Virgule, Guillemet);
        while (lecteur.Suivant(FChamps.emplace_back())) {
        }
        FChamps.removeLast();
        if (FChamps.size() < nombreRequis)
            throw EErreurIntervalle(QStringLiteral("Index de liste hors limites (%1)").arg(FChamps.size()));
    }

    void Texte(QString& valeur)
    {
        const qsizetype position = FPosition;
        const TChampSepare& champ = Suivant();
        // Any non-empty field without doubled quotes reads as its written text.
        if (FRepetes && !champ.doubles && !champ.ecrit.isEmpty() && size_t(position) < FRepetes->textes.size()) {
            QString& precedent = FRepetes->textes[size_t(position)];
            if (QStringView(precedent) != champ.ecrit)
                precedent = champ.ecrit.toString();
            valeur = precedent;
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
    void Montant(Currency& valeur) { valeur = ConvertirTexteEnMontant(Vue(), Currency()); }
    void Reel(double& valeur) { valeur = static_cast<double>(ConvertirTexteEnReel(Vue(), 0.0L)); }

private:
    const TChampSepare& Suivant() { return FChamps[FPosition++]; }
    /// The next field as a view; one with doubled quotes is undone into a text of its own first.
    QStringView Vue()
    {
        const TChampSepare& champ = Suivant();
        if (!champ.doubles)
            return champ.ecrit;
        FDeguillemete = champ.Texte(Guillemet);
        return FDeguillemete;
    }

    static Integer LireEntier(QStringView t)
    {
        bool ok = false;
        const Integer n = VersEntier(t, ok);
        if (!ok)
            throw EErreurConversion(QString::fromUtf16(u"''%1'' n'est pas une valeur entière valide").arg(t));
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

    TTextesRepetes* FRepetes;
    QVarLengthArray<TChampSepare, 32> FChamps; // an expense line has 30 fields
    qsizetype FPosition = 0;
    QString FDeguillemete;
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
