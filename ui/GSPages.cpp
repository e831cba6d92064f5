#include "GSPages.h"

#include "Alignement.h"
#include "DessinControles.h"

#include <QApplication>
#include <QChildEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

// The scroll frame a container shows one of its pages in.
class TCadrePage : public QScrollArea
{
public:
    TCadrePage(TGSCustomPages* pages, TGSPage* page) : QScrollArea(pages), FPage(page)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        // The page paints all of what the frame shows, in its own colour.
        viewport()->setAutoFillBackground(false);
        hide();
    }
    ~TCadrePage() override
    {
        // The frame deletes its page next: the page must not reach back for it.
        if (FPage && FPage->FCadre == this)
            FPage->FCadre = nullptr;
    }

    TGSPage* FPage;
};

namespace
{
// The first control of the container in the tab order that can take the focus; shown with the
// container, so that a window not shown yet has one too.
QWidget* PremierControle(QWidget* conteneur)
{
    for (QWidget* w = conteneur->nextInFocusChain(); w && w != conteneur; w = w->nextInFocusChain())
        if (conteneur->isAncestorOf(w) && w->isVisibleTo(conteneur) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

// The focused control when it is in `fenetre`.
QWidget* ControleActif(const QWidget* fenetre)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == fenetre ? focus : nullptr;
}
} // namespace

// ----- Page -----

TGSPage::TGSPage(QWidget* parent) : QWidget(qobject_cast<TGSCustomPages*>(parent) ? nullptr : parent)
{
    hide();
    if (auto* pages = qobject_cast<TGSCustomPages*>(parent))
        SetPages(pages);
}

TGSPage::~TGSPage()
{
    if (FPages)
        FPages->RetirerPage(this);
}

void TGSPage::SetPages(TGSCustomPages* pages)
{
    if (pages == FPages)
        return;
    if (FPages)
        FPages->RetirerPage(this);
    if (pages)
        pages->InsererPage(this);
}

void TGSPage::SetCaption(const QString& caption)
{
    FCaption = caption;
    setAccessibleName(TexteSansAccelerateur(caption));
    if (FPages)
        FPages->Tabs().Put(FPages->Tabs().IndexOfObject(this), caption);
}

void TGSPage::SetAlignCenter(bool valeur)
{
    FAlignCenter = valeur;
    Centrer();
}

int TGSPage::PageIndex() const
{
    return FPages ? int(FPages->FPages.indexOf(this)) : -1;
}

void TGSPage::SetPageIndex(int valeur)
{
    if (!FPages || valeur < 0 || valeur >= FPages->PageCount() || valeur == PageIndex())
        return;
    FPages->FPages.move(PageIndex(), valeur);
    const int onglet = FPages->Tabs().IndexOfObject(this);
    if (onglet < 0)
        return;
    int position = 0;
    for (int i = 0; i < valeur; ++i)
        position += FPages->FPages[i]->FTabVisible ? 1 : 0;
    FPages->Tabs().Move(onglet, position);
}

void TGSPage::SetImageIndex(int valeur)
{
    FImageIndex = valeur;
    if (FPages)
        FPages->update();
}

void TGSPage::SetTabVisible(bool valeur)
{
    if (FTabVisible == valeur)
        return;
    FTabVisible = valeur;
    if (!FPages)
        return;
    if (valeur)
        FPages->AjouterOnglet(this);
    else
        FPages->RetirerOnglet(this);
    FPages->update();
}

QColor TGSPage::Color() const
{
    return CouleurControle(this);
}

void TGSPage::SetColor(const QColor& couleur)
{
    DefinirCouleurControle(this, couleur);
}

void TGSPage::setVisible(bool visible)
{
    if (FReparentage) {
        QWidget::setVisible(visible);
        return;
    }
    const bool avant = !isHidden();
    if (FCadre)
        FCadre->setVisible(visible);
    QWidget::setVisible(visible);
    if (avant == visible)
        return;
    if (visible) {
        Centrer();
        if (OnShow)
            OnShow(this);
    } else if (OnHide) {
        OnHide(this);
    }
}

void TGSPage::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), CouleurControle(this));
}

void TGSPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::ParentChange:
        if (!FReparentage) {
            // Given to another parent by hand: a container takes it in, the old one lets it go.
            auto* nouveau = qobject_cast<TGSCustomPages*>(parentWidget());
            if (FPages)
                FPages->RetirerPage(this);
            if (nouveau)
                nouveau->InsererPage(this);
        }
        break;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
        if (FPages)
            FPages->update();
        break;
    default:
        break;
    }
}

