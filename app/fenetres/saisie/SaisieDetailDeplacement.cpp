/*
 * Builds the travel-detail dialog of a mileage line and moves values between a line record and its
 * controls. The constructor creates every control and routes each change handler through
 * SiUtilisateur, so handlers run only for a user's change and never while the program fills the
 * controls inside a TTraitementEnCours scope. AfficherDetail loads the vehicle list, fills the
 * controls and works on FVehicule. The handlers edit FVehicule and the fields, and LireDetail
 * copies them back. AjusterCadreVehicule recomputes the layout after any change to the vehicle
 * group: its height depends on how many vehicles are listed and whether "Autre véhicule" is
 * chosen. AfficherDetailDeplacement creates, fills and runs the window, and reads back only on the
 * Valider result.
 */
#include "SaisieDetailDeplacement.h"

#include "BaremeKilometrique.h"
#include "BaremeKm.h"
#include "CouleursSysteme.h"
#include "ElementsFenetres.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Outils.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "PersoGroupes.h"
#include "PersoUrlLabel.h"
#include "RechercheCompte.h"
#include "ReglesListes.h"
#include "ValeursSaisie.h"
#include "ValidationSaisie.h"

#include <QComboBox>
#include <QLabel>

namespace
{
constexpr int ContexteAide = 1204;

// Window width. Groups are inset 8 on each side (LargeurFiche - 16), and panels inside the vehicle
// group are inset further (LargeurFiche - 36).
constexpr int LargeurFiche = 390;
constexpr int HauteurVehiculeVide = 40; // the vehicle group without any item
constexpr int HauteurItemVehicule = 16;
// Window height is the vehicle group's height plus this value. For example, with no vehicle listed
// the window is 40 + 268 = 308 high.
constexpr int HauteurSousCadreVehicule = 268; // the window's height below the vehicle group
constexpr int HauteurFondVehiculeOccasionnel = 98;

// The accessible name comes from the label's text, and the label becomes the list's buddy so that
// its shortcut gives focus to the list.
QComboBox* CreerListe(QWidget* parent, const QString& nom, QLabel* libelle, const QRect& position)
{
    auto* liste = new QComboBox(parent);
    liste->setObjectName(nom);
    liste->setGeometry(position);
    liste->setAccessibleName(libelle->text());
    libelle->setBuddy(liste);
    return liste;
}

TPersoGroupBox* CreerCadre(QWidget* parent, const QString& nom, const QString& caption, const QRect& position)
{
    auto* cadre = new TPersoGroupBox(parent);
    cadre->setObjectName(nom);
    cadre->SetCaption(caption);
    cadre->setGeometry(position);
    return cadre;
}

// The tag tells the sides apart in AdresseButtonClick: 0 for the departure and 1 for the
// destination. Both groups use the same geometry.
TPersoEdit* CreerAdresse(QWidget* parent, const QString& nom, const QString& nomAccessible, int tag)
{
    auto* adresse = new TPersoEdit(parent);
    adresse->setObjectName(nom);
    adresse->setGeometry(10, 18, 354, 21);
    adresse->setAccessibleName(nomAccessible);
    adresse->setShowButton(true);
    EcrireTag(adresse, tag);
    return adresse;
}

// Every place type sits on the row at 44, under the address. The callers use a left of 10 for
// "Site" and 90 for "Client".
TPersoRadioButton* CreerTypeLieu(QWidget* parent, const QString& nom, const QString& caption, int gauche)
{
    auto* bouton = new TPersoRadioButton(caption, parent);
    bouton->setObjectName(nom);
    bouton->setGeometry(gauche, 44, 70, 17);
    return bouton;
}

// A handler of a user's change: nothing while the program writes into the controls itself.
void SiUtilisateur(const std::function<void()>& gestionnaire)
{
    if (AucunTraitementEnCours())
        ExecuterProtege(gestionnaire);
}
} // namespace

