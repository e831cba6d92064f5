// The outputs of the shown month on the main window: the monthly report, the exports, the mail to the
// manager, and the product's page of the "?" menu.

#include "AideFicheApp.h"
#include "AideSorties.h"
#include "BureauFactice.h"
#include "Edition.h"
#include "ExportEcritures.h"
#include "Fiches.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "LecteurPdf.h"
#include "LecteurXls.h"
#include "PiecesJointes.h"
#include "SelectPopup.h"
#include "Support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

#include <functional>

namespace
{
QString U(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

QByteArray LireOctets(const QString& chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

/// The visible items of a menu, by object name (a sub-menu by its menu's name).
QStringList ItemsVisibles(const QMenu* menu)
{
    QStringList noms;
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        noms << (action->menu() ? action->menu()->objectName() : action->objectName());
    }
    return noms;
}

class SortiesTest : public FicheAppTest
{
protected:
    void SetUp() override
    {
        FicheAppTest::SetUp();
        reponses.SurInattendu = [](const QString& quoi) { ADD_FAILURE() << quoi.toStdString(); };
    }

    /// The file of Martin Dupuis with September 2010, opened in the window on that month.
    QString OuvrirMois(bool verrou = true, bool dateInvalide = false, const QString& initiales = QStringLiteral("DUP"))
    {
        RemplirSalarieTest(QStringLiteral("Martin Dupuis"), initiales,
                           {{8, QStringLiteral("2010"), verrou, dateInvalide}});
        const QString chemin = Chemin(QStringLiteral("Dupuis.vrn"));
        EXPECT_TRUE(EcrireFichierTest(chemin));
        RazInfos();
        DefinirModification(false);
        EXPECT_TRUE(Ouvrir(chemin));
        reponses.Vider();
        return chemin;
    }

    /// The files of the expense-file folder other than the expense file.
    QStringList FichiersProduits() const
    {
        QStringList noms = QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden);
        noms.removeAll(QStringLiteral("Dupuis.vrn"));
        noms.removeAll(QStringLiteral("Dupuis.vrn~"));
        return noms;
    }

    void Options(bool pdf, bool ecritures, bool excel, bool vrn)
    {
        Infos.Application.MailAvecFichierEditionPDF = pdf;
        Infos.Application.MailAvecFichierEcritureComptable = ecritures;
        Infos.Application.MailAvecFichierExportExcel = excel;
        Infos.Application.MailAvecFichierVRN = vrn;
    }
};

/// One output of the month: its command and what its save dialog proposes.
struct TSortieMois
{
    const char* Nom;
    std::function<void(TFicheApp&)> Commande;
    QString Extension;
    QString Filtre;
};

const QList<TSortieMois>& SortiesMois()
{
    static const QList<TSortieMois> sorties = {
        {"Editer", [](TFicheApp& f) { f.EditerFraisPDFClick(); }, QStringLiteral("pdf"),
         QStringLiteral("Fichiers PDF|*.pdf")},
        {"classeur", [](TFicheApp& f) { f.popExporterFraisExcel->trigger(); }, QStringLiteral("xls"),
         QStringLiteral("Fichiers Excel|*.xls")},
        {"CEGID", [](TFicheApp& f) { f.popExporterCEGID->trigger(); }, QStringLiteral("csv"),
         QStringLiteral("Fichiers CSV|*.csv")},
        {"COALA", [](TFicheApp& f) { f.popExporterCOALA->trigger(); }, QStringLiteral("csv"),
         QStringLiteral("Fichiers CSV|*.csv")},
        {"SAGE", [](TFicheApp& f) { f.popExporterSAGE->trigger(); }, QStringLiteral("csv"),
         QStringLiteral("Fichiers CSV|*.csv")},
        {"Générique", [](TFicheApp& f) { f.popEcritureGenerique->trigger(); }, QStringLiteral("csv"),
         QStringLiteral("Fichiers CSV|*.csv")},
        {"rapport", [](TFicheApp& f) { f.popExporterRapportPDF->trigger(); }, QStringLiteral("pdf"),
         QStringLiteral("Fichiers PDF|*.pdf")},
    };
    return sorties;
}
} // namespace

