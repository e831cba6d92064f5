/*
 * Every box and file dialog goes through the presenter that AfficheurDialogues returns: the
 * installed one, or a default one that writes to the error output and answers at once.
 * TReponsesDialogues installs itself when made and puts the previous presenter back when
 * destroyed. It answers from three first-in-first-out queues, and Signaler records any request
 * that finds its queue empty. The file-dialog helpers start a dialog in the nearest folder that
 * exists. A global counter nests CommencerTraitement/TerminerTraitement, and the hourglass is set
 * only on the step from 0 to 1 and restored only on the step from 1 to 0, when this code set it.
 */
#include "Messages.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

qint32 CompteurTraitement = 0;

namespace
{
// The presenter used when none is installed: the box goes to the error output and is answered at
// once, as pressing Escape would (OK for a box without a Cancel button).
class TAfficheurParDefaut : public TAfficheurDialogues
{
public:
    int AfficherBoite(const QString& texte, const QString& titre, int options) override
    {
        QTextStream(stderr) << titre << QStringLiteral(" : ") << texte << Qt::endl;
        // Only the low 4 bits count: MB_YESNOCANCEL + MB_ICONQUESTION is 0x23, masked to 3, so
        // such a question is answered IDCANCEL.
        return (options & MB_MASQUE_BOUTONS) == MB_OK ? IDOK : IDCANCEL;
    }
    bool SelectionnerFichiers(const TDemandeFichier&, QStringList&) override { return false; }
    bool AfficherDialogueImpression() override { return false; }
};

TAfficheurParDefaut AfficheurParDefaut;
TAfficheurDialogues* AfficheurInstalle = nullptr;
// Empty until DefinirValidationSaisie installs a routine; ValiderSaisieEnCours does nothing
// meanwhile.
TValidationSaisie ValidationSaisie;
// Kept cleaned and absolute so that PreparerDemandeFichier can compare it with a request's folder
// by plain string equality.
QString RepertoireDefautDialogues;
// Whether the hourglass shown is ours, so that we never take back someone else's cursor.
bool SablierAffiche = false;

QString DecrireDemande(const TDemandeFichier& demande)
{
    return QStringLiteral("dialogue de fichier \"%1\" (%2)").arg(demande.Titre, demande.NomFichier);
}
} // namespace

TAfficheurDialogues* DefinirAfficheurDialogues(TAfficheurDialogues* afficheur)
{
    // The previous presenter is returned so that the caller can reinstall it, as the test
    // presenter's destructor does.
    TAfficheurDialogues* precedent = AfficheurInstalle;
    AfficheurInstalle = afficheur;
    return precedent;
}

TAfficheurDialogues& AfficheurDialogues()
{
    return AfficheurInstalle ? *AfficheurInstalle : AfficheurParDefaut;
}

// --- Test presenter ---

TReponsesDialogues::TReponsesDialogues() : FPrecedent(DefinirAfficheurDialogues(this))
{
}

TReponsesDialogues::~TReponsesDialogues()
{
    // Reinstalls the presenter saved at construction, whatever was installed in between.
    DefinirAfficheurDialogues(FPrecedent);
}

void TReponsesDialogues::AjouterReponse(int bouton)
{
    FReponses.append(bouton);
}

void TReponsesDialogues::AjouterNomFichier(const QString& nom)
{
    // A single name becomes a one-entry list, so every file answer shares the one queue of
    // optional lists.
    FNoms.append(QStringList{nom});
}

void TReponsesDialogues::AjouterNomsFichiers(const QStringList& noms)
{
    FNoms.append(noms);
}

void TReponsesDialogues::AjouterNomPropose()
{
    // An empty choice stands for the proposal: a real choice always holds a name.
    FNoms.append(QStringList());
}

void TReponsesDialogues::AjouterAnnulationFichier()
{
    // nullopt marks a cancelled dialog, kept apart from the empty list that AjouterNomPropose
    // queues.
    FNoms.append(std::nullopt);
}

