#include "Graphiques.h"

#include "CanevasPdf.h"
#include "Erreurs.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLinearGradient>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <QtMath>

#include <algorithm>
#include <cmath>

const std::array<QColor, 6> CouleursRapport = {QColor(166, 202, 240), QColor(0, 255, 0),     QColor(0, 0, 128),
                                               QColor(166, 202, 240), QColor(240, 240, 240), QColor(192, 192, 192)};

const std::array<QColor, 4> CouleursGraphiques = {QColor(166, 202, 240), QColor(255, 128, 0), QColor(192, 220, 192),
                                                  QColor(255, 255, 128)};

namespace
{
// Slice colours: the series colours first, then soft colours far enough apart to tell slices from
// one another; a pie starts at its own series colour and walks the table from there.
const std::array<QColor, 12> PaletteSecteurs = {CouleursGraphiques[0], CouleursGraphiques[1], CouleursGraphiques[2],
                                                CouleursGraphiques[3], QColor(255, 160, 160), QColor(160, 160, 255),
                                                QColor(128, 255, 255), QColor(255, 192, 255), QColor(210, 180, 140),
                                                QColor(128, 255, 128), QColor(255, 215, 0),   QColor(176, 196, 222)};

// Length of a slice's arm to its outside label, and the room a label takes beyond its text's height
// (the chart pads the text's box) and keeps from the pane's edge.
constexpr int BrasEtiquette = 6;
constexpr int MargeEtiquette = 6;
// Colour and offset of the bars' shadow.
const QColor CouleurOmbre(160, 160, 160);
constexpr int DecalageOmbre = 3;

// c x P / 100 rounded to the nearest integer, halves away from zero.
int MulDivArrondi(int valeur, int multiplicateur, int diviseur)
{
    const long long produit = static_cast<long long>(valeur) * multiplicateur;
    const long long moitie = diviseur / 2;
    return int(produit >= 0 ? (produit + moitie) / diviseur : -((-produit + moitie) / diviseur));
}

QBrush DegradeVertical(const QColor& debut, const QColor& fin)
{
    QLinearGradient degrade(0, 0, 0, 1);
    degrade.setCoordinateMode(QGradient::ObjectBoundingMode);
    degrade.setColorAt(0, debut);
    degrade.setColorAt(1, fin);
    return QBrush(degrade);
}
} // namespace

QColor AssombrirCouleur(const QColor& couleur, int pourcentage)
{
    const QColor rgb = couleur.toRgb();
    const auto canal = [&](int c) { return qBound(0, c - MulDivArrondi(c, pourcentage, 100), 255); };
    return QColor(canal(rgb.red()), canal(rgb.green()), canal(rgb.blue()));
}

QFont PoliceGraphique(int taille, bool gras)
{
    static const QString famille = QFontDatabase::hasFamily(QStringLiteral("Verdana"))
                                       ? QStringLiteral("Verdana")
                                       : TCanevasPdf::PoliceSubstitution;
    QFont police(famille);
    police.setPixelSize(qMax(1, qRound(taille * double(TCanevasPdf::Resolution) / 72.0)));
    police.setBold(gras);
    police.setStyleStrategy(QFont::PreferNoShaping);
    return police;
}

