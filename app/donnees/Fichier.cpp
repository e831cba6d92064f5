#include "Fichier.h"

#include "ChampsFichier.h"
#include "DonneesDefaut.h"
#include "Erreurs.h"
#include "ReglesListes.h"
#include "ReglesVerrous.h"

#include <algorithm>

namespace
{

constexpr Integer VersionApplication = 4;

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

// The largest count a list of a file may claim: far beyond any real file (ten years of months, a few
// hundred lines a month), small enough that a damaged count cannot make the program run for long.
constexpr Integer NombreMaxEntrees = 100000;

// A count of entries read from the current section (key "NbM", or "NbS" after a prefix): 0 when the
// key is missing. A count that is no number, negative or beyond any real file is damage: reading it as
// 0 would erase the list at the next save.
qsizetype LireNombreEntrees(TFichierApp& fic, const QString& cle)
{
    QStringView texte;
    if (!fic.VueValeur(fic.Section(), cle, texte))
        return 0;
    Integer compte = -1;
    fic.LireNombre(cle, compte, -1);
    if (compte < 0 || compte > NombreMaxEntrees)
        throw EErreurFichierEndommage(
            QString::fromUtf16(u"« %1 » de la section « %2 » vaut « %3 », qui n'est pas un nombre d'entrées")
                .arg(cle, fic.Section(), ValeurCitee(texte)));
    return compte;
}

[[noreturn]] void ErreurEntreeAbsente(const TFichierApp& fic, const QString& cle)
{
    throw EErreurFichierEndommage(
        QString::fromUtf16(u"l'entrée « %1 » de la section « %2 » manque").arg(cle, fic.Section()));
}

// How the entries of a list stand in the file: a comma list always has its key (an entry without one
// has lost its fields), a plain text is left out when empty.
enum class TEntrees
{
    Requises,
    Facultatives
};

// The texts of the list under the prefix in the current section: the count P + "NbS", then one text
// per key P + "S" + index. Exactly the stored count is read.
ArrayString LireTextesListe(TFichierApp& fic, const QString& prefixe, TEntrees entrees)
{
    const qsizetype nombre = LireNombreEntrees(fic, prefixe + QStringLiteral("NbS"));
    const QString cle = prefixe + QLatin1Char('S');
    ArrayString textes;
    // Memory for the entries that the section can hold, not for what the count claims.
    textes.reserve(std::min(nombre, fic.NombreLignesSection(fic.Section())));
    for (qsizetype i = 0; i < nombre; ++i) {
        const QString nom = NomZoneNumerotee(cle, static_cast<int>(i));
        QString texte;
        if (entrees == TEntrees::Requises && !fic.VerifierZone(nom))
            ErreurEntreeAbsente(fic, nom);
        fic.LireChaine(nom, texte, QString());
        textes.append(texte);
    }
    return textes;
}

// Writes the list under the prefix: its count and every entry, whatever their values, so that the
// list reads back the same. `former(element, texte)` appends an entry's text; one text and one key
// name serve every entry in turn.
template <class TListe, class TFormer>
void EcrireListe(TFichierApp& fic, const QString& prefixe, const TListe& liste, TFormer former)
{
    EcrireNombreToujours(fic, prefixe + QStringLiteral("NbS"), static_cast<Integer>(liste.size()));
    QString cle = prefixe + QLatin1Char('S');
    const qsizetype base = cle.size();
    QString texte;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        cle.truncate(base);
        AjouterIndiceZone(cle, static_cast<int>(i));
        texte.truncate(0); // keeps its room for the next entry
        former(liste[i], texte);
        fic.EcrireChaine(cle, texte, texte.isEmpty() ? QStringLiteral("-") : QString());
    }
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

void TFichierParam::LireParametres()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Param"));
    fic.LireNombre(QStringLiteral("VersionFichier"), Infos.VersionFichier, 1);
    const Integer version = Infos.VersionFichier;