void TReponsesDialogues::AjouterReponseImpression(bool confirme)
{
    FImpressions.append(confirme);
}

int TReponsesDialogues::ReponsesRestantes() const
{
    return int(FReponses.size() + FNoms.size() + FImpressions.size());
}

void TReponsesDialogues::Vider()
{
    // Clears the records and the queued answers alike.
    FMessages.clear();
    FDemandes.clear();
    FInattendus.clear();
    FReponses.clear();
    FNoms.clear();
    FImpressions.clear();
}

void TReponsesDialogues::Signaler(const QString& description)
{
    FInattendus.append(description);
    // SurInattendu replaces the report on the error output; the description is recorded in
    // FInattendus either way.
    if (SurInattendu)
        SurInattendu(description);
    else
        QTextStream(stderr) << QStringLiteral("Sans réponse prévue : ") << description << Qt::endl;
}

int TReponsesDialogues::AfficherBoite(const QString& texte, const QString& titre, int options)
{
    const TMessageAffiche message{texte, titre, options};
    FMessages.append(message);
    // AuMessage runs before any answer is taken, with the box already appended to FMessages.
    if (AuMessage)
        AuMessage(message);
    // An OK-only box never takes a queued answer, so the queued buttons line up with questions
    // only.
    if ((options & MB_MASQUE_BOUTONS) == MB_OK)
        return IDOK;
    if (FReponses.isEmpty()) {
        Signaler(QStringLiteral("question \"%1\" : %2").arg(titre, texte));
        return IDCANCEL;
    }
    return FReponses.takeFirst();
}

bool TReponsesDialogues::SelectionnerFichiers(const TDemandeFichier& demande, QStringList& noms)
{
    FDemandes.append(demande);
    if (FNoms.isEmpty()) {
        Signaler(DecrireDemande(demande));
        return false;
    }
    // Each file dialog takes the next queued choice, whatever the dialog's type.
    const std::optional<QStringList> choix = FNoms.takeFirst();
    if (!choix)
        return false;
    if (!choix->isEmpty()) {
        noms = *choix;
        return true;
    }
    // An empty list accepts the proposal. With Repertoire "/data/gone" (missing) and NomFichier
    // "a.txt", the start folder is "/data", giving "/data/a.txt"; an absolute NomFichier is kept
    // unchanged.
    if (demande.NomFichier.isEmpty()) {
        Signaler(QStringLiteral("aucun nom proposé par le ") + DecrireDemande(demande));
        return false;
    }
    noms = QStringList{QDir(DossierDeDepartDialogue(demande.Repertoire)).absoluteFilePath(demande.NomFichier)};
    return true;
}

bool TReponsesDialogues::AfficherDialogueImpression()
{
    if (FImpressions.isEmpty()) {
        Signaler(QStringLiteral("dialogue d'impression"));
        return false;
    }
    return FImpressions.takeFirst();
}

// --- Folders of the file dialogs ---

void DefinirRepertoireDefautDialogues(const QString& repertoire)
{
    RepertoireDefautDialogues = repertoire.isEmpty() ? QString() : QDir::cleanPath(QDir(repertoire).absolutePath());
}

QString DossierDeDepartDialogue(const QString& repertoire)
{
    if (repertoire.isEmpty())
        return QDir::homePath();
    // Each pass goes up one level, from "/u/gone/sub" to "/u/gone" to "/u". At the root, path()
    // returns the root itself, so the loop ends at the home folder.
    for (QString chemin = QDir::cleanPath(QDir(repertoire).absolutePath());;) {
        if (QFileInfo(chemin).isDir())
            return chemin;
        const QString parent = QFileInfo(chemin).path();
        if (parent == chemin)
            return QDir::homePath();
        chemin = parent;
    }
}

