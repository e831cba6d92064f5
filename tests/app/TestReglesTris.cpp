#include "Def.h"
#include "ReglesTris.h"
#include "Support.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace
{
// A row identified by its Commentaire, so that the tests can read the order a sort leaves.
StructEditionFrais Ligne(const QString& id)
{
    StructEditionFrais l;
    l.Commentaire = id;
    return l;
}

QStringList Ordre(const ArrayStructEditionFrais& lignes)
{
    QStringList ids;
    for (const StructEditionFrais& l : lignes)
        ids.append(l.Commentaire);
    return ids;
}

ArrayStructEditionFrais LignesParChamp(QString StructEditionFrais::*champ, const QList<QPair<QString, QString>>& valeurs)
{
    ArrayStructEditionFrais lignes;
    for (const auto& [id, valeur] : valeurs) {
        StructEditionFrais l = Ligne(id);
        l.*champ = valeur;
        lignes.append(l);
    }
    return lignes;
}

QString U(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

TEST(ReglesTris, ClientsPliesSansAccentNiCasse)
{
    ArrayStructEditionFrais lignes = LignesParChamp(
        &StructEditionFrais::Compte,
        {{QStringLiteral("fabre"), QStringLiteral("Fabre")}, {QStringLiteral("ete1"), U(u"Été")},
         {QStringLiteral("abel"), QStringLiteral("abel")}, {QStringLiteral("ete2"), QStringLiteral("ete")}});
    TrierEditionParClient(lignes);
    // Été and ete both fold to ETE: next to each other, before Fabre.
    EXPECT_EQ(Ordre(lignes), (QStringList{QStringLiteral("abel"), QStringLiteral("ete1"), QStringLiteral("ete2"),
                                          QStringLiteral("fabre")}));
}

TEST(ReglesTris, CleesNonPlieesEnOrdreDesCodes)
{
    ArrayStructEditionFrais lignes = LignesParChamp(
        &StructEditionFrais::Analytique,
        {{QStringLiteral("b"), QStringLiteral("b")}, {QStringLiteral("C"), QStringLiteral("C")},
         {QStringLiteral("e"), U(u"é")}, {QStringLiteral("A"), QStringLiteral("A")}});
    TrierEditionParAnalytique(lignes);
    EXPECT_EQ(Ordre(lignes), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("b"),
                                          QStringLiteral("e")}));

    // Folded, the same values order as A, B, C, E.
    ArrayStructEditionFrais depenses = LignesParChamp(
        &StructEditionFrais::Depense,
        {{QStringLiteral("b"), QStringLiteral("b")}, {QStringLiteral("C"), QStringLiteral("C")},
         {QStringLiteral("e"), U(u"é")}, {QStringLiteral("A"), QStringLiteral("A")}});
    TrierEditionParDepense(depenses);
    EXPECT_EQ(Ordre(depenses), (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("C"),
                                            QStringLiteral("e")}));
}

TEST(ReglesTris, SalariesPlies)
{
    ArrayStructEditionFrais lignes = LignesParChamp(
        &StructEditionFrais::Initiales,
        {{QStringLiteral("jd"), QStringLiteral("jd")}, {QStringLiteral("AB"), QStringLiteral("AB")},
         {QStringLiteral("JD"), QStringLiteral("JD")}, {QStringLiteral("ed"), U(u"ÉD")}});
    TrierEditionParSalarie(lignes);
    // jd and JD fold alike; jd is exchanged first with AB and then with ÉD, which leaves it behind JD.
    EXPECT_EQ(Ordre(lignes), (QStringList{QStringLiteral("AB"), QStringLiteral("ed"), QStringLiteral("JD"),
                                          QStringLiteral("jd")}));
}

TEST(ReglesTris, DeplacementsParDateTexteJourDabord)
{
    auto deplacement = [](const char* id, const char* date, const char* compte, const char* libelle) {
        StructEditionFrais l = Ligne(QLatin1String(id));
        l.Date = QLatin1String(date);
        l.Compte = QLatin1String(compte);
        l.Libelle = QLatin1String(libelle);
        return l;
    };
    ArrayStructEditionFrais lignes = {
        deplacement("d15", "15/01/2011", "A", "x"),
        deplacement("d02b", "02/02/2011", "B", "x"),
        deplacement("d02a", "02/02/2011", "A", "y"),
        deplacement("d02aa", "02/02/2011", "A", "x"),
        deplacement("d02_2010", "02/02/2010", "Z", "z"),
    };
    TrierEditionParDeplacement(lignes);
    // The date compares as text, day first: 02/02/2011 comes before 15/01/2011, and the year
    // decides only between equal days and months.
    EXPECT_EQ(Ordre(lignes), (QStringList{QStringLiteral("d02_2010"), QStringLiteral("d02aa"), QStringLiteral("d02a"),
                                          QStringLiteral("d02b"), QStringLiteral("d15")}));
}

