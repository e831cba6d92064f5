// Consolidation of 200 employees' expense files for one month: each file holds the twelve locked
// months of 2011 with 50 lines each (600 lines a file, 120 000 rows in all). Each run reads every
// file through LireFichierConsolidation, appends its rows to the edition data set and computes the
// cumulative list and totals of the month, as the consolidation window does. The filling alone (the
// same tables already read) is measured too: it is where a growth of the rows by exact sizes cost a
// copy of the whole month per file.

#include "Def.h"
#include "DonneesDefaut.h"
#include "Edition.h"
#include "ExecutionBancs.h"
#include "Fichier.h"
#include "Messages.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int NombreFichiers = 200;
constexpr int LignesParMois = 50;
const QString Annee = QStringLiteral("2011");
constexpr int MoisConsolide = 2;

void RemplirSalarie(int numero)
{
    RazInfos();
    Infos.Salarie = {QStringLiteral("Salarié %1").arg(numero),
                     QStringLiteral("S%1").arg(numero, 3, 10, QLatin1Char('0')), QStringLiteral("Commercial")};
    Infos.Vehicules[0] = StructParamVehicule{true, 0, true, QStringLiteral("Clio"), 4, 12000, 0.418};
    const ArrayStructParamDepense& depenses = Infos.Depenses.TabListe;
    for (SmallInt mois = 0; mois < 12; ++mois) {
        StructVornelle& m = Infos.TabVornelle[AjouterMois(mois, Annee)];
        m.VerrouSaisie = true;
        m.AcompteRecu = Currency::DepuisUnites(100);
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
            f.TVA = f.DepenseIK ? Currency() : Currency::DepuisDixMilliemes(qint64(i * 19) * 100);
            f.CBPro = i % 3 == 0;
            f.Refacturation = i % 5 == 0;
            f.Analytique = QStringLiteral("A%1").arg(i % 4);
            m.TabFrais.append(f);
        }
        m.CompteurFrais = SmallInt(LignesParMois);
    }
}

// The 200 files, written once.
const QStringList& Fichiers()
{
    static QTemporaryDir dossier;
    static const QStringList chemins = [] {
        QStringList liste;
        for (int n = 0; n < NombreFichiers; ++n) {
            RemplirSalarie(n);
            const QString chemin = dossier.filePath(QStringLiteral("salarie-%1.vrn").arg(n));
            TFichierSaisie fichier;
            if (fichier.EnregistrerFichierComplet(chemin, 0, true))
                liste << chemin;
        }
        RazInfos();
        return liste;
    }();
    return chemins;
}

struct TFichierLu
{
    TableMoisAnnee Mois;
    QString Initiales;
};

void ViderEdition()
{
    for (ArrayStructEditionFrais& lignes : InfosTc.TabVornelle)
        lignes = ArrayStructEditionFrais();
    InfosTc.TabSalarie.clear();
    InfosTc.AnneeEnCours = Annee;
    InfosTc.MoisEnCours = MoisConsolide;
}

void BM_Consolidation(benchmark::State& state)
{
    const QStringList& fichiers = Fichiers();
    if (fichiers.size() != NombreFichiers) {
        state.SkipWithError("files not written");
        return;
    }
    int consolides = 0;
    for (auto _ : state) {
        ViderEdition();
        consolides = 0;
        StructParamDepenses depenses;
        QString initiales, nom;
        for (const QString& chemin : fichiers) {
            TableMoisAnnee mois;
            if (LireFichierConsolidation(chemin, Annee, MoisConsolide, mois, depenses, initiales, nom))
                ++consolides;
            RemplirEditionFrais(initiales, mois);
            InfosTc.TabSalarie.append(StructEditionSalarie{initiales, nom});
        }
        InfosTc.Depenses = depenses;
        CalculerCumulsDepenses(MoisConsolide);
        CalculerTotauxMois(MoisConsolide);
        benchmark::DoNotOptimize(InfosTc.SoldeDu[1]);
    }
    if (consolides != NombreFichiers)
        state.SkipWithError("a file was not consolidated");
    qsizetype lignes = 0;
    for (const ArrayStructEditionFrais& m : InfosTc.TabVornelle)
        lignes += m.size();
    state.counters["lignes"] = double(lignes);
}
BENCHMARK(BM_Consolidation)->Unit(benchmark::kMillisecond);

void BM_RemplissageEdition(benchmark::State& state)
{
    std::vector<TFichierLu> lus;
    {
        StructParamDepenses depenses;
        QString nom;
        for (const QString& chemin : Fichiers()) {
            TFichierLu lu;
            LireFichierConsolidation(chemin, Annee, MoisConsolide, lu.Mois, depenses, lu.Initiales, nom);
            lus.push_back(std::move(lu));
        }
    }
    for (auto _ : state) {
        ViderEdition();
        for (const TFichierLu& lu : lus)
            RemplirEditionFrais(lu.Initiales, lu.Mois);
        benchmark::DoNotOptimize(InfosTc.TabVornelle[MoisConsolide].size());
    }
}
BENCHMARK(BM_RemplissageEdition)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    TReponsesDialogues reponses; // no box may block a run
    return ExecuterBancs(argc, argv);
}
