#include "Consolidation.h"

#include "Edition.h"
#include "Erreurs.h"
#include "Fichier.h"
#include "ReglesListes.h"

#include <QDir>
#include <QFileInfo>

#include <new>

namespace
{
QString CheminCanonique(const QString& chemin)
{
    const QFileInfo info(chemin);
    const QString canonique = info.canonicalFilePath();
    return canonique.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonique;
}
} // namespace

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
        RemplirEditionFrais(initiales, table);
        AjouterSalarieEdition(initiales, nom);
    }

    InfosTc.Depenses = depenses;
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
