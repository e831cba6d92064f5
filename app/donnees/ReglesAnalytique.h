#pragma once

#include "DefGlobal.h"

#include <QString>

// The analytic codes as the analytic codes window edits them: one code per line of a memo.

/// The memo text of the codes, one per line. A last code that is empty keeps its line: the text then
/// ends with a line break, which CodesAnalytiquesDepuisTexte reads back as that empty code.
QString TexteCodesAnalytiques(const ArrayString& codes);
/// The codes of a memo text, one per line, in order, as typed: blank lines are empty codes, nothing is
/// trimmed or de-duplicated. A line break that ends the text ends its last line and starts no empty
/// code (an editor leaves one after the last line typed). CR LF, CR, LF and the Unicode line and
/// paragraph separators all end a line. An empty text gives no code.
ArrayString CodesAnalytiquesDepuisTexte(const QString& texte);
/// The codes proposed for a file without any: "Code 1" and "Code 2".
ArrayString CodesAnalytiquesProposes();
