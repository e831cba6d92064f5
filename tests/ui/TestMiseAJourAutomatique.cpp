/*
 * Tests the automatic update window, its proxy options dialog and the start-up version check, all
 * driven through one fixture. The fixture supplies an update environment with keys, a publication
 * and a local HTTP server, plus a temporary download folder, a scripted dialog responder, and
 * recorders that take the place of the desktop and the browser. Modal windows are reached through
 * QuandFenetre, which is scheduled before the blocking call and hands the live window to the
 * test's action. That action must close the window, or the call never returns. After each call the
 * tests read the in-out values in FValeurs back, and TearDown requires every scripted reply to
 * have been used.
 */
#include "AideControles.h"
#include "BureauFactice.h"
#include "DefGlobal.h"
#include "Fiches.h"
#include "Fichiers.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "GlobalWeb.h"
#include "MemoRTF.h"
#include "Messages.h"
#include "MiseAJourAutomatique.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "PublicationMiseAJour.h"
#include "ServeurHttpTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace
{
/// The ink of a text drawn in a font: the sum of its darkness over the pixels.
qint64 Encre(const QFont& police, const QString& texte)
{
    // The image is the text's advance plus a 20 px margin wide and its height plus 10 tall, so no
    // glyph is clipped; 8-bit grayscale lets qGray read darkness directly.
    QImage image(QFontMetrics(police).horizontalAdvance(texte) + 20, QFontMetrics(police).height() + 10,
                 QImage::Format_Grayscale8);
    // Starting from white means that only drawn pixels add ink.
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(police);
        p.setPen(Qt::black);
        p.drawText(10, 5 + QFontMetrics(police).ascent(), texte);
    }
    qint64 encre = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            encre += 255 - qGray(image.pixel(x, y));
    return encre;
}

/// A bold Tahoma text drawn as bold of Tahoma's own design: about as wide as the regular text, and darker.
void VerifierGrasDeLaFamille(const QFont& gras, const QString& texte)
{
    // The regular reference is a copy of the same font with the weight reset and the style name
    // cleared, so that a style name cannot keep the bold face.
    QFont regulier = gras;
    regulier.setWeight(QFont::Normal);
    regulier.setStyleName(QString());
    EXPECT_EQ(QFontInfo(gras).family(), QStringLiteral("Tahoma"));
    // The bold may be at most 8% wider: for a regular advance of 100 px, up to 108 px passes.
    EXPECT_LE(QFontMetricsF(gras).horizontalAdvance(texte), QFontMetricsF(regulier).horizontalAdvance(texte) * 1.08);
    // The bold must also carry over 20% more ink than the regular text, so a bold face that is no
    // darker than regular fails.
    EXPECT_GT(Encre(gras, texte), Encre(regulier, texte) * 1.2);
}

// This help context is passed to both windows and must be read back from each of them.
constexpr int ContexteMiseAJour = 1004;
// These message texts are compared exactly against what the responder recorded.
const QString QuestionMiseAJour = QStringLiteral("Etes-vous sûr de vouloir mettre à jour le logiciel ?");
const QString DerniereVersion = QStringLiteral("Vous utilisez actuellement la dernière version du logiciel !");
const QString RemisAuSysteme =
    QStringLiteral("Le paquet de la nouvelle version a été vérifié et confié à l'installateur de paquets du système : "
                   "suivez ses instructions, puis relancez le logiciel.");

/// Runs `action` on the modal window of class T once it shows.
template <class T> void QuandFenetre(std::function<void(T&)> action)
{
    // A zero timer runs once the event loop turns, which is inside the modal loop when it is
    // scheduled just before the blocking call. Until a modal widget of class T is active, the
    // lambda schedules itself again, carrying a copy of the action.
    QTimer::singleShot(0, [action]() {
        if (auto* fiche = qobject_cast<T*>(QApplication::activeModalWidget()))
            action(*fiche);
        else
            QuandFenetre<T>(action);
    });
}

/// The values that the update window takes and gives back.
struct TValeurs
{
    // All four fields go in and come back through the update window; dates are TDateTime values
    // counted in days, as the tests add whole numbers of days to them.
    TDateTime DateDernierUpdate = 0;
    TDateTime DateVerifVersion = 0;
    bool VerifDispo = true;
    // The reminder interval, in days: the checks below move dates by exactly this 15.
    qint32 Rappel = 15;
};

