/*
 * Holds the widget-free checks of the creation wizard's pages and the reads and writes of a
 * parameter file. Each page check stops at its first failure and returns a TErreurPage naming the
 * control to focus and, for a vehicle, its index; passing every check gives std::nullopt. The
 * parameter-file calls go through OuvrirPuisFermer, so the file object is closed after each
 * access. The section test saves the object's five Select fields before its reading and puts them
 * back afterwards.
 */
#include "ReglesAssistant.h"

#include "Fichier.h"
#include "Fichiers.h"

#include <QFileInfo>

namespace
{
// Builds a failure from a UTF-16 literal; the vehicle index stays -1 for checks that are not about
// a vehicle.
TErreurPage Erreur(TControleAssistant controle, const char16_t* message, int vehicule = -1)
{
    return TErreurPage{controle, QString::fromUtf16(message), vehicule};
}

// Only a personal vehicle is checked, in the order type, fiscal power, rate; the first gap is
// reported with `indice` so the window can bring that tab forward.
std::optional<TErreurPage> VerifierVehicule(const StructParamVehicule& vehicule, int indice)
{
    if (!vehicule.VehiculePersonnel)
        return std::nullopt;
    if (vehicule.TypeVehicule == -1)
        return Erreur(TControleAssistant::TypeVehicule, u"Vous devez indiquer le type du véhicule. Vérifiez !", indice);
    // The power is required only when the kind has one: with type 1 and moto false, NbCV at -1
    // passes.
    if (VehiculeAvecPuissance(vehicule.TypeVehicule, vehicule.Moto) && vehicule.NbCV == -1)
        return Erreur(TControleAssistant::NbCV, u"Vous devez indiquer la puissance fiscale. Vérifiez !", indice);
    // Only a rate of exactly 0.0 is refused here.
    if (vehicule.TauxKm == 0.0)
        return Erreur(TControleAssistant::TauxKm, u"Vous devez indiquer le taux d'indemnisation au km. Vérifiez !",
                      indice);
    return std::nullopt;
}

/// Runs `acces` on the file object and never leaves the parameter file held: each of these reads and
/// writes is a single look at the file.
template <class TAcces> bool OuvrirPuisFermer(TFichierParam& fichier, TAcces acces)
{
    // The close runs whatever the access returned, so a failed open leaves nothing held either.
    const bool reussi = acces();
    fichier.FermerFichier();
    return reussi;
}
} // namespace

std::optional<TErreurPage> VerifierPageParametrage(const StructPageParametrage& page)
{
    if (page.MoisDebut < 0)
        return Erreur(TControleAssistant::MoisDebut, u"Vous devez indiquer le mois de début de la saisie. Vérifiez !");
    // Neither radio button set means the card question is unanswered; Aucun puts the focus on no
    // control.
    if (!page.CBProOui && !page.CBProNon)
        return Erreur(TControleAssistant::Aucun,
                      u"Vous devez indiquer si vous utilisez une CB professionnelle. Vérifiez !");
    // With "Non" for a parameter file, the name is not examined, even when one was typed.
    if (!page.FichierParamOui)
        return std::nullopt;
    if (page.FichierParam.isEmpty())
        return Erreur(TControleAssistant::FichierParam, u"Vous devez indiquer le fichier de paramétrage. Vérifiez !");
    if (!QFileInfo::exists(page.FichierParam))
        return Erreur(TControleAssistant::FichierParam, u"Le fichier de paramétrage est introuvable. Vérifiez !");
    // The file layer reads only these two kinds and refuses any other without a word: the user would
    // go on believing the settings were taken.
    const QString extension = LireExtensionFichier(page.FichierParam);
    if (extension != QStringLiteral("PVRN") && extension != QStringLiteral("VRN"))
        return Erreur(TControleAssistant::FichierParam,
                      u"Le fichier de paramétrage doit être un fichier \"pvrn\" ou \"vrn\". Vérifiez !");
    return std::nullopt;
}

std::optional<TErreurPage> VerifierPageEntreprise(const QString& raisonSociale)
{
    if (raisonSociale.trimmed().isEmpty())
        return Erreur(TControleAssistant::RaisonSociale, u"Vous devez indiquer la raison sociale. Vérifiez !");
    return std::nullopt;
}

