#!/usr/bin/env python3
"""Draws the pictures of resources/images: the button glyphs (16 x 16) and the logo of the splash
window (195 x 195). Every picture is made of simple shapes, each pixel sampled 4 x 4 times for smooth
edges, and written as an RGBA PNG with the standard library alone, so that the output is the same
on every machine. Run it from anywhere: python3 resources/dessiner-images.py"""

import math
import os
import struct
import zlib

ICI = os.path.dirname(os.path.abspath(__file__))
ECHANTILLONS = 4


# --- Shapes: each is a test of a point (x, y) in pixel units -------------------------------------

def rectangle_arrondi(x0, y0, x1, y1, r):
    def dedans(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return dedans


def disque(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygone(points):
    def dedans(x, y):
        c = False
        n = len(points)
        for i in range(n):
            xa, ya = points[i]
            xb, yb = points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                c = not c
        return c
    return dedans


def trait(points, epaisseur):
    """A polyline of the given width with round ends and joins."""
    segments = list(zip(points, points[1:]))
    r2 = (epaisseur / 2) ** 2

    def distance2(x, y, a, b):
        (xa, ya), (xb, yb) = a, b
        dx, dy = xb - xa, yb - ya
        t = max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / (dx * dx + dy * dy)))
        return (x - xa - t * dx) ** 2 + (y - ya - t * dy) ** 2

    return lambda x, y: any(distance2(x, y, a, b) <= r2 for a, b in segments)


