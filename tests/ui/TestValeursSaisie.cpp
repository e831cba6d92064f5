/*
 * Tests the routines that write and read amounts, rates, numbers, texts, ticks, list indexes and
 * button states in window controls, with the routine's behaviour depending on the control's class.
 * The fixture builds one window under French regional settings, and every control a test creates
 * becomes its child. Each test writes through an Ecrire routine and reads back through the
 * matching Lire routine. The Modifiee change tests copy the control's value into a variable and
 * report whether it differed. Derived classes and null pointers are passed to check that the
 * routines leave them alone and read zero, false or an empty text.
 */
#include "AideControles.h"
#include "Messages.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "PersoGroupes.h"
#include "Support.h"
#include "ValeursSaisie.h"
#include "ZoneTexte.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
// Classes derived from the ones that the value routines recognise by their exact class.
class TEditDerive : public TPersoEdit
{
};
class TZoneDerivee : public TZoneTexte
{
};
// A combo box of another class than QComboBox: the text, rate and number routines are expected to
// leave it blank, while the index routines still work on it.
class TComboDerive : public QComboBox
{
};

// Three items at indexes 0 to 2, so "Paris" is index 1 and any index from 3 up is out of range in
// the list and index tests.
const QStringList Villes = {QStringLiteral("Lyon"), QStringLiteral("Paris"), QStringLiteral("Nantes")};

/// The controls of a window, every kind that the routines meet, French regional settings.
class ValeursSaisie : public ::testing::Test
{
protected:
    // Declared before the window, so it is built first and destroyed last. The expected texts show
    // its settings: a comma for decimals ("19,6") and a no-break space between thousands.
    TRegionauxFixes francais{TParametresRegionaux::Francais()};
    // Owns every control made by Creer; deleting it at the end of each test deletes them with it.
    std::unique_ptr<QWidget> fenetre{CreerFenetreControles(QSize(500, 400))};

    // The control is built without a parent and then given the window, so the window owns it and
    // deletes it.
    template <class T> T* Creer()
    {
        auto* controle = new T;
        controle->setParent(fenetre.get());
        return controle;
    }
    // An editable combo box takes any typed text; a list-only one can show only its items. Both
    // get the three cities.
    QComboBox* Combo(bool editable)
    {
        auto* combo = Creer<QComboBox>();
        combo->setEditable(editable);
        combo->addItems(Villes);
        return combo;
    }
    // A list box holding the three cities, with no row selected until a routine selects one.
    QListWidget* Liste()
    {
        auto* liste = Creer<QListWidget>();
        liste->addItems(Villes);
        return liste;
    }
    // An option group with one option per city, in the same order as the combo boxes.
    TPersoRadioGroup* GroupeOptions()
    {
        auto* groupe = Creer<TPersoRadioGroup>();
        groupe->SetItems(Villes);
        return groupe;
    }
};
} // namespace

