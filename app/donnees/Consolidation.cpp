#include "Consolidation.h"

#include "Edition.h"
#include "Erreurs.h"
#include "Fichier.h"
#include "ReglesListes.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <new>

namespace
{
QString CheminCanonique(const QString& chemin)
{
    const QFileInfo info(chemin);
    const QString canonique = info.canonicalFilePath();
    return canonique.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonique;
}

bool DonneDesLignes(const TableMoisAnnee& table)
{
    for (const StructVornelle& mois : table)
        if (!mois.TabFrais.isEmpty())
            return true;
    return false;
}

/// Lines without a VAT account of their own take the default of the file they were read from, as its
/// own export gives them: the outputs of the set then never fall back on one file's default for all.
void CompleterComptesTVA(TableMoisAnnee& table, const QString& noCompteTVADef)
{
    for (StructVornelle& mois : table)
        for (StructSaisieFrais& ligne : mois.TabFrais)
            if (ligne.NoCompteTVA.isEmpty())
                ligne.NoCompteTVA = noCompteTVADef;
}

/// One group of the merged list: its category (none for the types listed before any category) and
/// the types placed under it.
struct TGroupeFusion
{
    bool AvecCategorie = false;
    StructParamDepense Categorie;
    ArrayStructParamDepense Types;
};
} // namespace

ArrayStructParamDepense FusionnerListesDepenses(const QList<ArrayStructParamDepense>& listes)
{
    QList<TGroupeFusion> groupes(1);
    // The group of every label already placed, by its case-folded key.
    QHash<QString, qsizetype> groupeDuLibelle;
    for (const ArrayStructParamDepense& liste : listes) {
        qsizetype groupe = 0;
        for (const StructParamDepense& depense : liste) {
            if (depense.Niveau != 0 && depense.Niveau != 1)
                continue; // gives no row
            const QString cle = CleSansCasse(depense.Libelle);
            const auto trouve = groupeDuLibelle.constFind(cle);
            if (depense.Niveau == 0) {
                if (trouve != groupeDuLibelle.cend()) {
                    groupe = *trouve;
                } else {
                    groupes.append(TGroupeFusion{true, depense, {}});
                    groupe = groupes.size() - 1;
                    groupeDuLibelle.insert(cle, groupe);
                }
            } else if (trouve == groupeDuLibelle.cend()) {
                groupes[groupe].Types.append(depense);
                groupeDuLibelle.insert(cle, groupe);
            }
        }
    }
    ArrayStructParamDepense fusion;
    for (const TGroupeFusion& g : std::as_const(groupes)) {
        if (g.AvecCategorie)
            fusion.append(g.Categorie);
        fusion.append(g.Types);
    }
    return fusion;
}

void AjouterSalarieEdition(const QString& initiales, const QString& nom)
{
    InfosTc.TabSalarie.append(StructEditionSalarie{initiales, nom});
}

TResultatConsolidation ConsoliderEdition(const QStringList& fichiers, int mois, const QString& annee)
{
    TResultatConsolidation resultat;
    InfosTc.AnneeEnCours = annee;
    InfosTc.MoisEnCours = SmallInt(mois);
    for (ArrayStructEditionFrais& lignes : InfosTc.TabVornelle)
        lignes = ArrayStructEditionFrais();
    InfosTc.TabSalarie.clear();

    StructParamDepenses depenses;
    QList<ArrayStructParamDepense> listesDesLignes;
    QString initiales;
    QString nom;
    for (const QString& fichier : fichiers) {
        TableMoisAnnee table;
        const StructParamDepenses depensesAvant = depenses;
        const QString initialesAvant = initiales;
        const QString nomAvant = nom;
        bool lu = false;
        bool endommage = false;
        try {
            lu = LireFichierConsolidation(fichier, annee, mois, table, depenses, initiales, nom);
        } catch (const EErreur&) {
            endommage = true;
        } catch (const std::bad_alloc&) {
            endommage = true;
        }
        // A file with damaged months counts as one that cannot be opened: nothing of it is kept.
        if (endommage) {
            table = TableMoisAnnee();
            depenses = depensesAvant;
            initiales = initialesAvant;
            nom = nomAvant;
        }
        if (lu)
            ++resultat.Consolides;
        else
            resultat.NonConsolides.append(fichier);
        CompleterComptesTVA(table, depenses.NoCompteTVADef);
        if (DonneDesLignes(table))
            listesDesLignes.append(depenses.TabListe);
        RemplirEditionFrais(initiales, table);
        AjouterSalarieEdition(initiales, nom);
    }

    // The rows by expense follow the lists of every file that gave lines, so that each line of the set
    // counts in a row whichever file comes last; the accounts stay those of the last file read.
    InfosTc.Depenses = depenses;
    if (!listesDesLignes.isEmpty())
        InfosTc.Depenses.TabListe = FusionnerListesDepenses(listesDesLignes);
    CalculerCumulsDepenses(mois);
    CalculerTotauxMois(mois);
    return resultat;
}

QString TexteResultatConsolidation(const TResultatConsolidation& resultat, int nombreFichiers)
{
    QString texte = QString::fromUtf16(u"%1/%2 fichier(s) consolidé(s).").arg(resultat.Consolides).arg(nombreFichiers);
    if (!resultat.NonConsolides.isEmpty()) {
        texte += QLatin1Char('\r') + QString::fromUtf16(u"Les fichiers suivants n'ont pas été consolidés :");
        for (const QString& fichier : resultat.NonConsolides)
            texte += QLatin1Char('\r') + fichier;
    }
    return texte;
}

QString ReferenceConsolidation(int mois, const QString& annee)
{
    return QStringLiteral("VRN-") + FormaterReferenceNote(QStringLiteral("Conso"), mois, annee);
}

bool FichierDejaListe(const QStringList& liste, const QString& chemin)
{
    const QString cle = CheminCanonique(chemin);
    for (const QString& present : liste)
        if (CheminCanonique(present) == cle)
            return true;
    return false;
}
