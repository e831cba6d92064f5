// The main window's commands run through the guard: an error raised while one runs stops in one French
// error box, and the window goes on with its data as it was.

#include "AidePageSaisie.h"

#include "Erreurs.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Monnaie.h"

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
    fiche->DialogueCalculatrice = [](Currency&) -> bool { EchouerDisquePlein(); };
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
    fiche->DialogueCalculatrice = [](Currency& valeur) {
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
