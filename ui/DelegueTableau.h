#pragma once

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

private:
    TTableauSaisie* FGrille;
};
