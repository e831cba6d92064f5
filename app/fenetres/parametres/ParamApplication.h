#pragma once

#include "Def.h"

#include <QDialog>

class QAbstractButton;
class TFocusBtn;
class TFond;
class TPersoCheckGroup;

/// The 20 options of the open file in four groups of check boxes. An option that only makes sense
/// while a column of the entry grid is shown is enabled only then, and a click on that column gives
/// its new state to the options that follow it. Nothing reaches the file's data before "Valider".
class TFicheParamApplication : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheParamApplication(QWidget* parent = nullptr);

    TPersoCheckGroup* CadreAffColonne = nullptr;
    TPersoCheckGroup* CadreSaisie = nullptr;
    TPersoCheckGroup* CadreEdition = nullptr;
    TPersoCheckGroup* CadreMail = nullptr;
    TFond* FondBouton = nullptr;
    TFocusBtn* Valider = nullptr;
    TFocusBtn* Annuler = nullptr;

    /// The check box of an option, by its index in the options' table (ItemsOptions).
    QAbstractButton* CaseOption(int index) const;

    /// Each item takes its option's state, then the column items get their handlers and the dependent
    /// items are enabled or not.
    void FormCreate();
    void AffKmClick();
    void AffTVAClick();
    void AffCBProClick();
    void AffPieceClick();
    /// The state of all 20 items into the options, enabled or not; closes with the OK result.
    void ValiderClick();

public slots:
    /// The close box and Escape: cancel result (2).
    void reject() override;

private:
    /// The states of the 20 items, as options.
    StructParamApplication LireOptions() const;
    void ColonneClick(int index);
    /// Each dependent item is enabled exactly when its column item is ticked; it keeps its state.
    void ActiverOptionsDependantes();
};

/// Shows the options window (help context 1104) modally, then frees it; true when "Valider" closed it.
bool AfficherParamApplication();
