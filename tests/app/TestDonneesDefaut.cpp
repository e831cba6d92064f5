/*
 * Tests the routines that build default data: full and partial resets of the global Infos, default
 * options, the 48 default expense types and the default vehicle. It also tests how months and
 * expense lines are created and inserted. Every routine here reads or writes the shared Infos, so
 * the fixture resets it before and after each test. Several tests dirty fields on purpose, so the
 * checks show what a routine rewrote and what it kept. Worked indices and counts (ranks 1 to 48,
 * category sizes 12+2+1+29, month positions) are checked against fixed tables.
 */
#include "BaremeKilometrique.h"
#include "DonneesDefaut.h"
#include "Erreurs.h"

#include <gtest/gtest.h>

namespace
{

class DonneesDefaut : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The kilometre scale is loaded before the reset, so every test runs RazInfos and the
        // vehicle defaults with it already in place.
        ChargerBaremeKm();
        RazInfos();
    }
    // Leaves a reset global behind for whatever runs next.
    void TearDown() override { RazInfos(); }
};

TEST_F(DonneesDefaut, RazInfosDonneUnFichierNeufValide)
{
    // Dirty every part first, so that the reset is what is seen.
    Infos.Modifier = true;
    Infos.MotDePasse = QStringLiteral("secret");
    Infos.Salarie.Nom = QStringLiteral("Durand");
    Infos.MonnaieEuro = false;
    Infos.TauxConversionMonnaie = 6.55957;
    Infos.NoteEnCours = 3;
    Infos.TabFraisRecurents.append(StructSaisieFrais());
    Infos.Vehicules[2].NbCV = 7;
    AjouterMois(0, QStringLiteral("2011"));

    // The fields dirtied above must all be rewritten.
    RazInfos();

    // 4 after a reset, against 0 for a default-constructed StructInfos.
    EXPECT_EQ(Infos.VersionFichier, 4);
    EXPECT_TRUE(Infos.Entreprise.RaisonSociale.isEmpty());
    ASSERT_EQ(Infos.Comptes.TabListe.size(), 1);
    EXPECT_TRUE(Infos.Comptes.TabListe[0].Nom.isEmpty());
    EXPECT_EQ(Infos.Comptes.TabListe[0].NbKm, 0);
    EXPECT_EQ(Infos.Depenses.TabListe.size(), 48);
    EXPECT_TRUE(Infos.Analytique.isEmpty());
    EXPECT_TRUE(Infos.Salarie.Nom.isEmpty());
    // Slots 0 and 1 are marked with -1 in TypeVehicule and NbCV, and Moto is set to true.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Infos.Vehicules[i].TypeVehicule, -1) << i;
        EXPECT_TRUE(Infos.Vehicules[i].Moto) << i;
        EXPECT_EQ(Infos.Vehicules[i].NbCV, -1) << i;
        EXPECT_FALSE(Infos.Vehicules[i].VehiculePersonnel) << i;
    }
    // Slot 2 is not offered to the user and stays zero-filled.
    EXPECT_EQ(Infos.Vehicules[2].TypeVehicule, 0);
    EXPECT_FALSE(Infos.Vehicules[2].Moto);
    EXPECT_EQ(Infos.Vehicules[2].NbCV, 0);
    EXPECT_FALSE(Infos.MasquerParamUtilisateur);
    EXPECT_EQ(Infos.NoteEnCours, 0);
    EXPECT_TRUE(Infos.TabVornelle.isEmpty());
    EXPECT_TRUE(Infos.TabFraisRecurents.isEmpty());
    EXPECT_TRUE(Infos.MonnaieEuro);
    EXPECT_EQ(Infos.TauxConversionMonnaie, 1.0);
    EXPECT_TRUE(Infos.MotDePasse.isEmpty());
    EXPECT_FALSE(Infos.Modifier);
}

