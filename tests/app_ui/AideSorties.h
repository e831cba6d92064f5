#pragma once

// Expense files with realistic months for the tests of the outputs and of the consolidation, and the
// fake mail program that records what it is given.

#include "../common/ProgrammeFactice.h"
#include "Courrier.h"
#include "Def.h"
#include "DonneesDefaut.h"
#include "Fiches.h"
#include "Fichier.h"
#include "Messages.h"
#include "ReglesVerrous.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <array>
#include <functional>

#include <gtest/gtest.h>

/// One month of a test file: its month (0..11), year, lock, and whether its first line has a date that
/// is none (the accounting export refuses such a month).
struct TMoisTest
{
    SmallInt Mois = 8;
    QString Annee = QStringLiteral("2010");
    bool Verrou = true;
    bool DateInvalide = false;
};

/// Infos reset, then filled with one employee of the company "Orvask SA" (whose manager receives the
/// mails) and the months given, each with four lines: a restaurant, a mileage allowance, a hotel paid
/// by company card and re-invoiced, a parking ticket; amounts differ with `graine`.
inline void RemplirSalarieTest(const QString& nom, const QString& initiales, const QList<TMoisTest>& mois,
                               int graine = 0)
{
    RazInfos();
    Infos.Entreprise.RaisonSociale = QStringLiteral("Orvask SA");
    Infos.Entreprise.Adresse1 = QStringLiteral("12 rue des Tanneurs");
    Infos.Entreprise.CodePostal = QStringLiteral("69002");
    Infos.Entreprise.Ville = QStringLiteral("Lyon");
    Infos.Entreprise.NomResponsable = QStringLiteral("Claire Vasseur");
    Infos.Entreprise.EmailResponsable = QStringLiteral("claire.vasseur@orvask.example");
    Infos.Comptes.TabListe = {
        {QStringLiteral("C01"), QStringLiteral("Fabre"), QStringLiteral("3 place Bellecour"), QStringLiteral("69002"),
         QStringLiteral("Lyon"), 12},
        {QStringLiteral("C02"), QStringLiteral("Garnier"), QStringLiteral("8 quai Perrache"), QStringLiteral("69002"),
         QStringLiteral("Lyon"), 40},
    };
    Infos.Salarie = {nom, initiales, QStringLiteral("Commercial")};
    Infos.Vehicules[0] = StructParamVehicule{true, 0, true, QStringLiteral("Clio"), 4, 12000, 0.418};
    for (const TMoisTest& m : mois) {
        StructVornelle& v = Infos.TabVornelle[AjouterMois(m.Mois, m.Annee)];
        v.VerrouSaisie = m.Verrou;
        v.AcompteRecu = Currency::DepuisUnites(50);
        v.TabFrais.clear();
        const QString date = QStringLiteral("%2/%1/") + m.Annee;
        const auto ligne = [&](int jour, const QString& compte, const QString& depense, const QString& noCompte,
                               qint64 centimes, double taux, qint64 tva) {
            StructSaisieFrais f;
            f.Index = SmallInt(v.TabFrais.size() + 1);
            f.Piece = Integer(v.TabFrais.size() + 1);
            f.Date = date.arg(m.Mois + 1, 2, 10, QLatin1Char('0')).arg(jour, 2, 10, QLatin1Char('0'));
            f.Compte = compte;
            f.Libelle = QStringLiteral("Visite ") + compte;
            f.Depense = depense;
            f.NoCompte = noCompte;
            f.TTC = Currency::DepuisDixMilliemes((centimes + 100 * graine) * 100);
            f.TauxTVA = taux;
            f.TVA = Currency::DepuisDixMilliemes(tva * 100);
            f.NoCompteTVA = QStringLiteral("445660");
            v.TabFrais.append(f);
            return &v.TabFrais.last();
        };
        ligne(3, QStringLiteral("Fabre (C01)"), QStringLiteral("Restaurant"), QStringLiteral("625600"), 4550, 5.5, 237);
        StructSaisieFrais* ik =
            ligne(7, QStringLiteral("Garnier (C02)"), QStringLiteral("IK"), QStringLiteral("625110"), 3344, 0, 0);
        ik->DepenseIK = true;
        ik->NbKm = 80;
        ik->Vehicule = Infos.Vehicules[0];
        StructSaisieFrais* hotel = ligne(14, QStringLiteral("Garnier (C02)"), QString::fromUtf16(u"Hôtel"),
                                         QStringLiteral("625100"), 11900, 0, 0);
        hotel->CBPro = true;
        hotel->Refacturation = true;
        ligne(21, QStringLiteral("Fabre (C01)"), QStringLiteral("Parking"), QStringLiteral("625100"), 1200, 19.6, 197);
        if (m.DateInvalide)
            v.TabFrais.first().Date = QStringLiteral("31/02/") + m.Annee;
        v.CompteurFrais = SmallInt(v.TabFrais.size());
    }
    Infos.NoteEnCours = Infos.TabVornelle.isEmpty() ? 0 : Integer(Infos.TabVornelle.size() - 1);
}

