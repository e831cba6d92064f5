#include "Graphiques.h"

#include "AideRapports.h"
#include "CanevasPdf.h"
#include "Erreurs.h"
#include "LecteurPdf.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtMath>

#include <cmath>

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

// Shortest distance from a point to a rectangle (0 inside it).
double Distance(const QPointF& p, const QRectF& r)
{
    const double dx = qMax(qMax(r.left() - p.x(), 0.0), p.x() - r.right());
    const double dy = qMax(qMax(r.top() - p.y(), 0.0), p.y() - r.bottom());
    return std::hypot(dx, dy);
}

double DistanceSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double t = qBound(0.0, QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 1.0);
    return QLineF(p, a + ab * t).length();
}

// Angle of a point around the centre, clockwise from the top, in [0, 360).
double Angle(const QPointF& centre, const QPointF& p)
{
    const double a = qRadiansToDegrees(std::atan2(p.x() - centre.x(), centre.y() - p.y()));
    return a < 0 ? a + 360 : a;
}

const char16_t* const Libelles[] = {
    u"IK",        u"Transport",      u"Restauration", u"Hébergement", u"Autres frais", u"Fournitures administratives",
    u"Téléphone", u"Cadeaux client", u"Parking",      u"Péage",       u"Carburant",    u"Taxi"};

struct TCasSecteurs
{
    const char* Nom;
    QList<double> Valeurs;
    QRectF Zone;
    int Taille;
    bool TientDansLaZone = true; // false: more texts than even the smallest font lets the pane hold
};

QList<double> Dominante(double grande, int petites, double petite)
{
    QList<double> v{grande};
    for (int i = 0; i < petites; ++i)
        v.append(petite + i % 3);
    return v;
}

// The chart pane of a consolidated report's section (350 x 175 less the title) and of the one-file
// report (600 x 425 less the title).
const QRectF PetitPanneau(0, 0, 350, 157);
const QRectF GrandPanneau(100, 50, 600, 402);

TEST(DisposerSecteurs, AucunTexteNeChevaucheUnAutreNiLeCamembert)
{
    const TCasSecteurs cas[] = {
        {"2 parts", {700, 300}, PetitPanneau, 100},
        {"2 parts, grand", {700, 300}, GrandPanneau, 350},
        {"6 parts du rapport", {20808, 17067, 5149, 15044, 9910, 2200}, PetitPanneau, 100},
        {"6 parts, grand", {3231, 2815, 946, 2108, 2003, 120}, GrandPanneau, 350},
        {"12 parts", {30, 25, 20, 18, 15, 12, 10, 8, 6, 4, 3, 2}, PetitPanneau, 100},
        {"12 parts, grand", {30, 25, 20, 18, 15, 12, 10, 8, 6, 4, 3, 2}, GrandPanneau, 350},
        {"1 dominante et 11 minuscules", Dominante(1000, 11, 4), PetitPanneau, 100},
        {"1 dominante et 11 minuscules, grand", Dominante(1000, 11, 4), GrandPanneau, 350},
        {"minuscules autour de la dominante", QList<double>{2, 3, 2} + Dominante(1000, 8, 3), PetitPanneau, 100},
        {"1 dominante et 23 minuscules", Dominante(5000, 23, 5), PetitPanneau, 100},
        {"1 dominante et 39 minuscules", Dominante(5000, 39, 5), PetitPanneau, 100, false},
    };
    const QFont police = PoliceGraphique(8);
    for (const TCasSecteurs& c : cas) {
        SCOPED_TRACE(c.Nom);
        QStringList legendes;
        for (qsizetype i = 0; i < c.Valeurs.size(); ++i)
            legendes << (i < 12 ? QString::fromUtf16(Libelles[i]) : QStringLiteral("S%1").arg(i));
        const TDispositionSecteurs d = DisposerSecteurs(c.Valeurs, legendes, c.Zone, c.Taille, police);
        ASSERT_EQ(d.Etiquettes.size(), c.Valeurs.size());
        // The pie keeps its size and stands in the middle of the pane.
        EXPECT_DOUBLE_EQ(d.Rayon, c.Taille / 2.0);
        EXPECT_EQ(d.Centre, c.Zone.center());

        double total = 0;
        for (double v : c.Valeurs)
            total += v;
        QList<QRectF> rectangles;
        for (qsizetype i = 0; i < d.Etiquettes.size(); ++i) {
            const TEtiquetteSecteur& e = d.Etiquettes[i];
            SCOPED_TRACE(legendes[i].toStdString());
            // Every slice shows its share, outside the pie, at the end of a line from its rim.
            EXPECT_EQ(e.TextePart, QString::asprintf("%.0f %%", c.Valeurs[i] / total * 100));
            EXPECT_GE(Distance(d.Centre, e.Part), d.Rayon);
            rectangles << e.Part;
            ASSERT_GE(e.Trait.size(), 3);
            // The line leaves the rim and then keeps off the pie.
            for (qsizetype k = 1; k + 1 < e.Trait.size(); ++k)
                EXPECT_GE(DistanceSegment(d.Centre, e.Trait[k], e.Trait[k + 1]), d.Rayon) << k;
            EXPECT_NEAR(QLineF(d.Centre, e.Trait.first()).length(), d.Rayon, 0.01);
            const auto [debut, etendue] = d.Angles[i];
            EXPECT_NEAR(Angle(d.Centre, e.Trait.first()), debut + etendue / 2, 0.01);
            EXPECT_LE(Distance(e.Trait.last(), e.Part), 2.01);
            EXPECT_NEAR(e.Trait.last().y(), e.Part.center().y(), 0.01);
            // The legend, whole or shortened, on its slice or beside its share with a clear gap.
            ASSERT_FALSE(e.Legende.isEmpty());
            rectangles << e.Legende;
            if (e.TexteLegende != legendes[i]) {
                EXPECT_FALSE(e.LegendeSurSecteur);
                EXPECT_TRUE(e.TexteLegende.endsWith(QChar(0x2026)));
                EXPECT_TRUE(legendes[i].startsWith(e.TexteLegende.chopped(1)));
            }
            if (e.LegendeSurSecteur) {
                for (const QPointF& coin :
                     {e.Legende.topLeft(), e.Legende.topRight(), e.Legende.bottomLeft(), e.Legende.bottomRight()}) {
                    EXPECT_LE(QLineF(d.Centre, coin).length(), d.Rayon);
                    EXPECT_LE(std::fmod(Angle(d.Centre, coin) - debut + 360, 360), etendue);
                }
            } else {
                EXPECT_GE(Distance(d.Centre, e.Legende), d.Rayon);
                EXPECT_DOUBLE_EQ(e.Legende.top(), e.Part.top());
                const double ecart = e.ADroite ? e.Legende.left() - e.Part.right() : e.Part.left() - e.Legende.right();
                EXPECT_GE(ecart, 3);
            }
        }
        for (qsizetype i = 0; i < rectangles.size(); ++i) {
            if (c.TientDansLaZone) {
                EXPECT_TRUE(c.Zone.contains(rectangles[i])) << i;
            }
            for (qsizetype j = i + 1; j < rectangles.size(); ++j)
                EXPECT_FALSE(rectangles[i].intersects(rectangles[j])) << i << " " << j;
        }
    }
}

