/*
 * Tests that validating the input of a control sends it an exit notification and then two entry
 * notifications, optionally passing the exit up through each parent, while the focus stays where
 * it was. The fixture builds a window holding a group with two edits and gives the first edit the
 * focus. It attaches a TJournal to every widget so that each test can compare the exact order of
 * notifications. The tests also cover the no-op cases, exit and entry handlers, a grid cell being
 * edited when a question is asked, and the warning box that first focuses its control.
 */
#include "DialoguesFenetres.h"
#include "Fiches.h"
#include "ValidationSaisie.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{
// Writes "Nom:sortie" / "Nom:entree" for each notification an object receives.
class TJournal : public QObject
{
public:
    // Entries are appended in the order they arrive, and the tests compare the whole list, so both
    // the order and any duplicates matter.
    QStringList Lignes;

    void Suivre(QObject* objet) { objet->installEventFilter(this); }

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == EvenementSortieSaisie())
            Lignes.append(objet->objectName() + QStringLiteral(":sortie"));
        else if (evenement->type() == EvenementEntreeSaisie())
            Lignes.append(objet->objectName() + QStringLiteral(":entree"));
        // Returning false lets the event carry on to the object itself, so recording it never
        // stops the handlers registered with SurSortieSaisie or SurEntreeSaisie.
        return false;
    }
};

// A window "Fenetre" holding a group "Groupe" with two edits, shown and active.
class ValidationSaisie : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // This name is later expected as the title of the warning box in
        // AttentionDonneLeFocusAuControle.
        QApplication::setApplicationName(QStringLiteral("Vornelle"));
        InitialiserDialoguesFenetres(false);
    }

    void SetUp() override
    {
        FFenetre.setObjectName(QStringLiteral("Fenetre"));
        FGroupe = new QGroupBox(&FFenetre);
        FGroupe->setObjectName(QStringLiteral("Groupe"));
        FEdit = new QLineEdit(FGroupe);
        FEdit->setObjectName(QStringLiteral("Edit"));
        FAutre = new QLineEdit(FGroupe);
        FAutre->setObjectName(QStringLiteral("Autre"));
        auto* colonne = new QVBoxLayout(FGroupe);
        colonne->addWidget(FEdit);
        colonne->addWidget(FAutre);
        (new QVBoxLayout(&FFenetre))->addWidget(FGroupe);
        // All four levels are watched so that each expected list can show whether the exit reached
        // the group and the window.
        for (QObject* objet : {static_cast<QObject*>(&FFenetre), static_cast<QObject*>(FGroupe),
                               static_cast<QObject*>(FEdit), static_cast<QObject*>(FAutre)})
            FJournal.Suivre(objet);
        FFenetre.show();
        // The window is made active so that setFocus can actually land; processEvents then
        // delivers the pending events before the precondition is checked.
        QApplication::setActiveWindow(&FFenetre);
        FEdit->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), FEdit);
    }

    QWidget FFenetre;
    QGroupBox* FGroupe = nullptr;
    QLineEdit* FEdit = nullptr;
    QLineEdit* FAutre = nullptr;
    TJournal FJournal;
};
} // namespace

TEST_F(ValidationSaisie, SortieVersLesParentsPuisDeuxEntrees)
{
    // With true, the exit goes from the control outward (Edit, Groupe, Fenetre), followed by two
    // entries on the control alone.
    ValiderSaisieControle(FEdit, true);
    EXPECT_EQ(FJournal.Lignes, (QStringList{QStringLiteral("Edit:sortie"), QStringLiteral("Groupe:sortie"),
                                            QStringLiteral("Fenetre:sortie"), QStringLiteral("Edit:entree"),
                                            QStringLiteral("Edit:entree")}));
    EXPECT_EQ(QApplication::focusWidget(), FEdit); // the focus did not move
}

TEST_F(ValidationSaisie, SansLesParentsUneSortieEtUneEntree)
{
    ValiderSaisieControle(FEdit, false);
    EXPECT_EQ(FJournal.Lignes, (QStringList{QStringLiteral("Edit:sortie"), QStringLiteral("Edit:entree")}));
}

TEST_F(ValidationSaisie, RienPendantUnTraitementNiSansControle)
{
    // Between CommencerTraitement and TerminerTraitement both validation calls do nothing, and a
    // null control does nothing even outside that pair.
    CommencerTraitement(false);
    ValiderSaisieControle(FEdit, true);
    ValiderSaisieEnCours(true);
    TerminerTraitement(false);
    ValiderSaisieControle(nullptr, true);
    EXPECT_TRUE(FJournal.Lignes.isEmpty());
}

TEST_F(ValidationSaisie, LaValidationEnCoursViseLeControleActif)
{
    FAutre->setFocus();
    // Cleared after the focus change so that the list holds only what the validation sends.
    FJournal.Lignes.clear();
    // With no control given, the validation targets whichever widget has the focus, here Autre;
    // false keeps the parents out.
    ValiderSaisieEnCours(false);
    EXPECT_EQ(FJournal.Lignes, (QStringList{QStringLiteral("Autre:sortie"), QStringLiteral("Autre:entree")}));
}

