/*
 * A dialog that gathers expense files into a list and consolidates them for one month and year
 * into PDF, text, workbook and report outputs, or a mail carrying all four. Each output command
 * runs inside ExecuterProtege and first calls VerifierChoixConsolidation, which stores FMoisConso
 * and FAnneeConso. Reference() and ConsoliderListeFichiers read those fields, so the check must
 * come first. File outputs go through ProduireFichierSortie, which consolidates only after the
 * save dialog is confirmed. Infos is copied to InfosTemp in the constructor and written back in
 * the destructor, so whatever consolidation does to it lasts only while the window exists.
 */
#include "ConsoliderFichiers.h"

#include "Alignement.h"
#include "Consolidation.h"
#include "DefGlobal.h"
#include "DessinControles.h"
#include "EditionEcritures.h"
#include "ElementsFenetres.h"
#include "ExecutionProtegee.h"
#include "ExportAnalyses.h"
#include "ExportEcritures.h"
#include "Fiches.h"
#include "Fichiers.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "Messages.h"
#include "PiecesJointes.h"
#include "RapportConsolidation.h"
#include "ReglesListes.h"
#include "SelectPopup.h"
#include "SortiesFichiers.h"
#include "ValeursSaisie.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QToolButton>

namespace
{
// The combo is not editable, so only one of its loaded items can be chosen. Its object name and
// accessible name let it be found by name and announced.
QComboBox* ListeDeroulante(QWidget* parent, const char* nom, const QString& nomAccessible, const QRect& place)
{
    auto* liste = new QComboBox(parent);
    liste->setObjectName(QLatin1String(nom));
    liste->setEditable(false);
    liste->setAccessibleName(nomAccessible);
    liste->setGeometry(place);
    return liste;
}
} // namespace

