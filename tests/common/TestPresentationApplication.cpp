/*
 * Tests the application title and the mail to the technical service sent by
 * EnvoyerEmailServiceTechnique. The fixture sets the application name and version, swaps the mail
 * program for a fake and installs a responder that fails on unexpected questions. TearDown
 * restores the name, version, program and ModeAdmin. Each mail test scripts the dialog answers,
 * calls the send routine, and compares the messages shown and the fake's arguments with
 * ArgumentsAttendus, which rebuilds the expected subject and body.
 */
#include "Courrier.h"
#include "DefGlobal.h"
#include "ExeInfo.h"
#include "Fichiers.h"
#include "Messages.h"
#include "PresentationApplication.h"
#include "ProgrammeFactice.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Builds a QString from UTF-16 text so accented literals keep their characters.
QString U(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

// The application "Vornelle" of version 2.1.0.35, the mail program replaced by a fake, a responder that
// fails the test on an unexpected question. Everything is put back after the test.
class Presentation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stops the test if the temporary folder could not be created.
        ASSERT_TRUE(FDossier.isValid());
        // Saved so TearDown can restore the name and version changed below.
        FNom = QCoreApplication::applicationName();
        FVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationName(QStringLiteral("Vornelle"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0.35"));
        FProgrammePrecedent = DefinirProgrammeCourrier(FProgramme.Chemin());
        FReponses.SurInattendu = [](const QString& description) { ADD_FAILURE() << description.toStdString(); };
    }
    void TearDown() override
    {
        DefinirProgrammeCourrier(FProgrammePrecedent);
        QCoreApplication::setApplicationName(FNom);
        QCoreApplication::setApplicationVersion(FVersion);
        // The title test sets ModeAdmin, so it is reset after every test.
        ModeAdmin = false;
    }

    // Writes a one-byte file in the temporary folder and returns its full path. A failed open is
    // reported but does not stop the test.
    QString Creer(const QString& nom) const
    {
        QFile fichier(FDossier.filePath(nom));
        EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("x");
        return fichier.fileName();
    }

    // The arguments the mail program received, the attachment if any, then the recipient if any.
    QStringList ArgumentsAttendus(const QString& pieceJointe) const
    {
        const QString titre = QStringLiteral("Vornelle v2.1");
        // The body holds the running program's file date, the install folder and the platform
        // name, the same values the send routine must use.
        const QString corps = QStringLiteral("\nVornelle v2.1 du ") +
                              LireDateFichier(QCoreApplication::applicationFilePath()) +
                              QStringLiteral("\nInstallation : ") + RepertoireApplication +
                              QStringLiteral("\nPlateforme : ") + TExeInfo().OSName() +
                              U(u"\n\nMon problème :\n\nVeuillez expliquer le problème que vous rencontrez...\n\n\n"
                                u"NB : Vous pouvez également joindre des fichiers à cet email.\n\n");
        QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                              titre + U(u" : Problème technique"), QStringLiteral("--body"), corps};
        if (!pieceJointe.isEmpty())
            arguments << QStringLiteral("--attach") << pieceJointe;
        // The recipient is added only when a technical service address is set.
        if (!AdresseServiceTechnique.isEmpty())
            arguments << AdresseServiceTechnique;
        return arguments;
    }

    QTemporaryDir FDossier;
    TProgrammeFactice FProgramme{{}};
    TReponsesDialogues FReponses;
    QString FNom, FVersion, FProgrammePrecedent;
};

// The message expected after every mail the program accepted.
const QString InformationTransmis = U(u"Votre email a été transmis à votre logiciel de messagerie.");
} // namespace

TEST_F(Presentation, TitreDeLApplication)
{
    const struct
    {
        const char* version;
        bool admin;
        const char* titre;
    } cas[] = {
        {"2.1.0.35", false, "Vornelle v2.1"},         {"1.0.3.7", false, "Vornelle v1"},
        {"10.20", false, "Vornelle v10.20"},          {"2.1.0.35", true, "Vornelle v2.1 - ModeAdmin"},
        {"3.0.0.0", true, "Vornelle v3 - ModeAdmin"}, {"", false, "Vornelle"}, // no version set: no " v" left hanging
    };
    for (const auto& c : cas) {
        QCoreApplication::setApplicationVersion(QString::fromLatin1(c.version));
        ModeAdmin = c.admin;
        EXPECT_EQ(LireTitreApplication(), QString::fromLatin1(c.titre)) << c.version << ' ' << c.admin;
    }
}

