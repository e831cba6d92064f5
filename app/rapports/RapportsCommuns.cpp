#include "RapportsCommuns.h"

#include "CanevasPdf.h"
#include "EditionPdf.h"
#include "Fichiers.h"
#include "Formatage.h"

#include <QFileInfo>

bool EcrireRapportPdf(const QString& nomFichier, const std::function<void(TCanevasPdf&)>& dessiner)
{
    if (QFileInfo(nomFichier).isFile() && !VerifierFichierLibre(nomFichier, true))
        return false;
    try {
        TCanevasPdf pdf(nomFichier);
        dessiner(pdf);
        return true;
    } catch (const std::exception& e) {
        AfficherErreurPdf(e);
        return false;
    }
}

int HauteurLigneLibelle(TCanevasPdf& pdf, const QString& libelle, int largeur)
{
    // The cell's text runs from 2 pixels inside its left edge to 1 inside its right one.
    const int lignes = libelle.isEmpty() ? 1 : pdf.NombreLignesTexte(libelle, largeur - 3);
    return HauteurLigneTableau + (lignes - 1) * pdf.InterligneTexte();
}

QString TexteMontantRapport(Currency montant, int decimales, bool positif)
{
    const bool affiche = positif ? montant > Currency() : montant != Currency();
    return affiche ? FormaterMontantUnite(decimales, false, montant) : QString();
}
