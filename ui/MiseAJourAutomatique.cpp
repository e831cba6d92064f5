/*
 * Builds the automatic update window and its proxy options window in code, and runs the
 * new-version check made at start-up. AfficherMiseAJourAutomatique copies the caller's dates and
 * settings into the window's public fields, runs it modally, and copies them back whatever the
 * result. The update button sets up the member service WebUpdate from those fields and runs it.
 * The service then calls back into the window through the handlers set in the constructor: the
 * download panels, the progress, the messages and the date changes. The start-up check uses a
 * separate service of its own and shows only its question. The options window is filled from the
 * shared web client's proxy settings and hands them back to that client when confirmed.
 */
#include "MiseAJourAutomatique.h"

#include "Alignement.h"
#include "CouleursSysteme.h"
#include "DefGlobal.h"
#include "DessinControles.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Fichiers.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "Formatage.h"
#include "GlobalWeb.h"
#include "MemoRTF.h"
#include "Messages.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "Ressources.h"
#include "ValeursSaisie.h"

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>

namespace
{
// The values passed to done() and returned by exec(); each caller compares exec() with ResultatOK,
// so any other way of closing counts as not confirmed.
constexpr int ResultatOK = 1;
constexpr int ResultatAnnuler = 2;
// Side of the square logo, used both for the label's geometry and for the size the icon is scaled
// to.
constexpr int TailleLogo = 32;
const QColor CouleurFiche(215, 230, 242);

const QString TexteRemisAuSysteme =
    QStringLiteral("Le paquet de la nouvelle version a été vérifié et confié à l'installateur de paquets du système : "
                   "suivez ses instructions, puis relancez le logiciel.");

// The tooltip also becomes the accessible description, and a glyph is loaded only when a resource
// name is given, so either can be left empty.
TFocusBtn* CreerBouton(QWidget* parent, const char* nom, const QString& caption, const QRect& place,
                       const QString& bulle = QString(), const QString& glyphe = QString())
{
    auto* bouton = new TFocusBtn(caption, parent);
    bouton->setObjectName(QLatin1String(nom));
    bouton->setGeometry(place);
    if (!bulle.isEmpty()) {
        bouton->setToolTip(bulle);
        bouton->setAccessibleDescription(bulle);
    }
    if (!glyphe.isEmpty())
        bouton->setGlyph(ImageRessource(glyphe));
    return bouton;
}

// Name, caption, the dialogs' font and colour, and the fixed client size of a window.
void PreparerFiche(QDialog* fiche, const char* nom, const QString& titre, QSize taille)
{
    fiche->setObjectName(QLatin1String(nom));
    fiche->setWindowTitle(titre);
    fiche->setFont(PoliceControles());
    DefinirCouleurControle(fiche, CouleurFiche);
    fiche->setFixedSize(taille);
}

// Centres on the primary screen's available area, or leaves the window where it is when there is
// no primary screen. Example: for an area of 1920×1040 at the origin, the centre is (959, 519); a
// 438×190 window has its rect centre at (218, 94), so it moves to (741, 425).
void CentrerSurEcran(QWidget* fiche)
{
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        fiche->move(ecran->availableGeometry().center() - fiche->rect().center());
}

// The explanation: two paragraphs in Tahoma, a few words in bold; the lines of a paragraph run on.
const QString TexteExplication = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}}\r\n"
    "\\f0\\fs16 En mettant \\'e0 jour votre logiciel, vous disposerez des \\b derni\\'e8res am\\'e9liorations\\b0  \r\n"
    "apport\\'e9es. Ne vous privez pas de ce service compris dans votre abonnement.\\par\r\n"
    "\\par\r\n"
    "\\b Important\\b0  : Pour utiliser cette mise \\'e0 jour automatique, vous devez \\b \\'eatre connect\\'e9 \\'e0 "
    "\r\n"
    "Internet\\b0  \\'e0 partir de cet ordinateur.\\par\r\n"
    "}");

// adjustSize gives the label the size of its text, so only its top-left corner is chosen here.
QLabel* CreerLibelle(QWidget* parent, const char* nom, const QString& texte, int gauche, int haut)
{
    auto* libelle = new QLabel(texte, parent);
    libelle->setObjectName(QLatin1String(nom));
    libelle->move(gauche, haut);
    libelle->adjustSize();
    return libelle;
}

