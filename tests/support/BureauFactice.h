#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

/// Records the local files (or the addresses of another scheme, "https" for the browser) that the program
/// hands to the desktop, instead of opening them, for the scope of a test.
class TBureauFactice : public QObject
{
    Q_OBJECT

public:
    explicit TBureauFactice(const QString& schema = QStringLiteral("file")) : FSchema(schema)
    {
        QDesktopServices::setUrlHandler(FSchema, this, "Ouvrir");
    }
    ~TBureauFactice() override { QDesktopServices::unsetUrlHandler(FSchema); }
    TBureauFactice(const TBureauFactice&) = delete;
    TBureauFactice& operator=(const TBureauFactice&) = delete;

    QList<QUrl> Adresses;

public slots:
    void Ouvrir(const QUrl& adresse) { Adresses.append(adresse); }

private:
    QString FSchema;
};
