#include "RapportAnalyse.h"

#include "AideRapports.h"
#include "DonneesDefaut.h"
#include "Edition.h"
#include "EditionPdf.h"
#include "Graphiques.h"
#include "LecteurPdf.h"
#include "Messages.h"
#include "Support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
StructSaisieFrais Frais(const QString& depense, qint64 ttc, bool refacture = false)
{
    StructSaisieFrais f;
    f.Date = QStringLiteral("03/01/2011");
    f.Compte = QStringLiteral("Durand");
    f.Depense = depense;
    f.TTC = Centimes(ttc);
    f.Refacturation = refacture;
    return f;
}

StructSaisieFrais FraisKm(Integer km, qint64 ttc)
{
    StructSaisieFrais f = Frais(QStringLiteral("IK"), ttc);
    f.DepenseIK = true;
    f.NbKm = km;
    return f;
}

StructVornelle Mois(SmallInt mois, const ArrayStructSaisieFrais& lignes, const QString& annee = QStringLiteral("2011"))
{
    StructVornelle m;
    m.MoisSaisie = mois;
    m.AnneeSaisie = annee;
    m.TabFrais = lignes;
    m.VerrouSaisie = true;
    return m;
}

// The year of the tests: January with a zero line, March with a refund and more re-invoiced than
// spent, December, a month of another year; nothing in February; "Divers" never used.
QList<StructVornelle> AnneeEssai()
{
    return {
        Mois(0, {Frais(QStringLiteral("Taxi"), 2500, true), Frais(QStringLiteral("Restaurant"), 4550),
                 FraisKm(208, 8420), Frais(QStringLiteral("Parking"), 0)}),
        Mois(2, {Frais(QString::fromUtf16(u"Hôtel"), 12000, true), Frais(QStringLiteral("Restaurant"), -2000),
                 Frais(QStringLiteral("Taxi"), 0)}),
        Mois(11, {Frais(QStringLiteral("Restaurant"), 3000)}),
        Mois(5, {Frais(QStringLiteral("Taxi"), 99900)}, QStringLiteral("2010")),
    };
}

class TestRapportAnalyse : public ::testing::Test
{
protected:
    QTemporaryDir Dossier;
    QString Fichier = Dossier.filePath(QStringLiteral("AB-2011-03.pdf"));
    TReponsesDialogues Reponses;

    // The open file with these months, its current month March 2011; InfosTc prepared as the
    // command does.
    static void Preparer(const QList<StructVornelle>& mois, const StructParamDepenses& depenses = DepensesEssai())
    {
        RazInfos();
        Infos.Salarie.Initiales = QStringLiteral("AB");
        Infos.Depenses = depenses;
        Infos.TabVornelle = mois;
        Infos.NoteEnCours = 1;
        PreparerEdition();
    }

    void Generer()
    {
        ASSERT_TRUE(GenererRapportPDF(Fichier));
        EXPECT_TRUE(Reponses.Messages().isEmpty());
    }
};

// The expense settings of the tests with `ajoutees` more categories "Catégorie NN" at the end.
StructParamDepenses DepensesAvecCategories(int ajoutees)
{
    StructParamDepenses d = DepensesEssai();
    for (int i = 1; i <= ajoutees; ++i) {
        StructParamDepense p;
        p.Niveau = 0;
        p.Libelle = QString::fromUtf16(u"Catégorie %1").arg(i, 2, 10, QLatin1Char('0'));
        d.TabListe.append(p);
    }
    return d;
}

