/*
 * Keeps usage counters in the user's QSettings store and uploads them to a statistics service. The
 * store is opened afresh for each read or write and is used only once its file exists, which
 * InitialiserCompteursUtilisation brings about at start before counting a run; until then reads
 * give zeros, writes do nothing and LireAdresseMAC gives a fixed text. Counters are read back as
 * text and fall to 0 when unreadable. EnvoyerStatistiques sends the counters only when the last
 * accepted upload lies more than JoursEntreEnvois away, and moves LastLog to today only when the
 * service accepts them.
 */
#include "Statistiques.h"

#include "DefGlobal.h"
#include "Fichiers.h"
#include "GlobalWeb.h"

#include <QDate>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>

#include <array>
#include <cmath>
#include <memory>

namespace
{
const QString CleLastLog = QStringLiteral("LastLog");
const QString CleIdentifiant = QStringLiteral("IdentifiantInstallation");
const QString MacIntrouvable = QStringLiteral("mac not found");

// Minimum gap between accepted uploads, checked in both directions in EnvoyerStatistiques.
constexpr double JoursEntreEnvois = 15;

// The store of the counters, or nothing while it does not exist.
std::unique_ptr<QSettings> OuvrirMagasin()
{
    // Without an application name there is no store to name, so nothing is read or written.
    if (IdentiteApplication.NomApplication.isEmpty())
        return nullptr;
    auto magasin = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvask"),
                                               IdentiteApplication.NomApplication);
    // A QSettings write would create the file, so its absence is checked here: counting starts
    // only once InitialiserCompteursUtilisation has prepared it.
    if (!QFileInfo::exists(magasin->fileName()))
        return nullptr;
    return magasin;
}

// Spaces around the number are accepted; a missing, non-numeric, negative or too large value reads
// as 0.
quint32 LireCompteur(const QSettings& magasin, const QString& nom)
{
    bool ok = false;
    const quint32 valeur = magasin.value(nom).toString().trimmed().toUInt(&ok);
    return ok ? valeur : 0;
}

// The addresses of this machine's interfaces, in the identifier's form.
QStringList AdressesInterfaces()
{
    QStringList adresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
        adresses << interface.hardwareAddress().toUpper().replace(u':', u'-');
    return adresses;
}

bool IdentifiantValable(const QString& identifiant, const QStringList& interfaces)
{
    static const QRegularExpression forme(QStringLiteral("^[0-9A-F]{2}(-[0-9A-F]{2}){5}$"));
    if (!forme.match(identifiant).hasMatch())
        return false;
    // Locally administered (bit 1 of the first byte) and unicast (bit 0 clear): never a maker's address.
    const uint premier = identifiant.left(2).toUInt(nullptr, 16);
    return (premier & 0x03) == 0x02 && !interfaces.contains(identifiant);
}

QString NouvelIdentifiant(const QStringList& interfaces)
{
    // The bits forced below always pass the form and bit tests, so another draw happens only when
    // the result equals an interface address.
    for (;;) {
        std::array<quint8, 6> octets{};
        for (quint8& octet : octets)
            octet = quint8(QRandomGenerator::system()->bounded(256));
        octets[0] = quint8((octets[0] | 0x02) & ~0x01);
        QStringList paires;
        for (const quint8 octet : octets)
            paires << QStringLiteral("%1").arg(octet, 2, 16, QLatin1Char('0')).toUpper();
        const QString identifiant = paires.join(u'-');
        if (IdentifiantValable(identifiant, interfaces))
            return identifiant;
    }
}
} // namespace

void InitialiserCompteursUtilisation()
{
    if (IdentiteApplication.NomApplication.isEmpty())
        return;
    const QSettings emplacement(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvask"),
                                IdentiteApplication.NomApplication);
    // This comes before the first count, because IncrementerCompteur does nothing while the file
    // is missing.
    PreparerFichierPrive(emplacement.fileName()); // it holds the installation identifier
    IncrementerCompteur(QStringLiteral("NU"));
}

void LireCompteursUtilisation(TCompteursUtilisation& compteurs)
{
    // Reset first, so a missing store leaves every field at 0.
    compteurs = TCompteursUtilisation();
    const std::unique_ptr<QSettings> magasin = OuvrirMagasin();
    if (!magasin)
        return;
    bool ok = false;
    const double date = magasin->value(CleLastLog).toString().trimmed().toDouble(&ok);
    // An unreadable, infinite or NaN date gives 0, which makes the next upload due.
    compteurs.LastLog = ok && std::isfinite(date) ? date : 0;
    compteurs.NU = LireCompteur(*magasin, QStringLiteral("NU"));
    compteurs.NC = LireCompteur(*magasin, QStringLiteral("NC"));
    compteurs.NO = LireCompteur(*magasin, QStringLiteral("NO"));
}

