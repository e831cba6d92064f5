#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Message boxes, file dialogs and the busy counter, without any widget: the records and rules of the
// program call these, and a presenter installed at start-up (the widget one of ui/, or a test
// responder) shows the boxes. Without a presenter, a box is written to the error output and answered
// at once (OK for a box with only an OK button, Cancel otherwise), so nothing ever blocks.

// Options of a box: the button set (low 4 bits), the icon, and the stay-on-top flag.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_ICONERROR = 16;
constexpr int MB_ICONQUESTION = 32;
constexpr int MB_ICONWARNING = 48;
constexpr int MB_ICONINFORMATION = 64;
constexpr int MB_TOPMOST = 0x40000;
constexpr int MB_MASQUE_BOUTONS = 0xF;
constexpr int MB_MASQUE_ICONE = 0xF0;

// Buttons pressed.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Options of the file dialogs (the caller's extra options of SelectionnerFichiersOuvrir).
constexpr int OptionFichierConfirmerRemplacement = 0x2;
constexpr int OptionFichierMasquerLectureSeule = 0x4;
constexpr int OptionFichierSelectionMultiple = 0x200;
constexpr int OptionFichierDoitExister = 0x1000;

/// One message box as it was asked of the presenter.
struct TMessageAffiche
{
    QString Texte;
    QString Titre;
    int Options = 0;
};

enum class TTypeDialogueFichier
{
    Ouvrir,
    OuvrirPlusieurs,
    Enregistrer,
};

/// One file dialog as it was asked of the presenter. `Filtre` keeps the "Libellé|*.ext|..." form.
struct TDemandeFichier
{
    TTypeDialogueFichier Type = TTypeDialogueFichier::Ouvrir;
    QString Repertoire;
    QString NomFichier;      ///< the proposed name
    QString ExtensionDefaut; ///< without its dot, as given by the caller
    QString Filtre;
    QString Titre;
    int Options = 0;
};

/// Shows the boxes and dialogs of the whole program. One is installed at a time.
class TAfficheurDialogues
{
public:
    virtual ~TAfficheurDialogues() = default;
    /// Shows a box and returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO...).
    virtual int AfficherBoite(const QString& texte, const QString& titre, int options) = 0;
    /// Runs a file dialog; true when confirmed, `noms` then holds the chosen paths (one unless several).
    virtual bool SelectionnerFichiers(const TDemandeFichier& demande, QStringList& noms) = 0;
    /// Runs the print dialog; true when confirmed.
    virtual bool AfficherDialogueImpression() = 0;
};

/// Installs the presenter (not owned; nullptr puts back the default one) and returns the previous one.
TAfficheurDialogues* DefinirAfficheurDialogues(TAfficheurDialogues* afficheur);
/// The presenter in force (the default one when none is installed).
TAfficheurDialogues& AfficheurDialogues();

/// Test presenter: records every box and file dialog and answers them from queues filled by the
/// test. It installs itself when created and puts the previous presenter back when destroyed.
/// A box with only an OK button needs no answer (IDOK). A question or dialog that arrives with no
/// answer queued is recorded in `Inattendus`, reported through `SurInattendu` (the error output by
/// default) and answered IDCANCEL / not confirmed.
class TReponsesDialogues : public TAfficheurDialogues
{
public:
    TReponsesDialogues();
    ~TReponsesDialogues() override;
    TReponsesDialogues(const TReponsesDialogues&) = delete;
    TReponsesDialogues& operator=(const TReponsesDialogues&) = delete;

    /// Queues the button that answers the next question.
    void AjouterReponse(int bouton);
    /// Queues the confirmed choice of one file for the next file dialog.
    void AjouterNomFichier(const QString& nom);
    /// Queues the confirmed choice of several files for the next file dialog.
    void AjouterNomsFichiers(const QStringList& noms);
    /// Queues the confirmed choice of the name the next file dialog proposes, as it stands (a name
    /// without folder is taken in the dialog's folder).
    void AjouterNomPropose();
    /// Queues a cancelled file dialog.
    void AjouterAnnulationFichier();
    /// Queues the answer of the next print dialog.
    void AjouterReponseImpression(bool confirme);

