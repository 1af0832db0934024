#!/usr/bin/env bash
# Builds the web version (scripts/web/build.sh) and starts pushball-server with it: open the
# address it prints in a browser. The community levels are kept in one SQLite file.
#
#   scripts/web/serve.sh [--listen HOST:PORT] [--db sqlite:PATH|postgresql://...]
#
# The default, 127.0.0.1:8080, is this machine only; --listen 0.0.0.0:8080 lets the phones of
# the local network in (at http://<this machine's address>:8080/). Ctrl-C stops the server.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
listen=127.0.0.1:8080
db="sqlite:${XDG_DATA_HOME:-$HOME/.local/share}/pushball-server/levels.sqlite"
while (($#)); do
    case $1 in
        --listen) listen=${2:?--listen needs HOST:PORT}; shift 2 ;;
        --db) db=${2:?--db needs a store}; shift 2 ;;
        *) echo "usage: $0 [--listen HOST:PORT] [--db sqlite:PATH|postgresql://...]" >&2; exit 2 ;;
    esac
done
"$root/scripts/web/build.sh"
[[ $db == sqlite:* ]] && mkdir -p "$(dirname "${db#sqlite:}")"
host=${listen%:*}
port=${listen##*:}
if [[ $host == 0.0.0.0 || $host == "[::]" ]]; then
    echo "pushball for the web: open http://127.0.0.1:$port/ here, or http://<this machine's address>:$port/ on a phone"
else
    echo "pushball for the web: open http://$listen/ in a browser"
fi
exec "$root/build/server/pushball-server" --db "$db" --listen "$listen" \
    --web "$root/build-web/page" --feed "$root/build/share/pushball/Levels.feed.xml"