namespace
{
// Pies: the leader line leaves the rim radially for BrasEtiquette pixels, then bends towards the
// column of outside texts, CoudeEtiquette further out; texts keep EspaceTexte from the line's end,
// EspacementLignes between each other, and a legend beside its share keeps a gap of 0.4 line.
constexpr double CoudeEtiquette = 6;
constexpr double EspaceTexte = 2;
constexpr double EspacementLignes = 1;
// The smallest size, as a share of the one asked for, that the outside texts may take.
constexpr double ReductionPoliceMaximale = 0.7;

// Angle of a point around the centre, in degrees clockwise from the top, in [0, 360).
double AnglePoint(const QPointF& centre, const QPointF& point)
{
    const double angle = qRadiansToDegrees(std::atan2(point.x() - centre.x(), centre.y() - point.y()));
    return angle < 0 ? angle + 360 : angle;
}

QPointF PointSurCercle(const QPointF& centre, double rayon, double angle)
{
    const double a = qDegreesToRadians(angle);
    return centre + QPointF(std::sin(a), -std::cos(a)) * rayon;
}

// Whether the rectangle lies wholly on the slice: every point of its outline (the slice is convex
// or, beyond half a turn, its missing part reaches the rim, out of a rectangle inside the disc).
bool RectangleSurSecteur(const QRectF& r, const QPointF& centre, double rayon, double debut, double etendue)
{
    if (r.isEmpty())
        return false;
    const auto dedans = [&](const QPointF& p) {
        const QPointF v = p - centre;
        const double distance = std::hypot(v.x(), v.y());
        if (distance > rayon - 1)
            return false;
        if (etendue >= 360 - 1e-9)
            return true;
        if (distance < 1)
            return false;
        const double ecart = std::fmod(AnglePoint(centre, p) - debut + 720, 360);
        return ecart <= etendue;
    };
    const int pasX = qMax(1, qCeil(r.width()));
    const int pasY = qMax(1, qCeil(r.height()));
    for (int i = 0; i <= pasX; ++i) {
        const double x = r.left() + r.width() * i / pasX;
        if (!dedans(QPointF(x, r.top())) || !dedans(QPointF(x, r.bottom())))
            return false;
    }
    for (int j = 0; j <= pasY; ++j) {
        const double y = r.top() + r.height() * j / pasY;
        if (!dedans(QPointF(r.left(), y)) || !dedans(QPointF(r.right(), y)))
            return false;
    }
    return true;
}

// Distance from a point to the segment [a, b].
double DistanceSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double longueur = QPointF::dotProduct(ab, ab);
    const double t = longueur > 0 ? qBound(0.0, QPointF::dotProduct(p - a, ab) / longueur, 1.0) : 0.0;
    const QPointF v = p - (a + ab * t);
    return std::hypot(v.x(), v.y());
}

// One outside text of a pie while it is being placed.
struct TEtiquetteExterieure
{
    int Indice = 0;
    double Milieu = 0; // the slice's middle angle
    double Voulu = 0;  // the height its leader line would reach going straight out
    double Haut = 0;
};

// Tops of the texts of one side, in the order of their wished heights, `hauteur` high each: as
// near each wish as the others let them, inside [haut, bas] when they fit there, centred on it
// otherwise (never over one another).
void EmpilerEtiquettes(std::vector<TEtiquetteExterieure>& cote, double hauteur, double haut, double bas)
{
    std::sort(cote.begin(), cote.end(), [](const auto& a, const auto& b) {
        return a.Voulu != b.Voulu ? a.Voulu < b.Voulu : a.Milieu < b.Milieu;
    });
    const double pas = hauteur + EspacementLignes;
    const double total = cote.size() * pas - EspacementLignes;
    if (total > bas - haut) {
        const double depart = haut + (bas - haut - total) / 2;
        for (std::size_t i = 0; i < cote.size(); ++i)
            cote[i].Haut = depart + double(i) * pas;
        return;
    }
    for (std::size_t i = 0; i < cote.size(); ++i) {
        cote[i].Haut = qBound(haut, cote[i].Voulu - hauteur / 2, bas - hauteur);
        if (i > 0)
            cote[i].Haut = qMax(cote[i].Haut, cote[i - 1].Haut + pas);
    }
    for (std::size_t i = cote.size(); i-- > 0;) {
        const double limite = i + 1 < cote.size() ? cote[i + 1].Haut - pas : bas - hauteur;
        cote[i].Haut = qMin(cote[i].Haut, limite);
    }
}

// How many texts of `hauteur` fit one over the other between haut and bas.
int Capacite(double hauteur, double haut, double bas)
{
    return qMax(0, int(std::floor((bas - haut + EspacementLignes) / (hauteur + EspacementLignes))));
}
} // namespace

