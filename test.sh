#!/usr/bin/env bash
# Builds pushball (installing what a fresh Debian 12 machine lacks), starts the services the
# tests need (a virtual X display, a throw-away PostgreSQL), and runs every test with CTest;
# then builds everything again with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test on that build (scripts/sanitize.sh). PUSHBALL_SANITIZE=0 skips the second pass.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/setup.sh"
source "$root/scripts/services.sh"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
if [[ "${PUSHBALL_SANITIZE:-1}" != 0 ]]; then
    "$root/scripts/sanitize.sh" "$@"
fi
