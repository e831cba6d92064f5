/*
 * Tests the form and control helpers. CreerFiche builds a form under a busy counter and wait
 * cursor, sets its help context and may first commit pending input. The fades are tested through a
 * replaceable wait function. Smaller helpers cover control enabling and centring, finding a
 * numbered sibling by name, tags, menus and the screen colour count. The test forms write what
 * they see while being built into file-level globals, because CreerFiche constructs them itself.
 */
#include "CouleursSysteme.h"
#include "Fiches.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPaintEvent>

#include <functional>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace
{
// What a form saw of the busy counter and the cursor while it was built.
struct TConstruction
{
    // −1 and false mean "no form built yet", so a construction that did not happen can be told
    // apart from one that did.
    int Compteur = -1;
    bool Sablier = false;
    int ValidationsAvant = -1;
};
TConstruction Construction;
// Counts the calls to the input-commit hook, so a test can tell whether a commit happened before
// construction.
int Validations = 0;

class TFicheEssai : public QDialog
{
public:
    // Records the busy counter, whether the override cursor is the wait cursor, and the number of
    // commits made so far.
    explicit TFicheEssai(const QString& titre)
    {
        setWindowTitle(titre);
        Construction.Compteur = CompteurTraitement;
        Construction.Sablier =
            QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        Construction.ValidationsAvant = Validations;
    }
};

class TFicheEnEchec : public QDialog
{
public:
    // Throws during construction, to check that CreerFiche still restores the counter and the
    // cursor.
    TFicheEnEchec() { throw std::runtime_error("construction impossible"); }
};

// Notes the window opacity at each painting of the form.
class TFicheOpacite : public QWidget
{
public:
    QList<double> Opacites;

protected:
    // Each painting records the opacity at that moment, so the test can follow the fade frame by
    // frame.
    void paintEvent(QPaintEvent*) override { Opacites.append(windowOpacity()); }
};
} // namespace

