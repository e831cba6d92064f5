#pragma once

#include <QByteArray>

/// A spreadsheet workbook file of the 97-2003 format: the workbook stream ("Workbook") in a compound
/// document (OLE2 structured storage) made with libgsf. Throws EErreur when the library fails.
QByteArray DocumentComposeClasseur(const QByteArray& flux);
