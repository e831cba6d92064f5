/*
 * Tests the rules behind the setup wizard: the checks on each page and the reading and writing of
 * parameter files. Each page check is a function called on plain values. It returns no error, or
 * one error holding the control to focus, the message and, on the employee page, the index of the
 * faulty vehicle. The file tests share the global Infos, which the fixture resets before and after
 * each test. The fixture also swaps the password prompt for one that counts its calls and answers
 * "SECRET", and puts the previous prompt back in TearDown.
 */
#include "ReglesAssistant.h"

#include "Def.h"
#include "DonneesDefaut.h"
#include "Fichier.h"
#include "Messages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Sets only the five fields the employee-page checks read. Every other field keeps the
// StructParamVehicule default.
StructParamVehicule Vehicule(bool personnel, SmallInt type, bool moto, SmallInt nbCV, double taux)
{
    StructParamVehicule v;
    v.VehiculePersonnel = personnel;
    v.TypeVehicule = type;
    v.Moto = moto;
    v.NbCV = nbCV;
    v.TauxKm = taux;
    return v;
}

// A default-constructed QString, so isEmpty() is true. In the case tables it marks a case where no
// error is expected.
const QString Aucun;
} // namespace

// ---- Page checks ------------------------------------------------------------------------------------------

class PageParametrage : public ::testing::Test
{
protected:
    // Creates three empty files: a .pvrn, a .vrn and a text file. The cases can then tell a
    // missing file from one the file layer accepts or rejects by its kind.
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        for (const char* nom : {"societe.pvrn", "salarie.vrn", "notes.txt"}) {
            QFile f(dossier.filePath(QLatin1String(nom)));
            // Opening for writing creates the empty file. The QFile closes it when it leaves scope
            // at the end of the iteration.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    QTemporaryDir dossier;
};

TEST_F(PageParametrage, ChecksInTheirOrder)
{
    struct Cas
    {
        const char* nom;
        SmallInt mois;
        bool oui, non, fichierOui;
        QString fichier;
        TControleAssistant controle;
        QString message;
    };
    const QString pvrn = dossier.filePath(QStringLiteral("societe.pvrn"));
    const QString vrn = dossier.filePath(QStringLiteral("salarie.vrn"));
    // The checks run in order. A month of -1 fails first, even with nothing else filled in. Month
    // 0 (January) passes, and then oui and non both false give the CB message with control Aucun.
    // The file is only checked when fichierOui is true, so with fichierOui false a missing path is
    // accepted. Either a .pvrn or a .vrn file is accepted.
    const Cas cas[] = {
        {"no month, nothing else either", -1, false, false, true, QString(), TControleAssistant::MoisDebut,
         QString::fromUtf16(u"Vous devez indiquer le mois de début de la saisie. Vérifiez !")},
        {"January is a month", 0, false, false, true, pvrn, TControleAssistant::Aucun,
         QString::fromUtf16(u"Vous devez indiquer si vous utilisez une CB professionnelle. Vérifiez !")},
        {"default Oui without a file", 11, true, false, true, QString(), TControleAssistant::FichierParam,
         QString::fromUtf16(u"Vous devez indiquer le fichier de paramétrage. Vérifiez !")},
        {"missing file", 3, false, true, true, dossier.filePath(QStringLiteral("absent.pvrn")),
         TControleAssistant::FichierParam,
         QString::fromUtf16(u"Le fichier de paramétrage est introuvable. Vérifiez !")},
        {"a file the file layer cannot read", 3, false, true, true, dossier.filePath(QStringLiteral("notes.txt")),
         TControleAssistant::FichierParam,
         QString::fromUtf16(u"Le fichier de paramétrage doit être un fichier \"pvrn\" ou \"vrn\". Vérifiez !")},
        {"parameter file", 3, true, false, true, pvrn, TControleAssistant::Aucun, Aucun},
        {"expense file as parameter file", 3, false, true, true, vrn, TControleAssistant::Aucun, Aucun},
        {"Non needs no file", 5, false, true, false, QString(), TControleAssistant::Aucun, Aucun},
        {"Non ignores a missing file", 5, true, false, false, dossier.filePath(QStringLiteral("absent.pvrn")),
         TControleAssistant::Aucun, Aucun},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto erreur = VerifierPageParametrage({c.mois, c.oui, c.non, c.fichierOui, c.fichier});
        // An empty expected message means the check must return nothing. continue skips the field
        // comparisons, which would dereference an empty optional.
        if (c.message.isEmpty()) {
            EXPECT_FALSE(erreur.has_value());
            continue;
        }
        ASSERT_TRUE(erreur.has_value());
        EXPECT_EQ(erreur->Message, c.message);
        EXPECT_EQ(erreur->Controle, c.controle);
        // No check on this page concerns a vehicle, so the index stays -1 in every error.
        EXPECT_EQ(erreur->Vehicule, -1);
    }
}

TEST(PageEntreprise, CompanyNameNeeded)
{
    // A null name and a name of spaces alone are both refused, so blanks do not count as a name.
    for (const QString& nom : {QString(), QStringLiteral("   ")}) {
        const auto erreur = VerifierPageEntreprise(nom);
        ASSERT_TRUE(erreur.has_value());
        EXPECT_EQ(erreur->Message, QString::fromUtf16(u"Vous devez indiquer la raison sociale. Vérifiez !"));
        EXPECT_EQ(erreur->Controle, TControleAssistant::RaisonSociale);
    }
    EXPECT_FALSE(VerifierPageEntreprise(QStringLiteral("Orvask SA")).has_value());
}

TEST(PageSalarie, EmployeeThenEachPersonalVehicle)
{
    // voiture passes every vehicle check. vide is not personal, so its missing type and power are
    // never looked at.
    const StructParamVehicule voiture = Vehicule(true, 0, true, 4, 0.568);
    const StructParamVehicule vide = Vehicule(false, -1, true, -1, 0);
    struct Cas
    {
        const char* nom;
        QString salarie, initiales;
        StructParamVehicule v0, v1;
        TControleAssistant controle;
        int vehicule;
        QString message;
    };
    const QString martin = QStringLiteral("Martin Paul");
    const QString mp = QStringLiteral("MP");
    // Each case fills the fields in the order name, initials, vehicle 0, vehicle 1. Order of
    // checks: name (" " counts as blank), initials, then each personal vehicle in index order by
    // type, power and rate. In "vehicle 0 is checked first", vehicle 0's zero rate is reported
    // before vehicle 1's missing type. Power is needed for type 0 whatever Moto says, and for type
    // 1 only when Moto is true.
    const Cas cas[] = {
        {"no name", QStringLiteral(" "), mp, voiture, vide, TControleAssistant::NomSalarie, -1,
         QString::fromUtf16(u"Vous devez indiquer le nom du salarié. Vérifiez !")},
        {"no initials", martin, QString(), vide, vide, TControleAssistant::InitialesSalarie, -1,
         QString::fromUtf16(u"Vous devez indiquer les initiales du salarié. Vérifiez !")},
        {"vehicles not personal: no check at all", martin, mp, vide, vide, TControleAssistant::Aucun, -1, Aucun},
        {"personal vehicle without type", martin, mp, Vehicule(true, -1, true, 4, 0.5), vide,
         TControleAssistant::TypeVehicule, 0,
         QString::fromUtf16(u"Vous devez indiquer le type du véhicule. Vérifiez !")},
        {"car without power", martin, mp, Vehicule(true, 0, false, -1, 0.5), vide, TControleAssistant::NbCV, 0,
         QString::fromUtf16(u"Vous devez indiquer la puissance fiscale. Vérifiez !")},
        {"motorcycle without power", martin, mp, voiture, Vehicule(true, 1, true, -1, 0.3), TControleAssistant::NbCV, 1,
         QString::fromUtf16(u"Vous devez indiquer la puissance fiscale. Vérifiez !")},
        {"moped needs no power", martin, mp, voiture, Vehicule(true, 1, false, -1, 0.269), TControleAssistant::Aucun,
         -1, Aucun},
        {"rate of 0", martin, mp, voiture, Vehicule(true, 1, false, -1, 0), TControleAssistant::TauxKm, 1,
         QString::fromUtf16(u"Vous devez indiquer le taux d'indemnisation au km. Vérifiez !")},
        {"vehicle 0 is checked first", martin, mp, Vehicule(true, 0, true, 2, 0), Vehicule(true, -1, true, -1, 0),
         TControleAssistant::TauxKm, 0,
         QString::fromUtf16(u"Vous devez indiquer le taux d'indemnisation au km. Vérifiez !")},
        {"two good vehicles", martin, mp, voiture, Vehicule(true, 1, true, 0, 0.338), TControleAssistant::Aucun, -1,
         Aucun},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto erreur = VerifierPageSalarie(c.salarie, c.initiales, {c.v0, c.v1});
        if (c.message.isEmpty()) {
            EXPECT_FALSE(erreur.has_value());
            continue;
        }
        ASSERT_TRUE(erreur.has_value());
        // Compares the whole TErreurPage, so the control, the message and the vehicle index must
        // all match.
        EXPECT_EQ(*erreur, (TErreurPage{c.controle, c.message, c.vehicule}));
    }
}

TEST(Vehicules, PowerTabCaptionAndWizardOptions)
{
    // Power applies to type 0 always, to type 1 only with the second argument true, and to -1 (no
    // type chosen).
    EXPECT_TRUE(VehiculeAvecPuissance(0, false));
    EXPECT_TRUE(VehiculeAvecPuissance(1, true));
    EXPECT_FALSE(VehiculeAvecPuissance(1, false));
    EXPECT_TRUE(VehiculeAvecPuissance(-1, false));

    StructParamVehicule v;
    // Without a model the caption is "Véhicule " followed by the index plus one. Once Modele is
    // set, the model alone is shown.
    EXPECT_EQ(LibelleOngletVehicule(v, 0), QString::fromUtf16(u"Véhicule 1"));
    EXPECT_EQ(LibelleOngletVehicule(v, 1), QString::fromUtf16(u"Véhicule 2"));
    v.Modele = QStringLiteral("Clio");
    EXPECT_EQ(LibelleOngletVehicule(v, 1), QStringLiteral("Clio"));

    // The wizard's answers win over whatever a parameter file brought, both ways.
    for (bool valeur : {false, true}) {
        StructParamApplication options;
        // Each flag starts at the opposite of the answer, so the test shows it is overwritten.
        // AffTVA shows that options the wizard does not ask about are left alone.
        options.AffNbKm = options.AffCBPro = options.PaiementCBProParDefaut = !valeur;
        options.AffTVA = true;
        AppliquerChoixAssistant(options, valeur, valeur);
        EXPECT_EQ(options.AffNbKm, valeur);
        EXPECT_EQ(options.AffCBPro, valeur);
        EXPECT_EQ(options.PaiementCBProParDefaut, valeur);
        EXPECT_TRUE(options.AffTVA);
    }
    StructParamApplication options;
    // The two answers are separate: the first sets AffNbKm, the second AffCBPro.
    AppliquerChoixAssistant(options, true, false);
    EXPECT_TRUE(options.AffNbKm);
    EXPECT_FALSE(options.AffCBPro);
}

// ---- Parameter files ----------------------------------------------------------------------------------------

class FichiersParametres : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        RazInfos();
        // The handler bumps the counter and answers "SECRET", the password EcrireFichierProtege
        // sets, then returns true to accept. The handler it replaces is kept for TearDown.
        precedente = DefinirDemandeMotDePasse([this](int, QString& motDePasse, int) {
            ++demandesMotDePasse;
            motDePasse = QStringLiteral("SECRET");
            return true;
        });
    }
    void TearDown() override
    {
        DefinirDemandeMotDePasse(precedente);
        RazInfos();
    }

    QString Chemin(const QString& nom) const { return dossier.filePath(nom); }

    /// A parameter file of the company "Orvask SA" with two clients, one analytic code and the company
    /// card option, written with the groups of `selection`.
    QString EcrireParametrage(const QString& nom, const TSelectionParametres& selection, bool masquer = false)
    {
        // Infos is reset before it is filled and again after writing. Any value a later read finds
        // must therefore come from the file.
        RazInfos();
        Infos.Entreprise.RaisonSociale = QStringLiteral("Orvask SA");
        Infos.Comptes.TabListe = {{QStringLiteral("C01"), QStringLiteral("Fabre"), {}, {}, QStringLiteral("LYON"), 12},
                                  {{}, QStringLiteral("Comète"), {}, {}, {}, 0}};
        Infos.Analytique = {QStringLiteral("Projet A")};
        Infos.Application.AffCBPro = true;
        Infos.MasquerParamUtilisateur = masquer;
        TFichierParam fichier;
        DefinirSelectionParametres(fichier, selection);
        EXPECT_TRUE(EcrireFichierParametres(fichier, Chemin(nom)));
        // Writing leaves the file closed.
        EXPECT_FALSE(fichier.FichierOuvert());
        RazInfos();
        return Chemin(nom);
    }

    /// An expense file protected by a password, which may serve as a parameter file.
    QString EcrireFichierProtege(const QString& nom)
    {
        RazInfos();
        Infos.Entreprise.RaisonSociale = QStringLiteral("Protegee SARL");
        Infos.MotDePasse = QStringLiteral("SECRET");
        TFichierSaisie fichier;
        EXPECT_TRUE(fichier.EnregistrerFichierComplet(Chemin(nom), 0, true));
        fichier.FermerFichier();
        RazInfos();
        return Chemin(nom);
    }

    QTemporaryDir dossier;
    TDemandeMotDePasse precedente;
    int demandesMotDePasse = 0;
};

