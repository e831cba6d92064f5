// The entry page of the main window: the current month shown in the grid and the totals panel, the
// grid's rows copied back into Infos, the currency panel, and the commands, keys and events of the grid.

#include "FicheApp.h"

#include "AccessibiliteControles.h"
#include "CellulesModele.h"
#include "CouleursSysteme.h"
#include "CumulsFrais.h"
#include "Edition.h"
#include "Erreurs.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "FlatBitBtn.h"
#include "Fond.h"
#include "Formatage.h"
#include "Messages.h"
#include "Nombres.h"
#include "OutilsTableau.h"
#include "PersoEdit.h"
#include "PersoUrlLabel.h"
#include "ReglesListes.h"
#include "ReglesVerrous.h"
#include "TableauSaisie.h"
#include "ValeursSaisie.h"
#include "ValidationSaisie.h"
#include "ZoneTexte.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTextDocument>
#include <QToolButton>

namespace
{
/// The columns that an option shows.
struct ColonneOption
{
    int Colonne;
    bool StructParamApplication::*Option;
};
constexpr ColonneOption ColonnesOptions[] = {
    {ColLibelle, &StructParamApplication::AffLibelle},
    {ColNbKm, &StructParamApplication::AffNbKm},
    {ColTVA, &StructParamApplication::AffTVA},
    {ColCBPro, &StructParamApplication::AffCBPro},
    {ColRefacturation, &StructParamApplication::AffRefacturation},
    {ColPiece, &StructParamApplication::AffPiece},
    {ColAnalytique, &StructParamApplication::AffAnalytique},
    {ColCommentaire, &StructParamApplication::AffCommentaire},
};

bool MoisValide()
{
    return Infos.NoteEnCours >= 0 && Infos.NoteEnCours < Infos.TabVornelle.size();
}

/// The re-invoiced share of a total, in percent to two decimals; 0 for a total of 0.
long double PartRefacturee(Currency refacturation, Currency total)
{
    // Amounts that nearly cancel out can give a share too large to round: it is shown as it is.
    try {
        return CalculerPourcentage(refacturation, total, true);
    } catch (const EErreurOperationInvalide&) {
        return CalculerPourcentage(refacturation, total, false);
    }
}
} // namespace

// ---- State ----------------------------------------------------------------------------------------------

bool TFicheApp::SaisieAffichee() const
{
    return !FPageSaisieLiberee && TableauFrais && !PageAccueilAffichee() && MoisValide();
}

bool TFicheApp::MoisEnCoursVerrouille() const
{
    return MoisValide() && Infos.TabVornelle[Infos.NoteEnCours].VerrouSaisie;
}

bool TFicheApp::SaisieVerrouillee() const
{
    return !SaisieAffichee() || VerifierSaisieVerrouillee(true);
}

void TFicheApp::ValiderSaisieEtTableau(bool notifierParents)
{
    // Once the window is no longer the active one (a message box has closed) nothing has the focus, yet the
    // grid's editor may still be open with typed text: it is committed all the same. With the focus in
    // it, the commit of the focused control does it (once: a refused value warns once).
    if (TableauFrais && !FPageSaisieLiberee && TableauFrais->EditorMode()) {
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || !TableauFrais->isAncestorOf(focus))
            ValiderSaisieControle(TableauFrais, false);
    }
    if (FValidationPrecedente)
        FValidationPrecedente(notifierParents);
    if (AucunTraitementEnCours())
        RecupererSaisieMoisEncours();
}

bool TFicheApp::ValiderSaisieAcceptee()
{
    ValiderSaisieEnCours(true);
    // While busy no commit runs: nothing was refused.
    return !SaisieAffichee() || !AucunTraitementEnCours() || !TableauFrais->EditorMode();
}

bool TFicheApp::DebuterCommandeLignes()
{
    return !SaisieVerrouillee() && ValiderSaisieAcceptee();
}

bool TFicheApp::TerminerSaisieMois()
{
    if (!SaisieAffichee())
        return true;
    if (!ValiderSaisieAcceptee())
        return false;
    // A commit skipped while busy leaves the editor open: what it holds does not stay for the next month.
    TableauFrais->HideInplaceEdit();
    RecupererSaisieMoisEncours();
    return true;
}

