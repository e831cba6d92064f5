#include "CanevasPdf.h"

#include "FichierApp.h"

#include "Erreurs.h"
#include "LecteurPdf.h"
#include "Support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace
{
const int LargeurA4 = 794;
const int HauteurA4 = 1123;

class TestCanevasPdf : public ::testing::Test
{
protected:
    QTemporaryDir Dossier;
    QString Fichier = Dossier.filePath(QStringLiteral("essai.pdf"));

    QStringList FichiersDuDossier() const { return QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden); }

    static QByteArray Lire(const QString& nom)
    {
        QFile f(nom);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Ecrire(const QString& nom, const QByteArray& contenu)
    {
        QFile f(nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }

    // Counts the pixels of `couleur` in a rectangle of a rendered page, each component within `ecart`.
    static int Pixels(const QImage& image, const QRect& zone, QRgb couleur, int ecart = 0)
    {
        int n = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                n += qAbs(qRed(p) - qRed(couleur)) <= ecart && qAbs(qGreen(p) - qGreen(couleur)) <= ecart &&
                             qAbs(qBlue(p) - qBlue(couleur)) <= ecart
                         ? 1
                         : 0;
            }
        return n;
    }
};

TEST_F(TestCanevasPdf, PagesAuxDimensionsEtOrientationDemandees)
{
    EXPECT_EQ(TCanevasPdf::PixelsDepuisCentimetres(29.7), 1123);
    EXPECT_EQ(TCanevasPdf::PixelsDepuisCentimetres(21.0), 794);

    TCanevasPdf canevas(Fichier);
    canevas.DebuterDocument();
    const QList<QSize> tailles = {
        {HauteurA4, LargeurA4}, {LargeurA4, HauteurA4}, {LargeurA4, HauteurA4}, {HauteurA4, LargeurA4}, {400, 300}};
    for (const QSize& taille : tailles) {
        canevas.DebuterPage(taille.width(), taille.height());
        EXPECT_EQ(canevas.LargeurPage(), taille.width());
        EXPECT_EQ(canevas.HauteurPage(), taille.height());
        canevas.EcrireTexte(25, 25, QStringLiteral("Page %1").arg(canevas.NumeroPage()));
        canevas.TerminerPage();
    }
    EXPECT_EQ(canevas.NumeroPage(), 5);
    canevas.TerminerDocument();

    const QList<TPagePdf> pages = LirePagesPdf(Fichier);
    ASSERT_EQ(pages.size(), tailles.size());
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].Rotation, 0);
        EXPECT_NEAR(pages[i].LargeurPixels(), tailles[i].width(), 1);
        EXPECT_NEAR(pages[i].HauteurPixels(), tailles[i].height(), 1);
        EXPECT_EQ(pages[i].Paysage(), tailles[i].width() > tailles[i].height());
        EXPECT_EQ(LireTextePdf(Fichier, i + 1).trimmed(), QStringLiteral("Page %1").arg(i + 1));
    }
}

TEST_F(TestCanevasPdf, TexteAuPixelDemandeAvecSesAccents)
{
    TCanevasPdf canevas(Fichier);
    canevas.DefinirNomPolice(QStringLiteral("Verdana"));
    EXPECT_EQ(canevas.NomPolice(), QStringLiteral("Verdana"));
    EXPECT_EQ(canevas.FamillePolice(), TCanevasPdf::PoliceSubstitution);
    canevas.DebuterDocument();
    canevas.DebuterPage(HauteurA4, LargeurA4);
    // No ligature either: "ff" and "fi" read back as two letters each.
    const QString texte = QString::fromUtf16(u"Période : Décembre 2011 – 1 234,50 € affaires fiscales");
    canevas.EcrireTexte(100, 200, texte);
    // Far down a page that is larger than the first one: nothing is clipped to the first page's size.
    canevas.TerminerPage();
    canevas.DebuterPage(LargeurA4, HauteurA4);
    canevas.EcrireTexte(700, 1090, QStringLiteral("Bas"));
    const int largeurBas = canevas.LargeurTexte(QStringLiteral("Bas"));
    canevas.TerminerDocument();

    EXPECT_EQ(LireTextePdf(Fichier, 1).trimmed(), texte);
    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    const QList<TMotPdf> periode = ChercherMotsPdf(mots, QString::fromUtf16(u"Période"), 1);
    ASSERT_EQ(periode.size(), 1);
    EXPECT_NEAR(periode[0].Gauche, 100, 1.5);
    EXPECT_NEAR(periode[0].Haut, 200, 3);
    const QList<TMotPdf> bas = ChercherMotsPdf(mots, QStringLiteral("Bas"), 2);
    ASSERT_EQ(bas.size(), 1);
    EXPECT_NEAR(bas[0].Gauche, 700, 1.5);
    EXPECT_NEAR(bas[0].Droite - bas[0].Gauche, largeurBas, 1.5);
    EXPECT_NEAR(bas[0].Haut, 1090, 3);

    const QString polices = QString::fromUtf8(ExecuterPoppler(QStringLiteral("pdffonts"), {Fichier}));
    EXPECT_TRUE(polices.contains(QStringLiteral("DejaVuSans"))) << polices.toStdString();
}

