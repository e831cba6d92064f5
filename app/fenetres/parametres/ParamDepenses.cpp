/*
 * Builds the expenses dialog: a mileage-allowance group at the top, a tool bar, a tree grid of
 * categories with their expenses under them, a group of default account numbers, and the bottom
 * bar with an extra button that loads the default settings. The tool bar adds, deletes, folds and
 * exports rows, and its checkable Compte TVA button shows or hides the VAT account column.
 * AfficherDepenses puts a whole StructParamDepenses into the controls, the file's data from
 * FormCreate or the defaults from ChargerParDefautClick. ValiderClick posts the open edit, checks
 * the mileage label and duplicate names, then writes every control back to Infos.Depenses and
 * closes with ResultatValider.
 */
#include "ParamDepenses.h"

#include "DonneesDefaut.h"
#include "ElementsFenetres.h"
#include "ExecutionProtegee.h"
#include "ExportTableau.h"
#include "Fiches.h"
#include "Outils.h"
#include "OutilsTableau.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "ReglesDepenses.h"
#include "Ressources.h"
#include "ValeursSaisie.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace
{
// One message for duplicate names, shared by the cell test and by the whole-tree search in
// ValiderClick.
const QString MessageDoublon = QString::fromUtf16(u"Une catégorie ou une dépense possède déjà ce nom. Vérifiez !");

// A panel that holds one group box with a small margin, aligned in the window.
TPersoGroupBox* CreerGroupe(QWidget* fenetre, const QString& nom, const QString& caption, int hauteur, TAlign align)
{
    auto* panneau = new TFond(fenetre);
    panneau->setObjectName(QStringLiteral("Panneau") + nom);
    panneau->resize(fenetre->width(), hauteur);
    panneau->setAdjustLeft(4);
    panneau->setAdjustRight(4);
    panneau->setAdjustTop(2);
    panneau->setAdjustBottom(2);
    DefinirAlign(panneau, align);
    auto* groupe = new TPersoGroupBox(panneau);
    groupe->setObjectName(nom);
    groupe->SetCaption(caption);
    DefinirAlign(groupe, alClient);
    return groupe;
}

// A numeric edit (accounts) with its label above it or before it.
TPersoEdit* CreerCompte(QWidget* groupe, const QString& nom, const QString& libelle, QPoint position, int largeur,
                        bool libelleAuDessus)
{
    QLabel* etiquette = CreerLibelle(groupe, QStringLiteral("Label") + nom, libelle, position.x(), position.y());
    // Above: the edit starts 15 pixels under the label's point. Beside: it starts 6 pixels after
    // the label's end and 4 pixels higher, so a 60-pixel label at (236, 25) puts the edit at (302,
    // 21).
    const QPoint place = libelleAuDessus ? QPoint(position.x(), position.y() + 15)
                                         : QPoint(position.x() + etiquette->width() + 6, position.y() - 4);
    TPersoEdit* edition = CreerEdition(groupe, nom, QRect(place, QSize(largeur, 21)), etiquette);
    edition->setCharCase(ccNumeric);
    return edition;
}
} // namespace

