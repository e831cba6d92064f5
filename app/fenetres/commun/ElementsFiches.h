#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QToolButton;
class QWidget;
class TFocusBtn;
class TFond;

/// Dialog results of the class library.
inline constexpr int ResultatOK = 1;
inline constexpr int ResultatAnnuler = 2;

/// The bottom bar of a settings dialog: "Valider" (the window handles its click) and "Annuler" (cancel
/// result), side by side on a panel kept centred in a 37-pixel bar along the window's bottom.
struct TBarreValidation
{
    TFond* FondBouton = nullptr;
    TFocusBtn* Valider = nullptr;
    TFocusBtn* Annuler = nullptr;
};
TBarreValidation CreerBarreValidation(QWidget* fiche);

/// A 25 × 25 button of a tool bar at `gauche`, with its glyph of the resources and its hint (also its
/// accessible name). It takes no focus, so that the control it acts on keeps it, with its selection.
QToolButton* CreerBoutonRapide(QWidget* parent, const QString& nom, const QString& bulle, const QString& glyphe,
                               int gauche);

/// Keyboard preview: the window's handler sees every key pressed in the window, on whichever control,
/// before that control; a key it accepts goes no further. Installed on the window's controls as they
/// are when it is called.
class TApercuClavier : public QObject
{
public:
    TApercuClavier(QWidget* fiche, std::function<void(QKeyEvent*)> formKeyDown);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    std::function<void(QKeyEvent*)> FFormKeyDown;
};

/// Escape alone: the handler of the windows that close on it.
bool ToucheEchap(const QKeyEvent* evenement);

/// Places the window in the middle of its screen's available area.
void CentrerSurEcran(QWidget* fiche);
