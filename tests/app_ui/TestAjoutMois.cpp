#include "../app/MoisFactices.h"
#include "AjoutMois.h"

#include "../ui/AideControles.h"
#include "AideParametres.h"
#include "Fiches.h"
#include "FocusBtn.h"
#include "Messages.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace
{
QString L(const char* texte)
{
    return QString::fromUtf8(texte);
}

const QString MoisExistant = L("Ce mois existe déjà dans la saisie. Vérifiez !");

// A file with September and November 2010 and February 2011; the current year is 2011.
class AjoutMois : public ::testing::Test
{
protected:
    TReponsesDialogues Reponses;
    TMoisFactices Mois;
};

// Adding October 2010: the caption given, the month and year proposed, then chosen and handed back.
TEST_F(AjoutMois, AjoutDUnMois)
{
    SmallInt mois = 5;
    QString annee = L("2011");
    int contexte = 0;
    QString titre;
    EXPECT_TRUE(
        ExecuterFiche<TFicheAjoutMois>([&] { return AfficherAjoutMois(L("Ajouter un nouveau mois"), mois, annee); },
                                       [&](TFicheAjoutMois& f) {
                                           contexte = LireContexteAide(&f);
                                           titre = f.windowTitle();
                                           EXPECT_EQ(f.MoisSaisie->count(), 12);
                                           EXPECT_EQ(f.MoisSaisie->itemText(0), L("Janvier"));
                                           EXPECT_EQ(f.MoisSaisie->currentText(), L("Juin"));
                                           EXPECT_EQ(f.AnneeSaisie->count(), 6);
                                           EXPECT_EQ(f.AnneeSaisie->currentText(), L("2011"));
                                           f.MoisSaisie->setCurrentIndex(9);
                                           f.AnneeSaisie->setCurrentText(L("2010"));
                                           f.Valider->click();
                                       }));
    EXPECT_EQ(contexte, 1201);
    EXPECT_EQ(titre, L("Ajouter un nouveau mois"));
    EXPECT_EQ(mois, 9);
    EXPECT_EQ(annee, L("2010"));
    EXPECT_TRUE(Reponses.Messages().isEmpty());
}

// A month the file holds is refused with the focus on the month; the window stays open, and
// cancelling it leaves month and year as they were. Without a caption the window keeps its own.
TEST_F(AjoutMois, MoisExistantRefuse)
{
    SmallInt mois = 8;
    QString annee = L("2010");
    QString titre;
    bool resteOuverte = false;
    EXPECT_FALSE(ExecuterFiche<TFicheAjoutMois>([&] { return AfficherAjoutMois(QString(), mois, annee); },
                                                [&](TFicheAjoutMois& f) {
                                                    titre = f.windowTitle();
                                                    f.Valider->click();
                                                    resteOuverte = f.isVisible();
                                                    // February 2010 would do, but the user cancels
                                                    f.MoisSaisie->setCurrentIndex(1);
                                                    Taper(f.MoisSaisie, Qt::Key_Escape);
                                                }));
    EXPECT_EQ(titre, L("Nouveau mois"));
    EXPECT_TRUE(resteOuverte);
    EXPECT_EQ(Reponses.TextesMessages(), QStringList{MoisExistant});
    EXPECT_EQ(mois, 8);
    EXPECT_EQ(annee, L("2010"));
}

// Renaming a month whose year lies outside the six proposed keeps its year; an empty year is refused;
// a month index out of the list starts on January, a negative one on none (refused).
TEST_F(AjoutMois, AnneesEtMoisHorsListe)
{
    const struct
    {
        const char* Cas;
        int Mois;
        const char* Annee;
        QString AnneeAffichee;
        QString MoisAffiche;
        QStringList Messages;
        bool Accepte;
    } cas[] = {
        {"année hors liste", 3, "2003", L("2003"), L("Avril"), {}, true},
        {"année vide", 3, "", QString(), L("Avril"), {L("Vous devez indiquer une année. Vérifiez !")}, false},
        {"mois au-delà de décembre", 12, "2012", L("2012"), L("Janvier"), {}, true},
        {"mois négatif", -1, "2012", L("2012"), QString(), {L("Vous devez indiquer un mois. Vérifiez !")}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        Reponses.Vider();
        SmallInt mois = SmallInt(c.Mois);
        QString annee = L(c.Annee);
        QString anneeAffichee, moisAffiche;
        QString focus;
        EXPECT_EQ(ExecuterFiche<TFicheAjoutMois>(
                      [&] { return AfficherAjoutMois(L("Renommer le mois en cours"), mois, annee); },
                      [&](TFicheAjoutMois& f) {
                          ActiverFenetre(&f);
                          anneeAffichee = f.AnneeSaisie->currentText();
                          moisAffiche = f.MoisSaisie->currentText();
                          f.Valider->click();
                          if (f.isVisible() && QApplication::focusWidget())
                              focus = QApplication::focusWidget()->objectName();
                          if (f.isVisible())
                              f.Annuler->click();
                      }),
                  c.Accepte);
        EXPECT_EQ(anneeAffichee, c.AnneeAffichee);
        EXPECT_EQ(moisAffiche, c.MoisAffiche);
        EXPECT_EQ(Reponses.TextesMessages(), c.Messages);
        EXPECT_EQ(annee, L(c.Annee)); // kept: either chosen again, or the window cancelled
        if (!c.Accepte) {
            EXPECT_EQ(focus, c.Mois < 0 ? L("MoisSaisie") : L("AnneeSaisie"));
            EXPECT_EQ(mois, c.Mois);
        } else {
            EXPECT_EQ(mois, c.Mois < 12 ? c.Mois : 0);
        }
    }
}

// Renaming February 2011 to itself is refused; to the same month of another year it is accepted.
TEST_F(AjoutMois, RenommerLeMois)
{
    SmallInt& mois = Infos.TabVornelle[2].MoisSaisie;
    QString& annee = Infos.TabVornelle[2].AnneeSaisie;
    EXPECT_TRUE(
        ExecuterFiche<TFicheAjoutMois>([&] { return AfficherAjoutMois(L("Renommer le mois en cours"), mois, annee); },
                                       [&](TFicheAjoutMois& f) {
                                           f.Valider->click();
                                           EXPECT_TRUE(f.isVisible());
                                           f.AnneeSaisie->setCurrentText(L("2012"));
                                           f.Valider->click();
                                       }));
    EXPECT_EQ(Reponses.TextesMessages(), QStringList{MoisExistant});
    EXPECT_EQ(Infos.TabVornelle[2].MoisSaisie, 1);
    EXPECT_EQ(Infos.TabVornelle[2].AnneeSaisie, L("2012"));
}

// A picture of the window, to compare with the Part.
TEST_F(AjoutMois, Apercu)
{
    TFicheAjoutMois fiche;
    fiche.setWindowTitle(L("Ajouter un nouveau mois"));
    fiche.AfficherMois(9, L("2010"));
    ActiverFenetre(&fiche);
    EnregistrerApercu(&fiche, QStringLiteral("AjoutMois"));
}
} // namespace
