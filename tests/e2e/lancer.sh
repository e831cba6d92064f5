#!/usr/bin/env bash
# lancer.sh VORNELLE WORKDIR: runs the end-to-end scenario against the built program in a session bus of
# its own; the scenario starts its own X server (Xvfb) and accessibility bus inside it.
set -euo pipefail
programme=$(realpath "$1")
travail=$2
ici=$(cd "$(dirname "$0")" && pwd)
for outil in Xvfb dbus-run-session dbus-send xdotool xmodmap import pdftotext pdfinfo; do
  command -v "$outil" >/dev/null || { echo "outil manquant : $outil (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "at-spi2-core manquant (scripts/install-deps.sh)" >&2; exit 1; }
# Debian's Python: pyatspi and xlrd are its packages, whatever python3 comes first on PATH.
exec dbus-run-session -- /usr/bin/python3 "$ici/scenario.py" "$programme" "$travail"
