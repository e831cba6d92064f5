/*
 * A single dialog serves as the three-page creation wizard (settings, company, employee and
 * vehicle) and as the two single-page editors for the company and the employee. The pages live in
 * a TGSPages with hidden tabs, so only the buttons move between them; PreparerAssistant shows the
 * wizard bar (Précédent, Suivant, Valider, Annuler), and PreparerPage shows the edit bar (Valider,
 * Annuler) on one page. Every forward or validating click first commits the typing, then calls
 * VerifierPage, which reads the active page's fields into plain values, checks them with the page
 * rules, and flags the failing control. The Afficher methods fill the fields from Infos, and the
 * Enregistrer methods copy them back, but only once validation has succeeded.
 */
#include "AssistantCreation.h"

#include "AideContextuelle.h"
#include "BaremeKm.h"
#include "ConstructionFiches.h"
#include "CouleursSysteme.h"
#include "DefGlobal.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Fichier.h"
#include "Fichiers.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "GSPages.h"
#include "Messages.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "ReglesListes.h"
#include "ValeursSaisie.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>

using namespace ConstructionFiches;

namespace
{
// Value exec returns after a successful validation; the show routines compare against it.
constexpr int ResultatOK = 1;
constexpr int ResultatAnnuler = 2;
constexpr int LargeurClient = 336;
// 331 pixels of client height minus the 37-pixel button bar leaves 294 for the page book.
constexpr int HauteurClient = 331;
constexpr int HauteurBoutons = 37;
} // namespace

// The "::" calls the free function of the same name, not this static member. As a variable, the
// member can be replaced.
std::function<void(SmallInt)> TFicheAssistantCreation::AfficherBaremeKm = [](SmallInt typeVehicule) {
    ::AfficherBaremeKm(typeVehicule);
};

// FFichierParam is null when the company or employee editors create the window with no file
// object; LireFichierParametrage then does nothing.
TFicheAssistantCreation::TFicheAssistantCreation(TFichierParam* fichierParam, QWidget* parent)
    : QDialog(parent), FFichierParam(fichierParam)
{
    setObjectName(QStringLiteral("FicheAssistantCreation"));
    setWindowTitle(QString::fromUtf16(u"Assistant de création"));
    setFont(PoliceControles());
    setFixedSize(LargeurClient, HauteurClient);

    Classeur = new TGSPages(this);
    Classeur->setObjectName(QStringLiteral("Classeur"));
    Classeur->setGeometry(0, 0, LargeurClient, HauteurClient - HauteurBoutons);
    // The pages change only through the buttons.
    Classeur->SetTabHidden(true);
    // Their build order gives the pages indices 0, 1 and 2, which AfficherBoutonsAssistant and the
    // Précédent and Suivant arithmetic depend on.
    ConstruirePageParam();
    ConstruirePageEntreprise();
    ConstruirePageSalarie();
    // After the pages: Tab runs through a page's fields before the buttons.
    ConstruireBoutons();
    Classeur->OnChanged = [this](QObject*, int) { ClasseurChanged(); };

    // FormCreate: the lists.
    QStringList liste;
    ChargerListeMois(liste);
    MoisDebut->addItems(liste);
    // No month is preselected, so LirePageParametrage reads -1 until the user picks one.
    MoisDebut->setCurrentIndex(-1);
    ChargerListeAnnees(liste);
    AnneeDebut->addItems(liste);
    for (const QString& type : ListeTypeVehicule)
        TypeVehicule->addItem(type);
    for (const QString& puissance : ListePuissanceFiscale)
        NbCV->addItem(puissance);
}

TFicheAssistantCreation::~TFicheAssistantCreation() = default;

// ---- Construction ------------------------------------------------------------------------------------

