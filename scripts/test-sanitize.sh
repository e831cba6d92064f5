#!/usr/bin/env bash
# Builds the tests with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer into build-asan/
# and runs them all through CTest. A check to run by hand before a merge, not the CI (scripts/test.sh).
# Extra arguments go to cmake (for instance -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); VORNELLE_JOBS sets
# the number of parallel jobs, as for scripts/build.sh. Extra arguments for ctest go after "--".
set -euo pipefail
cd "$(dirname "$0")/.."
options_cmake=()
while (($#)) && [[ "$1" != "--" ]]; do
  options_cmake+=("$1")
  shift
done
(($#)) && shift
scripts/install-deps.sh
# No -Werror here: GCC warns that its sanitizers raise false flow-based warnings (-Wmaybe-uninitialized
# above all) and advises against the two together. The CI build keeps warnings as errors.
VORNELLE_BUILD_DIR=build-asan scripts/build.sh -DVORNELLE_SANITIZE=ON -DVORNELLE_WERROR=OFF -DVORNELLE_TESTS=ON \
  ${options_cmake[@]+"${options_cmake[@]}"}

# Any report stops the program that makes it, with the stack that led to it, so that CTest counts it
# as a failure. No leak is suppressed: none is left, in our code or in the system libraries.
# No strict_string_checks: it takes a bounded strndup of a buffer without a final NUL (libxkbcommon-x11
# does so when the program opens its X display) for an overflow.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
ctest --test-dir build-asan --output-on-failure --parallel "${VORNELLE_JOBS:-$(nproc)}" "$@"
