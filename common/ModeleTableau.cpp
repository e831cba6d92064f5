/*
 * Holds a grid's column descriptions and rows (cell texts, per-cell objects, row colours and font,
 * outline span, collapsed and hidden flags) in grid coordinates, and exposes only the data rows
 * and non-fixed columns through Qt's table model by shifting indices by the fixed row and column
 * counts. Public accessors check their indices and throw EErreurIntervalle before touching
 * anything. Each change is reported through the Qt signals, through PiedModifie for the footer
 * row, or through StructureLignesModifiee when rows or nodes change shape. Outline nodes are spans
 * stored on their head row: insertion, removal and moves resize the spans above before the row
 * list changes, and Recompter refreshes the node and hidden counters afterwards. Cell look, check
 * state and per-cell editability come from an optional TProprietesCellules.
 */
#include "ModeleTableau.h"

#include "CellulesModele.h"
#include "Erreurs.h"
#include "Nombres.h"
#include "ParametresRegionaux.h"

#include <QCollator>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <numeric>

// Thousands separators are stripped before conversion so that a grouped amount reads as one
// number; a default Currency is passed as the conversion's second argument.
Currency ValeurMontantCellule(const QString& texte)
{
    return ConvertirTexteEnMontant(SupprimerSeparateurMilliers(texte), Currency());
}

// A text that AnalyserReel rejects reads 0, with the regional decimal separator.
long double ValeurReelCellule(const QString& texte)
{
    long double valeur = 0;
    return AnalyserReel(texte, ParametresRegionaux().SeparateurDecimal, valeur) ? valeur : 0;
}

// Base 10 only; an unparsable text, or one beyond the qint32 range (toInt then reports failure),
// reads 0.
qint32 ValeurEntierCellule(const QString& texte)
{
    bool ok = false;
    const qint32 valeur = SupprimerSeparateurMilliers(texte).toInt(&ok, 10);
    return ok ? valeur : 0;
}

TModeleTableau::TModeleTableau(QObject* parent) : QAbstractTableModel(parent)
{
}

// Fixed rows, fixed columns and footer rows may each be 0 or 1, and the rows must at least hold
// the header and footer (1 header plus 1 footer needs nbLignes ≥ 2). Validation throws before
// beginResetModel, so a bad shape leaves the model as it was.
void TModeleTableau::DefinirStructure(int nbColonnes, int nbLignes, int lignesFixes, int colonnesFixes, int lignesPied)
{
    if (nbColonnes < 0 || lignesFixes < 0 || lignesFixes > 1 || colonnesFixes < 0 || colonnesFixes > 1 ||
        colonnesFixes > nbColonnes || lignesPied < 0 || lignesPied > 1 || nbLignes < lignesFixes + lignesPied)
        throw EErreurIntervalle(
            QStringLiteral("Structure de tableau invalide (%1 colonnes, %2 lignes).").arg(nbColonnes).arg(nbLignes));
    beginResetModel();
    // resize keeps the descriptions of the first columns and defaults any new ones; only the rows
    // are rebuilt.
    FColonnes.resize(size_t(nbColonnes));
    FLignesFixes = lignesFixes;
    FColonnesFixes = colonnesFixes;
    FLignesPied = lignesPied;
    FLignes.clear();
    for (int i = 0; i < nbLignes; ++i)
        FLignes.append(NouvelleLigne());
    // The fresh rows carry no node and no hidden flag, so this resets both counters to 0.
    Recompter();
    endResetModel();
    emit PiedModifie();
    emit StructureLignesModifiee();
}

// Only the lower bound is checked: the fixed column must remain.
void TModeleTableau::DefinirNbColonnes(int nbColonnes)
{
    if (nbColonnes < FColonnesFixes)
        throw EErreurIntervalle(QStringLiteral("Nombre de colonnes invalide (%1).").arg(nbColonnes));
    beginResetModel();
    FColonnes.resize(size_t(nbColonnes));
    for (TLigne& l : FLignes) {
        l.Cellules.resize(nbColonnes);
        // Objects of the dropped columns are erased so that no row keeps an object slot past the
        // last column.
        std::erase_if(l.Objets, [nbColonnes](const auto& o) { return o.first >= nbColonnes; });
    }
    endResetModel();
    emit PiedModifie();
}

