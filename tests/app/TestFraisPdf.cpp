/*
 * Google Test checks that the expense report built by GenererFraisPDF holds the expected text,
 * geometry and colours, and that it fails without touching the target file. Each test fills the
 * global Infos with PreparerDossier from the line builders, optionally tweaking settings through a
 * callback, and then calls Generer. It reads the produced PDF back as lines, positioned words or a
 * rendered page image and compares against hand-worked totals and pixel offsets. The fixture's
 * temporary folder and dialogue recorder are rebuilt for every test, so runs share only the
 * globals that PreparerDossier resets.
 */
#include "EditionFrais.h"

#include "DonneesDefaut.h"
#include "Edition.h"
#include "EditionPdf.h"
#include "LecteurPdf.h"
#include "Messages.h"
#include "Support.h"
#include "TestExportDonnees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
const QString Nbsp(QChar(0x00A0));

// Amounts are in hundredths, so 2500 prints as 25,00. Every line gets the label "Rendez-vous", and
// an empty noCompteTVA leaves the VAT to the default account (445660 below).
StructSaisieFrais Frais(const QString& date, const QString& compte, const QString& depense, const QString& noCompte,
                        qint64 ttc, qint64 tva, const QString& noCompteTVA = QString())
{
    StructSaisieFrais f;
    f.Date = date;
    f.Compte = compte;
    f.Libelle = QStringLiteral("Rendez-vous");
    f.Depense = depense;
    f.NoCompte = noCompte;
    f.TTC = Centimes(ttc);
    f.TVA = Centimes(tva);
    f.NoCompteTVA = noCompteTVA;
    return f;
}

// A mileage line on the IK account with no VAT. Its addresses make the second band "Départ : … -
// Destination : …" under the line.
StructSaisieFrais FraisKm(const QString& date, const QString& compte, Integer km, qint64 ttc)
{
    StructSaisieFrais f = Frais(date, compte, QStringLiteral("IK"), QStringLiteral("625100"), ttc, 0);
    f.DepenseIK = true;
    f.NbKm = km;
    f.Vehicule.Modele = QStringLiteral("Clio");
    f.DepartAdresse = QStringLiteral("12 rue des Lilas, 75011 Paris");
    f.DestinationAdresse = QStringLiteral("4 avenue du Port, 13002 Marseille");
    return f;
}

// The month of the tests: seven lines, one of them of amount zero.
ArrayStructSaisieFrais LignesMois()
{
    // Re-invoiced, so the Refact column shows "Oui" and the summary shows 25,00 re-invoiced, which
    // is 25 / 284,70 = 8,78% of the month's total.
    StructSaisieFrais taxi = Frais(QStringLiteral("03/01/2011"), QStringLiteral("Durand (C01)"), QStringLiteral("Taxi"),
                                   QStringLiteral("624100"), 2500, 410);
    taxi.Refacturation = true;
    taxi.Piece = 1;
    taxi.Analytique = QStringLiteral("A1");
    StructSaisieFrais restaurantA =
        Frais(QStringLiteral("05/01/2011"), QStringLiteral("Durand (C01)"), QStringLiteral("Restaurant"),
              QStringLiteral("625700"), 4550, 746, QStringLiteral("445660"));
    restaurantA.Analytique = QStringLiteral("A1");
    // Zero amount: the line is left off the page ("Parking" never appears) but still uses an index
    // in the alternating fills.
    StructSaisieFrais zero = Frais(QStringLiteral("06/01/2011"), QStringLiteral("Martin"), QStringLiteral("Parking"),
                                   QStringLiteral("625100"), 0, 0);
    StructSaisieFrais km = FraisKm(QStringLiteral("07/01/2011"), QStringLiteral("Martin"), 208, 8420);
    km.Commentaire = QStringLiteral("salon annuel");
    StructSaisieFrais restaurantB = Frais(QStringLiteral("12/01/2011"), QStringLiteral("Martin"),
                                          QStringLiteral("Restaurant"), QStringLiteral("625700"), 3000, 492);
    restaurantB.Analytique = QStringLiteral("B2");
    // Dated before the line above it, yet printed after it: the table keeps the input order, not
    // date order.
    StructSaisieFrais hotel =
        Frais(QStringLiteral("10/01/2011"), QStringLiteral("Martin"), QString::fromUtf16(u"Hôtel"),
              QStringLiteral("625600"), 12000, 1967, QStringLiteral("445661"));
    // Paid by company card: the 120,00 is credited to 467100 and taken off the balance, 284,70 -
    // 100,00 deposit - 120,00 = 64,70.
    hotel.CBPro = true;
    hotel.Piece = 3;
    // A refund: the negative amounts print as -20,00 / -3,28 and give a negative debit of -16,72
    // on 606140.
    StructSaisieFrais carburant =
        Frais(QStringLiteral("15/01/2011"), QStringLiteral("Total"), QStringLiteral("Carburant"),
              QStringLiteral("606140"), -2000, -328, QStringLiteral("445660"));
    return {taxi, restaurantA, zero, km, restaurantB, hotel, carburant};
}

