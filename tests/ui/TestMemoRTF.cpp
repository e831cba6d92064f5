/*
 * Exercises TMemoRTF, a rich-text memo. The tests cover how it loads and returns RTF, fills fields
 * through a handler, changes character sizes and colour, zooms in fractional steps, and opens,
 * saves, prints and exports documents. The fixture puts a memo in a window, uses
 * TReponsesDialogues to give scripted answers to file, print and message dialogs while recording
 * their requests and texts, and provides a temporary folder for the files. Outside effects are
 * checked through their results: the printed PDF's text and title, the exported archive read by a
 * Python script, and the files handed to the desktop, captured by TBureauFactice.
 */
#include "AideControles.h"
#include "DefGlobal.h"
#include "Impression.h"
#include "LecteurPdf.h"
#include "MemoRTF.h"
#include "Messages.h"
#include "Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>

// Texts shown as text when a check fails.
inline void PrintTo(const QString& texte, std::ostream* os)
{
    *os << '"' << texte.toStdString() << '"';
}

namespace
{
// A sample document used by several tests. It has Tahoma at \fs20 (10 points, since RTF sizes are
// in half-points), bold runs, a second colour-table entry (200, 0, 0) on "Important" in the third
// paragraph, and a centred last paragraph with italic, underline, a \fs28 run and an Arial run in
// the third colour.
const QByteArray TexteRiche =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}{\\f1 Arial;}}"
    "{\\colortbl ;\\red200\\green0\\blue0;\\red0\\green100\\blue0;}\\fs20 En mettant \\'e0 jour votre logiciel, "
    "vous disposerez des \\b derni\\'e8res am\\'e9liorations\\b0  apport\\'e9es.\\par\\par "
    "\\cf1\\b Important\\b0\\cf0  : vous devez \\b \\'eatre connect\\'e9 \\'e0 Internet\\b0 ."
    "\\par\\qc\\i Italique\\i0 , \\ul soulign\\'e9\\ulnone , {\\fs28 grand} et "
    "{\\f1\\cf2 Arial \\u8364?}\\par}";

/// The sizes of the memo's text, character by character.
QList<qreal> Tailles(const TMemoRTF& memo)
{
    // Holds one entry per character, repeating each fragment's size once per character, so the
    // result compares directly with a per-character list.
    QList<qreal> tailles;
    for (QTextBlock bloc = memo.document()->begin(); bloc.isValid(); bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it)
            for (int i = 0; i < it.fragment().length(); ++i)
                tailles << it.fragment().charFormat().fontPointSize();
    return tailles;
}

/// Selects characters [debut, fin) of the memo.
void Selectionner(TMemoRTF& memo, int debut, int fin)
{
    // The anchor stays at debut and the cursor moves to fin, so the selection runs forward.
    QTextCursor curseur(memo.document());
    curseur.setPosition(debut);
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    memo.setTextCursor(curseur);
}

/// A memo in a window, a responder for the boxes and dialogs, a temporary folder.
class MemoRTF : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the window exists before the memo, which is its
    // child and is deleted with it.
    std::unique_ptr<QWidget> fenetre{CreerFenetreControles(QSize(420, 260))};
    TMemoRTF* memo = new TMemoRTF(fenetre.get());
    TReponsesDialogues reponses;
    QTemporaryDir dossier;

    void SetUp() override
    {
        memo->setGeometry(10, 10, 400, 240);
        // An ASSERT in SetUp stops the test before any file path is used in an invalid folder.
        ASSERT_TRUE(dossier.isValid());
    }
    QString Chemin(const QString& nom) const { return dossier.filePath(nom); }
};

// Records the files handed to the desktop, and the cursor shown at that moment.
class TBureauFactice : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Adresses;
    QList<Qt::CursorShape> Curseurs;
public slots:
    // QDesktopServices calls this slot by name, so it must stay a slot and the moc file must be
    // included.
    void Ouvrir(const QUrl& adresse)
    {
        Adresses << adresse;
        // Records the override cursor at the moment of opening, or the arrow when there is none,
        // to show that the wait cursor was up during the export.
        Curseurs << (QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor);
    }
};
} // namespace

