/*
 * Lookups over the global Infos: months, clients and expense types are found by a linear scan that
 * keeps the first match, with texts compared after folding only a to z. The lists offered to the
 * user are rebuilt on each call, sorted by a locale collation, and may get a fixed entry put
 * first. Months, note codes and addresses are formatted as display texts, and an index or month
 * number out of range throws EErreurIntervalle.
 */
#include "ReglesListes.h"

#include "Erreurs.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace
{
// Only a to z are folded, by subtracting 32 to get A to Z; every other code unit, accented letters
// included, comes back unchanged, so 'é' stays 'é'.
QChar PlierAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
}

// Guards the NomMois index taken by FormaterLibelleMois.
void VerifierMois(int mois)
{
    if (mois < 0 || mois > 11)
        throw EErreurIntervalle(QStringLiteral("Mois hors limites : %1").arg(mois));
}

// Infos.NoteEnCours can hold an index with no month behind it, so LireReferenceNote throws here
// rather than reading past the array.
const StructVornelle& MoisInfos(qsizetype indice)
{
    if (indice < 0 || indice >= Infos.TabVornelle.size())
        throw EErreurIntervalle(QStringLiteral("Indice de mois hors limites : %1").arg(indice));
    return Infos.TabVornelle[indice];
}

// The string-list sort of the lists offered to the user: without regard to case, in the user's
// collation (French when the system gives none, as under the "C" locale, whose code-point order
// would put every accented letter after "z"). A stable sort keeps the stored order of texts that
// differ only by case.
void TrierSansCasse(QStringList& liste)
{
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::French, QLocale::France);
    QCollator collation(locale);
    collation.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(liste.begin(), liste.end(),
                     [&collation](const QString& a, const QString& b) { return collation.compare(a, b) < 0; });
}
} // namespace

// Folding maps each code unit to exactly one code unit, so texts of different lengths can never
// match: "Abc" equals "aBC", but "É" does not equal "é".
bool TexteEgalSansCasse(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (PlierAscii(a[i]) != PlierAscii(b[i]))
            return false;
    return true;
}

// Categories are searched too, since the scan does not look at Niveau.
qsizetype ChercherIndiceDepense(const QString& libelle)
{
    const ArrayStructParamDepense& liste = Infos.Depenses.TabListe;
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (TexteEgalSansCasse(liste[i].Libelle, libelle))
            return i;
    return -1;
}

// It uses the same fold as TexteEgalSansCasse, so equal keys mean equal texts.
QString CleSansCasse(const QString& texte)
{
    QString cle = texte;
    for (QChar& c : cle)
        c = PlierAscii(c);
    return cle;
}

// The year is compared as exact text, so "2011" and " 2011" are different years.
bool VerifierMoisExistant(int moisSaisie, const QString& anneeSaisie)
{
    return std::any_of(Infos.TabVornelle.cbegin(), Infos.TabVornelle.cend(), [&](const StructVornelle& m) {
        return m.MoisSaisie == moisSaisie && m.AnneeSaisie == anneeSaisie;
    });
}

void ChargerListeMois(QStringList& liste)
{
    liste = QStringList(std::begin(NomMois), std::end(NomMois));
}

void ChargerListeAnnees(QStringList& liste)
{
    liste.clear();
    // For AnneeCourante 2011 this gives "2009" to "2014".
    for (int annee = AnneeCourante - 2; annee <= AnneeCourante + 3; ++annee)
        liste.append(QString::number(annee));
}

QString LireLibelleMois(qsizetype indice)
{
    const StructVornelle& mois = MoisInfos(indice);
    return FormaterLibelleMois(mois.MoisSaisie, mois.AnneeSaisie);
}

QString FormaterLibelleMois(int mois, const QString& annee)
{
    VerifierMois(mois);
    return NomMois[mois] + QLatin1Char(' ') + annee;
}

QString LireReferenceNote()
{
    const StructVornelle& mois = MoisInfos(Infos.NoteEnCours);
    return FormaterReferenceNote(Infos.Salarie.Initiales, mois.MoisSaisie, mois.AnneeSaisie);
}

QString FormaterReferenceNote(const QString& initiales, int mois, const QString& annee)
{
    // The month index starts at 0 and is printed plus one, padded to two digits: 0 gives "01" and
    // 11 gives "12".
    return initiales + QLatin1Char('-') + annee + QLatin1Char('-') +
           QStringLiteral("%1").arg(mois + 1, 2, 10, QLatin1Char('0'));
}

QString FormaterLibelleCompte(const StructParamCompte& compte)
{
    // The lookup below compares against this same text, so a client with a code is found only by
    // "Nom (Code)" and never by its bare name.
    if (compte.Code.isEmpty())
        return compte.Nom;
    return compte.Nom + QStringLiteral(" (") + compte.Code + QLatin1Char(')');
}

