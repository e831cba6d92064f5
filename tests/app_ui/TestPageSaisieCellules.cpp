// The commands that open a dialog on behalf of a cell of the entry grid: the client search (F5), the
// new expense type offered while a typed expense is validated, the travel detail and the calculator
// (F7). Every change they make to the grid marks it modified, so that it reaches Infos.

#include "../ui/AideFrappeTableau.h"
#include "../ui/AideSourisTableau.h"
#include "AidePageSaisie.h"
#include "AideParametres.h"

#include "../ui/AideControles.h"
#include "AccessibiliteControles.h"
#include "AjoutDepense.h"
#include "ClavierTest.h"
#include "DelegueTableau.h"
#include "FlatBitBtn.h"
#include "Formatage.h"
#include "Nombres.h"
#include "PersoEdit.h"
#include "RechercheCompte.h"
#include "SaisieDetailDeplacement.h"
#include "ZoneCalculatrice.h"
#include "ZoneTexte.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace
{
/// Runs `commande` while `utilisateur` acts on the modal window of class TFiche once it is up.
template <class TFiche>
void AvecFiche(const std::function<void()>& commande, const std::function<void(TFiche&)>& utilisateur)
{
    ExecuterFiche<TFiche>(
        [&] {
            commande();
            return true;
        },
        utilisateur);
}

class PageSaisieCellules : public PageSaisieTest
{
protected:
    void OuvrirSeptembre()
    {
        PreparerInfos();
        Mois(8, QStringLiteral("2010"), LignesSeptembre());
        OuvrirInfos();
    }

    /// Makes the cell current and opens its editor with F2 sent to the grid; the widget that then has
    /// the keys (the text of an editor with a button), or null when no editor opened.
    QWidget* OuvrirEditeur(int col, int row)
    {
        g->setFocus();
        g->setCurrentIndex(g->Modele()->IndexCellule(col, row));
        ToucheClavier(g, Qt::Key_F2);
        QWidget* editeur = g->indexWidget(g->currentIndex());
        if (auto* bouton = qobject_cast<TEditeurBouton*>(editeur))
            return bouton->Edition();
        return editeur;
    }

    /// What the calculator showed: "Résultat", whether it was still open and the messages by then.
    struct TCalcul
    {
        QString Affiche;
        bool Ouverte = false;
        QStringList Messages;
    };
    /// F7 on the cell, `formule` typed key by key and Enter in the calculator, then a click on "Valider".
    TCalcul CalculerEtValider(int col, int row, const char* formule)
    {
        g->setFocus();
        g->SetRowEx(row);
        g->SetCol(col);
        TCalcul calcul;
        AvecFiche<TFicheZoneCalculatrice>(
            [&] { Touche(Qt::Key_F7); },
            [&](TFicheZoneCalculatrice& f) {
                f.FormuleCalcul->setFocus();
                f.FormuleCalcul->selectAll();
                FrapperTexte(f.FormuleCalcul, QString::fromUtf8(formule));
                ToucheClavier(f.FormuleCalcul, Qt::Key_Return);
                calcul = {f.Resultat->Caption(), f.isVisible(), reponses.TextesMessages()};
                Cliquer(f.Valider);
            });
        return calcul;
    }
};

TEST_F(PageSaisieCellules, UnMontantTapeDansUneAutreMonnaieEstConvertiUneFois)
{
    OuvrirSeptembre();
    Infos.MonnaieEuro = false;
    Infos.TauxConversionMonnaie = 1.5;
    const int restaurant = g->StartRow();
    ASSERT_EQ(g->Cells(ColTTC, restaurant), QStringLiteral("100,00"));
    struct Cas
    {
        const char* Nom;
        const char* Tape; ///< "" : opened and left without a key typed
        int Sortie;       ///< the key that leaves the editor
        const char* Attendu;
    };
    const Cas cas[] = {
        {"ouvert et quitté par Entrée", "", Qt::Key_Return, "100,00"},
        {"ouvert et quitté par Tab", "", Qt::Key_Tab, "100,00"},
        {"le texte de la cellule retapé", "100,00", Qt::Key_Return, "66,67"},
        {"le montant converti, ouvert et quitté", "", Qt::Key_Return, "66,67"},
        {"un autre montant", "100", Qt::Key_Return, "66,67"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QWidget* editeur = OuvrirEditeur(ColTTC, restaurant);
        ASSERT_NE(editeur, nullptr);
        FrapperTexte(editeur, QString::fromUtf8(c.Tape));
        ToucheClavier(editeur, c.Sortie);
        EXPECT_EQ(g->Cells(ColTTC, restaurant), QString::fromUtf8(c.Attendu));
    }
    // The VAT follows the euro amount.
    const StructInfosLigne* infos = LireInfosLigne(g->Modele(), restaurant);
    ASSERT_NE(infos, nullptr);
    EXPECT_EQ(g->Cells(ColTVA, restaurant),
              FormaterMontant(CalculerMontantTVA(Currency::DepuisDixMilliemes(666700), infos->TauxTVA)));
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

TEST_F(PageSaisieCellules, DateTapeeDansLaLigneEtEnregistree)
{
    // September 2010: the parking line is dated 15/09/2010. A date of another month or year stays on
    // the line of the month shown, as typed.
    struct Cas
    {
        const char* Tape;
        const char* Attendu; ///< "" : refused, the cell unchanged
    };
    const Cas cas[] = {
        {"12/04/2025", "12/04/2025"}, {"5/3/26", "05/03/2026"}, {"5/3", "05/03/2010"},
        {"15022026", "15/02/2026"},   {"30/02/2026", ""},       {"05/03/2026", "05/03/2026"},
    };
    OuvrirSeptembre();
    const int parking = g->StartRow() + 3;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Tape);
        const QString avant = QStringLiteral("15/09/2010");
        g->SetCells(ColDate, parking, avant);
        QWidget* editeur = OuvrirEditeur(ColDate, parking);
        ASSERT_NE(editeur, nullptr);
        FrapperTexte(editeur, QString::fromUtf8(c.Tape));
        ToucheClavier(editeur, Qt::Key_Return);
        if (*c.Attendu) {
            EXPECT_TRUE(reponses.Messages().isEmpty());
            EXPECT_EQ(g->Cells(ColDate, parking), QString::fromUtf8(c.Attendu));
        } else {
            EXPECT_EQ(reponses.TextesMessages(),
                      QStringList{QString::fromUtf8("La valeur saisie n'est pas valide. Vérifiez !")});
            ASSERT_TRUE(g->EditorMode());
            ToucheClavier(g->indexWidget(g->currentIndex()), Qt::Key_Escape);
            EXPECT_EQ(g->Cells(ColDate, parking), avant);
            reponses.Vider();
        }
        // A cell reopened starts from its own date: "5/3" takes its year.
        if (QString::fromUtf8(c.Tape) == QStringLiteral("12/04/2025")) {
            editeur = OuvrirEditeur(ColDate, parking);
            ASSERT_NE(editeur, nullptr);
            FrapperTexte(editeur, QStringLiteral("5/3"));
            ToucheClavier(editeur, Qt::Key_Return);
            EXPECT_EQ(g->Cells(ColDate, parking), QStringLiteral("05/03/2025"));
        }
    }
    fiche->EnregistrerFichier->click();
    const StructInfos relu = Relire();
    ASSERT_EQ(relu.TabVornelle.size(), 1);
    EXPECT_EQ(relu.TabVornelle[0].TabFrais[3].Date, QStringLiteral("05/03/2026"));
    EXPECT_EQ(relu.TabVornelle[0].TabFrais[3].Depense, QStringLiteral("Parking"));
}

TEST_F(PageSaisieCellules, BasSurLaDerniereLigneEnEditionAjouteUneLigne)
{
    struct Cas
    {
        const char* Nom;
        int Col;
        const char* Tape;
        const char* Attendu;
        bool LigneIK = false;  ///< the mileage line is moved to the end first
        bool Inactive = false; ///< the main window is not the active one
    };
    const Cas cas[] = {
        {"montant", ColTTC, "12,5", "12,50"},
        {"montant, fenêtre inactive", ColTTC, "12,5", "12,50", false, true},
        {"distance", ColNbKm, "150", "150", true},
        {"libellé", ColLibelle, "Parking gare", "Parking gare"},
        {"pièce", ColPiece, "7", "7"},
        {"commentaire", ColCommentaire, "note", "note"},
        {"date", ColDate, "20/9", "20/09/2010"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        OuvrirSeptembre();
        if (c.LigneIK) {
            g->SetRowEx(g->StartRow() + 2);
            ASSERT_TRUE(g->DeplacerLigneCourante(1));
        }
        const int derniere = g->EndRow();
        if (c.Inactive)
            QApplication::setActiveWindow(nullptr);
        QWidget* editeur = OuvrirEditeur(c.Col, derniere);
        ASSERT_NE(editeur, nullptr);
        FrapperTexte(editeur, QString::fromUtf8(c.Tape));
        reponses.AjouterReponse(IDYES);
        ToucheClavier(editeur, Qt::Key_Down);
        EXPECT_EQ(reponses.TextesMessages(), QStringList{QStringLiteral("Voulez-vous ajouter une nouvelle ligne ?")});
        EXPECT_EQ(g->Cells(c.Col, derniere), QString::fromUtf8(c.Attendu));
        ASSERT_EQ(g->EndRow(), derniere + 1);
        EXPECT_EQ(g->GetRowEx(), derniere + 1);
        EXPECT_EQ(g->Col(), ColDate);
        EXPECT_FALSE(g->EditorMode());
        Fermer();
        reponses.Vider();
    }
}

TEST_F(PageSaisieCellules, CtrlTabQuitteLaGrille)
{
    OuvrirSeptembre();
    const int parking = g->StartRow() + 3;
    const auto dansLaGrille = [&] {
        QWidget* focus = fiche->focusWidget();
        return focus == g || g->isAncestorOf(focus);
    };
    // From an open editor, the window not the active one: the amount is stored, the focus leaves.
    QApplication::setActiveWindow(nullptr);
    QWidget* editeur = OuvrirEditeur(ColTTC, parking);
    ASSERT_NE(editeur, nullptr);
    FrapperTexte(editeur, QStringLiteral("12"));
    ToucheClavier(editeur, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(g->EditorMode());
    EXPECT_FALSE(dansLaGrille());
    EXPECT_EQ(g->Cells(ColTTC, parking), QStringLiteral("12,00"));
    // From a cell, forwards and backwards.
    QApplication::setActiveWindow(fiche.get());
    for (const Qt::KeyboardModifiers modificateurs :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        g->setFocus();
        ASSERT_TRUE(dansLaGrille());
        ToucheClavier(g, modificateurs & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modificateurs);
        EXPECT_FALSE(dansLaGrille());
    }
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

TEST_F(PageSaisieCellules, BasDansUneListeChoisitDansLaListe)
{
    OuvrirSeptembre();
    const int derniere = g->EndRow();
    for (const int col : {ColCompte, ColDepense}) {
        SCOPED_TRACE(col);
        auto* liste = qobject_cast<QComboBox*>(OuvrirEditeur(col, derniere));
        ASSERT_NE(liste, nullptr);
        const int avant = liste->currentIndex();
        ToucheClavier(liste, Qt::Key_Down);
        ASSERT_TRUE(g->EditorMode());
        EXPECT_EQ(liste->currentIndex(), avant + 1);
        EXPECT_EQ(g->EndRow(), derniere);
        ToucheClavier(liste, Qt::Key_Escape);
    }
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

TEST_F(PageSaisieCellules, RechercheDeClientDansLaLigne)
{
    OuvrirSeptembre();
    const int parking = g->StartRow() + 3;
    g->SetRowEx(parking);
    g->SetCol(ColTTC);
    AvecFiche<TFicheRechercheCompte>([&] { fiche->mnuRechercherCompte->trigger(); },
                                     [](TFicheRechercheCompte& f) {
                                         f.Libelle->setText(QStringLiteral("Armor"));
                                         f.Tableau->SetRowEx(f.Tableau->StartRow());
                                         f.Selectionner->Click();
                                     });
    EXPECT_EQ(g->Col(), ColCompte);
    EXPECT_EQ(g->Cells(ColCompte, parking), QString::fromUtf8("Société Armor (ARM01)"));
    // Distance and amount stay; the new client and its address reach Infos with the next commit.
    EXPECT_EQ(g->Cells(ColTTC, parking), QStringLiteral("7,80"));
    EXPECT_TRUE(g->Modified() || MoisAffiche().TabFrais[3].Compte == g->Cells(ColCompte, parking));
    fiche->EnregistrerFichier->click();
    const StructSaisieFrais ligne = Relire().TabVornelle[0].TabFrais[3];
    EXPECT_EQ(ligne.Compte, QString::fromUtf8("Société Armor (ARM01)"));
    EXPECT_EQ(ligne.DestinationAdresse, QStringLiteral("2 quai Duguay-Trouin, 35400 Saint-Malo"));
    EXPECT_EQ(ligne.TTC, Currency::DepuisDixMilliemes(78000));

    // Cancelled: the row stays as it was.
    AvecFiche<TFicheRechercheCompte>([&] { fiche->RechercherCompte->click(); },
                                     [](TFicheRechercheCompte& f) { f.reject(); });
    EXPECT_EQ(g->Cells(ColCompte, parking), QString::fromUtf8("Société Armor (ARM01)"));
    EXPECT_FALSE(Infos.Modifier);
}

TEST_F(PageSaisieCellules, UneDepenseInconnueProposeUnNouveauType)
{
    PreparerInfos();
    Infos.Application.AjoutNouvelleDepense = true;
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    OuvrirInfos();
    const int row = g->StartRow() + 3;

    // Cancelled: the offer is refused and the cell emptied.
    AvecFiche<TFicheAjoutDepense>(
        [&] {
            Taper(ColDepense, row, QStringLiteral("Navette"));
            g->HideInplaceEdit();
        },
        [](TFicheAjoutDepense& f) {
            EXPECT_EQ(f.Libelle->text(), QStringLiteral("Navette"));
            f.reject();
        });
    EXPECT_EQ(g->Cells(ColDepense, row), QString());

    // Confirmed: the label stands and the column's list holds it.
    AvecFiche<TFicheAjoutDepense>(
        [&] {
            Taper(ColDepense, row, QStringLiteral("Navette"));
            g->HideInplaceEdit();
        },
        [](TFicheAjoutDepense& f) {
            f.ListeCategorie->setCurrentIndex(0);
            emit f.ListeCategorie->activated(0);
            f.Valider->Click();
        });
    EXPECT_EQ(g->Cells(ColDepense, row), QStringLiteral("Navette"));
    EXPECT_TRUE(g->Colonne(ColDepense).Liste.contains(QStringLiteral("Navette")));
    EXPECT_TRUE(Infos.Modifier);
    ValiderSaisieEnCours(true);
    EXPECT_EQ(MoisAffiche().TabFrais[3].Depense, QStringLiteral("Navette"));
}

TEST_F(PageSaisieCellules, DetailDuDeplacement)
{
    OuvrirSeptembre();
    const int ik = g->StartRow() + 2;
    QStringList recus;
    fiche->DialogueDetailDeplacement = [&](StructInfosLigne& ligne, Integer& distance, const QString& client) {
        recus << QStringLiteral("%1 %2 %3").arg(ligne.Vehicule.Modele).arg(distance).arg(client);
        ligne.Vehicule.Modele = QStringLiteral("Voiture 5CV");
        ligne.Vehicule.TauxKm = 0.5;
        ligne.AllerRetour = true;
        distance = 284;
        return true;
    };
    // The button of the "Nb Km" editor: the distance the editor holds, the row's client.
    QString texte = QStringLiteral("150");
    g->OnEllipsClick(ColNbKm, ik, texte);
    EXPECT_EQ(recus, QStringList{QString::fromUtf8("Clio 150 Société Armor (ARM01)")});
    EXPECT_EQ(texte, QStringLiteral("284"));
    EXPECT_EQ(g->Cells(ColDepense, ik), QStringLiteral("IK (Voiture 5CV)"));
    EXPECT_EQ(g->Cells(ColNbKm, ik), QStringLiteral("284"));
    EXPECT_EQ(g->Cells(ColTTC, ik), QStringLiteral("142,00"));
    EXPECT_EQ(fiche->TotalFraisTTC->Caption(), QStringLiteral("292,30"));
    ValiderSaisieEnCours(true);
    const StructSaisieFrais& ligne = MoisAffiche().TabFrais[2];
    EXPECT_EQ(ligne.Vehicule.Modele, QStringLiteral("Voiture 5CV"));
    EXPECT_TRUE(ligne.AllerRetour);
    EXPECT_EQ(ligne.NbKm, 284);

    // Cancelled, or on another column: nothing.
    fiche->DialogueDetailDeplacement = [&](StructInfosLigne&, Integer&, const QString&) { return false; };
    texte = QStringLiteral("10");
    g->OnEllipsClick(ColNbKm, ik, texte);
    EXPECT_EQ(texte, QStringLiteral("10"));
    EXPECT_EQ(g->Cells(ColNbKm, ik), QStringLiteral("284"));
}

TEST_F(PageSaisieCellules, CalculatriceSurLesCellulesQuiLaPrennent)
{
    OuvrirSeptembre();
    QList<Currency> recus;
    fiche->DialogueCalculatrice = [&](Currency& valeur, const auto&) {
        recus << valeur;
        valeur = Currency::DepuisDixMilliemes(416667); // 125/3 to four decimals
        return true;
    };
    const struct
    {
        const char* Nom;
        int Col;
        int Row;
        bool Ouverte;
        const char* Texte;
    } cas[] = {
        {"TTC", ColTTC, 1, true, "41,67"},
        {"TVA d'une ligne IK", ColTVA, 3, false, ""},
        {"Libellé", ColLibelle, 1, false, "Libellé Restaurant"},
        {"Nb Km d'une ligne IK", ColNbKm, 3, true, "42"},
        {"Nb Km d'une autre ligne", ColNbKm, 4, false, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        recus.clear();
        g->SetRowEx(g->StartRow() + c.Row - 1);
        g->SetCol(c.Col);
        Touche(Qt::Key_F7);
        EXPECT_EQ(recus.size(), c.Ouverte ? 1 : 0);
        EXPECT_EQ(g->Cells(c.Col, g->StartRow() + c.Row - 1), QString::fromUtf8(c.Texte));
    }
    // The amount recomputed its VAT, the distance its allowance.
    EXPECT_EQ(g->Cells(ColTVA, g->StartRow()), QStringLiteral("2,17"));
    EXPECT_EQ(g->Cells(ColTTC, g->StartRow() + 2), QStringLiteral("17,01"));
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

TEST_F(PageSaisieCellules, LaCalculatriceDonneSonResultatALaCellule)
{
    OuvrirSeptembre();
    const int parking = g->StartRow() + 3;
    g->SetRowEx(parking);
    g->SetCol(ColTTC);
    AvecFiche<TFicheZoneCalculatrice>([&] { fiche->AfficherCalculatrice->click(); },
                                      [](TFicheZoneCalculatrice& f) {
                                          EXPECT_EQ(f.FormuleCalcul->text(), QStringLiteral("7,8"));
                                          f.FormuleCalcul->setText(QStringLiteral("10+2,5*2"));
                                          f.CalculerResultat();
                                          f.Valider->Click();
                                      });
    EXPECT_EQ(g->Cells(ColTTC, parking), QStringLiteral("15,00"));
    EXPECT_EQ(g->Cells(ColTVA, parking), QStringLiteral("2,46"));
    // Escape: the cell stays.
    AvecFiche<TFicheZoneCalculatrice>([&] { Touche(Qt::Key_F7); }, [](TFicheZoneCalculatrice& f) { f.reject(); });
    EXPECT_EQ(g->Cells(ColTTC, parking), QStringLiteral("15,00"));
}

// F7 on an amount, a formula typed and Enter, then "Valider": the cell receives the amount that
// "Résultat" showed, halves rounded as shown, and the line and the month's total follow it.
TEST_F(PageSaisieCellules, LaCelluleRecoitLeMontantAfficheParLaCalculatrice)
{
    OuvrirSeptembre();
    const int parking = g->StartRow() + 3;
    const struct
    {
        const char* Formule;
        QString Affiche;
    } cas[] = {
        {"12,345", QStringLiteral("12,35")},
        {"0,125", QStringLiteral("0,13")},
        {"-0,125", QStringLiteral("-0,13")},
        {"10+2,5*2", QStringLiteral("15,00")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Formule);
        const QString affiche = CalculerEtValider(ColTTC, parking, c.Formule).Affiche;
        EXPECT_EQ(affiche, c.Affiche);
        EXPECT_EQ(g->Cells(ColTTC, parking), affiche);
        ValiderSaisieEnCours(true);
        EXPECT_EQ(MoisAffiche().TabFrais[3].TTC, ConvertirTexteEnMontant(affiche, Currency()));
        Currency total;
        for (const StructSaisieFrais& ligne : std::as_const(MoisAffiche().TabFrais))
            total += ligne.TTC;
        EXPECT_EQ(fiche->TotalFraisTTC->Caption(), FormaterMontant(total, false));
    }
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

// F7 on a distance or an amount, a formula typed and Enter, then a click on "Valider": "Résultat" shows
// what the cell will take (a whole distance, halves away from zero as amounts), and the cell gets exactly
// that, the line's amount following; a result that the cell or the totals cannot take is said while the
// calculator stays open, "Résultat" as it was, which is then all that "Valider" gives.
TEST_F(PageSaisieCellules, LaCelluleRecoitCeQueMontreLaCalculatriceOuLUtilisateurSaitPourquoiPas)
{
    OuvrirSeptembre();
    const QString incorrecte = QString::fromUtf8("La formule de calcul est incorrecte. Vérifiez la syntaxe !");
    const QString horsLimites =
        QString::fromUtf8("Montant hors limites : le résultat dépasserait 922 337 203 685 477,5807 en valeur absolue.");
    const QString tropGrandPourNbKm = QString::fromUtf8("Le résultat est trop grand pour la cellule « Nb Km » : elle "
                                                        "ne peut contenir qu'un nombre entier de -2 147 483 648 à "
                                                        "2 147 483 647.");
    const QString grand = FormaterMontant(Currency::DepuisUnites(910000000000000), false);
    const int train = g->StartRow() + 1, ik = g->StartRow() + 2, parking = g->StartRow() + 3;
    const struct
    {
        const char* Nom;
        int Col;
        int Row;
        const char* Formule;
        QString Affiche;
        QString Cellule;
        QString Message;
    } cas[] = {
        {"distance et demie", ColNbKm, ik, "12,5", QStringLiteral("13,00"), QStringLiteral("13"), {}},
        {"deux et demi", ColNbKm, ik, "2,5", QStringLiteral("3,00"), QStringLiteral("3"), {}},
        {"trois et demi", ColNbKm, ik, "3,5", QStringLiteral("4,00"), QStringLiteral("4"), {}},
        {"distance que la cellule ne tient pas", ColNbKm, ik, "3000000000", QStringLiteral("4,00"), QStringLiteral("4"),
         tropGrandPourNbKm},
        {"distance juste au-delà de la cellule", ColNbKm, ik, "2147483648", QStringLiteral("4,00"), QStringLiteral("4"),
         tropGrandPourNbKm},
        {"distance négative au-delà de la cellule", ColNbKm, ik, "-2147483649", QStringLiteral("4,00"),
         QStringLiteral("4"), tropGrandPourNbKm},
        {"résultat qui n'est pas un montant", ColTTC, parking, "999999999999999", QStringLiteral("7,80"),
         QStringLiteral("7,80"), horsLimites},
        {"formule incorrecte", ColTTC, parking, "2*(3", QStringLiteral("7,80"), QStringLiteral("7,80"), incorrecte},
        {"grand montant", ColTTC, parking, "910000000000000", grand, grand, {}},
        {"montant que les totaux ne peuvent additionner", ColTTC, train, "910000000000000", QStringLiteral("42,50"),
         QStringLiteral("42,50"), horsLimites},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        reponses.Vider();
        const TCalcul calcul = CalculerEtValider(c.Col, c.Row, c.Formule);
        EXPECT_TRUE(calcul.Ouverte);
        EXPECT_EQ(calcul.Messages, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        EXPECT_EQ(calcul.Affiche, c.Affiche);
        EXPECT_EQ(g->Cells(c.Col, c.Row), c.Cellule);
        if (c.Col == ColNbKm) {
            const Currency montant = CalculerMontantKm(ValeurEntierCellule(c.Cellule), 0.405);
            EXPECT_EQ(g->Cells(ColTTC, ik), FormaterMontant(montant, false));
        }
        Currency total;
        for (int r = g->StartRow(); r <= g->EndRow(); ++r)
            total += LireCelluleMontant(g->Modele(), ColTTC, r);
        EXPECT_EQ(fiche->TotalFraisTTC->Caption(), FormaterMontant(total, false));
    }
}

TEST_F(PageSaisieCellules, LeCollageSuitLesReglesDeSaisie)
{
    OuvrirSeptembre();
    const int row = g->StartRow() + 3;
    const auto coller = [&](int col, const QString& texte) {
        QGuiApplication::clipboard()->setText(texte);
        g->SelectionnerCellules(col, row, col, row);
        Touche(Qt::Key_V, Qt::ControlModifier);
    };
    coller(ColTTC, QStringLiteral("douze"));
    EXPECT_EQ(g->Cells(ColTTC, row), QStringLiteral("7,80"));
    coller(ColDate, QStringLiteral("31/02/2010"));
    EXPECT_EQ(g->Cells(ColDate, row), QStringLiteral("15/09/2010"));
    coller(ColTTC, QStringLiteral("12,5"));
    EXPECT_EQ(g->Cells(ColTTC, row), QStringLiteral("12,50"));
    EXPECT_EQ(g->Cells(ColTVA, row), QStringLiteral("2,05"));
    MoisAffiche().VerrouSaisie = true;
    coller(ColCommentaire, QStringLiteral("verrou"));
    EXPECT_EQ(g->Cells(ColCommentaire, row), QString());
}
// The grid's pop-up menu from the keyboard: the Menu key or Shift+F10 on a cell, or in its open editor
// (whose typed text is posted first), opens what a right click on that cell opens, under the cell, for its
// row, with the keyboard on its first item and the menu listed under the grid. Down and Enter run the
// next item on that row; Escape closes it and gives the keys back to the grid.
// A value refused in a cell, then the mouse: a click on another line, a right click on another line, the
// "…" of the distance. As with the keys: the refusal once, nothing else done (no menu, no travel detail,
// the cursor where it was), the editor open with the text and the keys.
TEST_F(PageSaisieCellules, UneValeurRefuseeArreteLaSouris)
{
    const QString refus = QString::fromUtf8("La valeur saisie n'est pas valide. Vérifiez !");
    const struct
    {
        const char* Nom;
        int Col;
        int Rang; ///< the row from the first data row
        const char* Tape;
        std::function<void(TTableauSaisie*)> Cliquer;
    } cas[] = {
        {"clic sur une autre ligne", ColTTC, 0, "1,2,3",
         [](TTableauSaisie* t) { CliquerCelluleFenetre(t, ColLibelle, t->StartRow() + 1); }},
        {"clic droit sur une autre ligne", ColTTC, 0, "1,2,3",
         [](TTableauSaisie* t) { CliquerCelluleFenetre(t, ColLibelle, t->StartRow() + 1, Qt::RightButton); }},
        {"clic droit sur une autre ligne, distance", ColNbKm, 2, "9999999999",
         [](TTableauSaisie* t) { CliquerCelluleFenetre(t, ColTTC, t->StartRow() + 3, Qt::RightButton); }},
        {"bouton … de la distance", ColNbKm, 2, "9999999999",
         [](TTableauSaisie* t) {
             auto* editeur = qobject_cast<TEditeurBouton*>(t->indexWidget(t->currentIndex()));
             ASSERT_NE(editeur, nullptr);
             CliquerDans(editeur->Bouton(), editeur->Bouton()->rect().center());
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        OuvrirSeptembre();
        int details = 0;
        fiche->DialogueDetailDeplacement = [&](StructInfosLigne&, Integer&, const QString&) {
            ++details;
            return false;
        };
        const int row = g->StartRow() + c.Rang;
        const QStringList avant = Colonne(c.Col);
        QPointer<QLineEdit> edition = TaperTouches(c.Col, row, QString::fromUtf8(c.Tape));
        ASSERT_NE(edition, nullptr);
        const QModelIndex index = g->currentIndex();
        reponses.Vider();

        c.Cliquer(g);

        EXPECT_EQ(reponses.TextesMessages(), QStringList{refus});
        EXPECT_FALSE(fiche->PopupClicDroit->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(details, 0);
        ASSERT_TRUE(g->EditorMode());
        EXPECT_EQ(g->currentIndex(), index);
        ASSERT_FALSE(edition.isNull());
        EXPECT_EQ(edition->text(), QString::fromUtf8(c.Tape));
        EXPECT_EQ(QApplication::focusWidget(), edition.data());
        EXPECT_EQ(Colonne(c.Col), avant);
        g->HideInplaceEdit();
        Fermer();
    }
}

TEST_F(PageSaisieCellules, MenuDeLaGrilleAuClavier)
{
    enum TRoute
    {
        Cellule,    ///< the key sent to the grid, its cell selected
        Editeur,    ///< the key sent to the open editor, after a text typed
        Plateforme, ///< the platform's keyboard menu event sent to the open editor's text
    };
    struct Cas
    {
        const char* Nom;
        TRoute Route;
        int Touche;
        Qt::KeyboardModifiers Modificateurs;
        int Col;
        int Rang; ///< the row from the first data row
        const char* Tape;
        const char* Attendu; ///< the cell once posted
        bool Inactive = false;
    };
    const Cas cas[] = {
        {"Menu, cellule", Cellule, Qt::Key_Menu, Qt::NoModifier, ColLibelle, 1, "", ""},
        {"Maj+F10, cellule, fenêtre inactive", Cellule, Qt::Key_F10, Qt::ShiftModifier, ColTTC, 3, "", "", true},
        {"Menu, montant", Editeur, Qt::Key_Menu, Qt::NoModifier, ColTTC, 3, "12", "12,00"},
        {"Maj+F10, libellé", Editeur, Qt::Key_F10, Qt::ShiftModifier, ColLibelle, 1, "Navette", "Navette"},
        {"Menu, distance", Editeur, Qt::Key_Menu, Qt::NoModifier, ColNbKm, 2, "150", "150"},
        {"Menu, dépense", Editeur, Qt::Key_Menu, Qt::NoModifier, ColDepense, 3, "", ""},
        {"plate-forme, montant", Plateforme, 0, Qt::NoModifier, ColTTC, 3, "12", "12,00"},
        {"plate-forme, distance", Plateforme, 0, Qt::NoModifier, ColNbKm, 2, "150", "150"},
        {"plate-forme, dépense", Plateforme, 0, Qt::NoModifier, ColDepense, 0, "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        OuvrirSeptembre();
        QApplication::setActiveWindow(c.Inactive ? nullptr : fiche.get());
        const int row = g->StartRow() + c.Rang;
        const int lignes = g->EndRow();
        QWidget* cible = g;
        if (c.Route == Cellule) {
            g->setFocus();
            g->setCurrentIndex(g->Modele()->IndexCellule(c.Col, row));
        } else {
            cible = OuvrirEditeur(c.Col, row);
            ASSERT_NE(cible, nullptr);
            FrapperTexte(cible, QString::fromUtf8(c.Tape));
        }
        const QString avant = g->Cells(c.Col, row);
        if (c.Route == Plateforme) {
            // What the window system sends for the Menu key, to the focused widget, at its text cursor.
            const QPoint curseur = cible->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            QContextMenuEvent demande(QContextMenuEvent::Keyboard, curseur, cible->mapToGlobal(curseur));
            QApplication::sendEvent(cible, &demande);
        } else {
            ToucheClavier(cible, c.Touche, c.Modificateurs);
        }
        QMenu* menu = fiche->PopupClicDroit;
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        EXPECT_EQ(OuvreurMenu(menu), g);
        EXPECT_EQ(menu->activeAction(), fiche->popInsererLigne);
        EXPECT_FALSE(g->EditorMode());
        EXPECT_EQ(g->Cells(c.Col, row), *c.Attendu ? QString::fromUtf8(c.Attendu) : avant);
        EXPECT_EQ(g->GetRowEx(), row);
        const QRect cellule = g->visualRect(g->currentIndex());
        EXPECT_EQ(menu->pos(), g->viewport()->mapToGlobal(cellule.bottomLeft() + QPoint(0, 1)));
        // Down then Enter: "Dupliquer la ligne", on that row.
        ToucheClavier(menu, Qt::Key_Down);
        EXPECT_EQ(menu->activeAction(), fiche->popToutDupliquer);
        ToucheClavier(menu, Qt::Key_Return);
        EXPECT_FALSE(menu->isVisible());
        ASSERT_EQ(g->EndRow(), lignes + 1);
        for (const int col : {ColDate, ColLibelle, ColTTC, ColNbKm})
            EXPECT_EQ(g->Cells(col, row + 1), g->Cells(col, row)) << col;
        // Escape closes it and the keys are the grid's again.
        g->setFocus();
        ToucheClavier(g, Qt::Key_Menu);
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        ToucheClavier(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(fiche->focusWidget(), g);
        // Without an active window Qt gives the keys back to no one; with it, to the grid.
        if (!c.Inactive) {
            EXPECT_EQ(QApplication::focusWidget(), g);
        }
        EXPECT_EQ(g->EndRow(), lignes + 1);
        EXPECT_TRUE(reponses.Messages().isEmpty());
        Fermer();
    }
}

// The travel detail from the keyboard: Alt+Down or F4 on a distance cell, or in its open editor, press the
// cell's "…" button as a click does: the dialog of that row opens with the distance the editor holds (the
// typed one), and what it gives back lands on that row. On a cell without a button the keys open nothing.
TEST_F(PageSaisieCellules, DetailDuDeplacementAuClavier)
{
    struct Cas
    {
        const char* Nom;
        bool Editeur; ///< the keys sent to the open editor, after the text typed; else to the grid
        int Touche;
        Qt::KeyboardModifiers Modificateurs;
        int Rang; ///< the row from the first data row
        const char* Tape;
        const char* Client;   ///< the client the dialog shows
        const char* Distance; ///< the distance the dialog shows
    };
    const Cas cas[] = {
        {"Alt+Bas, cellule", false, Qt::Key_Down, Qt::AltModifier, 2, "", "Société Armor (ARM01)", "142"},
        {"F4, cellule", false, Qt::Key_F4, Qt::NoModifier, 4, "", "Fabre", "30"},
        {"Alt+Bas, éditeur", true, Qt::Key_Down, Qt::AltModifier, 4, "75", "Fabre", "75"},
        {"F4, éditeur", true, Qt::Key_F4, Qt::NoModifier, 2, "150", "Société Armor (ARM01)", "150"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        PreparerInfos();
        ArrayStructSaisieFrais lignes = LignesSeptembre();
        lignes << LigneIK(QStringLiteral("20/09/2010"), QStringLiteral("Fabre"), 30);
        Mois(8, QStringLiteral("2010"), lignes);
        OuvrirInfos();
        const int row = g->StartRow() + c.Rang;
        QWidget* cible = g;
        if (c.Editeur) {
            cible = OuvrirEditeur(ColNbKm, row);
            ASSERT_NE(cible, nullptr);
            FrapperTexte(cible, QString::fromUtf8(c.Tape));
        } else {
            g->setFocus();
            g->setCurrentIndex(g->Modele()->IndexCellule(ColNbKm, row));
        }
        QString client;
        QString distance;
        AvecFiche<TFicheSaisieDetailDeplacement>([&] { ToucheClavier(cible, c.Touche, c.Modificateurs); },
                                                 [&](TFicheSaisieDetailDeplacement& f) {
                                                     client = f.FClient;
                                                     distance = f.NbKm->text();
                                                     f.NbKm->setText(QStringLiteral("284"));
                                                     f.BoutonValiderClick();
                                                 });
        EXPECT_EQ(client, QString::fromUtf8(c.Client));
        EXPECT_EQ(distance, QString::fromUtf8(c.Distance));
        // The distance chosen is the row's, in the editor if it is still open.
        if (g->EditorMode())
            ToucheClavier(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(g->EditorMode());
        EXPECT_EQ(g->Cells(ColNbKm, row), QStringLiteral("284"));
        ValiderSaisieEnCours(true);
        EXPECT_EQ(MoisAffiche().TabFrais[c.Rang].NbKm, 284);
        Fermer();
    }

    // Elsewhere the keys open no travel detail.
    OuvrirSeptembre();
    int ouvertures = 0;
    fiche->DialogueDetailDeplacement = [&](StructInfosLigne&, Integer&, const QString&) {
        ++ouvertures;
        return false;
    };
    for (const auto& [col, row] : {std::pair{ColLibelle, g->StartRow() + 2}, std::pair{ColTTC, g->StartRow()}}) {
        SCOPED_TRACE(col);
        g->setFocus();
        g->setCurrentIndex(g->Modele()->IndexCellule(col, row));
        ToucheClavier(g, Qt::Key_F4);
        ToucheClavier(g, Qt::Key_Down, Qt::AltModifier);
        QWidget* editeur = OuvrirEditeur(col, row);
        ASSERT_NE(editeur, nullptr);
        ToucheClavier(editeur, Qt::Key_F4);
        ToucheClavier(editeur, Qt::Key_Escape);
    }
    EXPECT_EQ(ouvertures, 0);
}

// A screen reader announces the open editor of every column by the column's title, never by nothing or
// by the cell's value.
TEST_F(PageSaisieCellules, EditeursNommesParLeurColonne)
{
    // The expense list to choose from, or with a new expense typed in it.
    for (const bool saisieLibre : {false, true}) {
        SCOPED_TRACE(saisieLibre);
        PreparerInfos();
        Infos.Application.AjoutNouvelleDepense = saisieLibre;
        Mois(8, QStringLiteral("2010"), LignesSeptembre());
        OuvrirInfos();
        QStringList titres;
        for (int col = g->FixedCols(); col < g->ColCount(); ++col) {
            const TEditeurCellule type = g->Colonne(col).Editeur;
            if (type == TEditeurCellule::Aucun || type == TEditeurCellule::CaseACocher || g->Colonne(col).Largeur <= 0)
                continue;
            // The restaurant, else the mileage line (whose distance takes typing, not its amount).
            int row = g->StartRow();
            if (!OuvrirEditeur(col, row) && !OuvrirEditeur(col, row += 2))
                continue;
            const QModelIndex index = g->Modele()->IndexCellule(col, row);
            const QString titre = g->model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
            SCOPED_TRACE(titre.toStdString());
            titres << titre;
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name), titre);
            QWidget* editeur = g->indexWidget(index);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(editeur)->text(QAccessible::Name), titre);
            ToucheClavier(focus, Qt::Key_Escape);
            EXPECT_FALSE(g->EditorMode());
        }
        for (const char* attendu : {"Date", "Libellé", "Dépense", "TTC", "Nb Km"})
            EXPECT_TRUE(titres.contains(QString::fromUtf8(attendu)))
                << attendu << " " << titres.join(QLatin1Char('|')).toStdString();
        Fermer();
    }
}

// The expense list's drop-down shows its labels whole, the closed list keeping the column's width: a list
// to choose from, or one where a new expense may be typed.
TEST_F(PageSaisieCellules, ListeDesDepensesAssezLarge)
{
    for (const bool saisieLibre : {false, true}) {
        SCOPED_TRACE(saisieLibre);
        PreparerInfos();
        Infos.Application.AjoutNouvelleDepense = saisieLibre;
        Mois(8, QStringLiteral("2010"), LignesSeptembre());
        OuvrirInfos();
        QWidget* editeur = OuvrirEditeur(ColDepense, g->StartRow());
        auto* combo = qobject_cast<QComboBox*>(g->indexWidget(g->currentIndex()));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->isEditable(), saisieLibre);
        const QRect cellule = g->visualRect(g->currentIndex());
        int plusLarge = 0;
        for (int i = 0; i < combo->count(); ++i)
            plusLarge = std::max(plusLarge, combo->view()->fontMetrics().horizontalAdvance(combo->itemText(i)));
        // The list holds a label wider than the column (the fault shows only then).
        ASSERT_GT(plusLarge, cellule.width());
        ToucheClavier(editeur, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(combo->view()->isVisible());
        EXPECT_GE(combo->view()->viewport()->width(), plusLarge);
        EXPECT_EQ(combo->width(), cellule.width());
        combo->hidePopup();
        ToucheClavier(editeur, Qt::Key_Escape);
        Fermer();
    }
}
// A click on the current cell followed by keys, as a user who clicks and types does, at once or 0,2 s
// later (Qt is still waiting to tell the click from a double click): the text goes into the clicked line,
// and Ctrl+S saves every other line as it was.
TEST_F(PageSaisieCellules, FrappeJusteApresUnClicDansLaLigneCliquee)
{
    ASSERT_GT(QApplication::doubleClickInterval(), 250); // 0,2 s falls inside the wait for a double click
    const QStringList dates{QStringLiteral("06/09/2010"), QStringLiteral("13/09/2010"), QStringLiteral("20/09/2010"),
                            QStringLiteral("27/09/2010")};
    const QStringList libelles{QStringLiteral("Repas Lyon"), QStringLiteral("Hotel Lyon"),
                               QStringLiteral("Repas Paris"), QStringLiteral("Taxi gare")};
    const TFrappeApresClic cas[] = {
        {"date, à la suite", ColDate, "28/09", "28/09/2010", 0},
        {"date, 0,2 s après", ColDate, "28/09", "28/09/2010", 200},
        {"libellé, à la suite", ColLibelle, "Taxi retour", "Taxi retour", 0},
        {"libellé, 0,2 s après", ColLibelle, "Taxi retour", "Taxi retour", 200},
    };
    for (const TFrappeApresClic& c : cas) {
        SCOPED_TRACE(c.Nom);
        PreparerInfos();
        ArrayStructSaisieFrais lignes;
        for (int i = 0; i < 4; ++i) {
            lignes << LigneFrais(dates[i], QStringLiteral("Fabre"), QStringLiteral("Restaurant"), 20.0 + i);
            lignes.last().Libelle = libelles[i];
        }
        Mois(8, QStringLiteral("2010"), lignes);
        OuvrirInfos();
        const int premiere = g->StartRow();
        g->setFocus();
        g->setCurrentIndex(g->Modele()->IndexCellule(c.Col, premiere));
        ASSERT_FALSE(g->EditorMode());

        CliquerPuisFrapper(g, c.Col, premiere, c.Pause, QString::fromUtf8(c.Tape));
        // Nothing opened later on another line either.
        EXPECT_FALSE(g->EditorMode());
        EXPECT_TRUE(reponses.Messages().isEmpty());
        FrapperToucheAuFocus(Qt::Key_S, Qt::ControlModifier);

        const auto attendu = [&](int col, int i) {
            const QStringList& avant = col == ColDate ? dates : libelles;
            return col == c.Col && i == 0 ? QString::fromUtf8(c.Attendu) : avant[i];
        };
        const ArrayStructSaisieFrais relues = Relire().TabVornelle[0].TabFrais;
        ASSERT_EQ(relues.size(), 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(g->Cells(ColDate, premiere + i), attendu(ColDate, i));
            EXPECT_EQ(g->Cells(ColLibelle, premiere + i), attendu(ColLibelle, i));
            EXPECT_EQ(relues[i].Date, attendu(ColDate, i));
            EXPECT_EQ(relues[i].Libelle, attendu(ColLibelle, i));
        }
        Fermer();
    }
}

// A key typed on a filled cell of a list that takes free text ("Client", "Analytique") replaces the cell's
// text, as in every other column: from the cell, or right after a click on it. Ctrl+S saves the typed
// texts alone.
TEST_F(PageSaisieCellules, UneFrappeRemplaceLeTexteDUneListe)
{
    const struct
    {
        int Col;
        const char* Tape;
    } cas[] = {{ColCompte, "Martin"}, {ColAnalytique, "B2"}};
    for (const bool clic : {false, true}) {
        SCOPED_TRACE(clic ? "après un clic" : "sur la cellule");
        PreparerInfos();
        Infos.Application.AffListeCompte = true;
        Infos.Application.AffAnalytique = true;
        Infos.Analytique = {QStringLiteral("A1"), QStringLiteral("B2")};
        ArrayStructSaisieFrais lignes;
        for (const char* date : {"06/09/2010", "13/09/2010"}) {
            lignes << LigneFrais(QString::fromUtf8(date), QStringLiteral("Durand"), QStringLiteral("Restaurant"), 20.0);
            lignes.last().Analytique = QStringLiteral("A1");
        }
        Mois(8, QStringLiteral("2010"), lignes);
        OuvrirInfos();
        const int premiere = g->StartRow();
        for (const auto& c : cas) {
            SCOPED_TRACE(c.Col);
            ASSERT_EQ(g->Colonne(c.Col).Editeur, TEditeurCellule::ComboEdit);
            g->setFocus();
            g->setCurrentIndex(g->Modele()->IndexCellule(c.Col, premiere));
            ASSERT_FALSE(g->EditorMode());
            if (clic) {
                CliquerPuisFrapper(g, c.Col, premiere, 0, QString::fromUtf8(c.Tape));
            } else {
                FrapperTexteAuFocus(QString::fromUtf8(c.Tape));
                FrapperToucheAuFocus(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                QCoreApplication::processEvents();
            }
            EXPECT_FALSE(g->EditorMode());
            EXPECT_EQ(g->Cells(c.Col, premiere), QString::fromUtf8(c.Tape));
        }
        EXPECT_TRUE(reponses.Messages().isEmpty());
        FrapperToucheAuFocus(Qt::Key_S, Qt::ControlModifier);
        const ArrayStructSaisieFrais relues = Relire().TabVornelle[0].TabFrais;
        ASSERT_EQ(relues.size(), 2);
        EXPECT_EQ(relues[0].Compte, QStringLiteral("Martin"));
        EXPECT_EQ(relues[0].Analytique, QStringLiteral("B2"));
        EXPECT_EQ(relues[1].Compte, QStringLiteral("Durand"));
        EXPECT_EQ(relues[1].Analytique, QStringLiteral("A1"));
        Fermer();
    }
}

// F4 and Alt+Down on a cell outside editing open its editor with what those keys open in it: the
// calendar of a date, the list of "Client", "Dépense" or "Analytique" while the column has one. On a
// locked month no cell opens: nothing shows and the cursor stays on its line.
TEST_F(PageSaisieCellules, F4EtAltBasOuvrentLeCalendrierOuLaListe)
{
    PreparerInfos();
    Infos.Application.AffListeCompte = true;
    Infos.Application.AffAnalytique = true;
    Infos.Analytique = {QStringLiteral("LYON"), QStringLiteral("PARIS")};
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    OuvrirInfos();
    const int ligne = g->StartRow();
    const struct
    {
        const char* Nom;
        int Touche;
        Qt::KeyboardModifiers Modificateurs;
    } touches[] = {{"F4", Qt::Key_F4, Qt::NoModifier}, {"Alt+Bas", Qt::Key_Down, Qt::AltModifier}};
    for (const bool verrou : {false, true}) {
        MoisAffiche().VerrouSaisie = verrou;
        for (const int col : {int(ColDate), int(ColCompte), int(ColDepense), int(ColAnalytique)}) {
            for (const auto& t : touches) {
                SCOPED_TRACE(QStringLiteral("%1, colonne %2, %3")
                                 .arg(verrou ? QStringLiteral("verrouillé") : QStringLiteral("ouvert"))
                                 .arg(col)
                                 .arg(QString::fromUtf8(t.Nom))
                                 .toStdString());
                g->setFocus();
                g->setCurrentIndex(g->Modele()->IndexCellule(col, ligne));
                FrapperToucheAuFocus(t.Touche, t.Modificateurs);
                QCoreApplication::processEvents(); // what opened shows
                EXPECT_EQ(g->GetRowEx(), ligne);
                EXPECT_EQ(g->Col(), col);
                if (verrou) {
                    EXPECT_FALSE(g->EditorMode());
                    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                    continue;
                }
                ASSERT_TRUE(g->EditorMode());
                QWidget* editeur = g->indexWidget(g->currentIndex());
                QWidget* surgissant = QApplication::activePopupWidget();
                ASSERT_NE(surgissant, nullptr);
                if (col == ColDate) {
                    ASSERT_NE(qobject_cast<TEditeurDate*>(editeur), nullptr);
                    EXPECT_NE(qobject_cast<QCalendarWidget*>(surgissant), nullptr);
                } else {
                    auto* liste = qobject_cast<QComboBox*>(editeur);
                    ASSERT_NE(liste, nullptr);
                    EXPECT_TRUE(liste->view()->isVisible());
                    EXPECT_TRUE(surgissant->isAncestorOf(liste->view()));
                }
                // Escape closes what opened, then the editor: the cell is as it was.
                const QString avant = g->Cells(col, ligne);
                FrapperToucheAuFocus(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                QCoreApplication::processEvents();
                ASSERT_TRUE(g->EditorMode());
                FrapperToucheAuFocus(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
                QCoreApplication::processEvents();
                EXPECT_FALSE(g->EditorMode());
                EXPECT_EQ(g->Cells(col, ligne), avant);
            }
        }
    }
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

} // namespace
