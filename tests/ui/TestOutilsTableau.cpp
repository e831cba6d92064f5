/*
 * Checks the cell helpers of OutilsTableau on TTableauSaisie under fixed regional settings. These
 * cover writing and reading amounts, integers, reals and ticks, range checks on indexes, objects
 * attached to cells, resizing the data rows, moving a row, copying a selection down and the look
 * of in-place editors. Preparer builds a grid with "Titre" in the header row, L1 to Ln in column 1
 * and optionally a "Total" footer. TextesColonne reads one column from top to bottom, header and
 * footer included, so tests can compare whole columns at once.
 */
#include "Erreurs.h"
#include "Formatage.h"
#include "OutilsTableau.h"
#include "Support.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{
QString L(const char* texte)
{
    return QString::fromUtf8(texte);
}

// Blanks that French amounts may hold as thousands separators; Insecable is the one the writers
// produce.
const QChar Insecable(0x00A0);
const QChar FineInsecable(0x202F);

// One fixed column, one header row, `lignes` data rows and optionally one footer row, 4 columns.
void Preparer(TTableauSaisie& g, int lignes, bool pied)
{
    // Four columns, and rows for the header, the data rows and, when asked, one footer row.
    g.DefinirStructure(4, 1 + lignes + (pied ? 1 : 0), 1, 1, pied ? 1 : 0);
    g.SetCells(1, 0, QStringLiteral("Titre"));
    for (int l = 1; l <= lignes; ++l)
        g.SetCells(1, l, QStringLiteral("L%1").arg(l));
    if (pied)
        g.SetCells(1, g.RowCount() - 1, QStringLiteral("Total"));
}

QStringList TextesColonne(TTableauSaisie& g, int col)
{
    QStringList textes;
    for (int l = 0; l < g.RowCount(); ++l)
        textes << g.Cells(col, l);
    return textes;
}
} // namespace

// Each case writes into cell (1,1) under the French settings and compares the exact text. Amounts
// get two decimals and a no-break space per thousand, and the sign flag puts '+' only before
// positive values, so zero stays "0,00". Reals keep two decimals without grouping, and ticks are Y
// and N.
TEST(OutilsTableau, EcritureDesValeursEnFrancais)
{
    TRegionauxFixes francais(TParametresRegionaux::Francais());
    TTableauSaisie g;
    Preparer(g, 1, false);
    struct Cas
    {
        std::function<void()> Ecrire;
        QString Attendu;
    };
    const QList<Cas> cas = {
        {[&] { EcrireCelluleMontant(&g, 1, 1, true, Currency::DepuisReel(1234.5)); },
         QStringLiteral("+1") + Insecable + QStringLiteral("234,50")},
        {[&] { EcrireCelluleMontant(&g, 1, 1, false, Currency::DepuisReel(1234.5)); },
         QStringLiteral("1") + Insecable + QStringLiteral("234,50")},
        {[&] { EcrireCelluleMontant(&g, 1, 1, true, Currency::DepuisUnites(-3)); }, QStringLiteral("-3,00")},
        {[&] { EcrireCelluleMontant(&g, 1, 1, true, Currency()); }, QStringLiteral("0,00")},
        {[&] { EcrireCelluleReel(&g, 1, 1, true, 19.6); }, QStringLiteral("+19,60")},
        {[&] { EcrireCelluleReel(&g, 1, 1, false, 1234.567); }, QStringLiteral("1234,57")},
        {[&] { EcrireCelluleEntier(&g, 1, 1, false, 1200); }, QStringLiteral("1") + Insecable + QStringLiteral("200")},
        {[&] { EcrireCelluleEntier(&g, 1, 1, true, 7); }, QStringLiteral("+7")},
        {[&] { EcrireCelluleCoche(&g, 1, 1, true); }, QStringLiteral("Y")},
        {[&] { EcrireCelluleCoche(&g, 1, 1, false); }, QStringLiteral("N")},
        {[&] { EcrireCellule(&g, 1, 1, L("Hôtel")); }, L("Hôtel")},
        {[&] { ViderCellule(&g, 1, 1); }, QString()},
    };
    for (qsizetype i = 0; i < cas.size(); ++i) {
        cas[i].Ecrire();
        EXPECT_EQ(g.Cells(1, 1), cas[i].Attendu) << "cas " << i;
    }
}