TFicheParamDepenses::TFicheParamDepenses(QWidget* parent) : QDialog(parent)
{
    PreparerFenetreParametres(this, QStringLiteral("FicheParamDepenses"), QString::fromUtf16(u"Liste des dépenses"));
    setSizeGripEnabled(true);
    resize(408, 580);

    GroupeIK =
        CreerGroupe(this, QStringLiteral("GroupeIK"), QString::fromUtf16(u"Indemnités Kilométriques"), 56, alTop);
    QLabel* labelIK = CreerLibelle(GroupeIK, QStringLiteral("LabelLibelleIK"), QString::fromUtf16(u"Libellé"), 10, 25);
    // The edit is 4 pixels higher than its label at y 25, the same offset CreerCompte uses for a
    // label beside its edit.
    LibelleIK = CreerEdition(GroupeIK, QStringLiteral("LibelleIK"), QRect(52, 21, 170, 21), labelIK);
    NoCompteIK =
        CreerCompte(GroupeIK, QStringLiteral("NoCompteIK"), QStringLiteral("No Compte"), QPoint(236, 25), 96, false);

    BarreOutil = CreerBarreOutil(this, QStringLiteral("BarreOutil"));
    // Placed at y 60, below the 56-pixel IK panel that was aligned at the top first.
    BarreOutil->move(0, 60);
    ViderTableau = CreerBoutonRapide(BarreOutil, QStringLiteral("ViderTableau"), QStringLiteral("Vider la liste"),
                                     QStringLiteral("vider"), 2);
    // AjouterLigne starts at 33: ViderTableau ends at 2 + 25 = 27, leaving a 6-pixel gap.
    AjouterLigne =
        CreerBoutonRapide(BarreOutil, QStringLiteral("AjouterLigne"), QStringLiteral("Ajouter une nouvelle ligne"),
                          QStringLiteral("ajouter"), 33, QStringLiteral("Ajouter"));
    // This button opens PopupAjouter, where the user picks a category or an expense, instead of
    // adding a row itself.
    DefinirMenuDeroulant(AjouterLigne);
    // geometry().right() is the last pixel column, so +1 puts the next button against the previous
    // one and +7 leaves a 6-pixel gap between groups of commands; the real width of the captioned
    // buttons is taken into account this way.
    SupprimerLigne =
        CreerBoutonRapide(BarreOutil, QStringLiteral("SupprimerLigne"), QStringLiteral("Supprimer la ligne"),
                          QStringLiteral("supprimer"), AjouterLigne->geometry().right() + 1);
    ToutDeplier =
        CreerBoutonRapide(BarreOutil, QStringLiteral("ToutDeplier"), QString::fromUtf16(u"Déplier toutes les lignes"),
                          QStringLiteral("deplier"), SupprimerLigne->geometry().right() + 7);
    ToutReplier =
        CreerBoutonRapide(BarreOutil, QStringLiteral("ToutReplier"), QStringLiteral("Replier toutes les lignes"),
                          QStringLiteral("replier"), ToutDeplier->geometry().right() + 1);
    ExporterSousExcel = CreerBoutonRapide(BarreOutil, QStringLiteral("ExporterSousExcel"),
                                          QStringLiteral("Exporter la structure sous Excel"), QStringLiteral("tableur"),
                                          ToutReplier->geometry().right() + 7);
    AfficherCompteTVA = CreerBoutonRapide(BarreOutil, QStringLiteral("AfficherCompteTVA"),
                                          QStringLiteral("Afficher la colonne de paramétrage du compte de TVA"),
                                          QStringLiteral("compte-tva"), ExporterSousExcel->geometry().right() + 7,
                                          QStringLiteral("Compte TVA"));
    // Its checked state is what AfficherCompteTVAClick and AfficherDepenses read to show or hide
    // the VAT account column.
    AfficherCompteTVA->setCheckable(true);
    AfficherCompteTVA->setToolTip(QString::fromUtf16(u"Afficher la colonne de paramétrage du compte de TVA"));
    AfficherCompteTVA->setAccessibleDescription(AfficherCompteTVA->toolTip());

    PopupAjouter = new TSelectPopup(this);
    PopupAjouter->setObjectName(QStringLiteral("PopupAjouter"));
    PopAjouterCategorie = PopupAjouter->addAction(QString::fromUtf16(u"Catégorie"));
    PopAjouterCategorie->setObjectName(QStringLiteral("PopAjouterCategorie"));
    PopAjouterDepense = PopupAjouter->addAction(QString::fromUtf16(u"Dépense"));
    PopAjouterDepense->setObjectName(QStringLiteral("PopAjouterDepense"));

    const struct
    {
        QToolButton* Bouton;
        void (TFicheParamDepenses::*Clic)();
    } commandes[] = {
        {ViderTableau, &TFicheParamDepenses::ViderTableauClick},
        {AjouterLigne, &TFicheParamDepenses::AjouterLigneClick},
        {SupprimerLigne, &TFicheParamDepenses::SupprimerLigneClick},
        {ToutDeplier, &TFicheParamDepenses::ToutDeplierClick},
        {ToutReplier, &TFicheParamDepenses::ToutReplierClick},
        {ExporterSousExcel, &TFicheParamDepenses::ExporterSousExcelClick},
        {AfficherCompteTVA, &TFicheParamDepenses::AfficherCompteTVAClick},
    };
    // As in the accounts list, each member pointer is copied into its lambda because the table is
    // local, and every click goes through ExecuterProtege.
    for (const auto& c : commandes)
        connect(c.Bouton, &QToolButton::clicked, this,
                [this, clic = c.Clic] { ExecuterProtege([&] { (this->*clic)(); }); });
    connect(PopAjouterCategorie, &QAction::triggered, this,
            [this] { ExecuterProtege([this] { PopAjouterCategorieClick(); }); });
    connect(PopAjouterDepense, &QAction::triggered, this,
            [this] { ExecuterProtege([this] { PopAjouterDepenseClick(); }); });

    const TBarreBoutons barre = CreerBarreBoutons(this);
    FondBouton = barre.Fond;
    FondBouton->move(0, 560);
    Valider = barre.Valider;
    Annuler = barre.Annuler;
    // The extra button sits at the bar's left edge, 29 × 29, apart from the centred Valider and
    // Annuler.
    ChargerParDefaut = new TFocusBtn(FondBouton);
    ChargerParDefaut->setObjectName(QStringLiteral("ChargerParDefaut"));
    ChargerParDefaut->setGeometry(4, 4, 29, 29);
    ChargerParDefaut->setGlyph(ImageRessource(QStringLiteral("defaut")));
    ChargerParDefaut->setToolTip(QString::fromUtf16(u"Charger le paramétrage par défaut"));
    ChargerParDefaut->setAccessibleName(ChargerParDefaut->toolTip());
    connect(Valider, &TFocusBtn::OnClick, this, [this] { ExecuterProtege([this] { ValiderClick(); }); });
    connect(ChargerParDefaut, &TFocusBtn::OnClick, this,
            [this] { ExecuterProtege([this] { ChargerParDefautClick(); }); });

    GroupeComptes =
        CreerGroupe(this, QStringLiteral("GroupeComptes"), QStringLiteral("No Compte (Autres)"), 70, alBottom);
    GroupeComptes->parentWidget()->move(0, 480);
    NoCompteTVADef = CreerCompte(GroupeComptes, QStringLiteral("NoCompteTVADef"), QString::fromUtf16(u"TVA par défaut"),
                                 QPoint(10, 20), 118, true);
    NoCompteReglementCBPro = CreerCompte(GroupeComptes, QStringLiteral("NoCompteReglementCBPro"),
                                         QString::fromUtf16(u"Réglé par CB Pro."), QPoint(136, 20), 118, true);
    NoCompteSoldeARegler = CreerCompte(GroupeComptes, QStringLiteral("NoCompteSoldeARegler"),
                                       QString::fromUtf16(u"Solde à régler"), QPoint(262, 20), 118, true);

    Tableau = new TTableauSaisie(this);
    Tableau->setObjectName(QStringLiteral("Tableau"));
    Tableau->setAccessibleName(QString::fromUtf16(u"Liste des dépenses"));
    // The tree's own commands and keys only: none of the entry grid's row commands.
    Tableau->RaccourcisClavier = false;
    // A refused rate stays in edit without a word; a duplicate label has its own message.
    Tableau->AvertirSaisieRefusee = false;
    Tableau->DefinirStructure(NbColonnesDepenses, 1, 1, 0, 0);
    DefinirColonnesTableau(Tableau, NbColonnesDepenses, DescriptionColonneDepense);
    Tableau->DefinirColonneEtiree(ColLibelleDepense);
    // The VAT account column starts hidden, matching the toggle button, which starts unchecked.
    Tableau->DefinirColonneMasquee(ColCompteTVADepense, true);
    Tableau->CouleurNoeud = QColor(128, 0, 0);
    Tableau->IndentationNoeud = 18;
    Tableau->OnCellValidate = [this](int col, int row, QString& valeur, bool& valide) {
        TableauCellValidate(col, row, valeur, valide);
    };
    // A pasted text obeys the cell test, without its message.
    Tableau->OnPasteCell = [this](int col, int row, QString& valeur, bool& accepte) {
        // Only Acceptee lets a pasted value in: a duplicate is refused here without the message
        // that TableauCellValidate shows.
        accepte = ValiderCelluleDepense(Tableau->Modele(), col, row, valeur) == TValidationDepense::Acceptee;
    };
    Tableau->OnKeyDown = [this](QKeyEvent* evenement) { return TableauKeyDown(evenement); };
    DefinirAlign(Tableau, alClient);
    TabulationSelonEcran(this);

    // Called last, because AfficherDepenses writes into the edits and the grid and reads the
    // toggle button.
    FormCreate();
}

