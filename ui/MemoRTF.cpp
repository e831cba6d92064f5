/*
 * Provides a rich-text memo over QTextEdit whose one exchange format is RTF: text comes in as RTF
 * through LireRtf or as plain text set in a default font, and goes out through EcrireRtf to a
 * string, a device or a file, or to the printer or an OpenDocument file handed to another program.
 * Field replacement, font size and colour changes run inside BeginUpdate/EndUpdate, counted in
 * FUpdateCount, so the view repaints once at the end. Zoom keeps a fraction
 * FNumerator/FDenominator; away from 1 the document layout measures on a TPeripheriqueZoom whose
 * resolution is scaled by it, and the destructor detaches that device before it is freed.
 */
#include "MemoRTF.h"

#include "CodePage1252.h"
#include "DefGlobal.h"
#include "EcritureFichier.h"
#include "Fichiers.h"
#include "Impression.h"
#include "Messages.h"
#include "Rtf.h"
#include "TexteMultiligne.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextDocumentWriter>

#include <cerrno>
#include <vector>

/// What the memo's layout measures its text on while zoomed: the screen, at a resolution multiplied
/// by the zoom, so that every font is laid out and drawn that much larger and the caret, the
/// selection and the mouse stay where the text is.
class TPeripheriqueZoom : public QPaintDevice
{
public:
    // FEcran supplies every metric but the resolution; the memo passes itself and owns the device,
    // so the widget lives as long as it.
    explicit TPeripheriqueZoom(const QWidget* ecran) : FEcran(ecran) {}

