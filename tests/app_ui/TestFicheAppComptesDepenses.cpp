// The main window's settings commands "Clients, fournisseurs, ..." and "Dépenses, I.K., ...": offered on
// the entry page, they open their dialogs; a confirmed dialog marks the file modified, a cancelled one
// changes nothing.

#include "AideFicheApp.h"
#include "AideParametres.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "ParamComptes.h"
#include "ParamDepenses.h"
#include "PersoEdit.h"

#include <QAction>

namespace
{
// Each command is run twice on a freshly opened file: once cancelled and once confirmed. The
// cancelled run must leave `Infos` exactly as the snapshot. The confirmed run must set the
// modified flag and enable the save button.
TEST_F(FicheAppTest, ClientsEtDepensesDepuisLeMenu)
{
    ASSERT_TRUE(fiche->OuvrirFichierInfos(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
    // Opening the "Paramètres" menu first sets the items' state, so the visibility and enabled
    // checks below see what a user would see.
    fiche->mnuParametresClick();
    ASSERT_TRUE(fiche->mnuAfficherListeComptes->isVisible());
    EXPECT_TRUE(fiche->mnuAfficherListeComptes->isEnabled());
    EXPECT_TRUE(fiche->mnuAfficherListeDepenses->isEnabled());
    ASSERT_FALSE(Infos.Modifier);
    // Snapshot compared after each cancel; it is refreshed after each confirm so the next
    // command's cancel is judged against the edited data.
    StructInfos avant = Infos;

    const struct
    {
        QAction* Commande;
        std::function<void()> Annuler;
        std::function<void()> Valider;
    } cas[] = {
        {fiche->mnuAfficherListeComptes,
         [] {
             // This runs from the zero-delay timer posted just before the trigger. It fires once
             // the dialog's own event loop is running, so the dialog is then the active modal
             // widget.
             auto* f = qobject_cast<TFicheParamComptes*>(QApplication::activeModalWidget());
             // A failed assertion here returns only from the lambda, not from the test.
             ASSERT_NE(f, nullptr);
             // A row is added before cancelling, so the cancel has a real change to throw away.
             f->AjouterLigne->click();
             f->Annuler->Click();
         },
         [] {
             auto* f = qobject_cast<TFicheParamComptes*>(QApplication::activeModalWidget());
             ASSERT_NE(f, nullptr);
             f->AjouterLigne->click();
             ASSERT_TRUE(SaisirCellule(*f->Tableau, 2, f->Tableau->EndRow(), QStringLiteral("Fabre")));
             f->Valider->Click();
         }},
        {fiche->mnuAfficherListeDepenses,
         [] {
             auto* f = qobject_cast<TFicheParamDepenses*>(QApplication::activeModalWidget());
             ASSERT_NE(f, nullptr);
             // A category is added so that the cancel discards an actual change.
             f->PopAjouterCategorie->trigger();
             f->Annuler->Click();
         },
         [] {
             auto* f = qobject_cast<TFicheParamDepenses*>(QApplication::activeModalWidget());
             ASSERT_NE(f, nullptr);
             f->LibelleIK->setText(QStringLiteral("Kilomètres"));
             f->Valider->Click();
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Commande->objectName().toStdString());
        // The answer must be posted before the trigger, because the trigger does not return until
        // the dialog closes.
        QTimer::singleShot(0, c.Annuler);
        c.Commande->trigger();
        EXPECT_FALSE(Infos.Modifier);
        EXPECT_FALSE(fiche->EnregistrerFichier->isEnabled());
        EXPECT_EQ(Infos, avant);

        QTimer::singleShot(0, c.Valider);
        c.Commande->trigger();
        EXPECT_TRUE(Infos.Modifier);
        EXPECT_TRUE(fiche->EnregistrerFichier->isEnabled());
        // Clears the flag so the next command's cancel starts from an unmodified file.
        DefinirModification(false);
        avant = Infos;
    }
    // Both confirmed edits outlast the loop: the account added in the first dialog and the mileage
    // label typed in the second.
    EXPECT_EQ(Infos.Comptes.TabListe.last().Nom, QStringLiteral("Fabre"));
    EXPECT_EQ(Infos.Depenses.LibelleIK, QStringLiteral("Kilomètres"));
    // Every dialog opened by the loop has been closed.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
} // namespace
