/*
 * Checks the file helpers used by the program: path and name building, version strings, system
 * names, date masks, lock and read-only checks, deletion, tilde backups, cleanup of stale
 * temporary files and private folders, opening with the desktop, file type association and file
 * dialogs. The Fichiers fixture gives each test its own temporary folder and a scripted responder
 * that records the messages and file requests the code makes and hands back queued answers.
 * Several tests change process-wide state: application name or version, XDG_DATA_HOME, URL
 * handlers, the temporary-file function, regional settings. Each test sets it before the calls and
 * puts the previous value back at its end, so later tests see the usual environment.
 */
#include "DefGlobal.h"
#include "Fichiers.h"
#include "Formatage.h"
#include "Messages.h"
#include "Support.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{
// Records the addresses that ExecuterFichier hands to the desktop, in place of opening them.
class TDesktopFactice : public QObject
{
    Q_OBJECT
public:
    // Filled in call order, so a test can check which address went out at each position.
    QList<QUrl> Adresses;
public slots:
    // Must be a slot: QDesktopServices::setUrlHandler invokes the handler by its method name, and
    // that lookup relies on the class's Q_OBJECT meta-data.
    void Ouvrir(const QUrl& adresse) { Adresses.append(adresse); }
};

// Reads a whole file. When the file cannot be opened it returns a marker rather than an empty
// array, so a missing file never compares equal to an expected content.
QByteArray Lire(const QString& chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("<absent>");
}

// A temporary folder, a responder that fails the test on an unexpected question, the title "Vornelle".
class Fichiers : public ::testing::Test
{
protected:
    // ASSERT_TRUE stops the test at once if the temporary folder could not be made. The title
    // "Vornelle" is what message checks compare Titre against. The application name is saved first
    // so TearDown can restore it.
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        FNomPrecedent = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("Vornelle"));
        // Any question the responder was not primed for becomes a test failure with its
        // description, rather than going unnoticed.
        FReponses.SurInattendu = [](const QString& description) { ADD_FAILURE() << description.toStdString(); };
    }
    // gtest runs TearDown even after a failed assertion, so the application name is restored for
    // the following tests.
    void TearDown() override { QCoreApplication::setApplicationName(FNomPrecedent); }

    // Only builds the path inside the temporary folder; nothing is created.
    QString Chemin(const QString& nom) const { return FDossier.filePath(nom); }
    // WriteOnly truncates an existing file, so calling this again on the same name replaces the
    // content, as the backup tests rely on. It uses EXPECT rather than ASSERT because gtest's
    // ASSERT macros only work in functions returning void.
    QString Creer(const QString& nom, const QByteArray& contenu) const
    {
        QFile fichier(Chemin(nom));
        EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(contenu);
        return fichier.fileName();
    }

    // Removed with everything in it when the fixture is destroyed.
    QTemporaryDir FDossier;
    // Records each message shown and each file dialog request, and answers dialogs from its queue.
    TReponsesDialogues FReponses;
    QString FNomPrecedent;
};
} // namespace

// The extension is taken after the last dot of the last path part and upper-cased.
// "archive.tar.gz" gives "GZ". A dot in a folder name, as in "/notes.2024/dupont", or a trailing
// dot gives an empty result.
TEST(CheminsFichiers, ExtensionEnMajusculesSansLePoint)
{
    const QList<std::pair<QString, QString>> cas = {
        {QStringLiteral("dupont.vrn"), QStringLiteral("VRN")},        {QStringLiteral("sans_point"), QString()},
        {QStringLiteral("archive.tar.gz"), QStringLiteral("GZ")},     {QStringLiteral("/notes.2024/dupont"), QString()},
        {QStringLiteral("/notes/dupont.Vrn"), QStringLiteral("VRN")}, {QStringLiteral("fin."), QString()},
    };
    // Streaming the input names the failing case in the report.
    for (const auto& [nom, attendu] : cas)
        EXPECT_EQ(LireExtensionFichier(nom), attendu) << nom.toStdString();
}

