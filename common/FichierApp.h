#pragma once

#include "DateHeure.h"
#include "DocumentIni.h"
#include "Monnaie.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <span>

class QIODevice;

/// Largest inflated size accepted from a document or from one compressed zone (64 MiB, some twenty
/// times a ten-year expense file): a corrupt or hostile file cannot make the program allocate without
/// bound.
inline constexpr qint64 TailleMaxDecompressee = qint64(64) * 1024 * 1024;

/// Compresses the whole `source`, from its first byte whatever its position, into `destination` from
/// its current position, as one zlib stream at level 1 (it begins with 0x78 0x01 and ends with the
/// Adler-32 value). Throws EErreurCompression, or EErreurFichier when `destination` refuses the bytes.
void CompresserFlux(QIODevice& source, QIODevice& destination);
/// Inflates the zlib stream that starts at the current position of `source` into `destination`.
/// The stream must be complete: a truncated or corrupt stream, or one that inflates beyond `limite`
/// bytes, throws EErreurCompression (the bytes already inflated have been written).
void DecompresserFlux(QIODevice& source, QIODevice& destination, qint64 limite = TailleMaxDecompressee);
/// The same two operations on bytes in memory.
QByteArray CompresserOctets(QByteArrayView octets);
QByteArray DecompresserOctets(QByteArrayView octets, qint64 limite = TailleMaxDecompressee);

/// The document of one document file, with typed reads (Lire...) and writes (Ecrire...) of every kind
/// of value the application stores. Stored texts never depend on the regional settings: "," decimals,
/// "DD/MM/YYYY" dates, Windows-1252 hexadecimal for memos.
///
/// Forms of each zone: by section and key; by key in the current section `Section()`; numbered (...Tab:
/// key followed by the index, -1 for the key alone); a whole list in one key (std::span of the
/// caller's array and a count, -1 for the whole array), by section, in the current section or numbered.
///
/// Writers leave out a value equal to its default (except EcrireTexte and EcrireDessin) and never
/// remove a key: a document is complete only when written after `Vider()`. List writers write nothing
/// when every element is zero; list elements equal to zero are empty fields.
///
/// Errors: a small integer outside -32768..32767 and a list count above the array's length throw
/// EErreurIntervalle (the value being read is unchanged); an unreadable number, Boolean or date gives
/// the default; a Texte or Dessin zone that is no complete zlib stream throws EErreurCompression.
class TFichierApp : public TDocumentIni
{
public:
    const QString& Section() const { return FSection; }
    void SetSection(const QString& section) { FSection = section; }

    void RazSection(const QString& SectionZone);
    bool VerifierSection(const QString& SectionZone) const;
    /// `Liste` is cleared and receives the section's lines "name=value", in order.
    void LireSection(const QString& Section, ArrayString& Liste) const;
    bool VerifierZone(const QString& NomZone) const;
    bool VerifierZone(const QString& SectionZone, const QString& NomZone) const;

    // Index: 16-bit integer, 16-bit default.
    void LireIndex(const QString& SectionZone, const QString& NomZone, qint16& Value, qint16 Defaut);
    void LireIndex(const QString& NomZone, qint16& Value, qint16 Defaut);
    void LireIndexTab(const QString& NomZone, int Indice, qint16& Value, qint16 Defaut);
    void EcrireIndex(const QString& SectionZone, const QString& NomZone, const qint16& Value, qint16 Defaut);
    void EcrireIndex(const QString& NomZone, const qint16& Value, qint16 Defaut);
    void EcrireIndexTab(const QString& NomZone, int Indice, const qint16& Value, qint16 Defaut);

