#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>

class QLabel;
class QToolButton;
class QWidget;
class TFocusBtn;
class TFond;
class TPersoEdit;
class TTableauSaisie;
struct TColonneTableau;

// The pieces from which the settings dialogs are built: a gradient tool bar of flat speed buttons, a
// bottom bar with "Valider" and "Annuler" centred, labelled edits, and the dialogs' own colour.

/// Dialog results of the class library.
constexpr int ResultatValider = 1;
constexpr int ResultatAnnuler = 2;

/// Background of the settings dialogs.
inline const QColor CouleurFondParametres(215, 230, 242);

/// Gives a dialog the dialogs' font and background.
void PreparerFenetreParametres(QWidget* fenetre, const QString& nom, const QString& caption);

/// A tool bar across the top of `parent` (29 pixels high, a blue gradient), aligned on top.
TFond* CreerBarreOutil(QWidget* parent, const QString& nom);
/// A flat speed button of the tool bar at `gauche`, 25 x 25, with its glyph and hint (also its
/// accessible name); with a caption, the caption beside the glyph and the button as wide as both.
/// A tab stop that a click does not focus (the focus stays in the grid or field the user works in),
/// pressed by Space or Enter.
QToolButton* CreerBoutonRapide(QWidget* parent, const QString& nom, const QString& bulle, const QString& glyphe,
                               int gauche, const QString& caption = QString());
/// The speed button opens a drop-down menu: Down, Alt+Down and the Menu key press it too, and a menu
/// opened from the keyboard starts on its first item.
void DefinirMenuDeroulant(QToolButton* bouton);

/// Tab order of the window as it reads on screen: each container's children top to bottom, then
/// left to right, a container's own controls before the next one's. Hidden controls keep their place.
void TabulationSelonEcran(QWidget* fenetre);
/// Lists the children of every container of the window in that same order (the order in which the
/// accessibility layer shows them), by raising each in turn: nothing moves on screen.
void EnfantsSelonEcran(QWidget* fenetre);

/// The bottom bar of a dialog: a panel aligned at the bottom, 37 pixels high, holding "Valider" and
/// "Annuler" (cancel result, Escape) centred.
struct TBarreBoutons
{
    TFond* Fond = nullptr;
    TFocusBtn* Valider = nullptr;
    TFocusBtn* Annuler = nullptr;
};
TBarreBoutons CreerBarreBoutons(QWidget* fenetre);
/// A dialog button with its glyph, 73 x 29.
TFocusBtn* CreerBoutonFiche(QWidget* parent, const QString& nom, const QString& caption, const QString& glyphe,
                            int gauche);

/// A label at (x, y), sized to its text.
QLabel* CreerLibelle(QWidget* parent, const QString& nom, const QString& texte, int x, int y);
/// A TPersoEdit at the given place; the label, when given, becomes its buddy and accessible name.
TPersoEdit* CreerEdition(QWidget* parent, const QString& nom, const QRect& place, QLabel* libelle = nullptr);

/// Posts the text of the grid's open cell editor, if any, through the grid's cell test and closes the
/// editor. False, the editor left open with its text, when the test refuses it: a command that needs
/// the rows as the user sees them stops there.
bool ValiderEditionTableau(TTableauSaisie* tableau);

/// Gives the grid its `nombre` columns from their descriptions, each title in the title row.
void DefinirColonnesTableau(TTableauSaisie* tableau, int nombre,
                            const std::function<TColonneTableau(int)>& description);
