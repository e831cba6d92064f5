/*
 * Implements an HTTP client on top of Qt's network classes: TWeb sends GET requests, text or
 * multipart POST requests and downloads, while TRest builds REST addresses under one host and
 * sends HEAD keepAlive probes. Every public call fills a TEnvoi and goes through Executer, which
 * retries only when the server closed the connection without replying; each attempt (Tenter)
 * follows redirects itself and checks every target first, and each hop (Envoyer) runs one
 * QNetworkReply in a local event loop under timeouts and a size limit. The proxy settings, the
 * NoConnection and ProxyAuthAsked flags, the name resolver and the two lazily created clients are
 * file-level state shared by every client. Init must have run first; until then, calls answer with
 * status 1000.
 */
#include "GlobalWeb.h"

#include "CodePage1252.h"
#include "Messages.h"

#include <QAuthenticator>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDevice>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <memory>

// Shared by every client. Set false by a successful attempt in Executer or by any reply that came
// straight from the host. Set true when the host is not found. Executer reads it to turn a code
// that has no text of its own into -1.
bool NoConnection = true;
// Set by any manager's proxyAuthenticationRequired signal and by a 407 error. Executer clears it
// for the length of a call, so the warning reflects only that call, then ORs the earlier value
// back in.
bool ProxyAuthAsked = false;

namespace
{
// The proxy shared by every client. `WebProxySysteme`: the values came from the environment, so each
// request takes the proxy of its own scheme there.
QString WebProxyServer;
// 80 is also what LirePort and AnalyserProxySysteme fall back to when no usable port is given.
int WebProxyPort = 80;
QString WebProxyUser;
QString WebProxyPassword;
bool WebProxySysteme = false;

// Optional check called with a host name before a direct request to a name (not an IP literal). An
// empty function skips the check. A false result makes the attempt report HoteIntrouvable.
TResolveurNoms ResolveurNoms;

// Created by the first GetWeb or GetRestInstance call and destroyed by LibererClientsWeb when the
// application object goes away.
std::unique_ptr<TWeb> WebInstance;
std::unique_ptr<TRest> RestInstance;

// Attempts per call. A new attempt follows only a connection the server closed without replying.
constexpr int TentativesMaximum = 3;
// Redirects followed per attempt. The redirect checked while the hop counter is 10 (the eleventh)
// is refused.
constexpr int RedirectionsMaximum = 10;
// Upper bound, in milliseconds, on the transfer delay of a keepAlive probe.
constexpr int DelaiLectureKeepAlive = 1000;

const char* const TexteNonInitialise = "Bibliothèque non initialisée";
// On each reply: the host the request was made for, and whether it was given the credentials.
const char* const ProprieteHote = "vornelle_hote";
const char* const ProprieteIdentifie = "vornelle_identifie";

// Deletes the REST client first, then the plain one. Both are unique_ptr, so a later GetWeb simply
// creates a new one.
void LibererClientsWeb()
{
    RestInstance.reset();
    WebInstance.reset();
}

// qAddPostRoutine needs an application object. Without one nothing is registered and the flag
// stays false, so a later creation can still register.
void LibererALaFin()
{
    static bool inscrit = false;
    if (!inscrit && QCoreApplication::instance()) {
        qAddPostRoutine(LibererClientsWeb);
        inscrit = true;
    }
}

// An IP literal counts by address (127.x.x.x, ::1). A name counts only if it is "localhost" in any
// case, so "LocalHost" matches but "a.localhost" does not.
bool EstBouclage(const QString& hote)
{
    QHostAddress adresse;
    if (adresse.setAddress(hote))
        return adresse.isLoopback();
    return hote.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

// True for an IPv4 or IPv6 literal. Used to skip the name resolver and suffix matching of no_proxy
// entries.
bool EstAdresseIP(const QString& hote)
{
    return QHostAddress().setAddress(hote);
}

// A redirect keeps the request at least as safe: never from https to http, never from a remote host
// to this machine.
bool RedirectionSure(const QUrl& depuis, const QUrl& vers)
{
    if (!AdresseWebSure(vers))
        return false;
    if (depuis.scheme() == QLatin1String("https") && vers.scheme() != QLatin1String("https"))
        return false;
    return EstBouclage(depuis.host()) || !EstBouclage(vers.host());
}

// The port of a proxy address: a number from 1 to 65535, else 80.
int LirePort(QStringView texte)
{
    // For example, " 8080 " gives 8080, while "0", "70000" or "abc" give 80.
    bool ok = false;
    const int port = texte.trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 80;
}

struct TProxySysteme
{
    QString Serveur;
    int Port = 80;
    QString Utilisateur;
    QString MotPasse;
};

bool AnalyserProxySysteme(const QString& texte, TProxySysteme& proxy)
{
    const QString brut = texte.trimmed();
    if (brut.isEmpty())
        return false;
    const QUrl adresse(brut.contains(QLatin1String("://")) ? brut : QStringLiteral("http://") + brut);
    if (!adresse.isValid() || adresse.host().isEmpty())
        return false;
    proxy.Serveur = adresse.host();
    proxy.Port = adresse.port(80);
    // An explicit port of 0 is refused rather than used.
    if (proxy.Port <= 0)
        return false;
    proxy.Utilisateur = adresse.userName();
    proxy.MotPasse = adresse.password();
    return true;
}

// The lower-case name is read first. The upper-case name is read only when that one is unset or
// empty and a name is given.
QString VariableEnvironnement(const char* minuscule, const char* majuscule)
{
    QString valeur = qEnvironmentVariable(minuscule);
    if (valeur.isEmpty() && majuscule)
        valeur = qEnvironmentVariable(majuscule);
    return valeur;
}

// The text of a reply: UTF-8 when it says so, or names no charset and reads as UTF-8; else the Western
// code page (Latin-1 and Windows-1252 replies, and bytes that are no UTF-8).
QString DecoderTexte(const QByteArray& octets, const QByteArray& typeContenu)
{
    QByteArray charset;
    // toLower keeps byte positions, so `position` is also valid in the original text. Then 8 is
    // the length of "charset=". For example, `text/html; charset="UTF-8"; x=y` yields utf-8.
    const qsizetype position = typeContenu.toLower().indexOf("charset=");
    if (position >= 0) {
        charset = typeContenu.mid(position + 8).toLower();
        const qsizetype fin = charset.indexOf(';');
        if (fin >= 0)
            charset.truncate(fin);
        charset = charset.trimmed();
        if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
            charset = charset.mid(1, charset.size() - 2);
    }
    if (charset == "utf-8" || charset == "utf8")
        return QString::fromUtf8(octets);
    const bool occidental = charset == "iso-8859-1" || charset == "latin1" || charset == "windows-1252" ||
                            charset == "cp1252" || charset == "us-ascii";
    // An unknown or missing charset is first tried as strict UTF-8. Any invalid sequence sends the
    // whole reply to the Windows-1252 decoding.
    if (!occidental) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString texte = utf8.decode(octets);
        if (!utf8.hasError())
            return texte;
    }
    return DepuisWindows1252(octets);
}

// A field name as the Content-Disposition header of its part can carry it.
QString PartieFormulaire(const QString& texte)
{
    // A quote becomes %22, and CR and LF are dropped, so a name can neither close the quoted value
    // nor start a new header line. For example, a"b becomes a%22b.
    QString nom = texte;
    nom.replace(u'"', QLatin1String("%22"));
    nom.remove(u'\r');
    nom.remove(u'\n');
    return nom;
}
} // namespace