TEST_F(TestRapportAnalyse, TableauDeLAnneeEtSecteurs)
{
    Preparer(AnneeEssai());
    Generer();
    EnregistrerPages(Fichier, QStringLiteral("analyse"));
    const QList<TPagePdf> pages = LirePagesPdf(Fichier);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].Paysage());
    EXPECT_NEAR(pages[0].LargeurPixels(), 1123, 1);
    EXPECT_NEAR(pages[0].HauteurPixels(), 794, 1);

    // One row per level-0 row (mileage first, every category even unused), months as columns; zero
    // amounts left out, the refund printed; the share re-invoiced of each month and of the year.
    const QStringList lignes = LireLignesPdf(Fichier, 1);
    const QStringList tableau = {
        QString::fromUtf16(u"Analyse des dépenses sur l'année 2011"),
        QString::fromUtf16(u"Dépenses Janvier Février Mars Avril Mai Juin Juillet Août Septembre Octobre Novembre "
                           u"Décembre Cumul"),
        QString::fromUtf16(u"IK 84,20 € 84,20 €"),
        QString::fromUtf16(u"Transport 25,00 € 25,00 €"),
        QString::fromUtf16(u"Hébergement 120,00 € 120,00 €"),
        QString::fromUtf16(u"Restauration 45,50 € -20,00 € 30,00 € 55,50 €"),
        QStringLiteral("Divers"),
        QString::fromUtf16(u"Total 154,70 € 100,00 € 30,00 € 284,70 €"),
        QString::fromUtf16(u"Refacturé 16,16% 120,00% 50,93%"),
    };
    ASSERT_GT(lignes.size(), tableau.size());
    EXPECT_EQ(EnTexte(lignes.mid(0, tableau.size())), EnTexte(tableau));
    EXPECT_EQ(lignes.last(), QStringLiteral("Page 1"));
    const QString texte = LireTextePdf(Fichier, 1, false);
    for (const char* part : {"30 %", "9 %", "42 %", "19 %", "Dépenses cumulées"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(part))) << part;

    // Columns: "Dépenses" 100 wide from 25, the months and "Cumul" 75 wide at a step of 74.
    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    const auto mot = [&](const QString& t) { return ChercherMotsPdf(mots, t, 1).value(0); };
    EXPECT_NEAR((mot(QStringLiteral("Janvier")).Gauche + mot(QStringLiteral("Janvier")).Droite) / 2, 124 + 36.5, 1.5);
    // Amounts at the bottom right of their cell: March's refund ends 3 pixels inside its column.
    qsizetype remboursement = 0;
    while (remboursement < mots.size() && mots[remboursement].Texte != QLatin1String("-20,00"))
        ++remboursement;
    EXPECT_EQ(mots.value(remboursement + 1).Texte, QString::fromUtf16(u"€"));
    EXPECT_NEAR(mots.value(remboursement + 1).Droite, 124 + 2 * 74 + 75 - 3, 1.5);
    const TMotPdf cumul = mot(QStringLiteral("Cumul"));
    EXPECT_NEAR((cumul.Gauche + cumul.Droite) / 2, 124 + 12 * 74 + 36.5, 1.5);

    // Fills: sky-blue header, light grey year column, silver "Total" row, white month cells.
    const QImage page = RendrePagePdf(Fichier, 1);
    const int yEntete = int(cumul.Haut) + 2;
    const int yIK = int(mot(QStringLiteral("IK")).Haut) + 2;
    const int yTotal = int(mot(QStringLiteral("Total")).Haut) + 2;
    EXPECT_EQ(page.pixelColor(30, yEntete), CouleursRapport[3]);
    EXPECT_EQ(page.pixelColor(1020, yIK), CouleursRapport[4]);
    EXPECT_EQ(page.pixelColor(130, yIK), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(500, yTotal), CouleursRapport[5]);
    EXPECT_EQ(page.pixelColor(1086, yEntete), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(1087, yEntete), QColor(Qt::white));

    // The pie, 350 across, centred under the table, its slices the year's sums of the rows.
    EXPECT_EQ(NombreImagesPdf(Fichier), 0);
    const int hautRefacture = int(mot(QString::fromUtf16(u"Refacturé")).Haut) - 2;
    const QRect graphique(0, hautRefacture + 18, 1123, 794 - 25 - hautRefacture - 18);
    TVueGraphiques vue;
    InitialiserGraphiques(vue);
    const struct
    {
        const char* Libelle;
        double Somme;
    } parts[] = {{"IK", 84.20}, {"Transport", 25.00}, {"Hébergement", 120.00}, {"Restauration", 55.50}};
    int total = 0;
    int gauche = 1123, droite = 0;
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        const QColor couleur = vue.Panneau(0).CouleurSecteur(int(i));
        total += CompterCouleur(page, graphique, couleur);
        for (int x = 0; x < 1123; ++x)
            if (CompterCouleur(page, QRect(x, graphique.top(), 1, graphique.height()), couleur) > 0) {
                gauche = qMin(gauche, x);
                droite = qMax(droite, x);
            }
    }
    EXPECT_NEAR(droite - gauche + 1, 350, 3);
    EXPECT_NEAR((gauche + droite) / 2.0, 1123 / 2.0, 2);
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        SCOPED_TRACE(parts[i].Libelle);
        const int n = CompterCouleur(page, graphique, vue.Panneau(0).CouleurSecteur(int(i)));
        EXPECT_NEAR(double(n) / total, parts[i].Somme / 284.70, 0.01);
    }

    // The cumulative list is left as computed for December.
    const ArrayStructTcCumulDepense laisse = InfosTc.TabCumul;
    CalculerCumulsDepenses(11);
    EXPECT_EQ(laisse, InfosTc.TabCumul);
}

