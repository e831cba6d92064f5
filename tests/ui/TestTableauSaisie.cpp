/*
 * Exercises the input grid TTableauSaisie: its row commands, keyboard shortcuts, clipboard,
 * sorting, cell editors, validation, focus exits and accessibility. A gtest fixture rebuilds a
 * small grid for each test or case. Its Preparer fills the rows and installs owner callbacks that
 * log into FJournal and record the last row change, then shows and activates the grid so key and
 * focus events reach it. Several tests loop over a table of cases in the same way: rebuild,
 * select, queue dialog answers in a TReponsesDialogues, run a command or gesture, then compare the
 * visible texts, questions, logged events, current row and modified mark. VerifierCoherence is the
 * shared check that line numbers, the ordinal column and the footer total still agree after each
 * change.
 */
#include "AideFrappeTableau.h"
#include "DelegueTableau.h"
#include "Erreurs.h"
#include "Formatage.h"
#include "Messages.h"
#include "OutilsTableau.h"
#include "TableauSaisie.h"
#include "ValidationSaisie.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A grid shaped like the program's lists: fixed column 0 (row numbers, line number as object),
// header row, texts in column 1, an editable column 2, amounts in column 3 summed in the footer.
// Data rows hold "a", "b", ... with line numbers 1, 2, ... and amounts 1,00, 2,00, ...
// New rows are "N<line number>" with 10,00; a duplicate of "b" is "b+<line number>" with b's amount.
class TableauSaisie : public ::testing::Test
{
protected:
    // Every test starts from the five-row grid. A test or case that needs another size calls
    // Preparer again, which throws away the current grid along with its callbacks.
    void SetUp() override { Preparer(5); }

    void Preparer(int lignes)
    {
        // Assigning a new grid destroys the previous one, so callbacks, counter, selection and
        // modified mark from an earlier case cannot carry into the next.
        FGrille = std::make_unique<TTableauSaisie>();
        TTableauSaisie& g = *FGrille;
        // Four columns and two rows more than the data: row 0 is the header and row RowCount()-1
        // is the footer. Five data rows therefore occupy rows 1 to 5, and the footer is row 6.
        g.DefinirStructure(4, lignes + 2, 1, 1, 1);
        g.SetCells(1, 0, QStringLiteral("Libellé"));
        g.SetCells(2, 0, QStringLiteral("Note"));
        g.SetCells(3, 0, QStringLiteral("Montant"));
        // Only column 3 is an amount column with a summed footer. VerifierCoherence compares that
        // footer with the sum it recomputes from the rows.
        TColonneTableau montant;
        montant.Type = TTypeColonne::Montant;
        montant.CalculPied = TCalculPied::Somme;
        g.DefinirColonne(3, montant);
        for (int i = 0; i < lignes; ++i) {
            // The letter is what VerifierCoherence turns back into the expected line number, so
            // each text must stay paired with the index written just after it.
            g.SetCells(1, i + 1, QString(QChar(u'a' + i)));
            EcrireCelluleMontant(&g, 3, i + 1, false, Currency::DepuisUnites(i + 1));
            EcrireIndexLigne(&g, i + 1, i + 1);
        }
        // Column 0 is numbered 1, 2, ... by row position. VerifierCoherence expects these ordinals
        // to be renumbered after every insertion, deletion or move.
        g.AutoNumberCol(0);
        // The footer starts at the sum of the initial amounts, 15,00 for five rows (1+2+3+4+5).
        g.CalcFooter(-1);
        // New rows draw their numbers from 100 upward, so the first added row is N100 and the next
        // N101. These never collide with the initial line numbers 1 to 5.
        g.CompteurLigne = 100;
        // The default-row handler fills each new row and logs "defaut:<row>". The cases compare
        // these entries to learn where rows were created and in what order.
        g.OnAfficherLigneParDefaut = [this](TTableauSaisie* grille, int ligne) {
            // Reading the next number also advances CompteurLigne, so two new rows in one command
            // get 100 and 101.
            const int n = grille->LireNumeroLigneSuivant();
            grille->SetCells(1, ligne, QStringLiteral("N%1").arg(n));
            grille->SetCells(3, ligne, QStringLiteral("10,00"));
            EcrireIndexLigne(grille, ligne, n);
            FJournal << QStringLiteral("defaut:%1").arg(ligne);
        };
        g.OnDupliquerLigne = [this](TTableauSaisie* grille, int ligne) {
            const int n = grille->LireNumeroLigneSuivant();
            // The source is taken from the row just above, so the cases expect the grid to place a
            // duplicate directly below the copied row. Duplicating row 2 "b" fills row 3 with
            // "b+100" and 2,00.
            grille->SetCells(1, ligne, grille->Cells(1, ligne - 1) + QStringLiteral("+%1").arg(n));
            grille->SetCells(3, ligne, grille->Cells(3, ligne - 1));
            EcrireIndexLigne(grille, ligne, n);
            FJournal << QStringLiteral("dupliquer:%1").arg(ligne);
        };
        g.OnModifierLigne = [this](TTableauSaisie*) { FJournal << QStringLiteral("modifier"); };
        // Only the new row is kept. The command cases compare it with the expected current row
        // when a command succeeds.
        g.OnRowChanged = [this](int, int nouvelle) { FDernierChangement = nouvelle; };
        g.resize(400, 300);
        // The grid is shown and its window made active, so that key events sent to it and focus
        // changes behave as in a running program.
        g.show();
        QApplication::setActiveWindow(&g);
        // Selecting row 1, then clearing the modified mark, the journal and the last row change,
        // leaves only what a test's own actions produce.
        g.SetRowEx(1);
        g.SetModified(false);
        FJournal.clear();
        FDernierChangement = -1;
    }

    /// Five rows whose commands are all reachable with the mouse: rows dragged by their number, titles sorting.
    TTableauSaisie& PreparerCommandesSouris()
    {
        Preparer(5);
        FGrille->DefinirDeplacementLignes(true);
        FGrille->TriParClic = true;
        return *FGrille;
    }

    // Returns the label column of the data rows only, header and footer excluded, top to bottom.
    // Most checks of row order go through it.
    QStringList Lignes() const
    {
        QStringList textes;
        for (int l = FGrille->StartRow(); l <= FGrille->EndRow(); ++l)
            textes << FGrille->Cells(1, l);
        return textes;
    }

    // Every row carries its own line number, the ordinal in column 0, and the footer sums the rows.
    void VerifierCoherence()
    {
        TTableauSaisie& g = *FGrille;
        Currency somme;
        // Walks the data rows, checking each one against the rule of its text and adding its
        // amount for the footer check.
        for (int l = g.StartRow(); l <= g.EndRow(); ++l) {
            const QString texte = g.Cells(1, l);
            // indexOf gives -1 when a character is absent, so the max picks whichever marker the
            // text holds. For "b+100" it is 1 and the number read is 100; for "N101" it is 0 and
            // the number is 101.
            const qsizetype marque = std::max(texte.indexOf(QLatin1Char('N')), texte.indexOf(QLatin1Char('+')));
            // Without a marker, the text is an initial letter and its number is its place in the
            // alphabet: "c" gives 'c'-'a'+1 = 3.
            const int attendu = marque >= 0 ? texte.mid(marque + 1).toInt() : texte[0].unicode() - u'a' + 1;
            EXPECT_EQ(g.LireIndexLigne(l), attendu) << "ligne " << l;
            EXPECT_EQ(g.Cells(0, l), QString::number(l)) << "ligne " << l;
            somme += LireCelluleMontant(&g, 3, l);
        }
        // The footer is compared as formatted text, so a footer not recalculated after a change
        // shows up as a mismatch.
        EXPECT_EQ(g.Cells(3, g.RowCount() - 1), FormaterMontant(somme));
        EXPECT_EQ(g.Cells(1, 0), QStringLiteral("Libellé"));
    }

    std::unique_ptr<TTableauSaisie> FGrille;
    QStringList FJournal;
    int FDernierChangement = -1;
};

// Converts UTF-8 literals, so accented texts compare equal to the grid's strings.
QString L(const char* texte)
{
    return QString::fromUtf8(texte);
}

