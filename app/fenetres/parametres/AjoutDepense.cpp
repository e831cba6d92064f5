/*
 * Builds the dialog that adds a new expense type under an existing category of
 * Infos.Depenses.TabListe. FormCreate fills the combo with the category names, and FCategories
 * with their indices in TabListe, item for item. Choosing an item stores that index in FPtrDepense
 * and copies the category's account, VAT rate and VAT account into the edits as proposals.
 * ValiderClick checks the entries, builds the entry and inserts it. AfficherAjoutDepense passes
 * the label in and out.
 */
#include "AjoutDepense.h"

#include "Def.h"
#include "ElementsFenetres.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Outils.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "ReglesDepenses.h"
#include "ReglesListes.h"
#include "ValeursSaisie.h"

#include <QComboBox>
#include <QLabel>

TFicheAjoutDepense::TFicheAjoutDepense(QWidget* parent) : QDialog(parent)
{
    PreparerFenetreParametres(this, QStringLiteral("FicheAjoutDepense"), QString::fromUtf16(u"Nouvelle dépense"));
    setFixedSize(296, 246);

    LabelLibelle = CreerLibelle(this, QStringLiteral("LabelLibelle"), QString::fromUtf16(u"Dépense"), 8, 8);
    Libelle = CreerEdition(this, QStringLiteral("Libelle"), QRect(8, 24, 280, 21), LabelLibelle);
    LabelListeCategorie = CreerLibelle(this, QStringLiteral("LabelListeCategorie"),
                                       QString::fromUtf16(u"Catégorie de la dépense"), 8, 52);
    ListeCategorie = new QComboBox(this);
    ListeCategorie->setObjectName(QStringLiteral("ListeCategorie"));
    ListeCategorie->setGeometry(8, 68, 280, 21);
    ListeCategorie->setMaxVisibleItems(16);
    ListeCategorie->setAccessibleName(LabelListeCategorie->text());
    LabelListeCategorie->setBuddy(ListeCategorie);

    GroupeParametres = new TPersoGroupBox(this);
    GroupeParametres->setObjectName(QStringLiteral("GroupeParametres"));
    GroupeParametres->SetCaption(QStringLiteral("Paramètres"));
    GroupeParametres->setGeometry(8, 98, 280, 102);
    // The three edits of the parameters group: each entry gives the member to fill, the object
    // name, the label text and the top of the edit.
    const struct
    {
        TPersoEdit** Edition;
        const char* Nom;
        const char16_t* Libelle;
        int Haut;
    } champs[] = {
        {&Compte, "Compte", u"No de compte", 22},
        {&TxTVA, "TxTVA", u"Taux de TVA", 48},
        {&CompteTVA, "CompteTVA", u"Compte TVA", 74},
    };
    for (const auto& c : champs) {
        // Each label sits 4 pixels below the top of its edit. CreerEdition links the two, for the
        // mnemonic and the accessible name.
        QLabel* etiquette = CreerLibelle(GroupeParametres, QStringLiteral("Label") + QLatin1String(c.Nom),
                                         QString::fromUtf16(c.Libelle), 12, c.Haut + 4);
        *c.Edition = CreerEdition(GroupeParametres, QLatin1String(c.Nom), QRect(100, c.Haut, 166, 21), etiquette);
    }
    TxTVA->setCharCase(ccValue);
    TxTVA->setGenreValeur(gvMontant); // read as an amount, to its fourth decimal
    TxTVA->setFormatValue(QStringLiteral("0.00"));
    TxTVA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TxTVA->setText(QStringLiteral("0,00"));

    const TBarreBoutons barre = CreerBarreBoutons(this);
    FondBouton = barre.Fond;
    Valider = barre.Valider;
    Annuler = barre.Annuler;
    connect(Valider, &TFocusBtn::OnClick, this, [this] { ExecuterProtege([this] { ValiderClick(); }); });
    // activated fires only on a user choice, so the programmatic reset in FormCreate does not call
    // ListeCategorieClick.
    connect(ListeCategorie, &QComboBox::activated, this,
            [this] { ExecuterProtege([this] { ListeCategorieClick(); }); });

    FormCreate();
}

