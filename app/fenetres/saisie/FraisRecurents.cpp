/*
 * A dialog that lists the recurring expenses of Infos.TabFraisRecurents in a grid. A tool bar
 * empties the list, deletes a row or moves one, and FModifier records each change. "Ajouter"
 * requires at least one checked row. Both "Ajouter" and "Fermer" then go through
 * ConfirmerModifications, which saves, discards or keeps the window open. AfficherFraisRecurents
 * appends the checked rows to the caller's array after an "Ajouter" close.
 */
#include "FraisRecurents.h"

#include "ElementsFenetres.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Outils.h"
#include "OutilsTableau.h"
#include "ReglesFraisRecurents.h"
#include "Ressources.h"

#include <QFontMetrics>
#include <QToolButton>

#include <algorithm>

namespace
{
// AfficherFraisRecurents returns true only for this result, so it must differ from
// ResultatAnnuler.
constexpr int ResultatOui = 6;
constexpr int ContexteAide = 1209;
/// The room a cell keeps around its text, on both sides together.
constexpr int MargesCellule = 12;
} // namespace

TFicheFraisRecurents::TFicheFraisRecurents(QWidget* parent) : QDialog(parent)
{
    PreparerFenetreParametres(this, QStringLiteral("FicheFraisRecurents"), QString::fromUtf16(u"Frais récurrents"));
    setSizeGripEnabled(true);
    resize(650, 330);
    setMinimumSize(400, 200);

    BarreOutil = CreerBarreOutil(this, QStringLiteral("BarreOutil"));
    // The buttons are 25 pixels wide. The 6-pixel gap between 52 and 58 sets the two move buttons
    // apart from the empty and delete buttons.
    ViderListe = CreerBoutonRapide(BarreOutil, QStringLiteral("ViderListe"), QStringLiteral("Vider le tableau"),
                                   QStringLiteral("vider"), 2);
    SupprimerLigne = CreerBoutonRapide(BarreOutil, QStringLiteral("SupprimerLigne"),
                                       QStringLiteral("Supprimer la ligne"), QStringLiteral("supprimer"), 27);
    DeplacerLigneHaut =
        CreerBoutonRapide(BarreOutil, QStringLiteral("DeplacerLigneHaut"),
                          QString::fromUtf16(u"Déplacer la ligne vers le haut"), QStringLiteral("monter"), 58);
    DeplacerLigneBas =
        CreerBoutonRapide(BarreOutil, QStringLiteral("DeplacerLigneBas"),
                          QString::fromUtf16(u"Déplacer la ligne vers le bas"), QStringLiteral("descendre"), 83);
    // Each click runs inside ExecuterProtege, like the bottom buttons further down.
    connect(ViderListe, &QToolButton::clicked, this, [this] { ExecuterProtege([this] { ViderListeClick(); }); });
    connect(SupprimerLigne, &QToolButton::clicked, this,
            [this] { ExecuterProtege([this] { SupprimerLigneClick(); }); });
    connect(DeplacerLigneHaut, &QToolButton::clicked, this,
            [this] { ExecuterProtege([this] { DeplacerLigneHautClick(); }); });
    connect(DeplacerLigneBas, &QToolButton::clicked, this,
            [this] { ExecuterProtege([this] { DeplacerLigneBasClick(); }); });

    const TBarreBoutons barre = CreerBarreBoutons(this);
    FondBouton = barre.Fond;
    Ajouter = barre.Valider;
    Ajouter->setObjectName(QStringLiteral("Ajouter"));
    Ajouter->setText(QStringLiteral("Ajouter"));
    Ajouter->setGlyph(ImageRessource(QStringLiteral("ajouter")));
    // "Fermer" settles the changes first, then closes the window itself.
    Annuler = barre.Annuler;
    Annuler->setText(QStringLiteral("Fermer"));
    Annuler->setGlyph(ImageRessource(QStringLiteral("fermer")));
    Annuler->setModalResult(0);
    connect(Ajouter, &TFocusBtn::OnClick, this, [this] { ExecuterProtege([this] { AjouterClick(); }); });
    connect(Annuler, &TFocusBtn::OnClick, this, [this] { ExecuterProtege([this] { AnnulerClick(); }); });

    auto* fondTableau = new TFond(this);
    fondTableau->setObjectName(QStringLiteral("FondTableau"));
    // Insets of 6 pixels on the left, top and right only; the button bar sits below the grid.
    for (auto encart : {&TFond::setAdjustLeft, &TFond::setAdjustTop, &TFond::setAdjustRight})
        (fondTableau->*encart)(6);
    DefinirAlign(fondTableau, alClient);
    TableauFraisRecurents = new TTableauSaisie(fondTableau);
    TableauFraisRecurents->setObjectName(QStringLiteral("TableauFraisRecurents"));
    TableauFraisRecurents->setAccessibleName(QString::fromUtf16(u"Frais récurrents"));
    // A list to choose from: none of the entry grid's row keys.
    TableauFraisRecurents->RaccourcisClavier = false;
    TableauFraisRecurents->TouchesPressePapiers = false;
    TableauFraisRecurents->DefinirStructure(NbColonnesFraisRecurents, 1, 1, 0, 0);
    DefinirColonnesTableau(TableauFraisRecurents, NbColonnesFraisRecurents, DescriptionColonneFraisRecurents);
    // ColRecurentCompte takes the width left over. With the horizontal scroll bar off, the grid
    // never scrolls sideways.
    TableauFraisRecurents->DefinirColonneEtiree(ColRecurentCompte);
    TableauFraisRecurents->DefinirHauteurLigneDefaut(19);
    TableauFraisRecurents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DefinirAlign(TableauFraisRecurents, alClient);
    TabulationSelonEcran(this);
    // The toolbar comes first in the tab order; the window opens in the grid.
    TableauFraisRecurents->setFocus();

    AfficherListeFraisRecurents();
}