void TFicheAssistantCreation::ConstruireBoutons()
{
    BoutonsAssistant = Panneau(this, "BoutonsAssistant", HauteurBoutons);
    AideContextuel = Bouton(BoutonsAssistant, "AideContextuel", QStringLiteral("Aide (F1)"), {6, 4, 75, 29}, {});
    Precedent = Bouton(BoutonsAssistant, "Precedent", QString(), {94, 4, 35, 29}, QStringLiteral("precedent"));
    Precedent->setToolTip(QString::fromUtf16(u"Revenir au panneau précédent"));
    Precedent->setAccessibleName(QString::fromUtf16(u"Précédent"));
    Suivant =
        Bouton(BoutonsAssistant, "Suivant", QStringLiteral("Suivant"), {133, 4, 80, 29}, QStringLiteral("suivant"));
    Suivant->setToolTip(QStringLiteral("Afficher le panneau suivant"));
    Suivant->setGlyphLayout(glRight);
    Creer =
        Bouton(BoutonsAssistant, "Creer", QStringLiteral("Valider"), Suivant->geometry(), QStringLiteral("valider"));
    Quitter =
        Bouton(BoutonsAssistant, "Quitter", QStringLiteral("Annuler"), {254, 4, 76, 29}, QStringLiteral("annuler"));
    Quitter->setModalResult(ResultatAnnuler);

    BoutonsModifier = Panneau(this, "BoutonsModifier", HauteurBoutons);
    BoutonsModifier->setAlignCenter(true);
    auto* centre = new TFond(BoutonsModifier);
    centre->setObjectName(QStringLiteral("FondBoutonsModifier"));
    // A 156-pixel holder for two 76-pixel buttons with a 4-pixel gap (0 to 76 and 80 to 156),
    // centred in the edit bar.
    centre->setGeometry(0, 4, 156, 29);
    Valider = Bouton(centre, "Valider", QStringLiteral("Valider"), {0, 0, 76, 29}, QStringLiteral("valider"));
    Annuler = Bouton(centre, "Annuler", QStringLiteral("Annuler"), {80, 0, 76, 29}, QStringLiteral("annuler"));
    Annuler->setModalResult(ResultatAnnuler);

    // Quitter and Annuler get no click handler; they close the window through the modal result set
    // on them.
    ConnecterProtege(AideContextuel, &TFocusBtn::OnClick, this, &TFicheAssistantCreation::AideClick);
    ConnecterProtege(Precedent, &TFocusBtn::OnClick, this, &TFicheAssistantCreation::PrecedentClick);
    ConnecterProtege(Suivant, &TFocusBtn::OnClick, this, &TFicheAssistantCreation::SuivantClick);
    ConnecterProtege(Creer, &TFocusBtn::OnClick, this, &TFicheAssistantCreation::CreerClick);
    ConnecterProtege(Valider, &TFocusBtn::OnClick, this, &TFicheAssistantCreation::ValiderClick);
}

void TFicheAssistantCreation::ConstruirePageParam()
{
    PageParam = Page(Classeur, "PageParam", QString::fromUtf16(u"Paramétrage"));

    auto* informations = Groupe(PageParam, "GroupeInformations", QStringLiteral("Informations"), {8, 6, 320, 150});
    auto* texte = Libelle(informations, "LabelInformations",
                          QString::fromUtf16(u"Cet assistant rapide vous permet de créer une nouvelle saisie. Merci "
                                             u"de remplir les informations suivantes :"),
                          {12, 20});
    // Wrapped at a fixed 296 pixels and then resized, so the label grows to the height of its
    // wrapped lines above the month caption at y 56.
    texte->setWordWrap(true);
    texte->setFixedWidth(296);
    texte->adjustSize();
    auto* libelleMois =
        Libelle(informations, "LabelMoisDebut", QString::fromUtf16(u"Mois de début de la saisie"), {12, 56});
    MoisDebut = Liste(informations, "MoisDebut", {12, 72, 150, 21});
    libelleMois->setBuddy(MoisDebut);
    AnneeDebut = Liste(informations, "AnneeDebut", {168, 72, 80, 21});
    // The year shares the month's caption; a screen reader needs a name of its own for it.
    AnneeDebut->setAccessibleName(QString::fromUtf16(u"Année de début de la saisie"));
    Libelle(informations, "LabelCBPro", QStringLiteral("Utilisez-vous une CB professionnelle ?"), {12, 104});
    CBProOui = Option(informations, "CBProOui", QStringLiteral("Oui"), {12, 122});
    CBProNon = Option(informations, "CBProNon", QStringLiteral("Non"), {80, 122});
    // "Oui" and "Non" answer the question above them: a screen reader reads it with each.
    for (TPersoRadioButton* option : {CBProOui, CBProNon})
        option->setAccessibleDescription(QStringLiteral("Utilisez-vous une CB professionnelle ?"));

    auto* fichier =
        Groupe(PageParam, "GroupeFichierParam", QString::fromUtf16(u"Fichier de paramétrage"), {8, 164, 320, 112});
    Libelle(fichier, "LabelFichierParamOui", QString::fromUtf16(u"Avez-vous un fichier de paramétrage ?"), {12, 22});
    FichierParamOui = Option(fichier, "FichierParamOui", QStringLiteral("Oui"), {12, 40});
    FichierParamNon = Option(fichier, "FichierParamNon", QStringLiteral("Non"), {80, 40});
    // "Oui" is the default answer, so the file field begins enabled once FichierParamClick runs at
    // the end of the page.
    FichierParamOui->setChecked(true);
    for (TPersoRadioButton* option : {FichierParamOui, FichierParamNon})
        option->setAccessibleDescription(QString::fromUtf16(u"Avez-vous un fichier de paramétrage ?"));
    auto* libelleFichier = Libelle(fichier, "LabelFichierParam", QStringLiteral("Fichier"), {12, 66});
    FichierParam = Saisie(fichier, "FichierParam", {12, 82, 296, 21});
    // The name of the file to read, which may hold any character, is not stored.
    FichierParam->setTexteFichier(false);
    libelleFichier->setBuddy(FichierParam);
    FichierParam->setShowButton(true);
    FichierParam->OnButtonClick = Protege([this](TPersoEdit*) { FichierParamButtonClick(); });
    // Typed or chosen, a new name is read again when the page is left.
    ConnecterProtege(FichierParam, &QLineEdit::textChanged, this, [this] { FFichierParamModifie = true; });
    // Any of the four options, when toggled, re-evaluates whether the file field is enabled.
    for (TPersoRadioButton* option : {CBProOui, CBProNon, FichierParamOui, FichierParamNon})
        ConnecterProtege(option, &QAbstractButton::toggled, this, &TFicheAssistantCreation::FichierParamClick);
    // Run once so the file field's initial state matches the option that is checked by default.
    FichierParamClick();
}