// Only the exact TPersoEdit and TZoneTexte classes take an amount; every other control, the
// derived classes included, keeps an empty text and reads as zero.
TEST_F(ValeursSaisie, MontantsParTypeDeControle)
{
    // texteEcrit is the text expected after writing; relu is the amount expected when reading
    // back.
    struct Cas
    {
        const char* nom;
        QWidget* controle;
        QString texteEcrit; // empty: the control is left alone
        Currency relu;
    };
    auto* edition = Creer<TPersoEdit>();
    edition->setFormatValue(QStringLiteral(",0.00"));
    auto* zone = Creer<TZoneTexte>();
    zone->setFormatValue(QStringLiteral(",0.00"));
    zone->setSign(true);
    // Ten-thousandths: 12345000 / 10000 = 1234.5. The ",0.00" format gives two decimals and a
    // thousands separator, hence "1 234,50".
    const Currency montant = Currency::DepuisDixMilliemes(12345000); // 1 234,50
    // The no-break space U+00A0 is the thousands separator the expected French texts contain.
    const QString blanc(QChar(0x00A0));
    // The TZoneTexte shows "+1 234,50" because setSign(true) was set on it above; the amount read
    // back is the same 1234.5.
    const Cas cas[] = {
        {"TPersoEdit", edition, QStringLiteral("1") + blanc + QStringLiteral("234,50"), montant},
        {"TZoneTexte", zone, QStringLiteral("+1") + blanc + QStringLiteral("234,50"), montant},
        {"dérivé de TPersoEdit", Creer<TEditDerive>(), QString(), Currency()},
        {"dérivé de TZoneTexte", Creer<TZoneDerivee>(), QString(), Currency()},
        {"QLineEdit", Creer<QLineEdit>(), QString(), Currency()},
        {"QComboBox", Combo(true), QString(), Currency()},
        {"aucun", nullptr, QString(), Currency()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EcrireSaisieMontant(c.controle, montant);
        // This cast also matches TEditDerive and the plain QLineEdit, so their texts are checked
        // to stay empty. For the null case the cast gives null, and only the read is checked.
        if (auto* e = qobject_cast<QLineEdit*>(c.controle)) {
            EXPECT_EQ(e->text(), c.texteEcrit);
        }
        // This cast also matches TZoneDerivee, whose caption must stay empty.
        if (auto* z = qobject_cast<TZoneTexte*>(c.controle)) {
            EXPECT_EQ(z->Caption(), c.texteEcrit);
        }
        EXPECT_EQ(LireSaisieMontant(c.controle), c.relu);
    }

    // A typed amount that is none, or too big for the amount type, reads as 0.
    const char* illisibles[] = {"abc", "99999999999999999", "1e400", ""};
    // Each text goes into both controls, so both reading paths are checked against the same input.
    for (const char* texte : illisibles) {
        edition->setText(QString::fromLatin1(texte));
        zone->setCaption(QString::fromLatin1(texte));
        EXPECT_EQ(LireSaisieMontant(edition), Currency()) << texte;
        EXPECT_EQ(LireSaisieMontant(zone), Currency()) << texte;
    }
}

// While a TTraitementEnCours lives, every change test returns false and neither reads the control
// nor touches the variable. After it ends, each test reports a change once, copies the value, and
// then reports no change.
TEST_F(ValeursSaisie, LesTestsDeModificationNeLisentRienPendantUnTraitement)
{
    auto* montant = Creer<TPersoEdit>();
    montant->setText(QStringLiteral("12,5"));
    auto* taux = Creer<TZoneTexte>();
    taux->setCaption(QStringLiteral("5,5"));
    auto* nombre = Creer<TPersoEdit>();
    nombre->setText(QStringLiteral("7"));
    auto* texte = Creer<QLineEdit>();
    texte->setText(QStringLiteral("  Martin "));
    auto* coche = Creer<QCheckBox>();
    coche->setChecked(true);
    auto* index = Combo(false);
    index->setCurrentIndex(2);
    auto* bouton = Creer<QToolButton>();
    bouton->setCheckable(true);
    bouton->setChecked(true);

    // Each variable starts at zero, empty or false, which differs from what its control holds, so
    // a read that did happen would show.
    Currency vMontant;
    double vTaux = 0;
    qint32 vNombre = 0;
    QString vTexte;
    bool vCoche = false;
    qint16 vIndex = 0;
    bool vBouton = false;
    // Each change test with the value the control holds.
    struct Cas
    {
        const char* nom;
        std::function<bool()> modifiee;
        std::function<bool()> variableALaValeur;
    };
    // The expected copies: "12,5" is 125000 ten-thousandths, "5,5" is 5.5, "  Martin " is trimmed,
    // and index 2 is the combo box's third item.
    const Cas cas[] = {
        {"montant", [&] { return SaisieMontantModifiee(montant, vMontant); },
         [&] { return vMontant == Currency::DepuisDixMilliemes(125000); }},
        {"taux", [&] { return SaisieTauxModifiee(taux, vTaux); }, [&] { return vTaux == 5.5; }},
        {"nombre", [&] { return SaisieNombreModifiee(nombre, vNombre); }, [&] { return vNombre == 7; }},
        {"texte", [&] { return SaisieChaineModifiee(texte, vTexte); },
         [&] { return vTexte == QStringLiteral("Martin"); }},
        {"coche", [&] { return SaisieCocheModifiee(coche, vCoche); }, [&] { return vCoche; }},
        {"index", [&] { return SaisieIndexModifiee(index, vIndex); }, [&] { return vIndex == 2; }},
        {"bouton", [&] { return SaisieBoutonModifiee(bouton, vBouton); }, [&] { return vBouton; }},
    };
    {
        // Scoped to the braces: its destruction at the closing brace is what lets the reads below
        // happen.
        TTraitementEnCours traitement(false);
        for (const Cas& c : cas) {
            EXPECT_FALSE(c.modifiee()) << c.nom;
            EXPECT_FALSE(c.variableALaValeur()) << c.nom;
        }
        // Nothing read: the edit keeps its untrimmed text.
        EXPECT_EQ(texte->text(), QStringLiteral("  Martin "));
    }
    // Each case runs three checks in order: the first call copies, the variable then holds the
    // value, and a second call finds them equal.
    for (const Cas& c : cas) {
        EXPECT_TRUE(c.modifiee()) << c.nom;
        EXPECT_TRUE(c.variableALaValeur()) << c.nom;
        EXPECT_FALSE(c.modifiee()) << c.nom << " : la valeur copiée est égale au contrôle";
    }
    // Reading the QLineEdit's text trimmed also wrote the trimmed text back into it.
    EXPECT_EQ(texte->text(), QStringLiteral("Martin"));

    // The text comparison is case-sensitive.
    texte->setText(QStringLiteral("MARTIN"));
    // vTexte holds "Martin"; the same letters in capitals count as a change and are copied.
    EXPECT_TRUE(SaisieChaineModifiee(texte, vTexte));
    EXPECT_EQ(vTexte, QStringLiteral("MARTIN"));
}

// The variable and the shown rate are compared after rounding to four decimals, with ties going to
// the even digit. A changed rate is stored already rounded.
TEST_F(ValeursSaisie, TauxComparesALaQuatriemeDecimaleArrondiAuPair)
{
    struct Cas
    {
        const char* texte;
        double variable;
        bool modifiee;
        double apres;
    };
    // A NaN variable, used below; it differs from every rate because no NaN compares equal.
    const double nan = std::nan("");
    // Each case gives the shown text, the variable before the call, whether a change is expected,
    // and the variable after. The table is run on a TPersoEdit and on a TZoneTexte.
    const Cas cas[] = {
        {"19,6", 19.6, false, 19.6},
        {"19,60004", 19.6, false, 19.6},    // beyond the fourth decimal: no change
        {"19,6001", 19.6, true, 19.6001},   // stored rounded, equal at the next call
        {"19,60006", 19.6, true, 19.6001},  // rounded to the fourth decimal when stored
        {"1,03125", 1.0312, false, 1.0312}, // 10 312,5 ten-thousandths: ties go to the even 10 312
        {"1,09375", 1.0937, true, 1.0938},  // 10 937,5 goes to 10 938
        {"-2,5", 2.5, true, -2.5},
        {"abc", 3.0, true, 0.0},
        {"19,6", nan, true, 19.6}, // a variable that cannot be counted differs from any rate
        {"19,6", 1e300, true, 19.6},
        {"1E300", 4.0, true, 0.0}, // a shown rate too big to count reads as 0: never an overflow
    };
    auto* edition = Creer<TPersoEdit>();
    auto* zone = Creer<TZoneTexte>();
    for (const Cas& c : cas) {
        edition->setText(QString::fromLatin1(c.texte));
        zone->setCaption(QString::fromLatin1(c.texte));
        // The variable is reset from the case for each control, so the two controls are checked
        // separately.
        for (QWidget* controle : {static_cast<QWidget*>(edition), static_cast<QWidget*>(zone)}) {
            double variable = c.variable;
            EXPECT_EQ(SaisieTauxModifiee(controle, variable), c.modifiee) << c.texte;
            EXPECT_EQ(variable, c.apres) << c.texte;
            // The stored value must match the control on the next call. For example, "19,60006"
            // was stored as 19.6001, and rereading rounds to 19.6001 again.
            EXPECT_FALSE(SaisieTauxModifiee(controle, variable)) << c.texte;
        }
    }

    // Writing: their own format; the text of exactly the standard combo box in the general form.
    edition->setFormatValue(QStringLiteral("0.00"));
    // With the format "0.00", 19.6 is written with two decimals: "19,60".
    EcrireSaisieTaux(edition, 19.6);
    EXPECT_EQ(edition->text(), QStringLiteral("19,60"));
    // A standard editable combo box gets "19,6" written, yet the test expects reading a rate from
    // it to give 0.
    auto* combo = Combo(true);
    EcrireSaisieTaux(combo, 19.6);
    EXPECT_EQ(combo->currentText(), QStringLiteral("19,6"));
    EXPECT_EQ(LireSaisieTaux(combo), 0.0);
    // The routine without list leaves the combo box's text as it was.
    EcrireSaisieTauxSansListe(combo, 5.5);
    EXPECT_EQ(combo->currentText(), QStringLiteral("19,6"));
    // The derived combo box gets no text at all.
    auto* derive = Creer<TComboDerive>();
    derive->setEditable(true);
    EcrireSaisieTaux(derive, 19.6);
    EXPECT_EQ(derive->currentText(), QString());
    // A null control is written to without effect and reads as 0.
    EcrireSaisieTaux(nullptr, 1.0);
    EXPECT_EQ(LireSaisieTaux(nullptr), 0.0);
}

TEST_F(ValeursSaisie, NombresParTypeDeControle)
{
    auto* edition = Creer<TPersoEdit>();
    auto* zone = Creer<TZoneTexte>();
    auto* combo = Combo(true);
    auto* derive = Creer<TComboDerive>();
    derive->setEditable(true);
    // The same -42 is written to and read from three kinds of control. The class name in a failure
    // shows which one failed.
    for (QWidget* controle :
         {static_cast<QWidget*>(edition), static_cast<QWidget*>(zone), static_cast<QWidget*>(combo)}) {
        EcrireSaisieNombre(controle, -42);
        EXPECT_EQ(LireSaisieNombre(controle), -42) << controle->metaObject()->className();
    }
    EXPECT_EQ(combo->currentText(), QStringLiteral("-42"));
    EcrireSaisieNombre(derive, 42);
    EXPECT_EQ(derive->currentText(), QString());

    // A list-only standard combo box selects the item that shows the number.
    auto* annees = Creer<QComboBox>();
    annees->addItems({QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("2026")});
    // 2025 matches the text of item 1, so the list-only combo box selects that item.
    EcrireSaisieNombre(annees, 2025);
    EXPECT_EQ(annees->currentIndex(), 1);
    EXPECT_EQ(LireSaisieNombre(annees), 2025);

    // Typed texts that are no 32-bit number read as 0.
    struct Cas
    {
        const char* texte;
        qint32 attendu;
    };
    // 2147483647 is the largest 32-bit value and is read as is. 2147483648 and -2147483649 lie
    // just outside the range and read as 0, as do "1,5" and the empty text.
    const Cas cas[] = {{"17", 17},
                       {"-3", -3},
                       {"abc", 0},
                       {"2147483647", 2147483647},
                       {"2147483648", 0},
                       {"-2147483649", 0},
                       {"99999999999999999999", 0},
                       {"", 0},
                       {"1,5", 0}};
    for (const Cas& c : cas) {
        const QString texte = QString::fromLatin1(c.texte);
        edition->setText(texte);
        zone->setCaption(texte);
        // setEditText puts the text in the editable combo box's field without selecting an item.
        combo->setEditText(texte);
        EXPECT_EQ(LireSaisieNombre(edition), c.attendu) << c.texte;
        EXPECT_EQ(LireSaisieNombre(zone), c.attendu) << c.texte;
        EXPECT_EQ(LireSaisieNombre(combo), c.attendu) << c.texte;
    }
    EXPECT_EQ(LireSaisieNombre(derive), 0);
    EXPECT_EQ(LireSaisieNombre(nullptr), 0);
}

TEST_F(ValeursSaisie, TextesEcritsEtRelusParTypeDeControle)
{
    // Each control gets "  Paris " by the program's own setter, then is read: the text read, and the
    // text the control shows afterwards (written back trimmed only for the "other" controls).
    struct Cas
    {
        const char* nom;
        QWidget* controle;
        std::function<void(const QString&)> montrer;
        std::function<QString()> montre;
        QString lu;
        QString montreApres;
    };
    // Two leading spaces, then a trailing space and a tab, so trimming removes characters on both
    // sides.
    const QString brut = QStringLiteral("  Paris \t");
    const QString rogne = QStringLiteral("Paris");
    auto* persoEdit = Creer<TPersoEdit>();
    auto* ligne = Creer<QLineEdit>();
    auto* combo = Combo(true);
    auto* derive = Creer<TComboDerive>();
    derive->setEditable(true);
    auto* memo = Creer<QPlainTextEdit>();
    auto* memoRiche = Creer<QTextEdit>();
    auto* etiquette = Creer<QLabel>();
    auto* zone = Creer<TZoneTexte>();
    auto* groupe = Creer<TPersoGroupBox>();
    auto* bouton = Creer<QPushButton>();
    // TPersoEdit and the standard QComboBox are read trimmed but keep the raw text shown.
    // QLineEdit, the derived combo box, QLabel, TZoneTexte, TPersoGroupBox and QPushButton show
    // the trimmed text afterwards. The two multi-line editors are read raw and untouched.
    const Cas cas[] = {
        {"TPersoEdit", persoEdit, [&](const QString& t) { persoEdit->setText(t); }, [&] { return persoEdit->text(); },
         rogne, brut},
        {"QLineEdit", ligne, [&](const QString& t) { ligne->setText(t); }, [&] { return ligne->text(); }, rogne, rogne},
        {"QComboBox", combo, [&](const QString& t) { combo->setEditText(t); }, [&] { return combo->currentText(); },
         rogne, brut},
        {"dérivé de QComboBox", derive, [&](const QString& t) { derive->setEditText(t); },
         [&] { return derive->currentText(); }, rogne, rogne},
        {"QPlainTextEdit", memo, [&](const QString& t) { memo->setPlainText(t); }, [&] { return memo->toPlainText(); },
         brut, brut},
        {"QTextEdit", memoRiche, [&](const QString& t) { memoRiche->setPlainText(t); },
         [&] { return memoRiche->toPlainText(); }, brut, brut},
        {"QLabel", etiquette, [&](const QString& t) { etiquette->setText(t); }, [&] { return etiquette->text(); },
         rogne, rogne},
        {"TZoneTexte", zone, [&](const QString& t) { zone->setCaption(t); }, [&] { return zone->Caption(); }, rogne,
         rogne},
        {"TPersoGroupBox", groupe, [&](const QString& t) { groupe->SetCaption(t); }, [&] { return groupe->Caption(); },
         rogne, rogne},
        {"QPushButton", bouton, [&](const QString& t) { bouton->setText(t); }, [&] { return bouton->text(); }, rogne,
         rogne},
    };
    // First the routine writes "Nantes" and the control must show it. Then the raw text is set by
    // the control's own setter and read through the routine.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EcrireSaisieChaine(c.controle, QStringLiteral("Nantes"));
        EXPECT_EQ(c.montre(), QStringLiteral("Nantes"));
        c.montrer(brut);
        EXPECT_EQ(LireSaisieChaine(c.controle), c.lu);
        EXPECT_EQ(c.montre(), c.montreApres);
    }
    // A null control is written to without effect, reads as an empty text, and its change test
    // leaves the variable as it was.
    EcrireSaisieChaine(nullptr, rogne);
    EXPECT_EQ(LireSaisieChaine(nullptr), QString());
    QString variable = QStringLiteral("x");
    EXPECT_FALSE(SaisieChaineModifiee(nullptr, variable));
    EXPECT_EQ(variable, QStringLiteral("x"));
}

