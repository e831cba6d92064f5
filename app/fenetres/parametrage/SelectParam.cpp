/*
 * Shows the five-box choice of settings groups that a parameter file read or write takes.
 * ChoisirParametres builds the dialog and pre-checks it from the file when one is named. On
 * "Valider" the choice is copied into the Select fields of the shared TFichierParam, and only
 * then.
 */
#include "SelectParam.h"

#include "ConstructionFiches.h"
#include "ElementsFenetres.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Fichier.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "Messages.h"
#include "PersoGroupes.h"

using namespace ConstructionFiches;

namespace
{
constexpr int ResultatOK = 1;
} // namespace

TFicheSelectParam::TFicheSelectParam(TFichierParam& fichierParam, QWidget* parent)
    : QDialog(parent), FFichierParam(fichierParam)
{
    setObjectName(QStringLiteral("FicheSelectParam"));
    setWindowTitle(QString::fromUtf16(u"Sélection"));
    setFont(PoliceControles());
    setFixedSize(200, 165);

    CadreChoixParam = new TPersoCheckGroup(this);
    CadreChoixParam->setObjectName(QStringLiteral("CadreChoixParam"));
    CadreChoixParam->SetCaption(QString::fromUtf16(u"Choix des paramètres"));
    CadreChoixParam->setGeometry(6, 4, 188, 122);
    CadreChoixParam->SetItems({QStringLiteral("Informations de l'entreprise"),
                               QStringLiteral("Liste des comptes : clients, ..."),
                               QString::fromUtf16(u"Liste des dépenses"), QStringLiteral("Liste analytique"),
                               QString::fromUtf16(u"Paramètres de l'application")});

    auto* barre = Panneau(this, "FondBoutons", 37);
    barre->setAlignCenter(true);
    auto* centre = new TFond(barre);
    centre->setObjectName(QStringLiteral("FondValider"));
    centre->setGeometry(0, 2, 156, 29);
    Valider = Bouton(centre, "Valider", QStringLiteral("Valider"), {0, 0, 76, 29}, QStringLiteral("valider"));
    Annuler = Bouton(centre, "Annuler", QStringLiteral("Annuler"), {80, 0, 76, 29}, QStringLiteral("annuler"));
    Annuler->setModalResult(ResultatAnnuler);
    ConnecterProtege(Valider, &TFocusBtn::OnClick, this, &TFicheSelectParam::ValiderClick);
    // Each child is raised in reading order, so the stacking follows the screen layout.
    EnfantsSelonEcran(this);
}

TSelectionParametres TFicheSelectParam::Selection() const
{
    TSelectionParametres selection{};
    // The checks are read by position, so item i of the group gives entry i of the selection.
    for (int i = 0; i < int(selection.size()); ++i)
        selection[size_t(i)] = CadreChoixParam->GetButton(i)->isChecked();
    return selection;
}

void TFicheSelectParam::DefinirSelection(const TSelectionParametres& selection)
{
    for (int i = 0; i < int(selection.size()); ++i)
        CadreChoixParam->GetButton(i)->setChecked(selection[size_t(i)]);
}

void TFicheSelectParam::ValiderClick()
{
    const TSelectionParametres selection = Selection();
    // A choice with no box checked is refused, and the dialog stays open for another try.
    if (!AuMoinsUnChoix(selection)) {
        AfficherAttention(QString::fromUtf16(u"Vous devez cocher au moins un choix. Vérifiez !"));
        return;
    }
    // The parameter object is changed only here. Cancel leaves its Select fields untouched.
    DefinirSelectionParametres(FFichierParam, selection);
    done(ResultatOK);
}

void TFicheSelectParam::reject()
{
    done(ResultatAnnuler);
}

bool ChoisirParametres(const QString& Caption, const QString& Fichier, TFichierParam& FichierParam)
{
    auto fiche = CreerFiche<TFicheSelectParam>(ContexteAideSelectParam, true, FichierParam);
    fiche->setWindowTitle(Caption);
    TSelectionParametres sections{};
    // If the test of the file fails, or no name is given, the boxes keep their starting state: all
    // unchecked.
    if (!Fichier.isEmpty() && TesterSectionsParametres(FichierParam, Fichier, sections))
        fiche->DefinirSelection(sections);
    return fiche->exec() == ResultatOK;
}
