#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

// Writing of files that must never be left half-written: every write checked, the data flushed to
// the disk, the new file renamed over the old one and the folder synchronised after the rename.

/// The system's reason for a failure (an errno value), in French, whatever the machine's language.
QString RaisonSysteme(int erreur);
/// Throws EErreurFichier naming the file with the system's reason.
[[noreturn]] void ErreurSysteme(const QString& fichier, int erreur);
/// The message of a file that could not be written: "Le fichier "…" n'a pas pu être enregistré :
/// <reason>." (one final period, also when the reason ends with one).
QString MessageEcritureImpossible(const QString& fichier, const QString& raison);

/// Writes every byte to the descriptor, resuming after interruptions and short writes. Returns 0, or
/// the errno of the write that failed.
int EcrireDescripteur(int descripteur, QByteArrayView octets);
/// EcrireDescripteur that throws EErreurFichier naming `fichier` on a failure.
void EcrireToutDescripteur(int descripteur, QByteArrayView octets, const QString& fichier);
/// Flushes the folder's entries to the disk, so that a rename inside it survives a crash.
void SynchroniserDossier(const QString& dossier);

/// Removes from `dossier` the temporary files that an interrupted writing of `nom` left behind
/// (".<nom>.XXXXXX"): only plain files that no writing holds locked any more.
void SupprimerTemporairesAbandonnes(const QString& dossier, const QString& nom);

/// A file written whole or not at all, as a write-only device (a QPdfWriter, a QTextStream or plain
/// writes may feed it).
///
/// Commencer creates a hidden temporary file in the target's folder (held locked while it is written,
/// after removing the ones an interrupted run left there); writes go to it by blocks of 64 KiB and
/// every one is checked; Valider flushes it to the disk, renames it over the target and synchronises
/// the folder. Once a write has failed, every later one fails too and Valider reports that first
/// failure. On any failure (and when the object is destroyed before Valider) the temporary file is
/// removed: no partial file is left and an existing target is kept as it was. The new file takes
/// the permission bits (and, where allowed, the group) of the file it replaces; a target given
/// through a symbolic link replaces the file the link points to.
class TEcritureSure : public QIODevice
{
public:
    explicit TEcritureSure(const QString& cible);
    ~TEcritureSure() override;
    TEcritureSure(const TEcritureSure&) = delete;
    TEcritureSure& operator=(const TEcritureSure&) = delete;

    /// Creates the temporary file and opens the device for writing. False (with Raison and
    /// MessageErreur set) when the target cannot be written: a folder that does not exist or refuses
    /// a new file, a target that exists and is not writable.
    bool Commencer();
    /// Makes the written bytes the target's content. True once the target holds them on the disk.
    bool Valider();
    /// Drops what was written: the temporary file is removed and the target is left as it was.
    void Abandonner();

    /// Permission bits (before the umask) of the new file when it replaces none: 0666 unless set before
    /// Commencer; a file of the user alone asks for 0600.
    void DefinirDroitsNouveauFichier(unsigned droits) { FDroitsNouveau = droits; }

    const QString& Cible() const { return FCible; }
    /// The system's reason of the first failure, in French; empty while nothing failed.
    const QString& Raison() const { return FRaison; }
    /// MessageEcritureImpossible of the target and the reason; empty while nothing failed.
    QString MessageErreur() const;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* donnees, qint64 taille) override;
    qint64 writeData(const char* donnees, qint64 taille) override;

private:
    void Echouer(int erreur);
    void Nettoyer();

    QString FCible;
    QString FChemin;        // the file actually replaced (a symbolic link's target)
    QByteArray FTemporaire; // path of the temporary file, encoded for the system
    bool Vider();

    static constexpr qsizetype TailleTampon = 64 * 1024;
    int FDescripteur = -1;
    QByteArray FTampon; // writes not yet given to the system
    QString FRaison;
    unsigned FDroitsNouveau = 0666;
};

/// Writes `octets` as the whole content of `cible` through TEcritureSure. False on any failure, with
/// the French message in `message`; the target is then left as it was and no file is added.
bool EcrireFichierSur(const QString& cible, QByteArrayView octets, QString& message);
