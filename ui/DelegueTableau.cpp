#include "DelegueTableau.h"

#include "AccessibiliteControles.h"
#include "CellulesModele.h"
#include "ParametresRegionaux.h"
#include "SaisieFichier.h"
#include "TableauSaisie.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace
{
// Dynamic properties of an editor: the text it started from (or last posted), and whether that text
// is a proposal for an empty cell, still to be posted.
const char* const ProprieteTexteInitial = "TexteInitial";
const char* const ProprieteProposition = "Proposition";

QValidator* ValidateurNombre(TEditeurCellule editeur, QObject* parent)
{
    const QString blancs =
        QStringLiteral(" \\x{00A0}\\x{202F}") + QRegularExpression::escape(ParametresRegionaux().SeparateurMilliers);
    QString motif;
    switch (editeur) {
    case TEditeurCellule::NombrePositif:
        motif = QStringLiteral("[0-9%1]*").arg(blancs);
        break;
    case TEditeurCellule::Nombre:
    case TEditeurCellule::NombreBouton:
        motif = QStringLiteral("[-+]?[0-9%1]*").arg(blancs);
        break;
    case TEditeurCellule::Reel:
        motif = QStringLiteral("[-+]?[0-9%1.,]*").arg(blancs);
        break;
    default:
        return nullptr;
    }
    return new QRegularExpressionValidator(QRegularExpression(motif), parent);
}

QLineEdit* EditionTexte(QWidget* editeur)
{
    if (auto* e = qobject_cast<QLineEdit*>(editeur))
        return e;
    if (auto* b = qobject_cast<TEditeurBouton*>(editeur))
        return b->Edition();
    return nullptr;
}

// The small down arrow of a drop-down list, for the calendar's button.
QIcon IconeListe(const QColor& couleur)
{
    QPixmap image(12, 12);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(couleur);
    peintre.drawPolygon(QPolygonF{QPointF(2, 4), QPointF(10, 4), QPointF(6, 9)});
    return QIcon(image);
}

const QLineEdit* EditionTexte(const QWidget* editeur)
{
    return EditionTexte(const_cast<QWidget*>(editeur));
}
} // namespace

TEditeurDate::TEditeurDate(QWidget* parent) : QLineEdit(parent), FReference(QDate::currentDate())
{
    // No validator: a cell may hold an older text that is no date, which Enter must still leave as it is;
    // a typed text that is no date is refused when it is posted.
    setFrame(false);
    QAction* calendrier = addAction(IconeListe(palette().color(QPalette::Text)), QLineEdit::TrailingPosition);
    calendrier->setObjectName(QStringLiteral("Calendrier"));
    calendrier->setText(QStringLiteral("Calendrier"));
    calendrier->setToolTip(QStringLiteral("Choisir la date dans le calendrier (Alt+Bas)"));
    connect(calendrier, &QAction::triggered, this, &TEditeurDate::OuvrirCalendrier);
}

void TEditeurDate::Demarrer(const QString& texte)
{
    setText(texte);
    QDate date;
    FReference = AnalyserDateSaisie(texte, QDate::currentDate(), date) ? date : QDate::currentDate();
    setModified(false);
}

QString TEditeurDate::TexteCellule() const
{
    if (text().trimmed().isEmpty())
        return QString();
    QDate date;
    return AnalyserDateSaisie(text(), FReference, date) ? FormaterDateCellule(date) : text();
}

void TEditeurDate::OuvrirCalendrier()
{
    auto* calendrier = new QCalendarWidget(this);
    calendrier->setWindowFlags(Qt::Popup);
    calendrier->setAttribute(Qt::WA_DeleteOnClose);
    calendrier->setObjectName(QStringLiteral("Calendrier"));
    calendrier->setAccessibleName(QStringLiteral("Calendrier"));
    QDate date;
    calendrier->setSelectedDate(AnalyserDateSaisie(text(), FReference, date) ? date : FReference);
    const auto choisir = [this, calendrier](QDate choisie) {
        setText(FormaterDateCellule(choisie));
        setModified(true);
        calendrier->close();
        setFocus(Qt::PopupFocusReason);
    };
    connect(calendrier, &QCalendarWidget::clicked, this, choisir);
    connect(calendrier, &QCalendarWidget::activated, this, choisir);
    auto* fermer = new QAction(calendrier);
    fermer->setShortcut(Qt::Key_Escape);
    fermer->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    calendrier->addAction(fermer);
    connect(fermer, &QAction::triggered, calendrier, &QWidget::close);
    calendrier->adjustSize();
    calendrier->move(mapToGlobal(QPoint(0, height())));
    // A pop-up is left out of the accessibility tree: a screen reader finds it under the date.
    SignalerSurgissantOuvert(calendrier, this);
    calendrier->show();
    calendrier->setFocus(Qt::PopupFocusReason);
}

