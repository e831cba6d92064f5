"""Drives the real program from outside, as a user and a screen reader see it: its windows and controls
through the desktop's accessibility tree (AT-SPI), the mouse and the keyboard through xdotool, pictures
of the screen through ImageMagick's import. Every step waits for what it needs (a window, a control, a
file) with a generous time-out instead of sleeping a fixed time.
"""
import os
import re
import subprocess
import time

import pyatspi

DELAI = float(os.environ.get("VORNELLE_E2E_DELAI", "30"))


class EchecPilote(AssertionError):
    pass


class EchecImmediat(EchecPilote):
    """A failure that no further waiting can mend (an unexpected message box)."""


def attendre(condition, quoi, delai=DELAI, pas=0.05):
    """The first true value of `condition()`, polled until `delai` seconds have passed."""
    fin = time.monotonic() + delai
    derniere = None
    while True:
        try:
            valeur = condition()
            if valeur:
                return valeur
        except EchecImmediat:
            raise
        except Exception as e:  # the tree changes under us while windows open and close
            derniere = e
        if time.monotonic() > fin:
            raise EchecPilote(f"attente dépassée ({delai:.0f} s) : {quoi}" + (f" ({derniere})" if derniere else ""))
        time.sleep(pas)


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True, stdout=subprocess.DEVNULL)


def _etats(acc):
    return acc.getState()


def visible(acc):
    try:
        s = _etats(acc)
        return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def actif(acc):
    try:
        return _etats(acc).contains(pyatspi.STATE_ENABLED)
    except Exception:
        return False


def enfants(acc):
    for i in range(acc.childCount):
        try:
            c = acc.getChildAtIndex(i)
        except Exception:
            continue
        if c is not None:
            yield c


TABLEAUX = ("table", "tree", "tree table")
CELLULES = ("table cell", "table column header", "table row header")


def parcourir(acc, tous=False, profondeur=0, cellules=True):
    """Every showing object under `acc` (depth first), `acc` included; without the cells of tables when
    `cellules` is false (a grid of a month holds hundreds of them, each a round trip on the bus)."""
    if profondeur > 60:
        return
    yield acc
    if not cellules and profondeur > 0 and acc.getRoleName() in TABLEAUX:
        return
    for c in enfants(acc):
        if tous or visible(c):
            yield from parcourir(c, tous, profondeur + 1, cellules)


def texte(acc):
    try:
        return acc.queryText().getText(0, -1)
    except Exception:
        return None


def valeur(acc):
    try:
        return acc.queryValue().currentValue
    except Exception:
        return None


