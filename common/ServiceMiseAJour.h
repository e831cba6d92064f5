#pragma once

#include "ControleMiseAJour.h"
#include "DateHeure.h"

#include "GlobalWeb.h"

#include <QByteArray>
#include <QString>

#include <functional>

/// Codes of the status event (OnStatus).
inline constexpr int StatutConnexion = 1;       ///< the control file is being read
inline constexpr int StatutErreur = 2;          ///< a failure; its text is the reason
inline constexpr int StatutTelechargement = 3;  ///< the package is being downloaded
inline constexpr int StatutDerniereVersion = 4; ///< nothing newer is published
inline constexpr int StatutInstallation = 5;    ///< the package is handed to the system's installer

/// The update service: reads the signed control file at `URL`, tells whether it names a newer version
/// than the one installed, and brings it: downloads the package into the user's cache folder, refuses it
/// unless its size and SHA-256 are those the signed file announces, and hands the verified package to the
/// system, whose package installer takes it. Nothing downloaded is run or unpacked by the program.
///
/// A version is newer when its date is after `CurrentDateCheck` (the date of the last update) and its
/// number is above the running program's, so that an older signed control file served again never
/// brings a program back to an older version. Requests go through the shared web client and its proxy.
/// Each step raises the event of its kind; failures end in OnStatus(StatutErreur) with the reason.
class TServiceMiseAJour
{
public:
    enum TNouvelleVersion
    {
        Disponible,
        AucuneNouvelle,
        Echec, ///< the control file could not be read or was refused; `Erreur` says why
    };

    /// Settings taken from the program: its version and code, the built key, the user's cache folder
    /// and data folder, the shared web client.
    TServiceMiseAJour();

    QString URL; ///< address of the control file
    /// Date of the version installed by the last update; 0 when none was.
    TDateTime CurrentDateCheck = 0;
    /// The steps are appended to `FichierJournal`.
    bool Logging = false;
    QString FichierJournal;           ///< "WUPDATE.LOG" in the user's data folder
    QString RepertoireTelechargement; ///< "MiseAJour" in the user's cache folder, created for the user alone
    QString VersionActuelle;          ///< the running program's complete version
    QString Application;              ///< the code the control file must name
    QByteArray ClePublique;
    /// Whether a proxy asking for credentials is told to the user (not during the start-up check).
    bool AvertirProxy = true;
    TWeb* Web = nullptr;
    /// Hands the package to the system (ExecuterFichier by default); a result above 32 means done.
    std::function<int(const QString& fichier)> Installateur;

    /// Results: the date of the version published, the control file read, the package handed over, and
    /// the reason of the last failure.
    TDateTime NewVersionDate = 0;
    TControleMiseAJour Controle;
    QString PaquetInstalle;
    QString Erreur;

    /// Why no update can be made (no host, no key built into the program); empty when one can.
    QString RaisonIndisponible() const;
    /// Reads and checks the control file; Disponible when it names a newer version.
    TNouvelleVersion NewVersionAvailable();
    /// The whole update: control file, download, checks, hand-off. True when the package was handed
    /// over or nothing newer is published (OnStatus(StatutDerniereVersion) then); false on a failure.
    bool DoUpdate();

    std::function<void(const QString& texte, int statut, int erreur)> OnStatus;
    std::function<void()> OnBeforeFileDownload;
    /// Bytes received so far and the package's announced size.
    std::function<void(qint64 position, qint64 taille)> OnFileProgress;
    /// The verified package was handed to the system (PaquetInstalle): the program is to be started
    /// again once the installer is done.
    std::function<void()> OnAppRestart;
    std::function<void()> OnSuccess;

private:
    /// A download through the web client, the proxy's warning as asked; a failure's lines go to the log.
    TWebResponse Recevoir(const QString& adresse, QIODevice& destination, qint64 tailleMaximale,
                          const TProgressionWeb& progression = {});
    TNouvelleVersion LireControle();
    bool Telecharger(QString& chemin);
    bool Echouer(const QString& texte, int erreur = 0);
    void Statut(const QString& texte, int statut, int erreur = 0);
    void Journal(const QString& texte) const;
};

/// The next new-version check: `jours` days after `date`, or after today when that falls on today or
/// before (a check date long past would otherwise bring the question back at every start).
TDateTime ProchaineVerificationVersion(TDateTime date, qint32 jours);