// One row command to run on a freshly prepared grid, with everything expected after it. Resultat
// is also the expected modified mark: a refused or impossible command must leave the grid
// unmodified, and a successful one must mark it.
struct CasCommande
{
    const char* Nom;
    int NbLignes;
    int Haut; ///< selection top (the current row)
    int Bas;  ///< selection bottom
    std::function<bool(TTableauSaisie&)> Commande;
    // Answers queued for the dialogs, in the order the dialogs appear. Cases that expect no
    // question queue none.
    QList<int> Reponses;
    bool Resultat;
    QStringList LignesAttendues;
    int Cible; ///< current row after the command (-1: unchanged check skipped)
    // Texts of the dialogs shown, compared word for word.
    QStringList Questions;
    // Journal entries from the owner's callbacks, in the order they ran.
    QStringList Evenements;
};

// The exact wording the grid must use: cases compare the recorded dialog texts with these strings.
const QString QuestionAjouter = L("Voulez-vous ajouter une nouvelle ligne ?");
const QString QuestionInserer = L("Voulez-vous insérer une nouvelle ligne ?");
const QString QuestionDupliquer = L("Voulez-vous dupliquer cette ligne ?");
const QString QuestionSupprimerUne = L("Etes-vous sûr de vouloir supprimer cette ligne ?");
const QString QuestionVider = L("Etes-vous sûr de vouloir vider toutes les lignes de ce tableau ?");

// Builds a string list from UTF-8 literals through L.
QStringList S(std::initializer_list<const char*> textes)
{
    QStringList l;
    for (const char* t : textes)
        l << L(t);
    return l;
}
} // namespace

TEST_F(TableauSaisie, CommandesDeLignes)
{
    const QStringList abcde = S({"a", "b", "c", "d", "e"});
    // Across these cases, the second argument of the add, insert and duplicate commands decides
    // whether a question comes: true brings exactly one, false none. A count of 2 creates two
    // rows, each filled by the default-row handler in turn (defaut:4 then defaut:5). Deleting or
    // emptying every row leaves one default row N100, so the grid never ends with zero data rows.
    // Moving the first row up or the last row down returns false and changes nothing.
    const QList<CasCommande> cas = {
        {"ajouter avec question",
         3,
         2,
         2,
         [](TTableauSaisie& g) { return g.AjouterNouvellesLignes(1, true, 1); },
         {IDYES},
         true,
         S({"a", "b", "c", "N100"}),
         4,
         {QuestionAjouter},
         S({"defaut:4", "modifier"})},
        {"ajouter refuse",
         3,
         2,
         2,
         [](TTableauSaisie& g) { return g.AjouterNouvellesLignes(1, true, 1); },
         {IDNO},
         false,
         S({"a", "b", "c"}),
         2,
         {QuestionAjouter},
         {}},
        {"ajouter deux sans question",
         3,
         2,
         2,
         [](TTableauSaisie& g) { return g.AjouterNouvellesLignes(-1, false, 2); },
         {},
         true,
         S({"a", "b", "c", "N100", "N101"}),
         4,
         {},
         S({"defaut:4", "defaut:5", "modifier"})},
        {"insérer à la ligne courante",
         3,
         2,
         2,
         [](TTableauSaisie& g) { return g.InsererNouvellesLignes(1, true, 1, false); },
         {IDYES},
         true,
         S({"a", "N100", "b", "c"}),
         2,
         {QuestionInserer},
         S({"defaut:2", "modifier"})},
        {"insérer après la courante",
         3,
         2,
         2,
         [](TTableauSaisie& g) { return g.InsererNouvellesLignes(1, false, 1, true); },
         {},
         true,
         S({"a", "b", "N100", "c"}),
         3,
         {},
         S({"defaut:3", "modifier"})},
        {"insérer deux en tête",
         3,
         1,
         1,
         [](TTableauSaisie& g) { return g.InsererNouvellesLignes(-1, false, 2, false); },
         {},
         true,
         S({"N100", "N101", "a", "b", "c"}),
         1,
         {},
         S({"defaut:1", "defaut:2", "modifier"})},
        {"insérer annulé",
         3,
         2,
         2,
         [](TTableauSaisie& g) { return g.InsererNouvellesLignes(1, true, 1, false); },
         {IDCANCEL},
         false,
         S({"a", "b", "c"}),
         2,
         {QuestionInserer},
         {}},
        {"dupliquer",
         3,
         2,
         2,
         [](TTableauSaisie& g) { return g.DupliquerLigneCourante(1, true); },
         {IDYES},
         true,
         S({"a", "b", "b+100", "c"}),
         3,
         {QuestionDupliquer},
         S({"dupliquer:3", "modifier"})},
        {"dupliquer la dernière",
         3,
         3,
         3,
         [](TTableauSaisie& g) { return g.DupliquerLigneCourante(-1, false); },
         {},
         true,
         S({"a", "b", "c", "c+100"}),
         4,
         {},
         S({"dupliquer:4", "modifier"})},
        {"dupliquer refusé",
         3,
         2,
         2,
         [](TTableauSaisie& g) { return g.DupliquerLigneCourante(1, true); },
         {IDNO},
         false,
         S({"a", "b", "c"}),
         2,
         {QuestionDupliquer},
         {}},
        {"supprimer une ligne",
         5,
         2,
         2,
         [](TTableauSaisie& g) { return g.SupprimerLignesSelection(); },
         {IDYES},
         true,
         S({"a", "c", "d", "e"}),
         2,
         {QuestionSupprimerUne},
         S({"modifier"})},
        {"supprimer deux lignes",
         5,
         2,
         3,
         [](TTableauSaisie& g) { return g.SupprimerLignesSelection(); },
         {IDYES},
         true,
         S({"a", "d", "e"}),
         2,
         {L("Etes-vous sûr de vouloir supprimer ces 2 lignes ?")},
         S({"modifier"})},
        {"supprimer les deux dernières de six",
         6,
         5,
         6,
         [](TTableauSaisie& g) { return g.SupprimerLignesSelection(); },
         {IDYES},
         true,
         S({"a", "b", "c", "d"}),
         4,
         {L("Etes-vous sûr de vouloir supprimer ces 2 lignes ?")},
         S({"modifier"})},
        {"supprimer toutes les lignes",
         5,
         1,
         5,
         [](TTableauSaisie& g) { return g.SupprimerLignesSelection(); },
         {IDYES},
         true,
         S({"N100"}),
         1,
         {L("Etes-vous sûr de vouloir supprimer ces 5 lignes ?")},
         S({"defaut:1", "modifier"})},
        {"supprimer la seule ligne",
         1,
         1,
         1,
         [](TTableauSaisie& g) { return g.SupprimerLignesSelection(); },
         {IDYES},
         true,
         S({"N100"}),
         1,
         {QuestionSupprimerUne},
         S({"defaut:1", "modifier"})},
        {"supprimer refusé",
         5,
         2,
         3,
         [](TTableauSaisie& g) { return g.SupprimerLignesSelection(); },
         {IDNO},
         false,
         abcde,
         2,
         {L("Etes-vous sûr de vouloir supprimer ces 2 lignes ?")},
         {}},
        {"vider",
         5,
         3,
         3,
         [](TTableauSaisie& g) { return g.ViderLignes(1); },
         {IDYES},
         true,
         S({"N100"}),
         1,
         {QuestionVider},
         S({"defaut:1", "modifier"})},
        {"vider refusé",
         5,
         3,
         3,
         [](TTableauSaisie& g) { return g.ViderLignes(1); },
         {IDCANCEL},
         false,
         abcde,
         3,
         {QuestionVider},
         {}},
        {"monter la première",
         5,
         1,
         1,
         [](TTableauSaisie& g) { return g.DeplacerLigneCourante(-1); },
         {},
         false,
         abcde,
         1,
         {},
         {}},
        {"descendre la dernière",
         5,
         5,
         5,
         [](TTableauSaisie& g) { return g.DeplacerLigneCourante(1); },
         {},
         false,
         abcde,
         5,
         {},
         {}},
        {"descendre",
         5,
         2,
         2,
         [](TTableauSaisie& g) { return g.DeplacerLigneCourante(1); },
         {},
         true,
         S({"a", "c", "b", "d", "e"}),
         3,
         {},
         S({"modifier"})},
        {"monter",
         5,
         4,
         4,
         [](TTableauSaisie& g) { return g.DeplacerLigneCourante(-1); },
         {},
         true,
         S({"a", "b", "d", "c", "e"}),
         3,
         {},
         S({"modifier"})},
    };
    // Each case rebuilds the grid, so cases with different row counts stay independent of one
    // another.
    for (const CasCommande& c : cas) {
        SCOPED_TRACE(c.Nom);
        Preparer(c.NbLignes);
        TTableauSaisie& g = *FGrille;
        // Selects columns 1 to 2 over rows Haut to Bas; the command works on that selection and
        // its top row.
        g.SelectionnerCellules(1, c.Haut, 2, c.Bas);
        // The recorder is created after Preparer, so it sees only the dialogs the command shows.
        // It hands out the queued answers in order.
        TReponsesDialogues reponses;
        for (int r : c.Reponses)
            reponses.AjouterReponse(r);

        EXPECT_EQ(c.Commande(g), c.Resultat);

        EXPECT_EQ(Lignes(), c.LignesAttendues);
        EXPECT_EQ(reponses.TextesMessages(), c.Questions);
        EXPECT_TRUE(reponses.Inattendus().isEmpty());
        EXPECT_EQ(FJournal, c.Evenements);
        EXPECT_EQ(g.GetRowEx(), c.Cible);
        EXPECT_EQ(g.Modified(), c.Resultat);
        EXPECT_EQ(g.RowCount(), c.LignesAttendues.size() + 2); // header and footer kept
        if (c.Resultat) {
            EXPECT_EQ(FDernierChangement, c.Cible); // the row handling ran for the target, even when current
        }
        // Runs for every case, refused ones included, so a partial change left behind by a refused
        // command would also show.
        VerifierCoherence();
    }
}

