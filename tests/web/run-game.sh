#!/usr/bin/env bash
# The web version's test in real headless Chromium (tests/web/game.mjs): builds the web version
# (scripts/web/build.sh; --no-build takes the one built already), starts pushball-server on
# loopback with the page, a fresh SQLite store and the catalogue feed, and drives Debian's
# chromium through its DevTools protocol with puppeteer-core, installed from npm into the cache
# at the versions of tests/web/package-lock.json (it downloads no browser). Screenshots and the
# server's and browser's logs go to the folder given as the first argument (default a fresh one
# under /tmp, printed).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=1
if [[ ${1:-} == --no-build ]]; then build=0; shift; fi
out=${1:-$(mktemp -d /tmp/pushball-web-test.XXXXXX)}
mkdir -p "$out"

as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }
missing=()
for pkg in chromium nodejs npm; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
# A node of the machine's own (not Debian's) may stand in for Debian's nodejs and npm.
command -v node >/dev/null && command -v npm >/dev/null && missing=("${missing[@]/nodejs}") && missing=("${missing[@]/npm}")
missing=($(printf '%s\n' "${missing[@]}" | grep . || true))
if ((${#missing[@]})); then
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

((build)) && "$root/scripts/web/build.sh" >"$out/build.log" 2>&1 || { ((build)) && { tail -n 30 "$out/build.log" >&2; exit 1; }; }
[[ -e $root/build-web/page/index.html ]] || { echo "run-game: no web build in build-web/page" >&2; exit 1; }

# The driver, once per version of the lock file.
lock_digest=$(cat "$root/tests/web/package.json" "$root/tests/web/package-lock.json" | sha256sum | cut -c1-12)
modules=${PUSHBALL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pushball/web}/test-driver-$lock_digest
if [[ ! -e $modules/.complete ]]; then
    rm -rf "$modules"
    mkdir -p "$modules"
    cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$modules/"
    (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
    touch "$modules/.complete"
fi

server=""
cleanup() { [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null; true; }
trap cleanup EXIT
"$root/build/server/pushball-server" --db "sqlite:$out/levels.sqlite" --listen 127.0.0.1:0 \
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
PUSHBALL_WEB_TEST_MODULES="$modules/node_modules" PUSHBALL_CHROMIUM=$(command -v chromium) \
    timeout 600 node "$root/tests/web/game.mjs" "$url" "$out"
