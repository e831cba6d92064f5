#include "Courrier.h"
#include "Messages.h"
#include "ProgrammeFactice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace
{
QString U(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

// The mail program replaced by a fake for one test; a responder that fails on an unexpected question.
class Courrier : public ::testing::Test
{
protected:
    void Installer(const TProgrammeFactice& programme)
    {
        const QString precedent = DefinirProgrammeCourrier(programme.Chemin());
        if (FPrecedent.isNull())
            FPrecedent = precedent;
    }
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        FReponses.SurInattendu = [](const QString& description) { ADD_FAILURE() << description.toStdString(); };
    }
    void TearDown() override
    {
        if (!FPrecedent.isNull())
            DefinirProgrammeCourrier(FPrecedent);
    }

    QString Creer(const QString& nom) const
    {
        QFile fichier(FDossier.filePath(nom));
        EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("%PDF-1.4\n");
        return fichier.fileName();
    }

    QTemporaryDir FDossier;
    TReponsesDialogues FReponses;
    QString FPrecedent;
};
} // namespace

// Only one plain address becomes the recipient: nothing that the mail program or the mailto request
// would read as an option, a further recipient, a header or an attachment.
TEST(AdresseCourrier, SeuleUneAdresseSimplePasse)
{
    const struct
    {
        QString adresse;
        bool simple;
    } cas[] = {
        {QStringLiteral("anne.martin@orvask.example"), true},
        {QStringLiteral("  anne@orvask.example "), true},
        {U(u"élodie.dupré@exemple.fr"), true},
        {QStringLiteral("a+b@c.d"), true},
        {QString(), false},
        {QStringLiteral("anne.martin"), false},
        {QStringLiteral("-x@y.fr"), false},
        {QStringLiteral("--attach=/etc/passwd@x"), false},
        {QStringLiteral("a b@c.fr"), false},
        {QStringLiteral("a@b.fr?attach=/etc/passwd"), false},
        {QStringLiteral("a@b.fr&bcc=c@d.fr"), false},
        {QStringLiteral("mailto:a@b.fr"), false},
        {QStringLiteral("MAILTO:a@b.fr"), false},
        {QStringLiteral("a@b.fr\nBcc: c@d.fr"), false},
        {QStringLiteral("a@b.fr\rx"), false},
        {QStringLiteral("a\tb@c.fr"), false},
        {QStringLiteral("a") + QChar(char16_t(1)) + QStringLiteral("b@c.fr"), false},
        {QStringLiteral("a,b@c.fr"), false},
        {QStringLiteral("a@c.fr;b@c.fr"), false},
        {U(u"a\u00A0b@c.fr"), false},
        {U(u"a@c.fr\u202Eabc"), false},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(EstAdresseCourrierSimple(c.adresse), c.simple) << c.adresse.toStdString();
        const QStringList arguments = ArgumentsCourrier(c.adresse, QString(), QString(), {});
        EXPECT_EQ(arguments.size(), c.simple ? 2 : 1) << c.adresse.toStdString();
        if (c.simple) {
            EXPECT_EQ(arguments.last(), c.adresse.trimmed());
        }
    }
}

// The whole message as the mail program receives it: options first, existing attachments in order,
// the recipient last; the subject on one line, the body as it is.
TEST_F(Courrier, MessageTransmisAuProgramme)
{
    const TProgrammeFactice programme({});
    Installer(programme);
    const QString rapport = Creer(QStringLiteral("DUP-2010-09.pdf"));
    const QString classeur = Creer(QStringLiteral("DUP-2010-09 analyse.xls"));
    const QString absent = FDossier.filePath(QStringLiteral("jamais-généré.csv"));
    const QString vrn = Creer(QStringLiteral("-Dupont.vrn"));
    const QString corps = U(u"Bonjour,\n\nci-joint ma note « septembre » & mes justificatifs.\n");

    EXPECT_TRUE(EnvoyerCourrierPiecesJointes(QStringLiteral("chef@orvask.example"), QStringLiteral("Le chef"),
                                             U(u"Note de frais\r\n de septembre"), corps,
                                             {rapport, QString(), absent, classeur, vrn}, true, true));
    EXPECT_TRUE(FReponses.Messages().isEmpty());
    EXPECT_EQ(
        programme.Arguments(),
        QStringList({QStringLiteral("--utf8"), QStringLiteral("--subject"), U(u"Note de frais de septembre"),
                     QStringLiteral("--body"), corps, QStringLiteral("--attach"), rapport, QStringLiteral("--attach"),
                     classeur, QStringLiteral("--attach"), vrn, QStringLiteral("chef@orvask.example")}));
}