TEST_F(ValeursSaisie, TexteDesListesParLeursItems)
{
    // Combo boxes, list boxes and option groups select the item equal to the text, or none.
    struct Cas
    {
        const char* nom;
        QWidget* controle;
    };
    // Kept in a variable so the loop below can tell the list-only combo box from the editable one.
    auto* comboListe = Combo(false);
    const Cas cas[] = {{"QComboBox", Combo(true)},
                       {"QComboBox liste seule", comboListe},
                       {"QListWidget", Liste()},
                       {"TPersoRadioGroup", GroupeOptions()}};
    // "PARIS" matches "Paris" despite the case and selects index 1. "Nice" matches no item, so the
    // selection drops to -1.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EcrireSaisieChaine(c.controle, QStringLiteral("PARIS")); // without regard to case
        EXPECT_EQ(LireSaisieIndex(c.controle), 1);
        EXPECT_EQ(LireSaisieChaine(c.controle), QStringLiteral("Paris"));
        EcrireSaisieChaine(c.controle, QStringLiteral("Nice"));
        EXPECT_EQ(LireSaisieIndex(c.controle), -1);
        const bool editable = qobject_cast<QComboBox*>(c.controle) && c.controle != comboListe;
        // An editable combo box shows the text as typed, with no item selected.
        EXPECT_EQ(LireSaisieChaine(c.controle), editable ? QStringLiteral("Nice") : QString());
    }

    // The item read is trimmed.
    auto* liste = Liste();
    // Added as index 3 with spaces around it; the read trims the text but leaves the item's own
    // text unchanged.
    liste->addItem(QStringLiteral("  Lille "));
    liste->setCurrentRow(3);
    EXPECT_EQ(LireSaisieChaine(liste), QStringLiteral("Lille"));
    EXPECT_EQ(liste->item(3)->text(), QStringLiteral("  Lille "));
}

