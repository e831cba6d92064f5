"""The steps of the scenario, as a user takes them, and the figures that the outputs must show, computed
here from the typed lines alone."""
import os
import subprocess
import time
import urllib.parse
from dataclasses import dataclass
from decimal import ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal

import pyatspi

import accessibilite
import controles_sorties
from pilote import (EchecImmediat, EchecPilote, Programme, aller_a_case, arbre, attendre, capturer, cellule, centre,
                    cliquer, cliquer_a, controle, controles, ecrire_texte, nb_lignes, ouvrir_menu, preparer_clavier,
                    saisir, taper, texte, touches)

CENTIME = Decimal("0.01")
# Outside the expense files' character set: refused where it is typed.
CARACTERE_REFUSE = "Ł"
MOIS = "Octobre"
NUMERO_MOIS = 10
CV = "6 CV"
KM_PAR_AN = 12000
# The official scale for 6 CV between 5 001 and 20 000 km a year: d x 0,316 + 1 227, as a rate per km to
# three decimals.
TAUX_KM = ((Decimal("0.316") * KM_PAR_AN + 1227) / KM_PAR_AN).quantize(Decimal("0.001"), ROUND_HALF_UP)
# The VAT rates and accounts of the expenses used, as a new file has them.
TAUX_TVA = {"Restaurant": Decimal("5.5"), "Consommation": Decimal("19.6"), "Taxi": Decimal(0),
            "Parking": Decimal("19.6"), "Divers": Decimal("19.6"), "Bus": Decimal(0), "Train": Decimal(0),
            "Carburant": Decimal(0), "Fournitures administratives": Decimal("19.6"),
            "Documentation / Livre": Decimal("5.5")}
COMPTE_DEPENSE = {"Restaurant": "625600", "Consommation": "625600", "Taxi": "625100", "Parking": "625100",
                  "Divers": "472000", "Bus": "625100", "Train": "625100", "Carburant": "606800",
                  "Fournitures administratives": "606400", "Documentation / Livre": "618100"}

# Columns of the entry grid as the accessibility layer numbers them (the line number is the row header).
C_DATE, C_CLIENT, C_LIBELLE, C_DEPENSE, C_KM, C_TTC, C_TVA, C_CB, C_REFACT, C_PIECE, C_ANALYTIQUE = range(11)


def arrondi(valeur):
    """To the cent; the data are chosen so that no half-cent tie makes the rounding rule matter."""
    pair, haut = valeur.quantize(CENTIME, ROUND_HALF_EVEN), valeur.quantize(CENTIME, ROUND_HALF_UP)
    assert pair == haut, f"donnée ambiguë au demi-centime : {valeur}"
    return pair


def francais(montant):
    """An amount as the program shows it, without thousands separator (they are taken out of what is read)."""
    return f"{montant:.2f}".replace(".", ",")


def sans_blancs(chaine):
    return "".join(c for c in chaine if c not in " \u00a0\u202f\t")


@dataclass
class Client:
    code: str
    nom: str
    adresse: str
    code_postal: str
    ville: str
    km: int

    @property
    def libelle(self):
        return f"{self.nom} ({self.code})" if self.code else self.nom


ARMOR = Client("ARM01", "Société Armor", "2 quai Duguay-Trouin", "35400", "Saint-Malo", 71)
FABRE = Client("", "Fabre", "8 place du Marché", "56000", "Vannes", 110)


@dataclass
class Ligne:
    jour: int
    client: Client
    libelle: str
    depense: str  # "IK" for a mileage line
    ttc: Decimal = Decimal(0)
    aller_retour: bool = False
    cb: bool = False
    refact: bool = False
    analytique: str = ""
    date: str = ""  # typed as it stands when the line is dated outside the month shown

    def date_saisie(self, mois, annee):
        return self.date or f"{self.jour:02d}/{mois:02d}/{annee}"

    @property
    def ik(self):
        return self.depense == "IK"

    @property
    def km(self):
        return self.client.km * (2 if self.aller_retour else 1) if self.ik else 0

    @property
    def montant(self):
        return arrondi(self.km * TAUX_KM) if self.ik else self.ttc

    @property
    def tva(self):
        if self.ik:
            return Decimal(0)
        taux = TAUX_TVA[self.depense]
        return arrondi(self.ttc * taux / (100 + taux))


def L(jour, client, libelle, depense, ttc="0", **kw):
    return Ligne(jour, client, libelle, depense, Decimal(ttc), **kw)


@dataclass
class Salarie:
    nom: str
    initiales: str
    fonction: str
    fichier: str
    lignes: list