TEST_F(MemoRTF, CreationEtTexteRiche)
{
    EXPECT_EQ(memo->PoliceDefautNom(), QStringLiteral("Arial"));
    EXPECT_EQ(memo->PoliceDefautTaille(), 12);
    // The zoom starts at 1/1.
    EXPECT_EQ(memo->Numerator(), 1u);
    EXPECT_EQ(memo->Denominator(), 1u);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(memo)->role(), QAccessible::EditableText);

    // RTF shows formatted.
    memo->SetRichText(QString::fromLatin1(TexteRiche));
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("En mettant à jour votre logiciel")));
    // The search ignores case: "DERNIÈRES" finds the lower-case word and selects it.
    EXPECT_TRUE(memo->FindSelectText(QStringLiteral("DERNIÈRES")));
    EXPECT_GE(memo->CurrText().fontWeight(), QFont::Bold);
    EXPECT_EQ(memo->CurrText().fontFamilies().toStringList(), QStringList{QStringLiteral("Tahoma")});
    // \fs20 gives 10 points.
    EXPECT_EQ(memo->CurrText().fontPointSize(), 10);

    // Setting the same value does not load it again: the user's edit stays.
    memo->SelectEnd();
    memo->insertPlainText(QStringLiteral(" Ajout"));
    // The checks show that RichText() gives back the value last set, not the edited content.
    // Setting that same value does not reload, so " Ajout" stays, while Loaded() applies it again
    // and drops the edit.
    memo->SetRichText(memo->RichText());
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral(" Ajout")));
    memo->Loaded();
    EXPECT_FALSE(memo->toPlainText().endsWith(QStringLiteral(" Ajout")));

    // Any other text is plain, in the default font and size, black, with no style, the caret at 0.
    memo->SetPoliceDefautNom(QStringLiteral("Tahoma"));
    memo->SetPoliceDefautTaille(9);
    // Text that does not start with {\rtf is loaded as plain text in the default font and size,
    // which were set just before.
    memo->SetRichText(QStringLiteral("Texte simple\nsur deux lignes"));
    EXPECT_EQ(memo->textCursor().position(), 0);
    for (const int position : {1, 20}) {
        QTextCursor c(memo->document());
        c.setPosition(position);
        const QTextCharFormat f = c.charFormat();
        EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Tahoma")});
        EXPECT_EQ(f.fontPointSize(), 9);
        EXPECT_EQ(f.foreground().color(), QColor(Qt::black));
        EXPECT_FALSE(f.fontWeight() > QFont::Normal || f.fontItalic() || f.fontUnderline());
    }
    // " {\rtf" is no RTF: only a text that begins with it.
    memo->SetRichText(QStringLiteral(" {\\rtf1 x}"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral(" {\\rtf1 x}"));
    memo->SetRichText(QString());
    EXPECT_TRUE(memo->document()->isEmpty());

    // An RTF refused leaves the content as it was.
    memo->ChargerRTF(QStringLiteral("avant"));
    // Thousands of nested groups make the load return false.
    EXPECT_FALSE(memo->ChargerRTF(QStringLiteral("{\\rtf1") + QString(5000, QLatin1Char('{'))));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("avant"));
}

TEST_F(MemoRTF, RecupererEtChargerParChaineEtParFlux)
{
    // An empty memo returns an empty string, not a minimal RTF document.
    EXPECT_EQ(memo->RecupererRTF(), QString());
    memo->ChargerRTF(QString::fromLatin1(TexteRiche));
    const QString rtf = memo->RecupererRTF();
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));

    TMemoRTF copie; // in the same font as the memo, as in the same window
    copie.setFont(memo->font());
    EXPECT_TRUE(copie.ChargerRTF(rtf));
    EXPECT_EQ(copie.toPlainText(), memo->toPlainText());
    // A second memo in the same font returns exactly the same RTF, so loading and saving
    // round-trip.
    EXPECT_EQ(copie.RecupererRTF(), rtf);

    // Through a stream: emptied before writing, read from its start.
    QBuffer flux;
    // The buffer is filled with 100000 bytes first, so the equality below shows the stream was
    // truncated, not overwritten in part.
    flux.setData(QByteArray(100000, 'x'));
    ASSERT_TRUE(flux.open(QIODevice::ReadWrite));
    EXPECT_TRUE(memo->RecupererRTF(flux));
    EXPECT_EQ(flux.data(), rtf.toLatin1());
    TMemoRTF lu;
    lu.setFont(memo->font());
    // The stream's position is at its end after the write, yet the load still sees the whole text.
    EXPECT_TRUE(lu.ChargerRTF(flux));
    EXPECT_EQ(lu.RecupererRTF(), rtf);

    QFile fichier(Chemin(QStringLiteral("texte.rtf")));
    ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
    // The size check after saving shows that the longer old content was cut off.
    fichier.write(QByteArray(100000, 'x'));
    EXPECT_TRUE(memo->RecupererRTF(fichier));
    EXPECT_EQ(fichier.size(), rtf.size());
}

