#pragma once

#include <QString>

class QLabel;
class QRect;
class QToolButton;
class QWidget;
class TFocusBtn;
class TFond;

// The pieces that the entry page's dialogs share: the bottom bar of their two buttons and the tool bar
// of the recurring lines.

/// The look every dialog of the entry page starts with: its object name, its caption, the controls' font
/// and the dialogs' light blue.
void PreparerFicheSaisie(QWidget* fiche, const QString& nom, const QString& titre);
/// A caption at `position`, named.
QLabel* CreerLibelleSaisie(QWidget* parent, const QString& nom, const QString& texte, const QRect& position);

/// The bottom bar of a dialog: two buttons side by side on a panel kept centred in a 37-pixel bar
/// along the window's bottom. The window handles the first button's click; the second closes the window
/// with the cancel result (2) and answers Escape, unless `annulerFerme` is false (the window then
/// handles its click too).
struct TBarreBoutonsSaisie
{
    TFond* FondBouton = nullptr;
    TFocusBtn* Valider = nullptr;
    TFocusBtn* Annuler = nullptr;
};
struct TBoutonSaisie
{
    QString Nom;
    QString Caption;
    QString Glyphe;
};
TBarreBoutonsSaisie CreerBarreBoutonsSaisie(QWidget* fiche, const TBoutonSaisie& valider, const TBoutonSaisie& annuler,
                                            bool annulerFerme = true);

/// A tool bar along the top of the window, in the dialogs' blue gradient, 29 pixels high.
TFond* CreerBarreOutilSaisie(QWidget* fiche);
/// A flat 25 x 25 button of a tool bar at `gauche`, its glyph from the resources and its hint. It takes
/// no focus, so that the grid keeps the row it acts on.
QToolButton* CreerBoutonOutilSaisie(QWidget* barre, const QString& nom, const QString& bulle, const QString& glyphe,
                                    int gauche);

/// Places the window in the middle of its screen's available area.
void CentrerFicheSaisie(QWidget* fiche);
