// The expense types window: its controls, the tree of the open file, the row commands and keys, the cell
// test, the checks and the write-back of "Valider", the default settings, the export, its show routine.

#include "ParamDepenses.h"

#include "AideParametres.h"
#include "BureauFactice.h"
#include "CouleursSysteme.h"
#include "Def.h"
#include "DonneesDefaut.h"
#include "Fiches.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "LecteurXls.h"
#include "Messages.h"
#include "Outils.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "ReglesDepenses.h"
#include "Support.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{
const QString MessageDoublon = Q(u"Une catégorie ou une dépense possède déjà ce nom. Vérifiez !");

class ParamDepenses : public ::testing::Test
{
protected:
    // An expense before every category, a category with two expenses (one with its own VAT account),
    // a category without expenses, a last category with one expense: rows 1 to 7.
    void SetUp() override
    {
        Infos = StructInfos();
        StructParamDepenses& d = Infos.Depenses;
        d.LibelleIK = Q(u"Indemnités kilométriques");
        d.NoCompteIK = QStringLiteral("625100");
        d.TabListe = {
            D(1, u"Divers", u"628000", 20),
            D(0, u"Transport", u"625100", 19.6),
            D(1, u"Taxi", u"625100", 10),
            D(1, u"Péage", u"625100", 19.6, u"445661"),
            D(0, u"Cadeaux", u"623400", 19.6),
            D(0, u"Restauration", u"625600", 5.5),
            D(1, u"Repas d'affaires", u"625700", 5.5),
        };
        d.NoCompteTVADef = QStringLiteral("445999");
        d.NoCompteReglementCBPro = QStringLiteral("425100");
        d.NoCompteSoldeARegler = QStringLiteral("421000");
        FAvant = Infos;
    }
    void TearDown() override { Infos = StructInfos(); }

    static QStringList Libelles(TFicheParamDepenses& f) { return TextesColonne(*f.Tableau, ColLibelleDepense); }

    TReponsesDialogues Reponses;
    StructInfos FAvant;
};

TEST_F(ParamDepenses, Fenetre)
{
    TFicheParamDepenses fiche;
    EXPECT_EQ(fiche.objectName(), QStringLiteral("FicheParamDepenses"));
    EXPECT_EQ(fiche.windowTitle(), Q(u"Liste des dépenses"));
    EXPECT_EQ(fiche.GroupeIK->Caption(), Q(u"Indemnités Kilométriques"));
    EXPECT_EQ(fiche.GroupeComptes->Caption(), QStringLiteral("No Compte (Autres)"));
    const struct
    {
        TPersoEdit* Edition;
        const char* Nom;
        const char16_t* Libelle;
        bool Numerique;
    } editions[] = {
        {fiche.LibelleIK, "LibelleIK", u"Libellé", false},
        {fiche.NoCompteIK, "NoCompteIK", u"No Compte", true},
        {fiche.NoCompteTVADef, "NoCompteTVADef", u"TVA par défaut", true},
        {fiche.NoCompteReglementCBPro, "NoCompteReglementCBPro", u"Réglé par CB Pro.", true},
        {fiche.NoCompteSoldeARegler, "NoCompteSoldeARegler", u"Solde à régler", true},
    };
    for (const auto& e : editions) {
        SCOPED_TRACE(e.Nom);
        EXPECT_EQ(e.Edition->objectName(), QLatin1String(e.Nom));
        EXPECT_EQ(e.Edition->accessibleName(), Q(e.Libelle));
        EXPECT_EQ(e.Edition->CharCase() == ccNumeric, e.Numerique);
    }
    VerifierBoutonsRapides({
        {fiche.ViderTableau, "ViderTableau", u"Vider la liste"},
        {fiche.AjouterLigne, "AjouterLigne", u"Ajouter une nouvelle ligne"},
        {fiche.SupprimerLigne, "SupprimerLigne", u"Supprimer la ligne"},
        {fiche.ToutDeplier, "ToutDeplier", u"Déplier toutes les lignes"},
        {fiche.ToutReplier, "ToutReplier", u"Replier toutes les lignes"},
        {fiche.ExporterSousExcel, "ExporterSousExcel", u"Exporter la structure sous Excel"},
        {fiche.AfficherCompteTVA, "AfficherCompteTVA", u"Afficher la colonne de paramétrage du compte de TVA"},
    });
    EXPECT_EQ(fiche.AjouterLigne->text(), QStringLiteral("Ajouter"));
    EXPECT_EQ(fiche.AfficherCompteTVA->text(), QStringLiteral("Compte TVA"));
    EXPECT_TRUE(fiche.AfficherCompteTVA->isCheckable());
    EXPECT_EQ(fiche.PopAjouterCategorie->text(), Q(u"Catégorie"));
    EXPECT_EQ(fiche.PopAjouterDepense->text(), Q(u"Dépense"));
    EXPECT_EQ(fiche.PopupAjouter->actions(), (QList<QAction*>{fiche.PopAjouterCategorie, fiche.PopAjouterDepense}));
    EXPECT_EQ(fiche.ChargerParDefaut->toolTip(), Q(u"Charger le paramétrage par défaut"));
    EXPECT_EQ(fiche.Annuler->ModalResult(), 2);

    TTableauSaisie& t = *fiche.Tableau;
    ASSERT_EQ(t.ColCount(), 5);
    EXPECT_EQ(t.FixedCols(), 0);
    EXPECT_FALSE(t.RaccourcisClavier);
    const char16_t* titres[] = {u"", u"Libellé", u"No Compte", u"TVA", u"No Compte TVA"};
    const int largeurs[] = {25, 108, 99, 50, 86};
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(t.Cells(c, 0), Q(titres[c]));
        EXPECT_EQ(t.Colonne(c).Largeur, largeurs[c]);
        EXPECT_EQ(t.ColonneMasquee(c), c == ColCompteTVADepense);
    }
    EXPECT_EQ(t.Colonne(ColNoeudDepense).Editeur, TEditeurCellule::Aucun);
    EXPECT_EQ(t.Colonne(ColTauxDepense).Editeur, TEditeurCellule::Reel);
    EXPECT_TRUE(t.Colonne(ColTauxDepense).Alignement & Qt::AlignRight);
}

