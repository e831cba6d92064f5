#include "../app/FraisRecurentsFactices.h"
#include "FraisRecurents.h"

#include "../ui/AideControles.h"
#include "../ui/AideElementsAccessibles.h"
#include "AccessibiliteControles.h"
#include "AideParametres.h"
#include "Fiches.h"
#include "FocusBtn.h"
#include "Messages.h"
#include "OutilsTableau.h"
#include "ReglesFraisRecurents.h"
#include "TableauSaisie.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace
{
QString L(const char* texte)
{
    return QString::fromUtf8(texte);
}

const QString Question =
    L("Vous avez modifié la liste des frais récurrents.\r\nSouhaitez-vous enregistrer ces modifications ?");
const QString AucuneLigne = L("Vous devez sélectionner au moins une ligne. Vérifiez !");

// Four recurring lines; the first and the third have the same client, label and expense.
class FraisRecurents : public ::testing::Test
{
protected:
    TReponsesDialogues Reponses;

    void SetUp() override
    {
        Infos = StructInfos();
        Infos.TabFraisRecurents = {LigneRecurente("Armor (C01)", "Parking gare", "Parking", 12),
                                   LigneRecurente("", "Abonnement mobile", "Téléphone", 30),
                                   LigneRecurente("Armor (C01)", "Parking gare", "Parking", 15),
                                   LigneRecurente("Bretagne Bois (C07)", "Revue mensuelle", "Documentation", 8)};
    }

    static void Cocher(TFicheFraisRecurents& f, int ligneDonnees)
    {
        f.TableauFraisRecurents->BasculerCocheUtilisateur(ColSelection, 1 + ligneDonnees);
    }
    static void Courante(TFicheFraisRecurents& f, int ligneDonnees)
    {
        f.TableauFraisRecurents->SetRowEx(1 + ligneDonnees);
    }
};

// Ticking two rows and pressing "Ajouter" with no change returns their lines in row order, with no
// question; the stored list stays as it was.
TEST_F(FraisRecurents, LignesCocheesSansChangement)
{
    ArrayStructSaisieFrais lignes;
    int contexte = 0;
    QString titre;
    EXPECT_TRUE(ExecuterFiche<TFicheFraisRecurents>(
        [&] { return AfficherFraisRecurents(lignes); },
        [&](TFicheFraisRecurents& f) {
            contexte = LireContexteAide(&f);
            titre = f.windowTitle();
            EXPECT_EQ(LireNbLignes(f.TableauFraisRecurents), 4);
            EXPECT_EQ(f.TableauFraisRecurents->Cells(ColRecurentLibelle, 2), L("Abonnement mobile"));
            EXPECT_FALSE(f.TableauFraisRecurents->IsEditable(ColRecurentCompte, 1));
            Cocher(f, 3);
            Cocher(f, 0);
            f.Ajouter->click();
        }));
    EXPECT_EQ(contexte, 1209);
    EXPECT_EQ(titre, L("Frais récurrents"));
    EXPECT_EQ(Montants(lignes), (QList<qint64>{12, 8}));
    EXPECT_TRUE(Reponses.Messages().isEmpty());
    EXPECT_FALSE(Infos.Modifier);
}

// "Sél." ticked by a voice or switch tool: the cell's action ticks it as a click does, and "Ajouter", pressed
// the same way, adds the line ticked.
TEST_F(FraisRecurents, CocheParUnOutilDAccessibilite)
{
    InstallerAccessibiliteControles();
    ArrayStructSaisieFrais lignes;
    bool coche = false;
    EXPECT_TRUE(ExecuterFiche<TFicheFraisRecurents>(
        [&] { return AfficherFraisRecurents(lignes); },
        [&](TFicheFraisRecurents& f) {
            ActiverFenetre(&f);
            TTableauSaisie* t = f.TableauFraisRecurents;
            ASSERT_TRUE(ActionnerElement(CelluleAccessible(t, ColSelection, 1 + 3)));
            coche = t->Cells(ColSelection, 1 + 3) == t->CheckTrue;
            EXPECT_TRUE(ActionnerControle(f.Ajouter, QAccessibleActionInterface::pressAction()));
        }));
    EXPECT_TRUE(coche);
    EXPECT_EQ(Montants(lignes), QList<qint64>{8});
    EXPECT_TRUE(Reponses.Messages().isEmpty()) << Reponses.TextesMessages().join(QLatin1Char('\n')).toStdString();
}

// "Ajouter" with no row ticked warns and keeps the window open (an empty list alike); "Fermer" then
// closes it with nothing returned.
TEST_F(FraisRecurents, AucuneLigneCochee)
{
    for (const bool vide : {false, true}) {
        SCOPED_TRACE(vide);
        Reponses.Vider();
        if (vide)
            Infos.TabFraisRecurents.clear();
        ArrayStructSaisieFrais lignes;
        bool ouverte = false;
        EXPECT_FALSE(ExecuterFiche<TFicheFraisRecurents>([&] { return AfficherFraisRecurents(lignes); },
                                                         [&](TFicheFraisRecurents& f) {
                                                             f.Ajouter->click();
                                                             ouverte = f.isVisible();
                                                             f.Annuler->click();
                                                         }));
        EXPECT_TRUE(ouverte);
        EXPECT_EQ(Reponses.TextesMessages(), QStringList{AucuneLigne});
        EXPECT_TRUE(lignes.isEmpty());
    }
}

// After deletions and moves the lines returned are those of the rows ticked, whether the changes are
// dropped (No) or stored (Yes); stored, each row keeps its own line, the one with equal texts too.
TEST_F(FraisRecurents, ChangementsEnregistresOuNon)
{
    for (const int reponse : {IDNO, IDYES}) {
        SCOPED_TRACE(reponse);
        SetUp();
        Reponses.Vider();
        Infos.Modifier = false;
        ArrayStructSaisieFrais lignes;
        EXPECT_TRUE(ExecuterFiche<TFicheFraisRecurents>([&] { return AfficherFraisRecurents(lignes); },
                                                        [&](TFicheFraisRecurents& f) {
                                                            Courante(f, 1);
                                                            Reponses.AjouterReponse(IDYES);
                                                            f.SupprimerLigne->click(); // 12, 15, 8
                                                            Courante(f, 2);
                                                            f.DeplacerLigneHaut->click(); // 12, 8, 15
                                                            f.DeplacerLigneHaut->click(); // 8, 12, 15
                                                            EXPECT_TRUE(f.FModifier);
                                                            Cocher(f, 0);
                                                            Cocher(f, 2);
                                                            Reponses.AjouterReponse(reponse);
                                                            f.Ajouter->click();
                                                        }));
        EXPECT_EQ(Montants(lignes), (QList<qint64>{8, 15}));
        EXPECT_EQ(Reponses.TextesMessages(),
                  (QStringList{L("Etes-vous sûr de vouloir supprimer cette ligne ?"), Question}));
        if (reponse == IDYES) {
            EXPECT_EQ(Montants(Infos.TabFraisRecurents), (QList<qint64>{8, 12, 15}));
            EXPECT_EQ(Infos.TabFraisRecurents.at(2).Compte, L("Armor (C01)"));
            EXPECT_TRUE(Infos.Modifier);
        } else {
            EXPECT_EQ(Montants(Infos.TabFraisRecurents), (QList<qint64>{12, 30, 15, 8}));
            EXPECT_FALSE(Infos.Modifier);
        }
    }
}

// Clearing the list and answering Yes at "Fermer" empties the stored lines and marks the file; Cancel
// at the question keeps the window open with its changes; the close box drops them without a question.
TEST_F(FraisRecurents, ViderEtFermer)
{
    ArrayStructSaisieFrais lignes;
    int lignesApresAnnulation = -1;
    EXPECT_FALSE(ExecuterFiche<TFicheFraisRecurents>([&] { return AfficherFraisRecurents(lignes); },
                                                     [&](TFicheFraisRecurents& f) {
                                                         Reponses.AjouterReponse(IDYES);
                                                         f.ViderListe->click();
                                                         Reponses.AjouterReponse(IDCANCEL);
                                                         f.Annuler->click();
                                                         EXPECT_TRUE(f.isVisible());
                                                         lignesApresAnnulation = LireNbLignes(f.TableauFraisRecurents);
                                                         Reponses.AjouterReponse(IDYES);
                                                         f.Annuler->click();
                                                     }));
    EXPECT_EQ(lignesApresAnnulation, 0);
    EXPECT_EQ(Reponses.TextesMessages(),
              (QStringList{L("Etes-vous sûr de vouloir vider le tableau ?"), Question, Question}));
    EXPECT_TRUE(Infos.TabFraisRecurents.isEmpty());
    EXPECT_TRUE(Infos.Modifier);

    SetUp();
    Reponses.Vider();
    Infos.Modifier = false;
    EXPECT_FALSE(ExecuterFiche<TFicheFraisRecurents>([&] { return AfficherFraisRecurents(lignes); },
                                                     [&](TFicheFraisRecurents& f) {
                                                         Courante(f, 0);
                                                         Reponses.AjouterReponse(IDYES);
                                                         f.SupprimerLigne->click();
                                                         f.reject();
                                                     }));
    EXPECT_EQ(Infos.TabFraisRecurents.size(), 4);
    EXPECT_FALSE(Infos.Modifier);
    EXPECT_EQ(Reponses.TextesMessages(), QStringList{L("Etes-vous sûr de vouloir supprimer cette ligne ?")});
}

// Moves that cannot happen (the first row up, the last down) change nothing and ask nothing; a
// deletion answered No removes nothing.
TEST_F(FraisRecurents, DeplacementsSansEffet)
{
    TFicheFraisRecurents f;
    Courante(f, 0);
    f.DeplacerLigneHaut->click();
    Courante(f, 3);
    f.DeplacerLigneBas->click();
    Reponses.AjouterReponse(IDNO);
    f.SupprimerLigne->click();
    EXPECT_FALSE(f.FModifier);
    EXPECT_EQ(Montants(LireListeFraisRecurents(f.TableauFraisRecurents->Modele())), (QList<qint64>{12, 30, 15, 8}));
    EXPECT_TRUE(f.ConfirmerModifications());
    EXPECT_EQ(Reponses.TextesMessages(), QStringList{L("Etes-vous sûr de vouloir supprimer cette ligne ?")});
}

// "Dépense" shows its longest label whole, at least at its 64 pixels; the stretching "Client" column gives
// the room, and every column stays in the window.
TEST_F(FraisRecurents, ColonneDepenseALaLargeurDuPlusLongLibelle)
{
    const struct
    {
        const char* Nom;
        ArrayStructSaisieFrais Lignes;
        bool Elargie;
    } cas[] = {
        {"libellés courts", {LigneRecurente("Armor (C01)", "Parking gare", "Taxi", 12)}, false},
        {"libellés longs",
         {LigneRecurente("Armor (C01)", "Parking gare", "Parking", 12),
          LigneRecurente("Bretagne Bois (C07)", "Repas client", "Frais de représentation", 80),
          LigneRecurente("", "Revue mensuelle", "Documentation", 8)},
         true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Infos.TabFraisRecurents = c.Lignes;
        TFicheFraisRecurents f;
        ActiverFenetre(&f);
        TTableauSaisie& grille = *f.TableauFraisRecurents;
        const int depense = grille.LargeurColonne(ColRecurentDepense);
        if (c.Elargie)
            EXPECT_GT(depense, 64);
        else
            EXPECT_EQ(depense, 64);
        for (int r = grille.StartRow(); r <= grille.EndRow(); ++r)
            EXPECT_GE(depense, grille.fontMetrics().horizontalAdvance(grille.Cells(ColRecurentDepense, r)) + 8) << r;
        EXPECT_EQ(grille.LargeurColonne(ColRecurentLibelle), 278);
        EXPECT_GE(grille.LargeurColonne(ColRecurentCompte), 150);
        int total = 0;
        for (int col = 0; col < NbColonnesFraisRecurents; ++col)
            total += grille.LargeurColonne(col);
        EXPECT_LE(total, grille.viewport()->width());
        if (c.Elargie)
            EnregistrerApercu(&f, QStringLiteral("FraisRecurentsLibellesLongs"));
    }
}

// A picture of the window with realistic lines, two ticked.
TEST_F(FraisRecurents, Apercu)
{
    TFicheFraisRecurents f;
    Cocher(f, 0);
    Cocher(f, 3);
    Courante(f, 1);
    ActiverFenetre(&f);
    EnregistrerApercu(&f, QStringLiteral("FraisRecurents"));
}
} // namespace
