/*
 * Builds the contents of a new or reset file in the global Infos. RazInfos empties everything and
 * then calls RazParametres, which resets the settings and loads the built-in expense table below
 * through RazDepenses and ChargerDepensesParDefaut. Months are made by AjouterMois or InsererMois,
 * both through InitialiserMois, which gives each new month one first line through CreerLigneFrais.
 * That line's vehicle comes from ChargerVehiculeParDefaut, which reads Infos.Vehicules, so the
 * vehicles must be in place before months are created for the choice to follow them.
 */
#include "DonneesDefaut.h"

#include "BaremeKilometrique.h"
#include "Erreurs.h"
#include "ReglesListes.h"

namespace
{

// One built-in expense entry: Niveau 0 is a category heading and Niveau 1 an expense type that
// belongs to the category before it, the order CalculerCumulsDepenses relies on to group types
// under their category.
struct DepenseParDefaut
{
    Integer Niveau;
    const char16_t* Libelle;
    const char16_t* NoCompte;
    double TauxTVA;
};

// Categories (Niveau 0) each followed by their expense types, with French chart-of-accounts numbers.
constexpr DepenseParDefaut DepensesParDefaut[] = {
    {0, u"Transport", u"625100", 19.6},
    {1, u"Avion", u"625100", 0},
    {1, u"Bus", u"625100", 0},
    {1, u"Carburant", u"606800", 0},
    {1, u"Carte Orange", u"625100", 0},
    {1, u"Location véhicule", u"613500", 19.6},
    {1, u"Métro", u"625100", 0},
    {1, u"Parking", u"625100", 19.6},
    {1, u"Péage", u"625100", 19.6},
    {1, u"RER", u"625100", 0},
    {1, u"Taxi", u"625100", 0},
    {1, u"Train", u"625100", 0},
    {1, u"Tramway", u"625100", 0},
    {0, u"Restauration", u"625600", 5.5},
    {1, u"Consommation", u"625600", 19.6},
    {1, u"Restaurant", u"625600", 5.5},
    {0, u"Hébergement", u"625100", 5.5},
    {1, u"Hôtel", u"625100", 0},
    {0, u"Autres frais", u"472000", 19.6},
    {1, u"Amende", u"637800", 0},
    {1, u"Assurance véhicule", u"616300", 0},
    {1, u"Autre assurance", u"616100", 0},
    {1, u"Cadeaux client", u"623400", 19.6},
    {1, u"Cotisation", u"628100", 19.6},
    {1, u"Décoration", u"623800", 19.6},
    {1, u"Divers", u"472000", 19.6},
    {1, u"Documentation / Livre", u"618100", 5.5},
    {1, u"Entretien / Réparation matériel", u"615500", 19.6},
    {1, u"Entretien / Réparation véhicule", u"615500", 19.6},
    {1, u"Exposition / Salon", u"623300", 19.6},
    {1, u"Formation", u"631300", 19.6},
    {1, u"Fournitures administratives", u"606400", 19.6},
    {1, u"Frais postaux", u"626100", 0},
    {1, u"Journaux", u"618100", 2.1},
    {1, u"Location matériel", u"613500", 19.6},
    {1, u"Location salle", u"613200", 19.6},
    {1, u"Petit équipement", u"606300", 19.6},
    {1, u"Pharmacie", u"647500", 19.6},
    {1, u"Pourboires, dons courants", u"623800", 0},
    {1, u"Produits alimentaires", u"625700", 19.6},
    {1, u"Produits d'entretien", u"606300", 19.6},
    {1, u"Publicité", u"623100", 19.6},
    {1, u"Publication et imprimés", u"623700", 19.6},
    {1, u"Séminaires, colloques, conférences", u"618500", 19.6},
    {1, u"Téléphone", u"626200", 19.6},
    {1, u"Transporteur", u"624100", 19.6},
    {1, u"Vêtements de travail", u"606300", 19.6},
    {1, u"Internet", u"626200", 19.6},
};
// Keeps the table in step with the count of 48 given in the header: adding or removing a row fails
// the build until both agree.
static_assert(std::size(DepensesParDefaut) == 48);

// Appends one entry; every other field of StructParamDepense keeps its default.
void AjouterDepense(StructParamDepenses& depenses, Integer niveau, const QString& libelle, const QString& noCompte,
                    double tauxTVA)
{
    StructParamDepense d;
    d.Niveau = niveau;
    d.Libelle = libelle;
    d.NoCompte = noCompte;
    d.TauxTVA = tauxTVA;
    depenses.TabListe.append(d);
}

} // namespace

void RazInfos()
{
    // Whole-struct reset first, so every field not set below takes the default of StructInfos.
    Infos = StructInfos();
    // Only slots 0 and 1 get -1 as type and power; slot 2 keeps the plain defaults.
    for (int i = 0; i < 2; ++i) {
        Infos.Vehicules[i].TypeVehicule = -1;
        Infos.Vehicules[i].Moto = true;
        Infos.Vehicules[i].NbCV = -1;
    }
    // Runs after the reset, so it sets the version, company, clients and expense list over the
    // defaults; the currency fields set after it are not touched by it.
    RazParametres();
    Infos.MonnaieEuro = true;
    Infos.TauxConversionMonnaie = 1.0;
}

void RazParametres()
{
    Infos.VersionFichier = 4;
    Infos.Entreprise = StructParamEntreprise();
    // A list of one default-constructed entry: a new file holds one empty client rather than none.
    Infos.Comptes.TabListe = ArrayStructParamCompte(1);
    RazDepenses();
    Infos.Analytique.clear();
    ChargerOptionsParDefaut();
    Infos.MasquerParamUtilisateur = false;
}

