/*
 * Reads and writes a form control's value by kind: amounts, rates, whole numbers, texts, check
 * states, indexes and tool button states. The kind of control is picked by qobject_cast, or by an
 * exact typeid match where derived classes must be left out. Each kind has a writer, a reader and
 * a "Modifiee" test that reads the control, stores a changed value in the caller's variable and
 * reports whether it changed. Most tests report nothing while AucunTraitementEnCours is false, so
 * values the program writes into its own controls are not taken as user edits. Rates are compared
 * in 10 000ths, so tiny floating differences do not count as a change.
 */
#include "ValeursSaisie.h"

#include "DocumentIni.h"
#include "Formatage.h"
#include "Messages.h"
#include "Nombres.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "PersoGroupes.h"
#include "PersoUrlLabel.h"
#include "ZoneTexte.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QVariant>

#include <cmath>
#include <optional>
#include <typeinfo>

namespace
{
// Beyond this a rate cannot be counted in 10 000ths within 64 bits (the amount range).
constexpr long double LimiteTaux = 922337203685477.0L;

/// The control as a TPersoEdit or a TZoneTexte of exactly that class (a derived class has its own
/// idea of its value), else nullptr.
template <class T> T* ExactementDe(QWidget* controle)
{
    // The null test must come first: typeid on a dereferenced null polymorphic pointer throws
    // std::bad_typeid. Exact equality leaves out derived classes, so they fall through to the
    // caller's other cases.
    return controle && typeid(*controle) == typeid(T) ? static_cast<T*>(controle) : nullptr;
}
// Const twin used by the readers.
template <class T> const T* ExactementDe(const QWidget* controle)
{
    return controle && typeid(*controle) == typeid(T) ? static_cast<const T*>(controle) : nullptr;
}

QString Rogner(const QString& texte)
{
    return RognerTexte(texte).toString();
}

/// The text of a combo box set from code: typed into an editable one, or the item holding it selected
/// in a list-only one (which cannot show another text).
void DefinirTexteCombo(QComboBox* combo, const QString& texte)
{
    if (combo->isEditable()) {
        combo->setEditText(texte);
        return;
    }
    // Qt::MatchFixedString is an exact, case-insensitive match. When no item matches, a list-only
    // combo keeps its current item.
    const int index = combo->findText(texte, Qt::MatchFixedString);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

void ChoisirLigne(QListWidget* liste, int ligne)
{
    // A row out of range becomes -1, meaning no current row.
    liste->setCurrentRow(ligne >= 0 && ligne < liste->count() ? ligne : -1);
    // With no current row the selection is emptied too, so no item is shown as chosen.
    if (liste->currentRow() < 0)
        liste->clearSelection();
}

int NombreItems(const QWidget* controle)
{
    if (auto* combo = qobject_cast<const QComboBox*>(controle))
        return combo->count();
    if (auto* liste = qobject_cast<const QListWidget*>(controle))
        return liste->count();
    if (auto* groupe = qobject_cast<const TCustomPersoRadioGroup*>(controle))
        return groupe->Items().Count();
    // -1 tells EcrireSaisieIndex that the control has no item list and must be left alone.
    return -1;
}

/// The caption or text of a control of no kind the text routines know of.
QString TexteControle(const QWidget* controle)
{
    if (auto* edition = qobject_cast<const QLineEdit*>(controle))
        return edition->text();
    if (auto* combo = qobject_cast<const QComboBox*>(controle))
        return combo->currentText();
    if (auto* groupe = qobject_cast<const TCustomPersoGroupBox*>(controle))
        return groupe->Caption();
    if (auto* groupe = qobject_cast<const QGroupBox*>(controle))
        return groupe->title();
    if (auto* bouton = qobject_cast<const QAbstractButton*>(controle))
        return bouton->text();
    if (auto* etiquette = qobject_cast<const QLabel*>(controle))
        return etiquette->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(controle))
        return memo->toPlainText();
    if (auto* memo = qobject_cast<const QTextEdit*>(controle))
        return memo->toPlainText();
    // Other controls are read through a "Caption" property if they have one, else by their window
    // title when they are top-level, else as empty.
    const QVariant caption = controle->property("Caption");
    if (caption.isValid())
        return caption.toString();
    return controle->isWindow() ? controle->windowTitle() : QString();
}

void DefinirTexteControle(QWidget* controle, const QString& texte)
{
    // The own controls hide their base's setter to size themselves to the new caption.
    if (auto* edition = qobject_cast<QLineEdit*>(controle))
        edition->setText(texte);
    else if (auto* groupe = qobject_cast<TCustomPersoGroupBox*>(controle))
        groupe->SetCaption(texte);
    else if (auto* cadre = qobject_cast<QGroupBox*>(controle))
        cadre->setTitle(texte);
    else if (auto* caseACocher = qobject_cast<TPersoCheckBox*>(controle))
        caseACocher->SetCaption(texte);
    else if (auto* radio = qobject_cast<TPersoRadioButton*>(controle))
        radio->SetCaption(texte);
    else if (auto* bouton = qobject_cast<QAbstractButton*>(controle))
        bouton->setText(texte);
    else if (auto* lien = qobject_cast<TPersoUrlLabel*>(controle))
        lien->setText(texte);
    else if (auto* etiquette = qobject_cast<QLabel*>(controle))
        etiquette->setText(texte);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(controle))
        memo->setPlainText(texte);
    else if (auto* memoRiche = qobject_cast<QTextEdit*>(controle))
        memoRiche->setPlainText(texte);
    else if (controle->property("Caption").isValid())
        controle->setProperty("Caption", texte);
    else if (controle->isWindow())
        controle->setWindowTitle(texte);
}

