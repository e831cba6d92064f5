#include "ServeurHttpTest.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <zlib.h>

// Header names compare case-insensitively and the first match wins; empty when absent.
QByteArray TRequeteHttp::EnTete(const QByteArray& nom) const
{
    for (const auto& [cle, valeur] : EnTetes)
        if (cle.compare(nom, Qt::CaseInsensitive) == 0)
            return valeur;
    return QByteArray();
}

// Sets code, reason, body and headers, and leaves Action at its default.
TReponseHttp TReponseHttp::Texte(int code, const QByteArray& raison, const QByteArray& corps,
                                 const TEnTetesHttp& enTetes)
{
    TReponseHttp reponse;
    reponse.Code = code;
    reponse.Raison = raison;
    reponse.Corps = corps;
    reponse.EnTetes = enTetes;
    return reponse;
}

// Traiter closes the connection without writing anything.
TReponseHttp TReponseHttp::Fermeture()
{
    TReponseHttp reponse;
    reponse.Action = TAction::Fermer;
    return reponse;
}

// Traiter writes nothing and leaves the connection open.
TReponseHttp TReponseHttp::SansReponse()
{
    TReponseHttp reponse;
    reponse.Action = TAction::Silence;
    return reponse;
}

// The server is parented to this, so it is deleted with it.
TServeurHttpTest::TServeurHttpTest() : FServeur(new QTcpServer(this))
{
    connect(FServeur, &QTcpServer::newConnection, this, &TServeurHttpTest::NouvelleConnexion);
}

TServeurHttpTest::~TServeurHttpTest()
{
    Arreter();
}

bool TServeurHttpTest::Demarrer()
{
    // Port 0 lets the system choose a free port, which Port and Adresse read afterwards.
    return FServeur->listen(QHostAddress::LocalHost, 0);
}

void TServeurHttpTest::Arreter()
{
    // Closing stops accepting new connections. Open sockets are children of FServeur, set in
    // NouvelleConnexion, so findChildren reaches them, and abort drops them at once.
    FServeur->close();
    for (QTcpSocket* socket : FServeur->findChildren<QTcpSocket*>()) {
        socket->abort();
        socket->deleteLater();
    }
    FTampons.clear();
    FNumeros.clear();
}

quint16 TServeurHttpTest::Port() const
{
    return FServeur->serverPort();
}

QString TServeurHttpTest::Adresse() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(Port());
}

void TServeurHttpTest::NouvelleConnexion()
{
    // One newConnection signal may cover several connections, so all pending ones are taken.
    while (QTcpSocket* socket = FServeur->nextPendingConnection()) {
        socket->setParent(FServeur);
        // Numbers start at 1. FDebuts gets one entry per connection, at index numero - 1.
        FNumeros.insert(socket, ++FConnexions);
        FDebuts.append(QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Lire(socket); });
        // On disconnection the buffer and the number are dropped; FRequetes and FDebuts keep
        // theirs.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            FTampons.remove(socket);
            FNumeros.remove(socket);
            socket->deleteLater();
        });
    }
}

namespace
{
// The body of a chunked request, or false while it is not complete.
bool DecouperMorceaux(const QByteArray& donnees, qsizetype& fin, QByteArray& corps)
{
    // Example: "5\r\nhello\r\n0\r\n\r\n" reads size 5 (hex) and needs 3+5+2 bytes for the chunk,
    // giving "hello". The zero size then finds the CRLF at 13, so fin is 15.
    qsizetype position = 0;
    corps.clear();
    for (;;) {
        const qsizetype finLigne = donnees.indexOf("\r\n", position);
        if (finLigne < 0)
            return false;
        bool ok = false;
        const qsizetype taille =
            donnees.mid(position, finLigne - position).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok)
            return false;
        position = finLigne + 2;
        if (taille == 0) {
            const qsizetype finMessage = donnees.indexOf("\r\n", position);
            if (finMessage < 0)
                return false;
            fin = finMessage + 2;
            return true;
        }
        // Waits until the chunk data and its trailing CRLF have arrived.
        if (donnees.size() < position + taille + 2)
            return false;
        corps += donnees.mid(position, taille);
        position += taille + 2;
    }
}
} // namespace

