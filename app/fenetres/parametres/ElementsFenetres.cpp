/*
 * Provides the shared building blocks of the settings windows: window setup, a gradient toolbar,
 * keyboard-usable speed buttons, the bottom Valider/Annuler bar, labelled edits and table helpers.
 * Tab order and stacking order come from the on-screen reading order, not from the order of
 * creation. EnfantsOrdonnes groups the direct children into rows and then sorts each row.
 * OrdonnerTabulation chains the resulting tab stops. TabulationSelonEcran reapplies that chain at
 * each Show through a single shared event filter.
 */
#include "ElementsFenetres.h"

#include "DelegueTableau.h"
#include "DessinControles.h"
#include "FocusBtn.h"
#include "Outils.h"
#include "PersoEdit.h"
#include "Ressources.h"
#include "TableauSaisie.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>

namespace
{
// A speed button for the keyboard too: Qt's tool button takes Space only and shows no focus when flat.
class TBoutonRapide : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    // Handles Return and Enter on any speed button. A button marked by DefinirMenuDeroulant also
    // takes Space and the menu keys. Every other key goes to QToolButton.
    void keyPressEvent(QKeyEvent* evenement) override
    {
        const bool menu = property("MenuDeroulant").toBool();
        // The keypad modifier is dropped, so the keypad Enter counts like Return.
        const Qt::KeyboardModifiers modificateurs = evenement->modifiers() & ~Qt::KeypadModifier;
        const bool entree = (evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter) &&
                            modificateurs == Qt::NoModifier;
        const bool espace = evenement->key() == Qt::Key_Space && modificateurs == Qt::NoModifier;
        if (!entree && !(menu && (espace || ToucheOuvreMenu(*evenement)))) {
            QToolButton::keyPressEvent(evenement);
            return;
        }
        // The key is accepted even when ignored, so an auto-repeat or a disabled button does not
        // pass it on to the parent.
        evenement->accept();
        if (evenement->isAutoRepeat() || !isEnabled())
            return;
        // For a menu button the first choice is prepared before the click that opens the menu.
        if (menu)
            SelectionnerPremierChoixMenuAOuvrir();
        click();
    }
    void contextMenuEvent(QContextMenuEvent* evenement) override
    {
        // The desktop follows the Menu key with a context menu request: the key has opened the menu already.
        if (property("MenuDeroulant").toBool() && evenement->reason() == QContextMenuEvent::Keyboard)
            evenement->accept();
        else
            QToolButton::contextMenuEvent(evenement);
    }
    // Raised, with the dotted outline, while it has the focus.
    void focusInEvent(QFocusEvent* evenement) override
    {
        // autoRaise is dropped while focused, so the button is drawn raised. focusOutEvent
        // restores it.
        setAutoRaise(false);
        QToolButton::focusInEvent(evenement);
    }
    void focusOutEvent(QFocusEvent* evenement) override
    {
        setAutoRaise(true);
        QToolButton::focusOutEvent(evenement);
    }
    void paintEvent(QPaintEvent* evenement) override
    {
        QToolButton::paintEvent(evenement);
        if (hasFocus()) {
            QPainter canvas(this);
            // The focus rectangle is inset 3 pixels on each side of the button.
            RectangleFocus(canvas, rect().adjusted(3, 3, -3, -3));
        }
    }
};

// The children in reading order: rows top to bottom (a child joins the row whose controls it overlaps
// vertically), each row left to right.
QList<QWidget*> EnfantsOrdonnes(const QWidget* parent)
{
    QList<QWidget*> enfants = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Child windows such as dialogs are not part of the layout and are dropped.
    enfants.removeIf([](const QWidget* w) { return w->isWindow(); });
    // stable_sort keeps the creation order of children that share the same top, and later the same
    // left.
    std::stable_sort(enfants.begin(), enfants.end(),
                     [](const QWidget* a, const QWidget* b) { return a->geometry().top() < b->geometry().top(); });
    QList<QWidget*> resultat;
    for (qsizetype debut = 0; debut < enfants.size();) {
        // The row ends at the shortest of its controls: a tall picture beside two rows of buttons does not
        // make them one row.
        int basRangee = enfants[debut]->geometry().bottom();
        qsizetype fin = debut + 1;
        while (fin < enfants.size() && enfants[fin]->geometry().top() < basRangee)
            basRangee = std::min(basRangee, enfants[fin++]->geometry().bottom());
        QList<QWidget*> rangee = enfants.mid(debut, fin - debut);
        std::stable_sort(rangee.begin(), rangee.end(), [](const QWidget* a, const QWidget* b) {
            return a->geometry().left() < b->geometry().left();
        });
        resultat += rangee;
        debut = fin;
    }
    return resultat;
}

