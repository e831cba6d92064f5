/*
 * Builds a fixed-size modal about box from three stacked areas: a title strip with the application
 * icon and display name over a gradient panel, a bottom bar with two link labels, and a read-only
 * rich-text memo filling the space between them. The constructor lays out every widget first, then
 * FormCreate fills the icon, title and description, then DefinirLiens places the links inside the
 * already sized bar. A TApercuClavier forwards key presses to FormKeyDown, so Escape and reject
 * both end the dialog with ResultatAnnuler. The window is re-centred each time it is shown, and
 * AfficherAProposDe runs it modally.
 */
#include "AProposDe.h"

#include "DessinControles.h"
#include "ElementsFenetres.h"
#include "ElementsFiches.h"
#include "Fiches.h"
#include "MemoRTF.h"
#include "Outils.h"
#include "PersoUrlLabel.h"
#include "PresentationApplication.h"
#include "Ressources.h"

#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace
{
// Help context handed to CreerFiche by AfficherAProposDe.
constexpr int ContexteAide = 1001;
// Side in pixels of the square logo; the label's geometry and the icon's scaling both use it, so
// the pixmap exactly fills the label.
constexpr int TailleLogo = 32;

// One link of the bottom bar, with its tooltip reused as the accessible description; DefinirLiens
// sets its text, address and position later.
TPersoUrlLabel* CreerLien(QWidget* parent, const QString& nom, const QString& bulle)
{
    auto* lien = new TPersoUrlLabel(parent);
    lien->setObjectName(nom);
    lien->setToolTip(bulle);
    lien->setAccessibleDescription(bulle);
    return lien;
}
} // namespace

TFicheAProposDe::TFicheAProposDe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FicheAProposDe"));
    setWindowTitle(QStringLiteral("A propos de..."));
    setFont(PoliceControles());
    DefinirCouleurControle(this, QColor(215, 230, 242));
    // A fixed 328 by 262 box: the 44-pixel title strip and the 22-pixel link bar are docked top
    // and bottom, and the memo gets what is left.
    setFixedSize(328, 262);

    FondTitre = new TFond(this);
    FondTitre->setObjectName(QStringLiteral("FondTitre"));
    FondTitre->resize(width(), 44);
    DefinirAlign(FondTitre, alTop);
    Logo = new QLabel(FondTitre);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setGeometry(6, 6, TailleLogo, TailleLogo);
    Logo->setAlignment(Qt::AlignCenter);
    PanneauTitre = new TFond(FondTitre);
    PanneauTitre->setObjectName(QStringLiteral("PanneauTitre"));
    // Starts just right of the 32-pixel logo at x 6: 44 + (328 - 48) = 324, so the panel keeps a
    // 4-pixel margin from the right edge.
    PanneauTitre->setGeometry(44, 4, width() - 48, 36);
    PanneauTitre->setColor(QColor(204, 228, 242));
    PanneauTitre->setColorTo(QColor(126, 175, 235));
    PanneauTitre->setColorDirection(fdLeftToRight);
    TitreLogiciel = new QLabel(PanneauTitre);
    TitreLogiciel->setObjectName(QStringLiteral("TitreLogiciel"));
    TitreLogiciel->setTextFormat(Qt::PlainText);
    TitreLogiciel->setAlignment(Qt::AlignCenter);
    QFont police(QStringLiteral("Tahoma"), 16, QFont::Bold);
    TitreLogiciel->setFont(police);
    DefinirCouleurPoliceControle(TitreLogiciel, QColor(20, 50, 110));
    // A white, mostly opaque copy of the title drawn 2 pixels right and down, unblurred, behind
    // the dark blue text.
    auto* ombre = new QGraphicsDropShadowEffect(TitreLogiciel);
    ombre->setOffset(2, 2);
    ombre->setBlurRadius(0);
    ombre->setColor(QColor(255, 255, 255, 200));
    TitreLogiciel->setGraphicsEffect(ombre);
    DefinirAlign(TitreLogiciel, alClient);

    BarreLiens = new TFond(this);
    BarreLiens->setObjectName(QStringLiteral("BarreLiens"));
    BarreLiens->resize(width(), 22);
    DefinirAlign(BarreLiens, alBottom);
    SiteWeb = CreerLien(BarreLiens, QStringLiteral("SiteWeb"), QStringLiteral("Aller sur le site Web"));
    Email = CreerLien(BarreLiens, QStringLiteral("Email"), QStringLiteral("Envoyer un email"));

    auto* fondTexte = new TFond(this);
    fondTexte->setObjectName(QStringLiteral("FondTexte"));
    // The memo's background is inset 4 pixels on the left and right and fills the space between
    // the two bars.
    fondTexte->setAdjustLeft(4);
    fondTexte->setAdjustRight(4);
    DefinirAlign(fondTexte, alClient);
    RTF = new TMemoRTF(fondTexte);
    RTF->setObjectName(QStringLiteral("RTF"));
    RTF->setAccessibleName(QStringLiteral("Description"));
    RTF->setReadOnly(true);
    RTF->SetPoliceDefautNom(QStringLiteral("Arial"));
    RTF->SetPoliceDefautTaille(12);
    DefinirAlign(RTF, alClient);

    // Runs only after Logo, TitreLogiciel and RTF exist, since it writes into all three.
    FormCreate();
    // Placed after the bar has its 22-pixel height and full width, because DefinirLiens centres
    // and right-aligns the links from them.
    DefinirLiens(SiteWebEditeur, AdresseServiceTechnique);
    new TApercuClavier(this, [this](QKeyEvent* evenement) { FormKeyDown(evenement); });
}