QSize TEditeurDate::sizeHint() const
{
    const QSize taille = QLineEdit::sizeHint();
    const int texte = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 "));
    return {texte + taille.height() + 8, taille.height()};
}

void TEditeurDate::keyPressEvent(QKeyEvent* evenement)
{
    // Alt+Down opens the calendar, as it opens a list; Down alone belongs to the grid.
    if (TTableauSaisie::ToucheOuverture(evenement)) {
        OuvrirCalendrier();
        evenement->accept();
        return;
    }
    QLineEdit::keyPressEvent(evenement);
}

TEditeurBouton::TEditeurBouton(QWidget* parent, bool plat) : QWidget(parent)
{
    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    FEdition = new QLineEdit(this);
    FEdition->setFrame(false);
    FBouton = new QToolButton(this);
    FBouton->setText(QStringLiteral("…"));
    FBouton->setAccessibleName(QStringLiteral("Détail"));
    FBouton->setAutoRaise(plat);
    FBouton->setFocusPolicy(Qt::NoFocus);
    FBouton->setCursor(Qt::ArrowCursor);
    rangee->addWidget(FEdition, 1);
    rangee->addWidget(FBouton);
    setFocusProxy(FEdition);
    connect(FBouton, &QToolButton::clicked, this, &TEditeurBouton::BoutonClique);
}

TDelegueTableau::TDelegueTableau(TTableauSaisie* grille) : QStyledItemDelegate(grille), FGrille(grille)
{
}

QWidget* TDelegueTableau::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const TModeleTableau* modele = FGrille->Modele();
    const int col = modele->ColonneIndex(index);
    const int ligne = modele->LigneIndex(index);
    const TColonneTableau& colonne = modele->Colonne(col);
    const bool plat = FGrille->EditeursPlats();
    QWidget* editeur = nullptr;
    switch (colonne.Editeur) {
    case TEditeurCellule::Aucun:
    case TEditeurCellule::CaseACocher:
        return nullptr;
    case TEditeurCellule::ComboEdit:
    case TEditeurCellule::ComboListe: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(colonne.Editeur == TEditeurCellule::ComboEdit);
        if (combo->isEditable())
            combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(colonne.Liste);
        combo->setFrame(!plat);
        combo->setMaxVisibleItems(16);
        editeur = combo;
        break;
    }
    case TEditeurCellule::Date:
        editeur = new TEditeurDate(parent);
        break;
    case TEditeurCellule::Bouton:
    case TEditeurCellule::NombreBouton: {
        auto* bouton = new TEditeurBouton(parent, plat);
        // The text, not the editor, has the keys and gets the platform's menu event.
        bouton->Edition()->installEventFilter(const_cast<TDelegueTableau*>(this));
        if (QValidator* v = ValidateurNombre(colonne.Editeur, bouton))
            bouton->Edition()->setValidator(v);
        connect(bouton, &TEditeurBouton::BoutonClique, FGrille,
                [grille = FGrille, bouton, col, ligne] { grille->ClicBoutonCellule(col, ligne, bouton->Edition()); });
        editeur = bouton;
        break;
    }
    default: {
        auto* edition = new QLineEdit(parent);
        edition->setFrame(false);
        if (QValidator* v = ValidateurNombre(colonne.Editeur, edition))
            edition->setValidator(v);
        editeur = edition;
        break;
    }
    }
    // A screen reader announces the editor by its column, as the header reads, not by its value.
    const QString titre = index.model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    editeur->setAccessibleName(titre);
    if (QLineEdit* e = EditionTexte(editeur))
        e->setAccessibleName(titre);
    if (auto* combo = qobject_cast<QComboBox*>(editeur)) {
        if (combo->lineEdit())
            combo->lineEdit()->setAccessibleName(titre);
        // The drop-down shows its labels whole, the closed list keeping the column's width.
        QAbstractItemView* vue = combo->view();
        const int largeur = vue->sizeHintForColumn(0) + 2 * vue->frameWidth() +
                            vue->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vue);
        vue->setMinimumWidth(largeur);
    }
    // A text that the file keeps as it is takes only the characters that the file holds.
    if (ColonneTexteFichier(colonne)) {
        auto* combo = qobject_cast<QComboBox*>(editeur);
        LimiterSaisieFichier(combo ? combo->lineEdit() : EditionTexte(editeur));
    }
    editeur->setAutoFillBackground(true);
    return editeur;
}

