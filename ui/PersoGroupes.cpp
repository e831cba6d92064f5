/*
 * Keeps an option group's item texts in TItemsGroupe, whose changes, or the end of an update
 * bracket, make the owning group rebuild its buttons. The rebuild creates or deletes buttons to
 * match the count, sets their captions, restores their state with FUpdating set, then lays them
 * out through DisposerItems. Each button's toggled signal becomes a BoutonBascule call: the radio
 * group uses it to track ItemIndex, and the check group uses it only to raise OnClick.
 * TBoutonGroupe makes buttons ask CanModify before they change state and swallows Space and
 * Backspace when the group refuses.
 */
#include "PersoGroupes.h"

#include "CouleursSysteme.h"
#include "ExecutionProtegee.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <algorithm>

namespace
{
// Runs `action` on the own check box or radio button behind a group's button.
template <class TAction> void SurCase(QAbstractButton* bouton, TAction action)
{
    // A button of any other type is left untouched.
    if (auto* caseACocher = qobject_cast<TPersoCheckBox*>(bouton))
        action(*caseACocher);
    else if (auto* radio = qobject_cast<TPersoRadioButton*>(bouton))
        action(*radio);
}
} // namespace

// ----- Items -----

int TItemsGroupe::IndexOf(const QString& texte) const
{
    // The first match wins, compared without regard to case.
    for (int i = 0; i < FTextes.size(); ++i)
        if (FTextes[i].compare(texte, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TItemsGroupe::Add(const QString& texte)
{
    FTextes.append(texte);
    Modifie();
    // Returns the new item's position, which is always the last one.
    return Count() - 1;
}

void TItemsGroupe::Insert(int index, const QString& texte)
{
    // Index Count is accepted and appends.
    if (index < 0 || index > Count())
        return;
    FTextes.insert(index, texte);
    Modifie();
}

void TItemsGroupe::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    FTextes.removeAt(index);
    Modifie();
}

void TItemsGroupe::Put(int index, const QString& texte)
{
    if (index < 0 || index >= Count())
        return;
    FTextes[index] = texte;
    Modifie();
}

void TItemsGroupe::Clear()
{
    // Clearing an empty list sends no notification.
    if (FTextes.isEmpty())
        return;
    FTextes.clear();
    Modifie();
}

void TItemsGroupe::Assign(const QStringList& textes)
{
    // It always notifies, even when the texts are the same.
    FTextes = textes;
    Modifie();
}

void TItemsGroupe::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored. Only the outermost end notifies, and
    // only if something changed. Example: Begin, Begin, Add, End leaves 1 and does nothing; the
    // next End reaches 0 and notifies once.
    if (FMiseAJour > 0 && --FMiseAJour == 0 && FModifieDansBloc) {
        FModifieDansBloc = false;
        Modifie();
    }
}

void TItemsGroupe::Modifie()
{
    if (FMiseAJour > 0) {
        FModifieDansBloc = true;
        return;
    }
    // FGroupe is null during the group's destruction, so no notification reaches it. ItemsModifies
    // runs first, so a radio group clamps its index before the buttons are rebuilt.
    if (FGroupe) {
        FGroupe->ItemsModifies();
        FGroupe->MettreAJourBoutons();
    }
}

// ----- Common part of the option groups -----

TCustomPersoGroupeItems::TCustomPersoGroupeItems(QWidget* parent) : TPersoGroupBox(parent)
{
    FItems.FGroupe = this;
}

TCustomPersoGroupeItems::~TCustomPersoGroupeItems()
{
    // The items are unlinked before the buttons are deleted explicitly.
    FItems.FGroupe = nullptr;
    AjusterNombreBoutons(0);
}

void TCustomPersoGroupeItems::SetColumns(int valeur)
{
    valeur = LimiterColonnes(valeur);
    // An unchanged count of columns skips the layout and repaint.
    if (FColumns == valeur)
        return;
    FColumns = valeur;
    Disposer();
    update();
}

void TCustomPersoGroupeItems::SetTopZone(int valeur)
{
    FTopZone = valeur;
    Disposer();
}

void TCustomPersoGroupeItems::SetItemsIdent(int valeur)
{
    FItemsIdent = valeur;
    Disposer();
}

void TCustomPersoGroupeItems::SetItemsInterligne(int valeur)
{
    FItemsInterligne = valeur;
    Disposer();
}

void TCustomPersoGroupeItems::SetAutoSize(bool valeur)
{
    FAutoSize = valeur;
    Disposer();
}

template <class TBoutonGroupe> TBoutonGroupe* TCustomPersoGroupeItems::PreparerBouton(TBoutonGroupe* bouton)
{
    // The button stays hidden until Disposer gives it a place.
    bouton->hide();
    bouton->SetMultiLine(true);
    bouton->SetAutoSize(true);
    bouton->SetHotTrack(FItemsHotTrack);
    bouton->SetHotTrackColor(clHighlight);
    bouton->SetHotTrackLink(true);
    // It is placed below its siblings, such as the caption check box.
    bouton->lower();
    connect(bouton, &QAbstractButton::toggled, this, [this, bouton](bool coche) {
        // The position is looked up when the signal arrives, so it stays correct after earlier
        // buttons are removed. FUpdating silences state restores made during a rebuild.
        if (!FUpdating)
            BoutonBascule(int(FButtons.indexOf(bouton)), coche);
    });
    // A button deleted by any route leaves FButtons. After takeLast, the entry is already gone,
    // and removeIf finds nothing.
    connect(bouton, &QObject::destroyed, this,
            [this](QObject* objet) { FButtons.removeIf([objet](QAbstractButton* b) { return b == objet; }); });
    return bouton;
}

void TCustomPersoGroupeItems::Click()
{
    if (OnClick)
        ExecuterProtege([this] { OnClick(this); });
}

void TCustomPersoGroupeItems::AjusterNombreBoutons(int nombre)
{
    // Each new button gets the next position and is appended.
    while (FButtons.size() < nombre)
        FButtons << CreerBouton(int(FButtons.size()));
    // Surplus buttons are deleted from the end.
    while (FButtons.size() > nombre)
        delete FButtons.takeLast();
}

void TCustomPersoGroupeItems::MettreAJourBoutons()
{
    AjusterNombreBoutons(FItems.Count());
    for (int i = 0; i < FButtons.size(); ++i)
        SurCase(FButtons[i], [&](auto& c) { c.SetCaption(FItems[i]); });
    // The radio group's setChecked inside MettreAJourEtat must not report a click.
    FUpdating = true;
    MettreAJourEtat();
    FUpdating = false;
    Disposer();
    update();
}

void TCustomPersoGroupeItems::Disposer()
{
    // With no buttons, nothing is laid out.
    if (FButtons.isEmpty())
        return;
    TParametresItems parametres;
    parametres.Nombre = int(FButtons.size());
    parametres.Colonnes = FColumns;
    parametres.Taille = size();
    parametres.TopZone = FTopZone;
    parametres.ItemsIdent = FItemsIdent;
    parametres.ItemsInterligne = FItemsInterligne;
    parametres.AutoSize = FAutoSize;
    parametres.DroiteAGauche = layoutDirection() == Qt::RightToLeft;
    // Each button sizes itself to its caption at the column's width first.
    const QList<QRect> places = DisposerItems(parametres, [this](int i, int largeur) {
        QAbstractButton* bouton = FButtons[i];
        // The width is set to the column's and the height is kept, so AdjustSize can wrap the
        // caption to that width.
        bouton->resize(largeur, bouton->height());
        SurCase(bouton, [](auto& c) { c.AdjustSize(); });
        return bouton->height();
    });
    for (int i = 0; i < FButtons.size(); ++i) {
        // DisposerItems returns one rectangle per button, in order.
        FButtons[i]->setGeometry(places[i]);
        FButtons[i]->show();
    }
}

void TCustomPersoGroupeItems::resizeEvent(QResizeEvent* event)
{
    TPersoGroupBox::resizeEvent(event);
    Disposer();
}

void TCustomPersoGroupeItems::changeEvent(QEvent* event)
{
    TPersoGroupBox::changeEvent(event);
    // A new font changes the button heights, and a new direction mirrors the column order.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        Disposer();
}

// ----- Buttons of the groups -----

template <class TBase> bool TBoutonGroupe<TBase>::ToucheRefusee(const QKeyEvent* event) const
{
    // Space and Backspace are refused only when the group disallows changes.
    return !FGroupe->CanModify() && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Space);
}

