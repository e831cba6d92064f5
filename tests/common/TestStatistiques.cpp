#include "DefGlobal.h"
#include "Fichiers.h"
#include "GlobalWeb.h"
#include "Messages.h"
#include "ServeurHttpTest.h"
#include "Statistiques.h"

#include <QFileInfo>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace
{
// A private settings store, the application's identity, a statistics server on 127.0.0.1, a responder
// that fails the test on any question.
class Statistiques : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FDossier.path());
        FIdentite = IdentiteApplication;
        IdentiteApplication = {QStringLiteral("Vornelle"), QStringLiteral("vrn")};
        ASSERT_TRUE(FServeur.Demarrer());
        FServeur.Gestionnaire = [](const TRequeteHttp&) { return TReponseHttp::Texte(200, "OK", "result=1\r\n"); };
        FReponses.SurInattendu = [](const QString& description) { ADD_FAILURE() << description.toStdString(); };
        GetWeb()->Init(QStringLiteral("vrn"), QStringLiteral("1.0.0.0"), QStringLiteral(":80"), {}, {});
        GetRestInstance()->ReInit();
        GetRestInstance()->DefinirDelais({10000, 10000});
    }
    void TearDown() override
    {
        IdentiteApplication = FIdentite;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FDossier.path() + QStringLiteral("/fin"));
    }

    QString CheminMagasin() const { return FDossier.filePath(QStringLiteral("Orvask/Vornelle.conf")); }
    QSettings Magasin() const { return QSettings(CheminMagasin(), QSettings::IniFormat); }
    void EcrireLastLog(int jours)
    {
        Magasin().setValue(QStringLiteral("LastLog"), DateEnDateTime(Aujourdhui().addDays(jours)));
    }
    static QDate Aujourdhui() { return QDate::currentDate(); }
    TCompteursUtilisation Compteurs() const
    {
        TCompteursUtilisation compteurs;
        LireCompteursUtilisation(compteurs);
        return compteurs;
    }

    TEnvironnementSansProxy FEnvironnement;
    QTemporaryDir FDossier;
    TServeurHttpTest FServeur;
    TReponsesDialogues FReponses;
    TIdentiteApplication FIdentite;
};

unsigned Droits(const QString& chemin)
{
    struct stat etat;
    return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? (etat.st_mode & 07777) : 0xFFFFu;
}
} // namespace

// Nothing is counted nor recorded before the program's start has made the store; then each counter
// grows from nothing, and the store stays the user's alone.
TEST_F(Statistiques, CompteursDansLeMagasinDeLUtilisateur)
{
    IncrementerCompteur(QStringLiteral("NC"));
    EcrireDerniereConnexion();
    EXPECT_EQ(LireAdresseMAC(), QStringLiteral("mac not found"));
    const TCompteursUtilisation vides = Compteurs();
    EXPECT_EQ(vides.LastLog, 0.0);
    EXPECT_EQ(vides.NU + vides.NC + vides.NO, 0u);
    EXPECT_FALSE(QFileInfo::exists(CheminMagasin()));

    InitialiserCompteursUtilisation();
    ASSERT_TRUE(QFileInfo::exists(CheminMagasin()));
    InitialiserCompteursUtilisation();
    IncrementerCompteur(QStringLiteral("NC"));
    IncrementerCompteur(QStringLiteral("NO"));
    IncrementerCompteur(QStringLiteral("NO"));
    IncrementerCompteur(QStringLiteral("NO"));
    EcrireDerniereConnexion();
    const TCompteursUtilisation compteurs = Compteurs();
    EXPECT_EQ(compteurs.NU, 2u);
    EXPECT_EQ(compteurs.NC, 1u);
    EXPECT_EQ(compteurs.NO, 3u);
    EXPECT_EQ(compteurs.LastLog, DateEnDateTime(Aujourdhui()));
    EXPECT_EQ(Droits(CheminMagasin()), 0600u);
    EXPECT_EQ(Droits(FDossier.filePath(QStringLiteral("Orvask"))), 0700u);
    EXPECT_EQ(Magasin().value(QStringLiteral("NO")).toString(), QStringLiteral("3"));

    // Values edited by hand that do not read count as nothing.
    Magasin().setValue(QStringLiteral("NC"), QStringLiteral("beaucoup"));
    Magasin().setValue(QStringLiteral("LastLog"), QStringLiteral("hier"));
    EXPECT_EQ(Compteurs().NC, 0u);
    EXPECT_EQ(Compteurs().LastLog, 0.0);
    IncrementerCompteur(QStringLiteral("NC"));
    EXPECT_EQ(Compteurs().NC, 1u);

    // Without the application's name there is no store to count in.
    IdentiteApplication.NomApplication.clear();
    IncrementerCompteur(QStringLiteral("NU"));
    IdentiteApplication.NomApplication = QStringLiteral("Vornelle");
    EXPECT_EQ(Compteurs().NU, 2u);
}