// --- One request --------------------------------------------------------------------------------------

struct TWeb::TEnvoi
{
    // Changed to "POST" by the Post overloads and to "HEAD" by keepAlive probes.
    QByteArray Methode = "GET";
    QString Url;
    // Already encoded query, appended to the address by BuildUrl.
    QByteArray Parametres;
    // Urlencoded body of a text POST. It is sent only while the hop still carries a body.
    QByteArray Corps;
    QByteArray TypeContenu;
    // Caller's form, not owned. It must outlive the call.
    const TFormulaireMultipart* Formulaire = nullptr;
    // When set, a 2xx body is written here instead of into TTentative::Contenu, and the device is
    // rewound to DepartDestination on failure.
    QIODevice* Destination = nullptr;
    qint64 DepartDestination = 0;
    // Zero or below means the client's FTailleMaximale, filled in by Executer.
    qint64 TailleMaximale = 0;
    TProgressionWeb Progression;
    // Null means the client's HTTP manager. keepAlive probes use HTTPKeepAlive.
    QNetworkAccessManager* Gestionnaire = nullptr;
    TDelaisWeb Delais;
};

struct TWeb::TSaut
{
    // Method of the current hop. It becomes GET after a 303, or after a 301/302 following a POST.
    QByteArray Methode;
    bool AvecCorps = false;
    // Host of the first address. authenticationRequired gives credentials only to this host.
    QString HoteInitial;
};

struct TWeb::TTentative
{
    bool Reussie = false;
    bool FermeeProprement = false; // the server closed the connection without a reply
    bool HoteIntrouvable = false;
    bool ReponseDirecte = false; // the host itself answered (no proxy between)
    // Stays -1 when no HTTP status arrived (network error, refused address). A 2xx status is also
    // reset to -1 when the transfer failed.
    int Code = -1;
    QString TexteReponse;
    QString MessageErreur;
    QStringList EnTetes;
    QByteArray Contenu;
    QByteArray TypeContenu;
};

// Swaps the resolver and returns the previous one, so a caller can put it back.
TResolveurNoms DefinirResolveurNoms(TResolveurNoms resolveur)
{
    TResolveurNoms precedent = std::move(ResolveurNoms);
    ResolveurNoms = std::move(resolveur);
    return precedent;
}

// Constructing any client resets the two global flags, even if another client set them.
TWeb::TWeb(QObject* parent) : QObject(parent), FUserAgent(QStringLiteral("Orvask/"))
{
    NoConnection = true;
    ProxyAuthAsked = false;
    FCookies = new QNetworkCookieJar(this);
    HTTP = NouveauGestionnaire();
}

TWeb::~TWeb() = default;

// The proxy is off until AppliquerProxy sets it for each request. The manual redirect policy makes
// Tenter see every 3xx reply.
QNetworkAccessManager* TWeb::NouveauGestionnaire()
{
    auto* gestionnaire = new QNetworkAccessManager(this);
    // Several managers of one client share its cookie store, which the client keeps owning.
    gestionnaire->setCookieJar(FCookies);
    // setCookieJar reparents the jar to the manager. Parenting it back to the client keeps the jar
    // alive for the other managers if this one is deleted.
    FCookies->setParent(this);
    gestionnaire->setProxy(QNetworkProxy::NoProxy);
    gestionnaire->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Only records the request. Proxy credentials travel in the QNetworkProxy set by
    // AppliquerProxy.
    connect(gestionnaire, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            [](const QNetworkProxy&, QAuthenticator*) { ProxyAuthAsked = true; });
    connect(gestionnaire, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* reponse, QAuthenticator* authentification) {
                // Given once, and only to the host the request was made for (not to a redirect's).
                if (FUtilisateur.isEmpty() && FMotDePasse.isEmpty())
                    return;
                // Once the flag is set on a reply, a second challenge on that reply goes
                // unanswered, so a rejected password ends in an authentication error instead of
                // being sent again.
                if (reponse->property(ProprieteIdentifie).toBool() ||
                    reponse->url().host() != reponse->property(ProprieteHote).toString())
                    return;
                reponse->setProperty(ProprieteIdentifie, true);
                authentification->setUser(FUtilisateur);
                authentification->setPassword(FMotDePasse);
            });
    return gestionnaire;
}

