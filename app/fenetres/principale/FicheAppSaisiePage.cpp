// The controls of the entry page: its toolbar with the currency panel, the grid of the month's lines
// with its pop-up menu, the totals panel, the month and recurring lines menus, and how they are wired.

#include "FicheApp.h"

#include "AjoutDepense.h"
#include "AjoutMois.h"
#include "Alignement.h"
#include "CouleursSysteme.h"
#include "DefGlobal.h"
#include "DessinControles.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "FraisRecurents.h"
#include "GSPages.h"
#include "Messages.h"
#include "OutilsTableau.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "PersoUrlLabel.h"
#include "RechercheCompte.h"
#include "ReglesLignes.h"
#include "ReglesVerrous.h"
#include "Ressources.h"
#include "SaisieDetailDeplacement.h"
#include "SelectPopup.h"
#include "TableauSaisie.h"
#include "ValidationSaisie.h"
#include "ZoneCalculatrice.h"
#include "ZoneTexte.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace
{
// The totals panel's gradient runs from CouleurClaire at the top to CouleurBarre at the bottom.
// CouleurBarre also fills the lock toggle's face while it is checked and enabled.
const QColor CouleurClaire(0xF7, 0xFA, 0xFD);
const QColor CouleurBarre(0xB9, 0xD1, 0xEA);
/// The "TTC" column's tint and the grid's second band.
const QColor CouleurTTC(0xE4, 0xF0, 0xE4);
const QColor CouleurBande(0xF3, 0xF7, 0xFC);
/// The euro's reference rates, published in French by the central bank of the euro area.
const QString AdresseDevise = QStringLiteral(
    "https://www.ecb.europa.eu/stats/policy_and_exchange_rates/euro_reference_exchange_rates/html/index.fr.html");
// This is the height of every toolbar button, the width of a button with no caption, and the
// height of the currency and help panels and of their legends.
constexpr int HauteurBouton = 28;
/// The gap between two groups of the toolbar's commands.
constexpr int EspaceGroupes = 8;
// TailleOuverture opens the window at least 900 wide and exactly 640 high, before bounding both to
// the screen.
constexpr int LargeurOuvertureMin = 900;
constexpr int HauteurOuverture = 640;
// This is the size of each read-only total. The advance's edit box uses the same width but is 2
// pixels taller.
constexpr int LargeurAffichage = 90;
constexpr int HauteurAffichage = 19;

/// Widths of the grid's columns, by column.
constexpr int LargeursColonnes[NbColonnesFrais] = {30, 72, 150, 130, 120, 52, 70, 60, 46, 46, 42, 72, 180};

/// A toolbar button: its glyph, its caption when it has one, its hint (also its accessible name).
TFlatBitBtn* BoutonOutil(QWidget* barre, const char* nom, const QString& glyphe, const QString& caption,
                         const QString& hint)
{
    // The caption may be empty, which gives a glyph-only button.
    auto* bouton = new TFlatBitBtn(caption, barre);
    bouton->setObjectName(QLatin1String(nom));
    bouton->setGlyph(ImageRessource(glyphe));
    bouton->setToolTip(hint);
    // With no caption, the trimmed hint names the button. For example, DupliquerLigne's hint loses
    // its trailing space.
    bouton->setAccessibleName(caption.isEmpty() ? hint.trimmed() : caption);
    bouton->setAccessibleDescription(hint.trimmed());
    bouton->setFlat(true);
    BoutonOutilAuClavier(bouton);
    // A glyph-only button stays square at 28 by 28. A captioned one grows by the caption's advance
    // plus 8. If "Frais" measures 30 pixels, the button is 28 + 38 = 66 wide.
    const int texte = caption.isEmpty() ? 0 : bouton->fontMetrics().horizontalAdvance(caption) + 8;
    bouton->resize(HauteurBouton + texte, HauteurBouton);
    return bouton;
}

// The text is shown as plain text, so a caption is never read as rich text. The default alignment
// is left and vertically centred.
QLabel* Legende(QWidget* parent, const char* nom, const QString& texte, const QRect& place,
                Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(texte, parent);
    label->setObjectName(QLatin1String(nom));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignement);
    label->setGeometry(place);
    return label;
}

/// A read-only total: right-aligned in a sunken box, written with `masque`.
TZoneTexte* Affichage(QWidget* parent, const char* nom, const QString& masque, const QLabel* legende, int x, int y)
{
    // All totals share one box size and differ only in their mask, such as ",0.00", ",0" or "0%".
    auto* zone = new TZoneTexte(parent);
    zone->setObjectName(QLatin1String(nom));
    zone->setFormatValue(masque);
    zone->setAlignment(taRightJustify);
    zone->setBorderStyle(bsSingle);
    zone->setBorderWidth(1);
    zone->setColor(clWindow);
    zone->setGeometry(x, y, LargeurAffichage, HauteurAffichage);
    // The box takes its accessible name from its legend. The month and year boxes of one row share
    // a legend, so both get the same name; for example, both kilometre totals are named "Nb Km
    // parcourus".
    if (legende)
        zone->setAccessibleName(legende->text());
    return zone;
}

// Each panel frame is drawn with rounded corners of radius 16 on a white face.
TPersoGroupBox* Cadre(QWidget* parent, const char* nom, const QString& caption, const QRect& place)
{
    auto* cadre = new TPersoGroupBox(parent);
    cadre->setObjectName(QLatin1String(nom));
    cadre->SetCaption(caption);
    cadre->SetStyleFrame(sgRound);
    cadre->SetFrameRadius(16);
    cadre->SetColor(Qt::white);
    cadre->setGeometry(place);
    return cadre;
}

