#pragma once

#include "DessinControles.h"
#include "GeometrieOnglets.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class TGSCustomTabs;

/// Images shown before the tab texts, all of one size. A change repaints the strips showing them.
class TListeImages : public QObject
{
    Q_OBJECT

public:
    explicit TListeImages(QSize taille, QObject* parent = nullptr);

    int Width() const { return FTaille.width(); }
    int Height() const { return FTaille.height(); }
    int Count() const { return int(FImages.size()); }
    /// Adds an image (scaled to the list's size); returns its index.
    int Add(const QPixmap& image);
    void Clear();
    /// The image at the index, greyed when `actif` is false; a null pixmap outside the list.
    QPixmap Image(int index, bool actif) const;
    /// The last column of the image that is not transparent; -1 when none or outside the list.
    int DerniereColonneVisible(int index) const;

signals:
    void Modifiee();

private:
    QSize FTaille;
    QList<QPixmap> FImages;
};

/// The tab texts of a strip, each with an object (a page). Every change keeps the strip's TabIndex
/// on the same tab where it can and repaints or re-lays out the strip.
class TGSTabItems
{
public:
    explicit TGSTabItems(TGSCustomTabs* tabs) : FTabs(tabs) {}

    int Count() const { return int(FOnglets.size()); }
    QString Strings(int index) const;
    QString operator[](int index) const { return Strings(index); }
    QObject* Objects(int index) const;
    int IndexOf(const QString& texte) const;
    int IndexOfObject(const QObject* objet) const;
    QStringList Textes() const;

    int Add(const QString& texte, QObject* objet = nullptr);
    /// Inserts at 0 .. Count (another index is ignored); a selected tab at or after it moves on.
    void Insert(int index, const QString& texte, QObject* objet = nullptr);
    /// Deletes a tab (an index outside the tabs is ignored); the selection moves as the strip says.
    void Delete(int index);
    void Put(int index, const QString& texte);
    /// Empties the list; no tab is selected any more.
    void Clear();
    void AddStrings(const QStringList& textes);
    /// Exchanges two tabs, texts and objects; the selection stays at its position.
    void Exchange(int index1, int index2);
    /// Moves a tab; the selection follows the tab it was on.
    void Move(int depuis, int vers);

private:
    struct TOnglet
    {
        QString Texte;
        QObject* Objet = nullptr;
    };
    bool Valide(int index) const { return index >= 0 && index < Count(); }

    TGSCustomTabs* FTabs;
    QList<TOnglet> FOnglets;
};

/// Flat tab strip along the top or the bottom of a control, whose other part holds child
/// controls. Tabs narrower than an equal share keep their natural width, the others share the
/// rest. Selecting a tab asks OnChanging (or, without it, CanShowTab) first.
class TGSCustomTabs : public QWidget
{
    Q_OBJECT

public:
    explicit TGSCustomTabs(QWidget* parent = nullptr);
    ~TGSCustomTabs() override;

