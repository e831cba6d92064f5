"""What a screen reader finds on the accessibility bus: every control a user acts on named (by the label
beside it or its caption, never by the value it holds), and the pop-up menus' items under the control that
opened them, named and pressable."""
import time

import pyatspi

from pilote import (EchecPilote, aller_a_case, attendre, cellule, centre, cliquer, controle, controles, enfants,
                    fenetres_x, ouvrir_menu, parcourir, taper, texte, touches, visible, xdotool)

# The roles of the controls a user acts on.
AGIS = {"push button", "toggle button", "check box", "radio button", "combo box", "text", "password text",
        "spin button", "list", "table", "tree", "tree table", "page tab", "slider", "link"}
# Controls whose value is what the user typed or chose: their name must not be that value.
SAISIS = {"text", "password text", "combo box", "spin button"}
# Their children are items, cells or pages, named by their contents.
CONTENEURS = {"combo box", "list", "table", "tree", "tree table", "menu", "popup menu"}
MENUS = ("menu", "popup menu")


def _valeurs(acc):
    """The values the control holds: the text of an edit, the items of a drop-down list."""
    role = acc.getRoleName()
    if role == "combo box":
        return {a.name for a in parcourir(acc, tous=True) if a.getRoleName() == "list item" and a.name} | {texte(acc)}
    return {texte(acc)}


def controles_mal_nommes(fenetre):
    """The showing controls of the window that a screen reader announces with no name or with their value."""
    defauts = []

    def visiter(acc, profondeur):
        if profondeur > 40:
            return
        role = acc.getRoleName()
        if profondeur and role in AGIS:
            nom = (acc.name or "").strip()
            if not nom:
                defauts.append(f"[{role}] sans nom")
            elif role in SAISIS and nom in {(v or "").strip() for v in _valeurs(acc)}:
                defauts.append(f"[{role}] nommé par sa valeur « {nom} »")
        if profondeur and role in CONTENEURS:
            return
        for c in enfants(acc):
            if visible(c):
                visiter(c, profondeur + 1)

    visiter(fenetre, 0)
    return defauts


def verifier_noms(fenetre, ou):
    defauts = controles_mal_nommes(fenetre)
    if defauts:
        raise EchecPilote(f"{ou} : contrôles mal nommés pour un lecteur d'écran : {defauts}")


def menu_de(ouvreur):
    """The pop-up menu listed under the control that opened it (its last child), once it shows."""

    def trouver():
        n = ouvreur.childCount
        if n == 0:
            return None
        dernier = ouvreur.getChildAtIndex(n - 1)
        return dernier if dernier is not None and dernier.getRoleName() in MENUS else None

    return attendre(trouver, f"le menu sous « {ouvreur.name} »")


def items(menu):
    return [c.name for c in enfants(menu) if c.getRoleName() == "menu item"]


def item(menu, nom):
    for c in enfants(menu):
        if c.getRoleName() == "menu item" and c.name == nom:
            return c
    raise EchecPilote(f"pas d'item « {nom} » dans le menu ({items(menu)})")


def sous_menu(menu, nom, ouvrir=False):
    """The menu held by the item `nom`, as the accessibility layer lists it under the item; with `ouvrir`,
    opened first by the item's action, as the keyboard opens it, so that its items can be pressed (those of
    a closed menu offer nothing)."""
    porteur = item(menu, nom)
    if ouvrir:
        agir(porteur, "showmenu")
    return attendre(lambda: porteur.childCount and next(
        (c for c in enfants(porteur) if c.getRoleName() in MENUS), None), f"le sous-menu « {nom} »")


def noms_actions(acc):
    """The accessibility actions the control offers (none when it has no action interface)."""
    try:
        actions = acc.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(i) for i in range(actions.nActions)]


def agir(acc, *noms):
    """Runs the first of the actions `noms` that the control offers, as a screen reader does; the call's
    answer and the seconds it took. A call that gets no answer fails the step."""
    offertes = noms_actions(acc)
    index = next((offertes.index(o) for n in noms for o in offertes if o.lower() == n.lower()), None)
    if index is None:
        raise EchecPilote(f"« {acc.name} » n'offre pas {' ni '.join(noms)} (actions : {offertes})")
    debut = time.monotonic()
    try:
        reponse = acc.queryAction().doAction(index)
    except Exception as e:
        raise EchecPilote(f"« {offertes[index]} » sur « {acc.name} » : pas de réponse au bout de "
                          f"{time.monotonic() - debut:.1f} s ({e})")
    return reponse, time.monotonic() - debut


