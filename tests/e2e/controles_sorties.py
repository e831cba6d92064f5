"""The outputs read by real readers (poppler's pdftotext and pdfinfo, xlrd, the code-page decoder) and
compared with figures computed from the typed lines alone, never with the program's own code."""
import calendar
import re
import subprocess
from collections import defaultdict
from decimal import ROUND_HALF_UP, Decimal

import xlrd

COMPTE_IK = "625100"
COMPTE_TVA = "445660"
COMPTE_SALARIE = "425100"
CATEGORIE = {"IK": "IK", "Taxi": "Transport", "Parking": "Transport", "Train": "Transport",
             "Carburant": "Transport", "Restaurant": "Restauration", "Consommation": "Restauration",
             "Bus": "Transport", "Divers": "Autres frais", "Fournitures administratives": "Autres frais",
             "Documentation / Livre": "Autres frais"}
FEUILLES = ["Synthèse", "Par Client", "Par Dépense", "CB Pro", "A Refacturer", "Par Analytique", "Par Déplacement"]


class EchecSortie(AssertionError):
    pass


def verifier(condition, message):
    if not condition:
        raise EchecSortie(message)


def fr(montant):
    return f"{montant:.2f}".replace(".", ",")


def compact(texte):
    """The text without any blank: the layout's spacing and the thousands separators do not matter."""
    return re.sub(r"[\s\u00a0\u202f]+", "", texte)


def texte_pdf(chemin):
    return subprocess.run(["pdftotext", "-layout", chemin, "-"], check=True, capture_output=True,
                          text=True).stdout