// The row has one null text per column, no objects, invalid colours, no font and no node.
TModeleTableau::TLigne TModeleTableau::NouvelleLigne() const
{
    TLigne ligne;
    ligne.Cellules.resize(NbColonnes());
    return ligne;
}

void TModeleTableau::VerifierLigne(int ligne) const
{
    if (ligne < 0 || ligne >= NbLignes())
        throw EErreurIntervalle(
            QStringLiteral("Indice de ligne hors limites (%1 pour %2 lignes).").arg(ligne).arg(NbLignes()));
}

void TModeleTableau::VerifierColonne(int col) const
{
    if (col < 0 || col >= NbColonnes())
        throw EErreurIntervalle(
            QStringLiteral("Indice de colonne hors limites (%1 pour %2 colonnes).").arg(col).arg(NbColonnes()));
}

void TModeleTableau::VerifierCellule(int col, int ligne) const
{
    VerifierColonne(col);
    VerifierLigne(ligne);
}

const TColonneTableau& TModeleTableau::Colonne(int col) const
{
    VerifierColonne(col);
    return FColonnes[size_t(col)];
}

// A fixed column has no Qt column, so only the headers and footer are told of its change. Every
// horizontal header section is refreshed because the modification may touch any field.
void TModeleTableau::ModifierColonne(int col, const std::function<void(TColonneTableau&)>& modification)
{
    VerifierColonne(col);
    modification(FColonnes[size_t(col)]);
    if (col >= FColonnesFixes && rowCount() > 0)
        emit dataChanged(index(0, col - FColonnesFixes), index(rowCount() - 1, col - FColonnesFixes));
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
    emit PiedModifie();
}

// The reference points into the row's storage and is valid only until the rows change.
const QString& TModeleTableau::Texte(int col, int ligne) const
{
    VerifierCellule(col, ligne);
    return FLignes[ligne].Cellules[col];
}

// Reports a change according to where the cell lies. A header-row cell maps to a horizontal header
// section, while the corner cell of the fixed column reports nothing. A footer cell maps to the
// footer and a fixed-column cell to a vertical header section. Anything else is a data index: with
// one fixed row and column, cell (3, 5) becomes Qt index (row 4, column 2).
void TModeleTableau::SignalerCellule(int col, int ligne)
{
    if (ligne < FLignesFixes) {
        if (col >= FColonnesFixes)
            emit headerDataChanged(Qt::Horizontal, col - FColonnesFixes, col - FColonnesFixes);
    } else if (ligne > DerniereLigne()) {
        emit PiedModifie();
    } else if (col < FColonnesFixes) {
        emit headerDataChanged(Qt::Vertical, ligne - FLignesFixes, ligne - FLignesFixes);
    } else {
        const QModelIndex i = index(ligne - FLignesFixes, col - FColonnesFixes);
        emit dataChanged(i, i);
    }
}

void TModeleTableau::SignalerLigne(int ligne)
{
    // The header row and footer row are reported as one cell of the first non-fixed column, which
    // reaches their header section or the footer.
    if (!EstLigneDonnees(ligne)) {
        SignalerCellule(FColonnesFixes, ligne);
        return;
    }
    if (columnCount() > 0)
        emit dataChanged(index(ligne - FLignesFixes, 0), index(ligne - FLignesFixes, columnCount() - 1));
    if (FColonnesFixes > 0)
        emit headerDataChanged(Qt::Vertical, ligne - FLignesFixes, ligne - FLignesFixes);
}

void TModeleTableau::DefinirTexte(int col, int ligne, const QString& texte)
{
    VerifierCellule(col, ligne);
    QString& cellule = FLignes[ligne].Cellules[col];
    // QString's == treats null and empty as equal, so nullness is compared too: turning a null
    // text into an empty one still stores and signals.
    if (cellule == texte && cellule.isNull() == texte.isNull())
        return;
    cellule = texte;
    SignalerCellule(col, ligne);
}