TEST_F(MemoRTF, RemplacementDesChamps)
{
    enum TMode
    {
        ParRemplacerChamp, // the handler calls RemplacerChamp
        ParSelection,      // the handler types over the selected field
        SansRemplacement,  // the handler leaves the text alone
    };
    struct Cas
    {
        const char* nom;
        QString texte;
        TMode mode;
        QString attendu;
        QStringList champs; // the names given to the handler, in order
    };
    // The EMAIL value itself contains a field. The expected text and handler calls show that a
    // replacement value is not scanned again for fields.
    const std::map<QString, QString> valeurs{{QStringLiteral("NOM"), QStringLiteral("Dupont")},
                                             {QStringLiteral("VILLE"), QStringLiteral("Lyon")},
                                             {QStringLiteral("A"), QStringLiteral("x")},
                                             {QStringLiteral("B"), QStringLiteral("une valeur bien plus longue")},
                                             {QStringLiteral("EMAIL"), QStringLiteral("support@[NOM].fr")}};
    const QStringList nomVille{QStringLiteral("NOM"), QStringLiteral("VILLE")};
    const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
    const QStringList ba{QStringLiteral("B"), QStringLiteral("A")};
    const Cas cas[] = {
        {"deux champs", QStringLiteral("Bonjour @[NOM], et @[VILLE]"), ParRemplacerChamp,
         QStringLiteral("Bonjour Dupont, et Lyon"), nomVille},
        {"collés, court puis long", QStringLiteral("@[A]@[B]"), ParSelection,
         QStringLiteral("xune valeur bien plus longue"), ab},
        {"collés, long puis court", QStringLiteral("@[B]@[A]"), ParSelection,
         QStringLiteral("une valeur bien plus longuex"), ba},
        {"collés, par RemplacerChamp", QStringLiteral("@[A]@[B]"), ParRemplacerChamp,
         QStringLiteral("xune valeur bien plus longue"), ab},
        {"valeur contenant un champ",
         QStringLiteral("Écrire à @[EMAIL] ou @[VILLE]"),
         ParSelection,
         QStringLiteral("Écrire à support@[NOM].fr ou Lyon"),
         {QStringLiteral("EMAIL"), QStringLiteral("VILLE")}},
        {"arobase sans crochet",
         QStringLiteral("@[NOM] écrit à x@y"),
         ParRemplacerChamp,
         QStringLiteral("Dupont écrit à x@y"),
         {QStringLiteral("NOM")}},
        {"champs laissés", QStringLiteral("@[A]@[B]"), SansRemplacement, QStringLiteral("@[A]@[B]"), ab},
        {"champ vide",
         QStringLiteral("a@]b@[A]"),
         ParSelection,
         QStringLiteral("abx"),
         {QString(), QStringLiteral("A")}},
        {"sur deux paragraphes", QStringLiteral("@[NOM]\n@[VILLE]"), ParRemplacerChamp, QStringLiteral("Dupont\nLyon"),
         nomVille},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        memo->ChargerRTF(c.texte);
        QStringList champs;
        // In ParSelection mode, the handler types over the current selection, so the memo must
        // have selected the field before calling it. Neighbouring fields of different lengths
        // check that later positions follow the changed length.
        memo->OnRemplacerChamp = [&](TMemoRTF* Sender, QString Champ) {
            EXPECT_EQ(Sender, memo);
            champs << Champ;
            const auto valeur = valeurs.find(Champ);
            const QString texte = valeur == valeurs.end() ? QString() : valeur->second;
            if (c.mode == ParRemplacerChamp)
                EXPECT_TRUE(Sender->RemplacerChamp(QStringLiteral("@[") + Champ + QLatin1Char(']'), texte));
            else if (c.mode == ParSelection)
                Sender->textCursor().insertText(texte);
        };
        // The caret is put at the end so the check below shows that filling the fields returns it
        // to 0.
        memo->SelectEnd();
        memo->RemplacerChamps();
        EXPECT_EQ(memo->toPlainText(), c.attendu);
        EXPECT_EQ(champs, c.champs);
        EXPECT_EQ(memo->textCursor().position(), 0);
        // An UpdateCount of 0 shows that the update brackets opened while filling were all closed.
        EXPECT_EQ(memo->UpdateCount(), 0);
    }

    // Without a handler nothing changes.
    memo->OnRemplacerChamp = nullptr;
    memo->ChargerRTF(QStringLiteral("@[NOM]"));
    memo->RemplacerChamps();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("@[NOM]"));
}