TDispositionSecteurs DisposerSecteurs(const QList<double>& valeurs, const QStringList& legendes, const QRectF& zone,
                                      int taille, const QFont& police)
{
    TDispositionSecteurs d;
    double total = 0;
    for (double v : valeurs)
        total += v;
    d.Centre = zone.center();
    d.Police = police;
    const double cote = qMin(zone.width(), zone.height());
    d.Rayon = qMax(1.0, qMin(taille / 2.0, cote / 2 - BrasEtiquette - QFontMetricsF(police).height() - MargeEtiquette));
    double debut = 0;
    for (double v : valeurs) {
        const double etendue = total > 0 ? v / total * 360.0 : 0;
        d.Angles.append({debut, etendue});
        debut += etendue;
    }

    const int tailleDemandee = police.pixelSize() > 0 ? police.pixelSize() : QFontInfo(police).pixelSize();
    const int tailleMinimale = qMax(1, qCeil(tailleDemandee * ReductionPoliceMaximale));
    // The largest size at which every text fits whole; else the largest at which the texts stand
    // inside the pane, legends shortened; else the smallest.
    std::optional<TDispositionSecteurs> premiereQuiTient;
    for (int pixels = tailleDemandee; pixels >= tailleMinimale; --pixels) {
        QFont essai = police;
        essai.setPixelSize(pixels);
        const QFontMetricsF mesures(essai);
        const double hauteur = mesures.height();
        const double ecartLegende = std::ceil(hauteur * 0.4);
        d.Police = essai;
        d.Etiquettes.clear();

        // Legends on their slices where they fit whole, halfway out or a little further in or out.
        std::array<std::vector<TEtiquetteExterieure>, 2> cotes; // left, right
        for (qsizetype i = 0; i < valeurs.size(); ++i) {
            const auto [depart, etendue] = d.Angles[i];
            TEtiquetteSecteur e;
            e.TextePart = QString::asprintf("%.0f %%", total > 0 ? valeurs[i] / total * 100.0 : 0.0);
            e.TexteLegende = legendes.value(i);
            const double largeur = mesures.horizontalAdvance(e.TexteLegende);
            for (double part : {0.55, 0.7, 0.4}) {
                const QPointF point = PointSurCercle(d.Centre, d.Rayon * part, depart + etendue / 2);
                const QRectF r(point.x() - largeur / 2, point.y() - hauteur / 2, largeur, hauteur);
                if (!e.TexteLegende.isEmpty() && RectangleSurSecteur(r, d.Centre, d.Rayon, depart, etendue)) {
                    e.Legende = r;
                    e.LegendeSurSecteur = true;
                    break;
                }
            }
            d.Etiquettes.append(e);
            TEtiquetteExterieure x;
            x.Indice = int(i);
            x.Milieu = depart + etendue / 2;
            x.Voulu = PointSurCercle(d.Centre, d.Rayon + BrasEtiquette, x.Milieu).y();
            cotes[x.Milieu < 180 ? 1 : 0].push_back(x);
        }

        // A full side gives the text nearest the top or the bottom of the pie to the other side.
        const int capacite = Capacite(hauteur, zone.top(), zone.bottom());
        const auto versVerticale = [](double milieu) {
            return qMin(qMin(milieu, 360 - milieu), std::abs(milieu - 180));
        };
        for (std::size_t plein = 0; plein < 2; ++plein) {
            auto& de = cotes[plein];
            auto& vers = cotes[1 - plein];
            while (int(de.size()) > capacite && int(vers.size()) < capacite) {
                const auto proche = std::min_element(de.begin(), de.end(), [&](const auto& a, const auto& b) {
                    return versVerticale(a.Milieu) < versVerticale(b.Milieu);
                });
                vers.push_back(*proche);
                de.erase(proche);
            }
        }
        const bool tient = int(cotes[0].size()) <= capacite && int(cotes[1].size()) <= capacite;
        bool raccourci = false;
        for (std::size_t c = 0; c < 2; ++c) {
            const bool aDroite = c == 1;
            EmpilerEtiquettes(cotes[c], hauteur, zone.top(), zone.bottom());
            const double sens = aDroite ? 1 : -1;
            const double colonne = d.Centre.x() + sens * (d.Rayon + BrasEtiquette + CoudeEtiquette);
            for (const TEtiquetteExterieure& x : cotes[c]) {
                TEtiquetteSecteur& e = d.Etiquettes[x.Indice];
                e.ADroite = aDroite;
                const double milieuY = x.Haut + hauteur / 2;
                const QPointF coude = PointSurCercle(d.Centre, d.Rayon + BrasEtiquette, x.Milieu);
                const QPointF bout(colonne, milieuY);
                e.Trait = QPolygonF({PointSurCercle(d.Centre, d.Rayon, x.Milieu), coude});
                // A text pushed far from its slice is reached around the pie, never across it.
                if (DistanceSegment(d.Centre, coude, bout) < d.Rayon)
                    e.Trait << QPointF(colonne, coude.y());
                e.Trait << bout;
                const double largeurPart = mesures.horizontalAdvance(e.TextePart);
                const double bordPart = colonne + sens * EspaceTexte;
                e.Part = QRectF(aDroite ? bordPart : bordPart - largeurPart, x.Haut, largeurPart, hauteur);
                if (e.LegendeSurSecteur || e.TexteLegende.isEmpty())
                    continue;
                // The legend beyond its share, shortened to the room left before the pane's edge.
                const double bordLegende = bordPart + sens * (largeurPart + ecartLegende);
                const double place = aDroite ? zone.right() - bordLegende : bordLegende - zone.left();
                const QString entiere = e.TexteLegende;
                e.TexteLegende = mesures.elidedText(entiere, Qt::ElideRight, qMax(0.0, std::floor(place)));
                raccourci = raccourci || e.TexteLegende != entiere;
                const double largeur = mesures.horizontalAdvance(e.TexteLegende);
                e.Legende = e.TexteLegende.isEmpty()
                                ? QRectF()
                                : QRectF(aDroite ? bordLegende : bordLegende - largeur, x.Haut, largeur, hauteur);
            }
        }
        if (tient && !raccourci)
            return d;
        if (tient && !premiereQuiTient)
            premiereQuiTient = d;
    }
    return premiereQuiTient ? *premiereQuiTient : d;
}

