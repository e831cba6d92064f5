/*
 * Drives the program's message boxes, file dialogs and print dialog through their real modal
 * windows, and checks the plain helpers behind them: filter conversion, starting folder, line
 * breaks, the busy counter, the screen's colour count and the display check. A test arms
 * QuandModal before it makes the blocking call. The timer then fires inside the window's own event
 * loop and hands the window to a lambda that reads it and closes it. The call then returns the
 * value the test checks. The fixture names the application "Vornelle" and runs
 * InitialiserDialoguesFenetres once for its suite, while the plain TESTs call only functions that
 * need no window. The tests that change shared state (the default folder and the installed French
 * translation) put it back at their end.
 */
#include "AccessibiliteControles.h"
#include "AideAccessibilite.h"
#include "ClavierTest.h"
#include "DialoguesFenetres.h"
#include "Fiches.h"
#include "Fichiers.h"
#include "Impression.h"
#include "Support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace
{
// Runs `action` on the modal window of type T as soon as it is shown (the test goes on inside the
// window's own event loop). A window that never comes, or another one in its place, fails the test
// after 5 s and is closed, so that a test never hangs.
template <class T> void QuandModal(std::function<void(T*)> action)
{
    // The timer has no parent: it deletes itself through deleteLater once it stops, whether the
    // window came or not.
    auto* minuterie = new QTimer;
    // 500 tries of 10 ms make the 5 s limit.
    minuterie->setInterval(10);
    // The lambda is copied into the connection and is not mutable, so the count lives in a shared
    // int that every firing increments.
    auto essais = std::make_shared<int>(0);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, action, essais] {
        QWidget* modale = QApplication::activeModalWidget();
        if (auto* fenetre = qobject_cast<T*>(modale)) {
            // Stopping before the action runs means an action that opens another modal window is
            // not handed that window as well.
            minuterie->stop();
            minuterie->deleteLater();
            action(fenetre);
        } else if (++*essais > 500) {
            minuterie->stop();
            minuterie->deleteLater();
            ADD_FAILURE() << "expected modal window not shown";
            if (auto* dialogue = qobject_cast<QDialog*>(modale))
                dialogue->reject();
        }
    });
    minuterie->start();
}

// Types a name in the dialog's name field, as the user does.
void Taper(QFileDialog* dialogue, const QString& nom)
{
    // fileNameEdit is the object name of the name field in Qt's widget-based file dialog.
    // ASSERT_NE here returns only from Taper; the failure is still recorded for the test.
    auto* saisie = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(saisie, nullptr);
    saisie->setText(nom);
}

// A text as the user reads it: without the mnemonic marks.
QString SansMnemonique(QString texte)
{
    // For example, "&Ouvrir " gives "Ouvrir".
    return texte.remove(QLatin1Char('&')).trimmed();
}

// Every text a window shows or tells: labels, buttons, tool tips, column headers.
QStringList TextesVisibles(QWidget* fenetre)
{
    QStringList textes;
    for (QLabel* l : fenetre->findChildren<QLabel*>())
        textes << SansMnemonique(l->text());
    // Each button adds both its text and its tool tip, so icon-only tool buttons are checked
    // through their tips.
    for (QAbstractButton* b : fenetre->findChildren<QAbstractButton*>())
        textes << SansMnemonique(b->text()) << b->toolTip();
    // Header texts come from the view's model, and a header without a model is skipped.
    for (QHeaderView* h : fenetre->findChildren<QHeaderView*>())
        if (h->model())
            for (int c = 0; c < h->model()->columnCount(); ++c)
                textes << h->model()->headerData(c, h->orientation()).toString();
    // Empty entries, such as absent tool tips, are dropped so they never count as shown text.
    textes.removeAll(QString());
    return textes;
}