    // Option: 16-bit integer, 32-bit default; every form.
    void LireOption(const QString& SectionZone, const QString& NomZone, qint16& Value, int Defaut);
    void LireOption(const QString& NomZone, qint16& Value, int Defaut);
    void LireOptionTab(const QString& NomZone, int Indice, qint16& Value, int Defaut);
    void LireOption(const QString& SectionZone, const QString& NomZone, std::span<qint16> Valeurs, int Nombre);
    void LireOption(const QString& NomZone, std::span<qint16> Valeurs, int Nombre);
    void LireOptionTab(const QString& NomZone, int Indice, std::span<qint16> Valeurs, int Nombre);
    void EcrireOption(const QString& SectionZone, const QString& NomZone, const qint16& Value, int Defaut);
    void EcrireOption(const QString& NomZone, const qint16& Value, int Defaut);
    void EcrireOptionTab(const QString& NomZone, int Indice, const qint16& Value, int Defaut);
    void EcrireOption(const QString& SectionZone, const QString& NomZone, std::span<const qint16> Valeurs, int Nombre);
    void EcrireOption(const QString& NomZone, std::span<const qint16> Valeurs, int Nombre);
    void EcrireOptionTab(const QString& NomZone, int Indice, std::span<const qint16> Valeurs, int Nombre);

    // Nombre: 32-bit integer.
    void LireNombre(const QString& SectionZone, const QString& NomZone, int& Value, int Defaut);
    void LireNombre(const QString& NomZone, int& Value, int Defaut);
    void LireNombreTab(const QString& NomZone, int Indice, int& Value, int Defaut);
    void LireNombre(const QString& SectionZone, const QString& NomZone, std::span<int> Valeurs, int Nombre);
    void LireNombre(const QString& NomZone, std::span<int> Valeurs, int Nombre);
    void EcrireNombre(const QString& SectionZone, const QString& NomZone, const int& Value, int Defaut);
    void EcrireNombre(const QString& NomZone, const int& Value, int Defaut);
    void EcrireNombreTab(const QString& NomZone, int Indice, const int& Value, int Defaut);
    void EcrireNombre(const QString& SectionZone, const QString& NomZone, std::span<const int> Valeurs, int Nombre);
    void EcrireNombre(const QString& NomZone, std::span<const int> Valeurs, int Nombre);

    // Nombre: float.
    void LireNombre(const QString& SectionZone, const QString& NomZone, double& Value, double Defaut);
    void LireNombre(const QString& NomZone, double& Value, double Defaut);
    void LireNombreTab(const QString& NomZone, int Indice, double& Value, double Defaut);
    void LireNombre(const QString& SectionZone, const QString& NomZone, std::span<double> Valeurs, int Nombre);
    void LireNombre(const QString& NomZone, std::span<double> Valeurs, int Nombre);
    void EcrireNombre(const QString& SectionZone, const QString& NomZone, const double& Value, double Defaut);
    void EcrireNombre(const QString& NomZone, const double& Value, double Defaut);
    void EcrireNombreTab(const QString& NomZone, int Indice, const double& Value, double Defaut);
    void EcrireNombre(const QString& SectionZone, const QString& NomZone, std::span<const double> Valeurs, int Nombre);
    void EcrireNombre(const QString& NomZone, std::span<const double> Valeurs, int Nombre);

    // Temps: 32-bit integer in a unit of the caller's choosing; every form.
    void LireTemps(const QString& SectionZone, const QString& NomZone, int& Value, int Defaut);
    void LireTemps(const QString& NomZone, int& Value, int Defaut);
    void LireTempsTab(const QString& NomZone, int Indice, int& Value, int Defaut);
    void LireTemps(const QString& SectionZone, const QString& NomZone, std::span<int> Valeurs, int Nombre);
    void LireTemps(const QString& NomZone, std::span<int> Valeurs, int Nombre);
    void LireTempsTab(const QString& NomZone, int Indice, std::span<int> Valeurs, int Nombre);
    void EcrireTemps(const QString& SectionZone, const QString& NomZone, const int& Value, int Defaut);
    void EcrireTemps(const QString& NomZone, const int& Value, int Defaut);
    void EcrireTempsTab(const QString& NomZone, int Indice, const int& Value, int Defaut);
    void EcrireTemps(const QString& SectionZone, const QString& NomZone, std::span<const int> Valeurs, int Nombre);
    void EcrireTemps(const QString& NomZone, std::span<const int> Valeurs, int Nombre);
    void EcrireTempsTab(const QString& NomZone, int Indice, std::span<const int> Valeurs, int Nombre);