bool ArretTabulation(const QWidget* w)
{
    // A widget whose focus goes to a proxy is not a stop. The TabFocus bit test also accepts the
    // stronger policies that include it.
    return !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A tab stop ends the descent: the parts of Qt's composite controls keep their own order.
void ArretsSelonEcran(const QWidget* parent, QList<QWidget*>& arrets)
{
    for (QWidget* enfant : EnfantsOrdonnes(parent)) {
        if (ArretTabulation(enfant))
            arrets.append(enfant);
        else if (!enfant->focusProxy())
            ArretsSelonEcran(enfant, arrets);
    }
}
void OrdonnerTabulation(QWidget* fenetre)
{
    QList<QWidget*> arrets;
    ArretsSelonEcran(fenetre, arrets);
    // Chains the stops pairwise in reading order, so the last stop is linked from the one before
    // it.
    for (qsizetype i = 1; i < arrets.size(); ++i)
        QWidget::setTabOrder(arrets[i - 1], arrets[i]);
}

class TTabulationALAffichage : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Show)
            OrdonnerTabulation(static_cast<QWidget*>(objet));
        // Returns false, so the Show event is still handled normally.
        return false;
    }
};
} // namespace

void PreparerFenetreParametres(QWidget* fenetre, const QString& nom, const QString& caption)
{
    fenetre->setObjectName(nom);
    fenetre->setWindowTitle(caption);
    fenetre->setFont(PoliceControles());
    DefinirCouleurControle(fenetre, CouleurFondParametres);
}

TFond* CreerBarreOutil(QWidget* parent, const QString& nom)
{
    auto* barre = new TFond(parent);
    barre->setObjectName(nom);
    // The bar is 29 pixels high and spans the parent's width when created. DefinirAlign keeps it
    // at the top.
    barre->resize(parent->width(), 29);
    barre->setColor(QColor(204, 228, 242));
    barre->setColorTo(QColor(126, 175, 235));
    barre->setColorDirection(fdTopToBottom);
    DefinirAlign(barre, alTop);
    return barre;
}

QToolButton* CreerBoutonRapide(QWidget* parent, const QString& nom, const QString& bulle, const QString& glyphe,
                               int gauche, const QString& caption)
{
    auto* bouton = new TBoutonRapide(parent);
    bouton->setObjectName(nom);
    bouton->setAutoRaise(true);
    bouton->setFocusPolicy(Qt::TabFocus);
    bouton->setIcon(QPixmap::fromImage(ImageRessource(glyphe)));
    bouton->setToolTip(bulle);
    // An icon-only button gets its tooltip as its accessible name.
    bouton->setAccessibleName(caption.isEmpty() ? bulle : caption);
    bouton->setAccessibleDescription(bulle);
    int largeur = 25;
    if (!caption.isEmpty()) {
        bouton->setText(caption);
        bouton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Example: a caption 40 pixels wide gives 16 + 4 + 40 + 12 = 72 pixels. Without a caption
        // the button is 25 square.
        largeur = 16 + 4 + QFontMetrics(PoliceControles()).horizontalAdvance(caption) + 12;
    }
    bouton->setGeometry(gauche, 2, largeur, 25);
    return bouton;
}

void DefinirMenuDeroulant(QToolButton* bouton)
{
    // Read by TBoutonRapide's key handling, so it has an effect only on buttons made by
    // CreerBoutonRapide.
    bouton->setProperty("MenuDeroulant", true);
}

void TabulationSelonEcran(QWidget* fenetre)
{
    // Centred and aligned panels take their places when the window is laid out for showing: the order is
    // set again then.
    static auto* aLAffichage = new TTabulationALAffichage(qApp);
    // Removing before installing leaves a single installation on the window, even when the
    // function is called again on it.
    fenetre->removeEventFilter(aLAffichage);
    fenetre->installEventFilter(aLAffichage);
    OrdonnerTabulation(fenetre);
}

