// Expense files are Windows-1252: the fields and cells whose text the file keeps take only the characters
// it holds, typed or pasted, and tell the user of any other; the saved file never holds a "?" that the
// user did not type.

#include "../ui/AideSaisieFichier.h"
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
} // namespace
