/*
 * Draws the own check box and radio button without the platform style: a pixel-drawn square or an
 * antialiased round glyph, then the caption at the top left, with a focus rectangle only when the
 * focus came from the keyboard. The TCasePerso template holds the behaviour both share, picks the
 * glyph at compile time in paintEvent, and is instantiated here for QCheckBox and QRadioButton.
 * Sizing to the caption runs through AdjustSize after setText, a font change, AutoSize or
 * MultiLine. Hovering saves the font colour on enter and, on leave, restores it or goes back to
 * the parent's font and palette.
 */
#include "PersoCases.h"

#include "CouleursSysteme.h"
#include "DessinControles.h"
#include "GeometrieGroupes.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <type_traits>

namespace
{
// The classic glyph of a check box: a sunken well, white while it can be used, with a tick.
void DessinerCarre(QPainter& p, const QRect& r, bool coche, bool actif, bool enfonce)
{
    const int x = r.x();
    const int y = r.y();
    // A 13×13 glyph drawn from its top-left corner: an outer frame in shadow and highlight, then
    // an inner frame in dark shadow and face, then a 9×9 well at (2, 2).
    p.fillRect(x, y, 12, 1, clBtnShadow);
    p.fillRect(x, y, 1, 12, clBtnShadow);
    p.fillRect(x, y + 12, 13, 1, clBtnHighlight);
    p.fillRect(x + 12, y, 1, 13, clBtnHighlight);
    p.fillRect(x + 1, y + 1, 10, 1, cl3DDkShadow);
    p.fillRect(x + 1, y + 1, 1, 10, cl3DDkShadow);
    p.fillRect(x + 1, y + 11, 11, 1, clBtnFace);
    p.fillRect(x + 11, y + 1, 1, 11, clBtnFace);
    // The well is face-coloured while pressed or disabled, and window-coloured otherwise.
    p.fillRect(x + 2, y + 2, 9, 9, actif && !enfonce ? clWindow : clBtnFace);
    if (!coche)
        return;
    // Seven columns three pixels high, down then up: the tick.
    static const int hauts[7] = {5, 6, 7, 6, 5, 4, 3};
    const QColor encre = actif ? clWindowText : clGrayText;
    // Example: column i = 2 covers x + 5, rows y + 7 to y + 9, which is the lowest point of the
    // tick.
    for (int i = 0; i < 7; ++i)
        p.fillRect(x + 3 + i, y + hauts[i], 1, 3, encre);
}

// The glyph of a radio button: a round well with a dot when it is checked.
void DessinerRond(QPainter& p, const QRect& r, bool coche, bool actif, bool enfonce)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(clBtnShadow, 1));
    p.setBrush(actif && !enfonce ? clWindow : clBtnFace);
    // The half-pixel offset puts the 1-pixel pen on pixel centres, so that the 11-pixel circle's
    // outline covers whole pixels.
    p.drawEllipse(QRectF(r.x() + 0.5, r.y() + 0.5, 11, 11));
    if (coche) {
        p.setPen(Qt::NoPen);
        p.setBrush(actif ? clWindowText : clGrayText);
        // The 4×4 dot at offset 4 shares the ring's centre, 6 pixels from the corner.
        p.drawEllipse(QRectF(r.x() + 4, r.y() + 4, 4, 4));
    }
    p.restore();
}

bool RaisonClavier(Qt::FocusReason raison)
{
    // Only Tab, Backtab and shortcut focus count as keyboard focus. A click or a window activation
    // shows no focus rectangle.
    return raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason || raison == Qt::ShortcutFocusReason;
}
} // namespace

template <class TBouton> TCasePerso<TBouton>::TCasePerso(QWidget* parent) : TBouton(parent), FHotTrackColor(clHighlight)
{
}

template <class TBouton> void TCasePerso<TBouton>::SetAutoSize(bool valeur)
{
    // An unchanged value neither resizes nor repaints.
    if (FAutoSize == valeur)
        return;
    FAutoSize = valeur;
    AdjustSize();
}

template <class TBouton> void TCasePerso<TBouton>::SetMultiLine(bool valeur)
{
    if (FMultiLine == valeur)
        return;
    FMultiLine = valeur;
    // The wrap mode changes both the size and the way the caption is drawn, so the control also
    // repaints.
    AdjustSize();
    TBouton::update();
}

template <class TBouton> void TCasePerso<TBouton>::setText(const QString& texte)
{
    TBouton::setText(texte);
    AdjustSize();
}

template <class TBouton> void TCasePerso<TBouton>::AdjustSize()
{
    if (!FAutoSize)
        return;
    const QFontMetrics fm(TBouton::font());
    QSize texte;
    if (FMultiLine) {
        // With MultiLine, the wrap width is the control's width less MargeMesureCase, never below
        // 0, and the wrapped text gives the height.
        const QRect largeur(0, 0, std::max(0, TBouton::width() - MargeMesureCase), 0);
        texte = fm.boundingRect(largeur, Qt::TextWordWrap | Qt::TextShowMnemonic, TBouton::text()).size();
    } else {
        // On one line, the caption's natural width and height are used, with the mnemonic & not
        // counted.
        texte = fm.size(Qt::TextSingleLine | Qt::TextShowMnemonic, TBouton::text());
    }
    // TailleAutoCase builds the new size from the current size, the mode, the text's size and the
    // line height.
    TBouton::resize(TailleAutoCase(TBouton::size(), FMultiLine, texte, fm.height()));
}

