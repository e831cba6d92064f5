/*
 * Tests the travel rules: how stored vehicles become list items, which item a saved number
 * selects, how the occasional vehicle is described, how round-trip distances double and halve, and
 * how route links and their server setting are built. Every test that lists vehicles first resets
 * the shared global Infos, because ChargerListeVehicules reads its Vehicules slots. Table-driven
 * cases run under SCOPED_TRACE, so a failure names its case.
 */
#include "ReglesDeplacement.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Converts UTF-8 literals so that accented test texts compare equal to the QStrings the rules
// return.
QString L(const char* texte)
{
    return QString::fromUtf8(texte);
}

// Moto is derived from type 1 and NbKmAn is fixed at 12000, so the tests can check which yearly
// distance a chosen item keeps.
StructParamVehicule Vehicule(bool personnel, const char* modele, SmallInt type, SmallInt nbCV, double taux)
{
    StructParamVehicule v;
    v.VehiculePersonnel = personnel;
    v.Modele = L(modele);
    v.TypeVehicule = type;
    v.Moto = type == 1;
    v.NbCV = nbCV;
    v.NbKmAn = 12000;
    v.TauxKm = taux;
    return v;
}

const StructParamVehicule Clio = Vehicule(true, "Clio", 0, 4, 0.536);
const StructParamVehicule Kangoo = Vehicule(true, "Kangoo", 0, 5, 0.561);