// An open file of January 2011 with the given lines; InfosTc rebuilt from it as the callers do.
void PreparerDossier(const ArrayStructSaisieFrais& lignes, const std::function<void(StructInfos&)>& reglages = {})
{
    // Resets the global Infos first, so no setting from an earlier test leaks into this one.
    RazInfos();
    Infos.Entreprise.RaisonSociale = QStringLiteral("Orvask Conseil");
    Infos.Entreprise.Adresse1 = QStringLiteral("12 rue des Lilas");
    Infos.Entreprise.Adresse2 = QString::fromUtf16(u"Bâtiment B");
    Infos.Entreprise.CodePostal = QStringLiteral("75011");
    Infos.Entreprise.Ville = QStringLiteral("Paris");
    Infos.Salarie.Nom = QStringLiteral("Anne Bernard");
    Infos.Salarie.Initiales = QStringLiteral("AB");
    Infos.Salarie.Fonction = QStringLiteral("Consultante");
    StructParamVehicule& clio = Infos.Vehicules[0];
    clio.VehiculePersonnel = true;
    clio.TypeVehicule = 0;
    clio.Modele = QStringLiteral("Clio");
    clio.NbCV = 4;
    clio.TauxKm = 0.405;

    // Account numbers the report uses for IK, default VAT, company-card and balance credits. They
    // reappear as the 625100, 445660, 467100 and 425100 lines of the accounting entry.
    StructParamDepenses& d = Infos.Depenses;
    d.LibelleIK = QStringLiteral("IK");
    d.NoCompteIK = QStringLiteral("625100");
    d.NoCompteTVADef = QStringLiteral("445660");
    d.NoCompteReglementCBPro = QStringLiteral("467100");
    d.NoCompteSoldeARegler = QStringLiteral("425100");
    d.TabListe.clear();
    // Appends in call order. Each level-1 expense follows its level-0 heading, and the summary
    // groups amounts under those headings: Restauration 75,50 = 45,50 + 30,00.
    const auto depense = [&](Integer niveau, const QString& libelle, const QString& compte) {
        StructParamDepense p;
        p.Niveau = niveau;
        p.Libelle = libelle;
        p.NoCompte = compte;
        d.TabListe.append(p);
    };
    depense(0, QStringLiteral("Transport"), QStringLiteral("624000"));
    depense(1, QStringLiteral("Taxi"), QStringLiteral("624100"));
    depense(0, QString::fromUtf16(u"Hébergement"), QStringLiteral("625600"));
    depense(1, QString::fromUtf16(u"Hôtel"), QStringLiteral("625600"));
    depense(0, QStringLiteral("Restauration"), QStringLiteral("625700"));
    depense(1, QStringLiteral("Restaurant"), QStringLiteral("625700"));

    // MoisSaisie 0 with year 2011 is printed as "Janvier 2011". The 10000 deposit prints as the
    // 100,00 "Acompte versé".
    StructVornelle mois;
    mois.MoisSaisie = 0;
    mois.AnneeSaisie = QStringLiteral("2011");
    mois.TabFrais = lignes;
    mois.AcompteRecu = Centimes(10000);
    mois.VerrouSaisie = true;
    // The only month, selected by NoteEnCours = 0.
    Infos.TabVornelle = {mois};
    Infos.NoteEnCours = 0;
    // Runs after the defaults, so a callback can override any of them before the report data is
    // built.
    if (reglages)
        reglages(Infos);
    // Must come last so that InfosTc reflects every change made above, callback included.
    PreparerEdition();
}

// Lines of the same expense, one per client "ClientNN", to fill pages.
ArrayStructSaisieFrais LignesNumerotees(int nombre)
{
    // Identical 10,00 taxi lines with no VAT. The client numbers are zero-padded so each name is a
    // distinct word that a search can find once.
    ArrayStructSaisieFrais lignes;
    for (int i = 1; i <= nombre; ++i)
        lignes.append(Frais(QStringLiteral("03/01/2011"), QStringLiteral("Client%1").arg(i, 2, 10, QLatin1Char('0')),
                            QStringLiteral("Taxi"), QStringLiteral("624100"), 1000, 0));
    return lignes;
}

void SansEcritures(StructInfos& infos)
{
    // Turning this off drops the portrait accounting-entry page, leaving the landscape report
    // alone (one page in EnteteEtBoitesPlaces).
    infos.Application.AjoutEcritureComptableEnPDF = false;
}

// First row of the rendered page, at column x, whose pixel has `couleur`; -1 when none.
int PremiereRangee(const QImage& image, int x, const QColor& couleur, int depuis = 0)
{
    // Scans down one column from `depuis`. Only the RGB bits are compared, so alpha never prevents
    // a match.
    for (int y = depuis; y < image.height(); ++y)
        if ((image.pixel(x, y) & 0xFFFFFF) == (couleur.rgb() & 0xFFFFFF))
            return y;
    return -1;
}

