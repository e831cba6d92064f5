/*
 * Builds the accounts list dialog: a tool bar of row commands over an entry grid, and the bottom
 * bar. The constructor creates the buttons from a table, shapes the grid's columns and connects
 * its callbacks for default rows, cell tests, pasting, renumbering and the Down key. The grid is
 * filled each time the window is shown, from Infos.Comptes.TabListe, and then marked unmodified.
 * ValiderClick posts any open cell edit, and only when it is accepted writes every row back
 * through RecupererComptes and closes with ResultatValider.
 */
#include "ParamComptes.h"

#include "ElementsFenetres.h"
#include "ExecutionProtegee.h"
#include "ExportTableau.h"
#include "Fiches.h"
#include "Outils.h"
#include "OutilsTableau.h"
#include "ReglesComptes.h"

#include <QKeyEvent>
#include <QToolButton>

TFicheParamComptes::TFicheParamComptes(QWidget* parent) : QDialog(parent)
{
    PreparerFenetreParametres(this, QStringLiteral("FicheParamComptes"),
                              QStringLiteral("Liste des clients, fournisseurs, partenaires, ..."));
    setSizeGripEnabled(true);
    resize(884, 460);

    BarreOutil = CreerBarreOutil(this, QStringLiteral("BarreOutil"));
    const struct
    {
        QToolButton** Bouton;
        const char* Nom;
        const char16_t* Bulle;
        const char* Glyphe;
        const char16_t* Caption;
        void (TFicheParamComptes::*Clic)();
        int Espace; // gap before the button, where the bar separates groups of commands
    } boutons[] = {
        {&ViderTableau, "ViderTableau", u"Vider le tableau", "vider", u"", &TFicheParamComptes::ViderTableauClick, 2},
        {&AjouterLigne, "AjouterLigne", u"Ajouter une nouvelle ligne", "ajouter", u"Ajouter",
         &TFicheParamComptes::AjouterLigneClick, 6},
        {&InsererLigne, "InsererLigne", u"Insérer une nouvelle ligne", "inserer", u"",
         &TFicheParamComptes::InsererLigneClick, 0},
        {&SupprimerLigne, "SupprimerLigne", u"Supprimer la ligne", "supprimer", u"",
         &TFicheParamComptes::SupprimerLigneClick, 0},
        {&Couper, "Couper", u"Couper la sélection", "couper", u"", &TFicheParamComptes::CouperClick, 6},
        {&Copier, "Copier", u"Copier la sélection", "copier", u"", &TFicheParamComptes::CopierClick, 0},
        {&Coller, "Coller", u"Coller la sélection", "coller", u"", &TFicheParamComptes::CollerClick, 0},
        {&DeplacerLigneHaut, "DeplacerLigneHaut", u"Déplacer la ligne vers le haut", "monter", u"",
         &TFicheParamComptes::DeplacerLigneHautClick, 6},
        {&DeplacerLigneBas, "DeplacerLigneBas", u"Déplacer la ligne vers le bas", "descendre", u"",
         &TFicheParamComptes::DeplacerLigneBasClick, 0},
        {&ExporterSousExcel, "ExporterSousExcel", u"Exporter vers Excel", "tableur", u"",
         &TFicheParamComptes::ExporterSousExcelClick, 6},
    };
    // Buttons are laid left to right, each after the previous one's real width plus its own gap:
    // ViderTableau at 2, then AjouterLigne at 2 + 25 + 6 = 33; the captioned AjouterLigne, wider
    // than 25, pushes every later button along.
    int gauche = 0;
    for (const auto& b : boutons) {
        gauche += b.Espace;
        *b.Bouton = CreerBoutonRapide(BarreOutil, QLatin1String(b.Nom), QString::fromUtf16(b.Bulle),
                                      QLatin1String(b.Glyphe), gauche, QString::fromUtf16(b.Caption));
        gauche += (*b.Bouton)->width();
        // The member pointer is copied into the lambda because the table is local to the
        // constructor; each click then runs its handler through ExecuterProtege.
        connect(*b.Bouton, &QToolButton::clicked, this,
                [this, clic = b.Clic] { ExecuterProtege([&] { (this->*clic)(); }); });
    }

    const TBarreBoutons barre = CreerBarreBoutons(this);
    FondBouton = barre.Fond;
    Valider = barre.Valider;
    Annuler = barre.Annuler;
    connect(Valider, &TFocusBtn::OnClick, this, [this] { ExecuterProtege([this] { ValiderClick(); }); });

    // The grid is created after both bars, so with alClient it fills the room the top and bottom
    // bars leave.
    Tableau = new TTableauSaisie(this);
    Tableau->setObjectName(QStringLiteral("Tableau"));
    Tableau->setAccessibleName(QStringLiteral("Liste des comptes"));
    Tableau->DefinirStructure(NbColonnesComptes, 1, 1, 1, 0);
    DefinirColonnesTableau(Tableau, NbColonnesComptes, DescriptionColonneCompte);
    Tableau->DefinirColonneEtiree(ColNomCompte);
    Tableau->RaccourcisClavier = true;
    // A new or cleared row gets its default content from TableauAfficherLigneParDefaut.
    Tableau->OnAfficherLigneParDefaut = [this](TTableauSaisie* grille, int row) {
        TableauAfficherLigneParDefaut(grille, row);
    };
    Tableau->OnCellValidate = [this](int col, int row, QString& valeur, bool& valide) {
        TableauCellValidate(col, row, valeur, valide);
    };
    // A pasted text obeys the same test as a typed one.
    Tableau->OnPasteCell = [](int col, int, QString& valeur, bool& accepte) {
        accepte = ValiderCelluleCompte(col, valeur);
    };
    // Whenever the grid reports changed cells, the number column is rewritten so the numbers
    // follow the rows' current order.
    Tableau->OnCellsChanged = [this](const QRect&) { NumeroterColonne(Tableau, ColNumeroCompte); };
    // The handler's return value tells the grid whether the key was taken or should be handled as
    // usual.
    Tableau->OnKeyDown = [this](QKeyEvent* evenement) { return TableauKeyDown(evenement); };
    DefinirAlign(Tableau, alClient);
    // The grid takes the focus when the window shows (FormShow): a focus proxy on the window would send Tab
    // from the last control back into the grid instead of round to the toolbar.
    TabulationSelonEcran(this);
}

