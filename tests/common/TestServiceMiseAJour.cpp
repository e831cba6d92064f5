#include "DefGlobal.h"
#include "GlobalWeb.h"
#include "Messages.h"
#include "PublicationMiseAJour.h"
#include "ServeurHttpTest.h"
#include "ServiceMiseAJour.h"
#include "Support.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace
{
unsigned Droits(const QString& chemin)
{
    struct stat etat;
    return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? (etat.st_mode & 07777) : 0xFFFFu;
}

// A key pair in force, an update server on 127.0.0.1, the program at version 2.1.0.35, a download folder
// and a log of their own, and a service whose hand-offs and events are recorded.
class ServiceMiseAJour : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        ASSERT_TRUE(FMaj.Demarre);
        FReponses.SurInattendu = [](const QString& description) { ADD_FAILURE() << description.toStdString(); };

        FService = std::make_unique<TServiceMiseAJour>();
        FService->URL = FMaj.Lien();
        FService->RepertoireTelechargement = FDossier.filePath(QStringLiteral("cache/MiseAJour"));
        FService->FichierJournal = FDossier.filePath(QStringLiteral("donnees/WUPDATE.LOG"));
        FService->Installateur = [this](const QString& fichier) {
            FConfies << fichier;
            FContenusConfies << LireFichier(fichier);
            return 33;
        };
        FService->OnStatus = [this](const QString& texte, int statut, int) {
            FEvenements << QStringLiteral("statut %1").arg(statut);
            if (statut == StatutErreur)
                FErreurs << texte;
        };
        FService->OnBeforeFileDownload = [this] { FEvenements << QStringLiteral("avant"); };
        FService->OnFileProgress = [this](qint64 position, qint64 taille) {
            FProgressions << std::pair(position, taille);
        };
        FService->OnAppRestart = [this] { FEvenements << QStringLiteral("relance"); };
        FService->OnSuccess = [this] { FEvenements << QStringLiteral("succès"); };
    }
    void TearDown() override { FService.reset(); }

    static QByteArray LireFichier(const QString& chemin)
    {
        QFile fichier(chemin);
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }
    QStringList FichiersTelecharges() const
    {
        return QDir(FService->RepertoireTelechargement).entryList(QDir::Files | QDir::Hidden);
    }
    /// An update on a disk that takes no more than `octets` per file: it fails, the system's reason said in
    /// French (never the library's English text), and nothing is handed over.
    void MiseAJourSurDisquePlein(qint64 octets)
    {
        {
            const TLimiteTailleFichier limite(octets);
            ASSERT_TRUE(limite.Posee());
            EXPECT_FALSE(FService->DoUpdate());
        }
        ASSERT_EQ(FErreurs.size(), 1);
        EXPECT_EQ(FErreurs.first(),
                  QStringLiteral("Le paquet de mise à jour n'a pas pu être enregistré : le fichier est trop grand."));
        EXPECT_TRUE(FConfies.isEmpty());
    }

    TEnvironnementMiseAJour FMaj;
    TClesMiseAJour& FCles = FMaj.Cles;
    TPublicationMiseAJour& FPublication = FMaj.Publication;
    TServeurHttpTest& FServeur = FMaj.Serveur;
    QTemporaryDir FDossier;
    TReponsesDialogues FReponses;
    std::unique_ptr<TServiceMiseAJour> FService;
    QStringList FConfies;
    QList<QByteArray> FContenusConfies;
    QStringList FEvenements;
    QStringList FErreurs;
    QList<std::pair<qint64, qint64>> FProgressions;
};
} // namespace