// With the open file named in the question: No sends no attachment, Yes sends that file. The pending entry
// is committed before the question.
TEST_F(Presentation, MailAvecLeDossierOuvert)
{
    const QString martin = Creer(QStringLiteral("Martin.vrn"));
    int validations = 0;
    // The replacement validation counts its calls, to check the pending entry is committed once
    // before the question.
    const TValidationSaisie precedente = DefinirValidationSaisie([&](bool) { ++validations; });
    FReponses.AuMessage = [&](const TMessageAffiche& message) {
        if (message.Options & MB_ICONQUESTION) {
            // Checked at the moment the question is shown.
            EXPECT_EQ(validations, 1);
        }
    };
    // Cancel is expected to act like No: the mail goes out without an attachment.
    for (const int reponse : {IDNO, IDCANCEL, IDYES}) {
        // Clears the answers and messages left from the previous round.
        FReponses.Vider();
        validations = 0;
        FReponses.AjouterReponse(reponse);
        EXPECT_TRUE(EnvoyerEmailServiceTechnique(QStringLiteral("Vornelle v2.1"), FDossier.path(), martin,
                                                 QStringLiteral("vrn"),
                                                 QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn")));
        EXPECT_EQ(
            FReponses.TextesMessages(),
            QStringList({U(u"Voulez-vous envoyer le dossier \"Martin.vrn\" en pièce jointe ?"), InformationTransmis}));
        EXPECT_EQ(FProgramme.Arguments(), ArgumentsAttendus(reponse == IDYES ? martin : QString())) << reponse;
    }
    DefinirValidationSaisie(precedente);
}

// On the home page (no file) Yes opens the file dialog; a file chosen there goes with the mail, and a
// cancelled dialog still sends the mail.
TEST_F(Presentation, MailSansDossierOuvert)
{
    const QString choisi = Creer(QStringLiteral("Dupont.vrn"));
    const QString filtre = QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn");
    for (const bool confirme : {true, false}) {
        FReponses.Vider();
        FReponses.AjouterReponse(IDYES);
        // Yes opens the file dialog, which is then answered with the chosen file or a
        // cancellation.
        if (confirme)
            FReponses.AjouterNomFichier(choisi);
        else
            FReponses.AjouterAnnulationFichier();
        EXPECT_TRUE(EnvoyerEmailServiceTechnique(QStringLiteral("Vornelle v2.1"), FDossier.path(), QString(),
                                                 QStringLiteral("vrn"), filtre));
        EXPECT_EQ(FReponses.TextesMessages(),
                  QStringList({U(u"Voulez-vous envoyer un dossier en pièce jointe ?"), InformationTransmis}));
        // Exactly one file dialog, opened with the title, starting folder, default extension and
        // filter given to the send routine.
        ASSERT_EQ(FReponses.DemandesFichiers().size(), 1);
        const TDemandeFichier& demande = FReponses.DemandesFichiers().first();
        EXPECT_EQ(demande.Type, TTypeDialogueFichier::Ouvrir);
        EXPECT_EQ(demande.Titre, U(u"Sélectionner le dossier à envoyer"));
        EXPECT_EQ(demande.Repertoire, FDossier.path());
        EXPECT_EQ(demande.ExtensionDefaut, QStringLiteral("vrn"));
        EXPECT_EQ(demande.Filtre, filtre);
        EXPECT_EQ(FProgramme.Arguments(), ArgumentsAttendus(confirme ? choisi : QString())) << confirme;
    }
}

// The mail client refusing the message: its own warning only, no information, false.
TEST_F(Presentation, MailRefuse)
{
    // No local restore is needed here: TearDown puts back the path saved in SetUp.
    const TProgrammeFactice refus({3, {}, 0});
    DefinirProgrammeCourrier(refus.Chemin());
    FReponses.AjouterReponse(IDNO);
    EXPECT_FALSE(EnvoyerEmailServiceTechnique(QStringLiteral("Vornelle v2.1"), FDossier.path(), QString(),
                                              QStringLiteral("vrn"), QString()));
    // The error message takes the place of the information message.
    EXPECT_EQ(FReponses.TextesMessages(), QStringList({U(u"Voulez-vous envoyer un dossier en pièce jointe ?"),
                                                       U(u"Erreur à l'envoi du courrier")}));
    // The program was run, so the refusal came from it and not from an earlier step.
    EXPECT_TRUE(refus.Appele());
}