    // Couleur: the class library's colour value (32-bit).
    void LireCouleur(const QString& SectionZone, const QString& NomZone, int& Value, int Defaut);
    void LireCouleur(const QString& NomZone, int& Value, int Defaut);
    void LireCouleurTab(const QString& NomZone, int Indice, int& Value, int Defaut);
    void EcrireCouleur(const QString& SectionZone, const QString& NomZone, const int& Value, int Defaut);
    void EcrireCouleur(const QString& NomZone, const int& Value, int Defaut);
    void EcrireCouleurTab(const QString& NomZone, int Indice, const int& Value, int Defaut);

    // Coche: Boolean stored "1"/"0", "-1" in lists; every form.
    void LireCoche(const QString& SectionZone, const QString& NomZone, bool& Value, bool Defaut);
    void LireCoche(const QString& NomZone, bool& Value, bool Defaut);
    void LireCocheTab(const QString& NomZone, int Indice, bool& Value, bool Defaut);
    void LireCoche(const QString& SectionZone, const QString& NomZone, std::span<bool> Valeurs, int Nombre);
    void LireCoche(const QString& NomZone, std::span<bool> Valeurs, int Nombre);
    void LireCocheTab(const QString& NomZone, int Indice, std::span<bool> Valeurs, int Nombre);
    void EcrireCoche(const QString& SectionZone, const QString& NomZone, const bool& Value, bool Defaut);
    void EcrireCoche(const QString& NomZone, const bool& Value, bool Defaut);
    void EcrireCocheTab(const QString& NomZone, int Indice, const bool& Value, bool Defaut);
    void EcrireCoche(const QString& SectionZone, const QString& NomZone, std::span<const bool> Valeurs, int Nombre);
    void EcrireCoche(const QString& NomZone, std::span<const bool> Valeurs, int Nombre);
    void EcrireCocheTab(const QString& NomZone, int Indice, std::span<const bool> Valeurs, int Nombre);

    // Etat: as Coche.
    void LireEtat(const QString& SectionZone, const QString& NomZone, bool& Value, bool Defaut);
    void LireEtat(const QString& NomZone, bool& Value, bool Defaut);
    void LireEtatTab(const QString& NomZone, int Indice, bool& Value, bool Defaut);
    void LireEtat(const QString& SectionZone, const QString& NomZone, std::span<bool> Valeurs, int Nombre);
    void LireEtat(const QString& NomZone, std::span<bool> Valeurs, int Nombre);
    void EcrireEtat(const QString& SectionZone, const QString& NomZone, const bool& Value, bool Defaut);
    void EcrireEtat(const QString& NomZone, const bool& Value, bool Defaut);
    void EcrireEtatTab(const QString& NomZone, int Indice, const bool& Value, bool Defaut);
    void EcrireEtat(const QString& SectionZone, const QString& NomZone, std::span<const bool> Valeurs, int Nombre);
    void EcrireEtat(const QString& NomZone, std::span<const bool> Valeurs, int Nombre);

    // Chaine: one-line text (a key with an empty value reads as an empty text).
    void LireChaine(const QString& SectionZone, const QString& NomZone, QString& Value, const QString& Defaut);
    void LireChaine(const QString& NomZone, QString& Value, const QString& Defaut);
    void LireChaineTab(const QString& NomZone, int Indice, QString& Value, const QString& Defaut);
    void EcrireChaine(const QString& SectionZone, const QString& NomZone, const QString& Value, const QString& Defaut);
    void EcrireChaine(const QString& NomZone, const QString& Value, const QString& Defaut);
    void EcrireChaineTab(const QString& NomZone, int Indice, const QString& Value, const QString& Defaut);

