#include "Consolidation.h"

#include "Def.h"
#include "DonneesDefaut.h"
#include "Edition.h"
#include "ExportEcritures.h"
#include "Fichier.h"
#include "ReglesVerrous.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
QString U(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

struct TMois
{
    SmallInt Mois;
    bool Verrou;
};

class ConsolidationEditionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        RazInfos();
    }
    void TearDown() override { RazInfos(); }

    /// An expense file of one employee with one line of `euros` in each month of 2011 given.
    QString Ecrire(const QString& nom, const QString& initiales, const QString& salarie, const QList<TMois>& mois,
                   int euros, const QString& libelleIK = QStringLiteral("IK"))
    {
        const StructInfos sauve = Infos;
        RazInfos();
        Infos.Salarie = {salarie, initiales, QString()};
        Infos.Depenses.LibelleIK = libelleIK;
        for (const TMois& m : mois) {
            StructVornelle& v = Infos.TabVornelle[AjouterMois(m.Mois, QStringLiteral("2011"))];
            v.VerrouSaisie = m.Verrou;
            v.TabFrais[0].Date = QStringLiteral("05/%1/2011").arg(m.Mois + 1, 2, 10, QLatin1Char('0'));
            v.TabFrais[0].Depense = QStringLiteral("Restaurant");
            v.TabFrais[0].TTC = Currency::DepuisUnites(euros);
        }
        TFichierSaisie fichier;
        EXPECT_TRUE(fichier.EnregistrerFichierComplet(dossier.filePath(nom), 0, true));
        Infos = sauve;
        return dossier.filePath(nom);
    }

    QTemporaryDir dossier;
};
} // namespace

// Each file in list order: the locked months of the year of those that open, one employee entry per
// file (a file that cannot be read, or whose months are damaged, keeps the entry of the one before), the
// expense settings of the last file read, and the totals of the month. Infos is not touched.
TEST_F(ConsolidationEditionTest, FichiersLusDansLOrdreDeLaListe)
{
    const QString dupuis = Ecrire(QStringLiteral("dupuis.vrn"), QStringLiteral("DUP"), QStringLiteral("Martin Dupuis"),
                                  {{1, true}, {2, true}}, 10);
    const QString robin = Ecrire(QStringLiteral("robin.vrn"), QStringLiteral("ROB"), QStringLiteral("Louis Robin"),
                                 {{1, true}, {2, false}}, 20);
    const QString abime = Ecrire(QStringLiteral("abime.vrn"), QStringLiteral("ABI"), QStringLiteral("Paul Abime"),
                                 {{2, true}, {14, true}}, 40);
    const QString marchal = Ecrire(QStringLiteral("marchal.vrn"), QStringLiteral("MAR"), QStringLiteral("Anne Marchal"),
                                   {{2, true}}, 80, QStringLiteral("Indemnités"));
    const QString absent = dossier.filePath(QStringLiteral("absent.vrn"));
    Infos.Salarie.Nom = QStringLiteral("Paul Leroy");
    const StructInfos avant = Infos;

    const TResultatConsolidation r =
        ConsoliderEdition({absent, dupuis, robin, abime, marchal}, 2, QStringLiteral("2011"));
    EXPECT_EQ(r.Consolides, 2);
    EXPECT_EQ(r.NonConsolides, QStringList({absent, robin, abime}));
    const QList<StructEditionSalarie> salaries{
        {QString(), QString()},
        {QStringLiteral("DUP"), QStringLiteral("Martin Dupuis")},
        {QStringLiteral("ROB"), QStringLiteral("Louis Robin")},
        {QStringLiteral("ROB"), QStringLiteral("Louis Robin")},
        {QStringLiteral("MAR"), QStringLiteral("Anne Marchal")},
    };
    EXPECT_EQ(InfosTc.TabSalarie, salaries);
    EXPECT_EQ(InfosTc.MoisEnCours, 2);
    EXPECT_EQ(InfosTc.AnneeEnCours, QStringLiteral("2011"));
    EXPECT_EQ(InfosTc.Depenses.LibelleIK, U(u"Indemnités"));
    // March: Dupuis and Marchal; February: Dupuis and Robin, whose March is not locked.
    ASSERT_EQ(InfosTc.TabVornelle[2].size(), 2);
    EXPECT_EQ(InfosTc.TabVornelle[2][0].Initiales, QStringLiteral("DUP"));
    EXPECT_EQ(InfosTc.TabVornelle[2][1].Initiales, QStringLiteral("MAR"));
    ASSERT_EQ(InfosTc.TabVornelle[1].size(), 2);
    EXPECT_EQ(InfosTc.TabVornelle[1][1].Initiales, QStringLiteral("ROB"));
    EXPECT_EQ(InfosTc.TotalFrais[0], Currency::DepuisUnites(90));
    EXPECT_EQ(InfosTc.TotalFrais[1], Currency::DepuisUnites(120));
    EXPECT_TRUE(Infos == avant);

    // A new consolidation starts afresh.
    const TResultatConsolidation seul = ConsoliderEdition({marchal}, 2, QStringLiteral("2011"));
    EXPECT_EQ(seul.Consolides, 1);
    EXPECT_EQ(InfosTc.TabSalarie.size(), 1);
    EXPECT_EQ(InfosTc.TabVornelle[1].size(), 0);
    EXPECT_EQ(InfosTc.TabVornelle[2].size(), 1);
}

