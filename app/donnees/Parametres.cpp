/*
 * Reads and writes the application's own settings in an INI file through QSettings. The helpers in
 * the anonymous namespace turn each stored value into text, a whole number, a boolean, a date or a
 * list, and fall back to the key's default when it does not read. ChargerParametres fills InfosGen
 * and hands the proxy to the web client. EnregistrerParametres writes InfosGen back, with the
 * proxy the client holds at that moment, and keeps the password only in its scrambled form.
 */
#include "Parametres.h"

#include "Def.h"
#include "Fichiers.h"
#include "Formatage.h"
#include "GlobalWeb.h"
#include "Messages.h"
#include "ParametresRegionaux.h"
#include "Textes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace
{
const QString CleInstall = QStringLiteral("Repertoire/Install");
const QString CleFichier = QStringLiteral("Repertoire/Fichier");
const QString CleDateDernier = QStringLiteral("MiseAJour/DateDernier");
const QString CleDateVerifVersion = QStringLiteral("MiseAJour/DateVerifVersion");
const QString CleRappelDateVerifVersion = QStringLiteral("MiseAJour/RappelDateVerifVersion");
const QString CleVerifVersionDispo = QStringLiteral("MiseAJour/VerifVersionDispo");
const QString CleAutoriserMAJ = QStringLiteral("MiseAJour/AutoriserMAJ");
const QString CleAutoriserStats = QStringLiteral("MiseAJour/AutoriserStats");
const QString CleServeurStats = QStringLiteral("MiseAJour/ServeurStats");
const QString CleServeurMiseAJour = QStringLiteral("MiseAJour/ServeurMiseAJour");
const QString CleProxyServeur = QStringLiteral("MiseAJour/ProxyServeur");
const QString CleProxyUtilisateur = QStringLiteral("MiseAJour/ProxyUtilisateur");
const QString CleProxyMotPasse = QStringLiteral("MiseAJour/ProxyMotPasse");
const QString CleProxyMDP = QStringLiteral("MiseAJour/ProxyMDP");
const QString CleUtiliserHistorique = QStringLiteral("Fichier/UtiliserHistorique");
const QString CleListe = QStringLiteral("Fichier/Liste");

// The default number for "RappelDateVerifVersion" when the key is missing or not a whole number.
constexpr int RappelDefaut = 15;

// A value as text. A hand-written value holding commas reads as a list: its parts are put back together.
QString LireTexte(const QSettings& fichier, const QString& cle, const QString& defaut)
{
    // QSettings hands back an unquoted value that holds commas as a QStringList, so the join below
    // turns it into one text again.
    const QVariant valeur = fichier.value(cle);
    if (!valeur.isValid())
        return defaut;
    if (valeur.typeId() == QMetaType::QStringList)
        return valeur.toStringList().join(QLatin1Char(','));
    return valeur.toString();
}

int LireEntier(const QSettings& fichier, const QString& cle, int defaut)
{
    bool ok = false;
    // A missing key gives an empty text, which fails toInt and so gives `defaut`. Surrounding
    // spaces are trimmed first, so " 3 " reads as 3.
    const int valeur = LireTexte(fichier, cle, QString()).trimmed().toInt(&ok);
    return ok ? valeur : defaut;
}

bool LireBooleen(const QSettings& fichier, const QString& cle, bool defaut)
{
    // Any whole number other than 0 is true: "2" gives true, while "oui" does not read and gives
    // `defaut`.
    return LireEntier(fichier, cle, defaut ? 1 : 0) != 0;
}

// The short date form with its year always in four digits, so that day 0 (no date) cannot come back
// as a date of another century through a two-digit year.
QString FormeDate()
{
    QString forme = ParametresRegionaux().FormatDateCourte;
    QString resultat;
    // Each run of 'y' or 'Y' becomes "yyyy" and every other character is copied as is. For
    // example, "dd/MM/yy" gives "dd/MM/yyyy" and "d.M.y" gives "d.M.yyyy".
    for (qsizetype i = 0; i < forme.size();) {
        if (forme.at(i).toLower() == QLatin1Char('y')) {
            while (i < forme.size() && forme.at(i).toLower() == QLatin1Char('y'))
                ++i;
            resultat += QStringLiteral("yyyy");
        } else {
            resultat += forme.at(i++);
        }
    }
    return resultat;
}

TDateTime LireDate(const QSettings& fichier, const QString& cle, TDateTime defaut)
{
    QDate date;
    // When AnalyserDate fails, the default is kept. A date that reads is turned into a TDateTime
    // with no time part.
    return AnalyserDate(LireTexte(fichier, cle, QString()), date) ? DateEnDateTime(date) : defaut;
}

QString TexteDate(TDateTime valeur)
{
    // Only the day is written; the time is set to midnight and does not appear in the form.
    return FormaterDateMasque(FormeDate(), QDateTime(DateTimeEnDate(valeur), QTime(0, 0)));
}

QStringList LireListe(const QSettings& fichier, const QString& cle)
{
    const QVariant valeur = fichier.value(cle);
    ArrayString elements;
    // The value is either a list that QSettings already split, or one text cut at commas, where
    // '"' quotes a part that holds a comma.
    if (valeur.typeId() == QMetaType::QStringList)
        elements = valeur.toStringList();
    else if (valeur.isValid())
        ConvertirTexteEnTableau(valeur.toString(), elements, QLatin1Char(','), QLatin1Char('"'));
    // Empty entries are dropped, so "a,,b" gives two files and a missing key gives an empty list.
    elements.removeAll(QString());
    return elements;
}

// The scrambled password. A scrambled code unit may fall among the surrogates, which the UTF-8 file
// cannot hold alone; such a text is kept as its UTF-16 code units (little-endian), still scrambled.
QVariant ValeurBrouillee(const QString& motPasse)
{
    const QString brouille = BrouillerTexte(motPasse);
    // A text that survives a UTF-8 round trip unchanged is stored as text. A lone surrogate does
    // not survive it, so that case falls through to the bytes below.
    if (QString::fromUtf8(brouille.toUtf8()) == brouille)
        return brouille;
    QByteArray octets;
    octets.reserve(brouille.size() * 2);
    // Each code unit gives its low byte, then its high byte. For example, 0xD812 is stored as 0x12
    // followed by 0xD8.
    for (QChar c : brouille) {
        octets.append(char(c.unicode() & 0xFF));
        octets.append(char(c.unicode() >> 8));
    }
    return octets;
}

QString LireBrouille(const QVariant& valeur)
{
    // Anything but bytes is the scrambled password stored as text, or as a list when it held
    // commas.
    if (valeur.typeId() != QMetaType::QByteArray)
        return DebrouillerTexte(valeur.typeId() == QMetaType::QStringList ? valeur.toStringList().join(QLatin1Char(','))
                                                                          : valeur.toString());
    const QByteArray octets = valeur.toByteArray();
    QString brouille;
    // The bytes are read two at a time into code units; a last odd byte is ignored.
    for (qsizetype i = 0; i + 1 < octets.size(); i += 2)
        brouille += QChar(char16_t(quint8(octets.at(i)) | (quint8(octets.at(i + 1)) << 8)));
    return DebrouillerTexte(brouille);
}

} // namespace

