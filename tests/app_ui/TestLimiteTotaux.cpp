// Amounts that the totals could not add, through the paths that put lines or amounts into a month other
// than the grid's cells: the recurring lines (from the page and after a new month), the month renamed into
// another year, the VAT column, an amount typed in another currency; and a file written before they were
// checked, opened whole.

#include "AidePageSaisie.h"

#include "../ui/AideFrappeTableau.h"
#include "AideFichesModales.h"
#include "AjoutMois.h"
#include "CumulsFrais.h"
#include "FlatBitBtn.h"
#include "Formatage.h"
#include "FraisRecurents.h"
#include "PersoEdit.h"
#include "ReglesFraisRecurents.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace
{
const QString HorsLimites =
    QString::fromUtf8("Montant hors limites : le résultat dépasserait 922 337 203 685 477,5807 en valeur absolue.");
const double CinqCents = 500000000000000.0;

/// Clicks `item` in the next pop-up menu that opens, once it shows.
void CliquerDansLeMenu(QAction* item)
{
    QuandTrouve<QMenu>(
        [item]() -> QMenu* {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible() && menu->actions().contains(item) ? menu : nullptr;
        },
        [item](QMenu& menu) {
            QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(item).center());
        },
        "no menu with " + item->text().toStdString());
}

class LimiteTotaux : public PageSaisieTest
{
protected:
    static QString Montant(double montant) { return FormaterMontant(Currency::DepuisReel(montant), false); }

    /// The recurring lines' window: the rows clicked in their tick box, then "Ajouter" clicked.
    static void CocherPuisAjouter(QList<int> lignes)
    {
        QuandModal<TFicheFraisRecurents>([lignes](TFicheFraisRecurents& f) {
            for (int ligne : lignes)
                CliquerCellule(f.TableauFraisRecurents, ColSelection, f.TableauFraisRecurents->StartRow() + ligne);
            QTest::mouseClick(f.Ajouter, Qt::LeftButton);
            if (f.isVisible())
                f.done(0);
        });
    }

    /// The month window: the month and the year chosen, then "Valider" clicked.
    static void ChoisirMois(int mois, const QString& annee)
    {
        QuandModal<TFicheAjoutMois>([mois, annee](TFicheAjoutMois& f) {
            f.MoisSaisie->setCurrentIndex(mois);
            f.AnneeSaisie->setCurrentIndex(f.AnneeSaisie->findText(annee));
            QTest::mouseClick(f.Valider, Qt::LeftButton);
            if (f.isVisible())
                f.done(0);
        });
    }

    /// "Récurrent" › "Afficher la liste", with the mouse.
    void AfficherLaListe()
    {
        CliquerDansLeMenu(fiche->popAfficherLaListe);
        QTest::mouseClick(fiche->AfficherRecurent, Qt::LeftButton);
    }

    /// An item of the month's menu, with the mouse.
    void MenuMois(QAction* item)
    {
        CliquerDansLeMenu(item);
        QTest::mouseClick(fiche->MoisEnCours, Qt::LeftButton);
    }

