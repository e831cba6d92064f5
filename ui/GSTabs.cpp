/*
 * Implements three things: an image list that also builds greyed copies of its images, a tab list
 * that keeps its strip's selected index in step with each change, and the tab strip that paints,
 * hit-tests and selects those tabs. Each change to TGSTabItems adjusts FTabs->FTabIndex first and
 * then calls back OngletsAjoutes, OngletRetire or OngletsModifies, which refresh the focus policy,
 * the children's alignment, the mnemonic shortcuts and the painting. Every selection goes through
 * SetTabIndex: CanChange, then the overridable TabSelectionne, then the notifications. Painting
 * and hit-testing both use the widths from LargeursOnglets, so they agree on where each tab lies.
 * Selections the user triggers run inside ExecuterProtege.
 */
#include "GSTabs.h"

#include "AccessibiliteOnglets.h"
#include "CouleursSysteme.h"
#include "DessinControles.h"
#include "ExecutionProtegee.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

// ----- Images -----

TListeImages::TListeImages(QSize taille, QObject* parent) : QObject(parent), FTaille(taille)
{
}

// Any image whose size differs from the list's is scaled to exactly FTaille, ignoring its aspect
// ratio, so all stored images share one size. The return value is the new image's index, and
// Modifiee lets a strip connected to it repaint.
int TListeImages::Add(const QPixmap& image)
{
    FImages << (image.size() == FTaille ? image
                                        : image.scaled(FTaille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    emit Modifiee();
    return Count() - 1;
}

void TListeImages::Clear()
{
    FImages.clear();
    emit Modifiee();
}

// An index outside the list gives a null pixmap; with `actif` the image is returned unchanged.
QPixmap TListeImages::Image(int index, bool actif) const
{
    if (index < 0 || index >= Count())
        return {};
    if (actif)
        return FImages[index];
    // Greyed: each pixel's grey level, halfway to white, with its own transparency.
    QImage image = FImages[index].toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Averaging with 255 keeps the image light: black (grey 0) becomes 127 and white stays
            // 255.
            const int gris = (qGray(ligne[x]) + 255) / 2;
            ligne[x] = qRgba(gris, gris, gris, qAlpha(ligne[x]));
        }
    }
    return QPixmap::fromImage(image);
}

// Scans the columns from right to left and returns the rightmost one holding a pixel with nonzero
// alpha. For example, a 16-pixel image whose last four columns are transparent gives 11. A fully
// transparent image or a bad index gives -1.
int TListeImages::DerniereColonneVisible(int index) const
{
    if (index < 0 || index >= Count())
        return -1;
    const QImage image = FImages[index].toImage().convertToFormat(QImage::Format_ARGB32);
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0)
                return x;
    return -1;
}

// ----- Tab list -----

QString TGSTabItems::Strings(int index) const
{
    // An invalid index gives an empty string here and nullptr in Objects, so callers need no range
    // check.
    return Valide(index) ? FOnglets[index].Texte : QString();
}

QObject* TGSTabItems::Objects(int index) const
{
    return Valide(index) ? FOnglets[index].Objet : nullptr;
}

