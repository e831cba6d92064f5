/*
 * Tests TPersoUrlLabel, in three parts. First, AdresseUrlLabel's rule for turning typed text into
 * an http, https or mailto address, or rejecting it. Second, the click path, which runs OnClick
 * before handing the address to the desktop. Third, the hover colour and underline, the enter and
 * leave handlers, and the accessible link with its press action. TBureau registers as the
 * QDesktopServices handler for each scheme under test, so whatever the label opens is recorded in
 * Ouverts instead of being launched.
 */
#include "CouleursSysteme.h"
#include "PersoUrlLabel.h"
#include "Support.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

// gtest uses this overload when an EXPECT on QStrings fails, printing the text in quotes instead
// of raw bytes.
void PrintTo(const QString& texte, std::ostream* sortie)
{
    *sortie << '"' << texte.toStdString() << '"';
}

namespace
{
// Stands for the desktop: records every address handed to it, whatever its scheme, so that a test
// never starts a real program.
class TBureau : public QObject
{
    Q_OBJECT

public:
    // Schemes the label must reject are registered too, so a wrongly opened file or javascript
    // address is recorded rather than missed. The slot is named by string, so Ouvrir must stay a
    // slot taking a QUrl.
    TBureau()
    {
        for (const char* schema : Schemas)
            QDesktopServices::setUrlHandler(QString::fromLatin1(schema), this, "Ouvrir");
    }
    // Unregistering keeps later tests from sending addresses to a destroyed object.
    ~TBureau() override
    {
        for (const char* schema : Schemas)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(schema));
    }

    QStringList Ouverts;

public slots:
    void Ouvrir(const QUrl& adresse) { Ouverts << adresse.toString(); }

private:
    static constexpr const char* Schemas[] = {"http", "https", "mailto", "file", "ftp", "javascript", "smb"};
};

void Souris(QWidget* w, QEvent::Type type, QPoint position)
{
    // On release no button is still held, so the buttons state is NoButton while the event's
    // button stays LeftButton.
    QMouseEvent evenement(type, QPointF(position), w->mapToGlobal(QPointF(position)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &evenement);
}
} // namespace

TEST(PersoUrlLabel, AdressesOuvertes)
{
    const QList<std::pair<const char*, const char*>> cas = {
        {"http://www.orvask.fr", "http://www.orvask.fr"},
        {"HTTPS://www.orvask.fr/aide?page=2", "https://www.orvask.fr/aide?page=2"},
        {"  www.orvask.fr  ", "http://www.orvask.fr"},
        {"WWW.orvask.fr/contact", "http://www.orvask.fr/contact"},
        {"support@orvask.fr", "mailto:support@orvask.fr"},
        {"mailto:support@orvask.fr", "mailto:support@orvask.fr"},
        {"mailto:support@orvask.fr?subject=Vornelle", "mailto:support@orvask.fr?subject=Vornelle"},
        {"http://maps.example.fr/maps?saddr=Toulouse centre&daddr=Albi",
         "http://maps.example.fr/maps?saddr=Toulouse centre&daddr=Albi"},
        // Never a file, a program or another scheme.
        {"", ""},
        {"file:///etc/passwd", ""},
        {"/usr/bin/xterm", ""},
        {"../../bin/sh", ""},
        {"C:\\Windows\\calc.exe", ""},
        {"\\\\serveur\\partage\\outil.exe", ""},
        {"javascript:alert(1)", ""},
        {"ftp://ftp.orvask.fr", ""},
        {"smb://serveur/partage", ""},
        {"orvask.fr", ""},
        {"http://", ""},
        {"mailto:", ""},
        {"mailto:pas une adresse", ""},
        {"a@b@c", ""},
        {"x@/etc/passwd", ""},
    };
    for (const auto& [url, attendu] : cas) {
        const QUrl adresse = AdresseUrlLabel(QString::fromUtf8(url));
        // An invalid address maps to an empty string, so one column of the table covers both
        // outcomes.
        EXPECT_EQ(adresse.isValid() ? adresse.toString() : QString(), QString::fromUtf8(attendu)) << url;
    }
}