void TFicheParamComptes::FormShow()
{
    {
        // The update object lives only for the filling, so whatever it does when it ends happens
        // before the grid is marked unmodified.
        TMiseAJourTableau miseAJour(*Tableau);
        AfficherComptes(Tableau->Modele(), Infos.Comptes.TabListe);
    }
    // Filling from the file is not a user change, so the grid starts unmodified.
    Tableau->SetModified(false);
    Tableau->setFocus();
    // With no rows the cursor is left alone; otherwise it goes to the first data row, on the code
    // column.
    if (LireNbLignes(Tableau) > 0) {
        Tableau->SetRowEx(Tableau->StartRow());
        Tableau->SetCol(ColCodeCompte);
    }
}

void TFicheParamComptes::showEvent(QShowEvent* evenement)
{
    // Runs on every show, not only the first, so each show reloads the rows from Infos.Comptes.
    QDialog::showEvent(evenement);
    FormShow();
}

bool TFicheParamComptes::TableauKeyDown(QKeyEvent* evenement)
{
    // Only Shift, Control and Alt count, so keypad or other modifier bits do not stop the test.
    const Qt::KeyboardModifiers modificateurs =
        evenement->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Down is taken only with no modifier, on the last data row of a grid that has rows; in every
    // other case it returns false and the grid moves as usual.
    if (evenement->key() != Qt::Key_Down || modificateurs != Qt::NoModifier || LireNbLignes(Tableau) == 0 ||
        Tableau->GetRowEx() != Tableau->EndRow())
        return false;
    Tableau->AjouterNouvellesLignes(ColCodeCompte, true, 1);
    return true;
}

void TFicheParamComptes::ViderTableauClick()
{
    Tableau->ViderLignes(ColCodeCompte);
}

void TFicheParamComptes::AjouterLigneClick()
{
    Tableau->AjouterNouvellesLignes(ColCodeCompte, false, 1);
}

void TFicheParamComptes::InsererLigneClick()
{
    Tableau->InsererNouvellesLignes(ColCodeCompte, false, 1, false);
}

void TFicheParamComptes::SupprimerLigneClick()
{
    Tableau->SupprimerLignesSelection();
}

void TFicheParamComptes::CouperClick()
{
    Tableau->CouperSelection();
}

void TFicheParamComptes::CopierClick()
{
    Tableau->CopierSelection();
}

void TFicheParamComptes::CollerClick()
{
    Tableau->CollerSelection();
    // The number column is rewritten straight after the paste, so the row numbers match the rows
    // the paste brought in.
    NumeroterColonne(Tableau, ColNumeroCompte);
}

void TFicheParamComptes::DeplacerLigneHautClick()
{
    // -1 moves the current row one place up; DeplacerLigneBasClick passes 1 for one place down.
    Tableau->DeplacerLigneCourante(-1);
}

void TFicheParamComptes::DeplacerLigneBasClick()
{
    Tableau->DeplacerLigneCourante(1);
}

void TFicheParamComptes::ExporterSousExcelClick()
{
    ExporterTableauExcel(Tableau, QStringLiteral("Liste des comptes"), ColCodeCompte, 0);
}

void TFicheParamComptes::TableauAfficherLigneParDefaut(TTableauSaisie* Sender, int ARow)
{
    // A default-built StructParamCompte is what an empty row shows.
    AfficherLigneCompte(Sender->Modele(), ARow, StructParamCompte());
}

void TFicheParamComptes::TableauCellValidate(int ACol, int, QString& Value, bool& Valid)
{
    Valid = ValiderCelluleCompte(ACol, Value);
}

void TFicheParamComptes::ValiderClick()
{
    // When the open cell's text is refused, the dialog stays open with that text in the editor,
    // and no row is stored.
    if (!ValiderEditionTableau(Tableau))
        return;
    // Reached only after the open edit has been posted, so the rows read include the last typed
    // value.
    Infos.Comptes.TabListe = RecupererComptes(Tableau->Modele());
    done(ResultatValider);
}

void TFicheParamComptes::reject()
{
    done(ResultatAnnuler);
}

bool AfficherParamComptes()
{
    // The help context comes from the header constant, shared with other code that refers to this
    // window.
    auto fiche = CreerFiche<TFicheParamComptes>(ContexteAideParamComptes, true);
    return fiche->exec() == ResultatValider;
}
