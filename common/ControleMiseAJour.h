#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The update control file: a short UTF-8 text that the update service publishes at a fixed path of its
// host, naming the latest version of the program and its package. Its last line carries an Ed25519
// signature of every byte before that line, made with the maker's secret key; the program checks it
// against the public key built into it before it reads any field:
//
//   Format=1
//   Application=vrn
//   Version=1.2.0.15
//   Date=2024-05-13
//   Paquet=vornelle_1.2.0.15_amd64.deb
//   Taille=31457280
//   SHA256=<64 hexadecimal digits>
//   Notes=https://...          (optional: the page that describes the update)
//   Signature=<128 hexadecimal digits>
//
// Lines end with LF or CR LF; empty lines and lines beginning with "#" are ignored; keys are exact and
// appear once; unknown keys are allowed (and signed like the others). The package is named by a plain
// file name, downloaded from the control file's folder, and must be a system package (".deb", ".rpm"
// or ".flatpak"): the program hands it to the system's installer and never unpacks anything itself.

/// Largest control file read (bytes).
inline constexpr qint64 TailleMaximaleControle = 64 * 1024;
/// Largest package accepted (bytes).
inline constexpr qint64 TailleMaximalePaquet = qint64(4) * 1024 * 1024 * 1024;
/// Fixed path of the control file on the update host.
inline constexpr char CheminControleMiseAJour[] = "/ep/dossiervrn/Vornelle.inf";

/// The fields of a control file whose signature was checked.
struct TControleMiseAJour
{
    QString Application;
    QString Version;
    QDate Date;
    QString Paquet;
    qint64 Taille = 0;
    QByteArray Sha256; ///< 32 bytes
    QString Notes;     ///< empty when the file names no page
};

/// Why a control file was refused.
enum class TRefusControle
{
    Aucun,
    SansCle,           ///< the program carries no public key
    SansSignature,     ///< no final "Signature=" line
    SignatureInvalide, ///< the signature does not match the content and the key
    Illisible,         ///< a field is missing, repeated or malformed
    AutreApplication,  ///< signed for another program
};

/// The public key built into the program (32 bytes; empty when the build was given none).
QByteArray ClePubliqueMiseAJour();
/// Puts another key in force (empty: the built one again); returns the key in force before.
QByteArray DefinirClePubliqueMiseAJour(const QByteArray& cle);

/// The reason given when the program carries no public key: no update can be trusted.
QString TexteSansCleMiseAJour();

/// Checks the signature of `octets` with `clePublique`, then reads its fields into `controle`. On a
/// refusal, `controle` is left empty and `erreur` holds the French reason to show.
TRefusControle LireControleMiseAJour(const QByteArray& octets, const QByteArray& clePublique,
                                     const QString& application, TControleMiseAJour& controle, QString& erreur);

/// -1, 0 or 1 as the dotted version `a` is below, equal to or above `b` (missing parts count as 0; a
/// part that is no number counts as 0).
int ComparerVersions(const QString& a, const QString& b);

/// The download's progress in percent: position × 100 ÷ size, in 64 bits, kept within 0..100; 0 for a
/// size of 0 or below.
int PourcentageProgression(qint64 position, qint64 taille);

/// The address of the control file on `serveur` ("host[:port]", https unless a scheme is given); empty
/// for an empty host.
QString AdresseControleMiseAJour(const QString& serveur);
