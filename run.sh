#!/usr/bin/env bash
# Builds pushball (installing what a fresh Debian 12 machine lacks) and starts the game.
# Extra arguments go to the game, for example: ./run.sh --data-dir /tmp/pushball
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/setup.sh"
exec "$root/build/app/pushball" --resources "$root/build/share/pushball" "$@"