TEST_F(DonneesDefaut, RazParametresNeToucheQueLesParametres)
{
    // Sets both parameter fields, which must be reset, and user data, which must survive.
    Infos.VersionFichier = 2;
    Infos.Entreprise.Ville = QStringLiteral("Lyon");
    Infos.Comptes.TabListe.append(StructParamCompte{});
    Infos.Depenses.TabListe.clear();
    Infos.Analytique = {QStringLiteral("A1")};
    Infos.Application = StructParamApplication();
    Infos.MasquerParamUtilisateur = true;
    Infos.Salarie.Initiales = QStringLiteral("JD");
    Infos.Vehicules[0].Modele = QStringLiteral("Clio");
    AjouterMois(4, QStringLiteral("2011"));
    Infos.MonnaieEuro = false;
    Infos.TauxConversionMonnaie = 6.55957;
    Infos.MotDePasse = QStringLiteral("x");

    RazParametres();

    EXPECT_EQ(Infos.VersionFichier, 4);
    EXPECT_TRUE(Infos.Entreprise.Ville.isEmpty());
    // Back to a single account although two were present.
    EXPECT_EQ(Infos.Comptes.TabListe.size(), 1);
    EXPECT_EQ(Infos.Depenses.TabListe.size(), 48);
    EXPECT_TRUE(Infos.Analytique.isEmpty());
    // Application is refilled with the default options: AffLibelle becomes true, not the zero of a
    // blank struct.
    EXPECT_TRUE(Infos.Application.AffLibelle);
    EXPECT_FALSE(Infos.MasquerParamUtilisateur);
    // Kept: the employee, vehicles, months, currency and password.
    EXPECT_EQ(Infos.Salarie.Initiales, QStringLiteral("JD"));
    EXPECT_EQ(Infos.Vehicules[0].Modele, QStringLiteral("Clio"));
    EXPECT_EQ(Infos.TabVornelle.size(), 1);
    EXPECT_FALSE(Infos.MonnaieEuro);
    EXPECT_EQ(Infos.TauxConversionMonnaie, 6.55957);
    EXPECT_EQ(Infos.MotDePasse, QStringLiteral("x"));
}

TEST_F(DonneesDefaut, OptionsParDefaut)
{
    // Starts from a blank options struct and sets the three options whose default is false. The
    // check thus shows ChargerOptionsParDefaut both setting and clearing values.
    Infos.Application = StructParamApplication();
    Infos.Application.AffCBPro = true;
    Infos.Application.VerrouIK = true;
    Infos.Application.PaiementCBProParDefaut = true;
    ChargerOptionsParDefaut();
    const StructParamApplication& a = Infos.Application;
    // Each row pairs an option's name, its value after loading, and its expected default. Three
    // are false and seventeen are true.
    const struct
    {
        const char* nom;
        bool valeur;
        bool attendu;
    } options[] = {
        {"AffLibelle", a.AffLibelle, true},
        {"AffNbKm", a.AffNbKm, true},
        {"AffTVA", a.AffTVA, true},
        {"AffCBPro", a.AffCBPro, false},
        {"AffRefacturation", a.AffRefacturation, true},
        {"AffPiece", a.AffPiece, true},
        {"AffAnalytique", a.AffAnalytique, true},
        {"AffCommentaire", a.AffCommentaire, true},
        {"VerrouIK", a.VerrouIK, false},
        {"AffListeCompte", a.AffListeCompte, true},
        {"AjoutNouvelleDepense", a.AjoutNouvelleDepense, true},
        {"AffNbKmPourDepenseIK", a.AffNbKmPourDepenseIK, true},
        {"PaiementCBProParDefaut", a.PaiementCBProParDefaut, false},
        {"NumerotationAutomatiquePiece", a.NumerotationAutomatiquePiece, true},
        {"AjoutEcritureComptableEnPDF", a.AjoutEcritureComptableEnPDF, true},
        {"AfficherAdresseComplete", a.AfficherAdresseComplete, true},
        {"MailAvecFichierEditionPDF", a.MailAvecFichierEditionPDF, true},
        {"MailAvecFichierEcritureComptable", a.MailAvecFichierEcritureComptable, true},
        {"MailAvecFichierExportExcel", a.MailAvecFichierExportExcel, true},
        {"MailAvecFichierVRN", a.MailAvecFichierVRN, true},
    };
    // With one-byte bool fields, the struct's size equals its field count of 20. A new option
    // therefore stops compilation until it gets a row here.
    static_assert(sizeof(StructParamApplication) == std::size(options), "every option is checked");
    for (const auto& o : options)
        EXPECT_EQ(o.valeur, o.attendu) << o.nom;
}