void TFicheApp::LibererPageSaisie()
{
    // The grid's handlers reach the window: it goes while the window is whole.
    FPageSaisieLiberee = true;
    DefinirValidationSaisie(FValidationPrecedente);
    delete TableauFrais;
    TableauFrais = nullptr;
}

// ---- The month shown ------------------------------------------------------------------------------------

void TFicheApp::AfficherSaisieMoisEncours()
{
    if (!TableauFrais)
        return;
    TableauFrais->HideInplaceEdit();
    // The controls' change handlers ignore what is filled in here.
    TTraitementEnCours traitement(false);
    AfficherLibMoisEnCours();
    EcrireSaisieBouton(MonnaieEuro, Infos.MonnaieEuro);
    EcrireSaisieTaux(TauxConversionMonnaie, Infos.TauxConversionMonnaie);
    AfficherMonnaie();
    DefinirEditeursColonnesFrais(TableauFrais->Modele());
    AfficherLignesFrais();
    if (!PageAccueilAffichee())
        TableauFrais->setFocus();

    const StructParamApplication& options = Infos.Application;
    for (QWidget* controle : {static_cast<QWidget*>(LabelTotalRegleCBPro), static_cast<QWidget*>(TotalRegleCBPro)})
        controle->setVisible(options.AffCBPro);
    for (QWidget* controle : {static_cast<QWidget*>(LabelTotalNbKm), static_cast<QWidget*>(TotalNbKmMois),
                              static_cast<QWidget*>(TotalNbKmAnnee)})
        controle->setVisible(options.AffNbKm);
    for (QWidget* controle : {static_cast<QWidget*>(LabelTotalFraisRefact), static_cast<QWidget*>(TotalFraisRefactMois),
                              static_cast<QWidget*>(TotalFraisRefactAnnee), static_cast<QWidget*>(LabelPartFraisRefact),
                              static_cast<QWidget*>(PartFraisRefactMois), static_cast<QWidget*>(PartFraisRefactAnnee)})
        controle->setVisible(options.AffRefacturation);

    const bool mois = MoisValide();
    const bool verrou = MoisEnCoursVerrouille();
    EcrireSaisieMontant(AcompteRecu, mois ? Infos.TabVornelle[Infos.NoteEnCours].AcompteRecu : Currency());
    ActiverControle(AcompteRecu, mois && !verrou, clWindow);
    if (SaisieAffichee())
        AfficherTotaux();
    EcrireSaisieBouton(VerrouillerSaisie, verrou);
    AfficherBarreEtat();
    // A year that an older file filled past what the totals can add: the page is whole, and says so once for
    // the file opened; the outputs, which cannot be made, say it again when asked for.
    if (SaisieAffichee()) {
        const QString annee = Infos.TabVornelle[Infos.NoteEnCours].AnneeSaisie;
        if (!FAnneesHorsLimitesSignalees.contains(annee))
            ExecuterProtege([&] {
                try {
                    VerifierTotauxAnneeEnCours();
                } catch (const EErreurIntervalle&) {
                    FAnneesHorsLimitesSignalees.insert(annee);
                    throw;
                }
            });
    }
}

void TFicheApp::AfficherLibMoisEnCours()
{
    // The year is file data: an "&" in it is shown, not taken as a keyboard mnemonic.
    const QString libelleMois = MoisValide() ? LireLibelleMois(Infos.NoteEnCours) : QString();
    MoisEnCours->setText(TexteMenu(libelleMois));
    // Screen readers name the button by the month it shows, not by its first caption.
    MoisEnCours->setAccessibleName(libelleMois.isEmpty() ? MoisEnCours->toolTip().trimmed() : libelleMois);
    MoisEnCours->resize(
        std::max(MoisEnCours->minimumWidth(), MoisEnCours->fontMetrics().horizontalAdvance(MoisEnCours->text()) + 40),
        MoisEnCours->height());
}

