/*
 * Tests the attachment folders of mails and TCourrierPiecesJointes, which writes files into such a
 * folder and hands them to the mail program. The fixture points DefinirProgrammeCourrier at a fake
 * program and restores the previous path in TearDown. Its responder fails the test on any
 * unscripted dialog. The free test creates and removes folders directly. The fixture tests follow
 * a mail from Generer either to Envoyer or to its destruction, checking which files remain, what
 * the fake received and which messages were shown.
 */
#include "PiecesJointes.h"

#include "Courrier.h"
#include "DefGlobal.h"
#include "Messages.h"
#include "ProgrammeFactice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Returns true only if the file opened and every byte of the text was written.
bool EcrireTexte(const QString& chemin, const QByteArray& texte)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(texte) == texte.size();
}

class PiecesJointesTest : public ::testing::Test
{
protected:
    // Any dialog the code shows that the test did not script becomes a test failure.
    void SetUp() override
    {
        reponses.SurInattendu = [](const QString& quoi) { ADD_FAILURE() << quoi.toStdString(); };
        // Keeps the previous mail program path so TearDown can put it back.
        FPrecedent = DefinirProgrammeCourrier(programme.Chemin());
    }
    void TearDown() override { DefinirProgrammeCourrier(FPrecedent); }

    TReponsesDialogues reponses;
    // A fake mail program whose path replaces the real one and whose calls and arguments the tests
    // read.
    TProgrammeFactice programme{{}};

private:
    QString FPrecedent;
};
} // namespace