def tailles_pages(chemin):
    sortie = subprocess.run(["pdfinfo", "-f", "1", "-l", "999", chemin], check=True, capture_output=True,
                            text=True).stdout
    return [(float(l), float(h)) for l, h in re.findall(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", sortie)]


def contient(texte, *attendus):
    c = compact(texte)
    for a in attendus:
        verifier(compact(a) in c, f"« {a} » absent du texte :\n{texte[:3000]}")


def ht(l):
    return l.montant - l.tva


def libelle_depense(l):
    return "IK" if l.ik else l.depense


# ---- The monthly report ---------------------------------------------------------------------------------

def verifier_pdf_mensuel(chemin, salarie, annee, mois_nom, numero_mois, totaux):
    pages = tailles_pages(chemin)
    verifier(len(pages) >= 2, f"{chemin} : {len(pages)} page(s)")
    # Landscape pages of lines and synthesis, then the accounting entry on a portrait page.
    verifier(all(l > h for l, h in pages[:-1]), f"pages de la note pas en paysage : {pages}")
    verifier(pages[-1][0] < pages[-1][1], f"page de l'écriture pas en portrait : {pages}")
    texte = texte_pdf(chemin)
    contient(texte, f"Période : {mois_nom} {annee}", f"{salarie.initiales}-{annee}-{numero_mois:02d}",
             f"Nom : {salarie.nom}", f"Fonction : {salarie.fonction}", "Clio (6CV) : Taux IK = 0,418 €",
             f"Total des frais TTC {fr(totaux['ttc'])} €", f"Total réglé par CB Pro {fr(totaux['cb'])} €",
             f"Total HT {fr(totaux['ttc'] - totaux['tva'])} €", f"Total TVA {fr(totaux['tva'])} €",
             f"Nb Kilomètres parcourus {totaux['km']} Km", f"Solde à payer {fr(totaux['ttc'] - totaux['cb'])} €",
             f"Frais à refacturer ({fr(100 * totaux['refact'] / totaux['ttc'])}%) {fr(totaux['refact'])} €")
    for l in salarie.lignes:
        contient(texte, l.libelle)
    for categorie, montant in categories(salarie.lignes).items():
        contient(texte, f"{categorie} {fr(montant)} €")
    # The entry: one debit per account and expense, the VAT, and the employee's two credits.
    debits = defaultdict(Decimal)
    for l in salarie.lignes:
        debits[(compte(l), libelle_depense(l))] += ht(l)
    for (cpt, dep), montant in debits.items():
        contient(texte, f"{cpt} {salarie.initiales} - {dep} {fr(montant)} €")
    contient(texte, f"{COMPTE_TVA} {salarie.initiales} - TVA Déductible {fr(totaux['tva'])} €",
             f"{fr(totaux['cb'])} €", f"{fr(totaux['ttc'] - totaux['cb'])} €")
    return texte


def compte(l):
    from parcours import COMPTE_DEPENSE
    return COMPTE_IK if l.ik else COMPTE_DEPENSE[l.depense]


def categories(lignes):
    c = defaultdict(Decimal)
    for l in lignes:
        c[CATEGORIE[libelle_depense(l)]] += l.montant
    return c


# ---- Accounting entries ---------------------------------------------------------------------------------

def lire_ecritures(chemin, disposition):
    """(date, journal, account, label, debit, credit, analytic) of every line, whatever the layout."""
    with open(chemin, "rb") as f:
        lignes = f.read().decode("cp1252").splitlines()
    resultat = []
    for ligne in lignes:
        c = ligne.split(";")
        if disposition == "CEGID":
            montant = Decimal(c[5].replace(",", "."))
            debit, credit = (montant, Decimal(0)) if c[4] == "D" else (Decimal(0), montant)
            resultat.append((c[0], c[1], c[2], c[6], debit, credit, c[7]))
        elif disposition == "COALA":
            verifier(c[7] == "E", f"COALA : colonne 8 « {c[7]} »")
            resultat.append((c[0], c[1], c[2], c[4], Decimal(c[5].replace(",", ".")),
                             Decimal(c[6].replace(",", ".")), c[8]))
        else:
            resultat.append((c[0], c[1], c[2], c[3], Decimal(c[4].replace(",", ".")),
                             Decimal(c[5].replace(",", ".")), c[7]))
    return resultat


def fin_de_mois(date):
    """The last day of the month of a date "dd/mm/yyyy"."""
    _, mois, annee = (int(x) for x in date.split("/"))
    return f"{calendar.monthrange(annee, mois)[1]:02d}/{mois:02d}/{annee}"


def ecritures_attendues(lignes, initiales, mois, annee):
    """(date, account, label, debit, credit, analytic): debits by account, expense and analytic code, dated
    by their line (the end of its month, named in the label); the VAT; the company card and the rest as
    credits, dated by the employee's first line in the entry's order, one of the month here."""
    debits = defaultdict(Decimal)
    for l in lignes:
        date = l.date_saisie(mois, annee)
        debits[(fin_de_mois(date), compte(l), f"VRN - {initiales} - {date[3:]} - " + libelle_depense(l),
                l.analytique)] += ht(l)
    attendu = [(d, cpt, lib, m, Decimal(0), ana) for (d, cpt, lib, ana), m in debits.items()]
    tva = sum((l.tva for l in lignes), Decimal(0))
    ttc = sum((l.montant for l in lignes), Decimal(0))
    cb = sum((l.montant for l in lignes if l.cb), Decimal(0))
    fin, prefixe = fin_de_mois(f"01/{mois:02d}/{annee}"), f"VRN - {initiales} - {mois:02d}/{annee} - "
    attendu += [(fin, COMPTE_TVA, prefixe + "TVA", tva, Decimal(0), ""),
                (fin, COMPTE_SALARIE, prefixe + "Créditeurs-Réglé CB Pro", Decimal(0), cb, ""),
                (fin, COMPTE_SALARIE, prefixe + "Créditeurs-A Régler", Decimal(0), ttc - cb, "")]
    return sorted(attendu)


def verifier_ecritures(chemin, disposition, lignes, initiales, mois, annee):
    lues = lire_ecritures(chemin, disposition)
    for _, journal, *_ in lues:
        verifier(journal == "OD", f"{disposition} : journal {journal}")
    obtenu = sorted((date, cpt, lib, d, c, ana) for date, _, cpt, lib, d, c, ana in lues)
    attendu = ecritures_attendues(lignes, initiales, mois, annee)
    verifier(obtenu == attendu, f"{disposition} : écritures\n{obtenu}\nattendues\n{attendu}")
    verifier(sum(e[3] for e in obtenu) == sum(e[4] for e in obtenu), f"{disposition} : écriture déséquilibrée")


# ---- Workbook -------------------------------------------------------------------------------------------

def verifier_classeur(chemin, salaries, annee, mois):
    """The workbook of one employee's month, or of a consolidation of several."""
    classeur = xlrd.open_workbook(chemin)
    verifier(classeur.sheet_names() == FEUILLES, f"feuilles {classeur.sheet_names()}")
    toutes = [(s.initiales, l) for s in salaries for l in s.lignes]

    def lignes_feuille(nom):
        f = classeur.sheet_by_name(nom)
        entete = [str(v) for v in f.row_values(0)]
        return [dict(zip(entete, f.row_values(r))) for r in range(1, f.nrows)]

    def cle(initiales, l):
        return (l.date_saisie(mois, annee), initiales, l.client.libelle, l.libelle,
                "IK (Clio)" if l.ik else l.depense, float(l.km), round(float(l.montant), 2),
                round(float(l.tva), 2), "Oui" if l.cb else "", "Oui" if l.refact else "", l.analytique,
                compte(l))

    def cle_lue(r):
        return (r["Date"], r["Initiales"], r["Client"], r["Libelle"], r["Dépense"], r["Nb Km"], round(r["TTC"], 2),
                round(r["TVA"], 2), r["CB Pro"], r["Refact."], r["Analytique"], r["N° Compte"])

    synthese = sorted(cle_lue(r) for r in lignes_feuille("Synthèse"))
    attendu = sorted(cle(i, l) for i, l in toutes)
    verifier(synthese == attendu, f"Synthèse :\n{synthese}\nattendu\n{attendu}")

    cb = lignes_feuille("CB Pro")
    verifier(sorted((r["Initiales"], r["Libelle"], round(r["TTC"], 2)) for r in cb) ==
             sorted((i, l.libelle, round(float(l.montant), 2)) for i, l in toutes if l.cb), f"CB Pro : {cb}")

    def totaux_groupes(nom, groupe, filtre=lambda l: True):
        lus = {r["Date"]: (round(r["Nb Km"], 2), round(r["TTC"], 2), round(r["TVA"], 2))
               for r in lignes_feuille(nom) if str(r["Date"]).startswith("Total")}
        attendus = defaultdict(lambda: [0, Decimal(0), Decimal(0)])
        for _, l in toutes:
            if filtre(l):
                t = attendus["Total " + groupe(l)]
                t[0] += l.km
                t[1] += l.montant
                t[2] += l.tva
        attendus = {k: (float(v[0]), round(float(v[1]), 2), round(float(v[2]), 2)) for k, v in attendus.items()}
        verifier(lus == attendus, f"{nom} : totaux {lus}, attendus {attendus}")

    totaux_groupes("Par Client", lambda l: l.client.libelle)
    totaux_groupes("Par Dépense", libelle_depense)
    totaux_groupes("A Refacturer", lambda l: l.client.libelle, lambda l: l.refact)
    totaux_groupes("Par Analytique", lambda l: l.analytique)


# ---- Analysis report ------------------------------------------------------------------------------------

def verifier_rapport(chemin, lignes, annee):
    pages = tailles_pages(chemin)
    verifier(pages and all(l > h for l, h in pages), f"rapport : pages {pages}")
    texte = texte_pdf(chemin)
    ttc = sum((l.montant for l in lignes), Decimal(0))
    refact = sum((l.montant for l in lignes if l.refact), Decimal(0))
    contient(texte, f"Analyse des dépenses sur l'année {annee}")
    # One month only: the month's column and the year's total hold the same figure.
    for categorie, montant in categories(lignes).items():
        contient(texte, f"{categorie} {fr(montant)} € {fr(montant)} €")
    taux = fr(100 * refact / ttc)
    contient(texte, f"Total {fr(ttc)} € {fr(ttc)} €", f"Refacturé {taux}% {taux}%")
    return texte


# ---- Consolidation --------------------------------------------------------------------------------------

def verifier_ecritures_consolidees(chemin, disposition, salaries, mois, annee):
    """Each employee's entry, one after the other, in one file."""
    lues = lire_ecritures(chemin, disposition)
    obtenu = sorted((cpt, lib, d, c, ana) for _, _, cpt, lib, d, c, ana in lues)
    attendu = sorted(e[1:] for s in salaries for e in ecritures_attendues(s.lignes, s.initiales, mois, annee))
    verifier(obtenu == attendu, f"consolidation {disposition} :\n{obtenu}\nattendu\n{attendu}")


def verifier_pdf_ecritures_consolidees(chemin, salaries):
    texte = texte_pdf(chemin)
    for s in salaries:
        debits = defaultdict(Decimal)
        for l in s.lignes:
            debits[(compte(l), libelle_depense(l))] += ht(l)
        for (cpt, dep), montant in debits.items():
            contient(texte, f"{cpt} {s.initiales} - {dep} {fr(montant)} €")
        tva = sum((l.tva for l in s.lignes), Decimal(0))
        ttc = sum((l.montant for l in s.lignes), Decimal(0))
        cb = sum((l.montant for l in s.lignes if l.cb), Decimal(0))
        contient(texte, f"{COMPTE_TVA} {s.initiales} - TVA Déductible {fr(tva)} €",
                 f"{s.initiales} - Créditeurs - A régler {fr(ttc - cb)} €")


def euros(montant):
    return str(montant.quantize(Decimal(1), ROUND_HALF_UP))


def verifier_rapport_consolidation(chemin, salaries, mois_nom, annee):
    texte = texte_pdf(chemin)
    contient(texte, f"Analyse des Vornelles de {mois_nom} {annee}")
    km_total, ttc_total = 0, Decimal(0)
    for s in salaries:
        km = sum(l.km for l in s.lignes)
        ttc = sum((l.montant for l in s.lignes), Decimal(0))
        km_total += km
        ttc_total += ttc
        # The month and the year hold the same figures: one month of the year only.
        contient(texte, f"{s.nom} ({s.initiales}) {km} {euros(ttc)} € {km} {euros(ttc)} €")
    contient(texte, f"Total {km_total} {euros(ttc_total)} € {km_total} {euros(ttc_total)} €")
    toutes = [l for s in salaries for l in s.lignes]
    for categorie, montant in categories(toutes).items():
        contient(texte, f"{categorie} {euros(montant)} € {euros(montant)} €")
