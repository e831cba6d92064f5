#pragma once

#include "AccessibiliteControles.h"
#include "Degrade.h"

#include <QColor>
#include <QWidget>

/// Horizontal place of a caption.
enum TAlignment
{
    taLeftJustify,
    taRightJustify,
    taCenter,
};

/// Vertical place of a caption.
enum TAlignmentV
{
    avTop,
    avCenter,
    avBottom,
};

/// A one-pixel bevel: none, sunken or raised.
enum TBevelCut
{
    bvNone,
    bvLowered,
    bvRaised,
};

/// Where a panel's caption goes: its top-left corner, and the size of its block of lines.
struct TPositionLegende
{
    QRect Bloc;
    int Alignement = 0; ///< Qt alignment flags of the lines inside the block
    friend bool operator==(const TPositionLegende&, const TPositionLegende&) = default;
};

/// Places a caption of size `texte` (one line, or a block of lines with `retourLigne`) in a panel of
/// size `panneau`, 2 pixels from the edges it is aligned on.
TPositionLegende CalculerPositionLegende(QSize texte, QSize panneau, TAlignment alignement, TAlignmentV alignementV,
                                         bool retourLigne);

/// The panel on which the windows lay out their button bars, title bars and page backgrounds: a
/// plain or two-colour gradient background, an optional caption, and, with `AlignCenter`, its first
/// visible child that is not aligned kept centred. Children aligned with DefinirAlign are laid out
/// inside the panel's insets (`AdjustLeft`...). With `AutoSize` the panel takes the size of its
/// children.
class TFond : public QWidget, public TControleAccessible
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool AlignCenter READ AlignCenter WRITE setAlignCenter)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor ColorTo READ ColorTo WRITE setColorTo)
    Q_PROPERTY(bool ColorCenter READ ColorCenter WRITE setColorCenter)
    Q_PROPERTY(int ColorStep READ ColorStep WRITE setColorStep)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)

public:
    explicit TFond(QWidget* parent = nullptr);

    int AdjustLeft() const { return FAdjustLeft; }
    int AdjustTop() const { return FAdjustTop; }
    int AdjustRight() const { return FAdjustRight; }
    int AdjustBottom() const { return FAdjustBottom; }
    /// Insets of the area where children are aligned (their absolute values).
    void setAdjustLeft(int valeur) { DefinirEncart(FAdjustLeft, valeur); }
    void setAdjustTop(int valeur) { DefinirEncart(FAdjustTop, valeur); }
    void setAdjustRight(int valeur) { DefinirEncart(FAdjustRight, valeur); }
    void setAdjustBottom(int valeur) { DefinirEncart(FAdjustBottom, valeur); }
    bool AlignCenter() const { return FAlignCenter; }
    void setAlignCenter(bool valeur) { FAlignCenter = valeur; }
    bool AutoSize() const { return FAutoSize; }
    void setAutoSize(bool valeur);
    TAlignment Alignment() const { return FAlignment; }
    void setAlignment(TAlignment valeur);
    TAlignmentV AlignmentV() const { return FAlignmentV; }
    void setAlignmentV(TAlignmentV valeur);
    /// The first colour of the background: the panel's own, or its parent's when it has none.
    QColor Color() const;
    void setColor(const QColor& couleur);
    /// The second colour of the gradient; an invalid colour (clNone) gives a plain background.
    QColor ColorTo() const { return FColorTo; }
    void setColorTo(const QColor& couleur);
    TFillDirection ColorDirection() const { return FColorDirection; }
    void setColorDirection(TFillDirection valeur);
    /// The gradient mirrored about the middle.
    bool ColorCenter() const { return FColorCenter; }
    void setColorCenter(bool valeur);
    /// Kept only: the gradient chooses its own band size.
    int ColorStep() const { return FColorStep; }
    void setColorStep(int valeur);
    bool WordWrap() const { return FWordWrap; }
    void setWordWrap(bool valeur);
    QString Caption() const { return FCaption; }
    void setCaption(const QString& caption);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void setBevelOuter(TBevelCut valeur);
    TBevelCut BevelInner() const { return FBevelInner; }
    void setBevelInner(TBevelCut valeur);

    /// The area where aligned children go: the panel less its insets.
    QRect ZoneAlignement() const;
    /// Re-centres the content (with AlignCenter) and repaints; runs after every change of size.
    virtual void Resize();

    QAccessible::Role RoleAccessible() const override { return QAccessible::Pane; }
    QString TexteAccessible(QAccessible::Text texte) const override;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    /// Draws the caption over the background.
    virtual void PaintCaption(QPainter& canvas);
    void resizeEvent(QResizeEvent* evenement) override;
    bool event(QEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void DefinirEncart(int& encart, int valeur);
    void AjusterTaille();
    void RecentrerParent();

    int FAdjustLeft = 0;
    int FAdjustTop = 0;
    int FAdjustRight = 0;
    int FAdjustBottom = 0;
    bool FAlignCenter = false;
    bool FAutoSize = false;
    bool FAjustementEnCours = false;
    TAlignment FAlignment = taCenter;
    TAlignmentV FAlignmentV = avCenter;
    bool FColorCenter = false;
    int FColorStep = 32;
    TFillDirection FColorDirection = fdLeftToRight;
    QColor FColorTo;
    bool FWordWrap = false;
    QString FCaption;
    TBevelCut FBevelOuter = bvNone;
    TBevelCut FBevelInner = bvNone;
};
