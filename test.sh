#!/usr/bin/env bash
# Builds pushball (installing what a fresh Debian 12 machine lacks) and its web version, starts
# the services the tests need (a virtual X display, a throw-away PostgreSQL), and runs every test
# with CTest, the web version's in headless Chromium among them; then builds everything again
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test on that build
# (scripts/sanitize.sh). PUSHBALL_SANITIZE=0 skips the second pass, PUSHBALL_WEB=0 the web
# version (its test is then skipped).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/setup.sh"
if [[ "${PUSHBALL_WEB:-1}" != 0 ]]; then
    "$root/scripts/web/build.sh"
    "$root/tests/web/run-game.sh" --prepare
fi
source "$root/scripts/services.sh"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
if [[ "${PUSHBALL_SANITIZE:-1}" != 0 ]]; then
    "$root/scripts/sanitize.sh" "$@"
fi