TEST(PersoUrlLabel, ClicOuvreLAdresseApresOnClick)
{
    TBureau bureau;
    TPersoUrlLabel label(QStringLiteral("Site Web : www.orvask.fr"));
    label.setUrl(QStringLiteral("www.orvask.fr"));
    QStringList journal;
    // Each entry records what had been opened when OnClick ran; an empty list after the colon
    // proves the handler ran first.
    label.OnClick = [&](TPersoUrlLabel*) { journal << QStringLiteral("OnClick:") + bureau.Ouverts.join(u','); };
    label.show();
    const QPoint dedans = label.rect().center();
    Souris(&label, QEvent::MouseButtonPress, dedans);
    Souris(&label, QEvent::MouseButtonRelease, dedans);
    EXPECT_EQ(journal, QStringList{QStringLiteral("OnClick:")}); // the handler ran before the opening
    EXPECT_EQ(bureau.Ouverts, QStringList{QStringLiteral("http://www.orvask.fr")});
    // Released outside the label: no click.
    Souris(&label, QEvent::MouseButtonPress, dedans);
    // A press inside followed by a release outside the rectangle must not open anything.
    Souris(&label, QEvent::MouseButtonRelease, QPoint(-5, -5));
    EXPECT_EQ(bureau.Ouverts.size(), 1);

    // An address that is no web or mail address: OnClick still runs, nothing is opened.
    struct Cas
    {
        const char* Url;
        QStringList Ouvert;
    };
    const QList<Cas> cas = {
        {"support@orvask.fr", {QStringLiteral("mailto:support@orvask.fr")}},
        {"/usr/bin/xterm", {}},
        {"file:///home", {}},
        {"", {}},
    };
    for (const Cas& c : cas) {
        bureau.Ouverts.clear();
        journal.clear();
        label.setUrl(QString::fromUtf8(c.Url));
        // Click() is called directly, bypassing the mouse, to test the open rule on its own.
        label.Click();
        EXPECT_EQ(journal.size(), 1) << c.Url;
        EXPECT_EQ(bureau.Ouverts, c.Ouvert) << c.Url;
    }
}

TEST(PersoUrlLabel, SurvolSoulignEnCouleur)
{
    TPersoUrlLabel label(QStringLiteral("Email : support@orvask.fr"));
    QPalette palette = label.palette();
    // A non-default colour, so that the restore after Leave is checked against a known value.
    palette.setColor(label.foregroundRole(), QColor(0, 0, 128));
    label.setPalette(palette);
    QFont police(QStringLiteral("Tahoma"), 8);
    police.setBold(true);
    label.setFont(police);
    int entrees = 0;
    int sorties = 0;
    label.OnMouseEnter = [&](TPersoUrlLabel*) { ++entrees; };
    label.OnMouseLeave = [&](TPersoUrlLabel*) { ++sorties; };
    label.show();
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(label.size(), label.sizeHint()); // sized to its text

    QEnterEvent entree(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &entree);
    EXPECT_EQ(entrees, 1);
    EXPECT_EQ(label.palette().color(label.foregroundRole()), clHighlight);
    EXPECT_TRUE(label.font().underline());
    EXPECT_TRUE(label.font().bold());
    label.grab().save(CheminApercu(QStringLiteral("PersoUrlLabel-survol.png")));

    QEvent sortie(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &sortie);
    EXPECT_EQ(sorties, 1);
    EXPECT_EQ(label.palette().color(label.foregroundRole()), QColor(0, 0, 128));
    EXPECT_FALSE(label.font().underline());
    EXPECT_TRUE(label.font().bold());
    label.grab().save(CheminApercu(QStringLiteral("PersoUrlLabel.png")));

    // The custom colour replaces clHighlight on the next enter.
    label.setHotTrackColor(QColor(255, 102, 0));
    QCoreApplication::sendEvent(&label, &entree);
    EXPECT_EQ(label.palette().color(label.foregroundRole()), QColor(255, 102, 0));
}

TEST(PersoUrlLabel, AccessibleCommeUnLien)
{
    TBureau bureau;
    TPersoUrlLabel label(QStringLiteral("Google Maps"));
    label.setUrl(QStringLiteral("https://maps.example.fr/?q=Albi"));
    label.show();
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->role(), QAccessible::Link);
    EXPECT_EQ(interface->text(QAccessible::Name), QStringLiteral("Google Maps"));
    ASSERT_NE(interface->actionInterface(), nullptr);
    EXPECT_EQ(interface->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    interface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Events are processed before checking, so an opening delivered through the event loop is
    // counted as well.
    QCoreApplication::processEvents();
    EXPECT_EQ(bureau.Ouverts, QStringList{QStringLiteral("https://maps.example.fr/?q=Albi")});
}

#include "TestPersoUrlLabel.moc"
