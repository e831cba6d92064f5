// Every control a user acts on is named on the accessibility layer by the label beside it (or its
// caption), never left unnamed nor named by the value it holds: the windows as a screen reader reads them.

#include "../ui/AideAccessibilite.h"
#include "AProposDe.h"
#include "AideFicheApp.h"
#include "AjoutDepense.h"
#include "AjoutMois.h"
#include "BaremeKilometrique.h"
#include "BaremeKm.h"
#include "ConsoliderFichiers.h"
#include "CumulsFrais.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "FraisRecurents.h"
#include "MiseAJourAutomatique.h"
#include "ModifFichierParam.h"
#include "MotDePasse.h"
#include "ParamAnalytique.h"
#include "ParamApplication.h"
#include "ParamComptes.h"
#include "ParamDepenses.h"
#include "RechercheCompte.h"
#include "SaisieDetailDeplacement.h"
#include "SelectParam.h"
#include "SelectPopup.h"
#include "TableauSaisie.h"
#include "ZoneCalculatrice.h"

#include <QAccessible>
#include <QDialog>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace
{
/// The controls of the window that a screen reader cannot name, one a line.
std::string ControlesSansNom(QWidget* fenetre)
{
    // Joins the names reported by ControlesMalNommes, one per line, so an empty list gives "" and
    // a failure prints each unnamed control on its own line.
    return ControlesMalNommes(fenetre).join(QLatin1Char('\n')).toStdString();
}

/// Runs the show routine `ouvrir`; its window, once shown, is looked at and then closed.
std::string ControlesSansNomFenetreModale(const std::function<void()>& ouvrir)
{
    // Kept if no visible modal dialog is ever seen, so a window that never opens fails with this
    // text instead of passing as "".
    std::string defauts = "aucune fenêtre modale";
    // It has no parent and deletes itself with deleteLater once it has looked at a dialog. An
    // interval of 0 makes it fire on every turn of the event loop, including the loop of the
    // dialog that ouvrir runs.
    auto* minuterie = new QTimer;
    minuterie->setInterval(0);
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, &defauts]() {
        auto* dialogue = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Until the dialog is the active modal widget and shown, the tick does nothing and waits
        // for the next one.
        if (!dialogue || !dialogue->isVisible())
            return;
        // It is stopped before anything else, so later ticks while the dialog closes do not look
        // at it a second time.
        minuterie->stop();
        minuterie->deleteLater();
        defauts = ControlesSansNom(dialogue);
        // 2 is neither QDialog::Accepted nor QDialog::Rejected, so exec ends without the window
        // accepting anything.
        dialogue->done(2);
    });
    minuterie->start();
    // This blocks until done(2) ends the dialog; the timer does its work inside the dialog's own
    // event loop.
    ouvrir();
    return defauts;
}

// The fixture adds nothing, so each test gets the window and helpers of FicheAppTest unchanged.
class AccessibiliteFenetres : public FicheAppTest
{
};
} // namespace