TFicheSaisieDetailDeplacement::TFicheSaisieDetailDeplacement(QWidget* parent) : QDialog(parent)
{
    PreparerFenetreParametres(this, QStringLiteral("FicheSaisieDetailDeplacement"),
                              QString::fromUtf16(u"Déplacement (IK)"));

    // Vehicle.
    CadreVehicule = new TPersoRadioGroup(this);
    CadreVehicule->setObjectName(QStringLiteral("CadreVehicule"));
    CadreVehicule->SetCaption(QString::fromUtf16(u"Véhicule"));
    CadreVehicule->setGeometry(8, 6, LargeurFiche - 16, HauteurVehiculeVide);
    // Like the other change handlers, this goes through SiUtilisateur, so only a user's choice
    // replaces FVehicule with the item's vehicle.
    CadreVehicule->OnClick = [this](QObject*) { SiUtilisateur([this] { CadreVehiculeClick(); }); };

    FondVehiculeOccasionnel = new TFond(CadreVehicule);
    FondVehiculeOccasionnel->setObjectName(QStringLiteral("FondVehiculeOccasionnel"));
    // Starts just under the empty group. ChargerListeVehicules later moves it down below the
    // listed vehicles.
    FondVehiculeOccasionnel->setGeometry(10, HauteurVehiculeVide, LargeurFiche - 36, HauteurFondVehiculeOccasionnel);
    LabelTypeVehicule =
        CreerLibelle(FondVehiculeOccasionnel, QStringLiteral("LabelTypeVehicule"), QStringLiteral("Type"), 6, 4);
    TypeVehicule =
        CreerListe(FondVehiculeOccasionnel, QStringLiteral("TypeVehicule"), LabelTypeVehicule, QRect(150, 0, 130, 21));
    Moto = new TPersoCheckBox(QString::fromUtf16(u"Cylindrée supérieure à 50cc"), FondVehiculeOccasionnel);
    Moto->setObjectName(QStringLiteral("Moto"));
    Moto->setGeometry(150, 25, 200, 17);
    FondNbCV = new TFond(FondVehiculeOccasionnel);
    FondNbCV->setObjectName(QStringLiteral("FondNbCV"));
    FondNbCV->setGeometry(0, 46, LargeurFiche - 36, 23);
    LabelNbCV = CreerLibelle(FondNbCV, QStringLiteral("LabelNbCV"), QStringLiteral("Puissance Fiscale"), 6, 4);
    NbCV = CreerListe(FondNbCV, QStringLiteral("NbCV"), LabelNbCV, QRect(150, 0, 130, 21));
    NbCV->setMaxVisibleItems(13);
    LabelTauxKm = CreerLibelle(FondVehiculeOccasionnel, QStringLiteral("LabelTauxKm"),
                               QStringLiteral("Taux d'indemnisation au km"), 6, 77);
    TauxKm = CreerEdition(FondVehiculeOccasionnel, QStringLiteral("TauxKm"), QRect(150, 73, 60, 21), LabelTauxKm);
    TauxKm->setCharCase(ccValue);
    TauxKm->setSigned(true);
    TauxKm->setFormatValue(QStringLiteral("0.000"));
    TauxKm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TauxKm->RAZText(QStringLiteral("0,000"));
    BaremeKm = new TFocusBtn(QString::fromUtf16(u"Barème Km"), FondVehiculeOccasionnel);
    BaremeKm->setObjectName(QStringLiteral("BaremeKm"));
    BaremeKm->setGeometry(218, 72, 92, 23);
    BaremeKm->setToolTip(QString::fromUtf16(u"Afficher le barème kilométrique"));
    connect(TypeVehicule, &QComboBox::activated, this, [this] { SiUtilisateur([this] { TypeVehiculeClick(); }); });
    connect(Moto, &QCheckBox::toggled, this, [this] { SiUtilisateur([this] { MotoClick(); }); });
    connect(NbCV, &QComboBox::activated, this, [this] { SiUtilisateur([this] { NbCVClick(); }); });
    TauxKm->OnExitChange = [this](TPersoEdit*) { SiUtilisateur([this] { TauxKmExitChange(); }); };
    // Not routed through SiUtilisateur because it changes no value, so it needs no guard against
    // the program's own writes.
    connect(BaremeKm, &TFocusBtn::OnClick, this, [this] { ExecuterProtege([this] { BaremeKmClick(); }); });

    // Places and distance, under the vehicle group.
    FondLieux = new TFond(this);
    FondLieux->setObjectName(QStringLiteral("FondLieux"));
    CadreDepart = CreerCadre(FondLieux, QStringLiteral("CadreDepart"), QString::fromUtf16(u"Départ"),
                             QRect(8, 0, LargeurFiche - 16, 66));
    DepartAdresse =
        CreerAdresse(CadreDepart, QStringLiteral("DepartAdresse"), QString::fromUtf16(u"Adresse de départ"), 0);
    DepartType0 = CreerTypeLieu(CadreDepart, QStringLiteral("DepartType0"), QStringLiteral("Site"), 10);
    DepartType1 = CreerTypeLieu(CadreDepart, QStringLiteral("DepartType1"), QStringLiteral("Client"), 90);
    CadreDestination = CreerCadre(FondLieux, QStringLiteral("CadreDestination"), QStringLiteral("Destination"),
                                  QRect(8, 70, LargeurFiche - 16, 66));
    DestinationAdresse = CreerAdresse(CadreDestination, QStringLiteral("DestinationAdresse"),
                                      QStringLiteral("Adresse de destination"), 1);
    DestinationType0 = CreerTypeLieu(CadreDestination, QStringLiteral("DestinationType0"), QStringLiteral("Site"), 10);
    DestinationType1 =
        CreerTypeLieu(CadreDestination, QStringLiteral("DestinationType1"), QStringLiteral("Client"), 90);
    for (TPersoEdit* adresse : {DepartAdresse, DestinationAdresse}) {
        // The search button runs whatever the state. Typing is handled on exit, and only when the
        // change is the user's.
        adresse->OnButtonClick = [this](TPersoEdit* a) { ExecuterProtege([this, a] { AdresseButtonClick(a); }); };
        adresse->OnExitChange = [this](TPersoEdit* a) { SiUtilisateur([this, a] { AdresseExitChange(a); }); };
    }
    // QRadioButton::toggled fires for the button that lets go as well as for the one ticked. Only
    // the ticked one (coche true) runs its handler, so one change runs one handler.
    const auto surCoche = [this](TPersoRadioButton* bouton, void (TFicheSaisieDetailDeplacement::*gestionnaire)()) {
        connect(bouton, &QRadioButton::toggled, this, [this, gestionnaire](bool coche) {
            if (coche)
                SiUtilisateur([this, gestionnaire] { (this->*gestionnaire)(); });
        });
    };
    surCoche(DepartType0, &TFicheSaisieDetailDeplacement::DepartType0Click);
    surCoche(DepartType1, &TFicheSaisieDetailDeplacement::DepartType1Click);
    surCoche(DestinationType0, &TFicheSaisieDetailDeplacement::DestinationType0Click);
    surCoche(DestinationType1, &TFicheSaisieDetailDeplacement::DestinationType1Click);

    // Sits under the two 66-high place groups, which are at 0 and 70. Its bottom sets FondLieux's
    // height in AjusterCadreVehicule.
    CadreDistance = CreerCadre(FondLieux, QStringLiteral("CadreDistance"), QStringLiteral("Distance"),
                               QRect(8, 140, LargeurFiche - 16, 76));
    LabelNbKm =
        CreerLibelle(CadreDistance, QStringLiteral("LabelNbKm"), QString::fromUtf16(u"Nombre de kilomètres"), 10, 24);
    NbKm = CreerEdition(CadreDistance, QStringLiteral("NbKm"), QRect(140, 20, 56, 21), LabelNbKm);
    NbKm->setCharCase(ccNumeric);
    // Digits only: any other character would make the distance unreadable.
    NbKm->setCharAdd(QStringLiteral("0123456789"));
    NbKm->setMaxLength(5);
    NbKm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // An empty field is a distance of 0 km, and says so.
    NbKm->setPlaceholderText(QStringLiteral("0 km"));
    AllerRetour = new TPersoCheckBox(QStringLiteral("Aller / Retour"), CadreDistance);
    AllerRetour->setObjectName(QStringLiteral("AllerRetour"));
    AllerRetour->setGeometry(216, 22, 120, 17);
    connect(AllerRetour, &QCheckBox::toggled, this, [this] { SiUtilisateur([this] { AllerRetourClick(); }); });
    GoogleMaps = new TPersoUrlLabel(QStringLiteral("Google Maps"), CadreDistance);
    GoogleMaps->setObjectName(QStringLiteral("GoogleMaps"));
    // A tab stop, opened by Enter or Space: the route is not a mouse-only command.
    GoogleMaps->setFocusPolicy(Qt::TabFocus);
    GoogleMaps->move(10, 50);
    {
        QPalette couleurs = GoogleMaps->palette();
        couleurs.setColor(GoogleMaps->foregroundRole(), QColor(0, 0, 255));
        GoogleMaps->setPalette(couleurs);
    }
    GoogleMaps->OnClick = [this](TPersoUrlLabel*) { ExecuterProtege([this] { GoogleMapsClick(); }); };

    const TBarreBoutons barre = CreerBarreBoutons(this);
    FondBouton = barre.Fond;
    BoutonValider = barre.Valider;
    BoutonValider->setObjectName(QStringLiteral("BoutonValider"));
    BoutonAnnuler = barre.Annuler;
    BoutonAnnuler->setObjectName(QStringLiteral("BoutonAnnuler"));
    connect(BoutonValider, &TFocusBtn::OnClick, this, [this] { ExecuterProtege([this] { BoutonValiderClick(); }); });

    // FormCreate: the two constant lists.
    for (const QString& type : ListeTypeVehicule)
        TypeVehicule->addItem(type);
    for (const QString& puissance : ListePuissanceFiscale)
        NbCV->addItem(puissance);
    // No entry is shown until AfficherVehicule writes the vehicle's values into both lists.
    TypeVehicule->setCurrentIndex(-1);
    NbCV->setCurrentIndex(-1);
    // Size with an empty vehicle group. AjusterCadreVehicule then recomputes it from the group's
    // real height.
    setFixedSize(LargeurFiche, HauteurVehiculeVide + HauteurSousCadreVehicule);
    AjusterCadreVehicule();
}