TEST_F(TestCanevasPdf, MesuresPrisesSurLePeripheriquePdf)
{
    TCanevasPdf canevas(Fichier);
    canevas.DefinirNomPolice(QStringLiteral("Verdana"));
    canevas.DefinirTaillePolice(8);
    // 8 points at 96 per inch: an 11-pixel font, one line 13 pixels high with DejaVu Sans.
    const int hauteur8 = canevas.HauteurTexte(QStringLiteral("Ag"));
    EXPECT_EQ(hauteur8, canevas.HauteurTexte(QString()));
    EXPECT_GE(hauteur8, 12);
    EXPECT_LE(hauteur8, 14);
    const int largeur8 = canevas.LargeurTexte(QStringLiteral("Total des frais TTC"));
    canevas.DefinirStylePolice(fsGras);
    EXPECT_GT(canevas.LargeurTexte(QStringLiteral("Total des frais TTC")), largeur8);
    canevas.DefinirStylePolice({});
    canevas.DefinirTaillePolice(16);
    EXPECT_GT(canevas.HauteurTexte(QStringLiteral("V")), hauteur8 * 3 / 2);
    // 16 points are 21 pixels against 11 for 8 points.
    EXPECT_NEAR(canevas.LargeurTexte(QStringLiteral("Total des frais TTC")), largeur8 * 21 / 11, 3);

    // The width measured is the width drawn, at every size and style used by the reports.
    canevas.DebuterDocument();
    canevas.DebuterPage(HauteurA4, LargeurA4);
    struct Cas
    {
        int Taille;
        TStylesPolice Style;
        QString Texte;
    };
    const QList<Cas> cas = {{8, {}, QStringLiteral("Synthese")},
                            {9, fsGras, QStringLiteral("Entreprise")},
                            {16, fsGras, QStringLiteral("Vornelle")},
                            {8, fsItalique, QStringLiteral("Page")}};
    QList<int> largeurs;
    int y = 50;
    for (const Cas& c : cas) {
        canevas.DefinirTaillePolice(c.Taille);
        canevas.DefinirStylePolice(c.Style);
        largeurs.append(canevas.LargeurTexte(c.Texte));
        canevas.EcrireTexte(50, y, c.Texte);
        y += 40;
    }
    canevas.TerminerDocument();
    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    for (int i = 0; i < cas.size(); ++i) {
        const QList<TMotPdf> trouve = ChercherMotsPdf(mots, cas[i].Texte);
        ASSERT_EQ(trouve.size(), 1) << cas[i].Texte.toStdString();
        EXPECT_NEAR(trouve[0].Droite - trouve[0].Gauche, largeurs[i], 1.5) << cas[i].Texte.toStdString();
    }
    const QString polices = QString::fromUtf8(ExecuterPoppler(QStringLiteral("pdffonts"), {Fichier}));
    EXPECT_TRUE(polices.contains(QStringLiteral("DejaVuSans-Bold"))) << polices.toStdString();
    EXPECT_TRUE(polices.contains(QStringLiteral("DejaVuSans-Oblique"))) << polices.toStdString();
}

TEST_F(TestCanevasPdf, RectanglesRemplissagesEtPinceauBlancTransparent)
{
    const QRgb gris = qRgb(128, 128, 128);
    const QRgb bleu = qRgb(166, 202, 240);
    const QRgb noir = qRgb(0, 0, 0);
    TCanevasPdf canevas(Fichier);
    canevas.DebuterDocument();
    canevas.DebuterPage(HauteurA4, LargeurA4);
    canevas.DefinirCouleurCrayon(QColor(gris));
    // A filled cell: frame from (100, 100) to (199, 119), its inside sky blue.
    canevas.DefinirCouleurPinceau(QColor(bleu));
    canevas.Rectangle(100, 100, 200, 120);
    // A black fill, then a white cell drawn over it: only its frame shows, the black stays inside.
    canevas.DefinirCouleurPinceau(Qt::black);
    canevas.Remplir(QRect(300, 100, 100, 50));
    canevas.DefinirCouleurPinceau(Qt::white);
    canevas.Rectangle(290, 90, 420, 170);
    // White fill paints nothing either.
    canevas.Remplir(QRect(300, 100, 10, 10));
    canevas.TerminerDocument();

    const QImage image = RendrePagePdf(Fichier, 1);
    ASSERT_EQ(image.size(), QSize(HauteurA4, LargeurA4));
    // The frame covers its first column and row and stops one pixel before the second corner.
    EXPECT_EQ(Pixels(image, QRect(100, 102, 1, 16), gris), 16);
    EXPECT_EQ(Pixels(image, QRect(199, 102, 1, 16), gris), 16);
    EXPECT_EQ(Pixels(image, QRect(102, 100, 96, 1), gris), 96);
    EXPECT_EQ(Pixels(image, QRect(102, 119, 96, 1), gris), 96);
    EXPECT_EQ(Pixels(image, QRect(200, 100, 1, 20), gris), 0);
    EXPECT_EQ(Pixels(image, QRect(102, 120, 96, 1), gris), 0);
    EXPECT_EQ(Pixels(image, QRect(102, 102, 96, 16), bleu), 96 * 16);
    EXPECT_EQ(Pixels(image, QRect(300, 100, 100, 50), noir), 100 * 50);
    EXPECT_EQ(Pixels(image, QRect(290, 92, 1, 76), gris), 76);
    EXPECT_EQ(Pixels(image, QRect(292, 92, 6, 76), qRgb(255, 255, 255)), 6 * 76);
}

