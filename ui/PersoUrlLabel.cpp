/*
 * Turns a label into a clickable link. AdresseUrlLabel makes the stored Url text into an http,
 * https or mailto QUrl, or an invalid one. Click runs OnClick and then opens that address when it
 * is valid. A left-button press and release inside the label, or Enter or Space with no modifier,
 * lead to Click. Entering the label saves its colour and font in FFontColor and FFontStyle and
 * shows the hot-track colour underlined; leaving restores them, with FSurvol marking the hover. An
 * accessibility factory, installed once, shows the label as a Link: its Name is the caption, its
 * Value the resolved address, and its press action is Click.
 */
#include "PersoUrlLabel.h"

#include "AccessibiliteControles.h"
#include "CouleursSysteme.h"
#include "DessinControles.h"
#include "Fichiers.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

namespace
{
// What the desktop's accessibility sees: a link, named by its caption, pressed by its click.
class TAccessibleUrlLabel : public QAccessibleWidget
{
public:
    explicit TAccessibleUrlLabel(TPersoUrlLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        auto* label = static_cast<TPersoUrlLabel*>(widget());
        switch (t) {
        case QAccessible::Name:
            return label->text();
        case QAccessible::Value:
            // Value is the address a click would open, or an empty string when AdresseUrlLabel
            // gives an invalid QUrl.
            return AdresseUrlLabel(label->Url()).toString();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override
    {
        // The press action is listed only when ActionAccessiblePermise allows it for this widget.
        // doAction checks against this same list, so a widget without the permission ignores the
        // request.
        return ActionAccessiblePermise(widget()) ? QStringList{pressAction()} : QStringList();
    }

    void doAction(const QString& action) override
    {
        if (actionNames().contains(action))
            ExecuterApresAppel(widget(), [label = static_cast<TPersoUrlLabel*>(widget())] { label->Click(); });
    }
};

QAccessibleInterface* CreerAccessible(const QString& classe, QObject* objet)
{
    // Returning nullptr for any other class leaves that object to the other installed factories
    // and to Qt's default interfaces.
    if (classe == QLatin1String("TPersoUrlLabel"))
        if (auto* label = qobject_cast<TPersoUrlLabel*>(objet))
            return new TAccessibleUrlLabel(label);
    return nullptr;
}

void InstallerAccessibilite()
{
    // The function-local static runs the lambda once, so the factory is installed a single time
    // however many labels are built.
    static const bool installe = [] {
        QAccessible::installFactory(CreerAccessible);
        return true;
    }();
    Q_UNUSED(installe)
}
} // namespace

QUrl AdresseUrlLabel(const QString& url)
{
    const QString texte = url.trimmed();
    static const QRegularExpression schema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    static const QRegularExpression courriel(QStringLiteral("^[^@\\s/\\\\:]+@[^@\\s/\\\\:]+$"));
    QString complet;
    if (const QRegularExpressionMatch m = schema.match(texte); m.hasMatch())
        complet = texte;
    else if (texte.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        complet = QStringLiteral("http://") + texte;
    else if (courriel.match(texte).hasMatch())
        complet = QStringLiteral("mailto:") + texte;
    else
        return QUrl();
    const QUrl adresse(complet, QUrl::TolerantMode);
    const QString nom = adresse.scheme().toLower();
    if (!adresse.isValid())
        return QUrl();
    // An http address also needs a host: "http:page" parses but has no host, so it gives an
    // invalid QUrl.
    if ((nom == QLatin1String("http") || nom == QLatin1String("https")) && !adresse.host().isEmpty())
        return adresse;
    // The mailto path must itself be one plain address: "mailto:a@b?subject=x" passes because the
    // query is not part of the path, while "mailto:a@b,c@d" fails.
    if (nom == QLatin1String("mailto") && courriel.match(adresse.path()).hasMatch())
        return adresse;
    return QUrl();
}

TPersoUrlLabel::TPersoUrlLabel(QWidget* parent) : TPersoUrlLabel(QString(), parent)
{
}

TPersoUrlLabel::TPersoUrlLabel(const QString& texte, QWidget* parent)
    : QLabel(texte, parent), FHotTrackColor(clHighlight)
{
    InstallerAccessibilite();
    // Plain text keeps a caption containing '<' or '&' from being read as rich text.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    // The label is resized to its text here, in setText and on each font change, including the
    // underline added on hover.
    adjustSize();
}

void TPersoUrlLabel::setText(const QString& texte)
{
    QLabel::setText(texte);
    adjustSize();
}

void TPersoUrlLabel::Click()
{
    // OnClick runs first, and it runs even when Url gives no address to open.
    if (OnClick)
        OnClick(this);
    const QUrl adresse = AdresseUrlLabel(FUrl);
    // Only a web or mail address, handed to the desktop as such: never a file or a program.
    if (adresse.isValid())
        ExecuterFichier(adresse.toString(QUrl::FullyEncoded));
}

void TPersoUrlLabel::changeEvent(QEvent* evenement)
{
    QLabel::changeEvent(evenement);
    if (evenement->type() == QEvent::FontChange)
        adjustSize();
}

void TPersoUrlLabel::enterEvent(QEnterEvent* evenement)
{
    QLabel::enterEvent(evenement);
    if (OnMouseEnter)
        OnMouseEnter(this);
    // Without this guard, a second enter with no leave in between would save the hover colour and
    // underline as the normal look, and leaving would then keep them.
    if (FSurvol)
        return;
    FSurvol = true;
    FFontColor = palette().color(foregroundRole());
    FFontStyle = font();
    QPalette p = palette();
    p.setColor(foregroundRole(), FHotTrackColor);
    setPalette(p);
    QFont police = font();
    police.setUnderline(true);
    setFont(police);
}

void TPersoUrlLabel::keyPressEvent(QKeyEvent* evenement)
{
    const int touche = evenement->key();
    const bool active = touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Space;
    // Keypad Enter carries KeypadModifier, which is masked out. A key pressed with Ctrl, Shift or
    // Alt goes on to QLabel instead.
    if (active && (evenement->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        evenement->accept();
        // An auto-repeated key is still accepted but does not click, so holding Space opens the
        // address only once.
        if (!evenement->isAutoRepeat())
            Click();
        return;
    }
    QLabel::keyPressEvent(evenement);
}

void TPersoUrlLabel::leaveEvent(QEvent* evenement)
{
    QLabel::leaveEvent(evenement);
    if (OnMouseLeave)
        OnMouseLeave(this);
    if (!FSurvol)
        return;
    FSurvol = false;
    QPalette p = palette();
    p.setColor(foregroundRole(), FFontColor);
    setPalette(p);
    setFont(FFontStyle);
}

void TPersoUrlLabel::mousePressEvent(QMouseEvent* evenement)
{
    // Only a left-button press arms the click; any other button disarms it.
    FEnfonce = evenement->button() == Qt::LeftButton;
    QLabel::mousePressEvent(evenement);
}

void TPersoUrlLabel::mouseReleaseEvent(QMouseEvent* evenement)
{
    // As with a push button, releasing outside the label after pressing on it cancels the click.
    const bool clic =
        FEnfonce && evenement->button() == Qt::LeftButton && rect().contains(evenement->position().toPoint());
    FEnfonce = false;
    QLabel::mouseReleaseEvent(evenement);
    if (clic)
        Click();
}

void TPersoUrlLabel::paintEvent(QPaintEvent* evenement)
{
    QLabel::paintEvent(evenement);
    // The focus rectangle is drawn over QLabel's own painting, and only while the label has the
    // focus.
    if (!hasFocus())
        return;
    QPainter canvas(this);
    RectangleFocus(canvas, rect());
}
