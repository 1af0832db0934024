#!/usr/bin/env bash
# The web version's test in real headless Chromium (tests/web/game.mjs): builds the web version
# (scripts/web/build.sh), starts pushball-server on loopback with the page, a fresh SQLite store
# and the catalogue feed, and drives Debian's chromium through its DevTools protocol with
# puppeteer-core, installed from npm into the cache at the versions of
# tests/web/package-lock.json (it downloads no browser). Screenshots and logs go to OUT
# (default a fresh folder under /tmp, printed).
#
#   tests/web/run-game.sh [--prepare | --no-build] [--server PROGRAM] [OUT]
#
# --prepare only installs what the test needs (./test.sh does so before CTest runs); --no-build
# takes the web version built already (CTest runs it so) and exits 77, which CTest counts as
# skipped, when there is none; --server names the pushball-server to run (default
# build/server/pushball-server).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=1
prepare_only=0
program=$root/build/server/pushball-server
while [[ ${1:-} == --* ]]; do
    case $1 in
        --prepare) prepare_only=1; shift ;;
        --no-build) build=0; shift ;;
        --server) program=$2; shift 2 ;;
        *) echo "usage: $0 [--prepare | --no-build] [--server PROGRAM] [OUT]" >&2; exit 2 ;;
    esac
done
if ((!build && !prepare_only)) && [[ ! -e $root/build-web/page/index.html ]]; then
    echo "run-game: no web version in build-web/page (scripts/web/build.sh builds it)"
    exit 77
fi

as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

# Debian's chromium, node with npm (a node that brings its own npm will do), and the driver from
# npm, once per version of the lock file.
lock_digest=$(cat "$root/tests/web/package.json" "$root/tests/web/package-lock.json" | sha256sum | cut -c1-12)
modules=${PUSHBALL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pushball/web}/test-driver-$lock_digest
prepare() {
    local missing=()
    dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q 'install ok installed' || missing+=(chromium)
    { command -v node && command -v npm; } >/dev/null || missing+=(nodejs npm)
    if ((${#missing[@]})); then
        echo "run-game: installing ${missing[*]}"
        as_root apt-get update -qq
        DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    [[ -e $modules/.complete ]] && return
    rm -rf "$modules"
    mkdir -p "$modules"
    cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$modules/"
    (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
    touch "$modules/.complete"
}
prepare
((prepare_only)) && exit 0
out=${1:-$(mktemp -d /tmp/pushball-web-test.XXXXXX)}
mkdir -p "$out"
# A new player every time: no browser profile, no levels from an earlier run.
rm -rf "$out/profile" "$out"/levels.sqlite* "$out"/*.png

if ((build)) && ! "$root/scripts/web/build.sh" >"$out/build.log" 2>&1; then
    tail -n 30 "$out/build.log" >&2
    exit 1
fi

server=""
cleanup() { [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null; true; }
trap cleanup EXIT
"$program" --db "sqlite:$out/levels.sqlite" --listen 127.0.0.1:0 \
    --web "$root/build-web/page" --feed "$root/build/share/pushball/Levels.feed.xml" 2>"$out/server.log" &
server=$!
url=""
for _ in $(seq 100); do
    url=$(sed -n 's/.*listening on \(http:[^ ]*\).*/\1/p' "$out/server.log")
    [[ -n $url ]] && break
    sleep 0.1
done
[[ -n $url ]] || { echo "run-game: pushball-server did not start:" >&2; cat "$out/server.log" >&2; exit 1; }

echo "run-game: $url, screenshots and logs in $out"
# The sanitizer pass preloads its helper into the programs it tests; the browser is not one.
env -u LD_PRELOAD PUSHBALL_WEB_TEST_MODULES="$modules/node_modules" PUSHBALL_CHROMIUM="$(command -v chromium)" \
    timeout 600 node "$root/tests/web/game.mjs" "$url" "$out"
