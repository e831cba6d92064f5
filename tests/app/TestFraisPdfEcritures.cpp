#include "EditionEcritures.h"

#include "EditionPdf.h"
#include "LecteurPdf.h"
#include "Messages.h"
#include "Support.h"
#include "TestExportDonnees.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace
{
// `nombre` expenses of one employee, each its own group, all with 1,00 of VAT on the default account.
ArrayStructEditionFrais GroupesNumerotes(int nombre)
{
    ArrayStructEditionFrais lignes;
    for (int i = 1; i <= nombre; ++i)
        lignes.append(LigneEdition(QStringLiteral("AB"), QStringLiteral("03/01/2011"),
                                   QStringLiteral("Frais%1").arg(i, 2, 10, QLatin1Char('0')),
                                   QStringLiteral("6%1").arg(i, 5, 10, QLatin1Char('0')), 1100, 100, QString(), false,
                                   0, QString()));
    return lignes;
}

class TestFraisPdfEcritures : public ::testing::Test
{
protected:
    QTemporaryDir Dossier;
    QString Fichier = Dossier.filePath(QStringLiteral("VRN-Conso-2011-01.pdf"));
    TReponsesDialogues Reponses;

    void SetUp() override { PreparerEditionVide(); }

    void Generer(const ArrayStructEditionFrais& lignes)
    {
        InfosTc.TabVornelle[0] = lignes;
        ASSERT_TRUE(GenererEcrituresPDF(Fichier));
        EXPECT_TRUE(Reponses.Messages().isEmpty());
    }
};

TEST_F(TestFraisPdfEcritures, UneLigneParDepenseEtParSalarie)
{
    Generer(LignesMoisEssai());
    const QList<TPagePdf> pages = LirePagesPdf(Fichier);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages[0].Paysage());
    EXPECT_NEAR(pages[0].LargeurPixels(), 794, 1);
    EXPECT_NEAR(pages[0].HauteurPixels(), 1123, 1);
    // Unlike the text file, the two analytic codes of the restaurant make one line.
    const QStringList attendues = {
        QString::fromUtf16(u"Ecriture Comptable : VRN - 01/2011 Débit Crédit"),
        QString::fromUtf16(u"606140 AB - Carburant -16,72 €"),
        QString::fromUtf16(u"625100 AB - IK 96,26 €"),
        QString::fromUtf16(u"625600 AB - Hôtel 100,33 €"),
        QString::fromUtf16(u"625700 AB - Restaurant 63,12 €"),
        QString::fromUtf16(u"625710 AB - Repas; \"affaires\" 16,73 €"),
        QString::fromUtf16(u"445660 AB - TVA Déductible 10,77 €"),
        QString::fromUtf16(u"445661 AB - TVA Déductible 19,67 €"),
        QString::fromUtf16(u"467100 AB - Créditeurs - Réglé CB Prof 120,00 €"),
        QString::fromUtf16(u"425100 AB - Créditeurs - A régler 170,16 €"),
        QStringLiteral("Page 1"),
    };
    EXPECT_EQ(EnTexte(LireLignesPdf(Fichier, 1)), EnTexte(attendues));

    // Credit labels end where the label column ends, less the four blanks of their text; amounts
    // end on the right of their column.
    TCanevasPdf mesure(Dossier.filePath(QStringLiteral("mesure.pdf")));
    InitialiserPolice(mesure);
    const int blancs = mesure.LargeurTexte(QStringLiteral("    "));
    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    const TMotPdf prof = ChercherMotsPdf(mots, QStringLiteral("Prof")).value(0);
    const TMotPdf regler = ChercherMotsPdf(mots, QString::fromUtf16(u"régler")).value(0);
    EXPECT_NEAR(prof.Droite, 25 + 362 - blancs, 1.5);
    EXPECT_NEAR(regler.Droite, 25 + 362 - blancs, 1.5);
    EXPECT_NEAR(ChercherMotsPdf(mots, QStringLiteral("AB")).value(0).Gauche, 25 + 66, 1.5);
    const QList<TMotPdf> euros = ChercherMotsPdf(mots, QString::fromUtf16(u"€"));
    ASSERT_EQ(euros.size(), 9);
    EXPECT_NEAR(euros.first().Droite, 25 + 427, 1.5);
    EXPECT_NEAR(euros.last().Droite, 25 + 491, 1.5);
    // Lines 17 apart from 25 + 19, each text centred in its band of 18.
    const TMotPdf premier = ChercherMotsPdf(mots, QStringLiteral("606140")).value(0);
    const TMotPdf dernier = ChercherMotsPdf(mots, QStringLiteral("425100")).value(0);
    EXPECT_NEAR(dernier.Haut - premier.Haut, 8 * 17, 0.5);
    EXPECT_NEAR((premier.Haut + premier.Bas) / 2, 44 + 9, 2);
}

