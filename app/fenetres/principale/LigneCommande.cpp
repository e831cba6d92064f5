/*
 * Turns the arguments after the program's name into a TLigneCommande. Any admin switch before "--"
 * sets the flag. The first other argument becomes the file to open, made absolute against
 * `repertoireCourant` and cleaned; the following ones are ignored.
 */
#include "LigneCommande.h"

#include <QDir>

bool EstOptionAdmin(const QString& argument)
{
    for (const QLatin1String option : {QLatin1String("-admin"), QLatin1String("/admin"), QLatin1String("--admin")})
        if (argument.compare(option, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TLigneCommande AnalyserLigneCommande(const QStringList& arguments, const QString& repertoireCourant)
{
    TLigneCommande ligne;
    bool premierFichierVu = false;
    bool finOptions = false;
    for (const QString& argument : arguments) {
        if (!finOptions && argument == QLatin1String("--")) {
            finOptions = true;
            continue;
        }
        if (!finOptions && EstOptionAdmin(argument)) {
            ligne.Admin = true;
            continue;
        }
        // Later file arguments are dropped, but an admin switch after them still counts.
        if (premierFichierVu)
            continue;
        premierFichierVu = true;
        // An empty first file argument opens nothing, as the first argument of the Windows program did.
        if (!argument.isEmpty())
            ligne.Fichier = QDir::cleanPath(QDir(repertoireCourant).absoluteFilePath(argument));
    }
    return ligne;
}