void TGSPage::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    if (event->added() || event->removed())
        AjusterEtendue();
}

bool TGSPage::eventFilter(QObject* objet, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (FCadre && objet == FCadre->viewport()) {
        if (type == QEvent::Resize)
            Centrer();
    } else if (objet->parent() == this &&
               (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)) {
        AjusterEtendue();
    }
    return QWidget::eventFilter(objet, event);
}

void TGSPage::AjusterEtendue()
{
    // The scroll frame shows bars when the controls reach beyond what it shows.
    if (!FCadre)
        return;
    // Aligned controls follow the page's size: only the others can reach beyond it (counting the
    // aligned ones would keep the page from ever getting smaller again).
    QRect etendue;
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden() && LireAlign(w) == alNone)
            etendue |= w->geometry();
    setMinimumSize(std::max(0, etendue.x() + etendue.width()), std::max(0, etendue.y() + etendue.height()));
    // The frame sizes the page and sets its bars' ranges now (it shows or hides the bars later).
    QEvent demande(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(FCadre, &demande);
}

void TGSPage::Centrer()
{
    if (!FAlignCenter)
        return;
    QWidget* premier = nullptr;
    QWidget* dernier = nullptr;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        dernier = w;
        if (!premier && !w->isHidden())
            premier = w;
    }
    QWidget* controle = premier ? premier : dernier;
    if (!controle)
        return;
    const QSize client = FCadre ? FCadre->viewport()->size() : size();
    controle->move(std::max(0, (client.width() - controle->width()) / 2),
                   std::max(0, (client.height() - controle->height()) / 2));
}

void TGSPage::FocaliserControle()
{
    if (FActiveControl && isAncestorOf(FActiveControl) && FActiveControl->isVisible() && FActiveControl->isEnabled())
        FActiveControl->setFocus(Qt::OtherFocusReason);
    else if (QWidget* premier = PremierControle(this))
        premier->setFocus(Qt::TabFocusReason);
}

bool TGSPage::FocaliserPremierControle()
{
    QWidget* premier = PremierControle(this);
    if (premier)
        premier->setFocus(Qt::TabFocusReason);
    return premier;
}

// ----- Container -----

TGSCustomPages::TGSCustomPages(QWidget* parent) : TGSCustomTabs(parent)
{
}

TGSCustomPages::~TGSCustomPages()
{
    // The pages go with their frames, children of this control: none may reach back for it.
    for (TGSPage* page : std::as_const(FPages))
        page->FPages = nullptr;
    FPages.clear();
    FPage = nullptr;
}

void TGSCustomPages::InsererPage(TGSPage* page)
{
    auto* cadre = new TCadrePage(this, page);
    const bool visible = !page->isHidden();
    page->FPages = this;
    page->FCadre = cadre;
    page->FReparentage = true;
    cadre->setWidget(page);
    page->setAutoFillBackground(false);
    page->setVisible(visible);
    page->FReparentage = false;
    cadre->setVisible(visible);
    cadre->viewport()->installEventFilter(page);
    cadre->setGeometry(AdjustClientRect());
    page->AjusterEtendue();
    FPages.append(page);
    if (page->FTabVisible)
        AjouterOnglet(page);
}

void TGSCustomPages::RetirerPage(TGSPage* page)
{
    FPages.removeOne(page);
    RetirerOnglet(page);
    if (FPage == page)
        FPage = nullptr;
    page->FPages = nullptr;
    auto* cadre = static_cast<TCadrePage*>(page->FCadre);
    if (!cadre)
        return;
    page->FCadre = nullptr;
    cadre->FPage = nullptr;
    cadre->viewport()->removeEventFilter(page);
    // The page keeps the parent it was given by hand, if any; else it is left without one.
    QWidget* parent = page->parentWidget();
    page->FReparentage = true;
    if (cadre->widget() == page)
        cadre->takeWidget();
    if (parent && parent != cadre->viewport())
        page->setParent(parent);
    page->FReparentage = false;
    delete cadre;
}

TGSPage* TGSCustomPages::PageOnglet(int index) const
{
    return qobject_cast<TGSPage*>(Tabs().Objects(index));
}

