#!/usr/bin/env bash
# Runs the fuzz targets of tests/fuzz under libFuzzer with ASan and UBSan, each for a given time,
# all at once (one process per target). Not part of ./test.sh, which replays the kept corpus.
#
#   scripts/fuzz.sh [--seconds 600] [--keep] [TARGET...]
#
# TARGET: fuzz_level_text, fuzz_catalogue_feed, fuzz_upload_check, fuzz_server_request (all by
# default). Each starts from tests/fuzz/corpus/TARGET; what it finds new goes to
# build-fuzz/corpus/TARGET, and with --keep the inputs that add coverage are merged back into
# the kept corpus. A crash leaves its input in build-fuzz/findings/TARGET and makes the script
# fail. The last lines say how many inputs each target ran.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=600
keep=0
targets=()
while [[ $# -gt 0 ]]; do
    case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    -*) sed -n 's/^#   //p' "$0" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
    esac
done
((${#targets[@]})) || targets=(fuzz_level_text fuzz_catalogue_feed fuzz_upload_check fuzz_server_request)

# clang and its libFuzzer runtime; the rest of the build needs what ./test.sh installs.
missing=()
for pkg in clang-14 libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build="$root/build-fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUSHBALL_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]}"

pids=()
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target" "$build/findings/$target"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=20000 -print_final_stats=1
             -artifact_prefix="$build/findings/$target/")
    [[ -f "$root/tests/fuzz/dict/$target.dict" ]] && options+=(-dict="$root/tests/fuzz/dict/$target.dict")
    "$build/tests/fuzz/$target" "${options[@]}" "$build/corpus/$target" "$root/tests/fuzz/corpus/$target" \
        >"$build/$target.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    if ! wait "${pids[$i]}"; then
        failed=1
        echo "${targets[$i]}: FOUND A FAILURE (see $build/${targets[$i]}.log and $build/findings/${targets[$i]})"
    fi
done
for target in "${targets[@]}"; do
    runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$build/$target.log" | tail -n 1)
    coverage=$(grep -o 'cov: [0-9]*' "$build/$target.log" | tail -n 1)
    echo "$target: ${runs:-no summary} ($coverage)"
done
if ((keep && !failed)); then
    for target in "${targets[@]}"; do
        "$build/tests/fuzz/$target" -merge=1 -max_len=20000 "$root/tests/fuzz/corpus/$target" "$build/corpus/$target" \
            >>"$build/$target.log" 2>&1
    done
fi
exit "$failed"
