// The account search: filtering as the user types, the choice handed back, and its show routines.

#include "RechercheCompte.h"

#include "../ui/AideElementsAccessibles.h"
#include "AccessibiliteControles.h"
#include "AideParametres.h"
#include "Def.h"
#include "Fiches.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "Messages.h"
#include "PersoEdit.h"
#include "ReglesComptes.h"
#include "Support.h"

#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>

#include <gtest/gtest.h>

namespace
{
class RechercheCompte : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Infos = StructInfos();
        const struct
        {
            const char16_t *Code, *Nom, *Adresse, *CP, *Ville;
        } comptes[] = {
            {u"ETE01", u"Été Services", u"12 rue de la Barre", u"01000", u"Bourg-en-Bresse"},
            {u"", u"Fabre", u"", u"13001", u"Marseille"},
            {u"C3", u"Comète", u"", u"74400", u"Chamonix"},
            {u"X9", u"", u"", u"", u"Sète"},
            {u"C3", u"Comète", u"3 place de l'Église", u"74400", u"Chamonix"},
        };
        for (const auto& c : comptes)
            Infos.Comptes.TabListe.append({Q(c.Code), Q(c.Nom), Q(c.Adresse), Q(c.CP), Q(c.Ville), 0});
        FAvant = Infos;
    }
    void TearDown() override { Infos = StructInfos(); }

    TReponsesDialogues Reponses;
    StructInfos FAvant;
};

TEST_F(RechercheCompte, Fenetre)
{
    TFicheRechercheCompte fiche;
    EXPECT_EQ(fiche.windowTitle(), QStringLiteral("Recherche d'un client"));
    EXPECT_EQ(fiche.LabelLibelle->text(), Q(u"Libellé"));
    EXPECT_EQ(fiche.LabelListeChamp->text(), QStringLiteral("Recherche par"));
    ASSERT_EQ(fiche.ListeChamp->count(), 3);
    EXPECT_EQ(fiche.ListeChamp->itemText(0), QStringLiteral("Code"));
    EXPECT_EQ(fiche.ListeChamp->itemText(2), QStringLiteral("Ville"));
    EXPECT_EQ(fiche.ListeChamp->currentText(), QStringLiteral("Nom"));
    EXPECT_EQ(fiche.Selectionner->text(), Q(u"Sélectionner"));
    EXPECT_EQ(fiche.Selectionner->toolTip(), Q(u"Sélectionner le compte"));
    EXPECT_EQ(fiche.Annuler->ModalResult(), 2);
    TTableauSaisie& t = *fiche.Tableau;
    ASSERT_EQ(t.ColCount(), 3);
    EXPECT_EQ(t.FixedCols(), 0);
    EXPECT_TRUE(t.SelectionLigneEntiere());
    const char* titres[] = {"Code", "Nom", "Ville"};
    const int largeurs[] = {60, 178, 120};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(t.Cells(c, 0), QLatin1String(titres[c]));
        EXPECT_EQ(t.Colonne(c).Largeur, largeurs[c]);
        EXPECT_EQ(t.Colonne(c).Editeur, TEditeurCellule::Aucun);
    }
}

