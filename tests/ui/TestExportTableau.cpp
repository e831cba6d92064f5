/*
 * Exports a grid to an .xls file through ExporterTableauExcel, then reads the file back with
 * LireClasseurXls and checks the cells, number formats, colours, widths and outline. The fixture
 * builds one grid in SetUp: a fixed column, a header row, five data rows grouped under two
 * collapsed nodes, a hidden column and a footer of sums. TReponsesDialogues answers the save
 * dialog and records every message, and TBureauFactice records what would have been opened. Each
 * test has to queue a file name or a cancel before it calls the export.
 */
#include "ExportTableau.h"

#include "BureauFactice.h"
#include "CouleursSysteme.h"
#include "ExportGrilleXls.h"
#include "LecteurXls.h"
#include "Messages.h"
#include "Support.h"
#include "TableauSaisie.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Builds a QString from a UTF-16 literal, so that accented titles and expected texts are kept
// exactly.
QString Q(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

// Joins the list one entry per line into a std::string, so that gtest prints it readably and an
// empty list compares equal to "".
std::string Lignes(const QStringList& lignes)
{
    return lignes.join(QLatin1Char('\n')).toStdString();
}

// The no-break space is the thousands separator in the grid's texts, as in "1 234,50".
const QChar Insecable(0x00A0);

class ExportTableau : public ::testing::Test
{
protected:
    QTemporaryDir Dossier;
    TReponsesDialogues Reponses;
    TBureauFactice Bureau;
    TTableauSaisie Grille;

    // Every test writes the same file name, inside a temporary directory that belongs to the
    // fixture.
    QString Chemin() const { return Dossier.filePath(QStringLiteral("tableau.xls")); }

    // A header, a fixed column, five data rows in two collapsed nodes and a footer of sums. Columns:
    // a code-like text, a date, amounts, whole numbers, rates, a hidden column and check texts.
    void SetUp() override
    {
        // The grid has 8 columns and 7 rows: the header, five data rows and the footer.
        Grille.DefinirStructure(8, 7, 1, 1, 1);
        const struct
        {
            const char16_t* Titre;
            TTypeColonne Type;
            Qt::Alignment Alignement;
            int Largeur;
        } colonnes[] = {
            {u"", TTypeColonne::Texte, Qt::AlignLeft, 20},
            {u"Code postal", TTypeColonne::Texte, Qt::AlignLeft, 60},
            {u"Date", TTypeColonne::Date, Qt::AlignLeft, 70},
            {u"Montant", TTypeColonne::Montant, Qt::AlignRight, 84},
            {u"Km", TTypeColonne::Entier, Qt::AlignRight, 50},
            {u"Taux", TTypeColonne::Reel, Qt::AlignRight, 45},
            {u"Caché", TTypeColonne::Texte, Qt::AlignLeft, 40},
            {u"Coche", TTypeColonne::Coche, Qt::AlignHCenter, 40},
        };
        for (int c = 0; c < 8; ++c) {
            TColonneTableau colonne;
            colonne.Type = colonnes[c].Type;
            // Vertical centring is added to each column's horizontal alignment.
            colonne.Alignement = colonnes[c].Alignement | Qt::AlignVCenter;
            colonne.Largeur = colonnes[c].Largeur;
            // Column 6 is hidden, and the reread sheet must not contain it.
            colonne.Masquee = c == 6;
            // Only the amount column sums into the footer. The expected footer value is 1244 =
            // 1234.50 + 12.50 − 3.00; "abc" and the empty cell add nothing.
            colonne.CalculPied = c == 3 ? TCalculPied::Somme : TCalculPied::Aucun;
            Grille.DefinirColonne(c, colonne);
            Grille.SetCells(c, 0, Q(colonnes[c].Titre));
        }
        // The amounts cover a thousands separator, an explicit plus sign, a negative value, a
        // non-number and an empty cell. On reading back they give 1234.5, 12.5 with a signed
        // format, −3, the text "abc", and no cell at all.
        const QStringList montants = {QStringLiteral("1") + Insecable + QStringLiteral("234,50"),
                                      QStringLiteral("+12,50"), QStringLiteral("-3,00"), QStringLiteral("abc"),
                                      QString()};
        // "1 200" must read back as 1200 and "-7" as −7. The empty fourth value produces no
        // number.
        const QStringList km = {QStringLiteral("1") + Insecable + QStringLiteral("200"), QStringLiteral("34"),
                                QStringLiteral("0"), QString(), QStringLiteral("-7")};
        for (int l = 1; l <= 5; ++l) {
            // The codes "01000" to "01004" must come back as text, so the leading zero survives.
            Grille.SetCells(1, l, QStringLiteral("0100%1").arg(l - 1));
            Grille.SetCells(2, l, QStringLiteral("0%1/01/2011").arg(l));
            Grille.SetCells(3, l, montants[l - 1]);
            Grille.SetCells(4, l, km[l - 1]);
            // The rate format follows the decimals that were typed: "19,60" gets 0.00 and "5,5"
            // gets 0.0.
            Grille.SetCells(5, l, l == 1 ? QStringLiteral("19,60") : QStringLiteral("5,5"));
            Grille.SetCells(6, l, QStringLiteral("secret"));
            // Rows 1, 3 and 5 are ticked and read back as "Y"; rows 2 and 4 read back as "N".
            Grille.SetCells(7, l, l % 2 ? Grille.CheckTrue : Grille.CheckFalse);
        }
        // Numbers the fixed column. The third test reads the first of these numbers, "1", back as
        // text.
        Grille.AutoNumberCol(0);
        // Money green is not in the standard palette, so it must come out as the nearest colour,
        // silver grey (192, 192, 192).
        Grille.SetRowColor(1, clMoneyGreen);
        QFont gras;
        gras.setBold(true);
        Grille.SetRowFont(1, gras);
        // Only the date of row 5 turns red. Because the export starts at column 1, this cell lands
        // at (5, 1) in the sheet.
        Grille.OnGetCellColor = [](int ligne, int col, TAspectCellule& aspect) {
            if (ligne == 5 && col == 2)
                aspect.Texte = QColor(255, 0, 0);
        };
        // Row 1 sums the next two rows and row 4 sums row 5. The outline must therefore put rows
        // 2, 3 and 5 at level 1.
        Grille.AddNode(1, 3);
        Grille.AddNode(4, 2);
        // Collapsed, one-node-at-a-time state, so the first test can check that the export expands
        // every node and clears UnSeulNoeudDeplie.
        Grille.UnSeulNoeudDeplie = true;
        Grille.ContractAll();
        // Must run after the data is filled, or the footer would not hold the sum. The second test
        // calls it again after it changes amounts.
        Grille.CalcFooter(-1);
    }

    // Reads the written file back and fails the test if there is any read error, problem or log
    // line.
    TClasseurLu Relire()
    {
        TClasseurLu lu = LireClasseurXls(Chemin());
        EXPECT_EQ(lu.Erreur.toStdString(), "");
        EXPECT_EQ(Lignes(lu.Problemes), "");
        EXPECT_EQ(lu.Journal.toStdString(), "");
        return lu;
    }
};

// ---------------------------------------------------------------------------------------------

TEST_F(ExportTableau, NombresFormatsCouleursEtPlan)
{
    // Queued before the export, because the save dialog takes its answer from here.
    Reponses.AjouterNomFichier(Chemin());
    // The sheet starts at grid column 1 and row 0, so the fixed column is left out and every sheet
    // column is one to the left of the grid column.
    ASSERT_TRUE(ExporterTableauExcel(&Grille, QStringLiteral("Liste des comptes"), 1, 0))
        << Lignes(Reponses.TextesMessages());

    // The dialog starts in the documents; the file is opened once written; every node stays expanded.
    ASSERT_EQ(Reponses.DemandesFichiers().size(), 1);
    const TDemandeFichier& demande = Reponses.DemandesFichiers().first();
    EXPECT_EQ(demande.Type, TTypeDialogueFichier::Enregistrer);
    EXPECT_EQ(demande.Repertoire, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(demande.ExtensionDefaut, QStringLiteral("xls"));
    EXPECT_EQ(demande.Filtre, QStringLiteral("Fichiers Excel|*.xls"));
    EXPECT_EQ(Bureau.Adresses, QList<QUrl>{QUrl::fromLocalFile(Chemin())});
    EXPECT_FALSE(Grille.UnSeulNoeudDeplie);
    EXPECT_TRUE(Grille.IsNodeExpanded(1));
    EXPECT_TRUE(Grille.IsNodeExpanded(4));

    const TClasseurLu lu = Relire();
    ASSERT_EQ(lu.NomsFeuilles(), QStringList{QStringLiteral("Liste des comptes")});
    const TFeuilleLue& f = lu.Feuilles.first();
    // From column 1 on, the hidden column left out; the header, five rows and the footer.
    EXPECT_EQ(f.NbColonnes, 6);
    EXPECT_EQ(f.NbLignes, 7);
    // The widths are in pixels. They become spreadsheet units at 256 per 7 pixels, for example
    // lround(60 × 256 / 7) = 2194.
    const int largeurs[] = {60, 70, 84, 50, 45, 40};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(f.Largeurs.value(c), std::lround(largeurs[c] * 256 / 7.0)) << c;

    const struct
    {
        int Ligne, Colonne;
        const char* Type;
        const char16_t* Texte;
        double Nombre;
        const char16_t* Format;
        int Alignement;
    } cellules[] = {
        {0, 0, "texte", u"Code postal", 0, u"General", 2},
        {0, 5, "texte", u"Coche", 0, u"General", 2},
        {1, 0, "texte", u"01000", 0, u"General", 1},
        {1, 1, "texte", u"01/01/2011", 0, u"General", 1},
        {1, 2, "nombre", u"", 1234.5, u"#,##0.00", 3},
        {2, 2, "nombre", u"", 12.5, u"+#,##0.00;-#,##0.00;#,##0.00", 3},
        {3, 2, "nombre", u"", -3, u"#,##0.00", 3},
        {4, 2, "texte", u"abc", 0, u"General", 3},
        {1, 3, "nombre", u"", 1200, u"#,##0", 3},
        {5, 3, "nombre", u"", -7, u"#,##0", 3},
        {1, 4, "nombre", u"", 19.6, u"0.00", 3},
        {2, 4, "nombre", u"", 5.5, u"0.0", 3},
        {1, 5, "texte", u"Y", 0, u"General", 2},
        {2, 5, "texte", u"N", 0, u"General", 2},
        {6, 2, "nombre", u"", 1244, u"#,##0.00", 3},
    };
    for (const auto& c : cellules) {
        SCOPED_TRACE(testing::Message() << c.Ligne << ", " << c.Colonne);
        const TCelluleLue* cellule = f.Cellule(c.Ligne, c.Colonne);
        ASSERT_NE(cellule, nullptr);
        EXPECT_EQ(cellule->Type, QString::fromLatin1(c.Type));
        if (cellule->Type == QStringLiteral("nombre"))
            EXPECT_EQ(cellule->Nombre, c.Nombre);
        else
            EXPECT_EQ(cellule->Texte, Q(c.Texte));
        EXPECT_EQ(cellule->Style.Format, Q(c.Format));
        EXPECT_EQ(cellule->Style.Alignement, c.Alignement);
    }
    // The empty amount at grid row 5 leaves no cell at all, not even an empty text.
    EXPECT_EQ(f.Cellule(5, 2), nullptr) << "an empty amount is no number";

    // The standard palette: each colour becomes its nearest (money green a silver grey, the fixed
    // cells' button face white); the owner's colour event and the row's bold font go with the cells.
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        ASSERT_NE(f.Cellule(1, c), nullptr);
        EXPECT_EQ(f.Cellule(1, c)->Style.Fond, QColor(192, 192, 192));
        EXPECT_TRUE(f.Cellule(1, c)->Style.Gras);
        EXPECT_EQ(f.Cellule(0, c)->Style.Fond, QColor(255, 255, 255));
    }
    EXPECT_FALSE(f.Cellule(2, 0)->Style.Gras);
    EXPECT_FALSE(f.Cellule(2, 0)->Style.Fond.isValid());
    EXPECT_EQ(f.Cellule(5, 1)->Style.CouleurPolice, QColor(255, 0, 0));
    EXPECT_FALSE(f.Cellule(4, 1)->Style.CouleurPolice.isValid());

    // The nodes as an outline, summary rows above.
    EXPECT_EQ(f.Niveaux, (QMap<int, int>{{2, 1}, {3, 1}, {5, 1}}));
    EXPECT_TRUE(f.SyntheseAuDessus);
}

// The grid's widths are the least ones: a number wider than its column widens it, so that the spreadsheet
// shows it whole and not as "###"; text columns keep their widths.
TEST_F(ExportTableau, GrandsNombresElargissentLeursColonnes)
{
    // The amount becomes 12 345 678,90 and the whole number becomes 1 234 567; both are too wide
    // for their columns. The long code is text, and its column must not widen.
    Grille.SetCells(3, 2, QStringLiteral("12") + Insecable + QStringLiteral("345") + Insecable + QStringLiteral("678,90"));
    Grille.SetCells(4, 3, QStringLiteral("1") + Insecable + QStringLiteral("234") + Insecable + QStringLiteral("567"));
    Grille.SetCells(1, 3, QStringLiteral("Un code bien plus long que sa colonne"));
    // Recalculated so that the footer sum is also a large number that has to fit.
    Grille.CalcFooter(-1);
    Reponses.AjouterNomFichier(Chemin());
    ASSERT_TRUE(ExporterTableauExcel(&Grille, QStringLiteral("Liste des comptes"), 1, 0));
    const TClasseurLu lu = Relire();
    ASSERT_EQ(lu.Feuilles.size(), 1);
    const TFeuilleLue& f = lu.Feuilles.first();
    const int largeurs[] = {60, 70, 84, 50, 45, 40};
    // The widths of untouched columns, including the text column 0, must equal their grid widths
    // exactly.
    for (int c : {0, 1, 4, 5})
        EXPECT_EQ(f.Largeurs.value(c), std::lround(largeurs[c] * 256 / 7.0)) << c;
    // Only the amount and whole-number columns must have grown.
    for (int c : {2, 3})
        EXPECT_GT(f.Largeurs.value(c), std::lround(largeurs[c] * 256 / 7.0)) << c;
    for (auto it = f.Cellules.cbegin(); it != f.Cellules.cend(); ++it) {
        if (it->Type != QStringLiteral("nombre"))
            continue;
        // The displayed width of each number, 10 % more when bold, is turned into pixels and then
        // into the same 256/7 units. The column must be at least that wide.
        const double chiffres = LargeurNombreAffiche(it->Nombre, it->Style.Format) * (it->Style.Gras ? 1.1 : 1.0);
        EXPECT_GE(f.Largeurs.value(it.key().second), std::lround(LargeurPixelsChiffres(chiffres) * 256 / 7.0))
            << it.key().first << " " << it.key().second << " " << it->Nombre;
    }
}

// From the fixed column and the first data row: the rows and the outline move up with them.
TEST_F(ExportTableau, DepuisLaColonneFixeEtSansTitres)
{
    Reponses.AjouterNomFichier(Chemin());
    // Starting at column 0 and row 1 gives 7 columns (8 minus the hidden one) and 6 rows (five
    // data rows and the footer). Every outline row moves up by one.
    ASSERT_TRUE(ExporterTableauExcel(&Grille, Q(u"Cumuls des dépenses"), 0, 1));
    const TClasseurLu lu = Relire();
    ASSERT_EQ(lu.Feuilles.size(), 1);
    const TFeuilleLue& f = lu.Feuilles.first();
    EXPECT_EQ(f.Nom, Q(u"Cumuls des dépenses"));
    EXPECT_EQ(f.NbColonnes, 7);
    EXPECT_EQ(f.NbLignes, 6);
    EXPECT_EQ(f.Texte(0, 0), QStringLiteral("1"));
    EXPECT_EQ(f.Cellule(0, 0)->Type, QStringLiteral("texte"));
    EXPECT_EQ(f.Texte(0, 1), QStringLiteral("01000"));
    EXPECT_EQ(f.Niveaux, (QMap<int, int>{{1, 1}, {2, 1}, {4, 1}}));
}

// No grid, a cancelled dialog, a file that cannot be written: false, and nothing opened.
TEST_F(ExportTableau, RefusEtEchecs)
{
    // With no grid there must be one message and no save dialog at all.
    EXPECT_FALSE(ExporterTableauExcel(nullptr, QStringLiteral("Feuille"), 0, 0));
    EXPECT_EQ(Reponses.TextesMessages(), QStringList{QStringLiteral("Impossible d'exporter le tableau !")});
    EXPECT_TRUE(Reponses.DemandesFichiers().isEmpty());

    Reponses.Vider();
    // A cancel is queued as the dialog's answer. The export must show nothing and leave the nodes
    // collapsed.
    Reponses.AjouterAnnulationFichier();
    EXPECT_FALSE(ExporterTableauExcel(&Grille, QStringLiteral("Feuille"), 0, 0));
    EXPECT_TRUE(Reponses.Messages().isEmpty());
    EXPECT_FALSE(Grille.IsNodeExpanded(1)) << "a cancelled export leaves the grid as it was";

    Reponses.Vider();
    // A directory with the chosen file name makes the write fail. The message must name that path.
    ASSERT_TRUE(QDir(Dossier.path()).mkpath(QStringLiteral("dossier.xls")));
    Reponses.AjouterNomFichier(Dossier.filePath(QStringLiteral("dossier.xls")));
    EXPECT_FALSE(ExporterTableauExcel(&Grille, QStringLiteral("Feuille"), 0, 0));
    ASSERT_EQ(Reponses.Messages().size(), 1);
    EXPECT_THAT(Reponses.TextesMessages().first().toStdString(), ::testing::HasSubstr("dossier.xls"));

    Reponses.Vider();
    Reponses.AjouterNomFichier(Chemin());
    // A sheet name containing brackets is refused. There is one message, no file is left behind
    // and nothing is opened. Across all four cases, Reponses.Inattendus() must stay empty.
    EXPECT_FALSE(ExporterTableauExcel(&Grille, QStringLiteral("Nom [interdit]"), 0, 0));
    ASSERT_EQ(Reponses.Messages().size(), 1);
    EXPECT_FALSE(QFile::exists(Chemin()));
    EXPECT_TRUE(Bureau.Adresses.isEmpty());
    EXPECT_TRUE(Reponses.Inattendus().isEmpty());
}
} // namespace