TEST_F(TestCanevasPdf, TexteDansUnRectangleCoupeAuxMotsEtMesure)
{
    const QString texte = QStringLiteral("Départ : 12 rue des Lilas 75011 Paris - Destination : 4 avenue du Port "
                                         "13002 Marseille - Commentaire : salon annuel des fournisseurs");
    TCanevasPdf canevas(Fichier);
    canevas.DefinirNomPolice(QStringLiteral("Verdana"));
    const int largeur = 180;
    const int lignes = canevas.NombreLignesTexte(texte, largeur);
    EXPECT_GE(lignes, 4);
    EXPECT_EQ(canevas.NombreLignesTexte(QStringLiteral("court"), largeur), 1);
    EXPECT_EQ(canevas.NombreLignesTexte(QString(), largeur), 1);
    EXPECT_EQ(canevas.NombreLignesTexte(QStringLiteral("un\r\ndeux\ntrois"), largeur), 3);
    EXPECT_EQ(canevas.NombreLignesTexte(texte, 100000), 1);

    canevas.DebuterDocument();
    canevas.DebuterPage(HauteurA4, LargeurA4);
    canevas.DessinerTexteRectangle(QRect(50, 50, largeur, lignes * canevas.InterligneTexte()), texte,
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    // Single-line texts, vertically centred, left- and right-aligned in a band of 18 pixels.
    canevas.DessinerTexteRectangle(QRect(400, 50, 300, 18), QStringLiteral("Gauche"),
                                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    canevas.DessinerTexteRectangle(QRect(400, 80, 300, 18), QStringLiteral("Droite"),
                                   Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine);
    // A text taller than its rectangle is clipped to it.
    canevas.DessinerTexteRectangle(QRect(400, 200, 300, 18), QStringLiteral("Visible\nCache"),
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    const int hauteur = canevas.HauteurTexte(QString());
    canevas.TerminerDocument();

    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    QList<double> hauts;
    QStringList lus;
    for (const TMotPdf& m : mots) {
        if (m.Gauche >= 50 && m.Droite <= 50 + largeur + 1) {
            lus << m.Texte;
            if (!hauts.contains(qRound(m.Haut)))
                hauts << qRound(m.Haut);
        }
    }
    EXPECT_EQ(lus.join(QLatin1Char(' ')), texte);
    EXPECT_EQ(hauts.size(), lignes);

    const QList<TMotPdf> gauche = ChercherMotsPdf(mots, QStringLiteral("Gauche"));
    const QList<TMotPdf> droite = ChercherMotsPdf(mots, QStringLiteral("Droite"));
    ASSERT_EQ(gauche.size(), 1);
    ASSERT_EQ(droite.size(), 1);
    EXPECT_NEAR(gauche[0].Gauche, 400, 1.5);
    EXPECT_NEAR(droite[0].Droite, 700, 1.5);
    EXPECT_NEAR(gauche[0].Haut, 50 + (18 - hauteur) / 2.0, 3);
    EXPECT_TRUE(ChercherMotsPdf(mots, QStringLiteral("Visible")).size() == 1);
    const QImage image = RendrePagePdf(Fichier, 1);
    int encre = 0;
    for (int y = 218; y < 240; ++y)
        for (int x = 400; x < 500; ++x)
            encre += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_EQ(encre, 0) << "the second line is drawn outside its rectangle";
}

// A text that fits its rectangle is drawn as its glyphs laid out once; one that does not fit, or
// whose ink passes the rectangle (an italic overhang), is clipped to the rectangle as before.
TEST_F(TestCanevasPdf, TexteDansSonRectangleAuMemeEndroitEtEncreCoupee)
{
    TCanevasPdf canevas(Fichier);
    canevas.DefinirNomPolice(QStringLiteral("Verdana"));
    canevas.DebuterDocument();
    canevas.DebuterPage(LargeurA4, HauteurA4);
    // The same words, drawn three times each (laid out once), then in a rectangle too low for them,
    // which the painter lays out and clips itself.
    const QStringList mots = {QStringLiteral("Déplacement"), QStringLiteral("1 234,50"), QStringLiteral("Oui")};
    for (int fois = 0; fois < 3; ++fois)
        for (int i = 0; i < mots.size(); ++i)
            canevas.DessinerTexteRectangle(QRect(50 + 150 * i, 100 + 40 * fois, 140, 18), mots[i],
                                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    for (int i = 0; i < mots.size(); ++i)
        canevas.DessinerTexteRectangle(QRect(50 + 150 * i, 300, 140, 5), mots[i],
                                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    // Widths are those of the font in use: bold is wider, and a measure asked twice is the same.
    const int normal = canevas.LargeurTexte(QStringLiteral("Mmmm mmmm"));
    canevas.DefinirStylePolice(fsGras);
    EXPECT_GT(canevas.LargeurTexte(QStringLiteral("Mmmm mmmm")), normal);
    canevas.DefinirStylePolice({});
    EXPECT_EQ(canevas.LargeurTexte(QStringLiteral("Mmmm mmmm")), normal);

    // An italic text whose advance fits exactly: its last glyph leans past the advance.
    canevas.DefinirTaillePolice(40);
    canevas.DefinirStylePolice(fsItalique);
    const QString penche = QStringLiteral("ffff");
    const int avance = canevas.LargeurTexte(penche);
    const int hauteur = canevas.HauteurTexte(penche);
    canevas.DessinerTexteRectangle(QRect(100, 500, avance, hauteur), penche, Qt::AlignLeft | Qt::AlignTop);
    canevas.DessinerTexteRectangle(QRect(100, 600, avance + 40, hauteur), penche, Qt::AlignLeft | Qt::AlignTop);
    canevas.TerminerDocument();

    const QList<TMotPdf> lus = LireMotsPdf(Fichier);
    for (const QString& mot : mots) {
        SCOPED_TRACE(mot.toStdString());
        QList<TMotPdf> trouves;
        for (const TMotPdf& m : lus)
            if (mot.startsWith(m.Texte) && m.Gauche < 50 + 150 * mots.indexOf(mot) + 5)
                trouves << m;
        ASSERT_EQ(trouves.size(), 4);
        for (const TMotPdf& m : trouves) {
            EXPECT_DOUBLE_EQ(m.Gauche, trouves[0].Gauche);
            EXPECT_DOUBLE_EQ(m.Droite, trouves[0].Droite);
        }
        // At the same height in each rectangle, whichever way it was drawn.
        EXPECT_NEAR(trouves[1].Haut - trouves[0].Haut, 40, 0.01);
        EXPECT_NEAR(trouves[3].Haut - trouves[0].Haut, 200, 0.01);
    }

    const QImage image = RendrePagePdf(Fichier, 1);
    const auto encre = [&](int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return n;
    };
    EXPECT_GT(encre(100 + avance, 600, 100 + avance + 40, 600 + hauteur), 0) << "no overhang to clip";
    EXPECT_EQ(encre(100 + avance, 500, 100 + avance + 40, 500 + hauteur), 0) << "ink outside its rectangle";
    EXPECT_GT(encre(100, 500, 100 + avance, 500 + hauteur), 0);
}

// A page of the texts the reports draw (accents, quotes, the euro sign, blanks kept at the end, texts
// that overhang or do not fit their rectangle, other scripts, tabs, each alignment, sizes and styles,
// colours), cells framed and filled as the reports frame them, and shapes painted over some texts.
void DessinerEchantillon(TCanevasPdf& c, const QImage& image)
{
    const int hautGauche = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const int ligneGauche = Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignLeft;
    const int ligneDroite = Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignRight;
    struct TCas
    {
        const char16_t* Texte;
        int Format;
        QSize Taille;
        int Points;
        TStylesPolice Style;
    };
    const TCas cas[] = {
        {u"Déplacement", hautGauche, {140, 18}, 8, {}},
        {u"1 234,50 €", ligneDroite, {61, 18}, 8, {}},
        {u"748,00 €", ligneDroite, {61, 18}, 8, {}}, // its ink passes the rectangle: clipped
        {u"JD - Autres frais", ligneGauche, {296, 18}, 8, {}},
        {u"625100", ligneGauche, {61, 18}, 8, {}},
        {u"Taxi", hautGauche, {177, 16}, 8, {}},
        {u"L’été « à Noël » – fin…", hautGauche, {200, 18}, 8, {}},
        {u"Œuvre ÿ ß\u00A0n°5", Qt::AlignHCenter | Qt::AlignVCenter, {150, 30}, 9, {}},
        {u"Créditeurs - A régler    ", ligneDroite, {296, 18}, 8, {}},
        {u"En bas à droite", Qt::AlignRight | Qt::AlignBottom, {150, 40}, 8, {}},
        {u"Séminaires, colloques, conférences", hautGauche, {90, 40}, 8, {}}, // word-wrapped
        {u"Trop bas", hautGauche, {60, 5}, 8, {}},
        {u"Ελληνικά עברית", hautGauche, {200, 18}, 8, {}},
        {u"e\u0301te\u0301 cafe\u0301", hautGauche, {200, 18}, 8, {}},
        {u"Tab\tulation", hautGauche, {200, 18}, 8, {}},
        {u"Vornelle", hautGauche, {200, 30}, 16, fsGras},
        {u"Solde à payer", ligneDroite, {120, 18}, 8, fsItalique},
        {u"ffff", hautGauche, {60, 60}, 40, fsItalique},
        {u"Employé", hautGauche, {100, 18}, 8, fsSouligne},
        {u"Période : Janvier 2011", hautGauche, {200, 18}, 9, fsGras},
    };
    int x = 20;
    int y = 20;
    int rang = 0;
    for (const TCas& k : cas) {
        if (x + k.Taille.width() > c.LargeurPage() - 20) {
            x = 20;
            y += 70;
        }
        const QRect r(QPoint(x, y), k.Taille);
        c.DefinirCouleurCrayon(QColor(128, 128, 128));
        c.DefinirCouleurPinceau(rang++ % 2 ? QColor(255, 255, 209) : Qt::white);
        c.Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        c.DefinirTaillePolice(k.Points);
        c.DefinirStylePolice(k.Style);
        c.DefinirCouleurPolice(rang % 3 ? Qt::black : QColor(0, 0, 128));
        c.DessinerTexteRectangle(r.adjusted(2, 2, -1, -1), QString::fromUtf16(k.Texte), k.Format);
        // The same text on its own line below, at the baseline the font puts it.
        c.EcrireTexte(x + 2, r.bottom() + 4, QString::fromUtf16(k.Texte));
        x += k.Taille.width() + 30;
    }
    c.DefinirTaillePolice(8);
    c.DefinirStylePolice({});
    c.DefinirCouleurPolice(Qt::black);
    y += 100;
    // Shapes painted over texts drawn before them, which must stay over: a filled cell, the side of a
    // bare frame, a fill, a picture, and a drawing of the painter's own.
    const QString caches[] = {QStringLiteral("Sous un pavé"), QStringLiteral("Sous un cadre"),
                              QStringLiteral("Sous un remplissage"), QStringLiteral("Sous une image"),
                              QStringLiteral("Sous un dessin")};
    for (int i = 0; i < 5; ++i)
        c.EcrireTexte(20 + 140 * i, y, caches[i]);
    c.DefinirCouleurPinceau(QColor(166, 202, 240));
    c.Rectangle(20, y, 100, y + 14);
    c.DefinirCouleurPinceau(Qt::white);
    c.Rectangle(190, y - 5, 240, y + 20);
    c.DefinirCouleurPinceau(QColor(192, 192, 192));
    c.Remplir(QRect(300, y + 2, 60, 6));
    c.DessinerImage(QRect(440, y, 40, 12), image);
    c.Peintre().fillRect(QRect(580, y, 40, 12), QColor(0, 128, 0));
    // Texts over shapes, and a text after them that no shape touches.
    c.EcrireTexte(20, y + 2, QStringLiteral("Sur le pavé"));
    c.EcrireTexte(800, y, QStringLiteral("Seul"));
}

// The content streams of a document's pages, inflated.
QList<QByteArray> FluxPdf(const QByteArray& document)
{
    QList<QByteArray> flux;
    for (qsizetype debut = document.indexOf("stream\n"); debut >= 0; debut = document.indexOf("stream\n", debut)) {
        debut += 7;
        const qsizetype fin = document.indexOf("\nendstream", debut);
        try {
            flux << DecompresserOctets(QByteArrayView(document).sliced(debut, fin - debut));
        } catch (const EErreur&) {
            // a stream that is not deflated (a picture's mask)
        }
        debut = fin + 10; // past "endstream"
    }
    return flux;
}

// Page `page` of a document rendered anti-aliased at 192 pixels per inch, as a reader shows it zoomed.
QImage Rendre192(const QString& fichier, int page)
{
    QTemporaryDir dossier;
    const QString base = dossier.filePath(QStringLiteral("rendu"));
    ExecuterPoppler(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("192"),
                                                 QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                 QString::number(page), QStringLiteral("-singlefile"), fichier, base});
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Words may move by this much, in points, between two pages "the same to the point".
constexpr double EcartMotsPoints = 0.01;
// Two renders of one page differ only by anti-aliasing when every pixel of each has one within a pixel
// of its place in the other that differs from it by at most this on every channel. The rasteriser
// snaps each glyph to its grid on its own (a quarter of a pixel across, a whole one down), in floating
// point: two files with the very same glyph positions may render a glyph one pixel apart at 192 per
// inch, and an edge pixel's coverage then changes by up to a quarter of the range (64 levels) from any
// pixel around it. A glyph moved by half a point (1.33 pixels) leaves edge pixels a third of a pixel
// from their nearest match, 85 levels on edges of full contrast; a missing one leaves ink with only
// paper around it, 255.
constexpr int EcartRenduMaximal = 72;

// Whether two documents have the same words in the same order, their boxes within EcartMotsPoints.
::testing::AssertionResult MotsAuPointPres(const QString& fichierA, const QString& fichierB)
{
    const QList<TMotPdf> motsA = LireMotsPdf(fichierA);
    const QList<TMotPdf> motsB = LireMotsPdf(fichierB);
    if (motsA.isEmpty() || motsA.size() != motsB.size())
        return ::testing::AssertionFailure() << motsA.size() << " words against " << motsB.size();
    const double ecartPixels = EcartMotsPoints * 96.0 / 72.0; // the words' boxes are in pixels of 96 per inch
    for (qsizetype i = 0; i < motsA.size(); ++i) {
        const TMotPdf& a = motsA[i];
        const TMotPdf& b = motsB[i];
        const double ecart = std::max({std::abs(a.Gauche - b.Gauche), std::abs(a.Haut - b.Haut),
                                       std::abs(a.Droite - b.Droite), std::abs(a.Bas - b.Bas)});
        if (a.Page != b.Page || a.Texte != b.Texte || ecart > ecartPixels)
            return ::testing::AssertionFailure()
                   << "word " << i << " \"" << a.Texte.toStdString() << "\" page " << a.Page << " against \""
                   << b.Texte.toStdString() << "\" page " << b.Page << ", moved by " << ecart * 72.0 / 96.0 << " pt";
    }
    return ::testing::AssertionSuccess();
}

// Whether the renders at 192 pixels per inch of two documents' first `pages` differ only by anti-aliasing.
::testing::AssertionResult RendusAuPointPres(const QString& fichierA, const QString& fichierB, int pages)
{
    for (int page = 1; page <= pages; ++page) {
        const QImage a = Rendre192(fichierA, page);
        const QImage b = Rendre192(fichierB, page);
        if (a.isNull() || a.size() != b.size())
            return ::testing::AssertionFailure() << "page " << page << " not rendered alike";
        // The largest difference of a pixel from the closest pixel around its place in the other render.
        const auto ecartProche = [](const QImage& de, const QImage& dans, int x, int y) {
            const QRgb p = reinterpret_cast<const QRgb*>(de.constScanLine(y))[x];
            int meilleur = 255;
            for (int yy = std::max(0, y - 1); yy <= std::min(dans.height() - 1, y + 1); ++yy) {
                const auto* ligne = reinterpret_cast<const QRgb*>(dans.constScanLine(yy));
                for (int xx = std::max(0, x - 1); xx <= std::min(dans.width() - 1, x + 1); ++xx) {
                    const QRgb q = ligne[xx];
                    meilleur =
                        std::min(meilleur, std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                                     std::abs(qBlue(p) - qBlue(q))}));
                }
            }
            return meilleur;
        };
        int maximal = 0;
        int differents = 0;
        QPoint pire;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) == b.pixel(x, y))
                    continue;
                ++differents;
                const int ecart = std::max(ecartProche(a, b, x, y), ecartProche(b, a, x, y));
                if (ecart > maximal) {
                    maximal = ecart;
                    pire = QPoint(x, y);
                }
            }
        if (maximal > EcartRenduMaximal)
            return ::testing::AssertionFailure() << "page " << page << ": " << differents << " pixels differ, one by "
                                                 << maximal << " from all around it at " << pire.x() << "," << pire.y();
    }
    return ::testing::AssertionSuccess();
}

