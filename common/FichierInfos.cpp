#include "FichierInfos.h"

#include "CodePage1252.h"
#include "EcritureFichier.h"
#include "Erreurs.h"
#include "Fichiers.h"
#include "Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
TDemandeMotDePasse& DemandeMotDePasse()
{
    static TDemandeMotDePasse demande;
    return demande;
}

std::function<void(const QString&)>& CrochetAvantRemplacement()
{
    static std::function<void(const QString&)> crochet;
    return crochet;
}

QString RaisonErreur(const EErreur& erreur)
{
    if (const auto* fichier = dynamic_cast<const EErreurFichier*>(&erreur))
        return fichier->Raison();
    return erreur.Message();
}

bool EstLectureSeule(quint16 mode)
{
    return (mode & 0x3) == fmOpenRead;
}

bool DoitVerrouiller(quint16 mode)
{
    const quint16 partage = mode & 0xF0;
    return partage == fmShareExclusive || partage == fmShareDenyWrite || partage == 0x30;
}

QString RaisonMemoireInsuffisante()
{
    return QString::fromUtf16(u"mémoire insuffisante");
}

QString RaisonPasUnFichier()
{
    return QString::fromUtf16(u"ce n'est pas un fichier (dossier, tube ou périphérique)");
}

/// True while the opening at `descripteur` is still the file at `chemin`: a save of another opening may
/// have renamed a new file over it between our open and our lock.
bool ToujoursAuChemin(int descripteur, const QString& chemin)
{
    struct stat ouvert
    {
    };
    struct stat auChemin
    {
    };
    return ::fstat(descripteur, &ouvert) == 0 && ouvert.st_nlink > 0 &&
           ::stat(QFile::encodeName(chemin).constData(), &auChemin) == 0 && ouvert.st_dev == auChemin.st_dev &&
           ouvert.st_ino == auChemin.st_ino;
}

