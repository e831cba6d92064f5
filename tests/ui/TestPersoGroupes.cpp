/*
 * Tests the radio and check groups. Each test builds a group inside a window from
 * CreerFenetreControles, fills it with SetItems, then checks how ItemIndex, the per-item buttons,
 * the OnClick count, the button geometry and the accessible tree follow each change. TRadioEssai
 * bundles the window, a three-item radio group and a click counter, and most tests share it.
 * TRadioFige makes CanModify return false to check that a locked group ignores clicks and Space.
 * Several tests are step tables: each row applies one change and states the expected result, and
 * SCOPED_TRACE names the row that fails.
 */
#include "AideControles.h"
#include "CouleursSysteme.h"
#include "Erreurs.h"
#include "Messages.h"
#include "PersoGroupes.h"

#include <QAccessible>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Default items, and the captions expected from ItemCaption, indexed by the selected position.
const QStringList Vehicules = {QStringLiteral("Clio"), QStringLiteral("Kangoo"), QStringLiteral("Autre véhicule")};

// Fenetre is declared before Groupe, so the window exists when the group is created with it as
// parent. The window then deletes the group as its Qt child, so nothing else frees Groupe.
struct TRadioEssai
{
    std::unique_ptr<QWidget> Fenetre{CreerFenetreControles(QSize(400, 300))};
    TPersoRadioGroup* Groupe = new TPersoRadioGroup(Fenetre.get());
    // Only ever incremented, so a test reads how many clicks one write reported by taking the
    // difference from a saved value.
    int Clics = 0;

    explicit TRadioEssai(const QStringList& items = Vehicules)
    {
        Groupe->setObjectName(QStringLiteral("CadreVehicule"));
        Groupe->setGeometry(10, 10, 300, 150);
        Groupe->SetCaption(QStringLiteral("Véhicule"));
        Groupe->SetItems(items);
        // The handler checks that the sender is the group itself. It captures this, so it stays
        // valid only while the fixture is not moved.
        Groupe->OnClick = [this](QObject* sender) {
            EXPECT_EQ(sender, Groupe);
            ++Clics;
        };
        // Shown, so that a change of size reaches the group at once.
        Fenetre->show();
    }

    // A radio group should never have more than one checked button, so counting every button also
    // catches a second one left checked.
    int Coches() const
    {
        int n = 0;
        for (int i = 0; i < Groupe->ButtonCount(); ++i)
            n += Groupe->GetButton(i)->isChecked() ? 1 : 0;
        return n;
    }
};

// A group that refuses every change.
class TRadioFige : public TPersoRadioGroup
{
public:
    using TPersoRadioGroup::TPersoRadioGroup;
    // Makes the group reject changes; the user-click test expects its clicks and Space to check
    // nothing and report nothing.
    bool CanModify() const override { return false; }
};

} // namespace

TEST(PersoRadioGroup, ItemIndexBorneEtSignaleCommeUnClic)
{
    TRadioEssai essai;
    TPersoRadioGroup* g = essai.Groupe;
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_EQ(g->ItemCaption(), QString());
    struct TEtape
    {
        int Ecrit;
        int Attendu;
        int Clics; // reported by this write
    };
    // Checking a new item reports a click, as the platform's radio buttons do; clearing does not.
    const TEtape etapes[] = {{1, 1, 1}, {7, 2, 1}, {-5, -1, 0}, {-1, -1, 0}, {0, 0, 1}, {0, 0, 0}, {2, 2, 1}};
    // Trace with three items: writing 7 is bounded to 2, the last index, and reports a click.
    // Writing -5 clears to -1 with no click. The second write of 0 changes nothing, so it reports
    // 0 clicks.
    for (const TEtape& e : etapes) {
        SCOPED_TRACE(testing::Message() << "ItemIndex := " << e.Ecrit);
        const int avant = essai.Clics;
        g->SetItemIndex(e.Ecrit);
        EXPECT_EQ(g->ItemIndex(), e.Attendu);
        EXPECT_EQ(essai.Clics - avant, e.Clics);
        // Exactly one checked button for a valid index, none once cleared.
        EXPECT_EQ(essai.Coches(), e.Attendu >= 0 ? 1 : 0);
        if (e.Attendu >= 0) {
            EXPECT_TRUE(g->GetButton(e.Attendu)->isChecked());
            EXPECT_EQ(g->ItemCaption(), Vehicules[e.Attendu]);
        } else {
            EXPECT_EQ(g->ItemCaption(), QString());
        }
    }
}

