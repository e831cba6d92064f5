#pragma once

#include "DateHeure.h"
#include "DefGlobal.h"
#include "Monnaie.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// Record types of the expense data and the globals that hold them for the whole run. Records are
// plain values: a copy is deep, and a default-built record is the zero-filled empty state (empty
// texts and arrays, false, 0).

using SmallInt = qint16;
using Integer = qint32;

/// The company.
struct StructParamEntreprise
{
    QString RaisonSociale; ///< company name; first entry of the client list
    QString Adresse1;
    QString Adresse2;
    QString CodePostal;
    QString Ville;
    QString NomResponsable;   ///< manager to whom the expense reports are mailed
    QString EmailResponsable; ///< the manager's e-mail address

    friend bool operator==(const StructParamEntreprise&, const StructParamEntreprise&) = default;
};

/// One client, supplier or partner (an account).
struct StructParamCompte
{
    QString Code; ///< short code, shown in brackets after the name
    QString Nom;  ///< name; an empty name is left out of the client list
    QString Adresse;
    QString CP;
    QString Ville;
    Integer NbKm = 0; ///< one-way distance in km from the company's site

    friend bool operator==(const StructParamCompte&, const StructParamCompte&) = default;
};
using ArrayStructParamCompte = QList<StructParamCompte>;

/// The clients in stored order.
struct StructParamComptes
{
    ArrayStructParamCompte TabListe;

    friend bool operator==(const StructParamComptes&, const StructParamComptes&) = default;
};

/// One entry of the expense list: a category heading (Niveau 0) or an expense type (Niveau > 0).
struct StructParamDepense
{
    Integer Niveau = 0;   ///< 0 category; > 0 expense type of the nearest category before it
    QString Libelle;      ///< the key by which lines name their expense (case-insensitive)
    QString NoCompte;     ///< accounting account of the expense
    double TauxTVA = 0.0; ///< VAT rate in percent (19.6 means 19.6 %)
    QString NoCompteTVA;  ///< VAT account; empty means StructParamDepenses::NoCompteTVADef

    friend bool operator==(const StructParamDepense&, const StructParamDepense&) = default;
};
using ArrayStructParamDepense = QList<StructParamDepense>;
/// Points into Infos.Depenses.TabListe; valid only until that array changes.
using PStructParamDepense = StructParamDepense*;

/// The expense settings.
struct StructParamDepenses
{
    QString LibelleIK;                ///< label of mileage-allowance lines (a line whose expense begins with it)
    QString NoCompteIK;               ///< account of mileage allowances
    ArrayStructParamDepense TabListe; ///< categories and expense types in display order
    QString NoCompteTVADef;           ///< VAT account of lines whose expense has none of its own
    QString NoCompteReglementCBPro;   ///< account credited with the company-card payments
    QString NoCompteSoldeARegler;     ///< account credited with the balance due to the employee

    friend bool operator==(const StructParamDepenses&, const StructParamDepenses&) = default;
};

/// The 20 options of a file, in their stored order.
struct StructParamApplication
{
    bool AffLibelle = false;
    bool AffNbKm = false;
    bool AffTVA = false;
    bool AffCBPro = false;
    bool AffRefacturation = false;
    bool AffPiece = false;
    bool AffAnalytique = false;
    bool AffCommentaire = false;
    bool VerrouIK = false; ///< the mileage rate of a trip cannot be edited
    bool AffListeCompte = false;
    bool AjoutNouvelleDepense = false;   ///< an unknown expense typed in a line may be added to the list
    bool AffNbKmPourDepenseIK = false;   ///< a mileage line takes its client's distance
    bool PaiementCBProParDefaut = false; ///< new lines are paid by company card
    bool NumerotationAutomatiquePiece = false;
    bool AjoutEcritureComptableEnPDF = false;
    bool AfficherAdresseComplete = false;
    bool MailAvecFichierEditionPDF = false;
    bool MailAvecFichierEcritureComptable = false;
    bool MailAvecFichierExportExcel = false;
    bool MailAvecFichierVRN = false;

    friend bool operator==(const StructParamApplication&, const StructParamApplication&) = default;
};

/// The employee.
struct StructParamSalarie
{
    QString Nom;
    QString Initiales; ///< part of every note code and of the edition rows
    QString Fonction;

    friend bool operator==(const StructParamSalarie&, const StructParamSalarie&) = default;
};

