/*
 * Paints a read-only value display and converts its caption to and from amounts, real numbers and
 * whole numbers. Each paint fills the whole control with its colour, draws the optional border,
 * then writes the caption inside the rectangle from CalculerZoneTexte. A single line that is too
 * wide is drawn in a smaller font; wrapped text is measured and moved as a block. Disabling the
 * control swaps its font colour for grey and keeps the old one, which comes back on enabling.
 */
#include "ZoneTexte.h"

#include "CouleursSysteme.h"
#include "DessinControles.h"
#include "Formatage.h"
#include "Nombres.h"
#include "ParametresRegionaux.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const QColor CouleurTexteInactif(128, 128, 128);

int EpaisseurBord(TBorderStyle bordure, bool ctl3D)
{
    // A single border is 2 pixels thick with Ctl3D and 1 without; no border is 0.
    return bordure == bsSingle ? (ctl3D ? 2 : 1) : 0;
}
} // namespace

QRect CalculerZoneTexte(QSize taille, TBorderStyle bordure, bool ctl3D, int largeurBordure)
{
    // Example: bsSingle, Ctl3D, width 3 gives bord = 2 + 6 = 8, so a 100×40 control writes in x
    // 9..90, y 8..31 (82×24).
    const int bord = EpaisseurBord(bordure, ctl3D) + 2 * std::max(largeurBordure, 0);
    return QRect(QPoint(0, 0), taille).adjusted(bord + 1, bord, -bord - 1, -bord);
}

// FOldFondColor starts as clWindowText, the colour restored if an enabling change arrives before
// any disabling one.
TZoneTexte::TZoneTexte(QWidget* parent) : QWidget(parent), FOldFondColor(clWindowText)
{
    InstallerAccessibiliteControles();
    ChargerPolicesControles();
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(185, 41);
}

void TZoneTexte::setCaption(const QString& caption)
{
    // The accessible NameChanged event is sent only for a real change.
    if (caption == FCaption)
        return;
    ChangerApparence(this, FCaption, caption);
    if (QAccessible::isActive()) {
        QAccessibleEvent changement(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changement);
    }
}

void TZoneTexte::setAlignment(TAlignment valeur)
{
    ChangerApparence(this, FAlignment, valeur);
}

void TZoneTexte::setBorderWidth(int valeur)
{
    // A negative border width is stored as 0.
    ChangerApparence(this, FBorderWidth, std::max(valeur, 0));
}

void TZoneTexte::setBorderStyle(TBorderStyle valeur)
{
    ChangerApparence(this, FBorderStyle, valeur);
}

void TZoneTexte::setCtl3D(bool valeur)
{
    ChangerApparence(this, FCtl3D, valeur);
}

void TZoneTexte::setLayout(TTextLayout valeur)
{
    ChangerApparence(this, FLayout, valeur);
}

void TZoneTexte::setSign(bool valeur)
{
    ChangerApparence(this, FSign, valeur);
}

void TZoneTexte::setWordWrap(bool valeur)
{
    ChangerApparence(this, FWordWrap, valeur);
}

QColor TZoneTexte::Color() const
{
    return CouleurControle(this);
}

void TZoneTexte::setColor(const QColor& couleur)
{
    DefinirCouleurControle(this, couleur);
}

QColor TZoneTexte::FontColor() const
{
    return CouleurPoliceControle(this);
}

void TZoneTexte::setFontColor(const QColor& couleur)
{
    DefinirCouleurPoliceControle(this, couleur);
}

Currency TZoneTexte::AsCurrency() const
{
    Currency montant;
    const QString texte = SupprimerSeparateurMilliers(FCaption);
    // A caption that does not parse as an amount gives a default-constructed Currency.
    return AnalyserMontant(texte, ParametresRegionaux().SeparateurDecimal, montant) ? montant : Currency();
}

void TZoneTexte::setAsCurrency(Currency valeur)
{
    setCaption(FormaterMontantMasque(FFormatValue, FSign, valeur));
}

long double TZoneTexte::AsFloat() const
{
    long double valeur = 0;
    const QString texte = SupprimerSeparateurMilliers(FCaption);
    // Infinite or NaN results are treated like an unparsable caption.
    if (!AnalyserReel(texte, ParametresRegionaux().SeparateurDecimal, valeur) || !std::isfinite(valeur))
        return 0;
    return valeur;
}

void TZoneTexte::setAsFloat(long double valeur)
{
    setCaption(FormaterNombreMasque(FFormatValue, FSign, valeur));
}

