/*
 * Checks how the edition step turns the saved monthly notes in the global Infos into the global
 * InfosTc: the rows of each month of the current note's year, the advances, the month and year
 * totals and balances, and the cumulative rows per category and per expense. Each test fills Infos
 * through the Frais and Mois builders and picks a note with NoteEnCours. It then calls
 * PreparerEdition, or the narrower RemplirEditionFrais, CalculerTotauxMois, CalculerCumulsDepenses
 * and cumul helpers, and reads InfosTc. The two-slot totals hold the month at index 0 and the year
 * at index 1. The fixture resets both globals around every test, since all the tests share them.
 */
#include "Def.h"
#include "Edition.h"
#include "Erreurs.h"
#include "Messages.h"
#include "Support.h"

#include <gtest/gtest.h>

namespace
{
// Builds a Currency from an amount in hundredths; the type counts ten-thousandths, so E(1250) is
// 12,50, held as 125000.
Currency E(qint64 centimes)
{
    return Currency::DepuisDixMilliemes(centimes * 100);
}

// Optional flags and distance for Frais; at their defaults a line is an ordinary expense, not on
// the company card, not re-invoiced, with no distance.
struct Options
{
    bool cb = false;
    bool refacturation = false;
    bool ik = false;
    Integer km = 0;
};

// Fills only the fields the edition totals read: the expense label, the amount including tax, the
// card, re-invoicing and mileage flags and the distance; every other field keeps its default.
StructSaisieFrais Frais(const QString& depense, qint64 centimes, Options o = {})
{
    StructSaisieFrais f;
    f.Depense = depense;
    f.TTC = E(centimes);
    f.CBPro = o.cb;
    f.Refacturation = o.refacturation;
    f.DepenseIK = o.ik;
    f.NbKm = o.km;
    return f;
}

// Builds one saved note; the month is 0-based (0 to 11), the year is a text, and the advance goes
// through E like the amounts.
StructVornelle Mois(SmallInt mois, const QString& annee, QList<StructSaisieFrais> lignes, qint64 acompte = 0,
                    bool verrou = false)
{
    StructVornelle m;
    m.MoisSaisie = mois;
    m.AnneeSaisie = annee;
    m.TabFrais = lignes;
    m.AcompteRecu = E(acompte);
    m.VerrouSaisie = verrou;
    return m;
}

// Finds the first cumulative row whose label matches exactly, letter case included. The pointer
// goes into InfosTc.TabCumul and holds only until that list changes. Returns nullptr when no row
// has the label, which lets a test check that an expense got no row.
const StructTcCumulDepense* Cumul(const QString& libelle)
{
    for (const StructTcCumulDepense& c : InfosTc.TabCumul)
        if (c.Libelle == libelle)
            return &c;
    return nullptr;
}

class Edition : public ::testing::Test
{
protected:
    // PreparerEdition and the helpers read and write the global Infos and InfosTc, so both start
    // from defaults. The expense list holds level-0 categories, each followed by its level-1
    // expenses, plus one level-2 entry under Restauration. The mileage label IK is not in the
    // list.
    void SetUp() override
    {
        Infos = StructInfos();
        InfosTc = StructInfosTc();
        Infos.Salarie.Initiales = QStringLiteral("JD");
        StructParamDepenses& d = Infos.Depenses;
        d.LibelleIK = QStringLiteral("IK");
        d.NoCompteIK = QStringLiteral("625100");
        d.NoCompteTVADef = QStringLiteral("445660");
        d.TabListe = {
            {0, QStringLiteral("Transport"), QStringLiteral("625100"), 19.6, {}},
            {1, QStringLiteral("Taxi"), QStringLiteral("625100"), 0, {}},
            {1, QStringLiteral("Train"), QStringLiteral("625100"), 0, {}},
            {1, QString::fromUtf16(u"Péage"), QStringLiteral("625100"), 19.6, {}},
            {0, QStringLiteral("Restauration"), QStringLiteral("625600"), 5.5, {}},
            {1, QStringLiteral("Restaurant"), QStringLiteral("625600"), 5.5, {}},
            {2, QStringLiteral("Sous-niveau"), QStringLiteral("625600"), 5.5, {}},
            {0, QString::fromUtf16(u"Hébergement"), QStringLiteral("625100"), 5.5, {}},
            {1, QString::fromUtf16(u"Hôtel"), QStringLiteral("625100"), 0, {}},
        };
    }
    // Clears the globals again so that no later test sees this fixture's expense list or results.
    void TearDown() override
    {
        Infos = StructInfos();
        InfosTc = StructInfosTc();
    }
};

TEST_F(Edition, AnneeDuMoisCourantSeulement)
{
    Infos.TabVornelle = {
        Mois(11, QStringLiteral("2010"), {Frais(QStringLiteral("Taxi"), 9999)}, 5000, true),
        Mois(0, QStringLiteral("2011"), {Frais(QStringLiteral("Taxi"), 1250), Frais(QStringLiteral("Train"), 4530)},
             1000),
        Mois(1, QStringLiteral("2011"), {Frais(QStringLiteral("Taxi"), 700, {.cb = true})}, 0, true),
    };
    // NoteEnCours indexes TabVornelle, so 1 selects the note for month 0 of 2011; its month and
    // year become the current ones, and the 2010 note, outside that year, fills no month.
    Infos.NoteEnCours = 1;
    PreparerEdition();

    EXPECT_EQ(InfosTc.MoisEnCours, 0);
    EXPECT_EQ(InfosTc.AnneeEnCours, QStringLiteral("2011"));
    EXPECT_EQ(InfosTc.TabVornelle[0].size(), 2);
    EXPECT_EQ(InfosTc.TabVornelle[1].size(), 1);
    EXPECT_TRUE(InfosTc.TabVornelle[11].isEmpty());
    EXPECT_EQ(InfosTc.TabAcompteRecu[0], E(1000));
    EXPECT_EQ(InfosTc.TabAcompteRecu[11], Currency());

    // The year total adds every month of 2011, locked or not: 12,50 + 45,30 = 57,80 for the month,
    // plus the 7,00 of month 1, gives 64,80.
    EXPECT_EQ(InfosTc.TotalFrais[0], E(5780));
    EXPECT_EQ(InfosTc.TotalFrais[1], E(6480));
    EXPECT_EQ(InfosTc.TotalCBPro[0], Currency());
    EXPECT_EQ(InfosTc.TotalCBPro[1], E(700));
    // Month balance: 57,80 spent, nothing on the card and 10,00 advanced, so 47,80 is owed.
    EXPECT_EQ(InfosTc.SoldeDu[0], E(4780));
    EXPECT_EQ(InfosTc.SoldeDu[1], E(4780)); // 64,80 - 7,00 - 10,00
}

TEST_F(Edition, UnMoisRepeteRemplaceLePrecedent)
{
    Infos.TabVornelle = {
        Mois(3, QStringLiteral("2011"), {Frais(QStringLiteral("Taxi"), 100)}, 100),
        Mois(3, QStringLiteral("2011"), {Frais(QStringLiteral("Train"), 200), Frais(QStringLiteral("Train"), 300)}, 50),
    };
    // Both notes are for month 3 of 2011 and the later one wins: the month holds its two Train
    // rows and its 0,50 advance, and the year total is 2,00 + 3,00 = 5,00, without the first
    // note's 1,00.
    Infos.NoteEnCours = 0;
    PreparerEdition();
    ASSERT_EQ(InfosTc.TabVornelle[3].size(), 2);
    EXPECT_EQ(InfosTc.TabVornelle[3][0].Depense, QStringLiteral("Train"));
    EXPECT_EQ(InfosTc.TabAcompteRecu[3], E(50));
    EXPECT_EQ(InfosTc.TotalFrais[1], E(500));
}

TEST_F(Edition, SoldesDuMoisEtDeLAnnee)
{
    Infos.TabVornelle = {
        Mois(4, QStringLiteral("2011"),
             {Frais(QStringLiteral("Taxi"), 38000), Frais(QStringLiteral("Restaurant"), 12000, {.cb = true})}, 10000),
        Mois(5, QStringLiteral("2011"), {Frais(QStringLiteral("Taxi"), 1)}, 2500, true),
        Mois(6, QStringLiteral("2012"), {Frais(QStringLiteral("Taxi"), 100000)}, 90000),
    };
    // The 2012 note lies outside the year of note 0, so neither its 1 000,00 nor its 900,00
    // advance enters a total.
    Infos.NoteEnCours = 0;
    PreparerEdition();
    EXPECT_EQ(InfosTc.TotalFrais[0], E(50000));
    EXPECT_EQ(InfosTc.TotalCBPro[0], E(12000));
    EXPECT_EQ(InfosTc.SoldeDu[0], E(28000)); // 500 - 120 - 100
    // The year subtracts the advances of the twelve months of 2011 only.
    EXPECT_EQ(InfosTc.SoldeDu[1], E(50001 - 12000 - 10000 - 2500));
}

TEST_F(Edition, LigneDIndemniteKilometriquePayeeParCarte)
{
    // Two mileage lines with different labels, and a re-invoiced taxi line that also carries 3 km.
    Infos.TabVornelle = {Mois(2, QStringLiteral("2011"),
                              {Frais(QStringLiteral("IK"), 4250, {.cb = true, .ik = true, .km = 100}),
                               Frais(QStringLiteral("IK (Clio)"), 1000, {.ik = true, .km = 25}),
                               Frais(QStringLiteral("Taxi"), 2000, {.refacturation = true, .km = 3})})};
    Infos.NoteEnCours = 0;
    PreparerEdition();
    EXPECT_EQ(InfosTc.TotalFrais[0], E(7250));
    EXPECT_EQ(InfosTc.TotalCBPro[0], E(4250));
    // The distance total takes NbKm from every line, mileage or not: 100 + 25 + 3 = 128.
    EXPECT_EQ(InfosTc.TotalNbKm[0], 128);
    EXPECT_EQ(InfosTc.TotalNbKm[1], 128);
    EXPECT_EQ(InfosTc.TotalRefacturation[0], E(2000));
    ASSERT_FALSE(InfosTc.TabCumul.isEmpty());
    // The first cumulative row is the mileage row, labelled with LibelleIK. It sums every line
    // flagged DepenseIK whatever its label, the card-paid one included: 42,50 + 10,00 = 52,50.
    EXPECT_EQ(InfosTc.TabCumul[0].Niveau, 0);
    EXPECT_EQ(InfosTc.TabCumul[0].Libelle, QStringLiteral("IK"));
    EXPECT_EQ(InfosTc.TabCumul[0].TotalCumul[0], E(5250));
    EXPECT_EQ(InfosTc.TabCumul[0].TotalCumul[1], E(5250));
}

TEST_F(Edition, CumulsParCategorieEtParDepense)
{
    // Labels match the list without regard to letter case ("TAXI", "taxi"). "Bateau" matches
    // nothing, "PÉAGE" keeps its É and misses "Péage", and "Sous-niveau" is a level-2 entry.
    Infos.TabVornelle = {
        Mois(0, QStringLiteral("2011"),
             {Frais(QStringLiteral("Train"), 5000), Frais(QStringLiteral("Transport"), 300),
              Frais(QStringLiteral("TAXI"), 1500), Frais(QStringLiteral("Bateau"), 7000),
              Frais(QStringLiteral("Restaurant"), 0), Frais(QString::fromUtf16(u"PÉAGE"), 800),
              Frais(QStringLiteral("Sous-niveau"), 400)}),
        Mois(1, QStringLiteral("2011"),
             {Frais(QStringLiteral("taxi"), 2500), Frais(QString::fromUtf16(u"Hôtel"), -1200)}),
    };
    Infos.NoteEnCours = 0;
    PreparerEdition();

    // The expected rows in TabCumul order: the mileage row, then each level-0 category followed by
    // those of its level-1 expenses whose month or year amount is non-zero.
    struct Attendu
    {
        Integer niveau;
        const char16_t* libelle;
        qint64 mois;
        qint64 annee;
    } const attendus[] = {
        {0, u"IK", 0, 0},              // always present, even at 0
        {0, u"Transport", 6800, 9300}, // own rows 3,00 + Taxi + Train
        {1, u"Taxi", 1500, 4000},      // "TAXI" and "taxi" fold to Taxi
        {1, u"Train", 5000, 5000},
        {0, u"Restauration", 0, 0}, // a zero line gives no expense row, the group stays
        {0, u"Hébergement", 0, -1200},
        {1, u"Hôtel", 0, -1200}, // only in another month; negative, so listed
    };
    // The size is checked first so that the loop cannot read past attendus.
    ASSERT_EQ(InfosTc.TabCumul.size(), qsizetype(std::size(attendus)));
    for (qsizetype i = 0; i < InfosTc.TabCumul.size(); ++i) {
        const StructTcCumulDepense& c = InfosTc.TabCumul[i];
        const Attendu& a = attendus[i];
        EXPECT_EQ(c.Niveau, a.niveau) << i;
        EXPECT_EQ(c.Libelle, QString::fromUtf16(a.libelle)) << i;
        EXPECT_EQ(c.TotalCumul[0], E(a.mois)) << i;
        EXPECT_EQ(c.TotalCumul[1], E(a.annee)) << i;
    }
    // "PÉAGE" (É is not folded), "Bateau" (not in the list) and "Sous-niveau" (level 2) count
    // in the totals only.
    EXPECT_EQ(Cumul(QString::fromUtf16(u"Péage")), nullptr);
    // Every line counts in the totals, matched or not: the month is 50 + 3 + 15 + 70 + 0 + 8 + 4 =
    // 150,00, and the year adds 25,00 and -12,00 to give 163,00.
    EXPECT_EQ(InfosTc.TotalFrais[0], E(15000));
    EXPECT_EQ(InfosTc.TotalFrais[1], E(16300));
}

// A mileage label that is also an expense type of the list: the mileage line counts in the mileage
// row only, the ordinary lines of that type in the type's row, so the group rows add up to the total.
TEST_F(Edition, LigneKilometriqueDansSaSeuleRangee)
{
    // The mileage label here equals a listed level-1 expense.
    Infos.Depenses.LibelleIK = QStringLiteral("Taxi");
    Infos.TabVornelle = {Mois(2, QStringLiteral("2011"),
                              {Frais(QStringLiteral("Taxi"), 3344, {.ik = true, .km = 80}),
                               Frais(QStringLiteral("taxi"), 1500), Frais(QStringLiteral("Transport"), 200),
                               Frais(QStringLiteral("Transport"), 1000, {.ik = true, .km = 20})})};
    Infos.NoteEnCours = 0;
    PreparerEdition();
    // The first row sums both mileage lines, 33,44 + 10,00, even the one labelled Transport. The
    // zero groups keep default totals.
    const QList<StructTcCumulDepense> attendus = {
        {0, QStringLiteral("Taxi"), {E(4344), E(4344)}},
        {0, QStringLiteral("Transport"), {E(1700), E(1700)}}, // its own 2,00 and the ordinary taxi
        {1, QStringLiteral("Taxi"), {E(1500), E(1500)}},
        {0, QStringLiteral("Restauration"), {}},
        {0, QString::fromUtf16(u"Hébergement"), {}},
    };
    EXPECT_EQ(InfosTc.TabCumul, attendus);
    // The level-0 rows add up to the total: 43,44 + 17,00 = 60,44.
    EXPECT_EQ(InfosTc.TotalFrais[0], E(4344 + 1700));
}

TEST_F(Edition, LignesConvertiesChampParChamp)
{
    // Every field gets a distinct value, so a field copied into the wrong place shows.
    StructSaisieFrais f;
    f.Index = 7;
    f.Date = QStringLiteral("03/01/2011");
    f.Compte = QStringLiteral("Martin (C01)");
    f.Libelle = QStringLiteral("Salon");
    f.Depense = QStringLiteral("IK");
    f.NoCompte = QStringLiteral("625100");
    f.DepenseIK = true;
    f.NbKm = 84;
    f.NumVehicule = 1;
    f.Vehicule.Modele = QStringLiteral("Clio");
    f.Vehicule.TauxKm = 0.405;
    f.DepartType = 0;
    f.DepartAdresse = QStringLiteral("12 rue Haute");
    f.DestinationType = 1;
    f.DestinationAdresse = QStringLiteral("3 place Bellecour");
    f.AllerRetour = true;
    f.TTC = E(3402);
    f.TauxTVA = 19.6;
    f.TVA = E(557);
    f.CBPro = true;
    f.Refacturation = true;
    f.Piece = 12;
    f.Analytique = QStringLiteral("A1");
    f.Commentaire = QStringLiteral("aller, retour");

    // A table indexed by month, 0 to 11; only month 0 has a line and an advance.
    TableMoisAnnee table;
    table[0].TabFrais = {f};
    table[0].AcompteRecu = E(1234);
    // One row is already in month 0, to show that RemplirEditionFrais appends rather than
    // replaces.
    InfosTc.TabVornelle[0] = {StructEditionFrais()};
    // The initials come from this argument, as no line or employee field holds them here.
    RemplirEditionFrais(QStringLiteral("AB"), table);

    ASSERT_EQ(InfosTc.TabVornelle[0].size(), 2); // rows already there remain
    const StructEditionFrais& e = InfosTc.TabVornelle[0][1];
    EXPECT_EQ(e.Date, f.Date);
    EXPECT_EQ(e.Initiales, QStringLiteral("AB"));
    EXPECT_EQ(e.Compte, f.Compte);
    EXPECT_EQ(e.Libelle, f.Libelle);
    EXPECT_EQ(e.Depense, f.Depense);
    EXPECT_EQ(e.NoCompte, f.NoCompte);
    EXPECT_TRUE(e.DepenseIK);
    EXPECT_EQ(e.Vehicule.Modele, QStringLiteral("Clio"));
    EXPECT_DOUBLE_EQ(e.Vehicule.TauxKm, 0.405);
    EXPECT_EQ(e.AdresseDepart, f.DepartAdresse);
    EXPECT_EQ(e.AdresseDestination, f.DestinationAdresse);
    EXPECT_EQ(e.NbKm, 84);
    EXPECT_EQ(e.TTC, E(3402));
    EXPECT_EQ(e.TVA, E(557));
    EXPECT_TRUE(e.NoCompteTVA.isEmpty()); // the default VAT account is applied by the users of the rows
    EXPECT_TRUE(e.CBPro);
    EXPECT_TRUE(e.Refacturation);
    EXPECT_EQ(e.Piece, 12);
    EXPECT_EQ(e.Analytique, f.Analytique);
    EXPECT_EQ(e.Commentaire, f.Commentaire);
    // The table's month 1 has no advance, so its slot stays zero.
    EXPECT_EQ(InfosTc.TabAcompteRecu[0], E(1234));
    EXPECT_EQ(InfosTc.TabAcompteRecu[1], Currency());
}

TEST_F(Edition, PreparerEditionRepartDeZeroEtGardeLesSalaries)
{
    // Stale results in InfosTc: PreparerEdition must clear the month rows, advances and cumulative
    // rows, but keep the employee list.
    InfosTc.TabSalarie = {{QStringLiteral("AB"), QStringLiteral("Abel")}};
    InfosTc.TabVornelle[5] = {StructEditionFrais()};
    InfosTc.TabAcompteRecu[5] = E(999);
    InfosTc.TabCumul = {StructTcCumulDepense()};
    Infos.TabVornelle = {Mois(0, QStringLiteral("2011"), {Frais(QStringLiteral("Taxi"), 100)})};
    Infos.NoteEnCours = 0;
    PreparerEdition();
    // A second run on the same data still gives one row and a 1,00 year total, so nothing
    // accumulates between calls.
    PreparerEdition(); // twice: nothing doubles
    EXPECT_TRUE(InfosTc.TabVornelle[5].isEmpty());
    EXPECT_EQ(InfosTc.TabAcompteRecu[5], Currency());
    EXPECT_EQ(InfosTc.TabVornelle[0].size(), 1);
    EXPECT_EQ(InfosTc.TotalFrais[1], E(100));
    ASSERT_EQ(InfosTc.TabSalarie.size(), 1);
    EXPECT_EQ(InfosTc.TabSalarie[0].Initiales, QStringLiteral("AB"));
    // The expense parameters are copied from Infos into InfosTc.
    EXPECT_EQ(InfosTc.Depenses.TabListe.size(), Infos.Depenses.TabListe.size());
    EXPECT_EQ(InfosTc.Depenses.NoCompteTVADef, QStringLiteral("445660"));
}

TEST_F(Edition, LaSaisieEnCoursEstValideeAvantLaLecture)
{
    Infos.TabVornelle = {Mois(0, QStringLiteral("2011"), {Frais(QStringLiteral("Taxi"), 100)})};
    Infos.NoteEnCours = 0;
    int appels = 0;
    bool parents = false;
    // The grid's exit handler copies a row still on screen into Infos.
    const TValidationSaisie precedente = DefinirValidationSaisie([&](bool notifierParents) {
        parents = notifierParents;
        if (appels++ == 0)
            Infos.TabVornelle[0].TabFrais.append(Frais(QStringLiteral("Train"), 250));
    });
    PreparerEdition();
    // The previous handler is put back before the checks, because this one captures the test's
    // locals by reference.
    DefinirValidationSaisie(precedente);
    EXPECT_GE(appels, 1);
    EXPECT_TRUE(parents);
    // The appended 2,50 is counted (1,00 + 2,50 = 3,50), so the handler ran before the notes were
    // read.
    EXPECT_EQ(InfosTc.TotalFrais[0], E(350));
    EXPECT_EQ(Cumul(QStringLiteral("Train"))->TotalCumul[0], E(250));
}

TEST_F(Edition, TotauxDUnAutreMoisDuJeu)
{
    Infos.TabVornelle = {Mois(0, QStringLiteral("2011"), {Frais(QStringLiteral("Taxi"), 100)}, 30),
                         Mois(8, QStringLiteral("2011"), {Frais(QStringLiteral("Taxi"), 900, {.cb = true})}, 200)};
    Infos.NoteEnCours = 0;
    PreparerEdition();
    // After month 0 is prepared, recomputes the month slot and the cumulative rows for month 8;
    // the year slots still cover all of 2011.
    CalculerTotauxMois(8);
    CalculerCumulsDepenses(8);
    EXPECT_EQ(InfosTc.TotalFrais[0], E(900));
    // Month 8: 9,00 spent, all on the card, and 2,00 advanced, so -2,00; the year is 10,00 - 9,00
    // - (0,30 + 2,00).
    EXPECT_EQ(InfosTc.SoldeDu[0], E(900 - 900 - 200));
    EXPECT_EQ(InfosTc.SoldeDu[1], E(1000 - 900 - 230));
    EXPECT_EQ(Cumul(QStringLiteral("Taxi"))->TotalCumul[0], E(900));
    // The lookups ignore letter case and read month 0 even though month 8 is the one computed.
    EXPECT_EQ(CumulDepenseMois(QStringLiteral("taxi"), 0, false), E(100));
    EXPECT_EQ(CumulDepenseAnnee(QStringLiteral("TAXI"), false), E(1000));
    EXPECT_EQ(CumulDepenseAnnee(QString(), true), Currency());
}

TEST_F(Edition, ArgumentsHorsLimites)
{
    // There is one note only, so NoteEnCours must be 0; months must lie between 0 and 11.
    Infos.TabVornelle = {Mois(0, QStringLiteral("2011"), {})};
    Infos.NoteEnCours = 1;
    EXPECT_THROW(PreparerEdition(), EErreurIntervalle);
    Infos.NoteEnCours = -1;
    EXPECT_THROW(PreparerEdition(), EErreurIntervalle);
    EXPECT_THROW(CalculerTotauxMois(12), EErreurIntervalle);
    EXPECT_THROW(CalculerCumulsDepenses(-1), EErreurIntervalle);
    EXPECT_THROW(CumulDepenseMois(QString(), 12, true), EErreurIntervalle);
    EXPECT_THROW(AjouterTotauxMois({}, 2), EErreurIntervalle);
}

TEST_F(Edition, AjoutEtDefinitionDeCumuls)
{
    // Each add appends to the empty TabCumul left by SetUp and returns the new row's index.
    EXPECT_EQ(AjouterCumulDepense(0, QStringLiteral("G"), E(1), E(2)), 0);
    EXPECT_EQ(AjouterCumulDepense(1, QStringLiteral("D"), E(3), E(4)), 1);
    // Overwrites the month and year totals of the given row in place.
    DefinirCumulDepense(InfosTc.TabCumul[0], E(5), E(6));
    EXPECT_EQ(InfosTc.TabCumul[0].TotalCumul[0], E(5));
    EXPECT_EQ(InfosTc.TabCumul[0].TotalCumul[1], E(6));
    EXPECT_EQ(InfosTc.TabCumul[1].Niveau, 1);
}
} // namespace