void TFicheAjoutDepense::FormCreate()
{
    QStringList categories;
    // Item i of `categories` names the TabListe entry at FCategories[i]. AfficherCategorie relies
    // on this pairing.
    ChargerListeCategories(categories, FCategories);
    ListeCategorie->clear();
    ListeCategorie->addItems(categories);
    // Nothing is chosen at first, and FPtrDepense matches with -1, so Valider refuses until a
    // category is picked.
    ListeCategorie->setCurrentIndex(-1);
    FPtrDepense = -1;
}

void TFicheAjoutDepense::FormShow()
{
    // This runs at every show, so the proposed label is put back each time the dialog appears.
    Libelle->setText(NomDepense);
    ListeCategorie->setFocus();
}

void TFicheAjoutDepense::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    FormShow();
}

void TFicheAjoutDepense::ListeCategorieClick()
{
    AfficherCategorie(ListeCategorie->currentIndex());
}

void TFicheAjoutDepense::AfficherCategorie(int index)
{
    // Ignores -1, which the combo reports when nothing is chosen, and any index past the list.
    if (index < 0 || index >= FCategories.size())
        return;
    FPtrDepense = FCategories[index];
    const StructParamDepense& categorie = Infos.Depenses.TabListe[FPtrDepense];
    EcrireSaisieChaine(Compte, categorie.NoCompte);
    EcrireSaisieTaux(TxTVA, categorie.TauxTVA);
    EcrireSaisieChaine(CompteTVA, categorie.NoCompteTVA);
}

void TFicheAjoutDepense::ValiderClick()
{
    NomDepense = LireSaisieChaine(Libelle);
    if (NomDepense.isEmpty()) {
        AfficherAttentionControle(Libelle, QString::fromUtf16(u"Vous devez indiquer un libellé. Vérifiez !"));
        return;
    }
    // The index is checked against TabListe itself, not only against -1.
    if (FPtrDepense < 0 || FPtrDepense >= Infos.Depenses.TabListe.size()) {
        AfficherAttentionControle(ListeCategorie, QString::fromUtf16(u"Vous devez indiquer une catégorie. Vérifiez !"));
        return;
    }
    // The totals match expenses without regard to case: a second spelling would count twice.
    if (ChercherIndiceDepense(NomDepense) >= 0) {
        AfficherAttentionControle(Libelle,
                                  QString::fromUtf16(u"Une catégorie ou une dépense possède déjà ce nom. Vérifiez !"));
        return;
    }
    StructParamDepense depense;
    depense.Niveau = 1;
    depense.Libelle = NomDepense;
    depense.NoCompte = LireSaisieChaine(Compte);
    // The rate as typed, to its fourth decimal.
    depense.TauxTVA = double(LireSaisieMontant(TxTVA).DixMilliemes()) / double(Currency::Echelle);
    depense.NoCompteTVA = LireSaisieChaine(CompteTVA);
    // The category index tells InsererDepenseCategorie where the entry goes. The list changes only
    // after all checks pass.
    InsererDepenseCategorie(Infos.Depenses.TabListe, FPtrDepense, depense);
    done(ResultatValider);
}

void TFicheAjoutDepense::reject()
{
    done(ResultatAnnuler);
}

bool AfficherAjoutDepense(QString& Libelle)
{
    auto fiche = CreerFiche<TFicheAjoutDepense>(ContexteAideAjoutDepense, true);
    fiche->NomDepense = Libelle;
    // On cancel, Libelle is left as the caller gave it.
    if (fiche->exec() != ResultatValider)
        return false;
    Libelle = fiche->NomDepense;
    return true;
}
