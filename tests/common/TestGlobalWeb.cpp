/*
 * Tests the HTTP client TWeb and its REST variant TRest against a local TServeurHttpTest, which
 * records each request it receives and plays either queued replies (Ajouter) or replies computed
 * by Gestionnaire. The fixture starts the server, installs a dialog responder that fails the test
 * on any question nobody queued an answer for, and initialises a client without proxy. Each test
 * then calls Get, Post, Telecharger or isOnline and checks two things: the TWebResponse (status,
 * message, body lines, headers, raw Contenu) and what the server actually received. Globals such
 * as NoConnection, ProxyAuthAsked, the proxy getters, environment variables and the name-resolver
 * hook carry over between calls, so the order of steps inside a test matters.
 */
#include "GlobalWeb.h"
#include "Messages.h"
#include "ServeurHttpTest.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QNetworkInterface>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// Builds a QString from a UTF-16 literal, so expected texts with accented letters do not depend on
// how narrow literals are encoded.
QString U(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

// A client initialised without proxy, a test server, a responder that fails the test on a question.
class Web : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp stops the test before its body, so no test runs against a
        // server that could not listen.
        ASSERT_TRUE(FServeur.Demarrer());
        // Any dialog the library raises without a prepared answer becomes a non-fatal failure that
        // carries the dialog's description.
        FReponses.SurInattendu = [](const QString& description) { ADD_FAILURE() << description.toStdString(); };
        // The last two arguments are the proxy user and password, as AdresseDuProxy shows. The
        // proxy ':80' gives an empty proxy server, so requests go direct.
        FClient.Init(QStringLiteral("vrn"), QStringLiteral("1.2.0.15"), QStringLiteral(":80"), QString(), QString());
        // Short enough for a failing test to end soon, long enough for a loaded machine.
        FClient.DefinirDelais({10000, 10000});
    }
    // Passes an empty function to clear the resolver hook that SansConnexion and ServiceEnLigne
    // install, so the next test is not left with their fake lookups.
    void TearDown() override { DefinirResolveurNoms({}); }

    // Appends the path as is to the server's base address, so callers pass paths that begin with
    // '/'.
    QString Url(const QString& chemin) const { return FServeur.Adresse() + chemin; }
    // Each failed attempt leaves one line with this prefix in Body, so the count gives the number
    // of failed attempts a response kept.
    int LignesErreur(const TWebResponse& reponse) const
    {
        return int(std::count_if(reponse.Body.cbegin(), reponse.Body.cend(),
                                 [](const QString& ligne) { return ligne.startsWith(QLatin1String("Erreur : ")); }));
    }

    // Declared first, so it is constructed before the server and client and destroyed after them,
    // and it spans the client's whole life.
    TEnvironnementSansProxy FEnvironnement;
    TServeurHttpTest FServeur;
    TReponsesDialogues FReponses;
    TWeb FClient;
};
} // namespace

TEST_F(Web, AvantInitRienNePart)
{
    TWeb client;
    EXPECT_FALSE(client.Initialized());
    // Without Init the agent is only the fixed prefix and a slash, with neither application code
    // nor version.
    EXPECT_EQ(client.UserAgent(), QStringLiteral("Orvask/"));
    TFormulaireMultipart formulaire;
    TRest rest;
    // All four entry points are checked: a plain Get, a multipart Post, a url-encoded Post, and
    // isOnline on a TRest that was never given a host.
    const TWebResponse reponses[] = {
        client.Get(Url(QStringLiteral("/a"))), client.Post(Url(QStringLiteral("/a")), formulaire, "x=1"),
        client.Post(Url(QStringLiteral("/a")), QStringList{QStringLiteral("a=b")}, {}), rest.isOnline()};
    for (const TWebResponse& reponse : reponses) {
        EXPECT_EQ(reponse.StatusCode, 1000);
        EXPECT_EQ(reponse.StatusMessage, U(u"Bibliothèque non initialisée"));
        EXPECT_TRUE(reponse.Body.isEmpty());
        EXPECT_TRUE(reponse.Headers.isEmpty());
    }
    // Zero connections shows that status 1000 is returned before any socket is opened, not after a
    // failed request.
    EXPECT_EQ(FServeur.Connexions(), 0);
}

// The agent names the application and its whole version; the version kept is its major number. A second
// Init with the same code keeps both.
TEST_F(Web, AgentEtVersion)
{
    // Row one shows the version is trimmed. Row four shows that an empty version drops the
    // trailing space and number. Row five shows that an empty code drops the whole suffix, while
    // the major version '3' is still taken from '3.1'.
    const struct
    {
        const char* application;
        const char* version;
        const char* agent;
        const char* majeure;
    } cas[] = {
        {"vrn", " 1.2.0.15 ", "Orvask/VRN 1.2.0.15", "1"},
        {"Vrn", "12", "Orvask/VRN 12", "12"},
        {"COMMUN", "1.0.0.0", "Orvask/COMMUN 1.0.0.0", "1"},
        {"vrn", "", "Orvask/VRN", ""},
        {"", "3.1", "Orvask", "3"},
    };
    for (const auto& c : cas) {
        TWeb client;
        client.Init(QString::fromUtf8(c.application), QString::fromUtf8(c.version), QStringLiteral(":80"), {}, {});
        EXPECT_EQ(client.UserAgent(), QString::fromUtf8(c.agent)) << c.application << c.version;
        EXPECT_EQ(client.WebAppVersion(), QString::fromUtf8(c.majeure)) << c.application << c.version;
        // WebAppName keeps the code in lower case while the agent shows it in upper case: 'Vrn'
        // gives 'vrn' here and 'VRN' in the agent.
        EXPECT_EQ(client.WebAppName(), QString::fromUtf8(c.application).toLower());
    }

    // The code matches the fixture's 'vrn' apart from case. Agent and major version therefore stay
    // those of the first Init and '9.9' is dropped, while the proxy argument is still applied.
    FClient.Init(QStringLiteral("VRN"), QStringLiteral("9.9"), QStringLiteral("proxy.exemple:3128"), {}, {});
    EXPECT_EQ(FClient.UserAgent(), QStringLiteral("Orvask/VRN 1.2.0.15"));
    EXPECT_EQ(FClient.WebAppVersion(), QStringLiteral("1"));
    EXPECT_EQ(GetProxyAddress(), QStringLiteral("proxy.exemple:3128")); // the proxy is taken again
    // A different code replaces the identity entirely, agent included.
    FClient.Init(QStringLiteral("autre"), QStringLiteral("2.0"), QStringLiteral(":80"), {}, {});
    EXPECT_EQ(FClient.UserAgent(), QStringLiteral("Orvask/AUTRE 2.0"));

    // As the server receives it, with the request to close the connection.
    FServeur.Ajouter(TReponseHttp::Texte(200, "OK", "ok"));
    // ASSERT here so that Requetes().first() below is never read from an empty list.
    ASSERT_EQ(FClient.Get(Url(QStringLiteral("/agent"))).StatusCode, 200);
    ASSERT_EQ(FServeur.Requetes().size(), 1);
    EXPECT_EQ(FServeur.Requetes().first().EnTete("User-Agent"), "Orvask/AUTRE 2.0");
    // Compared in lower case because only the meaning of the Connection value matters, not its
    // spelling.
    EXPECT_EQ(FServeur.Requetes().first().EnTete("Connection").toLower(), "close");
}

