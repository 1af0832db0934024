#!/usr/bin/env bash
# Builds the web build's library check page (tests/web/WebSmoke.cpp), serves it on loopback and
# opens it in Debian's headless Chromium: prints the page's check lines, fails unless the page
# reports "websmoke: passed", and saves a screenshot (build-web/websmoke/websmoke.png, or the
# file given as the first argument) to look at.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
shot=${1:-$root/build-web/websmoke/websmoke.png}

as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

"$root/scripts/web/build-deps.sh" >/dev/null
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web --target pushball-websmoke
page="$root/build-web/websmoke"

if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q 'install ok installed'; then
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends chromium
fi

scratch=$(mktemp -d)
server=""
cleanup() {
    [[ -n $server ]] && kill "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page" >"$scratch/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done

# A fresh profile each time, and nothing that talks to the outside. Chromium refuses its
# sandbox as root, and only then goes without it.
browser=(chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
         --disable-component-update --disable-sync --user-data-dir="$scratch/profile"
         --window-size=400,900 --virtual-time-budget=20000)
[[ $(id -u) -eq 0 ]] && browser+=(--no-sandbox)
url="http://127.0.0.1:$port/"

timeout 120 "${browser[@]}" --dump-dom "$url" 2>"$scratch/browser.log" >"$scratch/dom.html" || true
sed -n '/<pre id="results">/,/<\/pre>/p' "$scratch/dom.html" | sed 's/<[^>]*>//g; /^$/d'
timeout 120 "${browser[@]}" --screenshot="$shot" "$url" 2>>"$scratch/browser.log" >/dev/null || true
echo "screenshot: $shot"

if ! grep -q '<title>websmoke: passed' "$scratch/dom.html"; then
    echo "run-smoke: the page did not pass; the browser said:" >&2
    tail -n 20 "$scratch/browser.log" >&2
    exit 1
fi
