#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TSelectPopup;

// The steps that every output command of the windows shares: the file chosen in the save dialog under
// a proposed name, the output written, and the file opened with its default program once it is there.

inline const QString FiltrePdf = QStringLiteral("Fichiers PDF|*.pdf");
inline const QString FiltreExcel = QStringLiteral("Fichiers Excel|*.xls");
inline const QString FiltreCsv = QStringLiteral("Fichiers CSV|*.csv");

/// The save dialog (default title) in the folder of the expense files, proposing `reference` (made
/// safe) with `extension`. True when confirmed; the chosen path is then in `fichier`.
bool ChoisirFichierSortie(const QString& reference, const QString& extension, const QString& filtre, QString& fichier);

/// Opens a file just written with the desktop's default program; warns when no program could open it.
void OuvrirFichierSortie(const QString& fichier);

/// The whole output command: the save dialog, then `preparer` (false: stop without writing), then
/// `generer` into the chosen file, and the file opened only when `generer` answers that it wrote it.
/// True when the file was written.
bool ProduireFichierSortie(const QString& reference, const QString& extension, const QString& filtre,
                           const std::function<bool()>& preparer, const std::function<bool(const QString&)>& generer);

/// The export menu of the output windows: the workbook, the accounting entries in their four layouts
/// (a sub-menu, each item's Tag its layout) and the analysis report.
struct TMenuExporter
{
    TSelectPopup* Menu = nullptr;
    QAction* Excel = nullptr;
    QMenu* EcritureComptable = nullptr;
    QAction* Cegid = nullptr;     ///< Tag 1
    QAction* Coala = nullptr;     ///< Tag 3
    QAction* Sage = nullptr;      ///< Tag 2
    QAction* Generique = nullptr; ///< Tag 0
    QAction* RapportPDF = nullptr;
};

/// The object names that each window gives the items of its export menu.
struct TNomsMenuExporter
{
    const char* Excel;
    const char* Cegid;
    const char* Coala;
    const char* Sage;
    const char* Generique;
};

/// Builds the export menu "PopupExporter" owned by `parent`, its items named by `noms` (the sub-menu is
/// "popExporterEcritureComptable", the report "popExporterRapportPDF"); `ecriture` is run with the Tag of
/// the layout item chosen.
TMenuExporter CreerMenuExporter(QWidget* parent, const TNomsMenuExporter& noms,
                                const std::function<void(int)>& ecriture);
