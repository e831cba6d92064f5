#include "SortiesFichiers.h"

#include "Def.h"
#include "FicheApp.h"
#include "Fichiers.h"
#include "Messages.h"

bool ChoisirFichierSortie(const QString& reference, const QString& extension, const QString& filtre,
                          QString& fichier)
{
    fichier = NomFichierPropose(reference, extension);
    return SelectionnerFichierEnregistrer(InfosGen.RepertoireFichier, fichier, extension, filtre, QString());
}

void OuvrirFichierSortie(const QString& fichier)
{
    if (ExecuterFichier(fichier, SW_SHOWNORMAL) != ExecutionReussie)
        AfficherAttention(
            QString::fromUtf16(u"Le fichier \"%1\" a été créé, mais aucun programme n'a pu l'ouvrir.").arg(fichier));
}

bool ProduireFichierSortie(const QString& reference, const QString& extension, const QString& filtre,
                           const std::function<bool()>& preparer, const std::function<bool(const QString&)>& generer)
{
    QString fichier;
    if (!ChoisirFichierSortie(reference, extension, filtre, fichier) || !preparer())
        return false;
    if (!generer(fichier))
        return false;
    OuvrirFichierSortie(fichier);
    return true;
}