// Both ends are checked before anything is cleared, so a range that overruns the grid changes
// nothing. Any row kind may be emptied, and clear() leaves null texts.
void TModeleTableau::ViderTextes(int ligne, int nombre)
{
    if (nombre <= 0)
        return;
    VerifierLigne(ligne);
    VerifierLigne(ligne + nombre - 1);
    for (int l = ligne; l < ligne + nombre; ++l) {
        for (QString& c : FLignes[l].Cellules)
            c.clear();
        SignalerLigne(l);
    }
}

std::any* TModeleTableau::Objet(int col, int ligne)
{
    VerifierCellule(col, ligne);
    for (auto& [c, objet] : FLignes[ligne].Objets)
        if (c == col)
            return objet.has_value() ? &objet : nullptr;
    return nullptr;
}

void TModeleTableau::DefinirObjet(int col, int ligne, std::any objet)
{
    VerifierCellule(col, ligne);
    auto& objets = FLignes[ligne].Objets;
    for (auto& [c, o] : objets)
        if (c == col) {
            // An existing slot is overwritten even with an empty value, and Objet then reports
            // nullptr for it. A new slot is only added for a non-empty value.
            o = std::move(objet);
            return;
        }
    if (objet.has_value())
        objets.emplace_back(col, std::move(objet));
}

bool TModeleTableau::LibererObjet(int col, int ligne)
{
    VerifierCellule(col, ligne);
    auto& objets = FLignes[ligne].Objets;
    for (auto it = objets.begin(); it != objets.end(); ++it)
        if (it->first == col) {
            // A slot left empty by DefinirObjet counts as having no object, though it is still
            // removed.
            const bool avait = it->second.has_value();
            objets.erase(it);
            return avait;
        }
    return false;
}

bool TModeleTableau::LibererObjetsLigne(int ligne)
{
    VerifierLigne(ligne);
    auto& objets = FLignes[ligne].Objets;
    const bool avait = std::any_of(objets.begin(), objets.end(), [](const auto& o) { return o.second.has_value(); });
    objets.clear();
    return avait;
}

QColor TModeleTableau::CouleurLigne(int ligne) const
{
    VerifierLigne(ligne);
    return FLignes[ligne].Couleur;
}

void TModeleTableau::DefinirCouleurLigne(int ligne, const QColor& couleur)
{
    VerifierLigne(ligne);
    FLignes[ligne].Couleur = couleur;
    // The row may be a header or footer row; SignalerLigne routes the change there.
    SignalerLigne(ligne);
}

QColor TModeleTableau::CouleurTexteLigne(int ligne) const
{
    VerifierLigne(ligne);
    return FLignes[ligne].CouleurTexte;
}

void TModeleTableau::DefinirCouleurTexteLigne(int ligne, const QColor& couleur)
{
    VerifierLigne(ligne);
    FLignes[ligne].CouleurTexte = couleur;
    SignalerLigne(ligne);
}

std::optional<QFont> TModeleTableau::PoliceLigne(int ligne) const
{
    VerifierLigne(ligne);
    return FLignes[ligne].Police;
}

void TModeleTableau::DefinirPoliceLigne(int ligne, const std::optional<QFont>& police)
{
    VerifierLigne(ligne);
    FLignes[ligne].Police = police;
    SignalerLigne(ligne);
}

void TModeleTableau::InsererLignes(int ligne, int nombre)
{
    // `ligne` may be one past the last data row, which appends before the footer. With 1 header,
    // 10 data rows and 1 footer, data rows are 1 to 10 and `ligne` may be 1 to 11.
    if (nombre < 0 || ligne < PremiereLigne() || ligne > DerniereLigne() + 1)
        throw EErreurIntervalle(
            QStringLiteral("Insertion de %1 lignes impossible à la ligne %2.").arg(nombre).arg(ligne));
    if (nombre == 0)
        return;
    beginInsertRows(QModelIndex(), ligne - FLignesFixes, ligne - FLignesFixes + nombre - 1);
    // Spans are adjusted before the list changes because the adjustment reads the rows at their
    // old places. New rows are neither nodes nor hidden, so the counters need no recount.
    AjusterNoeudsInsertion(ligne, nombre);
    // The same fresh row is copied `nombre` times.
    FLignes.insert(ligne, nombre, NouvelleLigne());
    endInsertRows();
    emit StructureLignesModifiee();
}

