#include "DonneesDefaut.h"
#include "ReglesOptions.h"

#include <gtest/gtest.h>

namespace
{
QString Q(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

// The table of the options window: every field once, in the order of the fields, groups in order and
// items numbered from 0 in each group.
TEST(ReglesOptions, TableDesOptions)
{
    const auto items = ItemsOptions();
    ASSERT_EQ(items.size(), 20u);
    const int nombreParGroupe[] = {8, 6, 2, 4};
    int index = 0;
    for (int g = GroupeAffColonne; g <= GroupeMail; ++g)
        for (int item = 0; item < nombreParGroupe[g]; ++item, ++index) {
            SCOPED_TRACE(index);
            EXPECT_EQ(items[index].Groupe, g);
            EXPECT_EQ(items[index].Item, item);
            EXPECT_EQ(IndexOption(TGroupeOptions(g), item), index);
        }
    EXPECT_EQ(IndexOption(GroupeEdition, 2), -1);
    EXPECT_EQ(IndexOption(GroupeMail, -1), -1);

    // Each index reaches its own field: setting one option alone sets exactly that field.
    const StructParamApplication vide;
    for (int i = 0; i < 20; ++i) {
        StructParamApplication o;
        EcrireOption(o, i, true);
        EXPECT_TRUE(o.*items[i].Champ) << i;
        EXPECT_TRUE(LireOption(o, i));
        o.*items[i].Champ = false;
        EXPECT_EQ(o, vide) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(items[j].Champ, items[i].Champ) << j << " " << i;
    }
    // The first field and the last in the record's order.
    EXPECT_EQ(items[0].Champ, &StructParamApplication::AffLibelle);
    EXPECT_EQ(items[19].Champ, &StructParamApplication::MailAvecFichierVRN);

    // Outside the table: nothing read, nothing written.
    StructParamApplication o;
    EcrireOption(o, 20, true);
    EcrireOption(o, -1, true);
    EXPECT_EQ(o, vide);
    EXPECT_FALSE(LireOption(StructParamApplication{true, true, true, true, true, true, true, true, true, true,
                                                   true, true, true, true, true, true, true, true, true, true},
                            20));
}

TEST(ReglesOptions, LibellesDesGroupesEtDesItems)
{
    EXPECT_EQ(LibelleGroupeOptions(GroupeAffColonne), QStringLiteral("Affichage des colonnes"));
    EXPECT_EQ(LibelleGroupeOptions(GroupeSaisie), QStringLiteral("Options de saisie"));
    EXPECT_EQ(LibelleGroupeOptions(GroupeEdition), QStringLiteral("Edition en PDF"));
    EXPECT_EQ(LibelleGroupeOptions(GroupeMail), Q(u"Pièces jointes par email"));
    const struct
    {
        TGroupeOptions Groupe;
        int Item;
        const char16_t* Libelle;
    } exemples[] = {
        {GroupeAffColonne, 5, u"Pièce"},
        {GroupeSaisie, 0, u"Verrouiller la saisie du taux d'IK"},
        {GroupeSaisie, 5, u"Numérotation automatique des pièces"},
        {GroupeEdition, 0, u"Ajout de l'écriture comptable à la suite de la Vornelle"},
        {GroupeMail, 3, u"Fichier Vornelle (.VRN)"},
    };
    for (const auto& e : exemples)
        EXPECT_EQ(Q(ItemsOptions()[IndexOption(e.Groupe, e.Item)].Libelle), Q(e.Libelle));
}

// Which column each option follows, and the options that follow each column.
TEST(ReglesOptions, Dependances)
{
    const struct
    {
        int Colonne;
        QList<int> Dependantes;
    } colonnes[] = {
        {0, {}},   {1, {11}}, {2, {14, 17}}, {3, {12}}, {4, {}},
        {5, {13}}, {6, {}},   {7, {}},       {11, {}}, // a dependent option has none of its own
    };
    for (const auto& c : colonnes) {
        SCOPED_TRACE(c.Colonne);
        EXPECT_EQ(OptionsDependantes(c.Colonne), c.Dependantes);
        for (int d : c.Dependantes)
            EXPECT_EQ(OptionMaitresse(d), c.Colonne);
    }
    int suiveuses = 0;
    for (int i = 0; i < 20; ++i)
        if (OptionMaitresse(i) >= 0)
            ++suiveuses;
    EXPECT_EQ(suiveuses, 5);
    EXPECT_EQ(IndexOption(GroupeEdition, 0), 14);
    EXPECT_EQ(IndexOption(GroupeMail, 1), 17);
    EXPECT_EQ(IndexOption(GroupeSaisie, 3), 11);
    EXPECT_EQ(IndexOption(GroupeSaisie, 4), 12);
    EXPECT_EQ(IndexOption(GroupeSaisie, 5), 13);
}

// A dependent option is enabled exactly while its column is shown; its own value does not matter.
TEST(ReglesOptions, OptionActiveSuitSaColonne)
{
    const struct
    {
        const char* Nom;
        bool StructParamApplication::*Colonne;
        bool StructParamApplication::*Dependante;
    } cas[] = {
        {"TVA / PDF", &StructParamApplication::AffTVA, &StructParamApplication::AjoutEcritureComptableEnPDF},
        {"TVA / CSV", &StructParamApplication::AffTVA, &StructParamApplication::MailAvecFichierEcritureComptable},
        {"Nb Km", &StructParamApplication::AffNbKm, &StructParamApplication::AffNbKmPourDepenseIK},
        {"CB Pro", &StructParamApplication::AffCBPro, &StructParamApplication::PaiementCBProParDefaut},
        {"Pièce", &StructParamApplication::AffPiece, &StructParamApplication::NumerotationAutomatiquePiece},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        int index = -1;
        for (int i = 0; i < 20; ++i)
            if (ItemsOptions()[i].Champ == c.Dependante)
                index = i;
        ASSERT_GE(index, 0);
        for (bool colonne : {false, true})
            for (bool valeur : {false, true}) {
                StructParamApplication o;
                o.*c.Colonne = colonne;
                o.*c.Dependante = valeur;
                EXPECT_EQ(OptionActive(o, index), colonne);
            }
    }
    // The columns and the free options are always enabled, even with everything cleared.
    const StructParamApplication rien;
    for (int i = 0; i < 20; ++i) {
        if (OptionMaitresse(i) < 0) {
            EXPECT_TRUE(OptionActive(rien, i)) << i;
        }
    }
}

// A click on a column gives its state to the column and to its dependents, and nothing else changes.
TEST(ReglesOptions, BasculerUneColonne)
{
    const struct
    {
        int Colonne;
        bool Coche;
    } clics[] = {{2, false}, {2, true}, {1, false}, {1, true}, {3, true}, {3, false}, {5, false}, {0, false}};
    for (const auto& clic : clics)
        for (bool depart : {false, true}) {
            SCOPED_TRACE(testing::Message() << clic.Colonne << " " << clic.Coche << " " << depart);
            StructParamApplication avant;
            if (depart) {
                ChargerOptionsParDefaut();
                avant = Infos.Application;
            }
            StructParamApplication o = avant;
            BasculerOptionColonne(o, clic.Colonne, clic.Coche);
            const QList<int> dependantes = OptionsDependantes(clic.Colonne);
            for (int i = 0; i < 20; ++i) {
                const bool touchee = i == clic.Colonne || dependantes.contains(i);
                EXPECT_EQ(LireOption(o, i), touchee ? clic.Coche : LireOption(avant, i)) << i;
            }
        }
}
} // namespace
