#pragma once

#include <QString>
#include <QStringList>

// The checks of the month window (a month added or the current month renamed), without the window.

/// The years the window offers: the six years around the current one (ChargerListeAnnees), and `annee`
/// in its ascending place when it is not empty and not one of them, so that a month of another year
/// renamed in place keeps its year.
QStringList ListeAnneesSaisie(const QString& annee);

/// What the window makes of the chosen month and year.
enum class TControleMois
{
    Accepte,
    MoisAbsent,   ///< no month chosen
    AnneeAbsente, ///< no year chosen (an empty year would name no month)
    MoisExistant, ///< the file holds this month and year already
};

/// The check of the month (0 to 11, -1 none) and of the trimmed year text, in that order.
TControleMois VerifierSaisieMois(int mois, const QString& annee);
/// The warning of a refused month; empty for Accepte.
QString MessageControleMois(TControleMois controle);