TEST_F(TableauSaisie, SupprimerSansSelectionAvertit)
{
    // No data rows, so nothing can be selected for deletion.
    Preparer(0);
    TReponsesDialogues reponses;
    EXPECT_FALSE(FGrille->SupprimerLignesSelection());
    // Instead of a question, the grid shows a warning carrying the warning icon and returns false.
    EXPECT_EQ(reponses.TextesMessages(), QStringList{L("Aucune ligne sélectionnée. Vérifiez !")});
    EXPECT_EQ(reponses.Messages()[0].Options & MB_ICONWARNING, MB_ICONWARNING);
}

TEST_F(TableauSaisie, SupprimerToutLibereLesObjetsDeToutesLesLignes)
{
    TTableauSaisie& g = *FGrille;
    // Objects are placed in the header, a data row and the footer, so the release check covers
    // every row, not only the deleted ones.
    g.SetObjects(2, 0, std::any(QStringLiteral("entête")));
    g.SetObjects(2, 3, std::any(QStringLiteral("ligne")));
    g.SetObjects(2, g.RowCount() - 1, std::any(QStringLiteral("pied")));
    // Without the default-row handler, row 1 left after deleting everything gets no line number;
    // the final check relies on this.
    g.OnAfficherLigneParDefaut = nullptr;
    // Selects all five data rows before deleting.
    g.SelectionnerCellules(1, 1, 1, 5);
    TReponsesDialogues reponses;
    reponses.AjouterReponse(IDYES);
    ASSERT_TRUE(g.SupprimerLignesSelection());
    EXPECT_FALSE(LibererObjetsTableau(&g)); // nothing left anywhere, the kept row's number included
    EXPECT_EQ(g.LireIndexLigne(1), 0);
}

TEST_F(TableauSaisie, LesDonneesDeLigneSuiventLeGlisserEtLeTri)
{
    TTableauSaisie& g = *FGrille;
    g.DefinirDeplacementLignes(true);
    // Each row's object is its label in capitals, so after a drag or a sort the object can be
    // checked against the label of the row it ended on.
    for (int l = 1; l <= 5; ++l)
        g.SetObjects(2, l, std::any(g.Cells(1, l).toUpper()));
    // The user drags the row of "b" (second section) to the fourth place.
    g.verticalHeader()->moveSection(1, 3);
    EXPECT_EQ(Lignes(), S({"a", "c", "d", "b", "e"}));
    EXPECT_EQ(g.verticalHeader()->visualIndex(1), 1); // the header itself is back in order
    // The current row follows the moved row to its new place.
    EXPECT_EQ(g.GetRowEx(), 4);
    EXPECT_TRUE(g.Modified());
    EXPECT_EQ(FJournal, S({"modifier"}));
    VerifierCoherence();

    // A click on the amounts' title sorts them descending the second time.
    g.TriParClic = true;
    QList<int> clics;
    g.OnClickSort = [&](int col) { clics << col; };
    // After the drag, the rows are a, c, d, b, e with amounts 1, 3, 4, 2, 5. Giving row 2 ("c") 1
    // 250,00 makes a descending sort give c, e, d, b, a.
    g.SetCells(3, 2, QStringLiteral("1 250,00"));
    // Header section 2 is reported to OnClickSort as grid column 3, for both clicks. The header's
    // sections are counted without the fixed column 0.
    emit g.horizontalHeader()->sectionClicked(2);
    emit g.horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(clics, (QList<int>{3, 3}));
    EXPECT_EQ(Lignes(), S({"c", "e", "d", "b", "a"}));
    // The objects moved with their rows through the sort.
    for (int l = 1; l <= 5; ++l)
        EXPECT_EQ(*LireCelluleObjet<QString>(&g, 2, l), g.Cells(1, l).toUpper());
    // The amount written above changed the total, so the footer is recalculated before the
    // coherence check.
    g.CalcFooter(-1);
    VerifierCoherence();

    // The owner may refuse the sort.
    g.OnCanSort = [](int, bool& trier) { trier = false; };
    // Section 0 is the label column. With OnCanSort refusing, the order stays as the last sort
    // left it.
    emit g.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(Lignes(), S({"c", "e", "d", "b", "a"}));
}

// A row dragged by its number with the mouse is moved; rows that the owner keeps as they are (a locked
// month) change by no gesture of the mouse or the keys and no command: no row moved, no cell written, no
// event, no question, not even the row's header moved under the mouse.
TEST_F(TableauSaisie, LeGlisserALaSourisDeplaceLaLigne)
{
    TTableauSaisie& g = *FGrille;
    g.DefinirDeplacementLignes(true);
    // Drags row 4 ("d") onto row 1. "d" lands first, the rows above it shift down, and the current
    // row follows it to row 1.
    GlisserEnteteLigne(&g, 4, 1);
    EXPECT_EQ(Lignes(), S({"d", "a", "b", "c", "e"}));
    EXPECT_EQ(g.GetRowEx(), 1);
    EXPECT_TRUE(g.Modified());
    EXPECT_EQ(FJournal, S({"modifier"}));
    VerifierCoherence();
}

