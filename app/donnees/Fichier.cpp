#include "Fichier.h"

#include "DonneesDefaut.h"
#include "Erreurs.h"
#include "Nombres.h"
#include "ReglesListes.h"
#include "ReglesVerrous.h"
#include "Textes.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr Integer VersionApplication = 4;
const QChar Virgule = QLatin1Char(',');
const QChar Guillemet = QLatin1Char('"');

QString S(const char* texte)
{
    return QString::fromLatin1(texte);
}

// The 20 options of a file, in their stored order, with their key names.
struct CleOption
{
    const char* Nom;
    bool StructParamApplication::*Champ;
};
constexpr CleOption ClesOptions[] = {
    {"AffLibelle", &StructParamApplication::AffLibelle},
    {"AffNbKm", &StructParamApplication::AffNbKm},
    {"AffTVA", &StructParamApplication::AffTVA},
    {"AffCBPro", &StructParamApplication::AffCBPro},
    {"AffRefacturation", &StructParamApplication::AffRefacturation},
    {"AffPiece", &StructParamApplication::AffPiece},
    {"AffAnalytique", &StructParamApplication::AffAnalytique},
    {"AffCommentaire", &StructParamApplication::AffCommentaire},
    {"VerrouIK", &StructParamApplication::VerrouIK},
    {"AffListeCompte", &StructParamApplication::AffListeCompte},
    {"AjoutNouvelleDepense", &StructParamApplication::AjoutNouvelleDepense},
    {"AffNbKmPourDepenseIK", &StructParamApplication::AffNbKmPourDepenseIK},
    {"PaiementCBProParDefaut", &StructParamApplication::PaiementCBProParDefaut},
    {"NumerotationAutomatiquePiece", &StructParamApplication::NumerotationAutomatiquePiece},
    {"AjoutEcritureComptableEnPDF", &StructParamApplication::AjoutEcritureComptableEnPDF},
    {"AfficherAdresseComplete", &StructParamApplication::AfficherAdresseComplete},
    {"MailAvecFichierEditionPDF", &StructParamApplication::MailAvecFichierEditionPDF},
    {"MailAvecFichierEcritureComptable", &StructParamApplication::MailAvecFichierEcritureComptable},
    {"MailAvecFichierExportExcel", &StructParamApplication::MailAvecFichierExportExcel},
    {"MailAvecFichierVRN", &StructParamApplication::MailAvecFichierVRN},
};
static_assert(std::size(ClesOptions) * sizeof(bool) == sizeof(StructParamApplication));

// The fields of one comma list read by position. A list shorter than its layout, an integer field
// that is no number where one is required, or a small integer out of range stops the reading.
class TChampsLus
{
public:
    TChampsLus(const QString& texte, qsizetype nombreRequis)
    {
        ConvertirTexteEnTableau(texte, FChamps, Virgule, Guillemet);
        if (FChamps.size() < nombreRequis)
            throw EErreurIntervalle(QStringLiteral("Index de liste hors limites (%1)").arg(FChamps.size()));
    }

    const QString& Texte(qsizetype i) const { return FChamps[i]; }

    Integer Entier(qsizetype i) const
    {
        bool ok = false;
        const Integer valeur = FChamps[i].toInt(&ok, 10);
        if (!ok)
            throw EErreurConversion(QString::fromUtf16(u"''%1'' n'est pas une valeur entière valide").arg(FChamps[i]));
        return valeur;
    }
    Integer EntierOuZero(qsizetype i) const
    {
        bool ok = false;
        const Integer valeur = FChamps[i].toInt(&ok, 10);
        return ok ? valeur : 0;
    }
    SmallInt Petit(qsizetype i) const { return VerifierPetit(Entier(i)); }
    SmallInt PetitOuZero(qsizetype i) const { return VerifierPetit(EntierOuZero(i)); }

