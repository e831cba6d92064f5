#pragma once

#include <QCheckBox>
#include <QColor>
#include <QRadioButton>

class QAbstractButton;
class QPainter;

/// What the own check box and radio button add to Qt's: the caption at the top beside the glyph
/// (on several lines with MultiLine), sizing to the caption (AutoSize) and hover colouring
/// (HotTrack). TBouton is QCheckBox or QRadioButton. Like every check box and radio button of the
/// platform, a state change, by the user or from code, is its click: toggled().
template <class TBouton> class TCasePerso : public TBouton
{
public:
    explicit TCasePerso(QWidget* parent);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool valeur);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool valeur) { FHotTrack = valeur; }
    QColor HotTrackColor() const { return FHotTrackColor; }
    void SetHotTrackColor(const QColor& valeur) { FHotTrackColor = valeur; }
    bool HotTrackLink() const { return FHotTrackLink; }
    void SetHotTrackLink(bool valeur) { FHotTrackLink = valeur; }
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool valeur);

    QString Caption() const { return TBouton::text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    /// Sets the caption and, with AutoSize, resizes to it (QAbstractButton::setText alone does not).
    void setText(const QString& texte);
    /// Sizes the control to its caption when AutoSize is set: with MultiLine the width stays and the
    /// height follows the wrapped caption; on one line the width becomes 20 + the caption's width.
    void AdjustSize();
    /// True while the mouse is over a HotTrack control.
    bool Survole() const { return FSurvole; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    /// Whether the control paints its background (in its colour, its own or its parent's).
    bool FOpaque = false;

private:
    bool FAutoSize = false;
    bool FHotTrack = false;
    QColor FHotTrackColor;
    bool FHotTrackLink = true;
    bool FMultiLine = false;
    bool FSurvole = false;
    bool FOldParentFont = true;
    QColor FOldFontColor;
    bool FFocusClavier = false;
};

/// Check box with hover colouring, multi-line caption and sizing to its caption. Opaque.
class TPersoCheckBox : public TCasePerso<QCheckBox>
{
    Q_OBJECT

public:
    explicit TPersoCheckBox(QWidget* parent = nullptr);
    explicit TPersoCheckBox(const QString& caption, QWidget* parent = nullptr);
};

/// Radio button with hover colouring, multi-line caption and sizing to its caption. Transparent.
class TPersoRadioButton : public TCasePerso<QRadioButton>
{
    Q_OBJECT

public:
    explicit TPersoRadioButton(QWidget* parent = nullptr);
    explicit TPersoRadioButton(const QString& caption, QWidget* parent = nullptr);
};

extern template class TCasePerso<QCheckBox>;
extern template class TCasePerso<QRadioButton>;