// QColor built from a QRgb ignores alpha, so the result compares equal to the opaque colour
// constants.
QColor Pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Each test gets a fresh temporary folder and a recorder of the messages the report shows, so
// message counts start at zero.
class TestFraisPdf : public ::testing::Test
{
protected:
    // Declared before Fichier because members are built in declaration order, and Fichier's
    // initializer needs the folder's path.
    QTemporaryDir Dossier;
    QString Fichier = Dossier.filePath(QStringLiteral("AB-2011-01.pdf"));
    TReponsesDialogues Reponses;

    void Generer()
    {
        // A failed ASSERT here returns only from this helper; the calling test keeps running and
        // reports the failure.
        ASSERT_TRUE(GenererFraisPDF(Fichier));
        // Success must also come without any message to the user.
        EXPECT_TRUE(Reponses.Messages().isEmpty());
    }

    // The word that follows the one word `texte` of the page.
    TMotPdf MotSuivant(const QString& texte, int page)
    {
        // Words come in reading order across the whole file. The word returned can lie on the next
        // page if `texte` ends its page.
        const QList<TMotPdf> mots = LireMotsPdf(Fichier);
        for (qsizetype i = 0; i + 1 < mots.size(); ++i)
            if (mots[i].Page == page && mots[i].Texte == texte)
                return mots[i + 1];
        ADD_FAILURE() << texte.toStdString() << " not found on page " << page;
        return TMotPdf();
    }

    // The one word `texte` of the page.
    TMotPdf Mot(const QString& texte, int page)
    {
        // Flags zero or several matches. When there is none, value(0) hands back a default word so
        // the test can go on.
        const QList<TMotPdf> mots = ChercherMotsPdf(LireMotsPdf(Fichier), texte, page);
        EXPECT_EQ(mots.size(), 1) << texte.toStdString() << " on page " << page;
        return mots.value(0);
    }

    // The top of the expense table of the first page: the frame row above its first sky-blue row.
    int HautTableau() { return PremiereRangee(RendrePagePdf(Fichier, 1), 30, CouleurEntete) - 1; }
};

