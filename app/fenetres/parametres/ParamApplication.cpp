/*
 * Builds the application options dialog: four check-box groups, one per options group, whose items
 * come from the ItemsOptions table and are stacked from the top above the bottom bar. CaseOption
 * maps an option's table index to its box through the group and item numbers of its entry, and
 * every read or write of the options goes through it. FormCreate ticks the boxes from
 * Infos.Application, connects four column items of the display group and enables the dependent
 * items. A click on a column item runs ColonneClick, which updates the dependents and their
 * enabled state. Only ValiderClick copies the boxes back into Infos.Application.
 */
#include "ParamApplication.h"

#include "CouleursSysteme.h"
#include "DessinControles.h"
#include "ElementsFenetres.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Outils.h"
#include "PersoGroupes.h"
#include "ReglesOptions.h"
#include "ValeursSaisie.h"

#include <QAbstractButton>

namespace
{
constexpr int ContexteAide = 1104;
constexpr int Largeur = 340;
constexpr int Marge = 6;

// Makes the group box of one options group, its items being the labels of every ItemsOptions entry
// of that group in table order; the height of 200 holds only until EmpilerCadres sizes it.
TPersoCheckGroup* CreerCadre(QWidget* parent, const char* nom, TGroupeOptions groupe, int colonnes)
{
    auto* cadre = new TPersoCheckGroup(parent);
    cadre->setObjectName(QLatin1String(nom));
    cadre->SetCaption(LibelleGroupeOptions(groupe));
    cadre->SetStyleFrame(sgRound);
    cadre->SetColorLineFrame(clSilver);
    cadre->SetTopZone(18);
    cadre->SetColumns(colonnes);
    // 340 - 2 × 6 = 328 pixels wide, leaving a 6-pixel margin on each side of the window.
    cadre->setGeometry(Marge, 0, Largeur - 2 * Marge, 200);
    QStringList libelles;
    for (const StructItemOption& item : ItemsOptions())
        if (item.Groupe == groupe)
            libelles << QString::fromUtf16(item.Libelle);
    cadre->SetItems(libelles);
    return cadre;
}

/// Stacks the groups from the top, each as high as its rows of items; returns the height they take.
int EmpilerCadres(std::initializer_list<TPersoCheckGroup*> cadres)
{
    int haut = Marge;
    for (TPersoCheckGroup* cadre : cadres) {
        // Rows are rounded up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows.
        const int rangees = (cadre->ButtonCount() + cadre->Columns() - 1) / cadre->Columns();
        // The item height is read from the first button, so each group passed in must hold at
        // least one item.
        const int hauteurItem = cadre->GetButton(0)->height() + cadre->ItemsInterligne();
        // The group's height is its caption zone plus its rows plus 8 pixels under the last row.
        cadre->setGeometry(Marge, haut, cadre->width(), cadre->TopZone() + rangees * hauteurItem + 8);
        haut += cadre->height() + 4;
    }
    // The 4-pixel gap added after the last group is taken back and a bottom margin added: one
    // 100-pixel group gives 6 + 100 + 4 + 6 - 4 = 112.
    return haut + Marge - 4;
}
} // namespace

TFicheParamApplication::TFicheParamApplication(QWidget* parent) : QDialog(parent)
{
    PreparerFenetreParametres(this, QStringLiteral("FicheParamApplication"),
                              QStringLiteral("Options de l'application"));

    CadreAffColonne = CreerCadre(this, "CadreAffColonne", GroupeAffColonne, 2);
    CadreSaisie = CreerCadre(this, "CadreSaisie", GroupeSaisie, 1);
    CadreEdition = CreerCadre(this, "CadreEdition", GroupeEdition, 1);
    CadreMail = CreerCadre(this, "CadreMail", GroupeMail, 1);
    // The window is exactly as high as the stacked groups plus 37 pixels, the height of the bottom
    // bar.
    setFixedSize(Largeur, EmpilerCadres({CadreAffColonne, CadreSaisie, CadreEdition, CadreMail}) + 37);

    const TBarreBoutons barre = CreerBarreBoutons(this);
    FondBouton = barre.Fond;
    Valider = barre.Valider;
    Annuler = barre.Annuler;
    ConnecterProtege(Valider, &TFocusBtn::OnClick, this, &TFicheParamApplication::ValiderClick);
    EnfantsSelonEcran(this);

    FormCreate();
}

