// The outputs of a consolidated month built from a realistic year of six employees (the built-in
// expense list, two dozen clients, mileage with vehicles, VAT, company card, re-invoicing, analytic
// codes, vouchers): the analysis workbook, the accounting entry pages and the two analysis reports.
// Each is kept under the build folder (apercus/realiste-*) to be looked at, and checked against the
// others: they all show the same month.

#include "RapportAnalyse.h"
#include "RapportConsolidation.h"

#include "AideRapports.h"
#include "DonneesDefaut.h"
#include "Edition.h"
#include "EditionEcritures.h"
#include "ExportAnalyses.h"
#include "LecteurPdf.h"
#include "LecteurXls.h"
#include "Messages.h"
#include "ReglesListes.h"
#include "Support.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace
{
struct TTypeFrais
{
    const char16_t* Depense;
    const char16_t* Compte;
    double TauxTVA;
    qint64 MinCentimes, MaxCentimes;
};

// The expense types the employees use most, with the accounts and VAT rates of the built-in list.
const TTypeFrais TypesFrais[] = {
    {u"Restaurant", u"625600", 5.5, 1200, 9800}, {u"Hôtel", u"625100", 0, 6500, 18900},
    {u"Train", u"625100", 0, 2300, 14500},       {u"Taxi", u"625100", 0, 1200, 6500},
    {u"Parking", u"625100", 19.6, 300, 2800},    {u"Péage", u"625100", 19.6, 250, 4200},
    {u"Carburant", u"606800", 0, 3000, 8500},    {u"Fournitures administratives", u"606400", 19.6, 500, 4500},
    {u"Téléphone", u"626200", 19.6, 2000, 4900}, {u"Cadeaux client", u"623400", 19.6, 1500, 12000},
};

const char16_t* const Clients[] = {
    u"Société Armor",      u"Durand SA",          u"Garnier & Fils", u"Lefèvre Industrie", u"Hôtel du Port",
    u"Bonnet Transports",  u"Morel Conseil",      u"Petit Bâtiment", u"Roux Électricité",  u"Fabre Agencement",
    u"Mercier Logistique", u"Blanc Imprimerie",   u"Guérin Médical", u"Boyer Peinture",    u"Chevalier Énergie",
    u"Lambert Textile",    u"Faure Menuiserie",   u"Rousseau Bois",  u"Vincent Optique",   u"Muller Acier",
    u"Lemoine Verre",      u"Gauthier Papeterie", u"Perrin Alu",     u"Clément Agro",
};

struct TSalarie
{
    const char16_t* Initiales;
    const char16_t* Nom;
    const char16_t* Vehicule;
};

const TSalarie Salaries[] = {
    {u"JD", u"Jean Dupont", u"Clio"}, {u"MB", u"Marie Bernard", u"308"}, {u"PL", u"Paul Laurent", u"Mégane"},
    {u"SF", u"Sophie Fournier", u""}, {u"LG", u"Luc Girard", u"C3"},     {u"CA", u"Claire André", u"Zoé"},
};

/// A small generator of the same numbers on every run.
class TAlea
{
public:
    explicit TAlea(quint32 graine) : FEtat(graine) {}
    quint32 Suivant()
    {
        FEtat = FEtat * 1664525u + 1013904223u;
        return FEtat >> 8;
    }
    int Entre(int de, int a) { return de + int(Suivant() % quint32(a - de + 1)); }
    bool Chance(int pourcent) { return Entre(1, 100) <= pourcent; }

private:
    quint32 FEtat;
};

QString T(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

// One month of one employee: 10 to 18 lines on working days, a few of them mileage lines.
ArrayStructSaisieFrais MoisSalarie(TAlea& alea, const TSalarie& salarie, int mois, int& piece)
{
    ArrayStructSaisieFrais lignes;
    const int nombre = alea.Entre(10, 18);
    for (int i = 0; i < nombre; ++i) {
        StructSaisieFrais f;
        f.Date = QStringLiteral("%1/%2/2011")
                     .arg(alea.Entre(1, 28), 2, 10, QLatin1Char('0'))
                     .arg(mois + 1, 2, 10, QLatin1Char('0'));
        // The first clients are the busiest.
        const int client = std::min(alea.Entre(0, 23), alea.Entre(0, 23));
        f.Compte = T(Clients[client]);
        if (alea.Chance(35))
            f.Libelle = alea.Chance(50) ? QStringLiteral("Visite chantier") : QStringLiteral("Réunion de suivi");
        if (alea.Chance(20) && salarie.Vehicule[0]) {
            f.DepenseIK = true;
            f.Depense = QStringLiteral("IK");
            f.NoCompte = QStringLiteral("625100");
            f.NbKm = alea.Entre(12, 640);
            f.Vehicule.Modele = T(salarie.Vehicule);
            f.Vehicule.TauxKm = 0.405;
            f.TTC = Centimes(qRound64(f.NbKm * 40.5));
        } else {
            const TTypeFrais& type = TypesFrais[alea.Entre(0, int(std::size(TypesFrais)) - 1)];
            f.Depense = T(type.Depense);
            f.NoCompte = T(type.Compte);
            f.TauxTVA = type.TauxTVA;
            f.TTC = Centimes(alea.Entre(int(type.MinCentimes), int(type.MaxCentimes)));
            if (type.TauxTVA > 0) {
                f.TVA = Centimes(qRound64(double(f.TTC.EnReel()) * 100 * type.TauxTVA / (100 + type.TauxTVA)));
                f.NoCompteTVA = type.TauxTVA > 10 ? QStringLiteral("445660") : QStringLiteral("445662");
            }
            f.CBPro = alea.Chance(25);
            if (alea.Chance(85))
                f.Piece = ++piece;
        }
        f.Refacturation = alea.Chance(40);
        if (alea.Chance(40))
            f.Analytique = alea.Chance(50) ? QStringLiteral("CH12") : QStringLiteral("FORM");
        if (alea.Chance(15))
            f.Commentaire = QStringLiteral("Avec le client");
        // Now and then a line left at zero or a refund.
        if (alea.Chance(3))
            f.TTC = f.TVA = Currency();
        else if (alea.Chance(2))
            f.TTC = Currency() - f.TTC, f.TVA = Currency() - f.TVA;
        lignes.append(f);
    }
    return lignes;
}

// InfosTc as the consolidation of the six employees' files fills it for March 2011.
void ConsoliderAnnee()
{
    RazInfos();
    InfosTc = StructInfosTc();
    InfosTc.MoisEnCours = 2;
    InfosTc.AnneeEnCours = QStringLiteral("2011");
    TAlea alea(2011);
    for (const TSalarie& salarie : Salaries) {
        TableMoisAnnee table;
        int piece = 0;
        for (int m = 0; m < 12; ++m)
            table[std::size_t(m)].TabFrais = MoisSalarie(alea, salarie, m, piece);
        RemplirEditionFrais(T(salarie.Initiales), table);
        InfosTc.TabSalarie.append(StructEditionSalarie{T(salarie.Initiales), T(salarie.Nom)});
    }
    ChargerDepensesParDefaut(InfosTc.Depenses);
    CalculerCumulsDepenses(InfosTc.MoisEnCours);
    CalculerTotauxMois(InfosTc.MoisEnCours);
}

QString Apercu(const QString& nom)
{
    const QString chemin = CheminApercu(nom);
    QFile::remove(chemin);
    return chemin;
}

/// A French amount as the outputs print it ("1 234,56", "-12,00", "1 234 €"), in cents.
qint64 LireCentimes(QString texte)
{
    texte.remove(QChar(0x20AC));
    texte.remove(QLatin1Char(' '));
    texte.remove(QChar(0x00A0));
    texte.remove(QChar(0x202F));
    texte.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valeur = texte.toDouble(&ok);
    EXPECT_TRUE(ok) << texte.toStdString();
    return qRound64(valeur * 100);
}

/// The words of a page band [de, a[ on the line of `mot`, joined without blanks.
QString Bande(const QList<TMotPdf>& mots, const TMotPdf& mot, double de, double a)
{
    QString texte;
    const double milieu = (mot.Haut + mot.Bas) / 2;
    for (const TMotPdf& m : mots)
        if (m.Page == mot.Page && std::abs((m.Haut + m.Bas) / 2 - milieu) < 4 && m.Gauche >= de && m.Droite <= a)
            texte += m.Texte;
    return texte;
}

qint64 SommeMois(bool (*prise)(const StructEditionFrais&))
{
    qint64 somme = 0;
    for (const StructEditionFrais& l : InfosTc.TabVornelle[std::size_t(InfosTc.MoisEnCours)])
        if (prise(l))
            somme += qRound64(double(l.TTC.EnReel()) * 100);
    return somme;
}

class SortiesRealistes : public ::testing::Test
{
protected:
    void SetUp() override { ConsoliderAnnee(); }
    void TearDown() override { EXPECT_TRUE(Reponses.Messages().isEmpty()); }
    TReponsesDialogues Reponses;
};
} // namespace

// The workbook of the consolidation (every column): the list holds the month's lines but those of zero
// amount, every grouped sheet's total rows add up to the month's total, and each client has one group.
TEST_F(SortiesRealistes, ClasseurDuMois)
{
    const QString fichier = Apercu(QStringLiteral("realiste-analyses.xls"));
    ASSERT_TRUE(ExporterAnalysesExcel(fichier, true));
    const TClasseurLu lu = LireClasseurXls(fichier);
    ASSERT_TRUE(lu.Erreur.isEmpty()) << lu.Erreur.toStdString();
    EXPECT_EQ(lu.NomsFeuilles(), QStringList({T(u"Synthèse"), T(u"Par Client"), T(u"Par Dépense"), T(u"CB Pro"),
                                              T(u"A Refacturer"), T(u"Par Analytique"), T(u"Par Déplacement")}));
    const qint64 total = SommeMois([](const StructEditionFrais&) { return true; });
    const qint64 refacture = SommeMois([](const StructEditionFrais& l) { return l.Refacturation; });
    const qint64 cbPro = SommeMois([](const StructEditionFrais& l) { return l.CBPro; });
    EXPECT_EQ(total, qRound64(double(InfosTc.TotalFrais[0].EnReel()) * 100));
    QSet<QString> clients;
    int lignes = 0;
    for (const StructEditionFrais& l : InfosTc.TabVornelle[std::size_t(InfosTc.MoisEnCours)])
        if (l.TTC != Currency()) {
            clients.insert(CleSansCasse(l.Compte));
            ++lignes;
        }

    for (const TFeuilleLue& f : lu.Feuilles) {
        SCOPED_TRACE(f.Nom.toStdString());
        // "TTC" is the seventh exported column, or the sixth on "CB Pro" (no "Nb Km" there).
        const int colTTC = f.Nom == QStringLiteral("CB Pro") ? 5 : 6;
        ASSERT_EQ(f.Texte(0, colTTC), QStringLiteral("TTC"));
        qint64 sommeTotaux = 0, sommeLignes = 0;
        int totaux = 0, detail = 0;
        for (int r = 1; r < f.NbLignes; ++r) {
            const TCelluleLue* c = f.Cellule(r, colTTC);
            ASSERT_NE(c, nullptr) << r;
            ASSERT_EQ(c->Type, QStringLiteral("nombre")) << r;
            if (f.Texte(r, 0).startsWith(QStringLiteral("Total"))) {
                EXPECT_TRUE(c->Style.Gras) << r;
                EXPECT_EQ(c->Style.Fond, QColor(192, 220, 192)) << r;
                sommeTotaux += qRound64(c->Nombre * 100);
                ++totaux;
            } else {
                sommeLignes += qRound64(c->Nombre * 100);
                ++detail;
            }
        }
        const qint64 attendu = f.Nom == QStringLiteral("CB Pro")         ? cbPro
                               : f.Nom == QStringLiteral("A Refacturer") ? refacture
                                                                         : total;
        EXPECT_EQ(sommeLignes, attendu);
        if (totaux > 0) {
            EXPECT_EQ(sommeTotaux, attendu);
        }
        if (f.Nom == T(u"Synthèse") || f.Nom == T(u"Par Client") || f.Nom == T(u"Par Dépense") ||
            f.Nom == T(u"Par Déplacement")) {
            EXPECT_EQ(detail, lignes);
        }
        if (f.Nom == T(u"Par Client")) {
            EXPECT_EQ(totaux, clients.size());
        }
    }
}

// The accounting entry pages: debits equal credits, and the credits are the month's amounts.
TEST_F(SortiesRealistes, EcrituresDuMois)
{
    const QString fichier = Apercu(QStringLiteral("realiste-ecritures.pdf"));
    ASSERT_TRUE(GenererEcrituresPDF(fichier));
    EnregistrerPages(fichier, QStringLiteral("realiste-ecritures"));
    const QList<TMotPdf> mots = LireMotsPdf(fichier);
    qint64 debits = 0, credits = 0;
    int lignesDebit = 0, lignesCredit = 0;
    QSet<QPair<int, int>> vues;
    for (const TMotPdf& m : mots) {
        // One pass per line of the table: its account at the left edge.
        if (m.Gauche > 30 || m.Haut < 40 || m.Haut > 1090 || !m.Texte.at(0).isDigit())
            continue;
        const QPair<int, int> ligne{m.Page, int(m.Haut)};
        if (vues.contains(ligne))
            continue;
        vues.insert(ligne);
        const QString debit = Bande(mots, m, 25 + 364, 25 + 429);
        const QString credit = Bande(mots, m, 25 + 428, 25 + 493);
        if (!debit.isEmpty()) {
            debits += LireCentimes(debit);
            ++lignesDebit;
        }
        if (!credit.isEmpty()) {
            credits += LireCentimes(credit);
            ++lignesCredit;
        }
    }
    EXPECT_GT(lignesDebit, 40);
    EXPECT_GE(lignesCredit, int(std::size(Salaries)));
    EXPECT_EQ(debits, credits);
    EXPECT_EQ(credits, SommeMois([](const StructEditionFrais&) { return true; }));
    EXPECT_GE(LirePagesPdf(fichier).size(), 2);
}

// The consolidated report: its section 1 total is the month's total, its client table's year column adds
// up (20 clients and the others) to the year's total less the rows without client.
TEST_F(SortiesRealistes, RapportConsolide)
{
    const QString fichier = Apercu(QStringLiteral("realiste-consolidation.pdf"));
    ASSERT_TRUE(GenererRapportConsolidationPDF(fichier));
    EnregistrerPages(fichier, QStringLiteral("realiste-consolidation"));
    const QList<TMotPdf> mots = LireMotsPdf(fichier);
    // More than 20 clients: the others make one row.
    const QList<TMotPdf> autres = ChercherMotsPdf(mots, QStringLiteral("Autres"));
    EXPECT_TRUE(std::any_of(autres.cbegin(), autres.cend(), [&](const TMotPdf& m) {
        return m.Gauche < 40 && Bande(mots, m, 25, 265) == QStringLiteral("Autresclients");
    }));
    QList<TMotPdf> totaux = ChercherMotsPdf(mots, QStringLiteral("Total"));
    ASSERT_EQ(totaux.size(), 3);
    const auto unites = [](Currency c) { return qRound64(double(c.EnReel())) * 100; };
    EXPECT_EQ(LireCentimes(Bande(mots, totaux[0], 124, 199)), unites(InfosTc.TotalFrais[0]));
    EXPECT_EQ(LireCentimes(Bande(mots, totaux[0], 198, 273)), unites(InfosTc.TotalFrais[1]));
    EXPECT_EQ(LireCentimes(Bande(mots, totaux[2], 264, 354)), unites(InfosTc.TotalFrais[0]));
    EXPECT_EQ(LireCentimes(Bande(mots, totaux[2], 511, 601)), unites(InfosTc.TotalFrais[1]));
    // Every employee has his row in section 2.
    for (const TSalarie& s : Salaries)
        EXPECT_EQ(ChercherMotsPdf(mots, QLatin1Char('(') + T(s.Initiales) + QLatin1Char(')')).size(), 1)
            << T(s.Initiales).toStdString();
}

// The report of one employee's file over the year: its "Cumul" total is his year's total.
TEST_F(SortiesRealistes, RapportDUnSalarie)
{
    // Only the first employee's rows, as the open file's outputs see them.
    for (ArrayStructEditionFrais& mois : InfosTc.TabVornelle)
        mois.removeIf([](const StructEditionFrais& l) { return l.Initiales != T(Salaries[0].Initiales); });
    InfosTc.TabSalarie.resize(1);
    CalculerCumulsDepenses(InfosTc.MoisEnCours);
    CalculerTotauxMois(InfosTc.MoisEnCours);
    const QString fichier = Apercu(QStringLiteral("realiste-analyse.pdf"));
    ASSERT_TRUE(GenererRapportPDF(fichier));
    EnregistrerPages(fichier, QStringLiteral("realiste-analyse"));
    EXPECT_EQ(LirePagesPdf(fichier).size(), 1);
    const QList<TMotPdf> mots = LireMotsPdf(fichier);
    const QList<TMotPdf> totaux = ChercherMotsPdf(mots, QStringLiteral("Total"));
    ASSERT_EQ(totaux.size(), 1);
    // The last column, "Cumul", from x = 25 + 99 + 12 x 74.
    const int xCumul = 25 + 99 + 12 * 74;
    EXPECT_EQ(LireCentimes(Bande(mots, totaux[0], xCumul, xCumul + 75)),
              qRound64(double(InfosTc.TotalFrais[1].EnReel()) * 100));
}
