// Pictures of the grids as the program shows them, written under the build folder to be looked at.

#include "CouleursSysteme.h"
#include "OutilsTableau.h"
#include "Support.h"

#include <QApplication>
#include <QImage>

#include <tuple>

#include <gtest/gtest.h>

namespace
{
// Reads the file's literals as UTF-8, so titles such as "Libellé" and "Dépense" keep their
// accents.
QString L(const char* texte)
{
    return QString::fromUtf8(texte);
}

// The month's entry grid: 13 columns, alternating bands, the "TTC" column tinted, totals below.
void RemplirMois(TTableauSaisie& g)
{
    // One entry per grid column: the array is indexed by column number 0..12, so its order is the
    // grid's column order.
    struct Colonne
    {
        const char* Titre;
        int Largeur;
        TTypeColonne Type;
        TEditeurCellule Editeur;
        TCalculPied Pied;
    };
    const Colonne colonnes[] = {
        {"", 28, TTypeColonne::Texte, TEditeurCellule::Aucun, TCalculPied::Aucun},
        {"Date", 72, TTypeColonne::Date, TEditeurCellule::Date, TCalculPied::Aucun},
        {"Client", 150, TTypeColonne::Texte, TEditeurCellule::ComboEdit, TCalculPied::Aucun},
        {"Libellé", 140, TTypeColonne::Texte, TEditeurCellule::Normal, TCalculPied::Aucun},
        {"Dépense", 150, TTypeColonne::Texte, TEditeurCellule::ComboListe, TCalculPied::Aucun},
        {"Nb Km", 50, TTypeColonne::Entier, TEditeurCellule::NombreBouton, TCalculPied::Somme},
        {"TTC", 70, TTypeColonne::Montant, TEditeurCellule::Reel, TCalculPied::Somme},
        {"TVA", 60, TTypeColonne::Montant, TEditeurCellule::Reel, TCalculPied::Somme},
        {"CB Pro", 48, TTypeColonne::Coche, TEditeurCellule::CaseACocher, TCalculPied::Aucun},
        {"Refact.", 48, TTypeColonne::Coche, TEditeurCellule::CaseACocher, TCalculPied::Aucun},
        {"Pièce", 42, TTypeColonne::Entier, TEditeurCellule::NombrePositif, TCalculPied::Aucun},
        {"Analytique", 70, TTypeColonne::Texte, TEditeurCellule::ComboEdit, TCalculPied::Aucun},
        {"Commentaire", 160, TTypeColonne::Texte, TEditeurCellule::Normal, TCalculPied::Aucun},
    };
    // One expense per data row; a Km or Piece of 0 means the cell is left empty rather than
    // showing 0.
    struct Ligne
    {
        const char* Date;
        const char* Client;
        const char* Libelle;
        const char* Depense;
        int Km;
        double Ttc;
        double Tva;
        bool Cb;
        bool Refact;
        int Piece;
        const char* Analytique;
        const char* Commentaire;
    };
    const Ligne lignes[] = {
        {"01/09/2010", "Société Armor (ARM01)", "Visite chantier", "Indemnités kilométriques (Clio)", 142, 57.51, 0,
         false, true, 0, "CH12", "Aller-retour Rennes"},
        {"01/09/2010", "Société Armor (ARM01)", "Déjeuner client", "Repas d'affaires", 0, 48.6, 7.96, true, true, 1,
         "CH12", ""},
        {"03/09/2010", "Hôtel du Port", "Nuitée", "Hôtel", 0, 89, 4.64, true, false, 2, "", "Petit déjeuner inclus"},
        {"06/09/2010", "SNCF", "Billet Paris", "Train", 0, 112.4, 5.85, false, false, 3, "CH14", ""},
        {"07/09/2010", "Bureau Vallée", "Fournitures", "Fournitures de bureau", 0, 23.9, 3.92, false, false, 4, "", ""},
        {"09/09/2010", "Garage Martin (GAR02)", "Rendez-vous", "Indemnités kilométriques (Clio)", 1250, 506.25, 0,
         false, false, 0, "", "Tournée Bretagne sud"},
        {"13/09/2010", "Parking Gare", "Stationnement", "Parking", 0, 12, 1.97, true, false, 5, "", ""},
        {"15/09/2010", "Société Armor (ARM01)", "Réunion", "Repas d'affaires", 0, 64.2, 10.52, true, true, 6, "CH12",
         "Trois convives"},
        {"20/09/2010", "Total Accès", "Carburant", "Carburant", 0, 70.05, 11.48, true, false, 7, "", ""},
        {"24/09/2010", "Orange", "Forfait mobile", "Téléphone", 0, 29.99, 4.91, false, false, 8, "", ""},
    };
    g.setFont(QFont(QStringLiteral("Tahoma"), 8));
    // 13 columns and 1 + 10 + 1 = 12 rows: the titles in row 0, the ten expenses in rows 1..10 and
    // the total row at RowCount() − 1 = 11.
    g.DefinirStructure(13, 1 + int(std::size(lignes)) + 1, 1, 1, 1);
    for (int c = 0; c < 13; ++c) {
        TColonneTableau colonne;
        colonne.Largeur = colonnes[c].Largeur;
        colonne.Type = colonnes[c].Type;
        colonne.Editeur = colonnes[c].Editeur;
        colonne.CalculPied = colonnes[c].Pied;
        // Amounts and counts are right-aligned and check boxes centred; the other types keep the
        // default alignment of TColonneTableau.
        if (colonne.Type == TTypeColonne::Montant || colonne.Type == TTypeColonne::Entier)
            colonne.Alignement = Qt::AlignRight | Qt::AlignVCenter;
        if (colonne.Type == TTypeColonne::Coche)
            colonne.Alignement = Qt::AlignCenter;
        // Column 6 is "TTC"; the test samples this exact colour back from the rendered picture.
        if (c == 6)
            colonne.Couleur = QColor(255, 250, 215);
        g.DefinirColonne(c, colonne);
        g.SetCells(c, 0, L(colonnes[c].Titre));
    }
    // The bands alternate between clWindow and a light blue; the tinted column must still show its
    // own colour on a first-band row.
    g.DefinirBandes(true, clWindow, QColor(238, 244, 252));
    for (int i = 0; i < int(std::size(lignes)); ++i) {
        const Ligne& l = lignes[i];
        const int r = i + 1;
        // Expense i goes to row i + 1, because row 0 holds the titles.
        EcrireIndexLigne(&g, r, i + 1);
        EcrireCellule(&g, 1, r, L(l.Date));
        EcrireCellule(&g, 2, r, L(l.Client));
        EcrireCellule(&g, 3, r, L(l.Libelle));
        EcrireCellule(&g, 4, r, L(l.Depense));
        // A mileage row fills Nb Km and leaves TVA empty, and any other row does the reverse, so
        // only two rows (142 and 1250 km) feed the Km total.
        if (l.Km > 0)
            EcrireCelluleEntier(&g, 5, r, false, l.Km);
        EcrireCelluleMontant(&g, 6, r, false, Currency::DepuisReel(l.Ttc));
        if (l.Km == 0)
            EcrireCelluleMontant(&g, 7, r, false, Currency::DepuisReel(l.Tva));
        EcrireCelluleCoche(&g, 8, r, l.Cb);
        EcrireCelluleCoche(&g, 9, r, l.Refact);
        // Expenses with no piece number leave the cell blank.
        if (l.Piece > 0)
            EcrireCelluleEntier(&g, 10, r, false, l.Piece);
        EcrireCellule(&g, 11, r, L(l.Analytique));
        EcrireCellule(&g, 12, r, L(l.Commentaire));
    }
    g.AutoNumberCol(0);
    // Labels the last row, the one whose Somme columns the test later reads back as totals.
    g.SetCells(0, g.RowCount() - 1, QStringLiteral("Total"));
    g.CalcFooter(-1);
}
} // namespace

