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

/// Limits the size of the files this process writes, for one scope, as a full disk would: a write
/// past the limit fails with EFBIG (root ignores permissions, not this). SIGXFSZ is ignored meanwhile.
class TLimiteTailleFichier
{
public:
    explicit TLimiteTailleFichier(qint64 octets);
    ~TLimiteTailleFichier();
    TLimiteTailleFichier(const TLimiteTailleFichier&) = delete;
    TLimiteTailleFichier& operator=(const TLimiteTailleFichier&) = delete;
    /// False when the limit could not be set.
    bool Posee() const { return FPosee; }

private:
    qint64 FAncienne = 0;
    void (*FAncienSignal)(int) = nullptr;
    bool FActive = false;
    bool FPosee = false;
};

/// Common start of every test program: program-wide values, French regional settings.
void PreparerEnvironnementTest(const char* argv0);
