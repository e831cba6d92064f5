/*
 * Tests TFichierInfos document files end to end: saves are checked by inflating them with an
 * independent Python reader, and openings are run on fixtures, hostile files, locked or read-only
 * files and simulated failures. TFichierEssai is the document under test: it maps a name, an index
 * and a password to INI sections and can add many lines or throw bad_alloc on demand. The
 * FichierInfos fixture gives each test its own temporary folder and records the dialog messages
 * through `reponses`, so tests can compare the exact texts shown. Several tests replace
 * process-wide hooks for the password prompt, the lock call, the temporary-file call and the step
 * before replacement. Each Definir… setter returns the previous hook, and the test restores it
 * before the case or test ends. Two tests fork children through death tests so that crashes and
 * other users act on this test's own files.
 */
#include "Erreurs.h"
#include "FichierInfos.h"
#include "Fichiers.h"
#include "Messages.h"
#include "Support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace
{
// Builds a QString from a null-terminated UTF-16 literal, so accented test values can be written
// in source as u"…" strings.
QString Q(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

/// A document file of the application's shape: version 4, "vrn" and "pvrn", compressed.
class TFichierEssai : public TFichierInfos
{
public:
    TFichierEssai()
    {
        // Every save in these tests goes through this object, so these base-class settings apply
        // from the first call on. FEcrireZIP is why saved files start as zlib streams unless
        // SetEcrireZIP(false) is called.
        FVersionFichierApplication = 4;
        FExtDossier = QStringLiteral("vrn");
        FExtModele = QStringLiteral("pvrn");
        FEcrireZIP = true;
    }

    QString Nom;
    // A 16-bit field: the index-hors-limites fixture holds a value that does not fit and must be
    // refused on opening.
    qint16 Index = 0;
    QString MotDePasse;
    // Number of "L" entries written into the [Lignes] section on save. Tests raise it to
    // 5000–20000 so the written file is large enough to hit the size limit or to give a crash real
    // content to lose.
    int Lignes = 0;
    // Counts the calls to LireFichierComplet that got past the memory check.
    int Lectures = 0;
    bool ManqueDeMemoire = false; ///< reading and writing fail as an allocation would

    // Reads the three values with empty or zero defaults. Throwing before any read is how the
    // memory test gets a refused opening with the "mémoire insuffisante" message and no partial
    // content.
    void LireFichierComplet() override
    {
        if (ManqueDeMemoire)
            throw std::bad_alloc();
        ++Lectures;
        Fic().LireChaine(QStringLiteral("Societe"), QStringLiteral("Nom"), Nom, QString());
        Fic().LireIndex(QStringLiteral("Societe"), QStringLiteral("Index"), Index, 0);
        Fic().LireChaine(QStringLiteral("Options"), QStringLiteral("MDP"), MotDePasse, QString());
    }
    // Writes the version entry first, then the values, then the [Lignes] entries. Entry i gets key
    // "L" plus i and text "ligne i ; i×7919", so i = 9 gives "L9=ligne 9 ; 71271", which the crash
    // test looks for.
    void EcrireFichierComplet() override
    {
        if (ManqueDeMemoire)
            throw std::bad_alloc();
        Fic().EcrireNombre(QStringLiteral("Param"), QStringLiteral("VersionFichier"), 4, 0);
        Fic().EcrireChaine(QStringLiteral("Societe"), QStringLiteral("Nom"), Nom, QString());
        Fic().EcrireIndex(QStringLiteral("Societe"), QStringLiteral("Index"), Index, 0);
        Fic().EcrireChaine(QStringLiteral("Options"), QStringLiteral("MDP"), MotDePasse, QString());
        Fic().SetSection(QStringLiteral("Lignes"));
        for (int i = 0; i < Lignes; ++i)
            Fic().EcrireChaineTab(QStringLiteral("L"), i, QStringLiteral("ligne %1 ; %2").arg(i).arg(i * 7919),
                                  QString());
    }
};

QByteArray Contenu(const QString& fichier)
{
    QFile f(fichier);
    // Returns a marker instead of empty bytes when the file cannot be opened, so a comparison with
    // an empty expectation cannot pass by accident.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

/// The file inflated by Python's zlib, an independent reader.
QByteArray InflateParPython(const QString& fichier)
{
    // Runs python3 found on PATH. A failure or a run past 30 seconds returns a marker carrying
    // Python's stderr, so the failed expectation prints why the file did not inflate.
    QProcess python;
    python.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, zlib; sys.stdout.buffer.write(zlib.decompress(open(sys.argv[1], 'rb').read()))"),
         fichier});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return QByteArray("<python: ") + python.readAllStandardError() + '>';
    return python.readAllStandardOutput();
}

void Ecrire(const QString& fichier, const QByteArray& octets)
{
    QFile f(fichier);
    // A failed open is ignored: callers check the result through the opening that follows.
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
}

bool EnUsage(const QString& fichier)
{
    // The existence check comes first, so a missing path counts as not in use rather than as busy.
    return QFile::exists(fichier) && !VerifierFichierLibre(fichier, false);
}

class FichierInfos : public ::testing::Test
{
protected:
    QString Chemin(const QString& nom) const { return dossier.filePath(nom); }
    // Removes the target first because QFile::copy does not overwrite. It uses EXPECT rather than
    // ASSERT because ASSERT cannot return from a function that returns a value. It then resets the
    // permissions to owner read-write, so read-only permissions on the fixture source never leak
    // into a test.
    QString Copier(const QString& fixture, const QString& nom = QString())
    {
        const QString cible = Chemin(nom.isEmpty() ? fixture : nom);
        QFile::remove(cible);
        EXPECT_TRUE(QFile::copy(CheminFixture(QStringLiteral("document/") + fixture), cible)) << fixture.toStdString();
        QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        return cible;
    }
    QStringList TextesMessages() const { return reponses.TextesMessages(); }

    // Deleted with its contents when the fixture is destroyed, so each test starts with an empty
    // folder.
    QTemporaryDir dossier;
    // Collects the messages the code under test shows; tests clear it with Vider() before each
    // case whose messages they count.
    TReponsesDialogues reponses;
};

TEST_F(FichierInfos, EnregistrementLuParUnLecteurIndependant)
{
    const QString fichier = Chemin(QStringLiteral("Dupont.vrn"));
    {
        // Scoped so that the object is destroyed at the closing brace, which is what releases the
        // lock checked just after.
        TFichierEssai f;
        f.Nom = Q(u"Société « Œuvres » 12,50 €");
        f.Index = -7;
        // The third argument true is a first save to a path that does not exist yet; it must leave
        // the object holding that path.
        ASSERT_TRUE(f.EnregistrerFichierComplet(fichier, 0, true));
        EXPECT_EQ(f.NomFichierEnCours(), fichier);
        EXPECT_TRUE(EnUsage(fichier));                           // held and locked after the save
        EXPECT_FALSE(QFile::exists(fichier + QLatin1Char('~'))); // nothing to back up the first time
    }
    EXPECT_FALSE(EnUsage(fichier)); // released with its object

    const QByteArray octets = Contenu(fichier);
    ASSERT_GE(octets.size(), 2);
    // The first two bytes are those of a zlib stream header, checked apart from Python so that a
    // plain-text save fails here with a clear reason.
    EXPECT_EQ(octets.left(2), QByteArray("\x78\x01"));
    const QByteArray texte = InflateParPython(fichier);
    // No [Options] or [Lignes] section is expected: MotDePasse equals its default and Lignes is 0,
    // so nothing is written for them. The name is expected as single bytes per character, not as
    // UTF-8.
    const QList<QByteArray> attendu = {"[Param]",
                                       "VersionFichier=4",
                                       "",
                                       "[Societe]",
                                       "Nom=Soci\xE9t\xE9 \xAB \x8C"
                                       "uvres \xBB 12,50 \x80",
                                       "Index=-7",
                                       "",
                                       ""};
    // Splitting on LF leaves a CR at the end of each line: lines end in CR LF, a blank line
    // follows each section, and the text ends with a line break, which gives the empty last
    // element.
    EXPECT_EQ(texte.split('\n'),
              QList<QByteArray>({attendu[0] + '\r', attendu[1] + '\r', attendu[2] + '\r', attendu[3] + '\r',
                                 attendu[4] + '\r', attendu[5] + '\r', attendu[6] + '\r', attendu[7]}))
        << texte.toStdString();

    // Second save: the previous content goes to the backup "~".
    TFichierEssai g;
    ASSERT_TRUE(g.OuvrirFichierComplet(fichier, true));
    EXPECT_EQ(g.Nom, Q(u"Société « Œuvres » 12,50 €"));
    EXPECT_EQ(g.Index, -7);
    EXPECT_EQ(g.TypeFichier(), 0);
    // A value with a line break and a section header inside; if written as is, it would add an
    // [Options] section with its own password entry.
    g.Nom = QStringLiteral("Nouveau\r\n[Options]\r\nMDP=PIEGE");
    ASSERT_TRUE(g.EnregistrerFichierComplet(fichier, 0, false));
    // The backup "~" holds the exact compressed bytes of the first save, not a re-encoding of
    // them.
    EXPECT_EQ(Contenu(fichier + QLatin1Char('~')), octets);
    const QList<QByteArray> lignes = InflateParPython(fichier).split('\n');
    // Each CR and each LF became one space, hence the two spaces on each side of "[Options]".
    EXPECT_TRUE(lignes.contains("Nom=Nouveau  [Options]  MDP=PIEGE\r")) << lignes.join('|').toStdString();
    EXPECT_FALSE(lignes.contains("[Options]\r")); // no line injected by the value
    EXPECT_TRUE(EnUsage(fichier));
    g.FermerFichier();
    EXPECT_FALSE(EnUsage(fichier));
    // Closing releases the file but keeps the in-memory sections.
    EXPECT_TRUE(g.Fic().VerifierSection(QStringLiteral("Societe"))); // the document keeps its content
}

TEST_F(FichierInfos, OuvertureDeFichiersDeToutesSortes)
{
    const QString versionTexte = Q(u"Vous ne pouvez pas utiliser ce dossier avec cette version de l'application. "
                                   u"Vous devez mettre à jour l'application pour l'utiliser !");
    // One row per fixture: whether it opens, the type derived from it (0 for .vrn, 1 for .pvrn, -1
    // for an unknown extension), the name read and the start of the single message expected.
    const struct
    {
        const char* fixture;
        bool ouvert;
        int type;
        QString nom;     ///< read when opened
        QString message; ///< start of the only message shown; empty: none
    } cas[] = {
        {"ecrit-main.vrn", true, 0, QStringLiteral("Dupont & Fils"), QString()},
        {"sans-version.vrn", true, 0, QStringLiteral("Ancien"), QString()},
        {"modele.pvrn", true, 1, Q(u"Société Générale d'Études"), QString()},
        {"bom-utf8.vrn", true, 0, Q(u"Société Générale d'Études"), QString()},
        {"bom-utf16le.vrn", true, 0, Q(u"Société Générale d'Études"), QString()},
        {"bom-utf16be.vrn", true, 0, Q(u"Société Générale d'Études"), QString()},
        {"vide.vrn", true, 0, QString(), QString()},
        {"version5.vrn", false, 0, QString(), versionTexte},
        {"autre.txt", false, -1, QString(), QString()},
        {"tronque.vrn", false, 0, QString(), QStringLiteral("Le fichier")},
        {"sans-fin.vrn", false, 0, QString(), QStringLiteral("Le fichier")},
        {"altere.vrn", false, 0, QString(), QStringLiteral("Le fichier")},
        {"x-texte.vrn", false, 0, QString(), QStringLiteral("Le fichier")},
        {"index-hors-limites.vrn", false, 0, QString(), QStringLiteral("Le fichier")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fixture);
        // Clears the recorded messages so that each case counts only its own.
        reponses.Vider();
        const QString fichier = Copier(QLatin1String(c.fixture));
        TFichierEssai f;
        EXPECT_EQ(f.OuvrirFichierComplet(fichier, true), c.ouvert);
        EXPECT_EQ(f.TypeFichier(), c.type);
        EXPECT_EQ(f.FichierOuvert(), c.ouvert);
        // An opened file must also be locked, and a refused one must not be left locked.
        EXPECT_EQ(EnUsage(fichier), c.ouvert);
        // A refused opening must not keep the path as its current file.
        EXPECT_EQ(f.NomFichierEnCours(), c.ouvert ? fichier : QString());
        if (c.ouvert) {
            EXPECT_EQ(f.Nom, c.nom);
        }
        const QStringList messages = TextesMessages();
        if (c.message.isEmpty())
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith(c.message)) << messages[0].toStdString();
            // The version message is generic and carries no path; each "Le fichier" message must
            // name the copied file.
            if (c.message != versionTexte) {
                EXPECT_TRUE(messages[0].contains(fichier)) << messages[0].toStdString();
            }
        }
    }
    // A file that cannot be inflated leaves an empty document; an Index outside 16 bits is refused too.
    TFichierEssai f;
    // Reuses one object: a refused inflation must still empty any sections read before, leaving
    // nothing stale.
    EXPECT_FALSE(f.OuvrirFichierComplet(Copier(QStringLiteral("altere.vrn")), false));
    EXPECT_TRUE(f.Fic().Sections().isEmpty());
    reponses.Vider();
    EXPECT_FALSE(f.OuvrirFichierComplet(Chemin(QStringLiteral("absent.vrn")), false));
    // Only the message list is checked here, since the previous refusal was cleared just before.
    EXPECT_TRUE(reponses.Messages().isEmpty()); // a missing file: no message
}