void TFicheParamDepenses::FormCreate()
{
    AfficherDepenses(Infos.Depenses);
}

void TFicheParamDepenses::AfficherDepenses(const StructParamDepenses& depenses)
{
    TTraitementEnCours traitement(false);
    EcrireSaisieChaine(LibelleIK, depenses.LibelleIK);
    EcrireSaisieChaine(NoCompteIK, depenses.NoCompteIK);
    {
        TMiseAJourTableau miseAJour(*Tableau);
        // Entries without a VAT account of their own show the open file's default one.
        AfficherArbreDepenses(Tableau->Modele(), depenses.TabListe, Infos.Depenses.NoCompteTVADef);
        // Set again after the tree is rebuilt, inside the same update, so loading the defaults
        // keeps the user's choice of showing the VAT column.
        Tableau->DefinirColonneMasquee(ColCompteTVADepense, !AfficherCompteTVA->isChecked());
    }
    EcrireSaisieChaine(NoCompteTVADef, depenses.NoCompteTVADef);
    EcrireSaisieChaine(NoCompteReglementCBPro, depenses.NoCompteReglementCBPro);
    EcrireSaisieChaine(NoCompteSoldeARegler, depenses.NoCompteSoldeARegler);
}

void TFicheParamDepenses::SelectionnerLigne(int row)
{
    // Rows that are not data rows, such as a negative result from the tree functions, leave the
    // cursor where it was.
    if (Tableau->Modele()->EstLigneDonnees(row))
        Tableau->SetRowEx(row);
}

