#pragma once

// Opening the workbooks written by the program in the spreadsheet program a user has, LibreOffice Calc,
// and printing them to PDF: what a user would see, "###" for a number wider than its column included.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

/// Prints each workbook to a PDF of the same name in `dossierSortie` with LibreOffice, headless, with a
/// profile of its own (tests run side by side, each with its own LibreOffice) and in the French regional
/// settings given by `langue`. Empty when all went well, else what failed.
inline QString ConvertirEnPdfParLibreOffice(const QStringList& classeurs, const QString& dossierSortie,
                                            const QString& langue = QStringLiteral("fr_FR.UTF-8"))
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return QStringLiteral("soffice introuvable : scripts/install-deps.sh installe libreoffice-calc-nogui");
    QTemporaryDir profil;
    if (!profil.isValid())
        return QStringLiteral("pas de dossier temporaire pour le profil");
    QProcess processus;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("LC_ALL"), langue);
    environnement.insert(QStringLiteral("LANG"), langue);
    environnement.insert(QStringLiteral("HOME"), profil.path());
    environnement.remove(QStringLiteral("DISPLAY"));
    processus.setProcessEnvironment(environnement);
    processus.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = {
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profil.filePath(QStringLiteral("profil"))).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("--convert-to"),
        QStringLiteral("pdf"),
        QStringLiteral("--outdir"),
        dossierSortie,
    };
    arguments += classeurs;
    processus.start(soffice, arguments);
    // A first start builds the profile: slow on a loaded machine, never endless.
    if (!processus.waitForFinished(240000)) {
        processus.kill();
        processus.waitForFinished(5000);
        return QStringLiteral("LibreOffice n'a pas fini en 4 minutes");
    }
    const QString sortie = QString::fromUtf8(processus.readAll());
    if (processus.exitStatus() != QProcess::NormalExit || processus.exitCode() != 0)
        return QStringLiteral("LibreOffice a échoué (%1) : %2").arg(processus.exitCode()).arg(sortie);
    for (const QString& classeur : classeurs) {
        const QString pdf = QDir(dossierSortie).filePath(QFileInfo(classeur).completeBaseName() + QStringLiteral(".pdf"));
        if (!QFileInfo(pdf).isFile())
            return QStringLiteral("pas de PDF pour %1 : %2").arg(classeur, sortie);
    }
    return QString();
}
