/*
 * Builds and shows the splash window. The constructor nests a white TFond, a 195-pixel square
 * panel holding the scaled logo and a gradient text panel under it, both 2 pixels in from the
 * TFond's corner. DefinirTexte sets the caption, shows or hides the text panel, fixes the window's
 * size and centres it. AfficherFicheLogo owns one such window for a single fade-in, hold and
 * fade-out.
 */
#include "Logo.h"

#include "Alignement.h"
#include "DessinControles.h"
#include "Fiches.h"
#include "Fond.h"
#include "Ressources.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <memory>

namespace
{
constexpr int Marge = 2;
constexpr int CoteLogo = 195;
constexpr int HauteurTexte = 50;
constexpr int DureeAffichageMs = 1000;
} // namespace

TFicheLogo::TFicheLogo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FicheLogo"));
    // Frameless and above the other windows, it takes neither focus nor activation when shown, and
    // mouse clicks pass through it.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFont(PoliceControles());

    FondLogo = new TFond(this);
    FondLogo->setObjectName(QStringLiteral("FondLogo"));
    FondLogo->setColor(Qt::white);
    DefinirAlign(FondLogo, alClient);

    PanneauLogo = new QWidget(FondLogo);
    PanneauLogo->setObjectName(QStringLiteral("PanneauLogo"));
    PanneauLogo->setGeometry(Marge, Marge, CoteLogo, CoteLogo);
    ImageLogo = new QLabel(PanneauLogo);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setGeometry(0, 0, CoteLogo, CoteLogo);
    ImageLogo->setAlignment(Qt::AlignCenter);
    ImageLogo->setAccessibleName(QStringLiteral("Vornelle"));
    const QImage logo = ImageRessource(QStringLiteral("logo"));
    // Without a "logo" resource the label stays empty; otherwise the image is fitted into 195 ×
    // 195 keeping its proportions.
    if (!logo.isNull())
        ImageLogo->setPixmap(
            QPixmap::fromImage(logo.scaled(CoteLogo, CoteLogo, Qt::KeepAspectRatio, Qt::SmoothTransformation)));

    PanneauTexte = new TFond(FondLogo);
    PanneauTexte->setObjectName(QStringLiteral("PanneauTexte"));
    // Directly under the logo, at y = 2 + 195 = 197.
    PanneauTexte->setGeometry(Marge, Marge + CoteLogo, CoteLogo, HauteurTexte);
    PanneauTexte->setBevelInner(bvLowered);
    PanneauTexte->setColor(Qt::white);
    PanneauTexte->setColorTo(QColor(0xD7, 0xE6, 0xF2));
    PanneauTexte->setColorDirection(fdBottomToTop);
    PanneauTexte->setWordWrap(true);
    // Run last, once PanneauTexte exists: the empty caption hides it and gives the window its 199
    // × 199 size and centred place before any caller's text.
    DefinirTexte(QString());
}

void TFicheLogo::DefinirTexte(const QString& texte)
{
    PanneauTexte->setCaption(texte);
    PanneauTexte->setVisible(!texte.isEmpty());
    // Example: with a text, 2 + 195 + 50 + 2 = 249 high; with none, 199; the width is 199 either
    // way.
    const int hauteur = Marge + CoteLogo + (texte.isEmpty() ? 0 : HauteurTexte) + Marge;
    setFixedSize(Marge + CoteLogo + Marge, hauteur);
    // Centred on the primary screen's whole geometry; with no screen the window keeps its place.
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        QRect cadre = rect();
        cadre.moveCenter(ecran->geometry().center());
        move(cadre.topLeft());
    }
}

bool AfficherFicheLogo(const QString& Texte)
{
    // The owning pointer frees the window both on return and when the rethrow below leaves.
    const auto fiche = std::make_unique<TFicheLogo>();
    fiche->DefinirTexte(Texte);
    // An error while fading in or holding still fades the window out before it goes on to the
    // caller.
    try {
        AfficherFicheFondu(fiche.get(), true);
        Attendre(DureeAffichageMs);
    } catch (...) {
        MasquerFicheFondu(fiche.get(), true);
        throw;
    }
    MasquerFicheFondu(fiche.get(), true);
    return true;
}
