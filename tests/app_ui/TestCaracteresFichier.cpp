// Expense files are Windows-1252: the fields and cells whose text the file keeps take only the characters
// it holds, typed or pasted, and tell the user of any other; the saved file never holds a "?" that the
// user did not type.

#include "../ui/AideFrappeTableau.h"
#include "../ui/AideSaisieFichier.h"
#include "AideCodesAnalytiques.h"
#include "AideFichesModales.h"
#include "AidePageSaisie.h"

#include "AssistantCreation.h"
#include "FichierApp.h"
#include "PersoEdit.h"

#include <QAction>
#include <QClipboard>
#include <QFile>

namespace
{
/// The document text of a saved expense file, as the codec reads its bytes.
QByteArray Document(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return DecompresserOctets(f.readAll());
}

class CaracteresFichier : public PageSaisieTest
{
protected:
    /// Saves through the window's command; the file's document then holds no "?" at all, since neither the
    /// data written first nor what the test types holds one.
    void EnregistrerSansPointDInterrogation()
    {
        fiche->mnuEnregistrerFichier->trigger();
        ASSERT_FALSE(Infos.Modifier);
        const QByteArray document = Document(chemin);
        ASSERT_TRUE(document.contains("[Options]"));
        EXPECT_FALSE(document.contains('?'));
    }
};

TEST_F(CaracteresFichier, NomsTapesEtCollesDansLaFicheDuSalarie)
{
    PreparerInfos();
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    OuvrirInfos();
    QString nomVu, bulleNom, fonctionVue, bulleFonction;
    QuandModal<TFicheAssistantCreation>([&](TFicheAssistantCreation& f) {
        f.NomSalarie->setFocus();
        f.NomSalarie->selectAll();
        for (const QChar c : QString::fromUtf16(u"Łukasz Żółw"))
            Frapper(f.NomSalarie, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        nomVu = f.NomSalarie->text();
        bulleNom = BulleHorsFichier();
        f.FonctionSalarie->setFocus();
        f.FonctionSalarie->RAZText(QStringLiteral("Chef "));
        f.FonctionSalarie->end(false);
        QGuiApplication::clipboard()->setText(QString::fromUtf16(u"Łukasz"));
        Frapper(f.FonctionSalarie, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        fonctionVue = f.FonctionSalarie->text();
        bulleFonction = BulleHorsFichier();
        f.Valider->click();
    });
    fiche->mnuAfficherParamSalarie->trigger();
    EXPECT_EQ(nomVu, QString::fromUtf16(u"ukasz ów"));
    EXPECT_EQ(bulleNom, MessageHorsFichier(u"ł"));
    EXPECT_EQ(fonctionVue, QStringLiteral("Chef "));
    EXPECT_EQ(bulleFonction, MessageHorsFichier(u"Ł"));
    EXPECT_TRUE(reponses.TextesMessages().isEmpty());
    EXPECT_EQ(Infos.Salarie.Nom, QString::fromUtf16(u"ukasz ów"));
    EnregistrerSansPointDInterrogation();
    EXPECT_EQ(Relire().Salarie.Nom, QString::fromUtf16(u"ukasz ów"));
}

TEST_F(CaracteresFichier, CellulesTapeesEtColleesDansLaGrille)
{
    PreparerInfos();
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    OuvrirInfos();
    const int row = g->StartRow() + 1;
    // Typed in the editor of a text cell, a free list's included: the character does not go in.
    for (const int col : {ColCompte, ColLibelle, ColCommentaire}) {
        SCOPED_TRACE(col);
        const QString avant = g->Cells(col, row);
        QLineEdit* edition = TaperTouches(col, row, QString::fromUtf16(u"Ł"));
        ASSERT_NE(edition, nullptr);
        EXPECT_EQ(edition->text(), avant);
        EXPECT_EQ(BulleHorsFichier(), MessageHorsFichier(u"Ł"));
        EXPECT_TRUE(QApplication::focusWidget() == edition || QApplication::focusWidget() == edition->parentWidget());
        Frapper(edition, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
        EXPECT_EQ(g->Cells(col, row), avant);
    }
    // The grid's paste: refused whole when one of its cells would hold such a character.
    const QStringList libelles = Colonne(ColLibelle);
    const auto coller = [&](int col, const QString& texte) {
        QGuiApplication::clipboard()->setText(texte);
        g->setFocus();
        g->SelectionnerCellules(col, row, col, row);
        Touche(Qt::Key_V, Qt::ControlModifier);
    };
    for (const char16_t* texte : {u"Łukasz", u"Taxi retour\nŁódź"}) {
        coller(ColLibelle, QString::fromUtf16(texte));
        EXPECT_EQ(Colonne(ColLibelle), libelles) << QString::fromUtf16(texte).toStdString();
        EXPECT_EQ(BulleHorsFichier(), MessageHorsFichier(u"Ł"));
    }
    EXPECT_FALSE(Infos.Modifier);
    // An amount is kept as the number it is read as: its thousands separators are no character of the file.
    if (QWidget* bulle = BulleSaisieAffichee())
        bulle->hide();
    coller(ColTTC, QString::fromUtf16(u"1\u202F234,5"));
    EXPECT_EQ(g->Cells(ColTTC, row), QString::fromUtf16(u"1\u00A0234,50"));
    EXPECT_EQ(BulleHorsFichier(), QString());
    coller(ColLibelle, QStringLiteral("Taxi retour"));
    EXPECT_EQ(g->Cells(ColLibelle, row), QStringLiteral("Taxi retour"));
    EnregistrerSansPointDInterrogation();
}
// The analytic codes set by an assistive tool ("Paramètres" › "Codes analytiques..."): a text holding a
// character that the file lacks is refused with the balloon, and the codes that the list then shows are
// those that the saved file holds, the narrow no-break space kept as the no-break space.
TEST_F(CaracteresFichier, CodesAnalytiquesDonnesParUnOutilDAccessibilite)
{
    PreparerInfos();
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    OuvrirInfos();
    TCodesVusParLOutil vus;
    RepondreCodesParOutil(vus);
    fiche->mnuAfficherListeAnalytique->trigger();
    VerifierCodesDeLOutil(vus);
    EXPECT_TRUE(reponses.TextesMessages().isEmpty());
    EnregistrerSansPointDInterrogation();
    EXPECT_TRUE(Document(chemin).contains("[Analytique]\r\nNbS=2\r\nS0=B2\xA0X\r\nS1=A1\r\n"));
    EXPECT_EQ(Relire().Analytique, CodesDeLOutil());
}

// The balloon of a refused character lies under the field, over the next control, and takes no input: a
// click on that control reaches it, and the keys typed next go there, not into the field above, in the
// employee's dialog as in the grid. What is saved is what the user typed where he typed it.
TEST_F(CaracteresFichier, UnClicSousLaBulleVaAuControleQuiSyTrouve)
{
    PreparerInfos();
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    OuvrirInfos();
    QString nomVu, initialesVues;
    bool sousLaBulle = false;
    bool focusSurInitiales = false;
    QuandModal<TFicheAssistantCreation>([&](TFicheAssistantCreation& f) {
        // The dialog comes up active, as the desktop shows it.
        QApplication::setActiveWindow(&f);
        f.NomSalarie->setFocus();
        f.NomSalarie->end(false);
        FrapperToucheAuFocus(0x141, Qt::NoModifier, QString::fromUtf16(u"Ł"));
        const QRect zone = ZoneSousLaBulle(f.InitialesSalarie);
        sousLaBulle = !zone.isEmpty();
        if (sousLaBulle) {
            CliquerAEcran(zone.center());
            focusSurInitiales = QApplication::focusWidget() == f.InitialesSalarie;
            FrapperToucheAuFocus(Qt::Key_A, Qt::ControlModifier);
            FrapperTexteAuFocus(QStringLiteral("LZ"));
        }
        nomVu = f.NomSalarie->text();
        initialesVues = f.InitialesSalarie->text();
        f.Valider->click();
    });
    fiche->mnuAfficherParamSalarie->trigger();
    ASSERT_TRUE(sousLaBulle) << "the balloon does not lie over \"Initiales\"";
    EXPECT_TRUE(focusSurInitiales);
    EXPECT_EQ(nomVu, QStringLiteral("Martin"));
    EXPECT_EQ(initialesVues, QStringLiteral("LZ"));
    EXPECT_EQ(Infos.Salarie.Nom, QStringLiteral("Martin"));
    EXPECT_EQ(Infos.Salarie.Initiales, QStringLiteral("LZ"));

    // The grid: the balloon under line 1's label, over line 2's, which is clicked and typed on.
    QApplication::setActiveWindow(fiche.get());
    const int ligne1 = g->StartRow();
    const int ligne2 = ligne1 + 1;
    const QStringList libelles = Colonne(ColLibelle);
    QLineEdit* edition = TaperTouches(ColLibelle, ligne1, QString());
    ASSERT_NE(edition, nullptr);
    edition->end(false);
    FrapperToucheAuFocus(0x141, Qt::NoModifier, QString::fromUtf16(u"Ł"));
    ASSERT_EQ(BulleHorsFichier(), MessageHorsFichier(u"Ł"));
    const QRect zone = ZoneSousLaBulle(g->viewport(), g->visualRect(g->Modele()->IndexCellule(ColLibelle, ligne2)));
    ASSERT_FALSE(zone.isEmpty()) << "the balloon does not lie over line 2's label";
    CliquerAEcran(zone.center());
    EXPECT_EQ(BulleSaisieAffichee(), nullptr);
    FrapperTexteAuFocus(QStringLiteral("Taxi retour"));
    FrapperToucheAuFocus(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::processEvents();
    EXPECT_EQ(g->Cells(ColLibelle, ligne1), libelles[0]);
    EXPECT_EQ(g->Cells(ColLibelle, ligne2), QStringLiteral("Taxi retour"));
    EXPECT_TRUE(reponses.TextesMessages().isEmpty());
    FrapperToucheAuFocus(Qt::Key_S, Qt::ControlModifier);
    const StructInfos relu = Relire();
    EXPECT_EQ(relu.Salarie.Nom, QStringLiteral("Martin"));
    EXPECT_EQ(relu.Salarie.Initiales, QStringLiteral("LZ"));
    ASSERT_EQ(relu.TabVornelle[0].TabFrais.size(), 4);
    EXPECT_EQ(relu.TabVornelle[0].TabFrais[0].Libelle, libelles[0]);
    EXPECT_EQ(relu.TabVornelle[0].TabFrais[1].Libelle, QStringLiteral("Taxi retour"));
}
// The program writes thousands with the narrow no-break space of Qt's French locale: its own "Nb Km" cell,
// copied with Ctrl+C and pasted into "Commentaire" (by the grid, or in the cell's editor), goes in with the
// no-break space that the file keeps, and so does a text of French typography, typed or pasted. The saved
// file holds byte 0xA0 where the text had a space that cannot break.
TEST_F(CaracteresFichier, BlancsDuProgrammeEtDeLaTypographieFrancaise)
{
    TParametresRegionaux francais = TParametresRegionaux::Francais();
    francais.SeparateurMilliers = QChar(0x202F);
    const TRegionauxFixes regionaux(francais);
    PreparerInfos();
    ArrayStructSaisieFrais lignes = LignesSeptembre();
    lignes[2] = LigneIK(QStringLiteral("09/09/2010"), QString::fromUtf8("Société Armor (ARM01)"), 1500);
    Mois(8, QStringLiteral("2010"), lignes);
    OuvrirInfos();
    const int ik = g->StartRow() + 2;
    const QString kmAffiches = QString::fromUtf16(u"1\u202F500");
    const QString kmGardes = QString::fromUtf16(u"1\u00A0500");
    ASSERT_EQ(g->Cells(ColNbKm, ik), kmAffiches);
    g->setFocus();
    g->SelectionnerCellules(ColNbKm, ik, ColNbKm, ik);
    FrapperToucheAuFocus(Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(QGuiApplication::clipboard()->text().trimmed(), kmAffiches);

    // The grid's paste, on the line's comment.
    g->SelectionnerCellules(ColCommentaire, ik, ColCommentaire, ik);
    FrapperToucheAuFocus(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(g->Cells(ColCommentaire, ik), kmGardes);
    EXPECT_EQ(BulleHorsFichier(), QString());

    // The paste in the comment's editor of the first line (the number copied from another program), then a
    // typed narrow space before "!".
    const int premiere = g->StartRow();
    QLineEdit* edition = TaperTouches(ColCommentaire, premiere, QStringLiteral("Vu "));
    ASSERT_NE(edition, nullptr);
    QGuiApplication::clipboard()->setText(kmAffiches);
    FrapperToucheAuFocus(Qt::Key_V, Qt::ControlModifier);
    FrapperToucheAuFocus(0x202F, Qt::NoModifier, QString(QChar(0x202F)));
    FrapperToucheAuFocus(Qt::Key_Exclam, Qt::NoModifier, QStringLiteral("!"));
    EXPECT_EQ(edition->text(), QStringLiteral("Vu ") + kmGardes + QString::fromUtf16(u"\u00A0!"));
    EXPECT_EQ(BulleHorsFichier(), QString());
    FrapperToucheAuFocus(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::processEvents();

    // A label copied from a word processor: narrow spaces before « » ; : ! ?, a thin one in a number.
    const QString traitement = QString::fromUtf16(u"\u00AB\u202FTaxi\u202F\u00BB\u202F; gare\u202F: 12\u2009km\u202F!");
    const QString libelle = QString::fromUtf16(u"\u00AB\u00A0Taxi\u00A0\u00BB\u00A0; gare\u00A0: 12 km\u00A0!");
    QGuiApplication::clipboard()->setText(traitement);
    g->setFocus();
    g->SelectionnerCellules(ColLibelle, ik, ColLibelle, ik);
    FrapperToucheAuFocus(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(g->Cells(ColLibelle, ik), libelle);
    EXPECT_EQ(BulleHorsFichier(), QString());
    EXPECT_TRUE(reponses.TextesMessages().isEmpty());

    EnregistrerSansPointDInterrogation();
    const ArrayStructSaisieFrais relues = Relire().TabVornelle[0].TabFrais;
    ASSERT_EQ(relues.size(), 4);
    EXPECT_EQ(relues[2].NbKm, 1500);
    EXPECT_EQ(relues[2].Commentaire, kmGardes);
    EXPECT_EQ(relues[2].Libelle, libelle);
    EXPECT_EQ(relues[0].Commentaire, QStringLiteral("Vu ") + kmGardes + QString::fromUtf16(u"\u00A0!"));
    const QByteArray document = Document(chemin);
    EXPECT_TRUE(document.contains(QByteArray("1\xA0") + "500"));
    EXPECT_TRUE(document.contains("\xAB\xA0Taxi\xA0\xBB\xA0; gare\xA0: 12 km\xA0!"));
}
} // namespace
