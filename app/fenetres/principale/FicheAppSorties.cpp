// The outputs of the shown month (monthly report, exports, mail to the manager) and the web page of the
// "?" menu.

#include "FicheApp.h"

#include "Edition.h"
#include "EditionFrais.h"
#include "ExecutionProtegee.h"
#include "ExportAnalyses.h"
#include "ExportEcritures.h"
#include "Fiches.h"
#include "Fichiers.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Messages.h"
#include "PiecesJointes.h"
#include "PresentationApplication.h"
#include "RapportAnalyse.h"
#include "ReglesLignes.h"
#include "ReglesListes.h"
#include "ReglesVerrous.h"
#include "SelectPopup.h"
#include "SortiesFichiers.h"

#include <QAction>
#include <QMenu>

namespace
{
/// The output of the shown month into a file chosen under the note code: the edition data set is
/// rebuilt after the dialog, as the output reads it.
void ProduireSortieMois(const QString& extension, const QString& filtre,
                        const std::function<bool(const QString&)>& generer)
{
    // A year that an older file filled past what the outputs can add is named before any file is chosen.
    VerifierTotauxAnneeEnCours();
    // The preparation step cannot fail on its own: it always returns true, so the output depends
    // only on the file chosen and on `generer`.
    ProduireFichierSortie(
        LireReferenceNote(), extension, filtre,
        [] {
            PreparerEdition();
            return true;
        },
        generer);
}
} // namespace

// Builds the export popup from one shared builder and copies its actions into the window's fields.
// The menu-building code decides which actions take the integer callback. The callback passes the
// action's Tag on to popExporterEcritureComptableClick. The other actions are connected one by one
// below.
void TFicheApp::CreerMenusSorties()
{
    // SiteWebSAVClick does nothing while PageProduit is empty, so the help page depends on the
    // value set here.
    PageProduit = PageProduitEditeur;

    const TMenuExporter menu = CreerMenuExporter(
        this,
        {"popExporterFraisExcel", "popExporterCEGID", "popExporterCOALA", "popExporterSAGE", "popEcritureGenerique"},
        [this](int Tag) { popExporterEcritureComptableClick(Tag); });
    PopupExporter = menu.Menu;
    popExporterFraisExcel = menu.Excel;
    popExporterEcritureComptable = menu.EcritureComptable;
    popExporterCEGID = menu.Cegid;
    popExporterCOALA = menu.Coala;
    popExporterSAGE = menu.Sage;
    popEcritureGenerique = menu.Generique;
    popExporterRapportPDF = menu.RapportPDF;
    // The accounting-entries action is shown or hidden again each time the popup opens, so a
    // change of option takes effect without rebuilding the menu.
    ConnecterProtege(PopupExporter, &QMenu::aboutToShow, this, &TFicheApp::PopupExporterPopup);
    ConnecterProtege(popExporterFraisExcel, &QAction::triggered, this, &TFicheApp::popExporterFraisExcelClick);
    ConnecterProtege(popExporterRapportPDF, &QAction::triggered, this, &TFicheApp::popExporterRapportPDFClick);
}

void TFicheApp::EditerFraisPDFClick()
{
    ExecuterProtege([this] {
        // The && stops at the first refusal: a refused entry means the note is never checked and
        // no file is offered.
        if (ValiderSaisieAcceptee() && VerifierNoteValidee(true))
            ProduireSortieMois(QStringLiteral("pdf"), FiltrePdf, &GenererFraisPDF);
    });
}

void TFicheApp::ExporterFraisClick()
{
    ExecuterProtege([this] {
        if (ValiderSaisieAcceptee() && VerifierNoteValidee(true))
            PopupExporter->SelectPopup(ExporterFrais);
    });
}

void TFicheApp::PopupExporterPopup()
{
    // The accounting-entries export is offered only when the application option
    // AjoutEcritureComptableEnPDF is set.
    popExporterEcritureComptable->menuAction()->setVisible(Infos.Application.AjoutEcritureComptableEnPDF);
}

void TFicheApp::popExporterFraisExcelClick()
{
    ExecuterProtege([] {
        ProduireSortieMois(QStringLiteral("xls"), FiltreExcel,
                           [](const QString& fichier) { return ExporterAnalysesExcel(fichier, false); });
    });
}