QString NomFichierParametres()
{
    // AppConfigLocation depends on the organisation and application names, which are set before
    // this is called.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/Vornelle.ini");
}

QString RepertoireDocumentsDefaut()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the platform reports no documents folder, the home folder stands in.
    if (documents.isEmpty())
        documents = QDir::homePath();
    return CompleterRepertoire(documents) + QStringLiteral("Vornelle");
}

void ChargerParametres()
{
    ChargerParametres(NomFichierParametres());
}

void ChargerParametres(const QString& nomFichier)
{
    // An unreadable file gives no value at all: every setting takes its default.
    const QSettings fichier(nomFichier, QSettings::IniFormat);
    // This folder is proposed by the file dialogs and is also the default of the two folder keys
    // below.
    const QString dossier = RepertoireDocumentsDefaut();
    DefinirRepertoireDefautDialogues(dossier);
    InfosGen.RepertoireInstall = LireTexte(fichier, CleInstall, dossier);
    InfosGen.RepertoireFichier = LireTexte(fichier, CleFichier, dossier);
    InfosGen.DateDernierUpdate = LireDate(fichier, CleDateDernier, 0.0);
    InfosGen.DateVerifVersion =
        LireDate(fichier, CleDateVerifVersion, DateHeureEnDateTime(QDateTime::currentDateTime()) + 15.0);
    InfosGen.RappelDateVerifVersion = LireEntier(fichier, CleRappelDateVerifVersion, RappelDefaut);
    InfosGen.VerifVersionDispo = LireBooleen(fichier, CleVerifVersionDispo, true);
    InfosGen.AutoriserMAJ = LireBooleen(fichier, CleAutoriserMAJ, true);
    InfosGen.AutoriserStats = LireBooleen(fichier, CleAutoriserStats, true);
    InfosGen.ServeurStats = LireTexte(fichier, CleServeurStats, QString());
    InfosGen.ServeurMiseAJour = LireTexte(fichier, CleServeurMiseAJour, QString());

    StructParametresProxy proxy;
    proxy.Adresse = LireTexte(fichier, CleProxyServeur, QString());
    proxy.Utilisateur = LireTexte(fichier, CleProxyUtilisateur, QString());
    // The plain "ProxyMotPasse" is read in preference to the scrambled "ProxyMDP" when the file
    // holds both.
    if (fichier.contains(CleProxyMotPasse))
        proxy.MotPasse = LireTexte(fichier, CleProxyMotPasse, QString());
    else if (fichier.contains(CleProxyMDP))
        proxy.MotPasse = LireBrouille(fichier.value(CleProxyMDP));
    InitialiserClientWeb(proxy);

    InfosGen.UtiliserHistoriqueFichierRecent = LireBooleen(fichier, CleUtiliserHistorique, true);
    InfosGen.ListeFichierRecent = LireListe(fichier, CleListe);
}