TEST(DisposerSecteurs, PoliceReduiteSeulementQuandLePanneauEstTropBas)
{
    const QFont police = PoliceGraphique(8);
    const QStringList legendes{QStringLiteral("IK"), QStringLiteral("Transport")};
    EXPECT_EQ(DisposerSecteurs({700, 300}, legendes, GrandPanneau, 350, police).Police.pixelSize(), police.pixelSize());
    QStringList nombreuses;
    for (int i = 0; i < 24; ++i)
        nombreuses << QStringLiteral("S%1").arg(i);
    const TDispositionSecteurs d = DisposerSecteurs(Dominante(5000, 23, 5), nombreuses, PetitPanneau, 100, police);
    EXPECT_LT(d.Police.pixelSize(), police.pixelSize());
    EXPECT_GE(d.Police.pixelSize(), qCeil(police.pixelSize() * 0.7));
    // Four slices right of the pie where three texts fit one over the other: the left side takes the
    // fourth rather than the font shrinking.
    const QList<double> cinq{10, 10, 10, 10, 60};
    const QRectF bas(0, 0, 350, 3 * QFontMetricsF(police).height() + 2);
    const TDispositionSecteurs g = DisposerSecteurs(cinq, {}, bas, 100, police);
    EXPECT_EQ(g.Police.pixelSize(), police.pixelSize());
    EXPECT_EQ(std::count_if(g.Etiquettes.begin(), g.Etiquettes.end(), [](const auto& e) { return e.ADroite; }), 3);
    EXPECT_FALSE(g.Etiquettes[0].ADroite); // the one nearest the top goes over to the left
}

TEST_F(TestGraphiques, TextesDesPetitesPartsLisiblesSurLaPage)
{
    // The consolidated report's small pie, with one large slice and many small ones: read back from
    // the page, no word of a share or a legend runs into another.
    TPanneauGraphique& secteurs = Vue.Panneau(1);
    const QList<double> valeurs = Dominante(1000, 11, 4);
    for (qsizetype i = 0; i < valeurs.size(); ++i)
        secteurs.AjouterSecteur(valeurs[i], QString::fromUtf16(Libelles[i]));
    secteurs.Titre = QString::fromUtf16(u"Dépenses cumulées");
    const QRect cible(322, 100, 350, 175);
    Dessiner(1, cible);
    EnregistrerPages(Fichier, QStringLiteral("secteurs-petites-parts"));

    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    const QString texte = LireTextePdf(Fichier, 1, false);
    double total = 0;
    for (double v : valeurs)
        total += v;
    for (const QString& attendu :
         {QStringLiteral("IK"), QStringLiteral("Restauration"), QStringLiteral("Taxi"),
          QString::fromUtf16(u"Hébergement"), QString::asprintf("%.0f %%", 1000 / total * 100)})
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString();
    EXPECT_EQ(texte.count(QStringLiteral("%")), valeurs.size());
    ASSERT_GT(mots.size(), 2 * valeurs.size());
    for (qsizetype i = 0; i < mots.size(); ++i) {
        const QRectF a(QPointF(mots[i].Gauche, mots[i].Haut), QPointF(mots[i].Droite, mots[i].Bas));
        EXPECT_TRUE(QRectF(cible).adjusted(-1, -1, 1, 1).contains(a)) << mots[i].Texte.toStdString();
        for (qsizetype j = i + 1; j < mots.size(); ++j) {
            const QRectF b(QPointF(mots[j].Gauche, mots[j].Haut), QPointF(mots[j].Droite, mots[j].Bas));
            // Boxes of neighbouring lines may share a pixel of their padding, not more.
            EXPECT_FALSE(a.adjusted(1, 1, -1, -1).intersects(b.adjusted(1, 1, -1, -1)))
                << mots[i].Texte.toStdString() << " / " << mots[j].Texte.toStdString();
        }
    }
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
