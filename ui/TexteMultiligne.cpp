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
    if (DonneesAColler(source) && !RefuserHorsFichier(source->text()))
        QPlainTextEdit::insertFromMimeData(source);
}

void TTexteMultiligne::keyPressEvent(QKeyEvent* evenement)
{
    if (!isReadOnly() && RefuserHorsFichier(evenement->text())) {
        evenement->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(evenement);
}

void TTexteMultiligne::inputMethodEvent(QInputMethodEvent* evenement)
{
    if (isReadOnly() || !RefuserHorsFichier(evenement->commitString())) {
        QPlainTextEdit::inputMethodEvent(evenement);
        return;
    }
    // The composed text is refused; what is being composed stays.
    QInputMethodEvent sansTexte(evenement->preeditString(), evenement->attributes());
    QPlainTextEdit::inputMethodEvent(&sansTexte);
}

bool TTexteMultiligne::RefuserHorsFichier(const QString& texte)
{
    return FTexteFichier && RefuserTexteHorsFichier(this, texte, cursorRect().translated(viewport()->pos()));
}
