/*
 * Turns the two stored vehicle slots of Infos into the vehicle items of a mileage line's travel
 * detail, and maps a chosen item back to the vehicle it edits. It names an occasional vehicle from
 * its type and power, doubles or halves a return trip's distance, and builds the route address
 * from the map host in the settings file. ChargerListeVehicules builds the list that
 * ItemVehiculeInitial and VehiculeItem index. Its Emplacements has one entry fewer than Items,
 * because the last item has no slot.
 */
#include "ReglesDeplacement.h"

#include "Parametres.h"

#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

TVehiculesDeplacement ChargerListeVehicules()
{
    TVehiculesDeplacement vehicules;
    // A slot enters only when it is personal and has a model. With only slot 1 listed, item 0
    // carries Emplacements value 1.
    for (int emplacement = 0; emplacement < 2; ++emplacement) {
        const StructParamVehicule& v = Infos.Vehicules[size_t(emplacement)];
        if (v.VehiculePersonnel && !v.Modele.isEmpty()) {
            vehicules.Items.append(v.Modele);
            vehicules.Emplacements.append(emplacement);
        }
    }
    // Added after the loop, so it is the last item even when no slot qualifies and it stands alone
    // in the list.
    vehicules.Items.append(LibelleAutreVehicule);
    return vehicules;
}

int ItemVehiculeInitial(const TVehiculesDeplacement& vehicules, int numVehicule)
{
    // Any index out of range, a negative one included, falls back to item 0.
    return numVehicule >= 0 && numVehicule < vehicules.Count() ? numVehicule : 0;
}

StructParamVehicule VehiculeItem(const TVehiculesDeplacement& vehicules, int item, const StructParamVehicule& courant)
{
    // The last item, and any index past Emplacements, takes the occasional vehicle below.
    if (item >= 0 && item < vehicules.Emplacements.size())
        return Infos.Vehicules[size_t(vehicules.Emplacements.at(item))];
    // Starting from the copy keeps each field of courant that is not reset here, such as the
    // yearly distance.
    StructParamVehicule autre = courant;
    autre.TypeVehicule = -1;
    autre.VehiculePersonnel = false;
    autre.Moto = true;
    autre.Modele = LibelleAutreVehicule;
    autre.NbCV = -1;
    autre.TauxKm = 0.0;
    return autre;
}

QString ModeleVehiculeOccasionnel(const StructParamVehicule& vehicule)
{
    const QString type = vehicule.TypeVehicule >= 0 && size_t(vehicule.TypeVehicule) < ListeTypeVehicule.size()
                             ? ListeTypeVehicule[size_t(vehicule.TypeVehicule)]
                             : QString();
    // An unknown type leaves the caption empty, so the model then starts with the blank. NbCV 4
    // gives "5CV".
    return type + QLatin1Char(' ') + QString::number(int(vehicule.NbCV) + 1) + QStringLiteral("CV");
}

Integer DoublerDistance(Integer distance)
{
    // Doubled in 64 bits, then clamped to Integer's range rather than wrapping.
    const qint64 double_ = qint64(distance) * 2;
    return Integer(
        std::clamp<qint64>(double_, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

Integer DiviserDistance(Integer distance)
{
    // Exact in a double; the default rounding of lrint sends halves to the even neighbour.
    return Integer(std::lrint(double(distance) / 2.0));
}

QString LireServeurItineraire()
{
    return LireServeurItineraire(NomFichierParametres());
}

QString LireServeurItineraire(const QString& nomFichier)
{
    const QSettings fichier(nomFichier, QSettings::IniFormat);
    const QVariant valeur = fichier.value(QStringLiteral("Itineraire/ServeurCartes"));
    // Only a missing key gives the default host; a key present but empty yields an empty host.
    if (!valeur.isValid())
        return ServeurItineraireDefaut;
    // A hand-written value holding commas reads as a list: its parts are put back together.
    if (valeur.typeId() == QMetaType::QStringList)
        return valeur.toStringList().join(QLatin1Char(',')).trimmed();
    return valeur.toString().trimmed();
}

QString LireLienItineraire(const QString& serveur, const QString& depart, const QString& destination)
{
    QString base = serveur.trimmed();
    // A server without "://" gets https; one with its own scheme is kept whole as the base
    // address.
    if (!base.contains(QLatin1String("://")))
        base.prepend(QStringLiteral("https://"));
    // Trailing slashes are removed so that "/maps" never follows a second slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const auto encoder = [](const QString& adresse) {
        // Percent-encoding spares no reserved character, so an "&" or "#" inside an address stays
        // inside its own parameter.
        return QString::fromLatin1(QUrl::toPercentEncoding(adresse.trimmed()));
    };
    return base + QStringLiteral("/maps?saddr=") + encoder(depart) + QStringLiteral("&daddr=") + encoder(destination);
}