TEST_F(TestRapportAnalyse, SecteursDesSommesPositivesSeulement)
{
    // Restauration ends the year below zero, Transport at zero: neither makes a slice.
    QList<StructVornelle> annee = AnneeEssai();
    annee[2].TabFrais = {Frais(QStringLiteral("Restaurant"), -10000), Frais(QStringLiteral("Taxi"), -2500)};
    Preparer(annee);
    Generer();
    const QString texte = LireTextePdf(Fichier, 1, false);
    EXPECT_EQ(texte.count(QStringLiteral("Restauration")), 1);
    EXPECT_EQ(texte.count(QStringLiteral("Transport")), 1);
    EXPECT_TRUE(
        LireLignesPdf(Fichier, 1).contains(QString::fromUtf16(u"Restauration 45,50 € -20,00 € -100,00 € -74,50 €")));
    EXPECT_TRUE(LireLignesPdf(Fichier, 1).contains(QString::fromUtf16(u"Transport 25,00 € -25,00 €")));
    // The two slices left: IK and Hébergement, 84,20 against 120,00.
    TVueGraphiques vue;
    InitialiserGraphiques(vue);
    const QImage page = RendrePagePdf(Fichier, 1);
    const QRect graphique(0, 250, 1123, 500);
    const int ik = CompterCouleur(page, graphique, vue.Panneau(0).CouleurSecteur(0));
    const int hebergement = CompterCouleur(page, graphique, vue.Panneau(0).CouleurSecteur(1));
    ASSERT_GT(hebergement, 0);
    EXPECT_NEAR(double(ik) / hebergement, 84.20 / 120.00, 0.03);
    EXPECT_EQ(CompterCouleur(page, graphique, vue.Panneau(0).CouleurSecteur(2)), 0);
}

