/*
 * These tests check how an update control file is read, with the key pair and publication helpers
 * from PublicationMiseAJour. The file must carry a valid signature as its last line, be made for
 * this application, and have well-formed fields, or it is refused with a TRefusControle code and a
 * message. They also cover the public key in force, version comparison, download progress in
 * percent, and the control file address built from a server name. Lire fixes the application name
 * for the reading tests. ContenuAvec derives malformed variants of the reference publication,
 * which are then signed so that only the field checks can fail.
 */
#include "ControleMiseAJour.h"
#include "PublicationMiseAJour.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <limits>

namespace
{
const QString Application = QStringLiteral("vrn");

TRefusControle Lire(const QByteArray& octets, const QByteArray& cle, TControleMiseAJour& controle, QString& erreur)
{
    return LireControleMiseAJour(octets, cle, Application, controle, erreur);
}

// The fields of the reference publication with one of them replaced (an empty value removes it).
QByteArray ContenuAvec(const QString& cle, const std::optional<QString>& valeur)
{
    // Fields keep their reference order. The replaced field keeps its position, std::nullopt drops
    // it, and any other value, even an empty one, replaces it.
    QList<std::pair<QString, QString>> champs;
    for (const auto& champ : TPublicationMiseAJour().Champs()) {
        if (champ.first != cle)
            champs.append(champ);
        else if (valeur)
            champs.append({cle, *valeur});
    }
    return TPublicationMiseAJour::Texte(champs);
}
} // namespace

// A control file signed with the key reads into its fields, whatever its line endings, comments and
// unknown keys.
TEST(ControleMiseAJour, FichierSigneLu)
{
    const TClesMiseAJour cles;
    TPublicationMiseAJour publication;
    publication.Notes = QStringLiteral("https://mises-a-jour.example/vornelle/9.0.html");
    // The same fields are tested three ways: plain, with CRLF line ends, and after a comment, a
    // blank line and an unknown key.
    const QByteArray contenus[] = {
        TPublicationMiseAJour::Texte(publication.Champs()),
        TPublicationMiseAJour::Texte(publication.Champs()).replace("\n", "\r\n"),
        "# publié le 13 mai\n\nCanal=stable\n" + TPublicationMiseAJour::Texte(publication.Champs()),
    };
    for (const QByteArray& contenu : contenus) {
        SCOPED_TRACE(contenu.constData());
        for (const QByteArray& fin : {QByteArray(), QByteArray("\r\n"), QByteArray("\n\n")}) {
            TControleMiseAJour controle;
            QString erreur;
            // The last byte of the signed file is dropped and then each ending is added: none,
            // CRLF, or an extra blank line.
            QByteArray octets = SignerControle(contenu, cles.Secrete);
            octets.chop(1);
            octets += fin;
            // ASSERT ends the test on a refusal, so the field checks below never run on an unread
            // control.
            ASSERT_EQ(Lire(octets, cles.Publique, controle, erreur), TRefusControle::Aucun) << erreur.toStdString();
            EXPECT_TRUE(erreur.isEmpty());
            EXPECT_EQ(controle.Application, QStringLiteral("vrn"));
            EXPECT_EQ(controle.Version, QStringLiteral("9.0.0.1"));
            EXPECT_EQ(controle.Date, QDate(2024, 5, 13));
            EXPECT_EQ(controle.Paquet, QStringLiteral("vornelle_9.0.0.1_amd64.deb"));
            // The expected size and hash come from the publication's own content, not from fixed
            // numbers.
            EXPECT_EQ(controle.Taille, publication.Contenu.size());
            EXPECT_EQ(controle.Sha256, QCryptographicHash::hash(publication.Contenu, QCryptographicHash::Sha256));
            EXPECT_EQ(controle.Notes, publication.Notes);
        }
    }
    // The application is compared without regard to case.
    TControleMiseAJour controle;
    QString erreur;
    EXPECT_EQ(LireControleMiseAJour(publication.Controle(cles), cles.Publique, QStringLiteral("VRN"), controle, erreur),
              TRefusControle::Aucun);
}

