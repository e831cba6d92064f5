/*
 * Checks the password window TFicheMotDePasse as DemanderMotDePasse runs it modally. Each test
 * queues keystrokes and clicks through QuandFenetre before the blocking call. It then checks the
 * returned flag, the password left in the caller's string and the message texts gathered by the
 * fixture's TReponsesDialogues. The tests cover upper-casing and masking of typed text, unlimited
 * retries after a wrong password, Annuler keeping the old value, and a change needing a matching
 * confirmation and characters the file can store. The last test opens a protected document after
 * InstallerDemandeMotDePasse.
 */
#include "Erreurs.h"
#include "Fiches.h"
#include "FichierInfos.h"
#include "Fichiers.h"
#include "Messages.h"
#include "MotDePasse.h"
#include "Support.h"

#include "Outils.h"
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace
{
/// Runs `action` on the password window once it is shown modally.
void QuandFenetre(std::function<void(TFicheMotDePasse&)> action)
{
    // A zero-delay timer runs once the modal window's event loop is turning. If no password window
    // is active yet, the call queues itself again, so the action waits until the window exists.
    QTimer::singleShot(0, [action]() {
        if (auto* fiche = qobject_cast<TFicheMotDePasse*>(QApplication::activeModalWidget()))
            action(*fiche);
        else
            QuandFenetre(action);
    });
}

void Taper(QWidget* zone, const QString& texte)
{
    for (const QChar c : texte) {
        // Each character is sent as a key press with key code 0, so only the event's text is
        // typed.
        QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(zone, &appui);
    }
}

void Entree(QWidget* zone)
{
    // Return carries the "\r" text, which the window takes as validating.
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(zone, &appui);
}

void Effacer(QLineEdit* zone)
{
    // Selecting everything first lets a single Backspace delete the whole content.
    zone->selectAll();
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &appui);
}

class MotDePasse : public ::testing::Test
{
protected:
    // Texts of the messages shown so far, in order.
    QStringList Messages() const { return reponses.TextesMessages(); }
    TReponsesDialogues reponses;
};

// Type 1 asks for the password needed to open. The window shows the title "Saisir", no
// confirmation edit and an empty, masked edit, and text typed in lowercase is stored upper-cased.
TEST_F(MotDePasse, SaisieEnMinusculesMasquee)
{
    QString mdp = QStringLiteral("SECRET");
    QString vu;
    QuandFenetre([&](TFicheMotDePasse& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Saisir"));
        EXPECT_EQ(f.size(), QSize(158, 88));
        EXPECT_EQ(LireContexteAide(&f), 0);
        EXPECT_FALSE(f.ZoneConfirmation->isVisible());
        EXPECT_TRUE(f.ZoneMotDePasse->text().isEmpty());
        EXPECT_EQ(f.ZoneMotDePasse->echoMode(), QLineEdit::Password);
        Taper(f.ZoneMotDePasse, QStringLiteral("secret"));
        vu = f.ZoneMotDePasse->text();
        // Six typed characters show as six '#'.
        EXPECT_EQ(f.ZoneMotDePasse->displayText(), QStringLiteral("######"));
        Entree(f.ZoneMotDePasse);
    });
    // The third argument ends up as the window's help context, 0 here, as checked above.
    EXPECT_TRUE(DemanderMotDePasse(1, mdp, 0));
    EXPECT_EQ(vu, QStringLiteral("SECRET"));
    // A matching entry leaves mdp as it was and raises no message.
    EXPECT_EQ(mdp, QStringLiteral("SECRET"));
    EXPECT_TRUE(Messages().isEmpty());
}

// Three wrong entries each give one "incorrect" message and leave the window open, with its text
// selected for retyping. The fourth entry has blanks around it and still matches, so blanks do not
// count in the comparison.
TEST_F(MotDePasse, MauvaisMotDePasseRedemandeSansLimite)
{
    QString mdp = QStringLiteral("SECRET");
    int essais = 0;
    QuandFenetre([&](TFicheMotDePasse& f) {
        // "secre" and "secrets" show that neither a prefix nor a longer word matches.
        for (const QString& faux : {QStringLiteral("faux"), QStringLiteral("secre"), QStringLiteral("secrets")}) {
            Effacer(f.ZoneMotDePasse);
            Taper(f.ZoneMotDePasse, faux);
            f.BoutonValider->click();
            ++essais;
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.ZoneMotDePasse->selectedText(), f.ZoneMotDePasse->text());
        }
        Effacer(f.ZoneMotDePasse);
        Taper(f.ZoneMotDePasse, QStringLiteral(" secret  "));
        f.BoutonValider->click();
    });
    EXPECT_TRUE(DemanderMotDePasse(1, mdp, 0));
    EXPECT_EQ(essais, 3);
    EXPECT_EQ(Messages(), QStringList(3, QString::fromUtf16(u"Le mot de passe est incorrect. Vérifiez !")));
    EXPECT_EQ(mdp, QStringLiteral("SECRET"));
}