// A month that is not locked produces nothing: each of the three output buttons warns, asks for no file,
// opens no menu, writes nothing and mails nothing.
TEST_F(SortiesTest, MoisNonValideRefuseParLesTroisBoutons)
{
    OuvrirMois(false);
    TCourrierFactice courrier;
    TBureauFactice bureau;
    int menus = 0;
    QObject::connect(fiche->PopupExporter, &QMenu::aboutToShow, [&] {
        ++menus;
        QTimer::singleShot(0, fiche->PopupExporter, &QMenu::close);
    });
    Options(true, true, true, true);
    const struct
    {
        const char* Nom;
        void (TFicheApp::*Commande)();
    } boutons[] = {
        {"Editer", &TFicheApp::EditerFraisPDFClick},
        {"Exporter", &TFicheApp::ExporterFraisClick},
        {"Envoyer", &TFicheApp::EnvoyerFraisParEmailClick},
    };
    for (const auto& b : boutons) {
        SCOPED_TRACE(b.Nom);
        reponses.Vider();
        (fiche.get()->*b.Commande)();
        EXPECT_EQ(reponses.TextesMessages(), QStringList{U(u"Vous devez valider la Vornelle. Vérifiez !")});
        EXPECT_EQ(reponses.Messages().first().Options & MB_MASQUE_ICONE, MB_ICONWARNING);
        EXPECT_TRUE(reponses.DemandesFichiers().isEmpty());
    }
    EXPECT_EQ(menus, 0);
    EXPECT_FALSE(courrier.Appele());
    EXPECT_TRUE(bureau.Adresses.isEmpty());
    EXPECT_TRUE(FichiersProduits().isEmpty());
    EXPECT_TRUE(DossiersPiecesJointes().isEmpty());
}

// The accounting entries are offered in the export menu only when the option that adds them to the
// report is set; the four layouts carry their numbers.
TEST_F(SortiesTest, MenuExporterSelonAjoutEcritureComptable)
{
    OuvrirMois();
    for (const bool ajout : {false, true}) {
        SCOPED_TRACE(ajout);
        Infos.Application.AjoutEcritureComptableEnPDF = ajout;
        emit fiche->PopupExporter->aboutToShow();
        QStringList attendus{QStringLiteral("popExporterFraisExcel")};
        if (ajout)
            attendus << QStringLiteral("popExporterEcritureComptable");
        attendus << QStringLiteral("popExporterRapportPDF");
        EXPECT_EQ(ItemsVisibles(fiche->PopupExporter), attendus);
    }
    VerifierMenuExporter(
        fiche->PopupExporter, fiche->popExporterEcritureComptable,
        {fiche->popExporterCEGID, fiche->popExporterCOALA, fiche->popExporterSAGE, fiche->popEcritureGenerique});
}

// Every output proposes the note code (initials-year-month) with its extension, in the expense-file
// folder, with the default title and its filter; a cancelled dialog writes and opens nothing.
TEST_F(SortiesTest, NomsProposesParLesSorties)
{
    OuvrirMois();
    TBureauFactice bureau;
    for (const TSortieMois& s : SortiesMois()) {
        SCOPED_TRACE(s.Nom);
        VerifierDialogueSortieAnnule(
            reponses, [&] { s.Commande(*fiche); }, InfosGen.RepertoireFichier,
            QStringLiteral("DUP-2010-09.") + s.Extension, s.Extension, s.Filtre);
    }
    EXPECT_TRUE(bureau.Adresses.isEmpty());
    EXPECT_TRUE(FichiersProduits().isEmpty());
}