// As the label's buddy, the field takes the focus through the label's shortcut, and assistive
// tools name the field by the label.
TPersoEdit* CreerZone(QWidget* parent, const char* nom, const QRect& place, QLabel* libelle)
{
    auto* zone = new TPersoEdit(parent);
    zone->setObjectName(QLatin1String(nom));
    zone->setGeometry(place);
    // The proxy options go to the settings file, which holds any character.
    zone->setTexteFichier(false);
    libelle->setBuddy(zone);
    return zone;
}
} // namespace

// ---- The update window ----------------------------------------------------------------------------------

TFicheMiseAJourAutomatique::TFicheMiseAJourAutomatique(QWidget* parent) : QDialog(parent)
{
    // Fixed client size of 438×190; the panels below are placed against those numbers, such as the
    // 20-pixel status bar and the 58-pixel button panel just above it.
    PreparerFiche(this, "FicheMiseAJourAutomatique", QStringLiteral("Mise à jour automatique du logiciel"),
                  QSize(438, 190));

    FondLogiciel = new TFond(this);
    FondLogiciel->setObjectName(QStringLiteral("FondLogiciel"));
    FondLogiciel->resize(width(), 41);
    FondLogiciel->setColor(clWindow);
    DefinirAlign(FondLogiciel, alTop);
    Logo = new QLabel(FondLogiciel);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setGeometry(5, 4, TailleLogo, TailleLogo);
    Logo->setAlignment(Qt::AlignCenter);
    FondTitreLogiciel = new TFond(FondLogiciel);
    FondTitreLogiciel->setObjectName(QStringLiteral("FondTitreLogiciel"));
    FondTitreLogiciel->setGeometry(42, 3, width() - 45, 35);
    FondTitreLogiciel->setColor(QColor(204, 228, 242));
    FondTitreLogiciel->setColorTo(QColor(126, 175, 235));
    FondTitreLogiciel->setColorDirection(fdLeftToRight);
    TitreLogiciel = new QLabel(FondTitreLogiciel);
    TitreLogiciel->setObjectName(QStringLiteral("TitreLogiciel"));
    TitreLogiciel->setTextFormat(Qt::PlainText);
    TitreLogiciel->setAlignment(Qt::AlignCenter);
    TitreLogiciel->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    DefinirCouleurPoliceControle(TitreLogiciel, QColor(0, 0, 255));
    // A zero blur with an offset of (1, 1) draws a sharp copy of the title one pixel lower and to
    // the right, in the button-shadow colour.
    auto* ombre = new QGraphicsDropShadowEffect(TitreLogiciel);
    ombre->setOffset(1, 1);
    ombre->setBlurRadius(0);
    ombre->setColor(clBtnShadow);
    TitreLogiciel->setGraphicsEffect(ombre);
    DefinirAlign(TitreLogiciel, alClient);

    BarreEtat = new QStatusBar(this);
    BarreEtat->setObjectName(QStringLiteral("BarreEtat"));
    BarreEtat->setSizeGripEnabled(false);
    BarreEtat->setGeometry(0, height() - 20, width(), 20);
    TexteBarreEtat = new QLabel(BarreEtat);
    TexteBarreEtat->setObjectName(QStringLiteral("TexteBarreEtat"));
    TexteBarreEtat->setTextFormat(Qt::PlainText);
    BarreEtat->addWidget(TexteBarreEtat, 1);
    PanneauTelechargement = new QLabel(QStringLiteral("Téléchargement en cours..."), BarreEtat);
    PanneauTelechargement->setObjectName(QStringLiteral("PanneauTelechargement"));
    PanneauTelechargement->setFixedWidth(140);
    BarreEtat->addWidget(PanneauTelechargement);
    ProgressionTelechargement = new QProgressBar(BarreEtat);
    ProgressionTelechargement->setObjectName(QStringLiteral("ProgressionTelechargement"));
    ProgressionTelechargement->setAccessibleName(QStringLiteral("Progression du téléchargement"));
    ProgressionTelechargement->setRange(0, 100);
    ProgressionTelechargement->setFixedSize(50, 14);
    ProgressionTelechargement->setTextVisible(false);
    BarreEtat->addWidget(ProgressionTelechargement);
    DefinirAlign(BarreEtat, alBottom);

    FondBouton = new TFond(this);
    FondBouton->setObjectName(QStringLiteral("FondBouton"));
    // Placed just above the 20-pixel status bar, which is aligned to the bottom first.
    FondBouton->setGeometry(0, height() - 20 - 58, width(), 58);
    DefinirAlign(FondBouton, alBottom);
    VerifDispo = new TPersoCheckBox(
        QStringLiteral("Vérifier la présence d'une nouvelle version au lancement du logiciel"), FondBouton);
    VerifDispo->setObjectName(QStringLiteral("VerifDispo"));
    VerifDispo->setGeometry(33, 3, 372, 17);
    MettreAJour =
        CreerBouton(FondBouton, "MettreAJour", QStringLiteral("Mettre à jour le logiciel par Internet"),
                    QRect(33, 24, 216, 29), QStringLiteral("Mise à jour automatique du logiciel par Internet"));
    Options = CreerBouton(FondBouton, "Options", QStringLiteral("Options"), QRect(255, 24, 72, 29),
                          QStringLiteral("Paramètres de la mise à jour"));
    Fermer = CreerBouton(FondBouton, "Fermer", QStringLiteral("Fermer"), QRect(333, 24, 72, 29), QString(),
                         QStringLiteral("fermer"));
    Fermer->setModalResult(ResultatAnnuler);
    Fermer->setCancel(true);

    auto* fondExplication = new TFond(this);
    fondExplication->setObjectName(QStringLiteral("FondExplication"));
    fondExplication->setAdjustLeft(4);
    fondExplication->setAdjustRight(4);
    fondExplication->setAdjustTop(3);
    DefinirAlign(fondExplication, alClient);
    // A read-only memo with no frame and no background fill on the widget or its viewport, so the
    // panel behind it shows through.
    ExplicationRTF = new TMemoRTF(fondExplication);
    ExplicationRTF->setObjectName(QStringLiteral("ExplicationRTF"));
    ExplicationRTF->setAccessibleName(QStringLiteral("Explication"));
    ExplicationRTF->setReadOnly(true);
    ExplicationRTF->setFrameShape(QFrame::NoFrame);
    ExplicationRTF->setAutoFillBackground(false);
    ExplicationRTF->viewport()->setAutoFillBackground(false);
    DefinirAlign(ExplicationRTF, alClient);
    // The default font and size only serve text that is not RTF; they are set before the text is
    // given.
    ExplicationRTF->SetPoliceDefautNom(QStringLiteral("Tahoma"));
    ExplicationRTF->SetPoliceDefautTaille(8);
    ExplicationRTF->SetRichText(TexteExplication);

    // Each click runs through ExecuterProtege, so a failure in a handler is dealt with there
    // instead of leaving the slot.
    connect(MettreAJour, &TFocusBtn::OnClick, this, [this] { ExecuterProtege([this] { BoutonMiseAJourClick(); }); });
    connect(Options, &TFocusBtn::OnClick, this, [this] { ExecuterProtege([this] { BoutonOptionsClick(); }); });

    // The handlers capture this; WebUpdate is a member, so it is destroyed with the window and
    // cannot call them afterwards.
    WebUpdate.OnBeforeFileDownload = [this] { WebUpdateBeforeFileDownload(); };
    WebUpdate.OnFileProgress = [this](qint64 position, qint64 taille) { WebUpdateFileProgress(position, taille); };
    WebUpdate.OnStatus = [this](const QString& texte, int statut, int erreur) {
        WebUpdateStatus(texte, statut, erreur);
    };
    WebUpdate.OnAppRestart = [this] { WebUpdateAppRestart(); };
    WebUpdate.OnSuccess = [this] { WebUpdateSuccess(); };
    AfficherPanneauSimple(true);
}