void TFicheSaisieDetailDeplacement::AfficherDetail(const StructInfosLigne& ligne, Integer distance,
                                                   const QString& client)
{
    // Every write below is the program's, so the guarded handlers stay silent. Without this guard,
    // AllerRetour->setChecked(true) would run AllerRetourClick and double the distance just
    // written, and ticking a place type would overwrite its address.
    TTraitementEnCours traitement(false);
    // Must come first: ItemVehiculeInitial reads FVehicules, and AjusterCadreVehicule (reached
    // through AfficherVehicule) reads FHauteurMinCadreVehicule.
    ChargerListeVehicules();
    FVehicule = ligne.Vehicule;
    FClient = client;
    CadreVehicule->SetItemIndex(ItemVehiculeInitial(FVehicules, ligne.NumVehicule));
    AfficherVehicule();
    EcrireTypeLieu(DepartType0, DepartType1, ligne.DepartType);
    DepartAdresse->RAZText(ligne.DepartAdresse);
    EcrireTypeLieu(DestinationType0, DestinationType1, ligne.DestinationType);
    DestinationAdresse->RAZText(ligne.DestinationAdresse);
    EcrireDistance(distance);
    AllerRetour->setChecked(ligne.AllerRetour);
    // Built only after both addresses are written, because the link is made from the two address
    // fields.
    GoogleMaps->setUrl(LireLienItineraire());
}

