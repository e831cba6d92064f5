#include "Def.h"
#include "GlobalWeb.h"
#include "Messages.h"
#include "Parametres.h"
#include "ServeurHttpTest.h"
#include "Support.h"
#include "Textes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

namespace
{
QString U(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

QByteArray LireOctets(const QString& chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

void Ecrire(const QString& chemin, const QByteArray& contenu)
{
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(contenu);
}

unsigned Droits(const QString& chemin)
{
    struct stat etat;
    return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? (etat.st_mode & 07777) : 0xFFFFu;
}

// A private folder for the settings, InfosGen and the proxy emptied, a responder that fails the test on an
// unexpected question.
class Parametres : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        InfosGen = StructInfosGen();
        InitialiserClientWeb(StructParametresProxy());
        FReponses.SurInattendu = [](const QString& description) { ADD_FAILURE() << description.toStdString(); };
    }
    void TearDown() override
    {
        InfosGen = StructInfosGen();
        InitialiserClientWeb(StructParametresProxy());
    }

    QString Chemin(const QString& nom) const { return FDossier.filePath(nom); }

    // Loads a copy of the file under a name of its own, so that what is read comes from the disk and not
    // from what this process wrote before.
    void Relire(const QString& nomFichier)
    {
        const QString copie = Chemin(QStringLiteral("relu-%1.ini").arg(++FCopies));
        ASSERT_TRUE(QFile::copy(nomFichier, copie));
        InfosGen = StructInfosGen();
        InitialiserClientWeb(StructParametresProxy());
        ChargerParametres(copie);
    }

    TEnvironnementSansProxy FSansProxy; // the machine's proxy would become the default one
    QTemporaryDir FDossier;
    TReponsesDialogues FReponses;
    int FCopies = 0;
};

void VerifierDefauts(const char* cas)
{
    SCOPED_TRACE(cas);
    const QString dossier = RepertoireDocumentsDefaut();
    EXPECT_EQ(InfosGen.RepertoireInstall, dossier);
    EXPECT_EQ(InfosGen.RepertoireFichier, dossier);
    EXPECT_EQ(InfosGen.DateDernierUpdate, 0.0);
    // The next check is due 15 days after this start (the test may run across midnight).
    const QDate prochaine = DateTimeEnDate(InfosGen.DateVerifVersion);
    EXPECT_GE(prochaine, QDate::currentDate().addDays(14));
    EXPECT_LE(prochaine, QDate::currentDate().addDays(15));
    EXPECT_GT(InfosGen.DateVerifVersion, DateHeureEnDateTime(QDateTime::currentDateTime()) + 14.99);
    EXPECT_EQ(InfosGen.RappelDateVerifVersion, 15);
    EXPECT_TRUE(InfosGen.VerifVersionDispo);
    EXPECT_TRUE(InfosGen.AutoriserMAJ);
    EXPECT_TRUE(InfosGen.AutoriserStats);
    EXPECT_TRUE(InfosGen.UtiliserHistoriqueFichierRecent);
    EXPECT_TRUE(InfosGen.ListeFichierRecent.isEmpty());
    EXPECT_TRUE(InfosGen.ServeurStats.isEmpty());
    EXPECT_TRUE(InfosGen.ServeurMiseAJour.isEmpty());
    // No proxy in the file nor in the system: none, written back as ":80".
    EXPECT_EQ(LireProxyClientWeb(), (StructParametresProxy{QStringLiteral(":80"), QString(), QString()}));
}
} // namespace