// A glyph is set only when a resource name is given.
TFocusBtn* BoutonSortie(QWidget* parent, const char* nom, const QString& caption, const QString& hint,
                        const QString& glyphe, const QRect& place)
{
    auto* bouton = new TFocusBtn(caption, parent);
    bouton->setObjectName(QLatin1String(nom));
    bouton->setToolTip(hint);
    if (!glyphe.isEmpty())
        bouton->setGlyph(ImageRessource(glyphe));
    bouton->setGeometry(place);
    return bouton;
}

/// A toggle of the page that Enter presses as Space does, as it presses the panel's other buttons.
class TBoutonBasculeClavier : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    // Down on the key, toggled and clicked on its release.
    void keyPressEvent(QKeyEvent* evenement) override
    {
        // Any key other than a plain Enter goes to the base class, so Space still works as usual.
        // An auto-repeated Enter is accepted but does not press the button again.
        if (!ToucheEntree(*evenement))
            return QToolButton::keyPressEvent(evenement);
        evenement->accept();
        if (!evenement->isAutoRepeat())
            setDown(true);
    }

    void keyReleaseEvent(QKeyEvent* evenement) override
    {
        // The release acts only if this button's own Enter press set it down. A release whose
        // press went to another control therefore clicks nothing.
        if (!ToucheEntree(*evenement) || evenement->isAutoRepeat() || !isDown())
            return QToolButton::keyReleaseEvent(evenement);
        evenement->accept();
        setDown(false);
        // click() toggles the checkable button and emits clicked, so the same handlers run as for
        // a mouse click.
        click();
    }

private:
    static bool ToucheEntree(const QKeyEvent& touche)
    {
        // The keypad modifier is masked out, so the keypad's Enter counts. Shift+Enter or
        // Ctrl+Enter does not.
        return (touche.key() == Qt::Key_Return || touche.key() == Qt::Key_Enter) &&
               (touche.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }
};

/// The lock toggle, drawn as the desktop's classic toggle button: raised while up; while down sunken, its
/// face tinted and its content moved as a pressed button's, so that a locked month shows at a glance.
class TBoutonBascule : public TBoutonBasculeClavier
{
public:
    using TBoutonBasculeClavier::TBoutonBasculeClavier;

protected:
    // The whole face is painted here without calling the base class. A checked toggle is drawn
    // sunken even when the mouse is not pressing it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        canvas.setRenderHint(QPainter::Antialiasing, false);
        const bool enfonce = isDown() || isChecked();
        QRect face = rect();
        BiseauBouton(canvas, face, enfonce);
        // A disabled toggle keeps its sunken bevel when checked, but its face stays the plain
        // button colour.
        canvas.fillRect(face, isChecked() && isEnabled() ? CouleurBarre : clBtnFace);
        const QPixmap glyphe = icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // The glyph is measured in device-independent pixels, so the layout matches the text's
        // units on high-density screens.
        const QSize tailleGlyphe = glyphe.deviceIndependentSize().toSize();
        const QFontMetrics mesures(font());
        const QSize texte(mesures.horizontalAdvance(text()), mesures.height());
        // The glyph goes left of the text, 4 pixels apart, and the pair is placed within the
        // button's size.
        const TDispositionBouton d = CalculerDispositionBouton(tailleGlyphe, texte, 4, size(), glLeft);
        const QPoint decalage = enfonce ? QPoint(1, 1) : QPoint();
        canvas.drawPixmap(QPoint(d.GlyphL, d.GlyphT) + decalage, glyphe);
        canvas.setPen(isEnabled() ? CouleurPoliceControle(this) : clGrayText);
        canvas.drawText(QRect(QPoint(d.TextL, d.TextT) + decalage, texte), Qt::AlignCenter, text());
        // The focus rectangle is drawn 1 pixel inside the face, after the content, so it shows
        // over the text.
        if (hasFocus())
            RectangleFocus(canvas, face.adjusted(1, 1, -1, -1));
    }
};

// Each menu command gets an object name so it can be found by name.
QAction* Commande(QMenu* menu, const char* nom, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(nom));
    return action;
}
} // namespace

// The four builders run before the tab order is set, because DefinirOrdreTabulationSaisie links
// widgets they create. BrancherTableauFrais dereferences FRegles, which CreerTableauFrais creates,
// so it must run after that builder.
void TFicheApp::CreerPageSaisie()
{
    CreerBarreOutilSaisie();
    CreerBarreTotal();
    CreerTableauFrais();
    CreerMenusSaisie();
    DefinirOrdreTabulationSaisie();
    // The dialogs are stored as replaceable callables. The grid's rules test DialogueAjoutDepense
    // and DialogueRechercheCompte when they are called, so an empty one simply refuses.
    DialogueMois = AfficherAjoutMois;
    DialogueFraisRecurents = AfficherFraisRecurents;
    DialogueDetailDeplacement = AfficherDetailDeplacement;
    DialogueCalculatrice = AfficherZoneCalculatrice;
    DialogueRechercheCompte = ChoisirCompteRecherche;
    DialogueAjoutDepense = AfficherAjoutDepense;
    BrancherTableauFrais();
    // The commit of the pending entry also brings the grid's rows into Infos when the grid does not hold
    // the focus (a toolbar button that takes no focus changed it, or the window is not active).
    FValidationPrecedente = DefinirValidationSaisie([this](bool parents) { ValiderSaisieEtTableau(parents); });
}

