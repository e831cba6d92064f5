#pragma once

#include <QImage>
#include <QString>

/// Makes the program's pictures (resources/vornelle.qrc) readable under ":/images/". Called by
/// ImageRessource; a program that reads the resources by their path calls it once at start.
void InitialiserRessources();

/// The picture images/`nom`.png of the resources ("valider", "annuler", "logo"...); a null image when
/// there is none.
QImage ImageRessource(const QString& nom);