// For example, WebApp "Compta" with Version " 3.2.1 " gives the name "compta", the agent suffix
// "/COMPTA 3.2.1" and a stored version of "3", the part before the first dot that TRest::BuildUrl
// puts after "v".
void TWeb::Init(const QString& WebApp, const QString& Version, const QString& ProxyAddr, const QString& ProxyUser,
                const QString& ProxyPwd)
{
    // The same name again, in any case, keeps the agent and version. The proxy settings below are
    // read again on every call.
    if (!FInitialized || WebApp.compare(FWebAppName, Qt::CaseInsensitive) != 0) {
        FWebAppName = WebApp.toLower();
        FWebAppVersion = Version.trimmed();
        FInitialized = true;
        FUserAgent = QStringLiteral("Orvask");
        if (!FWebAppName.isEmpty()) {
            FUserAgent += u'/' + FWebAppName.toUpper();
            if (!FWebAppVersion.isEmpty())
                FUserAgent += u' ' + FWebAppVersion;
        }
        const qsizetype point = FWebAppVersion.indexOf(u'.');
        if (point >= 0)
            FWebAppVersion = FWebAppVersion.left(point).trimmed();
    }

    WebProxyServer.clear();
    WebProxyPort = 80;
    WebProxyUser.clear();
    WebProxyPassword.clear();
    WebProxySysteme = false;
    // With no address given, the environment is read, https_proxy first and then http_proxy. A
    // user or password given here overrides the credentials found there, and is stored even when
    // no proxy is found.
    if (ProxyAddr.isEmpty()) {
        QString serveur, utilisateur, motPasse;
        int port = 80;
        if (GetSystemProxy(QStringLiteral("https"), serveur, port, utilisateur, motPasse) ||
            GetSystemProxy(QStringLiteral("http"), serveur, port, utilisateur, motPasse)) {
            WebProxyServer = serveur;
            WebProxyPort = port;
            WebProxyUser = utilisateur;
            WebProxyPassword = motPasse;
            WebProxySysteme = true;
        }
        if (!ProxyUser.isEmpty() || !ProxyPwd.isEmpty()) {
            WebProxyUser = ProxyUser;
            WebProxyPassword = ProxyPwd;
        }
        return;
    }
    // A text without ":" leaves the proxy cleared. "proxy:3128" gives proxy and 3128, "[::1]:8080"
    // gives ::1 and 8080, and "proxy:abc" gives proxy and 80.
    if (!ProxyAddr.contains(u':'))
        return;
    // "[v6 address]:port" keeps its colons; any other address is cut at its first ":".
    const qsizetype crochet = ProxyAddr.startsWith(u'[') ? ProxyAddr.indexOf(QLatin1String("]:")) : -1;
    if (crochet > 0) {
        WebProxyServer = ProxyAddr.mid(1, crochet - 1);
        WebProxyPort = LirePort(QStringView(ProxyAddr).mid(crochet + 2));
    } else {
        const qsizetype deuxPoints = ProxyAddr.indexOf(u':');
        WebProxyServer = ProxyAddr.left(deuxPoints);
        WebProxyPort = LirePort(QStringView(ProxyAddr).mid(deuxPoints + 1));
    }
    WebProxyUser = ProxyUser;
    WebProxyPassword = ProxyPwd;
}

// For an environment proxy, the destination's scheme selects the variable again, so https and http
// requests can use different proxies, or none. Stored credentials win over those in the variable.
// `utilise` is false when no server applies or no_proxy names the host.
void TWeb::AppliquerProxy(QNetworkAccessManager* gestionnaire, const QUrl& destination, bool& utilise)
{
    QString serveur = WebProxyServer;
    int port = WebProxyPort;
    QString utilisateur = WebProxyUser;
    QString motPasse = WebProxyPassword;
    if (WebProxySysteme) {
        QString utilisateurSysteme, motPasseSysteme;
        if (!GetSystemProxy(destination.scheme(), serveur, port, utilisateurSysteme, motPasseSysteme))
            serveur.clear();
        if (utilisateur.isEmpty() && motPasse.isEmpty()) {
            utilisateur = utilisateurSysteme;
            motPasse = motPasseSysteme;
        }
    }
    utilise = !serveur.isEmpty() && !HoteSansProxy(destination.host());
    gestionnaire->setProxy(utilise
                               ? QNetworkProxy(QNetworkProxy::HttpProxy, serveur, quint16(port), utilisateur, motPasse)
                               : QNetworkProxy(QNetworkProxy::NoProxy));
}

// Sets only the HTTP manager. TRest::ApplyProxy also sets the keepAlive manager.
bool TWeb::ApplyProxy(const QUrl& destination)
{
    bool utilise = false;
    AppliquerProxy(HTTP, destination, utilise);
    return utilise;
}

// Plain concatenation. `parametres` must already be encoded, since it is read as Latin-1 and not
// escaped again.
QString TWeb::BuildUrl(const QString& url, const QByteArray& parametres) const
{
    if (parametres.isEmpty())
        return url;
    return url + u'?' + QString::fromLatin1(parametres);
}

