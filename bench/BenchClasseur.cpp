// The analysis workbook of a consolidated month, as the exports write it: 7 sheets of 10 000 expense
// lines each in 14 columns (texts, amounts, kilometres, vouchers), grouped by 5 under a bold
// money-green total row, one outline level, column widths. Measured: filling the model, the
// workbook stream (BIFF8 records), the whole file in memory (with its compound document), and the
// save (temporary file, flush to disk, rename).

#include "ClasseurXls.h"
#include "CouleursSysteme.h"
#include "EcritureClasseurXls.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Each sheet gets one total row per 5 lines, that is 2000 totals plus 10 000 lines, in rows 1 to
// 12 000 below the header row.
constexpr int NbFeuilles = 7;
constexpr int NbLignes = 10000;
constexpr int ParGroupe = 5;

// Style indexes, as AjouterStyle returns them.
struct TStyles
{
    int Entete, TotalTexte, TotalMontant, Montant, Entier, Piece, Centre;
};

TStyles AjouterStyles(TClasseurXls& classeur)
{
    TStyleXls entete;
    entete.Fond = clGradientInactiveCaption;
    entete.Alignement = TAlignementXls::Centre;
    TStyleXls total;
    total.Police.Gras = true;
    total.Fond = clMoneyGreen;
    // totalMontant copies total after bold and the green fill are set, so it keeps both and adds
    // only right alignment and the amount format.
    TStyleXls totalMontant = total;
    totalMontant.Alignement = TAlignementXls::Droite;
    totalMontant.FormatNombre = FormatXls::Montant;
    TStyleXls montant;
    montant.Alignement = TAlignementXls::Droite;
    montant.FormatNombre = FormatXls::Montant;
    // entier copies montant's right alignment; only the number format differs.
    TStyleXls entier = montant;
    entier.FormatNombre = FormatXls::Entier;
    TStyleXls piece;
    piece.Alignement = TAlignementXls::Centre;
    piece.FormatNombre = FormatXls::EntierVideSiNul;
    TStyleXls centre;
    centre.Alignement = TAlignementXls::Centre;
    // A braced list is evaluated left to right and fills the fields in declaration order, so the
    // styles are added and bound as Entete, TotalTexte, TotalMontant, Montant, Entier, Piece,
    // Centre; this list and the struct must keep the same order.
    return {classeur.AjouterStyle(entete),  classeur.AjouterStyle(total),  classeur.AjouterStyle(totalMontant),
            classeur.AjouterStyle(montant), classeur.AjouterStyle(entier), classeur.AjouterStyle(piece),
            classeur.AjouterStyle(centre)};
}