void TDelegueTableau::setEditorData(QWidget* editeur, const QModelIndex& index) const
{
    const TModeleTableau* modele = FGrille->Modele();
    const int col = modele->ColonneIndex(index);
    const int ligne = modele->LigneIndex(index);
    const QString texte = FGrille->TexteEdition(col, ligne);
    editeur->setProperty(ProprieteTexteInitial, texte);
    editeur->setProperty(ProprieteProposition, texte != FGrille->Cells(col, ligne));
    if (auto* date = qobject_cast<TEditeurDate*>(editeur)) {
        date->Demarrer(texte);
    } else if (QLineEdit* e = EditionTexte(editeur)) {
        e->setText(texte);
    } else if (auto* combo = qobject_cast<QComboBox*>(editeur)) {
        const int i = combo->findText(texte, Qt::MatchFixedString);
        combo->setCurrentIndex(i);
        if (combo->isEditable()) {
            combo->setEditText(texte);
            // Selected as Qt selects the text of the other editors: the key that opens it replaces the text.
            combo->lineEdit()->selectAll();
        }
    }
}

QString TDelegueTableau::TexteEditeur(const QWidget* editeur)
{
    const QString initial = editeur->property(ProprieteTexteInitial).toString();
    if (auto* date = qobject_cast<const TEditeurDate*>(editeur))
        return date->TexteCellule();
    if (auto* b = qobject_cast<const TEditeurBouton*>(editeur))
        return b->Edition()->text();
    if (auto* e = qobject_cast<const QLineEdit*>(editeur))
        return e->text();
    if (auto* combo = qobject_cast<const QComboBox*>(editeur)) {
        if (combo->isEditable())
            return combo->currentText();
        // A drop-down list where nothing was chosen leaves the cell as it was.
        return combo->currentIndex() < 0 ? initial : combo->currentText();
    }
    return initial;
}

bool TDelegueTableau::EditeurIntact(const QWidget* editeur)
{
    // A list's choice is posted whatever it is: choosing the same expense again has its own effects.
    const QLineEdit* e = EditionTexte(editeur);
    return e && !e->isModified() && e->text() == editeur->property(ProprieteTexteInitial).toString();
}

void TDelegueTableau::setModelData(QWidget* editeur, QAbstractItemModel*, const QModelIndex& index) const
{
    const TModeleTableau* modele = FGrille->Modele();
    // A proposal for an empty cell is posted even untouched; the cell's own text is not posted again.
    if (EditeurIntact(editeur) && !editeur->property(ProprieteProposition).toBool())
        return;
    if (!FGrille->ValiderSaisieCellule(modele->ColonneIndex(index), modele->LigneIndex(index), TexteEditeur(editeur)))
        return;
    // Posted: the same editor committed again before it closes posts nothing more.
    if (QLineEdit* e = EditionTexte(editeur)) {
        editeur->setProperty(ProprieteTexteInitial, e->text());
        editeur->setProperty(ProprieteProposition, false);
        e->setModified(false);
    }
}

void TDelegueTableau::updateEditorGeometry(QWidget* editeur, const QStyleOptionViewItem& option,
                                           const QModelIndex&) const
{
    QRect zone = option.rect;
    // A date and its calendar button need their width even in a narrow column.
    if (qobject_cast<TEditeurDate*>(editeur))
        zone.setWidth(std::max(zone.width(), editeur->sizeHint().width()));
    editeur->setGeometry(zone);
}