void IncrementerCompteur(const QString& nom)
{
    const std::unique_ptr<QSettings> magasin = OuvrirMagasin();
    if (!magasin)
        return;
    magasin->setValue(nom, quint32(LireCompteur(*magasin, nom) + 1u));
}

void EcrireDerniereConnexion()
{
    const std::unique_ptr<QSettings> magasin = OuvrirMagasin();
    if (magasin)
        magasin->setValue(CleLastLog, DateEnDateTime(QDate::currentDate()));
}

QString LireAdresseMAC()
{
    const std::unique_ptr<QSettings> magasin = OuvrirMagasin();
    if (!magasin)
        return MacIntrouvable;
    const QStringList interfaces = AdressesInterfaces();
    QString identifiant = magasin->value(CleIdentifiant).toString();
    // A stored identifier is kept unless its form is wrong or it now equals an address of this
    // machine; otherwise a new one replaces it in the store.
    if (!IdentifiantValable(identifiant, interfaces)) {
        identifiant = NouvelIdentifiant(interfaces);
        magasin->setValue(CleIdentifiant, identifiant);
    }
    return identifiant;
}

bool EnvoyerStatistiques(const QString& serveur, const QString& site, const QString& codePostal, const QString& ville)
{
    // Nothing is sent without a host or while the development environment is open.
    if (serveur.trimmed().isEmpty() || EnvironnementDeveloppementOuvert())
        return false;
    TCompteursUtilisation compteurs;
    LireCompteursUtilisation(compteurs);
    // The absolute gap also holds uploads back when LastLog lies ahead of today: 10 days ahead or
    // 10 days back sends nothing, 16 days back sends, and a LastLog of 0 is always far enough
    // back.
    if (std::abs(DateEnDateTime(QDate::currentDate()) - compteurs.LastLog) <= JoursEntreEnvois)
        return false;

    const QByteArray requete = "soft=" + EncodeUrlParam(IdentiteApplication.CodeApplication).toLatin1() +
                               "&run=" + QByteArray::number(compteurs.NU) +
                               "&cree=" + QByteArray::number(compteurs.NC) +
                               "&open=" + QByteArray::number(compteurs.NO);
    TFormulaireMultipart formulaire;
    formulaire.AjouterChamp(QStringLiteral("site"), site);
    formulaire.AjouterChamp(QStringLiteral("cp"), codePostal);
    formulaire.AjouterChamp(QStringLiteral("ville"), ville);
    formulaire.AjouterChamp(QStringLiteral("nomlicence"), QString());
    formulaire.AjouterChamp(QStringLiteral("villelicence"), QString());
    formulaire.AjouterChamp(QStringLiteral("mac"), LireAdresseMAC());
    // The computer's and the user's names are personal data: the service gets them empty.
    formulaire.AjouterChamp(QStringLiteral("nompc"), QString());
    formulaire.AjouterChamp(QStringLiteral("user"), QString());

    TRest* rest = GetRestInstance();
    rest->InitRest(serveur.trimmed(), QStringLiteral("COMMUN"), QStringLiteral("1.0.0.0"), GetProxyAddress(),
                   GetProxyUser(), GetProxyPassword());
    // The shared client's setting is saved here and put back after the post, so other callers keep
    // their own choice.
    const bool avertir = rest->AvertissementProxy();
    rest->DefinirAvertissementProxy(false); // the statistics never show anything
    TWebResponse reponse = rest->Post(QStringLiteral("sendStats"), formulaire, requete);
    rest->DefinirAvertissementProxy(avertir);

    const bool acceptee =
        reponse.StatusCode == 200 && GetEscapedValue(reponse.Body, QStringLiteral("result")) == QLatin1String("1");
    if (acceptee)
        EcrireDerniereConnexion();
    FreeWebResponse(reponse);
    return acceptee;
}

bool EnvoyerStatistiquesSiPermis(const QString& serveur, bool autoriser)
{
    // Short-circuits: when not allowed, nothing is read and nothing is sent.
    return autoriser && EnvoyerStatistiques(serveur, QString(), QString(), QString());
}