/// The change test shared by every kind: nothing is read while the program fills its controls.
template <class T, class Lecture> bool ValeurModifiee(T& variable, Lecture lire)
{
    // While the program fills its controls, the variable is left untouched and no change is
    // reported. Otherwise, for example, variable 5 with the control reading 7 becomes 7 and the
    // test returns true.
    if (!AucunTraitementEnCours())
        return false;
    const T valeur = lire();
    if (valeur == variable)
        return false;
    variable = valeur;
    return true;
}

/// A rate counted in 10 000ths, ties to even; nothing when it cannot be counted in 64 bits.
std::optional<qint64> DixMilliemes(double taux)
{
    const long double echelle = static_cast<long double>(taux) * 10000.0L;
    // 2^63 is the first value that does not fit in qint64. NaN, infinities and anything from there
    // up give nothing instead of overflowing in ArrondirEntier64.
    if (!std::isfinite(echelle) || std::fabs(echelle) >= 0x1p63L)
        return std::nullopt;
    return ArrondirEntier64(echelle);
}
} // namespace

// --- Amounts ---

void EcrireSaisieMontant(QWidget* controle, Currency valeur)
{
    // Only controls of exactly these two classes take an amount; any other control is left as it
    // is.
    if (auto* edition = ExactementDe<TPersoEdit>(controle))
        edition->setAsCurrency(valeur);
    else if (auto* zone = ExactementDe<TZoneTexte>(controle))
        zone->setAsCurrency(valeur);
}

Currency LireSaisieMontant(const QWidget* controle)
{
    if (auto* edition = ExactementDe<TPersoEdit>(controle))
        return edition->AsCurrency();
    if (auto* zone = ExactementDe<TZoneTexte>(controle))
        return zone->AsCurrency();
    // Controls of any other class read as a default-constructed Currency.
    return Currency();
}

bool SaisieMontantModifiee(QWidget* controle, Currency& variable)
{
    return ValeurModifiee(variable, [&] { return LireSaisieMontant(controle); });
}

// --- Rates ---

void EcrireSaisieTaux(QWidget* controle, double valeur)
{
    // Only a plain QComboBox takes the rate as formatted text; every other control goes to the
    // writer for edit fields.
    if (controle && typeid(*controle) == typeid(QComboBox))
        DefinirTexteCombo(static_cast<QComboBox*>(controle), FormaterNombreMasque(QString(), false, valeur));
    else
        EcrireSaisieTauxSansListe(controle, valeur);
}

void EcrireSaisieTauxSansListe(QWidget* controle, double valeur)
{
    if (auto* edition = ExactementDe<TPersoEdit>(controle))
        edition->setAsFloat(valeur);
    else if (auto* zone = ExactementDe<TZoneTexte>(controle))
        zone->setAsFloat(valeur);
}

double LireSaisieTaux(const QWidget* controle)
{
    long double valeur = 0;
    if (auto* edition = ExactementDe<TPersoEdit>(controle))
        valeur = edition->AsFloat();
    else if (auto* zone = ExactementDe<TZoneTexte>(controle))
        valeur = zone->AsFloat();
    // Non-finite reads, and reads beyond LimiteTaux, count as 0. This keeps DixMilliemes defined:
    // 922337203685477 × 10000 = 9223372036854770000, still under 2^63 = 9223372036854775808.
    if (!std::isfinite(valeur) || std::fabs(valeur) > LimiteTaux)
        return 0;
    return static_cast<double>(valeur);
}

