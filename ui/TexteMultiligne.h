#pragma once

#include "AccessibiliteControles.h"

#include <QPlainTextEdit>

#include <optional>

class QMimeData;
class QTextCursor;

/// Whether `donnees` (the clipboard's, or a drop's) hold something to insert. Qt 6.4's text controls
/// read the first format of what they are given without looking whether there is one, and an empty
/// clipboard (no owner on X11, or emptied by another program) then ends the program on a paste.
bool DonneesAColler(const QMimeData* donnees);

/// A plain multi-line text field whose paste of nothing does nothing. Text set in it through the
/// accessibility layer meets the rules of a paste.
class TTexteMultiligne : public QPlainTextEdit, public TSaisieAccessible
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

    /// The text goes into the document file (the default): a character that the file cannot hold is
    /// refused, typed, pasted, dropped or set through the accessibility layer, with the balloon of
    /// SaisieFichier.h.
    bool TexteFichier() const { return FTexteFichier; }
    void setTexteFichier(bool valeur) { FTexteFichier = valeur; }

    /// Whether the file keeps the whole text, for a window about to store it. Otherwise the first
    /// character that it lacks is selected in the field, which takes the focus, and the balloon tells it.
    bool ControlerTexteFichier();

    bool RemplacerTexteAccessible(int debut, int fin, const QString& texte) override;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void inputMethodEvent(QInputMethodEvent* evenement) override;

private:
    /// `texte` as the field takes it at `place` (its spaces made the file's, in a field whose text goes
    /// into the file); nothing, and the user told under `place`, when the file cannot keep it.
    std::optional<QString> TexteAdmis(const QString& texte, const QTextCursor& place);

    bool FTexteFichier = true;
};