// Number of times the operators occur in the content streams of a document.
qsizetype Operateurs(const QString& fichier, std::initializer_list<const char*> operateurs)
{
    QFile f(fichier);
    f.open(QIODevice::ReadOnly);
    qsizetype n = 0;
    for (const QByteArray& page : FluxPdf(f.readAll()))
        for (const char* o : operateurs)
            n += page.count(o);
    return n;
}

// Number of text objects in the content streams of a document.
qsizetype ObjetsTexte(const QString& fichier)
{
    return Operateurs(fichier, {"BT\n", "BT "});
}

// The canvas places texts itself, and draws them once nothing more is painted over them, consecutive
// texts of one font and colour as one run of glyphs: the pages are those of the painter's own layout
// of every text, drawn at once, to the point.
TEST_F(TestCanevasPdf, TextesPlacesParLeCanevasCommeParLePeintre)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 30));
    const QString fichiers[] = {Dossier.filePath(QStringLiteral("direct.pdf")),
                                Dossier.filePath(QStringLiteral("peintre.pdf"))};
    for (int i = 0; i < 2; ++i) {
        TCanevasPdf canevas(fichiers[i]);
        canevas.DefinirPlacementDirect(i == 0);
        canevas.DefinirNomPolice(QStringLiteral("Verdana"));
        canevas.DebuterDocument();
        canevas.DebuterPage(HauteurA4, LargeurA4);
        DessinerEchantillon(canevas, image);
        canevas.TerminerPage();
        canevas.DebuterPage(LargeurA4, HauteurA4);
        DessinerEchantillon(canevas, image);
        canevas.TerminerDocument();
    }
    EXPECT_TRUE(MotsAuPointPres(fichiers[0], fichiers[1]));
    EXPECT_TRUE(RendusAuPointPres(fichiers[0], fichiers[1], 2));
    EXPECT_GT(LireMotsPdf(fichiers[0]).size(), 60);
    // Only the texts that need it are clipped by the canvas: fewer clips than the painter's own.
    const auto coupes = [](const QString& fichier) { return Operateurs(fichier, {"W n", "W* n"}); };
    EXPECT_LT(coupes(fichiers[0]), coupes(fichiers[1]));
    EXPECT_GT(coupes(fichiers[0]), 0);
}

