/*
 * Builds an xls workbook in memory and turns it into file bytes. TClasseurXls owns the
 * deduplicated cell styles, the fonts they use, a shared table of distinct texts and the sheets.
 * Each TFeuilleXls keeps a vector of rows, and each row keeps its cells sorted by column. A style
 * must be added to the workbook before a sheet can use its index. Contenu passes the whole
 * workbook to FluxClasseurBiff8 and DocumentComposeClasseur; Ecrire sends the bytes to a device,
 * and Enregistrer sends them to a file.
 */
#include "ClasseurXls.h"

#include "DocumentCompose.h"
#include "EcritureClasseurXls.h"
#include "EcritureFichier.h"
#include "Erreurs.h"
#include "Messages.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace
{
// Puts a no-break space before each group of three digits, counting from the right. For 65536 the
// size is 5, so a space goes in at 2, giving "65 536". The loop stops above 0, so no space goes at
// the front.
QString Milliers(int nombre)
{
    QString texte = QString::number(nombre);
    for (qsizetype i = texte.size() - 3; i > 0; i -= 3)
        texte.insert(i, QChar(0x00A0));
    return texte;
}

// Every invalid colour hashes to 0; a valid colour hashes by its ARGB value.
size_t HashCouleur(const QColor& couleur)
{
    return couleur.isValid() ? size_t(couleur.rgba()) : 0;
}

} // namespace

// Combines the font, both colours, the alignment, the number format and the wrap flag, so
// FIndicesStyles finds styles by their content.
size_t qHash(const TStyleXls& style, size_t graine)
{
    return qHashMulti(graine, style.Police.Nom, style.Police.Taille, style.Police.Gras, style.Police.Italique,
                      HashCouleur(style.Police.Couleur), HashCouleur(style.Fond), int(style.Alignement),
                      style.FormatNombre, style.RetourLigne);
}

// ---------------------------------------------------------------------------------------------
// Sheet

TFeuilleXls::TFeuilleXls(TClasseurXls& classeur, const QString& nom) : FClasseur(classeur), FNom(nom)
{
}

// Columns run from 0 to NbColonnesMax - 1; the message counts them from 1.
void TFeuilleXls::VerifierColonne(int colonne) const
{
    if (colonne < 0 || colonne >= NbColonnesMax)
        throw EErreurIntervalle(QString::fromUtf16(u"La feuille \"%1\" dépasse %2 colonnes : le format xls n'en "
                                                   u"permet pas davantage (colonne %3).")
                                    .arg(FNom, Milliers(NbColonnesMax))
                                    .arg(colonne + 1));
}

// Checks the row, the column and the style index before changing anything, then grows the rows up
// to ligne. It finds or inserts the cell, keeping columns ascending. The returned reference is
// only good until the next insertion into the same row.
TCelluleXls& TFeuilleXls::Placer(int ligne, int colonne, int style)
{
    if (ligne < 0 || ligne >= NbLignesMax)
        throw EErreurIntervalle(QString::fromUtf16(u"La feuille \"%1\" dépasse %2 lignes : le format xls n'en "
                                                   u"permet pas davantage (ligne %3).")
                                    .arg(FNom, Milliers(NbLignesMax))
                                    .arg(ligne + 1));
    VerifierColonne(colonne);
    if (style < 0 || style >= FClasseur.NbStyles())
        throw EErreurIntervalle(QStringLiteral("Style %1 inconnu du classeur.").arg(style));
    if (size_t(ligne) >= FLignes.size())
        FLignes.resize(size_t(ligne) + 1);
    std::vector<TCelluleXls>& cellules = FLignes[size_t(ligne)].Cellules;
    auto position = cellules.end();
    // Cells mostly come in column order: the end is the place to look first.
    if (!cellules.empty() && cellules.back().Colonne >= colonne)
        position = std::lower_bound(cellules.begin(), cellules.end(), colonne,
                                    [](const TCelluleXls& c, int col) { return c.Colonne < col; });
    // An existing cell is reused with its type and value; only its style is replaced here.
    if (position == cellules.end() || position->Colonne != colonne) {
        position = cellules.insert(position, TCelluleXls());
        position->Colonne = quint16(colonne);
    }
    position->Style = quint16(style);
    return *position;
}

