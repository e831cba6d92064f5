#pragma once

// Pictures of controls for the eye: tests render windows and controls offscreen and write them as
// PNG files under the build folder (tests/images), to be opened and compared with what they must
// look like.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QWidget>

/// Makes "Tahoma", the controls' font, available from the desktop's free copy (fonts-wine) when
/// the font configuration does not list it.
inline void ChargerPolicesControles()
{
    static const bool chargees = [] {
        if (!QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
            for (const char* nom : {"tahoma.ttf", "tahomabd.ttf"}) {
                const QString chemin = QStringLiteral("/usr/share/wine/fonts/") + QLatin1String(nom);
                if (QFile::exists(chemin))
                    QFontDatabase::addApplicationFont(chemin);
            }
        }
        return true;
    }();
    Q_UNUSED(chargees);
}

/// A plain window of the button-face colour in "Tahoma" 8 points, on which controls are placed.
inline QWidget* CreerFondImage(QSize taille)
{
    ChargerPolicesControles();
    auto* fond = new QWidget;
    fond->setFont(QFont(QStringLiteral("Tahoma"), 8));
    QPalette palette = fond->palette();
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    palette.setColor(QPalette::WindowText, Qt::black);
    fond->setPalette(palette);
    fond->setAutoFillBackground(true);
    fond->resize(taille);
    return fond;
}

/// Renders the widget (shown offscreen first) and writes it to tests/images/<nom>.png under the
/// build folder. Returns the picture; a null image when it could not be written.
inline QImage EnregistrerImageControle(QWidget* controle, const QString& nom)
{
    controle->show();
    QApplication::processEvents();
    const QImage image = controle->grab().toImage();
    QDir dossier(QCoreApplication::applicationDirPath());
    dossier.mkpath(QStringLiteral("images"));
    return image.save(dossier.filePath(QStringLiteral("images/") + nom + QStringLiteral(".png"))) ? image : QImage();
}
