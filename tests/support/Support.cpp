/*
 * Test helpers: paths for fixtures and test output, a pixel counter for rendered images, and two
 * scope guards that each save a process-wide setting, change it, and restore the saved value in
 * their destructor.
 */
#include "Support.h"

#include "DefGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <csignal>
#include <sys/resource.h>

QString CheminFixture(const QString& nom)
{
    // When VORNELLE_FIXTURES is set, it overrides the folder built into the program.
    return QDir(qEnvironmentVariable("VORNELLE_FIXTURES", QStringLiteral(VORNELLE_FIXTURES_DIR))).filePath(nom);
}

QString CheminApercu(const QString& nom)
{
    const QDir dossier(QCoreApplication::applicationDirPath() + QStringLiteral("/apercus"));
    return dossier.mkpath(QStringLiteral(".")) ? dossier.filePath(nom) : QString();
}

int CompterCouleur(const QImage& image, const QRect& zone, const QColor& couleur, int tolerance, int plafond)
{
    int nombre = 0;
    // Clipping keeps pixelColor in bounds; a zone wholly outside the image counts zero.
    const QRect r = zone.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The increment runs only on a match, so with plafond 1 the first matching pixel
            // returns 1.
            if (std::abs(c.red() - couleur.red()) <= tolerance && std::abs(c.green() - couleur.green()) <= tolerance &&
                std::abs(c.blue() - couleur.blue()) <= tolerance && ++nombre >= plafond)
                return nombre;
        }
    return nombre;
}

TRegionauxFixes::TRegionauxFixes(const TParametresRegionaux& parametres) : FAnciens(ParametresRegionaux())
{
    DefinirParametresRegionaux(parametres);
}

TRegionauxFixes::~TRegionauxFixes()
{
    DefinirParametresRegionaux(FAnciens);
}

TLimiteTailleFichier::TLimiteTailleFichier(qint64 octets)
{
    rlimit limite{};
    if (getrlimit(RLIMIT_FSIZE, &limite) != 0)
        return;
    FAncienne = qint64(limite.rlim_cur);
    // Ignored, a write past the limit returns an error instead of the signal ending the process.
    FAncienSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Set before setrlimit, so the destructor restores the signal even when the limit failed.
    FActive = true;
    limite.rlim_cur = rlim_t(octets);
    FPosee = setrlimit(RLIMIT_FSIZE, &limite) == 0;
}

TLimiteTailleFichier::~TLimiteTailleFichier()
{
    if (!FActive)
        return;
    rlimit limite{};
    getrlimit(RLIMIT_FSIZE, &limite);
    // Only the soft limit is restored; the hard limit read just above is kept.
    limite.rlim_cur = rlim_t(FAncienne);
    setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, FAncienSignal);
}

void PreparerEnvironnementTest(const char* argv0)
{
    InitialiserDefGlobal(QString::fromLocal8Bit(argv0));
    DefinirParametresRegionaux(TParametresRegionaux::Francais());
}