TEST_F(Parametres, FichierDefautDansLaConfigurationDeLUtilisateur)
{
    const QString nom = NomFichierParametres();
    EXPECT_TRUE(nom.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u'/'));
    EXPECT_EQ(QFileInfo(nom).fileName(), QStringLiteral("Vornelle.ini"));
    EXPECT_TRUE(RepertoireDocumentsDefaut().endsWith(QStringLiteral("/Vornelle")));
    EXPECT_TRUE(RepertoireDocumentsDefaut().startsWith(QDir::homePath()));

    // The routines without a name work on that file (the tests' configuration folder is a private one).
    QFile::remove(nom);
    InfosGen.ListeFichierRecent = {QStringLiteral("/home/anne/Martin.vrn")};
    ASSERT_TRUE(EnregistrerParametres());
    EXPECT_EQ(Droits(nom), 0600u);
    InfosGen = StructInfosGen();
    Relire(nom);
    EXPECT_EQ(InfosGen.ListeFichierRecent, QStringList({QStringLiteral("/home/anne/Martin.vrn")}));
    InfosGen = StructInfosGen();
    ChargerParametres();
    EXPECT_EQ(InfosGen.ListeFichierRecent, QStringList({QStringLiteral("/home/anne/Martin.vrn")}));
    QFile::remove(nom);
}

// A missing, empty, unreadable or meaningless file reads as no file at all.
TEST_F(Parametres, DefautsSansFichierLisible)
{
    const struct
    {
        const char* cas;
        std::function<void(const QString&)> preparer;
    } cas[] = {
        {"absent", [](const QString&) {}},
        {"vide", [](const QString& nom) { Ecrire(nom, QByteArray()); }},
        {"un dossier à sa place", [](const QString& nom) { ASSERT_TRUE(QDir().mkdir(nom)); }},
        {"octets sans forme",
         [](const QString& nom) {
             QByteArray octets;
             for (int i = 0; i < 2000; ++i)
                 octets += char((i * 7919) % 256);
             Ecrire(nom, octets);
         }},
        {"autres sections", [](const QString& nom) { Ecrire(nom, "[Autre]\nInstall=/ailleurs\nListe=/a.vrn\n"); }},
        {"valeurs illisibles",
         [](const QString& nom) {
             Ecrire(nom,
                    "[MiseAJour]\nDateDernier=hier\nDateVerifVersion=31/02/2030\nRappelDateVerifVersion=quinze\n"
                    "VerifVersionDispo=\nAutoriserMAJ=oui\nAutoriserStats=vrai\n[Fichier]\nUtiliserHistorique=x\n");
         }},
    };
    int numero = 0;
    for (const auto& c : cas) {
        const QString nom = Chemin(QStringLiteral("cas%1.ini").arg(++numero));
        c.preparer(nom);
        InfosGen.ListeFichierRecent = QStringList{QStringLiteral("/reste.vrn")};
        InitialiserClientWeb({QStringLiteral("reste:1"), QStringLiteral("u"), QStringLiteral("p")});
        ChargerParametres(nom);
        VerifierDefauts(c.cas);
    }
}