bool SaisieTauxModifiee(QWidget* controle, double& variable)
{
    if (!AucunTraitementEnCours())
        return false;
    const qint64 k = *DixMilliemes(LireSaisieTaux(controle)); // always countable: LireSaisieTaux bounds it
    // A variable that cannot be counted in 10 000ths never equals the read value, so it is
    // replaced.
    const std::optional<qint64> j = DixMilliemes(variable);
    if (j && *j == k)
        return false;
    // The variable keeps the rounded value, so the next comparison matches. For example, a read of
    // 0.123456 gives 1234.56, so k = 1235 and the variable becomes 0.1235.
    variable = static_cast<double>(static_cast<long double>(k) / 10000.0L);
    return true;
}

// --- Whole numbers ---

void EcrireSaisieNombre(QWidget* controle, qint32 valeur)
{
    if (auto* edition = ExactementDe<TPersoEdit>(controle))
        edition->setAsInteger(valeur);
    else if (auto* zone = ExactementDe<TZoneTexte>(controle))
        zone->setAsInteger(valeur);
    else if (auto* combo = ExactementDe<QComboBox>(controle))
        DefinirTexteCombo(combo, QString::number(valeur));
}

qint32 LireSaisieNombre(const QWidget* controle)
{
    if (auto* edition = ExactementDe<TPersoEdit>(controle))
        return edition->AsInteger();
    if (auto* zone = ExactementDe<TZoneTexte>(controle))
        return zone->AsInteger();
    if (auto* combo = ExactementDe<QComboBox>(controle)) {
        bool ok = false;
        // Base 10; text that is not a number reads as 0.
        const qint32 valeur = combo->currentText().toInt(&ok, 10);
        return ok ? valeur : 0;
    }
    return 0;
}

bool SaisieNombreModifiee(QWidget* controle, qint32& variable)
{
    return ValeurModifiee(variable, [&] { return LireSaisieNombre(controle); });
}

// --- Texts ---

void EcrireSaisieChaine(QWidget* controle, const QString& texte)
{
    if (!controle)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(controle)) {
        // findText gives -1 when no item matches, which clears the choice. An editable combo then
        // shows the text itself.
        combo->setCurrentIndex(combo->findText(texte, Qt::MatchFixedString));
        if (combo->currentIndex() < 0 && combo->isEditable())
            combo->setEditText(texte);
    } else if (auto* liste = qobject_cast<QListWidget*>(controle)) {
        const QList<QListWidgetItem*> trouves = liste->findItems(texte, Qt::MatchFixedString);
        // With several matches, the first one is chosen; with none, the list is cleared.
        ChoisirLigne(liste, trouves.isEmpty() ? -1 : liste->row(trouves.first()));
    } else if (auto* groupe = qobject_cast<TCustomPersoRadioGroup*>(controle)) {
        groupe->SetItemIndex(groupe->Items().IndexOf(texte));
    } else {
        DefinirTexteControle(controle, texte);
    }
}

QString LireSaisieChaine(QWidget* controle)
{
    if (!controle)
        return QString();
    // Only an exact QComboBox is read here. A derived combo takes the general path at the end,
    // which also writes the trimmed text back.
    if (auto* combo = ExactementDe<QComboBox>(controle))
        return Rogner(combo->currentText());
    if (auto* liste = qobject_cast<QListWidget*>(controle)) {
        const QListWidgetItem* item = liste->item(liste->currentRow());
        return item ? Rogner(item->text()) : QString();
    }
    if (auto* groupe = qobject_cast<TCustomPersoRadioGroup*>(controle))
        return Rogner(groupe->Items().Strings(groupe->ItemIndex()));
    // Multi-line text is returned as it is, without trimming.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(controle))
        return memo->toPlainText();
    if (auto* memo = qobject_cast<QTextEdit*>(controle))
        return memo->toPlainText();
    if (auto* edition = qobject_cast<TPersoEdit*>(controle))
        return Rogner(edition->text());
    const QString texte = TexteControle(controle);
    const QString rogne = Rogner(texte);
    // The trimmed text is written back, so the control shows the value the program keeps.
    if (rogne != texte)
        EcrireSaisieChaine(controle, rogne);
    return rogne;
}

bool SaisieChaineModifiee(QWidget* controle, QString& variable)
{
    if (!controle)
        return false;
    return ValeurModifiee(variable, [&] { return LireSaisieChaine(controle); });
}

// --- Check states ---