TEST(PersoRadioGroup, LesBoutonsSuiventLesItems)
{
    TRadioEssai essai;
    TPersoRadioGroup* g = essai.Groupe;
    // Selecting the last item first lets the first step check what deleting the selected item
    // does.
    g->SetItemIndex(2);
    // Clicks before the item edits, so the final check proves the edits reported none.
    const int clics = essai.Clics;
    struct TEtape
    {
        const char* Nom;
        std::function<void()> Action;
        QStringList Legendes;
        int ItemIndex;
    };
    // In the third row the selection stays at position 1, which now shows Mégane: the checked
    // state stays with the button position, not with the caption.
    const QList<TEtape> etapes = {
        {"deleting the selected last item selects the new last one",
         [&] { g->Items().Delete(2); },
         {QStringLiteral("Clio"), QStringLiteral("Kangoo")},
         1},
        {"an item put in place renames its button",
         [&] { g->Items().Put(0, QStringLiteral("Mégane")); },
         {QStringLiteral("Mégane"), QStringLiteral("Kangoo")},
         1},
        {"inserted at the front: the buttons keep their states",
         [&] { g->Items().Insert(0, QStringLiteral("Twingo")); },
         {QStringLiteral("Twingo"), QStringLiteral("Mégane"), QStringLiteral("Kangoo")},
         1},
        {"one bracket, one update",
         [&] {
             // The whole rewrite happens between BeginUpdate and EndUpdate; afterwards the test
             // expects one button labelled A, selected at index 0.
             g->Items().BeginUpdate();
             g->Items().Clear();
             g->Items().Add(QStringLiteral("A"));
             g->Items().EndUpdate();
         },
         {QStringLiteral("A")},
         0},
        {"cleared: no button, no selection", [&] { g->Items().Clear(); }, {}, -1},
    };
    for (const TEtape& e : etapes) {
        SCOPED_TRACE(e.Nom);
        e.Action();
        // ASSERT rather than EXPECT, so that the caption loop never reads past the buttons when
        // the counts differ.
        ASSERT_EQ(g->ButtonCount(), e.Legendes.size());
        for (int i = 0; i < e.Legendes.size(); ++i)
            EXPECT_EQ(g->GetButton(i)->text(), e.Legendes[i]);
        EXPECT_EQ(g->ItemIndex(), e.ItemIndex);
        if (e.ItemIndex >= 0) {
            EXPECT_TRUE(g->GetButton(e.ItemIndex)->isChecked());
        }
    }
    // The buttons were updated, never clicked.
    EXPECT_EQ(essai.Clics, clics);
    // With every item gone, GetButton returns null rather than a leftover button.
    EXPECT_EQ(g->GetButton(0), nullptr);
    // Items are copied: the list given stays the caller's.
    QStringList source{QStringLiteral("X")};
    g->SetItems(source);
    source << QStringLiteral("Y");
    EXPECT_EQ(g->Items().Count(), 1);
    // Finding "x" where "X" was stored shows that IndexOf ignores case.
    EXPECT_EQ(g->Items().IndexOf(QStringLiteral("x")), 0);
}

TEST(PersoRadioGroup, ClicDeLUtilisateurEtCanModify)
{
    TRadioEssai essai;
    TPersoRadioGroup* g = essai.Groupe;
    g->GetButton(1)->click();
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(essai.Clics, 1);
    // Clicking an already checked radio button leaves it checked, so no new click is reported.
    g->GetButton(1)->click();
    EXPECT_EQ(essai.Clics, 1) << "the checked button clicked again changes nothing";
    g->GetButton(0)->click();
    EXPECT_EQ(g->ItemIndex(), 0);
    EXPECT_FALSE(g->GetButton(1)->isChecked());

    // A group that does not allow changes: clicks and Space do nothing.
    TRadioFige fige(essai.Fenetre.get());
    fige.SetItems(Vehicules);
    int clics = 0;
    fige.OnClick = [&](QObject*) { ++clics; };
    fige.GetButton(1)->click();
    Taper(fige.GetButton(2), Qt::Key_Space);
    EXPECT_EQ(fige.ItemIndex(), -1);
    EXPECT_FALSE(fige.GetButton(1)->isChecked());
    EXPECT_FALSE(fige.GetButton(2)->isChecked());
    EXPECT_EQ(clics, 0);
    // Space on an ordinary group's button checks it.
    Taper(g->GetButton(2), Qt::Key_Space);
    EXPECT_EQ(g->ItemIndex(), 2);
}

// The handler throws EErreurConversion. The test expects the group to catch it and show it as one
// error message, with the selection already applied.
TEST(PersoRadioGroup, UneErreurDuGestionnaireEstAfficheeSansSortir)
{
    TReponsesDialogues reponses;
    TRadioEssai essai;
    essai.Groupe->OnClick = [](QObject*) {
        throw EErreurConversion(QStringLiteral("''x'' n'est pas un nombre valide"));
    };
    essai.Groupe->GetButton(0)->click();
    EXPECT_EQ(essai.Groupe->ItemIndex(), 0);
    ASSERT_EQ(reponses.Messages().size(), 1);
    EXPECT_EQ(reponses.Messages()[0].Texte, QStringLiteral("''x'' n'est pas un nombre valide"));
    // Options is a bit mask, so only the error icon bit is compared and other flags may be set.
    EXPECT_EQ(reponses.Messages()[0].Options & MB_ICONERROR, MB_ICONERROR);
}