TEST(CreerFiche, ContexteDAideSablierEtValidation)
{
    // The hook counts commits. ValidationsAvant == 1 below shows that, when asked, the commit
    // comes before the form is built.
    DefinirValidationSaisie([](bool) { ++Validations; });
    Validations = 0;
    // 1006 is passed as the help context and true asks for a commit. The title goes on to the
    // form's constructor.
    std::unique_ptr<TFicheEssai> fiche = CreerFiche<TFicheEssai>(1006, true, QStringLiteral("Assistant"));
    EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Assistant"));
    EXPECT_EQ(LireContexteAide(fiche.get()), 1006);
    // During construction the counter is 1 and the wait cursor is on. Afterwards the counter is
    // back at 0 and there is no override cursor.
    EXPECT_EQ(Construction.Compteur, 1);
    EXPECT_TRUE(Construction.Sablier);
    EXPECT_EQ(Construction.ValidationsAvant, 1);
    EXPECT_EQ(CompteurTraitement, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    std::unique_ptr<TFicheEssai> variable;
    // This overload fills an existing pointer. With false, no commit is made, so the count stays
    // 1.
    CreerFiche(variable, 1205, false, QStringLiteral("Cumuls"));
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(LireContexteAide(variable.get()), 1205);
    EXPECT_EQ(Validations, 1); // no commit asked this time
    // Clears the hook so that later tests see no commit counting.
    DefinirValidationSaisie({});
}

TEST(CreerFiche, LEchecRemetLeCompteurEtLeCurseur)
{
    // The exception reaches the caller, but the counter and the cursor are restored first.
    EXPECT_THROW(CreerFiche<TFicheEnEchec>(1001, false), std::runtime_error);
    EXPECT_EQ(CompteurTraitement, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The fades wait between their steps: the test notes each wait, and the window's opacity then,
// instead of sleeping.
class FicheFondu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // DefinirAttente returns the previous wait function. It is kept and given back in
        // TearDown, so other tests wait for real.
        FAttenteReelle = DefinirAttente([this](int millisecondes) {
            Attentes.append(millisecondes);
            OpacitesAttentes.append(Fiche.windowOpacity());
        });
    }
    void TearDown() override { DefinirAttente(std::move(FAttenteReelle)); }

    TFicheOpacite Fiche;
    QList<int> Attentes;
    QList<double> OpacitesAttentes;

private:
    std::function<void(int)> FAttenteReelle;
};

TEST_F(FicheFondu, RienSurUneFicheDejaVisible)
{
    Fiche.show();
    // The form is already visible and half transparent: a fade-in must neither repaint it, wait,
    // nor change its opacity.
    Fiche.setWindowOpacity(0.5);
    const double opacite = Fiche.windowOpacity();
    Fiche.Opacites.clear();
    AfficherFicheFondu(&Fiche, true);
    EXPECT_TRUE(Fiche.isVisible());
    EXPECT_EQ(Fiche.windowOpacity(), opacite);
    EXPECT_TRUE(Fiche.Opacites.isEmpty());
    EXPECT_TRUE(Attentes.isEmpty());
}

TEST_F(FicheFondu, ApparitionEtDisparitionParPasDe17)
{
    AfficherFicheFondu(&Fiche, true);
    EXPECT_TRUE(Fiche.isVisible());
    EXPECT_DOUBLE_EQ(Fiche.windowOpacity(), 1.0);
    // Every step was drawn, then held 25 ms: 17/255, 34/255 ... 255/255.
    QList<double> attendues;
    // Steps of 17 from 17 to 255 give 15 steps, because 255 / 17 = 15.
    for (int alpha = 17; alpha <= 255; alpha += 17)
        attendues.append(alpha / 255.0);
    EXPECT_EQ(Attentes, QList<int>(attendues.size(), 25));
    ASSERT_EQ(OpacitesAttentes.size(), attendues.size());
    ASSERT_GE(Fiche.Opacites.size(), attendues.size());
    // Only the last 15 paintings are compared, because showing the form may paint it before the
    // fade starts.
    const QList<double> dernieres = Fiche.Opacites.mid(Fiche.Opacites.size() - attendues.size());
    for (qsizetype i = 0; i < attendues.size(); ++i) {
        EXPECT_NEAR(dernieres.at(i), attendues.at(i), 0.002) << i;
        EXPECT_NEAR(OpacitesAttentes.at(i), attendues.at(i), 0.002) << i;
    }

    Fiche.Opacites.clear();
    Attentes.clear();
    OpacitesAttentes.clear();
    MasquerFicheFondu(&Fiche, true);
    EXPECT_FALSE(Fiche.isVisible());
    // The fade-out also takes 15 steps, from 238/255 down to 0.
    ASSERT_EQ(Fiche.Opacites.size(), 15);
    EXPECT_NEAR(Fiche.Opacites.first(), 238 / 255.0, 0.002);
    EXPECT_NEAR(Fiche.Opacites.last(), 0.0, 0.002);
    EXPECT_EQ(Attentes, QList<int>(15, 25));
    ASSERT_EQ(OpacitesAttentes.size(), 15);
    EXPECT_NEAR(OpacitesAttentes.last(), 0.0, 0.002); // hidden only after the last step was held
    MasquerFicheFondu(&Fiche, true);                  // already hidden: nothing
    EXPECT_EQ(Fiche.Opacites.size(), 15);
    EXPECT_EQ(Attentes.size(), 15);

    // Shown again without fading, it is not left transparent, and nothing waits.
    AfficherFicheFondu(&Fiche, false);
    EXPECT_TRUE(Fiche.isVisible());
    EXPECT_DOUBLE_EQ(Fiche.windowOpacity(), 1.0);
    MasquerFicheFondu(&Fiche, false);
    EXPECT_FALSE(Fiche.isVisible());
    EXPECT_EQ(Attentes.size(), 15);
}

TEST(Controles, ActiverAvecSaCouleur)
{
    QLineEdit edit;
    // A disabled control gets clBtnFace as its base colour, whatever colour was passed. An enabled
    // control uses the colour given.
    ActiverControle(&edit, false, Qt::white);
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Base), clBtnFace);
    ActiverControle(&edit, true, QColor(255, 255, 192));
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_EQ(edit.palette().color(QPalette::Active, QPalette::Base), QColor(255, 255, 192));
    // A null control must be tolerated; the test only requires that the call returns.
    ActiverControle(nullptr, true, Qt::white);
}

