// The vehicle tabs of the creation wizard: each handler works on the working copy of the vehicle whose
// tab is shown.

#include "AssistantCreation.h"

#include "BaremeKilometrique.h"
#include "ConstructionFiches.h"
#include "CouleursSysteme.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "GSTabs.h"
#include "Messages.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "Ressources.h"
#include "ValeursSaisie.h"

#include <QComboBox>
#include <QLabel>

using namespace ConstructionFiches;

namespace
{
/// Images of the vehicle tabs: 0 not the employee's own vehicle, 1 his own.
constexpr int ImageVehiculeSociete = 0;
constexpr int ImageVehiculePersonnel = 1;
// Left edge of every field on a vehicle tab, right of the captions; "Barème Km" sits at Colonne +
// 62, so 6 px after the 56-wide rate field that ends at 216.
constexpr int Colonne = 160;

// The model is the user's text: an "&" in it is shown as typed, never taken for a key mark.
QString LibelleOnglet(const StructParamVehicule& vehicule, int indice)
{
    // LibelleOngletVehicule builds the text and each "&" is doubled, so a model "R&D" gives the
    // tab text "R&&D".
    return LibelleOngletVehicule(vehicule, indice).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

// The same set of controls serves both vehicle tabs: they are children of the strip itself, not of
// a page, and a tab change refills them from the working copy now selected.
void TFicheAssistantCreation::ConstruireVehicule(QWidget* parent)
{
    // The order of the two images gives the indices ImageVehiculeSociete (empty box) and
    // ImageVehiculePersonnel (ticked box).
    ImagesVehicule = new TListeImages(QSize(16, 16), this);
    ImagesVehicule->Add(QPixmap::fromImage(ImageRessource(QStringLiteral("case-vide"))));
    ImagesVehicule->Add(QPixmap::fromImage(ImageRessource(QStringLiteral("case-cochee"))));

    ClasseurVehicule = new TGSTabs(parent);
    ClasseurVehicule->setObjectName(QStringLiteral("ClasseurVehicule"));
    ClasseurVehicule->setGeometry(8, 20, 304, 164);
    ClasseurVehicule->SetImages(ImagesVehicule);
    // The image of a tab is the tick "his own vehicle", toggled by a click, by Space or by a screen reader.
    ClasseurVehicule->SetCocheImage(QString::fromUtf16(u"Véhicule personnel"), ImageVehiculePersonnel);
    // The strip asks for each tab's image when it paints; the answer is read from FVehicules, so
    // the tick always reflects the working copy and not any state kept by the strip.
    ClasseurVehicule->OnGetImageIndex = [this](QObject*, int index, int& image) {
        image = ClasseurVehiculeGetImageIndex(index);
    };
    ClasseurVehicule->OnChangeImageIndex = [this](QObject*) { ClasseurVehiculeChangeImageIndex(); };

    // The controls go below the tabs, which the strip measures once it has some.
    ClasseurVehicule->Tabs().Add(LibelleOngletVehicule({}, 0));
    ClasseurVehicule->Tabs().Add(LibelleOngletVehicule({}, 1));
    // Every control row is placed at an offset from haut, so the layout moves down as a whole if
    // the tab strip is taller.
    const int haut = ClasseurVehicule->AdjustClientRect().top() + 4;
    QWidget* onglet = ClasseurVehicule;
    LabelTypeVehicule = Libelle(onglet, "LabelTypeVehicule", QStringLiteral("Type"), {8, haut + 3});
    TypeVehicule = Liste(onglet, "TypeVehicule", {Colonne, haut, 100, 21});
    Moto = Case(onglet, "Moto", QString::fromUtf16(u"Cylindrée supérieure à 50cc"), {8, haut + 25});
    LabelModele = Libelle(onglet, "LabelModele", QString::fromUtf16(u"Modèle"), {8, haut + 47});
    Modele = Saisie(onglet, "Modele", {Colonne, haut + 44, 136, 21});

    // Caption and list share one panel, so ActiverVehicule hides or shows the whole fiscal power
    // line with a single setVisible.
    FondNbCV = new TFond(onglet);
    FondNbCV->setObjectName(QStringLiteral("FondNbCV"));
    FondNbCV->setGeometry(0, haut + 68, 300, 23);
    LabelNbCV = Libelle(FondNbCV, "LabelNbCV", QStringLiteral("Puissance fiscale"), {8, 4});
    NbCV = Liste(FondNbCV, "NbCV", {Colonne, 1, 100, 21});

    LabelNbKmAn = Libelle(onglet, "LabelNbKmAn", QStringLiteral("Nb de Km par an (Estimation)"), {8, haut + 95});
    NbKmAn = Saisie(onglet, "NbKmAn", {Colonne, haut + 92, 70, 21});
    NbKmAn->setCharCase(ccValue);
    NbKmAn->setGenreValeur(gvEntier);
    // Integer value with ",0": thousands grouped, no decimals.
    NbKmAn->setFormatValue(QStringLiteral(",0"));
    NbKmAn->setAlignment(Qt::AlignRight);
    LabelTauxKm = Libelle(onglet, "LabelTauxKm", QStringLiteral("Taux d'indemnisation au km"), {8, haut + 119});
    TauxKm = Saisie(onglet, "TauxKm", {Colonne, haut + 116, 56, 21});
    TauxKm->setCharCase(ccValue);
    // The rate is shown with three decimals.
    TauxKm->setFormatValue(QStringLiteral("0.000"));
    TauxKm->setAlignment(Qt::AlignRight);
    BaremeKm = Bouton(onglet, "BaremeKm", QString::fromUtf16(u"Barème Km"), {Colonne + 62, haut + 114, 74, 25}, {});
    BaremeKm->setToolTip(QString::fromUtf16(u"Afficher le barème kilométrique"));
    // Tested once at construction: a handler installed after this window is built leaves the
    // button disabled here.
    BaremeKm->setEnabled(bool(AfficherBaremeKm));

    // Each field is named by its caption, for screen readers.
    LabelTypeVehicule->setBuddy(TypeVehicule);
    LabelModele->setBuddy(Modele);
    LabelNbCV->setBuddy(NbCV);
    LabelNbKmAn->setBuddy(NbKmAn);
    LabelTauxKm->setBuddy(TauxKm);

    ConnecterProtege(TypeVehicule, &QComboBox::currentIndexChanged, this, &TFicheAssistantCreation::TypeVehiculeClick);
    ConnecterProtege(Moto, &QAbstractButton::toggled, this, &TFicheAssistantCreation::MotoClick);
    ConnecterProtege(NbCV, &QComboBox::currentIndexChanged, this, &TFicheAssistantCreation::NbCVClick);
    Modele->OnExitChange = Protege([this](TPersoEdit*) { ModeleExitChange(); });
    NbKmAn->OnExitChange = Protege([this](TPersoEdit*) { NbKmAnExitChange(); });
    // QChar(13) is the carriage return of Enter; the later exit from the field goes through the
    // same NbKmAnExitChange.
    NbKmAn->OnKeyPress = [this](TPersoEdit*, QChar& touche) {
        // Enter takes the distance at once, without leaving the field.
        if (touche == QChar(13))
            NbKmAnExitChange();
    };
    TauxKm->OnExitChange = Protege([this](TPersoEdit*) { TauxKmExitChange(); });
    ConnecterProtege(BaremeKm, &TFocusBtn::OnClick, this, &TFicheAssistantCreation::BaremeKmClick);

    // What is being typed belongs to the vehicle shown, before another one is.
    ClasseurVehicule->OnChanging = [](QObject*, int, bool&) { ValiderSaisieEnCours(true); };
    // Called after the switch, so FNumVehiculeSelectionne and the fields move to the new tab only
    // once the previous field's value has been stored.
    ClasseurVehicule->OnChanged = [this](QObject*, int) { ClasseurVehiculeChanged(); };
}

// Only slots 0 and 1 are copied and shown; FVehicules[2] keeps whatever it held before.
void TFicheAssistantCreation::PreparerVehicules()
{
    TGSTabItems& onglets = ClasseurVehicule->Tabs();
    onglets.Clear();
    for (int i = 0; i < 2; ++i) {
        FVehicules[size_t(i)] = Infos.Vehicules[size_t(i)];
        onglets.Add(LibelleOnglet(FVehicules[size_t(i)], i));
    }
    ClasseurVehicule->SetTabIndex(0);
    // Called directly so the fields are filled and enabled even if SetTabIndex does not raise
    // OnChanged.
    ClasseurVehiculeChanged();
}

void TFicheAssistantCreation::ClasseurVehiculeChanged()
{
    // qBound keeps the index in 0..1, so no selected tab (-1) maps to vehicle 0 and
    // VehiculeSelectionne never leaves the two used slots.
    FNumVehiculeSelectionne = SmallInt(qBound(0, ClasseurVehicule->TabIndex(), 1));
    AfficherVehicule();
}

void TFicheAssistantCreation::AfficherVehicule()
{
    {
        // Writing the two lists emits currentIndexChanged, which reaches TypeVehiculeClick and
        // NbCVClick while the fields are being filled; remplissage covers only the writes and ends
        // before ActiverVehicule.
        TTraitementEnCours remplissage(false);
        const StructParamVehicule& v = VehiculeSelectionne();
        EcrireSaisieIndex(TypeVehicule, v.TypeVehicule, -1);
        EcrireSaisieCoche(Moto, v.Moto);
        EcrireSaisieChaine(Modele, v.Modele);
        EcrireSaisieIndex(NbCV, v.NbCV, -1);
        // Shown with its thousands grouped, as the field shows it once left.
        NbKmAn->setAsFloat(v.NbKmAn);
        EcrireSaisieTaux(TauxKm, v.TauxKm);
    }
    ActiverVehicule();
}

void TFicheAssistantCreation::ActiverVehicule()
{
    const StructParamVehicule& v = VehiculeSelectionne();
    // The cylinder box is offered for type 1 only; the fiscal power line depends on the type and
    // that box together.
    Moto->setVisible(v.TypeVehicule == 1);
    FondNbCV->setVisible(VehiculeAvecPuissance(v.TypeVehicule, v.Moto));
    const bool personnel = v.VehiculePersonnel;
    // The captions, and the cylinder box with its own caption, are greyed when the vehicle is not
    // the employee's own; the fields below go through ActiverControle.
    for (QWidget* libelle : {static_cast<QWidget*>(LabelTypeVehicule), static_cast<QWidget*>(LabelModele),
                             static_cast<QWidget*>(LabelNbCV), static_cast<QWidget*>(LabelNbKmAn),
                             static_cast<QWidget*>(LabelTauxKm), static_cast<QWidget*>(Moto)})
        libelle->setEnabled(personnel);
    for (QWidget* controle : {static_cast<QWidget*>(TypeVehicule), static_cast<QWidget*>(Modele),
                              static_cast<QWidget*>(NbCV), static_cast<QWidget*>(NbKmAn)})
        ActiverControle(controle, personnel, clWindow);
    // With the rate locked, it follows the scale and cannot be typed.
    ActiverControle(TauxKm, personnel && !Infos.Application.VerrouIK, clWindow);
}

int TFicheAssistantCreation::ClasseurVehiculeGetImageIndex(int index) const
{
    // Any tab other than the two vehicles gets no image (-1).
    if (index < 0 || index > 1)
        return -1;
    return FVehicules[size_t(index)].VehiculePersonnel ? ImageVehiculePersonnel : ImageVehiculeSociete;
}

void TFicheAssistantCreation::ClasseurVehiculeChangeImageIndex()
{
    StructParamVehicule& v = VehiculeSelectionne();
    // The toggle applies to the vehicle whose tab is shown, whichever way it was asked for.
    v.VehiculePersonnel = !v.VehiculePersonnel;
    ActiverVehicule();
    // Repaints the strip so OnGetImageIndex is asked again and the new tick appears.
    ClasseurVehicule->update();
}

void TFicheAssistantCreation::GroupBoxVehiculeCheckClick()
{
    ActiverVehicule();
}

void TFicheAssistantCreation::TypeVehiculeClick()
{
    // Nothing happens when the list still shows the stored type; otherwise the visible lines are
    // updated before the rate is recalculated from type, cylinder, power and distance.
    if (!SaisieIndexModifiee(TypeVehicule, VehiculeSelectionne().TypeVehicule))
        return;
    ActiverVehicule();
    CalculerTauxVehicule();
}

void TFicheAssistantCreation::MotoClick()
{
    if (!SaisieCocheModifiee(Moto, VehiculeSelectionne().Moto))
        return;
    ActiverVehicule();
    CalculerTauxVehicule();
}

void TFicheAssistantCreation::NbCVClick()
{
    if (SaisieIndexModifiee(NbCV, VehiculeSelectionne().NbCV))
        CalculerTauxVehicule();
}

void TFicheAssistantCreation::NbKmAnExitChange()
{
    if (SaisieNombreModifiee(NbKmAn, VehiculeSelectionne().NbKmAn))
        CalculerTauxVehicule();
}

void TFicheAssistantCreation::TauxKmExitChange()
{
    // A typed rate is stored but starts no calculation; it stays until a change of type, cylinder,
    // power or distance makes CalculerTauxVehicule overwrite it.
    SaisieTauxModifiee(TauxKm, VehiculeSelectionne().TauxKm);
}

void TFicheAssistantCreation::ModeleExitChange()
{
    StructParamVehicule& v = VehiculeSelectionne();
    SaisieChaineModifiee(Modele, v.Modele);
    // The tab text follows the model on every exit, through LibelleOnglet so an "&" stays literal.
    ClasseurVehicule->Tabs().Put(FNumVehiculeSelectionne, LibelleOnglet(v, FNumVehiculeSelectionne));
}

void TFicheAssistantCreation::CalculerTauxVehicule()
{
    StructParamVehicule& v = VehiculeSelectionne();
    // The result replaces the stored rate, including one typed by hand.
    v.TauxKm = CalculerTauxKm(v.TypeVehicule, v.Moto, v.NbCV, v.NbKmAn);
    TTraitementEnCours remplissage(false);
    EcrireSaisieTaux(TauxKm, v.TauxKm);
}

void TFicheAssistantCreation::BaremeKmClick()
{
    // Tested again because the handler may be absent; the type passed lets the scale window open
    // on the matching scale.
    if (AfficherBaremeKm)
        AfficherBaremeKm(VehiculeSelectionne().TypeVehicule);
}
