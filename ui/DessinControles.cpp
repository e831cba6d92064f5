/*
 * Draws the controls' lines, frames, bevels and dotted focus marks pixel by pixel with
 * antialiasing off. It also makes a glyph's background transparent, reads and sets control colours
 * through the chain of parent palettes, registers the dialog font and strips accelerator marks
 * from captions. Each function that paints directly saves the painter and restores it before
 * returning, so callers keep their pen, brush and modes. Frame3D and BiseauBouton paint only
 * through LigneGdi and shrink the rectangle they are given, so successive calls nest frames from
 * the outside in.
 */
#include "DessinControles.h"

#include "CouleursSysteme.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QWidget>

void LigneGdi(QPainter& canvas, int x1, int y1, int x2, int y2, const QColor& couleur)
{
    // A zero-length line would draw nothing under the excluded-end rule, so it returns before
    // touching the painter.
    if (x1 == x2 && y1 == y2)
        return;
    // The end point is left out: step back one pixel towards the start.
    const int finX = x2 == x1 ? x2 : (x2 > x1 ? x2 - 1 : x2 + 1);
    // Diagonals step back on both axes: (0,0)→(5,3) is drawn to (4,2).
    const int finY = y2 == y1 ? y2 : (y2 > y1 ? y2 - 1 : y2 + 1);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(couleur, 1));
    canvas.drawLine(x1, y1, finX, finY);
    canvas.restore();
}

void CadreGdi(QPainter& canvas, const QRect& rectangle, const QColor& trait, const QColor& fond)
{
    if (rectangle.isEmpty())
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    if (fond.isValid())
        canvas.fillRect(rectangle, fond);
    canvas.setPen(QPen(trait, 1));
    canvas.setBrush(Qt::NoBrush);
    // A one-pixel pen drawing a QRect covers width + 1 columns, so the rectangle is shrunk by one
    // to keep the outline inside it.
    canvas.drawRect(rectangle.adjusted(0, 0, -1, -1));
    canvas.restore();
}