void TModeleTableau::SupprimerLignes(int ligne, int nombre)
{
    // The last removed row must still be a data row, so the header and footer can never be
    // removed.
    if (nombre < 0 || ligne < PremiereLigne() || ligne + nombre - 1 > DerniereLigne())
        throw EErreurIntervalle(
            QStringLiteral("Suppression de %1 lignes impossible à la ligne %2.").arg(nombre).arg(ligne));
    if (nombre == 0)
        return;
    beginRemoveRows(QModelIndex(), ligne - FLignesFixes, ligne - FLignesFixes + nombre - 1);
    // Spans above the range shrink first. Nodes that start inside the range go with their rows,
    // hence the recount afterwards.
    AjusterNoeudsSuppression(ligne, nombre);
    FLignes.remove(ligne, nombre);
    Recompter();
    endRemoveRows();
    emit StructureLignesModifiee();
}

void TModeleTableau::DeplacerLigne(int de, int vers)
{
    if (!EstLigneDonnees(de) || !EstLigneDonnees(vers))
        throw EErreurIntervalle(
            QStringLiteral("Déplacement impossible de la ligne %1 à la ligne %2.").arg(de).arg(vers));
    if (de == vers)
        return;
    // Qt counts the destination before the move: one further down when the row goes down.
    const int destination = (vers > de ? vers + 1 : vers) - FLignesFixes;
    beginMoveRows(QModelIndex(), de - FLignesFixes, de - FLignesFixes, QModelIndex(), destination);
    // Spans of the nodes around follow the move as a removal then an insertion would change them.
    AjusterNoeudsSuppression(de, 1);
    TLigne deplacee = FLignes.takeAt(de);
    // After takeAt, `vers` is an index into the shortened list, so inserting there leaves the row
    // at grid row `vers`.
    AjusterNoeudsInsertion(vers, 1);
    FLignes.insert(vers, std::move(deplacee));
    // The moved row keeps its own span, clipped to the data rows left below it. A span of 4 moved
    // to one row above the last data row becomes 2.
    FLignes[vers].EtendueNoeud = std::min(FLignes[vers].EtendueNoeud, DerniereLigne() - vers + 1);
    Recompter();
    endMoveRows();
    emit StructureLignesModifiee();
}

