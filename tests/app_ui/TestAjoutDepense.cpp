// The new expense type window: the categories offered, what a category proposes, the checks of
// "Valider", where the new type goes in the list, and the show routines.

#include "AjoutDepense.h"

#include "AideParametres.h"
#include "Def.h"
#include "Fiches.h"
#include "FocusBtn.h"
#include "Messages.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "Support.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
class AjoutDepense : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Infos = StructInfos();
        Infos.Depenses.TabListe = {
            D(1, u"Divers", u"628000", 20),        D(0, u"Transport", u"625100", 19.6, u"445661"),
            D(1, u"Taxi", u"625100", 10),          D(0, u"Cadeaux", u"623400", 19.6),
            D(0, u"Restauration", u"625600", 5.5), D(1, u"Repas", u"625700", 5.5),
        };
        FAvant = Infos;
    }
    void TearDown() override { Infos = StructInfos(); }

    // Chooses the category as the user does (the list's click).
    static void Choisir(TFicheAjoutDepense& f, int index)
    {
        f.ListeCategorie->setCurrentIndex(index);
        emit f.ListeCategorie->activated(index);
    }

    TReponsesDialogues Reponses;
    StructInfos FAvant;
};

// The window as it opens: its captions, the categories in list order with none chosen, the rate shown
// "0,00", the label proposed and the focus in the categories.
TEST_F(AjoutDepense, Ouverture)
{
    TFicheAjoutDepense fiche;
    fiche.NomDepense = QStringLiteral("Navette");
    ActiverFenetre(&fiche);
    EXPECT_EQ(fiche.windowTitle(), Q(u"Nouvelle dépense"));
    EXPECT_EQ(fiche.LabelLibelle->text(), Q(u"Dépense"));
    EXPECT_EQ(fiche.LabelListeCategorie->text(), Q(u"Catégorie de la dépense"));
    EXPECT_EQ(fiche.GroupeParametres->Caption(), Q(u"Paramètres"));
    EXPECT_EQ(fiche.Compte->accessibleName(), QStringLiteral("No de compte"));
    EXPECT_EQ(fiche.TxTVA->accessibleName(), QStringLiteral("Taux de TVA"));
    EXPECT_EQ(fiche.CompteTVA->accessibleName(), QStringLiteral("Compte TVA"));
    ASSERT_EQ(fiche.ListeCategorie->count(), 3);
    EXPECT_EQ(fiche.ListeCategorie->itemText(0), QStringLiteral("Transport"));
    EXPECT_EQ(fiche.ListeCategorie->itemText(2), QStringLiteral("Restauration"));
    EXPECT_EQ(fiche.ListeCategorie->currentIndex(), -1);
    EXPECT_EQ(fiche.IndiceCategorie(), -1);
    EXPECT_EQ(fiche.TxTVA->text(), QStringLiteral("0,00"));
    EXPECT_EQ(fiche.Libelle->text(), QStringLiteral("Navette"));
    EXPECT_EQ(QApplication::focusWidget(), fiche.ListeCategorie);
}

// A category chosen proposes its account, rate and VAT account, all three left free.
TEST_F(AjoutDepense, CategorieChoisie)
{
    TFicheAjoutDepense fiche;
    Choisir(fiche, 0);
    EXPECT_EQ(fiche.IndiceCategorie(), 1);
    EXPECT_EQ(fiche.Compte->text(), QStringLiteral("625100"));
    EXPECT_EQ(fiche.TxTVA->text(), QStringLiteral("19,60"));
    EXPECT_EQ(fiche.CompteTVA->text(), QStringLiteral("445661"));
    Choisir(fiche, 2);
    EXPECT_EQ(fiche.IndiceCategorie(), 4);
    EXPECT_EQ(fiche.TxTVA->text(), QStringLiteral("5,50"));
    EXPECT_EQ(fiche.CompteTVA->text(), QString());
    EXPECT_FALSE(fiche.Compte->isReadOnly());
}