    void DefinirRapport(qreal rapport) { FRapport = rapport; }
    // No paint engine: the device serves for its metrics only.
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric mesure) const override
    {
        switch (mesure) {
        case PdmDpiX:
        case PdmPhysicalDpiX:
            // Example: 96 dpi at ratio 1.5 gives 144; qMax keeps at least 1 for a tiny ratio.
            return qMax(1, qRound(FEcran->logicalDpiX() * FRapport));
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return qMax(1, qRound(FEcran->logicalDpiY() * FRapport));
        case PdmWidth:
            return FEcran->width();
        case PdmHeight:
            return FEcran->height();
        case PdmWidthMM:
            return FEcran->widthMM();
        case PdmHeightMM:
            return FEcran->heightMM();
        case PdmNumColors:
            return FEcran->colorCount();
        case PdmDepth:
            return FEcran->depth();
        case PdmDevicePixelRatio:
            return qRound(FEcran->devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return qRound(FEcran->devicePixelRatioF() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* FEcran;
    qreal FRapport = 1;
};

namespace
{
const QString FiltreRtf = QStringLiteral("Fichiers RTF|*.rtf");

QString DossierDocuments()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

/// BeginUpdate / EndUpdate for a scope, also when a handler throws.
class TMiseAJour
{
public:
    explicit TMiseAJour(TMemoRTF* memo) : FMemo(memo) { FMemo->BeginUpdate(); }
    ~TMiseAJour() { FMemo->EndUpdate(); }
    TMiseAJour(const TMiseAJour&) = delete;
    TMiseAJour& operator=(const TMiseAJour&) = delete;

private:
    TMemoRTF* FMemo;
};

/// The hourglass for a scope: the normal cursor comes back on every path.
class TSablier
{
public:
    TSablier() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TSablier() { QGuiApplication::restoreOverrideCursor(); }
    TSablier(const TSablier&) = delete;
    TSablier& operator=(const TSablier&) = delete;
};

bool CaractereDeMot(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

/// True when the characters [debut, fin) make whole words: a word boundary at both ends, that is a
/// change between word characters and others ("@[NOM]" is whole in "x@[NOM]", "NOM" is not in
/// "NOMBRE"). Qt's own whole-word search asks for a non-word character around the text found.
bool MotEntier(const QTextDocument& document, int debut, int fin)
{
    auto limite = [](QChar a, QChar b) { return !CaractereDeMot(a) || !CaractereDeMot(b); };
    // At position 0 the document's start counts as a boundary; at fin, the character after the
    // match decides.
    return (debut == 0 || limite(document.characterAt(debut - 1), document.characterAt(debut))) &&
           limite(document.characterAt(fin - 1), document.characterAt(fin));
}

QString MessageRtfRefuse(const QString& fichier, TErreurRtf erreur)
{
    // TropGrand has its own message; every other error reads as an unreadable RTF text.
    if (erreur == TErreurRtf::TropGrand)
        return QString::fromUtf16(u"Le fichier \"%1\" est trop grand pour être ouvert.").arg(fichier);
    return QString::fromUtf16(u"Le fichier \"%1\" n'est pas un texte RTF lisible.").arg(fichier);
}
} // namespace

TMemoRTF::TMemoRTF(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false); // a paste brings the text only, as RTF is the memo's one rich format
}

TMemoRTF::~TMemoRTF()
{
    // The layout is detached first: FPeripheriqueZoom is freed only after this body, and the
    // layout would otherwise still point at it.
    document()->documentLayout()->setPaintDevice(nullptr);
}

void TMemoRTF::SetRichText(const QString& texte)
{
    // Setting the same text again does not reload, so edits made since are kept; Loaded reloads
    // FRichText whatever it holds.
    if (texte == FRichText)
        return;
    FRichText = texte;
    ChargerRTF(texte);
}

void TMemoRTF::Loaded()
{
    ChargerRTF(FRichText);
}

bool TMemoRTF::ChargerRTF(const QString& texte)
{
    // An empty text empties the memo and always succeeds.
    if (texte.isEmpty()) {
        clear();
        return true;
    }
    // Text that starts as RTF is turned back into Windows-1252 bytes for the parser; a parse error
    // returns false without moving the caret.
    if (texte.startsWith(QLatin1String("{\\rtf"))) {
        if (LireRtf(VersWindows1252(texte), *document()) != TErreurRtf::Aucune)
            return false;
        SelectStart();
        return true;
    }
    // Anything else is plain text, set wholly in FPoliceDefautNom at FPoliceDefautTaille, black
    // and of normal weight.
    setPlainText(texte);
    QTextCursor tout(document());
    tout.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontFamilies(QStringList{FPoliceDefautNom});
    format.setFontPointSize(FPoliceDefautTaille);
    format.setForeground(QColor(Qt::black));
    format.setFontWeight(QFont::Normal);
    tout.setCharFormat(format);
    SelectStart();
    return true;
}

bool TMemoRTF::ChargerRTF(QIODevice& flux)
{
    // A random-access device is read from its start, a sequential one from where it stands.
    if (!flux.isReadable() || (!flux.isSequential() && !flux.seek(0)))
        return false;
    // One byte past TailleMaxRtf is read, so that an input longer than the limit reaches the
    // parser as longer.
    const QByteArray octets = flux.read(TailleMaxRtf + 1);
    // Bytes that are not RTF are decoded as Windows-1252 and go through the string overload.
    if (!EstRtf(octets))
        return ChargerRTF(DepuisWindows1252(octets));
    if (LireRtf(octets, *document()) != TErreurRtf::Aucune)
        return false;
    SelectStart();
    return true;
}

QString TMemoRTF::RecupererRTF() const
{
    // An empty document gives an empty string rather than an RTF text; otherwise each byte of the
    // RTF becomes one character.
    if (document()->isEmpty())
        return QString();
    return QString::fromLatin1(EcrireRtf(*document()));
}

bool TMemoRTF::RecupererRTF(QIODevice& flux) const
{
    // Old content goes first: a buffer is emptied and a file cut to 0 bytes, a file that cannot be
    // cut failing. The result is true only when every byte was written.
    if (auto* tampon = qobject_cast<QBuffer*>(&flux))
        tampon->buffer().clear();
    else if (auto* fichier = qobject_cast<QFileDevice*>(&flux); fichier && !fichier->resize(0))
        return false;
    if (!flux.isSequential() && !flux.seek(0))
        return false;
    const QByteArray rtf = EcrireRtf(*document());
    return flux.write(rtf) == rtf.size();
}

QTextCharFormat TMemoRTF::CurrText() const
{
    QTextCursor zone = textCursor();
    // With no selection the word under the caret stands in; off any word, the caret's own format
    // is returned.
    if (!zone.hasSelection())
        zone.select(QTextCursor::WordUnderCursor);
    if (!zone.hasSelection())
        return textCursor().charFormat();
    QTextCursor premier(document());
    premier.setPosition(zone.selectionStart() + 1); // the format of the character before the position
    // Example: a word at 10 to 13 is read at 11, which gives the format of its first character.
    return premier.charFormat();
}

void TMemoRTF::SelectStart()
{
    QTextCursor curseur = textCursor();
    curseur.movePosition(QTextCursor::Start);
    setTextCursor(curseur);
}

void TMemoRTF::SelectEnd()
{
    QTextCursor curseur = textCursor();
    curseur.movePosition(QTextCursor::End);
    setTextCursor(curseur);
}

void TMemoRTF::SelectTextEnd()
{
    QTextCursor curseur = textCursor();
    // Collapses a selection onto its end; with none the caret stays.
    curseur.setPosition(curseur.selectionEnd());
    setTextCursor(curseur);
}

bool TMemoRTF::FindSelectText(const QString& texte)
{
    // Searches from the document's start with the default flags, so case is ignored; the first
    // match is selected and scrolled into view.
    const QTextCursor trouve = document()->find(texte, 0);
    if (trouve.isNull())
        return false;
    setTextCursor(trouve);
    ensureCursorVisible();
    return true;
}

void TMemoRTF::RemplacerChamps()
{
    // Without a handler nothing is scanned and the caret stays where it is.
    if (!OnRemplacerChamp)
        return;
    {
        TMiseAJour miseAJour(this);
        int position = 0;
        for (;;) {
            // Read again each time: the handler changes the text.
            const QString texte = document()->toPlainText();
            // Fields run from an '@' to the next ']'. Example: "@[NOM]" at 0 has fin 5, and the
            // handler gets mid(2, 3) = "NOM"; "@]" gives an empty code.
            const int arobase = int(texte.indexOf(QLatin1Char('@'), position));
            if (arobase < 0)
                break;
            const int fin = int(texte.indexOf(QLatin1Char(']'), arobase));
            if (fin < 0) {
                // An '@' with no ']' after it is passed over one character on.
                position = arobase + 1;
                continue;
            }
            QTextCursor champ(document());
            champ.setPosition(arobase);
            champ.setPosition(fin + 1, QTextCursor::KeepAnchor);
            // The handler finds the field selected in the memo.
            setTextCursor(champ);
            // Follows the end of the field through the handler's changes: once the field is replaced it
            // stands after the text put in, which is not scanned again.
            QTextCursor suite(document());
            suite.setPosition(fin + 1);
            OnRemplacerChamp(this, texte.mid(arobase + 2, qMax(0, fin - arobase - 2)));
            // qMax keeps the scan moving when the handler removes text before the field's end; a
            // handler that changes nothing leaves the scan just after the ']'.
            position = qMax(suite.position(), arobase + 1);
        }
    }
    // Runs once the braces have closed the update scope and the view has repainted.
    SelectStart();
}

bool TMemoRTF::RemplacerChamp(const QString& Code, const QString& Texte)
{
    if (Code.isEmpty())
        return false;
    bool remplace = false;
    int position = 0;
    for (;;) {
        // Each search starts at position with the default flags, so case is ignored.
        QTextCursor trouve = document()->find(Code, position);
        if (trouve.isNull())
            break;
        // A match inside a longer word is passed over one character on. Example: in "NOMBRE NOM",
        // "NOM" first matches at 0, followed by 'B', so the search goes on from 1 and replaces the
        // match at 7.
        if (!MotEntier(*document(), trouve.selectionStart(), trouve.selectionEnd())) {
            position = trouve.selectionStart() + 1;
            continue;
        }
        trouve.insertText(Texte);
        // The search resumes after the inserted text, so a replacement that contains the code is
        // not replaced again.
        position = trouve.position();
        remplace = true;
    }
    return remplace;
}

void TMemoRTF::BeginUpdate()
{
    // Only the outermost call turns updates off; nested calls just count.
    if (FUpdateCount++ == 0)
        setUpdatesEnabled(false);
}

void TMemoRTF::EndUpdate()
{
    // A surplus EndUpdate is ignored, so the count never drops below 0; the last one turns updates
    // back on and repaints at once when visible.
    if (FUpdateCount <= 0)
        return;
    if (--FUpdateCount == 0) {
        setUpdatesEnabled(true);
        if (isVisible())
            viewport()->repaint();
    }
}

void TMemoRTF::ModifierTaillePolice(int Sens)
{
    TMiseAJour miseAJour(this);
    QTextCursor zone = textCursor();
    // Without a selection the whole document changes.
    if (!zone.hasSelection())
        zone.select(QTextCursor::Document);
    const int debut = zone.selectionStart();
    const int fin = zone.selectionEnd();
    const qreal tailleDefaut = document()->defaultFont().pointSizeF();
    // Each run of the selection from its own size; the changes are made once the runs are known.
    struct TChangement
    {
        int Debut;
        int Fin;
        qreal Taille;
    };
    std::vector<TChangement> changements;
    for (QTextBlock bloc = document()->findBlock(debut); bloc.isValid() && bloc.position() < fin; bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Each fragment is clipped to the selection; one wholly outside it is skipped.
            const int d = qMax(fragment.position(), debut);
            const int f = qMin(fragment.position() + fragment.length(), fin);
            if (d >= f)
                continue;
            // A run with no point size of its own (0 or less) starts from the document's default
            // font size.
            const qreal taille =
                fragment.charFormat().fontPointSize() > 0 ? fragment.charFormat().fontPointSize() : tailleDefaut;
            // Runs that would fall to 5 points or less keep their size. Example: Sens -1 takes 12
            // to 11 but leaves 6 alone.
            if (taille + Sens > 5)
                changements.push_back({d, f, taille + Sens});
        }
    for (const TChangement& changement : changements) {
        QTextCursor morceau(document());
        morceau.setPosition(changement.Debut);
        morceau.setPosition(changement.Fin, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontPointSize(changement.Taille);
        // Merging sets only the size, keeping each run's other attributes.
        morceau.mergeCharFormat(format);
    }
}

void TMemoRTF::ModifierCouleurPolice(const QColor& Couleur)
{
    TMiseAJour miseAJour(this);
    QTextCursor tout(document());
    // The colour goes to the whole document whatever the selection, other attributes kept.
    tout.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setForeground(Couleur);
    tout.mergeCharFormat(format);
}

bool TMemoRTF::OuvrirFichier()
{
    QString nom;
    // A cancelled dialog returns false with no message.
    if (!SelectionnerFichierOuvrir(DossierDocuments(), nom, QStringLiteral("rtf"), FiltreRtf, QString()))
        return false;
    QFile fichier(nom);
    if (!fichier.open(QIODevice::ReadOnly)) {
        AfficherErreur(
            QString::fromUtf16(u"Le fichier \"%1\" n'a pas pu être lu : %2.").arg(nom, RaisonSysteme(errno)));
        return false;
    }
    const QByteArray octets = fichier.read(TailleMaxRtf + 1);
    // A file that is not RTF loads as Windows-1252 plain text with no message; only an RTF file
    // the parser refuses is reported.
    if (!EstRtf(octets))
        return ChargerRTF(DepuisWindows1252(octets));
    const TErreurRtf erreur = LireRtf(octets, *document());
    if (erreur != TErreurRtf::Aucune) {
        AfficherErreur(MessageRtfRefuse(nom, erreur));
        return false;
    }
    SelectStart();
    return true;
}

bool TMemoRTF::EnregistrerFichier()
{
    QString nom;
    if (!SelectionnerFichierEnregistrer(DossierDocuments(), nom, QStringLiteral("rtf"), FiltreRtf, QString()))
        return false;
    QString message;
    // Unlike RecupererRTF, an empty document is still written as RTF; EcrireFichierSur supplies
    // the error message.
    if (!EcrireFichierSur(nom, EcrireRtf(*document()), message)) {
        AfficherErreur(message);
        return false;
    }
    return true;
}

bool TMemoRTF::Imprimer()
{
    return Imprimer(TitreBoitesMessages());
}

bool TMemoRTF::Imprimer(const QString& Titre)
{
    // The dialog sets up the printer of ImprimanteProgramme that printing then goes to; a cancel
    // returns false.
    if (!AfficherDialogueImpression())
        return false;
    QPrinter& imprimante = ImprimanteProgramme();
    imprimante.setDocName(Titre);
    {
        // The hourglass lasts only while printing, so the error box below shows the normal cursor.
        TSablier sablier;
        document()->print(&imprimante);
    }
    if (imprimante.printerState() == QPrinter::Error) {
        AfficherErreur(QString::fromUtf16(u"Le document \"%1\" n'a pas pu être imprimé.").arg(Titre));
        return false;
    }
    return true;
}

void TMemoRTF::ZoomPlusClick(QObject* Sender)
{
    Q_UNUSED(Sender)
    if (FNumerator <= 64)
        ++FNumerator;
    else if (FDenominator > 1)
        --FDenominator;
    AppliquerZoom();
}

void TMemoRTF::ZoomMoinsClick(QObject* Sender)
{
    Q_UNUSED(Sender)
    if (FNumerator > 1)
        --FNumerator;
    else if (FDenominator <= 64)
        ++FDenominator;
    AppliquerZoom();
}

void TMemoRTF::AppliquerZoom()
{
    // The products are taken in 64 bits so they cannot overflow; the ratio must lie strictly
    // between 1/64 and 64. Example: 1/64 is refused since 1 × 64 <= 64.
    if (quint64(FNumerator) * 64 <= FDenominator || FNumerator >= quint64(FDenominator) * 64)
        return; // outside what the display takes: it keeps its zoom
    FZoomAffiche = qreal(FNumerator) / qreal(FDenominator);
    QAbstractTextDocumentLayout* disposition = document()->documentLayout();
    // At a ratio of 1 the layout goes back to its default device; otherwise the zoom device is
    // made once and its ratio updated.
    if (FNumerator == FDenominator) {
        disposition->setPaintDevice(nullptr);
    } else {
        if (!FPeripheriqueZoom)
            FPeripheriqueZoom = std::make_unique<TPeripheriqueZoom>(this);
        FPeripheriqueZoom->DefinirRapport(FZoomAffiche);
        disposition->setPaintDevice(FPeripheriqueZoom.get());
    }
    // The whole document is marked changed, so it is laid out again at the new resolution.
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
}

bool TMemoRTF::ExporterSousWord()
{
    QString message;
    {
        TSablier sablier;
        TMiseAJour miseAJour(this);
        // The lambda allows early returns while the hourglass and the update scope stay open; the
        // message is shown only once both have ended.
        [&] {
            QBuffer odt;
            // The OpenDocument text is built in memory first, so no file is made when conversion
            // fails.
            odt.open(QIODevice::WriteOnly);
            QTextDocumentWriter ecrivain(&odt, "odf");
            if (!ecrivain.write(document())) {
                message = QString::fromUtf16(u"Le texte n'a pas pu être converti en document OpenDocument.");
                return;
            }
            // A name of our own, taken in the run's private folder: never a file of the user's.
            QTemporaryFile reserve(RepertoireTemporaire + QStringLiteral("Document-XXXXXX.odt"));
            // The file must stay after this object for the program that opens it.
            reserve.setAutoRemove(false);
            if (RepertoireTemporaire.isEmpty() || !reserve.open()) {
                // errno gives the reason, or ENOENT when it is 0, as with an empty
                // RepertoireTemporaire.
                const int erreur = errno != 0 ? errno : ENOENT;
                message = MessageEcritureImpossible(reserve.fileTemplate(), RaisonSysteme(erreur));
                return;
            }
            const QString nom = reserve.fileName();
            // Only the name is kept: the file is closed, then written whole by EcrireFichierSur
            // and removed if that fails.
            reserve.close();
            if (!EcrireFichierSur(nom, odt.data(), message)) {
                QFile::remove(nom);
                return;
            }
            // A result of 32 or less counts as no program having opened it; the file is then left
            // in place.
            if (ExecuterFichier(nom) <= 32)
                message = QString::fromUtf16(u"Aucun programme n'a pu ouvrir le document \"%1\".").arg(nom);
        }();
        SelectStart();
    }
    if (!message.isEmpty()) {
        AfficherErreur(message);
        return false;
    }
    return true;
}

bool TMemoRTF::canInsertFromMimeData(const QMimeData* source) const
{
    // Both DonneesAColler and QTextEdit must accept the data; insertFromMimeData checks
    // DonneesAColler again before inserting.
    return DonneesAColler(source) && QTextEdit::canInsertFromMimeData(source);
}

void TMemoRTF::insertFromMimeData(const QMimeData* source)
{
    if (DonneesAColler(source))
        QTextEdit::insertFromMimeData(source);
}