// In the "champ vide" row, "@]" counts as a field with an empty name; the handler gets an empty
// string and types nothing over it. By contrast, "x@y" is left alone.
TEST_F(MemoRTF, RemplacerChampMotEntierSansCasse)
{
    struct Cas
    {
        QString texte;
        QString code;
        QString valeur;
        bool remplace;
        QString attendu;
    };
    const Cas cas[] = {
        {QStringLiteral("@[NOM] en tête"), QStringLiteral("@[NOM]"), QStringLiteral("Dupont"), true,
         QStringLiteral("Dupont en tête")},
        {QStringLiteral("M. @[nom] et @[Nom]"), QStringLiteral("@[NOM]"), QStringLiteral("Dupont"), true,
         QStringLiteral("M. Dupont et Dupont")},
        {QStringLiteral("Cher@[NOM]!"), QStringLiteral("@[NOM]"), QStringLiteral("Dupont"), true,
         QStringLiteral("CherDupont!")},
        {QStringLiteral("NOMBRE de NOM"), QStringLiteral("NOM"), QStringLiteral("x"), true,
         QStringLiteral("NOMBRE de x")},
        {QStringLiteral("a b a"), QStringLiteral("a"), QStringLiteral("aa"), true, QStringLiteral("aa b aa")},
        {QStringLiteral("rien ici"), QStringLiteral("@[NOM]"), QStringLiteral("x"), false, QStringLiteral("rien ici")},
        {QStringLiteral("texte"), QString(), QStringLiteral("x"), false, QStringLiteral("texte")},
    };
    for (const Cas& c : cas) {
        memo->ChargerRTF(c.texte);
        // The match ignores case. "NOMBRE" is not taken for NOM, while "@[NOM]" glued between
        // "Cher" and "!" is. A value containing the code ("aa" for "a") does not loop, and an
        // empty code replaces nothing and returns false.
        EXPECT_EQ(memo->RemplacerChamp(c.code, c.valeur), c.remplace) << c.texte.toStdString();
        EXPECT_EQ(memo->toPlainText(), c.attendu) << c.texte.toStdString();
    }

    // A value takes the look of the field it replaces.
    memo->ChargerRTF(QStringLiteral("{\\rtf1 Cher {\\b @[NOM]}, merci}"));
    memo->RemplacerChamp(QStringLiteral("@[NOM]"), QStringLiteral("Dupont"));
    ASSERT_TRUE(memo->FindSelectText(QStringLiteral("Dupont")));
    // The value keeps the bold of the field it replaced.
    EXPECT_GE(memo->CurrText().fontWeight(), QFont::Bold);
}

TEST_F(MemoRTF, TailleEtCouleurDesCaracteres)
{
    // Sizes of "abcd" before, selection, step, sizes after: no character is made 5 points or less.
    struct Cas
    {
        QList<qreal> avant;
        int debut;
        int fin;
        int sens;
        QList<qreal> apres;
    };
    // A zero-length selection changes every character. In the fourth row, 7 - 2 would be 5, so
    // that character stays at 7 while the others move by 2.
    const Cas cas[] = {
        {{7, 7, 7, 7}, 0, 0, -2, {7, 7, 7, 7}},        {{8, 8, 8, 8}, 0, 0, -2, {6, 6, 6, 6}},
        {{8, 12, 12, 20}, 1, 3, -3, {8, 9, 9, 20}},    {{8, 12, 7, 20}, 0, 4, -2, {6, 10, 7, 18}},
        {{10, 10, 10, 10}, 2, 4, 3, {10, 10, 13, 13}},
    };
    for (const Cas& c : cas) {
        memo->clear();
        QTextCursor curseur(memo->document());
        for (qreal taille : c.avant) {
            QTextCharFormat f;
            f.setFontPointSize(taille);
            // Each "x" gets its own size, so the text has four fragments.
            curseur.insertText(QStringLiteral("x"), f);
        }
        Selectionner(*memo, c.debut, c.fin);
        memo->ModifierTaillePolice(c.sens);
        EXPECT_EQ(Tailles(*memo), c.apres) << c.debut << " " << c.fin << " " << c.sens;
        // The selection is kept.
        EXPECT_EQ(memo->textCursor().selectionStart(), c.debut);
        EXPECT_EQ(memo->textCursor().selectionEnd(), c.fin);
        // Each change is bracketed by BeginUpdate and EndUpdate, and the count returns to 0.
        EXPECT_EQ(memo->UpdateCount(), 0);
    }

    // The colour goes to the whole text, whatever the selection, which stays.
    memo->ChargerRTF(QString::fromLatin1(TexteRiche));
    Selectionner(*memo, 3, 8);
    // The colour reaches every fragment, even outside characters 3 to 8.
    memo->ModifierCouleurPolice(QColor(0, 0, 160));
    for (QTextBlock bloc = memo->document()->begin(); bloc.isValid(); bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it)
            EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(0, 0, 160));
    EXPECT_EQ(memo->textCursor().selectionStart(), 3);
    EXPECT_EQ(memo->textCursor().selectionEnd(), 8);
}

