/*
 * Tests the xls workbook writer end to end. Each case builds a TClasseurXls with styles, sheets
 * and cells, saves it, and reads the file back through LireClasseurXls to compare what the reader
 * sees with what was written. The ClasseurXls fixture owns a temporary folder for the files and a
 * TReponsesDialogues that records the messages shown on failure, so tests can check both the file
 * and the messages. Other tests drive the number encoding helpers directly, check the refusals
 * with French messages at the format's limits, and check that saving replaces a file whole or
 * leaves the old one untouched.
 */
#include "ClasseurXls.h"

#include "CouleursSysteme.h"
#include "EcritureBiff8.h"
#include "Erreurs.h"
#include "LecteurXls.h"
#include "Messages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Builds a QString from a UTF-16 literal, so the accented, euro and CJK characters in the
// expectations reach Qt unchanged.
QString Q(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

// Joins messages one per line, so a list can be compared with an empty string and is printed whole
// when an expectation fails.
std::string Lignes(const QStringList& lignes)
{
    return lignes.join(QLatin1Char('\n')).toStdString();
}

// Each test of the fixture gets a fresh temporary folder for its files and a fresh set of dialogue
// answers that records the messages the writer shows.
class ClasseurXls : public ::testing::Test
{
protected:
    QTemporaryDir Dossier;
    TReponsesDialogues Reponses;

    QString Chemin(const QString& nom) const { return Dossier.filePath(nom); }
    // Hidden files are listed too, so any temporary file a save leaves beside its target would
    // show up in the folder listings the save tests compare.
    QStringList FichiersDuDossier() const { return QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden); }

    /// Saves the workbook and reads it back, failing the test on any problem the reader finds.
    TClasseurLu EnregistrerEtRelire(const TClasseurXls& classeur, const QString& nom = QStringLiteral("essai.xls"))
    {
        // EXPECT rather than ASSERT lets the test go on to read back whatever was written; on a
        // failed save, the recorded messages are printed.
        const QString fichier = Chemin(nom);
        EXPECT_TRUE(classeur.Enregistrer(fichier)) << Lignes(Reponses.TextesMessages());
        // The reader reports a fatal error, a list of format problems and its own log separately,
        // and all three must be empty for the workbook to pass.
        TClasseurLu lu = LireClasseurXls(fichier);
        EXPECT_EQ(lu.Erreur.toStdString(), "");
        EXPECT_EQ(Lignes(lu.Problemes), "");
        EXPECT_EQ(lu.Journal.toStdString(), "");
        return lu;
    }
};

// ---------------------------------------------------------------------------------------------
// A grid of expenses as the exports write it: header, bold money-green total rows above their
// lines, amounts, whole numbers, empty vouchers and code-like texts.

