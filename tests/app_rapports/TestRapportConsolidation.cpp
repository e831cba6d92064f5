#include "RapportConsolidation.h"

#include "AideRapports.h"
#include "Edition.h"
#include "EditionPdf.h"
#include "Graphiques.h"
#include "LecteurPdf.h"
#include "Messages.h"
#include "Support.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
StructSaisieFrais Ligne(const QString& compte, const QString& depense, qint64 ttc, bool refacture = false,
                        Integer km = 0)
{
    StructSaisieFrais f;
    f.Date = QStringLiteral("10/03/2011");
    f.Compte = compte;
    f.Depense = depense;
    f.TTC = Centimes(ttc);
    f.Refacturation = refacture;
    f.NbKm = km;
    f.DepenseIK = km > 0;
    return f;
}

// One consolidated file: its employee and its lines by month index.
struct TFichierSalarie
{
    QString Initiales;
    QString Nom;
    QList<QPair<int, StructSaisieFrais>> Lignes;
};

// InfosTc as the consolidation of these files fills it for `mois` 2011.
void Consolider(const QList<TFichierSalarie>& fichiers, int mois = 2,
                const StructParamDepenses& depenses = DepensesEssai())
{
    InfosTc = StructInfosTc();
    InfosTc.MoisEnCours = SmallInt(mois);
    InfosTc.AnneeEnCours = QStringLiteral("2011");
    for (const TFichierSalarie& f : fichiers) {
        TableMoisAnnee table;
        for (const auto& [m, ligne] : f.Lignes)
            table[std::size_t(m)].TabFrais.append(ligne);
        RemplirEditionFrais(f.Initiales, table);
        InfosTc.TabSalarie.append(StructEditionSalarie{f.Initiales, f.Nom});
    }
    InfosTc.Depenses = depenses;
    CalculerCumulsDepenses(mois);
    CalculerTotauxMois(mois);
}

// Four files of March 2011: two employees share the initials AM (one writes them "am") and are not
// next to each other in the list; "durand" is "Durand" written otherwise; rows without client, of
// zero amount (with a distance), a refund.
QList<TFichierSalarie> FichiersEssai()
{
    return {
        {QStringLiteral("AM"),
         QStringLiteral("Anne Martin"),
         {{0, Ligne(QStringLiteral("Durand"), QStringLiteral("Taxi"), 10000, true)},
          {2, Ligne(QStringLiteral("Durand"), QStringLiteral("Taxi"), 20000)},
          {2, Ligne(QString::fromUtf16(u"Lefèvre"), QStringLiteral("IK"), 2025, false, 50)},
          {2, Ligne(QStringLiteral("Durand"), QStringLiteral("IK"), 0, false, 999)}}},
        {QStringLiteral("BP"),
         QStringLiteral("Bruno Petit"),
         {{2, Ligne(QStringLiteral("durand"), QStringLiteral("Restaurant"), 5000)},
          {2, Ligne(QStringLiteral("Garnier"), QString::fromUtf16(u"Hôtel"), 8000, true)},
          {2, Ligne(QString(), QStringLiteral("Restaurant"), 1500)}}},
        {QStringLiteral("am"),
         QStringLiteral("Alain Morel"),
         {{2, Ligne(QString::fromUtf16(u"Lefèvre"), QStringLiteral("Restaurant"), 4000)},
          {1, Ligne(QStringLiteral("Bonnet"), QString::fromUtf16(u"Hôtel"), 30000, false, 120)}}},
        {QStringLiteral("CR"),
         QStringLiteral("Claire Roux"),
         {{2, Ligne(QStringLiteral("Durand"), QStringLiteral("Restaurant"), -1000)}}},
    };
}

// The words of the page level with `mot` (same line) between x = de and x = a, as one text.
QString Rangee(const QList<TMotPdf>& mots, const TMotPdf& mot, double de = 0, double a = 794)
{
    QList<TMotPdf> rangee;
    const double milieu = (mot.Haut + mot.Bas) / 2;
    for (const TMotPdf& m : mots)
        if (m.Page == mot.Page && std::abs((m.Haut + m.Bas) / 2 - milieu) < 4 && m.Gauche >= de && m.Droite <= a)
            rangee << m;
    std::stable_sort(rangee.begin(), rangee.end(),
                     [](const TMotPdf& x, const TMotPdf& y) { return x.Gauche < y.Gauche; });
    QStringList textes;
    for (const TMotPdf& m : rangee)
        textes << m.Texte;
    return textes.join(QLatin1Char(' '));
}