void EcrireSaisieCoche(QWidget* controle, bool valeur)
{
    // The custom group box is tested first and is read and written through its checked caption.
    if (auto* groupe = qobject_cast<TCustomPersoGroupBox*>(controle))
        groupe->SetCaptionChecked(valeur);
    else if (auto* caseACocher = qobject_cast<QCheckBox*>(controle))
        caseACocher->setChecked(valeur);
    else if (auto* radio = qobject_cast<QRadioButton*>(controle))
        radio->setChecked(valeur);
}

bool LireSaisieCoche(const QWidget* controle)
{
    if (auto* groupe = qobject_cast<const TCustomPersoGroupBox*>(controle))
        return groupe->CaptionChecked();
    if (auto* caseACocher = qobject_cast<const QCheckBox*>(controle))
        return caseACocher->isChecked();
    if (auto* radio = qobject_cast<const QRadioButton*>(controle))
        return radio->isChecked();
    return false;
}

bool SaisieCocheModifiee(QWidget* controle, bool& variable)
{
    if (!controle)
        return false;
    return ValeurModifiee(variable, [&] { return LireSaisieCoche(controle); });
}

// --- Indexes ---

void EcrireSaisieIndex(QWidget* controle, qint16 index, qint16 defaut)
{
    const int nombre = NombreItems(controle);
    if (nombre < 0)
        return;
    // An index past the last item is replaced by defaut, and any negative choice becomes -1. For
    // example, index 5 with 3 items selects defaut.
    const int choisi = index >= nombre ? defaut : index;
    if (auto* combo = qobject_cast<QComboBox*>(controle)) {
        combo->setCurrentIndex(choisi < 0 ? -1 : choisi);
    } else if (auto* liste = qobject_cast<QListWidget*>(controle)) {
        ChoisirLigne(liste, choisi);
    } else if (auto* groupe = qobject_cast<TCustomPersoRadioGroup*>(controle)) {
        groupe->SetItemIndex(choisi < 0 ? -1 : choisi);
    }
}

qint16 LireSaisieIndex(const QWidget* controle)
{
    // Each reader gives -1 when nothing is chosen, narrowed to qint16.
    if (auto* combo = qobject_cast<const QComboBox*>(controle))
        return qint16(combo->currentIndex());
    if (auto* liste = qobject_cast<const QListWidget*>(controle))
        return qint16(liste->currentRow());
    if (auto* groupe = qobject_cast<const TCustomPersoRadioGroup*>(controle))
        return qint16(groupe->ItemIndex());
    return 0;
}

bool SaisieIndexModifiee(QWidget* controle, qint16& variable)
{
    if (!controle)
        return false;
    return ValeurModifiee(variable, [&] { return LireSaisieIndex(controle); });
}

// --- Button states ---

void EcrireSaisieBouton(QWidget* bouton, bool enfonce)
{
    auto* outil = qobject_cast<QToolButton*>(bouton);
    if (!outil)
        return;
    // A button that cannot be checked shows its state as pressed or not.
    if (!outil->isCheckable()) {
        outil->setDown(enfonce);
        return;
    }
    if (enfonce) {
        outil->setChecked(true); // the group releases the others
        return;
    }
    // An exclusive group keeps its checked button: its exclusivity is lifted for the release.
    struct TExclusivite
    {
        // Button and group state saved before the release; the destructor puts it back on every
        // way out of this function.
        QToolButton* bouton;
        QButtonGroup* groupe;
        bool exclusif;
        bool autoExclusif;
        ~TExclusivite()
        {
            if (groupe)
                groupe->setExclusive(exclusif);
            bouton->setAutoExclusive(autoExclusif);
        }
    } garde{outil, outil->group(), outil->group() && outil->group()->exclusive(), outil->autoExclusive()};
    // An exclusive group would keep its checked button, so exclusivity is lifted before
    // setChecked(false) and restored by garde afterwards.
    if (garde.groupe)
        garde.groupe->setExclusive(false);
    // Auto-exclusivity is lifted for the same reason and restored the same way.
    outil->setAutoExclusive(false);
    outil->setChecked(false);
}

bool LireSaisieBouton(const QWidget* bouton)
{
    auto* outil = qobject_cast<const QToolButton*>(bouton);
    if (!outil)
        return false;
    // Checkable buttons are read by their checked state and the others by their pressed state,
    // mirroring EcrireSaisieBouton.
    return outil->isCheckable() ? outil->isChecked() : outil->isDown();
}

bool SaisieBoutonModifiee(QWidget* bouton, bool& variable)
{
    if (!bouton)
        return false;
    return ValeurModifiee(variable, [&] { return LireSaisieBouton(bouton); });
}