void TFeuilleXls::EcrireTexte(int ligne, int colonne, const QString& texte, int style)
{
    // Empty text is treated as an empty cell, so with style 0 the cell is removed.
    if (texte.isEmpty()) {
        EcrireVide(ligne, colonne, style);
        return;
    }
    // The length is checked before Placer, so text that is too long creates no cell.
    if (texte.size() > LongueurTexteMax)
        throw EErreurIntervalle(QString::fromUtf16(u"Le texte de la cellule ligne %1, colonne %2 de la feuille "
                                                   u"\"%3\" dépasse %4 caractères : le format xls n'en permet pas "
                                                   u"davantage.")
                                    .arg(ligne + 1)
                                    .arg(colonne + 1)
                                    .arg(FNom, Milliers(LongueurTexteMax)));
    TCelluleXls& cellule = Placer(ligne, colonne, style);
    cellule.Type = TTypeCelluleXls::Texte;
    // Stores an index into the workbook's shared texts, so identical texts are kept only once.
    cellule.Texte = FClasseur.IndiceChaine(texte);
}

void TFeuilleXls::EcrireNombre(int ligne, int colonne, double valeur, int style)
{
    // NaN and infinities are refused before any cell is created.
    if (!std::isfinite(valeur))
        throw EErreurIntervalle(
            QString::fromUtf16(
                u"La valeur de la cellule ligne %1, colonne %2 de la feuille \"%3\" n'est pas un nombre.")
                .arg(ligne + 1)
                .arg(colonne + 1)
                .arg(FNom));
    TCelluleXls& cellule = Placer(ligne, colonne, style);
    cellule.Type = TTypeCelluleXls::Nombre;
    cellule.Nombre = valeur;
}

void TFeuilleXls::EcrireVide(int ligne, int colonne, int style)
{
    // Style 0 is the default style the constructor puts first. Placer makes sure the cell exists,
    // so find_if always finds it; the row itself, once grown, stays.
    if (style == 0) {
        // Nothing to show: the cell goes, after the same checks as a write.
        Placer(ligne, colonne, 0);
        std::vector<TCelluleXls>& cellules = FLignes[size_t(ligne)].Cellules;
        cellules.erase(
            std::find_if(cellules.begin(), cellules.end(), [&](const TCelluleXls& c) { return c.Colonne == colonne; }));
        return;
    }
    // With any other style, the cell is kept as a blank that carries formatting.
    Placer(ligne, colonne, style).Type = TTypeCelluleXls::Vide;
}

// Returns null for a row outside the vector or a column with no cell; otherwise it binary-searches
// the sorted columns.
const TCelluleXls* TFeuilleXls::Cellule(int ligne, int colonne) const
{
    if (ligne < 0 || size_t(ligne) >= FLignes.size())
        return nullptr;
    const std::vector<TCelluleXls>& cellules = FLignes[size_t(ligne)].Cellules;
    const auto it = std::lower_bound(cellules.begin(), cellules.end(), colonne,
                                     [](const TCelluleXls& c, int col) { return c.Colonne < col; });
    return it != cellules.end() && it->Colonne == colonne ? &*it : nullptr;
}

void TFeuilleXls::DefinirLargeurColonne(int colonne, double caracteres)
{
    VerifierColonne(colonne);
    // Stores the width in 1/256 of a character, clamped to 0 to 65535. For example, 10.5
    // characters gives 2688.
    FLargeurs[colonne] = quint16(std::clamp(std::lround(caracteres * 256.0), 0L, 0xFFFFL));
}

void TFeuilleXls::DefinirLargeurColonnePixels(int colonne, int pixels)
{
    // Counts 7 pixels per character: 70 pixels gives 10 characters, stored as 2560.
    DefinirLargeurColonne(colonne, pixels / 7.0);
}

// Grows the rows the same way Placer does, so a row can get an outline level without having any
// cell.
void TFeuilleXls::DefinirNiveauPlan(int ligne, int niveau)
{
    if (ligne < 0 || ligne >= NbLignesMax)
        throw EErreurIntervalle(QStringLiteral("Ligne %1 hors de la feuille \"%2\".").arg(ligne + 1).arg(FNom));
    if (niveau < 0 || niveau > NiveauPlanMax)
        throw EErreurIntervalle(QStringLiteral("Niveau de plan %1 hors de 0 à %2.").arg(niveau).arg(NiveauPlanMax));
    if (size_t(ligne) >= FLignes.size())
        FLignes.resize(size_t(ligne) + 1);
    FLignes[size_t(ligne)].Niveau = quint8(niveau);
}

// ---------------------------------------------------------------------------------------------
// Workbook

TClasseurXls::TClasseurXls()
{
    // Style 0 and font 0 are the default ones, so NbStyles is at least 1 and style 0 is always
    // valid.
    FStyles.push_back(TStyleXls());
    FIndicesStyles.insert(FStyles.front(), 0);
    FPolices.push_back(FStyles.front().Police);
}

TClasseurXls::~TClasseurXls() = default;

