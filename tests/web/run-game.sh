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

source "$root/tests/web/browser.sh"
web_prepare_browser
((prepare_only)) && exit 0
out=${1:-$(mktemp -d /tmp/pushball-web-test.XXXXXX)}
mkdir -p "$out"
# A new player every time: no browser profile, no levels from an earlier run.
rm -rf "$out/profile" "$out"/*.png

if ((build)) && ! "$root/scripts/web/build.sh" >"$out/build.log" 2>&1; then
    tail -n 30 "$out/build.log" >&2
    exit 1
fi

trap web_stop_server EXIT
web_start_server "$program" "$out"

echo "run-game: $web_url, screenshots and logs in $out"
web_node "$root/tests/web/game.mjs" "$web_url" "$out"
