#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class QTcpServer;
class QTcpSocket;

using TEnTetesHttp = QList<std::pair<QByteArray, QByteArray>>;

/// One request as the test server read it.
struct TRequeteHttp
{
    QByteArray Methode;
    QByteArray Cible; ///< as written on the request line ("/a?b", or the whole address for a proxy)
    TEnTetesHttp EnTetes;
    QByteArray Corps;
    int Connexion = 0; ///< number of the connection it came on, from 1

    /// The first header of that name (case ignored); empty when there is none.
    QByteArray EnTete(const QByteArray& nom) const;
};

/// What the server does with one request.
struct TReponseHttp
{
    enum class TAction
    {
        Repondre, ///< a reply with its length, then the connection closed
        Fermer,   ///< the connection closed without a word
        Silence,  ///< nothing at all: the connection stays open, unanswered
        Brut,     ///< `Corps` written as it is, then the connection closed
        Debut,    ///< `Corps` written as it is, then nothing more: the connection stays open
    };
    TAction Action = TAction::Repondre;
    int Code = 200;
    QByteArray Raison = "OK";
    TEnTetesHttp EnTetes;
    QByteArray Corps;

    static TReponseHttp Texte(int code, const QByteArray& raison, const QByteArray& corps,
                              const TEnTetesHttp& enTetes = {});
    static TReponseHttp Fermeture();
    static TReponseHttp SansReponse();
};

/// A small HTTP/1.1 server for the tests, on 127.0.0.1 only, run by the event loop of the thread that
/// made it (the web client's blocking calls run one). Each request takes the next scripted reply, or the
/// handler's when none is left (500 without a handler). Every request and the first bytes of every
/// connection are kept.
class TServeurHttpTest : public QObject
{
    Q_OBJECT

public:
    TServeurHttpTest();
    ~TServeurHttpTest() override;

    /// Listens on a free port of 127.0.0.1.
    bool Demarrer();
    /// Stops listening and drops every connection.
    void Arreter();
    quint16 Port() const;
    /// "http://127.0.0.1:port"
    QString Adresse() const;

    void Ajouter(const TReponseHttp& reponse) { FScript.append(reponse); }
    std::function<TReponseHttp(const TRequeteHttp&)> Gestionnaire;

    const QList<TRequeteHttp>& Requetes() const { return FRequetes; }
    int Connexions() const { return FConnexions; }
    /// The first bytes (up to 64) received on each connection, in order.
    const QList<QByteArray>& DebutsConnexions() const { return FDebuts; }

private:
    void NouvelleConnexion();
    void Lire(QTcpSocket* socket);
    void Traiter(QTcpSocket* socket, TRequeteHttp requete);

    QTcpServer* FServeur = nullptr;
    QList<TReponseHttp> FScript;
    QList<TRequeteHttp> FRequetes;
    QList<QByteArray> FDebuts;
    QHash<QTcpSocket*, QByteArray> FTampons;
    QHash<QTcpSocket*, int> FNumeros;
    int FConnexions = 0;
};

/// The proxy variables of the environment emptied for one scope, and put back at its end.
class TEnvironnementSansProxy
{
public:
    TEnvironnementSansProxy();
    ~TEnvironnementSansProxy();
    TEnvironnementSansProxy(const TEnvironnementSansProxy&) = delete;
    TEnvironnementSansProxy& operator=(const TEnvironnementSansProxy&) = delete;

private:
    QList<std::pair<const char*, QByteArray>> FAnciens;
};

/// `donnees` compressed in the gzip format.
QByteArray CompresserGzip(const QByteArray& donnees);
/// The fields of a multipart form body, in order: (name, value).
QList<std::pair<QByteArray, QByteArray>> LireFormulaireMultipart(const TRequeteHttp& requete);