// Consecutive texts of one font and colour go into the page as one run of glyphs, one text object;
// another font or colour, a shape painted over a waiting text, or a step the page cannot write
// exactly, starts another one.
TEST_F(TestCanevasPdf, TextesConsecutifsEnUnSeulObjet)
{
    struct TCas
    {
        const char* Nom;
        std::function<void(TCanevasPdf&)> Dessiner;
        qsizetype Objets;
    };
    const auto trois = [](TCanevasPdf& c) {
        c.EcrireTexte(20, 20, QStringLiteral("Date"));
        c.DessinerTexteRectangle(QRect(100, 20, 80, 18), QStringLiteral("Hôtel"), Qt::AlignLeft | Qt::AlignVCenter);
        c.EcrireTexte(20, 60, QStringLiteral("Total"));
    };
    const TCas cas[] = {
        {"one font and colour", trois, 1},
        {"a shape beside the texts",
         [&](TCanevasPdf& c) {
             trois(c);
             c.Rectangle(300, 300, 400, 400);
             c.EcrireTexte(20, 100, QStringLiteral("Solde"));
         },
         1},
        {"another colour",
         [&](TCanevasPdf& c) {
             trois(c);
             c.DefinirCouleurPolice(QColor(0, 0, 128));
             c.EcrireTexte(20, 100, QStringLiteral("Solde"));
         },
         2},
        {"another size",
         [&](TCanevasPdf& c) {
             trois(c);
             c.DefinirTaillePolice(9);
             c.EcrireTexte(20, 100, QStringLiteral("Solde"));
         },
         2},
        {"a cell painted over a text",
         [&](TCanevasPdf& c) {
             trois(c);
             c.DefinirCouleurPinceau(QColor(166, 202, 240));
             c.Rectangle(15, 15, 60, 35);
             c.EcrireTexte(20, 100, QStringLiteral("Solde"));
         },
         2},
        {"a step of a thousand pixels",
         [&](TCanevasPdf& c) {
             trois(c);
             c.EcrireTexte(20, 1080, QStringLiteral("Page 1"));
         },
         2},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Nom);
        TCanevasPdf canevas(Fichier);
        canevas.DebuterDocument();
        canevas.DebuterPage(LargeurA4, HauteurA4);
        k.Dessiner(canevas);
        canevas.TerminerDocument();
        EXPECT_EQ(ObjetsTexte(Fichier), k.Objets);
    }
}

