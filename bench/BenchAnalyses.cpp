// The analysis workbook of a consolidated month: 200 employees of 50 lines each (10 000 lines) over
// 60 clients, 12 expense types and the mileage lines, with every sheet and every column. Measured:
// building the seven sheets (copies, sorts, groups, cells), the whole file in memory, and the export
// as the program runs it (built, then written through a temporary file renamed over the target).

#include "ClasseurXls.h"
#include "Def.h"
#include "ExecutionBancs.h"
#include "ExportAnalyses.h"
#include "ParametresRegionaux.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
constexpr int NbSalaries = 200;
constexpr int LignesParSalarie = 50;

// The rows are built once, on the first call, by the static initialiser; later calls return the
// same rows.
ArrayStructEditionFrais MoisConsolide()
{
    static const ArrayStructEditionFrais lignes = [] {
        // The fixed seed makes every run draw the same month, so timings compare like with like.
        QRandomGenerator aleatoire(2011);
        const QStringList depenses = {QStringLiteral("Repas d'affaires"),
                                      QString::fromUtf16(u"Hôtel"),
                                      QStringLiteral("Train"),
                                      QStringLiteral("Taxi"),
                                      QStringLiteral("Parking"),
                                      QStringLiteral("Péage"),
                                      QStringLiteral("Carburant"),
                                      QStringLiteral("Avion"),
                                      QStringLiteral("Fournitures"),
                                      QStringLiteral("Téléphone"),
                                      QStringLiteral("Poste"),
                                      QStringLiteral("Invitation")};
        // One of the five analytic codes is empty, so about a fifth of the lines have none.
        const QStringList analytiques = {QString(), QStringLiteral("CH12"), QStringLiteral("CH14"),
                                         QStringLiteral("ADM"), QStringLiteral("com")};
        ArrayStructEditionFrais mois;
        mois.reserve(NbSalaries * LignesParSalarie);
        for (int s = 0; s < NbSalaries; ++s) {
            // The employee number is padded to three digits, so s = 7 gives "S007", and the 200
            // employees run from S000 to S199.
            const QString initiales = QStringLiteral("S%1").arg(s, 3, 10, QLatin1Char('0'));
            for (int i = 0; i < LignesParSalarie; ++i) {
                StructEditionFrais l;
                l.Initiales = initiales;
                // The day is 1 to 31, padded to two digits: a draw of 4 gives "05/03/2011".
                l.Date = QStringLiteral("%1/03/2011").arg(1 + int(aleatoire.bounded(31)), 2, 10, QLatin1Char('0'));
                // Clients are numbered 0 to 59 and carry the employee's group s % 7, so names look
                // like "Client 12 (C3)".
                l.Compte = QStringLiteral("Client %1 (C%2)").arg(aleatoire.bounded(60)).arg(s % 7);
                l.Libelle = i % 3 ? QStringLiteral("Visite chantier %1").arg(i % 9) : QString();
                // About one line in four is a mileage line; those lines keep their default TVA and
                // Piece.
                if (aleatoire.bounded(4) == 0) {
                    l.DepenseIK = true;
                    l.Depense = QString::fromUtf16(u"Indemnités kilométriques");
                    l.Vehicule.Modele = s % 2 ? QStringLiteral("Clio") : QString();
                    l.NbKm = int(aleatoire.bounded(800));
                    // The amount is 4050 ten-thousandths per kilometre: 100 km gives 405 000, that
                    // is 40.50.
                    l.TTC = Currency::DepuisDixMilliemes(l.NbKm * 4050LL);
                } else {
                    l.Depense = depenses[int(aleatoire.bounded(int(depenses.size())))];
                    // bounded(1, 40000) excludes 40000, so amounts run from 0.01 to 399.99 in
                    // whole cents.
                    l.TTC = Currency::DepuisDixMilliemes(100LL * aleatoire.bounded(1, 40000));
                    // TVA is a sixth of TTC truncated to whole cents: 100.01 is 1 000 100, divided
                    // by 6 gives 166 683, and dropping below the cent gives 166 600, that is
                    // 16.66.
                    l.TVA = Currency::DepuisDixMilliemes(l.TTC.DixMilliemes() / 6 / 100 * 100);
                    l.Piece = i + 1;
                }
                l.NoCompte = QStringLiteral("625100");
                l.CBPro = aleatoire.bounded(3) == 0;
                l.Refacturation = aleatoire.bounded(4) == 0;
                l.Analytique = analytiques[int(aleatoire.bounded(int(analytiques.size())))];
                // Only every fifth line has a comment.
                l.Commentaire = i % 5 ? QString() : QStringLiteral("Note %1").arg(i);
                mois.append(l);
            }
        }
        return mois;
    }();
    return lignes;
}

void BM_ConstruireClasseurAnalyses(benchmark::State& etat)
{
    // The data set is fetched outside the timed loop, so only building the workbook is measured.
    const ArrayStructEditionFrais mois = MoisConsolide();
    const StructParamApplication options;
    for (auto _ : etat) {
        // A fresh workbook for each iteration keeps sheets from earlier iterations from piling up.
        TClasseurXls classeur;
        ConstruireClasseurAnalyses(classeur, mois, options, true);
        benchmark::DoNotOptimize(classeur.NbFeuilles());
    }
    etat.counters["lignes"] = double(mois.size());
}

void BM_ClasseurAnalysesEnMemoire(benchmark::State& etat)
{
    const ArrayStructEditionFrais mois = MoisConsolide();
    const StructParamApplication options;
    qsizetype taille = 0;
    for (auto _ : etat) {
        TClasseurXls classeur;
        ConstruireClasseurAnalyses(classeur, mois, options, true);
        // Only the last iteration's size reaches the counter; the data are the same each time.
        taille = classeur.Contenu().size();
        benchmark::DoNotOptimize(taille);
    }
    etat.counters["octets"] = double(taille);
}

void BM_ExporterAnalysesExcel(benchmark::State& etat)
{
    // The export reads the global InfosTc and Infos, so both are reset and the month's rows are
    // placed in slot 2 before timing.
    InfosTc = StructInfosTc();
    InfosTc.MoisEnCours = 2;
    InfosTc.TabVornelle[2] = MoisConsolide();
    Infos = StructInfos();
    // The directory and the file written in it are removed when the function returns; each
    // iteration writes over the same file.
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("VRN-Conso-2011-03.xls"));
    for (auto _ : etat) {
        if (!ExporterAnalysesExcel(fichier, true))
            etat.SkipWithError("export refused");
    }
}
} // namespace

// Times are wall-clock; the CPU time reported counts every thread of the process.
BENCHMARK(BM_ConstruireClasseurAnalyses)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ClasseurAnalysesEnMemoire)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ExporterAnalysesExcel)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    // The French regional settings are set before any benchmark, so the cells are built under
    // them.
    DefinirParametresRegionaux(TParametresRegionaux::Francais());
    return ExecuterBancs(argc, argv);
}