TEST(ReglesTris, EcrituresGroupeesParSalariePuisCompteTexte)
{
    auto ecriture = [](const char* id, const char* initiales, const char* compte, const char* depense) {
        StructEditionFrais l = Ligne(QLatin1String(id));
        l.Initiales = QLatin1String(initiales);
        l.NoCompte = QLatin1String(compte);
        l.Depense = QLatin1String(depense);
        return l;
    };
    ArrayStructEditionFrais lignes = {
        ecriture("jd63", "JD", "63", "Taxi"),      ecriture("ab625", "AB", "625100", "Taxi"),
        ecriture("jd401", "JD", "401", "Train"),   ecriture("jd625", "JD", "625100", "Taxi"),
        ecriture("ab401", "AB", "401", "Avion"),   ecriture("jd625b", "JD", "625100", "Bus"),
    };
    TrierEditionParEcriture(lignes);
    EXPECT_EQ(Ordre(lignes), (QStringList{QStringLiteral("ab401"), QStringLiteral("ab625"), QStringLiteral("jd401"),
                                          QStringLiteral("jd625b"), QStringLiteral("jd625"), QStringLiteral("jd63")}));
}

TEST(ReglesTris, ClesEgalesDansLOrdreDeLEchange)
{
    // B1 and B2 have equal keys. Row 0 (B1) is exchanged with A, which sends B1 behind B2:
    // the sort is not stable, and the reports expect exactly this order.
    ArrayStructEditionFrais lignes = LignesParChamp(
        &StructEditionFrais::Analytique,
        {{QStringLiteral("B1"), QStringLiteral("B")}, {QStringLiteral("B2"), QStringLiteral("B")},
         {QStringLiteral("A"), QStringLiteral("A")}});
    TrierEditionParAnalytique(lignes);
    EXPECT_EQ(Ordre(lignes), (QStringList{QStringLiteral("A"), QStringLiteral("B2"), QStringLiteral("B1")}));

    // Already ordered rows with equal keys stay as they are.
    ArrayStructEditionFrais egales = LignesParChamp(
        &StructEditionFrais::Compte,
        {{QStringLiteral("1"), QStringLiteral("x")}, {QStringLiteral("2"), QStringLiteral("X")},
         {QStringLiteral("3"), QStringLiteral("x")}});
    TrierEditionParClient(egales);
    EXPECT_EQ(Ordre(egales), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST(ReglesTris, ListesVidesEtUneLigne)
{
    ArrayStructEditionFrais vide;
    TrierEditionParEcriture(vide);
    EXPECT_TRUE(vide.isEmpty());
    ArrayStructEditionFrais une{Ligne(QStringLiteral("seule"))};
    TrierEditionParDeplacement(une);
    EXPECT_EQ(Ordre(une), QStringList{QStringLiteral("seule")});
}

// The exchange sort written plainly on whole rows, against which the six sorts are checked on many
// rows with many equal keys.
template <class Cle>
void TrierParEchangeDirect(ArrayStructEditionFrais& lignes, std::function<Cle(const StructEditionFrais&)> cle)
{
    for (qsizetype i = 0; i + 1 < lignes.size(); ++i)
        for (qsizetype j = i + 1; j < lignes.size(); ++j)
            if (cle(lignes[j]) < cle(lignes[i]))
                std::swap(lignes[i], lignes[j]);
}

QString PlierReference(QString texte)
{
    const QString avec = U(u"ÀÂÄÈÉÊËÎÏÔÖÙÛÜŸàâäèéêëîïôöùûüÿ");
    const QString sans = QStringLiteral("AAAEEEEIIOOUUUYaaaeeeeiioouuuy");
    for (QChar& c : texte) {
        const qsizetype k = avec.indexOf(c);
        if (k >= 0)
            c = sans[k];
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= 224 && u <= 255))
            c = QChar(char16_t(u - 32));
    }
    return texte;
}