TEST_F(ValeursSaisie, LegendeEcriteParSonPropreSetter)
{
    // An own check box sizes itself to a caption written through the value routine.
    auto* caseACocher = Creer<TPersoCheckBox>();
    // With auto size on, the check box's width follows its caption, so the width shows which
    // caption it holds.
    caseACocher->SetAutoSize(true);
    caseACocher->SetCaption(QStringLiteral("Oui"));
    const int largeur = caseACocher->width();
    EcrireSaisieChaine(caseACocher, QStringLiteral("Rembourser les frais kilométriques"));
    EXPECT_EQ(caseACocher->Caption(), QStringLiteral("Rembourser les frais kilométriques"));
    // A caption much longer than "Oui" must widen the box by more than 50 pixels.
    EXPECT_GT(caseACocher->width(), largeur + 50);
    caseACocher->SetCaption(QStringLiteral("  Oui  "));
    EXPECT_EQ(LireSaisieChaine(caseACocher), QStringLiteral("Oui"));
    // After reading the padded caption, the test expects the width to be that of "Oui" again.
    EXPECT_EQ(caseACocher->width(), largeur);
}

TEST_F(ValeursSaisie, CochesParTypeDeControle)
{
    auto* groupe = Creer<TPersoGroupBox>();
    groupe->SetCaptionCheckBox(true);
    auto* radio = Creer<QRadioButton>();
    // A radio button is auto-exclusive by default, and Qt refuses to uncheck the only checked
    // button of such a set. Turning that off lets false be written.
    radio->setAutoExclusive(false);
    auto* etiquette = Creer<QLabel>();
    for (QWidget* controle : {static_cast<QWidget*>(groupe), static_cast<QWidget*>(Creer<QCheckBox>()),
                              static_cast<QWidget*>(Creer<TPersoCheckBox>()), static_cast<QWidget*>(radio)}) {
        SCOPED_TRACE(controle->metaObject()->className());
        // Writing true, false, true checks that the state changes both ways, and not just once.
        for (bool valeur : {true, false, true}) {
            EcrireSaisieCoche(controle, valeur);
            EXPECT_EQ(LireSaisieCoche(controle), valeur);
        }
    }
    // A label has no tick: writing is without effect and it reads as false.
    EcrireSaisieCoche(etiquette, true);
    EXPECT_FALSE(LireSaisieCoche(etiquette));
    EcrireSaisieCoche(nullptr, true);
    EXPECT_FALSE(LireSaisieCoche(nullptr));

    // An item of a check group, reached through its button.
    auto* options = Creer<TPersoCheckGroup>();
    options->SetItems(Villes);
    // GetButton(2) is the third item's button; ticking it ticks that item alone, as the count of 1
    // shows.
    EcrireSaisieCoche(options->GetButton(2), true);
    EXPECT_TRUE(options->GetButton(2)->isChecked());
    EXPECT_EQ(options->ButtonCheckedCount(), 1);
}

