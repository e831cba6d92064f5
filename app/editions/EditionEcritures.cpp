/*
 * Draws the accounting entry as a four-column table (account, label, debit, credit) on portrait
 * pages, after the monthly report or as a file of its own. EditerEcritureComptable gives
 * ParcourirEcriture two callbacks: one writes a debit line per group, the other an employee's
 * closing lines. Before each line, AvantLigne breaks the page if the line would pass the bottom
 * margin. Column frames are not drawn per line: hautCorps marks the top of the current page's
 * body, and the frames run from there to y at each page break and once at the end.
 */
#include "EditionEcritures.h"

#include "EcrituresComptables.h"
#include "EditionPdf.h"
#include "Fichiers.h"
#include "Formatage.h"
#include "Messages.h"

#include <QFileInfo>

namespace
{
// Text rectangles of the columns, relative to the table's left x: account, label, debit, credit.
QRect RectangleColonne(int x, int y, int gauche, int droite)
{
    // Every text box is one line high, and the offsets keep the text two pixels inside its frame:
    // for example, the account text runs from x + 2 to x + 63 inside the frame from x to x + 65.
    return QRect(x + gauche, y, droite - gauche, HauteurLigneTableau);
}

// A line is 18 high; the next one starts 17 lower.
constexpr int PasLigne = HauteurLigneTableau - 1;

void AvantLigne(TCanevasPdf& pdf, int x, int& y, int largeurPage, int hauteurPage, int& hautCorps)
{
    // A line of 18 starting at y must end above the bottom margin; otherwise the page is closed
    // and y moves under a new heading.
    if (y + HauteurLigneTableau > hauteurPage - MargePage)
        NouvellePageEcriture(pdf, x, y, largeurPage, hauteurPage, hautCorps);
}
} // namespace

int LargeurA4Portrait()
{
    return TCanevasPdf::PixelsDepuisCentimetres(21.0);
}

int HauteurA4Portrait()
{
    return TCanevasPdf::PixelsDepuisCentimetres(29.7);
}

void EditerEnteteEcriture(TCanevasPdf& pdf, int x, int y)
{
    // The month is stored from 0, so it is shown plus one on two digits: 0 gives "01", 11 gives
    // "12".
    const QString titre = QStringLiteral("Ecriture Comptable : VRN - ") +
                          QStringLiteral("%1").arg(InfosTc.MoisEnCours + 1, 2, 10, QLatin1Char('0')) +
                          QStringLiteral("/") + InfosTc.AnneeEnCours;
    // The three heading cells overlap by one pixel (at 364 and 428) so neighbours share a border,
    // giving 493 in all, the same width as the frames.
    DessinerCellule(pdf, x, y, 365, HauteurEnteteTableau, fsGras, titre, CouleurEntete, Qt::black, CelluleHautGauche);
    DessinerCellule(pdf, x + 364, y, 65, HauteurEnteteTableau, fsGras, QString::fromUtf16(u"Débit"), CouleurEntete,
                    Qt::black, CelluleCentre);
    DessinerCellule(pdf, x + 428, y, 65, HauteurEnteteTableau, fsGras, QString::fromUtf16(u"Crédit"), CouleurEntete,
                    Qt::black, CelluleCentre);
}

void DessinerCadreEcriture(TCanevasPdf& pdf, int x, int haut, int bas)
{
    pdf.Rectangle(x, haut, x + 65, bas);
    pdf.Rectangle(x + 64, haut, x + 365, bas);
    pdf.Rectangle(x + 364, haut, x + 429, bas);
    pdf.Rectangle(x + 428, haut, x + 493, bas);
}

void NouvellePageEcriture(TCanevasPdf& pdf, int x, int& y, int largeurPage, int hauteurPage, int& hautCorps)
{
    // The frames of the finished page are closed from the body top to where its last line ended,
    // before the footer.
    DessinerCadreEcriture(pdf, x, hautCorps, y);
    DessinerPiedPage(pdf, y, largeurPage, hauteurPage, MargePage);
    pdf.TerminerPage();
    pdf.DebuterPage(largeurPage, hauteurPage);
    InitialiserPolice(pdf);
    EditerEnteteEcriture(pdf, x, 25);
    // The body starts one pixel above the heading's bottom, sharing its border, and the new page's
    // frames start there.
    y = 25 + HauteurEnteteTableau - 1;
    hautCorps = y;
}