// Runs at each show, so it uses the TitreApplication that the caller sets after construction. When
// the application has no window icon, the "logo" resource is used, and either one is scaled to
// 32×32 keeping its proportions. The status bar shows the date and version read from the running
// program's file.
void TFicheMiseAJourAutomatique::FormShow()
{
    QPixmap icone = QGuiApplication::windowIcon().pixmap(TailleLogo, TailleLogo);
    if (icone.isNull())
        icone = QPixmap::fromImage(ImageRessource(QStringLiteral("logo")));
    Logo->setPixmap(icone.scaled(TailleLogo, TailleLogo, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    TitreLogiciel->setText(TitreApplication);
    const QString programme = QCoreApplication::applicationFilePath();
    TexteBarreEtat->setText(QStringLiteral("Date de la version actuelle : %1 (v%2)")
                                .arg(LireDateFichierLongue(programme), LireVersionFichier(programme, true)));
    AfficherPanneauSimple(true);
}

void TFicheMiseAJourAutomatique::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows made by the program, such as exec(), and not shows the window system sends (for
    // example when the window is restored), refresh the texts and centre the window.
    if (!event->spontaneous()) {
        FormShow();
        CentrerSurEcran(this);
    }
}

void TFicheMiseAJourAutomatique::AfficherPanneauSimple(bool simple)
{
    // True shows the version text alone; false shows the download label and progress bar instead.
    TexteBarreEtat->setVisible(simple);
    PanneauTelechargement->setVisible(!simple);
    ProgressionTelechargement->setVisible(!simple);
}

void TFicheMiseAJourAutomatique::BoutonOptionsClick()
{
    AfficherOptionMiseAJourAutomatique(LireContexteAide(this));
}

void TFicheMiseAJourAutomatique::BoutonMiseAJourClick()
{
    // Holding Ctrl while clicking turns on the service's logging.
    WebUpdate.Logging = ToucheControleEnfoncee();
    // The service is set up again from the window's fields at each click, so changes the caller
    // made before exec() are taken into account.
    WebUpdate.URL = LienUpdate;
    WebUpdate.CurrentDateCheck = DateDernierUpdate;
    const QString indisponible = WebUpdate.RaisonIndisponible();
    // A non-empty reason means the update cannot run; the user sees it, and no question is asked.
    if (!indisponible.isEmpty()) {
        AfficherAttention(indisponible);
        return;
    }
    if (AfficherQuestion(QStringLiteral("Etes-vous sûr de vouloir mettre à jour le logiciel ?"), true) != IDYES)
        return;
    // While disabled, the window ignores reject(), so it cannot be closed during DoUpdate.
    setEnabled(false);
    // A failure is shown, then the window comes back as it was.
    ExecuterProtege([this] { WebUpdate.DoUpdate(); });
    AfficherPanneauSimple(true);
    setEnabled(true);
}

void TFicheMiseAJourAutomatique::WebUpdateBeforeFileDownload()
{
    // Each downloaded file switches to the download panels and starts the bar from 0; its range is
    // 0 to 100.
    AfficherPanneauSimple(false);
    ProgressionTelechargement->setValue(0);
}

void TFicheMiseAJourAutomatique::WebUpdateFileProgress(qint64 position, qint64 taille)
{
    ProgressionTelechargement->setValue(PourcentageProgression(position, taille));
}

void TFicheMiseAJourAutomatique::WebUpdateStatus(const QString& texte, int statut, int erreur)
{
    // Only the error and latest-version statuses are shown to the user; every other status, and
    // the error code, are ignored.
    Q_UNUSED(erreur)
    if (statut == StatutErreur)
        AfficherErreur(texte);
    else if (statut == StatutDerniereVersion)
        AfficherInformation(QStringLiteral("Vous utilisez actuellement la dernière version du logiciel !"));
}

void TFicheMiseAJourAutomatique::WebUpdateAppRestart()
{
    // The control file's notes serve as the page describing the update; without one, the user only
    // gets the information message.
    const QString page = WebUpdate.Controle.Notes;
    if (page.isEmpty())
        AfficherInformation(TexteRemisAuSysteme);
    else if (AfficherQuestion(TexteRemisAuSysteme +
                                  QStringLiteral("\r\rVoulez-vous consulter le contenu de cette mise à jour ?"),
                              true) == IDYES)
        ExecuterFichier(page, SW_SHOWNORMAL);
    // The next check is counted from the new version's date rather than from today. These fields
    // go back to the caller even when the window is then cancelled.
    DateDernierUpdate = WebUpdate.NewVersionDate;
    DateVerifVersion = DateDernierUpdate + RappelDateVerifVersion;
}

void TFicheMiseAJourAutomatique::WebUpdateSuccess()
{
    // The next check moves on by one interval; done(ResultatOK) ends exec(), so
    // AfficherMiseAJourAutomatique returns true.
    DateVerifVersion += RappelDateVerifVersion;
    done(ResultatOK);
}

void TFicheMiseAJourAutomatique::reject()
{
    // Not while an update runs: the window is disabled then, and closes when it ends.
    if (isEnabled())
        done(ResultatAnnuler);
}

// ---- The proxy options ----------------------------------------------------------------------------------

TFicheOptionMiseAJourAutomatique::TFicheOptionMiseAJourAutomatique(QWidget* parent) : QDialog(parent)
{
    // Fixed client size of 302×143.
    PreparerFiche(this, "FicheOptionMiseAJourAutomatique", QStringLiteral("Options de mise à jour"), QSize(302, 143));

    CadreProxy = new TPersoGroupBox(this);
    CadreProxy->setObjectName(QStringLiteral("CadreProxy"));
    CadreProxy->setGeometry(6, 4, 290, 98);
    CadreProxy->SetCaption(QStringLiteral("Proxy"));
    CadreProxy->SetCaptionCheckBox(true);
    CadreProxy->SetCaptionChecked(true);
    CadreProxy->SetStyleFrame(sgRound);
    QLabel* libelleServeur = CreerLibelle(CadreProxy, "LabelServeur", QStringLiteral("Serveur"), 10, 24);
    Serveur = CreerZone(CadreProxy, "Serveur", QRect(80, 20, 118, 21), libelleServeur);
    QLabel* libellePort = CreerLibelle(CadreProxy, "LabelPort", QStringLiteral("Port"), 206, 24);
    Port = CreerZone(CadreProxy, "Port", QRect(232, 20, 48, 21), libellePort);
    QLabel* libelleUtilisateur = CreerLibelle(CadreProxy, "LabelUtilisateur", QStringLiteral("Utilisateur"), 10, 49);
    Utilisateur = CreerZone(CadreProxy, "Utilisateur", QRect(80, 45, 200, 21), libelleUtilisateur);
    QLabel* libelleMDP = CreerLibelle(CadreProxy, "LabelMDP", QStringLiteral("Mot de passe"), 10, 74);
    MDP = CreerZone(CadreProxy, "MDP", QRect(80, 70, 200, 21), libelleMDP);
    // The password is masked and its characters are drawn as "#" through the style sheet.
    MDP->setEchoMode(QLineEdit::Password);
    MDP->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 35; }"));

    FondBouton = new TFond(this);
    FondBouton->setObjectName(QStringLiteral("FondBouton"));
    FondBouton->resize(width(), 38);
    FondBouton->setAlignCenter(true);
    DefinirAlign(FondBouton, alBottom);
    auto* fond2 = new TFond(FondBouton);
    fond2->setObjectName(QStringLiteral("Fond2"));
    fond2->setGeometry(0, 0, 151, 29);
    BoutonOK = CreerBouton(fond2, "BoutonOK", QStringLiteral("Valider"), QRect(0, 0, 73, 29), QString(),
                           QStringLiteral("valider"));
    BoutonOK->setModalResult(ResultatOK);
    BoutonOK->setDefault(true);
    BoutonAnnuler = CreerBouton(fond2, "BoutonAnnuler", QStringLiteral("Annuler"), QRect(78, 0, 73, 29), QString(),
                                QStringLiteral("annuler"));
    BoutonAnnuler->setModalResult(ResultatAnnuler);
    BoutonAnnuler->setCancel(true);
    fond2->setAutoSize(true);
}

void TFicheOptionMiseAJourAutomatique::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the window and puts the caret in the server field on each show made by the program.
    if (!event->spontaneous()) {
        CentrerSurEcran(this);
        Serveur->setFocus();
    }
}

