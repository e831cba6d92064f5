// The analysis reports with their charts. The one-file report of a busy year: twelve months of 200
// lines (2 400 lines; one in ten a mileage line, the default expense list, 37 clients), as the
// command draws it after PreparerEdition. The consolidated report of 200 employees' years of 50 lines
// a month (120 000 rows, 200 employees, 250 clients) for one month, from the data set the
// consolidation fills. Each run writes the whole document to disk.

#include "Def.h"
#include "DonneesDefaut.h"
#include "Edition.h"
#include "ExecutionBancsGraphiques.h"
#include "RapportAnalyse.h"
#include "RapportConsolidation.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
constexpr SmallInt MoisEdition = 2;

// One employee's year of `lignesParMois` lines a month.
TableMoisAnnee AnneeChargee(int salarie, int lignesParMois, int clients)
{
    TableMoisAnnee annee;
    const ArrayStructParamDepense& depenses = Infos.Depenses.TabListe;
    for (int mois = 0; mois < 12; ++mois) {
        StructVornelle& m = annee[std::size_t(mois)];
        m.MoisSaisie = SmallInt(mois);
        m.AnneeSaisie = QStringLiteral("2011");
        m.VerrouSaisie = true;
        for (int i = 0; i < lignesParMois; ++i) {
            StructSaisieFrais f;
            f.Date = QStringLiteral("%1/%2/2011")
                         .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                         .arg(mois + 1, 2, 10, QLatin1Char('0'));
            f.Compte = QStringLiteral("Client %1").arg((i * 7 + salarie * 13 + mois) % clients);
            f.DepenseIK = i % 10 == 0;
            const StructParamDepense& d = depenses[(i * 7 + salarie) % depenses.size()];
            f.Depense = f.DepenseIK ? Infos.Depenses.LibelleIK : d.Libelle;
            f.NoCompte = f.DepenseIK ? Infos.Depenses.NoCompteIK : d.NoCompte;
            f.NbKm = f.DepenseIK ? 40 + i : 0;
            f.TTC = Currency::DepuisDixMilliemes(qint64(1000 + i * 137 + mois * 11) * 100);
            f.Refacturation = i % 5 == 0;
            m.TabFrais.append(f);
        }
    }
    return annee;
}

void BM_GenererRapportPDF(benchmark::State& state)
{
    RazInfos();
    Infos.Salarie.Initiales = QStringLiteral("JD");
    const TableMoisAnnee annee = AnneeChargee(0, 200, 37);
    Infos.TabVornelle = QList<StructVornelle>(annee.begin(), annee.end());
    Infos.NoteEnCours = MoisEdition;
    PreparerEdition();
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("JD-2011-03.pdf"));
    for (auto _ : state) {
        if (!GenererRapportPDF(fichier))
            state.SkipWithError("report not written");
    }
    qsizetype lignes = 0;
    for (const ArrayStructEditionFrais& m : InfosTc.TabVornelle)
        lignes += m.size();
    state.counters["lignes"] = double(lignes);
    state.counters["octets"] = double(QFileInfo(fichier).size());
}
BENCHMARK(BM_GenererRapportPDF)->Unit(benchmark::kMillisecond);

void BM_GenererRapportConsolidationPDF(benchmark::State& state)
{
    RazInfos();
    InfosTc = StructInfosTc();
    InfosTc.MoisEnCours = MoisEdition;
    InfosTc.AnneeEnCours = QStringLiteral("2011");
    for (int s = 0; s < 200; ++s) {
        const QString initiales = QStringLiteral("S%1").arg(s, 3, 10, QLatin1Char('0'));
        RemplirEditionFrais(initiales, AnneeChargee(s, 50, 250));
        InfosTc.TabSalarie.append(StructEditionSalarie{initiales, QStringLiteral("Salarié %1").arg(s)});
    }
    InfosTc.Depenses = Infos.Depenses;
    CalculerCumulsDepenses(MoisEdition);
    CalculerTotauxMois(MoisEdition);
    const StructInfosTc consolide = InfosTc;
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("Consolidation-2011-03.pdf"));
    for (auto _ : state) {
        // The report sorts the rows it reads: each run starts from the rows as consolidated.
        state.PauseTiming();
        InfosTc = consolide;
        state.ResumeTiming();
        if (!GenererRapportConsolidationPDF(fichier))
            state.SkipWithError("report not written");
    }
    state.counters["octets"] = double(QFileInfo(fichier).size());
}
BENCHMARK(BM_GenererRapportConsolidationPDF)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return ExecuterBancsGraphiques(argc, argv);
}
