// The items of the windows' grids and lists reached through the accessibility layer, as voice and switch
// tools reach them: an item's action is a click on it. The commands of the entry grid that follow then work
// on the line the tool chose, and on it alone, down to the saved file; every grid of the program makes the
// item current as a click does; an item of an open drop-down list is chosen and the list closes.

#include "../app/FraisRecurentsFactices.h"
#include "../ui/AideControles.h"
#include "../ui/AideElementsAccessibles.h"
#include "../ui/AideFrappeTableau.h"
#include "AideFichesModales.h"
#include "AidePageSaisie.h"

#include "AccessibiliteControles.h"
#include "AssistantCreation.h"
#include "BaremeKm.h"
#include "ConsoliderFichiers.h"
#include "Fiches.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Formatage.h"
#include "FraisRecurents.h"
#include "GSPages.h"
#include "ParamComptes.h"
#include "ParamDepenses.h"
#include "RechercheCompte.h"
#include "ReglesFraisRecurents.h"
#include "ValeursSaisie.h"

#include <QAccessible>
#include <QComboBox>
#include <QTest>

#include <functional>
#include <memory>

namespace
{
/// A control's "Press" or "ShowMenu", as a tool runs it.
void Presser(QWidget* controle, const QString& action = QAccessibleActionInterface::pressAction())
{
    ASSERT_TRUE(ActionnerControle(controle, action)) << controle->objectName().toStdString();
}

/// Opens the drop-down list by its own action, then runs the action of its item `index`.
void ChoisirDansLaListe(QComboBox* liste, int index)
{
    Presser(liste, QAccessibleActionInterface::showMenuAction());
    ASSERT_TRUE(liste->view()->isVisible());
    ASSERT_TRUE(ActionnerElement(ElementAccessible(liste->view(), index, 0)));
}

/// Makes a window of class TFiche for the test, and gives its grid `grille`.
template <class TFiche>
std::function<std::unique_ptr<QWidget>(TTableauSaisie*&)> Fenetre(TTableauSaisie* TFiche::*grille)
{
    return [grille](TTableauSaisie*& t) -> std::unique_ptr<QWidget> {
        auto fiche = std::make_unique<TFiche>();
        t = (*fiche).*grille;
        return fiche;
    };
}

class AccessibiliteElements : public PageSaisieTest
{
protected:
    void SetUp() override
    {
        PageSaisieTest::SetUp();
        InstallerAccessibiliteControles();
    }

    /// September 2010, five lines told apart by their labels and amounts.
    void OuvrirSeptembre()
    {
        PreparerInfos();
        const QString armor = QString::fromUtf8("Société Armor (ARM01)");
        ArrayStructSaisieFrais lignes = {
            LigneFrais(QStringLiteral("01/09/2010"), armor, QStringLiteral("Restaurant"), 20.0, 1),
            LigneFrais(QStringLiteral("02/09/2010"), QStringLiteral("Fabre"), QStringLiteral("Parking"), 14.0, 2),
            LigneFrais(QStringLiteral("03/09/2010"), QStringLiteral("Fabre"), QStringLiteral("Train"), 42.5, 3),
            LigneFrais(QStringLiteral("04/09/2010"), armor, QStringLiteral("Parking"), 9.0, 4),
            LigneFrais(QStringLiteral("05/09/2010"), armor, QStringLiteral("Restaurant"), 7.8, 5),
        };
        const char* libelles[] = {"Déjeuner client", "Parking gare", "Trajet", "Taxi gare", "Café"};
        for (qsizetype i = 0; i < lignes.size(); ++i)
            lignes[i].Libelle = QString::fromUtf8(libelles[i]);
        Mois(8, QStringLiteral("2010"), lignes);
        OuvrirInfos();
        ActiverFenetre(fiche.get());
    }

    /// The grid row of the month's line `n` (from 1).
    int Ligne(int n) const { return g->StartRow() + n - 1; }

    /// The saved month's values of one field, line by line.
    QStringList Enregistres(const std::function<QString(const StructSaisieFrais&)>& champ) const
    {
        QStringList valeurs;
        const StructInfos relu = Relire();
        for (const StructSaisieFrais& l : relu.TabVornelle[0].TabFrais)
            valeurs << champ(l);
        return valeurs;
    }

    static QString Libelle(const StructSaisieFrais& l) { return l.Libelle; }
    static QString TTC(const StructSaisieFrais& l) { return FormaterMontant(l.TTC); }
};
} // namespace