void TFicheApp::AfficherLignesFrais()
{
    TTableauSaisie& g = *TableauFrais;
    TMiseAJourTableau miseAJour(g);
    g.ReinitialiserTri();
    LibererObjetsTableau(&g);
    const StructVornelle* mois = MoisValide() ? &Infos.TabVornelle[Infos.NoteEnCours] : nullptr;
    const int nombre = mois ? int(mois->TabFrais.size()) : 0;
    DefinirNbLignes(&g, nombre, false);
    g.CompteurLigne = mois ? mois->CompteurFrais : 0;
    for (int i = 0; i < nombre; ++i)
        FRegles->AfficherLigneFrais(g.StartRow() + i, mois->TabFrais[i]);
    NumeroterColonne(&g, ColIndex);
    for (const ColonneOption& c : ColonnesOptions)
        g.DefinirColonneMasquee(c.Colonne, !(Infos.Application.*c.Option));
    if (nombre > 0) {
        g.SetLeftCol(g.FixedCols());
        g.SetRowEx(g.StartRow());
        g.SetCol(ColDate);
    }
    g.SetModified(false);
}

bool TFicheApp::RecupererSaisieMoisEncours()
{
    if (!SaisieAffichee() || !TableauFrais->Modified())
        return false;
    StructVornelle& mois = Infos.TabVornelle[Infos.NoteEnCours];
    mois.CompteurFrais = SmallInt(TableauFrais->CompteurLigne);
    ArrayStructSaisieFrais lignes;
    lignes.reserve(TableauFrais->EndRow() - TableauFrais->StartRow() + 1);
    for (int row = TableauFrais->StartRow(); row <= TableauFrais->EndRow(); ++row)
        lignes.append(FRegles->RecupererLigneFrais(row));
    mois.TabFrais = std::move(lignes);
    TableauFrais->SetModified(false);
    DefinirModification(true);
    return true;
}

void TFicheApp::AfficherTotaux()
{
    if (!SaisieAffichee())
        return;
    try {
        PreparerEdition();
    } catch (const EErreurIntervalle&) {
        // A year past what an amount holds (an older file, which the page says when it shows the month): no
        // figure rather than a wrong one or the last month's.
        for (TZoneTexte* total :
             {TotalFraisTTC, TotalAPayer, TotalRegleCBPro, TotalNbKmMois, TotalNbKmAnnee, TotalFraisRefactMois,
              TotalFraisRefactAnnee, PartFraisRefactMois, PartFraisRefactAnnee})
            total->setCaption(QString());
        return;
    }
    const StructInfosTc& tc = InfosTc;
    TotalFraisTTC->setAsCurrency(tc.TotalFrais[0]);
    TotalAPayer->setAsCurrency(tc.SoldeDu[0]);
    TotalRegleCBPro->setAsCurrency(tc.TotalCBPro[0]);
    TotalNbKmMois->setAsFloat(tc.TotalNbKm[0]);
    TotalNbKmAnnee->setAsFloat(tc.TotalNbKm[1]);
    TotalFraisRefactMois->setAsCurrency(tc.TotalRefacturation[0]);
    TotalFraisRefactAnnee->setAsCurrency(tc.TotalRefacturation[1]);
    PartFraisRefactMois->setAsFloat(PartRefacturee(tc.TotalRefacturation[0], tc.TotalFrais[0]));
    PartFraisRefactAnnee->setAsFloat(PartRefacturee(tc.TotalRefacturation[1], tc.TotalFrais[1]));
}

// ---- Currency -------------------------------------------------------------------------------------------

void TFicheApp::AfficherMonnaie()
{
    const bool euro = Infos.MonnaieEuro;
    BarreOutil->setUpdatesEnabled(false);
    // What the panel does not show stays out of the accessible tree too.
    for (QWidget* controle : {static_cast<QWidget*>(LabelTauxConversion), static_cast<QWidget*>(TauxConversionMonnaie),
                              static_cast<QWidget*>(LienDevise)})
        controle->setVisible(!euro);
    const QWidget* dernier = euro ? static_cast<QWidget*>(MonnaieEuro) : static_cast<QWidget*>(LienDevise);
    // The panel keeps its right edge, against the help panel: it grows and shrinks to the left.
    const QRect place = FondMonnaie->geometry();
    const int largeur = dernier->geometry().right() + 1 + 4;
    FondMonnaie->setGeometry(place.right() + 1 - largeur, place.top(), largeur, place.height());
    BarreOutil->setUpdatesEnabled(true);
}

