#pragma once

#include <QPlainTextEdit>

class QMimeData;

/// Whether `donnees` (the clipboard's, or a drop's) hold something to insert. Qt 6.4's text controls
/// read the first format of what they are given without looking whether there is one, and an empty
/// clipboard (no owner on X11, or emptied by another program) then ends the program on a paste.
bool DonneesAColler(const QMimeData* donnees);

/// A plain multi-line text field whose paste of nothing does nothing.
class TTexteMultiligne : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

    /// The text goes into the document file (the default): a character that the file cannot hold is
    /// refused, typed, pasted or dropped, with the balloon of SaisieFichier.h.
    bool TexteFichier() const { return FTexteFichier; }
    void setTexteFichier(bool valeur) { FTexteFichier = valeur; }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void inputMethodEvent(QInputMethodEvent* evenement) override;

private:
    /// True (and the user told) when `texte` holds a character that the file cannot keep.
    bool RefuserHorsFichier(const QString& texte);
    /// `texte` with its spaces made the file's, in a field whose text goes into the file.
    QString Blancs(const QString& texte) const;

    bool FTexteFichier = true;
};