void TFicheFraisRecurents::AfficherListeFraisRecurents()
{
    TMiseAJourTableau miseAJour(*TableauFraisRecurents);
    ::AfficherListeFraisRecurents(TableauFraisRecurents->Modele(), Infos.TabFraisRecurents);
    // Reset after the load, so filling the grid does not count as a change.
    FModifier = false;
    // "Dépense" shows its longest label whole: the stretching "Client" column gives the room.
    const QFontMetrics mesure = TableauFraisRecurents->fontMetrics();
    int largeur = DescriptionColonneFraisRecurents(ColRecurentDepense).Largeur;
    // The column never shrinks below its declared width. With a declared width of 80 and a longest
    // label of 120 pixels, it becomes 132.
    for (int r = TableauFraisRecurents->StartRow(); r <= TableauFraisRecurents->EndRow(); ++r)
        largeur =
            std::max(largeur, mesure.horizontalAdvance(LireCellule(TableauFraisRecurents, ColRecurentDepense, r)) +
                                  MargesCellule);
    TableauFraisRecurents->DefinirLargeurColonne(ColRecurentDepense, largeur);
}

void TFicheFraisRecurents::EnregistrerListeFraisRecurents()
{
    ::EnregistrerListeFraisRecurents(TableauFraisRecurents->Modele());
}

void TFicheFraisRecurents::ViderListeClick()
{
    if (AfficherQuestion(QString::fromUtf16(u"Etes-vous sûr de vouloir vider le tableau ?"), false) != IDYES)
        return;
    TMiseAJourTableau miseAJour(*TableauFraisRecurents);
    // Only the grid is emptied here; the stored list changes only if ConfirmerModifications saves.
    DefinirNbLignes(TableauFraisRecurents, 0, false);
    FModifier = true;
}

void TFicheFraisRecurents::SupprimerLigneClick()
{
    const int row = TableauFraisRecurents->GetRowEx();
    // A current row outside the data rows, or no current row at all, does nothing and asks
    // nothing.
    if (row < TableauFraisRecurents->StartRow() || row > TableauFraisRecurents->EndRow())
        return;
    if (AfficherQuestion(QString::fromUtf16(u"Etes-vous sûr de vouloir supprimer cette ligne ?"), false) != IDYES)
        return;
    TableauFraisRecurents->RemoveRows(row, 1);
    FModifier = true;
}

void TFicheFraisRecurents::Deplacer(int delta)
{
    // FModifier is set only when DeplacerLigneTableau reports that a row moved.
    if (DeplacerLigneTableau(TableauFraisRecurents, delta, false))
        FModifier = true;
}

void TFicheFraisRecurents::DeplacerLigneHautClick()
{
    Deplacer(-1);
}

void TFicheFraisRecurents::DeplacerLigneBasClick()
{
    Deplacer(1);
}

bool TFicheFraisRecurents::ConfirmerModifications()
{
    if (!FModifier)
        return true;
    // Yes saves the grid and lets the window close. No lets it close without saving. Any other
    // answer returns false and keeps the window open.
    switch (AfficherQuestion(QString::fromUtf16(u"Vous avez modifié la liste des frais récurrents.\r\n"
                                                u"Souhaitez-vous enregistrer ces modifications ?"),
                             true)) {
    case IDYES:
        EnregistrerListeFraisRecurents();
        return true;
    case IDNO:
        return true;
    default:
        return false;
    }
}

void TFicheFraisRecurents::AjouterClick()
{
    // This check comes before the save question, so nothing is asked when no row is checked.
    if (!ExisteFraisRecurentCoche(TableauFraisRecurents->Modele())) {
        AfficherAttention(QString::fromUtf16(u"Vous devez sélectionner au moins une ligne. Vérifiez !"));
        return;
    }
    if (ConfirmerModifications())
        done(ResultatOui);
}

void TFicheFraisRecurents::AnnulerClick()
{
    if (ConfirmerModifications())
        done(ResultatAnnuler);
}

ArrayStructSaisieFrais TFicheFraisRecurents::LignesCochees() const
{
    // Reads the checked rows from the grid as shown, whether or not its changes were saved.
    return LireFraisRecurentsCoches(TableauFraisRecurents->Modele());
}

void TFicheFraisRecurents::reject()
{
    // Escape and the close box end with ResultatAnnuler directly, without going through
    // ConfirmerModifications.
    done(ResultatAnnuler);
}

bool AfficherFraisRecurents(ArrayStructSaisieFrais& lignes)
{
    auto fiche = CreerFiche<TFicheFraisRecurents>(ContexteAide, true);
    if (fiche->exec() != ResultatOui)
        return false;
    // The checked rows are added after the lines the caller already holds.
    lignes.append(fiche->LignesCochees());
    return true;
}