// The first word `texte` of the document at or below y = depuis on page `page` (any page when 0).
TMotPdf Premier(const QList<TMotPdf>& mots, const QString& texte, int page = 0, double depuis = 0)
{
    for (const TMotPdf& m : mots)
        if (m.Texte == texte && (page == 0 || m.Page == page) && m.Haut >= depuis)
            return m;
    ADD_FAILURE() << texte.toStdString() << " not found";
    return TMotPdf();
}

// One employee per client: `nombre` files "Enn", each with one line of March for client "Client nn"
// of `montant` - 10 x nn (the first client the largest).
QList<TFichierSalarie> FichiersParClient(int nombre, qint64 montant = 100000)
{
    QList<TFichierSalarie> fichiers;
    for (int i = 1; i <= nombre; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        fichiers.append({QStringLiteral("E") + n,
                         QStringLiteral("Employé ") + n,
                         {{2, Ligne(QStringLiteral("Client ") + n, QStringLiteral("Taxi"), montant - 1000 * i)}}});
    }
    return fichiers;
}

class TestRapportConsolidation : public ::testing::Test
{
protected:
    QTemporaryDir Dossier;
    QString Fichier = Dossier.filePath(QStringLiteral("Consolidation-2011-03.pdf"));
    TReponsesDialogues Reponses;

    void Generer()
    {
        ASSERT_TRUE(GenererRapportConsolidationPDF(Fichier));
        EXPECT_TRUE(Reponses.Messages().isEmpty());
    }

    // Nothing but the footers below the bottom margin, and each page's footer in its place.
    void VerifierBasDesPages()
    {
        const QList<TPagePdf> pages = LirePagesPdf(Fichier);
        const QList<TMotPdf> mots = LireMotsPdf(Fichier);
        for (int p = 1; p <= pages.size(); ++p) {
            EXPECT_FALSE(pages[p - 1].Paysage());
            EXPECT_NEAR(pages[p - 1].HauteurPixels(), 1123, 1);
            EXPECT_EQ(Rangee(mots, Premier(mots, QStringLiteral("Page"), p, 1123 - 30)),
                      QStringLiteral("Page %1").arg(p));
        }
        for (const TMotPdf& m : mots) {
            if (m.Haut < 1123 - 30) {
                EXPECT_LE(m.Bas, 1123 - 25 + 1) << m.Texte.toStdString() << " page " << m.Page;
            }
        }
    }
};

