#pragma once

#include "FichierApp.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QFile;
class QIODevice;

/// File modes of the class library: access in the low bits, sharing in the high ones.
inline constexpr quint16 fmOpenRead = 0x0000;
inline constexpr quint16 fmOpenWrite = 0x0001;
inline constexpr quint16 fmOpenReadWrite = 0x0002;
inline constexpr quint16 fmShareExclusive = 0x0010;
inline constexpr quint16 fmShareDenyWrite = 0x0020;
inline constexpr quint16 fmShareDenyNone = 0x0040;
/// The held file: read and write, others may only read (an exclusive non-blocking flock on Linux).
inline constexpr quint16 ModeFichierNormal = fmOpenReadWrite | fmShareDenyWrite;
/// The held file when it is read-only on disk: read, no lock.
inline constexpr quint16 ModeFichierLectureSeule = fmOpenRead | fmShareDenyNone;

/// The password prompt as the document file reaches it: TypeSaisie 0 change, 1 enter; true when the
/// user confirmed. The widget side installs the dialog (InstallerDemandeMotDePasse of MotDePasse.h);
/// without one, a protected file is refused.
using TDemandeMotDePasse = std::function<bool(int TypeSaisie, QString& MotDePasse, int HelpContext)>;
/// Installs the prompt and returns the previous one.
TDemandeMotDePasse DefinirDemandeMotDePasse(TDemandeMotDePasse demande);

/// Loads a document from its bytes: inflated as one complete zlib stream when the first byte is "x",
/// decoded as UTF-8 / UTF-16 LE / UTF-16 BE after their byte-order mark, else as Windows-1252.
/// Throws EErreurCompression for an incomplete or corrupt stream, or one inflating beyond `limite`.
void LireDocument(QByteArrayView octets, TDocumentIni& document, qint64 limite = TailleMaxDecompressee);
/// Loads a document from the whole device, from its first byte.
void LireDocument(QIODevice& source, TDocumentIni& document, qint64 limite = TailleMaxDecompressee);
/// The bytes of a document file: the text in Windows-1252 with CR LF line ends, compressed when asked.
QByteArray OctetsDocument(const TDocumentIni& document, bool compresser);
/// Writes the document's bytes to the device. Throws EErreurFichier when the device refuses them.
void EcrireDocument(const TDocumentIni& document, QIODevice& destination, bool compresser);

/// Called with the temporary file's path just before it replaces the document file (tests simulate a
/// crash or a failure there). Returns the previous hook.
std::function<void(const QString&)> DefinirCrochetAvantRemplacement(std::function<void(const QString&)> crochet);

/// One document file on disk with its in-memory document. The file is held open from a successful
/// open, creation or save until FermerFichier; in the normal mode it carries an exclusive flock, so a
/// second opening, in this program or another, finds it in use.
///
/// Saving never writes over the file in place: the new content goes to a new file of the same
/// folder, flushed to disk, which then replaces the old one by a rename and is held and locked in its
/// turn. A failed save leaves the old file as it was.
///
/// Derived classes set the version, the extensions and the switches, and supply the two operations
/// that read the data out of Fic() and write it in.
class TFichierInfos : public QObject
{
public:
    explicit TFichierInfos(QObject* AOwner = nullptr);
    ~TFichierInfos() override;
    TFichierInfos(const TFichierInfos&) = delete;
    TFichierInfos& operator=(const TFichierInfos&) = delete;

    TFichierApp& Fic() { return FFic; }
    const TFichierApp& Fic() const { return FFic; }
    const QString& NomFichierEnCours() const { return FNomFichierEnCours; }
    bool LectureSeule() const { return FLectureSeule; }
    void SetLectureSeule(bool valeur) { FLectureSeule = valeur; }
    int TypeFichier() const { return FTypeFichier; }
    void SetTypeFichier(int valeur) { FTypeFichier = valeur; }
    bool SauvegarderAvantEnregistrement() const { return FSauvegarderAvantEnregistrement; }
    void SetSauvegarderAvantEnregistrement(bool valeur) { FSauvegarderAvantEnregistrement = valeur; }
    bool EcrireZIP() const { return FEcrireZIP; }
    void SetEcrireZIP(bool valeur) { FEcrireZIP = valeur; }
    const QString& ExtDossier() const { return FExtDossier; }
    const QString& ExtModele() const { return FExtModele; }
    /// True while a file is held.
    bool FichierOuvert() const;

    /// Clears the document.
    void RazFichier();
    /// Deletes a file of that name (a failure is ignored), creates it empty, opens it with `Mode` and
    /// holds it. Throws EErreurFichier when it cannot be created or opened.
    void CreerFichier(const QString& Fichier, quint16 Mode = ModeFichierNormal);
    /// False when the file does not exist. Otherwise closes the held file, opens this one with the
    /// mode of LectureSeule(), holds it and loads it. Throws EErreurFichier (cannot open or lock) or
    /// EErreurCompression (corrupt); the file is then not held and the document is empty.
    bool OuvrirFichier(const QString& Fichier);
    bool OuvrirFichier(const QString& Fichier, quint16 Mode);
    /// Loads the whole held file into the document (see LireDocument).
    void LireFichier();
    /// Writes the document over the held file, atomically (see the class). Throws EErreurFichier when
    /// no file is held, when it is held read-only, or when writing fails; the file is then unchanged.
    void EcrireFichier(bool ForceZIP);
    /// Releases the held file; the document keeps its content.
    void FermerFichier();

    /// The file to be written by a save: true when a file was created and is held (none held, or
    /// NouveauDossier); false when a file is held and NouveauDossier is false, or when the file is in
    /// use (after the warning).
    bool CreerFichierComplet(const QString& Fichier, bool NouveauDossier);
    /// Opens, checks (read-only, in use, extension, version, password) and reads a document file;
    /// true when the data was read. A refused or unreadable file is not held afterwards.
    bool OuvrirFichierComplet(const QString& Fichier, bool VerifMotDePasse);
    /// True when the file version (key VersionFichier of Param, 1 when missing) is not above the
    /// program's.
    bool VerifierVersionFichier();
    /// True when the file has no password (key MDP of Options), else the prompt's answer.
    bool VerifierMotDePasse();
    bool VerifierFichierDossier() const { return FTypeFichier == 0; }

    /// Reads the application's data out of Fic() after the file has been loaded.
    virtual void LireFichierComplet() = 0;
    /// The save: backup, file to write, document filled and written. True when the file was written;
    /// a failure has been reported to the user in French and leaves the previous file unchanged.
    virtual bool EnregistrerFichierComplet(const QString& Fichier, int ATypeFichier, bool NouveauDossier);
    /// Writes the application's data into the cleared Fic().
    virtual void EcrireFichierComplet() = 0;
    /// Last chance to refuse a file after the version and password checks.
    virtual bool VerifierRepriseVersionPrecedente() { return true; }

protected:
    int FVersionFichierApplication = 1;
    bool FSauvegarderAvantEnregistrement = true;
    bool FEcrireZIP = false;
    QString FExtDossier;
    QString FExtModele;

private:
    void Tenir(int descripteur, quint16 mode, const QString& fichier);
    bool EnregistrementRefuse(const QString& Fichier, bool NouveauDossier);

    TFichierApp FFic;
    std::unique_ptr<QFile> FFicStream;
    quint16 FModeFichier = 0;
    QString FNomFichierEnCours;
    bool FLectureSeule = false;
    int FTypeFichier = -1;
};