TEST_F(TestRapportAnalyse, RienAuDelaDuBasDeLaPage)
{
    const auto pageDe = [](const QList<TMotPdf>& mots, const QString& texte) {
        const QList<TMotPdf> trouves = ChercherMotsPdf(mots, texte);
        return trouves.size() == 1 ? trouves[0].Page : -1;
    };
    // 20 categories: the table fits on the first page, the pie below it would not and takes the
    // top of the next one. 50: the table goes on over the next page under its header, then the pie.
    const struct
    {
        int Categories;
        int PagesTableau;
    } cas[] = {{20, 1}, {50, 2}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Categories);
        Preparer(AnneeEssai(), DepensesAvecCategories(c.Categories));
        Generer();
        EnregistrerPages(Fichier, QStringLiteral("analyse-%1-categories").arg(c.Categories));
        const QList<TPagePdf> pages = LirePagesPdf(Fichier);
        ASSERT_EQ(pages.size(), c.PagesTableau + 1);
        const QList<TMotPdf> mots = LireMotsPdf(Fichier);
        for (int p = 1; p <= pages.size(); ++p) {
            EXPECT_EQ(ChercherMotsPdf(mots, QStringLiteral("Janvier"), p).size(), p <= c.PagesTableau ? 1 : 0);
            const QList<TMotPdf> pied = ChercherMotsPdf(mots, QString::number(p), p);
            ASSERT_FALSE(pied.isEmpty());
            EXPECT_NEAR(pied.last().Haut, 794 - 25, 3);
        }
        EXPECT_EQ(ChercherMotsPdf(mots, QString::fromUtf16(u"Catégorie")).size(), c.Categories);
        EXPECT_EQ(pageDe(mots, QString::fromUtf16(u"Refacturé")), c.PagesTableau);
        const QList<TMotPdf> titre = ChercherMotsPdf(mots, QStringLiteral("cumulées"));
        ASSERT_EQ(titre.size(), 1);
        EXPECT_EQ(titre[0].Page, c.PagesTableau + 1);
        // Nothing but the footer below the margin.
        for (const TMotPdf& m : mots) {
            if (m.Haut < 794 - 30) {
                EXPECT_LE(m.Bas, 794 - 25 + 1) << m.Texte.toStdString() << " page " << m.Page;
            }
        }
        // The pie at the top of its page: the first pixels of a slice just under the margin.
        const QImage page = RendrePagePdf(Fichier, c.PagesTableau + 1);
        TVueGraphiques vue;
        InitialiserGraphiques(vue);
        int haut = -1;
        for (int y = 0; y < 794 && haut < 0; ++y)
            if (CompterCouleur(page, QRect(0, y, 1123, 1), vue.Panneau(0).CouleurSecteur(0)) +
                    CompterCouleur(page, QRect(0, y, 1123, 1), vue.Panneau(0).CouleurSecteur(2)) >
                0)
                haut = y;
        EXPECT_GE(haut, 25);
        EXPECT_LT(haut, 25 + 60);
    }
}

TEST_F(TestRapportAnalyse, LibelleLongSurPlusieursLignes)
{
    StructParamDepenses depenses = DepensesEssai();
    depenses.TabListe[6].Libelle = QString::fromUtf16(u"Frais de représentation et de réception des clients");
    QList<StructVornelle> annee = AnneeEssai();
    StructSaisieFrais divers = Frais(depenses.TabListe[6].Libelle, 1234);
    annee[0].TabFrais.append(divers);
    Preparer(annee, depenses);
    Generer();
    EnregistrerPages(Fichier, QStringLiteral("analyse-libelle-long"));
    // Every word of the label is there, inside its cell, above the "Total" row.
    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    const TMotPdf total = ChercherMotsPdf(mots, QStringLiteral("Total"), 1).value(0);
    double bas = 0;
    for (const QString& w : depenses.TabListe[6].Libelle.split(QLatin1Char(' '))) {
        const auto trouve = std::find_if(mots.begin(), mots.end(), [&](const TMotPdf& m) {
            return m.Texte == w && m.Gauche >= 25 && m.Droite <= 25 + 100 && m.Haut > 90;
        });
        ASSERT_NE(trouve, mots.end()) << w.toStdString();
        bas = qMax(bas, trouve->Bas);
    }
    EXPECT_LT(bas, total.Haut - 2);
    // The row's amounts stand at its bottom, level with the label's last line.
    const TMotPdf montant = ChercherMotsPdf(mots, QStringLiteral("12,34"), 1).value(0);
    EXPECT_NEAR(montant.Bas, bas, 2);
}
} // namespace
