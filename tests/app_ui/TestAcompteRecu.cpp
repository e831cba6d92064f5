// The values typed in the entry page's totals and currency panels, as the user types them: the advance
// received and the conversion rate. A text that the page cannot read as its value is refused with its
// reason, and the value the file has stays in the field, in the totals and in the saved file.

#include "../ui/AideFrappeTableau.h"
#include "AidePageSaisie.h"

#include "Nombres.h"
#include "PersoEdit.h"
#include "ValeursSaisie.h"
#include "ZoneTexte.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <functional>
#include <ostream>

// Texts and amounts in failure messages, readable.
void PrintTo(const QString& texte, std::ostream* sortie)
{
    *sortie << '"' << texte.toStdString() << '"';
}

void PrintTo(const Currency& montant, std::ostream* sortie)
{
    *sortie << ConvertirMontantEnTexte(montant).toStdString();
}

namespace
{
const QString HorsLimites =
    QString::fromUtf8("Montant hors limites : le résultat dépasserait 922 337 203 685 477,5807 en valeur absolue.");

QString PasUnMontant(const char* texte)
{
    return QString::fromUtf8("« %1 » n'est pas un montant valide.").arg(QString::fromUtf8(texte));
}

class AcompteRecu : public PageSaisieTest
{
protected:
    void OuvrirSeptembre()
    {
        PreparerInfos();
        Mois(8, QStringLiteral("2010"), LignesSeptembre());
        OuvrirInfos();
    }

    /// Back into the advance from the control that Tab reached, by Shift+Tab.
    void RevenirALAcompte()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), fiche->AcompteRecu);
    }
};

// 50 typed and Tab, then a text that no amount can hold or that is no amount, left by Tab, by Enter or by
// the save itself: its reason once, and the 50 stays in the field, in "Solde dû" and in the file saved.
TEST_F(AcompteRecu, UnTexteIllisibleLaisseLAcompteQueLeFichierA)
{
    const Currency cinquante = Currency::DepuisUnites(50);
    const struct
    {
        const char* Tape;
        QString Message;
    } textes[] = {
        {"999999999999999", HorsLimites},
        {"-999999999999999", HorsLimites},
        {"--7-", PasUnMontant("--7-")},
    };
    const struct
    {
        const char* Nom;
        std::function<void()> Quitter;
    } sorties[] = {
        {"Tab", [&] { QTest::keyClick(fiche->AcompteRecu, Qt::Key_Tab); }},
        {"Entrée", [&] { QTest::keyClick(fiche->AcompteRecu, Qt::Key_Return); }},
        {"Ctrl+S", [] { FrapperToucheAuFocus(Qt::Key_S, Qt::ControlModifier); }},
    };
    for (const auto& t : textes) {
        for (const auto& s : sorties) {
            SCOPED_TRACE(std::string(t.Tape) + " puis " + s.Nom);
            OuvrirSeptembre();
            ASSERT_EQ(fiche->TotalAPayer->Caption(), QStringLiteral("207,81"));
            fiche->AcompteRecu->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(fiche->AcompteRecu, QStringLiteral("50"));
            QTest::keyClick(fiche->AcompteRecu, Qt::Key_Tab);
            ASSERT_TRUE(reponses.Messages().isEmpty());
            ASSERT_EQ(MoisAffiche().AcompteRecu, cinquante);
            ASSERT_EQ(fiche->TotalAPayer->Caption(), QStringLiteral("157,81"));

            RevenirALAcompte();
            QTest::keyClicks(fiche->AcompteRecu, QString::fromUtf8(t.Tape));
            s.Quitter();
            EXPECT_EQ(reponses.TextesMessages(), QStringList{t.Message});
            EXPECT_EQ(fiche->AcompteRecu->AsCurrency(), cinquante);
            if (QApplication::focusWidget() != fiche->AcompteRecu) {
                EXPECT_EQ(fiche->AcompteRecu->text(), QStringLiteral("50,00"));
            }
            EXPECT_EQ(MoisAffiche().AcompteRecu, cinquante);
            EXPECT_EQ(fiche->TotalAPayer->Caption(), QStringLiteral("157,81"));

            if (QString::fromUtf8(s.Nom) != QStringLiteral("Ctrl+S"))
                FrapperToucheAuFocus(Qt::Key_S, Qt::ControlModifier);
            EXPECT_FALSE(Infos.Modifier);
            EXPECT_EQ(Relire().TabVornelle[0].AcompteRecu, cinquante);
            EXPECT_EQ(reponses.Messages().size(), 1);
            reponses.Vider();
            Fermer();
        }
    }
}