TEST_F(FichierInfos, FichierEcritALaMainEstCompresseApresEnregistrement)
{
    const QString fichier = Copier(QStringLiteral("ecrit-main.vrn"));
    TFichierEssai f;
    // The fixture is plain text written by hand; opening must accept it uncompressed.
    ASSERT_TRUE(f.OuvrirFichierComplet(fichier, false));
    ASSERT_TRUE(f.EnregistrerFichierComplet(fichier, 0, false));
    // The backup is byte for byte the hand-written file, while the new file is compressed and must
    // still hold the same values.
    EXPECT_EQ(Contenu(fichier + QLatin1Char('~')), Contenu(CheminFixture(QStringLiteral("document/ecrit-main.vrn"))));
    EXPECT_TRUE(InflateParPython(fichier).contains("[Societe]\r\nNom=Dupont & Fils\r\nIndex=2\r\n\r\n"));
}

TEST_F(FichierInfos, FichierDejaUtilise)
{
    const QString fichier = Copier(QStringLiteral("modele.pvrn"));
    TFichierEssai premier;
    ASSERT_TRUE(premier.OuvrirFichierComplet(fichier, true));
    const QString attendu =
        Q(u"Attention, le fichier \"%1\" est peut-être déjà en cours d'utilisation. Vérifiez !").arg(fichier);

    TFichierEssai second; // another opening in this program
    // A second object in the same process is refused, which shows the in-use check does not rely
    // on per-process lock state alone.
    EXPECT_FALSE(second.OuvrirFichierComplet(fichier, true));
    EXPECT_FALSE(second.FichierOuvert());
    // Reopening from the object that already holds the file is refused with the same warning, and
    // the held file is kept.
    EXPECT_FALSE(premier.OuvrirFichierComplet(fichier, true)); // the same object
    EXPECT_EQ(TextesMessages(), QStringList({attendu, attendu}));
    EXPECT_EQ(premier.NomFichierEnCours(), fichier); // still held
    EXPECT_TRUE(EnUsage(fichier));

    // A save as a new file onto a name in use is refused after the same warning; nothing is written.
    reponses.Vider();
    const QByteArray avant = Contenu(fichier);
    // Turns off the "~" backup so the only possible write is to the file itself, which the byte
    // comparison then covers.
    second.SetSauvegarderAvantEnregistrement(false);
    // As a new file, a path held elsewhere is refused with the in-use warning before any byte is
    // written.
    EXPECT_FALSE(second.EnregistrerFichierComplet(fichier, 1, true));
    EXPECT_EQ(TextesMessages(), QStringList{attendu});
    EXPECT_EQ(Contenu(fichier), avant);
    // "Save as" onto the file held by the same object writes it.
    premier.Nom = QStringLiteral("Meme fichier");
    // The holder may save as a new file onto its own path.
    EXPECT_TRUE(premier.EnregistrerFichierComplet(fichier, 1, true));
    EXPECT_TRUE(InflateParPython(fichier).contains("Nom=Meme fichier\r\n"));
}

