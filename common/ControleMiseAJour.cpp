/*
 * Checks and reads the signed update control file, and offers helpers for versions, download
 * progress and the control file's address. LireControleMiseAJour first verifies, with libsodium,
 * the Ed25519 detached signature on the last line over every byte before it. Only after that does
 * it decode the content as UTF-8 and validate each field, and it fills the caller's structure only
 * when every check passes. The key in force lives in one function-local static that
 * ClePubliqueMiseAJour reads and DefinirClePubliqueMiseAJour swaps. libsodium is initialised once,
 * on the first control file read.
 */
#include "ControleMiseAJour.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <utility>

#ifndef VORNELLE_CLE_PUBLIQUE_MAJ
#define VORNELLE_CLE_PUBLIQUE_MAJ ""
#endif

namespace
{
// The prefix and suffix wrap the reasons for an unsigned file, an unreadable file and a file for
// another program.
const QString PrefixeRefus = QStringLiteral("Le fichier de contrôle de la mise à jour ");
const QString SuffixeRefus = QStringLiteral(" : la mise à jour est refusée.");

// Exactly `octets` bytes written as hexadecimal digits (either case); empty otherwise.
QByteArray LireHexadecimal(QByteArrayView texte, qsizetype octets)
{
    // The length is checked first, and every character must be a hex digit, so fromHex never
    // silently skips anything: 32 bytes need exactly 64 digits.
    if (texte.size() != octets * 2)
        return {};
    for (const char c : texte)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    return QByteArray::fromHex(texte.toByteArray());
}

QByteArray CleConstruite()
{
    // Parsed once from the build-time macro; text that is not exactly crypto_sign_PUBLICKEYBYTES
    // bytes in hex leaves the built key empty.
    static const QByteArray cle = LireHexadecimal(VORNELLE_CLE_PUBLIQUE_MAJ, crypto_sign_PUBLICKEYBYTES);
    return cle;
}

QByteArray& CleEnVigueur()
{
    // Starts as the built key; DefinirClePubliqueMiseAJour replaces this same object in place.
    static QByteArray cle = CleConstruite();
    return cle;
}

bool SodiumPret()
{
    // sodium_init returns -1 on failure; the cached failure makes every later control file refused
    // as keyless.
    static const bool pret = sodium_init() >= 0;
    return pret;
}

TRefusControle Refuser(TRefusControle refus, const QString& texte, QString& erreur)
{
    erreur = texte;
    return refus;
}

TRefusControle Illisible(const QString& raison, QString& erreur)
{
    return Refuser(TRefusControle::Illisible,
                   PrefixeRefus + QStringLiteral("est incorrect (%1)").arg(raison) + SuffixeRefus, erreur);
}

bool Correspond(const char* motif, const QString& texte)
{
    return QRegularExpression(QString::fromLatin1(motif)).match(texte).hasMatch();
}

bool VersionValable(const QString& version)
{
    // The pattern allows one to four dotted parts of one to five digits; the numeric test then
    // rejects a part above 65535, so "1.2.70000" fails.
    if (!Correspond("^[0-9]{1,5}(\\.[0-9]{1,5}){0,3}$", version))
        return false;
    const QStringList parties = version.split(u'.');
    return std::all_of(parties.begin(), parties.end(), [](const QString& partie) { return partie.toUInt() <= 65535; });
}

bool PaquetValable(const QString& paquet)
{
    // A plain file name: it starts with a letter or digit, the character class excludes "/", it
    // holds no "..", and it ends in one of three package extensions.
    return paquet.size() <= 200 && !paquet.contains(QLatin1String("..")) &&
           Correspond("^[A-Za-z0-9][A-Za-z0-9._+~-]*\\.(deb|rpm|flatpak)$", paquet);
}
} // namespace

QByteArray ClePubliqueMiseAJour()
{
    return CleEnVigueur();
}

QByteArray DefinirClePubliqueMiseAJour(const QByteArray& cle)
{
    // An empty argument restores the built key; the previous key is returned so that a caller can
    // put it back.
    return std::exchange(CleEnVigueur(), cle.isEmpty() ? CleConstruite() : cle);
}

