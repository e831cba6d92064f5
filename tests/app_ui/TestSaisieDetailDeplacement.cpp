#include "SaisieDetailDeplacement.h"

#include "../ui/AideControles.h"
#include "AideParametres.h"
#include "BaremeKilometrique.h"
#include "BaremeKm.h"
#include "ClavierTest.h"
#include "Fiches.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "GSPages.h"
#include "Messages.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "PersoGroupes.h"
#include "PersoUrlLabel.h"
#include "RechercheCompte.h"
#include "ReglesListes.h"
#include "TableauSaisie.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QUrlQuery>

#include <gtest/gtest.h>

// Records the web addresses that the program hands to the desktop, instead of opening them.
class TNavigateurFactice : public QObject
{
    Q_OBJECT

public:
    TNavigateurFactice()
    {
        for (const char* schema : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(schema), this, "Ouvrir");
    }
    ~TNavigateurFactice() override
    {
        for (const char* schema : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(schema));
    }
    TNavigateurFactice(const TNavigateurFactice&) = delete;
    TNavigateurFactice& operator=(const TNavigateurFactice&) = delete;

    QList<QUrl> Adresses;

public slots:
    void Ouvrir(const QUrl& adresse) { Adresses.append(adresse); }
};

namespace
{
QString L(const char* texte)
{
    return QString::fromUtf8(texte);
}

StructParamVehicule Vehicule(bool personnel, const char* modele, SmallInt type, bool moto, SmallInt nbCV, double taux)
{
    StructParamVehicule v;
    v.VehiculePersonnel = personnel;
    v.Modele = L(modele);
    v.TypeVehicule = type;
    v.Moto = moto;
    v.NbCV = nbCV;
    v.NbKmAn = 12000;
    v.TauxKm = taux;
    return v;
}

const StructParamVehicule Clio = Vehicule(true, "Clio", 0, false, 4, 0.418);
const StructParamVehicule Kangoo = Vehicule(true, "Kangoo", 0, false, 5, 0.437);
const QString Armor = L("Armor Conseil (C01)");
const QString AdresseArmor = L("3 quai Duguay-Trouin, 35000 Rennes");
const QString AdresseSite = L("12 rue des Lilas Bâtiment B, 35510 Cesson-Sévigné");

// A company, a client 12 km away and one without a distance, two personal vehicles; the mileage line
// starts from the site to Armor, 12 km, with the Clio.
class SaisieDetailDeplacement : public ::testing::Test
{
protected:
    TReponsesDialogues Reponses;
    StructInfosLigne Ligne;

    void SetUp() override
    {
        ChargerBaremeKm();
        Infos = StructInfos();
        Infos.Entreprise.RaisonSociale = L("Orvask Conseil");
        Infos.Entreprise.Adresse1 = L("12 rue des Lilas");
        Infos.Entreprise.Adresse2 = L("Bâtiment B");
        Infos.Entreprise.CodePostal = L("35510");
        Infos.Entreprise.Ville = L("Cesson-Sévigné");
        Infos.Comptes.TabListe = {
            {L("C01"), L("Armor Conseil"), L("3 quai Duguay-Trouin"), L("35000"), L("Rennes"), 12},
            {L("C07"), L("Bretagne Bois"), L("ZA du Placis"), L("35230"), L("Bourgbarré"), 0}};
        Infos.Vehicules = {Clio, Kangoo, StructParamVehicule()};
        Ligne = StructInfosLigne();
        Ligne.Depense = L("Indemnités kilométriques");
        Ligne.DepenseIK = true;
        Ligne.NumVehicule = 0;
        Ligne.Vehicule = Clio;
        Ligne.DepartType = 0;
        Ligne.DepartAdresse = AdresseSite;
        Ligne.DestinationType = 1;
        Ligne.DestinationAdresse = AdresseArmor;
    }