    // A number (not 0 is true) or the words true/false in any case; anything else is false.
    bool Booleen(qsizetype i) const
    {
        const QString& t = FChamps[i];
        bool ok = false;
        const qlonglong valeur = t.toLongLong(&ok, 10);
        if (ok)
            return valeur != 0;
        return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    Currency Montant(qsizetype i) const { return ConvertirTexteEnMontant(FChamps[i], Currency()); }
    double Reel(qsizetype i) const { return static_cast<double>(ConvertirTexteEnReel(FChamps[i], 0.0L)); }

private:
    static SmallInt VerifierPetit(Integer valeur)
    {
        if (valeur < std::numeric_limits<SmallInt>::min() || valeur > std::numeric_limits<SmallInt>::max())
            throw EErreurIntervalle(QString::fromUtf16(u"Erreur d'intervalle : %1 hors de -32768..32767.").arg(valeur));
        return static_cast<SmallInt>(valeur);
    }

    ArrayString FChamps;
};

// The fields of one comma list being written: integers in decimal, Booleans "-1"/"0", amounts and
// rates with "," as decimal separator.
class TChampsEcrits
{
public:
    TChampsEcrits& Texte(const QString& t)
    {
        FChamps.append(t);
        return *this;
    }
    TChampsEcrits& Entier(qint64 n)
    {
        FChamps.append(QString::number(n));
        return *this;
    }
    TChampsEcrits& Booleen(bool b)
    {
        FChamps.append(b ? QStringLiteral("-1") : QStringLiteral("0"));
        return *this;
    }
    TChampsEcrits& Montant(Currency m)
    {
        FChamps.append(ConvertirMontantEnTexte(m));
        return *this;
    }
    TChampsEcrits& Reel(double r)
    {
        FChamps.append(ConvertirReelEnTexte(r));
        return *this;
    }
    QString EnTexte() const { return ConvertirTableauEnTexte(FChamps, Virgule); }

private:
    ArrayString FChamps;
};

// Writers that never skip their value: the counts, list entries and options must be present in every
// saved section, or reading would fall back to the new-file values.
void EcrireNombreToujours(TFichierApp& fic, const QString& nom, Integer valeur)
{
    fic.EcrireNombre(nom, valeur, valeur == 0 ? 1 : 0);
}
void EcrireCocheToujours(TFichierApp& fic, const QString& nom, bool valeur)
{
    fic.EcrireCoche(nom, valeur, !valeur);
}
void EcrireChaineToujours(TFichierApp& fic, const QString& nom, int indice, const QString& valeur)
{
    fic.EcrireChaineTab(nom, indice, valeur, valeur.isEmpty() ? QStringLiteral("-") : QString());
}

// A count read from the file, bounded by what its section can hold: every entry has a key of its own.
qsizetype LireCompte(TFichierApp& fic, const QString& nom, qsizetype lignesSection)
{
    Integer compte = 0;
    fic.LireNombre(nom, compte, 0);
    return std::clamp(static_cast<qsizetype>(compte), qsizetype(0), lignesSection);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TFichierParam

TFichierParam::TFichierParam(QObject* owner) : TFichierInfos(owner)
{
    FVersionFichierApplication = VersionApplication;
    FExtDossier = QStringLiteral("vrn");
    FExtModele = QStringLiteral("pvrn");
    FEcrireZIP = true;
    FSauvegarderAvantEnregistrement = false;
}

void TFichierParam::LireFichierComplet()
{
    if (LireSelectSection) {
        SelectEntreprise = Fic().VerifierSection(QStringLiteral("Entreprise"));
        SelectComptes = Fic().VerifierSection(QStringLiteral("Comptes"));
        SelectDepenses = Fic().VerifierSection(QStringLiteral("Depenses"));
        SelectAnalytique = Fic().VerifierSection(QStringLiteral("Analytique"));
        SelectSaisie = Fic().VerifierSection(QStringLiteral("Saisie"));
    } else {
        // An import is all or nothing: a damaged file leaves the open file's settings as they were.
        const StructInfos avant = Infos;
        try {
            LireParametres();
        } catch (...) {
            Infos = avant;
            throw;
        }
    }
    Infos.VersionFichier = VersionApplication;
}

void TFichierParam::EcrireFichierComplet()
{
    EcrireParametres();
}

qsizetype TFichierParam::LignesSection(const QString& section) const
{
    return Fic().LignesSection(section).size();
}

void TFichierParam::LireParametres()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Param"));
    fic.LireNombre(QStringLiteral("VersionFichier"), Infos.VersionFichier, 1);
    const Integer version = Infos.VersionFichier;

    if (SelectEntreprise && fic.VerifierSection(QStringLiteral("Entreprise"))) {
        fic.SetSection(QStringLiteral("Entreprise"));
        StructParamEntreprise& e = Infos.Entreprise;
        fic.LireChaine(QStringLiteral("RaisonSociale"), e.RaisonSociale, QString());
        fic.LireChaine(QStringLiteral("Adresse1"), e.Adresse1, QString());
        fic.LireChaine(QStringLiteral("Adresse2"), e.Adresse2, QString());
        fic.LireChaine(QStringLiteral("CodePostal"), e.CodePostal, QString());
        fic.LireChaine(QStringLiteral("Ville"), e.Ville, QString());
        fic.LireChaine(QStringLiteral("NomResponsable"), e.NomResponsable, QString());
        fic.LireChaine(QStringLiteral("EmailResponsable"), e.EmailResponsable, QString());
    }
    if (SelectComptes && fic.VerifierSection(QStringLiteral("Comptes")))
        LireComptes();
    if (SelectDepenses && fic.VerifierSection(QStringLiteral("Depenses")))
        LireDepenses(Infos.Depenses);
    if (SelectAnalytique && fic.VerifierSection(QStringLiteral("Analytique")))
        LireAnalytique();
    if (SelectSaisie && fic.VerifierSection(QStringLiteral("Saisie"))) {
        fic.SetSection(QStringLiteral("Saisie"));
        for (const CleOption& o : ClesOptions) {
            const QString nom = S(o.Nom);
            // Keys that an older version does not have keep the values the data already holds.
            if ((nom == QLatin1String("AffNbKmPourDepenseIK") && version < 2) ||
                (nom == QLatin1String("VerrouIK") && version < 4))
                continue;
            fic.LireCoche(nom, Infos.Application.*o.Champ, false);
        }
    }
    if (version >= 2) {
        fic.SetSection(QStringLiteral("Options"));
        fic.LireCoche(QStringLiteral("MasquerParamUtilisateur"), Infos.MasquerParamUtilisateur, false);
    }
}

void TFichierParam::LireComptes()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Comptes"));
    const Integer version = Infos.VersionFichier;
    const qsizetype nombre = LireCompte(fic, QStringLiteral("NbS"), LignesSection(QStringLiteral("Comptes")));
    ArrayStructParamCompte comptes;
    comptes.reserve(nombre);
    for (qsizetype i = 0; i < nombre; ++i) {
        QString texte;
        fic.LireChaineTab(QStringLiteral("S"), static_cast<int>(i), texte, QString());
        StructParamCompte c;
        if (version >= 3) {
            const TChampsLus champs(texte, 6);
            c.Code = champs.Texte(0);
            c.Nom = champs.Texte(1);
            c.Adresse = champs.Texte(2);
            c.CP = champs.Texte(3);
            c.Ville = champs.Texte(4);
            c.NbKm = champs.Entier(5);
        } else {
            const TChampsLus champs(texte, version >= 2 ? 4 : 3);
            c.Code = champs.Texte(0);
            c.Nom = champs.Texte(1);
            c.Ville = champs.Texte(2);
            if (version >= 2)
                c.NbKm = champs.Entier(3);
        }
        comptes.append(c);
    }
    Infos.Comptes.TabListe = comptes;
}