// The cursor on one line, a tool's action on a cell of another line, then a command on the selection: the
// command works on the line the tool chose, and on it alone; the file saved then keeps the other lines as
// they were.
TEST_F(AccessibiliteElements, LesCommandesSuiventLaCelluleChoisieParUnOutil)
{
    const QString question = QString::fromUtf8("Etes-vous sûr de vouloir supprimer cette ligne ?");
    const struct
    {
        const char* Nom;
        int Colonne;
        int Curseur; ///< the month's line of the cursor
        int Choisie; ///< the month's line whose cell the tool acts on
        std::function<void(TFicheApp&)> Commande;
        QList<int> Reponses;
        QStringList Questions;
        std::function<QString(const StructSaisieFrais&)> Champ;
        QStringList Attendus; ///< the field, line by line, once saved
    } cas[] = {
        {"Ctrl+X",
         ColLibelle,
         1,
         4,
         [](TFicheApp&) { FrapperToucheAuFocus(Qt::Key_X, Qt::ControlModifier); },
         {},
         {},
         Libelle,
         Textes({"Déjeuner client", "Parking gare", "Trajet", "", "Café"})},
        {"Supprimer la ligne",
         ColLibelle,
         2,
         4,
         [](TFicheApp& f) { Presser(f.SupprimerLigne); },
         {IDYES},
         {question},
         Libelle,
         Textes({"Déjeuner client", "Parking gare", "Trajet", "Café"})},
        {"Recopier la saisie vers le bas",
         ColTTC,
         1,
         4,
         [](TFicheApp& f) { Presser(f.RecopierBas); },
         {},
         {},
         TTC,
         Textes({"20,00", "14,00", "42,50", "9,00", "9,00"})},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        OuvrirSeptembre();
        reponses.Vider();
        CliquerCellule(g, c.Colonne, Ligne(c.Curseur));
        ASSERT_EQ(g->GetRowEx(), Ligne(c.Curseur));

        ASSERT_TRUE(ActionnerElement(CelluleAccessible(g, c.Colonne, Ligne(c.Choisie))));
        EXPECT_EQ(g->GetRowEx(), Ligne(c.Choisie));
        EXPECT_EQ(g->Col(), c.Colonne);
        EXPECT_EQ(g->Selection(), QRect(c.Colonne, Ligne(c.Choisie), 1, 1));

        for (int r : c.Reponses)
            reponses.AjouterReponse(r);
        c.Commande(*fiche);
        EXPECT_EQ(reponses.TextesMessages(), c.Questions);
        FrapperToucheAuFocus(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(Infos.Modifier) << "saved";
        EXPECT_EQ(Enregistres(c.Champ).join(QStringLiteral(" | ")).toStdString(),
                  c.Attendus.join(QStringLiteral(" | ")).toStdString());
        Fermer();
    }
}

// "Client" on the entry grid, then a tool's action on the row of another client in "Recherche d'un client":
// that row is the one chosen, "Sélectionner" writes that client on the line, and the file saved keeps it.
TEST_F(AccessibiliteElements, LaRechercheDUnClientEcritLeClientChoisiParUnOutil)
{
    OuvrirSeptembre();
    CliquerCellule(g, ColLibelle, Ligne(1));
    ASSERT_EQ(g->Cells(ColCompte, Ligne(1)), QString::fromUtf8("Société Armor (ARM01)"));
    int ligneChoisie = -1;
    QuandModal<TFicheRechercheCompte>([&](TFicheRechercheCompte& f) {
        TTableauSaisie* t = f.Tableau;
        ASSERT_EQ(t->EndRow(), t->StartRow() + 1);
        ASSERT_EQ(t->Cells(1, t->StartRow() + 1), QStringLiteral("Fabre"));
        ASSERT_EQ(t->GetRowEx(), t->StartRow());
        EXPECT_TRUE(ActionnerElement(CelluleAccessible(t, 1, t->StartRow() + 1)));
        ligneChoisie = t->GetRowEx();
        Presser(f.Selectionner);
    });
    Presser(fiche->RechercherCompte);
    EXPECT_EQ(ligneChoisie, 2);
    EXPECT_EQ(g->Cells(ColCompte, Ligne(1)), QStringLiteral("Fabre"));
    ActiverFenetre(fiche.get());
    FrapperToucheAuFocus(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Infos.Modifier) << "saved";
    EXPECT_EQ(Enregistres([](const StructSaisieFrais& l) { return l.Compte; }).constFirst(), QStringLiteral("Fabre"));
    EXPECT_TRUE(reponses.TextesMessages().isEmpty()) << reponses.TextesMessages().join(QLatin1Char('\n')).toStdString();
}

// Every grid of the program: a tool's action on a cell of another row makes that cell current and the
// selection the one a click makes (the cell, or its row where the grid selects rows).
TEST_F(AccessibiliteElements, ToutesLesGrillesSuiventLaCelluleChoisie)
{
    const struct
    {
        const char* Nom;
        std::function<void()> Preparer; ///< the data the window shows
        std::function<std::unique_ptr<QWidget>(TTableauSaisie*&)> Ouvrir;
    } cas[] = {
        {"Liste des clients", [] {}, Fenetre(&TFicheParamComptes::Tableau)},
        {"Liste des dépenses", [] { ChargerDepensesParDefaut(Infos.Depenses); },
         Fenetre(&TFicheParamDepenses::Tableau)},
        {"Frais récurrents",
         [] {
             Infos.TabFraisRecurents = {LigneRecurente("Fabre", "Parking gare", "Parking", 12),
                                        LigneRecurente("", "Abonnement mobile", "Parking", 30),
                                        LigneRecurente("Fabre", "Revue mensuelle", "Parking", 8)};
         },
         Fenetre(&TFicheFraisRecurents::TableauFraisRecurents)},
        {"Barème kilométrique", [] {}, Fenetre(&TFicheBaremeKm::TableauVoiture)},
        {"Recherche d'un client", [] {}, Fenetre(&TFicheRechercheCompte::Tableau)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        PreparerInfos();
        Infos.Comptes.TabListe.append({QStringLiteral("C3"), QString::fromUtf8("Comète"), QString(),
                                       QStringLiteral("74400"), QStringLiteral("Chamonix"), 0});
        c.Preparer();
        TTableauSaisie* t = nullptr;
        const std::unique_ptr<QWidget> fenetre = c.Ouvrir(t);
        ASSERT_NE(t, nullptr);
        ActiverFenetre(fenetre.get());
        ASSERT_TRUE(t->isVisible());
        // The last columns shown: the first one may hold a tree's buttons, which a click presses.
        QList<int> colonnes;
        for (int col = t->ColCount() - 1; col >= t->FixedCols() && colonnes.size() < 2; --col)
            if (!t->ColonneMasquee(col))
                colonnes << col;
        ASSERT_EQ(colonnes.size(), 2);
        ASSERT_GE(t->EndRow(), t->StartRow() + 2);
        CliquerCellule(t, colonnes[0], t->StartRow());
        ASSERT_EQ(t->GetRowEx(), t->StartRow());

        const int ligne = t->StartRow() + 2;
        ASSERT_TRUE(ActionnerElement(CelluleAccessible(t, colonnes[1], ligne)));
        EXPECT_EQ(t->GetRowEx(), ligne);
        EXPECT_EQ(t->Col(), colonnes[1]);
        const QRect attendue = t->SelectionLigneEntiere()
                                   ? QRect(t->FixedCols(), ligne, t->ColCount() - t->FixedCols(), 1)
                                   : QRect(colonnes[1], ligne, 1, 1);
        EXPECT_EQ(t->Selection(), attendue);
        EXPECT_TRUE(reponses.TextesMessages().isEmpty())
            << reponses.TextesMessages().join(QLatin1Char('\n')).toStdString();
    }
}

// "Mois" of the consolidation and "Mois de début de la saisie" of the creation wizard, chosen by a tool
// among the items of their open list: the list takes the month and closes.
TEST_F(AccessibiliteElements, LesMoisSontChoisisDansLaListeOuverte)
{
    auto consolidation = CreerFiche<TFicheConsoliderFichiers>(ContexteAideConsolidation, true);
    ActiverFenetre(consolidation.get());
    ASSERT_EQ(consolidation->MoisConso->currentIndex(), -1);
    ChoisirDansLaListe(consolidation->MoisConso, 8);
    EXPECT_EQ(consolidation->MoisConso->currentIndex(), 8);
    EXPECT_EQ(LireSaisieIndex(consolidation->MoisConso), 8);
    EXPECT_FALSE(consolidation->MoisConso->view()->isVisible());
    consolidation.reset();

    fiche->show();
    QApplication::setActiveWindow(fiche.get());
    int choisi = -2;
    bool ouverte = true;
    QuandModal<TFicheAssistantCreation>([&](TFicheAssistantCreation& f) {
        f.Classeur->SetActivePage(f.PageParam);
        ActiverFenetre(&f);
        ChoisirDansLaListe(f.MoisDebut, 2);
        choisi = f.MoisDebut->currentIndex();
        ouverte = f.MoisDebut->view()->isVisible();
        f.done(2);
    });
    fiche->CreerNouveauFichier->click();
    EXPECT_EQ(choisi, 2);
    EXPECT_FALSE(ouverte);
}