void TGSCustomPages::AjouterOnglet(TGSPage* page)
{
    // After the tabs of the pages before it.
    int position = 0;
    for (TGSPage* p : std::as_const(FPages)) {
        if (p == page)
            break;
        position += p->FTabVisible && Tabs().IndexOfObject(p) >= 0 ? 1 : 0;
    }
    Tabs().Insert(position, page->FCaption, page);
}

void TGSCustomPages::RetirerOnglet(TGSPage* page)
{
    Tabs().Delete(Tabs().IndexOfObject(page));
}

void TGSCustomPages::SetActivePage(TGSPage* page)
{
    if ((page && page->FPages != this) || page == FPage)
        return;
    ChangerPageActive(page);
    if (page && FPage == page) {
        const int onglet = Tabs().IndexOfObject(page);
        if (onglet >= 0)
            SetTabIndex(onglet);
    }
}

int TGSCustomPages::ActivePageIndex() const
{
    return FPage ? FPage->PageIndex() : -1;
}

void TGSCustomPages::SetActivePageIndex(int valeur)
{
    if (valeur >= 0 && valeur < PageCount())
        SetActivePage(FPages[valeur]);
}

void TGSCustomPages::ClearActiveControl()
{
    for (TGSPage* page : std::as_const(FPages))
        page->FActiveControl = nullptr;
}

void TGSCustomPages::ActivePageVisible(TGSPage* APage)
{
    if (!APage) {
        TGSPage* page = PageOnglet(TabIndex());
        if (page != FPage)
            ChangerPageActive(page);
    } else if (APage->FPages != this) {
        return;
    } else if (!APage->FTabVisible) {
        SelectNext(true, true);
    } else if (APage == FPage) {
        APage->FCadre->raise();
        APage->setVisible(true);
    } else {
        SetActivePage(APage);
    }
}

void TGSCustomPages::ChangerPageActive(TGSPage* page)
{
    QWidget* fenetre = window();
    if (FPage && ControleActif(fenetre) && FPage->isAncestorOf(ControleActif(fenetre))) {
        // The page remembers its control and takes the focus; a control that refuses to let it
        // go (its leaving check failed) keeps the current page.
        FPage->FActiveControl = ControleActif(fenetre);
        FPage->setFocus(Qt::OtherFocusReason);
        if (ControleActif(fenetre) != FPage) {
            const int onglet = Tabs().IndexOfObject(FPage);
            if (onglet >= 0)
                SetTabIndex(onglet);
            return;
        }
    }
    if (page) {
        page->FCadre->raise();
        page->setVisible(true);
        if (FPage && ControleActif(fenetre) == FPage) {
            if (page->isVisible() && page->isEnabled())
                page->setFocus(Qt::OtherFocusReason);
            else
                setFocus(Qt::OtherFocusReason);
        }
    }
    TGSPage* ancienne = FPage;
    FPage = page;
    if (ancienne && ancienne != page)
        ancienne->setVisible(false);
    if (page && ControleActif(fenetre) == page)
        page->FocaliserControle();
    update();
}

QColor TGSCustomPages::GetTabBrush() const
{
    return FPage ? FPage->Color() : TGSCustomTabs::GetTabBrush();
}

bool TGSCustomPages::CanShowTab(int index) const
{
    const TGSPage* page = PageOnglet(index);
    return !page || page->isEnabledTo(this);
}

int TGSCustomPages::GetImageIndex(int index) const
{
    const TGSPage* page = PageOnglet(index);
    return page ? page->ImageIndex() : -1;
}

bool TGSCustomPages::TabSelectionne(int index)
{
    TGSPage* page = PageOnglet(index);
    if (page != FPage)
        ChangerPageActive(page);
    return FPage == page;
}

void TGSCustomPages::DoMoved(int Index1, int Index2)
{
    // The tabs were exchanged: their pages change places in the page list.
    const int page1 = int(FPages.indexOf(PageOnglet(Index1)));
    const int page2 = int(FPages.indexOf(PageOnglet(Index2)));
    if (page1 >= 0 && page2 >= 0)
        FPages.swapItemsAt(page1, page2);
}

void TGSCustomPages::DoTabDrag()
{
    // Dragging a tab out drags a docked control; pages here hold no docked control.
}

void TGSCustomPages::AlignerEnfants()
{
    const QRect client = AdjustClientRect();
    for (TGSPage* page : std::as_const(FPages))
        if (page->FCadre)
            page->FCadre->setGeometry(client);
}

void TGSCustomPages::OngletSupprime()
{
    TGSPage* page = PageOnglet(TabIndex());
    if (page != FPage)
        ChangerPageActive(page);
}
