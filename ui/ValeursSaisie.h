#pragma once

#include "Monnaie.h"

#include <QString>

class QWidget;

// Values moved between a window's data and its input controls, one family per kind of value, so that
// a window never needs to know which control shows a value:
//   Ecrire...   puts the value into the control (when the window fills itself);
//   Lire...     reads it back;
//   ...Modifiee reads the control and, when its value differs from the caller's variable, copies it
//               there and answers true. It answers false without reading anything while the busy
//               counter is above 0, so that the program's own filling never counts as a user edit.
//
// The controls recognised:
//   - TPersoEdit and TZoneTexte, by their exact class, through AsCurrency, AsFloat and AsInteger;
//   - QComboBox (the "standard" one: exactly that class), QListWidget (the list box), the option
//     group TCustomPersoRadioGroup, the memos QPlainTextEdit and QTextEdit, QCheckBox, QRadioButton,
//     TCustomPersoGroupBox, and QToolButton (the tool-bar button that stays down), each with any
//     class derived from it. TPersoEdit is the edit with a mask; a plain QLineEdit is "another
//     control".
// Every Ecrire accepts nullptr and then does nothing; every Lire gives the zero value (0, empty text,
// false) for nullptr or a control its kind does not handle; a ...Modifiee given nullptr answers false
// for text, check state, index and button state (there is no value to compare).

/// The amount of a TPersoEdit or TZoneTexte.
void EcrireSaisieMontant(QWidget* controle, Currency valeur);
/// Their amount; 0 otherwise, and for a text that is no amount or lies outside the amount range.
Currency LireSaisieMontant(const QWidget* controle);
/// Exact comparison of the two amounts.
bool SaisieMontantModifiee(QWidget* controle, Currency& variable);

/// The rate of a TPersoEdit or TZoneTexte, in their own format; the text of a standard combo box
/// becomes the value in the regional general form ("19,6").
void EcrireSaisieTaux(QWidget* controle, double valeur);
/// EcrireSaisieTaux without the combo box.
void EcrireSaisieTauxSansListe(QWidget* controle, double valeur);
/// The rate of a TPersoEdit or TZoneTexte; 0 otherwise (a combo box is not read), and for a value
/// that is none or lies outside the amount range (so that it can always be counted in 10 000ths).
double LireSaisieTaux(const QWidget* controle);
/// Compares the rates at their fourth decimal: both are counted in 10 000ths, rounded ties to even.
/// On a change the variable takes the control's rate rounded there. A variable that cannot be
/// counted so (out of range, not a number) differs from any rate.
bool SaisieTauxModifiee(QWidget* controle, double& variable);

/// The whole number of a TPersoEdit or TZoneTexte; the decimal text of a standard combo box.
void EcrireSaisieNombre(QWidget* controle, qint32 valeur);
/// Their whole number; a standard combo box's text read as a decimal number; 0 otherwise, and for a
/// text that is none or lies outside 32 bits.
qint32 LireSaisieNombre(const QWidget* controle);
bool SaisieNombreModifiee(QWidget* controle, qint32& variable);

/// Combo box: the first item equal to the text without regard to case is selected, or none, and then
/// an editable one shows the text itself. List box and option group: the item equal to the text, or
/// none. Any other control: its text or caption becomes the text.
void EcrireSaisieChaine(QWidget* controle, const QString& texte);
/// Standard combo box: its text, trimmed. List box, option group: the selected item, trimmed (empty
/// when none). Memo: its whole text. TPersoEdit: its text, trimmed. Any other control: its text or
/// caption trimmed, and written back trimmed when trimming changed it. Trimming removes blanks and
/// control characters at both ends.
QString LireSaisieChaine(QWidget* controle);
/// Exact, case-sensitive comparison of the texts.
bool SaisieChaineModifiee(QWidget* controle, QString& variable);

/// CaptionChecked of a TCustomPersoGroupBox (run as the click on its caption check box, with its
/// veto); otherwise the state of a QCheckBox or QRadioButton.
void EcrireSaisieCoche(QWidget* controle, bool valeur);
bool LireSaisieCoche(const QWidget* controle);
bool SaisieCocheModifiee(QWidget* controle, bool& variable);

/// The selected item of a combo box, list box or option group. An index not below the number of
/// items is replaced by `defaut`; a negative index means no selection.
void EcrireSaisieIndex(QWidget* controle, qint16 index, qint16 defaut);
/// Their selected item (-1 when none); 0 for other controls.
qint16 LireSaisieIndex(const QWidget* controle);
bool SaisieIndexModifiee(QWidget* controle, qint16& variable);

/// Presses or releases a QToolButton: a checkable one is checked or unchecked, also when it is the
/// checked button of an exclusive group (its exclusivity is lifted for the change and put back).
void EcrireSaisieBouton(QWidget* bouton, bool enfonce);
bool LireSaisieBouton(const QWidget* bouton);
bool SaisieBoutonModifiee(QWidget* bouton, bool& variable);