/// A vehicle of the employee, or the copy held by a line. Zero-filled, it reads as a car of "1 CV".
struct StructParamVehicule
{
    bool VehiculePersonnel = false; ///< the employee's own vehicle
    SmallInt TypeVehicule = 0;      ///< -1 none, 0 car, 1 two-wheeler (ListeTypeVehicule)
    bool Moto = false;              ///< two-wheeler over 50 cc (motorcycle scale); false: moped scale
    QString Modele;
    SmallInt NbCV = 0;   ///< index into ListePuissanceFiscale (power in CV = NbCV + 1); -1 none
    Integer NbKmAn = 0;  ///< distance per year in km; chooses the bracket of the mileage scale
    double TauxKm = 0.0; ///< allowance rate per km

    friend bool operator==(const StructParamVehicule&, const StructParamVehicule&) = default;
};

/// One expense line: a mileage line (DepenseIK; amount = distance x rate) or an ordinary expense.
struct StructSaisieFrais
{
    SmallInt Index = 0; ///< line number handed out from the month's CompteurFrais
    QString Date;       ///< "dd/mm/yyyy"
    QString Compte;     ///< client as its display text
    QString Libelle;
    QString Depense; ///< expense type label, or the mileage label
    QString NoCompte;
    bool DepenseIK = false;
    Integer NbKm = 0;
    SmallInt NumVehicule = 0;     ///< position in the trip dialog's vehicle list
    StructParamVehicule Vehicule; ///< the trip's vehicle (a copy)
    SmallInt DepartType = 0;      ///< 0 company site, 1 a client, -1 none chosen
    QString DepartAdresse;
    SmallInt DestinationType = 0; ///< 0 company site, 1 a client, -1 none chosen
    QString DestinationAdresse;
    bool AllerRetour = false;
    Currency TTC;         ///< amount including VAT
    double TauxTVA = 0.0; ///< VAT rate in percent
    Currency TVA;
    QString NoCompteTVA;
    bool CBPro = false;         ///< paid with the company card
    bool Refacturation = false; ///< to be re-invoiced
    Integer Piece = 0;          ///< voucher number; 0 = none
    QString Analytique;
    QString Commentaire;

    friend bool operator==(const StructSaisieFrais&, const StructSaisieFrais&) = default;
};
using ArrayStructSaisieFrais = QList<StructSaisieFrais>;

/// One month of expense lines (one expense note), identified by (MoisSaisie, AnneeSaisie).
struct StructVornelle
{
    SmallInt MoisSaisie = 0;         ///< 0 = January ... 11 = December
    QString AnneeSaisie;             ///< four decimal digits
    SmallInt CompteurFrais = 0;      ///< the line counter from which Index values are handed out
    ArrayStructSaisieFrais TabFrais; ///< the lines in grid order
    Currency AcompteRecu;            ///< advance received for the month
    bool VerrouSaisie = false;       ///< validated and locked

    friend bool operator==(const StructVornelle&, const StructVornelle&) = default;
};

/// The data of the open expense or parameter file.
struct StructInfos
{
    Integer VersionFichier = 0;
    StructParamEntreprise Entreprise;
    StructParamComptes Comptes;
    StructParamDepenses Depenses;
    ArrayString Analytique; ///< analytic codes
    StructParamApplication Application;
    StructParamSalarie Salarie;
    /// Slots 0 and 1 are stored and offered to the user; slot 2 is carried without being stored.
    std::array<StructParamVehicule, 3> Vehicules;
    bool MasquerParamUtilisateur = false;
    SmallInt NoteEnCours = 0;                 ///< index in TabVornelle of the month shown
    QList<StructVornelle> TabVornelle;        ///< the months in year then month order
    ArrayStructSaisieFrais TabFraisRecurents; ///< recurring lines offered when a month is added
    bool MonnaieEuro = false;                 ///< amounts typed in euro; false: divided by TauxConversionMonnaie
    double TauxConversionMonnaie = 0.0;       ///< units of the other currency per euro
    QString MotDePasse;                       ///< empty = none
    bool Modifier = false;                    ///< the data differ from the file on disk (never stored)

    friend bool operator==(const StructInfos&, const StructInfos&) = default;
};

/// The application settings.
struct StructInfosGen
{
    QString RepertoireFichier;
    QString RepertoireInstall;
    TDateTime DateDernierUpdate = 0.0;
    TDateTime DateVerifVersion = 0.0;
    Integer RappelDateVerifVersion = 0; ///< days between two version checks
    bool VerifVersionDispo = false;
    bool AutoriserMAJ = false;
    bool AutoriserStats = false;
    bool UtiliserHistoriqueFichierRecent = false;
    QStringList ListeFichierRecent; ///< most recent first, at most 5
    QString ServeurStats;           ///< host of the usage statistics service; empty: nothing is sent
    QString ServeurMiseAJour;       ///< host of the update control file; empty: no update service

