#include "Demarrage.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    return ExecuterVornelle(application, QStringLiteral(VORNELLE_VERSION));
}
