#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QComboBox;
class QLabel;
class QWidget;
class TFocusBtn;
class TFond;
class TGSPage;
class TGSPages;
class TPersoCheckBox;
class TPersoEdit;
class TPersoGroupBox;
class TPersoRadioButton;

// The controls of the settings dialogs, built in code at the places the windows give them: each
// helper names the control (the name that tests and the desktop's accessibility find), places it and
// gives it its caption.
namespace ConstructionFiches
{
/// A caption sized to its text at `position`.
QLabel* Libelle(QWidget* parent, const char* nom, const QString& texte, QPoint position);
/// A drop-down list (the user picks, never types).
QComboBox* Liste(QWidget* parent, const char* nom, const QRect& geometrie);
TPersoRadioButton* Option(QWidget* parent, const char* nom, const QString& caption, QPoint position);
TPersoCheckBox* Case(QWidget* parent, const char* nom, const QString& caption, QPoint position);
TPersoEdit* Saisie(QWidget* parent, const char* nom, const QRect& geometrie);
/// A caption at the left (x 12) and its edit at x 110, `largeur` wide, on the line at `haut`.
TPersoEdit* LigneSaisie(QWidget* parent, const char* nom, const QString& libelle, int haut, int largeur);
TPersoGroupBox* Groupe(QWidget* parent, const char* nom, const QString& caption, const QRect& geometrie);
/// A button with its caption and, when `glyphe` names a picture of the resources, its glyph.
TFocusBtn* Bouton(QWidget* parent, const char* nom, const QString& caption, const QRect& geometrie,
                  const QString& glyphe);
/// A panel of `hauteur` aligned at the bottom of the window (a button bar).
TFond* Panneau(QWidget* parent, const char* nom, int hauteur);
TGSPage* Page(TGSPages* pages, const char* nom, const QString& caption);
} // namespace ConstructionFiches