// The comparisons of pages to the point are no blanket: a word moved by half a point, a missing word or
// a word of another text makes two pages differ; the same page drawn twice does not.
TEST_F(TestCanevasPdf, ComparaisonAuPointVoitUnMotDeplaceOuManquant)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 30));
    const double demiPoint = 0.5 * 96.0 / 72.0;
    struct TCas
    {
        const char* Nom;
        double Decalage;     ///< of the word, in pixels
        const char16_t* Mot; ///< null: no word
        bool Egales;         ///< for the words as for the renders
    };
    const TCas cas[] = {
        {"same", 0, u"Contrôle", true},
        {"moved right", demiPoint, u"Contrôle", false},
        {"moved left", -demiPoint, u"Contrôle", false},
        {"missing", 0, nullptr, false},
        {"another word", 0, u"Contrôlé", false},
    };
    const auto dessiner = [&](const QString& fichier, double decalage, const char16_t* mot) {
        TCanevasPdf canevas(fichier);
        canevas.DefinirNomPolice(QStringLiteral("Verdana"));
        canevas.DebuterDocument();
        canevas.DebuterPage(LargeurA4, HauteurA4);
        DessinerEchantillon(canevas, image);
        if (mot) {
            QPainter& peintre = canevas.Peintre();
            peintre.setFont(QFont(canevas.FamillePolice(), 8));
            peintre.setPen(Qt::black);
            peintre.drawText(QPointF(400 + decalage, 1000), QString::fromUtf16(mot));
        }
        canevas.TerminerDocument();
    };
    const QString reference = Dossier.filePath(QStringLiteral("reference.pdf"));
    dessiner(reference, 0, u"Contrôle");
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Nom);
        const QString fichier = Dossier.filePath(QStringLiteral("variante.pdf"));
        dessiner(fichier, k.Decalage, k.Mot);
        EXPECT_EQ(bool(MotsAuPointPres(reference, fichier)), k.Egales);
        EXPECT_EQ(bool(RendusAuPointPres(reference, fichier, 1)), k.Egales);
    }
}