bool EnregistrerParametres()
{
    return EnregistrerParametres(NomFichierParametres());
}

bool EnregistrerParametres(const QString& nomFichier)
{
    // The file is prepared before QSettings opens it, because the proxy password is written to it.
    PreparerFichierPrive(nomFichier); // it holds the proxy password
    QSettings fichier(nomFichier, QSettings::IniFormat);
    fichier.setValue(CleFichier, InfosGen.RepertoireFichier);
    fichier.setValue(CleDateDernier, TexteDate(InfosGen.DateDernierUpdate));
    fichier.setValue(CleDateVerifVersion, TexteDate(InfosGen.DateVerifVersion));
    fichier.setValue(CleRappelDateVerifVersion, InfosGen.RappelDateVerifVersion);
    fichier.setValue(CleVerifVersionDispo, InfosGen.VerifVersionDispo ? 1 : 0);
    fichier.setValue(CleAutoriserMAJ, InfosGen.AutoriserMAJ ? 1 : 0);
    fichier.setValue(CleServeurStats, InfosGen.ServeurStats);
    fichier.setValue(CleServeurMiseAJour, InfosGen.ServeurMiseAJour);

    const StructParametresProxy proxy = LireProxyClientWeb();
    fichier.setValue(CleProxyServeur, proxy.Adresse);
    fichier.setValue(CleProxyUtilisateur, proxy.Utilisateur);
    // The plain key is removed, so the password stays in the file only in its scrambled form under
    // "ProxyMDP".
    fichier.remove(CleProxyMotPasse);
    fichier.setValue(CleProxyMDP, ValeurBrouillee(proxy.MotPasse));

    fichier.setValue(CleUtiliserHistorique, InfosGen.UtiliserHistoriqueFichierRecent ? 1 : 0);
    // The recent files are written as one comma list, which LireListe cuts up again on the next
    // load.
    fichier.setValue(CleListe, ConvertirTableauEnTexte(InfosGen.ListeFichierRecent, QLatin1Char(',')));
    // sync writes the file now, so the status checked below reflects this write.
    fichier.sync();
    // A format error only says the old content did not read well: the new one is written all the same.
    if (fichier.status() == QSettings::AccessError) {
        AfficherAttention(
            QStringLiteral("Les paramètres de l'application n'ont pas pu être enregistrés dans le fichier \"%1\".")
                .arg(QDir::toNativeSeparators(nomFichier)));
        return false;
    }
    return true;
}

void InitialiserClientWeb(const StructParametresProxy& proxy)
{
    // The full version comes from the running executable's own file.
    GetWeb()->Init(IdentiteApplication.CodeApplication,
                   LireVersionFichier(QCoreApplication::applicationFilePath(), true), proxy.Adresse, proxy.Utilisateur,
                   proxy.MotPasse);
}

StructParametresProxy LireProxyClientWeb()
{
    // The braces fill Adresse, Utilisateur and MotPasse, in the order of the struct's fields.
    return {GetProxyAddress(), GetProxyUser(), GetProxyPassword()};
}