def presser(acc):
    """Presses the item through its accessibility action, as a screen reader user does."""
    agir(acc, "press")


def attendre_menu_ferme(ouvreur):
    attendre(lambda: not ouvreur.childCount or ouvreur.getChildAtIndex(ouvreur.childCount - 1).getRoleName()
             not in MENUS, f"la fermeture du menu de « {ouvreur.name} »")


def etat_deroule(acc):
    return acc.getState().contains(pyatspi.STATE_EXPANDED)


# ---- The steps of the scenario that walk the menus ----------------------------------------------------

def verifier_menus_saisie(r, mois, annee):
    """On the entry page of an unlocked month: the "Récurrent" menu, one of its items pressed through the
    accessibility layer; the month menu, the month chosen in its year's sub-menu; the grid's right-click
    menu. Each menu is found under the control that opened it while it is open, and leaves it on closing."""
    w = r.principale()
    verifier_noms(w, "page de saisie")

    recurrent = controle(w, "push button", "Récurrent")
    ouvrir_menu(r.p, recurrent)
    m = menu_de(recurrent)
    if items(m) != ["Ajouter à la liste", "Afficher la liste"] or not etat_deroule(recurrent):
        raise EchecPilote(f"menu « Récurrent » : {items(m)}")
    r.photo("menu-recurrent")
    presser(item(m, "Ajouter à la liste"))
    r.message("La ligne a été ajoutée à la liste", "OK", "message-ajout-recurrent")
    attendre_menu_ferme(recurrent)

    libelle = f"{mois} {annee}"
    bouton_mois = controle(w, "push button", libelle)
    ouvrir_menu(r.p, bouton_mois)
    m = menu_de(bouton_mois)
    attendus = ["Ajouter un nouveau mois...", "Renommer le mois...", "Supprimer le mois", f"Année {annee}"]
    if items(m) != attendus:
        raise EchecPilote(f"menu du mois : {items(m)}, attendu {attendus}")
    r.photo("menu-mois")
    presser(item(sous_menu(m, f"Année {annee}", ouvrir=True), libelle))
    attendre_menu_ferme(bouton_mois)
    attendre(r.pas_de_message, "aucun message après le choix du mois")
    controle(w, "push button", libelle)

    t = controle(w, "table", "Lignes de frais du mois")
    x, y = centre(cellule(t, 0, 2))
    xdotool("mousemove", "--sync", x, y)
    xdotool("click", "3")
    m = menu_de(t)
    lus = items(m)
    if lus[:4] != ["Insérer une ligne", "Dupliquer la ligne", "Dupliquer partiellement la ligne",
                   "Supprimer la ligne"] or len(lus) != 5 or not lus[4].startswith("Ajouter aux frais r"):
        raise EchecPilote(f"menu du clic droit : {lus}")
    r.photo("menu-clic-droit")
    touches("Escape")
    attendre_menu_ferme(t)


def verifier_menu_exporter(r, fenetre):
    """The "Exporter" menu (of a locked month, or of the consolidation) and its sub-menu under its button."""
    verifier_noms(fenetre, fenetre.name)
    bouton = controle(fenetre, "push button", "Exporter")
    ouvrir_menu(r.p, bouton)
    m = menu_de(bouton)
    attendus = ["Exporter les frais vers Excel", "Générer l'écriture comptable", "Générer le rapport PDF"]
    ecritures = items(sous_menu(m, "Générer l'écriture comptable"))
    if items(m) != attendus or ecritures != ["CEGID", "COALA", "SAGE", "Générique"]:
        raise EchecPilote(f"menu « Exporter » : {items(m)} / {ecritures}")
    touches("Escape")
    attendre_menu_ferme(bouton)


