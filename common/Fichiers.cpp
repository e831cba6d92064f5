/*
 * Provides the file helpers of the program on Linux: file dialogs through AfficheurDialogues,
 * checks for read-only and locked files, backups and hidden temporary files for atomic saves,
 * opening files or web addresses, a desktop file-type association, path shortening and name
 * cleaning, dates, versions, and user and machine names. The lock function and the temporary-file
 * creator sit in function-local statics. DefinirFonctionVerrou and DefinirFonctionTemporaire swap
 * them and return the previous one. VerrouillerDescripteur, CreerFichierTemporaire and
 * SupprimerTemporairesPerimes all go through them. A temporary file is named "." + target name +
 * ".XXXXXX" in the target's folder and is locked while in use. NomTemporaire recognizes that form,
 * so a leftover can be removed once it is old and unlocked.
 */
#include "Fichiers.h"

#include "EcritureFichier.h"
#include "Formatage.h"

#include "Messages.h"
#include "ParametresRegionaux.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace
{
const QChar Separateur = QLatin1Char('/');

// Fills in the default title, always adds the hidden read-only option, and adds overwrite
// confirmation to save dialogs before PreparerDemandeFichier adjusts the request. `noms` is left
// untouched when the user cancels or picks nothing.
bool DemanderFichiers(TDemandeFichier demande, QStringList& noms, const QString& titreDefaut)
{
    if (demande.Titre.isEmpty())
        demande.Titre = titreDefaut;
    demande.Options |= OptionFichierMasquerLectureSeule;
    if (demande.Type == TTypeDialogueFichier::Enregistrer)
        demande.Options |= OptionFichierConfirmerRemplacement;
    PreparerDemandeFichier(demande);
    QStringList choisis;
    if (!AfficheurDialogues().SelectionnerFichiers(demande, choisis) || choisis.isEmpty())
        return false;
    noms = choisis;
    return true;
}

// `nomFichier` goes in as the proposed name and comes out as the first chosen name. It is
// unchanged when the dialog is cancelled.
bool DemanderUnFichier(TTypeDialogueFichier type, const QString& repertoire, QString& nomFichier,
                       const QString& extensionDefaut, const QString& filtre, const QString& titre,
                       const QString& titreDefaut)
{
    TDemandeFichier demande;
    demande.Type = type;
    demande.Repertoire = repertoire;
    demande.NomFichier = nomFichier;
    demande.ExtensionDefaut = extensionDefaut;
    demande.Filtre = filtre;
    demande.Titre = titre;
    QStringList noms;
    if (!DemanderFichiers(demande, noms, titreDefaut))
        return false;
    nomFichier = noms.first();
    return true;
}

bool EstControle(QChar c)
{
    // Other_Control covers the C0 and C1 control characters, such as line feed, tab or escape.
    return c.category() == QChar::Other_Control;
}

bool EstFichier(const QString& nomFichier)
{
    // The empty name is refused before QFileInfo. A folder or a missing path gives false; a
    // symbolic link to a regular file counts as a file.
    return !nomFichier.isEmpty() && QFileInfo(nomFichier).isFile();
}

// The version of the running program: "1.2" gives 1, 2, 0, 0; false when it is not four numbers at most.
bool LireNumerosVersion(const QString& texte, std::array<quint16, 4>& numeros)
{
    const QStringList parties = texte.split(QLatin1Char('.'));
    // A text with more than four parts fails, for example "1.2.3.4.5".
    if (texte.isEmpty() || parties.size() > 4)
        return false;
    // Zeroing first gives the missing parts 0, so "1.2" yields 1, 2, 0, 0.
    numeros.fill(0);
    for (qsizetype i = 0; i < parties.size(); ++i) {
        bool ok = false;
        const uint valeur = parties.at(i).toUInt(&ok);
        // The value must fit in a quint16: "65536" fails, and so does a part that is empty or not
        // a number.
        if (!ok || valeur > 0xFFFF)
            return false;
        numeros[size_t(i)] = quint16(valeur);
    }
    return true;
}

QString NomFichierSansDossier(const QString& nomFichier)
{
    return QFileInfo(nomFichier).fileName();
}
} // namespace

// --- Dialogs ---