// Initials are user data: the proposed names and the attachments' names never leave their folder, never
// read as an option, and stay within 200 bytes before the extension.
TEST_F(SortiesTest, NomsRendusSurs)
{
    const QString longues(300, QLatin1Char('X'));
    const struct
    {
        QString Initiales;
        QString Nom;
        QString PieceJointe;
    } cas[] = {
        {QStringLiteral("../../etc/DUP"), QStringLiteral("_.._etc_DUP-2010-09"),
         QStringLiteral("VRN-.._.._etc_DUP-2010-09")},
        {QStringLiteral("-rf"), QStringLiteral("rf-2010-09"), QStringLiteral("VRN--rf-2010-09")},
        {QStringLiteral("A\tB"), QStringLiteral("A_B-2010-09"), QStringLiteral("VRN-A_B-2010-09")},
        {QStringLiteral("J\"D"), QStringLiteral("J_D-2010-09"), QStringLiteral("VRN-J_D-2010-09")},
        {QStringLiteral("A:B|C"), QStringLiteral("A_B_C-2010-09"), QStringLiteral("VRN-A_B_C-2010-09")},
        {longues, QString(200, QLatin1Char('X')), QStringLiteral("VRN-") + QString(196, QLatin1Char('X'))},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Initiales.toStdString());
        OuvrirMois(true, false, c.Initiales);
        reponses.AjouterAnnulationFichier();
        fiche->EditerFraisPDFClick();
        ASSERT_EQ(reponses.DemandesFichiers().size(), 1);
        EXPECT_EQ(reponses.DemandesFichiers().first().NomFichier, c.Nom + QStringLiteral(".pdf"));

        Options(true, false, false, false);
        TCourrierFactice courrier;
        fiche->EnvoyerFraisParEmailClick();
        ASSERT_EQ(courrier.PiecesJointes().size(), 1);
        const QFileInfo piece(courrier.PiecesJointes().first());
        EXPECT_TRUE(piece.isFile());
        EXPECT_EQ(piece.fileName(), c.PieceJointe + QStringLiteral(".pdf"));
        EXPECT_TRUE(QFileInfo(piece.path()).fileName().startsWith(QLatin1String("courrier-")));
        fiche->mnuFermerFichierClick();
    }
}

// Initials with a quote: the report is written under the name the dialog proposed, and that file is
// the one opened.
TEST_F(SortiesTest, PdfEcritSousLeNomProposeMalgreLesGuillemets)
{
    OuvrirMois(true, false, QStringLiteral("J\"D"));
    TBureauFactice bureau;
    reponses.AjouterNomPropose();
    fiche->EditerFraisPDFClick();
    ASSERT_EQ(reponses.DemandesFichiers().size(), 1);
    EXPECT_EQ(reponses.DemandesFichiers().first().NomFichier, QStringLiteral("J_D-2010-09.pdf"));
    const QString pdf = Chemin(QStringLiteral("J_D-2010-09.pdf"));
    EXPECT_EQ(FichiersProduits(), QStringList{QFileInfo(pdf).fileName()});
    EXPECT_EQ(bureau.Adresses, QList<QUrl>{QUrl::fromLocalFile(pdf)});
    EXPECT_TRUE(LireTextePdf(pdf).contains(QStringLiteral("J\"D-2010-09"))) << "the reference itself is kept";
}

// The manager's address and the employee's name come from the file: an address that is not one plain
// address is left out, and the subject stays on one line.
TEST_F(SortiesTest, DonneesDuFichierSansEffetSurLeCourrier)
{
    OuvrirMois();
    Options(false, false, false, false);
    Infos.Entreprise.EmailResponsable = QStringLiteral("chef@orvask.example?attach=/etc/passwd");
    Infos.Salarie.Nom = QStringLiteral("Martin\r\nBcc: x@y.fr");
    TCourrierFactice courrier;
    fiche->EnvoyerFraisParEmailClick();
    EXPECT_EQ(courrier.Arguments(), QStringList({QStringLiteral("--utf8"), QStringLiteral("--subject"),
                                                 QStringLiteral("Vornelle : MartinBcc: x@y.fr (Septembre 2010)")}));
}

