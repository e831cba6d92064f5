#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DVORNELLE_WERROR=ON -DVORNELLE_TESTS=ON
# Tests get a pinned locale, offscreen windows and a private home from CTest (tests/CMakeLists.txt).
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "${VORNELLE_JOBS:-$(nproc)}"
