#include "ParamAnalytique.h"

#include "../ui/AideControles.h"
#include "../ui/AideSaisieFichier.h"
#include "AideCodesAnalytiques.h"
#include "ClavierTest.h"
#include "Def.h"
#include "Fiches.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace
{
QString Q(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

ArrayString Codes(std::initializer_list<const char16_t*> lignes)
{
    ArrayString codes;
    for (const char16_t* ligne : lignes)
        codes << Q(ligne);
    return codes;
}

/// Types the text into the memo key by key, "\n" as the Enter key, as the user would.
void Saisir(QWidget* memo, const QString& texte)
{
    for (const QChar c : texte) {
        const bool entree = c == QLatin1Char('\n');
        QKeyEvent appui(QEvent::KeyPress, entree ? Qt::Key_Return : 0, Qt::NoModifier,
                        entree ? QStringLiteral("\r") : QString(c));
        QCoreApplication::sendEvent(memo, &appui);
    }
}

/// Gives the memo a text composed with the input method.
void Composer(QWidget* memo, const QString& texte)
{
    QInputMethodEvent compose;
    compose.setCommitString(texte);
    QCoreApplication::sendEvent(memo, &compose);
}

/// Shows the window, active, the caret at the end of the codes; their text then.
QString AfficherALaFin(TFicheParamAnalytique& fiche)
{
    ActiverFenetre(&fiche);
    fiche.Liste->moveCursor(QTextCursor::End);
    return fiche.Liste->toPlainText();
}

/// Runs the window through its show routine; `action` drives it once it is shown. Returns the result
/// of the show routine and the help context of the window.
std::pair<bool, int> Afficher(const std::function<void(TFicheParamAnalytique&)>& action)
{
    int contexte = -1;
    QTimer::singleShot(0, [&] {
        auto* fiche = qobject_cast<TFicheParamAnalytique*>(QApplication::activeModalWidget());
        ASSERT_NE(fiche, nullptr);
        contexte = LireContexteAide(fiche);
        action(*fiche);
        if (fiche->isVisible())
            fiche->done(0); // never hang the run
    });
    const bool confirme = AfficherParamAnalytique();
    return {confirme, contexte};
}

class ParamAnalytique : public ::testing::Test
{
protected:
    TReponsesDialogues Reponses;

    void SetUp() override
    {
        Infos = StructInfos();
        Infos.Analytique = Codes({u"Chantier Nord", u"Chantier Sud", u"Siège"});
    }
    void TearDown() override { EXPECT_TRUE(Reponses.Inattendus().isEmpty()); }
};

TEST_F(ParamAnalytique, FenetreEtCodesDuFichier)
{
    TFicheParamAnalytique fiche;
    EXPECT_EQ(fiche.windowTitle(), QStringLiteral("Analytique"));
    EXPECT_EQ(fiche.Liste->objectName(), QStringLiteral("Liste"));
    EXPECT_EQ(fiche.Liste->toPlainText(), Q(u"Chantier Nord\nChantier Sud\nSiège"));
    EXPECT_FALSE(fiche.Liste->isReadOnly());
    const struct
    {
        QToolButton* Bouton;
        const char* Nom;
        const char16_t* Bulle;
    } boutons[] = {
        {fiche.Couper, "Couper", u"Couper la sélection"},
        {fiche.Copier, "Copier", u"Copier la sélection"},
        {fiche.Coller, "Coller", u"Coller la sélection"},
    };
    for (const auto& b : boutons) {
        SCOPED_TRACE(b.Nom);
        EXPECT_EQ(b.Bouton->objectName(), QLatin1String(b.Nom));
        EXPECT_EQ(b.Bouton->toolTip(), Q(b.Bulle));
        EXPECT_FALSE(b.Bouton->icon().isNull());
        EXPECT_EQ(b.Bouton->parentWidget(), fiche.BarreOutil);
    }
    EXPECT_EQ(fiche.Valider->text(), QStringLiteral("Valider"));
    EXPECT_EQ(fiche.Annuler->text(), QStringLiteral("Annuler"));
    EXPECT_EQ(fiche.Annuler->ModalResult(), 2);
    EXPECT_FALSE(fiche.Valider->Glyph().isNull());
    EXPECT_FALSE(fiche.Annuler->Glyph().isNull());
}

// What the user leaves in the memo, typed key by key, and the codes "Valider" stores.
TEST_F(ParamAnalytique, ValiderStockeLesLignesDuMemo)
{
    const struct
    {
        const char* Nom;
        const char16_t* Tape;
        ArrayString Attendus;
    } cas[] = {
        {"codes", u"A12\nB7", Codes({u"A12", u"B7"})},
        // Enter after the last code, as everyone types: no empty code at the end.
        {"entree finale", u"A12\nB7\n", Codes({u"A12", u"B7"})},
        {"ligne vide au milieu", u"A12\n\nB7", Codes({u"A12", u"", u"B7"})},
        {"ligne vide en fin", u"A12\n\n", Codes({u"A12", u""})},
        {"blancs et doublons", u" A12 \nA12", Codes({u" A12 ", u"A12"})},
        {"espace insécable", u"Site\u00A0B", Codes({u"Site\u00A0B"})},
        {"memo vide", u"", {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Infos.Analytique = Codes({u"Ancien"});
        Infos.Modifier = false;
        const auto [confirme, contexte] = Afficher([&](TFicheParamAnalytique& fiche) {
            fiche.Liste->clear();
            Saisir(fiche.Liste, Q(c.Tape));
            Cliquer(fiche.Valider);
        });
        EXPECT_TRUE(confirme);
        EXPECT_EQ(contexte, 1103);
        EXPECT_EQ(Infos.Analytique, c.Attendus);
        // Marking the file modified is the caller's business.
        EXPECT_FALSE(Infos.Modifier);
    }
}

// Opening and confirming changes nothing, also with empty codes inside or at the end of the list.
TEST_F(ParamAnalytique, OuvrirPuisValiderGardeLesCodes)
{
    const ArrayString listes[] = {
        Codes({u"A"}),
        Codes({u"A", u"", u"B"}),
        Codes({u"A", u""}),
        Codes({u"", u"A"}),
    };
    for (const ArrayString& liste : listes) {
        SCOPED_TRACE(liste.join(QLatin1Char('|')).toStdString());
        Infos.Analytique = liste;
        const auto [confirme, contexte] = Afficher([](TFicheParamAnalytique& fiche) { Cliquer(fiche.Valider); });
        EXPECT_TRUE(confirme);
        EXPECT_EQ(Infos.Analytique, liste);
    }
}

// A file without codes is offered two, which "Valider" stores.
TEST_F(ParamAnalytique, ListeVideProposeDeuxCodes)
{
    Infos.Analytique.clear();
    QString montre;
    const auto [confirme, contexte] = Afficher([&](TFicheParamAnalytique& fiche) {
        montre = fiche.Liste->toPlainText();
        Cliquer(fiche.Valider);
    });
    EXPECT_EQ(montre, QStringLiteral("Code 1\nCode 2"));
    EXPECT_TRUE(confirme);
    EXPECT_EQ(Infos.Analytique, (ArrayString{QStringLiteral("Code 1"), QStringLiteral("Code 2")}));
}

// "Annuler", the close box and Escape leave the codes as they were, whatever was typed.
TEST_F(ParamAnalytique, AnnulerNeChangeRien)
{
    const struct
    {
        const char* Nom;
        std::function<void(TFicheParamAnalytique&)> Fermer;
    } fermetures[] = {
        {"Annuler", [](TFicheParamAnalytique& f) { Cliquer(f.Annuler); }},
        {"case de fermeture", [](TFicheParamAnalytique& f) { f.close(); }},
        {"Echap", [](TFicheParamAnalytique& f) { Taper(f.Liste, Qt::Key_Escape); }},
    };
    for (const auto& fermeture : fermetures) {
        SCOPED_TRACE(fermeture.Nom);
        const ArrayString avant = Infos.Analytique;
        int resultat = -1;
        const auto [confirme, contexte] = Afficher([&](TFicheParamAnalytique& fiche) {
            Saisir(fiche.Liste, QStringLiteral("\nNouveau"));
            fermeture.Fermer(fiche);
            resultat = fiche.result();
        });
        EXPECT_FALSE(confirme);
        EXPECT_EQ(resultat, 2);
        EXPECT_EQ(Infos.Analytique, avant);
    }
}

// The tool bar cuts, copies and pastes the memo's selection through the clipboard.
TEST_F(ParamAnalytique, CouperCopierColler)
{
    TFicheParamAnalytique fiche;
    ActiverFenetre(&fiche);
    QClipboard* pressePapiers = QGuiApplication::clipboard();
    QTextCursor curseur = fiche.Liste->textCursor();
    curseur.setPosition(0);
    curseur.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    fiche.Liste->setTextCursor(curseur);

    fiche.Copier->click();
    EXPECT_EQ(pressePapiers->text(), QStringLiteral("Chantier Nord"));
    EXPECT_EQ(fiche.Liste->toPlainText(), Q(u"Chantier Nord\nChantier Sud\nSiège"));

    fiche.Couper->click();
    EXPECT_EQ(pressePapiers->text(), QStringLiteral("Chantier Nord"));
    EXPECT_EQ(fiche.Liste->toPlainText(), Q(u"\nChantier Sud\nSiège"));

    fiche.Liste->moveCursor(QTextCursor::End);
    Saisir(fiche.Liste, QStringLiteral("\n"));
    fiche.Coller->click();
    EXPECT_EQ(fiche.Liste->toPlainText(), Q(u"\nChantier Sud\nSiège\nChantier Nord"));
    // The buttons leave the focus in the memo, where the selection is: Tab reaches them, a click does not
    // focus them.
    EXPECT_EQ(fiche.Couper->focusPolicy(), Qt::TabFocus);
    fiche.ValiderClick();
    EXPECT_EQ(Infos.Analytique, Codes({u"", u"Chantier Sud", u"Siège", u"Chantier Nord"}));
}

// An empty clipboard (no owner on X11, or emptied by another program) pastes nothing, by the button or by
// Ctrl+V, where Qt's own text control would end the program.
TEST_F(ParamAnalytique, CollerUnPressePapiersVide)
{
    TFicheParamAnalytique fiche;
    ActiverFenetre(&fiche);
    const QString avant = fiche.Liste->toPlainText();
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    fiche.Liste->moveCursor(QTextCursor::End);
    fiche.Coller->click();
    ToucheClavier(fiche.Liste, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fiche.Liste->toPlainText(), avant);
    QGuiApplication::clipboard()->setText(QStringLiteral("\nAgence"));
    fiche.Coller->click();
    EXPECT_EQ(fiche.Liste->toPlainText(), avant + QStringLiteral("\nAgence"));
}

// The codes are kept in the file: a character that it lacks, typed, composed or pasted, does not go in,
// and the user reads why under the caret, the keyboard staying in the list.
TEST_F(ParamAnalytique, CaractereQueLeFichierNeGardePas)
{
    TFicheParamAnalytique fiche;
    const QString avant = AfficherALaFin(fiche);
    Saisir(fiche.Liste, Q(u"\nŁódź"));
    EXPECT_EQ(fiche.Liste->toPlainText(), avant + Q(u"\nód"));
    EXPECT_EQ(BulleHorsFichier(), MessageHorsFichier(u"ź"));
    EXPECT_EQ(QApplication::focusWidget(), fiche.Liste);
    Composer(fiche.Liste, Q(u"Ω"));
    EXPECT_EQ(BulleHorsFichier(), MessageHorsFichier(u"Ω"));
    QGuiApplication::clipboard()->setText(Q(u"\nŁukasz"));
    fiche.Coller->click();
    ToucheClavier(fiche.Liste, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fiche.Liste->toPlainText(), avant + Q(u"\nód"));
    EXPECT_EQ(BulleHorsFichier(), MessageHorsFichier(u"Ł"));
    fiche.ValiderClick();
    EXPECT_EQ(Infos.Analytique, Codes({u"Chantier Nord", u"Chantier Sud", u"Siège", u"ód"}));
}

// Codes written with French typography, typed, composed, pasted or dropped, go in with the spaces that the
// file keeps: nothing is refused for the narrow no-break space or the other spaces of fixed width.
TEST_F(ParamAnalytique, BlancsDeLaTypographieFrancaise)
{
    TFicheParamAnalytique fiche;
    const QString avant = AfficherALaFin(fiche);
    Saisir(fiche.Liste, Q(u"\nLyon\u202F2\n"));
    Composer(fiche.Liste, Q(u"Sud\u2009A"));
    QGuiApplication::clipboard()->setText(Q(u"\nNord\u202F!"));
    fiche.Coller->click();
    QGuiApplication::clipboard()->setText(Q(u"\nEst\u205F1"));
    ToucheClavier(fiche.Liste, Qt::Key_V, Qt::ControlModifier);
    // A drop at the end of the text.
    QMimeData depose;
    depose.setText(Q(u"\nOuest\u2002B"));
    const QPoint fin = fiche.Liste->cursorRect().center();
    QDragEnterEvent entree(fin, Qt::CopyAction, &depose, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fiche.Liste->viewport(), &entree);
    QDragMoveEvent survol(fin, Qt::CopyAction, &depose, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fiche.Liste->viewport(), &survol);
    QDropEvent lacher(QPointF(fin), Qt::CopyAction, &depose, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fiche.Liste->viewport(), &lacher);
    // Qt's plain text of the memo shows a no-break space as a plain one; the codes keep it.
    EXPECT_EQ(fiche.Liste->toPlainText(), avant + Q(u"\nLyon 2\nSud A\nNord !\nEst 1\nOuest B"));
    EXPECT_EQ(BulleHorsFichier(), QString());
    fiche.ValiderClick();
    EXPECT_EQ(Infos.Analytique, Codes({u"Chantier Nord", u"Chantier Sud", u"Siège", u"Lyon\u00A02", u"Sud A",
                                       u"Nord\u00A0!", u"Est 1", u"Ouest B"}));
}

// The codes set by an assistive tool meet the rules of a paste in the list: a text holding a character that
// the file lacks is refused whole with the balloon, the list as it was; the narrow no-break space goes in
// as the no-break space. "Valider" stores what the list shows.
TEST_F(ParamAnalytique, CodesDonnesParUnOutilDAccessibilite)
{
    TCodesVusParLOutil vus;
    const auto [confirme, contexte] = Afficher([&](TFicheParamAnalytique& fiche) { JouerOutilSurCodes(fiche, vus); });
    EXPECT_EQ(vus.Avant, Q(u"Chantier Nord\nChantier Sud\nSiège"));
    VerifierCodesDeLOutil(vus);
    EXPECT_TRUE(confirme);
    EXPECT_EQ(Infos.Analytique, CodesDeLOutil());
}

// Whatever way a character that the file lacks reached the list, "Valider" does not store it as "?": the
// window stays open, the character selected in the list with the balloon, until the user mends it.
TEST_F(ParamAnalytique, ValiderRefuseUnCaractereQueLeFichierNeGardePas)
{
    bool ouverte = false;
    QString selection, bulle;
    ArrayString stockes;
    const auto [confirme, contexte] = Afficher([&](TFicheParamAnalytique& fiche) {
        ActiverFenetre(&fiche);
        fiche.Liste->setPlainText(Q(u"A1\nŁodz"));
        Cliquer(fiche.Valider);
        ouverte = fiche.isVisible();
        selection = fiche.Liste->textCursor().selectedText();
        bulle = BulleHorsFichier();
        stockes = Infos.Analytique;
        Saisir(fiche.Liste, QStringLiteral("L"));
        Cliquer(fiche.Valider);
    });
    EXPECT_TRUE(ouverte);
    EXPECT_EQ(selection, Q(u"Ł"));
    EXPECT_EQ(bulle, MessageHorsFichier(u"Ł"));
    EXPECT_EQ(stockes, Codes({u"Chantier Nord", u"Chantier Sud", u"Siège"}));
    EXPECT_TRUE(confirme);
    EXPECT_EQ(Infos.Analytique, Codes({u"A1", u"Lodz"}));
}

TEST_F(ParamAnalytique, Apercu)
{
    Infos.Analytique = Codes({u"Chantier Nord", u"Chantier Sud", u"Siège", u"Agence de Lyon", u"R&D"});
    TFicheParamAnalytique fiche;
    ActiverFenetre(&fiche);
    EnregistrerApercu(&fiche, QStringLiteral("ParamAnalytique"));
    const QImage image = Image(&fiche);
    // The tool bar's gradient, the white memo, the window's colour around it.
    EXPECT_TRUE(ContientCouleur(image, QRect(0, 0, fiche.width(), 4), QColor(204, 228, 242), 6));
    EXPECT_TRUE(ContientCouleur(image, QRect(80, 24, fiche.width() - 80, 5), QColor(126, 175, 235), 12));
    EXPECT_TRUE(ContientCouleur(image, fiche.Liste->geometry().translated(fiche.Liste->parentWidget()->pos()),
                                QColor(255, 255, 255), 0));
}
} // namespace