void TWeb::SetCredential(const QString& username, const QString& password)
{
    FUtilisateur = username;
    FMotDePasse = password;
}

TWebResponse TWeb::Get(const QString& Url, const QByteArray& params)
{
    TEnvoi envoi;
    envoi.Url = Url;
    envoi.Parametres = params;
    return Executer(envoi);
}

TWebResponse TWeb::Post(const QString& Url, const TFormulaireMultipart& Params, const QByteArray& UrlParams)
{
    TEnvoi envoi;
    envoi.Methode = "POST";
    envoi.Url = Url;
    envoi.Parametres = UrlParams;
    envoi.Formulaire = &Params;
    return Executer(envoi);
}

// Each line is split at its first "=", and both sides are encoded. A line without "=" is encoded
// whole. For example, "q=a b&c" becomes "q=a%20b%26c".
TWebResponse TWeb::Post(const QString& Url, const QStringList& TextParams, const QByteArray& urlParams)
{
    TEnvoi envoi;
    envoi.Methode = "POST";
    envoi.Url = Url;
    envoi.Parametres = urlParams;
    envoi.TypeContenu = "application/x-www-form-urlencoded";
    QStringList champs;
    for (const QString& ligne : TextParams) {
        const qsizetype egal = ligne.indexOf(u'=');
        champs << (egal < 0 ? EncodeUrlParam(ligne)
                            : EncodeUrlParam(ligne.left(egal)) + u'=' + EncodeUrlParam(ligne.mid(egal + 1)));
    }
    envoi.Corps = champs.join(u'&').toLatin1();
    return Executer(envoi);
}

TWebResponse TWeb::Telecharger(const QString& Url, QIODevice& destination, qint64 tailleMaximale,
                               const TProgressionWeb& progression)
{
    TEnvoi envoi;
    envoi.Url = Url;
    envoi.Destination = &destination;
    // The starting position is recorded so that a retry or a failure cuts the destination back to
    // it, keeping what was there before.
    envoi.DepartDestination = destination.pos();
    envoi.TailleMaximale = tailleMaximale;
    envoi.Progression = progression;
    return Executer(envoi);
}

TWebResponse TWeb::Executer(TEnvoi& envoi)
{
    TWebResponse reponse;
    // 1000 is the internal "not initialised" code that StatusText also knows.
    if (!FInitialized) {
        reponse.StatusCode = 1000;
        reponse.StatusMessage = QString::fromUtf8(TexteNonInitialise);
        return reponse;
    }
    if (!envoi.Gestionnaire)
        envoi.Gestionnaire = HTTP;
    if (envoi.TailleMaximale <= 0)
        envoi.TailleMaximale = FTailleMaximale;
    envoi.Delais = FDelais;
    const bool proxyDemandeAvant = ProxyAuthAsked;
    ProxyAuthAsked = false;

    // A download that failed leaves nothing of itself in its destination.
    const auto rembobiner = [&envoi] {
        if (!envoi.Destination)
            return;
        // Files are resized and buffers truncated; any other device is only repositioned.
        if (auto* fichier = qobject_cast<QFileDevice*>(envoi.Destination))
            fichier->resize(envoi.DepartDestination);
        else if (auto* tampon = qobject_cast<QBuffer*>(envoi.Destination))
            tampon->buffer().truncate(envoi.DepartDestination);
        envoi.Destination->seek(envoi.DepartDestination);
    };
    bool reussie = false;
    // For example, three replies in a row that were closed without data give three attempts, and
    // the last failure is reported. Any other failure ends the loop after one attempt.
    for (int tentatives = 0;;) {
        // Drops whatever an earlier attempt wrote before trying again.
        if (tentatives > 0)
            rembobiner();
        const TTentative essai = Tenter(envoi);
        if (essai.Reussie) {
            reussie = true;
            // For a download the body is in the destination, so Body stays empty. Contenu is then
            // empty too, since Envoyer writes chunks only to the destination.
            reponse.Body = envoi.Destination ? TEscapedStringList()
                                             : DecouperLignes(DecoderTexte(essai.Contenu, essai.TypeContenu));
            reponse.Contenu = essai.Contenu;
            reponse.Headers = essai.EnTetes;
            reponse.StatusMessage = StatusText(essai.Code, essai.TexteReponse);
            reponse.StatusCode = essai.Code;
            NoConnection = false;
            break;
        }
        ++tentatives;
        if (essai.HoteIntrouvable) {
            reponse.StatusCode = -1;
            reponse.StatusMessage = QStringLiteral("Pas de connexion");
            NoConnection = true;
        } else {
            if (essai.ReponseDirecte)
                NoConnection = false;
            int code = essai.Code;
            // Without a text of its own, a code that came while the host was never reached (a proxy's)
            // says there is no connection.
            if (StatusText(code, QString()).isEmpty() && NoConnection)
                code = -1;
            // This line keeps the raw code even when StatusCode was turned into -1.
            reponse.Body << QStringLiteral("Erreur : %1, %2, %3")
                                .arg(QString::number(essai.Code), essai.TexteReponse, essai.MessageErreur);
            reponse.Headers = essai.EnTetes;
            reponse.StatusMessage = StatusText(code, essai.TexteReponse);
            reponse.StatusCode = code;
        }
        // Only a connection closed by the server without a reply is retried: host not found,
        // timeouts and HTTP errors are not.
        if (!essai.FermeeProprement || tentatives >= TentativesMaximum)
            break;
    }
    if (!reussie)
        rembobiner();

    // The message box appears only when this call met a proxy challenge and the client's
    // FAvertirProxy is set.
    if (ProxyAuthAsked && FAvertirProxy)
        AfficherMessage(QStringLiteral("Une authentification est nécessaire pour accéder au proxy !\r\nPour renseigner "
                                       "cette information, cliquez sur \"Mettre à jour le logiciel\" visible en page "
                                       "d'accueil puis sur le bouton \"Option\""),
                        TitreBoitesMessages(), MB_OK);
    ProxyAuthAsked = ProxyAuthAsked || proxyDemandeAvant;
    return reponse;
}

