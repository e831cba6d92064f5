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
    const QFontMetrics mesures(PoliceValeurs);
    double total = 0;
    for (double v : std::as_const(d->ValeursSecteurs))
        total += v;
    // The slices join the series all at once, and the series the chart after them: the chart's
    // legend rebuilds its markers on each change of the count.
    QList<QPieSlice*> nouvelles;
    for (double v : std::as_const(d->ValeursSecteurs)) {
        auto* part = new QPieSlice(QString::asprintf("%.0f %%", v / total * 100.0), v);
        part->setLabelFont(PoliceValeurs);
        part->setLabelPosition(QPieSlice::LabelOutside);
        part->setLabelVisible(true);
        nouvelles.append(part);
    }
    auto* serie = new QPieSeries;
    serie->append(nouvelles);
    graphique.addSeries(serie);
    // The pie keeps its outside labels inside the pane.
    const double cote = qMin(local.width(), local.height());
    const double rayon =
        qMax(1.0, qMin(TailleSecteurs / 2.0, cote / 2 - BrasEtiquette - mesures.height() - MargeEtiquette));
    serie->setPieSize(qMin(1.0, 2 * rayon / cote));
    for (QPieSlice* part : serie->slices())
        part->setLabelArmLengthFactor(BrasEtiquette / rayon);
    d->Disposer(local, QMargins());
    // The chart's theme decorates the slices when it lays them out: the pane's colours go last.
    const QList<QPieSlice*> parts = serie->slices();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        parts[i]->setBrush(CouleurSecteur(int(i)));
        parts[i]->setPen(QPen(CouleurBordure, EpaisseurBordure));
        parts[i]->setLabelColor(Qt::black);
    }
    d->Scene.render(&peintre, local, local);

    // Each legend text on its slice, centred halfway out along the slice's middle (the chart's own
    // inside labels are cut at the pie's square); the pie turns clockwise from the top.
    peintre.setFont(PoliceValeurs);
    peintre.setPen(Qt::black);
    const QPointF centre = graphique.plotArea().center();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const double angle = qDegreesToRadians(parts[i]->startAngle() + parts[i]->angleSpan() / 2);
        const QPointF point = centre + QPointF(std::sin(angle), -std::cos(angle)) * (rayon * 0.55);
        const QString& texte = d->LegendesSecteurs[i];
        const double largeur = mesures.horizontalAdvance(texte);
        peintre.drawText(
            QRectF(point.x() - largeur / 2 - 1, point.y() - mesures.height() / 2.0, largeur + 2, mesures.height()),
            Qt::AlignCenter | Qt::TextSingleLine, texte);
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
