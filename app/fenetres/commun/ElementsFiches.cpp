#include "ElementsFiches.h"

#include "Outils.h"
#include "Ressources.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <QWidget>

namespace
{
TFocusBtn* CreerBouton(QWidget* parent, const QString& nom, const QString& caption, int gauche, const QString& glyphe)
{
    auto* bouton = new TFocusBtn(caption, parent);
    bouton->setObjectName(nom);
    bouton->setGeometry(gauche, 0, 73, 29);
    bouton->setGlyph(ImageRessource(glyphe));
    return bouton;
}
} // namespace

TBarreValidation CreerBarreValidation(QWidget* fiche)
{
    TBarreValidation barre;
    barre.FondBouton = new TFond(fiche);
    barre.FondBouton->setObjectName(QStringLiteral("FondBouton"));
    barre.FondBouton->resize(fiche->width(), 37);
    barre.FondBouton->setAlignCenter(true);
    DefinirAlign(barre.FondBouton, alBottom);
    auto* boutons = new TFond(barre.FondBouton);
    boutons->setObjectName(QStringLiteral("FondBoutons"));
    boutons->setGeometry(0, 0, 149, 29);
    barre.Valider =
        CreerBouton(boutons, QStringLiteral("Valider"), QStringLiteral("Valider"), 0, QStringLiteral("valider"));
    barre.Annuler =
        CreerBouton(boutons, QStringLiteral("Annuler"), QStringLiteral("Annuler"), 76, QStringLiteral("annuler"));
    barre.Annuler->setModalResult(ResultatAnnuler);
    boutons->setAutoSize(true);
    return barre;
}

QToolButton* CreerBoutonRapide(QWidget* parent, const QString& nom, const QString& bulle, const QString& glyphe,
                               int gauche)
{
    auto* bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    bouton->setGeometry(gauche, 2, 25, 25);
    bouton->setAutoRaise(true);
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setIcon(QPixmap::fromImage(ImageRessource(glyphe)));
    bouton->setToolTip(bulle);
    bouton->setAccessibleName(bulle);
    return bouton;
}

TApercuClavier::TApercuClavier(QWidget* fiche, std::function<void(QKeyEvent*)> formKeyDown)
    : QObject(fiche), FFormKeyDown(std::move(formKeyDown))
{
    fiche->installEventFilter(this);
    for (QWidget* enfant : fiche->findChildren<QWidget*>())
        enfant->installEventFilter(this);
}

bool TApercuClavier::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        touche->ignore();
        FFormKeyDown(touche);
        if (touche->isAccepted())
            return true;
        touche->accept(); // the control's own handling decides from here
    }
    return QObject::eventFilter(objet, evenement);
}

bool ToucheEchap(const QKeyEvent* evenement)
{
    return evenement->key() == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier;
}

void CentrerSurEcran(QWidget* fiche)
{
    if (const QScreen* ecran = fiche->screen() ? fiche->screen() : QGuiApplication::primaryScreen()) {
        QRect cadre = fiche->frameGeometry();
        cadre.moveCenter(ecran->availableGeometry().center());
        fiche->move(cadre.topLeft());
    }
}
