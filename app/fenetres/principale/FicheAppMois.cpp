// The months of the entry page: the month menu, moving through the months, adding, renaming and
// deleting a month, the month's lock, and the recurring lines.

#include "FicheApp.h"

#include "CouleursSysteme.h"
#include "DefGlobal.h"
#include "DonneesDefaut.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Messages.h"
#include "OutilsTableau.h"
#include "PersoEdit.h"
#include "ReglesListes.h"
#include "ReglesVerrous.h"
#include "SelectPopup.h"
#include "TableauSaisie.h"
#include "ValeursSaisie.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

namespace
{
/// Year text and month on two digits: months sort by it, year first.
QString CleMois(SmallInt mois, const QString& annee)
{
    return annee + QStringLiteral("%1").arg(mois, 2, 10, QLatin1Char('0'));
}

/// The number of the actions of the month menu that are its commands (three and a separator).
constexpr int NbCommandesMenuMois = 4;
} // namespace

// ---- Moving through the months ------------------------------------------------------------------------

void TFicheApp::MontrerMois(int Index)
{
    // Callers ran TerminerSaisieMois: the editor is closed, so no commit of it reaches the month shown now.
    Infos.NoteEnCours = SmallInt(Index);
    AfficherSaisieMoisEncours();
    // The month shown is stored in the file.
    DefinirModification(true);
}

bool TFicheApp::AfficherSaisieMoisPrecedent()
{
    if (!SaisieAffichee() || !TerminerSaisieMois())
        return false;
    if (Infos.NoteEnCours <= 0) {
        QApplication::beep();
        return false;
    }
    MontrerMois(Infos.NoteEnCours - 1);
    return true;
}

bool TFicheApp::AfficherSaisieMoisSuivant()
{
    if (!SaisieAffichee() || !TerminerSaisieMois())
        return false;
    if (Infos.NoteEnCours >= Infos.TabVornelle.size() - 1) {
        QApplication::beep();
        return false;
    }
    MontrerMois(Infos.NoteEnCours + 1);
    return true;
}

// ---- The month menu -------------------------------------------------------------------------------------

void TFicheApp::MoisEnCoursClick()
{
    if (SaisieAffichee())
        PopupMoisPeriode->SelectPopup(MoisEnCours);
}

void TFicheApp::PopupMoisPeriodePopup()
{
    const QList<QAction*> actions = PopupMoisPeriode->actions();
    for (qsizetype i = NbCommandesMenuMois; i < actions.size(); ++i) {
        PopupMoisPeriode->removeAction(actions[i]);
        if (QMenu* sousMenu = actions[i]->menu())
            sousMenu->deleteLater();
        else
            actions[i]->deleteLater();
    }
    QMenu* annee = nullptr;
    for (qsizetype i = 0; i < Infos.TabVornelle.size(); ++i) {
        const StructVornelle& mois = Infos.TabVornelle[i];
        if (!annee || Infos.TabVornelle[i - 1].AnneeSaisie != mois.AnneeSaisie) {
            annee = PopupMoisPeriode->addMenu(TexteMenu(QStringLiteral("Année ") + mois.AnneeSaisie));
            annee->setObjectName(QStringLiteral("popAnnee%1").arg(i));
        }
        QAction* item = annee->addAction(TexteMenu(LireLibelleMois(i)));
        item->setCheckable(true);
        item->setChecked(mois.VerrouSaisie);
        EcrireTag(item, int(i));
        ConnecterProtege(item, &QAction::triggered, this, [this, item] { popMoisPeriodeClick(LireTag(item)); });
    }
}

void TFicheApp::popMoisPeriodeClick(int Index)
{
    if (!SaisieAffichee() || !TerminerSaisieMois())
        return;
    if (Index == Infos.NoteEnCours || Index < 0 || Index >= Infos.TabVornelle.size())
        return;
    MontrerMois(Index);
}

// ---- Add, rename, delete --------------------------------------------------------------------------------

void TFicheApp::popAjouterMoisClick()
{
    if (!SaisieAffichee() || !DialogueMois)
        return;
    // The grid's rows go to the month they belong to before any month moves.
    if (!TerminerSaisieMois())
        return;
    SmallInt mois = SmallInt(MoisCourant - 1);
    QString annee = QString::number(AnneeCourante);
    if (!DialogueMois(QStringLiteral("Ajouter un nouveau mois"), mois, annee))
        return;
    const QString cle = CleMois(mois, annee);
    qsizetype place = -1;
    for (qsizetype i = 0; i < Infos.TabVornelle.size() && place < 0; ++i)
        if (CleMois(Infos.TabVornelle[i].MoisSaisie, Infos.TabVornelle[i].AnneeSaisie).compare(cle) > 0)
            place = i;
    const Integer nouveau = place >= 0 ? InsererMois(Integer(place), mois, annee) : AjouterMois(mois, annee);
    MontrerMois(nouveau);
    if (!Infos.TabFraisRecurents.isEmpty())
        popAfficherLaListeClick();
}