int TZoneTexte::AsInteger() const
{
    bool ok = false;
    // Parsed as 64 bits so that a value beyond int is detected: "3000000000" exceeds the int
    // maximum and gives 0.
    const qlonglong valeur = SupprimerSeparateurMilliers(FCaption).trimmed().toLongLong(&ok);
    if (!ok || valeur < std::numeric_limits<int>::min() || valeur > std::numeric_limits<int>::max())
        return 0;
    return int(valeur);
}

void TZoneTexte::setAsInteger(int valeur)
{
    // Only values above 0 get the "+"; 0 and negatives are written as QString::number gives them.
    setCaption((FSign && valeur > 0 ? QStringLiteral("+") : QString()) + QString::number(valeur));
}

QString TZoneTexte::TexteAccessible(QAccessible::Text texte) const
{
    // Name and Value both expose the caption; any other accessible text is empty.
    return texte == QAccessible::Name || texte == QAccessible::Value ? FCaption : QString();
}

void TZoneTexte::changeEvent(QEvent* evenement)
{
    if (evenement->type() == QEvent::EnabledChange) {
        // The font turns grey while disabled and gets its colour back afterwards.
        if (!isEnabled()) {
            // The current colour must be saved before it is replaced by grey, or enabling would
            // restore grey.
            FOldFondColor = FontColor();
            setFontColor(CouleurTexteInactif);
        } else {
            setFontColor(FOldFondColor);
        }
    }
    QWidget::changeEvent(evenement);
}

void TZoneTexte::PeindreBordure(QPainter& canvas)
{
    if (FBorderStyle != bsSingle)
        return;
    QRect cadre = rect();
    // With Ctl3D, two 1-pixel frames (shadow/highlight, then dark shadow/face) make the 2-pixel
    // edge that CalculerZoneTexte reserves.
    if (FCtl3D) {
        Frame3D(canvas, cadre, clBtnShadow, clBtnHighlight, 1);
        Frame3D(canvas, cadre, cl3DDkShadow, clBtnFace, 1);
    } else {
        Frame3D(canvas, cadre, clWindowText, clWindowText, 1);
    }
}

void TZoneTexte::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.setRenderHint(QPainter::Antialiasing, false);
    // The whole rectangle is filled because WA_OpaquePaintEvent leaves nothing painted beneath.
    canvas.fillRect(rect(), Color());
    PeindreBordure(canvas);
    // An empty caption leaves only the background and border.
    if (FCaption.isEmpty())
        return;
    const QRect zone = CalculerZoneTexte(size(), FBorderStyle, FCtl3D, FBorderWidth);
    int format = FAlignment == taRightJustify ? Qt::AlignRight
                 : FAlignment == taCenter     ? Qt::AlignHCenter
                                              : Qt::AlignLeft;
    format |= FLayout == tlCenter ? Qt::AlignVCenter : FLayout == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    canvas.setFont(font());
    canvas.setPen(FontColor());
    if (!FWordWrap) {
        // A line wider than the area is drawn smaller rather than cut: a figure with its first digits
        // cut off would read as another one.
        QFont police = font();
        // At most 8 tries, each scaling by zone width / text width: a 100-pixel zone and a
        // 125-pixel text give 0.8, turning a 15-pixel font into 12. Point sizes take an extra 0.98
        // so that rounding does not leave the text still too wide.
        for (int essai = 0; essai < 8 && canvas.fontMetrics().horizontalAdvance(FCaption) > zone.width(); ++essai) {
            const qreal rapport = qreal(zone.width()) / canvas.fontMetrics().horizontalAdvance(FCaption);
            if (police.pixelSize() > 0)
                police.setPixelSize(std::max(1, int(police.pixelSize() * rapport)));
            else
                police.setPointSizeF(std::max(1.0, police.pointSizeF() * rapport * 0.98));
            canvas.setFont(police);
        }
        canvas.drawText(zone, format | Qt::TextSingleLine, FCaption);
        return;
    }
    // The block of lines is measured and moved by half of what it leaves of the area.
    const QRect bloc = canvas.fontMetrics().boundingRect(QRect(zone.topLeft(), QSize(zone.width(), 0)),
                                                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, FCaption);
    // Example: a 100×40 zone and a 60×20 block give an offset of (20, 10), centring the block
    // whatever the alignment flags do within it.
    const QPoint decalage((zone.width() - (bloc.right() + 1 - zone.left())) / 2,
                          (zone.height() - (bloc.bottom() + 1 - zone.top())) / 2);
    canvas.drawText(zone.translated(decalage), format | Qt::TextWordWrap, FCaption);
}