void TFicheOptionMiseAJourAutomatique::reject()
{
    // Escape or the close box gives the cancel result, which AfficherOptionMiseAJourAutomatique
    // treats as not confirmed, leaving the web client as it was.
    done(ResultatAnnuler);
}

bool AfficherOptionMiseAJourAutomatique(int contexteAide)
{
    auto fiche = CreerFiche<TFicheOptionMiseAJourAutomatique>(contexteAide, true);
    // The fields start from the shared client's current proxy values, so confirming without a
    // change hands the same values back.
    EcrireSaisieChaine(fiche->Serveur, GetProxyServer());
    EcrireSaisieChaine(fiche->Port, GetProxyPort());
    EcrireSaisieChaine(fiche->Utilisateur, GetProxyUser());
    EcrireSaisieChaine(fiche->MDP, GetProxyPassword());
    if (fiche->exec() != ResultatOK)
        return false;
    // "Serveur:Port" always holds ":": an empty server is no proxy at all, the system's included.
    GetWeb()->Init(IdentiteApplication.CodeApplication,
                   LireVersionFichier(QCoreApplication::applicationFilePath(), true),
                   LireSaisieChaine(fiche->Serveur) + u':' + LireSaisieChaine(fiche->Port),
                   LireSaisieChaine(fiche->Utilisateur), LireSaisieChaine(fiche->MDP));
    // Example: a server of "proxy" and a port of "8080" give "proxy:8080"; two empty fields give
    // ":".
    return true;
}

