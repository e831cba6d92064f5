// The main window's commands on files: create, open, save, save as and close the expense file, the
// recent files, dropped files, the parameter-file import and export, and the password change.

#include "FicheApp.h"

#include "Demarrage.h"
#include "DonneesDefaut.h"
#include "ExecutionProtegee.h"
#include "Fiches.h"
#include "Fichier.h"
#include "Fichiers.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Messages.h"
#include "MotDePasse.h"
#include "ReglesVerrous.h"
#include "SelectPopup.h"
#include "Statistiques.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace
{
const QString ExtensionVornelle = QStringLiteral("vrn");
const QString ExtensionParametrage = QStringLiteral("pvrn");
const QString FiltreVornelle = QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn");
constexpr int NombreFichiersRecents = 5;
constexpr int LongueurMenuRecent = 60;
/// Bytes of a proposed name, its extension left out: well inside the 255 bytes of a file name.
constexpr int OctetsNomPropose = 200;

/// The local files of the dropped addresses, in order; any other address is left out.
QStringList FichiersDeposes(const QMimeData* donnees)
{
    QStringList fichiers;
    if (!donnees || !donnees->hasUrls())
        return fichiers;
    for (const QUrl& adresse : donnees->urls())
        if (adresse.isLocalFile() && !adresse.toLocalFile().isEmpty())
            fichiers << adresse.toLocalFile();
    return fichiers;
}
} // namespace

QString NomFichierPropose(const QString& nom, const QString& extension)
{
    QString base = nom;
    // Trimming can uncover a leading "." or "-" again: clean until nothing changes.
    for (QString precedent; precedent != base;) {
        precedent = base;
        base = NettoyerNomFichier(base.trimmed()).trimmed();
    }
    while (base.toUtf8().size() > OctetsNomPropose) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
    }
    base = base.trimmed();
    return base.isEmpty() ? QString() : base + CompleterExtension(extension);
}