void TFicheApp::CreerBarreOutilSaisie()
{
    struct
    {
        // A reference to the member pointer lets the loop store each new button straight into its
        // field.
        TFlatBitBtn*& Bouton;
        const char* Nom;
        const char* Glyphe;
        QString Caption;
        QString Hint;
    } boutons[] = {
        {AjouterLigneFrais, "AjouterLigneFrais", "ajouter", QStringLiteral("Frais"),
         QStringLiteral("Ajouter une nouvelle ligne")},
        {DeplacerLigneHaut, "DeplacerLigneHaut", "monter", QString(), QStringLiteral("Déplacer la ligne vers le haut")},
        {DeplacerLigneBas, "DeplacerLigneBas", "descendre", QString(), QStringLiteral("Déplacer la ligne vers le bas")},
        {RecopierBas, "RecopierBas", "recopier-bas", QString(), QStringLiteral("Recopier la saisie vers le bas")},
        {InsererLigne, "InsererLigne", "inserer", QString(), QStringLiteral("Insérer une nouvelle ligne")},
        {SupprimerLigne, "SupprimerLigne", "supprimer", QString(), QStringLiteral("Supprimer la ligne")},
        {RechercherCompte, "RechercherCompte", "client", QStringLiteral("Client"),
         QStringLiteral("Rechercher un client (F5)")},
        {DupliquerLigneTout, "DupliquerLigneTout", "dupliquer", QString(), QStringLiteral("Dupliquer toute la ligne")},
        {DupliquerLigne, "DupliquerLigne", "dupliquer-partiel", QString(),
         QStringLiteral("Dupliquer partiellement la ligne ")},
        {AfficherCalculatrice, "AfficherCalculatrice", "calculatrice", QString(),
         QStringLiteral("Afficher la calculatrice (F7)")},
        {AfficherRecurent, "AfficherRecurent", "recurrent", QStringLiteral("Récurrent"),
         QStringLiteral("Afficher la liste des frais récurrents")},
        {MoisEnCours, "MoisEnCours", "calendrier", QStringLiteral("Septembre 2010"),
         QStringLiteral("Sélectionner le mois en cours")},
    };
    // Left-aligned controls keep the order of their left edges: after the save button, with a gap
    // between the groups of commands.
    int x = EnregistrerFichier->x() + EnregistrerFichier->width();
    // x moves right across the toolbar. An 8-pixel gap comes before the first button of each
    // group. If the save button ends at 30, AjouterLigneFrais starts at 38.
    for (auto& b : boutons) {
        b.Bouton = BoutonOutil(BarreOutil, b.Nom, QLatin1String(b.Glyphe), b.Caption, b.Hint);
        // The comparison works on the pointer just stored in the member field.
        const bool debutGroupe = b.Bouton == AjouterLigneFrais || b.Bouton == RechercherCompte ||
                                 b.Bouton == AfficherRecurent || b.Bouton == MoisEnCours;
        x += debutGroupe ? EspaceGroupes : 0;
        b.Bouton->move(x, 0);
        x += b.Bouton->width();
        // The left alignment is what DimensionnerFenetre later looks for to find the toolbar's
        // left-hand controls.
        DefinirAlign(b.Bouton, alLeft);
    }
    // Both duplicate buttons call DupliquerLigneToutClick. Only these tags, 0 and 1, tell the two
    // calls apart.
    EcrireTag(DupliquerLigneTout, 0);
    EcrireTag(DupliquerLigne, 1);
    AfficherRecurent->setMenuDeroulant(true);
    MoisEnCours->setMenuDeroulant(true);
    // The button is as wide as the longest month's label, so that the toolbar's least width holds whatever
    // the month shown (a longer text, a year of more digits, still widens it).
    int largeurMois = MoisEnCours->width();
    // Each month's name is measured with a four-digit year, plus 40 pixels. If "Septembre 0000"
    // measures 100 pixels, the button is at least 140 wide. The button's starting width is kept if
    // it is larger.
    for (const QString& nom : NomMois)
        largeurMois =
            std::max(largeurMois, MoisEnCours->fontMetrics().horizontalAdvance(nom + QStringLiteral(" 0000")) + 40);
    MoisEnCours->resize(largeurMois, MoisEnCours->height());
    // A minimum width stops the alignment from shrinking the button below its widest month.
    MoisEnCours->setMinimumWidth(largeurMois);

    FondMonnaie = new TFond(BarreOutil);
    FondMonnaie->setObjectName(QStringLiteral("FondMonnaie"));
    LabelMonnaie = Legende(FondMonnaie, "LabelMonnaie", QStringLiteral("Monnaie"), QRect(4, 0, 48, HauteurBouton));
    MonnaieEuro = new TBoutonBasculeClavier(FondMonnaie);
    MonnaieEuro->setObjectName(QStringLiteral("MonnaieEuro"));
    MonnaieEuro->setText(QStringLiteral("€"));
    MonnaieEuro->setToolTip(QStringLiteral("Changer la monnaie en cours"));
    MonnaieEuro->setAccessibleName(QStringLiteral("Changer la monnaie en cours"));
    MonnaieEuro->setCheckable(true);
    // A tab stop that the mouse does not focus, as the toolbar's buttons.
    MonnaieEuro->setFocusPolicy(Qt::TabFocus);
    // The currency panel's controls sit at fixed offsets from left to right: the legend, the euro
    // toggle, the rate legend, the rate edit, then the link.
    MonnaieEuro->setGeometry(52, 2, 24, 24);
    LabelTauxConversion =
        Legende(FondMonnaie, "LabelTauxConversion", QStringLiteral("Taux : 1€ ="), QRect(82, 0, 62, HauteurBouton));
    TauxConversionMonnaie = new TPersoEdit(FondMonnaie);
    TauxConversionMonnaie->setObjectName(QStringLiteral("TauxConversionMonnaie"));
    TauxConversionMonnaie->setToolTip(QStringLiteral("Saisir le taux de conversion"));
    TauxConversionMonnaie->setAccessibleName(QStringLiteral("Taux de conversion"));
    TauxConversionMonnaie->setCharCase(ccValue);
    // The rate is typed as a value and shown with three decimals.
    TauxConversionMonnaie->setFormatValue(QStringLiteral("0.000"));
    TauxConversionMonnaie->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TauxConversionMonnaie->setGeometry(144, 4, 60, 20);
    LienDevise = new TPersoUrlLabel(QStringLiteral("devise"), FondMonnaie);
    LienDevise->setObjectName(QStringLiteral("LienDevise"));
    LienDevise->setToolTip(QStringLiteral("Accéder à un convertisseur de devises sur le Web"));
    LienDevise->setUrl(AdresseDevise);
    LienDevise->setFocusPolicy(Qt::TabFocus);
    // The link is centred vertically: a 16-pixel link sits at y = (28 - 16) / 2 = 6.
    LienDevise->move(210, (HauteurBouton - LienDevise->height()) / 2);
    // The panel ends 4 pixels past the link. For example, a link at 210 that is 40 wide gives a
    // panel 254 wide.
    FondMonnaie->resize(LienDevise->x() + LienDevise->width() + 4, HauteurBouton);
    DefinirAlign(FondMonnaie, alRight);

    BarreOutilAide2 = new TFond(BarreOutil);
    BarreOutilAide2->setObjectName(QStringLiteral("BarreOutilAide2"));
    AideContextuel2 = BoutonOutil(BarreOutilAide2, "AideContextuel2", QStringLiteral("aide"),
                                  QStringLiteral("Aide (F1)"), QStringLiteral("Afficher l'aide du logiciel (F1)"));
    BarreOutilAide2->resize(AideContextuel2->width() + 4, HauteurBouton);
    AideContextuel2->move(2, 0);
    // Right-aligned panels are laid out from the rightmost: the help panel stands right of the currency.
    BarreOutilAide2->move(FondMonnaie->x() + 4000, 0);
    DefinirAlign(BarreOutilAide2, alRight);

    ConnecterProtege(AjouterLigneFrais, &QPushButton::clicked, this, &TFicheApp::AjouterLigneFraisClick);
    ConnecterProtege(DeplacerLigneHaut, &QPushButton::clicked, this, &TFicheApp::DeplacerLigneHautClick);
    ConnecterProtege(DeplacerLigneBas, &QPushButton::clicked, this, &TFicheApp::DeplacerLigneBasClick);
    ConnecterProtege(RecopierBas, &QPushButton::clicked, this, &TFicheApp::RecopierBasClick);
    ConnecterProtege(InsererLigne, &QPushButton::clicked, this, &TFicheApp::InsererLigneClick);
    ConnecterProtege(SupprimerLigne, &QPushButton::clicked, this, &TFicheApp::SupprimerLigneClick);
    ConnecterProtege(RechercherCompte, &QPushButton::clicked, this, &TFicheApp::RechercherCompteClick);
    // The tag is read at click time, so changing a button's tag changes the kind of duplicate it
    // asks for.
    ConnecterProtege(DupliquerLigneTout, &QPushButton::clicked, this,
                     [this] { DupliquerLigneToutClick(LireTag(DupliquerLigneTout)); });
    ConnecterProtege(DupliquerLigne, &QPushButton::clicked, this,
                     [this] { DupliquerLigneToutClick(LireTag(DupliquerLigne)); });
    ConnecterProtege(AfficherCalculatrice, &QPushButton::clicked, this, &TFicheApp::AfficherCalculatriceClick);
    ConnecterProtege(AfficherRecurent, &QPushButton::clicked, this, &TFicheApp::AfficherRecurentClick);
    ConnecterProtege(MoisEnCours, &QPushButton::clicked, this, &TFicheApp::MoisEnCoursClick);
    ConnecterProtege(AideContextuel2, &QPushButton::clicked, this, &TFicheApp::AideContextClick);
    // A checkable button emits clicked after its state flips, so MonnaieEuroClick sees the new
    // checked state.
    ConnecterProtege(MonnaieEuro, &QToolButton::clicked, this, &TFicheApp::MonnaieEuroClick);
    TauxConversionMonnaie->OnExitChange = Protege([this](TPersoEdit*) { TauxConversionMonnaieExitChange(); });
}

