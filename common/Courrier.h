#pragma once

#include <QString>
#include <QStringList>

// Mail through the user's own mail client. The message (recipient, subject, body, attachments) is handed
// to "xdg-email", started with an argument list and never through a shell, which opens the desktop's
// mail client on a compose window; the user reads, changes and sends it there. The answer of the
// program therefore means "compose window opened", never "sent".

/// Hands a message to the mail client; true when it took it (its compose window opened). Otherwise
/// warns "Erreur à l'envoi du courrier" and returns false.
/// - `adresse` becomes the recipient only when it is one plain address (EstAdresseCourrierSimple);
///   anything else is left out and the compose window opens with an empty recipient.
/// - `nom` (the recipient's display name) is not passed on: a mailto address carries none.
/// - CR and LF are removed from `sujet`; the body keeps its line feeds.
/// - `piecesJointes`: each path that names an existing file is attached, in order; others are skipped.
/// - `accuseReception` and `dialogue` are accepted for the callers' sake: the desktop's mail clients take
///   no read receipt from a mailto request, and the compose window always shows.
bool EnvoyerCourrierPiecesJointes(const QString& adresse, const QString& nom, const QString& sujet,
                                  const QString& corps, const QStringList& piecesJointes, bool accuseReception,
                                  bool dialogue);
/// EnvoyerCourrierPiecesJointes with one attachment (an empty path: none).
bool EnvoyerCourrier(const QString& adresse, const QString& nom, const QString& sujet, const QString& corps,
                     const QString& pieceJointe, bool accuseReception, bool dialogue);

/// The desktop's default mail client (its ".desktop" entry, "thunderbird.desktop" for instance); empty
/// when none is declared or the desktop cannot tell.
QString LireClientEmailDefaut();

/// True when `adresse` (blanks around it ignored) is one plain mail address that can be handed over as
/// the recipient: it holds an "@", does not begin with "-" or "mailto:", and holds no blank, no control
/// or invisible formatting character and none of "?", "&", ",", ";" (which would add recipients, headers or
/// attachments).
bool EstAdresseCourrierSimple(const QString& adresse);

/// The arguments given to the mail program for one message, as EnvoyerCourrierPiecesJointes builds them.
QStringList ArgumentsCourrier(const QString& adresse, const QString& sujet, const QString& corps,
                              const QStringList& piecesJointes);

/// The program that hands messages to the mail client ("xdg-email", found in PATH); tests put a fake one
/// in its place. Returns the previous one.
QString DefinirProgrammeCourrier(const QString& programme);
/// The program that tells the default mail client ("xdg-mime"); returns the previous one.
QString DefinirProgrammeClientEmail(const QString& programme);
/// How long, in milliseconds, the mail routine waits for the mail program (5 000 by default). A mail
/// client that was not running yet may be started in the mail program's place and keep it running until
/// the user quits it: past this time the compose window counts as opened and the program is left running.
/// Returns the previous value.
int DefinirDelaiCourrier(int millisecondes);
