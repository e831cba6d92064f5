#include "ZoneCalculatrice.h"

#include "../ui/AideControles.h"
#include "AideParametres.h"
#include "Fiches.h"
#include "FocusBtn.h"
#include "Messages.h"
#include "Nombres.h"
#include "PersoEdit.h"
#include "ValidationSaisie.h"
#include "ZoneTexte.h"

#include <gtest/gtest.h>

#include <ostream>

// Amounts in failure messages as their text.
void PrintTo(const Currency& montant, std::ostream* flux)
{
    *flux << ConvertirMontantEnTexte(montant).toStdString();
}

namespace
{
QString L(const char* texte)
{
    return QString::fromUtf8(texte);
}

const QString FormuleIncorrecte = L("La formule de calcul est incorrecte. Vérifiez la syntaxe !");
const QString HorsLimites =
    L("Montant hors limites : le résultat dépasserait 922 337 203 685 477,5807 en valeur absolue.");

Currency DixMilliemes(qint64 valeur)
{
    return Currency::DepuisDixMilliemes(valeur);
}

class ZoneCalculatrice : public ::testing::Test
{
protected:
    TReponsesDialogues Reponses;

    // Types a formula and presses Enter in it, as the user does.
    static void Calculer(TFicheZoneCalculatrice& f, const char* formule)
    {
        f.FormuleCalcul->setText(L(formule));
        Taper(f.FormuleCalcul, Qt::Key_Return);
    }
};

// Opening on 12,50: the formula 12,5 and the result 12,50; "Valider" returns the amount shown.
TEST_F(ZoneCalculatrice, OuvertureEtValidation)
{
    Currency valeur = DixMilliemes(125000);
    QString formule, resultat;
    int contexte = 0;
    EXPECT_TRUE(ExecuterFiche<TFicheZoneCalculatrice>([&] { return AfficherZoneCalculatrice(valeur); },
                                                      [&](TFicheZoneCalculatrice& f) {
                                                          contexte = LireContexteAide(&f);
                                                          formule = f.FormuleCalcul->text();
                                                          resultat = f.Resultat->Caption();
                                                          Calculer(f, "1/3");
                                                          f.Valider->click();
                                                      }));
    EXPECT_EQ(contexte, 1001);
    EXPECT_EQ(formule, L("12,5"));
    EXPECT_EQ(resultat, L("12,50"));
    EXPECT_EQ(valeur, DixMilliemes(3333)); // shown 0,33, kept to four decimals
    EXPECT_TRUE(Reponses.Messages().isEmpty());
}

// Formulas and what the window shows: the amount to cents, to four decimals underneath; a wrong
// formula, or a right one whose result no amount can hold, says so, with the focus on it, and leaves the
// result as it was.
TEST_F(ZoneCalculatrice, Formules)
{
    TFicheZoneCalculatrice f;
    ActiverFenetre(&f);
    const struct
    {
        const char* Formule;
        const char* Affiche;
        qint64 Valeur;
        QString Erreur;
    } cas[] = {
        {"10+2,5*2", "15,00", 150000, {}},
        {"1/3", "0,33", 3333, {}},
        {"1 + 2", "0,33", 3333, FormuleIncorrecte},
        {"", "0,00", 0, {}},
        {"1/0", "0,00", 0, FormuleIncorrecte},
        {"  1234,5*2  ", "2 469,00", 24690000, {}},
        {"ARCSIN(2)", "2 469,00", 24690000, FormuleIncorrecte},
        {"1E15", "2 469,00", 24690000, HorsLimites},
        {"-999999999999999", "2 469,00", 24690000, HorsLimites},
        {"1E4000*1E4000", "2 469,00", 24690000, FormuleIncorrecte},
        {"2+3=4", "5,00", 50000, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Formule);
        Reponses.Vider();
        Calculer(f, c.Formule);
        EXPECT_TRUE(f.isVisible()); // Enter computes only: no button is pressed by it
        EXPECT_EQ(f.Resultat->Caption(), L(c.Affiche).replace(QLatin1Char(' '), QChar(0x00A0)));
        EXPECT_EQ(f.Valeur(), DixMilliemes(c.Valeur));
        EXPECT_EQ(Reponses.TextesMessages(), c.Erreur.isEmpty() ? QStringList() : QStringList{c.Erreur});
        if (!c.Erreur.isEmpty()) {
            EXPECT_EQ(QApplication::focusWidget(), f.FormuleCalcul);
        }
    }
}

// Leaving the formula computes it, so that "Valider" takes what was typed last.
TEST_F(ZoneCalculatrice, SortieDeLaFormule)
{
    Currency valeur = DixMilliemes(10000);
    EXPECT_TRUE(ExecuterFiche<TFicheZoneCalculatrice>([&] { return AfficherZoneCalculatrice(valeur); },
                                                      [&](TFicheZoneCalculatrice& f) {
                                                          ActiverFenetre(&f);
                                                          f.FormuleCalcul->setFocus();
                                                          f.FormuleCalcul->setText(L("3*4,25"));
                                                          f.Valider->setFocus();
                                                          f.Valider->click();
                                                      }));
    EXPECT_EQ(valeur, DixMilliemes(127500));
}

// Escape, or "Annuler", closes the window without changing the value.
TEST_F(ZoneCalculatrice, AnnulationSansChangement)
{
    for (const bool echap : {true, false}) {
        SCOPED_TRACE(echap);
        Currency valeur = DixMilliemes(125000);
        EXPECT_FALSE(ExecuterFiche<TFicheZoneCalculatrice>([&] { return AfficherZoneCalculatrice(valeur); },
                                                           [&](TFicheZoneCalculatrice& f) {
                                                               Calculer(f, "99");
                                                               if (echap)
                                                                   Taper(f.FormuleCalcul, Qt::Key_Escape);
                                                               else
                                                                   f.Annuler->click();
                                                           }));
        EXPECT_EQ(valeur, DixMilliemes(125000));
    }
}

// A picture of the window on a sum of receipts.
TEST_F(ZoneCalculatrice, Apercu)
{
    TFicheZoneCalculatrice f;
    f.DefinirValeur(DixMilliemes(125000));
    ActiverFenetre(&f);
    Calculer(f, "12,5+8,9+27,35");
    EnregistrerApercu(&f, QStringLiteral("ZoneCalculatrice"));
}
} // namespace