    // Montant: money, all its significant decimals.
    void LireMontant(const QString& SectionZone, const QString& NomZone, Currency& Value, Currency Defaut);
    void LireMontant(const QString& NomZone, Currency& Value, Currency Defaut);
    void LireMontantTab(const QString& NomZone, int Indice, Currency& Value, Currency Defaut);
    void LireMontant(const QString& SectionZone, const QString& NomZone, std::span<Currency> Valeurs, int Nombre);
    void LireMontant(const QString& NomZone, std::span<Currency> Valeurs, int Nombre);
    void EcrireMontant(const QString& SectionZone, const QString& NomZone, const Currency& Value, Currency Defaut);
    void EcrireMontant(const QString& NomZone, const Currency& Value, Currency Defaut);
    void EcrireMontantTab(const QString& NomZone, int Indice, const Currency& Value, Currency Defaut);
    void EcrireMontant(const QString& SectionZone, const QString& NomZone, std::span<const Currency> Valeurs,
                       int Nombre);
    void EcrireMontant(const QString& NomZone, std::span<const Currency> Valeurs, int Nombre);

    // Taux: float.
    void LireTaux(const QString& SectionZone, const QString& NomZone, double& Value, double Defaut);
    void LireTaux(const QString& NomZone, double& Value, double Defaut);
    void LireTauxTab(const QString& NomZone, int Indice, double& Value, double Defaut);
    void LireTaux(const QString& SectionZone, const QString& NomZone, std::span<double> Valeurs, int Nombre);
    void LireTaux(const QString& NomZone, std::span<double> Valeurs, int Nombre);
    void EcrireTaux(const QString& SectionZone, const QString& NomZone, const double& Value, double Defaut);
    void EcrireTaux(const QString& NomZone, const double& Value, double Defaut);
    void EcrireTauxTab(const QString& NomZone, int Indice, const double& Value, double Defaut);
    void EcrireTaux(const QString& SectionZone, const QString& NomZone, std::span<const double> Valeurs, int Nombre);
    void EcrireTaux(const QString& NomZone, std::span<const double> Valeurs, int Nombre);

    // Date: "DD/MM/YYYY".
    void LireDate(const QString& SectionZone, const QString& NomZone, TDateTime& Value, TDateTime Defaut);
    void LireDate(const QString& NomZone, TDateTime& Value, TDateTime Defaut);
    void LireDateTab(const QString& NomZone, int Indice, TDateTime& Value, TDateTime Defaut);
    void EcrireDate(const QString& SectionZone, const QString& NomZone, const TDateTime& Value, TDateTime Defaut);
    void EcrireDate(const QString& NomZone, const TDateTime& Value, TDateTime Defaut);
    void EcrireDateTab(const QString& NomZone, int Indice, const TDateTime& Value, TDateTime Defaut);

    // DateTime: "DD/MM/YYYY HH:MM:SS".
    void LireDateTime(const QString& SectionZone, const QString& NomZone, TDateTime& Value, TDateTime Defaut);
    void LireDateTime(const QString& NomZone, TDateTime& Value, TDateTime Defaut);
    void EcrireDateTime(const QString& SectionZone, const QString& NomZone, const TDateTime& Value, TDateTime Defaut);
    void EcrireDateTime(const QString& NomZone, const TDateTime& Value, TDateTime Defaut);

    // Memo: Windows-1252 bytes as upper-case hexadecimal; several lines allowed.
    void LireMemo(const QString& SectionZone, const QString& NomZone, QString& Memo, const QString& Defaut);
    void LireMemo(const QString& NomZone, QString& Memo, const QString& Defaut);
    void LireMemoTab(const QString& NomZone, int Indice, QString& Memo, const QString& Defaut);
    void LireMemo(const QString& SectionZone, const QString& NomZone, std::span<QString> Valeurs, int Nombre);
    void LireMemo(const QString& NomZone, std::span<QString> Valeurs, int Nombre);
    void LireMemoTab(const QString& NomZone, int Indice, std::span<QString> Valeurs, int Nombre);
    void EcrireMemo(const QString& SectionZone, const QString& NomZone, const QString& Memo, const QString& Defaut);
    void EcrireMemo(const QString& NomZone, const QString& Memo, const QString& Defaut);
    void EcrireMemoTab(const QString& NomZone, int Indice, const QString& Memo, const QString& Defaut);
    void EcrireMemo(const QString& SectionZone, const QString& NomZone, std::span<const QString> Valeurs, int Nombre);
    void EcrireMemo(const QString& NomZone, std::span<const QString> Valeurs, int Nombre);
    void EcrireMemoTab(const QString& NomZone, int Indice, std::span<const QString> Valeurs, int Nombre);