TEST_F(DonneesDefaut, QuaranteHuitDepensesParDefaut)
{
    // d starts with a user-added type and a changed IK label, which ChargerDepensesParDefaut must
    // replace.
    StructParamDepenses d;
    d.TabListe.append(
        StructParamDepense{1, QStringLiteral("Ajoutée"), QStringLiteral("600000"), 7, QStringLiteral("1")});
    d.LibelleIK = QStringLiteral("KM");
    ChargerDepensesParDefaut(d);

    EXPECT_EQ(d.LibelleIK, QStringLiteral("IK"));
    EXPECT_EQ(d.NoCompteIK, QStringLiteral("625100"));
    EXPECT_EQ(d.NoCompteTVADef, QStringLiteral("445660"));
    EXPECT_EQ(d.NoCompteReglementCBPro, QStringLiteral("425100"));
    EXPECT_EQ(d.NoCompteSoldeARegler, QStringLiteral("425100"));
    ASSERT_EQ(d.TabListe.size(), 48); // the type the user added is gone

    // Sample rows, each addressed by its 1-based rank in the list of 48.
    const struct
    {
        int rang;
        Integer niveau;
        const char16_t* libelle;
        const char* compte;
        double taux;
    } lignes[] = {
        {1, 0, u"Transport", "625100", 19.6},
        {4, 1, u"Carburant", "606800", 0},
        {6, 1, u"Location véhicule", "613500", 19.6},
        {14, 0, u"Restauration", "625600", 5.5},
        {17, 0, u"Hébergement", "625100", 5.5},
        {18, 1, u"Hôtel", "625100", 0},
        {19, 0, u"Autres frais", "472000", 19.6},
        {27, 1, u"Documentation / Livre", "618100", 5.5},
        {34, 1, u"Journaux", "618100", 2.1},
        {39, 1, u"Pourboires, dons courants", "623800", 0},
        {41, 1, u"Produits d'entretien", "606300", 19.6},
        {44, 1, u"Séminaires, colloques, conférences", "618500", 19.6},
        {48, 1, u"Internet", "626200", 19.6},
    };
    for (const auto& l : lignes) {
        // The rank becomes a 0-based index; rank 48 reads entry 47, the last one.
        const StructParamDepense& e = d.TabListe[l.rang - 1];
        EXPECT_EQ(e.Niveau, l.niveau) << l.rang;
        EXPECT_EQ(e.Libelle, QString::fromUtf16(l.libelle)) << l.rang;
        EXPECT_EQ(e.NoCompte, QLatin1String(l.compte)) << l.rang;
        EXPECT_EQ(e.TauxTVA, l.taux) << l.rang;
    }

    // Four categories, each followed by its expense types up to the next one; no own VAT account.
    QStringList categories;
    QList<int> typesParCategorie;
    QStringList libelles;
    for (const StructParamDepense& e : d.TabListe) {
        EXPECT_TRUE(e.NoCompteTVA.isEmpty()) << e.Libelle.toStdString();
        EXPECT_TRUE(e.Niveau == 0 || e.Niveau == 1);
        EXPECT_EQ(e.NoCompte.size(), 6);
        EXPECT_TRUE(e.TauxTVA == 0 || e.TauxTVA == 2.1 || e.TauxTVA == 5.5 || e.TauxTVA == 19.6);
        // The case-insensitive check against all earlier labels rejects duplicates.
        EXPECT_FALSE(libelles.contains(e.Libelle, Qt::CaseInsensitive)) << e.Libelle.toStdString();
        libelles.append(e.Libelle);
        if (e.Niveau == 0) {
            categories.append(e.Libelle);
            typesParCategorie.append(0);
        } else {
            // Stops the test if the first entry is level 1, as last() on an empty list must not be
            // reached.
            ASSERT_FALSE(typesParCategorie.isEmpty()) << "an expense type before any category";
            ++typesParCategorie.last();
        }
    }
    EXPECT_EQ(categories, (QStringList{QStringLiteral("Transport"), QStringLiteral("Restauration"),
                                       QString::fromUtf16(u"Hébergement"), QStringLiteral("Autres frais")}));
    // Categories sit at ranks 1, 14, 17 and 19. Thus 12 types (2 to 13), 2 (15 to 16), 1 (18) and
    // 29 (20 to 48), totalling 48 with the 4 categories.
    EXPECT_EQ(typesParCategorie, (QList<int>{12, 2, 1, 29}));
}

TEST_F(DonneesDefaut, RazDepensesRemplaceLaListeDInfos)
{
    // RazDepenses works on Infos.Depenses itself rather than on a passed struct.
    Infos.Depenses.TabListe.append(StructParamDepense{1, QStringLiteral("Ajoutée"), {}, 0, {}});
    Infos.Depenses.NoCompteTVADef.clear();
    RazDepenses();
    EXPECT_EQ(Infos.Depenses.TabListe.size(), 48);
    EXPECT_EQ(Infos.Depenses.TabListe.last().Libelle, QStringLiteral("Internet"));
    EXPECT_EQ(Infos.Depenses.NoCompteTVADef, QStringLiteral("445660"));
}