TEST_F(ClasseurXls, GrilleGroupeeRelueParUnLecteurReel)
{
    TClasseurXls classeur;
    TStyleXls entete;
    entete.Fond = clGradientInactiveCaption;
    entete.Alignement = TAlignementXls::Centre;
    // AjouterStyle returns an index into the workbook's styles; adding an equal style again
    // returns the same index, as checked below.
    const int sEntete = classeur.AjouterStyle(entete);
    TStyleXls total;
    total.Police.Gras = true;
    total.Fond = clMoneyGreen;
    const int sTotalTexte = classeur.AjouterStyle(total);
    // The same TStyleXls is changed after being added, so this gives a second, distinct style
    // while sTotalTexte keeps its bold green look without alignment or format.
    total.Alignement = TAlignementXls::Droite;
    total.FormatNombre = FormatXls::Montant;
    const int sTotalMontant = classeur.AjouterStyle(total);
    TStyleXls montant;
    montant.Alignement = TAlignementXls::Droite;
    montant.FormatNombre = FormatXls::Montant;
    const int sMontant = classeur.AjouterStyle(montant);
    TStyleXls entier = montant;
    entier.FormatNombre = FormatXls::Entier;
    const int sEntier = classeur.AjouterStyle(entier);
    TStyleXls piece;
    piece.Alignement = TAlignementXls::Centre;
    // EntierVideSiNul reads back as the format 0;-0; whose empty third section shows zero as blank
    // while the cell stays a number.
    piece.FormatNombre = FormatXls::EntierVideSiNul;
    const int sPiece = classeur.AjouterStyle(piece);
    EXPECT_EQ(classeur.AjouterStyle(montant), sMontant) << "the same style gives the same index";
    // A default style is index 0, which already exists before any style is added.
    EXPECT_EQ(classeur.AjouterStyle(TStyleXls()), 0);

    TFeuilleXls& synthese = classeur.AjouterFeuille(Q(u"Synthèse"));
    TFeuilleXls& parClient = classeur.AjouterFeuille(QStringLiteral("Par Client"));
    // The third sheet stays empty, to check that an unused sheet with a non-Latin name still reads
    // back, with zero rows.
    classeur.AjouterFeuille(Q(u"Été œuvre € 日本")); // left empty
    // Only this sheet puts its summary rows above their detail; Synthèse keeps the default and
    // reads back false.
    parClient.DefinirSyntheseAuDessus(true);

    const QStringList titres = {
        QStringLiteral("Date"), QStringLiteral("Client"), QStringLiteral("Nb Km"), QStringLiteral("TTC"), Q(u"Pièce"),
        Q(u"N° Compte")};
    // Both sheets get the same header, and column widths grow by 10 pixels each, from 70 to 120.
    for (TFeuilleXls* f : {&synthese, &parClient})
        for (int c = 0; c < titres.size(); ++c) {
            f->EcrireTexte(0, c, titres[c], sEntete);
            f->DefinirLargeurColonnePixels(c, 70 + 10 * c);
        }
    // Client group: the total row first, its lines below at level 1.
    parClient.EcrireTexte(1, 0, QStringLiteral("Total Hôtel Lyon"), sTotalTexte);
    // The blank total cells carry the total style so the green band covers every column; a blank
    // cell with a non-default style is kept and reads back as type vide.
    parClient.EcrireVide(1, 1, sTotalTexte);
    parClient.EcrireNombre(1, 2, 1234, sTotalMontant);
    parClient.EcrireNombre(1, 3, 1234.5, sTotalMontant);
    parClient.EcrireVide(1, 4, sTotalTexte);
    parClient.EcrireVide(1, 5, sTotalTexte);
    // The second line's voucher 0 checks that a zero under the blank-if-zero format is still
    // stored as a number.
    const struct
    {
        const char16_t* Date;
        int Km;
        double Ttc;
        int Piece;
    } lignes[] = {{u"03/01/2011", 1200, 1000.25, 7}, {u"04/01/2011", 34, 234.25, 0}};
    for (int i = 0; i < 2; ++i) {
        const int r = 2 + i;
        // Cells in any order, one written twice: the last write holds.
        parClient.EcrireTexte(r, 5, QStringLiteral("01000"));
        parClient.EcrireTexte(r, 1, QStringLiteral("provisoire"));
        parClient.EcrireTexte(r, 0, Q(lignes[i].Date));
        parClient.EcrireTexte(r, 1, Q(u"Hôtel Lyon"));
        parClient.EcrireNombre(r, 2, lignes[i].Km, sEntier);
        parClient.EcrireNombre(r, 3, lignes[i].Ttc, sMontant);
        parClient.EcrireNombre(r, 4, lignes[i].Piece, sPiece);
        // Levels are set per row: rows 2 and 3 become the detail of total row 1 above them.
        parClient.DefinirNiveauPlan(r, 1);
    }
    // Row 1 of Synthèse keeps only its column 0, so the sheet reads back with two rows and no cell
    // at row 1, column 1.
    synthese.EcrireTexte(1, 0, QStringLiteral("03/01/2011"));
    synthese.EcrireTexte(1, 1, QStringLiteral("effacé"));
    synthese.EcrireVide(1, 1, 0); // style 0 removes the cell

    const TClasseurLu lu = EnregistrerEtRelire(classeur);
    ASSERT_EQ(lu.NomsFeuilles(), QStringList({Q(u"Synthèse"), QStringLiteral("Par Client"), Q(u"Été œuvre € 日本")}));
    const TFeuilleLue& s = lu.Feuilles[0];
    const TFeuilleLue& p = lu.Feuilles[1];
    EXPECT_EQ(s.NbLignes, 2);
    EXPECT_EQ(s.Cellule(1, 1), nullptr);
    EXPECT_FALSE(s.SyntheseAuDessus);
    // NiveauxGuts is 0 when no row has an outline level; on Par Client, where level 1 is the
    // highest, it is expected to be 2.
    EXPECT_EQ(s.NiveauxGuts, 0);
    EXPECT_EQ(lu.Feuilles[2].NbLignes, 0);

    // Header: centred on the header colour, exactly.
    for (int c = 0; c < titres.size(); ++c) {
        SCOPED_TRACE(c);
        const TCelluleLue* t = p.Cellule(0, c);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Type, QStringLiteral("texte"));
        EXPECT_EQ(t->Texte, titres[c]);
        // The header colour reads back as RGB 215, 228, 242, and alignment Centre reads back as 2
        // (Droite as 3 further down).
        EXPECT_EQ(t->Style.Fond, QColor(215, 228, 242));
        EXPECT_EQ(t->Style.Alignement, 2);
        EXPECT_FALSE(t->Style.Gras);
        // A style with no font set reads back as Arial 10.
        EXPECT_EQ(t->Style.Police, QStringLiteral("Arial"));
        EXPECT_EQ(t->Style.Taille, 10.0);
        // Pixel widths read back as pixels × 256 / 7, rounded: column 0 at 70 pixels gives 2560,
        // column 5 at 120 pixels gives 4388.57, so 4389.
        EXPECT_EQ(p.Largeurs.value(c), qRound((70 + 10 * c) * 256 / 7.0));
    }
    // Total row: bold on money green across every column, sums as numbers with two decimals.
    for (int c = 0; c < titres.size(); ++c) {
        SCOPED_TRACE(c);
        const TCelluleLue* t = p.Cellule(1, c);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->Style.Gras);
        // Money green reads back as RGB 192, 220, 192.
        EXPECT_EQ(t->Style.Fond, QColor(192, 220, 192));
    }
    EXPECT_EQ(p.Texte(1, 0), QStringLiteral("Total Hôtel Lyon"));
    EXPECT_EQ(p.Cellule(1, 1)->Type, QStringLiteral("vide"));
    EXPECT_EQ(p.Cellule(1, 2)->Type, QStringLiteral("nombre"));
    EXPECT_EQ(p.Cellule(1, 2)->Nombre, 1234.0);
    // FormatXls::Montant reads back as #,##0.00 and FormatXls::Entier as 0.
    EXPECT_EQ(p.Cellule(1, 2)->Style.Format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(p.Cellule(1, 3)->Nombre, 1234.5);
    EXPECT_EQ(p.Cellule(1, 3)->Style.Alignement, 3);
    // Lines: numbers that sum, their formats, texts that stay texts.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const int r = 2 + i;
        EXPECT_EQ(p.Texte(r, 0), Q(lignes[i].Date));
        EXPECT_EQ(p.Texte(r, 1), Q(u"Hôtel Lyon"));
        EXPECT_EQ(p.Cellule(r, 2)->Nombre, lignes[i].Km);
        EXPECT_EQ(p.Cellule(r, 2)->Style.Format, QStringLiteral("0"));
        EXPECT_EQ(p.Cellule(r, 3)->Nombre, lignes[i].Ttc);
        EXPECT_EQ(p.Cellule(r, 3)->Style.Format, QStringLiteral("#,##0.00"));
        EXPECT_EQ(p.Cellule(r, 4)->Type, QStringLiteral("nombre"));
        EXPECT_EQ(p.Cellule(r, 4)->Nombre, lignes[i].Piece);
        EXPECT_EQ(p.Cellule(r, 4)->Style.Format, QStringLiteral("0;-0;"));
        EXPECT_EQ(p.Cellule(r, 5)->Type, QStringLiteral("texte"));
        EXPECT_EQ(p.Texte(r, 5), QStringLiteral("01000"));
        EXPECT_FALSE(p.Cellule(r, 0)->Style.Fond.isValid());
        EXPECT_FALSE(p.Cellule(r, 0)->Style.Gras);
    }
    // The outline: lines at level 1 under their total row, summary rows above.
    EXPECT_EQ(p.Niveaux, (QMap<int, int>{{2, 1}, {3, 1}}));
    EXPECT_TRUE(p.SyntheseAuDessus);
    EXPECT_EQ(p.NiveauxGuts, 2);
}