TEST_F(Parametres, AllerRetourDeChaqueReglage)
{
    InfosGen.RepertoireInstall = QStringLiteral("/opt/jamais-écrit");
    InfosGen.RepertoireFichier = U(u"/home/anne/Notes de frais, 2011/\"Clients\" é");
    InfosGen.DateDernierUpdate = DateEnDateTime(QDate(2011, 11, 7));
    InfosGen.DateVerifVersion = DateEnDateTime(QDate(2012, 1, 31)) + 0.75;
    InfosGen.RappelDateVerifVersion = 30;
    InfosGen.VerifVersionDispo = false;
    InfosGen.AutoriserMAJ = false;
    InfosGen.AutoriserStats = false;
    InfosGen.UtiliserHistoriqueFichierRecent = false;
    InfosGen.ServeurStats = QStringLiteral("stats.orvask.example");
    InfosGen.ServeurMiseAJour = QStringLiteral("maj.orvask.example:8443");
    InfosGen.ListeFichierRecent = {QStringLiteral("/home/anne/Martin.vrn"),       QStringLiteral("/home/anne/a,b.vrn"),
                                   QStringLiteral("/home/anne/dit \"x\".vrn"),    U(u"/home/anne/Élodie Dupré.vrn"),
                                   QStringLiteral("/home/anne/deux\nlignes.vrn"), QStringLiteral("@au début.vrn")};
    const StructParametresProxy proxy{QStringLiteral("proxy.orvask.example:3128"), U(u"anne.müller"),
                                      QStringLiteral("s3cr3t")};
    InitialiserClientWeb(proxy);
    const StructInfosGen ecrits = InfosGen;

    const QString nom = Chemin(QStringLiteral("Vornelle.ini"));
    ASSERT_TRUE(EnregistrerParametres(nom));
    EXPECT_TRUE(FReponses.Messages().isEmpty());
    Relire(nom);

    StructInfosGen attendus = ecrits;
    // "Install" and "AutoriserStats" are never written: their defaults come back. Dates keep their day only.
    attendus.RepertoireInstall = RepertoireDocumentsDefaut();
    attendus.AutoriserStats = true;
    attendus.DateVerifVersion = DateEnDateTime(QDate(2012, 1, 31));
    EXPECT_EQ(InfosGen.RepertoireFichier, attendus.RepertoireFichier);
    EXPECT_EQ(InfosGen.ListeFichierRecent, attendus.ListeFichierRecent);
    EXPECT_EQ(InfosGen, attendus);
    EXPECT_EQ(LireProxyClientWeb(), proxy);

    // The file's own forms: Booleans "1"/"0", dates in the short form, the password never in clear.
    const QSettings relu(nom, QSettings::IniFormat);
    EXPECT_EQ(relu.value(QStringLiteral("MiseAJour/VerifVersionDispo")).toString(), QStringLiteral("0"));
    EXPECT_EQ(relu.value(QStringLiteral("MiseAJour/DateDernier")).toString(), QStringLiteral("07/11/2011"));
    EXPECT_EQ(relu.value(QStringLiteral("MiseAJour/RappelDateVerifVersion")).toString(), QStringLiteral("30"));
    EXPECT_EQ(relu.value(QStringLiteral("MiseAJour/ProxyServeur")).toString(), proxy.Adresse);
    EXPECT_FALSE(relu.contains(QStringLiteral("Repertoire/Install")));
    EXPECT_FALSE(relu.contains(QStringLiteral("MiseAJour/AutoriserStats")));
    EXPECT_FALSE(LireOctets(nom).contains("s3cr3t"));
}

// Keys the program reads and never writes keep what the user put there; keys it does not know stay.
TEST_F(Parametres, ClesLuesJamaisEcrites)
{
    const QString nom = Chemin(QStringLiteral("Vornelle.ini"));
    Ecrire(nom, "[Repertoire]\nInstall=/opt/vornelle/modeles\nFichier=/home/anne\n"
                "[MiseAJour]\nAutoriserStats=0\nAutoriserMAJ=0\n[Autre]\nCle=valeur gardée\n");
    ChargerParametres(nom);
    EXPECT_EQ(InfosGen.RepertoireInstall, QStringLiteral("/opt/vornelle/modeles"));
    EXPECT_EQ(InfosGen.RepertoireFichier, QStringLiteral("/home/anne"));
    EXPECT_FALSE(InfosGen.AutoriserStats);
    EXPECT_FALSE(InfosGen.AutoriserMAJ);

    InfosGen.RepertoireInstall = QStringLiteral("/ailleurs");
    InfosGen.AutoriserStats = true;
    InfosGen.AutoriserMAJ = true;
    ASSERT_TRUE(EnregistrerParametres(nom));
    Relire(nom);
    EXPECT_EQ(InfosGen.RepertoireInstall, QStringLiteral("/opt/vornelle/modeles"));
    EXPECT_FALSE(InfosGen.AutoriserStats);
    EXPECT_TRUE(InfosGen.AutoriserMAJ);
    EXPECT_EQ(QSettings(nom, QSettings::IniFormat).value(QStringLiteral("Autre/Cle")).toString(),
              QStringLiteral("valeur gardée"));
}