void TFichierParam::LireDepenses(StructParamDepenses& depenses)
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Depenses"));
    const Integer version = Infos.VersionFichier;
    fic.LireChaine(QStringLiteral("LibelleIK"), depenses.LibelleIK, QString());
    fic.LireChaine(QStringLiteral("NoCompteIK"), depenses.NoCompteIK, QString());
    const qsizetype nombre = LireCompte(fic, QStringLiteral("NbS"), LignesSection(QStringLiteral("Depenses")));
    ArrayStructParamDepense liste;
    liste.reserve(nombre);
    for (qsizetype i = 0; i < nombre; ++i) {
        QString texte;
        fic.LireChaineTab(QStringLiteral("S"), static_cast<int>(i), texte, QString());
        const TChampsLus champs(texte, version >= 3 ? 5 : 4);
        StructParamDepense d;
        d.Niveau = champs.EntierOuZero(0);
        d.Libelle = champs.Texte(1);
        d.TauxTVA = champs.Reel(2);
        d.NoCompte = champs.Texte(3);
        if (version >= 3)
            d.NoCompteTVA = champs.Texte(4);
        liste.append(d);
    }
    depenses.TabListe = liste;
    fic.LireChaine(version >= 3 ? QStringLiteral("NoCompteTVADef") : QStringLiteral("NoCompteTVA"),
                   depenses.NoCompteTVADef, QString());
    fic.LireChaine(QStringLiteral("NoCompteReglementCBPro"), depenses.NoCompteReglementCBPro, QString());
    fic.LireChaine(QStringLiteral("NoCompteSoldeARegler"), depenses.NoCompteSoldeARegler, QString());
}