TEST_F(FichiersParametres, PartialSaveHoldsTheChosenGroupsParamAndOptionsKey)
{
    // Selection with the second and fourth groups chosen and masquer set. The file must hold Param
    // and Options besides Comptes and Analytique, and none of the unchosen groups.
    const QString nom = EcrireParametrage(QStringLiteral("comptes.pvrn"), {false, true, false, true, false}, true);
    TFichierParam lecteur;
    ASSERT_TRUE(lecteur.OuvrirFichier(nom));
    const TFichierApp& fic = lecteur.Fic();
    EXPECT_TRUE(fic.VerifierSection(QStringLiteral("Param")));
    EXPECT_TRUE(fic.VerifierSection(QStringLiteral("Comptes")));
    EXPECT_TRUE(fic.VerifierSection(QStringLiteral("Analytique")));
    EXPECT_TRUE(fic.VerifierSection(QStringLiteral("Options")));
    for (const char* absente : {"Entreprise", "Depenses", "Saisie", "Salarie", "Vornelle"})
        EXPECT_FALSE(fic.VerifierSection(QLatin1String(absente))) << absente;
    bool masquer = false;
    lecteur.Fic().LireCoche(QStringLiteral("Options"), QStringLiteral("MasquerParamUtilisateur"), masquer, false);
    EXPECT_TRUE(masquer);
    Integer version = 0;
    // The default 1 means a missing key would read as 1, so getting 4 proves the key was written.
    lecteur.Fic().LireNombre(QStringLiteral("Param"), QStringLiteral("VersionFichier"), version, 1);
    EXPECT_EQ(version, 4);
}