// Each status comes back with its French text, or the reply's own; an error leaves one "Erreur : " line.
TEST_F(Web, StatutsDesReponses)
{
    // The server's reason phrase becomes the message only where StatusText has no text of its own.
    // Here that is 418, whose reason 'I'm a teapot' comes back unchanged.
    const struct
    {
        int code;
        QByteArray raison;
        QString message;
    } cas[] = {
        {200, "OK", QStringLiteral("OK")},
        {401, "Unauthorized", U(u"Compte non trouvé ou mauvais mot de passe")},
        {404, "Not Found", U(u"Document non trouvé")},
        {407, "Proxy Authentication Required", U(u"Connexion par proxy demandée")},
        {418, "I'm a teapot", QStringLiteral("I'm a teapot")},
        {500, "Internal Server Error",
         QStringLiteral("Le serveur distant est en cours de maintenance, veuillez réessayer dans quelques instants")},
        {503, "Service Unavailable",
         QStringLiteral("Le serveur distant est en cours de maintenance, veuillez réessayer dans quelques instants")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        // A fresh client: a reply from the host itself counts as reaching it (418 keeps its code).
        TWeb client;
        client.Init(QStringLiteral("vrn"), QStringLiteral("1.0"), QStringLiteral(":80"), {}, {});
        // Each reply has a two-line CRLF body and an extra header. The checks below show that
        // lines are split without their terminators and that headers are kept as 'Name: value'
        // strings.
        FServeur.Ajouter(TReponseHttp::Texte(c.code, c.raison, "ligne 1\r\nligne 2\r\n", {{"X-Essai", "oui"}}));
        const TWebResponse reponse = client.Get(Url(QStringLiteral("/statut")));
        EXPECT_EQ(reponse.StatusCode, c.code);
        EXPECT_EQ(reponse.StatusMessage, c.message);
        EXPECT_TRUE(reponse.Headers.contains(QStringLiteral("X-Essai: oui")))
            << reponse.Headers.join(u'|').toStdString();
        if (c.code == 200) {
            EXPECT_EQ(reponse.Body, QStringList({QStringLiteral("ligne 1"), QStringLiteral("ligne 2")}));
            // A 200 from the host itself leaves the global NoConnection flag false.
            EXPECT_FALSE(NoConnection);
        } else {
            // On an error status the server's body is dropped: Body holds a single 'Erreur : code,
            // reason, ' line and Contenu stays empty.
            ASSERT_EQ(reponse.Body.size(), 1);
            EXPECT_TRUE(reponse.Body.first().startsWith(
                QStringLiteral("Erreur : %1, %2, ").arg(c.code).arg(QString::fromLatin1(c.raison))))
                << reponse.Body.first().toStdString();
            EXPECT_TRUE(reponse.Contenu.isEmpty());
        }
    }
    // Exactly one request per row: an HTTP error status is not retried, unlike a connection closed
    // without reply.
    EXPECT_EQ(FServeur.Requetes().size(), int(std::size(cas))); // never tried twice
    // A 407 comes from a proxy on the way, even one nobody configured: the user is told once.
    EXPECT_EQ(FReponses.TextesMessages().size(), 1);
    EXPECT_TRUE(FReponses.TextesMessages().value(0).startsWith(U(u"Une authentification est nécessaire")));
}

// StatusText gives a fixed French text for known codes and otherwise returns the text it is given
// (201, 502). The pairs 305/407 and 500/503 each share one text, and -1 and 1000 are the library's
// own codes.
TEST_F(Web, TextesDesStatuts)
{
    const QString maintenance =
        QStringLiteral("Le serveur distant est en cours de maintenance, veuillez réessayer dans quelques instants");
    const struct
    {
        int code;
        QString texte;
    } cas[] = {
        {200, QStringLiteral("OK")},
        {305, U(u"Connexion par proxy demandée")},
        {407, U(u"Connexion par proxy demandée")},
        {401, U(u"Compte non trouvé ou mauvais mot de passe")},
        {404, U(u"Document non trouvé")},
        {451, QStringLiteral("L'utilisateur n'a pas accès à cette interface")},
        {452, U(u"Compte non validé")},
        {453, QStringLiteral("Compte suspendu temporairement pour des raisons de sécurité")},
        {454, U(u"Session expirée")},
        {456, U(u"Mise à jour de l'application nécessaire")},
        {457, U(u"Version de l'application obsolète, veuillez mettre à jour l'application rapidement !")},
        {500, maintenance},
        {503, maintenance},
        {1000, U(u"Bibliothèque non initialisée")},
        {-1, QStringLiteral("Pas de connexion internet")},
        {201, QStringLiteral("texte reçu")},
        {502, QStringLiteral("texte reçu")},
    };
    for (const auto& c : cas)
        EXPECT_EQ(StatusText(c.code, QStringLiteral("texte reçu")), c.texte) << c.code;
    // With an empty fallback, an unmapped code yields an empty text, which is why the reason
    // phrase serves as the message for 418 in StatutsDesReponses.
    EXPECT_TRUE(StatusText(418, QString()).isEmpty());
}

// A server that closes the connection without a word is asked again, three attempts in all; the error
// lines of the failed attempts go when one succeeds.
TEST_F(Web, FermeturesPropresPuisReponse)
{
    // The post-decrement compares before counting down: attempt one sees 2 and attempt two sees 1,
    // so both close, and attempt three sees 0 and gets the text reply.
    int fermetures = 2;
    FServeur.Gestionnaire = [&fermetures](const TRequeteHttp&) {
        return fermetures-- > 0 ? TReponseHttp::Fermeture() : TReponseHttp::Texte(200, "OK", "troisième réponse");
    };
    const TWebResponse reponse = FClient.Get(Url(QStringLiteral("/x")));
    EXPECT_EQ(reponse.StatusCode, 200);
    EXPECT_EQ(reponse.Body, QStringList({U(u"troisième réponse")}));
    // Three requests: the two closed attempts and the successful one. Body holds only the reply's
    // line, because the earlier error lines were discarded.
    EXPECT_EQ(FServeur.Requetes().size(), 3);

    // From here every attempt is closed, so all three attempts fail.
    FServeur.Gestionnaire = [](const TRequeteHttp&) { return TReponseHttp::Fermeture(); };
    const TWebResponse echec = FClient.Get(Url(QStringLiteral("/y")));
    EXPECT_EQ(echec.StatusCode, -1);
    EXPECT_EQ(echec.StatusMessage, QStringLiteral("Pas de connexion internet"));
    // All three error lines are kept because no attempt succeeded. The message is the generic
    // no-internet one, since no HTTP status was ever received.
    EXPECT_EQ(LignesErreur(echec), 3) << echec.Body.join(u'|').toStdString();
    EXPECT_EQ(echec.Body.size(), 3);
    // The reason between the commas is empty, because no status line was read.
    for (const QString& ligne : echec.Body)
        EXPECT_TRUE(ligne.startsWith(QLatin1String("Erreur : -1, , "))) << ligne.toStdString();
    // The network layer may itself send again once on a closed connection; never more than that per attempt.
    EXPECT_GE(FServeur.Requetes().size(), 3 + 3);
    EXPECT_LE(FServeur.Requetes().size(), 3 + 6);
}

// A server that accepts and never answers ends in the time-out, after one attempt.
TEST_F(Web, ServeurMuetFinitEnDelaiDepasse)
{
    // Shorter delays than the fixture's, so that the silent server ends the test quickly.
    FClient.DefinirDelais({5000, 300});
    FServeur.Ajouter(TReponseHttp::SansReponse());
    const TWebResponse reponse = FClient.Get(Url(QStringLiteral("/muet")));
    EXPECT_EQ(reponse.StatusCode, -1);
    EXPECT_EQ(reponse.StatusMessage, QStringLiteral("Pas de connexion internet"));
    ASSERT_EQ(reponse.Body.size(), 1);
    EXPECT_EQ(reponse.Body.first(), U(u"Erreur : -1, , Délai d'attente dépassé"));
    // A single request: a time-out is not retried, unlike a connection closed without a reply.
    EXPECT_EQ(FServeur.Requetes().size(), 1);

    // A reply that stops half-way ends the same way: its status line does not make it a success.
    TReponseHttp moitie;
    // Debut sends Corps raw and then goes silent. A Content-Length of 100 against only 5 body
    // bytes leaves the client waiting until the time-out.
    moitie.Action = TReponseHttp::TAction::Debut;
    moitie.Corps = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ndebut";
    FServeur.Ajouter(moitie);
    const TWebResponse coupee = FClient.Get(Url(QStringLiteral("/moitie")));
    EXPECT_EQ(coupee.StatusCode, -1);
    EXPECT_EQ(coupee.Body, QStringList({U(u"Erreur : -1, , Délai d'attente dépassé")}));
    EXPECT_TRUE(coupee.Contenu.isEmpty());
}

// The connection refused, the host unknown: -1, with the two texts of "no connection".
TEST_F(Web, SansConnexion)
{
    // The address is taken while the server still listens, so the request below goes to a port
    // that is now closed.
    const QString adresse = Url(QStringLiteral("/ferme"));
    FServeur.Arreter();
    const TWebResponse refusee = FClient.Get(adresse);
    EXPECT_EQ(refusee.StatusCode, -1);
    EXPECT_EQ(refusee.StatusMessage, QStringLiteral("Pas de connexion internet"));
    ASSERT_EQ(refusee.Body.size(), 1);
    // The reason part is empty because the refused connection produced no status line.
    EXPECT_TRUE(refusee.Body.first().startsWith(QLatin1String("Erreur : -1, , ")))
        << refusee.Body.first().toStdString();

    // Reached once, then a host that does not resolve.
    TServeurHttpTest autre;
    ASSERT_TRUE(autre.Demarrer());
    autre.Ajouter(TReponseHttp::Texte(200, "OK", "ok"));
    // A success through a second server sets NoConnection to false first, so the check after the
    // failed lookup shows that the lookup set it.
    ASSERT_EQ(FClient.Get(autre.Adresse()).StatusCode, 200);
    ASSERT_FALSE(NoConnection);
    QStringList demandes;
    // The hook records every name asked for and reports all names as resolvable except
    // 'absent.invalid'.
    DefinirResolveurNoms([&demandes](const QString& hote) {
        demandes << hote;
        return hote != QLatin1String("absent.invalid");
    });
    // An unresolved host gives the shorter 'Pas de connexion' message and no body line at all,
    // unlike the refused connection above, which left one error line.
    const TWebResponse introuvable = FClient.Get(QStringLiteral("https://absent.invalid/doc"), "a=1");
    EXPECT_EQ(introuvable.StatusCode, -1);
    EXPECT_EQ(introuvable.StatusMessage, QStringLiteral("Pas de connexion"));
    EXPECT_TRUE(introuvable.Body.isEmpty());
    EXPECT_TRUE(NoConnection);
    // The name was looked up exactly once, before any request was tried.
    EXPECT_EQ(demandes, QStringList({QStringLiteral("absent.invalid")}));
    // An address is never looked up.
    autre.Ajouter(TReponseHttp::Texte(200, "OK", "ok"));
    // The second request to the literal address leaves the list at one entry, while the server
    // counts its second request.
    EXPECT_EQ(FClient.Get(autre.Adresse()).StatusCode, 200);
    EXPECT_EQ(demandes.size(), 1);
    EXPECT_EQ(autre.Requetes().size(), 2);
}

// Plain http leaves only for this machine; other schemes are never opened.
TEST_F(Web, AdressesRefusees)
{
    // Each is refused before any request, with one line starting 'Erreur : -1, , Adresse '. The
    // cases are remote plain http, non-web schemes, https without a host, an empty string, and
    // text that is not a URL.
    const char* adresses[] = {
        "http://exemple.org/doc",
        "http://192.0.2.1/doc",
        "file:///etc/passwd",
        "ftp://127.0.0.1/x",
        "data:text/plain,secret",
        "https:///sans-hote",
        "",
        "pas une adresse",
    };
    for (const char* adresse : adresses) {
        const TWebResponse reponse = FClient.Get(QString::fromUtf8(adresse));
        EXPECT_EQ(reponse.StatusCode, -1) << adresse;
        ASSERT_EQ(reponse.Body.size(), 1) << adresse;
        EXPECT_TRUE(reponse.Body.first().startsWith(QLatin1String("Erreur : -1, , Adresse ")))
            << reponse.Body.first().toStdString();
        EXPECT_TRUE(reponse.Contenu.isEmpty());
    }
    // AdresseWebSure accepts https to any host and plain http only to the local machine, by name
    // or as IPv6 loopback. A private-range IPv4 address over http is refused.
    EXPECT_TRUE(AdresseWebSure(QUrl(QStringLiteral("https://stats.exemple/rest"))));
    EXPECT_TRUE(AdresseWebSure(QUrl(QStringLiteral("http://localhost:8080/"))));
    EXPECT_TRUE(AdresseWebSure(QUrl(QStringLiteral("http://[::1]:8080/"))));
    EXPECT_FALSE(AdresseWebSure(QUrl(QStringLiteral("http://10.0.0.1/"))));

    // https to the test server, which speaks plain text and hangs up: the handshake fails (three times, as
    // any connection closed early) and nothing goes in clear.
    const TWebResponse chiffree = FClient.Get(QStringLiteral("https://127.0.0.1:%1/secret").arg(FServeur.Port()));
    EXPECT_EQ(chiffree.StatusCode, -1);
    EXPECT_EQ(LignesErreur(chiffree), 3);
    // The server parsed no HTTP request, because only the encrypted handshake bytes ever reached
    // it.
    EXPECT_TRUE(FServeur.Requetes().isEmpty());
    ASSERT_FALSE(FServeur.DebutsConnexions().isEmpty());
    EXPECT_EQ(FServeur.DebutsConnexions().first().left(1), QByteArray("\x16")); // a TLS handshake record
    // DebutsConnexions keeps the first bytes of each connection. The path must appear in none of
    // them, since it could travel only inside the encrypted channel.
    for (const QByteArray& debut : FServeur.DebutsConnexions())
        EXPECT_FALSE(debut.contains("secret"));
}

TEST_F(Web, ReponseCompresseeEtJeuDeCaracteres)
{
    // Mixed CRLF and LF endings with a trailing LF check that both kinds split lines and that no
    // empty last line is added.
    const QByteArray texte = U(u"première ligne\r\ndeuxième € ligne\n").toUtf8();
    FServeur.Ajouter(
        TReponseHttp::Texte(200, "OK", CompresserGzip(texte),
                            {{"Content-Encoding", "gzip"}, {"Content-Type", "text/plain; charset=utf-8"}}));
    const TWebResponse reponse = FClient.Get(Url(QStringLiteral("/gzip")));
    EXPECT_EQ(reponse.StatusCode, 200);
    EXPECT_EQ(reponse.Body, QStringList({U(u"première ligne"), U(u"deuxième € ligne")}));
    // Contenu holds the bytes after gzip is undone and before they are split into lines and
    // decoded.
    EXPECT_EQ(reponse.Contenu, texte);
    ASSERT_EQ(FServeur.Requetes().size(), 1);
    // The request itself advertised gzip, so the compressed reply was one the client asked for.
    EXPECT_TRUE(FServeur.Requetes().first().EnTete("Accept-Encoding").contains("gzip"));

    // Without a charset: UTF-8 when the bytes read as such, else the Western code page.
    const struct
    {
        QByteArray corps;
        QByteArray type;
        QString ligne;
    } cas[] = {
        {U(u"été").toUtf8(), "text/plain", U(u"été")},
        {QByteArray("\xE9t\xE9 \x80"), "text/plain", U(u"été €")},
        {QByteArray("\xE9t\xE9"), "text/plain; charset=ISO-8859-1", U(u"été")},
        {U(u"été").toUtf8(), "text/plain; charset=\"UTF-8\"", U(u"été")},
    };
    // Row two is not valid UTF-8, so its expected line shows the bytes read in the Western code
    // page. Row three names its charset, and row four gives it in quotes.
    for (const auto& c : cas) {
        FServeur.Ajouter(TReponseHttp::Texte(200, "OK", c.corps, {{"Content-Type", c.type}}));
        EXPECT_EQ(FClient.Get(Url(QStringLiteral("/texte"))).Body, QStringList({c.ligne})) << c.type.constData();
    }
}

// Cookies set for one client are sent back by that client only. Three replies are queued and
// consumed in the order of the three Gets.
TEST_F(Web, CookiesGardesParChaqueClient)
{
    FServeur.Ajouter(TReponseHttp::Texte(200, "OK", "ok", {{"Set-Cookie", "session=abc123; Path=/"}}));
    FServeur.Ajouter(TReponseHttp::Texte(200, "OK", "ok"));
    FServeur.Ajouter(TReponseHttp::Texte(200, "OK", "ok"));
    ASSERT_EQ(FClient.Get(Url(QStringLiteral("/connexion"))).StatusCode, 200);
    ASSERT_EQ(FClient.Get(Url(QStringLiteral("/suite"))).StatusCode, 200);
    TWeb autre;
    autre.Init(QStringLiteral("vrn"), QStringLiteral("1.0"), QStringLiteral(":80"), {}, {});
    ASSERT_EQ(autre.Get(Url(QStringLiteral("/autre"))).StatusCode, 200);
    ASSERT_EQ(FServeur.Requetes().size(), 3);
    // The first request has no cookie yet. The second sends back only name=value, without the Path
    // attribute, and the separate client sends nothing.
    EXPECT_TRUE(FServeur.Requetes().at(0).EnTete("Cookie").isEmpty());
    EXPECT_EQ(FServeur.Requetes().at(1).EnTete("Cookie"), "session=abc123");
    EXPECT_TRUE(FServeur.Requetes().at(2).EnTete("Cookie").isEmpty());
}

// Two clients alive at once: destroying one leaves the other whole (its manager, its cookies).
TEST_F(Web, DeuxClientsNeSeLiberentPasLUnLAutre)
{
    // Echoes the request's Cookie header as the body, so Body shows which cookies the client sent.
    // Any target ending in '/pose' sets one.
    FServeur.Gestionnaire = [](const TRequeteHttp& requete) {
        if (requete.Cible.endsWith("/pose"))
            return TReponseHttp::Texte(200, "OK", "ok", {{"Set-Cookie", "jeton=42; Path=/"}});
        return TReponseHttp::Texte(200, "OK", requete.EnTete("Cookie"));
    };
    // Each TRest takes the test server as its REST host. Resources are then requested under
    // /rest/vrn/v1/, as the last check of this test shows.
    const auto nouveau = [this] {
        auto client = std::make_unique<TRest>();
        client->InitRest(FServeur.Adresse(), QStringLiteral("vrn"), QStringLiteral("1.0"), QStringLiteral(":80"), {},
                         {});
        return client;
    };
    auto premier = nouveau();
    ASSERT_EQ(premier->Get(QStringLiteral("pose")).StatusCode, 200);
    {
        auto second = nouveau();
        // An empty Cookie echoes as an empty body, which gives no lines at all: the second client
        // did not see the first client's cookie.
        EXPECT_EQ(second->Get(QStringLiteral("lit")).Body, QStringList());
        EXPECT_EQ(second->isOnline().StatusCode, 200);
    }
    // The first keeps its transport and its cookies, on both its request objects.
    EXPECT_EQ(premier->Get(QStringLiteral("lit")).Body, QStringList({QStringLiteral("jeton=42")}));
    EXPECT_EQ(premier->isOnline().StatusCode, 200);
    // The last request was isOnline's, and it carried the cookie as well, so both request objects
    // of one client share its cookies.
    EXPECT_EQ(FServeur.Requetes().last().EnTete("Cookie"), "jeton=42");

    auto troisieme = nouveau();
    // The first client is destroyed while the third lives, the reverse of the block above, and the
    // third must still work.
    premier.reset();
    EXPECT_EQ(troisieme->Get(QStringLiteral("lit")).StatusCode, 200);
    EXPECT_EQ(FServeur.Requetes().last().Cible, "/rest/vrn/v1/lit");
}

// Redirects are followed to addresses as safe as the first one, never to a less safe one.
TEST_F(Web, Redirections)
{
    TServeurHttpTest autre;
    ASSERT_TRUE(autre.Demarrer());
    // Replies with the method and target it received, so Body shows where a followed redirect
    // landed.
    autre.Gestionnaire = [](const TRequeteHttp& requete) {
        return TReponseHttp::Texte(200, "OK", requete.Methode + ' ' + requete.Cible);
    };
    // Followed: another loopback server and a relative path. Refused: remote plain http, and
    // non-web schemes.
    const struct
    {
        QByteArray vers;
        int code;
        bool suivie;
    } cas[] = {
        {autre.Adresse().toUtf8() + "/arrivee", 302, true},
        {"/relative", 301, true},
        {"http://exemple.org/ailleurs", 302, false},
        {"http://192.0.2.7/ailleurs", 307, false},
        {"file:///etc/passwd", 302, false},
        {"ftp://127.0.0.1/x", 301, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.vers.constData());
        // The handler holds c by reference. This holds because each Get finishes before the loop
        // moves to the next row.
        FServeur.Gestionnaire = [&c](const TRequeteHttp& requete) {
            if (requete.Cible == "/relative")
                return TReponseHttp::Texte(200, "OK", "GET /relative");
            return TReponseHttp::Texte(c.code, "Moved", "", {{"Location", c.vers}});
        };
        // Requests are counted on both servers, so a redirect that was followed counts once on
        // each.
        const qsizetype avant = FServeur.Requetes().size() + autre.Requetes().size();
        const TWebResponse reponse = FClient.Get(Url(QStringLiteral("/depart")));
        const qsizetype requetes = FServeur.Requetes().size() + autre.Requetes().size() - avant;
        if (c.suivie) {
            EXPECT_EQ(reponse.StatusCode, 200);
            ASSERT_EQ(reponse.Body.size(), 1);
            EXPECT_TRUE(reponse.Body.first().startsWith(QLatin1String("GET /")));
            // Exactly two requests: the redirect and its target.
            EXPECT_EQ(requetes, 2);
        } else {
            EXPECT_EQ(reponse.StatusCode, c.code);
            EXPECT_EQ(LignesErreur(reponse), 1);
            EXPECT_EQ(reponse.Body.size(), 1);
            // A refused redirect keeps the redirect's own status and adds one error line, with no
            // second request.
            EXPECT_EQ(requetes, 1);
        }
    }
    // Our own refusal names the address it refused (the network layer refuses other schemes itself).
    FServeur.Gestionnaire = [](const TRequeteHttp&) {
        return TReponseHttp::Texte(302, "Found", "", {{"Location", "http://exemple.org/ailleurs"}});
    };
    EXPECT_EQ(FClient.Get(Url(QStringLiteral("/depart"))).Body,
              QStringList({U(u"Erreur : 302, Found, Redirection refusée vers une adresse moins sûre : "
                             u"http://exemple.org/ailleurs")}));

    // A redirect after a form keeps the form for 307 and turns into a plain request for 303.
    FServeur.Gestionnaire = [&autre](const TRequeteHttp& requete) {
        // The status is read from the target, so '/307' answers 307 and '/303' answers 303, both
        // pointing at the other server's /fin.
        const QByteArray code = requete.Cible.mid(1);
        return TReponseHttp::Texte(code.toInt(), "Redirect", "", {{"Location", autre.Adresse().toUtf8() + "/fin"}});
    };
    TFormulaireMultipart formulaire;
    formulaire.AjouterChamp(QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_EQ(FClient.Post(Url(QStringLiteral("/307")), formulaire, {}).Body,
              QStringList({QStringLiteral("POST /fin")}));
    EXPECT_EQ(FClient.Post(Url(QStringLiteral("/303")), formulaire, {}).Body,
              QStringList({QStringLiteral("GET /fin")}));

    // A loop of redirects ends.
    FServeur.Gestionnaire = [](const TRequeteHttp&) {
        // Every request is sent back to the same path, so only the client's redirect limit ends
        // the chain.
        return TReponseHttp::Texte(302, "Found", "", {{"Location", "/boucle"}});
    };
    const qsizetype avant = FServeur.Requetes().size();
    const TWebResponse boucle = FClient.Get(Url(QStringLiteral("/boucle")));
    EXPECT_EQ(boucle.StatusCode, 302);
    EXPECT_EQ(boucle.Body, QStringList({QStringLiteral("Erreur : 302, Found, Trop de redirections (plus de 10)")}));
    // Eleven requests: the first plus ten followed redirects. The eleventh 302 is the one refused,
    // and its status is kept.
    EXPECT_EQ(FServeur.Requetes().size() - avant, 11);
}

// Credentials go to the host of the request, and not to the host a redirect leads to.
TEST_F(Web, IdentificationAuServeur)
{
    // '/vers-localhost' redirects to the same server under the name localhost, a different host
    // string for the same machine. Every other path requires Basic credentials.
    FServeur.Gestionnaire = [this](const TRequeteHttp& requete) {
        if (requete.Cible == "/vers-localhost")
            return TReponseHttp::Texte(
                302, "Found", "",
                {{"Location", QByteArray("http://localhost:") + QByteArray::number(FServeur.Port()) + "/protege"}});
        if (requete.EnTete("Authorization") == "Basic " + QByteArray("anne:s3cr3t").toBase64())
            return TReponseHttp::Texte(200, "OK", "bienvenue");
        return TReponseHttp::Texte(401, "Unauthorized", "", {{"WWW-Authenticate", "Basic realm=\"vrn\""}});
    };
    // Before SetCredential the client has nothing to offer, so the 401 is returned as is.
    EXPECT_EQ(FClient.Get(Url(QStringLiteral("/protege"))).StatusCode, 401);
    // From here the credentials are tied to the host of the request, not sent to every host.
    FClient.SetCredential(QStringLiteral("anne"), QStringLiteral("s3cr3t"));
    const TWebResponse reponse = FClient.Get(Url(QStringLiteral("/protege")));
    EXPECT_EQ(reponse.StatusCode, 200);
    EXPECT_EQ(reponse.Body, QStringList({QStringLiteral("bienvenue")}));

    const qsizetype avant = FServeur.Requetes().size();
    const TWebResponse redirigee = FClient.Get(Url(QStringLiteral("/vers-localhost")));
    EXPECT_EQ(redirigee.StatusCode, 401);
    EXPECT_EQ(redirigee.StatusMessage, U(u"Compte non trouvé ou mauvais mot de passe"));
    // Two requests: the redirect and its target. The target got no Authorization header and
    // answered 401, and the client did not retry it.
    ASSERT_EQ(FServeur.Requetes().size(), avant + 2);
    EXPECT_TRUE(FServeur.Requetes().last().EnTete("Host").startsWith("localhost:"));
    EXPECT_TRUE(FServeur.Requetes().last().EnTete("Authorization").isEmpty());
}

// The configured proxy carries the requests; one that asks for credentials is reported once, and
// the request fails with its status.
TEST_F(Web, Proxy)
{
    TServeurHttpTest proxy;
    ASSERT_TRUE(proxy.Demarrer());
    proxy.Gestionnaire = [](const TRequeteHttp& requete) {
        return TReponseHttp::Texte(200, "OK", "par le proxy: " + requete.Methode + ' ' + requete.Cible);
    };
    // Same code as the fixture, so the identity is kept and only the proxy changes to the local
    // proxy server.
    FClient.Init(QStringLiteral("vrn"), QStringLiteral("1.0"), QStringLiteral("127.0.0.1:%1").arg(proxy.Port()), {},
                 {});
    EXPECT_TRUE(FClient.ApplyProxy(QUrl(Url(QStringLiteral("/doc")))));
    const TWebResponse reponse = FClient.Get(Url(QStringLiteral("/doc")));
    EXPECT_EQ(reponse.Body, QStringList({QStringLiteral("par le proxy: GET %1").arg(Url(QStringLiteral("/doc")))}));
    // Through a proxy, a plain http request uses the full URL as its target, and the origin server
    // receives nothing.
    EXPECT_TRUE(FServeur.Requetes().isEmpty());

    // no_proxy sends this host straight.
    qputenv("no_proxy", "localhost,127.0.0.1");
    FServeur.Ajouter(TReponseHttp::Texte(200, "OK", "en direct"));
    EXPECT_EQ(FClient.Get(Url(QStringLiteral("/doc"))).Body, QStringList({QStringLiteral("en direct")}));
    // With the host listed in no_proxy, ApplyProxy reports false, and the Get above went straight
    // to the server.
    EXPECT_FALSE(FClient.ApplyProxy(QUrl(Url(QStringLiteral("/doc")))));
    qunsetenv("no_proxy");

    // A code without a text of its own, from a proxy while the host was never reached: no connection.
    {
        // A fresh client has never reached the host. So a 502 coming from the proxy, which has no
        // text of its own, counts as no connection, unlike the 418 a fresh client got directly in
        // StatutsDesReponses.
        TWeb neuf;
        neuf.Init(QStringLiteral("vrn"), QStringLiteral("1.0"), QStringLiteral("127.0.0.1:%1").arg(proxy.Port()), {},
                  {});
        proxy.Ajouter(TReponseHttp::Texte(502, "Bad Gateway", ""));
        const TWebResponse passerelle = neuf.Get(Url(QStringLiteral("/doc")));
        EXPECT_EQ(passerelle.StatusCode, -1);
        EXPECT_EQ(passerelle.StatusMessage, QStringLiteral("Pas de connexion internet"));
        ASSERT_EQ(passerelle.Body.size(), 1);
        EXPECT_TRUE(passerelle.Body.first().startsWith(QLatin1String("Erreur : 502, Bad Gateway, ")));
    }

    // Asking for credentials, to an https address (a tunnel is asked of the proxy).
    proxy.Gestionnaire = [](const TRequeteHttp&) {
        return TReponseHttp::Texte(407, "Proxy Authentication Required", "",
                                   {{"Proxy-Authenticate", "Basic realm=\"entreprise\""}});
    };
    const qsizetype avant = proxy.Requetes().size();
    // For https the client first asks the proxy for a tunnel, so the proxy sees a CONNECT to
    // host:443 before anything else.
    const TWebResponse refusee = FClient.Get(QStringLiteral("https://stats.exemple.invalid/rest"));
    EXPECT_EQ(refusee.StatusCode, 407);
    EXPECT_EQ(refusee.StatusMessage, U(u"Connexion par proxy demandée"));
    // ProxyAuthAsked is a global that records that a proxy asked for credentials.
    EXPECT_TRUE(ProxyAuthAsked);
    ASSERT_GT(proxy.Requetes().size(), avant);
    EXPECT_EQ(proxy.Requetes().at(avant).Methode, "CONNECT");
    EXPECT_EQ(proxy.Requetes().at(avant).Cible, "stats.exemple.invalid:443");
    // Exactly one message: the user is told once, even if several requests of this call met the
    // 407.
    ASSERT_EQ(FReponses.Messages().size(), 1);
    EXPECT_EQ(FReponses.Messages().first().Texte,
              U(u"Une authentification est nécessaire pour accéder au proxy !\r\nPour renseigner cette information, "
                u"cliquez sur \"Mettre à jour le logiciel\" visible en page d'accueil puis sur le bouton \"Option\""));

    // Silent for a client told so.
    FReponses.Vider();
    // Turning the warning off silences the message only; the request still fails with the proxy's
    // 407.
    FClient.DefinirAvertissementProxy(false);
    EXPECT_EQ(FClient.Get(Url(QStringLiteral("/doc"))).StatusCode, 407);
    EXPECT_TRUE(FReponses.Messages().isEmpty());

    // With the credentials of the settings, the proxy lets the request through.
    proxy.Gestionnaire = [](const TRequeteHttp& requete) {
        if (requete.EnTete("Proxy-Authorization") == "Basic " + QByteArray("anne:mdp").toBase64())
            return TReponseHttp::Texte(200, "OK", "admis");
        return TReponseHttp::Texte(407, "Proxy Authentication Required", "",
                                   {{"Proxy-Authenticate", "Basic realm=\"entreprise\""}});
    };
    // Init with the same code again keeps the identity but takes the proxy user and password. The
    // proxy then finds them in Proxy-Authorization.
    FClient.Init(QStringLiteral("vrn"), QStringLiteral("1.0"), QStringLiteral("127.0.0.1:%1").arg(proxy.Port()),
                 QStringLiteral("anne"), QStringLiteral("mdp"));
    EXPECT_EQ(FClient.Get(Url(QStringLiteral("/doc"))).Body, QStringList({QStringLiteral("admis")}));
}

// The rules of the proxy address and of the system's proxy.
TEST_F(Web, AdresseDuProxy)
{
    // https_proxy carries a scheme, credentials and a path. http_proxy is a bare host:port.
    qputenv("https_proxy", "http://systeme:pw@proxy-https.exemple:3128/");
    qputenv("http_proxy", "proxy-http.exemple:8080");
    // Each row gives the proxy text and user passed to Init, then the expected server, port,
    // address read back and user read back.
    const struct
    {
        const char* adresse;
        const char* utilisateur;
        const char* serveur;
        const char* port;
        const char* lu;
        const char* utilisateurLu;
    } cas[] = {
        {":80", "u", "", "80", ":80", "u"},
        {"hote:", "u", "hote", "80", "hote:80", "u"},
        {"hote:3128", "", "hote", "3128", "hote:3128", ""},
        {"hote:abc", "", "hote", "80", "hote:80", ""},
        {"hote:99999", "", "hote", "80", "hote:80", ""},
        {"[::1]:8080", "", "::1", "8080", "[::1]:8080", ""},
        {"hote", "u", "", "80", ":80", ""}, // no proxy, not even the system's
        {"", "", "proxy-https.exemple", "3128", "proxy-https.exemple:3128", "systeme"}, // the system's
        {"", "u", "proxy-https.exemple", "3128", "proxy-https.exemple:3128", "u"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.adresse);
        const QString utilisateur = QString::fromUtf8(c.utilisateur);
        // A password is given only along with a user, so rows without a user configure no proxy
        // credentials.
        FClient.Init(QStringLiteral("vrn"), QStringLiteral("1.0"), QString::fromUtf8(c.adresse), utilisateur,
                     utilisateur.isEmpty() ? QString() : QStringLiteral("mdp"));
        EXPECT_EQ(GetProxyServer(), QString::fromUtf8(c.serveur));
        EXPECT_EQ(GetProxyPort(), QString::fromUtf8(c.port));
        EXPECT_EQ(GetProxyAddress(), QString::fromUtf8(c.lu));
        EXPECT_EQ(GetProxyUser(), QString::fromUtf8(c.utilisateurLu));
    }

    // The system's proxy is chosen by scheme: https_proxy for https, http_proxy for http.
    QString serveur, utilisateur, motPasse;
    int port = 0;
    // GetSystemProxy reads the variable for the scheme, fills the out-parameters from it, and
    // returns whether one was found.
    ASSERT_TRUE(GetSystemProxy(QStringLiteral("http"), serveur, port, utilisateur, motPasse));
    EXPECT_EQ(serveur, QStringLiteral("proxy-http.exemple"));
    EXPECT_EQ(port, 8080);
    ASSERT_TRUE(GetSystemProxy(QStringLiteral("https"), serveur, port, utilisateur, motPasse));
    EXPECT_EQ(serveur, QStringLiteral("proxy-https.exemple"));
    EXPECT_EQ(utilisateur, QStringLiteral("systeme"));
    EXPECT_EQ(motPasse, QStringLiteral("pw"));
    // For http only the lower-case variable is read: once http_proxy is unset, the upper-case
    // HTTP_PROXY is ignored.
    qputenv("HTTP_PROXY", "majuscules.exemple:1");
    qunsetenv("http_proxy");
    EXPECT_FALSE(GetSystemProxy(QStringLiteral("http"), serveur, port, utilisateur, motPasse));

    // StripProxyScheme removes the scheme, credentials and path, adds ':80' when no port is given,
    // and keeps IPv6 brackets. Blank text or a bare scheme gives an empty result.
    const struct
    {
        const char* texte;
        const char* coupe;
    } textes[] = {
        {"http://proxy.exemple:3128", "proxy.exemple:3128"},
        {"https://u:p@proxy.exemple:8443/chemin", "proxy.exemple:8443"},
        {"proxy.exemple:3128", "proxy.exemple:3128"},
        {"proxy.exemple", "proxy.exemple:80"},
        {"http://[2001:db8::1]:3128", "[2001:db8::1]:3128"},
        {"", ""},
        {"   ", ""},
        {"http://", ""},
    };
    for (const auto& t : textes)
        EXPECT_EQ(StripProxyScheme(QString::fromUtf8(t.texte)), QString::fromUtf8(t.coupe)) << t.texte;
}

TEST_F(Web, ListeSansProxy)
{
    // Entries are trimmed. A leading '.' or '*.' matches the domain and its subdomains, matching
    // ignores case, and a port on an entry is ignored. IPv4 addresses are compared whole, and a
    // bracketed IPv6 entry matches the bare form.
    qputenv("no_proxy", " .interne.exemple, localhost:8080 ,10.1.2.3,*.lan,[::1]");
    const struct
    {
        const char* hote;
        bool direct;
    } cas[] = {
        {"interne.exemple", true},
        {"stats.interne.exemple", true},
        {"INTERNE.exemple", true},
        {"autreinterne.exemple", false},
        {"localhost", true},
        {"10.1.2.3", true},
        {"10.1.2.30", false},
        {"imprimante.lan", true},
        {"::1", true},
        {"stats.exemple", false},
        {"", false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(HoteSansProxy(QString::fromUtf8(c.hote)), c.direct) << c.hote;
    // A lone '*' sends every host direct.
    qputenv("no_proxy", "*");
    EXPECT_TRUE(HoteSansProxy(QStringLiteral("stats.exemple")));
    qunsetenv("no_proxy");
    // Once the lower-case variable is unset, the upper-case NO_PROXY is read, unlike HTTP_PROXY in
    // AdresseDuProxy.
    qputenv("NO_PROXY", "stats.exemple");
    EXPECT_TRUE(HoteSansProxy(QStringLiteral("stats.exemple")));
}

// UTF-8 percent-encoding; "&" and "=" are encoded so that a value never cuts the query.
TEST_F(Web, EncodageDesParametres)
{
    // Unreserved characters and '?/:@!$'(),;' pass unchanged. A space becomes %20 rather than '+',
    // '+' itself is encoded, non-ASCII goes through its UTF-8 bytes, and a null string gives an
    // empty one.
    const struct
    {
        QString texte;
        const char* encode;
    } cas[] = {
        {QStringLiteral("abcXYZ019-_.~"), "abcXYZ019-_.~"},
        {QStringLiteral("a b"), "a%20b"},
        {U(u"é"), "%C3%A9"},
        {U(u"€"), "%E2%82%AC"},
        {U(u"😀"), "%F0%9F%98%80"},
        {QStringLiteral("a&b=c"), "a%26b%3Dc"},
        {QStringLiteral("+*#%<> []"), "%2B%2A%23%25%3C%3E%20%5B%5D"},
        {QStringLiteral("?/:@!$'(),;"), "?/:@!$'(),;"},
        {QStringLiteral("\"\\^`{|}"), "%22%5C%5E%60%7B%7C%7D"},
        {QStringLiteral("\t\r\n\x7F"), "%09%0D%0A%7F"},
        {QString(), ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(EncodeUrlParam(c.texte), QString::fromLatin1(c.encode)) << c.encode;
}

TEST_F(Web, AdressesConstruites)
{
    // With empty parameters the URL is returned unchanged; otherwise they are appended after a
    // '?'.
    EXPECT_EQ(FClient.BuildUrl(QStringLiteral("https://h/x"), {}), QStringLiteral("https://h/x"));
    EXPECT_EQ(FClient.BuildUrl(QStringLiteral("https://h/x"), "a=1&b=2"), QStringLiteral("https://h/x?a=1&b=2"));

    // A host without a scheme gets https, and a given scheme is kept. The code is lower-cased and
    // the version becomes 'v' plus its major number, left out when the version is empty. An empty
    // code drops the code segment, and a leading '?' on the parameters is not doubled.
    const struct
    {
        const char* hote;
        const char* application;
        const char* version;
        const char* ressource;
        QByteArray parametres;
        const char* adresse;
    } cas[] = {
        {"stats.exemple", "COMMUN", "1.0.0.0", "sendStats", "soft=vrn&run=3",
         "https://stats.exemple/rest/commun/v1/sendStats?soft=vrn&run=3"},
        {"stats.exemple", "COMMUN", "1.0.0.0", "sendStats", "?soft=vrn",
         "https://stats.exemple/rest/commun/v1/sendStats?soft=vrn"},
        {"stats.exemple:8443", "vrn", "2.1", "keepAlive", "", "https://stats.exemple:8443/rest/vrn/v2/keepAlive"},
        {"http://127.0.0.1:8080/", "vrn", "", "x", "", "http://127.0.0.1:8080/rest/vrn/x"},
        {"stats.exemple", "", "3.0", "x", "", "https://stats.exemple/rest/x"},
        {"stats.exemple", "vrn", "1.0", "", "", "https://stats.exemple/rest/vrn/v1/"},
    };
    for (const auto& c : cas) {
        TRest rest;
        rest.InitRest(QString::fromUtf8(c.hote), QString::fromUtf8(c.application), QString::fromUtf8(c.version),
                      QStringLiteral(":80"), {}, {});
        EXPECT_EQ(rest.BuildUrl(QString::fromUtf8(c.ressource), c.parametres), QString::fromUtf8(c.adresse));
    }

    // InitRest sets the host every time, the identity only once per code; ReInit lets it be set again.
    TRest rest;
    rest.InitRest(QStringLiteral("a.exemple"), QStringLiteral("vrn"), QStringLiteral("1.0"), QStringLiteral(":80"), {},
                  {});
    // Same code in another case: the host b.exemple is taken, but version 2.0 and proxy 'p:1' are
    // ignored, unlike TWeb::Init, which applies the proxy again.
    rest.InitRest(QStringLiteral("b.exemple"), QStringLiteral("VRN"), QStringLiteral("2.0"), QStringLiteral("p:1"), {},
                  {});
    EXPECT_EQ(rest.BuildUrl(QStringLiteral("r"), {}), QStringLiteral("https://b.exemple/rest/vrn/v1/r"));
    EXPECT_EQ(GetProxyAddress(), QStringLiteral(":80"));
    // ReInit clears the identity, so the next InitRest applies its version and proxy.
    rest.ReInit();
    rest.InitRest(QStringLiteral("b.exemple"), QStringLiteral("VRN"), QStringLiteral("2.0"), QStringLiteral("p:1"), {},
                  {});
    EXPECT_EQ(rest.BuildUrl(QStringLiteral("r"), {}), QStringLiteral("https://b.exemple/rest/vrn/v2/r"));
    EXPECT_EQ(GetProxyAddress(), QStringLiteral("p:1"));
}

TEST_F(Web, FormulairesEnvoyes)
{
    // Every request gets the same 'result=1' body, so the first check reads the reply to the
    // multipart Post.
    FServeur.Gestionnaire = [](const TRequeteHttp&) { return TReponseHttp::Texte(200, "OK", "result=1"); };
    TFormulaireMultipart formulaire;
    formulaire.AjouterChamp(QStringLiteral("site"), U(u"Lyon & Saint-Étienne"));
    formulaire.AjouterChamp(QStringLiteral("vide"), QString());
    formulaire.AjouterChamp(QStringLiteral("lignes"), QStringLiteral("a\r\nb"));
    // The third argument becomes the query of the target, as '/form?soft=vrn' shows.
    const TWebResponse reponse = FClient.Post(Url(QStringLiteral("/form")), formulaire, "soft=vrn");
    // The lookup with 'RESULT' matches the body's 'result=1', so the key's case does not matter to
    // GetEscapedValue.
    EXPECT_EQ(GetEscapedValue(reponse.Body, QStringLiteral("RESULT")), QStringLiteral("1"));
    ASSERT_EQ(FServeur.Requetes().size(), 1);
    const TRequeteHttp& multipart = FServeur.Requetes().first();
    EXPECT_EQ(multipart.Methode, "POST");
    EXPECT_EQ(multipart.Cible, "/form?soft=vrn");
    EXPECT_TRUE(multipart.EnTete("Content-Type").startsWith("multipart/form-data; boundary="));
    // A field with '&', an empty field and one with CRLF arrive unchanged as separate UTF-8 parts.
    const QList<std::pair<QByteArray, QByteArray>> attendus = {
        {"site", U(u"Lyon & Saint-Étienne").toUtf8()}, {"vide", ""}, {"lignes", "a\r\nb"}};
    EXPECT_EQ(LireFormulaireMultipart(multipart), attendus);

    // In the url-encoded form, the first '=' splits name from value and the value is
    // percent-encoded. 'note=a&b=c' gives 'note=a%26b%3Dc', and an entry without '=' goes as is.
    FClient.Post(Url(QStringLiteral("/encode")),
                 QStringList{U(u"nom=René"), QStringLiteral("note=a&b=c"), QStringLiteral("seul")}, "x=1");
    ASSERT_EQ(FServeur.Requetes().size(), 2);
    const TRequeteHttp& encode = FServeur.Requetes().at(1);
    EXPECT_EQ(encode.Cible, "/encode?x=1");
    EXPECT_EQ(encode.EnTete("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(encode.Corps, "nom=Ren%C3%A9&note=a%26b%3Dc&seul");
}

TEST_F(Web, Telechargement)
{
    // 300 KiB: below the 1 MiB limit of the first download and above the 1000-byte limits used
    // later.
    QByteArray paquet;
    for (int i = 0; i < 300 * 1024; ++i)
        paquet += char((i * 131) % 256);
    FServeur.Gestionnaire = [&paquet](const TRequeteHttp& requete) {
        if (requete.Cible == "/absent")
            return TReponseHttp::Texte(404, "Not Found", "page d'erreur");
        return TReponseHttp::Texte(200, "OK", paquet, {{"Content-Type", "application/octet-stream"}});
    };
    QTemporaryDir dossier;
    QFile fichier(dossier.filePath(QStringLiteral("paquet")));
    ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
    QList<std::pair<qint64, qint64>> progression;
    // Telecharger writes the body into the given device, refuses more than the maximum, and
    // reports (position, total) through the callback.
    const TWebResponse reponse =
        FClient.Telecharger(Url(QStringLiteral("/paquet")), fichier, 1024 * 1024, [&](qint64 position, qint64 taille) {
            progression.append({position, taille});
        });
    EXPECT_EQ(reponse.StatusCode, 200);
    // A download writes into the device and leaves Body empty.
    EXPECT_TRUE(reponse.Body.isEmpty());
    fichier.flush();
    EXPECT_EQ(fichier.size(), paquet.size());
    // Read back from the start of the same open file, which the download left positioned after its
    // last byte.
    fichier.seek(0);
    EXPECT_EQ(fichier.readAll(), paquet);
    ASSERT_FALSE(progression.isEmpty());
    // The last report has position equal to total, both equal to the file's size.
    EXPECT_EQ(progression.last(), std::make_pair(qint64(paquet.size()), qint64(paquet.size())));
    // Positions never go backwards between reports.
    for (qsizetype i = 1; i < progression.size(); ++i)
        EXPECT_GE(progression.at(i).first, progression.at(i - 1).first);

    // Too large, or an error page: nothing written.
    const struct
    {
        const char* chemin;
        qint64 maximum;
        int code;
    } refus[] = {{"/paquet", 1000, -1}, {"/absent", 1024 * 1024, 404}};
    // A 1000-byte limit fails with -1, and the 404 keeps its code. In both cases the 'avant|'
    // written beforehand is all the buffer holds, and one error line is left.
    for (const auto& r : refus) {
        QBuffer tampon;
        tampon.open(QIODevice::ReadWrite);
        tampon.write("avant|");
        const TWebResponse echec = FClient.Telecharger(Url(QString::fromUtf8(r.chemin)), tampon, r.maximum);
        EXPECT_EQ(echec.StatusCode, r.code) << r.chemin;
        EXPECT_EQ(tampon.data(), "avant|") << r.chemin;
        EXPECT_EQ(LignesErreur(echec), 1);
    }

    // A text reply larger than the client keeps is refused as well.
    FClient.DefinirTailleMaximaleReponse(1000);
    // The limit set just above also applies to Get, which fails with -1 and a line about the
    // reply's size.
    const TWebResponse grande = FClient.Get(Url(QStringLiteral("/paquet")));
    EXPECT_EQ(grande.StatusCode, -1);
    ASSERT_EQ(grande.Body.size(), 1);
    EXPECT_TRUE(grande.Body.first().contains(QLatin1String("trop volumineuse")));
}

TEST_F(Web, ServiceEnLigne)
{
    TRest rest;
    rest.InitRest(FServeur.Adresse(), QStringLiteral("vrn"), QStringLiteral("1.2.0.15"), QStringLiteral(":80"), {}, {});
    // Two closed connections and then a reply: isOnline retries like Get, up to three attempts.
    FServeur.Ajouter(TReponseHttp::Fermeture());
    FServeur.Ajouter(TReponseHttp::Fermeture());
    FServeur.Ajouter(TReponseHttp::Texte(200, "OK", ""));
    const TWebResponse enLigne = rest.isOnline();
    EXPECT_EQ(enLigne.StatusCode, 200);
    EXPECT_EQ(enLigne.StatusMessage, QStringLiteral("OK"));
    EXPECT_FALSE(NoConnection);
    ASSERT_FALSE(FServeur.Requetes().isEmpty());
    // isOnline sends a HEAD to the keepAlive resource under the REST path.
    EXPECT_EQ(FServeur.Requetes().last().Methode, "HEAD");
    EXPECT_EQ(FServeur.Requetes().last().Cible, "/rest/vrn/v1/keepAlive");

    FServeur.Ajouter(TReponseHttp::Texte(503, "Service Unavailable", ""));
    const TWebResponse maintenance = rest.isOnline();
    EXPECT_EQ(maintenance.StatusCode, 503);
    // A 503 sets NoConnection even though the host answered.
    EXPECT_TRUE(NoConnection);

    DefinirResolveurNoms([](const QString&) { return false; });
    // The same code again changes only the host. The resolver refuses every name, so isOnline
    // gives 'Pas de connexion'.
    rest.InitRest(QStringLiteral("stats.invalid"), QStringLiteral("vrn"), {}, {}, {}, {});
    const TWebResponse absent = rest.isOnline();
    EXPECT_EQ(absent.StatusCode, -1);
    EXPECT_EQ(absent.StatusMessage, QStringLiteral("Pas de connexion"));
    EXPECT_TRUE(NoConnection);
}

// The application quitting ends a request at once (as it ends every event loop), and a request made
// afterwards does not wait either: the program never hangs at its end on a silent server.
TEST(WebFin, LApplicationQuiQuitteInterromptLaRequete)
{
    // The threadsafe style runs the death test in a fresh process that re-executes the test
    // binary, so the child does not inherit state from this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs only in the child. It returns 2 if the server cannot start, 1 if a result differs, and
    // 0 on success.
    const auto demarrerPuisQuitter = [] {
        TEnvironnementSansProxy sansProxy;
        TServeurHttpTest serveur;
        if (!serveur.Demarrer())
            return 2;
        serveur.Gestionnaire = [](const TRequeteHttp&) { return TReponseHttp::SansReponse(); };
        TWeb client;
        client.Init(QStringLiteral("vrn"), QStringLiteral("1.0"), QStringLiteral(":80"), {}, {});
        // Ten-minute delays mean only the application quitting can end these requests within the
        // test.
        client.DefinirDelais({600000, 600000});
        // Fires 50 ms after the event loop starts running, which happens while the first Get waits
        // on the silent server.
        QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
        const TWebResponse premiere = client.Get(serveur.Adresse() + QStringLiteral("/muet"));
        const TWebResponse suivante = client.Get(serveur.Adresse() + QStringLiteral("/apres"));
        const QStringList attendu = {U(u"Erreur : -1, , Requête interrompue")};
        // Both requests must end with the single interrupted line: the second shows that a request
        // made after quitting does not wait either.
        return premiere.Body == attendu && suivante.Body == attendu && premiere.StatusCode == -1 ? 0 : 1;
    };
    // The child leaves without the program's end: its application object is still alive.
    EXPECT_EXIT(std::_Exit(demarrerPuisQuitter()), ::testing::ExitedWithCode(0), "");
}
