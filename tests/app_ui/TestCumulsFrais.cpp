/*
 * Checks the window that totals the year's expenses by expense type. SetUp fills the shared Infos
 * with a two-month expense file. Each test then builds TFicheCumulsFrais from it and reads its
 * tool bar, its TTableauSaisie grid, its Excel export or its show routine. Attendues holds the
 * eight rows the grid must list, in order, and serves both the grid test and the read-back of the
 * exported workbook. Dialog answers and shown messages go through the Reponses member: the tests
 * fill it before a click and read it after.
 */
#include "CumulsFrais.h"

#include "../ui/AideControles.h"
#include "BureauFactice.h"
#include "CouleursSysteme.h"
#include "Def.h"
#include "Fiches.h"
#include "Fond.h"
#include "LecteurXls.h"
#include "Messages.h"
#include "Support.h"
#include "TableauSaisie.h"

#include <QApplication>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Turns the u"" literals used throughout into QString, so accented labels compare without any
// encoding step.
QString Q(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

// The thousands separator the window puts in amounts; M() writes it as '_' in the expected
// strings.
const QChar Insecable(0x00A0);

// Builds one expense line dated 1 January. The amount is given in cents and stored in
// ten-thousandths, so 12000 cents becomes 1,200,000, that is 120.00.
StructSaisieFrais Frais(const char16_t* depense, qint64 centimes, bool ik = false)
{
    StructSaisieFrais l;
    l.Date = QStringLiteral("01/01/2011");
    l.Compte = QStringLiteral("Armor");
    l.Depense = Q(depense);
    l.DepenseIK = ik;
    l.TTC = Currency::DepuisDixMilliemes(centimes * 100);
    return l;
}

// Builds one month of the file; mois counts from 0, so 0 is January and 1 is February, and the
// year is always 2011.
StructVornelle Mois(int mois, QList<StructSaisieFrais> lignes)
{
    StructVornelle m;
    m.MoisSaisie = SmallInt(mois);
    m.AnneeSaisie = QStringLiteral("2011");
    m.TabFrais = std::move(lignes);
    return m;
}

/// The rows the window shows: label, month and year totals, whether it is a category, its node span.
struct TLigneAttendue
{
    const char16_t* Libelle;
    QString Mois;
    QString Annee;
    bool Categorie;
    // Node span of the grid row; 0 means the row is no node, and 2 goes with a category holding
    // one expense row.
    int Etendue;
};

class CumulsFrais : public ::testing::Test
{
protected:
    // Holds the dialog answers a test queues and the messages the window shows while the fixture
    // lives.
    TReponsesDialogues Reponses;

    // Two months of 2011, February shown: mileage, categories with and without lines, an expense type
    // with lines in January only, one without any line.
    void SetUp() override
    {
        Infos = StructInfos();
        InfosTc = StructInfosTc();
        // The mileage label, which the window lists as its first row, ahead of the expense tree.
        Infos.Depenses.LibelleIK = Q(u"Indemnités kilométriques");
        // Niveau 0 is a category and 1 an expense type under the category above it. Taxi has no
        // line in either month, and Fournitures has no expense type at all.
        const struct
        {
            int Niveau;
            const char16_t* Libelle;
        } depenses[] = {{0, u"Déplacements"},     {1, u"Train"},       {1, u"Taxi"},  {0, u"Restauration"},
                        {1, u"Repas d'affaires"}, {0, u"Hébergement"}, {1, u"Hôtel"}, {0, u"Fournitures"}};
        for (const auto& d : depenses) {
            StructParamDepense depense;
            depense.Niveau = d.Niveau;
            depense.Libelle = Q(d.Libelle);
            Infos.Depenses.TabListe.append(depense);
        }
        // Month totals come from February alone, and year totals add January. Train gives 30.00
        // for the month and 45.50 + 30.00 = 75.50 for the year; mileage gives 80.25 and 120.00 +
        // 80.25 = 200.25. The February line "train" in lower case still counts under Train.
        Infos.TabVornelle = {
            Mois(0, {Frais(u"Indemnités kilométriques", 12000, true), Frais(u"Train", 4550), Frais(u"Hôtel", 123450)}),
            Mois(1, {Frais(u"Indemnités kilométriques", 8025, true), Frais(u"train", 3000),
                     Frais(u"Repas d'affaires", 4860)}),
        };
        // Index 1 in TabVornelle: February is the month shown.
        Infos.NoteEnCours = 1;
    }

    // Expected amounts spell the separator as '_', so "1_234,50" stands for 1 234,50 with a
    // non-breaking space.
    static QString M(const char* texte) { return QString::fromLatin1(texte).replace(QLatin1Char('_'), Insecable); }

    // Taxi is absent: an expense type with no line in the year gets no row. Fournitures, a
    // category without expense types, still gets one at 0,00 and is no node. Category rows total
    // their expense rows.
    const std::vector<TLigneAttendue> Attendues = {
        {u"Indemnités kilométriques", M("80,25"), M("200,25"), true, 0},
        {u"Déplacements", M("30,00"), M("75,50"), true, 2},
        {u"Train", M("30,00"), M("75,50"), false, 0},
        {u"Restauration", M("48,60"), M("48,60"), true, 2},
        {u"Repas d'affaires", M("48,60"), M("48,60"), false, 0},
        {u"Hébergement", M("0,00"), M("1_234,50"), true, 2},
        {u"Hôtel", M("0,00"), M("1_234,50"), false, 0},
        {u"Fournitures", M("0,00"), M("0,00"), true, 0},
    };
};

// ---------------------------------------------------------------------------------------------

TEST_F(CumulsFrais, FenetreEtPlanDesCumuls)
{
    TFicheCumulsFrais fiche;
    EXPECT_EQ(fiche.windowTitle(), QStringLiteral("Cumuls des frais par dépenses"));
    EXPECT_EQ(fiche.size(), QSize(370, 344));
    EXPECT_TRUE(fiche.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(fiche.BarreOutil->height(), 29);
    EXPECT_EQ(fiche.BarreOutil->Color(), QColor(204, 228, 242));
    EXPECT_EQ(fiche.BarreOutil->ColorTo(), QColor(126, 175, 235));
    EXPECT_EQ(fiche.BarreOutil->ColorDirection(), fdTopToBottom);
    const struct
    {
        QToolButton* Bouton;
        const char* Nom;
        const char16_t* Bulle;
    } boutons[] = {
        {fiche.ToutDeplier, "ToutDeplier", u"Déplier toutes les lignes"},
        {fiche.ToutReplier, "ToutReplier", u"Replier toutes les lignes"},
        {fiche.ExporterSousExcel, "ExporterSousExcel", u"Exporter la structure sous Excel"},
    };
    for (const auto& b : boutons) {
        SCOPED_TRACE(b.Nom);
        EXPECT_EQ(b.Bouton->objectName(), QLatin1String(b.Nom));
        EXPECT_EQ(b.Bouton->toolTip(), Q(b.Bulle));
        EXPECT_EQ(b.Bouton->accessibleName(), Q(b.Bulle));
        EXPECT_EQ(b.Bouton->size(), QSize(25, 25));
        EXPECT_TRUE(b.Bouton->autoRaise());
        EXPECT_FALSE(b.Bouton->icon().isNull());
    }

    TTableauSaisie& t = *fiche.Tableau;
    ASSERT_EQ(t.ColCount(), 4);
    EXPECT_EQ(t.FixedCols(), 0);
    EXPECT_EQ(t.FixedRows(), 1);
    EXPECT_EQ(t.HauteurLigneDefaut(), 21);
    EXPECT_TRUE(t.NoeudEntete());
    EXPECT_EQ(t.CouleurNoeud, QColor(128, 0, 0));
    EXPECT_EQ(t.IndentationNoeud, 18);
    const QStringList titres = {QString(), Q(u"Libellé"), QStringLiteral("Mois"), Q(u"Année")};
    // Column 1's width is left unchecked in the loop below.
    const int largeurs[] = {25, 192, 70, 70};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(t.Cells(c, 0), titres[c]);
        EXPECT_EQ(t.Colonne(c).Editeur, TEditeurCellule::Aucun);
        if (c != 1) {
            EXPECT_EQ(t.Colonne(c).Largeur, largeurs[c]);
        }
        // Only the two amount columns, 2 and 3, are right aligned.
        EXPECT_EQ(bool(t.Colonne(c).Alignement & Qt::AlignRight), c >= 2);
    }

    // One grid row per expected row, starting at StartRow, below the single fixed title row.
    ASSERT_EQ(t.EndRow() - t.StartRow() + 1, int(Attendues.size()));
    for (size_t i = 0; i < Attendues.size(); ++i) {
        const TLigneAttendue& a = Attendues[i];
        const int r = t.StartRow() + int(i);
        SCOPED_TRACE(Q(a.Libelle).toStdString());
        EXPECT_EQ(t.Cells(1, r), Q(a.Libelle));
        EXPECT_EQ(t.Cells(2, r), a.Mois);
        EXPECT_EQ(t.Cells(3, r), a.Annee);
        // Category rows, mileage included, are painted money green; expense rows use the window
        // colour.
        EXPECT_EQ(t.RowColor(r), a.Categorie ? clMoneyGreen : clWindow);
        EXPECT_EQ(t.IsNode(r), a.Etendue > 0);
        if (a.Etendue > 0) {
            EXPECT_EQ(t.GetNodeSpan(r), a.Etendue);
        }
    }
}

// The tool bar's buttons and the title's node button open and close every node.
TEST_F(CumulsFrais, DeplierEtReplierTout)
{
    TFicheCumulsFrais fiche;
    TTableauSaisie& t = *fiche.Tableau;
    // Lists the hidden data rows by grid index; with the title at row 0, the expense rows are 3, 5
    // and 7.
    const auto lignesCachees = [&] {
        QList<int> cachees;
        for (int r = t.StartRow(); r <= t.EndRow(); ++r)
            if (t.IsHiddenRow(r))
                cachees << r;
        return cachees;
    };
    EXPECT_TRUE(lignesCachees().isEmpty());
    fiche.ToutReplier->click();
    EXPECT_EQ(lignesCachees(), (QList<int>{3, 5, 7}));
    fiche.ToutDeplier->click();
    EXPECT_TRUE(lignesCachees().isEmpty());
    // Clicking the title of column 0 toggles every node, since NoeudEntete is set: the first click
    // folds, the second unfolds.
    emit t.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(lignesCachees(), (QList<int>{3, 5, 7}));
    emit t.horizontalHeader()->sectionClicked(0);
    EXPECT_TRUE(lignesCachees().isEmpty());
    // The rows stay read-only and the entry grid's row keys do nothing here.
    t.SetRowEx(2);
    // With row 2 current, Insert and Delete would add or remove a row in an entry grid; EndRow
    // staying at 8 shows they do nothing here.
    Taper(&t, Qt::Key_Insert);
    Taper(&t, Qt::Key_Delete);
    EXPECT_EQ(t.EndRow(), 8);
    EXPECT_FALSE(t.IsEditable(1, 2));
    // No dialog may have come up unasked.
    EXPECT_TRUE(Reponses.Inattendus().isEmpty());
}

// The export: one sheet from column 0 and the title row, every node expanded, the file opened.
TEST_F(CumulsFrais, ExportDesCumuls)
{
    QTemporaryDir dossier;
    TBureauFactice bureau;
    const QString chemin = dossier.filePath(QStringLiteral("cumuls.xls"));
    TFicheCumulsFrais fiche;
    fiche.ToutReplier->click();
    // Queued answer for the save dialog the export opens; the path lies in the temporary folder.
    Reponses.AjouterNomFichier(chemin);
    fiche.ExporterSousExcel->click();
    // TBureauFactice records addresses instead of opening them: the export asks the desktop to
    // open the written file exactly once.
    EXPECT_EQ(bureau.Adresses, QList<QUrl>{QUrl::fromLocalFile(chemin)});
    // The export unfolds the rows folded just before it.
    for (int r = 1; r <= 8; ++r)
        EXPECT_FALSE(fiche.Tableau->IsHiddenRow(r)) << r;

    const TClasseurLu lu = LireClasseurXls(chemin);
    ASSERT_EQ(lu.Erreur.toStdString(), "");
    EXPECT_TRUE(lu.Problemes.isEmpty());
    ASSERT_EQ(lu.NomsFeuilles(), QStringList{Q(u"Cumuls des dépenses")});
    const TFeuilleLue& f = lu.Feuilles.first();
    EXPECT_EQ(f.NbColonnes, 4);
    // Nine rows: the title row plus the eight in Attendues. Sheet rows count from 0 like the grid,
    // so sheet row r is grid row r.
    EXPECT_EQ(f.NbLignes, 9);
    EXPECT_EQ(f.Texte(0, 1), Q(u"Libellé"));
    EXPECT_EQ(f.Texte(0, 3), Q(u"Année"));
    for (size_t i = 0; i < Attendues.size(); ++i) {
        const TLigneAttendue& a = Attendues[i];
        const int r = 1 + int(i);
        SCOPED_TRACE(Q(a.Libelle).toStdString());
        EXPECT_EQ(f.Texte(r, 1), Q(a.Libelle));
        for (int c : {2, 3}) {
            const TCelluleLue* montant = f.Cellule(r, c);
            ASSERT_NE(montant, nullptr);
            EXPECT_EQ(montant->Type, QStringLiteral("nombre"));
            EXPECT_EQ(montant->Style.Format, QStringLiteral("#,##0.00"));
            QString texte = c == 2 ? a.Mois : a.Annee;
            // The grid text is turned into the expected number: "1 234,50" loses its separator and
            // its comma becomes a dot, giving 1234.50.
            EXPECT_EQ(montant->Nombre, texte.remove(Insecable).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
        }
        // Money green is a silver grey in the standard palette; the expense rows are white.
        EXPECT_EQ(f.Cellule(r, 1)->Style.Fond, a.Categorie ? QColor(192, 192, 192) : QColor(255, 255, 255));
    }
    // Outline level 1 on the three expense rows, the ones that folding hides.
    EXPECT_EQ(f.Niveaux, (QMap<int, int>{{3, 1}, {5, 1}, {7, 1}}));
}

// Shown through its show routine: help context 1205, and Escape closes it with the cancel result,
// from whichever control has the focus.
TEST_F(CumulsFrais, EchapFermeLaFenetre)
{
    int contexte = -1;
    int resultat = -1;
    // AfficherFicheCumulsFrais shows the window modally and returns only once it closes, so the
    // checks run from a zero-delay timer inside its loop.
    QTimer::singleShot(0, [&] {
        auto* fiche = qobject_cast<TFicheCumulsFrais*>(QApplication::activeModalWidget());
        ASSERT_NE(fiche, nullptr);
        contexte = LireContexteAide(fiche);
        fiche->ToutReplier->click();
        // Escape is sent to the grid, not to the window, so closing must work from the focused
        // control.
        Taper(fiche->Tableau, Qt::Key_Escape);
        resultat = fiche->result();
        if (fiche->isVisible())
            fiche->done(0); // never hang the run
    });
    AfficherFicheCumulsFrais();
    EXPECT_EQ(contexte, 1205);
    EXPECT_EQ(resultat, 2);
    EXPECT_TRUE(Reponses.Messages().isEmpty());
}

// A file without a current month: the error is shown, no window.
TEST_F(CumulsFrais, SansMoisCourant)
{
    // With no month in the file, there is no current month to total.
    Infos.TabVornelle.clear();
    AfficherFicheCumulsFrais();
    ASSERT_EQ(Reponses.Messages().size(), 1);
    // Either no top-level widget remains, or none of them is the totals window, found by its
    // object name.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                             [](QWidget* w) { return w->objectName() == QStringLiteral("FicheCumulsFrais"); }));
}

// A picture of the window as the user sees it, to compare with the Part.
TEST_F(CumulsFrais, Apercu)
{
    TFicheCumulsFrais fiche;
    ActiverFenetre(&fiche);
    EnregistrerApercu(&fiche, QStringLiteral("CumulsFrais"));
    fiche.ToutReplier->click();
    EnregistrerApercu(&fiche, QStringLiteral("CumulsFraisReplie"));
    const QImage image = Image(&fiche);
    // The tool bar's gradient, and a money-green category row.
    EXPECT_TRUE(ContientCouleur(image, QRect(0, 0, 370, 4), QColor(204, 228, 242), 6));
    EXPECT_TRUE(ContientCouleur(image, QRect(0, 24, 370, 5), QColor(126, 175, 235), 12));
    EXPECT_TRUE(ContientCouleur(image, QRect(30, 60, 200, 60), clMoneyGreen, 4));
}
} // namespace