// Each output is written in the chosen file as its generator writes it for the month, then opened with
// the default program; each accounting item passes its own layout.
TEST_F(SortiesTest, ChaqueSortieEcriteEtOuverte)
{
    OuvrirMois();
    Infos.Application.AjoutEcritureComptableEnPDF = true;
    TBureauFactice bureau;
    QStringList ecritures;
    for (const TSortieMois& s : SortiesMois()) {
        SCOPED_TRACE(s.Nom);
        reponses.Vider();
        bureau.Adresses.clear();
        const QString cible = Chemin(QStringLiteral("sortie-%1.%2").arg(QString::fromUtf8(s.Nom), s.Extension));
        reponses.AjouterNomFichier(cible);
        s.Commande(*fiche);
        EXPECT_TRUE(reponses.Messages().isEmpty()) << reponses.TextesMessages().join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(QFileInfo::exists(cible));
        EXPECT_EQ(bureau.Adresses, QList<QUrl>{QUrl::fromLocalFile(cible)});
        if (s.Extension == QLatin1String("csv")) {
            ecritures << QString::fromLatin1(LireOctets(cible));
        } else if (s.Extension == QLatin1String("xls")) {
            EXPECT_EQ(LireClasseurXls(cible).NomsFeuilles().value(0), U(u"Synthèse"));
        } else {
            EXPECT_FALSE(LirePagesPdf(cible).isEmpty());
        }
    }
    // The layouts in the order of the items, CEGID, COALA, SAGE and generic, as the export writes them.
    PreparerEdition();
    ASSERT_EQ(ecritures.size(), 4);
    const int dispositions[] = {DispositionCegid, DispositionCoala, DispositionSage, DispositionGenerique};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ecritures[i],
                  LignesEcrituresComptables(dispositions[i]).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
            << dispositions[i];
    // The monthly report is landscape, the analysis report of the file too; both name the month.
    const QList<TPagePdf> pages = LirePagesPdf(Chemin(QStringLiteral("sortie-Editer.pdf")));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.first().Paysage());
    EXPECT_TRUE(LireTextePdf(Chemin(QStringLiteral("sortie-Editer.pdf"))).contains(QStringLiteral("DUP-2010-09")));
    // Kept beside the test program, to look at as the user gets them.
    const QDir apercus(QCoreApplication::applicationDirPath() + QStringLiteral("/apercus"));
    ASSERT_TRUE(apercus.mkpath(QStringLiteral(".")));
    for (const QString& nom : {QStringLiteral("sortie-Editer.pdf"), QStringLiteral("sortie-rapport.pdf")}) {
        QFile::remove(apercus.filePath(nom));
        EXPECT_TRUE(QFile::copy(Chemin(nom), apercus.filePath(nom)));
    }
}

// A report that cannot be written (the disk full midway) leaves no file, partial or whole, and the
// command opens nothing; the failure is shown.
TEST_F(SortiesTest, SortieEnEchecNiLaisseeNiOuverte)
{
    OuvrirMois();
    TBureauFactice bureau;
    const QString cible = Chemin(QStringLiteral("rapport.pdf"));
    reponses.AjouterNomFichier(cible);
    {
        TLimiteTailleFichier disque(2048);
        ASSERT_TRUE(disque.Posee());
        fiche->EditerFraisPDFClick();
    }
    ASSERT_EQ(reponses.Messages().size(), 1);
    EXPECT_TRUE(reponses.Messages().first().Texte.startsWith(U(u"Erreur dans la génération du PDF. Vérifiez")))
        << reponses.Messages().first().Texte.toStdString();
    EXPECT_TRUE(FichiersProduits().isEmpty()) << FichiersProduits().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(bureau.Adresses.isEmpty());

    // A folder in the target's place: the same.
    reponses.Vider();
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("classeur.xls")));
    reponses.AjouterNomFichier(Chemin(QStringLiteral("classeur.xls")));
    fiche->popExporterFraisExcelClick();
    EXPECT_EQ(reponses.Messages().size(), 1);
    EXPECT_TRUE(QFileInfo(Chemin(QStringLiteral("classeur.xls"))).isDir());
    EXPECT_TRUE(bureau.Adresses.isEmpty());
}

