#pragma once

#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>

#include <functional>
#include <memory>

class QIODevice;
class QMimeData;
class TPeripheriqueZoom;

/// The rich-text memo that windows place in their layouts to show formatted text: RichText holds RTF
/// or plain text (plain text takes the default font), form-letter fields ("@[NOM]") are replaced by a
/// handler, and commands change the size and colour of the text, open and save RTF files, print, zoom
/// and hand the text to the word processor.
class TMemoRTF : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString RichText READ RichText WRITE SetRichText)
    Q_PROPERTY(QString PoliceDefautNom READ PoliceDefautNom WRITE SetPoliceDefautNom)
    Q_PROPERTY(int PoliceDefautTaille READ PoliceDefautTaille WRITE SetPoliceDefautTaille)

public:
    /// Replaces one field; `Champ` is its name ("NOM" for "@[NOM]"), the field itself is selected.
    using TOnRemplacerChamp = std::function<void(TMemoRTF* Sender, QString Champ)>;

    explicit TMemoRTF(QWidget* parent = nullptr);
    ~TMemoRTF() override;

    /// RTF (beginning with "{\rtf") or plain text; only an input: editing does not change it.
    QString RichText() const { return FRichText; }
    /// Stores and loads a value other than the one stored.
    void SetRichText(const QString& texte);
    QString PoliceDefautNom() const { return FPoliceDefautNom; }
    void SetPoliceDefautNom(const QString& nom) { FPoliceDefautNom = nom; }
    int PoliceDefautTaille() const { return FPoliceDefautTaille; }
    void SetPoliceDefautTaille(int taille) { FPoliceDefautTaille = taille; }

    TOnRemplacerChamp OnRemplacerChamp;

    /// Loads RichText, once the window has set the memo's properties.
    void Loaded();
    /// An empty text clears the memo; a text beginning with "{\rtf" is read as RTF; any other text
    /// becomes the memo's text in the default font and size, black, without style, the caret at 0.
    /// False when the RTF is refused (the content is then left as it was).
    bool ChargerRTF(const QString& texte);
    /// The device's whole content, from its start, loaded as ChargerRTF does (bytes of plain text are
    /// read as Windows-1252). False when it cannot be read or its RTF is refused.
    bool ChargerRTF(QIODevice& flux);
    /// The content as RTF; empty when the memo's text is empty.
    QString RecupererRTF() const;
    /// Empties the device (a buffer or a file) and writes the content into it as RTF; true when
    /// every byte was written.
    bool RecupererRTF(QIODevice& flux) const;

    /// The look of the selection when there is one, else of the word at the caret.
    QTextCharFormat CurrText() const;
    void SelectStart();
    void SelectEnd();
    /// Caret to the end of the selection, nothing selected.
    void SelectTextEnd();
    /// Searches the whole text from its start without regard to case; selects and shows the first
    /// occurrence. False when there is none.
    bool FindSelectText(const QString& texte);

    /// Replaces each field "@" + one character + name + "]" through OnRemplacerChamp, from the start
    /// of the text; the search goes on after the text the handler put in, so a value is never scanned
    /// again. Nothing without a handler. The caret ends at 0.
    void RemplacerChamps();
    /// Replaces every whole-word occurrence of `Code`, without regard to case, by `Texte`, going on
    /// after each text put in. True when at least one was replaced.
    bool RemplacerChamp(const QString& Code, const QString& Texte);

    /// Nested brackets: the memo is not redrawn until the last EndUpdate, which repaints it when shown.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    /// Adds `Sens` points to the size of the selection (the whole text when nothing is selected), each
    /// character from its own size, leaving alone a character that would not stay above 5 points.
    void ModifierTaillePolice(int Sens);
    /// Colours the whole text, whatever the selection, which is kept.
    void ModifierCouleurPolice(const QColor& Couleur);

    /// Open and save dialogs starting in the user's documents folder, filter "Fichiers RTF|*.rtf";
    /// true when a file was loaded or saved. A failure is reported to the user.
    bool OuvrirFichier();
    bool EnregistrerFichier();
    /// Prints with the application's title as the document's name.
    bool Imprimer();
    /// Shows the print dialog; when confirmed, prints the content on the printer chosen there under
    /// the name `Titre`. False when cancelled or when the printing failed (reported to the user).
    bool Imprimer(const QString& Titre);

    /// Zoom steps: the numerator grows up to 65, then the denominator comes down to 1; "moins" the
    /// other way. The display takes the ratio when it lies strictly between 1/64 and 64, else keeps its
    /// zoom.
    void ZoomPlusClick(QObject* Sender = nullptr);
    void ZoomMoinsClick(QObject* Sender = nullptr);
    quint32 Numerator() const { return FNumerator; }
    quint32 Denominator() const { return FDenominator; }
    /// The zoom of the display (the last ratio it took).
    qreal ZoomAffiche() const { return FZoomAffiche; }

    /// Hands the whole text to the word processor: written as a new OpenDocument text under a unique
    /// name in the run's private temporary folder, and opened with the desktop's program for it (the
    /// user saves it where they like). The hourglass shows meanwhile; a failure is reported. True when
    /// the document was opened.
    bool ExporterSousWord();

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void AppliquerZoom();

    int FUpdateCount = 0;
    QString FRichText;
    QString FPoliceDefautNom = QStringLiteral("Arial");
    int FPoliceDefautTaille = 12;
    quint32 FNumerator = 1;
    quint32 FDenominator = 1;
    qreal FZoomAffiche = 1;
    std::unique_ptr<TPeripheriqueZoom> FPeripheriqueZoom;
};
