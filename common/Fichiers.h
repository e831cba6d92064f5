#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Files, folders and shell operations. Nothing here keeps state; only the two file checks speak to
// the user, and only when asked. Paths use "/" as their separator.

/// Default titles of the file dialogs.
QString TitreOuvrirFichierDefaut();
QString TitreEnregistrerFichierDefaut();

/// Open dialog. `filtre` holds "Libellé|*.ext" pairs; an empty title gives "Ouvrir un fichier".
/// True when confirmed; the chosen path is then in `nomFichier` (given in as the proposed name).
bool SelectionnerFichierOuvrir(const QString& repertoire, QString& nomFichier, const QString& extensionDefaut,
                               const QString& filtre, const QString& titre);
/// Open dialog choosing several files; `options` are the caller's (OptionFichier...), to which the
/// multiple selection is added. True when confirmed; `liste` then holds the chosen paths.
bool SelectionnerFichiersOuvrir(const QString& repertoire, QStringList& liste, const QString& extensionDefaut,
                                const QString& filtre, const QString& titre, int options = 0);
/// Save dialog, asking before replacing a file; an empty title gives "Enregistrer dans un fichier".
bool SelectionnerFichierEnregistrer(const QString& repertoire, QString& nomFichier, const QString& extensionDefaut,
                                    const QString& filtre, const QString& titre);
/// The print dialog; true when confirmed. The widget side sets up the program's printer with it
/// (ImprimanteProgramme), for the printing that follows.
bool AfficherDialogueImpression();

/// The extension in upper case without its dot ("VRN"); empty when there is none.
QString LireExtensionFichier(const QString& nomFichier);
/// True when the file exists and is read-only (not writable by this user, or carrying no write
/// permission at all); with `avertir`, warns that the changes cannot be saved.
bool VerifierFichierVerrouille(const QString& nomFichier, bool avertir);
/// True when the file exists and could be opened for reading and writing with an exclusive lock
/// (a file another opening holds locked, in this program or another, is in use); with `avertir`,
/// warns with the full path when it is in use.
bool VerifierFichierLibre(const QString& nomFichier, bool avertir);
/// Backs the file up as its name followed by "~" (copied, or moved with `deplacer`), replacing an
/// older backup. The copy is made as a save is: a hidden temporary file of the folder, flushed to the
/// disk and renamed over the backup, so that an interrupted backup never loses the previous one.
/// True when there was nothing to back up or the backup succeeded.
bool SauvegarderFichier(const QString& nomFichier, bool deplacer);

// --- Locks and temporary files of the document files ---

/// The lock function that every document opening goes through (flock by default); tests put one that
/// fails as a given file system would. Returns the previous one.
using TFonctionVerrou = int (*)(int descripteur, int operation);
TFonctionVerrou DefinirFonctionVerrou(TFonctionVerrou fonction);

enum class TVerrou
{
    Pris,       ///< the exclusive lock is held by this opening
    SansVerrou, ///< the file system has no locks (ENOLCK, EOPNOTSUPP, EINVAL): used without one
    EnUsage,    ///< another opening holds it (EWOULDBLOCK)
    Erreur      ///< any other failure; errno tells it
};
/// Takes the exclusive, non-blocking lock of an opened file. Only a lock that another opening holds
/// means "in use": on a file system without locks (some network shares) files open without one.
TVerrou VerrouillerDescripteur(int descripteur);

/// The function that makes the hidden temporary files (mkostemp by default); tests put one that fails
/// as a folder refusing new files would. Returns the previous one.
using TFonctionTemporaire = int (*)(char* modele, int drapeaux);
TFonctionTemporaire DefinirFonctionTemporaire(TFonctionTemporaire fonction);
/// Creates the hidden temporary file that is to replace `cible` by a rename: "." + its name +
/// ".XXXXXX" in its folder, readable by its owner alone, close-on-exec, and locked at once so that
/// no cleaning takes it for the leftover of a killed save. Returns its descriptor and its path in
/// `chemin`, or -1 with errno set.
int CreerFichierTemporaire(const QString& cible, QByteArray& chemin);
/// Gives the new file at `descripteur` the permission bits, owner and group of `modele` as far as the
/// saver may (the group is kept even when the owner cannot be); a missing `modele` gives the bits of a
/// new file under the umask.
void ReprendreDroitsFichier(int descripteur, const QString& modele);
/// Removes, in the folder of `fichier`, the hidden temporary files that killed saves left behind:
/// those of files of the same extension (and their backups), unlocked, and untouched for a minute.
void SupprimerTemporairesPerimes(const QString& fichier);
/// Seconds a hidden temporary file must be left untouched before SupprimerTemporairesPerimes removes it.
inline constexpr int AgeMinTemporairePerime = 60;

