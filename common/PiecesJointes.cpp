/*
 * Creates one private temporary folder per mail for its generated attachments, and deletes it
 * again when the mail is dropped. CreerDossierPiecesJointes and SupprimerDossierPiecesJointes
 * share the "courrier-" prefix and the run's temporary folder, so deletion touches only folders
 * made here. TCourrierPiecesJointes makes its folder at the first Generer and writes each file
 * through the caller's generator; after any failure it stays abandoned. Envoyer hands the files to
 * the mail routine, and the destructor removes the folder of any mail that was not handed over.
 */
#include "PiecesJointes.h"

#include "Courrier.h"
#include "DefGlobal.h"
#include "Fichiers.h"
#include "Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{
const QLatin1String PrefixeDossier("courrier-");

QString DossierRun()
{
    return RepertoireTemporaire.isEmpty() ? LireRepertoireTemporaire() : RepertoireTemporaire;
}
} // namespace

QString CreerDossierPiecesJointes()
{
    // QTemporaryDir makes the folder with the owner's rights alone and a name nobody can predict.
    QTemporaryDir dossier(DossierRun() + PrefixeDossier + QStringLiteral("XXXXXX"));
    if (!dossier.isValid())
        return QString();
    // Without this, QTemporaryDir would delete the folder and its files as soon as this function
    // returns.
    dossier.setAutoRemove(false);
    return CompleterRepertoire(dossier.path());
}

void SupprimerDossierPiecesJointes(const QString& dossier)
{
    const QFileInfo info(QDir::cleanPath(dossier));
    // cleanPath drops a trailing '/', so ".../courrier-Ab12Cd/" gives the name "courrier-Ab12Cd".
    // The folder is removed only when that name has the prefix and its parent, resolved
    // canonically, is the run's folder.
    if (dossier.isEmpty() || !info.fileName().startsWith(PrefixeDossier) ||
        QFileInfo(info.path()).canonicalFilePath() != QFileInfo(DossierRun()).canonicalFilePath())
        return;
    QDir(info.filePath()).removeRecursively();
}

TCourrierPiecesJointes::~TCourrierPiecesJointes()
{
    if (!FEnvoye)
        Abandonner();
}

QString TCourrierPiecesJointes::Generer(const QString& nom, const std::function<bool(const QString&)>& generer)
{
    if (FAbandonne)
        return QString();
    // The folder is made at the first attachment and shared by all of the mail's later ones.
    if (FDossier.isEmpty()) {
        FDossier = CreerDossierPiecesJointes();
        if (FDossier.isEmpty()) {
            AfficherAttention(QString::fromUtf16(u"Les pièces jointes du courrier n'ont pas pu être préparées : "
                                                 u"le dossier temporaire \"%1\" refuse un nouveau dossier.")
                                  .arg(DossierRun()));
            // There is nothing to remove yet, so the mail is only marked abandoned and later calls
            // return empty at once.
            FAbandonne = true;
            return QString();
        }
    }
    const QString chemin = FDossier + NettoyerNomFichier(nom);
    if (!generer(chemin)) {
        Abandonner();
        return QString();
    }
    return chemin;
}

bool TCourrierPiecesJointes::Envoyer(const QString& adresse, const QString& nom, const QString& sujet,
                                     const QStringList& piecesJointes)
{
    if (FAbandonne)
        return false;
    FEnvoye = EnvoyerCourrierPiecesJointes(adresse, nom, sujet, QString(), piecesJointes, false, true);
    if (!FEnvoye)
        Abandonner();
    return FEnvoye;
}

void TCourrierPiecesJointes::Abandonner()
{
    FAbandonne = true;
    // SupprimerDossierPiecesJointes refuses an empty FDossier, so abandoning before any folder
    // exists deletes nothing.
    SupprimerDossierPiecesJointes(FDossier);
}