// CompleterRepertoire adds a "/" only when missing, and leaves an empty string empty rather than
// turning it into the root. CompleterExtension adds the leading dot only when missing.
TEST(CheminsFichiers, CompositionDesNoms)
{
    EXPECT_EQ(CompleterRepertoire(QStringLiteral("/data")), QStringLiteral("/data/"));
    EXPECT_EQ(CompleterRepertoire(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(CompleterRepertoire(QString()), QString());
    EXPECT_EQ(CompleterExtension(QStringLiteral(".pdf")), QStringLiteral(".pdf"));
    EXPECT_EQ(CompleterExtension(QStringLiteral("pdf")), QStringLiteral(".pdf"));
    EXPECT_EQ(CompleterExtension(QString()), QString());

    struct Cas
    {
        QString Repertoire, Nom, Extension, Attendu;
    };
    // ComposerNomFichier accepts the folder with or without its "/" and the extension with or
    // without its dot. An empty folder gives a bare name, and an empty extension gives no trailing
    // dot.
    const QList<Cas> cas = {
        {QStringLiteral("/data"), QStringLiteral("Dossier"), QStringLiteral("vrn"),
         QStringLiteral("/data/Dossier.vrn")},
        {QStringLiteral("/data/"), QStringLiteral("Dossier"), QStringLiteral(".vrn"),
         QStringLiteral("/data/Dossier.vrn")},
        {QString(), QStringLiteral("Dossier"), QStringLiteral("vrn"), QStringLiteral("Dossier.vrn")},
        {QStringLiteral("/data"), QStringLiteral("Dossier"), QString(), QStringLiteral("/data/Dossier")},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ComposerNomFichier(c.Repertoire, c.Nom, c.Extension), c.Attendu);
}

// RaccourcirRepertoire changes its argument in place, one step per call. Each call folds the first
// real folder after the root or after the "..." marker into the marker, and clears the string once
// nothing is left to fold. "/Program Files/Data/" becomes "/.../Data/", then "/.../".
TEST(CheminsFichiers, RaccourcirRepertoireUnPasALaFois)
{
    const QList<QStringList> suites = {
        {QStringLiteral("/Program Files/Data/"), QStringLiteral("/.../Data/"), QStringLiteral("/.../")},
        {QStringLiteral("/"), QString()},
        {QStringLiteral(".../Data/"), QStringLiteral(".../"), QString()},
        {QStringLiteral("a/b/"), QStringLiteral(".../b/"), QStringLiteral(".../"), QString()},
        // A folder that begins with "." is a folder, not the marker of an earlier step.
        {QStringLiteral("/.a/b/c/"), QStringLiteral("/.../b/c/"), QStringLiteral("/.../c/"), QStringLiteral("/.../")},
    };
    for (const QStringList& suite : suites) {
        QString repertoire = suite.first();
        // Each call works on the result of the previous one, so each expected entry is reached
        // from the entry before it, not from the first.
        for (qsizetype i = 1; i < suite.size(); ++i) {
            RaccourcirRepertoire(repertoire);
            EXPECT_EQ(repertoire, suite.at(i)) << suite.first().toStdString() << " step " << i;
        }
    }
}

// RaccourcirChemin keeps the longest form that fits the maximum. A maximum of exactly the length
// of "C:/.../Data/Dossier.vrn" gives that form and not a shorter one. The drive prefix is kept
// like the root until only ".../" and then the bare name remain.
TEST(CheminsFichiers, RaccourcirCheminDossierParDossier)
{
    // Each step is the result for a maximum of its own length; the file name is never cut.
    const QList<QStringList> suites = {
        {QStringLiteral("C:/Program Files/App/Data/Dossier.vrn"), QStringLiteral("C:/.../App/Data/Dossier.vrn"),
         QStringLiteral("C:/.../Data/Dossier.vrn"), QStringLiteral("C:/.../Dossier.vrn"),
         QStringLiteral(".../Dossier.vrn"), QStringLiteral("Dossier.vrn")},
        {QStringLiteral("/home/jean/Documents/Dossier.vrn"), QStringLiteral("/.../jean/Documents/Dossier.vrn"),
         QStringLiteral("/.../Documents/Dossier.vrn"), QStringLiteral("/.../Dossier.vrn"),
         QStringLiteral(".../Dossier.vrn"), QStringLiteral("Dossier.vrn")},
        {QStringLiteral("/home/.config/Vornelle/Dossier.vrn"), QStringLiteral("/.../.config/Vornelle/Dossier.vrn"),
         QStringLiteral("/.../Vornelle/Dossier.vrn"), QStringLiteral("/.../Dossier.vrn"),
         QStringLiteral(".../Dossier.vrn"), QStringLiteral("Dossier.vrn")},
    };
    for (const QStringList& suite : suites) {
        const QString& chemin = suite.first();
        // A maximum equal to the full length, or larger, as 60 is for all three paths, returns the
        // path unchanged.
        EXPECT_EQ(RaccourcirChemin(chemin, int(chemin.size())), chemin);
        EXPECT_EQ(RaccourcirChemin(chemin, 60), chemin);
        for (qsizetype i = 1; i < suite.size(); ++i)
            EXPECT_EQ(RaccourcirChemin(chemin, int(suite.at(i).size())), suite.at(i)) << chemin.toStdString();
        // With a maximum of 0 only the file name is left.
        EXPECT_EQ(RaccourcirChemin(chemin, 0), QStringLiteral("Dossier.vrn"));
    }
    // A file name longer than the maximum is still returned whole, since the name is never cut.
    EXPECT_EQ(RaccourcirChemin(QStringLiteral("Un nom de fichier long.vrn"), 5),
              QStringLiteral("Un nom de fichier long.vrn"));
    EXPECT_EQ(RaccourcirChemin(QStringLiteral("/Dossier.vrn"), 0), QStringLiteral("Dossier.vrn"));
}

// In NettoyerNomFichier, slashes, backslashes, control characters, NUL, quotes and the characters
// "\:*?<>|" each become "_". Leading "-" and "." are then dropped, so the name cannot read as an
// option or a hidden file. "../../etc/passwd" first becomes ".._.._etc_passwd", and losing its
// leading dots gives "_.._etc_passwd". ".." ends empty. Accents and other punctuation stay.
TEST(CheminsFichiers, NettoyerUnNomVenuDeLUtilisateur)
{
    const QList<std::pair<QString, QString>> cas = {
        {QStringLiteral("Dupont/Jean"), QStringLiteral("Dupont_Jean")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("_.._etc_passwd")},
        {QStringLiteral("-rf"), QStringLiteral("rf")},
        {QStringLiteral(".cache"), QStringLiteral("cache")},
        {QStringLiteral("a\nb\tc"), QStringLiteral("a_b_c")},
        {QString::fromUtf16(u"a\0b", 3), QStringLiteral("a_b")},
        {QStringLiteral("VRN-Dupont-2025-03 été.pdf"), QStringLiteral("VRN-Dupont-2025-03 été.pdf")},
        {QStringLiteral(".."), QString()},
        // What a file dialog reads as a quoted list, or another system refuses in a name.
        {QStringLiteral("Durand \"Jo\", Paul"), QStringLiteral("Durand _Jo_, Paul")},
        {QStringLiteral("a\\b:c*d?e<f>g|h"), QStringLiteral("a_b_c_d_e_f_g_h")},
        {QStringLiteral("\".vrn"), QStringLiteral("_.vrn")},
        {QStringLiteral("Dupont & Fils, l'été (2025) [a] #1 ;+=%"),
         QStringLiteral("Dupont & Fils, l'été (2025) [a] #1 ;+=%")},
    };
    for (const auto& [nom, attendu] : cas)
        EXPECT_EQ(NettoyerNomFichier(nom), attendu) << nom.toStdString();
}

TEST(Versions, FormesCourteEtComplete)
{
    struct Cas
    {
        // quint16, matching the four parameters of FormaterVersion.
        quint16 Numeros[4];
        const char* Courte;
        const char* Complete;
    };
    const Cas cas[] = {
        {{1, 0, 3, 7}, "1", "1.0.3.7"},
        {{2, 1, 0, 0}, "2.1", "2.1.0.0"},
        {{2, 1, 0, 35}, "2.1", "2.1.0.35"},
        {{0, 0, 0, 0}, "0", "0.0.0.0"},
        {{65535, 12, 65535, 65535}, "65535.12", "65535.12.65535.65535"},
    };
    for (const Cas& c : cas) {
        const auto& n = c.Numeros;
        EXPECT_EQ(FormaterVersion(n[0], n[1], n[2], n[3], false), QLatin1String(c.Courte));
        EXPECT_EQ(FormaterVersion(n[0], n[1], n[2], n[3], true), QLatin1String(c.Complete));
    }
}

TEST(Versions, SeulLeProgrammeEnCoursPorteUneVersion)
{
    const QString precedente = QCoreApplication::applicationVersion();
    const QString programme = QCoreApplication::applicationFilePath();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0.35"));
    EXPECT_EQ(LireVersionFichier(programme, false), QStringLiteral("2.1"));
    EXPECT_EQ(LireVersionFichier(programme, true), QStringLiteral("2.1.0.35"));
    // Goes up one level and back into the same folder, so the program is named by a different
    // string that resolves to the same file; the short form still comes back.
    EXPECT_EQ(LireVersionFichier(QFileInfo(programme).absolutePath() + QStringLiteral("/../") +
                                     QFileInfo(programme).absoluteDir().dirName() + QLatin1Char('/') +
                                     QFileInfo(programme).fileName(),
                                 false),
              QStringLiteral("2.1"));
    EXPECT_EQ(LireVersionFichier(QStringLiteral("/bin/sh"), true), QString());
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    EXPECT_EQ(LireVersionFichier(programme, true), QStringLiteral("1.0.0.0"));
    for (const QString& invalide :
         {QString(), QStringLiteral("1.x"), QStringLiteral("1.2.3.4.5"), QStringLiteral("70000")}) {
        QCoreApplication::setApplicationVersion(invalide);
        EXPECT_EQ(LireVersionFichier(programme, true), QString()) << invalide.toStdString();
    }
    // Restored so later tests see the version the runner started with.
    QCoreApplication::setApplicationVersion(precedente);
}

// The computer name is at most 15 characters and is a prefix of the host name. The user name is
// the effective account's login name cut to 80 characters. No development environment is reported
// while the tests run.
TEST(NomsSysteme, OrdinateurEtUtilisateur)
{
    const QString ordinateur = LireNomOrdinateur();
    EXPECT_LE(ordinateur.size(), 15);
    EXPECT_TRUE(QSysInfo::machineHostName().startsWith(ordinateur));
    // getpwuid can return null, so ASSERT_NE ends the test before pw_name is read.
    const passwd* compte = ::getpwuid(::geteuid());
    ASSERT_NE(compte, nullptr);
    EXPECT_EQ(LireNomUtilisateur(), QString::fromLocal8Bit(compte->pw_name).left(80));
    EXPECT_FALSE(EnvironnementDeveloppementOuvert());
}

// The short date is numeric with seconds. The long date uses French weekday and month names and
// stops at the minutes. A missing file gives an empty string in both forms.
TEST_F(Fichiers, DateDuFichierCourteEtLongue)
{
    const QString chemin = Creer(QStringLiteral("date.vrn"), "x");
    QFile fichier(chemin);
    // QFileDevice::setFileTime only works on an open file, hence the ReadWrite opening before
    // setting the time.
    ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
    ASSERT_TRUE(fichier.setFileTime(QDateTime(QDate(2011, 11, 7), QTime(14, 5, 9)), QFileDevice::FileModificationTime));
    fichier.close();
    EXPECT_EQ(LireDateFichier(chemin), QStringLiteral("07/11/2011 14:05:09"));
    EXPECT_EQ(LireDateFichierLongue(chemin), QStringLiteral("lundi 7 novembre 2011 à 14:05"));
    EXPECT_EQ(LireDateFichier(Chemin(QStringLiteral("absent.vrn"))), QString());
    EXPECT_EQ(LireDateFichierLongue(Chemin(QStringLiteral("absent.vrn"))), QString());
}

// Mask letters: d/dd is the day with or without padding, and m/mm is the month, except that m
// right after h means minutes. n/nn is minutes, s/ss seconds, and zzz milliseconds padded to three
// digits, so 7 gives "007". Upper case works the same. Quoted text is copied as is. dddd and mmmm
// give full names, ddd and mmm the short names from the regional settings. ddddd is the short date
// and c is date plus time.
TEST(FormaterDateMasque, LettresDuMasque)
{
    const QDateTime moment(QDate(2025, 3, 2), QTime(8, 4, 6, 7));
    const TParametresRegionaux& fr = ParametresRegionaux();
    const QList<std::pair<QString, QString>> cas = {
        {QStringLiteral("d/m/yy"), QStringLiteral("2/3/25")},
        {QStringLiteral("dd/mm/yyyy"), QStringLiteral("02/03/2025")},
        {QStringLiteral("h:n:s"), QStringLiteral("8:4:6")},
        {QStringLiteral("hh:nn:ss.zzz"), QStringLiteral("08:04:06.007")},
        {QStringLiteral("hh:mm"), QStringLiteral("08:04")}, // "m" after "h" is the minutes
        {QStringLiteral("HH:MM dd/mm"), QStringLiteral("08:04 02/03")},
        {QStringLiteral("'le' d mmmm"), QStringLiteral("le 2 mars")},
        {QStringLiteral("dddd"), QStringLiteral("dimanche")},
        {QStringLiteral("ddd mmm"), fr.NomsJoursCourts.at(0) + QLatin1Char(' ') + fr.NomsMoisCourts.at(2)},
        {QStringLiteral("ddddd"), QStringLiteral("02/03/2025")},
        {QStringLiteral("c"), QStringLiteral("02/03/2025 08:04:06")},
    };
    for (const auto& [masque, attendu] : cas)
        EXPECT_EQ(FormaterDateMasque(masque, moment), attendu) << masque.toStdString();

    // With fixes alive, the "/" and ":" of a mask come out as the separators of this copy. So
    // "dd/mm hh:nn" gives "02-03 08.04", which shows the mask's separators are not printed
    // literally.
    TParametresRegionaux autres = fr;
    autres.SeparateurDate = QLatin1Char('-');
    autres.SeparateurHeure = QLatin1Char('.');
    TRegionauxFixes fixes(autres);
    EXPECT_EQ(FormaterDateMasque(QStringLiteral("dd/mm hh:nn"), moment), QStringLiteral("02-03 08.04"));
}

// VerifierFichierVerrouille returns true only for a read-only file; a writable file, a missing one
// or a folder gives false. Its second argument decides whether the warning is shown. A false call
// leaves the message list empty, and a true call adds exactly one message.
TEST_F(Fichiers, FichierEnLectureSeule)
{
    const QString chemin = Creer(QStringLiteral("Dossier.vrn"), "x");
    EXPECT_FALSE(VerifierFichierVerrouille(chemin, true));
    EXPECT_FALSE(VerifierFichierVerrouille(Chemin(QStringLiteral("absent.vrn")), true));
    EXPECT_FALSE(VerifierFichierVerrouille(FDossier.path(), true));
    EXPECT_TRUE(FReponses.Messages().isEmpty());

    // Removes every write permission so the file reads as locked.
    ASSERT_TRUE(QFile::setPermissions(chemin, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(VerifierFichierVerrouille(chemin, false));
    EXPECT_TRUE(FReponses.Messages().isEmpty());
    EXPECT_TRUE(VerifierFichierVerrouille(chemin, true));
    ASSERT_EQ(FReponses.Messages().size(), 1);
    const TMessageAffiche m = FReponses.Messages().first();
    EXPECT_EQ(m.Texte, QStringLiteral("Attention, le dossier \"Dossier.vrn\" est verrouillé.\r\rVous ne pourrez pas "
                                      "enregistrer vos modifications !"));
    EXPECT_EQ(m.Titre, QStringLiteral("Vornelle"));
    // Options are compared as the sum of the icon and topmost flags.
    EXPECT_EQ(m.Options, MB_ICONWARNING + MB_TOPMOST);
}

// VerifierFichierLibre is false for a missing file and true for a file nobody locks. Passing twice
// shows the check releases whatever lock it takes. While another opening holds an exclusive flock,
// it is false and, when asked, warns with the full path. Once that lock goes it is true again and
// shows nothing new.
TEST_F(Fichiers, FichierDejaOuvertEtVerrouilleAilleurs)
{
    const QString chemin = Creer(QStringLiteral("Dossier.vrn"), "x");
    EXPECT_FALSE(VerifierFichierLibre(Chemin(QStringLiteral("absent.vrn")), true));
    EXPECT_TRUE(FReponses.Messages().isEmpty());
    EXPECT_TRUE(VerifierFichierLibre(chemin, true));
    EXPECT_TRUE(VerifierFichierLibre(chemin, true)); // the check itself leaves nothing locked

    // Another opening holding the lock, as the open expense file does.
    const int autre = ::open(QFile::encodeName(chemin).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(autre, 0);
    // LOCK_NB makes the test fail at once instead of blocking if the lock cannot be had.
    ASSERT_EQ(::flock(autre, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(VerifierFichierLibre(chemin, false));
    EXPECT_TRUE(FReponses.Messages().isEmpty());
    EXPECT_FALSE(VerifierFichierLibre(chemin, true));
    ASSERT_EQ(FReponses.Messages().size(), 1);
    EXPECT_EQ(FReponses.Messages().first().Texte,
              QStringLiteral("Attention, le fichier \"%1\" est peut-être déjà en cours d'utilisation. Vérifiez !")
                  .arg(chemin));
    EXPECT_EQ(FReponses.Messages().first().Options, MB_ICONWARNING + MB_TOPMOST);
    ::close(autre);
    EXPECT_TRUE(VerifierFichierLibre(chemin, true));
    EXPECT_EQ(FReponses.Messages().size(), 1);
}

// SupprimerFichier is false for a missing file and for a folder, which stays in place. With its
// second argument false the file is deleted. With true it is moved into the trash under
// XDG_DATA_HOME, here inside the temporary folder, so the user's own trash is not touched.
TEST_F(Fichiers, Suppression)
{
    EXPECT_FALSE(SupprimerFichier(Chemin(QStringLiteral("absent.vrn")), false));
    EXPECT_FALSE(SupprimerFichier(FDossier.path(), false));
    EXPECT_TRUE(QFileInfo(FDossier.path()).isDir());
    const QByteArray precedent = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(Chemin(QStringLiteral("donnees"))));
    // The data folder must exist before the move into the trash.
    ASSERT_TRUE(QDir().mkpath(Chemin(QStringLiteral("donnees"))));
    // The same name is made on each pass. After the pass without trash no copy exists in
    // Trash/files, and after the pass with trash one does.
    for (bool corbeille : {false, true}) {
        const QString chemin = Creer(QStringLiteral("rapport.pdf"), "pdf");
        EXPECT_TRUE(SupprimerFichier(chemin, corbeille));
        EXPECT_FALSE(QFileInfo::exists(chemin)) << corbeille;
        EXPECT_EQ(QFileInfo::exists(Chemin(QStringLiteral("donnees/Trash/files/rapport.pdf"))), corbeille);
    }
    qputenv("XDG_DATA_HOME", precedent);
    EXPECT_TRUE(FReponses.Messages().isEmpty());
}

// SauvegarderFichier on a missing file succeeds without making a backup. On an existing file it
// copies it to the name plus "~", replacing an earlier backup and leaving the original. With its
// second argument true the file is moved instead, so the original is gone. Exactly two entries
// after the copies means no temporary file is left.
TEST_F(Fichiers, SauvegardeTildeAvantEcrasement)
{
    const QString chemin = Chemin(QStringLiteral("Dossier.vrn"));
    const QString sauvegarde = chemin + QLatin1Char('~');
    EXPECT_TRUE(SauvegarderFichier(chemin, false)); // nothing to back up
    EXPECT_FALSE(QFileInfo::exists(sauvegarde));

    Creer(QStringLiteral("Dossier.vrn"), "premier");
    EXPECT_TRUE(SauvegarderFichier(chemin, false));
    Creer(QStringLiteral("Dossier.vrn"), "second");
    EXPECT_TRUE(SauvegarderFichier(chemin, false));
    EXPECT_EQ(Lire(sauvegarde), QByteArray("second"));
    EXPECT_EQ(Lire(chemin), QByteArray("second"));
    EXPECT_EQ(QDir(FDossier.path()).entryList(QDir::Files).size(), 2);

    Creer(QStringLiteral("Dossier.vrn"), "troisieme");
    EXPECT_TRUE(SauvegarderFichier(chemin, true));
    EXPECT_FALSE(QFileInfo::exists(chemin));
    EXPECT_EQ(Lire(sauvegarde), QByteArray("troisieme"));
}

namespace
{
// Has the TFonctionTemporaire signature and fails every call with EACCES, so SauvegarderFichier
// cannot create the file its copy goes through.
int TemporaireRefuse(char*, int)
{
    errno = EACCES;
    return -1;
}

/// Sets the file's dates `secondes` in the past.
void Vieillir(const QString& chemin, int secondes)
{
    // Sets both the access and the modification time. AT_SYMLINK_NOFOLLOW changes a link's own
    // dates, which the private-folder test uses to age a link and not its target.
    const timespec quand[2] = {{std::time(nullptr) - secondes, 0}, {std::time(nullptr) - secondes, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(chemin).constData(), quand, AT_SYMLINK_NOFOLLOW);
}
} // namespace

// The refusing function is put back to the previous one right after the call, so the second
// SauvegarderFichier uses the usual path. A changed inode shows the backup is a new file renamed
// into place rather than rewritten. Equal permissions show the original's mode is copied. The list
// with hidden files shows no temporary file remains.
TEST_F(Fichiers, SauvegardeTildeFaiteCommeUnEnregistrement)
{
    // The backup is a copy renamed over the old one: when the copy cannot be made, the old backup stays.
    const QString chemin = Creer(QStringLiteral("Dossier.vrn"), "nouveau");
    const QString sauvegarde = Creer(QStringLiteral("Dossier.vrn~"), "ancien");
    ::chmod(QFile::encodeName(chemin).constData(), 0640);
    const TFonctionTemporaire precedente = DefinirFonctionTemporaire(&TemporaireRefuse);
    EXPECT_FALSE(SauvegarderFichier(chemin, false));
    DefinirFonctionTemporaire(precedente);
    EXPECT_EQ(Lire(sauvegarde), QByteArray("ancien"));

    // Zero-initialised, so the inode comparison is defined even if stat fails.
    struct stat avant
    {
    };
    struct stat apres
    {
    };
    ::stat(QFile::encodeName(sauvegarde).constData(), &avant);
    EXPECT_TRUE(SauvegarderFichier(chemin, false));
    EXPECT_EQ(Lire(sauvegarde), QByteArray("nouveau"));
    ::stat(QFile::encodeName(sauvegarde).constData(), &apres);
    EXPECT_NE(apres.st_ino, avant.st_ino); // a new file put in place
    EXPECT_EQ(QFileInfo(sauvegarde).permissions(), QFileInfo(chemin).permissions());
    EXPECT_EQ(QDir(FDossier.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("Dossier.vrn"), QStringLiteral("Dossier.vrn~")}));
}

// SupprimerTemporairesPerimes removes, in the given file's folder, hidden names of the form
// ".<name>.<six letters or digits>" for any file with the same extension, compared without case.
// It covers the "~" backups too. Files younger than some limit between 10 and 120 seconds are
// kept, as is any file whose flock is held. Five letters, a hyphen, another extension or a name
// without the leading dot are all kept.
TEST_F(Fichiers, TemporairesPerimesDUnEnregistrementInterrompu)
{
    const struct
    {
        const char* nom;
        int age; ///< seconds since the last change
        bool supprime;
    } cas[] = {
        {".Dupont.vrn.a1B2c3", 3600, true},  // left by a killed save
        {".Dupont.vrn~.Zz9Yy8", 120, true},  // left by a killed backup
        {".Autre.VRN.q1w2e3", 3600, true},   // another file of the same kind in the folder
        {".Dupont.vrn.k8k8k8", 3600, false}, // locked: a save under way
        {".Dupont.vrn.r3c3n7", 10, false},   // too recent to tell
        {".notes.txt.abc123", 3600, false},  // not a file of this kind
        {".Dupont.vrn.abc12", 3600, false},  // not a temporary file's name
        {".Dupont.vrn.abc-12", 3600, false},
        {"Dupont.vrn.abc123", 3600, false}, // not hidden
        {".bashrc", 3600, false},
    };
    QStringList restants;
    for (const auto& c : cas) {
        // Ages each file after writing it, since writing updates its modification time.
        Vieillir(Creer(QLatin1String(c.nom), "x"), c.age);
        if (!c.supprime)
            restants << QLatin1String(c.nom);
    }
    const QString dupont = Creer(QStringLiteral("Dupont.vrn"), "[Param]");
    restants << QStringLiteral("Dupont.vrn");
    // Held by the test for the whole call, as a save still under way would hold it.
    const int tenu = ::open(QFile::encodeName(Chemin(QStringLiteral(".Dupont.vrn.k8k8k8"))).constData(), O_RDONLY);
    ASSERT_EQ(::flock(tenu, LOCK_EX | LOCK_NB), 0);
    SupprimerTemporairesPerimes(dupont);
    ::close(tenu);
    // Both lists are sorted so the comparison does not depend on listing order.
    restants.sort();
    QStringList presents = QDir(FDossier.path()).entryList(QDir::Files | QDir::Hidden);
    presents.sort();
    EXPECT_EQ(presents, restants);
}

// SupprimerDossiersPrivesPerimes returns the number of folders removed, here 2. One is the folder
// whose lock file nobody holds, and the other is the folder with no lock file that is two days
// old. A held lock, a lock-less folder only 60 seconds old, a wrong name, a plain file and a link
// are all kept.
TEST(DossiersPrives, PerimesSupprimesAuDemarrage)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // Each folder gets a sub-folder and a file, so a removal has to be recursive. The folder is
    // aged last because adding entries updates its modification time.
    const auto creer = [&](const QString& nom, bool avecVerrou, int age) {
        const QString chemin = base.filePath(nom);
        QDir().mkpath(chemin + QStringLiteral("/sous-dossier"));
        // The temporary QFile creates an empty file and closes it at the end of the statement.
        QFile(chemin + QStringLiteral("/sous-dossier/piece.pdf")).open(QIODevice::WriteOnly);
        if (avecVerrou)
            QFile(chemin + QStringLiteral("/.verrou")).open(QIODevice::WriteOnly);
        Vieillir(chemin, age);
        return chemin;
    };
    creer(QStringLiteral("vornelle-aB3dE9"), true, 0);                         // lock nobody holds: stale
    const QString enCours = creer(QStringLiteral("vornelle-Ff0000"), true, 0); // a run holds its lock
    creer(QStringLiteral("vornelle-Gg1111"), false, 2 * 86400);                // older program's, two days old
    creer(QStringLiteral("vornelle-Hh2222"), false, 60);                       // being made, or recent: kept
    creer(QStringLiteral("vornelle-abc"), true, 2 * 86400);                    // not a private folder's name
    creer(QStringLiteral("autre-Jj3333"), true, 2 * 86400);
    QFile(base.filePath(QStringLiteral("vornelle-Kk4444"))).open(QIODevice::WriteOnly); // a file
    const QString cible = creer(QStringLiteral("cible"), false, 0);
    // The link is aged with Vieillir, which does not follow links, so the link itself looks two
    // days old. Its target's contents must survive.
    QFile::link(cible, base.filePath(QStringLiteral("vornelle-Ll5555"))); // a link is never followed
    Vieillir(base.filePath(QStringLiteral("vornelle-Ll5555")), 2 * 86400);

    // Opened and locked by the test to play a run that is still going.
    const int verrou = ::open(QFile::encodeName(enCours + QStringLiteral("/.verrou")).constData(), O_RDWR);
    ASSERT_EQ(::flock(verrou, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(SupprimerDossiersPrivesPerimes(base.path()), 2);
    ::close(verrou);
    // Lists files, folders and the link together, without "." and "..".
    QStringList restants = QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    restants.sort();
    EXPECT_EQ(restants,
              QStringList({QStringLiteral("autre-Jj3333"), QStringLiteral("cible"), QStringLiteral("vornelle-Ff0000"),
                           QStringLiteral("vornelle-Hh2222"), QStringLiteral("vornelle-Kk4444"),
                           QStringLiteral("vornelle-Ll5555"), QStringLiteral("vornelle-abc")}));
    EXPECT_TRUE(QFileInfo::exists(cible + QStringLiteral("/sous-dossier/piece.pdf")));

    // The run's own folder holds its lock: another run leaves it alone.
    const QString propre = LireRepertoireTemporaire();
    QString parent = propre;
    parent.chop(1);
    parent = QFileInfo(parent).absolutePath();
    SupprimerDossiersPrivesPerimes(parent);
    EXPECT_TRUE(QFileInfo(propre).isDir());
    const int autre = ::open(QFile::encodeName(propre + QStringLiteral(".verrou")).constData(), O_RDWR);
    ASSERT_GE(autre, 0);
    // The run keeps its exclusive flock on its folder's lock file, so a new non-blocking attempt
    // fails.
    EXPECT_NE(::flock(autre, LOCK_EX | LOCK_NB), 0); // held for the whole run
    ::close(autre);
}

// ExecuterFichier hands existing files and folders as file URLs, and http, https and mailto
// addresses as they are, to QDesktopServices. The handlers set here route each one to the
// recorder, so nothing opens.
TEST_F(Fichiers, OuvrirAvecLeProgrammeParDefaut)
{
    TDesktopFactice bureau;
    for (const char* schema : {"file", "http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(schema), &bureau, "Ouvrir");

    const QString pdf = Creer(QStringLiteral("Note de frais.pdf"), "%PDF");
    EXPECT_EQ(ExecuterFichier(pdf), ExecutionReussie);
    // The second argument, a window show mode, is accepted along with a folder path.
    EXPECT_EQ(ExecuterFichier(FDossier.path(), SW_SHOWNORMAL), ExecutionReussie);
    EXPECT_EQ(ExecuterFichier(QStringLiteral("https://www.example.org/maj?version=2.1")), ExecutionReussie);
    EXPECT_EQ(ExecuterFichier(QStringLiteral("mailto:support@example.org")), ExecutionReussie);
    ASSERT_EQ(bureau.Adresses.size(), 4);
    EXPECT_EQ(bureau.Adresses.at(0), QUrl::fromLocalFile(pdf));
    EXPECT_EQ(bureau.Adresses.at(1), QUrl::fromLocalFile(FDossier.path()));
    EXPECT_EQ(bureau.Adresses.at(2), QUrl(QStringLiteral("https://www.example.org/maj?version=2.1")));
    EXPECT_EQ(bureau.Adresses.at(3).scheme(), QStringLiteral("mailto"));

    // Nothing else is ever handed over: no command line, no other kind of address.
    for (const QString& refuse :
         {Chemin(QStringLiteral("absent.pdf")), QStringLiteral("xdg-open /etc/passwd; rm x"),
          QStringLiteral("javascript:alert(1)"), QStringLiteral("ftp://example.org/a"), QString()})
        EXPECT_EQ(ExecuterFichier(refuse), ExecutionFichierIntrouvable) << refuse.toStdString();
    // Each refused input returned ExecutionFichierIntrouvable without reaching the recorder, so
    // the count stays at four.
    EXPECT_EQ(bureau.Adresses.size(), 4);
    // The handlers are removed before the recorder goes out of scope.
    for (const char* schema : {"file", "http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QLatin1String(schema));
}

// AssocierTypeFichier writes a desktop entry under applications and a MIME description under
// mime/packages in XDG_DATA_HOME, here redirected into the temporary folder. With its last
// argument false it writes nothing: it is false before the entry exists and true once it does. The
// MIME type is "application/x-" plus the lower-cased type name, and the extension is taken with or
// without its dot.
TEST_F(Fichiers, AssociationDuTypeDeFichier)
{
    const QByteArray precedent = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(Chemin(QStringLiteral("donnees"))));
    const QString entree = Chemin(QStringLiteral("donnees/applications/Vornelle.Document.desktop"));
    const QString mime = Chemin(QStringLiteral("donnees/mime/packages/Vornelle.Document.xml"));
    const QString programme = QStringLiteral("/opt/Vornelle/bin/vornelle");

    EXPECT_FALSE(AssocierTypeFichier(QStringLiteral("Vornelle.Document"), QStringLiteral(".vrn"), programme, false));
    EXPECT_FALSE(QFileInfo::exists(entree));
    EXPECT_TRUE(AssocierTypeFichier(QStringLiteral("Vornelle.Document"), QStringLiteral(".vrn"), programme, true));
    const QString texteEntree = QString::fromUtf8(Lire(entree));
    EXPECT_TRUE(texteEntree.contains(QStringLiteral("Exec=\"/opt/Vornelle/bin/vornelle\" %f\n")));
    EXPECT_TRUE(texteEntree.contains(QStringLiteral("MimeType=application/x-vornelle.document;\n")));
    EXPECT_TRUE(QString::fromUtf8(Lire(mime)).contains(QStringLiteral("<glob pattern=\"*.vrn\"/>")));
    EXPECT_TRUE(AssocierTypeFichier(QStringLiteral("Vornelle.Document"), QStringLiteral(".vrn"), programme, false));
    // Odd program paths stay one quoted argument; a line break is refused.
    EXPECT_TRUE(AssocierTypeFichier(QStringLiteral("Autre"), QStringLiteral("vrx"),
                                    QStringLiteral("/opt/V \"100%\" $HOME/vornelle"), true));
    // In the written line each quote and "$" gets a backslash, which the file's own escaping then
    // doubles, and "%" is doubled. The whole path stays one quoted argument before "%f".
    EXPECT_TRUE(QString::fromUtf8(Lire(Chemin(QStringLiteral("donnees/applications/Autre.desktop"))))
                    .contains(QStringLiteral("Exec=\"/opt/V \\\\\"100%%\\\\\" \\\\$HOME/vornelle\" %f\n")));
    EXPECT_FALSE(AssocierTypeFichier(QStringLiteral("Troisieme"), QStringLiteral("vry"),
                                     QStringLiteral("/opt/v\nExec=/bin/sh"), true));
    // A type name cannot reach outside the folders of the desktop.
    EXPECT_FALSE(AssocierTypeFichier(QStringLiteral(".."), QStringLiteral("vrn"), programme, true));
    qputenv("XDG_DATA_HOME", precedent);
}

// Each Selectionner call takes the next queued answer. A chosen name replaces the name or list
// passed in, and a cancel returns false and leaves the name as it was. Each request is recorded
// with its type, title, folder, proposed name, default extension, filter and options. An empty
// title gives the default title for that dialog type.
TEST_F(Fichiers, DialoguesDeFichiers)
{
    const QString filtre = QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn");
    QString nom = QStringLiteral("Dupont.vrn");
    FReponses.AjouterNomFichier(QStringLiteral("/data/Martin.vrn"));
    EXPECT_TRUE(SelectionnerFichierOuvrir(QStringLiteral("/data"), nom, QStringLiteral("vrn"), filtre, QString()));
    EXPECT_EQ(nom, QStringLiteral("/data/Martin.vrn"));

    FReponses.AjouterAnnulationFichier();
    EXPECT_FALSE(SelectionnerFichierEnregistrer(QStringLiteral("/data"), nom, QStringLiteral("pdf"),
                                                QStringLiteral("Fichiers PDF|*.pdf"), QString()));
    EXPECT_EQ(nom, QStringLiteral("/data/Martin.vrn"));

    QStringList liste{QStringLiteral("ancien")};
    FReponses.AjouterNomsFichiers({QStringLiteral("/a.vrn"), QStringLiteral("/b.vrn")});
    EXPECT_TRUE(SelectionnerFichiersOuvrir(QStringLiteral("/data"), liste, QStringLiteral("vrn"), filtre,
                                           QStringLiteral("Fichiers à consolider"), OptionFichierDoitExister));
    EXPECT_EQ(liste, (QStringList{QStringLiteral("/a.vrn"), QStringLiteral("/b.vrn")}));

    ASSERT_EQ(FReponses.DemandesFichiers().size(), 3);
    const TDemandeFichier ouvrir = FReponses.DemandesFichiers().at(0);
    EXPECT_EQ(ouvrir.Type, TTypeDialogueFichier::Ouvrir);
    EXPECT_EQ(ouvrir.Titre, QStringLiteral("Ouvrir un fichier"));
    EXPECT_EQ(ouvrir.Repertoire, QStringLiteral("/data"));
    EXPECT_EQ(ouvrir.NomFichier, QStringLiteral("Dupont.vrn"));
    EXPECT_EQ(ouvrir.ExtensionDefaut, QStringLiteral("vrn"));
    EXPECT_EQ(ouvrir.Filtre, filtre);
    EXPECT_EQ(ouvrir.Options, OptionFichierMasquerLectureSeule);
    const TDemandeFichier enregistrer = FReponses.DemandesFichiers().at(1);
    EXPECT_EQ(enregistrer.Type, TTypeDialogueFichier::Enregistrer);
    EXPECT_EQ(enregistrer.Titre, QStringLiteral("Enregistrer dans un fichier"));
    // "/data" does not exist: the proposed name moves to the folder the dialog starts in.
    EXPECT_EQ(enregistrer.NomFichier, QStringLiteral("/Martin.vrn"));
    // The save dialog adds replacement confirmation to the read-only option the open dialog has.
    EXPECT_EQ(enregistrer.Options, OptionFichierMasquerLectureSeule | OptionFichierConfirmerRemplacement);
    const TDemandeFichier plusieurs = FReponses.DemandesFichiers().at(2);
    EXPECT_EQ(plusieurs.Type, TTypeDialogueFichier::OuvrirPlusieurs);
    EXPECT_EQ(plusieurs.Titre, QStringLiteral("Fichiers à consolider"));
    // The caller's "must exist" option is kept, and multiple selection and the read-only option
    // are added.
    EXPECT_EQ(plusieurs.Options,
              OptionFichierDoitExister | OptionFichierSelectionMultiple | OptionFichierMasquerLectureSeule);

    FReponses.AjouterReponseImpression(true);
    EXPECT_TRUE(AfficherDialogueImpression());
    // Zero remaining answers shows every queued answer was used by exactly the calls above.
    EXPECT_EQ(FReponses.ReponsesRestantes(), 0);
}

#include "TestFichiers.moc"