    const QList<TMessageAffiche>& Messages() const { return FMessages; }
    /// The texts of the boxes shown, in order.
    QStringList TextesMessages() const
    {
        QStringList textes;
        for (const TMessageAffiche& m : FMessages)
            textes << m.Texte;
        return textes;
    }
    const QList<TDemandeFichier>& DemandesFichiers() const { return FDemandes; }
    /// Questions and dialogs that came with no answer queued.
    const QStringList& Inattendus() const { return FInattendus; }
    /// Answers queued and not used yet.
    int ReponsesRestantes() const;
    void Vider();

    /// Called with each box as it arrives, before it is answered (to look at the data at that moment).
    std::function<void(const TMessageAffiche&)> AuMessage;
    /// Called with the description of each unexpected question or dialog.
    std::function<void(const QString&)> SurInattendu;

    int AfficherBoite(const QString& texte, const QString& titre, int options) override;
    bool SelectionnerFichiers(const TDemandeFichier& demande, QStringList& noms) override;
    bool AfficherDialogueImpression() override;

private:
    void Signaler(const QString& description);

    TAfficheurDialogues* FPrecedent = nullptr;
    QList<TMessageAffiche> FMessages;
    QList<TDemandeFichier> FDemandes;
    QStringList FInattendus;
    QList<int> FReponses;
    QList<std::optional<QStringList>> FNoms;
    QList<bool> FImpressions;
};

/// The program's own folder for its files, in the user's documents: the default folder of its file
/// dialogs. A dialog asked to open there creates it first, so that a name proposed in it can be saved
/// by a new user. Empty (the default): no folder is ever created.
void DefinirRepertoireDefautDialogues(const QString& repertoire);
/// The folder a file dialog starts in: `repertoire` when it exists, else its nearest existing parent
/// (a remembered folder that was removed is not made again), else the home folder; never the
/// program's working folder.
QString DossierDeDepartDialogue(const QString& repertoire);
/// A file dialog as it opens: the program's default folder made when the dialog opens there; in
/// another folder that is missing, a proposed name moved to the folder the dialog starts in instead
/// (DossierDeDepartDialogue), so that accepting it saves into a folder that exists. Called before the
/// presenter.
void PreparerDemandeFichier(TDemandeFichier& demande);

/// The caption of the boxes: the application's display name (its name when none is set).
QString TitreBoitesMessages();

/// Shows a box with the caption and the options plus MB_TOPMOST; returns the button pressed.
int AfficherMessage(const QString& texte, const QString& titre, int options);
void AfficherErreur(const QString& texte);
/// Error box captioned with the application title followed by " [context]".
void AfficherErreurContexte(const QString& texte, const QString& contexte);
void AfficherAttention(const QString& texte);
void AfficherAttentionTitre(const QString& titre, const QString& texte);
void AfficherInformation(const QString& texte);
void AfficherInformationTitre(const QString& titre, const QString& texte);
/// Yes/No/Cancel question; with `valider`, the focused control's pending edit is committed first.
int AfficherQuestion(const QString& texte, bool valider);
int AfficherQuestionTitre(const QString& titre, const QString& texte, bool valider);

/// Commit of the focused control's pending edit, set by the widget side at start-up.
using TValidationSaisie = std::function<void(bool notifierParents)>;
/// Installs the commit routine (an empty one: the commit does nothing); returns the previous one.
TValidationSaisie DefinirValidationSaisie(TValidationSaisie validation);
/// Commits the pending edit of the focused control (nothing without a widget side installed).
void ValiderSaisieEnCours(bool notifierParents);

/// Nesting depth of CommencerTraitement / TerminerTraitement; 0 means no processing under way.
/// Main thread only.
extern qint32 CompteurTraitement;

/// Raises the busy counter; from 0 with `sablier`, the cursor becomes the hourglass.
void CommencerTraitement(bool sablier);
/// Lowers the busy counter; back at 0 with `sablier`, the cursor is put back.
void TerminerTraitement(bool sablier);
/// True when the busy counter is 0 (values on screen may be the user's).
bool AucunTraitementEnCours();

/// CommencerTraitement for a scope: TerminerTraitement runs at its end, also on an exception.
class TTraitementEnCours
{
public:
    explicit TTraitementEnCours(bool sablier) : FSablier(sablier) { CommencerTraitement(sablier); }
    ~TTraitementEnCours() { TerminerTraitement(FSablier); }
    TTraitementEnCours(const TTraitementEnCours&) = delete;
    TTraitementEnCours& operator=(const TTraitementEnCours&) = delete;

private:
    bool FSablier;
};
