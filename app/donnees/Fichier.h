#pragma once

#include "Def.h"
#include "FichierInfos.h"

#include <array>

class TTextesRepetes;

// The schema of this application's document files: the parameter file (company settings, ".pvrn")
// and the expense file (".vrn", the settings plus the employee, vehicles, months and recurring lines).
// Both move data between the global Infos and the document of TFichierInfos.

/// Reads and writes the company settings: sections "Entreprise", "Comptes", "Depenses", "Analytique"
/// and "Saisie", each as its Select field chooses, plus "Param" and "Options" "MasquerParamUtilisateur".
class TFichierParam : public TFichierInfos
{
public:
    explicit TFichierParam(QObject* owner = nullptr);

    bool SelectEntreprise = true;
    bool SelectComptes = true;
    bool SelectDepenses = true;
    bool SelectAnalytique = true;
    bool SelectSaisie = true;
    /// When set, reading only tells which of the five sections the file holds (each Select field :=
    /// the section exists) and copies no data.
    bool LireSelectSection = false;

    /// Imports the selected sections that the file holds into the current Infos (or only tests which
    /// sections it holds). A reading error leaves Infos as it was before and goes to the caller.
    void LireFichierComplet() override;
    void EcrireFichierComplet() override;

protected:
    void LireParametres();
    void LireComptes();
    /// The expense settings of a file of `version`.
    void LireDepenses(StructParamDepenses& depenses, Integer version);
    void LireAnalytique();
    void EcrireParametres();
    void EcrireComptes();
    void EcrireDepenses();
    void EcrireAnalytique();
};

/// Reads and writes a whole expense file into and from Infos.
class TFichierSaisie : public TFichierParam
{
public:
    explicit TFichierSaisie(QObject* owner = nullptr);

    /// RazInfos, then the settings and expense sections; the data is marked not modified and its
    /// version becomes 4. A reading error resets Infos and goes to the caller.
    void LireFichierComplet() override;
    /// Writes the settings and expense sections; the data is marked not modified.
    void EcrireFichierComplet() override;

protected:
    /// `anciens`: the months of the data dropped, whose lines' room the new lines take.
    void LireSaisie(QList<StructVornelle>& anciens);
    void LireVehicules();
    void LireMois(TTextesRepetes& repetes, QList<StructVornelle>& anciens);
    /// The lines of the list under `prefixe` ("M0Frais", "FraisRecurents") of the current section, in
    /// the layout of `version`, sharing the texts read before in `repetes`. Lines of versions 1 and 2
    /// are completed from the data in Infos. `place`, when given, holds lines dropped: the new lines
    /// are read over them (what they held is lost).
    ArrayStructSaisieFrais LireLignesFrais(const QString& prefixe, Integer version, TTextesRepetes& repetes,
                                           ArrayStructSaisieFrais* place = nullptr);
    void EcrireSaisie();
    void EcrireMois();
    void EcrireLignesFrais(const QString& prefixe, const ArrayStructSaisieFrais& lignes);

    friend bool LireFichierConsolidation(const QString&, const QString&, int, std::array<StructVornelle, 12>&,
                                         StructParamDepenses&, QString&, QString&);
};

/// Reads from another employee's expense file the locked months of `annee`: the lines and advance of
/// each go into `tabMois` at its month index; `depenses`, `initiales` and `nom` receive the file's
/// expense settings and employee. Only those sections and the months are read; lines of versions 1
/// and 2 are completed from the data in Infos (vehicle 0, company and client addresses), which is not
/// changed, and take the file's own default VAT account.
/// Returns true when month `mois` of `annee` was read. False, with the outputs untouched, for a file
/// that cannot be opened or loaded, or whose version is above the program's. The file is opened
/// read-only and shared, so a file open elsewhere is read too.
/// Throws EErreur on damaged data (a month outside 0..11, an unreadable line, a damaged count).
bool LireFichierConsolidation(const QString& nomFichier, const QString& annee, int mois,
                              std::array<StructVornelle, 12>& tabMois, StructParamDepenses& depenses,
                              QString& initiales, QString& nom);