TEST_F(TestFraisPdf, PagesPaysageSuiviesDesPagesDEcriture)
{
    PreparerDossier(LignesMois());
    Generer();
    // Two pages are expected because the accounting entry is on by default.
    const QList<TPagePdf> pages = LirePagesPdf(Fichier);
    ASSERT_EQ(pages.size(), 2);
    // A4 both ways (the PDF page is given in whole points).
    EXPECT_NEAR(pages[0].LargeurPixels(), 1123, 1);
    EXPECT_NEAR(pages[0].HauteurPixels(), 794, 1);
    EXPECT_TRUE(pages[0].Paysage());
    EXPECT_NEAR(pages[1].LargeurPixels(), 794, 1);
    EXPECT_NEAR(pages[1].HauteurPixels(), 1123, 1);
    EXPECT_FALSE(pages[1].Paysage());

    const QStringList page1 = LireLignesPdf(Fichier, 1);
    // The summary figures follow from the month's lines: TTC 25 + 45,50 + 0 + 84,20 + 30 + 120 -
    // 20 = 284,70. VAT 4,10 + 7,46 + 4,92 + 19,67 - 3,28 = 32,87. HT is 284,70 - 32,87 = 251,83.
    const QStringList attendues = {
        QString::fromUtf16(u"Orvask Conseil Période : Janvier 2011"),
        QStringLiteral("12 rue des Lilas"),
        QStringLiteral("Vornelle"),
        QString::fromUtf16(u"Bâtiment B AB-2011-01"),
        QStringLiteral("75011 Paris"),
        QString::fromUtf16(u"Employé Véhicule(s)"),
        QString::fromUtf16(u"Nom : Anne Bernard Clio (5CV) : Taux IK = 0,405 €"),
        QStringLiteral("Fonction : Consultante"),
        QString::fromUtf16(u"Date Client Libellé Dépense Nb Km TTC TVA Refact Analytique Pièce"),
        QStringLiteral("03/01/2011 Durand (C01) Rendez-vous Taxi 25,00 4,10 Oui A1 1"),
        QStringLiteral("05/01/2011 Durand (C01) Rendez-vous Restaurant 45,50 7,46 A1"),
        QStringLiteral("Martin Rendez-vous IK (Clio) 208 84,20"),
        QStringLiteral("07/01/2011"),
        QString::fromUtf16(
            u"Départ : 12 rue des Lilas, 75011 Paris - Destination : 4 avenue du Port, 13002 Marseille - "
            u"Commentaire : salon annuel"),
        QStringLiteral("12/01/2011 Martin Rendez-vous Restaurant 30,00 4,92 B2"),
        QString::fromUtf16(u"10/01/2011 Martin Rendez-vous Hôtel 120,00 19,67 3"),
        QStringLiteral("15/01/2011 Total Rendez-vous Carburant -20,00 -3,28"),
        QString::fromUtf16(u"Synthèse Récapitulatif"),
        QString::fromUtf16(u"Visa du salarié : Total des frais TTC 284,70 € Total HT 251,83 €"),
        QString::fromUtf16(u"Total TVA 32,87 €"),
        QString::fromUtf16(u"Acompte versé 100,00 € Nb Kilomètres parcourus 208 Km"),
        QString::fromUtf16(u"Solde à payer 64,70 € Frais à refacturer (8,78%) 25,00 €"),
        QString::fromUtf16(u"Visa administratif Catégorie de dépenses"),
        QString::fromUtf16(u"Mode de réglement : IK 84,20 €"),
        QString::fromUtf16(u"Date de réglement : Transport 25,00 €"),
        QString::fromUtf16(u"Banque : Hébergement 120,00 €"),
        QString::fromUtf16(u"Restauration 75,50 €"),
        QStringLiteral("Page 1"),
    };
    EXPECT_EQ(EnTexte(page1), EnTexte(attendues));

    // The accounting entry: the two analytic codes of the restaurant make one line here.
    const QStringList page2 = LireLignesPdf(Fichier, 2);
    // Debits sum to 284,70, matching the credits 120,00 + 164,70; the deposit is not part of the
    // entry. 445660 gathers 7,46 + 4,10 + 4,92 - 3,28 = 13,20, since lines without a VAT account
    // fall back to the default. The zero Parking line on 625100 adds nothing to the IK line.
    const QStringList ecriture = {
        QString::fromUtf16(u"Ecriture Comptable : VRN - 01/2011 Débit Crédit"),
        QString::fromUtf16(u"606140 AB - Carburant -16,72 €"),
        QString::fromUtf16(u"624100 AB - Taxi 20,90 €"),
        QString::fromUtf16(u"625100 AB - IK 84,20 €"),
        QString::fromUtf16(u"625600 AB - Hôtel 100,33 €"),
        QString::fromUtf16(u"625700 AB - Restaurant 63,12 €"),
        QString::fromUtf16(u"445660 AB - TVA Déductible 13,20 €"),
        QString::fromUtf16(u"445661 AB - TVA Déductible 19,67 €"),
        QString::fromUtf16(u"467100 AB - Créditeurs - Réglé CB Prof 120,00 €"),
        QString::fromUtf16(u"425100 AB - Créditeurs - A régler 164,70 €"),
        QStringLiteral("Page 2"),
    };
    EXPECT_EQ(EnTexte(page2), EnTexte(ecriture));

    // Footers at the bottom right of each page, in its own size.
    const TMotPdf pied1 = MotSuivant(QStringLiteral("Page"), 1);
    EXPECT_EQ(pied1.Texte, QStringLiteral("1"));
    EXPECT_NEAR(pied1.Droite, 1123 - 25, 1.5);
    EXPECT_NEAR(pied1.Haut, 794 - 25, 3);
    const TMotPdf pied2 = MotSuivant(QStringLiteral("Page"), 2);
    EXPECT_EQ(pied2.Texte, QStringLiteral("2"));
    EXPECT_NEAR(pied2.Droite, 794 - 25, 1.5);
    EXPECT_NEAR(pied2.Haut, 1123 - 25, 3);
}

TEST_F(TestFraisPdf, EnteteEtBoitesPlaces)
{
    PreparerDossier(LignesMois(), SansEcritures);
    Generer();
    EXPECT_EQ(LirePagesPdf(Fichier).size(), 1);
    const TMotPdf titre = Mot(QStringLiteral("Vornelle"), 1);
    // 562 is half of the 1123-pixel landscape width, so the title is centred.
    EXPECT_NEAR((titre.Gauche + titre.Droite) / 2, 562, 1.5);
    EXPECT_NEAR(titre.Haut, 25, 4);
    EXPECT_NEAR(Mot(QStringLiteral("2011"), 1).Droite, 1123 - 35, 1.5);
    EXPECT_NEAR(Mot(QString::fromUtf16(u"Véhicule(s)"), 1).Droite, 1123 - 25, 1.5);
    const TMotPdf taux = MotSuivant(QStringLiteral("0,405"), 1);
    EXPECT_EQ(taux.Texte, QString::fromUtf16(u"€"));
    EXPECT_NEAR(taux.Droite, 1123 - 25, 1.5);
    // "Synthèse" and "Récapitulatif" start level; the value cells end on the box's right edge.
    const TMotPdf synthese = Mot(QString::fromUtf16(u"Synthèse"), 1);
    const TMotPdf recapitulatif = Mot(QString::fromUtf16(u"Récapitulatif"), 1);
    EXPECT_NEAR(synthese.Haut, recapitulatif.Haut, 0.5);
    EXPECT_NEAR(synthese.Gauche, 25 + 2, 1.5);
    // The recap box is 400 wide, ends 25 from the right edge, and its text starts 2 inside it.
    EXPECT_NEAR(recapitulatif.Gauche, 1123 - 25 - 400 + 2, 1.5);

    const QImage image = RendrePagePdf(Fichier, 1);
    // Starting 10 above the heading word finds the blue header row of the boxes rather than the
    // table's header. One row up is the frame.
    const int haut = PremiereRangee(image, 30, CouleurEntete, int(synthese.Haut) - 10) - 1;
    // Both boxes share the same top.
    EXPECT_EQ(PremiereRangee(image, 1123 - 25 - 400 + 5, CouleurEntete, int(synthese.Haut) - 10) - 1, haut);
    // The four value cells: light grey, empty grey for the hidden company card, silver balance.
    EXPECT_EQ(Pixel(image, 25 + 324 + 3, haut + 19 + 3), CouleurValeur);
    EXPECT_EQ(Pixel(image, 25 + 324 + 3, haut + 19 + 17 + 3), CouleurValeur);
    EXPECT_EQ(Pixel(image, 25 + 324 + 3, haut + 19 + 51 + 3), CouleurSolde);
    // The value cell ends with its border 75 pixels after its left edge, and the page is white
    // just past it.
    EXPECT_EQ(Pixel(image, 25 + 324 + 75, haut + 19 + 51 + 3), CouleurBordure);
    EXPECT_EQ(Pixel(image, 25 + 324 + 76, haut + 19 + 51 + 3), QColor(Qt::white));
}

