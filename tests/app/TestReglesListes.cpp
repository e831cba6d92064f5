/*
 * Unit tests for the list and text rules that read the global Infos record. They cover
 * case-insensitive matching, month and note-reference labels, client and expense lookups, and the
 * sorted lists built for selection. The ReglesListes fixture fills Infos in SetUp with a company,
 * five clients, seven expense entries at levels 0 and 1, and two entered months, then resets it in
 * TearDown, so each TEST_F starts from the same data. Plain TEST cases either need no Infos, or
 * fill and reset it themselves. The expectations pin exact strings, indices and orderings, so a
 * change to separators, sort order or case folding fails here.
 */
#include "Def.h"
#include "DonneesDefaut.h"
#include "Erreurs.h"
#include "ReglesListes.h"
#include "Support.h"

#include <gtest/gtest.h>

namespace
{
// Arguments come name first, but the struct takes code first, so the braces swap the first two.
StructParamCompte Client(const QString& nom, const QString& code, const QString& adresse = {}, const QString& cp = {},
                         const QString& ville = {}, Integer nbKm = 0)
{
    return StructParamCompte{code, nom, adresse, cp, ville, nbKm};
}

// Level 0 rows are categories and level 1 rows are the expense types below them, as the category
// test expects (Transport at entry 0, Restauration at entry 4).
StructParamDepense Depense(Integer niveau, const QString& libelle, const QString& compte, double taux,
                           const QString& compteTVA = {})
{
    return StructParamDepense{niveau, libelle, compte, taux, compteTVA};
}

// Months are zero-based: 11 is December and 0 is January, as the labels in
// MoisExistantParMoisEtAnneeExacte show.
StructVornelle Mois(SmallInt mois, const QString& annee)
{
    StructVornelle m;
    m.MoisSaisie = mois;
    m.AnneeSaisie = annee;
    return m;
}

// A small file: a company, four clients (one without name), a short expense list, two months.
class ReglesListes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starting from a fresh StructInfos keeps anything left by an earlier test out of the
        // fixture.
        Infos = StructInfos();
        Infos.Entreprise.RaisonSociale = QStringLiteral("Orvask SA");
        Infos.Entreprise.Adresse1 = QStringLiteral("12 rue Haute");
        Infos.Entreprise.CodePostal = QStringLiteral("69001");
        Infos.Entreprise.Ville = QStringLiteral("Lyon");
        // Entry 0 has no code and shows as plain Martin, and entry 1 shows as "Martin (C01)", so
        // lookup must tell them apart by the parenthesised code. Entry 2 has no name and shows as
        // " (X9)".
        Infos.Comptes.TabListe = {
            Client(QStringLiteral("Martin"), {}, {}, QStringLiteral("75001"), QStringLiteral("Paris"), 12),
            Client(QStringLiteral("Martin"), QStringLiteral("C01"), QStringLiteral("3 place Bellecour"),
                   QStringLiteral("69002"), QStringLiteral("Lyon"), 40),
            Client({}, QStringLiteral("X9")),
            Client(QStringLiteral("dupont"), {}),
            Client(QStringLiteral("Abel"), QStringLiteral("A")),
        };
        Infos.Depenses.LibelleIK = QStringLiteral("IK");
        Infos.Depenses.NoCompteIK = QStringLiteral("625100");
        // Taxi and taxi both exist with different accounts, so the lookup test can show that the
        // first match in list order wins. Péage checks that accented capitals are not folded.
        Infos.Depenses.TabListe = {
            Depense(0, QStringLiteral("Transport"), QStringLiteral("625100"), 19.6),
            Depense(1, QStringLiteral("Taxi"), QStringLiteral("625100"), 0),
            Depense(1, QString::fromUtf16(u"Péage"), QStringLiteral("625100"), 19.6),
            Depense(1, QStringLiteral("Parking"), QStringLiteral("625100"), 19.6, QStringLiteral("445661")),
            Depense(0, QStringLiteral("Restauration"), QStringLiteral("625600"), 5.5),
            Depense(1, QStringLiteral("Pharmacie"), QStringLiteral("647500"), 19.6),
            Depense(1, QStringLiteral("taxi"), QStringLiteral("999999"), 7),
        };
        Infos.Salarie.Initiales = QStringLiteral("JD");
        // These are December 2010 and January 2011. NoteEnCours = 1 selects the second, which
        // gives the reference JD-2011-01.
        Infos.TabVornelle = {Mois(11, QStringLiteral("2010")), Mois(0, QStringLiteral("2011"))};
        Infos.NoteEnCours = 1;
    }
    // Resetting Infos keeps this fixture's data out of later plain tests that read the same
    // global.
    void TearDown() override { Infos = StructInfos(); }
};

