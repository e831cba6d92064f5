/*
 * Tests the constant lookup tables and the record types. Default-constructed records are checked
 * to be zero-filled. Copies of the global Infos and of a StructInfosTc are checked to be deep, and
 * operator== is checked to compare every field. RemplirInfos rebuilds the global from RazInfos
 * before filling it. Each test that writes to Infos calls RazInfos at its end, so the next test
 * starts from a reset global.
 */
#include "Def.h"
#include "DonneesDefaut.h"

#include <gtest/gtest.h>

namespace
{

TEST(Def, TablesConstantes)
{
    EXPECT_EQ(ListeTypeVehicule[0], QStringLiteral("Voiture"));
    EXPECT_EQ(ListeTypeVehicule[1], QStringLiteral("Deux roues"));
    // Thirteen entries: twelve numbered powers plus a final open-ended one.
    ASSERT_EQ(ListePuissanceFiscale.size(), 13u);
    // Entries 0 to 11 read "1 CV" to "12 CV"; for example, i = 4 gives "5 CV".
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(ListePuissanceFiscale[i], QStringLiteral("%1 CV").arg(i + 1)) << i;
    EXPECT_EQ(ListePuissanceFiscale[12], QStringLiteral("13 CV et +"));
}

TEST(Def, EnregistrementsVidesSontRemplisDeZeros)
{
    // A default-constructed record holds zeros, so its indices select entry 0 of each table.
    const StructParamVehicule v;
    // A zero-filled vehicle reads as a car of "1 CV".
    EXPECT_EQ(ListeTypeVehicule[v.TypeVehicule], QStringLiteral("Voiture"));
    EXPECT_EQ(ListePuissanceFiscale[v.NbCV], QStringLiteral("1 CV"));
    EXPECT_FALSE(v.VehiculePersonnel);
    EXPECT_FALSE(v.Moto);
    EXPECT_EQ(v.NbKmAn, 0);
    EXPECT_EQ(v.TauxKm, 0.0);

    // VersionFichier is 0 here, whereas RazInfos sets it to 4.
    const StructInfos infos;
    EXPECT_EQ(infos.VersionFichier, 0);
    EXPECT_TRUE(infos.Comptes.TabListe.isEmpty());
    EXPECT_TRUE(infos.TabVornelle.isEmpty());
    EXPECT_FALSE(infos.Application.AffLibelle);
    EXPECT_FALSE(infos.Application.MailAvecFichierVRN);
    EXPECT_EQ(infos.TauxConversionMonnaie, 0.0);
    EXPECT_FALSE(infos.MonnaieEuro);

    const StructInfosTc tc;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(tc.TotalFrais[i], Currency());
        EXPECT_EQ(tc.SoldeDu[i], Currency());
        EXPECT_EQ(tc.TotalNbKm[i], 0);
    }
    // Per-month arrays have twelve slots, indexed from 0.
    for (int m = 0; m < 12; ++m) {
        EXPECT_TRUE(tc.TabVornelle[m].isEmpty());
        EXPECT_EQ(tc.TabAcompteRecu[m], Currency());
    }
    const StructTcCumulDepense cumul;
    EXPECT_EQ(cumul.TotalCumul[0], Currency());
    EXPECT_EQ(cumul.TotalCumul[1], Currency());
    const StructSaisieFrais ligne;
    EXPECT_EQ(ligne.TTC, Currency());
    EXPECT_EQ(ligne.Vehicule.NbCV, 0);
}

// Fills Infos with data of every kind: texts, nested arrays, fixed arrays, money.
void RemplirInfos(const QString& marque)
{
    // After the reset, Comptes has one entry and Depenses has 48, so indices 0 and 1 below exist.
    // Vehicles keep NbCV -1.
    RazInfos();
    Infos.Entreprise.RaisonSociale = marque;
    Infos.Comptes.TabListe[0].Nom = marque + QStringLiteral(" client");
    Infos.Comptes.TabListe[0].NbKm = 42;
    Infos.Depenses.TabListe[1].Libelle = marque + QStringLiteral(" avion");
    Infos.Analytique = {marque, QStringLiteral("B")};
    Infos.Vehicules[0].Modele = marque + QStringLiteral(" auto");
    Infos.Vehicules[0].VehiculePersonnel = true;
    Infos.MotDePasse = marque;
    // Creates TabVornelle[0] with one expense line, which the next lines fill in.
    AjouterMois(2, QStringLiteral("2011"));
    Infos.TabVornelle[0].TabFrais[0].Libelle = marque + QStringLiteral(" ligne");
    Infos.TabVornelle[0].TabFrais[0].TTC = Currency::DepuisUnites(12);
    Infos.TabVornelle[0].TabFrais[0].Vehicule.Modele = marque + QStringLiteral(" trajet");
    Infos.TabVornelle[0].AcompteRecu = Currency::DepuisUnites(100);
    Infos.TabFraisRecurents.append(Infos.TabVornelle[0].TabFrais[0]);
}

