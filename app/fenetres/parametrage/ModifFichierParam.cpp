/*
 * Builds and runs the editor of a parameter file: the company's settings held in Infos, opened
 * from and saved to a file through the group choice of SelectParam. Each settings button opens its
 * own dialog through OuvrirDialogue, which marks the settings changed when that dialog is
 * confirmed. FModifierSaisie and FNomFichier carry the state between the toolbar actions. Opening
 * another file and every close go through FormCloseQuery, which offers to save pending changes
 * first. The constructor resets the settings, so editing always starts from the defaults.
 */
#include "ModifFichierParam.h"

#include "AssistantCreation.h"
#include "ConstructionFiches.h"
#include "Def.h"
#include "DonneesDefaut.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Fichier.h"
#include "Fichiers.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "Messages.h"
#include "ParamAnalytique.h"
#include "ParamApplication.h"
#include "ParamComptes.h"
#include "ParamDepenses.h"
#include "PersoCases.h"
#include "PersoGroupBox.h"
#include "ReglesAssistant.h"
#include "SelectParam.h"
#include "ValeursSaisie.h"

#include "Alignement.h"

using namespace ConstructionFiches;

namespace
{
constexpr int ResultatAnnuler = 2;
const QString ExtensionParametrage = QStringLiteral("pvrn");
} // namespace

// Each hook starts on the dialog of its own unit. An empty hook disables its button in the
// constructor.
std::function<bool()> TFicheModifFichierParam::AfficherListeComptes = AfficherParamComptes;
std::function<bool()> TFicheModifFichierParam::AfficherListeDepenses = AfficherParamDepenses;
std::function<bool()> TFicheModifFichierParam::AfficherListeAnalytique = ::AfficherParamAnalytique;
// The "::" is needed because inside the class scope the unqualified name would find this static
// member itself, not the global function.
std::function<bool()> TFicheModifFichierParam::AfficherParamApplication = ::AfficherParamApplication;

