/*
 * Implements the helpers shared by the analysis reports. EcrireRapportPdf checks the target file,
 * hands a new canvas to the drawing callback and turns any exception into the PDF error.
 * TRapportGraphique's Commencer, DessinerTitre and Terminer must run in that order around a
 * report's own drawing: Terminer closes the page and document that Commencer opened.
 */
#include "RapportsCommuns.h"

#include "CanevasPdf.h"
#include "EditionPdf.h"
#include "Fichiers.h"
#include "Formatage.h"
#include "Nombres.h"

#include <QFileInfo>

bool EcrireRapportPdf(const QString& nomFichier, const std::function<void(TCanevasPdf&)>& dessiner)
{
    // Only an existing file is checked for being in use; a new path goes straight to drawing.
    if (QFileInfo(nomFichier).isFile() && !VerifierFichierLibre(nomFichier, true))
        return false;
    try {
        // The canvas lives only inside the try, so an exception thrown while drawing destroys it
        // before the warning is shown.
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
    // Worked example: a label wrapping onto three lines with a line step of 10 gives 18 + 2 × 10 =
    // 38.
    return HauteurLigneTableau + (lignes - 1) * pdf.InterligneTexte();
}

QString TexteMontantRapport(Currency montant, int decimales, bool positif)
{
    // With positif, a negative amount is left blank as well as zero; without it, only zero is
    // blank.
    const bool affiche = positif ? montant > Currency() : montant != Currency();
    return affiche ? FormaterMontantUnite(decimales, false, montant) : QString();
}

void TRapportGraphique::Commencer()
{
    FPdf.DebuterDocument();
    FPdf.DebuterPage(W, H);
    InitialiserPolice(FPdf);
    InitialiserGraphiques(FVue);
}

void TRapportGraphique::DessinerTitre(int& y, const QString& titre)
{
    y = MargePage;
    FPdf.DefinirTaillePolice(16);
    FPdf.DefinirCouleurPolice(CouleursRapport[2]);
    DessinerTexte(FPdf, int(ArrondirEntier64(W / 2.0L)), y, titre, AlignementCentre, fsGras);
    FPdf.DefinirTaillePolice(8);
    FPdf.DefinirCouleurPolice(Qt::black);
    y += 30;
}

void TRapportGraphique::Terminer(int& y)
{
    // The last page gets its footer before it is closed, and the document ends only after that
    // page.
    DessinerPiedPage(FPdf, y, W, H, MargePage);
    FPdf.TerminerPage();
    FPdf.TerminerDocument();
}
