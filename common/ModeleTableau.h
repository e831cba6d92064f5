#pragma once

#include "Monnaie.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The cells of an entry grid, kept in the grid's own coordinates: a column and a row index that count
// the fixed columns, the fixed header rows, the hidden rows and the footer rows ("all rows"). The Qt
// side of the model only shows the data rows and the columns after the fixed one: the header row goes
// to the horizontal header, the fixed column to the vertical header and the footer row to the footer.

/// What a column holds: it decides how its cells read, sort, sum in the footer and export.
enum class TTypeColonne
{
    Texte,
    Montant, ///< ",0.00" amounts
    Reel,    ///< "0.00" floats
    Entier,  ///< ",0" whole numbers
    Coche,   ///< check texts (CheckTrue / CheckFalse)
    Date,    ///< "dd/mm/yyyy" texts, sorted day first as dates
};

/// Cell texts read as values: thousands separators of the regional settings removed, the regional
/// decimal separator; a text that is no such value reads 0.
Currency ValeurMontantCellule(const QString& texte);
long double ValeurReelCellule(const QString& texte);
qint32 ValeurEntierCellule(const QString& texte);

/// The in-place editor of a column.
enum class TEditeurCellule
{
    Aucun,         ///< read-only
    Normal,        ///< plain text
    Nombre,        ///< signed whole number
    NombrePositif, ///< digits only
    Reel,          ///< number with decimals
    ComboEdit,     ///< combo box with the column's list, free typing
    ComboListe,    ///< drop-down list of the column's list
    Date,          ///< date with a calendar
    Bouton,        ///< text with an ellipsis button
    NombreBouton,  ///< whole number with an ellipsis button
    CaseACocher,   ///< check cell: a click toggles CheckTrue / CheckFalse
};

/// The footer's computation for a column.
enum class TCalculPied
{
    Aucun,
    Somme,
    Moyenne,
    Compte,
    Minimum,
    Maximum,
};

/// One column's description.
struct TColonneTableau
{
    QString Nom;
    TTypeColonne Type = TTypeColonne::Texte;
    TEditeurCellule Editeur = TEditeurCellule::Normal;
    QStringList Liste; ///< items of the combo editors
    Qt::Alignment Alignement = Qt::AlignLeft | Qt::AlignVCenter;
    int Largeur = 64;
    bool Masquee = false;
    QColor Couleur; ///< background tint of the column's data cells; invalid: none
    TCalculPied CalculPied = TCalculPied::Aucun;
};

/// A text about to go into a cell (of a paste or a fill-down).
struct TTexteCellule
{
    int Col = 0;
    int Ligne = 0;
    QString Texte;
};

/// The look of one cell as painted; the grid's colour event may change it.
struct TAspectCellule
{
    QColor Fond;  ///< invalid: the view's own background
    QColor Texte; ///< invalid: the view's own text colour
    std::optional<QFont> Police;
    Qt::Alignment Alignement = Qt::AlignLeft | Qt::AlignVCenter;
};

/// What the model asks of its grid for the Qt side (colours, editability, hints, check clicks).
class TProprietesCellules
{
public:
    virtual ~TProprietesCellules() = default;
    virtual void AspectCellule(int col, int ligne, TAspectCellule& aspect) const = 0;
    virtual bool CelluleEditable(int col, int ligne) const = 0;
    virtual QString BulleCellule(int col, int ligne) const = 0;
    virtual bool CelluleCochee(int col, int ligne) const = 0;
    virtual void BasculerCoche(int col, int ligne) = 0;
    /// The picture of a column's title (the outline button of the first column), or nothing.
    virtual QVariant DecorationEntete(int col) const = 0;
};