TEST_F(ValeursSaisie, CocheDeGroupeEcriteEnRemplissantCommeUnClic)
{
    // While the window fills itself, writing a group's caption check runs its click handling as the
    // user's click would: the veto, then OnCheckClick; the contents follow the state kept.
    auto* groupe = Creer<TPersoGroupBox>();
    groupe->SetCaptionCheckBox(true);
    auto* contenu = new QLineEdit(groupe);
    // While veto is true, the accept handler forces the tick back on whatever was asked.
    bool veto = true;
    QStringList appels;
    groupe->OnAcceptCheckClick = [&](QObject*, bool& coche) {
        appels << QStringLiteral("accepter %1").arg(coche);
        if (veto)
            coche = true;
    };
    groupe->OnCheckClick = [&](QObject*) { appels << QStringLiteral("clic"); };

    // Held for the rest of the test, so both writes happen while the window is filling itself.
    TTraitementEnCours traitement(false);
    EcrireSaisieCoche(groupe, false);
    // arg(bool) prints 0 for false, so "accepter 0" means false was asked for.
    EXPECT_EQ(appels, QStringList({QStringLiteral("accepter 0"), QStringLiteral("clic")}));
    // The veto kept the caption ticked, so the contents stay enabled.
    EXPECT_TRUE(LireSaisieCoche(groupe));
    EXPECT_TRUE(groupe->ControlCheckBox()->isChecked());
    EXPECT_TRUE(contenu->isEnabled());

    veto = false;
    appels.clear();
    // Without the veto the untick is kept, and the group disables its contents.
    EcrireSaisieCoche(groupe, false);
    EXPECT_EQ(appels, QStringList({QStringLiteral("accepter 0"), QStringLiteral("clic")}));
    EXPECT_FALSE(LireSaisieCoche(groupe));
    EXPECT_FALSE(groupe->ControlCheckBox()->isChecked());
    EXPECT_FALSE(contenu->isEnabled());
}