QString TitreOuvrirFichierDefaut()
{
    return QStringLiteral("Ouvrir un fichier");
}

QString TitreEnregistrerFichierDefaut()
{
    return QStringLiteral("Enregistrer dans un fichier");
}

bool SelectionnerFichierOuvrir(const QString& repertoire, QString& nomFichier, const QString& extensionDefaut,
                               const QString& filtre, const QString& titre)
{
    return DemanderUnFichier(TTypeDialogueFichier::Ouvrir, repertoire, nomFichier, extensionDefaut, filtre, titre,
                             TitreOuvrirFichierDefaut());
}

bool SelectionnerFichiersOuvrir(const QString& repertoire, QStringList& liste, const QString& extensionDefaut,
                                const QString& filtre, const QString& titre, int options)
{
    TDemandeFichier demande;
    demande.Type = TTypeDialogueFichier::OuvrirPlusieurs;
    demande.Repertoire = repertoire;
    demande.ExtensionDefaut = extensionDefaut;
    demande.Filtre = filtre;
    demande.Titre = titre;
    demande.Options = options | OptionFichierSelectionMultiple;
    return DemanderFichiers(demande, liste, TitreOuvrirFichierDefaut());
}

bool SelectionnerFichierEnregistrer(const QString& repertoire, QString& nomFichier, const QString& extensionDefaut,
                                    const QString& filtre, const QString& titre)
{
    return DemanderUnFichier(TTypeDialogueFichier::Enregistrer, repertoire, nomFichier, extensionDefaut, filtre, titre,
                             TitreEnregistrerFichierDefaut());
}

bool AfficherDialogueImpression()
{
    return AfficheurDialogues().AfficherDialogueImpression();
}

// --- File checks and operations ---

QString LireExtensionFichier(const QString& nomFichier)
{
    // The last dot must come after the last "/": "/a.b/c" gives "", "x.tar.gz" gives "GZ", and
    // "doc." gives "".
    const qsizetype point = nomFichier.lastIndexOf(QLatin1Char('.'));
    if (point < 0 || point < nomFichier.lastIndexOf(Separateur))
        return QString();
    return nomFichier.mid(point + 1).toUpper();
}

// Returns true when the existing file cannot be written. A missing file gives false and no
// warning.
bool VerifierFichierVerrouille(const QString& nomFichier, bool avertir)
{
    if (!EstFichier(nomFichier))
        return false;
    const QFileInfo info(nomFichier);
    // A file nobody may write (chmod a-w) is read-only for the administrator too, as on Windows.
    const bool sansEcriture = !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    // isWritable answers for the current user. sansEcriture also marks a file with no write bit at
    // all, which the administrator could still write.
    if (info.isWritable() && !sansEcriture)
        return false;
    if (avertir)
        AfficherAttention(
            QStringLiteral(
                "Attention, le dossier \"%1\" est verrouillé.\r\rVous ne pourrez pas enregistrer vos modifications !")
                .arg(NomFichierSansDossier(nomFichier)));
    return true;
}

// Probes the lock with a separate opening. A file that cannot be opened read-write, for lack of
// rights for example, is reported as not free.
bool VerifierFichierLibre(const QString& nomFichier, bool avertir)
{
    if (!EstFichier(nomFichier))
        return false;
    bool libre = false;
    const int descripteur =
        ::open(QFile::encodeName(nomFichier).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descripteur >= 0) {
        // flock belongs to each opening: another opening that holds the lock, in this program or
        // another, makes the file in use.
        switch (VerrouillerDescripteur(descripteur)) {
        case TVerrou::Pris:
            ::flock(descripteur, LOCK_UN);
            libre = true;
            break;
        // On a file system without flock the file cannot be known to be in use, so it is taken as
        // free.
        case TVerrou::SansVerrou:
            libre = true;
            break;
        case TVerrou::EnUsage:
        case TVerrou::Erreur:
            break;
        }
        ::close(descripteur);
    }
    if (!libre && avertir)
        AfficherAttention(
            QStringLiteral("Attention, le fichier \"%1\" est peut-être déjà en cours d'utilisation. Vérifiez !")
                .arg(nomFichier));
    return libre;
}