// "Valider" refuses, in this order, a missing label, a missing category, and a label that another entry
// (category or expense) has in any case of a to z; the window stays and the list is untouched.
TEST_F(AjoutDepense, Refus)
{
    const struct
    {
        const char16_t* Libelle;
        int Categorie;
        const char16_t* Message;
        const char* Focus;
    } cas[] = {
        {u"   ", 0, u"Vous devez indiquer un libellé. Vérifiez !", "Libelle"},
        {u"Navette", -1, u"Vous devez indiquer une catégorie. Vérifiez !", "ListeCategorie"},
        {u"", -1, u"Vous devez indiquer un libellé. Vérifiez !", "Libelle"},
        {u"TAXI", 2, u"Une catégorie ou une dépense possède déjà ce nom. Vérifiez !", "Libelle"},
        {u" cadeaux ", 0, u"Une catégorie ou une dépense possède déjà ce nom. Vérifiez !", "Libelle"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(Q(c.Libelle).toStdString());
        TFicheAjoutDepense fiche;
        ActiverFenetre(&fiche);
        fiche.Libelle->setText(Q(c.Libelle));
        if (c.Categorie >= 0)
            Choisir(fiche, c.Categorie);
        Reponses.Vider();
        fiche.ValiderClick();
        EXPECT_EQ(Reponses.TextesMessages(), QStringList{Q(c.Message)});
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.Focus));
        EXPECT_NE(fiche.result(), 1);
        EXPECT_EQ(Infos, FAvant);
    }
}

// The rate is read as an amount: one typed that no amount can hold, or that is no number, is refused with
// its reason as the field is left, and the category's rate stays, which "Valider" then stores.
TEST_F(AjoutDepense, TauxIllisibleRefuseEtTauxDeLaCategorieGarde)
{
    const struct
    {
        const char* Tape;
        const char* Message;
    } cas[] = {
        {"999999999999999",
         "Montant hors limites : le résultat dépasserait 922 337 203 685 477,5807 en valeur absolue."},
        {"922337203685478",
         "Montant hors limites : le résultat dépasserait 922 337 203 685 477,5807 en valeur absolue."},
        {"1,2,3", "« 1,2,3 » n'est pas un montant valide."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Tape);
        Infos = FAvant;
        Reponses.Vider();
        QString libelle = QStringLiteral("Navette");
        QString taux;
        EXPECT_TRUE(ExecuterFiche<TFicheAjoutDepense>([&] { return AfficherAjoutDepense(libelle); },
                                                      [&](TFicheAjoutDepense& f) {
                                                          ActiverFenetre(&f);
                                                          Choisir(f, 0);
                                                          f.TxTVA->setFocus(Qt::TabFocusReason);
                                                          QTest::keyClicks(f.TxTVA, QString::fromUtf8(c.Tape));
                                                          QTest::keyClick(f.TxTVA, Qt::Key_Tab);
                                                          taux = f.TxTVA->text();
                                                          f.Valider->Click();
                                                      }));
        EXPECT_EQ(Reponses.TextesMessages(), QStringList{QString::fromUtf8(c.Message)});
        EXPECT_EQ(taux, QStringLiteral("19,60"));
        ASSERT_EQ(Infos.Depenses.TabListe.size(), FAvant.Depenses.TabListe.size() + 1);
        EXPECT_EQ(Infos.Depenses.TabListe[3].Libelle, QStringLiteral("Navette"));
        EXPECT_EQ(Infos.Depenses.TabListe[3].TauxTVA, 19.6);
    }
}