    friend bool operator==(const StructInfosGen&, const StructInfosGen&) = default;
};

/// One expense line prepared for the outputs.
struct StructEditionFrais
{
    QString Date;
    QString Initiales; ///< initials of the employee the line belongs to
    QString Compte;
    QString Libelle;
    QString Depense;
    QString NoCompte;
    bool DepenseIK = false;
    StructParamVehicule Vehicule;
    QString AdresseDepart;
    QString AdresseDestination;
    Integer NbKm = 0;
    Currency TTC;
    Currency TVA;
    QString NoCompteTVA;
    bool CBPro = false;
    bool Refacturation = false;
    Integer Piece = 0;
    QString Analytique;
    QString Commentaire;

    friend bool operator==(const StructEditionFrais&, const StructEditionFrais&) = default;
};
using ArrayStructEditionFrais = QList<StructEditionFrais>;

/// One employee of an edition.
struct StructEditionSalarie
{
    QString Initiales;
    QString Nom;

    friend bool operator==(const StructEditionSalarie&, const StructEditionSalarie&) = default;
};

/// One row of the cumulative list by expense.
struct StructTcCumulDepense
{
    Integer Niveau = 0; ///< 0 group row, 1 expense row
    QString Libelle;
    std::array<Currency, 2> TotalCumul{}; ///< [0] the month, [1] the year

    friend bool operator==(const StructTcCumulDepense&, const StructTcCumulDepense&) = default;
};
using ArrayStructTcCumulDepense = QList<StructTcCumulDepense>;

/// Totals and edition data of one employee, or of a consolidation, for one year.
/// Every pair holds [0] the current month and [1] the whole year.
struct StructInfosTc
{
    std::array<Currency, 2> TotalFrais{};
    std::array<Currency, 2> TotalCBPro{};
    std::array<Currency, 2> SoldeDu{}; ///< total - company card - advances
    std::array<Integer, 2> TotalNbKm{};
    std::array<Currency, 2> TotalRefacturation{};
    ArrayStructTcCumulDepense TabCumul;
    SmallInt MoisEnCours = 0; ///< 0..11
    QString AnneeEnCours;
    QList<StructEditionSalarie> TabSalarie;              ///< the employees of a consolidation
    std::array<ArrayStructEditionFrais, 12> TabVornelle; ///< lines of each month of the year
    std::array<Currency, 12> TabAcompteRecu{};           ///< advance of each month
    StructParamDepenses Depenses;                        ///< the expense settings the edition was built with

    friend bool operator==(const StructInfosTc&, const StructInfosTc&) = default;
};

/// The VAT total of one VAT account.
struct StructTotalTVA
{
    QString NoCompteTVA;
    Currency TotalTVA;

    friend bool operator==(const StructTotalTVA&, const StructTotalTVA&) = default;
};
using ArrayStructTotalTVA = QList<StructTotalTVA>;

/// One row of a mileage scale: the power class and the formula of each distance bracket.
struct StructBaremeKm
{
    QString Puissance;
    QString Tranche1; ///< e.g. "d x 0,405"
    QString Tranche2; ///< e.g. "(d x 0,242) + 818"
    QString Tranche3;

    friend bool operator==(const StructBaremeKm&, const StructBaremeKm&) = default;
};
using ArrayStructBaremeKm = QList<StructBaremeKm>;

/// Texts of StructParamVehicule::TypeVehicule: "Voiture", "Deux roues".
extern const std::array<QString, 2> ListeTypeVehicule;
/// Texts of StructParamVehicule::NbCV: "1 CV" ... "12 CV", "13 CV et +".
extern const std::array<QString, 13> ListePuissanceFiscale;

/// The open file's data.
extern StructInfos Infos;
/// The application settings.
extern StructInfosGen InfosGen;
/// Totals and edition data, rebuilt before each totals refresh and each output.
extern StructInfosTc InfosTc;
/// Car scale (11 rows), motorcycle scale (3 rows), moped scale (1 row); filled once at start.
extern ArrayStructBaremeKm TabBaremeVoiture;
extern ArrayStructBaremeKm TabBaremeMoto;
extern ArrayStructBaremeKm TabBaremeCyclomoteur;