struct TPanneauGraphique::TPrive
{
    TType Type;
    QGraphicsScene Scene;
    QChart* Graphique = nullptr; // owned by the scene

    QList<double> ValeursSecteurs;
    QStringList LegendesSecteurs;
    QStringList TextesAxe;
    std::array<QList<double>, 2> ValeursBarres;
    std::optional<std::pair<int, int>> Plage;

    explicit TPrive(TType type) : Type(type)
    {
        Graphique = new QChart;
        Scene.addItem(Graphique);
        Graphique->setBackgroundVisible(false); // the page is the background; the bars' shadows lie on it
        Graphique->setPlotAreaBackgroundVisible(false);
        Graphique->setDropShadowEnabled(false);
        Graphique->setBackgroundRoundness(0);
        Graphique->setMargins(QMargins());
        Graphique->layout()->setContentsMargins(0, 0, 0, 0); // the style's layout margins would shrink the chart
        Graphique->setAnimationOptions(QChart::NoAnimation);
        Graphique->legend()->hide();
    }

    /// Sets the chart's geometry and margins and lays it out now: nothing waits for an event loop.
    void Disposer(const QRectF& zone, const QMargins& marges)
    {
        Graphique->setMargins(marges);
        Graphique->setGeometry(zone);
        // The chart, its layout and its presenter post their updates to themselves: deliver those
        // now, and only those (the caller may be in the middle of a window's slot).
        for (int passe = 0; passe < 2; ++passe) {
            if (QGraphicsLayout* disposition = Graphique->layout())
                disposition->activate();
            QCoreApplication::sendPostedEvents(Graphique);
            for (QObject* enfant : Graphique->findChildren<QObject*>())
                QCoreApplication::sendPostedEvents(enfant);
            QCoreApplication::sendPostedEvents(&Scene);
        }
    }
};

TPanneauGraphique::TPanneauGraphique(TType type) : d(std::make_unique<TPrive>(type))
{
    PoliceTitre = PoliceGraphique(9, true);
    PoliceValeurs = PoliceGraphique(8);
    CouleursBarres = {CouleursRapport[0], CouleursRapport[1]};
    CouleursFinBarres = CouleursBarres;
}

TPanneauGraphique::~TPanneauGraphique() = default;

TPanneauGraphique::TType TPanneauGraphique::Type() const
{
    return d->Type;
}

void TPanneauGraphique::AjouterSecteur(double valeur, const QString& legende)
{
    if (!(valeur > 0))
        return;
    d->ValeursSecteurs.append(valeur);
    d->LegendesSecteurs.append(legende);
}

void TPanneauGraphique::AjouterBarre(int serie, double valeur, const QString& texteAxe)
{
    if (serie < 0 || serie > 1)
        throw EErreurIntervalle(QStringLiteral("Série de barres hors limites (%1)").arg(serie));
    QList<double>& valeurs = d->ValeursBarres[std::size_t(serie)];
    valeurs.append(valeur);
    if (valeurs.size() > d->TextesAxe.size())
        d->TextesAxe.append(texteAxe);
}

