#include "Graphiques.h"

#include "AideRapports.h"
#include "CanevasPdf.h"
#include "Erreurs.h"
#include "LecteurPdf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Pixels of the blue bar series (sky blue darkening to half) and of the green one.
bool EstBleu(const QColor& c)
{
    return c.blue() > c.red() + 30 && c.blue() > c.green() + 10;
}

bool EstVert(const QColor& c)
{
    return c.green() > c.red() + 60 && c.green() > c.blue() + 60;
}

class TestGraphiques : public ::testing::Test
{
protected:
    QTemporaryDir Dossier;
    QString Fichier = Dossier.filePath(QStringLiteral("graphique.pdf"));
    TVueGraphiques Vue;

    void SetUp() override { InitialiserGraphiques(Vue); }

    // One portrait page with the pane drawn into `cible`.
    void Dessiner(int panneau, const QRect& cible)
    {
        TCanevasPdf pdf(Fichier);
        pdf.DebuterDocument();
        pdf.DebuterPage(794, 1123);
        DessinerGraphique(pdf, Vue, panneau, cible);
        pdf.TerminerDocument();
    }
};

TEST(AssombrirCouleur, ChaqueCanalPerdSaPartArrondie)
{
    const struct
    {
        QColor Couleur;
        int Pourcentage;
        QColor Attendue;
    } cas[] = {
        {QColor(166, 202, 240), 50, QColor(83, 101, 120)},
        {QColor(0, 255, 0), 50, QColor(0, 127, 0)}, // 127,5 is rounded up, away from zero
        {QColor(1, 3, 5), 50, QColor(0, 1, 2)},     // halves rounded up: 1, 2 and 3 are taken off
        {QColor(200, 100, 50), 33, QColor(134, 67, 33)},
        {QColor(12, 34, 56), 0, QColor(12, 34, 56)},
        {QColor(12, 34, 56), 100, QColor(0, 0, 0)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Couleur.name().toStdString() + " " + std::to_string(c.Pourcentage));
        EXPECT_EQ(AssombrirCouleur(c.Couleur, c.Pourcentage), c.Attendue);
    }
}

TEST_F(TestGraphiques, InitialiserRemplaceLesPanneaux)
{
    Vue.Panneau(1).AjouterSecteur(10, QStringLiteral("IK"));
    Vue.AjouterPanneau(TPanneauGraphique::Secteurs);
    InitialiserGraphiques(Vue);
    ASSERT_EQ(Vue.NombrePanneaux(), 5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Vue.Panneau(i).Type(), TPanneauGraphique::Secteurs);
        EXPECT_EQ(Vue.Panneau(i).CouleurSecteur(0), CouleursGraphiques[std::size_t(i)]);
        EXPECT_TRUE(Vue.Panneau(i).ValeursSecteurs().isEmpty());
    }
    EXPECT_EQ(Vue.Panneau(4).Type(), TPanneauGraphique::Barres);
    EXPECT_EQ(Vue.Panneau(4).CouleursFinBarres[1], AssombrirCouleur(CouleursRapport[1], 50));
    EXPECT_THROW(Vue.Panneau(5), EErreurIntervalle);
}