template <class TBase> void TBoutonGroupe<TBase>::nextCheckState()
{
    // A click arriving while one is already being handled is dropped.
    if (!FGroupe->CanModify() || FInClick)
        return;
    // FInClick goes back to false when the scope ends, even if the base call throws.
    const QScopedValueRollback<bool> enCours(FInClick, true);
    TBase::nextCheckState();
}

template <class TBase> void TBoutonGroupe<TBase>::keyPressEvent(QKeyEvent* event)
{
    // The key is accepted so it does not travel on to the parent.
    if (ToucheRefusee(event))
        return event->accept();
    TBase::keyPressEvent(event);
}

template <class TBase> void TBoutonGroupe<TBase>::keyReleaseEvent(QKeyEvent* event)
{
    if (ToucheRefusee(event))
        return event->accept();
    TBase::keyReleaseEvent(event);
}

// These explicit instantiations match the extern template declarations, so the member bodies are
// compiled only here.
template class TBoutonGroupe<TPersoRadioButton>;
template class TBoutonGroupe<TPersoCheckBox>;

// ----- Radio group -----

TCustomPersoRadioGroup::TCustomPersoRadioGroup(QWidget* parent)
    : TCustomPersoGroupeItems(parent), FExclusif(new QButtonGroup(this))
{
    // With exclusive set, clicking the checked button cannot uncheck it.
    FExclusif->setExclusive(true);
}