TEST(PersoRadioGroup, NomsActivationEtAccessibilite)
{
    TRadioEssai essai;
    TPersoRadioGroup* g = essai.Groupe;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g->GetButton(i)->objectName(), QStringLiteral("CadreVehicule%1").arg(i));
    // Indexes past either end give null, not a button.
    EXPECT_EQ(g->GetButton(3), nullptr);
    EXPECT_EQ(g->GetButton(-1), nullptr);

    // Button 1 is disabled on its own first; re-enabling the group must still enable it, so the
    // group's state wins over the button's own.
    g->GetButton(1)->setEnabled(false);
    g->setEnabled(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(g->GetButton(i)->isEnabled());
    // Enabled again, the group gives its state to every button.
    g->setEnabled(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(g->GetButton(i)->isEnabled());

    g->SetItemIndex(2);
    QAccessibleInterface* groupe = QAccessible::queryAccessibleInterface(g);
    ASSERT_NE(groupe, nullptr);
    EXPECT_EQ(groupe->role(), QAccessible::Grouping);
    EXPECT_EQ(groupe->text(QAccessible::Name), QStringLiteral("Véhicule"));
    QStringList noms;
    for (int i = 0; i < groupe->childCount(); ++i) {
        QAccessibleInterface* enfant = groupe->child(i);
        // The accessible children may include objects other than the radio buttons, so only radio
        // buttons are collected.
        if (enfant->role() != QAccessible::RadioButton)
            continue;
        noms << enfant->text(QAccessible::Name);
        EXPECT_EQ(bool(enfant->state().checked), noms.last() == QStringLiteral("Autre véhicule"));
    }
    // Sorted so that the comparison does not depend on the order of the accessible children.
    noms.sort();
    EXPECT_EQ(noms, (QStringList{QStringLiteral("Autre véhicule"), QStringLiteral("Clio"), QStringLiteral("Kangoo")}));
}

TEST(PersoGroupesItems, DispositionEnColonnesDesBoutons)
{
    TRadioEssai essai({QStringLiteral("Un"), QStringLiteral("Deux"), QStringLiteral("Trois"), QStringLiteral("Quatre"),
                       QStringLiteral("Cinq")});
    TPersoRadioGroup* g = essai.Groupe;
    // Expected row height: the font's line height plus 4 pixels.
    const int h = QFontMetrics(g->font()).height() + 4;
    g->SetColumns(2);
    // 3 rows: items 0-2 in the first column, 3-4 in the second, each column from TopZone.
    const int cw = (300 - 8 - 2 - 8) / 2;
    const QList<QRect> attendues = {
        {10, 15, cw, h}, {10, 15 + h, cw, h}, {10, 15 + 2 * h, cw, h}, {10 + cw, 15, cw, h}, {10 + cw, 15 + h, cw, h}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g->GetButton(i)->geometry(), attendues[i]) << i;
        EXPECT_TRUE(g->GetButton(i)->isVisibleTo(g));
    }
    // Expected 15 plus one row per item, even with two columns.
    EXPECT_EQ(g->HeightByItems(), 15 + 5 * h);

    // Resized, the columns follow; sharing the height, the rows do.
    g->resize(200, 150);
    // At 200 wide, (200 - 18) / 2 = 91, so the second column starts at x = 101.
    EXPECT_EQ(g->GetButton(3)->x(), 10 + (200 - 18) / 2);
    g->SetAutoSize(true);
    // With AutoSize the rows share the height: (150 - 15 - 8) / 3 = 42, so row 1 sits at y = 57
    // and is 42 high.
    EXPECT_EQ(g->GetButton(1)->geometry(), QRect(10, 15 + (150 - 15 - 8) / 3, (200 - 18) / 2, (150 - 15 - 8) / 3));

    // Columns is bounded to 1..16: 0 reads back as 1, and 20 as 16.
    g->SetColumns(0);
    EXPECT_EQ(g->Columns(), 1);
    g->SetColumns(20);
    EXPECT_EQ(g->Columns(), 16);

    // A caption too long for its column wraps and pushes the next row down.
    TRadioEssai etroit({QStringLiteral("Frais kilométriques du véhicule de fonction"), QStringLiteral("Autre")});
    etroit.Groupe->resize(120, 100);
    const int hauteur = etroit.Groupe->GetButton(0)->height();
    EXPECT_GT(hauteur, h);
    EXPECT_EQ(etroit.Groupe->GetButton(1)->y(), 15 + hauteur);
    // The interline adds 3 pixels between rows, on top of the wrapped button's height.
    etroit.Groupe->SetItemsInterligne(3);
    EXPECT_EQ(etroit.Groupe->GetButton(1)->y(), 15 + hauteur + 3);
}