TFicheConsoliderFichiers::TFicheConsoliderFichiers(QWidget* parent) : QDialog(parent)
{
    PreparerFenetreParametres(this, QStringLiteral("FicheConsoliderFichiers"),
                              QStringLiteral("Consolider les fichiers"));
    // The window is centred on the primary screen's available area by moving it by the area's
    // centre minus its own centre. For a 369 by 232 window, rect().center() is (184, 115); with an
    // area centred on (960, 520) it moves to (776, 405). With no primary screen it stays where it
    // was placed.
    resize(369, 232);
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());

    BarreOutil = CreerBarreOutil(this, QStringLiteral("BarreOutil"));
    ViderListe = CreerBoutonRapide(BarreOutil, QStringLiteral("ViderListe"), QStringLiteral("Vider la liste"),
                                   QStringLiteral("vider"), 2);
    AjouterFichiers = CreerBoutonRapide(BarreOutil, QStringLiteral("AjouterFichiers"),
                                        QString::fromUtf16(u"Ajouter les fichiers à consolider"),
                                        QStringLiteral("ajouter"), 27, QStringLiteral("Ajouter"));
    // right() is the last pixel column of AjouterFichiers, so +1 puts SupprimerLigne directly
    // after it. For example, if AjouterFichiers spans x 27 to 51, SupprimerLigne starts at 52.
    SupprimerLigne = CreerBoutonRapide(BarreOutil, QStringLiteral("SupprimerLigne"),
                                       QString::fromUtf16(u"Supprimer le fichier sélectionné"),
                                       QStringLiteral("supprimer"), AjouterFichiers->geometry().right() + 1);
    LabelMois = new QLabel(QStringLiteral("Mois"), BarreOutil);
    LabelMois->setObjectName(QStringLiteral("LabelMois"));
    LabelMois->adjustSize();
    // The label sits 12 px after the last button and is centred in the 29 px bar; a label 15 px
    // high gets y = (29 - 15) / 2 = 7.
    const int gaucheLibelle = SupprimerLigne->geometry().right() + 12;
    LabelMois->move(gaucheLibelle, (29 - LabelMois->height()) / 2);
    // The month combo starts 6 px after the label. The year combo starts 94 px after the month
    // combo, leaving a 4 px gap after its 90 px width.
    const int gaucheMois = gaucheLibelle + LabelMois->width() + 6;
    MoisConso = ListeDeroulante(BarreOutil, "MoisConso", QStringLiteral("Mois"), QRect(gaucheMois, 4, 90, 21));
    MoisConso->setToolTip(QString::fromUtf16(u"Sélectionner le mois à consolider"));
    LabelMois->setBuddy(MoisConso);
    AnneeConso =
        ListeDeroulante(BarreOutil, "AnneeConso", QString::fromUtf16(u"Année"), QRect(gaucheMois + 94, 4, 58, 21));

    BarreBouton = new TFond(this);
    BarreBouton->setObjectName(QStringLiteral("BarreBouton"));
    BarreBouton->resize(width(), 37);
    BarreBouton->setAlignCenter(true);
    DefinirAlign(BarreBouton, alBottom);
    auto* boutons = new TFond(BarreBouton);
    boutons->setObjectName(QStringLiteral("FondBoutons"));
    // The three buttons are 76 px apart (x 0, 76, 152) inside a 225 by 29 panel that sizes itself.
    EditerFraisPDF =
        CreerBoutonFiche(boutons, QStringLiteral("EditerFraisPDF"), QStringLiteral("Editer"), QStringLiteral("pdf"), 0);
    ExporterFrais = CreerBoutonFiche(boutons, QStringLiteral("ExporterFrais"), QStringLiteral("Exporter"),
                                     QStringLiteral("tableur"), 76);
    EnvoyerFraisParEmail = CreerBoutonFiche(boutons, QStringLiteral("EnvoyerFraisParEmail"), QStringLiteral("Envoyer"),
                                            QStringLiteral("envoyer"), 152);
    EditerFraisPDF->setToolTip(QString::fromUtf16(u"Editer l'écriture comptable au format PDF"));
    ExporterFrais->setToolTip(QStringLiteral("Exporter les frais vers un fichier"));
    EnvoyerFraisParEmail->setToolTip(QStringLiteral("Envoyer les frais par email"));
    boutons->setGeometry(0, 0, 225, 29);
    boutons->setAutoSize(true);

    ListeFichier = new QListWidget(this);
    ListeFichier->setObjectName(QStringLiteral("ListeFichier"));
    ListeFichier->setAccessibleName(QStringLiteral("Fichiers à consolider"));
    // Extended selection lets several lines be selected, and SupprimerLigneClick removes them
    // together. Middle elision keeps both the start of a long path and the file name visible.
    ListeFichier->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListeFichier->setTextElideMode(Qt::ElideMiddle);
    DefinirAlign(ListeFichier, alClient);
    TabulationSelonEcran(this);
    // The toolbar comes first in the tab order; the window opens on the month to consolidate.
    MoisConso->setFocus();

    // The four layout items are connected inside CreerMenuExporter to
    // popExporterEcritureComptableClick with their Tag. The workbook and report items are
    // connected below. The returned members are copied into this window's own fields.
    const TMenuExporter menu = CreerMenuExporter(
        this,
        {"popExporterFraisExcel", "popExporterEcritureComptableCegid", "popExporterEcritureComptableCoala",
         "popExporterEcritureComptableSage", "popExporterEcritureComptableGenerique"},
        [this](int Tag) { popExporterEcritureComptableClick(Tag); });
    PopupExporter = menu.Menu;
    popExporterFraisExcel = menu.Excel;
    popExporterEcritureComptable = menu.EcritureComptable;
    popExporterEcritureComptableCegid = menu.Cegid;
    popExporterEcritureComptableCoala = menu.Coala;
    popExporterEcritureComptableSage = menu.Sage;
    popExporterEcritureComptableGenerique = menu.Generique;
    popExporterRapportPDF = menu.RapportPDF;

    ConnecterProtege(ViderListe, &QToolButton::clicked, this, &TFicheConsoliderFichiers::ViderListeClick);
    ConnecterProtege(AjouterFichiers, &QToolButton::clicked, this, &TFicheConsoliderFichiers::AjouterFichiersClick);
    ConnecterProtege(SupprimerLigne, &QToolButton::clicked, this, &TFicheConsoliderFichiers::SupprimerLigneClick);
    ConnecterProtege(EditerFraisPDF, &TFocusBtn::OnClick, this, &TFicheConsoliderFichiers::EditerFraisPDFClick);
    ConnecterProtege(ExporterFrais, &TFocusBtn::OnClick, this, &TFicheConsoliderFichiers::ExporterFraisClick);
    ConnecterProtege(EnvoyerFraisParEmail, &TFocusBtn::OnClick, this,
                     &TFicheConsoliderFichiers::EnvoyerFraisParEmailClick);
    ConnecterProtege(popExporterFraisExcel, &QAction::triggered, this,
                     &TFicheConsoliderFichiers::popExporterFraisExcelClick);
    ConnecterProtege(popExporterRapportPDF, &QAction::triggered, this,
                     &TFicheConsoliderFichiers::popExporterRapportPDFClick);

    // FormCreate: reading the files replaces parts of Infos, which the window puts back when it goes.
    InfosTemp = Infos;
    QStringList mois;
    ChargerListeMois(mois);
    MoisConso->addItems(mois);
    EcrireSaisieIndex(MoisConso, -1, -1);
    QStringList annees;
    ChargerListeAnnees(annees);
    AnneeConso->addItems(annees);
    // The year list opens on the current year, chosen by its text; the month opens on no choice
    // until the user picks one.
    EcrireSaisieChaine(AnneeConso, QString::number(AnneeCourante));
}

