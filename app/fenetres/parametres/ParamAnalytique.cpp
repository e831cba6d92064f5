/*
 * Builds the analytic codes dialog: a tool bar with cut, copy and paste over a multi-line memo,
 * and the common bottom bar. The constructor lays out the controls, then FormCreate fills the memo
 * from Infos.Analytique. It falls back on the proposed codes when the file's codes give an empty
 * text. The three tool bar buttons act only on the memo's selection. Only ValiderClick writes the
 * memo's lines back to Infos.Analytique, after the memo's own file check, and closes with
 * ResultatValider; reject closes with ResultatAnnuler and leaves the data as it was.
 */
#include "ParamAnalytique.h"

#include "Def.h"
#include "DessinControles.h"
#include "ElementsFenetres.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Outils.h"
#include "ReglesAnalytique.h"
#include "TexteMultiligne.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>

namespace
{
constexpr int ContexteAide = 1103;
} // namespace

TFicheParamAnalytique::TFicheParamAnalytique(QWidget* parent) : QDialog(parent)
{
    PreparerFenetreParametres(this, QStringLiteral("FicheParamAnalytique"), QStringLiteral("Analytique"));
    setFixedSize(233, 300);

    BarreOutil = CreerBarreOutil(this, QStringLiteral("BarreOutil"));
    // The three buttons are 25 pixels wide and start at 2, 27 and 52, so each begins where the
    // previous one ends (2 + 25 = 27, 27 + 25 = 52).
    Couper = CreerBoutonRapide(BarreOutil, QStringLiteral("Couper"), QString::fromUtf16(u"Couper la sélection"),
                               QStringLiteral("couper"), 2);
    Copier = CreerBoutonRapide(BarreOutil, QStringLiteral("Copier"), QString::fromUtf16(u"Copier la sélection"),
                               QStringLiteral("copier"), 27);
    Coller = CreerBoutonRapide(BarreOutil, QStringLiteral("Coller"), QString::fromUtf16(u"Coller la sélection"),
                               QStringLiteral("coller"), 52);
    ConnecterProtege(Couper, &QToolButton::clicked, this, &TFicheParamAnalytique::CouperClick);
    ConnecterProtege(Copier, &QToolButton::clicked, this, &TFicheParamAnalytique::CopierClick);
    ConnecterProtege(Coller, &QToolButton::clicked, this, &TFicheParamAnalytique::CollerClick);

    const TBarreBoutons barre = CreerBarreBoutons(this);
    FondBouton = barre.Fond;
    Valider = barre.Valider;
    Annuler = barre.Annuler;
    ConnecterProtege(Valider, &TFocusBtn::OnClick, this, &TFicheParamAnalytique::ValiderClick);

    auto* fondListe = new TFond(this);
    fondListe->setObjectName(QStringLiteral("FondListe"));
    // Insets the memo's panel by 6 pixels on the left, top and right; no bottom inset is set, so
    // the panel meets whatever lies below it.
    for (auto encart : {&TFond::setAdjustLeft, &TFond::setAdjustTop, &TFond::setAdjustRight})
        (fondListe->*encart)(6);
    DefinirAlign(fondListe, alClient);
    Liste = new TTexteMultiligne(fondListe);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setAccessibleName(QStringLiteral("Codes analytiques"));
    // One code per line, as typed: long codes scroll instead of folding onto a second line.
    Liste->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab leaves the memo for the next control instead of typing a tab character, so the dialog
    // can still be crossed from the keyboard.
    Liste->setTabChangesFocus(true);
    DefinirAlign(Liste, alClient);
    // Called once every control exists, so the tab order covers the tool bar, the memo and the
    // bottom bar together.
    TabulationSelonEcran(this);

    // FormCreate writes into Liste, so it must come after the memo is built; the memo then takes
    // the focus for typing.
    FormCreate();
    Liste->setFocus();
}

void TFicheParamAnalytique::FormCreate()
{
    Liste->setPlainText(TexteCodesAnalytiques(Infos.Analytique));
    // When the file's codes turn into an empty text, for instance a file with no codes yet, the
    // memo shows the proposed codes instead; they are stored only if the user validates.
    if (Liste->document()->isEmpty())
        Liste->setPlainText(TexteCodesAnalytiques(CodesAnalytiquesProposes()));
}

void TFicheParamAnalytique::CouperClick()
{
    Liste->cut();
}

void TFicheParamAnalytique::CopierClick()
{
    Liste->copy();
}

void TFicheParamAnalytique::CollerClick()
{
    Liste->paste();
}

void TFicheParamAnalytique::ValiderClick()
{
    // Whatever way it came in, a character that the file would write as "?" is not stored unseen.
    if (!Liste->ControlerTexteFichier())
        return;
    // The raw text: the plain text would turn non-breaking spaces typed in a code into blanks.
    Infos.Analytique = CodesAnalytiquesDepuisTexte(Liste->document()->toRawText());
    done(ResultatValider);
}

void TFicheParamAnalytique::reject()
{
    done(ResultatAnnuler);
}

bool AfficherParamAnalytique()
{
    // exec runs the dialog modally; only ValiderClick ends it with ResultatValider, so Escape or
    // the close box (reject, ResultatAnnuler) gives false.
    auto fiche = CreerFiche<TFicheParamAnalytique>(ContexteAide, true);
    return fiche->exec() == ResultatValider;
}
