/*
 * Draws a group box itself: CalculerCadreGroupe turns the frame style into strokes, and the
 * caption is either painted as wrapped text or carried by a child check box set on the top line.
 * When that box exists, its toggled signal goes to ClicCaseLegende, which lets OnAcceptCheckClick
 * adjust the state, stores it in FCaptionChecked and then enables or disables every other child,
 * recursing through nested controls. Setters that change the caption, alignment, style, radius or
 * font reposition the box through PlacerCaseLegende and repaint. Resizes of the group or of the
 * box, and font changes of the group, also reposition the box.
 */
#include "PersoGroupBox.h"

#include "CouleursSysteme.h"
#include "DessinControles.h"
#include "PersoCases.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextLayout>

#include <algorithm>

namespace
{
// Controls whose inner widgets are theirs to manage: enabling stops at them.
bool ControleFeuille(const QWidget* w)
{
    // The plain QScrollArea is left out so that Activer can go down into its content widget; any
    // other scroll area, such as a list or text view, is treated as a leaf.
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w));
}

QList<QWidget*> EnfantsDirects(const QWidget* parent)
{
    QList<QWidget*> enfants;
    // Only direct QWidget children count; a child that is its own window, such as an owned dialog,
    // is skipped.
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            enfants << w;
    return enfants;
}

// Sets the enabled state of a control and of every control inside it. A nested group whose own
// caption state is off keeps its contents disabled.
void Activer(QWidget* w, bool valeur)
{
    w->setEnabled(valeur);
    if (auto* groupe = qobject_cast<TCustomPersoGroupBox*>(w)) {
        for (QWidget* enfant : EnfantsDirects(groupe))
            Activer(enfant, valeur && (enfant == groupe->ControlCheckBox() || groupe->CaptionChecked()));
        // The nested group's children are already handled, so the generic recursion below is
        // skipped.
        return;
    }
    if (ControleFeuille(w))
        return;
    if (auto* defilement = qobject_cast<QScrollArea*>(w)) {
        // A scroll area's own children are its viewport and scroll bars, so only the content
        // widget is walked.
        if (defilement->widget())
            Activer(defilement->widget(), valeur);
        return;
    }
    for (QWidget* enfant : EnfantsDirects(w))
        Activer(enfant, valeur);
}

// The caption cut into the lines that fit the rectangle, words wrapped; a word too long for a
// line, or text that does not fit under the last line, ends with an ellipsis.
QStringList LignesLegende(const QString& legende, const QFont& police, int largeur, int hauteur)
{
    QString texte = legende;
    // QTextLayout breaks a line at QChar::LineSeparator, so each newline becomes a forced break.
    texte.replace(u'\n', QChar::LineSeparator);
    QStringList lignes;
    const QFontMetrics fm(police);
    // A width of zero or less gives an empty list, so nothing is drawn.
    if (largeur <= 0)
        return lignes;
    // The number of lines the height holds, never below one. Example: height 30 and a font height
    // of 13 give 2 lines.
    const int maximum = std::max(1, hauteur / std::max(1, fm.height()));
    QTextLayout disposition(texte, police);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    disposition.setTextOption(option);
    disposition.beginLayout();
    QList<QTextLine> textes;
    for (QTextLine ligne = disposition.createLine(); ligne.isValid(); ligne = disposition.createLine()) {
        ligne.setLineWidth(largeur);
        textes << ligne;
    }
    disposition.endLayout();
    for (int i = 0; i < textes.size() && i < maximum; ++i) {
        const bool derniere = i == maximum - 1 && i < textes.size() - 1;
        const QString morceau =
            derniere ? texte.mid(textes[i].textStart()) : texte.mid(textes[i].textStart(), textes[i].textLength());
        const QString ligne = derniere ? morceau.simplified() : morceau.trimmed();
        // A line that is still wider than the rectangle, such as one long word, is elided as well.
        lignes << (derniere || fm.horizontalAdvance(ligne) > largeur ? fm.elidedText(ligne, Qt::ElideRight, largeur)
                                                                     : ligne);
    }
    return lignes;
}

