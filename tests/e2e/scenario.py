#!/usr/bin/python3
"""A user's whole month in the real program, under an X server of its own.

usage: scenario.py VORNELLE WORKDIR   (run through lancer.sh, inside a private session bus)

Creates an expense file with the wizard, adds two clients and analytic codes, types a month of lines
(restaurants at 5,5 % and 19,6 %, taxis, mileage lines through the travel dialog, company-card and
re-invoiced lines) with the currency switched and back by a screen reader's action, retypes cells right after
a click on them, checks the menu bar under the calculator and a screen reader's press on a button that opens a
window, saves, quits, starts again, reopens the file from the recent files, locks the month,
produces the monthly PDF, the accounting entries in each layout, the workbook and the analysis report,
then consolidates that file with a second employee's file made the same way. Every output is read by
the real readers (poppler, xlrd) and compared with figures computed here, from the typed lines alone.
Pictures of every window passed through are kept in WORKDIR/captures.
"""
import os
import random
import shutil
import subprocess
import sys
import time
import traceback

PROGRAMME, TRAVAIL = sys.argv[1], os.path.abspath(sys.argv[2])
ICI = os.path.dirname(os.path.abspath(__file__))
LANCEUR_ACCESSIBILITE = "/usr/libexec/at-spi-bus-launcher"


# ---- The private desktop: X server, accessibility bus, home, recording viewer and mail client ----------

def preparer_dossiers():
    shutil.rmtree(TRAVAIL, ignore_errors=True)
    for d in ("home/.config", "home/.local/share", "home/.cache", "run", "bin", "fichiers", "sorties",
              "captures"):
        os.makedirs(os.path.join(TRAVAIL, d))
    os.chmod(os.path.join(TRAVAIL, "run"), 0o700)
    # The default viewer and the mail client record each call (one argument a line, then a blank line).
    for faux in ("xdg-open", "xdg-email"):
        chemin = os.path.join(TRAVAIL, "bin", faux)
        with open(chemin, "w") as f:
            f.write("#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo; } >> "
                    f"'{os.path.join(TRAVAIL, faux + '.log')}'\n")
        os.chmod(chemin, 0o755)


def affichages_pris():
    """Display numbers in use on this machine: lock files here, and abstract sockets, which other mount
    namespaces of the same network share (Xvfb's own choice, -displayfd, only sees the lock files)."""
    pris = set()
    with open("/proc/net/unix") as f:
        for ligne in f:
            morceaux = ligne.split()
            if morceaux and "/.X11-unix/X" in morceaux[-1]:
                pris.add(morceaux[-1].rsplit("X", 1)[1])
    for nom in os.listdir("/tmp"):
        if nom.startswith(".X") and nom.endswith("-lock"):
            pris.add(nom[2:-5])
    return pris


def demarrer_serveur_x():
    journal = open(os.path.join(TRAVAIL, "xvfb.log"), "wb")
    depart = random.randrange(200, 900)
    for numero in range(depart, depart + 100):
        if str(numero) in affichages_pris():
            continue
        # -noreset: the server otherwise resets each time its last client leaves, and with it the key map
        # that the scenario prepares before the program connects (a typed accent then lost now and then).
        serveur = subprocess.Popen(["Xvfb", f":{numero}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                    "-noreset"], stdout=journal, stderr=journal)
        fin = time.monotonic() + 30
        while serveur.poll() is None and time.monotonic() < fin:
            if subprocess.run(["xdotool", "getmouselocation"], env=dict(os.environ, DISPLAY=f":{numero}"),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
                os.environ["DISPLAY"] = f":{numero}"
                return serveur
            time.sleep(0.1)
        serveur.kill()
        serveur.wait()
    raise RuntimeError("aucun serveur X ne démarre (xvfb.log)")


def demarrer_bus_accessibilite():
    lanceur = subprocess.Popen([LANCEUR_ACCESSIBILITE, "--launch-immediately"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    fin = time.monotonic() + 30
    while subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                          "org.a11y.Bus.GetAddress"], stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL).returncode != 0:
        if time.monotonic() > fin:
            raise RuntimeError("le bus d'accessibilité ne démarre pas")
        time.sleep(0.1)
    return lanceur


def environnement_programme():
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_"))}
    home = os.path.join(TRAVAIL, "home")
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local/share"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "XDG_RUNTIME_DIR": os.path.join(TRAVAIL, "run"),
        "PATH": os.path.join(TRAVAIL, "bin") + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
        "LC_ALL": "C.UTF-8", "LANG": "C.UTF-8", "TZ": "Europe/Paris",
        "QT_QPA_PLATFORM": "xcb",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "http_proxy": "", "https_proxy": "", "all_proxy": "", "no_proxy": "",
    })
    return env


def main():
    preparer_dossiers()
    serveur = demarrer_serveur_x()
    lanceur = None
    try:
        lanceur = demarrer_bus_accessibilite()
        sys.path.insert(0, ICI)
        import parcours  # needs the display and the accessibility bus
        parcours.executer(PROGRAMME, TRAVAIL, environnement_programme())
        return 0
    except Exception:
        traceback.print_exc()
        return 1
    finally:
        if lanceur is not None:
            lanceur.terminate()
        serveur.terminate()
        try:
            serveur.wait(5)
        except subprocess.TimeoutExpired:
            serveur.kill()


if __name__ == "__main__":
    sys.exit(main())