// Qt's own English texts of message boxes and file dialogs.
const QStringList TextesAnglais = {
    QStringLiteral("Yes"),       QStringLiteral("No"),          QStringLiteral("Cancel"),
    QStringLiteral("Abort"),     QStringLiteral("Retry"),       QStringLiteral("Ignore"),
    QStringLiteral("Open"),      QStringLiteral("Save"),        QStringLiteral("Choose"),
    QStringLiteral("Look in:"),  QStringLiteral("File name:"),  QStringLiteral("Files of type:"),
    QStringLiteral("Back"),      QStringLiteral("Forward"),     QStringLiteral("Parent Directory"),
    QStringLiteral("Name"),      QStringLiteral("Size"),        QStringLiteral("Date Modified"),
    QStringLiteral("List View"), QStringLiteral("Detail View"), QStringLiteral("Create New Folder"),
};

// Matches whole texts only: a shown "Open" fails the test, while "Open file" would not.
void VerifierSansAnglais(QWidget* fenetre)
{
    for (const QString& texte : TextesVisibles(fenetre))
        EXPECT_FALSE(TextesAnglais.contains(texte)) << "English text shown: " << texte.toStdString();
}

class DialoguesFenetres : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The message box tests below expect this name as every box's title.
        QApplication::setApplicationName(QStringLiteral("Vornelle"));
        InitialiserDialoguesFenetres();
    }
};
} // namespace