// A key pair in force, an update service on 127.0.0.1 publishing 9.0.0.1 of 13 May 2024, the program at
// 2.1.0.35, the desktop and browser replaced by recorders, the dialog responder.
class MiseAJourAutomatique : public ::testing::Test
{
protected:
    // Each test needs a valid temporary folder and a running update environment, so it stops here
    // if either is missing.
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        ASSERT_TRUE(FMaj.Demarre);
        // Any dialog with no scripted reply becomes a test failure instead of blocking.
        FReponses.SurInattendu = [](const QString& description) { ADD_FAILURE() << description.toStdString(); };
        // Dates in early 2023 make the publication of 13 May 2024 count as newer.
        FValeurs.DateDernierUpdate = DateEnDateTime(QDate(2023, 1, 10));
        FValeurs.DateVerifVersion = DateEnDateTime(QDate(2023, 2, 1));
    }
    // Every scripted reply must have been consumed, so an expected dialog that never showed also
    // fails the test.
    void TearDown() override { EXPECT_EQ(FReponses.ReponsesRestantes(), 0); }

    QString Lien() const { return FMaj.Lien(); }
    // Downloads go to a subfolder of the temporary folder, which MiseAJourRefusee checks for
    // leftover files.
    QString DossierTelechargement() const { return FDossier.filePath(QStringLiteral("cache")); }

    /// Runs the update window on FValeurs; `action` acts on it once shown (the downloads go to the test's
    /// folder).
    bool Afficher(const std::function<void(TFicheMiseAJourAutomatique&)>& action, const QString& lien = QString())
    {
        // The hook is scheduled before AfficherMiseAJourAutomatique blocks, and it sets the
        // download folder before the test's action runs.
        QuandFenetre<TFicheMiseAJourAutomatique>([this, action](TFicheMiseAJourAutomatique& fiche) {
            fiche.WebUpdate.RepertoireTelechargement = DossierTelechargement();
            action(fiche);
        });
        // A null link means the test service's address, while an empty but non-null link is passed
        // through, which is how "no host" is tested.
        return AfficherMiseAJourAutomatique(QStringLiteral("Vornelle"), lien.isNull() ? Lien() : lien,
                                            FValeurs.DateDernierUpdate, FValeurs.DateVerifVersion, FValeurs.VerifDispo,
                                            FValeurs.Rappel, ContexteMiseAJour);
    }

    /// Presses "Mettre à jour le logiciel par Internet", then closes the window unless the update closed it.
    static void MettreAJourPuisFermer(TFicheMiseAJourAutomatique& fiche)
    {
        // The click returns only after the whole update attempt, including its dialogs, has run.
        fiche.MettreAJour->click();
        // A successful update closes the window itself, so Fermer is pressed only when it is still
        // shown.
        if (fiche.isVisible())
            fiche.Fermer->click();
    }

    // The references below are bound to FMaj's members, so FMaj must stay declared before them.
    TEnvironnementMiseAJour FMaj;
    TClesMiseAJour& FCles = FMaj.Cles;
    TPublicationMiseAJour& FPublication = FMaj.Publication;
    TServeurHttpTest& FServeur = FMaj.Serveur;
    QTemporaryDir FDossier;
    TReponsesDialogues FReponses;
    TBureauFactice FBureau;
    // As the tests check, this recorder receives the notes page opened in the browser, and FBureau
    // receives the local package handed to the desktop.
    TBureauFactice FNavigateur{QStringLiteral("https")};
    TValeurs FValeurs;
};
} // namespace

