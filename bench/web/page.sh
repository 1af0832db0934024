#!/usr/bin/env bash
# What a player waits for before the web version shows anything: the page's download (the
# script, the wasm and the data, as pushball-server sends them: gzip) and the time from
# navigation to the game's first frame in headless Chromium at a phone's size (390 x 844, pixel
# ratio 3), over several loads with a new profile each (a first visit) and as many reloads in it
# (a return visit, the digest-named files from the browser's cache). Prints each load and the
# medians, and leaves the first visit's splash and "Levels" pictures in OUT.
#
#   bench/web/page.sh [--runs N] [--no-build] [OUT]
#
# Builds the web version first (scripts/web/build.sh) unless --no-build; installs the browser and
# its driver as the web test does (tests/web/browser.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=7
build=1
while [[ ${1:-} == --* ]]; do
    case $1 in
        --runs) runs=${2:?--runs needs a count}; shift 2 ;;
        --no-build) build=0; shift ;;
        *) sed -n 's/^#   //p' "$0" >&2; exit 2 ;;
    esac
done
out=${1:-$(mktemp -d /tmp/pushball-web-bench.XXXXXX)}
mkdir -p "$out"
((build)) && "$root/scripts/web/build.sh" >"$out/build.log"
source "$root/tests/web/browser.sh"
web_prepare_browser
trap web_stop_server EXIT
web_start_server "$root/build/server/pushball-server" "$out"
echo "page: $web_url, pictures in $out"
PUSHBALL_WEB_PAGE=$root/build-web/page web_node "$root/bench/web/page.mjs" "$web_url" "$out" "$runs"
