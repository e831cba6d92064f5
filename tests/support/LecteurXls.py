"""Reads a .xls workbook as the tests see it, and prints it as JSON.

The cells, fonts, fills, formats, outline levels and column widths come from xlrd (with
formatting_info=True), a reader that shares nothing with the program. The structure that xlrd does
not check is checked here from the raw records of the workbook stream: record sizes, sheet
positions, the shared strings cut over CONTINUE records and their index (EXTSST), the row index
(INDEX and DBCELL), DIMENSIONS, and the outline settings (WSBOOL, GUTS).
"""
import io
import json
import struct
import sys

import xlrd
import xlrd.compdoc

MAX_DONNEES = 8224
CELLULES = {0x0201, 0x0203, 0x027E, 0x00FD, 0x0204, 0x0006, 0x00BD, 0x00BE, 0x0205}


def enregistrements(flux):
    """The records of the stream: (position, type, data)."""
    liste, pos = [], 0
    while pos + 4 <= len(flux):
        typ, lon = struct.unpack_from('<HH', flux, pos)
        liste.append((pos, typ, flux[pos + 4:pos + 4 + lon]))
        pos += 4 + lon
    return liste


def lire_sst(recs, i, problemes):
    """Parses SST and its CONTINUE records from recs[i]: strings, positions and the next index."""
    morceaux = [recs[i]]
    j = i + 1
    while j < len(recs) and recs[j][1] == 0x003C:
        morceaux.append(recs[j])
        j += 1
    total, uniques = struct.unpack_from('<II', morceaux[0][2], 0)
    k, off = 0, 8
    chaines, places = [], []

    def reste():
        return len(morceaux[k][2]) - off

    for n in range(uniques):
        if reste() == 0 and k + 1 < len(morceaux):
            k, off = k + 1, 0
        pos_rec, _, data = morceaux[k]
        if reste() < 3:
            problemes.append('SST : en-tête de la chaîne %d coupé' % n)
            return chaines, places, j
        cch, drapeaux = struct.unpack_from('<HB', data, off)
        places.append((pos_rec + 4 + off, 4 + off))
        off += 3
        if drapeaux & 0x0C:
            problemes.append('SST : chaîne %d avec mise en forme inattendue' % n)
        large = drapeaux & 1
        if cch > 0 and reste() < (2 if large else 1):
            problemes.append('SST : chaîne %d séparée de son premier caractère' % n)
        texte, lus = [], 0
        while lus < cch:
            if reste() <= 0:
                k += 1
                if k >= len(morceaux):
                    problemes.append('SST : chaîne %d tronquée' % n)
                    return chaines, places, j
                pos_rec, _, data = morceaux[k]
                off = 1
                large = data[0] & 1
            taille = 2 if large else 1
            nb = min(cch - lus, reste() // taille)
            if nb == 0:
                problemes.append('SST : caractère coupé dans la chaîne %d' % n)
                return chaines, places, j
            octets = data[off:off + nb * taille]
            texte.append(octets.decode('utf-16-le' if large else 'latin-1'))
            off += nb * taille
            lus += nb
        chaines.append(''.join(texte))
    if k != len(morceaux) - 1 or reste() != 0:
        problemes.append('SST : octets en trop après la dernière chaîne')
    return chaines, places, j


def verifier_extsst(data, places, problemes):
    dsst = struct.unpack_from('<H', data, 0)[0]
    entrees = [struct.unpack_from('<IHH', data, 2 + 8 * e) for e in range((len(data) - 2) // 8)]
    if dsst < 8:
        problemes.append('EXTSST : %d chaînes par seau' % dsst)
        return
    attendues = (len(places) + dsst - 1) // dsst
    if len(entrees) != attendues:
        problemes.append('EXTSST : %d seaux au lieu de %d' % (len(entrees), attendues))
    for e, (ib, cb, _) in enumerate(entrees[:attendues]):
        if (ib, cb) != places[e * dsst]:
            problemes.append('EXTSST : seau %d pointe %s au lieu de %s' % (e, (ib, cb), places[e * dsst]))


def verifier_feuille(recs, debut, problemes, nom):
    """Checks one sheet's records from its BOF; returns its outline settings."""
    par_position = {p: (t, d) for p, t, d in recs}
    resultat = {'synthese_dessus': None, 'niveaux_guts': None}
    i = next(n for n, r in enumerate(recs) if r[0] == debut)
    index = None
    cellules_lignes, dims = set(), None
    lignes_row = {}
    while i < len(recs):
        pos, typ, data = recs[i]
        if typ == 0x000A:
            break
        if typ == 0x020B:
            index = data
        elif typ == 0x0081:
            resultat['synthese_dessus'] = not (struct.unpack_from('<H', data)[0] & 0x0040)
        elif typ == 0x0080:
            resultat['niveaux_guts'] = struct.unpack_from('<HHHH', data)[2]
        elif typ == 0x0200:
            dims = struct.unpack_from('<IIHH', data)
        elif typ == 0x0208:
            lignes_row[pos] = struct.unpack_from('<HHH', data)
        elif typ in CELLULES:
            r, c = struct.unpack_from('<HH', data)
            cellules_lignes.add((r, c))
        i += 1
    if index is None:
        problemes.append('%s : pas d\'INDEX' % nom)
        return resultat
    rw_mic, rw_mac, ib_xf = struct.unpack_from('<4xIII', index)
    if par_position.get(ib_xf, (None,))[0] != 0x0055:
        problemes.append('%s : INDEX ne pointe pas DEFCOLWIDTH' % nom)
    lignes = sorted(r for r, _, _ in lignes_row.values())
    if lignes and (rw_mic, rw_mac) != (lignes[0], lignes[-1] + 1):
        problemes.append('%s : INDEX lignes %d-%d' % (nom, rw_mic, rw_mac))
    for b in range((len(index) - 16) // 4):
        pos_db = struct.unpack_from('<I', index, 16 + 4 * b)[0]
        typ, data = par_position.get(pos_db, (None, b''))
        if typ != 0x00D7:
            problemes.append('%s : INDEX bloc %d ne pointe pas un DBCELL' % (nom, b))
            continue
        premier = pos_db - struct.unpack_from('<I', data)[0]
        if premier not in lignes_row:
            problemes.append('%s : DBCELL %d ne pointe pas un ROW' % (nom, b))
            continue
        debut_cellules = premier + 20
        for n in range((len(data) - 4) // 2):
            debut_cellules += struct.unpack_from('<H', data, 4 + 2 * n)[0]
            row = lignes_row.get(premier + 20 * n)
            if row is None:
                problemes.append('%s : DBCELL %d, ligne %d sans ROW' % (nom, b, n))
                continue
            if row[2] > row[1]:  # the row has cells: the offset must reach its first one
                typ_c, data_c = par_position.get(debut_cellules, (None, b''))
                if typ_c not in CELLULES or struct.unpack_from('<HH', data_c)[:2] != (row[0], row[1]):
                    problemes.append('%s : DBCELL %d mène mal à la ligne %d' % (nom, b, row[0]))
    # Rows: every cell and every ROW record inside; columns: every cell.
    rs = [r for r, _ in cellules_lignes] + lignes
    cs = [c for _, c in cellules_lignes]
    attendu = (min(rs) if rs else 0, max(rs) + 1 if rs else 0, min(cs) if cs else 0, max(cs) + 1 if cs else 0)
    if dims != attendu:
        problemes.append('%s : DIMENSIONS %s au lieu de %s' % (nom, dims, attendu))
    return resultat


def structure(fichier, journal):
    problemes = []
    with open(fichier, 'rb') as f:
        document = xlrd.compdoc.CompDoc(f.read(), logfile=journal)
    flux = document.get_named_stream('Workbook')
    recs = enregistrements(flux)
    if not recs or recs[0][1] != 0x0809 or struct.unpack_from('<HH', recs[0][2]) != (0x0600, 0x0005):
        problemes.append('le flux ne commence pas par un BOF de classeur BIFF8')
    for pos, typ, data in recs:
        if len(data) > MAX_DONNEES:
            problemes.append('enregistrement 0x%04X de %d octets' % (typ, len(data)))
    feuilles = []
    i = 0
    while i < len(recs):
        pos, typ, data = recs[i]
        if typ == 0x0085:
            feuilles.append(struct.unpack_from('<I', data)[0])
        elif typ == 0x00FC:
            chaines, places, i = lire_sst(recs, i, problemes)
            if i < len(recs) and recs[i][1] == 0x00FF:
                verifier_extsst(recs[i][2], places, problemes)
            else:
                problemes.append('pas d\'EXTSST après la SST')
            continue
        elif typ == 0x000A:
            break
        i += 1
    positions = {p: (t, d) for p, t, d in recs}
    plans = []
    for n, debut in enumerate(feuilles):
        t, d = positions.get(debut, (None, b''))
        if t != 0x0809 or struct.unpack_from('<HH', d) != (0x0600, 0x0010):
            problemes.append('feuille %d : BOUNDSHEET ne pointe pas un BOF de feuille' % n)
            plans.append({})
            continue
        plans.append(verifier_feuille(recs, debut, problemes, 'feuille %d' % n))
    return problemes, plans


def couleur(livre, indice):
    rgb = livre.colour_map.get(indice)
    return list(rgb) if rgb is not None else None


def lire(fichier):
    journal = io.StringIO()
    livre = xlrd.open_workbook(fichier, formatting_info=True, logfile=journal, ragged_rows=True)
    problemes, plans = structure(fichier, journal)
    styles = {}
    feuilles = []
    for n, feuille in enumerate(livre.sheets()):
        cellules = []
        for r in range(feuille.nrows):
            for c in range(feuille.row_len(r)):
                cel = feuille.cell(r, c)
                if cel.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                type_ = {xlrd.XL_CELL_TEXT: 'texte', xlrd.XL_CELL_NUMBER: 'nombre',
                         xlrd.XL_CELL_BLANK: 'vide'}.get(cel.ctype, 'autre')
                cellules.append([r, c, type_, cel.value, cel.xf_index])
                if cel.xf_index not in styles:
                    xf = livre.xf_list[cel.xf_index]
                    police = livre.font_list[xf.font_index]
                    fond = None
                    if xf.background.fill_pattern == 1:
                        fond = couleur(livre, xf.background.pattern_colour_index)
                    styles[cel.xf_index] = {
                        'police': police.name, 'taille': police.height / 20.0, 'gras': bool(police.bold),
                        'italique': bool(police.italic),
                        'couleur_police': None if police.colour_index == 0x7FFF else couleur(livre, police.colour_index),
                        'fond': fond, 'format': livre.format_map[xf.format_key].format_str,
                        'alignement': xf.alignment.hor_align, 'retour': bool(xf.alignment.text_wrapped)}
        feuilles.append({
            'nom': feuille.name, 'lignes': feuille.nrows, 'colonnes': feuille.ncols, 'cellules': cellules,
            'niveaux': {str(r): i.outline_level for r, i in feuille.rowinfo_map.items() if i.outline_level},
            'largeurs': {str(c): i.width for c, i in feuille.colinfo_map.items()},
            **plans[n]})
    return {'feuilles': feuilles, 'styles': {str(k): v for k, v in styles.items()},
            'problemes': problemes, 'journal': journal.getvalue()}


if __name__ == '__main__':
    try:
        resultat = lire(sys.argv[1])
    except Exception as e:  # the test shows what the reader refused
        resultat = {'erreur': '%s: %s' % (type(e).__name__, e)}
    json.dump(resultat, sys.stdout, ensure_ascii=False)
