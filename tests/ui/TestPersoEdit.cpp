#include "AideSaisieFichier.h"
#include "CodePage1252.h"
#include "CouleursSysteme.h"
#include "DialoguesFenetres.h"
#include "Erreurs.h"
#include "Messages.h"
#include "PersoEdit.h"
#include "Support.h"
#include "ValidationSaisie.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

// Texts in failure messages, readable.
void PrintTo(const QString& texte, std::ostream* sortie)
{
    *sortie << '"' << texte.toStdString() << '"';
}

namespace
{
const QString Nbsp = QString(QChar(0x00A0));

QString Fr(const char* texte)
{
    // Tests write the French thousands separator as "_".
    return QString::fromUtf8(texte).replace(QLatin1Char('_'), Nbsp);
}

void Touche(QWidget* w, int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier, const QString& texte = {},
            bool* accepte = nullptr)
{
    QKeyEvent appui(QEvent::KeyPress, touche, modificateurs, texte);
    QCoreApplication::sendEvent(w, &appui);
    if (accepte)
        *accepte = appui.isAccepted();
    QKeyEvent relache(QEvent::KeyRelease, touche, modificateurs, texte);
    QCoreApplication::sendEvent(w, &relache);
}

// Types each character as its key does.
void Taper(QWidget* w, const QString& texte)
{
    for (QChar c : texte)
        Touche(w, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

void Souris(QWidget* w, QEvent::Type type, QPoint position, Qt::MouseButton bouton = Qt::LeftButton)
{
    const Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(bouton);
    QMouseEvent evenement(type, QPointF(position), w->mapToGlobal(QPointF(position)), bouton, boutons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &evenement);
}

void Attendre()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The settings of one edit, for the tables of cases.
struct TReglage
{
    TCharCase Mode = ccNormal;
    bool AlphaOnly = false;
    const char* NoChar = "";
    const char* CharAdd = "";
    bool Signed = false;
    const char* Masque = "";
    bool ShowSign = false;
    int MaxLength = 0;
};

void Regler(TPersoEdit* e, const TReglage& r)
{
    e->setCharCase(r.Mode);
    e->setAlphaOnly(r.AlphaOnly);
    e->setNoChar(QString::fromUtf8(r.NoChar));
    e->setCharAdd(QString::fromUtf8(r.CharAdd));
    e->setSigned(r.Signed);
    e->setFormatValue(QString::fromUtf8(r.Masque));
    e->setShowSign(r.ShowSign);
    e->setMaxLength(r.MaxLength);
}

// A window with two own edits "Champ" and "Suivant" and a plain edit "Autre", shown and active, the
// focus in "Autre"; boxes go to the test responder.
class PersoEdit : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { QApplication::setApplicationName(QStringLiteral("Vornelle")); }

    void SetUp() override
    {
        FFenetre = std::make_unique<QWidget>();
        FFenetre->setObjectName(QStringLiteral("Fenetre"));
        FChamp = new TPersoEdit(FFenetre.get());
        FChamp->setObjectName(QStringLiteral("Champ"));
        FSuivant = new TPersoEdit(FFenetre.get());
        FSuivant->setObjectName(QStringLiteral("Suivant"));
        FAutre = new QLineEdit(FFenetre.get());
        FAutre->setObjectName(QStringLiteral("Autre"));
        auto* colonne = new QVBoxLayout(FFenetre.get());
        colonne->addWidget(FChamp);
        colonne->addWidget(FSuivant);
        colonne->addWidget(FAutre);
        FFenetre->show();
        QApplication::setActiveWindow(FFenetre.get());
        FAutre->setFocus(Qt::OtherFocusReason);
        Attendre();
        ASSERT_EQ(QApplication::focusWidget(), FAutre);
        FChamp->OnExitChange = [this](TPersoEdit*) { ++FChangements; };
        FChamp->OnExit = [this](TPersoEdit*) { ++FSorties; };
    }

    void TearDown() override { FFenetre.reset(); }

    void Entrer(QWidget* w = nullptr)
    {
        (w ? w : FChamp)->setFocus(Qt::TabFocusReason);
        Attendre();
    }
    void Quitter()
    {
        FAutre->setFocus(Qt::TabFocusReason);
        Attendre();
    }

    TReponsesDialogues FReponses;
    std::unique_ptr<QWidget> FFenetre;
    TPersoEdit* FChamp = nullptr;
    TPersoEdit* FSuivant = nullptr;
    QLineEdit* FAutre = nullptr;
    int FChangements = 0;
    int FSorties = 0;
};

const QString MessageLongueur3 = QStringLiteral("La saisie doit avoir au moins 3 caractères. Vérifiez !");
const QString MessageLongueur5 = QStringLiteral("La saisie doit avoir au moins 5 caractères. Vérifiez !");
const QString MessageEmail = QStringLiteral("Cet email est incorrect. Vérifiez !");
const QString MessageUrl = QStringLiteral("Cette adresse Web est incorrecte. Vérifiez !");
} // namespace

// --- Key filter -----------------------------------------------------------------------------------

TEST(FiltreTouches, ModeDrapeauxEtCaractere)
{
    struct Cas
    {
        TReglesSaisie Regles;
        QChar Tape;
        bool Pave;
        std::optional<QChar> Attendu;
    };
    const auto R = [](TCharCase mode, bool alpha = false, const char* noChar = "", const char* charAdd = "",
                      bool signe = false) {
        return TReglesSaisie{mode, alpha, QString::fromUtf8(noChar), QString::fromUtf8(charAdd), signe};
    };
    const QChar e = QChar(0xE9); // é
    const QList<Cas> cas = {
        {R(ccNormal), u'a', false, u'a'},
        {R(ccNormal), e, false, e},
        {R(ccNormal), u'.', true, u'.'}, // the keypad's decimal key types "," only in ccValue
        {R(ccNormal, true), u'a', false, u'a'},
        {R(ccNormal, true), u'Z', false, u'Z'},
        {R(ccNormal, true), u' ', false, u' '},
        {R(ccNormal, true), e, false, std::nullopt}, // no accented letter
        {R(ccNormal, true), u'1', false, std::nullopt},
        {R(ccNormal, true), u'-', false, std::nullopt},
        {R(ccNormal, false, ";"), u';', false, std::nullopt},
        {R(ccNormal, false, ";"), u'a', false, u'a'},
        {R(ccNumeric), u'5', false, u'5'},
        {R(ccNumeric), u'a', false, u'a'}, // an empty CharAdd accepts every character
        {R(ccNumeric, false, "", "-"), u'-', false, u'-'},
        {R(ccNumeric, false, "", "-"), u'7', false, u'7'},
        {R(ccNumeric, false, "", "-"), u'a', false, std::nullopt},
        {R(ccNumeric, false, "-", "-"), u'-', false, std::nullopt}, // NoChar first
        {R(ccValue), u'5', false, u'5'},
        {R(ccValue), u',', false, u','},
        {R(ccValue), u'.', false, std::nullopt},
        {R(ccValue), u'.', true, u','},
        {R(ccValue), u'-', false, std::nullopt},
        {R(ccValue), u'+', false, std::nullopt},
        {R(ccValue, false, "", "", true), u'-', false, u'-'},
        {R(ccValue, false, "", "", true), u'+', false, u'+'},
        {R(ccValue), u'a', false, std::nullopt},
        {R(ccValue), u' ', false, std::nullopt},
        {R(ccValue), QChar(0x20AC), false, std::nullopt}, // €
        {R(ccValue), QChar(0x0663), false, std::nullopt}, // an Arabic-Indic three
        {R(ccUpper), u'a', false, u'a'},                  // the case is the edit's business
    };
    for (const Cas& c : cas)
        EXPECT_EQ(FiltrerCaractere(c.Regles, c.Tape, c.Pave), c.Attendu)
            << "mode " << c.Regles.CharCase << " alpha " << c.Regles.AlphaOnly << " car " << int(c.Tape.unicode());

    TRegionauxFixes point(TParametresRegionaux::Point());
    EXPECT_EQ(FiltrerCaractere(R(ccValue), u',', true), std::optional<QChar>(u'.'));
    EXPECT_EQ(FiltrerCaractere(R(ccValue), u',', false), std::nullopt);
    EXPECT_EQ(FiltrerCaractere(R(ccValue), u'.', false), std::optional<QChar>(u'.'));
}

TEST_F(PersoEdit, TexteTapeSelonLeMode)
{
    struct Cas
    {
        TReglage Reglage;
        const char* Tape;
        const char* Attendu;
    };
    const QList<Cas> cas = {
        {{.Mode = ccNormal}, "Né 1;a", "Né 1;a"},
        {{.AlphaOnly = true}, "Né 1;a", "N a"},
        {{.NoChar = ";"}, "a;b", "ab"},
        {{.Mode = ccUpper}, "paris é", "PARIS É"},
        {{.Mode = ccLower}, "PARIS É", "paris é"},
        {{.Mode = ccMixed}, "aix-en-provence l'ISLE", "Aix-En-Provence L'Isle"},
        {{.Mode = ccNumeric}, "a1", "a1"},
        {{.Mode = ccNumeric, .CharAdd = "-"}, "a1-2 b", "1-2"},
        {{.Mode = ccValue}, "-12,5a.3", "12,53"},
        {{.Mode = ccValue, .Signed = true}, "-12,5", "-12,5"},
        {{.Mode = ccValue}, "1,2,3", "1,2,3"}, // typed as it comes; the leaving judges it
        {{.MaxLength = 3}, "abcd", "abc"},
    };
    for (const Cas& c : cas) {
        Regler(FChamp, c.Reglage);
        FChamp->RAZText(QString());
        Entrer();
        Taper(FChamp, QString::fromUtf8(c.Tape));
        EXPECT_EQ(FChamp->text(), QString::fromUtf8(c.Attendu)) << c.Tape;
        EXPECT_TRUE(FChamp->isModified()) << c.Tape;
        Quitter();
    }
}

TEST_F(PersoEdit, MajusculesPourLeTexteDuProgrammeAussi)
{
    FChamp->setText(QStringLiteral("Paris"));
    FChamp->setCharCase(ccUpper);
    EXPECT_EQ(FChamp->text(), QStringLiteral("PARIS"));
    FChamp->setText(QStringLiteral("Lyon ß"));
    EXPECT_EQ(FChamp->text(), QStringLiteral("LYON ß")); // one character for one
    FChamp->setCharCase(ccLower);
    EXPECT_EQ(FChamp->text(), QStringLiteral("lyon ß"));
    FChamp->setCharCase(ccNormal);
    FChamp->setText(QStringLiteral("Nice"));
    EXPECT_EQ(FChamp->text(), QStringLiteral("Nice"));
}

TEST_F(PersoEdit, ToucheDecimaleDuPave)
{
    struct Cas
    {
        TCharCase Mode;
        bool Point;
        int Touche;
        const char* TexteTouche;
        const char* Attendu;
    };
    const QList<Cas> cas = {
        {ccValue, false, Qt::Key_Period, ".", "1,5"},
        {ccValue, false, Qt::Key_Comma, ",", "1,5"},
        {ccValue, true, Qt::Key_Comma, ",", "1.5"},
        {ccNormal, false, Qt::Key_Period, ".", "1.5"},
    };
    for (const Cas& c : cas) {
        std::optional<TRegionauxFixes> point;
        if (c.Point)
            point.emplace(TParametresRegionaux::Point());
        FChamp->setCharCase(c.Mode);
        FChamp->RAZText(QString());
        Entrer();
        Taper(FChamp, QStringLiteral("1"));
        Touche(FChamp, c.Touche, Qt::KeypadModifier, QString::fromLatin1(c.TexteTouche));
        Taper(FChamp, QStringLiteral("5"));
        EXPECT_EQ(FChamp->text(), QString::fromUtf8(c.Attendu)) << c.Mode << " " << c.TexteTouche;
        FChamp->RAZText(QString());
        Quitter();
    }
}

TEST_F(PersoEdit, OnKeyPressAvantLeFiltre)
{
    FChamp->setCharCase(ccValue);
    QList<int> vus;
    FChamp->OnKeyPress = [&](TPersoEdit*, QChar& c) {
        vus << c.unicode();
        if (c == u'.')
            c = u','; // the handler may change the key...
        else if (c == u'x')
            c = QChar(); // ...or drop it
    };
    Entrer();
    Taper(FChamp, QStringLiteral("1.5x-"));
    EXPECT_EQ(FChamp->text(), QStringLiteral("1,5")); // "-" still refused by the filter
    Touche(FChamp, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(vus, (QList<int>{'1', '.', '5', 'x', '-', 13}));
}

// --- Paste ----------------------------------------------------------------------------------------

TEST_F(PersoEdit, CollerObeitAuFiltre)
{
    struct Cas
    {
        TReglage Reglage;
        const char* Initial;
        const char* Colle;
        const char* Attendu;
    };
    const QList<Cas> cas = {
        {{.Mode = ccValue, .Masque = ",0.00"}, "7", "-5", "7"}, // no sign without Signed
        {{.Mode = ccValue, .Signed = true, .Masque = ",0.00"}, "7", "-5", "-5,00"},
        {{.Mode = ccValue, .Masque = ",0.00"}, "7", "1 234,5", "1_234,50"},
        {{.Mode = ccValue, .Masque = ",0.00"}, "7", "1_234,5", "1_234,50"},
        {{.Mode = ccValue, .Masque = ",0.00", .ShowSign = true}, "7", "12", "+12,00"},
        {{.Mode = ccValue, .Masque = ",0.00"}, "7", "12abc", "7"},
        {{.Mode = ccValue, .Masque = ",0.00"}, "7", "1,2,3", "7"},
        {{.Mode = ccNumeric, .CharAdd = "-"}, "", "12-3", "12-3"},
        {{.Mode = ccNumeric, .CharAdd = "-"}, "", "12a", ""},
        {{.AlphaOnly = true}, "", "abc1", ""},
        {{.AlphaOnly = true}, "", "abc", "abc"},
        {{.NoChar = ";"}, "", "a;b", ""},
        {{.Mode = ccUpper}, "", "paris", "PARIS"},
        {{.Mode = ccNormal}, "", "ligne1\nligne2", "ligne1"},
        {{.MaxLength = 5}, "ab", "cdefg", "abcde"},
    };
    enum Chemin
    {
        CtrlV,
        MenuContextuel
    };
    for (const Cas& c : cas)
        for (const Chemin chemin : {CtrlV, MenuContextuel}) {
            Regler(FChamp, c.Reglage);
            FChamp->RAZText(Fr(c.Initial));
            Entrer();
            FChamp->end(false);
            QGuiApplication::clipboard()->setText(Fr(c.Colle));
            if (chemin == CtrlV) {
                Touche(FChamp, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            } else {
                std::unique_ptr<QMenu> menu(FChamp->CreerMenuContextuel());
                QAction* coller = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
                ASSERT_NE(coller, nullptr);
                coller->trigger();
            }
            EXPECT_EQ(FChamp->text(), Fr(c.Attendu)) << c.Colle << (chemin == CtrlV ? " Ctrl+V" : " menu");
            Quitter();
        }
}

// --- Characters of the document file -------------------------------------------------------------

// Keys sent as the keyboard sends them: a letter that Windows-1252 lacks is not typed, the user reads why
// under the field, and the keyboard stays there, so that the rest of the word goes in. Nothing in the
// field then holds a character that the file would write as "?".
TEST_F(PersoEdit, CaractereQueLeFichierNeGardePasRefuseALaFrappe)
{
    Entrer();
    Touche(FChamp, 0x141, Qt::NoModifier, QString::fromUtf16(u"Ł"));
    EXPECT_EQ(FChamp->text(), QString());
    EXPECT_EQ(BulleHorsFichier(), MessageHorsFichier(u"Ł"));
    EXPECT_EQ(QApplication::focusWidget(), FChamp);
    EXPECT_TRUE(FReponses.Messages().isEmpty()); // no box to close before typing on
    Taper(FChamp, QString::fromUtf16(u"ukasz Żółw"));
    EXPECT_EQ(FChamp->text(), QString::fromUtf16(u"ukasz ów"));
    EXPECT_EQ(BulleHorsFichier(), MessageHorsFichier(u"ł"));
    EXPECT_EQ(TexteWindows1252(FChamp->text()), FChamp->text());
    // A composed character goes the same way.
    QInputMethodEvent compose;
    compose.setCommitString(QString::fromUtf16(u"Ω"));
    QCoreApplication::sendEvent(FChamp, &compose);
    EXPECT_EQ(FChamp->text(), QString::fromUtf16(u"ukasz ów"));
    EXPECT_EQ(BulleHorsFichier(), MessageHorsFichier(u"Ω"));
    Quitter();
    EXPECT_EQ(BulleHorsFichier(), QString()); // gone with the field's focus

    struct Cas
    {
        TReglage Reglage;
        bool TexteFichier;
        const char16_t* Tape;
        const char16_t* Attendu;
        const char16_t* Bulle;
    };
    const QList<Cas> cas = {
        {{.Mode = ccUpper}, true, u"µg é", u"µG É", u""}, // "Μ", the capital of "µ", is no letter of the file
        {{.Mode = ccLower}, true, u"ŒUVRE", u"œuvre", u""},
        {{.Mode = ccMixed}, true, u"jean-łuc", u"Jean-Uc", u"ł"},
        {{.Mode = ccNormal}, false, u"Ωmega Ł", u"Ωmega Ł", u""},        // a field kept out of the file
        {{.Mode = ccNumeric, .CharAdd = "-"}, true, u"1Ω2", u"12", u""}, // the key filter first
    };
    for (const Cas& c : cas) {
        Regler(FChamp, c.Reglage);
        FChamp->setTexteFichier(c.TexteFichier);
        FChamp->RAZText(QString());
        Entrer();
        Taper(FChamp, QString::fromUtf16(c.Tape));
        const std::string tape = QString::fromUtf16(c.Tape).toStdString();
        EXPECT_EQ(FChamp->text(), QString::fromUtf16(c.Attendu)) << tape;
        EXPECT_EQ(BulleHorsFichier(), *c.Bulle ? MessageHorsFichier(c.Bulle) : QString()) << tape;
        Quitter();
    }
}

// The balloon lies under the field, over the next one, and takes no input: a click there goes to that
// field, which the keys then reach, and ends the balloon; so does a press where nothing takes the focus.
// The balloon never takes the keyboard nor becomes the active window.
TEST_F(PersoEdit, UnClicSousLaBulleVaAuChampQuiSyTrouve)
{
    FChamp->RAZText(QStringLiteral("Jean"));
    Entrer();
    FChamp->end(false);
    Touche(FChamp, 0x141, Qt::NoModifier, QString::fromUtf16(u"Ł"));
    ASSERT_EQ(BulleHorsFichier(), MessageHorsFichier(u"Ł"));
    EXPECT_EQ(QApplication::focusWidget(), FChamp);
    EXPECT_EQ(QApplication::activeWindow(), FFenetre.get());
    const QRect zone = ZoneSousLaBulle(FSuivant);
    ASSERT_FALSE(zone.isEmpty()) << "the balloon does not lie over the next field";
    CliquerAEcran(zone.center());
    EXPECT_EQ(BulleSaisieAffichee(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), FSuivant);
    EXPECT_EQ(QApplication::activeWindow(), FFenetre.get());
    Touche(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    Taper(QApplication::focusWidget(), QStringLiteral("LZ"));
    EXPECT_EQ(FChamp->text(), QStringLiteral("Jean"));
    EXPECT_EQ(FSuivant->text(), QStringLiteral("LZ"));

    // A press on the window's margin, where no control takes the focus.
    Touche(FSuivant, 0x141, Qt::NoModifier, QString::fromUtf16(u"Ł"));
    ASSERT_NE(BulleSaisieAffichee(), nullptr);
    CliquerAEcran(FFenetre->mapToGlobal(QPoint(1, 1)));
    EXPECT_EQ(BulleSaisieAffichee(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), FSuivant);
}

// The Unicode spaces that the file lacks become the ones it has, and the text reads the same; a character
// that the file lacks and that cannot be seen is named by its code.
TEST(SaisieFichier, BlancsDuFichierEtCaracteresInvisibles)
{
    struct Paire
    {
        const char16_t* Texte;
        const char16_t* Attendu;
    };
    const Paire blancs[] = {
        {u"1\u202F500", u"1\u00A0500"},
        {u"\u00AB\u202FOui\u202F\u00BB\u202F;\u202F:\u202F!\u202F?",
         u"\u00AB\u00A0Oui\u00A0\u00BB\u00A0;\u00A0:\u00A0!\u00A0?"},
        {u"a\u2000b\u2005c\u2009d\u200Ae\u205Ff", u"a b c d e f"},
        {u"a\u200Bb\u3000c\u00A0d e", u"a\u200Bb\u3000c\u00A0d e"}, // not spaces of fixed width: kept
    };
    for (const Paire& b : blancs)
        EXPECT_EQ(BlancsFichier(QString::fromUtf16(b.Texte)), QString::fromUtf16(b.Attendu));

    // The character, and how the balloon names it.
    const Paire noms[] = {
        {u"\u200B", u"U+200B"},         // zero width space
        {u"\u3000", u"U+3000"},         // ideographic space
        {u"\u2028", u"U+2028"},         // line separator
        {u"\u2060", u"U+2060"},         // word joiner
        {u"\U000E0001", u"U+E0001"},    // language tag, beyond the basic plane
        {u"\u0001", u"U+0001"},         // a control character
        {u"\u03A9", u"\u03A9"},         // a letter, seen
        {u"\U0001F600", u"\U0001F600"}, // a picture, seen
    };
    for (const Paire& n : noms)
        EXPECT_EQ(MessageCaractereHorsFichier(QString::fromUtf16(n.Texte)), MessageHorsFichier(n.Attendu));
}

// French typography's narrow no-break space, and the other spaces of fixed width, typed, composed or pasted
// into a field of the file, go in as the spaces that the file keeps, with no balloon; a field kept out of
// the file takes them as they are. A zero width space is refused, named by its code.
TEST_F(PersoEdit, BlancsDeLaTypographieFrancaise)
{
    const QString saisi = QString::fromUtf16(u"Prix\u202F: 1\u202F500\u2009\u20AC\u205F!");
    const QString garde = QString::fromUtf16(u"Prix\u00A0: 1\u00A0500 \u20AC !");
    enum Chemin
    {
        Touches,
        Composition,
        CtrlV,
    };
    for (const bool fichier : {true, false})
        for (const Chemin chemin : {Touches, Composition, CtrlV}) {
            SCOPED_TRACE(testing::Message() << (fichier ? "fichier" : "hors fichier") << ", chemin " << int(chemin));
            FChamp->setTexteFichier(fichier);
            FChamp->RAZText(QString());
            Entrer();
            if (chemin == Touches) {
                Taper(FChamp, saisi);
            } else if (chemin == Composition) {
                QInputMethodEvent compose;
                compose.setCommitString(saisi);
                QCoreApplication::sendEvent(FChamp, &compose);
            } else {
                QGuiApplication::clipboard()->setText(saisi);
                Touche(FChamp, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            }
            EXPECT_EQ(FChamp->text(), fichier ? garde : saisi);
            EXPECT_EQ(BulleHorsFichier(), QString());
            Quitter();
        }
    FChamp->setTexteFichier(true);
    FChamp->RAZText(QString());
    Entrer();
    Taper(FChamp, QString::fromUtf16(u"a\u200Bb"));
    EXPECT_EQ(FChamp->text(), QStringLiteral("ab"));
    EXPECT_EQ(BulleHorsFichier(), MessageHorsFichier(u"U+200B"));
}

// A paste that holds such a character is refused whole, whatever way it comes, and the user told; a field
// kept out of the file takes it, and a value still takes the blanks it reads as thousands separators.
TEST_F(PersoEdit, CollerUnTexteQueLeFichierNeGardePas)
{
    enum Chemin
    {
        CtrlV,
        MenuContextuel,
        Selection,
    };
    const auto coller = [&](Chemin chemin, const QString& texte) {
        if (chemin == Selection) {
            if (!QGuiApplication::clipboard()->supportsSelection())
                return false;
            QGuiApplication::clipboard()->setText(texte, QClipboard::Selection);
            Souris(FChamp, QEvent::MouseButtonPress, QPoint(4, 4), Qt::MiddleButton);
            Souris(FChamp, QEvent::MouseButtonRelease, QPoint(4, 4), Qt::MiddleButton);
            return true;
        }
        QGuiApplication::clipboard()->setText(texte);
        if (chemin == CtrlV) {
            Touche(FChamp, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        } else {
            std::unique_ptr<QMenu> menu(FChamp->CreerMenuContextuel());
            menu->findChild<QAction*>(QStringLiteral("edit-paste"))->trigger();
        }
        return true;
    };
    for (const Chemin chemin : {CtrlV, MenuContextuel, Selection}) {
        SCOPED_TRACE(int(chemin));
        FChamp->setTexteFichier(true);
        FChamp->RAZText(QStringLiteral("Jean "));
        Entrer();
        FChamp->end(false);
        if (!coller(chemin, QString::fromUtf16(u"Łukasz")))
            continue;
        EXPECT_EQ(FChamp->text(), QStringLiteral("Jean "));
        EXPECT_FALSE(FChamp->isModified());
        EXPECT_EQ(BulleHorsFichier(), MessageHorsFichier(u"Ł"));
        Quitter();

        FChamp->setTexteFichier(false);
        FChamp->RAZText(QStringLiteral("Jean "));
        Entrer();
        FChamp->end(false);
        coller(chemin, QString::fromUtf16(u"Łukasz"));
        EXPECT_EQ(FChamp->text(), QString::fromUtf16(u"Jean Łukasz"));
        EXPECT_EQ(BulleHorsFichier(), QString());
        Quitter();
    }
    FChamp->setTexteFichier(true);
    Regler(FChamp, {.Mode = ccValue, .Masque = ",0.00"});
    FChamp->RAZText(QStringLiteral("7"));
    Entrer();
    coller(CtrlV, QString::fromUtf16(u"1\u202F234,5"));
    EXPECT_EQ(FChamp->text(), Fr("1_234,50"));
    EXPECT_EQ(BulleHorsFichier(), QString());
}

// --- Value text -----------------------------------------------------------------------------------

TEST(TexteValeur, SimpleOuFormate)
{
    struct Cas
    {
        const char* Texte;
        const char* Masque;
        bool Signe;
        std::optional<QString> Simple;
        std::optional<QString> Formate;
    };
    const QList<Cas> cas = {
        {"1234,5", ",0.00", false, Fr("1234,5"), Fr("1_234,50")},
        {"1_234,50", ",0.00", false, Fr("1234,5"), Fr("1_234,50")},
        {"1 234,50", ",0.00", false, Fr("1234,5"), Fr("1_234,50")},
        {"12", ",0.00", true, Fr("+12"), Fr("+12,00")},
        {"0", ",0.00", true, Fr("0"), Fr("0,00")},
        {"-3", ",0.00", true, Fr("-3"), Fr("-3,00")},
        {"0012,50", "", false, Fr("12,5"), Fr("12,5")},
        {"1234,6", ",0", false, Fr("1234,6"), Fr("1_235")},
        {"1,2,3", ",0.00", false, std::nullopt, std::nullopt},
        {"12.5", ",0.00", false, std::nullopt, std::nullopt},
        {"", ",0.00", false, std::nullopt, std::nullopt},
        {"abc", ",0.00", false, std::nullopt, std::nullopt},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(TexteValeur(Fr(c.Texte), QString::fromLatin1(c.Masque), c.Signe, false), c.Simple) << c.Texte;
        EXPECT_EQ(TexteValeur(Fr(c.Texte), QString::fromLatin1(c.Masque), c.Signe, true), c.Formate) << c.Texte;
    }
    TRegionauxFixes point(TParametresRegionaux::Point());
    EXPECT_EQ(TexteValeur(QStringLiteral("1,234.5"), QStringLiteral(",0.00"), false, true),
              std::optional<QString>(QStringLiteral("1,234.50")));
    EXPECT_EQ(TexteValeur(QStringLiteral("1,234.5"), QStringLiteral(",0.00"), false, false),
              std::optional<QString>(QStringLiteral("1234.5")));
}

TEST_F(PersoEdit, NombreSimpleEnSaisieEtFormateEnSortie)
{
    struct Cas
    {
        const char* Masque;
        bool ShowSign;
        long double Initial;
        const char* AuDepart;
        const char* EnSaisie;
        const char* Tape; // replaces the whole text when not null
        const char* EnSortie;
        int Changements;
    };
    const QList<Cas> cas = {
        {",0.00", false, 1234.5L, "1_234,50", "1234,5", nullptr, "1_234,50", 0},
        {",0.00", false, 1234.5L, "1_234,50", "1234,5", "1,2,3", "1_234,50", 0}, // no number: back
        {",0.00", false, 1234.5L, "1_234,50", "1234,5", "99,999", "100,00", 1},
        {",0.00", false, 1234.5L, "1_234,50", "1234,5", "", "", 1},
        {",0.00", true, 12.0L, "+12,00", "+12", nullptr, "+12,00", 0},
        {"", false, 19.6L, "19,6", "19,6", "0012,50", "12,5", 1},
        {",0", false, 0.0L, "0", "0", "1234,6", "1_235", 1},
    };
    FChamp->setCharCase(ccValue);
    for (const Cas& c : cas) {
        FChamp->setFormatValue(QString::fromLatin1(c.Masque));
        FChamp->setShowSign(c.ShowSign);
        FChamp->setAsFloat(c.Initial);
        EXPECT_EQ(FChamp->text(), Fr(c.AuDepart)) << c.Masque;
        FChangements = 0;
        Entrer();
        EXPECT_EQ(FChamp->text(), Fr(c.EnSaisie)) << c.Masque;
        EXPECT_EQ(FChamp->selectedText(), FChamp->text()); // the whole text selected
        if (c.Tape) {
            FChamp->selectAll();
            Touche(FChamp, Qt::Key_Delete);
            Taper(FChamp, QString::fromUtf8(c.Tape));
        }
        Quitter();
        EXPECT_EQ(FChamp->text(), Fr(c.EnSortie)) << c.Masque << " " << (c.Tape ? c.Tape : "");
        EXPECT_EQ(FChangements, c.Changements) << c.Masque << " " << (c.Tape ? c.Tape : "");
    }
}

TEST_F(PersoEdit, ProprietesDeValeur)
{
    struct Cas
    {
        const char* Texte;
        qint64 DixMilliemes;
        qint32 Entier;
        long double Reel;
    };
    const QList<Cas> cas = {
        {"1 250", 12500000, 1250, 1250.0L},
        {"1_250", 12500000, 1250, 1250.0L},
        {"12a", 0, 0, 0.0L},
        {"12,5", 125000, 0, 12.5L},
        {"+12,50", 125000, 0, 12.5L},
        {"-3", -30000, -3, -3.0L},
        {"", 0, 0, 0.0L},
        {"2147483647", 21474836470000, 2147483647, 2147483647.0L},
        {"2147483648", 21474836480000, 0, 2147483648.0L}, // past 32 bits: the default
        {"922337203685477,5807", std::numeric_limits<qint64>::max(), 0, 0.0L},
        {"922337203685477,5808", 0, 0, 0.0L}, // past the money range
        {"922337203685477", 9223372036854770000, 0, 922337203685477.0L},
        {"1e300", 0, 0, 0.0L}, // a rate that would overflow once scaled by 10 000
        {"-1e15", 0, 0, 0.0L},
        {"99999999999999999999", 0, 0, 0.0L},
    };
    for (const Cas& c : cas) {
        FChamp->setText(Fr(c.Texte));
        EXPECT_EQ(FChamp->AsCurrency().DixMilliemes(), c.DixMilliemes) << c.Texte;
        EXPECT_EQ(FChamp->AsInteger(), c.Entier) << c.Texte;
        EXPECT_EQ(FChamp->AsFloat(), c.Reel) << c.Texte;
    }

    FChamp->setFormatValue(QStringLiteral(",0.00"));
    FChamp->setShowSign(true);
    FChamp->setAsCurrency(Currency::DepuisDixMilliemes(125000));
    EXPECT_EQ(FChamp->text(), QStringLiteral("+12,50"));
    FChamp->setAsCurrency(Currency::DepuisUnites(-1234));
    EXPECT_EQ(FChamp->text(), Fr("-1_234,00"));
    FChamp->setAsInteger(1250);
    EXPECT_EQ(FChamp->text(), QStringLiteral("+1250")); // the mask is not used
    FChamp->setAsInteger(0);
    EXPECT_EQ(FChamp->text(), QStringLiteral("0"));
    FChamp->setShowSign(false);
    FChamp->setFormatValue(QStringLiteral("0.00"));
    FChamp->setAsFloat(19.6L);
    EXPECT_EQ(FChamp->text(), QStringLiteral("19,60"));
    EXPECT_FALSE(FChamp->isModified());

    // A money amount at the top of its range keeps every digit, whatever the typing limit.
    FChamp->setMaxLength(6);
    FChamp->setFormatValue(QStringLiteral(",0.00"));
    FChamp->setAsCurrency(Currency::DepuisUnites(123456));
    EXPECT_EQ(FChamp->text(), Fr("123_456,00"));
}

// A value field left with a text that its value property cannot read, no number or one beyond what its
// genre holds, says why once and gets back the text of entry: no change reaches the window, where the
// text would have been read as 0. The property's own check gives the same message.
TEST_F(PersoEdit, ValeurIllisibleRefuseeEnSortie)
{
    const QString horsMontant =
        QString::fromUtf8("Montant hors limites : le résultat dépasserait 922 337 203 685 477,5807 en valeur absolue.");
    const QString horsNombre =
        QString::fromUtf8("Nombre hors limites : la valeur dépasserait 922 337 203 685 477 en valeur absolue.");
    const QString horsEntier =
        QString::fromUtf8("Nombre hors limites : la valeur doit être comprise entre -2 147 483 648 et 2 147 483 647.");
    const auto pas = [](const char* texte, const char* genre) {
        return QString::fromUtf8("« %1 » n'est pas %2 valide.").arg(QString::fromUtf8(texte), QString::fromUtf8(genre));
    };
    struct Cas
    {
        TGenreValeur Genre;
        const char* Masque;
        const char* Tape;
        const char* EnSortie;
        QString Message;
    };
    const QList<Cas> cas = {
        {gvMontant, ",0.00", "999999999999999", "50,00", horsMontant},
        {gvMontant, ",0.00", "-999999999999999", "50,00", horsMontant},
        {gvMontant, ",0.00", "922337203685478", "50,00", horsMontant},
        {gvMontant, ",0.00", "--7-", "50,00", pas("--7-", "un montant")},
        {gvMontant, ",0.00", "-", "50,00", pas("-", "un montant")},
        {gvMontant, ",0.00", "922337203685477", "922_337_203_685_477,00", {}},
        {gvMontant, ",0.00", "-12,5", "-12,50", {}},
        {gvMontant, ",0.00", "", "", {}},
        {gvNombre, "0.000", "999999999999999", "50,000", horsNombre},
        {gvNombre, "0.000", "7-", "50,000", pas("7-", "un nombre")},
        {gvNombre, "0.000", "0,4567", "0,457", {}},
        {gvEntier, ",0", "3000000000", "50", horsEntier},
        {gvEntier, ",0", "-2147483649", "50", horsEntier},
        {gvEntier, ",0", "1,2,3", "50", pas("1,2,3", "un nombre entier")},
        {gvEntier, ",0", "2147483647", "2_147_483_647", {}},
        {gvEntier, ",0", "12,6", "13", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Tape);
        Regler(FChamp, {.Mode = ccValue, .Signed = true, .Masque = c.Masque});
        FChamp->setGenreValeur(c.Genre);
        FChamp->setAsFloat(50);
        FReponses.Vider();
        FChangements = 0;
        Entrer();
        FChamp->selectAll();
        Touche(FChamp, Qt::Key_Delete);
        Taper(FChamp, QString::fromUtf8(c.Tape));
        Quitter();
        EXPECT_EQ(FReponses.TextesMessages(), c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        for (const TMessageAffiche& m : FReponses.Messages())
            EXPECT_EQ(m.Options & MB_ICONERROR, MB_ICONERROR);
        EXPECT_EQ(FChamp->text(), Fr(c.EnSortie));
        EXPECT_EQ(FChangements, c.Message.isEmpty() ? 1 : 0);
        EXPECT_EQ(QApplication::focusWidget(), FAutre);

        // The check of the window that reads the field: the text left, or the text refused.
        if (!c.Message.isEmpty())
            FChamp->setText(QString::fromUtf8(c.Tape));
        QString leve;
        bool conversion = false;
        try {
            FChamp->VerifierValeur();
        } catch (const EErreur& e) {
            leve = e.Message();
            conversion = dynamic_cast<const EErreurConversion*>(&e) != nullptr;
        }
        EXPECT_EQ(leve, c.Message);
        EXPECT_EQ(conversion, c.Message.startsWith(QChar(0x00AB)));
    }
}

// --- Leaving checks -------------------------------------------------------------------------------

TEST_F(PersoEdit, ControlesEnSortie)
{
    struct Cas
    {
        TCheckInput Controle;
        int Longueur;
        const char* Tape;
        QStringList Messages;
        int Sorties; // OnExit raised
    };
    const QList<Cas> cas = {
        {ciEmail, 0, "a@b.fr", {}, 1},
        {ciEmail, 0, "a@b@c.fr", {MessageEmail}, 1},
        {ciEmail, 0, "ab", {MessageEmail}, 1},
        {ciEmail, 0, "   ", {}, 0}, // blank: no check at all, OnExit included
        {ciURL, 0, "www.site.fr", {}, 1},
        {ciURL, 0, "site.fr", {MessageUrl}, 1},
        {ciURL, 0, "www.www.fr", {MessageUrl}, 1},
        {ciURL, 0, "wwww.site.fr", {MessageUrl}, 1}, // a second "www" starting inside the first
        {ciNone, 3, "ab", {MessageLongueur3}, 1},
        {ciNone, 3, " ab ", {MessageLongueur3}, 1}, // the trimmed text is measured
        {ciNone, 3, "abc", {}, 1},
        {ciEmail, 5, "a@b", {MessageLongueur5}, 1},
        {ciEmail, 5, "ab", {MessageLongueur5, MessageEmail}, 1}, // both, in this order
    };
    for (const Cas& c : cas) {
        FChamp->setCheckInput(c.Controle);
        FChamp->setMinLength(c.Longueur);
        FChamp->RAZText(QString());
        FReponses.Vider();
        FSorties = 0;
        Entrer();
        Taper(FChamp, QString::fromUtf8(c.Tape));
        Quitter();
        EXPECT_EQ(FReponses.TextesMessages(), c.Messages) << c.Tape;
        EXPECT_EQ(FSorties, c.Sorties) << c.Tape;
        // After a message the focus is back in the field.
        EXPECT_EQ(QApplication::focusWidget(), c.Messages.isEmpty() ? static_cast<QWidget*>(FAutre) : FChamp) << c.Tape;
        for (const TMessageAffiche& m : FReponses.Messages()) {
            EXPECT_EQ(m.Titre, TitreBoitesMessages());
            EXPECT_EQ(m.Options & MB_MASQUE_BOUTONS, MB_OK);
        }
        FChamp->RAZText(QString());
        Quitter();
    }
}

TEST_F(PersoEdit, OnCheckInputSeulementSansControleDeForme)
{
    int appels = 0;
    FChamp->OnCheckInput = [&](TPersoEdit*) { ++appels; };
    for (const TCheckInput controle : {ciNone, ciEmail, ciURL}) {
        FChamp->setCheckInput(controle);
        FChamp->RAZText(QString());
        Entrer();
        Taper(FChamp, QStringLiteral("www.a@b"));
        Quitter();
    }
    EXPECT_EQ(appels, 1);
    EXPECT_TRUE(FReponses.Messages().isEmpty());
}

TEST_F(PersoEdit, TexteDuProgrammeSansControle)
{
    FChamp->setMinLength(3);
    // Set before the visit, then while the field is being edited: no check, no OnExit, no change.
    FChamp->RAZText(QStringLiteral("ab"));
    Entrer();
    Quitter();
    Entrer();
    Taper(FChamp, QStringLiteral("x"));
    FChamp->RAZText(QStringLiteral("yz"));
    Quitter();
    EXPECT_TRUE(FReponses.Messages().isEmpty());
    EXPECT_EQ(FSorties, 0);
    EXPECT_EQ(FChangements, 0);

    // A value field reformatted as it is left counts as set by the program.
    FChamp->setCharCase(ccValue);
    FChamp->setMinLength(5);
    FChamp->setFormatValue(QStringLiteral(",0.00"));
    FChamp->RAZText(QString());
    Entrer();
    Taper(FChamp, QStringLiteral("12"));
    Quitter();
    EXPECT_EQ(FChamp->text(), QStringLiteral("12,00"));
    EXPECT_TRUE(FReponses.Messages().isEmpty());
    EXPECT_EQ(FSorties, 0);
    EXPECT_EQ(FChangements, 1);
}

TEST_F(PersoEdit, SortieRefuseeRepeteeEtTexteDEntreeGarde)
{
    FChamp->setMinLength(3);
    FChamp->RAZText(QStringLiteral("xyz"));
    Entrer();
    FChamp->selectAll();
    Taper(FChamp, QStringLiteral("ab"));
    Quitter();
    EXPECT_EQ(FReponses.TextesMessages(), QStringList{MessageLongueur3});
    EXPECT_EQ(QApplication::focusWidget(), FChamp);
    EXPECT_EQ(FChamp->text(), QStringLiteral("ab")); // left as typed
    EXPECT_EQ(FChamp->OldText(), QStringLiteral("xyz"));
    EXPECT_EQ(FChangements, 1);
    // Leaving again without a change gives the message again: the text is still the user's.
    Quitter();
    EXPECT_EQ(FReponses.TextesMessages(), (QStringList{MessageLongueur3, MessageLongueur3}));
    EXPECT_EQ(QApplication::focusWidget(), FChamp);
    // Escape goes back to the text the field had when it was first entered.
    Touche(FChamp, Qt::Key_Escape);
    EXPECT_EQ(FChamp->text(), QStringLiteral("xyz"));
    Quitter();
    EXPECT_EQ(FReponses.Messages().size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), FAutre);
}

TEST_F(PersoEdit, ValidationEnCoursCommeUneSortie)
{
    // The commit of the pending edit leaves and enters the field without moving the focus.
    FChamp->setCharCase(ccValue);
    FChamp->setFormatValue(QStringLiteral(",0.00"));
    Entrer();
    Taper(FChamp, QStringLiteral("1234,5"));
    QString texteSortie;
    FChamp->OnExitChange = [&](TPersoEdit* e) { texteSortie = e->text(); };
    ValiderSaisieControle(FChamp, true);
    EXPECT_EQ(texteSortie, Fr("1_234,50"));
    EXPECT_EQ(FChamp->text(), QStringLiteral("1234,5")); // entered again: plain number
    EXPECT_EQ(QApplication::focusWidget(), FChamp);

    FSuivant->setMinLength(3);
    Entrer(FSuivant);
    Taper(FSuivant, QStringLiteral("ab"));
    ValiderSaisieControle(FSuivant, true);
    EXPECT_EQ(FReponses.TextesMessages(), QStringList{MessageLongueur3});
    EXPECT_EQ(QApplication::focusWidget(), FSuivant);
}

// --- Escape, Enter, change event ------------------------------------------------------------------

TEST_F(PersoEdit, EchapRemetLeTexteDEntree)
{
    FChamp->RAZText(QStringLiteral("Dupont"));
    Entrer();
    FChamp->end(false);
    Taper(FChamp, QStringLiteral("xx"));
    bool accepte = false;
    Touche(FChamp, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), &accepte);
    EXPECT_EQ(FChamp->text(), QStringLiteral("Dupont"));
    EXPECT_EQ(FChamp->selectedText(), QStringLiteral("Dupont"));
    EXPECT_FALSE(FChamp->isModified());
    EXPECT_TRUE(accepte);
    // Nothing left to undo: the key goes on to the window (its Cancel button).
    Touche(FChamp, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), &accepte);
    EXPECT_FALSE(accepte);
    Quitter();
    EXPECT_EQ(FChangements, 0);
}

TEST_F(PersoEdit, EntreePasseAuControleSuivant)
{
    struct Cas
    {
        bool ReturnTab;
        bool Accepte;
        QWidget* Focus;
    };
    for (const Cas& c : {Cas{true, true, FSuivant}, Cas{false, false, FChamp}}) {
        FChamp->setReturnTab(c.ReturnTab);
        FChamp->RAZText(QStringLiteral("abc"));
        Entrer();
        bool accepte = !c.Accepte;
        Touche(FChamp, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), &accepte);
        Attendre();
        EXPECT_EQ(accepte, c.Accepte);
        EXPECT_EQ(QApplication::focusWidget(), c.Focus) << c.ReturnTab;
        EXPECT_EQ(FChamp->text(), QStringLiteral("abc"));
        Quitter();
    }
    // A handler that takes Enter for itself keeps the focus where it is.
    FChamp->OnKeyPress = [](TPersoEdit* e, QChar& c) {
        if (c == QChar(13)) {
            e->DoExitChange();
            c = QChar();
        }
    };
    FChamp->setReturnTab(true);
    Entrer();
    FChangements = 0;
    Touche(FChamp, Qt::Key_Enter, Qt::NoModifier, QStringLiteral("\r"));
    Attendre();
    EXPECT_EQ(QApplication::focusWidget(), FChamp);
    EXPECT_EQ(FChangements, 1);
}

// --- Message boxes and the focus ------------------------------------------------------------------

namespace
{
// When the desktop gives the activation back to the window under a closed box: while the box's
// event loop ends, or once the program is back in its own event loop.
enum class TRetourActivation
{
    AvecLaBoite,
    Apres,
};

// Shows the real message boxes and closes each one as soon as it is up, recording its text; then gives
// the activation back to the window under the box, as the desktop does. After 10 boxes it stops showing
// them, so that boxes bouncing between fields end the test instead of running for ever.
class TBoitesReelles : public TAfficheurDialogues
{
public:
    explicit TBoitesReelles(TRetourActivation retour) : FRetour(retour), FPrecedent(DefinirAfficheurDialogues(this))
    {
        QObject::connect(&FMinuterie, &QTimer::timeout, [] {
            if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                if (boite->isVisible() && QApplication::activeWindow() == boite)
                    boite->button(QMessageBox::Ok)->click();
        });
        FMinuterie.start(5);
    }
    ~TBoitesReelles() override { DefinirAfficheurDialogues(FPrecedent); }

    int AfficherBoite(const QString& texte, const QString& titre, int options) override
    {
        Textes << texte;
        if (Textes.size() > 10)
            return IDOK;
        // The window under the box: the active one, or the one waiting for the activation back.
        if (QApplication::activeWindow())
            FSousLaBoite = QApplication::activeWindow();
        const QPointer<QWidget> active = FSousLaBoite;
        const int bouton = FFenetres.AfficherBoite(texte, titre, options);
        if (FRetour == TRetourActivation::AvecLaBoite)
            QApplication::setActiveWindow(active);
        else
            QTimer::singleShot(0, [active] {
                // Not while another box is up: the desktop does not activate a window under a modal one.
                if (active && !QApplication::activeModalWidget())
                    QApplication::setActiveWindow(active);
            });
        return bouton;
    }
    bool SelectionnerFichiers(const TDemandeFichier&, QStringList&) override { return false; }
    bool AfficherDialogueImpression() override { return false; }

    QStringList Textes;

private:
    TRetourActivation FRetour;
    QPointer<QWidget> FSousLaBoite;
    TAfficheurDialogues* FPrecedent;
    TAfficheurDialoguesFenetres FFenetres;
    QTimer FMinuterie;
};

const char* Nom(TRetourActivation retour)
{
    return retour == TRetourActivation::AvecLaBoite ? "activation avec la boîte" : "activation après";
}
} // namespace

TEST_F(PersoEdit, BoiteReelleSansNouvelleSortie)
{
    for (const TRetourActivation retour : {TRetourActivation::AvecLaBoite, TRetourActivation::Apres}) {
        TBoitesReelles boites(retour);
        FChamp->setMinLength(3);
        FChamp->RAZText(QString());
        FSorties = 0;
        FChangements = 0;
        Entrer();
        Taper(FChamp, QStringLiteral("ab"));
        // The box takes the focus from the field that is still focused: that is no second leaving.
        ValiderSaisieControle(FChamp, true);
        Attendre();
        EXPECT_EQ(boites.Textes, QStringList{MessageLongueur3}) << Nom(retour);
        EXPECT_EQ(FSorties, 1) << Nom(retour);
        EXPECT_EQ(FChangements, 1) << Nom(retour);
        // Leaving for another field: one box, the focus back in the field, its text selected.
        Quitter();
        EXPECT_EQ(boites.Textes, (QStringList{MessageLongueur3, MessageLongueur3})) << Nom(retour);
        EXPECT_EQ(QApplication::focusWidget(), FChamp) << Nom(retour);
        EXPECT_EQ(FChamp->selectedText(), QStringLiteral("ab")) << Nom(retour);
        EXPECT_EQ(FChamp->OldText(), QString()) << Nom(retour);
        FChamp->RAZText(QString());
        Quitter();
    }
}

TEST_F(PersoEdit, DeuxChampsRefusantsSansRebond)
{
    for (const TRetourActivation retour : {TRetourActivation::AvecLaBoite, TRetourActivation::Apres}) {
        TBoitesReelles boites(retour);
        // "Suivant" holds a text of the user's that its check would refuse, from an earlier visit.
        FSuivant->setMinLength(3);
        FSuivant->setText(QStringLiteral("xy"));
        FSuivant->setModified(true);
        FChamp->setMinLength(3);
        FChamp->setCheckInput(ciNone);
        FChamp->RAZText(QString());
        Entrer();
        Taper(FChamp, QStringLiteral("ab"));
        // Tab from "Champ" to "Suivant": the focus only passes through "Suivant" on its way back.
        Touche(FChamp, Qt::Key_Tab);
        Attendre();
        EXPECT_EQ(boites.Textes, QStringList{MessageLongueur3}) << Nom(retour);
        EXPECT_EQ(QApplication::focusWidget(), FChamp) << Nom(retour);
        // The two messages of one field still follow each other.
        FChamp->setCheckInput(ciEmail);
        FChamp->setMinLength(5);
        boites.Textes.clear();
        Touche(FChamp, Qt::Key_Tab);
        Attendre();
        EXPECT_EQ(boites.Textes, (QStringList{MessageLongueur5, MessageEmail})) << Nom(retour);
        EXPECT_EQ(QApplication::focusWidget(), FChamp) << Nom(retour);
        FChamp->RAZText(QString());
        Quitter();
        EXPECT_EQ(QApplication::focusWidget(), FAutre) << Nom(retour);
    }
}

TEST_F(PersoEdit, SortieNonRepeteeParSaPropreBoite)
{
    // A desktop that reports the box's taking of the focus as an ordinary focus change.
    FReponses.AuMessage = [this](const TMessageAffiche&) {
        for (const Qt::FocusReason raison : {Qt::OtherFocusReason, Qt::MouseFocusReason}) {
            QFocusEvent sortie(QEvent::FocusOut, raison);
            QCoreApplication::sendEvent(FChamp, &sortie);
        }
    };
    FChamp->setMinLength(5);
    FChamp->setCheckInput(ciEmail);
    Entrer();
    Taper(FChamp, QStringLiteral("ab"));
    Quitter();
    EXPECT_EQ(FReponses.TextesMessages(), (QStringList{MessageLongueur5, MessageEmail}));
    EXPECT_EQ(FSorties, 1);
    EXPECT_EQ(FChangements, 1);
}

TEST_F(PersoEdit, MenuContextuelSansSortie)
{
    FChamp->setMinLength(5);
    Entrer();
    Taper(FChamp, QStringLiteral("abcd"));
    FChamp->setSelection(1, 2);
    // A pop-up menu opening over the field takes the keyboard, not the focus: nothing is left.
    QFocusEvent sortie(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(FChamp, &sortie);
    QFocusEvent retour(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(FChamp, &retour);
    EXPECT_EQ(FChamp->selectedText(), QStringLiteral("bc"));
    EXPECT_TRUE(FReponses.Messages().isEmpty());
    EXPECT_EQ(FSorties, 0);
    EXPECT_EQ(FChangements, 0);
    EXPECT_TRUE(FChamp->isModified());
}

TEST_F(PersoEdit, PremierFocusDeLaFenetreEstUneEntree)
{
    QWidget fenetre;
    auto* champ = new TPersoEdit(&fenetre);
    champ->setCharCase(ccValue);
    champ->setFormatValue(QStringLiteral(",0.00"));
    champ->setAsFloat(1234.5L);
    auto* autre = new QLineEdit(&fenetre);
    (new QVBoxLayout(&fenetre))->addWidget(champ);
    fenetre.layout()->addWidget(autre);
    int changements = 0;
    champ->OnExitChange = [&](TPersoEdit*) { ++changements; };
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    Attendre();
    ASSERT_EQ(QApplication::focusWidget(), champ);
    EXPECT_EQ(champ->text(), QStringLiteral("1234,5"));
    autre->setFocus(Qt::TabFocusReason);
    Attendre();
    EXPECT_EQ(champ->text(), Fr("1_234,50"));
    EXPECT_EQ(changements, 0);
}

TEST_F(PersoEdit, DetruitAvecLeFocusSansMessage)
{
    FChamp->setMinLength(3);
    Entrer();
    Taper(FChamp, QStringLiteral("ab"));
    delete FChamp;
    FChamp = nullptr;
    Attendre();
    EXPECT_TRUE(FReponses.Messages().isEmpty());
    EXPECT_EQ(FSorties, 0);
}

// --- Embedded button ------------------------------------------------------------------------------

TEST(BoutonSaisie, Geometrie)
{
    EXPECT_EQ(RectangleBoutonSaisie(QRect(2, 2, 96, 17), 17, false), QRect(81, 2, 17, 17));
    EXPECT_EQ(RectangleBoutonSaisie(QRect(2, 2, 96, 17), 17, true), QRect(2, 2, 17, 17));

    struct Cas
    {
        QRect Bouton;
        bool Enfonce;
        std::array<QRect, 3> Points;
        QPolygon Marque;
    };
    const QList<Cas> cas = {
        // w 17: a = 2, x = 81 + 15 div 2 = 88, y = 2 + 8 + 1 = 11; mark from (98, 2)
        {QRect(81, 2, 17, 17),
         false,
         {QRect(84, 11, 2, 2), QRect(88, 11, 2, 2), QRect(92, 11, 2, 2)},
         QPolygon({QPoint(90, 5), QPoint(94, 5), QPoint(94, 9)})},
        {QRect(81, 2, 17, 17),
         true,
         {QRect(85, 12, 2, 2), QRect(89, 12, 2, 2), QRect(93, 12, 2, 2)},
         QPolygon({QPoint(91, 6), QPoint(95, 6), QPoint(95, 10)})},
        // w 7: dots of 1 pixel at least
        {QRect(0, 0, 7, 10),
         false,
         {QRect(1, 6, 1, 1), QRect(3, 6, 1, 1), QRect(5, 6, 1, 1)},
         QPolygon({QPoint(-1, 3), QPoint(3, 3), QPoint(3, 7)})},
    };
    for (const Cas& c : cas) {
        const TDessinBoutonSaisie d = CalculerDessinBoutonSaisie(c.Bouton, c.Enfonce, true);
        EXPECT_EQ(d.Points, c.Points);
        EXPECT_EQ(d.Marque, c.Marque);
        EXPECT_TRUE(CalculerDessinBoutonSaisie(c.Bouton, c.Enfonce, false).Marque.isEmpty());
    }
}

TEST_F(PersoEdit, ClicsDuBouton)
{
    int clics = 0;
    FChamp->OnButtonClick = [&](TPersoEdit* e) {
        ++clics;
        e->setText(QStringLiteral("choisi"));
    };
    FChamp->setShowButton(true);
    Entrer();
    const QRect b = FChamp->RectangleBouton();
    const QPoint dedans = b.center();
    const QPoint dehors(b.left() - 20, b.center().y());
    struct Cas
    {
        const char* Nom;
        QList<std::pair<QEvent::Type, QPoint>> Gestes;
        int Clics;
    };
    const QList<Cas> cas = {
        {"appui et relâche dedans", {{QEvent::MouseButtonPress, dedans}, {QEvent::MouseButtonRelease, dedans}}, 1},
        {"relâche dehors",
         {{QEvent::MouseButtonPress, dedans}, {QEvent::MouseMove, dehors}, {QEvent::MouseButtonRelease, dehors}},
         0},
        {"sorti puis revenu",
         {{QEvent::MouseButtonPress, dedans},
          {QEvent::MouseMove, dehors},
          {QEvent::MouseMove, dedans},
          {QEvent::MouseButtonRelease, dedans}},
         1},
        {"appui hors du bouton", {{QEvent::MouseButtonPress, dehors}, {QEvent::MouseButtonRelease, dedans}}, 0},
    };
    for (const Cas& c : cas) {
        clics = 0;
        for (const auto& [type, position] : c.Gestes)
            Souris(FChamp, type, position);
        EXPECT_EQ(clics, c.Clics) << c.Nom;
    }
    // Over the button the pointer is the arrow, over the text the I-beam.
    Souris(FChamp, QEvent::MouseMove, dedans, Qt::NoButton);
    EXPECT_EQ(FChamp->cursor().shape(), Qt::ArrowCursor);
    Souris(FChamp, QEvent::MouseMove, dehors, Qt::NoButton);
    EXPECT_EQ(FChamp->cursor().shape(), Qt::IBeamCursor);
    clics = 0;
    Touche(FChamp, Qt::Key_F3);
    EXPECT_EQ(clics, 1);
    // The text set by the handler is no change of the user's.
    Quitter();
    EXPECT_EQ(FChamp->text(), QStringLiteral("choisi"));
    EXPECT_EQ(FChangements, 0);
    // No button shown: F3 does nothing.
    FChamp->setShowButton(false);
    Entrer();
    Touche(FChamp, Qt::Key_F3);
    EXPECT_EQ(clics, 1);
}

namespace
{
// Pictures of the controls, for a look by eye, under the build folder.
void Enregistrer(const QImage& image, const QString& nom)
{
    image.save(CheminApercu(nom + QStringLiteral(".png")));
}
} // namespace

TEST_F(PersoEdit, Apparence)
{
    QFont police(QStringLiteral("Tahoma"), 8);
    FFenetre->setFont(police);
    FFenetre->resize(220, 200);
    FChamp->setShowButton(true);
    FChamp->setButtonMark(true);
    FChamp->setText(QStringLiteral("Toulouse"));
    FSuivant->setCharCase(ccValue);
    FSuivant->setFormatValue(QStringLiteral(",0.00"));
    FSuivant->setAlignment(Qt::AlignRight);
    FSuivant->setAsFloat(1234.5L);
    Attendre();

    const auto pixel = [](const QImage& image, QPoint p) { return QColor(image.pixel(p)); };
    const auto verifierBouton = [&](const QString& nom, const QColor& points, const QColor& marque) {
        const QImage image = FChamp->grab().toImage();
        Enregistrer(image, nom);
        const TDessinBoutonSaisie d = CalculerDessinBoutonSaisie(FChamp->RectangleBouton(), false, true);
        for (const QRect& point : d.Points)
            EXPECT_EQ(pixel(image, point.topLeft()), points) << nom.toStdString();
        // Inside the mark's triangle, and on the button's face beside the dots.
        EXPECT_EQ(pixel(image, d.Marque.at(1) + QPoint(-1, 1)), marque) << nom.toStdString();
        EXPECT_EQ(pixel(image, d.Points[0].topRight() + QPoint(1, 0)), clBtnFace) << nom.toStdString();
    };
    verifierBouton(QStringLiteral("PersoEdit-bouton"), clWindowText, QColor(255, 0, 0));
    Entrer();
    verifierBouton(QStringLiteral("PersoEdit-bouton-focus"), clWindowText, QColor(255, 0, 0));
    Quitter();
    FChamp->setEnabled(false);
    verifierBouton(QStringLiteral("PersoEdit-bouton-inactif"), clBtnShadow, clBtnShadow);

    Enregistrer(FFenetre->grab().toImage(), QStringLiteral("PersoEdit-fenetre"));
    // The value field: white face, text on the right side.
    const QImage valeur = FSuivant->grab().toImage();
    Enregistrer(valeur, QStringLiteral("PersoEdit-valeur"));
    int gaucheEncre = valeur.width();
    for (int x = 3; x < valeur.width() - 3; ++x)
        for (int y = 4; y < valeur.height() - 4; ++y)
            if (QColor(valeur.pixel(x, y)).lightness() < 100)
                gaucheEncre = std::min(gaucheEncre, x);
    EXPECT_GT(gaucheEncre, valeur.width() / 3);
    EXPECT_EQ(pixel(valeur, QPoint(6, valeur.height() / 2)), clWindow);
}

TEST_F(PersoEdit, Planche)
{
    // Every state side by side, enlarged three times, to be looked at.
    QWidget planche;
    planche.setFont(QFont(QStringLiteral("Tahoma"), 8));
    auto* colonne = new QVBoxLayout(&planche);
    const auto ajouter = [&](const QString& texte) {
        auto* e = new TPersoEdit(&planche);
        e->setText(texte);
        e->setFixedWidth(180);
        colonne->addWidget(e);
        return e;
    };
    ajouter(QStringLiteral("Normal"));
    TPersoEdit* focus = ajouter(QStringLiteral("Avec le focus"));
    ajouter(QStringLiteral("Inactif"))->setEnabled(false);
    TPersoEdit* valeur = ajouter(QString());
    valeur->setCharCase(ccValue);
    valeur->setFormatValue(QStringLiteral(",0.00"));
    valeur->setAlignment(Qt::AlignRight);
    valeur->setAsCurrency(Currency::DepuisDixMilliemes(12345000));
    TPersoEdit* bouton = ajouter(QStringLiteral("Bouton et marque"));
    bouton->setShowButton(true);
    bouton->setButtonMark(true);
    TPersoEdit* gauche = ajouter(QStringLiteral("Bouton à gauche"));
    gauche->setShowButton(true);
    gauche->setButtonLeft(true);
    TPersoEdit* enfonce = ajouter(QStringLiteral("Bouton enfoncé"));
    enfonce->setShowButton(true);
    TPersoEdit* inactif = ajouter(QStringLiteral("Bouton inactif"));
    inactif->setShowButton(true);
    inactif->setButtonMark(true);
    inactif->setEnabled(false);
    TPersoEdit* sansCadre = ajouter(QStringLiteral("Sans cadre"));
    sansCadre->setFrame(false);
    sansCadre->setShowButton(true);
    planche.show();
    QApplication::setActiveWindow(&planche);
    focus->setFocus(Qt::TabFocusReason);
    Attendre();
    Souris(enfonce, QEvent::MouseButtonPress, enfonce->RectangleBouton().center());
    const QImage image = planche.grab().toImage();
    Souris(enfonce, QEvent::MouseButtonRelease, enfonce->RectangleBouton().center());
    Enregistrer(image.scaled(image.size() * 3), QStringLiteral("PersoEdit-planche"));

    // The pressed button is drawn one pixel down and right, on a flat face.
    const QPoint origine = enfonce->mapTo(&planche, QPoint(0, 0));
    const TDessinBoutonSaisie presse = CalculerDessinBoutonSaisie(enfonce->RectangleBouton(), true, false);
    EXPECT_EQ(QColor(image.pixel(presse.Points[1].topLeft() + origine)), clWindowText);
    EXPECT_EQ(QColor(image.pixel(presse.Points[1].topLeft() + origine - QPoint(1, 1))), clBtnFace);
    // The raised face has its highlight inside the left edge; the flat one only its shadow line.
    const QRect b = bouton->RectangleBouton().translated(bouton->mapTo(&planche, QPoint(0, 0)));
    EXPECT_EQ(QColor(image.pixel(b.topLeft() + QPoint(1, 3))), clBtnHighlight);
    EXPECT_EQ(QColor(image.pixel(b.bottomRight())), cl3DDkShadow);
    const QRect p = enfonce->RectangleBouton().translated(origine);
    EXPECT_EQ(QColor(image.pixel(p.topLeft() + QPoint(1, 3))), clBtnFace);
    EXPECT_EQ(QColor(image.pixel(p.bottomRight())), clBtnShadow);
}

TEST_F(PersoEdit, MasqueDeSaisieMisDeCote)
{
    FChamp->setEditMask(QStringLiteral("99999"));
    EXPECT_EQ(FChamp->inputMask(), QStringLiteral("99999"));
    FChamp->setActiveEditMask(false);
    EXPECT_TRUE(FChamp->inputMask().isEmpty());
    EXPECT_EQ(FChamp->EditMask(), QStringLiteral("99999"));
    FChamp->setActiveEditMask(false); // no change: the mask set aside stays
    FChamp->setActiveEditMask(true);
    EXPECT_EQ(FChamp->inputMask(), QStringLiteral("99999"));
}

// --- Text set through the accessibility layer ----------------------------------------------------

namespace
{
/// The ways an assistive tool sets the whole text: the value text, and AT-SPI's SetTextContents, which is
/// the editable text's replacement of every character.
enum class TTexteAccessible
{
    Valeur,
    Contenu,
};

void DefinirTexteAccessible(QWidget* champ, TTexteAccessible facon, const QString& texte)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(champ);
    ASSERT_NE(interface, nullptr);
    if (facon == TTexteAccessible::Valeur) {
        interface->setText(QAccessible::Value, texte);
        return;
    }
    ASSERT_NE(interface->editableTextInterface(), nullptr);
    ASSERT_NE(interface->textInterface(), nullptr);
    interface->editableTextInterface()->replaceText(0, interface->textInterface()->characterCount(), texte);
}

void MasquerBulle()
{
    if (QWidget* bulle = BulleSaisieAffichee())
        bulle->hide();
}
} // namespace

// A text that an assistive tool sets meets the rules of a paste: the key filter, the case, the length and
// the file's characters, the balloon telling why; a refused text leaves the field as it was, and a text
// taken is the field's change, as when it is left.
TEST_F(PersoEdit, TexteDeLAccessibiliteSelonLesReglesDeLaSaisie)
{
    struct Cas
    {
        TReglage Reglage;
        const char* Initial;
        const char16_t* Donne;
        const char* Attendu;
        const char16_t* Bulle;
    };
    const QList<Cas> cas = {
        {{}, "Orvask SA", u"Łukasz SARL", "Orvask SA", u"Ł"},
        {{}, "Orvask SA", u"Lukasz SARL", "Lukasz SARL", u""},
        {{.Mode = ccNumeric, .MaxLength = 5}, "35000", u"3540012", "35400", u""},
        {{.Mode = ccNumeric, .CharAdd = "-"}, "35000", u"AB12", "35000", u""},
        {{.Mode = ccUpper}, "", u"rennes", "RENNES", u""},
        {{.Mode = ccMixed}, "", u"jean dupont", "Jean Dupont", u""},
        {{.AlphaOnly = true}, "", u"abc1", "", u""},
        {{.NoChar = ";"}, "", u"a;b", "", u""},
        {{.Mode = ccValue, .Masque = ",0.00"}, "0,00", u"1234,5", "1_234,50", u""},
        {{.Mode = ccValue, .Masque = ",0.00"}, "0,00", u"12abc", "0,00", u""},
        {{.Mode = ccValue, .Masque = ",0.00"}, "0,00", u"-5", "0,00", u""},
        {{.Mode = ccValue, .Signed = true, .Masque = ",0.00"}, "0,00", u"-5", "-5,00", u""},
    };
    for (const TTexteAccessible facon : {TTexteAccessible::Valeur, TTexteAccessible::Contenu})
        for (const Cas& c : cas) {
            const QString donne = QString::fromUtf16(c.Donne);
            SCOPED_TRACE(donne.toStdString() + (facon == TTexteAccessible::Valeur ? " (valeur)" : " (contenu)"));
            Regler(FChamp, c.Reglage);
            FChamp->RAZText(Fr(c.Initial));
            MasquerBulle();
            FChangements = 0;
            DefinirTexteAccessible(FChamp, facon, donne);
            EXPECT_EQ(FChamp->text(), Fr(c.Attendu));
            EXPECT_EQ(BulleHorsFichier(), *c.Bulle ? MessageHorsFichier(c.Bulle) : QString());
            Attendre();
            EXPECT_EQ(FChamp->text(), Fr(c.Attendu));
            EXPECT_EQ(FChangements, Fr(c.Attendu) == Fr(c.Initial) ? 0 : 1);
            EXPECT_EQ(QApplication::focusWidget(), FAutre);
        }

    // Insertions and deletions at a place in the text: the characters given are checked, a value is read
    // whole.
    FChamp->setTexteFichier(true);
    Regler(FChamp, {});
    FChamp->RAZText(QStringLiteral("Jean "));
    FChangements = 0;
    QAccessibleEditableTextInterface* edition = QAccessible::queryAccessibleInterface(FChamp)->editableTextInterface();
    ASSERT_NE(edition, nullptr);
    edition->insertText(5, QString::fromUtf16(u"Łukasz"));
    EXPECT_EQ(FChamp->text(), QStringLiteral("Jean "));
    EXPECT_EQ(BulleHorsFichier(), MessageHorsFichier(u"Ł"));
    edition->insertText(5, QStringLiteral("Paul"));
    EXPECT_EQ(FChamp->text(), QStringLiteral("Jean Paul"));
    edition->deleteText(0, 5);
    EXPECT_EQ(FChamp->text(), QStringLiteral("Paul"));
    Attendre();
    EXPECT_EQ(FChangements, 1);
    Regler(FChamp, {.Mode = ccValue, .Masque = ",0.00"});
    FChamp->RAZText(QStringLiteral("150,70"));
    edition->insertText(0, QStringLiteral("1"));
    EXPECT_EQ(FChamp->text(), Fr("1_150,70"));
    edition->insertText(0, QStringLiteral("x"));
    EXPECT_EQ(FChamp->text(), Fr("1_150,70"));
}

// The text set is taken once the call has returned, as when the user leaves the field: the field's checks
// and their message, which never hold the call, then OnExit and the change; a field being edited goes on
// from the text taken. A field the user cannot reach or write in takes nothing.
TEST_F(PersoEdit, TexteDeLAccessibilitePrisCommeALaSortie)
{
    FChamp->setCheckInput(ciEmail);
    FChamp->RAZText(QStringLiteral("jean@orvask.fr"));
    DefinirTexteAccessible(FChamp, TTexteAccessible::Contenu, QStringLiteral("pas une adresse"));
    EXPECT_EQ(FChamp->text(), QStringLiteral("pas une adresse"));
    EXPECT_TRUE(FReponses.Messages().isEmpty()) << "a message inside the call";
    EXPECT_EQ(FChangements, 0);
    Attendre();
    EXPECT_EQ(FReponses.TextesMessages(), QStringList{MessageEmail});
    EXPECT_EQ(FSorties, 1);
    EXPECT_EQ(FChangements, 1);
    // As after a refused leaving: the focus in the field, the text as given, the first one for reference.
    EXPECT_EQ(QApplication::focusWidget(), FChamp);
    EXPECT_EQ(FChamp->text(), QStringLiteral("pas une adresse"));
    EXPECT_EQ(FChamp->OldText(), QStringLiteral("jean@orvask.fr"));

    DefinirTexteAccessible(FChamp, TTexteAccessible::Valeur, QStringLiteral("paul@orvask.fr"));
    Attendre();
    EXPECT_EQ(FReponses.Messages().size(), 1);
    EXPECT_EQ(FSorties, 2);
    EXPECT_EQ(FChangements, 2);
    EXPECT_EQ(QApplication::focusWidget(), FChamp);
    EXPECT_EQ(FChamp->OldText(), QStringLiteral("paul@orvask.fr"));
    Quitter();
    EXPECT_EQ(FChangements, 2);

    const struct
    {
        const char* Nom;
        std::function<void(bool)> Rendre;
    } inaccessibles[] = {
        {"désactivé", [this](bool oui) { FChamp->setEnabled(!oui); }},
        {"en lecture seule", [this](bool oui) { FChamp->setReadOnly(oui); }},
        {"masqué", [this](bool oui) { FChamp->setVisible(!oui); }},
    };
    for (const auto& i : inaccessibles) {
        SCOPED_TRACE(i.Nom);
        i.Rendre(true);
        for (const TTexteAccessible facon : {TTexteAccessible::Valeur, TTexteAccessible::Contenu})
            DefinirTexteAccessible(FChamp, facon, QStringLiteral("marc@orvask.fr"));
        Attendre();
        EXPECT_EQ(FChamp->text(), QStringLiteral("paul@orvask.fr"));
        EXPECT_EQ(FChangements, 2);
        i.Rendre(false);
    }
}

TEST_F(PersoEdit, Accessibilite)
{
    FChamp->setAccessibleName(QStringLiteral("Code postal"));
    FChamp->setText(QStringLiteral("31000"));
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(FChamp);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->role(), QAccessible::EditableText);
    EXPECT_EQ(interface->text(QAccessible::Name), QStringLiteral("Code postal"));
    EXPECT_EQ(interface->text(QAccessible::Value), QStringLiteral("31000"));
    FChamp->setEnabled(false);
    EXPECT_TRUE(interface->state().disabled);
}