TEST_F(MemoRTF, SelectionEtRecherche)
{
    memo->ChargerRTF(QStringLiteral("Un texte, un autre texte"));
    EXPECT_TRUE(memo->FindSelectText(QStringLiteral("AUTRE")));
    EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("autre"));
    EXPECT_FALSE(memo->FindSelectText(QStringLiteral("absent")));
    EXPECT_FALSE(memo->FindSelectText(QString()));
    Selectionner(*memo, 3, 8);
    // The selection collapses to its end, at 8.
    memo->SelectTextEnd();
    EXPECT_FALSE(memo->textCursor().hasSelection());
    EXPECT_EQ(memo->textCursor().position(), 8);
    memo->SelectEnd();
    // 24 is the length of the whole text.
    EXPECT_EQ(memo->textCursor().position(), 24);
    memo->SelectStart();
    EXPECT_EQ(memo->textCursor().position(), 0);

    // Nested update brackets: drawn again at the last one only; one too many does nothing.
    memo->BeginUpdate();
    memo->BeginUpdate();
    EXPECT_FALSE(memo->updatesEnabled());
    memo->EndUpdate();
    EXPECT_FALSE(memo->updatesEnabled());
    memo->EndUpdate();
    EXPECT_TRUE(memo->updatesEnabled());
    // An extra EndUpdate leaves the count at 0 instead of going below it, so the next BeginUpdate
    // still disables drawing.
    memo->EndUpdate();
    EXPECT_EQ(memo->UpdateCount(), 0);
    memo->BeginUpdate();
    EXPECT_FALSE(memo->updatesEnabled());
    memo->EndUpdate();
}

TEST_F(MemoRTF, PasDeZoom)
{
    struct Cas
    {
        const char* pas; // "+" and "-" from 1/1
        quint32 numerateur;
        quint32 denominateur;
        qreal affiche;
    };
    const Cas cas[] = {
        {"+", 2, 1, 2},         {"-", 1, 2, 0.5}, {"----------", 1, 11, 1.0 / 11}, {"----------+", 2, 11, 2.0 / 11},
        {"--+", 2, 3, 2.0 / 3}, {"++-", 2, 1, 2},
    };
    for (const Cas& c : cas) {
        TMemoRTF zoom;
        for (const char* p = c.pas; *p; ++p)
            *p == '+' ? zoom.ZoomPlusClick(&zoom) : zoom.ZoomMoinsClick(&zoom);
        EXPECT_EQ(zoom.Numerator(), c.numerateur) << c.pas;
        EXPECT_EQ(zoom.Denominator(), c.denominateur) << c.pas;
        EXPECT_DOUBLE_EQ(zoom.ZoomAffiche(), c.affiche) << c.pas;
    }

    // At the ends: 65/1 and 1/65 are counted, the display keeps 63 and 1/63.
    TMemoRTF zoom;
    for (int i = 0; i < 70; ++i)
        zoom.ZoomPlusClick();
    // After 70 clicks the numerator stops at 65.
    EXPECT_EQ(zoom.Numerator(), 65u);
    EXPECT_EQ(zoom.Denominator(), 1u);
    EXPECT_EQ(zoom.ZoomAffiche(), 63);
    for (int i = 0; i < 64; ++i)
        zoom.ZoomMoinsClick();
    EXPECT_EQ(zoom.Numerator(), 1u);
    for (int i = 0; i < 70; ++i)
        zoom.ZoomMoinsClick();
    EXPECT_EQ(zoom.Denominator(), 65u);
    EXPECT_DOUBLE_EQ(zoom.ZoomAffiche(), 1.0 / 63);
    zoom.ZoomPlusClick();
    // From 1/65, "+" gives 2/65, not 1/64.
    EXPECT_EQ(zoom.Numerator(), 2u);
    EXPECT_EQ(zoom.Denominator(), 65u);
}