TEST_F(ValeursSaisie, IndexParTypeDeControle)
{
    struct Cas
    {
        qint16 index;
        qint16 defaut;
        qint16 attendu;
    };
    // Each case gives the index written, the default and the index expected. An index outside 0..2
    // falls back to the default: for example 5 gives 0, and 3 with default 2 gives 2. Any negative
    // index gives -1, no selection.
    const Cas cas[] = {
        {1, 0, 1}, {5, 0, 0}, {3, 2, 2}, {-1, 0, -1}, {2, 0, 2}, {-7, 0, -1}, {3, -1, -1},
    };
    for (QWidget* controle : {static_cast<QWidget*>(Combo(false)), static_cast<QWidget*>(Combo(true)),
                              static_cast<QWidget*>(Creer<TComboDerive>()), static_cast<QWidget*>(Liste()),
                              static_cast<QWidget*>(GroupeOptions())}) {
        SCOPED_TRACE(controle->metaObject()->className());
        // The derived combo box is created empty and gets the cities here; the other controls
        // already have them.
        if (auto* derive = qobject_cast<QComboBox*>(controle); derive && derive->count() == 0)
            derive->addItems(Villes);
        for (const Cas& c : cas) {
            EcrireSaisieIndex(controle, c.index, c.defaut);
            EXPECT_EQ(LireSaisieIndex(controle), c.attendu) << c.index << " " << c.defaut;
        }
        // After 2 is written the control differs from 0, so the change test reports a change and
        // copies 2.
        qint16 variable = 0;
        EcrireSaisieIndex(controle, 2, 0);
        EXPECT_TRUE(SaisieIndexModifiee(controle, variable));
        EXPECT_EQ(variable, 2);
    }
    // A list box with no selection left has no item selected either.
    auto* liste = Liste();
    // Selecting row 1 and then writing -1 must leave the list with no selected item, and not just
    // no current row.
    EcrireSaisieIndex(liste, 1, 0);
    EcrireSaisieIndex(liste, -1, 0);
    EXPECT_TRUE(liste->selectedItems().isEmpty());

    // A check box has no index: writing is without effect and it reads as 0.
    auto* caseACocher = Creer<QCheckBox>();
    EcrireSaisieIndex(caseACocher, 1, 0);
    EXPECT_EQ(LireSaisieIndex(caseACocher), 0);
    EXPECT_EQ(LireSaisieIndex(nullptr), 0);
    EcrireSaisieIndex(nullptr, 1, 0);
}

