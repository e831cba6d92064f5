#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class TCanevasPdf;

// The charts of the analysis reports: a chart view of panes (pies, and one pane of horizontal
// stacked bars), each a Qt chart drawn as vectors straight onto the page's painter, so that a chart
// in a PDF is as sharp as its table and no picture file is made on the way.

/// Colours of the analysis reports: 0 and 1 the two bar series, 2 the title text, 3 the header
/// cells, 4 the year cells and sub-headers, 5 the "Total" rows.
extern const std::array<QColor, 6> CouleursRapport;
/// Series colour of the pie panes 0 to 3.
extern const std::array<QColor, 4> CouleursGraphiques;

/// The colour with each channel lowered by `pourcentage` % of itself, rounded to the nearest
/// integer (halves away from zero): c - round(c x P / 100).
QColor AssombrirCouleur(const QColor& couleur, int pourcentage);

/// "Verdana" (or the canvas' substitute when it is not installed) of `taille` points at the reports'
/// 96 pixels per inch, characters one by one as the canvas writes them.
QFont PoliceGraphique(int taille, bool gras = false);

/// The texts of one slice of a pie: its share, outside the pie at the end of a leader line from the
/// slice's rim, and its legend, on the slice when it fits there whole, else beside the share.
struct TEtiquetteSecteur
{
    QString TextePart;
    QRectF Part;
    QString TexteLegende; // shortened with "…" when the room beside the share is too narrow
    QRectF Legende;       // empty when the legend text is empty
    bool LegendeSurSecteur = false;
    bool ADroite = true; // the share stands right of the pie (its text then reads away from it)
    QPolygonF Trait;
};

/// Where a pie and its texts stand in a pane. No two texts overlap, and no outside text touches the
/// pie: on each side the outside texts are stacked from the height of their slices, pushed apart as
/// much as needed, sent to the other side when one side is full, and written smaller when both are.
struct TDispositionSecteurs
{
    QPointF Centre;
    double Rayon = 0;
    QFont Police; // the texts' font: the one asked for, or a smaller one when the pane is too low
    QList<TEtiquetteSecteur> Etiquettes; // one per slice, in the slices' order
    /// Each slice's first angle and span in degrees, clockwise from the top.
    QList<std::pair<double, double>> Angles;
};

/// Lays out a pie of `taille` pixels across (less when the pane is too small for it and its outside
/// texts) centred in `zone`, with one slice per value (all above zero) and its legend.
TDispositionSecteurs DisposerSecteurs(const QList<double>& valeurs, const QStringList& legendes, const QRectF& zone,
                                      int taille, const QFont& police);

/// Where a pane's title stands.
enum class TPositionTitre
{
    Haut,
    Bas,
};

/// One pane of the chart view. A pie pane shows, outside each slice, its share of the whole and, on
/// the slice, its legend text, or beside the share when the slice is too narrow for it (see
/// DisposerSecteurs); a bar pane shows two stacked series of horizontal bars, one bar per axis text,
/// the first text at the top.
class TPanneauGraphique
{
public:
    enum TType
    {
        Secteurs,
        Barres,
    };

    explicit TPanneauGraphique(TType type);
    ~TPanneauGraphique();
    TPanneauGraphique(const TPanneauGraphique&) = delete;
    TPanneauGraphique& operator=(const TPanneauGraphique&) = delete;

    TType Type() const;

    // Title, centred above or below the chart.
    QString Titre;
    TPositionTitre PositionTitre = TPositionTitre::Haut;
    QFont PoliceTitre;

    // Pies: one colour per series (the first slice's; the next ones follow a fixed palette), the
    // slices' border, and the pie's diameter in pixels (capped by the pane).
    QColor CouleurSerie;
    QColor CouleurBordure;
    int EpaisseurBordure = 1;
    QFont PoliceValeurs;
    int TailleSecteurs = 100;

    // Bars: colours of the two series (from Couleurs to CouleursFin, top to bottom), their borders,
    // the width of the band of axis texts on the left, the legend (hidden when not set; its top left
    // corner in the pane otherwise, kept inside the pane), the bars' thickness as a share of their
    // slot, and the texts of the legend.
    std::array<QColor, 2> CouleursBarres;
    std::array<QColor, 2> CouleursFinBarres;
    int LargeurTextesAxe = 175;
    std::optional<QPoint> PositionLegende;
    double EpaisseurBarres = 0.5;
    bool Ombre = true;
    std::array<QString, 2> TextesLegende;

    /// A slice of `valeur` labelled `legende`. Only values above zero make slices (a share of a
    /// whole has no sense otherwise); the others are ignored.
    void AjouterSecteur(double valeur, const QString& legende);
    /// A value of bar series `serie` (0 or 1); the first series of a bar gives its axis text.
    void AjouterBarre(int serie, double valeur, const QString& texteAxe);
    /// Only the bars of index `de` to `a` are drawn (every bar when never set).
    void DefinirPlage(int de, int a);

    /// The slices' values and legends, the bars' axis texts and values, in the order added.
    QList<double> ValeursSecteurs() const;
    QStringList LegendesSecteurs() const;
    QStringList TextesAxe() const;
    QList<double> ValeursBarres(int serie) const;
    /// Colour of slice `indice`.
    QColor CouleurSecteur(int indice) const;

    /// Removes the points, keeps the settings.
    void Vider();

    /// Draws the pane into `cible`, in the painter's pixels, as vectors: the title in its band, the chart
    /// in the rest. The painter's state is put back afterwards.
    void Dessiner(QPainter& peintre, const QRect& cible);

private:
    struct TPrive;
    std::unique_ptr<TPrive> d;

    void DessinerSecteurs(QPainter& peintre, const QRectF& zone);
    void DessinerBarres(QPainter& peintre, const QRectF& zone);
};

/// The chart view of a report: its panes, by index.
class TVueGraphiques
{
public:
    TVueGraphiques();
    ~TVueGraphiques();
    TVueGraphiques(const TVueGraphiques&) = delete;
    TVueGraphiques& operator=(const TVueGraphiques&) = delete;

    void ViderPanneaux();
    TPanneauGraphique& AjouterPanneau(TPanneauGraphique::TType type);
    int NombrePanneaux() const;
    /// The pane at `indice`; throws EErreurIntervalle outside the panes.
    TPanneauGraphique& Panneau(int indice);

private:
    std::vector<std::unique_ptr<TPanneauGraphique>> FPanneaux;
};

/// Replaces the view's panes by the reports' five: panes 0 to 3 pies, each with its series colour
/// of CouleursGraphiques, pane 4 the two stacked series of horizontal bars.
void InitialiserGraphiques(TVueGraphiques& vue);

/// Draws pane `panneau` of the view on the current page of the canvas, into `cible`.
void DessinerGraphique(TCanevasPdf& pdf, TVueGraphiques& vue, int panneau, const QRect& cible);