void TServeurHttpTest::Lire(QTcpSocket* socket)
{
    const QByteArray arrivee = socket->readAll();
    const int numero = FNumeros.value(socket);
    // Keeps the first 64 bytes of each connection across reads, including bytes of a connection
    // rejected just below.
    if (numero > 0 && FDebuts[numero - 1].size() < 64)
        FDebuts[numero - 1] += arrivee.left(64 - FDebuts[numero - 1].size());
    QByteArray& tampon = FTampons[socket];
    tampon += arrivee;
    // The first byte must be an uppercase letter, as a method name starts; a TLS record starts
    // with a control byte.
    if (!tampon.isEmpty() && (tampon.at(0) < 'A' || tampon.at(0) > 'Z')) { // not HTTP: a TLS greeting, say
        tampon.clear();
        socket->disconnectFromHost();
        return;
    }
    // Partial reads build up in tampon until the blank line ending the headers arrives.
    const qsizetype finEnTetes = tampon.indexOf("\r\n\r\n");
    if (finEnTetes < 0)
        return;

    TRequeteHttp requete;
    requete.Connexion = numero;
    const QList<QByteArray> lignes = tampon.left(finEnTetes).split('\n');
    const QList<QByteArray> premiere = lignes.value(0).trimmed().split(' ');
    // The request line must hold a method, a target and a version.
    if (premiere.size() < 3) {
        tampon.clear();
        socket->disconnectFromHost();
        return;
    }
    requete.Methode = premiere.at(0);
    requete.Cible = premiere.at(1);
    // Splitting on '\n' and trimming also removes the '\r'. A line whose colon is missing or first
    // is ignored.
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QByteArray ligne = lignes.at(i).trimmed();
        const qsizetype deuxPoints = ligne.indexOf(':');
        if (deuxPoints > 0)
            requete.EnTetes.append({ligne.left(deuxPoints).trimmed(), ligne.mid(deuxPoints + 1).trimmed()});
    }
    const QByteArray reste = tampon.mid(finEnTetes + 4);
    if (requete.EnTete("Transfer-Encoding").toLower() == "chunked") {
        qsizetype fin = 0;
        if (!DecouperMorceaux(reste, fin, requete.Corps))
            return;
    } else {
        // Without Content-Length the empty value converts to 0, so the body is empty.
        const qsizetype longueur = requete.EnTete("Content-Length").toLongLong();
        if (reste.size() < longueur)
            return;
        requete.Corps = reste.left(longueur);
    }
    // The buffer is cleared only once a request is complete, and any bytes after its body go with
    // it.
    tampon.clear();
    Traiter(socket, requete);
}

void TServeurHttpTest::Traiter(QTcpSocket* socket, TRequeteHttp requete)
{
    // Every complete request is recorded, including those answered by the script.
    FRequetes.append(requete);
    TReponseHttp reponse;
    if (!FScript.isEmpty())
        reponse = FScript.takeFirst();
    else if (Gestionnaire)
        reponse = Gestionnaire(requete);
    else
        reponse = TReponseHttp::Texte(500, "Internal Server Error", "aucune réponse prévue");

    // Brut sends its bytes as they are, then closes; Debut sends them and keeps the connection
    // open.
    switch (reponse.Action) {
    case TReponseHttp::TAction::Silence:
        return;
    case TReponseHttp::TAction::Fermer:
        socket->disconnectFromHost();
        return;
    case TReponseHttp::TAction::Brut:
        socket->write(reponse.Corps);
        socket->disconnectFromHost();
        return;
    case TReponseHttp::TAction::Debut:
        socket->write(reponse.Corps);
        return;
    case TReponseHttp::TAction::Repondre:
        break;
    }
    QByteArray octets = "HTTP/1.1 " + QByteArray::number(reponse.Code) + ' ' + reponse.Raison + "\r\n";
    for (const auto& [nom, valeur] : reponse.EnTetes)
        octets += nom + ": " + valeur + "\r\n";
    // A HEAD answer with an empty body gets no Content-Length, and a HEAD answer never gets body
    // bytes.
    if (requete.Methode != "HEAD" || !reponse.Corps.isEmpty())
        octets += "Content-Length: " + QByteArray::number(reponse.Corps.size()) + "\r\n";
    // Each answer closes its connection, so every connection carries one request.
    octets += "Connection: close\r\n\r\n";
    if (requete.Methode != "HEAD")
        octets += reponse.Corps;
    socket->write(octets);
    socket->disconnectFromHost();
}

