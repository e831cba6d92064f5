#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QIODevice;
class TClasseurXls;

/// Horizontal alignment of a cell; Standard puts texts on the left and numbers on the right.
enum class TAlignementXls : quint8
{
    Standard,
    Gauche,
    Centre,
    Droite,
};

/// A font of the workbook.
struct TPoliceXls
{
    QString Nom = QStringLiteral("Arial");
    /// Size in points.
    double Taille = 10;
    bool Gras = false;
    bool Italique = false;
    /// An invalid colour is the spreadsheet's automatic text colour.
    QColor Couleur;

    bool operator==(const TPoliceXls& autre) const = default;
};

/// Everything a cell looks like: its font, fill, alignment and number format.
struct TStyleXls
{
    TPoliceXls Police;
    /// Solid fill; an invalid colour is no fill.
    QColor Fond;
    TAlignementXls Alignement = TAlignementXls::Standard;
    /// Number format in the spreadsheet's own notation, the one it shows in the reader's regional
    /// settings ("#,##0.00" reads "1 234,50" on a French system); empty for the general format.
    QString FormatNombre;
    /// Long texts wrap inside the cell.
    bool RetourLigne = false;

    bool operator==(const TStyleXls& autre) const = default;
};

size_t qHash(const TStyleXls& style, size_t graine = 0);

/// Number formats that the exports use.
namespace FormatXls
{
/// Whole numbers without separator (the kilometres of a line, a count).
inline const QString Entier = QStringLiteral("0");
/// Whole numbers with thousands separators.
inline const QString EntierMilliers = QStringLiteral("#,##0");
/// Amounts: thousands separators and two decimals.
inline const QString Montant = QStringLiteral("#,##0.00");
/// A whole number that shows an empty cell for 0 (a voucher number that is not set).
inline const QString EntierVideSiNul = QStringLiteral("0;-0;");
/// An amount that shows an empty cell for 0.
inline const QString MontantVideSiNul = QStringLiteral("#,##0.00;-#,##0.00;");
} // namespace FormatXls

enum class TTypeCelluleXls : quint8
{
    Vide,
    Texte,
    Nombre,
};

/// One cell as stored: a styled empty cell, a text (an index into the workbook's strings) or a number.
struct TCelluleXls
{
    quint16 Colonne = 0;
    TTypeCelluleXls Type = TTypeCelluleXls::Vide;
    quint16 Style = 0;
    union {
        double Nombre = 0;
        quint32 Texte;
    };
};

/// One row: its cells in column order and its outline level.
struct TLigneXls
{
    std::vector<TCelluleXls> Cellules;
    quint8 Niveau = 0;
};

/// One sheet of a workbook, created by TClasseurXls::AjouterFeuille.
///
/// Rows and columns count from 0. Writing to a cell again replaces it. A cell beyond the format's
/// limits (65 536 rows, 256 columns, 32 767 characters of text) or a style the workbook does not
/// have is refused with EErreurIntervalle, whose French message names the sheet: a workbook is
/// never written cut short.
class TFeuilleXls
{
public:
    static constexpr int NbLignesMax = 65536;
    static constexpr int NbColonnesMax = 256;
    static constexpr int LongueurTexteMax = 32767;
    static constexpr int NiveauPlanMax = 7;

    TFeuilleXls(const TFeuilleXls&) = delete;
    TFeuilleXls& operator=(const TFeuilleXls&) = delete;

    const QString& Nom() const { return FNom; }

    /// A text cell; an empty text gives an empty cell of that style.
    void EcrireTexte(int ligne, int colonne, const QString& texte, int style = 0);
    /// A number cell; a value that is not finite is refused.
    void EcrireNombre(int ligne, int colonne, double valeur, int style = 0);
    /// An empty cell that shows its style (a fill, for instance); style 0 removes the cell.
    void EcrireVide(int ligne, int colonne, int style);

    /// Width in characters of the digit 0 of the workbook's default font (Arial 10), margins included.
    void DefinirLargeurColonne(int colonne, double caracteres);
    /// Width in screen pixels at 96 per inch (a digit of the default font is 7 pixels wide).
    void DefinirLargeurColonnePixels(int colonne, int pixels);
    /// Outline level of a row, 0 (none) to 7.
    void DefinirNiveauPlan(int ligne, int niveau);
    /// Summary rows above their detail rows (else below, the spreadsheet's default).
    void DefinirSyntheseAuDessus(bool dessus) { FSyntheseAuDessus = dessus; }
    bool SyntheseAuDessus() const { return FSyntheseAuDessus; }

