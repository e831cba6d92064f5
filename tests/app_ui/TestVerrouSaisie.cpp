// A month locked with "Valider la Vornelle" is what the employee handed in: no gesture of the mouse or the
// keys on the grid changes its lines, and Ctrl+S saves it as it was. Unlocked, a paste or a cut that changes
// no cell changes nothing either: no rule runs again over the lines, no modified mark.

#include "../ui/AideFrappeTableau.h"
#include "AidePageSaisie.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace
{
class VerrouSaisie : public PageSaisieTest
{
protected:
    void TearDown() override
    {
        // Shift+Insert pastes too: what a case copied is not left for the next tests.
        QGuiApplication::clipboard()->clear();
        PageSaisieTest::TearDown();
    }

    /// September 2010 as handed in: the restaurant's VAT typed by hand from the bill (4,00, where the rate
    /// gives 5,21) and the account its expense type had then, which the type has changed since.
    void OuvrirSeptembre(bool verrou, const QString& nom)
    {
        PreparerInfos();
        ArrayStructSaisieFrais lignes = LignesSeptembre();
        lignes[0].TVA = Currency::DepuisUnites(4);
        lignes[0].NoCompte = QStringLiteral("625699");
        QString compte, compteTVA;
        double taux = 0;
        ASSERT_TRUE(LireInfosDepense(QStringLiteral("Restaurant"), compte, taux, compteTVA));
        ASSERT_NE(compte, lignes[0].NoCompte);
        Mois(8, QStringLiteral("2010"), lignes).VerrouSaisie = verrou;
        OuvrirInfos(nom);
        fiche->activateWindow();
        QApplication::setActiveWindow(fiche.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(fiche.get()));
        g->setFocus();
        enregistre = Relire().TabVornelle.value(0).TabFrais;
        ASSERT_EQ(enregistre.size(), 4);
        reponses.Vider();
    }

    /// A key as the keyboard sends it to the window, to the control with the focus or to a shortcut.
    void Cle(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
    {
        QTest::keyClick(fiche->windowHandle(), Qt::Key(touche), modificateurs);
        QCoreApplication::processEvents();
    }

    /// Ctrl+S, with the file marked modified first so that the flag down again shows the save ran.
    void Enregistrer()
    {
        DefinirModification(true);
        Cle(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(Infos.Modifier) << "Ctrl+S saved nothing";
    }

    /// The cells of Restaurant to VAT of the first line, copied with Ctrl+C and pasted back with Ctrl+V.
    void CollerLaLigneSurElleMeme()
    {
        g->SelectionnerCellules(ColDepense, g->StartRow(), ColTVA, g->StartRow());
        Cle(Qt::Key_C, Qt::ControlModifier);
        ASSERT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Restaurant\t")));
        Cle(Qt::Key_V, Qt::ControlModifier);
    }

    /// `texte` put on the clipboard, then a click on the cell and Ctrl+V.
    void Coller(const QString& texte, int col, int row)
    {
        QGuiApplication::clipboard()->setText(texte);
        CliquerCellule(g, col, row);
        Cle(Qt::Key_V, Qt::ControlModifier);
    }

    /// A file of its own for each case.
    static QString NomFichier(const char* cas)
    {
        return QString::fromUtf8(cas).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".vrn");
    }

    ArrayStructSaisieFrais enregistre; ///< the month's lines in the file as it was opened
};

TEST_F(VerrouSaisie, AucunGesteNeChangeUnMoisVerrouilleEtCtrlSLeGardeTelQuel)
{
    const struct
    {
        const char* Nom;
        std::function<void()> Geste;
    } cas[] = {
        {"ligne 4 glissée sur la ligne 1 par son numéro",
         [&] { GlisserEnteteLigne(g, g->StartRow() + 3, g->StartRow()); }},
        {"Ctrl+V de la ligne sur elle-même", [&] { CollerLaLigneSurElleMeme(); }},
        {"Ctrl+V d'un montant", [&] { Coller(QStringLiteral("12,00"), ColTTC, g->StartRow()); }},
        {"Ctrl+X sur TTC",
         [&] {
             CliquerCellule(g, ColTTC, g->StartRow());
             Cle(Qt::Key_X, Qt::ControlModifier);
         }},
        {"clic sur le titre TTC",
         [&] {
             QHeaderView* titres = g->horizontalHeader();
             const int section = ColTTC - g->FixedCols();
             QTest::mouseClick(titres->viewport(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(titres->sectionViewportPosition(section) + titres->sectionSize(section) / 2,
                                      titres->height() / 2));
         }},
        {"Suppr sur la ligne",
         [&] {
             g->SelectionnerCellules(ColDate, g->StartRow(), ColCommentaire, g->StartRow());
             Cle(Qt::Key_Delete);
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Fermer();
        OuvrirSeptembre(true, NomFichier(c.Nom));
        const QStringList depenses = Colonne(ColDepense);

        c.Geste();

        EXPECT_EQ(Colonne(ColDepense), depenses);
        EXPECT_EQ(g->Cells(ColTTC, g->StartRow()), QStringLiteral("100,00"));
        EXPECT_EQ(g->Cells(ColTVA, g->StartRow()), QStringLiteral("4,00"));
        EXPECT_FALSE(g->Modified());
        EXPECT_FALSE(Infos.Modifier);
        EXPECT_TRUE(reponses.Messages().isEmpty()) << reponses.TextesMessages().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(g->horizontalHeader()->isSortIndicatorShown());

        Enregistrer();
        const StructInfos lu = Relire();
        ASSERT_EQ(lu.TabVornelle.size(), 1);
        EXPECT_TRUE(lu.TabVornelle[0].VerrouSaisie);
        EXPECT_EQ(lu.TabVornelle[0].TabFrais, enregistre);
    }
}

// Unlocked, the row drag moves the line and nothing else: no line is computed again.
TEST_F(VerrouSaisie, DeverrouilleLeGlisserDeplaceLaLigneSansRienRecalculer)
{
    OuvrirSeptembre(false, QStringLiteral("ouvert.vrn"));
    GlisserEnteteLigne(g, g->StartRow() + 3, g->StartRow());
    EXPECT_EQ(Colonne(ColDepense), Textes({"Parking", "Restaurant", "Train", "IK (Clio)"}));
    EXPECT_TRUE(Infos.Modifier);

    Enregistrer();
    const ArrayStructSaisieFrais lu = Relire().TabVornelle.value(0).TabFrais;
    const ArrayStructSaisieFrais attendu = {enregistre[3], enregistre[0], enregistre[1], enregistre[2]};
    EXPECT_EQ(lu, attendu);
}

// Unlocked: a paste or a cut whose every cell is refused, or that writes what the cells already hold, changes
// nothing. One that changes some cells runs the rules of those cells alone: a refused cell's line keeps its
// hand-typed VAT and its account.
TEST_F(VerrouSaisie, DeverrouilleUnCollageQuiNeChangeRienNeMarqueRien)
{
    const struct
    {
        const char* Nom;
        std::function<void()> Geste;
    } cas[] = {
        {"un montant qui n'en est pas", [&] { Coller(QStringLiteral("douze"), ColTTC, g->StartRow()); }},
        {"la ligne sur elle-même", [&] { CollerLaLigneSurElleMeme(); }},
        {"Ctrl+X sur le montant calculé des kilomètres",
         [&] {
             CliquerCellule(g, ColTTC, g->StartRow() + 2);
             Cle(Qt::Key_X, Qt::ControlModifier);
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Fermer();
        OuvrirSeptembre(false, NomFichier(c.Nom));

        c.Geste();

        EXPECT_EQ(g->Cells(ColTVA, g->StartRow()), QStringLiteral("4,00"));
        EXPECT_EQ(g->Cells(ColTTC, g->StartRow() + 2), QStringLiteral("57,51"));
        EXPECT_FALSE(g->Modified());
        EXPECT_FALSE(Infos.Modifier);
        Enregistrer();
        EXPECT_EQ(Relire().TabVornelle.value(0).TabFrais, enregistre);
    }

    // Two amounts pasted on the restaurant and the train: the first is no amount, the second is taken.
    Fermer();
    OuvrirSeptembre(false, QStringLiteral("deux.vrn"));
    Coller(QStringLiteral("douze\n12,5\n"), ColTTC, g->StartRow());
    EXPECT_EQ(g->Cells(ColTTC, g->StartRow() + 1), QStringLiteral("12,50"));
    EXPECT_TRUE(Infos.Modifier);
    Enregistrer();
    const ArrayStructSaisieFrais lu = Relire().TabVornelle.value(0).TabFrais;
    ASSERT_EQ(lu.size(), 4);
    EXPECT_EQ(lu[0], enregistre[0]);
    EXPECT_EQ(lu[1].TTC, Currency::DepuisDixMilliemes(125000));
    EXPECT_EQ(lu[1].TVA, CalculerMontantTVA(lu[1].TTC, enregistre[1].TauxTVA));
}
} // namespace
