/*
 * Builds the month dialog and runs it through AfficherAjoutMois. The constructor creates the two
 * lists and fills them through FormCreate. AfficherMois then selects the starting month and
 * rebuilds the year list around the given year. ValiderClick closes the dialog only when
 * VerifierSaisieMois accepts; the caller reads MoisChoisi and AnneeChoisie only after a validated
 * exec.
 */
#include "AjoutMois.h"

#include "ElementsFenetres.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Outils.h"
#include "ReglesAjoutMois.h"
#include "ReglesListes.h"
#include "ValeursSaisie.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace
{
constexpr int ContexteAide = 1201;
} // namespace

TFicheAjoutMois::TFicheAjoutMois(QWidget* parent) : QDialog(parent)
{
    PreparerFenetreParametres(this, QStringLiteral("FicheAjoutMois"), QStringLiteral("Nouveau mois"));
    setFixedSize(257, 104);

    LabelMoisSaisie =
        CreerLibelle(this, QStringLiteral("LabelMoisSaisie"), QStringLiteral("Mois de la saisie"), 16, 14);
    MoisSaisie = new QComboBox(this);
    MoisSaisie->setObjectName(QStringLiteral("MoisSaisie"));
    MoisSaisie->setGeometry(16, 31, 137, 21);
    MoisSaisie->setAccessibleName(QStringLiteral("Mois de la saisie"));
    MoisSaisie->setMaxVisibleItems(12);
    LabelMoisSaisie->setBuddy(MoisSaisie);
    AnneeSaisie = new QComboBox(this);
    AnneeSaisie->setObjectName(QStringLiteral("AnneeSaisie"));
    AnneeSaisie->setGeometry(161, 31, 80, 21);
    AnneeSaisie->setAccessibleName(QString::fromUtf16(u"Année de la saisie"));

    const TBarreBoutons barre = CreerBarreBoutons(this);
    FondBouton = barre.Fond;
    Valider = barre.Valider;
    Annuler = barre.Annuler;
    Valider->setDefault(true);
    // The click goes through ConnecterProtege, like the other handlers of the program.
    ConnecterProtege(Valider, &TFocusBtn::OnClick, this, [this] { ValiderClick(); });

    FormCreate();
}

void TFicheAjoutMois::FormCreate()
{
    QStringList mois;
    ChargerListeMois(mois);
    MoisSaisie->clear();
    MoisSaisie->addItems(mois);
    AnneeSaisie->clear();
    AnneeSaisie->addItems(ListeAnneesSaisie(QString()));
}

void TFicheAjoutMois::AfficherMois(int mois, const QString& annee)
{
    TTraitementEnCours traitement(false);
    // Out-of-range months are clamped before the narrowing to qint16: 15 becomes 12 and -5 becomes
    // -1.
    EcrireSaisieIndex(MoisSaisie, qint16(std::clamp(mois, -1, 12)), 0);
    AnneeSaisie->clear();
    AnneeSaisie->addItems(ListeAnneesSaisie(annee));
    // findText returns -1 when the year is missing from the list, and that leaves no year
    // selected.
    AnneeSaisie->setCurrentIndex(int(AnneeSaisie->findText(annee, Qt::MatchExactly)));
}

int TFicheAjoutMois::MoisChoisi() const
{
    return MoisSaisie->currentIndex();
}

QString TFicheAjoutMois::AnneeChoisie() const
{
    // Spaces typed around the year are dropped before the check and before the value is handed
    // back.
    return AnneeSaisie->currentText().trimmed();
}

void TFicheAjoutMois::ValiderClick()
{
    const TControleMois controle = VerifierSaisieMois(MoisChoisi(), AnneeChoisie());
    if (controle == TControleMois::Accepte) {
        done(ResultatValider);
        return;
    }
    // The focus goes to the year list only for a missing year; every other refusal points at the
    // month list.
    AfficherAttentionControle(controle == TControleMois::AnneeAbsente ? AnneeSaisie : MoisSaisie,
                              MessageControleMois(controle));
}

void TFicheAjoutMois::reject()
{
    // Escape and the close box give ResultatAnnuler, which AfficherAjoutMois treats as a cancel.
    done(ResultatAnnuler);
}

bool AfficherAjoutMois(const QString& caption, SmallInt& mois, QString& annee)
{
    auto fiche = CreerFiche<TFicheAjoutMois>(ContexteAide, true);
    if (!caption.isEmpty())
        fiche->setWindowTitle(caption);
    fiche->AfficherMois(mois, annee);
    // Any result other than ResultatValider returns false and leaves `mois` and `annee` untouched.
    if (fiche->exec() != ResultatValider)
        return false;
    mois = SmallInt(fiche->MoisChoisi());
    annee = fiche->AnneeChoisie();
    return true;
}