TEST_F(ClasseurXls, PolicesEtAlignements)
{
    TClasseurXls classeur;
    TFeuilleXls& feuille = classeur.AjouterFeuille(QStringLiteral("Polices"));
    struct Cas
    {
        TStyleXls Style;
        QString Texte;
    };
    // Five styles: three fonts differing in name, size, weight, slant and colour, a left-aligned
    // wrapping style, and a custom number format with a quoted euro sign.
    std::vector<Cas> cas(5);
    // An invalid QColor means no font colour and must read back as an invalid colour too.
    cas[0].Style.Police = {QStringLiteral("Tahoma"), 8, false, false, QColor()};
    cas[1].Style.Police = {QStringLiteral("Verdana"), 12.5, true, true, QColor(0, 0, 128)};
    cas[2].Style.Police = {QStringLiteral("Arial"), 10, false, true, QColor(166, 202, 240)};
    cas[3].Style.Alignement = TAlignementXls::Gauche;
    cas[3].Style.RetourLigne = true;
    cas[4].Style.FormatNombre = QStringLiteral("#,##0.00 \"€\"");
    for (size_t i = 0; i < cas.size(); ++i) {
        cas[i].Texte = QStringLiteral("ligne %1").arg(i);
        // Each text goes in its own row, with the index AjouterStyle returns for its case.
        feuille.EcrireTexte(int(i), 0, cas[i].Texte, classeur.AjouterStyle(cas[i].Style));
    }

    const TClasseurLu lu = EnregistrerEtRelire(classeur);
    ASSERT_EQ(lu.Feuilles.size(), 1);
    for (size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(i);
        const TCelluleLue* c = lu.Feuilles[0].Cellule(int(i), 0);
        ASSERT_NE(c, nullptr);
        const TStyleXls& attendu = cas[i].Style;
        EXPECT_EQ(c->Texte, cas[i].Texte);
        EXPECT_EQ(c->Style.Police, attendu.Police.Nom);
        EXPECT_EQ(c->Style.Taille, attendu.Police.Taille);
        EXPECT_EQ(c->Style.Gras, attendu.Police.Gras);
        EXPECT_EQ(c->Style.Italique, attendu.Police.Italique);
        EXPECT_EQ(c->Style.CouleurPolice, attendu.Police.Couleur);
        EXPECT_EQ(c->Style.Alignement, int(attendu.Alignement));
        EXPECT_EQ(c->Style.RetourLigne, attendu.RetourLigne);
        // A style with an empty number format reads back as General.
        EXPECT_EQ(c->Style.Format, attendu.FormatNombre.isEmpty() ? QStringLiteral("General") : attendu.FormatNombre);
    }
}

// ---------------------------------------------------------------------------------------------
// Colours: a palette of the workbook's own holds each colour exactly; the standard palette gives
// the nearest of its colours.

TEST_F(ClasseurXls, CouleursExactesOuDeLaPaletteStandard)
{
    // In the standard case, money green becomes 192, 192, 192 and (1, 2, 3) becomes black, while
    // pure red and navy are already standard entries and stay as they are.
    const struct
    {
        QColor Couleur;
        QColor Standard; // nearest colour of the standard palette
    } cas[] = {
        {clMoneyGreen, QColor(192, 192, 192)},  {clGradientInactiveCaption, QColor(204, 204, 255)},
        {QColor(255, 0, 0), QColor(255, 0, 0)}, {QColor(0, 0, 128), QColor(0, 0, 128)},
        {QColor(1, 2, 3), QColor(0, 0, 0)},
    };
    // Each colour is tried twice, once with the workbook's own palette and once with the standard
    // one, each pass saved under its own file name.
    for (const bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "standard" : "exacte");
        TClasseurXls classeur;
        classeur.DefinirPaletteStandard(standard);
        TFeuilleXls& feuille = classeur.AjouterFeuille(QStringLiteral("Couleurs"));
        int r = 0;
        for (const auto& c : cas) {
            TStyleXls fond;
            fond.Fond = c.Couleur;
            // Each colour is used both as a fill and as a font colour, so both lookups into the
            // palette are checked.
            feuille.EcrireVide(r, 0, classeur.AjouterStyle(fond));
            TStyleXls texte;
            texte.Police.Couleur = c.Couleur;
            feuille.EcrireTexte(r++, 1, QStringLiteral("texte"), classeur.AjouterStyle(texte));
        }
        const TClasseurLu lu =
            EnregistrerEtRelire(classeur, standard ? QStringLiteral("s.xls") : QStringLiteral("e.xls"));
        ASSERT_EQ(lu.Feuilles.size(), 1);
        for (int i = 0; i < int(std::size(cas)); ++i) {
            SCOPED_TRACE(i);
            const QColor attendu = standard ? cas[i].Standard : cas[i].Couleur;
            ASSERT_NE(lu.Feuilles[0].Cellule(i, 0), nullptr);
            EXPECT_EQ(lu.Feuilles[0].Cellule(i, 0)->Style.Fond, attendu);
            EXPECT_EQ(lu.Feuilles[0].Cellule(i, 1)->Style.CouleurPolice, attendu);
        }
    }
}