void PreparerDemandeFichier(TDemandeFichier& demande)
{
    if (demande.Repertoire.isEmpty())
        return;
    const QString dossier = QDir::cleanPath(QDir(demande.Repertoire).absolutePath());
    // A new user's folder, which nothing else makes; a failure leaves the dialog its fallback.
    if (!RepertoireDefautDialogues.isEmpty() && dossier == RepertoireDefautDialogues && !QFileInfo(dossier).isDir())
        QDir().mkpath(dossier);
    const QString depart = DossierDeDepartDialogue(dossier);
    // The folder exists, so the proposed name stays as given.
    if (depart == dossier)
        return;
    const QFileInfo propose(demande.NomFichier);
    // Only an absolute proposed name inside the missing folder moves: "/docs/old/r.pdf" with start
    // folder "/docs" becomes "/docs/r.pdf". A bare "r.pdf" stays relative and is placed by the
    // presenter.
    if (!demande.NomFichier.isEmpty() && !propose.isRelative() && QDir::cleanPath(propose.absolutePath()) == dossier)
        demande.NomFichier = QDir(depart).filePath(propose.fileName());
}

// --- Message boxes ---

QString TitreBoitesMessages()
{
    return QGuiApplication::applicationDisplayName();
}

int AfficherMessage(const QString& texte, const QString& titre, int options)
{
    // The box itself stays above every window of the program: lowering the others is not needed.
    return AfficheurDialogues().AfficherBoite(texte, titre, options | MB_TOPMOST);
}

void AfficherErreur(const QString& texte)
{
    AfficherMessage(texte, TitreBoitesMessages(), MB_ICONERROR);
}

void AfficherErreurContexte(const QString& texte, const QString& contexte)
{
    // For example, the display name followed by " [Import]".
    AfficherMessage(texte, TitreBoitesMessages() + QStringLiteral(" [") + contexte + QLatin1Char(']'), MB_ICONERROR);
}

void AfficherAttention(const QString& texte)
{
    AfficherMessage(texte, TitreBoitesMessages(), MB_ICONWARNING);
}

void AfficherAttentionTitre(const QString& titre, const QString& texte)
{
    AfficherMessage(texte, titre, MB_ICONWARNING);
}

void AfficherInformation(const QString& texte)
{
    AfficherMessage(texte, TitreBoitesMessages(), MB_ICONINFORMATION);
}

void AfficherInformationTitre(const QString& titre, const QString& texte)
{
    AfficherMessage(texte, titre, MB_ICONINFORMATION);
}

int AfficherQuestion(const QString& texte, bool valider)
{
    return AfficherQuestionTitre(TitreBoitesMessages(), texte, valider);
}

int AfficherQuestionTitre(const QString& titre, const QString& texte, bool valider)
{
    // The commit runs before the box, so the question sees the value being edited.
    if (valider)
        ValiderSaisieEnCours(true);
    return AfficherMessage(texte, titre, MB_YESNOCANCEL + MB_ICONQUESTION);
}

// --- Edit commit ---

TValidationSaisie DefinirValidationSaisie(TValidationSaisie validation)
{
    // The previous routine is returned so that it can be reinstalled later.
    TValidationSaisie precedente = std::move(ValidationSaisie);
    ValidationSaisie = std::move(validation);
    return precedente;
}

void ValiderSaisieEnCours(bool notifierParents)
{
    if (ValidationSaisie)
        ValidationSaisie(notifierParents);
}

// --- Busy counter ---

void CommencerTraitement(bool sablier)
{
    // The hourglass appears only on the outermost call, and only in a GUI application. After an
    // outer CommencerTraitement(false), an inner call with true finds the counter at 1 and sets no
    // hourglass.
    if (CompteurTraitement == 0 && sablier && !SablierAffiche &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        SablierAffiche = true;
    }
    ++CompteurTraitement;
}

void TerminerTraitement(bool sablier)
{
    --CompteurTraitement;
    // The cursor is restored only if this code set it, so a cursor overridden elsewhere is never
    // taken back.
    if (CompteurTraitement == 0 && sablier && SablierAffiche) {
        SablierAffiche = false;
        // SablierAffiche is cleared first, so the flag is reset even when no GUI application is
        // left to restore the cursor.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
}

bool AucunTraitementEnCours()
{
    return CompteurTraitement == 0;
}
