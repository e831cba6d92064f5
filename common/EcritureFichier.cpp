#include "EcritureFichier.h"

#include "Erreurs.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

QString RaisonSysteme(int erreur)
{
    switch (erreur) {
    case ENOENT:
        return QStringLiteral("fichier ou dossier introuvable");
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
    case EWOULDBLOCK:
        return QString::fromUtf16(u"le fichier est déjà utilisé par un autre programme");
    case EIO:
        return QString::fromUtf16(u"erreur d'entrée-sortie");
    default:
        return QString::fromLocal8Bit(std::strerror(erreur));
    }
}

void ErreurSysteme(const QString& fichier, int erreur)
{
    throw EErreurFichier(fichier, RaisonSysteme(erreur));
}

void EcrireToutDescripteur(int descripteur, QByteArrayView octets, const QString& fichier)
{
    const char* donnees = octets.data();
    qsizetype reste = octets.size();
    while (reste > 0) {
        const ssize_t ecrits = ::write(descripteur, donnees, size_t(reste));
        if (ecrits < 0) {
            if (errno == EINTR)
                continue;
            ErreurSysteme(fichier, errno);
        }
        donnees += ecrits;
        reste -= ecrits;
    }
}

void SynchroniserDossier(const QString& dossier)
{
    const int d = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}