QAbstractButton* TFicheParamApplication::CaseOption(int index) const
{
    // Indexes outside the table give nullptr instead of reading past its end.
    if (index < 0 || index >= int(ItemsOptions().size()))
        return nullptr;
    const StructItemOption& item = ItemsOptions()[index];
    // Indexed by item.Groupe, so this order must follow the numbering of the groups in
    // TGroupeOptions.
    const TPersoCheckGroup* cadres[] = {CadreAffColonne, CadreSaisie, CadreEdition, CadreMail};
    return cadres[item.Groupe]->GetButton(item.Item);
}

void TFicheParamApplication::FormCreate()
{
    // The boxes take their states before any toggled handler is connected, so filling them
    // triggers no ColonneClick.
    for (int i = 0; i < int(ItemsOptions().size()); ++i)
        EcrireSaisieCoche(CaseOption(i), LireOption(Infos.Application, i));
    const struct
    {
        int Item;
        void (TFicheParamApplication::*Gestionnaire)();
    } colonnes[] = {
        {1, &TFicheParamApplication::AffKmClick},
        {2, &TFicheParamApplication::AffTVAClick},
        {3, &TFicheParamApplication::AffCBProClick},
        {5, &TFicheParamApplication::AffPieceClick},
    };
    // Only items 1, 2, 3 and 5 of the display group get a handler; each handler sends its own
    // option index to ColonneClick.
    for (const auto& c : colonnes)
        ConnecterProtege(CadreAffColonne->GetButton(c.Item), &QAbstractButton::toggled, this, c.Gestionnaire);
    // Runs after every box holds its state, because the enabled state is worked out from those
    // states.
    ActiverOptionsDependantes();
}

void TFicheParamApplication::AffKmClick()
{
    // IndexOption turns group and item numbers back into the table index that CaseOption and the
    // option rules work with.
    ColonneClick(IndexOption(GroupeAffColonne, 1));
}

void TFicheParamApplication::AffTVAClick()
{
    ColonneClick(IndexOption(GroupeAffColonne, 2));
}

void TFicheParamApplication::AffCBProClick()
{
    ColonneClick(IndexOption(GroupeAffColonne, 3));
}

void TFicheParamApplication::AffPieceClick()
{
    ColonneClick(IndexOption(GroupeAffColonne, 5));
}

StructParamApplication TFicheParamApplication::LireOptions() const
{
    StructParamApplication options;
    // Every box is read, enabled or not, so a greyed dependent item keeps its tick in the result.
    for (int i = 0; i < int(ItemsOptions().size()); ++i)
        EcrireOption(options, i, LireSaisieCoche(CaseOption(i)));
    return options;
}

void TFicheParamApplication::ColonneClick(int index)
{
    // Works on a copy of the current states; BasculerOptionColonne applies the column's change to
    // it, and only the items listed by OptionsDependantes for this index are then ticked or
    // cleared from that copy.
    StructParamApplication options = LireOptions();
    BasculerOptionColonne(options, index, LireSaisieCoche(CaseOption(index)));
    for (int dependante : OptionsDependantes(index))
        EcrireSaisieCoche(CaseOption(dependante), LireOption(options, dependante));
    // The enabled states are recomputed after the dependents change, from the boxes as they now
    // stand.
    ActiverOptionsDependantes();
}

void TFicheParamApplication::ActiverOptionsDependantes()
{
    const StructParamApplication options = LireOptions();
    for (int i = 0; i < int(ItemsOptions().size()); ++i)
        CaseOption(i)->setEnabled(OptionActive(options, i));
}

void TFicheParamApplication::ValiderClick()
{
    Infos.Application = LireOptions();
    done(ResultatValider);
}

void TFicheParamApplication::reject()
{
    done(ResultatAnnuler);
}

bool AfficherParamApplication()
{
    auto fiche = CreerFiche<TFicheParamApplication>(ContexteAide, true);
    return fiche->exec() == ResultatValider;
}
