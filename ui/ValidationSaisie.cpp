#include "ValidationSaisie.h"

#include "Messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace
{
void Envoyer(QWidget* destinataire, QEvent::Type type)
{
    QEvent evenement(type);
    QCoreApplication::sendEvent(destinataire, &evenement);
}

// The state of a view is protected: read through a member pointer taken in a derived class.
class TEtatVue : public QAbstractItemView
{
public:
    static bool EnEdition(const QAbstractItemView* vue)
    {
        return (vue->*(&TEtatVue::state))() == QAbstractItemView::EditingState;
    }
};

// The editor of a cell being edited that holds `controle` (or the current cell's editor when the
// control is the view itself).
QWidget* EditeurOuvert(QAbstractItemView* vue, QWidget* controle)
{
    for (QWidget* w = controle; w && w != vue; w = w->parentWidget())
        if (w->parentWidget() == vue->viewport())
            return w;
    return vue->indexWidget(vue->currentIndex());
}

// Stores and closes the editor of a view editing a cell that holds the control; returns the view then.
QWidget* TerminerEditionCellule(QWidget* controle)
{
    for (QWidget* w = controle; w; w = w->parentWidget()) {
        if (auto* vue = qobject_cast<QAbstractItemView*>(w)) {
            if (!TEtatVue::EnEdition(vue))
                return controle;
            QWidget* editeur = EditeurOuvert(vue, controle);
            if (!editeur)
                return controle;
            QAbstractItemDelegate* delegue = vue->itemDelegateForIndex(vue->currentIndex());
            if (!delegue)
                delegue = vue->itemDelegate();
            emit delegue->commitData(editeur);
            emit delegue->closeEditor(editeur, QAbstractItemDelegate::NoHint);
            return vue;
        }
        if (w->isWindow())
            break;
    }
    return controle;
}

class TFiltreSaisie : public QObject
{
public:
    TFiltreSaisie(QWidget* controle, bool sortie, std::function<void()> gestionnaire)
        : QObject(controle), FClasse(controle->metaObject()), FSortie(sortie), FGestionnaire(std::move(gestionnaire))
    {
        controle->installEventFilter(this);
    }

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (objet == parent() && EnVie(objet) && Concerne(static_cast<QWidget*>(objet), evenement))
            FGestionnaire();
        return false;
    }

private:
    // Qt takes the focus from a control in ~QWidget, when the parts of its own class (those that the
    // handler uses) are already destroyed and the control has become a mere QWidget: no leaving then.
    // Installed from a constructor, FClasse is the class being built, as virtual calls are resolved there.
    bool EnVie(const QObject* controle) const { return controle->metaObject()->inherits(FClasse); }

    bool Concerne(QWidget* controle, QEvent* evenement) const
    {
        if (evenement->type() == (FSortie ? EvenementSortieSaisie() : EvenementEntreeSaisie()))
            return true;
        if (evenement->type() != (FSortie ? QEvent::FocusOut : QEvent::FocusIn))
            return false;
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(evenement)->reason();
        if (raison == Qt::PopupFocusReason || raison == Qt::ActiveWindowFocusReason)
            return false;
        // Focus going to a child of the control (a cell editor) does not leave the control.
        QWidget* nouveau = QApplication::focusWidget();
        return !(FSortie && nouveau && nouveau != controle && controle->isAncestorOf(nouveau));
    }

    const QMetaObject* FClasse;
    bool FSortie;
    std::function<void()> FGestionnaire;
};
} // namespace

QEvent::Type EvenementSortieSaisie()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type EvenementEntreeSaisie()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void ValiderSaisieControle(QWidget* controle, bool notifierParents)
{
    if (!controle || !AucunTraitementEnCours())
        return;
    // Handlers may destroy widgets: every one is followed through a guard.
    QPointer<QWidget> cible = TerminerEditionCellule(controle);
    if (!cible)
        return;
    QList<QPointer<QWidget>> destinataires{cible};
    if (notifierParents)
        for (QWidget* w = cible; !w->isWindow() && w->parentWidget(); w = w->parentWidget())
            destinataires.append(w->parentWidget());
    for (const QPointer<QWidget>& w : destinataires)
        if (w)
            Envoyer(w, EvenementSortieSaisie());
    for (int fois = notifierParents ? 2 : 1; fois > 0 && cible; --fois)
        Envoyer(cible, EvenementEntreeSaisie());
}

void ValiderSaisieFocus(bool notifierParents)
{
    ValiderSaisieControle(QApplication::focusWidget(), notifierParents);
}

void SurSortieSaisie(QWidget* controle, std::function<void()> gestionnaire)
{
    if (controle && gestionnaire)
        new TFiltreSaisie(controle, true, std::move(gestionnaire));
}

void SurEntreeSaisie(QWidget* controle, std::function<void()> gestionnaire)
{
    if (controle && gestionnaire)
        new TFiltreSaisie(controle, false, std::move(gestionnaire));
}