// Anything that the key did not sign, or signed for another program, is refused before a field is used.
TEST(ControleMiseAJour, SignatureVerifiee)
{
    const TClesMiseAJour cles;
    // This is a second, independent key pair, used to check that a signature made with one key
    // fails with the other.
    const TClesMiseAJour autres;
    const QByteArray signe = TPublicationMiseAJour().Controle(cles);
    const qsizetype ligneSignature = signe.indexOf("Signature=");
    QByteArray octetChange = signe;
    // The offset of 7 is the length of "Taille=", so this overwrites the first character of the
    // size value, which is inside the signed text.
    octetChange[octetChange.indexOf("Taille=") + 7] = '9';
    QByteArray signatureChangee = signe;
    // The offset of 12 is past the ten characters of "Signature=". Swapping 'a' and 'b' changes
    // that signature character whatever it was.
    signatureChangee[ligneSignature + 12] = signatureChangee[ligneSignature + 12] == 'a' ? 'b' : 'a';
    TPublicationMiseAJour autreLogiciel;
    autreLogiciel.Application = QStringLiteral("ndf");

    const struct
    {
        const char* cas;
        QByteArray octets;
        QByteArray cle;
        TRefusControle refus;
        const char* raison;
    } cas[] = {
        {"sans clé", signe, QByteArray(), TRefusControle::SansCle, "aucune clé de vérification"},
        {"clé tronquée", signe, cles.Publique.left(31), TRefusControle::SansCle, "aucune clé de vérification"},
        {"autre clé", signe, autres.Publique, TRefusControle::SignatureInvalide, "signature"},
        {"un octet changé", octetChange, cles.Publique, TRefusControle::SignatureInvalide, "signature"},
        {"signature changée", signatureChangee, cles.Publique, TRefusControle::SignatureInvalide, "signature"},
        {"signature courte", signe.left(signe.size() - 3) + "\n", cles.Publique, TRefusControle::SignatureInvalide,
         "signature"},
        {"signature non hexadécimale", signe.left(signe.size() - 3) + "zz\n", cles.Publique,
         TRefusControle::SignatureInvalide, "signature"},
        {"ligne ajoutée après la signature", signe + "Version=99\n", cles.Publique, TRefusControle::SansSignature,
         "n'est pas signé"},
        {"ligne ajoutée avant la signature",
         signe.left(ligneSignature) + "Notes=https://ailleurs.example/\n" + signe.mid(ligneSignature), cles.Publique,
         TRefusControle::SignatureInvalide, "signature"},
        {"sans signature", TPublicationMiseAJour::Texte(TPublicationMiseAJour().Champs()), cles.Publique,
         TRefusControle::SansSignature, "n'est pas signé"},
        {"vide", QByteArray(), cles.Publique, TRefusControle::SansSignature, "n'est pas signé"},
        {"page d'erreur", "<html>404</html>", cles.Publique, TRefusControle::SansSignature, "n'est pas signé"},
        {"autre logiciel", autreLogiciel.Controle(cles), cles.Publique, TRefusControle::AutreApplication,
         "autre logiciel"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        TControleMiseAJour controle;
        // Paquet is preset so that every refusal can be shown to clear the output fields, together
        // with Taille at 0.
        controle.Paquet = QStringLiteral("reste");
        QString erreur;
        EXPECT_EQ(Lire(c.octets, c.cle, controle, erreur), c.refus);
        // The expected reason is matched as a substring, and every refusal message must end with
        // "refusée.".
        EXPECT_TRUE(erreur.contains(QString::fromUtf8(c.raison))) << erreur.toStdString();
        EXPECT_TRUE(erreur.endsWith(QStringLiteral("refusée."))) << erreur.toStdString();
        EXPECT_TRUE(controle.Paquet.isEmpty());
        EXPECT_EQ(controle.Taille, 0);
    }
}

// Signed but malformed: every field is checked, and the reason names it.
TEST(ControleMiseAJour, ChampsVerifies)
{
    const TClesMiseAJour cles;
    // This is 64 hex digits, the length of a SHA-256 hash in hex. The cases then use 63 digits, 65
    // digits, and 64 characters that include a space.
    const QString sha = QString(64, u'a');
    const struct
    {
        const char* cle;
        std::optional<QString> valeur;
        const char* raison;
    } cas[] = {
        {"Format", std::nullopt, "« Format » absent"},
        {"Format", QStringLiteral("2"), "« Format » invalide"},
        {"Application", std::nullopt, "« Application » absent"},
        {"Version", std::nullopt, "« Version » absent"},
        {"Version", QStringLiteral("9.0.0.1.2"), "« Version » invalide"},
        {"Version", QStringLiteral("9.x"), "« Version » invalide"},
        {"Version", QStringLiteral("70000"), "« Version » invalide"},
        {"Version", QStringLiteral(" 9.0"), "« Version » invalide"},
        {"Date", QStringLiteral("13/05/2024"), "« Date » invalide"},
        {"Date", QStringLiteral("2024-02-30"), "« Date » invalide"},
        {"Date", QStringLiteral("2024-05-13T10:00"), "« Date » invalide"},
        {"Paquet", std::nullopt, "« Paquet » absent"},
        {"Paquet", QStringLiteral("../../.bashrc.deb"), "« Paquet » invalide"},
        {"Paquet", QStringLiteral("sous/dossier.deb"), "« Paquet » invalide"},
        {"Paquet", QStringLiteral("https://ailleurs.example/v.deb"), "« Paquet » invalide"},
        {"Paquet", QStringLiteral(".cache.deb"), "« Paquet » invalide"},
        {"Paquet", QStringLiteral("installer.sh"), "« Paquet » invalide"},
        {"Paquet", QStringLiteral("vornelle.desktop"), "« Paquet » invalide"},
        {"Paquet", QStringLiteral("vornelle.tar.gz"), "« Paquet » invalide"},
        {"Taille", QStringLiteral("0"), "« Taille » invalide"},
        {"Taille", QStringLiteral("-5"), "« Taille » invalide"},
        {"Taille", QStringLiteral("12 Mo"), "« Taille » invalide"},
        {"Taille", QStringLiteral("99999999999"), "« Taille » invalide"},
        {"SHA256", sha.left(63), "« SHA256 » invalide"},
        {"SHA256", sha + u'a', "« SHA256 » invalide"},
        {"SHA256", sha.left(62) + QStringLiteral(" a"), "« SHA256 » invalide"},
        {"Notes", QStringLiteral("http://en-clair.example/notes"), "« Notes » invalide"},
        {"Notes", QStringLiteral("javascript:alert(1)"), "« Notes » invalide"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.cle) + " = " + (c.valeur ? c.valeur->toStdString() : "(absent)"));
        TControleMiseAJour controle;
        QString erreur;
        // ContenuAvec only replaces a field already in the list, so a Notes value is appended to
        // the reference text instead.
        const QByteArray contenu = QLatin1String(c.cle) == QLatin1String("Notes")
                                       ? TPublicationMiseAJour::Texte(TPublicationMiseAJour().Champs()) +
                                             (QStringLiteral("Notes=") + *c.valeur + u'\n').toUtf8()
                                       : ContenuAvec(QLatin1String(c.cle), c.valeur);
        // Each variant is signed with the matching key, so the refusal can only be Illisible, from
        // the field check.
        EXPECT_EQ(Lire(SignerControle(contenu, cles.Secrete), cles.Publique, controle, erreur),
                  TRefusControle::Illisible);
        EXPECT_TRUE(erreur.contains(QString::fromUtf8(c.raison))) << erreur.toStdString();
        EXPECT_TRUE(controle.Paquet.isEmpty());
    }

    // A repeated field, a line that is no field, and text that is no UTF-8.
    const QByteArray base = TPublicationMiseAJour::Texte(TPublicationMiseAJour().Champs());
    const struct
    {
        const char* cas;
        QByteArray contenu;
        const char* raison;
    } autres[] = {
        {"version répétée", base + "Version=10.0\n", "« Version » en double"},
        {"signature dans le contenu", base + "Signature=00\n", "« Signature » en double"},
        {"ligne sans =", base + "Bonjour\n", "sans « = »"},
        {"latin-1", base + "Canal=\xe9t\xe9\n", "UTF-8"},
    };
    for (const auto& c : autres) {
        SCOPED_TRACE(c.cas);
        TControleMiseAJour controle;
        QString erreur;
        EXPECT_EQ(Lire(SignerControle(c.contenu, cles.Secrete), cles.Publique, controle, erreur),
                  TRefusControle::Illisible);
        EXPECT_TRUE(erreur.contains(QString::fromUtf8(c.raison))) << erreur.toStdString();
    }
}