// Each item stands for the stored vehicle it shows, whichever slots are listed; the last item is
// "Autre véhicule", never a stored vehicle.
TEST(ReglesDeplacement, ItemsEtVehiculesStockes)
{
    // The two kinds of slot the list leaves out: a personal vehicle with an empty model, and a
    // vehicle with VehiculePersonnel false.
    const StructParamVehicule sansModele = Vehicule(true, "", 0, 2, 0.405);
    const StructParamVehicule societe = Vehicule(false, "Partner", 0, 5, 0.561);
    const struct
    {
        const char* Cas;
        StructParamVehicule Emplacement0, Emplacement1, Emplacement2;
        QStringList Items;
        QList<int> Emplacements;
    } cas[] = {
        {"deux véhicules personnels", Clio, Kangoo, societe, {L("Clio"), L("Kangoo"), LibelleAutreVehicule}, {0, 1}},
        {"le premier de société", societe, Kangoo, Clio, {L("Kangoo"), LibelleAutreVehicule}, {1}},
        {"le premier sans modèle", sansModele, Kangoo, Clio, {L("Kangoo"), LibelleAutreVehicule}, {1}},
        {"le premier seul", Clio, societe, Kangoo, {L("Clio"), LibelleAutreVehicule}, {0}},
        {"aucun", societe, sansModele, Clio, {LibelleAutreVehicule}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        // Resets the shared Infos so that no slot from a previous case leaks into this one.
        Infos = StructInfos();
        Infos.Vehicules = {c.Emplacement0, c.Emplacement1, c.Emplacement2};
        const TVehiculesDeplacement vehicules = ChargerListeVehicules();
        EXPECT_EQ(vehicules.Items, c.Items);
        EXPECT_EQ(vehicules.Emplacements, c.Emplacements);
        // The vehicle already on the line, handed to VehiculeItem as the current choice.
        const StructParamVehicule courant = Vehicule(false, "Ancien", 0, 3, 0.487);
        for (int item = 0; item < vehicules.Count(); ++item) {
            const StructParamVehicule choisi = VehiculeItem(vehicules, item, courant);
            EXPECT_EQ(vehicules.EstAutreVehicule(item), item == vehicules.Count() - 1);
            if (!vehicules.EstAutreVehicule(item)) {
                // Emplacements maps an item to its slot. In "le premier de société", item 0 maps
                // to slot 1, so it must return Kangoo.
                EXPECT_EQ(choisi, Infos.Vehicules[size_t(c.Emplacements.at(item))]);
                EXPECT_EQ(choisi.Modele, vehicules.Items.at(item)); // the vehicle it shows
            } else {
                EXPECT_EQ(choisi.Modele, LibelleAutreVehicule);
                EXPECT_FALSE(choisi.VehiculePersonnel);
            }
        }
    }
}

// NumVehicule is the item index, as the files store it: it selects the same item again, and item 0
// when it is no item.
TEST(ReglesDeplacement, ItemInitial)
{
    Infos = StructInfos();
    Infos.Vehicules = {Clio, Kangoo, StructParamVehicule()};
    const TVehiculesDeplacement trois = ChargerListeVehicules();
    Infos.Vehicules = {Clio, StructParamVehicule(), StructParamVehicule()};
    const TVehiculesDeplacement deux = ChargerListeVehicules();
    const struct
    {
        const TVehiculesDeplacement& Vehicules;
        int NumVehicule;
        int Item;
    } cas[] = {{trois, 0, 0}, {trois, 1, 1}, {trois, 2, 2}, {trois, 3, 0}, {deux, 2, 0}, {deux, 1, 1}, {deux, -1, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.NumVehicule);
        EXPECT_EQ(ItemVehiculeInitial(c.Vehicules, c.NumVehicule), c.Item);
    }
}

// "Autre véhicule" starts undescribed, keeping only the yearly distance; on confirmation its model
// says its type and power.
TEST(ReglesDeplacement, VehiculeOccasionnel)
{
    // A list holding only the other-vehicle label and no slot, so item 0 is "Autre véhicule".
    const TVehiculesDeplacement vehicules{{LibelleAutreVehicule}, {}};
    const StructParamVehicule autre = VehiculeItem(vehicules, 0, Clio);
    EXPECT_EQ(autre.TypeVehicule, -1);
    EXPECT_FALSE(autre.VehiculePersonnel);
    EXPECT_TRUE(autre.Moto);
    EXPECT_EQ(autre.Modele, L("Autre véhicule"));
    EXPECT_EQ(autre.NbCV, -1);
    EXPECT_EQ(autre.TauxKm, 0.0);
    // The only field taken from the current vehicle: 12000 km a year, from Clio.
    EXPECT_EQ(autre.NbKmAn, Clio.NbKmAn);

    const struct
    {
        SmallInt Type, NbCV;
        const char* Modele;
    } cas[] = {{0, 4, "Voiture 5CV"}, {0, 12, "Voiture 13CV"}, {1, 0, "Deux roues 1CV"}, {-1, -1, " 0CV"}};
    for (const auto& c : cas) {
        StructParamVehicule v;
        v.TypeVehicule = c.Type;
        v.NbCV = c.NbCV;
        EXPECT_EQ(ModeleVehiculeOccasionnel(v), L(c.Modele));
    }
}

// Ticking "Aller / Retour" doubles the distance; clearing it halves it, halves to the even neighbour.
TEST(ReglesDeplacement, DistanceAllerRetour)
{
    const Integer plusGrande = std::numeric_limits<Integer>::max();
    // Halving rounds half to even: 15 gives 7.5, then 8; 25 gives 12.5, then 12; 1 gives 0.
    // Doubling the largest Integer stays at that value instead of wrapping. Halving it gives
    // 1073741823.5, which rounds to the even 1073741824.
    const struct
    {
        Integer Distance, Double, Moitie;
    } cas[] = {{12, 24, 6}, {15, 30, 8}, {25, 50, 12},           {1, 2, 0},
               {3, 6, 2},   {0, 0, 0},   {99999, 199998, 50000}, {plusGrande, plusGrande, 1073741824}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Distance);
        EXPECT_EQ(DoublerDistance(c.Distance), c.Double);
        EXPECT_EQ(DiviserDistance(c.Distance), c.Moitie);
    }
    // Halving a doubled distance gives back the original distance.
    EXPECT_EQ(DiviserDistance(DoublerDistance(12)), 12);
}

