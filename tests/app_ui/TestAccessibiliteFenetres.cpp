// Every control a user acts on is named on the accessibility layer by the label beside it (or its
// caption), never left unnamed nor named by the value it holds: the windows as a screen reader reads them.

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
bool AgiSurLui(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Slider:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

/// Whether the control's value is what the user typed or chose in it.
bool ValeurSaisie(QAccessible::Role role)
{
    return role == QAccessible::EditableText || role == QAccessible::ComboBox || role == QAccessible::SpinBox ||
           role == QAccessible::Slider;
}

/// Whether the object's children are its items or cells (named by their contents), not controls.
bool ContientDesElements(QAccessible::Role role)
{
    return role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree ||
           role == QAccessible::ComboBox || role == QAccessible::PopupMenu;
}

void Parcourir(QAccessibleInterface* i, QStringList& defauts, int profondeur = 0)
{
    if (!i || profondeur > 40 || i->state().invisible)
        return;
    const QAccessible::Role role = i->role();
    if (profondeur > 0 && AgiSurLui(role)) {
        const QString nom = i->text(QAccessible::Name).trimmed();
        const QString valeur = i->text(QAccessible::Value).trimmed();
        if (nom.isEmpty() || (ValeurSaisie(role) && nom == valeur))
            defauts << QStringLiteral("%1 « %2 » (valeur « %3 ») : %4")
                           .arg(QString::number(role, 16), nom, valeur,
                                i->object() ? i->object()->objectName() : QStringLiteral("?"));
    }
    if (profondeur > 0 && ContientDesElements(role))
        return;
    for (int k = 0; k < i->childCount(); ++k)
        Parcourir(i->child(k), defauts, profondeur + 1);
}

/// The controls of the window that a screen reader cannot name, one a line.
std::string ControlesSansNom(QWidget* fenetre)
{
    QStringList defauts;
    Parcourir(QAccessible::queryAccessibleInterface(fenetre), defauts);
    return defauts.join(QLatin1Char('\n')).toStdString();
}

/// Runs the show routine `ouvrir`; its window, once shown, is looked at and then closed.
std::string ControlesSansNomFenetreModale(const std::function<void()>& ouvrir)
{
    std::string defauts = "aucune fenêtre modale";
    auto* minuterie = new QTimer;
    minuterie->setInterval(0);
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, &defauts]() {
        auto* dialogue = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialogue || !dialogue->isVisible())
            return;
        minuterie->stop();
        minuterie->deleteLater();
        defauts = ControlesSansNom(dialogue);
        dialogue->done(2);
    });
    minuterie->start();
    ouvrir();
    return defauts;
}

class AccessibiliteFenetres : public FicheAppTest
{
};
} // namespace

TEST_F(AccessibiliteFenetres, FenetrePrincipale)
{
    fiche->show();
    EXPECT_EQ(ControlesSansNom(fiche.get()), "") << "page d'accueil";
    ASSERT_TRUE(Ouvrir(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
    EXPECT_EQ(ControlesSansNom(fiche.get()), "") << "page de saisie";
}

TEST_F(AccessibiliteFenetres, FenetresModales)
{
    ChargerBaremeKm();
    ASSERT_TRUE(Ouvrir(CreerFichierFrais(QStringLiteral("Martin.vrn"))));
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
    const int avant = depenses.Tableau->model()->rowCount();
    bool sousLeBouton = false;
    QStringList items;
    QTimer::singleShot(0, [&]() {
        QAccessibleInterface* bouton = QAccessible::queryAccessibleInterface(depenses.AjouterLigne);
        QAccessibleInterface* menu = bouton->child(bouton->childCount() - 1);
        if (!menu || menu->role() != QAccessible::PopupMenu)
            return depenses.PopupAjouter->hide();
        sousLeBouton = menu->object() == depenses.PopupAjouter && menu->parent() == bouton;
        for (int i = 0; i < menu->childCount(); ++i)
            items << menu->child(i)->text(QAccessible::Name);
        menu->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    depenses.AjouterLigne->click();
    EXPECT_TRUE(sousLeBouton);
    EXPECT_EQ(items, (QStringList{QString::fromUtf16(u"Catégorie"), QString::fromUtf16(u"Dépense")}));
    EXPECT_EQ(depenses.Tableau->model()->rowCount(), avant + 2);
    EXPECT_FALSE(depenses.PopupAjouter->isVisible());
}
