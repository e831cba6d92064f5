/*
 * Tests saving and reading of expense documents (TFichierSaisie), parameter files (TFichierParam)
 * and the consolidation read (LireFichierConsolidation). Documents are sections of keys in
 * Windows-1252 with CRLF line ends, stored compressed. The fixture writes hand-made documents of
 * versions 1 to 4 in that form and reads saved ones back. Each test fills the global Infos
 * (RemplirDonnees) or resets it (RazInfos), performs a save or an open, then compares Infos with a
 * copy taken earlier. A failed open must show exactly one message. After an expense document
 * fails, Infos must equal what RazInfos gives. After a parameter import fails, Infos must be
 * unchanged.
 */
#include "BaremeKilometrique.h"
#include "CodePage1252.h"
#include "DonneesDefaut.h"
#include "Erreurs.h"
#include "Fichier.h"
#include "Messages.h"
#include "ReglesListes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{

class FichierVornelle : public ::testing::Test
{
protected:
    // Every test starts from the mileage scale loaded and Infos reset. TearDown resets Infos
    // again, so no data carries over to the next test.
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        ChargerBaremeKm();
        RazInfos();
    }
    void TearDown() override { RazInfos(); }

    QString Chemin(const QString& nom) const { return FDossier.filePath(nom); }

    /// Writes a hand-written document, compressed as the program writes them.
    QString EcrireFixture(const QString& nom, const QString& texte) const
    {
        QString t = texte;
        // Hand-written fixtures use '\n', which is turned into CRLF so they match the line ends of
        // saved files.
        t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        QFile f(Chemin(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Encoded as Windows-1252 and then compressed, in the same order the program uses when it
        // saves.
        f.write(CompresserOctets(VersWindows1252(t)));
        return f.fileName();
    }

    /// The text of a saved document file.
    static QString TexteFichier(const QString& chemin)
    {
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray octets = f.readAll();
        // The saved file must begin with these two bytes. Decompressing and decoding then reverse
        // what EcrireFixture does.
        EXPECT_TRUE(octets.startsWith(QByteArray("\x78\x01", 2)));
        return DepuisWindows1252(DecompresserOctets(octets));
    }

    static bool Ouvrir(const QString& chemin)
    {
        // A fresh TFichierSaisie for each open, ended when the helper returns.
        TFichierSaisie fichier;
        return fichier.OuvrirFichierComplet(chemin, false);
    }

    // Each test gets its own temporary folder, and SetUp checks that it was created.
    QTemporaryDir FDossier;
    TReponsesDialogues FReponses;
};

// Data of every kind, with the texts that need quoting in a comma list.
void RemplirDonnees()
{
    RazInfos();
    Infos.Entreprise.RaisonSociale = QStringLiteral("Orvask SA");
    Infos.Entreprise.Adresse1 = QStringLiteral("3 rue des Lilas");
    Infos.Entreprise.CodePostal = QStringLiteral("69001");
    Infos.Entreprise.Ville = QStringLiteral("Lyon");
    Infos.Entreprise.EmailResponsable = QStringLiteral("chef@orvask.fr");
    // The first client's name contains a comma, and the second's contains double quotes. Both must
    // be quoted when written as a comma list.
    Infos.Comptes.TabListe = {
        StructParamCompte{QStringLiteral("C1"), QStringLiteral("Dupont, fils"), QStringLiteral("1 quai Est"),
                          QStringLiteral("75001"), QStringLiteral("Paris"), 465},
        StructParamCompte{{}, QString::fromUtf16(u"Société \"Nord\""), {}, {}, QStringLiteral("Lille"), 0},
    };
    // Changes the sixth entry of the expense list that RazInfos leaves, so at least six entries
    // must exist.
    Infos.Depenses.TabListe[5].NoCompteTVA = QStringLiteral("445662");
    // The middle code is empty and the last one contains a comma.
    Infos.Analytique = {QStringLiteral("A1"), QString(), QStringLiteral("B,2")};
    Infos.Application.AffCBPro = true;
    Infos.Application.VerrouIK = true;
    Infos.Application.AffTVA = false;
    Infos.MasquerParamUtilisateur = true;
    Infos.Salarie = {QStringLiteral("Jean Durand"), QStringLiteral("JD"), QStringLiteral("Commercial")};
    Infos.Vehicules[0] = StructParamVehicule{true, 0, false, QStringLiteral("Clio"), 4, 12000, 0.398};
    // Vehicle 1 stays without type and power; slot 2 is not stored.

    AjouterMois(0, QStringLiteral("2011")); // January, not locked, no advance
    AjouterMois(1, QStringLiteral("2011"));
    StructVornelle& fevrier = Infos.TabVornelle[1];
    fevrier.VerrouSaisie = true;
    // 1005000 ten-thousandths is 100,5, which is saved as "M1AcompteRecu=100,5".
    fevrier.AcompteRecu = Currency::DepuisDixMilliemes(1005000); // 100,5
    StructSaisieFrais& ik = fevrier.TabFrais[0];
    ik.Date = QStringLiteral("01/02/2011");
    ik.Compte = QStringLiteral("Dupont, fils (C1)");
    ik.Libelle = QString::fromUtf16(u"Visite \"client\", suite");
    ik.Depense = QStringLiteral("IK");
    ik.NoCompte = QStringLiteral("625100");
    ik.DepenseIK = true;
    ik.NbKm = 930;
    ik.NumVehicule = 1;
    ik.Vehicule = Infos.Vehicules[0];
    ik.DestinationAdresse = QStringLiteral("1 quai Est, 75001 Paris");
    ik.AllerRetour = true;
    // 3701400 ten-thousandths is 370,14.
    ik.TTC = Currency::DepuisDixMilliemes(3701400);
    ik.Analytique = QStringLiteral("B,2");
    ik.Commentaire = QString(); // empty last field
    CreerLigneFrais(fevrier, QStringLiteral("Repas"));
    StructSaisieFrais& repas = fevrier.TabFrais[1];
    repas.Depense = QStringLiteral("Restaurant");
    // -255000 and -13300 ten-thousandths are -25,50 and -1,33: a refund with its VAT.
    repas.TTC = Currency::DepuisDixMilliemes(-255000);
    repas.TauxTVA = 5.5;
    repas.TVA = Currency::DepuisDixMilliemes(-13300);
    repas.NoCompteTVA = QStringLiteral("445660");
    repas.CBPro = true;
    repas.Refacturation = true;
    repas.Piece = 12;
    repas.Commentaire = QString::fromUtf16(u"à \"revoir\"");
    Infos.TabFraisRecurents.append(repas);
    Infos.NoteEnCours = 1;
    Infos.MonnaieEuro = false;
    Infos.TauxConversionMonnaie = 6.55957;
    Infos.MotDePasse = QStringLiteral("s3cret");
}

TEST_F(FichierVornelle, AllerRetourIdentique)
{
    RemplirDonnees();
    // Slot 2 gets a model, but slot 2 is not saved, so the reopened data must show it at its
    // default, as attendu does.
    Infos.Vehicules[2].Modele = QStringLiteral("non stocké");
    StructInfos attendu = Infos;
    attendu.Vehicules[2] = StructParamVehicule();

    TFichierSaisie fichier;
    const QString chemin = Chemin(QStringLiteral("a.vrn"));
    // Saving clears Modifier, which is checked on the next line.
    ASSERT_TRUE(fichier.EnregistrerFichierComplet(chemin, 0, true));
    EXPECT_FALSE(Infos.Modifier);
    fichier.FermerFichier();

    const QString texte = TexteFichier(chemin);
    // The header comes first and states version 4 whatever the version of the data in memory.
    EXPECT_TRUE(texte.startsWith(QStringLiteral("[Param]\r\nVersionFichier=4\r\n"))) << texte.left(40).toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("\r\nS0=C1,\"Dupont, fils\",1 quai Est,75001,Paris,465\r\n")));
    // Quotes inside a quoted field are doubled: Société "Nord" is written "Société ""Nord""".
    EXPECT_TRUE(texte.contains(QString::fromUtf16(u"\r\nS1=,\"Société \"\"Nord\"\"\",,,Lille,0\r\n")));
    // The first default expense has its rate "19,6" quoted because of its decimal comma, and an
    // empty last field.
    EXPECT_TRUE(texte.contains(QStringLiteral("\r\nS0=0,Transport,\"19,6\",625100,\r\n")));
    // An empty comment is an empty last field.
    EXPECT_TRUE(texte.contains(QStringLiteral(
        "\r\nM1FraisS0=1,01/02/2011,\"Dupont, fils (C1)\",\"Visite \"\"client\"\", suite\",IK,625100,-1,930,1,"
        "-1,0,0,Clio,4,12000,\"0,398\",0,\"3 rue des Lilas , 69001 Lyon\",1,\"1 quai Est, 75001 Paris\",-1,"
        "\"370,14\",0,0,,0,0,0,\"B,2\",\r\n")))
        << texte.toStdString();
    // Keys equal to their defaults are left out: vehicle 1's type and power, January, the unlocked month.
    EXPECT_FALSE(texte.contains(QStringLiteral("Vehicule1TypeVehicule")));
    // Keys equal to their defaults are left out of the file.
    EXPECT_FALSE(texte.contains(QStringLiteral("Vehicule1NbCV")));
    EXPECT_FALSE(texte.contains(QStringLiteral("M0MoisSaisie")));
    EXPECT_FALSE(texte.contains(QStringLiteral("M0VerrouSaisie")));
    EXPECT_FALSE(texte.contains(QStringLiteral("M0AcompteRecu")));
    EXPECT_FALSE(texte.contains(QStringLiteral("Vehicule2")));
    // Unlike January, February's advance is not the default, so its key is written.
    EXPECT_TRUE(texte.contains(QStringLiteral("\r\nM1AcompteRecu=100,5\r\n")));
    // Each analytic code keeps its key, even when empty, so the count and the positions come back
    // unchanged.
    EXPECT_TRUE(texte.contains(QStringLiteral("\r\nS1=\r\n"))); // the empty analytic code keeps its key

    RazInfos();
    ASSERT_TRUE(Ouvrir(chemin));
    // Reading the saved file must give back exactly the data that was saved, apart from vehicle
    // slot 2.
    EXPECT_EQ(Infos, attendu);
    EXPECT_TRUE(FReponses.Messages().isEmpty());
}