QString TexteSansCleMiseAJour()
{
    return QStringLiteral("Ce programme ne contient aucune clé de vérification des mises à jour : la mise à jour "
                          "automatique est refusée.");
}

TRefusControle LireControleMiseAJour(const QByteArray& octets, const QByteArray& clePublique,
                                     const QString& application, TControleMiseAJour& controle, QString& erreur)
{
    // Cleared first so that every refusal leaves the caller's structure empty.
    controle = TControleMiseAJour();
    erreur.clear();
    if (clePublique.size() != crypto_sign_PUBLICKEYBYTES || !SodiumPret())
        return Refuser(TRefusControle::SansCle, TexteSansCleMiseAJour(), erreur);

    // The signature line is the last one; it signs every byte before it, line ending included.
    qsizetype fin = octets.size();
    // Trailing line endings are skipped so that a final newline after the signature line does not
    // hide it. For "A=1\nSignature=ab\r\n", fin stops after "ab", debut points after the first
    // "\n", and the signed content is "A=1\n".
    while (fin > 0 && (octets.at(fin - 1) == '\n' || octets.at(fin - 1) == '\r'))
        --fin;
    // lastIndexOf gives -1 when the text has a single line, so debut becomes 0 and the signed
    // content is empty.
    const qsizetype debut = fin > 0 ? octets.lastIndexOf('\n', fin - 1) + 1 : 0;
    const QByteArrayView derniere = QByteArrayView(octets).sliced(debut, fin - debut);
    static constexpr QByteArrayView Cle = "Signature=";
    if (!derniere.startsWith(Cle))
        return Refuser(TRefusControle::SansSignature, PrefixeRefus + QStringLiteral("n'est pas signé") + SuffixeRefus,
                       erreur);
    // Anything but exactly 128 hex digits yields an empty signature, which is refused like a
    // signature that does not verify.
    const QByteArray signature = LireHexadecimal(derniere.sliced(Cle.size()), crypto_sign_BYTES);
    const QByteArrayView contenu = QByteArrayView(octets).first(debut);
    if (signature.isEmpty() ||
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                    reinterpret_cast<const unsigned char*>(contenu.data()), quint64(contenu.size()),
                                    reinterpret_cast<const unsigned char*>(clePublique.constData())) != 0)
        return Refuser(TRefusControle::SignatureInvalide,
                       QStringLiteral("La signature du fichier de contrôle de la mise à jour n'est pas valide : la "
                                      "mise à jour est refusée."),
                       erreur);

    // Only now, the content is the maker's: its fields are read.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texte = utf8.decode(contenu);
    if (utf8.hasError())
        return Illisible(QStringLiteral("texte qui n'est pas en UTF-8"), erreur);
    static const QStringList Connus = {
        QStringLiteral("Format"), QStringLiteral("Application"), QStringLiteral("Version"),
        QStringLiteral("Date"),   QStringLiteral("Paquet"),      QStringLiteral("Taille"),
        QStringLiteral("SHA256"), QStringLiteral("Notes"),       QStringLiteral("Signature"),
    };
    QHash<QString, QString> champs;
    // Only the signed content is split; the signature line is not part of it, so any "Signature="
    // line found here is a second one and is refused as repeated.
    for (QStringView ligne : QStringView(texte).split(u'\n')) {
        if (ligne.endsWith(u'\r'))
            ligne.chop(1);
        if (ligne.isEmpty() || ligne.startsWith(u'#'))
            continue;
        // A non-empty, non-comment line without "=" refuses the whole file, even when the key
        // would be unknown.
        const qsizetype egal = ligne.indexOf(u'=');
        if (egal < 0)
            return Illisible(QStringLiteral("ligne sans « = »"), erreur);
        const QString cle = ligne.left(egal).toString();
        // Unknown keys are skipped, yet they were still covered by the signature.
        if (!Connus.contains(cle))
            continue;
        if (champs.contains(cle) || cle == QLatin1String("Signature"))
            return Illisible(QStringLiteral("champ « %1 » en double").arg(cle), erreur);
        champs.insert(cle, ligne.mid(egal + 1).toString());
    }
    // Every known key except Notes and Signature is required.
    for (const QString& cle : Connus)
        if (cle != QLatin1String("Notes") && cle != QLatin1String("Signature") && !champs.contains(cle))
            return Illisible(QStringLiteral("champ « %1 » absent").arg(cle), erreur);
    const auto invalide = [&erreur](const char* cle) {
        return Illisible(QStringLiteral("champ « %1 » invalide").arg(QLatin1String(cle)), erreur);
    };

    if (champs.value(QStringLiteral("Format")) != QLatin1String("1"))
        return invalide("Format");
    TControleMiseAJour lu;
    lu.Application = champs.value(QStringLiteral("Application"));
    lu.Version = champs.value(QStringLiteral("Version"));
    if (!VersionValable(lu.Version))
        return invalide("Version");
    const QString date = champs.value(QStringLiteral("Date"));
    lu.Date = QDate::fromString(date, Qt::ISODate);
    // The pattern demands exactly YYYY-MM-DD, and isValid rejects impossible dates such as
    // 2024-02-30.
    if (!Correspond("^[0-9]{4}-[0-9]{2}-[0-9]{2}$", date) || !lu.Date.isValid())
        return invalide("Date");
    lu.Paquet = champs.value(QStringLiteral("Paquet"));
    if (!PaquetValable(lu.Paquet))
        return invalide("Paquet");
    const QString taille = champs.value(QStringLiteral("Taille"));
    // At most twelve digits, so toLongLong cannot overflow; text that does not match becomes 0 and
    // is refused. The upper bound is 4 GiB.
    lu.Taille = Correspond("^[0-9]{1,12}$", taille) ? taille.toLongLong() : 0;
    if (lu.Taille <= 0 || lu.Taille > TailleMaximalePaquet)
        return invalide("Taille");
    lu.Sha256 = LireHexadecimal(champs.value(QStringLiteral("SHA256")).toLatin1(), crypto_hash_sha256_BYTES);
    if (lu.Sha256.isEmpty() || !Correspond("^[0-9A-Fa-f]+$", champs.value(QStringLiteral("SHA256"))))
        return invalide("SHA256");
    if (champs.contains(QStringLiteral("Notes"))) {
        lu.Notes = champs.value(QStringLiteral("Notes"));
        // Notes must parse strictly as an https address with a non-empty host.
        const QUrl page(lu.Notes, QUrl::StrictMode);
        if (!page.isValid() || page.scheme() != QLatin1String("https") || page.host().isEmpty())
            return invalide("Notes");
    }
    // The name is compared case-insensitively, and an empty expected name always refuses. This
    // check comes after the field checks, so a malformed file for another program is reported as
    // unreadable.
    if (lu.Application.compare(application, Qt::CaseInsensitive) != 0 || application.isEmpty())
        return Refuser(TRefusControle::AutreApplication,
                       PrefixeRefus + QStringLiteral("concerne un autre logiciel") + SuffixeRefus, erreur);
    controle = lu;
    return TRefusControle::Aucun;
}

