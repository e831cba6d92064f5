/*
 * Fills the program-wide Infos with ten years of expense data for the file benchmarks: after a
 * reset come one employee, one vehicle and 40 client accounts, then 120 months from January 2002
 * to December 2011. Each month gets 199 appended lines built field by field, has VerrouSaisie set
 * for every year before 2011, and ends with its line counter at 200.
 */
#pragma once

// Data of the expense-file benchmarks: 120 months (ten years) of 200 lines each, every field of a line
// filled, as a user who keeps everything in one file has after ten years.

#include "Def.h"
#include "DonneesDefaut.h"

inline void RemplirFichierComplet()
{
    RazInfos();
    Infos.Salarie = {QStringLiteral("Jean Durand"), QStringLiteral("JD"), QStringLiteral("Commercial")};
    Infos.Vehicules[0] = StructParamVehicule{true, 0, true, QStringLiteral("Clio"), 4, 12000, 0.418};
    for (int c = 0; c < 40; ++c)
        Infos.Comptes.TabListe.append(StructParamCompte{
            QStringLiteral("C%1").arg(c), QStringLiteral("Client, %1").arg(c), QStringLiteral("%1 rue du Port").arg(c),
            QStringLiteral("69001"), QStringLiteral("Lyon"), 10 + c});
    for (int annee = 2002; annee < 2012; ++annee) {
        for (SmallInt mois = 0; mois < 12; ++mois) {
            StructVornelle& m = Infos.TabVornelle[AjouterMois(mois, QString::number(annee))];
            m.VerrouSaisie = annee < 2011;
            m.AcompteRecu = Currency::DepuisUnites(150);
            for (int i = 1; i < 200; ++i) {
                // Each line starts as a copy of the month's first line, so any field not set below
                // keeps that line's value.
                StructSaisieFrais f = m.TabFrais[0];
                f.Index = SmallInt(i + 1);
                f.Piece = i;
                f.Date = QStringLiteral("%1/%2/%3")
                             .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                             .arg(mois + 1, 2, 10, QLatin1Char('0'))
                             .arg(annee);
                // Both %1 take the same number: i = 7 gives "Client, 7 (C7)".
                f.Compte = QStringLiteral("Client, %1 (C%1)").arg(i % 40);
                f.Libelle = QStringLiteral("Visite \"%1\"").arg(i);
                f.DepenseIK = i % 10 == 0;
                f.Depense = f.DepenseIK ? QStringLiteral("IK") : QStringLiteral("Restaurant");
                // Kilometre lines (every tenth) are round trips of 2 × (10 + i % 40) km: i = 10
                // gives 40.
                f.NbKm = f.DepenseIK ? 2 * (10 + i % 40) : 0;
                f.AllerRetour = f.DepenseIK;
                f.DestinationAdresse = QStringLiteral("%1 rue du Port, 69001 Lyon").arg(i % 40);
                // Amounts are in ten-thousandths: i = 1 gives (1000 + 137) × 100 = 113 700, that
                // is 11.37.
                f.TTC = Currency::DepuisDixMilliemes(qint64(1000 + i * 137) * 100);
                f.TauxTVA = 5.5;
                f.TVA = Currency::DepuisDixMilliemes(qint64(i * 19) * 100);
                f.NoCompteTVA = QStringLiteral("445660");
                f.CBPro = i % 3 == 0;
                f.Refacturation = i % 5 == 0;
                f.Analytique = QStringLiteral("A%1").arg(i % 4);
                f.Commentaire = i % 7 == 0 ? QStringLiteral("à revoir") : QString();
                m.TabFrais.append(f);
            }
            m.CompteurFrais = 200;
        }
    }
}