    if (SelectEntreprise && fic.VerifierSection(QStringLiteral("Entreprise"))) {
        fic.SetSection(QStringLiteral("Entreprise"));
        EchangerEntreprise(TClesLues(fic, QString()), Infos.Entreprise);
    }
    if (SelectComptes && fic.VerifierSection(QStringLiteral("Comptes")))
        LireComptes();
    if (SelectDepenses && fic.VerifierSection(QStringLiteral("Depenses")))
        LireDepenses(Infos.Depenses, version);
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
    Fic().SetSection(QStringLiteral("Comptes"));
    ArrayStructParamCompte comptes;
    for (const QString& texte : LireTextesListe(Fic(), QString(), TEntrees::Requises))
        comptes.append(LireListeCompte(texte, Infos.VersionFichier));
    Infos.Comptes.TabListe = comptes;
}

void TFichierParam::LireDepenses(StructParamDepenses& depenses, Integer version)
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Depenses"));
    fic.LireChaine(QStringLiteral("LibelleIK"), depenses.LibelleIK, QString());
    fic.LireChaine(QStringLiteral("NoCompteIK"), depenses.NoCompteIK, QString());
    ArrayStructParamDepense liste;
    for (const QString& texte : LireTextesListe(fic, QString(), TEntrees::Requises))
        liste.append(LireListeDepense(texte, version));
    depenses.TabListe = liste;
    fic.LireChaine(version >= 3 ? QStringLiteral("NoCompteTVADef") : QStringLiteral("NoCompteTVA"),
                   depenses.NoCompteTVADef, QString());
    fic.LireChaine(QStringLiteral("NoCompteReglementCBPro"), depenses.NoCompteReglementCBPro, QString());
    fic.LireChaine(QStringLiteral("NoCompteSoldeARegler"), depenses.NoCompteSoldeARegler, QString());
}

void TFichierParam::LireAnalytique()
{
    Fic().SetSection(QStringLiteral("Analytique"));
    // Codes are plain texts: an empty one is left out of the file and reads back empty.
    Infos.Analytique = LireTextesListe(Fic(), QString(), TEntrees::Facultatives);
}

void TFichierParam::EcrireParametres()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Param"));
    fic.EcrireNombre(QStringLiteral("VersionFichier"), Infos.VersionFichier, 1);
    if (SelectEntreprise) {
        fic.SetSection(QStringLiteral("Entreprise"));
        EchangerEntreprise(TClesEcrites(fic, QString()), Infos.Entreprise);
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
    Fic().SetSection(QStringLiteral("Comptes"));
    EcrireListe(Fic(), QString(), Infos.Comptes.TabListe,
                [](const StructParamCompte& c, QString& texte) { EcrireListeCompte(c, texte); });
}

void TFichierParam::EcrireDepenses()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Depenses"));
    const StructParamDepenses& depenses = Infos.Depenses;
    fic.EcrireChaine(QStringLiteral("LibelleIK"), depenses.LibelleIK, QString());
    fic.EcrireChaine(QStringLiteral("NoCompteIK"), depenses.NoCompteIK, QString());
    EcrireListe(fic, QString(), depenses.TabListe,
                [](const StructParamDepense& d, QString& texte) { EcrireListeDepense(d, texte); });
    fic.EcrireChaine(QStringLiteral("NoCompteTVADef"), depenses.NoCompteTVADef, QString());
    fic.EcrireChaine(QStringLiteral("NoCompteReglementCBPro"), depenses.NoCompteReglementCBPro, QString());
    fic.EcrireChaine(QStringLiteral("NoCompteSoldeARegler"), depenses.NoCompteSoldeARegler, QString());
}

void TFichierParam::EcrireAnalytique()
{
    Fic().SetSection(QStringLiteral("Analytique"));
    EcrireListe(Fic(), QString(), Infos.Analytique, [](const QString& code, QString& texte) { texte.append(code); });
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
    // The lines of the data dropped give their room to the new lines as these are read: the old
    // data is not gone through a first time to be freed, nor its room allocated again.
    QList<StructVornelle> anciens;
    anciens.swap(Infos.TabVornelle);
    RazInfos();
    try {
        LireParametres();
        LireSaisie(anciens);
    } catch (...) {
        // Nothing half-read may stay behind for a later save.
        RazInfos();
        DefinirModification(false);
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

void TFichierSaisie::LireSaisie(QList<StructVornelle>& anciens)
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Salarie"));
    EchangerSalarie(TClesLues(fic, QString()), Infos.Salarie);

    LireVehicules();
    // The lines of every month and the recurring lines share the texts they repeat.
    TTextesRepetes repetes;
    LireMois(repetes, anciens);

    fic.SetSection(QStringLiteral("FraisRecurents"));
    Infos.TabFraisRecurents = LireLignesFrais(QStringLiteral("FraisRecurents"), Infos.VersionFichier, repetes);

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
        EchangerVehicule(TClesLues(fic, p), Infos.Vehicules[i]);
    }
}

