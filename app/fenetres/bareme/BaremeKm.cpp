/*
 * Builds a tool dialog that shows the three mileage scales in read-only grids, the car scale on
 * one page and the two two-wheeler scales stacked on the other. The constructor creates the pages
 * and grids, fills them through FormCreate, and only then lays them out, since each grid's height
 * is known only once its rows exist. Escape, caught by a key preview on the whole window, and
 * reject both end the dialog with ResultatAnnuler. AfficherBaremeKm creates the window, selects
 * the page for the vehicle type and runs it modally.
 */
#include "BaremeKm.h"

#include "DessinControles.h"
#include "ElementsFenetres.h"
#include "ElementsFiches.h"
#include "Fiches.h"
#include "GSPages.h"
#include "OutilsTableau.h"
#include "TableauSaisie.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include <numeric>

namespace
{
constexpr int ContexteAide = 1106;
constexpr int HauteurLigne = 21;
// Even rows are white and odd rows light blue, set through DefinirBandes.
const QColor BandePaire(255, 255, 255);
const QColor BandeImpaire(234, 242, 250);

/// A read-only grid of one scale, with its title row: whole rows selected, centred cells, banded rows.
TTableauSaisie* CreerTableau(QWidget* parent, const QString& nom, const QStringList& titres, const QList<int>& largeurs)
{
    auto* tableau = new TTableauSaisie(parent);
    tableau->setObjectName(nom);
    tableau->RaccourcisClavier = false;
    tableau->DefinirStructure(4, 1, 1, 0, 0);
    DefinirColonnesTableau(tableau, 4, [&](int col) {
        TColonneTableau colonne;
        colonne.Nom = titres[col];
        colonne.Largeur = largeurs[col];
        colonne.Alignement = Qt::AlignCenter;
        colonne.Editeur = TEditeurCellule::Aucun;
        return colonne;
    });
    // Example: the car grid gets 80 + 80 + 139 + 80 = 379 px plus a frame on each side; with both
    // scroll bars off, the columns fill the grid exactly.
    const int largeurTotale = std::accumulate(largeurs.cbegin(), largeurs.cend(), 0);
    tableau->DefinirHauteurLigneDefaut(HauteurLigne);
    tableau->DefinirSelectionLigneEntiere(true);
    tableau->DefinirBandes(true, BandePaire, BandeImpaire);
    tableau->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableau->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableau->resize(largeurTotale + 2 * tableau->frameWidth(), tableau->height());
    return tableau;
}

/// One row per row of the scale, from the first data row on.
void RemplirTableau(TTableauSaisie* tableau, const ArrayStructBaremeKm& bareme)
{
    TMiseAJourTableau miseAJour(*tableau);
    DefinirNbLignes(tableau, int(bareme.size()), true);
    for (int i = 0; i < int(bareme.size()); ++i) {
        // StartRow skips the title row, so scale row i lands on grid row StartRow() + i.
        const int ligne = tableau->StartRow() + i;
        EcrireCellule(tableau, 0, ligne, bareme[i].Puissance);
        EcrireCellule(tableau, 1, ligne, bareme[i].Tranche1);
        EcrireCellule(tableau, 2, ligne, bareme[i].Tranche2);
        EcrireCellule(tableau, 3, ligne, bareme[i].Tranche3);
    }
    // Every row shows, without scrolling.
    tableau->resize(tableau->width(), tableau->horizontalHeader()->sizeHint().height() +
                                          int(bareme.size()) * HauteurLigne + 2 * tableau->frameWidth());
}
} // namespace

