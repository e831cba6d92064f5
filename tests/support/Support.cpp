#include "Support.h"

#include "DefGlobal.h"

#include <QDir>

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

void PreparerEnvironnementTest(const char* argv0)
{
    InitialiserDefGlobal(QString::fromLocal8Bit(argv0));
    DefinirParametresRegionaux(TParametresRegionaux::Francais());
}
