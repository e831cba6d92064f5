/*
 * Implements a panel that paints a solid or gradient background, up to two bevels and an aligned
 * caption, and that arranges its child widgets. On every resize it aligns the children, optionally
 * centres the first free one, then asks a centring parent panel to recentre. With AutoSize, an
 * event filter on the children and the panel's own child add and remove events drive
 * AjusterTaille, which sizes the panel to fit its free children. A flag stops AjusterTaille from
 * running again inside its own resize.
 */
#include "Fond.h"

#include "Alignement.h"
#include "CouleursSysteme.h"
#include "DessinControles.h"
#include "Fiches.h"

#include <QChildEvent>
#include <QPainter>

#include <cstdlib>

// Example: a 60x13 caption centred both ways in a 185x41 panel gives the block (62, 14, 60, 13).
// Top, bottom, left and right positions keep a 2-pixel margin. Without word wrap the block is
// exactly as wide as the text, so left alignment inside it is enough.
TPositionLegende CalculerPositionLegende(QSize texte, QSize panneau, TAlignment alignement, TAlignmentV alignementV,
                                         bool retourLigne)
{
    const int W = panneau.width(), H = panneau.height();
    const int tw = texte.width(), th = texte.height();
    TPositionLegende p;
    int y = 0;
    switch (alignementV) {
    case avTop:
        y = 2;
        break;
    case avCenter:
        y = (H - th) / 2;
        break;
    case avBottom:
        y = H - th - 2;
        break;
    }
    int x = 0;
    switch (alignement) {
    case taLeftJustify:
        x = 2;
        p.Alignement = Qt::AlignLeft;
        break;
    case taRightJustify:
        x = W - tw - 2;
        p.Alignement = retourLigne ? Qt::AlignRight : Qt::AlignLeft;
        break;
    case taCenter:
        x = (W - tw) / 2;
        p.Alignement = retourLigne ? Qt::AlignHCenter : Qt::AlignLeft;
        break;
    }
    p.Bloc = QRect(x, y, tw, th);
    return p;
}

TFond::TFond(QWidget* parent) : QWidget(parent)
{
    InstallerAccessibiliteControles();
    ChargerPolicesControles();
    resize(185, 41);
}

void TFond::DefinirEncart(int& encart, int valeur)
{
    // A negative inset is stored as its absolute value, and the children are aligned again at
    // once.
    encart = std::abs(valeur);
    AlignerControles(this);
}

void TFond::setAutoSize(bool valeur)
{
    FAutoSize = valeur;
    // Children already present get the filter here; children added later get it through
    // ChildAdded. Turning AutoSize off leaves the filters installed, but AjusterTaille then
    // returns at once.
    for (QObject* enfant : children())
        if (enfant->isWidgetType())
            enfant->installEventFilter(this);
    AjusterTaille();
}

void TFond::setAlignment(TAlignment valeur)
{
    ChangerApparence(this, FAlignment, valeur);
}

void TFond::setAlignmentV(TAlignmentV valeur)
{
    ChangerApparence(this, FAlignmentV, valeur);
}

QColor TFond::Color() const
{
    return CouleurControle(this);
}

void TFond::setColor(const QColor& couleur)
{
    DefinirCouleurControle(this, couleur);
}

void TFond::setColorTo(const QColor& couleur)
{
    ChangerApparence(this, FColorTo, couleur);
}

void TFond::setColorDirection(TFillDirection valeur)
{
    ChangerApparence(this, FColorDirection, valeur);
}

void TFond::setColorCenter(bool valeur)
{
    ChangerApparence(this, FColorCenter, valeur);
}

void TFond::setColorStep(int valeur)
{
    ChangerApparence(this, FColorStep, valeur);
}

void TFond::setWordWrap(bool valeur)
{
    ChangerApparence(this, FWordWrap, valeur);
}

void TFond::setCaption(const QString& caption)
{
    ChangerApparence(this, FCaption, caption);
}

void TFond::setBevelOuter(TBevelCut valeur)
{
    ChangerApparence(this, FBevelOuter, valeur);
}

void TFond::setBevelInner(TBevelCut valeur)
{
    ChangerApparence(this, FBevelInner, valeur);
}

QRect TFond::ZoneAlignement() const
{
    return rect().adjusted(FAdjustLeft, FAdjustTop, -FAdjustRight, -FAdjustBottom);
}

void TFond::Resize()
{
    // Only the first visible, non-window child with no alignment is centred; the others keep their
    // places.
    if (FAlignCenter) {
        for (QObject* enfant : children()) {
            auto* w = qobject_cast<QWidget*>(enfant);
            if (w && !w->isWindow() && !w->isHidden() && LireAlign(w) == alNone) {
                CentrerControle(this, w);
                break;
            }
        }
    }
    update();
}