bool SupprimerFichier(const QString& nomFichier, bool corbeille)
{
    if (!EstFichier(nomFichier))
        return false;
    // When moving to the trash fails, the file is removed for good instead.
    if (corbeille && QFile::moveToTrash(nomFichier))
        return true;
    return QFile::remove(nomFichier);
}

namespace
{
TFonctionVerrou& FonctionVerrou()
{
    // This holds ::flock until DefinirFonctionVerrou replaces it.
    static TFonctionVerrou fonction = &::flock;
    return fonction;
}

int CreerTemporaireSysteme(char* modele, int drapeaux)
{
    // mkostemp replaces the six trailing X of `modele` in place and creates the file exclusively
    // with mode 0600. It returns -1 on failure.
    return ::mkostemp(modele, drapeaux);
}

TFonctionTemporaire& FonctionTemporaire()
{
    static TFonctionTemporaire fonction = &CreerTemporaireSysteme;
    return fonction;
}

/// Copies the whole file at `source` to `destination`, then flushes it to the disk.
bool CopierContenu(int source, int destination, const QString& nom)
{
    char bloc[65536];
    for (;;) {
        const ssize_t lus = ::read(source, bloc, sizeof bloc);
        // A read cut short by a signal is retried rather than treated as a failure.
        if (lus < 0 && errno == EINTR)
            continue;
        if (lus < 0)
            return false;
        if (lus == 0)
            break;
        // The write helper reports failure by throwing. The exception becomes false, so the caller
        // can remove the partial copy.
        try {
            EcrireToutDescripteur(destination, QByteArrayView(bloc, lus), nom);
        } catch (...) {
            return false;
        }
    }
    // The data must reach the disk before a rename makes the copy visible under its final name.
    return ::fsync(destination) == 0;
}

/// A hidden temporary file of a document or of its backup: "." + name + "." + six letters or digits.
/// Gives the name it stands for.
bool NomTemporaire(const QString& nom, QString& fichier)
{
    // The suffix counts the dot and the six characters filled in by mkostemp.
    constexpr qsizetype suffixe = 7; // ".XXXXXX"
    // The minimum length is 9: a leading dot, at least one name character, and ".XXXXXX".
    if (nom.size() < 2 + suffixe || !nom.startsWith(QLatin1Char('.')) ||
        nom.at(nom.size() - suffixe) != QLatin1Char('.'))
        return false;
    for (qsizetype i = nom.size() - suffixe + 1; i < nom.size(); ++i) {
        const char16_t c = nom.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    // For example, ".rapport.dos~.a1B2c3" gives "rapport.dos~", and the chop below turns it into
    // "rapport.dos". A backup's temporary file therefore maps to its document.
    fichier = nom.mid(1, nom.size() - 1 - suffixe);
    if (fichier.endsWith(QLatin1Char('~')))
        fichier.chop(1);
    // ".~.abcdef" leaves an empty name and is not taken as a temporary file.
    return !fichier.isEmpty();
}
} // namespace

// The backup is the name followed by "~". With `deplacer`, the document itself becomes the backup
// and no file remains under its name. Otherwise a copy is made through a temporary file.
bool SauvegarderFichier(const QString& nomFichier, bool deplacer)
{
    if (!EstFichier(nomFichier))
        return true;
    const QString sauvegarde = nomFichier + QLatin1Char('~');
    // A rename replaces the old backup in one step: no moment without one.
    if (deplacer)
        return ::rename(QFile::encodeName(nomFichier).constData(), QFile::encodeName(sauvegarde).constData()) == 0;
    const int source = ::open(QFile::encodeName(nomFichier).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (source < 0)
        return false;
    QByteArray temporaire;
    // The temporary file is created in the backup's folder, so the rename below stays within one
    // file system.
    const int copie = CreerFichierTemporaire(sauvegarde, temporaire);
    bool reussi = false;
    if (copie >= 0) {
        // The copy takes the document's owner, group and permission bits.
        ReprendreDroitsFichier(copie, nomFichier);
        reussi = CopierContenu(source, copie, sauvegarde) &&
                 ::rename(temporaire.constData(), QFile::encodeName(sauvegarde).constData()) == 0;
        // On any failure the temporary file is removed, so no hidden file is left behind.
        if (!reussi)
            ::unlink(temporaire.constData());
        ::close(copie);
        if (reussi)
            SynchroniserDossier(QFileInfo(sauvegarde).absolutePath());
    }
    ::close(source);
    return reussi;
}

TFonctionVerrou DefinirFonctionVerrou(TFonctionVerrou fonction)
{
    // A null function restores ::flock. The previous one is returned so that a test can put it
    // back.
    return std::exchange(FonctionVerrou(), fonction ? fonction : &::flock);
}

TVerrou VerrouillerDescripteur(int descripteur)
{
    // The lock is exclusive and non-blocking; errno is read right after the call.
    if (FonctionVerrou()(descripteur, LOCK_EX | LOCK_NB) == 0)
        return TVerrou::Pris;
    switch (errno) {
    // Another opening, in this process or another, holds the lock.
    case EWOULDBLOCK:
        return TVerrou::EnUsage;
    // These errors come from a file system or file type without flock support. The caller treats
    // that as no locking and carries on.
    case ENOLCK:
    case EOPNOTSUPP:
    case EINVAL:
        return TVerrou::SansVerrou;
    default:
        return TVerrou::Erreur;
    }
}

TFonctionTemporaire DefinirFonctionTemporaire(TFonctionTemporaire fonction)
{
    // A null function restores mkostemp.
    return std::exchange(FonctionTemporaire(), fonction ? fonction : &CreerTemporaireSysteme);
}

// For example, cible "/d/a.dos" gives the template "/d/.a.dos.XXXXXX", which the creator completes
// in `chemin`. The lock result is ignored: a held lock tells SupprimerTemporairesPerimes that the
// save is still under way. The result is -1 when creation fails.
int CreerFichierTemporaire(const QString& cible, QByteArray& chemin)
{
    const QFileInfo info(cible);
    chemin = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
    const int descripteur = FonctionTemporaire()(chemin.data(), O_CLOEXEC);
    if (descripteur >= 0)
        VerrouillerDescripteur(descripteur); // a file system without locks leaves only the age to tell
    return descripteur;
}

void ReprendreDroitsFichier(int descripteur, const QString& modele)
{
    struct stat etat
    {
    };
    // With no model file, the mode follows an ordinary creation: 0666 less the umask. The umask
    // can only be read by setting it, so it is set and put back.
    if (::stat(QFile::encodeName(modele).constData(), &etat) != 0) {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        ::fchmod(descripteur, 0666 & ~masque);
        return;
    }
    // Owner and group apart: a saver who is not the owner keeps the group when he belongs to it, so
    // that the colleagues of that group keep their access.
    if (::fchown(descripteur, etat.st_uid, gid_t(-1)) != 0) {
        // Keeping the owner needs privileges: the file becomes the saver's.
    }
    if (::fchown(descripteur, uid_t(-1), etat.st_gid) != 0) {
        // A group the saver does not belong to: the file takes his.
    }
    ::fchmod(descripteur, etat.st_mode & 07777);
}

// Removes hidden temporaries left in the document's folder, both for this file and for any file of
// the same extension. For fichier "/d/a.dos", both ".b.dos.x1y2z3" (same extension) and
// ".a.dos~.x1y2z3" (its backup) qualify.
void SupprimerTemporairesPerimes(const QString& fichier)
{
    const QFileInfo info(fichier);
    const QString extension = LireExtensionFichier(info.fileName());
    const QDir dossier(info.absolutePath());
    // A file qualifies only if its modification time is at or before this instant, now less
    // AgeMinTemporairePerime.
    const time_t limite = std::time(nullptr) - AgeMinTemporairePerime;
    // A symbolic link is skipped twice over: the listing leaves it out, and the open below fails
    // on it because of O_NOFOLLOW.
    for (const QString& nom : dossier.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::NoSort)) {
        QString base;
        if (!NomTemporaire(nom, base))
            continue;
        const bool memeSorte =
            base == info.fileName() || (!extension.isEmpty() && LireExtensionFichier(base) == extension);
        if (!memeSorte)
            continue;
        const QByteArray chemin = QFile::encodeName(dossier.filePath(nom));
        const int d = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (d < 0)
            continue;
        struct stat etat
        {
        };
        // A save under way holds the lock of its temporary file; one without locks is left a minute.
        const bool perime = ::fstat(d, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_mtime <= limite &&
                            VerrouillerDescripteur(d) != TVerrou::EnUsage;
        if (perime)
            ::unlink(chemin.constData());
        ::close(d);
    }
}

// commandeAffichage is ignored. The result is ExecutionFichierIntrouvable for a bad address or a
// missing file, ExecutionSansAssociation when the desktop refuses, and ExecutionReussie otherwise.
int ExecuterFichier(const QString& fichier, int commandeAffichage)
{
    Q_UNUSED(commandeAffichage)
    QUrl adresse;
    const QString schema = fichier.section(QLatin1Char(':'), 0, 0).toLower();
    // A name such as "c:\x" has a scheme outside the three, so it goes down the local-file branch.
    if (fichier.contains(QLatin1Char(':')) &&
        (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto"))) {
        adresse = QUrl(fichier, QUrl::StrictMode);
        // The address must parse strictly and keep the scheme that was tested; anything else
        // counts as not found.
        if (!adresse.isValid() || adresse.scheme().toLower() != schema)
            return ExecutionFichierIntrouvable;
    } else {
        const QFileInfo info(fichier);
        if (fichier.isEmpty() || !info.exists())
            return ExecutionFichierIntrouvable;
        adresse = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    return QDesktopServices::openUrl(adresse) ? ExecutionReussie : ExecutionSansAssociation;
}

// Registers the type in the user's data folder as a desktop entry plus a shared MIME package. An
// existing entry means the work is done, and with `enregistrer` false the function only checks for
// one. For example, "Dossier" with ".dos" gives "application/x-dossier", the glob "*.dos" and
// "applications/Dossier.desktop".
bool AssocierTypeFichier(const QString& typeFichier, const QString& cleExtension, const QString& cheminProgramme,
                         bool enregistrer)
{
    const QString type = NettoyerNomFichier(typeFichier);
    const QString extension =
        NettoyerNomFichier(cleExtension.startsWith(QLatin1Char('.')) ? cleExtension.mid(1) : cleExtension);
    if (type.isEmpty() || extension.isEmpty())
        return false;
    const QString donnees = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (donnees.isEmpty())
        return false;
    const QString entree = donnees + QStringLiteral("/applications/") + type + QStringLiteral(".desktop");
    if (QFileInfo(entree).isFile())
        return true;
    if (!enregistrer)
        return false;

    const QString typeMime = QStringLiteral("application/x-") + type.toLower();
    // The program path goes between double quotes of the Exec key (a line break could add keys): the
    // quoting escape puts a backslash before a double quote, a backquote, a dollar or a backslash, then
    // the string escape doubles every backslash.
    if (cheminProgramme.isEmpty() || std::any_of(cheminProgramme.cbegin(), cheminProgramme.cend(), EstControle))
        return false;
    QString programme;
    for (const QChar c : cheminProgramme) {
        if (c == QLatin1Char('\\'))
            programme += QLatin1String("\\\\\\\\");
        else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            programme += QLatin1String("\\\\") + c;
        else if (c == QLatin1Char('%'))
            programme += QLatin1String("%%");
        else
            programme += c;
    }
    // No icon: a program file carries none on Linux.
    const QString texteEntree = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\" %f\n"
                                               "MimeType=%3;\nNoDisplay=true\n")
                                    .arg(type, programme, typeMime);
    const QString texteMime =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"%1\">\n    <comment>%2</comment>\n"
                       "    <glob pattern=\"*.%3\"/>\n  </mime-type>\n</mime-info>\n")
            .arg(typeMime, type.toHtmlEscaped(), extension.toHtmlEscaped());
    // QSaveFile writes to a temporary file and commit renames it into place, so a failed write
    // leaves no partial file. Any failed step gives false.
    const auto ecrire = [](const QString& chemin, const QString& texte) {
        if (!QDir().mkpath(QFileInfo(chemin).absolutePath()))
            return false;
        QSaveFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly))
            return false;
        fichier.write(texte.toUtf8());
        return fichier.commit();
    };
    // The MIME package is written first. The desktop entry, whose presence the check above takes
    // as complete, appears only after both files succeed.
    return ecrire(donnees + QStringLiteral("/mime/packages/") + type + QStringLiteral(".xml"), texteMime) &&
           ecrire(entree, texteEntree);
}

