#include "DefGlobal.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

QString RepertoireTemporaire;
QString RepertoireApplication;
QString RepertoireTravail;
QString TitreProgramme;
quint16 AnneeCourante = 0;
quint16 MoisCourant = 0;
bool ModeAdmin = false;
TIdentiteApplication IdentiteApplication;

const QString NomMois[12] = {
    QStringLiteral("Janvier"),   QStringLiteral("Février"), QStringLiteral("Mars"),     QStringLiteral("Avril"),
    QStringLiteral("Mai"),       QStringLiteral("Juin"),    QStringLiteral("Juillet"),  QStringLiteral("Août"),
    QStringLiteral("Septembre"), QStringLiteral("Octobre"), QStringLiteral("Novembre"), QStringLiteral("Décembre"),
};
const QString NomMoisAbrege[12] = {
    QStringLiteral("Jan"), QStringLiteral("Fév"), QStringLiteral("Mar"), QStringLiteral("Avr"),
    QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aoû"),
    QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Déc"),
};

namespace
{
int CompteurInitialisation = 0;

std::unique_ptr<QTemporaryDir>& DossierPrive()
{
    static std::unique_ptr<QTemporaryDir> dossier;
    return dossier;
}

QString AvecSeparateur(const QString& dossier)
{
    return dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
}
} // namespace

QString CalculerTitreProgramme(const QString& nomFichierProgramme)
{
    const QString nom = QFileInfo(nomFichierProgramme).fileName().section(QLatin1Char('.'), 0, 0);
    if (nom.isEmpty())
        return nom;
    return nom.left(1) + nom.mid(1).toLower();
}

QString LireRepertoireTemporaire()
{
    auto& dossier = DossierPrive();
    if (!dossier) {
        dossier = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vornelle-XXXXXX"));
        if (!dossier->isValid())
            return AvecSeparateur(QDir::tempPath());
    }
    return AvecSeparateur(dossier->path());
}

void InitialiserDefGlobal(const QString& cheminProgramme)
{
    if (CompteurInitialisation++ != 0)
        return;
    std::srand(QRandomGenerator::system()->generate());
    RepertoireTemporaire = LireRepertoireTemporaire();
    RepertoireApplication = AvecSeparateur(QFileInfo(cheminProgramme).absolutePath());
    RepertoireTravail = RepertoireTemporaire;
    TitreProgramme = CalculerTitreProgramme(cheminProgramme);
    const QDate aujourdhui = QDate::currentDate();
    AnneeCourante = quint16(aujourdhui.year());
    MoisCourant = quint16(aujourdhui.month());
}

void FinaliserDefGlobal()
{
    DossierPrive().reset();
    RepertoireTemporaire.clear();
    RepertoireApplication.clear();
    RepertoireTravail.clear();
    TitreProgramme.clear();
}