// Parts are compared as numbers, with missing parts counting as 0: "1.2" equals "1.2.0", and
// "1.10" is above "1.9".
int ComparerVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.split(u'.');
    const QStringList pb = b.split(u'.');
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const qulonglong x = i < pa.size() ? pa.at(i).trimmed().toULongLong() : 0;
        const qulonglong y = i < pb.size() ? pb.at(i).trimmed().toULongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

int PourcentageProgression(qint64 position, qint64 taille)
{
    if (taille <= 0 || position <= 0)
        return 0;
    // A position at or past the size gives 100, so the result stays within 0..100; position 1 of
    // size 3 gives 100/3 = 33.
    if (position >= taille)
        return 100;
    // The product of two 64-bit values in 128 bits: exact for any size.
    return int(static_cast<__int128>(position) * 100 / taille);
}

QString AdresseControleMiseAJour(const QString& serveur)
{
    // Spaces and trailing slashes are dropped before the fixed path is appended. A host without
    // "://" gets an https scheme, while a text with its own scheme keeps it.
    QString hote = serveur.trimmed();
    while (hote.endsWith(u'/'))
        hote.chop(1);
    if (hote.isEmpty())
        return QString();
    return (hote.contains(QLatin1String("://")) ? hote : QStringLiteral("https://") + hote) +
           QLatin1String(CheminControleMiseAJour);
}
