#include "Support.h"

#include "DefGlobal.h"

#include <QDir>

#include <csignal>
#include <sys/resource.h>

QString CheminFixture(const QString& nom)
{
    return QDir(qEnvironmentVariable("VORNELLE_FIXTURES", QStringLiteral(VORNELLE_FIXTURES_DIR))).filePath(nom);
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
    FAncienSignal = std::signal(SIGXFSZ, SIG_IGN);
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
    limite.rlim_cur = rlim_t(FAncienne);
    setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, FAncienSignal);
}

void PreparerEnvironnementTest(const char* argv0)
{
    InitialiserDefGlobal(QString::fromLocal8Bit(argv0));
    DefinirParametresRegionaux(TParametresRegionaux::Francais());
}
