/*
 * Tests the rules that lock data entry and track unsaved changes. SetUp gives Infos two months:
 * month 0 locked, month 1 not. Each case picks the current month through NoteEnCours. The checks
 * look at return values and at the warnings that FReponses captures, and an out-of-range month
 * must throw EErreurIntervalle. TearDown resets Infos and the save-button hook so that no later
 * test inherits them.
 */
#include "Def.h"
#include "Erreurs.h"
#include "Messages.h"
#include "ReglesVerrous.h"
#include "Support.h"

#include <gtest/gtest.h>

namespace
{
class ReglesVerrous : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Infos = StructInfos();
        Infos.TabVornelle.resize(2);
        Infos.TabVornelle[0].VerrouSaisie = true;
        Infos.TabVornelle[1].VerrouSaisie = false;
    }
    void TearDown() override
    {
        Infos = StructInfos();
        // The hook is cleared because the lambda set below captures a local list that no longer
        // exists once the test ends.
        CrochetBoutonEnregistrer = nullptr;
    }
    // Collects the message boxes shown during a test. The tests read Messages() and Inattendus()
    // from it.
    TReponsesDialogues FReponses;
};

TEST_F(ReglesVerrous, ModificationActiveLeBoutonEnregistrer)
{
    QList<bool> bouton;
    CrochetBoutonEnregistrer = [&bouton](bool actif) { bouton.append(actif); };
    SignalerModification();
    EXPECT_TRUE(Infos.Modifier);
    DefinirModification(false);
    EXPECT_FALSE(Infos.Modifier);
    DefinirModification(true);
    // SignalerModification also reports to the hook, so the three calls give true, false, true in
    // that order.
    EXPECT_EQ(bouton, (QList<bool>{true, false, true}));

    CrochetBoutonEnregistrer = nullptr; // no window: the flag alone
    DefinirModification(false);
    EXPECT_FALSE(Infos.Modifier);
    EXPECT_TRUE(FReponses.Messages().isEmpty());
}

TEST_F(ReglesVerrous, TestsDuVerrouDuMoisCourant)
{
    const QString saisie = QString::fromUtf16(u"Impossible la saisie est verrouillée !");
    const QString validation = QString::fromUtf16(u"Vous devez valider la Vornelle. Vérifiez !");
    struct Cas
    {
        SmallInt mois; // 0 locked, 1 not locked
        bool avertir;
        bool (*tester)(bool);
        bool resultat;
        QString message; // empty: no message
    } const cas[] = {
        {0, true, VerifierSaisieVerrouillee, true, saisie}, {0, false, VerifierSaisieVerrouillee, true, {}},
        {1, true, VerifierSaisieVerrouillee, false, {}},    {1, true, VerifierNoteValidee, false, validation},
        {1, false, VerifierNoteValidee, false, {}},         {0, true, VerifierNoteValidee, true, {}},
    };
    for (const Cas& c : cas) {
        // Emptied before each case so that the count checks only this case's message.
        FReponses.Vider();
        Infos.NoteEnCours = c.mois;
        EXPECT_EQ(c.tester(c.avertir), c.resultat) << c.mois << c.avertir;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(FReponses.Messages().isEmpty()) << c.mois << c.avertir;
        } else {
            ASSERT_EQ(FReponses.Messages().size(), 1);
            EXPECT_EQ(FReponses.Messages()[0].Texte, c.message);
            // The options are masked to their icon bits, so only the warning icon is checked,
            // whatever buttons are set.
            EXPECT_EQ(FReponses.Messages()[0].Options & MB_MASQUE_ICONE, MB_ICONWARNING);
        }
    }
    EXPECT_TRUE(FReponses.Inattendus().isEmpty());
}

TEST_F(ReglesVerrous, SansMoisCourant)
{
    Infos.NoteEnCours = 2;
    // NoteEnCours 2 is past the two months of SetUp, so the check throws instead of returning.
    // With the table emptied, even month 0 is out of range.
    EXPECT_THROW(VerifierSaisieVerrouillee(false), EErreurIntervalle);
    Infos.TabVornelle.clear();
    Infos.NoteEnCours = 0;
    EXPECT_THROW(VerifierNoteValidee(true), EErreurIntervalle);
    EXPECT_TRUE(FReponses.Messages().isEmpty());
}
} // namespace