void ChargerOptionsParDefaut()
{
    StructParamApplication& a = Infos.Application;
    a.AffLibelle = true;
    a.AffNbKm = true;
    a.AffTVA = true;
    a.AffCBPro = false;
    a.AffRefacturation = true;
    a.AffPiece = true;
    a.AffAnalytique = true;
    a.AffCommentaire = true;
    a.VerrouIK = false;
    a.AffListeCompte = true;
    a.AjoutNouvelleDepense = true;
    a.AffNbKmPourDepenseIK = true;
    a.PaiementCBProParDefaut = false;
    a.NumerotationAutomatiquePiece = true;
    a.AjoutEcritureComptableEnPDF = true;
    a.AfficherAdresseComplete = true;
    a.MailAvecFichierEditionPDF = true;
    a.MailAvecFichierEcritureComptable = true;
    a.MailAvecFichierExportExcel = true;
    a.MailAvecFichierVRN = true;
}

void RazDepenses()
{
    ChargerDepensesParDefaut(Infos.Depenses);
}

void ChargerDepensesParDefaut(StructParamDepenses& depenses)
{
    // Every field of the expense settings is set here, so nothing of an earlier list remains;
    // TabListe is cleared first because AjouterDepense only appends.
    depenses.LibelleIK = QStringLiteral("IK");
    depenses.NoCompteIK = QStringLiteral("625100");
    depenses.TabListe.clear();
    for (const DepenseParDefaut& d : DepensesParDefaut)
        AjouterDepense(depenses, d.Niveau, QString::fromUtf16(d.Libelle), QString::fromUtf16(d.NoCompte), d.TauxTVA);
    depenses.NoCompteTVADef = QStringLiteral("445660");
    depenses.NoCompteReglementCBPro = QStringLiteral("425100");
    depenses.NoCompteSoldeARegler = QStringLiteral("425100");
}

void ChargerVehiculeParDefaut(StructParamVehicule& vehicule)
{
    // The built-in values stay only when no personal vehicle is found; otherwise the whole slot,
    // rate included, replaces them. Fields not set here keep what the caller passed in.
    vehicule.VehiculePersonnel = false;
    vehicule.TypeVehicule = 0;
    vehicule.Moto = true;
    vehicule.Modele = QStringLiteral("Voiture 3CV");
    vehicule.NbCV = 2;
    vehicule.TauxKm = CalculerTauxKm(0, true, 2, 0);
    // Slot 2 is carried without being offered to the user, so it never becomes the default.
    for (int i = 0; i < 2; ++i) {
        if (Infos.Vehicules[i].VehiculePersonnel) {
            vehicule = Infos.Vehicules[i];
            return;
        }
    }
}

Integer AjouterMois(SmallInt moisSaisie, const QString& anneeSaisie)
{
    StructVornelle mois;
    InitialiserMois(mois, moisSaisie, anneeSaisie);
    Infos.TabVornelle.append(mois);
    // Index of the month just appended: with 3 months already, the new one is at 3.
    return static_cast<Integer>(Infos.TabVornelle.size() - 1);
}

Integer InsererMois(Integer index, SmallInt moisSaisie, const QString& anneeSaisie)
{
    // An index equal to the length is accepted and inserts at the end, like AjouterMois: with 3
    // months, 0 to 3 pass and 4 throws.
    if (index < 0 || index > Infos.TabVornelle.size())
        throw EErreurIntervalle(QStringLiteral("Indice de mois hors limites (%1)").arg(index));
    StructVornelle mois;
    InitialiserMois(mois, moisSaisie, anneeSaisie);
    Infos.TabVornelle.insert(index, mois);
    return index;
}

void InitialiserMois(StructVornelle& mois, SmallInt moisSaisie, const QString& anneeSaisie)
{
    // Full reset, so a reused struct loses its earlier lines and counter before its first line is
    // added.
    mois = StructVornelle();
    mois.MoisSaisie = moisSaisie;
    mois.AnneeSaisie = anneeSaisie;
    CreerLigneFrais(mois, QString());
}

Integer CreerLigneFrais(StructVornelle& mois, const QString& libelle)
{
    // The counter only grows here and Index takes its value after the increment, so Index follows
    // creation order while Piece and the return value give the position in TabFrais.
    mois.CompteurFrais = static_cast<SmallInt>(mois.CompteurFrais + 1);
    mois.TabFrais.append(StructSaisieFrais());
    const Integer position = static_cast<Integer>(mois.TabFrais.size() - 1);
    // Reference taken after the append, which may move the elements.
    StructSaisieFrais& ligne = mois.TabFrais[position];
    ligne.Index = mois.CompteurFrais;
    ligne.Libelle = libelle;
    ligne.DepartType = 0;
    // A new line goes from the company (type 0, its address) to a destination of type 1 with no
    // address yet.
    ligne.DepartAdresse = LireAdresseEntreprise();
    ligne.DestinationType = 1;
    ligne.DestinationAdresse.clear();
    // Same rule as a new row of the grid: a hidden company-card column never marks a line as paid by it.
    ligne.CBPro = Infos.Application.AffCBPro && Infos.Application.PaiementCBProParDefaut;
    ligne.NumVehicule = 0;
    // Reads Infos.Vehicules, so the line takes the first personal vehicle of the open file.
    ChargerVehiculeParDefaut(ligne.Vehicule);
    // Piece starts as the 0-based position: the first line of a new month gets 0.
    ligne.Piece = position;
    return position;
}