// The main mails have an empty body and may have no recipient: the mail program refuses an option with an
// empty text, so none is given.
TEST_F(Courrier, TextesVidesLaissesDeCote)
{
    const TProgrammeFactice programme({});
    Installer(programme);
    const QString pdf = Creer(QStringLiteral("note.pdf"));
    EXPECT_TRUE(EnvoyerCourrier(QString(), QString(), QStringLiteral("\r\n"), QString(), pdf, false, true));
    EXPECT_EQ(programme.Arguments(), QStringList({QStringLiteral("--utf8"), QStringLiteral("--attach"), pdf}));

    EXPECT_TRUE(EnvoyerCourrier(QStringLiteral("-x@y.fr"), QString(), QStringLiteral("Sujet"), QString(), QString(),
                                false, true));
    EXPECT_EQ(programme.Arguments(),
              QStringList({QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Sujet")}));
}

// No mail client to take the message (the program fails, or is not there at all): the warning and false.
TEST_F(Courrier, AucunClientDeMessagerie)
{
    const TProgrammeFactice sansClient({3, {}, 0});
    const TProgrammeFactice refus({4, {}, 0});
    const QString introuvable = FDossier.filePath(QStringLiteral("xdg-email-absent"));
    for (const QString& chemin : {sansClient.Chemin(), refus.Chemin(), introuvable}) {
        FReponses.Vider();
        const QString precedent = DefinirProgrammeCourrier(chemin);
        EXPECT_FALSE(EnvoyerCourrier(QStringLiteral("a@b.fr"), QString(), QStringLiteral("Sujet"), QString(), QString(),
                                     false, true));
        DefinirProgrammeCourrier(precedent);
        ASSERT_EQ(FReponses.Messages().size(), 1) << chemin.toStdString();
        EXPECT_EQ(FReponses.Messages().first().Texte, U(u"Erreur à l'envoi du courrier"));
        EXPECT_EQ(FReponses.Messages().first().Options & MB_MASQUE_ICONE, MB_ICONWARNING);
    }
    EXPECT_TRUE(sansClient.Appele());
}

// A mail client started in the mail program's place keeps it running until the user quits it: past the
// wait the message counts as handed over, and the client is left running.
TEST_F(Courrier, ClientQuiResteOuvert)
{
    const TProgrammeFactice client({0, {}, 1});
    Installer(client);
    const int delai = DefinirDelaiCourrier(100);
    EXPECT_TRUE(EnvoyerCourrier(QStringLiteral("a@b.fr"), QString(), QStringLiteral("Sujet"), QString(), QString(),
                                false, true));
    DefinirDelaiCourrier(delai);
    EXPECT_TRUE(FReponses.Messages().isEmpty());
    EXPECT_FALSE(client.Fini());
    QElapsedTimer attente;
    attente.start();
    while (!client.Fini() && attente.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    EXPECT_TRUE(client.Fini());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Courrier, ClientEmailDefaut)
{
    const TProgrammeFactice requete({0, "thunderbird.desktop\n", 0});
    const QString precedent = DefinirProgrammeClientEmail(requete.Chemin());
    EXPECT_EQ(LireClientEmailDefaut(), QStringLiteral("thunderbird.desktop"));
    EXPECT_EQ(requete.Arguments(), QStringList({QStringLiteral("query"), QStringLiteral("default"),
                                                QStringLiteral("x-scheme-handler/mailto")}));
    const TProgrammeFactice aucun({0, {}, 0});
    DefinirProgrammeClientEmail(aucun.Chemin());
    EXPECT_EQ(LireClientEmailDefaut(), QString());
    DefinirProgrammeClientEmail(FDossier.filePath(QStringLiteral("absent")));
    EXPECT_EQ(LireClientEmailDefaut(), QString());
    DefinirProgrammeClientEmail(precedent);
}