TEST_F(FichierInfos, FichierEnLectureSeule)
{
    const QString fichier = Copier(QStringLiteral("modele.pvrn"), QStringLiteral("Verrou.vrn"));
    // Removes every write permission, so the file can be opened only for reading.
    QFile::setPermissions(fichier, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray avant = Contenu(fichier);
    TFichierEssai f;
    ASSERT_TRUE(f.OuvrirFichierComplet(fichier, true));
    // The opening succeeds but marks the document read-only, and the warning names only the file,
    // not its folder.
    EXPECT_TRUE(f.LectureSeule());
    EXPECT_EQ(
        TextesMessages(),
        QStringList{Q(u"Attention, le dossier \"Verrou.vrn\" est verrouillé.\r\rVous ne pourrez pas enregistrer vos "
                      u"modifications !")});
    // A read-only opening is not locked.
    EXPECT_FALSE(EnUsage(fichier)); // others may still read and write

    reponses.Vider();
    f.Nom = QStringLiteral("Modifie");
    // A normal save on a read-only document is refused with one message naming the path; no backup
    // is made first.
    EXPECT_FALSE(f.EnregistrerFichierComplet(fichier, 0, false));
    ASSERT_EQ(TextesMessages().size(), 1);
    EXPECT_TRUE(TextesMessages()[0].contains(fichier));
    EXPECT_TRUE(TextesMessages()[0].contains(QStringLiteral("lecture seule")));
    EXPECT_EQ(Contenu(fichier), avant);
    EXPECT_FALSE(QFile::exists(fichier + QLatin1Char('~'))); // refused before anything is written
    // The lower-level write is not guarded by a message and throws instead.
    EXPECT_THROW(f.EcrireFichier(true), EErreurFichier);
    EXPECT_EQ(Contenu(fichier), avant);
}

TEST_F(FichierInfos, MotDePasse)
{
    const QString fichier = Copier(QStringLiteral("mot-de-passe.vrn"));
    QList<QString> demandes;
    bool accepter = false;
    // The prompt records its arguments as "type/password/aide" and answers with `accepter`. The
    // previous prompt is kept to be restored at the end.
    const auto precedent = DefinirDemandeMotDePasse([&](int type, QString& mdp, int aide) {
        demandes << QStringLiteral("%1/%2/%3").arg(type).arg(mdp).arg(aide);
        return accepter;
    });
    TFichierEssai f;
    // A declined prompt gives false with no message and leaves the file neither open nor locked.
    EXPECT_FALSE(f.OuvrirFichierComplet(fichier, true));
    EXPECT_FALSE(f.FichierOuvert());
    EXPECT_FALSE(EnUsage(fichier));
    EXPECT_TRUE(reponses.Messages().isEmpty());
    accepter = true;
    EXPECT_TRUE(f.OuvrirFichierComplet(fichier, true));
    EXPECT_EQ(f.Nom, Q(u"Protégé"));
    // Both openings with the prompt allowed called it once each with the same arguments.
    EXPECT_EQ(demandes, QList<QString>({QStringLiteral("1/SECRET/0"), QStringLiteral("1/SECRET/0")}));
    f.FermerFichier();
    // With false as second argument the protected file opens without any call to the prompt, as
    // the unchanged count shows.
    EXPECT_TRUE(f.OuvrirFichierComplet(fichier, false)); // the caller chose not to ask
    EXPECT_EQ(demandes.size(), 2);
    f.FermerFichier();

    // With no prompt installed, a protected file that asks for the prompt is refused.
    DefinirDemandeMotDePasse(nullptr); // no prompt: a protected file is refused
    EXPECT_FALSE(f.OuvrirFichierComplet(fichier, true));
    DefinirDemandeMotDePasse(precedent);
}

TEST_F(FichierInfos, EnregistrementInterrompuAvantLeRenommage)
{
    // A forked child: the crash must hit this test's file, not a copy made by a fresh run of the test.
    GTEST_FLAG_SET(death_test_style, "fast");
    const QString fichier = Copier(QStringLiteral("modele.pvrn"), QStringLiteral("Crash.vrn"));
    const QByteArray avant = Contenu(fichier);
    // A crash (the process dies) once the new content is written but before it replaces the file.
    EXPECT_EXIT(
        {
            TFichierEssai f;
            f.SetSauvegarderAvantEnregistrement(false);
            if (!f.OuvrirFichierComplet(fichier, false))
                _exit(1);
            f.Lignes = 5000;
            DefinirCrochetAvantRemplacement([](const QString&) { _exit(7); });
            f.EnregistrerFichierComplet(fichier, 0, false);
            _exit(2);
        },
        ::testing::ExitedWithCode(7), "");
    // The parent sees the file unchanged: new content is written elsewhere and only replaces the
    // file at the last step.
    EXPECT_EQ(Contenu(fichier), avant);

    // The killed save left its hidden temporary file; once it is a few minutes old, the next save of the
    // folder removes it.
    const QStringList restes = QDir(dossier.path()).entryList(QDir::Hidden | QDir::Files);
    ASSERT_EQ(restes.size(), 2) << restes.join(QLatin1Char('|')).toStdString();
    for (const QString& nom : restes) {
        // Sets access and modification times 300 seconds back on both entries, so the leftover
        // counts as old enough to be removed by the next save.
        const timespec quand[2] = {{std::time(nullptr) - 300, 0}, {std::time(nullptr) - 300, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(Chemin(nom)).constData(), quand, 0);
    }

    // A failure at the same point: reported, the old file unchanged and still held, no leftover.
    TFichierEssai f;
    f.SetSauvegarderAvantEnregistrement(false);
    ASSERT_TRUE(f.OuvrirFichierComplet(fichier, false));
    // This time the hook throws instead of exiting, so the failure goes through the save's own
    // error handling; the text of the exception becomes the end of the message.
    const auto precedent = DefinirCrochetAvantRemplacement(
        [](const QString&) { throw EErreurFichier(QStringLiteral("x"), QStringLiteral("panne simulée")); });
    f.Lignes = 10;
    EXPECT_FALSE(f.EnregistrerFichierComplet(fichier, 0, false));
    DefinirCrochetAvantRemplacement(precedent);
    EXPECT_EQ(Contenu(fichier), avant);
    EXPECT_TRUE(EnUsage(fichier));
    ASSERT_EQ(TextesMessages().size(), 1);
    // The message is built as "Le fichier "path" n'a pas pu être enregistré : " followed by the
    // exception text and a full stop.
    EXPECT_EQ(TextesMessages()[0], Q(u"Le fichier \"%1\" n'a pas pu être enregistré : panne simulée.").arg(fichier));
    // Only the document remains: the failed save removed its own temporary file and the old
    // leftover as well.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Hidden | QDir::Files), QStringList{QStringLiteral("Crash.vrn")});
    // The next save goes through and the file is held again.
    EXPECT_TRUE(f.EnregistrerFichierComplet(fichier, 0, false));
    EXPECT_TRUE(EnUsage(fichier));
    // The hook is restored, so this save completes; L9 holds 9 × 7919 = 71271.
    EXPECT_TRUE(InflateParPython(fichier).contains("L9=ligne 9 ; 71271\r\n"));
}

TEST_F(FichierInfos, EcritureQuiEchoueLaisseLAncienFichier)
{
    const QString fichier = Copier(QStringLiteral("modele.pvrn"), QStringLiteral("Plein.vrn"));
    const QByteArray avant = Contenu(fichier);
    TFichierEssai f;
    ASSERT_TRUE(f.OuvrirFichierComplet(fichier, false));
    f.Lignes = 20000; // well above the file size allowed below

    // A file size limit makes the write fail as a full disk would (root ignores permissions).
    rlimit ancienne{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
    rlimit petite = ancienne;
    // Only the soft limit is lowered, to 4096 bytes, far below the compressed size of 20000 lines.
    petite.rlim_cur = 4096;
    // The kernel sends SIGXFSZ when the limit is exceeded, which by default ends the process;
    // ignoring it makes the write fail with an error instead.
    const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
    const bool resultat = f.EnregistrerFichierComplet(fichier, 0, false);
    // Limits and signal are restored before any expectation, so gtest output and the later steps
    // are not cut at 4096 bytes.
    setrlimit(RLIMIT_FSIZE, &ancienne);
    std::signal(SIGXFSZ, ancienSignal);

    EXPECT_FALSE(resultat);
    EXPECT_EQ(Contenu(fichier), avant);
    // The backup was written in full under the limit since the old file is small; only the new
    // content exceeded it.
    EXPECT_EQ(Contenu(fichier + QLatin1Char('~')), avant);
    ASSERT_EQ(TextesMessages().size(), 1);
    EXPECT_EQ(TextesMessages()[0],
              Q(u"Le fichier \"%1\" n'a pas pu être enregistré : le fichier est trop grand.").arg(fichier));
    // After the failure the old file is still held and locked.
    EXPECT_TRUE(EnUsage(fichier));

    // A new file that cannot be created (no such folder): false and a message, nothing held.
    reponses.Vider();
    TFichierEssai g;
    // The parent folder does not exist, so creating the new file fails; the message names the
    // requested path.
    EXPECT_FALSE(g.EnregistrerFichierComplet(Chemin(QStringLiteral("absent/Nouveau.vrn")), 0, true));
    EXPECT_FALSE(g.FichierOuvert());
    ASSERT_EQ(TextesMessages().size(), 1);
    EXPECT_TRUE(TextesMessages()[0].contains(QStringLiteral("absent/Nouveau.vrn")));
}

/// `repetitions` copies of `motif` as one zlib stream at the best ratio: a small file that inflates
/// to much.
QByteArray CompresserRepete(const QByteArray& motif, qint64 repetitions, const QByteArray& debut = QByteArray())
{
    // Zero-initialised so zalloc, zfree and opaque are null, which makes deflateInit use zlib's
    // default allocator.
    z_stream flux{};
    deflateInit(&flux, Z_BEST_COMPRESSION);
    QByteArray bloc;
    // Builds one block of whole copies up to about 1 MiB so each deflate call gets a large input.
    // With a 1 MiB motif and 257 copies, one copy fills the block and 256 remain.
    while (bloc.size() < (1 << 20) && repetitions > 0) {
        bloc += motif;
        --repetitions;
    }
    // Copies per block, used to push whole blocks: 16-byte motifs give 65536 per block, the 1 MiB
    // motif gives 1.
    const qint64 parBloc = bloc.size() / motif.size();
    QByteArray sortie;
    QByteArray tampon(1 << 16, Qt::Uninitialized);
    // Pushes one input through deflate in 64 KiB output chunks. The loop goes on while a chunk
    // comes back full, since that means deflate may still have output pending.
    const auto pousser = [&](const QByteArray& entree, int vidage) {
        flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entree.constData()));
        flux.avail_in = uInt(entree.size());
        do {
            flux.next_out = reinterpret_cast<Bytef*>(tampon.data());
            flux.avail_out = uInt(tampon.size());
            deflate(&flux, vidage);
            sortie.append(tampon.constData(), tampon.size() - flux.avail_out);
        } while (flux.avail_out == 0);
    };
    // The optional prefix goes out with the first block, so a fixed INI header can lead into the
    // repeated part.
    pousser(debut + bloc, Z_NO_FLUSH);
    // Pushes whole blocks while enough copies remain. In the 1 MiB example this runs 256 times,
    // leaving 0.
    for (; repetitions >= parBloc; repetitions -= parBloc)
        pousser(bloc, Z_NO_FLUSH);
    // The remaining copies, possibly none, go out with Z_FINISH, which closes the stream so the
    // file is a complete zlib stream.
    pousser(motif.repeated(repetitions), Z_FINISH);
    deflateEnd(&flux);
    return sortie;
}

TEST_F(FichierInfos, FichierQuiSeDecompresseAuDelaDeLaLimite)
{
    // 257 MiB of zeros in a small zlib stream.
    const QByteArray compresse = CompresserRepete(QByteArray(1 << 20, '\0'), 257);
    const QString fichier = Chemin(QStringLiteral("Bombe.vrn"));
    QFile sortie(fichier);
    ASSERT_TRUE(sortie.open(QIODevice::WriteOnly));
    sortie.write(compresse);
    sortie.close();
    TFichierEssai f;
    // The opening must stop at the cap with one message about the allowed size, not inflate the
    // whole stream.
    EXPECT_FALSE(f.OuvrirFichierComplet(fichier, false));
    EXPECT_FALSE(f.FichierOuvert());
    ASSERT_EQ(TextesMessages().size(), 1);
    EXPECT_TRUE(TextesMessages()[0].contains(QString::fromUtf16(u"dépassent la taille autorisée")));
}

/// A device that accepts only its first `FLimite` bytes.
class TFluxLimite : public QIODevice
{
public:
    // Opens itself for writing at construction, so it can be handed straight to a writer.
    explicit TFluxLimite(qint64 limite) : FLimite(limite) { open(QIODevice::WriteOnly); }
    QByteArray Recu;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* donnees, qint64 taille) override
    {
        // A chunk that would pass the limit is refused whole with an error string; nothing of it
        // is kept. With a limit of 10 bytes the first chunk of a compressed document already
        // fails.
        if (Recu.size() + taille > FLimite) {
            setErrorString(QStringLiteral("support plein"));
            return -1;
        }
        Recu.append(donnees, taille);
        return taille;
    }

private:
    qint64 FLimite;
};