qsizetype ChercherIndiceCompte(const QString& libelle)
{
    const ArrayStructParamCompte& liste = Infos.Comptes.TabListe;
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (TexteEgalSansCasse(FormaterLibelleCompte(liste[i]), libelle))
            return i;
    return -1;
}

QString LireAdresseCompte(const QString& libelle)
{
    const qsizetype i = ChercherIndiceCompte(libelle);
    if (i < 0)
        return {};
    const StructParamCompte& compte = Infos.Comptes.TabListe[i];
    QString adresse;
    if (!compte.Adresse.isEmpty())
        adresse = compte.Adresse + QStringLiteral(", ");
    // CP and Ville are always joined by a blank, even when either one is empty.
    return adresse + compte.CP + QLatin1Char(' ') + compte.Ville;
}

Integer LireNbKmCompte(const QString& libelle)
{
    const qsizetype i = ChercherIndiceCompte(libelle);
    return i < 0 ? 0 : Infos.Comptes.TabListe[i].NbKm;
}

QString LireAdresseEntreprise()
{
    const StructParamEntreprise& e = Infos.Entreprise;
    return e.Adresse1 + QLatin1Char(' ') + e.Adresse2 + QStringLiteral(", ") + e.CodePostal + QLatin1Char(' ') +
           e.Ville;
}

void ChargerListeComptes(QStringList& liste, const QString& filtre)
{
    liste.clear();
    for (const StructParamCompte& compte : Infos.Comptes.TabListe) {
        // Clients with no name are left out of the list.
        if (compte.Nom.isEmpty())
            continue;
        const QString libelle = FormaterLibelleCompte(compte);
        // The filter is case-sensitive, unlike the lookups by label.
        if (filtre.isEmpty() || libelle.contains(filtre, Qt::CaseSensitive))
            liste.append(libelle);
    }
    // The list is sorted before the company's name is put in front, so that name stays first.
    TrierSansCasse(liste);
    if (filtre.isEmpty())
        liste.prepend(Infos.Entreprise.RaisonSociale);
}

bool VerifierDepenseIK(const QString& texte)
{
    const QString& ik = Infos.Depenses.LibelleIK;
    // This is a prefix test. With LibelleIK "IK", the text "ik 5 CV" matches; a text shorter than
    // the label gives a shorter left part, which fails the length check.
    return TexteEgalSansCasse(texte.left(ik.size()), ik);
}

bool VerifierLibelleDepense(QString& libelle)
{
    // The mileage test comes first, so a list entry whose label begins with LibelleIK always
    // resolves to LibelleIK.
    if (VerifierDepenseIK(libelle)) {
        libelle = Infos.Depenses.LibelleIK;
        return true;
    }
    const qsizetype i = ChercherIndiceDepense(libelle);
    if (i < 0)
        return false;
    libelle = Infos.Depenses.TabListe[i].Libelle;
    return true;
}

bool LireInfosDepense(const QString& libelle, QString& noCompte, double& tauxTVA, QString& noCompteTVA)
{
    if (VerifierDepenseIK(libelle)) {
        noCompte = Infos.Depenses.NoCompteIK;
        // A mileage line carries no VAT, so the rate is 0 and there is no VAT account.
        tauxTVA = 0.0;
        noCompteTVA.clear();
        return true;
    }
    const qsizetype i = ChercherIndiceDepense(libelle);
    if (i < 0)
        return false;
    const StructParamDepense& depense = Infos.Depenses.TabListe[i];
    noCompte = depense.NoCompte;
    tauxTVA = depense.TauxTVA;
    noCompteTVA = depense.NoCompteTVA;
    return true;
}

void ChargerListeCategories(QStringList& liste, QList<qsizetype>& entrees)
{
    liste.clear();
    entrees.clear();
    const ArrayStructParamDepense& depenses = Infos.Depenses.TabListe;
    for (qsizetype i = 0; i < depenses.size(); ++i) {
        // Niveau 0 marks a category. entrees is kept parallel to liste, so item k of the list is
        // entry entrees[k].
        if (depenses[i].Niveau == 0) {
            liste.append(depenses[i].Libelle);
            entrees.append(i);
        }
    }
}

void ChargerListeDepenses(QStringList& liste)
{
    liste.clear();
    for (const StructParamDepense& depense : Infos.Depenses.TabListe)
        if (depense.Niveau > 0)
            liste.append(depense.Libelle);
    // As with the clients, the list is sorted first and the mileage label is then put in front.
    TrierSansCasse(liste);
    if (Infos.Application.AffNbKm)
        liste.prepend(Infos.Depenses.LibelleIK);
}

QString FormaterOuiNon(bool valeur)
{
    return valeur ? QStringLiteral("Oui") : QString();
}
