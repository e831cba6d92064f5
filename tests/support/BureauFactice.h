#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

/// Records the local files that the program hands to the desktop, instead of opening them, for the
/// scope of a test.
class TBureauFactice : public QObject
{
    Q_OBJECT

public:
    TBureauFactice() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Ouvrir"); }
    ~TBureauFactice() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    TBureauFactice(const TBureauFactice&) = delete;
    TBureauFactice& operator=(const TBureauFactice&) = delete;

    QList<QUrl> Adresses;

public slots:
    void Ouvrir(const QUrl& adresse) { Adresses.append(adresse); }
};
