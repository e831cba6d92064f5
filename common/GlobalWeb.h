#pragma once

#include "PropertiesTools.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <utility>

class QIODevice;
class QNetworkAccessManager;
class QNetworkCookieJar;
class QNetworkProxy;
class QTimer;

// The program's only HTTP access. TWeb is a blocking client: a request runs an event loop of its own
// until the reply ends, so that windows keep repainting and answering meanwhile. Every outcome ends in a
// TWebResponse (never an exception): the HTTP status and its French text, -1 when no connection was
// made, 1000 before Init.
//
// Safe by construction: only https addresses leave the machine (plain http is for the loopback
// interface alone), a redirect never goes to a less safe address, every request has a connection and a
// transfer time-out and asks the server to close the connection, a reply's size is bounded. Each client
// owns its transport objects (access manager, cookie store); the proxy is shared by every client: the
// last Init sets it for all. A client belongs to the thread that made it, and outlives its requests: it
// is not destroyed by a slot that runs while one of its requests waits.

/// A reply, or the reason there is none.
struct TWebResponse
{
    /// The HTTP status of the reply, -1 (no connection) or 1000 (client not initialised).
    int StatusCode = -1;
    QString StatusMessage;
    /// The reply's text, one entry per line; after failed attempts, one line "Erreur : ..." per attempt.
    TEscapedStringList Body;
    /// The reply's header lines, "Name: value".
    QStringList Headers;
    /// The reply's bytes exactly as received (decompressed); empty unless the request succeeded.
    QByteArray Contenu;
};

/// Text fields of a multipart form, sent in the order they were added.
class TFormulaireMultipart
{
public:
    void AjouterChamp(const QString& nom, const QString& valeur) { FChamps.append({nom, valeur}); }
    const QList<std::pair<QString, QString>>& Champs() const { return FChamps; }

private:
    QList<std::pair<QString, QString>> FChamps;
};

/// Tells whether a host name resolves. None is installed in the program (the network layer resolves);
/// tests install one, so that an unknown host never needs a name server.
using TResolveurNoms = std::function<bool(const QString& hote)>;
/// Installs the resolver (an empty one removes it) and returns the previous one.
TResolveurNoms DefinirResolveurNoms(TResolveurNoms resolveur);

/// Delays of a client, in milliseconds.
struct TDelaisWeb
{
    int Connexion = 30000; ///< until the request is sent
    int Transfert = 30000; ///< then without any data coming or going
};

/// Called while a download runs: bytes received, total size (-1 while unknown).
using TProgressionWeb = std::function<void(qint64 position, qint64 taille)>;

class TWeb : public QObject
{
    Q_OBJECT

public:
    /// Sets NoConnection true and ProxyAuthAsked false; the client answers 1000 until Init.
    explicit TWeb(QObject* parent = nullptr);
    ~TWeb() override;
    TWeb(const TWeb&) = delete;
    TWeb& operator=(const TWeb&) = delete;

    /// The application's identity in the user agent ("Orvask/VRN 1.2.0.15": taken the first time and
    /// whenever the code changes) and the shared proxy (set again at every call): `ProxyAddr` empty takes
    /// the system's proxy; "server:port" that proxy (port 80 when it is no number); without ":" no proxy.
    void Init(const QString& WebApp, const QString& Version, const QString& ProxyAddr, const QString& ProxyUser,
              const QString& ProxyPwd);
    /// Sets this client's proxy for a request to `destination`; true when one is used.
    virtual bool ApplyProxy(const QUrl& destination);
    /// `url`, then "?" and `parametres` when there are any.
    virtual QString BuildUrl(const QString& url, const QByteArray& parametres) const;
    /// Credentials for a server that asks for them (given only to the host of the request).
    virtual void SetCredential(const QString& username, const QString& password);

    TWebResponse Get(const QString& Url, const QByteArray& params = {});
    /// Posts a multipart form.
    TWebResponse Post(const QString& Url, const TFormulaireMultipart& Params, const QByteArray& UrlParams);
    /// Posts "name=value" lines as "application/x-www-form-urlencoded".
    TWebResponse Post(const QString& Url, const QStringList& TextParams, const QByteArray& urlParams);
    /// Gets `Url` into `destination` (written from its current position; rewound before a new attempt),
    /// refusing a reply larger than `tailleMaximale` bytes. The response holds no body bytes.
    TWebResponse Telecharger(const QString& Url, QIODevice& destination, qint64 tailleMaximale,
                             const TProgressionWeb& progression = {});

    bool Initialized() const { return FInitialized; }
    QString WebAppName() const { return FWebAppName; }
    QString WebAppVersion() const { return FWebAppVersion; }
    QString UserAgent() const { return FUserAgent; }