// --- Paths and texts ---

bool MemeFichier(const QString& a, const QString& b)
{
    // When both paths exist, their canonical forms are compared, resolving links and "..".
    // Otherwise the absolute paths are compared as text.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo ia(a);
    const QFileInfo ib(b);
    if (ia.exists() && ib.exists())
        return ia.canonicalFilePath() == ib.canonicalFilePath();
    return ia.absoluteFilePath() == ib.absoluteFilePath();
}

QString CompleterRepertoire(const QString& repertoire)
{
    if (repertoire.isEmpty() || repertoire.endsWith(Separateur))
        return repertoire;
    return repertoire + Separateur;
}

QString CompleterExtension(const QString& extension)
{
    if (extension.isEmpty() || extension.startsWith(QLatin1Char('.')))
        return extension;
    return QLatin1Char('.') + extension;
}

// For example, "/d", "a" and "dos" give "/d/a.dos". An empty folder gives "a.dos".
QString ComposerNomFichier(const QString& repertoire, const QString& nom, const QString& extension)
{
    return CompleterRepertoire(repertoire) + nom + CompleterExtension(extension);
}

// Replaces the first folder with ".../". "/a/b/c/" goes to "/.../b/c/", then "/.../c/", "/.../",
// "/", and finally "".
void RaccourcirRepertoire(QString& repertoire)
{
    if (repertoire == Separateur) {
        repertoire.clear();
        return;
    }
    const bool racine = repertoire.startsWith(Separateur);
    if (racine)
        repertoire.remove(0, 1);
    // Only the marker of an earlier step is taken off: a folder may begin with "." itself.
    const QString marque = QStringLiteral("...") + Separateur;
    if (repertoire.startsWith(marque))
        repertoire.remove(0, marque.size());
    const qsizetype separateur = repertoire.indexOf(Separateur);
    if (separateur >= 0)
        repertoire = marque + repertoire.mid(separateur + 1);
    else
        repertoire.clear();
    if (racine)
        repertoire.prepend(Separateur);
}