TEST_F(Parametres, ValeursEcritesALaMain)
{
    const struct
    {
        const char* ligne;
        bool verif;
        int rappel;
    } cas[] = {
        {"VerifVersionDispo=0\nRappelDateVerifVersion=7", false, 7},
        {"VerifVersionDispo=1\nRappelDateVerifVersion=-3", true, -3},
        {"VerifVersionDispo=2\nRappelDateVerifVersion= 21 ", true, 21},
        {"VerifVersionDispo=-1", true, 15},
        {"VerifVersionDispo=true\nRappelDateVerifVersion=1.5", true, 15},
        {"VerifVersionDispo=false", true, 15},
    };
    for (const auto& c : cas) {
        const QString nom = Chemin(QStringLiteral("main-%1.ini").arg(++FCopies));
        Ecrire(nom, QByteArray("[MiseAJour]\n") + c.ligne + '\n');
        ChargerParametres(nom);
        EXPECT_EQ(InfosGen.VerifVersionDispo, c.verif) << c.ligne;
        EXPECT_EQ(InfosGen.RappelDateVerifVersion, c.rappel) << c.ligne;
    }

    // A list written by hand, with or without quotes, reads as the program's own.
    const QString nom = Chemin(QStringLiteral("liste.ini"));
    Ecrire(nom, "[Fichier]\nListe=/a.vrn,\"/b,c.vrn\",,/d.vrn\n[Repertoire]\nFichier=/x,y\n");
    ChargerParametres(nom);
    EXPECT_EQ(InfosGen.ListeFichierRecent,
              QStringList({QStringLiteral("/a.vrn"), QStringLiteral("/b,c.vrn"), QStringLiteral("/d.vrn")}));
    EXPECT_EQ(InfosGen.RepertoireFichier, QStringLiteral("/x,y"));
}

// The list is taken whole: it is cut to five only when the main window adds a file.
TEST_F(Parametres, ListeDeSeptFichiersLueEtEcriteEntiere)
{
    QStringList sept;
    for (int i = 1; i <= 7; ++i)
        sept << QStringLiteral("/home/anne/dossier%1.vrn").arg(i);
    const QString nom = Chemin(QStringLiteral("Vornelle.ini"));
    Ecrire(nom, "[Fichier]\nListe=" + ConvertirTableauEnTexte(sept, u',').toUtf8() + "\n");
    ChargerParametres(nom);
    EXPECT_EQ(InfosGen.ListeFichierRecent, sept);
    ASSERT_TRUE(EnregistrerParametres(nom));
    Relire(nom);
    EXPECT_EQ(InfosGen.ListeFichierRecent, sept);
}

// An older plain password is used, then replaced at the next save by its scrambled form.
TEST_F(Parametres, MotDePasseEnClairRemplaceParSaFormeBrouillee)
{
    const QString nom = Chemin(QStringLiteral("Vornelle.ini"));
    const QString autre = BrouillerTexte(QStringLiteral("ancien"));
    QSettings ecrit(Chemin(QStringLiteral("prepare.ini")), QSettings::IniFormat);
    ecrit.setValue(QStringLiteral("MiseAJour/ProxyServeur"), QStringLiteral("proxy:8080"));
    ecrit.setValue(QStringLiteral("MiseAJour/ProxyMotPasse"), QStringLiteral("clair"));
    ecrit.setValue(QStringLiteral("MiseAJour/ProxyMDP"), autre);
    ecrit.sync();
    ASSERT_TRUE(QFile::copy(ecrit.fileName(), nom));

    ChargerParametres(nom);
    EXPECT_EQ(LireProxyClientWeb().MotPasse, QStringLiteral("clair")); // both keys: the plain one wins
    ASSERT_TRUE(EnregistrerParametres(nom));
    EXPECT_FALSE(LireOctets(nom).contains("ProxyMotPasse"));
    EXPECT_FALSE(LireOctets(nom).contains("clair"));
    EXPECT_EQ(QSettings(nom, QSettings::IniFormat).value(QStringLiteral("MiseAJour/ProxyMDP")).toString(),
              BrouillerTexte(QStringLiteral("clair")));
    Relire(nom);
    EXPECT_EQ(LireProxyClientWeb().MotPasse, QStringLiteral("clair"));
    EXPECT_EQ(LireProxyClientWeb().Adresse, QStringLiteral("proxy:8080"));
}