    TGSTabItems& Tabs() { return FTabs; }
    const TGSTabItems& Tabs() const { return FTabs; }
    /// Copies the texts, clears the selection, then selects tab 0 when there is one.
    void SetTabs(const QStringList& textes);
    int TabIndex() const { return FTabIndex; }
    /// Selects a tab: nothing for the selected one, -1 or an index outside the tabs; then
    /// CanChange decides; then TabIndex, OnChanged, the caption and OnClick follow.
    virtual void SetTabIndex(int valeur);
    int TabHeight() const { return FTabHeight; }
    bool TabHidden() const { return FTabHidden; }
    void SetTabHidden(bool valeur);
    TGSTabOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TGSTabOrientation valeur);
    int LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(int valeur) { ChangerApparence(this, FLeftMargin, valeur); }
    int RightMargin() const { return FRightMargin; }
    void SetRightMargin(int valeur) { ChangerApparence(this, FRightMargin, valeur); }
    int HeightMargin() const { return FHeightMargin; }
    void SetHeightMargin(int valeur);
    int TabMargin() const { return FTabMargin; }
    /// Values below 0 become 0.
    void SetTabMargin(int valeur);
    QColor TextColor() const { return FTextColor; }
    void SetTextColor(const QColor& valeur) { ChangerApparence(this, FTextColor, valeur); }
    QColor BackTextColor() const { return FBackTextColor; }
    void SetBackTextColor(const QColor& valeur) { ChangerApparence(this, FBackTextColor, valeur); }
    QColor BackColor() const { return FBackColor; }
    void SetBackColor(const QColor& valeur) { ChangerApparence(this, FBackColor, valeur); }
    TListeImages* Images() const { return FImages; }
    void SetImages(TListeImages* images);
    bool AutoMove() const { return FAutoMove; }
    void SetAutoMove(bool valeur);
    /// The selected tab's text, once a tab was selected.
    QString Caption() const { return FCaption; }

    /// Index of the tab at the point, -1 outside the tabs or when none fits.
    int TabAtPos(QPoint pos) const;
    /// Rectangle of the tab; empty when the strip is hidden, the index is outside the tabs or no
    /// tab fits.
    QRect TabRect(int item) const;
    /// Raises OnChanged with the selected tab.
    void DoChanged();
    /// Selects the next (Direction) or previous tab; with Continue it wraps round, without it a
    /// step outside the tabs beeps and changes nothing. Nothing with fewer than two tabs.
    void SelectNext(bool Direction, bool Continue);
    /// The tabs' images are a tick that the user toggles on the selected tab (OnChangeImageIndex):
    /// `nom` names it for the accessibility layer, and `imageCochee` is the image showing it ticked.
    void SetCocheImage(const QString& nom, int imageCochee);
    QString NomCocheImage() const { return FNomCoche; }
    int ImageCochee() const { return FImageCochee; }
    /// Whether the tab's image is one the user toggles: it has one, and OnChangeImageIndex is set.
    bool ImageModifiable(int index) const;
    /// Toggles the tab's image as a click on it does: the tab is selected first. False when it has
    /// no image to toggle or could not be selected.
    bool BasculerImage(int index);
    /// The part of the client area the child controls get.
    QRect AdjustClientRect() const;
    /// Widths of the tabs as they are drawn (empty when none fits).
    QList<int> LargeursOnglets() const;

    /// The brush of the selected tab: the control's own colour here (its own or its parent's).
    virtual QColor GetTabBrush() const;
    /// Whether the tab may be selected: always here.
    virtual bool CanShowTab(int index) const;
    /// The tab's image (OnGetImageIndex), -1 for none.
    virtual int GetImageIndex(int index) const;

    std::function<void(QObject* Sender, int NewIndex, bool& AllowChange)> OnChanging;
    std::function<void(QObject* Sender, int Index)> OnChanged;
    std::function<void(QObject* Sender, int OldIndex, int NewIndex)> OnMoved;
    std::function<void(QObject* Sender, int TabIndex, int& ImageIndex)> OnGetImageIndex;
    std::function<void(QObject* Sender)> OnChangeImageIndex;
    std::function<void(QObject* Sender)> OnTabDrag;
    std::function<void(QObject* Sender)> OnClick;

protected:
    virtual bool CanChange(int NewIndex);
    virtual void DoMoved(int Index1, int Index2);
    virtual void DoTabDrag();
    /// Called by SetTabIndex once TabIndex is stored, before OnChanged; false stops the selection.
    virtual bool TabSelectionne(int index);
    /// The client area left to the children changed.
    virtual void AlignerEnfants() {}
    /// A tab was deleted and TabIndex moved, before the click event.
    virtual void OngletSupprime() {}

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class TGSTabItems;
    void OngletsAjoutes(bool premiers);
    void OngletRetire(bool etaitSelectionne, bool dernier);
    void OngletsModifies();
    void CalculerHauteur();
    void PrendreLargeursDeplacement();
    void MettreAJourRaccourcis();
    void SignalerSelection();
    void MettreAJourFocus();
    TRectBornes Bande() const;
    TRectBornes Zone() const;
    bool BandeAffichee() const;
    void DessinerOnglet(QPainter& p, int index, const TRectBornes& rect);

    TGSTabItems FTabs;
    TGSTabOrientation FOrientation = toTop;
    int FLeftMargin = 5;
    int FRightMargin = 5;
    int FHeightMargin = 5;
    int FTabMargin = 4;
    int FTabIndex = -1;
    int FTabHeight = 0;
    QColor FTextColor;
    QColor FBackTextColor;
    QColor FBackColor;
    QList<int> FAMList;
    QPointer<TListeImages> FImages;
    bool FStarted = false;
    bool FTabHidden = false;
    bool FAutoMove = false;
    QString FCaption;
    QList<int> FRaccourcis;
    QString FNomCoche;
    int FImageCochee = -1;
};

class TGSTabs : public TGSCustomTabs
{
    Q_OBJECT

public:
    using TGSCustomTabs::TGSCustomTabs;
};