void TFicheAssistantCreation::ConstruirePageEntreprise()
{
    PageEntreprise = Page(Classeur, "PageEntreprise", QStringLiteral("Entreprise"));
    auto* entreprise = Groupe(PageEntreprise, "GroupeEntreprise", QStringLiteral("Entreprise"), {8, 6, 320, 164});
    RaisonSociale = LigneSaisie(entreprise, "RaisonSociale", QStringLiteral("Raison sociale"), 22, 198);
    Adresse1 = LigneSaisie(entreprise, "Adresse1", QStringLiteral("Adresse 1"), 48, 198);
    Adresse2 = LigneSaisie(entreprise, "Adresse2", QStringLiteral("Adresse 2"), 74, 198);
    CodePostal = LigneSaisie(entreprise, "CodePostal", QStringLiteral("Code postal"), 100, 60);
    CodePostal->setCharCase(ccNumeric);
    // Digits only, at most 5, under the numeric character case.
    CodePostal->setMaxLength(5);
    Ville = LigneSaisie(entreprise, "Ville", QStringLiteral("Ville"), 126, 198);
    Ville->setCharCase(ccUpper);

    auto* responsable = Groupe(PageEntreprise, "GroupeResponsable", QStringLiteral("Responsable de l'administratif"),
                               {8, 178, 320, 86});
    NomResponsable = LigneSaisie(responsable, "NomResponsable", QString::fromUtf16(u"Nom / Prénom"), 22, 198);
    EmailResponsable = LigneSaisie(responsable, "EmailResponsable", QStringLiteral("E-mail"), 48, 198);
    EmailResponsable->setCheckInput(ciEmail);
}

void TFicheAssistantCreation::ConstruirePageSalarie()
{
    PageSalarie = Page(Classeur, "PageSalarie", QString::fromUtf16(u"Salarié / Véhicule"));
    auto* salarie = Groupe(PageSalarie, "GroupeSalarie", QString::fromUtf16(u"Salarié"), {8, 4, 320, 92});
    NomSalarie = LigneSaisie(salarie, "NomSalarie", QString::fromUtf16(u"Nom / Prénom"), 18, 198);
    InitialesSalarie = LigneSaisie(salarie, "InitialesSalarie", QStringLiteral("Initiales"), 42, 60);
    FonctionSalarie = LigneSaisie(salarie, "FonctionSalarie", QStringLiteral("Fonction"), 66, 198);

    GroupBoxVehicule =
        Groupe(PageSalarie, "GroupBoxVehicule", QString::fromUtf16(u"Véhicule personnel"), {8, 100, 320, 192});
    // The caption is a checkbox, ticked by default; CreerClick passes its state to
    // AppliquerChoixAssistant.
    GroupBoxVehicule->SetCaptionCheckBox(true);
    GroupBoxVehicule->SetCaptionChecked(true);
    GroupBoxVehicule->OnCheckClick = Protege([this](QObject*) { GroupBoxVehiculeCheckClick(); });
    ConstruireVehicule(GroupBoxVehicule);
}

