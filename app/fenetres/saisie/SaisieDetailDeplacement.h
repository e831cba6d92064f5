#pragma once

#include "Def.h"
#include "ReglesDeplacement.h"
#include "ReglesLignes.h"

#include <QDialog>

class QComboBox;
class QLabel;
class TFocusBtn;
class TFond;
class TPersoCheckBox;
class TPersoEdit;
class TPersoGroupBox;
class TPersoRadioButton;
class TPersoRadioGroup;
class TPersoUrlLabel;

/// The travel detail of a mileage line: the vehicle (one of the file's personal vehicles, or an
/// occasional one described here with its rate from the mileage scale), where the trip started and
/// ended (the company's site, a client, or an address typed), the distance and the return trip, and a
/// link that opens the route in a map service. It works on its own copies: the line's record and its
/// distance change only on "Valider".
class TFicheSaisieDetailDeplacement : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheSaisieDetailDeplacement(QWidget* parent = nullptr);

    TPersoRadioGroup* CadreVehicule = nullptr; ///< one item per listed vehicle, then "Autre véhicule"
    TFond* FondVehiculeOccasionnel = nullptr;  ///< shown while "Autre véhicule" is chosen
    QLabel* LabelTypeVehicule = nullptr;
    QComboBox* TypeVehicule = nullptr; ///< "Voiture", "Deux roues"
    TPersoCheckBox* Moto = nullptr;    ///< "Cylindrée supérieure à 50cc", for "Deux roues" only
    TFond* FondNbCV = nullptr;
    QLabel* LabelNbCV = nullptr;
    QComboBox* NbCV = nullptr; ///< "1 CV" to "13 CV et +"
    QLabel* LabelTauxKm = nullptr;
    TPersoEdit* TauxKm = nullptr; ///< "0.000"; disabled while the option VerrouIK is set
    TFocusBtn* BaremeKm = nullptr;
    TPersoGroupBox* CadreDepart = nullptr;
    TPersoEdit* DepartAdresse = nullptr; ///< its button (Tag 0) opens the account search
    TPersoRadioButton* DepartType0 = nullptr;
    TPersoRadioButton* DepartType1 = nullptr;
    TPersoGroupBox* CadreDestination = nullptr;
    TPersoEdit* DestinationAdresse = nullptr; ///< its button (Tag 1) opens the account search
    TPersoRadioButton* DestinationType0 = nullptr;
    TPersoRadioButton* DestinationType1 = nullptr;
    TPersoGroupBox* CadreDistance = nullptr;
    QLabel* LabelNbKm = nullptr;
    TPersoEdit* NbKm = nullptr; ///< digits only, at most 5; empty means 0 km
    TPersoCheckBox* AllerRetour = nullptr;
    TPersoUrlLabel* GoogleMaps = nullptr;
    TFond* FondBouton = nullptr;
    TFocusBtn* BoutonValider = nullptr;
    TFocusBtn* BoutonAnnuler = nullptr;

    /// The line's client as its display text.
    QString FClient;
    /// The vehicle being edited; its TauxKm is the rate shown.
    StructParamVehicule FVehicule;
    /// Height of the vehicle group without the occasional-vehicle panel.
    int FHauteurMinCadreVehicule = 40;
    /// The vehicle items and the stored vehicle each one shows.
    TVehiculesDeplacement FVehicules;

    /// Fills the window from the line's record, its distance and its client, as the program's own
    /// writes (none of them counts as the user's choice).
    void AfficherDetail(const StructInfosLigne& ligne, Integer distance, const QString& client);
    /// Writes the window's values back: the item chosen, the vehicle (an occasional one gets its model),
    /// the places with their addresses trimmed, the distance (0 for an empty field) and the return trip.
    void LireDetail(StructInfosLigne& ligne, Integer& distance);

    void CadreVehiculeClick();
    void TypeVehiculeClick();
    void MotoClick();
    void NbCVClick();
    void TauxKmExitChange();
    void BaremeKmClick();
    void AdresseButtonClick(TPersoEdit* adresse);
    void AdresseExitChange(TPersoEdit* adresse);
    void DepartType0Click();
    void DepartType1Click();
    void DestinationType0Click();
    void DestinationType1Click();
    void GoogleMapsClick();
    void AllerRetourClick();
    /// Commits the pending edit (a rate or an address still being typed), then the OK result (1).
    void BoutonValiderClick();

    /// The route's link from the two addresses shown.
    QString LireLienItineraire() const;

public slots:
    void reject() override;

private:
    void ChargerListeVehicules();
    void AfficherVehicule();
    void AjusterCadreVehicule();
    void CalculerTauxVehicule();
    /// The place type of a side: the number of its ticked radio button, -1 when none.
    static SmallInt LireTypeLieu(const TPersoRadioButton* site, const TPersoRadioButton* client);
    static void EcrireTypeLieu(TPersoRadioButton* site, TPersoRadioButton* client, int type);
    /// The distance field as a whole number: 0 for an empty field.
    Integer LireDistance() const;
    void EcrireDistance(Integer distance);

    TFond* FondLieux = nullptr; ///< the groups and buttons under the vehicle group
};

/// Shows the travel detail (help context 1204) of a line: its hidden record, its distance and its
/// client's display text. True when closed through "Valider": the record and the distance then hold the
/// edited values; otherwise neither changes.
bool AfficherDetailDeplacement(StructInfosLigne& ligne, Integer& distance, const QString& client);