// Each text is read three ways. DixMilliemes is the amount in ten-thousandths, so "1 234,50" gives
// 12345000 and "-3,25" gives -32500.
TEST(OutilsTableau, LectureDesValeurs)
{
    struct Cas
    {
        QString Texte;
        bool Francais;
        qint64 DixMilliemes; ///< LireCelluleMontant
        qint32 Entier;       ///< LireCelluleEntier
        double Reel;         ///< LireCelluleReel
    };
    const QString blancs[] = {QStringLiteral(" "), QString(Insecable), QString(FineInsecable)};
    QList<Cas> cas;
    // Under French settings, a plain space, a no-break space and a narrow no-break space are each
    // read as a thousands separator by the amount and integer reads.
    for (const QString& blanc : blancs) {
        // "1 234,50" is no integer, so LireCelluleEntier gives 0, and the real read gives 0 as
        // well.
        cas.append({QStringLiteral("1") + blanc + QStringLiteral("234,50"), true, 12345000, 0, 0});
        cas.append({QStringLiteral("1") + blanc + QStringLiteral("200"), true, 12000000, 1200, 0});
        // A blank is no separator where the thousands separator is not a blank.
        cas.append({QStringLiteral("1") + blanc + QStringLiteral("234.50"), false, 0, 0, 0});
    }
    cas.append({QStringLiteral("1,234.50"), false, 12345000, 0, 0});
    cas.append({QStringLiteral("1,200"), false, 12000000, 1200, 0}); // a float is read without separators
    cas.append({QStringLiteral("12,5"), true, 125000, 0, 12.5});
    cas.append({QStringLiteral("-3,25"), true, -32500, 0, -3.25});
    cas.append({QStringLiteral("-42"), true, -420000, -42, -42});
    // Empty or non-numeric text reads as 0 in all three reads.
    cas.append({QString(), true, 0, 0, 0});
    cas.append({QStringLiteral("abc"), true, 0, 0, 0});
    // 99999999999 exceeds qint32, so the integer read gives 0 while the amount and the real keep
    // it.
    cas.append({QStringLiteral("99999999999"), true, 999999999990000, 0, 99999999999.0});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Texte.toStdString());
        TRegionauxFixes regionaux(c.Francais ? TParametresRegionaux::Francais() : TParametresRegionaux::Point());
        TTableauSaisie g;
        Preparer(g, 1, false);
        g.SetCells(2, 1, c.Texte);
        EXPECT_EQ(LireCelluleMontant(&g, 2, 1).DixMilliemes(), c.DixMilliemes);
        EXPECT_EQ(LireCelluleEntier(&g, 2, 1), c.Entier);
        EXPECT_DOUBLE_EQ(LireCelluleReel(&g, 2, 1), c.Reel);
    }
}

// Under both settings, values written with the sign flag read back unchanged. This includes an
// amount of 100 ten-thousandths (0,01), a large negative amount and the qint32 maximum.
TEST(OutilsTableau, AllerRetourDesValeurs)
{
    for (const auto& regionaux : {TParametresRegionaux::Francais(), TParametresRegionaux::Point()}) {
        TRegionauxFixes fixes(regionaux);
        TTableauSaisie g;
        Preparer(g, 1, false);
        for (qint64 montant : {qint64(0), qint64(12345000), qint64(-98765432100), qint64(100)}) {
            EcrireCelluleMontant(&g, 1, 1, true, Currency::DepuisDixMilliemes(montant));
            EXPECT_EQ(LireCelluleMontant(&g, 1, 1).DixMilliemes(), montant);
        }
        for (qint32 entier : {0, 1, -1234567, 2147483647}) {
            EcrireCelluleEntier(&g, 1, 1, true, entier);
            EXPECT_EQ(LireCelluleEntier(&g, 1, 1), entier);
        }
        EcrireCelluleReel(&g, 1, 1, false, -19.6);
        EXPECT_DOUBLE_EQ(LireCelluleReel(&g, 1, 1), -19.6);
    }
}

