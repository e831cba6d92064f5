#pragma once

#include "Def.h"

#include <QList>
#include <QString>
#include <QStringList>

// Lookups over the open file's data (Infos): months, clients and expense types found by their text,
// the display texts of clients, addresses, months and note codes, and the lists offered in combo
// boxes and dialogs. Nothing here changes Infos.
//
// "Without regard to case" folds the letters a to z only: an accented capital does not equal its
// small letter. "Exactly" compares code unit by code unit.

/// True when the two texts are equal once the letters a to z are folded (nothing else is folded).
bool TexteEgalSansCasse(const QString& a, const QString& b);
/// The text with a to z in capitals: two texts are TexteEgalSansCasse exactly when their keys are equal.
QString CleSansCasse(const QString& texte);

// Months

/// True when some month of Infos.TabVornelle has this month and exactly this year text.
bool VerifierMoisExistant(int moisSaisie, const QString& anneeSaisie);
/// The 12 month names "Janvier" ... "Décembre", January first, without year.
void ChargerListeMois(QStringList& liste);
/// The six years AnneeCourante - 2 to AnneeCourante + 3, ascending, as decimal texts.
void ChargerListeAnnees(QStringList& liste);
/// FormaterLibelleMois of the month at `indice` in Infos.TabVornelle.
/// Throws EErreurIntervalle for an index outside the array.
QString LireLibelleMois(qsizetype indice);
/// The month's name, a blank and the year text: month 2 of "2011" gives "Mars 2011".
/// Throws EErreurIntervalle for a month outside 0..11.
QString FormaterLibelleMois(int mois, const QString& annee);
/// The note code of the current month (Infos.NoteEnCours) for the employee's initials.
/// Throws EErreurIntervalle when there is no current month.
QString LireReferenceNote();
/// Initials, "-", year, "-", month + 1 on two digits: "JD", 0, "2011" gives "JD-2011-01".
QString FormaterReferenceNote(const QString& initiales, int mois, const QString& annee);

// Clients

/// The client's name, followed by " (" code ")" when it has a code.
QString FormaterLibelleCompte(const StructParamCompte& compte);
/// Index of the first client of Infos.Comptes.TabListe whose display text equals `libelle` without
/// regard to case; -1 when none.
qsizetype ChercherIndiceCompte(const QString& libelle);
/// The found client's address: Adresse + ", " (when not empty), CP, " ", Ville; empty when not found.
QString LireAdresseCompte(const QString& libelle);
/// The found client's one-way distance; 0 when not found.
Integer LireNbKmCompte(const QString& libelle);
/// Adresse1 + " " + Adresse2 + ", " + CodePostal + " " + Ville of the company, every part present.
QString LireAdresseEntreprise();
/// The clients' display texts (empty names left out), sorted without regard to case in the user's
/// collation; with a filter, only those that hold it (case and accents counting); without a filter
/// the company's name comes first.
void ChargerListeComptes(QStringList& liste, const QString& filtre);

// Expenses

/// Index of the first entry of Infos.Depenses.TabListe, categories included, whose label equals
/// `libelle` without regard to case; -1 when none.
qsizetype ChercherIndiceDepense(const QString& libelle);
/// True when the text begins with Infos.Depenses.LibelleIK without regard to case
/// (an empty mileage label makes every text a mileage label).
bool VerifierDepenseIK(const QString& texte);
/// A mileage label becomes exactly LibelleIK; otherwise the first entry of the expense list
/// (categories included) whose label equals it without regard to case gives its stored label.
/// False, the label unchanged, when nothing matches.
bool VerifierLibelleDepense(QString& libelle);
/// The account, VAT rate and VAT account of the label: NoCompteIK, 0 and "" for a mileage label,
/// else those of the first matching entry. False, the outputs unchanged, when nothing matches.
bool LireInfosDepense(const QString& libelle, QString& noCompte, double& tauxTVA, QString& noCompteTVA);
/// The categories' labels in list order; `entrees` receives, item by item, the index of the entry
/// in Infos.Depenses.TabListe (valid until that array changes).
void ChargerListeCategories(QStringList& liste, QList<qsizetype>& entrees);
/// The expense types' labels sorted like ChargerListeComptes; LibelleIK first when AffNbKm is set.
void ChargerListeDepenses(QStringList& liste);

// Reports

/// "Oui" for true, the empty text for false.
QString FormaterOuiNon(bool valeur);
