#pragma once

#include "Def.h"
#include "FichierApp.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// The fields of the expense and parameter files: comma lists and keyed records of a section.
//
// Comma lists: one client, one expense entry or one expense line per key, its fields joined by ","
// (a field holding "," or a double quote is quoted, inner quotes doubled). Integers are decimal, Booleans "-1"/"0",
// amounts and rates use "," as decimal separator. Reading takes the fields by position: a list shorter than its layout,
// an integer that is no number where one is required ("''x'' n'est pas une valeur entière valide") or a small integer
// out of range stops the reading with an EErreur.

/// The first `nombre` fields of a comma list as the readers below cut them (quotes undone), for lines
/// of up to 1 024 code units; longer lines go through the general reader, and give none here.
ArrayString CouperChampsLigne(QStringView texte, qsizetype nombre);

/// A client: Code, Nom, Adresse, CP, Ville, NbKm from version 3; Code, Nom, Ville (and NbKm from
/// version 2) before.
StructParamCompte LireListeCompte(const QString& texte, Integer version);
QString EcrireListeCompte(const StructParamCompte& compte);
/// The same text appended to `texte`.
void EcrireListeCompte(const StructParamCompte& compte, QString& texte);

/// An expense entry: Niveau, Libelle, TauxTVA, NoCompte, then NoCompteTVA from version 3.
StructParamDepense LireListeDepense(const QString& texte, Integer version);
QString EcrireListeDepense(const StructParamDepense& depense);
void EcrireListeDepense(const StructParamDepense& depense, QString& texte);

/// An expense line: 30 fields from version 3. Versions 1 and 2 hold 17 fields and only the line's
/// rate per km (put into Vehicule.TauxKm): the caller completes the trip fields they lack.
StructSaisieFrais LireListeLigneFrais(const QString& texte, Integer version);

/// The texts read before in the lines of a file's lists. Lines repeat their dates, clients, labels,
/// expenses, vehicles and addresses, month after month: a field equal to a text read before shares
/// that text instead of holding a copy of its own, which spares the allocation of the copy, and its
/// freeing when the data goes.
class TTextesRepetes
{
public:
    /// The text equal to `texte` (not empty), read at field position `position` of a line.
    const QString& Partager(QStringView texte, size_t position)
    {
        if (position >= FDerniers.size())
            return PartagerParHachage(texte);
        // Most often the text at this place in the line before, compared in place.
        const QString* dernier = FDerniers[position];
        if (dernier && MemesTextes(*dernier, texte))
            return *dernier;
        // Else often one met at this place a few lines before (the days of a month, its clients…):
        // kept in a slot of the position chosen by a cheap print of the text, without hashing it
        // whole nor searching the table of every text.
        std::unique_ptr<QString[]>& recents = FRecents[position];
        if (!recents)
            recents = std::make_unique<QString[]>(RecentsParPosition);
        QString& recent = recents[Empreinte(texte)];
        if (!MemesTextes(recent, texte))
            recent = PartagerParHachage(texte);
        FDerniers[position] = &recent;
        return recent;
    }
    /// A text of the caller's to build a field in, kept from line to line.
    std::vector<char16_t>& Tampon() { return FTampon; }
    /// The number read last at `position` when its text was `texte`, else null.
    const double* ReelConnu(QStringView texte, size_t position) const
    {
        if (position >= FReels.size() || texte.size() != FReels[position].Longueur)
            return nullptr;
        const TReelLu& r = FReels[position];
        return QStringView(r.Texte, r.Longueur) == texte ? &r.Valeur : nullptr;
    }
    /// Notes the number read from a short text (longer ones are not noted).
    void NoterReel(QStringView texte, size_t position, double valeur)
    {
        if (position >= FReels.size() || texte.size() > qsizetype(std::size(FReels[position].Texte)))
            return;
        TReelLu& r = FReels[position];
        std::copy_n(texte.utf16(), texte.size(), r.Texte);
        r.Longueur = texte.size();
        r.Valeur = valeur;
    }