void TFichierParam::LireAnalytique()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Analytique"));
    const qsizetype nombre = LireCompte(fic, QStringLiteral("NbS"), LignesSection(QStringLiteral("Analytique")));
    ArrayString codes;
    codes.reserve(nombre);
    for (qsizetype i = 0; i < nombre; ++i) {
        QString code;
        fic.LireChaineTab(QStringLiteral("S"), static_cast<int>(i), code, QString());
        codes.append(code);
    }
    Infos.Analytique = codes;
}

void TFichierParam::EcrireParametres()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Param"));
    fic.EcrireNombre(QStringLiteral("VersionFichier"), Infos.VersionFichier, 1);
    if (SelectEntreprise) {
        fic.SetSection(QStringLiteral("Entreprise"));
        const StructParamEntreprise& e = Infos.Entreprise;
        fic.EcrireChaine(QStringLiteral("RaisonSociale"), e.RaisonSociale, QString());
        fic.EcrireChaine(QStringLiteral("Adresse1"), e.Adresse1, QString());
        fic.EcrireChaine(QStringLiteral("Adresse2"), e.Adresse2, QString());
        fic.EcrireChaine(QStringLiteral("CodePostal"), e.CodePostal, QString());
        fic.EcrireChaine(QStringLiteral("Ville"), e.Ville, QString());
        fic.EcrireChaine(QStringLiteral("NomResponsable"), e.NomResponsable, QString());
        fic.EcrireChaine(QStringLiteral("EmailResponsable"), e.EmailResponsable, QString());
    }
    if (SelectComptes)
        EcrireComptes();
    if (SelectDepenses)
        EcrireDepenses();
    if (SelectAnalytique)
        EcrireAnalytique();
    if (SelectSaisie) {
        fic.SetSection(QStringLiteral("Saisie"));
        for (const CleOption& o : ClesOptions)
            EcrireCocheToujours(fic, S(o.Nom), Infos.Application.*o.Champ);
    }
    fic.SetSection(QStringLiteral("Options"));
    fic.EcrireCoche(QStringLiteral("MasquerParamUtilisateur"), Infos.MasquerParamUtilisateur, false);
}

void TFichierParam::EcrireComptes()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Comptes"));
    const ArrayStructParamCompte& comptes = Infos.Comptes.TabListe;
    EcrireNombreToujours(fic, QStringLiteral("NbS"), static_cast<Integer>(comptes.size()));
    for (qsizetype i = 0; i < comptes.size(); ++i) {
        const StructParamCompte& c = comptes[i];
        const QString texte =
            TChampsEcrits().Texte(c.Code).Texte(c.Nom).Texte(c.Adresse).Texte(c.CP).Texte(c.Ville).Entier(c.NbKm).EnTexte();
        EcrireChaineToujours(fic, QStringLiteral("S"), static_cast<int>(i), texte);
    }
}

void TFichierParam::EcrireDepenses()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Depenses"));
    const StructParamDepenses& depenses = Infos.Depenses;
    fic.EcrireChaine(QStringLiteral("LibelleIK"), depenses.LibelleIK, QString());
    fic.EcrireChaine(QStringLiteral("NoCompteIK"), depenses.NoCompteIK, QString());
    EcrireNombreToujours(fic, QStringLiteral("NbS"), static_cast<Integer>(depenses.TabListe.size()));
    for (qsizetype i = 0; i < depenses.TabListe.size(); ++i) {
        const StructParamDepense& d = depenses.TabListe[i];
        const QString texte =
            TChampsEcrits().Entier(d.Niveau).Texte(d.Libelle).Reel(d.TauxTVA).Texte(d.NoCompte).Texte(d.NoCompteTVA).EnTexte();
        EcrireChaineToujours(fic, QStringLiteral("S"), static_cast<int>(i), texte);
    }
    fic.EcrireChaine(QStringLiteral("NoCompteTVADef"), depenses.NoCompteTVADef, QString());
    fic.EcrireChaine(QStringLiteral("NoCompteReglementCBPro"), depenses.NoCompteReglementCBPro, QString());
    fic.EcrireChaine(QStringLiteral("NoCompteSoldeARegler"), depenses.NoCompteSoldeARegler, QString());
}

