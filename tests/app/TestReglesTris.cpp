#include "Def.h"
#include "ReglesTris.h"
#include "Support.h"

#include <QHash>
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

// A row `id` whose fields take the values, in order.
StructEditionFrais LigneAvec(const char* id, std::initializer_list<QString StructEditionFrais::*> champs,
                             std::initializer_list<const char*> valeurs)
{
    StructEditionFrais l = Ligne(QLatin1String(id));
    auto valeur = valeurs.begin();
    for (QString StructEditionFrais::*champ : champs)
        l.*champ = QLatin1String(*valeur++);
    return l;
}

// Rows whose field `champ` takes each value in turn; each row is identified by its value.
ArrayStructEditionFrais Lignes(QString StructEditionFrais::*champ, const QStringList& valeurs)
{
    ArrayStructEditionFrais lignes;
    for (const QString& valeur : valeurs) {
        StructEditionFrais l = Ligne(valeur);
        l.*champ = valeur;
        lignes.append(l);
    }
    return lignes;
}

QString U(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

struct CasTriSimple
{
    const char* nom;
    void (*trier)(ArrayStructEditionFrais&);
    QString StructEditionFrais::*champ;
    QStringList valeurs;
    QStringList attendu;
};

TEST(ReglesTris, ClesSimplesPlieesOuNon)
{
    const QString ete = U(u"Été");
    const QString eAigu = U(u"é");
    const QString eD = U(u"ÉD");
    const CasTriSimple cas[] = {
        // Été and ete both fold to ETE: next to each other, before Fabre.
        {"Client",
         TrierEditionParClient,
         &StructEditionFrais::Compte,
         {QStringLiteral("Fabre"), ete, QStringLiteral("abel"), QStringLiteral("ete")},
         {QStringLiteral("abel"), ete, QStringLiteral("ete"), QStringLiteral("Fabre")}},
        // Not folded: code unit order, a small letter after every capital.
        {"Analytique",
         TrierEditionParAnalytique,
         &StructEditionFrais::Analytique,
         {QStringLiteral("b"), QStringLiteral("C"), eAigu, QStringLiteral("A")},
         {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("b"), eAigu}},
        // Folded, the same values order as A, B, C, E.
        {"Depense",
         TrierEditionParDepense,
         &StructEditionFrais::Depense,
         {QStringLiteral("b"), QStringLiteral("C"), eAigu, QStringLiteral("A")},
         {QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("C"), eAigu}},
        // jd and JD fold alike; jd is exchanged first with AB and then with ÉD, which leaves it behind JD.
        {"Salarie",
         TrierEditionParSalarie,
         &StructEditionFrais::Initiales,
         {QStringLiteral("jd"), QStringLiteral("AB"), QStringLiteral("JD"), eD},
         {QStringLiteral("AB"), eD, QStringLiteral("JD"), QStringLiteral("jd")}},
        // Equal keys: x is exchanged with the smaller "a", which sends it behind X (not stable).
        {"Client",
         TrierEditionParClient,
         &StructEditionFrais::Compte,
         {QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("a")},
         {QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("x")}},
        // Already ordered rows with equal keys stay as they are.
        {"Depense",
         TrierEditionParDepense,
         &StructEditionFrais::Depense,
         {QStringLiteral("e"), QStringLiteral("E"), eAigu},
         {QStringLiteral("e"), QStringLiteral("E"), eAigu}},
    };
    for (const CasTriSimple& c : cas) {
        ArrayStructEditionFrais lignes = Lignes(c.champ, c.valeurs);
        c.trier(lignes);
        EXPECT_EQ(Ordre(lignes), c.attendu) << c.nom;
    }
}

TEST(ReglesTris, DeplacementsParDateTexteJourDabord)
{
    auto deplacement = [](const char* id, const char* date, const char* compte, const char* libelle) {
        return LigneAvec(id, {&StructEditionFrais::Date, &StructEditionFrais::Compte, &StructEditionFrais::Libelle},
                         {date, compte, libelle});
    };
    ArrayStructEditionFrais lignes = {
        deplacement("d15", "15/01/2011", "A", "x"),      deplacement("d02b", "02/02/2011", "B", "x"),
        deplacement("d02a", "02/02/2011", "A", "y"),     deplacement("d02aa", "02/02/2011", "A", "x"),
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
        return LigneAvec(id,
                         {&StructEditionFrais::Initiales, &StructEditionFrais::NoCompte, &StructEditionFrais::Depense},
                         {initiales, compte, depense});
    };
    ArrayStructEditionFrais lignes = {
        ecriture("jd63", "JD", "63", "Taxi"),    ecriture("ab625", "AB", "625100", "Taxi"),
        ecriture("jd401", "JD", "401", "Train"), ecriture("jd625", "JD", "625100", "Taxi"),
        ecriture("ab401", "AB", "401", "Avion"), ecriture("jd625b", "JD", "625100", "Bus"),
    };
    TrierEditionParEcriture(lignes);
    EXPECT_EQ(Ordre(lignes), (QStringList{QStringLiteral("ab401"), QStringLiteral("ab625"), QStringLiteral("jd401"),
                                          QStringLiteral("jd625b"), QStringLiteral("jd625"), QStringLiteral("jd63")}));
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

// The exchange sort written plainly on whole rows, against which the sorts are checked on many
// rows with many equal keys.
template <class Cle>
void TrierParEchangeDirect(ArrayStructEditionFrais& lignes, std::function<Cle(const StructEditionFrais&)> cle)
{
    for (qsizetype i = 0; i + 1 < lignes.size(); ++i)
        for (qsizetype j = i + 1; j < lignes.size(); ++j)
            if (cle(lignes[j]) < cle(lignes[i]))
                std::swap(lignes[i], lignes[j]);
}

TEST(ReglesTris, MemeOrdreQueLEchangeDirect)
{
    // Each value with its folded form: accents of the French letters removed, then a-z and the
    // codes 224 to 255 less 32 (ç gives Ç, ÷ gives ×).
    const QHash<QString, QString> pliees = {
        {QStringLiteral("a"), QStringLiteral("A")},
        {QStringLiteral("A"), QStringLiteral("A")},
        {U(u"à"), QStringLiteral("A")},
        {U(u"é"), QStringLiteral("E")},
        {QStringLiteral("E"), QStringLiteral("E")},
        {QStringLiteral("b"), QStringLiteral("B")},
        {QString(), QString()},
        {U(u"ç"), U(u"Ç")},
        {U(u"÷"), U(u"×")},
        {U(u"×"), U(u"×")},
    };
    QStringList valeurs = pliees.keys();
    valeurs.sort(); // the same rows at every run
    auto plier = [&pliees](const QString& v) { return pliees.value(v); };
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
    using Paire = std::tuple<QString, QString>;
    // The grouping's key of the workbook: only a to z in capitals.
    auto sansCasse = [](QString v) {
        for (QChar& c : v)
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - 32);
        return v;
    };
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
         [&plier](ArrayStructEditionFrais& l) {
             TrierParEchangeDirect<QString>(l, [&plier](const StructEditionFrais& e) { return plier(e.Initiales); });
         }},
        {"Client", TrierEditionParClient,
         [&plier](ArrayStructEditionFrais& l) {
             TrierParEchangeDirect<QString>(l, [&plier](const StructEditionFrais& e) { return plier(e.Compte); });
         }},
        {"Depense", TrierEditionParDepense,
         [&plier](ArrayStructEditionFrais& l) {
             TrierParEchangeDirect<QString>(l, [&plier](const StructEditionFrais& e) { return plier(e.Depense); });
         }},
        {"ClientGroupes", TrierEditionParClientGroupes,
         [&](ArrayStructEditionFrais& l) {
             TrierParEchangeDirect<Paire>(
                 l, [&](const StructEditionFrais& e) { return Paire(plier(e.Compte), sansCasse(e.Compte)); });
         }},
        {"DepenseGroupes", TrierEditionParDepenseGroupes,
         [&](ArrayStructEditionFrais& l) {
             TrierParEchangeDirect<Paire>(
                 l, [&](const StructEditionFrais& e) { return Paire(plier(e.Depense), sansCasse(e.Depense)); });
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

// The default account is that of the settings the edition was built with. Infos holds another file's:
// in a consolidation window, those the home page kept from a file opened and closed before.
class TotauxTVA : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Infos = StructInfos();
        InfosTc = StructInfosTc();
        Infos.Depenses.NoCompteTVADef = QStringLiteral("445999");
        InfosTc.Depenses.NoCompteTVADef = QStringLiteral("445660");
    }
    void TearDown() override
    {
        Infos = StructInfos();
        InfosTc = StructInfosTc();
    }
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
    InfosTc.Depenses.NoCompteTVADef.clear();
    ArrayStructTotalTVA totaux;
    AjouterTotalTVA(totaux, QString(), Currency::DepuisUnites(3));
    AjouterTotalTVA(totaux, QString(), Currency::DepuisUnites(4));
    ASSERT_EQ(totaux.size(), 1);
    EXPECT_TRUE(totaux[0].NoCompteTVA.isEmpty());
    EXPECT_EQ(totaux[0].TotalTVA, Currency::DepuisUnites(7));
}
} // namespace
