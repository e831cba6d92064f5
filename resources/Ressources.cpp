#include "Ressources.h"

#include <QtGlobal>

// Outside any namespace, as Qt's resource initialisation requires.
static void InitialiserRessourcesVornelle()
{
    Q_INIT_RESOURCE(vornelle);
}

void InitialiserRessources()
{
    // The resources live in a static library: naming their initialiser here links them in.
    static const bool initialisees = []() {
        InitialiserRessourcesVornelle();
        return true;
    }();
    (void)initialisees;
}

QImage ImageRessource(const QString& nom)
{
    InitialiserRessources();
    return QImage(QStringLiteral(":/images/%1.png").arg(nom));
}