TEST_F(DonneesDefaut, VehiculeParDefaut)
{
    // Neither slot personal: the built-in car at the "3 CV" first-bracket rate; NbKmAn kept.
    StructParamVehicule v;
    // NbKmAn is the only field the built-in default keeps.
    v.NbKmAn = 12345;
    v.Modele = QStringLiteral("ancien");
    v.VehiculePersonnel = true;
    ChargerVehiculeParDefaut(v);
    EXPECT_FALSE(v.VehiculePersonnel);
    EXPECT_EQ(v.TypeVehicule, 0);
    EXPECT_TRUE(v.Moto);
    EXPECT_EQ(v.Modele, QStringLiteral("Voiture 3CV"));
    // NbCV 2 indexes "3 CV" in ListePuissanceFiscale, matching the model name.
    EXPECT_EQ(v.NbCV, 2);
    EXPECT_EQ(v.NbKmAn, 12345);
    EXPECT_EQ(v.TauxKm, 0.405);

    // Slot 2 is never looked at.
    Infos.Vehicules[2].VehiculePersonnel = true;
    Infos.Vehicules[2].Modele = QStringLiteral("cachée");
    ChargerVehiculeParDefaut(v);
    EXPECT_EQ(v.Modele, QStringLiteral("Voiture 3CV"));

    // Slot 1 personal, slot 0 not: slot 1 replaces every field.
    StructParamVehicule scooter{true, 1, false, QStringLiteral("Scooter"), 0, 3000, 0.266};
    Infos.Vehicules[1] = scooter;
    ChargerVehiculeParDefaut(v);
    EXPECT_EQ(v.Modele, QStringLiteral("Scooter"));
    // NbKmAn is also taken from the slot, unlike with the built-in car.
    EXPECT_EQ(v.NbKmAn, 3000);
    EXPECT_EQ(v.TauxKm, 0.266);
    EXPECT_FALSE(v.Moto);
    EXPECT_TRUE(v.VehiculePersonnel);

    // Both personal: slot 0 first.
    Infos.Vehicules[0] = StructParamVehicule{true, 0, true, QStringLiteral("Clio"), 4, 15000, 0.379};
    ChargerVehiculeParDefaut(v);
    EXPECT_EQ(v.Modele, QStringLiteral("Clio"));
    EXPECT_EQ(v.NbCV, 4);
}

TEST_F(DonneesDefaut, NouveauMoisAUneLigne)
{
    // The company address supplies the first line's departure address.
    Infos.Entreprise.Adresse1 = QStringLiteral("3 rue des Lilas");
    Infos.Entreprise.CodePostal = QStringLiteral("69001");
    Infos.Entreprise.Ville = QStringLiteral("Lyon");
    // Each call appends and returns the new month's index: 0, then 1.
    EXPECT_EQ(AjouterMois(2, QStringLiteral("2011")), 0);
    EXPECT_EQ(AjouterMois(3, QStringLiteral("2011")), 1);
    ASSERT_EQ(Infos.TabVornelle.size(), 2);

    const StructVornelle& m = Infos.TabVornelle[1];
    EXPECT_EQ(m.MoisSaisie, 3);
    EXPECT_EQ(m.AnneeSaisie, QStringLiteral("2011"));
    // CompteurFrais counts the lines created so far: 1 after the first.
    EXPECT_EQ(m.CompteurFrais, 1);
    EXPECT_EQ(m.AcompteRecu, Currency());
    EXPECT_FALSE(m.VerrouSaisie);
    ASSERT_EQ(m.TabFrais.size(), 1);
    const StructSaisieFrais& l = m.TabFrais[0];
    EXPECT_EQ(l.Index, 1);
    EXPECT_EQ(l.Piece, 0);
    EXPECT_TRUE(l.Libelle.isEmpty());
    EXPECT_EQ(l.DepartType, 0);
    // An empty second address line leaves its blank before the comma.
    EXPECT_EQ(l.DepartAdresse, QStringLiteral("3 rue des Lilas , 69001 Lyon"));
    EXPECT_EQ(l.DestinationType, 1);
    EXPECT_TRUE(l.DestinationAdresse.isEmpty());
    EXPECT_EQ(l.NumVehicule, 0);
    // The line's vehicle comes from the default vehicle; its NbKmAn stays 0, since that field is
    // kept from the line's blank vehicle.
    EXPECT_EQ(l.Vehicule.Modele, QStringLiteral("Voiture 3CV"));
    EXPECT_EQ(l.Vehicule.NbKmAn, 0);
    EXPECT_EQ(l.Vehicule.TauxKm, 0.405);
    EXPECT_FALSE(l.CBPro);
    EXPECT_EQ(l.TTC, Currency());
}