QAbstractButton* TCustomPersoRadioGroup::CreerBouton(int position)
{
    auto* bouton = PreparerBouton(new TPersoRadioGroupButton(this));
    // Buttons are named after the group plus their position.
    bouton->setObjectName(objectName() + QString::number(position));
    FExclusif->addButton(bouton);
    return bouton;
}

void TCustomPersoRadioGroup::BoutonBascule(int position, bool coche)
{
    // Only a button being checked reports a click.
    if (!coche)
        return;
    FItemIndex = position;
    Click();
}

void TCustomPersoRadioGroup::ItemsModifies()
{
    // The index only ever decreases, down to the last item, or to -1 when no items remain.
    // Example: index 4 with 3 items left becomes 2.
    FItemIndex = std::min(FItemIndex, Items().Count() - 1);
}

void TCustomPersoRadioGroup::MettreAJourEtat()
{
    // Bouton returns null outside the list, so -1 checks nothing.
    if (QAbstractButton* bouton = Bouton(FItemIndex))
        bouton->setChecked(true);
}

void TCustomPersoRadioGroup::SetItemIndex(int valeur)
{
    // Example: with 3 buttons, 10 becomes 2 and -5 becomes -1.
    valeur = std::clamp(valeur, -1, ButtonCount() - 1);
    if (valeur == FItemIndex)
        return;
    // The old button is unchecked first, which is needed when the new index is -1.
    if (QAbstractButton* ancien = Bouton(FItemIndex))
        Decocher(ancien);
    FItemIndex = valeur;
    if (QAbstractButton* nouveau = Bouton(valeur))
        nouveau->setChecked(true);
}

void TCustomPersoRadioGroup::Decocher(QAbstractButton* bouton)
{
    // An exclusive group never lets its checked button go: lift that for this one change.
    FExclusif->setExclusive(false);
    bouton->setChecked(false);
    FExclusif->setExclusive(true);
}

QString TCustomPersoRadioGroup::ItemCaption() const
{
    // operator[] yields an empty string outside the items.
    return FItemIndex >= 0 ? Items()[FItemIndex] : QString();
}

TPersoRadioGroupButton* TCustomPersoRadioGroup::GetButton(int index) const
{
    return qobject_cast<TPersoRadioGroupButton*>(Bouton(index));
}

int TCustomPersoRadioGroup::HeightByItems() const
{
    QList<int> hauteurs;
    for (int i = 0; i < ButtonCount(); ++i)
        hauteurs << Bouton(i)->height();
    // The height is computed from the buttons' current heights.
    return HauteurParItems(TopZone(), ItemsInterligne(), hauteurs);
}

void TCustomPersoRadioGroup::changeEvent(QEvent* event)
{
    TCustomPersoGroupeItems::changeEvent(event);
    // Every button is set to the group's own state, which also overrides a state given to a button
    // directly.
    if (event->type() == QEvent::EnabledChange)
        for (int i = 0; i < ButtonCount(); ++i)
            Bouton(i)->setEnabled(isEnabled());
}

// ----- Check group -----

QAbstractButton* TCustomPersoCheckGroup::CreerBouton(int)
{
    return PreparerBouton(new TPersoCheckGroupBox(this));
}

void TCustomPersoCheckGroup::BoutonBascule(int, bool)
{
    // Any change of state, checking or unchecking, raises OnClick.
    Click();
}

TPersoCheckGroupBox* TCustomPersoCheckGroup::GetButton(int index) const
{
    return qobject_cast<TPersoCheckGroupBox*>(Bouton(index));
}

int TCustomPersoCheckGroup::ButtonCheckedCount() const
{
    int nombre = 0;
    for (int i = 0; i < ButtonCount(); ++i)
        nombre += Bouton(i)->isChecked() ? 1 : 0;
    return nombre;
}

void TCustomPersoCheckGroup::CheckedAll(bool valeur)
{
    // setChecked emits toggled only for buttons whose state actually changes, so OnClick fires
    // once for each of them.
    for (int i = 0; i < ButtonCount(); ++i)
        Bouton(i)->setChecked(valeur);
}