TWeb::TTentative TWeb::Tenter(TEnvoi& envoi)
{
    TTentative essai;
    const QString texteAdresse = BuildUrl(envoi.Url, envoi.Parametres);
    QUrl adresse(texteAdresse);
    // An unusable address fails at once, with Code -1 and no retry.
    if (!adresse.isValid() || adresse.host().isEmpty()) {
        essai.MessageErreur = QStringLiteral("Adresse invalide : %1").arg(texteAdresse);
        return essai;
    }
    // Plain http is refused unless the host is this machine.
    if (!AdresseWebSure(adresse)) {
        essai.MessageErreur = QStringLiteral("Adresse non sécurisée refusée : %1").arg(texteAdresse);
        return essai;
    }
    // Redirects are followed here, one request per address, so that each one is checked before it is made.
    TSaut saut{envoi.Methode, envoi.Formulaire != nullptr || !envoi.Corps.isEmpty(), adresse.host()};
    for (int redirections = 0;; ++redirections) {
        bool parProxy = false;
        AppliquerProxy(envoi.Gestionnaire, adresse, parProxy);
        // The resolver is asked only for direct requests to names. Through a proxy, the proxy
        // resolves the name. A refusal is reported as "Pas de connexion".
        if (!parProxy && ResolveurNoms && !EstAdresseIP(adresse.host()) && !ResolveurNoms(adresse.host())) {
            essai = TTentative();
            essai.HoteIntrouvable = true;
            return essai;
        }
        // An empty result means no redirect was followed: `essai` holds the success or the final
        // failure.
        const QUrl vers = Envoyer(envoi, adresse, saut, parProxy, essai);
        if (vers.isEmpty())
            return essai;
        if (redirections >= RedirectionsMaximum) {
            essai.MessageErreur = QStringLiteral("Trop de redirections (plus de %1)").arg(RedirectionsMaximum);
            return essai;
        }
        if (!RedirectionSure(adresse, vers)) {
            essai.MessageErreur = QStringLiteral("Redirection refusée vers une adresse moins sûre : %1")
                                      .arg(vers.toString(QUrl::RemoveUserInfo));
            return essai;
        }
        // As browsers do: 303, and 301/302 after a form, go on as a plain request; 307 and 308 keep it.
        if (essai.Code == 303 || ((essai.Code == 301 || essai.Code == 302) && saut.Methode == "POST")) {
            // A HEAD stays a HEAD on a 303. A POST form answered with 302 continues as a GET
            // without body.
            if (saut.Methode != "HEAD")
                saut.Methode = "GET";
            saut.AvecCorps = false;
        }
        // HoteInitial is kept, so credentials are never offered to the hosts redirected to.
        adresse = vers;
    }
}