// Each address goes into the link encoded whole: no character of it makes another key, cuts the query
// or ends the link, and the service reads back exactly the trimmed address.
TEST(ReglesDeplacement, LienItineraire)
{
    const struct
    {
        const char* Depart;
        const char* Destination;
        const char* Lien;
    } cas[] = {
        {"12 rue des Lilas, 35000 Rennes", "Zone A & B",
         "https://maps.google.com/maps?saddr=12%20rue%20des%20Lilas%2C%2035000%20Rennes&daddr=Zone%20A%20%26%20B"},
        {"  Bât. #3  ", "Qui ? Où ?",
         "https://maps.google.com/maps?saddr=B%C3%A2t.%20%233&daddr=Qui%20%3F%20O%C3%B9%20%3F"},
        {"1+1 rue;bis", "x&daddr=Paris",
         "https://maps.google.com/maps?saddr=1%2B1%20rue%3Bbis&daddr=x%26daddr%3DParis"},
        {"100 % écologique", "", "https://maps.google.com/maps?saddr=100%20%25%20%C3%A9cologique&daddr="},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Depart);
        const QString lien = LireLienItineraire(ServeurItineraireDefaut, L(c.Depart), L(c.Destination));
        EXPECT_EQ(lien, L(c.Lien));
        // StrictMode makes parsing fail on any character left unencoded, so isValid proves that
        // the link was built correctly encoded.
        const QUrl adresse(lien, QUrl::StrictMode);
        ASSERT_TRUE(adresse.isValid());
        EXPECT_EQ(adresse.scheme(), QStringLiteral("https"));
        EXPECT_EQ(adresse.path(), QStringLiteral("/maps"));
        EXPECT_TRUE(adresse.fragment().isNull());
        const QUrlQuery requete(adresse);
        EXPECT_EQ(requete.queryItems().size(), 2);
        // The decoded value is the trimmed input, so "  Bât. #3  " reads back as "Bât. #3".
        EXPECT_EQ(requete.queryItemValue(QStringLiteral("saddr"), QUrl::FullyDecoded), L(c.Depart).trimmed());
        EXPECT_EQ(requete.queryItemValue(QStringLiteral("daddr"), QUrl::FullyDecoded), L(c.Destination).trimmed());
    }
}

// The host is a setting; a base address with its own scheme is taken as it is.
TEST(ReglesDeplacement, ServeurDesCartes)
{
    // A bare host gets https and /maps, surrounding spaces and a trailing slash are dropped, and
    // an explicit scheme and port are kept.
    const struct
    {
        const char* Serveur;
        const char* Debut;
    } cas[] = {{"maps.google.com", "https://maps.google.com/maps?"},
               {" cartes.exemple.fr/ ", "https://cartes.exemple.fr/maps?"},
               {"http://cartes.exemple.fr/", "http://cartes.exemple.fr/maps?"},
               {"https://cartes.exemple.fr:8443", "https://cartes.exemple.fr:8443/maps?"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Serveur);
        EXPECT_TRUE(LireLienItineraire(L(c.Serveur), L("A"), L("B")).startsWith(L(c.Debut)));
    }

    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("Vornelle.ini"));
    // A settings file that does not exist yet yields the default server.
    EXPECT_EQ(LireServeurItineraire(nom), ServeurItineraireDefaut);
    {
        // Kept in its own scope so that QSettings writes the file on destruction, before
        // LireServeurItineraire reads it.
        QSettings fichier(nom, QSettings::IniFormat);
        fichier.setValue(QStringLiteral("Itineraire/ServeurCartes"), QStringLiteral(" cartes.exemple.fr "));
    }
    // The stored value comes back trimmed.
    EXPECT_EQ(LireServeurItineraire(nom), QStringLiteral("cartes.exemple.fr"));
}
} // namespace