// The window as it opens: caption, size, header, explanation, buttons, and the installed version in the
// status bar's single panel.
TEST_F(MiseAJourAutomatique, Presentation)
{
    FValeurs.VerifDispo = true;
    // A snapshot, so that the dates and the reminder can be checked as unchanged after closing.
    const TValeurs avant = FValeurs;
    // Closing without an update returns false.
    EXPECT_FALSE(Afficher([](TFicheMiseAJourAutomatique& fiche) {
        EXPECT_EQ(fiche.windowTitle(), QStringLiteral("Mise à jour automatique du logiciel"));
        // The window has a fixed size, matched exactly.
        EXPECT_EQ(fiche.size(), QSize(438, 190));
        EXPECT_EQ(LireContexteAide(&fiche), ContexteMiseAJour);
        EXPECT_EQ(fiche.TitreLogiciel->text(), QStringLiteral("Vornelle"));
        EXPECT_EQ(fiche.FondLogiciel->height(), 41);
        EXPECT_EQ(fiche.Logo->size(), QSize(32, 32));
        EXPECT_FALSE(fiche.Logo->pixmap().isNull());
        EXPECT_EQ(fiche.MettreAJour->text(), QStringLiteral("Mettre à jour le logiciel par Internet"));
        EXPECT_EQ(fiche.MettreAJour->toolTip(), QStringLiteral("Mise à jour automatique du logiciel par Internet"));
        EXPECT_EQ(fiche.Options->text(), QStringLiteral("Options"));
        EXPECT_EQ(fiche.Options->toolTip(), QStringLiteral("Paramètres de la mise à jour"));
        EXPECT_EQ(fiche.Fermer->text(), QStringLiteral("Fermer"));
        EXPECT_EQ(fiche.VerifDispo->text(),
                  QStringLiteral("Vérifier la présence d'une nouvelle version au lancement du logiciel"));
        EXPECT_TRUE(fiche.VerifDispo->isChecked());

        // The explanation: two paragraphs, read-only, a few words in bold.
        EXPECT_TRUE(fiche.ExplicationRTF->isReadOnly());
        EXPECT_EQ(fiche.ExplicationRTF->toPlainText(),
                  QStringLiteral("En mettant à jour votre logiciel, vous disposerez des dernières améliorations "
                                 "apportées. Ne vous privez pas de ce service compris dans votre abonnement.\n\n"
                                 "Important : Pour utiliser cette mise à jour automatique, vous devez être connecté à "
                                 "Internet à partir de cet ordinateur."));
        // Text fragments are runs of one format, so each bold phrase shows up as a single entry;
        // all blocks are walked so both paragraphs count.
        QStringList gras;
        for (QTextBlock bloc = fiche.ExplicationRTF->document()->begin(); bloc.isValid(); bloc = bloc.next())
            for (auto morceau = bloc.begin(); !morceau.atEnd(); ++morceau)
                if (morceau.fragment().charFormat().fontWeight() >= QFont::Bold)
                    gras << morceau.fragment().text();
        // Exactly three phrases are bold, in reading order.
        EXPECT_EQ(gras, (QStringList{QStringLiteral("dernières améliorations"), QStringLiteral("Important"),
                                     QStringLiteral("être connecté à Internet")}));
        // Bold of the sentence's own family: about as wide as the regular words, and darker.
        for (QTextBlock bloc = fiche.ExplicationRTF->document()->begin(); bloc.isValid(); bloc = bloc.next())
            for (auto morceau = bloc.begin(); !morceau.atEnd(); ++morceau) {
                const QTextCharFormat format = morceau.fragment().charFormat();
                if (format.fontWeight() < QFont::Bold)
                    continue;
                const QString texte = morceau.fragment().text();
                // The trace names the phrase in any failure inside the check.
                SCOPED_TRACE(texte.toStdString());
                VerifierGrasDeLaFamille(format.font(), texte);
            }
        {
            SCOPED_TRACE("titre");
            // The title must pass the same bold-face check as the explanation.
            VerifierGrasDeLaFamille(fiche.TitreLogiciel->font(), fiche.TitreLogiciel->text());
        }

        // The status bar's single panel.
        const QString programme = QCoreApplication::applicationFilePath();
        // The panel shows the running executable's file date and the version the environment sets.
        EXPECT_EQ(fiche.TexteBarreEtat->text(),
                  QStringLiteral("Date de la version actuelle : %1 (v2.1.0.35)").arg(LireDateFichierLongue(programme)));
        EXPECT_TRUE(fiche.TexteBarreEtat->isVisible());
        // Outside a download only the single text panel is shown.
        EXPECT_FALSE(fiche.PanneauTelechargement->isVisible());
        EXPECT_FALSE(fiche.ProgressionTelechargement->isVisible());
        // QRect's bottom is inclusive, so a bottom of height - 1 means the status bar touches the
        // window's lower edge.
        EXPECT_EQ(fiche.BarreEtat->geometry().bottom(), fiche.height() - 1);
        // The button area must end at or above the status bar's top, with no overlap.
        EXPECT_LE(fiche.FondBouton->geometry().bottom(), fiche.BarreEtat->geometry().top());
        // Saves a picture of the window for visual checking.
        EnregistrerApercu(&fiche, QStringLiteral("MiseAJourAutomatique"));

        // Closing gives back the check box's state, whatever the way.
        fiche.VerifDispo->setChecked(false);
        // Unchecking and then closing must give back false through FValeurs.
        fiche.Fermer->click();
    }));
    EXPECT_FALSE(FValeurs.VerifDispo);
    EXPECT_EQ(FValeurs.DateDernierUpdate, avant.DateDernierUpdate);
    EXPECT_EQ(FValeurs.DateVerifVersion, avant.DateVerifVersion);
    EXPECT_EQ(FValeurs.Rappel, 15);
    // Opening and closing the window contacts the service not at all.
    EXPECT_TRUE(FServeur.Requetes().isEmpty());

    // Escape closes it as well.
    EXPECT_FALSE(Afficher([](TFicheMiseAJourAutomatique& fiche) {
        // The false returned by the first run is passed in again, so the box opens unchecked.
        EXPECT_FALSE(fiche.VerifDispo->isChecked());
        // Escape must close the window and return false as well.
        Taper(&fiche, Qt::Key_Escape);
    }));
}

