#pragma once

#include "Def.h"

#include <QDialog>

class QToolButton;
class TFocusBtn;
class TFond;
class TTableauSaisie;

/// The file's recurring lines: the user ticks those to put into the current month, and may clear,
/// shorten or reorder the stored list, which changes only when he agrees to store the changes. Each row
/// stays tied to its own stored line, so that the lines handed back are those of the rows ticked,
/// whatever was moved or deleted and whether or not it was stored.
class TFicheFraisRecurents : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheFraisRecurents(QWidget* parent = nullptr);

    TFond* BarreOutil = nullptr;
    QToolButton* ViderListe = nullptr;
    QToolButton* SupprimerLigne = nullptr;
    QToolButton* DeplacerLigneHaut = nullptr;
    QToolButton* DeplacerLigneBas = nullptr;
    /// Columns "Sél." (the only editable one), "Client", "Libellé", "Dépense"; one row per line.
    TTableauSaisie* TableauFraisRecurents = nullptr;
    TFond* FondBouton = nullptr;
    TFocusBtn* Ajouter = nullptr;
    TFocusBtn* Annuler = nullptr; ///< "Fermer"

    /// The stored list was changed in the window (since it was filled).
    bool FModifier = false;

    void ViderListeClick();
    void SupprimerLigneClick();
    void DeplacerLigneHautClick();
    void DeplacerLigneBasClick();
    /// Closes with the Yes result (6) once a row is ticked and the changes are settled.
    void AjouterClick();
    /// Closes with the cancel result (2) once the changes are settled.
    void AnnulerClick();

    /// Fills the grid from Infos.TabFraisRecurents, every box cleared.
    void AfficherListeFraisRecurents();
    /// The grid's list becomes the stored one, and the file is marked modified.
    void EnregistrerListeFraisRecurents();
    /// True when nothing changed, or once the user has chosen to store the changes (Yes) or to drop
    /// them (No); false at Cancel, the window staying open with its changes.
    bool ConfirmerModifications();
    /// The lines of the ticked rows, in row order.
    ArrayStructSaisieFrais LignesCochees() const;

public slots:
    /// The close box: the cancel result (2), without the question; the changes are dropped.
    void reject() override;

private:
    void Deplacer(int delta);
};

/// Shows the recurring lines (help context 1209). True when closed through "Ajouter": a copy of the line
/// of every ticked row has then been appended to `lignes`, in row order. False through "Fermer" or the
/// close box.
bool AfficherFraisRecurents(ArrayStructSaisieFrais& lignes);