TEST_F(MemoRTF, LeZoomAgranditLeTexteAffiche)
{
    memo->ChargerRTF(QString::fromLatin1(TexteRiche));
    ActiverFenetre(fenetre.get());
    const QSizeF normal = memo->document()->documentLayout()->documentSize();
    memo->ZoomPlusClick();
    const QSizeF double_ = memo->document()->documentLayout()->documentSize();
    // Doubling the zoom makes the laid-out text more than 1.8 times taller.
    EXPECT_GT(double_.height(), normal.height() * 1.8);
    // Loading other text keeps the zoom.
    memo->ChargerRTF(QString::fromLatin1(TexteRiche));
    EXPECT_EQ(memo->document()->documentLayout()->documentSize(), double_);
    EnregistrerApercu(memo, QStringLiteral("memo-zoom-2"));
    memo->ZoomMoinsClick();
    // Zooming back gives exactly the first size.
    EXPECT_EQ(memo->document()->documentLayout()->documentSize(), normal);
    // Printing is not zoomed: the zoom only changes the display, RTF and sizes stay.
    EXPECT_EQ(memo->CurrText().fontPointSize(), 10);
}

TEST_F(MemoRTF, ApercuDuTexteMisEnForme)
{
    memo->setReadOnly(true);
    memo->ChargerRTF(QString::fromLatin1(TexteRiche));
    ActiverFenetre(fenetre.get());
    EnregistrerApercu(memo, QStringLiteral("memo-rtf"));
    const QImage image = Image(memo);
    // "Important" in its dark red, in the third paragraph; the rest of the text in black.
    EXPECT_TRUE(ContientCouleur(image, QRect(0, 40, 120, 40), QColor(200, 0, 0), 40));
    EXPECT_TRUE(ContientCouleur(image, QRect(0, 0, 400, 30), QColor(0, 0, 0), 30));
    EXPECT_FALSE(ContientCouleur(image, QRect(0, 0, 400, 30), QColor(200, 0, 0), 40));
}