MARTIN = Salarie("Jean Martin", "JM", "Technicien", "Martin.vrn", [
    L(1, ARMOR, "Déjeuner client", "Restaurant", "45.80", analytique="AFF01"),
    L(2, FABRE, "Visite chantier", "IK", aller_retour=True),
    L(5, ARMOR, "Taxi gare", "Taxi", "18.40"),
    L(6, ARMOR, "Dîner équipe", "Consommation", "62.00", refact=True),
    L(7, ARMOR, "Visite Armor", "IK"),
    L(8, FABRE, "Parking centre", "Parking", "12.00", cb=True),
    L(9, FABRE, "Nuit à Vannes", "Divers", "89.00", cb=True, refact=True),
    L(12, ARMOR, "Train Rennes", "Train", "54.20", refact=True),
    L(13, ARMOR, "Déjeuner", "Restaurant", "23.50", analytique="AFF02"),
    L(14, FABRE, "Réunion", "IK", aller_retour=True, analytique="AFF02"),
    L(15, FABRE, "Bus Vannes", "Bus", "7.60", cb=True),
    L(16, ARMOR, "Repas client", "Restaurant", "78.90", refact=True),
    L(19, ARMOR, "Plein", "Carburant", "65.00", cb=True),
    L(20, FABRE, "Taxi aéroport", "Taxi", "24.00"),
    L(21, ARMOR, "Livraison", "IK"),
    # A line dated in another month and year stays in the month it was typed in, with its own date.
    L(22, ARMOR, "Fournitures", "Fournitures administratives", "31.90", date="12/04/2025"),
    L(23, FABRE, "Déjeuner", "Restaurant", "16.80"),
    L(26, ARMOR, "Café client", "Consommation", "9.40"),
    L(27, FABRE, "Parking gare", "Parking", "6.50"),
    L(28, ARMOR, "Guide technique", "Documentation / Livre", "42.00", analytique="AFF01"),
])

LEROY = Salarie("Paul Leroy", "PL", "Commercial", "Leroy.vrn", [
    L(3, ARMOR, "Déjeuner client", "Restaurant", "36.90"),
    L(4, FABRE, "Visite Fabre", "IK", aller_retour=True),
    L(10, ARMOR, "Taxi", "Taxi", "15.70", cb=True),
    L(17, FABRE, "Dîner client", "Consommation", "51.30", refact=True),
])


def totaux(lignes):
    return {
        "ttc": sum((l.montant for l in lignes), Decimal(0)),
        "tva": sum((l.tva for l in lignes), Decimal(0)),
        "cb": sum((l.montant for l in lignes if l.cb), Decimal(0)),
        "refact": sum((l.montant for l in lignes if l.refact), Decimal(0)),
        "km": sum(l.km for l in lignes),
        "ik": sum((l.montant for l in lignes if l.ik), Decimal(0)),
    }


# ---- The run --------------------------------------------------------------------------------------------

