// The entry page of the main window: a month shown in the grid and the totals panel, the rows copied
// back into Infos before totals, saves and outputs, the header sort, hidden columns, keys, the currency
// panel, and the commands refused on a locked month.

#include "AidePageSaisie.h"
#include "ClavierTest.h"

#include "CumulsFrais.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "Formatage.h"
#include "PersoEdit.h"
#include "PersoUrlLabel.h"
#include "ValeursSaisie.h"
#include "ValidationSaisie.h"
#include "ZoneTexte.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace
{
// Drives the entry page through its fixture and checks what it shows and writes back. Each test
// builds months in Infos with PreparerInfos and Mois, opens them with OuvrirInfos, then acts
// through buttons, menu actions, keys or the grid. It reads the result from the grid cells, the
// totals captions, the displayed month (MoisAffiche) and the saved file (Relire). Dialogs are
// answered through the reponses queue, which also records every message shown, so most tests end
// by checking which texts appeared. Verrouillee is the one message each line command must give on
// a locked month.
const QString Verrouillee = QString::fromUtf8("Impossible la saisie est verrouillée !");

class PageSaisie : public PageSaisieTest
{
protected:
    // Opens a file whose first month shown holds the four September lines. A second month holds
    // one 50,00 October line with the trailing flag set, which the 92,50 yearly re-invoiced total
    // below counts. Mois is called before OuvrirInfos, so the window loads both months at once.
    void OuvrirSeptembre()
    {
        PreparerInfos();
        Mois(8, QStringLiteral("2010"), LignesSeptembre());
        Mois(
            9, QStringLiteral("2010"),
            {LigneFrais(QStringLiteral("04/10/2010"), QStringLiteral("Fabre"), QStringLiteral("Taxi"), 50.0, 1, true)});
        OuvrirInfos();
    }
};

// Checks the September page right after opening: the grid columns, the cursor on the first date
// cell, nothing modified, and the totals panel.
TEST_F(PageSaisie, LeMoisEstMontreDansLaGrilleEtLesTotaux)
{
    OuvrirSeptembre();
    ASSERT_FALSE(fiche->PageAccueilAffichee());
    EXPECT_EQ(fiche->MoisEnCours->text(), QStringLiteral("Septembre 2010"));
    EXPECT_EQ(Colonne(ColIndex), Textes({"1", "2", "3", "4"}));
    EXPECT_EQ(Colonne(ColDepense), Textes({"Restaurant", "Train", "IK (Clio)", "Parking"}));
    EXPECT_EQ(Colonne(ColNbKm), Textes({"", "", "142", ""}));
    EXPECT_EQ(Colonne(ColTTC), Textes({"100,00", "42,50", "57,51", "7,80"}));
    EXPECT_EQ(Colonne(ColTVA), Textes({"5,21", "0,00", "", "1,28"}));
    EXPECT_EQ(Colonne(ColPiece), Textes({"1", "2", "", "3"}));
    // The hidden line number can differ from the row position. CompteurLigne 5 is one past the
    // four numbers already given, and it is where a new line's number comes from (see the add and
    // duplicate tests).
    EXPECT_EQ(g->LireIndexLigne(g->StartRow() + 3), 4);
    EXPECT_EQ(g->CompteurLigne, 5);
    EXPECT_EQ(g->Col(), ColDate);
    EXPECT_EQ(g->GetRowEx(), g->StartRow());
    EXPECT_FALSE(g->Modified());
    EXPECT_FALSE(Infos.Modifier);

    // The totals of the month and of the year (October counts in the year).
    EXPECT_EQ(fiche->TotalFraisTTC->Caption(), QStringLiteral("207,81"));
    EXPECT_EQ(fiche->AcompteRecu->text(), QStringLiteral("0,00"));
    EXPECT_EQ(fiche->TotalAPayer->Caption(), QStringLiteral("207,81"));
    EXPECT_EQ(fiche->TotalRegleCBPro->Caption(), QStringLiteral("0,00"));
    EXPECT_EQ(fiche->TotalNbKmMois->Caption(), QStringLiteral("142"));
    EXPECT_EQ(fiche->TotalFraisRefactMois->Caption(), QStringLiteral("42,50"));
    EXPECT_EQ(fiche->TotalFraisRefactAnnee->Caption(), QStringLiteral("92,50"));
    EXPECT_EQ(fiche->PartFraisRefactMois->Caption(), QStringLiteral("20%"));
    EXPECT_EQ(fiche->PartFraisRefactAnnee->Caption(), QStringLiteral("36%"));
    EXPECT_TRUE(fiche->AcompteRecu->isEnabled());
    EXPECT_FALSE(fiche->VerrouillerSaisie->isChecked());
    EXPECT_EQ(fiche->PanneauMois->text(), QStringLiteral("Septembre 2010"));

    // Hints: the trip of a mileage line, the VAT rate of a line that has one.
    const int ik = g->StartRow() + 2;
    // The mileage cell's hint joins the departure and destination addresses on two lines.
    EXPECT_EQ(
        g->Modele()->data(g->Modele()->IndexCellule(ColNbKm, ik), Qt::ToolTipRole).toString(),
        QStringLiteral("Départ : 1 rue du Port, 35000 Rennes\nDestination : 2 quai Duguay-Trouin, 35400 Saint-Malo"));
    EXPECT_EQ(g->Modele()->data(g->Modele()->IndexCellule(ColTVA, g->StartRow()), Qt::ToolTipRole).toString(),
              QStringLiteral("Taux de TVA = 5,50%"));
    // A line with 0,00 VAT gets no rate hint at all, not an empty rate.
    EXPECT_EQ(g->Modele()->data(g->Modele()->IndexCellule(ColTVA, g->StartRow() + 1), Qt::ToolTipRole).toString(),
              QString());
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

// Feeds text that Qt could read as markup or as mnemonics, and checks that it reaches the screen
// as typed.
TEST_F(PageSaisie, LesDonneesDuFichierSontMontreesTellesQuelles)
{
    PreparerInfos();
    Mois(8, QStringLiteral("2010 & 2011"), LignesSeptembre());
    OuvrirInfos();
    // A trip's address that looks like markup: the hint, drawn as a tool tip draws it, shows it as typed.
    const int ik = g->StartRow() + 2;
    StructInfosLigne* infos = LireInfosLigne(g->Modele(), ik);
    ASSERT_NE(infos, nullptr);
    infos->DestinationAdresse = QStringLiteral("<b>Quai</b> & <i>Cie</i>");
    const QString bulle = g->Modele()->data(g->Modele()->IndexCellule(ColNbKm, ik), Qt::ToolTipRole).toString();
    QTextDocument dessin;
    // Qt::mightBeRichText is the test Qt applies before drawing a tool tip as HTML, so this
    // renders the hint the way the tool tip would. Equal plain text proves the address tags were
    // not taken as formatting.
    if (Qt::mightBeRichText(bulle))
        dessin.setHtml(bulle);
    else
        dessin.setPlainText(bulle);
    EXPECT_EQ(dessin.toPlainText(),
              QStringLiteral("Départ : 1 rue du Port, 35000 Rennes\nDestination : <b>Quai</b> & <i>Cie</i>"));
    // An "&" of the year is a character of the month button, not a keyboard mnemonic.
    EXPECT_EQ(fiche->MoisEnCours->text(), QStringLiteral("Septembre 2010 && 2011"));
    EXPECT_EQ(fiche->PanneauMois->text(), QStringLiteral("Septembre 2010 & 2011"));
}

// Each case is a fresh file holding one month. With a single month, the month and year shares must
// be equal.
TEST_F(PageSaisie, PartRefactureeEnPourcentEntier)
{
    const struct
    {
        const char* Nom;
        ArrayStructSaisieFrais Lignes;
        const char* Total;
        const char* Part;
    } cas[] = {
        {"rien", {}, "0,00", "0%"},
        {"zéro", {LigneFrais(QStringLiteral("01/09/2010"), QString(), QStringLiteral("Taxi"), 0.0)}, "0,00", "0%"},
        {"un tiers",
         {LigneFrais(QStringLiteral("01/09/2010"), QString(), QStringLiteral("Taxi"), 66.67),
          LigneFrais(QStringLiteral("02/09/2010"), QString(), QStringLiteral("Train"), 33.33, 0, true)},
         "100,00",
         "33%"},
        {"tout",
         {LigneFrais(QStringLiteral("01/09/2010"), QString(), QStringLiteral("Taxi"), 12.0, 0, true)},
         "12,00",
         "100%"},
        // Amounts that nearly cancel out: a share too large to round is still shown.
        {"presque nul",
         {LigneFrais(QStringLiteral("01/09/2010"), QString(), QStringLiteral("Taxi"), 900000000000000.0, 0, true),
          LigneFrais(QStringLiteral("02/09/2010"), QString(), QStringLiteral("Taxi"), -899999999999999.5)},
         "0,50",
         "180000000000000000%"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Closes the previous case's file first. Each case also opens its own file name, so no
        // state or file carries over between cases.
        Fermer();
        PreparerInfos();
        Mois(8, QStringLiteral("2010"), c.Lignes);
        OuvrirInfos(QString::fromUtf8(c.Nom) + QStringLiteral(".vrn"));
        EXPECT_EQ(fiche->TotalFraisTTC->Caption(), QString::fromUtf8(c.Total));
        EXPECT_EQ(fiche->PartFraisRefactMois->Caption(), QString::fromUtf8(c.Part));
        EXPECT_EQ(fiche->PartFraisRefactAnnee->Caption(), QString::fromUtf8(c.Part));
    }
}

// Edits still open in a cell editor must reach Infos before a save and before the cumulative
// totals are built.
TEST_F(PageSaisie, LaSaisieAtteintInfosAvantEnregistrementEtSorties)
{
    OuvrirSeptembre();
    const int repas = g->StartRow();

    // Typed and still in its editor, then saved with Ctrl+S: the file has it.
    Taper(ColTTC, repas, QStringLiteral("120"));
    // The value is still in the in-place editor, not in the grid. The save must commit it first.
    ASSERT_TRUE(g->EditorMode());
    fiche->mnuEnregistrerFichier->trigger();
    EXPECT_FALSE(Infos.Modifier);
    StructInfos lu = Relire();
    ASSERT_EQ(lu.TabVornelle.size(), 2);
    // Worked numbers: the restaurant's VAT at 5,50% is recomputed from the new amount. 120 × 5,5 /
    // 105,5 ≈ 6,2559, stored rounded to cents as 6,2600 in ten-thousandths.
    EXPECT_EQ(lu.TabVornelle[0].TabFrais[0].TTC, Currency::DepuisUnites(120));
    EXPECT_EQ(lu.TabVornelle[0].TabFrais[0].TVA, Currency::DepuisDixMilliemes(62600));

    // Typed, then the cumulative totals window: it shows the new amount.
    Taper(ColTTC, repas, QStringLiteral("80"));
    Currency cumulRestaurant;
    // The cumulative totals window is modal, so click() below does not return while it is open.
    // The zero-delay timer runs inside that window's event loop: it reads the restaurant total,
    // then closes the window so the test can go on.
    QTimer::singleShot(0, [&] {
        for (const StructTcCumulDepense& cumul : std::as_const(InfosTc.TabCumul))
            if (cumul.Libelle == QStringLiteral("Restaurant"))
                cumulRestaurant = cumul.TotalCumul[0];
        if (QWidget* fenetre = QApplication::activeModalWidget())
            fenetre->close();
    });
    fiche->AfficherCumulsFrais->click();
    EXPECT_EQ(cumulRestaurant, Currency::DepuisUnites(80));
    EXPECT_EQ(MoisAffiche().TabFrais[0].TTC, Currency::DepuisUnites(80));
    // 207,81 − 100,00 + 80,00 = 187,81.
    EXPECT_EQ(fiche->TotalFraisTTC->Caption(), QStringLiteral("187,81"));
    EXPECT_TRUE(Infos.Modifier);
    EXPECT_TRUE(fiche->EnregistrerFichier->isEnabled());
}

// A header click sorts the rows and writes that order into Infos at once. It marks the file
// modified, so the saved file keeps the sorted order.
TEST_F(PageSaisie, LeTriParTitreEstLOrdreEnregistre)
{
    OuvrirSeptembre();
    ClicTitre(ColTTC);
    EXPECT_EQ(Colonne(ColTTC), Textes({"7,80", "42,50", "57,51", "100,00"}));
    // The index column still reads 1 to 4 after sorting. Each line's own Index is kept separately
    // and checked after the reload.
    EXPECT_EQ(Colonne(ColIndex), Textes({"1", "2", "3", "4"}));
    EXPECT_TRUE(Infos.Modifier);
    // The rows reached Infos in their new order at once.
    EXPECT_EQ(MoisAffiche().TabFrais[0].Depense, QStringLiteral("Parking"));
    fiche->EnregistrerFichier->click();
    const StructInfos lu = Relire();
    QStringList depenses;
    for (const StructSaisieFrais& l : lu.TabVornelle[0].TabFrais)
        depenses << l.Depense;
    // The file holds "IK" where the grid shows "IK (Clio)". The vehicle is kept in its own field,
    // and it has to follow its line through the sort.
    EXPECT_EQ(depenses, Textes({"Parking", "Train", "IK", "Restaurant"}));
    // Each line keeps its own hidden part and number.
    EXPECT_TRUE(lu.TabVornelle[0].TabFrais[2].DepenseIK);
    EXPECT_EQ(lu.TabVornelle[0].TabFrais[2].Index, 3);
    EXPECT_EQ(lu.TabVornelle[0].TabFrais[2].Vehicule.Modele, QStringLiteral("Clio"));

    // A second click sorts the other way; on a locked month the title sorts nothing.
    ClicTitre(ColTTC);
    EXPECT_EQ(Colonne(ColTTC).first(), QStringLiteral("100,00"));
    // Sets the lock straight on the month shown, without the lock button. A second header click
    // then must leave the descending order untouched and show no message.
    MoisAffiche().VerrouSaisie = true;
    ClicTitre(ColDate);
    EXPECT_EQ(Colonne(ColTTC).first(), QStringLiteral("100,00"));
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

// Columns hidden by the display options must still save the values they hold. Saving after an edit
// elsewhere must give back every line as loaded, with only the edited comment changed.
TEST_F(PageSaisie, LesColonnesMasqueesGardentLeursValeurs)
{
    PreparerInfos();
    Infos.Application.AffTVA = false;
    Infos.Application.AffPiece = false;
    Infos.Application.AffLibelle = false;
    Infos.Application.AffCBPro = false;
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    const ArrayStructSaisieFrais avant = Infos.TabVornelle[0].TabFrais;
    OuvrirInfos();
    for (int col : {ColLibelle, ColTVA, ColCBPro, ColPiece})
        EXPECT_TRUE(g->ColonneMasquee(col)) << col;
    for (int col : {ColDate, ColCompte, ColDepense, ColNbKm, ColTTC, ColRefacturation, ColAnalytique, ColCommentaire})
        EXPECT_FALSE(g->ColonneMasquee(col)) << col;
    // The card-payment total and its label hide together with the card-payment column. The mileage
    // total stays visible.
    EXPECT_TRUE(fiche->TotalRegleCBPro->isHidden());
    EXPECT_TRUE(fiche->LabelTotalRegleCBPro->isHidden());
    EXPECT_FALSE(fiche->TotalNbKmMois->isHidden());

    Taper(ColCommentaire, g->StartRow() + 1, QStringLiteral("Aller-retour"));
    fiche->mnuEnregistrerFichier->trigger();
    const ArrayStructSaisieFrais apres = Relire().TabVornelle[0].TabFrais;
    ASSERT_EQ(apres.size(), avant.size());
    for (qsizetype i = 0; i < avant.size(); ++i) {
        SCOPED_TRACE(i);
        StructSaisieFrais attendu = avant[i];
        if (i == 1)
            attendu.Commentaire = QStringLiteral("Aller-retour");
        EXPECT_EQ(apres[i], attendu);
    }
}

// Delete on a cell range empties those cells, keeps the rows, and recomputes the totals.
TEST_F(PageSaisie, SupprEffaceLesCellulesEtRecalcule)
{
    OuvrirSeptembre();
    const int train = g->StartRow() + 1;
    g->SelectionnerCellules(ColDepense, train, ColTTC, train);
    Touche(Qt::Key_Delete);
    // RowCount includes rows outside StartRow..EndRow. It is 5 both before and after the key.
    EXPECT_EQ(g->RowCount(), 5) << "Delete clears cells, not rows";
    EXPECT_EQ(g->Cells(ColDepense, train), QString());
    EXPECT_EQ(g->Cells(ColTTC, train), QString());
    // 207,81 − 42,50 for the cleared train amount = 165,31.
    EXPECT_EQ(fiche->TotalFraisTTC->Caption(), QStringLiteral("165,31"));
    EXPECT_TRUE(Infos.Modifier);
    // The line whose expense was cleared reaches Infos without its old hidden expense.
    const StructSaisieFrais ligne = MoisAffiche().TabFrais[1];
    EXPECT_EQ(ligne.Depense, QString());
    // The account is cleared too, although the selection ran only from ColDepense to ColTTC.
    EXPECT_EQ(ligne.NoCompte, QString());
    EXPECT_EQ(ligne.TTC, Currency());

    // On a locked month Delete clears nothing, without a word.
    MoisAffiche().VerrouSaisie = true;
    // Selects a whole row on the locked month. Neither the text cells nor the date may change, and
    // no message may appear.
    g->SelectionnerCellules(ColDate, g->StartRow(), ColCommentaire, g->StartRow());
    Touche(Qt::Key_Delete);
    EXPECT_EQ(g->Cells(ColDepense, g->StartRow()), QStringLiteral("Restaurant"));
    EXPECT_EQ(g->Cells(ColDate, g->StartRow()), QStringLiteral("02/09/2010"));
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

// Down on the last row asks before adding a line. On a locked month no question is asked and the
// row count stays 4.
TEST_F(PageSaisie, BasSurLaDerniereLigneProposeUneLigne)
{
    const QString question = QStringLiteral("Voulez-vous ajouter une nouvelle ligne ?");
    const struct
    {
        const char* Nom;
        bool Verrou;
        int Reponse; // 0: no question expected
        int Lignes;
    } cas[] = {
        {"oui", false, IDYES, 5},
        {"non", false, IDNO, 4},
        {"verrouillé", true, 0, 4},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Fermer();
        PreparerInfos();
        Mois(8, QStringLiteral("2010"), LignesSeptembre()).VerrouSaisie = c.Verrou;
        OuvrirInfos(QString::fromUtf8(c.Nom) + QStringLiteral(".vrn"));
        reponses.Vider();
        // Queues an answer only when a question is expected. Clearing the queue first means any
        // unexpected dialog shows up in TextesMessages.
        if (c.Reponse)
            reponses.AjouterReponse(c.Reponse);
        g->SetRowEx(g->EndRow());
        Touche(Qt::Key_Down);
        EXPECT_EQ(reponses.TextesMessages(), c.Reponse ? QStringList{question} : QStringList());
        EXPECT_EQ(g->EndRow() - g->StartRow() + 1, c.Lignes);
        if (c.Lignes == 5) {
            EXPECT_EQ(g->GetRowEx(), g->EndRow());
            EXPECT_EQ(g->Col(), ColDate);
            // The new line gets a preset date and the next line number, 5, taken from the counter
            // set on opening.
            EXPECT_EQ(g->Cells(ColDate, g->EndRow()), QStringLiteral("15/09/2010"));
            EXPECT_EQ(g->LireIndexLigne(g->EndRow()), 5);
        }
    }
}

// A locked month must refuse each line command with exactly one Verrouillee message. No value may
// change, no pop-up menu may stay open, and the file must stay unmodified.
TEST_F(PageSaisie, UnMoisVerrouilleRefuseLesCommandesDeLignes)
{
    PreparerInfos();
    Mois(8, QStringLiteral("2010"), LignesSeptembre()).VerrouSaisie = true;
    OuvrirInfos();
    EXPECT_TRUE(fiche->VerrouillerSaisie->isChecked());
    EXPECT_FALSE(fiche->AcompteRecu->isEnabled());
    EXPECT_FALSE(g->IsEditable(ColCommentaire, g->StartRow()));
    int appels = 0;
    // Both dialog replacements count their calls and return true, so a dialog reached on a locked
    // month would accept and also raise appels. The final check that appels is 0 proves neither
    // dialog opened.
    fiche->DialogueCalculatrice = [&](Currency&, const auto&) { return ++appels > 0; };
    fiche->DialogueRechercheCompte = [&](QString&) { return ++appels > 0; };
    g->SelectionnerCellules(ColTTC, g->StartRow(), ColTTC, g->StartRow());

    const struct
    {
        const char* Nom;
        std::function<void()> Commande;
    } commandes[] = {
        {"Frais", [&] { fiche->AjouterLigneFrais->click(); }},
        {"Insérer", [&] { fiche->InsererLigne->click(); }},
        {"Supprimer", [&] { fiche->SupprimerLigne->click(); }},
        {"Haut", [&] { fiche->DeplacerLigneHaut->click(); }},
        {"Bas", [&] { fiche->DeplacerLigneBas->click(); }},
        {"Recopier", [&] { fiche->RecopierBas->click(); }},
        {"Client", [&] { fiche->RechercherCompte->click(); }},
        {"F5", [&] { fiche->mnuRechercherCompte->trigger(); }},
        {"Dupliquer", [&] { fiche->DupliquerLigneTout->click(); }},
        {"Dupliquer partiellement", [&] { fiche->DupliquerLigne->click(); }},
        {"F9", [&] { Touche(Qt::Key_F9); }},
        {"Calculatrice", [&] { fiche->AfficherCalculatrice->click(); }},
        {"F7", [&] { Touche(Qt::Key_F7); }},
        {"Récurrent", [&] { fiche->AfficherRecurent->click(); }},
        {"Clic droit", [&] { fiche->TableauFraisRightClickCell(g->StartRow(), ColTTC, QPoint(10, 10)); }},
        {"Renommer", [&] { fiche->mnuRenommerMois->trigger(); }},
        {"Supprimer le mois", [&] { fiche->mnuSupprimerMois->trigger(); }},
    };
    const QStringList avant = Colonne(ColTTC);
    for (const auto& c : commandes) {
        SCOPED_TRACE(c.Nom);
        reponses.Vider();
        c.Commande();
        // Checked per command after emptying the queue, so a command that shows the message twice,
        // or none at all, fails on its own trace.
        EXPECT_EQ(reponses.TextesMessages(), QStringList{Verrouillee});
        EXPECT_EQ(Colonne(ColTTC), avant);
        EXPECT_FALSE(fiche->PopupClicDroit->isVisible());
    }
    EXPECT_EQ(appels, 0);
    EXPECT_FALSE(Infos.Modifier);
}

// A received advance is taken off the amount to pay: 207,81 − 50,00 = 157,81. It is stored on the
// month and marks the file modified.
TEST_F(PageSaisie, AcompteRecuEtSolde)
{
    OuvrirSeptembre();
    fiche->AcompteRecu->setFocus();
    // The field is validated once on its current text before it changes, and again after the new
    // text is set. Only the second call brings 50 into the month.
    ValiderSaisieControle(fiche->AcompteRecu, false);
    fiche->AcompteRecu->setText(QStringLiteral("50"));
    ValiderSaisieControle(fiche->AcompteRecu, false);
    EXPECT_EQ(MoisAffiche().AcompteRecu, Currency::DepuisUnites(50));
    EXPECT_EQ(fiche->TotalAPayer->Caption(), QStringLiteral("157,81"));
    EXPECT_TRUE(Infos.Modifier);
}

TEST_F(PageSaisie, MonnaieEtTauxDeConversion)
{
    OuvrirSeptembre();
    // The currency panel's width when only the euro button shows: that button's right edge plus 4
    // pixels.
    const auto largeurEuro = [&] { return fiche->MonnaieEuro->geometry().right() + 1 + 4; };
    EXPECT_TRUE(fiche->MonnaieEuro->isChecked());
    EXPECT_TRUE(fiche->TauxConversionMonnaie->isHidden());
    EXPECT_EQ(fiche->FondMonnaie->width(), largeurEuro());
    // The panel ends exactly where the help toolbar begins, so resizing the panel must move that
    // toolbar.
    EXPECT_EQ(fiche->FondMonnaie->geometry().right() + 1, fiche->BarreOutilAide2->x());

    // Another currency: the rate and the link show.
    fiche->MonnaieEuro->click();
    EXPECT_FALSE(Infos.MonnaieEuro);
    EXPECT_TRUE(Infos.Modifier);
    EXPECT_FALSE(fiche->TauxConversionMonnaie->isHidden());
    EXPECT_EQ(fiche->LabelTauxConversion->text(), QStringLiteral("Taux : 1€ ="));
    EXPECT_EQ(fiche->TauxConversionMonnaie->text(), QStringLiteral("1,000"));
    // With another currency the panel widens to the exchange link's right edge, plus the same
    // 4-pixel margin.
    EXPECT_EQ(fiche->FondMonnaie->width(), fiche->LienDevise->geometry().right() + 1 + 4);

    // A rate of 0 is refused where it is typed: the stored rate comes back.
    TPersoEdit* taux = fiche->TauxConversionMonnaie;
    taux->setFocus();
    // Same two-step validation as for the advance. Rate 0 is refused with one message, and both
    // Infos and the field go back to the stored 1,000.
    ValiderSaisieControle(taux, false);
    taux->setText(QStringLiteral("0"));
    ValiderSaisieControle(taux, false);
    EXPECT_EQ(reponses.TextesMessages(),
              QStringList{QString::fromUtf8("Le taux de conversion doit être supérieur à 0. Vérifiez !")});
    EXPECT_EQ(Infos.TauxConversionMonnaie, 1.0);
    EXPECT_EQ(LireSaisieTaux(taux), 1.0);

    taux->setText(QStringLiteral("1,5"));
    ValiderSaisieControle(taux, false);
    EXPECT_EQ(Infos.TauxConversionMonnaie, 1.5);
    // Still one message: the 1,5 rate is accepted without a new one.
    EXPECT_EQ(reponses.Messages().size(), 1);

    // An amount typed in the currency is stored in euros; the amounts already there stay.
    const int parking = g->StartRow() + 3;
    Taper(ColTTC, parking, QStringLiteral("100"));
    g->HideInplaceEdit();
    // Worked numbers: 100 in the currency / 1,5 = 66,666… stored as 66,67 euros. The VAT keeps the
    // line's earlier ratio (1,28 on 7,80) and becomes 10,93. Amounts already entered are not
    // converted again.
    EXPECT_EQ(g->Cells(ColTTC, parking), QStringLiteral("66,67"));
    EXPECT_EQ(g->Cells(ColTVA, parking), QStringLiteral("10,93"));
    EXPECT_EQ(g->Cells(ColTTC, g->StartRow()), QStringLiteral("100,00"));

    // Back in euros the panel shrinks to the button.
    fiche->MonnaieEuro->click();
    EXPECT_TRUE(Infos.MonnaieEuro);
    EXPECT_TRUE(fiche->TauxConversionMonnaie->isHidden());
    EXPECT_EQ(fiche->FondMonnaie->width(), largeurEuro());
}

// Line commands on the September page, each changing the grid and the line numbers.
TEST_F(PageSaisie, CommandesDeLignesEtMenuSurgissant)
{
    OuvrirSeptembre();
    const int train = g->StartRow() + 1;
    g->SetRowEx(train);
    // Whole duplicate from the pop-up menu: the source's voucher number, a new line number.
    fiche->popToutDupliquer->trigger();
    EXPECT_EQ(Colonne(ColDepense), Textes({"Restaurant", "Train", "Train", "IK (Clio)", "Parking"}));
    // The whole duplicate goes right below its source. It keeps the voucher number 2 but gets line
    // number 5 from the counter, and the total grows by 42,50 to 250,31.
    EXPECT_EQ(g->Cells(ColPiece, train + 1), QStringLiteral("2"));
    EXPECT_EQ(g->LireIndexLigne(train + 1), 5);
    EXPECT_EQ(fiche->TotalFraisTTC->Caption(), QStringLiteral("250,31"));
    // Partial duplicate with F9: client, label, re-invoice and analytic code only.
    g->SetRowEx(train);
    // F9 is the partial duplicate: account, re-invoicing and related fields are copied, while the
    // expense and voucher are left empty.
    Touche(Qt::Key_F9);
    EXPECT_EQ(g->Cells(ColCompte, train + 1), QStringLiteral("Fabre"));
    EXPECT_EQ(g->Cells(ColDepense, train + 1), QString());
    EXPECT_EQ(g->Cells(ColRefacturation, train + 1), QStringLiteral("Y"));
    EXPECT_EQ(g->Cells(ColPiece, train + 1), QString());
    // Moves, insertion and deletion.
    g->SetRowEx(g->EndRow());
    fiche->DeplacerLigneHaut->click();
    EXPECT_EQ(g->Cells(ColDepense, g->EndRow() - 1), QStringLiteral("Parking"));
    fiche->DeplacerLigneBas->click();
    EXPECT_EQ(g->Cells(ColDepense, g->EndRow()), QStringLiteral("Parking"));
    g->SetRowEx(g->StartRow());
    fiche->InsererLigne->click();
    EXPECT_EQ(g->Cells(ColDepense, g->StartRow() + 1), QStringLiteral("Restaurant"));
    EXPECT_EQ(g->Cells(ColDate, g->StartRow()), QStringLiteral("01/09/2010"));
    // The delete confirmation is answered yes in advance. Deleting the row just inserted brings
    // the restaurant back to the first row.
    reponses.AjouterReponse(IDYES);
    fiche->popSupprimerLigne->trigger();
    EXPECT_EQ(g->Cells(ColDepense, g->StartRow()), QStringLiteral("Restaurant"));
    EXPECT_EQ(reponses.TextesMessages(),
              QStringList{QString::fromUtf8("Etes-vous sûr de vouloir supprimer cette ligne ?")});
    // Filling down the first selected row's comment.
    EcrireCellule(g->Modele(), ColCommentaire, g->StartRow(), QStringLiteral("Client Armor"));
    g->SelectionnerCellules(ColCommentaire, g->StartRow(), ColCommentaire, g->StartRow() + 2);
    fiche->RecopierBas->click();
    EXPECT_EQ(Colonne(ColCommentaire).mid(0, 3), Textes({"Client Armor", "Client Armor", "Client Armor"}));
    ValiderSaisieEnCours(true);
    // Six lines: 4 + duplicate + partial duplicate + insertion − deletion. CompteurFrais is 8
    // because the three added lines took numbers 5, 6 and 7, and the deletion gave none back.
    EXPECT_EQ(MoisAffiche().TabFrais.size(), 6);
    EXPECT_EQ(MoisAffiche().TabFrais[2].Commentaire, QStringLiteral("Client Armor"));
    EXPECT_EQ(MoisAffiche().CompteurFrais, 8);
}

// An amount that the totals could not add is refused where it enters, with the amounts' message once:
// typed (then Enter), it keeps its editor open with the text; pasted, filled down or duplicated, nothing
// is written. The totals panel always shows the sum of the lines.
TEST_F(PageSaisie, UnMontantQueLesTotauxNePeuventAdditionnerEstRefuseOuIlEntre)
{
    // OuvrirSeptembre gives a fixed start of four known lines.
    OuvrirSeptembre();
    const QString horsLimites =
        QString::fromUtf8("Montant hors limites : le résultat dépasserait 922 337 203 685 477,5807 en valeur absolue.");
    const QString grand = QStringLiteral("500000000000000");
    const QString grandAffiche = FormaterMontant(Currency::DepuisUnites(500000000000000), false);
    const int restaurant = g->StartRow(), train = g->StartRow() + 1, parking = g->StartRow() + 3;
    // Recomputes the sum of the amount cells row by row and compares it with both captions. After
    // every refusal, the panel must still equal the lines as they stand.
    const auto verifierTotaux = [&] {
        Currency total;
        for (int r = g->StartRow(); r <= g->EndRow(); ++r)
            total += LireCelluleMontant(g->Modele(), ColTTC, r);
        EXPECT_EQ(fiche->TotalFraisTTC->Caption(), FormaterMontant(total, false));
        EXPECT_EQ(fiche->TotalAPayer->Caption(), FormaterMontant(total, false));
    };
    const auto taper = [&](int row, const QString& texte) {
        // TaperTouches can return no editor, in which case Return is not sent. processEvents lets
        // the commit and any message finish before the checks.
        QLineEdit* edition = TaperTouches(ColTTC, row, texte);
        if (edition)
            Frapper(edition, Qt::Key_Return);
        QCoreApplication::processEvents();
        return edition;
    };

    // Typed: line 2 takes it, line 4 cannot.
    ASSERT_NE(taper(train, grand), nullptr);
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->Cells(ColTTC, train), grandAffiche);
    EXPECT_TRUE(reponses.Messages().isEmpty());
    verifierTotaux();
    // QPointer turns null if the grid deletes its editor, so the next assert tells a closed editor
    // apart from a dangling one.
    const QPointer<QLineEdit> edition = taper(parking, grand);
    EXPECT_EQ(reponses.TextesMessages(), QStringList{horsLimites});
    ASSERT_TRUE(g->EditorMode()) << "the editor stays open";
    ASSERT_FALSE(edition.isNull());
    EXPECT_EQ(edition->text(), grand);
    EXPECT_EQ(g->Cells(ColTTC, parking), QStringLiteral("7,80"));
    verifierTotaux();
    // Escape drops the refused text. The cell keeps its 7,80 and the editor closes.
    Frapper(edition, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->Cells(ColTTC, parking), QStringLiteral("7,80"));

    // Pasted: one amount, or two that only together pass the limit.
    const auto coller = [&](int premiere, int derniere, const QString& texte) {
        reponses.Vider();
        QGuiApplication::clipboard()->setText(texte);
        g->setFocus();
        g->SelectionnerCellules(ColTTC, premiere, ColTTC, derniere);
        Touche(Qt::Key_V, Qt::ControlModifier);
    };
    coller(parking, parking, grand);
    EXPECT_EQ(reponses.TextesMessages(), QStringList{horsLimites});
    EXPECT_EQ(g->Cells(ColTTC, parking), QStringLiteral("7,80"));
    verifierTotaux();
    // Puts the train back to 42,5 so the paste below starts from small amounts.
    ASSERT_NE(taper(train, QStringLiteral("42,5")), nullptr);
    // Neither amount alone passes the limit; only the two together do. The whole paste is refused,
    // and neither cell is written.
    coller(restaurant, train, grand + QLatin1Char('\n') + grand);
    EXPECT_EQ(reponses.TextesMessages(), QStringList{horsLimites});
    EXPECT_EQ(Colonne(ColTTC).mid(0, 2), Textes({"100,00", "42,50"}));
    verifierTotaux();
    // Two 400000000000000 amounts give about 8 × 10^14 in total, under the bound, so the paste
    // goes through without a message.
    coller(restaurant, train, QStringLiteral("400000000000000\n400000000000000"));
    EXPECT_TRUE(reponses.Messages().isEmpty());
    const QString quatreCents = FormaterMontant(Currency::DepuisUnites(400000000000000), false);
    EXPECT_EQ(Colonne(ColTTC).mid(0, 2), (QStringList{quatreCents, quatreCents}));
    verifierTotaux();

    // Filled down over the parking, or the line duplicated whole: a third 400 000 000 000 000,00.
    reponses.Vider();
    g->SelectionnerCellules(ColTTC, restaurant, ColTTC, parking);
    // The fill-down would copy 400000000000000 into the rows below up to the parking. The sum
    // would pass the bound, so the parking keeps 7,80.
    fiche->RecopierBas->click();
    EXPECT_EQ(reponses.TextesMessages(), QStringList{horsLimites});
    EXPECT_EQ(g->Cells(ColTTC, parking), QStringLiteral("7,80"));
    verifierTotaux();
    reponses.Vider();
    const int lignes = g->EndRow();
    g->SetRowEx(restaurant);
    // A whole duplicate of the restaurant would add a third 400000000000000, about 1,2 × 10^15. It
    // is refused and no row is added.
    fiche->DupliquerLigneTout->click();
    EXPECT_EQ(reponses.TextesMessages(), QStringList{horsLimites});
    EXPECT_EQ(g->EndRow(), lignes);
    verifierTotaux();
    // The partial duplicate copies no amount.
    reponses.Vider();
    // F9 copies no amount, so it goes through and adds a row even with the sum near the limit.
    Touche(Qt::Key_F9);
    EXPECT_TRUE(reponses.Messages().isEmpty());
    EXPECT_EQ(g->EndRow(), lignes + 1);
    verifierTotaux();
}

// The advance received counts against the lines in the balance: one that the totals could not deduct is
// refused where it is typed, and the field and the panel keep what the file holds.
TEST_F(PageSaisie, UnAcompteQueLesTotauxNePeuventDeduireEstRefuse)
{
    // First brings the lines to about 5 × 10^14 with a typed train amount. The advance is then
    // what pushes the balance past the limit.
    OuvrirSeptembre();
    const QString horsLimites =
        QString::fromUtf8("Montant hors limites : le résultat dépasserait 922 337 203 685 477,5807 en valeur absolue.");
    const int train = g->StartRow() + 1;
    QLineEdit* edition = TaperTouches(ColTTC, train, QStringLiteral("500000000000000"));
    ASSERT_NE(edition, nullptr);
    Frapper(edition, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(reponses.Messages().isEmpty());
    Currency total;
    for (int r = g->StartRow(); r <= g->EndRow(); ++r)
        total += LireCelluleMontant(g->Modele(), ColTTC, r);
    // Selecting all before typing replaces the field's old text. Return validates the field the
    // way the keyboard would.
    const auto taperAcompte = [&](const QString& texte) {
        reponses.Vider();
        fiche->AcompteRecu->setFocus();
        fiche->AcompteRecu->selectAll();
        FrapperTexte(fiche->AcompteRecu, texte);
        Frapper(fiche->AcompteRecu, Qt::Key_Return);
        QCoreApplication::processEvents();
    };

    // The balance is total − advance. A −500000000000000 advance would make it about 10^15, past
    // the bound. The advance stays at zero in the month, in the field and in the balance.
    taperAcompte(QStringLiteral("-500000000000000"));
    EXPECT_EQ(reponses.TextesMessages(), QStringList{horsLimites});
    EXPECT_EQ(MoisAffiche().AcompteRecu, Currency());
    EXPECT_EQ(fiche->AcompteRecu->text(), QStringLiteral("0,00"));
    EXPECT_EQ(fiche->TotalAPayer->Caption(), FormaterMontant(total, false));

    const Currency acompte = -Currency::DepuisUnites(400000000000000);
    // −400000000000000 gives a balance of about 9 × 10^14, under the bound, so it is accepted and
    // the balance becomes total − advance.
    taperAcompte(QStringLiteral("-400000000000000"));
    EXPECT_TRUE(reponses.Messages().isEmpty());
    EXPECT_EQ(MoisAffiche().AcompteRecu, acompte);
    EXPECT_EQ(fiche->TotalAPayer->Caption(), FormaterMontant(total - acompte, false));
}

// Saves a picture of the page and a copy of its file beside it, then checks the vertical layout
// and the order of the widgets.
TEST_F(PageSaisie, ApercuDeLaPage)
{
    OuvrirSeptembre();
    fiche->resize(1000, 560);
    // The advance is set in the data directly, so the page has to be redrawn from the month before
    // the capture.
    MoisAffiche().AcompteRecu = Currency::DepuisUnites(100);
    fiche->AfficherSaisieMoisEncours();
    QApplication::processEvents();
    const QImage image = fiche->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(CheminApercu(QStringLiteral("page-saisie.png"))));
    // The file too, to look at the page in the program itself.
    fiche->EnregistrerFichier->click();
    // QFile::copy does not overwrite an existing file, so any copy left by an earlier run is
    // removed first.
    QFile::remove(CheminApercu(QStringLiteral("Martin.vrn")));
    EXPECT_TRUE(QFile::copy(chemin, CheminApercu(QStringLiteral("Martin.vrn"))));
    // The toolbar, the grid and the totals panel share the page from top to bottom.
    EXPECT_LT(fiche->BarreOutil->geometry().bottom(), g->geometry().top());
    EXPECT_LT(g->geometry().bottom(), fiche->BarreTotal->geometry().top());
    // The month button sits to the right of the recurring-expenses button and ends before the
    // currency panel starts.
    EXPECT_GT(fiche->MoisEnCours->x(), fiche->AfficherRecurent->x());
    EXPECT_LT(fiche->MoisEnCours->geometry().right(), fiche->FondMonnaie->x());
}
} // namespace