TEST(ApercuTableau, MoisDeSaisie)
{
    TTableauSaisie g;
    RemplirMois(g);
    g.resize(1180, 330);
    g.show();
    g.SetRowEx(3);
    g.SetCol(6);
    // Lets the shown grid lay itself out and paint before its cells and pixels are read.
    QApplication::processEvents();
    // TTC total: 57.51 + 48.6 + 89 + 112.4 + 23.9 + 506.25 + 12 + 64.2 + 70.05 + 29.99 = 1013.90.
    // It is shown with a comma before the decimals and a no-break space (U+00A0) between the
    // thousands.
    EXPECT_EQ(g.Cells(6, g.RowCount() - 1), QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("013,90"));
    // Km total: 142 + 1250 = 1392; the eight empty cells add nothing.
    EXPECT_EQ(g.Cells(5, g.RowCount() - 1), QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("392"));
    const QImage image = g.grab().toImage();
    // ASSERT ends the test if the picture cannot be written, before any pixel is read from it.
    ASSERT_TRUE(image.save(CheminApercu(QStringLiteral("MoisDeSaisie.png"))));
    // The tinted column's colour is painted in a row of the first band.
    const QRect cellule = g.visualRect(g.Modele()->IndexCellule(6, 1)).translated(g.viewport()->pos());
    // Samples 3 pixels in from the cell's left edge, at its vertical centre.
    EXPECT_EQ(image.pixelColor(cellule.left() + 3, cellule.center().y()), QColor(255, 250, 215));

    // Editors open on a distance (with its ellipsis button) and on a date.
    InitialiserAspectTableau(&g);
    // Cell (5, 6) holds the 1250 km of the 09/09 row, and cell (1, 4) holds the date 06/09/2010 of
    // the train ticket.
    for (const auto& [col, ligne, nom] :
         {std::tuple(5, 6, "MoisEditionKm.png"), std::tuple(1, 4, "MoisEditionDate.png")}) {
        const QModelIndex index = g.Modele()->IndexCellule(col, ligne);
        g.setCurrentIndex(index);
        // edit() must put an editor widget on the cell; a null indexWidget means none opened, and
        // ASSERT stops the test there.
        g.edit(index);
        ASSERT_NE(g.indexWidget(index), nullptr);
        QApplication::processEvents();
        ASSERT_TRUE(g.grab().save(CheminApercu(QString::fromLatin1(nom))));
        // Closes the editor before the next cell, so each picture shows a single editor.
        g.HideInplaceEdit();
    }
    EXPECT_EQ(g.Cells(1, 4), QStringLiteral("06/09/2010")); // an untouched date stays as it was
}