// A newer version: the package is downloaded into the private folder, checked, and handed to the system;
// the events come in their order, and nothing is shown by the service itself.
TEST_F(ServiceMiseAJour, NouvelleVersionConfieAuSysteme)
{
    FService->CurrentDateCheck = DateEnDateTime(QDate(2024, 5, 12));
    EXPECT_TRUE(FService->DoUpdate());
    const QString attendu = FService->RepertoireTelechargement + QStringLiteral("/vornelle_9.0.0.1_amd64.deb");
    EXPECT_EQ(FConfies, QStringList{attendu});
    EXPECT_EQ(FContenusConfies.value(0), FPublication.Contenu);
    EXPECT_EQ(FService->PaquetInstalle, attendu);
    EXPECT_EQ(FService->NewVersionDate, DateEnDateTime(QDate(2024, 5, 13)));
    EXPECT_EQ(FEvenements,
              (QStringList{QStringLiteral("statut 1"), QStringLiteral("avant"), QStringLiteral("statut 3"),
                           QStringLiteral("statut 5"), QStringLiteral("relance"), QStringLiteral("succès")}));
    EXPECT_TRUE(FErreurs.isEmpty());
    EXPECT_TRUE(FReponses.Messages().isEmpty());

    // The package alone stays in the folder, which is the user's alone.
    EXPECT_EQ(FichiersTelecharges(), QStringList{QStringLiteral("vornelle_9.0.0.1_amd64.deb")});
    EXPECT_EQ(Droits(FService->RepertoireTelechargement), 0700u);
    EXPECT_EQ(Droits(attendu) & 077, 0u);

    // Progress against the announced size, up to the whole package.
    ASSERT_FALSE(FProgressions.isEmpty());
    for (const auto& [position, taille] : FProgressions)
        EXPECT_EQ(taille, FPublication.Contenu.size());
    EXPECT_EQ(FProgressions.last().first, FPublication.Contenu.size());

    // Two requests: the control file at its fixed path, the package beside it.
    ASSERT_EQ(FServeur.Requetes().size(), 2);
    EXPECT_EQ(FServeur.Requetes().at(0).Cible, "/ep/dossiervrn/Vornelle.inf");
    EXPECT_EQ(FServeur.Requetes().at(1).Cible, "/ep/dossiervrn/vornelle_9.0.0.1_amd64.deb");
    EXPECT_EQ(FServeur.Requetes().at(1).EnTete("User-Agent"), "Orvask/VRN 2.1.0.35");
}

// Newer means a later date than the last update and a higher number than the running program: the same
// or an older version served again is never brought back.
TEST_F(ServiceMiseAJour, PlusRecenteParLaDateEtLeNumero)
{
    const struct
    {
        const char* cas;
        const char* version;
        QDate derniere;
        TServiceMiseAJour::TNouvelleVersion resultat;
    } cas[] = {
        {"jamais mis à jour", "9.0.0.1", QDate(), TServiceMiseAJour::Disponible},
        {"la veille", "9.0.0.1", QDate(2024, 5, 12), TServiceMiseAJour::Disponible},
        {"le jour même", "9.0.0.1", QDate(2024, 5, 13), TServiceMiseAJour::AucuneNouvelle},
        {"après", "9.0.0.1", QDate(2024, 6, 1), TServiceMiseAJour::AucuneNouvelle},
        {"même numéro", "2.1.0.35", QDate(), TServiceMiseAJour::AucuneNouvelle},
        {"numéro plus ancien", "2.1.0.9", QDate(), TServiceMiseAJour::AucuneNouvelle},
        {"numéro suivant", "2.1.0.36", QDate(2020, 1, 1), TServiceMiseAJour::Disponible},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        TPublicationMiseAJour publication;
        publication.Version = QLatin1String(c.version);
        PublierMiseAJour(FServeur, publication, FCles);
        FService->CurrentDateCheck = c.derniere.isValid() ? DateEnDateTime(c.derniere) : 0.0;
        EXPECT_EQ(FService->NewVersionAvailable(), c.resultat);
        EXPECT_EQ(FService->NewVersionDate, DateEnDateTime(QDate(2024, 5, 13)));
        EXPECT_EQ(FService->Controle.Version, QLatin1String(c.version));
    }
    EXPECT_EQ(FMaj.RequetesPaquet(), 0);

    // Nothing newer: the update says so and downloads nothing.
    FService->CurrentDateCheck = DateEnDateTime(QDate(2024, 5, 13));
    FEvenements.clear();
    EXPECT_TRUE(FService->DoUpdate());
    EXPECT_EQ(FEvenements, (QStringList{QStringLiteral("statut 1"), QStringLiteral("statut 4")}));
    EXPECT_EQ(FMaj.RequetesPaquet(), 0);
    EXPECT_TRUE(FConfies.isEmpty());
}

