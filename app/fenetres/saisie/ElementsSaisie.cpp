/*
 * Builds the widgets that the entry page's dialogs share. Each builder parents what it creates to
 * the widget it is given, so Qt deletes it with its window. The button bar nests a panel sized to
 * its two buttons inside a centred panel aligned to the bottom. The tool bar buttons are placed by
 * pixel offsets.
 */
#include "ElementsSaisie.h"

#include "Outils.h"
#include "Ressources.h"

#include "DessinControles.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>

namespace
{
// The same value the header documents as the cancel result.
constexpr int ResultatAnnuler = 2;

TFocusBtn* CreerBouton(QWidget* parent, const TBoutonSaisie& description, int gauche)
{
    auto* bouton = new TFocusBtn(description.Caption, parent);
    bouton->setObjectName(description.Nom);
    // Every bar button is 73 by 29 pixels, so the second one, at 76, leaves a 3-pixel gap.
    bouton->setGeometry(gauche, 0, 73, 29);
    bouton->setGlyph(ImageRessource(description.Glyphe));
    return bouton;
}
} // namespace

void PreparerFicheSaisie(QWidget* fiche, const QString& nom, const QString& titre)
{
    fiche->setObjectName(nom);
    fiche->setWindowTitle(titre);
    fiche->setFont(PoliceControles());
    DefinirCouleurControle(fiche, QColor(215, 230, 242));
}

QLabel* CreerLibelleSaisie(QWidget* parent, const QString& nom, const QString& texte, const QRect& position)
{
    auto* libelle = new QLabel(texte, parent);
    libelle->setObjectName(nom);
    libelle->setGeometry(position);
    return libelle;
}

TBarreBoutonsSaisie CreerBarreBoutonsSaisie(QWidget* fiche, const TBoutonSaisie& valider, const TBoutonSaisie& annuler,
                                            bool annulerFerme)
{
    TBarreBoutonsSaisie barre;
    barre.FondBouton = new TFond(fiche);
    barre.FondBouton->setObjectName(QStringLiteral("FondBouton"));
    barre.FondBouton->resize(fiche->width(), 37);
    barre.FondBouton->setAlignCenter(true);
    DefinirAlign(barre.FondBouton, alBottom);
    auto* boutons = new TFond(barre.FondBouton);
    boutons->setObjectName(QStringLiteral("FondBoutons"));
    // 149 is two 73-pixel buttons plus their 3-pixel gap. setAutoSize then keeps the panel fitted
    // to them.
    boutons->setGeometry(0, 0, 149, 29);
    barre.Valider = CreerBouton(boutons, valider, 0);
    barre.Annuler = CreerBouton(boutons, annuler, 76);
    barre.Annuler->setCancel(true);
    // Without the modal result, the cancel button does not close the window by itself, and the
    // window must handle its click.
    if (annulerFerme)
        barre.Annuler->setModalResult(ResultatAnnuler);
    boutons->setAutoSize(true);
    return barre;
}

TFond* CreerBarreOutilSaisie(QWidget* fiche)
{
    auto* barre = new TFond(fiche);
    barre->setObjectName(QStringLiteral("BarreOutil"));
    barre->resize(fiche->width(), 29);
    barre->setColor(QColor(204, 228, 242));
    barre->setColorTo(QColor(126, 175, 235));
    barre->setColorDirection(fdTopToBottom);
    DefinirAlign(barre, alTop);
    return barre;
}

QToolButton* CreerBoutonOutilSaisie(QWidget* barre, const QString& nom, const QString& bulle, const QString& glyphe,
                                    int gauche)
{
    auto* bouton = new QToolButton(barre);
    bouton->setObjectName(nom);
    // A y of 2 centres the 25-pixel button in the 29-pixel bar: (29 - 25) / 2 = 2.
    bouton->setGeometry(gauche, 2, 25, 25);
    bouton->setAutoRaise(true);
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setIcon(QPixmap::fromImage(ImageRessource(glyphe)));
    bouton->setToolTip(bulle);
    // The button shows no text, so its hint is also its accessible name.
    bouton->setAccessibleName(bulle);
    return bouton;
}

void CentrerFicheSaisie(QWidget* fiche)
{
    // Falls back to the primary screen when the window has no screen yet; if neither exists, the
    // window is not moved.
    if (const QScreen* ecran = fiche->screen() ? fiche->screen() : QGuiApplication::primaryScreen()) {
        QRect cadre = fiche->frameGeometry();
        // frameGeometry includes the title bar, so the whole frame is centred, not only the client
        // area.
        cadre.moveCenter(ecran->availableGeometry().center());
        fiche->move(cadre.topLeft());
    }
}