/// The rows and cells of a grid, with per-row side data that follows its row.
class TModeleTableau : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TModeleTableau(QObject* parent = nullptr);

    /// Sets the whole shape: `nbColonnes` columns of which `colonnesFixes` (0 or 1) fixed, `nbLignes`
    /// rows of which `lignesFixes` (0 or 1) header rows at the top and `lignesPied` (0 or 1) footer rows
    /// at the bottom. Every cell is emptied and every object released.
    void DefinirStructure(int nbColonnes, int nbLignes, int lignesFixes, int colonnesFixes, int lignesPied);
    /// Changes the number of columns, keeping the cells of the columns that stay.
    void DefinirNbColonnes(int nbColonnes);

    int NbColonnes() const { return int(FColonnes.size()); }
    int NbLignes() const { return int(FLignes.size()); }
    int LignesFixes() const { return FLignesFixes; }
    int ColonnesFixes() const { return FColonnesFixes; }
    int LignesPied() const { return FLignesPied; }
    /// First and last data rows (the last is before the first when there is none).
    int PremiereLigne() const { return FLignesFixes; }
    int DerniereLigne() const { return NbLignes() - FLignesPied - 1; }
    bool EstLigneDonnees(int ligne) const { return ligne >= PremiereLigne() && ligne <= DerniereLigne(); }

    /// Raise EErreurIntervalle, in French, for an index outside the grid.
    void VerifierLigne(int ligne) const;
    void VerifierColonne(int col) const;
    void VerifierCellule(int col, int ligne) const;

    const TColonneTableau& Colonne(int col) const;
    /// Changes a column's description through `modification`, then tells the views.
    void ModifierColonne(int col, const std::function<void(TColonneTableau&)>& modification);

    const QString& Texte(int col, int ligne) const;
    void DefinirTexte(int col, int ligne, const QString& texte);
    /// Empties the texts of `nombre` rows from `ligne` on (their objects stay).
    void ViderTextes(int ligne, int nombre);

    /// The object of a cell, nullptr when it has none.
    std::any* Objet(int col, int ligne);
    void DefinirObjet(int col, int ligne, std::any objet);
    /// Releases the object of a cell; false when it had none.
    bool LibererObjet(int col, int ligne);
    /// Releases every object of a row; true when there was any.
    bool LibererObjetsLigne(int ligne);

    QColor CouleurLigne(int ligne) const;
    void DefinirCouleurLigne(int ligne, const QColor& couleur);
    QColor CouleurTexteLigne(int ligne) const;
    void DefinirCouleurTexteLigne(int ligne, const QColor& couleur);
    std::optional<QFont> PoliceLigne(int ligne) const;
    void DefinirPoliceLigne(int ligne, const std::optional<QFont>& police);

    /// Inserts `nombre` empty rows before `ligne`, from the first data row to just past the last one.
    void InsererLignes(int ligne, int nombre);
    /// Removes `nombre` data rows from `ligne` on, with their objects.
    void SupprimerLignes(int ligne, int nombre);
    /// Moves data row `de` to place `vers` (the rows between close up), with its objects.
    void DeplacerLigne(int de, int vers);
    /// Reorders the data rows, stably, by the column's values as its type reads them.
    void TrierLignes(int col, Qt::SortOrder ordre, const QString& cocheVraie);

    // Outline nodes: a node row heads itself and the `etendue` - 1 rows below it.
    void AjouterNoeud(int ligne, int etendue);
    void SupprimerNoeud(int ligne);
    void SupprimerNoeuds();
    bool EstNoeud(int ligne) const;
    int EtendueNoeud(int ligne) const;
    bool NoeudReplie(int ligne) const;
    void DefinirNoeudReplie(int ligne, bool replie);
    bool AvecNoeuds() const { return FNbNoeuds > 0; }
    /// The innermost node row whose span holds `ligne` (not the row itself), -1 when none.
    int LigneParent(int ligne) const;
    /// Number of nodes that hold the row (0 for a row outside every node).
    int NiveauLigne(int ligne) const;

    bool LigneMasquee(int ligne) const;
    void DefinirLigneMasquee(int ligne, bool masquee);
    /// A row shows when it is not hidden and no node above it is collapsed.
    bool LigneVisible(int ligne) const;
    /// LigneVisible of every row, in one pass.
    std::vector<bool> VisibilitesLignes() const;
    /// Some row is hidden or some node exists: the views must follow each row's visibility.
    bool AvecMasquage() const { return FNbNoeuds > 0 || FNbMasquees > 0; }

    void DefinirProprietes(TProprietesCellules* proprietes) { FProprietes = proprietes; }

    /// The grid's modified flag: its rows changed since the owner last took them.
    bool Modifie() const { return FModifie; }
    /// Sets the flag; setting it runs SurModification (the grid's modified event).
    void DefinirModifie(bool modifie);
    std::function<void()> SurModification;

    /// Model index of a cell of the Qt side (invalid for a fixed column, header or footer row).
    QModelIndex IndexCellule(int col, int ligne) const;
    int LigneIndex(const QModelIndex& index) const { return index.row() + FLignesFixes; }
    int ColonneIndex(const QModelIndex& index) const { return index.column() + FColonnesFixes; }

    // Qt side.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& valeur, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    /// What the footer shows for a Qt column.
    QVariant DonneesPied(int section, int role) const;

signals:
    /// The footer's texts or look changed.
    void PiedModifie();
    /// Rows were added, removed or moved, or nodes changed: the views refresh row visibility.
    void StructureLignesModifiee();

private:
    struct TLigne
    {
        QStringList Cellules;
        std::vector<std::pair<int, std::any>> Objets;
        QColor Couleur;
        QColor CouleurTexte;
        std::optional<QFont> Police;
        int EtendueNoeud = 0;
        bool Replie = false;
        bool Masquee = false;
    };

    TLigne NouvelleLigne() const;
    void SignalerLigne(int ligne);
    void SignalerCellule(int col, int ligne);
    QVariant DonneesCellule(int col, int ligne, int role) const;
    void AjusterNoeudsInsertion(int ligne, int nombre);
    void AjusterNoeudsSuppression(int ligne, int nombre);
    void Recompter();

    std::vector<TColonneTableau> FColonnes;
    QList<TLigne> FLignes;
    int FLignesFixes = 0;
    int FColonnesFixes = 0;
    int FLignesPied = 0;
    int FNbNoeuds = 0;
    int FNbMasquees = 0;
    TProprietesCellules* FProprietes = nullptr;
    bool FModifie = false;
};