TFicheBaremeKm::TFicheBaremeKm(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FicheBaremeKm"));
    setWindowTitle(QString::fromUtf16(u"Barème kilométrique 2011"));
    setFont(PoliceControles());
    DefinirCouleurControle(this, QColor(215, 230, 242));

    Classeur = new TGSPages(this);
    Classeur->setObjectName(QStringLiteral("Classeur"));
    // The strip takes the focus: a screen reader announces it by the scale it leafs through.
    Classeur->setAccessibleName(windowTitle());
    PageVoiture = new TGSPage(Classeur);
    PageVoiture->setObjectName(QStringLiteral("PageVoiture"));
    PageVoiture->SetCaption(QStringLiteral("Voiture"));
    PageDeuxRoues = new TGSPage(Classeur);
    PageDeuxRoues->setObjectName(QStringLiteral("PageDeuxRoues"));
    PageDeuxRoues->SetCaption(QStringLiteral("Deux roues"));

    const QString puissance = QStringLiteral("Puissance");
    TableauVoiture = CreerTableau(PageVoiture, QStringLiteral("TableauVoiture"),
                                  {puissance, QStringLiteral("d < 5 000km"), QStringLiteral("5 000 km < d < 20 000 km"),
                                   QStringLiteral("d > 20 000 km")},
                                  {80, 80, 139, 80});
    Tableau50cc = CreerTableau(PageDeuxRoues, QStringLiteral("Tableau50cc"),
                               {puissance, QStringLiteral("d < 2 000 km"), QStringLiteral("2 000 km < d < 5 000 km"),
                                QStringLiteral("d > 5 000 km")},
                               {80, 80, 130, 80});
    TableauMoto = CreerTableau(PageDeuxRoues, QStringLiteral("TableauMoto"),
                               {puissance, QStringLiteral("d < 3 000 km"), QStringLiteral("3 000 km < d < 6 000 km"),
                                QStringLiteral("d > 6 000 km")},
                               {80, 80, 130, 80});
    // Must come before the layout below, which reads the heights that RemplirTableau gives the
    // grids.
    FormCreate();

    // The grids are as high as their rows: each caption above its grid, one under the other.
    TableauVoiture->move(6, 6);
    // Each grid is named for a screen reader by its caption: the car's by its page.
    TableauVoiture->setAccessibleName(PageVoiture->Caption());
    // Running top of the next caption on the two-wheeler page.
    int haut = 6;
    const struct
    {
        const char* Nom;
        const char* Libelle;
        TTableauSaisie* Tableau;
    } deuxRoues[] = {{"Libelle50cc", "Moins de 50cc", Tableau50cc},
                     {"LibelleMoto", "Plus de 50cc (Moto)", TableauMoto}};
    for (const auto& d : deuxRoues) {
        auto* libelle = CreerLibelle(PageDeuxRoues, QLatin1String(d.Nom), QLatin1String(d.Libelle), 6, haut);
        QFont police = libelle->font();
        police.setBold(true);
        libelle->setFont(police);
        libelle->adjustSize();
        // Each grid starts 4 px under its caption, and the next caption 12 px under the grid.
        d.Tableau->move(6, libelle->geometry().bottom() + 4);
        d.Tableau->setAccessibleName(libelle->text());
        haut = d.Tableau->geometry().bottom() + 12;
    }

    // The car page is the larger: the pages and the window are sized after it.
    const QSize page = TableauVoiture->size() + QSize(12, 12);
    // The height adds the tab strip's height to the page's, plus a 4 px border.
    Classeur->setGeometry(6, 6, page.width() + 4, page.height() + Classeur->TabHeight() + 4);
    Note = CreerLibelle(this, QStringLiteral("Note"), QString::fromUtf16(u"d = distance parcourue dans l'année"), 8,
                        Classeur->geometry().bottom() + 6);
    QFont italique = Note->font();
    italique.setItalic(true);
    Note->setFont(italique);
    Note->adjustSize();
    // 6 px margins each side of the strip, and 8 px under the note.
    setFixedSize(Classeur->width() + 12, Note->geometry().bottom() + 8);
    // Default page; AfficherBaremeKm selects the page for the vehicle type after construction.
    Classeur->SetActivePageIndex(0);

    // The preview object is parented to the window and routes its key events to FormKeyDown.
    new TApercuClavier(this, [this](QKeyEvent* evenement) { FormKeyDown(evenement); });
}

void TFicheBaremeKm::FormCreate()
{
    RemplirTableau(TableauVoiture, TabBaremeVoiture);
    RemplirTableau(Tableau50cc, TabBaremeCyclomoteur);
    RemplirTableau(TableauMoto, TabBaremeMoto);
}

void TFicheBaremeKm::FormKeyDown(QKeyEvent* evenement)
{
    if (ToucheEchap(evenement)) {
        // Accepted so the key goes no further once the window is closing.
        evenement->accept();
        done(ResultatAnnuler);
    }
}

void TFicheBaremeKm::reject()
{
    // The close box gives the same result as Escape.
    done(ResultatAnnuler);
}

void TFicheBaremeKm::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Centred after the base handling, on each showing.
    CentrerSurEcran(this);
}

int PageBaremeKm(SmallInt typeVehicule)
{
    // Example: type 1 gives page 1; type 0 or -1 gives page 0.
    return typeVehicule == 1 ? 1 : 0;
}

bool AfficherBaremeKm(SmallInt typeVehicule)
{
    auto fiche = CreerFiche<TFicheBaremeKm>(ContexteAide, true);
    fiche->Classeur->SetActivePageIndex(PageBaremeKm(typeVehicule));
    // The modal loop returns only when the window closes; the window is freed when `fiche` goes
    // out of scope.
    return fiche->exec() == ResultatValider;
}