// Shortens the folder part one step at a time until the path fits, keeping the name whole.
// "/home/u/docs/a.dos" (18) with a maximum of 15 gives "/.../u/docs/a.dos" (17), then
// "/.../docs/a.dos" (15). When the name alone is too long, the result stays longer than the
// maximum.
QString RaccourcirChemin(const QString& chemin, int maximum)
{
    QString resultat = chemin;
    const qsizetype separateur = chemin.lastIndexOf(Separateur);
    QString repertoire = chemin.left(separateur + 1);
    const QString nom = chemin.mid(separateur + 1);
    QString lecteur;
    // A drive prefix such as "C:" is set aside and dropped only at the last steps.
    if (repertoire.size() >= 2 && repertoire.at(1) == QLatin1Char(':')) {
        lecteur = repertoire.left(2);
        repertoire.remove(0, 2);
    }
    const QString racineMarquee = Separateur + QStringLiteral("...") + Separateur;
    while ((!repertoire.isEmpty() || !lecteur.isEmpty()) && resultat.size() > maximum) {
        if (repertoire == racineMarquee) {
            repertoire = QStringLiteral("...") + Separateur;
            lecteur.clear();
        } else if (repertoire.isEmpty()) {
            lecteur.clear();
        } else {
            RaccourcirRepertoire(repertoire);
        }
        resultat = lecteur + repertoire + nom;
    }
    return resultat;
}