TFicheModifFichierParam::TFicheModifFichierParam(TFichierParam& fichierParam, QWidget* parent)
    : QDialog(parent), FFichierParam(fichierParam)
{
    setObjectName(QStringLiteral("FicheModifFichierParam"));
    setWindowTitle(QString::fromUtf16(u"Fichier de paramétrage"));
    setFont(PoliceControles());
    setFixedSize(221, 340);

    BarreOutil = new TFond(this);
    BarreOutil->setObjectName(QStringLiteral("BarreOutil"));
    BarreOutil->resize(width(), 36);
    DefinirAlign(BarreOutil, alTop);
    ChargerParDefaut = Bouton(BarreOutil, "ChargerParDefaut", QString(), {8, 4, 34, 29}, QStringLiteral("defaut"));
    ChargerParDefaut->setToolTip(QString::fromUtf16(u"Charger le paramétrage par défaut"));
    ChargerParDefaut->setAccessibleName(QString::fromUtf16(u"Charger le paramétrage par défaut"));
    Ouvrir = Bouton(BarreOutil, "Ouvrir", QStringLiteral("Ouvrir"), {46, 4, 72, 29}, QStringLiteral("ouvrir"));
    Ouvrir->setToolTip(QString::fromUtf16(u"Ouvrir un fichier de paramétrage"));
    Enregistrer = Bouton(BarreOutil, "Enregistrer", QStringLiteral("Enregistrer"), {122, 4, 91, 29},
                         QStringLiteral("enregistrer"));
    Enregistrer->setToolTip(QString::fromUtf16(u"Enregistrer le fichier de paramétrage"));

    CadreParametres = Groupe(this, "CadreParametres", QString::fromUtf16(u"Paramètres"), {8, 42, 205, 196});
    const auto boutonParametre = [this](const char* nom, const QString& caption, int rang) {
        return Bouton(CadreParametres, nom, caption, {12, 22 + rang * 34, 181, 29}, {});
    };
    ParamEntreprise = boutonParametre("ParamEntreprise", QStringLiteral("Informations de l'entreprise"), 0);
    ListeComptes = boutonParametre("ListeComptes", QStringLiteral("Clients, fournisseurs, ..."), 1);
    ListeDepenses = boutonParametre("ListeDepenses", QString::fromUtf16(u"Dépenses, I.K., ..."), 2);
    ListeAnalytique = boutonParametre("ListeAnalytique", QStringLiteral("Codes analytiques"), 3);
    ParamApplication = boutonParametre("ParamApplication", QStringLiteral("Options de l'application"), 4);
    // A button whose hook is empty is built disabled. ParamEntreprise has no hook and is always
    // enabled.
    ListeComptes->setEnabled(bool(AfficherListeComptes));
    ListeDepenses->setEnabled(bool(AfficherListeDepenses));
    ListeAnalytique->setEnabled(bool(AfficherListeAnalytique));
    ParamApplication->setEnabled(bool(AfficherParamApplication));

    CadreProtection =
        Groupe(this, "CadreProtection", QString::fromUtf16(u"Protection du paramétrage"), {8, 244, 205, 52});
    MasquerParamUtilisateur =
        Case(CadreProtection, "MasquerParamUtilisateur", QStringLiteral("Masquer pour l'utilisateur"), {12, 24});

    auto* bas = Panneau(this, "FondFermer", 38);
    bas->setAlignCenter(true);
    Fermer = Bouton(bas, "Fermer", QStringLiteral("Fermer"), {72, 4, 76, 29}, QStringLiteral("fermer"));
    // Fermer closes with the cancel result, so it goes through done() and its save question like
    // Escape and the close box.
    Fermer->setModalResult(ResultatAnnuler);

    ConnecterProtege(ChargerParDefaut, &TFocusBtn::OnClick, this, &TFicheModifFichierParam::ChargerParDefautClick);
    ConnecterProtege(Ouvrir, &TFocusBtn::OnClick, this, &TFicheModifFichierParam::OuvrirClick);
    ConnecterProtege(Enregistrer, &TFocusBtn::OnClick, this, &TFicheModifFichierParam::EnregistrerClick);
    ConnecterProtege(ParamEntreprise, &TFocusBtn::OnClick, this, &TFicheModifFichierParam::ParamEntrepriseClick);
    ConnecterProtege(ListeComptes, &TFocusBtn::OnClick, this, &TFicheModifFichierParam::ListeComptesClick);
    ConnecterProtege(ListeDepenses, &TFocusBtn::OnClick, this, &TFicheModifFichierParam::ListeDepensesClick);
    ConnecterProtege(ListeAnalytique, &TFocusBtn::OnClick, this, &TFicheModifFichierParam::ListeAnalytiqueClick);
    ConnecterProtege(ParamApplication, &TFocusBtn::OnClick, this, &TFicheModifFichierParam::ParamApplicationClick);

    // FormCreate: a new parameter set.
    RazParametres();
    // Runs after RazParametres so that the check box shows the reset value, not an earlier one.
    AfficherMasquage();
}

void TFicheModifFichierParam::AfficherMasquage()
{
    EcrireSaisieCoche(MasquerParamUtilisateur, Infos.MasquerParamUtilisateur);
}

void TFicheModifFichierParam::OuvrirDialogue(const std::function<bool()>& dialogue)
{
    // Only a confirmed dialog marks the settings as changed. An empty hook or a cancelled dialog
    // leaves FModifierSaisie as it was.
    if (dialogue && dialogue())
        FModifierSaisie = true;
}

void TFicheModifFichierParam::ParamEntrepriseClick()
{
    OuvrirDialogue(&AfficherParamEntreprise);
}

void TFicheModifFichierParam::ListeComptesClick()
{
    OuvrirDialogue(AfficherListeComptes);
}

void TFicheModifFichierParam::ListeDepensesClick()
{
    OuvrirDialogue(AfficherListeDepenses);
}

void TFicheModifFichierParam::ListeAnalytiqueClick()
{
    OuvrirDialogue(AfficherListeAnalytique);
}

void TFicheModifFichierParam::ParamApplicationClick()
{
    OuvrirDialogue(AfficherParamApplication);
}