/// Opens the file with the class library's mode: access from the low bits; "deny write" and
/// "exclusive" sharing become an exclusive non-blocking flock, held as long as the descriptor. Only a
/// regular file opens (a named pipe never blocks the opening). A file system without locks opens the
/// file without one.
int OuvrirDescripteur(const QString& fichier, quint16 mode)
{
    const int acces = (mode & 0x3) == fmOpenWrite ? O_WRONLY : (mode & 0x3) == fmOpenReadWrite ? O_RDWR : O_RDONLY;
    const QByteArray chemin = QFile::encodeName(fichier);
    for (int essai = 0;; ++essai) {
        const int descripteur = ::open(chemin.constData(), acces | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (descripteur < 0)
            ErreurSysteme(fichier, errno);
        struct stat etat
        {
        };
        if (::fstat(descripteur, &etat) != 0 || !S_ISREG(etat.st_mode)) {
            ::close(descripteur);
            throw EErreurFichier(fichier, RaisonPasUnFichier());
        }
        ::fcntl(descripteur, F_SETFL, ::fcntl(descripteur, F_GETFL) & ~O_NONBLOCK);
        if (!DoitVerrouiller(mode))
            return descripteur;
        const TVerrou verrou = VerrouillerDescripteur(descripteur);
        const int erreur = errno;
        if (verrou == TVerrou::SansVerrou || (verrou == TVerrou::Pris && ToujoursAuChemin(descripteur, fichier)))
            return descripteur;
        ::close(descripteur);
        if (verrou == TVerrou::Pris && essai < 3)
            continue; // the lock of a file already replaced: the new one is opened again
        ErreurSysteme(fichier, verrou == TVerrou::Erreur ? erreur : EWOULDBLOCK);
    }
}

/// Writes `octets` over the held file itself: used only where the folder refuses a new file (a share
/// that grants rights on the file alone), after the backup has been tried.
void EcrireEnPlace(int descripteur, const QByteArray& octets, const QString& cible)
{
    if (::ftruncate(descripteur, 0) != 0 || ::lseek(descripteur, 0, SEEK_SET) != 0)
        ErreurSysteme(cible, errno);
    EcrireToutDescripteur(descripteur, octets, cible);
    if (::fsync(descripteur) != 0)
        ErreurSysteme(cible, errno);
}

/// Replaces `cible` by a file holding `octets`: a new file of the same folder (same permissions, owner
/// and group as far as allowed) is written, flushed to disk and renamed over the old one, so that a
/// crash or a failed write never leaves a half-written file. Returns the new file's descriptor, locked
/// before the rename when asked so that the lock never lapses. Where the folder refuses the new file
/// but `tenu` (the held file, open for writing, or -1) may be written, the content goes into it and
/// -1 is returned.
int RemplacerFichier(const QString& cible, const QByteArray& octets, bool verrouiller, int tenu)
{
    // Through a symbolic link, the file it points to is replaced, not the link.
    const QFileInfo infoCible(cible);
    const QString chemin = infoCible.isSymLink() ? infoCible.canonicalFilePath() : infoCible.absoluteFilePath();
    const QFileInfo info(chemin);
    // Leftovers of killed saves go at the first save of each folder of the run: the folder is listed
    // once, not at every save.
    static QSet<QString> dossiersNettoyes;
    if (!dossiersNettoyes.contains(info.absolutePath())) {
        SupprimerTemporairesPerimes(chemin);
        dossiersNettoyes.insert(info.absolutePath());
    }
    QByteArray modele;
    const int descripteur = CreerFichierTemporaire(chemin, modele);
    if (descripteur < 0) {
        const int erreur = errno;
        if (tenu >= 0 && (erreur == EACCES || erreur == EPERM)) {
            EcrireEnPlace(tenu, octets, cible);
            return -1;
        }
        ErreurSysteme(cible, erreur);
    }
    const QString temporaire = QFile::decodeName(modele);
    try {
        ReprendreDroitsFichier(descripteur, chemin);
        EcrireToutDescripteur(descripteur, octets, cible);
        if (::fsync(descripteur) != 0)
            ErreurSysteme(cible, errno);
        if (CrochetAvantRemplacement())
            CrochetAvantRemplacement()(temporaire);
        if (::rename(modele.constData(), QFile::encodeName(chemin).constData()) != 0)
            ErreurSysteme(cible, errno);
    } catch (...) {
        ::close(descripteur);
        ::unlink(modele.constData());
        throw;
    }
    if (!verrouiller)
        ::flock(descripteur, LOCK_UN);
    SynchroniserDossier(info.absolutePath());
    return descripteur;
}

QString DecoderTexte(QByteArrayView octets)
{
    if (octets.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(octets.sliced(3));
    if (octets.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE).decode(octets.sliced(2));
    if (octets.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE).decode(octets.sliced(2));
    return DepuisWindows1252(octets.data(), octets.size());
}
} // namespace

TDemandeMotDePasse DefinirDemandeMotDePasse(TDemandeMotDePasse demande)
{
    return std::exchange(DemandeMotDePasse(), std::move(demande));
}

std::function<void(const QString&)> DefinirCrochetAvantRemplacement(std::function<void(const QString&)> crochet)
{
    return std::exchange(CrochetAvantRemplacement(), std::move(crochet));
}

void LireDocument(QByteArrayView octets, TDocumentIni& document, qint64 limite)
{
    document.Vider();
    // The inflated bytes are freed before the lines are cut: the text alone is kept.
    QString texte = !octets.isEmpty() && octets.front() == 'x' ? DecoderTexte(DecompresserOctets(octets, limite))
                                                               : DecoderTexte(octets);
    document.DepuisTexte(std::move(texte));
}

void LireDocument(QIODevice& source, TDocumentIni& document, qint64 limite)
{
    document.Vider();
    if (!source.isSequential())
        source.seek(0);
    QByteArray octets;
    char bloc[65536];
    for (qint64 lus; (lus = source.read(bloc, sizeof bloc)) > 0;) {
        octets.append(bloc, lus);
        if (octets.size() > limite)
            throw EErreurCompression(
                QString::fromUtf16(u"Le document dépasse la taille autorisée (%1 octets).").arg(limite));
    }
    LireDocument(QByteArrayView(octets), document, limite);
}

QByteArray OctetsDocument(const TDocumentIni& document, bool compresser)
{
    const QByteArray texte = VersWindows1252(document.EnTexte());
    return compresser ? CompresserOctets(texte) : texte;
}

void EcrireDocument(const TDocumentIni& document, QIODevice& destination, bool compresser)
{
    const QByteArray octets = OctetsDocument(document, compresser);
    if (destination.write(octets) != octets.size()) {
        const auto* fichier = qobject_cast<const QFileDevice*>(&destination);
        throw EErreurFichier(fichier ? fichier->fileName() : QStringLiteral("flux"), destination.errorString());
    }
}

TFichierInfos::TFichierInfos(QObject* AOwner) : QObject(AOwner)
{
}

TFichierInfos::~TFichierInfos()
{
    FermerFichier();
}

bool TFichierInfos::FichierOuvert() const
{
    return FFicStream != nullptr;
}

void TFichierInfos::RazFichier()
{
    FFic.Vider();
}

void TFichierInfos::Tenir(int descripteur, quint16 mode, const QString& fichier)
{
    auto flux = std::make_unique<QFile>();
    const auto acces = EstLectureSeule(mode) ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    if (!flux->open(descripteur, acces, QFileDevice::AutoCloseHandle)) {
        ::close(descripteur);
        throw EErreurFichier(fichier, QStringLiteral("le fichier ne peut pas être ouvert"));
    }
    FFicStream = std::move(flux);
    FModeFichier = mode;
    FNomFichierEnCours = fichier;
}

void TFichierInfos::CreerFichier(const QString& Fichier, quint16 Mode)
{
    FermerFichier();
    QFile::remove(Fichier);
    const int nouveau = ::open(QFile::encodeName(Fichier).constData(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0666);
    if (nouveau < 0)
        ErreurSysteme(Fichier, errno);
    ::close(nouveau);
    Tenir(OuvrirDescripteur(Fichier, Mode), Mode, Fichier);
}

bool TFichierInfos::OuvrirFichier(const QString& Fichier)
{
    return OuvrirFichier(Fichier, FLectureSeule ? ModeFichierLectureSeule : ModeFichierNormal);
}

bool TFichierInfos::OuvrirFichier(const QString& Fichier, quint16 Mode)
{
    if (!QFileInfo(Fichier).isFile())
        return false;
    FermerFichier();
    Tenir(OuvrirDescripteur(Fichier, Mode), Mode, Fichier);
    try {
        LireFichier();
    } catch (...) {
        // An unreadable file is neither held nor half loaded.
        FermerFichier();
        RazFichier();
        throw;
    }
    return true;
}

void TFichierInfos::LireFichier()
{
    if (!FFicStream)
        throw EErreurFichier(QString(), QString::fromUtf16(u"aucun fichier n'est ouvert"));
    const int descripteur = FFicStream->handle();
    struct stat etat
    {
    };
    if (::fstat(descripteur, &etat) != 0)
        ErreurSysteme(FNomFichierEnCours, errno);
    if (etat.st_size > TailleMaxDecompressee)
        throw EErreurFichier(FNomFichierEnCours, QStringLiteral("le fichier est trop grand"));
    // Read straight from the descriptor, from the first byte, whatever the file stream's position.
    QByteArray octets(qsizetype(etat.st_size), Qt::Uninitialized);
    qsizetype lus = 0;
    while (lus < octets.size()) {
        const ssize_t n = ::pread(descripteur, octets.data() + lus, size_t(octets.size() - lus), off_t(lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ErreurSysteme(FNomFichierEnCours, errno);
        if (n == 0)
            break; // cut meanwhile
        lus += n;
    }
    octets.truncate(lus);
    LireDocument(QByteArrayView(octets), FFic);
}

void TFichierInfos::EcrireFichier(bool ForceZIP)
{
    if (!FFicStream)
        throw EErreurFichier(QString(), QString::fromUtf16(u"aucun fichier n'est ouvert"));
    if (EstLectureSeule(FModeFichier))
        throw EErreurFichier(FNomFichierEnCours, QStringLiteral("le fichier est ouvert en lecture seule"));
    const QByteArray octets = OctetsDocument(FFic, ForceZIP || FEcrireZIP);
    const int nouveau =
        RemplacerFichier(FNomFichierEnCours, octets, DoitVerrouiller(FModeFichier), FFicStream->handle());
    if (nouveau < 0)
        return; // written in place: the held file stays, with its lock
    const QString nom = FNomFichierEnCours;
    FFicStream.reset(); // the old file, already replaced, and its lock
    Tenir(nouveau, FModeFichier, nom);
}

void TFichierInfos::FermerFichier()
{
    if (!FFicStream)
        return;
    FNomFichierEnCours.clear();
    FFicStream.reset();
}

bool TFichierInfos::CreerFichierComplet(const QString& Fichier, bool NouveauDossier)
{
    // The held file is the one to write; "save as" onto the held file itself keeps it too.
    if (FFicStream && (!NouveauDossier || MemeFichier(Fichier, FNomFichierEnCours)))
        return false;
    if (QFileInfo::exists(Fichier) && !VerifierFichierLibre(Fichier, true))
        return false;
    FermerFichier();
    if (QFileInfo(Fichier).isFile())
        // An existing file is held as it is and replaced only once its new content is safely written.
        Tenir(OuvrirDescripteur(Fichier, ModeFichierNormal), ModeFichierNormal, Fichier);
    else
        CreerFichier(Fichier);
    return true;
}

bool TFichierInfos::EnregistrementRefuse(const QString& Fichier, bool NouveauDossier)
{
    const bool garde = FFicStream && (!NouveauDossier || MemeFichier(Fichier, FNomFichierEnCours));
    QString fichier;
    if (garde && EstLectureSeule(FModeFichier))
        fichier = FNomFichierEnCours;
    else if (!garde && VerifierFichierVerrouille(Fichier, false))
        fichier = Fichier;
    else
        return false;
    AfficherErreur(QString::fromUtf16(u"Le fichier \"%1\" est en lecture seule : vos modifications ne peuvent pas "
                                      u"être enregistrées.")
                       .arg(fichier));
    return true;
}

bool TFichierInfos::EnregistrerFichierComplet(const QString& Fichier, int ATypeFichier, bool NouveauDossier)
{
    const auto echec = [&](const QString& nom, const QString& raison) {
        AfficherErreur(
            AvecPointFinal(QString::fromUtf16(u"Le fichier \"%1\" n'a pas pu être enregistré : %2").arg(nom, raison)));
        return false;
    };
    if (const QFileInfo info(Fichier); info.exists() && !info.isFile())
        return echec(Fichier, RaisonPasUnFichier());
    if (EnregistrementRefuse(Fichier, NouveauDossier))
        return false;
    if (FSauvegarderAvantEnregistrement)
        SauvegarderFichier(Fichier, false);
    const bool existait = QFileInfo::exists(Fichier);
    const bool garde = FFicStream && (!NouveauDossier || MemeFichier(Fichier, FNomFichierEnCours));
    QString raison;
    try {
        if (!garde && !CreerFichierComplet(Fichier, NouveauDossier))
            return false; // in use: the warning has been shown
        TTraitementEnCours sablier(true);
        FTypeFichier = ATypeFichier;
        RazFichier();
        FLectureSeule = VerifierFichierVerrouille(Fichier, false);
        EcrireFichierComplet();
        EcrireFichier(false);
        return true;
    } catch (const EErreur& erreur) {
        raison = RaisonErreur(erreur);
    } catch (const std::bad_alloc&) {
        RazFichier();
        raison = RaisonMemoireInsuffisante();
    }
    const QString nom = FNomFichierEnCours.isEmpty() ? Fichier : FNomFichierEnCours;
    if (!existait && FFicStream && MemeFichier(nom, Fichier)) {
        // The empty file made for this save holds nothing: it goes.
        FermerFichier();
        QFile::remove(Fichier);
    }
    return echec(nom, raison);
}

bool TFichierInfos::OuvrirFichierComplet(const QString& Fichier, bool VerifMotDePasse)
{
    const auto echec = [&](const QString& raison) {
        FermerFichier();
        RazFichier();
        AfficherErreur(
            AvecPointFinal(QString::fromUtf16(u"Le fichier \"%1\" ne peut pas être lu : %2").arg(Fichier, raison)));
        return false;
    };
    // A folder, a named pipe or a device is said so; a missing file ends the open without a word.
    if (const QFileInfo info(Fichier); info.exists() && !info.isFile())
        return echec(RaisonPasUnFichier());
    FLectureSeule = VerifierFichierVerrouille(Fichier, true);
    if (!FLectureSeule && !VerifierFichierLibre(Fichier, true))
        return false;
    const QString extension = LireExtensionFichier(Fichier);
    if (extension.compare(FExtDossier, Qt::CaseInsensitive) == 0)
        FTypeFichier = 0;
    else if (extension.compare(FExtModele, Qt::CaseInsensitive) == 0)
        FTypeFichier = 1;
    else {
        FTypeFichier = -1;
        return false;
    }
    bool resultat = false;
    try {
        if (OuvrirFichier(Fichier)) {
            if (!VerifierVersionFichier())
                AfficherAttention(QString::fromUtf16(u"Vous ne pouvez pas utiliser ce dossier avec cette version de "
                                                     u"l'application. Vous devez mettre à jour l'application pour "
                                                     u"l'utiliser !"));
            else if (VerifMotDePasse && !VerifierMotDePasse()) {
                // cancelled: no further message
            } else if (VerifierRepriseVersionPrecedente()) {
                TTraitementEnCours sablier(true);
                LireFichierComplet();
                resultat = true;
            }
        }
    } catch (const EErreur& erreur) {
        return echec(RaisonErreur(erreur));
    } catch (const std::bad_alloc&) {
        return echec(RaisonMemoireInsuffisante());
    }
    if (!resultat)
        FermerFichier();
    return resultat;
}

bool TFichierInfos::VerifierVersionFichier()
{
    int version = 1;
    FFic.LireNombre(QStringLiteral("Param"), QStringLiteral("VersionFichier"), version, 1);
    return FVersionFichierApplication >= version;
}

bool TFichierInfos::VerifierMotDePasse()
{
    QString motDePasse;
    FFic.LireChaine(QStringLiteral("Options"), QStringLiteral("MDP"), motDePasse, QString());
    if (motDePasse.isEmpty())
        return true;
    // Without a prompt installed a protected file cannot be opened.
    return DemandeMotDePasse() && DemandeMotDePasse()(1, motDePasse, 0);
}