TEST(FiltresDialogue, PairesVersFiltresQt)
{
    // A pattern follows its label after "|", and several pairs give several Qt filters. Semicolons
    // between patterns become spaces, and a label that already shows its pattern is not given it
    // twice. An empty string, or a label with no "|", gives no filter.
    const QList<std::pair<QString, QStringList>> cas = {
        {QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn"), {QStringLiteral("Fichier Vornelle (*.vrn)")}},
        {QStringLiteral("Fichiers Excel|*.xls"), {QStringLiteral("Fichiers Excel (*.xls)")}},
        {QStringLiteral("Fichier de paramétrage (*.pvrn;*.vrn)|*.pvrn;*.vrn"),
         {QStringLiteral("Fichier de paramétrage (*.pvrn *.vrn)")}},
        {QStringLiteral("Fichiers PDF|*.pdf|Tous les fichiers|*.*"),
         {QStringLiteral("Fichiers PDF (*.pdf)"), QStringLiteral("Tous les fichiers (*.*)")}},
        {QString(), {}},
        {QStringLiteral("Libellé sans motif"), {}},
    };
    for (const auto& [filtre, attendu] : cas)
        EXPECT_EQ(ConvertirFiltreDialogue(filtre), attendu) << filtre.toStdString();
}

TEST(FiltresDialogue, DossierDeDepartExistantLePlusProche)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString documents = racine.path() + QStringLiteral("/Documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    QFile fichier(documents + QStringLiteral("/note.txt"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    // A requested folder may be missing, deeper than any existing one, or a file, and each case
    // must resolve to the nearest existing folder, here Documents.
    const struct
    {
        QString Demande;
        QString Attendu;
    } cas[] = {
        {documents, documents},
        {documents + QStringLiteral("/"), documents},
        // A new user's default folder, not made yet, and deeper ones: the documents folder.
        {documents + QStringLiteral("/Vornelle"), documents},
        {documents + QStringLiteral("/Vornelle/2011/mars"), documents},
        {documents + QStringLiteral("/note.txt"), documents},
        {QString(), QDir::homePath()},
    };
    // An empty request falls back to the home folder.
    for (const auto& c : cas)
        EXPECT_EQ(DossierDeDepartDialogue(c.Demande), c.Attendu) << c.Demande.toStdString();
}

TEST(FiltresDialogue, RetoursChariotEnFinsDeLigne)
{
    // Each lone carriage return becomes a line feed, while a CR LF pair gives one line feed and
    // not two.
    EXPECT_EQ(TexteBoiteAffiche(QStringLiteral("Attention.\r\rVérifiez !")),
              QStringLiteral("Attention.\n\nVérifiez !"));
    EXPECT_EQ(TexteBoiteAffiche(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
}

TEST_F(DialoguesFenetres, QuestionBoutonsIconeEtCodes)
{
    struct Cas
    {
        QMessageBox::StandardButton Bouton;
        int Code;
    };
    // Each button must return its own code: Yes gives IDYES, No gives IDNO and Cancel gives
    // IDCANCEL.
    for (const Cas& c :
         {Cas{QMessageBox::Yes, IDYES}, Cas{QMessageBox::No, IDNO}, Cas{QMessageBox::Cancel, IDCANCEL}}) {
        QuandModal<QMessageBox>([c](QMessageBox* boite) {
            EXPECT_EQ(boite->windowTitle(), QStringLiteral("Vornelle"));
            // The call's \r\r becomes a blank line, and with plain text "<b>" stays as written
            // instead of making bold.
            EXPECT_EQ(boite->text(), QStringLiteral("Enregistrer <b>Dupont</b> ?\n\nOui ou non"));
            EXPECT_EQ(boite->textFormat(), Qt::PlainText);
            EXPECT_EQ(boite->icon(), QMessageBox::Question);
            EXPECT_EQ(boite->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            // Yes is the default button, the one Enter presses.
            EXPECT_EQ(static_cast<QAbstractButton*>(boite->defaultButton()), boite->button(QMessageBox::Yes));
            EXPECT_TRUE(boite->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            boite->button(c.Bouton)->click();
        });
        // QuandModal was armed first, so AfficherQuestion stays blocked in the box's loop until
        // the lambda clicks.
        EXPECT_EQ(AfficherQuestion(QStringLiteral("Enregistrer <b>Dupont</b> ?\r\rOui ou non"), false), c.Code);
    }
}

TEST_F(DialoguesFenetres, EchapRendAnnulerOuOK)
{
    const auto echap = [](QMessageBox* boite) {
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key to the box at once, as if it had been pressed.
        QApplication::sendEvent(boite, &touche);
    };
    QuandModal<QMessageBox>(echap);
    // Escape on a question that has Cancel answers IDCANCEL, and on an information message it
    // answers IDOK.
    EXPECT_EQ(AfficherQuestion(QStringLiteral("Continuer ?"), false), IDCANCEL);
    QuandModal<QMessageBox>(echap);
    EXPECT_EQ(AfficherMessage(QStringLiteral("Terminé."), QStringLiteral("Vornelle"), MB_ICONINFORMATION), IDOK);
}

TEST_F(DialoguesFenetres, IconesDesAutresBoites)
{
    const QList<std::pair<std::function<void()>, QMessageBox::Icon>> cas = {
        {[] { AfficherErreur(QStringLiteral("e")); }, QMessageBox::Critical},
        {[] { AfficherAttention(QStringLiteral("a")); }, QMessageBox::Warning},
        {[] { AfficherInformationTitre(QStringLiteral("Infos"), QStringLiteral("i")); }, QMessageBox::Information},
    };
    for (const auto& [afficher, icone] : cas) {
        QMessageBox::Icon vue = QMessageBox::NoIcon;
        QMessageBox::StandardButtons boutons;
        // Captures by reference, since it runs inside afficher() while vue and boutons still
        // exist.
        QuandModal<QMessageBox>([&](QMessageBox* boite) {
            vue = boite->icon();
            boutons = boite->standardButtons();
            // Clicking OK ends the box; the icon and the lone OK button are compared after
            // afficher() returns.
            boite->button(QMessageBox::Ok)->click();
        });
        afficher();
        EXPECT_EQ(vue, icone);
        EXPECT_EQ(boutons, QMessageBox::Ok);
    }
}

TEST_F(DialoguesFenetres, DialogueEnregistrerAvecSuffixeParDefaut)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QuandModal<QFileDialog>([&](QFileDialog* dialogue) {
        EXPECT_EQ(dialogue->windowTitle(), QStringLiteral("Enregistrer dans un fichier"));
        EXPECT_EQ(dialogue->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialogue->nameFilters(), QStringList{QStringLiteral("Fichiers PDF (*.pdf)")});
        EXPECT_EQ(dialogue->defaultSuffix(), QStringLiteral("pdf"));
        // The option is off, so saving over an existing file asks first.
        EXPECT_FALSE(dialogue->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialogue->directory().absolutePath(), dossier.path());
        // A bare name: the default suffix adds ".pdf", which gives Rapport.pdf in the starting
        // folder.
        Taper(dialogue, QStringLiteral("Rapport"));
        static_cast<QDialog*>(dialogue)->accept(); // the file dialog checks the name as on "Save"
    });
    // In and out: the name proposed to the dialog goes in, and the full path chosen comes back.
    QString nom = QStringLiteral("Dupont");
    ASSERT_TRUE(SelectionnerFichierEnregistrer(dossier.path(), nom, QStringLiteral("pdf"),
                                               QStringLiteral("Fichiers PDF|*.pdf"), QString()));
    EXPECT_EQ(nom, dossier.filePath(QStringLiteral("Rapport.pdf")));
}

// A name proposed from user data, cleaned, is the file that Enter in the real dialog gives back: a quote
// left in it would make the dialog read a list of names and save under one of them.
TEST_F(DialoguesFenetres, NomNettoyeRenduTelQuelParLeDialogue)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    for (const QString& brut : {QStringLiteral("Durand \"Jo\", Paul"), QStringLiteral("\"Jo\""),
                                QStringLiteral("a\\b:c*d?e<f>g|h"), QStringLiteral("Dupont & Fils, l'été")}) {
        SCOPED_TRACE(brut.toStdString());
        // The dialog must show this cleaned name unchanged in its name field.
        const QString propose = NettoyerNomFichier(brut) + QStringLiteral(".vrn");
        QuandModal<QFileDialog>([&](QFileDialog* dialogue) {
            auto* saisie = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(saisie, nullptr);
            EXPECT_EQ(saisie->text(), propose);
            // A dialog that Enter leaves open fails instead of hanging.
            QTimer::singleShot(2000, dialogue, [dialogue] {
                ADD_FAILURE() << "Enter did not close the dialog";
                dialogue->reject();
            });
            // Presses Return in the name field, which is how the user accepts the proposal.
            ToucheClavier(saisie, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        });
        QString nom = propose;
        ASSERT_TRUE(SelectionnerFichierEnregistrer(dossier.path(), nom, QStringLiteral("vrn"),
                                                   QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn"), QString()));
        // The returned path is exactly the cleaned name inside the folder, not a piece of it.
        EXPECT_EQ(nom, dossier.filePath(propose));
    }
}

// A new user's default folder is made before the dialog opens in it, so that accepting the proposed name
// saves; a remembered folder that was removed is not made again: the dialog starts in its nearest
// existing parent, and the proposed name is carried there. The real dialog, its proposal accepted.
TEST_F(DialoguesFenetres, DossierParDefautCreeAvantLeDialogue)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString documents = racine.path() + QStringLiteral("/Documents");
    const QString defaut = documents + QStringLiteral("/Vornelle");
    // A remembered folder whose parent Archives exists but which does not exist itself.
    const QString ancien = racine.path() + QStringLiteral("/Archives/2010");
    ASSERT_TRUE(QDir().mkpath(racine.path() + QStringLiteral("/Archives")));
    // Shared state: set for this test and cleared at its end.
    DefinirRepertoireDefautDialogues(defaut);
    // Traced: the first case proposes a full path inside the missing default folder, and the
    // dialog opens in that folder, now made, with "Orvask SA.pvrn" in its field. The third case
    // proposes a path in the missing Archives/2010. The dialog opens in Archives with the same
    // file name, and the default folder stays absent.
    const struct
    {
        const char* Nom;
        QString Repertoire;
        QString Propose;
        QString Depart;
        QString Choisi;
        bool Cree;
    } cas[] = {
        {"dossier par défaut absent", defaut, defaut + QStringLiteral("/Orvask SA.pvrn"), defaut,
         defaut + QStringLiteral("/Orvask SA.pvrn"), true},
        {"dossier par défaut avec une barre finale", defaut + QStringLiteral("/"), QStringLiteral("Martin.vrn"), defaut,
         defaut + QStringLiteral("/Martin.vrn"), true},
        {"dossier mémorisé disparu", ancien, ancien + QStringLiteral("/Orvask SA.pvrn"),
         racine.path() + QStringLiteral("/Archives"), racine.path() + QStringLiteral("/Archives/Orvask SA.pvrn"),
         false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Removing Documents before each case makes the default folder absent again, so Cree shows
        // whether this call made it.
        QDir(documents).removeRecursively();
        QuandModal<QFileDialog>([&](QFileDialog* dialogue) {
            EXPECT_EQ(dialogue->directory().absolutePath(), c.Depart);
            auto* saisie = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(saisie, nullptr);
            // The field holds only the file name, whichever folder the proposal named.
            EXPECT_EQ(saisie->text(), QFileInfo(c.Choisi).fileName());
            static_cast<QDialog*>(dialogue)->accept();
        });
        QString nom = c.Propose;
        ASSERT_TRUE(SelectionnerFichierEnregistrer(c.Repertoire, nom, QStringLiteral("pvrn"),
                                                   QString::fromUtf16(u"Fichier de paramétrage (*.pvrn)|*.pvrn"),
                                                   QString()));
        EXPECT_EQ(nom, c.Choisi);
        EXPECT_EQ(QFileInfo(defaut).isDir(), c.Cree);
        // The vanished folder is never made again.
        EXPECT_FALSE(QFileInfo::exists(ancien));
        // The proposed name saves where the dialog said.
        QFile fichier(nom);
        // Opening for writing shows that the returned path lies in a folder that exists.
        EXPECT_TRUE(fichier.open(QIODevice::WriteOnly)) << nom.toStdString();
    }
    // Clears the default folder so later tests do not see it.
    DefinirRepertoireDefautDialogues(QString());
}

TEST_F(DialoguesFenetres, DialogueOuvrirConfirmeOuAnnule)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QFile fichier(dossier.filePath(QStringLiteral("Martin.vrn")));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();

    QString nom = fichier.fileName();
    QuandModal<QFileDialog>([](QFileDialog* dialogue) {
        EXPECT_EQ(dialogue->windowTitle(), QStringLiteral("Ouvrir un fichier"));
        EXPECT_EQ(dialogue->fileMode(), QFileDialog::ExistingFile);
        // Rejecting returns false and leaves nom as it was.
        dialogue->reject();
    });
    EXPECT_FALSE(SelectionnerFichierOuvrir(dossier.path(), nom, QStringLiteral("vrn"),
                                           QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn"), QString()));
    EXPECT_EQ(nom, fichier.fileName());

    QStringList liste;
    QuandModal<QFileDialog>([&](QFileDialog* dialogue) {
        // The several-file variant opens in ExistingFiles mode and fills a list.
        EXPECT_EQ(dialogue->fileMode(), QFileDialog::ExistingFiles);
        Taper(dialogue, QStringLiteral("Martin.vrn"));
        static_cast<QDialog*>(dialogue)->accept(); // the file dialog checks the name as on "Save"
    });
    EXPECT_TRUE(SelectionnerFichiersOuvrir(dossier.path(), liste, QStringLiteral("vrn"),
                                           QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn"), QString()));
    EXPECT_EQ(liste, QStringList{fichier.fileName()});

    // The print dialog sets up the program's printer.
    QuandModal<QPrintDialog>([](QPrintDialog* dialogue) {
        // The print dialog works on the printer object that ImprimanteProgramme returns.
        EXPECT_EQ(dialogue->printer(), &ImprimanteProgramme());
        dialogue->reject();
    });
    // Rejecting gives false and accepting gives true.
    EXPECT_FALSE(AfficherDialogueImpression());
    QuandModal<QPrintDialog>([](QPrintDialog* dialogue) { dialogue->accept(); });
    EXPECT_TRUE(AfficherDialogueImpression());
}

TEST_F(DialoguesFenetres, SablierDuCompteurDeTraitement)
{
    // No override cursor may be left over from earlier tests.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    // Calls nest: two starts need two ends before the wait cursor goes, and after the first end it
    // is still set.
    CommencerTraitement(true);
    CommencerTraitement(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    TerminerTraitement(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    TerminerTraitement(true);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The application filling its windows: the counter without the hourglass.
    CommencerTraitement(false);
    // Once a count has started without the hourglass, a nested start that asks for it shows no
    // override cursor.
    CommencerTraitement(true);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    TerminerTraitement(true);
    // The ends come in the reverse order of the starts, and afterwards no count is left.
    TerminerTraitement(false);
    EXPECT_TRUE(AucunTraitementEnCours());
}

TEST_F(DialoguesFenetres, CouleursDeLEcran)
{
    // The stored count equals what LireNombreCouleurs reads, and that in turn equals the count
    // computed from the primary screen's colour depth.
    EXPECT_EQ(NombreCouleursEcran, LireNombreCouleurs());
    EXPECT_EQ(LireNombreCouleurs(), CalculerNombreCouleurs(QGuiApplication::primaryScreen()->depth()));
}

// Every button set of the message boxes in French: with Qt's translation, and without it (the
// buttons are named by the presenter itself).
TEST_F(DialoguesFenetres, BoutonsDesBoitesEnFrancais)
{
    // Each row pairs a button set with the French button texts expected for it.
    const struct
    {
        int Options;
        QStringList Boutons;
    } cas[] = {
        {MB_OK, {QStringLiteral("OK")}},
        {MB_OKCANCEL, {QStringLiteral("OK"), QStringLiteral("Annuler")}},
        {2, {QStringLiteral("Abandonner"), QString::fromUtf16(u"Réessayer"), QStringLiteral("Ignorer")}},
        {MB_YESNOCANCEL, {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Annuler")}},
        {MB_YESNO, {QStringLiteral("Oui"), QStringLiteral("Non")}},
        {5, {QString::fromUtf16(u"Réessayer"), QStringLiteral("Annuler")}},
    };
    // Looked up by object name among the application's direct children only.
    auto* traduction =
        qApp->findChild<QTranslator*>(QStringLiteral("TraductionQtFrancaise"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(traduction, nullptr) << "Qt's French translation is not installed";
    // First with the translation and then with it removed, and the buttons must be French both
    // times.
    for (const bool avecTraduction : {true, false}) {
        if (!avecTraduction)
            QCoreApplication::removeTranslator(traduction);
        for (const auto& c : cas) {
            // Labels failures with the option value and with whether the translation was on.
            SCOPED_TRACE(std::to_string(c.Options) + (avecTraduction ? " with" : " without") + " the translation");
            QStringList vus;
            QuandModal<QMessageBox>([&](QMessageBox* boite) {
                for (QAbstractButton* b : boite->buttons())
                    vus << SansMnemonique(b->text());
                VerifierSansAnglais(boite);
                // Any button closes the box, so the first one is clicked.
                boite->buttons().constFirst()->click();
            });
            // MB_ICONQUESTION is added to every button set.
            AfficherMessage(QStringLiteral("Texte"), QStringLiteral("Vornelle"), c.Options | MB_ICONQUESTION);
            // Both lists are sorted, so the order of the buttons does not matter.
            vus.sort();
            QStringList attendus = c.Boutons;
            attendus.sort();
            EXPECT_EQ(vus, attendus);
        }
    }
    // Reinstalled so that later tests run with the translation.
    QCoreApplication::installTranslator(traduction);
}

// The file dialogs in French: their fields and buttons, and what only Qt's translation gives (tool
// tips, column headers).
TEST_F(DialoguesFenetres, DialoguesDeFichiersEnFrancais)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const auto verifier = [](QFileDialog* dialogue, const QString& valider) {
        const auto label = [&](const char* nom) {
            auto* l = dialogue->findChild<QLabel*>(QString::fromLatin1(nom));
            // A missing label compares as "<absent>", which gives a readable failure instead of a
            // null dereference.
            return l ? SansMnemonique(l->text()) : QStringLiteral("<absent>");
        };
        EXPECT_EQ(label("fileNameLabel"), QStringLiteral("Nom de fichier :"));
        EXPECT_EQ(label("lookInLabel"), QStringLiteral("Voir dans :"));
        EXPECT_EQ(label("fileTypeLabel"), QStringLiteral("Fichiers de type :"));
        auto* boutons = dialogue->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(boutons, nullptr);
        QStringList textes;
        for (QAbstractButton* b : boutons->buttons())
            textes << SansMnemonique(b->text());
        textes.sort();
        // Sorted, "Annuler" comes before both "Enregistrer" and "Ouvrir", which is the order of
        // the expected list.
        EXPECT_EQ(textes, QStringList({QStringLiteral("Annuler"), valider}));
        auto* precedent = dialogue->findChild<QToolButton*>(QStringLiteral("backButton"));
        ASSERT_NE(precedent, nullptr);
        // The Back tool tip and the "Nom" header are texts that only Qt's translation gives.
        EXPECT_EQ(precedent->toolTip(), QString::fromUtf16(u"Précédent"));
        auto* detail = dialogue->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nom"));
        VerifierSansAnglais(dialogue);
        // Rejecting makes both calls below return false.
        dialogue->reject();
    };
    QString nom;
    QuandModal<QFileDialog>([&](QFileDialog* d) { verifier(d, QStringLiteral("Ouvrir")); });
    EXPECT_FALSE(SelectionnerFichierOuvrir(dossier.path(), nom, QStringLiteral("vrn"),
                                           QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn"), QString()));
    QuandModal<QFileDialog>([&](QFileDialog* d) { verifier(d, QStringLiteral("Enregistrer")); });
    EXPECT_FALSE(SelectionnerFichierEnregistrer(dossier.path(), nom, QStringLiteral("pdf"),
                                                QStringLiteral("Fichiers PDF|*.pdf"), QString()));
}

// For a screen reader every control of the file dialogs is named: the lists by the label beside them, not
// by their value; in the detail view each column header shows whole at the dialog's opening size.
TEST_F(DialoguesFenetres, DialoguesDeFichiersNommesEtEntetesEntieres)
{
    // Installed before any dialog opens.
    InstallerAccessibiliteControles();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const auto verifier = [](QFileDialog* dialogue) {
        auto* detail = dialogue->findChild<QToolButton*>(QStringLiteral("detailModeButton"));
        ASSERT_NE(detail, nullptr);
        // Switches to the detail view so that the tree view and its header are shown and laid out.
        detail->click();
        QApplication::processEvents();
        for (const auto& [label, liste] :
             {std::pair{"lookInLabel", "lookInCombo"}, std::pair{"fileTypeLabel", "fileTypeCombo"}}) {
            SCOPED_TRACE(liste);
            auto* l = dialogue->findChild<QLabel*>(QLatin1String(label));
            auto* w = dialogue->findChild<QComboBox*>(QLatin1String(liste));
            ASSERT_TRUE(l && w);
            QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(acces, nullptr);
            // The accessible name is the label's text without its mnemonic, and not the list's
            // current value.
            EXPECT_EQ(SansMnemonique(acces->text(QAccessible::Name)), SansMnemonique(l->text()));
            EXPECT_NE(acces->text(QAccessible::Name), w->currentText());
        }
        // Joined into one string so that a failure lists every badly named control; an empty
        // string means none.
        EXPECT_EQ(ControlesMalNommes(dialogue).join(QLatin1Char('\n')).toStdString(), "");

        auto* vue = dialogue->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(vue, nullptr);
        ASSERT_TRUE(vue->isVisible());
        QHeaderView* entete = vue->header();
        // Four columns, of which column 3 must read "Dernière modification".
        ASSERT_EQ(entete->count(), 4);
        EXPECT_EQ(entete->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Dernière modification"));
        for (int c = 0; c < entete->count(); ++c) {
            SCOPED_TRACE(c);
            // Each section is at least its size hint and ends inside the viewport, so every header
            // reads whole.
            EXPECT_GE(entete->sectionSize(c), entete->sectionSizeHint(c));
            EXPECT_LE(entete->sectionViewportPosition(c) + entete->sectionSize(c), vue->viewport()->width());
        }
        // Saved only to be looked at; the result is not checked.
        dialogue->grab().save(CheminApercu(QStringLiteral("dialogue-fichier.png")));
        dialogue->reject();
    };
    QString nom;
    QuandModal<QFileDialog>(verifier);
    EXPECT_FALSE(SelectionnerFichierOuvrir(dossier.path(), nom, QStringLiteral("pvrn"),
                                           QString::fromUtf16(u"Fichier de paramétrage (*.pvrn)|*.pvrn"), QString()));
    QuandModal<QFileDialog>(verifier);
    EXPECT_FALSE(SelectionnerFichierEnregistrer(dossier.path(), nom, QStringLiteral("pdf"),
                                                QStringLiteral("Fichiers PDF|*.pdf"), QString()));
}

TEST(VerifierAffichage, SansAffichageUnMessageEnFrancais)
{
    // The first argument is the program's name and is never read as an option.
    const QStringList programme = {QStringLiteral("vornelle")};
    // Variables that are set but empty count as absent, and a lone "-platform" is the program's
    // name rather than the option.
    const struct
    {
        const char* Nom;
        QStringList Arguments;
        QStringList Environnement;
        bool Affichage;
    } cas[] = {
        {"nothing", programme, {QStringLiteral("HOME=/root")}, false},
        {"empty variables", programme, {QStringLiteral("DISPLAY="), QStringLiteral("WAYLAND_DISPLAY=")}, false},
        {"X display", programme, {QStringLiteral("DISPLAY=:0")}, true},
        {"Wayland", programme, {QStringLiteral("WAYLAND_DISPLAY=wayland-0")}, true},
        {"platform variable", programme, {QStringLiteral("QT_QPA_PLATFORM=offscreen")}, true},
        {"platform argument",
         {QStringLiteral("vornelle"), QStringLiteral("-platform"), QStringLiteral("offscreen")},
         {},
         true},
        {"a file named -platform is the program's name", {QStringLiteral("-platform")}, {}, false},
    };
    for (const auto& c : cas) {
        const QString message = VerifierAffichage(c.Arguments, c.Environnement);
        // An empty message means a display was found; otherwise the French message gives the
        // reason.
        EXPECT_EQ(message.isEmpty(), c.Affichage) << c.Nom;
        if (!c.Affichage) {
            EXPECT_EQ(message, QString::fromUtf16(u"Vornelle ne peut pas s'ouvrir : aucun affichage graphique n'est "
                                                  u"disponible (ni DISPLAY ni WAYLAND_DISPLAY). Lancez-le depuis une "
                                                  u"session de bureau."))
                << c.Nom;
        }
    }
}