TEST_F(AccessibiliteFenetres, FenetrePrincipale)
{
    // The window must be shown before it is checked, so that the screen reader sees what a user
    // would see.
    fiche->show();
    EXPECT_EQ(ControlesSansNom(fiche.get()), "") << "page d'accueil";
    // The same window is checked again once a file has switched it from the home page to the entry
    // page.
    ASSERT_TRUE(Ouvrir(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
    EXPECT_EQ(ControlesSansNom(fiche.get()), "") << "page de saisie";
}

TEST_F(AccessibiliteFenetres, FenetresModales)
{
    ChargerBaremeKm();
    ASSERT_TRUE(Ouvrir(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
    // The show routines take these variables by reference through the [&] lambdas, so they must
    // outlive the loop below.
    StructInfosLigne ligne;
    Integer distance = 0;
    Currency valeur;
    ArrayStructSaisieFrais lignes;
    SmallInt mois = 0;
    TFichierParam param;
    TDateTime date = 0;
    bool verifier = true;
    qint32 rappel = 15;
    QString annee = QStringLiteral("2010"), libelle = QStringLiteral("Péage"), texte, adresse, mdp;
    const std::vector<std::pair<const char*, std::function<void()>>> fenetres = {
        {"Barème", [] { AfficherBaremeKm(0); }},
        {"Consolidation", [] { AfficherConsolidation(); }},
        {"Cumuls", [] { AfficherFicheCumulsFrais(); }},
        {"Frais récurrents", [&] { AfficherFraisRecurents(lignes); }},
        {"Mois", [&] { AfficherAjoutMois(QStringLiteral("Ajouter un mois"), mois, annee); }},
        {"Déplacement", [&] { AfficherDetailDeplacement(ligne, distance, QString()); }},
        {"Calculatrice", [&] { AfficherZoneCalculatrice(valeur); }},
        {"Options", [] { AfficherParamApplication(); }},
        {"Analytique", [] { AfficherParamAnalytique(); }},
        {"Comptes", [] { AfficherParamComptes(); }},
        {"Dépenses", [] { AfficherParamDepenses(); }},
        {"Nouvelle dépense", [&] { AfficherAjoutDepense(libelle); }},
        {"Recherche", [&] { AfficherRechercheCompte(texte, adresse); }},
        {"A propos", [] { AfficherAProposDe(); }},
        {"Mot de passe", [&] { DemanderMotDePasse(0, mdp, 0); }},
        {"Options de mise à jour", [] { AfficherOptionMiseAJourAutomatique(0); }},
        {"Mise à jour",
         [&] { AfficherMiseAJourAutomatique(QStringLiteral("Vornelle"), QString(), date, date, verifier, rappel, 0); }},
        {"Fichier de paramétrage", [&] { AfficherFichierParametrage(param); }},
        {"Choix des paramètres", [&] { ChoisirParametres(QStringLiteral("Importer"), QString(), param); }},
    };
    // Each window is checked on its own, and its name goes into any failure message.
    for (const auto& [nom, ouvrir] : fenetres)
        EXPECT_EQ(ControlesSansNomFenetreModale(ouvrir), "") << nom;
}

// The expense types' "Ajouter" menu, as a screen reader finds it: under its button while open, its item
// pressed there adds a category and its first expense.
TEST_F(AccessibiliteFenetres, MenuAjouterDesDepenses)
{
    ChargerDepensesParDefaut(Infos.Depenses);
    TFicheParamDepenses depenses;
    depenses.show();
    // Pressing the item must add exactly two rows: a category and its first expense.
    const int avant = depenses.Tableau->model()->rowCount();
    bool sousLeBouton = false;
    QStringList items;
    // Runs from the event loop while the click below is still opening the menu, so it sees the
    // menu open.
    QTimer::singleShot(0, [&]() {
        QAccessibleInterface* bouton = QAccessible::queryAccessibleInterface(depenses.AjouterLigne);
        // The open popup is looked for as the last accessible child of the button.
        QAccessibleInterface* menu = bouton->child(bouton->childCount() - 1);
        if (!menu || menu->role() != QAccessible::PopupMenu)
            return depenses.PopupAjouter->hide();
        sousLeBouton = menu->object() == depenses.PopupAjouter && menu->parent() == bouton;
        for (int i = 0; i < menu->childCount(); ++i)
            items << menu->child(i)->text(QAccessible::Name);
        // The first item is pressed through its accessibility action, as an assistive tool would
        // press it, not with the mouse.
        menu->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    depenses.AjouterLigne->click();
    EXPECT_TRUE(sousLeBouton);
    EXPECT_EQ(items, (QStringList{QString::fromUtf16(u"Catégorie"), QString::fromUtf16(u"Dépense")}));
    EXPECT_EQ(depenses.Tableau->model()->rowCount(), avant + 2);
    // Once the action is done, the menu must have closed by itself.
    EXPECT_FALSE(depenses.PopupAjouter->isVisible());
}
