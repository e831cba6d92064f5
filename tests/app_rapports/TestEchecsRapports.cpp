#include "RapportAnalyse.h"
#include "RapportConsolidation.h"

#include "AideRapports.h"
#include "DonneesDefaut.h"
#include "Edition.h"
#include "EditionEcritures.h"
#include "EditionPdf.h"
#include "Messages.h"
#include "Support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>

namespace
{
// An edition of March 2011 with a line in each of three months, as either report reads it.
void PreparerEditionEssai()
{
    RazInfos();
    Infos.Salarie.Initiales = QStringLiteral("AB");
    Infos.Salarie.Nom = QStringLiteral("Anne Bernard");
    Infos.Depenses = DepensesEssai();
    for (SmallInt m : {0, 2, 11}) {
        StructVornelle mois;
        mois.MoisSaisie = m;
        mois.AnneeSaisie = QStringLiteral("2011");
        StructSaisieFrais f;
        f.Compte = QStringLiteral("Durand");
        f.Depense = QStringLiteral("Taxi");
        f.TTC = Centimes(2500 + m);
        mois.TabFrais = {f};
        Infos.TabVornelle.append(mois);
    }
    Infos.NoteEnCours = 1;
    PreparerEdition();
    InfosTc.TabSalarie = {{Infos.Salarie.Initiales, Infos.Salarie.Nom}};
}

const struct
{
    const char* Nom;
    bool (*Generer)(const QString&);
} Rapports[] = {{"GenererRapportPDF", GenererRapportPDF},
                {"GenererRapportConsolidationPDF", GenererRapportConsolidationPDF},
                {"GenererEcrituresPDF", GenererEcrituresPDF}};

TEST(EchecsRapports, RienDeProduitNiDeRemplace)
{
    TReponsesDialogues reponses;
    for (const auto& rapport : Rapports) {
        SCOPED_TRACE(rapport.Nom);
        PreparerEditionEssai();
        QTemporaryDir dossier;
        const QString fichier = dossier.filePath(QStringLiteral("AB-2011-03.pdf"));

        // A file held by another opening: the in-use warning, the file untouched.
        {
            QFile ouvert(fichier);
            ASSERT_TRUE(ouvert.open(QIODevice::WriteOnly));
            ouvert.write("ancien");
            ouvert.flush();
            ASSERT_EQ(::flock(ouvert.handle(), LOCK_EX | LOCK_NB), 0);
            reponses.Vider();
            EXPECT_FALSE(rapport.Generer(fichier));
            ASSERT_EQ(reponses.Messages().size(), 1);
            EXPECT_TRUE(reponses.Messages()[0].Texte.contains(QString::fromUtf16(u"en cours d'utilisation")));
        }

        // A disk that fills up, a folder that does not exist: the report's warning naming the file and
        // the reason; the old file kept as it was, nothing else left in the folder.
        const QString absent = dossier.filePath(QStringLiteral("absent/AB.pdf"));
        const struct
        {
            QString Cible;
            rlim_t Limite;
            QString Raison;
        } cas[] = {{fichier, 4096, QStringLiteral("le fichier est trop grand")},
                   {absent, RLIM_INFINITY, QStringLiteral("fichier ou dossier introuvable")}};
        for (const auto& c : cas) {
            reponses.Vider();
            bool resultat = true;
            {
                TLimiteTailleFichier disque(c.Limite);
                resultat = rapport.Generer(c.Cible);
            }
            EXPECT_FALSE(resultat);
            ASSERT_EQ(reponses.Messages().size(), 1);
            EXPECT_EQ(reponses.Messages()[0].Texte,
                      MessageErreurPdf + QString::fromUtf16(u"\r\rLe fichier \"%1\" n'a pas pu être enregistré : %2.")
                                             .arg(c.Cible, c.Raison));
        }
        QFile lu(fichier);
        ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
        EXPECT_EQ(lu.readAll(), QByteArray("ancien"));
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("AB-2011-03.pdf")});

        // Once the disk has room the report replaces the old file whole.
        reponses.Vider();
        EXPECT_TRUE(rapport.Generer(fichier));
        EXPECT_TRUE(reponses.Messages().isEmpty());
        EXPECT_EQ(LirePagesPdf(fichier).size(), 1);
    }
}
} // namespace
