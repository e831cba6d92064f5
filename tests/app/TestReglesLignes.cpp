#include "BaremeKilometrique.h"
#include "CellulesModele.h"
#include "DonneesDefaut.h"
#include "Erreurs.h"
#include "Formatage.h"
#include "Messages.h"
#include "Nombres.h"
#include "ReglesLignes.h"
#include "ReglesListes.h"
#include "ReglesVerrous.h"
#include "Support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// Amounts in failure messages as their text.
void PrintTo(const Currency& montant, std::ostream* flux)
{
    *flux << ConvertirMontantEnTexte(montant).toStdString();
}

namespace
{
QString L(const char* texte)
{
    return QString::fromUtf8(texte);
}

Currency M(const char* texte)
{
    return ConvertirTexteEnMontant(QString::fromUtf8(texte), Currency());
}

const QChar Insecable(0x00A0);
const QString Verrouillee = L("Impossible la saisie est verrouillée !");
const QString TauxNul = L("Le taux de conversion doit être supérieur à 0. Vérifiez !");

const StructParamVehicule Clio{true, 0, true, QStringLiteral("Clio"), 4, 15000, 0.5};

StructParamVehicule VehiculeDefaut()
{
    StructParamVehicule v;
    ChargerVehiculeParDefaut(v);
    return v;
}

// September 2010 of a file with a company, a client with a distance and one without, the default
// expense list (Taxi 0 %, Restaurant 5,5 %, Parking 19,6 %) and the default options. The grid model has
// the entry grid's shape; the grid's line counter starts at 1.
class ReglesLignes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ChargerBaremeKm();
        RazInfos();
        Infos.Entreprise.RaisonSociale = QStringLiteral("Orvask Conseil");
        Infos.Entreprise.Adresse1 = QStringLiteral("12 rue des Lilas");
        Infos.Entreprise.CodePostal = QStringLiteral("35000");
        Infos.Entreprise.Ville = QStringLiteral("Rennes");
        Infos.Comptes.TabListe = {
            {QStringLiteral("ARM01"), L("Société Armor"), L("3 quai Duguay-Trouin"), QStringLiteral("35400"),
             QStringLiteral("Saint-Malo"), 71},
            {QString(), QStringLiteral("Garage Martin"), QString(), QStringLiteral("56100"), QStringLiteral("Lorient"),
             0},
        };
        AjouterMois(8, QStringLiteral("2010"));
        Infos.NoteEnCours = 0;
        Infos.Modifier = false;
        DefinirStructureFrais(&FModele, 0);
        FCompteur = 1;
        FTotaux = 0;
        FRegles.ActionDupliquer = 0;
        FRegles.LireNumeroLigneSuivant = [this] { return FCompteur++; };
        FRegles.AfficherTotaux = [this] { ++FTotaux; };
    }
    void TearDown() override { RazInfos(); }

    /// A new row at the end, as the grid adds one.
    int Ajouter()
    {
        const int r = FModele.DerniereLigne() + 1;
        FModele.InsererLignes(r, 1);
        FRegles.InitialiserLigneFrais(r, false);
        return r;
    }
    /// A duplicate of `source` inserted under it, as the duplicate commands do.
    int Dupliquer(int source, int action)
    {
        EXPECT_TRUE(FRegles.DebuterDuplication(action, source));
        FModele.InsererLignes(source + 1, 1);
        FRegles.InitialiserLigneFrais(source + 1, true);
        return source + 1;
    }
    /// A line shown in a new row at the end, as a month is loaded.
    int Afficher(const StructSaisieFrais& ligne)
    {
        const int r = FModele.DerniereLigne() + 1;
        FModele.InsererLignes(r, 1);
        FRegles.AfficherLigneFrais(r, ligne);
        return r;
    }
    /// A value typed in a cell, as the grid posts it: validated, written when it changed, then the
    /// change rules. False when refused.
    bool Taper(int col, int row, const QString& texte)
    {
        QString valeur = texte;
        bool valide = true;
        FRegles.ValiderCellule(col, row, valeur, valide);
        if (valide && valeur != FModele.Texte(col, row))
            Ecrire(col, row, valeur);
        return valide;
    }
    /// A text pasted into a cell, as the grid pastes it. False when refused.
    bool Coller(int col, int row, const QString& texte)
    {
        QString valeur = texte;
        bool accepte = true;
        FRegles.ValiderCollage(col, row, valeur, accepte);
        if (accepte)
            Ecrire(col, row, valeur);
        return accepte;
    }
    void Ecrire(int col, int row, const QString& valeur)
    {
        FModele.DefinirTexte(col, row, valeur);
        FModele.DefinirModifie(true);
        FRegles.CellulesModifiees(QRect(col, row, 1, 1));
    }
    QString Cellule(int col, int row) const { return FModele.Texte(col, row); }
    /// Every text of the grid, its header row's included.
    QStringList Textes() const
    {
        QStringList textes;
        for (int r = 0; r < FModele.NbLignes(); ++r)
            for (int c = 0; c < NbColonnesFrais; ++c)
                textes << FModele.Texte(c, r);
        return textes;
    }
    /// A month of the file after the others, with one line and its advance received.
    static void AjouterMoisFichier(SmallInt mois, const char* annee, const StructSaisieFrais& ligne,
                                   const char* acompte = "0")
    {
        StructVornelle m;
        m.MoisSaisie = mois;
        m.AnneeSaisie = QString::fromUtf8(annee);
        m.TabFrais = {ligne};
        m.AcompteRecu = M(acompte);
        Infos.TabVornelle << m;
    }
    /// The message of the error that `action` raises; empty when it raises none.
    static QString MessageErreur(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const EErreur& e) {
            return e.Message();
        }
        return QString();
    }
    StructSaisieFrais Ligne(int row) { return FRegles.RecupererLigneFrais(row); }
    StructInfosLigne Cache(int row) { return *LireInfosLigne(&FModele, row); }

    StructSaisieFrais Ordinaire(const char* depense, const char* ttc, const char* tva, double taux) const
    {
        StructSaisieFrais l;
        l.Index = 1;
        l.Date = QStringLiteral("06/09/2010");
        l.Compte = L("Société Armor (ARM01)");
        l.Libelle = QStringLiteral("Billet Paris");
        l.Depense = L(depense);
        l.NoCompte = QStringLiteral("625100");
        l.TTC = M(ttc);
        l.TVA = M(tva);
        l.TauxTVA = taux;
        l.Vehicule = Infos.Vehicules[2];
        return l;
    }
    StructSaisieFrais Kilometrique(Integer nbKm, const char* ttc) const
    {
        StructSaisieFrais l;
        l.Index = 2;
        l.Date = QStringLiteral("09/09/2010");
        l.Compte = L("Société Armor (ARM01)");
        l.Depense = QStringLiteral("IK");
        l.NoCompte = QStringLiteral("625100");
        l.DepenseIK = true;
        l.NbKm = nbKm;
        l.Vehicule = Clio;
        l.NumVehicule = 1;
        l.TTC = M(ttc);
        return l;
    }

    TReponsesDialogues FReponses;
    TModeleTableau FModele;
    TReglesLignes FRegles{&FModele};
    int FCompteur = 1;
    int FTotaux = 0;
};

// --- Money -----------------------------------------------------------------------------------------------