TEST_F(TestRapportConsolidation, TroisSectionsDuMois)
{
    Consolider(FichiersEssai());
    Generer();
    EnregistrerPages(Fichier, QStringLiteral("consolidation"));
    ASSERT_EQ(LirePagesPdf(Fichier).size(), 1);
    VerifierBasDesPages();
    EXPECT_EQ(NombreImagesPdf(Fichier), 0);
    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    EXPECT_EQ(Rangee(mots, Premier(mots, QStringLiteral("Analyse"))),
              QStringLiteral("Analyse des Vornelles de Mars 2011"));

    // Section 1: the cumulative list of the month, whole units; the pie right of it.
    const TMotPdf section1 = Premier(mots, QStringLiteral("1"));
    EXPECT_EQ(Rangee(mots, section1, 0, 300), QString::fromUtf16(u"1 - Analyse des dépenses"));
    const QStringList depenses = {
        QStringLiteral("IK 20 € 320 €"),
        QStringLiteral("Transport 200 € 300 €"),
        // The 300 € mileage line labelled "Hôtel" counts in the mileage row only.
        QString::fromUtf16(u"Hébergement 80 € 80 €"),
        QStringLiteral("Restauration 95 € 95 €"),
        QStringLiteral("Divers"),
        QStringLiteral("Total 395 € 795 €"),
    };
    double y = section1.Bas;
    for (const QString& attendue : depenses) {
        const TMotPdf debut = Premier(mots, attendue.section(QLatin1Char(' '), 0, 0), 1, y);
        EXPECT_EQ(Rangee(mots, debut, 0, 300), attendue);
        y = debut.Bas;
    }
    EXPECT_NEAR(Premier(mots, QString::fromUtf16(u"Dépenses"), 1, section1.Haut - 5).Haut, section1.Haut + 2, 30);

    // Section 2: one row for both "AM" and "am", named after both; the refund not printed; the
    // distances of the zero line counted nowhere, also not in the total.
    const TMotPdf section2 = Premier(mots, QString::fromUtf16(u"salarié"));
    EXPECT_EQ(Rangee(mots, section2), QString::fromUtf16(u"2 - Analyse par salarié"));
    EXPECT_EQ(Rangee(mots, Premier(mots, QStringLiteral("Anne"))), QStringLiteral("Anne Martin / Alain"));
    EXPECT_EQ(Rangee(mots, Premier(mots, QStringLiteral("Morel"))),
              QString::fromUtf16(u"Morel (AM) 50 260 € 170 660 €"));
    EXPECT_EQ(Rangee(mots, Premier(mots, QStringLiteral("Bruno"))),
              QString::fromUtf16(u"Bruno Petit (BP) 145 € 145 €"));
    EXPECT_EQ(Rangee(mots, Premier(mots, QStringLiteral("Claire"))), QStringLiteral("Claire Roux (CR)"));
    EXPECT_EQ(Rangee(mots, Premier(mots, QStringLiteral("Total"), 1, section2.Bas), 0, 530),
              QString::fromUtf16(u"Total 50 395 € 170 795 €"));
    // One slice per initials in each pie, labelled with them; nothing for a month amount below zero.
    EXPECT_EQ(ChercherMotsPdf(mots, QStringLiteral("AM")).size(), 2);
    EXPECT_EQ(ChercherMotsPdf(mots, QStringLiteral("BP")).size(), 2);
    EXPECT_TRUE(ChercherMotsPdf(mots, QStringLiteral("CR")).isEmpty());
    EXPECT_TRUE(ChercherMotsPdf(mots, QStringLiteral("am")).isEmpty());
    const TMotPdf pieMois = Premier(mots, QStringLiteral("Vornelle"), 1, section2.Bas + 100);
    EXPECT_EQ(Rangee(mots, pieMois, 0, 400), QStringLiteral("Vornelle Mars"));
    EXPECT_EQ(Rangee(mots, pieMois, 400, 794), QString::fromUtf16(u"Vornelle cumulées"));

    // Section 3: "durand" is Durand, rows without client make no row, the shares of each.
    const TMotPdf section3 = Premier(mots, QStringLiteral("importants"));
    EXPECT_EQ(Rangee(mots, section3), QStringLiteral("3 - Analyse pour les 20 clients les plus importants"));
    const QStringList clients = {
        QString::fromUtf16(u"Durand 240 € 340 € 100 € 29%"),          QString::fromUtf16(u"Bonnet 300 €"),
        QString::fromUtf16(u"Garnier 80 € 80 € 100% 80 € 80 € 100%"), QString::fromUtf16(u"Lefèvre 60 € 60 €"),
        QString::fromUtf16(u"Total 395 € 80 € 20% 795 € 180 € 23%"),
    };
    y = section3.Bas;
    for (const QString& attendue : clients) {
        const TMotPdf debut = Premier(mots, attendue.section(QLatin1Char(' '), 0, 0), 1, y);
        EXPECT_EQ(Rangee(mots, debut), attendue);
        y = debut.Bas;
    }
    EXPECT_TRUE(ChercherMotsPdf(mots, QStringLiteral("durand")).isEmpty());
    // The bars, largest first from the top, then the chart's title below them.
    double yBarre = y;
    for (const char* client : {"Durand", "Bonnet", "Garnier", "Lefèvre"}) {
        const TMotPdf barre = Premier(mots, QString::fromUtf8(client), 1, yBarre + 1);
        EXPECT_LT(barre.Droite, 25 + 200) << client;
        yBarre = barre.Bas;
    }
    EXPECT_GT(Premier(mots, QStringLiteral("Frais"), 1, y).Haut, yBarre);
    EXPECT_EQ(Rangee(mots, Premier(mots, QStringLiteral("Frais"), 1, y)),
              QStringLiteral("Frais des 20 clients les plus importants en 2011"));

    // Fills: headers sky blue, sub-headers light grey, "Total" rows silver.
    const QImage page = RendrePagePdf(Fichier, 1);
    const TMotPdf salaries = Premier(mots, QString::fromUtf16(u"Salariés"));
    EXPECT_EQ(page.pixelColor(30, int(salaries.Haut) - 4), CouleursRapport[3]);
    const TMotPdf nbKm = Premier(mots, QStringLiteral("Nb"));
    EXPECT_EQ(page.pixelColor(int(nbKm.Gauche) - 4, int(nbKm.Bas)), CouleursRapport[4]);
    const TMotPdf total = Premier(mots, QStringLiteral("Total"), 1, section3.Bas);
    EXPECT_EQ(page.pixelColor(30, int(total.Haut) + 2), CouleursRapport[5]);
    EXPECT_EQ(page.pixelColor(700, int(total.Haut) + 2), CouleursRapport[5]);

    // The rows of every month are left sorted by initials.
    for (const ArrayStructEditionFrais& lignes : InfosTc.TabVornelle)
        for (qsizetype i = 1; i < lignes.size(); ++i)
            EXPECT_LE(lignes[i - 1].Initiales.toUpper(), lignes[i].Initiales.toUpper());
}

