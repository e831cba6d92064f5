#include "DefGlobal.h"
#include "DialoguesFenetres.h"
#include "MotDePasse.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(VORNELLE_VERSION));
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