TEST_F(TestGraphiques, SecteursEnVecteursAuxPartsDesValeursPositives)
{
    TPanneauGraphique& secteurs = Vue.Panneau(1);
    secteurs.AjouterSecteur(300, QStringLiteral("IK"));
    secteurs.AjouterSecteur(-50, QStringLiteral("Remboursement"));
    secteurs.AjouterSecteur(0, QStringLiteral("Divers"));
    secteurs.AjouterSecteur(100, QStringLiteral("Transport"));
    EXPECT_EQ(secteurs.ValeursSecteurs(), (QList<double>{300, 100}));
    secteurs.Titre = QString::fromUtf16(u"Dépenses cumulées");
    secteurs.TailleSecteurs = 350;
    const QRect cible(100, 100, 600, 425);
    Dessiner(1, cible);

    // Drawn as vectors: the document holds no picture.
    EXPECT_EQ(NombreImagesPdf(Fichier), 0);
    const QString texte = LireTextePdf(Fichier, 1, false);
    for (const char* attendu : {"Dépenses cumulées", "IK", "Transport", "75 %", "25 %"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;
    EXPECT_FALSE(texte.contains(QStringLiteral("Remboursement")));
    EXPECT_FALSE(texte.contains(QStringLiteral("Divers")));
    // The title stands above the pie.
    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    EXPECT_LT(ChercherMotsPdf(mots, QStringLiteral("cumulées")).value(0).Bas, cible.top() + 30);

    // The slices' areas follow the values, in the pane's colour then the palette's next one, and the
    // pie is 350 pixels across.
    const QImage page = RendrePagePdf(Fichier, 1);
    const QColor premiere = secteurs.CouleurSecteur(0);
    const QColor seconde = secteurs.CouleurSecteur(1);
    EXPECT_EQ(premiere, CouleursGraphiques[1]);
    EXPECT_NE(seconde, premiere);
    const int a = CompterCouleur(page, cible, premiere);
    const int b = CompterCouleur(page, cible, seconde);
    ASSERT_GT(b, 0);
    EXPECT_NEAR(double(a) / b, 3.0, 0.15);
    EXPECT_NEAR(a + b, 3.14159 * 175 * 175, 0.03 * 3.14159 * 175 * 175);
}

TEST_F(TestGraphiques, BarresEmpileesDuPremierTexteEnHaut)
{
    TPanneauGraphique& barres = Vue.Panneau(4);
    const QString longue = QStringLiteral("Compagnie générale des travaux publics et particuliers du Sud-Ouest");
    const struct
    {
        QString Nom;
        double Vornelle;
        double Refacture;
    } clients[] = {{QStringLiteral("Alpha"), 300, 100}, {QStringLiteral("Bravo"), 150, 0}, {longue, 40, 20}};
    for (const auto& c : clients) {
        barres.AjouterBarre(1, c.Vornelle, c.Nom);
        barres.AjouterBarre(0, c.Refacture, c.Nom);
    }
    EXPECT_EQ(barres.TextesAxe(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Bravo"), longue}));
    barres.Titre = QStringLiteral("Frais des 20 clients les plus importants en 2011");
    barres.TextesLegende = {QString::fromUtf16(u"Somme Refacturée"), QStringLiteral("Vornelle")};
    barres.PositionLegende = QPoint(394, 220); // over the short bars, as the report puts it
    const QRect cible(25, 100, 744, 300);
    Dessiner(4, cible);

    EXPECT_EQ(NombreImagesPdf(Fichier), 0);
    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    const TMotPdf alpha = ChercherMotsPdf(mots, QStringLiteral("Alpha")).value(0);
    const TMotPdf bravo = ChercherMotsPdf(mots, QStringLiteral("Bravo")).value(0);
    const TMotPdf compagnie = ChercherMotsPdf(mots, QStringLiteral("Compagnie")).value(0);
    EXPECT_LT(alpha.Haut, bravo.Haut);
    EXPECT_LT(bravo.Haut, compagnie.Haut);
    // A long axis text is cut short inside its band; the title is below everything.
    EXPECT_GT(compagnie.Gauche, cible.left());
    const QString texte = LireTextePdf(Fichier, 1, false);
    EXPECT_FALSE(texte.contains(QStringLiteral("Sud-Ouest")));
    EXPECT_TRUE(texte.contains(QString::fromUtf16(u"…")));
    for (const char* attendu : {"Somme Refacturée", "Vornelle"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;
    const TMotPdf titre = ChercherMotsPdf(mots, QStringLiteral("Frais")).value(0);
    EXPECT_GT(titre.Haut, compagnie.Bas);
    EXPECT_LE(titre.Bas, cible.bottom() + 1);

    // Along each bar's middle: the re-invoiced part (blue) then the rest (green), in proportion,
    // starting after the bar's axis text.
    const QImage page = RendrePagePdf(Fichier, 1);
    struct TBarre
    {
        int Y = 0, Debut = -1, Fin = -1, Bleu = 0, Vert = 0;
    };
    const auto mesurer = [&](const TMotPdf& mot) {
        TBarre b;
        b.Y = int((mot.Haut + mot.Bas) / 2);
        for (int x = int(mot.Droite); x < cible.right(); ++x) {
            const QColor c = page.pixelColor(x, b.Y);
            if (!EstBleu(c) && !EstVert(c))
                continue;
            b.Debut = b.Debut < 0 ? x : b.Debut;
            b.Fin = x;
            (EstBleu(c) ? b.Bleu : b.Vert) += 1;
        }
        return b;
    };
    const TBarre a = mesurer(alpha);
    const TBarre b = mesurer(bravo);
    ASSERT_GT(a.Vert, 0);
    EXPECT_GT(a.Debut, alpha.Droite);
    EXPECT_NEAR(double(a.Bleu) / a.Vert, 100.0 / 300.0, 0.03);
    EXPECT_EQ(b.Bleu, 0);
    EXPECT_NEAR(double(b.Fin - b.Debut) / (a.Fin - a.Debut), 150.0 / 400.0, 0.02);
    // From the series colour at the top of a bar to the darkened one at its bottom.
    const int x = a.Debut + 5;
    int haut = a.Y;
    while (EstBleu(page.pixelColor(x, haut - 1)))
        --haut;
    int bas = a.Y;
    while (EstBleu(page.pixelColor(x, bas + 1)))
        ++bas;
    const auto proche = [](const QColor& c, const QColor& attendue) {
        return std::abs(c.red() - attendue.red()) <= 16 && std::abs(c.green() - attendue.green()) <= 16 &&
               std::abs(c.blue() - attendue.blue()) <= 16;
    };
    EXPECT_TRUE(proche(page.pixelColor(x, haut), CouleursRapport[0])) << page.pixelColor(x, haut).name().toStdString();
    EXPECT_TRUE(proche(page.pixelColor(x, bas), AssombrirCouleur(CouleursRapport[0], 50)))
        << page.pixelColor(x, bas).name().toStdString();
    // A grey shadow lies just past the bar's end.
    EXPECT_GT(CompterCouleur(page, QRect(a.Fin + 1, a.Y, 4, 1), QColor(160, 160, 160), 8), 0);
}
} // namespace
