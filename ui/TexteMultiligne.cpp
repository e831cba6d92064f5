#include "TexteMultiligne.h"

#include "SaisieFichier.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

bool DonneesAColler(const QMimeData* donnees)
{
    return donnees && !donnees->formats().isEmpty();
}

bool TTexteMultiligne::canInsertFromMimeData(const QMimeData* source) const
{
    return DonneesAColler(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TTexteMultiligne::insertFromMimeData(const QMimeData* source)
{
    // A plain text field takes the text of what is pasted or dropped: refused whole when the file cannot keep it.
    if (!DonneesAColler(source))
        return;
    const QString texte = Blancs(source->text());
    if (RefuserHorsFichier(texte))
        return;
    if (texte == source->text()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData blancs;
    blancs.setText(texte);
    QPlainTextEdit::insertFromMimeData(&blancs);
}

void TTexteMultiligne::keyPressEvent(QKeyEvent* evenement)
{
    const QString texte = Blancs(evenement->text());
    if (!isReadOnly() && RefuserHorsFichier(texte)) {
        evenement->accept();
        return;
    }
    if (texte == evenement->text()) {
        QPlainTextEdit::keyPressEvent(evenement);
        return;
    }
    QKeyEvent blanc(QEvent::KeyPress, evenement->key(), evenement->modifiers(), texte, evenement->isAutoRepeat(),
                    ushort(evenement->count()));
    QPlainTextEdit::keyPressEvent(&blanc);
    evenement->setAccepted(blanc.isAccepted());
}

void TTexteMultiligne::inputMethodEvent(QInputMethodEvent* evenement)
{
    const QString texte = Blancs(evenement->commitString());
    QInputMethodEvent filtre(evenement->preeditString(), evenement->attributes());
    // The composed text is refused whole; what is being composed stays.
    if (isReadOnly() || !RefuserHorsFichier(texte))
        filtre.setCommitString(texte, evenement->replacementStart(), evenement->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtre);
}

QString TTexteMultiligne::Blancs(const QString& texte) const
{
    return FTexteFichier ? BlancsFichier(texte) : texte;
}

bool TTexteMultiligne::RefuserHorsFichier(const QString& texte)
{
    return FTexteFichier && RefuserTexteHorsFichier(this, texte, cursorRect().translated(viewport()->pos()));
}