// For types 0 and 1 alike, Annuler returns false and leaves mdp as it was, even after typing. Type
// 2 is out of range and throws EErreurIntervalle.
TEST_F(MotDePasse, AnnulerLaisseLeMotDePasse)
{
    for (int type : {0, 1}) {
        QString mdp = QStringLiteral("GARDE");
        QuandFenetre([](TFicheMotDePasse& f) {
            Taper(f.ZoneMotDePasse, QStringLiteral("autre"));
            f.BoutonAnnuler->click();
        });
        EXPECT_FALSE(DemanderMotDePasse(type, mdp, 1300));
        EXPECT_EQ(mdp, QStringLiteral("GARDE"));
    }
    QString mdp = QStringLiteral("GARDE");
    EXPECT_THROW(DemanderMotDePasse(2, mdp, 0), EErreurIntervalle);
}

// Type 0 changes the password. The window shows the title "Modifier" and the help context passed
// in, and both edits are masked, with the current password filled into the first.
TEST_F(MotDePasse, ModificationMasqueeAvecConfirmation)
{
    QString mdp = QStringLiteral("ANCIEN");
    QuandFenetre([&](TFicheMotDePasse& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Modifier"));
        EXPECT_EQ(LireContexteAide(&f), 1300);
        // Pre-filled but masked: the password never shows on screen.
        EXPECT_EQ(f.ZoneMotDePasse->text(), QStringLiteral("ANCIEN"));
        EXPECT_EQ(f.ZoneMotDePasse->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f.ZoneConfirmation->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(f.ZoneConfirmation->isVisible());
        Effacer(f.ZoneMotDePasse);
        Taper(f.ZoneMotDePasse, QStringLiteral("abcdefghijkl")); // the eleventh character is refused
        // At most ten characters are kept, stored upper-case.
        EXPECT_EQ(f.ZoneMotDePasse->text(), QStringLiteral("ABCDEFGHIJ"));
        // The confirmation does not match the new entry, so the window stays open and one mismatch
        // message is raised.
        f.BoutonValider->click();
        EXPECT_TRUE(f.isVisible());
        Effacer(f.ZoneConfirmation);
        Taper(f.ZoneConfirmation, QStringLiteral("abcdefghij"));
        // Return in the confirmation edit validates once both edits match.
        Entree(f.ZoneConfirmation);
    });
    EXPECT_TRUE(DemanderMotDePasse(0, mdp, 1300));
    EXPECT_EQ(mdp, QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(Messages(), QStringList{QString::fromUtf16(u"Les mots de passe ne correspondent pas. Vérifiez !")});

    // Clearing both edits removes the password.
    QuandFenetre([](TFicheMotDePasse& f) {
        Effacer(f.ZoneMotDePasse);
        Effacer(f.ZoneConfirmation);
        f.BoutonValider->click();
    });
    EXPECT_TRUE(DemanderMotDePasse(0, mdp, 1300));
    // An empty string in mdp means there is no password any more.
    EXPECT_EQ(mdp, QString());
}

// A masked character that the file would write as "?" would lock the owner out: such a password is
// refused at "Valider", with the reason, and the current one stays.
TEST_F(MotDePasse, ModificationRefuseUnCaractereQueLeFichierNeGardePas)
{
    const QString refus = QString::fromUtf16(
        u"Le mot de passe contient un caractère qui ne peut pas être enregistré dans le fichier. Vérifiez !");
    QString mdp = QStringLiteral("ANCIEN");
    bool resteOuverte = false;
    QString selection;
    QuandFenetre([&](TFicheMotDePasse& f) {
        // Both edits get the same text, so the refusal comes from the character and not from a
        // mismatch.
        for (QLineEdit* zone : {f.ZoneMotDePasse, f.ZoneConfirmation}) {
            Effacer(zone);
            Taper(zone, QString::fromUtf16(u"clé;Ωx"));
        }
        EXPECT_EQ(f.ZoneMotDePasse->text(), QString::fromUtf16(u"CLÉ;ΩX")); // nothing dropped unseen
        f.BoutonValider->click();
        // Read before Annuler closes the window.
        resteOuverte = f.isVisible();
        selection = f.ZoneMotDePasse->selectedText();
        f.BoutonAnnuler->click();
    });
    // Annuler after the refusal returns false and keeps the old password.
    EXPECT_FALSE(DemanderMotDePasse(0, mdp, 1300));
    EXPECT_TRUE(resteOuverte);
    EXPECT_EQ(selection, QString::fromUtf16(u"CLÉ;ΩX"));
    EXPECT_EQ(Messages(), QStringList{refus});
    EXPECT_EQ(mdp, QStringLiteral("ANCIEN"));

    // Every character of the code page is kept, accents and signs included.
    QuandFenetre([](TFicheMotDePasse& f) {
        for (QLineEdit* zone : {f.ZoneMotDePasse, f.ZoneConfirmation}) {
            Effacer(zone);
            Taper(zone, QString::fromUtf16(u"clé;€œx"));
        }
        f.BoutonValider->click();
    });
    // € and œ are accepted and stored upper-cased. The earlier refusal stays the only message.
    EXPECT_TRUE(DemanderMotDePasse(0, mdp, 1300));
    EXPECT_EQ(mdp, QString::fromUtf16(u"CLÉ;€ŒX"));
    EXPECT_EQ(Messages(), QStringList{refus});
}

// The stored password is what the file kept: a file saved before such passwords were refused holds "?"
// for the character, and typing either the character or "?" opens it, as the file writes what is typed.
TEST_F(MotDePasse, SaisieCompareeCommeLeFichierLEcrit)
{
    // Each case types one entry against the stored "CLÉ;?X", and Ouvre tells whether it must open.
    // Leaving the character out, or typing E without its accent, fails, because the compared forms
    // then differ in length or in a letter.
    const struct
    {
        const char16_t* Tape;
        bool Ouvre;
    } cas[] = {
        {u"clé;Ωx", true}, {u"clé;?x", true},
        {u"CLÉ;Ωx", true}, {u"clé;Σx", true}, // any character the file lacks is a "?" there
        {u"clé;x", false}, {u"cle;?x", false},
    };
    for (const auto& c : cas) {
        const QString tape = QString::fromUtf16(c.Tape);
        QString mdp = QString::fromUtf16(u"CLÉ;?X");
        bool refuse = false;
        QuandFenetre([&](TFicheMotDePasse& f) {
            Taper(f.ZoneMotDePasse, tape);
            Entree(f.ZoneMotDePasse);
            // A window still shown after Return means the entry was refused. It is then cancelled
            // so that DemanderMotDePasse returns.
            refuse = f.isVisible();
            if (refuse)
                f.BoutonAnnuler->click();
        });
        EXPECT_EQ(DemanderMotDePasse(1, mdp, 0), c.Ouvre) << tape.toStdString();
        EXPECT_EQ(refuse, !c.Ouvre) << tape.toStdString();
    }
    // Two refused cases give two messages.
    EXPECT_EQ(Messages(), QStringList(2, QString::fromUtf16(u"Le mot de passe est incorrect. Vérifiez !")));
}

/// A protected document opened through the installed window.
class TFichierProtege : public TFichierInfos
{
public:
    // Sets the file settings the base class uses, before any open is attempted.
    TFichierProtege()
    {
        FVersionFichierApplication = 4;
        FExtDossier = QStringLiteral("vrn");
        FEcrireZIP = true;
    }
    QString Nom;
    // Reads only Nom from the Societe section, with an empty string as the default.
    void LireFichierComplet() override
    {
        Fic().LireChaine(QStringLiteral("Societe"), QStringLiteral("Nom"), Nom, QString());
    }
    // Writes nothing, since the test only opens the file.
    void EcrireFichierComplet() override {}
};

// With the password request installed, opening a protected file asks through the window.
// Cancelling fails the open and leaves the file free, and the right password opens it and reads
// the company name.
TEST_F(MotDePasse, OuvertureDUnFichierProtege)
{
    InstallerDemandeMotDePasse();
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("Protege.vrn"));
    // Works on a copy in a temporary folder, made readable and writable by the owner, so the
    // fixture itself is never opened.
    ASSERT_TRUE(QFile::copy(CheminFixture(QStringLiteral("document/mot-de-passe.vrn")), fichier));
    QFile::setPermissions(fichier, QFile::ReadOwner | QFile::WriteOwner);
    TFichierProtege f;

    QuandFenetre([](TFicheMotDePasse& fiche) { fiche.BoutonAnnuler->click(); });
    EXPECT_FALSE(f.OuvrirFichierComplet(fichier, true));
    EXPECT_FALSE(f.FichierOuvert());
    // After the failed open, the file is reported free.
    EXPECT_TRUE(VerifierFichierLibre(fichier, false));

    QuandFenetre([](TFicheMotDePasse& fiche) {
        Taper(fiche.ZoneMotDePasse, QStringLiteral("secret"));
        Entree(fiche.ZoneMotDePasse);
    });
    EXPECT_TRUE(f.OuvrirFichierComplet(fichier, true));
    EXPECT_EQ(f.Nom, QString::fromUtf16(u"Protégé"));
    EXPECT_TRUE(Messages().isEmpty());
    // Removes the installed request so later tests are not asked for a password.
    DefinirDemandeMotDePasse(nullptr);
}
} // namespace
