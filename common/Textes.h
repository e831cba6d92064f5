#pragma once

#include "DefGlobal.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <initializer_list>
#include <span>

// Plain text routines: the separated-text format of the document files and of the accounting export,
// accent removal and upper-casing for sort keys, word capitalisation, the reversible substitution that
// hides a password in the settings file, and the filling of lists from tables. None keeps state.

// --- Separated text -------------------------------------------------------------------------------
// Fields joined by a separator, a field that holds the separator or a double quote written between
// double quotes with inner quotes doubled. "," in document files, ";" in the accounting export.

QString ConvertirTableauEnTexte(const ArrayString& tableau, QChar separateur);
/// Appends one field to `texte` as ConvertirTableauEnTexte writes it (quoted when it holds the separator
/// or a double quote, inner quotes doubled); the separator before it is the caller's. `champ` must not
/// view `texte` itself.
void AjouterChampSepare(QString& texte, QStringView champ, QChar separateur);

/// Position of the first `a` or `b` in `texte` from `depuis` on (`a` twice for a single character), or
/// the size of the text when there is none. Sixteen or eight code units at a time, with none of the
/// set-up of the library's search: it cuts the lines of documents, whose texts are long.
qsizetype ChercherCaractere(QStringView texte, qsizetype depuis, QChar a, QChar b);
void ConvertirTexteEnTableau(const QString& texte, ArrayString& tableau, QChar separateur, QChar guillemet);

/// Appends to a text through a pointer, room being made once per piece rather than once per character:
/// the writers of thousands of lines build them in place. While the object lives the text may hold room
/// not yet written; it has its written size again when the object ends. What is appended must not view
/// the text itself, whose characters may move.
class TTexteEnAjout
{
public:
    explicit TTexteEnAjout(QString& texte) : FTexte(texte), FTaille(texte.size()) {}
    ~TTexteEnAjout() { FTexte.resize(FTaille); }
    TTexteEnAjout(const TTexteEnAjout&) = delete;
    TTexteEnAjout& operator=(const TTexteEnAjout&) = delete;

    /// Room for `n` more characters, kept by Avancer; valid until the next Place.
    char16_t* Place(qsizetype n)
    {
        if (FTaille + n > FPlace)
            Agrandir(n);
        return FDebut + FTaille;
    }
    void Avancer(qsizetype n) { FTaille += n; }
    void Ajouter(QChar c)
    {
        *Place(1) = c.unicode();
        ++FTaille;
    }
    void Ajouter(QStringView texte)
    {
        std::copy_n(texte.utf16(), texte.size(), Place(texte.size()));
        FTaille += texte.size();
    }
    /// One field of a separated text, as AjouterChampSepare writes it.
    void AjouterChamp(QStringView champ, QChar separateur)
    {
        const qsizetype n = champ.size();
        const char16_t* donnees = champ.utf16();
        qsizetype special = 0;
        if (n < 16) {
            // Most fields are short: copied while searched, one pass without a call.
            char16_t* sortie = Place(n);
            for (; special < n; ++special) {
                const char16_t c = donnees[special];
                if (c == separateur.unicode() || c == u'"')
                    break;
                sortie[special] = c;
            }
        } else {
            special = ChercherCaractere(champ, 0, separateur, QLatin1Char('"'));
            if (special == n)
                std::copy_n(donnees, n, Place(n));
        }
        if (special == n)
            FTaille += n;
        else
            AjouterEntreGuillemets(champ, special);
    }

private:
    void Agrandir(qsizetype n);
    /// The field between quotes, its quotes doubled from `depuis` on (there are none before).
    void AjouterEntreGuillemets(QStringView champ, qsizetype depuis);

    QString& FTexte;
    qsizetype FTaille;          ///< characters written
    char16_t* FDebut = nullptr; ///< the text's characters while the object lives (nothing else changes it)
    qsizetype FPlace = 0;       ///< room from FDebut on; 0 until the first Place
};

/// One field of a separated text, as TLecteurTexteSepare cuts it: a view into the text, no copy.
struct TChampSepare
{
    enum class TSorte
    {
        Simple,     ///< up to the next separator
        Guillemets, ///< between double quotes
        Final       ///< the empty field after a separator ending the text
    };
    QStringView ecrit; ///< as written (inside its quotes for a quoted field)
    TSorte sorte = TSorte::Simple;
    bool doubles = false; ///< `ecrit` holds doubled quotes, each standing for one quote

    /// The field as ConvertirTexteEnTableau stores it; `texte` is the text it was cut from.
    QString Texte(const QString& texte, QChar guillemet) const;
    /// The same value, always in a text of its own (a field that is the whole text is not shared).
    QString Texte(QChar guillemet) const;
};

