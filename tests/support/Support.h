#pragma once

#include "ParametresRegionaux.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <limits>

class QImage;

/// Path of a file under tests/fixtures.
QString CheminFixture(const QString& nom);

/// Path of `nom` in apercus/ beside the test program (the folder is made), where tests leave the
/// pictures and files they produce, to be looked at; empty when the folder cannot be made.
QString CheminApercu(const QString& nom);

/// Number of pixels of the zone within `tolerance` of the colour on each channel, counting no further
/// than `plafond`.
int CompterCouleur(const QImage& image, const QRect& zone, const QColor& couleur, int tolerance = 6,
                   int plafond = std::numeric_limits<int>::max());

/// True when some pixel of the zone is close to the colour (text is drawn with smoothed edges).
inline bool ContientCouleur(const QImage& image, const QRect& zone, const QColor& couleur, int tolerance = 24)
{
    return CompterCouleur(image, zone, couleur, tolerance, 1) > 0;
}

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