TEST_F(ValeursSaisie, BoutonsEnfoncesEtRelaches)
{
    // Three buttons of an exclusive group, as a tool bar's "one of" buttons.
    QButtonGroup groupe;
    QToolButton* boutons[3];
    // The loop binds by reference, so each array slot receives its new button.
    for (QToolButton*& bouton : boutons) {
        bouton = Creer<QToolButton>();
        bouton->setCheckable(true);
        groupe.addButton(bouton);
    }
    ASSERT_TRUE(groupe.exclusive());
    EcrireSaisieBouton(boutons[0], true);
    EXPECT_TRUE(LireSaisieBouton(boutons[0]));
    EcrireSaisieBouton(boutons[1], true); // the group releases the other
    EXPECT_FALSE(LireSaisieBouton(boutons[0]));
    EXPECT_TRUE(LireSaisieBouton(boutons[1]));
    // Qt refuses setChecked(false) on the checked button of an exclusive group, yet the routine is
    // expected to release it. The group is still exclusive afterwards, as checked below.
    EcrireSaisieBouton(boutons[1], false); // released although its group is exclusive
    EXPECT_FALSE(LireSaisieBouton(boutons[1]));
    EXPECT_EQ(groupe.checkedButton(), nullptr);
    EXPECT_TRUE(groupe.exclusive());

    // Buttons exclusive among their siblings, without a group object.
    auto* a = Creer<QToolButton>();
    auto* b = Creer<QToolButton>();
    for (QToolButton* bouton : {a, b}) {
        bouton->setCheckable(true);
        bouton->setAutoExclusive(true);
    }
    // The same release is expected for auto-exclusive siblings, and they stay auto-exclusive.
    EcrireSaisieBouton(a, true);
    EcrireSaisieBouton(a, false);
    EXPECT_FALSE(LireSaisieBouton(a));
    EXPECT_TRUE(a->autoExclusive());
    // The variable holds true while the button is up, so a change is reported and false is copied.
    bool variable = true;
    EXPECT_TRUE(SaisieBoutonModifiee(a, variable));
    EXPECT_FALSE(variable);

    // A button that does not stay down is only shown down; any other control is no button.
    auto* simple = Creer<QToolButton>();
    // A button that cannot be checked is only pressed down, and reading it returns that down
    // state.
    EcrireSaisieBouton(simple, true);
    EXPECT_TRUE(simple->isDown());
    EXPECT_TRUE(LireSaisieBouton(simple));
    auto* caseACocher = Creer<QCheckBox>();
    // A check box is not treated as a button: it stays unticked and reads as false.
    EcrireSaisieBouton(caseACocher, true);
    EXPECT_FALSE(caseACocher->isChecked());
    EXPECT_FALSE(LireSaisieBouton(caseACocher));
    EcrireSaisieBouton(nullptr, true);
}
