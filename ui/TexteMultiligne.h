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

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
