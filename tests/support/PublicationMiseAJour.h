#pragma once

// What an update service publishes, made by the tests: a key pair of their own, a control file signed
// with it, and a test server that serves the control file and the package at their paths.

#include "ControleMiseAJour.h"
#include "DefGlobal.h"
#include "GlobalWeb.h"
#include "ServeurHttpTest.h"

#include <QCoreApplication>

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QString>

#include <sodium.h>

#include <optional>
#include <utility>

/// An Ed25519 key pair drawn for the test.
struct TClesMiseAJour
{
    QByteArray Publique;
    QByteArray Secrete;

    TClesMiseAJour() : Publique(crypto_sign_PUBLICKEYBYTES, '\0'), Secrete(crypto_sign_SECRETKEYBYTES, '\0')
    {
        if (sodium_init() < 0)
            return;
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(Publique.data()),
                            reinterpret_cast<unsigned char*>(Secrete.data()));
    }
};

/// `contenu` followed by its signature line, made with `secrete`.
inline QByteArray SignerControle(const QByteArray& contenu, const QByteArray& secrete)
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(contenu.constData()), quint64(contenu.size()),
                         reinterpret_cast<const unsigned char*>(secrete.constData()));
    return contenu + "Signature=" + signature.toHex() + "\n";
}

/// A published version: its fields and its package. The size and SHA-256 written in the control file are
/// the package's own unless given.
struct TPublicationMiseAJour
{
    QString Application = QStringLiteral("vrn");
    QString Version = QStringLiteral("9.0.0.1");
    QString Date = QStringLiteral("2024-05-13");
    QString Paquet = QStringLiteral("vornelle_9.0.0.1_amd64.deb");
    QString Notes;
    QByteArray Contenu = QByteArray("paquet de la version 9.0.0.1\n").repeated(40);
    std::optional<qint64> Taille;
    std::optional<QByteArray> Sha256;

    /// The fields as "key=value" lines, in the order of the format.
    QList<std::pair<QString, QString>> Champs() const
    {
        QList<std::pair<QString, QString>> champs = {
            {QStringLiteral("Format"), QStringLiteral("1")},
            {QStringLiteral("Application"), Application},
            {QStringLiteral("Version"), Version},
            {QStringLiteral("Date"), Date},
            {QStringLiteral("Paquet"), Paquet},
            {QStringLiteral("Taille"), QString::number(Taille.value_or(Contenu.size()))},
            {QStringLiteral("SHA256"),
             QString::fromLatin1(
                 Sha256.value_or(QCryptographicHash::hash(Contenu, QCryptographicHash::Sha256)).toHex())},
        };
        if (!Notes.isEmpty())
            champs.append({QStringLiteral("Notes"), Notes});
        return champs;
    }

    static QByteArray Texte(const QList<std::pair<QString, QString>>& champs)
    {
        QByteArray texte;
        for (const auto& [cle, valeur] : champs)
            texte += (cle + u'=' + valeur + u'\n').toUtf8();
        return texte;
    }

    QByteArray Controle(const TClesMiseAJour& cles) const { return SignerControle(Texte(Champs()), cles.Secrete); }
};

/// Serves `controle` at the control file's path and `paquet` under `nomPaquet` beside it; 404 for any
/// other path. Each request is kept by the server as usual.
inline void PublierMiseAJour(TServeurHttpTest& serveur, const QByteArray& controle, const QString& nomPaquet,
                             const QByteArray& paquet)
{
    serveur.Gestionnaire = [controle, nomPaquet, paquet](const TRequeteHttp& requete) {
        const QByteArray dossier =
            QByteArray(CheminControleMiseAJour).left(QByteArray(CheminControleMiseAJour).lastIndexOf('/') + 1);
        if (requete.Cible.endsWith(CheminControleMiseAJour))
            return TReponseHttp::Texte(200, "OK", controle);
        if (requete.Cible.endsWith(dossier + nomPaquet.toUtf8()))
            return TReponseHttp::Texte(200, "OK", paquet, {{"Content-Type", "application/vnd.debian.binary-package"}});
        return TReponseHttp::Texte(404, "Not Found", "absent");
    };
}

/// The same for a publication and its key pair.
inline void PublierMiseAJour(TServeurHttpTest& serveur, const TPublicationMiseAJour& publication,
                             const TClesMiseAJour& cles)
{
    PublierMiseAJour(serveur, publication.Controle(cles), publication.Paquet, publication.Contenu);
}

/// What every update test starts from, for its scope: the program "vrn" at version 2.1.0.35, a key pair of
/// the test in force, no proxy of the machine, the shared web client without proxy, and an update service
/// on 127.0.0.1 publishing `Publication` (9.0.0.1 of 13 May 2024). Everything is put back at the end.
class TEnvironnementMiseAJour
{
public:
    TEnvironnementMiseAJour()
    {
        FIdentite = IdentiteApplication;
        FVersion = QCoreApplication::applicationVersion();
        FCleAvant = DefinirClePubliqueMiseAJour(Cles.Publique);
        IdentiteApplication = {QStringLiteral("Vornelle"), QStringLiteral("vrn")};
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0.35"));
        SansProxy();
        GetWeb()->DefinirDelais({10000, 10000});
        Demarre = Serveur.Demarrer();
        PublierMiseAJour(Serveur, Publication, Cles);
    }
    ~TEnvironnementMiseAJour()
    {
        SansProxy();
        DefinirClePubliqueMiseAJour(FCleAvant);
        QCoreApplication::setApplicationVersion(FVersion);
        IdentiteApplication = FIdentite;
    }
    TEnvironnementMiseAJour(const TEnvironnementMiseAJour&) = delete;
    TEnvironnementMiseAJour& operator=(const TEnvironnementMiseAJour&) = delete;

    /// The shared web client set up again without any proxy.
    static void SansProxy()
    {
        GetWeb()->Init(QStringLiteral("vrn"), QStringLiteral("2.1.0.35"), QStringLiteral(":80"), {}, {});
    }
    /// The address of the control file on the test's service.
    QString Lien() const { return AdresseControleMiseAJour(Serveur.Adresse()); }
    /// How many requests asked for a package.
    int RequetesPaquet() const
    {
        int nombre = 0;
        for (const TRequeteHttp& requete : Serveur.Requetes())
            nombre += requete.Cible.endsWith(".deb") ? 1 : 0;
        return nombre;
    }

    TClesMiseAJour Cles;
    TPublicationMiseAJour Publication;
    TServeurHttpTest Serveur;
    bool Demarre = false;

private:
    TEnvironnementSansProxy FEnvironnement;
    TIdentiteApplication FIdentite;
    QString FVersion;
    QByteArray FCleAvant;
};