/// Writes Infos as the expense file `chemin` (protected by `motDePasse` when given) through the file
/// layer; true when written.
inline bool EcrireFichierTest(const QString& chemin, const QString& motDePasse = QString())
{
    Infos.MotDePasse = motDePasse;
    TFichierSaisie fichier;
    return fichier.EnregistrerFichierComplet(chemin, 0, true);
}

/// The mail program replaced by a fake that records its arguments, for one scope.
class TCourrierFactice
{
public:
    explicit TCourrierFactice(int codeSortie = 0)
        : FProgramme({codeSortie, {}, 0}), FPrecedent(DefinirProgrammeCourrier(FProgramme.Chemin()))
    {
    }
    ~TCourrierFactice() { DefinirProgrammeCourrier(FPrecedent); }
    TCourrierFactice(const TCourrierFactice&) = delete;
    TCourrierFactice& operator=(const TCourrierFactice&) = delete;

    bool Appele() const { return FProgramme.Appele(); }
    QStringList Arguments() const { return FProgramme.Arguments(); }
    /// The attached paths, in order.
    QStringList PiecesJointes() const
    {
        QStringList pieces;
        const QStringList arguments = Arguments();
        for (qsizetype i = 0; i + 1 < arguments.size(); ++i)
            if (arguments[i] == QLatin1String("--attach"))
                pieces << arguments[i + 1];
        return pieces;
    }
    /// The value of an option ("--subject"); empty when absent.
    QString Option(const QString& option) const
    {
        const QStringList arguments = Arguments();
        const qsizetype i = arguments.indexOf(option);
        return i >= 0 && i + 1 < arguments.size() ? arguments[i + 1] : QString();
    }

private:
    TProgrammeFactice FProgramme;
    QString FPrecedent;
};

/// The folders of mail attachments ("courrier-XXXXXX") that the run's private folder holds.
inline QStringList DossiersPiecesJointes()
{
    return QDir(RepertoireTemporaire).entryList({QStringLiteral("courrier-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

/// The items of an export menu with their captions, in order; the layout items given in the order
/// CEGID, COALA, SAGE, generic, each with its Tag.
inline void VerifierMenuExporter(const QMenu* menu, const QMenu* ecritures, const std::array<QAction*, 4>& dispositions)
{
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions << (action->menu() ? action->menu()->title() : action->text());
    EXPECT_EQ(captions, QStringList({QStringLiteral("Exporter les frais vers Excel"),
                                     QString::fromUtf16(u"Générer l'écriture comptable"),
                                     QString::fromUtf16(u"Générer le rapport PDF")}));
    EXPECT_EQ(ecritures->actions(), QList<QAction*>(dispositions.begin(), dispositions.end()));
    const QStringList noms{QStringLiteral("CEGID"), QStringLiteral("COALA"), QStringLiteral("SAGE"),
                           QString::fromUtf16(u"Générique")};
    const int tags[] = {1, 3, 2, 0};
    for (size_t i = 0; i < dispositions.size(); ++i) {
        EXPECT_EQ(dispositions[i]->text(), noms[qsizetype(i)]);
        EXPECT_EQ(LireTag(dispositions[i]), tags[i]);
    }
}

/// An output command run with its save dialog cancelled: it asked that one dialog, in `repertoire`,
/// proposing `nom` with `extension` and `filtre` under the default title, and said nothing.
inline void VerifierDialogueSortieAnnule(TReponsesDialogues& reponses, const std::function<void()>& commande,
                                         const QString& repertoire, const QString& nom, const QString& extension,
                                         const QString& filtre)
{
    reponses.Vider();
    reponses.AjouterAnnulationFichier();
    commande();
    ASSERT_EQ(reponses.DemandesFichiers().size(), 1);
    const TDemandeFichier& d = reponses.DemandesFichiers().first();
    EXPECT_EQ(d.Type, TTypeDialogueFichier::Enregistrer);
    EXPECT_EQ(d.Repertoire, repertoire);
    EXPECT_EQ(d.NomFichier, nom);
    EXPECT_EQ(d.ExtensionDefaut, extension);
    EXPECT_EQ(d.Filtre, filtre);
    EXPECT_EQ(d.Titre, QStringLiteral("Enregistrer dans un fichier"));
    EXPECT_TRUE(reponses.Messages().isEmpty());
}