// The open file as shown: the two groups' edits, the rows, money green categories, the outline.
TEST_F(ParamDepenses, AfficheLeFichier)
{
    TFicheParamDepenses fiche;
    EXPECT_EQ(fiche.LibelleIK->text(), Q(u"Indemnités kilométriques"));
    EXPECT_EQ(fiche.NoCompteIK->text(), QStringLiteral("625100"));
    EXPECT_EQ(fiche.NoCompteTVADef->text(), QStringLiteral("445999"));
    EXPECT_EQ(fiche.NoCompteReglementCBPro->text(), QStringLiteral("425100"));
    EXPECT_EQ(fiche.NoCompteSoldeARegler->text(), QStringLiteral("421000"));
    TTableauSaisie& t = *fiche.Tableau;
    EXPECT_EQ(Libelles(fiche),
              (QStringList{QStringLiteral("Divers"), QStringLiteral("Transport"), QStringLiteral("Taxi"), Q(u"Péage"),
                           QStringLiteral("Cadeaux"), QStringLiteral("Restauration"), Q(u"Repas d'affaires")}));
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(t.RowColor(r), (r == 2 || r == 5 || r == 6) ? clMoneyGreen : clWindow) << r;
    EXPECT_TRUE(t.IsNode(2));
    EXPECT_FALSE(t.IsNode(5));
    EXPECT_TRUE(t.IsNode(6));
    EXPECT_EQ(t.Cells(ColTauxDepense, 3), QStringLiteral("10,00"));
    EXPECT_EQ(t.Cells(ColCompteTVADepense, 3), QStringLiteral("445999"));
    EXPECT_EQ(t.Cells(ColCompteTVADepense, 4), QStringLiteral("445661"));
}

