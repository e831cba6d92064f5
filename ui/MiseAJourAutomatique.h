#pragma once

#include "DateHeure.h"
#include "ServiceMiseAJour.h"

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QStatusBar;
class TFocusBtn;
class TMemoRTF;
class TFond;
class TPersoCheckBox;
class TPersoEdit;
class TPersoGroupBox;

/// The automatic update window: the installed version, the update of the program through the update
/// service (the signed control file, the package downloaded and checked, then handed to the system's
/// package installer), the proxy options, and the new-version check at start-up.
class TFicheMiseAJourAutomatique : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheMiseAJourAutomatique(QWidget* parent = nullptr);

    QString TitreApplication;
    /// Address of the update control file; empty when no update host is configured.
    QString LienUpdate;
    TDateTime DateDernierUpdate = 0;
    TDateTime DateVerifVersion = 0;
    qint32 RappelDateVerifVersion = 0;

    TFond* FondLogiciel = nullptr;
    QLabel* Logo = nullptr;
    TFond* FondTitreLogiciel = nullptr;
    QLabel* TitreLogiciel = nullptr;
    TMemoRTF* ExplicationRTF = nullptr;
    TFond* FondBouton = nullptr;
    TFocusBtn* MettreAJour = nullptr;
    TFocusBtn* Options = nullptr;
    /// Closes the window with the cancel result (2).
    TFocusBtn* Fermer = nullptr;
    TPersoCheckBox* VerifDispo = nullptr;
    /// Single panel: the installed version; two panels during a download: the text and the progress.
    QStatusBar* BarreEtat = nullptr;
    QLabel* TexteBarreEtat = nullptr;
    QLabel* PanneauTelechargement = nullptr;
    QProgressBar* ProgressionTelechargement = nullptr;
    /// The update service, set up again at each update.
    TServiceMiseAJour WebUpdate;

    /// Logo, title, and the installed version's date and number in the status bar.
    void FormShow();
    /// The proxy options; the shared web client takes them when they are confirmed.
    void BoutonOptionsClick();
    /// After the question, the update; the window stays disabled meanwhile and is put back after it,
    /// whatever happened. With Ctrl held, the steps are written to the update log.
    void BoutonMiseAJourClick();

    void WebUpdateBeforeFileDownload();
    void WebUpdateFileProgress(qint64 position, qint64 taille);
    void WebUpdateStatus(const QString& texte, int statut, int erreur);
    /// The verified package was handed to the system: the user is told so (and offered the page that
    /// describes the update when there is one); the dates move to the new version's.
    void WebUpdateAppRestart();
    void WebUpdateSuccess();

    /// The status bar's single panel, or its two download panels.
    void AfficherPanneauSimple(bool simple);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};

/// The proxy options of the web requests.
class TFicheOptionMiseAJourAutomatique : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheOptionMiseAJourAutomatique(QWidget* parent = nullptr);

    TPersoGroupBox* CadreProxy = nullptr;
    TPersoEdit* Serveur = nullptr;
    TPersoEdit* Port = nullptr;
    TPersoEdit* Utilisateur = nullptr;
    /// The password, shown as "#".
    TPersoEdit* MDP = nullptr;
    TFond* FondBouton = nullptr;
    TFocusBtn* BoutonOK = nullptr;
    TFocusBtn* BoutonAnnuler = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};

/// Runs the proxy options with the web client's proxy; when confirmed, the shared client is set up again
/// with "Serveur:Port" (an empty server: no proxy, not even the system's; an empty port: 80), the user
/// and the password. True when confirmed.
bool AfficherOptionMiseAJourAutomatique(int contexteAide);

/// Runs the update window modally with the values given; whatever the way it closes, the dates, the
/// check switch (from the window's check box) and the days between checks go back to the caller. True
/// when it closed with OK (an update was handed over).
bool AfficherMiseAJourAutomatique(const QString& Titre, const QString& LienUpdate, TDateTime& DateDernierUpdate,
                                  TDateTime& DateVerifVersion, bool& VerifDispo, qint32& RappelDateVerifVersion,
                                  int HelpContext);

/// The new-version check: false without asking anything when the check is off, when today is before
/// `DateVerifVersion`, or when no host or no key is configured (no request is made then). Otherwise the
/// control file is read: a newer version asks "Une nouvelle version est disponible en date du ..."; Yes
/// gives true, No moves the next check on by `RappelDateVerifVersion` days, Cancel changes nothing. Nothing
/// newer, or a control file that cannot be read or is refused, moves the next check on as well, silently.
bool VerifierNouvelleVersion(const QString& LienUpdate, TDateTime& DateVerifVersion, bool VerifDispo,
                             TDateTime DateDernierUpdate, qint32 RappelDateVerifVersion);