// What the list shows as the text and the field change: accents and case ignored, list order kept,
// "Sélectionner" only with a row; a sort by a title is forgotten at the next filtering.
TEST_F(RechercheCompte, FiltrageEnDirect)
{
    TFicheRechercheCompte fiche;
    ActiverFenetre(&fiche);
    TTableauSaisie& t = *fiche.Tableau;
    EXPECT_EQ(QApplication::focusWidget(), fiche.Libelle);
    EXPECT_EQ(LireNbLignes(&t), 5);
    const struct
    {
        const char16_t* Texte;
        int Champ;
        std::vector<const char16_t*> Noms;
    } cas[] = {
        {u"ETE", 1, {u"Été Services", u"Comète", u"Comète"}},
        {u"  comete ", 1, {u"Comète", u"Comète"}},
        {u"zzz", 1, {}},
        {u"", 1, {u"Été Services", u"Fabre", u"Comète", u"", u"Comète"}},
        {u"ETE", 2, {u""}},
        {u"c3", 0, {u"Comète", u"Comète"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(Q(c.Texte).toStdString());
        t.TrierColonne(1, Qt::DescendingOrder);
        fiche.ListeChamp->setCurrentIndex(c.Champ);
        fiche.Libelle->setText(Q(c.Texte));
        QStringList noms;
        for (const char16_t* n : c.Noms)
            noms << Q(n);
        EXPECT_EQ(TextesColonne(t, 1), noms);
        EXPECT_EQ(fiche.Selectionner->isEnabled(), !noms.isEmpty());
        EXPECT_EQ(t.ColonneTriee(), -1);
        if (!noms.isEmpty()) {
            EXPECT_EQ(t.GetRowEx(), 1);
        }
    }
    EXPECT_EQ(Infos, FAvant);
}

// The choice handed back: the display text and the address of the first account that shows so; a
// name alone without a code. Cancelled, both variables stay. A double click on a row chooses it.
TEST_F(RechercheCompte, ChoixRendu)
{
    const struct
    {
        const char16_t* Texte;
        int Ligne;
        bool DoubleClic;
        const char16_t* Libelle;
        const char16_t* Adresse;
    } cas[] = {
        {u"ETE", 1, false, u"Été Services (ETE01)", u"12 rue de la Barre, 01000 Bourg-en-Bresse"},
        {u"", 2, true, u"Fabre", u"13001 Marseille"},
        // The two Comète (C3) show alike: the address is the first one's.
        {u"com", 2, false, u"Comète (C3)", u"74400 Chamonix"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(Q(c.Libelle).toStdString());
        QString texte = QStringLiteral("inchangé");
        QString adresse = QStringLiteral("inchangée");
        int contexte = 0;
        const bool choisi = ExecuterFiche<TFicheRechercheCompte>(
            [&] { return AfficherRechercheCompte(texte, adresse); },
            [&](TFicheRechercheCompte& f) {
                contexte = LireContexteAide(&f);
                EXPECT_EQ(f.Libelle->text(), QStringLiteral("inchangé")); // the text given is searched
                f.Libelle->setText(Q(c.Texte));
                f.Tableau->SetRowEx(c.Ligne);
                if (c.DoubleClic)
                    f.Tableau->OnDblClickCell(c.Ligne, 0);
                else
                    f.Selectionner->Click();
            });
        EXPECT_TRUE(choisi);
        EXPECT_EQ(contexte, ContexteAideRechercheCompte);
        EXPECT_EQ(texte, Q(c.Libelle));
        EXPECT_EQ(adresse, Q(c.Adresse));
    }

    QString texte = QStringLiteral("avant");
    QString adresse = QStringLiteral("avant");
    EXPECT_FALSE(ExecuterFiche<TFicheRechercheCompte>([&] { return AfficherRechercheCompte(texte, adresse); },
                                                      [](TFicheRechercheCompte& f) { f.Annuler->Click(); }));
    EXPECT_EQ(texte, QStringLiteral("avant"));
    EXPECT_EQ(adresse, QStringLiteral("avant"));
    // Nothing found: neither "Sélectionner" nor a double click chooses.
    EXPECT_FALSE(ExecuterFiche<TFicheRechercheCompte>([&] { return AfficherRechercheCompte(texte, adresse); },
                                                      [](TFicheRechercheCompte& f) {
                                                          f.Libelle->setText(QStringLiteral("zzz"));
                                                          f.Selectionner->click();
                                                          f.TableauDblClickCell(1, 0);
                                                          EXPECT_TRUE(f.isVisible());
                                                      }));
    EXPECT_EQ(Infos, FAvant);
    EXPECT_TRUE(Reponses.Messages().isEmpty());
}

// The search driven by a voice or switch tool: "Recherche par" chosen among the items of its open list searches
// by that field, the action of a row makes it the row chosen, as a click does, and "Sélectionner" gives that
// account.
TEST_F(RechercheCompte, ChoixParUnOutilDAccessibilite)
{
    InstallerAccessibiliteControles();
    QString texte;
    QString adresse;
    QStringList noms;
    bool listeOuverte = true;
    int ligne = -1;
    const bool choisi = ExecuterFiche<TFicheRechercheCompte>(
        [&] { return AfficherRechercheCompte(texte, adresse); },
        [&](TFicheRechercheCompte& f) {
            ActiverFenetre(&f);
            f.Libelle->setText(QStringLiteral("e"));
            ASSERT_TRUE(ActionnerControle(f.ListeChamp, QAccessibleActionInterface::showMenuAction()));
            ASSERT_TRUE(ActionnerElement(ElementAccessible(f.ListeChamp->view(), ChampRechercheVille, 0)));
            listeOuverte = f.ListeChamp->view()->isVisible();
            noms = TextesColonne(*f.Tableau, 1);
            ASSERT_TRUE(ActionnerElement(CelluleAccessible(f.Tableau, 1, f.Tableau->StartRow() + 1)));
            ligne = f.Tableau->GetRowEx();
            // The grid has the keys, as after a click.
            EXPECT_EQ(QApplication::focusWidget(), f.Tableau);
            EXPECT_TRUE(ActionnerControle(f.Selectionner, QAccessibleActionInterface::pressAction()));
        });
    EXPECT_FALSE(listeOuverte);
    // By town: Bourg-en-Bresse, Marseille, Sète.
    EXPECT_EQ(noms, (QStringList{Q(u"Été Services"), Q(u"Fabre"), QString()}));
    EXPECT_EQ(ligne, 2);
    EXPECT_TRUE(choisi);
    EXPECT_EQ(texte, Q(u"Fabre"));
    EXPECT_EQ(adresse, Q(u"13001 Marseille"));
    EXPECT_TRUE(Reponses.Messages().isEmpty());
}

// The entry grid's client search opens with an empty text, whatever the row holds, and gives the
// display text.
TEST_F(RechercheCompte, RechercheDeLaGrilleDeSaisie)
{
    QString libelle = QStringLiteral("Fabre");
    EXPECT_TRUE(ExecuterFiche<TFicheRechercheCompte>([&] { return ChoisirCompteRecherche(libelle); },
                                                     [](TFicheRechercheCompte& f) {
                                                         EXPECT_TRUE(f.Libelle->text().isEmpty());
                                                         f.Tableau->SetRowEx(3);
                                                         f.Selectionner->Click();
                                                     }));
    EXPECT_EQ(libelle, Q(u"Comète (C3)"));
    EXPECT_FALSE(ExecuterFiche<TFicheRechercheCompte>([&] { return ChoisirCompteRecherche(libelle); },
                                                      [](TFicheRechercheCompte& f) { f.reject(); }));
    EXPECT_EQ(libelle, Q(u"Comète (C3)"));
}

TEST_F(RechercheCompte, Apercu)
{
    TFicheRechercheCompte fiche;
    ActiverFenetre(&fiche);
    fiche.Libelle->setText(QStringLiteral("ETE"));
    EnregistrerApercu(&fiche, QStringLiteral("RechercheCompte"));
    EXPECT_TRUE(ContientCouleur(Image(&fiche), fiche.PanneauRecherche->geometry(), QColor(215, 230, 242), 2));
}
} // namespace