// Through the show routine: the new type goes last in its category (just before the next category, or
// at the end), with the label trimmed, the texts trimmed and the rate to four decimals; the label is
// handed back. Cancelled, nothing changes.
TEST_F(AjoutDepense, Insertion)
{
    const struct
    {
        int Categorie;
        qsizetype Position;
        const char16_t* Taux;
        double TauxStocke;
    } cas[] = {
        {0, 3, u"10", 10},
        {1, 4, u"5,55", 5.55},
        {2, 6, u"19,6789", 19.6789},
        {2, 6, u"2,123456", 2.1235},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Categorie);
        Infos = FAvant;
        QString libelle = QStringLiteral(" navette aéroport ");
        int contexte = 0;
        EXPECT_TRUE(ExecuterFiche<TFicheAjoutDepense>([&] { return AfficherAjoutDepense(libelle); },
                                                      [&](TFicheAjoutDepense& f) {
                                                          contexte = LireContexteAide(&f);
                                                          EXPECT_EQ(f.Libelle->text(),
                                                                    QStringLiteral(" navette aéroport "));
                                                          Choisir(f, c.Categorie);
                                                          f.Compte->setText(QStringLiteral(" 625110 "));
                                                          f.TxTVA->setText(Q(c.Taux));
                                                          f.CompteTVA->setText(QStringLiteral("445662 "));
                                                          f.Valider->Click();
                                                      }));
        EXPECT_EQ(contexte, ContexteAideAjoutDepense);
        EXPECT_EQ(libelle, Q(u"navette aéroport"));
        ASSERT_EQ(Infos.Depenses.TabListe.size(), FAvant.Depenses.TabListe.size() + 1);
        EXPECT_EQ(Infos.Depenses.TabListe[c.Position],
                  (StructParamDepense{1, Q(u"navette aéroport"), QStringLiteral("625110"), c.TauxStocke,
                                      QStringLiteral("445662")}));
        ArrayStructParamDepense reste = Infos.Depenses.TabListe;
        reste.removeAt(c.Position);
        EXPECT_EQ(reste, FAvant.Depenses.TabListe);
    }

    Infos = FAvant;
    QString libelle = QStringLiteral("Navette");
    EXPECT_FALSE(ExecuterFiche<TFicheAjoutDepense>([&] { return AfficherAjoutDepense(libelle); },
                                                   [&](TFicheAjoutDepense& f) {
                                                       Choisir(f, 0);
                                                       f.Annuler->Click();
                                                   }));
    EXPECT_EQ(libelle, QStringLiteral("Navette"));
    EXPECT_EQ(Infos, FAvant);
}

// The entry grid's offer: true when the type was added; the label comes back as the dialog confirmed it.
TEST_F(AjoutDepense, OffreDeLaGrilleDeSaisie)
{
    QString libelle = QStringLiteral("Navete");
    EXPECT_TRUE(ExecuterFiche<TFicheAjoutDepense>([&] { return AfficherAjoutDepense(libelle); },
                                                  [](TFicheAjoutDepense& f) {
                                                      Choisir(f, 1);
                                                      f.Libelle->setText(QStringLiteral(" Navette "));
                                                      f.Valider->Click();
                                                  }));
    EXPECT_EQ(libelle, QStringLiteral("Navette"));
    EXPECT_EQ(Infos.Depenses.TabListe[4].Libelle, QStringLiteral("Navette"));
    libelle = QStringLiteral("Bus");
    EXPECT_FALSE(ExecuterFiche<TFicheAjoutDepense>([&] { return AfficherAjoutDepense(libelle); },
                                                   [](TFicheAjoutDepense& f) { f.reject(); }));
    EXPECT_EQ(libelle, QStringLiteral("Bus"));
    EXPECT_EQ(Infos.Depenses.TabListe.size(), 7);
}

TEST_F(AjoutDepense, Apercu)
{
    TFicheAjoutDepense fiche;
    fiche.NomDepense = QStringLiteral("Navette aéroport");
    ActiverFenetre(&fiche);
    Choisir(fiche, 0);
    EnregistrerApercu(&fiche, QStringLiteral("AjoutDepense"));
    EXPECT_TRUE(ContientCouleur(Image(&fiche), QRect(0, 0, fiche.width(), 20), QColor(215, 230, 242), 2));
}
} // namespace