TEST_F(ValidationSaisie, LeGestionnaireDeSortieVautPourLUtilisateurEtPourLaValidation)
{
    int sorties = 0;
    int entrees = 0;
    SurSortieSaisie(FEdit, [&] { ++sorties; });
    SurEntreeSaisie(FEdit, [&] { ++entrees; });
    // One validation counts as 1 exit and 2 entries.
    ValiderSaisieControle(FEdit, true);
    EXPECT_EQ(sorties, 1);
    EXPECT_EQ(entrees, 2);
    // Leaving the edit with Tab raises exits to 2, and coming back with the mouse raises entries
    // to 3, so the same handlers serve both the user and the validation.
    FAutre->setFocus(Qt::TabFocusReason); // the user leaves the edit
    EXPECT_EQ(sorties, 2);
    FEdit->setFocus(Qt::MouseFocusReason); // and comes back
    EXPECT_EQ(entrees, 3);
    // A focused control that is destroyed loses its focus without being left.
    delete FEdit;
    FEdit = nullptr;
    EXPECT_EQ(sorties, 2);
}

TEST_F(ValidationSaisie, QuestionPendantLaSaisieDUneCellule)
{
    auto* tableau = new QTableWidget(2, 2, FGroupe);
    tableau->setObjectName(QStringLiteral("Tableau"));
    FGroupe->layout()->addWidget(tableau);
    tableau->setItem(0, 0, new QTableWidgetItem(QStringLiteral("avant")));
    FJournal.Suivre(tableau);
    // The exit handler of the grid copies the cells into the data.
    QString donnee;
    int sorties = 0;
    SurSortieSaisie(tableau, [&] {
        donnee = tableau->item(0, 0)->text();
        ++sorties;
    });

    tableau->setFocus();
    tableau->setCurrentCell(0, 0);
    tableau->editItem(tableau->item(0, 0));
    auto* editeur = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editeur, nullptr);
    // Editing the cell moves the focus to an editor inside the grid, and that does not count as
    // leaving the grid.
    EXPECT_EQ(sorties, 0); // the focus went to the grid's own editor: the grid was not left
    editeur->setText(QStringLiteral("après"));
    FJournal.Lignes.clear();

    TReponsesDialogues reponses;
    QString donneeALaQuestion;
    // The callback records the data at the moment the box appears, which proves that the grid's
    // exit handler ran before the question was shown. The queued IDYES stands in for the user's
    // answer.
    reponses.AuMessage = [&](const TMessageAffiche&) { donneeALaQuestion = donnee; };
    reponses.AjouterReponse(IDYES);
    EXPECT_EQ(AfficherQuestion(QStringLiteral("Enregistrer les modifications ?"), true), IDYES);

    EXPECT_EQ(donneeALaQuestion, QStringLiteral("après"));
    EXPECT_EQ(sorties, 1);
    EXPECT_EQ(tableau->item(0, 0)->text(), QStringLiteral("après"));
    EXPECT_EQ(tableau->indexWidget(tableau->model()->index(0, 0)), nullptr); // editor closed
    // The question validated the grid together with its parents, just like ValiderSaisieControle
    // with true, and closed the cell editor while keeping the new text.
    EXPECT_EQ(FJournal.Lignes, (QStringList{QStringLiteral("Tableau:sortie"), QStringLiteral("Groupe:sortie"),
                                            QStringLiteral("Fenetre:sortie"), QStringLiteral("Tableau:entree"),
                                            QStringLiteral("Tableau:entree")}));
}

TEST_F(ValidationSaisie, AttentionDonneLeFocusAuControle)
{
    TReponsesDialogues reponses;
    QWidget* focusALaBoite = nullptr;
    // Records which widget holds the focus at the moment the box appears.
    reponses.AuMessage = [&](const TMessageAffiche&) { focusALaBoite = QApplication::focusWidget(); };
    AfficherAttentionControle(FAutre, QStringLiteral("Le montant est incorrect. Vérifiez !"));
    EXPECT_EQ(focusALaBoite, FAutre);
    ASSERT_EQ(reponses.Messages().size(), 1);
    EXPECT_EQ(reponses.Messages().first().Titre, QStringLiteral("Vornelle"));
    // The box is always a topmost warning whose title is the application name.
    EXPECT_EQ(reponses.Messages().first().Options, MB_ICONWARNING + MB_TOPMOST);

    FEdit->setEnabled(false); // cannot take the focus: the box comes all the same
    AfficherAttentionControle(FEdit, QStringLiteral("x"));
    // The disabled edit could not take the focus, so it stays on Autre, yet a second message is
    // still recorded.
    EXPECT_EQ(focusALaBoite, FAutre);
    EXPECT_EQ(reponses.Messages().size(), 2);
}