void TFichierParam::EcrireAnalytique()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Analytique"));
    EcrireNombreToujours(fic, QStringLiteral("NbS"), static_cast<Integer>(Infos.Analytique.size()));
    for (qsizetype i = 0; i < Infos.Analytique.size(); ++i)
        EcrireChaineToujours(fic, QStringLiteral("S"), static_cast<int>(i), Infos.Analytique[i]);
}

// ---------------------------------------------------------------------------------------------------
// TFichierSaisie

TFichierSaisie::TFichierSaisie(QObject* owner) : TFichierParam(owner)
{
    FVersionFichierApplication = VersionApplication;
    FExtDossier = QStringLiteral("vrn");
    FEcrireZIP = true;
    FSauvegarderAvantEnregistrement = true;
}

void TFichierSaisie::LireFichierComplet()
{
    RazInfos();
    try {
        LireParametres();
        LireSaisie();
    } catch (...) {
        // Nothing half-read may stay behind for a later save.
        RazInfos();
        throw;
    }
    Infos.VersionFichier = VersionApplication;
    // A file of an older version opens as not modified: quitting without a change asks nothing.
    DefinirModification(false);
}

void TFichierSaisie::EcrireFichierComplet()
{
    EcrireParametres();
    EcrireSaisie();
    DefinirModification(false);
}

void TFichierSaisie::LireSaisie()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Salarie"));
    fic.LireChaine(QStringLiteral("Nom"), Infos.Salarie.Nom, QString());
    fic.LireChaine(QStringLiteral("Initiales"), Infos.Salarie.Initiales, QString());
    fic.LireChaine(QStringLiteral("Fonction"), Infos.Salarie.Fonction, QString());

    LireVehicules();
    LireMois();

    fic.SetSection(QStringLiteral("FraisRecurents"));
    Infos.TabFraisRecurents = LireLignesFrais(QStringLiteral("FraisRecurents"), LignesSection(QStringLiteral("FraisRecurents")));

    fic.SetSection(QStringLiteral("Options"));
    fic.LireChaine(QStringLiteral("MDP"), Infos.MotDePasse, QString());
    if (Infos.VersionFichier >= 2) {
        fic.LireCoche(QStringLiteral("MonnaieEuro"), Infos.MonnaieEuro, false);
        fic.LireTaux(QStringLiteral("TauxConversionMonnaie"), Infos.TauxConversionMonnaie, 0.0);
    }
}

void TFichierSaisie::LireVehicules()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Vehicule"));
    // Before version 3 only vehicle 0 is stored, under the plain keys.
    const int nombre = Infos.VersionFichier < 3 ? 1 : 2;
    for (int i = 0; i < nombre; ++i) {
        const QString p = Infos.VersionFichier < 3 ? QString() : QStringLiteral("Vehicule%1").arg(i);
        StructParamVehicule& v = Infos.Vehicules[i];
        fic.LireCoche(p + QStringLiteral("VehiculePersonnel"), v.VehiculePersonnel, false);
        fic.LireOption(p + QStringLiteral("TypeVehicule"), v.TypeVehicule, -1);
        fic.LireCoche(p + QStringLiteral("Moto"), v.Moto, false);
        fic.LireChaine(p + QStringLiteral("Modele"), v.Modele, QString());
        fic.LireOption(p + QStringLiteral("NbCV"), v.NbCV, -1);
        fic.LireNombre(p + QStringLiteral("NbKmAn"), v.NbKmAn, 0);
        fic.LireTaux(p + QStringLiteral("TauxKm"), v.TauxKm, 0.0);
    }
}

