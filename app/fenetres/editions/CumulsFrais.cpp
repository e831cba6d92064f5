/*
 * A tool dialog showing, as a read-only outline grid, the month and year cumulative totals from
 * InfosTc.TabCumul. The constructor lays out the tool bar and grid, then runs FormCreate, which
 * fills the rows and groups each category with its expense lines as a node. Key presses, both on
 * the dialog itself and on every control through the event filter, go first to FormKeyDown, which
 * closes the window on Escape. The window is centred on its screen each time it is shown.
 */
#include "CumulsFrais.h"

#include "CouleursSysteme.h"
#include "DessinControles.h"
#include "Edition.h"
#include "ElementsFenetres.h"
#include "ElementsFiches.h"
#include "Erreurs.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Outils.h"
#include "OutilsTableau.h"

#include <QKeyEvent>
#include <QToolButton>

namespace
{
constexpr int ContexteAide = 1205;

// Values 0 to 3 are the grid's column indices, in the order DefinirColonne gives them.
enum ColonneCumul
{
    ColBoutons,
    ColLibelle,
    ColMois,
    ColAnnee,
};

// Every column gets no cell editor and vertical centring, so the grid can only be read.
TColonneTableau ColonneCumul(const QString& titre, int largeur, Qt::Alignment alignement, TTypeColonne type)
{
    TColonneTableau colonne;
    colonne.Nom = titre;
    colonne.Largeur = largeur;
    colonne.Alignement = alignement | Qt::AlignVCenter;
    colonne.Type = type;
    colonne.Editeur = TEditeurCellule::Aucun;
    return colonne;
}
} // namespace

TFicheCumulsFrais::TFicheCumulsFrais(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FicheCumulsFrais"));
    setWindowTitle(QStringLiteral("Cumuls des frais par dépenses"));
    setFont(PoliceControles());
    setSizeGripEnabled(true);
    DefinirCouleurControle(this, QColor(215, 230, 242));
    resize(370, 344);

    BarreOutil = new TFond(this);
    BarreOutil->setObjectName(QStringLiteral("BarreOutil"));
    BarreOutil->resize(370, 29);
    BarreOutil->setColor(QColor(204, 228, 242));
    BarreOutil->setColorTo(QColor(126, 175, 235));
    BarreOutil->setColorDirection(fdTopToBottom);
    BarreOutil->setColorStep(32);
    DefinirAlign(BarreOutil, alTop);
    ToutDeplier = CreerBoutonRapide(BarreOutil, QStringLiteral("ToutDeplier"),
                                    QString::fromUtf16(u"Déplier toutes les lignes"), QStringLiteral("deplier"), 2);
    ToutReplier = CreerBoutonRapide(BarreOutil, QStringLiteral("ToutReplier"),
                                    QStringLiteral("Replier toutes les lignes"), QStringLiteral("replier"), 27);
    ExporterSousExcel =
        CreerBoutonRapide(BarreOutil, QStringLiteral("ExporterSousExcel"),
                          QStringLiteral("Exporter la structure sous Excel"), QStringLiteral("tableur"), 52);
    ConnecterProtege(ToutDeplier, &QToolButton::clicked, this, &TFicheCumulsFrais::ToutDeplierClick);
    ConnecterProtege(ToutReplier, &QToolButton::clicked, this, &TFicheCumulsFrais::ToutReplierClick);
    ConnecterProtege(ExporterSousExcel, &QToolButton::clicked, this, &TFicheCumulsFrais::ExporterSousExcelClick);

    Tableau = new TTableauSaisie(this);
    Tableau->setObjectName(QStringLiteral("Tableau"));
    Tableau->setAccessibleName(QString::fromUtf16(u"Cumuls par dépense"));
    // A list to read: none of the entry grid's row commands.
    Tableau->RaccourcisClavier = false;
    Tableau->DefinirStructure(4, 1, 1, 0, 0);
    Tableau->DefinirColonne(ColBoutons, ColonneCumul(QString(), 25, Qt::AlignLeft, TTypeColonne::Texte));
    Tableau->DefinirColonne(ColLibelle,
                            ColonneCumul(QString::fromUtf16(u"Libellé"), 192, Qt::AlignLeft, TTypeColonne::Texte));
    Tableau->DefinirColonne(ColMois, ColonneCumul(QStringLiteral("Mois"), 70, Qt::AlignRight, TTypeColonne::Montant));
    Tableau->DefinirColonne(ColAnnee,
                            ColonneCumul(QString::fromUtf16(u"Année"), 70, Qt::AlignRight, TTypeColonne::Montant));
    // Row 0 is the title row, filled with each column's name.
    for (int c = ColBoutons; c <= ColAnnee; ++c)
        EcrireCellule(Tableau, c, 0, Tableau->Colonne(c).Nom);
    Tableau->DefinirColonneEtiree(ColLibelle);
    Tableau->DefinirHauteurLigneDefaut(21);
    Tableau->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tableau->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Tableau->CouleurNoeud = QColor(128, 0, 0);
    Tableau->IndentationNoeud = 18;
    Tableau->DefinirNoeudEntete(true);
    DefinirAlign(Tableau, alClient);
    TabulationSelonEcran(this);
    // The toolbar comes first in the tab order; the window opens in the grid.
    Tableau->setFocus();

    // Key preview: the window hears the keys before its controls.
    for (QWidget* enfant : findChildren<QWidget*>())
        enfant->installEventFilter(this);

    // An exception raised while filling the grid leaves the constructor, where
    // AfficherFicheCumulsFrais catches EErreur and shows it.
    FormCreate();
}