// Only the data rows are reordered; the header and footer stay in place. Row indices are sorted
// rather than rows, and FLignes is untouched until the order is known, so each comparison reads
// the original rows.
void TModeleTableau::TrierLignes(int col, Qt::SortOrder ordre, const QString& cocheVraie)
{
    VerifierColonne(col);
    const int debut = PremiereLigne();
    const int nombre = DerniereLigne() - debut + 1;
    if (nombre < 2)
        return;
    std::vector<int> ordreLignes(static_cast<size_t>(nombre));
    // Fills the vector with the original grid row numbers debut, debut + 1, and so on.
    std::iota(ordreLignes.begin(), ordreLignes.end(), debut);

    const TTypeColonne type = FColonnes[size_t(col)].Type;
    const auto texte = [&](int l) -> const QString& { return FLignes[l].Cellules[col]; };
    std::function<int(int, int)> comparer;
    switch (type) {
    case TTypeColonne::Montant:
        comparer = [&](int a, int b) {
            const Currency x = ValeurMontantCellule(texte(a)), y = ValeurMontantCellule(texte(b));
            return x < y ? -1 : (y < x ? 1 : 0);
        };
        break;
    case TTypeColonne::Reel:
        comparer = [&](int a, int b) {
            const long double x = ValeurReelCellule(texte(a)), y = ValeurReelCellule(texte(b));
            return x < y ? -1 : (y < x ? 1 : 0);
        };
        break;
    case TTypeColonne::Entier:
        comparer = [&](int a, int b) {
            const qint32 x = ValeurEntierCellule(texte(a)), y = ValeurEntierCellule(texte(b));
            return x < y ? -1 : (y < x ? 1 : 0);
        };
        break;
    case TTypeColonne::Coche:
        // A cell counts as checked only when its text equals `cocheVraie`. A checked row against
        // an unchecked one gives 1, so checked rows come last in ascending order.
        comparer = [&](int a, int b) { return int(texte(a) == cocheVraie) - int(texte(b) == cocheVraie); };
        break;
    case TTypeColonne::Date:
        comparer = [&](int a, int b) {
            // Line dates are "dd/mm/yyyy" whatever the regional settings; anything else sorts first.
            QDate x, y;
            if (!AnalyserDateCellule(texte(a), x))
                x = QDate();
            if (!AnalyserDateCellule(texte(b), y))
                y = QDate();
            return x < y ? -1 : (y < x ? 1 : 0);
        };
        break;
    case TTypeColonne::Texte: {
        // The shared pointer lets the comparison lambda keep the collator alive after this case
        // block ends. Case is ignored, so "abc" and "ABC" compare equal and keep their former
        // order.
        auto collation = std::make_shared<QCollator>(QLocale(QLocale::French, QLocale::France));
        collation->setCaseSensitivity(Qt::CaseInsensitive);
        comparer = [&, collation](int a, int b) { return collation->compare(texte(a), texte(b)); };
        break;
    }
    }
    // Descending order uses c > 0 rather than reversing the result, so equal rows keep their
    // former order in both directions.
    std::stable_sort(ordreLignes.begin(), ordreLignes.end(), [&](int a, int b) {
        const int c = comparer(a, b);
        return ordre == Qt::AscendingOrder ? c < 0 : c > 0;
    });

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<TLigne> triees;
    triees.reserve(nombre);
    // nouvellePlace maps an old data row, counted from debut, to its new grid row. Sorting rows
    // 1..3 into the order 3, 1, 2 gives nouvellePlace[2] = 1, [0] = 2 and [1] = 3.
    std::vector<int> nouvellePlace(static_cast<size_t>(nombre));
    for (int i = 0; i < nombre; ++i) {
        // Rows are moved out into a second list and written back afterwards; writing them in place
        // at once would overwrite rows not yet read.
        triees.append(std::move(FLignes[ordreLignes[size_t(i)]]));
        nouvellePlace[size_t(ordreLignes[size_t(i)] - debut)] = debut + i;
    }
    for (int i = 0; i < nombre; ++i)
        FLignes[debut + i] = std::move(triees[i]);
    const QModelIndexList anciens = persistentIndexList();
    QModelIndexList nouveaux;
    for (const QModelIndex& a : anciens) {
        const int ligne = LigneIndex(a);
        // Persistent indexes follow their row to its new place; an index outside the data rows is
        // left unchanged.
        nouveaux.append(EstLigneDonnees(ligne) ? index(nouvellePlace[size_t(ligne - debut)] - FLignesFixes, a.column())
                                               : a);
    }
    changePersistentIndexList(anciens, nouveaux);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit StructureLignesModifiee();
}

// Only setting the flag runs SurModification, and it runs on every call that sets it, even when
// the flag was already set.
void TModeleTableau::DefinirModifie(bool modifie)
{
    FModifie = modifie;
    if (modifie && SurModification)
        SurModification();
}

void TModeleTableau::AjusterNoeudsInsertion(int ligne, int nombre)
{
    // A node whose rows hold the place of the insertion (below its own row) grows with it.
    if (FNbNoeuds == 0)
        return;
    // Only nodes above the insertion point are examined; a node at `ligne` itself just shifts
    // down. Example: a node at 2 with span 4 covers rows 2..5. Inserting 3 rows at 5 gives it span
    // 7, while inserting at 6 leaves it at 4, so rows added right after a node fall outside it.
    for (int l = PremiereLigne(); l < ligne && l < NbLignes(); ++l) {
        TLigne& n = FLignes[l];
        if (n.EtendueNoeud > 0 && l + n.EtendueNoeud - 1 >= ligne)
            n.EtendueNoeud += nombre;
    }
}