void TFicheApp::CreerTableauFrais()
{
    TableauFrais = new TTableauSaisie(PageUtilisation);
    TableauFrais->setObjectName(QStringLiteral("TableauFrais"));
    TableauFrais->setAccessibleName(QStringLiteral("Lignes de frais du mois"));
    // Row 0 becomes the header row: each column's name is written into it below.
    TableauFrais->DefinirStructure(NbColonnesFrais, 2, 1, 1, 0);
    for (int c = 0; c < NbColonnesFrais; ++c) {
        TColonneTableau colonne = DescriptionColonneFrais(c);
        colonne.Largeur = LargeursColonnes[c];
        // Only the TTC column gets its own tint. The other columns keep the banded row colours.
        if (c == ColTTC)
            colonne.Couleur = CouleurTTC;
        TableauFrais->DefinirColonne(c, colonne);
        TableauFrais->SetCells(c, 0, colonne.Nom);
    }
    TableauFrais->DefinirBandes(true, clWindow, CouleurBande);
    TableauFrais->DefinirDeplacementLignes(true);
    TableauFrais->DefinirEditeursPlats(true);
    InitialiserAspectTableau(TableauFrais);
    // The main window handles the keys itself.
    TableauFrais->RaccourcisClavier = false;
    // Enter moves to the next cell, the clipboard keys work, and a click on a header asks
    // OnCanSort before sorting.
    TableauFrais->AvanceSurEntree = true;
    TableauFrais->TouchesPressePapiers = true;
    TableauFrais->TriParClic = true;
    // The line rules work on the grid's model. BrancherTableauFrais later binds them to the grid's
    // callbacks.
    FRegles = std::make_unique<TReglesLignes>(TableauFrais->Modele());
    DefinirAlign(TableauFrais, alClient);

    // The right-click menu is owned by the window, not by the grid.
    PopupClicDroit = new QMenu(this);
    PopupClicDroit->setObjectName(QStringLiteral("PopupClicDroit"));
    popInsererLigne = Commande(PopupClicDroit, "popInsererLigne", QStringLiteral("Insérer une ligne"));
    popToutDupliquer = Commande(PopupClicDroit, "popToutDupliquer", QStringLiteral("Dupliquer la ligne"));
    popDupliquer = Commande(PopupClicDroit, "popDupliquer", QStringLiteral("Dupliquer partiellement la ligne"));
    popSupprimerLigne = Commande(PopupClicDroit, "popSupprimerLigne", QStringLiteral("Supprimer la ligne"));
    PopupClicDroit->addSeparator();
    // "Ajouter aux frais récurrents" calls the same handler as the recurring menu's "Ajouter à la
    // liste".
    popAjouterAuxFraisRecurents =
        Commande(PopupClicDroit, "popAjouterAuxFraisRecurents", QStringLiteral("Ajouter aux frais récurrents"));
    ConnecterProtege(popInsererLigne, &QAction::triggered, this, &TFicheApp::popInsererLigneClick);
    ConnecterProtege(popToutDupliquer, &QAction::triggered, this, &TFicheApp::popToutDupliquerClick);
    ConnecterProtege(popDupliquer, &QAction::triggered, this, &TFicheApp::popDupliquerClick);
    ConnecterProtege(popSupprimerLigne, &QAction::triggered, this, &TFicheApp::popSupprimerLigneClick);
    ConnecterProtege(popAjouterAuxFraisRecurents, &QAction::triggered, this, &TFicheApp::popAjouterALaListeClick);
}

