/*
 * Runs the modal account search. A search text and a field choice feed a read-only table of code,
 * name and town, filled from the open file's account list. The first show re-runs the filter, and
 * so does each change of text or field. Each run refills the table, enables "Sélectionner" only
 * when rows exist and makes the first row current. Choosing, by button or double click, closes
 * with the OK result. The caller then rebuilds the display text from the current row's cells and
 * looks up the address from it.
 */
#include "RechercheCompte.h"

#include "Def.h"
#include "DescriptionColonnes.h"
#include "ElementsFenetres.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Outils.h"
#include "OutilsTableau.h"
#include "PersoEdit.h"
#include "ReglesComptes.h"
#include "ReglesListes.h"

#include <QComboBox>
#include <QLabel>

namespace
{
// Column indexes of the result table. NbColonnesResultat sizes both the description array and the
// table's column count, so a new column goes before it.
enum ColonneResultat
{
    ColResultatCode,
    ColResultatNom,
    ColResultatVille,
    NbColonnesResultat,
};

// Read-only columns: code, name, town.
const TDescriptionColonne ColonnesResultat[NbColonnesResultat] = {
    {u"Code", 60, TTypeColonne::Texte, TEditeurCellule::Aucun, Qt::AlignLeft},
    {u"Nom", 178, TTypeColonne::Texte, TEditeurCellule::Aucun, Qt::AlignLeft},
    {u"Ville", 120, TTypeColonne::Texte, TEditeurCellule::Aucun, Qt::AlignLeft},
};
} // namespace

