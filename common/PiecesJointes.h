#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The files that the program builds to attach them to a mail. The mail client reads an attachment only
// when the user sends the message, long after the mail routine has returned: the files stay until the
// program ends, and no later mail may replace them meanwhile.

/// Makes a new folder for the attachments of one mail inside the run's private folder, readable by the
/// user alone and named by the system ("courrier-XXXXXX"), so that two mails never share a file. It is
/// kept until the program ends, when the run's folder goes with it (the folder of a killed run goes at
/// the next start). Returns its path with a final "/"; empty when it cannot be made.
QString CreerDossierPiecesJointes();

/// Removes such a folder with its files. Nothing for any other folder.
void SupprimerDossierPiecesJointes(const QString& dossier);

/// One mail whose attachments the program generates: each is written in the mail's own folder by its
/// generator, and the message goes to the mail client only when every one of them was produced.
class TCourrierPiecesJointes
{
public:
    TCourrierPiecesJointes() = default;
    /// A mail never handed over takes its files with it.
    ~TCourrierPiecesJointes();
    TCourrierPiecesJointes(const TCourrierPiecesJointes&) = delete;
    TCourrierPiecesJointes& operator=(const TCourrierPiecesJointes&) = delete;

    /// Writes the attachment `nom` (a file name, made safe here) through `generer`, which is given its
    /// full path and answers whether it wrote it. Returns that path; empty when the folder could not be
    /// made (with a warning) or the generator failed (it shows its own message): the mail is then
    /// abandoned and every file it had is removed.
    QString Generer(const QString& nom, const std::function<bool(const QString&)>& generer);

    /// Hands the message to the mail client (EnvoyerCourrierPiecesJointes: an empty body, the compose
    /// window, no receipt) with `piecesJointes` in their order, empty names skipped. The generated files
    /// stay for the mail client; when it could not take the message they are removed. False when the
    /// mail was abandoned or not handed over.
    bool Envoyer(const QString& adresse, const QString& nom, const QString& sujet, const QStringList& piecesJointes);

    /// The mail's folder; empty until its first attachment.
    const QString& Dossier() const { return FDossier; }

private:
    void Abandonner();

    QString FDossier;
    bool FAbandonne = false;
    bool FEnvoye = false;
};