void TFicheApp::CreerBarreTotal()
{
    BarreTotal = new TFond(PageUtilisation);
    BarreTotal->setObjectName(QStringLiteral("BarreTotal"));
    BarreTotal->setColor(CouleurClaire);
    BarreTotal->setColorTo(CouleurBarre);
    BarreTotal->setColorDirection(fdTopToBottom);
    // The bar is 128 pixels high. Each 122-pixel frame starts at y = 3, which leaves 3 pixels
    // below it.
    BarreTotal->resize(BarreTotal->width(), 128);
    DefinirAlign(BarreTotal, alBottom);

    // "Synthèse": the month's total, advance, balance and company card.
    CadreSynthese = Cadre(BarreTotal, "CadreSynthese", QStringLiteral("Synthèse"), QRect(4, 3, 232, 122));
    // Legends run from x = 10 to 130, and the values column starts at x = 132.
    const int xs = 132;
    auto* lTotal = Legende(CadreSynthese, "LabelTotalFraisTTC", QStringLiteral("Total des frais TTC"),
                           QRect(10, 22, 120, HauteurAffichage));
    TotalFraisTTC = Affichage(CadreSynthese, "TotalFraisTTC", QStringLiteral(",0.00"), lTotal, xs, 22);
    auto* lAcompte = Legende(CadreSynthese, "LabelAcompteRecu", QStringLiteral("Acompte reçu"),
                             QRect(10, 45, 120, HauteurAffichage));
    // The advance is the only editable amount in this panel. It is signed and formatted like the
    // totals around it.
    AcompteRecu = new TPersoEdit(CadreSynthese);
    AcompteRecu->setObjectName(QStringLiteral("AcompteRecu"));
    AcompteRecu->setAccessibleName(lAcompte->text());
    AcompteRecu->setCharCase(ccValue);
    AcompteRecu->setGenreValeur(gvMontant);
    AcompteRecu->setFormatValue(QStringLiteral(",0.00"));
    AcompteRecu->setSigned(true);
    AcompteRecu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AcompteRecu->setGeometry(xs, 44, LargeurAffichage, HauteurAffichage + 2);
    lAcompte->setBuddy(AcompteRecu);
    auto* lSolde =
        Legende(CadreSynthese, "LabelTotalAPayer", QStringLiteral("Solde dû"), QRect(10, 68, 120, HauteurAffichage));
    TotalAPayer = Affichage(CadreSynthese, "TotalAPayer", QStringLiteral(",0.00"), lSolde, xs, 68);
    LabelTotalRegleCBPro = Legende(CadreSynthese, "LabelTotalRegleCBPro", QStringLiteral("Réglé par CB Pro"),
                                   QRect(10, 91, 120, HauteurAffichage));
    TotalRegleCBPro =
        Affichage(CadreSynthese, "TotalRegleCBPro", QStringLiteral(",0.00"), LabelTotalRegleCBPro, xs, 91);

    // "Récapitulatif": the month and the year side by side.
    CadreRecapitulatif =
        Cadre(BarreTotal, "CadreRecapitulatif", QStringLiteral("Récapitulatif"), QRect(242, 3, 336, 122));
    // The month and year columns are 96 apart, which leaves 6 pixels between their 90-wide boxes.
    const int xm = 132, xa = 228;
    Legende(CadreRecapitulatif, "LabelMois", QStringLiteral("Mois"), QRect(xm, 14, LargeurAffichage, 16),
            Qt::AlignCenter);
    Legende(CadreRecapitulatif, "LabelAnnee", QStringLiteral("Année"), QRect(xa, 14, LargeurAffichage, 16),
            Qt::AlignCenter);
    LabelTotalNbKm = Legende(CadreRecapitulatif, "LabelTotalNbKm", QStringLiteral("Nb Km parcourus"),
                             QRect(10, 31, 120, HauteurAffichage));
    TotalNbKmMois = Affichage(CadreRecapitulatif, "TotalNbKmMois", QStringLiteral(",0"), LabelTotalNbKm, xm, 31);
    TotalNbKmAnnee = Affichage(CadreRecapitulatif, "TotalNbKmAnnee", QStringLiteral(",0"), LabelTotalNbKm, xa, 31);
    LabelTotalFraisRefact = Legende(CadreRecapitulatif, "LabelTotalFraisRefact", QStringLiteral("Frais à refacturer"),
                                    QRect(10, 53, 120, HauteurAffichage));
    TotalFraisRefactMois =
        Affichage(CadreRecapitulatif, "TotalFraisRefactMois", QStringLiteral(",0.00"), LabelTotalFraisRefact, xm, 53);
    TotalFraisRefactAnnee =
        Affichage(CadreRecapitulatif, "TotalFraisRefactAnnee", QStringLiteral(",0.00"), LabelTotalFraisRefact, xa, 53);
    LabelPartFraisRefact = Legende(CadreRecapitulatif, "LabelPartFraisRefact", QStringLiteral("En %"),
                                   QRect(10, 75, 120, HauteurAffichage));
    PartFraisRefactMois =
        Affichage(CadreRecapitulatif, "PartFraisRefactMois", QStringLiteral("0%"), LabelPartFraisRefact, xm, 75);
    PartFraisRefactAnnee =
        Affichage(CadreRecapitulatif, "PartFraisRefactAnnee", QStringLiteral("0%"), LabelPartFraisRefact, xa, 75);
    AfficherCumulsFrais =
        BoutonSortie(CadreRecapitulatif, "AfficherCumulsFrais", QStringLiteral("Tous les cumuls par dépenses"),
                     QStringLiteral("Afficher tous les cumuls"), QStringLiteral("cumuls"), QRect(130, 97, 190, 22));

    // "Edition / Exportation": the lock and the outputs.
    CadreEdition = Cadre(BarreTotal, "CadreEdition", QStringLiteral("Edition / Exportation"), QRect(584, 3, 268, 122));
    VerrouillerSaisie = new TBoutonBascule(CadreEdition);
    VerrouillerSaisie->setObjectName(QStringLiteral("VerrouillerSaisie"));
    VerrouillerSaisie->setText(QStringLiteral("Valider la Vornelle"));
    VerrouillerSaisie->setToolTip(QStringLiteral("Verrouiller la saisie du mois"));
    VerrouillerSaisie->setIcon(QPixmap::fromImage(GlyphTransparent(ImageRessource(QStringLiteral("verrou")))));
    VerrouillerSaisie->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The toggle's checked state shows on its sunken, tinted face, as drawn by TBoutonBascule.
    VerrouillerSaisie->setCheckable(true);
    VerrouillerSaisie->setGeometry(12, 24, 244, 28);
    EditerFraisPDF =
        BoutonSortie(CadreEdition, "EditerFraisPDF", QStringLiteral("Editer"),
                     QStringLiteral("Editer la Vornelle au format PDF"), QStringLiteral("pdf"), QRect(12, 60, 118, 26));
    ExporterFrais = BoutonSortie(CadreEdition, "ExporterFrais", QStringLiteral("Exporter"),
                                 QStringLiteral("Exporter les frais vers un fichier"), QStringLiteral("tableur"),
                                 QRect(138, 60, 118, 26));
    ExporterFrais->setMenuDeroulant(true);
    EnvoyerFraisParEmail =
        BoutonSortie(CadreEdition, "EnvoyerFraisParEmail", QStringLiteral("Envoyer"),
                     QStringLiteral("Envoyer les frais par email"), QStringLiteral("envoyer"), QRect(12, 91, 244, 26));

    AcompteRecu->OnExitChange = Protege([this](TPersoEdit*) { AcompteRecuExitChange(); });
    // Enter leaves the advance as moving to another control does.
    AcompteRecu->OnKeyPress = [this](TPersoEdit* edition, QChar& c) {
        // Only a carriage return, the Enter key, is handled here. Any other character passes
        // through unchanged.
        if (c != QChar(13))
            return;
        // Clearing the character consumes the key, so the edit does not receive the Enter.
        c = QChar();
        // Validating may destroy the edit. The QPointer then becomes null, and the code stops
        // before touching the edit again.
        QPointer<TPersoEdit> garde(edition);
        ValiderSaisieControle(edition, false);
        // The amount shows as leaving the field shows it, and stays the field's text of reference.
        if (!garde || !edition->hasFocus())
            return;
        // The value is rewritten only when TexteValeur returns a formatted text. Selecting it all
        // lets the next key typed replace the amount.
        if (const auto texte = TexteValeur(edition->text(), edition->FormatValue(), edition->ShowSign(), true)) {
            edition->RAZText(*texte);
            edition->selectAll();
        }
    };
    ConnecterProtege(AfficherCumulsFrais, &TFocusBtn::OnClick, this, &TFicheApp::AfficherCumulsFraisClick);
    // The lock is a QToolButton, so it uses clicked. The other output buttons use TFocusBtn's
    // OnClick.
    ConnecterProtege(VerrouillerSaisie, &QToolButton::clicked, this, &TFicheApp::VerrouillerSaisieClick);
    ConnecterProtege(EditerFraisPDF, &TFocusBtn::OnClick, this, &TFicheApp::EditerFraisPDFClick);
    ConnecterProtege(ExporterFrais, &TFocusBtn::OnClick, this, &TFicheApp::ExporterFraisClick);
    ConnecterProtege(EnvoyerFraisParEmail, &TFocusBtn::OnClick, this, &TFicheApp::EnvoyerFraisParEmailClick);
}

