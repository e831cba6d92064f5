#include "EcritureClasseurXls.h"

#include "ClasseurXls.h"
#include "EcritureBiff8.h"
#include "Erreurs.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr quint16 VersionBiff8 = 0x0600;
constexpr quint16 TypeGlobaux = 0x0005;
constexpr quint16 TypeFeuille = 0x0010;
constexpr quint16 CodePageUnicode = 1200;
constexpr quint16 CouleurAutomatique = 0x7FFF;
/// Cell formats 0 to 14 are the built-in style formats; 15 is the first cell format, style 0's.
constexpr quint16 NbXfStyles = 15;
constexpr quint16 PremierFormatPropre = 164;
/// The system's window colours that stand for "no fill" in a cell format.
constexpr quint16 CouleurFondSysteme = 64;
constexpr quint16 CouleurTexteSysteme = 65;
constexpr quint16 HauteurLigneDefaut = 255; // twips: 12.75 points, the default font's row

/// Number formats that the readers know by their number, without a FORMAT record.
quint16 FormatIntegre(const QString& code)
{
    static const QHash<QString, quint16> integres = {
        {QString(), 0},
        {QStringLiteral("General"), 0},
        {QStringLiteral("0"), 1},
        {QStringLiteral("0.00"), 2},
        {QStringLiteral("#,##0"), 3},
        {QStringLiteral("#,##0.00"), 4},
        {QStringLiteral("0%"), 9},
        {QStringLiteral("0.00%"), 10},
        {QStringLiteral("@"), 49},
    };
    return integres.value(code, 0xFFFF);
}

quint8 CodeAlignement(TAlignementXls alignement)
{
    switch (alignement) {
    case TAlignementXls::Gauche:
        return 1;
    case TAlignementXls::Centre:
        return 2;
    case TAlignementXls::Droite:
        return 3;
    case TAlignementXls::Standard:
        break;
    }
    return 0;
}

/// What the styles of the workbook become in its records: fonts, number formats and colours.
struct TTables
{
    std::vector<TPoliceXls> Polices; // the 4 default fonts first, then the others
    std::vector<quint16> PoliceDuStyle;
    std::vector<quint16> FormatDuStyle;
    std::vector<std::pair<quint16, QString>> FormatsPropres;
    TPaletteBiff8 Palette;

    explicit TTables(const TClasseurXls& classeur);
};

std::vector<QRgb> CouleursUtilisees(const TClasseurXls& classeur)
{
    std::vector<QRgb> couleurs;
    for (int i = 0; i < classeur.NbStyles(); ++i) {
        const TStyleXls& style = classeur.Style(i);
        if (style.Fond.isValid())
            couleurs.push_back(style.Fond.rgb());
        if (style.Police.Couleur.isValid())
            couleurs.push_back(style.Police.Couleur.rgb());
    }
    return couleurs;
}

TTables::TTables(const TClasseurXls& classeur) : Palette(CouleursUtilisees(classeur), !classeur.PaletteStandard())
{
    // Font 4 does not exist in the format: the fonts of our own are numbered from 5.
    const TPoliceXls defaut = classeur.Style(0).Police;
    Polices.assign(4, defaut);
    quint16 prochainFormat = PremierFormatPropre;
    for (int i = 0; i < classeur.NbStyles(); ++i) {
        const TStyleXls& style = classeur.Style(i);
        if (style.Police == defaut)
            PoliceDuStyle.push_back(0);
        else {
            auto it = std::find(Polices.begin() + 4, Polices.end(), style.Police);
            if (it == Polices.end())
                it = Polices.insert(Polices.end(), style.Police);
            PoliceDuStyle.push_back(quint16(it - Polices.begin() + 1));
        }
        quint16 format = FormatIntegre(style.FormatNombre);
        if (format == 0xFFFF) {
            const auto it = std::find_if(FormatsPropres.begin(), FormatsPropres.end(),
                                         [&](const auto& f) { return f.second == style.FormatNombre; });
            if (it != FormatsPropres.end())
                format = it->first;
            else {
                format = prochainFormat++;
                FormatsPropres.emplace_back(format, style.FormatNombre);
            }
        }
        FormatDuStyle.push_back(format);
    }
    // A workbook holds at least five fonts.
    if (Polices.size() == 4)
        Polices.push_back(defaut);
}