    // Texte: Windows-1252 bytes compressed, as hexadecimal. Always written; an empty text is an empty
    // value, which reads back as the default.
    void LireTexte(const QString& SectionZone, const QString& NomZone, QString& Value, const QString& Defaut);
    void LireTexte(const QString& NomZone, QString& Value, const QString& Defaut);
    void LireTexteTab(const QString& NomZone, int Indice, QString& Value, const QString& Defaut);
    void EcrireTexte(const QString& SectionZone, const QString& NomZone, const QString& Value, const QString& Defaut);
    void EcrireTexte(const QString& NomZone, const QString& Value, const QString& Defaut);
    void EcrireTexteTab(const QString& NomZone, int Indice, const QString& Value, const QString& Defaut);

    // Dessin: bytes (a picture) compressed, as hexadecimal. The reader acts only when the key gives at
    // least one byte: it creates the caller's stream when it has none, else clears it, then inflates
    // into it. The writer writes only a stream that holds bytes.
    void LireDessin(const QString& SectionZone, const QString& NomZone, std::optional<QByteArray>& Dessin);
    void LireDessin(const QString& NomZone, std::optional<QByteArray>& Dessin);
    void LireDessinTab(const QString& NomZone, int Indice, std::optional<QByteArray>& Dessin);
    void EcrireDessin(const QString& SectionZone, const QString& NomZone, const QByteArray& Dessin);
    void EcrireDessin(const QString& NomZone, const QByteArray& Dessin);
    void EcrireDessinTab(const QString& NomZone, int Indice, const QByteArray& Dessin);

    /// A bool C array would decay to a pointer, which converts to bool and picks the single-value
    /// writer: these keep such arrays on the list forms.
    template <size_t N>
    void EcrireCoche(const QString& SectionZone, const QString& NomZone, const bool (&Valeurs)[N], int Nombre)
    {
        EcrireCoche(SectionZone, NomZone, std::span<const bool>(Valeurs), Nombre);
    }
    template <size_t N> void EcrireCoche(const QString& NomZone, const bool (&Valeurs)[N], int Nombre)
    {
        EcrireCoche(NomZone, std::span<const bool>(Valeurs), Nombre);
    }
    template <size_t N> void EcrireCocheTab(const QString& NomZone, int Indice, const bool (&Valeurs)[N], int Nombre)
    {
        EcrireCocheTab(NomZone, Indice, std::span<const bool>(Valeurs), Nombre);
    }
    template <size_t N>
    void EcrireEtat(const QString& SectionZone, const QString& NomZone, const bool (&Valeurs)[N], int Nombre)
    {
        EcrireEtat(SectionZone, NomZone, std::span<const bool>(Valeurs), Nombre);
    }
    template <size_t N> void EcrireEtat(const QString& NomZone, const bool (&Valeurs)[N], int Nombre)
    {
        EcrireEtat(NomZone, std::span<const bool>(Valeurs), Nombre);
    }

private:
    QString FSection;
};

/// The key `NomZone` followed by the decimal `Indice`; -1 gives the key alone.
QString NomZoneNumerotee(const QString& NomZone, int Indice);
/// Appends the decimal digits of `Indice` to `NomZone` (a key name rebuilt in one buffer for each index).
void AjouterIndiceZone(QString& NomZone, int Indice);
/// "DD/MM/YYYY" and "DD/MM/YYYY HH:MM:SS" of a date-time, whatever the regional settings.
QString DateEnTexteFichier(TDateTime valeur);
QString DateHeureEnTexteFichier(TDateTime valeur);
/// The date-time of "D/M/Y" (a two-digit year in the century window of 50 years, a missing year being
/// the current one), optionally followed by a blank and "H:M[:S]"; false for any other text.
bool AnalyserDateFichier(const QString& texte, bool avecHeure, TDateTime& valeur);