void TPanneauGraphique::DefinirPlage(int de, int a)
{
    d->Plage = std::make_pair(de, a);
}

QList<double> TPanneauGraphique::ValeursSecteurs() const
{
    return d->ValeursSecteurs;
}

QStringList TPanneauGraphique::LegendesSecteurs() const
{
    return d->LegendesSecteurs;
}

QStringList TPanneauGraphique::TextesAxe() const
{
    return d->TextesAxe;
}

QList<double> TPanneauGraphique::ValeursBarres(int serie) const
{
    return d->ValeursBarres.at(std::size_t(qBound(0, serie, 1)));
}

QColor TPanneauGraphique::CouleurSecteur(int indice) const
{
    if (indice == 0)
        return CouleurSerie;
    const auto trouvee = std::find(PaletteSecteurs.begin(), PaletteSecteurs.end(), CouleurSerie);
    const int depart = trouvee == PaletteSecteurs.end() ? 0 : int(trouvee - PaletteSecteurs.begin());
    return PaletteSecteurs[std::size_t((depart + indice) % int(PaletteSecteurs.size()))];
}

void TPanneauGraphique::Vider()
{
    d->ValeursSecteurs.clear();
    d->LegendesSecteurs.clear();
    d->TextesAxe.clear();
    d->ValeursBarres = {};
    d->Plage.reset();
}

namespace
{
// The chart's series, rebuilt for each drawing from the pane's points.
void RetirerSeries(QChart& graphique)
{
    graphique.removeAllSeries();
    for (QAbstractAxis* axe : graphique.axes()) {
        graphique.removeAxis(axe);
        delete axe;
    }
}
} // namespace

void TPanneauGraphique::Dessiner(QPainter& peintre, const QRect& cible)
{
    QChart& graphique = *d->Graphique;
    RetirerSeries(graphique);
    graphique.legend()->hide();

    // The title's band, then the chart in the rest of the pane.
    const QFontMetrics mesuresTitre(PoliceTitre);
    const int bandeTitre = Titre.isEmpty() ? 0 : mesuresTitre.height() + 4;
    QRect zoneTitre = cible;
    QRect zone = cible;
    if (PositionTitre == TPositionTitre::Haut) {
        zoneTitre.setHeight(bandeTitre);
        zone.setTop(cible.top() + bandeTitre);
    } else {
        zoneTitre.setTop(cible.bottom() + 1 - bandeTitre);
        zone.setBottom(cible.bottom() - bandeTitre);
    }

    peintre.save();
    if (bandeTitre > 0) {
        peintre.setFont(PoliceTitre);
        peintre.setPen(Qt::black);
        peintre.drawText(zoneTitre, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, Titre);
    }
    peintre.translate(zone.topLeft());
    const QRectF local(0, 0, zone.width(), zone.height());
    if (d->Type == Secteurs)
        DessinerSecteurs(peintre, local);
    else
        DessinerBarres(peintre, local);
    peintre.restore();
}

void TPanneauGraphique::DessinerSecteurs(QPainter& peintre, const QRectF& local)
{
    QChart& graphique = *d->Graphique;
    const TDispositionSecteurs disposition =
        DisposerSecteurs(d->ValeursSecteurs, d->LegendesSecteurs, local, TailleSecteurs, PoliceValeurs);
    // The slices join the series all at once, and the series the chart after them: the chart's
    // legend rebuilds its markers on each change of the count. The texts are ours: the chart's own
    // labels are placed each on its own and run into one another on small slices.
    QList<QPieSlice*> nouvelles;
    for (double v : std::as_const(d->ValeursSecteurs)) {
        auto* part = new QPieSlice(QString(), v);
        part->setLabelVisible(false);
        nouvelles.append(part);
    }
    auto* serie = new QPieSeries;
    serie->append(nouvelles);
    graphique.addSeries(serie);
    serie->setPieSize(qMin(1.0, 2 * disposition.Rayon / qMin(local.width(), local.height())));
    d->Disposer(local, QMargins());
    // The chart's theme decorates the slices when it lays them out: the pane's colours go last.
    const QList<QPieSlice*> parts = serie->slices();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        parts[i]->setBrush(CouleurSecteur(int(i)));
        parts[i]->setPen(QPen(CouleurBordure, EpaisseurBordure));
    }
    d->Scene.render(&peintre, local, local);

    peintre.setFont(disposition.Police);
    for (const TEtiquetteSecteur& e : disposition.Etiquettes) {
        peintre.setPen(QPen(Qt::black, 1));
        peintre.drawPolyline(e.Trait);
        const int alignement = Qt::AlignVCenter | Qt::TextSingleLine;
        peintre.drawText(e.Part, alignement | (e.ADroite ? Qt::AlignLeft : Qt::AlignRight), e.TextePart);
        if (!e.Legende.isEmpty())
            peintre.drawText(e.Legende, alignement | Qt::AlignHCenter, e.TexteLegende);
    }
}