TEST(ApercuTableau, PlanAvecNoeuds)
{
    // Categories in money green with their expense types below them, as the cumulative totals show.
    TTableauSaisie g;
    g.setFont(QFont(QStringLiteral("Tahoma"), 8));
    // 4 columns and 10 rows: the titles plus the nine lines below them.
    g.DefinirStructure(4, 1 + 9, 1, 0, 0);
    const int largeurs[] = {25, 192, 70, 70};
    const char* titres[] = {"", "Libellé", "Mois", "Année"};
    for (int c = 0; c < 4; ++c) {
        TColonneTableau colonne;
        colonne.Largeur = largeurs[c];
        colonne.Editeur = TEditeurCellule::Aucun;
        // Columns 2 and 3 (Mois, Année) hold right-aligned amounts; columns 0 and 1 hold
        // left-aligned text.
        colonne.Type = c >= 2 ? TTypeColonne::Montant : TTypeColonne::Texte;
        colonne.Alignement = (c >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        g.DefinirColonne(c, colonne);
        g.SetCells(c, 0, L(titres[c]));
    }
    g.DefinirColonneEtiree(1);
    // The node colour that the test later reads back from the button's pixel.
    g.CouleurNoeud = QColor(128, 0, 0);
    g.IndentationNoeud = 18;
    g.DefinirNoeudEntete(true);
    struct Ligne
    {
        const char* Libelle;
        double Mois;
        double Annee;
        bool Categorie;
    };
    const Ligne lignes[] = {
        {"Indemnités kilométriques", 563.76, 4210.5, true},
        {"Déplacements", 201.4, 1830.2, true},
        {"Train", 112.4, 980.6, false},
        {"Hôtel", 89, 849.6, false},
        {"Réceptions", 112.8, 1024.9, true},
        {"Repas d'affaires", 112.8, 1024.9, false},
        {"Frais généraux", 135.94, 1102.35, true},
        {"Carburant", 70.05, 702.3, false},
        {"Téléphone", 65.89, 400.05, false},
    };
    // Row of the last category seen, −1 before the first one.
    int categorie = -1;
    for (int i = 0; i < 9; ++i) {
        const int r = i + 1;
        EcrireCellule(&g, 1, r, L(lignes[i].Libelle));
        EcrireCelluleMontant(&g, 2, r, false, Currency::DepuisReel(lignes[i].Mois));
        EcrireCelluleMontant(&g, 3, r, false, Currency::DepuisReel(lignes[i].Annee));
        if (lignes[i].Categorie) {
            // A category closes when the next one starts, and it becomes a node of r − categorie
            // rows only if rows lie below it. Traced: Déplacements (row 2) closes at row 5 as
            // AddNode(2, 3), and Réceptions (5) closes at row 7 as AddNode(5, 2). Indemnités
            // kilométriques (1) is followed at once by row 2, and 2 − 1 = 1 makes no node.
            if (categorie >= 0 && r - categorie > 1)
                g.AddNode(categorie, r - categorie);
            categorie = r;
            g.SetRowColor(r, clMoneyGreen);
        } else {
            g.SetRowColor(r, clWindow);
        }
    }
    // The last category, Frais généraux at row 7, runs to the end: 10 − 7 = 3 rows, 7..9.
    g.AddNode(categorie, 10 - categorie);
    // Collapses the Réceptions node, which hides its one expense row, row 6.
    g.ContractNode(5);
    g.resize(370, 300);
    g.show();
    QApplication::processEvents();
    EXPECT_FALSE(g.IsNode(1)); // the mileage row has no expense rows
    EXPECT_TRUE(g.IsHiddenRow(6));
    const QImage image = g.grab().toImage();
    ASSERT_TRUE(image.save(CheminApercu(QStringLiteral("PlanAvecNoeuds.png"))));
    // Cell (2, 2) is the Mois amount of Déplacements, a category row painted clMoneyGreen.
    const QRect cellule = g.visualRect(g.Modele()->IndexCellule(2, 2)).translated(g.viewport()->pos());
    EXPECT_EQ(image.pixelColor(cellule.left() + 3, cellule.center().y()), clMoneyGreen);
    // The node button is drawn in maroon in the first column.
    const QRect bouton =
        g.RectangleBoutonNoeud(g.visualRect(g.Modele()->IndexCellule(0, 2)), 2).translated(g.viewport()->pos());
    // Row 2 heads a node, so it has a button; the pixel on the button's left edge at mid-height
    // must be CouleurNoeud.
    EXPECT_EQ(image.pixelColor(bouton.left(), bouton.center().y()), QColor(128, 0, 0));
}
