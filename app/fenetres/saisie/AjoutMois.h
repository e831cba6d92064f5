#pragma once

#include "Def.h"

#include <QDialog>

class QComboBox;
class QLabel;
class TFocusBtn;
class TFond;

/// The month window of the entry page: a month and a year, refused when the file holds that month
/// already, when no month is chosen or when the year is empty. It serves both to add a month and to
/// rename the current one; it writes nothing itself.
class TFicheAjoutMois : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheAjoutMois(QWidget* parent = nullptr);

    QLabel* LabelMoisSaisie = nullptr;
    QComboBox* MoisSaisie = nullptr;  ///< the 12 months, January first
    QComboBox* AnneeSaisie = nullptr; ///< the six years around the current one (and the month's own)
    TFond* FondBouton = nullptr;
    TFocusBtn* Valider = nullptr;
    TFocusBtn* Annuler = nullptr;

    /// Fills the two lists.
    void FormCreate();
    /// Starts on the month (January for an index not below 12, none for a negative one) and on the
    /// year, which the list of years gets when it lacks it (none selected for an empty year).
    void AfficherMois(int mois, const QString& annee);
    /// Closes with the OK result (1) unless the month and year are refused; the warning then puts the
    /// focus on the list to correct and the window stays open.
    void ValiderClick();

    /// The chosen month index (-1 when none) and the trimmed year text.
    int MoisChoisi() const;
    QString AnneeChoisie() const;

public slots:
    /// Cancel result of the class library (2).
    void reject() override;
};

/// Shows the month window (help context 1201): a non-empty `caption` replaces "Nouveau mois"; it starts
/// on `mois` and `annee` and, when confirmed, hands the chosen month (0 to 11) and year back through them
/// and returns true. Cancelled, both stay as they were.
bool AfficherAjoutMois(const QString& caption, SmallInt& mois, QString& annee);
