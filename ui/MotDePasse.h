#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class TFocusBtn;
class TFond;

/// The password window: change mode (TypeSaisie 0) defines or changes the open document's password;
/// enter mode (TypeSaisie 1) asks for it before a protected document is opened. The password is at
/// most 10 characters, typed in upper case, and never shown: both edits mask it with "#". In change
/// mode a second edit "Confirmation" must hold the same text.
class TFicheMotDePasse : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheMotDePasse(QWidget* parent = nullptr);

    /// 0: change mode; 1: enter mode.
    int TypeSaisie = 0;
    /// On entry the current (change) or stored (enter) password; on confirmation the text typed, trimmed.
    QString MotDePasseDefaut;

    QLabel* Label1 = nullptr;
    QLineEdit* ZoneMotDePasse = nullptr;
    QLabel* LabelConfirmation = nullptr;
    QLineEdit* ZoneConfirmation = nullptr;
    /// The button bar, aligned at the bottom, keeping Fond2 centred.
    TFond* FondBouton = nullptr;
    TFond* Fond2 = nullptr;
    TFocusBtn* BoutonValider = nullptr;
    /// Closes the window with the cancel result (2).
    TFocusBtn* BoutonAnnuler = nullptr;

    /// Caption, edits and size for the mode. Throws EErreurIntervalle for another TypeSaisie.
    void FormShow();
    /// Checks the typed text (enter mode: the stored password, without regard to case; change mode:
    /// the confirmation), then closes with the OK result.
    void BoutonValiderClick();

protected:
    void showEvent(QShowEvent* event) override;

public slots:
    /// Cancel result of the class library (2).
    void reject() override;
};

/// Shows the password window (TypeSaisie 0 change, 1 enter) with the help context given. True when the
/// user confirmed: MotDePasse then holds the text typed, trimmed; otherwise MotDePasse is unchanged.
bool DemanderMotDePasse(int TypeSaisie, QString& MotDePasse, int HelpContext);

/// Makes the document file ask for passwords through DemanderMotDePasse (at the program's start).
void InstallerDemandeMotDePasse();