namespace
{
/// One line of a file written by EcrireDepenses: its month (0..11), expense and amount in euros, then
/// whether it is a mileage line, its VAT in cents and its own VAT account.
struct TLigneEssai
{
    int Mois;
    QString Depense;
    int Euros;
    bool IK = false;
    int TvaCentimes = 0;
    QString CompteTVA = QString();
};

/// One cumulative row: level, label, month and year sums in euros.
struct TCumulEssai
{
    Integer Niveau;
    QString Libelle;
    int Mois;
    int Annee;
};

StructParamDepense Depense(Integer niveau, const QString& libelle)
{
    StructParamDepense d;
    d.Niveau = niveau;
    d.Libelle = libelle;
    d.NoCompte = QStringLiteral("625100");
    return d;
}

/// Categories and types in one line: "Transport>Restaurant,Taxi;Hébergement>Hôtel"; a type before any
/// category is written without its category (">Divers").
ArrayStructParamDepense ListeDepenses(const QString& texte)
{
    ArrayStructParamDepense liste;
    for (const QString& groupe : texte.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString categorie = groupe.section(QLatin1Char('>'), 0, 0);
        if (!categorie.isEmpty())
            liste.append(Depense(0, categorie));
        for (const QString& type : groupe.section(QLatin1Char('>'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            liste.append(Depense(1, type));
    }
    return liste;
}

/// The list back in the form ListeDepenses reads, with the level of any other entry in brackets.
QString TexteListe(const ArrayStructParamDepense& liste)
{
    QString texte;
    for (const StructParamDepense& d : liste) {
        if (d.Niveau == 0) {
            texte += (texte.isEmpty() ? QString() : QStringLiteral(";")) + d.Libelle + QLatin1Char('>');
            continue;
        }
        if (d.Niveau != 1) {
            texte += QStringLiteral("[%1]").arg(d.Niveau);
            continue;
        }
        if (texte.isEmpty())
            texte = QStringLiteral(">");
        else if (!texte.endsWith(QLatin1Char('>')))
            texte += QLatin1Char(',');
        texte += d.Libelle;
    }
    return texte;
}

QList<TCumulEssai> Cumuls()
{
    QList<TCumulEssai> cumuls;
    for (const StructTcCumulDepense& c : std::as_const(InfosTc.TabCumul))
        cumuls.append({c.Niveau, c.Libelle, int(c.TotalCumul[0].DixMilliemes() / Currency::Echelle),
                       int(c.TotalCumul[1].DixMilliemes() / Currency::Echelle)});
    return cumuls;
}

std::string TexteCumuls(const QList<TCumulEssai>& cumuls)
{
    QStringList lignes;
    for (const TCumulEssai& c : cumuls)
        lignes << QStringLiteral("%1 %2 %3 %4").arg(c.Niveau).arg(c.Libelle).arg(c.Mois).arg(c.Annee);
    return lignes.join(QLatin1Char('\n')).toStdString();
}

/// The sums of the level-0 rows (mileage and categories): every line counted once makes the totals.
std::array<Currency, 2> SommeGroupes()
{
    std::array<Currency, 2> somme{};
    for (const StructTcCumulDepense& c : std::as_const(InfosTc.TabCumul))
        if (c.Niveau == 0)
            for (size_t s = 0; s < 2; ++s)
                somme[s] += c.TotalCumul[s];
    return somme;
}

class ConsolidationDepensesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        RazInfos();
    }
    void TearDown() override { RazInfos(); }

    /// An expense file of 2026 with its own expense list, `verrouilles` the locked months among those
    /// that its lines (and `autres`) name.
    QString EcrireDepenses(const QString& initiales, const ArrayStructParamDepense& liste,
                           const QList<TLigneEssai>& lignes, const QList<int>& verrouilles,
                           const QList<int>& autres = {}, const QString& libelleIK = QString())
    {
        RazInfos();
        Infos.Salarie = {initiales, initiales, QString()};
        Infos.Depenses.LibelleIK = libelleIK.isEmpty() ? QStringLiteral("IK ") + initiales : libelleIK;
        Infos.Depenses.NoCompteTVADef = QStringLiteral("4456") + initiales;
        Infos.Depenses.TabListe = liste;
        const auto mois = [&](int m) -> StructVornelle& {
            for (StructVornelle& v : Infos.TabVornelle)
                if (v.MoisSaisie == m)
                    return v;
            StructVornelle& v = Infos.TabVornelle[AjouterMois(SmallInt(m), QStringLiteral("2026"))];
            v.VerrouSaisie = verrouilles.contains(m);
            v.TabFrais.clear();
            return v;
        };
        for (const int m : autres)
            mois(m);
        for (const TLigneEssai& l : lignes) {
            StructVornelle& v = mois(l.Mois);
            StructSaisieFrais f;
            f.Date = QStringLiteral("10/%1/2026").arg(l.Mois + 1, 2, 10, QLatin1Char('0'));
            f.Depense = l.Depense;
            f.TTC = Currency::DepuisUnites(l.Euros);
            f.DepenseIK = l.IK;
            f.NbKm = l.IK ? 80 : 0;
            f.TVA = Currency::DepuisDixMilliemes(l.TvaCentimes * 100);
            f.NoCompteTVA = l.CompteTVA;
            v.TabFrais.append(f);
            v.CompteurFrais = SmallInt(v.TabFrais.size());
        }
        TFichierSaisie fichier;
        const QString chemin = dossier.filePath(initiales + QStringLiteral(".vrn"));
        EXPECT_TRUE(fichier.EnregistrerFichierComplet(chemin, 0, true));
        RazInfos();
        return chemin;
    }

    /// Marie: March locked, a restaurant and a taxi under her own "Transport".
    QString Marie()
    {
        return EcrireDepenses(QStringLiteral("MARIE"), ListeDepenses(QStringLiteral("Transport>Restaurant,Taxi")),
                              {{2, QStringLiteral("Restaurant"), 100}, {2, QStringLiteral("Taxi"), 50}}, {2});
    }

    QTemporaryDir dossier;
};
} // namespace

// The rows by expense of a consolidation follow the lists of all the files that gave lines, whichever
// file comes last: a file not consolidated, or with its own expense types, no longer hides the others'
// lines. The accounts stay those of the last file read.
TEST_F(ConsolidationDepensesTest, LignesDeChaqueFichierDansUneRangee)
{
    const QString marie = Marie();
    // March open, so not consolidated; no other locked month: no line, so his list adds nothing.
    const QString jo = EcrireDepenses(QStringLiteral("JO"), ListeDepenses(QStringLiteral("Frais>Repas")),
                                      {{2, QStringLiteral("Repas"), 70}}, {});
    // March open too, but February locked: his February counts in the year, under his own types.
    const QString luc =
        EcrireDepenses(QStringLiteral("LUC"), ListeDepenses(QStringLiteral("Frais>Repas;Transport>TAXI,Bus")),
                       {{1, QStringLiteral("Repas"), 20}, {1, QStringLiteral("taxi"), 5}}, {1}, {2});
    const QString paul = EcrireDepenses(QStringLiteral("PAUL"), ListeDepenses(QStringLiteral("Voyages>Train")),
                                        {{2, QStringLiteral("Train"), 30}}, {2});
    // Marie's types written otherwise, and a group of the same name as one of her types.
    const QString ana =
        EcrireDepenses(QStringLiteral("ANA"), ListeDepenses(QStringLiteral("transport>taxi,Avion;Taxi>Bateau")),
                       {{2, QStringLiteral("TAXI"), 7}, {2, QStringLiteral("Bateau"), 3}}, {2});
    const QList<TCumulEssai> marieSeule = {
        {0, QStringLiteral("IK JO"), 0, 0},
        {0, QStringLiteral("Transport"), 150, 150},
        {1, QStringLiteral("Restaurant"), 100, 100},
        {1, QStringLiteral("Taxi"), 50, 50},
    };
    const struct
    {
        const char* Cas;
        QStringList Fichiers;
        QList<TCumulEssai> Rangees;
        int Total;
        int TotalAnnee;
    } cas[] = {
        {"Marie puis Jo", {marie, jo}, marieSeule, 150, 150},
        {"Jo puis Marie",
         {jo, marie},
         {{0, QStringLiteral("IK MARIE"), 0, 0},
          {0, QStringLiteral("Transport"), 150, 150},
          {1, QStringLiteral("Restaurant"), 100, 100},
          {1, QStringLiteral("Taxi"), 50, 50}},
         150,
         150},
        {"Paul puis Marie",
         {paul, marie},
         {{0, QStringLiteral("IK MARIE"), 0, 0},
          {0, QStringLiteral("Voyages"), 30, 30},
          {1, QStringLiteral("Train"), 30, 30},
          {0, QStringLiteral("Transport"), 150, 150},
          {1, QStringLiteral("Restaurant"), 100, 100},
          {1, QStringLiteral("Taxi"), 50, 50}},
         180,
         180},
        // Luc's "TAXI" is Marie's "Taxi": one row; his "Bus" joins her "Transport", his "Frais" follows.
        {"Marie, Luc puis Jo",
         {marie, luc, jo},
         {{0, QStringLiteral("IK JO"), 0, 0},
          {0, QStringLiteral("Transport"), 150, 155},
          {1, QStringLiteral("Restaurant"), 100, 100},
          {1, QStringLiteral("Taxi"), 50, 55},
          {0, QStringLiteral("Frais"), 0, 20},
          {1, QStringLiteral("Repas"), 0, 20}},
         150,
         175},
        // Ana's group "Taxi" is Marie's type: its "Bateau" stands under "Transport", where "Taxi" was met.
        {"Marie puis Ana",
         {marie, ana},
         {{0, QStringLiteral("IK ANA"), 0, 0},
          {0, QStringLiteral("Transport"), 160, 160},
          {1, QStringLiteral("Restaurant"), 100, 100},
          {1, QStringLiteral("Taxi"), 57, 57},
          {1, QStringLiteral("Bateau"), 3, 3}},
         160,
         160},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        ConsoliderEdition(c.Fichiers, 2, QStringLiteral("2026"));
        const QList<TCumulEssai> rangees = Cumuls();
        EXPECT_EQ(TexteCumuls(rangees), TexteCumuls(c.Rangees));
        EXPECT_EQ(InfosTc.TotalFrais[0], Currency::DepuisUnites(c.Total));
        EXPECT_EQ(InfosTc.TotalFrais[1], Currency::DepuisUnites(c.TotalAnnee));
        for (size_t slot = 0; slot < 2; ++slot)
            EXPECT_EQ(SommeGroupes()[slot].DixMilliemes(), InfosTc.TotalFrais[slot].DixMilliemes()) << slot;
        // The last file read gives the accounts, as for the accounting pages and the export.
        const QString dernier = QFileInfo(c.Fichiers.last()).baseName();
        EXPECT_EQ(InfosTc.Depenses.LibelleIK, QStringLiteral("IK ") + dernier);
        EXPECT_EQ(InfosTc.Depenses.NoCompteTVADef, QStringLiteral("4456") + dernier);
    }
}

// Files made from one parameter file share one list: their rows are those that the last file's list
// gives, as they always were, empty categories included.
TEST_F(ConsolidationDepensesTest, ListeCommuneInchangee)
{
    StructParamDepenses communes;
    ChargerDepensesParDefaut(communes);
    const auto ecrire = [&](const QString& initiales, const QList<TLigneEssai>& lignes, const QList<int>& verrous) {
        return EcrireDepenses(initiales, communes.TabListe, lignes, verrous);
    };
    const QStringList fichiers = {
        ecrire(QStringLiteral("MARIE"), {{2, QStringLiteral("Restaurant"), 100}, {2, QStringLiteral("taxi"), 50}}, {2}),
        ecrire(QStringLiteral("PAUL"), {{2, QStringLiteral("Train"), 30}, {1, U(u"Hôtel"), 80}}, {1, 2}),
        ecrire(QStringLiteral("JO"), {{2, QStringLiteral("Avion"), 400}}, {}),
    };
    ConsoliderEdition(fichiers, 2, QStringLiteral("2026"));
    const QList<TCumulEssai> rangees = Cumuls();
    ASSERT_EQ(InfosTc.Depenses.TabListe, communes.TabListe);
    CalculerCumulsDepenses(2);
    EXPECT_EQ(TexteCumuls(rangees), TexteCumuls(Cumuls()));
    EXPECT_EQ(rangees.size(), 1 + 4 + 4); // mileage, the four categories, the four types with lines
    EXPECT_EQ(SommeGroupes(), InfosTc.TotalFrais);
}

namespace
{
/// The accounting entry that the file's own export gives for month `mois`: the file opened alone, the
/// month made current and the edition prepared. Infos is left as it was.
QStringList EcrituresDuFichierSeul(const QString& chemin, int mois, int disposition)
{
    const StructInfos sauve = Infos;
    QStringList lignes;
    {
        TFichierSaisie fichier;
        EXPECT_TRUE(fichier.OuvrirFichierComplet(chemin, false));
        for (qsizetype n = 0; n < Infos.TabVornelle.size(); ++n)
            if (Infos.TabVornelle[n].MoisSaisie == mois)
                Infos.NoteEnCours = Integer(n);
        PreparerEdition();
        lignes = LignesEcrituresComptables(disposition);
    }
    Infos = sauve;
    return lignes;
}
} // namespace

// Expense types without a VAT account of their own: each line takes the default VAT account of its own
// file, so each employee's consolidated entries are those of his file's own export, in any order of the
// files and in every layout, whatever file Infos holds (in the window, one opened and closed before).
TEST_F(ConsolidationDepensesTest, TVASurLeCompteParDefautDeSonFichier)
{
    const ArrayStructParamDepense liste = ListeDepenses(QStringLiteral("Transport>Restaurant,Taxi,Train"));
    const QString marie = EcrireDepenses(QStringLiteral("MARIE"), liste,
                                         {{2, QStringLiteral("Restaurant"), 100, false, 550},
                                          {2, QStringLiteral("Taxi"), 50, false, 200, QStringLiteral("445662")},
                                          {2, QStringLiteral("Train"), 20}},
                                         {2});
    const QString paul =
        EcrireDepenses(QStringLiteral("PAUL"), liste, {{2, QStringLiteral("Train"), 30, false, 358}}, {2});
    Infos.Depenses.NoCompteTVADef = QStringLiteral("445999");
    const StructInfos autre = Infos;
    for (const int disposition : {DispositionGenerique, DispositionCegid, DispositionSage, DispositionCoala}) {
        SCOPED_TRACE(disposition);
        const QStringList seuls =
            EcrituresDuFichierSeul(marie, 2, disposition) + EcrituresDuFichierSeul(paul, 2, disposition);
        ASSERT_FALSE(seuls.isEmpty());
        for (const QStringList& fichiers : {QStringList{marie, paul}, QStringList{paul, marie}}) {
            ConsoliderEdition(fichiers, 2, QStringLiteral("2026"));
            EXPECT_EQ(LignesEcrituresComptables(disposition).join(QLatin1Char('\n')).toStdString(),
                      seuls.join(QLatin1Char('\n')).toStdString());
            EXPECT_TRUE(Infos == autre);
        }
    }
    // The VAT lines of the generic layout: account and amount.
    ConsoliderEdition({paul, marie}, 2, QStringLiteral("2026"));
    QStringList tva;
    for (const QString& ligne : LignesEcrituresComptables(DispositionGenerique))
        if (ligne.section(QLatin1Char(';'), 3, 3).endsWith(QLatin1String(" - TVA")))
            tva << ligne.section(QLatin1Char(';'), 2, 2) + QLatin1Char(' ') + ligne.section(QLatin1Char(';'), 4, 4);
    EXPECT_EQ(tva, QStringList({QStringLiteral("4456MARIE 5,50"), QStringLiteral("445662 2,00"),
                                QStringLiteral("4456PAUL 3,58")}));
}

// Marie's list has an ordinary expense type named as Paul's mileage allowance: Paul's mileage line counts
// in the mileage row only, Marie's allowance in her type's row, so the rows add up to the total in either
// order of the files.
TEST_F(ConsolidationDepensesTest, LigneKilometriqueDansLaSeuleRangeeKilometrique)
{
    const QString fk = U(u"Frais kilométriques");
    const QString marie =
        EcrireDepenses(QStringLiteral("MARIE"), ListeDepenses(QStringLiteral("Transport>Restaurant,Taxi,") + fk),
                       {{2, QStringLiteral("Restaurant"), 30}, {2, fk, 18}}, {2});
    const QString paul = EcrireDepenses(QStringLiteral("PAUL"), ListeDepenses(QStringLiteral("Transport>Taxi")),
                                        {{2, fk, 33, true}}, {2}, {}, fk);
    const struct
    {
        const char* Cas;
        QStringList Fichiers;
        QString LibelleIK;
    } cas[] = {
        {"Marie puis Paul", {marie, paul}, fk},
        {"Paul puis Marie", {paul, marie}, QStringLiteral("IK MARIE")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        ConsoliderEdition(c.Fichiers, 2, QStringLiteral("2026"));
        const QList<TCumulEssai> attendues = {
            {0, c.LibelleIK, 33, 33},
            {0, QStringLiteral("Transport"), 48, 48},
            {1, QStringLiteral("Restaurant"), 30, 30},
            {1, fk, 18, 18},
        };
        EXPECT_EQ(TexteCumuls(Cumuls()), TexteCumuls(attendues));
        EXPECT_EQ(InfosTc.TotalFrais[0], Currency::DepuisUnites(81));
        EXPECT_EQ(SommeGroupes(), InfosTc.TotalFrais);
    }
}

// The merge of the lists, rule by rule.
TEST(FusionnerListesDepenses, ChaqueLibelleUneFoisLaOuIlFutRencontre)
{
    const struct
    {
        const char* Cas;
        QStringList Listes;
        QString Fusion;
    } cas[] = {
        {"une liste", {QStringLiteral("A>a1,a2;B>b1")}, QStringLiteral("A>a1,a2;B>b1")},
        {"la même deux fois", {QStringLiteral("A>a1;B>b1"), QStringLiteral("A>a1;B>b1")}, QStringLiteral("A>a1;B>b1")},
        {"autre casse",
         {QStringLiteral("Transport>Taxi"), QStringLiteral("TRANSPORT>taxi,Bus")},
         QStringLiteral("Transport>Taxi,Bus")},
        {"catégorie revue plus loin",
         {QStringLiteral("A>a1;B>b1"), QStringLiteral("C>c1;A>a2")},
         QStringLiteral("A>a1,a2;B>b1;C>c1")},
        {"type déjà sous une autre catégorie",
         {QStringLiteral("A>x"), QStringLiteral("B>x,b1")},
         QStringLiteral("A>x;B>b1")},
        {"catégorie d'abord type", {QStringLiteral("A>X"), QStringLiteral("X>x1;Y>y1")}, QStringLiteral("A>X,x1;Y>y1")},
        {"type d'abord catégorie", {QStringLiteral("X>x1"), QStringLiteral("A>X,a1")}, QStringLiteral("X>x1;A>a1")},
        {"types sans catégorie",
         {QStringLiteral(">s1;A>a1"), QStringLiteral(">s2;B>s1")},
         QStringLiteral(">s1,s2;A>a1;B>")},
        {"doublon dans une liste", {QStringLiteral("A>a1,A1;A>a2")}, QStringLiteral("A>a1,a2")},
        {"aucune liste", {}, QString()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        QList<ArrayStructParamDepense> listes;
        for (const QString& l : c.Listes)
            listes.append(ListeDepenses(l));
        EXPECT_EQ(TexteListe(FusionnerListesDepenses(listes)), c.Fusion);
    }
    // An entry of another level gives no row: it is left out, and does not take the label.
    ArrayStructParamDepense autre = ListeDepenses(QStringLiteral("A>a1"));
    autre.insert(1, Depense(2, QStringLiteral("a2")));
    EXPECT_EQ(TexteListe(FusionnerListesDepenses({autre, ListeDepenses(QStringLiteral("A>a2"))})),
              QStringLiteral("A>a1,a2"));
    // The entries keep their accounts and rates.
    ArrayStructParamDepense comptes = ListeDepenses(QStringLiteral("A>a1"));
    comptes[1].NoCompte = QStringLiteral("606800");
    comptes[1].TauxTVA = 5.5;
    EXPECT_EQ(FusionnerListesDepenses({comptes, ListeDepenses(QStringLiteral("a>A1"))}), comptes);
}

TEST(TexteConsolidation, CompteEtFichiersLaissesDeCote)
{
    EXPECT_EQ(TexteResultatConsolidation({3, {}}, 3), U(u"3/3 fichier(s) consolidé(s)."));
    EXPECT_EQ(TexteResultatConsolidation({1, {QStringLiteral("/a/b.vrn"), QStringLiteral("/c.vrn")}}, 3),
              U(u"1/3 fichier(s) consolidé(s).\rLes fichiers suivants n'ont pas été consolidés :\r/a/b.vrn\r/c.vrn"));
    EXPECT_EQ(ReferenceConsolidation(2, QStringLiteral("2011")), QStringLiteral("VRN-Conso-2011-03"));
    EXPECT_EQ(ReferenceConsolidation(11, QStringLiteral("2012")), QStringLiteral("VRN-Conso-2012-12"));
}

// A file is listed once whatever path names it; Linux names differ by case, so those are other files.
TEST(FichierDejaListe, MemeFichierParSonCheminCanonique)
{
    QTemporaryDir dossier;
    const QString a = dossier.filePath(QStringLiteral("martin.vrn"));
    const QString majuscules = dossier.filePath(QStringLiteral("MARTIN.vrn"));
    for (const QString& chemin : {a, majuscules}) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("sous")));
    ASSERT_TRUE(QFile::link(a, dossier.filePath(QStringLiteral("lien.vrn"))));
    const QStringList liste{a, dossier.filePath(QStringLiteral("perdu.vrn"))};
    const struct
    {
        QString Chemin;
        bool Liste;
    } cas[] = {
        {a, true},
        {dossier.filePath(QStringLiteral("sous/../martin.vrn")), true},
        {dossier.filePath(QStringLiteral("./martin.vrn")), true},
        {dossier.filePath(QStringLiteral("lien.vrn")), true},
        {majuscules, false},
        {dossier.filePath(QStringLiteral("sous/../perdu.vrn")), true},
        {dossier.filePath(QStringLiteral("Perdu.vrn")), false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FichierDejaListe(liste, c.Chemin), c.Liste) << c.Chemin.toStdString();
}