void TModeleTableau::AjusterNoeudsSuppression(int ligne, int nombre)
{
    if (FNbNoeuds == 0)
        return;
    // Each node above the range loses as many rows as the range overlaps with its span. Example: a
    // node at 2 with span 6 (rows 2..7), with rows 5..8 removed, loses min(7, 8) - 5 + 1 = 3 rows
    // and keeps span 3.
    const int fin = ligne + nombre - 1;
    for (int l = PremiereLigne(); l < ligne; ++l) {
        TLigne& n = FLignes[l];
        if (n.EtendueNoeud <= 0)
            continue;
        const int derniere = l + n.EtendueNoeud - 1;
        if (derniere >= ligne)
            n.EtendueNoeud -= std::min(derniere, fin) - ligne + 1;
    }
}

// A full pass over the rows. The counters let AvecNoeuds, AvecMasquage and the early returns of
// the span adjustments and LigneParent skip work when no node or hidden row exists.
void TModeleTableau::Recompter()
{
    FNbNoeuds = 0;
    FNbMasquees = 0;
    for (const TLigne& l : std::as_const(FLignes)) {
        FNbNoeuds += l.EtendueNoeud > 0;
        FNbMasquees += l.Masquee;
    }
}

void TModeleTableau::AjouterNoeud(int ligne, int etendue)
{
    VerifierLigne(ligne);
    // The span must end within the data rows; span 1 makes a node that heads only itself. An
    // existing span on the row is replaced, and the node starts expanded.
    if (!EstLigneDonnees(ligne) || etendue < 1 || ligne + etendue - 1 > DerniereLigne())
        throw EErreurIntervalle(
            QStringLiteral("Noeud impossible à la ligne %1 sur %2 lignes.").arg(ligne).arg(etendue));
    FLignes[ligne].EtendueNoeud = etendue;
    FLignes[ligne].Replie = false;
    Recompter();
    SignalerLigne(ligne);
    emit StructureLignesModifiee();
}

// The rows under the node stay where they are and only lose this parent.
void TModeleTableau::SupprimerNoeud(int ligne)
{
    VerifierLigne(ligne);
    FLignes[ligne].EtendueNoeud = 0;
    FLignes[ligne].Replie = false;
    Recompter();
    SignalerLigne(ligne);
    emit StructureLignesModifiee();
}

void TModeleTableau::SupprimerNoeuds()
{
    for (TLigne& l : FLignes) {
        l.EtendueNoeud = 0;
        l.Replie = false;
    }
    Recompter();
    // Every cell is reported because each former node row's accessible description changes.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit StructureLignesModifiee();
}

bool TModeleTableau::EstNoeud(int ligne) const
{
    VerifierLigne(ligne);
    return FLignes[ligne].EtendueNoeud > 0;
}

int TModeleTableau::EtendueNoeud(int ligne) const
{
    VerifierLigne(ligne);
    return FLignes[ligne].EtendueNoeud;
}

bool TModeleTableau::NoeudReplie(int ligne) const
{
    VerifierLigne(ligne);
    return FLignes[ligne].EtendueNoeud > 0 && FLignes[ligne].Replie;
}

void TModeleTableau::DefinirNoeudReplie(int ligne, bool replie)
{
    VerifierLigne(ligne);
    TLigne& n = FLignes[ligne];
    // Rows that are not nodes are ignored, and an unchanged state emits nothing.
    if (n.EtendueNoeud <= 0 || n.Replie == replie)
        return;
    n.Replie = replie;
    SignalerLigne(ligne);
    emit StructureLignesModifiee();
}

int TModeleTableau::LigneParent(int ligne) const
{
    VerifierLigne(ligne);
    if (FNbNoeuds == 0)
        return -1;
    // Scans upward for the nearest node row whose span reaches `ligne`; this is the innermost when
    // spans nest. The cost grows with the row index.
    for (int l = ligne - 1; l >= PremiereLigne(); --l)
        if (FLignes[l].EtendueNoeud > 0 && l + FLignes[l].EtendueNoeud - 1 >= ligne)
            return l;
    return -1;
}

