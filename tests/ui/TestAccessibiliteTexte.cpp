// Multi-line fields edited by an assistive tool: every text call of the accessibility layer meets the rules
// of a paste in the field (the file's spaces, a character the file lacks refused with the balloon), is taken
// after the call as when the user leaves the field, and reaches nothing the user could not reach.

#include "AccessibiliteControles.h"
#include "AideControles.h"
#include "AideSaisieFichier.h"
#include "MemoRTF.h"
#include "TexteMultiligne.h"
#include "ValidationSaisie.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
QString Q(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

/// The text that the field holds, its line breaks as "\n": no-break spaces stay what they are.
QString TexteGarde(const QPlainTextEdit* memo)
{
    QString texte = memo->document()->toRawText();
    texte.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return texte;
}

void MasquerBulle()
{
    if (QWidget* bulle = BulleSaisieAffichee())
        bulle->hide();
}

/// The ways an assistive tool changes the text of a field, each on the field's accessible interface.
using TAppel = std::function<void(QAccessibleInterface*)>;

/// AT-SPI's SetTextContents: the editable text's replacement of every character.
TAppel Contenu(const char16_t* texte)
{
    return [texte](QAccessibleInterface* i) {
        ASSERT_NE(i->editableTextInterface(), nullptr);
        ASSERT_NE(i->textInterface(), nullptr);
        i->editableTextInterface()->replaceText(0, i->textInterface()->characterCount(), Q(texte));
    };
}

TAppel Valeur(const char16_t* texte)
{
    return [texte](QAccessibleInterface* i) { i->setText(QAccessible::Value, Q(texte)); };
}

/// Also AT-SPI's PasteText, which inserts the clipboard's text there.
TAppel Insertion(int position, const char16_t* texte)
{
    return [position, texte](QAccessibleInterface* i) {
        ASSERT_NE(i->editableTextInterface(), nullptr);
        i->editableTextInterface()->insertText(position, Q(texte));
    };
}

TAppel Remplacement(int debut, int fin, const char16_t* texte)
{
    return [debut, fin, texte](QAccessibleInterface* i) {
        ASSERT_NE(i->editableTextInterface(), nullptr);
        i->editableTextInterface()->replaceText(debut, fin, Q(texte));
    };
}

/// Also AT-SPI's CutText, which copies then deletes.
TAppel Effacement(int debut, int fin)
{
    return [debut, fin](QAccessibleInterface* i) {
        ASSERT_NE(i->editableTextInterface(), nullptr);
        i->editableTextInterface()->deleteText(debut, fin);
    };
}

class AccessibiliteTexte : public ::testing::Test
{
protected:
    std::unique_ptr<QWidget> FFenetre{CreerFenetreControles(QSize(300, 200))};
    TTexteMultiligne* FMemo = nullptr;
    int FSorties = 0;

    void SetUp() override
    {
        FMemo = new TTexteMultiligne(FFenetre.get());
        FMemo->setGeometry(10, 10, 200, 120);
        FMemo->setAccessibleName(QStringLiteral("Codes analytiques"));
        SurSortieSaisie(FMemo, [this] { ++FSorties; });
        ActiverFenetre(FFenetre.get());
        MasquerBulle();
    }
    void TearDown() override { MasquerBulle(); }

    QAccessibleInterface* Interface() const { return QAccessible::queryAccessibleInterface(FMemo); }
};
} // namespace

