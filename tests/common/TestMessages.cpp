/*
 * Tests the dialogue and message routines through a responder that records each box shown and
 * hands back queued answers. The `Messages` fixture keeps one responder alive for each test, so
 * the routines reach it as `AfficheurDialogues()` and not the default presenter. The plain tests
 * cover the default presenter and how responders stack and restore. They also cover the nested
 * processing counter and the global input-validation hook.
 */
#include "Messages.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace
{
// Every test runs with a responder and the application named "Vornelle".
class Messages : public ::testing::Test
{
protected:
    // The application name is saved and replaced so that default titles read "Vornelle". Any
    // unplanned question fails the test unless a test installs its own `SurInattendu`.
    void SetUp() override
    {
        FNomPrecedent = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("Vornelle"));
        FReponses.SurInattendu = [](const QString& description) { ADD_FAILURE() << description.toStdString(); };
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationName(FNomPrecedent);
        // The validation hook is global and may capture a finished test's locals by reference, so
        // it is cleared before the next test can call it.
        DefinirValidationSaisie({});
    }

    TReponsesDialogues FReponses;
    QString FNomPrecedent;
};
} // namespace

TEST_F(Messages, ChaqueRoutineDonneSonTitreEtSesOptions)
{
    const QString vornelle = QStringLiteral("Vornelle");
    struct Cas
    {
        std::function<void()> Afficher;
        QString Titre;
        int Options;
    };
    const QList<Cas> cas = {
        {[] { AfficherErreur(QStringLiteral("t")); }, vornelle, MB_ICONERROR},
        {[] { AfficherErreurContexte(QStringLiteral("t"), QStringLiteral("2,5")); }, QStringLiteral("Vornelle [2,5]"),
         MB_ICONERROR},
        {[] { AfficherAttention(QStringLiteral("t")); }, vornelle, MB_ICONWARNING},
        {[] { AfficherAttentionTitre(QStringLiteral("Titre"), QStringLiteral("t")); }, QStringLiteral("Titre"),
         MB_ICONWARNING},
        {[] { AfficherInformation(QStringLiteral("t")); }, vornelle, MB_ICONINFORMATION},
        {[] { AfficherInformationTitre(QStringLiteral("Infos"), QStringLiteral("t")); }, QStringLiteral("Infos"),
         MB_ICONINFORMATION},
        {[] { AfficherMessage(QStringLiteral("t"), QStringLiteral("Libre"), MB_OKCANCEL); }, QStringLiteral("Libre"),
         MB_OKCANCEL},
    };
    for (const Cas& c : cas) {
        // Clearing stops one case's records from counting toward the next. Only the OK/Cancel box
        // asks for a choice, so only it gets a queued answer.
        FReponses.Vider();
        if (c.Options == MB_OKCANCEL)
            FReponses.AjouterReponse(IDOK);
        c.Afficher();
        ASSERT_EQ(FReponses.Messages().size(), 1);
        const TMessageAffiche m = FReponses.Messages().first();
        EXPECT_EQ(m.Texte, QStringLiteral("t"));
        EXPECT_EQ(m.Titre, c.Titre);
        // Each routine adds `MB_TOPMOST` to its own flags, for example `MB_ICONERROR` becomes
        // `MB_ICONERROR + MB_TOPMOST`. The title is streamed so a failure names its case.
        EXPECT_EQ(m.Options, c.Options + MB_TOPMOST) << m.Titre.toStdString();
    }
}

TEST_F(Messages, LeTitreEstLeNomAfficheDeLApplicationQuandIlExiste)
{
    // Without a display name the application name stands for it (checked above); with one, it wins.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Notes de frais"));
    AfficherErreur(QStringLiteral("t"));
    // The display name is reset before the assertions, because a failing `ASSERT` returns early
    // and would leave "Notes de frais" for later tests.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vornelle"));
    ASSERT_EQ(FReponses.Messages().size(), 1);
    EXPECT_EQ(FReponses.Messages().first().Titre, QStringLiteral("Notes de frais"));
}

TEST_F(Messages, MB_TOPMOSTDejaDonneNEstPasAjouteDeuxFois)
{
    AfficherMessage(QStringLiteral("t"), QStringLiteral("c"), MB_ICONWARNING | MB_TOPMOST);
    ASSERT_EQ(FReponses.Messages().size(), 1);
    // When the caller already passes `MB_TOPMOST`, the flags come back unchanged; adding it a
    // second time would change the value.
    EXPECT_EQ(FReponses.Messages().first().Options, MB_ICONWARNING | MB_TOPMOST);
}

TEST_F(Messages, LaQuestionRendLeBoutonChoisi)
{
    for (int bouton : {IDYES, IDNO, IDCANCEL}) {
        FReponses.AjouterReponse(bouton);
        EXPECT_EQ(AfficherQuestion(QStringLiteral("Enregistrer ?"), false), bouton);
    }
    FReponses.AjouterReponse(IDNO);
    EXPECT_EQ(AfficherQuestionTitre(QStringLiteral("Fermer"), QStringLiteral("Sûr ?"), false), IDNO);
    // Three answered questions plus one titled question make four records. Only the titled one
    // carries its own caption, and every question uses the same yes/no/cancel icon flags.
    ASSERT_EQ(FReponses.Messages().size(), 4);
    EXPECT_EQ(FReponses.Messages().at(0).Titre, QStringLiteral("Vornelle"));
    EXPECT_EQ(FReponses.Messages().at(3).Titre, QStringLiteral("Fermer"));
    for (const TMessageAffiche& m : FReponses.Messages())
        EXPECT_EQ(m.Options, MB_YESNOCANCEL + MB_ICONQUESTION + MB_TOPMOST);
}