void EcrireLigneEcriture(TCanevasPdf& pdf, int x, int y, const QString& compte, const QString& libelle,
                         const QString& montant, bool credit)
{
    const int unique = Qt::TextSingleLine | Qt::AlignVCenter;
    pdf.DessinerTexteRectangle(RectangleColonne(x, y, 2, 63), compte, unique | Qt::AlignLeft);
    pdf.DessinerTexteRectangle(RectangleColonne(x, y, 66, 362), libelle,
                               unique | (credit ? Qt::AlignRight : Qt::AlignLeft));
    pdf.DessinerTexteRectangle(credit ? RectangleColonne(x, y, 430, 491) : RectangleColonne(x, y, 366, 427), montant,
                               unique | Qt::AlignRight);
}

void EditerTotauxEcriture(TCanevasPdf& pdf, int x, int& y, int& hautCorps, int largeurPage, int hauteurPage,
                          const ArrayStructTotalTVA& totauxTVA, Currency totalCBPro, Currency totalARegler,
                          const QString& initiales)
{
    // A zero amount writes no line at all, and the room test is made only for lines that are
    // drawn.
    const auto ligne = [&](const QString& compte, const QString& libelle, Currency montant, bool credit) {
        if (montant == Currency())
            return;
        AvantLigne(pdf, x, y, largeurPage, hauteurPage, hautCorps);
        EcrireLigneEcriture(pdf, x, y, compte, initiales + libelle, FormaterMontantUniteCentimes(false, montant),
                            credit);
        y += PasLigne;
    };
    // VAT lines come first, in the list's order of first appearance, as debits; the two creditor
    // lines follow.
    for (const StructTotalTVA& tva : totauxTVA)
        ligne(tva.NoCompteTVA, QString::fromUtf16(u" - TVA Déductible"), tva.TotalTVA, false);
    ligne(InfosTc.Depenses.NoCompteReglementCBPro, QString::fromUtf16(u" - Créditeurs - Réglé CB Prof    "), totalCBPro,
          true);
    ligne(InfosTc.Depenses.NoCompteSoldeARegler, QString::fromUtf16(u" - Créditeurs - A régler    "), totalARegler,
          true);
}

void EditerEcritureComptable(TCanevasPdf& pdf, int x, int& y, int largeurPage, int hauteurPage)
{
    const ArrayStructEditionFrais lignes = LignesEcritureMois();
    EditerEnteteEcriture(pdf, x, y);
    // y ends one pixel above the heading's bottom, so the first line shares its border.
    y += HauteurEnteteTableau - 1;
    int hautCorps = y;
    ParcourirEcriture(
        lignes, false,
        [&](const TGroupeEcriture& groupe) {
            AvantLigne(pdf, x, y, largeurPage, hauteurPage, hautCorps);
            EcrireLigneEcriture(pdf, x, y, groupe.Premiere->NoCompte,
                                groupe.Premiere->Initiales + QStringLiteral(" - ") + LibelleDepenseEcriture(groupe),
                                FormaterMontantUniteCentimes(false, groupe.Somme), false);
            y += PasLigne;
        },
        [&](const TTotauxSalarieEcriture& salarie) {
            EditerTotauxEcriture(pdf, x, y, hautCorps, largeurPage, hauteurPage, salarie.TotauxTVA, salarie.TotalCBPro,
                                 salarie.TotalARegler, salarie.Premiere->Initiales);
        });
    // Closes the frames of the last page only; the caller draws its footer and ends it.
    DessinerCadreEcriture(pdf, x, hautCorps, y);
}

bool GenererEcrituresPDF(const QString& nomFichier)
{
    // A file that another opening holds is left alone, as by the other reports.
    if (QFileInfo(nomFichier).isFile() && !VerifierFichierLibre(nomFichier, true))
        return false;
    // Any exception while drawing is caught below, shown, and turned into false; the canvas is
    // destroyed on leaving this block either way.
    try {
        const int largeur = LargeurA4Portrait();
        const int hauteur = HauteurA4Portrait();
        TCanevasPdf pdf(nomFichier);
        pdf.DebuterDocument();
        pdf.DebuterPage(largeur, hauteur);
        InitialiserPolice(pdf);
        int y = 25;
        EditerEcritureComptable(pdf, MargePage, y, largeur, hauteur);
        DessinerPiedPage(pdf, y, largeur, hauteur, MargePage);
        pdf.TerminerPage();
        pdf.TerminerDocument();
        return true;
    } catch (const std::exception& e) {
        AfficherErreurPdf(e);
        return false;
    }
}
