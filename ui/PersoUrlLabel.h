#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QUrl>

#include <functional>

/// The address that a link label opens for its `Url`: an http, https or mailto address, checked with
/// QUrl; a text starting with "www." gets "http://", an e-mail address alone gets "mailto:". Anything
/// else (a local file, a program, another scheme, an address without host) gives an invalid QUrl.
QUrl AdresseUrlLabel(const QString& url);

/// A label that opens a web or mail address when clicked, underlined in `HotTrackColor` while the mouse
/// is over it. It sizes itself to its text and shows the hand cursor. The desktop's accessibility sees
/// it as a link whose press action is the click. Given the focus (a focus policy set by its owner), it
/// shows the focus rectangle and Enter or Space clicks it.
class TPersoUrlLabel : public QLabel
{
    Q_OBJECT

public:
    using TEvenement = std::function<void(TPersoUrlLabel*)>;

    explicit TPersoUrlLabel(QWidget* parent = nullptr);
    explicit TPersoUrlLabel(const QString& texte, QWidget* parent = nullptr);

    QColor HotTrackColor() const { return FHotTrackColor; }
    void setHotTrackColor(const QColor& couleur) { FHotTrackColor = couleur; }
    QString Url() const { return FUrl; }
    void setUrl(const QString& url) { FUrl = url; }
    /// The caption; the label takes the size of its text.
    void setText(const QString& texte);

    /// The click: OnClick, then the address is opened (when Url gives one).
    void Click();

    TEvenement OnClick;
    TEvenement OnMouseEnter;
    TEvenement OnMouseLeave;

protected:
    void changeEvent(QEvent* evenement) override;
    void enterEvent(QEnterEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    QColor FHotTrackColor;
    QColor FFontColor; // the font's colour and style while the mouse is over the label
    QFont FFontStyle;
    bool FSurvol = false;
    bool FEnfonce = false;
    QString FUrl;
};
