#pragma once

#include "TexteMultiligne.h"

#include <QDialog>

class QToolButton;
class TFocusBtn;
class TFond;

/// The analytic codes of the open file, one per line of a memo, with cut, copy and paste of the memo's
/// selection. Nothing reaches the file's data before "Valider".
class TFicheParamAnalytique : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheParamAnalytique(QWidget* parent = nullptr);

    TFond* BarreOutil = nullptr;
    QToolButton* Couper = nullptr;
    QToolButton* Copier = nullptr;
    QToolButton* Coller = nullptr;
    TTexteMultiligne* Liste = nullptr;
    TFond* FondBouton = nullptr;
    TFocusBtn* Valider = nullptr;
    TFocusBtn* Annuler = nullptr;

    /// The memo shows the file's codes, one per line; a file without any is offered "Code 1" and
    /// "Code 2".
    void FormCreate();
    void CouperClick();
    void CopierClick();
    void CollerClick();
    /// Every line of the memo becomes a code, in order, blank lines included; closes with the OK result.
    /// A character that the file cannot keep stops it, shown in the memo with the balloon.
    void ValiderClick();

public slots:
    /// The close box and Escape: cancel result (2).
    void reject() override;
};

/// Shows the analytic codes window (help context 1103) modally, then frees it; true when "Valider"
/// closed it.
bool AfficherParamAnalytique();