// Only the exact text "Y" counts as ticked: lowercase, a leading blank or a word do not.
TEST(OutilsTableau, CochesEtLignesCochees)
{
    TTableauSaisie g;
    Preparer(g, 3, true);
    EXPECT_FALSE(LireCelluleCoche(&g, 2, 1)); // empty
    for (const char* texte : {"y", "N", " Y", "Oui"}) {
        g.SetCells(2, 1, L(texte));
        EXPECT_FALSE(LireCelluleCoche(&g, 2, 1)) << texte;
    }
    // Ticks in the header and the footer do not count.
    g.SetCells(2, 0, QStringLiteral("Y"));
    g.SetCells(2, g.RowCount() - 1, QStringLiteral("Y"));
    // ExisteLigneCochee looks only at data rows.
    EXPECT_FALSE(ExisteLigneCochee(&g, 2));
    EcrireCelluleCoche(&g, 2, 3, true);
    EXPECT_TRUE(LireCelluleCoche(&g, 2, 3));
    EXPECT_TRUE(ExisteLigneCochee(&g, 2));
    // A hidden row is read all the same.
    g.HideRow(3);
    EXPECT_TRUE(ExisteLigneCochee(&g, 2));
    // Data row 3 is view row 2, because the header row is fixed.
    EXPECT_TRUE(g.isRowHidden(2));
}

TEST(OutilsTableau, IndexControles)
{
    TTableauSaisie g;
    Preparer(g, 2, false);
    // Reading plain text at a negative index gives an empty string instead of throwing.
    EXPECT_EQ(LireCellule(&g, -1, 1), QString());
    EXPECT_EQ(LireCellule(&g, 1, -1), QString());
    // The grid has columns 0 to 3 and rows 0 to 2. Each call here reaches past that range, uses a
    // negative index, or, as InsertRows at 0 does, targets the header row.
    const QList<std::function<void()>> acces = {
        [&] { LireCellule(&g, 4, 1); },
        [&] { LireCellule(&g, 1, 3); },
        [&] { EcrireCellule(&g, 4, 0, QString()); },
        [&] { EcrireCellule(&g, 0, 3, QString()); },
        [&] { EcrireCellule(&g, -1, 1, QString()); },
        [&] { LireCelluleMontant(&g, 1, 3); },
        [&] { EcrireCelluleObjet(&g, 1, 3, std::any(1)); },
        [&] { LireCelluleObjet(&g, 4, 1); },
        [&] { LibererObjetCellule(&g, 1, -1); },
        [&] { LibererObjetsLigne(&g, 3); },
        [&] { g.SetRowEx(9); },
        [&] { g.SetCol(4); },
        [&] { g.AddNode(1, 3); },
        [&] { g.MoveRow(1, 3); },
        [&] { g.InsertRows(0, 1); },
        [&] { g.RemoveRows(2, 2); },
        [&] { g.IsEditable(1, 5); },
        [&] { g.Colonne(4); },
    };
    for (qsizetype i = 0; i < acces.size(); ++i)
        EXPECT_THROW(acces[i](), EErreurIntervalle) << "accès " << i;
    // None of the refused calls changed column 1.
    EXPECT_EQ(TextesColonne(g, 1), (QStringList{QStringLiteral("Titre"), QStringLiteral("L1"), QStringLiteral("L2")}));
}