void TPanneauGraphique::DessinerBarres(QPainter& peintre, const QRectF& local)
{
    QChart& graphique = *d->Graphique;
    const QFontMetrics mesures(PoliceValeurs);
    // The first axis text at the top: the chart is given the bars from the last one.
    int de = 0;
    int a = int(d->TextesAxe.size()) - 1;
    if (d->Plage) {
        de = qMax(de, d->Plage->first);
        a = qMin(a, d->Plage->second);
    }
    const int nombre = qMax(0, a - de + 1);
    const auto valeur = [&](std::size_t serie, int k) { return d->ValeursBarres[serie].value(k); };
    auto* barres = new QHorizontalStackedBarSeries;
    barres->setBarWidth(EpaisseurBarres);
    std::array<QBarSet*, 2> series{};
    for (std::size_t s = 0; s < 2; ++s)
        series[s] = new QBarSet(TextesLegende[s]);
    // Common zero-based range: from the largest negative stack (or 0) to the largest positive one.
    std::vector<std::pair<double, double>> piles; // negative and positive end of each bar, bottom first
    double minimum = 0;
    double maximum = 0;
    QStringList categories;
    for (int k = a; k >= de; --k) {
        double positifs = 0;
        double negatifs = 0;
        for (std::size_t s = 0; s < 2; ++s) {
            series[s]->append(valeur(s, k));
            (valeur(s, k) > 0 ? positifs : negatifs) += valeur(s, k);
        }
        piles.emplace_back(negatifs, positifs);
        minimum = qMin(minimum, negatifs);
        maximum = qMax(maximum, positifs);
        categories << QString::number(k);
    }
    barres->append(series[0]);
    barres->append(series[1]);
    graphique.addSeries(barres);

    // The axis texts are drawn here, elided to their band: the chart's category labels stay hidden.
    auto* axe = new QBarCategoryAxis;
    axe->append(categories);
    axe->setLabelsVisible(false);
    graphique.addAxis(axe, Qt::AlignLeft);
    barres->attachAxis(axe);
    auto* axeValeurs = new QValueAxis;
    axeValeurs->setLabelFormat(QStringLiteral("%.0f"));
    axeValeurs->setLabelsFont(PoliceValeurs);
    axeValeurs->setLabelsColor(Qt::black);
    axeValeurs->setRange(minimum, maximum > minimum ? maximum : minimum + 1);
    axeValeurs->applyNiceNumbers();
    graphique.addAxis(axeValeurs, Qt::AlignBottom);
    barres->attachAxis(axeValeurs);

    if (PositionLegende) {
        QLegend* legende = graphique.legend();
        legende->setFont(PoliceValeurs);
        legende->setLabelColor(Qt::black);
        legende->setBackgroundVisible(true);
        legende->setBrush(Qt::white);
        legende->setPen(QPen(QColor(128, 128, 128), 1));
        legende->setAlignment(Qt::AlignTop);
        legende->detachFromChart();
        legende->show();
        int largeur = 0;
        for (const QString& texte : TextesLegende)
            largeur = qMax(largeur, mesures.horizontalAdvance(texte));
        const QSizeF taille(largeur + 60, 2 * (mesures.height() + 8) + 12);
        const QPointF coin(qBound(0.0, double(PositionLegende->x()), qMax(0.0, local.width() - taille.width())),
                           qBound(0.0, double(PositionLegende->y()), qMax(0.0, local.height() - taille.height())));
        legende->setGeometry(QRectF(coin, taille));
        legende->update();
    }
    // The bars start after the band of axis texts; the value axis takes what it needs below them.
    d->Disposer(local, QMargins(LargeurTextesAxe, 4, 25, 0));
    // The chart's theme decorates the series when it lays them out: the pane's colours go last.
    for (std::size_t s = 0; s < 2; ++s) {
        series[s]->setBrush(DegradeVertical(CouleursBarres[s], CouleursFinBarres[s]));
        series[s]->setPen(QPen(Qt::black, 1));
    }

    // Each bar's shadow lies on the page under the chart, whose background is transparent.
    const double epaisseur = nombre > 0 ? graphique.plotArea().height() / nombre * EpaisseurBarres : 0;
    for (int c = 0; Ombre && c < nombre; ++c) {
        const auto [negatifs, positifs] = piles[std::size_t(c)];
        const QPointF gauche = graphique.mapToPosition(QPointF(negatifs, c), barres);
        const QPointF droite = graphique.mapToPosition(QPointF(positifs, c), barres);
        if (droite.x() - gauche.x() >= 1)
            peintre.fillRect(QRectF(gauche.x() + DecalageOmbre, gauche.y() - epaisseur / 2 + DecalageOmbre,
                                    droite.x() - gauche.x(), epaisseur),
                             CouleurOmbre);
    }
    d->Scene.render(&peintre, local, local);

    // Axis texts, right-aligned before the bars, each level with its bar.
    peintre.setFont(PoliceValeurs);
    peintre.setPen(Qt::black);
    const double droiteTextes = graphique.plotArea().left() - 6;
    for (int c = 0; c < nombre; ++c) {
        const QPointF centre = graphique.mapToPosition(QPointF(0, c), barres);
        const QString texte = mesures.elidedText(d->TextesAxe[a - c], Qt::ElideRight, int(droiteTextes) - 4);
        peintre.drawText(QRectF(0, centre.y() - mesures.height() / 2.0, droiteTextes, mesures.height()),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, texte);
    }
}

