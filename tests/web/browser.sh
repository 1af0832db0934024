# What the web version's browser programs share (sourced by tests/web/run-game.sh and
# bench/web/page.sh): Debian's chromium with puppeteer-core from npm to drive it, and
# pushball-server on loopback serving the page in build-web/page. Needs $root, the checkout.

as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

# The driver from npm, once per version of the lock file, in the web cache.
web_lock_digest=$(cat "$root/tests/web/package.json" "$root/tests/web/package-lock.json" | sha256sum | cut -c1-12)
web_modules=${PUSHBALL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pushball/web}/test-driver-$web_lock_digest

# Debian's chromium, node with npm (a node that brings its own npm will do), and the driver.
web_prepare_browser() {
    local missing=()
    dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q 'install ok installed' || missing+=(chromium)
    { command -v node && command -v npm; } >/dev/null || missing+=(nodejs npm)
    if ((${#missing[@]})); then
        echo "web: installing ${missing[*]}"
        as_root apt-get update -qq
        DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    [[ -e $web_modules/.complete ]] && return
    rm -rf "$web_modules"
    mkdir -p "$web_modules"
    cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$web_modules/"
    (cd "$web_modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
    touch "$web_modules/.complete"
}

# pushball-server PROGRAM on a free loopback port with the page, a fresh SQLite store in FOLDER
# and the catalogue feed; sets web_server (its process, for the caller's exit trap to stop) and
# web_url.
web_server=""
web_url=""
web_start_server() {
    local program=$1 folder=$2
    rm -f "$folder"/levels.sqlite*
    "$program" --db "sqlite:$folder/levels.sqlite" --listen 127.0.0.1:0 \
        --web "$root/build-web/page" --feed "$root/build/share/pushball/Levels.feed.xml" 2>"$folder/server.log" &
    web_server=$!
    for _ in $(seq 100); do
        web_url=$(sed -n 's/.*listening on \(http:[^ ]*\).*/\1/p' "$folder/server.log")
        [[ -n $web_url ]] && return 0
        sleep 0.1
    done
    echo "web: pushball-server did not start:" >&2
    cat "$folder/server.log" >&2
    return 1
}
web_stop_server() { [[ -n $web_server ]] && kill "$web_server" 2>/dev/null && wait "$web_server" 2>/dev/null; true; }

# node SCRIPT ARGS... with the driver and the browser. The sanitizer pass preloads its helper
# into the programs it tests; the browser is not one.
web_node() {
    env -u LD_PRELOAD PUSHBALL_WEB_TEST_MODULES="$web_modules/node_modules" PUSHBALL_CHROMIUM="$(command -v chromium)" \
        timeout 600 node "$@"
}
