/*
 * Keeps the program-wide values and the run's private temporary folder. InitialiserDefGlobal fills
 * the values once: it first removes the stale "vornelle-XXXXXX" folders of earlier runs, then
 * creates this run's folder through LireRepertoireTemporaire. That folder holds a ".verrou" file
 * kept under an exclusive flock for the whole run, so the cleanup of other runs passes it by.
 * FinaliserDefGlobal releases that lock before the folder is removed.
 */
#include "DefGlobal.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QString RepertoireTemporaire;
QString RepertoireApplication;
QString RepertoireTravail;
QString TitreProgramme;
quint16 AnneeCourante = 0;
quint16 MoisCourant = 0;
bool ModeAdmin = false;
TIdentiteApplication IdentiteApplication;

const QString NomMois[12] = {
    QStringLiteral("Janvier"),   QStringLiteral("Février"), QStringLiteral("Mars"),     QStringLiteral("Avril"),
    QStringLiteral("Mai"),       QStringLiteral("Juin"),    QStringLiteral("Juillet"),  QStringLiteral("Août"),
    QStringLiteral("Septembre"), QStringLiteral("Octobre"), QStringLiteral("Novembre"), QStringLiteral("Décembre"),
};
const QString NomMoisAbrege[12] = {
    QStringLiteral("Jan"), QStringLiteral("Fév"), QStringLiteral("Mar"), QStringLiteral("Avr"),
    QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aoû"),
    QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Déc"),
};

namespace
{
// Only the first InitialiserDefGlobal call does any work; FinaliserDefGlobal leaves this count as
// it is.
int CompteurInitialisation = 0;

// Null until LireRepertoireTemporaire first runs. Resetting it lets QTemporaryDir remove the
// folder.
std::unique_ptr<QTemporaryDir>& DossierPrive()
{
    static std::unique_ptr<QTemporaryDir> dossier;
    return dossier;
}

/// The lock file of the run's private folder, held locked for the whole run: it tells later runs
/// that the folder is in use.
int& VerrouDossierPrive()
{
    static int descripteur = -1;
    return descripteur;
}

const QString NomVerrouDossier = QStringLiteral(".verrou");

// Closing the descriptor drops the flock; from then on another run's cleanup may take the folder.
void LibererVerrouDossierPrive()
{
    if (VerrouDossierPrive() >= 0)
        ::close(VerrouDossierPrive());
    VerrouDossierPrive() = -1;
}

/// "vornelle-" and six letters or digits: the name QTemporaryDir gives the private folders.
bool NomDossierPrive(const QString& nom)
{
    const QLatin1String prefixe("vornelle-");
    // "vornelle-a1B2c3" (9 + 6 characters) passes; "vornelle-a1B2c" fails on its length before any
    // character is checked.
    if (nom.size() != prefixe.size() + 6 || !nom.startsWith(prefixe))
        return false;
    for (qsizetype i = prefixe.size(); i < nom.size(); ++i) {
        const char16_t c = nom.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

QString AvecSeparateur(const QString& dossier)
{
    return dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
}
} // namespace

QString CalculerTitreProgramme(const QString& nomFichierProgramme)
{
    // "/opt/VORNELLE" has no "." and gives "VORNELLE", then "Vornelle"; an empty file name returns
    // empty.
    const QString nom = QFileInfo(nomFichierProgramme).fileName().section(QLatin1Char('.'), 0, 0);
    if (nom.isEmpty())
        return nom;
    return nom.left(1) + nom.mid(1).toLower();
}

QString LireRepertoireTemporaire()
{
    auto& dossier = DossierPrive();
    // The folder is made on the first call only; later calls return the same path. If it cannot be
    // made, the system's temporary folder is used instead, with no lock.
    if (!dossier) {
        dossier = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vornelle-XXXXXX"));
        if (!dossier->isValid())
            return AvecSeparateur(QDir::tempPath());
        const QByteArray verrou = QFile::encodeName(dossier->filePath(NomVerrouDossier));
        // O_NOFOLLOW refuses a link in the lock file's place; mode 0600 leaves it to this user.
        // LOCK_NB keeps the call from waiting.
        VerrouDossierPrive() = ::open(verrou.constData(), O_CREAT | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (VerrouDossierPrive() >= 0)
            ::flock(VerrouDossierPrive(), LOCK_EX | LOCK_NB);
    }
    return AvecSeparateur(dossier->path());
}

int SupprimerDossiersPrivesPerimes(const QString& base)
{
    int supprimes = 0;
    const QDir dossier(base);
    // With the 86 400 s minimum age, a folder last changed a day ago or earlier counts as old.
    const time_t vieux = std::time(nullptr) - AgeMinDossierPriveSansVerrou;
    for (const QString& nom : dossier.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (!NomDossierPrive(nom))
            continue;
        const QString chemin = dossier.filePath(nom);
        struct stat etat
        {
        };
        // Only a real folder of this user (a link is never followed), and never the one of this run.
        if (::lstat(QFile::encodeName(chemin).constData(), &etat) != 0 || !S_ISDIR(etat.st_mode) ||
            etat.st_uid != ::geteuid() ||
            (DossierPrive() &&
             QFileInfo(DossierPrive()->path()).canonicalFilePath() == QFileInfo(chemin).canonicalFilePath()))
            continue;
        const QByteArray verrou = QFile::encodeName(chemin + QLatin1Char('/') + NomVerrouDossier);
        const int d = ::open(verrou.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        bool perime;
        if (d >= 0)
            // A run in progress holds the lock; a file system without locks leaves only the age to tell.
            perime = ::flock(d, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && etat.st_mtime <= vieux);
        else
            // A folder without its lock file: one being made right now, or one of an older program.
            perime = etat.st_mtime <= vieux;
        if (perime && QDir(chemin).removeRecursively())
            ++supprimes;
        if (d >= 0)
            ::close(d);
    }
    return supprimes;
}

void InitialiserDefGlobal(const QString& cheminProgramme)
{
    if (CompteurInitialisation++ != 0)
        return;
    // Seeds std::rand from the system's random source, once per run.
    std::srand(QRandomGenerator::system()->generate());
    // The private folders that killed runs left behind go first.
    SupprimerDossiersPrivesPerimes(QDir::tempPath());
    RepertoireTemporaire = LireRepertoireTemporaire();
    RepertoireApplication = AvecSeparateur(QFileInfo(cheminProgramme).absolutePath());
    RepertoireTravail = RepertoireTemporaire;
    TitreProgramme = CalculerTitreProgramme(cheminProgramme);
    const QDate aujourdhui = QDate::currentDate();
    // Captured once: a run that passes midnight or the month's end keeps the start-up year and
    // month.
    AnneeCourante = quint16(aujourdhui.year());
    MoisCourant = quint16(aujourdhui.month());
}

void FinaliserDefGlobal()
{
    // The lock goes first; then resetting the QTemporaryDir removes the folder together with its
    // lock file.
    LibererVerrouDossierPrive();
    DossierPrive().reset();
    RepertoireTemporaire.clear();
    RepertoireApplication.clear();
    RepertoireTravail.clear();
    TitreProgramme.clear();
}
