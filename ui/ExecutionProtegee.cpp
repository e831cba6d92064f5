#include "ExecutionProtegee.h"

#include "AccessibiliteControles.h"
#include "Erreurs.h"
#include "Messages.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include <exception>
#include <new>

namespace
{
/// The window that holds `widget` for the user: a pop-up window stands for the one that opened it.
const QWidget* FenetreUtilisateur(const QWidget* widget)
{
    const QWidget* fenetre = widget->window();
    for (int niveau = 0; niveau < 16; ++niveau) {
        if (fenetre->windowType() != Qt::Popup && fenetre->windowType() != Qt::ToolTip)
            break;
        const QWidget* ouvreur = OuvreurSurgissant(fenetre);
        if (!ouvreur)
            ouvreur = fenetre->parentWidget();
        if (!ouvreur)
            break;
        fenetre = ouvreur->window();
    }
    return fenetre;
}

/// Whether `ancetre` is `fenetre` or one of the windows it stands on (its parents' windows).
bool FenetreIssueDe(const QWidget* fenetre, const QWidget* ancetre)
{
    for (const QWidget* f = fenetre; f; f = f->parentWidget() ? f->parentWidget()->window() : nullptr)
        if (f == ancetre)
            return true;
    return false;
}
} // namespace

bool FenetreBloquee(const QWidget* widget)
{
    const QWidget* modale = QApplication::activeModalWidget();
    if (!widget || !modale)
        return false;
    const QWidget* fenetre = FenetreUtilisateur(widget);
    // A window-modal window holds only the windows it stands on; an application-modal one all but its own.
    if (modale->windowModality() == Qt::WindowModal)
        return fenetre != modale && FenetreIssueDe(modale, fenetre);
    return !FenetreIssueDe(fenetre, modale);
}

bool CommandeBloquee(const QObject* commande)
{
    if (!commande || !QApplication::activeModalWidget())
        return false;
    if (auto* widget = qobject_cast<const QWidget*>(commande))
        return FenetreBloquee(widget);
    auto* action = qobject_cast<const QAction*>(commande);
    if (!action)
        return false;
    bool montree = false;
    for (QObject* objet : action->associatedObjects())
        if (auto* widget = qobject_cast<QWidget*>(objet)) {
            if (!FenetreBloquee(widget))
                return false;
            montree = true;
        }
    if (montree)
        return true;
    auto* proprietaire = qobject_cast<const QWidget*>(action->parent());
    return proprietaire && FenetreBloquee(proprietaire);
}

bool SignalDeCommande(const QMetaMethod& signal)
{
    const QByteArray nom = signal.name();
    return nom == "triggered" || nom == "clicked" || nom == "OnClick";
}

void ExecuterProtege(const std::function<void()>& gestionnaire)
{
    if (!gestionnaire)
        return;
    try {
        gestionnaire();
    } catch (const EErreur& e) {
        AfficherErreur(e.Message());
    } catch (const std::bad_alloc&) {
        AfficherErreur(QString::fromUtf16(u"Mémoire insuffisante : l'opération n'a pas pu se terminer."));
    } catch (const std::exception& e) {
        // Not one of ours: the library's own text (English) is only the detail.
        AfficherErreur(QString::fromUtf16(u"L'opération n'a pas pu se terminer (erreur interne : %1).")
                           .arg(QString::fromUtf8(e.what())));
    } catch (...) {
        AfficherErreur(QString::fromUtf16(u"L'opération n'a pas pu se terminer (erreur interne)."));
    }
}