// ---- Show routine and start-up check ----------------------------------------------------------------------

bool AfficherMiseAJourAutomatique(const QString& Titre, const QString& LienUpdate, TDateTime& DateDernierUpdate,
                                  TDateTime& DateVerifVersion, bool& VerifDispo, qint32& RappelDateVerifVersion,
                                  int HelpContext)
{
    // The caller's values go into the window's fields; the window's handlers change the dates
    // there during an update.
    auto fiche = CreerFiche<TFicheMiseAJourAutomatique>(HelpContext, true);
    fiche->TitreApplication = Titre;
    fiche->LienUpdate = LienUpdate;
    fiche->DateDernierUpdate = DateDernierUpdate;
    fiche->DateVerifVersion = DateVerifVersion;
    fiche->RappelDateVerifVersion = RappelDateVerifVersion;
    EcrireSaisieCoche(fiche->VerifDispo, VerifDispo);
    // The values are copied back after any result, so a cancel after the package was handed over
    // still keeps the dates moved by WebUpdateAppRestart.
    const int resultat = fiche->exec();
    DateDernierUpdate = fiche->DateDernierUpdate;
    DateVerifVersion = fiche->DateVerifVersion;
    VerifDispo = LireSaisieCoche(fiche->VerifDispo);
    RappelDateVerifVersion = fiche->RappelDateVerifVersion;
    return resultat == ResultatOK;
}

