#include "EcritureFichier.h"

#include "Support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
class TestEcritureFichier : public ::testing::Test
{
protected:
    QTemporaryDir Dossier;
    QString Fichier = Dossier.filePath(QStringLiteral("sortie.csv"));

    QStringList Fichiers() const
    {
        return QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    static QByteArray Lire(const QString& nom)
    {
        QFile f(nom);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }

    static void Ecrire(const QString& nom, const QByteArray& octets)
    {
        QFile f(nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }

    static mode_t Mode(const QString& nom)
    {
        struct stat etat
        {
        };
        return ::stat(QFile::encodeName(nom).constData(), &etat) == 0 ? etat.st_mode & 07777 : 0;
    }
};

TEST_F(TestEcritureFichier, FichierEcritEnEntierEtMisEnPlace)
{
    const QString lien = Dossier.filePath(QStringLiteral("lien.csv"));
    const struct
    {
        const char* Nom;
        QByteArray Avant; // empty: no file before
        mode_t ModeAvant;
        QByteArray Octets;
    } cas[] = {{"a new file", {}, 0, "a;b\r\n"},
               {"an empty content", {}, 0, ""},
               {"over an existing file, its permissions kept", "ancien contenu plus long", 0640, "nouveau"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        QFile::remove(Fichier);
        if (!c.Avant.isEmpty()) {
            Ecrire(Fichier, c.Avant);
            ASSERT_EQ(::chmod(QFile::encodeName(Fichier).constData(), c.ModeAvant), 0);
        }
        QString message = QStringLiteral("inchangé");
        EXPECT_TRUE(EcrireFichierSur(Fichier, c.Octets, message));
        EXPECT_TRUE(message.isEmpty());
        EXPECT_EQ(Lire(Fichier), c.Octets);
        if (!c.Avant.isEmpty()) {
            EXPECT_EQ(Mode(Fichier), c.ModeAvant);
        }
        EXPECT_EQ(Fichiers(), QStringList{QStringLiteral("sortie.csv")});
    }

    // Through a symbolic link: the file it points to is replaced, the link stays a link.
    ASSERT_TRUE(QFile::link(Fichier, lien));
    QString message;
    EXPECT_TRUE(EcrireFichierSur(lien, "par le lien", message));
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(Lire(Fichier), QByteArray("par le lien"));
}

// The device form, as a QPdfWriter or a text stream feeds it.
TEST_F(TestEcritureFichier, PeripheriqueEcritureSure)
{
    {
        TEcritureSure sortie(Fichier);
        ASSERT_TRUE(sortie.Commencer());
        EXPECT_TRUE(sortie.isOpen());
        EXPECT_TRUE(sortie.isWritable());
        QTextStream flux(&sortie);
        flux << "ligne " << 1 << "\r\n";
        flux.flush();
        EXPECT_EQ(sortie.write("ligne 2\r\n"), 9);
        // Nothing at the target before Valider; only the hidden temporary file beside it.
        EXPECT_FALSE(QFile::exists(Fichier));
        ASSERT_EQ(Fichiers().size(), 1);
        EXPECT_TRUE(Fichiers()[0].startsWith(QStringLiteral(".sortie.csv.")));
        EXPECT_TRUE(sortie.Valider());
        EXPECT_TRUE(sortie.Raison().isEmpty());
        EXPECT_TRUE(sortie.MessageErreur().isEmpty());
    }
    EXPECT_EQ(Lire(Fichier), QByteArray("ligne 1\r\nligne 2\r\n"));

    // Dropped, explicitly or by the destructor: the old file is kept and nothing is left.
    for (const bool explicite : {true, false}) {
        {
            TEcritureSure sortie(Fichier);
            ASSERT_TRUE(sortie.Commencer());
            sortie.write("abandonné");
            if (explicite)
                sortie.Abandonner();
        }
        EXPECT_EQ(Lire(Fichier), QByteArray("ligne 1\r\nligne 2\r\n"));
        EXPECT_EQ(Fichiers(), QStringList{QStringLiteral("sortie.csv")});
    }
}

TEST_F(TestEcritureFichier, EchecSansFichierLaisseNiCibleRemplacee)
{
    const QString absent = Dossier.filePath(QStringLiteral("absent/sortie.csv"));
    const QString dossier = Dossier.filePath(QStringLiteral("dossier.csv"));
    ASSERT_TRUE(QDir(Dossier.path()).mkdir(QStringLiteral("dossier.csv")));
    Ecrire(Fichier, "ancien");
    const struct
    {
        QString Cible;
        rlim_t Limite;
        QByteArray Octets;
        QString Raison;
    } cas[] = {
        {absent, RLIM_INFINITY, "x", QStringLiteral("fichier ou dossier introuvable")},
        {dossier, RLIM_INFINITY, "x", QStringLiteral("c'est un dossier, pas un fichier")},
        // A disk full before the first byte, within a small file, and at the last byte.
        {Fichier, 0, "x", QStringLiteral("le fichier est trop grand")},
        {Fichier, 4096, QByteArray(11217, 'a'), QStringLiteral("le fichier est trop grand")},
        {Fichier, 11216, QByteArray(11217, 'a'), QStringLiteral("le fichier est trop grand")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cible.toStdString() + " " + std::to_string(c.Limite));
        QString message;
        bool ecrit = true;
        {
            TLimiteTailleFichier disque(c.Limite);
            ecrit = EcrireFichierSur(c.Cible, c.Octets, message);
        }
        EXPECT_FALSE(ecrit);
        EXPECT_EQ(message,
                  QString::fromUtf16(u"Le fichier \"%1\" n'a pas pu être enregistré : %2.").arg(c.Cible, c.Raison));
        EXPECT_EQ(Lire(Fichier), QByteArray("ancien"));
        EXPECT_EQ(Fichiers(), QStringList{QStringLiteral("sortie.csv")});
    }
    EXPECT_TRUE(QFileInfo(dossier).isDir());

    // Once a write has failed, every later one fails and Valider reports the first failure: small
    // writes gathered in a block, and writes of a block or more.
    const QByteArray bloc(64 * 1024, 'b');
    for (const bool petites : {true, false}) {
        SCOPED_TRACE(petites ? "small writes" : "large writes");
        TEcritureSure sortie(Fichier);
        ASSERT_TRUE(sortie.Commencer());
        {
            TLimiteTailleFichier disque(100 * 1024);
            if (petites) {
                for (int i = 0; i < 100 * 1024 / 10; ++i)
                    ASSERT_EQ(sortie.write("0123456789"), 10);
                // The block that passes the limit is refused when it goes to the system.
                qint64 resultat = 0;
                for (int i = 0; i < 64 * 1024 / 10 + 1 && resultat >= 0; ++i)
                    resultat = sortie.write("0123456789");
                EXPECT_EQ(resultat, -1);
            } else {
                EXPECT_EQ(sortie.write(bloc), bloc.size());
                EXPECT_EQ(sortie.write(bloc), -1);
            }
        }
        EXPECT_EQ(sortie.write("x"), -1);
        EXPECT_FALSE(sortie.Valider());
        EXPECT_EQ(sortie.Raison(), QStringLiteral("le fichier est trop grand"));
        EXPECT_EQ(sortie.errorString(), sortie.Raison());
        EXPECT_EQ(Lire(Fichier), QByteArray("ancien"));
        EXPECT_EQ(Fichiers(), QStringList{QStringLiteral("sortie.csv")});
    }
    // Valider without Commencer writes nothing either.
    TEcritureSure jamais(Dossier.filePath(QStringLiteral("jamais.csv")));
    EXPECT_FALSE(jamais.Valider());
    EXPECT_FALSE(jamais.Raison().isEmpty());
    EXPECT_EQ(Fichiers(), QStringList{QStringLiteral("sortie.csv")});
}

// A run killed while writing leaves its hidden temporary file: the next writing of that file removes
// it, but not one that a writing in progress holds, nor the files of other names.
TEST_F(TestEcritureFichier, TemporairesAbandonnesSupprimes)
{
    const QStringList autres = {QStringLiteral(".sortie.csv.tenu01"), QStringLiteral(".autre.csv.abcdef"),
                                QStringLiteral(".sortie.csv.court"), QStringLiteral("sortie.csv.abcdef")};
    for (const QString& nom : autres + QStringList{QStringLiteral(".sortie.csv.abcdef")})
        Ecrire(Dossier.filePath(nom), "reste");
    QFile tenu(Dossier.filePath(QStringLiteral(".sortie.csv.tenu01")));
    ASSERT_TRUE(tenu.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(tenu.handle(), LOCK_EX | LOCK_NB), 0);

    QString message;
    ASSERT_TRUE(EcrireFichierSur(Fichier, "nouveau", message));
    QStringList attendus = autres + QStringList{QStringLiteral("sortie.csv")};
    attendus.sort();
    EXPECT_EQ(Fichiers(), attendus);
}

TEST(RaisonSysteme, FrancaisQuelleQueSoitLaLangueDuSysteme)
{
    const struct
    {
        int Erreur;
        const char16_t* Texte;
    } cas[] = {{ENOSPC, u"le disque est plein"},
               {EDQUOT, u"le quota d'espace disque est dépassé"},
               {EROFS, u"le support est en lecture seule"},
               {EACCES, u"accès refusé"},
               {EIO, u"erreur d'entrée-sortie du support"},
               {EISDIR, u"c'est un dossier, pas un fichier"},
               {ESTALE, u"le partage réseau ne répond plus"},
               {EHWPOISON, u"erreur système n° 133"}};
    for (const auto& c : cas)
        EXPECT_EQ(RaisonSysteme(c.Erreur), QString::fromUtf16(c.Texte)) << c.Erreur;
    // Never the C library's text, which follows the machine's language.
    for (int erreur = 0; erreur <= 133; ++erreur) {
        const QString raison = RaisonSysteme(erreur);
        EXPECT_NE(raison, QString::fromLocal8Bit(std::strerror(erreur))) << erreur;
        EXPECT_FALSE(raison.isEmpty()) << erreur;
        EXPECT_FALSE(raison.endsWith(QLatin1Char('.'))) << erreur;
    }
    // The message ends with one period, whatever the reason ends with.
    EXPECT_EQ(MessageEcritureImpossible(QStringLiteral("/a/b.pdf"), QStringLiteral("raison.")),
              QString::fromUtf16(u"Le fichier \"/a/b.pdf\" n'a pas pu être enregistré : raison."));
}
} // namespace
