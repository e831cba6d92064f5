// The main window's menus run from the keyboard while a cell is being typed: after the command, whatever
// the answer to its question (or with Escape instead), the keyboard is back on the grid, as after a
// toolbar command: Alt+arrows change the month and typed keys go into the cell.

#include "AidePageSaisie.h"

#include "AideFichesModales.h"
#include "ParamApplication.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace
{
class MenusClavier : public PageSaisieTest
{
protected:
    /// September to December 2010, October shown, the window active.
    void OuvrirTroisMois()
    {
        PreparerInfos();
        Mois(8, QStringLiteral("2010"), LignesSeptembre());
        Mois(9, QStringLiteral("2010"),
             {LigneFrais(QStringLiteral("04/10/2010"), QString(), QStringLiteral("Taxi"), 12)});
        Mois(10, QStringLiteral("2010"),
             {LigneFrais(QStringLiteral("08/11/2010"), QString(), QStringLiteral("Bus"), 3)});
        Mois(11, QStringLiteral("2010"));
        OuvrirInfos(QStringLiteral("Martin.vrn"), 1);
        fiche->activateWindow();
        QApplication::setActiveWindow(fiche.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(fiche.get()));
    }

    /// A key as the keyboard sends it to the window: to its open menu, or to the control with the focus.
    void Cle(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
    {
        QTest::keyClick(fiche->windowHandle(), Qt::Key(touche), modificateurs);
        QCoreApplication::processEvents();
    }

    /// Down as many times as it takes from the first item of the open menu to `cible`.
    void Descendre(QMenu* menu, const QAction* cible)
    {
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        for (QAction* action : menu->actions()) {
            if (action == cible)
                return;
            if (action->isVisible() && !action->isSeparator() && action->isEnabled())
                Cle(Qt::Key_Down);
        }
        FAIL() << "no such item in the menu";
    }

    /// Alt+letter opens the menu, Down reaches the item, Right opens a sub-menu, Enter runs the item.
    void Commande(int lettre, QMenu* menu, const QList<QAction*>& articles)
    {
        Cle(lettre, Qt::AltModifier);
        for (qsizetype i = 0; i < articles.size(); ++i) {
            Descendre(menu, articles[i]);
            if (QMenu* sousMenu = articles[i]->menu()) {
                Cle(Qt::Key_Right);
                menu = sousMenu;
            }
        }
        Cle(Qt::Key_Return);
    }
};

TEST_F(MenusClavier, LeClavierRevientALaGrilleApresUneCommandeDeMenu)
{
    const struct
    {
        const char* Nom;
        std::function<void()> Preparer;
        std::function<void()> Executer;
        QStringList Messages; ///< the questions the command asks
        int MoisApres;        ///< the month shown after the command
        /// The cell's text once "x" is typed: a command closes the editor, Escape leaves it open as it was.
        const char* TexteCellule = "x";
    } cas[] = {
        {"Saisie, Supprimer le mois, Non", [this] { reponses.AjouterReponse(IDNO); },
         [this] { Commande(Qt::Key_S, fiche->mnuSaisie, {fiche->mnuSupprimerMois}); },
         Textes({"Etes-vous sûr de vouloir supprimer ce mois ?"}), 1},
        {"Saisie, Supprimer le mois, Oui", [this] { reponses.AjouterReponse(IDYES); },
         [this] { Commande(Qt::Key_S, fiche->mnuSaisie, {fiche->mnuSupprimerMois}); },
         Textes({"Etes-vous sûr de vouloir supprimer ce mois ?"}), 1},
        {"Saisie, Ajouter un nouveau mois, annulé",
         [this] { fiche->DialogueMois = [](const QString&, SmallInt&, QString&) { return false; }; },
         [this] { Commande(Qt::Key_S, fiche->mnuSaisie, {fiche->mnuAjouterMois}); },
         {},
         1},
        {"Saisie, Renommer le mois, annulé",
         [this] { fiche->DialogueMois = [](const QString&, SmallInt&, QString&) { return false; }; },
         [this] { Commande(Qt::Key_S, fiche->mnuSaisie, {fiche->mnuRenommerMois}); },
         {},
         1},
        {"Paramètres, Options de l'application, fenêtre fermée",
         [] { QuandModal<TFicheParamApplication>([](TFicheParamApplication& f) { f.reject(); }); },
         [this] {
             Commande(Qt::Key_P, fiche->mnuParametres, {fiche->mnuAfficherParamApp});
             // The window system gives the activation back to the window when the dialog closes.
             QApplication::setActiveWindow(fiche.get());
             QCoreApplication::processEvents();
         },
         {},
         1},
        {"Fichier, Fermer, Annuler",
         [this] {
             DefinirModification(true);
             reponses.AjouterReponse(IDCANCEL);
         },
         [this] { Commande(Qt::Key_F, fiche->mnuFichier, {fiche->mnuFermerFichier}); },
         Textes({"Voulez-vous enregistrer les modifications ?"}), 1},
        {"Fichier, Quitter, Annuler",
         [this] {
             DefinirModification(true);
             reponses.AjouterReponse(IDCANCEL);
         },
         [this] { Commande(Qt::Key_F, fiche->mnuFichier, {fiche->mnuQuitter}); },
         Textes({"Voulez-vous enregistrer les modifications ?"}), 1},
        {"Fichier, Quitter, Non et Non",
         [this] {
             reponses.AjouterReponse(IDNO);
             reponses.AjouterReponse(IDNO);
         },
         [this] { Commande(Qt::Key_F, fiche->mnuFichier, {fiche->mnuQuitter}); },
         Textes({"Voulez-vous enregistrer les modifications ?", "Etes-vous sûr de vouloir quitter l'application ?"}),
         1},
        {"Fichier, Enregistrer sous, annulé",
         [this] { reponses.AjouterAnnulationFichier(); },
         [this] { Commande(Qt::Key_F, fiche->mnuFichier, {fiche->mnuEnregistrerFichierSous}); },
         {},
         1},
        {"Paramètres, Fichier de paramétrage, Importer, annulé",
         [this] { reponses.AjouterAnnulationFichier(); },
         [this] {
             Commande(Qt::Key_P, fiche->mnuParametres,
                      {fiche->mnuFichierParametrage->menuAction(), fiche->mnuImporterFichierParametrage});
         },
         {},
         1},
        {"Saisie puis Echap, Echap",
         [] {},
         [this] {
             Cle(Qt::Key_S, Qt::AltModifier);
             Cle(Qt::Key_Escape);
             Cle(Qt::Key_Escape);
         },
         {},
         1,
         "Hotelx"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        if (!fiche->PageAccueilAffichee())
            Fermer();
        reponses.Vider();
        OuvrirTroisMois();
        // A label being typed, its editor open.
        QLineEdit* edition = TaperTouches(ColLibelle, g->StartRow(), QStringLiteral("Hotel"));
        ASSERT_NE(edition, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), edition);
        c.Preparer();
        c.Executer();
        EXPECT_EQ(reponses.TextesMessages(), c.Messages);
        EXPECT_EQ(reponses.ReponsesRestantes(), 0);
        ASSERT_FALSE(fiche->PageAccueilAffichee());
        ASSERT_TRUE(fiche->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_EQ(Infos.NoteEnCours, c.MoisApres);

        // The keyboard is on the grid, not on the menu bar.
        EXPECT_FALSE(fiche->menuBar()->hasFocus());
        EXPECT_EQ(fiche->menuBar()->activeAction(), nullptr);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == g || g->isAncestorOf(focus)))
            << (focus ? focus->metaObject()->className() : "no focus");
        // A typed key goes into the current cell.
        Cle(Qt::Key_X);
        EXPECT_TRUE(g->EditorMode());
        const QWidget* editeur = g->indexWidget(g->currentIndex());
        const auto* texte = editeur ? editeur->findChild<QLineEdit*>() : nullptr;
        if (!texte)
            texte = qobject_cast<const QLineEdit*>(editeur);
        EXPECT_EQ(texte ? texte->text() : QString(), QString::fromUtf8(c.TexteCellule));
        Cle(Qt::Key_Escape);
        // Alt+Right shows the next month.
        const int avant = Infos.NoteEnCours;
        Cle(Qt::Key_Right, Qt::AltModifier);
        EXPECT_EQ(Infos.NoteEnCours, avant + 1);
        DefinirModification(false);
    }
}
} // namespace

