#pragma once

#include <QRect>
#include <QString>
#include <QStringView>

class QLineEdit;
class QWidget;
struct TColonneTableau;

// Document files are Windows-1252: a field whose text goes into one takes only the characters that the
// code page holds, so that what the user sees is what the file keeps. A character it lacks, typed,
// pasted or dropped, is not inserted, and the user is told why in a balloon under the field: the
// keyboard stays in the field, so fast typing goes on, and a screen reader announces the balloon as a
// notification. Fields of the settings file, or never stored, take every character.

/// "Le caractère « Ω » ne peut pas être enregistré dans le fichier."; a character that cannot be seen (a
/// space, a control or formatting character) is named by its code, « U+200B ».
QString MessageCaractereHorsFichier(const QString& caractere);

/// `texte` with the Unicode spaces that the file lacks made the ones it has: the narrow no-break space
/// (U+202F, Qt's French thousands separator and French typography's) the no-break space, the other
/// spaces of fixed width (U+2000 to U+200A, U+205F) a plain space. The text reads the same and nothing is
/// refused for it; a field whose text goes into the file takes it so, typed, pasted or dropped.
QString BlancsFichier(QString texte);

/// When `texte`, about to go into `champ`, holds a character that the file cannot keep: the balloon
/// under `zone` of `champ` (the whole control when `zone` is invalid) tells it, and the result is true
/// (the caller inserts nothing). False, and nothing shown, when the whole text can be kept.
bool RefuserTexteHorsFichier(QWidget* champ, QStringView texte, const QRect& zone = QRect());

/// The balloon shown now, nullptr when none.
QWidget* BulleSaisieAffichee();

/// Gives a line edit that refusal, whatever way the text comes in (keys, input method, paste, drop), its
/// spaces made the file's first: a validator placed in front of the one it has.
void LimiterSaisieFichier(QLineEdit* edition);

/// A grid column whose cells' text is written to the file as it is; the texts of the other types are
/// read as values (amounts, numbers, dates, check marks).
bool ColonneTexteFichier(const TColonneTableau& colonne);