void TFichierSaisie::LireMois()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Vornelle"));
    const qsizetype lignes = LignesSection(QStringLiteral("Vornelle"));
    fic.LireIndex(QStringLiteral("NoteEnCours"), Infos.NoteEnCours, 0);
    const qsizetype nombre = LireCompte(fic, QStringLiteral("NbM"), lignes);
    QList<StructVornelle> mois;
    mois.reserve(nombre);
    for (qsizetype n = 0; n < nombre; ++n) {
        const QString p = QStringLiteral("M%1").arg(n);
        StructVornelle m;
        fic.LireIndex(p + QStringLiteral("MoisSaisie"), m.MoisSaisie, 0);
        fic.LireChaine(p + QStringLiteral("AnneeSaisie"), m.AnneeSaisie, QString());
        fic.LireIndex(p + QStringLiteral("CompteurFrais"), m.CompteurFrais, 0);
        m.TabFrais = LireLignesFrais(p + QStringLiteral("Frais"), lignes);
        fic.LireMontant(p + QStringLiteral("AcompteRecu"), m.AcompteRecu, Currency());
        fic.LireCoche(p + QStringLiteral("VerrouSaisie"), m.VerrouSaisie, false);
        mois.append(std::move(m));
    }
    Infos.TabVornelle = std::move(mois);
}

ArrayStructSaisieFrais TFichierSaisie::LireLignesFrais(const QString& prefixe, qsizetype lignesSection)
{
    TFichierApp& fic = Fic();
    const qsizetype nombre = LireCompte(fic, prefixe + QStringLiteral("NbS"), lignesSection);
    const bool ancienne = Infos.VersionFichier < 3;
    const QString cle = prefixe + QLatin1Char('S');
    ArrayStructSaisieFrais lignes;
    lignes.reserve(nombre);
    for (qsizetype k = 0; k < nombre; ++k) {
        QString texte;
        fic.LireChaineTab(cle, static_cast<int>(k), texte, QString());
        const TChampsLus c(texte, ancienne ? 17 : 30);
        StructSaisieFrais l;
        l.Index = c.PetitOuZero(0);
        l.Date = c.Texte(1);
        l.Compte = c.Texte(2);
        l.Libelle = c.Texte(3);
        l.Depense = c.Texte(4);
        l.NoCompte = c.Texte(5);
        l.DepenseIK = c.Booleen(6);
        l.NbKm = c.EntierOuZero(7);
        if (ancienne) {
            // Older lines carry only their rate: the rest of the trip is completed from the file's data.
            l.NumVehicule = 0;
            l.Vehicule = Infos.Vehicules[0];
            l.Vehicule.TauxKm = c.Reel(8);
            l.TTC = c.Montant(9);
            l.TauxTVA = c.Reel(10);
            l.TVA = c.Montant(11);
            l.CBPro = c.Booleen(12);
            l.Refacturation = c.Booleen(13);
            l.Piece = c.EntierOuZero(14);
            l.Analytique = c.Texte(15);
            l.Commentaire = c.Texte(16);
            l.DepartType = 0;
            l.DepartAdresse = LireAdresseEntreprise();
            l.DestinationType = 1;
            l.DestinationAdresse = LireAdresseCompte(l.Compte);
            l.NoCompteTVA = Infos.Depenses.NoCompteTVADef;
            l.AllerRetour = false;
        } else {
            l.NumVehicule = c.Petit(8);
            l.Vehicule.VehiculePersonnel = c.Booleen(9);
            l.Vehicule.TypeVehicule = c.Petit(10);
            l.Vehicule.Moto = c.Booleen(11);
            l.Vehicule.Modele = c.Texte(12);
            l.Vehicule.NbCV = c.Petit(13);
            l.Vehicule.NbKmAn = c.Entier(14);
            l.Vehicule.TauxKm = c.Reel(15);
            l.DepartType = c.Petit(16);
            l.DepartAdresse = c.Texte(17);
            l.DestinationType = c.Petit(18);
            l.DestinationAdresse = c.Texte(19);
            l.AllerRetour = c.Booleen(20);
            l.TTC = c.Montant(21);
            l.TauxTVA = c.Reel(22);
            l.TVA = c.Montant(23);
            l.NoCompteTVA = c.Texte(24);
            l.CBPro = c.Booleen(25);
            l.Refacturation = c.Booleen(26);
            l.Piece = c.EntierOuZero(27);
            l.Analytique = c.Texte(28);
            l.Commentaire = c.Texte(29);
        }
        lignes.append(std::move(l));
    }
    return lignes;
}