TEST_F(TestFraisPdf, ColonnesMinimalesSeParagentLaLargeur)
{
    PreparerDossier(LignesMois(), [](StructInfos& infos) {
        StructParamApplication& o = infos.Application;
        // Chained assignment: every named option becomes false, leaving only Date, Client, Dépense
        // and TTC.
        o.AffLibelle = o.AffNbKm = o.AffTVA = o.AffCBPro = o.AffRefacturation = o.AffAnalytique = o.AffPiece = false;
        o.AffCommentaire = o.AfficherAdresseComplete = o.AjoutEcritureComptableEnPDF = false;
    });
    Generer();
    const QStringList page = LireLignesPdf(Fichier, 1);
    EXPECT_TRUE(page.contains(QString::fromUtf16(u"Date Client Dépense TTC")));
    // E = rnd((1123 - 50 - 401) / 2) = 336: Client 486 wide from 104, Dépense 446 from 589, TTC 65 from 1034.
    const auto centre = [&](const QString& texte) {
        const TMotPdf m = Mot(texte, 1);
        return (m.Gauche + m.Droite) / 2;
    };
    EXPECT_NEAR(centre(QStringLiteral("Client")), 104 + 486 / 2.0 - 1, 1.5);
    EXPECT_NEAR(centre(QString::fromUtf16(u"Dépense")), 589 + 446 / 2.0 - 1, 1.5);
    const TMotPdf ttc = MotSuivant(QString::fromUtf16(u"Dépense"), 1);
    EXPECT_EQ(ttc.Texte, QStringLiteral("TTC"));
    EXPECT_NEAR((ttc.Gauche + ttc.Droite) / 2, 1034 + 65 / 2.0 - 1, 1.5);
    const QImage image = RendrePagePdf(Fichier, 1);
    const int haut = HautTableau();
    // The TTC column's right border is the table's last pixel; one pixel further is the page
    // background.
    EXPECT_EQ(Pixel(image, 1034 + 64, haut + 5), CouleurBordure);
    EXPECT_EQ(Pixel(image, 1034 + 65, haut + 5), QColor(Qt::white));
    // Without the company-card column the balance still deducts the company-card lines.
    EXPECT_FALSE(LireTextePdf(Fichier, 1).contains(QString::fromUtf16(u"réglé par CB Pro")));
    // 64,70 is still 284,70 - 100,00 - 120,00.
    EXPECT_TRUE(page.contains(QString::fromUtf16(u"Solde à payer 64,70 € Catégorie de dépenses")));
}

