// The accounts list window: its controls, the rows it shows and stores, the cell tests as the user meets
// them, the row keys, the export, and its show routine.

#include "ParamComptes.h"

#include "../ui/AideFrappeTableau.h"
#include "AideParametres.h"
#include "BureauFactice.h"
#include "Def.h"
#include "Fiches.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "LecteurXls.h"
#include "Messages.h"
#include "ReglesComptes.h"
#include "Support.h"

#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{
const QString Insecable(QChar(0x00A0));

class ParamComptes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Infos = StructInfos();
        Infos.Comptes.TabListe = Comptes;
    }
    void TearDown() override { Infos = StructInfos(); }

    TReponsesDialogues Reponses;
    const ArrayStructParamCompte Comptes = {
        Compte(u"ARM01", u"Société Armor", u"4 quai Duguay-Trouin", u"35400", u"Saint-Malo", 71),
        Compte(u"", u"Été Services", u"12 rue de la Barre", u"01000", u"Bourg-en-Bresse", 1250),
        Compte(u"C3", u"Comète", u"", u"74400", u"Chamonix", 0),
    };
};

TEST_F(ParamComptes, FenetreEtColonnes)
{
    TFicheParamComptes fiche;
    EXPECT_EQ(fiche.objectName(), QStringLiteral("FicheParamComptes"));
    EXPECT_EQ(fiche.windowTitle(), QStringLiteral("Liste des clients, fournisseurs, partenaires, ..."));
    VerifierBoutonsRapides({
        {fiche.ViderTableau, "ViderTableau", u"Vider le tableau"},
        {fiche.AjouterLigne, "AjouterLigne", u"Ajouter une nouvelle ligne"},
        {fiche.InsererLigne, "InsererLigne", u"Insérer une nouvelle ligne"},
        {fiche.SupprimerLigne, "SupprimerLigne", u"Supprimer la ligne"},
        {fiche.Couper, "Couper", u"Couper la sélection"},
        {fiche.Copier, "Copier", u"Copier la sélection"},
        {fiche.Coller, "Coller", u"Coller la sélection"},
        {fiche.DeplacerLigneHaut, "DeplacerLigneHaut", u"Déplacer la ligne vers le haut"},
        {fiche.DeplacerLigneBas, "DeplacerLigneBas", u"Déplacer la ligne vers le bas"},
        {fiche.ExporterSousExcel, "ExporterSousExcel", u"Exporter vers Excel"},
    });
    EXPECT_EQ(fiche.AjouterLigne->text(), QStringLiteral("Ajouter"));
    EXPECT_EQ(fiche.Valider->text(), QStringLiteral("Valider"));
    EXPECT_EQ(fiche.Annuler->text(), QStringLiteral("Annuler"));
    EXPECT_EQ(fiche.Annuler->ModalResult(), 2);

    TTableauSaisie& t = *fiche.Tableau;
    ASSERT_EQ(t.ColCount(), 7);
    EXPECT_EQ(t.FixedCols(), 1);
    EXPECT_EQ(t.FixedRows(), 1);
    EXPECT_TRUE(t.RaccourcisClavier);
    const char16_t* titres[] = {u"", u"Code", u"Nom", u"Adresse", u"Code Postal", u"Ville", u"Nb Km"};
    const int largeurs[] = {30, 50, 239, 303, 66, 97, 64};
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(t.Cells(c, 0), Q(titres[c]));
        EXPECT_EQ(t.Colonne(c).Largeur, largeurs[c]);
        EXPECT_EQ(t.Colonne(c).Editeur == TEditeurCellule::Aucun, c == 0);
    }
    EXPECT_TRUE(t.Colonne(ColNbKmCompte).Alignement & Qt::AlignRight);
    EXPECT_EQ(t.Colonne(ColCPCompte).Type, TTypeColonne::Texte); // no grouping, no number sort
}

