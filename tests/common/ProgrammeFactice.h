#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A program that stands in for a desktop tool (the mail program, the MIME query): it records the
// arguments it was given, prints a fixed text, may wait a while, then ends with a fixed exit code.
class TProgrammeFactice
{
public:
    struct TConduite
    {
        int CodeSortie = 0;
        QByteArray Sortie;
        int AttenteSecondes = 0;
    };

    explicit TProgrammeFactice(const TConduite& conduite)
    {
        QFile sortie(FDossier.filePath(QStringLiteral("sortie")));
        sortie.open(QIODevice::WriteOnly);
        sortie.write(conduite.Sortie);
        sortie.close();
        const QByteArray dossier = QFile::encodeName(FDossier.path());
        QFile script(Chemin());
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n"
                     "for a in \"$@\"; do printf '%s\\000' \"$a\"; done > '" +
                     dossier + "/appel.tmp'\nmv '" + dossier + "/appel.tmp' '" + dossier + "/appel'\ncat '" + dossier +
                     "/sortie'\nsleep " + QByteArray::number(conduite.AttenteSecondes) + "\ntouch '" + dossier +
                     "/fini'\nexit " + QByteArray::number(conduite.CodeSortie) + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Chemin() const { return FDossier.filePath(QStringLiteral("programme")); }
    bool Appele() const { return QFile::exists(FDossier.filePath(QStringLiteral("appel"))); }
    /// True once the program has run to its end.
    bool Fini() const { return QFile::exists(FDossier.filePath(QStringLiteral("fini"))); }
    /// The arguments of the last call, in order.
    QStringList Arguments() const
    {
        QFile appel(FDossier.filePath(QStringLiteral("appel")));
        if (!appel.open(QIODevice::ReadOnly))
            return {QStringLiteral("<pas appelé>")};
        QStringList arguments;
        for (const QByteArray& argument : appel.readAll().split('\0'))
            arguments << QString::fromUtf8(argument);
        arguments.removeLast(); // each argument ends with a NUL
        return arguments;
    }

private:
    QTemporaryDir FDossier;
};