QString TexteMenu(const QString& texte)
{
    QString menu = texte;
    return menu.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// ---- Create, open ---------------------------------------------------------------------------------------

bool TFicheApp::CreerFichierInfos()
{
    // Only from the home page: the data of a file being worked on is never cleared unasked.
    if (!AssistantCreation || !PageAccueilAffichee())
        return false;
    RazInfos();
    SmallInt mois = SmallInt(MoisCourant - 1);
    QString annee = QString::number(AnneeCourante);
    if (!AssistantCreation(mois, annee))
        return false;
    // Every confirmed creation counts, whatever kind of file the file object last held.
    IncrementerCompteur(QStringLiteral("NC"));
    Infos.TabVornelle.clear();
    Infos.NoteEnCours = SmallInt(AjouterMois(mois, annee));
    AfficherPageSaisie();
    DefinirModification(true);
    return true;
}

bool TFicheApp::OuvrirFichierInfos(const QString& Fichier)
{
    if (Fichier.isEmpty())
        return false;
    const QString nom = QFileInfo(Fichier).absoluteFilePath();
    const QString extension = LireExtensionFichier(nom);
    if (extension.compare(ExtensionParametrage, Qt::CaseInsensitive) == 0) {
        AfficherAttention(QStringLiteral("Le fichier \"%1\" est un fichier de paramétrage : il s'importe dans un "
                                         "fichier ouvert par \"Paramètres\", \"Fichier de paramétrage\", "
                                         "\"Importer...\". Vérifiez !")
                              .arg(nom));
        return false;
    }
    if (extension.compare(ExtensionVornelle, Qt::CaseInsensitive) != 0) {
        AfficherAttention(
            QStringLiteral("Le fichier \"%1\" n'est pas un fichier Vornelle (.vrn). Vérifiez !").arg(nom));
        return false;
    }
    if (!QFileInfo(nom).isFile()) {
        AfficherAttention(QStringLiteral("Le fichier \"%1\" est introuvable. Vérifiez !").arg(nom));
        return false;
    }
    if (!FFichierSaisie->OuvrirFichierComplet(nom, true))
        return false;
    // Every month is named and totalled by its number: a hand-edited month outside the year cannot be
    // shown, and the file is refused as unreadable.
    for (const StructVornelle& mois : std::as_const(Infos.TabVornelle))
        if (mois.MoisSaisie < 0 || mois.MoisSaisie > 11) {
            const auto numero = mois.MoisSaisie; // the month goes with RazInfos
            FFichierSaisie->FermerFichier();
            RazInfos();
            AfficherErreur(QString::fromUtf16(u"Le fichier \"%1\" ne peut pas être lu : Erreur d'intervalle : mois "
                                              u"%2 hors de 0..11.")
                               .arg(nom)
                               .arg(numero));
            return false;
        }
    if (FFichierSaisie->VerifierFichierDossier())
        IncrementerCompteur(QStringLiteral("NO"));
    SetNomFichierEnCours(FFichierSaisie->NomFichierEnCours());
    InfosGen.RepertoireFichier = QFileInfo(nom).absolutePath();
    // The entry page shows a month: a file without any gets the current one, a change to be saved.
    const bool sansMois = Infos.TabVornelle.isEmpty();
    if (sansMois)
        Infos.NoteEnCours = SmallInt(AjouterMois(SmallInt(MoisCourant - 1), QString::number(AnneeCourante)));
    AfficherPageSaisie();
    DefinirModification(sansMois);
    return true;
}

void TFicheApp::OuvrirFichierExistantClick()
{
    if (!PageAccueilAffichee())
        return;
    bool existe = false;
    if (InfosGen.UtiliserHistoriqueFichierRecent)
        for (const QString& nom : std::as_const(InfosGen.ListeFichierRecent))
            existe = existe || QFileInfo(nom).isFile();
    if (existe) {
        PopupFichierExistantPopup();
        PopupFichierExistant->SelectPopup(OuvrirFichierExistant);
    } else
        popOuvrirAutreFichierExistantClick();
}

void TFicheApp::popOuvrirAutreFichierExistantClick()
{
    // Files open only from the home page: another file read over the one being worked on would drop it.
    if (!PageAccueilAffichee())
        return;
    QString nom;
    if (!SelectionnerFichierOuvrir(InfosGen.RepertoireFichier, nom, ExtensionVornelle, FiltreVornelle,
                                   QStringLiteral("Ouvrir un fichier")))
        return;
    if (OuvrirFichierInfos(nom))
        AjouterFichierRecent(FNomFichierEnCours);
}

// ---- Recent files ---------------------------------------------------------------------------------------

void TFicheApp::AjouterFichierRecent(const QString& Fichier)
{
    if (!InfosGen.UtiliserHistoriqueFichierRecent || Fichier.isEmpty())
        return;
    QStringList& liste = InfosGen.ListeFichierRecent;
    liste.removeAll(Fichier);
    liste.prepend(Fichier);
    while (liste.size() > NombreFichiersRecents)
        liste.removeLast();
}

void TFicheApp::PopupFichierExistantPopup()
{
    for (QAction* item : PopupFichierExistant->actions())
        if (item != popSeparateurFichierExistant && item != popOuvrirAutreFichierExistant) {
            PopupFichierExistant->removeAction(item);
            item->deleteLater();
        }
    QStringList& liste = InfosGen.ListeFichierRecent;
    for (int index = 0; index < liste.size();) {
        if (!QFileInfo(liste.at(index)).isFile()) {
            liste.removeAt(index); // the next name now stands at this index
            continue;
        }
        auto* item =
            new QAction(TexteMenu(RaccourcirChemin(liste.at(index), LongueurMenuRecent)), PopupFichierExistant);
        EcrireTag(item, index);
        ConnecterProtege(item, &QAction::triggered, this, [this, item]() { OuvrirFichierRecent(LireTag(item)); });
        PopupFichierExistant->insertAction(popSeparateurFichierExistant, item);
        ++index;
    }
}

void TFicheApp::OuvrirFichierRecent(int index)
{
    if (!PageAccueilAffichee() || index < 0 || index >= InfosGen.ListeFichierRecent.size())
        return;
    if (OuvrirFichierInfos(InfosGen.ListeFichierRecent.at(index)))
        AjouterFichierRecent(FNomFichierEnCours);
}

void TFicheApp::mnuGarderHistoriqueFichierRecentClick()
{
    InfosGen.UtiliserHistoriqueFichierRecent = !InfosGen.UtiliserHistoriqueFichierRecent;
    InfosGen.ListeFichierRecent.clear();
    mnuGarderHistoriqueFichierRecent->setChecked(InfosGen.UtiliserHistoriqueFichierRecent);
}

// ---- Dropped files --------------------------------------------------------------------------------------

void TFicheApp::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptDrops() && PageAccueilAffichee() && !FichiersDeposes(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TFicheApp::dropEvent(QDropEvent* event)
{
    const QStringList fichiers = FichiersDeposes(event->mimeData());
    if (!acceptDrops() || !PageAccueilAffichee() || fichiers.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drop is released first: opening may ask questions, which must not keep the dragging program waiting.
    QTimer::singleShot(0, this,
                       [this, fichiers]() { ExecuterProtege([this, &fichiers] { OuvrirFichiersDeposes(fichiers); }); });
}

bool TFicheApp::OuvrirFichiersDeposes(const QStringList& fichiers)
{
    for (const QString& fichier : fichiers)
        if (PageAccueilAffichee() && OuvrirFichierInfos(fichier)) {
            AjouterFichierRecent(FNomFichierEnCours);
            return true;
        }
    return false;
}

// ---- Save, close ----------------------------------------------------------------------------------------

void TFicheApp::EnregistrerFichierClick()
{
    EnregistrerFichierInfos(FNomFichierEnCours);
}

void TFicheApp::mnuEnregistrerFichierSousClick()
{
    EnregistrerFichierInfos(QString());
}

bool TFicheApp::EnregistrerFichierInfos(const QString& Fichier)
{
    const bool demander = Fichier.isEmpty();
    QString nom = demander ? NomFichierPropose(Infos.Salarie.Nom, ExtensionVornelle) : Fichier;
    if (!ValiderSaisieAcceptee())
        return false;
    if (demander && !SelectionnerFichierEnregistrer(InfosGen.RepertoireFichier, nom, ExtensionVornelle, FiltreVornelle,
                                                    QStringLiteral("Enregistrer le fichier")))
        return false;
    if (LireExtensionFichier(nom).compare(ExtensionVornelle, Qt::CaseInsensitive) != 0) {
        AfficherAttention(QStringLiteral("L'enregistrement a échoué. Vérifiez l'extension du fichier !"));
        return false;
    }
    nom = QFileInfo(nom).absoluteFilePath();
    // A name chosen in the dialog that is the open file itself is an ordinary save.
    const bool nouveauDossier = demander && !MemeFichier(nom, FFichierSaisie->NomFichierEnCours());
    if (!EcrireFichierSaisie(nom, nouveauDossier))
        return false;
    AjouterFichierRecent(nom);
    SetNomFichierEnCours(nom);
    InfosGen.RepertoireFichier = QFileInfo(nom).absolutePath();
    DefinirModification(false);
    return true;
}

bool TFicheApp::EcrireFichierSaisie(const QString& Fichier, bool NouveauDossier)
{
    const bool modifie = Infos.Modifier;
    bool ecrit = false;
    if (NouveauDossier && FFichierSaisie->FichierOuvert()) {
        // The new file is written by a file object of its own: the open file stays held until the new
        // one is safely written, and stays the open file when writing fails.
        auto* nouveau = new TFichierSaisie(this);
        ecrit = nouveau->EnregistrerFichierComplet(Fichier, 0, true);
        if (ecrit) {
            delete FFichierSaisie;
            FFichierSaisie = nouveau;
        } else
            delete nouveau;
    } else
        ecrit = FFichierSaisie->EnregistrerFichierComplet(Fichier, 0, NouveauDossier);
    // The writer marks the data saved before it writes: a failed save leaves the flag as it was.
    if (!ecrit)
        DefinirModification(modifie);
    return ecrit;
}

bool TFicheApp::VerifierEnregistrementFichier()
{
    if (!ValiderSaisieAcceptee())
        return false;
    if (!Infos.Modifier)
        return true;
    switch (AfficherQuestion(QStringLiteral("Voulez-vous enregistrer les modifications ?"), false)) {
    case IDYES:
        return EnregistrerFichierInfos(FNomFichierEnCours);
    case IDNO:
        return true;
    default:
        return false;
    }
}

void TFicheApp::mnuFermerFichierClick()
{
    if (!VerifierEnregistrementFichier())
        return;
    FFichierSaisie->FermerFichier();
    SetNomFichierEnCours(QString());
    AfficherPageAccueil();
}

// ---- Parameter files, password --------------------------------------------------------------------------

void TFicheApp::mnuImporterFichierParametrageClick()
{
    ImporterFichierParametrage();
}

void TFicheApp::mnuExporterFichierParametrageClick()
{
    ExporterFichierParametrage();
}

bool TFicheApp::ImporterFichierParametrage()
{
    if (!ChoisirGroupesParametres)
        return false;
    // The month is shown again with the new settings: what is being typed goes into it first.
    if (!TerminerSaisieMois())
        return false;
    QString nom;
    if (!SelectionnerFichierOuvrir(InfosGen.RepertoireInstall, nom, ExtensionParametrage,
                                   QStringLiteral("Fichier de paramétrage (*.pvrn;*.vrn)|*.pvrn;*.vrn"),
                                   QStringLiteral("Importer les paramètres")))
        return false;
    if (!ChoisirGroupesParametres(QStringLiteral("Importer"), nom, *FFichierParam))
        return false;
    FFichierParam->LireSelectSection = false;
    const bool lu = FFichierParam->OuvrirFichierComplet(nom, false);
    // Read or not, the parameter file is not kept.
    FFichierParam->FermerFichier();
    if (!lu)
        return false;
    DefinirModification(true);
    AfficherSaisieMoisEncours();
    return true;
}

bool TFicheApp::ExporterFichierParametrage()
{
    if (!ChoisirGroupesParametres || !ValiderSaisieAcceptee() ||
        !ChoisirGroupesParametres(QStringLiteral("Exporter"), QString(), *FFichierParam))
        return false;
    const QString propose = NomFichierPropose(Infos.Entreprise.RaisonSociale, ExtensionParametrage);
    QString nom = propose.isEmpty() ? QString() : CompleterRepertoire(InfosGen.RepertoireInstall) + propose;
    if (!SelectionnerFichierEnregistrer(InfosGen.RepertoireInstall, nom, ExtensionParametrage,
                                        QStringLiteral("Fichier de paramétrage (*.pvrn)|*.pvrn"),
                                        QStringLiteral("Exporter les paramètres")))
        return false;
    // Always the file chosen, never a parameter file still held from an import.
    FFichierParam->FermerFichier();
    const bool modifie = Infos.Modifier;
    const bool ecrit = FFichierParam->EnregistrerFichierComplet(QFileInfo(nom).absoluteFilePath(), 0, true);
    FFichierParam->FermerFichier();
    DefinirModification(modifie);
    return ecrit;
}

void TFicheApp::mnuModifierMotDePasseClick()
{
    if (!ValiderSaisieAcceptee())
        return;
    QString motDePasse = Infos.MotDePasse;
    if (!DemanderMotDePasse(0, motDePasse, ContexteAideMotDePasse))
        return;
    Infos.MotDePasse = motDePasse;
    DefinirModification(true);
}