TEST_F(TestRapportConsolidation, SectionDeuxSousLaSectionUne)
{
    // Five level-0 rows: the section is as high as its pie; twenty: as its table; seventy-five: its
    // table goes on over the next page under its header, and section 2 follows it there.
    for (int ajoutees : {0, 15, 70}) {
        SCOPED_TRACE(ajoutees);
        StructParamDepenses depenses = DepensesEssai();
        for (int i = 1; i <= ajoutees; ++i) {
            StructParamDepense p;
            p.Libelle = QString::fromUtf16(u"Catégorie %1").arg(i);
            depenses.TabListe.append(p);
        }
        Consolider(FichiersEssai(), 2, depenses);
        Generer();
        VerifierBasDesPages();
        const QList<TMotPdf> mots = LireMotsPdf(Fichier);
        const TMotPdf section1 = Premier(mots, QStringLiteral("1"));
        const TMotPdf total = Premier(mots, QStringLiteral("Total"));
        const TMotPdf section2 = Premier(mots, QString::fromUtf16(u"salarié"));
        EXPECT_EQ(section2.Page, total.Page);
        const double basSection =
            total.Page == section1.Page ? qMax(section1.Haut + 175, total.Haut + 16) : total.Haut + 16;
        EXPECT_NEAR(section2.Haut, basSection + 30, 3);
        EXPECT_GT(section2.Haut, total.Bas + 20);
        if (ajoutees == 70) {
            ASSERT_EQ(total.Page, 2);
            EXPECT_EQ(Rangee(mots, Premier(mots, QString::fromUtf16(u"Dépenses"), 2), 0, 300),
                      QString::fromUtf16(u"Dépenses Mars Cumul"));
            EXPECT_EQ(ChercherMotsPdf(mots, QString::fromUtf16(u"Catégorie")).size(), 70);
        }
    }
}

TEST_F(TestRapportConsolidation, PartsRefactureesArrondiesUneFois)
{
    // Each client's share, month and year alike: 13,4968 % is 13%, not 14% (rounded once); two
    // thirds 67%; re-invoiced with no amount left 0%; more re-invoiced than spent 200%.
    const QList<TFichierSalarie> fichiers = {
        {QStringLiteral("AB"),
         QStringLiteral("Anne Bernard"),
         {{2, Ligne(QStringLiteral("Treize"), QStringLiteral("Taxi"), 134968, true)},
          {2, Ligne(QStringLiteral("Treize"), QStringLiteral("Taxi"), 865032)},
          {2, Ligne(QStringLiteral("Tiers"), QStringLiteral("Taxi"), 20000, true)},
          {2, Ligne(QStringLiteral("Tiers"), QStringLiteral("Taxi"), 10000)},
          {2, Ligne(QStringLiteral("Double"), QStringLiteral("Taxi"), 10000, true)},
          {2, Ligne(QStringLiteral("Double"), QStringLiteral("Taxi"), -5000)},
          {2, Ligne(QStringLiteral("Nul"), QStringLiteral("Taxi"), 10000, true)},
          {2, Ligne(QStringLiteral("Nul"), QStringLiteral("Taxi"), -10000)}}},
    };
    Consolider(fichiers);
    Generer();
    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    const double section3 = Premier(mots, QStringLiteral("importants")).Bas;
    const struct
    {
        const char* Client;
        const char* Rangee;
    } cas[] = {
        {"Treize", "Treize 10 000 € 1 350 € 13% 10 000 € 1 350 € 13%"},
        {"Tiers", "Tiers 300 € 200 € 67% 300 € 200 € 67%"},
        {"Double", "Double 50 € 100 € 200% 50 € 100 € 200%"},
        {"Nul", "Nul 100 € 0% 100 € 0%"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Rangee(mots, Premier(mots, QString::fromUtf8(c.Client), 1, section3)), QString::fromUtf8(c.Rangee));
    }
}