void TFicheModifFichierParam::ChargerParDefautClick()
{
    if (AfficherQuestion(QString::fromUtf16(u"Etes-vous sûr de vouloir charger le paramétrage par défaut ?"), true) !=
        IDYES)
        return;
    // After the confirmation the defaults replace everything in Infos. The file name is cleared,
    // so the next save proposes none. The settings are marked changed because they no longer match
    // any file.
    RazParametres();
    AfficherMasquage();
    FNomFichier.clear();
    FModifierSaisie = true;
}

void TFicheModifFichierParam::OuvrirClick()
{
    // Another file replaces the settings: unsaved changes are offered a save first, as at the close.
    if (!FormCloseQuery())
        return;
    // The name is cleared before the file choice, so a choice cancelled at any later step leaves
    // no name to propose.
    FNomFichier.clear();
    QString nom;
    if (!SelectionnerFichierOuvrir(InfosGen.RepertoireInstall, nom, ExtensionParametrage,
                                   QString::fromUtf16(u"Fichier de paramétrage (*.pvrn;*.vrn)|*.pvrn;*.vrn"),
                                   QString::fromUtf16(u"Ouvrir un fichier de paramétrage")))
        return;
    // The file name is passed, so the group boxes start checked for the groups this file holds. A
    // cancel here stops before anything is read.
    if (!ChoisirParametres(QStringLiteral("Ouvrir"), nom, FFichierParam))
        return;
    // A file that cannot be read leaves the settings, and whether they need saving, as they were.
    if (!LireFichierParametres(FFichierParam, nom, false))
        return;
    AfficherMasquage();
    FNomFichier = nom;
    // Infos now matches the file just read, so there is nothing to save.
    FModifierSaisie = false;
}

void TFicheModifFichierParam::EnregistrerClick()
{
    EnregistrerParametrage();
}

bool TFicheModifFichierParam::EnregistrerParametrage()
{
    // No file name is given, so all group boxes start unchecked for a save.
    if (!ChoisirParametres(QStringLiteral("Enregistrer"), QString(), FFichierParam))
        return false;
    // The dialog starts on the last file opened or saved, so a second save proposes the same name.
    QString nom = FNomFichier;
    if (!SelectionnerFichierEnregistrer(InfosGen.RepertoireInstall, nom, ExtensionParametrage,
                                        QString::fromUtf16(u"Fichier de paramétrage (*.pvrn)|*.pvrn"),
                                        QString::fromUtf16(u"Enregistrer le fichier de paramétrage")))
        return false;
    // The name is kept even if the write below fails.
    FNomFichier = nom;
    // The check box is copied into Infos only here, just before the write.
    Infos.MasquerParamUtilisateur = LireSaisieCoche(MasquerParamUtilisateur);
    // A file that could not be written leaves the changes to be saved.
    if (!EcrireFichierParametres(FFichierParam, nom))
        return false;
    FModifierSaisie = false;
    return true;
}

bool TFicheModifFichierParam::FormCloseQuery()
{
    if (!FModifierSaisie)
        return true;
    switch (AfficherQuestion(QStringLiteral("Voulez-vous enregistrer le paramétrage ?"), true)) {
    case IDYES:
        // The close or the opening goes on only if the save completed. A cancelled choice or a
        // failed write keeps the editor as it is.
        return EnregistrerParametrage();
    case IDNO:
        return true;
    default:
        // Cancel, and any other answer, keeps the editor open with its changes.
        return false;
    }
}

void TFicheModifFichierParam::done(int resultat)
{
    // A refused FormCloseQuery leaves the dialog open, whatever result was asked for.
    if (FormCloseQuery())
        QDialog::done(resultat);
}

void TFicheModifFichierParam::reject()
{
    // Sends Escape and the close box through done() with the cancel result, so they also pass
    // through the save question.
    done(ResultatAnnuler);
}

bool AfficherFichierParametrage(TFichierParam& FichierParam)
{
    auto fiche = CreerFiche<TFicheModifFichierParam>(ContexteAideFichierParametrage, true, FichierParam);
    // The editor is freed when the function returns. Infos keeps what was edited, whatever the
    // result.
    return fiche->exec() == 1;
}