TEST_F(FichierVornelle, SectionsAuxValeursParDefautRelues)
{
    // Every option false and no client: all at their defaults, yet they must come back as saved.
    Infos.Application = StructParamApplication();
    // All lists and the account numbers are emptied, so every section holds only its defaults.
    Infos.Comptes.TabListe.clear();
    Infos.Depenses.TabListe.clear();
    Infos.Depenses.LibelleIK.clear();
    Infos.Depenses.NoCompteIK.clear();
    Infos.Depenses.NoCompteTVADef.clear();
    Infos.Depenses.NoCompteReglementCBPro.clear();
    Infos.Depenses.NoCompteSoldeARegler.clear();
    const StructInfos attendu = Infos;

    const QString chemin = Chemin(QStringLiteral("vide.vrn"));
    {
        TFichierSaisie fichier;
        ASSERT_TRUE(fichier.EnregistrerFichierComplet(chemin, 0, true));
    }
    const QString texte = TexteFichier(chemin);
    // The sections are still written, with a zero count or false options, so a reopen cannot fall
    // back to a new file's values.
    EXPECT_TRUE(texte.contains(QStringLiteral("[Comptes]\r\nNbS=0\r\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("[Saisie]\r\nAffLibelle=0\r\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("\r\nMailAvecFichierVRN=0\r\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("[Vornelle]\r\nNbM=0\r\n")));

    RazInfos();
    ASSERT_TRUE(Ouvrir(chemin));
    EXPECT_EQ(Infos, attendu);
}

// Version 1: three-field clients, four-field expenses, one vehicle under plain keys, 17-field lines.
const char16_t* const FixtureVersion1 = uR"INI([Param]
VersionFichier=1

[Entreprise]
RaisonSociale=Orvask SA
Adresse1=3 rue des Lilas
CodePostal=69001
Ville=Lyon

[Comptes]
NbS=2
S0=C1,"Dupont, fils",Paris
S1=,Martin,Lille

[Depenses]
LibelleIK=IK
NoCompteIK=625100
NbS=2
S0=0,Transport,"19,6",625100
S1=1,Hôtel,0,625110
NoCompteTVA=445661
NoCompteReglementCBPro=425100
NoCompteSoldeARegler=425200

[Analytique]
NbS=1
S0=A1

[Saisie]
AffLibelle=1
AffTVA=1
VerrouIK=1

[Options]
MasquerParamUtilisateur=1
MonnaieEuro=0
TauxConversionMonnaie=6,55957

[Salarie]
Nom=Jean Durand
Initiales=JD

[Vehicule]
VehiculePersonnel=1
TypeVehicule=0
Modele=Clio
NbCV=4
NbKmAn=12000
TauxKm=0,379

[Vornelle]
NbM=1
M0MoisSaisie=2
M0AnneeSaisie=2011
M0CompteurFrais=2
M0FraisNbS=2
M0FraisS0=1,01/03/2011,"Dupont, fils (C1)",Visite,IK,625100,-1,120,"0,4",48,0,0,0,0,1,A1,
M0FraisS1=2,02/03/2011,Martin,Repas,Restaurant,625600,0,0,0,"25,5","5,5","1,33",-1,true,0,,"dit ""bon"""
M0AcompteRecu=100
M0VerrouSaisie=1
)INI";

TEST_F(FichierVornelle, Version1CompleteeALaLecture)
{
    const QString chemin = EcrireFixture(QStringLiteral("v1.vrn"), QString::fromUtf16(FixtureVersion1));
    // Modifier is set to true first, to show that the open sets it back.
    Infos.Modifier = true;
    ASSERT_TRUE(Ouvrir(chemin));

    // A version 1 file is taken up as version 4 once read.
    EXPECT_EQ(Infos.VersionFichier, 4);
    EXPECT_FALSE(Infos.Modifier); // an older version opens as not modified
    ASSERT_EQ(Infos.Comptes.TabListe.size(), 2);
    EXPECT_EQ(
        Infos.Comptes.TabListe[0],
        (StructParamCompte{QStringLiteral("C1"), QStringLiteral("Dupont, fils"), {}, {}, QStringLiteral("Paris"), 0}));
    ASSERT_EQ(Infos.Depenses.TabListe.size(), 2);
    // The four expense fields: the second is the label, the third the rate "19,6", the fourth the
    // account. There is no VAT account of its own.
    EXPECT_EQ(Infos.Depenses.TabListe[0],
              (StructParamDepense{0, QStringLiteral("Transport"), QStringLiteral("625100"), 19.6, {}}));
    EXPECT_EQ(Infos.Depenses.TabListe[1].Libelle, QString::fromUtf16(u"Hôtel"));
    // The version 1 key NoCompteTVA fills the default VAT account NoCompteTVADef.
    EXPECT_EQ(Infos.Depenses.NoCompteTVADef, QStringLiteral("445661"));
    EXPECT_EQ(Infos.Depenses.NoCompteSoldeARegler, QStringLiteral("425200"));
    EXPECT_EQ(Infos.Analytique, QStringList{QStringLiteral("A1")});

    // Options: present keys read, absent ones false, keys the version lacks keep the new-file values.
    EXPECT_TRUE(Infos.Application.AffLibelle);
    EXPECT_TRUE(Infos.Application.AffTVA);
    EXPECT_FALSE(Infos.Application.AffNbKm);
    EXPECT_FALSE(Infos.Application.MailAvecFichierVRN);
    // AffNbKmPourDepenseIK is not in the file, and it keeps a new file's value, which is true.
    EXPECT_TRUE(Infos.Application.AffNbKmPourDepenseIK);
    // VerrouIK=1 is in the file but is not read at this version.
    EXPECT_FALSE(Infos.Application.VerrouIK);
    EXPECT_FALSE(Infos.MasquerParamUtilisateur);
    // MonnaieEuro=0 and the rate 6,55957 are in the file, yet the new-file values true and 1.0
    // remain.
    EXPECT_TRUE(Infos.MonnaieEuro);
    EXPECT_EQ(Infos.TauxConversionMonnaie, 1.0);

    const StructParamVehicule clio{true, 0, false, QStringLiteral("Clio"), 4, 12000, 0.379};
    // The plain keys of [Vehicule] fill vehicle 0.
    EXPECT_EQ(Infos.Vehicules[0], clio);
    // Vehicle 1 is not in the file: type -1, Moto true and NbCV -1.
    EXPECT_EQ(Infos.Vehicules[1].TypeVehicule, -1);
    EXPECT_TRUE(Infos.Vehicules[1].Moto);
    EXPECT_EQ(Infos.Vehicules[1].NbCV, -1);

    ASSERT_EQ(Infos.TabVornelle.size(), 1);
    const StructVornelle& m = Infos.TabVornelle[0];
    EXPECT_EQ(m.MoisSaisie, 2);
    EXPECT_EQ(m.CompteurFrais, 2);
    EXPECT_EQ(m.AcompteRecu, Currency::DepuisUnites(100));
    EXPECT_TRUE(m.VerrouSaisie);
    ASSERT_EQ(m.TabFrais.size(), 2);
    const StructSaisieFrais& ik = m.TabFrais[0];
    EXPECT_EQ(ik.Index, 1);
    EXPECT_TRUE(ik.DepenseIK);
    EXPECT_EQ(ik.NbKm, 120);
    EXPECT_EQ(ik.NumVehicule, 0);
    StructParamVehicule vehiculeLigne = clio;
    vehiculeLigne.TauxKm = 0.4;
    // The line's vehicle is vehicle 0 with the line's own rate "0,4" in place of 0,379.
    EXPECT_EQ(ik.Vehicule, vehiculeLigne);
    EXPECT_EQ(ik.TTC, Currency::DepuisUnites(48));
    EXPECT_EQ(ik.Piece, 1);
    EXPECT_EQ(ik.Analytique, QStringLiteral("A1"));
    EXPECT_TRUE(ik.Commentaire.isEmpty());
    EXPECT_EQ(ik.DepartType, 0);
    // The departure comes from the company: Adresse1, a space, the empty Adresse2, ", ", then
    // postcode and town. That gives "3 rue des Lilas , 69001 Lyon".
    EXPECT_EQ(ik.DepartAdresse, QStringLiteral("3 rue des Lilas , 69001 Lyon"));
    EXPECT_EQ(ik.DestinationType, 1);
    // Client C1 has no address or postcode in version 1, so only the town is left for the
    // destination.
    EXPECT_EQ(ik.DestinationAdresse, QStringLiteral(" Paris"));
    // The line takes the default VAT account read from the file, 445661.
    EXPECT_EQ(ik.NoCompteTVA, QStringLiteral("445661"));
    EXPECT_FALSE(ik.AllerRetour);
    const StructSaisieFrais& repas = m.TabFrais[1];
    // "25,5" and "1,33" read as 255000 and 13300 ten-thousandths.
    EXPECT_EQ(repas.TTC, Currency::DepuisDixMilliemes(255000));
    EXPECT_EQ(repas.TauxTVA, 5.5);
    EXPECT_EQ(repas.TVA, Currency::DepuisDixMilliemes(13300));
    EXPECT_TRUE(repas.CBPro);
    // The text "true" in a Boolean field reads as true. The numeric fields use -1 and 0.
    EXPECT_TRUE(repas.Refacturation); // "true" reads as a Boolean
    EXPECT_EQ(repas.Piece, 0);
    EXPECT_EQ(repas.Commentaire, QStringLiteral("dit \"bon\""));
    // Martin's town Lille, from that client's three-field entry.
    EXPECT_EQ(repas.DestinationAdresse, QStringLiteral(" Lille"));
}

// Version 2: clients with their distance, the currency options and MasquerParamUtilisateur are read.
const char16_t* const FixtureVersion2 = uR"INI([Param]
VersionFichier=2

[Entreprise]
Adresse1=3 rue des Lilas
Adresse2=BP 7
CodePostal=69001
Ville=Lyon

[Comptes]
NbS=1
S0=,Martin,Lille,220

[Depenses]
NbS=1
S0=1,Taxi,0,625100
NoCompteTVA=445661

[Saisie]
AffNbKmPourDepenseIK=1
VerrouIK=1

[Options]
MasquerParamUtilisateur=1
TauxConversionMonnaie=6,55957

[Vehicule]
VehiculePersonnel=1
TypeVehicule=1
Moto=1
Modele=Bandit
NbCV=5
TauxKm=0,511

[Vornelle]
NbM=1
M0AnneeSaisie=2011
M0FraisNbS=1
M0FraisS0=1,03/01/2011,Martin,,IK,625100,-1,440,"0,52","228,8",0,0,0,0,0,,
)INI";

TEST_F(FichierVornelle, Version2)
{
    ASSERT_TRUE(Ouvrir(EcrireFixture(QStringLiteral("v2.vrn"), QString::fromUtf16(FixtureVersion2))));
    EXPECT_FALSE(Infos.Modifier);
    // The fourth client field, new in version 2, is the distance.
    EXPECT_EQ(Infos.Comptes.TabListe[0].NbKm, 220);
    EXPECT_TRUE(Infos.Comptes.TabListe[0].Adresse.isEmpty());
    EXPECT_TRUE(Infos.MasquerParamUtilisateur);
    // The key is absent from a version that has it, so the value is false. In version 1, true
    // remained.
    EXPECT_FALSE(Infos.MonnaieEuro); // absent from a version that has the key
    EXPECT_EQ(Infos.TauxConversionMonnaie, 6.55957);
    EXPECT_TRUE(Infos.Application.AffNbKmPourDepenseIK);
    EXPECT_FALSE(Infos.Application.VerrouIK);
    // Absent options read as false.
    EXPECT_FALSE(Infos.Application.AffLibelle);
    EXPECT_EQ(Infos.Vehicules[1].TypeVehicule, -1);
    const StructSaisieFrais& l = Infos.TabVornelle[0].TabFrais[0];
    EXPECT_EQ(l.NumVehicule, 0);
    // The line's vehicle comes from the plain [Vehicule] keys: Bandit, a motorcycle, with the
    // line's rate 0,52.
    EXPECT_EQ(l.Vehicule.Modele, QStringLiteral("Bandit"));
    EXPECT_TRUE(l.Vehicule.Moto);
    EXPECT_EQ(l.Vehicule.TauxKm, 0.52);
    // Adresse2 "BP 7" fills the gap left empty in the version 1 case.
    EXPECT_EQ(l.DepartAdresse, QStringLiteral("3 rue des Lilas BP 7, 69001 Lyon"));
    EXPECT_EQ(l.DestinationAdresse, QStringLiteral(" Lille"));
    EXPECT_EQ(l.NoCompteTVA, QStringLiteral("445661"));
    // "228,8" reads as 2288000 ten-thousandths.
    EXPECT_EQ(l.TTC, Currency::DepuisDixMilliemes(2288000));
}

// Versions 3 and 4: six-field clients, five-field expenses, two prefixed vehicles, 30-field lines.
QString FixtureVersion34(int version)
{
    return QString::fromUtf16(uR"INI([Param]
VersionFichier=%1

[Comptes]
NbS=1
S0=C1,"Dupont, fils",1 quai Est,75001,Paris,465

[Depenses]
NbS=1
S0=1,Taxi,"19,6",625100,445662
NoCompteTVADef=445660

[Saisie]
VerrouIK=1
AffLibelle=1

[Vehicule]
Vehicule0TypeVehicule=0
Vehicule0NbCV=2
Vehicule1VehiculePersonnel=1
Vehicule1TypeVehicule=1
Vehicule1Modele=Scooter

[Vornelle]
NoteEnCours=0
NbM=1
M0MoisSaisie=11
M0AnneeSaisie=2010
M0FraisNbS=1
M0FraisS0=7,05/12/2010,"Dupont, fils (C1)",Visite,IK,625100,-1,930,2,-1,1,0,Scooter,-1,0,"0,266",1,Chez moi,0,Ici,-1,"247,38",0,0,,0,0,0,,

[FraisRecurents]
FraisRecurentsNbS=1
FraisRecurentsS0=0,,,Abonnement,Train,625100,0,0,0,0,0,0,,0,0,0,0,,1,,0,"75,2","19,6","12,32",445660,-1,0,0,,
)INI")
        .arg(version);
}

TEST_F(FichierVornelle, Versions3Et4)
{
    for (int version : {3, 4}) {
        ASSERT_TRUE(Ouvrir(EcrireFixture(QStringLiteral("v%1.vrn").arg(version), FixtureVersion34(version))));
        EXPECT_EQ(Infos.VersionFichier, 4);
        EXPECT_EQ(Infos.Application.VerrouIK, version == 4) << version; // VerrouIK only from version 4
        EXPECT_TRUE(Infos.Application.AffLibelle);
        EXPECT_EQ(Infos.Comptes.TabListe[0],
                  (StructParamCompte{QStringLiteral("C1"), QStringLiteral("Dupont, fils"), QStringLiteral("1 quai Est"),
                                     QStringLiteral("75001"), QStringLiteral("Paris"), 465}));
        // The fifth expense field is the expense's own VAT account, 445662.
        EXPECT_EQ(Infos.Depenses.TabListe[0].NoCompteTVA, QStringLiteral("445662"));
        EXPECT_EQ(Infos.Depenses.NoCompteTVADef, QStringLiteral("445660"));
        EXPECT_EQ(Infos.Vehicules[0].NbCV, 2);
        EXPECT_FALSE(Infos.Vehicules[0].Moto);
        EXPECT_EQ(Infos.Vehicules[1].Modele, QStringLiteral("Scooter"));
        // No Vehicule1NbCV key, so the power stays -1.
        EXPECT_EQ(Infos.Vehicules[1].NbCV, -1);
        const StructSaisieFrais& l = Infos.TabVornelle[0].TabFrais[0];
        EXPECT_EQ(l.Index, 7);
        // A 30-field line carries its own vehicle number, here 2, and its own vehicle fields.
        EXPECT_EQ(l.NumVehicule, 2);
        EXPECT_EQ(l.Vehicule, (StructParamVehicule{true, 1, false, QStringLiteral("Scooter"), -1, 0, 0.266}));
        EXPECT_EQ(l.DepartType, 1);
        EXPECT_EQ(l.DepartAdresse, QStringLiteral("Chez moi"));
        EXPECT_EQ(l.DestinationType, 0);
        EXPECT_EQ(l.DestinationAdresse, QStringLiteral("Ici"));
        EXPECT_TRUE(l.AllerRetour);
        EXPECT_EQ(l.TTC, Currency::DepuisDixMilliemes(2473800));
        EXPECT_TRUE(l.NoCompteTVA.isEmpty()); // version 3 lines carry their own, here none
        ASSERT_EQ(Infos.TabFraisRecurents.size(), 1);
        EXPECT_EQ(Infos.TabFraisRecurents[0].Libelle, QStringLiteral("Abonnement"));
        // "12,32" reads as 123200 ten-thousandths.
        EXPECT_EQ(Infos.TabFraisRecurents[0].TVA, Currency::DepuisDixMilliemes(123200));
        EXPECT_TRUE(Infos.TabFraisRecurents[0].CBPro);
    }
}

// Months of lines whose every field differs from a new line's and from the fixtures'.
void RemplirAutresMois(int nombreMois, int nombreLignes)
{
    Infos.TabVornelle.clear();
    for (int n = 0; n < nombreMois; ++n) {
        // AjouterMois returns the new month's index. Months repeat after twelve (n % 12) in the
        // year 1999.
        StructVornelle& m = Infos.TabVornelle[AjouterMois(SmallInt(n % 12), QStringLiteral("1999"))];
        // Only the lines added below remain, so the content depends on nothing but the two counts.
        m.TabFrais.clear();
        for (int i = 0; i < nombreLignes; ++i) {
            StructSaisieFrais f;
            f.Index = SmallInt(900 + i);
            f.Date = QStringLiteral("%1/12/1999").arg(i % 28 + 1);
            f.Compte = QStringLiteral("Ancien %1").arg(i);
            f.Libelle = QStringLiteral("Ancien \"%1\"").arg(i);
            f.Depense = QStringLiteral("Ancienne");
            f.NoCompte = QStringLiteral("999999");
            f.DepenseIK = true;
            f.NbKm = 77 + i;
            f.NumVehicule = 9;
            // Every field differs from a new line and from the fixtures, so any value left over
            // from these months would make the reopened data differ.
            f.Vehicule = StructParamVehicule{true, 1, true, QStringLiteral("Ancienne"), 8, 99999, 9.99};
            f.DepartType = 9;
            f.DepartAdresse = QStringLiteral("Ancien départ");
            f.DestinationType = 9;
            f.DestinationAdresse = QStringLiteral("Ancienne arrivée");
            f.AllerRetour = true;
            f.TTC = Currency::DepuisUnites(999);
            f.TauxTVA = 99.9;
            f.TVA = Currency::DepuisUnites(99);
            f.NoCompteTVA = QStringLiteral("999998");
            f.CBPro = true;
            f.Refacturation = true;
            f.Piece = 999;
            f.Analytique = QStringLiteral("Z9");
            f.Commentaire = QStringLiteral("ancien");
            m.TabFrais.append(f);
        }
    }
}

// An open reads its lines over those of the data open before: it gives what an open of the file alone
// gives, whatever the number of lines before, the file's version, and copies of them kept elsewhere
// (left as they were).
TEST_F(FichierVornelle, OuvertureSurLesLignesDUneAutre)
{
    RemplirDonnees();
    const QString courant = Chemin(QStringLiteral("courant.vrn"));
    {
        TFichierSaisie fichier;
        ASSERT_TRUE(fichier.EnregistrerFichierComplet(courant, 0, true));
    }
    const QString version1 = EcrireFixture(QStringLiteral("v1.vrn"), QString::fromUtf16(FixtureVersion1));
    const QString version3 = EcrireFixture(QStringLiteral("v3.vrn"), FixtureVersion34(3));
    enum class TCopie
    {
        Aucune,
        Tout,
        UnMois
    };
    const struct
    {
        const QString& chemin;
        int mois;
        int lignes;
        TCopie copie;
    } cas[] = {
        {courant, 5, 7, TCopie::Aucune},  {courant, 1, 1, TCopie::Aucune}, {courant, 0, 0, TCopie::Aucune},
        {courant, 5, 7, TCopie::Tout},    {courant, 5, 7, TCopie::UnMois}, {version1, 3, 9, TCopie::Aucune},
        {version3, 3, 9, TCopie::Aucune},
    };
    for (const auto& c : cas) {
        const std::string nom = QFileInfo(c.chemin).fileName().toStdString() + " " + std::to_string(c.mois) + "x" +
                                std::to_string(c.lignes);
        RazInfos();
        ASSERT_TRUE(Ouvrir(c.chemin)) << nom;
        // The result of opening the file into a reset Infos is the reference for the open over
        // older data.
        const StructInfos seul = Infos;
        RemplirAutresMois(c.mois, c.lignes);
        QList<StructVornelle> copie;
        ArrayStructSaisieFrais copieMois;
        // QList is implicitly shared, so these copies share their data with Infos until one of
        // them is written. An open that wrote into the shared data would change them too.
        if (c.copie == TCopie::Tout)
            copie = Infos.TabVornelle;
        if (c.copie == TCopie::UnMois)
            copieMois = Infos.TabVornelle[1].TabFrais;
        ASSERT_TRUE(Ouvrir(c.chemin)) << nom;
        EXPECT_EQ(Infos, seul) << nom;
        // RemplirAutresMois always builds the same content for the same counts, so rebuilding
        // gives what the copies held.
        RemplirAutresMois(c.mois, c.lignes); // what the copies held
        if (c.copie == TCopie::Tout) {
            EXPECT_EQ(copie, Infos.TabVornelle) << nom;
        }
        if (c.copie == TCopie::UnMois) {
            EXPECT_EQ(copieMois, Infos.TabVornelle[1].TabFrais) << nom;
        }
    }
}

TEST_F(FichierVornelle, ImportDUnSeulGroupe)
{
    RemplirDonnees();
    const QString chemin = Chemin(QStringLiteral("p.pvrn"));
    {
        TFichierParam export_;
        // Saved with 1 as the second argument, like every TFichierParam save here. Expense
        // documents use 0.
        ASSERT_TRUE(export_.EnregistrerFichierComplet(chemin, 1, true));
    }
    const StructInfos exportees = Infos;
    RazInfos();
    Infos.Entreprise.RaisonSociale = QStringLiteral("Autre");
    Infos.Analytique = {QStringLiteral("Z")};
    // Version 3 in memory must become 4 after the import.
    Infos.VersionFichier = 3;
    StructInfos attendu = Infos;
    attendu.Comptes = exportees.Comptes;
    attendu.VersionFichier = 4;
    // The Options section is always in a parameter file, so MasquerParamUtilisateur is taken along
    // with the only selected group, Comptes.
    attendu.MasquerParamUtilisateur = true;

    TFichierParam import;
    import.SelectEntreprise = import.SelectDepenses = import.SelectAnalytique = import.SelectSaisie = false;
    ASSERT_TRUE(import.OuvrirFichierComplet(chemin, false));
    EXPECT_EQ(Infos, attendu);
}

TEST_F(FichierVornelle, ExportDesGroupesChoisis)
{
    RemplirDonnees();
    const QString chemin = Chemin(QStringLiteral("g.pvrn"));
    TFichierParam fichier;
    fichier.SelectEntreprise = fichier.SelectDepenses = fichier.SelectSaisie = false;
    // Saving twice, the second time with false, shows that overwriting a parameter file leaves no
    // "~" copy.
    ASSERT_TRUE(fichier.EnregistrerFichierComplet(chemin, 1, true));
    ASSERT_TRUE(fichier.EnregistrerFichierComplet(chemin, 1, false));
    fichier.FermerFichier();
    const QString texte = TexteFichier(chemin);
    // Param and Options whatever the choice; no employee or month in a parameter file.
    EXPECT_TRUE(texte.startsWith(QStringLiteral("[Param]\r\nVersionFichier=4\r\n\r\n[Comptes]\r\nNbS=2\r\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("[Analytique]\r\nNbS=3\r\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("[Options]\r\nMasquerParamUtilisateur=1\r\n")));
    // No password key either ("MDP=").
    for (const char* absente : {"[Entreprise]", "[Depenses]", "[Saisie]", "[Salarie]", "[Vornelle]", "MDP="})
        EXPECT_FALSE(texte.contains(QLatin1String(absente))) << absente;
    // No backup of a parameter file; an expense file gets one.
    EXPECT_FALSE(QFile::exists(chemin + QLatin1Char('~')));
    const QString depenses = Chemin(QStringLiteral("g.vrn"));
    TFichierSaisie saisie;
    ASSERT_TRUE(saisie.EnregistrerFichierComplet(depenses, 0, true));
    ASSERT_TRUE(saisie.EnregistrerFichierComplet(depenses, 0, false));
    // Overwriting an expense document keeps the previous file under the same name followed by '~'.
    EXPECT_TRUE(QFile::exists(depenses + QLatin1Char('~')));
}

TEST_F(FichierVornelle, LireSelectSectionNeCopieRien)
{
    const QString chemin =
        EcrireFixture(QStringLiteral("s.pvrn"), QStringLiteral("[Param]\nVersionFichier=4\n[Comptes]\nNbS=0\n"
                                                               "[Saisie]\nAffTVA=1\n"));
    Infos.Application.AffTVA = false;
    const StructInfos avant = Infos;
    TFichierParam fichier;
    // With LireSelectSection the open only sets each Select flag according to whether its section
    // is in the file. Infos stays as it was.
    fichier.LireSelectSection = true;
    ASSERT_TRUE(fichier.OuvrirFichierComplet(chemin, false));
    EXPECT_FALSE(fichier.SelectEntreprise);
    EXPECT_TRUE(fichier.SelectComptes);
    EXPECT_FALSE(fichier.SelectDepenses);
    EXPECT_FALSE(fichier.SelectAnalytique);
    EXPECT_TRUE(fichier.SelectSaisie);
    EXPECT_EQ(Infos, avant);
}

// One month of 2011 that declares one line. Each case adds its own line, or none.
const QString EnteteVersion4 =
    QStringLiteral("[Param]\nVersionFichier=4\n[Vornelle]\nNbM=1\nM0AnneeSaisie=2011\nM0FraisNbS=1\n");

TEST_F(FichierVornelle, ErreursDeLecture)
{
    // A 30-field version 4 line with every field valid, used as the base of the damaged lines.
    const QString ligneValide = QStringLiteral("1,,,,,,0,0,0,0,0,0,,0,0,0,0,,1,,0,0,0,0,,0,0,0,,");
    // Each case breaks one thing: a vehicle number that is not an integer, 4 fields instead of 30,
    // a missing line, a line index of 40000, a client distance that is not an integer.
    const struct
    {
        const char* nom;
        QString texte;
        QString message; // empty: only the kind of error is checked
    } cas[] = {
        {"vehicule", EnteteVersion4 + QStringLiteral("M0FraisS0=1,,,,,,0,0,abc,0,0,0,,0,0,0,0,,1,,0,0,0,0,,0,0,0,,\n"),
         QString::fromUtf16(u"''abc'' n'est pas une valeur entière valide")},
        {"champs", EnteteVersion4 + QStringLiteral("M0FraisS0=1,,,\n"),
         QString::fromUtf16(u"ne peut pas être lu : contenu endommagé (une liste compte 4 champs au lieu de 30).")},
        {"absente", EnteteVersion4,
         QString::fromUtf16(u"ne peut pas être lu : contenu endommagé (l'entrée « M0FraisS0 » de la section "
                            u"« Vornelle » manque).")},
        {"petit",
         EnteteVersion4 + QStringLiteral("M0FraisS0=40000,,,,,,0,0,0,0,0,0,,0,0,0,0,,1,,0,0,0,0,,0,0,0,,\n"),
         {}},
        {"client",
         QStringLiteral("[Param]\nVersionFichier=4\n[Comptes]\nNbS=1\nS0=,,,,,x\n[Vornelle]\nNbM=1\n"
                        "M0AnneeSaisie=2011\nM0FraisNbS=1\nM0FraisS0=") +
             ligneValide + QLatin1Char('\n'),
         QString::fromUtf16(u"''x'' n'est pas une valeur entière valide")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = EcrireFixture(QStringLiteral("%1.vrn").arg(QLatin1String(c.nom)), c.texte);
        // Data is filled before each open, so anything the failed open left behind would show in
        // the comparison below.
        RemplirDonnees();
        FReponses.Vider();
        TFichierSaisie fichier;
        // The open ends with the reading's message.
        EXPECT_FALSE(fichier.OuvrirFichierComplet(chemin, false));
        ASSERT_EQ(FReponses.Messages().size(), 1);
        EXPECT_TRUE(FReponses.Messages()[0].Texte.contains(c.message)) << FReponses.Messages()[0].Texte.toStdString();
        // Exactly one final period, even when the reading's own message ends with one.
        EXPECT_TRUE(FReponses.Messages()[0].Texte.endsWith(QLatin1Char('.')));
        EXPECT_FALSE(FReponses.Messages()[0].Texte.endsWith(QLatin1String("..")));
        // Nothing half-read is left, and the file is not held.
        StructInfos neuf = Infos;
        RazInfos();
        EXPECT_EQ(neuf, Infos);
        EXPECT_FALSE(fichier.FichierOuvert());
    }
    // The same line, valid, reads.
    ASSERT_TRUE(
        Ouvrir(EcrireFixture(QStringLiteral("ok.vrn"), EnteteVersion4 + QStringLiteral("M0FraisS0=") + ligneValide)));
    EXPECT_EQ(Infos.TabVornelle[0].TabFrais.size(), 1);
}

TEST_F(FichierVornelle, ImportEnErreurNeChangeRien)
{
    RemplirDonnees();
    const StructInfos avant = Infos;
    const QString chemin =
        EcrireFixture(QStringLiteral("e.pvrn"), QStringLiteral("[Param]\nVersionFichier=4\n[Entreprise]\n"
                                                               "Ville=Nantes\n[Comptes]\nNbS=1\nS0=a,b\n"));
    TFichierParam fichier;
    EXPECT_FALSE(fichier.OuvrirFichierComplet(chemin, false));
    EXPECT_EQ(FReponses.Messages().size(), 1);
    EXPECT_EQ(Infos, avant);
}

TEST_F(FichierVornelle, ComptesEndommagesRefuses)
{
    // A count that is no count would read as no entry, and the next save would erase the list: the file
    // is refused as damaged, with what is wrong, and nothing of it is kept.
    const struct
    {
        const char* nom;
        const char* texte;
        const char16_t* detail;
    } cas[] = {
        {"negatif", "[Vornelle]\nNbM=-7\nM0AnneeSaisie=2011\n", u"« NbM » de la section « Vornelle » vaut « -7 »"},
        {"reel", "[Vornelle]\nNbM=1e20\n", u"« NbM » de la section « Vornelle » vaut « 1e20 »"},
        {"texte", "[Vornelle]\nNbM=deux\n", u"vaut « deux », qui n'est pas un nombre d'entrées"},
        {"vide", "[Vornelle]\nNbM=\n", u"vaut «  », qui n'est pas un nombre d'entrées"},
        {"enorme", "[Analytique]\nNbS=2147483647\nS0=A\n", u"« NbS » de la section « Analytique » vaut « 2147483647 »"},
        {"au-dela", "[Comptes]\nNbS=100001\n", u"« NbS » de la section « Comptes » vaut « 100001 »"},
        {"lignes", "[Vornelle]\nNbM=1\nM0FraisNbS=-1\n", u"« M0FraisNbS » de la section « Vornelle » vaut « -1 »"},
        {"recurrentes", "[FraisRecurents]\nFraisRecurentsNbS=1x\n", u"« FraisRecurentsNbS »"},
        // Comma lists: an entry without its key has lost every field.
        {"client", "[Comptes]\nNbS=2\nS0=C1,Dupont,,,Paris,0\n", u"l'entrée « S1 » de la section « Comptes » manque"},
        {"depense", "[Depenses]\nNbS=1\n", u"l'entrée « S0 » de la section « Depenses » manque"},
        {"ligne", "[FraisRecurents]\nFraisRecurentsNbS=1\n",
         u"l'entrée « FraisRecurentsS0 » de la section « FraisRecurents » manque"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = EcrireFixture(QStringLiteral("%1.vrn").arg(QLatin1String(c.nom)),
                                             QStringLiteral("[Param]\nVersionFichier=4\n") + QLatin1String(c.texte));
        RemplirDonnees();
        FReponses.Vider();
        TFichierSaisie fichier;
        EXPECT_FALSE(fichier.OuvrirFichierComplet(chemin, false));
        EXPECT_FALSE(fichier.FichierOuvert());
        ASSERT_EQ(FReponses.Messages().size(), 1);
        const QString message = FReponses.Messages()[0].Texte;
        // Every refusal starts with the path and "contenu endommagé (", and the detail follows
        // inside the brackets.
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("Le fichier \"%1\" ne peut pas être lu : contenu endommagé (").arg(chemin)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf16(c.detail))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral(").")));
        StructInfos neuf = Infos;
        RazInfos();
        EXPECT_EQ(neuf, Infos);
    }
}

TEST_F(FichierVornelle, CodesAnalytiquesLaissesDeCoteRelusUnAUn)
{
    // Empty analytic codes are plain texts that a writer may leave out: exactly the stored count is read.
    const QString chemin = EcrireFixture(QStringLiteral("a.vrn"),
                                         QStringLiteral("[Param]\nVersionFichier=4\n[Analytique]\nNbS=3\nS2=X\n"));
    ASSERT_TRUE(Ouvrir(chemin));
    EXPECT_EQ(Infos.Analytique, QStringList({QString(), QString(), QStringLiteral("X")}));
    const StructInfos lu = Infos;
    {
        TFichierSaisie fichier;
        // Saving writes all three keys, so reading the file again gives the same list.
        ASSERT_TRUE(fichier.EnregistrerFichierComplet(chemin, 0, false));
    }
    EXPECT_TRUE(TexteFichier(chemin).contains(QStringLiteral("[Analytique]\r\nNbS=3\r\nS0=\r\nS1=\r\nS2=X\r\n")));
    RazInfos();
    ASSERT_TRUE(Ouvrir(chemin));
    EXPECT_EQ(Infos, lu);
}

#if !defined(__SANITIZE_ADDRESS__)
// The peak of the process's address space, in kB.
qint64 PicMemoireVirtuelle()
{
    // Reads the VmPeak line of /proc/self/status, given in kB. Returns -1 when the file cannot be
    // read or has no such line.
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& ligne : statut.readAll().split('\n'))
        if (ligne.startsWith("VmPeak:"))
            return ligne.mid(7).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// In a fresh child process: opens the file and tells how the open ended and how much address space it
// took. Exit code 0: refused for the missing entry, having taken less than 16 MB.
[[noreturn]] void OuvrirEtMesurer(const QString& chemin, const TReponsesDialogues& reponses)
{
    const qint64 avant = PicMemoireVirtuelle();
    {
        TFichierSaisie fichier;
        // The object is destroyed before the second measure, which happens after the open has
        // ended.
        fichier.OuvrirFichierComplet(chemin, false);
    }
    const qint64 pris = PicMemoireVirtuelle() - avant;
    // Exit code 2 if no measure was possible, or if the open did not fail on the second line,
    // M0FraisS1.
    if (avant < 0 || !reponses.Messages().value(0).Texte.contains(QStringLiteral("« M0FraisS1 »")))
        _exit(2);
    // 16 * 1024 kB is 16 MB. _exit ends the child without running destructors or atexit handlers.
    _exit(pris < 16 * 1024 ? 0 : 1);
}

TEST_F(FichierVornelle, UnCompteNeReserveRienAvantSesEntrees)
{
    // In the threadsafe style gtest runs the test binary again to reach this death test, so the
    // child starts with a fresh address space.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The largest count allowed, with one line: memory for 100 000 lines (some 36 MB) must not be
    // asked before the missing second line is found.
    QString texte = EnteteVersion4 + QStringLiteral("M0FraisS0=1,,,,,,0,0,0,0,0,0,,0,0,0,0,,1,,0,0,0,0,,0,0,0,,\n");
    // Declares 100000 lines but writes only the first, so the open must fail at the second.
    texte.replace(QStringLiteral("M0FraisNbS=1\n"), QStringLiteral("M0FraisNbS=100000\n"));
    const QString chemin = EcrireFixture(QStringLiteral("r.vrn"), texte);
    // Passes only if the child refused the file while taking less than 16 MB.
    EXPECT_EXIT(OuvrirEtMesurer(chemin, FReponses), ::testing::ExitedWithCode(0), "");
}
#endif

TEST_F(FichierVornelle, MoisCourantRameneDansLaListe)
{
    const struct
    {
        const char* note;
        SmallInt attendu;
    } cas[] = {{"1", 1}, {"7", 1}, {"-3", 0}};
    for (const auto& c : cas) {
        const QString chemin = EcrireFixture(
            QStringLiteral("n.vrn"), QStringLiteral("[Param]\nVersionFichier=4\n[Vornelle]\nNoteEnCours=%1\nNbM=2\n"
                                                    "M0AnneeSaisie=2011\nM1AnneeSaisie=2011\nM1MoisSaisie=1\n")
                                         .arg(QLatin1String(c.note)));
        ASSERT_TRUE(Ouvrir(chemin)) << c.note;
        EXPECT_EQ(Infos.NoteEnCours, c.attendu) << c.note;
    }
}

// Consolidation --------------------------------------------------------------------------------------

const char16_t* const FixtureConsolidation = uR"INI([Param]
VersionFichier=%1

[Entreprise]
Adresse1=9 av. Sud
CodePostal=13001
Ville=Marseille

[Comptes]
NbS=1
S0=%3

[Depenses]
LibelleIK=IK
NbS=1
S0=1,Taxi,0,625100,
NoCompteTVA=445669
NoCompteTVADef=445669

[Salarie]
Nom=Paul Petit
Initiales=PP

[Vehicule]
TypeVehicule=0
Modele=Twingo
NbCV=3
Vehicule0TypeVehicule=0
Vehicule0Modele=Twingo
Vehicule0NbCV=3

[Vornelle]
NbM=4
M0MoisSaisie=2
M0AnneeSaisie=2011
M0VerrouSaisie=1
M0AcompteRecu=50
M0FraisNbS=1
M0FraisS0=%2
M1MoisSaisie=3
M1AnneeSaisie=2011
M1FraisNbS=1
M1FraisS0=%2
M2MoisSaisie=4
M2AnneeSaisie=2010
M2VerrouSaisie=1
M2FraisNbS=1
M2FraisS0=%2
M3MoisSaisie=5
M3AnneeSaisie=2011
M3VerrouSaisie=1
M3FraisNbS=0
)INI";

QString FixtureConso(int version)
{
    // Before version 3 a line has 17 fields and a client 4. From version 3 they have 30 and 6.
    const QString ligne = version < 3
                              ? QStringLiteral("1,01/03/2011,Martin,,IK,625100,-1,10,\"0,5\",5,0,0,0,0,0,,")
                              : QStringLiteral("1,01/03/2011,Martin,,IK,625100,-1,10,0,0,0,0,Twingo,3,0,\"0,5\",0,"
                                               "Ici,1,La,0,5,0,0,445669,0,0,0,,");
    const QString client = version < 3 ? QStringLiteral(",Martin,Lille,220") : QStringLiteral(",Martin,,,Lille,220");
    // Fills %1 with the version, %2 with the line, repeated in every month, and %3 with the
    // client.
    return QString::fromUtf16(FixtureConsolidation).arg(QString::number(version), ligne, client);
}

TEST_F(FichierVornelle, ConsolidationDesMoisVerrouillesDeLAnnee)
{
    const QString chemin = EcrireFixture(QStringLiteral("c4.vrn"), FixtureConso(4));
    RemplirDonnees();
    const StructInfos avant = Infos;

    std::array<StructVornelle, 12> mois;
    // The asked month is 2. Slot 3 matches the unlocked month, the 2010 month is ignored, and the
    // locked June of 2011 is read without lines.
    mois[3].AcompteRecu = Currency::DepuisUnites(7); // April is not locked: its slot stays untouched
    StructParamDepenses depenses;
    QString initiales;
    QString nom;
    // The read fills only the month slots, the expense settings, the initials and the name. The
    // global Infos checked at 1372 stays as it was.
    EXPECT_TRUE(LireFichierConsolidation(chemin, QStringLiteral("2011"), 2, mois, depenses, initiales, nom));
    EXPECT_EQ(initiales, QStringLiteral("PP"));
    EXPECT_EQ(nom, QStringLiteral("Paul Petit"));
    EXPECT_EQ(depenses.NoCompteTVADef, QStringLiteral("445669"));
    ASSERT_EQ(depenses.TabListe.size(), 1);
    EXPECT_EQ(depenses.TabListe[0].Libelle, QStringLiteral("Taxi"));
    ASSERT_EQ(mois[2].TabFrais.size(), 1);
    EXPECT_EQ(mois[2].TabFrais[0].NbKm, 10);
    // The locked month's advance of 50 is read with its lines.
    EXPECT_EQ(mois[2].AcompteRecu, Currency::DepuisUnites(50));
    EXPECT_TRUE(mois[3].TabFrais.isEmpty());
    EXPECT_EQ(mois[3].AcompteRecu, Currency::DepuisUnites(7));
    EXPECT_TRUE(mois[4].TabFrais.isEmpty()); // 2010
    EXPECT_EQ(Infos, avant);

    // A file held open by its owner is read all the same.
    TFichierSaisie proprietaire;
    // The owner's open replaces Infos, so the next line puts it back before the consolidation is
    // compared.
    ASSERT_TRUE(proprietaire.OuvrirFichierComplet(chemin, false));
    Infos = avant;
    std::array<StructVornelle, 12> pendantOuverture;
    EXPECT_TRUE(
        LireFichierConsolidation(chemin, QStringLiteral("2011"), 2, pendantOuverture, depenses, initiales, nom));
    EXPECT_EQ(pendantOuverture[2].TabFrais.size(), 1);
    proprietaire.FermerFichier();

    // The asked month not locked: false, its slot untouched; June (locked, no line) is read anyway.
    std::array<StructVornelle, 12> autres;
    autres[3].TabFrais.append(StructSaisieFrais());
    // Month 3 is not locked, so the result is false and slot 3 keeps its line, but month 2 is
    // still read.
    EXPECT_FALSE(LireFichierConsolidation(chemin, QStringLiteral("2011"), 3, autres, depenses, initiales, nom));
    EXPECT_EQ(autres[3].TabFrais.size(), 1);
    EXPECT_EQ(autres[2].TabFrais.size(), 1);
    EXPECT_EQ(Infos, avant);
}

TEST_F(FichierVornelle, ConsolidationAncienneVersionCompleteeParLesDonneesOuvertes)
{
    const QString chemin = EcrireFixture(QStringLiteral("c2.vrn"), FixtureConso(2));
    // A version 2 line has no vehicle or addresses of its own. They come from the data open in
    // Infos, not from the file's company in Marseille.
    RemplirDonnees(); // the open file: its company, vehicle and clients complete old lines
    Infos.Comptes.TabListe.append(StructParamCompte{{},
                                                    QStringLiteral("Martin"),
                                                    QStringLiteral("2 rue Haute"),
                                                    QStringLiteral("59000"),
                                                    QStringLiteral("Lille"),
                                                    220});
    // Different from the file's 445669, to show whose default account the line takes.
    Infos.Depenses.NoCompteTVADef = QStringLiteral("445600");
    const StructInfos avant = Infos;
    std::array<StructVornelle, 12> mois;
    StructParamDepenses depenses;
    QString initiales;
    QString nom;
    ASSERT_TRUE(LireFichierConsolidation(chemin, QStringLiteral("2011"), 2, mois, depenses, initiales, nom));
    const StructSaisieFrais& l = mois[2].TabFrais[0];
    EXPECT_EQ(l.NumVehicule, 0);
    StructParamVehicule vehicule = avant.Vehicules[0];
    vehicule.TauxKm = 0.5; // the line's own rate
    EXPECT_EQ(l.Vehicule, vehicule);
    EXPECT_EQ(l.DepartType, 0);
    EXPECT_EQ(l.DepartAdresse, QStringLiteral("3 rue des Lilas , 69001 Lyon"));
    EXPECT_EQ(l.DestinationType, 1);
    // The open client Martin has a full address, so the destination is "2 rue Haute, 59000 Lille"
    // and not " Lille".
    EXPECT_EQ(l.DestinationAdresse, QStringLiteral("2 rue Haute, 59000 Lille"));
    // The VAT account is the file's own default, not the open file's.
    EXPECT_EQ(l.NoCompteTVA, QStringLiteral("445669"));
    // The file's own expense settings are given back.
    EXPECT_EQ(depenses.NoCompteTVADef, QStringLiteral("445669"));
    EXPECT_EQ(nom, QStringLiteral("Paul Petit"));
    EXPECT_EQ(Infos, avant);
}

TEST_F(FichierVornelle, ConsolidationMalgreDesComptesEtVehiculesAbimes)
{
    // A consolidation reads no client, vehicle or company of the file: damage there does not refuse
    // months that are sound.
    QString texte = FixtureConso(4);
    // Three kinds of damage: a client of two fields, an implausible vehicle power, and a negative
    // client count.
    texte.replace(QStringLiteral("S0=,Martin,,,Lille,220"), QStringLiteral("S0=a,b"));
    texte.replace(QStringLiteral("Vehicule0NbCV=3"), QStringLiteral("Vehicule0NbCV=99999"));
    texte.replace(QStringLiteral("[Comptes]\nNbS=1"), QStringLiteral("[Comptes]\nNbS=-4"));
    const QString chemin = EcrireFixture(QStringLiteral("c4.vrn"), texte);
    RemplirDonnees();
    const StructInfos avant = Infos;
    ASSERT_FALSE(Ouvrir(chemin)); // the file itself is damaged
    // The failed open reset Infos, so it is restored before the consolidation.
    Infos = avant;
    std::array<StructVornelle, 12> mois;
    StructParamDepenses depenses;
    QString initiales;
    QString nom;
    EXPECT_TRUE(LireFichierConsolidation(chemin, QStringLiteral("2011"), 2, mois, depenses, initiales, nom));
    ASSERT_EQ(mois[2].TabFrais.size(), 1);
    EXPECT_EQ(mois[2].TabFrais[0].NbKm, 10);
    EXPECT_EQ(initiales, QStringLiteral("PP"));
    EXPECT_EQ(Infos, avant);
}

TEST_F(FichierVornelle, ConsolidationRefusee)
{
    std::array<StructVornelle, 12> mois;
    StructParamDepenses depenses;
    depenses.LibelleIK = QStringLiteral("avant");
    QString initiales = QStringLiteral("XX");
    QString nom;
    // A newer version, or a missing file: false and the outputs keep the previous file's values.
    const QString v5 = EcrireFixture(QStringLiteral("c5.vrn"), FixtureConso(5));
    // Version 5 is refused.
    EXPECT_FALSE(LireFichierConsolidation(v5, QStringLiteral("2011"), 2, mois, depenses, initiales, nom));
    EXPECT_FALSE(LireFichierConsolidation(Chemin(QStringLiteral("absent.vrn")), QStringLiteral("2011"), 2, mois,
                                          depenses, initiales, nom));
    // A file that is no valid compressed document.
    QFile abime(Chemin(QStringLiteral("abime.vrn")));
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    // Bytes that do not decompress into a document.
    abime.write("x\x01\x02\x03");
    abime.close();
    EXPECT_FALSE(LireFichierConsolidation(abime.fileName(), QStringLiteral("2011"), 2, mois, depenses, initiales, nom));
    // After the three refusals, the outputs still hold the values set before them.
    EXPECT_EQ(initiales, QStringLiteral("XX"));
    EXPECT_EQ(depenses.LibelleIK, QStringLiteral("avant"));
    EXPECT_TRUE(mois[2].TabFrais.isEmpty());

    // A locked month of the year outside 0..11 stops the reading.
    QString texte = FixtureConso(4);
    // Sets the locked June's month to 12, outside 0 to 11.
    texte.replace(QStringLiteral("M3MoisSaisie=5"), QStringLiteral("M3MoisSaisie=12"));
    const QString mauvais = EcrireFixture(QStringLiteral("c12.vrn"), texte);
    RemplirDonnees();
    const StructInfos avant = Infos;
    // Here the read throws EErreurIntervalle instead of returning false, and Infos is left as it
    // was.
    EXPECT_THROW(LireFichierConsolidation(mauvais, QStringLiteral("2011"), 2, mois, depenses, initiales, nom),
                 EErreurIntervalle);
    EXPECT_EQ(Infos, avant);
}

} // namespace