void TFicheApp::MonnaieEuroClick()
{
    if (FPageSaisieLiberee)
        return;
    // A click that cannot change the currency now leaves the switch showing the one the page works in.
    if (!AucunTraitementEnCours()) {
        EcrireSaisieBouton(MonnaieEuro, Infos.MonnaieEuro);
        return;
    }
    // An amount being typed is in the currency it was typed in; a refused one keeps the page's currency.
    if (!ValiderSaisieAcceptee()) {
        TTraitementEnCours traitement(false);
        EcrireSaisieBouton(MonnaieEuro, Infos.MonnaieEuro);
        return;
    }
    if (!SaisieBoutonModifiee(MonnaieEuro, Infos.MonnaieEuro))
        return;
    AfficherMonnaie();
    DefinirModification(true);
}

void TFicheApp::TauxConversionMonnaieExitChange()
{
    if (FPageSaisieLiberee || !AucunTraitementEnCours())
        return;
    // A rate that cannot convert would turn every amount typed into 0: the stored rate comes back.
    if (!VerifierTauxConversion(LireSaisieTaux(TauxConversionMonnaie), true)) {
        TTraitementEnCours traitement(false);
        EcrireSaisieTaux(TauxConversionMonnaie, Infos.TauxConversionMonnaie);
        return;
    }
    if (SaisieTauxModifiee(TauxConversionMonnaie, Infos.TauxConversionMonnaie))
        DefinirModification(true);
}

void TFicheApp::AcompteRecuExitChange()
{
    if (FPageSaisieLiberee || !AucunTraitementEnCours() || !SaisieAffichee() || MoisEnCoursVerrouille())
        return;
    Currency& acompte = Infos.TabVornelle[Infos.NoteEnCours].AcompteRecu;
    try {
        // A text that no amount can hold would read as 0, and replace the advance.
        AcompteRecu->VerifierValeur();
        if (const Currency saisi = LireSaisieMontant(AcompteRecu); saisi != acompte)
            FRegles->VerifierAcompte(saisi);
    } catch (const EErreur&) {
        // Refused as an amount of the lines is: the field goes back to the advance the file keeps, so that
        // the panel shows what the totals add.
        EcrireSaisieMontant(AcompteRecu, acompte);
        throw;
    }
    if (!SaisieMontantModifiee(AcompteRecu, acompte))
        return;
    AfficherTotaux();
    DefinirModification(true);
}

// ---- Commands of the toolbar and the pop-up menu ------------------------------------------------------

void TFicheApp::AjouterLigneFraisClick()
{
    if (DebuterCommandeLignes())
        TableauFrais->AjouterNouvellesLignes(ColDate, false, 1);
}

void TFicheApp::InsererLigneClick()
{
    if (DebuterCommandeLignes())
        TableauFrais->InsererNouvellesLignes(ColDate, false, 1, false);
}

void TFicheApp::SupprimerLigneClick()
{
    if (DebuterCommandeLignes() && TableauFrais->SupprimerLignesSelection())
        AfficherTotaux();
}

void TFicheApp::DeplacerLigneHautClick()
{
    if (DebuterCommandeLignes())
        TableauFrais->DeplacerLigneCourante(-1);
}

void TFicheApp::DeplacerLigneBasClick()
{
    if (DebuterCommandeLignes())
        TableauFrais->DeplacerLigneCourante(1);
}

void TFicheApp::RecopierBasClick()
{
    if (DebuterCommandeLignes() && RecopierSelectionVersBas(TableauFrais))
        AfficherTotaux();
}

void TFicheApp::DupliquerLigneToutClick(int Tag)
{
    if (!DebuterCommandeLignes() || !FRegles->DebuterDuplication(Tag, TableauFrais->GetRowEx()))
        return;
    if (TableauFrais->DupliquerLigneCourante(ColDate, false))
        AfficherTotaux();
}

