#pragma once

#include <QDate>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QWidget>

class TTableauSaisie;

/// Cell editor with an ellipsis button: a text edit and a "…" button that raises the grid's
/// ellipsis event for the cell (the travel detail of a distance, for instance).
class TEditeurBouton : public QWidget
{
    Q_OBJECT

public:
    TEditeurBouton(QWidget* parent, bool plat);
    QLineEdit* Edition() const { return FEdition; }
    QToolButton* Bouton() const { return FBouton; }

signals:
    void BoutonClique();

private:
    QLineEdit* FEdition;
    QToolButton* FBouton;
};

/// Cell editor of a date: the date typed as the user writes it ("12/04/2025", "5/3/26", "5/3",
/// "15022026"), read when the cell is posted against the date it started from, with a calendar to pick
/// from. It never moves from day to month on its own.
class TEditeurDate : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEditeurDate(QWidget* parent);
    /// Shows the text the editor starts from; its date (today when it is none) completes a date typed
    /// without its year or month.
    void Demarrer(const QString& texte);
    QDate Reference() const { return FReference; }
    /// The text as the cell keeps it: "dd/mm/yyyy" for a date, empty for nothing, the text itself for
    /// something that is no date (refused when posted).
    QString TexteCellule() const;
    /// Opens the calendar under the editor.
    void OuvrirCalendrier();
    /// Room for a date and the calendar's button.
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    QDate FReference;
};

/// Editors and painting of the entry grid's cells: the editor of each column's kind, check cells
/// drawn centred and toggled by a click or the space bar, and outline node buttons.
class TDelegueTableau : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TDelegueTableau(TTableauSaisie* grille);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editeur, const QModelIndex& index) const override;
    void setModelData(QWidget* editeur, QAbstractItemModel* modele, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editeur, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* evenement, QAbstractItemModel* modele, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    /// The text an editor holds now, as the cell would receive it.
    static QString TexteEditeur(const QWidget* editeur);
    /// A text editor left as it opened, without a key typed: posting it would change nothing, and an
    /// amount in another currency would be converted twice.
    static bool EditeurIntact(const QWidget* editeur);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    TTableauSaisie* FGrille;
};