// A refused value typed in a cell, then a menu command by keyboard: the menu bar takes the keys without
// leaving the cell, so the refusal is said once, by the command, which does not run; Escape from the menus
// gives the keys back to the editor, its text unchanged.
TEST_F(MenusClavier, UneValeurRefuseeEstDiteUneFoisParLaCommandeDuMenu)
{
    const QString refus = QString::fromUtf8("La valeur saisie n'est pas valide. Vérifiez !");
    const QString tape = QStringLiteral("31/09");
    const struct
    {
        const char* Nom;
        std::function<void()> Executer;
        QStringList Messages;
    } cas[] = {
        {"Saisie, Supprimer le mois",
         [this] { Commande(Qt::Key_S, fiche->mnuSaisie, {fiche->mnuSupprimerMois}); },
         {refus}},
        {"Fichier, Enregistrer sous",
         [this] { Commande(Qt::Key_F, fiche->mnuFichier, {fiche->mnuEnregistrerFichierSous}); },
         {refus}},
        {"Paramètres, Options de l'application",
         [this] { Commande(Qt::Key_P, fiche->mnuParametres, {fiche->mnuAfficherParamApp}); },
         {refus}},
        {"Saisie puis Echap, Echap",
         [this] {
             Cle(Qt::Key_S, Qt::AltModifier);
             Cle(Qt::Key_Escape);
             Cle(Qt::Key_Escape);
         },
         {}},
    };
    QStringList inattendus;
    reponses.SurInattendu = [&inattendus](const QString& quoi) { inattendus << quoi; };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        if (!fiche->PageAccueilAffichee())
            Fermer();
        reponses.Vider();
        inattendus.clear();
        OuvrirTroisMois();
        const int ligne = g->StartRow();
        QLineEdit* edition = TaperTouches(ColDate, ligne, tape);
        ASSERT_NE(edition, nullptr);
        c.Executer();
        EXPECT_EQ(reponses.TextesMessages(), c.Messages);
        EXPECT_EQ(inattendus, QStringList());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_FALSE(fiche->PageAccueilAffichee());
        EXPECT_EQ(Infos.NoteEnCours, 1);
        EXPECT_EQ(Infos.TabVornelle.size(), 4);
        // The editor is open on the cell with the text typed, and has the keys.
        ASSERT_TRUE(g->EditorMode());
        EXPECT_EQ(g->GetRowEx(), ligne);
        EXPECT_EQ(g->Col(), ColDate);
        EXPECT_EQ(edition->text(), tape);
        EXPECT_EQ(QApplication::focusWidget(), edition);
        Cle(Qt::Key_Escape);
        EXPECT_FALSE(g->EditorMode());
    }
}
