#pragma once

#include <QString>

// How the program presents itself: the main window's title with the program's version, and the mail to
// the maker's technical service with the facts that service needs.

/// The maker's technical service, recipient of the support mail (a setting of the build; empty: the
/// support mail is not offered).
extern QString AdresseServiceTechnique;
/// Display name of that recipient.
extern const QString NomServiceTechnique;
/// The maker's web site (a setting of the build, https by default; empty: none is offered).
extern const QString SiteWebEditeur;
/// The product's page on the maker's web site (a setting of the build, https by default; empty: none).
extern const QString PageProduitEditeur;

/// The application's title, " v" and the program's short version (the major number, then "." and the
/// minor one when that is not 0), then " - ModeAdmin" in administrator mode: "Vornelle v2.1".
QString LireTitreApplication();

/// Prepares the mail to the technical service, after asking whether a document goes with it: `fichier`
/// (the open document, empty when none) or, without one, a document chosen in an open dialog on
/// `repertoire` with `extensionDefaut` and `filtre`. `titre` names the program in the subject and body.
/// True when the mail client took the message; the user is then told it was handed to the mail program.
bool EnvoyerEmailServiceTechnique(const QString& titre, const QString& repertoire, const QString& fichier,
                                  const QString& extensionDefaut, const QString& filtre);
