/*
 * Tests the dialog layer built over Qt. Filter strings made of "label|pattern" pairs become Qt
 * name filters, and carriage returns become line ends. Message boxes return Windows-style codes
 * such as IDYES or IDOK for the button pressed, and file dialogs fill in the name or list they are
 * given. A nested processing counter drives the wait cursor. Modal windows are driven by
 * QuandModal, which must be armed before the call that opens the window, because that call blocks
 * in the window's event loop until the timer's action closes it.
 */
#include "DialoguesFenetres.h"
#include "Fiches.h"
#include "Fichiers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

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
    // The timer has no parent and deletes itself with deleteLater once it acts or gives up; at one
    // poll every 10 ms, 500 tries give the 5 s limit.
    auto* minuterie = new QTimer;
    minuterie->setInterval(10);
    // The count is held through a shared pointer because the lambda's by-value captures are const,
    // yet the count must grow from one timeout to the next.
    auto essais = std::make_shared<int>(0);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, action, essais] {
        QWidget* modale = QApplication::activeModalWidget();
        // qobject_cast gives null when there is no modal window or when it is of another type, so
        // a wrong window counts as a failed try instead of being acted on.
        if (auto* fenetre = qobject_cast<T*>(modale)) {
            // The timer is stopped before the action so that the action runs at most once for each
            // call to QuandModal.
            minuterie->stop();
            minuterie->deleteLater();
            action(fenetre);
        } else if (++*essais > 500) {
            minuterie->stop();
            minuterie->deleteLater();
            ADD_FAILURE() << "expected modal window not shown";
            // The window is rejected only if it is a QDialog, since that is what lets the blocked
            // call return and the test go on.
            if (auto* dialogue = qobject_cast<QDialog*>(modale))
                dialogue->reject();
        }
    });
    minuterie->start();
}

// Types a name in the dialog's name field, as the user does.
void Taper(QFileDialog* dialogue, const QString& nom)
{
    // The name field is found by its object name; an ASSERT failure here returns from this helper
    // only, not from the calling test.
    auto* saisie = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(saisie, nullptr);
    saisie->setText(nom);
}

class DialoguesFenetres : public ::testing::Test
{
protected:
    // Runs once before the suite's first test; the application name is set first because the
    // boxes' titles are checked against it.
    static void SetUpTestSuite()
    {
        QApplication::setApplicationName(QStringLiteral("Vornelle"));
        InitialiserDialoguesFenetres();
    }
};
} // namespace