void TFicheSaisieDetailDeplacement::LireDetail(StructInfosLigne& ligne, Integer& distance)
{
    const int item = CadreVehicule->ItemIndex();
    // An ItemIndex of -1 (nothing chosen) is stored as item 0.
    ligne.NumVehicule = SmallInt(std::max(item, 0));
    if (FVehicules.EstAutreVehicule(item))
        FVehicule.Modele = ModeleVehiculeOccasionnel(FVehicule);
    ligne.Vehicule = FVehicule;
    ligne.DepartType = LireTypeLieu(DepartType0, DepartType1);
    ligne.DepartAdresse = DepartAdresse->text().trimmed();
    ligne.DestinationType = LireTypeLieu(DestinationType0, DestinationType1);
    ligne.DestinationAdresse = DestinationAdresse->text().trimmed();
    distance = LireDistance();
    ligne.AllerRetour = AllerRetour->isChecked();
}

void TFicheSaisieDetailDeplacement::ChargerListeVehicules()
{
    // Calls the global ChargerListeVehicules, not this member.
    FVehicules = ::ChargerListeVehicules();
    CadreVehicule->SetItems(FVehicules.Items);
    // Each vehicle adds one line to the group; "Autre véhicule" comes within the empty group's height.
    FHauteurMinCadreVehicule = HauteurVehiculeVide + HauteurItemVehicule * int(FVehicules.Emplacements.size());
    // For example, with 3 vehicles the minimum height is 40 + 16 * 3 = 88, and the panel moves to
    // y 88, just under the items.
    FondVehiculeOccasionnel->move(FondVehiculeOccasionnel->x(), FHauteurMinCadreVehicule);
}