void EcrireBof(TFluxBiff8& flux, quint16 type)
{
    const qsizetype debut = flux.Debuter(Biff8::Bof);
    flux.Mot(VersionBiff8);
    flux.Mot(type);
    flux.Mot(0x0DBB); // build
    flux.Mot(0x07CC); // year
    flux.DoubleMot(0);
    flux.DoubleMot(VersionBiff8 >> 8); // lowest version that can read the file
    flux.Terminer(debut);
}

void EcrireMot(TFluxBiff8& flux, quint16 type, quint16 valeur)
{
    const qsizetype debut = flux.Debuter(type);
    flux.Mot(valeur);
    flux.Terminer(debut);
}

void EcrirePolice(TFluxBiff8& flux, const TPoliceXls& police, const TPaletteBiff8& palette)
{
    const qsizetype debut = flux.Debuter(Biff8::Font);
    flux.Mot(quint16(std::clamp(std::lround(police.Taille * 20.0), 20L, 8191L)));
    // The bold bit of the older versions, which readers still look at, beside the weight.
    flux.Mot(quint16((police.Gras ? 0x0001 : 0) | (police.Italique ? 0x0002 : 0)));
    flux.Mot(police.Couleur.isValid() ? palette.Indice(police.Couleur.rgb()) : CouleurAutomatique);
    flux.Mot(police.Gras ? 700 : 400);
    flux.Mot(0);   // neither superscript nor subscript
    flux.Octet(0); // not underlined
    flux.Octet(0); // family
    flux.Octet(0); // character set
    flux.Octet(0);
    flux.ChaineCourte(police.Nom);
    flux.Terminer(debut);
}

/// A cell format: a style format (the 15 built-in ones) or the cell format of a style.
/// `attributs`: in a cell format, the groups it sets itself instead of taking them from its style;
/// in a style format, the groups it leaves out.
void EcrireXf(TFluxBiff8& flux, quint16 police, quint16 format, bool formatStyle, quint8 attributs, quint8 alignement,
              bool retour, quint16 fond)
{
    const qsizetype debut = flux.Debuter(Biff8::Xf);
    flux.Mot(police);
    flux.Mot(format);
    // Locked; a style format has no parent (0xFFF), a cell format has style format 0 ("Normal").
    flux.Mot(formatStyle ? 0xFFF5 : 0x0001);
    flux.Octet(quint8(alignement | (retour ? 0x08 : 0) | (2 << 4))); // vertical: bottom
    flux.Octet(0);                                                   // no rotation
    flux.Octet(0);                                                   // no indent
    flux.Octet(attributs);
    flux.DoubleMot(0); // no border
    const bool rempli = fond != CouleurFondSysteme;
    flux.DoubleMot(rempli ? (1u << 26) : 0); // solid pattern
    flux.Mot(quint16((rempli ? fond : CouleurFondSysteme) | (CouleurTexteSysteme << 7)));
    flux.Terminer(debut);
}