void TFicheAProposDe::FormCreate()
{
    // A null pixmap means the application has no window icon; the "logo" resource image is used
    // instead, and either is scaled with its aspect ratio kept so it fits within 32 by 32.
    QPixmap icone = QGuiApplication::windowIcon().pixmap(TailleLogo, TailleLogo);
    if (icone.isNull())
        icone = QPixmap::fromImage(ImageRessource(QStringLiteral("logo")));
    Logo->setPixmap(icone.scaled(TailleLogo, TailleLogo, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    TitreLogiciel->setText(QGuiApplication::applicationDisplayName());
    RTF->SetRichText(DescriptionProduit());
}

void TFicheAProposDe::DefinirLiens(const QString& siteWeb, const QString& email)
{
    SiteWeb->setText(QStringLiteral("Site Web : ") + siteWeb);
    SiteWeb->setUrl(siteWeb);
    SiteWeb->setVisible(!siteWeb.isEmpty());
    // Vertically centred in the bar: a 16-pixel-high label gives y = (22 - 16) / 2 = 3.
    SiteWeb->move(6, (BarreLiens->height() - SiteWeb->height()) / 2);
    Email->setText(QStringLiteral("Email : ") + email);
    // The "mailto:" scheme is added only to a non-empty address, so an empty one leaves no URL at
    // all.
    Email->setUrl(email.isEmpty() ? QString() : QStringLiteral("mailto:") + email);
    Email->setVisible(!email.isEmpty());
    // At the right end of the bar; a site too long for both pushes it on, never over the site's link.
    const int apresSite = SiteWeb->isVisibleTo(BarreLiens) ? SiteWeb->geometry().right() + 13 : 6;
    // Example: bar 328 wide, email label 150 wide gives x = 328 - 150 - 6 = 172; if the site's
    // label ends at 200, apresSite is 213 and the email sits at 213 instead.
    Email->move(std::max(apresSite, BarreLiens->width() - Email->width() - 6),
                (BarreLiens->height() - Email->height()) / 2);
}

void TFicheAProposDe::FormKeyDown(QKeyEvent* evenement)
{
    if (ToucheEchap(evenement)) {
        // Accepted here so the key goes no further once it has closed the window.
        evenement->accept();
        done(ResultatAnnuler);
    }
}

void TFicheAProposDe::reject()
{
    // Closing by the title bar or by QDialog's own Escape handling returns ResultatAnnuler, just
    // like FormKeyDown, instead of QDialog::Rejected.
    done(ResultatAnnuler);
}

void TFicheAProposDe::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Base handling first, then centring, so the window is centred at its final size every time it
    // is shown.
    CentrerSurEcran(this);
}

QString DescriptionProduit()
{
    // The ":/" resources are registered before the file is opened; if it still cannot be opened,
    // the memo gets an empty text.
    InitialiserRessources();
    QFile fichier(QStringLiteral(":/textes/apropos.rtf"));
    if (!fichier.open(QIODevice::ReadOnly))
        return QString();
    // RTF is 7-bit text: the accented letters are escapes of the code page it names.
    return QString::fromLatin1(fichier.readAll());
}

void AfficherAProposDe()
{
    // exec blocks until FormKeyDown or reject ends the dialog.
    auto fiche = CreerFiche<TFicheAProposDe>(ContexteAide, true);
    fiche->exec();
}
