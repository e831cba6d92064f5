// The controls of the main window's pages and of its status bar.

#include "FicheApp.h"

#include "Alignement.h"
#include "DessinControles.h"
#include "ElementsFenetres.h"
#include "ExecutionProtegee.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "GSPages.h"
#include "PersoCases.h"
#include "PersoGroupBox.h"
#include "Ressources.h"
#include "SelectPopup.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QToolButton>

namespace
{
const QColor CouleurFond(0xD7, 0xE6, 0xF2);
const QColor CouleurClaire(0xF7, 0xFA, 0xFD);
const QColor CouleurBarre(0xB9, 0xD1, 0xEA);
constexpr int LargeurBouton = 170;
constexpr int HauteurBouton = 38;

/// The arrow of a button that opens a menu; its bottom-left pixel is the transparent colour.
QImage FlecheMenu()
{
    // The image is filled with magenta first, so any pixel the triangle leaves unpainted keeps
    // that colour. The apex sits at x=4 and the base runs from x=1, so column 0, including pixel
    // (0,5), is never painted.
    QImage image(9, 6, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter canvas(&image);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor(0x20, 0x20, 0x20));
    canvas.drawPolygon(QPolygon({QPoint(1, 1), QPoint(8, 1), QPoint(4, 5)}));
    return image;
}

// Gives a home-page button a fixed 170×38 size at an absolute position inside its parent. The
// second column's buttons are placed from these same constants: 160 + 170 + 10 = 340, and 340 +
// 170 = 510, which fits in the 520-wide panel.
TFocusBtn* BoutonAccueil(QWidget* parent, const char* nom, const QString& caption, const QString& hint, int x, int y)
{
    auto* bouton = new TFocusBtn(caption, parent);
    bouton->setObjectName(QLatin1String(nom));
    bouton->setToolTip(hint);
    bouton->setGeometry(x, y, LargeurBouton, HauteurBouton);
    return bouton;
}

// The toolbar button's width follows its caption: the caption's text advance in the button's own
// font, plus 24. A caption that is 100 pixels wide gives a 124-pixel button.
TFlatBitBtn* BoutonBarre(QWidget* parent, const char* nom, const QString& caption, const QString& hint)
{
    auto* bouton = new TFlatBitBtn(caption, parent);
    bouton->setObjectName(QLatin1String(nom));
    bouton->setToolTip(hint);
    bouton->setFlat(true);
    BoutonOutilAuClavier(bouton);
    // The height of 26 equals the 32-pixel home toolbar less the 3 pixels set as its top and
    // bottom adjustments.
    bouton->resize(bouton->fontMetrics().horizontalAdvance(caption) + 24, 26);
    return bouton;
}

// Plain text keeps a caption from being read as rich text. The bold font is a copy of the label's
// own font with only the weight changed.
QLabel* LegendeAccueil(QWidget* parent, const char* nom, const QString& texte, int x, int y)
{
    auto* label = new QLabel(texte, parent);
    label->setObjectName(QLatin1String(nom));
    label->setTextFormat(Qt::PlainText);
    QFont police = label->font();
    police.setBold(true);
    label->setFont(police);
    label->move(x, y);
    // This runs after the bold font is set, so the label is sized to its bold text rather than its
    // regular-weight text.
    label->adjustSize();
    return label;
}

// Each call appends the panel to the right of the status bar's earlier widgets. The fixed width
// keeps the panel the same size whatever text it later shows.
QLabel* PanneauEtat(QStatusBar* barre, const char* nom, int largeur)
{
    auto* panneau = new QLabel(barre);
    panneau->setObjectName(QLatin1String(nom));
    panneau->setTextFormat(Qt::PlainText);
    panneau->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panneau->setFixedWidth(largeur);
    barre->addWidget(panneau);
    return panneau;
}

// The button shows only an icon, so the hint also serves as its accessible name. The icon is the
// named resource image after it passes through GlyphTransparent.
QToolButton* BoutonEtat(QStatusBar* barre, const char* nom, const QString& image, const QString& hint)
{
    auto* bouton = new QToolButton(barre);
    bouton->setObjectName(QLatin1String(nom));
    bouton->setIcon(QPixmap::fromImage(GlyphTransparent(ImageRessource(image))));
    bouton->setToolTip(hint);
    bouton->setAccessibleName(hint);
    bouton->setAutoRaise(true);
    barre->addWidget(bouton);
    return bouton;
}
/// A page of the window's pages.
TGSPage* CreerPage(TGSPages* pages, const char* nom, const QString& caption)
{
    auto* page = new TGSPage(pages);
    page->setObjectName(QLatin1String(nom));
    page->SetCaption(caption);
    return page;
}

/// A toolbar along the top of a page, its buttons aligned from the left inside a small margin.
TFond* CreerBarreOutil(QWidget* page, const char* nom, int hauteur)
{
    // The toolbar's gradient runs from the light colour at the top to the bar colour at the
    // bottom. The resize keeps the current width and sets only the height.
    auto* barre = new TFond(page);
    barre->setObjectName(QLatin1String(nom));
    barre->setColor(CouleurClaire);
    barre->setColorTo(CouleurBarre);
    barre->setColorDirection(fdTopToBottom);
    barre->resize(barre->width(), hauteur);
    barre->setAdjustLeft(4);
    barre->setAdjustTop(3);
    barre->setAdjustBottom(3);
    DefinirAlign(barre, alTop);
    return barre;
}
} // namespace

