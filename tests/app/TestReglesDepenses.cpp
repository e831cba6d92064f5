// The expense types tree on the grid model alone: rows and outline, the row commands, the cell test,
// the write-back, and the insertion of a new type under a category of the list.

#include "CellulesModele.h"
#include "CouleursSysteme.h"
#include "Erreurs.h"
#include "FabriqueParametres.h"
#include "ReglesDepenses.h"
#include "Support.h"

#include <gtest/gtest.h>

namespace
{
// Two expenses before any category, a category with two expenses (one with its own VAT account), a
// category without expenses, and a last category with one expense. Rows 1 to 8.
const ArrayStructParamDepense Liste = {
    D(1, u"Divers"),
    D(1, u"Pourboire", u"625700", 0),
    D(0, u"Transport", u"625100", 19.6),
    D(1, u"Taxi", u"625100", 10),
    D(1, u"Péage", u"625100", 19.6, u"445661"),
    D(0, u"Cadeaux", u"623400", 19.6),
    D(0, u"Restauration", u"625600", 5.5, u"445662"),
    D(1, u"Repas", u"625600", 5.5),
};
const QString CompteDefaut = QStringLiteral("445660");

class ReglesDepenses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FModele.DefinirStructure(NbColonnesDepenses, 1, 1, 0, 0);
        AfficherArbreDepenses(&FModele, Liste, CompteDefaut);
    }

    QStringList Libelles()
    {
        QStringList libelles;
        for (int r = FModele.PremiereLigne(); r <= FModele.DerniereLigne(); ++r)
            libelles << LireCellule(&FModele, ColLibelleDepense, r);
        return libelles;
    }
    // Each row as "label:level", the level as the write-back gives it.
    QStringList Niveaux()
    {
        QStringList niveaux;
        for (const StructParamDepense& d : RecupererArbreDepenses(&FModele))
            niveaux << d.Libelle + QLatin1Char(':') + QString::number(d.Niveau);
        return niveaux;
    }
    // Each node as "row+span".
    QStringList Noeuds()
    {
        QStringList noeuds;
        for (int r = FModele.PremiereLigne(); r <= FModele.DerniereLigne(); ++r)
            if (FModele.EstNoeud(r))
                noeuds << QStringLiteral("%1+%2").arg(r).arg(FModele.EtendueNoeud(r));
        return noeuds;
    }

    TModeleTableau FModele;
};

// The rows as shown: categories money green, a node only over a category that has expenses, the rate
// with two decimals, the default VAT account for entries without one. Written back, every entry keeps
// its level (a category without expenses too) and gets its VAT account as shown.
TEST_F(ReglesDepenses, ArbreAfficheEtRelu)
{
    ASSERT_EQ(LireNbLignes(&FModele), 8);
    const bool categories[] = {false, false, true, false, false, true, true, false};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(EstLigneCategorie(&FModele, i + 1), categories[i]);
        EXPECT_EQ(FModele.CouleurLigne(i + 1), categories[i] ? clMoneyGreen : clWindow);
    }
    EXPECT_EQ(Noeuds(), (QStringList{QStringLiteral("3+3"), QStringLiteral("7+2")}));
    EXPECT_EQ(LireCellule(&FModele, ColTauxDepense, 3), QStringLiteral("19,60"));
    EXPECT_EQ(LireCellule(&FModele, ColTauxDepense, 7), QStringLiteral("5,50"));
    EXPECT_EQ(LireCellule(&FModele, ColTauxDepense, 2), QStringLiteral("0,00"));
    EXPECT_EQ(LireCellule(&FModele, ColCompteTVADepense, 4), CompteDefaut);
    EXPECT_EQ(LireCellule(&FModele, ColCompteTVADepense, 5), QStringLiteral("445661"));

    ArrayStructParamDepense attendue = Liste;
    for (StructParamDepense& d : attendue)
        if (d.NoCompteTVA.isEmpty())
            d.NoCompteTVA = CompteDefaut;
    EXPECT_EQ(RecupererArbreDepenses(&FModele), attendue);

    // An emptied VAT account stays empty; a rate that is no number reads 0; a level other than 0 or 1
    // comes back as an expense.
    EcrireCellule(&FModele, ColCompteTVADepense, 4, QString());
    EcrireCellule(&FModele, ColTauxDepense, 4, QString());
    const ArrayStructParamDepense relue = RecupererArbreDepenses(&FModele);
    EXPECT_EQ(relue[3].NoCompteTVA, QString());
    EXPECT_EQ(relue[3].TauxTVA, 0.0);
    AfficherArbreDepenses(&FModele, {D(0, u"A"), D(2, u"B")}, CompteDefaut);
    EXPECT_EQ(Niveaux(), (QStringList{QStringLiteral("A:0"), QStringLiteral("B:1")}));
}