// Any password comes back from the file exactly, including characters whose scrambled form has no UTF-8
// form of its own (a lone surrogate) and characters scrambled into line breaks or NUL.
TEST_F(Parametres, MotDePasseBrouilleAllerRetour)
{
    const QString motsDePasse[] = {
        QString(),
        QStringLiteral("motdepasse"),
        U(u"éàçù€ÿœ Æ"),
        U(u"≤≥∞★✓"),
        U(u"a≤b"),
        QStringLiteral("p@ss;w=rd,\"x\"\\#[]%"),
        U(u"😀 ok"),
        QString(QChar(char16_t(523))) + QChar(char16_t(520)) + QChar(char16_t(533)) + QChar(char16_t(524)),
    };
    for (const QString& motDePasse : motsDePasse) {
        const QString nom = Chemin(QStringLiteral("mdp-%1.ini").arg(FCopies + 100));
        InitialiserClientWeb({QString(), QString(), motDePasse});
        ASSERT_TRUE(EnregistrerParametres(nom));
        Relire(nom);
        EXPECT_EQ(LireProxyClientWeb().MotPasse, motDePasse) << motDePasse.toStdString();
    }
}

TEST_F(Parametres, DatesDeLaFormeCourte)
{
    const QString nom = Chemin(QStringLiteral("dates.ini"));
    Ecrire(nom, "[MiseAJour]\nDateDernier=7/11/2011\nDateVerifVersion= 01/02/2031 \n");
    ChargerParametres(nom);
    EXPECT_EQ(DateTimeEnDate(InfosGen.DateDernierUpdate), QDate(2011, 11, 7));
    EXPECT_EQ(DateTimeEnDate(InfosGen.DateVerifVersion), QDate(2031, 2, 1));

    // With a two-digit year in the regional form, day 0 ("no date") must not come back as 1999.
    TParametresRegionaux regionaux = TParametresRegionaux::Francais();
    regionaux.FormatDateCourte = QStringLiteral("dd/mm/yy");
    const TRegionauxFixes fixes(regionaux);
    InfosGen.DateDernierUpdate = 0.0;
    InfosGen.DateVerifVersion = DateEnDateTime(QDate(2031, 2, 1));
    ASSERT_TRUE(EnregistrerParametres(nom));
    EXPECT_EQ(QSettings(nom, QSettings::IniFormat).value(QStringLiteral("MiseAJour/DateDernier")).toString(),
              QStringLiteral("30/12/1899"));
    Relire(nom);
    EXPECT_EQ(InfosGen.DateDernierUpdate, 0.0);
    EXPECT_EQ(DateTimeEnDate(InfosGen.DateVerifVersion), QDate(2031, 2, 1));
}

// The file holds a password: it is the user's alone, in folders that are the user's alone.
TEST_F(Parametres, FichierLisibleParLUtilisateurSeul)
{
    const QString dossier = Chemin(QStringLiteral("config/Orvask/Vornelle"));
    const QString nom = dossier + QStringLiteral("/Vornelle.ini");
    ASSERT_TRUE(EnregistrerParametres(nom));
    EXPECT_EQ(Droits(nom), 0600u);
    EXPECT_EQ(Droits(dossier), 0700u);
    EXPECT_EQ(Droits(Chemin(QStringLiteral("config"))), 0700u);
    ASSERT_TRUE(EnregistrerParametres(nom));
    EXPECT_EQ(Droits(nom), 0600u);

    const QString ouvert = Chemin(QStringLiteral("ouvert.ini"));
    Ecrire(ouvert, "[Autre]\nCle=1\n");
    ASSERT_EQ(::chmod(QFile::encodeName(ouvert).constData(), 0644), 0);
    ASSERT_TRUE(EnregistrerParametres(ouvert));
    EXPECT_EQ(Droits(ouvert), 0600u);
}