class Parcours:
    def __init__(self, programme, travail, env):
        self.exe, self.travail, self.env = programme, travail, env
        self.numero = 0
        self.debut = time.monotonic()
        self.p = None
        self.annee = None

    def etape(self, nom):
        print(f"{time.monotonic() - self.debut:6.1f} s  {nom}", flush=True)

    def chemin(self, *morceaux):
        return os.path.join(self.travail, *morceaux)

    def photo(self, nom, fenetre=None):
        """A picture of the window (the whole screen when none is given)."""
        self.numero += 1
        chemin = self.chemin("captures", f"{self.numero:02d}-{nom}.png")
        # The window paints after it shows on the accessibility bus: let the server finish drawing.
        attendre_dessin()
        capturer(chemin, fenetre)
        return chemin

    def demarrer(self):
        for essai in range(2):
            try:
                self.p = Programme([self.exe], self.env, self.chemin("vornelle.log"))
                break
            except EchecPilote:
                # Now and then the program's first connection to the fresh X server is refused (seen under
                # CTest only); a second start is the user's double click. Any other failure stands.
                with open(self.chemin("vornelle.log"), errors="replace") as journal:
                    refus = "could not connect to display" in journal.read()
                if essai or not refus:
                    raise
                print("connexion au serveur X refusée au démarrage : second lancement", flush=True)
        return self.p.fenetre("Vornelle v1", exact=False, active=False)

    def principale(self):
        return self.p.fenetre("Vornelle v1", exact=False, active=False)

    # ---- Message boxes and file dialogs ----

    def message(self, attendu, bouton="OK", nom="message"):
        """The message box whose text contains `attendu`, answered with `bouton`."""
        boite = self.p.fenetre("Vornelle")
        textes = [a.name for a in controles(boite, "label")]
        if not any(attendu in t for t in textes):
            raise EchecPilote(f"message inattendu : {textes} (attendu : « {attendu} »)")
        self.photo(nom, boite)
        accessibilite.verifier_noms(boite, "message")
        cliquer(controle(boite, "push button", bouton))
        self.p.attendre_fermeture("Vornelle")

    def dialogue_fichier(self, titre, chemin, bouton, nom):
        d = self.p.fenetre(titre)
        zone = controle(d, "text", "Nom de fichier :")
        ecrire_texte(zone, chemin)
        if nom:
            self.photo(nom, d)
        cliquer(controle(d, "push button", bouton))
        self.p.attendre_fermeture(titre)

    def menu(self, fenetre, *chemin):
        for entree in chemin:
            cliquer(controle(fenetre if entree == chemin[0] else self.p.app, "menu item", entree))

    def pas_de_message(self):
        """True while no message box shows; a message box where none is expected fails the step."""
        for w in self.p.fenetres():
            if w.name == "Vornelle":
                raise EchecImmediat("message inattendu : " + " / ".join(a.name for a in controles(w, "label")))
        return True

    # ---- Creation of a file ----

    def assistant(self, salarie, photos):
        cliquer(controle(self.principale(), "push button", "Nouveau fichier"))
        d = self.p.fenetre("Assistant de création")
        combo = controle(d, "combo box", "Mois de début de la saisie")
        self.annee = int(texte(controle(d, "combo box", "Année de début de la saisie")))
        cliquer(combo)
        cliquer(controle(combo, "list item", MOIS))
        attendre(lambda: texte(combo) == MOIS, "le mois choisi")
        cliquer(controle(d, "radio button", "Oui", index=0))  # company card: yes
        cliquer(controle(d, "radio button", "Non", index=1))  # no parameter file
        accessibilite.verifier_noms(d, "assistant, paramétrage")
        if photos:
            self.photo("assistant-parametrage", d)
        cliquer(controle(d, "push button", "Suivant"))
        controle(d, "filler", "Entreprise")
        for nom, valeur in [("Raison sociale", "Orvask SA"), ("Adresse 1", "1 rue du Port"), ("Code postal", "35000"),
                            ("Ville", "RENNES"), ("Nom / Prénom", "Claire Dubois"), ("E-mail", "compta@orvask.fr")]:
            saisir(controle(d, "text", nom), valeur)
        accessibilite.verifier_noms(d, "assistant, entreprise")
        if photos:
            self.photo("assistant-entreprise", d)
        cliquer(controle(d, "push button", "Suivant"))
        salarie_panneau = controle(d, "panel", "Salarié")
        saisir(controle(salarie_panneau, "text", "Nom / Prénom"), salarie.nom)
        saisir(controle(salarie_panneau, "text", "Initiales"), salarie.initiales)
        saisir(controle(salarie_panneau, "text", "Fonction"), salarie.fonction)
        # The first vehicle is switched on by the box drawn at the left of its tab.
        onglet = controle(d, "page tab", "Véhicule 1")
        e = onglet.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        cliquer_a(e.x + 9, e.y + e.height // 2)
        type_vehicule = attendre(lambda: [c for c in controles(d, "combo box") if c.getState().contains(
            pyatspi.STATE_ENABLED)], "la liste des types de véhicule active")[0]
        cliquer(type_vehicule)
        cliquer(controle(type_vehicule, "list item", "Voiture"))
        vehicule = controle(d, "page tab list", "Véhicule personnel")
        attendre(lambda: texte(controle(d, "combo box", "Type")) == "Voiture", "le type Voiture")
        saisir(controles(vehicule, "text")[0], "Clio")
        puissance = controle(d, "combo box", "Puissance fiscale")
        cliquer(puissance)
        cliquer(controle(puissance, "list item", CV))
        saisir(controles(vehicule, "text")[1], str(KM_PAR_AN))
        taux = controles(vehicule, "text")[2]
        attendre(lambda: texte(taux) == f"{TAUX_KM:.3f}".replace(".", ","),
                 f"le taux au km {TAUX_KM} (lu : {texte(taux)})")
        accessibilite.verifier_noms(d, "assistant, salarié et véhicule")
        if photos:
            self.photo("assistant-salarie-vehicule", d)
        cliquer(controle(d, "push button", "Valider"))
        self.p.attendre_fermeture("Assistant de création")
        w = self.principale()
        controle(w, "label", f"{MOIS} {self.annee}")
        return w

    def parametrer(self, photos):
        w = self.principale()
        self.menu(w, "Paramètres", "Clients, fournisseurs, ...")
        titre = "Liste des clients, fournisseurs, partenaires, ..."
        d = self.p.fenetre(titre)
        t = controle(d, "table", "Liste des comptes")
        for i, client in enumerate([ARMOR, FABRE]):
            if i == 0:
                aller_a_case(t, 0, 0)
            else:
                cliquer(controle(d, "push button", "Ajouter"))
                attendre(lambda: nb_lignes(t) == 2 and cellule(t, 1, 0).getState().contains(pyatspi.STATE_FOCUSED),
                         "la ligne ajoutée")
            for valeur in [client.code, client.nom, client.adresse, client.code_postal, client.ville, str(client.km)]:
                if valeur:
                    taper(valeur)
                touches("Tab")
            attendu = [client.code, client.nom, client.adresse, client.code_postal, client.ville, str(client.km)]
            for c in (1, 2):  # the texts with accents: a lost character is typed again
                for _ in range(2):
                    try:
                        attendre(lambda: cellule(t, i, c).name == attendu[c], "le texte du client", 3)
                        break
                    except EchecPilote:
                        aller_a_case(t, i, c)
                        taper(attendu[c])
                        touches("Tab")
            attendre(lambda: [cellule(t, i, c).name for c in range(6)] == attendu,
                     f"le client {attendu} (lu {[cellule(t, i, c).name for c in range(6)]})", 10)
        if photos:
            self.photo("clients", d)
        accessibilite.verifier_noms(d, titre)
        cliquer(controle(d, "push button", "Valider"))
        self.p.attendre_fermeture(titre)

        self.menu(w, "Paramètres", "Codes analytiques...")
        d = self.p.fenetre("Analytique")
        memo = controle(d, "text", "Codes analytiques")
        cliquer(memo)
        touches("ctrl+a", "BackSpace")
        taper("AFF01")
        touches("Return")
        taper("AFF02")
        attendre(lambda: texte(memo) == "AFF01\nAFF02", "les codes analytiques")
        if photos:
            self.photo("analytique", d)
        accessibilite.verifier_noms(d, "Analytique")
        cliquer(controle(d, "push button", "Valider"))
        self.p.attendre_fermeture("Analytique")

    # ---- The month's lines ----

    def saisir_lignes(self, lignes, photos):
        w = self.principale()
        t = controle(w, "table", "Lignes de frais du mois")
        frais = controle(w, "push button", "Frais")
        for i, ligne in enumerate(lignes):
            if i == 0:
                aller_a_case(t, 0, C_DATE)
            else:
                cliquer(frais)
                attendre(lambda: nb_lignes(t) == i + 1 and cellule(t, i, C_DATE).getState().contains(
                    pyatspi.STATE_FOCUSED), f"la ligne {i + 1} prête à la saisie")
            date = ligne.date_saisie(NUMERO_MOIS, self.annee)
            # The client is chosen as a user does, by the first letters that the list completes.
            for valeur in [date, ligne.client.nom[:3], ligne.libelle, ligne.depense]:
                taper(valeur)
                touches("Tab")
            if ligne.ik:
                self.deplacement(t, i, ligne, photos and i == 1)
                touches("Tab")  # to the amount, computed
            else:
                touches("Tab")  # the distance stays empty
                taper(francais(ligne.ttc))
            touches("Tab", "Tab")  # past the VAT, computed, to the company card
            self.cocher(t, i, C_CB, ligne.cb)
            touches("Tab")
            self.cocher(t, i, C_REFACT, ligne.refact)
            touches("Tab", "Tab")  # past the voucher number, given by the program
            if ligne.analytique:
                taper(ligne.analytique)
            touches("Tab")
            self.verifier_ligne(t, i, ligne, date)
            self.etape(f"ligne {i + 1}")
        if photos:
            self.photo("saisie-mois", w)

    def cliquer_puis_taper(self, lignes):
        """A click on the cell that has the cursor (no editor open), then keys typed at once or 0,2 s after,
        as a user who clicks and types: the text goes into the clicked cell and every other cell stays. Each
        cell gets another text, then its own again, so that the file saved afterwards holds what was typed
        last: the typed lines, whose figures the outputs are checked against."""
        t = controle(self.principale(), "table", "Lignes de frais du mois")
        # Texts that other lines start with (a key taken as a search of the rows would land there); the 4th
        # between the neighbours' days, so that the lines stay in date order.
        cas = [(2, C_DATE, f"04/10/{self.annee}"), (18, C_LIBELLE, "Parking retour")]
        colonnes = range(C_ANALYTIQUE + 1)
        lire = lambda: [[cellule(t, i, c).name for c in colonnes] for i in range(nb_lignes(t))]
        attendu = lire()
        for pause, remise in ((0, False), (0.2, True)):
            for i, col, autre in cas:
                valeur = (lignes[i].date_saisie(NUMERO_MOIS, self.annee) if col == C_DATE else lignes[i].libelle) \
                    if remise else autre
                aller_a_case(t, i, col)
                cliquer(cellule(t, i, col))
                if pause:
                    time.sleep(pause)
                taper(valeur)
                touches("Return")
                attendu[i][col] = valeur
                try:
                    attendre(lambda: cellule(t, i, col).name == valeur, "le texte dans la case cliquée", 10)
                    attendre(lambda: lire() == attendu, "les autres cases inchangées", 5)
                except EchecPilote:
                    lu = lire()
                    ecarts = [f"ligne {n + 1}, colonne {c}: « {lu[n][c]} » au lieu de « {attendu[n][c]} »"
                              for n in range(min(len(lu), len(attendu))) for c in colonnes if lu[n][c] != attendu[n][c]]
                    raise EchecPilote(f"« {valeur} » tapé {pause} s après un clic sur la ligne {i + 1}, colonne {col}"
                                      f" : {ecarts or f'{len(lu)} lignes au lieu de {len(attendu)}'}")
            self.etape(f"clic puis frappe {pause} s après")

    def cliquer_sous_la_bulle(self, lignes):
        """A character that the file cannot keep, typed at the end of a label: the balloon that says so lies
        over the label below. A click there and keys at once go into that cell, as if the balloon were not
        there; the label above keeps what it had, without the character."""
        t = controle(self.principale(), "table", "Lignes de frais du mois")
        lire = lambda: [[cellule(t, i, c).name for c in range(C_ANALYTIQUE + 1)] for i in range(nb_lignes(t))]
        attendu = lire()
        haut, bas = 0, 1
        aller_a_case(t, haut, C_LIBELLE)
        taper(lignes[haut].libelle + CARACTERE_REFUSE)
        x, y = centre(cellule(t, bas, C_LIBELLE))

        def bulle_dessus():
            app = self.p._application()
            for i in range(app.childCount):
                b = app.getChildAtIndex(i)
                if b.getRoleName() == "notification" and CARACTERE_REFUSE in b.name:
                    e = b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    return e.x <= x < e.x + e.width and e.y <= y < e.y + e.height
            return False

        attendre(bulle_dessus, "la bulle sur le libellé de la ligne du dessous", 10)
        self.photo("bulle-caractere")
        cliquer_a(x, y)
        taper(lignes[bas].libelle)
        touches("Return")
        try:
            attendre(lambda: lire() == attendu, "le texte dans la case sous la bulle", 10)
        except EchecPilote:
            lu = lire()
            raise EchecPilote(f"clic sous la bulle : libellés {lu[haut][C_LIBELLE]!r} et {lu[bas][C_LIBELLE]!r}, "
                              f"attendus {attendu[haut][C_LIBELLE]!r} et {attendu[bas][C_LIBELLE]!r}")
        self.etape("clic sous la bulle")

    def deplacement(self, t, i, ligne, photo):
        """The travel dialog, opened by the button of the distance cell's editor."""
        c = cellule(t, i, C_KM)
        attendre(lambda: c.getState().contains(pyatspi.STATE_FOCUSED), "la case de la distance")
        e = c.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        cliquer_a(e.x + e.width - 9, e.y + e.height // 2)
        d = self.p.fenetre("Déplacement (IK)")
        distance = controle(d, "text", "Nombre de kilomètres")
        attendre(lambda: texte(distance) == str(ligne.client.km), f"la distance du client (lu : {texte(distance)})")
        if ligne.aller_retour:
            cliquer(controle(d, "check box", "Aller / Retour"))
        attendre(lambda: texte(distance) == str(ligne.km), f"la distance {ligne.km} (lu : {texte(distance)})")
        if photo:
            self.photo("deplacement", d)
            accessibilite.verifier_noms(d, "Déplacement (IK)")
        cliquer(controle(d, "push button", "Valider"))
        self.p.attendre_fermeture("Déplacement (IK)")
        attendre(lambda: cellule(t, i, C_KM).name == str(ligne.km), "la distance dans la grille")

    def cocher(self, t, i, col, etat):
        attendu = "Oui" if etat else "Non"
        attendre(lambda: cellule(t, i, col).getState().contains(pyatspi.STATE_FOCUSED), "la case à cocher")
        if cellule(t, i, col).name != attendu:
            touches("space")
        attendre(lambda: cellule(t, i, col).name == attendu, f"la case {col} à « {attendu} »", 10)

    def verifier_ligne(self, t, i, ligne, date):
        depense = "IK (Clio)" if ligne.ik else ligne.depense
        attendu = [date, ligne.client.libelle, ligne.libelle, depense, str(ligne.km) if ligne.ik else "",
                   francais(ligne.montant), "" if ligne.ik else francais(ligne.tva), "Oui" if ligne.cb else "Non",
                   "Oui" if ligne.refact else "Non"]
        n = len(attendu)
        lire = lambda: [sans_blancs(cellule(t, i, c).name) for c in range(n)] + [cellule(t, i, C_ANALYTIQUE).name]
        attendu = [sans_blancs(a) for a in attendu] + [ligne.analytique]
        try:
            attendre(lambda: lire() == attendu, "la ligne saisie", 10)
        except EchecPilote:
            raise EchecPilote(f"ligne {i + 1} : lu {lire()}, attendu {attendu}")

    def verifier_totaux(self, lignes):
        w = self.principale()
        synthese = controle(w, "panel", "Synthèse")
        attendus = totaux(lignes)

        def valeur_apres(legende):
            libelles = [a.name for a in controles(synthese, "label")]
            return sans_blancs(libelles[libelles.index(legende) + 1])

        attendre(lambda: valeur_apres("Total des frais TTC") == francais(attendus["ttc"]),
                 f"le total TTC {attendus['ttc']} (lu : {valeur_apres('Total des frais TTC')})")
        attendre(lambda: valeur_apres("Réglé par CB Pro") == francais(attendus["cb"]),
                 f"le total CB Pro {attendus['cb']} (lu : {valeur_apres('Réglé par CB Pro')})")

    # ---- Files ----

    def enregistrer_sous(self, nom, photo):
        w = self.principale()
        cliquer(controle(w, "push button", "Enregistrer les modifications"))
        chemin = self.chemin("fichiers", nom)
        self.dialogue_fichier("Enregistrer le fichier", chemin, "Enregistrer", "enregistrer" if photo else None)
        attendre(lambda: os.path.exists(chemin), f"le fichier {chemin}")
        self.p.fenetre(f"Vornelle v1 [{nom}]", active=False)
        return chemin

    def quitter(self):
        w = self.principale()
        self.menu(w, "Fichier", "Quitter")
        self.message("Etes-vous sûr de vouloir quitter l'application ?", "Oui", "question-quitter")
        code = self.p.attendre_fin()
        if code != 0:
            raise EchecPilote(f"le programme s'est arrêté avec le code {code}")

    def fermer_fichier(self, enregistrer):
        self.menu(self.principale(), "Fichier", "Fermer et revenir à la page d'accueil")
        if enregistrer:
            self.message("Voulez-vous enregistrer les modifications ?", "Oui", "question-enregistrer")
        controle(self.principale(), "push button", "Nouveau fichier")

    def rouvrir_recent(self, nom):
        w = self.principale()
        self.photo("accueil", w)
        accessibilite.verifier_noms(w, "page d'accueil")
        # The recent files' menu, under its button on the accessibility bus: the file's item is pressed there.
        bouton = controle(w, "push button", "Fichier existant")
        ouvrir_menu(self.p, bouton)
        self.photo("fichiers-recents")
        recents = [i for i in accessibilite.items(accessibilite.menu_de(bouton)) if nom in i]
        if len(recents) != 1:
            raise EchecPilote(f"fichiers récents : {accessibilite.items(accessibilite.menu_de(bouton))}")
        accessibilite.presser(accessibilite.item(accessibilite.menu_de(bouton), recents[0]))
        return self.p.fenetre(f"Vornelle v1 [{nom}]", active=False)

    def verrouiller(self):
        w = self.principale()
        case = controle(w, "check box", "Valider la Vornelle")
        cliquer(case)
        attendre(lambda: case.getState().contains(pyatspi.STATE_CHECKED), "le mois verrouillé")
        self.photo("mois-verrouille", w)

    # ---- Outputs ----

    def sortie(self, bouton, touches_menu, nom, photo_menu=None, fenetre=None, message=None):
        """An output: the button, then the keys that choose in its menu (the pop-up menus do not show on
        the accessibility bus), then the file name; waits for the file and for the viewer."""
        w = fenetre or self.principale()
        b = controle(w, "push button", bouton)
        if touches_menu:
            ouvrir_menu(self.p, b)
            if photo_menu:
                self.photo(photo_menu)
            touches(*touches_menu)
        else:
            cliquer(b)
        chemin = self.chemin("sorties", nom)
        self.dialogue_fichier("Enregistrer dans un fichier", chemin, "Enregistrer", None)
        if message:
            self.message(message, "OK", "message-" + os.path.splitext(nom)[0])
        attendre(lambda: self.pas_de_message() and os.path.exists(chemin) and os.path.getsize(chemin) > 0,
                 f"le fichier {chemin}", 60)
        adresse = "file://" + urllib.parse.quote(chemin)
        attendre(lambda: adresse in appels(self.chemin("xdg-open.log")), f"l'ouverture de {adresse} par le lecteur")
        return chemin

    def sorties_mois(self, prefixe):
        s = {"pdf": self.sortie("Editer", [], prefixe + ".pdf")}
        # The menu: the workbook, the accounting entries (CEGID, COALA, SAGE, generic), the analysis report.
        for i, disposition in enumerate(["CEGID", "COALA", "SAGE", "Generique"]):
            s[disposition] = self.sortie("Exporter", ["Down", "Down", "Right"] + ["Down"] * i + ["Return"],
                                         f"{prefixe}-{disposition}.csv", "menu-exporter" if i == 0 else None)
        s["xls"] = self.sortie("Exporter", ["Down", "Return"], prefixe + ".xls")
        s["rapport"] = self.sortie("Exporter", ["Down", "Down", "Down", "Return"], prefixe + "-Rapport.pdf")
        return s


    def consolider(self, fichiers, prefixe):
        cliquer(controle(self.principale(), "push button", "Consolider les fichiers"))
        titre = "Consolider les fichiers"
        d = self.p.fenetre(titre)
        cliquer(controle(d, "push button", "Ajouter"))
        # Several files at once, named in the folder where the dialog opens (that of the files).
        self.dialogue_fichier("Ouvrir un fichier", " ".join(f'"{os.path.basename(f)}"' for f in fichiers), "Ouvrir",
                              "consolidation-ajout")
        self.message(f"{len(fichiers)} fichier(s) ajouté(s).", "OK", "message-fichiers-ajoutes")
        d = self.p.fenetre(titre)
        liste = controle(d, "combo box", "Mois")
        # Another month chosen through the bus first, then the month by the mouse.
        accessibilite.choisir_par_outil(self, liste, MOIS)
        cliquer(liste)
        cliquer(controle(liste, "list item", MOIS))
        self.p.fenetre(titre)
        # The year's list follows the month's: the keyboard goes there and types the year.
        touches("Tab")
        taper(str(self.annee))
        liste = controle(d, "list", "Fichiers à consolider")
        noms = [a.name for a in controles(liste, "list item")]
        if sorted(os.path.basename(n) for n in noms) != sorted(os.path.basename(f) for f in fichiers):
            raise EchecPilote(f"fichiers à consolider : {noms}")
        self.photo("consolidation", d)
        accessibilite.verifier_menu_exporter(self, d)
        # Each output consolidates the files again and says how many it took.
        compte = f"{len(fichiers)}/{len(fichiers)} fichier(s) consolidé(s)."
        s = {"pdf": self.sortie("Editer", [], prefixe + ".pdf", fenetre=d, message=compte)}
        d = self.p.fenetre(titre)
        s["Generique"] = self.sortie("Exporter", ["Down", "Down", "Right", "Down", "Down", "Down", "Return"],
                                     prefixe + "-Generique.csv", "menu-exporter-consolidation", fenetre=d,
                                     message=compte)
        d = self.p.fenetre(titre)
        s["CEGID"] = self.sortie("Exporter", ["Down", "Down", "Right", "Return"], prefixe + "-CEGID.csv", fenetre=d,
                                 message=compte)
        d = self.p.fenetre(titre)
        s["xls"] = self.sortie("Exporter", ["Down", "Return"], prefixe + ".xls", fenetre=d, message=compte)
        d = self.p.fenetre(titre)
        s["rapport"] = self.sortie("Exporter", ["Down", "Down", "Down", "Return"], prefixe + "-Rapport.pdf",
                                   fenetre=d, message=compte)
        self.p.fenetre(titre)
        touches("Escape")  # the window has no button to close it
        self.p.attendre_fermeture(titre)
        return s


def verifier_sorties_mois(sorties, salarie, annee):
    t = totaux(salarie.lignes)
    controles_sorties.verifier_pdf_mensuel(sorties["pdf"], salarie, annee, MOIS, NUMERO_MOIS, t)
    for disposition in ("CEGID", "COALA", "SAGE", "Generique"):
        controles_sorties.verifier_ecritures(sorties[disposition], disposition, salarie.lignes, salarie.initiales,
                                             NUMERO_MOIS, annee)
    controles_sorties.verifier_classeur(sorties["xls"], [salarie], annee, NUMERO_MOIS)
    controles_sorties.verifier_rapport(sorties["rapport"], salarie.lignes, annee)


def verifier_consolidation(sorties, salaries, annee):
    controles_sorties.verifier_pdf_ecritures_consolidees(sorties["pdf"], salaries)
    for disposition in ("Generique", "CEGID"):
        controles_sorties.verifier_ecritures_consolidees(sorties[disposition], disposition, salaries, NUMERO_MOIS,
                                                         annee)
    controles_sorties.verifier_classeur(sorties["xls"], salaries, annee, NUMERO_MOIS)
    controles_sorties.verifier_rapport_consolidation(sorties["rapport"], salaries, MOIS, annee)


def appels(journal):
    """The files and addresses given to a recording stand-in, one call a block."""
    try:
        with open(journal) as f:
            return [l for l in f.read().splitlines() if l]
    except FileNotFoundError:
        return []


def textes_tapes():
    textes = ["Orvask SA", "1 rue du Port", "RENNES", "Claire Dubois", "compta@orvask.fr", "Clio", CARACTERE_REFUSE]
    for s in (MARTIN, LEROY):
        textes += [s.nom, s.fonction] + [l.libelle + l.depense + l.client.libelle for l in s.lignes]
    for c in (ARMOR, FABRE):
        textes += [c.nom, c.adresse, c.ville]
    return textes


def attendre_dessin():
    # A round trip to the server: what the program drew before is on the screen.
    subprocess.run(["xdotool", "getmouselocation"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def executer(programme, travail, env):
    r = Parcours(programme, travail, env)
    preparer_clavier(textes_tapes())
    try:
        w = r.demarrer()
        r.photo("accueil-premier", w)
        r.etape("démarrage")
        r.assistant(MARTIN, photos=True)
        r.etape("assistant")
        r.photo("page-saisie-vide", r.principale())
        r.parametrer(photos=True)
        r.etape("clients et codes analytiques")
        accessibilite.basculer_monnaie(r)
        r.etape("monnaie basculée par le lecteur d'écran")
        r.saisir_lignes(MARTIN.lignes, photos=True)
        r.verifier_totaux(MARTIN.lignes)
        r.cliquer_puis_taper(MARTIN.lignes)
        r.cliquer_sous_la_bulle(MARTIN.lignes)
        accessibilite.cellule_par_outil(r, controle(r.principale(), "table", "Lignes de frais du mois"), 0, 3,
                                        C_LIBELLE)
        accessibilite.focus_sous_refus(r, controle(r.principale(), "table", "Lignes de frais du mois"), 2, C_DATE)
        accessibilite.acompte_par_outil(r)
        accessibilite.menus_sous_calculatrice(r, controle(r.principale(), "table", "Lignes de frais du mois"), 0,
                                              C_TTC)
        r.etape("menus sous la calculatrice")
        accessibilite.presser_cumuls(r)
        r.etape("cumuls par dépenses")
        r.verifier_totaux(MARTIN.lignes)
        fichier_martin = r.enregistrer_sous(MARTIN.fichier, photo=True)
        r.etape("enregistrement")
        r.quitter()
        r.etape("sortie du programme")

        r.demarrer()
        r.rouvrir_recent(MARTIN.fichier)
        r.verifier_totaux(MARTIN.lignes)
        r.etape("réouverture")
        accessibilite.verifier_menus_saisie(r, MOIS, r.annee)
        r.etape("menus sur le bus d'accessibilité")
        r.verrouiller()
        r.etape("verrou")
        accessibilite.verifier_menu_exporter(r, r.principale())
        sorties = r.sorties_mois("Martin")
        r.etape("sorties du mois")
        verifier_sorties_mois(sorties, MARTIN, r.annee)
        r.etape("sorties relues")

        # A second employee's file, made the same way, then the consolidation of the two.
        r.fermer_fichier(enregistrer=True)
        r.assistant(LEROY, photos=False)
        r.parametrer(photos=False)
        r.saisir_lignes(LEROY.lignes, photos=False)
        r.verifier_totaux(LEROY.lignes)
        r.verrouiller()  # only locked months are consolidated
        fichier_leroy = r.enregistrer_sous(LEROY.fichier, photo=False)
        r.fermer_fichier(enregistrer=False)
        r.etape("second salarié")
        conso = r.consolider([fichier_martin, fichier_leroy], "Consolidation")
        r.etape("consolidation")
        verifier_consolidation(conso, [MARTIN, LEROY], r.annee)
        r.etape("sorties de la consolidation relues")
        r.quitter()
        r.etape("fin")
    except Exception:
        # What the screen showed when the step failed, and the windows as the desktop saw them.
        try:
            print("échec ; image :", r.photo("echec"), flush=True)
            for f in r.p.fenetres():
                print("\n".join(arbre(f)), flush=True)
        except Exception as e:
            print("pas d'image de l'échec :", e)
        with open(r.chemin("vornelle.log"), errors="replace") as journal:
            print("journal du programme :\n" + journal.read()[-4000:], flush=True)
        raise
    finally:
        if r.p is not None:
            r.p.arreter()