TEST(ArgentDesLignes, TVADepuisLeTTCEtTTCDepuisLaTVA)
{
    struct Cas
    {
        const char* Montant;
        double Taux;
        const char* TVA; ///< CalculerMontantTVA of the amount as a TTC
        const char* TTC; ///< CalculerMontantTTCDepuisTVA of the amount as a VAT
    } const cas[] = {
        // HT at four decimals decides: 83,6120 x 0,196 = 16,387952.
        {"100", 19.6, "16,39", "610,20"},
        // 2,9849 x 0,196 = 0,58504 -> 0,5850 -> 0,58 (without the four-decimal step: 0,59).
        {"3,57", 19.6, "0,58", "21,78"},
        // 2,0151 x 0,196 = 0,39496 -> 0,3950 -> 0,40 (without it: 0,39).
        {"2,41", 19.6, "0,40", "14,71"},
        // 0,4550 x 0,055 = 0,025025 -> 0,0250 -> 0,02.
        {"0,48", 5.5, "0,02", "9,21"},
        // 16,39 / 0,196 = 83,6224; x 1,196 = 100,0124 -> 100,01.
        {"16,39", 19.6, "2,69", "100,01"},
        {"0", 19.6, "0", "0"},
        {"100", 0, "0", "0"},
        {"-100", 19.6, "-16,39", "-610,20"},
        {"59,80", 2.1, "1,23", "2907,42"},
        // A rate that leaves no base gives no VAT.
        {"100", -100, "0", "0"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(CalculerMontantTVA(M(c.Montant), c.Taux), M(c.TVA)) << c.Montant << " à " << c.Taux;
        EXPECT_EQ(CalculerMontantTTCDepuisTVA(M(c.Montant), c.Taux), M(c.TTC)) << c.Montant << " à " << c.Taux;
    }
    // Beyond what an amount can hold: an error, never a wrapped amount.
    EXPECT_THROW(CalculerMontantTTCDepuisTVA(M("900000000"), 0.000001), EErreurOperationInvalide);
}

TEST(ArgentDesLignes, UnTrentePourSeptPourCentDonneHuitCentimes)
{
    // 1,30 at 7 %: HT = 1,30 / 1,07 = 1,21495... -> 1,2150; VAT = 1,2150 x 0,07 = 0,08505 exactly, a tie
    // at four decimals that goes to the even 0,0850, then 0,08 (a tie at the cent again, to the even 8).
    // In binary floating point 0,07 is 0,0700000000000000067 and 1,215 is 1,2150000000000000799: the
    // product lands above the tie, 0,0851, and the VAT is 0,09. The code takes the rate as the decimal
    // that is written (7) and the amounts exactly, so the rounding rule alone decides: 0,08.
    EXPECT_EQ(CalculerMontantTVA(M("1,30"), 7), M("0,08"));
    const double htBinaire = std::nearbyint(1.30 / (1 + 7.0 / 100) * 10000) / 10000;
    const double tvaBinaire = std::nearbyint(htBinaire * (7.0 / 100) * 10000) / 10000;
    EXPECT_EQ(tvaBinaire, 0.0851);
    EXPECT_EQ(ArrondirMontant(Currency::DepuisReel(tvaBinaire)), M("0,09"));
}

TEST(ArgentDesLignes, MontantsKilometriquesEtConversion)
{
    struct CasKm
    {
        Integer NbKm;
        double Taux;
        const char* Montant;
    } const km[] = {
        {150, 0.405, "60,75"}, {123, 0.405, "49,82"},  {125, 0.405, "50,62"},   // 50,625: the even cent
        {127, 0.405, "51,44"}, {500, 0, "0"},          {1250, 0.405, "506,25"}, //
        {0, 0.405, "0"},       {-40, 0.405, "-16,20"}, {7200, 0.51, "3672"},
    };
    for (const CasKm& c : km)
        EXPECT_EQ(CalculerMontantKm(c.NbKm, c.Taux), M(c.Montant)) << c.NbKm << " km à " << c.Taux;

    struct CasDevise
    {
        const char* Montant;
        double Taux;
        const char* Euros;
    } const devises[] = {
        {"100", 1.5, "66,67"}, {"100", 6.55957, "15,24"}, {"1000", 1.3, "769,23"},
        {"0,01", 3, "0"},      {"-45", 1.5, "-30"},       {"0,015", 1, "0,02"},
    };
    for (const CasDevise& c : devises)
        EXPECT_EQ(ConvertirMontantEuros(M(c.Montant), c.Taux), M(c.Euros)) << c.Montant << " à " << c.Taux;
    EXPECT_THROW(ConvertirMontantEuros(M("100"), 0), EErreurOperationInvalide);
}

TEST(ArgentDesLignes, TauxDeConversion)
{
    TReponsesDialogues reponses;
    struct Cas
    {
        double Taux;
        bool Valide;
    } const cas[] = {{1.5, true},      {0.0001, true}, {0, false},       {-1.5, false},
                     {0.00004, false}, {NAN, false},   {INFINITY, false}};
    for (const Cas& c : cas) {
        reponses.Vider();
        EXPECT_EQ(VerifierTauxConversion(c.Taux, true), c.Valide) << c.Taux;
        EXPECT_EQ(reponses.TextesMessages(), c.Valide ? QStringList() : QStringList{TauxNul}) << c.Taux;
        EXPECT_EQ(VerifierTauxConversion(c.Taux, false), c.Valide) << c.Taux;
    }
    EXPECT_TRUE(TauxNul.endsWith(L(" Vérifiez !")));
}

// --- A line and its row ----------------------------------------------------------------------------------

TEST_F(ReglesLignes, UneLigneAfficheeSeRelitALIdentique)
{
    StructSaisieFrais complete = Ordinaire("Parking", "12", "1,97", 19.6);
    complete.Index = 32767;
    complete.NoCompteTVA = QStringLiteral("445661");
    complete.CBPro = true;
    complete.Refacturation = true;
    complete.Piece = 1234;
    complete.Analytique = QStringLiteral("CH12");
    complete.Commentaire = L("Gare, côté nord");
    complete.DepartType = 1;
    complete.DepartAdresse = QStringLiteral("1 place de la Gare, 35000 Rennes");
    complete.DestinationType = -1;
    complete.DestinationAdresse = QStringLiteral("Saint-Malo");
    complete.AllerRetour = true;
    complete.NumVehicule = 2;
    StructSaisieFrais remboursement = Ordinaire("Restaurant", "-48,60", "-2,53", 5.5);
    remboursement.Index = -3;
    remboursement.Date.clear();
    remboursement.Compte.clear();
    StructSaisieFrais inconnue = Ordinaire("Blanchisserie", "9", "0", 0);
    inconnue.NoCompte.clear();
    StructSaisieFrais ik = Kilometrique(1234, "617");
    ik.AllerRetour = true;
    StructSaisieFrais ikSansModele = Kilometrique(0, "0");
    ikSansModele.Vehicule.Modele.clear();

    for (const StructSaisieFrais& ligne :
         {complete, remboursement, inconnue, ik, ikSansModele, Ordinaire("Taxi", "0", "0", 0)}) {
        const int r = Afficher(ligne);
        EXPECT_EQ(Ligne(r), ligne) << ligne.Depense.toStdString();
    }
    // What the cells show.
    EXPECT_EQ(Cellule(ColDepense, 1), QStringLiteral("Parking"));
    EXPECT_EQ(Cellule(ColPiece, 1), QStringLiteral("1") + Insecable + QStringLiteral("234"));
    EXPECT_EQ(Cellule(ColCBPro, 1), QStringLiteral("Y"));
    EXPECT_EQ(Cellule(ColTTC, 2), QStringLiteral("-48,60"));
    EXPECT_EQ(Cellule(ColPiece, 2), QString());
    EXPECT_EQ(Cellule(ColDepense, 4), QStringLiteral("IK (Clio)"));
    EXPECT_EQ(Cellule(ColNbKm, 4), QStringLiteral("1") + Insecable + QStringLiteral("234"));
    EXPECT_EQ(Cellule(ColTVA, 4), QString());
    EXPECT_EQ(Cellule(ColNbKm, 1), QString());
    EXPECT_EQ(Cellule(ColDepense, 5), QStringLiteral("IK ()"));
    // Showing lines is loading them: nothing is marked.
    EXPECT_FALSE(FModele.Modifie());
    EXPECT_FALSE(Infos.Modifier);
}

TEST_F(ReglesLignes, UneLigneSansDonneesCacheesSeLitAvecLesValeursParDefaut)
{
    FModele.InsererLignes(1, 1);
    FModele.DefinirTexte(ColDepense, 1, QStringLiteral("Taxi"));
    FModele.DefinirTexte(ColTTC, 1, QStringLiteral("12,00"));
    const StructSaisieFrais l = Ligne(1);
    EXPECT_TRUE(l.Depense.isEmpty()); // never the cell's text
    EXPECT_EQ(l.TTC, M("12"));
    EXPECT_EQ(l.Vehicule.Modele, QStringLiteral("Voiture 3CV"));
    EXPECT_EQ(l.DepartAdresse, QStringLiteral("12 rue des Lilas , 35000 Rennes"));
    EXPECT_EQ(l.DestinationType, 1);
    // Without a hidden record the amount and the VAT are not computed; the amount from a VAT is 0.
    EXPECT_EQ(FRegles.CalculerTVA(1), Currency());
    EXPECT_EQ(FRegles.CalculerMontantIK(1), Currency());
    EXPECT_EQ(Cellule(ColTVA, 1), QString());
    FModele.DefinirTexte(ColTVA, 1, QStringLiteral("2,00"));
    EXPECT_EQ(FRegles.CalculerTTCDepuisTVA(1), Currency());
    EXPECT_EQ(Cellule(ColTTC, 1), QStringLiteral("0,00"));
}

TEST_F(ReglesLignes, LigneParDefaut)
{
    struct Cas
    {
        bool AffCBPro;
        bool ParDefaut;
        const char* CBPro;
    } const cas[] = {{false, false, "N"}, {false, true, "N"}, {true, false, "N"}, {true, true, "Y"}};
    for (const Cas& c : cas) {
        SetUp();
        Infos.Application.AffCBPro = c.AffCBPro;
        Infos.Application.PaiementCBProParDefaut = c.ParDefaut;
        const int premiere = Ajouter();
        EXPECT_EQ(Cellule(ColCBPro, premiere), L(c.CBPro));
        EXPECT_EQ(Ligne(premiere).CBPro, c.CBPro[0] == 'Y');
    }
    SetUp();
    const int r1 = Ajouter();
    ASSERT_EQ(r1, 1);
    // The first data row takes the first day of the shown month.
    EXPECT_EQ(Cellule(ColDate, r1), QStringLiteral("01/09/2010"));
    FModele.DefinirTexte(ColDate, r1, QStringLiteral("14/09/2010"));
    const int r2 = Ajouter();
    EXPECT_EQ(Cellule(ColDate, r2), QStringLiteral("14/09/2010"));
    const StructSaisieFrais l = Ligne(r2);
    EXPECT_EQ(l.Index, 2);
    EXPECT_EQ(FCompteur, 3);
    EXPECT_EQ(l.Vehicule.Modele, QStringLiteral("Voiture 3CV"));
    EXPECT_EQ(l.Vehicule.TauxKm, 0.405);
    EXPECT_EQ(l.DepartAdresse, QStringLiteral("12 rue des Lilas , 35000 Rennes"));
    EXPECT_EQ(l.DestinationType, 1);
    // Empty client, label and expense, no distance, 0,00 and 0,00, "N", no voucher.
    const QStringList attendus = {
        QString(),           QString(),           QString(), QString(), QStringLiteral("0,00"), QStringLiteral("0,00"),
        QStringLiteral("N"), QStringLiteral("N"), QString()};
    for (int c = ColCompte; c <= ColPiece; ++c)
        EXPECT_EQ(Cellule(c, r2), attendus[c - ColCompte]) << c;
    EXPECT_TRUE(FModele.Modifie());
    EXPECT_TRUE(Infos.Modifier);

    // A personal vehicle is the default one.
    Infos.Vehicules[1] = Clio;
    EXPECT_EQ(Ligne(Ajouter()).Vehicule, Clio);
}

TEST_F(ReglesLignes, UneDateDeLigneAUneSeuleForme)
{
    // Another date order and separator in the regional settings changes none of a line's dates.
    TParametresRegionaux autres = TParametresRegionaux::Point();
    autres.SeparateurDate = QLatin1Char('-');
    autres.FormatDateCourte = QStringLiteral("yyyy-mm-dd");
    TRegionauxFixes regionaux(autres);

    // The first line of a new month has no date; editing it proposes the first day of the month.
    Afficher(Infos.TabVornelle[0].TabFrais[0]);
    EXPECT_EQ(Cellule(ColDate, 1), QString());
    QString proposee;
    FRegles.ProposerTexteEdition(ColDate, 1, proposee);
    EXPECT_EQ(proposee, QStringLiteral("01/09/2010"));
    const int r2 = Ajouter();
    EXPECT_EQ(Cellule(ColDate, r2), QString()); // the date above, empty
    FModele.DefinirTexte(ColDate, 1, QStringLiteral("07/09/2010"));
    proposee.clear();
    FRegles.ProposerTexteEdition(ColDate, r2, proposee);
    EXPECT_EQ(proposee, QStringLiteral("07/09/2010"));
    QString nonVide = QStringLiteral("02/09/2010");
    FRegles.ProposerTexteEdition(ColDate, r2, nonVide);
    EXPECT_EQ(nonVide, QStringLiteral("02/09/2010"));
    QString autreColonne;
    FRegles.ProposerTexteEdition(ColLibelle, r2, autreColonne);
    EXPECT_EQ(autreColonne, QString());

    // Typed and pasted dates are "dd/mm/yyyy", whatever the regional form.
    EXPECT_TRUE(Taper(ColDate, r2, QStringLiteral("5/9/2010")));
    EXPECT_EQ(Cellule(ColDate, r2), QStringLiteral("05/09/2010"));
    EXPECT_FALSE(Taper(ColDate, r2, QStringLiteral("2010-09-05")));
    EXPECT_FALSE(Coller(ColDate, r2, QStringLiteral("2010-09-05")));
    EXPECT_EQ(Cellule(ColDate, r2), QStringLiteral("05/09/2010"));
}

// --- Duplication -----------------------------------------------------------------------------------------

TEST_F(ReglesLignes, DuplicationEntiereEtPartielle)
{
    StructSaisieFrais source = Ordinaire("Restaurant", "48,60", "2,53", 5.5);
    source.Piece = 5;
    source.Refacturation = true;
    source.CBPro = true;
    source.Analytique = QStringLiteral("CH12");
    source.Commentaire = QStringLiteral("Trois convives");
    source.DestinationAdresse = QStringLiteral("Saint-Malo");
    source.Vehicule = Clio;
    source.Index = 7;
    FCompteur = 8;
    Afficher(source);

    const int entiere = Dupliquer(1, 0);
    StructSaisieFrais attendue = source;
    attendue.Index = 8;
    attendue.Vehicule = Ligne(entiere).Vehicule;
    EXPECT_EQ(attendue.Vehicule.Modele, QStringLiteral("Voiture 3CV"));
    attendue.DepartAdresse = QStringLiteral("12 rue des Lilas , 35000 Rennes");
    attendue.DestinationType = 1;
    attendue.DestinationAdresse.clear();
    attendue.CBPro = false;
    EXPECT_EQ(Ligne(entiere), attendue);
    EXPECT_EQ(Cellule(ColPiece, entiere), QStringLiteral("5"));

    const int partielle = Dupliquer(entiere, 1);
    const StructSaisieFrais p = Ligne(partielle);
    EXPECT_EQ(p.Index, 9);
    EXPECT_EQ(p.Date, source.Date);
    EXPECT_EQ(p.Compte, source.Compte);
    EXPECT_EQ(p.Libelle, source.Libelle);
    EXPECT_TRUE(p.Refacturation);
    EXPECT_EQ(p.Analytique, QStringLiteral("CH12"));
    EXPECT_TRUE(p.Depense.isEmpty());
    EXPECT_EQ(p.TTC, Currency());
    EXPECT_EQ(p.Piece, 0);
    EXPECT_TRUE(p.Commentaire.isEmpty());
    // Its voucher number comes with its expense.
    ASSERT_TRUE(Taper(ColDepense, partielle, QStringLiteral("Taxi")));
    EXPECT_EQ(Cellule(ColPiece, partielle), QStringLiteral("1"));
}

TEST_F(ReglesLignes, DuplicationDUneLigneKilometrique)
{
    // Company card by default: the mileage duplicate never takes it, and its amount follows the default
    // vehicle it gets (150 km at 0,405 instead of the source's 0,5).
    Infos.Application.AffCBPro = true;
    Infos.Application.PaiementCBProParDefaut = true;
    Afficher(Kilometrique(150, "75"));
    const int r = Dupliquer(1, 0);
    EXPECT_EQ(Cellule(ColDepense, r), QStringLiteral("IK (Voiture 3CV)"));
    EXPECT_EQ(Cellule(ColCBPro, r), QStringLiteral("N"));
    EXPECT_EQ(Cellule(ColTTC, r), QStringLiteral("60,75"));
    EXPECT_EQ(Cellule(ColPiece, r), QString());
    EXPECT_EQ(Ligne(r).NbKm, 150);

    // On a locked month the commands warn and change nothing.
    Infos.TabVornelle[0].VerrouSaisie = true;
    EXPECT_FALSE(FRegles.DebuterDuplication(1, 1));
    EXPECT_EQ(FRegles.ActionDupliquer, 0);
    EXPECT_EQ(FReponses.TextesMessages(), QStringList{Verrouillee});
}

// --- Voucher numbers -------------------------------------------------------------------------------------

TEST_F(ReglesLignes, NumerosDePiece)
{
    struct Cas
    {
        QList<int> Existants; ///< 0: an empty cell
        bool Numerotation;
        int Suivant;
    } const cas[] = {
        {{1, 2, 4}, true, 3}, {{}, true, 1},         {{0, 0}, true, 1},       {{2, 3}, true, 1},
        {{1, 2, 3}, true, 4}, {{1, 2, 4}, false, 0}, {{5, 1, 1, 2}, true, 3},
    };
    for (const Cas& c : cas) {
        SetUp();
        Infos.Application.NumerotationAutomatiquePiece = c.Numerotation;
        for (int n : c.Existants) {
            StructSaisieFrais l = Ordinaire("Taxi", "10", "0", 0);
            l.Piece = n;
            Afficher(l);
        }
        EXPECT_EQ(FRegles.LireNumeroPieceSuivant(), c.Suivant) << c.Existants.size();
        // A new line gets the number with its expense, not before.
        const int r = Ajouter();
        EXPECT_EQ(Cellule(ColPiece, r), QString());
        ASSERT_TRUE(Taper(ColDepense, r, QStringLiteral("Parking")));
        EXPECT_EQ(Ligne(r).Piece, c.Suivant);
        // A mileage line never keeps one.
        ASSERT_TRUE(Taper(ColDepense, r, QStringLiteral("IK")));
        EXPECT_EQ(Cellule(ColPiece, r), QString());
    }
    EXPECT_TRUE(FRegles.VerifierPieceExistante(2));
    EXPECT_FALSE(FRegles.VerifierPieceExistante(3));
}

// --- Switching kinds and the change rules ----------------------------------------------------------------

TEST_F(ReglesLignes, PassagesEntreLigneKilometriqueEtOrdinaire)
{
    struct Cas
    {
        const char* Nom;
        bool NbKmClient;
        const char* Compte;
        const char* NbKm;
        const char* TTC;
    } const cas[] = {
        {"distance du client", true, "Société Armor (ARM01)", "71", "28,76"},
        {"client sans distance", true, "Garage Martin", "0", "0,00"},
        {"option coupée", false, "Société Armor (ARM01)", "0", "0,00"},
    };
    for (const Cas& c : cas) {
        SetUp();
        Infos.Application.AffNbKmPourDepenseIK = c.NbKmClient;
        const int r = Ajouter();
        Taper(ColCompte, r, L(c.Compte));
        ASSERT_TRUE(Taper(ColDepense, r, QStringLiteral("Parking")));
        ASSERT_TRUE(Taper(ColTTC, r, QStringLiteral("100")));
        FModele.DefinirTexte(ColCBPro, r, QStringLiteral("Y"));
        EXPECT_EQ(Cellule(ColTVA, r), QStringLiteral("16,39")) << c.Nom;
        EXPECT_EQ(Cellule(ColPiece, r), QStringLiteral("1")) << c.Nom;

        ASSERT_TRUE(Taper(ColDepense, r, QStringLiteral("ik")));
        EXPECT_EQ(Cellule(ColDepense, r), QStringLiteral("IK (Voiture 3CV)")) << c.Nom;
        EXPECT_EQ(Cellule(ColNbKm, r), L(c.NbKm)) << c.Nom;
        EXPECT_EQ(Cellule(ColTTC, r), L(c.TTC)) << c.Nom;
        EXPECT_EQ(Cellule(ColTVA, r), QString()) << c.Nom;
        EXPECT_EQ(Cellule(ColPiece, r), QString()) << c.Nom;
        EXPECT_EQ(Cellule(ColCBPro, r), QStringLiteral("N")) << c.Nom;
        const StructInfosLigne ik = Cache(r);
        EXPECT_TRUE(ik.DepenseIK) << c.Nom;
        EXPECT_EQ(ik.Depense, QStringLiteral("IK")) << c.Nom;
        EXPECT_EQ(ik.NoCompte, QStringLiteral("625100")) << c.Nom;
        EXPECT_EQ(ik.TauxTVA, 0) << c.Nom;
        EXPECT_EQ(ik.DestinationAdresse, LireAdresseCompte(L(c.Compte))) << c.Nom;

        // Back to an ordinary expense: no distance, the VAT at the new rate, a voucher number again.
        ASSERT_TRUE(Taper(ColDepense, r, QStringLiteral("Restaurant")));
        EXPECT_EQ(Cellule(ColNbKm, r), QString()) << c.Nom;
        EXPECT_EQ(Cellule(ColTVA, r), FormaterMontant(CalculerMontantTVA(Ligne(r).TTC, 5.5))) << c.Nom;
        EXPECT_EQ(Cellule(ColPiece, r), QStringLiteral("1")) << c.Nom;
        EXPECT_FALSE(Cache(r).DepenseIK) << c.Nom;
        EXPECT_EQ(Cache(r).Vehicule.Modele, QStringLiteral("Voiture 3CV")) << c.Nom;
    }
}

TEST_F(ReglesLignes, LaMemeDepenseKilometriqueChoisieDeNouveauPrendLaDistanceDuClient)
{
    // The cell does not change, so no change rule runs: the client's distance is priced all the same.
    StructSaisieFrais l = Kilometrique(10, "5");
    l.Vehicule = VehiculeDefaut();
    const int r = Afficher(l);
    FTotaux = 0;
    ASSERT_TRUE(Taper(ColDepense, r, QStringLiteral("IK")));
    EXPECT_EQ(Cellule(ColDepense, r), QStringLiteral("IK (Voiture 3CV)"));
    EXPECT_EQ(Cellule(ColNbKm, r), QStringLiteral("71"));
    EXPECT_EQ(Cellule(ColTTC, r), QStringLiteral("28,76"));
    EXPECT_TRUE(FModele.Modifie());
    EXPECT_EQ(FTotaux, 1);
}

TEST_F(ReglesLignes, MontantsDUneLigneKilometrique)
{
    Afficher(Kilometrique(0, "0"));
    struct Cas
    {
        const char* NbKm;
        const char* TTC;
    } const cas[] = {{"150", "75,00"}, {"125", "62,50"}, {"1 001", "500,50"}, {"0", "0,00"}};
    for (const Cas& c : cas) {
        ASSERT_TRUE(Taper(ColNbKm, 1, L(c.NbKm))) << c.NbKm;
        EXPECT_EQ(Cellule(ColTTC, 1), L(c.TTC)) << c.NbKm;
    }
    LireInfosLigne(&FModele, 1)->Vehicule.TauxKm = 0.405;
    ASSERT_TRUE(Taper(ColNbKm, 1, QStringLiteral("125")));
    EXPECT_EQ(Cellule(ColTTC, 1), QStringLiteral("50,62"));
    LireInfosLigne(&FModele, 1)->Vehicule.TauxKm = 0;
    ASSERT_TRUE(Taper(ColNbKm, 1, QStringLiteral("123")));
    EXPECT_EQ(Cellule(ColTTC, 1), QStringLiteral("0,00"));
    // A distance that is no whole number is refused and nothing is recomputed.
    for (const char* refuse : {"12,5", "abc", "", "1e3"})
        EXPECT_FALSE(Taper(ColNbKm, 1, L(refuse))) << refuse;
    EXPECT_EQ(Cellule(ColNbKm, 1), QStringLiteral("123"));
}

TEST_F(ReglesLignes, TVAEtTTCSeSuivent)
{
    const int r = Ajouter();
    ASSERT_TRUE(Taper(ColDepense, r, QStringLiteral("Parking")));
    // A VAT typed on a line whose amount is 0 gives the amount.
    ASSERT_TRUE(Taper(ColTVA, r, QStringLiteral("16,39")));
    EXPECT_EQ(Cellule(ColTTC, r), QStringLiteral("100,01"));
    // A VAT typed on a line with an amount changes nothing else.
    ASSERT_TRUE(Taper(ColTVA, r, QStringLiteral("15")));
    EXPECT_EQ(Cellule(ColTTC, r), QStringLiteral("100,01"));
    EXPECT_EQ(Cellule(ColTVA, r), QStringLiteral("15,00"));
    // A new amount overwrites the VAT typed before.
    ASSERT_TRUE(Taper(ColTTC, r, QStringLiteral("100")));
    EXPECT_EQ(Cellule(ColTVA, r), QStringLiteral("16,39"));
    EXPECT_EQ(Ligne(r).TVA, M("16,39"));
    for (const char* refuse : {"abc", "", "12,3,4"})
        EXPECT_FALSE(Taper(ColTTC, r, L(refuse))) << refuse;
    ASSERT_TRUE(Taper(ColTTC, r, QStringLiteral("1 234,5")));
    EXPECT_EQ(Cellule(ColTTC, r), QStringLiteral("1") + Insecable + QStringLiteral("234,50"));

    // Voucher numbers typed like pasted ones: whole numbers from 1, 0 for none.
    struct Cas
    {
        const char* Tape;
        bool Valide;
        const char* Cellule;
    } const pieces[] = {{"007", true, "7"},     {"0", true, ""},   {"1 200", true, "1\u00A0200"},
                        {"-2", false, "1 200"}, {"2b", false, ""}, {" ", true, ""}};
    for (const Cas& c : pieces) {
        const QString avant = Cellule(ColPiece, r);
        EXPECT_EQ(Taper(ColPiece, r, L(c.Tape)), c.Valide) << c.Tape;
        EXPECT_EQ(Cellule(ColPiece, r), c.Valide ? L(c.Cellule) : avant) << c.Tape;
    }
}

TEST_F(ReglesLignes, ChangementsColonneParColonneAvecLesTotaux)
{
    for (const char* depense : {"Parking", "Restaurant", "Taxi"}) {
        const int r = Ajouter();
        Taper(ColDepense, r, L(depense));
        FModele.DefinirTexte(ColTTC, r, QStringLiteral("100,00"));
        FModele.DefinirTexte(ColTVA, r, QStringLiteral("3,00"));
    }
    FModele.DefinirTexte(ColTTC, 3, QStringLiteral("0,00"));
    FTotaux = 0;
    // Amount then VAT: the VAT of each row from its amount, then the amount from the VAT only where it is 0.
    FRegles.CellulesModifiees(QRect(QPoint(ColTTC, 1), QPoint(ColTVA, 3)));
    EXPECT_EQ(FTotaux, 2);
    EXPECT_EQ(Cellule(ColTVA, 1), QStringLiteral("16,39"));
    EXPECT_EQ(Cellule(ColTVA, 2), QStringLiteral("5,21"));
    EXPECT_EQ(Cellule(ColTVA, 3), QStringLiteral("0,00"));
    EXPECT_EQ(Cellule(ColTTC, 3), QStringLiteral("0,00"));
    // Rectangles beyond the rows and columns are taken within them.
    FTotaux = 0;
    FRegles.CellulesModifiees(QRect(QPoint(ColCommentaire, 0), QPoint(20, 40)));
    EXPECT_EQ(FTotaux, 1);
    // Check boxes of CB Pro and Refact. mark the grid and refresh the totals; others do nothing.
    FModele.DefinirModifie(false);
    FTotaux = 0;
    FRegles.CaseCochee(ColDate, 1, true);
    EXPECT_FALSE(FModele.Modifie());
    FRegles.CaseCochee(ColRefacturation, 1, true);
    EXPECT_TRUE(FModele.Modifie());
    EXPECT_EQ(FTotaux, 1);
}

// --- Expense labels --------------------------------------------------------------------------------------

TEST_F(ReglesLignes, LibellesDeDepenseTapes)
{
    struct Cas
    {
        const char* Nom;
        bool AjoutNouvelle;
        const char* Tape;
        QList<bool> Reponses; ///< the offer's answers
        const char* Cellule;
        const char* Depense; ///< the line's label
        const char* NoCompte;
        const char* Piece;
        const char* Confirme = nullptr; ///< the label as the dialog confirms it, when changed there
    } const cas[] = {
        {"connue", true, "taxi", {}, "Taxi", "Taxi", "625100", "1"},
        {"catégorie", true, "transport", {}, "Transport", "Transport", "625100", "1"},
        {"suffixe copié", true, "IK (Clio)", {}, "IK (Voiture 3CV)", "IK", "625100", ""},
        {"inconnue gardée", false, "Blanchisserie", {}, "Blanchisserie", "Blanchisserie", "", "1"},
        {"offre refusée", true, "Blanchisserie", {false}, "", "", "", ""},
        {"offre acceptée", true, "Blanchisserie", {true}, "Blanchisserie", "Blanchisserie", "628000", "1"},
        {"offre corrigée",
         true,
         "Blanchiserie",
         {true},
         "Blanchisserie",
         "Blanchisserie",
         "628000",
         "1",
         "Blanchisserie"},
    };
    for (const Cas& c : cas) {
        SetUp();
        Infos.Application.AjoutNouvelleDepense = c.AjoutNouvelle;
        Infos.Application.AffNbKmPourDepenseIK = false;
        QStringList offres;
        QList<bool> reponses = c.Reponses;
        FRegles.ProposerNouvelleDepense = [&](QString& libelle) {
            offres << libelle;
            const bool accepte = !reponses.isEmpty() && reponses.takeFirst();
            if (accepte && c.Confirme)
                libelle = L(c.Confirme);
            if (accepte)
                Infos.Depenses.TabListe.append({1, libelle, QStringLiteral("628000"), 19.6, QString()});
            return accepte;
        };
        const int r = Ajouter();
        ASSERT_TRUE(Taper(ColDepense, r, L(c.Tape))) << c.Nom;
        EXPECT_EQ(Cellule(ColDepense, r), L(c.Cellule)) << c.Nom;
        const StructSaisieFrais l = Ligne(r);
        EXPECT_EQ(l.Depense, L(c.Depense)) << c.Nom;
        EXPECT_EQ(l.NoCompte, L(c.NoCompte)) << c.Nom;
        EXPECT_EQ(Cellule(ColPiece, r), L(c.Piece)) << c.Nom;
        EXPECT_EQ(offres.size(), c.Reponses.size()) << c.Nom;
    }
}

TEST_F(ReglesLignes, LOffreDeNouvelleDepenseNeTournePasDeuxFois)
{
    const int r = Ajouter();
    int offres = 0;
    bool valideInterieur = true;
    FRegles.ProposerNouvelleDepense = [&](const QString&) {
        ++offres;
        // The dialog's event loop: the grid posts the editor once more.
        QString encore = QStringLiteral("Blanchisserie");
        FRegles.ValiderCellule(ColDepense, r, encore, valideInterieur);
        return false;
    };
    EXPECT_TRUE(Taper(ColDepense, r, QStringLiteral("Blanchisserie")));
    EXPECT_EQ(offres, 1);
    EXPECT_FALSE(valideInterieur);
    EXPECT_EQ(Cellule(ColDepense, r), QString());
    // After it, an offer runs again.
    EXPECT_TRUE(Taper(ColDepense, r, QStringLiteral("Pressing")));
    EXPECT_EQ(offres, 2);
}

TEST_F(ReglesLignes, CollagesEtRecopiesDansLaColonneDesDepenses)
{
    Infos.Application.AjoutNouvelleDepense = false;
    Infos.Application.AffNbKmPourDepenseIK = false;
    struct Cas
    {
        const char* Colle;
        const char* Cellule;
        const char* Depense;
        bool IK;
        const char* NoCompte;
    } const cas[] = {
        {"IK (Clio)", "IK (Voiture 3CV)", "IK", true, "625100"},
        {"taxi", "Taxi", "Taxi", false, "625100"},
        {"Blanchisserie", "Blanchisserie", "Blanchisserie", false, ""},
        {"Restaurant", "Restaurant", "Restaurant", false, "625600"},
    };
    for (const Cas& c : cas) {
        const int r = Ajouter();
        // The row had another expense first: the pasted one replaces it in the line.
        ASSERT_TRUE(Taper(ColDepense, r, QStringLiteral("Parking")));
        ASSERT_TRUE(Coller(ColDepense, r, L(c.Colle))) << c.Colle;
        EXPECT_EQ(Cellule(ColDepense, r), L(c.Cellule)) << c.Colle;
        const StructSaisieFrais l = Ligne(r);
        EXPECT_EQ(l.Depense, L(c.Depense)) << c.Colle;
        EXPECT_EQ(l.DepenseIK, c.IK) << c.Colle;
        EXPECT_EQ(l.NoCompte, L(c.NoCompte)) << c.Colle;
        // Shown again, the line shows what the cell showed.
        FRegles.AfficherLigneFrais(r, l);
        EXPECT_EQ(Cellule(ColDepense, r), L(c.Cellule)) << c.Colle;
    }
}

// --- Pasted texts ----------------------------------------------------------------------------------------

TEST_F(ReglesLignes, LesTextesCollesSuiventLesReglesDeSaisie)
{
    const int ordinaire = Ajouter();
    ASSERT_TRUE(Taper(ColDepense, ordinaire, QStringLiteral("Parking")));
    const int ik = Afficher(Kilometrique(10, "5"));
    struct Cas
    {
        int Ligne;
        int Colonne;
        const char* Colle;
        bool Accepte;
        const char* Cellule; ///< what the cell holds afterwards
    } const cas[] = {
        {ordinaire, ColTTC, "abc", false, "0,00"},
        {ordinaire, ColTTC, "12,5", true, "12,50"},
        {ordinaire, ColTTC, "1 234", true, "1\u00A0234,00"},
        {ordinaire, ColTVA, "x", false, ""},
        {ordinaire, ColDate, "31/02/2010", false, "01/09/2010"},
        {ordinaire, ColDate, "3/9/2010", true, "03/09/2010"},
        {ordinaire, ColDate, "", true, ""},
        {ordinaire, ColCBPro, "oui", false, "N"},
        {ordinaire, ColCBPro, "Y", true, "Y"},
        {ordinaire, ColPiece, "-3", false, "1"},
        {ordinaire, ColPiece, "0", true, ""},
        {ordinaire, ColPiece, "12", true, "12"},
        {ordinaire, ColNbKm, "12", false, ""}, // not a mileage row
        {ordinaire, ColCommentaire, "Libre, tout texte", true, "Libre, tout texte"},
        {ik, ColNbKm, "1 200", true, "1\u00A0200"},
        {ik, ColNbKm, "douze", false, "1\u00A0200"},
        {ik, ColTTC, "99", false, "600,00"}, // computed on a mileage row
    };
    for (const Cas& c : cas) {
        const QString avant = Cellule(c.Colonne, c.Ligne);
        EXPECT_EQ(Coller(c.Colonne, c.Ligne, L(c.Colle)), c.Accepte) << c.Colonne << " " << c.Colle;
        if (!c.Accepte)
            EXPECT_EQ(Cellule(c.Colonne, c.Ligne), avant) << c.Colonne << " " << c.Colle;
        else
            EXPECT_EQ(Cellule(c.Colonne, c.Ligne), L(c.Cellule)) << c.Colonne << " " << c.Colle;
    }
    EXPECT_EQ(Cellule(ColTVA, ordinaire), FormaterMontant(CalculerMontantTVA(M("1234"), 19.6)));
    EXPECT_EQ(Cellule(ColTTC, ik), QStringLiteral("600,00"));

    // In another currency a pasted amount is a grid amount, in euros: it is not converted.
    Infos.MonnaieEuro = false;
    Infos.TauxConversionMonnaie = 1.5;
    ASSERT_TRUE(Coller(ColTTC, ordinaire, QStringLiteral("30")));
    EXPECT_EQ(Cellule(ColTTC, ordinaire), QStringLiteral("30,00"));

    // On a locked month nothing is pasted.
    Infos.TabVornelle[0].VerrouSaisie = true;
    EXPECT_FALSE(Coller(ColCommentaire, ordinaire, QStringLiteral("verrou")));
    EXPECT_TRUE(FReponses.Messages().isEmpty());
}

// --- Clients and distances -------------------------------------------------------------------------------

TEST_F(ReglesLignes, LaDistanceNEstRetenueQuePourUnClientSansDistance)
{
    struct Cas
    {
        const char* Nom;
        const char* Compte;
        bool Option;
        const char* Tape;
        Integer Armor;  ///< Société Armor's distance afterwards
        Integer Martin; ///< Garage Martin's
        bool FichierModifie;
    } const cas[] = {
        {"client sans distance", "Garage Martin", true, "42", 71, 42, true},
        {"avec séparateur", "garage martin", true, "1 042", 71, 1042, true},
        {"client avec distance", "Société Armor (ARM01)", true, "42", 71, 0, false},
        {"option coupée", "Garage Martin", false, "42", 71, 0, false},
        {"client inconnu", "Inconnu", true, "42", 71, 0, false},
        {"distance négative", "Garage Martin", true, "-42", 71, 0, false},
    };
    for (const Cas& c : cas) {
        SetUp();
        Infos.Application.AffNbKmPourDepenseIK = c.Option;
        StructSaisieFrais l = Kilometrique(10, "5");
        l.Compte = L(c.Compte);
        const int r = Afficher(l);
        Infos.Modifier = false;
        QString valeur = L(c.Tape);
        bool valide = true;
        FRegles.ValiderCellule(ColNbKm, r, valeur, valide);
        EXPECT_TRUE(valide) << c.Nom;
        EXPECT_EQ(Infos.Comptes.TabListe[0].NbKm, c.Armor) << c.Nom;
        EXPECT_EQ(Infos.Comptes.TabListe[1].NbKm, c.Martin) << c.Nom;
        EXPECT_EQ(Infos.Modifier, c.FichierModifie) << c.Nom;
    }
}

TEST_F(ReglesLignes, RechercheDeClient)
{
    Afficher(Kilometrique(10, "5"));
    FModele.DefinirModifie(false);
    QStringList demandes;
    FRegles.ChoisirCompte = [&](QString& libelle) {
        demandes << libelle;
        libelle = QStringLiteral("Garage Martin");
        return true;
    };
    ASSERT_TRUE(FRegles.RechercherCompte(1));
    EXPECT_EQ(demandes, QStringList{L("Société Armor (ARM01)")});
    EXPECT_EQ(Cellule(ColCompte, 1), QStringLiteral("Garage Martin"));
    EXPECT_EQ(Cache(1).DestinationAdresse, QStringLiteral("56100 Lorient"));
    // The distance and the amount stay; the grid is marked, so the change reaches the month.
    EXPECT_EQ(Cellule(ColNbKm, 1), QStringLiteral("10"));
    EXPECT_EQ(Cellule(ColTTC, 1), QStringLiteral("5,00"));
    EXPECT_TRUE(FModele.Modifie());
    EXPECT_TRUE(Infos.Modifier);

    FRegles.ChoisirCompte = [](QString&) { return false; };
    EXPECT_FALSE(FRegles.RechercherCompte(1));
    Infos.TabVornelle[0].VerrouSaisie = true;
    FRegles.ChoisirCompte = [&](QString&) {
        ADD_FAILURE() << "no search on a locked month";
        return false;
    };
    EXPECT_FALSE(FRegles.RechercherCompte(1));
    EXPECT_EQ(FReponses.TextesMessages(), QStringList{Verrouillee});
}

// --- Other currency --------------------------------------------------------------------------------------

TEST_F(ReglesLignes, SaisieDansUneAutreMonnaie)
{
    Infos.MonnaieEuro = false;
    Infos.TauxConversionMonnaie = 1.5;
    const int r = Ajouter();
    ASSERT_TRUE(Taper(ColDepense, r, QStringLiteral("Parking")));
    ASSERT_TRUE(Taper(ColTTC, r, QStringLiteral("100")));
    EXPECT_EQ(Cellule(ColTTC, r), QStringLiteral("66,67"));
    // The VAT comes from the euro amount: 66,67 / 1,196 = 55,7441; x 0,196 = 10,9258.
    EXPECT_EQ(Cellule(ColTVA, r), QStringLiteral("10,93"));
    // A typed amount is in the currency shown whatever its text, even the cell's own (the grid posts
    // no editor left untouched): 66,67 / 1,5 = 44,4467.
    ASSERT_TRUE(Taper(ColTTC, r, QStringLiteral("66,67")));
    EXPECT_EQ(Cellule(ColTTC, r), QStringLiteral("44,45"));
    ASSERT_TRUE(Taper(ColTVA, r, QStringLiteral("3")));
    EXPECT_EQ(Cellule(ColTVA, r), QStringLiteral("2,00"));
    EXPECT_FALSE(Taper(ColTTC, r, QStringLiteral("cent")));

    // A rate of 0 converts nothing: the amount is refused with the warning, and the cell kept.
    Infos.TauxConversionMonnaie = 0;
    EXPECT_FALSE(Taper(ColTTC, r, QStringLiteral("50")));
    EXPECT_EQ(Cellule(ColTTC, r), QStringLiteral("44,45"));
    EXPECT_EQ(FReponses.TextesMessages(), QStringList{TauxNul});
}

// --- Edit rules and locks --------------------------------------------------------------------------------

TEST_F(ReglesLignes, CellulesModifiables)
{
    const int vide = Ajouter();
    const int ordinaire = Ajouter();
    ASSERT_TRUE(Taper(ColDepense, ordinaire, QStringLiteral("Parking")));
    const int ik = Afficher(Kilometrique(10, "5"));
    FModele.InsererLignes(4, 1); // a row without hidden record
    // Columns 1 to 12: Date Client Libellé Dépense | Nb Km | TTC TVA CB Pro | Refact. | Pièce | Analytique
    // Commentaire.
    struct Cas
    {
        int Ligne;
        const char* Editables;
    } const cas[] = {{vide, "1111|0|111|1|1|11"},
                     {ordinaire, "1111|0|111|1|1|11"},
                     {ik, "1111|1|000|1|0|11"},
                     {4, "1111|0|111|1|1|11"}};
    for (const Cas& c : cas) {
        const QString editables = L(c.Editables).remove(QLatin1Char('|'));
        for (int col = ColDate; col <= ColCommentaire; ++col)
            EXPECT_EQ(FRegles.PeutEditerCellule(c.Ligne, col), editables[col - 1] == QLatin1Char('1'))
                << c.Ligne << "," << col;
    }
    Infos.TabVornelle[0].VerrouSaisie = true;
    for (int l : {vide, ordinaire, ik})
        for (int col = ColDate; col <= ColCommentaire; ++col)
            EXPECT_FALSE(FRegles.PeutEditerCellule(l, col)) << l << "," << col;
    EXPECT_FALSE(FRegles.CalculatriceApplicable(ordinaire, ColTTC));
    // No warning from a question asked while painting or editing.
    EXPECT_TRUE(FReponses.Messages().isEmpty());
}

TEST_F(ReglesLignes, EffacerDesCellules)
{
    Infos.Application.AffNbKmPourDepenseIK = false;
    const int r = Afficher(Kilometrique(150, "75"));
    const int o = Ajouter();
    ASSERT_TRUE(Taper(ColDepense, o, QStringLiteral("Parking")));
    ASSERT_TRUE(Taper(ColTTC, o, QStringLiteral("100")));
    FModele.DefinirModifie(false);
    Infos.Modifier = false;
    FTotaux = 0;

    // A mileage row's amount is computed: it cannot be cleared.
    EXPECT_FALSE(FRegles.EffacerCellules(QRect(ColTTC, r, 1, 1)));
    EXPECT_EQ(Cellule(ColTTC, r), QStringLiteral("75,00"));
    EXPECT_FALSE(FModele.Modifie());
    // Its expense can, with the amount beside it, which the cleared expense does not make editable.
    ASSERT_TRUE(FRegles.EffacerCellules(QRect(QPoint(ColDepense, r), QPoint(ColDepense, r))));
    EXPECT_EQ(Cellule(ColDepense, r), QString());
    const StructSaisieFrais l = Ligne(r);
    EXPECT_TRUE(l.Depense.isEmpty()); // not the old hidden expense
    EXPECT_FALSE(l.DepenseIK);
    EXPECT_TRUE(l.NoCompte.isEmpty());
    EXPECT_EQ(l.NbKm, 0); // a line without expense travels no distance
    EXPECT_EQ(Cellule(ColNbKm, r), QString());
    EXPECT_EQ(l.TTC, M("75"));
    EXPECT_EQ(Cellule(ColTVA, r), QStringLiteral("0,00"));
    EXPECT_TRUE(FModele.Modifie());
    EXPECT_TRUE(Infos.Modifier);
    EXPECT_EQ(FTotaux, 1);

    // Clearing an amount recomputes the VAT.
    ASSERT_TRUE(FRegles.EffacerCellules(QRect(ColTTC, o, 1, 1)));
    EXPECT_EQ(Cellule(ColTTC, o), QString());
    EXPECT_EQ(Cellule(ColTVA, o), QStringLiteral("0,00"));
    EXPECT_EQ(Ligne(o).TTC, Currency());
    // Nothing to clear, or a locked month: nothing happens.
    EXPECT_FALSE(FRegles.EffacerCellules(QRect(ColCommentaire, o, 1, 1)));
    FModele.DefinirTexte(ColCommentaire, o, QStringLiteral("note"));
    Infos.TabVornelle[0].VerrouSaisie = true;
    EXPECT_FALSE(FRegles.EffacerCellules(QRect(ColCommentaire, o, 1, 1)));
    EXPECT_EQ(Cellule(ColCommentaire, o), QStringLiteral("note"));
    EXPECT_TRUE(FReponses.Messages().isEmpty());
}

// Delete recomputes the rows of the cells it cleared, for those cells: one it left as it was (already
// empty) sets off no rule, so a line without expense keeps its hidden part.
TEST_F(ReglesLignes, EffacerNeRecalculeQueLesCellulesVidees)
{
    const int r = Ajouter();
    ASSERT_TRUE(Taper(ColTTC, r, QStringLiteral("12")));
    const StructSaisieFrais avant = Ligne(r);
    ASSERT_TRUE(avant.Depense.isEmpty());
    ASSERT_FALSE(avant.DepartAdresse.isEmpty());
    FTotaux = 0;

    ASSERT_TRUE(FRegles.EffacerCellules(QRect(QPoint(ColDepense, r), QPoint(ColTTC, r))));
    EXPECT_EQ(Cellule(ColTTC, r), QString());
    const StructSaisieFrais apres = Ligne(r);
    EXPECT_EQ(apres.DepartAdresse, avant.DepartAdresse);
    EXPECT_EQ(apres.DestinationType, avant.DestinationType);
    EXPECT_EQ(apres.Vehicule, avant.Vehicule);
    EXPECT_EQ(FTotaux, 1); // the amount's column alone
}

// A locked month's lines are what was handed in: whatever change reaches the rules, no account, VAT or
// amount of theirs is computed again, and nothing is marked; unlocked, the same change recomputes them.
TEST_F(ReglesLignes, UnMoisVerrouilleNeRecalculeAucuneLigne)
{
    // A hand-typed VAT on an account that the expense type has changed since, and a stale mileage amount.
    StructSaisieFrais ancienne = Ordinaire("Parking", "100,00", "3,00", 19.6);
    ancienne.NoCompte = QStringLiteral("625199");
    const int r = Afficher(ancienne);
    const int ik = Afficher(Kilometrique(150, "12,34"));
    QString compte, compteTVA;
    double taux = 0;
    ASSERT_TRUE(LireInfosDepense(QStringLiteral("Parking"), compte, taux, compteTVA));
    ASSERT_NE(compte, Ligne(r).NoCompte);
    const StructSaisieFrais avant = Ligne(r);
    const StructSaisieFrais avantIK = Ligne(ik);
    FModele.DefinirModifie(false);
    Infos.Modifier = false;
    FTotaux = 0;
    Infos.TabVornelle[0].VerrouSaisie = true;

    const QRect lignes(QPoint(ColDepense, r), QPoint(ColTVA, ik));
    FRegles.CellulesModifiees(lignes);
    EXPECT_FALSE(FRegles.AppliquerDetailDeplacement(ik, Cache(ik), 300));
    EXPECT_EQ(Ligne(r), avant);
    EXPECT_EQ(Ligne(ik), avantIK);
    EXPECT_FALSE(FModele.Modifie());
    EXPECT_FALSE(Infos.Modifier);
    EXPECT_EQ(FTotaux, 0);
    EXPECT_TRUE(FReponses.Messages().isEmpty());

    Infos.TabVornelle[0].VerrouSaisie = false;
    FRegles.CellulesModifiees(lignes);
    EXPECT_EQ(Ligne(r).NoCompte, compte);
    EXPECT_EQ(Cellule(ColTVA, r), QStringLiteral("16,39"));
    EXPECT_EQ(Cellule(ColTTC, ik), QStringLiteral("75,00"));
    EXPECT_TRUE(FModele.Modifie());
}

// --- Cell commands ---------------------------------------------------------------------------------------

TEST_F(ReglesLignes, DetailDuDeplacementEtCalculatrice)
{
    const int ik = Afficher(Kilometrique(10, "5"));
    const int o = Ajouter();
    ASSERT_TRUE(Taper(ColDepense, o, QStringLiteral("Parking")));
    FModele.DefinirModifie(false);

    StructInfosLigne trajet = Cache(ik);
    trajet.Vehicule = StructParamVehicule{true, 0, true, L("Zoé"), 3, 0, 0.452};
    trajet.NumVehicule = 1;
    trajet.DestinationAdresse = QStringLiteral("56100 Lorient");
    trajet.AllerRetour = true;
    ASSERT_TRUE(FRegles.AppliquerDetailDeplacement(ik, trajet, 250));
    EXPECT_EQ(Cache(ik), trajet);
    EXPECT_EQ(Cellule(ColDepense, ik), L("IK (Zoé)"));
    EXPECT_EQ(Cellule(ColNbKm, ik), QStringLiteral("250"));
    EXPECT_EQ(Cellule(ColTTC, ik), QStringLiteral("113,00"));
    EXPECT_TRUE(FModele.Modifie());
    FModele.InsererLignes(3, 1);
    EXPECT_FALSE(FRegles.AppliquerDetailDeplacement(3, trajet, 1));

    struct Cas
    {
        int Ligne;
        int Colonne;
        long double Valeur;
        bool Applique;
        const char* Cellule;
        const char* TTC;
    } const cas[] = {
        {ik, ColNbKm, 2.5L, true, "3", "1,36"}, // halves away from zero, as amounts
        {ik, ColNbKm, 100.5L, true, "101", "45,65"},
        {ik, ColNbKm, 101.4999L, true, "101", "45,65"},
        {ik, ColNbKm, 101.5L, true, "102", "46,10"},
        {ik, ColTTC, 50, false, "46,10", "46,10"},
        {ik, ColTVA, 50, false, "", "46,10"},
        {ik, ColNbKm, NAN, false, "102", "46,10"},
        {o, ColTTC, 100.0L / 3, true, "33,33", "33,33"},
        {o, ColTVA, 16.39L, true, "16,39", "33,33"}, // the amount is not 0: it stays
        {o, ColNbKm, 10, false, "", "33,33"},
        {o, ColLibelle, 10, false, "", "33,33"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(FRegles.AppliquerCalcul(c.Ligne, c.Colonne, c.Valeur), c.Applique) << c.Colonne;
        EXPECT_EQ(Cellule(c.Colonne, c.Ligne), L(c.Cellule)) << c.Colonne;
        EXPECT_EQ(Cellule(ColTTC, c.Ligne), L(c.TTC)) << c.Colonne;
    }
    EXPECT_EQ(Cellule(ColTVA, o), QStringLiteral("16,39"));
    // A distance the cell cannot hold is refused aloud, the cell as it was; so is one the calculator
    // shows, before it goes anywhere.
    for (const long double km : {3.0e9L, -3.0e9L}) {
        EXPECT_THROW(FRegles.AppliquerCalcul(ik, ColNbKm, km), EErreurIntervalle);
        EXPECT_THROW(FRegles.ResultatCalcul(ik, ColNbKm, Currency::DepuisReel(km)), EErreurIntervalle);
    }
    EXPECT_EQ(Cellule(ColNbKm, ik), QStringLiteral("102"));
    EXPECT_EQ(FRegles.ResultatCalcul(ik, ColNbKm, M("-12,5")), M("-13"));
    EXPECT_EQ(FRegles.ResultatCalcul(ik, ColNbKm, M("2147483647,4999")), M("2147483647"));
    EXPECT_EQ(FRegles.ResultatCalcul(o, ColTTC, M("0,3333")), M("0,3333"));
}

// The calculator's result goes into the cell as its "Résultat" shows it (",0.00", halves away from
// zero), with no rounding of its own first: the line then holds what typing that amount gives.
TEST_F(ReglesLignes, CalculatriceEcritLeMontantAffiche)
{
    const int o = Ajouter();
    const int tape = Ajouter();
    for (const int r : {o, tape})
        ASSERT_TRUE(Taper(ColDepense, r, QStringLiteral("Parking")));
    const struct
    {
        long double Valeur;
        QString Cellule;
    } cas[] = {
        {12.345L, QStringLiteral("12,35")},    {0.125L, QStringLiteral("0,13")},
        {-12.345L, QStringLiteral("-12,35")},  {-0.125L, QStringLiteral("-0,13")},
        {2.675L, QStringLiteral("2,68")},      {45.5L, QStringLiteral("45,50")},
        {100.0L / 3, QStringLiteral("33,33")}, {1.2349L, QStringLiteral("1,23")},
        {0.0049L, QStringLiteral("0,00")},     {1234.565L, QStringLiteral("1") + Insecable + QStringLiteral("234,57")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cellule.toStdString());
        ASSERT_TRUE(FRegles.AppliquerCalcul(o, ColTTC, c.Valeur));
        EXPECT_EQ(Cellule(ColTTC, o), c.Cellule);
        ASSERT_TRUE(Taper(ColTTC, tape, c.Cellule));
        const StructSaisieFrais calcule = Ligne(o);
        const StructSaisieFrais saisi = Ligne(tape);
        EXPECT_EQ(calcule.TTC, saisi.TTC);
        EXPECT_EQ(calcule.TTC, LireCelluleMontant(&FModele, ColTTC, o));
        EXPECT_EQ(calcule.TVA, saisi.TVA);
        EXPECT_EQ(Cellule(ColTVA, o), Cellule(ColTVA, tape));
    }
    // The VAT cell likewise.
    ASSERT_TRUE(FRegles.AppliquerCalcul(o, ColTVA, 0.125L));
    EXPECT_EQ(Cellule(ColTVA, o), QStringLiteral("0,13"));
    EXPECT_EQ(Ligne(o).TVA, M("0,13"));
}

// --- What the totals can add ------------------------------------------------------------------------------

const QString HorsLimites =
    L("Montant hors limites : le résultat dépasserait 922 337 203 685 477,5807 en valeur absolue.");

// A value that would take a line's amount, or a total of the month or of its year, past the largest amount
// is refused wherever it would enter the lines (typed, pasted together, from the calculator or the travel
// detail, by a whole duplicate, by another expense), with the amounts' message and nothing changed; the
// limit itself goes in. An advance received counts against the amounts; another year's lines do not.
TEST_F(ReglesLignes, LesTotauxPeuventToujoursAdditionnerLesLignes)
{
    int parking = 0, grand = 0, vide = 0, ik = 0;
    // September: a parking of 70,70, a large amount, a parking without amount for the client with a
    // distance (the Clio at 0,50 if it becomes a mileage line), 10 km at 0,50, an advance of 200,00; October: 24,30;
    // 2011: more than the year 2010 could take. The positive amounts of 2010 come to 922 337 203 684 100,00, 1 377,5807
    // under the limit; the negative ones to -200,00.
    const auto preparer = [&] {
        SetUp();
        Infos.Application.AffNbKmPourDepenseIK = true;
        Infos.TabVornelle[0].AcompteRecu = M("200");
        AjouterMoisFichier(9, "2010", Ordinaire("Taxi", "24,30", "0", 0));
        AjouterMoisFichier(0, "2011", Ordinaire("Taxi", "900000000000000", "0", 0));
        parking = Afficher(Ordinaire("Parking", "70,70", "11,59", 19.6));
        grand = Afficher(Ordinaire("Parking", "922337203684000", "0", 19.6));
        StructSaisieFrais sansMontant = Ordinaire("Parking", "0", "0", 19.6);
        sansMontant.Vehicule = Clio;
        vide = Afficher(sansMontant);
        ik = Afficher(Kilometrique(10, "5"));
        FTotaux = 0;
    };
    const auto trajet = [&](double tauxKm) {
        StructInfosLigne infos = Cache(ik);
        infos.Vehicule.TauxKm = tauxKm;
        return infos;
    };
    const struct
    {
        const char* Nom;
        std::function<void()> Action;
        bool Refuse;
    } cas[] = {
        {"TTC tapé jusqu'à la limite", [&] { Taper(ColTTC, vide, L("1 377,58")); }, false},
        {"TTC tapé au-delà", [&] { Taper(ColTTC, vide, L("1 377,59")); }, true},
        {"TTC tapé à la place d'un autre", [&] { Taper(ColTTC, parking, L("1448,28")); }, false},
        {"TTC tapé à la place d'un autre, au-delà", [&] { Taper(ColTTC, parking, L("1448,29")); }, true},
        {"TTC négatif jusqu'à la limite", [&] { Taper(ColTTC, vide, L("-922337203685277,58")); }, false},
        {"TTC négatif au-delà", [&] { Taper(ColTTC, vide, L("-922337203685277,59")); }, true},
        {"TTC tapé qu'aucun montant ne tient", [&] { Taper(ColTTC, vide, L("999999999999999")); }, true},
        {"TTC tapé qu'aucun montant ne tient, en devise",
         [&] {
             Infos.MonnaieEuro = false;
             Infos.TauxConversionMonnaie = 1.5;
             Taper(ColTTC, vide, L("-999999999999999"));
         },
         true},
        {"TVA tapée dont le TTC suit", [&] { Taper(ColTVA, vide, L("1000")); }, true},
        {"TVA tapée dont le TTC dépasserait un montant", [&] { Taper(ColTVA, vide, L("200000000000000")); }, true},
        {"TVA tapée sous un TTC qui reste", [&] { Taper(ColTVA, parking, L("1000")); }, false},
        {"distance tapée jusqu'à la limite", [&] { Taper(ColNbKm, ik, L("2765")); }, false},
        {"distance tapée au-delà", [&] { Taper(ColNbKm, ik, L("2766")); }, true},
        {"dépense kilométrique avec la distance du client",
         [&] {
             Infos.Comptes.TabListe[0].NbKm = 2755;
             Taper(ColDepense, vide, QStringLiteral("IK"));
         },
         false},
        {"dépense kilométrique avec la distance du client, au-delà",
         [&] {
             Infos.Comptes.TabListe[0].NbKm = 2756;
             Taper(ColDepense, vide, QStringLiteral("IK"));
         },
         true},
        {"un montant collé",
         [&] {
             FRegles.VerifierTotaux({{ColTTC, vide, L("700,00")}});
         },
         false},
        {"deux montants collés ensemble",
         [&] {
             FRegles.VerifierTotaux({{ColTTC, vide, L("700,00")}, {ColTTC, parking, L("770,70")}});
         },
         true},
        {"calculatrice jusqu'à la limite", [&] { FRegles.AppliquerCalcul(vide, ColTTC, 1377.58L); }, false},
        {"calculatrice au-delà", [&] { FRegles.AppliquerCalcul(vide, ColTTC, 1377.59L); }, true},
        {"résultat de la calculatrice au-delà", [&] { FRegles.ResultatCalcul(vide, ColTTC, M("1377,59")); }, true},
        {"distance de la calculatrice au-delà", [&] { FRegles.AppliquerCalcul(ik, ColNbKm, 2765.5L); }, true},
        {"détail du déplacement", [&] { FRegles.AppliquerDetailDeplacement(ik, trajet(1.0), 1382); }, false},
        {"détail du déplacement au-delà", [&] { FRegles.AppliquerDetailDeplacement(ik, trajet(1.0), 1383); }, true},
        {"duplication partielle", [&] { FRegles.DebuterDuplication(1, grand); }, false},
        {"duplication entière d'une petite ligne", [&] { FRegles.DebuterDuplication(0, parking); }, false},
        {"duplication entière", [&] { FRegles.DebuterDuplication(0, grand); }, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        preparer();
        const QStringList avant = Textes();
        const StructInfosLigne cacheIK = Cache(ik);
        EXPECT_EQ(MessageErreur(c.Action), c.Refuse ? HorsLimites : QString());
        if (c.Refuse) {
            EXPECT_EQ(Textes(), avant);
            EXPECT_EQ(Cache(ik), cacheIK);
            EXPECT_EQ(FTotaux, 0);
            EXPECT_EQ(FRegles.ActionDupliquer, 0);
        }
    }

    // Sums already past the limit (an older file) take what does not make them larger.
    preparer();
    Infos.TabVornelle[1].TabFrais[0].TTC = M("1000000");
    EXPECT_NO_THROW(Taper(ColTTC, parking, QStringLiteral("0")));
    EXPECT_EQ(Cellule(ColTTC, parking), QStringLiteral("0,00"));
    EXPECT_THROW(Taper(ColTTC, parking, QStringLiteral("0,01")), EErreurIntervalle);
    EXPECT_TRUE(FReponses.Messages().isEmpty());
}

// The VAT and the amounts without VAT (TTC - TVA) are added up too, by the outputs and their accounts: a
// value that would take either past the largest amount, in the year of the shown month, is refused wherever
// it enters the lines, nothing changed, while the advance received counts against the amounts with VAT only.
// An amount typed in another currency whose euros no amount holds is refused with the same message.
TEST_F(ReglesLignes, LesTotauxDeTVAEtHorsTaxesPeuventToujoursSAdditionner)
{
    int parking = 0, grand = 0, vide = 0, tvaSeule = 0;
    // September: a parking of 70,70 (VAT 11,59), 400 000 000 000 000,00 without VAT, a parking without
    // amount, a taxi of 1,00 with a VAT of 450 000 000 000 000,00, an advance of 200,00; October: 500 000
    // 000 000 000,00 with a VAT of 100 000 000 000 000,00; 2011: as much as an amount holds, VAT included.
    // In 2010 the VAT comes to 550 000 000 000 011,59; without VAT the positive amounts to 800 000 000 000
    // 059,11 and the negative ones to -449 999 999 999 999,00.
    const auto preparer = [&] {
        SetUp();
        Infos.TabVornelle[0].AcompteRecu = M("200");
        AjouterMoisFichier(9, "2010", Ordinaire("Taxi", "500000000000000", "100000000000000", 0));
        AjouterMoisFichier(0, "2011", Ordinaire("Taxi", "900000000000000", "900000000000000", 0));
        parking = Afficher(Ordinaire("Parking", "70,70", "11,59", 19.6));
        grand = Afficher(Ordinaire("Parking", "400000000000000", "0", 19.6));
        vide = Afficher(Ordinaire("Parking", "0", "0", 19.6));
        tvaSeule = Afficher(Ordinaire("Taxi", "1", "450000000000000", 0));
        FTotaux = 0;
    };
    const auto enDevise = [](double taux) {
        Infos.MonnaieEuro = false;
        Infos.TauxConversionMonnaie = taux;
    };
    const struct
    {
        const char* Nom;
        std::function<void()> Action;
        bool Refuse;
    } cas[] = {
        {"TVA tapée sous un TTC, jusqu'à la limite", [&] { Taper(ColTVA, grand, L("372337203685465,99")); }, false},
        {"TVA tapée sous un TTC, au-delà", [&] { Taper(ColTVA, grand, L("372337203685466")); }, true},
        {"TVA négative, hors taxes jusqu'à la limite", [&] { Taper(ColTVA, parking, L("-122337203685406,88")); },
         false},
        {"TVA négative, hors taxes au-delà", [&] { Taper(ColTVA, parking, L("-122337203685406,89")); }, true},
        {"TTC négatif dont le hors taxes tient", [&] { Taper(ColTTC, vide, L("-500000000000000")); }, false},
        {"TTC négatif dont le hors taxes passerait", [&] { Taper(ColTTC, vide, L("-600000000000000")); }, true},
        {"une TVA collée",
         [&] {
             FRegles.VerifierTotaux({{ColTVA, grand, L("300000000000000")}});
         },
         false},
        {"deux TVA collées ensemble",
         [&] {
             FRegles.VerifierTotaux({{ColTVA, grand, L("300000000000000")}, {ColTVA, parking, L("300000000000000")}});
         },
         true},
        {"calculatrice dans la TVA au-delà", [&] { FRegles.AppliquerCalcul(grand, ColTVA, 372337203685466.0L); }, true},
        {"duplication entière d'une ligne à la TVA trop grande", [&] { FRegles.DebuterDuplication(0, tvaSeule); },
         true},
        {"duplication entière d'une ligne qui tient", [&] { FRegles.DebuterDuplication(0, parking); }, false},
        {"montant converti qui tient",
         [&] {
             enDevise(2);
             Taper(ColTTC, vide, L("2000"));
         },
         false},
        {"montant converti au-delà d'un montant",
         [&] {
             enDevise(0.0001);
             Taper(ColTTC, vide, L("100000000000000"));
         },
         true},
        {"montant converti que les totaux ne peuvent ajouter",
         [&] {
             enDevise(0.5);
             Taper(ColTTC, vide, L("20000000000000"));
         },
         true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        preparer();
        const QStringList avant = Textes();
        EXPECT_EQ(MessageErreur(c.Action), c.Refuse ? HorsLimites : QString());
        if (c.Refuse) {
            EXPECT_EQ(Textes(), avant);
            EXPECT_EQ(FTotaux, 0);
            EXPECT_EQ(FRegles.ActionDupliquer, 0);
        }
    }
    preparer();
    enDevise(2);
    ASSERT_TRUE(Taper(ColTTC, vide, L("2000")));
    EXPECT_EQ(Cellule(ColTTC, vide), QStringLiteral("1 000,00").replace(QLatin1Char(' '), Insecable));

    // A cleared VAT leaves the whole amount without VAT: refused when that total could not add it.
    preparer();
    ASSERT_TRUE(Taper(ColTVA, parking, L("-122337203685406,88")));
    const QStringList avant = Textes();
    EXPECT_EQ(MessageErreur([&] { FRegles.EffacerCellules(QRect(ColTVA, tvaSeule, 1, 1)); }), HorsLimites);
    EXPECT_EQ(Textes(), avant);
    EXPECT_TRUE(FRegles.EffacerCellules(QRect(ColTVA, parking, 1, 1)));
    EXPECT_EQ(Cellule(ColTVA, parking), QString());

    // A VAT already past the limit (an older file) takes what does not make it larger.
    preparer();
    Infos.TabVornelle[1].TabFrais[0].TVA = M("900000000000000");
    EXPECT_NO_THROW(Taper(ColTVA, parking, QStringLiteral("11")));
    EXPECT_EQ(Cellule(ColTVA, parking), QStringLiteral("11,00"));
    EXPECT_THROW(Taper(ColTVA, parking, QStringLiteral("12")), EErreurIntervalle);
    EXPECT_TRUE(FReponses.Messages().isEmpty());
}

// A month renamed into another year takes its lines and its advance there: refused when a total of that
// year (with VAT and advances, of the VAT, or without VAT) could not add them.
TEST_F(ReglesLignes, UnMoisNeChangeDAnneeQueVersUneAnneeQuiPeutLAjouter)
{
    AjouterMoisFichier(2, "2026", Ordinaire("Taxi", "500000000000000", "0", 0));
    AjouterMoisFichier(3, "2027", Ordinaire("Taxi", "1", "500000000000000", 0));
    AjouterMoisFichier(4, "2028", Ordinaire("Taxi", "400000000000000", "-100000000000000", 0));
    AjouterMoisFichier(5, "2029", Ordinaire("Taxi", "400000000000000", "0", 0), "-100000000000000");
    AjouterMoisFichier(6, "2030", Ordinaire("Taxi", "420000000000000", "0", 0));
    AjouterMoisFichier(7, "2031", Ordinaire("Taxi", "500000000000000", "0", 0));
    AjouterMoisFichier(8, "2031", Ordinaire("Taxi", "500000000000000", "0", 0));
    // September 2010: 500 000 000 000 000,00 without VAT, and 1,00 with a VAT of 500 000 000 000 000,00.
    Afficher(Ordinaire("Taxi", "500000000000000", "0", 0));
    Afficher(Ordinaire("Taxi", "1", "500000000000000", 0));
    const struct
    {
        const char* Annee;
        bool Refuse;
    } cas[] = {
        {"2010", false}, // its own year
        {"2012", false}, // a year without months
        {"2026", true},  // with VAT
        {"2027", true},  // the VAT
        {"2028", true},  // without VAT
        {"2029", true},  // an advance received that the year deducts
        {"2030", false}, // up to 920 000 000 000 001,00
        {"2031", true},  // a year already past the limit (an older file) gets no larger
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Annee);
        EXPECT_EQ(MessageErreur([&] { FRegles.VerifierAnneeMois(QString::fromUtf8(c.Annee)); }),
                  c.Refuse ? HorsLimites : QString());
    }
    EXPECT_EQ(Infos.TabVornelle[0].AnneeSaisie, QStringLiteral("2010"));
}

// Lines added after the month's last (the recurring lines) fill its last row when nothing was entered in
// it, then new rows; the totals check them all together first, and nothing is added when they could not.
TEST_F(ReglesLignes, LesLignesAjouteesALaFinPassentParLesTotaux)
{
    int ajouts = 0;
    const auto ajouterLigne = [&] {
        ++ajouts;
        FModele.InsererLignes(FModele.DerniereLigne() + 1, 1);
        FRegles.InitialiserLigneFrais(FModele.DerniereLigne(), false);
        return true;
    };
    const auto recurente = [this](const char* ttc, const char* tva) {
        StructSaisieFrais l = Ordinaire("Taxi", ttc, tva, 0);
        l.Piece = 9;
        return l;
    };
    // September: a parking of 70,70 and a row with nothing entered; October: 900 000 000 000 000,00 with a
    // VAT of 500 000 000 000 000,00. The year can take 22 337 203 685 406,88 more, or that much VAT.
    const auto preparer = [&] {
        SetUp();
        AjouterMoisFichier(9, "2010", Ordinaire("Taxi", "900000000000000", "500000000000000", 0));
        Afficher(Ordinaire("Parking", "70,70", "0", 0));
        Afficher(StructSaisieFrais());
        ajouts = 0;
    };
    const struct
    {
        const char* Nom;
        ArrayStructSaisieFrais Lignes;
        bool Refuse;
    } cas[] = {
        {"une ligne jusqu'à la limite", {recurente("22337203685406,88", "0")}, false},
        {"une ligne au-delà", {recurente("22337203685406,89", "0")}, true},
        {"deux lignes qui ne tiennent qu'ensemble",
         {recurente("11168601842703,44", "0"), recurente("11168601842703,45", "0")},
         true},
        {"deux lignes qui tiennent", {recurente("11168601842703,44", "0"), recurente("11168601842703,44", "0")}, false},
        {"une TVA que l'année ne peut ajouter", {recurente("1", "422337203685478")}, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        preparer();
        const QStringList avant = Textes();
        EXPECT_EQ(MessageErreur([&] { FRegles.AjouterLignesFrais(c.Lignes, ajouterLigne); }),
                  c.Refuse ? HorsLimites : QString());
        if (c.Refuse) {
            EXPECT_EQ(ajouts, 0);
            EXPECT_EQ(Textes(), avant);
            continue;
        }
        // The empty row takes the first line, dated as the row above; each line a fresh voucher number.
        ASSERT_EQ(FModele.DerniereLigne(), 2 + int(c.Lignes.size()) - 1);
        EXPECT_EQ(ajouts, c.Lignes.size() - 1);
        for (int i = 0; i < c.Lignes.size(); ++i) {
            const StructSaisieFrais l = Ligne(2 + i);
            EXPECT_EQ(l.TTC, c.Lignes[i].TTC);
            EXPECT_EQ(l.Date, QStringLiteral("06/09/2010"));
            EXPECT_EQ(l.Piece, 1 + i);
        }
    }
}

// A file written before the totals were checked may hold a year that no total can add: the first total
// past the limit is named, with the month (in the calendar's order) from which it is; the other years and
// a year that adds up say nothing.
TEST_F(ReglesLignes, UneAnneeQueLesTotauxNePeuventAdditionnerEstNommee)
{
    const auto mois = [](SmallInt numero, const char* annee, const char* ttc, const char* tva, const char* acompte) {
        StructVornelle m;
        m.MoisSaisie = numero;
        m.AnneeSaisie = QString::fromUtf8(annee);
        StructSaisieFrais l;
        l.TTC = M(ttc);
        l.TVA = M(tva);
        m.TabFrais = {l};
        m.AcompteRecu = M(acompte);
        return m;
    };
    const QString ttc = L("le total des frais TTC et des acomptes reçus"), tva = L("le total de la TVA"),
                  ht = L("le total des frais HT");
    const struct
    {
        const char* Nom;
        QList<StructVornelle> Mois;
        QString Total;
        const char* Depuis;
    } cas[] = {
        {"une année qui tient",
         {mois(0, "2026", "200000000000000", "100000000000000", "0"),
          mois(2, "2026", "200000000000000", "100000000000000", "0")},
         QString(),
         ""},
        {"une autre année",
         {mois(0, "2026", "1", "0", "0"), mois(2, "2027", "300000000000000", "0", "0"),
          mois(3, "2027", "300000000000000", "0", "0")},
         QString(),
         ""},
        {"avec TVA",
         {mois(0, "2026", "500000000000000", "0", "0"), mois(2, "2026", "500000000000000", "0", "0")},
         ttc,
         "Mars"},
        {"un acompte",
         {mois(0, "2026", "1", "0", "-500000000000000"), mois(2, "2026", "500000000000000", "0", "0")},
         ttc,
         "Mars"},
        {"la TVA",
         {mois(0, "2026", "1", "500000000000000", "0"), mois(4, "2026", "1", "500000000000000", "0")},
         tva,
         "Mai"},
        {"hors taxes",
         {mois(0, "2026", "300000000000000", "-300000000000000", "0"),
          mois(1, "2026", "200000000000000", "-200000000000000", "0")},
         ht,
         "Février"},
        {"des mois hors de l'ordre du calendrier",
         {mois(0, "2026", "1", "0", "0"), mois(4, "2026", "500000000000000", "0", "0"),
          mois(1, "2026", "500000000000000", "0", "0")},
         ttc,
         "Mai"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Infos.TabVornelle = c.Mois;
        Infos.NoteEnCours = 0;
        const QString attendu = c.Total.isEmpty() ? QString()
                                                  : L("Montant hors limites : %1 de l'année 2026 dépasserait 922 337 "
                                                      "203 685 477,5807 en valeur absolue dès "
                                                      "%2 2026. Vérifiez les montants de ce mois !")
                                                        .arg(c.Total, L(c.Depuis));
        EXPECT_EQ(MessageErreur(&VerifierTotauxAnneeEnCours), attendu);
    }
    Infos.NoteEnCours = -1;
    EXPECT_NO_THROW(VerifierTotauxAnneeEnCours());
}

TEST_F(ReglesLignes, SignalerModificationTableauMarqueLaGrilleEtLeFichier)
{
    int evenements = 0;
    FModele.SurModification = [&] { ++evenements; };
    QList<bool> bouton;
    CrochetBoutonEnregistrer = [&](bool actif) { bouton << actif; };
    SignalerModificationTableau(&FModele);
    CrochetBoutonEnregistrer = nullptr;
    EXPECT_TRUE(FModele.Modifie());
    EXPECT_EQ(evenements, 1);
    EXPECT_TRUE(Infos.Modifier);
    EXPECT_EQ(bouton, QList<bool>{true});
    FModele.DefinirModifie(false);
    EXPECT_FALSE(FModele.Modifie());
    EXPECT_EQ(evenements, 1);

    // The engine's row tests.
    const int r = Afficher(Kilometrique(1, "0,50"));
    FModele.InsererLignes(2, 1);
    EXPECT_TRUE(VerifierLigneIK(&FModele, r));
    EXPECT_FALSE(VerifierDepenseVide(&FModele, r));
    EXPECT_FALSE(VerifierLigneIK(&FModele, 2));
    EXPECT_TRUE(VerifierDepenseVide(&FModele, 2));
}

TEST_F(ReglesLignes, ColonnesDeLaGrille)
{
    EXPECT_EQ(FModele.NbColonnes(), NbColonnesFrais);
    const QStringList titres = {QString(),
                                QStringLiteral("Date"),
                                QStringLiteral("Client"),
                                L("Libellé"),
                                L("Dépense"),
                                QStringLiteral("Nb Km"),
                                QStringLiteral("TTC"),
                                QStringLiteral("TVA"),
                                QStringLiteral("CB Pro"),
                                QStringLiteral("Refact."),
                                L("Pièce"),
                                QStringLiteral("Analytique"),
                                QStringLiteral("Commentaire")};
    for (int c = 0; c < NbColonnesFrais; ++c)
        EXPECT_EQ(FModele.Texte(c, 0), titres[c]) << c;
    EXPECT_EQ(FModele.Colonne(ColTTC).Type, TTypeColonne::Montant);
    EXPECT_EQ(FModele.Colonne(ColDate).Type, TTypeColonne::Date);
    EXPECT_EQ(FModele.Colonne(ColCBPro).Editeur, TEditeurCellule::CaseACocher);
    EXPECT_THROW(TitreColonneFrais(13), EErreurIntervalle);

    struct Cas
    {
        bool ListeCompte;
        bool AjoutDepense;
        bool Analytique;
        TEditeurCellule Compte;
        TEditeurCellule Depense;
        TEditeurCellule CodeAnalytique;
    } const cas[] = {
        {true, true, true, TEditeurCellule::ComboEdit, TEditeurCellule::ComboEdit, TEditeurCellule::ComboEdit},
        {false, false, false, TEditeurCellule::Normal, TEditeurCellule::ComboListe, TEditeurCellule::Normal},
    };
    for (const Cas& c : cas) {
        Infos.Application.AffListeCompte = c.ListeCompte;
        Infos.Application.AjoutNouvelleDepense = c.AjoutDepense;
        Infos.Analytique = c.Analytique ? QStringList{QStringLiteral("CH12")} : QStringList();
        DefinirEditeursColonnesFrais(&FModele);
        EXPECT_EQ(FModele.Colonne(ColCompte).Editeur, c.Compte);
        EXPECT_EQ(FModele.Colonne(ColDepense).Editeur, c.Depense);
        EXPECT_EQ(FModele.Colonne(ColAnalytique).Editeur, c.CodeAnalytique);
        EXPECT_EQ(FModele.Colonne(ColAnalytique).Liste, Infos.Analytique);
    }
    EXPECT_EQ(FModele.Colonne(ColCompte).Liste.first(), QStringLiteral("Orvask Conseil"));
    EXPECT_EQ(FModele.Colonne(ColDepense).Liste.first(), QStringLiteral("IK"));
}
} // namespace