QString NettoyerNomFichier(const QString& nom)
{
    QString resultat;
    resultat.reserve(nom.size());
    for (const QChar c : nom) {
        // Leading dots and hyphens are skipped, so the result never starts with either.
        if (resultat.isEmpty() && (c == QLatin1Char('.') || c == QLatin1Char('-')))
            continue;
        // Besides "/", what a file dialog reads as a quoted list or another system refuses in a name.
        const bool interdit = c == Separateur || EstControle(c) || QStringView(u"\"\\:*?<>|").contains(c);
        // For example, "..-a/b:c" becomes "a_b_c".
        resultat.append(interdit ? QLatin1Char('_') : c);
    }
    return resultat;
}

// --- Dates ---

QString LireDateFichier(const QString& nomFichier)
{
    if (!EstFichier(nomFichier))
        return QString();
    const TParametresRegionaux& regionaux = ParametresRegionaux();
    // The date and time are formatted with the regional short date and long time formats. The
    // result is empty for anything that is not a regular file.
    return FormaterDateMasque(regionaux.FormatDateCourte + QLatin1Char(' ') + regionaux.FormatHeureLongue,
                              QFileInfo(nomFichier).lastModified());
}

QString LireDateFichierLongue(const QString& nomFichier)
{
    if (!EstFichier(nomFichier))
        return QString();
    return FormaterDateMasque(QStringLiteral("dddd d mmmm yyyy à hh:nn"), QFileInfo(nomFichier).lastModified());
}