void TFicheApp::AfficherCumulsFraisClick()
{
    if (!SaisieAffichee() || !ValiderSaisieAcceptee())
        return;
    VerifierTotauxAnneeEnCours();
    AfficherFicheCumulsFrais();
}

// ---- Grid events ----------------------------------------------------------------------------------------

bool TFicheApp::TableauFraisKeyDown(QKeyEvent* Key)
{
    if (!SaisieAffichee())
        return false;
    const Qt::KeyboardModifiers modificateurs =
        Key->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    const bool edition = TableauFrais->EditorMode();
    switch (Key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (modificateurs != Qt::AltModifier)
            return false;
        if (Key->key() == Qt::Key_Left)
            AfficherSaisieMoisPrecedent();
        else
            AfficherSaisieMoisSuivant();
        return true;
    case Qt::Key_Down:
        // On a locked month the cursor only moves.
        if (modificateurs != Qt::NoModifier || edition || TableauFrais->GetRowEx() != TableauFrais->EndRow() ||
            !TableauFrais->Modele()->EstLigneDonnees(TableauFrais->GetRowEx()) || MoisEnCoursVerrouille())
            return false;
        TableauFrais->AjouterNouvellesLignes(ColDate, true, 1);
        return true;
    case Qt::Key_Delete:
        if (modificateurs != Qt::NoModifier || edition)
            return false;
        // Refused without a word on a locked month; the cleared cells run the change rules.
        if (FRegles->EffacerCellules(TableauFrais->Selection()))
            SignalerModification();
        return true;
    case Qt::Key_F7:
        if (modificateurs != Qt::NoModifier)
            return false;
        AfficherCalculatriceClick();
        return true;
    case Qt::Key_F9:
        if (modificateurs != Qt::NoModifier)
            return false;
        DupliquerLigneToutClick(LireTag(DupliquerLigne));
        return true;
    default:
        return false;
    }
}

void TFicheApp::TableauFraisRightClickCell(int ARow, int ACol, const QPoint& Position)
{
    if (SaisieVerrouillee())
        return;
    // The commands work on the current row: the clicked one, unless it is inside the selection.
    if (!TableauFrais->Selection().contains(ACol, ARow))
        TableauFrais->SelectionnerCellules(ACol, ARow, ACol, ARow);
    SignalerMenuOuvert(PopupClicDroit, TableauFrais);
    PopupClicDroit->popup(Position);
}

void TFicheApp::TableauFraisExit()
{
    RecupererSaisieMoisEncours();
}

bool TFicheApp::TableauFraisCanSort(int ACol)
{
    Q_UNUSED(ACol);
    return SaisieAffichee() && !MoisEnCoursVerrouille();
}

void TFicheApp::TableauFraisClickSort(int ACol)
{
    Q_UNUSED(ACol);
    // The new order is the month's order.
    SignalerModificationTableau(TableauFrais->Modele());
    ValiderSaisieEnCours(true);
    RecupererSaisieMoisEncours();
}

void TFicheApp::TableauFraisGetCellColor(int ARow, int ACol, TAspectCellule& Aspect) const
{
    Q_UNUSED(ARow);
    if (ACol >= TableauFrais->FixedCols() && MoisEnCoursVerrouille())
        Aspect.Texte = clGray;
}

void TFicheApp::TableauFraisGridHint(int ARow, int ACol, QString& Hint) const
{
    if (!TableauFrais->Modele()->EstLigneDonnees(ARow))
        return;
    const StructInfosLigne* infos = LireInfosLigne(TableauFrais->Modele(), ARow);
    if (!infos)
        return;
    if (ACol == ColNbKm && infos->DepenseIK)
        Hint = QStringLiteral("Départ : ") + infos->DepartAdresse + QLatin1Char('\n') +
               QStringLiteral("Destination : ") + infos->DestinationAdresse;
    else if (ACol == ColTVA && infos->TauxTVA != 0)
        Hint = QStringLiteral("Taux de TVA = ") + FormaterPourcentage(false, infos->TauxTVA);
    // A hint that looks like markup would be drawn as rich text: addresses are user data, shown as typed.
    if (Qt::mightBeRichText(Hint))
        Hint = Qt::convertFromPlainText(Hint, Qt::WhiteSpaceNormal);
}