// The key put in force for a scope, then the built one back (none in a test build).
TEST(ControleMiseAJour, CleEnVigueur)
{
    const QByteArray construite = ClePubliqueMiseAJour();
    const TClesMiseAJour cles;
    // DefinirClePubliqueMiseAJour returns the key it replaces. An empty key then brings back the
    // built one, as the next two checks show.
    EXPECT_EQ(DefinirClePubliqueMiseAJour(cles.Publique), construite);
    EXPECT_EQ(ClePubliqueMiseAJour(), cles.Publique);
    EXPECT_EQ(DefinirClePubliqueMiseAJour(QByteArray()), cles.Publique);
    EXPECT_EQ(ClePubliqueMiseAJour(), construite);
}

TEST(ControleMiseAJour, ComparaisonDesVersions)
{
    const struct
    {
        const char* a;
        const char* b;
        int resultat;
    } cas[] = {
        {"1.0.0", "1.0.0", 0},
        {"1.0", "1.0.0.0", 0},
        {"1.0.0.1", "1.0", 1},
        {"1.10", "1.9", 1},
        {"2", "10", -1},
        {"9.0.0.1", "2.1.0.35", 1},
        {"", "0.0.1", -1},
        {"1.2.0.15", "1.2.0.16", -1},
        {"65535.0", "65534.99", 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(ComparerVersions(QLatin1String(c.a), QLatin1String(c.b)), c.resultat);
        EXPECT_EQ(ComparerVersions(QLatin1String(c.b), QLatin1String(c.a)), -c.resultat);
    }
}

// 64-bit arithmetic, kept within 0..100: a package over 21 MB does not overflow.
TEST(ControleMiseAJour, Progression)
{
    // Positions at or below zero, and sizes at or below zero, give 0, and positions past the size
    // give 100. For the other cases the result is truncated: 22 MiB of 40 MiB gives 55, and max/2
    // of max is just under one half and gives 49. Each position times 100 here exceeds 32 bits,
    // and the last rows exceed qint64 too.
    constexpr qint64 Mo = 1024 * 1024;
    const struct
    {
        qint64 position;
        qint64 taille;
        int pourcentage;
    } cas[] = {
        {0, 0, 0},
        {5, 0, 0},
        {5, -1, 0},
        {0, 100, 0},
        {-3, 100, 0},
        {50, 100, 50},
        {99, 100, 99},
        {100, 100, 100},
        {150, 100, 100},
        {22 * Mo, 40 * Mo, 55},
        {30 * Mo, 40 * Mo, 75},
        {3 * 1024 * Mo, 4 * 1024 * Mo, 75},
        {std::numeric_limits<qint64>::max() / 2, std::numeric_limits<qint64>::max(), 49},
        {std::numeric_limits<qint64>::max() / 2 + 1, std::numeric_limits<qint64>::max(), 50},
        {std::numeric_limits<qint64>::max() - 1, std::numeric_limits<qint64>::max(), 99},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.position) + " / " + std::to_string(c.taille));
        EXPECT_EQ(PourcentageProgression(c.position, c.taille), c.pourcentage);
    }
}

TEST(ControleMiseAJour, AdresseDuFichierDeControle)
{
    const struct
    {
        const char* serveur;
        const char* adresse;
    } cas[] = {
        {"", ""},
        {"   ", ""},
        {"maj.orvask.example", "https://maj.orvask.example/ep/dossiervrn/Vornelle.inf"},
        {" maj.orvask.example/ ", "https://maj.orvask.example/ep/dossiervrn/Vornelle.inf"},
        {"maj.orvask.example:8443", "https://maj.orvask.example:8443/ep/dossiervrn/Vornelle.inf"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/ep/dossiervrn/Vornelle.inf"},
    };
    // A blank server gives an empty address. Otherwise the name is trimmed and its trailing slash
    // dropped. https is added when no scheme is given, while a port or an explicit http scheme is
    // kept.
    for (const auto& c : cas)
        EXPECT_EQ(AdresseControleMiseAJour(QLatin1String(c.serveur)), QLatin1String(c.adresse)) << c.serveur;
}