// Builds every sheet with its header, widths, total rows and detail rows; the caller owns the
// workbook through the returned pointer.
std::unique_ptr<TClasseurXls> ConstruireClasseur()
{
    auto classeur = std::make_unique<TClasseurXls>();
    const TStyles s = AjouterStyles(*classeur);
    const QStringList noms = {QString::fromUtf16(u"Synthèse"),       QStringLiteral("Par Client"),
                              QString::fromUtf16(u"Par Dépense"),    QStringLiteral("CB Pro"),
                              QStringLiteral("A Refacturer"),        QStringLiteral("Par Analytique"),
                              QString::fromUtf16(u"Par Déplacement")};
    const QStringList titres = {
        QStringLiteral("Date"),        QStringLiteral("Initiales"),     QStringLiteral("Client"),
        QStringLiteral("Libelle"),     QString::fromUtf16(u"Dépense"),  QStringLiteral("Nb Km"),
        QStringLiteral("TTC"),         QStringLiteral("TVA"),           QStringLiteral("CB Pro"),
        QStringLiteral("Refact."),     QString::fromUtf16(u"Pièce"),    QStringLiteral("Analytique"),
        QStringLiteral("Commentaire"), QString::fromUtf16(u"N° Compte")};
    // There is one width per title (14); c indexes both arrays, so they must keep the same count.
    const int largeurs[] = {70, 50, 150, 130, 110, 55, 60, 60, 45, 45, 40, 70, 150, 70};
    for (const QString& nom : noms) {
        TFeuilleXls& feuille = classeur->AjouterFeuille(nom);
        // Each total row is written before its group's lines, which matches a summary shown above
        // its detail.
        feuille.DefinirSyntheseAuDessus(true);
        for (int c = 0; c < titres.size(); ++c) {
            feuille.EcrireTexte(0, c, titres[c], s.Entete);
            feuille.DefinirLargeurColonnePixels(c, largeurs[c]);
        }
        // Row 0 holds the headers.
        int r = 1;
        for (int i = 0; i < NbLignes; ++i) {
            // Every fifth line is preceded by a total row: i = 0 puts a total in row 1 and its
            // lines in rows 2 to 6; i = 5 puts the next total in row 7.
            if (i % ParGroupe == 0) {
                // The client number i / 5 % 200 is the same one column 2 of the group's lines
                // shows; at i = 1000 it wraps back to 0.
                feuille.EcrireTexte(r, 0, QStringLiteral("Total Client %1").arg(i / ParGroupe % 200), s.TotalTexte);
                // Empty styled cells colour the whole 14-column total row, not just its label.
                for (int c = 1; c < titres.size(); ++c)
                    feuille.EcrireVide(r, c, s.TotalTexte);
                // Columns 5, 6 and 7 (Nb Km, TTC, TVA) get fixed totals, written over the blanks
                // just placed there.
                feuille.EcrireNombre(r, 5, 1234, s.TotalMontant);
                feuille.EcrireNombre(r, 6, 5432.1, s.TotalMontant);
                feuille.EcrireNombre(r, 7, 321.07, s.TotalMontant);
                ++r;
            }
            feuille.EcrireTexte(r, 0, QStringLiteral("%1/01/2011").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
            feuille.EcrireTexte(r, 1, QStringLiteral("E%1").arg(i % 200));
            feuille.EcrireTexte(r, 2, QStringLiteral("Client %1").arg(i / ParGroupe % 200));
            feuille.EcrireTexte(r, 3, QStringLiteral("Ligne %1").arg(i));
            feuille.EcrireTexte(r, 4,
                                i % 10 == 0 ? QString::fromUtf16(u"Indemnités kilométriques (Clio)")
                                            : QString::fromUtf16(u"Hôtel"));
            // Kilometres appear only on every tenth line, the mileage one: i = 310 gives 40 + 10 =
            // 50; other lines get 0.
            feuille.EcrireNombre(r, 5, i % 10 == 0 ? 40 + i % 300 : 0, s.Entier);
            // The remainder is taken before adding 1000, so i = 3 gives 1000 + 411 = 1411, that is
            // 14.11; i × 137 stays within int for i below 10 000.
            feuille.EcrireNombre(r, 6, (1000 + i * 137 % 100000) / 100.0, s.Montant);
            feuille.EcrireNombre(r, 7, (i * 19 % 5000) / 100.0, s.Montant);
            feuille.EcrireTexte(r, 8, i % 3 == 0 ? QStringLiteral("Oui") : QString(), s.Centre);
            feuille.EcrireTexte(r, 9, i % 5 == 0 ? QStringLiteral("Oui") : QString(), s.Centre);
            // Every seventh line has a zero voucher number, written with the Piece style like the
            // others.
            feuille.EcrireNombre(r, 10, i % 7 == 0 ? 0 : i % 500 + 1, s.Piece);
            feuille.EcrireTexte(r, 11, QStringLiteral("A%1").arg(i % 4));
            // Every eighth line has a long comment, which fills the widest column.
            if (i % 8 == 0)
                feuille.EcrireTexte(r, 12, QStringLiteral("Rencontre du client au sujet du projet %1").arg(i));
            feuille.EcrireTexte(r, 13, QStringLiteral("6251%1").arg(i % 10));
            // Only detail lines go to outline level 1; total rows are left at the outer level,
            // which gives one level of grouping.
            feuille.DefinirNiveauPlan(r, 1);
            ++r;
        }
    }
    return classeur;
}

void BM_RemplirClasseur(benchmark::State& etat)
{
    // The workbook is destroyed at the end of each statement, so freeing it is timed too.
    for (auto _ : etat)
        benchmark::DoNotOptimize(ConstruireClasseur());
}

void BM_FluxBiff8(benchmark::State& etat)
{
    // The workbook is built once, outside the timed loop, so only producing the stream is
    // measured.
    const auto classeur = ConstruireClasseur();
    qsizetype taille = 0;
    for (auto _ : etat) {
        const QByteArray flux = FluxClasseurBiff8(*classeur);
        taille = flux.size();
        benchmark::DoNotOptimize(flux.constData());
    }
    etat.counters["octets"] = double(taille);
    // Multiplying the size by the iteration count gives the benchmark a bytes-per-second rate.
    etat.SetBytesProcessed(etat.iterations() * taille);
}

void BM_ContenuFichier(benchmark::State& etat)
{
    const auto classeur = ConstruireClasseur();
    qsizetype taille = 0;
    for (auto _ : etat) {
        // Unlike the stream alone, the content is the whole file, with its compound document
        // around the stream.
        const QByteArray contenu = classeur->Contenu();
        taille = contenu.size();
        benchmark::DoNotOptimize(contenu.constData());
    }
    etat.counters["octets"] = double(taille);
}

void BM_Enregistrer(benchmark::State& etat)
{
    const auto classeur = ConstruireClasseur();
    QTemporaryDir dossier;
    // Each iteration saves over the same file, so saves do not pile up on disk.
    const QString fichier = dossier.filePath(QStringLiteral("Analyse.xls"));
    for (auto _ : etat)
        if (!classeur->Enregistrer(fichier))
            etat.SkipWithError("enregistrement impossible");
    // The size read is the last save's file, still in place before the directory is removed.
    etat.counters["octets"] = double(QFileInfo(fichier).size());
}

void BM_RemplirEtEnregistrer(benchmark::State& etat)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("Analyse.xls"));
    // Building and saving are timed together, as one export does them.
    for (auto _ : etat)
        if (!ConstruireClasseur()->Enregistrer(fichier))
            etat.SkipWithError("enregistrement impossible");
}
} // namespace

BENCHMARK(BM_RemplirClasseur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FluxBiff8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContenuFichier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Enregistrer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemplirEtEnregistrer)->Unit(benchmark::kMillisecond);

// The library's standard main runs the benchmarks as registered, with no regional settings set
// first.
BENCHMARK_MAIN();
