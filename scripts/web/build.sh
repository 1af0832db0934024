#!/usr/bin/env bash
# Builds the web version into build-web/page, from nothing if need be: the desktop build first
# (scripts/setup.sh: its tools make the sprites, sounds and catalogue the page packs, and it has
# pushball-server), then the C libraries for WebAssembly (scripts/web/build-deps.sh, cached
# outside the build folders), then the game for the browser (the "web" CMake preset).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/setup.sh"
"$root/scripts/web/build-deps.sh" >/dev/null
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web --target pushball_web