TEST_F(TableauSaisie, DesLignesQuiNePeuventChangerNeChangentParAucunGeste)
{
    // Sends a key press straight to the grid, as a user typing while the grid has focus.
    const auto touche = [](TTableauSaisie& g, int code, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
        QKeyEvent appui(QEvent::KeyPress, code, modificateurs);
        QApplication::sendEvent(&g, &appui);
    };
    const struct
    {
        const char* Nom;
        std::function<void(TTableauSaisie&)> Geste;
    } cas[] = {
        {"glisser la ligne 4 sur la ligne 1", [](TTableauSaisie& g) { GlisserEnteteLigne(&g, 4, 1); }},
        {"Ctrl+V",
         [&](TTableauSaisie& g) {
             // Two clipboard rows of three cells each, pasted over rows 1 and 2 starting at column
             // 1.
             QGuiApplication::clipboard()->setText(QStringLiteral("z\tz\t9,00\nz\tz\t9,00\n"));
             g.SelectionnerCellules(1, 1, 3, 2);
             touche(g, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Ctrl+X",
         [&](TTableauSaisie& g) {
             g.SelectionnerCellules(1, 2, 3, 3);
             touche(g, Qt::Key_X, Qt::ControlModifier);
         }},
        {"Suppr", [&](TTableauSaisie& g) { touche(g, Qt::Key_Delete); }},
        {"Inser", [&](TTableauSaisie& g) { touche(g, Qt::Key_Insert); }},
        {"Ctrl+Bas", [&](TTableauSaisie& g) { touche(g, Qt::Key_Down, Qt::ControlModifier); }},
        {"Maj+Bas sur la dernière",
         [&](TTableauSaisie& g) {
             // On the last row, Shift+Down would otherwise ask to add a row.
             g.SetRowEx(g.EndRow());
             touche(g, Qt::Key_Down, Qt::ShiftModifier);
         }},
        {"clic sur un titre",
         [](TTableauSaisie& g) {
             QHeaderView* titres = g.horizontalHeader();
             // Clicks in the middle of header section 2, which sorts column 3 when rows can
             // change.
             QTest::mouseClick(titres->viewport(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(titres->sectionViewportPosition(2) + 5, titres->height() / 2));
         }},
        {"recopier vers le bas",
         [](TTableauSaisie& g) {
             g.SelectionnerCellules(1, 1, 3, 3);
             EXPECT_FALSE(RecopierSelectionVersBas(&g));
         }},
        {"déplacer par l'outil", [](TTableauSaisie& g) { EXPECT_FALSE(DeplacerLigneTableau(&g, 1, true)); }},
        {"déplacer", [](TTableauSaisie& g) { EXPECT_FALSE(g.DeplacerLigneCourante(1)); }},
        {"MoveRow", [](TTableauSaisie& g) { EXPECT_FALSE(g.MoveRow(1, 3)); }},
        {"vider", [](TTableauSaisie& g) { EXPECT_FALSE(g.ViderLignes(1)); }},
        {"ajouter", [](TTableauSaisie& g) { EXPECT_FALSE(g.AjouterNouvellesLignes(1, true, 1)); }},
        {"insérer", [](TTableauSaisie& g) { EXPECT_FALSE(g.InsererNouvellesLignes(1, true, 1, false)); }},
        {"dupliquer", [](TTableauSaisie& g) { EXPECT_FALSE(g.DupliquerLigneCourante(1, true)); }},
        {"supprimer", [](TTableauSaisie& g) { EXPECT_FALSE(g.SupprimerLignesSelection()); }},
    };
    // Each gesture runs on a fresh grid with dragging and sort-by-click enabled, so any gesture
    // that ignored the lock would have a visible effect.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TTableauSaisie& g = PreparerCommandesSouris();
        // A note in row 2 gives the cut over rows 2 and 3 a non-empty cell to clear, so a cut that
        // went through would show. It is written before the snapshot and the event hooks, so it is
        // not counted.
        g.SetCells(2, 2, QStringLiteral("note"));
        // OnLignesModifiables answering false is the owner locking every row.
        g.OnLignesModifiables = [](bool& modifiables) { modifiables = false; };
        QStringList evenements;
        g.OnCellsChanged = [&](const QRect& r) {
            evenements << QStringLiteral("cellules %1,%2").arg(r.left()).arg(r.top());
        };
        g.OnPasteCells = [&](const QList<TTexteCellule>&) { evenements << QStringLiteral("collage"); };
        g.OnClickSort = [&](int) { evenements << QStringLiteral("tri"); };
        g.OnGridModified = [&] { evenements << QStringLiteral("modifié"); };
        // Snapshots every cell of every row, header and footer included, with each row's line
        // number after '#', so a write anywhere makes the snapshot differ.
        const auto cellules = [&g] {
            QStringList textes;
            for (int l = 0; l < g.RowCount(); ++l) {
                QStringList ligne;
                for (int col = 0; col < g.ColCount(); ++col)
                    ligne << g.Cells(col, l);
                textes << ligne.join(QLatin1Char('|')) + QStringLiteral("#%1").arg(g.LireIndexLigne(l));
            }
            return textes;
        };
        const QStringList avant = cellules();
        // Created after the setup, the recorder sees only the dialogs shown by the gesture.
        TReponsesDialogues reponses;

        c.Geste(g);

        EXPECT_EQ(cellules(), avant);
        EXPECT_FALSE(g.Modified());
        EXPECT_TRUE(evenements.isEmpty()) << evenements.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(FJournal.isEmpty()) << FJournal.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(reponses.Messages().isEmpty()) << reponses.TextesMessages().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(reponses.Inattendus().isEmpty());
        // Every vertical header section must still sit at its own visual index.
        for (int s = 0; s < g.verticalHeader()->count(); ++s)
            EXPECT_EQ(g.verticalHeader()->visualIndex(s), s);
        EXPECT_FALSE(g.horizontalHeader()->isSortIndicatorShown());
    }
    // Leaves no clipboard text behind for later tests, where Ctrl+V or Shift+Insert would paste
    // it.
    QGuiApplication::clipboard()->clear();
}

// A paste, a cut or a fill-down that changes no cell (each refused, not editable, or already holding its
// text) reports nothing: no owner's event, no modified mark, no footer written. One that changes some cells
// reports those alone, never a refused cell between them.
TEST_F(TableauSaisie, SeulesLesCellulesChangeesSontSignalees)
{
    // Sends a Ctrl-modified key press to the grid.
    const auto ctrl = [](TTableauSaisie& g, int code) {
        QKeyEvent appui(QEvent::KeyPress, code, Qt::ControlModifier);
        QApplication::sendEvent(&g, &appui);
    };
    // The owner refuses every pasted or filled-down text.
    const auto refuserTout = [](TTableauSaisie& g) {
        g.OnPasteCell = [](int, int, QString&, bool& accepte) { accepte = false; };
    };
    // No cell can be edited.
    const auto rienEditable = [](TTableauSaisie& g) { g.OnCanEditCell = [](int, int, bool& e) { e = false; }; };
    const auto collerLigne = [&](TTableauSaisie& g) {
        // One clipboard row, pasted over row 2, columns 1 to 3.
        QGuiApplication::clipboard()->setText(QStringLiteral("z\tz\t9,00\n"));
        g.SelectionnerCellules(1, 2, 3, 2);
        ctrl(g, Qt::Key_V);
    };
    const struct
    {
        const char* Nom;
        std::function<void(TTableauSaisie&)> Preparation;
        std::function<void(TTableauSaisie&)> Geste;
    } cas[] = {
        {"collage refusé partout", refuserTout, collerLigne},
        {"collage sur des cellules fermées", rienEditable, collerLigne},
        {"une ligne collée sur elle-même", nullptr,
         [&](TTableauSaisie& g) {
             // Copies rows 2 and 3 and pastes them onto the same cells, so every target already
             // holds its text.
             g.SelectionnerCellules(1, 2, 3, 3);
             ctrl(g, Qt::Key_C);
             ctrl(g, Qt::Key_V);
         }},
        {"coupe de cellules fermées", rienEditable,
         [&](TTableauSaisie& g) {
             // Nothing is editable, so the cut may copy the cells but must clear none of them.
             g.SelectionnerCellules(1, 2, 3, 3);
             ctrl(g, Qt::Key_X);
         }},
        {"coupe de cellules vides", nullptr,
         [&](TTableauSaisie& g) {
             // The notes of all five rows are empty after Preparer, so cutting them clears
             // nothing.
             g.SelectionnerCellules(2, 1, 2, 5);
             ctrl(g, Qt::Key_X);
         }},
        {"recopie de ce que les cellules ont déjà", nullptr,
         [](TTableauSaisie& g) {
             // Filling down empty notes onto empty notes writes nothing new, and the command
             // returns false.
             g.SelectionnerCellules(2, 1, 2, 5);
             EXPECT_FALSE(RecopierSelectionVersBas(&g));
         }},
        {"recopie refusée partout", refuserTout,
         [](TTableauSaisie& g) {
             // Every offered cell is refused, so the fill-down returns false.
             g.SelectionnerCellules(1, 1, 3, 5);
             EXPECT_FALSE(RecopierSelectionVersBas(&g));
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Each case starts from a fresh grid, so the footer marker and the callbacks belong to
        // that case alone.
        Preparer(5);
        TTableauSaisie& g = *FGrille;
        if (c.Preparation)
            c.Preparation(g);
        // A footer that no recalculation has written since: any would show.
        const int pied = g.RowCount() - 1;
        g.SetCells(3, pied, QStringLiteral("pied"));
        QStringList evenements;
        g.OnCellsChanged = [&](const QRect&) { evenements << QStringLiteral("cellules"); };
        g.OnPasteCells = [&](const QList<TTexteCellule>&) { evenements << QStringLiteral("collage"); };
        g.OnGridModified = [&] { evenements << QStringLiteral("modifié"); };
        const QStringList avant = Lignes();

        c.Geste(g);

        EXPECT_EQ(Lignes(), avant);
        EXPECT_FALSE(g.Modified());
        EXPECT_TRUE(evenements.isEmpty()) << evenements.join(QLatin1Char(' ')).toStdString();
        // The footer keeps the marker text: no recalculation ran.
        EXPECT_EQ(g.Cells(3, pied), QStringLiteral("pied"));
    }

    // Two rows pasted where row 2's amount is refused: the owner hears the notes of rows 2 and 3 and row 3's
    // amount, never row 2's amount, which keeps its text.
    Preparer(5);
    TTableauSaisie& g = *FGrille;
    // Amounts are accepted only when ReformaterMontant can reformat them, and it rewrites the text
    // too, as "7" stored as 7,00 shows. Other columns are accepted unchanged.
    g.OnPasteCell = [](int col, int, QString& valeur, bool& accepte) {
        if (col == 3)
            accepte = ReformaterMontant(valeur);
    };
    QList<QRect> changements;
    QList<int> collees;
    g.OnCellsChanged = [&](const QRect& r) { changements << r; };
    g.OnPasteCells = [&](const QList<TTexteCellule>& cellules) { collees << int(cellules.size()); };
    // Clipboard rows "x abc" and "y 7", pasted from cell (2,2), target the notes and amounts of
    // rows 2 and 3.
    QGuiApplication::clipboard()->setText(QStringLiteral("x\tabc\ny\t7\n"));
    g.SelectionnerCellules(2, 2, 2, 2);
    ctrl(g, Qt::Key_V);
    EXPECT_EQ(g.Cells(3, 2), QStringLiteral("2,00"));
    EXPECT_EQ(g.Cells(3, 3), QStringLiteral("7,00"));
    // QRect takes column, row, width, height. The first rectangle covers both notes; the second
    // covers only row 3's amount, leaving out the refused cell between them.
    EXPECT_EQ(changements, (QList<QRect>{QRect(2, 2, 1, 2), QRect(3, 3, 1, 1)}));
    // A single OnPasteCells call, listing the three accepted cells.
    EXPECT_EQ(collees, QList<int>{3});
    EXPECT_TRUE(g.Modified());
    VerifierCoherence();
    // Shift+Insert pastes too: the next tests start with nothing to paste.
    QGuiApplication::clipboard()->clear();
}

TEST_F(TableauSaisie, TriDesTypesDeColonnes)
{
    struct Cas
    {
        TTypeColonne Type;
        QStringList Valeurs;
        QStringList Attendu; // column 1 after an ascending sort on column 2
    };
    // The value lists fill rows a to e in order. Texts sort as abc, ete, été, Été, Zèbre, so the
    // order is not by code unit, where "Zèbre" would come first. Integers sort as -4, then the
    // empty and non-numeric texts in row order, then 30, then "1 200" read with its space. Dates
    // are read day first: empty, 15/12/2010, 02/01/2011, 03/01/2011, 01/02/2011. Checkboxes put N
    // and empty together in row order, then Y.
    const QList<Cas> cas = {
        {TTypeColonne::Texte, S({"été", "Zèbre", "abc", "Été", "ete"}), S({"c", "e", "a", "d", "b"})},
        {TTypeColonne::Entier, S({"1 200", "30", "", "-4", "abc"}), S({"d", "c", "e", "b", "a"})},
        {TTypeColonne::Date, S({"02/01/2011", "15/12/2010", "", "01/02/2011", "03/01/2011"}),
         S({"c", "b", "a", "e", "d"})},
        {TTypeColonne::Coche, S({"Y", "N", "Y", "", "N"}), S({"b", "d", "e", "a", "c"})},
    };
    for (const Cas& c : cas) {
        Preparer(5);
        TTableauSaisie& g = *FGrille;
        // Only column 2's type changes, and the fresh grid from Preparer resets it for the next
        // case.
        g.DefinirTypeColonne(2, c.Type);
        for (int l = 1; l <= 5; ++l)
            g.SetCells(2, l, c.Valeurs[l - 1]);
        g.TrierColonne(2, Qt::AscendingOrder);
        EXPECT_EQ(Lignes(), c.Attendu) << int(c.Type);
    }
}

TEST_F(TableauSaisie, Touches)
{
    // One key pressed on a three-row grid with row Ligne current. The case gives the dialogs
    // expected, the rows afterward and the row left current. Edition sends the key to an open
    // editor instead of to the grid.
    struct Cas
    {
        const char* Nom;
        int Ligne;
        int Touche;
        Qt::KeyboardModifiers Modificateurs;
        bool Raccourcis;
        QList<int> Reponses;
        QStringList Questions;
        QStringList LignesAttendues;
        int Courante;
        bool Edition = false;
    };
    const QStringList abc = S({"a", "b", "c"});
    // Ctrl+Up and Ctrl+Down move the current row. Insert asks, then inserts at the current row.
    // Shift+Insert pastes, so with an empty clipboard it changes nothing. Delete asks to delete.
    // Shift+Down moves the cursor, except on the last row, where it asks to add a row. With
    // RaccourcisClavier off, Ctrl+Up only moves the cursor and the other keys leave the rows
    // alone.
    const QList<Cas> cas = {
        {"Ctrl+Haut", 2, Qt::Key_Up, Qt::ControlModifier, true, {}, {}, S({"b", "a", "c"}), 1},
        {"Ctrl+Bas", 2, Qt::Key_Down, Qt::ControlModifier, true, {}, {}, S({"a", "c", "b"}), 3},
        {"Inser", 2, Qt::Key_Insert, Qt::NoModifier, true, {IDYES}, {QuestionInserer}, S({"a", "N100", "b", "c"}), 2},
        {"Maj+Inser", 2, Qt::Key_Insert, Qt::ShiftModifier, true, {}, {}, abc, 2},
        {"Suppr", 2, Qt::Key_Delete, Qt::NoModifier, true, {IDYES}, {QuestionSupprimerUne}, S({"a", "c"}), 2},
        {"Maj+Bas au milieu", 2, Qt::Key_Down, Qt::ShiftModifier, true, {}, {}, abc, 3},
        {"Maj+Bas sur la dernière",
         3,
         Qt::Key_Down,
         Qt::ShiftModifier,
         true,
         {IDYES},
         {QuestionAjouter},
         S({"a", "b", "c", "N100"}),
         4},
        {"Maj+Bas refusé", 3, Qt::Key_Down, Qt::ShiftModifier, true, {IDNO}, {QuestionAjouter}, abc, 3},
        {"Ctrl+Haut sans raccourcis", 2, Qt::Key_Up, Qt::ControlModifier, false, {}, {}, abc, 1},
        {"Suppr sans raccourcis", 2, Qt::Key_Delete, Qt::NoModifier, false, {}, {}, abc, 2},
        {"Maj+Bas sans raccourcis", 3, Qt::Key_Down, Qt::ShiftModifier, false, {}, {}, abc, 3},
        // While a cell is edited, the editor keeps Insert and Delete.
        {"Inser en édition", 2, Qt::Key_Insert, Qt::NoModifier, true, {}, {}, abc, 2, true},
        {"Suppr en édition", 2, Qt::Key_Delete, Qt::NoModifier, true, {}, {}, abc, 2, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Preparer(3);
        TTableauSaisie& g = *FGrille;
        g.RaccourcisClavier = c.Raccourcis;
        g.SelectionnerCellules(1, c.Ligne, 1, c.Ligne);
        TReponsesDialogues reponses;
        for (int r : c.Reponses)
            reponses.AjouterReponse(r);
        QWidget* cible = &g;
        // In the editing cases, the key goes to the editor widget, which must keep it away from
        // the grid's row commands.
        if (c.Edition) {
            g.edit(g.currentIndex());
            cible = g.indexWidget(g.currentIndex());
            ASSERT_NE(cible, nullptr);
        }
        QKeyEvent touche(QEvent::KeyPress, c.Touche, c.Modificateurs);
        QApplication::sendEvent(cible, &touche);
        EXPECT_EQ(reponses.TextesMessages(), c.Questions);
        EXPECT_EQ(Lignes(), c.LignesAttendues);
        EXPECT_EQ(g.GetRowEx(), c.Courante);
        VerifierCoherence();
    }
}

TEST_F(TableauSaisie, LeGestionnaireDeTouchesDuProprietairePasseAvant)
{
    TTableauSaisie& g = *FGrille;
    QList<int> touches;
    // The owner's handler sees every key first; returning true stops the grid from handling that
    // key.
    g.OnKeyDown = [&](QKeyEvent* e) {
        touches << e->key();
        return e->key() == Qt::Key_Insert; // consumed: the grid does nothing more
    };
    TReponsesDialogues reponses;
    QKeyEvent inser(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(&g, &inser);
    QKeyEvent bas(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&g, &bas);
    EXPECT_EQ(touches, (QList<int>{Qt::Key_Insert, Qt::Key_Down}));
    EXPECT_TRUE(reponses.Messages().isEmpty());
    EXPECT_EQ(g.GetRowEx(), 2); // Down still moved the cursor
}

TEST_F(TableauSaisie, EditionValideeParLaValidationEnCours)
{
    TTableauSaisie& g = *FGrille;
    QStringList ordre;
    // Records the order of calls, refuses the text "refus", and stores accepted text in capitals.
    g.OnCellValidate = [&](int col, int ligne, QString& valeur, bool& valide) {
        ordre << QStringLiteral("valider %1,%2").arg(col).arg(ligne);
        valide = valeur != QStringLiteral("refus");
        valeur = valeur.toUpper();
    };
    g.OnCellsChanged = [&](const QRect& r) { ordre << QStringLiteral("change %1,%2").arg(r.left()).arg(r.top()); };
    // SurSortieSaisie registers what runs when input leaves the grid. This handler logs the cell
    // as stored at that moment.
    SurSortieSaisie(&g, [&] { ordre << QStringLiteral("sortie ") + g.Cells(2, 2); });
    const QModelIndex index = g.Modele()->IndexCellule(2, 2);
    g.setCurrentIndex(index);
    g.edit(index);
    ASSERT_TRUE(g.EditorMode());
    // The default editor for this column is a line edit.
    auto* editeur = qobject_cast<QLineEdit*>(g.indexWidget(index));
    ASSERT_NE(editeur, nullptr);
    editeur->setText(QStringLiteral("note"));
    editeur->setFocus();
    // The question of a totals refresh commits first: the cell is stored, then the exit handler runs.
    TReponsesDialogues reponses;
    reponses.AjouterReponse(IDYES);
    AfficherQuestion(QStringLiteral("Voulez-vous continuer ?"), true);
    EXPECT_EQ(ordre, S({"valider 2,2", "change 2,2", "sortie NOTE"}));
    EXPECT_FALSE(g.EditorMode());
    EXPECT_TRUE(g.Modified());

    // A refused value keeps the editor open with the grid's notice; a row command posts it first and stops
    // there: the notice again, no question, the text still in its editor.
    const QString refus = L("La valeur saisie n'est pas valide. Vérifiez !");
    ordre.clear();
    g.edit(index);
    editeur = qobject_cast<QLineEdit*>(g.indexWidget(index));
    ASSERT_NE(editeur, nullptr);
    editeur->setText(QStringLiteral("refus"));
    // Validates the editor's text directly. A refusal shows the notice and leaves the editor open.
    ValiderSaisieControle(editeur, true);
    EXPECT_TRUE(g.EditorMode());
    EXPECT_EQ(reponses.TextesMessages().last(), refus);
    reponses.Vider();
    ordre.clear();
    const int fin = g.EndRow();
    // A command issued while the editor holds a refused text first tries to post that text. When
    // posting fails, the command returns false and adds no row.
    EXPECT_FALSE(g.AjouterNouvellesLignes(1, true, 1));
    EXPECT_EQ(reponses.TextesMessages(), QStringList{refus});
    ASSERT_TRUE(g.EditorMode());
    EXPECT_EQ(editeur->text(), QStringLiteral("refus"));
    // The cell still holds the last accepted text.
    EXPECT_EQ(g.Cells(2, 2), QStringLiteral("NOTE"));
    EXPECT_EQ(g.EndRow(), fin);
    // Corrected, it is posted, then the question comes.
    editeur->setText(QStringLiteral("note2"));
    reponses.AjouterReponse(IDNO);
    ordre.clear();
    // This time the text is posted, but the add question is answered No, so the command still
    // returns false.
    EXPECT_FALSE(g.AjouterNouvellesLignes(1, true, 1));
    EXPECT_FALSE(g.EditorMode());
    EXPECT_EQ(g.Cells(2, 2), QStringLiteral("NOTE2"));
    EXPECT_EQ(ordre, S({"valider 2,2", "change 2,2"})); // the question itself committed nothing: no exit handler
    ASSERT_TRUE(g.hasFocus());
    FGrille.reset(); // destroyed with the focus, the grid is not left: its exit handler does not run
    EXPECT_EQ(ordre, S({"valider 2,2", "change 2,2"}));
}

// Every command of the grid on its rows and cells, called by a window's button or reached with the mouse (a
// title, a row's header), while the open editor holds a refused text: the text is posted first, the notice
// shows once, and the command stops there: no question, the rows as they were, the text in its editor.
TEST_F(TableauSaisie, UnTexteRefuseArreteLesCommandes)
{
    const QString refus = L("La valeur saisie n'est pas valide. Vérifiez !");
    const struct
    {
        const char* Nom;
        std::function<bool(TTableauSaisie&)> Commande; ///< false when it reports nothing done
    } cas[] = {
        {"vider", [](TTableauSaisie& g) { return g.ViderLignes(1); }},
        {"ajouter", [](TTableauSaisie& g) { return g.AjouterNouvellesLignes(1, true, 1); }},
        {"insérer", [](TTableauSaisie& g) { return g.InsererNouvellesLignes(1, true, 1, false); }},
        {"dupliquer", [](TTableauSaisie& g) { return g.DupliquerLigneCourante(1, true); }},
        {"supprimer", [](TTableauSaisie& g) { return g.SupprimerLignesSelection(); }},
        {"déplacer", [](TTableauSaisie& g) { return g.DeplacerLigneCourante(1); }},
        {"déplacer par l'outil", [](TTableauSaisie& g) { return DeplacerLigneTableau(&g, -1, true); }},
        {"recopier vers le bas", [](TTableauSaisie& g) { return RecopierSelectionVersBas(&g); }},
        {"couper",
         [](TTableauSaisie& g) {
             g.CouperSelection();
             return false;
         }},
        {"coller",
         [](TTableauSaisie& g) {
             QGuiApplication::clipboard()->setText(QStringLiteral("z\tz\tz\n"));
             g.CollerSelection();
             return false;
         }},
        {"glisser la ligne",
         [](TTableauSaisie& g) {
             g.verticalHeader()->moveSection(1, 2);
             return false;
         }},
        {"clic sur un titre",
         [](TTableauSaisie& g) {
             QHeaderView* titres = g.horizontalHeader();
             QTest::mouseClick(titres->viewport(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(titres->sectionViewportPosition(0) + 5, titres->height() / 2));
             return false;
         }},
    };
    // Each command runs on a fresh grid with the editor open on cell (2,2) holding a refused text;
    // none may get past that text.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TTableauSaisie& g = PreparerCommandesSouris();
        g.OnCellValidate = [](int, int, QString& valeur, bool& valide) { valide = valeur != QStringLiteral("refus"); };
        const auto cellules = [&g] {
            QStringList textes;
            for (int l = g.StartRow(); l <= g.EndRow(); ++l)
                textes << QStringList{g.Cells(1, l), g.Cells(2, l), g.Cells(3, l)}.join(QLatin1Char('|'));
            return textes;
        };
        const QStringList avant = cellules();
        const QModelIndex index = g.Modele()->IndexCellule(2, 2);
        g.setCurrentIndex(index);
        g.edit(index);
        // QPointer becomes null if the editor is destroyed, so the checks below report a closed
        // editor instead of reading a dangling pointer.
        QPointer<QLineEdit> editeur = qobject_cast<QLineEdit*>(g.indexWidget(index));
        ASSERT_NE(editeur, nullptr);
        // Focus goes to the editor before its text is set, as when the user types in it.
        editeur->setFocus();
        editeur->setText(QStringLiteral("refus"));
        TReponsesDialogues reponses;

        EXPECT_FALSE(c.Commande(g));

        EXPECT_EQ(reponses.TextesMessages(), QStringList{refus});
        EXPECT_TRUE(reponses.Inattendus().isEmpty());
        EXPECT_TRUE(g.EditorMode());
        // The current cell stays on the edited cell.
        EXPECT_EQ(g.currentIndex(), index);
        EXPECT_EQ(g.indexWidget(index), editeur.data());
        EXPECT_EQ(editeur ? editeur->text() : QString(), QStringLiteral("refus"));
        EXPECT_EQ(cellules(), avant);
        EXPECT_FALSE(g.Modified());
        EXPECT_TRUE(FJournal.isEmpty()) << FJournal.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(TableauSaisie, CasesACocherEtEditabilite)
{
    TTableauSaisie& g = *FGrille;
    // Column 2 becomes a checkbox column, and every row starts unchecked.
    TColonneTableau coche;
    coche.Type = TTypeColonne::Coche;
    coche.Editeur = TEditeurCellule::CaseACocher;
    g.DefinirColonne(2, coche);
    for (int l = 1; l <= 5; ++l)
        EcrireCelluleCoche(&g, 2, l, false);
    QList<QPair<int, bool>> clics;
    g.OnCheckBoxClick = [&](int, int ligne, bool etat) { clics << qMakePair(ligne, etat); };
    // Row 4 cannot be edited.
    g.OnCanEditCell = [](int ligne, int, bool& editable) { editable = ligne != 4; };
    // Space is pressed on rows 2, 4 and 2. Row 2 is checked, then unchecked again, while row 4
    // ignores the key, giving the two clicks expected.
    for (int ligne : {2, 4, 2}) {
        const QModelIndex index = g.Modele()->IndexCellule(2, ligne);
        g.setCurrentIndex(index);
        QKeyEvent espace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QApplication::sendEvent(&g, &espace);
    }
    EXPECT_EQ(clics, (QList<QPair<int, bool>>{{2, true}, {2, false}}));
    // Row 4 still holds "N", the text written for an unchecked box.
    EXPECT_EQ(g.Cells(2, 4), QStringLiteral("N"));
    EXPECT_TRUE(g.Modified());
    // Assistive tools read "Non" for the unchecked box, and the locked cell is not offered as
    // checkable.
    EXPECT_EQ(g.Modele()->data(g.Modele()->IndexCellule(2, 4), Qt::AccessibleTextRole).toString(),
              QStringLiteral("Non"));
    EXPECT_FALSE(g.Modele()->flags(g.Modele()->IndexCellule(2, 4)) & Qt::ItemIsUserCheckable);
}

TEST_F(TableauSaisie, IndexDeLigneEtCompteur)
{
    TTableauSaisie& g = *FGrille;
    // LireNumeroLigneSuivant returns the counter, then increments it.
    g.CompteurLigne = 7;
    EXPECT_EQ(g.LireNumeroLigneSuivant(), 7);
    EXPECT_EQ(g.CompteurLigne, 8);
    // Line numbers round-trip over the whole signed 16-bit range, both bounds included.
    for (int valeur : {32767, -32768, 0}) {
        EcrireIndexLigne(&g, 2, valeur);
        EXPECT_EQ(g.LireIndexLigne(2), valeur);
    }
    // Releasing the object in column 0 of row 2 removes the line number, which then reads as 0.
    g.Modele()->LibererObjet(0, 2);
    EXPECT_EQ(g.LireIndexLigne(2), 0);
    // A counter from a file that went past the 16 bits of a line number is refused, not wrapped.
    for (int valeur : {32768, -32769, 70000}) {
        EcrireIndexLigne(&g, 2, valeur);
        // Reading, not writing, raises EErreurIntervalle. Its message starts with the line-number
        // wording and contains the value.
        try {
            g.LireIndexLigne(2);
            ADD_FAILURE() << valeur;
        } catch (const EErreurIntervalle& e) {
            EXPECT_TRUE(e.Message().contains(QString::number(valeur))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().startsWith(L("Le numéro de ligne"))) << e.Message().toStdString();
        }
    }
}

TEST_F(TableauSaisie, LeCadreRemetLePiedEnCasDErreur)
{
    TTableauSaisie& g = *FGrille;
    // The handler writes the new row's amount and then throws, so the add fails partway through.
    g.OnAfficherLigneParDefaut = [](TTableauSaisie* grille, int ligne) {
        grille->SetCells(3, ligne, QStringLiteral("5,00"));
        throw EErreurIntervalle(QStringLiteral("panne"));
    };
    EXPECT_THROW(g.AjouterNouvellesLignes(1, false, 1), EErreurIntervalle);
    // After the exception, the footer is still recalculated: 1+2+3+4+5 plus the new row's 5,00
    // gives 20,00. Screen updates are enabled again.
    EXPECT_TRUE(g.CalculPied());
    EXPECT_EQ(g.Cells(3, g.RowCount() - 1), FormaterMontant(Currency::DepuisUnites(20)));
    EXPECT_TRUE(g.updatesEnabled());
    // From a key, the error is shown and goes no further.
    TReponsesDialogues reponses;
    reponses.AjouterReponse(IDYES);
    // From the last row, Shift+Down asks to add a row. The Yes answer reaches the failing handler,
    // whose message appears as a dialog after the question instead of escaping the key handling.
    g.SelectionnerCellules(1, g.EndRow(), 1, g.EndRow());
    QKeyEvent touche(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
    QApplication::sendEvent(&g, &touche);
    EXPECT_EQ(reponses.TextesMessages(), (QStringList{QuestionAjouter, QStringLiteral("panne")}));
    EXPECT_TRUE(g.updatesEnabled());
}

TEST_F(TableauSaisie, ViderLignesNePrendPasLeFocus)
{
    TTableauSaisie& g = *FGrille;
    // The grid moves into a window alongside another input, so the focus can be somewhere else.
    QWidget fenetre;
    g.setParent(&fenetre);
    static_cast<void>(FGrille.release()); // the window owns it now
    auto* autre = new QLineEdit(&fenetre);
    autre->move(0, 320);
    fenetre.resize(400, 360);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    // The other input holds the focus before the commands run.
    autre->setFocus();
    TReponsesDialogues reponses;
    // One Yes for emptying the rows, one for adding a row.
    reponses.AjouterReponse(IDYES);
    reponses.AjouterReponse(IDYES);
    // Emptying the rows leaves the focus where it was; adding a row brings the focus to the grid.
    ASSERT_TRUE(g.ViderLignes(1));
    EXPECT_EQ(QApplication::focusWidget(), autre);
    ASSERT_TRUE(g.AjouterNouvellesLignes(1, true, 1));
    EXPECT_EQ(QApplication::focusWidget(), &g);
}

TEST_F(TableauSaisie, EditeursDesColonnes)
{
    TTableauSaisie& g = *FGrille;
    // One editor type for column 2: the cell's starting text, an optional proposal, what the user
    // does in the editor, and the text stored when the editor closes.
    struct Cas
    {
        const char* Nom;
        TEditeurCellule Editeur;
        QString Depart;  ///< the cell's text before editing
        QString Propose; ///< OnGetEditText's proposal for an empty cell ("" : none)
        std::function<void(QWidget*)> Saisir;
        QString Attendu;
    };
    // The list editors offer Repas and Train, so index 1 stores "Train". The date editor stores
    // 15/9/2010 as 15/09/2010. An empty date left alone stays empty, unless OnGetEditText proposes
    // one, which is then stored. The button editor passes "12" to OnEllipsClick, which appends "
    // km".
    const QList<Cas> cas = {
        {"texte", TEditeurCellule::Normal, QStringLiteral("x"), QString(),
         [](QWidget* e) { qobject_cast<QLineEdit*>(e)->setText(QStringLiteral("Péage")); }, L("Péage")},
        {"liste choisie", TEditeurCellule::ComboListe, QString(), QString(),
         [](QWidget* e) { qobject_cast<QComboBox*>(e)->setCurrentIndex(1); }, QStringLiteral("Train")},
        {"liste libre", TEditeurCellule::ComboEdit, QString(), QString(),
         [](QWidget* e) { qobject_cast<QComboBox*>(e)->setEditText(QStringLiteral("Taxi")); }, QStringLiteral("Taxi")},
        {"date changée", TEditeurCellule::Date, QString(), QString(),
         [](QWidget* e) { qobject_cast<TEditeurDate*>(e)->setText(QStringLiteral("15/9/2010")); },
         QStringLiteral("15/09/2010")},
        {"date vide laissée", TEditeurCellule::Date, QString(), QString(), [](QWidget*) {}, QString()},
        {"date proposée", TEditeurCellule::Date, QString(), QStringLiteral("01/09/2010"), [](QWidget*) {},
         QStringLiteral("01/09/2010")},
        {"bouton", TEditeurCellule::NombreBouton, QStringLiteral("12"), QString(),
         [](QWidget* e) { qobject_cast<TEditeurBouton*>(e)->Bouton()->click(); }, QStringLiteral("12 km")},
    };
    QStringList clicsBouton;
    // The same grid is reused across cases; each case redefines column 2 and its starting text.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TColonneTableau colonne;
        colonne.Editeur = c.Editeur;
        colonne.Liste = QStringList{QStringLiteral("Repas"), QStringLiteral("Train")};
        g.DefinirColonne(2, colonne);
        g.SetCells(2, 2, c.Depart);
        // The proposal replaces the text only when it is empty.
        g.OnGetEditText = [&c](int, int, QString& valeur) {
            if (valeur.isEmpty())
                valeur = c.Propose;
        };
        g.OnEllipsClick = [&](int col, int ligne, QString& valeur) {
            clicsBouton << QStringLiteral("%1,%2").arg(col).arg(ligne);
            valeur += QStringLiteral(" km");
        };
        const QModelIndex index = g.Modele()->IndexCellule(2, 2);
        g.setCurrentIndex(index);
        g.edit(index);
        QWidget* editeur = g.indexWidget(index);
        ASSERT_NE(editeur, nullptr);
        c.Saisir(editeur);
        // Closing the editor stores its text in the cell.
        g.HideInplaceEdit();
        EXPECT_EQ(g.Cells(2, 2), c.Attendu);
    }
    // Only the button case clicked, and it did so on cell (2,2).
    EXPECT_EQ(clicsBouton, QStringList{QStringLiteral("2,2")});
}

TEST_F(TableauSaisie, PressePapiersEtAvanceSurEntree)
{
    TTableauSaisie& g = *FGrille;
    QList<QRect> changements;
    g.OnCellsChanged = [&](const QRect& r) { changements << r; };
    // Row 4 cannot be edited.
    g.OnCanEditCell = [](int ligne, int, bool& editable) { editable = ligne != 4; };
    // Copies the labels and notes of rows 1 and 2.
    g.SelectionnerCellules(1, 1, 2, 2);
    QKeyEvent copier(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&g, &copier);
    g.SelectionnerCellules(1, 3, 1, 3);
    QKeyEvent coller(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    // Pasted at row 3, the two rows target rows 3 and 4. Row 4 is locked, so only row 3's label
    // becomes "a".
    QApplication::sendEvent(&g, &coller);
    EXPECT_EQ(Lignes(), S({"a", "b", "a", "d", "e"})); // row 4 cannot be edited
    // The empty note pasted over row 3's empty note changed nothing.
    EXPECT_EQ(changements, (QList<QRect>{QRect(1, 3, 1, 1)}));
    EXPECT_TRUE(g.Modified());

    // With AvanceSurEntree, Enter moves the cursor on: from the amount column, the last one, to
    // column 1 of the next row, then to column 2.
    g.AvanceSurEntree = true;
    g.SelectionnerCellules(3, 2, 3, 2);
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&g, &entree);
    EXPECT_EQ(g.GetRowEx(), 3); // past the last column: first column of the next row
    EXPECT_EQ(g.Col(), 1);
    QApplication::sendEvent(&g, &entree);
    EXPECT_EQ(g.Col(), 2);
}

TEST_F(TableauSaisie, LeProprietairePrendOuRefuseLesTextesCollesEtRecopies)
{
    TTableauSaisie& g = *FGrille;
    QStringList vus;
    g.OnCanEditCell = [](int ligne, int, bool& editable) { editable = ligne != 4; };
    // Logs each offered cell as col,row=text. Amounts go through ReformaterMontant, which refuses
    // "abc"; other texts are stored in capitals.
    g.OnPasteCell = [&](int col, int ligne, QString& valeur, bool& accepte) {
        vus << QStringLiteral("%1,%2=%3").arg(col).arg(ligne).arg(valeur);
        if (col == 3)
            accepte = ReformaterMontant(valeur);
        else
            valeur = valeur.toUpper();
    };
    // Three clipboard rows pasted from cell (2,2) target rows 2, 3 and 4; the third targets the
    // locked row 4.
    QGuiApplication::clipboard()->setText(QStringLiteral("x\tabc\ny\t7\nz\t8\n"));
    g.SelectionnerCellules(2, 2, 2, 2);
    QKeyEvent coller(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&g, &coller);
    // Row 4 cannot be edited: its cells are not offered.
    EXPECT_EQ(vus, S({"2,2=x", "3,2=abc", "2,3=y", "3,3=7"}));
    EXPECT_EQ(g.Cells(2, 2), QStringLiteral("X"));
    EXPECT_EQ(g.Cells(3, 2), QStringLiteral("2,00")); // refused
    EXPECT_EQ(g.Cells(2, 3), QStringLiteral("Y"));
    EXPECT_EQ(g.Cells(3, 3), QStringLiteral("7,00"));
    EXPECT_EQ(g.Cells(3, 4), QStringLiteral("4,00"));

    // Filling down offers each cell below the same way.
    vus.clear();
    // Fills down from row 3's 7,00 into rows 4 and 5. Row 4 is locked, so only row 5 is offered,
    // and it receives 7,00.
    g.SelectionnerCellules(3, 3, 3, 5);
    ASSERT_TRUE(RecopierSelectionVersBas(&g));
    EXPECT_EQ(vus, S({"3,5=7,00"}));
    EXPECT_EQ(g.Cells(3, 4), QStringLiteral("4,00"));
    EXPECT_EQ(g.Cells(3, 5), QStringLiteral("7,00"));
    VerifierCoherence();
}

TEST_F(TableauSaisie, Accessibilite)
{
    TTableauSaisie& g = *FGrille;
    TColonneTableau coche;
    // Column 2 gets a checkbox editor, with row 1 checked.
    coche.Editeur = TEditeurCellule::CaseACocher;
    g.DefinirColonne(2, coche);
    EcrireCelluleCoche(&g, 2, 1, true);
    QAccessibleInterface* tableau = QAccessible::queryAccessibleInterface(&g);
    ASSERT_NE(tableau, nullptr);
    EXPECT_EQ(tableau->role(), QAccessible::Table);
    QAccessibleTableInterface* table = tableau->tableInterface();
    ASSERT_NE(table, nullptr);
    // The accessible table counts only the data rows and leaves out the fixed column. So its row
    // 1, column 0 is grid row 2, column 1 ("b"), and its row 0, column 1 is the checked box in
    // grid row 1, column 2.
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->columnDescription(0), L("Libellé"));
    QAccessibleInterface* cellule = table->cellAt(1, 0);
    ASSERT_NE(cellule, nullptr);
    EXPECT_EQ(cellule->text(QAccessible::Name), QStringLiteral("b"));
    QAccessibleInterface* caseCochee = table->cellAt(0, 1);
    ASSERT_NE(caseCochee, nullptr);
    EXPECT_TRUE(caseCochee->state().checked);
    // The footer is a separate widget, named "Totaux" for assistive tools.
    QAccessibleInterface* pied = QAccessible::queryAccessibleInterface(g.Pied());
    ASSERT_NE(pied, nullptr);
    EXPECT_EQ(pied->text(QAccessible::Name), QStringLiteral("Totaux"));
}

TEST_F(TableauSaisie, QuitterLaGrilleDepuisUnEditeurEstUneSortie)
{
    TTableauSaisie& g = *FGrille;
    QWidget fenetre;
    g.setParent(&fenetre);
    static_cast<void>(FGrille.release()); // the window owns it now
    auto* autre = new QLineEdit(&fenetre);
    autre->move(0, 320);
    fenetre.resize(400, 360);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    // The list is shared with the handler, which holds its own copy of the pointer.
    auto sorties = std::make_shared<QStringList>();
    // Logs row 3's note each time input leaves the grid.
    SurSortieSaisie(&g, [&g, sorties] { *sorties << g.Cells(2, 3); });
    const QModelIndex index = g.Modele()->IndexCellule(2, 3);
    g.setFocus();
    g.setCurrentIndex(index);
    g.edit(index);
    auto* editeur = qobject_cast<QLineEdit*>(g.indexWidget(index));
    ASSERT_NE(editeur, nullptr);
    editeur->setFocus();
    editeur->setText(QStringLiteral("vu"));
    EXPECT_TRUE(sorties->isEmpty()); // from the grid to its editor is no exit
    // Moving to the other input with the mouse is an exit: the editor's text is stored first, and
    // the handler sees it.
    autre->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(*sorties, QStringList{QStringLiteral("vu")}); // once, with the cell stored
    // Focusing the grid and leaving again counts as a second exit, even with no editor open.
    g.setFocus(Qt::MouseFocusReason);
    autre->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(sorties->size(), 2);

    // The same from an editor with an ellipsis button, whose text has the focus.
    TColonneTableau bouton;
    // An editor with an ellipsis button, where the focus sits on its inner text field rather than
    // on the editor widget itself.
    bouton.Editeur = TEditeurCellule::Bouton;
    g.DefinirColonne(2, bouton);
    g.setFocus();
    g.setCurrentIndex(index);
    g.edit(index);
    auto* editeurBouton = qobject_cast<TEditeurBouton*>(g.indexWidget(index));
    ASSERT_NE(editeurBouton, nullptr);
    editeurBouton->Edition()->setFocus();
    editeurBouton->Edition()->setText(QStringLiteral("détail"));
    // Leaving from the inner text field is still an exit: it stores "détail" and closes the
    // editor.
    autre->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(sorties->size(), 3);
    EXPECT_EQ(sorties->last(), L("détail"));
    EXPECT_FALSE(g.EditorMode());
}
