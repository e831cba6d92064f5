// The commands that open a dialog on behalf of a cell of the entry grid: the client search (F5), the
// new expense type offered while a typed expense is validated, the travel detail and the calculator
// (F7). Every change they make to the grid marks it modified, so that it reaches Infos.

#include "AidePageSaisie.h"
#include "AideParametres.h"

#include "AjoutDepense.h"
#include "FlatBitBtn.h"
#include "PersoEdit.h"
#include "RechercheCompte.h"
#include "ZoneCalculatrice.h"
#include "ZoneTexte.h"

#include <QAction>
#include <QClipboard>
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
};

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
    fiche->DialogueCalculatrice = [&](Currency& valeur) {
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
} // namespace