    /// Field texts are short: compared eight bytes at a time in place, without a call.
    static bool MemesTextes(QStringView a, QStringView b)
    {
        const qsizetype n = a.size();
        if (n != b.size())
            return false;
        const auto* x = reinterpret_cast<const unsigned char*>(a.utf16());
        const auto* y = reinterpret_cast<const unsigned char*>(b.utf16());
        const size_t octets = size_t(n) * sizeof(char16_t);
        size_t i = 0;
        for (; i + 8 <= octets; i += 8) {
            quint64 u, v;
            std::memcpy(&u, x + i, 8);
            std::memcpy(&v, y + i, 8);
            if (u != v)
                return false;
        }
        for (; i < octets; i += 2) {
            quint16 u, v;
            std::memcpy(&u, x + i, 2);
            std::memcpy(&v, y + i, 2);
            if (u != v)
                return false;
        }
        return true;
    }

private:
    /// The text of the table equal to `texte`, put there when new.
    const QString& PartagerParHachage(QStringView texte);

    /// A few code units of the start, the middle and the end of a text, mixed into a slot number.
    static size_t Empreinte(QStringView texte)
    {
        const qsizetype n = texte.size();
        const char16_t* d = texte.utf16();
        quint64 debut = 0, milieu = 0, fin = 0;
        if (n >= 4) {
            std::memcpy(&debut, d, 8);
            std::memcpy(&milieu, d + (n - 4) / 2, 8);
            std::memcpy(&fin, d + n - 4, 8);
        } else {
            for (qsizetype i = 0; i < n; ++i)
                debut = debut << 16 | d[i];
        }
        const quint64 h =
            (debut * 0x9E3779B97F4A7C15u) ^ (milieu * 0xC2B2AE3D27D4EB4Fu) ^ (fin * 0x165667B19E3779F9u) ^ quint64(n);
        return size_t(h >> (64 - BitsRecents));
    }

    struct TCase
    {
        size_t Hachage = 0;
        QString Texte; ///< null: a free case
    };
    void Agrandir();

    /// By position, slots of texts met there, chosen by their print: the last one met in each. Made at
    /// the first text that the line before does not give.
    static constexpr int BitsRecents = 8;
    static constexpr size_t RecentsParPosition = size_t(1) << BitsRecents;
    std::array<std::unique_ptr<QString[]>, 32> FRecents;
    /// The slot of the last text at each position, most often the one repeated (null: none).
    std::array<const QString*, 32> FDerniers{};
    std::vector<TCase> FCases; ///< every text read, by hash, open addressing
    size_t FNombre = 0;
    std::vector<char16_t> FTampon;
    struct TReelLu
    {
        char16_t Texte[16];
        qsizetype Longueur = -1; ///< -1: nothing noted
        double Valeur = 0;
    };
    std::array<TReelLu, 32> FReels{};
    QString FTexteSeul; ///< a text not shared, until the next one
};
/// LireListeLigneFrais of a view into `f`, with the texts read before in `repetes`. From version 3 every
/// field of `f` is set; an older layout sets only its own fields, the others keep what `f` held.
void LireListeLigneFrais(QStringView texte, Integer version, TTextesRepetes& repetes, StructSaisieFrais& f);
QString EcrireListeLigneFrais(const StructSaisieFrais& ligne);
void EcrireListeLigneFrais(const StructSaisieFrais& ligne, QString& texte);