void TDelegueTableau::paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TModeleTableau* modele = FGrille->Modele();
    const int col = modele->ColonneIndex(index);
    const int ligne = modele->LigneIndex(index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();

    const bool noeud = index.column() == 0 && modele->EstNoeud(ligne);
    if (noeud) {
        const QRect bouton = FGrille->RectangleBoutonNoeud(opt.rect, ligne);
        opt.rect.setLeft(bouton.right() + 4);
        QStyledItemDelegate::paint(peintre, opt, index);
        // The part of the cell left of the text gets the cell's background too.
        QStyleOptionViewItem fond = option;
        initStyleOption(&fond, index);
        fond.rect.setRight(opt.rect.left() - 1);
        fond.text.clear();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &fond, peintre, fond.widget);
        FGrille->DessinerBoutonNoeud(peintre, bouton, modele->NoeudReplie(ligne));
        return;
    }
    if (modele->Colonne(col).Editeur == TEditeurCellule::CaseACocher) {
        // Background and focus as a cell, the box itself centred.
        QStyleOptionViewItem fond = opt;
        fond.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        fond.text.clear();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &fond, peintre, fond.widget);
        QStyleOptionViewItem caseOpt = opt;
        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
        caseOpt.rect = QRect(QPoint(0, 0), r.size());
        caseOpt.rect.moveCenter(opt.rect.center());
        caseOpt.state = caseOpt.state & ~QStyle::State_HasFocus;
        caseOpt.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            caseOpt.state &= ~QStyle::State_Enabled;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &caseOpt, peintre, opt.widget);
        return;
    }
    QStyledItemDelegate::paint(peintre, option, index);
}

bool TDelegueTableau::editorEvent(QEvent* evenement, QAbstractItemModel* modele, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    const TModeleTableau* m = FGrille->Modele();
    const int col = m->ColonneIndex(index);
    if (m->Colonne(col).Editeur != TEditeurCellule::CaseACocher)
        return QStyledItemDelegate::editorEvent(evenement, modele, option, index);
    const bool editable = index.flags() & Qt::ItemIsUserCheckable;
    switch (evenement->type()) {
    case QEvent::MouseButtonRelease: {
        auto* souris = static_cast<QMouseEvent*>(evenement);
        if (souris->button() != Qt::LeftButton || !option.rect.contains(souris->position().toPoint()))
            return false;
        break;
    }
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress: {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche != Qt::Key_Space && touche != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    if (editable)
        FGrille->BasculerCocheUtilisateur(col, m->LigneIndex(index));
    return true;
}

bool TDelegueTableau::eventFilter(QObject* objet, QEvent* evenement)
{
    // The menu bar and pop-up menus take the keys without leaving the cell: the editor stays open with
    // its text. A command chosen there commits it itself (a refused value is then said once, by that
    // command), and closing the menu gives the keys back to the editor.
    if (evenement->type() == QEvent::FocusOut) {
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(evenement)->reason();
        if (raison == Qt::MenuBarFocusReason || raison == Qt::PopupFocusReason)
            return false;
        // A window that goes away with a cell in edit (closed, or destroyed while shown) keeps nothing of it:
        // the grid and its owner may be half destroyed already.
        if (const auto* editeur = qobject_cast<const QWidget*>(objet); editeur && editeur->window()->isHidden())
            return false;
        // A press on the grid itself posts the editor there, before the press acts (once, whatever the
        // editor); the button that cancels the window posts nothing.
        const QWidget* nouveau = QApplication::focusWidget();
        if ((raison == Qt::MouseFocusReason && nouveau == FGrille) || FGrille->BoutonAnnulation(nouveau))
            return false;
    }
    // The Menu key in an editor opens the grid's menu for the cell, not the editor's own text menu
    // (cut, copy and paste have their keys); a right click still gets the text menu.
    const bool menuClavier = (evenement->type() == QEvent::ContextMenu &&
                              static_cast<QContextMenuEvent*>(evenement)->reason() == QContextMenuEvent::Keyboard) ||
                             (evenement->type() == QEvent::KeyPress &&
                              TTableauSaisie::ToucheMenuContextuel(static_cast<QKeyEvent*>(evenement)));
    if (menuClavier && FGrille->OnRightClickCell) {
        FGrille->OuvrirMenuCelluleClavier();
        evenement->accept();
        return true;
    }
    // The text of an editor with a button: Alt+Down and F4, which open a date's calendar and a list,
    // press the button as a click does; nothing else is watched there.
    if (auto* bouton = qobject_cast<TEditeurBouton*>(objet->parent())) {
        if (evenement->type() == QEvent::KeyPress &&
            TTableauSaisie::ToucheOuverture(static_cast<QKeyEvent*>(evenement))) {
            bouton->Bouton()->click();
            evenement->accept();
            return true;
        }
        return false;
    }
    // Ctrl+Tab in an editor goes on to the grid, which leaves itself; Tab alone moves to the next cell.
    if (evenement->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        if ((touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab) &&
            (touche->modifiers() & Qt::ControlModifier))
            return false;
    }
    return QStyledItemDelegate::eventFilter(objet, evenement);
}