// Case-insensitive; the first match wins.
int TGSTabItems::IndexOf(const QString& texte) const
{
    for (int i = 0; i < Count(); ++i)
        if (FOnglets[i].Texte.compare(texte, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TGSTabItems::IndexOfObject(const QObject* objet) const
{
    for (int i = 0; i < Count(); ++i)
        if (FOnglets[i].Objet == objet)
            return i;
    return -1;
}

QStringList TGSTabItems::Textes() const
{
    QStringList textes;
    for (const TOnglet& o : FOnglets)
        textes << o.Texte;
    return textes;
}

// Appending never moves the selection. The `true` argument is passed only for the first tab, so
// the strip realigns its children only when it first appears.
int TGSTabItems::Add(const QString& texte, QObject* objet)
{
    FOnglets.append({texte, objet});
    FTabs->OngletsAjoutes(Count() == 1);
    return Count() - 1;
}

// An index equal to Count appends. A selection at or after the insertion point shifts by one so it
// stays on the same tab; for example, selection 2 with an insert at 1 becomes 3. A selection of -1
// is never shifted.
void TGSTabItems::Insert(int index, const QString& texte, QObject* objet)
{
    if (index < 0 || index > Count())
        return;
    if (FTabs->FTabIndex >= index)
        ++FTabs->FTabIndex;
    FOnglets.insert(index, {texte, objet});
    FTabs->OngletsAjoutes(Count() == 1);
}

// The selection is kept on the same tab where possible. For example, with tabs A B C D and C
// selected (2): deleting 1 gives selection 1, still C. Deleting 2 gives selection 1 (B) and marks
// the selected tab as removed. Deleting 0 while 0 is selected gives -1, which is clamped back to
// 0, the new first tab. An emptied list gives -1. FTabIndex is changed directly, so neither
// CanChange nor OnChanged runs.
void TGSTabItems::Delete(int index)
{
    if (!Valide(index))
        return;
    int& selection = FTabs->FTabIndex;
    const bool etaitSelectionne = selection == index;
    FOnglets.removeAt(index);
    if (selection >= index)
        --selection;
    selection = Count() == 0 ? -1 : std::min(std::max(0, selection), Count() - 1);
    FTabs->OngletRetire(etaitSelectionne, Count() == 0);
}

void TGSTabItems::Put(int index, const QString& texte)
{
    if (!Valide(index))
        return;
    FOnglets[index].Texte = texte;
    FTabs->OngletsModifies();
}

// The strip is told that the last tab went, but not that the selected one did, so OnClick does not
// fire.
void TGSTabItems::Clear()
{
    FOnglets.clear();
    FTabs->FTabIndex = -1;
    FTabs->OngletRetire(false, true);
}

// All the texts are appended, and the strip is notified once; these tabs carry no object.
void TGSTabItems::AddStrings(const QStringList& textes)
{
    if (textes.isEmpty())
        return;
    const bool premiers = Count() == 0;
    for (const QString& texte : textes)
        FOnglets.append({texte, nullptr});
    FTabs->OngletsAjoutes(premiers);
}

// Only the entries move, not FTabIndex: the selection stays on the position. The mouse drag sets
// FTabIndex itself afterwards.
void TGSTabItems::Exchange(int index1, int index2)
{
    if (!Valide(index1) || !Valide(index2))
        return;
    FOnglets.swapItemsAt(index1, index2);
    FTabs->OngletsModifies();
}

// The selection follows its tab. For example, with A B C D and B selected (1), moving 0 to 3 gives
// B C D A with selection 0. With C selected (2), moving 3 to 0 gives D A B C with selection 3. The
// `selection >= 0` test keeps -1 unchanged.
void TGSTabItems::Move(int depuis, int vers)
{
    if (!Valide(depuis) || !Valide(vers) || depuis == vers)
        return;
    int& selection = FTabs->FTabIndex;
    if (selection == depuis)
        selection = vers;
    else if (depuis < selection && vers >= selection)
        --selection;
    else if (depuis > selection && vers <= selection && selection >= 0)
        ++selection;
    FOnglets.move(depuis, vers);
    FTabs->OngletsModifies();
}

// ----- Strip -----

TGSCustomTabs::TGSCustomTabs(QWidget* parent)
    : QWidget(parent), FTabs(this), FTextColor(clWindowText), FBackTextColor(clBtnHighlight), FBackColor(clBtnShadow)
{
    // The strip starts with no tabs, so MettreAJourFocus leaves it without focus until tabs
    // arrive.
    InstallerAccessibiliteOnglets();
    resize(185, 21);
    CalculerHauteur();
    MettreAJourFocus();
}

TGSCustomTabs::~TGSCustomTabs()
{
    FAutoMove = false;
}

// Clear leaves FTabIndex at -1, so selecting 0 is a real change, and it still goes through
// CanChange and may be refused.
void TGSCustomTabs::SetTabs(const QStringList& textes)
{
    FTabs.Clear();
    FTabs.AddStrings(textes);
    if (FTabs.Count() > 0)
        SetTabIndex(0);
}

// FTabIndex is set before TabSelectionne so that an override sees the new index. A false return
// skips OnChanged, the caption, the width snapshot, OnClick, the repaint and the accessibility
// signal.
void TGSCustomTabs::SetTabIndex(int valeur)
{
    if (valeur == FTabIndex || valeur < 0 || valeur >= FTabs.Count())
        return;
    if (!CanChange(valeur))
        return;
    FTabIndex = valeur;
    if (!TabSelectionne(valeur))
        return;
    DoChanged();
    FCaption = FTabs.Strings(valeur);
    PrendreLargeursDeplacement();
    if (OnClick)
        OnClick(this);
    update();
    SignalerSelection();
}

bool TGSCustomTabs::TabSelectionne(int)
{
    return true;
}

// When OnChanging is set, it alone decides; otherwise CanShowTab does (the pages refuse a disabled
// page).
bool TGSCustomTabs::CanChange(int NewIndex)
{
    bool AllowChange = true;
    if (OnChanging)
        OnChanging(this, NewIndex, AllowChange);
    else
        AllowChange = CanShowTab(NewIndex);
    return AllowChange;
}

void TGSCustomTabs::DoChanged()
{
    if (OnChanged)
        OnChanged(this, FTabIndex);
}

void TGSCustomTabs::DoMoved(int Index1, int Index2)
{
    if (OnMoved)
        OnMoved(this, Index1, Index2);
}

void TGSCustomTabs::DoTabDrag()
{
    if (OnTabDrag)
        OnTabDrag(this);
}

// With fewer than two tabs nothing happens. For example, with 3 tabs and index 2 going forward,
// Continue wraps to 0, while without it the call beeps and selects nothing. From -1 going backward
// with Continue, -2 wraps to the last tab.
void TGSCustomTabs::SelectNext(bool Direction, bool Continue)
{
    const int nombre = FTabs.Count();
    if (nombre < 2)
        return;
    int candidat = FTabIndex + (Direction ? 1 : -1);
    if (Continue) {
        if (candidat >= nombre)
            candidat = 0;
        else if (candidat < 0)
            candidat = nombre - 1;
    } else if (candidat < 0 || candidat >= nombre) {
        QApplication::beep();
        return;
    }
    SetTabIndex(candidat);
}

QColor TGSCustomTabs::GetTabBrush() const
{
    return CouleurControle(this);
}

bool TGSCustomTabs::CanShowTab(int) const
{
    return true;
}

int TGSCustomTabs::GetImageIndex(int index) const
{
    // -1 means no image, unless OnGetImageIndex sets another value.
    int ImageIndex = -1;
    if (OnGetImageIndex)
        OnGetImageIndex(const_cast<TGSCustomTabs*>(this), index, ImageIndex);
    return ImageIndex;
}

// ----- Properties -----

void TGSCustomTabs::SetTabHidden(bool valeur)
{
    if (FTabHidden == valeur)
        return;
    FTabHidden = valeur;
    MettreAJourFocus();
    AlignerEnfants();
    update();
}

void TGSCustomTabs::SetOrientation(TGSTabOrientation valeur)
{
    if (FOrientation == valeur)
        return;
    FOrientation = valeur;
    AlignerEnfants();
    update();
}

void TGSCustomTabs::SetHeightMargin(int valeur)
{
    // The strip's height depends on this margin, so the height is recomputed before the children
    // are realigned.
    FHeightMargin = valeur;
    CalculerHauteur();
    AlignerEnfants();
    update();
}

void TGSCustomTabs::SetTabMargin(int valeur)
{
    // A negative margin is clamped to 0.
    FTabMargin = std::max(0, valeur);
    update();
}

void TGSCustomTabs::SetImages(TListeImages* images)
{
    // Every connection from the old list to this strip is dropped, so a replaced list no longer
    // triggers repaints.
    if (FImages)
        disconnect(FImages, nullptr, this, nullptr);
    FImages = images;
    if (images)
        connect(images, &TListeImages::Modifiee, this, qOverload<>(&QWidget::update));
    // The image height counts in the tab height, so changing the list can change the client area.
    CalculerHauteur();
    AlignerEnfants();
    update();
}

void TGSCustomTabs::SetCocheImage(const QString& nom, int imageCochee)
{
    FNomCoche = nom;
    FImageCochee = imageCochee;
}

bool TGSCustomTabs::ImageModifiable(int index) const
{
    // Toggling needs a handler, an image list, a valid index and a tab that shows an image.
    return OnChangeImageIndex && FImages && index >= 0 && index < FTabs.Count() && GetImageIndex(index) >= 0;
}

bool TGSCustomTabs::BasculerImage(int index)
{
    if (!ImageModifiable(index))
        return false;
    bool bascule = false;
    // The tab is selected first; if the selection is refused (FTabIndex is not `index`), the
    // handler is not called and the result is false.
    ExecuterProtege([&] {
        SetTabIndex(index);
        if (FTabIndex != index)
            return;
        OnChangeImageIndex(this);
        bascule = true;
    });
    update();
    if (bascule)
        SignalerImageOnglet(this, index);
    return bascule;
}

void TGSCustomTabs::SetAutoMove(bool valeur)
{
    // The snapshot taken here is what drags are hit-tested against. It is refreshed on each
    // selection and removal, but not during a drag.
    FAutoMove = valeur;
    if (valeur)
        PrendreLargeursDeplacement();
    else
        FAMList.clear();
}

// ----- Geometry -----

void TGSCustomTabs::CalculerHauteur()
{
    // The height comes from the font height, the height margin and the image height (0 without a
    // list).
    FTabHeight = CalculerHauteurOnglets(QFontMetrics(font()).height(), FHeightMargin, FImages ? FImages->Height() : 0);
}

bool TGSCustomTabs::BandeAffichee() const
{
    // The strip is shown only when it is not hidden and holds at least one tab. Focus,
    // hit-testing, painting and the client rect all depend on this.
    return !FTabHidden && FTabs.Count() > 0;
}

TRectBornes TGSCustomTabs::Bande() const
{
    return RectBande(size(), FTabHeight, FOrientation);
}

TRectBornes TGSCustomTabs::Zone() const
{
    return ZoneOnglets(Bande(), FOrientation, FLeftMargin);
}

QRect TGSCustomTabs::AdjustClientRect() const
{
    // Children get the whole widget while the strip is not shown.
    return RectClientEnfants(size(), FTabHeight, FOrientation, BandeAffichee()).VersQRect();
}

QList<int> TGSCustomTabs::LargeursOnglets() const
{
    const QFontMetrics fm(font());
    QList<int> naturelles;
    for (int i = 0; i < FTabs.Count(); ++i) {
        const QString affiche = TexteSansAccelerateur(FTabs[i]);
        const QRect encre = fm.boundingRect(affiche);
        // Widths are measured without the accelerator marker, from both the advance and the ink
        // bounds, so that glyphs overhanging their advance are counted.
        const int texte = LargeurLibelle(fm.horizontalAdvance(affiche), encre.left(), encre.right());
        const int image = FImages && GetImageIndex(i) >= 0 ? FImages->Width() : 0;
        naturelles << LargeurNaturelleOnglet(texte, FTabMargin, image);
    }
    // The natural widths are fitted into the width left between the side margins.
    return CalculerLargeursOnglets(naturelles, width() - FLeftMargin - FRightMargin);
}

int TGSCustomTabs::TabAtPos(QPoint pos) const
{
    if (!BandeAffichee())
        return -1;
    // Without a shown strip, no point is on a tab.
    return OngletEnPosition(LargeursOnglets(), Zone(), pos);
}

QRect TGSCustomTabs::TabRect(int item) const
{
    if (!BandeAffichee())
        return QRect(0, 0, 0, 0);
    return RectOnglet(LargeursOnglets(), Zone(), item).VersQRect();
}

void TGSCustomTabs::PrendreLargeursDeplacement()
{
    if (FAutoMove)
        FAMList = LargeursOnglets();
}

// ----- Changes of the tab list -----

void TGSCustomTabs::OngletsAjoutes(bool premiers)
{
    MettreAJourFocus();
    // Only the first tabs change the client area, since the strip appears then, so only they
    // realign the children.
    if (premiers)
        AlignerEnfants();
    MettreAJourRaccourcis();
    update();
}

void TGSCustomTabs::OngletRetire(bool etaitSelectionne, bool dernier)
{
    MettreAJourFocus();
    if (dernier)
        AlignerEnfants();
    MettreAJourRaccourcis();
    update();
    // OngletSupprime runs before OnClick, so a subclass can bring its own state in line with the
    // new selection before handlers see it.
    OngletSupprime();
    if (etaitSelectionne && OnClick)
        OnClick(this);
    PrendreLargeursDeplacement();
}

void TGSCustomTabs::OngletsModifies()
{
    MettreAJourRaccourcis();
    update();
}

void TGSCustomTabs::MettreAJourRaccourcis()
{
    // Every grabbed shortcut is released first, so renamed or removed tabs keep none. Tabs without
    // a mnemonic grab nothing.
    for (int id : std::as_const(FRaccourcis))
        releaseShortcut(id);
    FRaccourcis.clear();
    for (int i = 0; i < FTabs.Count(); ++i) {
        const QKeySequence touche = QKeySequence::mnemonic(FTabs[i]);
        if (!touche.isEmpty())
            FRaccourcis << grabShortcut(touche);
    }
}

void TGSCustomTabs::SignalerSelection()
{
    SignalerOngletSelectionne(this, FTabIndex);
}

void TGSCustomTabs::MettreAJourFocus()
{
    // A strip the user sees is a tab stop, as the platform's tab bars are; hidden tabs take no focus.
    setFocusPolicy(BandeAffichee() ? Qt::TabFocus : Qt::NoFocus);
}

// ----- Painting -----

void TGSCustomTabs::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor fond = CouleurControle(this);
    // Without a strip, the whole widget is plain background.
    if (!BandeAffichee()) {
        p.fillRect(rect(), fond);
        return;
    }
    const TRectBornes s = Bande();
    p.fillRect(s.VersQRect(), FBackColor);
    // A soft sunken outline around the strip.
    QRect contour = s.VersQRect();
    Frame3D(p, contour, clBtnShadow, clBtnHighlight, 1);
    p.setFont(font());
    const QList<int> largeurs = LargeursOnglets();
    const TRectBornes zone = Zone();
    p.save();
    // Tabs are clipped to the strip. The rest is filled last through a region that excludes the
    // strip, so nothing drawn outside it survives.
    p.setClipRect(s.VersQRect());
    for (int i = 0; i < largeurs.size(); ++i)
        DessinerOnglet(p, i, RectOnglet(largeurs, zone, i));
    p.restore();
    QRegion reste(rect());
    reste -= s.VersQRect();
    p.setClipRegion(reste);
    p.fillRect(rect(), fond);
}

void TGSCustomTabs::DessinerOnglet(QPainter& p, int index, const TRectBornes& r)
{
    // Tabs too narrow for their margins and edges are not drawn at all.
    if (r.Largeur() < 2 * FTabMargin + 4)
        return;
    QColor encre = FBackTextColor;
    if (index == FTabIndex) {
        // The selected tab opens into the content: its raised edge runs on past the strip.
        TRectBornes t = r;
        // Pushing the far edge to ±5000 moves that side of the frame out of the strip's clip, so
        // it is never drawn and the selected tab looks open toward the content.
        if (FOrientation == toTop)
            t.Bottom = 5000;
        else
            t.Top = -5000;
        --t.Top;
        ++t.Bottom;
        QRect relief = t.VersQRect();
        Frame3D(p, relief, clBtnFace, cl3DDkShadow, 1);
        Frame3D(p, relief, clBtnHighlight, clBtnShadow, 1);
        p.fillRect(relief, GetTabBrush());
        encre = FTextColor;
    } else {
        // Separators of a bottom strip sit one pixel lower, matching the strip's orientation.
        const int decalage = FOrientation == toBottom ? 1 : 0;
        LigneGdi(p, r.Right - 1, r.Top + 2 + decalage, r.Right - 1, r.Bottom - 3 + decalage, clBtnFace);
    }
    // The columns clear of the tab's edges: the selected tab's raised edge takes two pixels on each
    // side, another tab's separator its last column.
    int debut = index == FTabIndex ? r.Left + 2 : r.Left;
    const int fin = index == FTabIndex ? r.Right - 3 : r.Right - 2;
    const int image = FImages ? GetImageIndex(index) : -1;
    if (image >= 0) {
        const int gaucheImage = r.Left + FTabMargin;
        p.drawPixmap(gaucheImage, r.Top, FImages->Image(image, CanShowTab(index)));
        // The caption's room is counted from what the image shows (a tick box inside its square).
        debut = std::max(debut, gaucheImage + FImages->DerniereColonneVisible(image) + 1);
    }
    // The caption's ink is centred in the clear columns, so that it has the same room on both sides
    // whatever its glyphs' bearings, with the room of the focus outline.
    const QFontMetrics fm(p.font());
    // The room left for the caption is the clear columns less the focus margin on each side; the
    // caption is elided to fit it.
    const int place = std::max(0, fin - debut + 1 - 2 * MargeFocusOnglet);
    const QString texte = fm.elidedText(FTabs[index], Qt::ElideRight, place, Qt::TextShowMnemonic);
    const QRect encreTexte = fm.boundingRect(TexteSansAccelerateur(texte));
    // Subtracting the ink's left bearing places the visible ink, not the pen origin, at the
    // centred position.
    const int origine = GaucheLibelle(debut, fin, encreTexte.width()) - encreTexte.left();
    const int format = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    // The zone reaches `fin` inclusive; it is empty when the origin lies past it.
    const QRect zone(origine, r.Top, std::max(0, fin + 1 - origine), r.Hauteur());
    p.setPen(encre);
    p.drawText(zone, format, texte);
    // The focused strip outlines the caption of its selected tab, as the platform's tab bars do.
    if (index == FTabIndex && hasFocus()) {
        // The outline spans the ink horizontally plus the focus margin, and the laid-out line
        // vertically plus one pixel.
        const QRect ligne = fm.boundingRect(zone, format, texte);
        RectangleFocus(p, QRect(QPoint(origine + encreTexte.left() - MargeFocusOnglet, ligne.top() - 1),
                                QPoint(origine + encreTexte.right() + MargeFocusOnglet, ligne.bottom() + 1)));
    }
}

// ----- Mouse, keyboard, hints -----

void TGSCustomTabs::keyPressEvent(QKeyEvent* event)
{
    // The arrows move between the tabs, as on the platform's tab bars; Space toggles the image of
    // the selected tab as a click on it does.
    if (!BandeAffichee() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Keys pressed with Ctrl, Alt or Meta, or without a shown strip, go to the base class
        // unhandled.
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Under a right-to-left layout, Left and Right swap, so "next" always means the tab
        // further along the reading direction.
        const bool suivant = (event->key() == Qt::Key_Right) != (layoutDirection() == Qt::RightToLeft);
        ExecuterProtege([this, suivant] { SelectNext(suivant, false); });
        break;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        // A shown strip has at least one tab, so End never gives -1.
        const int index = event->key() == Qt::Key_Home ? 0 : FTabs.Count() - 1;
        ExecuterProtege([this, index] { SetTabIndex(index); });
        break;
    }
    case Qt::Key_Space:
        // Auto-repeat is ignored, so holding Space toggles the image only once.
        if (!event->isAutoRepeat())
            BasculerImage(FTabIndex);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TGSCustomTabs::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TGSCustomTabs::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TGSCustomTabs::mousePressEvent(QMouseEvent* event)
{
    // A press on a refused tab leaves the selection unchanged.
    const int index = TabAtPos(event->position().toPoint());
    if (index >= 0)
        ExecuterProtege([this, index] { SetTabIndex(index); });
    // Only a press that selected its tab may drag it: a refused one must not move the selected tab.
    FStarted = index >= 0 && index == FTabIndex;
}

// The base class would treat the second press as a new press; accepting the event here keeps that
// press from selecting.
void TGSCustomTabs::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click selects nothing.
    event->accept();
}

void TGSCustomTabs::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without a button, or after a press that did not select its tab, do nothing.
    if (event->buttons() == Qt::NoButton || !FStarted)
        return;
    const QPoint pos = event->position().toPoint();
    ExecuterProtege([this, pos] {
        if (FAutoMove && FTabIndex >= 0) {
            // The hit test uses the width snapshot. When the tab under the mouse differs, it is
            // swapped with the selected one, DoMoved reports the swap (the pages swap their list
            // entries), and the selection follows the dragged tab.
            const int sous = OngletEnPosition(FAMList, Zone(), pos);
            if (sous >= 0 && sous < FTabs.Count() && sous != FTabIndex) {
                const int selection = FTabIndex;
                FTabs.Exchange(sous, selection);
                DoMoved(sous, selection);
                FTabIndex = sous;
                update();
            }
        }
        // Each move outside the strip while dragging calls DoTabDrag.
        if (!Bande().Contient(pos))
            DoTabDrag();
    });
}

void TGSCustomTabs::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FImages || FTabIndex < 0)
        return;
    // Only a release on the selected tab's image area toggles the image; that area runs from the
    // tab's left edge through the margin and the image width.
    const TRectBornes r = RectOnglet(LargeursOnglets(), Zone(), FTabIndex);
    const TRectBornes zoneImage{r.Left, r.Top, r.Left + FTabMargin + FImages->Width(), r.Bottom};
    if (!r.Vide() && zoneImage.Contient(event->position().toPoint()))
        BasculerImage(FTabIndex);
}