void TFicheParamDepenses::ViderTableauClick()
{
    // Any answer other than Yes leaves the list as it is.
    if (AfficherQuestion(QString::fromUtf16(u"Etes-vous sûr de vouloir vider la liste ?"), true) != IDYES)
        return;
    // The cell editor is closed before the nodes are removed, so no edit stays open on a row that
    // no longer exists.
    Tableau->HideInplaceEdit();
    TMiseAJourTableau miseAJour(*Tableau);
    Tableau->Modele()->SupprimerNoeuds();
    // After the nodes are removed the grid itself is set to 0 rows.
    DefinirNbLignes(Tableau, 0, false);
}

void TFicheParamDepenses::AjouterLigneClick()
{
    PopupAjouter->SelectPopup(AjouterLigne);
}

void TFicheParamDepenses::PopAjouterCategorieClick()
{
    if (!ValiderEditionTableau(Tableau))
        return;
    // A new category gets the open file's default VAT account and is selected once added.
    SelectionnerLigne(AjouterCategorieArbre(Tableau->Modele(), Infos.Depenses.NoCompteTVADef));
}

void TFicheParamDepenses::PopAjouterDepenseClick()
{
    if (!ValiderEditionTableau(Tableau))
        return;
    // The new expense is placed from the current row; a negative result beeps and the selection
    // stays as it was.
    const int row = AjouterDepenseArbre(Tableau->Modele(), Tableau->GetRowEx());
    if (row < 0)
        QApplication::beep();
    else
        SelectionnerLigne(row);
}

void TFicheParamDepenses::SupprimerLigneClick()
{
    if (!ValiderEditionTableau(Tableau))
        return;
    const int row = Tableau->GetRowEx();
    // Nothing happens on a row that is not a data row, so Delete on a header row asks no question.
    if (!Tableau->Modele()->EstLigneDonnees(row))
        return;
    // Deleting a category also removes its expenses, so the question for a category says so.
    const QString question =
        EstLigneCategorie(Tableau->Modele(), row)
            ? QString::fromUtf16(
                  u"Etes-vous sûr de vouloir supprimer cette catégorie ainsi que les dépenses associées ?")
            : QString::fromUtf16(u"Etes-vous sûr de vouloir supprimer cette dépense ?");
    if (AfficherQuestion(question, true) != IDYES)
        return;
    // SupprimerLigneArbre gives the row to select next; SelectionnerLigne ignores it when it is
    // not a data row.
    SelectionnerLigne(SupprimerLigneArbre(Tableau->Modele(), row));
}

void TFicheParamDepenses::ToutDeplierClick()
{
    Tableau->ExpandAll();
}

void TFicheParamDepenses::ToutReplierClick()
{
    Tableau->ContractAll();
}