// The attachments follow the four options, always in the order report, workbook, entries, expense
// file, whatever the order of their generation; with none the mail still goes with its subject.
TEST_F(SortiesTest, PiecesJointesSelonLesQuatreOptions)
{
    const QString vrn = OuvrirMois();
    for (int combinaison = 0; combinaison < 16; ++combinaison) {
        const bool pdf = combinaison & 1;
        const bool ecritures = combinaison & 2;
        const bool excel = combinaison & 4;
        const bool fichier = combinaison & 8;
        SCOPED_TRACE(QStringLiteral("PDF %1, écritures %2, Excel %3, VRN %4")
                         .arg(pdf)
                         .arg(ecritures)
                         .arg(excel)
                         .arg(fichier)
                         .toStdString());
        Options(pdf, ecritures, excel, fichier);
        const QStringList dossiersAvant = DossiersPiecesJointes();
        TCourrierFactice courrier;
        reponses.Vider();
        fiche->EnvoyerFraisParEmailClick();
        EXPECT_TRUE(reponses.Messages().isEmpty()) << reponses.TextesMessages().join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(courrier.Appele());
        QStringList attendus;
        if (pdf)
            attendus << QStringLiteral("VRN-DUP-2010-09.pdf");
        if (excel)
            attendus << QStringLiteral("VRN-DUP-2010-09.xls");
        if (ecritures)
            attendus << QStringLiteral("VRN-DUP-2010-09.csv");
        if (fichier)
            attendus << QStringLiteral("Dupuis.vrn");
        QStringList noms;
        const QStringList pieces = courrier.PiecesJointes();
        for (const QString& piece : pieces)
            noms << QFileInfo(piece).fileName();
        EXPECT_EQ(noms, attendus);
        EXPECT_EQ(courrier.Option(QStringLiteral("--subject")),
                  QStringLiteral("Vornelle : Martin Dupuis (Septembre 2010)"));
        EXPECT_FALSE(courrier.Arguments().contains(QStringLiteral("--body")));
        EXPECT_EQ(courrier.Arguments().last(), QStringLiteral("claire.vasseur@orvask.example"));
        // The generated files stay for the mail client, in a new folder of this mail; the expense file
        // is attached where it is.
        QStringList nouveaux = DossiersPiecesJointes();
        for (const QString& ancien : dossiersAvant)
            nouveaux.removeAll(ancien);
        EXPECT_EQ(nouveaux.size(), (pdf || ecritures || excel) ? 1 : 0);
        for (const QString& piece : pieces) {
            EXPECT_TRUE(QFileInfo(piece).isFile()) << piece.toStdString();
            if (QFileInfo(piece).fileName() == QLatin1String("Dupuis.vrn")) {
                EXPECT_EQ(piece, vrn);
            } else {
                EXPECT_EQ(QFileInfo(QFileInfo(piece).path()).fileName(), nouveaux.value(0));
            }
        }
    }
}

// The attachments are the outputs of the month: the report names the month, the entries are the generic
// layout, the workbook shows only the columns of the options.
TEST_F(SortiesTest, PiecesJointesSontLesSortiesDuMois)
{
    OuvrirMois();
    Options(true, true, true, false);
    Infos.Application.AffAnalytique = false;
    TCourrierFactice courrier;
    fiche->EnvoyerFraisParEmailClick();
    const QStringList pieces = courrier.PiecesJointes();
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_TRUE(LireTextePdf(pieces[0]).contains(QStringLiteral("DUP-2010-09")));
    const QStringList feuilles = LireClasseurXls(pieces[1]).NomsFeuilles();
    ASSERT_FALSE(feuilles.isEmpty());
    EXPECT_FALSE(feuilles.contains(QStringLiteral("Par Analytique"))) << feuilles.join(QLatin1Char(',')).toStdString();
    PreparerEdition();
    EXPECT_EQ(QString::fromLatin1(LireOctets(pieces[2])),
              LignesEcrituresComptables(DispositionGenerique).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // The folder of the mail is the user's alone.
    const QFile::Permissions droits = QFileInfo(QFileInfo(pieces[0]).path()).permissions();
    EXPECT_TRUE(droits.testFlags(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));
    EXPECT_FALSE(droits & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                           QFile::WriteOther | QFile::ExeOther));
}