void TFicheApp::popExporterEcritureComptableClick(int Tag)
{
    // Tag is copied into both lambdas, so the generator still has it when ProduireSortieMois calls
    // it after the file dialog.
    ExecuterProtege([Tag] {
        ProduireSortieMois(QStringLiteral("csv"), FiltreCsv,
                           [Tag](const QString& fichier) { return ExporterEcrituresComptables(fichier, Tag); });
    });
}

void TFicheApp::popExporterRapportPDFClick()
{
    // This action does no entry or note check of its own. When it is reached through
    // ExporterFraisClick, those checks have already passed.
    ExecuterProtege([] { ProduireSortieMois(QStringLiteral("pdf"), FiltrePdf, &GenererRapportPDF); });
}

void TFicheApp::EnvoyerFraisParEmailClick()
{
    ExecuterProtege([this] {
        // The mail needs one more check than the other outputs: VerifierEnregistrementFichier must
        // also succeed.
        if (!ValiderSaisieAcceptee() || !VerifierNoteValidee(true) || !VerifierEnregistrementFichier())
            return;
        VerifierTotauxAnneeEnCours();
        // No file dialog comes first here, so the edition data is rebuilt once, before every
        // attachment is generated.
        PreparerEdition();
        // Every attachment shares this base name: a note reference "N12" gives "VRN-N12", which
        // NomFichierPropose then completes with each extension.
        const QString base = QStringLiteral("VRN-") + LireReferenceNote();
        const StructParamApplication& options = Infos.Application;
        TCourrierPiecesJointes courrier;
        // Each output the options choose, in this order; the first that fails abandons the mail.
        const auto generer = [&](bool option, const QString& extension,
                                 const std::function<bool(const QString&)>& generateur, QString& chemin) {
            // With the option off, `chemin` stays empty and the step counts as done. With it on,
            // an empty path from Generer counts as a failure.
            if (option)
                chemin = courrier.Generer(NomFichierPropose(base, extension), generateur);
            return !option || !chemin.isEmpty();
        };
        QString pdf;
        QString csv;
        QString xls;
        // The attachments are produced as PDF, then CSV, then Excel. The || stops at the first
        // failure, so the files after it are never generated and the mail is not sent. The CSV
        // uses the generic layout rather than a menu Tag.
        if (!generer(options.MailAvecFichierEditionPDF, QStringLiteral("pdf"), &GenererFraisPDF, pdf) ||
            !generer(
                options.MailAvecFichierEcritureComptable, QStringLiteral("csv"),
                [](const QString& fichier) { return ExporterEcrituresComptables(fichier, DispositionGenerique); },
                csv) ||
            !generer(
                options.MailAvecFichierExportExcel, QStringLiteral("xls"),
                [](const QString& fichier) { return ExporterAnalysesExcel(fichier, false); }, xls))
            return;
        // An empty name when the option is off, just like an attachment that was not chosen.
        const QString vrn = options.MailAvecFichierVRN ? NomFichierEnCours() : QString();
        // The subject reads "Vornelle : ", then the employee's name, then the label of the current
        // note's month in parentheses.
        const QString sujet = QStringLiteral("Vornelle : ") + Infos.Salarie.Nom + QStringLiteral(" (") +
                              LireLibelleMois(Infos.NoteEnCours) + QLatin1Char(')');
        // Attachments are listed as PDF, Excel, CSV, then the expense file. This is not the order
        // they were generated in, and the ones not chosen are empty strings.
        courrier.Envoyer(Infos.Entreprise.EmailResponsable, Infos.Entreprise.NomResponsable, sujet,
                         {pdf, xls, csv, vrn});
    });
}

void TFicheApp::SiteWebSAVClick()
{
    if (PageProduit.isEmpty())
        return;
    const QString adresse = PageProduit + QStringLiteral("#aide");
    // Any result other than ExecutionReussie counts as a failure and shows the warning with the
    // full address, "#aide" included.
    if (ExecuterFichier(adresse, SW_SHOWNORMAL) != ExecutionReussie)
        AfficherAttention(
            QString::fromUtf16(u"La page \"%1\" n'a pas pu être affichée : aucun navigateur Web n'a pu l'ouvrir.")
                .arg(adresse));
}