void TFichierSaisie::EcrireSaisie()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Salarie"));
    fic.EcrireChaine(QStringLiteral("Nom"), Infos.Salarie.Nom, QString());
    fic.EcrireChaine(QStringLiteral("Initiales"), Infos.Salarie.Initiales, QString());
    fic.EcrireChaine(QStringLiteral("Fonction"), Infos.Salarie.Fonction, QString());

    fic.SetSection(QStringLiteral("Vehicule"));
    for (int i = 0; i < 2; ++i) { // slot 2 is carried without being stored
        const QString p = QStringLiteral("Vehicule%1").arg(i);
        const StructParamVehicule& v = Infos.Vehicules[i];
        fic.EcrireCoche(p + QStringLiteral("VehiculePersonnel"), v.VehiculePersonnel, false);
        fic.EcrireOption(p + QStringLiteral("TypeVehicule"), v.TypeVehicule, -1);
        fic.EcrireCoche(p + QStringLiteral("Moto"), v.Moto, false);
        fic.EcrireChaine(p + QStringLiteral("Modele"), v.Modele, QString());
        fic.EcrireOption(p + QStringLiteral("NbCV"), v.NbCV, -1);
        fic.EcrireNombre(p + QStringLiteral("NbKmAn"), v.NbKmAn, 0);
        fic.EcrireTaux(p + QStringLiteral("TauxKm"), v.TauxKm, 0.0);
    }

    EcrireMois();

    fic.SetSection(QStringLiteral("FraisRecurents"));
    EcrireLignesFrais(QStringLiteral("FraisRecurents"), Infos.TabFraisRecurents);

    fic.SetSection(QStringLiteral("Options"));
    fic.EcrireChaine(QStringLiteral("MDP"), Infos.MotDePasse, QString());
    fic.EcrireCoche(QStringLiteral("MonnaieEuro"), Infos.MonnaieEuro, false);
    fic.EcrireTaux(QStringLiteral("TauxConversionMonnaie"), Infos.TauxConversionMonnaie, 0.0);
}

void TFichierSaisie::EcrireMois()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Vornelle"));
    fic.EcrireIndex(QStringLiteral("NoteEnCours"), Infos.NoteEnCours, 0);
    EcrireNombreToujours(fic, QStringLiteral("NbM"), static_cast<Integer>(Infos.TabVornelle.size()));
    for (qsizetype n = 0; n < Infos.TabVornelle.size(); ++n) {
        const StructVornelle& m = Infos.TabVornelle[n];
        const QString p = QStringLiteral("M%1").arg(n);
        fic.EcrireIndex(p + QStringLiteral("MoisSaisie"), m.MoisSaisie, 0);
        fic.EcrireChaine(p + QStringLiteral("AnneeSaisie"), m.AnneeSaisie, QString());
        fic.EcrireIndex(p + QStringLiteral("CompteurFrais"), m.CompteurFrais, 0);
        EcrireLignesFrais(p + QStringLiteral("Frais"), m.TabFrais);
        fic.EcrireMontant(p + QStringLiteral("AcompteRecu"), m.AcompteRecu, Currency());
        fic.EcrireCoche(p + QStringLiteral("VerrouSaisie"), m.VerrouSaisie, false);
    }
}