QUrl TWeb::Envoyer(TEnvoi& envoi, const QUrl& adresse, const TSaut& saut, bool parProxy, TTentative& essai)
{
    essai = TTentative();
    QNetworkRequest requete(adresse);
    requete.setHeader(QNetworkRequest::UserAgentHeader, FUserAgent);
    // Asks the server to close the connection after this reply, and HTTP/2 is not used.
    requete.setRawHeader("Connection", "close");
    requete.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Set only for the text POST. The multipart path gets its own type with the boundary from
    // QHttpMultiPart.
    if (saut.AvecCorps && !envoi.TypeContenu.isEmpty())
        requete.setHeader(QNetworkRequest::ContentTypeHeader, envoi.TypeContenu);

    QNetworkReply* reponse = nullptr;
    if (saut.Methode == "HEAD") {
        reponse = envoi.Gestionnaire->head(requete);
    } else if (saut.AvecCorps && envoi.Formulaire) {
        // Each field becomes one form-data part with a UTF-8 body.
        auto* formulaire = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto& [nom, valeur] : envoi.Formulaire->Champs()) {
            QHttpPart partie;
            partie.setHeader(QNetworkRequest::ContentDispositionHeader,
                             QStringLiteral("form-data; name=\"%1\"").arg(PartieFormulaire(nom)));
            partie.setBody(valeur.toUtf8());
            formulaire->append(partie);
        }
        reponse = envoi.Gestionnaire->post(requete, formulaire);
        // Parented to the reply, so it is deleted together with it when `proprietaire` goes out of
        // scope.
        formulaire->setParent(reponse);
    } else if (saut.Methode == "POST") {
        // After a 307 or 308 the body is sent again. A POST whose body was dropped is sent empty.
        reponse = envoi.Gestionnaire->post(requete, saut.AvecCorps ? envoi.Corps : QByteArray());
    } else {
        reponse = envoi.Gestionnaire->get(requete);
    }
    const std::unique_ptr<QNetworkReply> proprietaire(reponse);
    // Read by the authenticationRequired handler set up in NouveauGestionnaire.
    reponse->setProperty(ProprieteHote, saut.HoteInitial);

    bool expire = false;
    bool tropGrande = false;
    bool ecritureEchouee = false;
    qint64 recus = 0;

    QEventLoop boucle;
    QTimer minuteur;
    // Single-shot timer. It first waits Delais.Connexion, then restarts with Delais.Transfert on
    // requestSent, on each upload progress and on each chunk read, so only a silence that long
    // aborts the reply and sets `expire`.
    minuteur.setSingleShot(true);
    connect(reponse, &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    connect(&minuteur, &QTimer::timeout, reponse, [&] {
        expire = true;
        reponse->abort();
    });
    const auto relancer = [&] { minuteur.start(envoi.Delais.Transfert); };
    connect(reponse, &QNetworkReply::requestSent, &minuteur, relancer);
    connect(reponse, &QNetworkReply::uploadProgress, &minuteur, relancer);
    const auto statutReussi = [reponse] {
        const int statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return statut >= 200 && statut < 300;
    };
    // A declared Content-Length above the limit aborts the reply before any body is read.
    connect(reponse, &QNetworkReply::metaDataChanged, reponse, [&] {
        const QVariant longueur = reponse->header(QNetworkRequest::ContentLengthHeader);
        if (longueur.isValid() && longueur.toLongLong() > envoi.TailleMaximale) {
            tropGrande = true;
            reponse->abort();
        }
    });
    // Every byte, error pages included, counts toward the limit, and the chunk that crosses it is
    // not stored. With a limit of 1000, chunks of 600 and then 500 give 1100 and abort.
    connect(reponse, &QNetworkReply::readyRead, reponse, [&] {
        relancer();
        const QByteArray morceau = reponse->readAll();
        recus += morceau.size();
        if (recus > envoi.TailleMaximale) {
            tropGrande = true;
            reponse->abort();
            return;
        }
        if (!statutReussi())
            return; // an error page or a redirect is not the document asked for
        if (!envoi.Destination) {
            essai.Contenu += morceau;
        } else if (envoi.Destination->write(morceau) != morceau.size()) {
            ecritureEchouee = true;
            reponse->abort();
        }
    });
    // Progress is reported only for a 2xx reply, so error pages and redirects do not move a
    // progress bar. The total is -1 when it is unknown.
    connect(reponse, &QNetworkReply::downloadProgress, reponse, [&](qint64 position, qint64 taille) {
        if (envoi.Progression && statutReussi())
            envoi.Progression(position, taille);
    });

    minuteur.start(envoi.Delais.Connexion);
    // A reply already finished would never emit `finished` again, and the loop would wait forever.
    if (!reponse->isFinished())
        boucle.exec();
    // The loop also ends when the application quits: the request is then given up.
    const bool interrompue = !reponse->isFinished();
    if (interrompue)
        reponse->abort();

    // ReponseDirecte is set only when an HTTP status came back without a proxy, which means the
    // host itself was reached.
    const QVariant statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (statut.isValid()) {
        essai.Code = statut.toInt();
        essai.TexteReponse = reponse->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        essai.ReponseDirecte = !parProxy;
    }
    // Each header is stored as "Name: value".
    for (const auto& [nom, valeur] : reponse->rawHeaderPairs())
        essai.EnTetes << QString::fromLatin1(nom) + QStringLiteral(": ") + QString::fromLatin1(valeur);
    essai.TypeContenu = reponse->rawHeader("Content-Type");

    QUrl redirection;
    // These checks come before error(), because every abort of ours also shows as a cancelled
    // operation there, which would hide the reason.
    if (expire) {
        essai.MessageErreur = QStringLiteral("Délai d'attente dépassé");
    } else if (tropGrande) {
        essai.MessageErreur = QStringLiteral("Réponse trop volumineuse (plus de %1 octets)").arg(envoi.TailleMaximale);
    } else if (ecritureEchouee) {
        essai.MessageErreur = QStringLiteral("Écriture impossible : %1").arg(envoi.Destination->errorString());
    } else if (interrompue) {
        essai.MessageErreur = QStringLiteral("Requête interrompue");
    } else {
        switch (reponse->error()) {
        case QNetworkReply::NoError: {
            const QUrl cible = reponse->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
            // A listed 3xx code redirects only when a Location target is present. Any other
            // error-free reply, including a 3xx without a target, counts as a success.
            const bool redirige =
                essai.Code == 301 || essai.Code == 302 || essai.Code == 303 || essai.Code == 307 || essai.Code == 308;
            if (redirige && !cible.isEmpty())
                redirection = adresse.resolved(cible);
            else
                essai.Reussie = true;
            break;
        }
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::ProxyNotFoundError:
            essai.HoteIntrouvable = true;
            break;
        case QNetworkReply::RemoteHostClosedError:
            essai.FermeeProprement = true;
            essai.MessageErreur = reponse->errorString();
            break;
        case QNetworkReply::ProxyAuthenticationRequiredError:
            // The status may be missing when the proxy refused. 407 then makes StatusText give the
            // proxy message.
            ProxyAuthAsked = true;
            if (!statut.isValid())
                essai.Code = 407;
            essai.MessageErreur = reponse->errorString();
            break;
        default:
            essai.MessageErreur = reponse->errorString();
        }
    }
    // A failure keeps no content. For example, a 200 whose body timed out halfway ends with Code
    // -1.
    if (!essai.Reussie) {
        essai.Contenu.clear();
        // A transfer that failed after a success status is no success.
        if (essai.Code >= 200 && essai.Code < 300) {
            essai.Code = -1;
            essai.TexteReponse.clear();
        }
    }
    return redirection;
}

// --- REST client --------------------------------------------------------------------------------------