// ---- Pages and buttons -------------------------------------------------------------------------------

void TFicheAssistantCreation::PreparerAssistant()
{
    // The wizard always opens on the first page, with the year field set to the current year.
    Classeur->SetActivePage(PageParam);
    {
        TTraitementEnCours remplissage(false);
        EcrireSaisieChaine(AnneeDebut, QString::number(AnneeCourante));
    }
    // The reverse of PreparerPage: the wizard bar replaces the edit bar.
    BoutonsModifier->hide();
    BoutonsAssistant->show();
    AfficherBoutonsAssistant();
}

void TFicheAssistantCreation::PreparerPage(TGSPage* page)
{
    Classeur->SetActivePage(page);
    // The window takes the page's caption as its title, for example "Entreprise" for
    // AfficherParamEntreprise.
    setWindowTitle(page->Caption());
    BoutonsAssistant->hide();
    BoutonsModifier->show();
}

void TFicheAssistantCreation::ClasseurChanged()
{
    // The page's first field takes the focus before the buttons change: hiding the focused "Suivant"
    // would hand it on to "Annuler", which the next Space or Enter would press.
    if (TGSPage* page = Classeur->ActivePage())
        page->FocaliserPremierControle();
    // Only in wizard mode; in edit mode the wizard bar is hidden and its buttons stay as they are.
    if (!BoutonsAssistant->isHidden())
        AfficherBoutonsAssistant();
}

void TFicheAssistantCreation::AfficherBoutonsAssistant()
{
    // Page 0 shows only Suivant; page 1 shows Précédent and Suivant; page 2 shows Précédent and
    // Creer.
    const int page = Classeur->ActivePageIndex();
    Precedent->setVisible(page > 0);
    Suivant->setVisible(page < 2);
    Creer->setVisible(page == 2);
}

void TFicheAssistantCreation::PrecedentClick()
{
    // Going back runs no check, so the current page may stay invalid until the user moves forward
    // again.
    const int page = Classeur->ActivePageIndex();
    if (page > 0)
        Classeur->SetActivePageIndex(page - 1);
}

void TFicheAssistantCreation::SuivantClick()
{
    // Text still being typed is committed to its field before VerifierPage reads the page.
    ValiderSaisieEnCours(true);
    if (!VerifierPage())
        return;
    const int page = Classeur->ActivePageIndex();
    // On the last page Suivant is hidden; the bound only guards a direct call.
    if (page < 2)
        Classeur->SetActivePageIndex(page + 1);
}

void TFicheAssistantCreation::CreerClick()
{
    // A rate or a distance still being typed belongs to the vehicle before it is checked.
    ValiderSaisieEnCours(true);
    if (!VerifierPage())
        return;
    // A failed check returns before this point, so Infos is changed only on a full validation:
    // first the application choices, then company, employee and vehicles, and only then is the
    // window closed with OK.
    AppliquerChoixAssistant(Infos.Application, LireSaisieCoche(GroupBoxVehicule), CBProOui->isChecked());
    EnregistrerEntreprise();
    EnregistrerSalarie();
    EnregistrerVehicules();
    done(ResultatOK);
}

void TFicheAssistantCreation::ValiderClick()
{
    // In edit mode the active page is the only one shown, so checking it checks everything the
    // window edits.
    ValiderSaisieEnCours(true);
    if (!VerifierPage())
        return;
    done(ResultatOK);
}

void TFicheAssistantCreation::reject()
{
    // Escape and the close box return ResultatAnnuler (2) instead of QDialog's 0; either way the
    // show routines see a result other than ResultatOK.
    done(ResultatAnnuler);
}

void TFicheAssistantCreation::AideClick()
{
    AfficherAide(ContexteAideAssistantCreation);
}

void TFicheAssistantCreation::FichierParamClick()
{
    // The file field can be typed into only while "Oui" is checked.
    ActiverControle(FichierParam, FichierParamOui->isChecked(), clWindow);
}