// Each mail gets a folder of its own in the run's private folder, for the user alone; removing one never
// reaches outside those folders.
TEST(DossierPiecesJointes, PriveUniqueEtSupprimeSeul)
{
    const QString premier = CreerDossierPiecesJointes();
    const QString second = CreerDossierPiecesJointes();
    ASSERT_FALSE(premier.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(premier, second);
    for (const QString& dossier : {premier, second}) {
        EXPECT_TRUE(dossier.endsWith(QLatin1Char('/')));
        const QFileInfo info(QDir::cleanPath(dossier));
        EXPECT_TRUE(info.isDir());
        // Each folder must sit directly in RepertoireTemporaire, which is compared here with a
        // trailing "/".
        EXPECT_EQ(info.absolutePath() + QLatin1Char('/'), RepertoireTemporaire);
        EXPECT_TRUE(info.fileName().startsWith(QLatin1String("courrier-")));
        // No group or other permission bit may be set, so only the owner can reach the folder.
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
    }
    // A file inside shows that removal also takes a folder that has content.
    ASSERT_TRUE(EcrireTexte(premier + QStringLiteral("note.pdf"), "%PDF"));
    SupprimerDossierPiecesJointes(premier);
    EXPECT_FALSE(QFileInfo::exists(premier));
    EXPECT_TRUE(QFileInfo::exists(second));

    // Any other folder is left alone: the run's own, one elsewhere named alike, a path that climbs out.
    QTemporaryDir ailleurs;
    ASSERT_TRUE(QDir(ailleurs.path()).mkdir(QStringLiteral("courrier-abcdef")));
    // Each path here must be refused: the temporary folder itself, a same-named folder outside it,
    // a path that climbs out through "..", and an empty path.
    for (const QString& autre : {RepertoireTemporaire, ailleurs.filePath(QStringLiteral("courrier-abcdef")),
                                 second + QStringLiteral("../"), QString()})
        SupprimerDossierPiecesJointes(autre);
    EXPECT_TRUE(QFileInfo(RepertoireTemporaire).isDir());
    EXPECT_TRUE(QFileInfo(ailleurs.filePath(QStringLiteral("courrier-abcdef"))).isDir());
    EXPECT_TRUE(QFileInfo(second).isDir());
    SupprimerDossierPiecesJointes(second);
}

// The files a mail client will read stay once it took the message; a mail that is abandoned or not taken
// leaves nothing behind, not even the files written before the failure.
TEST_F(PiecesJointesTest, FichiersGardesSeulementPourUnCourrierRemis)
{
    // Declared outside the block so the folder can still be checked after the mail object is
    // destroyed.
    QString dossier;
    {
        TCourrierPiecesJointes courrier;
        const QString pdf = courrier.Generer(QStringLiteral("VRN-DUP-2010-09.pdf"),
                                             [](const QString& chemin) { return EcrireTexte(chemin, "%PDF"); });
        dossier = courrier.Dossier();
        EXPECT_EQ(pdf, dossier + QStringLiteral("VRN-DUP-2010-09.pdf"));
        // A generator returning false makes Generer return an empty path and remove the folder at
        // once, including the PDF already written.
        EXPECT_TRUE(
            courrier.Generer(QStringLiteral("VRN-DUP-2010-09.csv"), [](const QString&) { return false; }).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(dossier)) << "abandoned at the first failure";
        // After a failure, Generer must not call the generator again.
        EXPECT_TRUE(courrier
                        .Generer(QStringLiteral("VRN-DUP-2010-09.xls"),
                                 [](const QString& chemin) {
                                     ADD_FAILURE() << "nothing is generated for an abandoned mail";
                                     return EcrireTexte(chemin, "x");
                                 })
                        .isEmpty());
        // Envoyer on an abandoned mail returns false without running the program, as checked after
        // the block.
        EXPECT_FALSE(courrier.Envoyer(QStringLiteral("a@b.fr"), QString(), QStringLiteral("Sujet"), {pdf}));
    }
    EXPECT_FALSE(programme.Appele());
    EXPECT_TRUE(reponses.Messages().isEmpty());

    {
        TCourrierPiecesJointes courrier;
        // Files generated but never sent must be gone once the object goes out of scope.
        courrier.Generer(QStringLiteral("a.pdf"), [](const QString& chemin) { return EcrireTexte(chemin, "%PDF"); });
        dossier = courrier.Dossier();
    }
    EXPECT_FALSE(QFileInfo::exists(dossier)) << "never handed over";

    // The lambda destroys the mail object before the checks, showing that a sent mail's file
    // survives destruction.
    const QString pdf = [&] {
        TCourrierPiecesJointes courrier;
        // A name with "../" and a leading "-" must still land directly in the mail's own folder.
        const QString chemin = courrier.Generer(QStringLiteral("../../-note.pdf"),
                                                [](const QString& c) { return EcrireTexte(c, "%PDF"); });
        EXPECT_EQ(QFileInfo(chemin).path() + QLatin1Char('/'), courrier.Dossier()) << "a name from user data";
        EXPECT_TRUE(
            courrier.Envoyer(QStringLiteral("a@b.fr"), QString(), QStringLiteral("Sujet"), {chemin, QString()}));
        return chemin;
    }();
    EXPECT_TRUE(QFileInfo(pdf).isFile()) << "kept for the mail client";
    EXPECT_EQ(programme.Arguments(),
              QStringList({QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Sujet"),
                           QStringLiteral("--attach"), pdf, QStringLiteral("a@b.fr")}));
    // Files kept for the mail client are not removed by the object, so the test removes them
    // itself.
    SupprimerDossierPiecesJointes(QFileInfo(pdf).path());
}

TEST_F(PiecesJointesTest, CourrierNonPrisParLeClient)
{
    // The test expects Envoyer to treat this fake's run as a refusal.
    const TProgrammeFactice refus({3, {}, 0});
    const QString precedent = DefinirProgrammeCourrier(refus.Chemin());
    TCourrierPiecesJointes courrier;
    const QString pdf =
        courrier.Generer(QStringLiteral("a.pdf"), [](const QString& chemin) { return EcrireTexte(chemin, "%PDF"); });
    EXPECT_FALSE(courrier.Envoyer(QString(), QString(), QStringLiteral("Sujet"), {pdf}));
    // Restored here before the checks; TearDown then restores the path saved in SetUp.
    DefinirProgrammeCourrier(precedent);
    // The refusal is reported through exactly one error message.
    EXPECT_EQ(reponses.TextesMessages(), QStringList{QString::fromUtf16(u"Erreur à l'envoi du courrier")});
    // The folder is removed after a refused mail, even though Envoyer was called.
    EXPECT_FALSE(QFileInfo::exists(courrier.Dossier()));
}
