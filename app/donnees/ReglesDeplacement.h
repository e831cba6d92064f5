#pragma once

#include "Def.h"

#include <QList>
#include <QString>
#include <QStringList>

// The rules of the travel detail of a mileage line, without the window: the vehicle items and the
// stored vehicle each one stands for, the occasional vehicle, the return trip's distance and the link
// of the route in the map service.

/// Caption of the last vehicle item, and model of the occasional vehicle until it is described.
inline const QString LibelleAutreVehicule = QString::fromUtf16(u"Autre véhicule");

/// The vehicle items: one per stored vehicle of the file (slots 0 and 1, in that order) that is
/// personal and has a model, captioned with its model, then "Autre véhicule". Each stored item keeps
/// the slot it shows, so that choosing it copies that very vehicle, whichever slots are listed.
struct TVehiculesDeplacement
{
    QStringList Items;
    QList<int> Emplacements; ///< the slot of Infos.Vehicules shown by each item but the last

    int Count() const { return int(Items.size()); }
    /// The item is "Autre véhicule" (the last one).
    bool EstAutreVehicule(int item) const { return item == Count() - 1; }
};
TVehiculesDeplacement ChargerListeVehicules();

/// The item that a line's NumVehicule selects when the window opens: NumVehicule is the item index
/// (as the files store it); item 0 when it is not an item.
int ItemVehiculeInitial(const TVehiculesDeplacement& vehicules, int numVehicule);
/// The vehicle edited once the item is chosen: a copy of the stored vehicle it shows; for "Autre
/// véhicule", no type, not personal, "Moto" set, the model "Autre véhicule", no power and no rate, the
/// yearly distance of `courant` kept.
StructParamVehicule VehiculeItem(const TVehiculesDeplacement& vehicules, int item, const StructParamVehicule& courant);
/// The model given to an occasional vehicle on confirmation: the type's caption, a blank, the power in
/// CV (NbCV + 1) and "CV"; "Voiture" with "5 CV" gives "Voiture 5CV".
QString ModeleVehiculeOccasionnel(const StructParamVehicule& vehicule);

/// The distance of a return trip once "Aller / Retour" is ticked: twice the one-way distance (held to
/// the largest distance).
Integer DoublerDistance(Integer distance);
/// The one-way distance once "Aller / Retour" is cleared: half, rounded to the nearest whole number with
/// halves going to the even neighbour (15 gives 8, 25 gives 12).
Integer DiviserDistance(Integer distance);

/// The host of the map service, a setting of the settings file (key "Itineraire/ServeurCartes";
/// ServeurItineraireDefaut when the file has none); an address with its own scheme is taken as the base
/// address.
QString LireServeurItineraire();
QString LireServeurItineraire(const QString& nomFichier);
inline const QString ServeurItineraireDefaut = QStringLiteral("maps.google.com");
/// The route's address in the map service: https, the host (or the base address given), "/maps?saddr="
/// with the trimmed departure and "&daddr=" with the trimmed destination, each percent-encoded whole,
/// so that no character of an address ("&", "#", "?", "+", ";") can change the link.
QString LireLienItineraire(const QString& serveur, const QString& depart, const QString& destination);
