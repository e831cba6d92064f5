// The real program's start for bench_BenchDemarrage: the same start-up as app/main.cpp without the
// splash window; prints one line once the main window has been painted, then closes it.

#include "Demarrage.h"
#include "FicheApp.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TOptionsDemarrage options;
    options.Logo = false;
    options.ApresPremierAffichage = [](TFicheApp&) {
        QTextStream(stdout) << "affichee" << Qt::endl;
        QCoreApplication::exit(0);
    };
    return ExecuterVornelle(application, QStringLiteral(VORNELLE_VERSION), QCoreApplication::arguments().mid(1),
                            options);
}