void TFicheApp::popRenommerMoisClick()
{
    if (SaisieVerrouillee() || !DialogueMois || !TerminerSaisieMois())
        return;
    SmallInt mois = Infos.TabVornelle[Infos.NoteEnCours].MoisSaisie;
    QString annee = Infos.TabVornelle[Infos.NoteEnCours].AnneeSaisie;
    if (!DialogueMois(QStringLiteral("Renommer le mois en cours"), mois, annee) || !SaisieAffichee())
        return;
    // Its lines go with the month: the year it joins must add them.
    FRegles->VerifierAnneeMois(annee);
    StructVornelle& courant = Infos.TabVornelle[Infos.NoteEnCours];
    courant.MoisSaisie = mois;
    courant.AnneeSaisie = annee;
    AfficherLibMoisEnCours();
    AfficherBarreEtat();
    // The year of the totals may have changed with the month.
    AfficherTotaux();
    DefinirModification(true);
}

void TFicheApp::popSupprimerMoisClick()
{
    if (SaisieVerrouillee())
        return;
    // What is typed goes in first: a box shown over an open editor would post it and say its refusal too.
    if (!ValiderSaisieAcceptee())
        return;
    if (Infos.TabVornelle.size() < 2) {
        AfficherAttention(QStringLiteral("Impossible de supprimer le dernier mois !"));
        return;
    }
    if (AfficherQuestion(QStringLiteral("Etes-vous sûr de vouloir supprimer ce mois ?"), true) != IDYES ||
        !SaisieAffichee())
        return;
    // What is typed goes with its month: the grid holds the deleted month's rows, never another month's.
    TerminerSaisieMois();
    Infos.TabVornelle.removeAt(Infos.NoteEnCours);
    TableauFrais->SetModified(false);
    MontrerMois(std::min<int>(Infos.NoteEnCours, int(Infos.TabVornelle.size()) - 1));
}

// ---- Lock -----------------------------------------------------------------------------------------------

void TFicheApp::VerrouillerSaisieClick()
{
    if (!SaisieAffichee())
        return;
    // The value being typed belongs to the month as it was before the lock; a refused one keeps the month
    // as it is, the button with it.
    if (!TerminerSaisieMois()) {
        TTraitementEnCours traitement(false);
        EcrireSaisieBouton(VerrouillerSaisie, MoisEnCoursVerrouille());
        return;
    }
    if (!SaisieBoutonModifiee(VerrouillerSaisie, Infos.TabVornelle[Infos.NoteEnCours].VerrouSaisie))
        return;
    ActiverControle(AcompteRecu, !MoisEnCoursVerrouille(), clWindow);
    TableauFrais->viewport()->update();
    DefinirModification(true);
}

// ---- Recurring lines ------------------------------------------------------------------------------------

void TFicheApp::AfficherRecurentClick()
{
    if (!SaisieVerrouillee())
        PopupRecurent->SelectPopup(AfficherRecurent);
}

void TFicheApp::popAjouterALaListeClick()
{
    // The line as it is typed, its open cell included.
    if (!DebuterCommandeLignes())
        return;
    RecupererSaisieMoisEncours();
    const int row = TableauFrais->GetRowEx();
    const ArrayStructSaisieFrais& lignes = Infos.TabVornelle[Infos.NoteEnCours].TabFrais;
    const int rang = row - TableauFrais->StartRow();
    if (!TableauFrais->Modele()->EstLigneDonnees(row) || rang >= lignes.size())
        return;
    // The whole line, its date, line number and voucher number included.
    Infos.TabFraisRecurents.append(lignes[rang]);
    DefinirModification(true);
    AfficherInformation(QStringLiteral("La ligne a été ajoutée à la liste"));
}

void TFicheApp::popAfficherLaListeClick()
{
    if (!SaisieAffichee() || !DialogueFraisRecurents || !ValiderSaisieAcceptee())
        return;
    ArrayStructSaisieFrais choisies;
    if (!DialogueFraisRecurents(choisies) || choisies.isEmpty() || !SaisieAffichee())
        return;
    TTableauSaisie& g = *TableauFrais;
    FRegles->AjouterLignesFrais(choisies, [&g] { return g.AjouterNouvellesLignes(-1, false, 1); });
    SignalerModificationTableau(g.Modele());
    AfficherTotaux();
}