void TGSCustomTabs::dragMoveEvent(QDragMoveEvent* event)
{
    // Dragging over another tab selects it, so the drop lands on that tab's content.
    const int index = TabAtPos(event->position().toPoint());
    if (index >= 0 && index != FTabIndex)
        ExecuterProtege([this, index] { SetTabIndex(index); });
    QWidget::dragMoveEvent(event);
}

void TGSCustomTabs::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignerEnfants();
    update();
}

void TGSCustomTabs::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        CalculerHauteur();
        AlignerEnfants();
        update();
    }
}

bool TGSCustomTabs::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // The hint over a tab is its whole text, for as long as the mouse stays on that tab.
        auto* aide = static_cast<QHelpEvent*>(event);
        const int index = TabAtPos(aide->pos());
        if (index >= 0) {
            // A tab may carry the user's text: shown as typed, never read as markup.
            QString bulle = TexteSansAccelerateur(FTabs[index]);
            // Text that could be taken for markup is converted to escaped plain text, so it shows
            // exactly as typed.
            if (Qt::mightBeRichText(bulle))
                bulle = Qt::convertFromPlainText(bulle, Qt::WhiteSpaceNoWrap);
            // Passing the tab's rect hides the hint once the mouse leaves that tab.
            QToolTip::showText(aide->globalPos(), bulle, this, TabRect(index));
        } else
            QToolTip::hideText();
        return true;
    }
    if (event->type() == QEvent::Shortcut) {
        // The first tab whose text holds the accelerator typed.
        const QKeySequence touche = static_cast<QShortcutEvent*>(event)->key();
        for (int i = 0; i < FTabs.Count(); ++i) {
            // When several tabs share a mnemonic, the first one wins. The event counts as handled
            // even when that tab is already selected.
            if (QKeySequence::mnemonic(FTabs[i]) == touche) {
                if (i != FTabIndex)
                    ExecuterProtege([this, i] { SetTabIndex(i); });
                return true;
            }
        }
    }
    return QWidget::event(event);
}
