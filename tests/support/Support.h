#pragma once

#include "ParametresRegionaux.h"

#include <QString>

/// Path of a file under tests/fixtures.
QString CheminFixture(const QString& nom);

/// Pins the regional settings for one scope and puts the previous ones back at its end.
class TRegionauxFixes
{
public:
    explicit TRegionauxFixes(const TParametresRegionaux& parametres);
    ~TRegionauxFixes();
    TRegionauxFixes(const TRegionauxFixes&) = delete;
    TRegionauxFixes& operator=(const TRegionauxFixes&) = delete;

private:
    TParametresRegionaux FAnciens;
};

/// Common start of every test program: program-wide values, French regional settings.
void PreparerEnvironnementTest(const char* argv0);