void TFicheSaisieDetailDeplacement::AfficherVehicule()
{
    {
        // The vehicle's values go into the controls as the program's writes, so TypeVehiculeClick,
        // MotoClick and NbCVClick do not run and recompute the rate.
        TTraitementEnCours traitement(false);
        EcrireSaisieIndex(TypeVehicule, FVehicule.TypeVehicule, -1);
        Moto->setChecked(FVehicule.Moto);
        EcrireSaisieIndex(NbCV, FVehicule.NbCV, -1);
        EcrireSaisieTaux(TauxKm, FVehicule.TauxKm);
        TauxKm->RAZText(TauxKm->text());
    }
    AjusterCadreVehicule();
}

void TFicheSaisieDetailDeplacement::AjusterCadreVehicule()
{
    // The Count() test keeps an empty list from being read as the "Autre véhicule" choice.
    const bool autre = FVehicules.Count() > 0 && FVehicules.EstAutreVehicule(CadreVehicule->ItemIndex());
    const int hauteur =
        autre ? FondVehiculeOccasionnel->height() + FHauteurMinCadreVehicule + 10 : FHauteurMinCadreVehicule;
    CadreVehicule->resize(CadreVehicule->width(), hauteur);
    FondVehiculeOccasionnel->setVisible(autre);
    // QRect::bottom() is top + height - 1. With the group at y 6 and 72 high, bottom is 77 and the
    // places start at 82. FondLieux is then CadreDistance's bottom + 1 = 216 high.
    const int haut = CadreVehicule->geometry().bottom() + 5;
    FondLieux->setGeometry(0, haut, LargeurFiche, CadreDistance->geometry().bottom() + 1);
    setFixedSize(LargeurFiche, hauteur + HauteurSousCadreVehicule);
    // Per the list's order, index 1 is "Deux roues". The fiscal power is shown for a car (0), or
    // for a two-wheeler over 50cc.
    Moto->setVisible(FVehicule.TypeVehicule == 1);
    FondNbCV->setVisible(FVehicule.TypeVehicule == 0 || FVehicule.Moto);
    ActiverControle(TauxKm, !Infos.Application.VerrouIK, clWindow);
    // The group lists its vehicles last one first: the accessibility layer reads them as shown.
    EnfantsSelonEcran(this);
}