TEST_F(TestRapportConsolidation, VingtClientsPuisLesAutres)
{
    // 20 clients: one row and one bar each. 21: the 21st client's amounts make "Autres clients".
    for (int nombre : {20, 21}) {
        SCOPED_TRACE(nombre);
        Consolider(FichiersParClient(nombre));
        Generer();
        VerifierBasDesPages();
        const QList<TMotPdf> mots = LireMotsPdf(Fichier);
        const QList<TMotPdf> autres = ChercherMotsPdf(mots, QStringLiteral("Autres"));
        // Each client named twice: its row and its bar.
        EXPECT_EQ(ChercherMotsPdf(mots, QStringLiteral("Client")).size(), 40);
        if (nombre == 20) {
            EXPECT_TRUE(autres.isEmpty());
            continue;
        }
        ASSERT_EQ(autres.size(), 2);
        EXPECT_EQ(Rangee(mots, autres[0]), QString::fromUtf16(u"Autres clients 790 € 790 €"));
        // Its bar after the twentieth client's, at the bottom of the chart.
        const QList<TMotPdf> clients = ChercherMotsPdf(mots, QStringLiteral("Client"), autres[1].Page);
        ASSERT_FALSE(clients.isEmpty());
        EXPECT_GT(autres[1].Haut, clients.last().Bas);
        EXPECT_EQ(Rangee(mots, clients.last(), 0, 250), QStringLiteral("Client 20"));
        // The total counts every client, the 21st included.
        EXPECT_EQ(Rangee(mots, Premier(mots, QStringLiteral("Total"), autres[0].Page, autres[0].Bas)),
                  QString::fromUtf16(u"Total 18 690 € 18 690 €"));
    }
}

TEST_F(TestRapportConsolidation, ListesLonguesSurPlusieursPages)
{
    // 60 employees, and 20 clients whose names take three lines each: both tables go on over further
    // pages; the clients' header is repeated there, the employees' not.
    QList<TFichierSalarie> fichiers = FichiersParClient(60);
    for (int i = 0; i < 20; ++i)
        fichiers[i].Lignes[0].second.Compte =
            QStringLiteral("Client %1 ").arg(i + 1, 2, 10, QLatin1Char('0')) +
            QString::fromUtf16(u"compagnie générale des travaux publics et des études du Sud-Ouest");
    Consolider(fichiers);
    Generer();
    EnregistrerPages(Fichier, QStringLiteral("consolidation-longue"));
    VerifierBasDesPages();
    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    EXPECT_EQ(ChercherMotsPdf(mots, QString::fromUtf16(u"Salariés")).size(), 1);
    const TMotPdf premier = Premier(mots, QStringLiteral("(E01)"));
    const TMotPdf dernier = Premier(mots, QStringLiteral("(E60)"));
    EXPECT_GT(dernier.Page, premier.Page);
    // Every client page starts its rows under the header.
    const QList<TMotPdf> entetes = ChercherMotsPdf(mots, QStringLiteral("Clients"));
    ASSERT_GE(entetes.size(), 2);
    // The bars' axis texts are cut short: the names' last words are in the table only.
    QSet<int> pagesClients;
    for (const TMotPdf& m : ChercherMotsPdf(mots, QStringLiteral("Sud-Ouest")))
        pagesClients.insert(m.Page);
    EXPECT_GE(pagesClients.size(), 2);
    for (int page : pagesClients) {
        const auto entete =
            std::find_if(entetes.begin(), entetes.end(), [&](const TMotPdf& m) { return m.Page == page; });
        ASSERT_NE(entete, entetes.end()) << "page " << page;
        for (const TMotPdf& m : ChercherMotsPdf(mots, QStringLiteral("Sud-Ouest"), page))
            EXPECT_GT(m.Haut, entete->Bas) << "page " << page;
    }
    // Every word of every client name is there: no row is cut at a page's foot.
    EXPECT_EQ(ChercherMotsPdf(mots, QStringLiteral("Sud-Ouest")).size(), 20);
}