TEST_F(TestFraisPdf, FondsAlternesEtLigneDeKilometres)
{
    PreparerDossier(LignesMois(), SansEcritures);
    Generer();
    const QImage image = RendrePagePdf(Fichier, 1);
    // A line of amount zero leaves a gap: each drawn line keeps the fill of its own index.
    const struct
    {
        const char* Date;
        QColor Fond;
    } lignes[] = {{"03/01/2011", CouleurLignePaire},   {"05/01/2011", CouleurLigneImpaire},
                  {"07/01/2011", CouleurLigneImpaire}, {"12/01/2011", CouleurLignePaire},
                  {"10/01/2011", CouleurLigneImpaire}, {"15/01/2011", CouleurLignePaire}};
    const QList<TMotPdf> mots = LireMotsPdf(Fichier);
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.Date);
        const QList<TMotPdf> date = ChercherMotsPdf(mots, QLatin1String(l.Date), 1);
        ASSERT_EQ(date.size(), 1);
        // x = 28 is just inside the table's left border at 25, clear of any text.
        EXPECT_EQ(Pixel(image, 28, int(date[0].Haut) + 2), l.Fond);
    }
    EXPECT_FALSE(LireTextePdf(Fichier, 1).contains(QStringLiteral("Parking")));

    // The mileage line: a Date cell two bands high, its date centred in it, and the extra cell
    // spanning the columns after Date on the second band.
    const TMotPdf date = Mot(QStringLiteral("07/01/2011"), 1);
    const TMotPdf client = ChercherMotsPdf(mots, QStringLiteral("Martin"), 1).value(0);
    const TMotPdf depart = Mot(QString::fromUtf16(u"Départ"), 1);
    // The date sits about half a 17-pixel band lower than the client, centred across both bands.
    EXPECT_NEAR(date.Haut - client.Haut, 8, 1.5);
    EXPECT_NEAR(depart.Haut - client.Haut, 17, 1);
    // The extra cell starts where the Date column ends, at 104, plus a 2-pixel inset.
    EXPECT_NEAR(depart.Gauche, 104 + 2, 1.5);
    // Scanning from just above the client finds the top border of the mileage line.
    const int hautLigne = PremiereRangee(image, 60, CouleurBordure, int(client.Haut) - 6);
    // Thirty pixels down, inside the second band, the left border and the Date column's right
    // border still run.
    EXPECT_EQ(Pixel(image, 25, hautLigne + 30), CouleurBordure);
    EXPECT_EQ(Pixel(image, 104, hautLigne + 30), CouleurBordure);
    // The line's bottom border lies two bands (34) below its top, with the odd fill just above it.
    EXPECT_EQ(Pixel(image, 60, hautLigne + 34), CouleurBordure);
    EXPECT_EQ(Pixel(image, 60, hautLigne + 33), CouleurLigneImpaire);
}

TEST_F(TestFraisPdf, TexteComplementaireJamaisCoupe)
{
    // All columns shown: the extra cell is 993 pixels wide, its text 991.
    const auto tousAffiches = [](StructInfos& infos) {
        infos.Application.AffCBPro = true;
        infos.Application.AjoutEcritureComptableEnPDF = false;
    };
    // A scratch canvas, used only to measure text with the report's font.
    TCanevasPdf mesure(Dossier.filePath(QStringLiteral("mesure.pdf")));
    InitialiserPolice(mesure);
    // Long words waste room at each break: find a comment that the width estimate gives fewer lines
    // than its words take once wrapped.
    const QStringList mots = {QStringLiteral("établissements"), QStringLiteral("fournisseurs"),
                              QStringLiteral("démonstration"), QStringLiteral("intercommunales"),
                              QStringLiteral("administratives")};
    QString commentaire;
    int estimees = 0;
    int reelles = 0;
    // Grows the comment one word at a time until real wrapping needs more lines than the estimate,
    // and the estimate is above one. The search stops after 200 words in any case.
    for (int i = 0; i < 200 && !(reelles > estimees && estimees > 1); ++i) {
        commentaire += (commentaire.isEmpty() ? QString() : QStringLiteral(" ")) + mots[i % mots.size()];
        const QString texte = QStringLiteral("Commentaire : ") + commentaire;
        estimees = 1;
        // The estimate divides the full text width over as many lines as needed for each to fit in
        // 1123 - 50 - 80 = 993.
        while (mesure.LargeurTexte(texte) / double(estimees) > 1123 - 50 - 80)
            ++estimees;
        // The real count wraps whole words at the 991-pixel text width.
        reelles = mesure.NombreLignesTexte(texte, 991);
    }
    // Guards that the search found a case where the estimate falls short.
    ASSERT_GT(reelles, estimees);

    ArrayStructSaisieFrais lignes = LignesNumerotees(2);
    lignes[0].Commentaire = commentaire;
    PreparerDossier(lignes, tousAffiches);
    Generer();
    const QList<TMotPdf> tous = LireMotsPdf(Fichier);
    const TMotPdf premier = ChercherMotsPdf(tous, QStringLiteral("Client01"), 1).value(0);
    const TMotPdf suivant = ChercherMotsPdf(tous, QStringLiteral("Client02"), 1).value(0);
    // The next line comes after as many bands as the text takes, and the text stays above it.
    EXPECT_NEAR(suivant.Haut - premier.Haut, 17 * (reelles + 1), 1);
    double basTexte = 0;
    int motsTexte = 0;
    for (const TMotPdf& m : tous)
        if (mots.contains(m.Texte)) {
            basTexte = qMax(basTexte, m.Bas);
            ++motsTexte;
        }
    // Every word is drawn, none lost: the word count equals the spaces plus one.
    EXPECT_EQ(motsTexte, commentaire.count(QLatin1Char(' ')) + 1);
    EXPECT_LT(basTexte, suivant.Haut - 2);
}