// Sent when the last accepted upload is more than 15 days away, before or after today.
TEST_F(Statistiques, QuinzeJours)
{
    InitialiserCompteursUtilisation();
    const struct
    {
        const char* cas;
        std::optional<int> jours;
        bool envoi;
    } cas[] = {
        {"aujourd'hui", 0, false},    {"il y a 15 jours", -15, false}, {"il y a 16 jours", -16, true},
        {"dans 15 jours", 15, false}, {"dans 20 jours", 20, true},     {"jamais", std::nullopt, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        if (c.jours)
            EcrireLastLog(*c.jours);
        else
            Magasin().remove(QStringLiteral("LastLog"));
        const qsizetype avant = FServeur.Requetes().size();
        EXPECT_EQ(EnvoyerStatistiques(FServeur.Adresse(), {}, {}, {}), c.envoi);
        EXPECT_EQ(FServeur.Requetes().size() - avant, c.envoi ? 1 : 0);
        EXPECT_EQ(Compteurs().LastLog,
                  DateEnDateTime(c.envoi || !c.jours ? Aujourdhui() : Aujourdhui().addDays(*c.jours)));
    }
}

// Only 200 with "result" exactly "1" counts as accepted; anything else leaves LastLog where it was, so
// that the next start tries again.
TEST_F(Statistiques, ReponsesDuService)
{
    InitialiserCompteursUtilisation();
    const struct
    {
        const char* cas;
        TReponseHttp reponse;
        bool acceptee;
    } cas[] = {
        {"result=1", TReponseHttp::Texte(200, "OK", "result=1"), true},
        {"nom sans casse", TReponseHttp::Texte(200, "OK", "code=7\nRESULT=1\nresult=0\n"), true},
        {"result=0", TReponseHttp::Texte(200, "OK", "result=0"), false},
        {"result=1 et un blanc", TReponseHttp::Texte(200, "OK", "result=1 "), false},
        {"result=10", TReponseHttp::Texte(200, "OK", "result=10"), false},
        {"corps vide", TReponseHttp::Texte(200, "OK", ""), false},
        {"500", TReponseHttp::Texte(500, "Internal Server Error", "result=1"), false},
        {"201", TReponseHttp::Texte(201, "Created", "result=1"), false},
        {"sans réponse", TReponseHttp::Fermeture(), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        EcrireLastLog(-30);
        FServeur.Gestionnaire = [&c](const TRequeteHttp&) { return c.reponse; };
        EXPECT_EQ(EnvoyerStatistiques(FServeur.Adresse(), {}, {}, {}), c.acceptee);
        EXPECT_EQ(Compteurs().LastLog, DateEnDateTime(Aujourdhui().addDays(c.acceptee ? 0 : -30)));
    }

    // A service that refuses the connection.
    EcrireLastLog(-30);
    const QString adresse = FServeur.Adresse();
    FServeur.Arreter();
    EXPECT_FALSE(EnvoyerStatistiques(adresse, {}, {}, {}));
    EXPECT_EQ(Compteurs().LastLog, DateEnDateTime(Aujourdhui().addDays(-30)));
    EXPECT_TRUE(FReponses.Messages().isEmpty());
}

// The path, the query and the form fields in their order, as the service receives them.
TEST_F(Statistiques, EnvoiTelQueLeServiceLeRecoit)
{
    InitialiserCompteursUtilisation();
    Magasin().setValue(QStringLiteral("NU"), 7);
    Magasin().setValue(QStringLiteral("NC"), 2);
    Magasin().setValue(QStringLiteral("NO"), 5);
    ASSERT_TRUE(EnvoyerStatistiques(FServeur.Adresse(), QStringLiteral("Siège"), QStringLiteral("69001"),
                                    QStringLiteral("Lyon")));
    ASSERT_EQ(FServeur.Requetes().size(), 1);
    const TRequeteHttp& requete = FServeur.Requetes().first();
    EXPECT_EQ(requete.Methode, "POST");
    EXPECT_EQ(requete.Cible, "/rest/commun/v1/sendStats?soft=vrn&run=7&cree=2&open=5");
    EXPECT_EQ(requete.EnTete("User-Agent"), "Orvask/COMMUN 1.0.0.0");
    const QList<std::pair<QByteArray, QByteArray>> champs = LireFormulaireMultipart(requete);
    QList<QByteArray> noms;
    for (const auto& champ : champs)
        noms << champ.first;
    EXPECT_EQ(noms, (QList<QByteArray>{"site", "cp", "ville", "nomlicence", "villelicence", "mac", "nompc", "user"}));
    ASSERT_EQ(champs.size(), 8);
    EXPECT_EQ(champs.at(0).second, QStringLiteral("Siège").toUtf8());
    EXPECT_EQ(champs.at(1).second, "69001");
    EXPECT_EQ(champs.at(2).second, "Lyon");
    EXPECT_EQ(champs.at(5).second, LireAdresseMAC().toLatin1());
    for (const int vide : {3, 4, 6, 7})
        EXPECT_TRUE(champs.at(vide).second.isEmpty()) << champs.at(vide).first.constData();
    // Neither the machine's nor the user's name goes anywhere in the request.
    for (const QString& nom : {LireNomOrdinateur(), LireNomUtilisateur()}) {
        const QByteArray octets = nom.toUtf8();
        EXPECT_TRUE(octets.size() < 4 || (!requete.Corps.contains(octets) && !requete.Cible.contains(octets)))
            << octets.constData();
    }
}

// The identifier: the six-pair form, locally administered, made once and kept, never an interface's.
TEST_F(Statistiques, IdentifiantDInstallation)
{
    InitialiserCompteursUtilisation();
    const QString identifiant = LireAdresseMAC();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{2}(-[0-9A-F]{2}){5}$")).match(identifiant).hasMatch())
        << identifiant.toStdString();
    EXPECT_EQ(identifiant.left(2).toUInt(nullptr, 16) & 0x03, 0x02u);
    EXPECT_EQ(LireAdresseMAC(), identifiant);
    EXPECT_EQ(Magasin().value(QStringLiteral("IdentifiantInstallation")).toString(), identifiant);

    QStringList interfaces;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
        interfaces << interface.hardwareAddress().toUpper().replace(u':', u'-');
    EXPECT_FALSE(interfaces.contains(identifiant));

    // A stored value that a network card could carry is replaced: a maker's address, a multicast one,
    // one of this machine's interfaces (locally administered ones included), or no address at all.
    QStringList stockes = {QStringLiteral("00-1A-2B-3C-4D-5E"), QStringLiteral("03-00-00-00-00-01"),
                           QStringLiteral("mac not found"), QStringLiteral("02-1a-2b-3c-4d-5e"), QString()};
    for (const QString& adresse : interfaces)
        if (adresse.size() == 17 && adresse != QLatin1String("00-00-00-00-00-00"))
            stockes << adresse;
    for (const QString& stocke : stockes) {
        Magasin().setValue(QStringLiteral("IdentifiantInstallation"), stocke);
        const QString nouveau = LireAdresseMAC();
        EXPECT_NE(nouveau, stocke);
        EXPECT_FALSE(interfaces.contains(nouveau));
        EXPECT_EQ(nouveau.left(2).toUInt(nullptr, 16) & 0x03, 0x02u);
        EXPECT_EQ(LireAdresseMAC(), nouveau);
    }
}

// With no host, or with the statistics switched off, no request at all.
TEST_F(Statistiques, RienSansServeurNiAutorisation)
{
    InitialiserCompteursUtilisation();
    EXPECT_FALSE(EnvoyerStatistiquesSiPermis(QString(), true));
    EXPECT_FALSE(EnvoyerStatistiquesSiPermis(QStringLiteral("  "), true));
    EXPECT_FALSE(EnvoyerStatistiquesSiPermis(FServeur.Adresse(), false));
    EXPECT_FALSE(EnvoyerStatistiques(QString(), {}, {}, {}));
    EXPECT_EQ(FServeur.Connexions(), 0);
    EXPECT_EQ(Compteurs().LastLog, 0.0);

    EXPECT_TRUE(EnvoyerStatistiquesSiPermis(FServeur.Adresse(), true));
    EXPECT_EQ(FServeur.Requetes().size(), 1);
}

// A host without a scheme is reached over https only: nothing goes out in clear.
TEST_F(Statistiques, HttpsParDefaut)
{
    InitialiserCompteursUtilisation();
    EXPECT_FALSE(EnvoyerStatistiques(QStringLiteral("127.0.0.1:%1").arg(FServeur.Port()), {}, {}, {}));
    EXPECT_TRUE(FServeur.Requetes().isEmpty());
    ASSERT_FALSE(FServeur.DebutsConnexions().isEmpty());
    for (const QByteArray& debut : FServeur.DebutsConnexions())
        EXPECT_EQ(debut.left(1), QByteArray("\x16"));
    EXPECT_EQ(Compteurs().LastLog, 0.0);
}

// A proxy asking for credentials makes the upload fail, without a word to the user.
TEST_F(Statistiques, ProxyDemandantUneIdentificationSansMessage)
{
    InitialiserCompteursUtilisation();
    TServeurHttpTest proxy;
    ASSERT_TRUE(proxy.Demarrer());
    proxy.Gestionnaire = [](const TRequeteHttp&) {
        return TReponseHttp::Texte(407, "Proxy Authentication Required", "",
                                   {{"Proxy-Authenticate", "Basic realm=\"entreprise\""}});
    };
    GetWeb()->Init(QStringLiteral("vrn"), QStringLiteral("1.0.0.0"), QStringLiteral("127.0.0.1:%1").arg(proxy.Port()),
                   {}, {});
    EXPECT_FALSE(EnvoyerStatistiques(FServeur.Adresse(), {}, {}, {}));
    EXPECT_FALSE(proxy.Requetes().isEmpty());
    EXPECT_TRUE(FServeur.Requetes().isEmpty());
    EXPECT_TRUE(ProxyAuthAsked);
    EXPECT_TRUE(FReponses.Messages().isEmpty());
    EXPECT_TRUE(GetRestInstance()->AvertissementProxy()); // only the upload is silent
    GetWeb()->Init(QStringLiteral("vrn"), QStringLiteral("1.0.0.0"), QStringLiteral(":80"), {}, {});
}