    // A user's choice in a drop-down list.
    static void Choisir(QComboBox* liste, int index)
    {
        liste->setCurrentIndex(index);
        emit liste->activated(index);
    }
};

// Opening shows the line: its vehicle's item, its places, its distance and return trip; the window is
// as high as the vehicle group and 268 pixels.
TEST_F(SaisieDetailDeplacement, Ouverture)
{
    Ligne.NumVehicule = 1;
    Ligne.Vehicule = Kangoo;
    Ligne.DestinationType = -1;
    Ligne.AllerRetour = true;
    TFicheSaisieDetailDeplacement f;
    f.AfficherDetail(Ligne, 24, Armor);
    EXPECT_EQ(f.CadreVehicule->Items().Textes(), (QStringList{L("Clio"), L("Kangoo"), L("Autre véhicule")}));
    EXPECT_EQ(f.CadreVehicule->ItemIndex(), 1);
    EXPECT_EQ(f.FHauteurMinCadreVehicule, 40 + 2 * 16);
    EXPECT_EQ(f.CadreVehicule->height(), 72);
    EXPECT_FALSE(f.FondVehiculeOccasionnel->isVisibleTo(&f));
    EXPECT_EQ(f.height(), 72 + 268);
    EXPECT_TRUE(f.DepartType0->isChecked());
    EXPECT_FALSE(f.DepartType1->isChecked());
    EXPECT_FALSE(f.DestinationType0->isChecked());
    EXPECT_FALSE(f.DestinationType1->isChecked());
    EXPECT_EQ(f.DepartAdresse->text(), AdresseSite);
    EXPECT_EQ(f.DestinationAdresse->text(), AdresseArmor);
    EXPECT_EQ(f.NbKm->text(), L("24"));
    EXPECT_TRUE(f.AllerRetour->isChecked());
    EXPECT_EQ(f.FClient, Armor);
    // Nothing the window wrote counts as a change: the record reads back as it came.
    StructInfosLigne relue = Ligne;
    Integer distance = 0;
    f.LireDetail(relue, distance);
    EXPECT_EQ(relue, Ligne);
    EXPECT_EQ(distance, 24);
}

// Two personal vehicles give three items; "Autre véhicule", item 2, described as a car of 5 CV, takes
// the scale's first-bracket rate and the model Voiture 5CV, and is stored as NumVehicule 2.
TEST_F(SaisieDetailDeplacement, VehiculeOccasionnel)
{
    TFicheSaisieDetailDeplacement f;
    f.AfficherDetail(Ligne, 12, Armor);
    f.CadreVehicule->GetButton(2)->click();
    EXPECT_TRUE(f.FondVehiculeOccasionnel->isVisibleTo(&f));
    EXPECT_EQ(f.CadreVehicule->height(), 72 + f.FondVehiculeOccasionnel->height() + 10);
    EXPECT_EQ(f.height(), f.CadreVehicule->height() + 268);
    EXPECT_EQ(f.TypeVehicule->currentIndex(), -1);
    EXPECT_EQ(f.NbCV->currentIndex(), -1);
    EXPECT_EQ(f.TauxKm->text(), L("0,000"));
    // No type yet: the power shows (Moto is set), the two-wheeler box does not.
    EXPECT_FALSE(f.Moto->isVisibleTo(&f));
    EXPECT_TRUE(f.FondNbCV->isVisibleTo(&f));

    Choisir(f.TypeVehicule, 1);
    EXPECT_TRUE(f.Moto->isVisibleTo(&f));
    f.Moto->setChecked(false); // a moped: no power
    EXPECT_FALSE(f.FondNbCV->isVisibleTo(&f));
    EXPECT_EQ(f.TauxKm->text(), L("0,266"));
    Choisir(f.TypeVehicule, 0);
    EXPECT_FALSE(f.Moto->isVisibleTo(&f));
    EXPECT_TRUE(f.FondNbCV->isVisibleTo(&f));
    Choisir(f.NbCV, 4);
    EXPECT_EQ(f.TauxKm->text(), L("0,536"));

    StructInfosLigne ligne = Ligne;
    Integer distance = 0;
    f.LireDetail(ligne, distance);
    EXPECT_EQ(ligne.NumVehicule, 2);
    EXPECT_EQ(ligne.Vehicule.Modele, L("Voiture 5CV"));
    EXPECT_EQ(ligne.Vehicule.TypeVehicule, 0);
    EXPECT_EQ(ligne.Vehicule.NbCV, 4);
    EXPECT_DOUBLE_EQ(ligne.Vehicule.TauxKm, 0.536);
    EXPECT_FALSE(ligne.Vehicule.VehiculePersonnel);
    EXPECT_EQ(ligne.Vehicule.NbKmAn, Clio.NbKmAn);
}

// "Barème Km" shows the mileage scale on the page of the vehicle being described.
TEST_F(SaisieDetailDeplacement, BaremeDuVehicule)
{
    TFicheSaisieDetailDeplacement f;
    f.AfficherDetail(Ligne, 12, Armor);
    f.CadreVehicule->GetButton(2)->click();
    EXPECT_TRUE(f.BaremeKm->isEnabled());
    EXPECT_EQ(f.BaremeKm->toolTip(), L("Afficher le barème kilométrique"));
    for (const int type : {-1, 1, 0}) {
        SCOPED_TRACE(type);
        if (type >= 0)
            Choisir(f.TypeVehicule, type);
        int page = -1;
        ExecuterFiche<TFicheBaremeKm>(
            [&] {
                f.BaremeKm->click();
                return true;
            },
            [&](TFicheBaremeKm& b) {
                page = b.Classeur->ActivePageIndex();
                b.reject();
            });
        EXPECT_EQ(page, type == 1 ? 1 : 0);
    }
}

// A rate typed for an occasional vehicle is taken on leaving the field, as the field then shows it (to
// three decimals); with VerrouIK the rate is shown but cannot be typed.
TEST_F(SaisieDetailDeplacement, TauxSaisiEtVerrouIK)
{
    for (const bool verrou : {false, true}) {
        SCOPED_TRACE(verrou);
        Infos.Application.VerrouIK = verrou;
        TFicheSaisieDetailDeplacement f;
        ActiverFenetre(&f);
        f.AfficherDetail(Ligne, 12, Armor);
        f.CadreVehicule->GetButton(2)->click();
        Choisir(f.TypeVehicule, 0);
        Choisir(f.NbCV, 2);
        EXPECT_EQ(f.TauxKm->text(), L("0,405"));
        EXPECT_EQ(f.TauxKm->isEnabled(), !verrou);
        if (!verrou) {
            f.TauxKm->setFocus();
            f.TauxKm->setText(L("0,5126"));
            f.NbKm->setFocus();
            EXPECT_EQ(f.TauxKm->text(), L("0,513"));
            EXPECT_DOUBLE_EQ(f.FVehicule.TauxKm, 0.513);
        }
    }
}

// Each item copies the stored vehicle it shows: with the first slot not personal, item 0 is the
// second slot's vehicle and "Autre véhicule" is item 1; NumVehicule, the item, opens on it again.
// A line keeps its vehicle's rate as copied until the item is chosen again.
TEST_F(SaisieDetailDeplacement, EmplacementsDesVehicules)
{
    Infos.Vehicules = {Vehicule(false, "Partner", 0, false, 5, 0.437), Kangoo, StructParamVehicule()};
    Ligne.Vehicule = Kangoo;
    Ligne.Vehicule.TauxKm = 0.4;
    StructInfosLigne ligne = Ligne;
    Integer distance = 12;
    {
        TFicheSaisieDetailDeplacement f;
        f.AfficherDetail(ligne, distance, Armor);
        EXPECT_EQ(f.CadreVehicule->Items().Textes(), (QStringList{L("Kangoo"), L("Autre véhicule")}));
        EXPECT_EQ(f.CadreVehicule->ItemIndex(), 0);
        f.LireDetail(ligne, distance);
        EXPECT_DOUBLE_EQ(ligne.Vehicule.TauxKm, 0.4);
        f.CadreVehicule->GetButton(1)->click();
        EXPECT_TRUE(f.FondVehiculeOccasionnel->isVisibleTo(&f));
        f.CadreVehicule->GetButton(0)->click();
        EXPECT_FALSE(f.FondVehiculeOccasionnel->isVisibleTo(&f));
        f.LireDetail(ligne, distance);
    }
    EXPECT_EQ(ligne.NumVehicule, 0);
    EXPECT_EQ(ligne.Vehicule, Kangoo);

    // Stored as the occasional item, a two-wheeler: it opens on that item with its description.
    ligne.NumVehicule = 1;
    ligne.Vehicule = Vehicule(false, "Deux roues 3CV", 1, true, 2, 0.395);
    TFicheSaisieDetailDeplacement f;
    f.AfficherDetail(ligne, distance, Armor);
    EXPECT_EQ(f.CadreVehicule->ItemIndex(), 1);
    EXPECT_TRUE(f.FondVehiculeOccasionnel->isVisibleTo(&f));
    EXPECT_EQ(f.TypeVehicule->currentText(), L("Deux roues"));
    EXPECT_TRUE(f.Moto->isChecked());
    EXPECT_EQ(f.NbCV->currentText(), L("3 CV"));
    EXPECT_EQ(f.TauxKm->text(), L("0,395"));
}

// The places: "Site" puts the company's address, departure "Client" empties it, destination "Client"
// puts the client's address and distance (doubled for a return trip; a client without a distance
// leaves it). The return trip doubles and halves the distance, halves going to the even neighbour.
TEST_F(SaisieDetailDeplacement, LieuxEtDistance)
{
    TFicheSaisieDetailDeplacement f;
    Ligne.DepartType = -1;
    Ligne.DestinationType = -1;
    f.AfficherDetail(Ligne, 7, Armor);
    f.DepartType1->click();
    EXPECT_TRUE(f.DepartAdresse->text().isEmpty());
    f.DepartType0->click();
    EXPECT_EQ(f.DepartAdresse->text(), AdresseSite);
    f.DestinationType0->click();
    EXPECT_EQ(f.DestinationAdresse->text(), AdresseSite);
    EXPECT_EQ(f.NbKm->text(), L("7"));
    f.DestinationType1->click();
    EXPECT_EQ(f.DestinationAdresse->text(), AdresseArmor);
    EXPECT_EQ(f.NbKm->text(), L("12"));
    f.AllerRetour->click();
    EXPECT_EQ(f.NbKm->text(), L("24"));
    f.AllerRetour->click();
    EXPECT_EQ(f.NbKm->text(), L("12"));
    f.AllerRetour->click();
    f.DestinationType0->click();
    f.DestinationType1->click();
    EXPECT_EQ(f.NbKm->text(), L("24"));

    const struct
    {
        const char* Distance;
        const char* Moitie;
    } moities[] = {{"15", "8"}, {"25", "12"}, {"1", "0"}, {"", "0"}};
    for (const auto& m : moities) {
        SCOPED_TRACE(m.Distance);
        f.NbKm->setText(L(m.Distance));
        f.AllerRetour->setChecked(false);
        EXPECT_EQ(f.NbKm->text(), L(m.Moitie));
        f.AllerRetour->setChecked(true);
    }

    // A client without a distance keeps the one typed.
    f.FClient = L("Bretagne Bois (C07)");
    f.NbKm->setText(L("31"));
    f.DestinationType0->click();
    f.DestinationType1->click();
    EXPECT_EQ(f.DestinationAdresse->text(), L("ZA du Placis, 35230 Bourgbarré"));
    EXPECT_EQ(f.NbKm->text(), L("31"));
}

// An address typed by hand is stored with place type -1, trimmed; an empty distance is 0 km, and the
// field says so; the distance takes digits only.
TEST_F(SaisieDetailDeplacement, AdresseTapeeEtDistanceVide)
{
    TFicheSaisieDetailDeplacement f;
    ActiverFenetre(&f);
    f.AfficherDetail(Ligne, 12, Armor);
    f.DestinationAdresse->setFocus();
    f.DestinationAdresse->setText(L("  Gare de Rennes  "));
    f.NbKm->setFocus();
    EXPECT_FALSE(f.DestinationType0->isChecked());
    EXPECT_FALSE(f.DestinationType1->isChecked());
    EXPECT_TRUE(f.DepartType0->isChecked());
    f.NbKm->selectAll();
    Taper(f.NbKm, Qt::Key_Backspace);
    Taper(f.NbKm, Qt::Key_A);
    EXPECT_TRUE(f.NbKm->text().isEmpty());
    EXPECT_EQ(f.NbKm->placeholderText(), L("0 km"));

    StructInfosLigne ligne = Ligne;
    Integer distance = 12;
    f.LireDetail(ligne, distance);
    EXPECT_EQ(ligne.DestinationType, -1);
    EXPECT_EQ(ligne.DestinationAdresse, L("Gare de Rennes"));
    EXPECT_EQ(ligne.DepartType, 0);
    EXPECT_EQ(distance, 0);
}

// The button of an address edit (or F3 in it) opens the account search: the chosen account's address
// goes into the edit and its side becomes "Client"; for the destination the distance becomes the
// account's, 0 included, doubled for a return trip. A search cancelled changes nothing.
TEST_F(SaisieDetailDeplacement, RechercheDUnCompte)
{
    TFicheSaisieDetailDeplacement f;
    Ligne.DestinationType = -1;
    Ligne.DestinationAdresse = L("Gare de Rennes");
    f.AfficherDetail(Ligne, 7, Armor);
    const auto rechercher = [&](TPersoEdit* adresse, const char* nom) {
        return ExecuterFiche<TFicheRechercheCompte>(
            [&] {
                Taper(adresse, Qt::Key_F3);
                return true;
            },
            [&](TFicheRechercheCompte& r) {
                EXPECT_TRUE(r.Libelle->text().isEmpty());
                if (!nom) {
                    r.Annuler->Click();
                    return;
                }
                r.Libelle->setText(L(nom));
                r.Tableau->SetRowEx(r.Tableau->StartRow());
                r.Selectionner->Click();
            });
    };
    rechercher(f.DestinationAdresse, nullptr);
    EXPECT_EQ(f.DestinationAdresse->text(), L("Gare de Rennes"));
    EXPECT_FALSE(f.DestinationType1->isChecked());
    EXPECT_EQ(f.NbKm->text(), L("7"));

    rechercher(f.DestinationAdresse, "Armor");
    EXPECT_EQ(f.DestinationAdresse->text(), AdresseArmor);
    EXPECT_TRUE(f.DestinationType1->isChecked());
    EXPECT_EQ(f.NbKm->text(), L("12"));
    f.AllerRetour->click();
    rechercher(f.DestinationAdresse, "Bretagne");
    EXPECT_EQ(f.DestinationAdresse->text(), L("ZA du Placis, 35230 Bourgbarré"));
    EXPECT_EQ(f.NbKm->text(), L("0"));
    f.NbKm->setText(L("40"));
    rechercher(f.DepartAdresse, "Armor");
    EXPECT_EQ(f.DepartAdresse->text(), AdresseArmor);
    EXPECT_TRUE(f.DepartType1->isChecked());
    EXPECT_FALSE(f.DepartType0->isChecked());
    EXPECT_EQ(f.NbKm->text(), L("40"));
    // Chosen, the destination is the client's.
    rechercher(f.DestinationAdresse, "Armor");
    EXPECT_EQ(f.NbKm->text(), L("24"));

    StructInfosLigne ligne = Ligne;
    Integer distance = 0;
    f.LireDetail(ligne, distance);
    EXPECT_EQ(ligne.DepartType, 1);
    EXPECT_EQ(ligne.DestinationType, 1);
    EXPECT_EQ(distance, 24);
    EXPECT_TRUE(Reponses.Messages().isEmpty());
}

// The link opens the route of the two addresses shown, each read back whole by the service, whatever
// characters it holds.
TEST_F(SaisieDetailDeplacement, LienItineraire)
{
    TNavigateurFactice navigateur;
    TFicheSaisieDetailDeplacement f;
    f.AfficherDetail(Ligne, 12, Armor);
    const QString depart = L("Zone A & B #3 ; bât. + annexe ?");
    f.DepartAdresse->setText(depart);
    f.GoogleMaps->Click();
    ASSERT_EQ(navigateur.Adresses.size(), 1);
    // The keyboard reaches the link and opens the same route.
    EXPECT_EQ(f.GoogleMaps->focusPolicy(), Qt::TabFocus);
    ToucheClavier(f.GoogleMaps, Qt::Key_Return);
    ToucheClavier(f.GoogleMaps, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    ASSERT_EQ(navigateur.Adresses.size(), 3);
    EXPECT_EQ(navigateur.Adresses.at(1), navigateur.Adresses.at(0));
    const QUrl adresse = navigateur.Adresses.at(0);
    EXPECT_EQ(adresse.scheme(), QStringLiteral("https"));
    EXPECT_EQ(adresse.host(), QStringLiteral("maps.google.com"));
    EXPECT_EQ(adresse.path(), QStringLiteral("/maps"));
    EXPECT_FALSE(adresse.hasFragment());
    const QUrlQuery requete(adresse);
    EXPECT_EQ(requete.queryItems().size(), 2);
    EXPECT_EQ(requete.queryItemValue(QStringLiteral("saddr"), QUrl::FullyDecoded), depart);
    EXPECT_EQ(requete.queryItemValue(QStringLiteral("daddr"), QUrl::FullyDecoded), AdresseArmor);
}

// Through the show routine: help context 1204; "Valider" writes back, after committing the field being
// typed; "Annuler" changes nothing.
TEST_F(SaisieDetailDeplacement, ValiderEtAnnuler)
{
    StructInfosLigne ligne = Ligne;
    Integer distance = 12;
    int contexte = 0;
    QString titre;
    EXPECT_TRUE(
        ExecuterFiche<TFicheSaisieDetailDeplacement>([&] { return AfficherDetailDeplacement(ligne, distance, Armor); },
                                                     [&](TFicheSaisieDetailDeplacement& f) {
                                                         contexte = LireContexteAide(&f);
                                                         titre = f.windowTitle();
                                                         f.CadreVehicule->GetButton(1)->click();
                                                         f.AllerRetour->click();
                                                         ActiverFenetre(&f);
                                                         f.DepartAdresse->setFocus();
                                                         f.DepartAdresse->setText(L("Aéroport de Rennes"));
                                                         f.BoutonValider->click();
                                                     }));
    EXPECT_EQ(contexte, 1204);
    EXPECT_EQ(titre, L("Déplacement (IK)"));
    EXPECT_EQ(ligne.NumVehicule, 1);
    EXPECT_EQ(ligne.Vehicule, Kangoo);
    EXPECT_EQ(ligne.DepartType, -1);
    EXPECT_EQ(ligne.DepartAdresse, L("Aéroport de Rennes"));
    EXPECT_TRUE(ligne.AllerRetour);
    EXPECT_EQ(distance, 24);

    const StructInfosLigne avant = ligne;
    EXPECT_FALSE(
        ExecuterFiche<TFicheSaisieDetailDeplacement>([&] { return AfficherDetailDeplacement(ligne, distance, Armor); },
                                                     [&](TFicheSaisieDetailDeplacement& f) {
                                                         f.CadreVehicule->GetButton(0)->click();
                                                         f.AllerRetour->click();
                                                         f.BoutonAnnuler->click();
                                                     }));
    EXPECT_EQ(ligne, avant);
    EXPECT_EQ(distance, 24);
    EXPECT_TRUE(Reponses.Messages().isEmpty());
}

// Pictures: a stored vehicle, then an occasional car.
TEST_F(SaisieDetailDeplacement, Apercu)
{
    TFicheSaisieDetailDeplacement f;
    f.AfficherDetail(Ligne, 12, Armor);
    ActiverFenetre(&f);
    EnregistrerApercu(&f, QStringLiteral("SaisieDetailDeplacement"));
    f.CadreVehicule->GetButton(2)->click();
    Choisir(f.TypeVehicule, 0);
    Choisir(f.NbCV, 4);
    EnregistrerApercu(&f, QStringLiteral("SaisieDetailDeplacementAutre"));
}
} // namespace

#include "TestSaisieDetailDeplacement.moc"