TEST_F(TestFraisPdf, SautsDePageDuTableauEtDesBoites)
{
    // The capacity of the first page follows from where the table starts.
    PreparerDossier(LignesNumerotees(1), SansEcritures);
    Generer();
    const int haut = HautTableau();
    const int H = 794;
    // The lines fit while each 17-pixel band stays above the 25 margin and the 18 of the footer.
    // With haut = 300, for example: (794 - 25 - 18 - 319) / 17 + 1 = 25 + 1 = 26.
    const int lignesQuiTiennent = (H - 25 - 18 - (haut + 19)) / 17 + 1;
    // Boxes: 75 + 75 (distance shown) + 20 + 18 for each of the 4 level-0 rows of the cumulative list.
    const int besoin = 75 + 75 + 20 + 4 * 18;
    // With the same haut = 300 and besoin = 242: (794 - 25 - 242 - 319) / 17 = 12 lines leave room
    // for the boxes.
    const int lignesAvecBoites = (H - 25 - besoin - (haut + 19)) / 17;
    // The boxes must cost at least one line, or the cases below would not differ.
    ASSERT_GT(lignesQuiTiennent, lignesAvecBoites);

    const auto pageDe = [&](const QString& texte) {
        const QList<TMotPdf> mots = ChercherMotsPdf(LireMotsPdf(Fichier), texte);
        // -1 both when the word is missing and when it appears more than once.
        return mots.size() == 1 ? mots[0].Page : -1;
    };
    const auto client = [](int i) { return QStringLiteral("Client%1").arg(i, 2, 10, QLatin1Char('0')); };

    // Lines that just fit with the boxes, then one more: the boxes move to a new page as a block.
    PreparerDossier(LignesNumerotees(lignesAvecBoites), SansEcritures);
    Generer();
    EXPECT_EQ(LirePagesPdf(Fichier).size(), 1);
    PreparerDossier(LignesNumerotees(lignesAvecBoites + 1), SansEcritures);
    Generer();
    ASSERT_EQ(LirePagesPdf(Fichier).size(), 2);
    EXPECT_EQ(pageDe(client(lignesAvecBoites + 1)), 1);
    EXPECT_EQ(pageDe(QString::fromUtf16(u"Synthèse")), 2);
    EXPECT_EQ(pageDe(QString::fromUtf16(u"Récapitulatif")), 2);
    // Page 1 ends with its footer; no part of the boxes stays behind.
    EXPECT_EQ(LireLignesPdf(Fichier, 1).last(), QStringLiteral("Page 1"));
    const QImage page2 = RendrePagePdf(Fichier, 2);
    // On the new page both boxes start at the top margin, their blue row just under the frame at
    // 25.
    EXPECT_EQ(PremiereRangee(page2, 30, CouleurEntete), 26);
    EXPECT_EQ(PremiereRangee(page2, 1123 - 25 - 400 + 5, CouleurEntete), 26);

    // Lines that just fit on the page, then one more: it opens the next page under a new header.
    PreparerDossier(LignesNumerotees(lignesQuiTiennent), SansEcritures);
    Generer();
    EXPECT_EQ(pageDe(client(lignesQuiTiennent)), 1);
    // A full page still has a single table header.
    EXPECT_EQ(pageDe(QStringLiteral("Client")), 1);
    PreparerDossier(LignesNumerotees(lignesQuiTiennent + 1), SansEcritures);
    Generer();
    EXPECT_EQ(pageDe(client(lignesQuiTiennent)), 1);
    EXPECT_EQ(pageDe(client(lignesQuiTiennent + 1)), 2);
    const QList<TMotPdf> entetes = ChercherMotsPdf(LireMotsPdf(Fichier), QStringLiteral("Client"), 2);
    ASSERT_EQ(entetes.size(), 1);
    // The repeated header starts at the top margin, and the first line follows 19 lower.
    EXPECT_NEAR(entetes[0].Haut, 25 + 3, 2);
    EXPECT_NEAR(ChercherMotsPdf(LireMotsPdf(Fichier), client(lignesQuiTiennent + 1), 2).value(0).Haut, 25 + 19 + 2, 2);

    // The last line that fits alone does not fit with its extra text: the break comes before it.
    ArrayStructSaisieFrais lignes = LignesNumerotees(lignesQuiTiennent);
    // The comment adds a second band to the last line, which then no longer fits on page 1.
    lignes.last().Commentaire = QStringLiteral("une ligne de plus");
    PreparerDossier(lignes, SansEcritures);
    Generer();
    EXPECT_EQ(pageDe(client(lignesQuiTiennent - 1)), 1);
    EXPECT_EQ(pageDe(client(lignesQuiTiennent)), 2);
    // The line and its text move together; the text is never split from its line.
    EXPECT_EQ(pageDe(QStringLiteral("plus")), 2);
}