// "Catégorie" from the menu, "Dépense" and the Insert key, "Supprimer la ligne" and the Delete key with
// their questions; a category without expenses counts as one.
TEST_F(ParamDepenses, CommandesEtTouches)
{
    TFicheParamDepenses fiche;
    ActiverFenetre(&fiche);
    TTableauSaisie& t = *fiche.Tableau;

    fiche.PopAjouterCategorie->trigger();
    EXPECT_EQ(t.GetRowEx(), 8);
    EXPECT_EQ(Libelles(fiche).mid(7), (QStringList{Q(u"Catégorie"), Q(u"Dépense")}));
    EXPECT_EQ(t.Cells(ColCompteTVADepense, 8), QStringLiteral("445999"));

    t.SetRowEx(5); // "Cadeaux", no expense yet: Insert gives it one
    Taper(&t, Qt::Key_Insert);
    EXPECT_EQ(t.GetRowEx(), 6);
    EXPECT_EQ(t.Cells(ColLibelleDepense, 6), Q(u"Dépense"));
    EXPECT_EQ(t.Cells(ColNoCompteDepense, 6), QStringLiteral("623400"));
    EXPECT_TRUE(t.IsNode(5));

    t.SetRowEx(1); // before every category: nothing
    fiche.PopAjouterDepense->trigger();
    Taper(&t, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(t.EndRow(), 10);

    const QString questionCategorie =
        Q(u"Etes-vous sûr de vouloir supprimer cette catégorie ainsi que les dépenses associées ?");
    const QString questionDepense = Q(u"Etes-vous sûr de vouloir supprimer cette dépense ?");
    t.SetRowEx(2);
    Reponses.AjouterReponse(IDNO);
    Taper(&t, Qt::Key_Delete);
    EXPECT_EQ(t.EndRow(), 10);
    Reponses.AjouterReponse(IDYES);
    fiche.SupprimerLigne->click();
    EXPECT_EQ(Libelles(fiche),
              (QStringList{QStringLiteral("Divers"), QStringLiteral("Cadeaux"), Q(u"Dépense"),
                           QStringLiteral("Restauration"), Q(u"Repas d'affaires"), Q(u"Catégorie"), Q(u"Dépense")}));
    EXPECT_EQ(t.GetRowEx(), 2);
    t.SetRowEx(3);
    Reponses.AjouterReponse(IDYES);
    Taper(&t, Qt::Key_Delete);
    EXPECT_EQ(Reponses.TextesMessages(), (QStringList{questionCategorie, questionCategorie, questionDepense}));
    EXPECT_FALSE(t.IsNode(2)); // "Cadeaux" alone again, still a category
    EXPECT_TRUE(EstLigneCategorie(t.Modele(), 2));
    // Insert while a cell is edited belongs to the editor.
    OuvrirEditeur(t, ColNoCompteDepense, 4, QStringLiteral("625"));
    Taper(t.indexWidget(t.currentIndex()), Qt::Key_Insert);
    EXPECT_EQ(t.EndRow(), 6);

    Reponses.AjouterReponse(IDYES);
    fiche.ViderTableau->click();
    EXPECT_EQ(Reponses.TextesMessages().last(), Q(u"Etes-vous sûr de vouloir vider la liste ?"));
    EXPECT_EQ(LireNbLignes(&t), 0);
    EXPECT_EQ(Infos, FAvant); // nothing stored before "Valider"
}

// The cell test as the user meets it: a label of another row in another case is refused with its own
// message alone; a rate that is no number is refused without a word.
TEST_F(ParamDepenses, TestDesCellules)
{
    TFicheParamDepenses fiche;
    ActiverFenetre(&fiche);
    TTableauSaisie& t = *fiche.Tableau;
    t.ContractAll(); // "Taxi" hidden in its collapsed category is still another row's label
    EXPECT_FALSE(SaisirCellule(t, ColLibelleDepense, 1, QStringLiteral("TAXI")));
    EXPECT_EQ(Reponses.TextesMessages(), QStringList{MessageDoublon});
    t.HideInplaceEdit();
    EXPECT_EQ(t.Cells(ColLibelleDepense, 1), QStringLiteral("Divers"));
    EXPECT_TRUE(SaisirCellule(t, ColLibelleDepense, 1, Q(u"Taxí")));
    t.ExpandAll();
    EXPECT_TRUE(SaisirCellule(t, ColLibelleDepense, 3, QStringLiteral("TAXI"))); // its own label
    Reponses.Vider();
    EXPECT_FALSE(SaisirCellule(t, ColTauxDepense, 3, QStringLiteral("dix")));
    EXPECT_TRUE(Reponses.Messages().isEmpty());
    t.HideInplaceEdit();
    EXPECT_TRUE(SaisirCellule(t, ColTauxDepense, 3, QStringLiteral("5,5")));
    EXPECT_EQ(t.Cells(ColTauxDepense, 3), QStringLiteral("5,50"));
}

// "Valider": the mileage label is required; labels equal but for case, typed or made by the commands,
// are refused with the window left open on the second one; then the whole record is stored, levels from
// what each row is, every VAT account explicit unless emptied.
TEST_F(ParamDepenses, Valider)
{
    TFicheParamDepenses fiche;
    ActiverFenetre(&fiche);
    TTableauSaisie& t = *fiche.Tableau;

    fiche.LibelleIK->setText(QStringLiteral("   "));
    fiche.ValiderClick();
    EXPECT_EQ(Reponses.TextesMessages(), QStringList{Q(u"Vous devez indiquer un libellé. Vérifiez !")});
    EXPECT_EQ(QApplication::focusWidget(), fiche.LibelleIK);
    fiche.LibelleIK->setText(QStringLiteral(" IK "));

    fiche.PopAjouterCategorie->trigger();
    fiche.PopAjouterCategorie->trigger();
    ASSERT_TRUE(SaisirCellule(t, ColLibelleDepense, 10, QStringLiteral("Location")));
    t.ContractAll(); // the second "Dépense" is out of sight under "Location"
    Reponses.Vider();
    fiche.ValiderClick();
    EXPECT_EQ(Reponses.TextesMessages(), QStringList{MessageDoublon});
    EXPECT_NE(fiche.result(), 1);
    EXPECT_EQ(t.GetRowEx(), 11);
    EXPECT_EQ(t.Col(), ColLibelleDepense);
    EXPECT_FALSE(t.IsHiddenRow(11));
    EXPECT_EQ(Infos, FAvant);

    t.ExpandAll();
    ASSERT_TRUE(SaisirCellule(t, ColLibelleDepense, 8, Q(u"Hébergement")));
    ASSERT_TRUE(SaisirCellule(t, ColLibelleDepense, 9, Q(u"Hôtel")));
    ASSERT_TRUE(SaisirCellule(t, ColLibelleDepense, 11, QStringLiteral("Voiture")));
    EcrireCellule(&t, ColCompteTVADepense, 3, QString()); // "Taxi" without a VAT account
    fiche.NoCompteTVADef->setText(QStringLiteral("445660"));
    fiche.NoCompteSoldeARegler->setText(QStringLiteral(" 421100 "));
    fiche.ValiderClick();
    ASSERT_EQ(fiche.result(), 1);

    const StructParamDepenses& d = Infos.Depenses;
    EXPECT_EQ(d.LibelleIK, QStringLiteral("IK"));
    EXPECT_EQ(d.NoCompteIK, QStringLiteral("625100"));
    EXPECT_EQ(d.NoCompteTVADef, QStringLiteral("445660"));
    EXPECT_EQ(d.NoCompteReglementCBPro, QStringLiteral("425100"));
    EXPECT_EQ(d.NoCompteSoldeARegler, QStringLiteral("421100"));
    const ArrayStructParamDepense attendue = {
        D(1, u"Divers", u"628000", 20, u"445999"),
        D(0, u"Transport", u"625100", 19.6, u"445999"),
        D(1, u"Taxi", u"625100", 10, u""),
        D(1, u"Péage", u"625100", 19.6, u"445661"),
        D(0, u"Cadeaux", u"623400", 19.6, u"445999"),
        D(0, u"Restauration", u"625600", 5.5, u"445999"),
        D(1, u"Repas d'affaires", u"625700", 5.5, u"445999"),
        D(0, u"Hébergement", u"472000", 19.6, u"445999"),
        D(1, u"Hôtel", u"472000", 19.6, u"445999"),
        D(0, u"Location", u"472000", 19.6, u"445999"),
        D(1, u"Voiture", u"472000", 19.6, u"445999"),
    };
    EXPECT_EQ(d.TabListe, attendue);
}

// The defaults loaded, then "Annuler": the file is as it was. Loaded, the tree shows the built-in list
// with the open file's default VAT account, and the "Compte TVA" column follows its button.
TEST_F(ParamDepenses, ParDefautPuisAnnuler)
{
    StructParamDepenses defaut;
    ChargerDepensesParDefaut(defaut);
    int contexte = 0;
    EXPECT_FALSE(ExecuterFiche<TFicheParamDepenses>(AfficherParamDepenses, [&](TFicheParamDepenses& f) {
        contexte = LireContexteAide(&f);
        f.AfficherCompteTVA->click();
        EXPECT_FALSE(f.Tableau->ColonneMasquee(ColCompteTVADepense));
        Reponses.AjouterReponse(IDNO);
        f.ChargerParDefaut->Click();
        EXPECT_EQ(LireNbLignes(f.Tableau), 7);
        Reponses.AjouterReponse(IDYES);
        f.ChargerParDefaut->Click();
        EXPECT_EQ(Reponses.TextesMessages(),
                  QStringList(2, Q(u"Etes-vous sûr de vouloir charger le paramétrage par défaut ?")));
        EXPECT_EQ(RecupererArbreDepenses(f.Tableau->Modele()).size(), defaut.TabListe.size());
        EXPECT_EQ(f.Tableau->Cells(ColLibelleDepense, 1), defaut.TabListe[0].Libelle);
        EXPECT_EQ(f.Tableau->Cells(ColCompteTVADepense, 2), QStringLiteral("445999"));
        EXPECT_EQ(f.NoCompteTVADef->text(), defaut.NoCompteTVADef);
        EXPECT_EQ(f.LibelleIK->text(), defaut.LibelleIK);
        EXPECT_FALSE(f.Tableau->ColonneMasquee(ColCompteTVADepense));
        f.AfficherCompteTVA->click();
        EXPECT_TRUE(f.Tableau->ColonneMasquee(ColCompteTVADepense));
        f.Annuler->Click();
    }));
    EXPECT_EQ(contexte, ContexteAideParamDepenses);
    EXPECT_EQ(Infos, FAvant);

    // Confirmed, the built-in list is stored, each entry with the open file's default VAT account.
    EXPECT_TRUE(ExecuterFiche<TFicheParamDepenses>(AfficherParamDepenses, [&](TFicheParamDepenses& f) {
        Reponses.AjouterReponse(IDYES);
        f.ChargerParDefautClick();
        f.Valider->Click();
    }));
    ASSERT_EQ(Infos.Depenses.TabListe.size(), defaut.TabListe.size());
    for (qsizetype i = 0; i < defaut.TabListe.size(); ++i) {
        StructParamDepense attendue = defaut.TabListe[i];
        attendue.NoCompteTVA = QStringLiteral("445999");
        EXPECT_EQ(Infos.Depenses.TabListe[i], attendue) << i;
    }
    EXPECT_EQ(Infos.Depenses.NoCompteTVADef, defaut.NoCompteTVADef);
}

// The export: one sheet "Liste des dépenses" of the columns shown, every node expanded.
TEST_F(ParamDepenses, Export)
{
    QTemporaryDir dossier;
    TBureauFactice bureau;
    const QString chemin = dossier.filePath(QStringLiteral("depenses.xls"));
    TFicheParamDepenses fiche;
    fiche.ToutReplier->click();
    EXPECT_TRUE(fiche.Tableau->IsHiddenRow(3));
    Reponses.AjouterNomFichier(chemin);
    fiche.ExporterSousExcel->click();
    ASSERT_EQ(bureau.Adresses, QList<QUrl>{QUrl::fromLocalFile(chemin)});
    EXPECT_FALSE(fiche.Tableau->IsHiddenRow(3));
    const TClasseurLu lu = LireClasseurXls(chemin);
    ASSERT_EQ(lu.Erreur.toStdString(), "");
    ASSERT_EQ(lu.NomsFeuilles(), QStringList{Q(u"Liste des dépenses")});
    const TFeuilleLue& f = lu.Feuilles.first();
    EXPECT_EQ(f.NbColonnes, 4);
    EXPECT_EQ(f.NbLignes, 8);
    EXPECT_EQ(f.Texte(0, 1), Q(u"Libellé"));
    EXPECT_EQ(f.Texte(2, 1), QStringLiteral("Transport"));
    ASSERT_NE(f.Cellule(3, 3), nullptr);
    EXPECT_EQ(f.Cellule(3, 3)->Nombre, 10);
}

// A label of another row typed in the list: "Annuler", clicked, closes the window at once with nothing
// stored and nothing said; the export says the refusal once and writes nothing.
TEST_F(ParamDepenses, LibelleRefuseAnnulerEtExporter)
{
    AnnulerAvecTexteRefuse<TFicheParamDepenses>(Reponses, AfficherParamDepenses, [](TFicheParamDepenses& f) {
        TaperDansCellule(*f.Tableau, ColLibelleDepense, 1, QStringLiteral("TAXI"));
    });
    EXPECT_EQ(Infos, FAvant);

    TFicheParamDepenses fiche;
    ActiverFenetre(&fiche);
    TaperDansCellule(*fiche.Tableau, ColLibelleDepense, 1, QStringLiteral("TAXI"));
    ExporterAvecTexteRefuse(Reponses, fiche.ExporterSousExcel, *fiche.Tableau, MessageDoublon);
    EXPECT_EQ(fiche.Tableau->Cells(ColLibelleDepense, 1), QStringLiteral("Divers"));
}

TEST_F(ParamDepenses, Apercu)
{
    ChargerDepensesParDefaut(Infos.Depenses);
    TFicheParamDepenses fiche;
    ActiverFenetre(&fiche);
    fiche.Tableau->ContractNode(1);
    EnregistrerApercu(&fiche, QStringLiteral("ParamDepenses"));
    const QImage image = Image(&fiche);
    EXPECT_TRUE(ContientCouleur(image, fiche.Tableau->geometry(), clMoneyGreen, 2));
    fiche.AfficherCompteTVA->click();
    EnregistrerApercu(&fiche, QStringLiteral("ParamDepensesCompteTVA"));
}
} // namespace
