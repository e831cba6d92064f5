/*
 * Filters every way text enters this plain text field (paste or drop, key presses, input method
 * commits and replacements made through the accessibility layer) through TexteAdmis. TexteAdmis
 * either passes the text unchanged, returns an altered text, or refuses it after telling the user.
 * Altered text is handed to QPlainTextEdit in a copied event or MIME object, so the base still
 * does the editing. ControlerTexteFichier checks the whole document at once before it is stored.
 * When FTexteFichier is off, every path takes the text exactly as given.
 */
#include "TexteMultiligne.h"

#include "CodePage1252.h"
#include "SaisieFichier.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

// Null data, or data with no format at all, gives false before any Qt code reads a format from it.
bool DonneesAColler(const QMimeData* donnees)
{
    return donnees && !donnees->formats().isEmpty();
}

bool TTexteMultiligne::canInsertFromMimeData(const QMimeData* source) const
{
    // Our test runs first, so the base never looks at empty data.
    return DonneesAColler(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TTexteMultiligne::insertFromMimeData(const QMimeData* source)
{
    // A plain text field takes the text of what is pasted or dropped: refused whole when the file cannot keep it.
    if (!DonneesAColler(source))
        return;
    const std::optional<QString> texte = TexteAdmis(source->text(), textCursor());
    if (!texte)
        return;
    // Unchanged text keeps the original data with all its formats. Only altered text goes through
    // a new MIME object holding just that text.
    if (*texte == source->text()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData blancs;
    blancs.setText(*texte);
    QPlainTextEdit::insertFromMimeData(&blancs);
}

void TTexteMultiligne::keyPressEvent(QKeyEvent* evenement)
{
    // A read-only field takes no text, so its keys go straight to the base and no balloon is
    // shown.
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(evenement);
        return;
    }
    const std::optional<QString> texte = TexteAdmis(evenement->text(), textCursor());
    // The refused key is accepted so that it is not passed on as unhandled.
    if (!texte) {
        evenement->accept();
        return;
    }
    if (*texte == evenement->text()) {
        QPlainTextEdit::keyPressEvent(evenement);
        return;
    }
    // Same key, modifiers, repeat flag and count with the admitted text, so the base still moves
    // the cursor and handles shortcuts. Its acceptance is copied back to the caller's event.
    QKeyEvent blanc(QEvent::KeyPress, evenement->key(), evenement->modifiers(), *texte, evenement->isAutoRepeat(),
                    ushort(evenement->count()));
    QPlainTextEdit::keyPressEvent(&blanc);
    evenement->setAccepted(blanc.isAccepted());
}

void TTexteMultiligne::inputMethodEvent(QInputMethodEvent* evenement)
{
    // Preedit and attributes are copied but not the commit. When TexteAdmis refuses, the commit
    // stays empty and only the composition goes through.
    QInputMethodEvent filtre(evenement->preeditString(), evenement->attributes());
    // The composed text is refused whole; what is being composed stays.
    if (isReadOnly())
        filtre.setCommitString(evenement->commitString(), evenement->replacementStart(),
                               evenement->replacementLength());
    else if (const std::optional<QString> texte = TexteAdmis(evenement->commitString(), textCursor()))
        filtre.setCommitString(*texte, evenement->replacementStart(), evenement->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtre);
}

bool TTexteMultiligne::RemplacerTexteAccessible(int debut, int fin, const QString& texte)
{
    if (isReadOnly())
        return false;
    // Positions coming from the accessibility layer are clamped to the document, with fin never
    // before debut. For example, debut 10 and fin 3 in a 5-character document give 5 and 5.
    QTextCursor place(document());
    place.movePosition(QTextCursor::End);
    const int longueur = place.position();
    debut = std::clamp(debut, 0, longueur);
    fin = std::clamp(fin, debut, longueur);
    place.setPosition(debut);
    place.setPosition(fin, QTextCursor::KeepAnchor);
    // A deletion, as by the keys; any other text as a paste there.
    const std::optional<QString> admis = texte.isEmpty() ? texte : TexteAdmis(texte, place);
    // Fails when the text is refused, or when an empty text over an empty range would change
    // nothing.
    if (!admis || (admis->isEmpty() && !place.hasSelection()))
        return false;
    place.insertText(*admis);
    setTextCursor(place);
    return true;
}

bool TTexteMultiligne::ControlerTexteFichier()
{
    if (!FTexteFichier)
        return true;
    // The text that goes on the lines of the file: its line breaks are no characters of the lines.
    QString texte = document()->toRawText();
    texte.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    const QString caractere = CaractereHorsWindows1252(texte);
    if (caractere.isEmpty())
        return true;
    QTextCursor place(document());
    const int position = int(texte.indexOf(caractere));
    place.setPosition(position);
    place.setPosition(position + int(caractere.size()), QTextCursor::KeepAnchor);
    setTextCursor(place);
    setFocus(Qt::OtherFocusReason);
    // The balloon points at the selected character, in widget rather than viewport coordinates.
    RefuserTexteHorsFichier(this, caractere, cursorRect(place).translated(viewport()->pos()));
    return false;
}

std::optional<QString> TTexteMultiligne::TexteAdmis(const QString& texte, const QTextCursor& place)
{
    if (!FTexteFichier)
        return texte;
    QString blancs = BlancsFichier(texte);
    // The balloon is placed at `place`, shifted from viewport to widget coordinates.
    if (RefuserTexteHorsFichier(this, blancs, cursorRect(place).translated(viewport()->pos())))
        return std::nullopt;
    return blancs;
}