// "Dépense" from each kind of row: the new expense goes last in the row's category, with the
// category's account, rate and VAT account; a collapsed category opens; a row before every category
// has none.
TEST_F(ReglesDepenses, PositionsDInsertion)
{
    const struct
    {
        int Depuis;
        int Nouvelle; // -1: no category
        const char16_t* Categorie;
    } cas[] = {
        {3, 6, u"Transport"},    {4, 6, u"Transport"},    {5, 6, u"Transport"}, {6, 7, u"Cadeaux"},
        {7, 9, u"Restauration"}, {8, 9, u"Restauration"}, {1, -1, nullptr},     {2, -1, nullptr},
        {0, -1, nullptr},        {42, -1, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Depuis);
        AfficherArbreDepenses(&FModele, Liste, CompteDefaut);
        FModele.DefinirNoeudReplie(3, true);
        const int nouvelle = AjouterDepenseArbre(&FModele, c.Depuis);
        ASSERT_EQ(nouvelle, c.Nouvelle);
        if (nouvelle < 0) {
            EXPECT_EQ(LireNbLignes(&FModele), 8);
            continue;
        }
        const int categorie = LigneCategorieDepense(&FModele, nouvelle);
        EXPECT_EQ(LireCellule(&FModele, ColLibelleDepense, categorie), Q(c.Categorie));
        EXPECT_EQ(LireCellule(&FModele, ColLibelleDepense, nouvelle), LibelleNouvelleDepense);
        EXPECT_FALSE(EstLigneCategorie(&FModele, nouvelle));
        for (int col : {ColNoCompteDepense, ColTauxDepense, ColCompteTVADepense})
            EXPECT_EQ(LireCellule(&FModele, col, nouvelle), LireCellule(&FModele, col, categorie)) << col;
        EXPECT_TRUE(FModele.EstNoeud(categorie));
        EXPECT_EQ(FModele.EtendueNoeud(categorie), nouvelle - categorie + 1);
        EXPECT_EQ(FModele.NoeudReplie(3), categorie != 3); // only the category added to opens
    }
}

// "Catégorie": a category and one expense at the end, as one node, "472000" at 19.6.
TEST_F(ReglesDepenses, NouvelleCategorie)
{
    const int categorie = AjouterCategorieArbre(&FModele, QStringLiteral("445999"));
    EXPECT_EQ(categorie, 9);
    ASSERT_EQ(LireNbLignes(&FModele), 10);
    for (int r : {9, 10}) {
        EXPECT_EQ(LireCellule(&FModele, ColNoCompteDepense, r), QStringLiteral("472000"));
        EXPECT_EQ(LireCellule(&FModele, ColTauxDepense, r), QStringLiteral("19,60"));
        EXPECT_EQ(LireCellule(&FModele, ColCompteTVADepense, r), QStringLiteral("445999"));
    }
    EXPECT_EQ(LireCellule(&FModele, ColLibelleDepense, 9), Q(u"Catégorie"));
    EXPECT_EQ(LireCellule(&FModele, ColLibelleDepense, 10), Q(u"Dépense"));
    EXPECT_EQ(Niveaux().mid(8), (QStringList{Q(u"Catégorie:0"), Q(u"Dépense:1")}));
    EXPECT_EQ(Noeuds().last(), QStringLiteral("9+2"));
}

