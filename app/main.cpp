#include "DefGlobal.h"
#include "DialoguesFenetres.h"
#include "MotDePasse.h"

#include <QApplication>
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
    QCoreApplication::setApplicationVersion(QStringLiteral(VORNELLE_VERSION));
    InstallerTraductionQt();
    InitialiserDialoguesFenetres();
    InstallerDemandeMotDePasse();
    InitialiserDefGlobal(QCoreApplication::applicationFilePath());
    QApplication::setApplicationName(QStringLiteral("Vornelle"));
    IdentiteApplication.NomApplication = QStringLiteral("Vornelle");
    IdentiteApplication.CodeApplication = QStringLiteral("vrn");
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]).compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) == 0)
            ModeAdmin = true;
    QTextStream(stdout) << QStringLiteral("Vornelle : la fenêtre principale n'est pas encore construite ; "
                                          "les bibliothèques et les tests le sont.\n");
    FinaliserDefGlobal();
    return 0;
}