// Puts back the Infos saved at creation, undoing what each consolidation loaded into it while the
// window was open.
TFicheConsoliderFichiers::~TFicheConsoliderFichiers()
{
    // FormDestroy.
    Infos = InfosTemp;
}

// Escape and the close box end the dialog with ResultatAnnuler rather than QDialog's Rejected
// value, which is what AfficherConsolidation compares against.
void TFicheConsoliderFichiers::reject()
{
    done(ResultatAnnuler);
}

// Each line's text is the path as it was added, and the list order is the order handed to
// ConsolidationEdition.
QStringList TFicheConsoliderFichiers::Fichiers() const
{
    QStringList fichiers;
    for (int i = 0; i < ListeFichier->count(); ++i)
        fichiers << ListeFichier->item(i)->text();
    return fichiers;
}

// Built from the month and year stored by VerifierChoixConsolidation, so it is only meaningful
// after that check has passed.
QString TFicheConsoliderFichiers::Reference() const
{
    return ReferenceConsolidation(FMoisConso, FAnneeConso);
}

void TFicheConsoliderFichiers::ViderListeClick()
{
    if (AfficherQuestion(QString::fromUtf16(u"Etes-vous sûr de vouloir vider la liste ?"), true) == IDYES)
        ListeFichier->clear();
}

void TFicheConsoliderFichiers::SupprimerLigneClick()
{
    if (AfficherQuestion(QString::fromUtf16(u"Etes-vous sûr de vouloir supprimer cette ligne ?"), true) != IDYES)
        return;
    // Deleting a QListWidgetItem removes it from its list. With nothing selected, a Yes answer
    // removes nothing.
    qDeleteAll(ListeFichier->selectedItems());
}

