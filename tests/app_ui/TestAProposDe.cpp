/*
 * Tests of the about box: its fixed layout, the RTF description from the resources as the memo
 * renders it, the site and mail links opened through a recording URL handler, Escape closing the
 * box from each control, and a saved preview checked for the title strip's colours. The fixture
 * sets the application's display name to "Vornelle" before each test, since the title label shows
 * that name, and restores it afterwards. Each test then expects Reponses to have recorded nothing
 * in Inattendus.
 */
#include "AProposDe.h"

#include "../ui/AideControles.h"
#include "Fiches.h"
#include "Fond.h"
#include "MemoRTF.h"
#include "Messages.h"
#include "PersoUrlLabel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace
{
/// Records the web and mail addresses the program hands to the desktop, instead of opening them.
class TNavigateurFactice : public QObject
{
    Q_OBJECT

public:
    // QDesktopServices looks up the slot by its name, so Ouvrir must stay a slot with this exact
    // name and a QUrl argument, or openUrl would not reach it.
    TNavigateurFactice()
    {
        for (const char* schema : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(schema), this, "Ouvrir");
    }
    // Unsetting all three schemes keeps later URLs from reaching a destroyed object, which is why
    // Liens builds one navigator per case.
    ~TNavigateurFactice() override
    {
        for (const char* schema : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(schema));
    }
    // Each URL that reached the handler, in click order.
    QList<QUrl> Adresses;

public slots:
    void Ouvrir(const QUrl& adresse) { Adresses.append(adresse); }
};

class AProposDe : public ::testing::Test
{
protected:
    TReponsesDialogues Reponses;
    QString AncienNom;

    void SetUp() override
    {
        AncienNom = QGuiApplication::applicationDisplayName();
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Vornelle"));
    }
    void TearDown() override
    {
        QGuiApplication::setApplicationDisplayName(AncienNom);
        EXPECT_TRUE(Reponses.Inattendus().isEmpty());
    }
};

TEST_F(AProposDe, Fenetre)
{
    TFicheAProposDe fiche;
    EXPECT_EQ(fiche.windowTitle(), QStringLiteral("A propos de..."));
    // Equal minimum and maximum sizes mean the box cannot be resized.
    EXPECT_EQ(fiche.size(), QSize(328, 262));
    EXPECT_EQ(fiche.minimumSize(), fiche.maximumSize());
    EXPECT_EQ(fiche.FondTitre->height(), 44);
    EXPECT_EQ(fiche.BarreLiens->height(), 22);
    EXPECT_EQ(fiche.Logo->objectName(), QStringLiteral("Logo"));
    EXPECT_EQ(fiche.Logo->size(), QSize(32, 32));
    ASSERT_FALSE(fiche.Logo->pixmap().isNull());
    EXPECT_LE(fiche.Logo->pixmap().width(), 32);
    EXPECT_LE(fiche.Logo->pixmap().height(), 32);
    EXPECT_EQ(fiche.TitreLogiciel->text(), QStringLiteral("Vornelle"));
    EXPECT_EQ(fiche.TitreLogiciel->alignment(), Qt::AlignCenter);
    EXPECT_NE(fiche.TitreLogiciel->graphicsEffect(), nullptr) << "the title's shadow";
    EXPECT_EQ(fiche.RTF->objectName(), QStringLiteral("RTF"));
    EXPECT_TRUE(fiche.RTF->isReadOnly());
    EXPECT_EQ(fiche.SiteWeb->toolTip(), QStringLiteral("Aller sur le site Web"));
    EXPECT_EQ(fiche.Email->toolTip(), QStringLiteral("Envoyer un email"));
    // The description fills the middle, between the title strip and the links' bar.
    const QRect texte(fiche.RTF->mapTo(&fiche, QPoint(0, 0)), fiche.RTF->size());
    // The description's rectangle is mapped into the window's coordinates so it can be compared
    // with the geometry of the title strip and the links' bar.
    EXPECT_GE(texte.top(), fiche.FondTitre->geometry().bottom());
    EXPECT_LE(texte.bottom(), fiche.BarreLiens->geometry().top());
    EXPECT_GT(texte.height(), 150);
}

// The description: rich text of the resources, the product's name in bold at its start, two paragraphs.
TEST_F(AProposDe, Description)
{
    const QString description = DescriptionProduit();
    EXPECT_TRUE(description.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(description.contains(QStringLiteral("{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}")));
    // The name is a bold RTF group, and an index above 0 puts it after the RTF header.
    const qsizetype nom = description.indexOf(QStringLiteral("{\\b Vornelle}"));
    EXPECT_GT(nom, 0);
    // Two paragraphs, the first one starting with the name.
    EXPECT_EQ(description.count(QStringLiteral("\\par\r\n")), 2);
    // The first \par coming after the name shows that the name lies in the first paragraph.
    EXPECT_GT(description.indexOf(QStringLiteral("\\par\r\n")), nom);
    // The accent is written as an RTF hex escape, and the memo must decode it into the "salariés"
    // that the first block's text is checked for.
    EXPECT_TRUE(description.contains(QStringLiteral("salari\\'e9s")));

    // As the memo shows it: the two paragraphs in Arial, only the name in bold, the accents decoded.
    TFicheAProposDe fiche;
    EXPECT_EQ(fiche.RTF->RichText(), description);
    const QTextDocument* document = fiche.RTF->document();
    ASSERT_EQ(document->blockCount(), 2);
    const QString premier = document->firstBlock().text();
    EXPECT_TRUE(premier.startsWith(QStringLiteral("Vornelle tient les notes de frais des salariés")))
        << premier.toStdString();
    EXPECT_TRUE(document->lastBlock().text().startsWith(QStringLiteral("Les fichiers de paramétrage")));
    // A cursor's charFormat is the format of the character before its position. Position 1 reads
    // 'V' and position 8 reads the final 'e' of "Vornelle", both bold. Position 10 reads the 't'
    // of "tient", after the space, which is not bold.
    for (const auto& [position, gras] : {std::pair{1, true}, std::pair{8, true}, std::pair{10, false}}) {
        // QTextCursor takes a non-const document, and the cursor here only reads it.
        QTextCursor curseur(const_cast<QTextDocument*>(document));
        curseur.setPosition(position);
        EXPECT_EQ(curseur.charFormat().font().bold(), gras) << position;
        EXPECT_EQ(curseur.charFormat().font().family(), QStringLiteral("Arial")) << position;
    }
    EXPECT_TRUE(fiche.RTF->isReadOnly());
}

// Each link shows its address after its caption and opens it; a link without an address is not shown.
TEST_F(AProposDe, Liens)
{
    const struct
    {
        const char* Nom;
        QString Site;
        QString Email;
    } cas[] = {
        {"les deux", QStringLiteral("https://www.orvask.fr"), QStringLiteral("support@orvask.fr")},
        // Addresses too long for the bar: the mail link follows the site's, never over it.
        {"adresses longues", QStringLiteral("https://www.orvask.example/produits/vornelle"),
         QStringLiteral("service.technique@orvask.example")},
        {"sans site", QString(), QStringLiteral("support@orvask.example")},
        {"sans adresse", QStringLiteral("https://www.orvask.example"), QString()},
    };
    // A fresh navigator and window for each case, so URLs and label geometry never carry over from
    // the previous case.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TNavigateurFactice navigateur;
        TFicheAProposDe fiche;
        fiche.DefinirLiens(c.Site, c.Email);
        // Showing the window makes isVisible report whether each link was hidden for an empty
        // address.
        ActiverFenetre(&fiche);
        EXPECT_EQ(fiche.SiteWeb->isVisible(), !c.Site.isEmpty());
        EXPECT_EQ(fiche.Email->isVisible(), !c.Email.isEmpty());
        QList<QUrl> attendues;
        if (!c.Site.isEmpty()) {
            EXPECT_EQ(fiche.SiteWeb->text(), QStringLiteral("Site Web : ") + c.Site);
            Cliquer(fiche.SiteWeb);
            attendues << QUrl(c.Site);
        }
        if (!c.Email.isEmpty()) {
            EXPECT_EQ(fiche.Email->text(), QStringLiteral("Email : ") + c.Email);
            Cliquer(fiche.Email);
            attendues << QUrl(QStringLiteral("mailto:") + c.Email);
            EXPECT_FALSE(fiche.Email->geometry().intersects(fiche.SiteWeb->geometry()));
            // A long site address pushes the mail link rightwards, so only its non-overlap is
            // checked then. With a short one, the link must fit inside the bar and end 7 pixels
            // before the bar's right edge.
            if (c.Site.size() < 30) {
                EXPECT_TRUE(fiche.BarreLiens->rect().contains(fiche.Email->geometry()));
                EXPECT_EQ(fiche.Email->geometry().right(), fiche.BarreLiens->width() - 7);
            }
        }
        EXPECT_EQ(navigateur.Adresses, attendues);
    }
}

// Escape closes the box with the cancel result from any of its controls; help context 1001.
TEST_F(AProposDe, EchapDepuisChaqueControle)
{
    const struct
    {
        const char* Nom;
        std::function<QWidget*(TFicheAProposDe&)> Controle;
    } controles[] = {
        {"description", [](TFicheAProposDe& f) -> QWidget* { return f.RTF; }},
        {"lien", [](TFicheAProposDe& f) -> QWidget* { return f.SiteWeb; }},
        {"fenêtre", [](TFicheAProposDe& f) -> QWidget* { return &f; }},
    };
    for (const auto& c : controles) {
        SCOPED_TRACE(c.Nom);
        int contexte = -1;
        int resultat = -1;
        // AfficherAProposDe blocks in the box's modal loop, so the checks are queued to run once
        // that loop processes events.
        QTimer::singleShot(0, [&] {
            auto* fiche = qobject_cast<TFicheAProposDe*>(QApplication::activeModalWidget());
            ASSERT_NE(fiche, nullptr);
            contexte = LireContexteAide(fiche);
            QWidget* controle = c.Controle(*fiche);
            // Other keys go to the control, and leave the box open.
            Taper(controle, Qt::Key_A);
            // Shift+Escape must leave the box open; only a plain Escape closes it.
            Taper(controle, Qt::Key_Escape, Qt::ShiftModifier);
            EXPECT_TRUE(fiche->isVisible());
            Taper(controle, Qt::Key_Escape);
            // The result is read before the fallback done(0), so it holds what Escape set, which
            // must be 2.
            resultat = fiche->result();
            if (fiche->isVisible())
                fiche->done(0); // never hang the run
        });
        // Returns only once the queued lambda has closed the box.
        AfficherAProposDe();
        EXPECT_EQ(contexte, 1001);
        EXPECT_EQ(resultat, 2);
    }
}

TEST_F(AProposDe, Apercu)
{
    TFicheAProposDe fiche;
    fiche.DefinirLiens(QStringLiteral("https://www.orvask.fr"), QStringLiteral("support@orvask.fr"));
    ActiverFenetre(&fiche);
    // Saves the rendered box under "AProposDe", then grabs it again for the colour checks.
    EnregistrerApercu(&fiche, QStringLiteral("AProposDe"));
    const QImage image = Image(&fiche);
    // The title panel's gradient runs from light to darker blue.
    EXPECT_TRUE(ContientCouleur(image, QRect(45, 5, 10, 34), QColor(204, 228, 242), 8));
    EXPECT_TRUE(ContientCouleur(image, QRect(310, 5, 12, 34), QColor(126, 175, 235), 12));
}
} // namespace

#include "TestAProposDe.moc"