TEST_F(TestCanevasPdf, ImagesEtDessinsDirects)
{
    QImage rouge(10, 10, QImage::Format_RGB32);
    rouge.fill(qRgb(255, 0, 0));
    const QString nomImage = Dossier.filePath(QStringLiteral("image.png"));
    ASSERT_TRUE(rouge.save(nomImage));

    TCanevasPdf canevas(Fichier);
    canevas.DebuterDocument();
    canevas.DebuterPage(LargeurA4, HauteurA4);
    canevas.DessinerImage(QRect(100, 100, 50, 40), rouge);
    // Drawings of other Qt classes go straight to the page, in the same pixels (vector, no picture).
    canevas.Peintre().fillRect(QRect(500, 500, 30, 20), QColor(0, 0, 255));
    canevas.DessinerFichierImage(QRect(300, 300, 60, 30), nomImage);
    EXPECT_THROW(canevas.DessinerFichierImage(QRect(0, 0, 10, 10), Dossier.filePath(QStringLiteral("absent.png"))),
                 EErreurFichier);
    canevas.TerminerDocument();

    const QImage image = RendrePagePdf(Fichier, 1);
    // Pictures may be stored with a lossy compression: the colour is compared loosely.
    EXPECT_EQ(Pixels(image, QRect(101, 101, 48, 38), qRgb(255, 0, 0), 40), 48 * 38);
    EXPECT_EQ(Pixels(image, QRect(301, 301, 58, 28), qRgb(255, 0, 0), 40), 58 * 28);
    EXPECT_EQ(Pixels(image, QRect(152, 100, 10, 40), qRgb(255, 255, 255)), 10 * 40);
    EXPECT_EQ(Pixels(image, QRect(500, 500, 30, 20), qRgb(0, 0, 255)), 30 * 20);
    EXPECT_EQ(Pixels(image, QRect(499, 499, 32, 22), qRgb(0, 0, 255)), 30 * 20);
}