template <class TBouton> void TCasePerso<TBouton>::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Only an opaque control clears its background; a transparent one shows what lies behind it.
    if (FOpaque)
        p.fillRect(TBouton::rect(), CouleurControle(this));
    const QFontMetrics fm(TBouton::font());
    // DisposerCase gives the glyph and caption rectangles from the size, the line height and the
    // mode.
    const TDispositionCase d = DisposerCase(TBouton::size(), fm.height(), FMultiLine);
    const bool actif = TBouton::isEnabled();
    const bool coche = TBouton::isChecked();
    // Decided at compile time: the radio-button instantiation draws the round glyph, and the check
    // box draws the square.
    if constexpr (std::is_same_v<TBouton, QRadioButton>)
        DessinerRond(p, d.Indicateur, coche, actif, TBouton::isDown());
    else
        DessinerCarre(p, d.Indicateur, coche, actif, TBouton::isDown());

    QStyleOption option;
    option.initFrom(this);
    int drapeaux = Qt::AlignLeft | Qt::AlignTop | (FMultiLine ? Qt::TextWordWrap : Qt::TextSingleLine);
    // The style's hint decides whether the shortcut letter is underlined. In both cases the &
    // itself is not drawn.
    drapeaux |= TBouton::style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this) ? Qt::TextShowMnemonic
                                                                                         : Qt::TextHideMnemonic;
    p.setPen(actif ? CouleurPoliceControle(this) : clGrayText);
    QRect bornes;
    // bornes receives the drawn text's bounds, which the focus rectangle is built from.
    p.drawText(d.Texte, drapeaux, TBouton::text(), &bornes);
    if (TBouton::hasFocus() && FFocusClavier && !TBouton::text().isEmpty())
        RectangleFocus(p, bornes.adjusted(-1, 0, 1, 1).intersected(TBouton::rect()));
}

template <class TBouton> bool TCasePerso<TBouton>::hitButton(const QPoint& pos) const
{
    // The whole control answers the mouse, the caption as well as the glyph.
    return TBouton::rect().contains(pos);
}

template <class TBouton> void TCasePerso<TBouton>::changeEvent(QEvent* event)
{
    TBouton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        AdjustSize();
}

template <class TBouton> void TCasePerso<TBouton>::enterEvent(QEnterEvent* event)
{
    TBouton::enterEvent(event);
    // Runs only for a HotTrack control, and only once per hover.
    if (!FHotTrack || FSurvole)
        return;
    FSurvole = true;
    // Records whether font and palette were still inherited; if so, leaving resets them instead of
    // restoring a saved colour.
    FOldParentFont = !TBouton::testAttribute(Qt::WA_SetFont) && !TBouton::testAttribute(Qt::WA_SetPalette);
    FOldFontColor = CouleurPoliceControle(this);
    DefinirCouleurPoliceControle(this, FHotTrackColor);
    // HotTrackLink also underlines the caption while the mouse is over it.
    if (FHotTrackLink) {
        QFont police = TBouton::font();
        police.setUnderline(true);
        TBouton::setFont(police);
    }
}

template <class TBouton> void TCasePerso<TBouton>::leaveEvent(QEvent* event)
{
    TBouton::leaveEvent(event);
    if (!FSurvole)
        return;
    FSurvole = false;
    if (FOldParentFont) {
        // Font and colour come from the parent again, as before the mouse came.
        TBouton::setPalette(QPalette());
        TBouton::setFont(QFont());
        return;
    }
    // Otherwise the saved colour comes back and the underline is removed.
    DefinirCouleurPoliceControle(this, FOldFontColor);
    if (FHotTrackLink) {
        QFont police = TBouton::font();
        police.setUnderline(false);
        TBouton::setFont(police);
    }
}

template <class TBouton> void TCasePerso<TBouton>::focusInEvent(QFocusEvent* event)
{
    // Set before the base handler runs, so that painting from then on knows how the focus arrived.
    FFocusClavier = RaisonClavier(event->reason());
    TBouton::focusInEvent(event);
}

template <class TBouton> void TCasePerso<TBouton>::focusOutEvent(QFocusEvent* event)
{
    // Cleared so that a later mouse focus does not bring the rectangle back.
    FFocusClavier = false;
    TBouton::focusOutEvent(event);
}

// The header declares these two instantiations extern, so other files use the code compiled here.
template class TCasePerso<QCheckBox>;
template class TCasePerso<QRadioButton>;

TPersoCheckBox::TPersoCheckBox(QWidget* parent) : TCasePerso<QCheckBox>(parent)
{
    // Opaque, in the colour of the window it is on.
    FOpaque = true;
}

TPersoCheckBox::TPersoCheckBox(const QString& caption, QWidget* parent) : TPersoCheckBox(parent)
{
    // Goes through setText, so that AutoSize resizing applies to the first caption.
    SetCaption(caption);
}

// FOpaque stays false: the radio button paints no background of its own.
TPersoRadioButton::TPersoRadioButton(QWidget* parent) : TCasePerso<QRadioButton>(parent)
{
}

TPersoRadioButton::TPersoRadioButton(const QString& caption, QWidget* parent) : TPersoRadioButton(parent)
{
    SetCaption(caption);
}