TEST_F(TestFraisPdfEcritures, SalariesDUneConsolidation)
{
    Generer(LignesConsolidationEssai());
    const QStringList attendues = {
        QString::fromUtf16(u"Ecriture Comptable : VRN - 01/2011 Débit Crédit"),
        QString::fromUtf16(u"624100 - Taxi 4,18 €"),
        QString::fromUtf16(u"445660 - TVA Déductible 0,82 €"),
        QString::fromUtf16(u"425100 - Créditeurs - A régler 5,00 €"),
        QString::fromUtf16(u"624100 AB - Taxi 8,36 €"),
        QString::fromUtf16(u"445660 AB - TVA Déductible 1,64 €"),
        QString::fromUtf16(u"467100 AB - Créditeurs - Réglé CB Prof 10,00 €"),
        QString::fromUtf16(u"624100 CD - Taxi 20,90 €"),
        QString::fromUtf16(u"445660 CD - TVA Déductible 4,10 €"),
        QString::fromUtf16(u"425100 CD - Créditeurs - A régler 25,00 €"),
        QStringLiteral("Page 1"),
    };
    EXPECT_EQ(EnTexte(LireLignesPdf(Fichier, 1)), EnTexte(attendues));
}

TEST_F(TestFraisPdfEcritures, SoixanteEtUneLignesParPage)
{
    // From 25 + 19 with a step of 17, a line fits while it ends above 1123 - 25: 61 lines a page.
    // 59 groups, the VAT line and the creditor line: one page.
    Generer(GroupesNumerotes(59));
    ASSERT_EQ(LirePagesPdf(Fichier).size(), 1);
    QStringList page = LireLignesPdf(Fichier, 1);
    ASSERT_EQ(page.size(), 1 + 61 + 1);
    EXPECT_EQ(page[60], QString::fromUtf16(u"445660 AB - TVA Déductible 59,00 €"));
    EXPECT_EQ(page[61], QString::fromUtf16(u"425100 AB - Créditeurs - A régler 649,00 €"));

    // One more group: the break falls inside the closing lines of the employee.
    Generer(GroupesNumerotes(60));
    const QList<TPagePdf> pages = LirePagesPdf(Fichier);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_FALSE(pages[1].Paysage());
    page = LireLignesPdf(Fichier, 1);
    ASSERT_EQ(page.size(), 1 + 61 + 1);
    EXPECT_EQ(page[60], QString::fromUtf16(u"600060 AB - Frais60 10,00 €"));
    EXPECT_EQ(page[61], QString::fromUtf16(u"445660 AB - TVA Déductible 60,00 €"));
    EXPECT_EQ(page[62], QStringLiteral("Page 1"));
    EXPECT_EQ(EnTexte(LireLignesPdf(Fichier, 2)),
              EnTexte({QString::fromUtf16(u"Ecriture Comptable : VRN - 01/2011 Débit Crédit"),
                       QString::fromUtf16(u"425100 AB - Créditeurs - A régler 660,00 €"), QStringLiteral("Page 2")}));

    // The frames of the first page are closed at the end of its last line, in the default black pen;
    // the second page's start under its heading and end after its one line.
    const QImage page1 = RendrePagePdf(Fichier, 1);
    const int bas = 44 + 61 * 17;
    EXPECT_EQ(QColor(page1.pixel(25 + 30, bas - 1)), QColor(Qt::black));
    EXPECT_EQ(QColor(page1.pixel(25 + 30, bas + 1)), QColor(Qt::white));
    EXPECT_EQ(QColor(page1.pixel(25 + 64, bas - 5)), QColor(Qt::black));
    const QImage page2 = RendrePagePdf(Fichier, 2);
    EXPECT_EQ(QColor(page2.pixel(25 + 30, 25 + 1)), CouleurEntete);
    EXPECT_EQ(QColor(page2.pixel(25 + 30, 44 + 17 - 1)), QColor(Qt::black));
    EXPECT_EQ(QColor(page2.pixel(25 + 30, 44 + 17 + 1)), QColor(Qt::white));
}