TEST(Document, OctetsSurUnPeripherique)
{
    TDocumentIni document;
    document.EcrireValeur(QStringLiteral("A"), QStringLiteral("k"), Q(u"été"));
    document.EcrireValeur(QStringLiteral("B"), QStringLiteral("n"), QStringLiteral("1"));
    // Uncompressed output: CR LF line ends, a blank line after each section and the value as
    // single bytes.
    EXPECT_EQ(OctetsDocument(document, false), QByteArray("[A]\r\nk=\xE9t\xE9\r\n\r\n[B]\r\nn=1\r\n\r\n"));

    QBuffer tampon;
    tampon.open(QIODevice::ReadWrite);
    EcrireDocument(document, tampon, true);
    EXPECT_TRUE(tampon.data().startsWith("\x78\x01"));
    TDocumentIni relu;
    // A section that the read must drop: the comparison below requires the read to replace the
    // content, not merge into it.
    relu.EcrireValeur(QStringLiteral("Ancien"), QStringLiteral("x"), QStringLiteral("y"));
    tampon.seek(5); // read from the first byte whatever the position
    LireDocument(tampon, relu);
    EXPECT_EQ(relu.EnTexte(), document.EnTexte());

    TFluxLimite limite(10);
    // The device refuses the write, and the write reports it as an EErreurFichier.
    EXPECT_THROW(EcrireDocument(document, limite, true), EErreurFichier);

    // A small cap refuses a document that inflates beyond it, and leaves the document empty.
    EXPECT_THROW(LireDocument(QByteArrayView(tampon.data()), relu, 10), EErreurCompression);
    EXPECT_TRUE(relu.Sections().isEmpty());
    // Line ends: CR LF, a lone CR and a lone LF.
    LireDocument(QByteArrayView("[A]\rk=1\n[B]\r\nn=2"), relu);
    // Each of the three line ends ends a line, and writing back normalises them all to CR LF.
    EXPECT_EQ(relu.EnTexte(), QStringLiteral("[A]\r\nk=1\r\n\r\n[B]\r\nn=2\r\n\r\n"));
}

