#pragma once

#include "Monnaie.h"

#include <QString>

// The calculator's arithmetic, without the window: the amount that opens it as a formula, and a
// formula's value as an amount.

/// The amount as the formula the window opens with: the regional decimal separator, as many decimals as
/// it needs and no thousands separator (12,5 for 12.5; 100 for 100).
QString TexteFormuleMontant(Currency montant);
/// The amount of a formula: 0 for an empty text; otherwise its value (CalculerFormule) in
/// ten-thousandths, rounded halves to even. Throws EPersoParserError for a wrong formula, EErreurCalcul
/// for an arithmetic failure, EErreurOperationInvalide for a NaN or an infinity, and the EErreurIntervalle
/// of the amounts' limit for a value beyond the amount range.
Currency EvaluerFormule(const QString& formule);
/// The whole number `nombre` that a result puts into the cell titled `titre`, a cell of 32-bit whole
/// numbers; throws EErreurIntervalle ("Le résultat est trop grand pour la cellule « Nb Km » ...", with the
/// cell's range) beyond it.
qint32 EntierCellule(qint64 nombre, const QString& titre);