// Opened, changed with the row commands and confirmed: every row in grid order, empty rows and equal
// rows kept, nothing sorted.
TEST_F(ParamComptes, ValiderStockeChaqueLigneDansLOrdre)
{
    TFicheParamComptes fiche;
    fiche.show();
    TTableauSaisie& t = *fiche.Tableau;
    ASSERT_EQ(LireNbLignes(&t), 3);
    EXPECT_EQ(TextesColonne(t, ColNomCompte), (QStringList{Q(u"Société Armor"), Q(u"Été Services"), Q(u"Comète")}));
    EXPECT_EQ(t.Cells(ColCPCompte, 2), QStringLiteral("01000"));
    EXPECT_EQ(t.Cells(ColNbKmCompte, 2), QStringLiteral("1") + Insecable + QStringLiteral("250"));
    EXPECT_EQ(t.GetRowEx(), 1);
    EXPECT_EQ(t.Col(), ColCodeCompte);

    fiche.AjouterLigne->click(); // an empty row at the end, no question
    EXPECT_EQ(t.GetRowEx(), 4);
    EXPECT_EQ(t.Cells(ColNbKmCompte, 4), QStringLiteral("0"));
    t.SetRowEx(1);
    fiche.InsererLigne->click(); // an empty row before the first
    EXPECT_EQ(t.GetRowEx(), 1);
    t.SetRowEx(4);
    fiche.DeplacerLigneHaut->click(); // Comète before Été Services
    t.SelectionnerCellules(ColCodeCompte, 2, ColNbKmCompte, 2);
    fiche.Copier->click();
    t.SelectionnerCellules(ColCodeCompte, 5, ColCodeCompte, 5);
    fiche.Coller->click(); // a second Armor in the last row
    EXPECT_TRUE(Reponses.Messages().isEmpty());
    EXPECT_EQ(TextesColonne(t, ColNumeroCompte),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5")}));

    fiche.ValiderClick();
    EXPECT_EQ(fiche.result(), 1);
    const StructParamCompte vide;
    const ArrayStructParamCompte attendus = {vide, Comptes[0], Comptes[2], Comptes[1], Comptes[0]};
    EXPECT_EQ(Infos.Comptes.TabListe, attendus);
}

// The cells as the user types them: postal codes as typed, distances regrouped, and a distance shown
// grouped taken back when it is edited again.
TEST_F(ParamComptes, SaisieDesCellules)
{
    TFicheParamComptes fiche;
    fiche.show();
    TTableauSaisie& t = *fiche.Tableau;
    const QString groupe = QStringLiteral("1") + Insecable + QStringLiteral("250");
    const struct
    {
        int Col;
        const char16_t* Saisi;
        bool Accepte;
        QString Cellule;
    } cas[] = {
        {ColCPCompte, u"01000", true, QStringLiteral("01000")},
        {ColCPCompte, u"", true, QString()},
        {ColCPCompte, u"123456", false, QStringLiteral("35400")},
        {ColCPCompte, u"2A004", false, QStringLiteral("35400")},
        {ColNbKmCompte, u"1250", true, groupe},
        {ColNbKmCompte, u"1 250", true, groupe},
        {ColNbKmCompte, u"1\u00A0250", true, groupe},
        {ColNbKmCompte, u"1\u202F250", true, groupe},
        {ColNbKmCompte, u"douze", false, QStringLiteral("71")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(Q(c.Saisi).toStdString());
        fiche.FormShow(); // back to the file's rows
        Reponses.Vider();
        EXPECT_EQ(SaisirCellule(t, c.Col, 1, Q(c.Saisi)), c.Accepte);
        if (!c.Accepte) {
            EXPECT_EQ(Reponses.TextesMessages(), QStringList{Q(u"La valeur saisie n'est pas valide. Vérifiez !")});
            t.HideInplaceEdit(); // a refused text is dropped when the editor is forced shut
        }
        EXPECT_EQ(t.Cells(c.Col, 1), c.Cellule);
    }
    // Edited again without a change, the grouped distance stays; stored as 1250.
    fiche.FormShow();
    ASSERT_TRUE(SaisirCellule(t, ColNbKmCompte, 2, t.Cells(ColNbKmCompte, 2)));
    fiche.ValiderClick();
    EXPECT_EQ(Infos.Comptes.TabListe[1].NbKm, 1250);
    EXPECT_EQ(Infos.Comptes.TabListe[1].CP, QStringLiteral("01000"));
}

// "Valider" while a refused text is still in its cell keeps the window open with that text.
TEST_F(ParamComptes, ValiderAttendUneSaisieValable)
{
    TFicheParamComptes fiche;
    fiche.show();
    TTableauSaisie& t = *fiche.Tableau;
    OuvrirEditeur(t, ColCPCompte, 3, QStringLiteral("7440O"));
    fiche.ValiderClick();
    EXPECT_TRUE(t.EditorMode());
    EXPECT_NE(fiche.result(), 1);
    EXPECT_EQ(Infos.Comptes.TabListe, Comptes);
    OuvrirEditeur(t, ColCPCompte, 3, QStringLiteral("74000"));
    fiche.ValiderClick();
    EXPECT_EQ(fiche.result(), 1);
    EXPECT_EQ(Infos.Comptes.TabListe[2].CP, QStringLiteral("74000"));
}

// Down on the last row offers a new row; elsewhere it only moves.
TEST_F(ParamComptes, ToucheBasSurLaDerniereLigne)
{
    TFicheParamComptes fiche;
    ActiverFenetre(&fiche);
    TTableauSaisie& t = *fiche.Tableau;
    t.SetRowEx(2);
    Taper(&t, Qt::Key_Down);
    EXPECT_TRUE(Reponses.Messages().isEmpty());
    EXPECT_EQ(t.GetRowEx(), 3);
    Reponses.AjouterReponse(IDNO);
    Taper(&t, Qt::Key_Down);
    EXPECT_EQ(LireNbLignes(&t), 3);
    Reponses.AjouterReponse(IDYES);
    Taper(&t, Qt::Key_Down);
    EXPECT_EQ(Reponses.TextesMessages(), QStringList(2, QStringLiteral("Voulez-vous ajouter une nouvelle ligne ?")));
    ASSERT_EQ(LireNbLignes(&t), 4);
    EXPECT_EQ(t.GetRowEx(), 4);
    EXPECT_EQ(t.Col(), ColCodeCompte);
    EXPECT_EQ(t.Cells(ColNumeroCompte, 4), QStringLiteral("4"));
}

// An empty list opens an empty grid and is stored empty; "Annuler" after changes stores nothing; the
// show routine's help context and results.
TEST_F(ParamComptes, RoutineDAffichage)
{
    int contexte = 0;
    EXPECT_FALSE(ExecuterFiche<TFicheParamComptes>(AfficherParamComptes, [&](TFicheParamComptes& f) {
        contexte = LireContexteAide(&f);
        f.AjouterLigne->click();
        ASSERT_TRUE(SaisirCellule(*f.Tableau, ColNomCompte, 1, QStringLiteral("Autre")));
        f.Annuler->Click();
    }));
    EXPECT_EQ(contexte, ContexteAideParamComptes);
    EXPECT_EQ(Infos.Comptes.TabListe, Comptes);

    Infos.Comptes.TabListe.clear();
    EXPECT_TRUE(ExecuterFiche<TFicheParamComptes>(AfficherParamComptes, [&](TFicheParamComptes& f) {
        EXPECT_EQ(LireNbLignes(f.Tableau), 0);
        f.Valider->Click();
    }));
    EXPECT_TRUE(Infos.Comptes.TabListe.isEmpty());
    EXPECT_TRUE(Reponses.Inattendus().isEmpty());
}

// The export: one sheet "Liste des comptes", from the "Code" column and the title row.
TEST_F(ParamComptes, Export)
{
    QTemporaryDir dossier;
    TBureauFactice bureau;
    const QString chemin = dossier.filePath(QStringLiteral("comptes.xls"));
    TFicheParamComptes fiche;
    fiche.show();
    Reponses.AjouterNomFichier(chemin);
    fiche.ExporterSousExcel->click();
    ASSERT_EQ(bureau.Adresses, QList<QUrl>{QUrl::fromLocalFile(chemin)});
    const TClasseurLu lu = LireClasseurXls(chemin);
    ASSERT_EQ(lu.Erreur.toStdString(), "");
    ASSERT_EQ(lu.NomsFeuilles(), QStringList{QStringLiteral("Liste des comptes")});
    const TFeuilleLue& f = lu.Feuilles.first();
    EXPECT_EQ(f.NbColonnes, 6);
    EXPECT_EQ(f.NbLignes, 4);
    EXPECT_EQ(f.Texte(0, 0), QStringLiteral("Code"));
    EXPECT_EQ(f.Texte(0, 5), QStringLiteral("Nb Km"));
    EXPECT_EQ(f.Texte(2, 1), Q(u"Été Services"));
    EXPECT_EQ(f.Texte(2, 3), QStringLiteral("01000")); // a text, leading zero kept
    ASSERT_NE(f.Cellule(2, 5), nullptr);
    EXPECT_EQ(f.Cellule(2, 5)->Nombre, 1250);
}

// A distance too large typed in the list: "Annuler", clicked, drops it with every other change and closes the
// window at once, nothing said; the export says the refusal once and writes nothing, the distance kept in
// its editor to be corrected.
TEST_F(ParamComptes, DistanceRefuseeAnnulerEtExporter)
{
    const QString refus = Q(u"La valeur saisie n'est pas valide. Vérifiez !");
    const QString distance = QStringLiteral("9999999999");
    AnnulerAvecTexteRefuse<TFicheParamComptes>(Reponses, AfficherParamComptes, [&](TFicheParamComptes& f) {
        ASSERT_TRUE(SaisirCellule(*f.Tableau, ColNomCompte, 1, QStringLiteral("Armor")));
        TaperDansCellule(*f.Tableau, ColNbKmCompte, 2, distance);
    });
    EXPECT_EQ(Infos.Comptes.TabListe, Comptes);

    TFicheParamComptes fiche;
    ActiverFenetre(&fiche);
    TaperDansCellule(*fiche.Tableau, ColNbKmCompte, 2, distance);
    QWidget* edition = QApplication::focusWidget();
    ExporterAvecTexteRefuse(Reponses, fiche.ExporterSousExcel, *fiche.Tableau, refus);
    EXPECT_EQ(QApplication::focusWidget(), edition);

    // Corrected, it is exported as typed.
    QTemporaryDir dossier;
    TBureauFactice bureau;
    const QString chemin = dossier.filePath(QStringLiteral("comptes.xls"));
    Reponses.AjouterNomFichier(chemin);
    for (int i = 0; i < 10; ++i)
        FrapperToucheAuFocus(Qt::Key_Backspace);
    FrapperTexteAuFocus(QStringLiteral("12"));
    CliquerDans(fiche.ExporterSousExcel, fiche.ExporterSousExcel->rect().center());
    EXPECT_TRUE(Reponses.Messages().isEmpty());
    EXPECT_EQ(bureau.Adresses, QList<QUrl>{QUrl::fromLocalFile(chemin)});
    const TClasseurLu lu = LireClasseurXls(chemin);
    ASSERT_EQ(lu.Erreur.toStdString(), "");
    ASSERT_NE(lu.Feuilles.first().Cellule(2, 5), nullptr);
    EXPECT_EQ(lu.Feuilles.first().Cellule(2, 5)->Nombre, 12);
}

// A picture of the window with a realistic list, to look at.
TEST_F(ParamComptes, Apercu)
{
    Infos.Comptes.TabListe.append(Compte(u"FAB", u"Fabre Transports", u"ZI des Paluds", u"13400", u"Aubagne", 812));
    Infos.Comptes.TabListe.append(Compte(u"", u"Hôtel du Parc", u"1 avenue Foch", u"75016", u"Paris", 465));
    TFicheParamComptes fiche;
    ActiverFenetre(&fiche);
    EnregistrerApercu(&fiche, QStringLiteral("ParamComptes"));
    EXPECT_TRUE(ContientCouleur(Image(&fiche), QRect(0, 0, fiche.width(), 4), QColor(204, 228, 242), 6));
}
// A code typed right after a click on the current cell, at once or 0,2 s later (Qt still waiting to tell
// the click from a double click), goes into that cell; the other accounts stay as they were.
TEST_F(ParamComptes, FrappeJusteApresUnClicSurLaCelluleCourante)
{
    for (const int pause : {0, 200}) {
        SCOPED_TRACE(pause);
        Infos.Comptes.TabListe = Comptes;
        TFicheParamComptes fiche;
        ActiverFenetre(&fiche);
        TTableauSaisie& t = *fiche.Tableau;
        ASSERT_EQ(t.GetRowEx(), 1);
        ASSERT_EQ(t.Col(), ColCodeCompte);
        // "C" begins the third account's code.
        CliquerPuisFrapper(&t, ColCodeCompte, 1, pause, QStringLiteral("C;1"));
        EXPECT_FALSE(t.EditorMode());
        EXPECT_EQ(t.GetRowEx(), 1);
        fiche.ValiderClick();
        ArrayStructParamCompte attendus = Comptes;
        attendus[0].Code = QStringLiteral("C;1");
        EXPECT_EQ(Infos.Comptes.TabListe, attendus);
        EXPECT_TRUE(Reponses.Messages().isEmpty());
    }
}
} // namespace
