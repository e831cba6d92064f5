/*
 * Checks for and installs an update. A control file is read from the configured server and checked
 * against ClePublique, and its date and version are compared with the running program. The
 * announced package is then downloaded into a private cache folder, checked for size and SHA-256,
 * and handed to the system installer. TFluxPaquet is the device the web client writes the package
 * into: it bounds, counts and hashes the bytes. DoUpdate sets the order: LireControle fills
 * Controle, which Telecharger relies on, while Statut and Echouer log each step and report it
 * through OnStatus.
 */
#include "ServiceMiseAJour.h"

#include "DefGlobal.h"
#include "EcritureFichier.h"
#include "Fichiers.h"
#include "GlobalWeb.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
const QString NomJournal = QStringLiteral("WUPDATE.LOG");

// The package as it arrives: written through the checked writer (the target appears only once the whole
// package is on the disk), counted and hashed on the way, and refused past the announced size. Going back to
// the start (a new attempt of the web client) starts a new file.
class TFluxPaquet : public QIODevice
{
public:
    // attendu is the size announced by the control file. Nothing is opened here: Commencer must
    // come before any write.
    TFluxPaquet(const QString& cible, qint64 attendu) : FFichier(cible), FAttendu(attendu)
    {
        // The package stays the user's alone, as its folder is.
        FFichier.DefinirDroitsNouveauFichier(0600);
    }

