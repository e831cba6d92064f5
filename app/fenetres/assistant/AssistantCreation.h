#pragma once

#include "Def.h"
#include "ReglesAssistant.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class TFichierParam;
class TFocusBtn;
class TFond;
class TGSPage;
class TGSPages;
class TGSTabs;
class TListeImages;
class TPersoCheckBox;
class TPersoEdit;
class TPersoGroupBox;
class TPersoRadioButton;

/// Help contexts of the three uses of the window.
inline constexpr int ContexteAideAssistantCreation = 1006;
inline constexpr int ContexteAideParamEntreprise = 1100;
inline constexpr int ContexteAideParamSalarie = 1105;

/// The creation wizard ("Assistant de création"): start month, company card, parameter file, company,
/// employee and his two vehicles, on three pages whose tabs are hidden. Reduced to its company page or
/// to its employee page, it also edits those settings of the open file. It works on Infos: the
/// confirmed values are written back there; nothing before, except a parameter file read on the first
/// page, which stays in Infos even when the wizard is then cancelled.
class TFicheAssistantCreation : public QDialog
{
    Q_OBJECT

public:
    /// `fichierParam`: the main window's parameter-file object, which reads a parameter file chosen on
    /// the first page (nullptr for the reduced uses, which read none).
    explicit TFicheAssistantCreation(TFichierParam* fichierParam = nullptr, QWidget* parent = nullptr);
    ~TFicheAssistantCreation() override;

    /// Index (0 or 1) of the vehicle whose tab is shown.
    SmallInt FNumVehiculeSelectionne = 0;
    /// Working copies of Infos.Vehicules, written back only when the user confirms.
    std::array<StructParamVehicule, 3> FVehicules{};

    TGSPages* Classeur = nullptr;
    TGSPage* PageParam = nullptr;
    TGSPage* PageEntreprise = nullptr;
    TGSPage* PageSalarie = nullptr;

    // Page "Paramétrage"
    QComboBox* MoisDebut = nullptr;
    QComboBox* AnneeDebut = nullptr;
    TPersoRadioButton* CBProOui = nullptr;
    TPersoRadioButton* CBProNon = nullptr;
    TPersoRadioButton* FichierParamOui = nullptr;
    TPersoRadioButton* FichierParamNon = nullptr;
    /// The parameter file's name, with a browse button; its modified flag tells whether the name was
    /// edited since the file was last read.
    TPersoEdit* FichierParam = nullptr;

    // Page "Entreprise"
    TPersoEdit* RaisonSociale = nullptr;
    TPersoEdit* Adresse1 = nullptr;
    TPersoEdit* Adresse2 = nullptr;
    TPersoEdit* CodePostal = nullptr;
    TPersoEdit* Ville = nullptr;
    TPersoEdit* NomResponsable = nullptr;
    TPersoEdit* EmailResponsable = nullptr;

    // Page "Salarié / Véhicule"
    TPersoEdit* NomSalarie = nullptr;
    TPersoEdit* InitialesSalarie = nullptr;
    TPersoEdit* FonctionSalarie = nullptr;
    TPersoGroupBox* GroupBoxVehicule = nullptr;
    TGSTabs* ClasseurVehicule = nullptr;
    TListeImages* ImagesVehicule = nullptr;
    QLabel* LabelTypeVehicule = nullptr;
    QComboBox* TypeVehicule = nullptr;
    TPersoCheckBox* Moto = nullptr;
    QLabel* LabelModele = nullptr;
    TPersoEdit* Modele = nullptr;
    TFond* FondNbCV = nullptr;
    QLabel* LabelNbCV = nullptr;
    QComboBox* NbCV = nullptr;
    QLabel* LabelNbKmAn = nullptr;
    TPersoEdit* NbKmAn = nullptr;
    QLabel* LabelTauxKm = nullptr;
    TPersoEdit* TauxKm = nullptr;
    TFocusBtn* BaremeKm = nullptr;

    // Button bars
    TFond* BoutonsAssistant = nullptr;
    TFocusBtn* AideContextuel = nullptr;
    TFocusBtn* Precedent = nullptr;
    TFocusBtn* Suivant = nullptr;
    TFocusBtn* Creer = nullptr;
    TFocusBtn* Quitter = nullptr;
    TFond* BoutonsModifier = nullptr;
    TFocusBtn* Valider = nullptr;
    TFocusBtn* Annuler = nullptr;

    /// The mileage scale window for a vehicle type; installed by the scale window's unit (until then
    /// "Barème Km" is not offered).
    static std::function<void(SmallInt TypeVehicule)> AfficherBaremeKm;

    // ---- Preparing the three uses ----

    /// The vehicle tabs: the working copies taken from Infos, one tab each, the first one selected.
    void PreparerVehicules();
    /// The window as the new-file wizard: page 0, the current year, the wizard's buttons.
    void PreparerAssistant();
    /// The window reduced to one page (PageEntreprise or PageSalarie) with "Valider" and "Annuler".
    void PreparerPage(TGSPage* page);

    // ---- Handlers ----

    void ClasseurChanged();
    void FichierParamClick();
    void FichierParamButtonClick();
    void ClasseurVehiculeChanged();
    int ClasseurVehiculeGetImageIndex(int index) const;
    void ClasseurVehiculeChangeImageIndex();
    void GroupBoxVehiculeCheckClick();
    void TypeVehiculeClick();
    void MotoClick();
    void ModeleExitChange();
    void NbCVClick();
    void NbKmAnExitChange();
    void TauxKmExitChange();
    void BaremeKmClick();
    void AideClick();
    void PrecedentClick();
    void SuivantClick();
    void CreerClick();
    void ValiderClick();

    // ---- Inner routines ----

    void AfficherBoutonsAssistant();
    /// Checks the page shown; a failure is warned about, with the focus on the control it names.
    bool VerifierPage();
    void AfficherEntreprise();
    void EnregistrerEntreprise();
    void AfficherSalarie();
    void EnregistrerSalarie();
    void AfficherVehicule();
    void EnregistrerVehicules();
    void ActiverVehicule();
    void CalculerTauxVehicule();

    /// The vehicle shown.
    StructParamVehicule& VehiculeSelectionne() { return FVehicules[size_t(FNumVehiculeSelectionne)]; }

public slots:
    /// Escape and the close box give the Cancel result (2).
    void reject() override;

private:
    void ConstruirePageParam();
    void ConstruirePageEntreprise();
    void ConstruirePageSalarie();
    void ConstruireVehicule(QWidget* parent);
    void ConstruireBoutons();
    StructPageParametrage LirePageParametrage();
    QWidget* ControleErreur(TControleAssistant controle) const;
    void LireFichierParametrage();

    TFichierParam* FFichierParam;
    /// The parameter file's name was typed or chosen since it was last read.
    bool FFichierParamModifie = false;
};

/// The new-file wizard (the caller has reset Infos). True when confirmed: `Mois` (0 to 11) and `Annee`
/// then hold the first month. The parameter file is read through `FichierParam`, following its Select
/// fields.
bool AfficherAssistantCreation(SmallInt& Mois, QString& Annee, TFichierParam& FichierParam);
/// The company settings of Infos ("Entreprise"); true when confirmed.
bool AfficherParamEntreprise();
/// The employee and vehicles of Infos ("Salarié / Véhicule"); true when confirmed.
bool AfficherParamSalarie();