    /// The rows up to the last one used; rows never written are empty.
    const std::vector<TLigneXls>& Lignes() const { return FLignes; }
    /// The cell at (ligne, colonne), or null when it holds nothing.
    const TCelluleXls* Cellule(int ligne, int colonne) const;
    /// Column widths set, in 1/256 of a character, by column.
    const std::map<int, quint16>& LargeursColonnes() const { return FLargeurs; }

private:
    friend class TClasseurXls;
    TFeuilleXls(TClasseurXls& classeur, const QString& nom);

    void VerifierColonne(int colonne) const;
    TCelluleXls& Placer(int ligne, int colonne, int style);

    TClasseurXls& FClasseur;
    QString FNom;
    std::vector<TLigneXls> FLignes;
    std::map<int, quint16> FLargeurs;
    bool FSyntheseAuDessus = false;
};

/// A workbook built in memory and written once, whole, as an Excel 97-2003 file (.xls): BIFF8
/// records in an OLE2 compound document, texts in Unicode.
///
/// A grid maps onto it simply: one style per kind of cell (column alignment and number format, row
/// colour, bold rows) through AjouterStyle, which gives the same index for the same style, then
/// one write per cell and the outline level of each row.
class TClasseurXls
{
public:
    /// Styles a workbook may hold besides the built-in ones.
    static constexpr int NbStylesMax = 4000;
    /// Fonts a workbook may hold.
    static constexpr int NbPolicesMax = 500;
    static constexpr int LongueurNomFeuilleMax = 31;

    TClasseurXls();
    ~TClasseurXls();
    TClasseurXls(const TClasseurXls&) = delete;
    TClasseurXls& operator=(const TClasseurXls&) = delete;

    /// The index of a style, added when new. Style 0 is TStyleXls() and always exists.
    /// Throws EErreurIntervalle past the format's number of styles or fonts.
    int AjouterStyle(const TStyleXls& style);
    int NbStyles() const { return int(FStyles.size()); }
    const TStyleXls& Style(int indice) const { return FStyles.at(size_t(indice)); }

    /// A new sheet after the others. The name must be 1 to 31 characters, none of : \ / ? * [ ],
    /// not start nor end with an apostrophe, and differ from the other sheets' names whatever the
    /// case; else EErreurIntervalle with a French message.
    TFeuilleXls& AjouterFeuille(const QString& nom);
    int NbFeuilles() const { return int(FFeuilles.size()); }
    TFeuilleXls& Feuille(int indice) { return *FFeuilles.at(size_t(indice)); }
    const TFeuilleXls& Feuille(int indice) const { return *FFeuilles.at(size_t(indice)); }

    /// Colours are taken from the spreadsheet's standard palette, each as the nearest one, instead
    /// of a palette of the workbook's own that holds them exactly (the default).
    void DefinirPaletteStandard(bool standard) { FPaletteStandard = standard; }
    bool PaletteStandard() const { return FPaletteStandard; }

    /// The distinct texts of the cells, in the order they came.
    const std::vector<QString>& Chaines() const { return FChaines; }

    /// The whole file: the workbook stream in its compound document. Throws EErreur (a workbook
    /// without any sheet is refused).
    QByteArray Contenu() const;
    /// Writes the whole file to the device. Throws EErreurFichier when the device refuses it.
    void Ecrire(QIODevice& destination) const;
    /// Writes the file through a temporary file in the target's folder, renamed over the target
    /// once complete. A failure leaves the target as it was and no temporary file, shows the French
    /// message naming the file and gives false.
    bool Enregistrer(const QString& nomFichier) const;

private:
    friend class TFeuilleXls;
    quint32 IndiceChaine(const QString& texte);

    std::vector<TStyleXls> FStyles;
    QHash<TStyleXls, int> FIndicesStyles;
    std::vector<TPoliceXls> FPolices;
    std::vector<std::unique_ptr<TFeuilleXls>> FFeuilles;
    std::vector<QString> FChaines;
    QHash<QString, quint32> FIndicesChaines;
    bool FPaletteStandard = false;
};
