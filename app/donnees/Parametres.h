#pragma once

#include <QString>

// The application's own settings (not those of an expense file): the folders of the file dialogs, the
// update-check dates and switches, the statistics switch and the hosts of the two web services, the proxy
// of the web requests and the recent files. They live in "Vornelle.ini" in the user's configuration
// folder, readable by the user alone, read into InfosGen when the main window is created and written back
// when it is destroyed.
//
// Keys: "Repertoire": "Install" (read, never written), "Fichier"; "MiseAJour": "DateDernier",
// "DateVerifVersion", "RappelDateVerifVersion", "VerifVersionDispo", "AutoriserMAJ", "AutoriserStats" (read,
// never written), "ServeurStats", "ServeurMiseAJour", "ProxyServeur", "ProxyUtilisateur", "ProxyMDP" (the
// password scrambled; an older plain "ProxyMotPasse" is read, then deleted at the next save); "Fichier":
// "UtiliserHistorique", "Liste" (the recent files as one comma list, read whole: it is cut to five only
// when a file is added). Booleans are "1" or "0" (any other whole number is true), dates are in the
// user's short date form with a four-digit year; a value that does not read gives the key's default.

/// The proxy of the web requests as the settings file keeps it.
struct StructParametresProxy
{
    QString Adresse; ///< "serveur:port"; empty: the system's proxy; without ":": no proxy at all
    QString Utilisateur;
    QString MotPasse; ///< in clear in memory; scrambled in the file

    friend bool operator==(const StructParametresProxy&, const StructParametresProxy&) = default;
};

/// The settings file: "Vornelle.ini" in the user's configuration folder of the application (which follows
/// the organisation and application names: the program sets them before the settings are read).
QString NomFichierParametres();
/// The folder first proposed by the file dialogs: "Vornelle" in the user's documents folder.
QString RepertoireDocumentsDefaut();

/// Reads the settings file into InfosGen and hands the proxy to the web client. A missing or unreadable
/// file, or a missing key, gives the defaults.
void ChargerParametres();
void ChargerParametres(const QString& nomFichier);
/// Writes InfosGen and the web client's proxy to the settings file, keeping the keys it does not write.
/// The file is created readable and writable by the user alone. When it cannot be written, a warning names
/// the file and the result is false.
bool EnregistrerParametres();
bool EnregistrerParametres(const QString& nomFichier);

/// Where the settings meet the shared web client: ChargerParametres gives it (TWeb::Init) the application
/// code, the program's full version and the proxy read from the file; EnregistrerParametres writes back the
/// proxy that the client holds then. An empty address takes the system's proxy, and is written back as
/// that proxy's "server:port", or ":80" when there is none: from then on the system's is not read again.
void InitialiserClientWeb(const StructParametresProxy& proxy);
/// The proxy as the web client holds it now: its address as "server:port", its user and password.
StructParametresProxy LireProxyClientWeb();