    /// Opens the package's file; false when its folder refuses it.
    bool Commencer() { return FFichier.Commencer() && open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    /// Makes the package the target's content, on the disk; false (the reason in errorString) on a failure,
    /// which leaves no file.
    bool Valider()
    {
        if (FFichier.Valider())
            return true;
        // Flagged as a write failure so that EcritureEchouee reports it like a failed write during
        // the download.
        FEcritureEchouee = true;
        setErrorString(FFichier.Raison());
        return false;
    }

    // Only a return to position 0 is accepted. It restarts the writer and clears the hash and the
    // count, so a retry after 500 bytes starts with an empty hash and no bytes received.
    bool seek(qint64 position) override
    {
        // A size exceeded or a failed write stays known: the client goes back to the start after its last
        // failed attempt too.
        if (position != 0 || !FFichier.Commencer())
            return false;
        FEmpreinte.reset();
        FRecus = 0;
        return QIODevice::seek(0);
    }
    // Reports the bytes received so far, not the announced size.
    qint64 size() const override { return FRecus; }

    qint64 Recus() const { return FRecus; }
    bool Depasse() const { return FDepasse; }
    bool EcritureEchouee() const { return FEcritureEchouee; }
    QByteArray Empreinte() const { return FEmpreinte.result(); }

protected:
    // The stream is write-only: any read fails.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* donnees, qint64 longueur) override
    {
        // A block is refused whole when it would pass the announced size. With FAttendu 1000 and
        // FRecus 900, a 200-byte block fails and none of it is written.
        if (FRecus + longueur > FAttendu) {
            FDepasse = true;
            setErrorString(QStringLiteral("taille annoncée dépassée"));
            return -1;
        }
        // A short write counts as a failure, with the writer's reason as the error.
        if (FFichier.write(donnees, longueur) != longueur) {
            FEcritureEchouee = true;
            setErrorString(FFichier.Raison());
            return -1;
        }
        // Hashed and counted only after a full write, so Empreinte and Recus describe exactly what
        // the file holds.
        FEmpreinte.addData(QByteArrayView(donnees, longueur));
        FRecus += longueur;
        return longueur;
    }

private:
    TEcritureSure FFichier;
    qint64 FAttendu;
    qint64 FRecus = 0;
    bool FDepasse = false;
    bool FEcritureEchouee = false;
    QCryptographicHash FEmpreinte{QCryptographicHash::Sha256};
};

// A folder of the user alone, created when missing.
bool PreparerDossierPrive(const QString& dossier)
{
    // mkpath also succeeds when the folder exists. The owner-only rights are then set in either
    // case.
    if (!QDir().mkpath(dossier))
        return false;
    return QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// What a failed request says: the French text of its status.
QString RaisonReponse(const TWebResponse& reponse)
{
    // When the client gave no message, the text comes from the status code alone.
    return reponse.StatusMessage.isEmpty() ? StatusText(reponse.StatusCode, QString()) : reponse.StatusMessage;
}

QString TexteTaille(qint64 octets)
{
    return QStringLiteral("%1 octets").arg(octets);
}
} // namespace

// The journal goes in the application data folder and downloads in a MiseAJour subfolder of the
// cache. VersionActuelle is read from the running executable, and by default the installer opens
// the package through ExecuterFichier.
TServiceMiseAJour::TServiceMiseAJour()
    : FichierJournal(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/' + NomJournal),
      RepertoireTelechargement(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                               QStringLiteral("/MiseAJour")),
      VersionActuelle(LireVersionFichier(QCoreApplication::applicationFilePath(), true)),
      Application(IdentiteApplication.CodeApplication), ClePublique(ClePubliqueMiseAJour()), Web(GetWeb()),
      Installateur([](const QString& fichier) { return ExecuterFichier(fichier); })
{
}

void TServiceMiseAJour::Journal(const QString& texte) const
{
    // Does nothing unless Logging is on. Each call reopens the file in append mode and adds one
    // line stamped with the local time.
    if (!Logging || FichierJournal.isEmpty())
        return;
    PreparerFichierPrive(FichierJournal);
    QFile journal(FichierJournal);
    if (!journal.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    journal.write(
        (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + u' ' + texte + u'\n').toUtf8());
}

// Each status is journaled first, then passed to OnStatus when it is set.
void TServiceMiseAJour::Statut(const QString& texte, int statut, int erreur)
{
    Journal(texte);
    if (OnStatus)
        OnStatus(texte, statut, erreur);
}

// Keeps the text in Erreur and always returns false, so callers can end with return Echouer(...).
bool TServiceMiseAJour::Echouer(const QString& texte, int erreur)
{
    Erreur = texte;
    Statut(texte, StatutErreur, erreur);
    return false;
}

// An empty result means updates are available. A missing server or web client is reported before a
// missing key.
QString TServiceMiseAJour::RaisonIndisponible() const
{
    if (URL.trimmed().isEmpty() || !Web)
        return QStringLiteral("Aucun serveur de mise à jour n'est configuré : la mise à jour automatique n'est pas "
                              "disponible.");
    if (ClePublique.isEmpty())
        return TexteSansCleMiseAJour();
    return QString();
}

TWebResponse TServiceMiseAJour::Recevoir(const QString& adresse, QIODevice& destination, qint64 tailleMaximale,
                                         const TProgressionWeb& progression)
{
    // The client's proxy warning is silenced unless AvertirProxy allows it. It is restored after
    // the call, whatever the result.
    const bool avertir = Web->AvertissementProxy();
    Web->DefinirAvertissementProxy(AvertirProxy && avertir);
    TWebResponse reponse = Web->Telecharger(adresse, destination, tailleMaximale, progression);
    Web->DefinirAvertissementProxy(avertir);
    // On a failed request the body is journaled.
    if (reponse.StatusCode != 200 && !reponse.Body.isEmpty())
        Journal(reponse.Body.join(u' '));
    return reponse;
}

TServiceMiseAJour::TNouvelleVersion TServiceMiseAJour::LireControle()
{
    // Cleared first so that a failure leaves no result of an earlier check behind.
    Controle = TControleMiseAJour();
    NewVersionDate = 0;
    Erreur = RaisonIndisponible();
    if (!Erreur.isEmpty())
        return Echec;
    Journal(QStringLiteral("Lecture du fichier de contrôle %1").arg(QUrl(URL).toString(QUrl::RemoveUserInfo)));
    // The control file is kept in memory, bounded by TailleMaximaleControle.
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    const TWebResponse reponse = Recevoir(URL, tampon, TailleMaximaleControle);
    if (reponse.StatusCode != 200) {
        Erreur = QStringLiteral("Le fichier de contrôle de la mise à jour n'a pas pu être lu : %1.")
                     .arg(RaisonReponse(reponse));
        return Echec;
    }
    TControleMiseAJour controle;
    QString erreur;
    // Controle is replaced only by a control file that LireControleMiseAJour accepts.
    if (LireControleMiseAJour(tampon.data(), ClePublique, Application, controle, erreur) != TRefusControle::Aucun) {
        Erreur = erreur;
        return Echec;
    }
    Controle = controle;
    NewVersionDate = DateEnDateTime(controle.Date);
    Journal(QStringLiteral("Version publiée : %1 du %2, paquet %3 (%4), SHA-256 %5")
                .arg(controle.Version, controle.Date.toString(Qt::ISODate), controle.Paquet,
                     TexteTaille(controle.Taille), QString::fromLatin1(controle.Sha256.toHex())));
    // Both tests must hold: a higher version with a date not after CurrentDateCheck, or a later
    // date with the same version, gives AucuneNouvelle.
    const bool plusRecente =
        controle.Date > DateTimeEnDate(CurrentDateCheck) && ComparerVersions(controle.Version, VersionActuelle) > 0;
    return plusRecente ? Disponible : AucuneNouvelle;
}

TServiceMiseAJour::TNouvelleVersion TServiceMiseAJour::NewVersionAvailable()
{
    const TNouvelleVersion resultat = LireControle();
    // Only this path journals the failure here; DoUpdate reports it through Echouer instead.
    if (resultat == Echec)
        Journal(Erreur);
    return resultat;
}

bool TServiceMiseAJour::DoUpdate()
{
    // Cleared so that it names only a package handed over during this call.
    PaquetInstalle.clear();
    Statut(QStringLiteral("Connexion au service de mise à jour..."), StatutConnexion);
    const TNouvelleVersion nouvelle = LireControle();
    if (nouvelle == Echec)
        return Echouer(Erreur);
    if (nouvelle == AucuneNouvelle) {
        Statut(QStringLiteral("Aucune version plus récente que la %1 n'est publiée.").arg(VersionActuelle),
               StatutDerniereVersion);
        return true;
    }

    QString chemin;
    if (!Telecharger(chemin))
        return false;

    Statut(QStringLiteral("Remise du paquet %1 à l'installateur du système").arg(chemin), StatutInstallation);
    // A missing installer, or a result of 32 or less, counts as a failed handover.
    if (!Installateur || Installateur(chemin) <= 32)
        return Echouer(QStringLiteral("Le paquet de mise à jour \"%1\" a été vérifié, mais il n'a pas pu être confié "
                                      "à l'installateur de paquets du système. Vous pouvez l'ouvrir vous-même.")
                           .arg(QDir::toNativeSeparators(chemin)));
    PaquetInstalle = chemin;
    // OnAppRestart is called before OnSuccess.
    if (OnAppRestart)
        OnAppRestart();
    if (OnSuccess)
        OnSuccess();
    return true;
}

bool TServiceMiseAJour::Telecharger(QString& chemin)
{
    // Relies on Controle as filled by the LireControle that DoUpdate has just run.
    const QString dossier = RepertoireTelechargement;
    if (dossier.isEmpty() || !PreparerDossierPrive(dossier))
        return Echouer(QStringLiteral("Le dossier de téléchargement \"%1\" n'a pas pu être créé.")
                           .arg(QDir::toNativeSeparators(dossier)));
    // Downloads that a stopped program of an earlier version left behind (the writer removes its own).
    for (const QString& reste :
         QDir(dossier).entryList({QStringLiteral(".telechargement-*.part")}, QDir::Files | QDir::Hidden))
        QFile::remove(dossier + u'/' + reste);

    chemin = dossier + u'/' + Controle.Paquet;
    // A link or a read-only file left under the package's name is no package of ours: it goes.
    if (const QFileInfo ancien(chemin); ancien.isSymLink() || (ancien.exists() && !ancien.isWritable()))
        QFile::remove(chemin);
    // The stream refuses any byte past Controle.Taille.
    TFluxPaquet flux(chemin, Controle.Taille);
    if (!flux.Commencer())
        return Echouer(QStringLiteral("Le dossier de téléchargement \"%1\" n'est pas accessible en écriture.")
                           .arg(QDir::toNativeSeparators(dossier)));

    if (OnBeforeFileDownload)
        OnBeforeFileDownload();
    Statut(QStringLiteral("Téléchargement de %1").arg(Controle.Paquet), StatutTelechargement);
    // The package name is resolved against the control file's URL. With a URL ending in /maj/ctl,
    // the name p.pkg gives /maj/p.pkg.
    const QUrl adresse = QUrl(URL).resolved(QUrl(Controle.Paquet));
    const qint64 taille = Controle.Taille;
    // The client lets any size through: the package's own stream refuses the first byte past the size
    // announced, so that a longer package is told as such.
    const TWebResponse reponse =
        Recevoir(adresse.toString(), flux, TailleMaximalePaquet + 1, [this, taille](qint64 position, qint64) {
            if (OnFileProgress)
                OnFileProgress(position, taille);
        });

    // The stream's refusal is tested before the HTTP status, since an aborted write also makes the
    // request fail. The size refusal is the one reported.
    if (flux.Depasse())
        return Echouer(QStringLiteral("Le paquet téléchargé dépasse la taille annoncée (%1) : la mise à jour est "
                                      "refusée.")
                           .arg(TexteTaille(taille)));
    // A wrong size is only told for a complete (200) response; other failures fall to the later
    // tests.
    if (reponse.StatusCode == 200 && flux.Recus() != taille)
        return Echouer(QStringLiteral("Le paquet téléchargé n'a pas la taille annoncée (%1 au lieu de %2) : la mise à "
                                      "jour est refusée.")
                           .arg(TexteTaille(flux.Recus()), TexteTaille(taille)));
    if (flux.EcritureEchouee())
        return Echouer(
            QStringLiteral("Le paquet de mise à jour n'a pas pu être enregistré : %1.").arg(flux.errorString()));
    if (reponse.StatusCode != 200)
        return Echouer(
            QStringLiteral("Le paquet de mise à jour n'a pas pu être téléchargé : %1.").arg(RaisonReponse(reponse)));
    // The hash is compared before Valider, so a package that does not match never appears under
    // its name.
    if (flux.Empreinte() != Controle.Sha256)
        return Echouer(QStringLiteral("L'empreinte SHA-256 du paquet téléchargé n'est pas celle annoncée : la mise à "
                                      "jour est refusée."));
    if (!flux.Valider())
        return Echouer(
            QStringLiteral("Le paquet de mise à jour n'a pas pu être enregistré : %1.").arg(flux.errorString()));
    Journal(QStringLiteral("Paquet vérifié : %1 (%2)").arg(chemin, TexteTaille(taille)));
    return true;
}

// Adds jours to date. When that falls after today it is kept; otherwise jours are counted from
// today. With date 10 days back and jours 7, the result is 3 days back, so it becomes today plus
// 7.
TDateTime ProchaineVerificationVersion(TDateTime date, qint32 jours)
{
    const TDateTime prochaine = date + jours;
    const QDate aujourdhui = QDate::currentDate();
    return DateTimeEnDate(prochaine) > aujourdhui ? prochaine : DateEnDateTime(aujourdhui) + jours;
}
