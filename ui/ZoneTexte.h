#pragma once

#include "AccessibiliteControles.h"
#include "Fond.h"
#include "Monnaie.h"

#include <QWidget>

/// Vertical place of a text.
enum TTextLayout
{
    tlTop,
    tlCenter,
    tlBottom,
};

/// Border of a value display: none, or a single border (a sunken edge with Ctl3D).
enum TBorderStyle
{
    bsNone,
    bsSingle,
};

/// The rectangle in which a value display writes its text: inside its border (a 2-pixel sunken edge
/// with Ctl3D, 1 pixel otherwise) and `BorderWidth` pixels of margin, then `BorderWidth` more on every
/// side and 1 more on the left and the right.
QRect CalculerZoneTexte(QSize taille, TBorderStyle bordure, bool ctl3D, int largeurBordure);

/// A read-only value display (the totals of the main window, the calculator's result): its caption
/// painted in its own colours, and typed values written through a display mask.
class TZoneTexte : public QWidget, public TControleAccessible
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString FormatValue READ FormatValue WRITE setFormatValue)
    Q_PROPERTY(bool Sign READ Sign WRITE setSign)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE setCtl3D)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)

public:
    explicit TZoneTexte(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    void setCaption(const QString& caption);
    TAlignment Alignment() const { return FAlignment; }
    void setAlignment(TAlignment valeur);
    int BorderWidth() const { return FBorderWidth; }
    void setBorderWidth(int valeur);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void setBorderStyle(TBorderStyle valeur);
    bool Ctl3D() const { return FCtl3D; }
    void setCtl3D(bool valeur);
    /// The display mask of the values written (",0.00", ",0", "0%"...).
    QString FormatValue() const { return FFormatValue; }
    void setFormatValue(const QString& masque) { FFormatValue = masque; }
    TTextLayout Layout() const { return FLayout; }
    void setLayout(TTextLayout valeur);
    /// Values above 0 are written with a "+".
    bool Sign() const { return FSign; }
    void setSign(bool valeur);
    bool WordWrap() const { return FWordWrap; }
    void setWordWrap(bool valeur);
    /// The background: the control's own colour, or its parent's.
    QColor Color() const;
    void setColor(const QColor& couleur);
    /// The colour of the caption (grey while disabled).
    QColor FontColor() const;
    void setFontColor(const QColor& couleur);

    /// The caption read as an amount in the regional conventions (thousands separators ignored); 0
    /// when it is no amount or lies outside the amount range.
    Currency AsCurrency() const;
    /// Writes the amount in FormatValue.
    void setAsCurrency(Currency valeur);
    /// The caption read as a number; 0 when it is none.
    long double AsFloat() const;
    void setAsFloat(long double valeur);
    /// The caption read as a whole number; 0 when it is none or lies outside 32 bits.
    int AsInteger() const;
    /// Writes the plain decimal number (FormatValue is not used).
    void setAsInteger(int valeur);

    QAccessible::Role RoleAccessible() const override { return QAccessible::StaticText; }
    QString TexteAccessible(QAccessible::Text texte) const override;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    void PeindreBordure(QPainter& canvas);

    TAlignment FAlignment = taCenter;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    bool FCtl3D = true;
    QString FFormatValue;
    TTextLayout FLayout = tlCenter;
    bool FSign = false;
    bool FWordWrap = false;
    QString FCaption;
    QColor FOldFondColor;
};