def difference(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


# --- Painting ------------------------------------------------------------------------------------

def peindre(largeur, hauteur, couches):
    """couches: (shape, colour) pairs, painted in order; a colour is (r, g, b, a) or a function of
    (x, y) giving one."""
    pixels = bytearray()
    pas = 1.0 / ECHANTILLONS
    for py in range(hauteur):
        pixels.append(0)  # PNG filter: none
        for px in range(largeur):
            r = g = b = a = 0.0
            for forme, couleur in couches:
                couverture = 0
                for sy in range(ECHANTILLONS):
                    for sx in range(ECHANTILLONS):
                        if forme(px + (sx + 0.5) * pas, py + (sy + 0.5) * pas):
                            couverture += 1
                if not couverture:
                    continue
                cr, cg, cb, ca = couleur(px + 0.5, py + 0.5) if callable(couleur) else couleur
                alpha = ca / 255.0 * couverture / (ECHANTILLONS * ECHANTILLONS)
                # "over" compositing, premultiplied
                r = cr * alpha + r * (1 - alpha)
                g = cg * alpha + g * (1 - alpha)
                b = cb * alpha + b * (1 - alpha)
                a = alpha + a * (1 - alpha)
            if a > 0:
                pixels += bytes((round(r / a), round(g / a), round(b / a), round(a * 255)))
            else:
                pixels += bytes((0, 0, 0, 0))
    return bytes(pixels)


def ecrire_png(nom, largeur, hauteur, donnees):
    def bloc(type_, contenu):
        return (struct.pack(">I", len(contenu)) + type_ + contenu
                + struct.pack(">I", zlib.crc32(type_ + contenu) & 0xFFFFFFFF))
    entete = struct.pack(">IIBBBBB", largeur, hauteur, 8, 6, 0, 0, 0)
    png = (b"\x89PNG\r\n\x1a\n" + bloc(b"IHDR", entete) + bloc(b"IDAT", zlib.compress(donnees, 9))
           + bloc(b"IEND", b""))
    with open(os.path.join(ICI, "images", nom), "wb") as f:
        f.write(png)


def degrade_vertical(haut, bas, y0, y1):
    def couleur(x, y):
        t = min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        return tuple(round(h + (b - h) * t) for h, b in zip(haut, bas)) + (255,)
    return couleur


# --- Glyphs (16 x 16) ----------------------------------------------------------------------------

VERT = (46, 139, 46, 255)
VERT_FONCE = (20, 90, 20, 255)
ROUGE = (200, 40, 40, 255)
ROUGE_FONCE = (130, 20, 20, 255)
BLEU = (40, 90, 170, 255)
BLEU_FONCE = (20, 50, 110, 255)


def glyphe_trace(points, clair, fonce, epaisseur=2.6):
    return [(trait(points, epaisseur + 1.2), fonce), (trait(points, epaisseur), clair)]


def fleche(vers_droite):
    pts = [(2.5, 6.5), (8.5, 6.5), (8.5, 3), (14, 8), (8.5, 13), (8.5, 9.5), (2.5, 9.5)]
    if not vers_droite:
        pts = [(16 - x, y) for x, y in pts]
    return [(polygone(pts), VERT_FONCE),
            (polygone([(x + (0.7 if x < 8 else -0.7) * (1 if vers_droite else -1), y + (0.7 if y < 8 else -0.7))
                       for x, y in pts]), VERT)]


GRIS_FONCE = (70, 70, 70, 255)
BLANC = (255, 255, 255, 255)
VERT_CLAIR = (170, 215, 170, 255)


def noeud(plie):
    """An outline button (a square with a plus or a minus) over the lines of a list, on whole pixels."""
    couches = [(rectangle_arrondi(1, 1, 10, 10, 0), BLEU_FONCE), (rectangle_arrondi(2, 2, 9, 9, 0), BLANC),
               (rectangle_arrondi(3, 5, 8, 6, 0), BLEU_FONCE)]
    if plie:
        couches.append((rectangle_arrondi(5, 3, 6, 8, 0), BLEU_FONCE))
    for y in (4, 8, 12):
        couches.append((rectangle_arrondi(11, y, 15, y + 1, 0), GRIS_FONCE))
    couches.append((rectangle_arrondi(5, 10, 6, 13, 0), GRIS_FONCE))
    couches.append((rectangle_arrondi(5, 12, 10, 13, 0), GRIS_FONCE))
    return couches


def tableur():
    """A sheet of cells with a green title row, and an arrow leaving it."""
    couches = [(rectangle_arrondi(1, 1.5, 12, 14.5, 1), VERT_FONCE), (rectangle_arrondi(2, 2.5, 11, 13.5, 0.5), BLANC),
               (rectangle_arrondi(2, 2.5, 11, 5, 0), VERT_CLAIR)]
    for y in (5, 7.8, 10.6):
        couches.append((rectangle_arrondi(2, y - 0.35, 11, y + 0.35, 0), VERT))
    couches.append((rectangle_arrondi(5.7, 2.5, 6.3, 13.5, 0), VERT))
    pts = [(8, 9), (12, 9), (12, 7), (15.5, 10.5), (12, 14), (12, 12), (8, 12)]
    couches.append((polygone([(x - 0.6, y - 0.6) for x, y in pts] + [(x + 0.6, y + 0.6) for x, y in reversed(pts)]),
                    BLEU_FONCE))
    couches.append((polygone(pts), BLEU))
    return couches


GLYPHES = {
    "valider.png": glyphe_trace([(3, 8.5), (6.5, 12), (13, 4.5)], VERT, VERT_FONCE),
    "case-vide.png": [(rectangle_arrondi(2, 2, 14, 14, 1.5), BLEU_FONCE),
                      (rectangle_arrondi(3, 3, 13, 13, 1), (255, 255, 255, 255))],
    "case-cochee.png": [(rectangle_arrondi(2, 2, 14, 14, 1.5), BLEU_FONCE),
                        (rectangle_arrondi(3, 3, 13, 13, 1), (255, 255, 255, 255))]
    + glyphe_trace([(4.5, 8), (7, 10.8), (11.5, 5)], VERT, VERT_FONCE, 2),
    "ouvrir.png": [(polygone([(1.5, 3), (6, 3), (7.5, 4.5), (13, 4.5), (13, 13.5), (1.5, 13.5)]), (150, 100, 20, 255)),
                   (polygone([(3.5, 7), (15, 7), (13, 13.5), (1.5, 13.5)]), (240, 190, 70, 255))],
    "annuler.png": glyphe_trace([(4, 4), (12, 12)], ROUGE, ROUGE_FONCE)
    + glyphe_trace([(12, 4), (4, 12)], ROUGE, ROUGE_FONCE),
    "fermer.png": [(rectangle_arrondi(2, 2, 14, 14, 2), BLEU_FONCE), (rectangle_arrondi(3, 3, 13, 13, 1.5), BLEU)]
    + glyphe_trace([(5.5, 5.5), (10.5, 10.5)], (255, 255, 255, 255), (255, 255, 255, 255), 1.8)
    + glyphe_trace([(10.5, 5.5), (5.5, 10.5)], (255, 255, 255, 255), (255, 255, 255, 255), 1.8),
    "suivant.png": fleche(True),
    "precedent.png": fleche(False),
    "ajouter.png": glyphe_trace([(8, 3), (8, 13)], VERT, VERT_FONCE, 3)
    + glyphe_trace([(3, 8), (13, 8)], VERT, VERT_FONCE, 3),
    "supprimer.png": glyphe_trace([(3, 8), (13, 8)], ROUGE, ROUGE_FONCE, 3),
    "deplier.png": noeud(True),
    "replier.png": noeud(False),
    "tableur.png": tableur(),
    "enregistrer.png": [(rectangle_arrondi(1.5, 1.5, 14.5, 14.5, 1.5), BLEU_FONCE),
                        (rectangle_arrondi(2.5, 2.5, 13.5, 13.5, 1), BLEU),
                        (rectangle_arrondi(4.5, 2.5, 11.5, 7, 0.5), (245, 245, 245, 255)),
                        (rectangle_arrondi(9, 3.2, 10.5, 6.2, 0.3), BLEU_FONCE),
                        (rectangle_arrondi(4, 9.5, 12, 13.5, 0.5), (230, 230, 230, 255))],
}


# Glyphs of the settings dialogs' tool bars.
GRIS_FONCE = (70, 70, 70, 255)
BLANC = (255, 255, 255, 255)
PAPIER = (250, 250, 246, 255)
BRUN = (150, 100, 50, 255)
BRUN_FONCE = (95, 60, 25, 255)


def feuille(x0, y0, x1, y1):
    """A sheet of paper: a dark outline around a light page."""
    return [(rectangle_arrondi(x0, y0, x1, y1, 0.8), GRIS_FONCE),
            (rectangle_arrondi(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 0.4), PAPIER)]


def fleche_verticale(vers_haut):
    pts = [(6.5, 14), (6.5, 8), (3, 8), (8, 2.5), (13, 8), (9.5, 8), (9.5, 14)]
    if not vers_haut:
        pts = [(x, 16 - y) for x, y in pts]
    # the inside: the same outline drawn 0.8 pixel narrower on each side
    dedans = [(x + (0.8 if x < 8 else -0.8 if x > 8 else 0), y) for x, y in pts]
    return [(polygone(pts), BLEU_FONCE), (polygone(dedans), BLEU)]


def arc(cx, cy, r, debut, fin, pas=12):
    return [(cx + r * math.cos(math.radians(debut + (fin - debut) * i / pas)),
             cy - r * math.sin(math.radians(debut + (fin - debut) * i / pas))) for i in range(pas + 1)]


GLYPHES.update({
    # an empty sheet with a red cross: "Vider"
    "vider.png": feuille(2, 1.5, 12, 14.5)
    + glyphe_trace([(8.5, 8.5), (14, 14)], ROUGE, ROUGE_FONCE, 2.2)
    + glyphe_trace([(14, 8.5), (8.5, 14)], ROUGE, ROUGE_FONCE, 2.2),
    # two rows and a green arrow pointing between them: "Insérer"
    "inserer.png": [(rectangle_arrondi(6, 2, 15, 5.5, 0.8), BLEU), (rectangle_arrondi(6, 10.5, 15, 14, 0.8), BLEU),
                    (polygone([(0.5, 3), (7.5, 8), (0.5, 13)]), VERT_FONCE),
                    (polygone([(1.5, 5), (5.8, 8), (1.5, 11)]), VERT)],
    # scissors: "Couper"
    "couper.png": glyphe_trace([(4, 1.5), (10.5, 10.5)], (200, 200, 205, 255), GRIS_FONCE, 1.4)
    + glyphe_trace([(12, 1.5), (5.5, 10.5)], (200, 200, 205, 255), GRIS_FONCE, 1.4)
    + [(difference(disque(4.5, 12, 3), disque(4.5, 12, 1.6)), ROUGE_FONCE),
       (difference(disque(11.5, 12, 3), disque(11.5, 12, 1.6)), ROUGE_FONCE)],
    # two sheets: "Copier"
    "copier.png": feuille(1.5, 1.5, 10, 11.5) + feuille(6, 4.5, 14.5, 14.5),
    # a clipboard with a sheet: "Coller"
    "coller.png": [(rectangle_arrondi(1.5, 2.5, 12.5, 15, 1.2), BRUN_FONCE),
                   (rectangle_arrondi(2.5, 3.5, 11.5, 14, 0.8), BRUN),
                   (rectangle_arrondi(4.5, 1, 9.5, 4.5, 1), GRIS_FONCE)]
    + feuille(6.5, 6.5, 15, 15),
    "monter.png": fleche_verticale(True),
    "descendre.png": fleche_verticale(False),
    # a percent sign: "Compte TVA"
    "compte-tva.png": [(difference(disque(4.5, 4.5, 3), disque(4.5, 4.5, 1.4)), BLEU_FONCE),
                       (difference(disque(11.5, 11.5, 3), disque(11.5, 11.5, 1.4)), BLEU_FONCE),
                       (trait([(12.5, 2.5), (3.5, 13.5)], 1.8), BLEU_FONCE)],
    # a circular arrow: "Charger le paramétrage par défaut"
    "defaut.png": [(trait(arc(8, 8.5, 5, 110, 400), 3.4), VERT_FONCE), (trait(arc(8, 8.5, 5, 110, 400), 2.2), VERT),
                   (polygone([(1, 2.5), (8, 1.5), (5, 8.5)]), VERT_FONCE)],
})


# Glyphs of the entry page's tool bar and totals panel.
OR = (230, 170, 40, 255)
OR_FONCE = (150, 100, 10, 255)
GRIS = (150, 150, 150, 255)
GRIS_CLAIR = (225, 225, 225, 255)


def lignes_texte(x0, x1, ys, couleur=GRIS):
    return [(rectangle_arrondi(x0, y, x1, y + 1, 0), couleur) for y in ys]


GLYPHES_SAISIE = {
    "recopier-bas.png": [(rectangle_arrondi(2, 1, 14, 6, 0.5), BLEU_FONCE), (rectangle_arrondi(3, 2, 13, 5, 0.3), (200, 220, 245, 255))]
    + [(polygone([(5.5, 7), (10.5, 7), (10.5, 10), (13, 10), (8, 15), (3, 10), (5.5, 10)]), VERT_FONCE),
       (polygone([(6.3, 7.8), (9.7, 7.8), (9.7, 10.8), (11.2, 10.8), (8, 14), (4.8, 10.8), (6.3, 10.8)]), VERT)],
    "client.png": [(disque(8, 5, 3.4), BLEU_FONCE), (disque(8, 5, 2.6), (120, 160, 220, 255)),
                   (rectangle_arrondi(2.5, 9, 13.5, 15.5, 3.5), BLEU_FONCE), (rectangle_arrondi(3.3, 9.8, 12.7, 15, 3), (120, 160, 220, 255))],
    "dupliquer.png": feuille(1, 1, 10, 12) + lignes_texte(3, 8, (4, 6.5, 9))
    + feuille(6, 4, 15, 15) + lignes_texte(8, 13, (7, 9.5, 12)),
    "dupliquer-partiel.png": feuille(1, 1, 10, 12) + lignes_texte(3, 8, (4, 6.5, 9))
    + feuille(6, 4, 15, 15) + lignes_texte(8, 13, (7,)),
    "calculatrice.png": [(rectangle_arrondi(2.5, 1, 13.5, 15, 1.5), GRIS_FONCE), (rectangle_arrondi(3.5, 2, 12.5, 14, 1), GRIS_CLAIR),
                         (rectangle_arrondi(4.5, 3, 11.5, 6, 0.3), (170, 200, 170, 255))]
    + [(rectangle_arrondi(x, y, x + 1.6, y + 1.6, 0.2), GRIS_FONCE) for x in (4.6, 7.2, 9.8) for y in (7.6, 10.2)]
    + [(rectangle_arrondi(4.6, 12.6, 8.8, 13.4, 0.2), GRIS_FONCE), (rectangle_arrondi(9.8, 12.6, 11.4, 13.4, 0.2), ROUGE)],
    "recurrent.png": [(trait(arc(8, 8, 5, -200, -470), 3.2), VERT_FONCE), (trait(arc(8, 8, 5, -200, -470), 2), VERT),
                      (polygone([(0.8, 6), (6.2, 6), (3.5, 10)]), VERT_FONCE)],
    "calendrier.png": [(rectangle_arrondi(1.5, 2.5, 14.5, 14.5, 1.2), GRIS_FONCE), (rectangle_arrondi(2.5, 3.5, 13.5, 13.5, 0.5), BLANC),
                       (rectangle_arrondi(2.5, 3.5, 13.5, 6.5, 0.3), ROUGE)]
    + [(rectangle_arrondi(x, 1, x + 1.2, 4.5, 0.5), GRIS_FONCE) for x in (4.5, 10.3)]
    + [(rectangle_arrondi(x, y, x + 1.6, y + 1.4, 0), BLEU) for x in (3.8, 7.2, 10.6) for y in (8, 11)],
    "aide.png": [(disque(8, 8, 7), BLEU_FONCE), (disque(8, 8, 6.2), BLEU)]
    + glyphe_trace([(5.6, 6), (6.4, 4.3), (8.2, 3.8), (10, 4.6), (10.3, 6.3), (8.2, 8), (8, 9.6)], BLANC, BLANC, 1.7)
    + [(disque(8, 12.2, 1.2), BLANC)],
    "verrou.png": [(trait(arc(8, 7, 3.6, 0, 180), 2.6), GRIS_FONCE), (trait(arc(8, 7, 3.6, 0, 180), 1.4), GRIS_CLAIR),
                   (trait([(4.4, 7), (4.4, 8)], 2.6), GRIS_FONCE), (trait([(11.6, 7), (11.6, 8)], 2.6), GRIS_FONCE),
                   (rectangle_arrondi(2.5, 7.5, 13.5, 15, 1.2), OR_FONCE), (rectangle_arrondi(3.3, 8.3, 12.7, 14.2, 0.8), OR),
                   (disque(8, 10.5, 1.2), OR_FONCE), (rectangle_arrondi(7.5, 10.5, 8.5, 13, 0.3), OR_FONCE)],
    "pdf.png": feuille(2, 1, 14, 15) + [(rectangle_arrondi(3, 9, 13, 14, 0), ROUGE)] + lignes_texte(4, 12, (3.5, 6)),
    "envoyer.png": [(rectangle_arrondi(1, 3.5, 15, 13, 1), BLEU_FONCE), (rectangle_arrondi(2, 4.5, 14, 12, 0.5), BLANC)]
    + glyphe_trace([(2.3, 4.8), (8, 9.2), (13.7, 4.8)], BLANC, BLEU_FONCE, 0.9),
    "cumuls.png": glyphe_trace([(12.5, 3), (3.5, 3), (8.5, 8), (3.5, 13), (12.5, 13)], BLEU, BLEU_FONCE, 2),
}


# --- Logo (195 x 195): a receipt with a big "V" on a blue tile -----------------------------------

def logo():
    tuile = rectangle_arrondi(8, 8, 187, 187, 26)
    bord = difference(tuile, rectangle_arrondi(11, 11, 184, 184, 23))
    dents = [(48, 150)]
    for i in range(8):
        x = 48 + (i + 0.5) * 12.5
        dents += [(x, 158 if i % 2 == 0 else 150)]
    dents += [(148, 150)]
    ticket = polygone([(48, 36), (148, 36)] + list(reversed(dents)))
    ombre = polygone([(54, 42), (154, 42), (154, 156), (54, 156)])
    lignes = [rectangle_arrondi(60, y, 136 if y < 80 else 118, y + 5, 2.5) for y in (52, 66, 80, 94)]
    total = rectangle_arrondi(96, 122, 136, 129, 3)
    v = trait([(66, 60), (98, 140), (130, 60)], 22)
    v_bord = trait([(66, 60), (98, 140), (130, 60)], 28)
    couches = [
        (tuile, degrade_vertical((70, 130, 210), (20, 60, 130), 8, 187)),
        (bord, (255, 255, 255, 90)),
        (ombre, (0, 0, 0, 60)),
        (ticket, (252, 252, 248, 255)),
    ]
    couches += [(l, (180, 195, 215, 255)) for l in lignes]
    couches += [(total, (20, 60, 130, 255)),
                (v_bord, (120, 60, 0, 200)),
                (v, degrade_vertical((253, 205, 95), (248, 150, 30), 50, 150))]
    return couches


def main():
    os.makedirs(os.path.join(ICI, "images"), exist_ok=True)
    for nom, couches in list(GLYPHES.items()) + list(GLYPHES_SAISIE.items()):
        ecrire_png(nom, 16, 16, peindre(16, 16, couches))
    ecrire_png("logo.png", 195, 195, peindre(195, 195, logo()))


if __name__ == "__main__":
    main()
