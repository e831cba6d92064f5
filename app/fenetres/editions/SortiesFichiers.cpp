/*
 * The steps every output command shares. The save dialog proposes a name in the files' folder, a
 * preparer step may stop the command, the generator writes the file, and the file is then opened
 * with its default program. The export menu builder names its items and connects each layout item
 * to a single callback that receives its Tag.
 */
#include "SortiesFichiers.h"

#include "Def.h"
#include "ExecutionProtegee.h"
#include "FicheApp.h"
#include "Fiches.h"
#include "Fichiers.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Messages.h"
#include "SelectPopup.h"

#include <QAction>

namespace
{
// Only a tag of 0 or more is stored, so items built without one keep their default tag.
QAction* AjouterItem(QMenu* menu, const char* nom, const QString& caption, int tag = -1)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(nom));
    if (tag >= 0)
        EcrireTag(action, tag);
    return action;
}
} // namespace

bool ChoisirFichierSortie(const QString& reference, const QString& extension, const QString& filtre, QString& fichier)
{
    // The proposed name is written into fichier first, and the dialog replaces it with the chosen
    // path when confirmed.
    fichier = NomFichierPropose(reference, extension);
    return SelectionnerFichierEnregistrer(InfosGen.RepertoireFichier, fichier, extension, filtre, QString());
}

void OuvrirFichierSortie(const QString& fichier)
{
    if (ExecuterFichier(fichier, SW_SHOWNORMAL) != ExecutionReussie)
        AfficherAttention(
            QString::fromUtf16(u"Le fichier \"%1\" a été créé, mais aucun programme n'a pu l'ouvrir.").arg(fichier));
}

bool ProduireFichierSortie(const QString& reference, const QString& extension, const QString& filtre,
                           const std::function<bool()>& preparer, const std::function<bool(const QString&)>& generer)
{
    QString fichier;
    // The || stops at the first false, so preparer runs only when a file was chosen. Nothing is
    // written when either step answers false.
    if (!ChoisirFichierSortie(reference, extension, filtre, fichier) || !preparer())
        return false;
    if (!generer(fichier))
        return false;
    OuvrirFichierSortie(fichier);
    return true;
}

TMenuExporter CreerMenuExporter(QWidget* parent, const TNomsMenuExporter& noms,
                                const std::function<void(int)>& ecriture)
{
    TMenuExporter m;
    m.Menu = new TSelectPopup(parent);
    m.Menu->setObjectName(QStringLiteral("PopupExporter"));
    m.Excel = AjouterItem(m.Menu, noms.Excel, QStringLiteral("Exporter les frais vers Excel"));
    m.EcritureComptable = m.Menu->addMenu(QString::fromUtf16(u"Générer l'écriture comptable"));
    m.EcritureComptable->setObjectName(QStringLiteral("popExporterEcritureComptable"));
    // Tags follow the layout numbers, not the menu order: CEGID 1, COALA 3, SAGE 2, Générique 0.
    m.Cegid = AjouterItem(m.EcritureComptable, noms.Cegid, QStringLiteral("CEGID"), 1);
    m.Coala = AjouterItem(m.EcritureComptable, noms.Coala, QStringLiteral("COALA"), 3);
    m.Sage = AjouterItem(m.EcritureComptable, noms.Sage, QStringLiteral("SAGE"), 2);
    m.Generique = AjouterItem(m.EcritureComptable, noms.Generique, QString::fromUtf16(u"Générique"), 0);
    m.RapportPDF = AjouterItem(m.Menu, "popExporterRapportPDF", QString::fromUtf16(u"Générer le rapport PDF"));
    // Each connection captures its own action and reads its Tag when triggered, so ecriture
    // receives the chosen layout number.
    for (QAction* disposition : {m.Cegid, m.Coala, m.Sage, m.Generique})
        ConnecterProtege(disposition, &QAction::triggered, parent,
                         [ecriture, disposition] { ecriture(LireTag(disposition)); });
    return m;
}