    /// Ctrl+S, then the file as it is on disk.
    StructInfos Enregistrer()
    {
        // The window is the active one again once a dialog has closed, as the window system makes it.
        QApplication::setActiveWindow(fiche.get());
        QTest::keyClick(fiche.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(Infos.Modifier) << "saved";
        return Relire();
    }

    /// A typed amount, then Enter; the editor where it was typed.
    QLineEdit* TaperMontant(int col, int row, const QString& texte)
    {
        reponses.Vider();
        QLineEdit* edition = TaperTouches(col, row, texte);
        if (edition)
            Frapper(edition, Qt::Key_Return);
        QCoreApplication::processEvents();
        return edition;
    }

    /// A refused amount: the message once, the editor kept open with the text; then Escape.
    void VerifierRefus(QLineEdit* edition, const QString& texte)
    {
        ASSERT_NE(edition, nullptr);
        EXPECT_EQ(reponses.TextesMessages(), QStringList{HorsLimites});
        EXPECT_TRUE(g->EditorMode()) << "the editor stays open";
        EXPECT_EQ(edition->text(), texte);
        Frapper(edition, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(g->EditorMode());
    }
};

// A recurring line that the totals could not add is refused once "Ajouter" is clicked: the message once, no
// line added, the file unchanged; a line they can add goes in.
TEST_F(LimiteTotaux, UneLigneRecurrenteQueLesTotauxNePeuventAjouterNEntrePas)
{
    PreparerInfos();
    Mois(8, QStringLiteral("2010"),
         {LigneFrais(QStringLiteral("02/09/2010"), QString(), QStringLiteral("Taxi"), CinqCents)});
    Infos.TabFraisRecurents = {LigneFrais(QString(), QStringLiteral("Fabre"), QStringLiteral("Parking"), 7.8),
                               LigneFrais(QString(), QStringLiteral("Fabre"), QStringLiteral("Taxi"), CinqCents)};
    OuvrirInfos();

    CocherPuisAjouter({1});
    AfficherLaListe();
    EXPECT_EQ(reponses.TextesMessages(), QStringList{HorsLimites});
    EXPECT_EQ(Colonne(ColTTC), QStringList{Montant(CinqCents)});
    EXPECT_EQ(fiche->TotalFraisTTC->Caption(), Montant(CinqCents));
    EXPECT_FALSE(Infos.Modifier);
    StructInfos lu = Enregistrer();
    ASSERT_EQ(lu.TabVornelle.size(), 1);
    EXPECT_EQ(lu.TabVornelle[0].TabFrais.size(), 1);

    // Both ticked: refused together. The parking alone goes in.
    reponses.Vider();
    CocherPuisAjouter({0, 1});
    AfficherLaListe();
    EXPECT_EQ(reponses.TextesMessages(), QStringList{HorsLimites});
    EXPECT_EQ(g->EndRow(), g->StartRow());
    reponses.Vider();
    CocherPuisAjouter({0});
    AfficherLaListe();
    EXPECT_TRUE(reponses.Messages().isEmpty());
    EXPECT_EQ(Colonne(ColTTC), (QStringList{Montant(CinqCents), QStringLiteral("7,80")}));
    EXPECT_EQ(fiche->TotalFraisTTC->Caption(),
              FormaterMontant(Currency::DepuisReel(CinqCents) + Currency::DepuisReel(7.8), false));
    lu = Enregistrer();
    ASSERT_EQ(lu.TabVornelle[0].TabFrais.size(), 2);
    EXPECT_EQ(lu.TabVornelle[0].TabFrais[1].TTC, Currency::DepuisReel(7.8));
}

// The list that opens after "Ajouter un nouveau mois..." checks its lines alike: the month is added, with
// none of them, and the message is said once.
TEST_F(LimiteTotaux, LaListeDUnNouveauMoisPasseParLesTotaux)
{
    const QString annee = QString::number(AnneeCourante);
    PreparerInfos();
    Mois(8, annee, {LigneFrais(QStringLiteral("02/09/") + annee, QString(), QStringLiteral("Taxi"), CinqCents)});
    Infos.TabFraisRecurents = {LigneFrais(QString(), QStringLiteral("Fabre"), QStringLiteral("Taxi"), CinqCents)};
    OuvrirInfos();

    ChoisirMois(9, annee);
    CocherPuisAjouter({0});
    MenuMois(fiche->popAjouterMois);
    EXPECT_EQ(reponses.TextesMessages(), QStringList{HorsLimites});
    ASSERT_EQ(Infos.TabVornelle.size(), 2);
    EXPECT_EQ(LireLibelleMois(Infos.NoteEnCours), QStringLiteral("Octobre ") + annee);
    EXPECT_EQ(Colonne(ColTTC), QStringList{QStringLiteral("0,00")});
    EXPECT_EQ(fiche->TotalFraisTTC->Caption(), QStringLiteral("0,00"));
    const StructInfos lu = Enregistrer();
    ASSERT_EQ(lu.TabVornelle.size(), 2);
    ASSERT_EQ(lu.TabVornelle[1].TabFrais.size(), 1);
    EXPECT_EQ(lu.TabVornelle[1].TabFrais[0].TTC, Currency());
    EXPECT_EQ(lu.TabVornelle[0].TabFrais[0].TTC, Currency::DepuisReel(CinqCents));
}

// A month renamed into a year that could not add its lines keeps its name, with the message once; into a
// year that can, it moves.
TEST_F(LimiteTotaux, UnMoisNePassePasDansUneAnneeQuiNePeutLAjouter)
{
    const QString avant = QString::number(AnneeCourante - 1), apres = QString::number(AnneeCourante);
    PreparerInfos();
    Mois(3, avant, {LigneFrais(QString(), QString(), QStringLiteral("Taxi"), CinqCents)});
    Mois(2, apres, {LigneFrais(QString(), QString(), QStringLiteral("Taxi"), CinqCents)});
    OuvrirInfos();

    ChoisirMois(3, apres);
    MenuMois(fiche->popRenommerMois);
    EXPECT_EQ(reponses.TextesMessages(), QStringList{HorsLimites});
    const QString avril = QStringLiteral("Avril ") + avant;
    EXPECT_EQ(LireLibelleMois(0), avril);
    EXPECT_EQ(fiche->MoisEnCours->text(), avril);
    EXPECT_EQ(fiche->PanneauMois->text(), avril);
    EXPECT_EQ(fiche->TotalFraisTTC->Caption(), Montant(CinqCents));
    EXPECT_FALSE(Infos.Modifier);
    StructInfos lu = Enregistrer();
    ASSERT_EQ(lu.TabVornelle.size(), 2);
    EXPECT_EQ(lu.TabVornelle[0].AnneeSaisie, avant);

    const QString suivante = QString::number(AnneeCourante + 1);
    reponses.Vider();
    ChoisirMois(3, suivante);
    MenuMois(fiche->popRenommerMois);
    EXPECT_TRUE(reponses.Messages().isEmpty());
    EXPECT_EQ(fiche->MoisEnCours->text(), QStringLiteral("Avril ") + suivante);
    lu = Enregistrer();
    EXPECT_EQ(lu.TabVornelle[0].AnneeSaisie, suivante);
}

// A VAT typed under an amount is taken as it is: one that the year's VAT total could not add is refused
// where it is typed, like an amount.
TEST_F(LimiteTotaux, UneTVAQueLesTotauxNePeuventAjouterEstRefusee)
{
    PreparerInfos();
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    OuvrirInfos();
    const int restaurant = g->StartRow(), parking = g->StartRow() + 3;
    const QString grand = QStringLiteral("500000000000000");

    ASSERT_NE(TaperMontant(ColTVA, restaurant, grand), nullptr);
    EXPECT_TRUE(reponses.Messages().isEmpty());
    EXPECT_EQ(g->Cells(ColTVA, restaurant), Montant(CinqCents));
    EXPECT_EQ(g->Cells(ColTTC, restaurant), QStringLiteral("100,00"));
    const QString tvaParking = g->Cells(ColTVA, parking);
    VerifierRefus(TaperMontant(ColTVA, parking, grand), grand);
    EXPECT_EQ(g->Cells(ColTVA, parking), tvaParking);

    const StructInfos lu = Enregistrer();
    ASSERT_EQ(lu.TabVornelle.size(), 1);
    EXPECT_EQ(lu.TabVornelle[0].TabFrais[0].TVA, Currency::DepuisReel(CinqCents));
    EXPECT_EQ(lu.TabVornelle[0].TabFrais[3].TVA, LignesSeptembre()[3].TVA);
}

// A VAT cleared (Delete, or cut) leaves the whole amount without VAT: refused, the cell kept, when the
// total without VAT could not add it.
TEST_F(LimiteTotaux, UneTVAEffaceeQueLesTotauxNePeuventAjouterReste)
{
    PreparerInfos();
    StructSaisieFrais negative = LigneFrais(QString(), QString(), QStringLiteral("Taxi"), CinqCents);
    negative.TVA = -Currency::DepuisUnites(420000000000000);
    StructSaisieFrais petite = LigneFrais(QString(), QString(), QStringLiteral("Taxi"), 3000000000000.0);
    petite.TVA = Currency::DepuisUnites(3000000000000);
    // Without VAT: 920 000 000 000 000,00, then 0,00.
    Mois(8, QStringLiteral("2010"), {negative, petite});
    OuvrirInfos();
    const int ligne = g->StartRow() + 1;
    const QString tva = g->Cells(ColTVA, ligne);
    const auto effacer = [&](int row, int touche, Qt::KeyboardModifiers modificateurs) {
        reponses.Vider();
        g->setFocus();
        g->SelectionnerCellules(ColTVA, row, ColTVA, row);
        Touche(touche, modificateurs);
        QCoreApplication::processEvents();
    };

    for (const auto& [touche, modificateurs] :
         {std::pair{int(Qt::Key_Delete), Qt::KeyboardModifiers()},
          std::pair{int(Qt::Key_X), Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        SCOPED_TRACE(touche);
        effacer(ligne, touche, modificateurs);
        EXPECT_EQ(reponses.TextesMessages(), QStringList{HorsLimites});
        EXPECT_EQ(g->Cells(ColTVA, ligne), tva);
    }
    EXPECT_FALSE(Infos.Modifier);
    // The other VAT cleared lowers that total: it goes.
    effacer(g->StartRow(), Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(reponses.Messages().isEmpty());
    EXPECT_EQ(g->Cells(ColTVA, g->StartRow()), QString());
    const StructInfos lu = Enregistrer();
    ASSERT_EQ(lu.TabVornelle[0].TabFrais.size(), 2);
    EXPECT_EQ(lu.TabVornelle[0].TabFrais[0].TVA, Currency());
    EXPECT_EQ(lu.TabVornelle[0].TabFrais[1].TVA, petite.TVA);
}

// An amount typed in another currency whose euros no amount can hold is refused with the amounts' message,
// the cell unchanged; one that converts goes in.
TEST_F(LimiteTotaux, UnMontantConvertiAuDelaDUnMontantEstRefuse)
{
    PreparerInfos();
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    Infos.MonnaieEuro = false;
    Infos.TauxConversionMonnaie = 0.0001;
    OuvrirInfos();
    const int parking = g->StartRow() + 3;
    const QString grand = QStringLiteral("100000000000000");

    VerifierRefus(TaperMontant(ColTTC, parking, grand), grand);
    EXPECT_EQ(g->Cells(ColTTC, parking), QStringLiteral("7,80"));
    ASSERT_NE(TaperMontant(ColTTC, parking, QStringLiteral("3")), nullptr);
    EXPECT_TRUE(reponses.Messages().isEmpty());
    EXPECT_EQ(g->Cells(ColTTC, parking), Montant(30000));
    const StructInfos lu = Enregistrer();
    EXPECT_EQ(lu.TabVornelle[0].TabFrais[3].TTC, Currency::DepuisUnites(30000));
}

// A file written before the totals were checked, whose year no total can add, opens whole: the page set up
// (the month, its lock, the status bar, the panel without a wrong figure), the message naming the total
// once; its outputs say the same instead of failing, and saving keeps every line.
TEST_F(LimiteTotaux, UnFichierAuDelaDeLaLimiteSOuvreEntier)
{
    const struct
    {
        const char* Nom;
        double TTC;
        double TVA;
        const char* Total;
        const char* Panneau;
    } cas[] = {
        {"le TTC", CinqCents, 0, "le total des frais TTC et des acomptes reçus", ""},
        {"la TVA", 1, CinqCents, "le total de la TVA", "1,00"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        if (!fiche->PageAccueilAffichee())
            Fermer();
        reponses.Vider();
        PreparerInfos();
        StructSaisieFrais ligne = LigneFrais(QStringLiteral("02/09/2010"), QString(), QStringLiteral("Taxi"), c.TTC);
        ligne.TVA = Currency::DepuisReel(c.TVA);
        Mois(8, QStringLiteral("2010"), {ligne}).VerrouSaisie = true;
        Mois(9, QStringLiteral("2010"), {ligne});
        Mois(0, QStringLiteral("2011"), {LigneFrais(QString(), QString(), QStringLiteral("Taxi"), 12)});
        Infos.NoteEnCours = 0;
        const QString fichier = Chemin(QStringLiteral("Ancien.vrn"));
        {
            TFichierSaisie ecrit;
            ASSERT_TRUE(ecrit.EnregistrerFichierComplet(fichier, 0, true));
        }
        RazInfos();
        DefinirModification(false);
        fiche->show();
        QApplication::setActiveWindow(fiche.get());
        reponses.AjouterNomFichier(fichier);
        fiche->mnuOuvrirFichierExistant->trigger();
        chemin = fichier;
        g = fiche->TableauFrais;

        const QString message =
            QString::fromUtf8("Montant hors limites : %1 de l'année 2010 dépasserait 922 337 203 685 477,5807 en "
                              "valeur absolue dès Octobre 2010. Vérifiez les montants de ce mois !")
                .arg(QString::fromUtf8(c.Total));
        EXPECT_EQ(reponses.TextesMessages(), QStringList{message});
        ASSERT_FALSE(fiche->PageAccueilAffichee());
        EXPECT_EQ(fiche->MoisEnCours->text(), QStringLiteral("Septembre 2010"));
        EXPECT_EQ(fiche->PanneauMois->text(), QStringLiteral("Septembre 2010"));
        EXPECT_EQ(fiche->PanneauSalarie->text(), QStringLiteral("Martin"));
        EXPECT_FALSE(fiche->TexteBarreEtat->isVisible());
        EXPECT_TRUE(fiche->PanneauMois->isVisible());
        EXPECT_TRUE(fiche->VerrouillerSaisie->isChecked());
        EXPECT_FALSE(fiche->AcompteRecu->isEnabled());
        EXPECT_EQ(fiche->TotalFraisTTC->Caption(), QString::fromUtf8(c.Panneau));
        EXPECT_EQ(fiche->TotalAPayer->Caption(), QString::fromUtf8(c.Panneau));
        EXPECT_EQ(Colonne(ColTTC), QStringList{Montant(c.TTC)});
        EXPECT_FALSE(Infos.Modifier);
        EXPECT_EQ(InfosGen.ListeFichierRecent, QStringList{fichier});

        // The outputs and the cumulated totals name it too, and ask for no file.
        reponses.Vider();
        QTimer::singleShot(0, [] {
            if (auto* cumuls = qobject_cast<TFicheCumulsFrais*>(QApplication::activeModalWidget()))
                cumuls->done(0);
        });
        QTest::mouseClick(fiche->AfficherCumulsFrais, Qt::LeftButton);
        QTest::mouseClick(fiche->EditerFraisPDF, Qt::LeftButton);
        EXPECT_EQ(reponses.TextesMessages(), (QStringList{message, message}));

        // The other months of that year show without saying it again, and so does the month shown back; the
        // next year is shown with its totals, the lock following the month.
        reponses.Vider();
        fiche->AfficherSaisieMoisSuivant();
        EXPECT_TRUE(reponses.Messages().isEmpty());
        EXPECT_FALSE(fiche->VerrouillerSaisie->isChecked());
        fiche->AfficherSaisieMoisSuivant();
        EXPECT_TRUE(reponses.Messages().isEmpty());
        EXPECT_EQ(fiche->TotalFraisTTC->Caption(), QStringLiteral("12,00"));
        EXPECT_FALSE(fiche->VerrouillerSaisie->isChecked());
        fiche->AfficherSaisieMoisPrecedent();
        EXPECT_TRUE(reponses.Messages().isEmpty());
        fiche->AfficherSaisieMoisSuivant();

        const StructInfos lu = Enregistrer();
        ASSERT_EQ(lu.TabVornelle.size(), 3);
        for (int m : {0, 1}) {
            ASSERT_EQ(lu.TabVornelle[m].TabFrais.size(), 1);
            EXPECT_EQ(lu.TabVornelle[m].TabFrais[0].TTC, Currency::DepuisReel(c.TTC));
            EXPECT_EQ(lu.TabVornelle[m].TabFrais[0].TVA, Currency::DepuisReel(c.TVA));
        }
    }
}
} // namespace