TVueGraphiques::TVueGraphiques() = default;
TVueGraphiques::~TVueGraphiques() = default;

void TVueGraphiques::ViderPanneaux()
{
    FPanneaux.clear();
}

TPanneauGraphique& TVueGraphiques::AjouterPanneau(TPanneauGraphique::TType type)
{
    FPanneaux.push_back(std::make_unique<TPanneauGraphique>(type));
    return *FPanneaux.back();
}

int TVueGraphiques::NombrePanneaux() const
{
    return int(FPanneaux.size());
}

TPanneauGraphique& TVueGraphiques::Panneau(int indice)
{
    if (indice < 0 || indice >= NombrePanneaux())
        throw EErreurIntervalle(QStringLiteral("Indice de graphique hors limites (%1)").arg(indice));
    return *FPanneaux[std::size_t(indice)];
}

void InitialiserGraphiques(TVueGraphiques& vue)
{
    vue.ViderPanneaux();
    for (int i = 0; i < 4; ++i) {
        TPanneauGraphique& secteurs = vue.AjouterPanneau(TPanneauGraphique::Secteurs);
        secteurs.PositionTitre = TPositionTitre::Haut;
        secteurs.PoliceTitre = PoliceGraphique(9, true);
        secteurs.CouleurSerie = CouleursGraphiques[std::size_t(i)];
        secteurs.CouleurBordure = QColor(192, 192, 192);
        secteurs.EpaisseurBordure = 1;
        secteurs.PoliceValeurs = PoliceGraphique(8);
        secteurs.TailleSecteurs = 100;
    }
    TPanneauGraphique& barres = vue.AjouterPanneau(TPanneauGraphique::Barres);
    barres.PoliceTitre = PoliceGraphique(9, true);
    barres.PositionTitre = TPositionTitre::Bas;
    barres.PoliceValeurs = PoliceGraphique(8);
    barres.LargeurTextesAxe = 175;
    barres.PositionLegende = QPoint(0, 0);
    for (std::size_t s = 0; s < 2; ++s) {
        barres.CouleursBarres[s] = CouleursRapport[s];
        barres.CouleursFinBarres[s] = AssombrirCouleur(CouleursRapport[s], 50);
    }
    barres.EpaisseurBarres = 0.5;
    barres.Ombre = true;
}

void DessinerGraphique(TCanevasPdf& pdf, TVueGraphiques& vue, int panneau, const QRect& cible)
{
    vue.Panneau(panneau).Dessiner(pdf.Peintre(), cible);
}