TEST_F(FichiersParametres, SectionTestKeepsTheSelectFields)
{
    const QString partiel = EcrireParametrage(QStringLiteral("partiel.pvrn"), {true, false, false, true, false});
    QFile abime(Chemin(QStringLiteral("abime.pvrn")));
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    // A few arbitrary bytes, so the file exists but the file layer cannot read it.
    abime.write("x\x01\x02\x03 not a stream");
    abime.close();

    struct Cas
    {
        const char* nom;
        QString fichier;
        bool lu;
        TSelectionParametres sections;
    };
    // For files that cannot be read, sections must come back exactly as passed in, all true.
    const TSelectionParametres inchange{true, true, true, true, true};
    const Cas cas[] = {
        {"file with two groups", partiel, true, {true, false, false, true, false}},
        {"missing file", Chemin(QStringLiteral("absent.pvrn")), false, inchange},
        {"damaged file", abime.fileName(), false, inchange},
    };
    TReponsesDialogues reponses;
    // An empty handler, so the message the damaged file raises does not fail the test. The count
    // is checked after the loop.
    reponses.SurInattendu = [](const QString&) {};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TFichierParam fichier;
        // The selection set before testing must survive the test unchanged. LireSelectSection must
        // end false and the file must end closed, whatever the outcome.
        const TSelectionParametres choix{false, true, false, false, true};
        DefinirSelectionParametres(fichier, choix);
        TSelectionParametres sections = inchange;
        // Returns whether the file could be read. When it could, sections is set to the groups the
        // file holds, whatever the selection says.
        EXPECT_EQ(TesterSectionsParametres(fichier, c.fichier, sections), c.lu);
        EXPECT_EQ(sections, c.sections);
        EXPECT_EQ(LireSelectionParametres(fichier), choix);
        EXPECT_FALSE(fichier.LireSelectSection);
        EXPECT_FALSE(fichier.FichierOuvert());
    }
    // The damaged file was reported by the file layer; the test copied nothing into Infos.
    EXPECT_EQ(reponses.Messages().size(), 1);
    EXPECT_TRUE(Infos.Entreprise.RaisonSociale.isEmpty());
}

