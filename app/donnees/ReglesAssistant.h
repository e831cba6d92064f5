#pragma once

#include "Def.h"

#include <QString>

#include <array>
#include <optional>

class TFichierParam;

// Rules of the creation wizard and of the parameter-file windows, without widgets: the checks of the
// wizard's pages, what the vehicle tabs show, and the groups that a parameter file reads or writes.

/// The control that a failed page check names, so that the window can focus it.
enum class TControleAssistant
{
    Aucun, ///< a plain warning, no control focused
    MoisDebut,
    FichierParam,
    RaisonSociale,
    NomSalarie,
    InitialesSalarie,
    TypeVehicule,
    NbCV,
    TauxKm,
};

/// A failed page check: the warning, the control to focus and, for a vehicle, the tab to show.
struct TErreurPage
{
    TControleAssistant Controle = TControleAssistant::Aucun;
    QString Message;
    int Vehicule = -1; ///< 0 or 1 for a vehicle check; -1 otherwise

    friend bool operator==(const TErreurPage&, const TErreurPage&) = default;
};

/// What the wizard's first page holds.
struct StructPageParametrage
{
    SmallInt MoisDebut = -1; ///< -1: no month chosen
    bool CBProOui = false;
    bool CBProNon = false;
    bool FichierParamOui = true;
    QString FichierParam; ///< the file name as typed, trimmed
};

/// Checks of the first page, in their order: the month, the company card, then, with "Oui" for a
/// parameter file, its name, its existence and its extension (only "pvrn" and "vrn" files can be read).
std::optional<TErreurPage> VerifierPageParametrage(const StructPageParametrage& page);
/// The company page: a company name is needed.
std::optional<TErreurPage> VerifierPageEntreprise(const QString& raisonSociale);
/// The employee page: name, initials, then each personal vehicle of the two (type, fiscal power when
/// its kind has one, a rate above 0). A vehicle that is not a personal one is not checked.
std::optional<TErreurPage> VerifierPageSalarie(const QString& nom, const QString& initiales,
                                               const std::array<StructParamVehicule, 2>& vehicules);

/// True when a vehicle of this kind has a fiscal power: a car, or a two-wheeler over 50 cc (a moped has
/// none). A vehicle of no type shows the power too.
bool VehiculeAvecPuissance(SmallInt typeVehicule, bool moto);
/// The caption of a vehicle's tab: its model, or "Véhicule " and its number (from 1) when it has none.
QString LibelleOngletVehicule(const StructParamVehicule& vehicule, int indice);
/// The options that the wizard's answers decide, whatever a parameter file brought: the mileage
/// columns, and the company card shown and proposed by default.
void AppliquerChoixAssistant(StructParamApplication& application, bool affNbKm, bool cbPro);

/// The five groups of a parameter file, in the order of the selection dialog: company, accounts,
/// expenses, analytic codes, options.
using TSelectionParametres = std::array<bool, 5>;
/// The Select fields of the parameter object, in that order.
TSelectionParametres LireSelectionParametres(const TFichierParam& fichier);
void DefinirSelectionParametres(TFichierParam& fichier, const TSelectionParametres& selection);
/// True when at least one group is chosen.
bool AuMoinsUnChoix(const TSelectionParametres& selection);

/// Tells which of the five sections the file holds, without asking its password and without touching
/// the Select fields of `fichier` (they keep their values whatever happens). True when the file could
/// be opened; `sections` is then filled, else left as it was. The file is not kept open.
bool TesterSectionsParametres(TFichierParam& fichier, const QString& nom, TSelectionParametres& sections);
/// Reads the groups chosen in `fichier` that the file holds into Infos, asking the file's password
/// with `verifMotDePasse`. True when read; the file is not kept open.
bool LireFichierParametres(TFichierParam& fichier, const QString& nom, bool verifMotDePasse);
/// Writes the chosen groups of Infos, the version and MasquerParamUtilisateur to the file `nom`. True
/// when written; the file is not kept open. A failure has been reported to the user.
bool EcrireFichierParametres(TFichierParam& fichier, const QString& nom);