TEST(Def, CopieDInfosEstProfonde)
{
    RemplirInfos(QStringLiteral("A"));
    // The copy is taken before the global is reset and refilled with "Z".
    const StructInfos copie = Infos;

    RazInfos();
    EXPECT_TRUE(Infos.TabVornelle.isEmpty());
    RemplirInfos(QStringLiteral("Z"));
    // Structural changes to the global: an extra line, and a vehicle NbCV of 9. The copy must keep
    // one line and the reset value -1.
    Infos.TabVornelle[0].TabFrais.append(StructSaisieFrais());
    Infos.Vehicules[0].NbCV = 9;

    EXPECT_EQ(copie.Entreprise.RaisonSociale, QStringLiteral("A"));
    EXPECT_EQ(copie.Comptes.TabListe[0].Nom, QStringLiteral("A client"));
    EXPECT_EQ(copie.Comptes.TabListe[0].NbKm, 42);
    EXPECT_EQ(copie.Depenses.TabListe.size(), 48);
    EXPECT_EQ(copie.Depenses.TabListe[1].Libelle, QStringLiteral("A avion"));
    EXPECT_EQ(copie.Analytique, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(copie.Vehicules[0].Modele, QStringLiteral("A auto"));
    EXPECT_EQ(copie.Vehicules[0].NbCV, -1);
    EXPECT_EQ(copie.MotDePasse, QStringLiteral("A"));
    ASSERT_EQ(copie.TabVornelle.size(), 1);
    ASSERT_EQ(copie.TabVornelle[0].TabFrais.size(), 1);
    EXPECT_EQ(copie.TabVornelle[0].TabFrais[0].Libelle, QStringLiteral("A ligne"));
    EXPECT_EQ(copie.TabVornelle[0].TabFrais[0].TTC, Currency::DepuisUnites(12));
    EXPECT_EQ(copie.TabVornelle[0].TabFrais[0].Vehicule.Modele, QStringLiteral("A trajet"));
    EXPECT_EQ(copie.TabVornelle[0].AcompteRecu, Currency::DepuisUnites(100));
    ASSERT_EQ(copie.TabFraisRecurents.size(), 1);
    EXPECT_EQ(copie.TabFraisRecurents[0].Libelle, QStringLiteral("A ligne"));

    // The two differ only in content, so operator== must look inside the nested lists.
    EXPECT_FALSE(copie == Infos);
    EXPECT_TRUE(copie == StructInfos(copie));

    // And the other way round: changing the copy leaves the global alone.
    StructInfos autre = copie;
    autre.TabVornelle[0].TabFrais[0].Libelle = QStringLiteral("changé");
    EXPECT_EQ(copie.TabVornelle[0].TabFrais[0].Libelle, QStringLiteral("A ligne"));
    EXPECT_EQ(Infos.TabVornelle[0].TabFrais[0].Libelle, QStringLiteral("Z ligne"));
    RazInfos();
}

TEST(Def, CopieDInfosTcEstProfonde)
{
    StructInfosTc tc;
    // Month 3 (index 3 of the twelve per-month lists) gets one edited line.
    tc.TabVornelle[3].append(StructEditionFrais{});
    tc.TabVornelle[3][0].Libelle = QStringLiteral("avril");
    tc.TabAcompteRecu[3] = Currency::DepuisUnites(5);
    // The five values fill the fields of StructParamDepense in declaration order.
    tc.Depenses.TabListe.append(StructParamDepense{1, QStringLiteral("Taxi"), QStringLiteral("625100"), 0, {}});
    const StructInfosTc copie = tc;
    tc.TabVornelle[3][0].Libelle = QStringLiteral("mai");
    tc.TabAcompteRecu[3] = Currency();
    tc.Depenses.TabListe.clear();
    EXPECT_EQ(copie.TabVornelle[3][0].Libelle, QStringLiteral("avril"));
    EXPECT_EQ(copie.TabAcompteRecu[3], Currency::DepuisUnites(5));
    EXPECT_EQ(copie.Depenses.TabListe.size(), 1);
}

TEST(Def, EgaliteChampAChamp)
{
    StructInfos a;
    // a takes a snapshot of the global with one month holding one line.
    AjouterMois(0, QStringLiteral("2011"));
    a = Infos;
    StructInfos b = a;
    EXPECT_EQ(a, b);
    // A difference buried three levels deep, in a double, must still break equality.
    b.TabVornelle[0].TabFrais[0].Vehicule.TauxKm = 0.406;
    EXPECT_NE(a, b);
    b = a;
    b.Vehicules[2].Moto = true;
    EXPECT_NE(a, b);
    b = a;
    // A one-unit DepuisDixMilliemes difference in money alone must also make the two unequal.
    b.TabVornelle[0].AcompteRecu = Currency::DepuisDixMilliemes(1);
    EXPECT_NE(a, b);
    RazInfos();
}

} // namespace