void TFicheApp::CreerPageAccueil()
{
    PageAccueil = CreerPage(ClasseurApp, "PageAccueil", QStringLiteral("Accueil"));
    // The toolbar is created before its buttons, because each button takes the toolbar as its
    // parent.
    BarreOutilAccueil = CreerBarreOutil(PageAccueil, "BarreOutilAccueil", 32);
    MiseJourAutomatique =
        BoutonBarre(BarreOutilAccueil, "MiseJourAutomatique", QStringLiteral("Mettre à jour le logiciel"),
                    QStringLiteral("Mettre à jour le logiciel par Internet"));
    AideContextuel1 = BoutonBarre(BarreOutilAccueil, "AideContextuel1", QStringLiteral("Aide (F1)"),
                                  QStringLiteral("Afficher l'aide du logiciel (F1)"));
    EnvoyerContactEmail = BoutonBarre(BarreOutilAccueil, "EnvoyerContactEmail", QStringLiteral("Contact"),
                                      QStringLiteral("Envoyer un email"));
    SiteWebSAV = BoutonBarre(BarreOutilAccueil, "SiteWebSAV", QStringLiteral("Espace Utilisateurs"),
                             QStringLiteral("Accéder au site Web"));
    // Left-aligned controls keep the order of their left edges.
    int x = 0;
    // Each button is moved to the running x, so the left edges rise in list order before alLeft is
    // applied. For example, if the first button is 150 wide, the second starts at 150. The buttons
    // thus appear left to right as update, help, contact, site.
    for (TFlatBitBtn* bouton : {MiseJourAutomatique, AideContextuel1, EnvoyerContactEmail, SiteWebSAV}) {
        bouton->move(x, 0);
        x += bouton->width();
        DefinirAlign(bouton, alLeft);
    }

    // The background fills the page with a gradient from the light colour to the page colour, and
    // it parents the home panel.
    FondAccueil = new TFond(PageAccueil);
    FondAccueil->setObjectName(QStringLiteral("FondAccueil"));
    FondAccueil->setColor(CouleurClaire);
    FondAccueil->setColorTo(CouleurFond);
    FondAccueil->setColorDirection(fdTopToBottom);
    FondAccueil->setAlignCenter(true);
    DefinirAlign(FondAccueil, alClient);

    PanneauAccueil = new TPersoGroupBox(FondAccueil);
    PanneauAccueil->setObjectName(QStringLiteral("PanneauAccueil"));
    PanneauAccueil->SetCaption(QStringLiteral("Vornelle"));
    PanneauAccueil->SetStyleFrame(sgRound);
    PanneauAccueil->SetFrameRadius(20);
    PanneauAccueil->SetColor(Qt::white);
    // The panel's layout at 520×230: the logo occupies x 20–140 and y 55–175, and the text column
    // starts at x 160. Each section is a label row, with its buttons 20 pixels lower: 36/56 and
    // 124/144. The lower buttons end at y 182.
    PanneauAccueil->resize(520, 230);

    auto* logo = new QLabel(PanneauAccueil);
    logo->setObjectName(QStringLiteral("ImageAccueil"));
    // The logo is scaled to fit a 120-pixel square with its proportions kept, matching the 120×120
    // label that holds it.
    logo->setPixmap(QPixmap::fromImage(ImageRessource(QStringLiteral("logo")))
                        .scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setGeometry(20, 55, 120, 120);

    const int gauche = 160;
    LabelCreerOuvrir = LegendeAccueil(PanneauAccueil, "LabelCreerOuvrir", QStringLiteral("Créer / Ouvrir"), gauche, 36);
    CreerNouveauFichier = BoutonAccueil(PanneauAccueil, "CreerNouveauFichier", QStringLiteral("Nouveau fichier"),
                                        QStringLiteral("Créer un nouveau fichier"), gauche, 56);
    OuvrirFichierExistant =
        BoutonAccueil(PanneauAccueil, "OuvrirFichierExistant", QStringLiteral("Fichier existant"),
                      QStringLiteral("Ouvrir un fichier existant"), gauche + LargeurBouton + 10, 56);
    // The menu arrow is drawn to the right of the caption, 8 pixels from it.
    OuvrirFichierExistant->setGlyph(FlecheMenu());
    OuvrirFichierExistant->setGlyphLayout(glRight);
    OuvrirFichierExistant->setGlyphSpace(8);
    OuvrirFichierExistant->setMenuDeroulant(true);
    LabelParametrer =
        LegendeAccueil(PanneauAccueil, "LabelParametrer", QStringLiteral("Paramétrer le logiciel"), gauche, 124);
    DefinirFichierParametrage =
        BoutonAccueil(PanneauAccueil, "DefinirFichierParametrage", QStringLiteral("Définir un paramétrage"),
                      QStringLiteral("Définir un fichier de paramétrage"), gauche, 144);
    ConsoliderFichiers =
        BoutonAccueil(PanneauAccueil, "ConsoliderFichiers", QStringLiteral("Consolider les fichiers"),
                      QStringLiteral("Consolider plusieurs fichiers"), gauche + LargeurBouton + 10, 144);

    // The popup takes the window as its parent, not the button. Its separator is added before the
    // fixed "open another file" action.
    PopupFichierExistant = new TSelectPopup(this);
    PopupFichierExistant->setObjectName(QStringLiteral("PopupFichierExistant"));
    popSeparateurFichierExistant = PopupFichierExistant->addSeparator();
    popOuvrirAutreFichierExistant = PopupFichierExistant->addAction(QStringLiteral("Ouvrir un autre fichier..."));
    popOuvrirAutreFichierExistant->setObjectName(QStringLiteral("popOuvrirAutreFichierExistant"));

    ConnecterProtege(CreerNouveauFichier, &TFocusBtn::OnClick, this, &TFicheApp::CreerNouveauFichierClick);
    ConnecterProtege(OuvrirFichierExistant, &TFocusBtn::OnClick, this, &TFicheApp::OuvrirFichierExistantClick);
    ConnecterProtege(DefinirFichierParametrage, &TFocusBtn::OnClick, this, &TFicheApp::DefinirFichierParametrageClick);
    ConnecterProtege(ConsoliderFichiers, &TFocusBtn::OnClick, this, &TFicheApp::ConsoliderFichiersClick);
    ConnecterProtege(popOuvrirAutreFichierExistant, &QAction::triggered, this,
                     &TFicheApp::popOuvrirAutreFichierExistantClick);
    ConnecterProtege(MiseJourAutomatique, &QPushButton::clicked, this, &TFicheApp::MiseJourAutomatiqueClick);
    ConnecterProtege(AideContextuel1, &QPushButton::clicked, this, &TFicheApp::AideContextClick);
    ConnecterProtege(EnvoyerContactEmail, &QPushButton::clicked, this, &TFicheApp::EnvoyerContactEmailClick);
    ConnecterProtege(SiteWebSAV, &QPushButton::clicked, this, &TFicheApp::SiteWebSAVClick);
    TabulationSelonEcran(PageAccueil);
}

// The save button is 28×28, the 34-pixel toolbar less its 3-pixel top and bottom adjustments.
void TFicheApp::CreerPageUtilisation()
{
    PageUtilisation = CreerPage(ClasseurApp, "PageUtilisation", QStringLiteral("Utilisation"));
    BarreOutil = CreerBarreOutil(PageUtilisation, "BarreOutil", 34);

    EnregistrerFichier = new TFlatBitBtn(BarreOutil);
    EnregistrerFichier->setObjectName(QStringLiteral("EnregistrerFichier"));
    EnregistrerFichier->setToolTip(QStringLiteral("Enregistrer les modifications"));
    EnregistrerFichier->setAccessibleName(QStringLiteral("Enregistrer les modifications"));
    EnregistrerFichier->setGlyph(ImageRessource(QStringLiteral("enregistrer")));
    EnregistrerFichier->setFlat(true);
    BoutonOutilAuClavier(EnregistrerFichier);
    EnregistrerFichier->resize(28, 28);
    // The button starts disabled; nothing here enables it.
    EnregistrerFichier->setEnabled(false);
    DefinirAlign(EnregistrerFichier, alLeft);
    ConnecterProtege(EnregistrerFichier, &QPushButton::clicked, this, &TFicheApp::EnregistrerFichierClick);
}

void TFicheApp::CreerBarreEtat()
{
    QStatusBar* barre = statusBar();
    barre->setObjectName(QStringLiteral("BarreEtat"));
    barre->setSizeGripEnabled(true);
    TexteBarreEtat = new QLabel(barre);
    TexteBarreEtat->setObjectName(QStringLiteral("TexteBarreEtat"));
    TexteBarreEtat->setTextFormat(Qt::PlainText);
    // The stretch factor of 1 gives this label all the spare width. The panels after it keep their
    // fixed widths.
    barre->addWidget(TexteBarreEtat, 1);
    // The order of the calls below sets the left-to-right order after the text: company 120,
    // employee 150, previous month, next month, month 100.
    PanneauEntreprise = PanneauEtat(barre, "PanneauEntreprise", 120);
    PanneauSalarie = PanneauEtat(barre, "PanneauSalarie", 150);
    PanneauMoisPrecedent =
        BoutonEtat(barre, "PanneauMoisPrecedent", QStringLiteral("precedent"), QStringLiteral("Mois précédent"));
    PanneauMoisSuivant =
        BoutonEtat(barre, "PanneauMoisSuivant", QStringLiteral("suivant"), QStringLiteral("Mois suivant"));
    PanneauMois = PanneauEtat(barre, "PanneauMois", 100);
}