/// The fields of a separated text one at a time, cut exactly as ConvertirTexteEnTableau cuts them,
/// without building the list, so that reading a number allocates nothing.
class TLecteurTexteSepare
{
public:
    /// `texte` must outlive the reader and the fields it gives.
    TLecteurTexteSepare(QStringView texte, QChar separateur, QChar guillemet);
    /// The next field; false when there is none left.
    bool Suivant(TChampSepare& champ);

private:
    QStringView FTexte;
    QChar FSeparateur;
    QChar FGuillemet;
    qsizetype FPosition = 0;
    bool FFinalEnAttente = false; // a separator ended the text: one empty field is still to come
};
void AjouterElementTableau(const QString& texte, ArrayString& tableau);

/// One separated text with one field per line of `texte` (lines end at CR, LF or CR LF). Empty lines
/// before the first non-empty one vanish, later ones give empty fields; a final line break adds nothing.
QString ConvertirLignesEnTexte(const QString& texte, QChar separateur);
/// ConvertirLignesEnTexte of the list's lines.
QString ConvertirListeEnTexte(const QStringList& liste, QChar separateur);
/// The fields of a separated text joined by a single CR. A field adds nothing while the result is
/// still empty, so leading empty fields vanish.
QString ConvertirTexteEnLignes(const QString& texte, QChar separateur);
/// The list's contents replaced by the lines of ConvertirTexteEnLignes (split at CR, LF or CR LF).
void ConvertirTexteEnListe(const QString& texte, QStringList& liste, QChar separateur);

// --- Characters and words -------------------------------------------------------------------------

/// The text with every occurrence of `sousChaine` removed, again until none is left ("aabb" less "ab"
/// gives ""). An empty `sousChaine` leaves the text unchanged.
QString SupprimerSousChaine(const QString& texte, const QString& sousChaine);
/// À Â Ä È É Ê Ë Î Ï Ô Ö Ù Û Ü Ÿ and their small forms replaced by their plain letter; every other
/// character (Á, Ç, Ñ, ç...) unchanged. Used for sort keys.
QString SupprimerAccents(const QString& texte);
/// Each character through CaractereMajuscule: a sort key, not a display text (÷ becomes ×, ÿ ß).
QString ConvertirEnMajuscules(const QString& texte);
/// a-z and the codes 224 to 255 lose 32; every other character unchanged. Sort keys only.
QChar CaractereMajuscule(QChar c);
/// A-Z and the codes 192 to 223 gain 32; every other character unchanged. Sort keys only.
QChar CaractereMinuscule(QChar c);
/// The capital of a word's first letter for user text: like CaractereMajuscule, but ÷ (247) and
/// ÿ (255) stay as they are, since they have no capital among the codes 192 to 223.
QChar CaractereMajusculeMot(QChar c);
/// Capital initial for each word and the rest in small letters; a word starts at the beginning and
/// after each blank, "'", ",", "-" and ".". × (215) and ß (223) are never changed into ÷ and ÿ.
QString CapitaliserMots(const QString& texte);
/// Each code unit c becomes (533 - c) modulo 65536; the substitution is its own inverse.
QString BrouillerTexte(const QString& texte);
/// Undoes BrouillerTexte (the same substitution).
QString DebrouillerTexte(const QString& texte);

// --- Filling lists --------------------------------------------------------------------------------
// Each routine replaces the list's contents; a window then fills its list control from it once.

/// The list's contents replaced by every entry of `textes`.
void RemplirListe(QStringList& liste, std::span<const QString> textes);
void RemplirListe(QStringList& liste, std::initializer_list<QString> textes);
/// The list's contents replaced by the entries `premier` to `dernier` (-1: the last one). Indexes
/// outside the table are brought back inside it; an empty range gives an empty list.
void RemplirListeIntervalle(QStringList& liste, std::span<const QString> textes, int premier, int dernier = -1);
/// The list's contents replaced by the array's elements.
void RemplirListeDepuisTableau(QStringList& liste, const ArrayString& tableau);
/// The list's contents replaced by `nombre` month names (NomMois, or NomMoisAbrege when `court`) from
/// month `premierMois` (0 = January) on, running into the next years; each followed by a blank and
/// its year when `annee` is not -1 (10, 2011, 4 entries: "Novembre 2011" ... "Février 2012").
void RemplirListeMois(QStringList& liste, int premierMois, int annee, bool court, int nombre);
/// The array gets the list's lines, same count and order.
void RemplirTableauDepuisListe(const QStringList& liste, ArrayString& tableau);
