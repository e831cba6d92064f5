#pragma once

#include "DateHeure.h"

#include <QObject>
#include <QString>

/// The running program's version facts and a few facts about the machine. Programs carry no version
/// resource on Linux: the running program's version is the application's (set at start-up from the build's
/// project version), its product and maker are the application's name and organisation. Any other file
/// has no version facts.
class TExeInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString CompanyName READ CompanyName WRITE SetCompanyName)
    Q_PROPERTY(QString FileDescription READ FileDescription WRITE SetFileDescription)
    Q_PROPERTY(QString FileVersion READ FileVersion WRITE SetFileVersion)
    Q_PROPERTY(QString InternalName READ InternalName WRITE SetInternalName)
    Q_PROPERTY(QString LegalCopyright READ LegalCopyright WRITE SetLegalCopyright)
    Q_PROPERTY(QString LegalTradeMark READ LegalTradeMark WRITE SetLegalTradeMark)
    Q_PROPERTY(QString OriginalFileName READ OriginalFileName WRITE SetOriginalFileName)
    Q_PROPERTY(QString ProductName READ ProductName WRITE SetProductName)
    Q_PROPERTY(QString ProductVersion READ ProductVersion WRITE SetProductVersion)
    Q_PROPERTY(QString Comments READ Comments WRITE SetComments)
    Q_PROPERTY(QString ComputerName READ ComputerName WRITE WriteComputerName)
    Q_PROPERTY(QString OSName READ OSName)
    Q_PROPERTY(QString WindowsDir READ WindowsDir)
    Q_PROPERTY(QString SystemDir READ SystemDir)
    Q_PROPERTY(QString TempDir READ TempDir)
    Q_PROPERTY(QString Version READ Version)

public:
    /// The text of every version fact until the program's own are read.
    static QString TexteNonCharge();

    /// Sets the ten version texts to TexteNonCharge(), then reads the running program's version facts
    /// (LoadOwnVersionInfo) and the computer's name.
    explicit TExeInfo(QObject* AOwner = nullptr);

    /// The component's own version: 16909056 (0x01020300).
    virtual quint32 ComponentVersion() const;
    /// GetVersionInfoOfApp of the running program.
    virtual void LoadOwnVersionInfo();
    /// The computer's name (at most 15 characters); empty when the system cannot give it.
    virtual QString ReadComputerName() const;
    /// Kept for callers; the machine's name is never changed by the program (that is the system
    /// administrator's), so this does nothing.
    virtual void WriteComputerName(const QString& nom);
    /// The operating system's name and version ("Debian GNU/Linux 12 (bookworm)"); "Unknown" when the
    /// system does not tell.
    virtual QString GetOperatingSystem() const;

    /// Fills the version facts from those of the named program file; nothing for a file without any
    /// (every file but the running program, or the program when no version is set).
    void GetVersionInfoOfApp(const QString& AAppName);

    QString CompanyName() const { return FCompanyName; }
    QString FileDescription() const { return FFileDescription; }
    QString FileVersion() const { return FFileVersion; }
    QString InternalName() const { return FInternalName; }
    QString LegalCopyright() const { return FLegalCopyright; }
    QString LegalTradeMark() const { return FLegalTradeMark; }
    QString OriginalFileName() const { return FOriginalFileName; }
    QString ProductName() const { return FProductName; }
    QString ProductVersion() const { return FProductVersion; }
    QString Comments() const { return FComments; }
    void SetCompanyName(const QString& texte) { FCompanyName = texte; }
    void SetFileDescription(const QString& texte) { FFileDescription = texte; }
    void SetFileVersion(const QString& texte) { FFileVersion = texte; }
    void SetInternalName(const QString& texte) { FInternalName = texte; }
    void SetLegalCopyright(const QString& texte) { FLegalCopyright = texte; }
    void SetLegalTradeMark(const QString& texte) { FLegalTradeMark = texte; }
    void SetOriginalFileName(const QString& texte) { FOriginalFileName = texte; }
    void SetProductName(const QString& texte) { FProductName = texte; }
    void SetProductVersion(const QString& texte) { FProductVersion = texte; }
    void SetComments(const QString& texte) { FComments = texte; }

    QString ComputerName() const { return ReadComputerName(); }
    QString OSName() const { return GetOperatingSystem(); }
    /// No Windows or System folder here: empty, as when the system cannot give them.
    QString WindowsDir() const { return QString(); }
    QString SystemDir() const { return QString(); }
    /// The run's temporary folder, with its trailing "/".
    QString TempDir() const;
    /// ComponentVersion as four numbers from its highest byte, joined by "." ("1.2.3.0").
    QString Version() const;

    int FileFlags() const { return FFileFlags; }
    int FileOS() const { return FFileOS; }
    int FileType() const { return FFileType; }
    /// The program file's last change; 0 before the facts are read or for a missing file.
    TDateTime FileCreation() const { return FFileCreation; }
    /// FileVersion as a number (FileVersionEnEntier); -1 when it is empty.
    int FileVersionInt() const { return FileVersionEnEntier(FFileVersion); }

    /// A version text as a number: each part between "." cut to its first two characters, a
    /// one-character part preceded by "0", the parts joined and read as one integer ("2.1.0.35" gives
    /// 2010035). -1 when the text is empty, or when the joined digits are no number or do not fit.
    static int FileVersionEnEntier(const QString& version);

private:
    QString FCompanyName;
    QString FFileDescription;
    QString FFileVersion;
    QString FInternalName;
    QString FLegalCopyright;
    QString FLegalTradeMark;
    QString FOriginalFileName;
    QString FProductName;
    QString FProductVersion;
    QString FComments;
    int FFileFlags = 0;
    int FFileOS = 0;
    int FFileType = 0;
    TDateTime FFileCreation = 0.0;
};