// Check boxes are independent: each box that changes reports its own click, whether the change
// came from code or from the user.
TEST(PersoCheckGroup, CasesIndependantesEtClics)
{
    std::unique_ptr<QWidget> fenetre(CreerFenetreControles(QSize(400, 300)));
    TPersoCheckGroup g(fenetre.get());
    g.setGeometry(10, 10, 300, 120);
    g.SetItemsHotTrack(true);
    g.SetItems({QStringLiteral("Afficher les IK"), QStringLiteral("Carte bancaire"), QStringLiteral("Verrouiller")});
    int clics = 0;
    g.OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, &g);
        ++clics;
    };
    // This group has no object name, and its buttons get none either.
    EXPECT_TRUE(g.GetButton(0)->objectName().isEmpty());
    EXPECT_TRUE(g.GetButton(0)->HotTrack());
    EXPECT_EQ(g.GetButton(3), nullptr);
    struct TEtape
    {
        const char* Nom;
        std::function<void()> Action;
        int Coches;
        int Clics;
    };
    // CheckedAll(true) on three unchecked boxes reports 3 clicks; repeating it reports 0, because
    // no box changes.
    const QList<TEtape> etapes = {
        {"every box checked: one click each", [&] { g.CheckedAll(true); }, 3, 3},
        {"checked again: nothing changes", [&] { g.CheckedAll(true); }, 3, 0},
        {"one box written as a check box", [&] { g.GetButton(1)->setChecked(false); }, 2, 1},
        {"the user's click", [&] { g.GetButton(1)->click(); }, 3, 1},
        {"every box unchecked", [&] { g.CheckedAll(false); }, 0, 3},
    };
    for (const TEtape& e : etapes) {
        SCOPED_TRACE(e.Nom);
        const int avant = clics;
        e.Action();
        EXPECT_EQ(g.ButtonCheckedCount(), e.Coches);
        EXPECT_EQ(clics - avant, e.Clics);
    }
    // A handler that clicks the same box again is not obeyed while the first click runs.
    g.OnClick = [&](QObject*) {
        ++clics;
        g.GetButton(2)->click();
    };
    clics = 0;
    g.GetButton(2)->click();
    EXPECT_EQ(clics, 1);
    EXPECT_TRUE(g.GetButton(2)->isChecked());
    // Buttons made later follow ItemsHotTrack as it is then.
    g.SetItemsHotTrack(false);
    g.Items().Add(QStringLiteral("Nouvelle"));
    EXPECT_FALSE(g.GetButton(3)->HotTrack());
    EXPECT_TRUE(g.GetButton(0)->HotTrack());
}

TEST(PersoGroupesItems, Apercu)
{
    std::unique_ptr<QWidget> fond(CreerFenetreControles(QSize(560, 200)));
    auto* radio = new TPersoRadioGroup(fond.get());
    radio->setGeometry(10, 10, 170, 80);
    radio->SetStyleFrame(sgRound);
    radio->SetColorLineFrame(clSilver);
    radio->SetCaption(QStringLiteral("Véhicule"));
    radio->SetItems(Vehicules);
    radio->SetItemIndex(1);
    auto* options = new TPersoCheckGroup(fond.get());
    options->setGeometry(190, 10, 360, 80);
    options->SetStyleFrame(sgRound);
    options->SetColorLineFrame(clSilver);
    options->SetTopZone(18);
    options->SetColumns(2);
    options->SetCaption(QStringLiteral("Options de saisie"));
    options->SetItems({QStringLiteral("Afficher le nombre de kilomètres"),
                       QStringLiteral("Carte bancaire de la société"), QStringLiteral("Paiement par carte par défaut"),
                       QStringLiteral("Verrouiller le taux des IK")});
    options->GetButton(0)->setChecked(true);
    options->GetButton(3)->setChecked(true);
    auto* inactif = new TPersoCheckGroup(fond.get());
    inactif->setGeometry(190, 100, 360, 90);
    inactif->SetCaption(QStringLiteral("Groupe inactif"));
    inactif->SetItems({QStringLiteral("Première"), QStringLiteral("Deuxième")});
    inactif->GetButton(1)->setChecked(true);
    // Disabled after box 1 was checked, so the preview shows a checked box in its disabled look.
    inactif->setEnabled(false);
    ActiverFenetre(fond.get());
    EnregistrerApercu(fond.get(), QStringLiteral("groupes-options"));
    // The disabled group's items in grey, no black ink.
    EXPECT_FALSE(ContientCouleur(Image(inactif), inactif->rect().adjusted(2, 18, -2, -2), Qt::black, 40));
}