int TModeleTableau::NiveauLigne(int ligne) const
{
    int niveau = 0;
    // Counts the chain of parents: a row in a node at 4, itself inside a node at 1, is at level 2.
    for (int p = LigneParent(ligne); p >= 0; p = LigneParent(p))
        ++niveau;
    return niveau;
}

bool TModeleTableau::LigneMasquee(int ligne) const
{
    VerifierLigne(ligne);
    return FLignes[ligne].Masquee;
}

void TModeleTableau::DefinirLigneMasquee(int ligne, bool masquee)
{
    VerifierLigne(ligne);
    if (FLignes[ligne].Masquee == masquee)
        return;
    FLignes[ligne].Masquee = masquee;
    // The counter is kept up to date here directly, in place of a full recount.
    FNbMasquees += masquee ? 1 : -1;
    emit StructureLignesModifiee();
}

bool TModeleTableau::LigneVisible(int ligne) const
{
    VerifierLigne(ligne);
    if (FLignes[ligne].Masquee)
        return false;
    // Any collapsed ancestor hides the row, not only its direct parent.
    for (int p = LigneParent(ligne); p >= 0; p = LigneParent(p))
        if (FLignes[p].Replie)
            return false;
    return true;
}

std::vector<bool> TModeleTableau::VisibilitesLignes() const
{
    std::vector<bool> visibles(size_t(NbLignes()), true);
    // Rows up to this index lie in a collapsed node.
    int finReplie = -1;
    // Header and footer rows are covered too and show unless hidden. Only the first collapsed node
    // met sets finReplie; nodes inside its range change nothing. Example: a collapsed node at 2
    // with span 3 hides rows 3 and 4, while row 2 itself stays visible.
    for (int l = 0; l < NbLignes(); ++l) {
        const TLigne& ligne = FLignes[l];
        visibles[size_t(l)] = !ligne.Masquee && l > finReplie;
        if (l > finReplie && ligne.EtendueNoeud > 0 && ligne.Replie)
            finReplie = l + ligne.EtendueNoeud - 1;
    }
    return visibles;
}

QModelIndex TModeleTableau::IndexCellule(int col, int ligne) const
{
    // Returns an invalid index instead of throwing for fixed columns, header rows, footer rows and
    // out-of-range cells.
    if (!EstLigneDonnees(ligne) || col < FColonnesFixes || col >= NbColonnes())
        return QModelIndex();
    return index(ligne - FLignesFixes, col - FColonnesFixes);
}

int TModeleTableau::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so a valid parent has no rows. The max keeps the count at 0 when there
    // are no data rows.
    return parent.isValid() ? 0 : std::max(0, DerniereLigne() - PremiereLigne() + 1);
}

int TModeleTableau::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NbColonnes() - FColonnesFixes;
}

// Performs no index checks; it expects grid coordinates of a cell already validated by data.
QVariant TModeleTableau::DonneesCellule(int col, int ligne, int role) const
{
    const TColonneTableau& colonne = FColonnes[size_t(col)];
    const QString& texte = FLignes[ligne].Cellules[col];
    const bool coche = colonne.Editeur == TEditeurCellule::CaseACocher;
    switch (role) {
    case Qt::DisplayRole:
        // Check columns show no text, only the state given by the check role.
        return coche ? QVariant() : QVariant(texte);
    case Qt::EditRole:
        return texte;
    case Qt::CheckStateRole:
        if (!coche)
            return QVariant();
        // Without a TProprietesCellules, a check cell always reads unchecked.
        return (FProprietes ? FProprietes->CelluleCochee(col, ligne) : false) ? Qt::Checked : Qt::Unchecked;
    case Qt::AccessibleTextRole:
        if (coche)
            return (FProprietes && FProprietes->CelluleCochee(col, ligne)) ? QStringLiteral("Oui")
                                                                           : QStringLiteral("Non");
        return texte;
    case Qt::AccessibleDescriptionRole:
        if (FLignes[ligne].EtendueNoeud > 0)
            return FLignes[ligne].Replie ? QStringLiteral("replié") : QStringLiteral("déplié");
        return QVariant();
    case Qt::ToolTipRole:
        return FProprietes ? QVariant(FProprietes->BulleCellule(col, ligne)) : QVariant();
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole:
    case Qt::TextAlignmentRole: {
        // The column's alignment is the default, and AspectCellule may change any part of the
        // look. An invalid colour or a missing font returns an empty QVariant, so the view applies
        // its own.
        TAspectCellule aspect;
        aspect.Alignement = colonne.Alignement;
        if (FProprietes)
            FProprietes->AspectCellule(col, ligne, aspect);
        if (role == Qt::BackgroundRole)
            return aspect.Fond.isValid() ? QVariant(aspect.Fond) : QVariant();
        if (role == Qt::ForegroundRole)
            return aspect.Texte.isValid() ? QVariant(aspect.Texte) : QVariant();
        if (role == Qt::FontRole)
            return aspect.Police ? QVariant(*aspect.Police) : QVariant();
        return QVariant(aspect.Alignement);
    }
    default:
        return QVariant();
    }
}