/// Deletes the file, to the desktop's trash with `corbeille` (erased when there is no trash);
/// true when it was deleted, false for a missing file.
bool SupprimerFichier(const QString& nomFichier, bool corbeille);
/// Show command of ExecuterFichier (kept for callers; the desktop decides how the program shows).
constexpr int SW_SHOWNORMAL = 1;
/// Results of ExecuterFichier: above 32 means success.
constexpr int ExecutionFichierIntrouvable = 2;
constexpr int ExecutionSansAssociation = 31;
constexpr int ExecutionReussie = 33;
/// Opens a local file or folder, or an http(s) or mailto address, with the desktop's default program
/// (never a command line). Returns ExecutionReussie, ExecutionFichierIntrouvable for a missing file or
/// anything else than those addresses, ExecutionSansAssociation when the desktop could not open it.
int ExecuterFichier(const QString& fichier, int commandeAffichage = SW_SHOWNORMAL);
/// Registers a document type with the desktop for this user: a ".desktop" entry opening the files
/// with the program and a MIME type for the extension, in the user's data folder. True when the type
/// was registered already (its entry exists) or is registered now; nothing is written unless
/// `enregistrer`. The desktop takes a new MIME type into account once its MIME cache is rebuilt.
bool AssocierTypeFichier(const QString& typeFichier, const QString& cleExtension, const QString& cheminProgramme,
                         bool enregistrer);

/// True when the two names are the same file: the same file on disk when both exist (links followed),
/// else the same absolute path; false when either is empty.
bool MemeFichier(const QString& a, const QString& b);
/// The folder with a final "/" added; an empty folder stays empty.
QString CompleterRepertoire(const QString& repertoire);
/// The extension with a "." put in front; an empty extension stays empty.
QString CompleterExtension(const QString& extension);
/// CompleterRepertoire(repertoire) + nom + CompleterExtension(extension).
QString ComposerNomFichier(const QString& repertoire, const QString& nom, const QString& extension);
/// One shortening step of a folder part: "/Program Files/Data/" gives "/.../Data/", then "/.../".
void RaccourcirRepertoire(QString& repertoire);
/// The path shortened for display, folder by folder from the left, to at most `maximum` characters;
/// the file name itself is never cut.
QString RaccourcirChemin(const QString& chemin, int maximum);
/// A file-name component made from user data: "/", control characters and the characters that a
/// file dialog or another system takes apart (" \ : * ? < > |) become "_", leading "." and "-" are
/// removed, so that it names a file of the folder it is put in, and the file written is the name shown.
QString NettoyerNomFichier(const QString& nom);

/// The file's last-change moment in the short date and long time forms; empty for a missing file.
QString LireDateFichier(const QString& nomFichier);
/// The same moment as "lundi 7 novembre 2011 à 14:05"; empty for a missing file.
QString LireDateFichierLongue(const QString& nomFichier);

/// A version as text: complete "1.2.0.15"; short the major alone when the minor is 0, else "2.1".
QString FormaterVersion(quint16 majeure, quint16 mineure, quint16 edition, quint16 construction, bool complete);
/// The version of a program file: programs carry none on Linux, so only the running program has one
/// (the application's version, set at start-up); empty for any other file or when none is set.
QString LireVersionFichier(const QString& nomFichier, bool complete);

/// The computer's name (at most 15 characters); empty when the system cannot give it.
QString LireNomOrdinateur();
/// The logged-on user's name (at most 80 characters); empty when the system cannot give it.
QString LireNomUtilisateur();
/// Always false: no development environment to recognise on the desktop.
bool EnvironnementDeveloppementOuvert();

/// Makes `nomFichier` a file of the user alone before anything is written in it: its missing folders are
/// created 0700, the file itself 0600 (empty) when it does not exist, and an existing regular file loses
/// the rights of its group and of others. A file written over it later keeps these rights.
void PreparerFichierPrive(const QString& nomFichier);
