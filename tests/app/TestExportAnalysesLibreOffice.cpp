#include "ExportAnalyses.h"

#include "LecteurLibreOffice.h"
#include "LecteurPdf.h"
#include "Messages.h"
#include "Support.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The analysis workbook opened in a real spreadsheet program: every number shows whole, none as "###"
// (the spreadsheet's mark of a number wider than its column).

namespace
{
Currency E(qint64 centimes)
{
    return Currency::DepuisDixMilliemes(centimes * 100);
}

StructEditionFrais Frais(const QString& initiales, const QString& compte, const QString& depense, qint64 ttc,
                         qint64 tva = 0)
{
    StructEditionFrais l;
    l.Date = QStringLiteral("14/03/2011");
    l.Initiales = initiales;
    l.Compte = compte;
    l.Depense = depense;
    l.NoCompte = QStringLiteral("625100");
    l.TTC = E(ttc);
    l.TVA = E(tva);
    return l;
}

/// Large amounts: a client's distance of 1 268 km in two trips, a hotel bill of 41 152,23 with VAT of
/// 6 858,71 and voucher 12 345, for each employee given.
ArrayStructEditionFrais LignesMontantsEleves(const QStringList& employes)
{
    ArrayStructEditionFrais lignes;
    for (const QString& initiales : employes) {
        for (int trajet = 0; trajet < 2; ++trajet) {
            StructEditionFrais ik = Frais(initiales, QStringLiteral("Société Armor"), QStringLiteral("IK"), 38040);
            ik.DepenseIK = true;
            ik.NbKm = 634;
            ik.Vehicule.Modele = QStringLiteral("Clio");
            lignes.push_back(ik);
        }
        StructEditionFrais hotel =
            Frais(initiales, QStringLiteral("Société Armor"), QString::fromUtf16(u"Hôtel"), 4115223, 685871);
        hotel.Piece = 12345;
        hotel.CBPro = true;
        hotel.Refacturation = true;
        hotel.Analytique = QStringLiteral("CH12");
        hotel.Libelle = QStringLiteral("Salon");
        lignes.push_back(hotel);
    }
    return lignes;
}

/// The digits of a text, without separators, so that "41 152,23" and "41,152.23" both read 4115223.
QString Chiffres(QString texte)
{
    static const QRegularExpression separateurs(QStringLiteral("[\\s,.\\x{00A0}\\x{202F}]"));
    return texte.remove(separateurs);
}

TEST(ExportAnalysesLibreOffice, AucunNombreEnDieses)
{
    TReponsesDialogues reponses;
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    Infos = StructInfos();
    StructParamApplication& options = Infos.Application;
    options.AffLibelle = options.AffNbKm = options.AffTVA = options.AffCBPro = options.AffRefacturation =
        options.AffPiece = options.AffAnalytique = options.AffCommentaire = true;

    // One employee's month with every column the options show, and a consolidation of three employees
    // with every column asked: its client total is 123 456,69.
    const struct
    {
        const char* Nom;
        QStringList Employes;
        bool Toutes;
        QStringList Attendus;
    } cas[] = {
        {"mois", {QStringLiteral("JD")}, false, {QStringLiteral("126800"), QStringLiteral("4115223"),
                                                 QStringLiteral("685871"), QStringLiteral("12345")}},
        {"consolidation",
         {QStringLiteral("AB"), QStringLiteral("CD"), QStringLiteral("EF")},
         true,
         {QStringLiteral("380400"), QStringLiteral("12345669"), QStringLiteral("2057613"), QStringLiteral("12345")}},
    };
    QStringList classeurs;
    for (const auto& c : cas) {
        InfosTc = StructInfosTc();
        InfosTc.MoisEnCours = 2;
        InfosTc.AnneeEnCours = QStringLiteral("2011");
        InfosTc.TabVornelle[2] = LignesMontantsEleves(c.Employes);
        const QString classeur = dossier.filePath(QString::fromLatin1(c.Nom) + QStringLiteral(".xls"));
        ASSERT_TRUE(ExporterAnalysesExcel(classeur, c.Toutes)) << reponses.TextesMessages().join(QLatin1Char('\n')).toStdString();
        classeurs << classeur;
    }

    const QString erreur = ConvertirEnPdfParLibreOffice(classeurs, dossier.path());
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QString pdf = dossier.filePath(QString::fromLatin1(c.Nom) + QStringLiteral(".pdf"));
        const QString texte = LireTextePdf(pdf);
        // Kept under the build folder, to be looked at.
        const QString apercu = CheminApercu(QStringLiteral("analyses-libreoffice-%1.pdf").arg(QString::fromLatin1(c.Nom)));
        QFile::remove(apercu);
        QFile::copy(pdf, apercu);
        ASSERT_FALSE(texte.isEmpty());
        EXPECT_FALSE(texte.contains(QStringLiteral("###"))) << texte.toStdString();
        const QString chiffres = Chiffres(texte);
        for (const QString& attendu : c.Attendus)
            EXPECT_TRUE(chiffres.contains(attendu)) << attendu.toStdString();
    }
}
} // namespace