TEST_F(ClasseurXls, PlusDeCouleursQueLaPalette)
{
    // 60 colours that the standard palette lacks: 56 entries hold 56 of them exactly, the others
    // take the nearest entry of that palette.
    TClasseurXls classeur;
    TFeuilleXls& feuille = classeur.AjouterFeuille(QStringLiteral("Couleurs"));
    std::vector<QColor> couleurs;
    for (int i = 0; i < 60; ++i) {
        // Components change by 4, -3 and 2 per step, so the 60 colours are all distinct: i = 0
        // gives (10, 250, 7) and i = 59 gives (246, 73, 125).
        couleurs.emplace_back(10 + 4 * i, 250 - 3 * i, 7 + 2 * i);
        TStyleXls style;
        style.Fond = couleurs.back();
        feuille.EcrireVide(i, 0, classeur.AjouterStyle(style));
    }
    const TClasseurLu lu = EnregistrerEtRelire(classeur);
    ASSERT_EQ(lu.Feuilles.size(), 1);
    QList<QColor> lues;
    for (int i = 0; i < 60; ++i)
        lues << lu.Feuilles[0].Cellule(i, 0)->Style.Fond;
    // The colours held exactly must be the first 56 in writing order.
    for (int i = 0; i < 56; ++i)
        EXPECT_EQ(lues[i], couleurs[size_t(i)]) << i;
    // Squared RGB distance: the measure by which the test expects the nearest entry to be chosen.
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::pow(a.red() - b.red(), 2) + std::pow(a.green() - b.green(), 2) + std::pow(a.blue() - b.blue(), 2);
    };
    for (int i = 56; i < 60; ++i) {
        // The search runs over the colours the first 56 cells read back, which are the palette's
        // entries. For example, i = 56 is (234, 82, 119), and i = 55's (230, 85, 117) lies at
        // distance 16 + 9 + 4 = 29.
        const auto proche = std::min_element(lues.begin(), lues.begin() + 56, [&](const QColor& a, const QColor& b) {
            return distance(a, couleurs[size_t(i)]) < distance(b, couleurs[size_t(i)]);
        });
        EXPECT_EQ(lues[i], *proche) << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Numbers: the compact form only when it reads back exactly, else the 8-byte form.

TEST(EcritureBiff8, FormeCompacteDesNombres)
{
    // The expected compact form: the Entiere kinds store an integer and the Reelle kinds a double,
    // and the Centiemes kinds store the value times 100; Aucune means only the 8-byte form fits.
    enum Forme
    {
        Aucune,
        Entiere,
        EntiereCentiemes,
        Reelle,
        ReelleCentiemes
    };
    // 1234.5 times 100 is the integer 123450, so it is EntiereCentiemes. 5368709.12 times 100 is
    // 536870912, one past the largest integer that fits, so it takes ReelleCentiemes instead.
    const struct
    {
        double Valeur;
        Forme Attendue;
    } cas[] = {
        {0, Entiere},
        {1, Entiere},
        {-1, Entiere},
        {536870911, Entiere},
        {-536870912, Entiere},
        {536870912, Reelle}, // 2^29: past the 30-bit integers, but its low bits are zero
        {1234.5, EntiereCentiemes},
        {0.1, EntiereCentiemes},
        {1234.56, EntiereCentiemes},
        {-0.01, EntiereCentiemes},
        {5368709.12, ReelleCentiemes},
        {0.125, Reelle},
        {3.141592653589793, Aucune},
        {1e300, Aucune},
        {123456789.123, Aucune},
        {std::numeric_limits<double>::denorm_min(), Aucune},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Valeur);
        quint32 rk = 0;
        // EncoderRk reports whether the value fits a compact form; rk is only checked when it
        // returns true.
        const bool compacte = EncoderRk(c.Valeur, rk);
        EXPECT_EQ(compacte, c.Attendue != Aucune);
        if (!compacte)
            continue;
        // EXPECT_EQ on doubles has no tolerance, so the round trip through DecoderRk must give
        // back exactly the value written.
        EXPECT_EQ(DecoderRk(rk), c.Valeur);
        // Going by these expectations, bit 1 of rk marks the integer forms and bit 0 the
        // hundredths forms.
        const bool entiere = rk & 2;
        const bool centiemes = rk & 1;
        EXPECT_EQ(entiere, c.Attendue == Entiere || c.Attendue == EntiereCentiemes);
        EXPECT_EQ(centiemes, c.Attendue == EntiereCentiemes || c.Attendue == ReelleCentiemes);
    }
    quint32 rk = 0;
    // NaN and infinity never take the compact form.
    EXPECT_FALSE(EncoderRk(std::nan(""), rk));
    EXPECT_FALSE(EncoderRk(HUGE_VAL, rk));
}

