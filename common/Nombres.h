#pragma once

#include "Monnaie.h"

#include <QChar>
#include <QString>
#include <QStringView>

// Rounding and locale-free number text. Computed roundings send ties to the even neighbour; stored
// numbers always use "," as decimal separator so that a file reads back the same in any locale.

/// `valeur` rounded to the nearest 64-bit integer, ties to even.
/// Throws EErreurOperationInvalide outside the 64-bit range or for a NaN.
qint64 ArrondirEntier64(long double valeur);

long double ArrondirNombre(long double valeur, int decimales);
long double ArrondirNombreCentiemes(long double valeur);
Currency ArrondirMontantUnite(Currency montant);
Currency ArrondirMontant(Currency montant);
Currency ArrondirMontantDecimales(int decimales, Currency montant);
/// part / tout x 100; 0 when `tout` is 0; rounded to 2 decimals when asked.
long double CalculerPourcentage(Currency part, Currency tout, bool arrondi);

/// The text without any occurrence of `caractere`; "" and a lone "-" give "".
QString SupprimerCaractere(const QString& texte, QChar caractere);
/// Removes the locale's thousands separator; when that separator is a blank, every blank accepted
/// as a typed thousands separator (U+0020, U+00A0, U+202F) goes as well.
QString SupprimerSeparateurMilliers(const QString& texte);

long double ConvertirTexteEnReel(QStringView texte, long double defaut);
long double ConvertirTexteEnReelSeparateur(QStringView texte, QChar separateur, long double defaut);
Currency ConvertirTexteEnMontant(QStringView texte, Currency defaut);
Currency ConvertirTexteEnMontantSeparateur(QStringView texte, QChar separateur, Currency defaut);
/// A stored amount ("," as decimal separator): `defaut` for a text that is no number, as for a blank
/// field; throws EErreurFichierEndommage for a number beyond the largest amount, which no program wrote
/// and which must not be read as another amount.
Currency ConvertirMontantStocke(QStringView texte, Currency defaut = Currency());
QString ConvertirReelEnTexte(long double valeur);
QString ConvertirReelEnTexteSeparateur(long double valeur, QChar separateur);
QString ConvertirMontantEnTexte(Currency montant);
QString ConvertirMontantEnTexteSeparateur(Currency montant, QChar separateur);

/// Room enough for any text of the routines below.
inline constexpr qsizetype TailleMaxTexteNombre = 48;

/// A number's text held in place, without a text on the heap.
struct TTexteNombre
{
    char16_t caracteres[TailleMaxTexteNombre];
    qsizetype taille = 0;

    QStringView Vue() const { return QStringView(caracteres, taille); }
    QString Texte() const { return Vue().toString(); }
};

/// The texts of ConvertirReelEnTexteSeparateur, ConvertirMontantEnTexteSeparateur and of a decimal
/// integer ("-" for a negative one, no thousands separator), held in place.
TTexteNombre FormerReelEnTexte(long double valeur, QChar separateur);
TTexteNombre FormerMontantEnTexte(Currency montant, QChar separateur);
TTexteNombre FormerEntierEnTexte(qint64 valeur);
/// The same texts written at `sortie`, which has room for TailleMaxTexteNombre characters: writers of
/// thousands of numbers put them straight where they go. The end of the text is returned.
char16_t* FormerReelEnTexte(char16_t* sortie, long double valeur, QChar separateur);
char16_t* FormerMontantEnTexte(char16_t* sortie, Currency montant, QChar separateur);
char16_t* FormerEntierEnTexte(char16_t* sortie, qint64 valeur);

/// Parses a number written with `decimal` as decimal separator (optional blanks around, sign,
/// digits with at most one separator, optional exponent). Shared by the display routines.
bool AnalyserReel(const QString& texte, QChar decimal, long double& valeur);
bool AnalyserMontant(const QString& texte, QChar decimal, Currency& montant);