void TFicheAssistantCreation::FichierParamButtonClick()
{
    QString nom = LireSaisieChaine(FichierParam);
    // The browser opens in the install folder when the field is empty, otherwise in the folder of
    // the typed name, for example "C:/Param/a.pvrn" opens "C:/Param".
    const QString repertoire = nom.isEmpty() ? InfosGen.RepertoireInstall : QFileInfo(nom).absolutePath();
    if (!SelectionnerFichierOuvrir(repertoire, nom, QStringLiteral("pvrn"),
                                   QString::fromUtf16(u"Fichier de paramétrage (*.pvrn;*.vrn)|*.pvrn;*.vrn"),
                                   QString()))
        return;
    FichierParam->setText(nom);
    // Choosing the same name again still marks it, so the file is read anew when the page is left.
    FFichierParamModifie = true;
}

// ---- Page checks ---------------------------------------------------------------------------------------

StructPageParametrage TFicheAssistantCreation::LirePageParametrage()
{
    StructPageParametrage page;
    // -1 when no month is chosen, carried into the page rule as is.
    page.MoisDebut = SmallInt(MoisDebut->currentIndex());
    page.CBProOui = CBProOui->isChecked();
    page.CBProNon = CBProNon->isChecked();
    page.FichierParamOui = FichierParamOui->isChecked();
    page.FichierParam = LireSaisieChaine(FichierParam);
    return page;
}

// Maps the rule's control code to the widget to flag; Aucun, and any value the switch does not
// name, give null, and VerifierPage then shows an unattached warning.
QWidget* TFicheAssistantCreation::ControleErreur(TControleAssistant controle) const
{
    switch (controle) {
    case TControleAssistant::Aucun:
        return nullptr;
    case TControleAssistant::MoisDebut:
        return MoisDebut;
    case TControleAssistant::FichierParam:
        return FichierParam;
    case TControleAssistant::RaisonSociale:
        return RaisonSociale;
    case TControleAssistant::NomSalarie:
        return NomSalarie;
    case TControleAssistant::InitialesSalarie:
        return InitialesSalarie;
    case TControleAssistant::TypeVehicule:
        return TypeVehicule;
    case TControleAssistant::NbCV:
        return NbCV;
    case TControleAssistant::TauxKm:
        return TauxKm;
    }
    return nullptr;
}

bool TFicheAssistantCreation::VerifierPage()
{
    // An active page matching none of the three leaves the error empty and passes.
    std::optional<TErreurPage> erreur;
    TGSPage* page = Classeur->ActivePage();
    if (page == PageParam) {
        erreur = VerifierPageParametrage(LirePageParametrage());
        // The file is read only after the page's own rules pass, and only when "Oui" is checked.
        if (!erreur && FichierParamOui->isChecked())
            LireFichierParametrage();
    } else if (page == PageEntreprise) {
        erreur = VerifierPageEntreprise(LireSaisieChaine(RaisonSociale));
    } else if (page == PageSalarie) {
        erreur = VerifierPageSalarie(LireSaisieChaine(NomSalarie), LireSaisieChaine(InitialesSalarie),
                                     {FVehicules[0], FVehicules[1]});
    }
    if (!erreur)
        return true;
    // A vehicle error first switches to that vehicle's tab so the flagged control is visible, for
    // example Vehicule 1 gives the second tab; a negative index means the error is not about a
    // vehicle.
    if (erreur->Vehicule >= 0)
        ClasseurVehicule->SetTabIndex(erreur->Vehicule);
    if (QWidget* controle = ControleErreur(erreur->Controle))
        AfficherAttentionControle(controle, erreur->Message);
    else
        AfficherAttention(erreur->Message);
    return false;
}

void TFicheAssistantCreation::LireFichierParametrage()
{
    // Read once per name: going back and forth between the pages does not read it again.
    if (!FFichierParam || !FFichierParamModifie)
        return;
    // A file that cannot be read has been reported by the file layer and does not stop the wizard;
    // its name stays marked, so that leaving the page tries it again.
    if (!LireFichierParametres(*FFichierParam, LireSaisieChaine(FichierParam), true))
        return;
    // After a successful read, the company fields are refilled from Infos.Entreprise.
    AfficherEntreprise();
    // The options it brought govern the vehicles at once: a rate the company locks cannot be typed.
    ActiverVehicule();
    // Cleared last, and only after a successful read.
    FFichierParamModifie = false;
}