void DessinerTrait(QPainter& p, const TTraitCadre& t)
{
    const TRectBornes& r = t.Rect;
    switch (t.Forme) {
    case TTraitCadre::Contour:
        CadreGdi(p, r.VersQRect(), t.Couleur);
        break;
    case TTraitCadre::Ligne:
        // Only a single horizontal line along the top edge, from Left to Right.
        LigneGdi(p, r.Left, r.Top, r.Right, r.Top, t.Couleur);
        break;
    case TTraitCadre::Arrondi:
    case TTraitCadre::ArrondiRempli:
        CadreArrondiGdi(p, r.VersQRect(), t.Diametre, t.Diametre, t.Couleur, 1,
                        t.Forme == TTraitCadre::ArrondiRempli ? t.Fond : QColor());
        break;
    }
}
} // namespace

TCustomPersoGroupBox::TCustomPersoGroupBox(QWidget* parent) : QGroupBox(parent), FColorLineFrame(160, 160, 164)
{
    // No automatic background: paintEvent draws only the frame strokes and the caption's
    // background.
    setAutoFillBackground(false);
}

QString TCustomPersoGroupBox::Caption() const
{
    // While the check box exists, the caption lives in its text, and FCaption is only refreshed
    // when the box is removed.
    return FControlCheckBox ? FControlCheckBox->text() : FCaption;
}

void TCustomPersoGroupBox::SetCaption(const QString& caption)
{
    if (FControlCheckBox) {
        FControlCheckBox->SetCaption(caption);
        // The accessible name follows; the mnemonic is the check box's.
        setTitle(TexteSansAccelerateur(caption));
        // A new caption changes the box's width, which moves it under centred or right alignment.
        PlacerCaseLegende();
    } else {
        FCaption = caption;
        setTitle(caption);
    }
    update();
}

void TCustomPersoGroupBox::SetCaptionAlign(TCaptionAlign valeur)
{
    FCaptionAlign = valeur;
    PlacerCaseLegende();
    update();
}

void TCustomPersoGroupBox::SetCaptionBold(bool valeur)
{
    FCaptionBold = valeur;
    StylerLegende();
}

void TCustomPersoGroupBox::SetCaptionItalic(bool valeur)
{
    FCaptionItalic = valeur;
    StylerLegende();
}

void TCustomPersoGroupBox::StylerLegende()
{
    if (FControlCheckBox) {
        // Only the weight and slant are the box's own: the rest of its font is the group's.
        QFont police;
        police.setBold(FCaptionBold);
        police.setItalic(FCaptionItalic);
        FControlCheckBox->setFont(police);
    }
    PlacerCaseLegende();
    update();
}

void TCustomPersoGroupBox::SetCaptionIdent(int valeur)
{
    FCaptionIdent = valeur;
    PlacerCaseLegende();
    update();
}

void TCustomPersoGroupBox::SetCaptionCheckBox(bool valeur)
{
    // An unchanged value returns at once, so a second box is never created.
    if (FCaptionCheckBox == valeur)
        return;
    FCaptionCheckBox = valeur;
    if (valeur) {
        if (!FControlCheckBox) {
            // The box is a direct child of the group, which is why ActiverContenu must skip it by
            // comparison.
            auto* caseLegende = new TPersoCheckBox(this);
            caseLegende->setObjectName(objectName() + QStringLiteral("_CheckBox"));
            caseLegende->SetCaption(FCaption);
            caseLegende->setChecked(FCaptionChecked);
            caseLegende->SetAutoSize(true);
            caseLegende->move(0, 0);
            caseLegende->show();
            // The filter catches the box's own resizes, which AutoSize causes whenever its text or
            // font changes.
            caseLegende->installEventFilter(this);
            connect(caseLegende, &QAbstractButton::toggled, this, &TCustomPersoGroupBox::ClicCaseLegende);
            FControlCheckBox = caseLegende;
            // The title keeps the accessible name in step, without the accelerator marker.
            setTitle(TexteSansAccelerateur(FCaption));
        }
        StylerLegende();
    } else if (FControlCheckBox) {
        // The caption is copied back before deletion so it survives the box.
        FCaption = FControlCheckBox->text();
        FControlCheckBox->removeEventFilter(this);
        // The QPointer becomes null once the box is deleted, so every later FControlCheckBox check
        // fails.
        delete FControlCheckBox.data();
        setTitle(FCaption);
    }
    update();
}