TEST_F(TestFraisPdf, OptionsDeLaSyntheseEtDuRecapitulatif)
{
    // Company card shown; nothing to re-invoice; no personal vehicle.
    ArrayStructSaisieFrais lignes = LignesMois();
    // Nothing re-invoiced gives 0,00 re-invoiced and 0,00%.
    for (StructSaisieFrais& l : lignes)
        l.Refacturation = false;
    PreparerDossier(lignes, [](StructInfos& infos) {
        infos.Application.AffCBPro = true;
        infos.Application.AjoutEcritureComptableEnPDF = false;
        infos.Vehicules[0].VehiculePersonnel = false;
    });
    Generer();
    const QStringList page = LireLignesPdf(Fichier, 1);
    // With the company-card column shown, its 120,00 total appears in the summary.
    EXPECT_TRUE(page.contains(QString::fromUtf16(u"Total réglé par CB Pro 120,00 € Total TVA 32,87 €")));
    EXPECT_TRUE(page.contains(QString::fromUtf16(u"Solde à payer 64,70 € Frais à refacturer (0,00%) 0,00 €")));
    EXPECT_FALSE(LireTextePdf(Fichier, 1).contains(QString::fromUtf16(u"Véhicule")));
    // Without vehicles the table starts 10 below the line under "Fonction : ".
    TCanevasPdf mesure(Dossier.filePath(QStringLiteral("mesure.pdf")));
    InitialiserPolice(mesure);
    // HauteurTexte of an empty string gives one text line's height. The table starts that plus 3
    // plus 10 below the top of "Fonction".
    EXPECT_NEAR(HautTableau() - Mot(QStringLiteral("Fonction"), 1).Haut, mesure.HauteurTexte(QString()) + 3 + 10, 2);

    // A month whose amounts are all zero: the percentage is 0 as well.
    PreparerDossier({Frais(QStringLiteral("03/01/2011"), QStringLiteral("Martin"), QStringLiteral("Taxi"),
                           QStringLiteral("624100"), 0, 0)},
                    SansEcritures);
    Generer();
    EXPECT_TRUE(LireLignesPdf(Fichier, 1)
                    .contains(QString::fromUtf16(u"Solde à payer -100,00 € Frais à refacturer "
                                                 u"(0,00%) 0,00 €")));
}

TEST_F(TestFraisPdf, EchecsSansFichierProduitNiRemplace)
{
    PreparerDossier(LignesMois());
    // A file held by another opening: the in-use warning, the file untouched.
    {
        QFile fichier(Fichier);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("ancien");
        fichier.flush();
        // An exclusive non-blocking lock held while the report runs must make it fail with a
        // single in-use message naming the file.
        ASSERT_EQ(::flock(fichier.handle(), LOCK_EX | LOCK_NB), 0);
        EXPECT_FALSE(GenererFraisPDF(Fichier));
        ASSERT_EQ(Reponses.Messages().size(), 1);
        EXPECT_TRUE(Reponses.Messages()[0].Texte.contains(Fichier));
        EXPECT_TRUE(Reponses.Messages()[0].Texte.contains(QString::fromUtf16(u"en cours d'utilisation")));
    }
    // The locked file still holds its old bytes after the failure.
    QFile lu(Fichier);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    EXPECT_EQ(lu.readAll(), QByteArray("ancien"));
    lu.close();

    // A folder that does not exist, a target that is a folder, a disk that fills up after 4 096
    // bytes: the report's warning with the file and the system's reason, and nothing written.
    const QString absent = Dossier.filePath(QStringLiteral("absent/AB.pdf"));
    const QString dossier = Dossier.filePath(QStringLiteral("dossier.pdf"));
    ASSERT_TRUE(QDir(Dossier.path()).mkdir(QStringLiteral("dossier.pdf")));
    // Each case pairs a target and a file-size limit with the system reason expected in the
    // message.
    const struct
    {
        QString Cible;
        rlim_t Limite;
        QString Raison;
    } cas[] = {{absent, RLIM_INFINITY, QStringLiteral("fichier ou dossier introuvable")},
               {dossier, RLIM_INFINITY, QStringLiteral("c'est un dossier, pas un fichier")},
               {Fichier, 4096, QStringLiteral("le fichier est trop grand")}};
    for (const auto& c : cas) {
        // Cleared per case so each one is checked for exactly one message.
        Reponses.Vider();
        bool resultat = true;
        {
            TLimiteTailleFichier disque(c.Limite);
            resultat = GenererFraisPDF(c.Cible);
        }
        EXPECT_FALSE(resultat);
        ASSERT_EQ(Reponses.Messages().size(), 1);
        // The generic report error, two carriage returns, then the file and the reason.
        EXPECT_EQ(
            Reponses.Messages()[0].Texte,
            MessageErreurPdf +
                QString::fromUtf16(u"\r\rLe fichier \"%1\" n'a pas pu être enregistré : %2.").arg(c.Cible, c.Raison));
    }
    // The failed cases created nothing and left the folder target as a folder.
    EXPECT_FALSE(QFile::exists(absent));
    EXPECT_TRUE(QFileInfo(dossier).isDir());
    Reponses.Vider();
    // Month index 12 is not in the prepared January file, so the drawing fails before any file is
    // written, leaving only the generic message.
    InfosTc.MoisEnCours = 12;
    EXPECT_FALSE(GenererFraisPDF(Fichier));
    ASSERT_EQ(Reponses.Messages().size(), 1);
    EXPECT_EQ(Reponses.Messages()[0].Texte, MessageErreurPdf);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    EXPECT_EQ(lu.readAll(), QByteArray("ancien"));
    // No temporary or hidden file is left in the folder, only the original.
    EXPECT_EQ(QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("AB-2011-01.pdf")});
}
} // namespace