TEST_F(ClasseurXls, NombresRelusExactement)
{
    // The values mix compact and 8-byte forms, down to a denormal and a value near 1e-300. All are
    // written with the default style and must read back as equal numbers.
    const double valeurs[] = {
        0,          1,     -1,        536870911,      -536870912, 536870912,
        1234.5,     0.1,   1234.56,   -0.01,          5368709.12, 0.5,
        3.14159265, 1e300, -2.5e-300, 99999999999.99, 1234567.89, std::numeric_limits<double>::denorm_min()};
    TClasseurXls classeur;
    TFeuilleXls& feuille = classeur.AjouterFeuille(QStringLiteral("Nombres"));
    for (int i = 0; i < int(std::size(valeurs)); ++i)
        feuille.EcrireNombre(i, 0, valeurs[i]);
    const TClasseurLu lu = EnregistrerEtRelire(classeur);
    ASSERT_EQ(lu.Feuilles.size(), 1);
    for (int i = 0; i < int(std::size(valeurs)); ++i) {
        SCOPED_TRACE(valeurs[i]);
        const TCelluleLue* c = lu.Feuilles[0].Cellule(i, 0);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Type, QStringLiteral("nombre"));
        EXPECT_EQ(c->Nombre, valeurs[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// Shared strings over several records.

TEST_F(ClasseurXls, ChainesCoupeesEnFinDEnregistrement)
{
    // A first string that fills the SST record up to `reste` bytes from its end, then the string
    // that must be cut or moved: one case per way a record can end.
    struct Cas
    {
        int Reste;
        QString Suivante;
    };
    std::vector<Cas> cas;
    // Eight end positions times three following strings give 24 separate workbooks.
    for (int reste = 0; reste <= 7; ++reste) {
        cas.push_back({reste, QStringLiteral("abcdefgh")}); // one byte a character
        cas.push_back({reste, Q(u"€œ€œ€œ€œ")});             // two bytes a character
        cas.push_back({reste, QString()});                  // an empty text cell is empty
    }
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Reste);
        SCOPED_TRACE(c.Suivante.toStdString());
        TClasseurXls classeur;
        TFeuilleXls& feuille = classeur.AjouterFeuille(QStringLiteral("Chaines"));
        // SST data: 8 bytes of counts, then 3 bytes of header and one byte a character.
        const QString premiere(Biff8::TailleMaxDonnees - 8 - 3 - c.Reste, QLatin1Char('x'));
        feuille.EcrireTexte(0, 0, premiere);
        feuille.EcrireTexte(1, 0, c.Suivante);
        // A short third string after the boundary checks that the reader stays in step once the
        // cut string is behind it.
        feuille.EcrireTexte(2, 0, QStringLiteral("fin"));
        const TClasseurLu lu = EnregistrerEtRelire(classeur);
        ASSERT_EQ(lu.Feuilles.size(), 1);
        EXPECT_EQ(lu.Feuilles[0].Texte(0, 0), premiere);
        EXPECT_EQ(lu.Feuilles[0].Texte(1, 0), c.Suivante);
        EXPECT_EQ(lu.Feuilles[0].Texte(2, 0), QStringLiteral("fin"));
    }
}

TEST_F(ClasseurXls, LongueTableDeChaines)
{
    // Thousands of strings of every length and kind, and the longest texts the format holds,
    // over many CONTINUE records; the index (EXTSST) checked by the reader's script.
    TClasseurXls classeur;
    TFeuilleXls& feuille = classeur.AjouterFeuille(QStringLiteral("Textes"));
    const QString motifs[] = {QStringLiteral("abc"), Q(u"Été"), Q(u"€"), Q(u"œuvre"), Q(u"日本語"), Q(u"é")};
    QStringList textes;
    // A fixed seed makes the linear congruential sequence, and so the 3000 texts, the same on
    // every run.
    quint32 graine = 12345;
    for (int i = 0; i < 3000; ++i) {
        graine = graine * 1103515245u + 12345u;
        // Each text starts with its own index, so no two generated texts are equal and each needs
        // its own shared string.
        QString texte = QStringLiteral("%1:").arg(i);
        const QString& motif = motifs[(graine >> 8) % std::size(motifs)];
        // Zero to 199 repeats of the motif give texts from the bare prefix up to several hundred
        // characters, mixing one-byte and two-byte characters.
        for (int n = int((graine >> 16) % 200); n > 0; --n)
            texte += motif;
        textes << texte;
    }
    // Two texts of the maximum length: one of euro signs, which need two bytes each, and one of
    // plain letters.
    textes << QString(TFeuilleXls::LongueurTexteMax, QChar(0x20AC));
    textes << QString(TFeuilleXls::LongueurTexteMax, QLatin1Char('z'));
    textes << textes[5]; // the same text twice: one shared string
    for (int i = 0; i < textes.size(); ++i)
        feuille.EcrireTexte(i / 10, i % 10, textes[i]);
    // Chaines holds one entry per distinct text: 3003 texts are written and 3002 are kept.
    EXPECT_EQ(classeur.Chaines().size(), size_t(textes.size() - 1));

    const TClasseurLu lu = EnregistrerEtRelire(classeur);
    ASSERT_EQ(lu.Feuilles.size(), 1);
    for (int i = 0; i < textes.size(); ++i)
        ASSERT_EQ(lu.Feuilles[0].Texte(i / 10, i % 10), textes[i]) << i;
}

// ---------------------------------------------------------------------------------------------
// Rows in blocks, outline levels and the format's last row.

TEST_F(ClasseurXls, BlocsDeLignesEtNiveauxDePlan)
{
    TClasseurXls classeur;
    TFeuilleXls& feuille = classeur.AjouterFeuille(QStringLiteral("Plan"));
    feuille.DefinirSyntheseAuDessus(true);
    QMap<int, int> niveaux;
    // Rows with gaps, blocks with a single row, a row with a level and no cell, every level.
    for (int r : {0, 1, 31, 32, 33, 63, 64, 100, 200, 201, 202, 203, 204, 205, 206, 207, 1000, 65535}) {
        // Column r % 7 varies the first cell of each row. Column 200 is filled in every row, which
        // makes the sheet 201 columns wide.
        feuille.EcrireTexte(r, r % 7, QStringLiteral("ligne %1").arg(r));
        feuille.EcrireNombre(r, 200, r);
    }
    // Rows 201 to 207 take levels 1 to NiveauPlanMax, which is 7, as the refusal of level 8 shows.
    // The highest level then reads back as NiveauxGuts 8.
    for (int niveau = 1; niveau <= TFeuilleXls::NiveauPlanMax; ++niveau) {
        feuille.DefinirNiveauPlan(200 + niveau, niveau);
        niveaux.insert(200 + niveau, niveau);
    }
    // Row 500 has a level and no cell, and lies between rows that have cells.
    feuille.DefinirNiveauPlan(500, 2);
    niveaux.insert(500, 2);
    // A row with a level and no cell after the last cells, in a block of its own.
    TFeuilleXls& courte = classeur.AjouterFeuille(QStringLiteral("Courte"));
    courte.EcrireTexte(2, 3, QStringLiteral("seule"));
    // Row 40 comes after the sheet's only cell, at row 2.
    courte.DefinirNiveauPlan(40, 1);

    const TClasseurLu lu = EnregistrerEtRelire(classeur);
    ASSERT_EQ(lu.Feuilles.size(), 2);
    EXPECT_EQ(lu.Feuilles[1].Texte(2, 3), QStringLiteral("seule"));
    EXPECT_EQ(lu.Feuilles[1].Niveaux, (QMap<int, int>{{40, 1}}));
    const TFeuilleLue& f = lu.Feuilles[0];
    // Row 65535 is the last row the format allows, which gives 65536 rows.
    EXPECT_EQ(f.NbLignes, 65536);
    EXPECT_EQ(f.NbColonnes, 201);
    EXPECT_EQ(f.Texte(65535, 65535 % 7), QStringLiteral("ligne 65535"));
    EXPECT_EQ(f.Cellule(1000, 200)->Nombre, 1000.0);
    EXPECT_EQ(f.Niveaux, niveaux);
    EXPECT_EQ(f.NiveauxGuts, 8);
}

// ---------------------------------------------------------------------------------------------
// The format's limits: refused with a French message, never a damaged workbook.

TEST(ClasseurXlsLimites, EcrituresHorsDuFormatRefusees)
{
    TClasseurXls classeur;
    TFeuilleXls& feuille = classeur.AjouterFeuille(QStringLiteral("Limites"));
    // One character past LongueurTexteMax, which the message gives as 32 767.
    const QString tropLong(TFeuilleXls::LongueurTexteMax + 1, QLatin1Char('a'));
    // Positions in messages count from 1: row index 65536 is reported as ligne 65537, and row 4,
    // column 2 as ligne 5, colonne 3. The negative row -1 comes out as ligne 0.
    const struct
    {
        const char* Nom;
        std::function<void()> Ecriture;
        QString Message;
    } cas[] = {
        {"ligne 65537", [&] { feuille.EcrireTexte(65536, 0, QStringLiteral("x")); },
         Q(u"La feuille \"Limites\" dépasse 65\u00a0536 lignes : le format xls n'en permet pas davantage "
           u"(ligne 65537).")},
        {"ligne négative", [&] { feuille.EcrireNombre(-1, 0, 1); },
         Q(u"La feuille \"Limites\" dépasse 65\u00a0536 lignes : le format xls n'en permet pas davantage "
           u"(ligne 0).")},
        {"colonne 257", [&] { feuille.EcrireNombre(0, 256, 1); },
         Q(u"La feuille \"Limites\" dépasse 256 colonnes : le format xls n'en permet pas davantage (colonne 257).")},
        {"largeur de colonne 257", [&] { feuille.DefinirLargeurColonne(256, 10); },
         Q(u"La feuille \"Limites\" dépasse 256 colonnes : le format xls n'en permet pas davantage (colonne 257).")},
        {"texte trop long", [&] { feuille.EcrireTexte(4, 2, tropLong); },
         Q(u"Le texte de la cellule ligne 5, colonne 3 de la feuille \"Limites\" dépasse 32\u00a0767 caractères : "
           u"le format xls n'en permet pas davantage.")},
        {"pas un nombre", [&] { feuille.EcrireNombre(1, 1, std::nan("")); },
         Q(u"La valeur de la cellule ligne 2, colonne 2 de la feuille \"Limites\" n'est pas un nombre.")},
        {"infini", [&] { feuille.EcrireNombre(1, 1, -HUGE_VAL); },
         Q(u"La valeur de la cellule ligne 2, colonne 2 de la feuille \"Limites\" n'est pas un nombre.")},
        {"style inconnu", [&] { feuille.EcrireTexte(0, 0, QStringLiteral("x"), 1); },
         QStringLiteral("Style 1 inconnu du classeur.")},
        {"niveau 8", [&] { feuille.DefinirNiveauPlan(3, 8); }, Q(u"Niveau de plan 8 hors de 0 à 7.")},
    };
    // Each write must throw EErreurIntervalle with its exact message; a write that returns counts
    // as a failure.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        try {
            c.Ecriture();
            ADD_FAILURE() << "accepted";
        } catch (const EErreurIntervalle& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
    // Nothing refused was kept.
    EXPECT_TRUE(feuille.Lignes().empty());
    EXPECT_TRUE(feuille.LargeursColonnes().empty());
    EXPECT_TRUE(classeur.Chaines().empty());
}

TEST(ClasseurXlsLimites, NomsDeFeuilles)
{
    // The cases run in order against one workbook, so later names are checked against the names
    // accepted earlier.
    const struct
    {
        QString Nom;
        QString Message; // empty: accepted
    } cas[] = {
        {Q(u"Synthèse"), QString()},
        {QString(31, QChar(0x00E9)), QString()},
        {Q(u"Par Déplacement"), QString()},
        {QString(), QStringLiteral("Le nom d'une feuille du classeur est vide.")},
        {QString(32, QLatin1Char('a')),
         Q(u"Le nom de feuille \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\" dépasse 31 caractères.")},
        {QStringLiteral("A/B"), Q(u"Le nom de feuille \"A/B\" contient un caractère interdit (: \\ / ? * [ ]).")},
        {QStringLiteral("A:B"), Q(u"Le nom de feuille \"A:B\" contient un caractère interdit (: \\ / ? * [ ]).")},
        {QStringLiteral("[A]"), Q(u"Le nom de feuille \"[A]\" contient un caractère interdit (: \\ / ? * [ ]).")},
        {QStringLiteral("A?"), Q(u"Le nom de feuille \"A?\" contient un caractère interdit (: \\ / ? * [ ]).")},
        {QStringLiteral("A*"), Q(u"Le nom de feuille \"A*\" contient un caractère interdit (: \\ / ? * [ ]).")},
        {QStringLiteral("A\\B"), Q(u"Le nom de feuille \"A\\B\" contient un caractère interdit (: \\ / ? * [ ]).")},
        {QStringLiteral("A\nB"), Q(u"Le nom de feuille \"A\nB\" contient un caractère interdit (: \\ / ? * [ ]).")},
        {QStringLiteral("'A"), Q(u"Le nom de feuille \"'A\" ne peut ni commencer ni finir par une apostrophe.")},
        {QStringLiteral("A'"), Q(u"Le nom de feuille \"A'\" ne peut ni commencer ni finir par une apostrophe.")},
        {Q(u"SYNTHÈSE"), Q(u"Le classeur contient déjà une feuille \"Synthèse\".")},
        {Q(u"par déplacement"), Q(u"Le classeur contient déjà une feuille \"Par Déplacement\".")},
        {QStringLiteral("L'auberge"), QString()},
    };
    TClasseurXls classeur;
    QStringList acceptes;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom.toStdString());
        try {
            // Duplicates are found regardless of case, accents included (SYNTHÈSE against
            // Synthèse), and the message quotes the existing sheet's spelling. An apostrophe
            // inside a name, as in L'auberge, is accepted.
            classeur.AjouterFeuille(c.Nom);
            acceptes << c.Nom;
            EXPECT_TRUE(c.Message.isEmpty()) << "accepted";
        } catch (const EErreurIntervalle& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
    // Only accepted names become sheets, in the order they were added.
    ASSERT_EQ(classeur.NbFeuilles(), acceptes.size());
    for (int i = 0; i < acceptes.size(); ++i)
        EXPECT_EQ(classeur.Feuille(i).Nom(), acceptes[i]);
}

TEST(ClasseurXlsLimites, StylesEtPolicesAuDelaDuFormat)
{
    TClasseurXls classeur;
    // Index 0 is the default style, so adding styles 1 to NbStylesMax - 1 fills the workbook. Each
    // has its own number format, so none merges with another.
    for (int i = 1; i < TClasseurXls::NbStylesMax; ++i) {
        TStyleXls style;
        // Sizes cycle through NbPolicesMax - 1 values in quarter points, so the font limit is not
        // what stops this loop.
        style.Police.Taille = 8 + (i % (TClasseurXls::NbPolicesMax - 1)) / 4.0;
        style.FormatNombre = QStringLiteral("0.%1").arg(i);
        ASSERT_EQ(classeur.AjouterStyle(style), i);
    }
    TStyleXls encore;
    encore.RetourLigne = true;
    try {
        // The next distinct style is refused, and NbStyles shows it was not added.
        classeur.AjouterStyle(encore);
        ADD_FAILURE() << "accepted";
    } catch (const EErreurIntervalle& e) {
        EXPECT_EQ(e.Message(), Q(u"Le classeur dépasse 4\u00a0000 styles de cellule : le format xls n'en permet pas "
                                 u"davantage."));
    }
    EXPECT_EQ(classeur.NbStyles(), TClasseurXls::NbStylesMax);

    TClasseurXls polices;
    try {
        for (int i = 1; i <= TClasseurXls::NbPolicesMax; ++i) {
            TStyleXls style;
            // Every size here is distinct, so each style needs a new font. With the default style,
            // NbStyles ending at NbPolicesMax means the last call, i = NbPolicesMax, is the one
            // refused.
            style.Police.Taille = 100 + i / 4.0;
            polices.AjouterStyle(style);
        }
        ADD_FAILURE() << "accepted";
    } catch (const EErreurIntervalle& e) {
        EXPECT_EQ(e.Message(), Q(u"Le classeur dépasse 500 polices : le format xls n'en permet pas davantage."));
    }
    EXPECT_EQ(polices.NbStyles(), TClasseurXls::NbPolicesMax);
}

TEST_F(ClasseurXls, ClasseurAuxLimitesDesStylesRelu)
{
    // The most styles and fonts the workbook takes still make a file the reader opens.
    TClasseurXls classeur;
    TFeuilleXls& feuille = classeur.AjouterFeuille(QStringLiteral("Styles"));
    for (int i = 1; i < TClasseurXls::NbStylesMax; ++i) {
        TStyleXls style;
        style.Police.Taille = 6 + (i % (TClasseurXls::NbPolicesMax - 1)) / 4.0;
        style.FormatNombre = QStringLiteral("0.%1").arg(i);
        // Style i goes in row i / 100, column i % 100, so the last style, 3999, lands at row 39,
        // column 99.
        feuille.EcrireNombre(i / 100, i % 100, i, classeur.AjouterStyle(style));
    }
    const TClasseurLu lu = EnregistrerEtRelire(classeur);
    ASSERT_EQ(lu.Feuilles.size(), 1);
    const TCelluleLue* c = lu.Feuilles[0].Cellule(39, 99);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Nombre, 3999.0);
    EXPECT_EQ(c->Style.Format, QStringLiteral("0.3999"));
    EXPECT_EQ(c->Style.Taille, 6 + (3999 % (TClasseurXls::NbPolicesMax - 1)) / 4.0);
}