TEST_F(FichierInfos, OperationsDeBase)
{
    const QString fichier = Chemin(QStringLiteral("Base.vrn"));
    TFichierEssai f;
    // Creating the file opens and locks it at once, before anything is written.
    f.CreerFichier(fichier);
    EXPECT_TRUE(f.FichierOuvert());
    EXPECT_TRUE(EnUsage(fichier));
    f.Fic().EcrireChaine(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), QString());
    f.SetEcrireZIP(false);
    // The output shows plain text after this call and a zlib stream after the next one.
    f.EcrireFichier(false);
    EXPECT_EQ(Contenu(fichier), QByteArray("[S]\r\nk=v\r\n\r\n"));
    f.EcrireFichier(true);
    EXPECT_EQ(InflateParPython(fichier), QByteArray("[S]\r\nk=v\r\n\r\n"));
    EXPECT_TRUE(EnUsage(fichier));
    // Clears the in-memory content so the value checked next can only come from reading the file.
    f.RazFichier();
    f.LireFichier();
    // Lower-case section and upper-case key still find "v", so lookups ignore case.
    EXPECT_EQ(f.Fic().LireValeur(QStringLiteral("s"), QStringLiteral("K"), QString()), QStringLiteral("v"));
    // Opening a missing path fails without closing the file already held.
    EXPECT_FALSE(f.OuvrirFichier(Chemin(QStringLiteral("absent.vrn"))));
    EXPECT_TRUE(f.FichierOuvert()); // a missing file changes nothing
    f.FermerFichier();
    // Writing after closing throws instead of writing to a stale path.
    EXPECT_THROW(f.EcrireFichier(true), EErreurFichier);
    // The folder-file check agrees with the type: true for a type 0 document, false otherwise.
    EXPECT_TRUE(f.VerifierFichierDossier() == (f.TypeFichier() == 0));
}