std::optional<TErreurPage> VerifierPageSalarie(const QString& nom, const QString& initiales,
                                               const std::array<StructParamVehicule, 2>& vehicules)
{
    if (nom.trimmed().isEmpty())
        return Erreur(TControleAssistant::NomSalarie, u"Vous devez indiquer le nom du salarié. Vérifiez !");
    if (initiales.trimmed().isEmpty())
        return Erreur(TControleAssistant::InitialesSalarie,
                      u"Vous devez indiquer les initiales du salarié. Vérifiez !");
    // Vehicles are checked in tab order, so a failure on the first tab is reported before one on
    // the second.
    for (int i = 0; i < 2; ++i)
        if (auto erreur = VerifierVehicule(vehicules[size_t(i)], i))
            return erreur;
    return std::nullopt;
}

bool VehiculeAvecPuissance(SmallInt typeVehicule, bool moto)
{
    // Example: type 1 without moto gives false; type 1 with moto, or any other type including -1,
    // gives true.
    return !(typeVehicule == 1 && !moto);
}

QString LibelleOngletVehicule(const StructParamVehicule& vehicule, int indice)
{
    // Example: a vehicle with an empty model at index 0 gives "Véhicule 1".
    if (!vehicule.Modele.isEmpty())
        return vehicule.Modele;
    return QString::fromUtf16(u"Véhicule ") + QString::number(indice + 1);
}

void AppliquerChoixAssistant(StructParamApplication& application, bool affNbKm, bool cbPro)
{
    // The card answer decides both whether the card column shows and whether card payment is
    // proposed by default.
    application.AffNbKm = affNbKm;
    application.AffCBPro = cbPro;
    application.PaiementCBProParDefaut = cbPro;
}

TSelectionParametres LireSelectionParametres(const TFichierParam& fichier)
{
    // The order here must match DefinirSelectionParametres and the indexes of
    // TSelectionParametres: company, accounts, expenses, analytic, options.
    return {fichier.SelectEntreprise, fichier.SelectComptes, fichier.SelectDepenses, fichier.SelectAnalytique,
            fichier.SelectSaisie};
}

void DefinirSelectionParametres(TFichierParam& fichier, const TSelectionParametres& selection)
{
    fichier.SelectEntreprise = selection[0];
    fichier.SelectComptes = selection[1];
    fichier.SelectDepenses = selection[2];
    fichier.SelectAnalytique = selection[3];
    fichier.SelectSaisie = selection[4];
}

bool AuMoinsUnChoix(const TSelectionParametres& selection)
{
    for (bool choix : selection)
        if (choix)
            return true;
    return false;
}

bool TesterSectionsParametres(TFichierParam& fichier, const QString& nom, TSelectionParametres& sections)
{
    // The test writes its answer into the Select fields; they are the user's last choice, which a
    // cancelled dialog or a failed open must not lose.
    const TSelectionParametres choix = LireSelectionParametres(fichier);
    // The open passes false for the password check, so the test never asks for it.
    fichier.LireSelectSection = true;
    const bool lu = OuvrirPuisFermer(fichier, [&] { return fichier.OuvrirFichierComplet(nom, false); });
    if (lu)
        sections = LireSelectionParametres(fichier);
    // The flag is cleared and the saved choice restored whether or not the open succeeded.
    fichier.LireSelectSection = false;
    DefinirSelectionParametres(fichier, choix);
    return lu;
}

bool LireFichierParametres(TFichierParam& fichier, const QString& nom, bool verifMotDePasse)
{
    // Forced off so that this open reads the chosen groups instead of testing sections.
    fichier.LireSelectSection = false;
    return OuvrirPuisFermer(fichier, [&] { return fichier.OuvrirFichierComplet(nom, verifMotDePasse); });
}

bool EcrireFichierParametres(TFichierParam& fichier, const QString& nom)
{
    // Always the file named, never one the object still holds from an earlier reading.
    fichier.FermerFichier();
    return OuvrirPuisFermer(fichier, [&] { return fichier.EnregistrerFichierComplet(nom, 0, false); });
}