void CadreArrondiGdi(QPainter& canvas, const QRect& rectangle, int largeurCoin, int hauteurCoin, const QColor& trait,
                     int epaisseur, const QColor& fond)
{
    if (rectangle.isEmpty())
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(trait, epaisseur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    canvas.setBrush(fond.isValid() ? QBrush(fond) : QBrush(Qt::NoBrush));
    // A wide pen is centred on the outline, as the desktop draws it.
    const QRectF contour = QRectF(rectangle).adjusted(0, 0, -1, -1);
    // The corner's width and height are the ellipse's diameters, while Qt takes radii, so both are
    // halved: a 6 × 6 corner gives radii of 3.
    canvas.drawRoundedRect(contour, largeurCoin / 2.0, hauteurCoin / 2.0);
    canvas.restore();
}

void Frame3D(QPainter& canvas, QRect& rectangle, const QColor& haut, const QColor& bas, int largeur)
{
    // Stops early once the rectangle is empty, so a frame wider than half the rectangle draws no
    // rings past its centre.
    for (int i = 0; i < largeur && !rectangle.isEmpty(); ++i) {
        const int g = rectangle.left();
        const int h = rectangle.top();
        const int d = rectangle.left() + rectangle.width() - 1;
        const int b = rectangle.top() + rectangle.height() - 1;
        LigneGdi(canvas, g, b, g, h, haut);
        LigneGdi(canvas, g, h, d, h, haut);
        LigneGdi(canvas, d, h, d, b, bas);
        // The end x is g − 1 because LigneGdi leaves out the end pixel, so the bottom edge still
        // reaches column g.
        LigneGdi(canvas, d, b, g - 1, b, bas);
        rectangle.adjust(1, 1, -1, -1);
    }
}

void BiseauBouton(QPainter& canvas, QRect& rectangle, bool enfonce)
{
    // The two rings shrink the rectangle by 2 on each side, leaving only the face. When pressed,
    // the shadow goes outside and the dark shadow inside, on the top-left.
    if (enfonce) {
        Frame3D(canvas, rectangle, clBtnShadow, clBtnHighlight, 1);
        Frame3D(canvas, rectangle, cl3DDkShadow, clBtnFace, 1);
    } else {
        Frame3D(canvas, rectangle, clBtnHighlight, cl3DDkShadow, 1);
        Frame3D(canvas, rectangle, clBtnFace, clBtnShadow, 1);
    }
}

void RectangleFocus(QPainter& canvas, const QRect& rectangle)
{
    if (rectangle.isEmpty())
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    canvas.setPen(Qt::NoPen);
    const int g = rectangle.left();
    const int h = rectangle.top();
    const int d = rectangle.left() + rectangle.width() - 1;
    const int b = rectangle.top() + rectangle.height() - 1;
    // One pixel in two along the outline, counted from the top-left corner.
    auto point = [&](int x, int y) {
        // Parity of the distance from the corner: on a 4 × 3 rectangle at (0,0), the top row
        // inverts x = 0 and 2, and the bottom row (y = 2) also inverts x = 0 and 2.
        if ((x - g + y - h) % 2 == 0)
            canvas.fillRect(x, y, 1, 1, Qt::white);
    };
    for (int x = g; x <= d; ++x) {
        point(x, h);
        // XOR applied twice restores the pixel, so a one-row or one-column rectangle must not
        // visit the same pixels as both edges.
        if (b != h)
            point(x, b);
    }
    for (int y = h + 1; y < b; ++y) {
        point(g, y);
        if (d != g)
            point(d, y);
    }
    canvas.restore();
}

QImage GlyphTransparent(const QImage& glyphe)
{
    if (glyphe.isNull())
        return QImage();
    QImage resultat = glyphe.convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel is taken as the background. Every pixel of that exact colour becomes
    // fully transparent, including any inside the glyph.
    const QRgb fond = resultat.pixel(0, resultat.height() - 1);
    for (int y = 0; y < resultat.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(resultat.scanLine(y));
        for (int x = 0; x < resultat.width(); ++x)
            if (ligne[x] == fond)
                ligne[x] = qRgba(0, 0, 0, 0);
    }
    return resultat;
}

QColor CouleurHeritee(const QWidget* controle, QPalette::ColorRole role, const QColor& defaut)
{
    // A palette passed down from a parent is not marked as set on the child: the parent that set it is.
    for (const QWidget* w = controle; w; w = w->parentWidget())
        if (w->palette().isBrushSet(QPalette::Active, role))
            return w->palette().color(QPalette::Active, role);
    return defaut;
}

QColor CouleurControle(const QWidget* controle)
{
    return CouleurHeritee(controle, QPalette::Window, clBtnFace);
}

QColor CouleurPoliceControle(const QWidget* controle)
{
    return CouleurHeritee(controle, QPalette::WindowText, clWindowText);
}

void DefinirCouleurControle(QWidget* controle, const QColor& couleur)
{
    QPalette palette = controle->palette();
    palette.setColor(QPalette::Window, couleur);
    controle->setPalette(palette);
    controle->update();
}

void DefinirCouleurPoliceControle(QWidget* controle, const QColor& couleur)
{
    QPalette palette = controle->palette();
    palette.setColor(QPalette::WindowText, couleur);
    palette.setColor(QPalette::ButtonText, couleur);
    palette.setColor(QPalette::Text, couleur);
    controle->setPalette(palette);
    controle->update();
}

bool ChargerPolicesControles()
{
    // The static is initialised on the first call only, so the lookup and registration run once
    // and later calls return the cached result even if the font appears afterwards.
    static const bool chargee = []() {
        if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
            return true;
        // The regular face only: the bold beside it is another, wider design, hardly bold, which sets bold
        // words apart from their sentence; the regular face made bold keeps the family's look.
        const QString fichier = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
        return QFile::exists(fichier) && QFontDatabase::addApplicationFont(fichier) >= 0;
    }();
    return chargee;
}

QFont PoliceControles()
{
    // Called first so that the family is registered before the QFont resolves it.
    ChargerPolicesControles();
    return QFont(QStringLiteral("Tahoma"), 8);
}

QString TexteSansAccelerateur(const QString& texte)
{
    // "&" marks the next character ("&&" is the "&" itself); a "&" at the end marks nothing.
    QString resultat;
    resultat.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        // The "&" is skipped and the next character is copied as is: "&&a" gives "&a", and "ab&"
        // stops at the trailing "&" and gives "ab".
        if (texte[i] == QLatin1Char('&') && ++i >= texte.size())
            break;
        resultat += texte[i];
    }
    return resultat;
}