TEnvironnementSansProxy::TEnvironnementSansProxy()
{
    // Each variable's value is saved before it is unset.
    for (const char* nom :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
        FAnciens.append({nom, qgetenv(nom)});
        qunsetenv(nom);
    }
}

TEnvironnementSansProxy::~TEnvironnementSansProxy()
{
    // A variable saved as empty, whether set or not, is left unset.
    for (const auto& [nom, valeur] : FAnciens)
        if (valeur.isEmpty())
            qunsetenv(nom);
        else
            qputenv(nom, valeur);
}

QByteArray CompresserGzip(const QByteArray& donnees)
{
    z_stream flux{};
    // 16 + MAX_WBITS makes zlib write a gzip header and trailer.
    if (deflateInit2(&flux, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    // The output buffer is sized from deflateBound plus 32 bytes so one Z_FINISH call can finish.
    // Any other result returns an empty array.
    QByteArray sortie(qsizetype(deflateBound(&flux, uLong(donnees.size()))) + 32, '\0');
    flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(donnees.constData()));
    flux.avail_in = uInt(donnees.size());
    flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
    flux.avail_out = uInt(sortie.size());
    const int resultat = deflate(&flux, Z_FINISH);
    sortie.truncate(qsizetype(flux.total_out));
    deflateEnd(&flux);
    return resultat == Z_STREAM_END ? sortie : QByteArray();
}

// The boundary comes from Content-Type, with its quotes removed if present. Each part lies between
// "--boundary" markers, and reading stops at "--boundary--". A field's name is the name="..."
// value in its part headers, and its value is the bytes after the blank line.
QList<std::pair<QByteArray, QByteArray>> LireFormulaireMultipart(const TRequeteHttp& requete)
{
    QList<std::pair<QByteArray, QByteArray>> champs;
    const QByteArray type = requete.EnTete("Content-Type");
    const qsizetype position = type.indexOf("boundary=");
    if (position < 0)
        return champs;
    QByteArray frontiere = type.mid(position + 9).trimmed();
    if (frontiere.startsWith('"') && frontiere.endsWith('"'))
        frontiere = frontiere.mid(1, frontiere.size() - 2);
    const QByteArray separateur = "--" + frontiere;
    qsizetype debut = requete.Corps.indexOf(separateur);
    while (debut >= 0) {
        debut += separateur.size();
        if (requete.Corps.mid(debut, 2) == "--")
            break;
        const qsizetype suivant = requete.Corps.indexOf(separateur, debut);
        if (suivant < 0)
            break;
        // Skips the CRLF after the marker and drops the CRLF before the next one; hence +2 at the
        // start and 4 fewer bytes overall.
        const QByteArray partie = requete.Corps.mid(debut + 2, suivant - debut - 4); // CR LF around
        const qsizetype finEnTetes = partie.indexOf("\r\n\r\n");
        const QByteArray enTetes = partie.left(finEnTetes);
        const qsizetype nom = enTetes.indexOf("name=\"");
        const qsizetype finNom = enTetes.indexOf('"', nom + 6);
        champs.append({enTetes.mid(nom + 6, finNom - nom - 6), partie.mid(finEnTetes + 4)});
        debut = suivant;
    }
    return champs;
}