void TFichierSaisie::EcrireLignesFrais(const QString& prefixe, const ArrayStructSaisieFrais& lignes)
{
    TFichierApp& fic = Fic();
    EcrireNombreToujours(fic, prefixe + QStringLiteral("NbS"), static_cast<Integer>(lignes.size()));
    const QString cle = prefixe + QLatin1Char('S');
    for (qsizetype k = 0; k < lignes.size(); ++k) {
        const StructSaisieFrais& l = lignes[k];
        const StructParamVehicule& v = l.Vehicule;
        TChampsEcrits c;
        c.Entier(l.Index).Texte(l.Date).Texte(l.Compte).Texte(l.Libelle).Texte(l.Depense).Texte(l.NoCompte);
        c.Booleen(l.DepenseIK).Entier(l.NbKm).Entier(l.NumVehicule);
        c.Booleen(v.VehiculePersonnel).Entier(v.TypeVehicule).Booleen(v.Moto).Texte(v.Modele).Entier(v.NbCV);
        c.Entier(v.NbKmAn).Reel(v.TauxKm);
        c.Entier(l.DepartType).Texte(l.DepartAdresse).Entier(l.DestinationType).Texte(l.DestinationAdresse);
        c.Booleen(l.AllerRetour).Montant(l.TTC).Reel(l.TauxTVA).Montant(l.TVA).Texte(l.NoCompteTVA);
        c.Booleen(l.CBPro).Booleen(l.Refacturation).Entier(l.Piece).Texte(l.Analytique).Texte(l.Commentaire);
        EcrireChaineToujours(fic, cle, static_cast<int>(k), c.EnTexte());
    }
}

// ---------------------------------------------------------------------------------------------------
// Consolidation

namespace
{
// Puts Infos back as it was when the scope ends, whatever happens inside.
class TInfosPreservees
{
public:
    TInfosPreservees() : FSauvegarde(Infos) {}
    ~TInfosPreservees() { Infos = std::move(FSauvegarde); }
    TInfosPreservees(const TInfosPreservees&) = delete;
    TInfosPreservees& operator=(const TInfosPreservees&) = delete;

private:
    StructInfos FSauvegarde;
};
} // namespace

bool LireFichierConsolidation(const QString& nomFichier, const QString& annee, int mois,
                              std::array<StructVornelle, 12>& tabMois, StructParamDepenses& depenses,
                              QString& initiales, QString& nom)
{
    TFichierSaisie fichier;
    // Only read: shared, so that a file a colleague has open can be consolidated too. A file that
    // cannot be opened or loaded is one that is not consolidated.
    fichier.SetLectureSeule(true);
    try {
        if (!fichier.OuvrirFichier(nomFichier))
            return false;
    } catch (const EErreur&) {
        return false;
    }
    TFichierApp& fic = fichier.Fic();
    Integer version = 1;
    fic.LireNombre(QStringLiteral("Param"), QStringLiteral("VersionFichier"), version, 1);
    if (version > VersionApplication)
        return false;

    // The file's own settings, vehicle and employee are read into Infos for the time of the reading,
    // so that old lines are completed from this file's data and not from the open file's.
    const TInfosPreservees preservees;
    RazInfos();
    fichier.LireParametres();
    fichier.LireDepenses(Infos.Depenses); // read whatever the file holds, as for the lines below
    fichier.LireVehicules();
    fic.SetSection(QStringLiteral("Salarie"));
    fic.LireChaine(QStringLiteral("Initiales"), initiales, QString());
    fic.LireChaine(QStringLiteral("Nom"), nom, QString());
    depenses = Infos.Depenses;

    bool resultat = false;
    fic.SetSection(QStringLiteral("Vornelle"));
    const qsizetype lignes = fichier.LignesSection(QStringLiteral("Vornelle"));
    const qsizetype nombre = LireCompte(fic, QStringLiteral("NbM"), lignes);
    for (qsizetype n = 0; n < nombre; ++n) {
        const QString p = QStringLiteral("M%1").arg(n);
        SmallInt moisSaisie = 0;
        QString anneeSaisie;
        bool verrou = false;
        fic.LireIndex(p + QStringLiteral("MoisSaisie"), moisSaisie, 0);
        fic.LireChaine(p + QStringLiteral("AnneeSaisie"), anneeSaisie, QString());
        fic.LireCoche(p + QStringLiteral("VerrouSaisie"), verrou, false);
        if (anneeSaisie != annee || !verrou)
            continue;
        if (moisSaisie < 0 || moisSaisie > 11)
            throw EErreurIntervalle(QString::fromUtf16(u"Erreur d'intervalle : mois %1 hors de 0..11.").arg(moisSaisie));
        StructVornelle& cible = tabMois[moisSaisie];
        cible.TabFrais = fichier.LireLignesFrais(p + QStringLiteral("Frais"), lignes);
        fic.LireMontant(p + QStringLiteral("AcompteRecu"), cible.AcompteRecu, Currency());
        if (moisSaisie == mois)
            resultat = true;
    }
    return resultat;
}