TRest::TRest(QObject* parent) : TWeb(parent)
{
    // keepAlive probes get a manager of their own, with its own proxy setting. The timer interval
    // is 300000 ms, or five minutes.
    HTTPKeepAlive = NouveauGestionnaire();
    FKeepAliveTimer = new QTimer(this);
    FKeepAliveTimer->setInterval(300000);
    connect(FKeepAliveTimer, &QTimer::timeout, this, &TRest::onKeepAliveTimer);
}

TRest::~TRest()
{
    FKeepAliveTimer->stop();
}

// The host is stored on every call. Init, and with it the proxy reading, runs only the first time
// or when the application name changes.
void TRest::InitRest(const QString& Host, const QString& WebApp, const QString& Version, const QString& ProxyAddr,
                     const QString& ProxyUser, const QString& ProxyPwd)
{
    FHost = Host;
    if (FInitialized && WebApp.compare(FWebAppName, Qt::CaseInsensitive) == 0)
        return;
    Init(WebApp, Version, ProxyAddr, ProxyUser, ProxyPwd);
}

bool TRest::ApplyProxy(const QUrl& destination)
{
    // Both managers get the same settings for the same destination. The value returned is the
    // keepAlive manager's.
    bool utilise = TWeb::ApplyProxy(destination);
    AppliquerProxy(HTTPKeepAlive, destination, utilise);
    return utilise;
}

QString TRest::BuildUrl(const QString& resource, const QByteArray& parametres) const
{
    QString hote = FHost.trimmed();
    while (hote.endsWith(u'/'))
        hote.chop(1);
    QString url =
        (hote.contains(QLatin1String("://")) ? hote : QStringLiteral("https://") + hote) + QStringLiteral("/rest/");
    if (!FWebAppName.isEmpty()) {
        url += FWebAppName + u'/';
        if (!FWebAppVersion.isEmpty())
            url += u'v' + FWebAppVersion + u'/';
    }
    url += resource;
    // Parameters that already start with "?" are appended as they are.
    if (!parametres.isEmpty())
        url += (parametres.startsWith('?') ? QString() : QStringLiteral("?")) + QString::fromLatin1(parametres);
    return url;
}

// A HEAD request to the keepAlive resource, with the client's size limit and its transfer delay
// capped at DelaiLectureKeepAlive.
TWeb::TEnvoi TRest::EnvoiKeepAlive()
{
    TEnvoi envoi;
    envoi.Methode = "HEAD";
    envoi.Url = QStringLiteral("keepAlive");
    envoi.Gestionnaire = HTTPKeepAlive;
    envoi.TailleMaximale = FTailleMaximale;
    envoi.Delais = {FDelais.Connexion, std::min(FDelais.Transfert, DelaiLectureKeepAlive)};
    return envoi;
}

// NoConnection is set true before each attempt, and only a final status of exactly 200 clears it.
// Any other outcome, including another 2xx, leaves the client marked as offline.
TWebResponse TRest::isOnline()
{
    TWebResponse reponse;
    if (!FInitialized) {
        reponse.StatusCode = 1000;
        reponse.StatusMessage = QString::fromUtf8(TexteNonInitialise);
        return reponse;
    }
    TEnvoi envoi = EnvoiKeepAlive();
    for (int tentatives = 0; tentatives < TentativesMaximum;) {
        NoConnection = true;
        const TTentative essai = Tenter(envoi);
        ++tentatives;
        if (essai.Reussie) {
            reponse.Body = TEscapedStringList();
            reponse.Headers = essai.EnTetes;
            reponse.StatusMessage = StatusText(essai.Code, essai.TexteReponse);
            reponse.StatusCode = essai.Code;
            break;
        }
        if (essai.HoteIntrouvable) {
            reponse.StatusCode = -1;
            reponse.StatusMessage = QStringLiteral("Pas de connexion");
        } else {
            reponse.StatusCode = essai.Code;
            reponse.StatusMessage = StatusText(essai.Code, essai.TexteReponse);
        }
        // Another probe is sent only after a connection closed by the server without a reply, up
        // to TentativesMaximum.
        if (!essai.FermeeProprement)
            break;
    }
    if (reponse.StatusCode == 200)
        NoConnection = false;
    return reponse;
}

// Only a success or a host not found changes NoConnection. Any other failure leaves it as it was.
void TRest::onKeepAliveTimer()
{
    if (!FInitialized)
        return;
    TEnvoi envoi = EnvoiKeepAlive();
    for (int tentatives = 0; tentatives < TentativesMaximum; ++tentatives) {
        const TTentative essai = Tenter(envoi);
        if (essai.Reussie)
            NoConnection = false;
        else if (essai.HoteIntrouvable)
            NoConnection = true;
        if (!essai.FermeeProprement)
            break;
    }
}

// --- Unit routines ------------------------------------------------------------------------------------

TWeb* GetWeb()
{
    // Created on first use and kept for the life of the application.
    if (!WebInstance) {
        WebInstance = std::make_unique<TWeb>();
        LibererALaFin();
    }
    return WebInstance.get();
}

TRest* GetRestInstance()
{
    if (!RestInstance) {
        RestInstance = std::make_unique<TRest>();
        LibererALaFin();
    }
    return RestInstance.get();
}

QString GetProxyAddress()
{
    // An IPv6 server is put in brackets, so "::1" with port 8080 gives "[::1]:8080". With no proxy
    // the result is ":80".
    const QString serveur = WebProxyServer.contains(u':') ? u'[' + WebProxyServer + u']' : WebProxyServer;
    return serveur + u':' + QString::number(WebProxyPort);
}

QString GetProxyServer()
{
    return WebProxyServer;
}

