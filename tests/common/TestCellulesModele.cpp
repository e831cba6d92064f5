/*
 * These tests check the table-model cell helpers. They parse and format dates in a fixed
 * day/month/year form whatever the regional settings, and they sort a date column by that form.
 * They store row indexes in a signed 16-bit range, and each index stays with its row when the row
 * moves. They also cover the modification flag with its notification, and check-box cells.
 * Preparer builds each model with one date column, and TextesColonne reads that column back for
 * comparison.
 */
#include "CellulesModele.h"
#include "Erreurs.h"
#include "Support.h"

#include <gtest/gtest.h>

namespace
{
// Fixed column, header row, `lignes` data rows, no footer, 3 columns (column 2 holds dates).
void Preparer(TModeleTableau& m, int lignes)
{
    m.DefinirStructure(3, 1 + lignes, 1, 1, 0);
    TColonneTableau date;
    date.Type = TTypeColonne::Date;
    date.Editeur = TEditeurCellule::Date;
    // The lambda assigns the whole column description, so column 2 gets the date type and editor
    // and every other field of a default TColonneTableau.
    m.ModifierColonne(2, [&](TColonneTableau& c) { c = date; });
}

QStringList TextesColonne(TModeleTableau& m, int col)
{
    QStringList textes;
    // The loop reads from the first to the last data row, both included. After Preparer(m, 5) it
    // yields the five texts written to rows 1 to 5.
    for (int l = m.PremiereLigne(); l <= m.DerniereLigne(); ++l)
        textes << LireCellule(&m, col, l);
    return textes;
}
} // namespace

TEST(CellulesModele, DatesDeLigne)
{
    struct Cas
    {
        const char* Texte;
        bool Valide;
        const char* Forme; ///< FormaterDateCellule of the date read
    } const cas[] = {
        {"05/09/2010", true, "05/09/2010"},
        {"5/9/2010", true, "05/09/2010"},
        {" 29/02/2012 ", true, "29/02/2012"},
        {"29/02/2011", false, ""},
        {"31/04/2011", false, ""},
        {"05-09-2010", false, ""},
        {"2010/09/05", false, ""},
        {"05/09/10", false, ""},
        {"05/09/2010x", false, ""},
        {"", false, ""},
        {"00/09/2010", false, ""},
        {"05/13/2010", false, ""},
    };
    // The regional form does not matter: a line's date is always "dd/mm/yyyy".
    TParametresRegionaux autres = TParametresRegionaux::Point();
    // The separator and the month-first short format differ from the cell form, to show that
    // parsing ignores them. They stay in force while regionaux is alive.
    autres.SeparateurDate = QLatin1Char('-');
    autres.FormatDateCourte = QStringLiteral("mm-dd-yyyy");
    TRegionauxFixes regionaux(autres);
    for (const Cas& c : cas) {
        // A parse failure must leave this sentinel date as it was, as the else branch checks.
        QDate date(1999, 1, 1);
        EXPECT_EQ(AnalyserDateCellule(QString::fromUtf8(c.Texte), date), c.Valide) << c.Texte;
        if (c.Valide)
            EXPECT_EQ(FormaterDateCellule(date), QString::fromUtf8(c.Forme)) << c.Texte;
        else
            EXPECT_EQ(date, QDate(1999, 1, 1)) << c.Texte; // left as it was
    }
    EXPECT_EQ(FormaterDateCellule(QDate()), QString());
    // The year is padded to four digits: year 812 gives "0812".
    EXPECT_EQ(FormaterDateCellule(QDate(812, 3, 4)), QStringLiteral("04/03/0812"));
}

TEST(CellulesModele, LeTriDesDatesLitLaFormeDesLignes)
{
    // In a month/day regional order, "02/01/2011" is still 2 January: the sort reads the lines' form.
    TParametresRegionaux autres = TParametresRegionaux::Point();
    autres.FormatDateCourte = QStringLiteral("mm/dd/yyyy");
    TRegionauxFixes regionaux(autres);
    TModeleTableau m;
    Preparer(m, 5);
    const QStringList dates = {QStringLiteral("02/01/2011"), QStringLiteral("15/12/2010"), QString(),
                               QStringLiteral("01/02/2011"), QStringLiteral("03/01/2011")};
    for (int i = 0; i < dates.size(); ++i)
        EcrireCellule(&m, 2, i + 1, dates[i]);
    // Read as day/month, the ascending order is the empty cell, then 15/12/2010, 02/01/2011,
    // 03/01/2011 and 01/02/2011. A month/day reading would have put 01/02/2011 (2 January) first.
    m.TrierLignes(2, Qt::AscendingOrder, CocheVraieDefaut);
    EXPECT_EQ(TextesColonne(m, 2), (QStringList{QString(), QStringLiteral("15/12/2010"), QStringLiteral("02/01/2011"),
                                                QStringLiteral("03/01/2011"), QStringLiteral("01/02/2011")}));
}

TEST(CellulesModele, IndexDeLigneEtDrapeauDeModification)
{
    TModeleTableau m;
    Preparer(m, 2);
    EXPECT_EQ(LireIndexLigne(&m, 1), 0);
    // The value 1 and the signed 16-bit bounds all round-trip.
    for (int valeur : {1, -32768, 32767}) {
        EcrireIndexLigne(&m, 1, valeur);
        EXPECT_EQ(LireIndexLigne(&m, 1), valeur);
    }
    // A value one past either bound is written without error, but reading it throws
    // EErreurIntervalle.
    for (int valeur : {32768, -32769}) {
        EcrireIndexLigne(&m, 2, valeur);
        EXPECT_THROW(LireIndexLigne(&m, 2), EErreurIntervalle) << valeur;
    }
    // The index follows its row.
    m.DeplacerLigne(1, 2);
    // Row 1 last held 32767, and after the move that value is read at row 2.
    EXPECT_EQ(LireIndexLigne(&m, 2), 32767);

    int evenements = 0;
    m.SurModification = [&] { ++evenements; };
    EXPECT_FALSE(m.Modifie());
    m.DefinirModifie(true);
    // Setting the flag to true again still notifies, so evenements counts both calls.
    m.DefinirModifie(true);
    EXPECT_TRUE(m.Modifie());
    m.DefinirModifie(false);
    EXPECT_FALSE(m.Modifie());
    EXPECT_EQ(evenements, 2); // each time it is set, not when it is cleared

    // Check cells with the grids' texts, and with others.
    EcrireCelluleCoche(&m, 1, 1, true);
    // With the default check texts, a checked cell holds "Y".
    EXPECT_EQ(LireCellule(&m, 1, 1), QStringLiteral("Y"));
    EXPECT_TRUE(ExisteLigneCochee(&m, 1));
    EcrireCelluleCoche(&m, 1, 1, true, QStringLiteral("oui"), QStringLiteral("non"));
    EXPECT_EQ(LireCellule(&m, 1, 1), QStringLiteral("oui"));
    EXPECT_TRUE(LireCelluleCoche(&m, 1, 1, QStringLiteral("oui")));
    // "oui" is not the default checked text, so this read reports the cell unchecked, and
    // ExisteLigneCochee then finds no checked row.
    EXPECT_FALSE(LireCelluleCoche(&m, 1, 1));
    EXPECT_FALSE(ExisteLigneCochee(&m, 1));
}