void TFicheSaisieDetailDeplacement::CalculerTauxVehicule()
{
    // The rate comes from the scale and replaces any rate typed by hand. It is written under a
    // guard, as the program's own value.
    FVehicule.TauxKm = CalculerTauxKm(FVehicule.TypeVehicule, FVehicule.Moto, FVehicule.NbCV, 0);
    TTraitementEnCours traitement(false);
    EcrireSaisieTaux(TauxKm, FVehicule.TauxKm);
    TauxKm->RAZText(TauxKm->text());
}

void TFicheSaisieDetailDeplacement::CadreVehiculeClick()
{
    // The chosen item's vehicle becomes the one edited. Then every vehicle control is rewritten
    // and the layout adjusted.
    FVehicule = VehiculeItem(FVehicules, CadreVehicule->ItemIndex(), FVehicule);
    AfficherVehicule();
}

void TFicheSaisieDetailDeplacement::TypeVehiculeClick()
{
    // The layout is adjusted before the rate is computed, because the type decides whether Moto
    // and the power list are visible.
    FVehicule.TypeVehicule = LireSaisieIndex(TypeVehicule);
    AjusterCadreVehicule();
    CalculerTauxVehicule();
}

void TFicheSaisieDetailDeplacement::MotoClick()
{
    FVehicule.Moto = Moto->isChecked();
    AjusterCadreVehicule();
    CalculerTauxVehicule();
}

void TFicheSaisieDetailDeplacement::NbCVClick()
{
    // The power changes no visibility, so only the rate is recomputed.
    FVehicule.NbCV = LireSaisieIndex(NbCV);
    CalculerTauxVehicule();
}

void TFicheSaisieDetailDeplacement::TauxKmExitChange()
{
    // A rate typed by the user goes into FVehicule.TauxKm, which LireDetail stores.
    SaisieTauxModifiee(TauxKm, FVehicule.TauxKm);
}

void TFicheSaisieDetailDeplacement::BaremeKmClick()
{
    AfficherBaremeKm(FVehicule.TypeVehicule);
}

void TFicheSaisieDetailDeplacement::AdresseButtonClick(TPersoEdit* adresse)
{
    QString compte, adresseCompte;
    // If the search is closed without an account, neither the address nor the place type changes.
    if (!AfficherRechercheCompte(compte, adresseCompte))
        return;
    adresse->RAZText(adresseCompte);
    // Ticking "Client" here is the program's write. Without the guard, DepartType1Click would
    // clear the address just written, and DestinationType1Click would replace it with the line's
    // client.
    TTraitementEnCours traitement(false);
    if (LireTag(adresse) == 0) {
        EcrireTypeLieu(DepartType0, DepartType1, 1);
        return;
    }
    EcrireTypeLieu(DestinationType0, DestinationType1, 1);
    // Only the destination takes the account's distance. For example, 15 km becomes 30 when the
    // return trip is ticked.
    const Integer distance = LireNbKmCompte(compte);
    EcrireDistance(AllerRetour->isChecked() ? DoublerDistance(distance) : distance);
}

void TFicheSaisieDetailDeplacement::AdresseExitChange(TPersoEdit* adresse)
{
    // A typed address matches neither the site nor a client, so both of the side's buttons are
    // unticked (-1).
    if (adresse == DepartAdresse)
        EcrireTypeLieu(DepartType0, DepartType1, -1);
    else if (adresse == DestinationAdresse)
        EcrireTypeLieu(DestinationType0, DestinationType1, -1);
}

