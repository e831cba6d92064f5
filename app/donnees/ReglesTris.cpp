#include "ReglesTris.h"

#include "ReglesListes.h"
#include "Textes.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <vector>

namespace
{
// Sort key of a folded text: accents removed, then upper case by the code-page rule (a key, never shown).
QString Plier(const QString& texte)
{
    return ConvertirEnMajuscules(SupprimerAccents(texte));
}

// The exchange sort of the reports, run on the ranks of the keys (equal keys, equal ranks), which
// takes exactly the decisions that comparing the keys would take; the rows are moved once at the end.
template <class FonctionCle> void TrierParEchange(ArrayStructEditionFrais& lignes, FonctionCle cle)
{
    if (lignes.size() < 2)
        return;
    const size_t n = size_t(lignes.size());
    using Cle = decltype(cle(lignes[0]));
    std::vector<Cle> cles;
    cles.reserve(n);
    for (const StructEditionFrais& ligne : std::as_const(lignes))
        cles.push_back(cle(ligne));

    std::vector<size_t> parCle(n);
    std::iota(parCle.begin(), parCle.end(), size_t(0));
    std::sort(parCle.begin(), parCle.end(), [&cles](size_t a, size_t b) { return cles[a] < cles[b]; });
    std::vector<size_t> rang(n);
    for (size_t k = 0, r = 0; k < n; ++k) {
        if (k > 0 && cles[parCle[k - 1]] < cles[parCle[k]])
            ++r;
        rang[parCle[k]] = r;
    }

    std::vector<size_t> origine(n);
    std::iota(origine.begin(), origine.end(), size_t(0));
    for (size_t i = 0; i + 1 < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (rang[i] > rang[j]) {
                std::swap(rang[i], rang[j]);
                std::swap(origine[i], origine[j]);
            }
        }
    }

    ArrayStructEditionFrais triees;
    triees.reserve(lignes.size());
    for (size_t k : origine)
        triees.append(std::move(lignes[qsizetype(k)]));
    lignes = std::move(triees);
}
} // namespace

void TrierEditionParEcriture(ArrayStructEditionFrais& lignes)
{
    TrierParEchange(lignes, [](const StructEditionFrais& l) {
        return std::make_tuple(l.Initiales, l.NoCompte, l.Depense, l.Analytique);
    });
}

void TrierEditionParSalarie(ArrayStructEditionFrais& lignes)
{
    TrierParEchange(lignes, [](const StructEditionFrais& l) { return Plier(l.Initiales); });
}

void TrierEditionParClient(ArrayStructEditionFrais& lignes)
{
    TrierParEchange(lignes, [](const StructEditionFrais& l) { return Plier(l.Compte); });
}

void TrierEditionParDepense(ArrayStructEditionFrais& lignes)
{
    TrierParEchange(lignes, [](const StructEditionFrais& l) { return Plier(l.Depense); });
}

void TrierEditionParClientGroupes(ArrayStructEditionFrais& lignes)
{
    TrierParEchange(
        lignes, [](const StructEditionFrais& l) { return std::make_tuple(Plier(l.Compte), CleSansCasse(l.Compte)); });
}

void TrierEditionParDepenseGroupes(ArrayStructEditionFrais& lignes)
{
    TrierParEchange(
        lignes, [](const StructEditionFrais& l) { return std::make_tuple(Plier(l.Depense), CleSansCasse(l.Depense)); });
}

void TrierEditionParAnalytique(ArrayStructEditionFrais& lignes)
{
    TrierParEchange(lignes, [](const StructEditionFrais& l) { return l.Analytique; });
}

void TrierEditionParDeplacement(ArrayStructEditionFrais& lignes)
{
    TrierParEchange(
        lignes, [](const StructEditionFrais& l) { return std::make_tuple(l.Date, l.Compte, l.Libelle, l.Depense); });
}

void AjouterTotalTVA(ArrayStructTotalTVA& liste, const QString& noCompteTVA, Currency montant)
{
    // The settings the edition was built with: in a consolidation, Infos holds a file outside the set.
    const QString compte = noCompteTVA.isEmpty() ? InfosTc.Depenses.NoCompteTVADef : noCompteTVA;
    for (StructTotalTVA& total : liste) {
        if (total.NoCompteTVA == compte) {
            total.TotalTVA += montant;
            return;
        }
    }
    liste.append(StructTotalTVA{compte, montant});
}
