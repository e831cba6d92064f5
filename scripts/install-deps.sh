#!/usr/bin/env bash
# Installs what building, running and testing Vornelle needs on Debian 12, and only what is missing.
# Works as root, or through sudo otherwise; uses nothing but the package manager.
set -euo pipefail

packages=(
  # libqt6opengl6-dev: Qt Charts' CMake package needs Qt OpenGL's, which qt6-charts-dev does not pull in.
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev zlib1g-dev libgsf-1-dev libsodium-dev
  googletest libgmock-dev libbenchmark-dev
  poppler-utils python3 python3-xlrd
  # The workbooks are checked as a user sees them: opened in a spreadsheet program, printed to PDF, in
  # the font they ask for (Arial's metrics).
  libreoffice-calc-nogui fonts-liberation2
  fonts-dejavu-core fonts-dejavu-extra fonts-wine xdg-utils xvfb
  qt6-translations-l10n
  # The end-to-end test drives the program from outside: accessibility bus, keys, key map, screenshots.
  dbus at-spi2-core python3-pyatspi xdotool x11-xserver-utils imagemagick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installation des paquets manquants : ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