void TFicheSaisieDetailDeplacement::DepartType0Click()
{
    DepartAdresse->RAZText(LireAdresseEntreprise());
}

void TFicheSaisieDetailDeplacement::DepartType1Click()
{
    // A client departure starts empty, ready for typing or for the account search.
    DepartAdresse->RAZText(QString());
}

void TFicheSaisieDetailDeplacement::DestinationType0Click()
{
    DestinationAdresse->RAZText(LireAdresseEntreprise());
}

void TFicheSaisieDetailDeplacement::DestinationType1Click()
{
    // Takes the line's client address. Its distance replaces the field only when nonzero, so a
    // client with no stored distance keeps the value typed.
    DestinationAdresse->RAZText(LireAdresseCompte(FClient));
    if (const Integer distance = LireNbKmCompte(FClient); distance != 0)
        EcrireDistance(AllerRetour->isChecked() ? DoublerDistance(distance) : distance);
}

void TFicheSaisieDetailDeplacement::GoogleMapsClick()
{
    // Rebuilds the link from the addresses as they are now, since they may have changed since
    // AfficherDetail.
    GoogleMaps->setUrl(LireLienItineraire());
}

void TFicheSaisieDetailDeplacement::AllerRetourClick()
{
    const Integer distance = LireDistance();
    // Ticking doubles the distance in the field and unticking halves it, for example 12 to 24 and
    // back to 12.
    EcrireDistance(AllerRetour->isChecked() ? DoublerDistance(distance) : DiviserDistance(distance));
}

void TFicheSaisieDetailDeplacement::BoutonValiderClick()
{
    // Commits an edit still under way, so its value is in FVehicule or the fields before
    // LireDetail reads them.
    ValiderSaisieEnCours(true);
    done(ResultatValider);
}

QString TFicheSaisieDetailDeplacement::LireLienItineraire() const
{
    return ::LireLienItineraire(LireServeurItineraire(), DepartAdresse->text(), DestinationAdresse->text());
}

SmallInt TFicheSaisieDetailDeplacement::LireTypeLieu(const TPersoRadioButton* site, const TPersoRadioButton* client)
{
    if (site->isChecked())
        return 0;
    if (client->isChecked())
        return 1;
    return -1;
}

void TFicheSaisieDetailDeplacement::EcrireTypeLieu(TPersoRadioButton* site, TPersoRadioButton* client, int type)
{
    // Two radio buttons of a group never let go of the ticked one by themselves: "none" is lifted
    // out of their exclusivity for the change.
    for (TPersoRadioButton* bouton : {site, client}) {
        bouton->setAutoExclusive(false);
        // Type 1 leaves only the client button ticked, and -1 leaves neither ticked.
        bouton->setChecked((bouton == site && type == 0) || (bouton == client && type == 1));
        bouton->setAutoExclusive(true);
    }
}

Integer TFicheSaisieDetailDeplacement::LireDistance() const
{
    return LireSaisieNombre(NbKm);
}

void TFicheSaisieDetailDeplacement::EcrireDistance(Integer distance)
{
    // A distance of 0 is written as "0", not left empty.
    NbKm->RAZText(QString::number(distance));
}

void TFicheSaisieDetailDeplacement::reject()
{
    // Closes without reading anything back, so AfficherDetailDeplacement returns false and leaves
    // the record and distance as they were.
    done(ResultatAnnuler);
}

bool AfficherDetailDeplacement(StructInfosLigne& ligne, Integer& distance, const QString& client)
{
    auto fiche = CreerFiche<TFicheSaisieDetailDeplacement>(ContexteAide, true);
    fiche->AfficherDetail(ligne, distance, client);
    // Any other result, whether from "Annuler" or the close box, leaves the caller's values
    // untouched.
    if (fiche->exec() != ResultatValider)
        return false;
    fiche->LireDetail(ligne, distance);
    return true;
}
