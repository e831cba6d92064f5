/*
 * Builds the window title and prepares the support mail to the technical service. The recipient,
 * the maker's site and its product page come from build settings that fall back to empty texts
 * when the build defines none. LireTitreApplication joins the message-box title, the executable's
 * version and the administrator mark. EnvoyerEmailServiceTechnique asks whether to attach a
 * document and picks it. It then fills the body with the program's title, file date, install
 * folder and platform, and passes everything to EnvoyerCourrier.
 */
#include "PresentationApplication.h"

#include "Courrier.h"
#include "DefGlobal.h"
#include "ExeInfo.h"
#include "Fichiers.h"
#include "Messages.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifndef VORNELLE_ADRESSE_SERVICE_TECHNIQUE
#define VORNELLE_ADRESSE_SERVICE_TECHNIQUE ""
#endif

#ifndef VORNELLE_SITE_WEB
#define VORNELLE_SITE_WEB ""
#endif

// Unlike the other three values, the recipient's address is not const and may be changed while the
// program runs.
QString AdresseServiceTechnique = QStringLiteral(VORNELLE_ADRESSE_SERVICE_TECHNIQUE);
const QString SiteWebEditeur = QStringLiteral(VORNELLE_SITE_WEB);
const QString NomServiceTechnique = QStringLiteral("Orvask, Service Technique");

#ifndef VORNELLE_PAGE_PRODUIT
#define VORNELLE_PAGE_PRODUIT ""
#endif
const QString PageProduitEditeur = QStringLiteral(VORNELLE_PAGE_PRODUIT);

QString LireTitreApplication()
{
    // A version that cannot be read adds nothing: the title is then the message-box title alone,
    // with " - ModeAdmin" still added in administrator mode.
    QString titre = TitreBoitesMessages();
    const QString version = LireVersionFichier(QCoreApplication::applicationFilePath(), false);
    if (!version.isEmpty())
        titre += QStringLiteral(" v") + version;
    if (ModeAdmin)
        titre += QStringLiteral(" - ModeAdmin");
    return titre;
}

bool EnvoyerEmailServiceTechnique(const QString& titre, const QString& repertoire, const QString& fichier,
                                  const QString& extensionDefaut, const QString& filtre)
{
    const QString question = fichier.isEmpty()
                                 ? QStringLiteral("Voulez-vous envoyer un dossier en pièce jointe ?")
                                 : QStringLiteral("Voulez-vous envoyer le dossier \"%1\" en pièce jointe ?")
                                       .arg(QFileInfo(fichier).fileName());
    QString pieceJointe;
    // Declining leaves pieceJointe empty. Accepting without a `fichier` opens the file dialog, and
    // cancelling it clears whatever the dialog left, so the mail goes without an attachment.
    if (AfficherQuestion(question, true) == IDYES) {
        pieceJointe = fichier;
        if (pieceJointe.isEmpty() && !SelectionnerFichierOuvrir(repertoire, pieceJointe, extensionDefaut, filtre,
                                                                QStringLiteral("Sélectionner le dossier à envoyer")))
            pieceJointe.clear();
    }

    const TExeInfo informations;
    const QString corps =
        QStringLiteral("\n") +
        QStringLiteral("%1 du %2\n").arg(titre, LireDateFichier(QCoreApplication::applicationFilePath())) +
        QStringLiteral("Installation : %1\n").arg(RepertoireApplication) +
        QStringLiteral("Plateforme : %1\n").arg(informations.OSName()) + QStringLiteral("\n") +
        QStringLiteral("Mon problème :\n") + QStringLiteral("\n") +
        QStringLiteral("Veuillez expliquer le problème que vous rencontrez...\n\n\n") +
        QStringLiteral("NB : Vous pouvez également joindre des fichiers à cet email.\n") + QStringLiteral("\n");
    const QString sujet = QStringLiteral("%1 : %2").arg(titre, QStringLiteral("Problème technique"));

    // The mail is prepared even without an attachment; EnvoyerCourrier then gets an empty name.
    const bool transmis =
        EnvoyerCourrier(AdresseServiceTechnique, NomServiceTechnique, sujet, corps, pieceJointe, false, true);
    // The mail client only opened its compose window: whether the user sends the mail is not known here.
    if (transmis)
        AfficherInformation(QStringLiteral("Votre email a été transmis à votre logiciel de messagerie."));
    return transmis;
}