// "Supprimer la ligne": a category goes with its expenses (collapsed or not), an expense alone; a
// category whose last expense goes stays a category, without a node. The row to make current.
TEST_F(ReglesDepenses, SuppressionEnCascade)
{
    const struct
    {
        int Ligne;
        bool Replie;
        std::vector<const char16_t*> Restent;
        int Courante;
        std::vector<const char16_t*> Noeuds;
    } cas[] = {
        {3, true, {u"Divers", u"Pourboire", u"Cadeaux", u"Restauration", u"Repas"}, 3, {u"4+2"}},
        {4,
         false,
         {u"Divers", u"Pourboire", u"Transport", u"Péage", u"Cadeaux", u"Restauration", u"Repas"},
         4,
         {u"3+2", u"6+2"}},
        {7, false, {u"Divers", u"Pourboire", u"Transport", u"Taxi", u"Péage", u"Cadeaux"}, 6, {u"3+3"}},
        {8,
         false,
         {u"Divers", u"Pourboire", u"Transport", u"Taxi", u"Péage", u"Cadeaux", u"Restauration"},
         7,
         {u"3+3"}},
        {6,
         false,
         {u"Divers", u"Pourboire", u"Transport", u"Taxi", u"Péage", u"Restauration", u"Repas"},
         6,
         {u"3+3", u"6+2"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Ligne);
        AfficherArbreDepenses(&FModele, Liste, CompteDefaut);
        FModele.DefinirNoeudReplie(3, c.Replie);
        EXPECT_EQ(SupprimerLigneArbre(&FModele, c.Ligne), c.Courante);
        EXPECT_EQ(Libelles(), L(c.Restent));
        EXPECT_EQ(Noeuds(), L(c.Noeuds));
    }
    // The category left without expenses is still written back as a category.
    AfficherArbreDepenses(&FModele, Liste, CompteDefaut);
    SupprimerLigneArbre(&FModele, 8);
    EXPECT_EQ(Niveaux().last(), QStringLiteral("Restauration:0"));

    AfficherArbreDepenses(&FModele, {D(0, u"Seule"), D(1, u"Fille")}, CompteDefaut);
    EXPECT_EQ(SupprimerLigneArbre(&FModele, 1), -1);
    EXPECT_EQ(LireNbLignes(&FModele), 0);
}

// Two labels that differ only by the case of a to z are one; accents count; empty labels never clash.
TEST_F(ReglesDepenses, Doublons)
{
    FModele.DefinirNoeudReplie(3, true); // rows hidden in a collapsed node are searched too
    const struct
    {
        int Ligne;
        const char16_t* Saisi;
        TValidationDepense Resultat;
    } cas[] = {
        {8, u"taxi", TValidationDepense::Doublon},      {8, u"TRANSPORT", TValidationDepense::Doublon},
        {4, u"Taxi", TValidationDepense::Acceptee},     {4, u"tAXI", TValidationDepense::Acceptee},
        {8, u"Peage", TValidationDepense::Acceptee},    {8, u"PÉAGE", TValidationDepense::Acceptee},
        {8, u"péage", TValidationDepense::Doublon},     {8, u"Taxi ", TValidationDepense::Acceptee},
        {8, u"", TValidationDepense::Acceptee},         {1, u"cadeaux", TValidationDepense::Doublon},
        {1, u"Cadeaux ", TValidationDepense::Acceptee},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(Q(c.Saisi).toStdString() + " @" + std::to_string(c.Ligne));
        QString texte = Q(c.Saisi);
        EXPECT_EQ(ValiderCelluleDepense(&FModele, ColLibelleDepense, c.Ligne, texte), c.Resultat);
        EXPECT_EQ(texte, Q(c.Saisi));
    }

    // Across the whole tree: none at first; a second "Catégorie" and "Dépense" inserted by the commands
    // are found, and so is a label typed in another case.
    EXPECT_EQ(ChercherDoublonArbre(&FModele), -1);
    AjouterCategorieArbre(&FModele, CompteDefaut);
    EXPECT_EQ(ChercherDoublonArbre(&FModele), -1);
    AjouterCategorieArbre(&FModele, CompteDefaut);
    EXPECT_EQ(ChercherDoublonArbre(&FModele), 11);
    AfficherArbreDepenses(&FModele, Liste, CompteDefaut);
    EXPECT_EQ(AjouterDepenseArbre(&FModele, 7), 9);
    EXPECT_EQ(AjouterDepenseArbre(&FModele, 3), 6);
    EXPECT_EQ(ChercherDoublonArbre(&FModele), 10);
    AfficherArbreDepenses(&FModele, Liste, CompteDefaut);
    EcrireCellule(&FModele, ColLibelleDepense, 8, QStringLiteral("REPAS"));
    EcrireCellule(&FModele, ColLibelleDepense, 1, QStringLiteral("repas"));
    EXPECT_EQ(ChercherDoublonArbre(&FModele), 8);
    EcrireCellule(&FModele, ColLibelleDepense, 1, QString());
    EcrireCellule(&FModele, ColLibelleDepense, 2, QString());
    EcrireCellule(&FModele, ColLibelleDepense, 8, QString());
    EXPECT_EQ(ChercherDoublonArbre(&FModele), -1);
}

// The rate cell: a number rewritten with two decimals, anything else refused as typed; free columns.
TEST_F(ReglesDepenses, TauxSaisi)
{
    const struct
    {
        int Col;
        const char16_t* Saisi;
        TValidationDepense Resultat;
        const char16_t* Ecrit;
    } cas[] = {
        {ColTauxDepense, u"19,6", TValidationDepense::Acceptee, u"19,60"},
        {ColTauxDepense, u"5", TValidationDepense::Acceptee, u"5,00"},
        {ColTauxDepense, u"abc", TValidationDepense::Refusee, u"abc"},
        {ColTauxDepense, u"", TValidationDepense::Refusee, u""},
        {ColNoCompteDepense, u"abc", TValidationDepense::Acceptee, u"abc"},
        {ColCompteTVADepense, u"", TValidationDepense::Acceptee, u""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(Q(c.Saisi).toStdString());
        QString texte = Q(c.Saisi);
        EXPECT_EQ(ValiderCelluleDepense(&FModele, c.Col, 4, texte), c.Resultat);
        EXPECT_EQ(texte, Q(c.Ecrit));
    }
}

// A collapsed node stays collapsed when the outline is drawn again after a change elsewhere.
TEST_F(ReglesDepenses, NoeudReplieConserve)
{
    FModele.DefinirNoeudReplie(3, true);
    AjouterDepenseArbre(&FModele, 7);
    EXPECT_TRUE(FModele.NoeudReplie(3));
    EXPECT_FALSE(FModele.NoeudReplie(7));
    SupprimerLigneArbre(&FModele, 8);
    EXPECT_TRUE(FModele.NoeudReplie(3));
    EXPECT_EQ(FModele.EtendueNoeud(3), 3);
}

// A new type in the list: last of its category, just before the next one, or at the end.
TEST(InsertionDepense, PositionDansLaListe)
{
    const struct
    {
        qsizetype Categorie;
        qsizetype Position;
    } cas[] = {{2, 5}, {5, 6}, {6, 8}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Categorie);
        ArrayStructParamDepense liste = Liste;
        const StructParamDepense nouvelle = D(1, u"Navette", u"625110", 10.55, u"445663");
        EXPECT_EQ(InsererDepenseCategorie(liste, c.Categorie, nouvelle), c.Position);
        ASSERT_EQ(liste.size(), Liste.size() + 1);
        EXPECT_EQ(liste[c.Position], nouvelle);
        liste.removeAt(c.Position);
        EXPECT_EQ(liste, Liste);
    }
    ArrayStructParamDepense liste = Liste;
    EXPECT_THROW(InsererDepenseCategorie(liste, 8, D(1, u"X")), EErreurIntervalle);
    EXPECT_THROW(InsererDepenseCategorie(liste, -1, D(1, u"X")), EErreurIntervalle);
    EXPECT_EQ(liste, Liste);
}
} // namespace