TEST(Controles, CentrerDansLeConteneur)
{
    struct Cas
    {
        QSize Enfant;
        QPoint Attendu;
    };
    QWidget conteneur;
    conteneur.resize(200, 100);
    // The child is centred in 200 × 100: (200 − 50) / 2 = 75 and (100 − 20) / 2 = 40. Odd sizes
    // round down: 149 / 2 gives 74 and 79 / 2 gives 39. An axis where the child is larger goes to
    // 0. The size never changes.
    for (const Cas& c :
         {Cas{{50, 20}, {75, 40}}, Cas{{51, 21}, {74, 39}}, Cas{{300, 150}, {0, 0}}, Cas{{250, 10}, {0, 45}}}) {
        QWidget enfant(&conteneur);
        enfant.setGeometry(5, 5, c.Enfant.width(), c.Enfant.height());
        CentrerControle(&conteneur, &enfant);
        EXPECT_EQ(enfant.pos(), c.Attendu);
        EXPECT_EQ(enfant.size(), c.Enfant);
    }
}

TEST(Controles, ComposantNumeroteDeLaMemeFenetre)
{
    QWidget fenetre;
    auto* depart = new QGroupBox(&fenetre);
    auto* arrivee = new QGroupBox(&fenetre);
    auto* type0 = new QLineEdit(depart);
    type0->setObjectName(QStringLiteral("DepartType0"));
    auto* type1 = new QLineEdit(depart);
    type1->setObjectName(QStringLiteral("DepartType1"));
    auto* type12 = new QLineEdit(arrivee); // on another panel of the same window
    type12->setObjectName(QStringLiteral("DepartType12"));

    // The last character of the name is replaced by the number, so "DepartType0" with 12 finds
    // "DepartType12", even on another group box of the same window.
    EXPECT_EQ(ChercherComposantNumero(type0, 12), type12);
    EXPECT_EQ(ChercherComposantNumero(type1, 0), type0);
    EXPECT_EQ(ChercherComposantNumero(type12, 1), nullptr); // only the last character goes: "DepartType11"
    EXPECT_EQ(ChercherComposantNumero(type0, 0), type0);
    EXPECT_EQ(ChercherComposantNumero(type0, 5), nullptr);
    EXPECT_EQ(ChercherComposantNumero(nullptr, 1), nullptr);
    EXPECT_EQ(ChercherComposantNumero(&fenetre, 1), nullptr); // no name, no owner

    QObject proprietaire;
    auto* action0 = new QObject(&proprietaire);
    action0->setObjectName(QStringLiteral("Export0"));
    auto* action3 = new QObject(&proprietaire);
    action3->setObjectName(QStringLiteral("Export3"));
    // Plain QObjects that share a parent are searched as well.
    EXPECT_EQ(ChercherComposantNumero(action0, 3), action3);
}

TEST(Controles, TagMenuEtClavier)
{
    QAction action;
    // An unset tag reads 0, and a null object also reads 0.
    EXPECT_EQ(LireTag(&action), 0);
    EcrireTag(&action, 2);
    EXPECT_EQ(LireTag(&action), 2);
    EXPECT_EQ(LireTag(nullptr), 0);

    // ActiverMenu switches visibility and enabling together.
    ActiverMenu(&action, false);
    EXPECT_FALSE(action.isVisible());
    EXPECT_FALSE(action.isEnabled());
    ActiverMenu(&action, true);
    EXPECT_TRUE(action.isVisible());
    EXPECT_TRUE(action.isEnabled());

    EXPECT_FALSE(ToucheControleEnfoncee()); // nothing held in a test run
}

TEST(Couleurs, PuissanceDeDeuxDesBitsParPixel)
{
    // The result is 2 to the power of the bit count. It stops at the largest qint64 from 63 bits
    // upward, so large counts do not overflow.
    const QList<std::pair<int, qint64>> cas = {
        {0, 1},
        {1, 2},
        {8, 256},
        {16, 65536},
        {24, 16777216},
        {32, 4294967296LL},
        {62, qint64(1) << 62},
        {63, std::numeric_limits<qint64>::max()},
        {65536, std::numeric_limits<qint64>::max()},
    };
    for (const auto& [bits, couleurs] : cas)
        EXPECT_EQ(CalculerNombreCouleurs(bits), couleurs) << bits;

    // The global is saved and restored around the check. 256 colours counts as limited and 65 536
    // does not.
    const qint64 precedent = NombreCouleursEcran;
    NombreCouleursEcran = CalculerNombreCouleurs(8);
    EXPECT_TRUE(AffichageCouleursLimitees());
    NombreCouleursEcran = CalculerNombreCouleurs(16);
    EXPECT_FALSE(AffichageCouleursLimitees());
    NombreCouleursEcran = precedent;
}