TEST_F(DonneesDefaut, LigneSuivanteDuMois)
{
    StructVornelle m;
    // Works on a standalone month, not on Infos.
    InitialiserMois(m, 11, QStringLiteral("2010"));
    // Returns the new line's index, 1; the line gets Index 2 and Piece 1, and the counter rises to
    // 2.
    EXPECT_EQ(CreerLigneFrais(m, QStringLiteral("Repas")), 1);
    ASSERT_EQ(m.TabFrais.size(), 2);
    EXPECT_EQ(m.CompteurFrais, 2);
    EXPECT_EQ(m.TabFrais[1].Index, 2);
    EXPECT_EQ(m.TabFrais[1].Piece, 1);
    EXPECT_EQ(m.TabFrais[1].Libelle, QStringLiteral("Repas"));

    // InitialiserMois empties everything before creating the first line.
    m.AcompteRecu = Currency::DepuisUnites(50);
    m.VerrouSaisie = true;
    // Reusing a month clears its advance, its lock and its lines.
    InitialiserMois(m, 0, QStringLiteral("2011"));
    EXPECT_EQ(m.TabFrais.size(), 1);
    EXPECT_EQ(m.CompteurFrais, 1);
    EXPECT_EQ(m.AcompteRecu, Currency());
    EXPECT_FALSE(m.VerrouSaisie);
    EXPECT_EQ(m.MoisSaisie, 0);
}

TEST_F(DonneesDefaut, CartePro_PremiereLigneSuitLaRegleDeLaGrille)
{
    const struct
    {
        bool affCBPro;
        bool parDefaut;
        bool attendu;
    } cas[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cas) {
        Infos.Application.AffCBPro = c.affCBPro;
        Infos.Application.PaiementCBProParDefaut = c.parDefaut;
        StructVornelle m;
        InitialiserMois(m, 0, QStringLiteral("2011"));
        EXPECT_EQ(m.TabFrais[0].CBPro, c.attendu) << c.affCBPro << c.parDefaut;
    }
}

TEST_F(DonneesDefaut, InsererMoisGardeLesAutres)
{
    AjouterMois(1, QStringLiteral("2011"));
    AjouterMois(2, QStringLiteral("2011"));
    Infos.TabVornelle[0].TabFrais[0].Libelle = QStringLiteral("A");
    Infos.TabVornelle[1].TabFrais[0].Libelle = QStringLiteral("B");
    Infos.TabVornelle[1].AcompteRecu = Currency::DepuisUnites(10);

    // Inserts at position 0 and returns it. The two existing months move to 1 and 2 with their
    // lines and advance.
    EXPECT_EQ(InsererMois(0, 11, QStringLiteral("2010")), 0);
    ASSERT_EQ(Infos.TabVornelle.size(), 3);
    EXPECT_EQ(Infos.TabVornelle[0].MoisSaisie, 11);
    EXPECT_EQ(Infos.TabVornelle[0].AnneeSaisie, QStringLiteral("2010"));
    EXPECT_EQ(Infos.TabVornelle[0].TabFrais.size(), 1);
    EXPECT_EQ(Infos.TabVornelle[1].MoisSaisie, 1);
    EXPECT_EQ(Infos.TabVornelle[1].TabFrais[0].Libelle, QStringLiteral("A"));
    EXPECT_EQ(Infos.TabVornelle[2].MoisSaisie, 2);
    EXPECT_EQ(Infos.TabVornelle[2].TabFrais[0].Libelle, QStringLiteral("B"));
    EXPECT_EQ(Infos.TabVornelle[2].AcompteRecu, Currency::DepuisUnites(10));

    // Position 3 equals the size, so the month is appended.
    EXPECT_EQ(InsererMois(3, 3, QStringLiteral("2011")), 3); // at the end
    EXPECT_EQ(Infos.TabVornelle[3].MoisSaisie, 3);
    // Valid positions run from 0 to the size; 5 is past size 4 and -1 is below 0. Both throw and
    // leave the size at 4.
    EXPECT_THROW(InsererMois(5, 4, QStringLiteral("2011")), EErreurIntervalle);
    EXPECT_THROW(InsererMois(-1, 4, QStringLiteral("2011")), EErreurIntervalle);
    EXPECT_EQ(Infos.TabVornelle.size(), 4);
}

} // namespace
