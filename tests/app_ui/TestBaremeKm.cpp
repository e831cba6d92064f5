/*
 * Tests the kilometre-scale window TFicheBaremeKm. It checks the window's title, its two tabbed
 * pages and the three read-only grids, whose rows are compared with TabBaremeVoiture,
 * TabBaremeCyclomoteur and TabBaremeMoto. It also checks the page chosen by vehicle type, the help
 * context, closing with Escape and the layout. SetUp loads the scale before each test, and
 * TearDown requires that the fixture's TReponsesDialogues list no unexpected dialog. Modal shows
 * are driven from a zero-delay timer that runs inside the dialog's own loop.
 */
#include "BaremeKm.h"

#include "../ui/AideControles.h"
#include "BaremeKilometrique.h"
#include "Fiches.h"
#include "GSPages.h"
#include "Messages.h"
#include "TableauSaisie.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// Builds a QString from a UTF-16 literal, so that accented texts compare exactly.
QString Q(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

class BaremeKm : public ::testing::Test
{
protected:
    TReponsesDialogues Reponses;

    // Loaded before any window is built, since the row checks below compare the grids with these
    // tables.
    void SetUp() override { ChargerBaremeKm(); }
    void TearDown() override { EXPECT_TRUE(Reponses.Inattendus().isEmpty()); }
};

TEST_F(BaremeKm, FenetreEtPages)
{
    TFicheBaremeKm fiche;
    EXPECT_EQ(fiche.windowTitle(), Q(u"Barème kilométrique 2011"));
    EXPECT_TRUE(fiche.windowFlags().testFlag(Qt::Tool));
    // ASSERT rather than EXPECT, so that the tab texts and page parents are only read when both
    // pages exist.
    ASSERT_EQ(fiche.Classeur->PageCount(), 2);
    EXPECT_EQ(fiche.Classeur->objectName(), QStringLiteral("Classeur"));
    EXPECT_EQ(fiche.Classeur->Tabs().Textes(), (QStringList{QStringLiteral("Voiture"), QStringLiteral("Deux roues")}));
    EXPECT_EQ(fiche.TableauVoiture->parentWidget(), fiche.PageVoiture);
    EXPECT_EQ(fiche.Tableau50cc->parentWidget(), fiche.PageDeuxRoues);
    EXPECT_EQ(fiche.TableauMoto->parentWidget(), fiche.PageDeuxRoues);
    EXPECT_EQ(fiche.Note->text(), Q(u"d = distance parcourue dans l'année"));
    EXPECT_TRUE(fiche.Note->font().italic());
    // Each two-wheeler grid under its caption.
    const auto* libelle50cc = fiche.findChild<QLabel*>(QStringLiteral("Libelle50cc"));
    const auto* libelleMoto = fiche.findChild<QLabel*>(QStringLiteral("LibelleMoto"));
    ASSERT_NE(libelle50cc, nullptr);
    ASSERT_NE(libelleMoto, nullptr);
    EXPECT_EQ(libelle50cc->text(), QStringLiteral("Moins de 50cc"));
    EXPECT_EQ(libelleMoto->text(), QStringLiteral("Plus de 50cc (Moto)"));
    // Each bottom must lie above the next top, so the order down the page is caption, 50cc grid,
    // caption, moto grid, with no overlap.
    EXPECT_LT(libelle50cc->geometry().bottom(), fiche.Tableau50cc->y());
    EXPECT_LT(fiche.Tableau50cc->geometry().bottom(), libelleMoto->y());
    EXPECT_LT(libelleMoto->geometry().bottom(), fiche.TableauMoto->y());
}

// Each grid: its titles and widths, then one row per scale row with its four texts, read only.
TEST_F(BaremeKm, GrillesDesTroisBaremes)
{
    TFicheBaremeKm fiche;
    // One entry per grid, giving its expected titles, its column widths, the scale array its rows
    // come from, and its first and last power labels.
    const struct
    {
        const char* Nom;
        TTableauSaisie* Tableau;
        QStringList Titres;
        QList<int> Largeurs;
        const ArrayStructBaremeKm& Bareme;
        QString Premiere;
        QString Derniere;
    } grilles[] = {
        {"TableauVoiture",
         fiche.TableauVoiture,
         {QStringLiteral("Puissance"), QStringLiteral("d < 5 000km"), QStringLiteral("5 000 km < d < 20 000 km"),
          QStringLiteral("d > 20 000 km")},
         {80, 80, 139, 80},
         TabBaremeVoiture,
         QStringLiteral("3 CV"),
         QStringLiteral("13 CV et plus")},
        {"Tableau50cc",
         fiche.Tableau50cc,
         {QStringLiteral("Puissance"), QStringLiteral("d < 2 000 km"), QStringLiteral("2 000 km < d < 5 000 km"),
          QStringLiteral("d > 5 000 km")},
         {80, 80, 130, 80},
         TabBaremeCyclomoteur,
         QStringLiteral("Cyclomoteur"),
         QStringLiteral("Cyclomoteur")},
        {"TableauMoto",
         fiche.TableauMoto,
         {QStringLiteral("Puissance"), QStringLiteral("d < 3 000 km"), QStringLiteral("3 000 km < d < 6 000 km"),
          QStringLiteral("d > 6 000 km")},
         {80, 80, 130, 80},
         TabBaremeMoto,
         QStringLiteral("1 ou 2 CV"),
         QStringLiteral("Plus de 5 CV")},
    };
    // Data-row counts, in the same order as grilles: car 11, moped 1, motorbike 3. g advances once
    // per grid.
    const int lignes[] = {11, 1, 3};
    int g = 0;
    for (const auto& grille : grilles) {
        SCOPED_TRACE(grille.Nom);
        TTableauSaisie& t = *grille.Tableau;
        EXPECT_EQ(t.objectName(), QLatin1String(grille.Nom));
        ASSERT_EQ(t.ColCount(), 4);
        EXPECT_EQ(t.FixedRows(), 1);
        EXPECT_EQ(t.FixedCols(), 0);
        EXPECT_TRUE(t.SelectionLigneEntiere());
        // Data rows run from StartRow to EndRow inclusive. With one fixed title row, the car grid
        // spans rows 1 to 11, which gives 11.
        ASSERT_EQ(t.EndRow() - t.StartRow() + 1, lignes[g++]);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(t.Cells(c, 0), grille.Titres[c]);
            EXPECT_EQ(t.LargeurColonne(c), grille.Largeurs[c]);
            // Only the horizontal bits are compared, so any vertical alignment flag does not
            // matter.
            EXPECT_EQ(t.Colonne(c).Alignement & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        }
        // Scale entry i sits on grid row StartRow + i, and every one of its four cells must refuse
        // editing.
        for (int i = 0; i < int(grille.Bareme.size()); ++i) {
            const int r = t.StartRow() + i;
            const StructBaremeKm& b = grille.Bareme[i];
            EXPECT_EQ(t.Cells(0, r), b.Puissance);
            EXPECT_EQ(t.Cells(1, r), b.Tranche1);
            EXPECT_EQ(t.Cells(2, r), b.Tranche2);
            EXPECT_EQ(t.Cells(3, r), b.Tranche3);
            for (int c = 0; c < 4; ++c)
                EXPECT_FALSE(t.IsEditable(c, r)) << c << " " << r;
        }
        EXPECT_EQ(t.Cells(0, t.StartRow()), grille.Premiere);
        EXPECT_EQ(t.Cells(0, t.EndRow()), grille.Derniere);
    }
    // Checked against a literal rather than the table, so the car scale's middle-bracket text
    // itself is pinned.
    EXPECT_EQ(fiche.TableauVoiture->Cells(2, 1), QStringLiteral("(d x 0,242) + 818"));
}

// The page the window opens on, by vehicle type; help context 1106; Escape closes it with the cancel
// result from whichever control has the focus, and the show routine reports no confirmation.
TEST_F(BaremeKm, PageSelonLeTypeDeVehicule)
{
    // Types -1 and 0 open on page 0 (Voiture), and type 1 opens on page 1 (Deux roues).
    const struct
    {
        SmallInt Type;
        int Page;
    } cas[] = {{-1, 0}, {0, 0}, {1, 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Type);
        EXPECT_EQ(PageBaremeKm(c.Type), c.Page);
        int page = -1;
        int contexte = -1;
        int resultat = -1;
        QString onglet;
        // AfficherBaremeKm runs the window modally, so this lambda fires inside its loop. It reads
        // the active page, the tab text and the help context, then sends Escape to the grid on the
        // shown page and records result(). If the window is still up after Escape, done(0) ends
        // the loop.
        QTimer::singleShot(0, [&] {
            auto* fiche = qobject_cast<TFicheBaremeKm*>(QApplication::activeModalWidget());
            ASSERT_NE(fiche, nullptr);
            page = fiche->Classeur->ActivePageIndex();
            onglet = fiche->Classeur->Tabs().Strings(fiche->Classeur->TabIndex());
            contexte = LireContexteAide(fiche);
            TTableauSaisie* grille = c.Page == 0 ? fiche->TableauVoiture : fiche->TableauMoto;
            grille->setFocus();
            Taper(grille, Qt::Key_Escape);
            resultat = fiche->result();
            if (fiche->isVisible())
                fiche->done(0); // never hang the run
        });
        // False here, since Escape closed the window without a confirmation.
        EXPECT_FALSE(AfficherBaremeKm(c.Type));
        EXPECT_EQ(page, c.Page);
        EXPECT_EQ(onglet, c.Page == 0 ? QStringLiteral("Voiture") : QStringLiteral("Deux roues"));
        EXPECT_EQ(contexte, 1106);
        EXPECT_EQ(resultat, 2);
    }
}

// Keys that would edit a cell or change the rows do nothing.
TEST_F(BaremeKm, AucuneCelluleModifiable)
{
    TFicheBaremeKm fiche;
    ActiverFenetre(&fiche);
    TTableauSaisie& t = *fiche.TableauVoiture;
    t.setFocus();
    // Row 3 holds "5 CV" in the car grid. F2, Return and A would open an editor, Delete would
    // clear, and Insert or Down at the end could add a row.
    t.SetRowEx(3);
    for (int touche : {int(Qt::Key_F2), int(Qt::Key_Return), int(Qt::Key_A), int(Qt::Key_Delete), int(Qt::Key_Insert),
                       int(Qt::Key_Down)})
        Taper(&t, touche);
    EXPECT_FALSE(t.EditorMode());
    // Still 11, so no key inserted or appended a row.
    EXPECT_EQ(t.EndRow(), 11);
    EXPECT_EQ(t.Cells(0, 3), QStringLiteral("5 CV"));
    EXPECT_TRUE(fiche.isVisible());
}

TEST_F(BaremeKm, Apercu)
{
    TFicheBaremeKm fiche;
    ActiverFenetre(&fiche);
    // A current row is set so that the saved preview shows a selected line.
    fiche.TableauVoiture->SetRowEx(5);
    EnregistrerApercu(&fiche, QStringLiteral("BaremeKmVoiture"));
    // Every grid shows whole within its page, all its rows in view without a scroll bar and no empty
    // band under them; the pages stand within the window.
    for (TTableauSaisie* t : {fiche.TableauVoiture, fiche.Tableau50cc, fiche.TableauMoto}) {
        SCOPED_TRACE(t->objectName().toStdString());
        // The grid's own page is made active first, so the grid is laid out and visible when it is
        // measured.
        fiche.Classeur->SetActivePage(qobject_cast<TGSPage*>(t->parentWidget()));
        EXPECT_TRUE(t->parentWidget()->rect().contains(t->geometry()));
        // Rows times the default row height. The viewport must be at least this tall and at most
        // one pixel taller. For example, 11 rows of 20 px allow only a height of 220 or 221.
        const int lignes = (t->EndRow() - t->StartRow() + 1) * t->HauteurLigneDefaut();
        EXPECT_GE(t->viewport()->height(), lignes);
        EXPECT_LT(t->viewport()->height(), lignes + 2);
    }
    // Page 0 is brought back before the window bounds are checked. Page 1 is then shown for the
    // second preview.
    fiche.Classeur->SetActivePageIndex(0);
    EXPECT_TRUE(fiche.rect().contains(fiche.Classeur->geometry()));
    EXPECT_TRUE(fiche.rect().contains(fiche.Note->geometry()));
    fiche.Classeur->SetActivePageIndex(1);
    EnregistrerApercu(&fiche, QStringLiteral("BaremeKmDeuxRoues"));
}
} // namespace