def basculer_monnaie(r):
    """The currency switch toggled through its accessibility action, as a screen reader user does: the
    other currency's rate shows and the switch says so; the same action brings the euros back."""
    w = r.principale()
    bascule = attendre(lambda: next((a for a in parcourir(w, cellules=False) if a.name == "Changer la monnaie en cours"),
                                    None), "le bouton « Changer la monnaie en cours »")
    panneau = bascule.parent

    def taux_affiche():
        return any(a.name == "Taux de conversion" and a.getRoleName() == "text" for a in parcourir(panneau))

    def coche():
        return bascule.getState().contains(pyatspi.STATE_CHECKED)

    euros = coche()
    if taux_affiche():
        raise EchecPilote("un fichier en euros montre le taux de conversion")
    for autre_monnaie in (True, False):
        reponse, _ = agir(bascule, "toggle", "press")
        if not reponse:
            raise EchecPilote(f"l'action sur « {bascule.name} » répond {reponse!r}")
        attendre(lambda: taux_affiche() == autre_monnaie and coche() == (euros != autre_monnaie),
                 f"le taux de conversion {'affiché' if autre_monnaie else 'caché'} et le bouton "
                 f"{'levé' if autre_monnaie else 'enfoncé'} (lus : {taux_affiche()}, coché {coche()})")
        if autre_monnaie:
            r.photo("monnaie-etrangere", w)


def presser_cumuls(r):
    """A screen reader's "Press" on a button that opens a modal window gets its answer at once (the
    window's own loop never runs inside the call); the window opens after, and Escape closes it."""
    bouton = controle(r.principale(), "push button", "Tous les cumuls par dépenses")
    reponse, duree = agir(bouton, "press")
    r.etape(f"« Press » sur « {bouton.name} » : réponse {reponse!r} en {duree:.2f} s")
    # Generous: the answer comes before the window opens; a call held by the window gets none for seconds.
    if not reponse or duree > 2:
        raise EchecPilote(f"« Press » sur « {bouton.name} » : réponse {reponse!r} au bout de {duree:.1f} s")
    titre = "Cumuls des frais par dépenses"
    d = r.p.fenetre(titre)
    controle(d, "table", "Cumuls par dépense")
    r.photo("cumuls-par-depenses", d)
    touches("Escape")
    r.p.attendre_fermeture(titre)


def menus_sous_calculatrice(r, table, ligne, col):
    """While the calculator (F7 on an amount) holds the keyboard, the main window's menu bar runs nothing
    through the accessibility layer: "Fichier" offers no action, or one that opens no menu. Escape then
    closes the calculator and leaves the amount as it was."""
    w = r.principale()
    montant = cellule(table, ligne, col).name
    aller_a_case(table, ligne, col)
    touches("F7")
    calculatrice = r.p.fenetre("Calculatrice")
    fichier = controle(w, "menu item", "Fichier")
    offertes = noms_actions(fichier)
    r.etape(f"« Fichier » sous la calculatrice : actions {offertes}")
    for nom in offertes:
        avant = fenetres_x(r.p.pid)
        agir(fichier, nom)
        ouvertes = None
        try:
            # Nothing may open: a short look is enough for a menu, which shows at once.
            ouvertes = attendre(lambda: fenetres_x(r.p.pid) - avant, "", 1)
        except EchecPilote:
            pass
        if ouvertes or not calculatrice.getState().contains(pyatspi.STATE_ACTIVE):
            raise EchecPilote(f"« {nom} » sur « Fichier » sous la calculatrice : {len(ouvertes or [])} fenêtre(s) "
                              f"ouverte(s) ({r.p.titres()})")
    touches("Escape")
    r.p.attendre_fermeture("Calculatrice")
    attendre(lambda: cellule(table, ligne, col).name == montant,
             f"le montant {montant} inchangé (lu : {cellule(table, ligne, col).name})", 10)


def focus_sous_refus(r, table, ligne, col):
    """A date that does not exist typed in the grid's editor, then a screen reader's "SetFocus" on
    "Acompte reçu": the call answers at once, the refusal shows after it, once, and the cell keeps its
    date (Escape then leaves the editor)."""
    w = r.principale()
    date = cellule(table, ligne, col).name
    aller_a_case(table, ligne, col)
    taper("31/09/" + date.rsplit("/", 1)[1])
    acompte = controle(w, "text", "Acompte reçu")
    reponse, duree = agir(acompte, "SetFocus")
    r.etape(f"« SetFocus » sur « Acompte reçu », une date refusée dans la grille : réponse {reponse!r} en "
            f"{duree:.2f} s")
    # Generous: the answer comes before the refusal; a call held by the message box gets none for seconds.
    if not reponse or duree > 2:
        raise EchecPilote(f"« SetFocus » sur « Acompte reçu » : réponse {reponse!r} au bout de {duree:.1f} s")
    r.message("La valeur saisie n'est pas valide. Vérifiez !", nom="refus-apres-setfocus")
    try:
        # Once: a second message would show at once.
        encore = attendre(lambda: "Vornelle" in r.p.titres(), "", 1)
    except EchecPilote:
        encore = False
    if encore:
        raise EchecPilote(f"le refus montré une seconde fois ({r.p.titres()})")
    touches("Escape")
    attendre(lambda: cellule(table, ligne, col).name == date, f"la date {date} gardée")


