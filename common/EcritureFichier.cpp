/*
 * Writes files so that they are replaced whole or not at all, and turns system error codes into
 * French reasons. TEcritureSure is a write-only QIODevice: Commencer creates a locked hidden
 * temporary file beside the target, writeData gathers small writes in FTampon and hands them to
 * EcrireDescripteur, and Valider flushes, syncs, closes, renames over the target and syncs the
 * folder. FRaison holds the first failure, set only through Echouer, and makes every later write
 * fail. Nettoyer, reached on failure, from Abandonner and from the destructor, removes the
 * temporary file, so callers must end with Valider to keep anything.
 */
#include "EcritureFichier.h"

#include "Erreurs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// A zero code still yields a reason, so a message never ends on an empty reason.
QString RaisonSysteme(int erreur)
{
    switch (erreur) {
    case 0:
        return QString::fromUtf16(u"erreur inconnue");
    case ENOENT:
        return QStringLiteral("fichier ou dossier introuvable");
    case ENOTDIR:
        return QString::fromUtf16(u"un élément du chemin n'est pas un dossier");
    case EISDIR:
        return QStringLiteral("c'est un dossier, pas un fichier");
    case EACCES:
    case EPERM:
        return QString::fromUtf16(u"accès refusé");
    case EROFS:
        return QStringLiteral("le support est en lecture seule");
    case ENOSPC:
        return QStringLiteral("le disque est plein");
    case EDQUOT:
        return QString::fromUtf16(u"le quota d'espace disque est dépassé");
    case EFBIG:
        return QStringLiteral("le fichier est trop grand");
    // On Linux EWOULDBLOCK is EAGAIN, which is what flock with LOCK_NB reports for a file another
    // process holds.
    case EWOULDBLOCK:
        return QString::fromUtf16(u"le fichier est déjà utilisé par un autre programme");
    case EBUSY:
    case ETXTBSY:
        return QString::fromUtf16(u"le fichier est occupé par le système");
    case EIO:
        return QString::fromUtf16(u"erreur d'entrée-sortie du support");
    case ENAMETOOLONG:
        return QStringLiteral("le nom du fichier est trop long");
    case ELOOP:
        return QStringLiteral("trop de liens symboliques dans le chemin");
    case EEXIST:
        return QString::fromUtf16(u"le fichier existe déjà");
    case EXDEV:
        return QString::fromUtf16(u"le fichier ne peut pas être déplacé vers un autre support");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("trop de fichiers ouverts");
    case ENOMEM:
        return QStringLiteral("mémoire insuffisante");
    case ENOLCK:
        return QString::fromUtf16(u"le support ne permet pas de verrouiller le fichier");
    case EOPNOTSUPP:
        return QString::fromUtf16(u"opération non permise par le support");
    case EINVAL:
        return QString::fromUtf16(u"opération refusée par le support");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("le support n'est pas disponible");
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ECONNABORTED:
        return QString::fromUtf16(u"le partage réseau ne répond plus");
    case EINTR:
        return QString::fromUtf16(u"opération interrompue");
    default:
        // Never the system's own text: it follows the machine's language.
        return QString::fromUtf16(u"erreur système n° %1").arg(erreur);
    }
}

void ErreurSysteme(const QString& fichier, int erreur)
{
    throw EErreurFichier(fichier, RaisonSysteme(erreur));
}

// Trailing periods are stripped so the sentence ends with exactly one: "le disque est plein."
// gives "… : le disque est plein.".
QString MessageEcritureImpossible(const QString& fichier, const QString& raison)
{
    QString texte = raison;
    while (texte.endsWith(QLatin1Char('.')))
        texte.chop(1);
    return QString::fromUtf16(u"Le fichier \"%1\" n'a pas pu être enregistré : %2.").arg(fichier, texte);
}

// A short write moves the pointer on and loops: 100000 bytes of which write takes 65536 leave
// 34464 for the next call. EINTR is retried without progress.
int EcrireDescripteur(int descripteur, QByteArrayView octets)
{
    const char* donnees = octets.data();
    qsizetype reste = octets.size();
    while (reste > 0) {
        const ssize_t ecrits = ::write(descripteur, donnees, size_t(reste));
        if (ecrits < 0) {
            if (errno == EINTR)
                continue;
            // errno is read right after the failed write, before any other call can overwrite it.
            return errno;
        }
        if (ecrits == 0)
            return EIO; // a write that makes no progress would loop for ever
        donnees += ecrits;
        reste -= ecrits;
    }
    return 0;
}

