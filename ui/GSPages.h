#pragma once

#include "GSTabs.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;
class TGSCustomPages;

/// One page of a TGSPages: the surface its controls are placed on. The container shows it in a
/// scroll frame of its own that fills the container's client area, with scroll bars when the
/// controls reach beyond it. A new page is hidden; its tab follows its caption.
class TGSPage : public QWidget
{
    Q_OBJECT

public:
    /// A TGSCustomPages as parent adds the page to it.
    explicit TGSPage(QWidget* parent = nullptr);
    ~TGSPage() override;

    /// The container, nullptr without one.
    TGSCustomPages* Pages() const { return FPages; }
    /// Moves the page to another container (nullptr: none).
    void SetPages(TGSCustomPages* pages);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    /// Keeps the first visible control centred in the visible area (at 0 when it is larger).
    bool AlignCenter() const { return FAlignCenter; }
    void SetAlignCenter(bool valeur);
    /// The control to focus when the page becomes active.
    QWidget* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(QWidget* controle) { FActiveControl = controle; }
    /// Position in the container's page list, -1 without container.
    int PageIndex() const;
    /// Moves the page in the list (an index outside it is ignored); the selected tab stays on the
    /// active page.
    void SetPageIndex(int valeur);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int valeur);
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool valeur);
    QColor Color() const;
    void SetColor(const QColor& couleur);
    /// Gives the focus to the page's first control in the tab order (in a window not active yet, the
    /// control it will focus once active); false when the page has none.
    bool FocaliserPremierControle();
    /// The scroll frame the container shows the page in, nullptr without container.
    QScrollArea* Cadre() const { return FCadre; }

    /// The page was shown / hidden.
    std::function<void(QObject* Sender)> OnShow;
    std::function<void(QObject* Sender)> OnHide;

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    friend class TGSCustomPages;
    friend class TCadrePage;
    void Centrer();
    void AjusterEtendue();
    void FocaliserControle();

    TGSCustomPages* FPages = nullptr;
    QScrollArea* FCadre = nullptr;
    QPointer<QWidget> FActiveControl;
    QString FCaption;
    int FImageIndex = -1;
    bool FAlignCenter = false;
    bool FTabVisible = true;
    bool FReparentage = false;
};

/// Tab strip whose tabs are the captions of its pages: selecting a tab shows its page and making a
/// page active selects its tab. Without OnChanging, a disabled page cannot be selected.
class TGSCustomPages : public TGSCustomTabs
{
    Q_OBJECT

public:
    explicit TGSCustomPages(QWidget* parent = nullptr);
    ~TGSCustomPages() override;

    TGSPage* ActivePage() const { return FPage; }
    /// Shows the page and selects its tab; a page of another container, or the active one, is
    /// ignored; nullptr hides the active page and leaves none (TabIndex unchanged).
    void SetActivePage(TGSPage* page);
    /// Number of pages, with or without tab.
    int PageCount() const { return int(FPages.size()); }
    TGSPage* Page(int index) const { return FPages.value(index); }
    /// The active page's PageIndex, -1 when none.
    int ActivePageIndex() const;
    /// The page at that position becomes active (an index outside the pages is ignored).
    void SetActivePageIndex(int valeur);
    /// Forgets every page's ActiveControl.
    void ClearActiveControl();
    /// A page whose tab is hidden: the next tab is selected, wrapping round. A page with a tab:
    /// shown again, even if it is the active one. nullptr: the page of the selected tab.
    void ActivePageVisible(TGSPage* APage);

    QColor GetTabBrush() const override;
    bool CanShowTab(int index) const override;
    int GetImageIndex(int index) const override;

protected:
    bool TabSelectionne(int index) override;
    void DoMoved(int Index1, int Index2) override;
    void DoTabDrag() override;
    void AlignerEnfants() override;
    void OngletSupprime() override;

private:
    friend class TGSPage;
    void InsererPage(TGSPage* page);
    void RetirerPage(TGSPage* page);
    void ChangerPageActive(TGSPage* page);
    void AjouterOnglet(TGSPage* page);
    void RetirerOnglet(TGSPage* page);
    TGSPage* PageOnglet(int index) const;

    TGSPage* FPage = nullptr;
    QList<TGSPage*> FPages;
};

class TGSPages : public TGSCustomPages
{
    Q_OBJECT

public:
    using TGSCustomPages::TGSCustomPages;
};