// --- Versions and names ---

QString FormaterVersion(quint16 majeure, quint16 mineure, quint16 edition, quint16 construction, bool complete)
{
    if (complete)
        return QStringLiteral("%1.%2.%3.%4").arg(majeure).arg(mineure).arg(edition).arg(construction);
    if (mineure == 0)
        return QString::number(majeure);
    return QStringLiteral("%1.%2").arg(majeure).arg(mineure);
}

// Answers only for the running program's own executable, compared by canonical path, using the
// application's version. Any other file, an application version that is not valid, or no
// application object gives "".
QString LireVersionFichier(const QString& nomFichier, bool complete)
{
    if (nomFichier.isEmpty() || !QCoreApplication::instance())
        return QString();
    const QString programme = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (programme.isEmpty() || QFileInfo(nomFichier).canonicalFilePath() != programme)
        return QString();
    std::array<quint16, 4> numeros{};
    if (!LireNumerosVersion(QCoreApplication::applicationVersion(), numeros))
        return QString();
    return FormaterVersion(numeros[0], numeros[1], numeros[2], numeros[3], complete);
}

QString LireNomOrdinateur()
{
    // The host name is cut to 15 characters.
    return QSysInfo::machineHostName().left(15);
}

QString LireNomUtilisateur()
{
    QString nom;
    // The effective user's account name comes from the password database; USER is used only when
    // that fails. The result is cut to 80 characters.
    if (const passwd* compte = ::getpwuid(::geteuid()); compte && compte->pw_name)
        nom = QString::fromLocal8Bit(compte->pw_name);
    if (nom.isEmpty())
        nom = qEnvironmentVariable("USER");
    return nom.left(80);
}

bool EnvironnementDeveloppementOuvert()
{
    return false;
}

namespace
{
// Creates the missing folders of `dossier` readable by the user alone.
bool CreerDossierPrive(const QString& dossier)
{
    const QFileInfo info(dossier);
    if (info.isDir())
        return true;
    // Something other than a folder at that path makes creation fail.
    if (dossier.isEmpty() || info.exists())
        return false;
    const QString parent = info.absolutePath();
    // The recursion stops at the root, whose parent is itself.
    if (parent != info.absoluteFilePath() && !CreerDossierPrive(parent))
        return false;
    // The mkdir mode is further reduced by the umask. A folder created by someone else in the
    // meantime counts as success.
    return ::mkdir(QFile::encodeName(dossier).constData(), 0700) == 0 || errno == EEXIST;
}
} // namespace

// Creates the file empty with mode 0600 only if it does not exist yet. An existing regular file
// loses its group and other bits. lstat leaves a symbolic link untouched, and a failure is silent.
void PreparerFichierPrive(const QString& nomFichier)
{
    CreerDossierPrive(QFileInfo(nomFichier).absolutePath());
    const QByteArray chemin = QFile::encodeName(nomFichier);
    const int descripteur = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descripteur >= 0) {
        ::close(descripteur);
        return;
    }
    struct stat etat;
    if (::lstat(chemin.constData(), &etat) == 0 && S_ISREG(etat.st_mode) && (etat.st_mode & 077) != 0)
        ::chmod(chemin.constData(), etat.st_mode & 0700);
}
