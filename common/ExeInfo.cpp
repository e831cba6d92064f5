/*
 * Fills TExeInfo's version texts from the application's name, organisation and LireVersionFichier
 * instead of a version resource, and answers machine questions through the helpers of Fichiers.h.
 * Construction sets every text to the placeholder, then GetVersionInfoOfApp replaces them only
 * when a version is found, so the placeholders otherwise stay. The computer name, system name and
 * temporary folder are read again on each call.
 */
#include "ExeInfo.h"

#include "DefGlobal.h"
#include "Fichiers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>

namespace
{
constexpr int TypeFichierProgramme = 1;
} // namespace

QString TExeInfo::TexteNonCharge()
{
    return QStringLiteral("Updated at run-time");
}

TExeInfo::TExeInfo(QObject* AOwner) : QObject(AOwner)
{
    for (QString* texte : {&FCompanyName, &FFileDescription, &FFileVersion, &FInternalName, &FLegalCopyright,
                           &FLegalTradeMark, &FOriginalFileName, &FProductName, &FProductVersion, &FComments})
        *texte = TexteNonCharge();
    LoadOwnVersionInfo();
}

quint32 TExeInfo::ComponentVersion() const
{
    return 16909056;
}

void TExeInfo::LoadOwnVersionInfo()
{
    // Without a QCoreApplication the program's path cannot be asked, and the placeholders stay.
    if (QCoreApplication::instance())
        GetVersionInfoOfApp(QCoreApplication::applicationFilePath());
}

QString TExeInfo::ReadComputerName() const
{
    return LireNomOrdinateur();
}

void TExeInfo::WriteComputerName(const QString& /*nom*/)
{
}

QString TExeInfo::GetOperatingSystem() const
{
    const QString nom = QSysInfo::prettyProductName().trimmed();
    return nom.isEmpty() ? QStringLiteral("Unknown") : nom;
}

void TExeInfo::GetVersionInfoOfApp(const QString& AAppName)
{
    const QString version = LireVersionFichier(AAppName, true);
    // Without a version every fact keeps its earlier value.
    if (version.isEmpty())
        return;
    const QFileInfo programme(AAppName);
    FFileVersion = version;
    FProductVersion = version;
    FProductName = QCoreApplication::applicationName();
    FFileDescription = FProductName;
    FCompanyName = QCoreApplication::organizationName();
    FInternalName = programme.completeBaseName();
    FOriginalFileName = programme.fileName();
    // Values the program does not carry read as empty, as absent entries of a version resource do.
    FLegalCopyright.clear();
    FLegalTradeMark.clear();
    FComments.clear();
    FFileFlags = 0;
    FFileOS = 0;
    FFileType = TypeFichierProgramme;
    // The last change of the program file stands as its creation.
    FFileCreation = DateHeureEnDateTime(programme.lastModified());
}

QString TExeInfo::TempDir() const
{
    return LireRepertoireTemporaire();
}

QString TExeInfo::Version() const
{
    const quint32 v = ComponentVersion();
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

int TExeInfo::FileVersionEnEntier(const QString& version)
{
    if (version.isEmpty())
        return -1;
    QString chiffres;
    for (const QString& partie : version.split(QLatin1Char('.'))) {
        const QString debut = partie.left(2);
        chiffres += debut.size() == 1 ? QLatin1Char('0') + debut : debut;
    }
    // Checked before toInt, which would also accept a sign or blanks; twelve digits or more
    // overflow an int and give -1.
    const bool chiffresSeuls =
        !chiffres.isEmpty() && std::all_of(chiffres.cbegin(), chiffres.cend(), [](QChar c) { return c.isDigit(); });
    bool ok = false;
    const int valeur = chiffresSeuls ? chiffres.toInt(&ok) : 0;
    return ok ? valeur : -1;
}
