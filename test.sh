#!/usr/bin/env bash
# Builds pushball (installing what a fresh Debian 12 machine lacks), starts the services the
# tests need (a virtual X display, a throw-away PostgreSQL), and runs every test with CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/setup.sh"
source "$root/scripts/services.sh"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