QString TFond::TexteAccessible(QAccessible::Text texte) const
{
    return texte == QAccessible::Name ? FCaption : QString();
}

void TFond::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.setRenderHint(QPainter::Antialiasing, false);
    // With no end colour, or when the display is limited in colours, the background is solid.
    if (!FColorTo.isValid() || AffichageCouleursLimitees())
        canvas.fillRect(rect(), Color());
    else
        RemplirDegrade(canvas, rect(), Color(), FColorTo, FColorDirection, FColorCenter);
    QRect cadre = rect();
    // The outer bevel is drawn first, then the inner one; bvNone draws nothing.
    for (const TBevelCut biseau : {FBevelOuter, FBevelInner}) {
        if (biseau == bvLowered)
            Frame3D(canvas, cadre, clBtnShadow, clBtnHighlight, 1);
        else if (biseau == bvRaised)
            Frame3D(canvas, cadre, clBtnHighlight, clBtnShadow, 1);
    }
    PaintCaption(canvas);
}

void TFond::PaintCaption(QPainter& canvas)
{
    if (FCaption.isEmpty())
        return;
    canvas.setFont(font());
    canvas.setPen(CouleurPoliceControle(this));
    const QFontMetrics mesures(font());
    QSize texte;
    // Word-wrapped text is measured within the panel's own rectangle, so its height follows the
    // wrapped lines.
    if (FWordWrap)
        texte = mesures.boundingRect(rect(), Qt::TextWordWrap, FCaption).size();
    else
        texte = QSize(mesures.horizontalAdvance(FCaption), mesures.height());
    const TPositionLegende p = CalculerPositionLegende(texte, size(), FAlignment, FAlignmentV, FWordWrap);
    // The clip is restored afterwards, so nothing painted later is affected by it.
    canvas.save();
    canvas.setClipRect(rect());
    canvas.drawText(p.Bloc, p.Alignement | Qt::AlignTop | (FWordWrap ? Qt::TextWordWrap : Qt::TextSingleLine),
                    FCaption);
    canvas.restore();
}

void TFond::resizeEvent(QResizeEvent* evenement)
{
    QWidget::resizeEvent(evenement);
    AlignerControles(this);
    Resize();
    RecentrerParent();
}

bool TFond::event(QEvent* evenement)
{
    // The base class handles the event first, so child lists and visibility are already up to date
    // here.
    const bool resultat = QWidget::event(evenement);
    switch (evenement->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        RecentrerParent();
        break;
    case QEvent::ChildAdded:
        if (FAutoSize) {
            QObject* enfant = static_cast<QChildEvent*>(evenement)->child();
            if (enfant->isWidgetType())
                enfant->installEventFilter(this);
            AjusterTaille();
        }
        break;
    case QEvent::ChildRemoved:
        // This runs without the AutoSize check because AjusterTaille makes that check itself.
        AjusterTaille();
        break;
    default:
        break;
    }
    return resultat;
}

bool TFond::eventFilter(QObject* objet, QEvent* evenement)
{
    switch (evenement->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // A widget moved to another parent keeps this filter, so only events from current children
        // count.
        if (objet->parent() == this)
            AjusterTaille();
        break;
    default:
        break;
    }
    // The filter never consumes the child's events.
    return QWidget::eventFilter(objet, evenement);
}

void TFond::AjusterTaille()
{
    // The flag matters because resizing re-aligns the children, and their moves come back through
    // the filter.
    if (!FAutoSize || FAjustementEnCours)
        return;
    QRect etendue;
    for (QObject* enfant : children()) {
        auto* w = qobject_cast<QWidget*>(enfant);
        if (w && !w->isWindow() && !w->isHidden() && LireAlign(w) == alNone)
            etendue = etendue.united(w->geometry());
    }
    // With no visible free child, the size stays as it is.
    if (etendue.isNull())
        return;
    FAjustementEnCours = true;
    // Child geometry is already in panel coordinates, so only the right and bottom insets are
    // added. Example: one child at x 8, width 100, with FAdjustRight 4, gives a width of 112.
    resize(etendue.x() + etendue.width() + FAdjustRight, etendue.y() + etendue.height() + FAdjustBottom);
    FAjustementEnCours = false;
}

void TFond::RecentrerParent()
{
    // A panel shown, hidden or resized inside a centring panel moves the content to the middle again.
    if (auto* parent = qobject_cast<TFond*>(parentWidget()); parent && parent->AlignCenter())
        parent->Resize();
}
