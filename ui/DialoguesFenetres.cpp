/*
 * Shows the program's message boxes, file dialogs and print dialog with Qt widgets. A box is
 * described by option codes for icon and button set, and the result is the code of the button that
 * was pressed. File filters in "label|patterns|label|patterns" form are converted to Qt name
 * filters, and the widget-based file dialog is patched so its lists are labelled and its columns
 * show whole. InstallerTraductionQt and VerifierAffichage prepare the application.
 * InitialiserDialoguesFenetres installs the file-local AfficheurFenetres as the displayer and sets
 * the focus validation.
 */
#include "DialoguesFenetres.h"

#include "Fiches.h"
#include "Impression.h"
#include "ValidationSaisie.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace
{
QMessageBox::Icon Icone(int options)
{
    // Only the icon bits of the options count; an unknown icon code gives no icon.
    switch (options & MB_MASQUE_ICONE) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Button sets in the order of their codes: OK, OK/Cancel, Abort/Retry/Ignore, Yes/No/Cancel,
// Yes/No, Retry/Cancel.
QMessageBox::StandardButtons Boutons(int options)
{
    // Any code outside the set, including 0, gives a single OK button.
    switch (options & MB_MASQUE_BOUTONS) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case 2:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    case 5:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

int CodeBouton(int bouton)
{
    // Cancel, and any button not listed, gives IDCANCEL, so a box closed without a listed button
    // reads as cancelled.
    switch (bouton) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Abort:
        return 3;
    case QMessageBox::Retry:
        return 4;
    case QMessageBox::Ignore:
        return 5;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

// The buttons' own names, in the wording of Qt's French translation: French even without it.
void NommerBoutons(QMessageBox& boite)
{
    const std::pair<QMessageBox::StandardButton, const char16_t*> noms[] = {
        {QMessageBox::Ok, u"OK"},           {QMessageBox::Cancel, u"Annuler"},    {QMessageBox::Yes, u"&Oui"},
        {QMessageBox::No, u"&Non"},         {QMessageBox::Abort, u"&Abandonner"}, {QMessageBox::Retry, u"&Réessayer"},
        {QMessageBox::Ignore, u"&Ignorer"},
    };
    // button() returns null for a button the box lacks, so only the buttons present are renamed.
    for (const auto& [bouton, nom] : noms)
        if (QAbstractButton* b = boite.button(bouton))
            b->setText(QString::fromUtf16(nom));
}

// The detail view's columns, each as wide as its header at least; the dialog, once shown at its size,
// widens (within the screen) so that they all show whole.
class TLargeurColonnesDialogue : public QObject
{
public:
    // Parented to the dialog, so it is destroyed with it. Each section is widened to at least its
    // header's size hint and never narrowed.
    TLargeurColonnesDialogue(QFileDialog* dialogue, QTreeView* detail) : QObject(dialogue), FDetail(detail)
    {
        QHeaderView* entete = detail->header();
        for (int c = 0; c < entete->count(); ++c)
            entete->resizeSection(c, std::max(entete->sectionSize(c), entete->sectionSizeHint(c)));
        dialogue->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::Show)
            return false;
        auto* dialogue = static_cast<QWidget*>(objet);
        const QScreen* ecran = dialogue->screen();
        const int maximum = ecran ? ecran->availableGeometry().width() : QWIDGETSIZE_MAX;
        // The splitter may share the room with the side bar: a few rounds until the columns fit.
        for (int i = 0; i < 3; ++i) {
            // The shortfall between the columns' total width and the visible area. For example,
            // with columns of 900 px in a 700 px view, a dialog 800 px wide is resized to 1000 px,
            // capped at the screen's available width.
            const int manque = FDetail->header()->length() - FDetail->viewport()->width();
            if (manque <= 0 || dialogue->width() >= maximum)
                break;
            dialogue->resize(std::min(dialogue->width() + manque, maximum), dialogue->height());
            // Activating the layout now makes the viewport take its new width before the next
            // round measures it again.
            if (QLayout* disposition = dialogue->layout())
                disposition->activate();
        }
        // Returns false so that the Show event still reaches the dialog.
        return false;
    }

private:
    QTreeView* FDetail;
};

// Qt's dialog names its lists by their value for a screen reader and cuts the last column's header to the
// width of a short date: each list is named by the label beside it, each header shows whole.
void AjusterDialogueFichier(QFileDialog& dialogue)
{
    // The object names are those of Qt's widget-based dialog, which SelectionnerFichiers forces. A
    // label or list that is not found is skipped.
    for (const auto& [label, liste] :
         {std::pair{"lookInLabel", "lookInCombo"}, std::pair{"fileTypeLabel", "fileTypeCombo"}})
        if (auto* l = dialogue.findChild<QLabel*>(QLatin1String(label)))
            if (auto* w = dialogue.findChild<QComboBox*>(QLatin1String(liste)))
                l->setBuddy(w);
    if (auto* detail = dialogue.findChild<QTreeView*>(QStringLiteral("treeView")))
        new TLargeurColonnesDialogue(&dialogue, detail);
}

TAfficheurDialoguesFenetres AfficheurFenetres;
} // namespace

QString TexteBoiteAffiche(const QString& texte)
{
    QString affiche = texte;
    // "\r\n" is replaced before lone "\r", otherwise each such pair would become two line breaks.
    affiche.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    affiche.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return affiche;
}

int TAfficheurDialoguesFenetres::AfficherBoite(const QString& texte, const QString& titre, int options)
{
    const QMessageBox::StandardButtons boutons = Boutons(options);
    QMessageBox boite(Icone(options), titre, TexteBoiteAffiche(texte), boutons, QApplication::activeWindow());
    boite.setTextFormat(Qt::PlainText); // texts hold user data: never read as markup
    NommerBoutons(boite);
    if (options & MB_TOPMOST)
        boite.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The first button is the default one, as on every box of the program.
    for (QMessageBox::StandardButton premier :
         {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Abort, QMessageBox::Retry})
        if (boutons & premier) {
            boite.setDefaultButton(premier);
            break;
        }
    // Escape maps to Cancel when the box has it, and to OK when OK is the only button. Other sets,
    // such as Yes/No, get no escape button.
    if (boutons & QMessageBox::Cancel)
        boite.setEscapeButton(QMessageBox::Cancel);
    else if (boutons == QMessageBox::Ok)
        boite.setEscapeButton(QMessageBox::Ok);
    return CodeBouton(boite.exec());
}

bool TAfficheurDialoguesFenetres::SelectionnerFichiers(const TDemandeFichier& demande, QStringList& noms)
{
    QFileDialog dialogue(QApplication::activeWindow(), demande.Titre, DossierDeDepartDialogue(demande.Repertoire));
    dialogue.setOption(QFileDialog::DontUseNativeDialog, true);
    // The labels of the fields in French even without Qt's translation.
    dialogue.setLabelText(QFileDialog::LookIn, QStringLiteral("Voir dans :"));
    dialogue.setLabelText(QFileDialog::FileName, QStringLiteral("&Nom de fichier :"));
    dialogue.setLabelText(QFileDialog::FileType, QStringLiteral("Fichiers de type :"));
    dialogue.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
    switch (demande.Type) {
    case TTypeDialogueFichier::Ouvrir:
        dialogue.setAcceptMode(QFileDialog::AcceptOpen);
        dialogue.setFileMode(QFileDialog::ExistingFile);
        break;
    case TTypeDialogueFichier::OuvrirPlusieurs:
        dialogue.setAcceptMode(QFileDialog::AcceptOpen);
        dialogue.setFileMode(QFileDialog::ExistingFiles);
        break;
    case TTypeDialogueFichier::Enregistrer:
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        dialogue.setFileMode(QFileDialog::AnyFile);
        break;
    }
    // The overwrite confirmation shows only when the caller's options ask for it.
    dialogue.setOption(QFileDialog::DontConfirmOverwrite, !(demande.Options & OptionFichierConfirmerRemplacement));
    const QStringList filtres = ConvertirFiltreDialogue(demande.Filtre);
    if (!filtres.isEmpty())
        dialogue.setNameFilters(filtres);
    QString extension = demande.ExtensionDefaut;
    // All leading dots are removed: "..txt" becomes "txt".
    while (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    dialogue.setDefaultSuffix(extension);
    if (!demande.NomFichier.isEmpty())
        dialogue.selectFile(demande.NomFichier);
    AjusterDialogueFichier(dialogue);
    if (dialogue.exec() != QDialog::Accepted)
        return false;
    // noms is written only when the dialog is accepted. An accepted dialog that returns no file
    // still yields false.
    noms = dialogue.selectedFiles();
    return !noms.isEmpty();
}

bool TAfficheurDialoguesFenetres::AfficherDialogueImpression()
{
    // The settings chosen go into the program-wide printer that printing uses.
    QPrintDialog dialogue(&ImprimanteProgramme(), QApplication::activeWindow());
    return dialogue.exec() == QDialog::Accepted;
}

QStringList ConvertirFiltreDialogue(const QString& filtre)
{
    // A trailing "(patterns)" in a label is removed because the patterns are rebuilt from their
    // own part. Trace: "Texte (*.txt)|*.txt; *.csv|Tous|*.*" gives "Texte (*.txt *.csv)" and "Tous
    // (*.*)".
    static const QRegularExpression motifsFinaux(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parties = filtre.split(QLatin1Char('|'));
    QStringList filtres;
    // Items are read in label/patterns pairs, and a trailing label without a patterns part is
    // ignored.
    for (qsizetype i = 0; i + 1 < parties.size(); i += 2) {
        QString libelle = parties.at(i);
        libelle.remove(motifsFinaux);
        QStringList motifs = parties.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& motif : motifs)
            motif = motif.trimmed();
        // Patterns that are only spaces become empty after trimming and are removed. A pair left
        // without any pattern produces no filter.
        motifs.removeAll(QString());
        if (motifs.isEmpty())
            continue;
        filtres.append(libelle.trimmed() + QStringLiteral(" (") + motifs.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filtres;
}

bool InstallerTraductionQt()
{
    QCoreApplication* application = QCoreApplication::instance();
    const QString nom = QStringLiteral("TraductionQtFrancaise");
    if (!application)
        return false;
    // The translator's object name marks it as installed, so a repeated call returns true without
    // loading it again.
    if (application->findChild<QTranslator*>(nom, Qt::FindDirectChildrenOnly))
        return true;
    auto* traduction = new QTranslator(application);
    traduction->setObjectName(nom);
    // The French catalogue is loaded from Qt's own translations directory. If it fails to load or
    // install, the translator is deleted and false is returned.
    if (!traduction->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(traduction)) {
        delete traduction;
        return false;
    }
    return true;
}

QString VerifierAffichage(const QStringList& arguments, const QStringList& environnement)
{
    const auto defini = [&](const QString& nom) {
        for (const QString& variable : environnement)
            if (variable.startsWith(nom + QLatin1Char('=')) && variable.size() > nom.size() + 1)
                return true;
        return false;
    };
    if (defini(QStringLiteral("DISPLAY")) || defini(QStringLiteral("WAYLAND_DISPLAY")) ||
        defini(QStringLiteral("QT_QPA_PLATFORM")))
        return QString();
    // The first argument, the program's path, is skipped. A platform passed on the command line is
    // accepted without checking its value.
    for (const QString& argument : arguments.mid(1))
        if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform"))
            return QString();
    // An empty result means the program can open; otherwise the text is the French message for the
    // user.
    return QString::fromUtf16(u"Vornelle ne peut pas s'ouvrir : aucun affichage graphique n'est disponible "
                              u"(ni DISPLAY ni WAYLAND_DISPLAY). Lancez-le depuis une session de bureau.");
}

void InitialiserDialoguesFenetres(bool boitesFenetres)
{
    // With false, the current displayer is kept, but the input validation and the screen's colour
    // count are still set.
    if (boitesFenetres)
        DefinirAfficheurDialogues(&AfficheurFenetres);
    DefinirValidationSaisie(ValiderSaisieFocus);
    NombreCouleursEcran = LireNombreCouleurs();
}
