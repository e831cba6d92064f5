#pragma once

#include <QString>
#include <QStringView>

#include <stdexcept>

/// The text ending with exactly one period: a reason set at the end of a sentence may bring its own.
/// A text ending with "!", "?" or "…" keeps its own mark.
inline QString AvecPointFinal(QString texte)
{
    while (texte.endsWith(QLatin1Char('.')) || texte.endsWith(QLatin1Char(' ')))
        texte.chop(1);
    if (!texte.endsWith(QLatin1Char('!')) && !texte.endsWith(QLatin1Char('?')) && !texte.endsWith(QChar(0x2026)))
        texte += QLatin1Char('.');
    return texte;
}

/// Longest stretch of a value quoted in a message: a damaged file may hold a field of millions of
/// characters, which must not become a message of that size.
inline constexpr qsizetype LongueurMaxValeurCitee = 40;

/// A value quoted in a message: its first 40 characters, followed by "…" when it is longer.
inline QString ValeurCitee(QStringView valeur)
{
    if (valeur.size() <= LongueurMaxValeurCitee)
        return valeur.toString();
    qsizetype n = LongueurMaxValeurCitee;
    if (valeur[n - 1].isHighSurrogate())
        --n; // never half a character
    return valeur.left(n).toString() + QChar(0x2026);
}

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

/// A document whose content cannot be what its program wrote: a count that is no number, a list
/// entry or field missing, more lines or sections than any real file holds. Reading it would lose
/// data at the next save, so it is refused.
class EErreurFichierEndommage : public EErreur
{
public:
    /// `detail` says what is wrong, in a few words: "contenu endommagé (l'entrée « S1 » de la section
    /// « Comptes » manque)."
    explicit EErreurFichierEndommage(const QString& detail)
        : EErreur(AvecPointFinal(QString::fromUtf16(u"contenu endommagé (%1)").arg(detail)))
    {
    }
};

/// A file that cannot be read or written; names the file and the system's reason.
class EErreurFichier : public EErreur
{
public:
    EErreurFichier(const QString& nomFichier, const QString& raison)
        : EErreur(AvecPointFinal(QStringLiteral("Erreur sur le fichier \"%1\" : %2").arg(nomFichier, raison))),
          FNomFichier(nomFichier), FRaison(raison)
    {
    }
    const QString& NomFichier() const noexcept { return FNomFichier; }
    const QString& Raison() const noexcept { return FRaison; }

private:
    QString FNomFichier;
    QString FRaison;
};
