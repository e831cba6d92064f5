/*
 * Builds the calculator dialog, with a formula edit, a result field and Valider/Annuler buttons,
 * and runs it for a caller. Pressing Enter in the formula, leaving the formula, and the first
 * showing of the window each call CalculerResultat. That method evaluates the formula, passes the
 * result through ValeurCellule when one is set, and only then stores it in FValeur and displays
 * it. AfficherZoneCalculatrice fills the formula from the caller's amount, runs the dialog
 * modally, and copies FValeur back only when the dialog closes through Valider. Valider does not
 * recompute, so the amount returned is the last one computed successfully.
 */
#include "ZoneCalculatrice.h"

#include "CouleursSysteme.h"
#include "ElementsFenetres.h"
#include "Erreurs.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Outils.h"
#include "PersoEdit.h"
#include "ReglesCalculatrice.h"
#include "ValidationSaisie.h"

#include <QLabel>

#include <exception>

namespace
{
constexpr int ContexteAide = 1001;
} // namespace

TFicheZoneCalculatrice::TFicheZoneCalculatrice(QWidget* parent) : QDialog(parent)
{
    PreparerFenetreParametres(this, QStringLiteral("FicheZoneCalculatrice"), QStringLiteral("Calculatrice"));
    setFixedSize(305, 112);

    LabelFormuleCalcul =
        CreerLibelle(this, QStringLiteral("LabelFormuleCalcul"), QStringLiteral("Formule de calcul"), 12, 12);
    FormuleCalcul = CreerEdition(this, QStringLiteral("FormuleCalcul"), QRect(12, 29, 180, 21), LabelFormuleCalcul);
    // Only the result is kept.
    FormuleCalcul->setTexteFichier(false);
    LabelResultat = CreerLibelle(this, QStringLiteral("LabelResultat"), QString::fromUtf16(u"Résultat"), 200, 12);
    Resultat = new TZoneTexte(this);
    Resultat->setObjectName(QStringLiteral("Resultat"));
    Resultat->setGeometry(200, 29, 93, 21);
    Resultat->setAlignment(taRightJustify);
    Resultat->setBorderStyle(bsSingle);
    Resultat->setBorderWidth(1);
    Resultat->setColor(clMoneyGreen);
    Resultat->setAccessibleName(QString::fromUtf16(u"Résultat"));

    const TBarreBoutons barre = CreerBarreBoutons(this);
    FondBouton = barre.Fond;
    Valider = barre.Valider;
    Annuler = barre.Annuler;
    ConnecterProtege(Valider, &TFocusBtn::OnClick, this, [this] { ValiderClick(); });

    // Enter computes and goes no further: the window has no default button to click.
    FormuleCalcul->OnKeyPress = [this](TPersoEdit*, QChar& touche) {
        if (touche == QChar(13)) {
            touche = QChar();
            ExecuterProtege([this] { CalculerResultat(); });
        }
    };
    SurSortieSaisie(FormuleCalcul, [this] { ExecuterProtege([this] { CalculerResultat(); }); });

    Resultat->setFormatValue(QStringLiteral(",0.00"));
    // Displays FValeur before any formula has been evaluated; FormShow replaces it once the window
    // first appears.
    Resultat->setAsCurrency(FValeur);
}

void TFicheZoneCalculatrice::DefinirValeur(Currency valeur)
{
    FormuleCalcul->RAZText(TexteFormuleMontant(valeur));
}

Currency TFicheZoneCalculatrice::CalculerResultat()
{
    try {
        // FValeur is assigned only after both EvaluerFormule and ValeurCellule return. An
        // exception from either one skips the assignment, so the previous amount stays shown.
        Currency valeur = EvaluerFormule(FormuleCalcul->text().trimmed());
        if (ValeurCellule)
            valeur = ValeurCellule(valeur);
        FValeur = valeur;
        Resultat->setAsCurrency(FValeur);
    } catch (const EErreurIntervalle& e) {
        // A right formula whose result is too large, for an amount, the cell or the totals: said as such.
        AfficherAttentionControle(FormuleCalcul, e.Message());
    } catch (const std::exception&) {
        // Any other failure alike: a wrong formula, an arithmetic failure.
        AfficherAttentionControle(FormuleCalcul,
                                  QString::fromUtf16(u"La formule de calcul est incorrecte. Vérifiez la syntaxe !"));
    }
    // On failure this returns the amount from before the call, not a partial result.
    return FValeur;
}

void TFicheZoneCalculatrice::FormShow()
{
    CalculerResultat();
}

void TFicheZoneCalculatrice::ValiderClick()
{
    done(ResultatValider);
}

void TFicheZoneCalculatrice::reject()
{
    done(ResultatAnnuler);
}

void TFicheZoneCalculatrice::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // The flag limits focusing and computing to the first show. A later show event keeps whatever
    // the user last had.
    if (FMontree)
        return;
    FMontree = true;
    FormuleCalcul->setFocus(Qt::OtherFocusReason);
    ExecuterProtege([this] { FormShow(); });
}

bool AfficherZoneCalculatrice(Currency& valeur, const std::function<Currency(Currency)>& valeurCellule)
{
    auto fiche = CreerFiche<TFicheZoneCalculatrice>(ContexteAide, true);
    fiche->ValeurCellule = valeurCellule;
    fiche->DefinirValeur(valeur);
    // Any result other than ResultatValider, including Escape through reject, returns false and
    // leaves valeur untouched.
    if (fiche->exec() != ResultatValider)
        return false;
    valeur = fiche->Valeur();
    return true;
}