TEST_F(Messages, LaValidationPasseAvantLaQuestionSeulementQuandElleEstDemandee)
{
    QList<bool> validations;
    int validationsAvantBoite = -1;
    DefinirValidationSaisie([&](bool parents) { validations.append(parents); });
    // `AuMessage` runs as the box is shown, so it captures how many validations had already run at
    // that moment.
    FReponses.AuMessage = [&](const TMessageAffiche&) { validationsAvantBoite = int(validations.size()); };

    FReponses.AjouterReponse(IDYES);
    AfficherQuestion(QStringLiteral("q"), true);
    EXPECT_EQ(validationsAvantBoite, 1);
    EXPECT_EQ(validations, QList<bool>{true});

    FReponses.AjouterReponse(IDYES);
    AfficherQuestionTitre(QStringLiteral("c"), QStringLiteral("q"), false);
    // A `false` argument skips the hook entirely, so the count stays at one.
    EXPECT_EQ(validations.size(), 1);

    FReponses.AjouterReponse(IDYES);
    AfficherQuestionTitre(QStringLiteral("c"), QStringLiteral("q"), true);
    EXPECT_EQ(validationsAvantBoite, 2);
}

TEST_F(Messages, UneQuestionSansReponsePrevueEstSignaleeEtAnnulee)
{
    QStringList signalees;
    // This replaces the fixture's failing handler, because here the report is the expected
    // outcome.
    FReponses.SurInattendu = [&](const QString& d) { signalees.append(d); };
    // An unanswered question is reported with its text and answered `IDCANCEL`. The same report is
    // also kept in `Inattendus()`.
    EXPECT_EQ(AfficherQuestion(QStringLiteral("Supprimer ?"), false), IDCANCEL);
    ASSERT_EQ(signalees.size(), 1);
    EXPECT_TRUE(signalees.first().contains(QStringLiteral("Supprimer ?")));
    EXPECT_EQ(FReponses.Inattendus(), signalees);
    // An information box needs no answer.
    AfficherInformation(QStringLiteral("Fait."));
    EXPECT_EQ(FReponses.Inattendus().size(), 1);
}

// With no fixture, no responder exists and the default presenter is used. Questions return
// `IDCANCEL`, plain messages return `IDOK`, and the file and print dialogues return false. The
// file list passed in is left untouched.
TEST(AfficheurParDefaut, RepondSansAttendre)
{
    // No presenter installed: the box is written out and answered as Escape would.
    EXPECT_EQ(AfficherQuestion(QStringLiteral("Continuer ?"), false), IDCANCEL);
    EXPECT_EQ(AfficherMessage(QStringLiteral("Info"), QStringLiteral("c"), MB_ICONINFORMATION), IDOK);
    QStringList noms{QStringLiteral("avant")};
    EXPECT_FALSE(AfficheurDialogues().SelectionnerFichiers(TDemandeFichier(), noms));
    EXPECT_EQ(noms, QStringList{QStringLiteral("avant")});
    EXPECT_FALSE(AfficheurDialogues().AfficherDialogueImpression());
}

TEST(AfficheurParDefaut, LeRepondeurRemetLePrecedentEnPartant)
{
    // Responders install themselves on construction and put back the previous presenter on
    // destruction, so nested ones unwind like a stack.
    TAfficheurDialogues* avant = &AfficheurDialogues();
    {
        TReponsesDialogues externe;
        {
            TReponsesDialogues interne;
            EXPECT_EQ(&AfficheurDialogues(), &interne);
        }
        EXPECT_EQ(&AfficheurDialogues(), &externe);
    }
    EXPECT_EQ(&AfficheurDialogues(), avant);
}

TEST(CompteurTraitement, SEmboiteEtRevientAZero)
{
    ASSERT_TRUE(AucunTraitementEnCours());
    CommencerTraitement(true);
    CommencerTraitement(false);
    // Starts and ends nest. Two starts give 2, and only the matching final end brings the counter
    // back to zero.
    EXPECT_EQ(CompteurTraitement, 2);
    EXPECT_FALSE(AucunTraitementEnCours());
    TerminerTraitement(false);
    EXPECT_FALSE(AucunTraitementEnCours());
    TerminerTraitement(true);
    EXPECT_TRUE(AucunTraitementEnCours());
}

TEST(CompteurTraitement, LaPorteeRedescendAussiSurUneException)
{
    try {
        TTraitementEnCours traitement(true);
        EXPECT_EQ(CompteurTraitement, 1);
        throw std::runtime_error("échec");
    } catch (const std::runtime_error&) {
    }
    // The scope object's destructor runs during unwinding, so the counter drops from 1 back to 0.
    EXPECT_EQ(CompteurTraitement, 0);
}

TEST(ValidationSaisie, SansRoutineInstalleeNeFaitRien)
{
    DefinirValidationSaisie({});
    ValiderSaisieEnCours(true); // must simply return
    int appels = 0;
    // `DefinirValidationSaisie` returns the hook it replaces, which is empty here after the reset
    // above.
    const TValidationSaisie precedente = DefinirValidationSaisie([&](bool) { ++appels; });
    EXPECT_FALSE(precedente);
    ValiderSaisieEnCours(false);
    EXPECT_EQ(appels, 1);
    // No fixture `TearDown` runs for this test, so the hook capturing `appels` is cleared here by
    // hand.
    DefinirValidationSaisie({});
}