// Every refusal: the reason in an error status, nothing handed over, nothing left in the download folder.
TEST_F(ServiceMiseAJour, PaquetRefuse)
{
    const TClesMiseAJour autres;
    const struct
    {
        const char* cas;
        std::function<void()> publier;
        const char* raison;
        bool telecharge;
    } cas[] = {
        {"mauvaise signature", [&] { PublierMiseAJour(FServeur, FPublication, autres); },
         "La signature du fichier de contrôle de la mise à jour n'est pas valide", false},
        {"trop court",
         [&] {
             TPublicationMiseAJour publication = FPublication;
             publication.Taille = FPublication.Contenu.size() + 10;
             PublierMiseAJour(FServeur, publication, FCles);
         },
         "n'a pas la taille annoncée", true},
        {"trop long",
         [&] {
             TPublicationMiseAJour publication = FPublication;
             publication.Taille = FPublication.Contenu.size() - 1;
             PublierMiseAJour(FServeur, publication, FCles);
         },
         "dépasse la taille annoncée", true},
        {"mauvaise empreinte",
         [&] {
             TPublicationMiseAJour publication = FPublication;
             publication.Sha256 = QCryptographicHash::hash("autre chose", QCryptographicHash::Sha256);
             PublierMiseAJour(FServeur, publication, FCles);
         },
         "L'empreinte SHA-256 du paquet téléchargé n'est pas celle annoncée", true},
        {"même taille, un octet changé",
         [&] {
             QByteArray falsifie = FPublication.Contenu;
             falsifie[3] = 'X';
             PublierMiseAJour(FServeur, FPublication.Controle(FCles), FPublication.Paquet, falsifie);
         },
         "L'empreinte SHA-256", true},
        {"paquet absent",
         [&] { PublierMiseAJour(FServeur, FPublication.Controle(FCles), QStringLiteral("autre.deb"), QByteArray()); },
         "Le paquet de mise à jour n'a pas pu être téléchargé : Document non trouvé.", true},
        {"fichier de contrôle absent",
         [&] { PublierMiseAJour(FServeur, QByteArray(), QStringLiteral("x.deb"), QByteArray()); }, "n'est pas signé",
         false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        c.publier();
        FErreurs.clear();
        FEvenements.clear();
        const qsizetype avant = FServeur.Requetes().size();
        EXPECT_FALSE(FService->DoUpdate());
        ASSERT_EQ(FErreurs.size(), 1);
        EXPECT_TRUE(FErreurs.first().contains(QString::fromUtf8(c.raison))) << FErreurs.first().toStdString();
        EXPECT_EQ(FService->Erreur, FErreurs.first());
        EXPECT_FALSE(FEvenements.contains(QStringLiteral("relance")));
        EXPECT_FALSE(FEvenements.contains(QStringLiteral("succès")));
        EXPECT_EQ(FServeur.Requetes().size() - avant, c.telecharge ? 2 : 1);
        EXPECT_TRUE(FConfies.isEmpty());
        EXPECT_TRUE(FService->PaquetInstalle.isEmpty());
        EXPECT_TRUE(FichiersTelecharges().isEmpty()) << FichiersTelecharges().join(u' ').toStdString();
    }
    EXPECT_TRUE(FReponses.Messages().isEmpty());
}

// A server that says it sends more than announced, or less, is refused too.
TEST_F(ServiceMiseAJour, LongueurAnnonceeParLeServeur)
{
    const QByteArray controle = FPublication.Controle(FCles);
    const QByteArray paquet = FPublication.Contenu;
    const struct
    {
        const char* cas;
        QByteArray reponse;
        const char* raison;
    } cas[] = {
        {"annonce plus longue, envoie plus",
         "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(paquet.size() + 5) + "\r\n\r\n" + paquet + "12345",
         "dépasse la taille annoncée"},
        {"annonce plus courte",
         "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(paquet.size() - 5) + "\r\n\r\n" + paquet,
         "n'a pas la taille annoncée"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        FServeur.Ajouter(TReponseHttp::Texte(200, "OK", controle));
        TReponseHttp brut;
        brut.Action = TReponseHttp::TAction::Brut;
        brut.Corps = c.reponse;
        FServeur.Ajouter(brut);
        FErreurs.clear();
        EXPECT_FALSE(FService->DoUpdate());
        ASSERT_EQ(FErreurs.size(), 1);
        EXPECT_TRUE(FErreurs.first().contains(QString::fromUtf8(c.raison))) << FErreurs.first().toStdString();
        EXPECT_TRUE(FConfies.isEmpty());
        EXPECT_TRUE(FichiersTelecharges().isEmpty());
    }
}

// A download cut by a graceful close is started again from nothing: the package handed over is whole.
TEST_F(ServiceMiseAJour, TelechargementReprisDepuisLeDebut)
{
    const QByteArray controle = FPublication.Controle(FCles);
    FServeur.Ajouter(TReponseHttp::Texte(200, "OK", controle));
    TReponseHttp coupe;
    coupe.Action = TReponseHttp::TAction::Brut;
    coupe.Corps = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(FPublication.Contenu.size()) + "\r\n\r\n" +
                  FPublication.Contenu.left(100);
    FServeur.Ajouter(coupe);
    EXPECT_TRUE(FService->DoUpdate()) << FService->Erreur.toStdString();
    EXPECT_EQ(FMaj.RequetesPaquet(), 2);
    ASSERT_EQ(FContenusConfies.size(), 1);
    EXPECT_EQ(FContenusConfies.first(), FPublication.Contenu);
}

// No host or no key: no request at all, and the reason to show.
TEST_F(ServiceMiseAJour, IndisponibleSansServeurNiCle)
{
    EXPECT_TRUE(FService->RaisonIndisponible().isEmpty());
    FService->URL = QString();
    EXPECT_EQ(FService->RaisonIndisponible(),
              QStringLiteral("Aucun serveur de mise à jour n'est configuré : la mise à jour automatique n'est pas "
                             "disponible."));
    EXPECT_FALSE(FService->DoUpdate());
    EXPECT_EQ(FErreurs, QStringList{FService->RaisonIndisponible()});

    FService->URL = FMaj.Lien();
    FService->ClePublique.clear();
    EXPECT_EQ(FService->RaisonIndisponible(), TexteSansCleMiseAJour());
    EXPECT_EQ(FService->NewVersionAvailable(), TServiceMiseAJour::Echec);
    EXPECT_EQ(FService->Erreur, TexteSansCleMiseAJour());
    EXPECT_EQ(FServeur.Connexions(), 0);

    // Nor without the program's code to compare the control file with.
    FService->ClePublique = FCles.Publique;
    FService->Application.clear();
    EXPECT_EQ(FService->NewVersionAvailable(), TServiceMiseAJour::Echec);
    EXPECT_TRUE(FService->Erreur.contains(QStringLiteral("autre logiciel")));
}

// An unreachable service, a missing control file: failures with the web client's reason.
TEST_F(ServiceMiseAJour, ServiceInjoignable)
{
    FServeur.Gestionnaire = [](const TRequeteHttp&) { return TReponseHttp::Texte(404, "Not Found", ""); };
    EXPECT_EQ(FService->NewVersionAvailable(), TServiceMiseAJour::Echec);
    EXPECT_EQ(FService->Erreur,
              QStringLiteral("Le fichier de contrôle de la mise à jour n'a pas pu être lu : Document non trouvé."));

    FServeur.Arreter();
    EXPECT_FALSE(FService->DoUpdate());
    EXPECT_EQ(
        FErreurs.value(0),
        QStringLiteral("Le fichier de contrôle de la mise à jour n'a pas pu être lu : Pas de connexion internet."));
    EXPECT_EQ(FService->NewVersionDate, 0.0);
    EXPECT_TRUE(FConfies.isEmpty());

    // A control file too large to be one is not read whole.
    ASSERT_TRUE(FServeur.Demarrer());
    FService->URL = FMaj.Lien();
    FServeur.Gestionnaire = [](const TRequeteHttp&) {
        return TReponseHttp::Texte(200, "OK", QByteArray(TailleMaximaleControle + 1, 'a'));
    };
    EXPECT_EQ(FService->NewVersionAvailable(), TServiceMiseAJour::Echec);
    EXPECT_TRUE(FService->Erreur.startsWith(QStringLiteral("Le fichier de contrôle de la mise à jour n'a pas pu être "
                                                           "lu")));
}

// A full disk: the package cannot be written, which is said as such, and nothing is left.
TEST_F(ServiceMiseAJour, DisquePlein)
{
    MiseAJourSurDisquePlein(100);
    EXPECT_TRUE(FichiersTelecharges().isEmpty());
}

// A disk that fills up halfway through a large package: the package is streamed to the disk, the failure
// is said as such, and the folder is left as it was, a package of the same name kept whole.
TEST_F(ServiceMiseAJour, DisquePleinEnCoursDeTelechargement)
{
    FPublication.Contenu = QByteArray(1024 * 1024, 'p');
    PublierMiseAJour(FServeur, FPublication, FCles);
    ASSERT_TRUE(QDir().mkpath(FService->RepertoireTelechargement));
    const QString ancien = FService->RepertoireTelechargement + u'/' + FPublication.Paquet;
    {
        QFile fichier(ancien);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("paquet d'une tentative précédente");
    }
    MiseAJourSurDisquePlein(300 * 1024);
    EXPECT_EQ(FichiersTelecharges(), QStringList{FPublication.Paquet});
    EXPECT_EQ(LireFichier(ancien), QByteArray("paquet d'une tentative précédente"));
}

// A package the system cannot take: the failure says where the verified package is.
TEST_F(ServiceMiseAJour, RemiseAuSystemeEchouee)
{
    FService->Installateur = [](const QString&) { return 31; };
    EXPECT_FALSE(FService->DoUpdate());
    ASSERT_EQ(FErreurs.size(), 1);
    EXPECT_TRUE(FErreurs.first().contains(QStringLiteral("n'a pas pu être confié")));
    EXPECT_TRUE(FErreurs.first().contains(FService->RepertoireTelechargement));
    EXPECT_FALSE(FEvenements.contains(QStringLiteral("relance")));
    EXPECT_TRUE(FService->PaquetInstalle.isEmpty());
}

// The log, asked for, goes to the user's data folder, readable by the user alone, and keeps the steps.
TEST_F(ServiceMiseAJour, Journal)
{
    FService->DoUpdate();
    EXPECT_FALSE(QFileInfo::exists(FService->FichierJournal));

    TPublicationMiseAJour falsifie = FPublication;
    falsifie.Sha256 = QCryptographicHash::hash("autre", QCryptographicHash::Sha256);
    PublierMiseAJour(FServeur, falsifie, FCles);
    GetWeb()->Init(QStringLiteral("vrn"), QStringLiteral("2.1.0.35"), QStringLiteral(":80"),
                   QStringLiteral("utilisateur"), QStringLiteral("secret-du-proxy"));
    FService->Logging = true;
    FService->DoUpdate();
    const QString journal = QString::fromUtf8(LireFichier(FService->FichierJournal));
    EXPECT_TRUE(journal.contains(QStringLiteral("/ep/dossiervrn/Vornelle.inf"))) << journal.toStdString();
    EXPECT_TRUE(journal.contains(QStringLiteral("9.0.0.1")));
    EXPECT_TRUE(journal.contains(QStringLiteral("L'empreinte SHA-256")));
    EXPECT_FALSE(journal.contains(QStringLiteral("secret-du-proxy")));
    EXPECT_EQ(Droits(FService->FichierJournal), 0600u);

    // The default places: the user's data and cache folders, never the program's.
    const TServiceMiseAJour parDefaut;
    EXPECT_TRUE(parDefaut.FichierJournal.endsWith(QStringLiteral("/WUPDATE.LOG")));
    EXPECT_TRUE(parDefaut.FichierJournal.startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    EXPECT_TRUE(parDefaut.RepertoireTelechargement.startsWith(qEnvironmentVariable("XDG_CACHE_HOME")));
    EXPECT_EQ(parDefaut.VersionActuelle, QStringLiteral("2.1.0.35"));
    EXPECT_EQ(parDefaut.Application, QStringLiteral("vrn"));
    EXPECT_EQ(parDefaut.ClePublique, FCles.Publique);
}

// The requests go through the proxy of the shared web client.
TEST_F(ServiceMiseAJour, ParLeProxyDuClientWeb)
{
    TServeurHttpTest proxy;
    ASSERT_TRUE(proxy.Demarrer());
    PublierMiseAJour(proxy, FPublication, FCles);
    GetWeb()->Init(QStringLiteral("vrn"), QStringLiteral("2.1.0.35"), QStringLiteral("127.0.0.1:%1").arg(proxy.Port()),
                   {}, {});
    FService->URL = AdresseControleMiseAJour(QStringLiteral("http://localhost:1"));
    EXPECT_EQ(FService->NewVersionAvailable(), TServiceMiseAJour::Disponible) << FService->Erreur.toStdString();
    ASSERT_EQ(proxy.Requetes().size(), 1);
    EXPECT_EQ(proxy.Requetes().first().Cible, "http://localhost:1/ep/dossiervrn/Vornelle.inf");
    EXPECT_TRUE(FServeur.Requetes().isEmpty());
}

TEST(ProchaineVerificationVersion, JamaisAujourdhuiNiAvant)
{
    const TDateTime aujourdhui = DateEnDateTime(QDate::currentDate());
    const struct
    {
        const char* cas;
        TDateTime date;
        qint32 jours;
        TDateTime prochaine;
    } cas[] = {
        {"aujourd'hui", aujourdhui, 15, aujourdhui + 15},
        {"heure gardée", aujourdhui + 0.25, 15, aujourdhui + 15.25},
        {"dans trois jours", aujourdhui + 3, 15, aujourdhui + 18},
        {"il y a un an", aujourdhui - 365, 15, aujourdhui + 15},
        {"il y a dix jours", aujourdhui - 10, 15, aujourdhui + 5},
        {"il y a quinze jours", aujourdhui - 15, 15, aujourdhui + 15},
        {"jamais", 0, 30, aujourdhui + 30},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        EXPECT_EQ(ProchaineVerificationVersion(c.date, c.jours), c.prochaine);
    }
}