void EcrireToutDescripteur(int descripteur, QByteArrayView octets, const QString& fichier)
{
    if (const int erreur = EcrireDescripteur(descripteur, octets))
        ErreurSysteme(fichier, erreur);
}

// Failures are ignored: a folder that cannot be opened or synced is left as it is. O_DIRECTORY
// makes open fail on anything but a folder.
void SynchroniserDossier(const QString& dossier)
{
    const int d = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

void SupprimerTemporairesAbandonnes(const QString& dossier, const QString& nom)
{
    const QString prefixe = QStringLiteral(".") + nom + QStringLiteral(".");
    const QStringList restes = QDir(dossier).entryList({prefixe + QStringLiteral("??????")},
                                                       QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& reste : restes) {
        const QByteArray chemin = QFile::encodeName(dossier + QLatin1Char('/') + reste);
        // O_NOFOLLOW keeps a link with such a name from being opened, and O_NONBLOCK keeps the
        // open from waiting on a special file.
        const int descripteur = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (descripteur < 0)
            continue;
        struct stat etat
        {
        };
        // Only a plain file that no writing holds any more: one that is being written stays.
        if (::fstat(descripteur, &etat) == 0 && S_ISREG(etat.st_mode) && ::flock(descripteur, LOCK_EX | LOCK_NB) == 0)
            ::unlink(chemin.constData());
        ::close(descripteur);
    }
}

// --- TEcritureSure ---

TEcritureSure::TEcritureSure(const QString& cible) : FCible(cible)
{
}

// After a successful Valider there is no descriptor or temporary path left, so this removes
// nothing.
TEcritureSure::~TEcritureSure()
{
    Abandonner();
}

bool TEcritureSure::Commencer()
{
    // Drops any earlier unfinished attempt, so calling Commencer again starts over with an empty
    // reason.
    Abandonner();
    FRaison.clear();
    const QFileInfo infoCible(FCible);
    // An existing link's target is the file replaced; a dangling link keeps its own path, which
    // the rename then replaces.
    FChemin =
        infoCible.isSymLink() && infoCible.exists() ? infoCible.canonicalFilePath() : infoCible.absoluteFilePath();
    const QByteArray chemin = QFile::encodeName(FChemin);
    struct stat etat
    {
    };
    const bool existe = ::stat(chemin.constData(), &etat) == 0;
    if (existe && S_ISDIR(etat.st_mode)) {
        Echouer(EISDIR);
        return false;
    }
    // A file the user keeps read-only is not replaced behind his back.
    if (existe && ::access(chemin.constData(), W_OK) != 0) {
        Echouer(errno);
        return false;
    }
    const QFileInfo info(FChemin);
    // Runs before this run's temporary file exists, so that file is never among the ones removed.
    SupprimerTemporairesAbandonnes(info.absolutePath(), info.fileName());
    // The temporary file sits in the target's folder so that the later rename stays on one file
    // system.
    FTemporaire = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
    // mkostemp writes the chosen name into FTemporaire's buffer; O_CLOEXEC keeps child processes
    // from inheriting the descriptor.
    FDescripteur = ::mkostemp(FTemporaire.data(), O_CLOEXEC);
    if (FDescripteur < 0) {
        // errno is saved before clear, which may call into the allocator.
        const int erreur = errno;
        FTemporaire.clear();
        Echouer(erreur);
        return false;
    }
    // Held while it is written, so that no one takes it for the leftover of an interrupted run.
    ::flock(FDescripteur, LOCK_EX | LOCK_NB);
    if (existe) {
        // An owner of -1 leaves the owner unchanged; only the group is copied.
        if (::fchown(FDescripteur, uid_t(-1), etat.st_gid) != 0) {
            // Only a member of that group may give it: the new file then keeps the saver's group.
        }
        ::fchmod(FDescripteur, etat.st_mode & 07777);
    } else {
        // umask can only be read by setting it, so it is restored at once. With 0666 and a umask
        // of 022 the file gets 0644.
        const mode_t masque = ::umask(0);
        ::umask(masque);
        ::fchmod(FDescripteur, mode_t(FDroitsNouveau) & 0777 & ~masque);
    }
    // Unbuffered sends each QIODevice::write straight to writeData, whose own buffer does the
    // gathering; without open, QIODevice refuses writes.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

qint64 TEcritureSure::readData(char*, qint64)
{
    return -1;
}

// With a 64 KiB buffer holding 60000 bytes, a 10000-byte write flushes those 60000 then keeps the
// new ones; a 100000-byte write is flushed past the buffer straight to the descriptor.
qint64 TEcritureSure::writeData(const char* donnees, qint64 taille)
{
    if (FDescripteur < 0 || !FRaison.isEmpty())
        return -1;
    // Small writes (a PDF writer's are a few bytes each) are gathered before they go to the system.
    if (FTampon.size() + taille > TailleTampon && !Vider())
        return -1;
    if (taille >= TailleTampon) {
        if (const int erreur = EcrireDescripteur(FDescripteur, QByteArrayView(donnees, taille))) {
            Echouer(erreur);
            return -1;
        }
        return taille;
    }
    FTampon.append(donnees, taille);
    return taille;
}

// The buffer is emptied even on failure, so the same bytes are never written twice; an empty
// buffer succeeds without a system call.
bool TEcritureSure::Vider()
{
    const int erreur = EcrireDescripteur(FDescripteur, FTampon);
    FTampon.clear();
    if (erreur)
        Echouer(erreur);
    return erreur == 0;
}

bool TEcritureSure::Valider()
{
    // No descriptor means Commencer failed, was never called, or Valider already ran.
    if (FDescripteur < 0) {
        if (FRaison.isEmpty())
            Echouer(EBADF);
        return false;
    }
    // The data reach the disk before the rename, so after a crash the target holds either the old
    // content or the whole new one. Once a reason is set, flushing and syncing are skipped.
    if (FRaison.isEmpty() && Vider() && ::fsync(FDescripteur) != 0)
        Echouer(errno);
    // A network file system may report a failed write only when the file is closed.
    const int descripteur = FDescripteur;
    // Cleared before close so that Nettoyer never closes the same descriptor twice.
    FDescripteur = -1;
    if (::close(descripteur) != 0 && FRaison.isEmpty() && errno != EINTR)
        Echouer(errno);
    // The rename happens only when nothing failed, so an existing target is never replaced by a
    // partial file.
    if (FRaison.isEmpty() && ::rename(FTemporaire.constData(), QFile::encodeName(FChemin).constData()) != 0)
        Echouer(errno);
    if (!FRaison.isEmpty()) {
        Nettoyer();
        return false;
    }
    // Cleared so that the destructor's Nettoyer does not unlink the path.
    FTemporaire.clear();
    QIODevice::close();
    // Makes the rename itself survive a crash; a failure here is not reported.
    SynchroniserDossier(QFileInfo(FChemin).absolutePath());
    return true;
}

void TEcritureSure::Abandonner()
{
    Nettoyer();
}

// Every step checks its own state, so calls after a failure, after Valider or repeated calls do
// nothing more.
void TEcritureSure::Nettoyer()
{
    FTampon.clear();
    if (FDescripteur >= 0) {
        ::close(FDescripteur);
        FDescripteur = -1;
    }
    if (!FTemporaire.isEmpty()) {
        ::unlink(FTemporaire.constData());
        FTemporaire.clear();
    }
    if (isOpen())
        QIODevice::close();
}

// Only the first failure is kept; later ones are usually its consequences. setErrorString makes it
// QIODevice's errorString too.
void TEcritureSure::Echouer(int erreur)
{
    if (FRaison.isEmpty()) {
        FRaison = RaisonSysteme(erreur);
        setErrorString(FRaison);
    }
}

QString TEcritureSure::MessageErreur() const
{
    return FRaison.isEmpty() ? QString() : MessageEcritureImpossible(FCible, FRaison);
}

bool EcrireFichierSur(const QString& cible, QByteArrayView octets, QString& message)
{
    TEcritureSure fichier(cible);
    // The chain stops at the first false; the object's destructor then removes any temporary file.
    const bool ecrit =
        fichier.Commencer() && fichier.write(octets.data(), octets.size()) == octets.size() && fichier.Valider();
    message = ecrit ? QString() : fichier.MessageErreur();
    return ecrit;
}