void TFicheCumulsFrais::FormCreate()
{
    PreparerEdition();
    TMiseAJourTableau miseAJour(*Tableau);
    // The grid is emptied to zero rows, so the rows below are the only content.
    DefinirNbLignes(Tableau, 0, false);
    int categorie = -1;
    // A category's node spans its row and the expense rows added after it, when there are some.
    const auto fermerCategorie = [&] {
        if (categorie >= 0 && Tableau->EndRow() > categorie)
            Tableau->AddNode(categorie, Tableau->EndRow() - categorie + 1);
        categorie = -1;
    };
    for (const StructTcCumulDepense& cumul : std::as_const(InfosTc.TabCumul)) {
        // Only levels 0 (category) and 1 (expense) are shown. Level 1 rows that come before any
        // category are added without a node.
        if (cumul.Niveau != 0 && cumul.Niveau != 1)
            continue;
        // A new category closes the previous one before its own row is added, so each node stops
        // at the last expense before it.
        if (cumul.Niveau == 0)
            fermerCategorie();
        const int ligne = Tableau->EndRow() + 1;
        Tableau->InsertRows(ligne, 1);
        EcrireCellule(Tableau, ColLibelle, ligne, cumul.Libelle);
        // TotalCumul[0] fills the month column and TotalCumul[1] the year column.
        EcrireCelluleMontant(Tableau, ColMois, ligne, false, cumul.TotalCumul[0]);
        EcrireCelluleMontant(Tableau, ColAnnee, ligne, false, cumul.TotalCumul[1]);
        Tableau->SetRowColor(ligne, cumul.Niveau == 0 ? clMoneyGreen : clWindow);
        if (cumul.Niveau == 0)
            categorie = ligne;
    }
    // Closes the last category, which no following category row would otherwise close.
    fermerCategorie();
}

void TFicheCumulsFrais::FormKeyDown(QKeyEvent* evenement)
{
    // Only Escape with no modifier closes the window, so Shift+Escape, for example, passes on.
    // Every other key is explicitly ignored so that callers' isAccepted test reflects only Escape.
    if (evenement->key() == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier) {
        evenement->accept();
        done(ResultatAnnuler);
        return;
    }
    evenement->ignore();
}

// Keys that reach the dialog itself get the same handling; any key FormKeyDown leaves goes to
// QDialog's default processing.
void TFicheCumulsFrais::keyPressEvent(QKeyEvent* evenement)
{
    FormKeyDown(evenement);
    if (!evenement->isAccepted())
        QDialog::keyPressEvent(evenement);
}

bool TFicheCumulsFrais::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        FormKeyDown(touche);
        if (touche->isAccepted())
            return true;
        touche->accept(); // the control's own handling decides from here
    }
    return QDialog::eventFilter(objet, evenement);
}

void TFicheCumulsFrais::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Centring runs after the base class has shown the window, each time it is shown.
    CentrerSurEcran(this);
}

void TFicheCumulsFrais::ToutDeplierClick()
{
    Tableau->ExpandAll();
}

void TFicheCumulsFrais::ToutReplierClick()
{
    Tableau->ContractAll();
}

void TFicheCumulsFrais::ExporterSousExcelClick()
{
    ExporterTableauExcel(Tableau, QString::fromUtf16(u"Cumuls des dépenses"), 0, 0);
}

void TFicheCumulsFrais::reject()
{
    done(ResultatAnnuler);
}

void AfficherFicheCumulsFrais()
{
    // Both building the window, which fills the grid, and running it are guarded, so a build error
    // is shown as a message instead.
    try {
        auto fiche = CreerFiche<TFicheCumulsFrais>(ContexteAide, true);
        fiche->exec();
    } catch (const EErreur& e) {
        AfficherErreur(e.Message());
    }
}