void TFicheParamDepenses::ExporterSousExcelClick()
{
    ExporterTableauExcel(Tableau, QString::fromUtf16(u"Liste des dépenses"), ColNoeudDepense, 0);
}

void TFicheParamDepenses::AfficherCompteTVAClick()
{
    Tableau->DefinirColonneMasquee(ColCompteTVADepense, !AfficherCompteTVA->isChecked());
}

bool TFicheParamDepenses::TableauKeyDown(QKeyEvent* evenement)
{
    const Qt::KeyboardModifiers modificateurs =
        evenement->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Keys with Shift, Control or Alt, and every key while a cell is being edited, are left to the
    // grid, so Delete inside the editor still deletes text.
    if (modificateurs != Qt::NoModifier || Tableau->EditorMode())
        return false;
    switch (evenement->key()) {
    // Insert adds an expense and Delete asks to remove the current row; both return true so the
    // grid does not handle the key as well.
    case Qt::Key_Insert:
        PopAjouterDepenseClick();
        return true;
    case Qt::Key_Delete:
        SupprimerLigneClick();
        return true;
    default:
        return false;
    }
}

void TFicheParamDepenses::TableauCellValidate(int ACol, int ARow, QString& Value, bool& Valid)
{
    const TValidationDepense validation = ValiderCelluleDepense(Tableau->Modele(), ACol, ARow, Value);
    Valid = validation == TValidationDepense::Acceptee;
    // Only a duplicate name warns, with the shared message; other refusals stay silent because
    // AvertirSaisieRefusee is off.
    if (validation == TValidationDepense::Doublon)
        AfficherAttention(MessageDoublon);
}

void TFicheParamDepenses::ValiderClick()
{
    if (!ValiderEditionTableau(Tableau))
        return;
    // The mileage label is required: an empty one stops validation and points the warning at that
    // edit.
    if (LireSaisieChaine(LibelleIK).isEmpty()) {
        AfficherAttentionControle(LibelleIK, QString::fromUtf16(u"Vous devez indiquer un libellé. Vérifiez !"));
        return;
    }
    TModeleTableau* modele = Tableau->Modele();
    // A duplicate anywhere in the tree stops validation: its category is expanded, the row
    // selected on the label column, and the warning pointed at the grid.
    if (const int doublon = ChercherDoublonArbre(modele); doublon >= 0) {
        if (const int categorie = modele->LigneParent(doublon); categorie >= 0)
            Tableau->ExpandNode(categorie);
        Tableau->SetRowEx(doublon);
        Tableau->SetCol(ColLibelleDepense);
        AfficherAttentionControle(Tableau, MessageDoublon);
        return;
    }
    StructParamDepenses& depenses = Infos.Depenses;
    depenses.LibelleIK = LireSaisieChaine(LibelleIK);
    depenses.NoCompteIK = LireSaisieChaine(NoCompteIK);
    // The whole tree is expanded before RecupererArbreDepenses reads the model.
    Tableau->ExpandAll();
    depenses.TabListe = RecupererArbreDepenses(modele);
    // The tree was read first; its rows were shown with the file's previous default VAT account
    // filled in where an entry had none.
    depenses.NoCompteTVADef = LireSaisieChaine(NoCompteTVADef);
    depenses.NoCompteReglementCBPro = LireSaisieChaine(NoCompteReglementCBPro);
    depenses.NoCompteSoldeARegler = LireSaisieChaine(NoCompteSoldeARegler);
    done(ResultatValider);
}

void TFicheParamDepenses::ChargerParDefautClick()
{
    if (AfficherQuestion(QString::fromUtf16(u"Etes-vous sûr de vouloir charger le paramétrage par défaut ?"), true) !=
        IDYES)
        return;
    Tableau->HideInplaceEdit();
    // The defaults go into a fresh structure and only into the controls; Infos.Depenses is
    // unchanged until Valider, and entries without a VAT account still show the open file's
    // default account.
    StructParamDepenses defaut;
    ChargerDepensesParDefaut(defaut);
    AfficherDepenses(defaut);
}

void TFicheParamDepenses::reject()
{
    done(ResultatAnnuler);
}

bool AfficherParamDepenses()
{
    // True only when ValiderClick ended the dialog with ResultatValider; Escape, the close box and
    // Annuler give false.
    auto fiche = CreerFiche<TFicheParamDepenses>(ContexteAideParamDepenses, true);
    return fiche->exec() == ResultatValider;
}