TFicheRechercheCompte::TFicheRechercheCompte(QWidget* parent) : QDialog(parent)
{
    PreparerFenetreParametres(this, QStringLiteral("FicheRechercheCompte"), QStringLiteral("Recherche d'un client"));
    setSizeGripEnabled(true);
    resize(392, 360);

    PanneauRecherche = new TFond(this);
    PanneauRecherche->setObjectName(QStringLiteral("PanneauRecherche"));
    // A height of 52 holds the label at y 8 and the edit at y 24, whose height of 21 ends it at
    // 45.
    PanneauRecherche->resize(width(), 52);
    DefinirAlign(PanneauRecherche, alTop);
    LabelLibelle = CreerLibelle(PanneauRecherche, QStringLiteral("LabelLibelle"), QString::fromUtf16(u"Libellé"), 8, 8);
    Libelle = CreerEdition(PanneauRecherche, QStringLiteral("Libelle"), QRect(8, 24, 230, 21), LabelLibelle);
    // What is searched for is never stored.
    Libelle->setTexteFichier(false);
    LabelListeChamp =
        CreerLibelle(PanneauRecherche, QStringLiteral("LabelListeChamp"), QStringLiteral("Recherche par"), 246, 8);
    ListeChamp = new QComboBox(PanneauRecherche);
    ListeChamp->setObjectName(QStringLiteral("ListeChamp"));
    ListeChamp->setGeometry(246, 24, 138, 21);
    ListeChamp->addItems({QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Ville")});
    // The combo's index is passed unchanged as the search field, so the order of these items is
    // the order of the field indexes.
    ListeChamp->setCurrentIndex(ChampRechercheNom);
    ListeChamp->setAccessibleName(LabelListeChamp->text());
    LabelListeChamp->setBuddy(ListeChamp);

    const TBarreBoutons barre = CreerBarreBoutons(this);
    FondBouton = barre.Fond;
    Selectionner = barre.Valider;
    Selectionner->setObjectName(QStringLiteral("Selectionner"));
    Selectionner->setText(QString::fromUtf16(u"Sélectionner"));
    Selectionner->setToolTip(QString::fromUtf16(u"Sélectionner le compte"));
    Selectionner->setAccessibleDescription(Selectionner->toolTip());
    Annuler = barre.Annuler;
    // The longer caption needs a wider button.
    Selectionner->resize(92, Selectionner->height());
    // Annuler is moved to 4 pixels right of the widened Selectionner; at its old place the two
    // buttons would overlap.
    Annuler->move(Selectionner->geometry().right() + 4, Annuler->y());
    connect(Selectionner, &TFocusBtn::OnClick, this, [this] { ExecuterProtege([this] { SelectionnerClick(); }); });

    Tableau = new TTableauSaisie(this);
    Tableau->setObjectName(QStringLiteral("Tableau"));
    Tableau->setAccessibleName(QStringLiteral("Comptes trouvés"));
    Tableau->RaccourcisClavier = false;
    Tableau->TouchesPressePapiers = false;
    // Sorting by header click is allowed because the chosen account is read back from the current
    // row's cells, not through an index into the list.
    Tableau->TriParClic = true;
    Tableau->DefinirStructure(NbColonnesResultat, 1, 1, 0, 0);
    DefinirColonnesTableau(Tableau, NbColonnesResultat, [](int c) { return DecrireColonne(ColonnesResultat[c]); });
    Tableau->DefinirColonneEtiree(ColResultatNom);
    Tableau->DefinirSelectionLigneEntiere(true);
    Tableau->setSelectionMode(QAbstractItemView::SingleSelection);
    DefinirAlign(Tableau, alClient);
    Tableau->OnDblClickCell = [this](int row, int col) { TableauDblClickCell(row, col); };
    TabulationSelonEcran(this);

    // Both a new text and a new field re-run the same filter.
    connect(Libelle, &QLineEdit::textChanged, this, [this] { ExecuterProtege([this] { LibelleChange(); }); });
    connect(ListeChamp, &QComboBox::currentIndexChanged, this,
            [this] { ExecuterProtege([this] { LibelleChange(); }); });
}

void TFicheRechercheCompte::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Every show re-runs the filter, not only the first.
    FormShow();
}

void TFicheRechercheCompte::FormShow()
{
    LibelleChange();
    Libelle->setFocus();
}

void TFicheRechercheCompte::LibelleChange()
{
    // Surrounding spaces are dropped, so " Dupont " searches the same as "Dupont".
    FiltrerComptes(Libelle->text().trimmed(), ListeChamp->currentIndex());
}

void TFicheRechercheCompte::FiltrerComptes(const QString& Texte, int Champ)
{
    // The found values are indexes into this array, which is read here and never written.
    const ArrayStructParamCompte& comptes = Infos.Comptes.TabListe;
    const QList<qsizetype> trouves = ::FiltrerComptes(comptes, Texte, Champ);
    {
        // The update guard has its own block, so it is gone before the button and the current row
        // are set.
        TMiseAJourTableau miseAJour(*Tableau);
        // The sort is cleared first, so the rows come in the order of the found indexes.
        Tableau->ReinitialiserTri();
        DefinirNbLignes(Tableau, int(trouves.size()), true);
        // One row is written per found index, starting at StartRow.
        int row = Tableau->StartRow();
        for (qsizetype i : trouves) {
            EcrireCellule(Tableau, ColResultatCode, row, comptes[i].Code);
            EcrireCellule(Tableau, ColResultatNom, row, comptes[i].Nom);
            EcrireCellule(Tableau, ColResultatVille, row, comptes[i].Ville);
            ++row;
        }
    }
    // With no match the button is disabled and no row is made current, so Enter or a double click
    // chooses nothing.
    Selectionner->setEnabled(!trouves.isEmpty());
    if (!trouves.isEmpty())
        Tableau->SetRowEx(Tableau->StartRow());
}

void TFicheRechercheCompte::TableauDblClickCell(int ARow, int)
{
    // A double click on a row that is not a data row, or while the button is disabled, does
    // nothing.
    if (Tableau->Modele()->EstLigneDonnees(ARow) && Selectionner->isEnabled())
        Selectionner->Click();
}

void TFicheRechercheCompte::SelectionnerClick()
{
    done(ResultatValider);
}

QString TFicheRechercheCompte::LibelleCompteChoisi() const
{
    const int row = Tableau->GetRowEx();
    if (!Tableau->Modele()->EstLigneDonnees(row))
        return QString();
    // Only the code and the name are filled, the two things the display text is built from.
    StructParamCompte compte;
    compte.Code = LireCellule(Tableau, ColResultatCode, row);
    compte.Nom = LireCellule(Tableau, ColResultatNom, row);
    return FormaterLibelleCompte(compte);
}

void TFicheRechercheCompte::reject()
{
    // Escape or closing the window gives the cancel result rather than QDialog's own rejected
    // value.
    done(ResultatAnnuler);
}

bool AfficherRechercheCompte(QString& Texte, QString& Adresse)
{
    auto fiche = CreerFiche<TFicheRechercheCompte>(ContexteAideRechercheCompte, true);
    // Setting the text fires textChanged, so the list is filtered even before the show filters it
    // again.
    fiche->Libelle->setText(Texte);
    // An OK result without a current data row still counts as no choice, and the caller's strings
    // stay untouched.
    if (fiche->exec() != ResultatValider || !fiche->Tableau->Modele()->EstLigneDonnees(fiche->Tableau->GetRowEx()))
        return false;
    Texte = fiche->LibelleCompteChoisi();
    // The address is looked up from the display text just built, not from the row.
    Adresse = LireAdresseCompte(Texte);
    return true;
}

bool ChoisirCompteRecherche(QString& Libelle)
{
    // The search opens with an empty text; the address found is thrown away, and Libelle changes
    // only on success.
    QString texte;
    QString adresse;
    if (!AfficherRechercheCompte(texte, adresse))
        return false;
    Libelle = texte;
    return true;
}