// Objects are std::any values kept per cell. LireCelluleObjet<T> gives a pointer only when the
// stored type is T, and each Liberer call reports whether it removed anything.
TEST(OutilsTableau, ObjetsDesCellules)
{
    TTableauSaisie g;
    Preparer(g, 3, true);
    // Nothing is attached yet, so freeing the whole grid reports false.
    EXPECT_FALSE(LibererObjetsTableau(&g));
    EXPECT_EQ(LireCelluleObjet(&g, 2, 1), nullptr);
    EcrireCelluleObjet(&g, 2, 1, std::any(QStringLiteral("un")));
    EcrireCelluleObjet(&g, 3, 1, std::any(3.5));
    EcrireCelluleObjet(&g, 0, g.RowCount() - 1, std::any(1));
    g.HideRow(2);
    // Row 2 is hidden before its object is set, and the object still counts when the whole grid is
    // freed.
    EcrireCelluleObjet(&g, 1, 2, std::any(2));
    ASSERT_NE(LireCelluleObjet<QString>(&g, 2, 1), nullptr);
    EXPECT_EQ(*LireCelluleObjet<QString>(&g, 2, 1), QStringLiteral("un"));
    EXPECT_EQ(LireCelluleObjet<int>(&g, 2, 1), nullptr); // another type
    EXPECT_TRUE(LibererObjetCellule(&g, 3, 1));
    EXPECT_FALSE(LibererObjetCellule(&g, 3, 1));
    // Row 1 still holds the string in column 2.
    EXPECT_TRUE(LibererObjetsLigne(&g, 1));
    EXPECT_FALSE(LibererObjetsLigne(&g, 1));
    EXPECT_TRUE(LibererObjetsTableau(&g)); // the hidden row's and the footer's
    EXPECT_FALSE(LibererObjetsTableau(&g));
}

// DefinirNbLignes sets the number of data rows and keeps the header and footer. Growing adds empty
// rows after the last data row, shrinking drops rows from the end, and Vider empties the rows that
// remain.
TEST(OutilsTableau, DefinirNbLignes)
{
    struct Cas
    {
        int Lignes;
        bool Pied;
        int Nombre;
        bool Vider;
        QStringList Attendu; // column 1, every row
    };
    const QString t = QStringLiteral("Titre");
    const QString p = QStringLiteral("Total");
    const QString v;
    const auto l = [](int n) { return QStringLiteral("L%1").arg(n); };
    const QList<Cas> cas = {
        {2, false, 4, false, {t, l(1), l(2), v, v}}, // rows after the last data row, never between
        {2, true, 4, false, {t, l(1), l(2), v, v, p}},
        {0, false, 2, false, {t, v, v}},
        {0, true, 1, false, {t, v, p}},
        {3, false, 0, false, {t}}, // no data row is a shape of its own
        {3, true, 0, false, {t, p}},
        {3, true, 1, false, {t, l(1), p}},
        {3, false, 3, true, {t, v, v, v}},
        {2, true, 3, true, {t, v, v, v, p}},
        {2, true, 2, false, {t, l(1), l(2), p}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Lignes << (c.Pied ? " avec pied -> " : " -> ") << c.Nombre);
        TTableauSaisie g;
        Preparer(g, c.Lignes, c.Pied);
        DefinirNbLignes(&g, c.Nombre, c.Vider);
        EXPECT_EQ(LireNbLignes(&g), c.Nombre);
        EXPECT_EQ(TextesColonne(g, 1), c.Attendu);
        // The model's rowCount equals the number of data rows, header and footer excluded.
        EXPECT_EQ(g.Modele()->rowCount(), c.Nombre);
    }
}

