#pragma once

#include <QByteArray>

class TClasseurXls;

/// The workbook stream of a workbook: the globals (fonts, number formats, cell formats, palette,
/// sheets, shared strings) then each sheet (columns, rows in blocks of 32 with their cells and
/// their index, outline, window). Throws EErreurIntervalle if a record would pass the format's size.
QByteArray FluxClasseurBiff8(const TClasseurXls& classeur);