int TClasseurXls::AjouterStyle(const TStyleXls& style)
{
    // A style already added returns its index; the limits apply only to new styles.
    const auto trouve = FIndicesStyles.constFind(style);
    if (trouve != FIndicesStyles.cend())
        return trouve.value();
    if (NbStyles() >= NbStylesMax)
        throw EErreurIntervalle(
            QString::fromUtf16(u"Le classeur dépasse %1 styles de cellule : le format xls n'en permet pas davantage.")
                .arg(Milliers(NbStylesMax)));
    // The font is added only if no equal font is listed yet. Both limits are checked before
    // anything is pushed, so a throw leaves the workbook unchanged.
    if (std::find(FPolices.begin(), FPolices.end(), style.Police) == FPolices.end()) {
        if (int(FPolices.size()) >= NbPolicesMax)
            throw EErreurIntervalle(
                QString::fromUtf16(u"Le classeur dépasse %1 polices : le format xls n'en permet pas davantage.")
                    .arg(NbPolicesMax));
        FPolices.push_back(style.Police);
    }
    FStyles.push_back(style);
    // The index is the style's position in FStyles.
    const int indice = NbStyles() - 1;
    FIndicesStyles.insert(style, indice);
    return indice;
}

TFeuilleXls& TClasseurXls::AjouterFeuille(const QString& nom)
{
    // A name must not be empty or too long, and must not hold a forbidden or control character. It
    // must not start or end with an apostrophe, and must differ from every existing name, ignoring
    // case.
    if (nom.isEmpty())
        throw EErreurIntervalle(QStringLiteral("Le nom d'une feuille du classeur est vide."));
    if (nom.size() > LongueurNomFeuilleMax)
        throw EErreurIntervalle(
            QString::fromUtf16(u"Le nom de feuille \"%1\" dépasse %2 caractères.").arg(nom).arg(LongueurNomFeuilleMax));
    static const QString interdits = QStringLiteral(":\\/?*[]");
    if (std::any_of(nom.begin(), nom.end(), [](QChar c) { return interdits.contains(c) || c.unicode() < 0x20; }))
        throw EErreurIntervalle(
            QString::fromUtf16(u"Le nom de feuille \"%1\" contient un caractère interdit (: \\ / ? * [ ]).").arg(nom));
    if (nom.startsWith(QLatin1Char('\'')) || nom.endsWith(QLatin1Char('\'')))
        throw EErreurIntervalle(
            QString::fromUtf16(u"Le nom de feuille \"%1\" ne peut ni commencer ni finir par une apostrophe.").arg(nom));
    for (const auto& feuille : FFeuilles)
        if (feuille->Nom().compare(nom, Qt::CaseInsensitive) == 0)
            throw EErreurIntervalle(
                QString::fromUtf16(u"Le classeur contient déjà une feuille \"%1\".").arg(feuille->Nom()));
    // Each sheet is held through unique_ptr, so its address stays fixed as the vector grows and
    // returned references stay valid.
    FFeuilles.push_back(std::unique_ptr<TFeuilleXls>(new TFeuilleXls(*this, nom)));
    return *FFeuilles.back();
}

// Texts are numbered in the order they first appear; the index is their position in FChaines.
quint32 TClasseurXls::IndiceChaine(const QString& texte)
{
    const auto trouve = FIndicesChaines.constFind(texte);
    if (trouve != FIndicesChaines.cend())
        return trouve.value();
    const quint32 indice = quint32(FChaines.size());
    FChaines.push_back(texte);
    FIndicesChaines.insert(texte, indice);
    return indice;
}

// Serializes the whole workbook again on each call.
QByteArray TClasseurXls::Contenu() const
{
    // The spreadsheet opens no workbook without a sheet.
    if (FFeuilles.empty())
        throw EErreurIntervalle(QString::fromUtf16(u"Le classeur n'a aucune feuille."));
    return DocumentComposeClasseur(FluxClasseurBiff8(*this));
}

void TClasseurXls::Ecrire(QIODevice& destination) const
{
    // The workbook is serialized before the device is checked, so workbook errors are reported
    // first. A short write counts as a failure.
    const QByteArray octets = Contenu();
    if (!destination.isWritable())
        throw EErreurFichier(QStringLiteral("flux"), QString::fromUtf16(u"le flux n'est pas ouvert en écriture"));
    if (destination.write(octets) != octets.size())
        throw EErreurFichier(QStringLiteral("flux"), destination.errorString());
}

// Reports failures through AfficherErreur instead of throwing, and returns false. This covers
// EErreur exceptions and the message EcrireFichierSur fills in when it fails.
bool TClasseurXls::Enregistrer(const QString& nomFichier) const
{
    try {
        QString message;
        if (EcrireFichierSur(nomFichier, Contenu(), message))
            return true;
        AfficherErreur(message);
    } catch (const EErreur& e) {
        AfficherErreur(e.Message());
    }
    return false;
}