/// Keyed values of the current section, under a prefix ("Vehicule0", "M3"), read with the defaults
/// of the file's schema: empty text, false, -1 for an Option, 0 for the other numbers.
class TClesLues
{
public:
    TClesLues(TFichierApp& fic, const QString& prefixe) : FFic(fic), FPrefixe(prefixe) {}
    void Chaine(const char* nom, QString& valeur) { FFic.LireChaine(Cle(nom), valeur, QString()); }
    void Coche(const char* nom, bool& valeur) { FFic.LireCoche(Cle(nom), valeur, false); }
    void Option(const char* nom, SmallInt& valeur) { FFic.LireOption(Cle(nom), valeur, -1); }
    void Index(const char* nom, SmallInt& valeur) { FFic.LireIndex(Cle(nom), valeur, 0); }
    void Nombre(const char* nom, Integer& valeur) { FFic.LireNombre(Cle(nom), valeur, 0); }
    void Taux(const char* nom, double& valeur) { FFic.LireTaux(Cle(nom), valeur, 0.0); }
    void Montant(const char* nom, Currency& valeur) { FFic.LireMontant(Cle(nom), valeur, Currency()); }

private:
    QString Cle(const char* nom) const { return FPrefixe + QLatin1String(nom); }
    TFichierApp& FFic;
    QString FPrefixe;
};

/// The same keys written, each left out when it equals its default.
class TClesEcrites
{
public:
    TClesEcrites(TFichierApp& fic, const QString& prefixe) : FFic(fic), FPrefixe(prefixe) {}
    void Chaine(const char* nom, const QString& valeur) { FFic.EcrireChaine(Cle(nom), valeur, QString()); }
    void Coche(const char* nom, const bool& valeur) { FFic.EcrireCoche(Cle(nom), valeur, false); }
    void Option(const char* nom, const SmallInt& valeur) { FFic.EcrireOption(Cle(nom), valeur, -1); }
    void Index(const char* nom, const SmallInt& valeur) { FFic.EcrireIndex(Cle(nom), valeur, 0); }
    void Nombre(const char* nom, const Integer& valeur) { FFic.EcrireNombre(Cle(nom), valeur, 0); }
    void Taux(const char* nom, const double& valeur) { FFic.EcrireTaux(Cle(nom), valeur, 0.0); }
    void Montant(const char* nom, const Currency& valeur) { FFic.EcrireMontant(Cle(nom), valeur, Currency()); }

private:
    QString Cle(const char* nom) const { return FPrefixe + QLatin1String(nom); }
    TFichierApp& FFic;
    QString FPrefixe;
};

/// The keyed records, one description for both ways (TClesLues with a record to fill, TClesEcrites
/// with a record to store), in the order the writer visits them.
template <class TCles, class TEntreprise> void EchangerEntreprise(TCles&& c, TEntreprise& e)
{
    c.Chaine("RaisonSociale", e.RaisonSociale);
    c.Chaine("Adresse1", e.Adresse1);
    c.Chaine("Adresse2", e.Adresse2);
    c.Chaine("CodePostal", e.CodePostal);
    c.Chaine("Ville", e.Ville);
    c.Chaine("NomResponsable", e.NomResponsable);
    c.Chaine("EmailResponsable", e.EmailResponsable);
}

template <class TCles, class TSalarie> void EchangerSalarie(TCles&& c, TSalarie& s)
{
    c.Chaine("Nom", s.Nom);
    c.Chaine("Initiales", s.Initiales);
    c.Chaine("Fonction", s.Fonction);
}

template <class TCles, class TVehicule> void EchangerVehicule(TCles&& c, TVehicule& v)
{
    c.Coche("VehiculePersonnel", v.VehiculePersonnel);
    c.Option("TypeVehicule", v.TypeVehicule);
    c.Coche("Moto", v.Moto);
    c.Chaine("Modele", v.Modele);
    c.Option("NbCV", v.NbCV);
    c.Nombre("NbKmAn", v.NbKmAn);
    c.Taux("TauxKm", v.TauxKm);
}

/// A month's keys before its lines, and after them.
template <class TCles, class TMois> void EchangerDebutMois(TCles& c, TMois& m)
{
    c.Index("MoisSaisie", m.MoisSaisie);
    c.Chaine("AnneeSaisie", m.AnneeSaisie);
    c.Index("CompteurFrais", m.CompteurFrais);
}

template <class TCles, class TMois> void EchangerFinMois(TCles& c, TMois& m)
{
    c.Montant("AcompteRecu", m.AcompteRecu);
    c.Coche("VerrouSaisie", m.VerrouSaisie);
}