void EnfantsSelonEcran(QWidget* fenetre)
{
    for (QWidget* enfant : EnfantsOrdonnes(fenetre)) {
        enfant->raise();
        // The same descent rule as for tab stops: the content of a tab stop or of a proxied widget
        // keeps its own order.
        if (!ArretTabulation(enfant) && !enfant->focusProxy())
            EnfantsSelonEcran(enfant);
    }
}

TFocusBtn* CreerBoutonFiche(QWidget* parent, const QString& nom, const QString& caption, const QString& glyphe,
                            int gauche)
{
    auto* bouton = new TFocusBtn(caption, parent);
    bouton->setObjectName(nom);
    bouton->setGeometry(gauche, 0, 73, 29);
    bouton->setGlyph(ImageRessource(glyphe));
    return bouton;
}

TBarreBoutons CreerBarreBoutons(QWidget* fenetre)
{
    TBarreBoutons barre;
    barre.Fond = new TFond(fenetre);
    barre.Fond->setObjectName(QStringLiteral("FondBouton"));
    // A bottom-aligned bar 37 pixels high, its inner panel centred. The panel holds Valider at 0
    // and Annuler at 76, each 73 wide.
    barre.Fond->resize(fenetre->width(), 37);
    barre.Fond->setAlignCenter(true);
    DefinirAlign(barre.Fond, alBottom);
    auto* boutons = new TFond(barre.Fond);
    boutons->setObjectName(QStringLiteral("FondBoutons"));
    boutons->setGeometry(0, 0, 149, 29);
    barre.Valider =
        CreerBoutonFiche(boutons, QStringLiteral("Valider"), QStringLiteral("Valider"), QStringLiteral("valider"), 0);
    barre.Annuler =
        CreerBoutonFiche(boutons, QStringLiteral("Annuler"), QStringLiteral("Annuler"), QStringLiteral("annuler"), 76);
    barre.Annuler->setModalResult(ResultatAnnuler);
    // Annuler closes with the cancel result and is also the cancel button of the window.
    barre.Annuler->setCancel(true);
    boutons->setAutoSize(true);
    return barre;
}

QLabel* CreerLibelle(QWidget* parent, const QString& nom, const QString& texte, int x, int y)
{
    auto* libelle = new QLabel(texte, parent);
    libelle->setObjectName(nom);
    libelle->move(x, y);
    libelle->adjustSize();
    return libelle;
}

TPersoEdit* CreerEdition(QWidget* parent, const QString& nom, const QRect& place, QLabel* libelle)
{
    auto* edition = new TPersoEdit(parent);
    edition->setObjectName(nom);
    edition->setGeometry(place);
    if (libelle) {
        // The buddy link makes the label's mnemonic give the focus to the edit.
        libelle->setBuddy(edition);
        edition->setAccessibleName(libelle->text());
    }
    return edition;
}

bool ValiderEditionTableau(TTableauSaisie* tableau)
{
    // Returns true when no cell is being edited or no editor widget is open. There is then nothing
    // to check.
    if (!tableau->EditorMode())
        return true;
    const QModelIndex courant = tableau->currentIndex();
    const QWidget* editeur = tableau->indexWidget(courant);
    if (!editeur)
        return true;
    const TModeleTableau* modele = tableau->Modele();
    // The editor's text is checked as the value of its cell. On refusal the editor stays open, and
    // false tells the caller to stop.
    if (!tableau->ValiderSaisieCellule(modele->ColonneIndex(courant), modele->LigneIndex(courant),
                                       TDelegueTableau::TexteEditeur(editeur)))
        return false;
    tableau->HideInplaceEdit();
    return true;
}

void DefinirColonnesTableau(TTableauSaisie* tableau, int nombre, const std::function<TColonneTableau(int)>& description)
{
    for (int c = 0; c < nombre; ++c) {
        // description is called once per column, in order. Row 0 receives each column's name.
        tableau->DefinirColonne(c, description(c));
        tableau->SetCells(c, 0, tableau->Colonne(c).Nom);
    }
}