void EcrireGlobaux(TFluxBiff8& flux, const TClasseurXls& classeur, const TTables& tables,
                   std::vector<qsizetype>& positionsFeuilles)
{
    EcrireBof(flux, TypeGlobaux);
    EcrireMot(flux, Biff8::CodePage, CodePageUnicode);

    const qsizetype fenetre = flux.Debuter(Biff8::Window1);
    for (quint16 valeur : {360, 270, 14940, 9150})
        flux.Mot(valeur);
    flux.Mot(0x0038); // scroll bars and sheet tabs shown
    flux.Mot(0);      // active sheet
    flux.Mot(0);      // first tab shown
    flux.Mot(1);      // sheets selected
    flux.Mot(600);    // tab bar width, in thousandths
    flux.Terminer(fenetre);

    EcrireMot(flux, Biff8::DateMode, 0);
    EcrireMot(flux, Biff8::Precision, 1);
    EcrireMot(flux, Biff8::BookBool, 0);

    for (size_t i = 0; i < tables.Polices.size(); ++i)
        EcrirePolice(flux, tables.Polices[i], tables.Palette);
    for (const auto& [numero, code] : tables.FormatsPropres) {
        const qsizetype debut = flux.Debuter(Biff8::Format);
        flux.Mot(numero);
        flux.ChaineLongue(code);
        flux.Terminer(debut);
    }

    // The built-in style formats: "Normal", then the outline levels' fonts as the spreadsheet has them.
    // Each of the others leaves every group but its font to "Normal".
    static const quint16 policesStyles[NbXfStyles] = {0, 1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < NbXfStyles; ++i)
        EcrireXf(flux, policesStyles[i], 0, true, i == 0 ? 0x00 : 0xF4, 0, false, CouleurFondSysteme);
    // A style's cell format sets its number format, font, alignment, borders and fill itself.
    for (int i = 0; i < classeur.NbStyles(); ++i) {
        const TStyleXls& style = classeur.Style(i);
        EcrireXf(flux, tables.PoliceDuStyle[size_t(i)], tables.FormatDuStyle[size_t(i)], false, 0x7C,
                 CodeAlignement(style.Alignement), style.RetourLigne,
                 style.Fond.isValid() ? tables.Palette.Indice(style.Fond.rgb()) : CouleurFondSysteme);
    }

    const qsizetype normal = flux.Debuter(Biff8::Style);
    flux.Mot(0x8000); // built-in style of format 0
    flux.Octet(0);    // "Normal"
    flux.Octet(0xFF);
    flux.Terminer(normal);

    if (tables.Palette.Modifiee()) {
        const qsizetype debut = flux.Debuter(Biff8::Palette);
        flux.Mot(TPaletteBiff8::Taille);
        for (QRgb c : tables.Palette.Couleurs())
            flux.DoubleMot(quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16);
        flux.Terminer(debut);
    }

    for (int i = 0; i < classeur.NbFeuilles(); ++i) {
        const qsizetype debut = flux.Debuter(Biff8::BoundSheet);
        positionsFeuilles.push_back(flux.Position());
        flux.DoubleMot(0); // the sheet's position, known once it is written
        flux.Octet(0);     // visible
        flux.Octet(0);     // worksheet
        flux.ChaineCourte(classeur.Feuille(i).Nom());
        flux.Terminer(debut);
    }

    quint32 references = 0;
    for (int i = 0; i < classeur.NbFeuilles(); ++i)
        for (const TLigneXls& ligne : classeur.Feuille(i).Lignes())
            references += quint32(std::count_if(ligne.Cellules.begin(), ligne.Cellules.end(),
                                                [](const TCelluleXls& c) { return c.Type == TTypeCelluleXls::Texte; }));
    EcrireTableChaines(flux, classeur.Chaines(), references);
    flux.Enregistrement(Biff8::Eof, {});
}

void EcrireCellule(TFluxBiff8& flux, quint16 ligne, const TCelluleXls& cellule)
{
    const quint16 xf = quint16(NbXfStyles + cellule.Style);
    quint32 rk = 0;
    quint16 type = Biff8::Blank;
    if (cellule.Type == TTypeCelluleXls::Texte)
        type = Biff8::LabelSst;
    else if (cellule.Type == TTypeCelluleXls::Nombre)
        type = EncoderRk(cellule.Nombre, rk) ? Biff8::Rk : Biff8::Number;
    const qsizetype debut = flux.Debuter(type);
    flux.Mot(ligne);
    flux.Mot(cellule.Colonne);
    flux.Mot(xf);
    if (type == Biff8::LabelSst)
        flux.DoubleMot(cellule.Texte);
    else if (type == Biff8::Rk)
        flux.DoubleMot(rk);
    else if (type == Biff8::Number)
        flux.Reel(cellule.Nombre);
    flux.Terminer(debut);
}