// Yes to the question: the verified package goes to the system, the user is told, the dates move to the
// new version's, and the window closes with OK.
TEST_F(MiseAJourAutomatique, PaquetConfieAuSysteme)
{
    // These flags are sampled at the moment the package is requested, while the download is
    // running.
    bool desactivee = false;
    bool deuxPanneaux = false;
    // The original handler is kept so that the wrapper can still serve every request.
    const auto gestionnaire = FServeur.Gestionnaire;
    TFicheMiseAJourAutomatique* vue = nullptr;
    FServeur.Gestionnaire = [&](const TRequeteHttp& requete) {
        // vue stays null until the window shows, so requests made before that are not sampled.
        if (requete.Cible.endsWith(".deb") && vue) {
            desactivee = !vue->isEnabled();
            deuxPanneaux = vue->ProgressionTelechargement->isVisible() && !vue->TexteBarreEtat->isVisible();
        }
        return gestionnaire(requete);
    };
    // Only the question takes a scripted reply; the final notice is still recorded as a message.
    FReponses.AjouterReponse(IDYES);
    // True once the package has been handed over.
    EXPECT_TRUE(Afficher([&](TFicheMiseAJourAutomatique& fiche) {
        vue = &fiche;
        MettreAJourPuisFermer(fiche);
    }));
    EXPECT_TRUE(desactivee);
    EXPECT_TRUE(deuxPanneaux);
    EXPECT_EQ(FReponses.TextesMessages(), (QStringList{QuestionMiseAJour, RemisAuSysteme}));
    // The package is saved under its published name in the download folder, and that exact file is
    // what the desktop opens.
    const QString paquet = QDir(DossierTelechargement()).filePath(FPublication.Paquet);
    EXPECT_EQ(FBureau.Adresses, QList<QUrl>{QUrl::fromLocalFile(paquet)});
    QFile fichier(paquet);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // The saved bytes must equal the published content.
    EXPECT_EQ(fichier.readAll(), FPublication.Contenu);
    // With no notes page published, the browser is never opened.
    EXPECT_TRUE(FNavigateur.Adresses.isEmpty());

    // The last update date becomes the publication's date, 13 May 2024.
    const TDateTime nouvelle = DateEnDateTime(QDate(2024, 5, 13));
    EXPECT_EQ(FValeurs.DateDernierUpdate, nouvelle);
    // The check date is 15 days added twice to the new date: 13 May 2024 plus 30 days.
    EXPECT_EQ(FValeurs.DateVerifVersion, nouvelle + 2 * 15); // the hand-off, then the success
    EXPECT_TRUE(FValeurs.VerifDispo);
}

// With a page describing the update, the user is asked whether to read it.
TEST_F(MiseAJourAutomatique, PageDesNouveautes)
{
    FPublication.Notes = QStringLiteral("https://maj.orvask.example/vornelle/9.0.html");
    // Republishing with notes makes the hand-off message end with a question about them.
    PublierMiseAJour(FServeur, FPublication, FCles);
    for (const int reponse : {IDYES, IDNO}) {
        SCOPED_TRACE(reponse);
        // The responder and the browser recorder are cleared so that each pass is judged alone.
        FReponses.Vider();
        FNavigateur.Adresses.clear();
        // The first pass moves this date to the publication's date; resetting it to 0 makes the
        // same version count as newer again.
        FValeurs.DateDernierUpdate = 0;
        FReponses.AjouterReponse(IDYES);
        // The second reply answers the notes question appended to the hand-off message.
        FReponses.AjouterReponse(reponse);
        EXPECT_TRUE(Afficher(&MettreAJourPuisFermer));
        // The notes question follows the hand-off text after two carriage returns.
        EXPECT_EQ(FReponses.TextesMessages().value(1),
                  RemisAuSysteme + QStringLiteral("\r\rVoulez-vous consulter le contenu de cette mise à jour ?"));
        // The notes page opens in the browser only on Yes.
        EXPECT_EQ(FNavigateur.Adresses, reponse == IDYES ? QList<QUrl>{QUrl(FPublication.Notes)} : QList<QUrl>());
        EXPECT_EQ(FValeurs.DateDernierUpdate, DateEnDateTime(QDate(2024, 5, 13)));
    }
}