void TFicheApp::DimensionnerFenetre()
{
    // Least width: the toolbar's left-aligned buttons stay clear of the currency panel at its widest
    // (another currency, the rate and the link shown) and of the help panel.
    int gauche = 0;
    // Only the toolbar's direct children are scanned. gauche ends at the right edge, plus 1, of
    // the rightmost left-aligned control.
    for (const QWidget* controle : BarreOutil->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (LireAlign(controle) == alLeft)
            gauche = std::max(gauche, controle->geometry().right() + 1);
    // The link's right edge, plus 1, plus the 4-pixel margin equals the currency panel's width as
    // set when the panel was built.
    const int monnaie = LienDevise->geometry().right() + 1 + 4;
    // Example: left controls ending at 600, an 8-pixel gap, a 254-wide currency panel and a
    // 90-wide help panel need 952 pixels plus AdjustRight.
    setMinimumWidth(gauche + EspaceGroupes + monnaie + BarreOutilAide2->width() + BarreOutil->AdjustRight());

    const QScreen* ecran = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1280 by 1024 area is assumed.
    const QRect zone = ecran ? ecran->availableGeometry() : QRect(0, 0, 1280, 1024);
    resize(TailleOuverture(zone.size()));
    // The window is centred in the screen's available area.
    move(zone.center() - rect().center());
}

QSize TFicheApp::TailleOuverture(const QSize& disponible) const
{
    // Every column and the grid's vertical scroll bar.
    int largeur =
        2 * TableauFrais->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TableauFrais);
    // With the listed widths, a 1-pixel frame and a 17-pixel scroll bar, the width is 1070 + 2 +
    // 17 = 1089.
    for (int c = 0; c < NbColonnesFrais; ++c)
        largeur += TableauFrais->LargeurColonne(c);
    // The width is the largest of 900, the grid's width and the window's minimum. The height is
    // always 640 before bounding.
    const QSize taille(std::max({LargeurOuvertureMin, largeur, minimumWidth()}), HauteurOuverture);
    // On a 1024 by 600 screen, a size of 1089 by 640 becomes 1024 by 600. Expanding to minimumSize
    // afterwards lets the minimum win, even beyond the screen.
    return taille.boundedTo(disponible).expandedTo(minimumSize());
}