TEST_F(MemoRTF, OuvrirEtEnregistrerUnFichier)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    memo->ChargerRTF(QString::fromLatin1(TexteRiche));
    const QString fichier = Chemin(QStringLiteral("Lettre.rtf"));
    reponses.AjouterNomFichier(fichier);
    EXPECT_TRUE(memo->EnregistrerFichier());
    ASSERT_EQ(reponses.DemandesFichiers().size(), 1);
    const TDemandeFichier enregistrer = reponses.DemandesFichiers().at(0);
    EXPECT_EQ(enregistrer.Type, TTypeDialogueFichier::Enregistrer);
    // Both dialogs start in the user's documents folder.
    EXPECT_EQ(enregistrer.Repertoire, documents);
    EXPECT_EQ(enregistrer.ExtensionDefaut, QStringLiteral("rtf"));
    // The filter is given as a label and a pattern separated by "|".
    EXPECT_EQ(enregistrer.Filtre, QStringLiteral("Fichiers RTF|*.rtf"));
    QFile ecrit(fichier);
    ASSERT_TRUE(ecrit.open(QIODevice::ReadOnly));
    // The saved file holds the same RTF as RecupererRTF, read as Latin-1.
    EXPECT_EQ(QString::fromLatin1(ecrit.readAll()), memo->RecupererRTF());

    TMemoRTF autre;
    autre.setFont(memo->font());
    reponses.AjouterNomFichier(fichier);
    EXPECT_TRUE(autre.OuvrirFichier());
    EXPECT_EQ(reponses.DemandesFichiers().at(1).Type, TTypeDialogueFichier::Ouvrir);
    EXPECT_EQ(reponses.DemandesFichiers().at(1).Repertoire, documents);
    EXPECT_EQ(reponses.DemandesFichiers().at(1).Filtre, QStringLiteral("Fichiers RTF|*.rtf"));
    EXPECT_EQ(autre.RecupererRTF(), memo->RecupererRTF());

    // Cancelled: nothing happens.
    reponses.AjouterAnnulationFichier();
    EXPECT_FALSE(autre.OuvrirFichier());
    reponses.AjouterAnnulationFichier();
    EXPECT_FALSE(autre.EnregistrerFichier());
    // A cancelled dialog makes both calls return false without showing any message.
    EXPECT_TRUE(reponses.TextesMessages().isEmpty());

    // A refused file, a missing one, a folder that cannot be written: reported, content kept.
    struct Cas
    {
        const char* nom;
        QByteArray contenu; // empty: not created
        bool enregistrer;
        QString debutMessage;
    };
    const QString bombe = Chemin(QStringLiteral("bombe.rtf"));
    const QString absent = Chemin(QStringLiteral("absent.rtf"));
    const QString interdit = Chemin(QStringLiteral("absent/texte.rtf"));
    const Cas cas[] = {
        {"bombe.rtf", "{\\rtf1" + QByteArray(10000, '{'), false,
         QStringLiteral("Le fichier \"%1\" n'est pas un texte RTF lisible.").arg(bombe)},
        {"absent.rtf", QByteArray(), false, QStringLiteral("Le fichier \"%1\" n'a pas pu être lu").arg(absent)},
        {"absent/texte.rtf", QByteArray(), true,
         QStringLiteral("Le fichier \"%1\" n'a pas pu être enregistré").arg(interdit)},
    };
    for (const Cas& c : cas) {
        const QString chemin = Chemin(QString::fromLatin1(c.nom));
        // An empty content means the file is left uncreated.
        if (!c.contenu.isEmpty()) {
            QFile f(chemin);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contenu);
        }
        // Clearing the recorded answers and messages first makes the count of one message refer to
        // this case alone.
        reponses.Vider();
        reponses.AjouterNomFichier(chemin);
        EXPECT_FALSE(c.enregistrer ? autre.EnregistrerFichier() : autre.OuvrirFichier()) << c.nom;
        ASSERT_EQ(reponses.TextesMessages().size(), 1) << c.nom;
        EXPECT_TRUE(reponses.TextesMessages().at(0).startsWith(c.debutMessage))
            << reponses.TextesMessages().at(0).toStdString();
        // After each failure, the second memo still holds the text it opened earlier.
        EXPECT_EQ(autre.RecupererRTF(), memo->RecupererRTF()) << c.nom;
    }
    // The failed save created neither the folder nor the file.
    EXPECT_FALSE(QFileInfo::exists(interdit));

    // A file of plain text opens as plain text.
    const QString simple = Chemin(QStringLiteral("simple.rtf"));
    QFile f(simple);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Caf\xe9 \x80");
    f.close();
    reponses.AjouterNomFichier(simple);
    EXPECT_TRUE(autre.OuvrirFichier());
    // The bytes are decoded as Windows-1252, where 0x80 is the euro sign, as the expected text
    // shows.
    EXPECT_EQ(autre.toPlainText(), QStringLiteral("Café €"));
}

