#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class TFichierParam;
class TFocusBtn;
class TFond;
class TPersoCheckBox;
class TPersoGroupBox;

inline constexpr int ContexteAideFichierParametrage = 1008;

/// The parameter-file editor ("Fichier de paramétrage"): a company's settings composed with the same
/// dialogs as an expense file's, loaded from and saved to a parameter file, and optionally hidden from
/// the users of the expense files made from it. It starts from the default settings (the settings part
/// of Infos is reset when it opens) and leaves Infos as edited.
class TFicheModifFichierParam : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheModifFichierParam(TFichierParam& fichierParam, QWidget* parent = nullptr);

    /// The parameter file last opened or saved: the name the next save proposes.
    QString FNomFichier;
    /// Settings changed since the last load or save.
    bool FModifierSaisie = false;

    TFond* BarreOutil = nullptr;
    TFocusBtn* ChargerParDefaut = nullptr;
    TFocusBtn* Ouvrir = nullptr;
    TFocusBtn* Enregistrer = nullptr;
    TPersoGroupBox* CadreParametres = nullptr;
    TFocusBtn* ParamEntreprise = nullptr;
    TFocusBtn* ListeComptes = nullptr;
    TFocusBtn* ListeDepenses = nullptr;
    TFocusBtn* ListeAnalytique = nullptr;
    TFocusBtn* ParamApplication = nullptr;
    TPersoGroupBox* CadreProtection = nullptr;
    TPersoCheckBox* MasquerParamUtilisateur = nullptr;
    TFocusBtn* Fermer = nullptr;

    /// The settings dialogs of the accounts, expense types, analytic codes and options, each working on
    /// Infos and true when confirmed; installed by their units (a button whose dialog is not installed
    /// is not offered).
    static std::function<bool()> AfficherListeComptes;
    static std::function<bool()> AfficherListeDepenses;
    static std::function<bool()> AfficherListeAnalytique;
    static std::function<bool()> AfficherParamApplication;

    void ChargerParDefautClick();
    void OuvrirClick();
    void EnregistrerClick();
    void ParamEntrepriseClick();
    void ListeComptesClick();
    void ListeDepensesClick();
    void ListeAnalytiqueClick();
    void ParamApplicationClick();

    /// The check box shows Infos.MasquerParamUtilisateur.
    void AfficherMasquage();
    /// Chooses the groups, then the file, and writes them; true when the file was written.
    bool EnregistrerParametrage();
    /// Whether the editor may let its settings go: asks to save them when they changed (Cancel keeps
    /// them, Yes saves them and goes on only when the save succeeded, No lets them go).
    bool FormCloseQuery();

public slots:
    /// Every close ("Fermer", Escape, the close box) goes through FormCloseQuery first.
    void done(int resultat) override;
    /// Escape and the close box close with Cancel (2), as "Fermer" does.
    void reject() override;

private:
    void OuvrirDialogue(const std::function<bool()>& dialogue);

    TFichierParam& FFichierParam;
};

/// Shows the editor on the main window's parameter-file object and frees it; true when it closed with
/// OK (it closes with Cancel).
bool AfficherFichierParametrage(TFichierParam& FichierParam);