// A file that cannot be written is reported by name, and the caller learns it.
TEST_F(Parametres, EcritureImpossibleSignalee)
{
    Ecrire(Chemin(QStringLiteral("fichier")), "pas un dossier");
    const QString dansUnFichier = Chemin(QStringLiteral("fichier/Vornelle.ini"));
    const QString dossierALaPlace = Chemin(QStringLiteral("dossier.ini"));
    ASSERT_TRUE(QDir().mkdir(dossierALaPlace));
    for (const QString& nom : {dansUnFichier, dossierALaPlace}) {
        FReponses.Vider();
        EXPECT_FALSE(EnregistrerParametres(nom));
        ASSERT_EQ(FReponses.Messages().size(), 1);
        const TMessageAffiche& message = FReponses.Messages().first();
        EXPECT_EQ(
            message.Texte,
            QStringLiteral("Les paramètres de l'application n'ont pas pu être enregistrés dans le fichier \"%1\".")
                .arg(nom));
        EXPECT_EQ(message.Options & MB_MASQUE_ICONE, MB_ICONWARNING);
    }
}

// The proxy goes through the web client: an empty address takes the system's proxy, which the first save
// writes down; from then on the file's address holds, and ":80" means no proxy at all.
TEST_F(Parametres, ProxyDuClientWeb)
{
    const TIdentiteApplication identite = IdentiteApplication;
    IdentiteApplication.CodeApplication = QStringLiteral("vrn");
    const QString nom = Chemin(QStringLiteral("Vornelle.ini"));
    qputenv("https_proxy", "http://proxy.entreprise.example:3128");
    ChargerParametres(nom);
    EXPECT_TRUE(GetWeb()->Initialized());
    EXPECT_TRUE(GetWeb()->UserAgent().startsWith(QStringLiteral("Orvask/VRN")));
    EXPECT_EQ(GetProxyServer(), QStringLiteral("proxy.entreprise.example"));
    ASSERT_TRUE(EnregistrerParametres(nom));
    EXPECT_EQ(QSettings(nom, QSettings::IniFormat).value(QStringLiteral("MiseAJour/ProxyServeur")).toString(),
              QStringLiteral("proxy.entreprise.example:3128"));
    qputenv("https_proxy", "http://autre.example:8080");
    Relire(nom);
    EXPECT_EQ(GetProxyAddress(), QStringLiteral("proxy.entreprise.example:3128"));
    qunsetenv("https_proxy");

    const QString sansProxy = Chemin(QStringLiteral("sans-proxy.ini"));
    ChargerParametres(sansProxy);
    ASSERT_TRUE(EnregistrerParametres(sansProxy));
    EXPECT_EQ(QSettings(sansProxy, QSettings::IniFormat).value(QStringLiteral("MiseAJour/ProxyServeur")).toString(),
              QStringLiteral(":80"));
    qputenv("https_proxy", "http://proxy.entreprise.example:3128");
    Relire(sansProxy);
    EXPECT_TRUE(GetProxyServer().isEmpty());
    EXPECT_FALSE(GetWeb()->ApplyProxy(QUrl(QStringLiteral("https://stats.example/"))));

    // An address without ":" is no proxy, and the system's is not read either.
    Ecrire(nom, "[MiseAJour]\nProxyServeur=proxy.entreprise.example\nProxyUtilisateur=anne\n");
    ChargerParametres(nom);
    EXPECT_TRUE(GetProxyServer().isEmpty());
    qunsetenv("https_proxy");
    IdentiteApplication = identite;
}