TEST_F(MemoRTF, ImprimerSurLImprimanteChoisie)
{
    memo->ChargerRTF(QString::fromLatin1(TexteRiche));
    // The program's shared printer is sent to a PDF file in the temporary folder, so printing can
    // be read back.
    QPrinter& imprimante = ImprimanteProgramme();
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = Chemin(QStringLiteral("impression.pdf"));
    imprimante.setOutputFileName(pdf);

    reponses.AjouterReponseImpression(false);
    EXPECT_FALSE(memo->Imprimer(QStringLiteral("Lettre")));
    // A refused print dialog returns false and writes no file.
    EXPECT_FALSE(QFileInfo::exists(pdf));

    reponses.AjouterReponseImpression(true);
    EXPECT_TRUE(memo->Imprimer(QStringLiteral("Lettre de bienvenue")));
    // simplified() merges line breaks and runs of spaces, so wrapping in the PDF does not break
    // the contains checks.
    const QString texte = LireTextePdf(pdf, 0, false).simplified();
    EXPECT_TRUE(texte.contains(QStringLiteral("En mettant à jour votre logiciel"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Important : vous devez être connecté à Internet.")))
        << texte.toStdString();
    // The title passed to Imprimer appears in the PDF's document information.
    EXPECT_TRUE(QString::fromUtf8(ExecuterPoppler(QStringLiteral("pdfinfo"), {pdf}))
                    .contains(QStringLiteral("Lettre de bienvenue")));

    // Without a title, the application's.
    QFile::remove(pdf);
    reponses.AjouterReponseImpression(true);
    EXPECT_TRUE(memo->Imprimer());
    // Without a title, the PDF carries the message boxes' title.
    EXPECT_TRUE(QString::fromUtf8(ExecuterPoppler(QStringLiteral("pdfinfo"), {pdf})).contains(TitreBoitesMessages()));

    // A printing that fails is reported.
    imprimante.setOutputFileName(Chemin(QStringLiteral("absent/impression.pdf")));
    reponses.AjouterReponseImpression(true);
    EXPECT_FALSE(memo->Imprimer(QStringLiteral("Lettre")));
    EXPECT_EQ(reponses.TextesMessages(),
              QStringList{QStringLiteral("Le document \"Lettre\" n'a pas pu être imprimé.")});
    // The wait cursor is removed even when printing fails.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MemoRTF, ExporterVersLeTraitementDeTexte)
{
    TBureauFactice bureau;
    // File URLs go to the recorder instead of the desktop, so no application is started.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &bureau, "Ouvrir");
    memo->ChargerRTF(QString::fromLatin1(TexteRiche));
    memo->SelectEnd();

    EXPECT_TRUE(memo->ExporterSousWord());
    EXPECT_TRUE(memo->ExporterSousWord());
    ASSERT_EQ(bureau.Adresses.size(), 2);
    EXPECT_EQ(bureau.Curseurs, QList<Qt::CursorShape>({Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The caret, left at the end, is back at 0 after the export.
    EXPECT_EQ(memo->textCursor().position(), 0);
    // Each time a new document of the run's private folder, never the same name.
    const QString premier = bureau.Adresses.at(0).toLocalFile();
    const QString second = bureau.Adresses.at(1).toLocalFile();
    EXPECT_NE(premier, second);
    for (const QString& odt : {premier, second}) {
        // RepertoireTemporaire ends with a slash, hence the one added to the folder path.
        EXPECT_EQ(QFileInfo(odt).absolutePath() + QLatin1Char('/'), RepertoireTemporaire);
        EXPECT_TRUE(odt.endsWith(QLatin1String(".odt")));
    }
    // An OpenDocument text holding the memo's text, as a zip reader sees it.
    QProcess python;
    // The script prints the mimetype entry and then content.xml, so the output must start with the
    // mimetype.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                 "print(z.read('mimetype').decode()); print(z.read('content.xml').decode())"),
                  premier});
    ASSERT_TRUE(python.waitForFinished(30000));
    const QString contenu = QString::fromUtf8(python.readAllStandardOutput());
    EXPECT_TRUE(contenu.startsWith(QStringLiteral("application/vnd.oasis.opendocument.text"))) << contenu.toStdString();
    EXPECT_TRUE(contenu.contains(QStringLiteral("dernières améliorations")));

    // No folder to write in: reported, the normal cursor back, nothing opened.
    const QString ancien = RepertoireTemporaire;
    RepertoireTemporaire = Chemin(QStringLiteral("absent/"));
    EXPECT_FALSE(memo->ExporterSousWord());
    // The global is restored before the ASSERT below, so a failure cannot leave it pointing at the
    // missing folder.
    RepertoireTemporaire = ancien;
    ASSERT_EQ(reponses.TextesMessages().size(), 1);
    EXPECT_TRUE(reponses.TextesMessages().at(0).contains(QStringLiteral("n'a pas pu être enregistré")))
        << reponses.TextesMessages().at(0).toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(bureau.Adresses.size(), 2);
    // Removes the handler so later tests see the normal file opening.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

#include "TestMemoRTF.moc"

// An empty clipboard pastes nothing into an editable memo, where Qt's own text control would end the
// program; a real text still pastes.
TEST_F(MemoRTF, CollerUnPressePapiersVide)
{
    memo->setReadOnly(false);
    memo->setPlainText(QStringLiteral("Bonjour"));
    memo->moveCursor(QTextCursor::End);
    // The clipboard gets mime data with no format at all.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    memo->paste();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Bonjour"));
    QGuiApplication::clipboard()->setText(QStringLiteral(" Claire"));
    memo->paste();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Bonjour Claire"));
}