def acompte_par_outil(r):
    """"Acompte reçu" filled through the text interface, as some assistive tools fill fields: taken at
    once, "Solde dû" follows; then put back to 0,00. The month has no advance before."""
    w = r.principale()
    synthese = controle(w, "panel", "Synthèse")
    acompte = controle(w, "text", "Acompte reçu")

    def valeur_apres(legende):
        libelles = [a.name for a in controles(synthese, "label")]
        return "".join(c for c in libelles[libelles.index(legende) + 1] if c not in " \u00a0\u202f")

    if acompte.queryText().getText(0, -1) != "0,00":
        raise EchecPilote(f"un acompte de {acompte.queryText().getText(0, -1)} avant l'étape")
    centimes = int(valeur_apres("Solde dû").replace(",", ""))
    for montant in (7700, 0):
        if not acompte.queryEditableText().setTextContents(f"{montant // 100}"):
            raise EchecPilote(f"« Acompte reçu » refuse {montant // 100}")
        solde = centimes - montant
        attendu = f"{solde // 100},{solde % 100:02d}"
        attendre(lambda: valeur_apres("Solde dû") == attendu,
                 f"le solde dû {attendu} (lu : {valeur_apres('Solde dû')})", 10)
    r.etape("« Acompte reçu » rempli par un outil")


def cellule_par_outil(r, table, depart, ligne, col):
    """A cell of another line acted on through the bus, as voice and switch tools click it: it becomes the
    current cell and the only one selected; the lines between stay out of the selection, so that no command
    acts on them."""
    aller_a_case(table, depart, col)
    c = cellule(table, ligne, col)
    offertes = noms_actions(c)
    if not offertes:
        raise EchecPilote(f"la case {ligne}, {col} n'offre aucune action")
    reponse, duree = agir(c, offertes[0])
    r.etape(f"« {offertes[0]} » sur la case {ligne}, {col} : réponse {reponse!r} en {duree:.2f} s")

    def etats():
        return [cellule(table, l, col).getState() for l in range(depart, ligne + 1)]

    def choisie():
        e = etats()
        return (e[-1].contains(pyatspi.STATE_FOCUSED) and e[-1].contains(pyatspi.STATE_SELECTED)
                and not any(x.contains(pyatspi.STATE_SELECTED) for x in e[:-1]))

    attendre(choisie, f"la case {ligne}, {col} seule choisie (sélectionnées : "
             f"{[l for l, x in zip(range(depart, ligne + 1), etats()) if x.contains(pyatspi.STATE_SELECTED)]})")


def choisir_par_outil(r, liste, sauf):
    """An item of the drop-down list other than `sauf`, chosen in the open list through its action, as voice
    and switch tools click it: the list takes it and closes."""
    cliquer(liste)
    attendre(lambda: etat_deroule(liste), f"la liste « {liste.name} » ouverte")
    element = attendre(lambda: next((a for a in controles(liste, "list item") if a.name and a.name != sauf), None),
                       f"un autre item que « {sauf} » dans « {liste.name} »")
    nom = element.name
    offertes = noms_actions(element)
    if not offertes:
        raise EchecPilote(f"« {nom} » de la liste « {liste.name} » n'offre aucune action")
    agir(element, offertes[0])
    attendre(lambda: texte(liste) == nom and not etat_deroule(liste),
             f"« {nom} » choisi dans « {liste.name} » et la liste fermée (lu : {texte(liste)!r}, "
             f"ouverte : {etat_deroule(liste)})")
    r.etape(f"« {nom} » choisi dans « {liste.name} » par son action")
