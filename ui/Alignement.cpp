/*
 * Lays out child widgets along the sides of their parent, as set by an "Align" dynamic property,
 * and keeps them laid out through event filters. DefinirAlign stores the side, installs a filter
 * on the control and on its parent, and aligns the parent at once. The filter realigns on resizes,
 * on child removal and on show or hide. AlignerControles consumes the container's area side by
 * side, and a shared list of containers in progress stops the resize events it causes from
 * starting another layout of the same container.
 */
#include "Alignement.h"

#include "Fond.h"

#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace
{
const char* const ProprieteAlign = "Align";

// Containers being laid out: moving their children sends resize events that would align again.
QList<const QWidget*>& AlignementsEnCours()
{
    // Holds the containers whose layout is under way; a container found in it is skipped.
    static QList<const QWidget*> enCours;
    return enCours;
}

// Re-aligns a container when it changes size or loses a child, and the parent of an aligned control
// when that control is resized, shown or hidden.
class TSurveillanceAlignement : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        auto* widget = qobject_cast<QWidget*>(objet);
        if (!widget)
            return false;
        // A control counts as aligned only when it has a side set and a parent to lay it out in.
        const bool aligne = LireAlign(widget) != alNone && widget->parentWidget();
        switch (evenement->type()) {
        case QEvent::Resize:
            // A resized control realigns its siblings in the parent, then its own aligned
            // children.
            if (aligne)
                AlignerControles(widget->parentWidget());
            AlignerControles(widget);
            break;
        case QEvent::ChildRemoved:
            AlignerControles(widget);
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (aligne)
                AlignerControles(widget->parentWidget());
            break;
        default:
            break;
        }
        return false;
    }
};

void Surveiller(QWidget* widget)
{
    const char* const surveille = "AlignementSurveille";
    // The property marks a watched widget, so each widget gets a single filter however often
    // DefinirAlign is called; the filter is parented to the widget and is deleted with it.
    if (!widget || widget->property(surveille).toBool())
        return;
    widget->setProperty(surveille, true);
    widget->installEventFilter(new TSurveillanceAlignement(widget));
}

// Right and bottom edges, exclusive.
int Droite(const QRect& r)
{
    // QRect::right() and bottom() are one pixel inside the edge, so these give x + width and y +
    // height.
    return r.x() + r.width();
}
int Bas(const QRect& r)
{
    return r.y() + r.height();
}
} // namespace

void DefinirAlign(QWidget* controle, TAlign align)
{
    if (!controle)
        return;
    controle->setProperty(ProprieteAlign, int(align));
    Surveiller(controle);
    if (QWidget* parent = controle->parentWidget()) {
        Surveiller(parent);
        AlignerControles(parent);
    }
}

TAlign LireAlign(const QWidget* controle)
{
    // An unset property reads as 0, that is alNone.
    return controle ? TAlign(controle->property(ProprieteAlign).toInt()) : alNone;
}

void AlignerControles(QWidget* conteneur, const QRect& zone)
{
    if (!conteneur || AlignementsEnCours().contains(conteneur))
        return;
    AlignementsEnCours().append(conteneur);
    QRect reste = zone;
    // Sides are filled in this order, each taking its strip from what the earlier ones left; e.g.
    // a 100×50 zone with a top control 10 high, a bottom one 5 high, a left one 20 wide and a
    // client gives top (0,0,100,10), bottom (0,45,100,5), left (0,10,20,35) and client
    // (20,10,80,35).
    for (const TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        QList<QPointer<QWidget>> controles;
        for (QObject* enfant : conteneur->children()) {
            auto* w = qobject_cast<QWidget*>(enfant);
            if (w && !w->isWindow() && !w->isHidden() && LireAlign(w) == align)
                controles.append(w);
        }
        // Controls on the same edge keep their order in children(), as the sort is stable.
        std::stable_sort(controles.begin(), controles.end(), [align](const QWidget* a, const QWidget* b) {
            switch (align) {
            case alTop:
                return a->y() < b->y();
            case alBottom:
                return Bas(a->geometry()) > Bas(b->geometry());
            case alLeft:
                return a->x() < b->x();
            case alRight:
                return Droite(a->geometry()) > Droite(b->geometry());
            default:
                return false;
            }
        });
        // Guarded pointers skip a child destroyed by the events of an earlier setGeometry.
        for (const QPointer<QWidget>& c : controles) {
            if (!c)
                continue;
            const int l = std::max(0, c->width());
            const int h = std::max(0, c->height());
            switch (align) {
            case alTop:
                c->setGeometry(reste.x(), reste.y(), reste.width(), h);
                reste.setTop(reste.top() + h);
                break;
            case alBottom:
                c->setGeometry(reste.x(), Bas(reste) - h, reste.width(), h);
                // setBottom and setRight move the inclusive edge, so the rest shrinks by exactly h
                // or l.
                reste.setBottom(reste.bottom() - h);
                break;
            case alLeft:
                c->setGeometry(reste.x(), reste.y(), l, reste.height());
                reste.setLeft(reste.left() + l);
                break;
            case alRight:
                c->setGeometry(Droite(reste) - l, reste.y(), l, reste.height());
                reste.setRight(reste.right() - l);
                break;
            default:
                // Each client control gets the whole rest, which is not reduced.
                c->setGeometry(reste);
                break;
            }
        }
    }
    AlignementsEnCours().removeOne(conteneur);
}

void AlignerControles(QWidget* conteneur)
{
    if (!conteneur)
        return;
    if (auto* fond = qobject_cast<TFond*>(conteneur))
        AlignerControles(conteneur, fond->ZoneAlignement());
    else
        AlignerControles(conteneur, conteneur->contentsRect());
}
