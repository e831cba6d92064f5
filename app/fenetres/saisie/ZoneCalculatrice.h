#pragma once

#include "Monnaie.h"

#include <QDialog>

#include <functional>

class QLabel;
class TFocusBtn;
class TFond;
class TPersoEdit;
class TZoneTexte;

/// The calculator of the entry grid: a formula typed in place of a figure (several receipts added up,
/// a distance times two...), its result shown as an amount, and that amount handed back to the cell on
/// "Valider". Enter in the formula, and leaving it, compute the result; a wrong formula, or a result
/// that is no amount or that the cell cannot take, is said and leaves the result as it was.
class TFicheZoneCalculatrice : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheZoneCalculatrice(QWidget* parent = nullptr);

    QLabel* LabelFormuleCalcul = nullptr;
    TPersoEdit* FormuleCalcul = nullptr;
    QLabel* LabelResultat = nullptr;
    TZoneTexte* Resultat = nullptr; ///< ",0.00", right-aligned on money green
    TFond* FondBouton = nullptr;
    TFocusBtn* Valider = nullptr;
    TFocusBtn* Annuler = nullptr; ///< the cancel button: Escape closes the window too
    /// What the cell takes of a result (a distance: its whole number), which the window then shows; it
    /// throws for a result the cell cannot take: EErreurIntervalle (its message is said: the amounts'
    /// limit, the cell's range) or another error (said as a wrong formula). None: the result as it is.
    std::function<Currency(Currency)> ValeurCellule;

    /// Evaluates the trimmed formula and shows its amount as the cell takes it (ValeurCellule); on a
    /// failure the warning "La formule de calcul est incorrecte. Vérifiez la syntaxe !" (or, for a result
    /// too large for an amount or for the cell, the message that says so) with the focus on the formula,
    /// the result unchanged. Returns the amount shown.
    Currency CalculerResultat();
    /// The amount shown, to four decimals (the display rounds it to cents).
    Currency Valeur() const { return FValeur; }
    /// The formula becomes the amount's text (12,5 for 12.5).
    void DefinirValeur(Currency valeur);

    /// Runs CalculerResultat once when the window shows.
    void FormShow();
    /// Closes with the OK result (1) without computing again.
    void ValiderClick();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    Currency FValeur;
    bool FMontree = false;
};

/// Shows the calculator (help context 1001) on `valeur`, for a cell that takes results as `valeurCellule`
/// says (TFicheZoneCalculatrice::ValeurCellule). True when closed through "Valider": `valeur` then holds
/// the amount shown; otherwise it is unchanged.
bool AfficherZoneCalculatrice(Currency& valeur, const std::function<Currency(Currency)>& valeurCellule = {});
