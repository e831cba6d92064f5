#include "Def.h"

const std::array<QString, 2> ListeTypeVehicule = {QStringLiteral("Voiture"), QStringLiteral("Deux roues")};

const std::array<QString, 13> ListePuissanceFiscale = {
    QStringLiteral("1 CV"),       QStringLiteral("2 CV"),  QStringLiteral("3 CV"),  QStringLiteral("4 CV"),
    QStringLiteral("5 CV"),       QStringLiteral("6 CV"),  QStringLiteral("7 CV"),  QStringLiteral("8 CV"),
    QStringLiteral("9 CV"),       QStringLiteral("10 CV"), QStringLiteral("11 CV"), QStringLiteral("12 CV"),
    QStringLiteral("13 CV et +"),
};

// Globals of the whole run: zero-filled at start, released at the program's end by their destructors.
StructInfos Infos;
StructInfosGen InfosGen;
StructInfosTc InfosTc;
ArrayStructBaremeKm TabBaremeVoiture;
ArrayStructBaremeKm TabBaremeMoto;
ArrayStructBaremeKm TabBaremeCyclomoteur;
