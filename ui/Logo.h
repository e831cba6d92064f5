#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class TFond;

/// The splash window: the logo and, when there is one, a line of text under it, on a panel with a
/// 2-pixel margin. A frameless window above the others, centred on the screen, that takes no input.
class TFicheLogo : public QWidget
{
    Q_OBJECT

public:
    explicit TFicheLogo(QWidget* parent = nullptr);

    TFond* FondLogo = nullptr;
    /// The 195 × 195 panel holding the logo, scaled to fit and keeping its proportions.
    QWidget* PanneauLogo = nullptr;
    QLabel* ImageLogo = nullptr;
    /// The 195 × 50 panel of the text line, shown only when there is a text.
    TFond* PanneauTexte = nullptr;

    /// Puts the text under the logo (the window is 199 × 249), or leaves the logo alone (199 × 199)
    /// for an empty text, and centres the window on the screen.
    void DefinirTexte(const QString& texte);
};

/// Shows the splash window: faded in, held for one second, faded out (also when an error interrupts
/// the hold; the error then goes on to the caller) and freed. The waits go through Attendre, so the
/// hold processes no event at all. Always true.
bool AfficherFicheLogo(const QString& Texte);
