// The expense types window's tree typed in as a user does: a click on the current cell followed at once by
// keys puts them in that cell.

#include "ParamDepenses.h"

#include "../ui/AideFrappeTableau.h"
#include "AideParametres.h"
#include "Def.h"
#include "Messages.h"
#include "ReglesDepenses.h"
#include "Support.h"

#include <gtest/gtest.h>

namespace
{
// A label typed right after a click on the current cell, at once or 0,2 s later (Qt still waiting to tell
// the click from a double click), goes into that cell; the other expense types stay as they were.
TEST(ParamDepensesFrappe, FrappeJusteApresUnClicSurLaCelluleCourante)
{
    for (const int pause : {0, 200}) {
        SCOPED_TRACE(pause);
        Infos = StructInfos();
        Infos.Depenses.LibelleIK = Q(u"Indemnités kilométriques");
        Infos.Depenses.NoCompteIK = QStringLiteral("625100");
        // "T" begins the next row's label.
        Infos.Depenses.TabListe = {
            D(1, u"Divers", u"628000", 20, u"445999"),
            D(0, u"Transport", u"625100", 19.6, u"445999"),
            D(1, u"Taxi", u"625100", 10, u"445999"),
        };
        const ArrayStructParamDepense avant = Infos.Depenses.TabListe;
        TReponsesDialogues reponses;
        TFicheParamDepenses fiche;
        ActiverFenetre(&fiche);
        TTableauSaisie& t = *fiche.Tableau;
        t.setFocus();
        t.setCurrentIndex(t.Modele()->IndexCellule(ColLibelleDepense, 1));
        ASSERT_FALSE(t.EditorMode());
        CliquerPuisFrapper(&t, ColLibelleDepense, 1, pause, QStringLiteral("Train de nuit"));
        EXPECT_FALSE(t.EditorMode());
        EXPECT_EQ(t.GetRowEx(), 1);
        fiche.ValiderClick();
        EXPECT_EQ(fiche.result(), 1);
        ArrayStructParamDepense attendue = avant;
        attendue[0].Libelle = QStringLiteral("Train de nuit");
        EXPECT_EQ(Infos.Depenses.TabListe, attendue);
        EXPECT_TRUE(reponses.Messages().isEmpty());
    }
    Infos = StructInfos();
}
} // namespace
