// The main window's commands run through the guard: an error raised while one runs stops in one French
// error box, and the window goes on with its data as it was.

#include "AideFichesModales.h"
#include "AidePageSaisie.h"

#include "Erreurs.h"
#include "FichierInfos.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Monnaie.h"
#include "MotDePasse.h"

#include <QAction>

#include <functional>

namespace
{
const QString MessageDisque = QStringLiteral("Erreur sur le fichier \"Martin.vrn\" : disque plein.");

[[noreturn]] void EchouerDisquePlein()
{
    throw EErreurFichier(QStringLiteral("Martin.vrn"), QStringLiteral("disque plein"));
}

class FicheAppProtection : public PageSaisieTest
{
protected:
    void SetUp() override
    {
        PageSaisieTest::SetUp();
        InstallerDemandeMotDePasse();
    }
    void TearDown() override
    {
        DefinirDemandeMotDePasse(nullptr);
        PageSaisieTest::TearDown();
    }

    /// The password window, once it shows: `texte` typed key by key into each of its edits, then
    /// "Valider"; when the window stays open (refused), "Annuler". True when the window took the text.
    static void RepondreMotDePasse(const QString& texte, bool* accepte = nullptr)
    {
        QuandModal<TFicheMotDePasse>([texte, accepte](TFicheMotDePasse& f) {
            for (QLineEdit* zone : {f.ZoneMotDePasse, f.ZoneConfirmation}) {
                if (!zone->isVisible())
                    continue;
                zone->setFocus();
                zone->selectAll();
                for (const QChar c : texte)
                    Frapper(zone, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            }
            f.BoutonValider->click();
            if (accepte)
                *accepte = !f.isVisible();
            if (f.isVisible())
                f.BoutonAnnuler->click();
        });
    }

    /// Runs `commande`: nothing escapes it, and it shows exactly one error box with `message`.
    void VerifierUneBoite(const char* nom, const std::function<void()>& commande, const QString& message)
    {
        const qsizetype avant = reponses.Messages().size();
        EXPECT_NO_THROW(commande()) << nom;
        ASSERT_EQ(reponses.Messages().size(), avant + 1) << nom;
        EXPECT_EQ(reponses.Messages().last().Texte, message) << nom;
        EXPECT_EQ(reponses.Messages().last().Options & 0xF0, MB_ICONERROR) << nom;
    }
};

const QString MotDePasseIncorrect = QString::fromUtf16(u"Le mot de passe est incorrect. Vérifiez !");

// "Modifier le mot de passe...": a password with a character that the file cannot hold is refused with its
// reason, and the file keeps the one it had; one the file holds is saved, and the same keys open the file
// again.
TEST_F(FicheAppProtection, MotDePasseModifieEnregistrePuisRetape)
{
    PreparerInfos();
    Infos.MotDePasse = QStringLiteral("ANCIEN");
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    RepondreMotDePasse(QStringLiteral("ancien"));
    OuvrirInfos();

    bool accepte = true;
    RepondreMotDePasse(QString::fromUtf16(u"clé;Ωx"), &accepte);
    fiche->mnuModifierMotDePasse->trigger();
    EXPECT_FALSE(accepte);
    EXPECT_EQ(reponses.TextesMessages(),
              QStringList{QString::fromUtf16(u"Le mot de passe contient un caractère qui ne peut pas être "
                                             u"enregistré dans le fichier. Vérifiez !")});
    EXPECT_EQ(Infos.MotDePasse, QStringLiteral("ANCIEN"));
    EXPECT_FALSE(Infos.Modifier);

    RepondreMotDePasse(QString::fromUtf16(u"clé;x"), &accepte);
    fiche->mnuModifierMotDePasse->trigger();
    EXPECT_TRUE(accepte);
    EXPECT_EQ(Infos.MotDePasse, QString::fromUtf16(u"CLÉ;X"));
    fiche->mnuEnregistrerFichier->trigger();
    EXPECT_FALSE(Infos.Modifier);
    EXPECT_EQ(Relire().MotDePasse, QString::fromUtf16(u"CLÉ;X"));
    fiche->mnuFermerFichierClick();
    ASSERT_TRUE(fiche->PageAccueilAffichee());

    RepondreMotDePasse(QString::fromUtf16(u"clé;x"), &accepte);
    EXPECT_TRUE(Ouvrir(chemin));
    EXPECT_TRUE(accepte);
    EXPECT_EQ(Infos.TabVornelle.size(), 1);
    EXPECT_EQ(reponses.TextesMessages().size(), 1);
}

// A file saved before such passwords were refused holds "?" where "Ω" was typed: the keys typed then, or
// "?" in its place, open it; another password does not.
TEST_F(FicheAppProtection, FichierEnregistreAvantLeRefusSOuvreAvecLesMemesTouches)
{
    PreparerInfos();
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    // What the window stored then: the typed text, which the file writes with "?" for "Ω".
    Infos.MotDePasse = QString::fromUtf16(u"CLÉ;ΩX");
    chemin = Chemin(QStringLiteral("Ancien.vrn"));
    {
        TFichierSaisie fichier;
        ASSERT_TRUE(fichier.EnregistrerFichierComplet(chemin, 0, true));
    }
    RazInfos();
    DefinirModification(false);
    ASSERT_EQ(Relire().MotDePasse, QString::fromUtf16(u"CLÉ;?X"));

    const struct
    {
        const char16_t* Tape;
        bool Ouvre;
    } cas[] = {{u"clé;Ωx", true}, {u"clé;?x", true}, {u"clé;x", false}};
    for (const auto& c : cas) {
        const QString tape = QString::fromUtf16(c.Tape);
        reponses.Vider();
        bool accepte = false;
        RepondreMotDePasse(tape, &accepte);
        EXPECT_EQ(Ouvrir(chemin), c.Ouvre) << tape.toStdString();
        EXPECT_EQ(accepte, c.Ouvre) << tape.toStdString();
        EXPECT_EQ(reponses.TextesMessages(), c.Ouvre ? QStringList() : QStringList{MotDePasseIncorrect})
            << tape.toStdString();
        if (c.Ouvre)
            Fermer();
    }
}

TEST_F(FicheAppProtection, CommandeDeLAccueilQuiEchoue)
{
    fiche->AssistantCreation = [](SmallInt&, QString&) -> bool { EchouerDisquePlein(); };
    const struct
    {
        const char* Nom;
        std::function<void()> Commande;
    } commandes[] = {
        {"bouton Créer", [&] { emit fiche->CreerNouveauFichier->OnClick(); }},
        {"menu Fichier", [&] { fiche->mnuCreerNouveauFichier->trigger(); }},
    };
    for (const auto& c : commandes) {
        VerifierUneBoite(c.Nom, c.Commande, MessageDisque);
        EXPECT_TRUE(fiche->PageAccueilAffichee()) << c.Nom;
    }
}

TEST_F(FicheAppProtection, CommandeDeLaSaisieQuiEchoue)
{
    PreparerInfos();
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    OuvrirInfos();
    fiche->DialogueMois = [](const QString&, SmallInt&, QString&) -> bool { EchouerDisquePlein(); };
    fiche->DialogueCalculatrice = [](Currency&, const auto&) -> bool { EchouerDisquePlein(); };
    const QString restaurant = g->Cells(ColTTC, g->StartRow());
    const struct
    {
        const char* Nom;
        std::function<void()> Commande;
    } commandes[] = {
        {"menu Ajouter un mois", [&] { fiche->mnuAjouterMois->trigger(); }},
        {"menu contextuel des mois", [&] { fiche->popAjouterMois->trigger(); }},
        {"bouton Calculatrice",
         [&] {
             g->SelectionnerCellules(ColTTC, g->StartRow(), ColTTC, g->StartRow());
             fiche->AfficherCalculatrice->click();
         }},
    };
    for (const auto& c : commandes) {
        VerifierUneBoite(c.Nom, c.Commande, MessageDisque);
        EXPECT_TRUE(!fiche->PageAccueilAffichee()) << c.Nom;
        EXPECT_EQ(Infos.TabVornelle.size(), 1) << c.Nom;
        EXPECT_EQ(g->Cells(ColTTC, g->StartRow()), restaurant) << c.Nom;
    }

    // The engine's own refusal: amounts that would take the month's total past the largest amount stop
    // with its French message rather than wrapping the total.
    fiche->DialogueCalculatrice = [](Currency& valeur, const auto&) {
        valeur = Currency::DepuisUnites(890000000000000);
        return true;
    };
    const qsizetype avant = reponses.Messages().size();
    for (int rang : {0, 1}) {
        g->SelectionnerCellules(ColTTC, g->StartRow() + rang, ColTTC, g->StartRow() + rang);
        EXPECT_NO_THROW(fiche->AfficherCalculatrice->click()) << rang;
    }
    EXPECT_FALSE(fiche->PageAccueilAffichee());
    ASSERT_EQ(reponses.Messages().size(), avant + 1);
    EXPECT_EQ(reponses.Messages().last().Texte,
              QString::fromUtf16(
                  u"Montant hors limites : le résultat dépasserait 922 337 203 685 477,5807 en valeur absolue."));
}
} // namespace