bool LigneEcrite(const TLigneXls& ligne)
{
    return !ligne.Cellules.empty() || ligne.Niveau > 0;
}

/// One block of up to 32 rows: their ROW records, their cells, then the DBCELL that finds them.
/// Returns the DBCELL's position.
qsizetype EcrireBloc(TFluxBiff8& flux, const std::vector<TLigneXls>& lignes, int premiere, int fin)
{
    const qsizetype premiereLigne = flux.Position();
    for (int r = premiere; r < fin; ++r) {
        const TLigneXls& ligne = lignes[size_t(r)];
        if (!LigneEcrite(ligne))
            continue;
        const qsizetype debut = flux.Debuter(Biff8::Row);
        flux.Mot(quint16(r));
        flux.Mot(ligne.Cellules.empty() ? 0 : ligne.Cellules.front().Colonne);
        flux.Mot(ligne.Cellules.empty() ? 0 : quint16(ligne.Cellules.back().Colonne + 1));
        flux.Mot(HauteurLigneDefaut);
        flux.Mot(0);
        flux.Mot(0);
        flux.Mot(quint16(0x0100 | ligne.Niveau));
        flux.Mot(NbXfStyles);
        flux.Terminer(debut);
    }
    // Where each row's cells start: the first from the end of the first ROW record, the next
    // ones from the previous row's start.
    std::vector<quint16> decalages;
    qsizetype precedent = premiereLigne + Biff8::TailleEntete + 16;
    for (int r = premiere; r < fin; ++r) {
        const TLigneXls& ligne = lignes[size_t(r)];
        if (!LigneEcrite(ligne))
            continue;
        decalages.push_back(quint16(flux.Position() - precedent));
        precedent = flux.Position();
        for (const TCelluleXls& cellule : ligne.Cellules)
            EcrireCellule(flux, quint16(r), cellule);
    }
    const qsizetype dbcell = flux.Debuter(Biff8::DbCell);
    flux.DoubleMot(quint32(dbcell - premiereLigne));
    for (quint16 d : decalages)
        flux.Mot(d);
    flux.Terminer(dbcell);
    return dbcell;
}

