#!/usr/bin/env bash
# The sanitizer run: builds every program, test and tool with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/, and runs the whole suite on it, the real program
# included (its window tests start it). Called by test.sh with the services already started;
# arguments go to CTest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-sanitize"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPUSHBALL_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

# A report fails the program that made it: ASan and UBSan stop it, LeakSanitizer sets its
# status at exit. The driver libraries stay loaded so a leak report can name them (see
# tests/sanitize/KeepLibrariesLoaded.c); lsan.supp names only those.
export LD_PRELOAD="$build/tests/sanitize/libpushball_keep_loaded.so"
export ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=1:strict_init_order=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@" && exit 0

# gcc 12's LeakSanitizer now and then crashes in its own tracer while it scans a program at exit
# ("Tracer caught signal 11", then "LeakSanitizer has encountered a fatal error"): the check never
# ran, so there is no finding either way. Tests that failed only so run once more; any other
# failure, a leak report included, stands.
log=Testing/Temporary/LastTest.log
mapfile -t failed < <(sed -n 's/^[0-9]*:\(.*\)$/\1/p' Testing/Temporary/LastTestsFailed.log)
mapfile -t tracer < <(awk '
    /^[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name); crashed = 0 }
    /LeakSanitizer has encountered a fatal error/ { crashed = 1 }
    /^Test Failed\./ { if (crashed) print name }' "$log" | sort -u)
(( ${#failed[@]} > 0 )) || exit 1
for name in "${failed[@]}"; do
    printf '%s\n' "${tracer[@]}" | grep -qxF -- "$name" || exit 1
done
echo "LeakSanitizer's tracer crashed in: ${failed[*]}; running them once more"
pattern=$(printf '%s\n' "${failed[@]}" | sed 's/[][\.*^$+?(){}|]/\\&/g' | paste -sd '|')
ctest --output-on-failure -R "^($pattern)\$"
