// The dialogs driven from the keyboard: Tab reads each window as the screen does, its toolbar first, and
// reaches every toolbar button; Space, Enter and Down press them. The accessibility layer lists the
// controls of each container in the order they show.

#include "ClavierTest.h"
#include "ConsoliderFichiers.h"
#include "CumulsFrais.h"
#include "FraisRecurents.h"
#include "Messages.h"
#include "ParamAnalytique.h"
#include "ParamApplication.h"
#include "ParamComptes.h"
#include "ParamDepenses.h"
#include "RechercheCompte.h"
#include "ReglesDepenses.h"
#include "SaisieDetailDeplacement.h"
#include "SelectParam.h"
#include "Support.h"
#include "TableauSaisie.h"

#include "AideFichesModales.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
/// A key pressed on the focused control and released where the focus then is, as the window system does.
void Taper(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
{
    QWidget* cible = QApplication::focusWidget();
    ASSERT_NE(cible, nullptr);
    ToucheRelacheeAuFocus(cible, touche, modificateurs);
    QCoreApplication::processEvents();
}

QString NomFocus()
{
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(aucun)");
}

/// The window shown and active, the focus on its control `nom`.
void Preparer(QDialog& fiche, const QString& nom)
{
    fiche.show();
    QApplication::setActiveWindow(&fiche);
    QCoreApplication::processEvents();
    auto* depart = fiche.findChild<QWidget*>(nom);
    ASSERT_NE(depart, nullptr) << nom.toStdString();
    depart->setFocus(Qt::TabFocusReason);
}

/// Tab from control to control (Ctrl+Tab out of a grid, whose Tab goes from cell to cell) until `fin`.
QStringList Parcours(const QString& fin, int maximum)
{
    QStringList noms;
    for (int i = 0; i < maximum && (noms.isEmpty() || noms.last() != fin); ++i) {
        const bool grille = qobject_cast<TTableauSaisie*>(QApplication::focusWidget()) != nullptr;
        Taper(Qt::Key_Tab, grille ? Qt::ControlModifier : Qt::NoModifier);
        noms << NomFocus();
    }
    return noms;
}

QStringList Noms(std::initializer_list<const char*> noms)
{
    QStringList liste;
    for (const char* n : noms)
        liste << QLatin1String(n);
    return liste;
}

/// Runs `action` with the popup menu that the coming key opens, from inside its loop, then closes it.
void DansLeMenu(const std::function<void(QMenu*)>& action)
{
    QTimer::singleShot(0, [action] {
        QTimer::singleShot(0, [action] {
            QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            action(menu);
            if (menu && menu->isVisible())
                menu->close();
        });
    });
}

class ClavierFenetres : public FichesParametresTest
{
};

// Each window, from its first control, reads with Tab as on screen: the toolbar from the left, the list
// or grid under it, the fields below, then the bottom buttons; and back to the first control.
TEST_F(ClavierFenetres, TabulationSelonLEcran)
{
    Infos.Comptes.TabListe = {{QStringLiteral("C01"), QStringLiteral("Fabre"), {}, {}, QStringLiteral("LYON"), 12}};
    // A month shown, for the totals window.
    Infos.TabVornelle = {StructVornelle()};
    Infos.TabVornelle[0].AnneeSaisie = QStringLiteral("2011");
    Infos.NoteEnCours = 0;
    const struct
    {
        const char* Fenetre;
        std::function<std::unique_ptr<QDialog>()> Creer;
        QStringList Ordre;
        const char* Ouverture; // the control that has the focus when the window opens
    } cas[] = {
        {"Frais récurrents", [] { return std::make_unique<TFicheFraisRecurents>(); },
         Noms({"ViderListe", "SupprimerLigne", "DeplacerLigneHaut", "DeplacerLigneBas", "TableauFraisRecurents",
               "Ajouter", "Annuler"}),
         "TableauFraisRecurents"},
        {"Liste des comptes", [] { return std::make_unique<TFicheParamComptes>(); },
         Noms({"ViderTableau", "AjouterLigne", "InsererLigne", "SupprimerLigne", "Couper", "Copier", "Coller",
               "DeplacerLigneHaut", "DeplacerLigneBas", "ExporterSousExcel", "Tableau", "Valider", "Annuler"}),
         "Tableau"},
        {"Liste des dépenses", [] { return std::make_unique<TFicheParamDepenses>(); },
         Noms({"LibelleIK", "NoCompteIK", "ViderTableau", "AjouterLigne", "SupprimerLigne", "ToutDeplier",
               "ToutReplier", "ExporterSousExcel", "AfficherCompteTVA", "Tableau", "NoCompteTVADef",
               "NoCompteReglementCBPro", "NoCompteSoldeARegler", "ChargerParDefaut", "Valider", "Annuler"}),
         "LibelleIK"},
        {"Cumuls des frais", [] { return std::make_unique<TFicheCumulsFrais>(); },
         Noms({"ToutDeplier", "ToutReplier", "ExporterSousExcel", "Tableau"}), "Tableau"},
        {"Consolider les fichiers", [] { return std::make_unique<TFicheConsoliderFichiers>(); },
         Noms({"ViderListe", "AjouterFichiers", "SupprimerLigne", "MoisConso", "AnneeConso", "ListeFichier",
               "EditerFraisPDF", "ExporterFrais", "EnvoyerFraisParEmail"}),
         "MoisConso"},
        {"Analytique", [] { return std::make_unique<TFicheParamAnalytique>(); },
         Noms({"Couper", "Copier", "Coller", "Liste", "Valider", "Annuler"}), "Liste"},
        {"Recherche d'un client", [] { return std::make_unique<TFicheRechercheCompte>(); },
         Noms({"Libelle", "ListeChamp", "Tableau", "Selectionner", "Annuler"}), "Libelle"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Fenetre);
        std::unique_ptr<QDialog> fiche = c.Creer();
        // The toolbar first in the tab order does not take the focus from the control the window starts in.
        fiche->show();
        QApplication::setActiveWindow(fiche.get());
        QCoreApplication::processEvents();
        EXPECT_EQ(NomFocus(), QLatin1String(c.Ouverture));
        // The window with the focus on its second control (a toolbar button but in the search), to look at.
        Preparer(*fiche, c.Ordre.at(1));
        EXPECT_TRUE(fiche->grab().toImage().save(
            CheminApercu(QStringLiteral("Clavier-") + fiche->objectName() + QStringLiteral(".png"))));
        Preparer(*fiche, c.Ordre.first());
        ASSERT_EQ(NomFocus(), c.Ordre.first());
        const QStringList attendu = c.Ordre.mid(1) + QStringList{c.Ordre.first()};
        EXPECT_EQ(Parcours(c.Ordre.first(), int(c.Ordre.size()) + 4).join(QStringLiteral(" > ")).toStdString(),
                  attendu.join(QStringLiteral(" > ")).toStdString());
        for (QToolButton* bouton : fiche->findChildren<QToolButton*>()) {
            if (bouton->isVisible()) {
                EXPECT_TRUE(c.Ordre.contains(bouton->objectName())) << bouton->objectName().toStdString();
            }
        }
    }
}

// The toolbar's buttons are pressed from the keyboard: Space on "Ajouter" of the consolidation asks for
// the files, Enter on "Compte TVA" shows the column, Down on "Ajouter" of the expense types opens its
// menu on its first item, and the Menu key does too; a click does not take the focus from the grid.
TEST_F(ClavierFenetres, BoutonsDeLaBarreAuClavier)
{
    {
        TFicheConsoliderFichiers consolidation;
        Preparer(consolidation, QStringLiteral("ViderListe"));
        Taper(Qt::Key_Tab);
        ASSERT_EQ(NomFocus(), QStringLiteral("AjouterFichiers"));
        reponses.AjouterAnnulationFichier();
        Taper(Qt::Key_Space);
        EXPECT_EQ(reponses.DemandesFichiers().size(), 1);
        EXPECT_EQ(reponses.ReponsesRestantes(), 0);
    }

    TFicheParamDepenses depenses;
    Preparer(depenses, QStringLiteral("NoCompteIK"));
    for (int i = 0; i < 7 && NomFocus() != QStringLiteral("AfficherCompteTVA"); ++i)
        Taper(Qt::Key_Tab);
    ASSERT_EQ(NomFocus(), QStringLiteral("AfficherCompteTVA"));
    Taper(Qt::Key_Return);
    EXPECT_TRUE(depenses.AfficherCompteTVA->isChecked());
    EXPECT_FALSE(depenses.Tableau->isColumnHidden(ColCompteTVADepense));

    const struct
    {
        const char* Touche;
        int Code;
        Qt::KeyboardModifiers Modificateurs;
    } touches[] = {{"Bas", Qt::Key_Down, Qt::NoModifier},
                   {"Alt+Bas", Qt::Key_Down, Qt::AltModifier},
                   {"Menu", Qt::Key_Menu, Qt::NoModifier},
                   {"Espace", Qt::Key_Space, Qt::NoModifier}};
    for (const auto& t : touches) {
        SCOPED_TRACE(t.Touche);
        depenses.AjouterLigne->setFocus(Qt::TabFocusReason);
        QString ouvert;
        QString courant;
        DansLeMenu([&](QMenu* menu) {
            if (!menu)
                return;
            ouvert = menu->objectName();
            courant = menu->activeAction() ? menu->activeAction()->objectName() : QString();
        });
        Taper(t.Code, t.Modificateurs);
        EXPECT_EQ(ouvert, QStringLiteral("PopupAjouter"));
        EXPECT_EQ(courant, QStringLiteral("PopAjouterCategorie"));
        QCoreApplication::processEvents();
    }

    depenses.Tableau->setFocus(Qt::TabFocusReason);
    {
        const QPoint centre = depenses.ToutReplier->rect().center();
        QMouseEvent appui(QEvent::MouseButtonPress, centre, depenses.ToutReplier->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(depenses.ToutReplier, &appui);
        QMouseEvent relache(QEvent::MouseButtonRelease, centre, depenses.ToutReplier->mapToGlobal(centre),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(depenses.ToutReplier, &relache);
    }
    EXPECT_EQ(NomFocus(), QStringLiteral("Tableau"));
}

/// The controls of `interface`, and of every container under it, listed as they read on screen: none
/// wholly above the one listed before it, nor in the same row and wholly left of it.
void VerifierOrdreEnfants(QAccessibleInterface* interface, QStringList& fautes)
{
    QRect precedent;
    QString nomPrecedent;
    for (int i = 0; i < interface->childCount(); ++i) {
        QAccessibleInterface* enfant = interface->child(i);
        if (!enfant || enfant->state().invisible || !enfant->object() || !enfant->object()->isWidgetType())
            continue;
        const QRect r = enfant->rect();
        const QString nom = enfant->object()->objectName() + QLatin1Char('/') + enfant->text(QAccessible::Name);
        if (!precedent.isNull() && !r.isEmpty()) {
            const bool dessus = r.bottom() < precedent.top();
            const bool memeRangee = r.top() <= precedent.bottom() && precedent.top() <= r.bottom();
            if (dessus || (memeRangee && r.right() < precedent.left()))
                fautes << nom + QStringLiteral(" après ") + nomPrecedent;
        }
        if (!r.isEmpty()) {
            precedent = r;
            nomPrecedent = nom;
        }
        VerifierOrdreEnfants(enfant, fautes);
    }
}

// The accessibility layer lists each group's controls as the screen shows them: the options group by
// group, the choice of parameter sections, the vehicles of a journey ("Clio" before "Autre véhicule").
TEST_F(ClavierFenetres, OrdreDesEnfantsAccessibles)
{
    Infos.Vehicules[0].VehiculePersonnel = true;
    Infos.Vehicules[0].Modele = QStringLiteral("Clio");
    StructInfosLigne ligne;
    ligne.DepenseIK = true;
    const struct
    {
        const char* Fenetre;
        std::function<std::unique_ptr<QDialog>()> Creer;
    } cas[] = {
        {"Options de l'application", [] { return std::make_unique<TFicheParamApplication>(); }},
        {"Choix des paramètres", [this] { return std::make_unique<TFicheSelectParam>(param); }},
        {"Déplacement (IK)",
         [&ligne] {
             auto fiche = std::make_unique<TFicheSaisieDetailDeplacement>();
             fiche->AfficherDetail(ligne, 0, QString());
             return fiche;
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Fenetre);
        std::unique_ptr<QDialog> fiche = c.Creer();
        fiche->show();
        QCoreApplication::processEvents();
        QStringList fautes;
        VerifierOrdreEnfants(QAccessible::queryAccessibleInterface(fiche.get()), fautes);
        EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QStringLiteral("\n")).toStdString();
        // Stacked the other way round, the window paints the same: the order changed no overlap.
        const QImage affiche = fiche->grab().toImage();
        for (QWidget* w : fiche->findChildren<QWidget*>())
            w->lower();
        EXPECT_EQ(fiche->grab().toImage(), affiche);
    }
}
} // namespace