// Moves the current row by an offset and keeps it current. A move that would leave the data rows
// fails and does not mark the grid modified.
TEST(OutilsTableau, DeplacerLigneTableau)
{
    TTableauSaisie g;
    Preparer(g, 3, true);
    EXPECT_FALSE(DeplacerLigneTableau(nullptr, 1, true));
    g.SetRowEx(3);
    EXPECT_FALSE(DeplacerLigneTableau(&g, 1, true)); // the footer is no place for a data row
    EXPECT_FALSE(g.Modified());
    // From row 3, an offset of -2 lands on row 1: L3 goes first and the other rows shift down.
    EXPECT_TRUE(DeplacerLigneTableau(&g, -2, true));
    EXPECT_EQ(TextesColonne(g, 1), (QStringList{QStringLiteral("Titre"), QStringLiteral("L3"), QStringLiteral("L1"),
                                                QStringLiteral("L2"), QStringLiteral("Total")}));
    EXPECT_EQ(g.GetRowEx(), 1);
    EXPECT_TRUE(g.Modified());
    // Column 0 reads 1, 2, 3 after the move, numbering the rows by position.
    EXPECT_EQ(TextesColonne(g, 0).mid(1, 3),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_FALSE(DeplacerLigneTableau(&g, -1, true)); // above the first data row: the header
}

namespace
{
// Six data rows; rows 2 to 4 form a node (its row 2 and two children), column 2 is a check column,
// column 3 cannot be edited on row 4.
class RecopieVersLeBas : public ::testing::Test
{
protected:
    // Ticks every row N, writes amounts 1 to 6 and ticks row 2. It then computes the footer, makes
    // rows 2 to 4 a node and installs the callbacks that record ticks and changed ranges.
    void SetUp() override
    {
        Preparer(FGrille, 6, true);
        TColonneTableau coche;
        coche.Type = TTypeColonne::Coche;
        coche.Editeur = TEditeurCellule::CaseACocher;
        FGrille.DefinirColonne(2, coche);
        TColonneTableau montant;
        montant.Type = TTypeColonne::Montant;
        montant.CalculPied = TCalculPied::Somme;
        FGrille.DefinirColonne(3, montant);
        for (int l = 1; l <= 6; ++l) {
            // These writes come before the callbacks are set.
            EcrireCelluleCoche(&FGrille, 2, l, false);
            EcrireCelluleMontant(&FGrille, 3, l, false, Currency::DepuisUnites(l));
        }
        EcrireCelluleCoche(&FGrille, 2, 2, true);
        // Sums column 3 in the footer: 1+…+6 = 21.
        FGrille.CalcFooter(-1);
        FGrille.AddNode(2, 3);
        FGrille.OnCanEditCell = [](int ligne, int col, bool& editable) { editable = !(ligne == 4 && col == 3); };
        // Each tick change is logged as column,row=state, with the state written as 1 or 0.
        FGrille.OnCheckBoxClick = [this](int col, int ligne, bool etat) {
            FClics << QStringLiteral("%1,%2=%3").arg(col).arg(ligne).arg(etat);
        };
        // Each changed range is logged as column:first row-last row.
        FGrille.OnCellsChanged = [this](const QRect& r) {
            FChangements << QStringLiteral("%1:%2-%3").arg(r.left()).arg(r.top()).arg(r.bottom());
        };
    }

    TTableauSaisie FGrille;
    QStringList FClics;
    QStringList FChangements;
};
} // namespace

// Row 3 lies inside the node over rows 2 to 4, so copying it goes down to row 4, the node's last
// row, and no further; rows 5 and 6 keep N.
TEST_F(RecopieVersLeBas, UneLigneDansUnNoeudVaJusquALaFinDuNoeud)
{
    EcrireCelluleCoche(&FGrille, 2, 3, true);
    FGrille.SelectionnerCellules(2, 3, 3, 3);
    ASSERT_TRUE(RecopierSelectionVersBas(&FGrille));
    // No row was added: the header, six data rows and the footer.
    EXPECT_EQ(TextesColonne(FGrille, 1).size(), 8);
    EXPECT_EQ(TextesColonne(FGrille, 2).mid(1, 6),
              (QStringList{QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("Y"),
                           QStringLiteral("N"), QStringLiteral("N")}));
    EXPECT_EQ(FClics, QStringList{QStringLiteral("2,4=1")});
    // Row 4's amount cannot be edited: it keeps 4,00, and only the tick changed a cell.
    EXPECT_EQ(FGrille.Cells(3, 4), QStringLiteral("4,00"));
    EXPECT_EQ(FChangements, QStringList{QStringLiteral("2:4-4")});
    EXPECT_TRUE(FGrille.Modified());
    // The footer still sums 1 to 6 = 21, since no amount changed.
    EXPECT_EQ(FGrille.Cells(3, 7), FormaterMontant(Currency::DepuisUnites(21)));
}

// Row 1, outside the node, and row 2, the node's own row, both copy down to row 6 and skip the
// non-editable amount of row 4. Only cells whose text differs are reported, grouped into runs of
// rows.
TEST_F(RecopieVersLeBas, UneLigneHorsNoeudOuLaLigneDuNoeudVaJusquALaFin)
{
    struct Cas
    {
        int Ligne;
        QStringList Clics;
        QStringList Changements; ///< only the cells whose text changed, by runs of rows
    };
    // From row 1, only row 2's tick changes, from Y to N. Amounts change on rows 2 and 3 and on
    // rows 5 and 6, while row 4 keeps 4,00.
    const QList<Cas> cas = {
        {1,
         {QStringLiteral("2,2=0")},
         {QStringLiteral("2:2-2"), QStringLiteral("3:2-3"), QStringLiteral("3:5-6")}},
        // The node's own row: to the end of the grid.
        {2,
         {QStringLiteral("2,3=1"), QStringLiteral("2,4=1"), QStringLiteral("2,5=1"), QStringLiteral("2,6=1")},
         {QStringLiteral("2:3-6"), QStringLiteral("3:3-3"), QStringLiteral("3:5-6")}},
    };
    for (const Cas& c : cas) {
        // Rebuilds the grid for each case. The logs are cleared afterwards, because the grid may
        // still carry the previous callbacks while SetUp rewrites its cells.
        SetUp();
        FClics.clear();
        FChangements.clear();
        FGrille.ContractNode(2); // collapsed rows are written all the same
        FGrille.SelectionnerCellules(2, c.Ligne, 3, c.Ligne);
        ASSERT_TRUE(RecopierSelectionVersBas(&FGrille));
        EXPECT_EQ(FClics, c.Clics);
        for (int l = c.Ligne; l <= 6; ++l)
            EXPECT_EQ(FGrille.Cells(3, l), l == 4 ? QStringLiteral("4,00") : QStringLiteral("%1,00").arg(c.Ligne)) << l;
        EXPECT_EQ(FChangements, c.Changements);
        EXPECT_EQ(FGrille.Cells(1, 7), QStringLiteral("Total")); // the footer row is never written
    }
}

// With several rows selected, the first row's values go down to the last selected row, row 3, and
// not to the end of the node or of the grid.
TEST_F(RecopieVersLeBas, PlusieursLignesVontJusquAuBasDeLaSelection)
{
    FGrille.SelectionnerCellules(2, 1, 3, 3);
    ASSERT_TRUE(RecopierSelectionVersBas(&FGrille));
    // Row 3 was already unticked: its tick changed nothing.
    EXPECT_EQ(FClics, QStringList{QStringLiteral("2,2=0")});
    EXPECT_EQ(TextesColonne(FGrille, 3).mid(1, 6),
              (QStringList{QStringLiteral("1,00"), QStringLiteral("1,00"), QStringLiteral("1,00"),
                           QStringLiteral("4,00"), QStringLiteral("5,00"), QStringLiteral("6,00")}));
    // A null grid gives false.
    EXPECT_FALSE(RecopierSelectionVersBas(nullptr));
}

// The combo editor of a ComboListe column has a frame until InitialiserAspectTableau is applied.
// After that it has no frame and still lists both entries. Closing it without a choice keeps the
// cell's text.
TEST(OutilsTableau, AspectDesEditeurs)
{
    TTableauSaisie g;
    Preparer(g, 2, false);
    TColonneTableau combo;
    combo.Editeur = TEditeurCellule::ComboListe;
    combo.Liste = QStringList{QStringLiteral("Repas"), QStringLiteral("Train")};
    g.DefinirColonne(2, combo);
    g.resize(300, 200);
    g.show();
    // Makes the cell current, opens its editor and returns the widget the view placed on the cell.
    const auto editer = [&]() -> QWidget* {
        const QModelIndex index = g.Modele()->IndexCellule(2, 1);
        g.setCurrentIndex(index);
        g.edit(index);
        return g.indexWidget(index);
    };
    auto* avant = qobject_cast<QComboBox*>(editer());
    ASSERT_NE(avant, nullptr);
    EXPECT_TRUE(avant->hasFrame());
    // Closes the open editor before the grid's look is changed, so the next edit creates a new
    // editor.
    g.HideInplaceEdit();
    InitialiserAspectTableau(&g);
    auto* apres = qobject_cast<QComboBox*>(editer());
    ASSERT_NE(apres, nullptr);
    EXPECT_FALSE(apres->hasFrame());
    EXPECT_EQ(apres->count(), 2);
    // Closing a drop-down list where nothing was chosen leaves the cell as it was.
    g.SetCells(2, 1, QStringLiteral("Autre"));
    g.HideInplaceEdit();
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("Autre"));
}
