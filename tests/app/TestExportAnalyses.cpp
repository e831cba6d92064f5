#include "ExportAnalyses.h"

#include "ExportGrilleXls.h"

#include "LecteurXls.h"
#include "Messages.h"
#include "ReglesTris.h"
#include "Support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <sys/file.h>

namespace
{
QString Q(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

QStringList L(std::initializer_list<const char16_t*> textes)
{
    QStringList liste;
    for (const char16_t* t : textes)
        liste << QString::fromUtf16(t);
    return liste;
}

Currency E(qint64 centimes)
{
    return Currency::DepuisDixMilliemes(centimes * 100);
}

std::string Lignes(const QStringList& lignes)
{
    return lignes.join(QLatin1Char('\n')).toStdString();
}

/// A line of the month as the edition builds it.
StructEditionFrais Frais(const char16_t* date, const char16_t* compte, const char16_t* depense, qint64 ttc,
                         qint64 tva = 0)
{
    StructEditionFrais l;
    l.Date = Q(date);
    l.Initiales = QStringLiteral("JD");
    l.Compte = Q(compte);
    l.Depense = Q(depense);
    l.NoCompte = QStringLiteral("625100");
    l.TTC = E(ttc);
    l.TVA = E(tva);
    return l;
}

/// A row of a sheet read back, one text per cell: a text as it is, a number as its value ("486",
/// "12.5"), an empty cell as "".
QStringList Rangee(const TFeuilleLue& feuille, int ligne)
{
    QStringList rangee;
    for (int c = 0; c < feuille.NbColonnes; ++c) {
        const TCelluleLue* cellule = feuille.Cellule(ligne, c);
        if (!cellule)
            rangee << QString();
        else if (cellule->Type == QStringLiteral("nombre"))
            rangee << QString::number(cellule->Nombre, 'g', 15);
        else
            rangee << cellule->Texte;
    }
    return rangee;
}

/// Column 1 (the total rows' titles) of every total row of the sheet, in order.
QStringList TitresTotaux(const TFeuilleLue& feuille)
{
    QStringList titres;
    for (int r = 1; r < feuille.NbLignes; ++r)
        if (const TCelluleLue* c = feuille.Cellule(r, 0); c && c->Style.Gras)
            titres << c->Texte;
    return titres;
}

const TFeuilleLue* Feuille(const TClasseurLu& lu, const QString& nom)
{
    for (const TFeuilleLue& f : lu.Feuilles)
        if (f.Nom == nom)
            return &f;
    return nullptr;
}

class ExportAnalyses : public ::testing::Test
{
protected:
    QTemporaryDir Dossier;
    TReponsesDialogues Reponses;

    void SetUp() override
    {
        Infos = StructInfos();
        InfosTc = StructInfosTc();
        InfosTc.MoisEnCours = 0;
        InfosTc.AnneeEnCours = QStringLiteral("2011");
    }

    ArrayStructEditionFrais& Mois() { return InfosTc.TabVornelle[0]; }
    QString Chemin(const QString& nom = QStringLiteral("analyse.xls")) const { return Dossier.filePath(nom); }

    /// Exports and reads the workbook back, failing the test on any problem of the file.
    TClasseurLu ExporterEtRelire(bool toutes)
    {
        EXPECT_TRUE(ExporterAnalysesExcel(Chemin(), toutes)) << Lignes(Reponses.TextesMessages());
        TClasseurLu lu = LireClasseurXls(Chemin());
        EXPECT_EQ(lu.Erreur.toStdString(), "");
        EXPECT_EQ(Lignes(lu.Problemes), "");
        EXPECT_EQ(lu.Journal.toStdString(), "");
        return lu;
    }

    /// A month with every kind of line: mileage lines with and without a vehicle, the company card,
    /// re-invoicing, vouchers, analytic codes, a zero amount and code-like texts.
    void RemplirMoisComplet()
    {
        StructEditionFrais ik = Frais(u"03/01/2011", u"Société Armor", u"IK", 48600);
        ik.DepenseIK = true;
        ik.Vehicule.Modele = QStringLiteral("Clio");
        ik.NbKm = 1200;
        ik.Libelle = QStringLiteral("Visite chantier");
        ik.Refacturation = true;
        ik.Analytique = QStringLiteral("CH12");
        ik.NoCompte = QStringLiteral("01000");
        StructEditionFrais repas = Frais(u"03/01/2011", u"Société Armor", u"Repas", 4860, 796);
        repas.Libelle = QStringLiteral("Visite chantier");
        repas.CBPro = true;
        repas.Refacturation = true;
        repas.Piece = 7;
        repas.Analytique = QStringLiteral("CH12");
        repas.Commentaire = QStringLiteral("Deux couverts");
        StructEditionFrais hotel = Frais(u"02/02/2011", u"Hôtel du Port", u"Hôtel", 8900, 464);
        hotel.CBPro = true;
        hotel.Piece = 1234;
        StructEditionFrais nul = Frais(u"05/01/2011", u"Zéro", u"Repas", 0);
        StructEditionFrais ik2 = Frais(u"10/01/2011", u"société armor", u"IK", 1250);
        ik2.DepenseIK = true;
        ik2.NbKm = 34;
        ik2.Analytique = QStringLiteral("b");
        StructEditionFrais train = Frais(u"15/01/2011", u"SNCF", u"Train", -11240, -585);
        train.Libelle = QStringLiteral("Remboursement");
        train.Analytique = QStringLiteral("C");
        Mois() = {ik, repas, hotel, nul, ik2, train};
    }
};

// ---------------------------------------------------------------------------------------------
// Sheets and columns by the options and the all-columns flag.

TEST_F(ExportAnalyses, FeuillesEtColonnesSelonLesOptions)
{
    RemplirMoisComplet();
    const QStringList minimales = {QStringLiteral("Date"), QStringLiteral("Initiales"), QStringLiteral("Client"),
                                   Q(u"Dépense"),          QStringLiteral("TTC"),       Q(u"N° Compte")};
    const QStringList toutes = {QStringLiteral("Date"),
                                QStringLiteral("Initiales"),
                                QStringLiteral("Client"),
                                QStringLiteral("Libelle"),
                                Q(u"Dépense"),
                                QStringLiteral("Nb Km"),
                                QStringLiteral("TTC"),
                                QStringLiteral("TVA"),
                                QStringLiteral("CB Pro"),
                                QStringLiteral("Refact."),
                                Q(u"Pièce"),
                                QStringLiteral("Analytique"),
                                QStringLiteral("Commentaire"),
                                Q(u"N° Compte")};
    const QStringList toutesCBPro = {QStringLiteral("Date"),
                                     QStringLiteral("Initiales"),
                                     QStringLiteral("Client"),
                                     QStringLiteral("Libelle"),
                                     Q(u"Dépense"),
                                     QStringLiteral("TTC"),
                                     QStringLiteral("TVA"),
                                     QStringLiteral("CB Pro"),
                                     Q(u"Pièce"),
                                     QStringLiteral("Commentaire"),
                                     Q(u"N° Compte")};
    const QString synthese = Q(u"Synthèse"), client = QStringLiteral("Par Client"), depense = Q(u"Par Dépense"),
                  cb = QStringLiteral("CB Pro"), refact = QStringLiteral("A Refacturer"),
                  analytique = QStringLiteral("Par Analytique"), deplacement = Q(u"Par Déplacement");
    const struct
    {
        const char* Nom;
        bool Toutes;
        bool CBPro, Refacturation, Analytique, Libelle, NbKm;
        QStringList Feuilles;
        QStringList Titres; // of every sheet but "CB Pro"
        QStringList TitresCBPro;
    } cas[] = {
        {"aucune option",
         false,
         false,
         false,
         false,
         false,
         false,
         {synthese, client, depense, deplacement},
         minimales,
         {}},
        {"toutes les colonnes sans option",
         true,
         false,
         false,
         false,
         false,
         false,
         {synthese, client, depense, cb, refact, analytique, deplacement},
         toutes,
         toutesCBPro},
        {"CB Pro seule",
         false,
         true,
         false,
         false,
         false,
         false,
         {synthese, client, depense, cb, deplacement},
         {QStringLiteral("Date"), QStringLiteral("Initiales"), QStringLiteral("Client"), Q(u"Dépense"),
          QStringLiteral("TTC"), QStringLiteral("CB Pro"), Q(u"N° Compte")},
         {QStringLiteral("Date"), QStringLiteral("Initiales"), QStringLiteral("Client"), Q(u"Dépense"),
          QStringLiteral("TTC"), QStringLiteral("CB Pro"), Q(u"N° Compte")}},
        {"refacturation et analytique",
         false,
         false,
         true,
         true,
         false,
         false,
         {synthese, client, depense, refact, analytique, deplacement},
         {QStringLiteral("Date"), QStringLiteral("Initiales"), QStringLiteral("Client"), Q(u"Dépense"),
          QStringLiteral("TTC"), QStringLiteral("Refact."), QStringLiteral("Analytique"), Q(u"N° Compte")},
         {}},
        {"CB Pro avec Nb Km et libellé",
         false,
         true,
         false,
         false,
         true,
         true,
         {synthese, client, depense, cb, deplacement},
         {QStringLiteral("Date"), QStringLiteral("Initiales"), QStringLiteral("Client"), QStringLiteral("Libelle"),
          Q(u"Dépense"), QStringLiteral("Nb Km"), QStringLiteral("TTC"), QStringLiteral("CB Pro"), Q(u"N° Compte")},
         {QStringLiteral("Date"), QStringLiteral("Initiales"), QStringLiteral("Client"), QStringLiteral("Libelle"),
          Q(u"Dépense"), QStringLiteral("TTC"), QStringLiteral("CB Pro"), Q(u"N° Compte")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Infos.Application = StructParamApplication();
        Infos.Application.AffCBPro = c.CBPro;
        Infos.Application.AffRefacturation = c.Refacturation;
        Infos.Application.AffAnalytique = c.Analytique;
        Infos.Application.AffLibelle = c.Libelle;
        Infos.Application.AffNbKm = c.NbKm;
        const TClasseurLu lu = ExporterEtRelire(c.Toutes);
        ASSERT_EQ(lu.NomsFeuilles(), c.Feuilles);
        for (const TFeuilleLue& f : lu.Feuilles) {
            SCOPED_TRACE(f.Nom.toStdString());
            const QStringList& titres = f.Nom == cb ? c.TitresCBPro : c.Titres;
            EXPECT_EQ(Rangee(f, 0), titres);
            EXPECT_EQ(f.NbColonnes, titres.size());
        }
    }
}

// The title row and the column widths: every caption centred on the inactive caption colour, exactly.
// The grid's widths are the least ones: a number column grows to its widest number (here the bold
// distance total of 1 234,00 and voucher 1 234), so that the spreadsheet never shows it as "###".
TEST_F(ExportAnalyses, LigneDeTitresEtLargeurs)
{
    RemplirMoisComplet();
    const TClasseurLu lu = ExporterEtRelire(true);
    const int largeurs[] = {70, 50, 150, 130, 110, 55, 60, 60, 45, 45, 40, 70, 150, 70};
    const QList<int> colonnesNombres = {5, 6, 7, 10};
    bool elargie = false;
    for (const TFeuilleLue& f : lu.Feuilles) {
        SCOPED_TRACE(f.Nom.toStdString());
        for (int c = 0; c < f.NbColonnes; ++c) {
            SCOPED_TRACE(c);
            const TCelluleLue* t = f.Cellule(0, c);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->Style.Fond, QColor(215, 228, 242));
            EXPECT_EQ(t->Style.Alignement, 2);
            EXPECT_FALSE(t->Style.Gras);
        }
        if (f.Nom != QStringLiteral("CB Pro")) {
            for (int c = 0; c < 14; ++c) {
                const long largeur = std::lround(largeurs[c] * 256 / 7.0);
                if (colonnesNombres.contains(c))
                    EXPECT_GE(f.Largeurs.value(c), largeur) << c;
                else
                    EXPECT_EQ(f.Largeurs.value(c), largeur) << c;
                elargie = elargie || f.Largeurs.value(c) > largeur;
            }
        }
        // Every number, as the reader's format shows it, fits its column.
        for (auto it = f.Cellules.cbegin(); it != f.Cellules.cend(); ++it) {
            if (it->Type != QStringLiteral("nombre"))
                continue;
            const int colonne = it.key().second;
            const double chiffres =
                LargeurNombreAffiche(it->Nombre, it->Style.Format) * (it->Style.Gras ? 1.1 : 1.0);
            EXPECT_GE(f.Largeurs.value(colonne), std::lround(LargeurPixelsChiffres(chiffres) * 256 / 7.0))
                << it.key().first << " " << colonne << " " << it->Nombre;
        }
    }
    EXPECT_TRUE(elargie);
}

// ---------------------------------------------------------------------------------------------
// Cells: values and their types, formats, alignments; the list order of "Synthèse" and "CB Pro".

TEST_F(ExportAnalyses, CellulesDesLignes)
{
    RemplirMoisComplet();
    const ArrayStructEditionFrais avant = Mois();
    const TClasseurLu lu = ExporterEtRelire(true);
    EXPECT_EQ(Mois(), avant) << "the sorts run on copies";
    // Kept under the build folder, to be opened in a spreadsheet and looked at.
    const QString apercu = CheminApercu(QStringLiteral("analyses.xls"));
    QFile::remove(apercu);
    EXPECT_TRUE(QFile::copy(Chemin(), apercu));

    const TFeuilleLue* s = Feuille(lu, Q(u"Synthèse"));
    ASSERT_NE(s, nullptr);
    // The zero-amount line is left out; the others keep the month's order.
    const QList<QStringList> attendu = {
        L({u"03/01/2011", u"JD", u"Société Armor", u"Visite chantier", u"IK (Clio)", u"1200", u"486", u"0", u"", u"Oui",
           u"", u"CH12", u"", u"01000"}),
        L({u"03/01/2011", u"JD", u"Société Armor", u"Visite chantier", u"Repas", u"0", u"48.6", u"7.96", u"Oui", u"Oui",
           u"7", u"CH12", u"Deux couverts", u"625100"}),
        L({u"02/02/2011", u"JD", u"Hôtel du Port", u"", u"Hôtel", u"0", u"89", u"4.64", u"Oui", u"", u"1234", u"", u"",
           u"625100"}),
        L({u"10/01/2011", u"JD", u"société armor", u"", u"IK", u"34", u"12.5", u"0", u"", u"", u"", u"b", u"",
           u"625100"}),
        L({u"15/01/2011", u"JD", u"SNCF", u"Remboursement", u"Train", u"0", u"-112.4", u"-5.85", u"", u"", u"", u"C",
           u"", u"625100"}),
    };
    ASSERT_EQ(s->NbLignes, 1 + attendu.size());
    for (int i = 0; i < attendu.size(); ++i)
        EXPECT_EQ(Rangee(*s, 1 + i), attendu[i]) << i;

    // Types and formats, column by column, on the second line.
    const struct
    {
        int Colonne;
        const char* Type;
        const char* Format;
        int Alignement;
    } cellules[] = {
        {0, "texte", "General", 1},   {2, "texte", "General", 1},   {5, "nombre", "#,##0", 3},
        {6, "nombre", "#,##0.00", 3}, {7, "nombre", "#,##0.00", 3}, {8, "texte", "General", 2},
        {10, "nombre", "#,##0", 2},   {13, "texte", "General", 1},
    };
    for (const auto& c : cellules) {
        SCOPED_TRACE(c.Colonne);
        const TCelluleLue* cellule = s->Cellule(2, c.Colonne);
        ASSERT_NE(cellule, nullptr);
        EXPECT_EQ(cellule->Type, QString::fromLatin1(c.Type));
        EXPECT_EQ(cellule->Style.Format, QString::fromLatin1(c.Format));
        EXPECT_EQ(cellule->Style.Alignement, c.Alignement);
        EXPECT_FALSE(cellule->Style.Fond.isValid());
        EXPECT_FALSE(cellule->Style.Gras);
    }
    // An account number that looks like a number stays a text; no voucher is an empty cell.
    EXPECT_EQ(s->Cellule(1, 13)->Type, QStringLiteral("texte"));
    EXPECT_EQ(s->Cellule(1, 10), nullptr);
    EXPECT_TRUE(s->Niveaux.isEmpty());

    // "CB Pro": the company-card lines in the month's order, without distance, re-invoicing or code.
    const TFeuilleLue* cb = Feuille(lu, QStringLiteral("CB Pro"));
    ASSERT_NE(cb, nullptr);
    ASSERT_EQ(cb->NbLignes, 3);
    EXPECT_EQ(Rangee(*cb, 1), (L({u"03/01/2011", u"JD", u"Société Armor", u"Visite chantier", u"Repas", u"48.6",
                                  u"7.96", u"Oui", u"7", u"Deux couverts", u"625100"})));
    EXPECT_EQ(Rangee(*cb, 2), (L({u"02/02/2011", u"JD", u"Hôtel du Port", u"", u"Hôtel", u"89", u"4.64", u"Oui",
                                  u"1234", u"", u"625100"})));
}

// ---------------------------------------------------------------------------------------------
// Groups: the bold money-green total row above its lines, an outline of one level, the sums.

TEST_F(ExportAnalyses, GroupesParClient)
{
    RemplirMoisComplet();
    const TClasseurLu lu = ExporterEtRelire(true);
    const TFeuilleLue* p = Feuille(lu, QStringLiteral("Par Client"));
    ASSERT_NE(p, nullptr);
    // "Société Armor" and "société armor" are one client: letter case aside, they are the same.
    const QList<QStringList> attendu = {
        L({u"Total Hôtel du Port", u"", u"", u"", u"", u"0", u"89", u"4.64", u"", u"", u"", u"", u"", u""}),
        L({u"02/02/2011", u"JD", u"Hôtel du Port", u"", u"Hôtel", u"0", u"89", u"4.64", u"Oui", u"", u"1234", u"", u"",
           u"625100"}),
        L({u"Total SNCF", u"", u"", u"", u"", u"0", u"-112.4", u"-5.85", u"", u"", u"", u"", u"", u""}),
        L({u"15/01/2011", u"JD", u"SNCF", u"Remboursement", u"Train", u"0", u"-112.4", u"-5.85", u"", u"", u"", u"C",
           u"", u"625100"}),
        L({u"Total Société Armor", u"", u"", u"", u"", u"1234", u"547.1", u"7.96", u"", u"", u"", u"", u"", u""}),
    };
    for (int i = 0; i < attendu.size(); ++i)
        EXPECT_EQ(Rangee(*p, 1 + i), attendu[i]) << i;
    EXPECT_EQ(p->NbLignes, 9);
    EXPECT_EQ(TitresTotaux(*p), (L({u"Total Hôtel du Port", u"Total SNCF", u"Total Société Armor"})));
    EXPECT_EQ(p->Niveaux, (QMap<int, int>{{2, 1}, {4, 1}, {6, 1}, {7, 1}, {8, 1}}));
    EXPECT_TRUE(p->SyntheseAuDessus);

    // Every cell of a total row is bold on money green; the distance total shows two decimals.
    for (int c = 0; c < 14; ++c) {
        SCOPED_TRACE(c);
        const TCelluleLue* t = p->Cellule(5, c);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->Style.Gras);
        EXPECT_EQ(t->Style.Fond, QColor(192, 220, 192));
    }
    EXPECT_EQ(p->Cellule(5, 5)->Style.Format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(p->Cellule(5, 6)->Style.Format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(p->Cellule(5, 5)->Style.Alignement, 3);
    EXPECT_EQ(p->Cellule(6, 5)->Style.Format, QStringLiteral("#,##0"));

    // "A Refacturer": only the re-invoiced lines, grouped by client.
    const TFeuilleLue* r = Feuille(lu, QStringLiteral("A Refacturer"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->NbLignes, 4);
    EXPECT_EQ(TitresTotaux(*r), L({u"Total Société Armor"}));
    EXPECT_EQ(Rangee(*r, 1).mid(5, 3), (L({u"1200", u"534.6", u"7.96"})));
    EXPECT_EQ(r->Niveaux, (QMap<int, int>{{2, 1}, {3, 1}}));
}

// "Par Dépense": a group opened by a mileage line takes every mileage line, and its lines show their
// vehicle; the title is the first line's expense.
TEST_F(ExportAnalyses, GroupesParDepense)
{
    StructEditionFrais a = Frais(u"01/01/2011", u"A", u"Indemnités km", 1000);
    a.DepenseIK = true;
    a.Vehicule.Modele = QStringLiteral("Clio");
    StructEditionFrais b = Frais(u"02/01/2011", u"B", u"indemnités KM", 2000);
    b.DepenseIK = true;
    StructEditionFrais c = Frais(u"03/01/2011", u"C", u"Indemnités km", 3000);
    c.DepenseIK = true;
    c.Vehicule.Modele = QStringLiteral("Scénic");
    StructEditionFrais repas = Frais(u"04/01/2011", u"D", u"Repas", 4000);
    repas.Vehicule.Modele = QStringLiteral("Clio"); // not a mileage line: no vehicle shown
    Mois() = {a, repas, b, c};
    const TClasseurLu lu = ExporterEtRelire(false);
    const TFeuilleLue* d = Feuille(lu, Q(u"Par Dépense"));
    ASSERT_NE(d, nullptr);
    QStringList colonne;
    for (int r = 1; r < d->NbLignes; ++r)
        colonne << d->Texte(r, 0) + QStringLiteral(" | ") + d->Texte(r, 3);
    EXPECT_EQ(colonne,
              L({u"Total Indemnités km | ", u"01/01/2011 | Indemnités km (Clio)", u"02/01/2011 | indemnités KM",
                 u"03/01/2011 | Indemnités km (Scénic)", u"Total Repas | ", u"04/01/2011 | Repas"}));
    EXPECT_EQ(d->Cellule(1, 4)->Nombre, 60.0);
    // On the other sheets a mileage line shows its vehicle, an ordinary line never.
    const TFeuilleLue* s = Feuille(lu, Q(u"Synthèse"));
    EXPECT_EQ(s->Texte(1, 3), Q(u"Indemnités km (Clio)"));
    EXPECT_EQ(s->Texte(2, 3), QStringLiteral("Repas"));
}

// "Par Analytique" and "Par Déplacement" keep their ordinal sorts: a small letter after every
// capital, dates day first; lines without code make a group of their own.
TEST_F(ExportAnalyses, GroupesParAnalytiqueEtParDeplacement)
{
    StructEditionFrais l1 = Frais(u"15/01/2011", u"Armor", u"Repas", 1000);
    l1.Analytique = QStringLiteral("b");
    l1.Libelle = QStringLiteral("Chantier");
    StructEditionFrais l2 = Frais(u"02/02/2011", u"Armor", u"Repas", 2000);
    l2.Analytique = QStringLiteral("C");
    StructEditionFrais l3 = Frais(u"15/01/2011", u"ARMOR", u"Hôtel", 3000);
    l3.Analytique = QStringLiteral("B");
    l3.Libelle = QStringLiteral("chantier");
    StructEditionFrais l4 = Frais(u"03/01/2011", u"Armor", u"Train", 4000);
    Mois() = {l1, l2, l3, l4};
    Infos.Application.AffAnalytique = true;
    const TClasseurLu lu = ExporterEtRelire(false);

    const TFeuilleLue* a = Feuille(lu, QStringLiteral("Par Analytique"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(TitresTotaux(*a), (L({u"Total ", u"Total B", u"Total C", u"Total b"})));
    // "B" and "b" are the same code without regard to case, but the ordinal sort puts "C" between.
    EXPECT_EQ(a->NbLignes, 9);

    const TFeuilleLue* d = Feuille(lu, Q(u"Par Déplacement"));
    ASSERT_NE(d, nullptr);
    // "ARMOR" sorts before "Armor", and its "chantier" joins the trip of "Chantier": same client and label
    // without regard to case, next to each other.
    EXPECT_EQ(TitresTotaux(*d), (L({u"Total - 02/02/2011 - Armor", u"Total - 03/01/2011 - Armor",
                                    u"Total - 15/01/2011 - ARMOR - chantier"})));
    EXPECT_EQ(Rangee(*d, 5).mid(0, 5), (L({u"Total - 15/01/2011 - ARMOR - chantier", u"", u"", u"", u"40"})));
    EXPECT_EQ(d->Niveaux, (QMap<int, int>{{2, 1}, {4, 1}, {6, 1}, {7, 1}}));
}

// A folded sort sees "Hôtel", "Hotel" and "HOTEL" as equal and may leave them mixed; the groups compare
// only the case of a to z ("Hotel" and "HOTEL" are one client, "Hôtel" another). Each group must get
// one total row holding all its lines.
TEST_F(ExportAnalyses, GroupesPliesGardentLeursLignesEnsemble)
{
    const char16_t* clients[] = {u"Hôtel", u"Hotel", u"Hôtel", u"HOTEL", u"Été", u"ete", u"Hôtel", u"Été", u"Fabre"};
    ArrayStructEditionFrais lignes;
    int n = 0;
    for (const char16_t* client : clients) {
        StructEditionFrais l = Frais(u"01/01/2011", client, client, 100 * ++n);
        l.Refacturation = true;
        lignes.append(l);
    }
    Mois() = lignes;
    // The fixture shows the fault: the Part's sort alone leaves the groups interleaved.
    ArrayStructEditionFrais seul = lignes;
    TrierEditionParClient(seul);
    QStringList ordre;
    for (const StructEditionFrais& l : seul)
        ordre << l.Compte;
    EXPECT_TRUE(ordre.indexOf(Q(u"Hôtel")) < ordre.indexOf(QStringLiteral("Hotel")) &&
                ordre.lastIndexOf(Q(u"Hôtel")) > ordre.indexOf(QStringLiteral("Hotel")))
        << Lignes(ordre);

    Infos.Application.AffRefacturation = true;
    const TClasseurLu lu = ExporterEtRelire(false);
    const QString titreClient[] = {Q(u"Total Été"), QStringLiteral("Total ete"), QStringLiteral("Total Fabre"),
                                   QStringLiteral("Total Hotel"), Q(u"Total Hôtel")};
    for (const QString& nom : {QStringLiteral("Par Client"), QStringLiteral("A Refacturer"), Q(u"Par Dépense")}) {
        SCOPED_TRACE(nom.toStdString());
        const TFeuilleLue* f = Feuille(lu, nom);
        ASSERT_NE(f, nullptr);
        const QStringList titres = TitresTotaux(*f);
        // One total row per group, and the group's lines right below it.
        EXPECT_EQ(titres.size(), 5) << Lignes(titres);
        for (const QString& t : titreClient)
            EXPECT_EQ(titres.count(t), 1) << t.toStdString() << "\n" << Lignes(titres);
        const int colonneGroupe = nom == Q(u"Par Dépense") ? 3 : 2;
        QString groupe;
        for (int r = 1; r < f->NbLignes; ++r) {
            if (f->Cellule(r, 0)->Style.Gras)
                groupe = f->Texte(r, 0).mid(6);
            else
                EXPECT_EQ(f->Texte(r, colonneGroupe).toUpper(), groupe.toUpper()) << r;
        }
    }
    // "Hotel" and "HOTEL": one group of two lines, summed.
    const TFeuilleLue* p = Feuille(lu, QStringLiteral("Par Client"));
    for (int r = 1; r < p->NbLignes; ++r)
        if (p->Texte(r, 0) == QStringLiteral("Total Hotel")) {
            EXPECT_EQ(p->Cellule(r, 4)->Nombre, 2.0 + 4.0);
        }
}

// ---------------------------------------------------------------------------------------------
// A month without any line of non-zero amount: every sheet holds its title row only.

TEST_F(ExportAnalyses, MoisSansMontant)
{
    Mois() = {Frais(u"01/01/2011", u"A", u"Repas", 0)};
    const TClasseurLu lu = ExporterEtRelire(true);
    ASSERT_EQ(lu.Feuilles.size(), 7);
    for (const TFeuilleLue& f : lu.Feuilles) {
        SCOPED_TRACE(f.Nom.toStdString());
        EXPECT_EQ(f.NbLignes, 1);
        EXPECT_TRUE(f.Niveaux.isEmpty());
    }
}

// ---------------------------------------------------------------------------------------------
// A failed export leaves the file as it was, shows the error and answers false.

TEST_F(ExportAnalyses, EchecSansClasseurTronque)
{
    const QByteArray ancien("ancien classeur");
    const struct
    {
        const char* Nom;
        int NbLignes;
        bool Dossier;
        const char16_t* Message;
    } cas[] = {
        {"trop de lignes pour une feuille", 70000, false, u"dépasse 65\u00A0536 lignes"},
        {"un dossier pour nom de fichier", 3, true, u"c'est un dossier"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Reponses.Vider();
        Mois().clear();
        for (int i = 0; i < c.NbLignes; ++i)
            Mois().append(Frais(u"01/01/2011", u"A", u"Repas", 100 + i));
        const QString cible = c.Dossier ? Dossier.filePath(QStringLiteral("dossier")) : Chemin();
        if (c.Dossier)
            ASSERT_TRUE(QDir(Dossier.path()).mkpath(QStringLiteral("dossier")));
        else {
            QFile f(cible);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(ancien);
        }
        EXPECT_FALSE(ExporterAnalysesExcel(cible, true));
        ASSERT_EQ(Reponses.Messages().size(), 1);
        EXPECT_THAT(Reponses.TextesMessages().first().toStdString(), ::testing::HasSubstr(Q(c.Message).toStdString()));
        if (!c.Dossier) {
            QFile f(cible);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), ancien);
        }
        // The file of the first case, and no temporary file left.
        EXPECT_EQ(QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden), L({u"analyse.xls"}));
    }
}

TEST_F(ExportAnalyses, DisquePleinLaisseLAncienFichier)
{
    RemplirMoisComplet();
    const QByteArray ancien(10, 'x');
    {
        QFile f(Chemin());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ancien);
    }
    {
        TLimiteTailleFichier limite(1024);
        ASSERT_TRUE(limite.Posee());
        EXPECT_FALSE(ExporterAnalysesExcel(Chemin(), true));
    }
    ASSERT_EQ(Reponses.Messages().size(), 1);
    QFile f(Chemin());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ancien);
    EXPECT_EQ(QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden), L({u"analyse.xls"}));
}
// A workbook that another opening holds: the in-use warning, and the file is left as it was.
TEST_F(ExportAnalyses, FichierTenuLaisseTel)
{
    RemplirMoisComplet();
    QFile tenu(Chemin());
    ASSERT_TRUE(tenu.open(QIODevice::WriteOnly));
    tenu.write("ancien");
    tenu.flush();
    ASSERT_EQ(::flock(tenu.handle(), LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(ExporterAnalysesExcel(Chemin(), false));
    ASSERT_EQ(Reponses.Messages().size(), 1);
    EXPECT_THAT(Reponses.TextesMessages().first().toStdString(), ::testing::HasSubstr("en cours d'utilisation"));
    QFile lu(Chemin());
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    EXPECT_EQ(lu.readAll(), QByteArray("ancien"));
    EXPECT_EQ(QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden), L({u"analyse.xls"}));
}
} // namespace
