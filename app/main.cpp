#include "Demarrage.h"
#include "DialoguesFenetres.h"
#include "ParametresRegionaux.h"

#include <QApplication>
#include <QLocale>
#include <QProcessEnvironment>
#include <QTextStream>

int main(int argc, char** argv)
{
    // Without a display the application object would abort with a message in English.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString sansAffichage = VerifierAffichage(arguments, QProcessEnvironment::systemEnvironment().toStringList());
    if (!sansAffichage.isEmpty()) {
        QTextStream(stderr) << sansAffichage << Qt::endl;
        return 1;
    }

    QApplication application(argc, argv);
    // The windows paint with their own fixed colours: a desktop theme must not change the frames around them.
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Qt's own dialogs (file sizes, dates) speak the language of the program's regional settings.
    QLocale::setDefault(LocaleSysteme(QLocale::system()));
    return ExecuterVornelle(application, QStringLiteral(VORNELLE_VERSION), QCoreApplication::arguments().mid(1));
}