void TFicheApp::DefinirOrdreTabulationSaisie()
{
    // The page read from top to bottom: the toolbar from the left, the grid, the totals panel from the
    // left, then the status bar's month buttons.
    const QList<QWidget*> ordre = {EnregistrerFichier,   AjouterLigneFrais, DeplacerLigneHaut,     DeplacerLigneBas,
                                   RecopierBas,          InsererLigne,      SupprimerLigne,        RechercherCompte,
                                   DupliquerLigneTout,   DupliquerLigne,    AfficherCalculatrice,  AfficherRecurent,
                                   MoisEnCours,          MonnaieEuro,       TauxConversionMonnaie, LienDevise,
                                   AideContextuel2,      TableauFrais,      AcompteRecu,           AfficherCumulsFrais,
                                   VerrouillerSaisie,    EditerFraisPDF,    ExporterFrais,         EnvoyerFraisParEmail,
                                   PanneauMoisPrecedent, PanneauMoisSuivant};
    // Each pair links one widget to the next, so the list order becomes the tab order.
    for (qsizetype i = 1; i < ordre.size(); ++i)
        QWidget::setTabOrder(ordre[i - 1], ordre[i]);
}

void TFicheApp::CreerMenusSaisie()
{
    PopupMoisPeriode = new TSelectPopup(this);
    PopupMoisPeriode->setObjectName(QStringLiteral("PopupMoisPeriode"));
    popAjouterMois = Commande(PopupMoisPeriode, "popAjouterMois", QStringLiteral("Ajouter un nouveau mois..."));
    popRenommerMois = Commande(PopupMoisPeriode, "popRenommerMois", QStringLiteral("Renommer le mois..."));
    popSupprimerMois = Commande(PopupMoisPeriode, "popSupprimerMois", QStringLiteral("Supprimer le mois"));
    PopupMoisPeriode->addSeparator();
    // PopupMoisPeriodePopup runs each time before the month menu shows.
    ConnecterProtege(PopupMoisPeriode, &QMenu::aboutToShow, this, &TFicheApp::PopupMoisPeriodePopup);

    PopupRecurent = new TSelectPopup(this);
    PopupRecurent->setObjectName(QStringLiteral("PopupRecurent"));
    popAjouterALaListe = Commande(PopupRecurent, "popAjouterALaListe", QStringLiteral("Ajouter à la liste"));
    popAfficherLaListe = Commande(PopupRecurent, "popAfficherLaListe", QStringLiteral("Afficher la liste"));

    // The popup command and the main menu's command of the same name both run one handler.
    for (QAction* ajouter : {popAjouterMois, mnuAjouterMois})
        ConnecterProtege(ajouter, &QAction::triggered, this, &TFicheApp::popAjouterMoisClick);
    for (QAction* renommer : {popRenommerMois, mnuRenommerMois})
        ConnecterProtege(renommer, &QAction::triggered, this, &TFicheApp::popRenommerMoisClick);
    for (QAction* supprimer : {popSupprimerMois, mnuSupprimerMois})
        ConnecterProtege(supprimer, &QAction::triggered, this, &TFicheApp::popSupprimerMoisClick);
    ConnecterProtege(mnuRechercherCompte, &QAction::triggered, this, &TFicheApp::RechercherCompteClick);
    ConnecterProtege(popAjouterALaListe, &QAction::triggered, this, &TFicheApp::popAjouterALaListeClick);
    ConnecterProtege(popAfficherLaListe, &QAction::triggered, this, &TFicheApp::popAfficherLaListeClick);
    // The status bar's month buttons move the entry to the previous or next month.
    ConnecterProtege(PanneauMoisPrecedent, &QToolButton::clicked, this, &TFicheApp::AfficherSaisieMoisPrecedent);
    ConnecterProtege(PanneauMoisSuivant, &QToolButton::clicked, this, &TFicheApp::AfficherSaisieMoisSuivant);
}