TEST(FiltresDialogue, PairesVersFiltresQt)
{
    // A label without parentheses gains its pattern, e.g. "Fichiers Excel|*.xls" gives "Fichiers
    // Excel (*.xls)"; ";" between patterns becomes a space, and an empty string or a label with no
    // pattern gives no filter.
    const QList<std::pair<QString, QStringList>> cas = {
        {QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn"), {QStringLiteral("Fichier Vornelle (*.vrn)")}},
        {QStringLiteral("Fichiers Excel|*.xls"), {QStringLiteral("Fichiers Excel (*.xls)")}},
        {QStringLiteral("Fichier de paramètrage (*.pvrn;*.vrn)|*.pvrn;*.vrn"),
         {QStringLiteral("Fichier de paramètrage (*.pvrn *.vrn)")}},
        {QStringLiteral("Fichiers PDF|*.pdf|Tous les fichiers|*.*"),
         {QStringLiteral("Fichiers PDF (*.pdf)"), QStringLiteral("Tous les fichiers (*.*)")}},
        {QString(), {}},
        {QStringLiteral("Libellé sans motif"), {}},
    };
    for (const auto& [filtre, attendu] : cas)
        EXPECT_EQ(ConvertirFiltreDialogue(filtre), attendu) << filtre.toStdString();
}

TEST(FiltresDialogue, RetoursChariotEnFinsDeLigne)
{
    // Each "\r" alone becomes "\n", so "\r\r" makes two line ends, while "\r\n" makes just one.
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
    // Each pass arms the watcher, then the blocking call returns the code of the button clicked:
    // Yes gives IDYES, No gives IDNO, Cancel gives IDCANCEL.
    for (const Cas& c :
         {Cas{QMessageBox::Yes, IDYES}, Cas{QMessageBox::No, IDNO}, Cas{QMessageBox::Cancel, IDCANCEL}}) {
        QuandModal<QMessageBox>([c](QMessageBox* boite) {
            EXPECT_EQ(boite->windowTitle(), QStringLiteral("Vornelle"));
            // "<b>" is shown as written because the format is plain text, and the "\r\r" of the
            // call arrives as "\n\n".
            EXPECT_EQ(boite->text(), QStringLiteral("Enregistrer <b>Dupont</b> ?\n\nOui ou non"));
            EXPECT_EQ(boite->textFormat(), Qt::PlainText);
            EXPECT_EQ(boite->icon(), QMessageBox::Question);
            EXPECT_EQ(boite->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            // defaultButton returns a QPushButton*, so it is cast to compare it with button().
            EXPECT_EQ(static_cast<QAbstractButton*>(boite->defaultButton()), boite->button(QMessageBox::Yes));
            EXPECT_TRUE(boite->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            boite->button(c.Bouton)->click();
        });
        EXPECT_EQ(AfficherQuestion(QStringLiteral("Enregistrer <b>Dupont</b> ?\r\rOui ou non"), false), c.Code);
    }
}

TEST_F(DialoguesFenetres, EchapRendAnnulerOuOK)
{
    // The Escape key is sent straight to the box: a question gives IDCANCEL, and an information
    // box, whose only button is OK, gives IDOK.
    const auto echap = [](QMessageBox* boite) {
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(boite, &touche);
    };
    QuandModal<QMessageBox>(echap);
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
        // The locals are captured by reference; the action runs inside afficher()'s modal loop,
        // before they go out of scope.
        QuandModal<QMessageBox>([&](QMessageBox* boite) {
            vue = boite->icon();
            boutons = boite->standardButtons();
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
    // Checks the save mode, the converted filter, the suffix taken from the "pdf" argument, that
    // overwrite confirmation is kept, and that the dialog opens in the given folder.
    QuandModal<QFileDialog>([&](QFileDialog* dialogue) {
        EXPECT_EQ(dialogue->windowTitle(), QStringLiteral("Enregistrer dans un fichier"));
        EXPECT_EQ(dialogue->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialogue->nameFilters(), QStringList{QStringLiteral("Fichiers PDF (*.pdf)")});
        EXPECT_EQ(dialogue->defaultSuffix(), QStringLiteral("pdf"));
        EXPECT_FALSE(dialogue->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialogue->directory().absolutePath(), dossier.path());
        Taper(dialogue, QStringLiteral("Rapport"));
        static_cast<QDialog*>(dialogue)->accept(); // the file dialog checks the name as on "Save"
    });
    // The name passed in is replaced: the typed "Rapport" gains the default suffix and comes back
    // as the full path in the folder.
    QString nom = QStringLiteral("Dupont");
    ASSERT_TRUE(SelectionnerFichierEnregistrer(dossier.path(), nom, QStringLiteral("pdf"),
                                               QStringLiteral("Fichiers PDF|*.pdf"), QString()));
    EXPECT_EQ(nom, dossier.filePath(QStringLiteral("Rapport.pdf")));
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
        // Rejecting makes the call return false and leaves nom as it was.
        dialogue->reject();
    });
    EXPECT_FALSE(SelectionnerFichierOuvrir(dossier.path(), nom, QStringLiteral("vrn"),
                                           QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn"), QString()));
    EXPECT_EQ(nom, fichier.fileName());

    QStringList liste;
    QuandModal<QFileDialog>([&](QFileDialog* dialogue) {
        EXPECT_EQ(dialogue->fileMode(), QFileDialog::ExistingFiles);
        Taper(dialogue, QStringLiteral("Martin.vrn"));
        static_cast<QDialog*>(dialogue)->accept(); // the file dialog checks the name as on "Save"
    });
    // The several-file variant fills the list with the absolute path of each file chosen.
    EXPECT_TRUE(SelectionnerFichiersOuvrir(dossier.path(), liste, QStringLiteral("vrn"),
                                           QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn"), QString()));
    EXPECT_EQ(liste, QStringList{fichier.fileName()});
    EXPECT_FALSE(AfficherDialogueImpression());
}

TEST_F(DialoguesFenetres, SablierDuCompteurDeTraitement)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    // The wait cursor appears at the first start and stays until the count drops back to zero, so
    // two starts need two ends.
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
    CommencerTraitement(true);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    TerminerTraitement(true);
    TerminerTraitement(false);
    EXPECT_TRUE(AucunTraitementEnCours());
}

TEST_F(DialoguesFenetres, CouleursDeLEcran)
{
    // The global colour count matches the value read, which is computed from the primary screen's
    // depth.
    EXPECT_EQ(NombreCouleursEcran, LireNombreCouleurs());
    EXPECT_EQ(LireNombreCouleurs(), CalculerNombreCouleurs(QGuiApplication::primaryScreen()->depth()));
}