bool VerifierNouvelleVersion(const QString& LienUpdate, TDateTime& DateVerifVersion, bool VerifDispo,
                             TDateTime DateDernierUpdate, qint32 RappelDateVerifVersion)
{
    // Only the date part of DateVerifVersion is compared, so the check runs on that day itself and
    // on any later day.
    if (!VerifDispo || QDate::currentDate() < DateTimeEnDate(DateVerifVersion))
        return false;
    // A service separate from the window's, set up only for this check.
    TServiceMiseAJour service;
    service.URL = LienUpdate;
    service.CurrentDateCheck = DateDernierUpdate;
    service.AvertirProxy = false; // the check at start-up shows nothing but its question
    if (!service.RaisonIndisponible().isEmpty())
        return false;
    // Only an available newer version asks the question; every other answer from the service takes
    // the silent path below.
    if (service.NewVersionAvailable() == TServiceMiseAJour::Disponible) {
        const QString date = FormaterDateMasque(QStringLiteral("ddddd"), DateTimeEnDateHeure(service.NewVersionDate));
        const int reponse = AfficherQuestion(QStringLiteral("Une nouvelle version est disponible en date du %1.\r\r"
                                                            "Voulez-vous mettre à jour votre version ?")
                                                 .arg(date),
                                             true);
        // Yes leaves DateVerifVersion as it is; the caller is expected to open the update window.
        if (reponse == IDYES)
            return true;
        // Any answer other than Yes or No keeps the date, so the question comes again at the next
        // start-up.
        if (reponse == IDNO)
            DateVerifVersion = ProchaineVerificationVersion(DateVerifVersion, RappelDateVerifVersion);
        return false;
    }
    // Nothing newer, or a control file that cannot be read or is refused: asked again after the interval.
    DateVerifVersion = ProchaineVerificationVersion(DateVerifVersion, RappelDateVerifVersion);
    return false;
}