// A text that is no amount pasted into the advance (Ctrl+V) or set there by an assistive tool: its reason
// once, after the tool's call has returned, and the advance the file has stays, down to the saved file.
TEST_F(AcompteRecu, UnTexteColleOuDonneParUnOutilQuiNEstPasUnMontantEstDit)
{
    const Currency cinquante = Currency::DepuisUnites(50);
    const struct
    {
        const char* Nom;
        std::function<void(const QString&)> Donner;
    } voies[] = {
        {"Ctrl+V",
         [&](const QString& texte) {
             QGuiApplication::clipboard()->setText(texte);
             fiche->AcompteRecu->setFocus(Qt::TabFocusReason);
             QTest::keyClick(fiche->AcompteRecu, Qt::Key_V, Qt::ControlModifier);
         }},
        {"outil",
         [&](const QString& texte) {
             QAccessibleInterface* acompte = QAccessible::queryAccessibleInterface(fiche->AcompteRecu);
             ASSERT_NE(acompte, nullptr);
             ASSERT_NE(acompte->editableTextInterface(), nullptr);
             acompte->editableTextInterface()->replaceText(0, acompte->textInterface()->characterCount(), texte);
             EXPECT_TRUE(reponses.Messages().isEmpty()) << "said within the call";
             QCoreApplication::processEvents();
         }},
    };
    for (const auto& v : voies) {
        for (const char* texte : {"--7-", "abc", "12.5"}) {
            SCOPED_TRACE(std::string(v.Nom) + " " + texte);
            OuvrirSeptembre();
            MoisAffiche().AcompteRecu = cinquante;
            fiche->AfficherSaisieMoisEncours();
            reponses.Vider();

            v.Donner(QString::fromUtf8(texte));
            EXPECT_EQ(reponses.TextesMessages(), QStringList{PasUnMontant(texte)});
            EXPECT_EQ(fiche->AcompteRecu->AsCurrency(), cinquante);
            FrapperToucheAuFocus(Qt::Key_S, Qt::ControlModifier);
            // Being edited, the field shows the plain number.
            EXPECT_EQ(fiche->AcompteRecu->text(), QApplication::focusWidget() == fiche->AcompteRecu
                                                      ? QStringLiteral("50")
                                                      : QStringLiteral("50,00"));
            EXPECT_EQ(fiche->TotalAPayer->Caption(), QStringLiteral("157,81"));
            EXPECT_EQ(Relire().TabVornelle[0].AcompteRecu, cinquante);
            EXPECT_EQ(reponses.Messages().size(), 1);
            Fermer();
        }
    }
}

// A text put into the field other than by typing, and handed to the page as a change, is read the same
// way: refused, never taken as an advance of 0.
TEST_F(AcompteRecu, UnTexteQueLeChampNAPasPrisNeDevientPasZero)
{
    OuvrirSeptembre();
    MoisAffiche().AcompteRecu = Currency::DepuisUnites(50);
    fiche->AfficherSaisieMoisEncours();
    for (const char* texte : {"999 999 999 999 999,00", "--7-"}) {
        SCOPED_TRACE(texte);
        reponses.Vider();
        fiche->AcompteRecu->setText(QString::fromUtf8(texte));
        fiche->AcompteRecu->DoExitChange();
        EXPECT_EQ(reponses.TextesMessages(),
                  QStringList{QString::fromUtf8(texte).startsWith(u'-') ? PasUnMontant(texte) : HorsLimites});
        EXPECT_EQ(MoisAffiche().AcompteRecu, Currency::DepuisUnites(50));
        EXPECT_EQ(fiche->AcompteRecu->text(), QStringLiteral("50,00"));
        EXPECT_EQ(fiche->TotalAPayer->Caption(), QStringLiteral("157,81"));
    }
}

// The conversion rate of another currency: a text that is no number is said, and the rate stays.
TEST_F(AcompteRecu, UnTauxDeConversionIllisibleEstDitEtLeTauxReste)
{
    PreparerInfos();
    Infos.MonnaieEuro = false;
    Infos.TauxConversionMonnaie = 1.5;
    Mois(8, QStringLiteral("2010"), LignesSeptembre());
    OuvrirInfos();
    ASSERT_TRUE(fiche->TauxConversionMonnaie->isVisible());
    fiche->TauxConversionMonnaie->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(fiche->TauxConversionMonnaie, QStringLiteral("1,2,3"));
    QTest::keyClick(fiche->TauxConversionMonnaie, Qt::Key_Tab);
    EXPECT_EQ(reponses.TextesMessages(), QStringList{QString::fromUtf8("« 1,2,3 » n'est pas un nombre valide.")});
    EXPECT_EQ(fiche->TauxConversionMonnaie->text(), QStringLiteral("1,500"));
    EXPECT_EQ(Infos.TauxConversionMonnaie, 1.5);
    EXPECT_FALSE(Infos.Modifier);
}
} // namespace