TEST_F(TestCanevasPdf, FichierEcritSeulementQuandLeDocumentEstComplet)
{
    Ecrire(Fichier, "ancien contenu");
    {
        TCanevasPdf canevas(Fichier);
        canevas.DebuterDocument();
        canevas.DebuterPage(LargeurA4, HauteurA4);
        canevas.EcrireTexte(25, 25, QStringLiteral("inachevé"));
        // Dropped without being ended: the old file stays as it was, nothing is left beside it.
    }
    EXPECT_EQ(Lire(Fichier), QByteArray("ancien contenu"));
    EXPECT_EQ(FichiersDuDossier(), QStringList{QStringLiteral("essai.pdf")});

    {
        TCanevasPdf canevas(Fichier);
        canevas.DebuterDocument();
        canevas.DebuterPage(LargeurA4, HauteurA4);
        canevas.EcrireTexte(25, 25, QStringLiteral("nouveau"));
        canevas.TerminerPage();
        EXPECT_EQ(Lire(Fichier), QByteArray("ancien contenu"));
        canevas.TerminerDocument();
    }
    EXPECT_TRUE(Lire(Fichier).startsWith("%PDF-"));
    EXPECT_EQ(LireTextePdf(Fichier).trimmed(), QStringLiteral("nouveau"));
    EXPECT_EQ(FichiersDuDossier(), QStringList{QStringLiteral("essai.pdf")});
}

TEST_F(TestCanevasPdf, EchecDEcritureSignaleSansToucherALaCible)
{
    // A folder that does not exist, and a target that is a folder: the error names the file and
    // gives the system's reason in French.
    const QString absent = Dossier.filePath(QStringLiteral("absent/essai.pdf"));
    const QString dossierCible = Dossier.filePath(QStringLiteral("cible.pdf"));
    ASSERT_TRUE(QDir(Dossier.path()).mkdir(QStringLiteral("cible.pdf")));
    const struct
    {
        QString Cible;
        QString Raison;
    } cas[] = {{absent, QStringLiteral("fichier ou dossier introuvable")},
               {dossierCible, QStringLiteral("c'est un dossier, pas un fichier")}};
    for (const auto& c : cas) {
        TCanevasPdf canevas(c.Cible);
        try {
            canevas.DebuterDocument();
            canevas.DebuterPage(LargeurA4, HauteurA4);
            canevas.EcrireTexte(25, 25, QStringLiteral("texte"));
            canevas.TerminerDocument();
            ADD_FAILURE() << "no error for " << c.Cible.toStdString();
        } catch (const EErreurFichier& e) {
            EXPECT_EQ(e.NomFichier(), c.Cible);
            EXPECT_EQ(e.Raison(), c.Raison);
        }
    }
    EXPECT_FALSE(QFile::exists(absent));
    EXPECT_TRUE(QFileInfo(dossierCible).isDir());
    EXPECT_EQ(FichiersDuDossier(), QStringList());
}

// A disk that fills up after N bytes while the document is written: the failed write is seen,
// whatever the size of the document (a small one too), and nothing is left.
TEST_F(TestCanevasPdf, DisquePleinEnCoursDEcriture)
{
    const auto dessiner = [&](int pages) {
        TCanevasPdf canevas(Fichier);
        canevas.DebuterDocument();
        for (int p = 0; p < pages; ++p) {
            canevas.DebuterPage(LargeurA4, HauteurA4);
            for (int l = 0; l < 40; ++l)
                canevas.EcrireTexte(25, 25 + 20 * l, QStringLiteral("Ligne %1 de la page %2").arg(l).arg(p));
            canevas.TerminerPage();
        }
        canevas.TerminerDocument();
    };
    dessiner(3);
    const qint64 taille = QFileInfo(Fichier).size();
    ASSERT_GT(taille, 8192);
    for (const rlim_t limite : {rlim_t(0), rlim_t(4096), rlim_t(taille - 1)}) {
        SCOPED_TRACE(limite);
        Ecrire(Fichier, "ancien contenu");
        try {
            TLimiteTailleFichier disque(limite);
            dessiner(3);
            ADD_FAILURE() << "no error with a limit of " << limite;
        } catch (const EErreurFichier& e) {
            EXPECT_EQ(e.NomFichier(), Fichier);
            EXPECT_EQ(e.Raison(), QStringLiteral("le fichier est trop grand"));
        }
        EXPECT_EQ(Lire(Fichier), QByteArray("ancien contenu"));
        EXPECT_EQ(FichiersDuDossier(), QStringList{QStringLiteral("essai.pdf")});
    }
}

TEST_F(TestCanevasPdf, DessinHorsPageRefuse)
{
    TCanevasPdf canevas(Fichier);
    EXPECT_THROW(canevas.DebuterPage(LargeurA4, HauteurA4), EErreurOperationInvalide);
    canevas.DebuterDocument();
    EXPECT_THROW(canevas.EcrireTexte(0, 0, QStringLiteral("x")), EErreurOperationInvalide);
    canevas.DebuterPage(LargeurA4, HauteurA4);
    EXPECT_THROW(canevas.DebuterPage(LargeurA4, HauteurA4), EErreurOperationInvalide);
    canevas.TerminerPage();
    EXPECT_THROW(canevas.Rectangle(0, 0, 10, 10), EErreurOperationInvalide);
    // Ending a document without any page still gives a readable one-page document.
    TCanevasPdf vide(Dossier.filePath(QStringLiteral("vide.pdf")));
    vide.DebuterDocument();
    vide.TerminerDocument();
    EXPECT_EQ(LirePagesPdf(Dossier.filePath(QStringLiteral("vide.pdf"))).size(), 1);
}
} // namespace