TEST_F(TestFraisPdfEcritures, MoisSansMontant)
{
    Generer({LigneEdition(QStringLiteral("AB"), QStringLiteral("03/01/2011"), QStringLiteral("Taxi"),
                          QStringLiteral("624100"), 0, 120, QString(), false, 0, QString())});
    EXPECT_EQ(
        EnTexte(LireLignesPdf(Fichier, 1)),
        EnTexte({QString::fromUtf16(u"Ecriture Comptable : VRN - 01/2011 Débit Crédit"), QStringLiteral("Page 1")}));
    // The frames have no height: nothing is drawn under the heading.
    const QImage image = RendrePagePdf(Fichier, 1);
    for (int y = 25 + 20; y < 25 + 40; ++y)
        for (int x = 25; x < 25 + 493; ++x)
            ASSERT_EQ(QColor(image.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
}

TEST_F(TestFraisPdfEcritures, EchecSansFichierProduitNiRemplace)
{
    InfosTc.TabVornelle[0] = LignesMoisEssai();
    const QString absent = Dossier.filePath(QStringLiteral("absent/conso.pdf"));
    EXPECT_FALSE(GenererEcrituresPDF(absent));
    ASSERT_EQ(Reponses.Messages().size(), 1);
    EXPECT_EQ(Reponses.Messages()[0].Texte,
              MessageErreurPdf + QString::fromUtf16(u"\r\rLe fichier \"%1\" n'a pas pu être enregistré : fichier ou "
                                                    u"dossier introuvable.")
                                     .arg(absent));
    EXPECT_FALSE(QFile::exists(absent));

    QFile ancien(Fichier);
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
    ancien.write("ancien");
    ancien.close();
    // A disk that fills up after 2 048 bytes: the old file stays.
    Reponses.Vider();
    {
        TLimiteTailleFichier disque(2048);
        EXPECT_FALSE(GenererEcrituresPDF(Fichier));
    }
    ASSERT_EQ(Reponses.Messages().size(), 1);
    EXPECT_TRUE(Reponses.Messages()[0].Texte.endsWith(QStringLiteral(" : le fichier est trop grand.")));
    // Drawing that fails: the report's warning alone.
    InfosTc.MoisEnCours = -1;
    Reponses.Vider();
    EXPECT_FALSE(GenererEcrituresPDF(Fichier));
    ASSERT_EQ(Reponses.Messages().size(), 1);
    EXPECT_EQ(Reponses.Messages()[0].Texte, MessageErreurPdf);
    ASSERT_TRUE(ancien.open(QIODevice::ReadOnly));
    EXPECT_EQ(ancien.readAll(), QByteArray("ancien"));
    EXPECT_EQ(QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("VRN-Conso-2011-01.pdf")});
}
} // namespace