QVariant TModeleTableau::data(const QModelIndex& index, int role) const
{
    // checkIndex rejects indexes that belong to another model or that have a parent, which covers
    // the checks DonneesCellule skips.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    return DonneesCellule(ColonneIndex(index), LigneIndex(index), role);
}

bool TModeleTableau::setData(const QModelIndex& index, const QVariant& valeur, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const int col = ColonneIndex(index);
    const int ligne = LigneIndex(index);
    if (role == Qt::CheckStateRole) {
        // Accessibility's toggle: the same path as a click.
        if (FColonnes[size_t(col)].Editeur != TEditeurCellule::CaseACocher || !FProprietes)
            return false;
        // The cell is toggled only when the requested state differs from the current one, and the
        // call succeeds either way.
        if ((valeur.toInt() == Qt::Checked) != FProprietes->CelluleCochee(col, ligne))
            FProprietes->BasculerCoche(col, ligne);
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    // DefinirTexte signals only when the text actually changes.
    DefinirTexte(col, ligne, valeur.toString());
    return true;
}

Qt::ItemFlags TModeleTableau::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int col = ColonneIndex(index);
    // A TProprietesCellules decides per cell when present; otherwise only a column whose editor is
    // Aucun is read-only.
    const bool editable = FProprietes ? FProprietes->CelluleEditable(col, LigneIndex(index))
                                      : FColonnes[size_t(col)].Editeur != TEditeurCellule::Aucun;
    if (editable) {
        // Check cells are made user-checkable rather than editable, so the view toggles them
        // instead of opening an editor.
        if (FColonnes[size_t(col)].Editeur == TEditeurCellule::CaseACocher)
            f |= Qt::ItemIsUserCheckable;
        else
            f |= Qt::ItemIsEditable;
    }
    return f;
}

QVariant TModeleTableau::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        const int col = section + FColonnesFixes;
        if (col < 0 || col >= NbColonnes())
            return QVariant();
        if (role == Qt::DisplayRole)
            return FLignesFixes > 0 ? QVariant(FLignes[0].Cellules[col]) : QVariant();
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignCenter);
        if (role == Qt::DecorationRole && FProprietes)
            return FProprietes->DecorationEntete(col);
        return QVariant();
    }
    const int ligne = section + FLignesFixes;
    if (!EstLigneDonnees(ligne))
        return QVariant();
    if (role == Qt::DisplayRole)
        return FColonnesFixes > 0 ? QVariant(FLignes[ligne].Cellules[0]) : QVariant(section + 1);
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    return QVariant();
}

// The footer is always the last grid row. Its alignment comes from the column and its font from
// the row's font.
QVariant TModeleTableau::DonneesPied(int section, int role) const
{
    const int col = section + FColonnesFixes;
    if (FLignesPied == 0 || col < 0 || col >= NbColonnes())
        return QVariant();
    const int ligne = NbLignes() - 1;
    switch (role) {
    case Qt::DisplayRole:
        return FLignes[ligne].Cellules[col];
    case Qt::TextAlignmentRole:
        return QVariant(FColonnes[size_t(col)].Alignement);
    case Qt::FontRole:
        return FLignes[ligne].Police ? QVariant(*FLignes[ligne].Police) : QVariant();
    default:
        return QVariant();
    }
}