// Text set by the tool is a paste at its place: the file's spaces for the narrow no-break and fixed-width
// ones, a character the file lacks refused whole with the balloon naming it, the field unchanged then. What
// the field takes is then taken as when the user leaves it, once the call has returned; and its value, read
// back, is what the file keeps.
TEST_F(AccessibiliteTexte, TexteDeLOutilSelonLesReglesDuCollage)
{
    const struct
    {
        const char* Nom;
        TAppel Appel;
        const char16_t* Attendu;
        const char16_t* Bulle;
    } cas[] = {
        {"contenu refusé", Contenu(u"Łódź\nB2\u202FX\nA1"), u"Nord\nSud", u"Ł"},
        {"contenu", Contenu(u"B2\u202FX\nA1"), u"B2\u00A0X\nA1", nullptr},
        {"contenu en CR LF", Contenu(u"B2\r\nA1"), u"B2\nA1", nullptr},
        {"valeur refusée", Valeur(u"Lyon\nΩ"), u"Nord\nSud", u"Ω"},
        {"valeur", Valeur(u"Lyon\u2009A\nNord\u202F!"), u"Lyon A\nNord\u00A0!", nullptr},
        {"insertion refusée", Insertion(4, u"\nŻory"), u"Nord\nSud", u"Ż"},
        {"insertion", Insertion(4, u"\nEst\u202F1"), u"Nord\nEst\u00A01\nSud", nullptr},
        {"insertion au-delà de la fin", Insertion(99, u"\nOuest"), u"Nord\nSud\nOuest", nullptr},
        {"remplacement refusé", Remplacement(5, 8, u"Łeba"), u"Nord\nSud", u"Ł"},
        {"remplacement", Remplacement(5, 8, u"Ouest\u205F2"), u"Nord\nOuest 2", nullptr},
        {"effacement", Effacement(0, 5), u"Sud", nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        FMemo->setPlainText(QStringLiteral("Nord\nSud"));
        FSorties = 0;
        MasquerBulle();
        QAccessibleInterface* interface = Interface();
        ASSERT_NE(interface, nullptr);
        c.Appel(interface);
        EXPECT_EQ(TexteGarde(FMemo), Q(c.Attendu));
        EXPECT_EQ(BulleHorsFichier(), c.Bulle ? MessageHorsFichier(c.Bulle) : QString());
        EXPECT_EQ(FSorties, 0) << "the field was left inside the call";
        QCoreApplication::processEvents();
        EXPECT_EQ(FSorties, c.Bulle ? 0 : 1);
        EXPECT_EQ(interface->text(QAccessible::Value), Q(c.Attendu));
    }
}

// A field whose text stays out of the file takes every character; so does Qt's own multi-line field, which
// has no rules of its own.
TEST_F(AccessibiliteTexte, ChampHorsFichier)
{
    FMemo->setTexteFichier(false);
    auto* qt = new QPlainTextEdit(FFenetre.get());
    qt->setGeometry(10, 140, 200, 50);
    qt->show();
    for (QPlainTextEdit* memo : {static_cast<QPlainTextEdit*>(FMemo), qt}) {
        SCOPED_TRACE(memo == FMemo ? "champ hors fichier" : "champ de Qt");
        memo->setPlainText(QStringLiteral("Nord"));
        Contenu(u"Łódź\nΩ")(QAccessible::queryAccessibleInterface(memo));
        EXPECT_EQ(TexteGarde(memo), Q(u"Łódź\nΩ"));
        EXPECT_EQ(BulleHorsFichier(), QString());
    }
}

// A multi-line field that the user cannot write in, or cannot reach, takes nothing, whichever call: read-only
// (the memos that show a text), disabled, hidden, or in a window that a modal window holds.
TEST_F(AccessibiliteTexte, ChampInaccessibleInchange)
{
    auto* qt = new QPlainTextEdit(FFenetre.get());
    auto* riche = new TMemoRTF(FFenetre.get());
    qt->setGeometry(10, 140, 90, 50);
    riche->setGeometry(110, 140, 90, 50);
    qt->show();
    riche->show();
    const struct
    {
        const char* Nom;
        std::function<void(QWidget*, bool)> Rendre;
    } inaccessibles[] = {
        {"en lecture seule",
         [](QWidget* w, bool oui) {
             if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                 memo->setReadOnly(oui);
             else
                 qobject_cast<QTextEdit*>(w)->setReadOnly(oui);
         }},
        {"désactivé", [](QWidget* w, bool oui) { w->setEnabled(!oui); }},
        {"masqué", [](QWidget* w, bool oui) { w->setVisible(!oui); }},
    };
    const TAppel appels[] = {Contenu(u"Est"), Valeur(u"Est"), Insertion(0, u"Est"), Remplacement(0, 2, u"Est"),
                             Effacement(0, 2)};
    for (QWidget* champ : {static_cast<QWidget*>(FMemo), static_cast<QWidget*>(qt), static_cast<QWidget*>(riche)}) {
        SCOPED_TRACE(champ->metaObject()->className());
        const auto texte = [champ] {
            QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(champ);
            return interface->textInterface()->text(0, interface->textInterface()->characterCount());
        };
        if (auto* memo = qobject_cast<QPlainTextEdit*>(champ))
            memo->setPlainText(QStringLiteral("Nord"));
        else
            riche->setPlainText(QStringLiteral("Nord"));
        for (const auto& i : inaccessibles) {
            SCOPED_TRACE(i.Nom);
            i.Rendre(champ, true);
            for (const TAppel& appel : appels)
                appel(QAccessible::queryAccessibleInterface(champ));
            QCoreApplication::processEvents();
            EXPECT_EQ(texte(), QStringLiteral("Nord"));
            i.Rendre(champ, false);
        }
    }
    FSorties = 0;
    QDialog modale(FFenetre.get());
    modale.setWindowModality(Qt::ApplicationModal);
    modale.show();
    for (const TAppel& appel : appels)
        appel(Interface());
    QCoreApplication::processEvents();
    EXPECT_EQ(TexteGarde(FMemo), QStringLiteral("Nord"));
    EXPECT_EQ(FSorties, 0);
}

// Before a window stores the text, whatever way it came in: a character that the file lacks is shown selected
// in the field, which takes the focus, with the balloon; the line breaks, the no-break space, and any
// character in a field out of the file, pass.
TEST_F(AccessibiliteTexte, ControleAvantLEnregistrement)
{
    auto* autre = new QPlainTextEdit(FFenetre.get());
    autre->setGeometry(10, 140, 200, 50);
    autre->show();
    autre->setFocus();
    FMemo->setPlainText(Q(u"Nord\nA1 Łódź"));
    EXPECT_FALSE(FMemo->ControlerTexteFichier());
    EXPECT_EQ(FMemo->textCursor().selectedText(), Q(u"Ł"));
    EXPECT_EQ(BulleHorsFichier(), MessageHorsFichier(u"Ł"));
    EXPECT_EQ(QApplication::focusWidget(), FMemo);
    MasquerBulle();

    FMemo->setPlainText(Q(u"Nord\u2028Sud\u00A02\n\nEst"));
    EXPECT_TRUE(FMemo->ControlerTexteFichier());
    EXPECT_EQ(BulleHorsFichier(), QString());

    FMemo->setTexteFichier(false);
    FMemo->setPlainText(Q(u"Łódź"));
    EXPECT_TRUE(FMemo->ControlerTexteFichier());
    EXPECT_EQ(BulleHorsFichier(), QString());
}