void TFichierSaisie::LireMois(TTextesRepetes& repetes, QList<StructVornelle>& anciens)
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Vornelle"));
    fic.LireIndex(QStringLiteral("NoteEnCours"), Infos.NoteEnCours, 0);
    const qsizetype nombre = LireNombreEntrees(fic, QStringLiteral("NbM"));
    QList<StructVornelle> mois;
    mois.reserve(std::min(nombre, fic.NombreLignesSection(fic.Section())));
    for (qsizetype n = 0; n < nombre; ++n) {
        const QString p = QStringLiteral("M%1").arg(n);
        StructVornelle m;
        TClesLues cles(fic, p);
        EchangerDebutMois(cles, m);
        // Only lines that nothing else shares are read over (others would be copied first).
        ArrayStructSaisieFrais* place = n < anciens.size() && anciens.isDetached() ? &anciens[n].TabFrais : nullptr;
        m.TabFrais = LireLignesFrais(p + QStringLiteral("Frais"), Infos.VersionFichier, repetes, place);
        EchangerFinMois(cles, m);
        mois.append(std::move(m));
    }
    Infos.TabVornelle = std::move(mois);
    // A hand-edited index past the months would make every later use of the current month read
    // outside the list: it is brought back to the nearest month.
    Infos.NoteEnCours =
        SmallInt(std::clamp<qsizetype>(Infos.NoteEnCours, 0, std::max<qsizetype>(Infos.TabVornelle.size() - 1, 0)));
}

ArrayStructSaisieFrais TFichierSaisie::LireLignesFrais(const QString& prefixe, Integer version, TTextesRepetes& repetes,
                                                       ArrayStructSaisieFrais* place)
{
    TFichierApp& fic = Fic();
    const qsizetype nombre = LireNombreEntrees(fic, prefixe + QStringLiteral("NbS"));
    // Each line read in place in the document, under its key name rebuilt in one buffer: the list
    // texts of LireTextesListe, without a copy of each.
    QString cle = prefixe + QLatin1Char('S');
    const qsizetype base = cle.size();
    ArrayStructSaisieFrais lignes;
    if (place && place->isDetached())
        lignes.swap(*place);
    const qsizetype anciennes = lignes.size();
    lignes.reserve(std::min(nombre, fic.NombreLignesSection(fic.Section())));
    const TDocumentIni::TLecteurSection section(fic, fic.Section());
    for (qsizetype i = 0; i < nombre; ++i) {
        cle.resize(base);
        AjouterIndiceZone(cle, static_cast<int>(i));
        QStringView texte;
        if (!section.Vue(cle, texte))
            ErreurEntreeAbsente(fic, cle);
        // Filled in place: a line of the current layout sets every field of the record, one of an
        // older layout is read into a new record.
        StructSaisieFrais& l = i < anciennes ? lignes[i] : lignes.emplace_back();
        if (i < anciennes && version < 3)
            l = StructSaisieFrais();
        LireListeLigneFrais(texte, version, repetes, l);
        if (version < 3) {
            // Older lines carry only their rate: the rest of the trip is completed from the file's data.
            const double taux = l.Vehicule.TauxKm;
            l.NumVehicule = 0;
            l.Vehicule = Infos.Vehicules[0];
            l.Vehicule.TauxKm = taux;
            l.DepartType = 0;
            l.DepartAdresse = LireAdresseEntreprise();
            l.DestinationType = 1;
            l.DestinationAdresse = LireAdresseCompte(l.Compte);
            l.NoCompteTVA = Infos.Depenses.NoCompteTVADef;
            l.AllerRetour = false;
        }
    }
    if (lignes.size() > nombre)
        lignes.resize(nombre); // the old lines beyond
    return lignes;
}