void TCustomPersoGroupBox::SetCaptionChecked(bool valeur)
{
    if (FCaptionChecked == valeur)
        return;
    // Without a box, or when the box already shows the value, the state is stored directly and the
    // contents follow.
    if (FControlCheckBox && FControlCheckBox->isChecked() != valeur) {
        // As the user's click: the box takes the state, then its click handling decides.
        {
            // The blocker keeps toggled from calling ClicCaseLegende a second time.
            const QSignalBlocker silence(FControlCheckBox.data());
            FControlCheckBox->setChecked(valeur);
        }
        // The handlers may veto or change the value, so FCaptionChecked can end up different from
        // valeur.
        ClicCaseLegende(valeur);
        return;
    }
    FCaptionChecked = valeur;
    ActiverContenu();
}

void TCustomPersoGroupBox::ClicCaseLegende(bool coche)
{
    // Checked is passed by reference, so the handler can replace coche before it is applied.
    if (OnAcceptCheckClick)
        OnAcceptCheckClick(this, coche);
    if (FControlCheckBox) {
        const QSignalBlocker silence(FControlCheckBox.data());
        // This puts the box back to the value the handler may have changed, with its signals
        // blocked to avoid re-entry.
        FControlCheckBox->setChecked(coche);
    }
    if (FCaptionChecked != coche) {
        FCaptionChecked = coche;
        ActiverContenu();
    }
    // It fires even when the handler kept the old state.
    if (OnCheckClick)
        OnCheckClick(this);
}

void TCustomPersoGroupBox::ActiverContenu()
{
    for (QWidget* enfant : EnfantsDirects(this))
        if (enfant != FControlCheckBox)
            Activer(enfant, FCaptionChecked);
}

void TCustomPersoGroupBox::SetStyleFrame(TStyleFrame valeur)
{
    FStyleFrame = valeur;
    PlacerCaseLegende();
    update();
}

void TCustomPersoGroupBox::SetFrameRadius(int valeur)
{
    // Example: 5 becomes 10 and 100 becomes 60.
    FFrameRadius = std::clamp(valeur, 10, 60);
    PlacerCaseLegende();
    update();
}

QColor TCustomPersoGroupBox::Color() const
{
    return CouleurControle(this);
}

void TCustomPersoGroupBox::SetColor(const QColor& couleur)
{
    DefinirCouleurControle(this, couleur);
}

QFont TCustomPersoGroupBox::PoliceLegende() const
{
    QFont police = font();
    police.setBold(FCaptionBold);
    police.setItalic(FCaptionItalic);
    return police;
}

void TCustomPersoGroupBox::PlacerCaseLegende()
{
    if (!FControlCheckBox)
        return;
    const QFont police = PoliceLegende();
    const QFontMetrics fm(police);
    // The colours are left empty because only the frame geometry is needed here.
    const TCadreGroupe cadre = CalculerCadreGroupe(FStyleFrame, size(), fm.height(), FFrameRadius, {});
    // With TextShowMnemonic, the accelerator ampersand adds no width.
    const int largeur = fm.size(Qt::TextSingleLine | Qt::TextShowMnemonic, FControlCheckBox->text()).width();
    FControlCheckBox->move(PositionLegende(FCaptionAlign, cadre.Droite, FFrameRadius, FCaptionIdent, largeur), 0);
}

void TCustomPersoGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFont police = PoliceLegende();
    p.setFont(police);
    const QFontMetrics fm(police);
    const TCouleursCadre couleurs{clBtnShadow, clBtnHighlight, FColorLineFrame, Color()};
    const TCadreGroupe cadre = CalculerCadreGroupe(FStyleFrame, size(), fm.height(), FFrameRadius, couleurs);
    for (const TTraitCadre& trait : cadre.Traits)
        DessinerTrait(p, trait);
    if (FControlCheckBox) {
        // No frame line behind the box.
        const QRect boite = FControlCheckBox->geometry();
        // This fills the group colour over the frame line under the box, 2 pixels short in each
        // direction. Children paint after their parent, so the box is drawn on top.
        p.fillRect(QRect(boite.x(), 0, boite.width() - 2, boite.height() - 2), Color());
        return;
    }
    if (FCaption.isEmpty())
        return;
    const int largeur = fm.size(Qt::TextSingleLine | Qt::TextExpandTabs, FCaption).width();
    const int x = PositionLegende(FCaptionAlign, cadre.Droite, FFrameRadius, FCaptionIdent, largeur);
    // The caption rectangle is bounded below by the frame's bottom, which limits how many lines
    // fit.
    DessinerLegende(p, RectLegende(x, cadre.Droite, FFrameRadius, FCaptionIdent, cadre.F.Bottom), police);
}

void TCustomPersoGroupBox::DessinerLegende(QPainter& p, const TRectBornes& rect, const QFont& police)
{
    const QFontMetrics fm(police);
    const QStringList lignes = LignesLegende(FCaption, police, rect.Largeur(), rect.Hauteur());
    // Each line on a background of the group's colour, which hides the frame line behind it; a
    // disabled caption is embossed: light one pixel down and right, then shadow in place.
    const auto dessiner = [&](int decalage, const QColor& encre) {
        for (int i = 0; i < lignes.size(); ++i) {
            // The background of each line is never wider than the caption rectangle.
            const int largeur = std::min(rect.Largeur(), fm.size(Qt::TextExpandTabs, lignes[i]).width());
            // Line i sits i font heights below the top.
            const QRect place(rect.Left + decalage, rect.Top + decalage + i * fm.height(), largeur, fm.height());
            p.fillRect(place, Color());
            p.setPen(encre);
            p.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs, lignes[i]);
        }
    };
    if (isEnabled()) {
        dessiner(0, CouleurPoliceControle(this));
    } else {
        dessiner(1, clBtnHighlight);
        dessiner(0, clBtnShadow);
    }
}

void TCustomPersoGroupBox::changeEvent(QEvent* event)
{
    // EnabledChange only repaints, because the caption's colours depend on isEnabled. FontChange
    // repositions the box, because the caption font comes from the group's font.
    QGroupBox::changeEvent(event);
    // Qt passes the group's state to every control inside it and brings back, when the group is
    // enabled again, only those that were not disabled on their own: the contents of an unchecked
    // group stay disabled.
    if (event->type() == QEvent::EnabledChange)
        update();
    else if (event->type() == QEvent::FontChange)
        PlacerCaseLegende();
}

void TCustomPersoGroupBox::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    // A new size moves the frame's right edge, and with it the position of a centred or
    // right-aligned box.
    PlacerCaseLegende();
}

bool TCustomPersoGroupBox::eventFilter(QObject* objet, QEvent* event)
{
    // Repainting also moves the fill that hides the frame line under the box.
    if (event->type() == QEvent::Resize && objet == FControlCheckBox) {
        PlacerCaseLegende();
        update();
    }
    // The event is never consumed, so the box still gets its resize.
    return QGroupBox::eventFilter(objet, event);
}