void TFicheConsoliderFichiers::AjouterFichiersClick()
{
    QStringList choisis;
    // A cancelled dialog returns at once, so no message is shown.
    if (!SelectionnerFichiersOuvrir(InfosGen.RepertoireFichier, choisis, QStringLiteral("vrn"),
                                    QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn"), QString()))
        return;
    // liste starts with the paths already listed and grows with each one added, so a file chosen
    // twice in one selection is also rejected. For example, three chosen files with one already
    // listed add two and show "2 fichier(s) ajouté(s).".
    QStringList liste = Fichiers();
    int ajoutes = 0;
    // Repainting is off while items are added, so the list redraws once. It is turned back on
    // before the message box appears.
    ListeFichier->setUpdatesEnabled(false);
    for (const QString& choisi : std::as_const(choisis)) {
        if (choisi.isEmpty() || FichierDejaListe(liste, choisi))
            continue;
        liste << choisi;
        ListeFichier->addItem(choisi);
        ++ajoutes;
    }
    ListeFichier->setUpdatesEnabled(true);
    if (ajoutes == 0)
        AfficherAttention(QString::fromUtf16(u"Aucun fichier ajouté !"));
    else
        AfficherAttention(QString::fromUtf16(u"%1 fichier(s) ajouté(s).").arg(ajoutes));
}

bool TFicheConsoliderFichiers::VerifierChoixConsolidation()
{
    // The month, the year and the list size are checked in that order, and only the first failure
    // is reported. FMoisConso and FAnneeConso keep the values read even when a later check fails.
    FMoisConso = LireSaisieIndex(MoisConso);
    if (FMoisConso == -1) {
        AfficherAttentionControle(MoisConso,
                                  QString::fromUtf16(u"Vous devez indiquer le mois à consolider. Vérifiez !"));
        return false;
    }
    FAnneeConso = LireSaisieChaine(AnneeConso);
    if (FAnneeConso.isEmpty()) {
        AfficherAttentionControle(AnneeConso,
                                  QString::fromUtf16(u"Vous devez indiquer l'année à consolider. Vérifiez !"));
        return false;
    }
    // A single listed file fails here, so a consolidation needs at least two files.
    if (ListeFichier->count() < 2) {
        AfficherAttentionControle(ListeFichier,
                                  QString::fromUtf16(u"Vous devez avoir au moins 2 fichiers à consolider. Vérifiez !"));
        return false;
    }
    return true;
}

int TFicheConsoliderFichiers::ConsoliderListeFichiers()
{
    const QStringList fichiers = Fichiers();
    TResultatConsolidation resultat;
    {
        // The TTraitementEnCours object lives only for the consolidation call, so it is gone
        // before any message box opens.
        TTraitementEnCours sablier(true);
        resultat = ConsoliderEdition(fichiers, FMoisConso, FAnneeConso);
    }
    // Zero consolidated files gives a warning. Otherwise the text compares the count with the
    // number of listed files, for example 3 consolidated out of 4.
    if (resultat.Consolides == 0)
        AfficherAttention(QString::fromUtf16(u"Aucun fichier consolidé !"));
    else
        AfficherInformation(TexteResultatConsolidation(resultat, int(fichiers.size())));
    // The callers test this count: the output preparers with > 0 and the mail with < 1.
    return resultat.Consolides;
}

void TFicheConsoliderFichiers::EditerFraisPDFClick()
{
    // The preparer runs only after the save dialog is confirmed, so cancelling that dialog
    // consolidates nothing. Each output command consolidates the list again.
    ExecuterProtege([this] {
        if (VerifierChoixConsolidation())
            ProduireFichierSortie(
                Reference(), QStringLiteral("pdf"), FiltrePdf, [this] { return ConsoliderListeFichiers() > 0; },
                &GenererEcrituresPDF);
    });
}

void TFicheConsoliderFichiers::ExporterFraisClick()
{
    // Opens the export menu from the Exporter button. Its items run the commands below.
    PopupExporter->SelectPopup(ExporterFrais);
}

void TFicheConsoliderFichiers::popExporterFraisExcelClick()
{
    ExecuterProtege([this] {
        if (VerifierChoixConsolidation())
            ProduireFichierSortie(
                Reference(), QStringLiteral("xls"), FiltreExcel, [this] { return ConsoliderListeFichiers() > 0; },
                [](const QString& fichier) { return ExporterAnalysesExcel(fichier, true); });
    });
}

// Tag comes from the chosen layout item: 0 for Générique, 1 for CEGID, 2 for SAGE and 3 for COALA.
void TFicheConsoliderFichiers::popExporterEcritureComptableClick(int Tag)
{
    ExecuterProtege([this, Tag] {
        if (VerifierChoixConsolidation())
            ProduireFichierSortie(
                Reference(), QStringLiteral("csv"), FiltreCsv, [this] { return ConsoliderListeFichiers() > 0; },
                [Tag](const QString& fichier) { return ExporterEcrituresComptables(fichier, Tag); });
    });
}

void TFicheConsoliderFichiers::popExporterRapportPDFClick()
{
    ExecuterProtege([this] {
        if (VerifierChoixConsolidation())
            ProduireFichierSortie(
                Reference() + QStringLiteral("-Rapport"), QStringLiteral("pdf"), FiltrePdf,
                [this] { return ConsoliderListeFichiers() > 0; }, &GenererRapportConsolidationPDF);
    });
}

void TFicheConsoliderFichiers::EnvoyerFraisParEmailClick()
{
    ExecuterProtege([this] {
        // There is no save dialog here. Consolidation runs before any file is written, and each
        // Generer returns an empty path when it fails, which stops the command before anything is
        // sent.
        if (!VerifierChoixConsolidation())
            return;
        const QString reference = Reference();
        if (ConsoliderListeFichiers() < 1)
            return;
        TCourrierPiecesJointes courrier;
        const QString pdf = courrier.Generer(reference + QStringLiteral(".pdf"), &GenererEcrituresPDF);
        if (pdf.isEmpty())
            return;
        // The mailed accounting text always uses the generic layout.
        const QString csv = courrier.Generer(reference + QStringLiteral(".csv"), [](const QString& fichier) {
            return ExporterEcrituresComptables(fichier, DispositionGenerique);
        });
        if (csv.isEmpty())
            return;
        const QString xls = courrier.Generer(reference + QStringLiteral(".xls"), [](const QString& fichier) {
            return ExporterAnalysesExcel(fichier, false);
        });
        if (xls.isEmpty())
            return;
        const QString rapport =
            courrier.Generer(reference + QStringLiteral("-Rapport.pdf"), &GenererRapportConsolidationPDF);
        if (rapport.isEmpty())
            return;
        // The subject names the consolidated month and year, for example "Vornelle : Consolidation
        // (…)" with FormaterLibelleMois's label for them.
        const QString sujet = QStringLiteral("Vornelle : Consolidation (") +
                              FormaterLibelleMois(FMoisConso, FAnneeConso) + QLatin1Char(')');
        // The company of the data the home page held when the window opened.
        courrier.Envoyer(InfosTemp.Entreprise.EmailResponsable, InfosTemp.Entreprise.NomResponsable, sujet,
                         {pdf, xls, csv, rapport});
    });
}

bool AfficherConsolidation()
{
    // The dialog is created with help context 1007 and run modally. The result compares its exit
    // code with ResultatValider.
    auto fiche = CreerFiche<TFicheConsoliderFichiers>(ContexteAideConsolidation, true);
    return fiche->exec() == ResultatValider;
}