    void DefinirDelais(const TDelaisWeb& delais) { FDelais = delais; }
    TDelaisWeb Delais() const { return FDelais; }
    /// Largest reply kept in memory (8 MiB by default).
    void DefinirTailleMaximaleReponse(qint64 octets) { FTailleMaximale = octets; }
    /// Whether a proxy asking for credentials is reported to the user (true by default).
    void DefinirAvertissementProxy(bool avertir) { FAvertirProxy = avertir; }
    bool AvertissementProxy() const { return FAvertirProxy; }

protected:
    struct TEnvoi;
    struct TSaut;
    struct TTentative;

    /// One request with its retries after a graceful close, ended in a response.
    TWebResponse Executer(TEnvoi& envoi);
    /// One attempt on `envoi`'s access manager, redirects included.
    TTentative Tenter(TEnvoi& envoi);
    /// One request to one address; the address it redirects to, if any.
    QUrl Envoyer(TEnvoi& envoi, const QUrl& adresse, const TSaut& saut, bool parProxy, TTentative& essai);
    QNetworkAccessManager* NouveauGestionnaire();
    void AppliquerProxy(QNetworkAccessManager* gestionnaire, const QUrl& destination, bool& utilise);

    QNetworkAccessManager* HTTP = nullptr;
    QNetworkCookieJar* FCookies = nullptr;
    bool FInitialized = false;
    QString FWebAppName;
    QString FWebAppVersion;
    QString FUserAgent;
    TDelaisWeb FDelais;
    qint64 FTailleMaximale = 8 * 1024 * 1024;
    bool FAvertirProxy = true;
    QString FUtilisateur;
    QString FMotDePasse;
};

/// The client of the REST services: "https://" + host + "/rest/" + application + "/v" + major version +
/// "/" + resource. A host written with its scheme ("http://127.0.0.1:8080") keeps it.
class TRest : public TWeb
{
    Q_OBJECT

public:
    explicit TRest(QObject* parent = nullptr);
    ~TRest() override;

    /// Sets the host in every case; the identity and proxy (Init) only when not initialised yet or when
    /// the application code changes.
    void InitRest(const QString& Host, const QString& WebApp, const QString& Version, const QString& ProxyAddr,
                  const QString& ProxyUser, const QString& ProxyPwd);
    /// Makes the next InitRest apply all its arguments.
    void ReInit() { FInitialized = false; }
    bool ApplyProxy(const QUrl& destination) override;
    QString BuildUrl(const QString& resource, const QByteArray& parametres) const override;
    /// A HEAD request on "keepAlive": 200 when the service answers.
    TWebResponse isOnline();
    QString Host() const { return FHost; }

private slots:
    /// The keep-alive request without a response: success clears NoConnection, an unknown host sets it.
    void onKeepAliveTimer();

private:
    /// The "keepAlive" HEAD request, on its own request object, with a short read time-out.
    TEnvoi EnvoiKeepAlive();

    QNetworkAccessManager* HTTPKeepAlive = nullptr;
    QTimer* FKeepAliveTimer = nullptr;
    QString FHost;
};

/// The last request did not reach its host (true after every construction of a client).
extern bool NoConnection;
/// A proxy asked for credentials during a request.
extern bool ProxyAuthAsked;

/// The shared clients, made on first use and freed when the application object goes.
TWeb* GetWeb();
TRest* GetRestInstance();

/// The shared proxy: "server:port" (":80" when none), and its parts.
QString GetProxyAddress();
QString GetProxyServer();
QString GetProxyPort();
QString GetProxyUser();
QString GetProxyPassword();

/// The system's proxy for requests of `schema` ("https_proxy" for https, "http_proxy" for http, as
/// "[scheme://][user:password@]host[:port]"); false when none is set or the text is not usable.
bool GetSystemProxy(const QString& schema, QString& serveur, int& port, QString& utilisateur, QString& motPasse);
/// A system proxy text cut down to "host:port" (port 80 when not given); empty when not usable.
QString StripProxyScheme(const QString& texte);
/// Whether `hote` is listed in no_proxy ("*", names matching themselves and their sub-domains).
bool HoteSansProxy(const QString& hote);

/// The French text of a status code, or `texte` (the reply's own) for a code that has none.
QString StatusText(int code, const QString& texte);
/// Percent-encoding of a query value: UTF-8, every byte outside printable ASCII and the characters
/// `"#%&*+<=>[\]^`{|}` encoded as "%XX" (upper-case hexadecimal).
QString EncodeUrlParam(const QString& texte);
/// Empties the response's body.
void FreeWebResponse(TWebResponse& reponse);

/// Whether a request may go to `adresse`: https, or http to the loopback interface.
bool AdresseWebSure(const QUrl& adresse);