// ---- Copies between the window and Infos ----------------------------------------------------------------

void TFicheAssistantCreation::AfficherEntreprise()
{
    TTraitementEnCours remplissage(false);
    const StructParamEntreprise& e = Infos.Entreprise;
    EcrireSaisieChaine(RaisonSociale, e.RaisonSociale);
    EcrireSaisieChaine(Adresse1, e.Adresse1);
    EcrireSaisieChaine(Adresse2, e.Adresse2);
    EcrireSaisieChaine(CodePostal, e.CodePostal);
    EcrireSaisieChaine(Ville, e.Ville);
    EcrireSaisieChaine(NomResponsable, e.NomResponsable);
    EcrireSaisieChaine(EmailResponsable, e.EmailResponsable);
}

void TFicheAssistantCreation::EnregistrerEntreprise()
{
    // A reference into Infos: each assignment writes straight to the shared company record.
    StructParamEntreprise& e = Infos.Entreprise;
    e.RaisonSociale = LireSaisieChaine(RaisonSociale);
    e.Adresse1 = LireSaisieChaine(Adresse1);
    e.Adresse2 = LireSaisieChaine(Adresse2);
    e.CodePostal = LireSaisieChaine(CodePostal);
    e.Ville = LireSaisieChaine(Ville);
    e.NomResponsable = LireSaisieChaine(NomResponsable);
    e.EmailResponsable = LireSaisieChaine(EmailResponsable);
}

void TFicheAssistantCreation::AfficherSalarie()
{
    TTraitementEnCours remplissage(false);
    EcrireSaisieChaine(NomSalarie, Infos.Salarie.Nom);
    EcrireSaisieChaine(InitialesSalarie, Infos.Salarie.Initiales);
    EcrireSaisieChaine(FonctionSalarie, Infos.Salarie.Fonction);
}

void TFicheAssistantCreation::EnregistrerSalarie()
{
    Infos.Salarie.Nom = LireSaisieChaine(NomSalarie);
    Infos.Salarie.Initiales = LireSaisieChaine(InitialesSalarie);
    Infos.Salarie.Fonction = LireSaisieChaine(FonctionSalarie);
}

void TFicheAssistantCreation::EnregistrerVehicules()
{
    // The vehicles edited in the window are copied to Infos only here, after validation.
    Infos.Vehicules[0] = FVehicules[0];
    Infos.Vehicules[1] = FVehicules[1];
}

// ---- Show routines ---------------------------------------------------------------------------------------

bool AfficherAssistantCreation(SmallInt& Mois, QString& Annee, TFichierParam& FichierParam)
{
    // The file object is passed so the wizard can read into it. On cancel, Mois and Annee are left
    // as they were.
    auto fiche = CreerFiche<TFicheAssistantCreation>(ContexteAideAssistantCreation, true, &FichierParam);
    fiche->PreparerVehicules();
    fiche->PreparerAssistant();
    if (fiche->exec() != ResultatOK)
        return false;
    // The month as the list index and the year as the list's text.
    Mois = LireSaisieIndex(fiche->MoisDebut);
    Annee = LireSaisieChaine(fiche->AnneeDebut);
    return true;
}

bool AfficherParamEntreprise()
{
    // No file object is passed, so FFichierParam is null.
    auto fiche = CreerFiche<TFicheAssistantCreation>(ContexteAideParamEntreprise, true);
    fiche->PreparerPage(fiche->PageEntreprise);
    // Filled after PreparerPage has chosen the page; Infos.Entreprise is written only on an OK
    // result.
    fiche->AfficherEntreprise();
    if (fiche->exec() != ResultatOK)
        return false;
    fiche->EnregistrerEntreprise();
    return true;
}

bool AfficherParamSalarie()
{
    auto fiche = CreerFiche<TFicheAssistantCreation>(ContexteAideParamSalarie, true);
    // The vehicles are prepared before AfficherVehicule shows them; the employee and the vehicles
    // are saved only on an OK result.
    fiche->PreparerVehicules();
    fiche->PreparerPage(fiche->PageSalarie);
    fiche->AfficherSalarie();
    fiche->AfficherVehicule();
    if (fiche->exec() != ResultatOK)
        return false;
    fiche->EnregistrerSalarie();
    fiche->EnregistrerVehicules();
    return true;
}