TEST_F(TestRapportConsolidation, MoisSansDepenseNiClient)
{
    // Lines of January only, none with a client: March's cells are empty, its pie has no slice, and
    // without a client there is no bar chart.
    Consolider({{QStringLiteral("AM"),
                 QStringLiteral("Anne Martin"),
                 {{0, Ligne(QString(), QStringLiteral("Taxi"), 5000)},
                  {0, Ligne(QString(), QStringLiteral("IK"), 2000, false, 40)},
                  {0, Ligne(QString(), QStringLiteral("Restaurant"), -1250)}}}});
    Generer();
    VerifierBasDesPages();
    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    EXPECT_EQ(Rangee(mots, Premier(mots, QStringLiteral("Martin"))), QString::fromUtf16(u"Anne Martin (AM) 40 58 €"));
    // Section 1 prints amounts below zero; sections 2 and 3 only amounts above it.
    EXPECT_EQ(Rangee(mots, Premier(mots, QStringLiteral("Restauration")), 0, 300),
              QString::fromUtf16(u"Restauration -13 €"));
    EXPECT_EQ(ChercherMotsPdf(mots, QStringLiteral("AM")).size(), 1); // the year's pie only
    EXPECT_TRUE(ChercherMotsPdf(mots, QStringLiteral("Frais")).isEmpty());
    const TMotPdf section3 = Premier(mots, QStringLiteral("importants"));
    EXPECT_EQ(Rangee(mots, Premier(mots, QStringLiteral("Total"), section3.Page, section3.Bas)),
              QString::fromUtf16(u"Total 58 €"));
}

TEST_F(TestRapportConsolidation, ClientsDansLOrdreDesSalariesTries)
{
    // Two clients of equal year amounts keep the order in which the rows, sorted by employee, meet
    // them: ZZ's client comes first in the list of files, AA's first once sorted.
    Consolider({{QStringLiteral("ZZ"),
                 QStringLiteral("Zoé Zola"),
                 {{2, Ligne(QStringLiteral("Zeta"), QStringLiteral("Taxi"), 10000)}}},
                {QStringLiteral("AA"),
                 QStringLiteral("Alice Aubert"),
                 {{2, Ligne(QStringLiteral("Alpha"), QStringLiteral("Taxi"), 10000)}}}});
    Generer();
    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    const TMotPdf section3 = Premier(mots, QStringLiteral("importants"));
    const TMotPdf alpha = Premier(mots, QStringLiteral("Alpha"), 1, section3.Bas);
    const TMotPdf zeta = Premier(mots, QStringLiteral("Zeta"), 1, section3.Bas);
    EXPECT_LT(alpha.Haut, zeta.Haut);
    // The employees stay in the order of the files.
    EXPECT_LT(Premier(mots, QStringLiteral("Zola")).Haut, Premier(mots, QStringLiteral("Aubert")).Haut);
    EXPECT_EQ(InfosTc.TabVornelle[2].value(0).Initiales, QStringLiteral("AA"));
}
TEST_F(TestRapportConsolidation, FichierIlluSansLigneVide)
{
    // The first file of the list could not be read: its employee entry has neither initials nor name,
    // and stands for no one. Section 2 starts with the first employee, as without it.
    double ecart[2] = {};
    for (const bool illu : {false, true}) {
        SCOPED_TRACE(illu);
        QList<TFichierSalarie> fichiers = FichiersEssai();
        if (illu)
            fichiers.prepend({QString(), QString(), {}});
        Consolider(fichiers);
        Generer();
        const QList<TMotPdf> mots = LireMotsPdf(Fichier);
        const TMotPdf salaries = Premier(mots, QString::fromUtf16(u"Salariés"));
        ecart[illu] = Premier(mots, QStringLiteral("Anne"), salaries.Page, salaries.Bas).Haut - salaries.Haut;
        EXPECT_EQ(Rangee(mots, Premier(mots, QStringLiteral("Total"), salaries.Page, salaries.Bas), 0, 530),
                  QString::fromUtf16(u"Total 50 395 € 170 795 €"));
    }
    EXPECT_NEAR(ecart[1], ecart[0], 1);
}

} // namespace
