#pragma once

#include "ReglesAssistant.h"

#include <QDialog>

class TFichierParam;
class TFocusBtn;
class TPersoCheckGroup;

inline constexpr int ContexteAideSelectParam = 1107;

/// The choice of the groups that a reading or writing of a parameter file takes ("Sélection" under the
/// caption its caller gives): company, accounts, expenses, analytic codes, options.
class TFicheSelectParam : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheSelectParam(TFichierParam& fichierParam, QWidget* parent = nullptr);

    TPersoCheckGroup* CadreChoixParam = nullptr;
    TFocusBtn* Valider = nullptr;
    TFocusBtn* Annuler = nullptr;

    /// The check states, in item order.
    TSelectionParametres Selection() const;
    void DefinirSelection(const TSelectionParametres& selection);

    /// Refuses an empty choice; otherwise the Select fields of the parameter object take the choice.
    void ValiderClick();

public slots:
    void reject() override;

private:
    TFichierParam& FFichierParam;
};

/// Shows the choice under `Caption`. With a file name, the boxes start checked for the groups the file
/// holds (tested without asking its password); without one, all unchecked. True when confirmed with
/// "Valider": the Select fields of `FichierParam` then hold the choice. Otherwise they keep the values
/// they had, whatever the file holds.
bool ChoisirParametres(const QString& Caption, const QString& Fichier, TFichierParam& FichierParam);