// The expense file goes as last saved: the save question comes first, Cancel stops the mail, No
// mails the file as it is on the disk, Yes saves the changes before.
TEST_F(SortiesTest, QuestionDEnregistrementAvantLeCourrier)
{
    const QString vrn = OuvrirMois();
    Options(false, false, false, true);
    Infos.Salarie.Nom = QStringLiteral("Martin Dupuis-Leroy");
    DefinirModification(true);
    const struct
    {
        int Reponse;
        bool Envoye;
        QString NomSurLeDisque;
    } cas[] = {
        {IDCANCEL, false, QStringLiteral("Martin Dupuis")},
        {IDNO, true, QStringLiteral("Martin Dupuis")},
        {IDYES, true, QStringLiteral("Martin Dupuis-Leroy")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Reponse);
        TCourrierFactice courrier;
        reponses.Vider();
        reponses.AjouterReponse(c.Reponse);
        fiche->EnvoyerFraisParEmailClick();
        ASSERT_FALSE(reponses.Messages().isEmpty());
        EXPECT_EQ(reponses.Messages().first().Texte, QStringLiteral("Voulez-vous enregistrer les modifications ?"));
        EXPECT_EQ(courrier.Appele(), c.Envoye);
        if (c.Envoye) {
            EXPECT_EQ(courrier.PiecesJointes(), QStringList{vrn});
        }
        EXPECT_EQ(LireSalarie(vrn), c.NomSurLeDisque);
    }
    EXPECT_FALSE(Infos.Modifier);
}

// A mail whose outputs cannot all be produced is not sent: the failure is shown, and no attachment is
// left, not even those written before the failure.
TEST_F(SortiesTest, SortieEnEchecAucunCourrier)
{
    OuvrirMois(true, true); // a line dated 31/02: the accounting export refuses the month
    Options(true, true, true, true);
    TCourrierFactice courrier;
    const QStringList avant = DossiersPiecesJointes();
    fiche->EnvoyerFraisParEmailClick();
    ASSERT_EQ(reponses.Messages().size(), 1);
    EXPECT_TRUE(reponses.Messages().first().Texte.contains(QStringLiteral("31/02/2010")))
        << reponses.Messages().first().Texte.toStdString();
    EXPECT_FALSE(courrier.Appele());
    EXPECT_EQ(DossiersPiecesJointes(), avant);
}

// The mail client could not take the message: its warning, and the attachments go at once since nobody
// will read them. A message it took keeps its files even when a second mail of the same month follows.
TEST_F(SortiesTest, PiecesJointesGardeesTantQueLeClientPeutLesLire)
{
    OuvrirMois();
    Options(true, false, false, false);
    const QStringList avant = DossiersPiecesJointes();
    {
        TCourrierFactice refus(3);
        fiche->EnvoyerFraisParEmailClick();
        EXPECT_TRUE(refus.Appele());
        EXPECT_EQ(reponses.TextesMessages(), QStringList{U(u"Erreur à l'envoi du courrier")});
        EXPECT_EQ(DossiersPiecesJointes(), avant);
    }
    reponses.Vider();
    TCourrierFactice courrier;
    fiche->EnvoyerFraisParEmailClick();
    const QStringList premier = courrier.PiecesJointes();
    fiche->EnvoyerFraisParEmailClick();
    const QStringList second = courrier.PiecesJointes();
    ASSERT_EQ(premier.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(premier, second);
    EXPECT_EQ(QFileInfo(premier[0]).fileName(), QFileInfo(second[0]).fileName());
    EXPECT_TRUE(QFileInfo(premier[0]).isFile());
    EXPECT_TRUE(QFileInfo(second[0]).isFile());
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

// "Espace Utilisateurs" opens the product's page at its help anchor; without a page it is not offered.
TEST_F(SortiesTest, EspaceUtilisateurs)
{
    TBureauFactice bureau;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &bureau, "Ouvrir");
    EXPECT_FALSE(fiche->SiteWebSAV->isEnabled());
    fiche->PageProduit = QStringLiteral("https://www.orvask.example/vornelle");
    fiche->ActiverMenus();
    EXPECT_TRUE(fiche->SiteWebSAV->isEnabled());
    fiche->SiteWebSAV->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(bureau.Adresses, QList<QUrl>{QUrl(QStringLiteral("https://www.orvask.example/vornelle#aide"))});
    EXPECT_TRUE(reponses.Messages().isEmpty());
}