// Only ASCII A–Z is folded, so é and É differ, but ÉtÉ equals ÉTÉ because its É characters are
// identical and t folds to T. The [ and { pair checks that non-letters are not folded.
TEST(ReglesListesTextes, ComparaisonSansCasseNePlieQueAZ)
{
    struct Cas
    {
        const char16_t* a;
        const char16_t* b;
        bool egal;
    } const cas[] = {
        {u"Taxi", u"TAXI", true}, {u"taxi", u"tAxI", true}, {u"", u"", true},
        {u"été", u"ÉTÉ", false},  {u"Été", u"été", false},  {u"ÉtÉ", u"ÉTÉ", true},
        {u"abc", u"abcd", false}, {u"a b", u"A B", true},   {u"[", u"{", false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TexteEgalSansCasse(QString::fromUtf16(c.a), QString::fromUtf16(c.b)), c.egal)
            << QString::fromUtf16(c.a).toStdString() << " / " << QString::fromUtf16(c.b).toStdString();
}

TEST(ReglesListesTextes, LibellesDeMoisEtReferenceDeNote)
{
    // Months are zero-based, so 2 gives Mars and 7 gives Août. Values 12 and -1 fall outside 0–11
    // and throw EErreurIntervalle.
    EXPECT_EQ(FormaterLibelleMois(2, QStringLiteral("2011")), QStringLiteral("Mars 2011"));
    EXPECT_EQ(FormaterLibelleMois(7, QStringLiteral("2012")), QString::fromUtf16(u"Août 2012"));
    EXPECT_THROW(FormaterLibelleMois(12, QStringLiteral("2011")), EErreurIntervalle);
    EXPECT_THROW(FormaterLibelleMois(-1, QStringLiteral("2011")), EErreurIntervalle);

    struct Cas
    {
        int mois;
        const char* attendu;
    } const cas[] = {{0, "JD-2011-01"}, {8, "JD-2011-09"}, {9, "JD-2011-10"}, {11, "JD-2011-12"}};
    for (const Cas& c : cas)
        EXPECT_EQ(FormaterReferenceNote(QStringLiteral("JD"), c.mois, QStringLiteral("2011")),
                  QLatin1String(c.attendu));
    EXPECT_EQ(FormaterOuiNon(true), QStringLiteral("Oui"));
    // False gives an empty string, not a "Non".
    EXPECT_EQ(FormaterOuiNon(false), QString());
}

TEST(ReglesListesTextes, ListesDeMoisEtAnnees)
{
    // The stale item checks that loading replaces the list rather than appending to it.
    QStringList mois{QStringLiteral("ancien")};
    ChargerListeMois(mois);
    ASSERT_EQ(mois.size(), 12);
    EXPECT_EQ(mois.first(), QStringLiteral("Janvier"));
    EXPECT_EQ(mois[1], QString::fromUtf16(u"Février"));
    EXPECT_EQ(mois.last(), QString::fromUtf16(u"Décembre"));

    // AnneeCourante is global, so it is saved and restored around the call. With 2011, the
    // expected years run from two before to three after, 2009 to 2014.
    const quint16 annee = AnneeCourante;
    AnneeCourante = 2011;
    QStringList annees{QStringLiteral("ancien")};
    ChargerListeAnnees(annees);
    AnneeCourante = annee;
    EXPECT_EQ(annees, (QStringList{QStringLiteral("2009"), QStringLiteral("2010"), QStringLiteral("2011"),
                                   QStringLiteral("2012"), QStringLiteral("2013"), QStringLiteral("2014")}));
}

TEST_F(ReglesListes, MoisExistantParMoisEtAnneeExacte)
{
    EXPECT_TRUE(VerifierMoisExistant(11, QStringLiteral("2010")));
    EXPECT_TRUE(VerifierMoisExistant(0, QStringLiteral("2011")));
    EXPECT_FALSE(VerifierMoisExistant(0, QStringLiteral("2010")));
    EXPECT_FALSE(VerifierMoisExistant(11, QStringLiteral("2011")));
    // The year is compared as text, so a leading space does not match.
    EXPECT_FALSE(VerifierMoisExistant(0, QStringLiteral(" 2011")));

    // Index 0 of TabVornelle is December 2010. Index 2 lies past the two entries and throws, as
    // does a NoteEnCours of 2.
    EXPECT_EQ(LireLibelleMois(0), QString::fromUtf16(u"Décembre 2010"));
    EXPECT_EQ(LireReferenceNote(), QStringLiteral("JD-2011-01"));
    EXPECT_THROW(LireLibelleMois(2), EErreurIntervalle);
    Infos.NoteEnCours = 2;
    EXPECT_THROW(LireReferenceNote(), EErreurIntervalle);
}

TEST_F(ReglesListes, ClientsParLibelleAffiche)
{
    // The displayed label is the name alone when there is no code, otherwise the name followed by
    // the code in parentheses.
    EXPECT_EQ(FormaterLibelleCompte(Infos.Comptes.TabListe[0]), QStringLiteral("Martin"));
    EXPECT_EQ(FormaterLibelleCompte(Infos.Comptes.TabListe[1]), QStringLiteral("Martin (C01)"));

    // Lookup ignores ASCII case but not accents, so Martín fails. The street is prefixed with ", "
    // only when present, postcode and town are joined by a space, so the X9 client with no address
    // gives a single space. A miss gives index -1, an empty address and 0 km.
    struct Cas
    {
        const char16_t* libelle;
        qsizetype indice;
        const char16_t* adresse;
        Integer nbKm;
    } const cas[] = {
        {u"Martin", 0, u"75001 Paris", 12},
        {u"MARTIN", 0, u"75001 Paris", 12},
        {u"martin (c01)", 1, u"3 place Bellecour, 69002 Lyon", 40},
        {u" (X9)", 2, u" ", 0},
        {u"Martin (C02)", -1, u"", 0},
        {u"Martín", -1, u"", 0},
        {u"", -1, u"", 0},
    };
    for (const Cas& c : cas) {
        const QString libelle = QString::fromUtf16(c.libelle);
        EXPECT_EQ(ChercherIndiceCompte(libelle), c.indice) << libelle.toStdString();
        EXPECT_EQ(LireAdresseCompte(libelle), QString::fromUtf16(c.adresse)) << libelle.toStdString();
        EXPECT_EQ(LireNbKmCompte(libelle), c.nbKm) << libelle.toStdString();
    }
}

TEST_F(ReglesListes, AdresseEntrepriseGardeChaquePartie)
{
    // Every part is kept even when empty: Adresse1, a space, Adresse2, then ", " and postcode and
    // town. A missing Adresse2 therefore leaves "12 rue Haute , …", and an empty company gives " ,
    // ".
    EXPECT_EQ(LireAdresseEntreprise(), QStringLiteral("12 rue Haute , 69001 Lyon"));
    Infos.Entreprise.Adresse2 = QStringLiteral("BP 4");
    EXPECT_EQ(LireAdresseEntreprise(), QStringLiteral("12 rue Haute BP 4, 69001 Lyon"));
    Infos.Entreprise = StructParamEntreprise();
    EXPECT_EQ(LireAdresseEntreprise(), QStringLiteral(" ,  "));
}

TEST_F(ReglesListes, ListeDesClientsTrieeEntrepriseEnTete)
{
    QStringList liste{QStringLiteral("ancien")};
    // The company name heads the unfiltered list, and the nameless X9 client is left out. The
    // clients are not sorted by raw code point, since dupont comes between Abel and Martin.
    ChargerListeComptes(liste, {});
    EXPECT_EQ(liste, (QStringList{QStringLiteral("Orvask SA"), QStringLiteral("Abel (A)"), QStringLiteral("dupont"),
                                  QStringLiteral("Martin"), QStringLiteral("Martin (C01)")}));

    // A filter keeps only the texts that hold it, case and accents counting, and drops the company.
    ChargerListeComptes(liste, QStringLiteral("art"));
    EXPECT_EQ(liste, (QStringList{QStringLiteral("Martin"), QStringLiteral("Martin (C01)")}));
    ChargerListeComptes(liste, QStringLiteral("ART"));
    EXPECT_TRUE(liste.isEmpty());
    ChargerListeComptes(liste, QStringLiteral("Orvask"));
    EXPECT_TRUE(liste.isEmpty());
}

TEST_F(ReglesListes, LibellesDeMilometrage)
{
    struct Cas
    {
        const char16_t* texte;
        bool ik;
    } const cas[] = {{u"IK", true},    {u"ik", true}, {u"Ik voiture", true}, {u"IK (Clio)", true},
                     {u"Taxi", false}, {u"I", false}, {u"", false},          {u" IK", false}};
    for (const Cas& c : cas)
        EXPECT_EQ(VerifierDepenseIK(QString::fromUtf16(c.texte)), c.ik) << QString::fromUtf16(c.texte).toStdString();

    // With LibelleIK emptied, any text, including an empty one, is expected to count as mileage.
    Infos.Depenses.LibelleIK.clear();
    EXPECT_TRUE(VerifierDepenseIK(QStringLiteral("Taxi")));
    EXPECT_TRUE(VerifierDepenseIK(QString()));
}

TEST_F(ReglesListes, LibelleEtInfosDeDepense)
{
    struct Cas
    {
        const char16_t* saisi;
        bool trouve;
        const char16_t* libelle;
        const char16_t* compte;
        double taux;
        const char16_t* compteTVA;
    } const cas[] = {
        {u"taxi", true, u"Taxi", u"625100", 0, u""},              // the first match wins over "taxi" below
        {u"transport", true, u"Transport", u"625100", 19.6, u""}, // categories are matched too
        {u"PARKING", true, u"Parking", u"625100", 19.6, u"445661"},
        {u"ik voiture", true, u"IK", u"625100", 0, u""},
        {u"PÉAGE", false, u"PÉAGE", u"?", -1, u"?"}, // É is not folded
        {u"Bateau", false, u"Bateau", u"?", -1, u"?"},
    };
    for (const Cas& c : cas) {
        QString libelle = QString::fromUtf16(c.saisi);
        EXPECT_EQ(VerifierLibelleDepense(libelle), c.trouve) << libelle.toStdString();
        EXPECT_EQ(libelle, QString::fromUtf16(c.libelle));

        // The "?" and -1 sentinels show that a miss writes nothing to the out-arguments.
        QString compte = QStringLiteral("?");
        double taux = -1;
        QString compteTVA = QStringLiteral("?");
        EXPECT_EQ(LireInfosDepense(QString::fromUtf16(c.saisi), compte, taux, compteTVA), c.trouve);
        EXPECT_EQ(compte, QString::fromUtf16(c.compte)) << libelle.toStdString();
        EXPECT_DOUBLE_EQ(taux, c.taux);
        EXPECT_EQ(compteTVA, QString::fromUtf16(c.compteTVA));
    }
}

TEST_F(ReglesListes, ListesDeCategoriesEtDeDepenses)
{
    QStringList categories{QStringLiteral("ancien")};
    // Both lists start with stale contents to check they are replaced. entrees receives the
    // TabListe index of each level-0 category.
    QList<qsizetype> entrees{7};
    ChargerListeCategories(categories, entrees);
    EXPECT_EQ(categories, (QStringList{QStringLiteral("Transport"), QStringLiteral("Restauration")}));
    EXPECT_EQ(entrees, (QList<qsizetype>{0, 4}));

    // With AffNbKm set, IK leads the list, followed by the level-1 types in sorted order with Taxi
    // before taxi. Categories are left out.
    Infos.Application.AffNbKm = true;
    QStringList depenses;
    ChargerListeDepenses(depenses);
    EXPECT_EQ(depenses, (QStringList{QStringLiteral("IK"), QStringLiteral("Parking"), QString::fromUtf16(u"Péage"),
                                     QStringLiteral("Pharmacie"), QStringLiteral("Taxi"), QStringLiteral("taxi")}));
    // Without AffNbKm, IK is dropped, leaving the five expense types.
    Infos.Application.AffNbKm = false;
    ChargerListeDepenses(depenses);
    EXPECT_EQ(depenses.first(), QStringLiteral("Parking"));
    EXPECT_FALSE(depenses.contains(QStringLiteral("IK")));
    EXPECT_EQ(depenses.size(), 5);
}
TEST(ReglesListesDefaut, ListeDeDepensesDUnNouveauFichier)
{
    // After RazInfos the expense table is expected to hold 44 types under four categories, and
    // matching still restores the stored spelling.
    RazInfos();
    QString libelle = QStringLiteral("taxi");
    EXPECT_TRUE(VerifierLibelleDepense(libelle));
    EXPECT_EQ(libelle, QStringLiteral("Taxi"));
    libelle = QStringLiteral("transport");
    EXPECT_TRUE(VerifierLibelleDepense(libelle));
    EXPECT_EQ(libelle, QStringLiteral("Transport"));

    QStringList depenses;
    ChargerListeDepenses(depenses);
    ASSERT_EQ(depenses.size(), 45); // the mileage label and the 44 expense types
    EXPECT_EQ(depenses[0], QStringLiteral("IK"));
    EXPECT_EQ(depenses[1], QStringLiteral("Amende"));
    // Accented letters sort with their plain letter: "Péage" between "Parking" and "Petit équipement".
    EXPECT_EQ(depenses.indexOf(QString::fromUtf16(u"Péage")), depenses.indexOf(QStringLiteral("Parking")) + 1);
    EXPECT_EQ(depenses.last(), QString::fromUtf16(u"Vêtements de travail"));

    QStringList categories;
    QList<qsizetype> entrees;
    ChargerListeCategories(categories, entrees);
    EXPECT_EQ(categories, (QStringList{QStringLiteral("Transport"), QStringLiteral("Restauration"),
                                       QString::fromUtf16(u"Hébergement"), QStringLiteral("Autres frais")}));
    // Indices 0, 13, 16 and 18 put 12 types under Transport, 2 under Restauration, 1 under
    // Hébergement and the remaining 29 under Autres frais.
    EXPECT_EQ(entrees, (QList<qsizetype>{0, 13, 16, 18}));
    // This plain test has no TearDown, so it resets the global Infos itself.
    Infos = StructInfos();
}
} // namespace
