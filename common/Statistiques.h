#pragma once

#include "DateHeure.h"

#include <QString>

// Usage counters of the logged-on user (runs, expense files created and opened) and their upload to the
// statistics service, at most once every 15 days. The counters live in the user's settings store
// (organisation "Orvask", application IdentiteApplication.NomApplication), a file of the user alone; the
// program's start creates it. While it does not exist nothing is counted and nothing is recorded.
//
// What leaves the machine: the counters, and an installation identifier drawn at random (never a
// hardware address). The computer's and the user's names are sent empty. Nothing here shows anything.

/// The counters as the store holds them (0 for a missing value).
struct TCompteursUtilisation
{
    TDateTime LastLog = 0; ///< date of the last upload the service accepted
    quint32 NU = 0;        ///< runs of the program
    quint32 NC = 0;        ///< expense files created
    quint32 NO = 0;        ///< expense files opened
};

/// At the program's start: creates the store when missing, then counts one run ("NU").
void InitialiserCompteursUtilisation();
void LireCompteursUtilisation(TCompteursUtilisation& compteurs);
/// The named counter ("NU", "NC", "NO") goes up by 1 (a missing one becomes 1).
void IncrementerCompteur(const QString& nom);
/// "LastLog" := today (no time of day).
void EcrireDerniereConnexion();
/// The installation identifier sent as "mac": six pairs of upper-case hexadecimal digits joined by "-",
/// drawn at random with the locally administered bit set and unlike any address of this machine's
/// interfaces, made once and kept in the store; "mac not found" while the store does not exist.
QString LireAdresseMAC();

/// Sends the counters to the statistics service of `serveur` ("host[:port]", https unless a scheme is
/// given) when the last accepted upload is more than 15 days away (either way). True when the service
/// accepted them (status 200 and "result" exactly "1"); "LastLog" then moves to today. An empty host sends
/// nothing. A proxy asking for credentials is not reported.
bool EnvoyerStatistiques(const QString& serveur, const QString& site, const QString& codePostal, const QString& ville);
/// What the main window calls once it shows: the upload of its settings' host, when they allow it.
bool EnvoyerStatistiquesSiPermis(const QString& serveur, bool autoriser);
