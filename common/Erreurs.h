#pragma once

#include <QString>

#include <stdexcept>

/// Errors raised to callers. Each carries the French message that the user may be shown.
class EErreur : public std::runtime_error
{
public:
    explicit EErreur(const QString& message) : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const noexcept { return FMessage; }

private:
    QString FMessage;
};

/// A value outside the range its type or array allows.
class EErreurIntervalle : public EErreur
{
public:
    using EErreur::EErreur;
};

/// A text that is not a valid value of the asked kind ("''x'' n'est pas une valeur entière valide").
class EErreurConversion : public EErreur
{
public:
    using EErreur::EErreur;
};

/// A floating-point operation without a valid result (rounding beyond the 64-bit range).
class EErreurOperationInvalide : public EErreur
{
public:
    using EErreur::EErreur;
};

/// A compressed stream that cannot be inflated or deflated.
class EErreurCompression : public EErreur
{
public:
    using EErreur::EErreur;
};

/// A file that cannot be read or written; names the file and the system's reason.
class EErreurFichier : public EErreur
{
public:
    EErreurFichier(const QString& nomFichier, const QString& raison)
        : EErreur(QStringLiteral("Erreur sur le fichier \"%1\" : %2").arg(nomFichier, raison)), FNomFichier(nomFichier),
          FRaison(raison)
    {
    }
    const QString& NomFichier() const noexcept { return FNomFichier; }
    const QString& Raison() const noexcept { return FRaison; }

private:
    QString FNomFichier;
    QString FRaison;
};
