/*
 * Builds and saves the consolidation benchmarks' input: for each employee number, the program-wide
 * Infos are reset and filled with twelve months of 2011, each with VerrouSaisie set, then saved to
 * its own file in a temporary folder. FichiersConsolidation does this once, at its first call, and
 * hands every later call the same list of paths; the global data is reset after the last file.
 */
#pragma once

// The expense files of the consolidation benchmarks: 200 employees' files, each with the twelve locked
// months of 2011 of 50 lines (600 lines a file, 120 000 in all), written once per run in a private
// folder.

#include "Def.h"
#include "DonneesDefaut.h"
#include "Fichier.h"

#include <QStringList>
#include <QTemporaryDir>

namespace BancConsolidation
{
inline constexpr int NombreFichiers = 200;
inline constexpr int LignesParMois = 50;
inline const QString Annee = QStringLiteral("2011");
inline constexpr int MoisConsolide = 2;

inline void RemplirSalarieConsolidation(int numero)
{
    RazInfos();
    // The short name is zero-padded to three digits: employee 7 gives "S007".
    Infos.Salarie = {QStringLiteral("Salarié %1").arg(numero),
                     QStringLiteral("S%1").arg(numero, 3, 10, QLatin1Char('0')), QStringLiteral("Commercial")};
    Infos.Vehicules[0] = StructParamVehicule{true, 0, true, QStringLiteral("Clio"), 4, 12000, 0.418};
    const ArrayStructParamDepense& depenses = Infos.Depenses.TabListe;
    for (SmallInt mois = 0; mois < 12; ++mois) {
        StructVornelle& m = Infos.TabVornelle[AjouterMois(mois, Annee)];
        m.VerrouSaisie = true;
        m.AcompteRecu = Currency::DepuisUnites(100);
        // The month's lines are cleared first, so its lines are exactly the 50 built here, indexed
        // 1 to 50.
        m.TabFrais.clear();
        for (int i = 0; i < LignesParMois; ++i) {
            StructSaisieFrais f;
            f.Index = SmallInt(i + 1);
            f.Piece = i + 1;
            f.Date = QStringLiteral("%1/%2/2011")
                         .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                         .arg(mois + 1, 2, 10, QLatin1Char('0'));
            f.Compte = QStringLiteral("Client %1").arg((i + numero) % 37);
            f.Libelle = QStringLiteral("Visite %1").arg(i);
            f.DepenseIK = i % 10 == 0;
            const StructParamDepense& d = depenses[(i * 7 + numero) % depenses.size()];
            f.Depense = f.DepenseIK ? Infos.Depenses.LibelleIK : d.Libelle;
            f.NoCompte = f.DepenseIK ? Infos.Depenses.NoCompteIK : d.NoCompte;
            f.NbKm = f.DepenseIK ? 40 + i : 0;
            f.DestinationAdresse = QStringLiteral("%1 rue du Port, 69001 Lyon").arg(i % 40);
            f.TTC = Currency::DepuisDixMilliemes(qint64(1000 + i * 137) * 100);
            // Kilometre lines carry a default-constructed VAT amount.
            f.TVA = f.DepenseIK ? Currency() : Currency::DepuisDixMilliemes(qint64(i * 19) * 100);
            f.CBPro = i % 3 == 0;
            f.Refacturation = i % 5 == 0;
            f.Analytique = QStringLiteral("A%1").arg(i % 4);
            m.TabFrais.append(f);
        }
        m.CompteurFrais = SmallInt(LignesParMois);
    }
}

/// The 200 files, written at the first call.
inline const QStringList& FichiersConsolidation()
{
    // The static folder outlives every call; QTemporaryDir removes it with its files when the
    // program ends.
    static QTemporaryDir dossier;
    static const QStringList chemins = [] {
        QStringList liste;
        for (int n = 0; n < NombreFichiers; ++n) {
            RemplirSalarieConsolidation(n);
            const QString chemin = dossier.filePath(QStringLiteral("salarie-%1.vrn").arg(n));
            TFichierSaisie fichier;
            // A file that fails to save is left out, so the list can hold fewer than 200 paths.
            if (fichier.EnregistrerFichierComplet(chemin, 0, true))
                liste << chemin;
        }
        RazInfos();
        return liste;
    }();
    return chemins;
}
} // namespace BancConsolidation