QString GetProxyPort()
{
    return QString::number(WebProxyPort);
}

QString GetProxyUser()
{
    return WebProxyUser;
}

QString GetProxyPassword()
{
    return WebProxyPassword;
}

bool GetSystemProxy(const QString& schema, QString& serveur, int& port, QString& utilisateur, QString& motPasse)
{
    // The upper-case http variable is left alone: a program started by a web server finds the client's
    // "Proxy:" header there.
    const QString texte = schema.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                              ? VariableEnvironnement("https_proxy", "HTTPS_PROXY")
                              : VariableEnvironnement("http_proxy", nullptr);
    // Any scheme other than https reads http_proxy. The outputs are left untouched when nothing
    // usable is found.
    TProxySysteme proxy;
    if (!AnalyserProxySysteme(texte, proxy))
        return false;
    serveur = proxy.Serveur;
    port = proxy.Port;
    utilisateur = proxy.Utilisateur;
    motPasse = proxy.MotPasse;
    return true;
}

QString StripProxyScheme(const QString& texte)
{
    TProxySysteme proxy;
    if (!AnalyserProxySysteme(texte, proxy))
        return QString();
    const QString serveur = proxy.Serveur.contains(u':') ? u'[' + proxy.Serveur + u']' : proxy.Serveur;
    return serveur + u':' + QString::number(proxy.Port);
}

// For example, ".interne" or "*.interne" matches interne and a.interne, "hote:8080" matches hote
// on any port, and "[::1]:80" matches ::1. IP literals match only exactly, never by suffix.
bool HoteSansProxy(const QString& hote)
{
    const QString liste = VariableEnvironnement("no_proxy", "NO_PROXY");
    if (liste.isEmpty() || hote.isEmpty())
        return false;
    const QString nom = hote.toLower();
    for (QString entree : liste.split(u',', Qt::SkipEmptyParts)) {
        entree = entree.trimmed().toLower();
        if (entree == QLatin1String("*"))
            return true;
        if (entree.startsWith(u'[')) { // "[v6]" or "[v6]:port"
            const qsizetype fin = entree.indexOf(u']');
            entree = fin > 0 ? entree.mid(1, fin - 1) : QString();
        } else if (entree.count(u':') == 1) { // "name:port"
            entree.truncate(entree.indexOf(u':'));
        }
        if (entree.startsWith(QLatin1String("*.")))
            entree.remove(0, 1);
        if (entree.startsWith(u'.'))
            entree.remove(0, 1);
        if (entree.isEmpty())
            continue;
        if (nom == entree || (!EstAdresseIP(nom) && nom.endsWith(u'.' + entree)))
            return true;
    }
    return false;
}

QString StatusText(int code, const QString& texte)
{
    // -1 and 1000 are internal codes. Any code not listed returns `texte`, which is empty when
    // Executer passes QString() to learn whether a code has a text of its own.
    switch (code) {
    case 200:
        return QStringLiteral("OK");
    case 305:
    case 407:
        return QStringLiteral("Connexion par proxy demandée");
    case 401:
        return QStringLiteral("Compte non trouvé ou mauvais mot de passe");
    case 404:
        return QStringLiteral("Document non trouvé");
    case 451:
        return QStringLiteral("L'utilisateur n'a pas accès à cette interface");
    case 452:
        return QStringLiteral("Compte non validé");
    case 453:
        return QStringLiteral("Compte suspendu temporairement pour des raisons de sécurité");
    case 454:
        return QStringLiteral("Session expirée");
    case 456:
        return QStringLiteral("Mise à jour de l'application nécessaire");
    case 457:
        return QStringLiteral(
            "Version de l'application obsolète, veuillez mettre à jour l'application rapidement !");
    case 500:
    case 503:
        return QStringLiteral(
            "Le serveur distant est en cours de maintenance, veuillez réessayer dans quelques instants");
    case 1000:
        return QString::fromUtf8(TexteNonInitialise);
    case -1:
        return QStringLiteral("Pas de connexion internet");
    default:
        return texte;
    }
}

QString EncodeUrlParam(const QString& texte)
{
    // Works on UTF-8 bytes. Printable ASCII other than the listed signs is kept, and everything
    // else becomes %XX in upper-case hexadecimal. For example, a space gives %20 and "é" gives
    // %C3%A9, while "/", "?" and "@" pass unchanged.
    static constexpr char Chiffres[] = "0123456789ABCDEF";
    static constexpr QLatin1String Encodes("\"#%&*+<=>[\\]^`{|}");
    QString resultat;
    for (const char octet : texte.toUtf8()) {
        const auto valeur = static_cast<unsigned char>(octet);
        if (valeur >= 33 && valeur <= 126 && !Encodes.contains(QLatin1Char(octet))) {
            resultat += QLatin1Char(octet);
        } else {
            resultat += u'%';
            resultat += QLatin1Char(Chiffres[valeur >> 4]);
            resultat += QLatin1Char(Chiffres[valeur & 0xF]);
        }
    }
    return resultat;
}

void FreeWebResponse(TWebResponse& reponse)
{
    // Only the body is released; Headers, StatusCode and StatusMessage are kept.
    reponse.Body.clear();
    reponse.Contenu.clear();
}

bool AdresseWebSure(const QUrl& adresse)
{
    if (!adresse.isValid() || adresse.host().isEmpty())
        return false;
    // Any https host is accepted. Plain http is accepted only for this machine.
    if (adresse.scheme() == QLatin1String("https"))
        return true;
    return adresse.scheme() == QLatin1String("http") && EstBouclage(adresse.host());
}