void EcrireFeuille(TFluxBiff8& flux, const TFeuilleXls& feuille, bool premiere)
{
    const std::vector<TLigneXls>& lignes = feuille.Lignes();
    int premiereLigne = -1, finLignes = 0;
    int premiereColonne = TFeuilleXls::NbColonnesMax, finColonnes = 0;
    int niveauMax = 0;
    std::vector<int> blocs;
    for (int r = 0; r < int(lignes.size()); ++r) {
        const TLigneXls& ligne = lignes[size_t(r)];
        if (!LigneEcrite(ligne))
            continue;
        if (premiereLigne < 0)
            premiereLigne = r;
        finLignes = r + 1;
        niveauMax = std::max<int>(niveauMax, ligne.Niveau);
        if (blocs.empty() || blocs.back() != r / Biff8::LignesParBloc)
            blocs.push_back(r / Biff8::LignesParBloc);
        if (!ligne.Cellules.empty()) {
            premiereColonne = std::min<int>(premiereColonne, ligne.Cellules.front().Colonne);
            finColonnes = std::max<int>(finColonnes, ligne.Cellules.back().Colonne + 1);
        }
    }

    EcrireBof(flux, TypeFeuille);
    const qsizetype index = flux.Debuter(Biff8::Index);
    flux.DoubleMot(0);
    flux.DoubleMot(quint32(std::max(premiereLigne, 0)));
    flux.DoubleMot(quint32(finLignes));
    const qsizetype positionLargeur = flux.Position();
    flux.DoubleMot(0);
    const qsizetype positionBlocs = flux.Position();
    flux.Zeros(int(4 * blocs.size()));
    flux.Terminer(index);

    const qsizetype guts = flux.Debuter(Biff8::Guts);
    flux.Mot(quint16(niveauMax > 0 ? 12 * (niveauMax + 1) + 5 : 0));
    flux.Mot(0);
    flux.Mot(quint16(niveauMax > 0 ? niveauMax + 1 : 0));
    flux.Mot(0);
    flux.Terminer(guts);

    const qsizetype hauteur = flux.Debuter(Biff8::DefaultRowHeight);
    flux.Mot(0);
    flux.Mot(HauteurLigneDefaut);
    flux.Terminer(hauteur);

    // Automatic page breaks, outline buttons shown, summary columns on the right; summary rows
    // below their detail unless asked above.
    EcrireMot(flux, Biff8::WsBool, feuille.SyntheseAuDessus() ? 0x0481 : 0x04C1);

    flux.DoubleMotA(positionLargeur, quint32(flux.Position()));
    EcrireMot(flux, Biff8::DefColWidth, 8);
    for (const auto& [colonne, largeur] : feuille.LargeursColonnes()) {
        const qsizetype debut = flux.Debuter(Biff8::ColInfo);
        flux.Mot(quint16(colonne));
        flux.Mot(quint16(colonne));
        flux.Mot(largeur);
        flux.Mot(NbXfStyles);
        flux.Mot(0);
        flux.Mot(0);
        flux.Terminer(debut);
    }

    // Every ROW record, a row with an outline level and no cell too, lies inside the dimensions.
    const qsizetype dimensions = flux.Debuter(Biff8::Dimensions);
    flux.DoubleMot(quint32(std::max(premiereLigne, 0)));
    flux.DoubleMot(quint32(finLignes));
    flux.Mot(quint16(finColonnes == 0 ? 0 : premiereColonne));
    flux.Mot(quint16(finColonnes));
    flux.Mot(0);
    flux.Terminer(dimensions);

    for (size_t b = 0; b < blocs.size(); ++b) {
        const int debut = blocs[b] * Biff8::LignesParBloc;
        const int fin = std::min<int>(debut + Biff8::LignesParBloc, int(lignes.size()));
        flux.DoubleMotA(positionBlocs + qsizetype(4 * b), quint32(EcrireBloc(flux, lignes, debut, fin)));
    }

    const qsizetype fenetre = flux.Debuter(Biff8::Window2);
    // Grid lines, headers, zeros, automatic grid colour, outline symbols; the first sheet is
    // selected and shown.
    flux.Mot(quint16(0x00B6 | (premiere ? 0x0600 : 0)));
    flux.Mot(0);
    flux.Mot(0);
    flux.Mot(CouleurFondSysteme);
    flux.Mot(0);
    flux.Mot(0);
    flux.Mot(0);
    flux.Mot(0);
    flux.Mot(0);
    flux.Terminer(fenetre);
    flux.Enregistrement(Biff8::Eof, {});
}
} // namespace

QByteArray FluxClasseurBiff8(const TClasseurXls& classeur)
{
    const TTables tables(classeur);
    TFluxBiff8 flux;
    std::vector<qsizetype> positionsFeuilles;
    EcrireGlobaux(flux, classeur, tables, positionsFeuilles);
    for (int i = 0; i < classeur.NbFeuilles(); ++i) {
        // Sheets are found by 32-bit positions in the stream.
        if (flux.Position() > qsizetype(0xFFFFFFFF))
            throw EErreurIntervalle(QString::fromUtf16(u"Le classeur dépasse la taille que le format xls permet."));
        flux.DoubleMotA(positionsFeuilles[size_t(i)], quint32(flux.Position()));
        EcrireFeuille(flux, classeur.Feuille(i), i == 0);
    }
    return flux.Prendre();
}
