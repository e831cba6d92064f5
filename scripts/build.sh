#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug information), or the folder VORNELLE_BUILD_DIR
# names. Extra arguments go to cmake. VORNELLE_JOBS sets the number of parallel jobs (all processors by
# default): lower it on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${VORNELLE_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "VORNELLE_JOBS doit être un nombre entier positif (reçu : « $jobs »)." >&2
  exit 2
fi
dossier="${VORNELLE_BUILD_DIR:-build}"
cmake -S . -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dossier" --parallel "$jobs"