QStringList ContenuDossier(const QString& dossier)
{
    // All entries, hidden ones included, without "." and ".."; comparing two listings shows
    // whether anything was created or left behind.
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

TEST_F(FichierInfos, FichiersHostilesRefusesOuOuvertsDansLesBornes)
{
    // A valid header that the line and value cases start with, so those files get past the version
    // check and fail only on their own limit.
    const QByteArray entete = "[Param]\r\nVersionFichier=4\r\n[Societe]\r\n";
    const struct
    {
        const char* nom;
        std::function<void(const QString&)> creer;
        const char16_t* raison; ///< end of the message; nullptr: the file opens
    } cas[] = {
        {"bombe.vrn", [&](const QString& f) { Ecrire(f, CompresserRepete("aaaaaaaaaaaaaaaa", 5 << 20)); },
         u"Les données décompressées dépassent la taille autorisée (67108864 octets)."},
        {"sections.vrn", [&](const QString& f) { Ecrire(f, CompresserRepete("[]\r\n", 3000000)); },
         u"contenu endommagé (le texte compte plus de 10000 sections)."},
        {"lignes.vrn", [&](const QString& f) { Ecrire(f, CompresserRepete("a=\r\n", 3000000, entete)); },
         u"contenu endommagé (le texte compte plus de 200000 lignes)."},
        {"ligne.vrn", [&](const QString& f) { Ecrire(f, CompresserRepete("x", 2 << 20, entete + "Nom=")); },
         u"contenu endommagé (une ligne dépasse 1048576 caractères)."},
        {"vides.vrn", [&](const QString& f) { Ecrire(f, CompresserRepete("\r\n", 30000000, entete + "Nom=Vide\r\n")); },
         nullptr},
        {"valeur.vrn", [&](const QString& f) { Ecrire(f, CompresserRepete("v", 1000000, entete + "Nom=")); }, nullptr},
        {"dossier.vrn", [](const QString& f) { QDir().mkdir(f); },
         u"ce n'est pas un fichier (dossier, tube ou périphérique)."},
        {"tube.vrn", [](const QString& f) { ::mkfifo(QFile::encodeName(f).constData(), 0666); },
         u"ce n'est pas un fichier (dossier, tube ou périphérique)."},
        {"zero.vrn", [](const QString& f) { QFile::link(QStringLiteral("/dev/zero"), f); },
         u"ce n'est pas un fichier (dossier, tube ou périphérique)."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        reponses.Vider();
        const QString fichier = Chemin(QLatin1String(c.nom));
        c.creer(fichier);
        const QStringList avant = ContenuDossier(dossier.path());
        // Bytes are kept only for regular files, to prove below that a refused opening did not
        // rewrite them.
        const QByteArray octets = QFileInfo(fichier).isFile() ? Contenu(fichier) : QByteArray();
        // Every case stays under 1 MiB on disk, so the limits are reached only by inflating or by
        // the kind of file.
        EXPECT_LT(QFileInfo(fichier).size(), 1 << 20);
        TFichierEssai f;
        const bool ouvert = f.OuvrirFichierComplet(fichier, false);
        EXPECT_EQ(ouvert, c.raison == nullptr);
        EXPECT_EQ(f.FichierOuvert(), ouvert);
        // The lock check runs only for regular files; a folder, FIFO or device is never counted as
        // in use.
        EXPECT_EQ(QFileInfo(fichier).isFile() && EnUsage(fichier), ouvert);
        if (c.raison) {
            ASSERT_EQ(TextesMessages().size(), 1);
            EXPECT_EQ(TextesMessages()[0],
                      Q(u"Le fichier \"%1\" ne peut pas être lu : %2").arg(fichier, QString::fromUtf16(c.raison)));
            // A refused file leaves no partial sections behind.
            EXPECT_TRUE(f.Fic().Sections().isEmpty());
        } else {
            EXPECT_TRUE(TextesMessages().isEmpty());
            EXPECT_FALSE(f.Nom.isEmpty());
        }
        f.FermerFichier();
        // Nothing written: the folder and the file as they were.
        EXPECT_EQ(ContenuDossier(dossier.path()), avant);
        if (!octets.isEmpty()) {
            EXPECT_EQ(Contenu(fichier), octets);
        }
    }
    // A value of a million characters is read whole.
    TFichierEssai f;
    ASSERT_TRUE(f.OuvrirFichierComplet(Chemin(QStringLiteral("valeur.vrn")), false));
    EXPECT_EQ(f.Nom.size(), 1000000);
    // Saving to a folder or a pipe is refused the same way, without blocking.
    reponses.Vider();
    // The FIFO left by its case is the target of this save.
    EXPECT_FALSE(f.EnregistrerFichierComplet(Chemin(QStringLiteral("tube.vrn")), 0, true));
    EXPECT_EQ(TextesMessages(), QStringList{Q(u"Le fichier \"%1\" n'a pas pu être enregistré : ce n'est pas un fichier "
                                              u"(dossier, tube ou périphérique).")
                                                .arg(Chemin(QStringLiteral("tube.vrn")))});
}

TEST_F(FichierInfos, MemoireInsuffisanteALOuvertureEtALEnregistrement)
{
    const QString fichier = Copier(QStringLiteral("modele.pvrn"), QStringLiteral("Memoire.vrn"));
    const QByteArray avant = Contenu(fichier);
    TFichierEssai f;
    // Makes the next read throw bad_alloc.
    f.ManqueDeMemoire = true;
    EXPECT_FALSE(f.OuvrirFichierComplet(fichier, false));
    EXPECT_FALSE(f.FichierOuvert());
    // A failed read must not leave the file locked.
    EXPECT_FALSE(EnUsage(fichier));
    EXPECT_EQ(TextesMessages(),
              QStringList{Q(u"Le fichier \"%1\" ne peut pas être lu : mémoire insuffisante.").arg(fichier)});

    f.ManqueDeMemoire = false;
    ASSERT_TRUE(f.OuvrirFichierComplet(fichier, false));
    reponses.Vider();
    // Now the write throws; the old file is already held, so the failure must keep it held.
    f.ManqueDeMemoire = true;
    f.SetSauvegarderAvantEnregistrement(false);
    EXPECT_FALSE(f.EnregistrerFichierComplet(fichier, 0, false));
    EXPECT_EQ(TextesMessages(),
              QStringList{Q(u"Le fichier \"%1\" n'a pas pu être enregistré : mémoire insuffisante.").arg(fichier)});
    EXPECT_EQ(Contenu(fichier), avant);
    EXPECT_TRUE(EnUsage(fichier)); // still held
    // No temporary file is left after the failed save.
    EXPECT_EQ(ContenuDossier(dossier.path()), QStringList{QStringLiteral("Memoire.vrn")});
}

/// Lock functions of file systems: each fails with its errno.
template <int Erreur> int VerrouEnEchec(int, int)
{
    // Sets errno then returns -1, as a failing lock call does, so each case tests how the opening
    // reads that errno.
    errno = Erreur;
    return -1;
}

TEST_F(FichierInfos, SystemeDeFichiersSansVerrou)
{
    const QString enUsage = Q(u"Attention, le fichier \"%1\" est peut-être déjà en cours d'utilisation. Vérifiez !");
    const struct
    {
        const char* nom;
        // The lock call to install for the case; ouvert says whether the opening must succeed.
        TFonctionVerrou verrou;
        bool ouvert;
    } cas[] = {
        {"ENOLCK", &VerrouEnEchec<ENOLCK>, true},
        {"EOPNOTSUPP", &VerrouEnEchec<EOPNOTSUPP>, true},
        {"EINVAL", &VerrouEnEchec<EINVAL>, true},
        {"EWOULDBLOCK", &VerrouEnEchec<EWOULDBLOCK>, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        reponses.Vider();
        const QString fichier = Copier(QStringLiteral("modele.pvrn"), QStringLiteral("Partage.vrn"));
        // The returned hook is restored before the object is closed, so the real lock call handles
        // closing.
        const TFonctionVerrou precedent = DefinirFonctionVerrou(c.verrou);
        TFichierEssai f;
        f.SetSauvegarderAvantEnregistrement(false);
        // ENOLCK, EOPNOTSUPP and EINVAL are taken as a file system without locks, and the file
        // opens unlocked. EWOULDBLOCK is taken as a lock held elsewhere, which gives the in-use
        // warning.
        EXPECT_EQ(f.OuvrirFichierComplet(fichier, false), c.ouvert);
        if (c.ouvert) {
            // Opened without a lock, and saved the same way.
            EXPECT_TRUE(TextesMessages().isEmpty()) << TextesMessages().join(QLatin1Char('|')).toStdString();
            f.Nom = QStringLiteral("Sur le partage");
            // A save without a lock completes with no messages and keeps the file open.
            EXPECT_TRUE(f.EnregistrerFichierComplet(fichier, 0, false));
            EXPECT_TRUE(f.FichierOuvert());
            EXPECT_TRUE(TextesMessages().isEmpty()) << TextesMessages().join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_EQ(TextesMessages(), QStringList{enUsage.arg(fichier)});
            EXPECT_FALSE(f.FichierOuvert());
        }
        DefinirFonctionVerrou(precedent);
        f.FermerFichier();
        if (c.ouvert) {
            EXPECT_TRUE(InflateParPython(fichier).contains("Nom=Sur le partage\r\n"));
        }
    }
}

/// A save of another opening that renames its new file over the path once this opening has opened the
/// file but before it locks it.
QString CheminCourse;
int AppelsAvantCourse = 0; ///< lock calls to let through first (the in-use check takes one)
// Lock hook for the race. Once the allowed calls are used up it renames another fixture over the
// path, then runs the real flock on the descriptor it was given.
int VerrouApresCourse(int descripteur, int operation)
{
    // Post-decrement with AppelsAvantCourse = 1: the first call sees 1 and passes; the second sees
    // 0 and replaces the file; later calls see negative values and do nothing.
    if (!CheminCourse.isEmpty() && AppelsAvantCourse-- == 0) {
        const QString nouveau = CheminCourse + QStringLiteral(".nouveau");
        QFile::copy(CheminFixture(QStringLiteral("document/ecrit-main.vrn")), nouveau);
        ::rename(QFile::encodeName(nouveau).constData(), QFile::encodeName(CheminCourse).constData());
    }
    return ::flock(descripteur, operation);
}

TEST_F(FichierInfos, CourseEntreOuvertureEtVerrou)
{
    const QString fichier = Copier(QStringLiteral("modele.pvrn"), QStringLiteral("Course.vrn"));
    CheminCourse = fichier;
    // Lets the first lock call, the in-use check, through, so the replacement happens between
    // opening and locking.
    AppelsAvantCourse = 1;
    const TFonctionVerrou precedent = DefinirFonctionVerrou(&VerrouApresCourse);
    TFichierEssai f;
    const bool ouvert = f.OuvrirFichierComplet(fichier, false);
    DefinirFonctionVerrou(precedent);
    CheminCourse.clear();
    ASSERT_TRUE(ouvert);
    // The file held is the one now at that path, not the one replaced meanwhile.
    EXPECT_EQ(f.Nom, QStringLiteral("Dupont & Fils"));
    // Its lock is the one that counts: the file at the path is in use.
    EXPECT_TRUE(EnUsage(fichier));
}

int TemporaireRefuse(char*, int)
{
    errno = EACCES;
    return -1;
}
// Fails as a full disk does.
int TemporaireDisquePlein(char*, int)
{
    errno = ENOSPC;
    return -1;
}

// Zero-initialised and the result of stat unchecked, so a failed stat returns zeroed fields, inode
// 0 included.
struct stat Etat(const QString& chemin)
{
    struct stat etat
    {
    };
    ::stat(QFile::encodeName(chemin).constData(), &etat);
    return etat;
}

TEST_F(FichierInfos, EcritureEnPlaceQuandLeDossierRefuseUnNouveauFichier)
{
    const struct
    {
        const char* nom;
        TFonctionTemporaire temporaire;
        bool enPlace; ///< else refused, the file unchanged
    } cas[] = {
        {"dossier sans droit de creation", &TemporaireRefuse, true},
        {"disque plein", &TemporaireDisquePlein, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        reponses.Vider();
        const QString fichier = Copier(QStringLiteral("modele.pvrn"), QStringLiteral("EnPlace.vrn"));
        // Removes a backup left by the previous case, so the check below sees only this save's
        // backup.
        QFile::remove(fichier + QLatin1Char('~'));
        const QByteArray avant = Contenu(fichier);
        // The inode before the save; keeping it shows the file was written in place, not replaced
        // by a new one.
        const ino_t noeud = Etat(fichier).st_ino;
        TFichierEssai f;
        ASSERT_TRUE(f.OuvrirFichierComplet(fichier, false));
        f.Nom = QStringLiteral("Ecrit sur place");
        const TFonctionTemporaire precedente = DefinirFonctionTemporaire(c.temporaire);
        // With EACCES the save falls back to writing over the held file; with ENOSPC it gives up
        // and leaves the file as it was.
        const bool resultat = f.EnregistrerFichierComplet(fichier, 0, false);
        DefinirFonctionTemporaire(precedente);
        EXPECT_EQ(resultat, c.enPlace);
        EXPECT_EQ(Etat(fichier).st_ino, noeud);                  // the same file, never replaced
        EXPECT_TRUE(EnUsage(fichier));                           // still held and locked
        EXPECT_FALSE(QFile::exists(fichier + QLatin1Char('~'))); // the backup was tried, and failed the same way
        EXPECT_EQ(ContenuDossier(dossier.path()), QStringList{QStringLiteral("EnPlace.vrn")});
        if (c.enPlace) {
            EXPECT_TRUE(TextesMessages().isEmpty());
            EXPECT_TRUE(InflateParPython(fichier).contains("Nom=Ecrit sur place\r\n"));
            f.RazFichier();
            // Reading through the held descriptor must see the new content, which also shows the
            // held file and the file at the path are the same.
            f.LireFichier(); // the held file reads what was written
            EXPECT_EQ(f.Fic().LireValeur(QStringLiteral("Societe"), QStringLiteral("Nom"), QString()),
                      QStringLiteral("Ecrit sur place"));
        } else {
            EXPECT_EQ(
                TextesMessages(),
                QStringList{Q(u"Le fichier \"%1\" n'a pas pu être enregistré : le disque est plein.").arg(fichier)});
            EXPECT_EQ(Contenu(fichier), avant);
        }
    }
}

/// In a child process: the save of `fichier` by the user "nobody", member of the group `groupe` only.
/// Exit code 0 when it succeeded.
[[noreturn]] void EnregistrerEnTantQueCollegue(const QString& fichier, gid_t groupe)
{
    // Groups are set first, then gid, then uid, because once the uid is no longer root the groups
    // and gid can no longer be changed; exit 10 reports that failure.
    if (::setgroups(1, &groupe) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
        _exit(10);
    TFichierEssai f;
    f.SetSauvegarderAvantEnregistrement(false);
    // Exit codes 11 and 12 tell a refused opening apart from a refused save.
    if (!f.OuvrirFichierComplet(fichier, false))
        _exit(11);
    f.Nom = QStringLiteral("Par un collègue");
    _exit(f.EnregistrerFichierComplet(fichier, 0, false) ? 0 : 12);
}

TEST_F(FichierInfos, EnregistrementParUnMembreDuGroupe)
{
    // Changing user and group needs root, so other runs skip the test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to act as another user";
    // A forked child: it saves this test's file, not a copy made by a fresh run of the test.
    GTEST_FLAG_SET(death_test_style, "fast");
    // 4242 is the group set on the file; the child drops to it as its only group.
    const gid_t groupe = 4242; // the team's group: the colleague belongs to it, the owner is root
    const struct
    {
        const char* nom;
        mode_t dossier;
        bool enPlace;
    } cas[] = {
        {"dossier partage", 0777, false}, // the folder takes new files: the new file keeps the group
        {"droits sur le fichier seul", 0755, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString sousDossier = Chemin(QString::fromLatin1(c.nom).replace(QLatin1Char(' '), QLatin1Char('-')));
        ASSERT_TRUE(QDir().mkpath(sousDossier));
        ::chmod(QFile::encodeName(dossier.path()).constData(), 0755);
        ::chmod(QFile::encodeName(sousDossier).constData(), c.dossier);
        const QString fichier = sousDossier + QStringLiteral("/Equipe.vrn");
        ASSERT_TRUE(QFile::copy(CheminFixture(QStringLiteral("document/modele.pvrn")), fichier));
        ASSERT_EQ(::chown(QFile::encodeName(fichier).constData(), 0, groupe), 0);
        // Group-writable, so the colleague can write the file even where the folder refuses new
        // files.
        ASSERT_EQ(::chmod(QFile::encodeName(fichier).constData(), 0664), 0);
        const ino_t noeud = Etat(fichier).st_ino;
        EXPECT_EXIT(EnregistrerEnTantQueCollegue(fichier, groupe), ::testing::ExitedWithCode(0), "");
        const struct stat apres = Etat(fichier);
        // In both cases the file keeps the group 4242 and mode 0664, whether it was replaced or
        // written in place.
        EXPECT_EQ(apres.st_gid, groupe);
        EXPECT_EQ(apres.st_mode & 07777, 0664u);
        EXPECT_EQ(apres.st_ino == noeud, c.enPlace);
        EXPECT_TRUE(InflateParPython(fichier).contains("Nom=Par un coll\xE8gue\r\n"));
        // Nothing else in the folder: neither a leftover temporary file nor a backup.
        EXPECT_EQ(ContenuDossier(sousDossier), QStringList{QStringLiteral("Equipe.vrn")});
    }
}
} // namespace