TEST_F(FichiersParametres, ReadingTakesOnlyTheChosenGroupsTheFileHolds)
{
    const QString nom = EcrireParametrage(QStringLiteral("complet.pvrn"), {true, true, true, true, true});
    // Values set before reading. The groups left out of the selection must keep them after the
    // read.
    Infos.Entreprise.RaisonSociale = QStringLiteral("Avant");
    Infos.Analytique = {QStringLiteral("Garde")};
    TFichierParam fichier;
    // With this selection the clients and the options are taken from the file. The company and the
    // analytic codes are not.
    DefinirSelectionParametres(fichier, {false, true, false, false, true});
    ASSERT_TRUE(LireFichierParametres(fichier, nom, true));
    EXPECT_FALSE(fichier.FichierOuvert());
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Avant"));
    EXPECT_EQ(Infos.Analytique, ArrayString{QStringLiteral("Garde")});
    ASSERT_EQ(Infos.Comptes.TabListe.size(), 2);
    EXPECT_EQ(Infos.Comptes.TabListe[1].Nom, QString::fromUtf16(u"Comète"));
    EXPECT_TRUE(Infos.Application.AffCBPro);
    EXPECT_EQ(demandesMotDePasse, 0); // the file has no password
}

TEST_F(FichiersParametres, PasswordAskedOnlyByTheWizardsOwnRead)
{
    const QString nom = EcrireFichierProtege(QStringLiteral("protege.vrn"));
    TFichierParam fichier;
    // Starts with every group false. The first group comes back true because the protected file
    // holds the company.
    TSelectionParametres sections{};
    ASSERT_TRUE(TesterSectionsParametres(fichier, nom, sections));
    EXPECT_TRUE(sections[0]);
    // With the last argument false the protected file is read without asking for its password.
    // With true, at the next read, the prompt is called exactly once.
    ASSERT_TRUE(LireFichierParametres(fichier, nom, false));
    EXPECT_EQ(demandesMotDePasse, 0);
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Protegee SARL"));

    RazInfos();
    ASSERT_TRUE(LireFichierParametres(fichier, nom, true));
    EXPECT_EQ(demandesMotDePasse, 1);
    EXPECT_EQ(Infos.Entreprise.RaisonSociale, QStringLiteral("Protegee SARL"));
}