void TFichierSaisie::EcrireSaisie()
{
    TFichierApp& fic = Fic();
    fic.SetSection(QStringLiteral("Salarie"));
    EchangerSalarie(TClesEcrites(fic, QString()), Infos.Salarie);

    fic.SetSection(QStringLiteral("Vehicule"));
    for (int i = 0; i < 2; ++i) { // slot 2 is carried without being stored
        EchangerVehicule(TClesEcrites(fic, QStringLiteral("Vehicule%1").arg(i)), Infos.Vehicules[i]);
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
    // Each month: at most its five keys, its line count and its lines.
    qsizetype lignes = 0;
    for (const StructVornelle& m : Infos.TabVornelle)
        lignes += 6 + m.TabFrais.size();
    fic.ReserverLignes(fic.Section(), lignes);
    for (qsizetype n = 0; n < Infos.TabVornelle.size(); ++n) {
        const StructVornelle& m = Infos.TabVornelle[n];
        const QString p = QStringLiteral("M%1").arg(n);
        TClesEcrites cles(fic, p);
        EchangerDebutMois(cles, m);
        EcrireLignesFrais(p + QStringLiteral("Frais"), m.TabFrais);
        EchangerFinMois(cles, m);
    }
}

void TFichierSaisie::EcrireLignesFrais(const QString& prefixe, const ArrayStructSaisieFrais& lignes)
{
    EcrireListe(Fic(), prefixe, lignes,
                [](const StructSaisieFrais& ligne, QString& texte) { EcrireListeLigneFrais(ligne, texte); });
}

// ---------------------------------------------------------------------------------------------------
// Consolidation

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
    } catch (const std::bad_alloc&) {
        return false;
    }
    TFichierApp& fic = fichier.Fic();
    Integer version = 1;
    fic.LireNombre(QStringLiteral("Param"), QStringLiteral("VersionFichier"), version, 1);
    if (version > VersionApplication)
        return false;

    // Only what a consolidation uses is read: the employee, the expense settings and the months. The
    // clients, vehicles and company of that file are not, so damage there does not refuse a file whose
    // months are sound; lines of old versions are completed from the data in Infos, but for their VAT
    // account.
    fic.SetSection(QStringLiteral("Salarie"));
    StructParamSalarie salarie;
    EchangerSalarie(TClesLues(fic, QString()), salarie);
    StructParamDepenses depensesFichier;
    fichier.LireDepenses(depensesFichier, version);
    initiales = salarie.Initiales;
    nom = salarie.Nom;
    depenses = std::move(depensesFichier);

    bool resultat = false;
    TTextesRepetes repetes;
    fic.SetSection(QStringLiteral("Vornelle"));
    const qsizetype nombre = LireNombreEntrees(fic, QStringLiteral("NbM"));
    for (qsizetype n = 0; n < nombre; ++n) {
        const QString p = QStringLiteral("M%1").arg(n);
        StructVornelle m;
        TClesLues cles(fic, p);
        EchangerDebutMois(cles, m);
        EchangerFinMois(cles, m);
        if (m.AnneeSaisie != annee || !m.VerrouSaisie)
            continue;
        if (m.MoisSaisie < 0 || m.MoisSaisie > 11)
            throw EErreurIntervalle(
                QString::fromUtf16(u"Erreur d'intervalle : mois %1 hors de 0..11.").arg(m.MoisSaisie));
        StructVornelle& cible = tabMois[m.MoisSaisie];
        cible.TabFrais = fichier.LireLignesFrais(p + QStringLiteral("Frais"), version, repetes);
        // Old lines have no VAT account: theirs is their own file's default, never the open file's.
        if (version < 3)
            for (StructSaisieFrais& l : cible.TabFrais)
                l.NoCompteTVA = depenses.NoCompteTVADef;
        cible.AcompteRecu = m.AcompteRecu;
        if (m.MoisSaisie == mois)
            resultat = true;
    }
    return resultat;
}