// ---------------------------------------------------------------------------------------------
// Writing the file: whole or not at all.

TEST_F(ClasseurXls, EnregistrementRemplaceLeFichierEntier)
{
    const QString fichier = Chemin(QStringLiteral("Analyse.xls"));
    {
        QFile ancien(fichier);
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write("ancien contenu");
    }
    // The old file is given owner read-write and group read-only, to check that saving keeps the
    // file's permissions.
    ASSERT_TRUE(QFile::setPermissions(fichier, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    TClasseurXls classeur;
    classeur.AjouterFeuille(QStringLiteral("Feuille")).EcrireTexte(0, 0, QStringLiteral("nouveau"));
    ASSERT_TRUE(classeur.Enregistrer(fichier));
    EXPECT_TRUE(Reponses.TextesMessages().isEmpty());
    // A single file in the folder means the save left nothing temporary behind.
    EXPECT_EQ(FichiersDuDossier(), QStringList{QStringLiteral("Analyse.xls")});
    // Only the permission bits are compared, not any other flags QFile reports.
    const QFile::Permissions modes = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                     QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(fichier) & modes, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QFile relu(fichier);
    ASSERT_TRUE(relu.open(QIODevice::ReadOnly));
    // Contenu gives the same bytes Enregistrer writes to disk.
    EXPECT_EQ(relu.readAll(), classeur.Contenu());
    EXPECT_EQ(LireClasseurXls(fichier).Feuilles.value(0).Texte(0, 0), QStringLiteral("nouveau"));

    // Through a symbolic link, the file it points to is replaced and the link stays.
    const QString lien = Chemin(QStringLiteral("Lien.xls"));
    ASSERT_TRUE(QFile::link(fichier, lien));
    TClasseurXls autre;
    autre.AjouterFeuille(QStringLiteral("Autre")).EcrireNombre(0, 0, 42);
    ASSERT_TRUE(autre.Enregistrer(lien));
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(LireClasseurXls(fichier).NomsFeuilles(), QStringList{QStringLiteral("Autre")});
    // Listing both names shows that the link was not replaced by a regular file and that no other
    // file appeared.
    EXPECT_EQ(FichiersDuDossier(), QStringList({QStringLiteral("Analyse.xls"), QStringLiteral("Lien.xls")}));

    // The same bytes through a device.
    QBuffer tampon;
    ASSERT_TRUE(tampon.open(QIODevice::WriteOnly));
    classeur.Ecrire(tampon);
    EXPECT_EQ(tampon.data(), classeur.Contenu());
    QBuffer fermee;
    // A QBuffer that was never opened cannot be written, and Ecrire throws EErreurFichier instead
    // of returning.
    EXPECT_THROW(classeur.Ecrire(fermee), EErreurFichier);
}

TEST_F(ClasseurXls, EchecDEcritureNeLaisseAucunFichier)
{
    TClasseurXls classeur;
    TFeuilleXls& feuille = classeur.AjouterFeuille(QStringLiteral("Gros"));
    // 2000 rows of text take far more than 4096 bytes, so the size limit below is sure to be hit.
    for (int r = 0; r < 2000; ++r)
        feuille.EcrireTexte(r, 0, QStringLiteral("ligne %1 d'un classeur trop gros pour la limite").arg(r));

    // A full disk, as a file size limit gives it (root ignores permissions): the old file stays.
    const QString fichier = Chemin(QStringLiteral("Plein.xls"));
    {
        QFile ancien(fichier);
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write("ancien contenu");
    }
    {
        // The limit is held by an object scoped to this block, so it no longer applies to the
        // checks and saves that follow.
        const TLimiteTailleFichier limite(4096);
        ASSERT_TRUE(limite.Posee());
        EXPECT_FALSE(classeur.Enregistrer(fichier));
    }
    // The failure is reported as one recorded message, giving the path and a French reason, and
    // Enregistrer returns false instead of throwing.
    EXPECT_EQ(
        Reponses.TextesMessages(),
        QStringList{Q(u"Le fichier \"%1\" n'a pas pu être enregistré : le fichier est trop grand.").arg(fichier)});
    EXPECT_EQ(FichiersDuDossier(), QStringList{QStringLiteral("Plein.xls")});
    QFile relu(fichier);
    ASSERT_TRUE(relu.open(QIODevice::ReadOnly));
    EXPECT_EQ(relu.readAll(), QByteArray("ancien contenu"));

    // A folder that does not exist, a folder in the place of the file, a workbook without sheet.
    Reponses.Vider();
    const QString absent = Chemin(QStringLiteral("absent/Analyse.xls"));
    EXPECT_FALSE(classeur.Enregistrer(absent));
    // A workbook with no sheet is refused before any file is made, so Vide.xls never appears in
    // the folder listing.
    EXPECT_FALSE(TClasseurXls().Enregistrer(Chemin(QStringLiteral("Vide.xls"))));
    QDir(Dossier.path()).mkdir(QStringLiteral("Dossier.xls"));
    EXPECT_FALSE(classeur.Enregistrer(Chemin(QStringLiteral("Dossier.xls"))));
    EXPECT_EQ(
        Reponses.TextesMessages(),
        QStringList({Q(u"Le fichier \"%1\" n'a pas pu être enregistré : fichier ou dossier introuvable.").arg(absent),
                     Q(u"Le classeur n'a aucune feuille."),
                     Q(u"Le fichier \"%1\" n'a pas pu être enregistré : c'est un dossier, pas un fichier.")
                         .arg(Chemin(QStringLiteral("Dossier.xls")))}));
    EXPECT_EQ(FichiersDuDossier(), QStringList{QStringLiteral("Plein.xls")});
}
} // namespace