def centre(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2


class Programme:
    """One run of the program, found on the accessibility bus by its process id."""

    def __init__(self, commande, env, journal):
        self.journal = open(journal, "ab")
        # Started from the desktop: in the user's home.
        self.processus = subprocess.Popen(commande, env=env, cwd=env.get("HOME"), stdout=self.journal,
                                          stderr=subprocess.STDOUT)
        self.pid = self.processus.pid
        try:
            self.app = attendre(self._application, f"le programme {commande[0]} sur le bus d'accessibilité", 60)
        except EchecPilote:
            self.arreter()
            raise

    def _application(self):
        if self.processus.poll() is not None:
            raise EchecImmediat(f"le programme s'est arrêté (code {self.processus.returncode})")
        bureau = pyatspi.Registry.getDesktop(0)
        for app in enfants(bureau):
            try:
                if app.get_process_id() == self.pid:
                    return app
            except Exception:
                pass
        return None

    def fenetres(self):
        return [w for w in enfants(self.app) if visible(w)]

    def fenetre(self, titre, delai=DELAI, exact=True, active=True):
        """The showing top-level window of that caption (or whose caption contains it), once it is the
        active window (keys typed before would go nowhere)."""

        def trouver():
            for w in self.fenetres():
                n = w.name or ""
                if (n == titre or (not exact and titre in n)) and (
                        not active or w.getState().contains(pyatspi.STATE_ACTIVE)):
                    return w
            return None

        return attendre(trouver, f"la fenêtre « {titre} » (fenêtres : {self.titres()})", delai)

    def titres(self):
        try:
            return [w.name for w in self.fenetres()]
        except Exception:
            return []

    def attendre_fermeture(self, titre, delai=DELAI):
        attendre(lambda: titre not in self.titres(), f"la fermeture de « {titre} »", delai)

    def attendre_fin(self, delai=DELAI):
        fin = time.monotonic() + delai
        while self.processus.poll() is None:
            if time.monotonic() > fin:
                raise EchecPilote("le programme ne s'est pas arrêté")
            time.sleep(0.05)
        return self.processus.returncode

    def arreter(self):
        if self.processus.poll() is None:
            self.processus.terminate()
            try:
                self.processus.wait(5)
            except subprocess.TimeoutExpired:
                self.processus.kill()
                self.processus.wait()


def controle(racine, role, nom=None, delai=DELAI, index=0, contient=False, actif_seul=False):
    """The showing control of that role (AT-SPI role name, e.g. "push button") and name under `racine`."""

    def trouver():
        trouves = []
        for a in parcourir(racine, cellules=role in CELLULES):
            try:
                if a.getRoleName() != role:
                    continue
                n = a.name or ""
                if nom is not None and not (n == nom or (contient and nom in n)):
                    continue
                if not visible(a) or (actif_seul and not actif(a)):
                    continue
                trouves.append(a)
            except Exception:
                continue
        return trouves[index] if len(trouves) > index else None

    return attendre(trouver, f"le contrôle [{role}] « {nom} » dans « {racine.name} »", delai)


def controles(racine, role):
    return [a for a in parcourir(racine, cellules=role in CELLULES) if a.getRoleName() == role and visible(a)]


def cliquer(acc):
    """A left click in the middle of the control, as the user does."""
    attendre(lambda: visible(acc) and actif(acc), f"« {acc.name} » visible et actif")
    cliquer_a(*centre(acc))


def position_souris():
    sortie = subprocess.run(["xdotool", "getmouselocation", "--shell"], check=True, capture_output=True, text=True)
    valeurs = dict(l.split("=", 1) for l in sortie.stdout.split())
    return int(valeurs["X"]), int(valeurs["Y"])


def cliquer_a(x, y):
    # "mousemove --sync" waits for the pointer to move: never ask it for the place where it already is.
    if position_souris() != (x, y):
        xdotool("mousemove", "--sync", x, y)
    xdotool("click", "1")


def touches(*noms):
    for n in noms:
        xdotool("key", "--clearmodifiers", n)


def taper(chaine):
    xdotool("type", "--delay", "8", "--clearmodifiers", chaine)


def saisir(acc, chaine, valider="Tab"):
    """Clicks into an edit, replaces its text by typing `chaine`, then leaves it with `valider`."""
    cliquer(acc)
    attendre(lambda: _etats(acc).contains(pyatspi.STATE_FOCUSED), f"le focus sur « {acc.name} »")
    for essai in range(3):
        touches("ctrl+a", "BackSpace")
        if chaine:
            taper(chaine)
        try:
            # A character lost on the way (a loaded machine) is typed again, as a user mends a typo.
            attendre(lambda: (texte(acc) or "") == chaine, f"« {chaine} » dans « {acc.name} »",
                     5 if essai < 2 else 10)
            break
        except EchecPilote:
            if essai == 2:
                raise
    if valider:
        touches(valider)


def capturer(chemin, fenetre_acc=None):
    """A picture of the screen (the whole screen: no window manager draws frames here)."""
    os.makedirs(os.path.dirname(chemin), exist_ok=True)
    if fenetre_acc is not None:
        e = fenetre_acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if e.width > 0 and e.height > 0:
            subprocess.run(["import", "-window", "root", "-crop", f"{e.width}x{e.height}+{e.x}+{e.y}", "+repage",
                            chemin], check=True)
            return chemin
    subprocess.run(["import", "-window", "root", chemin], check=True)
    return chemin


def arbre(acc, profondeur=0, sortie=None):
    """The tree under `acc` as text (for the log of a failed step)."""
    lignes = [] if sortie is None else sortie
    try:
        lignes.append("  " * profondeur + f"[{acc.getRoleName()}] {acc.name!r} {texte(acc)!r}")
    except Exception:
        return lignes
    if profondeur < 40:
        for c in enfants(acc):
            if visible(c):
                arbre(c, profondeur + 1, lignes)
    return lignes


def cellule(table, ligne, colonne):
    """The cell of the table by its data row and column (0-based), shown on screen or not."""
    return table.queryTable().getAccessibleAt(ligne, colonne)


def nb_lignes(table):
    return table.queryTable().nRows


def ecrire_texte(acc, chaine):
    """Replaces the text of an edit through the accessibility layer (no completion pop-up opens)."""
    acc.queryEditableText().setTextContents(chaine)
    attendre(lambda: (texte(acc) or "") == chaine, f"« {chaine} » dans « {acc.name} »", 10)



def aller_a_case(table, ligne, colonne):
    """Puts the cursor on the cell (of a column other than the last) without opening its editor: a click on
    the cell already selected would open it a moment later, in the middle of the typing; so the click goes
    to the next cell and the keyboard comes back."""
    cliquer(cellule(table, ligne, colonne + 1))
    attendre(lambda: cellule(table, ligne, colonne + 1).getState().contains(pyatspi.STATE_FOCUSED),
             f"la case {ligne}, {colonne + 1}")
    touches("shift+Tab")
    attendre(lambda: cellule(table, ligne, colonne).getState().contains(pyatspi.STATE_FOCUSED),
             f"la case {ligne}, {colonne}")


def preparer_clavier(textes):
    """Gives every character outside ASCII that will be typed a key of its own, on a keycode that the
    server leaves free: xdotool would otherwise remap a key for each such character while typing, and the
    program may read the key before it sees the new map (a letter lost)."""
    caracteres = sorted({c for t in textes for c in t if ord(c) > 127})
    libres = []
    for ligne in subprocess.run(["xmodmap", "-pke"], check=True, capture_output=True, text=True).stdout.splitlines():
        morceaux = ligne.split()
        if len(morceaux) == 3 and morceaux[0] == "keycode" and int(morceaux[1]) > 8:
            libres.append(int(morceaux[1]))
    if len(libres) < len(caracteres):
        raise EchecPilote(f"pas assez de touches libres pour {caracteres}")
    expressions = []
    for code, c in zip(libres, caracteres):
        keysym = ord(c) if ord(c) <= 0xFF else 0x1000000 + ord(c)
        expressions += ["-e", f"keycode {code} = 0x{keysym:04x}"]
    subprocess.run(["xmodmap", *expressions], check=True)
    # The server must keep the map (Xvfb -noreset): one reset when its last client leaves, and xdotool is
    # back to remapping a key for each character.
    carte = subprocess.run(["xmodmap", "-pke"], check=True, capture_output=True, text=True).stdout
    for code, c in zip(libres, caracteres):
        if not re.search(rf"^keycode +{code} = \S", carte, re.M):
            raise EchecPilote(f"la touche {code} de « {c} » n'est pas restée dans la carte du clavier")


def fenetres_x(pid):
    sortie = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True)
    return set(sortie.stdout.split())


def ouvrir_menu(programme, bouton):
    """Clicks a button that opens a pop-up menu and waits for the menu's window on the X server."""
    avant = fenetres_x(programme.pid)
    cliquer(bouton)
    attendre(lambda: fenetres_x(programme.pid) - avant, f"le menu de « {bouton.name} »")
