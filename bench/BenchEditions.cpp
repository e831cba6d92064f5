// Outputs of a busy month: 300 expense lines (one in ten a mileage line with its route, one in
// eight with a comment, four analytic codes, the default expense list). The monthly PDF report with
// its accounting pages, and the accounting entries text file of the same month.

#include "Def.h"
#include "DefGlobal.h"
#include "DonneesDefaut.h"
#include "Edition.h"
#include "EditionFrais.h"
#include "ExecutionBancs.h"
#include "ExportEcritures.h"
#include "ParametresRegionaux.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
// Resets Infos and builds one month, AjouterMois(0, "2011"), of 300 lines on vehicle 0, then
// prepares the edition data.
void RemplirMoisCharge()
{
    RazInfos();
    Infos.Entreprise.RaisonSociale = QStringLiteral("Orvask Conseil");
    Infos.Salarie.Nom = QStringLiteral("Jean Dupont");
    Infos.Salarie.Initiales = QStringLiteral("JD");
    Infos.Vehicules[0].VehiculePersonnel = true;
    Infos.Vehicules[0].Modele = QStringLiteral("Clio");
    Infos.Vehicules[0].NbCV = 4;
    Infos.Vehicules[0].TauxKm = 0.405;
    Infos.Application.AffCBPro = true;
    const ArrayStructParamDepense& depenses = Infos.Depenses.TabListe;
    StructVornelle& m = Infos.TabVornelle[AjouterMois(0, QStringLiteral("2011"))];
    m.TabFrais.clear();
    m.AcompteRecu = Currency::DepuisUnites(500);
    // Over the 300 lines: 30 mileage lines (i % 10), 100 with CBPro, 60 with Refacturation and 38
    // with a comment (i = 0, 8, ..., 296).
    for (int i = 0; i < 300; ++i) {
        StructSaisieFrais f;
        f.Index = SmallInt(i + 1);
        f.Date = QStringLiteral("%1/01/2011").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        f.Compte = QStringLiteral("Client %1").arg(i % 37);
        f.Libelle = QStringLiteral("Ligne %1").arg(i);
        f.DepenseIK = i % 10 == 0;
        // List entry (i * 7) modulo the list size; mileage lines take LibelleIK and NoCompteIK
        // instead of its fields.
        const StructParamDepense& d = depenses[(i * 7) % depenses.size()];
        f.Depense = f.DepenseIK ? Infos.Depenses.LibelleIK : d.Libelle;
        f.NoCompte = f.DepenseIK ? Infos.Depenses.NoCompteIK : d.NoCompte;
        f.Vehicule = Infos.Vehicules[0];
        f.NbKm = f.DepenseIK ? 40 + i : 0;
        f.DepartAdresse = QStringLiteral("12 rue des Lilas, 75011 Paris");
        f.DestinationAdresse = QStringLiteral("%1 avenue du Port, 13002 Marseille").arg(i);
        f.TTC = Currency::DepuisDixMilliemes(qint64(1000 + i * 137) * 100);
        // Mileage lines get a default-constructed Currency; the others get i * 19 * 100 as the raw
        // value, for example 5 700 for i = 3.
        f.TVA = f.DepenseIK ? Currency() : Currency::DepuisDixMilliemes(qint64(i * 19) * 100);
        f.CBPro = i % 3 == 0;
        f.Refacturation = i % 5 == 0;
        f.Piece = i + 1;
        f.Analytique = QStringLiteral("A%1").arg(i % 4);
        if (i % 8 == 0)
            f.Commentaire = QStringLiteral("Rencontre du client au sujet du projet %1").arg(i);
        m.TabFrais.append(f);
    }
    // The only month, index 0, is the current note, and PreparerEdition runs only after every line
    // is in place.
    Infos.NoteEnCours = 0;
    PreparerEdition();
}

void BM_GenererFraisPDF(benchmark::State& state)
{
    RemplirMoisCharge();
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("JD-2011-01.pdf"));
    for (auto _ : state) {
        // Each run rewrites the same file; a failed write marks the bench as errored.
        if (!GenererFraisPDF(fichier))
            state.SkipWithError("report not written");
    }
    // Size of the file left by the last run.
    state.counters["octets"] = double(QFileInfo(fichier).size());
}
BENCHMARK(BM_GenererFraisPDF)->Unit(benchmark::kMillisecond);

void BM_ExporterEcrituresComptables(benchmark::State& state)
{
    RemplirMoisCharge();
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("JD-2011-01.csv"));
    for (auto _ : state) {
        // The same file is rewritten each run with DispositionGenerique; a failed write marks the
        // bench as errored.
        if (!ExporterEcrituresComptables(fichier, DispositionGenerique))
            state.SkipWithError("file not written");
    }
    state.counters["octets"] = double(QFileInfo(fichier).size());
}
BENCHMARK(BM_ExporterEcrituresComptables)->Unit(benchmark::kMillisecond);
} // namespace

// The offscreen platform is set only when the caller named none; global definitions get the
// program path, and French regional settings are set before any bench runs.
int main(int argc, char** argv)
{
    // Fonts need a GUI application; nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    InitialiserDefGlobal(QString::fromLocal8Bit(argv[0]));
    DefinirParametresRegionaux(TParametresRegionaux::Francais());
    return ExecuterBancs(argc, argv);
}
