#pragma once

#include "PersoCases.h"
#include "PersoGroupBox.h"

#include <QList>
#include <QStringList>

#include <functional>

class QButtonGroup;
class TCustomPersoGroupeItems;

/// The texts of an option group's items. Every change goes to the group, which makes its buttons
/// follow.
class TItemsGroupe
{
public:
    int Count() const { return int(FTextes.size()); }
    QString Strings(int index) const { return FTextes.value(index); }
    QString operator[](int index) const { return Strings(index); }
    /// Position of the first item equal to the text without regard to case, -1 when none.
    int IndexOf(const QString& texte) const;
    const QStringList& Textes() const { return FTextes; }

    int Add(const QString& texte);
    /// Inserts at 0 .. Count; another index is ignored.
    void Insert(int index, const QString& texte);
    /// Deletes the item; an index outside the items is ignored.
    void Delete(int index);
    void Put(int index, const QString& texte);
    void Clear();
    void Assign(const QStringList& textes);
    /// Changes inside one bracket reach the group once, at its end.
    void BeginUpdate() { ++FMiseAJour; }
    void EndUpdate();

private:
    friend class TCustomPersoGroupeItems;
    void Modifie();

    QStringList FTextes;
    TCustomPersoGroupeItems* FGroupe = nullptr;
    int FMiseAJour = 0;
    bool FModifieDansBloc = false;
};

/// What the radio group and the check group share: a framed list of buttons, one per item, laid
/// out in columns.
class TCustomPersoGroupeItems : public TPersoGroupBox
{
    Q_OBJECT

public:
    explicit TCustomPersoGroupeItems(QWidget* parent = nullptr);
    ~TCustomPersoGroupeItems() override;

    TItemsGroupe& Items() { return FItems; }
    const TItemsGroupe& Items() const { return FItems; }
    /// Copies the texts.
    void SetItems(const QStringList& textes) { FItems.Assign(textes); }
    int Columns() const { return FColumns; }
    /// Clamped to 1 .. 16.
    void SetColumns(int valeur);
    int TopZone() const { return FTopZone; }
    void SetTopZone(int valeur);
    int ItemsIdent() const { return FItemsIdent; }
    void SetItemsIdent(int valeur);
    int ItemsInterligne() const { return FItemsInterligne; }
    void SetItemsInterligne(int valeur);
    /// HotTrack of the buttons created afterwards.
    bool ItemsHotTrack() const { return FItemsHotTrack; }
    void SetItemsHotTrack(bool valeur) { FItemsHotTrack = valeur; }
    /// Share the height among the rows instead of sizing the rows to the buttons.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool valeur);
    int ButtonCount() const { return int(FButtons.size()); }
    /// Whether the buttons may change state (asked before each change; always here).
    virtual bool CanModify() const { return true; }

    /// A button was clicked (sender: the group).
    std::function<void(QObject* Sender)> OnClick;

protected:
    /// Creates the button of the next position (InternalCreate).
    virtual QAbstractButton* CreerBouton(int position) = 0;
    /// A button's state changed (not while the group updates its buttons).
    virtual void BoutonBascule(int position, bool coche) = 0;
    /// The items changed, before the buttons follow them.
    virtual void ItemsModifies() {}
    /// Runs inside the update of the buttons (a radio group checks its item there).
    virtual void MettreAJourEtat() {}

    QAbstractButton* Bouton(int index) const { return FButtons.value(index); }
    /// Creation common to every button: hidden until laid out, behind, HotTrack as asked.
    template <class TBoutonGroupe> TBoutonGroupe* PreparerBouton(TBoutonGroupe* bouton);
    /// Raises OnClick; an error inside is shown, it never reaches the event loop.
    void Click();
    void Disposer();

    bool FUpdating = false;

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TItemsGroupe;
    void MettreAJourBoutons();
    void AjusterNombreBoutons(int nombre);

    TItemsGroupe FItems;
    QList<QAbstractButton*> FButtons;
    int FColumns = 1;
    int FTopZone = 15;
    int FItemsIdent = 2;
    int FItemsInterligne = 0;
    bool FItemsHotTrack = false;
    bool FAutoSize = false;
};

/// A group's button: it changes state only when its group allows it (CanModify) and while it is
/// not already handling a click, and a key that would change it is swallowed when the group does
/// not allow it. TBase is TPersoRadioButton or TPersoCheckBox.
template <class TBase> class TBoutonGroupe : public TBase
{
public:
    explicit TBoutonGroupe(TCustomPersoGroupeItems* groupe) : TBase(groupe), FGroupe(groupe) {}

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool ToucheRefusee(const QKeyEvent* event) const;

    TCustomPersoGroupeItems* FGroupe;
    bool FInClick = false;
};

/// The button a radio group creates for an item.
class TPersoRadioGroupButton : public TBoutonGroupe<TPersoRadioButton>
{
    Q_OBJECT

public:
    using TBoutonGroupe<TPersoRadioButton>::TBoutonGroupe;
};

/// The button a check group creates for an item.
class TPersoCheckGroupBox : public TBoutonGroupe<TPersoCheckBox>
{
    Q_OBJECT

public:
    using TBoutonGroupe<TPersoCheckBox>::TBoutonGroupe;
};

extern template class TBoutonGroupe<TPersoRadioButton>;
extern template class TBoutonGroupe<TPersoCheckBox>;

/// Framed list of exclusive options with ItemIndex. Checking an item, by the user or by writing
/// ItemIndex, is a click of the group (OnClick), as the platform's radio buttons report it.
class TCustomPersoRadioGroup : public TCustomPersoGroupeItems
{
    Q_OBJECT

public:
    explicit TCustomPersoRadioGroup(QWidget* parent = nullptr);

    int ItemIndex() const { return FItemIndex; }
    /// Clamped to -1 .. ButtonCount - 1; -1 leaves no item checked.
    void SetItemIndex(int valeur);
    /// Caption of the checked item, empty when none.
    QString ItemCaption() const;
    /// Button at the index, nullptr outside 0 .. ButtonCount - 1.
    TPersoRadioGroupButton* GetButton(int index) const;
    /// The group height that shows every item.
    int HeightByItems() const;

protected:
    QAbstractButton* CreerBouton(int position) override;
    void BoutonBascule(int position, bool coche) override;
    void ItemsModifies() override;
    void MettreAJourEtat() override;
    void changeEvent(QEvent* event) override;

private:
    void Decocher(QAbstractButton* bouton);

    int FItemIndex = -1;
    QButtonGroup* FExclusif = nullptr;
};

class TPersoRadioGroup : public TCustomPersoRadioGroup
{
    Q_OBJECT

public:
    using TCustomPersoRadioGroup::TCustomPersoRadioGroup;
};

/// Framed list of independent check boxes. Each state change is a click of the group (OnClick).
class TCustomPersoCheckGroup : public TCustomPersoGroupeItems
{
    Q_OBJECT

public:
    using TCustomPersoGroupeItems::TCustomPersoGroupeItems;

    /// Button at the index, nullptr outside 0 .. ButtonCount - 1.
    TPersoCheckGroupBox* GetButton(int index) const;
    int ButtonCheckedCount() const;
    /// Checks or unchecks every button.
    void CheckedAll(bool valeur);

protected:
    QAbstractButton* CreerBouton(int position) override;
    void BoutonBascule(int position, bool coche) override;
};

class TPersoCheckGroup : public TCustomPersoCheckGroup
{
    Q_OBJECT

public:
    using TCustomPersoCheckGroup::TCustomPersoCheckGroup;
};