TEST(ReglesTris, MemeOrdreQueLEchangeDirect)
{
    const QStringList valeurs = {QStringLiteral("a"), QStringLiteral("A"), U(u"à"), U(u"é"), QStringLiteral("E"),
                                 QStringLiteral("b"), QString(), U(u"ç"), U(u"÷"), U(u"×")};
    QRandomGenerator aleatoire(20111);
    ArrayStructEditionFrais lignes;
    for (int i = 0; i < 300; ++i) {
        StructEditionFrais l = Ligne(QString::number(i));
        auto tirer = [&]() { return valeurs[aleatoire.bounded(int(valeurs.size()))]; };
        l.Initiales = tirer();
        l.Compte = tirer();
        l.Libelle = tirer();
        l.Depense = tirer();
        l.NoCompte = tirer();
        l.Analytique = tirer();
        l.Date = tirer();
        lignes.append(l);
    }

    using Tuple4 = std::tuple<QString, QString, QString, QString>;
    struct Cas
    {
        const char* nom;
        void (*trier)(ArrayStructEditionFrais&);
        std::function<void(ArrayStructEditionFrais&)> reference;
    } const cas[] = {
        {"Ecriture", TrierEditionParEcriture,
         [](ArrayStructEditionFrais& l) {
             TrierParEchangeDirect<Tuple4>(l, [](const StructEditionFrais& e) {
                 return Tuple4(e.Initiales, e.NoCompte, e.Depense, e.Analytique);
             });
         }},
        {"Salarie", TrierEditionParSalarie,
         [](ArrayStructEditionFrais& l) {
             TrierParEchangeDirect<QString>(l, [](const StructEditionFrais& e) { return PlierReference(e.Initiales); });
         }},
        {"Client", TrierEditionParClient,
         [](ArrayStructEditionFrais& l) {
             TrierParEchangeDirect<QString>(l, [](const StructEditionFrais& e) { return PlierReference(e.Compte); });
         }},
        {"Depense", TrierEditionParDepense,
         [](ArrayStructEditionFrais& l) {
             TrierParEchangeDirect<QString>(l, [](const StructEditionFrais& e) { return PlierReference(e.Depense); });
         }},
        {"Analytique", TrierEditionParAnalytique,
         [](ArrayStructEditionFrais& l) {
             TrierParEchangeDirect<QString>(l, [](const StructEditionFrais& e) { return e.Analytique; });
         }},
        {"Deplacement", TrierEditionParDeplacement,
         [](ArrayStructEditionFrais& l) {
             TrierParEchangeDirect<Tuple4>(
                 l, [](const StructEditionFrais& e) { return Tuple4(e.Date, e.Compte, e.Libelle, e.Depense); });
         }},
    };
    for (const Cas& c : cas) {
        ArrayStructEditionFrais triees = lignes;
        ArrayStructEditionFrais attendues = lignes;
        c.trier(triees);
        c.reference(attendues);
        EXPECT_EQ(Ordre(triees), Ordre(attendues)) << c.nom;
    }
}

class TotauxTVA : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Infos = StructInfos();
        Infos.Depenses.NoCompteTVADef = QStringLiteral("445660");
    }
    void TearDown() override { Infos = StructInfos(); }
};

TEST_F(TotauxTVA, CompteVideVersCompteParDefautDansLOrdreDApparition)
{
    ArrayStructTotalTVA totaux;
    AjouterTotalTVA(totaux, QStringLiteral("445660"), Currency::DepuisDixMilliemes(19600));
    AjouterTotalTVA(totaux, QString(), Currency::DepuisDixMilliemes(5500));
    AjouterTotalTVA(totaux, QStringLiteral("445661"), Currency::DepuisDixMilliemes(2100));
    AjouterTotalTVA(totaux, QStringLiteral("445661"), Currency::DepuisDixMilliemes(-100));
    AjouterTotalTVA(totaux, QStringLiteral("445660 "), Currency());
    ASSERT_EQ(totaux.size(), 3);
    EXPECT_EQ(totaux[0].NoCompteTVA, QStringLiteral("445660"));
    EXPECT_EQ(totaux[0].TotalTVA, Currency::DepuisDixMilliemes(25100));
    EXPECT_EQ(totaux[1].NoCompteTVA, QStringLiteral("445661"));
    EXPECT_EQ(totaux[1].TotalTVA, Currency::DepuisDixMilliemes(2000));
    // Accounts match exactly: a trailing blank makes another account.
    EXPECT_EQ(totaux[2].NoCompteTVA, QStringLiteral("445660 "));
    EXPECT_EQ(totaux[2].TotalTVA, Currency());
}

TEST_F(TotauxTVA, CompteParDefautVide)
{
    Infos.Depenses.NoCompteTVADef.clear();
    ArrayStructTotalTVA totaux;
    AjouterTotalTVA(totaux, QString(), Currency::DepuisUnites(3));
    AjouterTotalTVA(totaux, QString(), Currency::DepuisUnites(4));
    ASSERT_EQ(totaux.size(), 1);
    EXPECT_TRUE(totaux[0].NoCompteTVA.isEmpty());
    EXPECT_EQ(totaux[0].TotalTVA, Currency::DepuisUnites(7));
}
} // namespace
