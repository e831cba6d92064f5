#include "ElementsFenetres.h"

#include "DelegueTableau.h"
#include "DessinControles.h"
#include "Outils.h"
#include "PersoEdit.h"
#include "Ressources.h"
#include "TableauSaisie.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

void PreparerFenetreParametres(QWidget* fenetre, const QString& nom, const QString& caption)
{
    fenetre->setObjectName(nom);
    fenetre->setWindowTitle(caption);
    fenetre->setFont(PoliceControles());
    DefinirCouleurControle(fenetre, CouleurFondParametres);
}

TFond* CreerBarreOutil(QWidget* parent, const QString& nom)
{
    auto* barre = new TFond(parent);
    barre->setObjectName(nom);
    barre->resize(parent->width(), 29);
    barre->setColor(QColor(204, 228, 242));
    barre->setColorTo(QColor(126, 175, 235));
    barre->setColorDirection(fdTopToBottom);
    DefinirAlign(barre, alTop);
    return barre;
}

QToolButton* CreerBoutonRapide(QWidget* parent, const QString& nom, const QString& bulle, const QString& glyphe,
                               int gauche, const QString& caption)
{
    auto* bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    bouton->setAutoRaise(true);
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setIcon(QPixmap::fromImage(ImageRessource(glyphe)));
    bouton->setToolTip(bulle);
    bouton->setAccessibleName(caption.isEmpty() ? bulle : caption);
    bouton->setAccessibleDescription(bulle);
    int largeur = 25;
    if (!caption.isEmpty()) {
        bouton->setText(caption);
        bouton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        largeur = 16 + 4 + QFontMetrics(PoliceControles()).horizontalAdvance(caption) + 12;
    }
    bouton->setGeometry(gauche, 2, largeur, 25);
    return bouton;
}

TFocusBtn* CreerBoutonFiche(QWidget* parent, const QString& nom, const QString& caption, const QString& glyphe,
                            int gauche)
{
    auto* bouton = new TFocusBtn(caption, parent);
    bouton->setObjectName(nom);
    bouton->setGeometry(gauche, 0, 73, 29);
    bouton->setGlyph(ImageRessource(glyphe));
    return bouton;
}

TBarreBoutons CreerBarreBoutons(QWidget* fenetre)
{
    TBarreBoutons barre;
    barre.Fond = new TFond(fenetre);
    barre.Fond->setObjectName(QStringLiteral("FondBouton"));
    barre.Fond->resize(fenetre->width(), 37);
    barre.Fond->setAlignCenter(true);
    DefinirAlign(barre.Fond, alBottom);
    auto* boutons = new TFond(barre.Fond);
    boutons->setObjectName(QStringLiteral("FondBoutons"));
    boutons->setGeometry(0, 0, 149, 29);
    barre.Valider =
        CreerBoutonFiche(boutons, QStringLiteral("Valider"), QStringLiteral("Valider"), QStringLiteral("valider"), 0);
    barre.Annuler =
        CreerBoutonFiche(boutons, QStringLiteral("Annuler"), QStringLiteral("Annuler"), QStringLiteral("annuler"), 76);
    barre.Annuler->setModalResult(ResultatAnnuler);
    barre.Annuler->setCancel(true);
    boutons->setAutoSize(true);
    return barre;
}

QLabel* CreerLibelle(QWidget* parent, const QString& nom, const QString& texte, int x, int y)
{
    auto* libelle = new QLabel(texte, parent);
    libelle->setObjectName(nom);
    libelle->move(x, y);
    libelle->adjustSize();
    return libelle;
}

TPersoEdit* CreerEdition(QWidget* parent, const QString& nom, const QRect& place, QLabel* libelle)
{
    auto* edition = new TPersoEdit(parent);
    edition->setObjectName(nom);
    edition->setGeometry(place);
    if (libelle) {
        libelle->setBuddy(edition);
        edition->setAccessibleName(libelle->text());
    }
    return edition;
}

bool ValiderEditionTableau(TTableauSaisie* tableau)
{
    if (!tableau->EditorMode())
        return true;
    const QModelIndex courant = tableau->currentIndex();
    const QWidget* editeur = tableau->indexWidget(courant);
    if (!editeur)
        return true;
    const TModeleTableau* modele = tableau->Modele();
    if (!tableau->ValiderSaisieCellule(modele->ColonneIndex(courant), modele->LigneIndex(courant),
                                       TDelegueTableau::TexteEditeur(editeur)))
        return false;
    tableau->HideInplaceEdit();
    return true;
}

void DefinirColonnesTableau(TTableauSaisie* tableau, int nombre, const std::function<TColonneTableau(int)>& description)
{
    for (int c = 0; c < nombre; ++c) {
        tableau->DefinirColonne(c, description(c));
        tableau->SetCells(c, 0, tableau->Colonne(c).Nom);
    }
}