// A refused update shows its reason; nothing is handed over, the dates stay, the window stays open and
// usable with its single panel back.
TEST_F(MiseAJourAutomatique, MiseAJourRefusee)
{
    // These keys differ from the pair in force, so anything signed with them fails verification.
    const TClesMiseAJour autres;
    const struct
    {
        const char* cas;
        std::function<void()> publier;
        const char* raison;
    } cas[] = {
        {"mauvaise signature", [&] { PublierMiseAJour(FServeur, FPublication, autres); },
         "La signature du fichier de contrôle de la mise à jour n'est pas valide : la mise à jour est refusée."},
        {"mauvaise taille",
         [&] {
             TPublicationMiseAJour publication = FPublication;
             // The announced size is one byte more than the content actually served.
             publication.Taille = FPublication.Contenu.size() + 1;
             PublierMiseAJour(FServeur, publication, FCles);
         },
         "Le paquet téléchargé n'a pas la taille annoncée"},
        {"mauvaise empreinte",
         [&] {
             TPublicationMiseAJour publication = FPublication;
             // The announced SHA-256 is that of other bytes.
             publication.Sha256 = QCryptographicHash::hash("autre", QCryptographicHash::Sha256);
             PublierMiseAJour(FServeur, publication, FCles);
         },
         "L'empreinte SHA-256 du paquet téléchargé n'est pas celle annoncée : la mise à jour est refusée."},
        {"injoignable", [&] { FServeur.Arreter(); },
         "Le fichier de contrôle de la mise à jour n'a pas pu être lu : Pas de connexion internet."},
    };
    // Every refused case must leave these values as they were before the loop.
    const TValeurs avant = FValeurs;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // Each case publishes its faulty variant before the responder is reset.
        c.publier();
        FReponses.Vider();
        // Only the question is answered; the error message needs no scripted reply.
        FReponses.AjouterReponse(IDYES);
        bool apres = false;
        EXPECT_FALSE(Afficher([&apres](TFicheMiseAJourAutomatique& fiche) {
            fiche.MettreAJour->click();
            // Sampled right after the click returns: the window is still shown, enabled again, and
            // back to the single text panel.
            apres = fiche.isVisible() && fiche.isEnabled() && fiche.TexteBarreEtat->isVisible() &&
                    !fiche.ProgressionTelechargement->isVisible();
            fiche.Fermer->click();
        }));
        EXPECT_TRUE(apres);
        // Exactly two messages are expected: the question, then the reason.
        ASSERT_EQ(FReponses.Messages().size(), 2);
        // Only the start is matched, since a reason may carry more text after it.
        EXPECT_TRUE(FReponses.Messages().at(1).Texte.startsWith(QString::fromUtf8(c.raison)))
            << FReponses.Messages().at(1).Texte.toStdString();
        // Only the icon bits of the options are compared, and they must mark an error.
        EXPECT_EQ(FReponses.Messages().at(1).Options & MB_MASQUE_ICONE, MB_ICONERROR);
        EXPECT_TRUE(FBureau.Adresses.isEmpty());
        EXPECT_EQ(FValeurs.DateDernierUpdate, avant.DateDernierUpdate);
        EXPECT_EQ(FValeurs.DateVerifVersion, avant.DateVerifVersion);
        // No file, not even a hidden one, may remain in the download folder after a refusal.
        EXPECT_TRUE(QDir(DossierTelechargement()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// Nothing newer: the user is told, nothing is downloaded.
TEST_F(MiseAJourAutomatique, DerniereVersionDejaInstallee)
{
    // The last update already carries the publication's date, so nothing newer is found.
    FValeurs.DateDernierUpdate = DateEnDateTime(QDate(2024, 5, 13));
    const TValeurs avant = FValeurs;
    FReponses.AjouterReponse(IDYES);
    EXPECT_FALSE(Afficher(&MettreAJourPuisFermer));
    EXPECT_EQ(FReponses.TextesMessages(), (QStringList{QuestionMiseAJour, DerniereVersion}));
    // The package is never requested.
    EXPECT_EQ(FMaj.RequetesPaquet(), 0);
    EXPECT_EQ(FValeurs.DateVerifVersion, avant.DateVerifVersion);
}

// No at the question, no host, no key: no request at all.
TEST_F(MiseAJourAutomatique, RienSansAccordNiConfiguration)
{
    // Answering No to the question ends the update with no other dialog.
    FReponses.AjouterReponse(IDNO);
    EXPECT_FALSE(Afficher(&MettreAJourPuisFermer));
    EXPECT_EQ(FReponses.TextesMessages(), QStringList{QuestionMiseAJour});

    FReponses.Vider();
    // An empty, non-null link is treated as "no server configured", and the question is never
    // asked.
    EXPECT_FALSE(Afficher(&MettreAJourPuisFermer, QStringLiteral("")));
    EXPECT_EQ(FReponses.TextesMessages(),
              QStringList{QStringLiteral(
                  "Aucun serveur de mise à jour n'est configuré : la mise à jour automatique n'est pas disponible.")});

    FReponses.Vider();
    // Clearing the key may leave a key a build was given, so the message is checked only when the
    // key really became empty.
    DefinirClePubliqueMiseAJour(QByteArray());
    const bool sansCle = ClePubliqueMiseAJour().isEmpty(); // a build given a key keeps it
    EXPECT_FALSE(Afficher(&MettreAJourPuisFermer));
    if (sansCle) {
        EXPECT_EQ(FReponses.TextesMessages(), QStringList{TexteSansCleMiseAJour()});
    }
    // Across all three runs, the server receives no connection at all.
    EXPECT_EQ(FServeur.Connexions(), 0);
}

// The status bar during a download: two panels, the progress from 0, in percent of the announced size.
TEST_F(MiseAJourAutomatique, Progression)
{
    // The window is built directly, not shown modally, so visibility is checked relative to it
    // with isVisibleTo.
    TFicheMiseAJourAutomatique fiche;
    // Starting a download swaps the text panel for a label and a progress bar starting at 0.
    fiche.WebUpdateBeforeFileDownload();
    EXPECT_FALSE(fiche.TexteBarreEtat->isVisibleTo(&fiche));
    EXPECT_TRUE(fiche.PanneauTelechargement->isVisibleTo(&fiche));
    EXPECT_EQ(fiche.PanneauTelechargement->text(), QStringLiteral("Téléchargement en cours..."));
    EXPECT_EQ(fiche.PanneauTelechargement->width(), 140);
    EXPECT_TRUE(fiche.ProgressionTelechargement->isVisibleTo(&fiche));
    EXPECT_EQ(fiche.ProgressionTelechargement->width(), 50);
    EXPECT_EQ(fiche.ProgressionTelechargement->value(), 0);
    constexpr qint64 Mo = 1024 * 1024;
    const struct
    {
        qint64 position;
        qint64 taille;
        int valeur;
    } cas[] = {{10, 40, 25}, {0, 0, 0}, {7, 0, 0}, {30 * Mo, 40 * Mo, 75}, {40 * Mo, 40 * Mo, 100}};
    for (const auto& c : cas) {
        fiche.WebUpdateFileProgress(c.position, c.taille);
        EXPECT_EQ(fiche.ProgressionTelechargement->value(), c.valeur) << c.position << " / " << c.taille;
    }
    // Returning to the single panel hides the progress bar and shows the text again.
    fiche.AfficherPanneauSimple(true);
    EXPECT_TRUE(fiche.TexteBarreEtat->isVisibleTo(&fiche));
    EXPECT_FALSE(fiche.ProgressionTelechargement->isVisibleTo(&fiche));

    fiche.TitreApplication = QStringLiteral("Vornelle");
    fiche.show();
    // The window is shown with a title and frozen at 75% for the download picture.
    fiche.WebUpdateBeforeFileDownload();
    fiche.WebUpdateFileProgress(30 * Mo, 40 * Mo);
    EnregistrerApercu(&fiche, QStringLiteral("MiseAJourAutomatique-telechargement"));
}

// The proxy options: the client's proxy in the edits, the password masked; Valider applies
// "Serveur:Port", Annuler changes nothing.
TEST_F(MiseAJourAutomatique, OptionsDuProxy)
{
    // Each case lists the edits' inputs, the button pressed and the proxy values expected
    // afterwards.
    const struct
    {
        const char* cas;
        const char* serveur;
        const char* port;
        const char* utilisateur;
        const char* motPasse;
        bool valider;
        const char* adresse;
        const char* serveurObtenu;
        const char* utilisateurObtenu;
        const char* motPasseObtenu;
    } cas[] = {
        {"serveur et port", "proxy.entreprise", "3128", "jean", "s3cret", true, "proxy.entreprise:3128",
         "proxy.entreprise", "jean", "s3cret"},
        {"blancs autour", "  proxy.entreprise ", " 8080 ", " jean ", "mdp", true, "proxy.entreprise:8080",
         "proxy.entreprise", "jean", "mdp"},
        {"port vide", "proxy.entreprise", "", "", "", true, "proxy.entreprise:80", "proxy.entreprise", "", ""},
        {"serveur vide", "", "3128", "jean", "s3cret", true, ":3128", "", "jean", "s3cret"},
        {"tout vide", "", "", "", "", true, ":80", "", "", ""},
        {"annuler", "autre.proxy", "9999", "paul", "x", false, "ancien.proxy:8000", "ancien.proxy", "marie", "ancien"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // The web client is reset before each case, so every window opens on the same proxy.
        GetWeb()->Init(QStringLiteral("vrn"), QStringLiteral("2.1.0.35"), QStringLiteral("ancien.proxy:8000"),
                       QStringLiteral("marie"), QStringLiteral("ancien"));
        QuandFenetre<TFicheOptionMiseAJourAutomatique>([&c](TFicheOptionMiseAJourAutomatique& fiche) {
            EXPECT_EQ(fiche.windowTitle(), QStringLiteral("Options de mise à jour"));
            EXPECT_EQ(fiche.size(), QSize(302, 143));
            EXPECT_EQ(LireContexteAide(&fiche), ContexteMiseAJour);
            EXPECT_EQ(fiche.CadreProxy->Caption(), QStringLiteral("Proxy"));
            EXPECT_TRUE(fiche.CadreProxy->CaptionCheckBox());
            EXPECT_TRUE(fiche.CadreProxy->CaptionChecked());
            // The initial "server:port" address is split across the two edits.
            EXPECT_EQ(fiche.Serveur->text(), QStringLiteral("ancien.proxy"));
            EXPECT_EQ(fiche.Port->text(), QStringLiteral("8000"));
            EXPECT_EQ(fiche.Utilisateur->text(), QStringLiteral("marie"));
            EXPECT_EQ(fiche.MDP->text(), QStringLiteral("ancien"));
            EXPECT_EQ(fiche.MDP->echoMode(), QLineEdit::Password);
            // The password shows one mask character per character, six for six.
            EXPECT_EQ(fiche.MDP->displayText(), QStringLiteral("######"));
            EXPECT_EQ(fiche.focusWidget(), fiche.Serveur);
            EXPECT_EQ(fiche.BoutonOK->text(), QStringLiteral("Valider"));
            EXPECT_EQ(fiche.BoutonAnnuler->text(), QStringLiteral("Annuler"));
            EnregistrerApercu(&fiche, QStringLiteral("OptionMiseAJourAutomatique"));
            fiche.Serveur->setText(QLatin1String(c.serveur));
            fiche.Port->setText(QLatin1String(c.port));
            fiche.Utilisateur->setText(QLatin1String(c.utilisateur));
            fiche.MDP->setText(QLatin1String(c.motPasse));
            (c.valider ? fiche.BoutonOK : fiche.BoutonAnnuler)->click();
        });
        // The call returns true for Valider and false for Annuler.
        EXPECT_EQ(AfficherOptionMiseAJourAutomatique(ContexteMiseAJour), c.valider);
        EXPECT_EQ(GetProxyAddress(), QLatin1String(c.adresse));
        EXPECT_EQ(GetProxyServer(), QLatin1String(c.serveurObtenu));
        EXPECT_EQ(GetProxyUser(), QLatin1String(c.utilisateurObtenu));
        EXPECT_EQ(GetProxyPassword(), QLatin1String(c.motPasseObtenu));
    }

    // An empty server and port take no system proxy either.
    qputenv("https_proxy", "http://systeme.proxy:3128");
    QuandFenetre<TFicheOptionMiseAJourAutomatique>([](TFicheOptionMiseAJourAutomatique& fiche) {
        fiche.Serveur->clear();
        fiche.Port->clear();
        fiche.BoutonOK->click();
    });
    EXPECT_TRUE(AfficherOptionMiseAJourAutomatique(ContexteMiseAJour));
    EXPECT_EQ(GetProxyAddress(), QStringLiteral(":80"));
    EXPECT_TRUE(GetProxyServer().isEmpty());
    // The variable is removed so that later tests are not affected by it.
    qunsetenv("https_proxy");

    // Reached from the update window's "Options" button, with its help context.
    int contexte = -1;
    EXPECT_FALSE(Afficher([&contexte](TFicheMiseAJourAutomatique& fiche) {
        // Scheduled before Options is clicked, this fires inside the options dialog's own modal
        // loop.
        QuandFenetre<TFicheOptionMiseAJourAutomatique>([&contexte](TFicheOptionMiseAJourAutomatique& options) {
            contexte = LireContexteAide(&options);
            options.Serveur->setText(QStringLiteral("depuis.la.fenetre"));
            options.BoutonOK->click();
        });
        fiche.Options->click();
        // The options dialog has closed by now, so Fermer closes the update window.
        fiche.Fermer->click();
    }));
    EXPECT_EQ(contexte, ContexteMiseAJour);
    // The server typed in the nested dialog is applied, with the default port 80.
    EXPECT_EQ(GetProxyAddress(), QStringLiteral("depuis.la.fenetre:80"));
}

// The check at start-up: when it runs, what it asks, and where the next check date goes.
TEST_F(MiseAJourAutomatique, VerificationAuLancement)
{
    // Dates are in days, so + 0.75 is a later hour of today.
    const TDateTime aujourdhui = DateEnDateTime(QDate::currentDate());
    // The question carries the publication's date, so its exact text is fixed.
    const QString question = QStringLiteral("Une nouvelle version est disponible en date du 13/05/2024.\r\r"
                                            "Voulez-vous mettre à jour votre version ?");
    const TClesMiseAJour autres;
    const struct
    {
        const char* cas;
        bool active;
        TDateTime date;
        std::function<void()> publier;
        std::optional<int> reponse;
        bool resultat;
        TDateTime dateObtenue;
        bool requete;
    } cas[] = {
        {"désactivée", false, aujourdhui - 3, {}, std::nullopt, false, aujourdhui - 3, false},
        {"pas encore", true, aujourdhui + 1, {}, std::nullopt, false, aujourdhui + 1, false},
        {"aujourd'hui, Oui", true, aujourdhui, {}, IDYES, true, aujourdhui, true},
        {"heure du jour, Oui", true, aujourdhui + 0.75, {}, IDYES, true, aujourdhui + 0.75, true},
        {"Non", true, aujourdhui - 2, {}, IDNO, false, aujourdhui + 13, true},
        {"Non, date très ancienne", true, aujourdhui - 400, {}, IDNO, false, aujourdhui + 15, true},
        {"Annuler", true, aujourdhui - 2, {}, IDCANCEL, false, aujourdhui - 2, true},
        {"rien de plus récent", true, aujourdhui,
         [&] {
             // A publication at the installed version gives nothing newer.
             TPublicationMiseAJour publication;
             publication.Version = QStringLiteral("2.1.0.35");
             PublierMiseAJour(FServeur, publication, FCles);
         },
         std::nullopt, false, aujourdhui + 15, true},
        {"fichier de contrôle absent", true, aujourdhui,
         [&] { FServeur.Gestionnaire = [](const TRequeteHttp&) { return TReponseHttp::Texte(404, "Not Found", ""); }; },
         std::nullopt, false, aujourdhui + 15, true},
        {"mauvaise signature", true, aujourdhui, [&] { PublierMiseAJour(FServeur, FPublication, autres); },
         std::nullopt, false, aujourdhui + 15, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // The valid publication is restored before each case applies its own change.
        PublierMiseAJour(FServeur, FPublication, FCles);
        if (c.publier)
            c.publier();
        FReponses.Vider();
        if (c.reponse)
            FReponses.AjouterReponse(*c.reponse);
        const qsizetype avant = FServeur.Requetes().size();
        TDateTime date = c.date;
        // The date is passed by reference and updated by the call.
        EXPECT_EQ(VerifierNouvelleVersion(Lien(), date, c.active, 0, 15), c.resultat);
        EXPECT_EQ(date, c.dateObtenue);
        // When the check runs it makes exactly one request, for the control file.
        EXPECT_EQ(FServeur.Requetes().size() - avant, c.requete ? 1 : 0);
        EXPECT_EQ(FReponses.TextesMessages(), c.reponse ? QStringList{question} : QStringList());
        // The start-up check never downloads the package.
        EXPECT_EQ(FMaj.RequetesPaquet(), 0);
    }

    // Cancel leaves everything as it was: the next check asks again.
    PublierMiseAJour(FServeur, FPublication, FCles);
    TDateTime date = aujourdhui;
    FReponses.Vider();
    FReponses.AjouterReponse(IDCANCEL);
    FReponses.AjouterReponse(IDYES);
    // Annuler returns false and keeps the date, so the next call asks again, and Yes returns true.
    EXPECT_FALSE(VerifierNouvelleVersion(Lien(), date, true, 0, 15));
    EXPECT_TRUE(VerifierNouvelleVersion(Lien(), date, true, 0, 15));
    EXPECT_EQ(FReponses.TextesMessages(), (QStringList{question, question}));

    // The last update's date decides what is newer.
    FReponses.Vider();
    // With the last update dated like the publication, the result is false and no dialog appears.
    EXPECT_FALSE(VerifierNouvelleVersion(Lien(), date, true, DateEnDateTime(QDate(2024, 5, 13)), 15));
    EXPECT_TRUE(FReponses.Messages().isEmpty());
}

// Without a host, without a key, or through an unreachable service, the check stays silent; it goes
// through the proxy of the web client, and a proxy asking for credentials shows nothing.
TEST_F(MiseAJourAutomatique, VerificationSilencieuseEtParLeProxy)
{
    const TDateTime aujourdhui = DateEnDateTime(QDate::currentDate());
    TDateTime date = aujourdhui;
    // A null host returns false without moving the date.
    EXPECT_FALSE(VerifierNouvelleVersion(QString(), date, true, 0, 15));
    EXPECT_EQ(date, aujourdhui);
    // As above, the check without a key runs only when clearing actually emptied it.
    DefinirClePubliqueMiseAJour(QByteArray());
    if (ClePubliqueMiseAJour().isEmpty()) {
        EXPECT_FALSE(VerifierNouvelleVersion(Lien(), date, true, 0, 15));
        EXPECT_EQ(date, aujourdhui);
    }
    EXPECT_EQ(FServeur.Connexions(), 0);
    // The key is restored for the steps that follow.
    DefinirClePubliqueMiseAJour(FCles.Publique);

    // The link is taken before the server stops.
    const QString lien = Lien();
    FServeur.Arreter();
    // With the service unreachable, the result is false and the date moves 15 days, with no
    // dialog, since none is scripted.
    EXPECT_FALSE(VerifierNouvelleVersion(lien, date, true, 0, 15));
    EXPECT_EQ(date, aujourdhui + 15);

    // A second test server plays the proxy and serves the publication itself.
    TServeurHttpTest proxy;
    ASSERT_TRUE(proxy.Demarrer());
    PublierMiseAJour(proxy, FPublication, FCles);
    // The client's proxy points at that server, with no credentials.
    GetWeb()->Init(QStringLiteral("vrn"), QStringLiteral("2.1.0.35"), QStringLiteral("127.0.0.1:%1").arg(proxy.Port()),
                   {}, {});
    date = aujourdhui;
    FReponses.AjouterReponse(IDYES);
    EXPECT_TRUE(
        VerifierNouvelleVersion(AdresseControleMiseAJour(QStringLiteral("http://localhost:1")), date, true, 0, 15));
    ASSERT_EQ(proxy.Requetes().size(), 1);
    // A proxied request carries the full absolute URL as its target, built from the base address.
    EXPECT_EQ(proxy.Requetes().first().Cible, "http://localhost:1/ep/dossiervrn/Vornelle.inf");

    // The proxy now asks for Basic credentials.
    proxy.Gestionnaire = [](const TRequeteHttp&) {
        return TReponseHttp::Texte(407, "Proxy Authentication Required", "",
                                   {{"Proxy-Authenticate", "Basic realm=\"entreprise\""}});
    };
    FReponses.Vider();
    EXPECT_FALSE(
        VerifierNouvelleVersion(AdresseControleMiseAJour(QStringLiteral("http://localhost:1")), date, true, 0, 15));
    // The credential request shows no dialog; the web client records a proxy warning instead.
    EXPECT_TRUE(FReponses.Messages().isEmpty());
    EXPECT_TRUE(GetWeb()->AvertissementProxy());
}