void TFicheApp::BrancherTableauFrais()
{
    // The callbacks below capture r by reference, so FRegles must outlive the grid's use of them.
    TTableauSaisie* g = TableauFrais;
    TReglesLignes& r = *FRegles;
    r.LireNumeroLigneSuivant = [g] { return g->LireNumeroLigneSuivant(); };
    r.AfficherTotaux = [this] { AfficherTotaux(); };
    // The callback fails when no dialog is set or the dialog declines. On success, it rebuilds the
    // column editors for the new expense and marks the file as modified.
    r.ProposerNouvelleDepense = [this](QString& libelle) {
        if (!DialogueAjoutDepense || !DialogueAjoutDepense(libelle))
            return false;
        DefinirEditeursColonnesFrais(TableauFrais->Modele());
        DefinirModification(true);
        return true;
    };
    // This returns false when no search dialog is set.
    r.ChoisirCompte = [this](QString& libelle) { return DialogueRechercheCompte && DialogueRechercheCompte(libelle); };

    // A default row and a duplicated row go through the same initialisation. Only the flag, false
    // or true, differs.
    g->OnAfficherLigneParDefaut = [&r](TTableauSaisie*, int row) { r.InitialiserLigneFrais(row, false); };
    g->OnDupliquerLigne = [&r](TTableauSaisie*, int row) { r.InitialiserLigneFrais(row, true); };
    // The grid's callbacks do not agree on argument order: this one takes (row, col), while
    // OnGetEditText and most of the others take (col, row). Each lambda forwards the arguments in
    // the order it receives them.
    g->OnCanEditCell = [&r](int row, int col, bool& canEdit) { canEdit = r.PeutEditerCellule(row, col); };
    g->OnGetEditText = [&r](int col, int row, QString& value) { r.ProposerTexteEdition(col, row, value); };
    g->OnCellValidate = [&r](int col, int row, QString& value, bool& valid) {
        r.ValiderCellule(col, row, value, valid);
    };
    g->OnPasteCell = [&r](int col, int row, QString& value, bool& accept) {
        r.ValiderCollage(col, row, value, accept);
    };
    // After a paste over several cells, the rules check the totals against the cells that were
    // pasted.
    g->OnPasteCells = [&r](const QList<TTexteCellule>& cellules) { r.VerifierTotaux(cellules); };
    g->OnCellsChanged = [&r](const QRect& cellules) { r.CellulesModifiees(cellules); };
    g->OnCheckBoxClick = [&r](int col, int row, bool state) { r.CaseCochee(col, row, state); };
    g->OnEllipsClick = [this](int col, int row, QString& value) { TableauFraisEllipsClick(col, row, value); };
    g->OnKeyDown = [this](QKeyEvent* key) { return TableauFraisKeyDown(key); };
    g->OnRightClickCell = [this](int row, int col, const QPoint& position) {
        TableauFraisRightClickCell(row, col, position);
    };
    // A locked month's rows move, sort, take a paste or a cut only once it is unlocked; its row headers are
    // not even dragged.
    g->OnLignesModifiables = [this](bool& modifiables) { modifiables = SaisieAffichee() && !MoisEnCoursVerrouille(); };
    g->OnCanSort = [this](int col, bool& canSort) { canSort = TableauFraisCanSort(col); };
    g->OnClickSort = [this](int col) { TableauFraisClickSort(col); };
    // Any change the grid reports marks the file.
    g->OnGridModified = [] { SignalerModification(); };
    // Cell colours and hints are chosen row by row and column by column by the window's own
    // handlers.
    g->OnGetCellColor = [this](int row, int col, TAspectCellule& aspect) {
        TableauFraisGetCellColor(row, col, aspect);
    };
    g->OnGridHint = [this](int row, int col, QString& hint) { TableauFraisGridHint(row, col, hint); };
    // Leaving the grid runs TableauFraisExit.
    SurSortieSaisie(g, [this] { TableauFraisExit(); });
}
